/*
 * Produces the XML file of the yearly balances for one package. executa resets the log, lets
 * verifica check the settings and the request, and goes on to geraBalancos only when that
 * succeeds. The order matters: verifica sets ANO, pasta_, SIAFI, TCE and CODAUDESP_, which the
 * generation and the entity lookups read. geraBalancos fills one element per entity or group,
 * logging each balance value, and polls for a cancel as it goes. A cancel travels as a
 * Cancelamento exception up to executa, while a missing budget row only raises ERROGERAL and turns
 * the ending into ComErros.
 */
#include "trialbalance/anual/GeracaoAnual.h"

#include "core/base/Busy.h"
#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"
#include "core/db/FalhaDoCancelamento.h"
#include "core/db/Firebird.h"
#include "core/errors/MensagemDoErro.h"
#include "core/session/LayoutNames.h"
#include "core/writer/ArquivoAtomico.h"
#include "core/writer/Numeros.h"
#include "core/writer/SalvaArquivoXml.h"
#include "generation/AvisosExecucao.h"
#include "layouts/annual/Balancos.h"
#include "trialbalance/anual/Anexo13A.h"
#include "trialbalance/anual/SqlAnual.h"

#include <QCoreApplication>
#include <QDir>

namespace voxa::trialbalance::anual {

namespace bal = layouts::balancos;

namespace {

// The texts of the run, letter for letter.
namespace texto {
const QString Titulo = QStringLiteral("Atenção");
const QString SemPacote = QStringLiteral("Selecione o tipo de pacote a ser gerado!!!");
const QString SemEntidade = QStringLiteral("Selecione a Entidade para Gerar o Movimento Isolado!!!");
const QString SemCodigo = QStringLiteral(
    "Existem empresas sem especificação do codigo audesp fornecido pelo TCE. Entre na opção \"Configurações "
    "Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!");
const QString SemSiafi = QStringLiteral("O código SIAFI não foi definido! Entre nas configurações iniciais e "
                                        "informe o código SIAFI do município!");
const QString SemEntidadeContabil = QStringLiteral(
    "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" "
    "\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle contábil!");
const QString SemPasta =
    QStringLiteral("O diretório  onde serão salvos os arquivos XML não foi especificado! Entre "
                   "na opção \"Configurações Iniciais\" e  especifique!");
const QString PastaRecusada =
    QStringLiteral("Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!");
const QString ComErros = QStringLiteral("Existem Arquivos Gerados com Erro!!!\nVerifique o Log de Erros!!!");
const QString Sucesso = QStringLiteral("Arquivos gerados com sucesso!");
const QString NadaMarcado = QStringLiteral("Nenhuma opção foi selecionada para Geração do XML!!!");
const QString Coletor =
    QStringLiteral("Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!");

QString pastaInexistente(const QString& pasta) {
    return QStringLiteral("O diretório ") + pasta +
           QStringLiteral(" onde serão salvos os arquivos XML não existe! Deseja criar?");
}
QString semEncerramento(const QString& ano) {
    return QStringLiteral("Diário não Finalizado em 31/12/") + ano + QStringLiteral("!!!");
}
} // namespace texto

// The budget values: COD, label, the label written with a missing value,
// and its memo line.
struct ValorOrcamento {
    // Matched against the keys of the map that receita_despesa returns.
    const char* cod;
    QString rotulo;
    // Differs from rotulo only for COD 3, whose run of dots is shorter here.
    QString rotuloFalta;
    QString falta;
};
// The table order is the order of the log rows, so COD 4 is the last row of each entity's budget
// block.
const ValorOrcamento kOrcamento[] = {
    {"1", QStringLiteral("      Receita Prevista Atualizada........: "),
     QStringLiteral("      Receita Prevista Atualizada........: "),
     QStringLiteral("Receita Prevista não encontrada!!!")},
    {"2", QStringLiteral("      Total da  Receita Arrecadada......: "),
     QStringLiteral("      Total da  Receita Arrecadada......: "),
     QStringLiteral("Receita Arrecadada não encontrada!!!")},
    {"3", QStringLiteral("      Dotação Atualizada....................: "),
     QStringLiteral("      Dotação Atualizada...................: "),
     QStringLiteral("Dotação Atualizada não encontrada!!!")},
    {"4", QStringLiteral("      Total da Despesa Empenhada......: "),
     QStringLiteral("      Total da Despesa Empenhada......: "),
     QStringLiteral("Despesa Empenhada não encontrada!!!")},
};

namespace rotulo {
// Each label ends in ": " because valor() appends the formatted amount directly to it.
const QString SaldoAnterior = QStringLiteral("      Saldo do Exercício Anterior.........: ");
const QString ReceitaOrc = QStringLiteral("      Total da Receita Orçamentária.....: ");
const QString ReceitaExtra = QStringLiteral("      Total da Receita Extra Orçament..: ");
const QString DespesaOrc = QStringLiteral("      Total da Despesa Orçamentária...: ");
const QString DespesaExtra = QStringLiteral("      Total da Despesa Extra Orçament: ");
const QString SaldoAtual = QStringLiteral("      Saldo Exercício Atual................: ");
const QString AtivoF = QStringLiteral("      Total Ativo Financeiro...............: ");
const QString AtivoP = QStringLiteral("      Total Ativo Permanente.............: ");
const QString PassivoF = QStringLiteral("      Total Passivo Financeiro............: ");
const QString PassivoP = QStringLiteral("      Total Passivo Permanente..........: ");
const QString VarAtivas = QStringLiteral("      Total das Variações Ativas..........: ");
const QString VarPassivas = QStringLiteral("      Total das Variações Passivas.......: ");
const QString Resultado = QStringLiteral("      Resultado Econômico................: ");
} // namespace rotulo

// The run stops at a cancel request.
struct Cancelamento {};

// Looks up the schema name among the layout names of the year; a year without that entry gives an
// empty text.
QString schemaBalancos(const QString& ano) {
    for (const LayoutName& n : nomesLayout(ano))
        if (QLatin1String(n.variavel) == QLatin1String("SCHEMA_BALANCOS")) return n.valor;
    return {};
}

// An empty folder stays empty: adding a slash to it would turn it into the root. Either kind of
// slash at the end is accepted as it is.
QString comBarra(QString pasta) {
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    return pasta;
}

// Keeps a null column apart from a stored 0, which toInt alone would not make visible.
std::optional<int> inteiroOuNada(const db::ResultSet& rs, int col) {
    return rs.isNull(col) ? std::nullopt : std::optional<int>(rs.toInt(col));
}

// The court's file writes the header element, EntidadeCtb and the values of
// the four statements without a prefix (the default namespace) under their
// bal: parents; the tree gives an unprefixed tag its parent's prefix, so
// these children are put in place, in schema order, before they are filled.
void semPrefixo(const xml::Element& pai, std::initializer_list<const char16_t*> tags) {
    for (const char16_t* t : tags)
        pai.appendChild(xml::Name::intern(QStringView(t)));
}

// The tags listed here are those geraBalancos fills later, in file order. A new value needs its
// tag added at its schema position, or it would take its parent's prefix.
bal::TXMLBalancosEntidadeType novaEntidade(const bal::TXMLBalancosType& raiz) {
    const auto e = raiz.Get_BalancosEntidade().Add();
    semPrefixo(e, {u"EntidadeCtb"});
    semPrefixo(e.Get_BalancoOrcamentario(), {u"ReceitaPrevistaAtualizada", u"TotalReceitaArrecadada",
                                             u"DotacaoAtualizada", u"TotalDespesaEmpenhada"});
    semPrefixo(e.Get_BalancoFinanceiro(),
               {u"SaldoExercAnterior", u"TotalReceitaOrcamentaria", u"TotalReceitaExtraOrcamentaria",
                u"TotalDespesaOrcamentaria", u"TotalDespesaExtraOrcamentaria", u"SaldoExercAtual"});
    semPrefixo(e.Get_BalancoPatrimonial(), {u"TotalAtivoFinanceiro", u"TotalAtivoPermanente",
                                            u"TotalPassivoFinanceiro", u"TotalPassivoPermanente"});
    semPrefixo(e.Get_DemVariacoesPatrimoniais(),
               {u"TotalVariacoesAtivas", u"TotalVariacoesPassivas", u"ResultadoEconomico"});
    return e;
}

} // namespace

bal::DocumentoBalancos novoDocumentoBalancos(const QString& schema) {
    // Descritor goes in straight after creation, ahead of any BalancosEntidade.
    auto doc = bal::NewBalancos(schema);
    semPrefixo(doc.root(), {u"Descritor"});
    return doc;
}

// The result becomes part of the file name: Isolado for 2016 gives
// AUDESP_BALANCO_ISOLADO_2016.XML. A number outside the three packages gives an empty text.
QString textoPacote(int pacote) {
    switch (pacote) {
    case Isolado:
        return QStringLiteral("ISOLADO");
    case Conjunto:
        return QStringLiteral("CONJUNTO");
    case Consolidado:
        return QStringLiteral("CONSOLIDADO");
    }
    return {};
}

// dm_ keeps a reference to the same connection, so the connection has to outlive this object.
GeracaoAnual::GeracaoAnual(db::Connection& conexao, ILogAnual& log, ImpressaoLog& impressao)
    : con_(conexao)
    , log_(log)
    , impressao_(impressao)
    , dm_(conexao) {}

// Every warning of the run ends it; under a cancel the run ends cancelled,
// and its window tells that alone.
void GeracaoAnual::aviso(const QString& t) {
    // Without a cancel this function returns normally after the message, so each caller has to
    // return FimAnual::Verificacao itself.
    if (log_.cancelamentoPedido()) throw Cancelamento();
    generation::mensagemFinal(log_,
                              {DialogKind::Warning, texto::Titulo, t, DialogButtons::Ok, DialogAnswer::Ok});
}

// Adds a row to the log and the same text to the print record. The row number goes back to the
// caller, which uses it to set the row's state once the outcome is known. Events are processed
// here so that the window stays responsive between queries.
int GeracaoAnual::insere(const QString& descricao) {
    const int linha = log_.insere(descricao);
    pontoDeTeste("linha-dos-balancos");
    log_.processaEventos();
    log_.progressoTotal(false);
    impressao_.registra(descricao);
    return linha;
}

// Events come first: a click on cancel still waiting in the queue would otherwise go unseen until
// the next check.
bool GeracaoAnual::cancelado() {
    log_.processaEventos();
    return log_.cancelamentoPedido();
}

// The one place that catches Cancelamento, so the steps below it can throw from any depth without
// passing a flag back. The final dialogs wait until the work has been closed.
ResultadoAnual GeracaoAnual::executa(const PedidoAnual& pedido, const AmbienteAnual& ambiente) {
    log_.mostraImprimir(false);
    log_.limpa();
    // A request left over from an earlier run would otherwise end this one at its first check.
    log_.limpaCancelamento();
    // The generation only ever raises this flag, so it has to be lowered before each run.
    ERROGERAL = false;
    ResultadoAnual r;
    try {
        r.fim = verifica(pedido, ambiente);
        if (r.fim == FimAnual::Sucesso) {
            log_.progressoTotal(true);
            log_.emExecucao(true);
            r.fim = geraBalancos(pedido, ambiente);
            // The path is reported only for the two endings that wrote a file. It is put together
            // from the same pieces as caminho in geraBalancos, and the two have to stay alike.
            if (r.fim == FimAnual::Sucesso || r.fim == FimAnual::ComErros)
                r.arquivo = pasta_ + QStringLiteral("AUDESP_BALANCO_") + textoPacote(pedido.pacote) +
                            QLatin1Char('_') + ANO + QStringLiteral(".XML");
            log_.progressoTotal(false);
        }
    } catch (const Cancelamento&) {
        r.fim = FimAnual::Cancelado;
    } catch (const db::FbError& e) {
        if (db::falhaDoCancelamento(e) || log_.cancelamentoPedido()) {
            // What failed once the run was cancelled is the cancel's doing.
            r.fim = FimAnual::Cancelado;
        } else {
            r.fim = FimAnual::Erro;
            log_.adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagemDoErro(e));
            generation::mensagemFinal(log_, {DialogKind::Error, texto::Titulo, mensagemDoErro(e),
                                             DialogButtons::Ok, DialogAnswer::Ok});
        }
    }
    // Only the final messages follow; a cancelled run has none: its window
    // tells its end (kCaixaDoCancelamento).
    db::Execucao::encerraTrabalho();
    // Erro and SemEncerramento have already shown their messages where they arose, so only the
    // endings that left a file get one here.
    if (r.fim == FimAnual::ComErros) {
        log_.dialogo(
            {DialogKind::Error, texto::Titulo, texto::ComErros, DialogButtons::Ok, DialogAnswer::Ok});
        log_.mostraAbaErros();
    } else if (r.fim == FimAnual::Sucesso) {
        log_.dialogo(
            {DialogKind::Information, texto::Titulo, texto::Sucesso, DialogButtons::Ok, DialogAnswer::Ok});
    }
    log_.emExecucao(false);
    log_.limpaCancelamento();
    return r;
}

// Checks run in a fixed order and the first refusal ends them, so the user sees one warning at a
// time. The settings row is read first because the year, the grouping and the settings keys used
// further down come from it.
FimAnual GeracaoAnual::verifica(const PedidoAnual& pedido, const AmbienteAnual& ambiente) {
    {
        db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, sql::kConfiguracao);
        auto rs = st.query();
        // Without a settings row the fields take empty values instead of failing here; the later
        // checks then refuse the run.
        const bool tem = rs.next();
        ANO = tem ? rs.toString(0).trimmed() : QString();
        // Kept beside the number because empresaConfig_ is 0 for a null as well.
        temEmpresaConfig_ = tem && !rs.isNull(1);
        empresaConfig_ = temEmpresaConfig_ ? rs.toInt(1) : 0;
        // Only 'G' turns on grouping by AUDESP code; another value, or no row, leaves each entity
        // on its own.
        GERA_CODIGO_AUDESP = tem && rs.toString(2).trimmed() == QLatin1String("G");
        cgc_ = tem ? rs.toString(3).trimmed() : QString();
    }
    // Besides being no choice, a negative number must not pass because geraBalancos uses pacote as
    // an array index.
    if (pedido.pacote < 0) {
        aviso(texto::SemPacote);
        return FimAnual::Verificacao;
    }
    const QString entidade = pedido.entidade.trimmed();
    // Only Isolado depends on a chosen entity; the other packages go on with an empty text.
    if (pedido.pacote == Isolado && entidade.isEmpty()) {
        aviso(texto::SemEntidade);
        return FimAnual::Verificacao;
    }
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    if (GERA_CODIGO_AUDESP && !entidade.isEmpty()) {
        db::Statement st(tx, sql::kEntidade);
        st.bind(0, entidade.toInt());
        auto rs = st.query();
        // An unknown entity and one with a null code both give nothing, and entidadesDoPacote then
        // falls back to the entity alone.
        CODAUDESP_ = rs.next() ? inteiroOuNada(rs, 2) : std::nullopt;
    }
    {
        db::Statement st(tx, sql::kSemCodigo);
        // One row is enough to refuse the run, whichever package was asked for.
        if (st.query().next()) {
            aviso(texto::SemCodigo);
            return FimAnual::Verificacao;
        }
    }
    // The lookup is a callback that may be unset. Every key then reads as empty, and the run ends
    // at the SIAFI check below.
    const auto ini = [&](const QString& chave) {
        return ambiente.caminho ? ambiente.caminho(cgc_, chave) : QString();
    };
    // The folder is kept per year: for 2016 the key is DIR2016.
    pasta_ = ini(QStringLiteral("DIR") + ANO);
    // Takes four characters from index 29, the thirtieth character. A text of 29 characters or
    // fewer gives an empty result, which the next test refuses.
    SIAFI = ini(QStringLiteral("SIAFI_CODIGO")).mid(29, 4);
    if (SIAFI.trimmed().isEmpty()) {
        aviso(texto::SemSiafi);
        return FimAnual::Verificacao;
    }
    if (!temEmpresaConfig_) {
        aviso(texto::SemEntidadeContabil);
        return FimAnual::Verificacao;
    }
    // 0 is no refusal here: entidadeDoCabecalho then finds the header's entity in another way.
    TCE = dm_.RETORNA_ENTIDADE(entidade);
    if (pasta_.isEmpty()) {
        aviso(texto::SemPasta);
        return FimAnual::Verificacao;
    }
    if (!QDir(pasta_).exists()) {
        // The folder is created only on an explicit Yes; No is the preset answer.
        const DialogAnswer a =
            log_.dialogo({DialogKind::Question, texto::Titulo, texto::pastaInexistente(pasta_),
                          DialogButtons::YesNo, DialogAnswer::No});
        if (a != DialogAnswer::Yes) {
            aviso(texto::PastaRecusada);
            return FimAnual::Verificacao;
        }
        // mkpath creates the missing parent folders too.
        QDir().mkpath(pasta_);
    }
    // Done after the question, which shows the folder as configured. From here on a file name can
    // be appended directly.
    pasta_ = comBarra(pasta_);
    // Catches a cancel that arrived during the checks or the folder question, before the last
    // refusal can show its message.
    if (log_.cancelamentoPedido()) throw Cancelamento();
    if (generation::recusaSemArquivos(pedido.balancos, log_, texto::NadaMarcado))
        return FimAnual::Verificacao;
    return FimAnual::Sucesso;
}

// Chooses the header's entity by precedence: TCE, then the group's code, then the chosen entity's
// code, then the general query. With TCE at 100 the answer is 100 for any package, without a
// query.
int GeracaoAnual::entidadeDoCabecalho(int pacote, const QString& entidade) {
    if (TCE != 0) return TCE;
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    const auto codigoDe = [&](int empresa) -> int {
        db::Statement st(tx, sql::kEntidade);
        st.bind(0, empresa);
        auto rs = st.query();
        // An entity that is not found gives 0, which goes into the header as it is.
        return rs.next() ? rs.toInt(2) : 0;
    };
    if (GERA_CODIGO_AUDESP)
        // Without a chosen entity the group is the settings row's entity's.
        return CODAUDESP_ ? *CODAUDESP_ : codigoDe(empresaConfig_);
    // Reached only with grouping off, so the code belongs to the chosen entity alone.
    if (pacote == Isolado) return codigoDe(entidade.toInt());
    // The lowest entity code among the settings row's entity, the type-1
    // entities and those delivered.
    db::Statement st(tx, sql::kEntidadeDoCabecalho);
    auto rs = st.query();
    return rs.next() ? rs.toInt(0) : 0;
}

// Lists the entities that geraBalancos walks through. One loop reads all five statements, so each
// has to give the entity code, the name and the AUDESP code in columns 0, 1 and 2.
std::vector<GeracaoAnual::Entidade> GeracaoAnual::entidadesDoPacote(int pacote, const QString& entidade) {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    // The statement is picked at run time, hence the pointer. It is declared after tx so that it
    // is destroyed first, while its transaction still exists.
    std::unique_ptr<db::Statement> st;
    // Asks for the whole group of the chosen entity. Without a code this test fails and the next
    // branch takes the entity alone.
    if (pacote == Isolado && GERA_CODIGO_AUDESP && CODAUDESP_) {
        st = std::make_unique<db::Statement>(tx, sql::kEntidadesDoCodigo);
        st->bind(0, *CODAUDESP_);
    } else if (pacote == Isolado) {
        st = std::make_unique<db::Statement>(tx, sql::kEntidade);
        st->bind(0, entidade.toInt());
    } else if (pacote == Conjunto && GERA_CODIGO_AUDESP) {
        st = std::make_unique<db::Statement>(tx, sql::kEntidadesConjuntoAgrupado);
    } else if (pacote == Conjunto) {
        st = std::make_unique<db::Statement>(tx, sql::kTodasEntidades);
    } else {
        st = std::make_unique<db::Statement>(tx, sql::kPrimeiraEntidade);
    }
    std::vector<Entidade> r;
    for (auto rs = st->query(); rs.next();)
        r.push_back({rs.toInt(0), rs.toString(1).trimmed(), inteiroOuNada(rs, 2)});
    return r;
}

// Logs one finished value and counts one step. False means a cancel was asked for, and the caller
// has to throw Cancelamento.
bool GeracaoAnual::valor(const QString& rotulo, Money v) {
    log_.alteraStatus(insere(rotulo + FORMATA_VALOR(v)), EstadoLinha::Gerado);
    log_.progresso(1, -1);
    return !cancelado();
}

// Builds the whole document in memory and touches the disk only after the last entity, so a cancel
// or a database error midway leaves no partial file. The queries run one after another on the same
// connection, each in its own transaction.
FimAnual GeracaoAnual::geraBalancos(const PedidoAnual& pedido, const AmbienteAnual& ambiente) {
    // Cleared here and not in executa, so a run refused by verifica leaves the earlier print
    // record untouched.
    impressao_.limpa();
    log_.mostraImprimir(false);
    const int ano = ANO.toInt();
    {
        db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, sql::kEncerramento);
        st.bind(0, QDate(ano, 12, 31));
        // No row for 31 December ends the run before any document exists.
        if (!st.query().next()) {
            log_.dialogo({DialogKind::Plain, QCoreApplication::applicationName(), texto::semEncerramento(ANO),
                          DialogButtons::Ok, DialogAnswer::Ok});
            return FimAnual::SemEncerramento;
        }
    }
    log_.alteraLabel(QStringLiteral("Dados de Balanço"));
    const QString caminho = pasta_ + QStringLiteral("AUDESP_BALANCO_") + textoPacote(pedido.pacote) +
                            QLatin1Char('_') + ANO + QStringLiteral(".XML");

    auto doc = novoDocumentoBalancos(schemaBalancos(ANO));
    log_.progresso(0, 1);
    // The row is added first and marked as generated only once the header's fields are filled.
    const int linhaDescritor = insere(QStringLiteral("Descritor"));
    const auto d = doc.root().Get_Descritor();
    static const char* const tipos[] = {"Dados de Balanços Isolados", "Dados de Balanços Conjuntos",
                                        "Dados de Balanços Consolidados"};
    // The exercise is the year after the reference year: balances of 2016 carry AnoExercicio 2017
    // and AnoReferencia 2016.
    d.Set_AnoExercicio(ano + 1);
    // Indexed by the package number, so the order of tipos has to follow that of the package
    // constants.
    d.Set_TipoDocumento(QString::fromUtf8(tipos[pedido.pacote]));
    d.Set_Entidade(entidadeDoCabecalho(pedido.pacote, pedido.entidade.trimmed()));
    d.Set_Municipio(SIAFI);
    // The caller may supply the day; an invalid date falls back to the system's.
    d.Set_DataCriacaoXML(ambiente.hoje.isValid() ? ambiente.hoje : QDate::currentDate());
    d.Set_AnoReferencia(ano);
    log_.progresso(1, -1);
    log_.alteraStatus(linhaDescritor, EstadoLinha::Gerado);

    std::vector<Entidade> lista = entidadesDoPacote(pedido.pacote, pedido.entidade.trimmed());
    // An isolated package with grouping describes one group, whatever the number of its entities.
    // Three entities of code 100 give one element with EntidadeCtb 100 and a title joining the
    // three names; the loop ends after its first pass.
    const bool juntaLista = pedido.pacote == Isolado && GERA_CODIGO_AUDESP;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const Entidade& e = lista[i];
        log_.progresso(0, 1);
        QString titulo;
        if (pedido.pacote == Consolidado) {
            titulo = QStringLiteral("Entidade: CONSOLIDADO");
        } else if (juntaLista) {
            QStringList nomes;
            for (const Entidade& x : lista)
                nomes << x.nome;
            titulo = QStringLiteral("Entidade(s): ") + nomes.join(QStringLiteral(" e "));
        } else {
            titulo = QStringLiteral("Entidade: ") + e.nome;
        }
        log_.alteraStatus(insere(titulo), EstadoLinha::Gerado);

        const auto be = novaEntidade(doc.root());
        // Starts as Todas, which Consolidado keeps; the other packages narrow it below.
        Escopo escopo;
        ParametrosAnexo13A anexo{.ano = ano, .porCodigo = false, .entidade = e.empresa, .codAudesp = 0};
        if (pedido.pacote == Consolidado) {
            be.Set_EntidadeCtb(0);
        } else if (GERA_CODIGO_AUDESP && e.codAudesp) {
            CODAUDESP_ = e.codAudesp;
            be.Set_EntidadeCtb(*e.codAudesp);
            // escopo and anexo name the same group here, because the extra-budget totals further
            // down add amounts from both.
            escopo = {sql::Restricao::Codigo, *e.codAudesp};
            anexo.porCodigo = true;
            anexo.codAudesp = *e.codAudesp;
        } else {
            // Taken with grouping off and also for an entity without a code. The code is only
            // written to the file, as 0 when absent; the queries go by the entity itself.
            be.Set_EntidadeCtb(e.codAudesp.value_or(0));
            escopo = {sql::Restricao::Entidade, e.empresa};
        }

        // Balanço orçamentário.
        const auto orcamento =
            consultaOrcamento ? consultaOrcamento(escopo, ano) : dm_.receita_despesa(escopo, ano);
        log_.progresso(0, static_cast<int>(orcamento.size()));
        log_.alteraStatus(insere(QStringLiteral("BALANÇO ORÇAMENTÁRIO")), EstadoLinha::Gerado);
        log_.progresso(0, 1);
        const auto bo = be.Get_BalancoOrcamentario();
        // Starts afresh for each entity, while ERROGERAL stays raised for the rest of the run.
        bool faltou = false;
        // Holds the last row added. After the loop it takes the state of the whole block, so a
        // missing COD 1 marks the COD 4 row as well.
        int ultima = -1;
        for (const ValorOrcamento& v : kOrcamento) {
            const auto it = orcamento.find(QString::fromLatin1(v.cod));
            // Stays 0 when the row is missing, and that 0 is still written to the file.
            Money m;
            if (it == orcamento.end()) {
                ultima = insere(v.rotuloFalta + QStringLiteral("0.00"));
                log_.alteraStatus(ultima, EstadoLinha::DadosIncorretos);
                log_.adicionaLinhaMemo(v.falta);
                faltou = true;
                ERROGERAL = true;
            } else {
                // A row with a null amount counts as 0 and is no error, unlike an absent row.
                // Rounding here gives the log and the file the same figure.
                m = it->second.value_or(Money()).rounded(2);
                ultima = insere(v.rotulo + FORMATA_VALOR(m));
                log_.alteraStatus(ultima, EstadoLinha::Gerado);
            }
            const QString cod = QString::fromLatin1(v.cod);
            if (cod == QLatin1String("1"))
                bo.Set_ReceitaPrevistaAtualizada(m);
            else if (cod == QLatin1String("2"))
                bo.Set_TotalReceitaArrecadada(m);
            else if (cod == QLatin1String("3"))
                bo.Set_DotacaoAtualizada(m);
            else
                bo.Set_TotalDespesaEmpenhada(m);
            // This loop does not go through valor(), so it has to look for a cancel itself.
            if (cancelado()) throw Cancelamento();
        }
        // Only this entity's missing values mark its rows.
        log_.alteraStatus(ultima, faltou ? EstadoLinha::DadosIncorretos : EstadoLinha::Gerado);

        // The Anexo 13A totals.
        Anexo13A a13(con_, anexo);
        // Fills the rows that totalReceita() and totalDespesa() add up, so it has to run before
        // either is read.
        a13.calcula();

        // Balanço financeiro.
        const auto pega = [&](Funcao f) { return valorDe(dm_.consulta(f, ano, escopo)).rounded(2); };
        // Adds up all the rows of a query, where pega takes the first alone. Rounding comes after
        // the sum: rows of 0.004 and 0.004 give 0.01, while rounding each one first would give
        // 0.00.
        const auto soma = [&](Funcao f) { return somaDe(dm_.consulta(f, ano, escopo)).rounded(2); };
        const auto bf = be.Get_BalancoFinanceiro();
        // Six valor() calls follow, each counting one step; a value added or removed changes this
        // number too. The same holds for the 4 and the 3 further down.
        log_.progresso(0, 6);
        log_.alteraStatus(insere(QStringLiteral("BALANÇO FINANCEIRO")), EstadoLinha::Gerado);
        Money m = pega(Funcao::SaldoAnteriorContas);
        bf.Set_SaldoExercAnterior(m);
        if (!valor(rotulo::SaldoAnterior, m)) throw Cancelamento();
        m = pega(Funcao::ReceitaOrcamentaria);
        bf.Set_TotalReceitaOrcamentaria(m);
        if (!valor(rotulo::ReceitaOrc, m)) throw Cancelamento();
        // The two parts are rounded separately and then added: 10.004 and 5.004 give 15.00, not
        // 15.01.
        m = soma(Funcao::RestosPagarReceita) + a13.totalReceita().rounded(2);
        bf.Set_TotalReceitaExtraOrcamentaria(m);
        if (!valor(rotulo::ReceitaExtra, m)) throw Cancelamento();
        m = pega(Funcao::DespesaOrcamentaria);
        bf.Set_TotalDespesaOrcamentaria(m);
        if (!valor(rotulo::DespesaOrc, m)) throw Cancelamento();
        // Mirrors the receipts side: the restos a pagar payments plus the Anexo 13A payments.
        m = soma(Funcao::RestosPagarDespesa) + a13.totalDespesa().rounded(2);
        bf.Set_TotalDespesaExtraOrcamentaria(m);
        if (!valor(rotulo::DespesaExtra, m)) throw Cancelamento();
        m = pega(Funcao::SaldoExercicioSeguinte);
        bf.Set_SaldoExercAtual(m);
        if (!valor(rotulo::SaldoAtual, m)) throw Cancelamento();

        // Balanço patrimonial.
        const auto bp = be.Get_BalancoPatrimonial();
        log_.progresso(0, 4);
        log_.alteraStatus(insere(QStringLiteral("BALANÇO PATRIMONIAL")), EstadoLinha::Gerado);
        m = pega(Funcao::AtivoFinanceiro);
        bp.Set_TotalAtivoFinanceiro(m);
        if (!valor(rotulo::AtivoF, m)) throw Cancelamento();
        m = pega(Funcao::AtivoPermanente);
        bp.Set_TotalAtivoPermanente(m);
        if (!valor(rotulo::AtivoP, m)) throw Cancelamento();
        m = pega(Funcao::PassivoFinanceiro);
        bp.Set_TotalPassivoFinanceiro(m);
        if (!valor(rotulo::PassivoF, m)) throw Cancelamento();
        m = pega(Funcao::PassivoPermanente);
        bp.Set_TotalPassivoPermanente(m);
        if (!valor(rotulo::PassivoP, m)) throw Cancelamento();

        // Demonstração das variações patrimoniais.
        const auto dv = be.Get_DemVariacoesPatrimoniais();
        log_.progresso(0, 3);
        log_.alteraStatus(insere(QStringLiteral("VARIAÇÕES PATRIMONIAIS")), EstadoLinha::Gerado);
        const Money ativas = pega(Funcao::VariacoesAtivas);
        dv.Set_TotalVariacoesAtivas(ativas);
        if (!valor(rotulo::VarAtivas, ativas)) throw Cancelamento();
        const Money passivas = pega(Funcao::VariacoesPassivas);
        dv.Set_TotalVariacoesPassivas(passivas);
        if (!valor(rotulo::VarPassivas, passivas)) throw Cancelamento();
        // Taken from the two rounded figures, so it equals the difference of the values in the
        // file. It is negative when the passive variations are larger: 100.00 less 130.50 gives
        // -30.50.
        dv.Set_ResultadoEconomico(ativas - passivas);
        if (!valor(rotulo::Resultado, ativas - passivas)) throw Cancelamento();

        if (juntaLista) break; // the group is one bal:BalancosEntidade
    }

    // The file: a temporary file renamed into place once complete, so an
    // earlier file of the same name stays until then.
    if (cancelado()) throw Cancelamento();
    // Only the writing is guarded here; a database error from the queries above goes to executa.
    try {
        BusyScope espera(QStringLiteral("Salvando Arquivo..."));
        XmlFileWriter w(caminho, QString());
        w.addDocument(doc.document());
        w.finish();
    } catch (const std::exception& e) {
        // Cancelamento is no std::exception and leaves this handler for executa, so a write that
        // fails after a cancel shows neither dialog.
        if (log_.cancelamentoPedido()) throw Cancelamento();
        // Starts from the general text and replaces it when the type tells more: the problems of
        // an XmlSaveError, one per line, or else its message; for an ErroArquivo, the cause and
        // the path.
        QString causa = QString::fromLocal8Bit(e.what());
        if (const auto* x = dynamic_cast<const XmlSaveError*>(&e))
            causa = x->problems().isEmpty() ? x->message() : x->problems().join(QLatin1Char('\n'));
        if (const auto* x = dynamic_cast<const ErroArquivo*>(&e))
            causa = x->causa() + QStringLiteral(": ") + x->path();
        // The hint about the collector comes first and the actual cause after it, in the memo and
        // in a second dialog.
        log_.dialogo({DialogKind::Plain, QCoreApplication::applicationName(), texto::Coletor,
                      DialogButtons::Ok, DialogAnswer::Ok});
        log_.adicionaLinhaMemo(QStringLiteral("ERRO: ") + causa);
        log_.dialogo({DialogKind::Error, texto::Titulo, causa, DialogButtons::Ok, DialogAnswer::Ok});
        return FimAnual::Erro;
    }
    // The file is in place: the run's work stands, and a cancel pressed
    // while it was written came too late for it.
    db::Execucao::concluiTrabalho();
    // Printing was hidden when the run began and comes back only now that a finished file exists.
    log_.mostraImprimir(true);
    return ERROGERAL ? FimAnual::ComErros : FimAnual::Sucesso;
}

} // namespace voxa::trialbalance::anual
