// The run's end survives a killed process: a monthly run in a child process
// is killed at named points (before the delivery record's commit, between
// the commit and the files' rename, after the rename, the success box about
// to show), and after the program's next start the database and the output
// folder tell one story: the month is either delivered (DESCRITOR row, lock
// moved, file in place) or not recorded at all (no file, no temporary
// file); no pending row is left.
#include "DemoMunicipality.h"
#include "core/base/Dialogs.h"
#include "core/session/Globals.h"
#include "core/session/TDM.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxa::monthly::test {

namespace {

struct Estado {
    int descritores = 0;
    QDate trava;
    int pendentes = 0;
};

class Entrega : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        demo::DemoOptions o;
        o.dir = dir.path();
        o.year = 2024;
        o.entries = 40;
        layout = demo::createDemo(o);
        QDir().mkpath(layout.outputDir);
        // The lock starts before the month, so a delivery moves it.
        executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-01-31' WHERE EMPRESA = 1"));
        antes = le();
    }

    // Statements and readings on the demo database, with no connection kept
    // open (the embedded engine lets one process at a time open it).
    void executa(const QString& sql) {
        ScriptedDialogs silencio;
        TDM tdm({.pastaIni = layout.root});
        ASSERT_EQ(tdm.DataModuleCreate(), TDM::Inicio::Ok);
        db::Transaction tx(tdm.Conexao);
        tx.execute(sql);
        tx.commit();
    }
    Estado le() {
        ScriptedDialogs silencio;
        TDM tdm({.pastaIni = layout.root});
        EXPECT_EQ(tdm.DataModuleCreate(), TDM::Inicio::Ok);
        db::Transaction tx(tdm.Conexao);
        Estado e;
        e.descritores =
            tx.scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '03' "
                                     "AND EXERC = '2024' AND TIPO = 'CONTABIL'"))
                .toInt();
        e.trava = tx.scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate();
        if (tx.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                     "'VOXA_ARQUIVO_PENDENTE'"))
                .toInt() > 0)
            e.pendentes = tx.scalar(QStringLiteral("SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE")).toInt();
        return e;
    }

    // Runs the child; true when it was killed.
    bool executaFilha(const QByteArray& ponto, QString* saida = nullptr) {
        QProcess p;
        p.start(QStringLiteral(ENTREGA_FILHA), {layout.root, QString::fromLatin1(ponto)});
        EXPECT_TRUE(p.waitForFinished(120000)) << "the child did not end";
        if (saida)
            *saida = QString::fromLocal8Bit(p.readAllStandardOutput()) +
                     QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::CrashExit;
    }

    QString arquivo() const { return layout.outputDir + QStringLiteral("BALANCETE.XML"); }
    QStringList pasta() const {
        return QDir(layout.outputDir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir dir;
    demo::DemoLayout layout;
    Estado antes;
};

TEST_P(Entrega, AKilledRunLeavesTheMonthDeliveredOrNotRecorded) {
    const QByteArray ponto = GetParam();
    QString saida;
    ASSERT_TRUE(executaFilha(ponto, &saida))
        << "not killed at " << ponto.constData() << ": " << saida.toStdString();
    // The program's next start settles what the run left.
    ASSERT_FALSE(executaFilha("inicio", &saida)) << saida.toStdString();

    const Estado depois = le();
    const QDate fimDeMarco(2024, 3, 31);
    EXPECT_EQ(depois.pendentes, 0);
    if (ponto != "antes-do-registro") {
        // Recorded before the kill: rows, lock and the whole file together.
        EXPECT_EQ(depois.descritores, 1);
        EXPECT_EQ(depois.trava, fimDeMarco);
        EXPECT_EQ(pasta(), QStringList{QStringLiteral("BALANCETE.XML")});
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("<MesExercicio>3</MesExercicio>"));
        return;
    }
    // Killed before the commit: no row, the lock where it was, no file and
    // no temporary file.
    EXPECT_EQ(depois.descritores, 0);
    EXPECT_EQ(depois.trava, antes.trava);
    EXPECT_EQ(pasta(), QStringList());

    // The next run delivers the month.
    ASSERT_FALSE(executaFilha("-", &saida)) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Arquivos gerados com sucesso!"))) << saida.toStdString();
    const Estado final = le();
    EXPECT_EQ(final.descritores, 1);
    EXPECT_EQ(final.trava, fimDeMarco);
    EXPECT_EQ(final.pendentes, 0);
    EXPECT_EQ(pasta(), QStringList{QStringLiteral("BALANCETE.XML")});
}

INSTANTIATE_TEST_SUITE_P(PontosDoFim, Entrega,
                         ::testing::Values("antes-do-registro", "registro-gravado", "arquivo-renomeado",
                                           "caixa-de-sucesso"));

// A second instance on the same embedded database is told that the database
// is in use, with its path.
TEST_F(Entrega, SecondInstanceIsToldTheDatabaseIsInUse) {
    ScriptedDialogs silencio;
    TDM primeira({.pastaIni = layout.root});
    ASSERT_EQ(primeira.DataModuleCreate(), TDM::Inicio::Ok);
    QString saida;
    executaFilha("-", &saida);
    EXPECT_TRUE(saida.contains(
        QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.")))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("VOXA2024.FDB (em uso por outro programa)")))
        << QString(saida).replace(QLatin1Char('\r'), QLatin1Char('|')).toStdString();
}

} // namespace

} // namespace voxa::monthly::test
