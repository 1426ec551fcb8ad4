// Start-up of the central data module against a small set-up: the settings
// row, the layout names, the PCASP engine, the missing main database and the
// version check with its exact texts.
#include "DmSetup.h"

#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/config/Paths.h"
#include "core/session/AnexacaoAntecipada.h"
#include "core/session/DmBase.h"
#include "core/session/Globals.h"
#include "core/session/TDM.h"
#include "pcasp/MotorDaSessao.h"
#include "pcasp/TPCASP.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace voxa {
namespace {

using test::DmSetup;

TEST(TdmInicio, LeConfiguracaoECriaMotorPcasp) {
    ScriptedDialogs dialogs;
    DmSetup setup;
    TDM dm({.pastaIni = setup.pasta()});
    ASSERT_EQ(dm.DataModuleCreate(), TDM::Inicio::Ok);
    EXPECT_FALSE(dm.finalizar());
    EXPECT_TRUE(dm.Conexao.isOpen());
    EXPECT_EQ(dm.Conexao.params().database, setup.baseAno());
    EXPECT_EQ(dm.cliente(QStringLiteral("MEXER")), QLatin1String("2024"));
    EXPECT_EQ(dm.cliente(QStringLiteral("EST")), QLatin1String("SP"));
    EXPECT_EQ(ANO_EXERCICIO, QLatin1String("2024"));
    EXPECT_EQ(ANOSCHEMA, QLatin1String("2024"));
    EXPECT_EQ(SCHEMA_CONTASCORRENTES, QLatin1String("AUDESP_CONTASCORRENTES_2024_A"));
    EXPECT_EQ(DIGITOS_CONTA, 9);
    EXPECT_EQ(NIVEIS_CONTA, 6);
    // The PCASP database is attached at creation, the engine on it only at
    // its first use.
    EXPECT_TRUE(dm.ConexaoPCASP.isOpen());
    pcasp::MotorDaSessao motor(dm);
    EXPECT_FALSE(motor.criado());
    ASSERT_TRUE(motor.motor());
    EXPECT_TRUE(motor.criado());
    EXPECT_EQ(motor.motor()->GetUFPlano().isEmpty(), false);
    EXPECT_EQ(motor.motor(), motor.motor()); // one engine for the run
    // The engine's PCASP queries go through the session's one PCASP
    // connection, which stays open.
    EXPECT_TRUE(dm.ConexaoPCASP.isOpen());

    DM = &dm;
    EXPECT_TRUE(VERIFICA_VERSAO(true));
    EXPECT_TRUE(dialogs.shown().empty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_TRUE(dm.ConexaoPCASP.isOpen()); // the same connection, not a second one
    EXPECT_FALSE(dm.getVOXA_Empresa().size());
}

// The program's start-up creates the PCASP engine with the data module: its
// two queries (the settings row's pcasp, the state's ESTADOS_PCASP row) run
// during the creation, and an error in them fails the creation.
TEST(TdmInicio, CriacaoCriaOMotorPcaspComSuasDuasConsultas) {
    ScriptedDialogs dialogs;
    DmSetup setup;
    setup.pcasp(
        QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                       "UTILIZA_PLANO_PADRAO) VALUES ('SP', 'S', 'S', 'S');"));
    std::shared_ptr<pcasp::IPCASP> PCASP_OBJ;
    {
        TDM dm({.pastaIni = setup.pasta(), .criaMotorPcasp = pcasp::MotorDaSessao::criacao(PCASP_OBJ)});
        ASSERT_EQ(dm.DataModuleCreate(), TDM::Inicio::Ok);
        ASSERT_TRUE(PCASP_OBJ);
        // What both queries read at the creation, kept when the rows change.
        setup.principal(QStringLiteral("UPDATE CADCLI SET PCASP = 'N';"));
        setup.pcasp(QStringLiteral("UPDATE ESTADOS_PCASP SET UTILIZA_PLANO_PADRAO = 'N';"));
        EXPECT_TRUE(std::static_pointer_cast<pcasp::TPCASP>(PCASP_OBJ)->pcaspAtivo());
        EXPECT_TRUE(PCASP_OBJ->GetUtilizaPlanoPadrao());
        PCASP_OBJ.reset();
    }
    // The next start reads them again.
    {
        TDM dm({.pastaIni = setup.pasta(), .criaMotorPcasp = pcasp::MotorDaSessao::criacao(PCASP_OBJ)});
        ASSERT_EQ(dm.DataModuleCreate(), TDM::Inicio::Ok);
        ASSERT_TRUE(PCASP_OBJ);
        EXPECT_FALSE(std::static_pointer_cast<pcasp::TPCASP>(PCASP_OBJ)->pcaspAtivo());
        EXPECT_FALSE(PCASP_OBJ->GetUtilizaPlanoPadrao());
        PCASP_OBJ.reset();
    }
    // Without the state table the creation fails with the database's error.
    setup.pcasp(QStringLiteral("DROP TABLE ESTADOS_PCASP;"));
    TDM dm({.pastaIni = setup.pasta(), .criaMotorPcasp = pcasp::MotorDaSessao::criacao(PCASP_OBJ)});
    EXPECT_THROW(dm.DataModuleCreate(), db::FbError);
    EXPECT_FALSE(PCASP_OBJ);
    EXPECT_TRUE(dialogs.shown().empty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
}

TEST(TdmInicio, BaseAusenteEncerraSemJanelaPrincipal) {
    ScriptedDialogs dialogs;
    DmSetup setup(QStringLiteral("2023"), false);
    TDM dm({.pastaIni = setup.pasta()});
    EXPECT_EQ(dm.DataModuleCreate(), TDM::Inicio::BaseNaoEncontrada);
    EXPECT_TRUE(dm.finalizar());
    EXPECT_FALSE(dm.Conexao.isOpen());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Erro na Base de Dados"));
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
        QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r")));
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith(QStringLiteral("VOXA2023.FDB (arquivo não existe)")))
        << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(dialogs.shown()[0].kind, DialogKind::Error);
}

// The Part's text, then the path and why it could not be opened.
TEST(TdmInicio, CausaDaFalhaNaAberturaDaBase) {
    struct Caso {
        const char* nome;
        std::function<void(const DmSetup&)> estraga;
        const char* causa;
    } const casos[] = {
        {"arquivo ausente", [](const DmSetup& s) { QFile::remove(s.baseAno()); }, "(arquivo não existe)"},
        {"não é um banco",
         [](const DmSetup& s) {
             QFile f(s.baseAno());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(64 * 1024, 'x'));
         },
         "(não é um banco de dados)"},
        {"servidor que não responde",
         [](const DmSetup& s) {
             IniFile ini(s.pasta() + QStringLiteral("VOXA.INI"));
             ini.writeString(QStringLiteral("VOXA"), QStringLiteral("Servidor"),
                             QStringLiteral("127.0.0.1/1"));
             ini.writeString(QStringLiteral("VOXA"), QStringLiteral("Senha_Servidor"), QStringLiteral("x"));
             ASSERT_TRUE(ini.save());
         },
         "(servidor não responde)"},
    };
    // The same message whether the program attached ahead or not.
    for (const Caso& c : casos)
        for (const bool antes : {false, true}) {
            SCOPED_TRACE(c.nome);
            SCOPED_TRACE(antes ? "anexada antes" : "anexada na criação");
            ScriptedDialogs dialogs;
            DmSetup setup;
            c.estraga(setup);
            setApplicationFolder(setup.pasta());
            const TDM::Opcoes opcoes{.pastaIni = setup.pasta()};
            std::optional<AnexacaoAntecipada> antecipada;
            if (antes) antecipada.emplace([opcoes] { return TDM::alvosIniciais(opcoes); });
            TDM dm({.pastaIni = setup.pasta(), .antecipada = antecipada ? &*antecipada : nullptr});
            EXPECT_EQ(dm.DataModuleCreate(), TDM::Inicio::BaseNaoEncontrada);
            ASSERT_EQ(dialogs.shown().size(), 1u);
            const QString texto = dialogs.shown()[0].text;
            EXPECT_TRUE(texto.startsWith(QStringLiteral(
                "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r")));
            EXPECT_TRUE(texto.contains(QStringLiteral("VOXA2024.FDB"))) << texto.toStdString();
            EXPECT_TRUE(texto.endsWith(QString::fromUtf8(c.causa))) << texto.toStdString();
            EXPECT_FALSE(dm.Conexao.isOpen());
        }
}

// The users' attachments of the database `con` is on.
int anexacoes(db::Connection& con) {
    db::Transaction tx(con);
    return tx.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"))
        .toInt();
}

// Attached ahead on a worker, as the program does while it connects to the
// display: the creation takes both attachments, and the session still has
// one of each database. A target the worker had differently, or could not
// work out, is attached by the creation itself; the other stays unused and
// ends with the object.
TEST(TdmInicio, TomaAsAnexacoesFeitasAntes) {
    struct Caso {
        const char* nome;
        std::function<std::vector<AnexacaoAntecipada::Alvo>(const TDM::Opcoes&)> alvos;
        int anexacoesDaPrincipal; // while the object lives: 2 when one went unused
    } const casos[] = {
        {"os alvos da criação", [](const TDM::Opcoes& o) { return TDM::alvosIniciais(o); }, 1},
        {"outro usuário na principal",
         [](const TDM::Opcoes& o) {
             auto a = TDM::alvosIniciais(o);
             a[0].params.user = QStringLiteral("OUTRO");
             return a;
         },
         2},
        {"só a principal",
         [](const TDM::Opcoes& o) {
             auto a = TDM::alvosIniciais(o);
             a.pop_back();
             return a;
         },
         1},
        {"alvos com erro",
         [](const TDM::Opcoes&) -> std::vector<AnexacaoAntecipada::Alvo> {
             throw std::runtime_error("VOXA.INI ilegível");
         },
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedDialogs dialogs;
        DmSetup setup;
        setApplicationFolder(setup.pasta());
        const TDM::Opcoes opcoes{.pastaIni = setup.pasta()};
        {
            AnexacaoAntecipada antes([&c, opcoes] { return c.alvos(opcoes); });
            TDM dm({.pastaIni = setup.pasta(), .antecipada = &antes});
            ASSERT_EQ(dm.DataModuleCreate(), TDM::Inicio::Ok);
            EXPECT_TRUE(dialogs.shown().empty());
            EXPECT_EQ(dm.Conexao.params().user, QStringLiteral("TSBFWSI3"));
            EXPECT_EQ(dm.cliente(QStringLiteral("MEXER")), QLatin1String("2024"));
            EXPECT_EQ(anexacoes(dm.Conexao), c.anexacoesDaPrincipal);
            EXPECT_EQ(anexacoes(dm.ConexaoPCASP), 1);
            // What was taken is handed out once.
            const auto alvos = TDM::alvosIniciais(opcoes);
            db::Connection outra;
            EXPECT_EQ(antes.tomar(alvos[0], outra).has_value(), false);
            EXPECT_FALSE(outra.isOpen());
        }
        // Nothing is left attached.
        db::Connection depois;
        depois.open({.database = setup.baseAno()});
        EXPECT_EQ(anexacoes(depois), 1);
    }
}

// After attaching, the worker runs the target's first statements, up to the
// first that fails, and hands the attachment over all the same, with no
// transaction left. A sequence counts the runs.
TEST(TdmInicio, AnexacaoAntecipadaRodaAsPrimeirasConsultas) {
    struct Caso {
        const char* nome;
        std::vector<QLatin1String> consultas;
        int rodadas;
    } const casos[] = {
        {"duas consultas",
         {QLatin1String("SELECT GEN_ID(AQUECIDA, 1) FROM RDB$DATABASE"),
          QLatin1String("SELECT GEN_ID(AQUECIDA, 1) FROM RDB$DATABASE")},
         2},
        {"a primeira falha",
         {QLatin1String("SELECT * FROM NAO_EXISTE"),
          QLatin1String("SELECT GEN_ID(AQUECIDA, 1) FROM RDB$DATABASE")},
         0},
        {"nenhuma", {}, 0},
    };
    DmSetup setup;
    setApplicationFolder(setup.pasta());
    {
        db::Connection con;
        con.open({.database = setup.baseAno()});
        con.executeImmediate(QStringLiteral("CREATE SEQUENCE AQUECIDA"));
    }
    const auto contagem = [](db::Connection& con) {
        db::Transaction tx(con);
        const int n = tx.scalar(QStringLiteral("SELECT GEN_ID(AQUECIDA, 0) FROM RDB$DATABASE")).toInt();
        tx.commit();
        return n;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        int antesDaCriacao = 0;
        {
            db::Connection con;
            con.open({.database = setup.baseAno()});
            antesDaCriacao = contagem(con);
        }
        AnexacaoAntecipada::Alvo alvo = TDM::alvosIniciais({.pastaIni = setup.pasta()})[0];
        alvo.primeirasConsultas = c.consultas;
        AnexacaoAntecipada antes([alvo] { return std::vector{alvo}; });
        db::Connection con;
        const std::optional<TesteBanco> t = antes.tomar(alvo, con);
        ASSERT_TRUE(t.has_value());
        EXPECT_TRUE(t->ok);
        ASSERT_TRUE(con.isOpen());
        EXPECT_EQ(con.activeTransactions(), 0);
        EXPECT_EQ(contagem(con) - antesDaCriacao, c.rodadas);
    }
}

TEST(TdmInicio, PlanoAusenteEncerra) {
    ScriptedDialogs dialogs;
    DmSetup setup;
    QFile::remove(setup.basePcasp());
    TDM dm({.pastaIni = setup.pasta()});
    EXPECT_EQ(dm.DataModuleCreate(), TDM::Inicio::PlanoNaoEncontrado);
    EXPECT_TRUE(dm.finalizar());
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral(
        "Base de Dados com o plano de contas AUDESP não encontrada TCE_PCASP.FDB!!! O Sistema será "
        "finalizado.\r\r")));
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith(QStringLiteral("TCE_PCASP.FDB (arquivo não existe)")))
        << dialogs.shown()[0].text.toStdString();
}

TEST(TdmInicio, VerificaVersao) {
    const QString titulo =
        QStringLiteral("Para utilizar essa versão do contas! É necessário ATUALIZAR O \"Diário / Razão "
                       "PCASP - Eventos Contábeis\" no mínimo para a Versão 8.21.0.");
    struct Caso {
        int script;
        int versao;
        bool mostra;
        bool esperado;
        QString texto; // empty: no message
    };
    const Caso casos[] = {
        {10333, 230, true, false,
         QStringLiteral(
             "Para utilizar essa versão do contas! É necessário ATUALIZAR O TABDEF no mínimo para o script "
             "10334 !\rO script atual do seu banco de dados é 10333.\rO módulo será finalizado!")},
        {10333, 230, false, false, {}},
        {10334, 229, true, false,
         titulo + QStringLiteral("230 !\rA versão atual é 8.21.0.229.\rO módulo será finalizado!")},
        {10334, 229, false, false, {}},
        {10334, 230, true, true, {}},
        {10400, 231, true, true, {}},
    };
    ScriptedDialogs dialogs;
    DmSetup setup;
    TDM dm({.pastaIni = setup.pasta()});
    ASSERT_EQ(dm.DataModuleCreate(), TDM::Inicio::Ok);
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.script << "/" << c.versao << " mostra " << c.mostra);
        {
            db::Transaction tx(dm.Conexao);
            tx.execute(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = ?"), {c.script});
            tx.commit();
        }
        setup.pcasp(QStringLiteral("UPDATE VERSAO SET NROVERSAO = %1;").arg(c.versao));
        dialogs.clear();
        EXPECT_EQ(VERIFICA_VERSAO(dm, c.mostra), c.esperado);
        if (c.texto.isEmpty()) {
            EXPECT_TRUE(dialogs.shown().empty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].text, c.texto);
            EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Atenção"));
        }
        EXPECT_TRUE(dm.ConexaoPCASP.isOpen()); // the session's one attachment, kept
    }

    // A PCASP database that cannot be read: the message is shown whatever
    // Mostra says.
    setup.pcasp(QStringLiteral("DROP TABLE VERSAO;"));
    {
        db::Transaction tx(dm.Conexao);
        tx.execute(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 10334"));
        tx.commit();
    }
    dialogs.clear();
    EXPECT_FALSE(VERIFICA_VERSAO(dm, false));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, titulo + QStringLiteral(" 230 !\rO módulo será finalizado!"));
}

TEST(TdmBaseModulo, ConexaoEMensagens) {
    ScriptedDialogs dialogs;
    DM = nullptr;
    {
        TdmBase semDm;
        EXPECT_EQ(semDm.Conexao(), nullptr);
        EXPECT_EQ(semDm.log().conexaoProjeto(), nullptr);
    }
    DmSetup setup;
    TDM dm({.pastaIni = setup.pasta(), .criarPcasp = false});
    ASSERT_EQ(dm.DataModuleCreate(), TDM::Inicio::Ok);
    DM = &dm;
    TdmBase base;
    EXPECT_EQ(base.Conexao(), &dm.Conexao);
    EXPECT_EQ(base.log().conexaoProjeto(), &dm.Conexao);
    base.sqlAux.setCommandText(QStringLiteral("SELECT COUNT(*) FROM LOG_DB"));
    base.abrir(base.sqlAux);
    EXPECT_EQ(base.sqlAux.value(0, 0).toInt(), 0);
    // The audit operations write nothing.
    base.log().Log_Login(QStringLiteral("ANA"));
    base.log().Log_SQL(QStringLiteral("ANA"), QStringLiteral("x"), TAcao::acSQL);
    REGISTRA_LOG(QStringLiteral("ANA"), QStringLiteral("TABFUNDOINVEST"), nullptr, 1);
    base.abrir(base.sqlAux);
    EXPECT_EQ(base.sqlAux.value(0, 0).toInt(), 0);

    base.Condicao = tCondicao::tIncluindo;
    base.MsgErro = QStringLiteral("erro");
    base.TabFocus2 = QStringLiteral("aba");
    base.LimparMsgs();
    EXPECT_TRUE(base.MsgErro.isEmpty());
    EXPECT_TRUE(base.TabFocus2.isEmpty());
    EXPECT_TRUE(base.Incluindo());
    DM = nullptr;
}

TEST(TdmServicos, DiretorioTestaOuCriaAPasta) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString existente = base.path();
    const QString nova = base.filePath(QStringLiteral("a/b/c"));
    QFile arquivo(base.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QString sobArquivo = base.filePath(QStringLiteral("arquivo/sub"));

    EXPECT_TRUE(TDM::diretorio(existente, false));
    EXPECT_FALSE(TDM::diretorio(nova, false));
    EXPECT_FALSE(QDir(nova).exists());
    EXPECT_TRUE(TDM::diretorio(nova, true));
    EXPECT_TRUE(QDir(nova).exists());
    // A folder that cannot be created is not reported as there.
    EXPECT_FALSE(TDM::diretorio(sobArquivo, true));
}

} // namespace
} // namespace voxa

namespace voxa::test {

// The embedded engine keeps its lock files in a folder of this system user
// alone, so another user's program on the same machine is never blocked.
TEST(TdmInicio, MotorUsaPastaDeTravasDoUsuario) {
    ScriptedDialogs dialogs;
    DmSetup setup;
    TDM dm({.pastaIni = setup.pasta()});
    ASSERT_EQ(dm.DataModuleCreate(), TDM::Inicio::Ok);
    const QByteArray pasta = qgetenv("FIREBIRD_LOCK");
    ASSERT_FALSE(pasta.isEmpty());
    struct stat info {};
    ASSERT_EQ(::lstat(pasta.constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, ::getuid());
    EXPECT_EQ(info.st_mode & 077, 0u);
    EXPECT_TRUE(QByteArray(pasta).contains(QByteArray::number(::getuid())) ||
                pasta.startsWith(qgetenv("XDG_RUNTIME_DIR")));
    // The engine's own files are there.
    EXPECT_FALSE(
        QDir(QString::fromLocal8Bit(pasta)).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
}

} // namespace voxa::test
