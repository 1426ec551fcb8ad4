// The trial-balance window assembled: its double click, checks and print
// reach the ledger, the checks page, the stored signatures and the footer
// stamp.
#include "trialbalance/tela/MontaTela.h"
#include "ChecagemThreadDaJanela.h"
#include "gui/LeituraNoTrabalhador.h"

#include "../razao/FixtureRazao.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "core/session/Globals.h"
#include "core/session/TDM.h"
#include "trialbalance/assinaturas/Assinaturas.h"
#include "trialbalance/impressao/ImpressaoBalancete.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance;

namespace {

TEST(MontaTelaBalancete, PrintTakesTheStoredSignaturesAndTheFooterStamp) {
    auto db = test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureRazao));
    ScriptedDialogs dialogos;
    TDM tdm;
    {
        const test::PermiteNoTeste doTeste;
        tdm.Conexao.open(db.params());
        tdm.abrirCliente();
    }
    const test::AoSairDoTeste fecha([&tdm] { tdm.Conexao.close(); });
    DM = &tdm;
    struct Restaura {
        ~Restaura() { DM = nullptr; }
    } restaura;
    assinaturas::RegistroAssinatura r;
    r.codEmpresa = QStringLiteral("5");
    r.posicoes[assinaturas::Esquerda] = {true, QStringLiteral("JOAO"), QStringLiteral("PREFEITO"),
                                         QStringLiteral("111.444.777-35"), 1};
    r.posicoes[assinaturas::Centro] = {false, QStringLiteral("OCULTO"), {}, {}, 0};
    r.posicoes[assinaturas::Direita] = {true, QStringLiteral("MARIA"), QStringLiteral("CONTADORA"),
                                        QStringLiteral("529.982.247-25"), 2};
    test::doTeste([&] { assinaturas::gravaRegistro(db.connection(), assinaturas::arquivoAssinaturas(), r); });

    trialbalance::ui::TfrmBalanceteAUDESP janela(db.connection());
    montaTelaBalancete(janela, db.connection(), tdm, {.login = QStringLiteral("OPERADOR")});
    EXPECT_TRUE(janela.abreRazao);
    EXPECT_TRUE(janela.inconsistencias);
    ASSERT_TRUE(janela.preparaImpressao);

    // As the window's print makes it: its reads on the window's worker.
    impressao::ImpressaoBalancete imp(db.connection(), &janela);
    imp.executor = voxa::ui::LeituraNoTrabalhador::executor(*janela.execucao(), &janela, db.params());
    janela.preparaImpressao(imp);
    ASSERT_TRUE(imp.assinaturas && imp.rodape);

    // The hidden centre keeps its place empty, so the right one stays right;
    // each position keeps its CPF.
    const impressao::LinhasAssinatura esperadas{
        {QStringLiteral("JOAO"), QStringLiteral("PREFEITO"), QStringLiteral("111.444.777-35")},
        {},
        {QStringLiteral("MARIA"), QStringLiteral("CONTADORA"), QStringLiteral("529.982.247-25")}};
    EXPECT_EQ(imp.assinaturas(5), esperadas);
    EXPECT_TRUE(dialogos.shown().empty());

    // An entity without a record: the question, answered No, and no signature.
    dialogos.answer(DialogAnswer::No);
    for (const auto& a : imp.assinaturas(7))
        EXPECT_TRUE(a.vazia());
    ASSERT_EQ(dialogos.shown().size(), 1u);
    EXPECT_EQ(dialogos.shown()[0].title, QStringLiteral("Definir Assinaturas?"));

    EXPECT_TRUE(imp.rodape().endsWith(QStringLiteral("Usuário: OPERADOR")));
    db.exec(QStringLiteral("UPDATE CADCLI SET DATAHORAREL = 'N';"));
    EXPECT_TRUE(imp.rodape().isEmpty());
}

} // namespace
