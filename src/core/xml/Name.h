// Interned element and attribute names of the XML element tree. A name is
// created once per process and never freed, so elements hold a plain pointer
// and compare names by address.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string_view>

namespace voxa::xml {

class Name {
public:
    // The one Name for `qualifiedName` ("Numero", "gen:Numero"). Thread-safe.
    // Throws std::invalid_argument for text that is not an XML name (with at
    // most one colon), so no tag of the tree can make a file ill-formed.
    static const Name* intern(QStringView qualifiedName);

    // The name `local` takes under the prefix of `prefixed` (the prefix rule:
    // an unprefixed tag takes its parent's prefix). Returns `this` when this
    // name already has a prefix or `prefixed` has none.
    const Name* withPrefixOf(const Name* prefixed) const;

    const QString& qualified() const { return m_qualified; }
    // The qualified name as ISO-8859-1 bytes, for the serialiser's byte
    // lines; false for a name with a letter beyond ISO-8859-1.
    bool isLatin1() const { return m_isLatin1; }
    std::string_view latin1() const { return m_isLatin1 ? marcas(1, m_tamanho) : std::string_view(); }
    // The tags of a Latin-1 name as those bytes: "<name" (a start tag before
    // its attributes), "<name>" and "</name>".
    std::string_view inicioDeMarca() const { return marcas(0, m_tamanho + 1); }
    std::string_view marcaDeAbertura() const { return marcas(0, m_tamanho + 2); }
    std::string_view marcaDeFechamento() const { return marcas(m_tamanho + 2, m_tamanho + 3); }
    QStringView local() const { return QStringView(m_qualified).mid(m_localStart); }
    QStringView prefix() const {
        return m_localStart == 0 ? QStringView() : QStringView(m_qualified).left(m_localStart - 1);
    }
    bool hasPrefix() const { return m_localStart != 0; }
    // The unprefixed name with the same local part (itself when unprefixed).
    const Name* localName() const { return m_local; }
    // One bit of 64 for the local part: an element notes the bits of its
    // children's names, so that looking for a child that is not there
    // mostly needs no walk.
    quint64 localBit() const { return m_localBit; }

    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

private:
    explicit Name(const QString& qualified);
    friend class NameRegistry;

    std::string_view marcas(std::size_t de, std::size_t n) const { return {m_marcas.constData() + de, n}; }

    QString m_qualified;
    QByteArray m_marcas;       // "<name></name>" for a Latin-1 name
    std::size_t m_tamanho = 0; // the name's bytes
    bool m_isLatin1 = true;
    qsizetype m_localStart = 0;
    quint64 m_localBit = 0;
    const Name* m_local = this;
};

} // namespace voxa::xml
