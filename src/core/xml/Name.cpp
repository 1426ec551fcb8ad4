// The process-wide table of interned names.
#include "core/xml/Name.h"

#include <QHash>
#include <QMutex>

#include <stdexcept>

namespace voxa::xml {

namespace {

bool inicioDeNome(QChar c) {
    return c.isLetter() || c == u'_';
}

bool parteDeNome(QChar c) {
    return inicioDeNome(c) || c.isDigit() || c == u'-' || c == u'.';
}

// An XML name with at most one colon between two non-empty parts, so the
// element tree never writes a tag a parser would refuse.
bool nomeXmlValido(QStringView name) {
    const qsizetype colon = name.indexOf(u':');
    const QStringView parts[2] = {colon < 0 ? name : name.left(colon),
                                  colon < 0 ? QStringView() : name.mid(colon + 1)};
    for (int i = 0; i < (colon < 0 ? 1 : 2); ++i) {
        const QStringView p = parts[i];
        if (p.isEmpty() || !inicioDeNome(p.front())) return false;
        for (QChar c : p)
            if (!parteDeNome(c)) return false;
    }
    return true;
}

} // namespace

class NameRegistry {
public:
    // Never destroyed, like the names it holds: they stay reachable until
    // the process ends (no name is left dangling by the exit sequence, and
    // the leak checker of the sanitizer build sees no lost names).
    static NameRegistry& instance() {
        static NameRegistry& registry = *new NameRegistry;
        return registry;
    }

    const Name* intern(QStringView qualified) {
        if (!nomeXmlValido(qualified))
            throw std::invalid_argument("Name::intern: \"" + qualified.toString().toStdString() +
                                        "\" is not an XML name");
        QMutexLocker lock(&m_mutex);
        return internLocked(qualified.toString());
    }

    const Name* withPrefix(const Name* name, const Name* prefixed) {
        QMutexLocker lock(&m_mutex);
        auto it = m_prefixed.constFind(PrefixKey{name, prefixed});
        if (it != m_prefixed.constEnd()) return it.value();
        const Name* result =
            internLocked(prefixed->prefix().toString() + QLatin1Char(':') + name->qualified());
        m_prefixed.insert(PrefixKey{name, prefixed}, result);
        return result;
    }

private:
    struct PrefixKey {
        const Name* name;
        const Name* prefixed;
        bool operator==(const PrefixKey& o) const { return name == o.name && prefixed == o.prefixed; }
    };
    friend size_t qHash(const PrefixKey& k, size_t seed) {
        return qHashMulti(seed, reinterpret_cast<quintptr>(k.name), reinterpret_cast<quintptr>(k.prefixed));
    }

    const Name* internLocked(const QString& qualified) {
        auto it = m_names.constFind(qualified);
        if (it != m_names.constEnd()) return it.value();
        Name* name = new Name(qualified); // lives for the whole process
        if (name->hasPrefix()) name->m_local = internLocked(name->local().toString());
        m_names.insert(qualified, name);
        return name;
    }

    QMutex m_mutex;
    QHash<QString, const Name*> m_names;
    QHash<PrefixKey, const Name*> m_prefixed;
};

Name::Name(const QString& qualified)
    : m_qualified(qualified) {
    const qsizetype colon = qualified.indexOf(QLatin1Char(':'));
    m_localStart = colon < 0 ? 0 : colon + 1;
    for (const QChar c : qualified)
        m_isLatin1 = m_isLatin1 && c.unicode() <= 0xFF;
    if (m_isLatin1) {
        const QByteArray nome = qualified.toLatin1();
        m_tamanho = std::size_t(nome.size());
        m_marcas = '<' + nome + "></" + nome + '>';
    }
    m_localBit = quint64(1) << (qHash(local()) & 63u);
}

const Name* Name::intern(QStringView qualifiedName) {
    return NameRegistry::instance().intern(qualifiedName);
}

const Name* Name::withPrefixOf(const Name* prefixed) const {
    if (hasPrefix() || !prefixed->hasPrefix()) return this;
    return NameRegistry::instance().withPrefix(this, prefixed);
}

} // namespace voxa::xml
