// The LOA files on the demo municipality through the planning run: the
// initial file, and the updated file of each quadrimester with the demo's
// decrees of May, June and July and their launches; both values of
// CADCLI.ADP_SOMAMETA.
#include "DemoPlano.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "planning/ExecucaoPlanejamento.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

using test::conteudo;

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
        std::vector<const char*> contem;
        bool programas;
    } casos[] = {
        {Pacote::Inicial, std::nullopt, "AUDESP_LOA_INICIAL_2024_A.XML", {"<SumarioLOA>"}, true},
        // The first quadrimester has no decree: nothing to declare.
        {Pacote::Atualizado,
         Quadrimestre::Primeiro,
         "AUDESP_LOA_ATUALIZADO_2024_01QUAD_A.XML",
         {"<DeclaracaoNegativa>Nenhum dado a declarar</DeclaracaoNegativa>"},
         false},
        // Decree 210's launch of the year before is an entry of its own, its
        // launch of September (after the cut-off) is left out, the launch
        // without decree counts in the totals only, the 'EX' line nowhere.
        {Pacote::Atualizado,
         Quadrimestre::Segundo,
         "AUDESP_LOA_ATUALIZADO_2024_02QUAD_A.XML",
         {"<aux:Numero>210/2024</aux:Numero>", "<aux:Numero>210/2023</aux:Numero>",
          "<SuplementacaoSuperavit>120000.00</SuplementacaoSuperavit>",
          "<TotalSuplementacaoAnulacao>125000.00</TotalSuplementacaoAnulacao>",
          "<TotalSuplementacaoSuperavit>120000.00</TotalSuplementacaoSuperavit>", "<ProgramaNaoContinuado>"},
         true},
        {Pacote::Atualizado,
         Quadrimestre::Terceiro,
         "AUDESP_LOA_ATUALIZADO_2024_03QUAD_A.XML",
         {"<aux:Numero>245/2024</aux:Numero>",
          "<TotalSuplementacaoSuperavit>150000.00</TotalSuplementacaoSuperavit>"},
         true},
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
        for (const char* t : c.contem)
            EXPECT_TRUE(bytes.contains(t)) << t;
        EXPECT_EQ(bytes.contains("<ProgramaContinuadoAnual>"), c.programas);
    }

    // Both values of CADCLI.ADP_SOMAMETA: the two plan actions of the
    // mayor's office's 2001 have their goals summed, or the first one's.
    const std::pair<const char*, const char*> somas[] = {{"S", "125"}, {"P", "100"}};
    for (const auto& [valor, quantidade] : somas) {
        SCOPED_TRACE(valor);
        {
            db::Transaction tx(plano.con);
            tx.execute(u"UPDATE CADCLI SET ADP_SOMAMETA = ?"_s, {QString::fromLatin1(valor)});
            tx.commit();
        }
        EscolhasPlanejamento e{.pacote = Pacote::Atualizado, .quadrimestre = Quadrimestre::Segundo};
        e.marcados[ItemLoa] = true;
        LogPlanejamentoMemoria log;
        executaPlanejamento(e, ambiente, dm, log);
        const QByteArray bytes = conteudo(layout.outputDir + u"AUDESP_LOA_ATUALIZADO_2024_02QUAD_A.XML"_s);
        const qsizetype acao = bytes.indexOf("<gen:UE>211</gen:UE>");
        ASSERT_GE(acao, 0);
        const qsizetype meta = bytes.indexOf("<QuantidadeMetaFisica>", acao);
        EXPECT_EQ(bytes.mid(meta, 40).split('<').value(1), QByteArray("QuantidadeMetaFisica>") + quantidade);
    }
}

} // namespace
