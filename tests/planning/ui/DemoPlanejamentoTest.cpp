// The demo municipality's plan through the planning run: the cadastre of
// each quadrimester takes the programs included by that quadrimester's law,
// the resend and initial files are written, and the LDO item finds the
// PPA/LDO module the demo configures.
#include "DemoPlano.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "planning/ExecucaoPlanejamento.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

using test::conteudo;

TEST(DemoPlanejamento, QuadrimestresDoPlanoDeDemonstracao) {
    test::DemoPlano plano(QDate(2024, 12, 31));
    const demo::DemoLayout& layout = plano.layout;
    const AmbientePlanejamento& ambiente = plano.ambiente;
    TdmInicial& dm = plano.dm;
    ScriptedDialogs& dialogos = plano.dialogos;

    const struct {
        Quadrimestre q;
        const char* arquivo;
        const char* programa; // included in that quadrimester
    } casos[] = {
        {Quadrimestre::Primeiro, "AUDESP_CADASTRO_PLANEJAMENTO_01QUAD.XML", nullptr},
        {Quadrimestre::Segundo, "AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML",
         "<NumeroPrograma>0004</NumeroPrograma>"},
        {Quadrimestre::Terceiro, "AUDESP_CADASTRO_PLANEJAMENTO_03QUAD.XML",
         "<NumeroPrograma>0005</NumeroPrograma>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        EscolhasPlanejamento e{.pacote = Pacote::Atualizado, .quadrimestre = c.q};
        e.marcados[ItemCadastros] = e.marcados[ItemReenvio] = true;
        LogPlanejamentoMemoria log;
        const FimExecucao fim = executaPlanejamento(e, ambiente, dm, log);
        EXPECT_TRUE(fim == FimExecucao::Sucesso || fim == FimExecucao::ComErros)
            << log.memo.join(u'\n').toStdString();
        const QByteArray bytes = conteudo(layout.outputDir + QString::fromLatin1(c.arquivo));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes.contains("<gen:CicloOrcamento>5</gen:CicloOrcamento>"));
        if (c.programa) {
            EXPECT_TRUE(bytes.contains(c.programa));
        }
        EXPECT_FALSE(conteudo(layout.outputDir + u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s).isEmpty());
    }

    // The initial package with the LDO item: the module is there, and the
    // initial LDO file is written.
    EscolhasPlanejamento e{.pacote = Pacote::Inicial};
    e.marcados[ItemCadastros] = e.marcados[ItemLdo] = true;
    LogPlanejamentoMemoria log;
    dialogos.clear();
    const FimExecucao fimInicial = executaPlanejamento(e, ambiente, dm, log);
    EXPECT_TRUE(fimInicial == FimExecucao::Sucesso || fimInicial == FimExecucao::ComErros);
    EXPECT_FALSE(conteudo(layout.outputDir + u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML"_s).isEmpty());
    EXPECT_FALSE(conteudo(layout.outputDir + u"AUDESP_LDO_INICIAL_2024_A.XML"_s).isEmpty());
}

// The updated PPA and LDO of the third quadrimester on the demo plan: the
// revenue deduction, the two records of the education action as one, and
// the fiscal goals of the four codes with both debts.
TEST(DemoPlanejamento, PpaELdoAtualizadosDoPlanoDeDemonstracao) {
    test::DemoPlano plano(QDate(2024, 12, 31));
    const demo::DemoLayout& layout = plano.layout;
    const AmbientePlanejamento& ambiente = plano.ambiente;
    TdmInicial& dm = plano.dm;
    EscolhasPlanejamento e{.pacote = Pacote::Atualizado, .quadrimestre = Quadrimestre::Terceiro};
    e.marcados[ItemPpa] = e.marcados[ItemLdo] = true;
    LogPlanejamentoMemoria log;
    const FimExecucao fim = executaPlanejamento(e, ambiente, dm, log);
    EXPECT_TRUE(fim == FimExecucao::Sucesso || fim == FimExecucao::ComErros)
        << log.memo.join(u'\n').toStdString();
    const QByteArray ppa = conteudo(layout.outputDir + u"AUDESP_PPA_ATUALIZADO_2024_03QUAD_A.XML"_s);
    ASSERT_FALSE(ppa.isEmpty()) << log.memo.join(u'\n').toStdString();
    EXPECT_TRUE(ppa.contains("<Codigo>17000000</Codigo>"));
    EXPECT_EQ(ppa.count("<ReceitaDeducao>2</ReceitaDeducao>"), 1);
    EXPECT_EQ(ppa.count("<CodigoAcao>2002</CodigoAcao>"), 1);
    const QByteArray ldo = conteudo(layout.outputDir + u"AUDESP_LDO_ATUALIZADO_2024_03QUAD_A.XML"_s);
    ASSERT_FALSE(ldo.isEmpty()) << log.memo.join(u'\n').toStdString();
    EXPECT_TRUE(ldo.contains("<MetasDespesasAnuais>31500000.00</MetasDespesasAnuais>"));
    EXPECT_TRUE(ldo.contains("<ResultadoPrimario>-250000.50</ResultadoPrimario>"));
    EXPECT_TRUE(ldo.contains("<MontanteDaDividaFlutuante>650000.75</MontanteDaDividaFlutuante>"));
}

// With a program of type 'E' added to the demo plan, the updated package of
// the second quadrimester is still delivered whole: the cadastre, PPA, LDO
// and LOA files, the error log holding only that program's two lines (sent
// as continued, without indicator).
TEST(DemoPlanejamento, PacoteAtualizadoDoSegundoQuadrimestreSoComOProgramaDeOutroTipo) {
    test::DemoPlano plano(QDate(2024, 9, 30));
    plano.insereLinhasComErro();
    const demo::DemoLayout& layout = plano.layout;
    const AmbientePlanejamento& ambiente = plano.ambiente;
    TdmInicial& dm = plano.dm;
    EscolhasPlanejamento e{.pacote = Pacote::Atualizado, .quadrimestre = Quadrimestre::Segundo};
    e.marcados[ItemCadastros] = e.marcados[ItemPpa] = e.marcados[ItemLdo] = e.marcados[ItemLoa] = true;
    LogPlanejamentoMemoria log;
    EXPECT_EQ(executaPlanejamento(e, ambiente, dm, log), FimExecucao::ComErros)
        << log.memo.join(u'\n').toStdString();
    EXPECT_EQ(log.memo,
              (QStringList{u"Tipo do Programa n.º 0009 inválido (E)!!! Enviado como Programa Continuado."_s,
                           u"MODULO CONTAS:(PROGRAMA) 0009 NÃO POSSUI INDICADOR NA LDO."_s}));
    for (const QString& nome :
         {u"AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML"_s, u"AUDESP_PPA_ATUALIZADO_2024_02QUAD_A.XML"_s,
          u"AUDESP_LDO_ATUALIZADO_2024_02QUAD_A.XML"_s, u"AUDESP_LOA_ATUALIZADO_2024_02QUAD_A.XML"_s})
        EXPECT_FALSE(conteudo(layout.outputDir + nome).isEmpty()) << nome.toStdString();
}

} // namespace
