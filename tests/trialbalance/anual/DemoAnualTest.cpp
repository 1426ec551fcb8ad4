// The demo municipality through the yearly balances: its diário is closed on
// 31 December, so an isolated run of the prefeitura writes the file.
#include "DemoTemplate.h"
#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/db/Firebird.h"
#include "trialbalance/anual/GeracaoAnual.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace voxa;
using namespace voxa::trialbalance::anual;

namespace {

// Copies a demo layout for 2024 into a temporary folder, opens its main database and runs the
// isolated package for one entity, with folder and codes read from the layout's own INI file. The
// XML is then checked by its name and by two elements of its text.
const test::DemoTemplate kDemo({.year = 2024, .entries = 400});

TEST(DemoAnual, ThePrefeituraOfTheDemoClosesItsYearAndGetsItsFile) {
    QTemporaryDir dir;
    const demo::DemoLayout layout = kDemo.copyTo(dir.path());
    db::Connection con;
    con.open({.database = layout.mainDb});
    ScriptedDialogs dialogos;
    LogAnualMemoria log;
    ImpressaoLog impressao;
    GeracaoAnual g(con, log, impressao);
    AmbienteAnual a;
    a.caminho = [&layout](const QString& secao, const QString& chave) {
        return IniFile(layout.audespIni).readString(secao, chave);
    };
    // The run date falls in the year after the balances: the file name is expected to carry 2024,
    // but AnoExercicio 2025.
    a.hoje = QDate(2025, 1, 20);
    const ResultadoAnual r = g.executa(
        {.pacote = Isolado, .entidade = QString::number(demo::DemoFacts::kPrefeitura), .balancos = true}, a);
    EXPECT_NE(r.fim, FimAnual::SemEncerramento);
    // Both outcomes leave a file to read, so the test goes on with either.
    ASSERT_TRUE(r.fim == FimAnual::Sucesso || r.fim == FimAnual::ComErros)
        << dialogos.texts().join(u'|').toStdString();
    EXPECT_TRUE(r.arquivo.endsWith(QStringLiteral("AUDESP_BALANCO_ISOLADO_2024.XML")));
    QFile f(r.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_TRUE(xml.contains("<gen:AnoExercicio>2025</gen:AnoExercicio>"));
    EXPECT_TRUE(xml.contains("<EntidadeCtb>6291</EntidadeCtb>"));
}

} // namespace
