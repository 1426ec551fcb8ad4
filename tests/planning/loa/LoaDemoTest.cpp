// The LOA files on the demo municipality through the planning run: the
// initial file, and the updated file of each quadrimester with the demo's
// decrees of March, June and July.
#include "DemoPlano.h"

#include "core/base/Dialogs.h"
#include "planning/ExecucaoPlanejamento.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(LoaDemo, ArquivosDaLoaNoMunicipioDeDemonstracao) {
    test::DemoPlano plano(QDate(2024, 12, 31));
    const demo::DemoLayout& layout = plano.layout;
    const AmbientePlanejamento& ambiente = plano.ambiente;
    TdmInicial& dm = plano.dm;
    ScriptedDialogs& dialogos = plano.dialogos;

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
