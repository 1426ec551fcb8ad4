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
// A month not delivered (an error line of another part, part of the
// contas-correntes file) keeps each kind's file only with what it stands
// on: the isolated cadastros with their record and staging, so never; the
// contas correntes and the reconciliation with their staging.
#include "ChecagemThreadDaJanela.h"
#include "EsperaExecucao.h"
#include "JanelaFixture.h"

#include "import/Sql.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/contascorrentes/RegrasCC.h"

#include <QAction>
#include <QCheckBox>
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
const QString kRegistroRecusado = QStringLiteral("Erro ao Gravar a Tabela Descritor!");
const QString kComErros =
    QStringLiteral("Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
const QString kParcial = QStringLiteral("Arquivos gerados! O arquivo de Conta-Corrente foi gerado "
                                        "parcialmente, por isso o mês não foi registrado como "
                                        "enviado.");
const QString kFalhaEstagio =
    QStringLiteral("ERRO: OS CADASTROS DO MÊS NÃO FORAM PREPARADOS PARA O ARQUIVO CONJUNTO: ");

// How the run that goes again ends.
enum class Falha {
    Conflito, // the other workstation commits while the run waits on its rows
    Cancela,  // "Cancelar" and "Sim" while the run waits on them
    Erro,     // the entity's data give an error line of the part
    Recusa,   // the database refuses the new record
};

// Rows of the run's staging: a table and its condition on the entity (the
// one parameter) and the month.
struct Estagio {
    QString tabela;
    QString condicao;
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

// A January entry of the câmara's cash accounts without the details the
// contas correntes need.
const QString kSemDetalhe = QStringLiteral(
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) SELECT FIRST 1 0, 2, BALCO, IE, "
    "'2024-01-20', 7, 0 FROM CONDIA_TCE WHERE UG = 2 AND DATAE BETWEEN '2024-01-01' AND '2024-01-31' AND BALCO "
    "STARTING WITH '1110' ORDER BY SEQUENCIA");
const QString kComDetalhe = QStringLiteral(
    "DELETE FROM CONDIA_TCE WHERE UG = 2 AND DATAE = '2024-01-20' AND DEBIT = 7 AND CREDI = 0 AND VINGRUPO IS NULL");
// A fund of the câmara registered in March, with its March movement (any
// left by an earlier test removed first); then registered in February, so
// that March has no cadastre to send.
const QStringList kSemFundo{QStringLiteral("DELETE FROM TABFUNDOINVESTMOV WHERE CODFI = 905"),
                            QStringLiteral("DELETE FROM TABFUNDOINVCUSTOD WHERE CODFI = 905"),
                            QStringLiteral("DELETE FROM TABFUNDOINVEST WHERE CODFI = 905")};
const QStringList kFundo = kSemFundo + QStringList{
    QStringLiteral("INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, LIMITEPERCCMN, "
                   "PERCINVESTIDO, PERCAUTORIZADO, PATRIMONIOLIQUIDO, QTDCOTISTAS, PRAZORESGATE, MESANOENVIO, "
                   "TIPOENVIO, PRAZORESGATETIPO, PRAZORESGATEDT, FUNDOTIPO) VALUES (905, 2, '760199', 'NTN-B 2035', "
                   "1, 100, 30, 100, 0, 1, 0, '03/2024', 'A', 'DATA', '2035-05-15', 'S')"),
    QStringLiteral("INSERT INTO TABFUNDOINVCUSTOD (CODFICUSTOD, CODFI, CNPJ, NOMECUSTODIANTE, TOTPATRIMCUSTODIANTE, "
                   "TEMPOATUACAO) VALUES (0, 905, '00.000.000/0001-91', 'TESOURO CUSTODIA', 1, 12)"),
    QStringLiteral("INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES, PERCINVESTIDO, RESGATE, REINVESTIMENTO, "
                   "RENDIMENTOPERIODO, RENDIMENTOTOTAL, SALDO, VALUEATRISK, VOLATILIDADE, PROVISIONAMENTO, "
                   "PATRIMONIOLIQUIDO, NUMERODOCUMENTOAPR, FATORELEVANTE, QTDCOTAS, VALORUNITCOTA, QTDCOTISTAS) "
                   "VALUES (0, 905, '03', 30, 500, 0, 120.4, 400, 60000, 9.9, 9.9, 0, 60000, 'APR 13/2024', "
                   "'Nenhum', 50, 1200, 1)")};

const QString kCadastroFundo = QStringLiteral("FUNDO_INVESTIMENTO_CADASTRO_2024_03_ENT_2.XML");

// Every conta-corrente type's staging of an entity's month ("01"), and the
// record of the months the generation staged.
std::vector<Estagio> estagioContasCorrentes(const QString& mm = QStringLiteral("01")) {
    const QString condicao = QStringLiteral("ENTIDADE_VOXA = ? AND MES = '%1'").arg(mm);
    std::vector<Estagio> r;
    for (const TipoContaCorrente& t : tiposContaCorrente())
        r.push_back({t.tabelaTexto(), condicao});
    r.push_back({QStringLiteral("VOXA_CCR_MES_GERADO"), condicao});
    return r;
}

// Every staging table of an entity's cadastros of a month.
std::vector<Estagio> estagioCadastros(const QString& mm) {
    std::vector<Estagio> r;
    for (const QString& t : importacao::sql::tabelasCadastro())
        r.push_back({t, QStringLiteral("ENTIDADE_VOXA = ? AND MES = '%1'").arg(mm)});
    return r;
}

const std::vector<Tipo>& tipos() {
    static const std::vector<Tipo> t = {
        {"cadastros", 0, 2, 3, "CADASTRO",
         {{QStringLiteral("ADP_CAD_HISTORICO"), QStringLiteral("ENTIDADE_VOXA = ? AND MES = '03'")}},
         {"ADP_CAD_HISTORICO", "ENTIDADE_VOXA = ? AND MES = '03'", "HISTORICO", "DELETE FROM ADP_CAD_HISTORICO"},
         {kHistoricos.arg(QStringLiteral("Historico antigo da camara "))},
         {kHistoricos.arg(QStringLiteral("Historico novo da camara "))}, {}, {}, {}},
        {"balancete", 1, 2, 3, "CONTABIL", {{QStringLiteral("CONPLA_TCE_MES"), QStringLiteral("UG = ? AND MES = 3")}},
         {"CONPLA_TCE_MES", "UG = ? AND MES = 3", "SALDO_FINAL", "DELETE FROM CONPLA_TCE_MES"}, {}, {kDobraMarco},
         {kVoltaMarco}, {kSemContrapartida}, {kComContrapartida}},
        // The run waits on the last type the câmara's January has rows of
        // (the organs that grant, type 32), every type before it staged anew.
        {"contas correntes", 2, 2, 1, "CORRENTE", estagioContasCorrentes(),
         {"ADP_CCR_ORGAOCONCESSOR", "ENTIDADE_VOXA = ? AND MES = '01'", "SALDOFINAL",
          "DELETE FROM ADP_CCR_ORGAOCONCESSOR"},
         {}, {kDobraJaneiro}, {kVoltaJaneiro}, {kSemDetalhe}, {kComDetalhe}},
        // The run waits on the account's sent mark, the account staged anew.
        {"conciliação", 3, 1, 1, "CONCILIA",
         {{QStringLiteral("ADP_CONCILIA"), QStringLiteral("CONTA_VOXA = '1' AND MES = '01' AND ? = 1")},
          {QStringLiteral("ADP_CONCILIAMOV"), QStringLiteral("CONTA_VOXA = '1' AND MES = '01' AND ? = 1")},
          {QStringLiteral("DESCON_CONCILIA"), QStringLiteral("CONTA = '1' AND MES = '01' AND ? = 1")}},
         {"DESCON_CONCILIA", "CONTA = '1' AND MES = '01' AND ? = 1", "SIT", "UPDATE DESCON_CONCILIA"},
         {kCheque.arg(QStringLiteral("CHEQUE EMITIDO")), kEscolheConta},
         {kCheque.arg(QStringLiteral("CHEQUE EMITIDO A FORNECEDOR")), kEscolheConta},
         {kCheque.arg(QStringLiteral("CHEQUE EMITIDO"))}, {}, {}},
        {"fundos", 4, 2, 3, "FUNDOINV", {}, {}, kFundo,
         {QStringLiteral("UPDATE TABFUNDOINVEST SET MESANOENVIO = '02/2024' WHERE CODFI = 905")}, kSemFundo,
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

// The window with the program's own parts and an empty output folder.
class JanelaComPartes : public JanelaFixture {
protected:
    void SetUp() override {
        JanelaFixture::SetUp();
        opcoes.instalaPartes = {};
        const QDir saida(layout_.outputDir);
        for (const QString& a : saida.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(saida.filePath(a));
    }
    void executa(const QStringList& sqls) {
        for (const QString& s : sqls)
            exec(s);
    }
    // The package, the month, the entity when isolated, and only `itens`
    // of the check-list ticked.
    void prepara(int pacote, int mes, int entidade, const QList<int>& itens) {
        // The month chosen again after the package, as a user does: the
        // joint package offers the cadastros once a month is chosen.
        escolhe(pacote, mes == 2 ? 3 : 2);
        escolhe(pacote, mes);
        if (pacote == 0) {
            controle<QLineEdit>("editempresa")->setText(QString::number(entidade));
            janela()->editempresaExit();
        }
        for (int i = 0; i < lista()->count(); ++i)
            if (habilitado(i) && marcado(i) != itens.contains(i)) marca(i, itens.contains(i));
        for (int i : itens)
            ASSERT_TRUE(marcado(i)) << i;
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
    // The staged rows of `tabelas` for `entidade`, each as every value of
    // the row (its codes too unless `semCodigos`), by table.
    QMap<QString, QStringList> estagio(const std::vector<Estagio>& tabelas, int entidade, bool semCodigos = false) {
        const voxa::test::PermiteNoTeste doTeste;
        QMap<QString, QStringList> r;
        db::Transaction t(tdm_->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
        for (const Estagio& e : tabelas) {
            db::Statement st(t, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(e.tabela, e.condicao));
            st.bindAll({entidade});
            auto rs = st.query();
            const QStringList colunas = rs.columnNames();
            QStringList& linhas = r[e.tabela];
            while (rs.next()) {
                QStringList l;
                for (int c = 0; c < colunas.size(); ++c) {
                    if (semCodigos && (colunas[c] == QLatin1String("CODIGO") || colunas[c] == QLatin1String("ULTIMO")))
                        continue;
                    l << colunas[c] + QLatin1Char('=') +
                             (rs.isNull(c) ? QStringLiteral("NULL") : rs.toString(c).trimmed());
                }
                linhas << l.join(u' ');
            }
            std::sort(linhas.begin(), linhas.end());
        }
        return r;
    }
    static std::string texto(const QStringList& linhas) { return linhas.join(u'\n').toStdString(); }
    static qsizetype linhas(const QMap<QString, QStringList>& e) {
        qsizetype n = 0;
        for (const QStringList& l : e)
            n += l.size();
        return n;
    }
    int entregues(int entidade, int mes, const QString& tipo) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = ? AND MES = ? AND "
                                     "EXERC = '2024' AND TIPO = ?"),
                      {entidade, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), tipo})
            .toInt();
    }
    QString memo() const { return controle<QPlainTextEdit>("Memo1")->toPlainText(); }
    // The joint package of March, its cadastros alone: the run ends with its
    // success box and no line, and its cadastros file holds `marca` `n` times
    // (once for each history of the câmara staged).
    void conjuntoDeMarco(const char* marca, qsizetype n) {
        dialogs.clear();
        prepara(1, 3, 1, {0});
        gerar();
        EXPECT_TRUE(memo().isEmpty()) << qPrintable(memo());
        EXPECT_TRUE(dialogs.texts().contains(kSucessoReentrega)) << qPrintable(dialogs.texts().join(u'|'));
        const QByteArray conjunto =
            pasta().value(QStringLiteral("BALANCETE-CONJUNTO_2024_03_Março_Cadastros-Contabeis_A.XML"));
        EXPECT_EQ(conjunto.count(marca), n);
    }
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
    // The balancete's calculation is what the user asked for: it stays
    // whatever the file's fate.
    if (!(t.item == 1 && GetParam().falha == Falha::Erro)) {
        const QMap<QString, QStringList> estagioDepois = estagio();
        for (auto it = estagioAnterior_.cbegin(); it != estagioAnterior_.cend(); ++it)
            EXPECT_EQ(texto(estagioDepois.value(it.key())), texto(it.value())) << qPrintable(it.key());
    }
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

// A month not delivered of the câmara's March (its January and February
// contas correntes delivered), its cadastros delivered first (their
// record, file and staging), then its data changed: new histories, every
// amount of the month doubled.
class MesNaoEntregue : public JanelaComPartes {
protected:
    void TearDown() override {
        executa(volta_);
        JanelaComPartes::TearDown();
    }
    void entrega(int mes, const QList<int>& itens, int entidade = 2) {
        dialogs.clear();
        prepara(0, mes, entidade, itens);
        gerar();
        ASSERT_TRUE(dialogs.texts().contains(kSucessoReentrega)) << qPrintable(dialogs.texts().join(u'|') + memo());
    }
    // "Criar xml parcialmente" with only "Parte 1" ticked; the same command
    // again goes back to the whole file.
    void soParte1() {
        janela()->findChild<QAction*>(QStringLiteral("Criarxmlparcialmente1"))->trigger();
        for (int p = 2; p <= 7; ++p)
            controle<QCheckBox>(QStringLiteral("Check%1").arg(p).toLatin1().constData())->setChecked(false);
    }
    void arquivoInteiro() {
        janela()->findChild<QAction*>(QStringLiteral("Criarxmlparcialmente1"))->trigger();
    }
    // The memo line of a file that a partial contas-correntes run left out.
    static QString naoGravado(const QString& arquivo) {
        return QStringLiteral("O arquivo \"%1\" não foi gravado").arg(arquivo);
    }
    QString ultimaCaixa() const { return dialogs.texts().value(dialogs.texts().size() - 1); }
    void cadastrosEntregues(const QList<int>& itens = {0}) {
        abre();
        for (int mes : {1, 2}) {
            entrega(mes, {2});
            if (HasFatalFailure()) return;
        }
        executa({kHistoricos.arg(QStringLiteral("Historico de marco da camara "))});
        entrega(3, itens);
        if (HasFatalFailure()) return;
        cadastros_ = estagio(estagioCadastros(QStringLiteral("03")), 2);
        ASSERT_GT(linhas(cadastros_), 0);
        pastaCadastros_ = arquivosCadastros();
        pastaEntregue_ = pasta();
        ASSERT_EQ(pastaCadastros_.size(), 1);
        // The commitments of the month doubled with their entries, so the
        // check of the commitments against the diário still agrees.
        executa({kHistoricos.arg(QStringLiteral("Historico novo de marco da camara ")), kDobraMarco,
                 kEmpenhosMarco.arg(QStringLiteral("* 2"))});
        volta_ << kVoltaMarco << kEmpenhosMarco.arg(QStringLiteral("/ 2"));
        correntesAntes_ = estagio(kCorrentes, 2);
    }
    QMap<QString, QByteArray> arquivosCadastros() const {
        QMap<QString, QByteArray> r;
        const QMap<QString, QByteArray> todos = pasta();
        for (auto it = todos.cbegin(); it != todos.cend(); ++it)
            if (it.key().contains(QLatin1String("Cadastros-Contabeis"))) r.insert(it.key(), it.value());
        return r;
    }
    // The cadastros as first delivered: record, file and staging.
    void cadastrosComoEntregues() {
        EXPECT_EQ(entregues(2, 3, QStringLiteral("CADASTRO")), 1);
        EXPECT_EQ(arquivosCadastros(), pastaCadastros_);
        const QMap<QString, QStringList> agora = estagio(estagioCadastros(QStringLiteral("03")), 2);
        for (auto it = cadastros_.cbegin(); it != cadastros_.cend(); ++it)
            EXPECT_EQ(texto(agora.value(it.key())), texto(it.value())) << qPrintable(it.key());
    }
    // The month of type `numero` is recorded as the generation staged it:
    // its rows and last code.
    bool mesGerado(int numero) {
        const QString tabela = tipoContaCorrente(numero)->tabelaTexto();
        const QString doMes =
            QStringLiteral(" FROM %1 T WHERE T.ENTIDADE_VOXA = 2 AND T.EXERC = '2024' AND T.MES = '03'").arg(tabela);
        return scalar(QStringLiteral("SELECT COUNT(*) FROM VOXA_CCR_MES_GERADO G WHERE G.TABELA = ? AND "
                                     "G.ENTIDADE_VOXA = 2 AND G.EXERC = '2024' AND G.MES = '03' AND G.LINHAS = "
                                     "(SELECT COUNT(*)%1) AND G.ULTIMO IS NOT DISTINCT FROM (SELECT MAX(T.CODIGO)%1)")
                          .arg(doMes),
                      {tabela})
                   .toInt() == 1;
    }

    const std::vector<Estagio> kCorrentes = estagioContasCorrentes(QStringLiteral("03"));
    const QString kEmpenhosMarco =
        QStringLiteral("UPDATE DESPES SET VADEM = VADEM %1 WHERE DATAE BETWEEN '2024-03-01' AND '2024-03-31' AND "
                       "FICHA IN (SELECT FICHA FROM DESDIS WHERE EMPRESA = 2)");
    QStringList volta_;
    QMap<QString, QStringList> cadastros_, correntesAntes_;
    QMap<QString, QByteArray> pastaCadastros_, pastaEntregue_;
};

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
    executa({kCheque.arg(QStringLiteral("CHEQUE EMITIDO A FORNECEDOR")), kEscolheConta,
             QStringLiteral("UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = NULL WHERE CODFI = 901 AND MES = '01'")});
    volta_ << kCheque.arg(QStringLiteral("CHEQUE EMITIDO"))
           << QStringLiteral("UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = 320 WHERE CODFI = 901 AND MES = '01'");
    const std::vector<Estagio> conciliacao = tipos().at(3).estagio;
    const QMap<QString, QStringList> antes = estagio(conciliacao, 1);

    dialogs.clear();
    prepara(0, 1, 1, {0, 3, 4});
    gerar();
    EXPECT_TRUE(memo().contains(QLatin1String("Qtd. Cotistas"))) << qPrintable(memo());
    EXPECT_EQ(entregues(1, 1, QStringLiteral("CONCILIA")), 0);
    EXPECT_EQ(pasta().keys().filter(QStringLiteral("CONCILIACAO")).size(), 1) << qPrintable(pasta().keys().join(u' '));
    const QMap<QString, QStringList> depois = estagio(conciliacao, 1);
    EXPECT_NE(depois, antes);
    EXPECT_TRUE(texto(depois.value(QStringLiteral("ADP_CONCILIAMOV"))).find("CHEQUE EMITIDO A FORNECEDOR") !=
                std::string::npos)
        << texto(depois.value(QStringLiteral("ADP_CONCILIAMOV")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = '1' AND MES = '01'")).toString(),
              QStringLiteral("E"));
}

// A partial contas-correntes file (its first part) of a delivered month,
// the cadastros ticked too: the month is not delivered again; the part's
// file goes in place with its types staged anew and recorded, the other
// types' staging as it was; the cadastros keep their record, file and
// staging, and the memo names the cadastros file the run did not write.
TEST_F(MesNaoEntregue, APartialFileStagesItsPartAndLeavesADeliveredKindAsItWas) {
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
    const std::vector<int>& parte1 = contascorrentes::tiposPorParte()[0];
    for (const TipoContaCorrente& t : tiposContaCorrente()) {
        const QString tabela = t.tabelaTexto();
        if (std::find(parte1.begin(), parte1.end(), t.numero) == parte1.end()) {
            EXPECT_EQ(texto(agora.value(tabela)), texto(correntesAntes_.value(tabela))) << qPrintable(tabela);
            continue;
        }
        EXPECT_TRUE(mesGerado(t.numero)) << t.numero;
        EXPECT_EQ(agora.value(tabela).size(), correntesAntes_.value(tabela).size()) << qPrintable(tabela);
        if (!correntesAntes_.value(tabela).isEmpty()) {
            EXPECT_NE(texto(agora.value(tabela)), texto(correntesAntes_.value(tabela))) << qPrintable(tabela);
        }
    }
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
// files' names hold, and every row it stages (or marks) for the month.
struct Especie {
    int item;
    const char* descritor;
    const char* arquivo;
    Guarda guarda;
    std::vector<Estagio> estagio;
};

const std::vector<Especie>& especiesDeJaneiro() {
    static const std::vector<Especie> e = {
        {0, "CADASTRO", "Cadastros-Contabeis", Guarda::Registro, estagioCadastros(QStringLiteral("01"))},
        {1, "CONTABIL", "CONTA-CONTABIL", Guarda::Nenhuma, {}},
        {2, "CORRENTE", "CONTAS-CORRENTES", Guarda::Copia, estagioContasCorrentes()},
        {3,
         "CONCILIA",
         "CONCILIACAO",
         Guarda::Copia,
         {{QStringLiteral("ADP_CONCILIA"), QStringLiteral("CONTA_VOXA = '1' AND MES = '01' AND ? = 1")},
          {QStringLiteral("ADP_CONCILIAMOV"), QStringLiteral("CONTA_VOXA = '1' AND MES = '01' AND ? = 1")},
          {QStringLiteral("DESCON_CONCILIA"),
           QStringLiteral("CONTA = '1' AND MES = '01' AND SIT = 'E' AND ? = 1")}}},
        {4, "FUNDOINV", "FUNDO_INVESTIMENTO", Guarda::Nenhuma, {}},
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
    // A file left out for want of the record is named when nothing else
    // kept the month from being delivered; the run then ends with its log.
    const bool omitido = c.parcial && !c.erroNosFundos && c.itens.contains(0);
    EXPECT_EQ(memo().contains(
                  naoGravado(QStringLiteral("BALANCETE-ISOLADO_2024_01_Janeiro_Cadastros-Contabeis_A.XML"))),
              omitido)
        << qPrintable(memo());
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
