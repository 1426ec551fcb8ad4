// Reading a planning file into tables (see LeitorPlanejamento.h).
#include "planning/visualiza/LeitorPlanejamento.h"

#include "core/base/FormatoTela.h"
#include "core/base/Money.h"
#include "core/xml/CourtNamespaces.h"
#include "core/xmlload/SafeXml.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::visualiza {

namespace {

// The elements that repeat in the three layouts; each is a nested table.
bool repetido(const QString& nome) {
    // Elements outside this list are merged into the record around them, where a second one of the
    // same name would overwrite the first. A new repeating element therefore has to be listed
    // here.
    static const QStringList nomes{u"Legislacao"_s,
                                   u"ProgramaContinuado"_s,
                                   u"IndicadorPlurianual"_s,
                                   u"AcaoDoProgramaPPA"_s,
                                   u"EstimativaReceitasPPA"_s,
                                   u"ProgramaContinuadoAnual"_s,
                                   u"ProgramaNaoContinuado"_s,
                                   u"IndicadorAnual"_s,
                                   u"AcaoDoProgramaLOA"_s,
                                   u"DemonstrativoAltOrcam"_s};
    return nomes.contains(nome);
}

// The yearly goal groups of a PPA action keep their name as a prefix.
bool grupoComPrefixo(const QString& nome) {
    static const QRegularExpression mfcf(u"^MFCFAno[1-4]$"_s);
    return mfcf.match(nome).hasMatch();
}

// Only the court's namespaces are read: elements of any other are skipped.
bool doTribunal(const xmlNode* n) {
    // Compares the beginning of the namespace, so whatever follows that prefix is accepted.
    return xmlload::namespaceOf(n).startsWith(xml::courtNamespace(u"/audesp/xml/"));
}

// Keeps one entry per name: a repeated field takes the new value and stays at its first position.
// valor can thus stop at the first match.
void poe(Registro& r, const QString& campo, const QString& valor) {
    for (auto& [c, v] : r.campos)
        if (c == campo) {
            v = valor;
            return;
        }
    r.campos.emplace_back(campo, valor);
}

// Flattens one element into r by recursion. Attributes and plain child elements become fields,
// listed repeating children become records of nested tables, and other containers are merged into
// r. With QuantidadeMetaFisica inside MFCFAno2, the field is "MFCFAno2_QuantidadeMetaFisica".
void leElemento(const xmlNode* elemento, Registro& r, const QString& prefixo) {
    for (const xmlAttr* a = elemento->properties; a; a = a->next) {
        if (a->ns) continue; // xsi:schemaLocation and the like
        poe(r, prefixo + QString::fromUtf8(reinterpret_cast<const char*>(a->name)),
            xmlload::attribute(elemento, reinterpret_cast<const char*>(a->name)));
    }
    for (const xmlNode* c = elemento->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || !doTribunal(c)) continue;
        const QString nome = xmlload::localName(c);
        if (repetido(nome)) {
            Registro filho;
            // The prefix starts empty again, because the child has a record of its own and its
            // names cannot clash with the parent's.
            leElemento(c, filho, {});
            // Records are added in document order; the first one creates the table.
            r.tabelas[nome].registros.push_back(std::move(filho));
        } else if (xmlload::hasElementChildren(c) || c->properties) {
            // Containers other than the yearly groups add nothing to the prefix, so a field such
            // as TipoDocumento is found in the root record even when it sits inside a header
            // element.
            leElemento(c, r, grupoComPrefixo(nome) ? prefixo + nome + u"_"_s : prefixo);
        } else {
            poe(r, prefixo + nome, xmlload::ownText(c).trimmed());
        }
    }
}

} // namespace

// An absent field and an empty one both give an empty text.
QString Registro::valor(const QString& campo) const {
    for (const auto& [c, v] : campos)
        if (c == campo) return v;
    return {};
}

const Tabela& Registro::tabela(const QString& nome) const {
    // Static, so the returned reference stays valid after the call; callers take its address.
    static const Tabela vazia;
    const auto it = tabelas.find(nome);
    return it == tabelas.end() ? vazia : it->second;
}

QString tipoDocumentoExigido(DocumentoPlanejamento d) {
    switch (d) {
    case DocumentoPlanejamento::PpaAtualizado:
        return u"PLAN-PPA-ATUALIZADO"_s;
    case DocumentoPlanejamento::LoaInicial:
        return u"PLAN-LOA-INICIAL"_s;
    case DocumentoPlanejamento::LoaAtualizada:
        break;
    }
    return u"PLAN-LOA-ATUALIZADA"_s;
}

QString mensagemOutroDocumento(DocumentoPlanejamento d) {
    switch (d) {
    case DocumentoPlanejamento::PpaAtualizado:
        return u"Arquivo informado não pertence ao PPA Atualizado!!!"_s;
    case DocumentoPlanejamento::LoaInicial:
        return u"Arquivo informado não pertence a LOA Inicial!!!"_s;
    case DocumentoPlanejamento::LoaAtualizada:
        break;
    }
    return u"Arquivo informado não pertence a LOA Atualizada!!!"_s;
}

// On any reported error the registro of the result stays empty, since it is filled in just after
// the document type has been checked.
Leitura lePlanejamento(const QString& caminho, DocumentoPlanejamento d) {
    Leitura l;
    if (caminho.trimmed().isEmpty()) {
        l.erro = u"Informe o arquivo XML!!!"_s;
        return l;
    }
    // A generated planning file is a few megabytes at most.
    xmlload::LoadOptions opcoes;
    opcoes.maxBytes = qint64(64) * 1024 * 1024;
    try {
        const xmlload::XmlDocument doc = xmlload::XmlDocument::load(caminho.trimmed(), opcoes);
        Registro r;
        // With no root, or a root outside the court's namespaces, r stays empty. The type check
        // below then fails and the answer is the "other document" message.
        if (const xmlNode* raiz = doc.root(); raiz && doTribunal(raiz)) leElemento(raiz, r, {});
        if (r.valor(u"TipoDocumento"_s) != tipoDocumentoExigido(d)) {
            l.erro = mensagemOutroDocumento(d);
            return l;
        }
        l.registro = std::move(r);
    } catch (const xmlload::XmlLoadError& e) {
        l.erro = e.message();
    }
    return l;
}

QString formataDinheiro(const QString& texto) {
    // Blank text, and below it text that is no amount, come back unchanged, so the grid shows what
    // the file holds.
    if (texto.trimmed().isEmpty()) return texto;
    const std::optional<Money> m = Money::parse(texto.trimmed());
    return m ? formataValorTela(*m) : texto;
}

QString formataDecimal(const QString& texto) {
    // Up to the four decimals an exact value holds, as many as written.
    static const QRegularExpression numero(u"^-?\\d+(?:\\.(\\d{1,4}))?$"_s);
    const QString t = texto.trimmed();
    // The captured group holds the decimals as written, and its length sets how many are shown:
    // "12.50" keeps two and "12" has none. "1.23456" has five, does not match and is returned as
    // it stands.
    const QRegularExpressionMatch m = numero.match(t);
    const std::optional<Money> v = m.hasMatch() ? Money::parse(t) : std::nullopt;
    return v ? formataValorTela(*v, static_cast<int>(m.captured(1).size())) : texto;
}

QString formataCodigoPrograma(const QString& texto) {
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok) return texto;
    // The sign is set apart so the zeros go after it: "-7" becomes "-0007" and "12" becomes
    // "0012". "12345" is already longer than four digits and is not cut, and "1A" was returned
    // unchanged above.
    return n < 0 ? u"-"_s + QString::number(-n).rightJustified(4, u'0')
                 : QString::number(n).rightJustified(4, u'0');
}

} // namespace voxa::planning::visualiza
