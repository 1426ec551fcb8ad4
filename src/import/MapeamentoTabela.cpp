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

Espaco espacoDe(const xmlNode* no) {
    const QString ns = namespaceOf(no);
    if (ns == kNsGenerico) return Espaco::Generico;
    if (ns == kNsAuxiliar) return Espaco::Auxiliar;
    return Espaco::Registro;
}

// The element's name as the file writes it, prefix included.
QString nomeEscrito(const xmlNode* no) {
    if (no->ns && no->ns->prefix)
        return QString::fromUtf8(reinterpret_cast<const char*>(no->ns->prefix)) + QLatin1Char(':') +
               localName(no);
    return localName(no);
}

[[noreturn]] void valorInvalido(const xmlNode* no, const QString& texto, const QString& oQueDeviaSer) {
    const int linha = xmlload::lineOf(no);
    throw FalhaImportacao(QStringLiteral("O valor \"%1\" de %2 (linha %3) não é %4.")
                              .arg(texto.left(60), nomeEscrito(no))
                              .arg(linha)
                              .arg(oQueDeviaSer),
                          linha);
}

int inteiro(const xmlNode* no, const QString& texto) {
    const std::optional<int> valor = inteiroDoXml(texto);
    if (!valor) valorInvalido(no, texto, QStringLiteral("um número inteiro"));
    return *valor;
}

// A nature "D" or "C", in either case; anything else is no value of the
// column: the record is refused.
QString natureza(const xmlNode* no, const QString& texto) {
    const QString n = texto.trimmed().toUpper();
    if (n != QLatin1String("D") && n != QLatin1String("C")) {
        const int linha = xmlload::lineOf(no);
        throw RegistroRecusado(QStringLiteral("a natureza \"%1\" de %2 (linha %3) não é D nem C.")
                                   .arg(texto.left(20), nomeEscrito(no))
                                   .arg(linha)
                                   .toStdString());
    }
    return n;
}

// The local name, upper case, with the "_14" the final closing's writer adds
// to the conta-corrente record names (also inside other records) removed.
QString nomeSemSufixo(const xmlNode* no) {
    const int n = xmlStrlen(no->name);
    if (n > 3 && mesmoNome(no->name + n - 3, "_14"))
        if (const TipoContaCorrente* t = tipoDoElemento(no->name)) return t->marcadorTexto().toUpper();
    return localName(no).toUpper();
}

// An amount as the court writes it: digits with '.' as the decimal point.
// The text is taken exactly; a comma or a thousands group is not a number
// of the file.
Money dinheiro(const xmlNode* no, const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = !t.isEmpty() && !t.contains(QLatin1Char(','));
    std::optional<Money> m;
    if (ok) m = Money::parse(t);
    if (!m) valorInvalido(no, texto, QStringLiteral("um valor numérico"));
    return *m;
}

// A number rounded half away from zero to a whole one.
std::int64_t arredondado(const xmlNode* no, const QString& texto) {
    const Money m = dinheiro(no, texto);
    return m.rounded(0).raw() / Money::kUnit;
}

QString comDigitos(std::int64_t n, int digitos) {
    const QString texto = QString::number(n < 0 ? -n : n).rightJustified(digitos, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + texto : texto;
}

} // namespace

// ---- The staging row -------------------------------------------------------------

LinhaPreparada::LinhaPreparada(QString tabela, QString registro, int linhaArquivo)
    : tabela_(std::move(tabela))
    , registro_(std::move(registro))
    , linhaArquivo_(linhaArquivo) {}

void LinhaPreparada::define(const QString& coluna, db::Value valor) {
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
    const xmlNode* no;
    Espaco espaco;
    QString local;
    bool temPai;
    Espaco espacoPai;
    QString localPai;

    explicit Elemento(const xmlNode* n)
        : no(n)
        , espaco(espacoDe(n))
        , local(nomeSemSufixo(n))
        , temPai(n->parent && n->parent->type == XML_ELEMENT_NODE)
        , espacoPai(temPai ? espacoDe(n->parent) : Espaco::Registro)
        , localPai(temPai ? nomeSemSufixo(n->parent) : QString()) {}

    bool e(const NomeQualificado& nome) const {
        return nome.espaco == espaco && (nome.local.isEmpty() || nome.local == local);
    }
    bool paiE(const NomeQualificado& nome) const {
        return temPai && nome.espaco == espacoPai && nome.local == localPai;
    }
    bool casa(const RegraPronta& r, int exercicio) const {
        if (r.regra->desde && exercicio < r.regra->desde) return false;
        if (r.regra->elemento && !e(r.elemento)) return false;
        switch (r.regra->lugar) {
        case Lugar::Qualquer:
            return true;
        case Lugar::SobPai:
            return paiE(r.pai);
        case Lugar::ForaDoPai:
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
// order: first the attribute rules, then, for an element holding only text,
// the rules its name and place match.
void MapeamentoTabela::mapeia(const xmlNode* registro, const RegrasDoRegistro& regras,
                              LinhaPreparada& linha) {
    const int exercicio = escolha_.exercicio;
    for (const xmlNode* no = registro; no;) {
        if (no->type == XML_ELEMENT_NODE) {
            const Elemento e(no);
            for (const RegraPronta& r : regras)
                if (r.regra->forma == Forma::Atributo && e.casa(r, exercicio)) atributos(e, r, linha);
            if (!hasElementChildren(no) && !ownText(no).isEmpty())
                for (const RegraPronta& r : regras)
                    if (r.regra->forma != Forma::Atributo && e.casa(r, exercicio)) aplica(e, r, linha);
        }
        if (no->type == XML_ELEMENT_NODE && no->children) {
            no = no->children;
            continue;
        }
        while (no && no != registro && !no->next)
            no = no->parent;
        if (!no || no == registro) break;
        no = no->next;
    }
}

// Only the Tipo attribute counts (the identification type of a creditor,
// the type of an act or a law): namespace declarations, schema attributes
// and anything else a file carries are not values of the record.
void MapeamentoTabela::atributos(const Elemento& e, const RegraPronta& r, LinhaPreparada& linha) {
    for (const xmlAttr* a = e.no->properties; a; a = a->next) {
        if (a->ns || QString::fromUtf8(reinterpret_cast<const char*>(a->name))
                             .compare(QLatin1String("Tipo"), Qt::CaseInsensitive) != 0)
            continue;
        xmlChar* v = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
        const QString valor = QString::fromUtf8(reinterpret_cast<const char*>(v));
        xmlFree(v);
        linha.define(r.coluna, valor);
    }
}

bool MapeamentoTabela::inverteOrigem(const LinhaPreparada& linha) {
    if (!escolha_.exercicioAnterior) return false;
    const QString anterior = linha.valor(QStringLiteral("CONTA_ANTERIOR")).toString().trimmed();
    return !anterior.isEmpty() && correlacao_.inverteOrigem(anterior);
}

void MapeamentoTabela::aplica(const Elemento& e, const RegraPronta& r, LinhaPreparada& linha) {
    const QString texto = ownText(e.no);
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
        linha.define(r.coluna, inteiro(e.no, texto));
        break;
    case Forma::DoisDigitos:
        linha.define(r.coluna, arredondado(e.no, texto));
        break;
    case Forma::QuatroDigitos:
        linha.define(r.coluna, comDigitos(arredondado(e.no, texto), 4));
        break;
    case Forma::DoisDigitosTexto:
        linha.define(r.coluna, comDigitos(inteiro(e.no, texto), 2));
        break;
    case Forma::Dinheiro:
        linha.define(r.coluna, dinheiro(e.no, texto));
        break;
    case Forma::Aplicacao: {
        const std::optional<QString> codigo = RETORNA_APLICACAO(texto);
        if (!codigo) valorInvalido(e.no, texto, QStringLiteral("um código de aplicação"));
        linha.define(r.coluna, *codigo);
        break;
    }
    case Forma::Atributo:
        break;
    case Forma::FixoFundebN:
    case Forma::FixoFundebS:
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
            if (exercicio >= 2014)
                linha.define(r.coluna, correlacao_.contaAtual(conta));
            else if (exercicio != 2013)
                linha.define(r.coluna, conta);
        }
        break;
    }
    case Forma::Movimento: {
        const Money valor = dinheiro(e.no, texto);
        QString coluna = r.coluna;
        if (inverteOrigem(linha))
            coluna = coluna == QLatin1String("MOVIMENTOCREDITO") ? QStringLiteral("MOVIMENTODEBITO")
                                                                 : QStringLiteral("MOVIMENTOCREDITO");
        linha.define(coluna, valor);
        break;
    }
    case Forma::Natureza: {
        const QString n = natureza(e.no, texto);
        // An account of inverted origin in the previous chart changes sides.
        if (inverteOrigem(linha))
            linha.define(r.coluna, n == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"));
        else
            linha.define(r.coluna, n);
        break;
    }
    case Forma::Orgao: {
        const int orgao = inteiro(e.no, texto);
        linha.define(r.coluna, orgao);
        linha.define(QStringLiteral("ENTIDADE_AUDESP"), orgao);
        break;
    }
    case Forma::ClassificacaoR:
        linha.define(r.coluna, anterior && exercicio == 2017 && texto == kClassificacaoAntiga
                                   ? kClassificacaoNova
                                   : texto);
        break;
    }
}

void MapeamentoTabela::insere(const LinhaPreparada& linha) {
    const QString texto = sql::insereLinha(linha.tabela(), linha.colunas());
    std::shared_ptr<db::Statement>& st = insercoes_[texto];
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
    ++gravados_;
}

void MapeamentoTabela::cadastro(const xmlNode* registro, const QString& nomeRegistro,
                                const ColunasDoPercurso& colunas) {
    const QString tabela = tabelaCadastro(nomeRegistro);
    if (tabela.isEmpty()) return; // not a cadastre record: the walk hands only the nine
    LinhaPreparada linha(tabela, nomeEscrito(registro), xmlload::lineOf(registro));
    mapeia(registro, regrasDoCadastro(nomeRegistro), linha);
    linha.define(QStringLiteral("ENTIDADE_VOXA"), colunas.entidadeVoxa);
    linha.define(QStringLiteral("ENTIDADE_AUDESP"), colunas.entidadeAudesp);
    linha.define(QStringLiteral("MES"), colunas.mes);
    linha.define(QStringLiteral("EXERC"), colunas.exerc);
    linha.define(QStringLiteral("CODIGO"), colunas.codigo);
    insere(linha);
}

int MapeamentoTabela::contaCorrente(const xmlNode* registro, const TipoContaCorrente& tipo,
                                    const ColunasDoPercurso& colunas) {
    pendente_.reset();
    LinhaPreparada linha(tipo.tabelaTexto(), nomeEscrito(registro), xmlload::lineOf(registro));
    mapeia(registro, regrasDoTipo(tipo.numero), linha);
    linha.define(QStringLiteral("ENTIDADE_VOXA"), colunas.entidadeVoxa);
    linha.define(QStringLiteral("MES"), colunas.mes);
    linha.define(QStringLiteral("EXERC"), colunas.exerc);
    linha.define(QStringLiteral("CODIGO"), colunas.codigo);
    const int entidade = linha.valor(QStringLiteral("ENTIDADE_AUDESP")).toInt();
    pendente_.emplace(std::move(linha));
    return entidade;
}

void MapeamentoTabela::gravaContaCorrente() {
    if (!pendente_) return;
    const LinhaPreparada linha = std::move(*pendente_);
    pendente_.reset();
    insere(linha);
}

void MapeamentoTabela::descartaContaCorrente() {
    pendente_.reset();
}

void MapeamentoTabela::saldo(const xmlNode* filho, LinhaSaldo& saldo) {
    LinhaPreparada linha(QStringLiteral("CONPLA_TCE_MES"), nomeEscrito(filho), xmlload::lineOf(filho));
    mapeia(filho, regrasDoSaldo(), linha);
    const QStringList& colunas = linha.colunas();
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
    linha.define(QStringLiteral("MES"), mes.toInt());
    linha.define(QStringLiteral("UG"), ug);
    linha.define(QStringLiteral("BALCO"), saldo.balco);
    linha.define(QStringLiteral("SALDO_INICIAL"), saldo.saldoInicial.value_or(Money()));
    linha.define(QStringLiteral("DEBIT"), saldo.debito.value_or(Money()));
    linha.define(QStringLiteral("CREDI"), saldo.credito.value_or(Money()));
    linha.define(QStringLiteral("SALDO_FINAL"), saldo.saldoFinal.value_or(Money()));
    insere(linha);
}

} // namespace voxa::importacao
