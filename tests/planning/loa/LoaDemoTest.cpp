// The LOA files on the demo municipality through the planning run: the
// initial file, and the updated file of each quadrimester with the demo's
// decrees of March, June and July.
#include "DemoTemplate.h"

#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "planning/ExecucaoPlanejamento.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

const test::DemoTemplate kDemo({.year = 2024, .entries = 400});

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(LoaDemo, ArquivosDaLoaNoMunicipioDeDemonstracao) {
    QTemporaryDir dir;
    const demo::DemoLayout layout = kDemo.copyTo(dir.path());
    db::Connection con;
    db::ConnectionParams p;
    p.database = layout.mainDb;
    con.open(p);
    const AmbientePlanejamento ambiente{
        .conexao = con,
        .caminho = [&](const QString& s,
                       const QString& k) { return IniFile(layout.audespIni).readString(s, k); },
        .executavelPpa = IniFile(layout.voxaIni).readString(VoxaIni::kSection, VoxaIni::kExecutavelPpa),
        .pastaPrograma = layout.root,
        .hoje = QDate(2024, 12, 31)};
    ScriptedDialogs dialogos;
    TdmInicial dm(con);

    const struct {
        Pacote pacote;
        std::optional<Quadrimestre> q;
        const char* arquivo;
        const char* contem;
    } casos[] = {
        {Pacote::Inicial, std::nullopt, "AUDESP_LOA_INICIAL_2024_A.XML", "<SumarioLOA>"},
        {Pacote::Atualizado, Quadrimestre::Primeiro, "AUDESP_LOA_ATUALIZADO_2024_01QUAD_A.XML",
         "<QuadroAnexo18>"},
        {Pacote::Atualizado, Quadrimestre::Segundo, "AUDESP_LOA_ATUALIZADO_2024_02QUAD_A.XML",
         "<aux:Numero>210/2024</aux:Numero>"},
        {Pacote::Atualizado, Quadrimestre::Terceiro, "AUDESP_LOA_ATUALIZADO_2024_03QUAD_A.XML",
         "<aux:Numero>245/2024</aux:Numero>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        dialogos.clear();
        EscolhasPlanejamento e{.pacote = c.pacote, .quadrimestre = c.q};
        e.marcados[ItemLoa] = true;
        LogPlanejamentoMemoria log;
        const FimExecucao fim = executaPlanejamento(e, ambiente, dm, log);
        EXPECT_TRUE(fim == FimExecucao::Sucesso || fim == FimExecucao::ComErros)
            << log.memo.join(u'\n').toStdString();
        const QByteArray bytes = conteudo(layout.outputDir + QString::fromLatin1(c.arquivo));
        ASSERT_FALSE(bytes.isEmpty()) << log.memo.join(u'\n').toStdString();
        EXPECT_TRUE(bytes.contains(c.contem));
        EXPECT_TRUE(bytes.contains("<ProgramaContinuadoAnual>"));
    }
}

} // namespace
