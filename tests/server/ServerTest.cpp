// The module against a real Firebird server: two workstations run the
// balancete contábil of the same month at once, and the server login comes
// from the configuration and never shows. The server is the tests' own (see
// FirebirdServer.h); without the server program the tests skip themselves.
#include "DemoTemplate.h"
#include "FirebirdServer.h"

#include "core/config/IniFile.h"
#include "core/db/Firebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <cstdio>
#include <memory>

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

    // A workstation's INI folder: VOXA.INI naming the server (with the
    // login keys given) and AUDESP.INI with the shared output folder.
    QString estacao(const QString& nome, bool comSenha = true) {
        const QString pasta = dir_.filePath(nome) + QLatin1Char('/');
        QDir().mkpath(pasta);
        QFile::copy(layout_->audespIni, pasta + QStringLiteral("AUDESP.INI"));
        IniFile ini(pasta + QStringLiteral("VOXA.INI"));
        const QString s = QStringLiteral("VOXA");
        ini.writeString(s, QStringLiteral("Ano"), QStringLiteral("2024"));
        ini.writeString(s, QStringLiteral("Servidor"), servidor_->host());
        ini.writeString(s, QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
        for (const char* chave : {"Caminho_Base_Dados", "Diretorio_Servidor", "Caminho_Base_Dados_TABDEF",
                                  "Diretorio_Servidor_TABDEF"})
            ini.writeString(s, QLatin1String(chave), layout_->root);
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
                                     const QProcessEnvironment& extra = QProcessEnvironment()) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VOXA_SQL_TRACE"), QStringLiteral("1"));
        for (const QString& k : extra.keys())
            env.insert(k, extra.value(k));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(VOXA_SERVER_CLIENT), {pastaIni, QString::number(mes)});
        return p;
    }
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
        p.database = servidor_->remotePath(layout_->mainDb);
        p.user = QStringLiteral("TSBFWSI3");
        p.password = kSenha;
        return p;
    }
    QStringList linhas(const QString& sql) {
        db::Connection con;
        con.open(principal());
        db::Transaction tx(con);
        db::Statement st(tx, sql);
        QStringList out;
        for (auto rs = st.query(); rs.next();) {
            QStringList campos;
            for (int c = 0; c < rs.columnCount(); ++c)
                campos << (rs.isNull(c) ? QStringLiteral("NULL") : rs.toString(c).trimmed());
            out << campos.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList arquivosDeSaida() const {
        return QDir(layout_->outputDir).entryList(QDir::Files, QDir::Name);
    }

    static FirebirdServer* servidor_;
    static demo::DemoLayout* layout_;
    static QString* semServidor_; // why the tests skip
    static QString* falha_;       // why the server did not start
    QTemporaryDir dir_;
};

FirebirdServer* ServidorFirebird::servidor_ = nullptr;
demo::DemoLayout* ServidorFirebird::layout_ = nullptr;
QString* ServidorFirebird::semServidor_ = nullptr;
QString* ServidorFirebird::falha_ = nullptr;

bool ehXmlCompleto(const QByteArray& bytes) {
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    const bool ok = doc != nullptr;
    xmlFreeDoc(doc);
    return ok;
}

TEST_F(ServidorFirebird, TwoWorkstationsRunTheBalanceteOfOneMonthAtOnce) {
    const QString a = estacao(QStringLiteral("a"));
    const QString b = estacao(QStringLiteral("b"));
    auto pa = inicia(a, 3);
    auto pb = inicia(b, 3);
    const std::vector<Fim> fins = esperaTodos({pa.get(), pb.get()});
    const Fim& fa = fins[0];
    const Fim& fb = fins[1];
    EXPECT_EQ(fa.codigo, 0) << qPrintable(fa.saida.right(4000));
    EXPECT_EQ(fb.codigo, 0) << qPrintable(fb.saida.right(4000));
    for (const QString& saida : {fa.saida, fb.saida}) {
        EXPECT_FALSE(saida.contains(kSenha));
        EXPECT_FALSE(saida.contains(kSenhaTce));
    }

    // One complete file in the shared folder, and nothing half-written beside it.
    const QStringList arquivos = arquivosDeSaida();
    ASSERT_EQ(arquivos.size(), 1) << qPrintable(arquivos.join(u'|'));
    QFile f(layout_->outputDir + arquivos.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    f.close();
    EXPECT_TRUE(ehXmlCompleto(conteudo));

    // One DESCRITOR row per kind and entity of the month.
    const QStringList descritor = linhas(QStringLiteral(
        "SELECT TIPO, ENTIDADE_VOXA, COUNT(*) FROM DESCRITOR WHERE MES = '03' AND EXERC = '2024'"
        " GROUP BY TIPO, ENTIDADE_VOXA ORDER BY TIPO, ENTIDADE_VOXA"));
    EXPECT_EQ(descritor, QStringList{QStringLiteral("CONTABIL|1|1")});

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
                      CasoLogin{"WrongPasswordInTheEnvironmentWins", true, "Errada-123", 2,
                                "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador"},
                      CasoLogin{"NoPassword", false, nullptr, 1, "Senha_Servidor"}),
    [](const ::testing::TestParamInfo<CasoLogin>& i) { return std::string(i.param.nome); });

} // namespace
} // namespace voxa::test
