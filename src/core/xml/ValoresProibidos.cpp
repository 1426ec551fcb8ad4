// Values with characters XML 1.0 forbids: noted when set, described with the
// record and field they belong to when asked for.
#include "core/xml/Document.h"
#include "core/xml/DocumentStorage.h"

#include <algorithm>
#include <type_traits>

namespace voxa::xml {

namespace {

bool proibido(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

QString semProibidos(const QString& v) {
    QString out = v.left(40);
    for (QChar& c : out)
        if (proibido(c.unicode())) c = QLatin1Char('?');
    return out;
}

// Position of `node` among its parent's children of the same name (1-based)
// and whether it has such a sibling at all.
std::pair<int, bool> posicao(const Document::Storage& s, quint32 node) {
    const Node& n = s.node(node);
    if (!n.parent) return {1, false};
    int antes = 0, iguais = 0;
    bool passou = false;
    for (quint32 c = s.node(n.parent).firstChild; c; c = s.node(c).next) {
        if (c == node) {
            passou = true;
            ++iguais;
            continue;
        }
        if (s.node(c).name == n.name) {
            ++iguais;
            if (!passou) ++antes;
        }
    }
    return {antes + 1, iguais > 1};
}

// The first element without children under `node` that has a text.
quint32 primeiroValor(const Document::Storage& s, quint32 node) {
    for (quint32 c = s.node(node).firstChild; c; c = s.node(c).next) {
        if (!s.node(c).firstChild) {
            if (s.node(c).textSize > 0) return c;
            continue;
        }
        if (const quint32 v = primeiroValor(s, c)) return v;
    }
    return 0;
}

} // namespace

namespace {
template <class Char>
void confereTexto(Document::Storage& s, quint32 element, const Name* attribute, const Char* value,
                  std::size_t size) {
    // A value set again replaces what was noted for it.
    if (!s.proibidos.empty()) {
        const auto antes = s.proibidos.size();
        std::erase_if(s.proibidos, [&](const Document::Storage::Proibido& p) {
            return p.element == element && p.attribute == attribute;
        });
        s.totalProibidos -= qsizetype(antes - s.proibidos.size());
    }
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(value[i]));
        if (proibido(c)) {
            ++s.totalProibidos;
            if (s.proibidos.size() < Document::Storage::kMaxProibidos)
                s.proibidos.push_back({element, attribute, c});
            return;
        }
    }
}
} // namespace

void Document::Storage::confere(quint32 element, const Name* attribute, QStringView value) {
    confereTexto(*this, element, attribute, value.utf16(), std::size_t(value.size()));
}

void Document::Storage::confere(quint32 element, const Name* attribute, std::string_view latin1) {
    confereTexto(*this, element, attribute, latin1.data(), latin1.size());
}

QString ValorProibido::descricao() const {
    return QStringLiteral("Registro ") + registro + QStringLiteral(", ") + descricaoDoCampo();
}

QString ValorProibido::descricaoDoCampo() const {
    return QStringLiteral("campo ") + campo + QStringLiteral(": caractere de controle U+") +
           QString::number(caractere, 16).toUpper().rightJustified(4, QLatin1Char('0')) +
           QStringLiteral(", que o XML não admite");
}

std::vector<ValorProibido> Document::valoresProibidos() const {
    const Storage& s = *d;
    std::vector<ValorProibido> out;
    out.reserve(s.proibidos.size());
    for (const Storage::Proibido& p : s.proibidos) {
        // The path from the root's child down to the value's element.
        std::vector<quint32> caminho;
        for (quint32 n = p.element; n && n != s.root; n = s.node(n).parent)
            caminho.push_back(n);
        std::reverse(caminho.begin(), caminho.end());
        // The record: the nearest repeated element above the field (for an
        // attribute, its own element counts), else the root's child; a value
        // of the root or of a child of the root is a value of the root.
        const std::size_t candidatos =
            p.attribute ? caminho.size() : (caminho.empty() ? 0 : caminho.size() - 1);
        ValorProibido v;
        v.caractere = p.character;
        std::size_t primeiroDoCampo = 0;
        if (candidatos == 0) {
            v.registro = s.node(s.root).name->qualified();
        } else {
            std::size_t registro = 0;
            bool repetido = false;
            int pos = 1;
            for (std::size_t k = candidatos; k-- > 0;) {
                const auto [posK, repK] = posicao(s, caminho[k]);
                if (repK) {
                    registro = k;
                    repetido = true;
                    pos = posK;
                    break;
                }
            }
            const quint32 r = caminho[registro];
            v.registro = s.node(r).name->qualified();
            if (repetido) {
                v.registro += QStringLiteral(" nº ") + QString::number(pos);
                if (const quint32 chave = primeiroValor(s, r))
                    v.registro += QStringLiteral(" (") + s.node(chave).name->qualified() + QLatin1Char(' ') +
                                  semProibidos(s.node(chave).text().toString()) + QLatin1Char(')');
            }
            primeiroDoCampo = registro + 1;
        }
        QStringList partes;
        for (std::size_t k = primeiroDoCampo; k < caminho.size(); ++k)
            partes << s.node(caminho[k]).name->qualified();
        if (p.attribute) partes << QLatin1Char('@') + p.attribute->qualified();
        v.campo = partes.join(QLatin1Char('/'));
        out.push_back(std::move(v));
    }
    return out;
}

qsizetype Document::totalValoresProibidos() const {
    return d->totalProibidos;
}

} // namespace voxa::xml
