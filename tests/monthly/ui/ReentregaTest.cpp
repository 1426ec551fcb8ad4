// A month's earlier delivery stands until a new delivery of it commits,
// through the monthly window with the program's own parts. An isolated
// month of one kind is delivered (its DESCRITOR row, its file and what the
// run staged for it), the entity's data change, and the same run goes
// again while another workstation holds rows the run must replace: the
// staged cadastros, the staging of the contas correntes' first type, the
// bank reconciliation's staging, the balancete's calculation of the month.
// The lock ends in a conflict, or the user cancels while the run waits on
// it (the balancete, whose calculation tries a conflict once more, fails
// on totals that do not close instead): the earlier record, the output
// folder and the staging are exactly as they were, with no new file put in
// place. The same run then replaces all three; the joint run writes the
// câmara's new cadastros.
#include "ChecagemThreadDaJanela.h"
#include "EsperaExecucao.h"
#include "JanelaFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace voxa::monthly::test {
namespace {

const QString kSucessoReentrega = QStringLiteral("Arquivos gerados com sucesso!");
const QString kCanceladaReentrega = QStringLiteral("Operação cancelada pelo usuário!");
const QString kFalhaEstagio =
    QStringLiteral("ERRO: OS CADASTROS DO MÊS NÃO FORAM PREPARADOS PARA O ARQUIVO CONJUNTO: ");

// How the run that goes again ends.
enum class Falha {
    Conflito, // the other workstation commits while the run waits on its rows
    Cancela,  // "Cancelar" and "Sim" while the run waits on them
    Erro,     // the entity's data give an error line of the part
};

// Rows of the run's staging: a table and its condition on the entity (the
// one parameter) and the month.
struct Estagio {
    const char* tabela;
    const char* condicao;
};

// One kind of monthly file.
struct Tipo {
    const char* nome;
    int item;     // its item of the check-list
    int entidade;
    int mes;
    const char* descritor; // DESCRITOR.TIPO
    // The rows the other workstation holds (the first of them is the one
    // the run waits on) and the column it updates.
    std::vector<Estagio> estagio;
    const char* coluna;
    // The entity's data: as first delivered, then changed for the run that
    // goes again; put back after the test.
    QStringList antes, depois, volta;
    // An error line of the part: the data that give it and that take it away.
    QStringList erro, semErro;
};

// The câmara's March entries, doubled and halved back: every amount of the
// month changes, and debits still equal credits.
const QString kDobraMarco = QStringLiteral(
    "UPDATE CONDIA_TCE SET DEBIT = DEBIT * 2, CREDI = CREDI * 2 WHERE UG = 2 AND DATAE BETWEEN '2024-03-01' AND "
    "'2024-03-31'");
const QString kVoltaMarco = QStringLiteral(
    "UPDATE CONDIA_TCE SET DEBIT = DEBIT / 2, CREDI = CREDI / 2 WHERE UG = 2 AND DATAE BETWEEN '2024-03-01' AND "
    "'2024-03-31'");
// The same for January (the month of a contas-correntes file that needs no
// earlier month staged).
const QString kDobraJaneiro = QStringLiteral(
    "UPDATE CONDIA_TCE SET DEBIT = DEBIT * 2, CREDI = CREDI * 2 WHERE UG = 2 AND DATAE BETWEEN '2024-01-01' AND "
    "'2024-01-31'");
const QString kVoltaJaneiro = QStringLiteral(
    "UPDATE CONDIA_TCE SET DEBIT = DEBIT / 2, CREDI = CREDI / 2 WHERE UG = 2 AND DATAE BETWEEN '2024-01-01' AND "
    "'2024-01-31'");
// The histories of the câmara's March commitments (PRODU).
const QString kHistoricos =
    QStringLiteral("UPDATE DESPES SET PRODU = '%1' || PKEMP WHERE DATAE BETWEEN '2024-03-01' AND '2024-03-31' "
                   "AND FICHA IN (SELECT FICHA FROM DESDIS WHERE EMPRESA = 2)");
// The prefeitura's pending cheque of January, and its account chosen again
// for the month (as the reconciled-accounts window does once it was sent).
const QString kCheque = QStringLiteral("UPDATE ORDCAI SET HISTORICO = '%1' WHERE CONTA = '1' AND CHEQN = '1003'");
const QString kEscolheConta =
    QStringLiteral("UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE CONTA = '1' AND MES = '01'");
// An entry of the câmara's March without its other side.
const QString kSemContrapartida = QStringLiteral(
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) SELECT FIRST 1 0, 2, BALCO, IE, "
    "'2024-03-15', 7, 0 FROM CONDIA_TCE WHERE UG = 2 AND DATAE BETWEEN '2024-03-01' AND '2024-03-31' AND DEBIT > 0 "
    "ORDER BY SEQUENCIA");
const QString kComContrapartida = QStringLiteral(
    "DELETE FROM CONDIA_TCE WHERE UG = 2 AND DATAE = '2024-03-15' AND DEBIT = 7 AND CREDI = 0");

const std::vector<Tipo>& tipos() {
    static const std::vector<Tipo> t = {
        {"cadastros", 0, 2, 3, "CADASTRO", {{"ADP_CAD_HISTORICO", "ENTIDADE_VOXA = ? AND MES = '03'"}},
         "HISTORICO",
         {kHistoricos.arg(QStringLiteral("Historico antigo da camara "))},
         {kHistoricos.arg(QStringLiteral("Historico novo da camara "))}, {}, {}, {}},
        {"balancete", 1, 2, 3, "CONTABIL", {{"CONPLA_TCE_MES", "UG = ? AND MES = 3"}}, "SALDO_FINAL", {},
         {kDobraMarco}, {kVoltaMarco}, {kSemContrapartida}, {kComContrapartida}},
        {"contas correntes", 2, 2, 1, "CORRENTE",
         {{"ADP_CCR_DISPONIBILIDADE", "ENTIDADE_VOXA = ? AND MES = '01'"}}, "SALDOFINAL", {}, {kDobraJaneiro},
         {kVoltaJaneiro}, {}, {}},
        {"conciliação", 3, 1, 1, "CONCILIA",
         {{"ADP_CONCILIA", "CONTA_VOXA = '1' AND MES = '01' AND ? = 1"},
          {"ADP_CONCILIAMOV", "CONTA_VOXA = '1' AND MES = '01' AND ? = 1"}},
         "BANCO", {kCheque.arg(QStringLiteral("CHEQUE EMITIDO")), kEscolheConta},
         {kCheque.arg(QStringLiteral("CHEQUE EMITIDO A FORNECEDOR")), kEscolheConta},
         {kCheque.arg(QStringLiteral("CHEQUE EMITIDO"))}, {}, {}},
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
        const Estagio& e = t.estagio.front();
        tx_->execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3")
                         .arg(QLatin1String(e.tabela), QLatin1String(t.coluna), QLatin1String(e.condicao)),
                     {t.entidade});
        espera_ = QStringLiteral("DELETE FROM %1 WHERE").arg(QLatin1String(e.tabela));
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
    // Whether the run's delete of the held rows is running (it waits on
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

class Reentrega : public JanelaFixture, public ::testing::WithParamInterface<Caso> {
protected:
    const Tipo& tipo() const { return tipos().at(GetParam().tipo); }

    void SetUp() override {
        JanelaFixture::SetUp();
        opcoes.instalaPartes = {};
        const QDir saida(layout_.outputDir);
        for (const QString& a : saida.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(saida.filePath(a));
    }
    void TearDown() override {
        if (volta_) executa(tipo().volta);
        JanelaFixture::TearDown();
    }
    void executa(const QStringList& sqls) {
        for (const QString& s : sqls)
            exec(s);
    }

    // The package, the month, the kind's entity when isolated, only the
    // kind ticked.
    void prepara(int pacote, int item) {
        // The month chosen again after the package, as a user does: the
        // joint package offers the cadastros once a month is chosen.
        escolhe(pacote, 2);
        escolhe(pacote, tipo().mes);
        if (pacote == 0) {
            controle<QLineEdit>("editempresa")->setText(QString::number(tipo().entidade));
            janela()->editempresaExit();
        }
        for (int i = 0; i < lista()->count(); ++i)
            if (habilitado(i) && marcado(i) != (i == item)) marca(i, i == item);
        ASSERT_TRUE(marcado(item));
    }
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

    // Every file of the output folder (hidden ones too) with its bytes.
    QMap<QString, QByteArray> pasta() const {
        QMap<QString, QByteArray> r;
        const QDir d(layout_.outputDir);
        for (const QString& a : d.entryList(QDir::Files | QDir::Hidden)) {
            QFile f(d.filePath(a));
            r.insert(a, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return r;
    }
    // The staged rows of the kind, each as its values but the generated
    // codes, in one order.
    QStringList estagio() {
        const voxa::test::PermiteNoTeste doTeste;
        QStringList r;
        db::Transaction t(tdm_->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
        for (const Estagio& e : tipo().estagio) {
            db::Statement st(t, QStringLiteral("SELECT * FROM %1 WHERE %2")
                                   .arg(QLatin1String(e.tabela), QLatin1String(e.condicao)));
            st.bindAll({tipo().entidade});
            auto rs = st.query();
            const QStringList colunas = rs.columnNames();
            while (rs.next()) {
                QStringList l{QLatin1String(e.tabela)};
                for (int c = 0; c < colunas.size(); ++c)
                    if (colunas[c] != QLatin1String("CODIGO") && colunas[c] != QLatin1String("CODMOV"))
                        l << colunas[c] + QLatin1Char('=') + rs.toString(c).trimmed();
                r << l.join(u' ');
            }
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    int entregues() {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = ? AND MES = ? AND "
                                     "EXERC = '2024' AND TIPO = ?"),
                      {tipo().entidade, QStringLiteral("%1").arg(tipo().mes, 2, 10, QLatin1Char('0')),
                       QString::fromLatin1(tipo().descritor)})
            .toInt();
    }
    QString memo() const { return controle<QPlainTextEdit>("Memo1")->toPlainText(); }

    // The kind's delivery as first made.
    void primeiraEntrega() {
        executa(tipo().antes);
        abre();
        geraOTipo();
        ASSERT_TRUE(dialogs.texts().contains(kSucessoReentrega))
            << qPrintable(dialogs.texts().join(u'|') + QLatin1Char('\n') + memo());
        ASSERT_EQ(entregues(), 1);
        pastaAnterior_ = pasta();
        estagioAnterior_ = estagio();
        ASSERT_FALSE(pastaAnterior_.isEmpty());
        ASSERT_FALSE(estagioAnterior_.isEmpty());
        executa(tipo().depois);
        volta_ = true;
    }

    QMap<QString, QByteArray> pastaAnterior_;
    QStringList estagioAnterior_;
    bool volta_ = false;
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
    }
    EXPECT_EQ(entregues(), 1);
    EXPECT_EQ(pasta(), pastaAnterior_);
    // An error in the data comes after the staging did its work (the
    // balancete's calculation the user asked for).
    if (GetParam().falha != Falha::Erro) {
        EXPECT_EQ(estagio(), estagioAnterior_);
    }

    // The same run again replaces the record, the file and the staging.
    geraOTipo();
    EXPECT_TRUE(memo().isEmpty()) << qPrintable(memo());
    EXPECT_TRUE(dialogs.texts().contains(kSucessoReentrega)) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(entregues(), 1);
    const QMap<QString, QByteArray> novos = pasta();
    EXPECT_EQ(novos.keys(), pastaAnterior_.keys());
    EXPECT_NE(novos, pastaAnterior_);
    const QStringList estagioNovo = estagio();
    EXPECT_EQ(estagioNovo.size(), estagioAnterior_.size());
    EXPECT_NE(estagioNovo, estagioAnterior_);

    if (t.item != 0) return;
    // The câmara's new histories reach the joint file.
    for (const QString& h : estagioNovo)
        EXPECT_TRUE(h.contains(QLatin1String("Historico novo da camara"))) << qPrintable(h);
    dialogs.clear();
    prepara(1, 0);
    gerar();
    EXPECT_TRUE(memo().isEmpty()) << qPrintable(memo());
    EXPECT_TRUE(dialogs.texts().contains(kSucessoReentrega)) << qPrintable(dialogs.texts().join(u'|'));
    const QByteArray conjunto =
        pasta().value(QStringLiteral("BALANCETE-CONJUNTO_2024_03_Março_Cadastros-Contabeis_A.XML"));
    EXPECT_EQ(conjunto.count("Historico novo da camara"), estagioNovo.size());
}

std::string nomeDoCaso(const ::testing::TestParamInfo<Caso>& i) {
    static const char* const nomes[] = {"Cadastros", "Balancete", "ContasCorrentes", "Conciliacao"};
    static const char* const falhas[] = {"Conflito", "Cancelamento", "Erro"};
    return std::string(nomes[i.param.tipo]) + falhas[static_cast<int>(i.param.falha)];
}

INSTANTIATE_TEST_SUITE_P(Tipos, Reentrega,
                         ::testing::Values(Caso{0, Falha::Conflito}, Caso{0, Falha::Cancela},
                                           Caso{1, Falha::Erro}, Caso{1, Falha::Cancela},
                                           Caso{2, Falha::Conflito}, Caso{2, Falha::Cancela},
                                           Caso{3, Falha::Conflito}, Caso{3, Falha::Cancela}),
                         nomeDoCaso);

} // namespace
} // namespace voxa::monthly::test
