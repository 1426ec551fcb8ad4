// The table-driven record mapping of the import (see MapeamentoTabela.h).
#include "import/MapeamentoTabela.h"

#include "core/errors/MensagemDoErro.h"
#include "core/xmlload/XmlStream.h"
#include "import/ExclusaoCarga.h"
#include "import/PreparacaoImportacao.h"
#include "import/RetornaAplicacao.h"
#include "import/Sql.h"

namespace voxa::importacao {

using xmlload::hasElementChildren;
using xmlload::localName;
using xmlload::namespaceOf;
using xmlload::ownText;

namespace {

// The classification that the 2017 chart replaced, and its replacement.
const QString kClassificacaoAntiga = QStringLiteral("12202900");
const QString kClassificacaoNova = QStringLiteral("12300000");

// The element's name as the file writes it, prefix included.
QString nomeEscrito(const xmlNode* no) {
    // libxml2 keeps the prefix apart from the local name, on the namespace node. A default
    // namespace has a null prefix, so its elements are written by the local name alone, without a
    // colon.
    if (no->ns && no->ns->prefix)
        return QString::fromUtf8(reinterpret_cast<const char*>(no->ns->prefix)) + QLatin1Char(':') +
               localName(no);
    return localName(no);
}

[[noreturn]] void valorInvalido(const ElementosDoRegistro& e, const QString& texto,
                                const QString& oQueDeviaSer) {
    // The line goes into the exception as well as into the message text, so whoever catches the
    // stop has it as a number.
    const int linha = e.linha();
    throw FalhaImportacao(QStringLiteral("O valor \"%1\" de %2 (linha %3) não é %4.")
                              .arg(texto.left(60), e.nomeEscrito())
                              .arg(linha)
                              .arg(oQueDeviaSer),
                          linha);
}

int inteiro(const ElementosDoRegistro& e, const QString& texto) {
    const std::optional<int> valor = inteiroDoXml(texto);
    // valorInvalido does not return, so the dereference below is reached only with a value.
    if (!valor) valorInvalido(e, texto, QStringLiteral("um número inteiro"));
    return *valor;
}

// A nature "D" or "C", in either case; anything else is no value of the
// column: the record is refused.
QString natureza(const ElementosDoRegistro& e, const QString& texto) {
    // The comparison works on the trimmed, upper-case copy, so " d " gives "D"; the message quotes
    // the text as it was read, cut to 20 characters.
    const QString n = texto.trimmed().toUpper();
    if (n != QLatin1String("D") && n != QLatin1String("C")) {
        throw RegistroRecusado(QStringLiteral("a natureza \"%1\" de %2 (linha %3) não é D nem C.")
                                   .arg(texto.left(20), e.nomeEscrito())
                                   .arg(e.linha())
                                   .toStdString());
    }
    return n;
}

// An amount as the court writes it: digits with '.' as the decimal point.
// The text is taken exactly; a comma or a thousands group is not a number
// of the file.
Money dinheiro(const ElementosDoRegistro& e, const QString& texto) {
    const QString t = texto.trimmed();
    // The comma is refused here and not left to Money::parse: "1.234,56" fails at this test.
    // Blanks alone trim to nothing and are refused as well, so they do not become a zero amount.
    bool ok = !t.isEmpty() && !t.contains(QLatin1Char(','));
    std::optional<Money> m;
    if (ok) m = Money::parse(t);
    if (!m) valorInvalido(e, texto, QStringLiteral("um valor numérico"));
    return *m;
}

// A number rounded half away from zero to a whole one.
std::int64_t arredondado(const ElementosDoRegistro& e, const QString& texto) {
    const Money m = dinheiro(e, texto);
    // After rounding, raw() is a whole multiple of kUnit, so the integer division drops nothing:
    // "12.5" gives 13 and "-12.5" gives -13.
    return m.rounded(0).raw() / Money::kUnit;
}

// Pads with zeros up to `digitos`, without cutting a longer number; the sign is put in front and
// not counted. With 4 digits, 7 gives "0007", -7 gives "-0007" and 12345 stays "12345".
QString comDigitos(std::int64_t n, int digitos) {
    const QString texto = QString::number(n < 0 ? -n : n).rightJustified(digitos, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + texto : texto;
}

// A record of the parsed file, element by element.
class ElementosDoArquivo : public ElementosDoRegistro {
public:
    explicit ElementosDoArquivo(const xmlNode* registro)
        : topo_(registro) {
        // The reading starts on the record's own element, so nome() and the other readers work
        // before the first proximo(). mapeia relies on it: it reads first and moves afterwards.
        vai(registro);
    }

    // A walk in document order without recursion. In a record A holding B (with a text) and C, it
    // goes from A down to B, from B into the text, climbs back to B because the text has no next
    // node, and moves on to C; from C it climbs to A and ends. no_ changes only when an element is
    // found, so after a false the current element is still the last one.
    bool proximo() override {
        for (const xmlNode* no = no_;;) {
            // Only elements are entered: the children of an entity reference node lead to the
            // entity's declaration, which lies outside the record.
            if (no->type == XML_ELEMENT_NODE && no->children) {
                no = no->children;
            } else {
                // The climb stops at the record's element before its `next` is looked at; going
                // past it would read the following record's elements into this row.
                while (no && no != topo_ && !no->next)
                    no = no->parent;
                if (!no || no == topo_) return false;
                no = no->next;
            }
            // Texts, comments and other nodes only carry the loop on to the node after them.
            if (no->type == XML_ELEMENT_NODE) {
                vai(no);
                return true;
            }
        }
    }
    const NomeMapeado& nome() const override { return nome_; }
    // The parent comes from the whole tree, so for the record's own element it is the element that
    // encloses the record, not null, unless the record is the root of the document.
    const NomeMapeado* pai() const override { return temPai_ ? &pai_ : nullptr; }
    bool temFilhos() const override { return hasElementChildren(no_); }
    QString texto() const override { return ownText(no_); }
    // Only the Tipo attribute counts (the identification type of a creditor,
    // the type of an act or a law): namespace declarations, schema
    // attributes and anything else a file carries are not values of the
    // record.
    QStringList tipos() const override {
        QStringList r;
        for (const xmlAttr* a = no_->properties; a; a = a->next) {
            // An attribute with a namespace is skipped even when its local name is Tipo; the name
            // itself is compared without regard to case.
            if (a->ns || QString::fromUtf8(reinterpret_cast<const char*>(a->name))
                                 .compare(QLatin1String("Tipo"), Qt::CaseInsensitive) != 0)
                continue;
            // xmlNodeGetContent returns a newly allocated string that the caller must release;
            // QString copies it before the xmlFree below.
            xmlChar* v = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
            r << QString::fromUtf8(reinterpret_cast<const char*>(v));
            xmlFree(v);
        }
        return r;
    }
    QString nomeEscrito() const override { return importacao::nomeEscrito(no_); }
    int linha() const override { return xmlload::lineOf(no_); }

private:
    // The one place that changes the current element, so that the node and the mapped names stay
    // in step. nome() and pai() hand out these members themselves, so what a caller holds from
    // them changes with the next proximo().
    void vai(const xmlNode* no) {
        no_ = no;
        nome_ = nomeMapeado(namespaceOf(no), no->name);
        // The parent of the root element is the document node, which has no element name to map.
        temPai_ = no->parent && no->parent->type == XML_ELEMENT_NODE;
        if (temPai_) pai_ = nomeMapeado(namespaceOf(no->parent), no->parent->name);
    }

    const xmlNode* topo_;
    const xmlNode* no_ = nullptr;
    NomeMapeado nome_;
    NomeMapeado pai_;
    bool temPai_ = false;
};

} // namespace

NomeMapeado nomeMapeado(const QString& uri, const xmlChar* local) {
    NomeMapeado n;
    // Any namespace other than these two, or none at all, counts as the record's own.
    n.espaco = uri == kNsGenerico   ? Espaco::Generico
               : uri == kNsAuxiliar ? Espaco::Auxiliar
                                    : Espaco::Registro;
    // The length is in bytes, which is what the pointer arithmetic below needs. Asking for more
    // than 3 keeps the suffix test inside the string and leaves at least one character of name
    // before "_14".
    const int tamanho = xmlStrlen(local);
    if (tamanho > 3 && mesmoNome(local + tamanho - 3, "_14"))
        if (const TipoContaCorrente* t = tipoDoElemento(local)) {
            // The type's own marker replaces the name, so one rule matches the record with the
            // suffix and without it. A name that ends in "_14" but belongs to no known type falls
            // through and keeps its suffix.
            n.local = t->marcadorTexto().toUpper();
            return n;
        }
    n.local = QString::fromUtf8(reinterpret_cast<const char*>(local)).toUpper();
    return n;
}

// ---- The staging row -------------------------------------------------------------

LinhaPreparada::LinhaPreparada(QString tabela, QString registro, int linhaArquivo)
    : tabela_(std::move(tabela))
    , registro_(std::move(registro))
    , linhaArquivo_(linhaArquivo) {}

void LinhaPreparada::define(const QString& coluna, db::Value valor) {
    // colunas_ and valores_ run in parallel: index i in one is the column of index i in the other.
    // Setting a column again replaces its value and keeps its place, so the last value set wins
    // and the column is not listed twice in the insert.
    const qsizetype i = colunas_.indexOf(coluna);
    if (i >= 0) {
        valores_[static_cast<std::size_t>(i)] = std::move(valor);
        return;
    }
    colunas_.append(coluna);
    valores_.push_back(std::move(valor));
}

db::Value LinhaPreparada::valor(const QString& coluna) const {
    const qsizetype i = colunas_.indexOf(coluna);
    return i < 0 ? db::Value() : valores_[static_cast<std::size_t>(i)];
}

// ---- The mapping -----------------------------------------------------------------

// An element of the record with its name and its parent's, split as the
// description writes them.
struct MapeamentoTabela::Elemento {
    // References into the reader's current names, good only until it moves on; mapeia therefore
    // builds a new Elemento for each element.
    const NomeMapeado& nome;
    const NomeMapeado* pai;

    bool e(const NomeQualificado& n) const {
        // An empty local name in the description matches every element of that namespace.
        return n.espaco == nome.espaco && (n.local.isEmpty() || n.local == nome.local);
    }
    bool paiE(const NomeQualificado& n) const {
        // Unlike e(), there is no wildcard here: the parent's local name must be equal, and an
        // element without a parent element never matches.
        return pai && n.espaco == pai->espaco && n.local == pai->local;
    }
    bool casa(const RegraPronta& r, int exercicio) const {
        // A `desde` of 0 sets no starting exercise; otherwise the rule holds from that exercise
        // on, itself included.
        if (r.regra->desde && exercicio < r.regra->desde) return false;
        // A rule without an element name is limited only by its exercise and its place.
        if (r.regra->elemento && !e(r.elemento)) return false;
        switch (r.regra->lugar) {
        case Lugar::Qualquer:
            return true;
        case Lugar::SobPai:
            return paiE(r.pai);
        case Lugar::ForaDoPai:
            // Also true for an element that has no parent element.
            return !paiE(r.pai);
        }
        return false;
    }
};

MapeamentoTabela::MapeamentoTabela(db::Transaction& transacao, const EscolhaImportacao& escolha,
                                   CorrelacaoImportacao& correlacao)
    : transacao_(transacao)
    , escolha_(escolha)
    , correlacao_(correlacao) {}

MapeamentoTabela::~MapeamentoTabela() = default;

// The load run deletes the earlier load itself, in its own transaction,
// before the walk reaches the records; the mapping keeps nothing of it.
void MapeamentoTabela::apagaCargaAnterior() {}

// Every element of the record, the record element included, in document
// order: first the attribute rules (their element's Tipo attributes), then,
// for an element holding only text, the rules its name and place match.
void MapeamentoTabela::mapeia(ElementosDoRegistro& registro, const RegrasDoRegistro& regras,
                              LinhaPreparada& linha) {
    const int exercicio = escolha_.exercicio;
    do {
        const Elemento e{registro.nome(), registro.pai()};
        for (const RegraPronta& r : regras)
            if (r.regra->forma == Forma::Atributo && e.casa(r, exercicio))
                for (const QString& valor : registro.tipos())
                    linha.define(r.coluna, valor);
        // `continue` in a do-while jumps to the condition, so proximo() still moves on. The
        // attribute rules have run by then, which is why an element with children or without text
        // still gives its Tipo.
        if (registro.temFilhos()) continue;
        const QString texto = registro.texto();
        if (texto.isEmpty()) continue;
        // There is no stop at the first match: one element can fill several columns, and where two
        // matching rules set the same column the later one wins.
        for (const RegraPronta& r : regras)
            if (r.regra->forma != Forma::Atributo && e.casa(r, exercicio)) aplica(registro, texto, r, linha);
    } while (registro.proximo());
}

// Looks at CONTA_ANTERIOR as the row holds it at this moment, so a value is swapped only if the
// account was mapped before it. The first test keeps a normal load from asking correlacao_.
bool MapeamentoTabela::inverteOrigem(const LinhaPreparada& linha) {
    if (!escolha_.exercicioAnterior) return false;
    const QString anterior = linha.valor(QStringLiteral("CONTA_ANTERIOR")).toString().trimmed();
    return !anterior.isEmpty() && correlacao_.inverteOrigem(anterior);
}

void MapeamentoTabela::aplica(const ElementosDoRegistro& e, const QString& texto, const RegraPronta& r,
                              LinhaPreparada& linha) {
    const bool anterior = escolha_.exercicioAnterior;
    const int exercicio = escolha_.exercicio;
    switch (r.regra->forma) {
    case Forma::Texto:
        linha.define(r.coluna, texto);
        break;
    case Forma::Corte255:
        linha.define(r.coluna, texto.left(255));
        break;
    case Forma::Conta:
        linha.define(r.coluna, texto.left(18));
        break;
    case Forma::Inteiro:
        linha.define(r.coluna, inteiro(e, texto));
        break;
    case Forma::DoisDigitos:
        // Stored as a number, without padding; the two forms below store text with leading zeros.
        // "12.5" gives 13 here and "0013" under QuatroDigitos, while DoisDigitosTexto takes a
        // whole number and turns 7 into "07".
        linha.define(r.coluna, arredondado(e, texto));
        break;
    case Forma::QuatroDigitos:
        linha.define(r.coluna, comDigitos(arredondado(e, texto), 4));
        break;
    case Forma::DoisDigitosTexto:
        linha.define(r.coluna, comDigitos(inteiro(e, texto), 2));
        break;
    case Forma::Dinheiro:
        linha.define(r.coluna, dinheiro(e, texto));
        break;
    case Forma::Aplicacao: {
        const std::optional<QString> codigo = RETORNA_APLICACAO(texto);
        if (!codigo) valorInvalido(e, texto, QStringLiteral("um código de aplicação"));
        linha.define(r.coluna, *codigo);
        break;
    }
    // Already handled in mapeia, which does not pass these rules on to this method.
    case Forma::Atributo:
        break;
    case Forma::FixoFundebN:
    case Forma::FixoFundebS:
        // One element sets two columns: its own text and the FUNDEB mark that the form stands for.
        linha.define(r.coluna, texto);
        linha.define(QStringLiteral("FUNDEB"),
                     r.regra->forma == Forma::FixoFundebS ? QStringLiteral("S") : QStringLiteral("N"));
        break;
    case Forma::ContaCorrente: {
        // In the previous exercise's closing the account is the previous
        // chart's: kept in CONTA_ANTERIOR, and from 2014 on translated to
        // the current chart. In 2013 the current account stays empty.
        const QString conta = texto.left(18);
        if (!anterior) {
            linha.define(r.coluna, conta);
        } else {
            linha.define(QStringLiteral("CONTA_ANTERIOR"), conta);
            // Three outcomes: 2014 or later stores the translated account, 2013 leaves r.coluna
            // unset and so out of the insert, and an earlier exercise stores the same account in
            // both columns.
            if (exercicio >= 2014)
                linha.define(r.coluna, correlacao_.contaAtual(conta));
            else if (exercicio != 2013)
                linha.define(r.coluna, conta);
        }
        break;
    }
    case Forma::Movimento: {
        const Money valor = dinheiro(e, texto);
        QString coluna = r.coluna;
        // Only the column changes, the amount keeps its sign. Credit and debit are both swapped
        // under the same condition, so neither overwrites the other.
        if (inverteOrigem(linha))
            coluna = coluna == QLatin1String("MOVIMENTOCREDITO") ? QStringLiteral("MOVIMENTODEBITO")
                                                                 : QStringLiteral("MOVIMENTOCREDITO");
        linha.define(coluna, valor);
        break;
    }
    case Forma::Natureza: {
        // Checked before the swap: the swap turns whatever is not "D" into "D", so an invalid
        // nature would pass unnoticed.
        const QString n = natureza(e, texto);
        // An account of inverted origin in the previous chart changes sides.
        if (inverteOrigem(linha))
            linha.define(r.coluna, n == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"));
        else
            linha.define(r.coluna, n);
        break;
    }
    case Forma::Orgao: {
        const int orgao = inteiro(e, texto);
        linha.define(r.coluna, orgao);
        // contaCorrente reads this column back to answer the record's entity to the walk.
        linha.define(QStringLiteral("ENTIDADE_AUDESP"), orgao);
        break;
    }
    case Forma::ClassificacaoR:
        // Replaced only on an exact match in a previous-exercise load of 2017; a longer code that
        // begins with the same digits is kept.
        linha.define(r.coluna, anterior && exercicio == 2017 && texto == kClassificacaoAntiga
                                   ? kClassificacaoNova
                                   : texto);
        break;
    }
}

void MapeamentoTabela::insere(const LinhaPreparada& linha) {
    const QString texto = sql::insereLinha(linha.tabela(), linha.colunas());
    // The SQL text is the key, so rows of the same table and columns reuse one prepared statement.
    // A new key starts as a null pointer and stays null if preparing fails. The reference holds
    // because nothing else is added to the hash while it is in use.
    std::shared_ptr<db::Statement>& st = insercoes_[texto];
    // Preparing, binding and executing share one handler, so a database error in any of them
    // becomes a stop that names the record, its line and the table.
    try {
        if (!st) st = std::make_shared<db::Statement>(transacao_, texto);
        st->bindAll(linha.valores());
        st->execute();
    } catch (const db::FbError& erro) {
        throw FalhaImportacao(QStringLiteral("Não foi possível gravar o registro %1 (linha %2) em %3: %4")
                                  .arg(linha.registro())
                                  .arg(linha.linhaArquivo())
                                  .arg(linha.tabela(), mensagemDoErro(erro)),
                              linha.linhaArquivo());
    }
    // Reached only after a successful execute, so a failed insert is not counted.
    ++gravados_;
}

void MapeamentoTabela::cadastro(const xmlNode* registro, const QString& nomeRegistro,
                                const ColunasDoPercurso& colunas) {
    ElementosDoArquivo elementos(registro);
    cadastro(elementos, nomeRegistro, colunas);
}

void MapeamentoTabela::cadastro(ElementosDoRegistro& registro, const QString& nomeRegistro,
                                const ColunasDoPercurso& colunas) {
    const QString tabela = tabelaCadastro(nomeRegistro);
    if (tabela.isEmpty()) return; // not a cadastre record: the walk hands only the nine
    LinhaPreparada linha(tabela, registro.nomeEscrito(), registro.linha());
    mapeia(registro, regrasDoCadastro(nomeRegistro), linha);
    // Set after the mapping on purpose: define() replaces, so the walk's values win over anything
    // the record put in the same columns.
    linha.define(QStringLiteral("ENTIDADE_VOXA"), colunas.entidadeVoxa);
    linha.define(QStringLiteral("ENTIDADE_AUDESP"), colunas.entidadeAudesp);
    linha.define(QStringLiteral("MES"), colunas.mes);
    linha.define(QStringLiteral("EXERC"), colunas.exerc);
    linha.define(QStringLiteral("CODIGO"), colunas.codigo);
    insere(linha);
}

int MapeamentoTabela::contaCorrente(const xmlNode* registro, const TipoContaCorrente& tipo,
                                    const ColunasDoPercurso& colunas) {
    // Dropped before the mapping, which can throw: a refused record must not leave the previous
    // one pending for gravaContaCorrente to insert.
    pendente_.reset();
    LinhaPreparada linha(tipo.tabelaTexto(), nomeEscrito(registro), xmlload::lineOf(registro));
    ElementosDoArquivo elementos(registro);
    mapeia(elementos, regrasDoTipo(tipo.numero), linha);
    // ENTIDADE_AUDESP is not among the columns set here, so the value mapped from the record
    // stands.
    linha.define(QStringLiteral("ENTIDADE_VOXA"), colunas.entidadeVoxa);
    linha.define(QStringLiteral("MES"), colunas.mes);
    linha.define(QStringLiteral("EXERC"), colunas.exerc);
    linha.define(QStringLiteral("CODIGO"), colunas.codigo);
    // Read before the row is moved into pendente_ on the next line.
    const int entidade = linha.valor(QStringLiteral("ENTIDADE_AUDESP")).toInt();
    pendente_.emplace(std::move(linha));
    return entidade;
}

void MapeamentoTabela::gravaContaCorrente() {
    if (!pendente_) return;
    // Moving out of an optional leaves it holding a moved-from row, hence the reset. Both come
    // before the insert, so a failure there leaves nothing pending and a second call does nothing.
    const LinhaPreparada linha = std::move(*pendente_);
    pendente_.reset();
    insere(linha);
}

void MapeamentoTabela::descartaContaCorrente() {
    pendente_.reset();
}

void MapeamentoTabela::saldo(const xmlNode* filho, LinhaSaldo& saldo) {
    // A scratch row that is not inserted: it lets the balance use the same rules and checks as the
    // other records. Its values are then copied into the walk's LinhaSaldo, and gravaSaldo builds
    // the row that is staged.
    LinhaPreparada linha(QStringLiteral("CONPLA_TCE_MES"), nomeEscrito(filho), xmlload::lineOf(filho));
    ElementosDoArquivo elementos(filho);
    mapeia(elementos, regrasDoSaldo(), linha);
    const QStringList& colunas = linha.colunas();
    // Only the columns this child filled are visited, so what an earlier child of the same
    // MovimentoMensal put in `saldo` stays. A column not named in the chain below is ignored.
    for (std::size_t i = 0; i < linha.valores().size(); ++i) {
        const QString& c = colunas[static_cast<qsizetype>(i)];
        const db::Value& v = linha.valores()[i];
        if (c == QLatin1String("ENTIDADEAUDESP"))
            saldo.entidadeAudesp = v.toInt();
        else if (c == QLatin1String("BALCO"))
            saldo.balco = v.toString();
        else if (c == QLatin1String("SALDO_INICIAL"))
            saldo.saldoInicial = v.toMoney();
        else if (c == QLatin1String("CREDI"))
            saldo.credito = v.toMoney();
        else if (c == QLatin1String("DEBIT"))
            saldo.debito = v.toMoney();
        else if (c == QLatin1String("SALDO_FINAL"))
            saldo.saldoFinal = v.toMoney();
        else if (c == QLatin1String("NATI"))
            saldo.nati = v.toString();
        else if (c == QLatin1String("NATF"))
            saldo.natf = v.toString();
    }
}

void MapeamentoTabela::registroInvalido(const xmlNode* registro, const QString& motivo) {
    throw RegistroRecusado(QStringLiteral("Registro %1 (linha %2): %3")
                               .arg(nomeEscrito(registro))
                               .arg(xmlload::lineOf(registro))
                               .arg(motivo)
                               .toStdString());
}

void MapeamentoTabela::gravaSaldo(const LinhaSaldo& saldo, int ug, const QString& mes) {
    LinhaPreparada linha(QStringLiteral("CONPLA_TCE_MES"), QStringLiteral("MovimentoMensal"), saldo.linha);
    // A number here, "01" becoming 1, while the cadastros and contas correntes store MES as text.
    linha.define(QStringLiteral("MES"), mes.toInt());
    linha.define(QStringLiteral("UG"), ug);
    linha.define(QStringLiteral("BALCO"), saldo.balco);
    // Completeness is not checked here: a missing amount would be stored as zero, so the caller
    // has to ask faltantes() first. The natures are not stored either; the amounts must arrive
    // with their sign already applied.
    linha.define(QStringLiteral("SALDO_INICIAL"), saldo.saldoInicial.value_or(Money()));
    linha.define(QStringLiteral("DEBIT"), saldo.debito.value_or(Money()));
    linha.define(QStringLiteral("CREDI"), saldo.credito.value_or(Money()));
    linha.define(QStringLiteral("SALDO_FINAL"), saldo.saldoFinal.value_or(Money()));
    insere(linha);
}

} // namespace voxa::importacao
