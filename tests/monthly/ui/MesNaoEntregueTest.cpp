// A month not delivered keeps each kind's file only with what it stands
// on, through the monthly window with the program's own parts: the
// isolated cadastros with their record and staging, so never; the contas
// correntes and the reconciliation with their staging; a kind whose month
// holds a delivery leaves that delivery as it was (record, files, staging,
// marks), a partial contas-correntes run included, whose own file is
// written. Each file a run withholds shows as not generated in the file
// list and is named in one line of its log, whatever else the run logged;
// a run that put no file in place says so.
#include "CaixasVistas.h"
#include "DesfechoDoRegistro.h"
#include "EsperaExecucao.h"
#include "JanelaComPartes.h"

#include <QScopeGuard>
#include <QTabWidget>

#include <utility>
#include <vector>

namespace voxa::monthly::test {
namespace {

// An error line in another part: the isolated cadastros, staged only with
// a record, keep their earlier record, file and staging; the contas
// correntes, a month without a record, put their file in place with the
// staging it stands on, the rows a delivery of the same data stages,
// recorded as the generation's month.
TEST_F(MesNaoEntregue, AnErrorLineElsewhereKeepsTheContasCorrentesStagingWithItsFile) {
    cadastrosEntregues();
    if (HasFatalFailure()) return;
    // A fund of the câmara whose March movement lacks its holders.
    executa(kFundo);
    volta_ << kSemFundo;
    executa({QStringLiteral("UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = NULL WHERE CODFI = 905")});

    dialogs.clear();
    prepara(0, 3, 2, {0, 2, 4});
    gerar();
    EXPECT_TRUE(memo().contains(QLatin1String("Qtd. Cotistas"))) << qPrintable(memo());
    EXPECT_FALSE(dialogs.texts().contains(kSucessoReentrega));
    EXPECT_EQ(entregues(2, 3, QStringLiteral("CORRENTE")), 0);
    cadastrosComoEntregues();
    EXPECT_EQ(pasta().keys().filter(QStringLiteral("_03_Março_CONTAS-CORRENTES_A.XML")).size(), 1)
        << qPrintable(pasta().keys().join(u' '));
    const QMap<QString, QStringList> comCodigos = estagio(kCorrentes, 2);
    EXPECT_NE(comCodigos, correntesAntes_);
    for (const TipoContaCorrente& t : tiposContaCorrente())
        EXPECT_TRUE(mesGerado(t.numero)) << t.numero;
    const QMap<QString, QStringList> naoEntregue = estagio(kCorrentes, 2, true);

    executa({QStringLiteral("UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = 1 WHERE CODFI = 905")});
    dialogs.clear();
    prepara(0, 3, 2, {0, 2, 4});
    gerar();
    EXPECT_TRUE(memo().isEmpty()) << qPrintable(memo());
    EXPECT_TRUE(dialogs.texts().contains(kSucessoReentrega)) << qPrintable(dialogs.texts().join(u'|'));
    const QMap<QString, QStringList> entregue = estagio(kCorrentes, 2, true);
    for (auto it = entregue.cbegin(); it != entregue.cend(); ++it)
        EXPECT_EQ(texto(naoEntregue.value(it.key())), texto(it.value())) << qPrintable(it.key());
}

// The same for the prefeitura's bank reconciliation of January, its
// isolated cadastros staged too: the reconciliation's file goes in place
// with its accounts staged anew and marked sent.
TEST_F(MesNaoEntregue, AnErrorLineElsewhereKeepsTheReconciliationStagingAndMarksWithItsFile) {
    abre();
    executa(
        {kCheque.arg(QStringLiteral("CHEQUE EMITIDO A FORNECEDOR")), kEscolheConta,
         QStringLiteral("UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = NULL WHERE CODFI = 901 AND MES = '01'")});
    volta_ << kCheque.arg(QStringLiteral("CHEQUE EMITIDO"))
           << QStringLiteral(
                  "UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = 320 WHERE CODFI = 901 AND MES = '01'");
    const std::vector<Estagio> conciliacao = estagioConciliacao();
    const QMap<QString, QStringList> antes = estagio(conciliacao, 1);

    dialogs.clear();
    prepara(0, 1, 1, {0, 3, 4});
    gerar();
    EXPECT_TRUE(memo().contains(QLatin1String("Qtd. Cotistas"))) << qPrintable(memo());
    EXPECT_EQ(entregues(1, 1, QStringLiteral("CONCILIA")), 0);
    EXPECT_EQ(pasta().keys().filter(QStringLiteral("CONCILIACAO")).size(), 1)
        << qPrintable(pasta().keys().join(u' '));
    const QMap<QString, QStringList> depois = estagio(conciliacao, 1);
    EXPECT_NE(depois, antes);
    EXPECT_TRUE(texto(depois.value(QStringLiteral("ADP_CONCILIAMOV"))).find("CHEQUE EMITIDO A FORNECEDOR") !=
                std::string::npos)
        << texto(depois.value(QStringLiteral("ADP_CONCILIAMOV")));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = '1' AND MES = '01'")).toString(),
        QStringLiteral("E"));
}

// A partial contas-correntes file (its first part) of a delivered month,
// the cadastros ticked too: the month is not delivered again; the part's
// file goes in place, while every type's staging and its record of the
// month stay as delivered, as do the cadastros' record, file and staging;
// the memo names the cadastros file the run did not write.
TEST_F(MesNaoEntregue, APartialFileLeavesADeliveredMonthsStagingAsDelivered) {
    cadastrosEntregues({0, 2});
    if (HasFatalFailure()) return;
    soParte1();

    dialogs.clear();
    prepara(0, 3, 2, {0, 2});
    gerar();
    ASSERT_EQ(pastaCadastros_.size(), 1);
    EXPECT_EQ(memo().count(u'\n'), 0) << qPrintable(memo());
    EXPECT_TRUE(memo().contains(naoGravado(pastaCadastros_.firstKey()))) << qPrintable(memo());
    EXPECT_EQ(ultimaCaixa().toStdString(), kComErros.toStdString()) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(entregues(2, 3, QStringLiteral("CORRENTE")), 1);
    cadastrosComoEntregues();
    EXPECT_EQ(pasta().keys().filter(QStringLiteral("_03_Março_CONTAS-CORRENTES_A.XML_Parte1")).size(), 1)
        << qPrintable(pasta().keys().join(u' '));
    const QString inteiro = QStringLiteral("BALANCETE-ISOLADO_2024_03_Março_CONTAS-CORRENTES_A.XML");
    ASSERT_TRUE(pastaEntregue_.contains(inteiro));
    EXPECT_EQ(pasta().value(inteiro), pastaEntregue_.value(inteiro));
    const QMap<QString, QStringList> agora = estagio(kCorrentes, 2);
    ASSERT_GT(linhas(correntesAntes_), 0);
    for (auto it = correntesAntes_.cbegin(); it != correntesAntes_.cend(); ++it)
        EXPECT_EQ(texto(agora.value(it.key())), texto(it.value())) << qPrintable(it.key());
}

// The câmara's March as first generated: its January and February
// delivered, the prefeitura's March cadastros delivered (their files taken
// out of the folder, as the user does before the next entity), the
// câmara's March cadastros never delivered. A partial contas-correntes
// file with the cadastros ticked writes no cadastros file, records and
// stages nothing for them, and ends with the memo line that names the file
// and the box of a run with log lines. The month delivered whole
// afterwards, the joint package holds the câmara's cadastros.
TEST_F(MesNaoEntregue, APartialFileLeavesNoCadastrosWithoutTheirRecord) {
    abre();
    for (int mes : {1, 2}) {
        entrega(mes, {1, 2});
        if (HasFatalFailure()) return;
    }
    entrega(3, {0}, 1);
    if (HasFatalFailure()) return;
    for (const QString& a : pasta().keys())
        QFile::remove(QDir(layout_.outputDir).filePath(a));
    const QMap<QString, QStringList> prefeitura = estagio(estagioCadastros(QStringLiteral("03")), 1);
    // What an earlier test staged for the câmara's March goes: the month is
    // as never generated.
    for (const Estagio& e : estagioCadastros(QStringLiteral("03")))
        exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(e.tabela, e.condicao), {2});
    executa({kHistoricos.arg(QStringLiteral("Historico de marco da camara "))});

    soParte1();
    dialogs.clear();
    prepara(0, 3, 2, {0, 2});
    gerar();
    const QString cadastros = QStringLiteral("BALANCETE-ISOLADO_2024_03_Março_Cadastros-Contabeis_A.XML");
    EXPECT_EQ(memo().count(u'\n'), 0) << qPrintable(memo());
    EXPECT_TRUE(memo().contains(naoGravado(cadastros))) << qPrintable(memo());
    EXPECT_EQ(ultimaCaixa().toStdString(), kComErros.toStdString()) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_FALSE(dialogs.texts().contains(kParcial));
    EXPECT_TRUE(arquivosCadastros().isEmpty()) << qPrintable(pasta().keys().join(u' '));
    EXPECT_EQ(entregues(2, 3, QStringLiteral("CADASTRO")), 0);
    EXPECT_EQ(linhas(estagio(estagioCadastros(QStringLiteral("03")), 2)), 0);
    EXPECT_EQ(pasta().keys().filter(QStringLiteral("_03_Março_CONTAS-CORRENTES_A.XML_Parte1")).size(), 1)
        << qPrintable(pasta().keys().join(u' '));
    // The prefeitura's delivery is not the run's.
    EXPECT_EQ(entregues(1, 3, QStringLiteral("CADASTRO")), 1);
    EXPECT_EQ(estagio(estagioCadastros(QStringLiteral("03")), 1), prefeitura);

    arquivoInteiro();
    entrega(3, {0, 2});
    if (HasFatalFailure()) return;
    const QStringList historicos =
        estagio(estagioCadastros(QStringLiteral("03")), 2).value(QStringLiteral("ADP_CAD_HISTORICO"));
    ASSERT_FALSE(historicos.isEmpty());
    conjuntoDeMarco("Historico de marco da camara", historicos.size());
}

// How a kind's work stands in a month that is not delivered.
enum class Guarda {
    Registro, // staged only with the month's record: the isolated cadastros
    Copia,    // staged with its file, recorded or not: contas correntes, reconciliation
    Nenhuma,  // nothing staged for the record: balancete, funds
};

// A kind of the prefeitura's January: its item, DESCRITOR kind, what its
// files' names hold, what the names of its rows in the file list hold, and
// every row it stages (or marks) for the month.
struct Especie {
    int item;
    const char* descritor;
    const char* arquivo;
    const char* linha;
    Guarda guarda;
    std::vector<Estagio> estagio;
};

const std::vector<Especie>& especiesDeJaneiro() {
    static const std::vector<Especie> e = {
        {0, "CADASTRO", "Cadastros-Contabeis", "Cadastros-Contabeis", Guarda::Registro,
         estagioCadastros(QStringLiteral("01"))},
        {1, "CONTABIL", "CONTA-CONTABIL", "CONTA-CONTABIL", Guarda::Nenhuma, {}},
        {2, "CORRENTE", "CONTAS-CORRENTES", "CONTAS-CORRENTES", Guarda::Copia, estagioContasCorrentes()},
        {3,
         "CONCILIA",
         "CONCILIACAO",
         "Concilia",
         Guarda::Copia,
         {{QStringLiteral("ADP_CONCILIA"), QStringLiteral("CONTA_VOXA = '1' AND MES = '01' AND ? = 1")},
          {QStringLiteral("ADP_CONCILIAMOV"), QStringLiteral("CONTA_VOXA = '1' AND MES = '01' AND ? = 1")},
          {QStringLiteral("DESCON_CONCILIA"),
           QStringLiteral("CONTA = '1' AND MES = '01' AND SIT = 'E' AND ? = 1")}}},
        {4, "FUNDOINV", "FUNDO_INVESTIMENTO", "Fundo de Investimento", Guarda::Nenhuma, {}},
    };
    return e;
}

// A run of the prefeitura's January that does not deliver the month: the
// items ticked, whether only the first part of the contas correntes is,
// whether the fund's movement lacks its holders (an error line of the last
// part), and the items whose files stand.
struct SemEntrega {
    const char* nome;
    QList<int> itens;
    bool parcial;
    bool erroNosFundos;
    QList<int> comArquivo;
};

void PrintTo(const SemEntrega& c, std::ostream* os) {
    *os << c.nome;
}

class JuntosOuNenhum : public MesNaoEntregue, public ::testing::WithParamInterface<SemEntrega> {
protected:
    // Every kind's file, record and staging go together: a kind whose work
    // stands only with the record has all three or none, a kind staged with
    // its file has its staging with its file; the month has no record.
    void confereJuntos(const Especie& e) {
        SCOPED_TRACE(e.descritor);
        const bool arquivo = !pasta().keys().filter(QLatin1String(e.arquivo)).isEmpty();
        const bool registro = entregues(1, 1, QString::fromLatin1(e.descritor)) > 0;
        const bool estagiado = linhas(estagio(e.estagio, 1)) > 0;
        EXPECT_FALSE(registro);
        if (e.guarda == Guarda::Registro) {
            EXPECT_EQ(arquivo, registro) << qPrintable(pasta().keys().join(u' '));
        }
        if (e.guarda != Guarda::Nenhuma) {
            EXPECT_EQ(arquivo, estagiado) << qPrintable(pasta().keys().join(u' '));
        }
        EXPECT_EQ(arquivo, GetParam().comArquivo.contains(e.item)) << qPrintable(pasta().keys().join(u' '));
    }
};

TEST_P(JuntosOuNenhum, EachKindKeepsItsFileOnlyWithWhatItStandsOn) {
    const SemEntrega& c = GetParam();
    abre();
    // The month as never generated: nothing staged, the account chosen.
    for (const Especie& e : especiesDeJaneiro())
        for (const Estagio& t : e.estagio)
            if (t.tabela != QLatin1String("DESCON_CONCILIA"))
                exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.tabela, t.condicao), {1});
    executa({kEscolheConta});
    if (c.erroNosFundos) {
        executa({QStringLiteral(
            "UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = NULL WHERE CODFI = 901 AND MES = '01'")});
        volta_ << QStringLiteral(
            "UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = 320 WHERE CODFI = 901 AND MES = '01'");
    }
    if (c.parcial) soParte1();

    dialogs.clear();
    prepara(0, 1, 1, c.itens);
    gerar();
    for (const Especie& e : especiesDeJaneiro())
        if (c.itens.contains(e.item)) confereJuntos(e);
    // A file left out for want of the record is named once, whatever else
    // the run logged, and shows as not generated; the run then ends with
    // its log.
    const bool omitido = c.itens.contains(0);
    EXPECT_EQ(memo().count(
                  naoGravado(QStringLiteral("BALANCETE-ISOLADO_2024_01_Janeiro_Cadastros-Contabeis_A.XML"))),
              omitido ? 1 : 0)
        << qPrintable(memo());
    if (omitido) {
        const QList<EstadoArquivo> cadastros = estados(QStringLiteral("Cadastros-Contabeis"));
        EXPECT_FALSE(cadastros.isEmpty());
        EXPECT_FALSE(cadastros.contains(EstadoArquivo::Gerado));
    }
    if (c.erroNosFundos) {
        EXPECT_TRUE(memo().contains(QLatin1String("Qtd. Cotistas"))) << qPrintable(memo());
    }
    EXPECT_EQ(ultimaCaixa().toStdString(),
              (c.parcial && !omitido && !c.erroNosFundos ? kParcial : kComErros).toStdString())
        << qPrintable(dialogs.texts().join(u'|'));
}

INSTANTIATE_TEST_SUITE_P(
    Janeiro, JuntosOuNenhum,
    ::testing::Values(
        SemEntrega{"BalanceteAoLadoDoParcial", {1, 2}, true, false, {1, 2}},
        SemEntrega{"ConciliacaoAoLadoDoParcial", {2, 3}, true, false, {2, 3}},
        SemEntrega{"FundosAoLadoDoParcial", {2, 4}, true, false, {2, 4}},
        SemEntrega{"TodosAoLadoDoParcial", {0, 1, 2, 3, 4}, true, false, {1, 2, 3, 4}},
        SemEntrega{"TodosAoLadoDeUmErroDosFundos", {0, 1, 2, 3, 4}, false, true, {1, 2, 3, 4}},
        SemEntrega{"TodosAoLadoDoParcialEDeUmErroDosFundos", {0, 1, 2, 3, 4}, true, true, {1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<SemEntrega>& i) { return std::string(i.param.nome); });

// Answers the questions whose text holds one of `respostas`' texts, every
// box recorded in `dialogs` as it shows.
voxa::test::CaixasVistas respondendo(ScriptedDialogs& dialogs,
                                     std::vector<std::pair<QString, DialogAnswer>> respostas) {
    return voxa::test::CaixasVistas(
        dialogs, [respostas = std::move(respostas)](const DialogRequest& p) -> std::optional<DialogAnswer> {
            for (const auto& [texto, resposta] : respostas)
                if (p.text.contains(texto)) return resposta;
            return std::nullopt;
        });
}

const QString kRecalcular = QStringLiteral("Deseja recalcular o balancete?");

// The câmara's March delivered whole, with its balancete, contas correntes,
// reconciliation and funds (its and the prefeitura's January and February
// delivered before), then one of its March entries raised by 1000.00 on
// both sides, and the same items run again with only "Parte 1" of "Criar
// xml parcialmente", the month calculated again: the run records nothing,
// and the month's delivery is exactly as it was (every DESCRITOR row, every
// file of the folder, the contas-correntes staging and its record of the
// months generated, the balancete's calculation, the reconciliation's
// staging and sent marks). The partial file is written, and each file of a
// delivered kind the run left out is named in one line and shown as not
// generated. The joint package reads the month as delivered, and the
// câmara's April still finds its opening different from the diário's.
class EntregaDeMarco : public MesNaoEntregue {
protected:
    void TearDown() override {
        for (const QString& s : std::as_const(semRegistro_))
            exec(s);
        MesNaoEntregue::TearDown();
    }
    // Every row the câmara's March delivery stands on.
    std::vector<Estagio> estagioDaEntrega() const {
        std::vector<Estagio> r = kCorrentes;
        r.push_back({QStringLiteral("DESCRITOR"), QStringLiteral("? = 2")});
        r.push_back({QStringLiteral("CONPLA_TCE_MES"), QStringLiteral("UG = ? AND MES = 3")});
        for (const char* t : {"ADP_CONCILIA", "ADP_CONCILIAMOV", "DESCON_CONCILIA"})
            r.push_back({QLatin1String(t), QStringLiteral("MES = '03' AND ? = 2")});
        return r;
    }
    // The joint package of March, its balancete (from the month's rows as
    // they stand) and its contas correntes, each run alone (the balancete's
    // line for the entity whose rows were never imported would keep the
    // contas correntes from being written), the other entities' months taken
    // as delivered: its files, taken out of the folder, and what it recorded
    // removed again.
    QMap<QString, QByteArray> conjunto() {
        QMap<QString, QByteArray> r = conjunto(1);
        r.insert(conjunto(2));
        EXPECT_EQ(r.size(), 2) << qPrintable(r.keys().join(u' '));
        return r;
    }
    QMap<QString, QByteArray> conjunto(int item) {
        const QString outras = QStringLiteral("FROM TABEMPRESA E WHERE E.TIPO <> 1 AND E.EMPRESA <> 2 AND "
                                              "E.EMPRESA NOT IN (SELECT EMPRESA FROM "
                                              "CADCLI WHERE EMPRESA IS NOT NULL)");
        for (const char* tipo : {"CONTABIL", "CORRENTE"}) {
            exec(
                QStringLiteral(
                    "INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) SELECT E.EMPRESA, '03', '2024', "
                    "CAST(? AS VARCHAR(10)) %1 AND NOT EXISTS (SELECT 1 FROM DESCRITOR D WHERE "
                    "D.ENTIDADE_VOXA = E.EMPRESA AND "
                    "D.MES = '03' AND D.EXERC = '2024' AND D.TIPO = ?)")
                    .arg(outras),
                {QString::fromLatin1(tipo), QString::fromLatin1(tipo)});
        }
        semRegistro_ << QStringLiteral("DELETE FROM DESCRITOR WHERE MES = '03' AND ENTIDADE_VOXA <> 2");
        dialogs.clear();
        {
            const auto respostas =
                respondendo(dialogs, {{kRecalcular, DialogAnswer::No},
                                      {QStringLiteral("Deseja continuar"), DialogAnswer::Yes}});
            prepara(1, 3, 1, {item});
            gerar();
        }
        exec(semRegistro_.last());
        QMap<QString, QByteArray> r;
        const QMap<QString, QByteArray> todos = pasta();
        for (auto it = todos.cbegin(); it != todos.cend(); ++it) {
            if (!it.key().startsWith(QLatin1String("BALANCETE-CONJUNTO"))) continue;
            r.insert(it.key(), it.value());
            QFile::remove(QDir(layout_.outputDir).filePath(it.key()));
        }
        EXPECT_EQ(r.size(), 1) << qPrintable(r.keys().join(u' ') + u'\n' + memo() +
                                             dialogs.texts().join(u'|'));
        return r;
    }
    QStringList semRegistro_;
};

TEST_F(EntregaDeMarco, APartialRunLeavesTheDeliveredMonthAsItWas) {
    abre();
    // The prefeitura's files go once delivered, as the user takes them to
    // the court's collector before the next entity's.
    for (int entidade : {1, 2}) {
        for (int mes : {1, 2}) {
            entrega(mes, {1, 2}, entidade);
            if (HasFatalFailure()) return;
        }
        if (entidade == 1)
            for (const QString& a : pasta().keys())
                QFile::remove(QDir(layout_.outputDir).filePath(a));
    }
    entrega(3, {1, 2, 3, 4});
    if (HasFatalFailure()) return;
    // One March entry of the câmara (a debit of its cash, the credit that
    // follows it) raised by 1000.00 on both sides, and put back after the test.
    const int sequencia =
        scalar(QStringLiteral(
                   "SELECT FIRST 1 D.SEQUENCIA FROM CONDIA_TCE D JOIN CONDIA_TCE C ON C.UG = D.UG AND "
                   "C.SEQUENCIA = D.SEQUENCIA + 1 AND C.DATAE = D.DATAE AND C.CREDI = D.DEBIT WHERE D.UG = 2 "
                   "AND D.DATAE BETWEEN '2024-03-01' AND '2024-03-31' AND D.BALCO STARTING WITH '1110' AND "
                   "D.DEBIT > 0 ORDER BY D.SEQUENCIA"))
            .toInt();
    ASSERT_GT(sequencia, 0);
    const QString lancamento = QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = DEBIT + IIF(SEQUENCIA = %2, %1, "
                                              "0), CREDI = CREDI + IIF(SEQUENCIA = %2, 0, %1) "
                                              "WHERE UG = 2 AND SEQUENCIA IN (%2, %2 + 1)");
    executa({lancamento.arg(QStringLiteral("1000")).arg(sequencia)});
    volta_ << lancamento.arg(QStringLiteral("-1000")).arg(sequencia);
    // The same accounts move in April too, so April's contas correntes
    // open from them.
    executa({QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, DEBIT, CREDI, "
                            "ISF, DISCRI, CDPODER, "
                            "CODLO, FONGRUPO, VINGRUPO, VINCODIGO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, "
                            "DVCONTA_XML) SELECT 0, "
                            "UG, BALCO, IE, '2024-04-10', EVENTO, IIF(DEBIT > 0, 10, 0), IIF(CREDI > 0, 10, "
                            "0), ISF, DISCRI, "
                            "CDPODER, CODLO, FONGRUPO, VINGRUPO, VINCODIGO, BANCO, AGENCIA, DVAGENCIA, "
                            "CONTA_XML, DVCONTA_XML "
                            "FROM CONDIA_TCE WHERE UG = 2 AND SEQUENCIA IN (%1, %1 + 1)")
                 .arg(sequencia)});
    volta_ << QStringLiteral(
        "DELETE FROM CONDIA_TCE WHERE UG = 2 AND SEQUENCIA = 0 AND DATAE = '2024-04-10'");

    const QMap<QString, QByteArray> conjuntoAntes = conjunto();
    const QMap<QString, QByteArray> pastaAntes = pasta();
    const QMap<QString, QStringList> antes = estagio(estagioDaEntrega(), 2);
    ASSERT_GT(antes.value(QStringLiteral("CONPLA_TCE_MES")).size(), 0);
    ASSERT_GT(antes.value(QStringLiteral("ADP_CCR_DISPONIBILIDADE")).size(), 0);

    soParte1();
    dialogs.clear();
    {
        const auto respostas = respondendo(dialogs, {{kRecalcular, DialogAnswer::Yes}});
        prepara(0, 3, 2, {1, 2, 3, 4});
        gerar();
    }
    EXPECT_EQ(ultimaCaixa().toStdString(), kComErros.toStdString()) << qPrintable(dialogs.texts().join(u'|'));
    const QMap<QString, QStringList> depois = estagio(estagioDaEntrega(), 2);
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(texto(depois.value(it.key())), texto(it.value())) << qPrintable(it.key());
    // The folder as delivered, and the partial file.
    QMap<QString, QByteArray> agora = pasta();
    const QStringList parciais =
        agora.keys().filter(QStringLiteral("_03_Março_CONTAS-CORRENTES_A.XML_Parte1"));
    ASSERT_EQ(parciais.size(), 1) << qPrintable(agora.keys().join(u' '));
    agora.remove(parciais.first());
    EXPECT_EQ(agora.keys(), pastaAntes.keys());
    for (auto it = pastaAntes.cbegin(); it != pastaAntes.cend(); ++it)
        EXPECT_TRUE(agora.value(it.key()) == it.value()) << qPrintable(it.key());
    // Each file of a delivered kind the run wrote and left out: one line,
    // the balancete's among them. Only the partial file's rows show as
    // generated.
    const QStringList avisos = memo().split(u'\n').filter(QStringLiteral("AVISO: O arquivo \""));
    QStringList naoGravados;
    for (const QString& nome : pastaAntes.keys())
        if (memo().contains(naoGravado(nome))) {
            naoGravados << nome;
            EXPECT_EQ(memo().count(naoGravado(nome)), 1) << qPrintable(nome);
        }
    EXPECT_EQ(naoGravados.size(), avisos.size()) << qPrintable(memo());
    EXPECT_TRUE(naoGravados.contains(QStringLiteral("BALANCETE-ISOLADO_2024_03_Março_CONTA-CONTABIL_A.XML")))
        << qPrintable(memo());
    const auto* lista = controle<QTreeWidget>("lstArqs");
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* l = lista->topLevelItem(i);
        EXPECT_EQ(l->data(0, Qt::UserRole).toInt() == static_cast<int>(EstadoArquivo::Gerado),
                  l->text(0) == parciais.first())
            << qPrintable(l->text(0) + u' ' + l->text(2));
    }

    // The joint package reads the month as delivered.
    arquivoInteiro();
    const QMap<QString, QByteArray> conjuntoDepois = conjunto();
    EXPECT_EQ(conjuntoDepois.keys(), conjuntoAntes.keys());
    for (auto it = conjuntoAntes.cbegin(); it != conjuntoAntes.cend(); ++it)
        EXPECT_TRUE(conjuntoDepois.value(it.key()) == it.value()) << qPrintable(it.key());

    // April's contas correntes open from March as delivered.
    dialogs.clear();
    prepara(0, 4, 2, {2});
    gerar();
    EXPECT_TRUE(memo().contains(QStringLiteral("SALDO DO XML ANTERIOR (")) &&
                memo().contains(QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (")))
        << qPrintable(memo() + u'\n' + dialogs.texts().join(u'|'));
}

// A file the run withholds (the prefeitura's March cadastros, never
// delivered, staged only with the month's record) shows in the file list as
// not generated and is named in one line, whatever else the run logged.
struct Retencao {
    const char* nome;
    QList<int> itens;
    bool parcial; // only "Parte 1" of the contas correntes
    bool erroNosFundos;
};

void PrintTo(const Retencao& c, std::ostream* os) {
    *os << c.nome;
}

class ArquivoRetido : public MesNaoEntregue, public ::testing::WithParamInterface<Retencao> {};

TEST_P(ArquivoRetido, IsShownAsNotGeneratedAndNamedOnce) {
    const Retencao& c = GetParam();
    abre();
    // The prefeitura's earlier months as never generated: the partial
    // contas-correntes file finds no earlier balances (its error lines).
    for (const QString& mm : {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")})
        for (const Estagio& e : estagioContasCorrentes(mm))
            exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(e.tabela, e.condicao), {1});
    const QMap<QString, QStringList> cadastros = estagio(estagioCadastros(QStringLiteral("03")), 1);
    if (c.erroNosFundos) {
        // The prefeitura's fund moved in March too, without its holders.
        executa({QStringLiteral(
            "INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES, PERCINVESTIDO, RESGATE, REINVESTIMENTO, "
            "RENDIMENTOPERIODO, RENDIMENTOTOTAL, SALDO, VALUEATRISK, VOLATILIDADE, PROVISIONAMENTO, "
            "PATRIMONIOLIQUIDO, "
            "NUMERODOCUMENTOAPR, FATORELEVANTE, QTDCOTAS, VALORUNITCOTA, QTDCOTISTAS) SELECT 0, CODFI, '03', "
            "PERCINVESTIDO, RESGATE, REINVESTIMENTO, RENDIMENTOPERIODO, RENDIMENTOTOTAL, SALDO, VALUEATRISK, "
            "VOLATILIDADE, PROVISIONAMENTO, PATRIMONIOLIQUIDO, NUMERODOCUMENTOAPR, FATORELEVANTE, QTDCOTAS, "
            "VALORUNITCOTA, NULL FROM TABFUNDOINVESTMOV WHERE CODFI = 901 AND MES = '01'")});
        volta_ << QStringLiteral("DELETE FROM TABFUNDOINVESTMOV WHERE CODFI = 901 AND MES = '03'");
    }
    if (c.parcial) soParte1();

    dialogs.clear();
    {
        const auto respostas =
            respondendo(dialogs, {{QStringLiteral("Deseja Gerar o Arquivo de Reenvio"), DialogAnswer::Yes}});
        prepara(0, 3, 1, c.itens);
        gerar();
    }
    EXPECT_EQ(ultimaCaixa().toStdString(), kComErros.toStdString()) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(entregues(1, 3, QStringLiteral("CADASTRO")), 0);
    EXPECT_EQ(estagio(estagioCadastros(QStringLiteral("03")), 1), cadastros);
    EXPECT_TRUE(arquivosCadastros().isEmpty()) << qPrintable(pasta().keys().join(u' '));
    // Lines other than the notices of the files left out.
    const QStringList linhas = memo().split(u'\n');
    QStringList outras;
    for (const QString& l : linhas)
        if (!l.startsWith(QLatin1String("AVISO: O arquivo \""))) outras << l;
    EXPECT_FALSE(outras.join(QString()).trimmed().isEmpty()) << qPrintable(memo());
    if (c.erroNosFundos) {
        EXPECT_TRUE(memo().contains(QLatin1String("Qtd. Cotistas"))) << qPrintable(memo());
    }
    EXPECT_EQ(pasta().keys().filter(QStringLiteral("_03_Março_CONTAS-CORRENTES_A.XML_Parte1")).size(),
              c.parcial ? 1 : 0)
        << qPrintable(pasta().keys().join(u' '));
    // The monthly cadastros file and, asked for, the resend file: each named
    // once, every row of theirs not shown as generated.
    const QString mensal = QStringLiteral("BALANCETE-ISOLADO_2024_03_Março_Cadastros-Contabeis_A.XML");
    EXPECT_EQ(memo().count(naoGravado(mensal)), 1) << qPrintable(memo());
    if (dialogs.texts().filter(QStringLiteral("Deseja Gerar o Arquivo de Reenvio")).size() > 0) {
        EXPECT_EQ(memo().count(naoGravado(
                      QStringLiteral("BALANCETE-ISOLADO_Reenvio_2024_03_Março_Cadastros-Contabeis_A.XML"))),
                  1)
            << qPrintable(memo());
    }
    const QList<EstadoArquivo> estadosCadastros = estados(QStringLiteral("Cadastros-Contabeis"));
    EXPECT_FALSE(estadosCadastros.isEmpty());
    EXPECT_FALSE(estadosCadastros.contains(EstadoArquivo::Gerado));
}

INSTANTIATE_TEST_SUITE_P(Marco, ArquivoRetido,
                         ::testing::Values(Retencao{"AoLadoDoParcialComErros", {0, 2}, true, false},
                                           Retencao{"AoLadoDeUmErroDosFundos", {0, 4}, false, true}),
                         [](const ::testing::TestParamInfo<Retencao>& i) {
                             return std::string(i.param.nome);
                         });

// A cadastros run with one error line (a supplier's CPF of twelve digits):
// the file, staged only with the month's record, is not put in place, and
// the run's box says that no file was generated and points to the log.
TEST_F(MesNaoEntregue, ARunThatPutNoFileInPlaceSaysSo) {
    abre();
    // A supplier the prefeitura's March sends.
    const QString fornecedor =
        scalar(QStringLiteral(
                   "SELECT FIRST 1 F.CODIF FROM DESFOR F JOIN (SELECT C.CODIF FROM CONDIA_TCE C WHERE "
                   "C.DATAE <= '2024-03-31' AND C.CODIF IS NOT NULL GROUP BY C.CODIF HAVING MIN(C.DATAE) >= "
                   "'2024-03-01') P ON P.CODIF = F.CODIF ORDER BY F.CODIF"))
            .toString()
            .trimmed();
    ASSERT_FALSE(fornecedor.isEmpty());
    const QString documento =
        scalar(QStringLiteral("SELECT INSMF FROM DESFOR WHERE CODIF = ?"), {fornecedor}).toString();
    exec(QStringLiteral("UPDATE DESFOR SET INSMF = '123456789012' WHERE CODIF = ?"), {fornecedor});
    const auto volta = qScopeGuard([&] {
        exec(QStringLiteral("UPDATE DESFOR SET INSMF = ? WHERE CODIF = ?"), {documento, fornecedor});
    });

    dialogs.clear();
    prepara(0, 3, 1, {0});
    gerar();
    QStringList erros;
    for (const QString& l : memo().split(u'\n'))
        if (!l.startsWith(QLatin1String("AVISO: O arquivo \""))) erros << l;
    ASSERT_EQ(erros.size(), 1) << qPrintable(memo());
    EXPECT_TRUE(
        erros.first().startsWith(QStringLiteral("ERRO:CADASTRO FORNECEDOR - CPF INVÁLIDO(123456789012)")))
        << qPrintable(memo());
    EXPECT_TRUE(arquivosCadastros().isEmpty()) << qPrintable(pasta().keys().join(u' '));
    EXPECT_EQ(entregues(1, 3, QStringLiteral("CADASTRO")), 0);
    EXPECT_EQ(ultimaCaixa().toStdString(), kNenhumArquivo.toStdString())
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_FALSE(dialogs.texts().contains(kComErros));
    EXPECT_EQ(controle<QTabWidget>("RzPageControl1")->currentIndex(), 1);
}

// How a run of the prefeitura's January, never delivered, ends without
// recording it.
enum class FimSemEntrega {
    Erros,              // an error line of the last part (a fund's movement without its holders)
    RegistroRecusado,   // a trigger on DESCRITOR refuses the month's rows
    CancelarNosTipos,   // "Cancelar" while the contas correntes stage their types
    CancelarNoRegistro, // "Cancelar" just before the record commits
};

struct NuncaEntregue {
    const char* nome;
    FimSemEntrega fim;
    QList<int> comArquivo; // the items whose files stand
    QList<int> avisados;   // the items whose file is named as not recorded
};

void PrintTo(const NuncaEntregue& c, std::ostream* os) {
    *os << c.nome;
}

class MesNuncaEntregue : public MesNaoEntregue, public ::testing::WithParamInterface<NuncaEntregue> {
protected:
    // The prefeitura's January as never generated: nothing staged, no
    // calculation of its balancete, the reconciliation's account chosen.
    void nuncaGerado() {
        abre();
        for (const Especie& e : especiesDeJaneiro())
            for (const Estagio& t : e.estagio)
                if (t.tabela != QLatin1String("DESCON_CONCILIA"))
                    exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.tabela, t.condicao), {1});
        exec(kCalculoDeJaneiro.arg(QStringLiteral("DELETE")));
        executa({kEscolheConta});
    }
    // The "AVISO" lines that name a file not recorded.
    QStringList avisos() const { return memo().split(u'\n').filter(QStringLiteral("AVISO: O arquivo \"")); }

    const QString kCalculoDeJaneiro = QStringLiteral("%1 FROM CONPLA_TCE_MES WHERE UG = 1 AND MES = 1");
};

// Whatever ends the run of a month never delivered (error lines, a record
// refused, a cancel during the contas correntes or at the record), the
// files of the kinds that stand on nothing staged, the balancete's and the
// funds', stay in place, the balancete's with its calculation; the contas
// correntes and the reconciliation stand only with their staging, the
// cadastros only with their record, which the month never gets. Only a
// file the run wrote and did not put in place is named in an "AVISO" line,
// and only the rows of a kind whose file is in place show as generated.
TEST_P(MesNuncaEntregue, KeepsTheFilesThatStandOnNothingStagedWhateverEndsTheRun) {
    const NuncaEntregue& c = GetParam();
    nuncaGerado();
    if (c.fim == FimSemEntrega::Erros) {
        executa({QStringLiteral(
            "UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = NULL WHERE CODFI = 901 AND MES = '01'")});
        volta_ << QStringLiteral(
            "UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = 320 WHERE CODFI = 901 AND MES = '01'");
    }
    if (c.fim == FimSemEntrega::RegistroRecusado) recusaODescritor(1, QStringLiteral("01"));

    dialogs.clear();
    prepara(0, 1, 1, {0, 1, 2, 3, 4});
    if (c.fim == FimSemEntrega::CancelarNosTipos)
        geraInterrompido("tipo-conta-corrente-estagiado", 10, false);
    else if (c.fim == FimSemEntrega::CancelarNoRegistro)
        geraInterrompido("antes-do-registro", 1, false);
    else
        gerar();
    if (HasFatalFailure()) return;
    fotografa(QStringLiteral("mes_nunca_entregue_%1").arg(c.nome));

    const QMap<QString, QByteArray> agora = pasta();
    const QStringList nomeados = [&] {
        QStringList r;
        for (const QString& a : avisos())
            r << a.section(u'"', 1, 1);
        return r;
    }();
    for (const Especie& e : especiesDeJaneiro()) {
        SCOPED_TRACE(e.descritor);
        const QString arquivo = QString::fromLatin1(e.arquivo);
        const bool noLugar = !agora.keys().filter(arquivo).isEmpty();
        EXPECT_EQ(noLugar, c.comArquivo.contains(e.item)) << qPrintable(agora.keys().join(u' '));
        EXPECT_EQ(entregues(1, 1, QString::fromLatin1(e.descritor)), 0);
        if (e.guarda != Guarda::Nenhuma) {
            EXPECT_EQ(linhas(estagio(e.estagio, 1)) > 0, noLugar);
        }
        // Named once when left out, never when in place.
        EXPECT_EQ(nomeados.filter(arquivo).size(), c.avisados.contains(e.item) ? 1 : 0) << qPrintable(memo());
        for (const QString& n : nomeados.filter(arquivo))
            EXPECT_FALSE(agora.contains(n)) << qPrintable(n);
        const QList<EstadoArquivo> linhasDaLista = estados(QString::fromLatin1(e.linha));
        EXPECT_EQ(linhasDaLista.contains(EstadoArquivo::Gerado), noLugar) << qPrintable(memo());
    }
    EXPECT_EQ(nomeados.size(), c.avisados.size()) << qPrintable(memo());
    // The balancete in place stands with the calculation it was made from.
    EXPECT_GT(scalar(kCalculoDeJaneiro.arg(QStringLiteral("SELECT COUNT(*)"))).toInt(), 0);
    switch (c.fim) {
    case FimSemEntrega::Erros:
        EXPECT_EQ(ultimaCaixa().toStdString(), kComErros.toStdString())
            << qPrintable(dialogs.texts().join(u'|'));
        break;
    case FimSemEntrega::RegistroRecusado:
        EXPECT_EQ(ultimaCaixa().toStdString(), kRegistroRecusado.toStdString())
            << qPrintable(dialogs.texts().join(u'|'));
        for (const QString& a : avisos())
            EXPECT_TRUE(a.contains(QStringLiteral("não pôde ser gravado na tabela Descritor")))
                << qPrintable(a);
        break;
    case FimSemEntrega::CancelarNosTipos:
    case FimSemEntrega::CancelarNoRegistro:
        EXPECT_EQ(voxa::test::caixasSemPerguntas(dialogs), QStringList{kCanceladaReentrega})
            << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_TRUE(memo().isEmpty()) << qPrintable(memo());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Janeiro, MesNuncaEntregue,
    ::testing::Values(NuncaEntregue{"LinhasDeErro", FimSemEntrega::Erros, {1, 2, 3, 4}, {0}},
                      NuncaEntregue{"RegistroRecusado", FimSemEntrega::RegistroRecusado, {1, 4}, {0, 2, 3}},
                      NuncaEntregue{"CancelarNosTipos", FimSemEntrega::CancelarNosTipos, {1}, {}},
                      NuncaEntregue{"CancelarNoRegistro", FimSemEntrega::CancelarNoRegistro, {1, 4}, {}}),
    [](const ::testing::TestParamInfo<NuncaEntregue>& i) { return std::string(i.param.nome); });

// The same refused record twice: each run names the files it left out in
// the same lines, in the check-list's order, whatever order its parts ran
// in.
TEST_F(MesNuncaEntregue, ARunNamesWhatItLeftOutInTheCheckListsOrderEveryTime) {
    nuncaGerado();
    recusaODescritor(1, QStringLiteral("01"));
    QList<QStringList> execucoes;
    for (int vez = 0; vez < 2; ++vez) {
        dialogs.clear();
        {
            const auto respostas = respondendo(dialogs, {{kRecalcular, DialogAnswer::No}});
            prepara(0, 1, 1, {0, 1, 2, 3, 4});
            gerar();
        }
        execucoes << avisos();
    }
    ASSERT_EQ(execucoes[0].size(), 3) << qPrintable(memo());
    EXPECT_EQ(execucoes[1], execucoes[0]);
    const char* ordem[] = {"Cadastros-Contabeis", "CONTAS-CORRENTES", "CONCILIACAO"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(execucoes[0][i].section(u'"', 1, 1).contains(QLatin1String(ordem[i])))
            << qPrintable(execucoes[0].join(u'\n'));
}

// A partial contas-correntes run refused by its own check (two parts
// ticked) writes no partial file: the cadastros file it leaves out is named
// for the run's errors alone.
TEST_F(MesNuncaEntregue, ARefusedPartialRunNamesNoPartialFile) {
    nuncaGerado();
    soParte1();
    controle<QCheckBox>("Check2")->setChecked(true);
    dialogs.clear();
    prepara(0, 1, 1, {0, 2});
    gerar();
    EXPECT_TRUE(memo().contains(QLatin1String("Marcar apenas 1 parte por vez!"))) << qPrintable(memo());
    EXPECT_TRUE(pasta().keys().filter(QStringLiteral("CONTAS-CORRENTES")).isEmpty())
        << qPrintable(pasta().keys().join(u' '));
    const QStringList linhas = avisos();
    ASSERT_EQ(linhas.size(), 1) << qPrintable(memo());
    EXPECT_TRUE(linhas.first().contains(
        naoGravado(QStringLiteral("BALANCETE-ISOLADO_2024_01_Janeiro_Cadastros-Contabeis_A.XML"))))
        << qPrintable(linhas.first());
    EXPECT_TRUE(linhas.first().contains(QStringLiteral("que os erros desta geração impedem.")))
        << qPrintable(linhas.first());
    EXPECT_FALSE(linhas.first().contains(QLatin1String("parcialmente"))) << qPrintable(linhas.first());
}

} // namespace
} // namespace voxa::monthly::test
