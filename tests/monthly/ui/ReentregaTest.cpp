// A month's earlier delivery stands until a new delivery of it commits,
// through the monthly window with the program's own parts. An isolated
// month of one kind is delivered (its DESCRITOR row, its file and what the
// run staged for it), the entity's data change, and the same run goes
// again while another workstation holds rows the run must replace or mark:
// the staged cadastros, a late record type of the contas correntes (every
// type before it already staged anew), the bank reconciliation's sent mark
// (the account already staged anew), the balancete's calculation of the
// month. The lock ends in a conflict, or the user cancels while the run
// waits on it; or the data give an error line; or the database refuses the
// new record: the earlier record, the output folder and every row the kind
// staged are exactly as they were, with no new file put in place, and the
// joint package reads the câmara's earlier contas-correntes staging whole.
// The same run then replaces all three; the joint run writes the câmara's
// new cadastros. A month whose fund left its cadastre keeps its delivered
// cadastre file when the run that would remove it fails.
#include "ChecagemThreadDaJanela.h"
#include "EsperaExecucao.h"
#include "JanelaComPartes.h"

#include <QPushButton>
#include <QTimer>

#include <optional>

namespace voxa::monthly::test {
namespace {

// How the run that goes again ends.
enum class Falha {
    Conflito, // the other workstation commits while the run waits on its rows
    Cancela,  // "Cancelar" and "Sim" while the run waits on them
    Erro,     // the entity's data give an error line of the part
    Recusa,   // the database refuses the new record
};

// The rows the other workstation holds (a condition as Estagio's), the
// column it updates and how the run's statement that waits on them begins.
struct Trava {
    const char* tabela;
    const char* condicao;
    const char* coluna;
    const char* espera;
};

// One kind of monthly file.
struct Tipo {
    const char* nome;
    int item;     // its item of the check-list
    int entidade;
    int mes;
    const char* descritor; // DESCRITOR.TIPO
    // Every row the run stages (or marks) for the kind; the rows the other
    // workstation holds.
    std::vector<Estagio> estagio;
    Trava trava;
    // The entity's data: as first delivered, then changed for the run that
    // goes again; put back after the test.
    QStringList antes, depois, volta;
    // An error line of the part: the data that give it and that take it away.
    QStringList erro, semErro;
};

const std::vector<Tipo>& tipos() {
    static const std::vector<Tipo> t = {
        {"cadastros",
         0,
         2,
         3,
         "CADASTRO",
         {{QStringLiteral("ADP_CAD_HISTORICO"), QStringLiteral("ENTIDADE_VOXA = ? AND MES = '03'")}},
         {"ADP_CAD_HISTORICO", "ENTIDADE_VOXA = ? AND MES = '03'", "HISTORICO",
          "DELETE FROM ADP_CAD_HISTORICO"},
         {kHistoricos.arg(QStringLiteral("Historico antigo da camara "))},
         {kHistoricos.arg(QStringLiteral("Historico novo da camara "))},
         {},
         {},
         {}},
        {"balancete",
         1,
         2,
         3,
         "CONTABIL",
         {{QStringLiteral("CONPLA_TCE_MES"), QStringLiteral("UG = ? AND MES = 3")}},
         {"CONPLA_TCE_MES", "UG = ? AND MES = 3", "SALDO_FINAL", "DELETE FROM CONPLA_TCE_MES"},
         {},
         {kDobraMarco},
         {kVoltaMarco},
         {kSemContrapartida},
         {kComContrapartida}},
        // The run waits on the last type the câmara's January has rows of
        // (the organs that grant, type 32), every type before it staged anew.
        {"contas correntes",
         2,
         2,
         1,
         "CORRENTE",
         estagioContasCorrentes(),
         {"ADP_CCR_ORGAOCONCESSOR", "ENTIDADE_VOXA = ? AND MES = '01'", "SALDOFINAL",
          "DELETE FROM ADP_CCR_ORGAOCONCESSOR"},
         {},
         {kDobraJaneiro},
         {kVoltaJaneiro},
         {kSemDetalhe},
         {kComDetalhe}},
        // The run waits on the account's sent mark, the account staged anew.
        {"conciliação",
         3,
         1,
         1,
         "CONCILIA",
         estagioConciliacao(),
         {"DESCON_CONCILIA", "CONTA = '1' AND MES = '01' AND ? = 1", "SIT", "UPDATE DESCON_CONCILIA"},
         {kCheque.arg(QStringLiteral("CHEQUE EMITIDO")), kEscolheConta},
         {kCheque.arg(QStringLiteral("CHEQUE EMITIDO A FORNECEDOR")), kEscolheConta},
         {kCheque.arg(QStringLiteral("CHEQUE EMITIDO"))},
         {},
         {}},
        {"fundos",
         4,
         2,
         3,
         "FUNDOINV",
         {},
         {},
         kFundo,
         {QStringLiteral("UPDATE TABFUNDOINVEST SET MESANOENVIO = '02/2024' WHERE CODFI = 905")},
         kSemFundo,
         {QStringLiteral("UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = NULL WHERE CODFI = 905")},
         {QStringLiteral("UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = 1 WHERE CODFI = 905")}},
    };
    return t;
}

struct Caso {
    std::size_t tipo;
    Falha falha;
};

// Another workstation on the same database: a transaction that holds the
// run's rows (updated, not committed), and a look at the run's statements.
class OutraEstacao {
public:
    explicit OutraEstacao(const db::ConnectionParams& p) {
        const voxa::test::PermiteNoTeste doTeste;
        con_.open(p);
        monitor_.open(p);
    }
    ~OutraEstacao() {
        const voxa::test::PermiteNoTeste doTeste;
        tx_.reset();
        con_.close();
        monitor_.close();
    }

    void prende(const Tipo& t) {
        const voxa::test::PermiteNoTeste doTeste;
        tx_.emplace(con_);
        tx_->execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3")
                         .arg(QLatin1String(t.trava.tabela), QLatin1String(t.trava.coluna),
                              QLatin1String(t.trava.condicao)),
                     {t.entidade});
        espera_ = QString::fromLatin1(t.trava.espera);
    }
    void confirma() {
        const voxa::test::PermiteNoTeste doTeste;
        if (tx_) tx_->commit();
        tx_.reset();
    }
    void desiste() {
        const voxa::test::PermiteNoTeste doTeste;
        tx_.reset();
    }
    // Whether the run's statement on the held rows is running (it waits on
    // the lock this workstation holds).
    bool execucaoEspera() {
        const voxa::test::PermiteNoTeste doTeste;
        db::Transaction t(monitor_, {.isolation = db::Isolation::ReadCommittedReadOnly});
        return t.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE > 0 AND "
                                       "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT STARTING WITH ?"),
                        {espera_})
                   .toInt() > 0;
    }

private:
    db::Connection con_;
    db::Connection monitor_;
    std::optional<db::Transaction> tx_;
    QString espera_;
};

class Reentrega : public JanelaComPartes, public ::testing::WithParamInterface<Caso> {
protected:
    const Tipo& tipo() const { return tipos().at(GetParam().tipo); }

    void TearDown() override {
        if (volta_) executa(tipo().volta);
        recusaRegistro(false);
        for (int e : std::as_const(outrasEntregues_))
            exec(QStringLiteral("DELETE FROM DESCRITOR WHERE ENTIDADE_VOXA = ? AND MES = '01' AND EXERC = '2024' AND "
                                "TIPO = 'CORRENTE'"),
                 {e});
        JanelaComPartes::TearDown();
    }

    void prepara(int pacote, int item) { JanelaComPartes::prepara(pacote, tipo().mes, tipo().entidade, {item}); }
    // "Gerar" for the kind; the balancete's question whether to calculate
    // the month again is answered "Sim".
    void geraOTipo() {
        dialogs.clear();
        if (tipo().item == 1) dialogs.answer(DialogAnswer::Yes);
        prepara(0, tipo().item);
        gerar();
    }
    // "Gerar" while a look every few milliseconds does `quando` once the
    // run waits on the other workstation's lock.
    void geraEnquanto(OutraEstacao& outra, const std::function<void()>& quando) {
        bool feito = false;
        QTimer olha;
        olha.setInterval(20);
        QObject::connect(&olha, &QTimer::timeout, [&] {
            if (feito || !outra.execucaoEspera()) return;
            feito = true;
            olha.stop();
            quando();
        });
        olha.start();
        geraOTipo();
        olha.stop();
        EXPECT_TRUE(feito) << "the run never waited on the lock";
        // Whatever happened, the other workstation lets go and the run ends.
        outra.desiste();
        EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    }
    // The database refuses the kind's DESCRITOR rows, or takes them again.
    void recusaRegistro(bool recusa) {
        if (recusa == recusado_) return;
        const voxa::test::PermiteNoTeste doTeste;
        tdm_->Conexao.executeScript(
            recusa ? QStringLiteral("CREATE EXCEPTION E_TESTE_REENTREGA 'gravacao recusada';\n"
                                    "SET TERM ^ ;\n"
                                    "CREATE TRIGGER DESCRITOR_REENTREGA FOR DESCRITOR ACTIVE BEFORE INSERT POSITION 0 "
                                    "AS BEGIN IF (NEW.TIPO = '%1') THEN EXCEPTION E_TESTE_REENTREGA; END^\n"
                                    "SET TERM ; ^\n")
                         .arg(QLatin1String(tipo().descritor))
                   : QStringLiteral("DROP TRIGGER DESCRITOR_REENTREGA;\nDROP EXCEPTION E_TESTE_REENTREGA;\n"));
        recusado_ = recusa;
    }

    QMap<QString, QStringList> estagio() { return JanelaComPartes::estagio(tipo().estagio, tipo().entidade); }
    int entregues() {
        return JanelaComPartes::entregues(tipo().entidade, tipo().mes, QString::fromLatin1(tipo().descritor));
    }

    // The joint package's contas-correntes file of January, taken out of
    // the folder; the other entities' months as delivered.
    QByteArray conjuntoCC() {
        if (outrasEntregues_.isEmpty()) {
            const voxa::test::PermiteNoTeste doTeste;
            db::Transaction t(tdm_->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(
                t, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA E WHERE TIPO <> 1 AND EMPRESA <> 2 AND EMPRESA NOT "
                                  "IN (SELECT EMPRESA FROM CADCLI WHERE EMPRESA IS NOT NULL) AND NOT EXISTS (SELECT 1 "
                                  "FROM DESCRITOR D WHERE D.ENTIDADE_VOXA = E.EMPRESA AND D.MES = '01' AND D.EXERC = "
                                  "'2024' AND D.TIPO = 'CORRENTE')"));
            for (auto rs = st.query(); rs.next();)
                outrasEntregues_ << rs.toInt(0);
        }
        for (int e : std::as_const(outrasEntregues_))
            exec(QStringLiteral("UPDATE OR INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (?, '01', "
                                "'2024', 'CORRENTE') MATCHING (ENTIDADE_VOXA, MES, EXERC, TIPO)"),
                 {e});
        dialogs.clear();
        prepara(1, 2);
        gerar();
        QDir d(layout_.outputDir);
        const QStringList conjunto =
            d.entryList({QStringLiteral("BALANCETE-CONJUNTO_*CONTAS-CORRENTES*")}, QDir::Files | QDir::Hidden);
        EXPECT_EQ(conjunto.size(), 1) << qPrintable(memo() + dialogs.texts().join(u'|'));
        if (conjunto.size() != 1) return {};
        QFile f(d.filePath(conjunto.first()));
        const QByteArray r = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        f.close();
        QFile::remove(d.filePath(conjunto.first()));
        return r;
    }

    // The kind's delivery as first made.
    void primeiraEntrega() {
        executa(tipo().antes);
        abre();
        geraOTipo();
        ASSERT_TRUE(dialogs.texts().contains(kSucessoReentrega))
            << qPrintable(dialogs.texts().join(u'|') + QLatin1Char('\n') + memo());
        ASSERT_EQ(entregues(), 1);
        // The joint package, with the câmara's month as delivered.
        if (tipo().item == 2) {
            conjuntoAnterior_ = conjuntoCC();
            ASSERT_FALSE(conjuntoAnterior_.isEmpty());
        }
        pastaAnterior_ = pasta();
        ASSERT_FALSE(pastaAnterior_.isEmpty());
        executa(tipo().depois);
        volta_ = true;
        estagioAnterior_ = estagio();
        if (!tipo().estagio.empty()) {
            ASSERT_GT(linhas(estagioAnterior_), 0);
        }
    }

    QMap<QString, QByteArray> pastaAnterior_;
    QMap<QString, QStringList> estagioAnterior_;
    QByteArray conjuntoAnterior_;
    QList<int> outrasEntregues_;
    bool volta_ = false;
    bool recusado_ = false;
};

// The run that goes again fails or is cancelled: the earlier record, the
// output folder and the staging as they were. The same run then replaces
// the three.
TEST_P(Reentrega, AFailedOrCancelledRunLeavesTheEarlierDelivery) {
    const Tipo& t = tipo();
    primeiraEntrega();
    if (HasFatalFailure()) return;

    switch (GetParam().falha) {
    case Falha::Conflito: {
        OutraEstacao outra(tdm_->Conexao.params());
        outra.prende(t);
        geraEnquanto(outra, [&] { outra.confirma(); });
        EXPECT_FALSE(memo().isEmpty());
        if (t.item == 0) {
            // One line, the staging's (the database's message may take more
            // than one line of the memo).
            EXPECT_TRUE(memo().startsWith(kFalhaEstagio)) << qPrintable(memo());
            EXPECT_EQ(memo().count(QStringLiteral("ERRO")), 1) << qPrintable(memo());
        }
        EXPECT_FALSE(dialogs.texts().contains(kSucessoReentrega));
        break;
    }
    case Falha::Cancela: {
        OutraEstacao outra(tdm_->Conexao.params());
        outra.prende(t);
        geraEnquanto(outra, [&] {
            dialogs.answer(DialogAnswer::Yes); // "Cancelar?"
            controle<QPushButton>("BtnCancelar")->click();
        });
        const QStringList d = dialogs.texts();
        ASSERT_GE(d.size(), 2) << qPrintable(d.join(u'|'));
        EXPECT_EQ(d.mid(d.size() - 2), (QStringList{QStringLiteral("Cancelar?"), kCanceladaReentrega}))
            << qPrintable(d.join(u'|'));
        EXPECT_TRUE(memo().isEmpty()) << qPrintable(memo());
        break;
    }
    case Falha::Erro:
        executa(t.erro);
        geraOTipo();
        executa(t.semErro);
        EXPECT_FALSE(memo().isEmpty());
        EXPECT_FALSE(dialogs.texts().contains(kSucessoReentrega));
        break;
    case Falha::Recusa:
        recusaRegistro(true);
        geraOTipo();
        recusaRegistro(false);
        EXPECT_EQ(dialogs.texts().value(dialogs.texts().size() - 1), kRegistroRecusado)
            << qPrintable(dialogs.texts().join(u'|'));
        break;
    }
    EXPECT_EQ(entregues(), 1);
    EXPECT_EQ(pasta(), pastaAnterior_);
    // The balancete's calculation too stays as delivered.
    const QMap<QString, QStringList> estagioDepois = estagio();
    for (auto it = estagioAnterior_.cbegin(); it != estagioAnterior_.cend(); ++it)
        EXPECT_EQ(texto(estagioDepois.value(it.key())), texto(it.value())) << qPrintable(it.key());
    // The joint package reads the câmara's earlier staging, whole.
    if (t.item == 2) {
        EXPECT_EQ(conjuntoCC().toStdString(), conjuntoAnterior_.toStdString());
    }

    // The same run again replaces the record, the file and the staging.
    geraOTipo();
    EXPECT_TRUE(memo().isEmpty()) << qPrintable(memo());
    EXPECT_TRUE(dialogs.texts().contains(kSucessoReentrega)) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(entregues(), 1);
    const QMap<QString, QByteArray> novos = pasta();
    if (t.item == 4) {
        // March has no fund left to register: its cadastre file goes.
        EXPECT_TRUE(pastaAnterior_.contains(kCadastroFundo));
        EXPECT_FALSE(novos.contains(kCadastroFundo)) << qPrintable(novos.keys().join(u' '));
        EXPECT_EQ(novos.size(), pastaAnterior_.size() - 1);
        return;
    }
    EXPECT_EQ(novos.keys(), pastaAnterior_.keys());
    EXPECT_NE(novos, pastaAnterior_);
    const QMap<QString, QStringList> estagioNovo = estagio();
    EXPECT_EQ(linhas(estagioNovo), linhas(estagioAnterior_));
    EXPECT_NE(estagioNovo, estagioAnterior_);
    // Every type's rows and its record of the month are new.
    if (t.item == 2) {
        for (auto it = estagioAnterior_.cbegin(); it != estagioAnterior_.cend(); ++it) {
            if (!it.value().isEmpty()) {
                EXPECT_NE(texto(estagioNovo.value(it.key())), texto(it.value())) << qPrintable(it.key());
            }
        }
    }

    if (t.item != 0) return;
    // The câmara's new histories reach the joint file.
    const QStringList historicos = estagioNovo.value(QStringLiteral("ADP_CAD_HISTORICO"));
    for (const QString& h : historicos)
        EXPECT_TRUE(h.contains(QLatin1String("Historico novo da camara"))) << qPrintable(h);
    conjuntoDeMarco("Historico novo da camara", historicos.size());
}

std::string nomeDoCaso(const ::testing::TestParamInfo<Caso>& i) {
    static const char* const nomes[] = {"Cadastros", "Balancete", "ContasCorrentes", "Conciliacao", "Fundos"};
    static const char* const falhas[] = {"Conflito", "Cancelamento", "Erro", "Recusa"};
    return std::string(nomes[i.param.tipo]) + falhas[static_cast<int>(i.param.falha)];
}

INSTANTIATE_TEST_SUITE_P(Tipos, Reentrega,
                         ::testing::Values(Caso{0, Falha::Conflito}, Caso{0, Falha::Cancela},
                                           Caso{1, Falha::Erro}, Caso{1, Falha::Cancela},
                                           Caso{2, Falha::Conflito}, Caso{2, Falha::Cancela},
                                           Caso{2, Falha::Erro}, Caso{2, Falha::Recusa},
                                           Caso{3, Falha::Conflito}, Caso{3, Falha::Cancela},
                                           Caso{3, Falha::Recusa}, Caso{4, Falha::Erro}),
                         nomeDoCaso);

} // namespace
} // namespace voxa::monthly::test
