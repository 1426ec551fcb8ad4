// Flattening an AUDESP document into the report rows (see RelatorioXml.h).
#include "core/session/RelatorioXml.h"

#include "core/xmlload/SafeXml.h"

#include <QStringList>

#include <algorithm>

namespace voxa {

namespace {

using xmlload::ownText;

// An element's name as the report knows it: the closing months' files name
// their elements with "_13" or "_14" ("ContasCorrentes_14",
// "DisponibilidadeFinanceira_14"), which stand for the plain names.
QString localName(const xmlNode* n) {
    // The qualified call matters: this function has the same name as the one in xmlload, and hides
    // it here.
    QString nome = xmlload::localName(n);
    if (nome.endsWith(QLatin1String("_13")) || nome.endsWith(QLatin1String("_14"))) nome.chop(3);
    return nome;
}

// The elements whose element children are the records.
bool paiDeRegistros(const xmlNode* n) {
    static const QStringList pais = {QStringLiteral("CONTASCORRENTES"), QStringLiteral("LISTACADASTROS"),
                                     QStringLiteral("MOVIMENTOMENSAL"), QStringLiteral("PPAINICIAL"),
                                     QStringLiteral("LDOINICIAL"),      QStringLiteral("LOAINICIAL"),
                                     QStringLiteral("PPAATUALIZADO"),   QStringLiteral("LDOATUALIZADA"),
                                     QStringLiteral("LOAATUALIZADA")};
    // The name is compared without its month suffix and in upper case, so "ContasCorrentes_14"
    // matches CONTASCORRENTES.
    return n && n->type == XML_ELEMENT_NODE && pais.contains(localName(n).toUpper());
}

bool ehRegistro(const xmlNode* n) {
    // A child without element children, such as a plain text field directly under a record parent,
    // is not a record.
    return n && n->type == XML_ELEMENT_NODE && xmlload::hasElementChildren(n) && paiDeRegistros(n->parent);
}

// A document of account balances: its root says so (BalanceteContabilGeral of
// the CONTASCONTABEIS layouts) or its schema does.
bool documentoContasContabeis(const xmlNode* n) {
    const xmlNode* raiz = n && n->doc ? xmlDocGetRootElement(n->doc) : nullptr;
    if (!raiz) return false;
    const QString nome = localName(raiz).toUpper();
    if (nome.contains(QLatin1String("CONTASCONTABEIS")) || nome == QLatin1String("BALANCETECONTABILGERAL"))
        return true;
    // The root's name did not settle it, so the schema location attribute of the root is searched
    // instead.
    const QString esquema =
        xmlload::attribute(raiz, "schemaLocation", "http://www.w3.org/2001/XMLSchema-instance").toUpper();
    return esquema.contains(QLatin1String("CONTASCONTABEIS"));
}

// A text element: an element whose content is text only.
bool ehElementoTexto(const xmlNode* n) {
    // An element with element children is a container even if blanks or line breaks stand between
    // them. An empty element is not a text element either.
    if (n->type != XML_ELEMENT_NODE || xmlload::hasElementChildren(n)) return false;
    for (const xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) return true;
    return false;
}

// A record while it is being collected. The four amounts wait as text because the sign of a
// balance depends on its nature, which may come later in the document than the amount.
struct Registro {
    LinhaRelatorioXml l;
    QString saldoInicial, credito, debito, saldoFinal;
};

// Walks the record's tree in document order. Known names fill their own column, where a later
// element of the same name replaces the earlier one; the rest is appended to CORRENTE and CAMPOS.
void visitar(const xmlNode* n, Registro& r) {
    if (n->type != XML_ELEMENT_NODE) return;
    // Containers and empty elements get an empty name and value, reach the last branch and add
    // just a blank to both texts. A record X holding only Banco = 001 thus gives CORRENTE "  001"
    // and CAMPOS "  Banco", with two leading blanks.
    const bool texto = ehElementoTexto(n);
    const QString valor = texto ? ownText(n) : QString();
    const QString nome = texto ? localName(n) : QString();
    const QString chave = nome.toUpper();
    if (chave == QLatin1String("CONTACONTABIL"))
        r.l.CONTA = valor.left(20);
    else if (chave == QLatin1String("NATINICIAL"))
        r.l.NATINICIAL = valor.left(1);
    else if (chave == QLatin1String("NATFINAL"))
        r.l.NATFINAL = valor.left(1);
    else if (chave == QLatin1String("SALDOINICIAL"))
        r.saldoInicial = valor;
    else if (chave == QLatin1String("MOVIMENTOCREDITO"))
        r.credito = valor;
    else if (chave == QLatin1String("MOVIMENTODEBITO"))
        r.debito = valor;
    else if (chave == QLatin1String("SALDOFINAL"))
        r.saldoFinal = valor;
    else {
        r.l.CORRENTE += QLatin1Char(' ') + valor;
        r.l.CAMPOS += QLatin1Char(' ') + nome;
        // The entity fills its own column in addition to appearing in CORRENTE. Text that is not a
        // number clears the column, including a value carried over from the previous record.
        if (chave == QLatin1String("ENTIDADE") || chave == QLatin1String("ENTIDADECTB")) {
            bool ok = false;
            const int e = valor.trimmed().toInt(&ok);
            r.l.ENTIDADE = ok ? std::optional<int>(e) : std::nullopt;
        }
    }
    // Attributes are added for the elements with a column of their own too, as in "  [id = "5"]".
    for (const xmlAttr* a = n->properties; a; a = a->next) {
        const QString an = QString::fromUtf8(reinterpret_cast<const char*>(a->name));
        // libxml2 allocates this text for the caller, so it is copied into a QString before being
        // freed; it may also be null.
        xmlChar* v = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
        const QString av = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
        if (v) xmlFree(v);
        r.l.CORRENTE += QStringLiteral("  [") + an + QStringLiteral(" = \"") + av + QStringLiteral("\"]");
    }
    for (const xmlNode* c = n->children; c; c = c->next)
        visitar(c, r);
}

// A balance of nature "C" as written, any other nature negated; empty text
// is no value.
std::optional<Money> saldo(const QString& texto, const QString& natureza) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    const std::optional<Money> v = Money::parse(texto.trimmed());
    if (!v) return std::nullopt;
    // With nature "D", "150.00" becomes -150.00. A missing nature is an empty text and negates as
    // well.
    return natureza == QLatin1String("C") ? *v : -*v;
}

// Movements are taken as written, without a nature; empty or unreadable text is no value.
std::optional<Money> valor(const QString& texto) {
    return texto.trimmed().isEmpty() ? std::nullopt : Money::parse(texto.trimmed());
}

void registrar(DadosRelatorioXml& qrb, const xmlNode* n) {
    Registro r;
    // When the previous record came from a document of account balances, this one starts with its
    // account and entity. visitar then replaces them if the record has its own, so this must come
    // before the visit.
    if (qrb.carga.anteriorContasContabeis) {
        r.l.CONTA = qrb.carga.CONTA;
        r.l.ENTIDADE = qrb.carga.ENTIDADE;
    }
    const bool contasContabeis = documentoContasContabeis(n);
    visitar(n, r);
    r.l.TAG = localName(n).left(80);
    // The cut waits until the visit is over, because visitar appends without any limit.
    r.l.CAMPOS = r.l.CAMPOS.left(200);
    r.l.CORRENTE = r.l.CORRENTE.left(200);
    // Both natures are known only after the whole record has been visited, so the signs are
    // settled here.
    r.l.SALDOINICIAL = saldo(r.saldoInicial, r.l.NATINICIAL);
    r.l.SALDOATUAL = saldo(r.saldoFinal, r.l.NATFINAL);
    r.l.CREDI = valor(r.credito);
    r.l.DEBIT = valor(r.debito);
    // Saved for the next record before the row is moved away on the next line; after the move its
    // texts could no longer be relied on.
    qrb.carga = {contasContabeis, r.l.CONTA, r.l.ENTIDADE};
    qrb.anexar(std::move(r.l));
}

} // namespace

// Gives a column as text by its name, ignoring case and blanks around it. Amounts have four
// decimals; a column without a value and an unknown name both give empty text.
QString LinhaRelatorioXml::texto(const QString& campo) const {
    const QString c = campo.trimmed().toUpper();
    const auto dinheiro = [](const std::optional<Money>& m) { return m ? m->toString(4) : QString(); };
    if (c == QLatin1String("TAG")) return TAG;
    if (c == QLatin1String("CAMPOS")) return CAMPOS;
    if (c == QLatin1String("MES")) return MES ? QString::number(*MES) : QString();
    if (c == QLatin1String("CONTA")) return CONTA;
    if (c == QLatin1String("ENTIDADE")) return ENTIDADE ? QString::number(*ENTIDADE) : QString();
    if (c == QLatin1String("CORRENTE")) return CORRENTE;
    if (c == QLatin1String("NATINICIAL")) return NATINICIAL;
    if (c == QLatin1String("NATFINAL")) return NATFINAL;
    if (c == QLatin1String("SALDOINICIAL")) return dinheiro(SALDOINICIAL);
    if (c == QLatin1String("CREDI")) return dinheiro(CREDI);
    if (c == QLatin1String("DEBIT")) return dinheiro(DEBIT);
    if (c == QLatin1String("SALDOATUAL")) return dinheiro(SALDOATUAL);
    return {};
}

void DadosRelatorioXml::fechar() {
    aberto_ = false;
    linhas_.clear();
    // Without this reset, the first record loaded afterwards could inherit the account and entity
    // of the previous document.
    carga = {};
}

void DadosRelatorioXml::anexar(LinhaRelatorioXml linha) {
    aberto_ = true;
    linhas_.push_back(std::move(linha));
}

// Filters first, then sorts. The result points at the stored rows instead of copying them, so it
// must be fetched again after anexar or fechar.
std::vector<const LinhaRelatorioXml*> DadosRelatorioXml::visiveis() const {
    std::vector<const LinhaRelatorioXml*> v;
    v.reserve(linhas_.size());
    // With the filter on, a row without a closing balance is left out just like one whose balance
    // is zero.
    for (const LinhaRelatorioXml& l : linhas_)
        if (!filtroSaldoAtual || (l.SALDOATUAL && *l.SALDOATUAL != Money())) v.push_back(&l);
    const QStringList campos = IndexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (!campos.isEmpty())
        std::stable_sort(v.begin(), v.end(),
                         [&campos](const LinhaRelatorioXml* a, const LinhaRelatorioXml* b) {
                             // The first column that differs decides. Numbers are compared as text
                             // too, so entity 10 comes before entity 9.
                             for (const QString& c : campos) {
                                 const int r = QString::compare(a->texto(c), b->texto(c));
                                 if (r != 0) return r < 0;
                             }
                             // Rows equal in all the columns count as neither before nor after
                             // each other, and the stable sort leaves them in the order they were
                             // added.
                             return false;
                         });
    return v;
}

// Loads a record once its own element has ended, when its whole content is there. An element
// inside an unfinished record answers false and loads nothing; CARREGA_XML_RELATORIO reaches it
// later from the record, so a nested record is not added twice.
bool CargaRelatorioXml::elementEnded(const xmlNode* element, int) {
    // Inside a record that has not ended yet: kept for it.
    for (const xmlNode* a = element->parent; a && a->type == XML_ELEMENT_NODE; a = a->parent)
        if (paiDeRegistros(a->parent)) return false;
    if (ehRegistro(element)) CARREGA_XML_RELATORIO(qrb_, element);
    return true;
}

// Goes through the tree from `No` downwards, adding a record before those nested in it. It can
// start at a single record or at a whole document's root; null and non-element nodes, such as
// text, are skipped.
void CARREGA_XML_RELATORIO(DadosRelatorioXml& Qrb, const xmlNode* No) {
    if (!No || No->type != XML_ELEMENT_NODE) return;
    if (ehRegistro(No)) registrar(Qrb, No);
    for (const xmlNode* c = No->children; c; c = c->next)
        CARREGA_XML_RELATORIO(Qrb, c);
}

} // namespace voxa
