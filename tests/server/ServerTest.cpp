// The module against a real Firebird server: two workstations run the
// balancete contábil or the contas-correntes of the same month at once (one
// of them generates it, the other is told who does), an import of the
// câmara's file meets a joint run (the joint file holds one load, never a
// mix), and the server login comes from the configuration and never shows.
// The server is the tests' own (see FirebirdServer.h); without the server
// program the tests skip themselves.
#include "DemoTemplate.h"
#include "FechamentoDoPrograma.h"
#include "FirebirdServer.h"
#include "ProcessoFilho.h"

#include "core/config/IniFile.h"
#include "core/db/Firebird.h"
#include "core/errors/ErrorMessages.h"
#include "generation/AvisosExecucao.h"
#include "layouts/monthly/TiposContaCorrente.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <cstdio>
#include <memory>

#include <signal.h>
#include <sys/types.h>

namespace voxa::test {
namespace {

const DemoTemplate kDemo({.year = 2024, .entries = 400});

// Passwords of this run; the program must never write them anywhere.
const QString kSenha = QStringLiteral("Fam%1ilia").arg(QCoreApplication::applicationPid());
const QString kSenhaTce = QStringLiteral("Cor%1te").arg(QCoreApplication::applicationPid());

class ServidorFirebird : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString ausente = FirebirdServer::notInstalled();
        if (!ausente.isEmpty()) {
            semServidor_ = new QString(ausente);
            std::fprintf(stderr, "Firebird server tests skipped: %s\n", qPrintable(ausente));
            return;
        }
        QString porque;
        servidor_ = FirebirdServer::start(
                        {{QStringLiteral("TSBFWSI3"), kSenha}, {QStringLiteral("FMNHEX"), kSenhaTce}}, porque)
                        .release();
        if (!servidor_) {
            falha_ = new QString(porque);
            return;
        }
        // The municipality's databases in the server's folder.
        layout_ = new demo::DemoLayout(kDemo.copyTo(servidor_->dataFolder()));
    }
    static void TearDownTestSuite() {
        delete servidor_; // stops the server, whatever the tests did
        servidor_ = nullptr;
        delete layout_;
        layout_ = nullptr;
        delete semServidor_;
        semServidor_ = nullptr;
        delete falha_;
        falha_ = nullptr;
    }
    void SetUp() override {
        if (semServidor_) GTEST_SKIP() << qPrintable(*semServidor_);
        // Installed but not running: that is a failure, not a skip.
        ASSERT_NE(servidor_, nullptr) << qPrintable(falha_ ? *falha_ : QString());
    }

    // The municipality the test works on: the suite's, or a fresh copy of
    // the test's own (basePropria()).
    const demo::DemoLayout& base() const { return propria_ ? *propria_ : *layout_; }
    void basePropria() {
        const QString pasta =
            servidor_->dataFolder() + QStringLiteral("/teste-") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
                .replace(QLatin1Char('/'), QLatin1Char('-'));
        propria_ = std::make_unique<demo::DemoLayout>(kDemo.copyTo(pasta));
        QDir().mkpath(propria_->outputDir);
    }

    // A workstation's INI folder: VOXA.INI naming the server (with the
    // login keys given) and AUDESP.INI with the shared output folder.
    QString estacao(const QString& nome, bool comSenha = true) {
        const demo::DemoLayout& municipio = base();
        const QString pasta = dir_.filePath(nome) + QLatin1Char('/');
        QDir().mkpath(pasta);
        QFile::copy(municipio.audespIni, pasta + QStringLiteral("AUDESP.INI"));
        IniFile ini(pasta + QStringLiteral("VOXA.INI"));
        const QString s = QStringLiteral("VOXA");
        ini.writeString(s, QStringLiteral("Ano"), QStringLiteral("2024"));
        ini.writeString(s, QStringLiteral("Servidor"), servidor_->host());
        ini.writeString(s, QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
        for (const char* chave : {"Caminho_Base_Dados", "Diretorio_Servidor", "Caminho_Base_Dados_TABDEF",
                                  "Diretorio_Servidor_TABDEF"})
            ini.writeString(s, QLatin1String(chave), municipio.root);
        ini.writeString(s, QStringLiteral("Usuario_Servidor"), QStringLiteral("TSBFWSI3"));
        ini.writeString(s, QStringLiteral("Usuario_Servidor_TCE"), QStringLiteral("FMNHEX"));
        if (comSenha) {
            ini.writeString(s, QStringLiteral("Senha_Servidor"), kSenha);
            ini.writeString(s, QStringLiteral("Senha_Servidor_TCE"), kSenhaTce);
        }
        EXPECT_TRUE(ini.save());
        return pasta;
    }

    // Starts a workstation's run (with the SQL trace on, so that its whole
    // output can be searched for a password).
    std::unique_ptr<QProcess> inicia(const QString& pastaIni, int mes,
                                     const QProcessEnvironment& extra = QProcessEnvironment(),
                                     const QStringList& opcoes = {}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VOXA_SQL_TRACE"), QStringLiteral("1"));
        for (const QString& k : extra.keys())
            env.insert(k, extra.value(k));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(VOXA_SERVER_CLIENT), QStringList{pastaIni, QString::number(mes)} + opcoes);
        return p;
    }
    // The environment that stops a workstation the n-th time it passes the
    // test point `ponto` until `pausa()` lets it go on (see ClientRun.cpp).
    QProcessEnvironment pausaEm(const QString& nome, const char* ponto, int vez) const {
        QProcessEnvironment env;
        env.insert(QStringLiteral("VOXA_TESTE_PAUSA"),
                   QStringLiteral("%1:%2").arg(QLatin1String(ponto)).arg(vez));
        env.insert(QStringLiteral("VOXA_TESTE_PAUSA_ARQUIVO"), dir_.filePath(nome));
        return env;
    }
    bool parada(const QString& nome) const {
        return QFile::exists(dir_.filePath(nome) + QStringLiteral(".parado"));
    }
    void segue(const QString& nome) const {
        QFile f(dir_.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Reads the outputs of `processos` until `pronto` answers true (or five
    // minutes passed); the outputs so far are appended to `saidas`.
    template <class F>
    static bool acompanha(const std::vector<QProcess*>& processos, std::vector<QByteArray>& saidas,
                          F pronto) {
        saidas.resize(processos.size());
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < 300000) {
            for (std::size_t i = 0; i < processos.size(); ++i) {
                processos[i]->waitForReadyRead(10);
                saidas[i] += processos[i]->readAll();
            }
            if (pronto()) return true;
        }
        return false;
    }
    static bool terminou(const QProcess& p) { return p.state() == QProcess::NotRunning; }
    struct Fim {
        int codigo = -1;
        QString saida;
    };
    // Waits for every process while reading all their outputs: a child whose
    // output pipe is full stops inside its transaction, and the other one
    // would then wait on its locks for ever.
    static std::vector<Fim> esperaTodos(const std::vector<QProcess*>& processos) {
        std::vector<QByteArray> saidas(processos.size());
        QElapsedTimer relogio;
        relogio.start();
        for (bool ativos = true; ativos && relogio.elapsed() < 300000;) {
            ativos = false;
            for (std::size_t i = 0; i < processos.size(); ++i) {
                QProcess& p = *processos[i];
                if (p.state() != QProcess::NotRunning) {
                    ativos = true;
                    p.waitForReadyRead(20);
                }
                saidas[i] += p.readAll();
            }
        }
        std::vector<Fim> fins(processos.size());
        for (std::size_t i = 0; i < processos.size(); ++i) {
            QProcess& p = *processos[i];
            if (p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit)
                fins[i].codigo = p.exitCode();
            fins[i].saida = QString::fromUtf8(saidas[i] + p.readAll());
        }
        return fins;
    }
    static Fim espera(QProcess& p) { return esperaTodos({&p}).front(); }

    // A connection to the main database through the server.
    db::ConnectionParams principal() const {
        db::ConnectionParams p;
        p.database = servidor_->remotePath(base().mainDb);
        p.user = QStringLiteral("TSBFWSI3");
        p.password = kSenha;
        return p;
    }
    QStringList linhas(const QString& sql, const std::vector<db::Value>& p = {}) {
        db::Connection con;
        con.open(principal());
        db::Transaction tx(con);
        db::Statement st(tx, sql);
        st.bindAll(p);
        QStringList out;
        for (auto rs = st.query(); rs.next();) {
            QStringList campos;
            for (int c = 0; c < rs.columnCount(); ++c)
                campos << (rs.isNull(c) ? QStringLiteral("NULL") : rs.toString(c).trimmed());
            out << campos.join(QLatin1Char('|'));
        }
        return out;
    }
    void executa(const QString& sql, const std::vector<db::Value>& p = {}) {
        db::Connection con;
        con.open(principal());
        db::Transaction tx(con);
        tx.execute(sql, p);
        tx.commit();
    }
    QStringList arquivosDeSaida(const QString& filtro = QStringLiteral("*")) const {
        return QDir(base().outputDir).entryList({filtro}, QDir::Files, QDir::Name);
    }
    // Hidden ones (temporary files) included.
    QStringList todosOsArquivos() const {
        return QDir(base().outputDir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QByteArray conteudo(const QString& filtro) const {
        const QStringList l = arquivosDeSaida(filtro);
        if (l.size() != 1) return {};
        QFile f(base().outputDir + l.first());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The staged conta-corrente rows of the month: "table|entity|rows" (the
    // rows are numbered by the database, so a second set doubles a count).
    QStringList estagio(int mes) {
        QStringList r;
        const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        for (const TipoContaCorrente& t : tiposContaCorrente())
            for (const QString& x :
                 linhas(QStringLiteral(
                            "SELECT ENTIDADE_VOXA, COUNT(*) FROM %1 WHERE MES = ? GROUP BY ENTIDADE_VOXA "
                            "ORDER BY ENTIDADE_VOXA")
                            .arg(t.tabelaTexto()),
                        {mm}))
                r << t.tabelaTexto() + QLatin1Char('|') + x;
        return r;
    }

    static FirebirdServer* servidor_;
    static demo::DemoLayout* layout_;
    static QString* semServidor_; // why the tests skip
    static QString* falha_;       // why the server did not start
    QTemporaryDir dir_;
    std::unique_ptr<demo::DemoLayout> propria_;
};

FirebirdServer* ServidorFirebird::servidor_ = nullptr;
demo::DemoLayout* ServidorFirebird::layout_ = nullptr;
QString* ServidorFirebird::semServidor_ = nullptr;
QString* ServidorFirebird::falha_ = nullptr;

// The head of the message of a month another workstation holds.
const QString kEmOutraEstacao = QStringLiteral("está sendo gerado ou carregado em outra estação: usuário");

bool ehXmlCompleto(const QByteArray& bytes) {
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    const bool ok = doc != nullptr;
    xmlFreeDoc(doc);
    return ok;
}

TEST_F(ServidorFirebird, TwoWorkstationsRunTheBalanceteOfOneMonthAtOnce) {
    const QString a = estacao(QStringLiteral("a"));
    const QString b = estacao(QStringLiteral("b"));
    // Users of their own: the message names the holder's user, which the
    // environment (USER) may not give.
    auto pa = inicia(a, 3, {}, {QStringLiteral("--usuario"), QStringLiteral("ANA")});
    auto pb = inicia(b, 3, {}, {QStringLiteral("--usuario"), QStringLiteral("BIA")});
    const std::vector<Fim> fins = esperaTodos({pa.get(), pb.get()});
    // Each one either generated the month or was told, before anything of
    // its run started, that the other one does.
    int entregues = 0;
    for (const Fim& f : fins) {
        if (f.codigo == 0)
            ++entregues;
        else
            EXPECT_TRUE(f.codigo == 1 && f.saida.contains(kEmOutraEstacao))
                << qPrintable(f.saida.right(4000));
        EXPECT_FALSE(f.saida.contains(kSenha));
        EXPECT_FALSE(f.saida.contains(kSenhaTce));
    }
    EXPECT_GE(entregues, 1);

    // One complete file in the shared folder, and nothing half-written beside it.
    const QStringList arquivos = arquivosDeSaida();
    ASSERT_EQ(arquivos.size(), 1) << qPrintable(arquivos.join(u'|'));
    QFile f(layout_->outputDir + arquivos.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    f.close();
    EXPECT_TRUE(ehXmlCompleto(conteudo));

    // One DESCRITOR row per kind and entity of the month: the prefeitura's
    // run, and the consortium's loaded files of the demo.
    const QStringList descritor = linhas(QStringLiteral(
        "SELECT TIPO, ENTIDADE_VOXA, COUNT(*) FROM DESCRITOR WHERE MES = '03' AND EXERC = '2024'"
        " GROUP BY TIPO, ENTIDADE_VOXA ORDER BY TIPO, ENTIDADE_VOXA"));
    EXPECT_EQ(descritor, (QStringList{QStringLiteral("CONTABIL|1|1"), QStringLiteral("CONTABIL|4|1"),
                                      QStringLiteral("CORRENTE|4|1")}));

    // One calculation of the month: the rows a run alone leaves, and one
    // row per key.
    const QString doMes = QStringLiteral(
        "SELECT UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL FROM CONPLA_TCE_MES WHERE MES = 3"
        " ORDER BY UG, BALCO, ISF");
    const QStringList juntos = linhas(doMes);
    EXPECT_FALSE(juntos.isEmpty());
    EXPECT_TRUE(linhas(QStringLiteral("SELECT UG, BALCO, ISF FROM CONPLA_TCE_MES WHERE MES = 3"
                                      " GROUP BY UG, BALCO, ISF HAVING COUNT(*) > 1"))
                    .isEmpty());
    auto so = inicia(a, 3);
    const Fim fs = espera(*so);
    ASSERT_EQ(fs.codigo, 0) << qPrintable(fs.saida.right(4000));
    EXPECT_EQ(linhas(doMes), juntos);
    QFile g(layout_->outputDir + arquivos.first());
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), conteudo);
}

// Two workstations start the same month's contas-correntes at once, each
// set to stop inside a record type (after staging it, before committing).
// One holds the month and stops there; the other is told who holds it and
// writes nothing; the first then delivers the month, and the staging holds
// the rows of one run.
TEST_F(ServidorFirebird, TwoWorkstationsStartTheContasCorrentesOfOneMonthAtOnce) {
    executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2024-12-31'"));
    // The demo's chance amounts leave some balances on the other side: such
    // accounts may hold them here, so that the month is delivered.
    executa(QStringLiteral("UPDATE CONPLA_TCE SET INVERTE_SALDO = 'S'"));
    const QString filtro = QStringLiteral("BALANCETE-ISOLADO_*_01_*CONTAS-CORRENTES_A.XML");
    const QStringList antes = arquivosDeSaida();
    const QString a = estacao(QStringLiteral("a")), b = estacao(QStringLiteral("b"));
    const QStringList cc{QStringLiteral("--correntes"), QStringLiteral("--usuario")};
    auto pa = inicia(a, 1, pausaEm(QStringLiteral("pausa-a"), "tipo-conta-corrente-estagiado", 3),
                     cc + QStringList{QStringLiteral("ANA")});
    auto pb = inicia(b, 1, pausaEm(QStringLiteral("pausa-b"), "tipo-conta-corrente-estagiado", 3),
                     cc + QStringList{QStringLiteral("BIA")});
    std::vector<QByteArray> saidas;
    // Both arrived: stopped inside a type or ended.
    const bool chegaram = acompanha({pa.get(), pb.get()}, saidas, [&] {
        return (parada(QStringLiteral("pausa-a")) || terminou(*pa)) &&
               (parada(QStringLiteral("pausa-b")) || terminou(*pb));
    });
    const bool aParou = parada(QStringLiteral("pausa-a")), bParou = parada(QStringLiteral("pausa-b"));
    const QStringList duranteAPausa = arquivosDeSaida();
    segue(QStringLiteral("pausa-a"));
    segue(QStringLiteral("pausa-b"));
    const std::vector<Fim> fins = esperaTodos({pa.get(), pb.get()});
    ASSERT_TRUE(chegaram);
    // Exactly one went into the types.
    ASSERT_NE(aParou, bParou) << "a: " << qPrintable(QString::fromUtf8(saidas[0]).right(3000))
                              << "\nb: " << qPrintable(QString::fromUtf8(saidas[1]).right(3000));
    const Fim& dono = aParou ? fins[0] : fins[1];
    const Fim& outra = aParou ? fins[1] : fins[0];
    const QString saidaOutra = QString::fromUtf8(aParou ? saidas[1] : saidas[0]) + outra.saida;
    EXPECT_EQ(dono.codigo, 0) << qPrintable(dono.saida.right(4000));
    EXPECT_EQ(outra.codigo, 1);
    EXPECT_TRUE(saidaOutra.contains(kEmOutraEstacao +
                                    (aParou ? QStringLiteral(" \"ANA\"") : QStringLiteral(" \"BIA\""))))
        << qPrintable(saidaOutra.right(4000));
    // The other wrote nothing: no file appeared while the first one stopped.
    EXPECT_EQ(duranteAPausa, antes);
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '01' AND TIPO = 'CORRENTE'")),
        QStringList{QStringLiteral("1")});

    // One set of rows: what one run alone stages.
    const QStringList estagiadas = estagio(1);
    const QByteArray arquivo = conteudo(filtro);
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_TRUE(ehXmlCompleto(arquivo));
    auto so = inicia(a, 1, {}, {QStringLiteral("--correntes")});
    const Fim fs = espera(*so);
    ASSERT_EQ(fs.codigo, 0) << qPrintable(fs.saida.right(4000));
    EXPECT_EQ(estagio(1), estagiadas);
    EXPECT_EQ(conteudo(filtro), arquivo);
}

// The server stopped while month 2's contas correntes are written, and
// started again once the run ended: one box and its line in the log, no
// file (not even a temporary one), no record, and the staging as before
// (the server stopped before anything more was committed). Stopped among
// the types, nothing of the run was recorded, and the next run stages the
// month. Stopped as the staging a month not delivered keeps with its file
// goes out, that commit's answer never comes: the box names what it held
// and that it may hold or not, never that nothing was recorded.
struct ServidorParadoNoMes {
    const char* nome;
    const char* ponto; // the test point the run is held at when the server stops
    int vez;
    QString texto; // of the box and of its log line
    bool seguinte; // a run after it stages the month
};

class ServidorParadoDuranteOMes : public ServidorFirebird,
                                  public ::testing::WithParamInterface<ServidorParadoNoMes> {};

TEST_P(ServidorParadoDuranteOMes, GivesOneMessageThatSaysWhatMayHold) {
    const ServidorParadoNoMes& c = GetParam();
    executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2024-12-31'"));
    executa(QStringLiteral("UPDATE CONPLA_TCE SET INVERTE_SALDO = 'S'"));
    const QString doMes = QStringLiteral(
        "SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '02' AND TIPO = 'CORRENTE'");
    const QStringList antes = arquivosDeSaida();
    const QStringList estagioAntes = estagio(2);
    auto p = inicia(estacao(QStringLiteral("a")), 2, pausaEm(QStringLiteral("pausa"), c.ponto, c.vez),
                    {QStringLiteral("--correntes")});
    std::vector<QByteArray> saidas;
    const bool parou =
        acompanha({p.get()}, saidas, [&] { return parada(QStringLiteral("pausa")) || terminou(*p); });
    ASSERT_TRUE(parou && parada(QStringLiteral("pausa")))
        << qPrintable(QString::fromUtf8(saidas[0]).right(4000));
    servidor_->stop();
    segue(QStringLiteral("pausa"));
    const Fim fim = espera(*p);
    const QString saida = QString::fromUtf8(saidas[0]) + fim.saida;
    QString porque;
    ASSERT_TRUE(servidor_->restart(porque)) << qPrintable(porque);

    EXPECT_EQ(fim.codigo, 1) << qPrintable(saida.right(4000));
    const QStringList caixas =
        saida.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^dialog: ")));
    EXPECT_EQ(caixas, QStringList{QStringLiteral("dialog: Erro: ") + c.texto})
        << qPrintable(saida.right(4000));
    EXPECT_TRUE(saida.contains(QStringLiteral("memo: ERRO: ") + c.texto)) << qPrintable(saida.right(4000));
    EXPECT_EQ(arquivosDeSaida(), antes);
    EXPECT_EQ(QDir(layout_->outputDir).entryList(QDir::Files | QDir::Hidden),
              QDir(layout_->outputDir).entryList(QDir::Files));
    EXPECT_EQ(linhas(doMes), QStringList{QStringLiteral("0")});
    EXPECT_EQ(estagio(2), estagioAntes);
    if (!c.seguinte) return;

    auto so = inicia(estacao(QStringLiteral("b")), 2, {}, {QStringLiteral("--correntes")});
    // (Month 2 alone is not delivered, January's file not being there; its
    // types are staged with its file all the same.)
    const Fim fs = espera(*so);
    ASSERT_NE(fs.codigo, -1) << qPrintable(fs.saida.right(4000));
    EXPECT_GT(estagio(2).size(), estagioAntes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Momentos, ServidorParadoDuranteOMes,
    ::testing::Values(
        ServidorParadoNoMes{"EntreOsTipos", "tipo-conta-corrente-estagiado", 3, msg::kConexaoPerdida, true},
        ServidorParadoNoMes{
            "NoCommitDoEstagioMantido", "estagio-antes-do-commit", 1,
            QStringLiteral(
                "A conexão com o banco de dados caiu enquanto o programa gravava os dados preparados "
                "para o item CONTA-CORRENTE (Detalhamento das Contas Contabeis) de Fevereiro/2024 da "
                "entidade 1: essa gravação pode ter sido feita ou não. O arquivo desse item não foi "
                "colocado na pasta; gere o mês novamente."),
            false}),
    [](const ::testing::TestParamInfo<ServidorParadoNoMes>& i) { return std::string(i.param.nome); });

// The câmara's contas-correntes file loaded while the prefeitura's joint
// package is written, in both orders: the joint file equals the one written
// with the earlier load or the one with the later load, never a mix; the
// one that came second is told who holds the month.
TEST_F(ServidorFirebird, ImportOfTheCamaraDuringAJointRunNeverMixesTwoLoads) {
    constexpr int kMes = 5;
    const QString mesSql = QStringLiteral("05");
    executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2024-12-31'"));
    // The instituto delivered its month; the câmara's comes through the import.
    executa(QStringLiteral(
                "INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (3, ?, '2024', 'CORRENTE')"),
            {mesSql});
    const QString isolado = QStringLiteral("BALANCETE-ISOLADO_*_05_*CONTAS-CORRENTES_A.XML");
    const QString conjunto = QStringLiteral("BALANCETE-CONJUNTO_*_05_*CONTAS-CORRENTES_A.XML");
    const QString c = estacao(QStringLiteral("c"));
    auto roda = [&](const QStringList& opcoes, const QProcessEnvironment& env = {}) {
        return inicia(c, kMes, env, QStringList{QStringLiteral("--correntes")} + opcoes);
    };
    // Two files of the câmara's month: as the diário is, and with the
    // month's amounts doubled.
    auto arquivoDaCamara = [&](const QString& nome) {
        auto p = roda({QStringLiteral("--entidade"), QStringLiteral("2")});
        espera(*p);
        const QString caminho = dir_.filePath(nome);
        EXPECT_TRUE(QFile::copy(layout_->outputDir + arquivosDeSaida(isolado).value(0), caminho));
        return caminho;
    };
    const QString f1 = arquivoDaCamara(QStringLiteral("camara-1.xml"));
    executa(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = DEBIT * 2, CREDI = CREDI * 2 WHERE UG = 2 AND "
                           "DATAE BETWEEN ? AND ?"),
            {QDate(2024, kMes, 1), QDate(2024, kMes, 31)});
    const QString f2 = arquivoDaCamara(QStringLiteral("camara-2.xml"));
    auto carga = [&](const QString& arquivo, const QProcessEnvironment& env = {}) {
        return roda({QStringLiteral("--entidade"), QStringLiteral("2"), QStringLiteral("--carga"), arquivo,
                     QStringLiteral("--usuario"), QStringLiteral("CAMARA")},
                    env);
    };
    auto carregado = [&](const QString& arquivo) {
        auto p = carga(arquivo);
        const Fim f = espera(*p);
        ASSERT_EQ(f.codigo, 0) << qPrintable(f.saida.right(4000));
    };
    auto juntos = [&](const QProcessEnvironment& env = {}) {
        return roda({QStringLiteral("--conjunto"), QStringLiteral("--usuario"), QStringLiteral("PREFEITURA")},
                    env);
    };
    auto conjuntoCom = [&](const QString& arquivo) {
        carregado(arquivo);
        auto p = juntos();
        espera(*p);
        return conteudo(conjunto);
    };
    const QByteArray j1 = conjuntoCom(f1), j2 = conjuntoCom(f2);
    ASSERT_FALSE(j1.isEmpty());
    ASSERT_FALSE(j2.isEmpty());
    ASSERT_NE(j1, j2) << "the two loads give the same joint file";

    // 1. The joint run stops inside its 18th type; the load of the later
    //    file comes meanwhile.
    carregado(f1);
    {
        auto pj = juntos(pausaEm(QStringLiteral("pausa-j"), "tipo-conta-corrente-estagiado", 18));
        std::vector<QByteArray> saidas;
        const bool parou =
            acompanha({pj.get()}, saidas, [&] { return parada(QStringLiteral("pausa-j")) || terminou(*pj); });
        auto pc = carga(f2);
        const Fim fc = espera(*pc);
        segue(QStringLiteral("pausa-j"));
        const Fim fj = espera(*pj);
        ASSERT_TRUE(parou && parada(QStringLiteral("pausa-j")))
            << qPrintable(QString::fromUtf8(saidas[0]).right(4000));
        EXPECT_EQ(fc.codigo, 1) << qPrintable(fc.saida.right(4000));
        EXPECT_TRUE(fc.saida.contains(kEmOutraEstacao + QStringLiteral(" \"PREFEITURA\"")))
            << qPrintable(fc.saida.right(4000));
        const QByteArray j = conteudo(conjunto);
        EXPECT_TRUE(j == j1 || j == j2) << "the joint file mixes two loads";
        EXPECT_EQ(j, j1);
        (void)fj;
    }

    // 2. The load of the later file stops before its commit; the joint run
    //    comes meanwhile.
    {
        const QByteArray antes = conteudo(conjunto);
        auto pc = carga(f2, pausaEm(QStringLiteral("pausa-c"), "carga-antes-do-commit", 1));
        std::vector<QByteArray> saidas;
        const bool parou =
            acompanha({pc.get()}, saidas, [&] { return parada(QStringLiteral("pausa-c")) || terminou(*pc); });
        auto pj = juntos();
        const Fim fj = espera(*pj);
        const QByteArray durante = conteudo(conjunto);
        segue(QStringLiteral("pausa-c"));
        const Fim fc = espera(*pc);
        ASSERT_TRUE(parou && parada(QStringLiteral("pausa-c")))
            << qPrintable(QString::fromUtf8(saidas[0]).right(4000));
        EXPECT_EQ(fj.codigo, 1);
        EXPECT_TRUE(fj.saida.contains(kEmOutraEstacao + QStringLiteral(" \"CAMARA\"")))
            << qPrintable(fj.saida.right(4000));
        EXPECT_EQ(durante, antes); // nothing written by the joint run that was told
        EXPECT_EQ(fc.codigo, 0) << qPrintable(fc.saida.right(4000));
        auto depois = juntos();
        espera(*depois);
        const QByteArray j = conteudo(conjunto);
        EXPECT_TRUE(j == j1 || j == j2) << "the joint file mixes two loads";
        EXPECT_EQ(j, j2);
    }
}

// ---- Procurement files on two workstations ---------------------------------

struct CasoLicitacao {
    const char* nome;
    const char* linhas;  // the check-list rows the workstations tick
    int selecao;         // the held workstation stops after its n-th selection
    const char* arquivo; // the file of the records
    const char* tipo;    // the record kind, as the messages name it
    const char* chaves;  // each record: its key as the messages show it, its marker
    const char* tabela;  // the table and key of the records
    const char* chave;
    const char* restaura; // puts a sent record back to chosen (the key text bound), as the lists do
    const char* preparo;  // statements that choose the records, after a run of `antes`
    const char* antes;    // rows run once before (empty: none)
    // The record as the messages name it, from its key (bound); none: the
    // kind and the key.
    const char* nomeNaMensagem = nullptr;
};

void PrintTo(const CasoLicitacao& c, std::ostream* os) {
    *os << c.nome;
}

class LicitacaoEmDuasEstacoes : public ServidorFirebird, public ::testing::WithParamInterface<CasoLicitacao> {
protected:
    // Every record of the kind: "key|marker".
    QStringList marcadores() {
        const CasoLicitacao& c = GetParam();
        return linhas(QString::fromUtf8(c.chaves));
    }
    std::unique_ptr<QProcess> roda(const QString& pasta, const QString& usuario,
                                   const QProcessEnvironment& env = {}) {
        return inicia(pasta, 12, env,
                      {QStringLiteral("--licitacao"), QString::fromUtf8(GetParam().linhas),
                       QStringLiteral("--usuario"), usuario});
    }
    // Starts a workstation held after reading its selection; false when it
    // did not get there.
    bool segura(std::unique_ptr<QProcess>& p, const QString& pasta, const QString& pausa) {
        p = roda(pasta, QStringLiteral("ANA"), pausaEm(pausa, "selecao-lida", GetParam().selecao));
        std::vector<QByteArray> saidas;
        const bool chegou =
            acompanha({p.get()}, saidas, [&] { return parada(pausa) || terminou(*p); }) && parada(pausa);
        if (!chegou) ADD_FAILURE() << qPrintable(QString::fromUtf8(saidas[0]).right(4000));
        return chegou;
    }
};

// Workstation A reads its selection and is held; B, starting the same
// file, is refused at once with A's user and station and writes nothing;
// A then writes exactly one file and marks each of its records sent once.
// Run again with one of those records unmarked by another workstation
// while A is held, A registers nothing, writes no file and names the
// record.
TEST_P(LicitacaoEmDuasEstacoes, OneFileEachRecordOnceAndTheOtherRefused) {
    const CasoLicitacao& c = GetParam();
    basePropria();
    const QString a = estacao(QStringLiteral("a")), b = estacao(QStringLiteral("b"));
    const QString arquivo = QString::fromUtf8(c.arquivo);
    if (*c.antes) {
        auto p = inicia(a, 12, {}, {QStringLiteral("--licitacao"), QString::fromUtf8(c.antes)});
        const Fim f = espera(*p);
        ASSERT_EQ(f.codigo, 0) << qPrintable(f.saida.right(4000));
        for (const QString& nome : arquivosDeSaida())
            QFile::remove(base().outputDir + nome);
    }
    if (*c.preparo)
        for (const QString& sql : QString::fromUtf8(c.preparo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            executa(sql);
    const QStringList antes = marcadores();

    // 1. Two workstations: the second is refused by the run lock.
    std::unique_ptr<QProcess> pa;
    ASSERT_TRUE(segura(pa, a, QStringLiteral("pausa-1")));
    const QStringList deA = todosOsArquivos(); // A's files of earlier rows
    auto pb = roda(b, QStringLiteral("BIA"));
    const Fim fb = espera(*pb);
    const QStringList duranteAPausa = todosOsArquivos();
    segue(QStringLiteral("pausa-1"));
    const Fim fa = espera(*pa);
    EXPECT_EQ(fb.codigo, 1);
    EXPECT_TRUE(fb.saida.contains(QStringLiteral("O arquivo ")) &&
                fb.saida.contains(QStringLiteral(" da entidade 1 está sendo gerado em outra estação: usuário "
                                                 "\"ANA\", estação \"")))
        << qPrintable(fb.saida.right(4000));
    EXPECT_FALSE(fb.saida.contains(QStringLiteral("file: "))) << "the refused run started";
    EXPECT_EQ(duranteAPausa, deA) << "the refused workstation wrote a file";
    EXPECT_FALSE(deA.contains(arquivo));
    ASSERT_EQ(fa.codigo, 0) << qPrintable(fa.saida.right(4000));
    EXPECT_EQ(arquivosDeSaida(arquivo), QStringList{arquivo});
    EXPECT_EQ(todosOsArquivos(), arquivosDeSaida()) << "a temporary file left";

    // Each record chosen before is sent once, on the run's day; nothing else changed.
    const QStringList depois = marcadores();
    ASSERT_EQ(depois.size(), antes.size());
    QStringList enviados;
    for (qsizetype i = 0; i < antes.size(); ++i) {
        if (antes[i] == depois[i]) continue;
        const QString chave = antes[i].section(u'|', 0, 0);
        EXPECT_EQ(antes[i], chave + QStringLiteral("|X"));
        EXPECT_EQ(depois[i], chave + QStringLiteral("|S"));
        enviados << chave;
    }
    ASSERT_FALSE(enviados.isEmpty());

    // 2. Chosen again; one of them unmarked by another workstation while A
    //    is held after reading its selection.
    for (const QString& f : arquivosDeSaida())
        QFile::remove(base().outputDir + f);
    for (const QString& k : enviados)
        executa(QString::fromUtf8(c.restaura), {k});
    const QStringList escolhidos = marcadores();
    const QString desmarcado = enviados.last();
    ASSERT_TRUE(segura(pa, a, QStringLiteral("pausa-2")));
    executa(QStringLiteral("UPDATE %1 SET ENVIOU_TCE = 'N' WHERE %2 = ?")
                .arg(QString::fromUtf8(c.tabela), QString::fromUtf8(c.chave)),
            {desmarcado});
    segue(QStringLiteral("pausa-2"));
    const Fim fr = espera(*pa);
    EXPECT_EQ(fr.codigo, 1);
    const QString nome = c.nomeNaMensagem ? linhas(QString::fromUtf8(c.nomeNaMensagem), {desmarcado}).value(0)
                                          : QString::fromUtf8(c.tipo) + QLatin1Char(' ') + desmarcado;
    EXPECT_TRUE(fr.saida.contains(QStringLiteral("O registro ") + nome +
                                  QStringLiteral(" já foi enviado ou desmarcado em outra estação; gere o "
                                                 "arquivo novamente.")))
        << qPrintable(fr.saida.right(4000));
    EXPECT_TRUE(arquivosDeSaida(arquivo).isEmpty());
    EXPECT_EQ(todosOsArquivos(), arquivosDeSaida()) << "a temporary file left";
    // Nothing registered: only the unmarked record changed.
    const QStringList agora = marcadores();
    ASSERT_EQ(agora.size(), escolhidos.size());
    for (qsizetype i = 0; i < agora.size(); ++i)
        if (escolhidos[i].section(u'|', 0, 0) != desmarcado) {
            EXPECT_EQ(agora[i], escolhidos[i]);
        }
}

INSTANTIATE_TEST_SUITE_P(
    ServidorFirebird, LicitacaoEmDuasEstacoes,
    ::testing::Values(
        // The empenhos of the demo's contracts, sent with their ajuste,
        // chosen again for the empenho file.
        CasoLicitacao{
            "Empenho", "7", 1, "AUDESP4_EMPENHO.XML", "Empenho",
            "SELECT CAST(PKEMP AS VARCHAR(12)), COALESCE(ENVIOU_TCE, 'N') FROM DESPES ORDER BY PKEMP",
            "DESPES", "CAST(PKEMP AS VARCHAR(12))",
            "UPDATE DESPES SET ENVIOU_TCE = 'X', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL "
            "WHERE CAST(PKEMP AS VARCHAR(12)) = ?",
            "UPDATE DESPES SET ENVIOU_TCE = 'X', ENVIO_TIPO_TCE = NULL WHERE ENVIO_TIPO_TCE = 'C'", "5",
            "SELECT 'Emp. ' || NEMPG FROM DESPES WHERE CAST(PKEMP AS VARCHAR(12)) = ?"},
        CasoLicitacao{
            "Pagamento", "12,13", 2, "AUDESP4_PAGAMENTO.XML", "Pagamento",
            "SELECT PKEMP || ', ' || NUMSUB, COALESCE(ENVIOU_TCE, 'N') FROM DESSUB ORDER BY PKEMP, NUMSUB",
            "DESSUB", "PKEMP || ', ' || NUMSUB",
            "UPDATE DESSUB SET ENVIOU_TCE = 'X', DTENVIO_TCE = NULL WHERE PKEMP || ', ' || NUMSUB = ?", "",
            ""},
        CasoLicitacao{"TermoAditivo", "8", 1, "AUDESP4_TERMOADITIVO.XML", "Termo Aditivo",
                      "SELECT TRIM(CONTRATO) || ', ' || TRIM(TERMO), COALESCE(ENVIOU_TCE, 'N') FROM "
                      "CONTRATOSADITAMENTO ORDER BY CONTRATO, TERMO",
                      "CONTRATOSADITAMENTO", "TRIM(CONTRATO) || ', ' || TRIM(TERMO)",
                      "UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'X', DTENVIO_TCE = NULL WHERE "
                      "TRIM(CONTRATO) || ', ' || TRIM(TERMO) = ?",
                      "", ""}),
    [](const ::testing::TestParamInfo<CasoLicitacao>& i) { return std::string(i.param.nome); });

// ---- An unlock while another workstation sends what depends on it ---------

struct CasoDesbloqueio {
    const char* nome;
    const char* linhas;   // the dependent files workstation A runs
    int selecao;          // A is held after its n-th selection
    const char* lista;    // the list B unlocks from (voxa_server_client --desbloqueia)
    const char* chave;    // the key text of the sent record B unlocks, read while A is held
    const char* marcador; // the record's marker, the key text bound
    const char* orfaos;   // dependents sent whose prerequisite is not: counted
    const char* depois;   // B's refusal once A is done (empty: not asked)
    // The same unlock by a program that takes no run lock (the key text
    // bound), and the record's name in A's refusal (the key text bound).
    const char* semTrava;
    const char* nomeNaMensagem;
};

void PrintTo(const CasoDesbloqueio& c, std::ostream* os) {
    *os << c.nome;
}

class DesbloqueioDuranteEnvio : public ServidorFirebird,
                                public ::testing::WithParamInterface<CasoDesbloqueio> {
protected:
    // Starts workstation A on the dependent files, held after reading its
    // selection; answers the key text of the sent record to unlock (empty
    // when A did not get there or there is none).
    QString seguraA(std::unique_ptr<QProcess>& pa) {
        const CasoDesbloqueio& c = GetParam();
        pa = inicia(estacao(QStringLiteral("a")), 12,
                    pausaEm(QStringLiteral("pausa"), "selecao-lida", c.selecao),
                    {QStringLiteral("--licitacao"), QString::fromUtf8(c.linhas), QStringLiteral("--usuario"),
                     QStringLiteral("ANA")});
        std::vector<QByteArray> saidas;
        if (!acompanha({pa.get()}, saidas,
                       [&] { return parada(QStringLiteral("pausa")) || terminou(*pa); }) ||
            !parada(QStringLiteral("pausa"))) {
            ADD_FAILURE() << qPrintable(QString::fromUtf8(saidas[0]).right(4000));
            return {};
        }
        const QStringList chaves = linhas(QString::fromUtf8(c.chave));
        if (chaves.isEmpty()) ADD_FAILURE() << "no sent record to unlock";
        return chaves.value(0);
    }
};

// Workstation A reads the selection of a file whose records depend on a
// sent record and is held before its registration; B unlocks that record.
// B is refused at once, naming A, and changes nothing; A registers its
// records; no dependent record is sent with its prerequisite not sent.
// Once A is done, B's unlock is refused for the records A sent.
TEST_P(DesbloqueioDuranteEnvio, IsRefusedAndNoDependentIsLeftSentWithoutIt) {
    const CasoDesbloqueio& c = GetParam();
    basePropria();
    std::unique_ptr<QProcess> pa;
    const QString chave = seguraA(pa);
    ASSERT_FALSE(chave.isEmpty());
    const QString b = estacao(QStringLiteral("b"));
    const QString marcador = QString::fromUtf8(c.marcador);
    ASSERT_EQ(linhas(marcador, {chave}), QStringList{QStringLiteral("S")});

    const QStringList desbloqueio{QStringLiteral("--desbloqueia"), QString::fromUtf8(c.lista), chave,
                                  QStringLiteral("--usuario"), QStringLiteral("BIA")};
    auto pb = inicia(b, 12, {}, desbloqueio);
    const Fim fb = espera(*pb);
    EXPECT_EQ(fb.codigo, 1) << qPrintable(fb.saida.right(4000));
    EXPECT_TRUE(fb.saida.contains(QStringLiteral("unlock: refused: Desbloqueio não permitido!!!")) &&
                fb.saida.contains(QStringLiteral(" da entidade 1 está sendo gerado em outra estação: usuário "
                                                 "\"ANA\", estação \"")))
        << qPrintable(fb.saida.right(4000));
    EXPECT_EQ(linhas(marcador, {chave}), QStringList{QStringLiteral("S")});

    segue(QStringLiteral("pausa"));
    const Fim fa = espera(*pa);
    EXPECT_EQ(fa.codigo, 0) << qPrintable(fa.saida.right(4000));
    EXPECT_EQ(linhas(QString::fromUtf8(c.orfaos)), QStringList{QStringLiteral("0")});

    if (*c.depois) {
        auto de_novo = inicia(b, 12, {}, desbloqueio);
        const Fim fd = espera(*de_novo);
        EXPECT_EQ(fd.codigo, 1);
        EXPECT_TRUE(fd.saida.contains(QString::fromUtf8(c.depois))) << qPrintable(fd.saida.right(4000));
        EXPECT_FALSE(fd.saida.contains(QStringLiteral("outra estação")));
        EXPECT_EQ(linhas(marcador, {chave}), QStringList{QStringLiteral("S")});
        EXPECT_EQ(linhas(QString::fromUtf8(c.orfaos)), QStringList{QStringLiteral("0")});
    }
}

// The same record unlocked while A is held by a program that does not take
// the run locks: A's registration finds it no longer sent, registers
// nothing, writes no file and says which record stands on which.
TEST_P(DesbloqueioDuranteEnvio, PastTheRunLocksRefusesTheRegistrationThatStandsOnIt) {
    const CasoDesbloqueio& c = GetParam();
    basePropria();
    std::unique_ptr<QProcess> pa;
    const QString chave = seguraA(pa);
    ASSERT_FALSE(chave.isEmpty());
    const QString nome = linhas(QString::fromUtf8(c.nomeNaMensagem), {chave}).value(0);
    const QStringList deA = arquivosDeSaida(); // the files of A's earlier rows
    executa(QString::fromUtf8(c.semTrava), {chave});
    // Dependents sent earlier may now stand without it; A adds none.
    const QStringList orfaos = linhas(QString::fromUtf8(c.orfaos));
    const QString pagamentosEnviados = QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE ENVIOU_TCE = 'S'");
    const QStringList enviados = linhas(pagamentosEnviados);

    segue(QStringLiteral("pausa"));
    const Fim fa = espera(*pa);
    EXPECT_EQ(fa.codigo, 1) << qPrintable(fa.saida.right(4000));
    EXPECT_TRUE(
        fa.saida.contains(QStringLiteral("O registro ")) &&
        fa.saida.contains(QStringLiteral(" depende de ") + nome +
                          QStringLiteral(", que foi desbloqueado ou alterado em outra estação; gere o "
                                         "arquivo novamente.")))
        << qPrintable(fa.saida.right(4000));
    EXPECT_EQ(arquivosDeSaida(), deA) << "a file written for records not registered";
    EXPECT_EQ(todosOsArquivos(), arquivosDeSaida()) << "a temporary file left";
    EXPECT_EQ(linhas(QString::fromUtf8(c.orfaos)), orfaos);
    EXPECT_EQ(linhas(pagamentosEnviados), enviados) << "a pagamento registered";
}

INSTANTIATE_TEST_SUITE_P(
    ServidorFirebird, DesbloqueioDuranteEnvio,
    ::testing::Values(
        // The documentos fiscais are sent by A's first file; A is held after
        // reading the pagamentos of them.
        CasoDesbloqueio{
            "DocumentoFiscal", "12,13", 2, "documento",
            "SELECT L.PKEMP || ', ' || L.NUMSUB FROM DESSUB P INNER JOIN VIEWLIQ L ON L.PKEMP = P.PKEMP "
            "AND L.NUMSUB = P.NUMLIQ WHERE P.ENVIOU_TCE = 'X' AND L.ENVIOU_DOC_TCE = 'S' "
            "ORDER BY L.PKEMP, L.NUMSUB",
            "SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PKEMP || ', ' || NUMSUB = ?",
            "SELECT COUNT(*) FROM DESSUB P INNER JOIN VIEWLIQ L ON L.PKEMP = P.PKEMP AND L.NUMSUB = P.NUMLIQ "
            "WHERE P.ENVIOU_TCE = 'S' AND COALESCE(L.ENVIOU_DOC_TCE, 'N') <> 'S'",
            "Existem Pagamentos deste Documento Fiscal enviados ao TCE!!!",
            "UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = 'N', DTENVIO_DOC_TCE = NULL WHERE PKEMP || ', ' || NUMSUB = "
            "?",
            "SELECT 'Documento Fiscal ' || PKEMP || ', ' || NUMSUB FROM VIEWLIQ WHERE PKEMP || ', ' || "
            "NUMSUB = ?"},
        // The empenho of a pagamento A is about to send.
        CasoDesbloqueio{"Empenho", "12,13", 2, "empenho",
                        "SELECT DISTINCT B.PKEMP FROM DESSUB P INNER JOIN DESPES B ON B.PKEMP = P.PKEMP "
                        "WHERE P.ENVIOU_TCE = 'X' AND B.ENVIOU_TCE = 'S' ORDER BY B.PKEMP",
                        "SELECT ENVIOU_TCE FROM DESPES WHERE CAST(PKEMP AS VARCHAR(12)) = ?",
                        "SELECT COUNT(*) FROM DESSUB P INNER JOIN DESPES B ON B.PKEMP = P.PKEMP "
                        "WHERE P.ENVIOU_TCE = 'S' AND COALESCE(B.ENVIOU_TCE, 'N') <> 'S'",
                        "",
                        "UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL "
                        "WHERE CAST(PKEMP AS VARCHAR(12)) = ?",
                        "SELECT 'Emp. ' || NEMPG FROM DESPES WHERE CAST(PKEMP AS VARCHAR(12)) = ?"},
        // The contract (its ajuste) of a pagamento A is about to send.
        CasoDesbloqueio{
            "Contrato", "12,13", 2, "ajuste",
            "SELECT DISTINCT E.CODAJUSTE FROM DESSUB P INNER JOIN DESPES B ON B.PKEMP = P.PKEMP "
            "INNER JOIN CONTRATOS D ON D.CODIGO = B.CONTRATO "
            "INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = D.AJUSTE_AUDESP "
            "WHERE P.ENVIOU_TCE = 'X' AND E.ENVIOU = 'S' ORDER BY E.CODAJUSTE",
            "SELECT ENVIOU FROM AJUSTE_AUDESP WHERE CAST(CODAJUSTE AS VARCHAR(20)) = ?",
            "SELECT COUNT(*) FROM DESSUB P INNER JOIN DESPES B ON B.PKEMP = P.PKEMP "
            "INNER JOIN CONTRATOS D ON D.CODIGO = B.CONTRATO "
            "INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = D.AJUSTE_AUDESP "
            "WHERE P.ENVIOU_TCE = 'S' AND COALESCE(E.ENVIOU, 'N') <> 'S'",
            "",
            "UPDATE AJUSTE_AUDESP SET ENVIOU = 'N', DTENVIO = NULL "
            "WHERE CAST(CODAJUSTE AS VARCHAR(20)) = ?",
            "SELECT 'Ajuste ' || CODAJUSTE FROM AJUSTE_AUDESP WHERE CAST(CODAJUSTE AS VARCHAR(20)) = ?"}),
    [](const ::testing::TestParamInfo<CasoDesbloqueio>& i) { return std::string(i.param.nome); });

// ---- The program's end with the server stopped ------------------------------

#if defined(VOXA_PROGRAMA) && defined(VOXA_HOST)
// The program, started through the host, is closed (SIGTERM, as the
// session's end closes it) while the server does not answer, at chosen
// moments of its start: before its first attach, as its first statements
// run (the data module's, the PCASP engine's), as its window first shows,
// and once it is up and idle. Whatever the start or the window waits for,
// the process ends within 5 s of the close, with 128 + the signal. The
// moments are told by what the program does (its statements, traced; its
// request to the host; the handler of its start taking SIGTERM), not by the
// clock, so they hold on a loaded machine.
struct MomentoDoFim {
    const char* nome;
    bool antesDaPartida = false;   // the server stopped before the program starts, closed once it
                                   // takes SIGTERM itself
    int comandos = 0;              // stopped as the program's n-th statement runs
    bool primeiraExibicao = false; // stopped as the window first shows
    bool emRepouso = false;        // stopped once the program is up and idle
};

void PrintTo(const MomentoDoFim& m, std::ostream* os) {
    *os << m.nome;
}

class FimDoPrograma : public ServidorFirebird, public ::testing::WithParamInterface<MomentoDoFim> {};

TEST_P(FimDoPrograma, WithTheServerStoppedEndsWithinFiveSecondsOfItsClose) {
    const MomentoDoFim& m = GetParam();
    const QString pasta = estacao(QStringLiteral("programa"));
    const pid_t servidor = static_cast<pid_t>(servidor_->pid());
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VOXA_INI_DIR"), pasta);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Each statement the program runs shows in its output.
    env.insert(QStringLiteral("VOXA_SQL_TRACE"), QStringLiteral("1"));
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::MergedChannels);
    const auto encerra = qScopeGuard([&] {
        ::kill(servidor, SIGCONT);
        if (const qint64 f = filhoDe(host.processId())) ::kill(static_cast<pid_t>(f), SIGKILL);
        host.kill();
        host.waitForFinished(10000);
    });
    if (m.antesDaPartida) ::kill(servidor, SIGSTOP);
    host.start(QStringLiteral(VOXA_HOST),
               {QStringLiteral("--program"), QStringLiteral(VOXA_PROGRAMA), QStringLiteral("--servidor"),
                QStringLiteral("VoxaTesteFim%1").arg(QCoreApplication::applicationPid())});
    ASSERT_TRUE(host.waitForStarted(30000));
    qint64 programa = 0;
    QElapsedTimer relogio;
    relogio.start();
    QByteArray saida;
    // The moment: the program catches SIGTERM (the server already stopped;
    // before, still loading its libraries, the signal's default would end
    // it), its n-th statement is traced, its window asks the host, or it is
    // up and runs nothing more for a while.
    QElapsedTimer quieto;
    quieto.start();
    int vistos = 0;
    bool chegou = false;
    while (!chegou && relogio.elapsed() < 180000 && host.state() == QProcess::Running) {
        host.waitForReadyRead(m.comandos || m.primeiraExibicao ? 2 : 50);
        const QByteArray novo = host.readAll();
        saida += novo;
        if (!programa) programa = filhoDe(host.processId());
        if (!programa) continue;
        const int comandos = static_cast<int>(saida.count("SQL: "));
        if (comandos != vistos) quieto.restart();
        vistos = comandos;
        const bool pediu = saida.contains("pedido do m");
        chegou = (m.antesDaPartida && trataOSinal(programa, QStringLiteral(VOXA_PROGRAMA), SIGTERM)) ||
                 (m.comandos && comandos >= m.comandos) || (m.primeiraExibicao && pediu) ||
                 (m.emRepouso && pediu && quieto.elapsed() > 1500);
    }
    ASSERT_TRUE(chegou) << "the program never reached the moment (" << vistos << " statements)\n"
                        << saida.right(4000).toStdString();
    if (!m.antesDaPartida) ::kill(servidor, SIGSTOP);
    if (m.antesDaPartida) {
        // The start goes on to its attach and waits there.
        host.waitForFinished(1000);
    }
    ASSERT_EQ(host.state(), QProcess::Running) << "the program ended by itself: " << saida.toStdString();

    relogio.restart();
    ::kill(static_cast<pid_t>(programa), SIGTERM);
    EXPECT_TRUE(host.waitForFinished(30000));
    const qint64 fim = relogio.elapsed();
    EXPECT_LT(fim, 5000) << "the program took " << fim << " ms to end";
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(programa)));
    if (host.state() == QProcess::NotRunning) {
        EXPECT_EQ(host.exitCode(), 128 + SIGTERM);
    }
    ::kill(servidor, SIGCONT);
    // The server answers again.
    EXPECT_EQ(linhas(QStringLiteral("SELECT 1 FROM RDB$DATABASE")), QStringList{QStringLiteral("1")});
}

INSTANTIATE_TEST_SUITE_P(
    ServidorFirebird, FimDoPrograma,
    ::testing::Values(MomentoDoFim{.nome = "WhileItsStartWaitsForTheServer", .antesDaPartida = true},
                      // The settings row, the first of the data module's.
                      MomentoDoFim{.nome = "AtItsFirstStatement", .comandos = 1},
                      // The PCASP engine's (its state's standard plans).
                      MomentoDoFim{.nome = "AtItsSixthStatement", .comandos = 6},
                      // The version check, on the window's thread.
                      MomentoDoFim{.nome = "AtItsTenthStatement", .comandos = 10},
                      // The window's data, before it shows.
                      MomentoDoFim{.nome = "AtItsThirteenthStatement", .comandos = 13},
                      MomentoDoFim{.nome = "AsItsWindowFirstShows", .primeiraExibicao = true},
                      MomentoDoFim{.nome = "OnceItIsUp", .emRepouso = true}),
    [](const ::testing::TestParamInfo<MomentoDoFim>& i) { return std::string(i.param.nome); });
#endif

// The send's commit goes out to a server that has stopped (the program
// stops it just before, as when the server stops in the middle of a send),
// and the user closes the main window with nothing clicked. The close gives
// the run up as "Abandonar" does, waits for the stopped server's taking back
// of the attachments only as long as its own waits allow, and the program
// ends by itself: code 0, no guard, no box. The file waits as its temporary
// file under its note. Once the server goes on, the next start settles the
// send as the database holds it (the file in place with its record, or
// neither), and tells it once.
TEST_F(ServidorFirebird, TheCloseWhileTheSendsCommitWaitsForAStoppedServerEndsTheProgramByItself) {
    basePropria();
    const pid_t servidor = static_cast<pid_t>(servidor_->pid());
    const auto continua = qScopeGuard([servidor] { ::kill(servidor, SIGCONT); });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VOXA_INI_DIR"), estacao(QStringLiteral("fechamento")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("usuario")));
    const QString arquivo = QStringLiteral("AUDESP4_TERMOADITIVO.XML");
    const QString enviados =
        QStringLiteral("SELECT COUNT(*) FROM CONTRATOSADITAMENTO WHERE ENVIOU_TCE = 'S'");
    const QStringList antes = linhas(enviados);
    const auto notas = [&] {
        return QDir(dir_.filePath(QStringLiteral("usuario/voxa-audesp/acertos")))
            .entryList(QDir::Files | QDir::Hidden)
            .size();
    };
    const auto fecha = [&env](const char* variavel, const QString& valor) {
        QProcessEnvironment e = env;
        e.insert(QString::fromLatin1(variavel), valor);
        return fechaOPrograma(QStringLiteral(VOXA_PROGRAMA), QStringLiteral(VOXA_HOST), e);
    };

    env.insert(QStringLiteral("VOXA_TESTE_FIM_SERVIDOR"), QString::number(servidor));
    const Fechamento f = fecha("VOXA_TESTE_FIM_NA_CONFIRMACAO", QStringLiteral("envio:servidor-parado"));
    env.remove(QStringLiteral("VOXA_TESTE_FIM_SERVIDOR"));
    EXPECT_TRUE(f.saida.contains("the run's commit has no answer; the main window closes"))
        << f.saida.constData();
    confereFimPorSiMesmo(f, "the send's commit at a stopped server");
    EXPECT_EQ(arquivosDeSaida(arquivo), QStringList());
    EXPECT_EQ(todosOsArquivos()
                  .filter(QRegularExpression(QStringLiteral("^\\.") + QRegularExpression::escape(arquivo)))
                  .size(),
              1)
        << qPrintable(todosOsArquivos().join(u' '));
    EXPECT_EQ(notas(), 1);

    ::kill(servidor, SIGCONT);
    const Fechamento inicio = fecha("VOXA_TESTE_FIM_AO_APARECER", QStringLiteral("1"));
    ASSERT_TRUE(inicio.terminou) << inicio.saida.constData();
    EXPECT_EQ(inicio.codigo, 0) << inicio.saida.constData();
    const bool registrado = linhas(enviados) != antes;
    const AvisoDoAcerto aviso = generation::avisoDoEnvio(arquivo, 1);
    EXPECT_EQ(inicio.saida.count("voxa: box: "), 1) << inicio.saida.constData();
    EXPECT_TRUE(
        inicio.saida.contains("voxa: box: " + (registrado ? aviso.gravado : aviso.naoGravado).toUtf8()))
        << inicio.saida.constData();
    EXPECT_EQ(arquivosDeSaida(arquivo), registrado ? QStringList{arquivo} : QStringList());
    EXPECT_EQ(todosOsArquivos(), arquivosDeSaida());
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE")),
              QStringList{QStringLiteral("0")});

    const Fechamento outro = fecha("VOXA_TESTE_FIM_AO_APARECER", QStringLiteral("1"));
    ASSERT_TRUE(outro.terminou) << outro.saida.constData();
    EXPECT_FALSE(outro.saida.contains("voxa: box: ")) << "told once: " << outro.saida.constData();
}
struct CasoLogin {
    const char* nome;
    bool senhaNoIni;
    const char* senhaNoAmbiente; // nullptr: not set
    int codigo;                  // the workstation's exit code
    const char* mensagem;        // a text its output shows
};

void PrintTo(const CasoLogin& c, std::ostream* os) {
    *os << c.nome;
}

class LoginDoServidor : public ServidorFirebird, public ::testing::WithParamInterface<CasoLogin> {};

TEST_P(LoginDoServidor, ComesFromTheConfigurationAndNeverShows) {
    const CasoLogin& c = GetParam();
    const QString pasta = estacao(QStringLiteral("e"), c.senhaNoIni);
    // "@SENHA@" stands for the right password.
    const QString senhaNoAmbiente =
        qstrcmp(c.senhaNoAmbiente, "@SENHA@") == 0 ? kSenha : QString::fromUtf8(c.senhaNoAmbiente);
    QProcessEnvironment extra;
    if (c.senhaNoAmbiente) extra.insert(QStringLiteral("VOXA_SERVIDOR_SENHA"), senhaNoAmbiente);
    auto p = inicia(pasta, 3, extra);
    const Fim f = espera(*p);
    EXPECT_EQ(f.codigo, c.codigo) << qPrintable(f.saida.right(4000));
    EXPECT_TRUE(f.saida.contains(QString::fromUtf8(c.mensagem))) << qPrintable(f.saida.right(4000));
    EXPECT_FALSE(f.saida.contains(kSenha));
    EXPECT_FALSE(f.saida.contains(kSenhaTce));
    if (c.senhaNoAmbiente) {
        EXPECT_FALSE(f.saida.contains(senhaNoAmbiente));
    }
}

INSTANTIATE_TEST_SUITE_P(
    ServidorFirebird, LoginDoServidor,
    ::testing::Values(CasoLogin{"IniFile", true, nullptr, 0, "Arquivos gerados com sucesso!"},
                      CasoLogin{"Environment", false, "@SENHA@", 0, "Arquivos gerados com sucesso!"},
                      // The server's refusal reads in Portuguese, not in Firebird's English.
                      CasoLogin{
                          "WrongPasswordInTheEnvironmentWins", true, "Errada-123", 2,
                          "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador"},
                      CasoLogin{"NoPassword", false, nullptr, 1, "Senha_Servidor"}),
    [](const ::testing::TestParamInfo<CasoLogin>& i) { return std::string(i.param.nome); });

} // namespace
} // namespace voxa::test
