// The AUDESP parameters of the settings row on the demo municipality:
// "Confirmar" stores the seven CADCLI columns, "Cancelar" puts back the
// saved values (in the window and in what a later "Confirmar" saves), and a
// change the database refuses is rolled back with the window still editing,
// and a cancel while "Confirmar" commits leaves the window and the database
// agreeing.
#include "DemoUi.h"
#include "EscritaNoCommit.h"
#include "app/ParametrosAudespForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::test;
using voxa::ui::TFrmParametrosAudesp;

namespace {

const QString kLer = QStringLiteral("SELECT PREF_AUDESP, VINC_AUDESP, VINC_PREVRECORC_AUDESP, VINC_CRODES_AUDESP, "
                                    "ADP_TIPOBALANC, INDICADOR_AUDESP, ADP_SOMAMETA FROM CADCLI");
const QString kSalvos = QStringLiteral("1|S|S|S|I|C|S");
const QStringList kColunas{QStringLiteral("VINC_AUDESP"), QStringLiteral("VINC_PREVRECORC_AUDESP"),
                           QStringLiteral("VINC_CRODES_AUDESP"), QStringLiteral("ADP_TIPOBALANC"),
                           QStringLiteral("INDICADOR_AUDESP"), QStringLiteral("ADP_SOMAMETA")};

void gravarIniciais(DemoUi& demo)
{
    const PermiteNoTeste doTeste;
    db::Transaction tx(demo.dm().Conexao);
    tx.execute(QStringLiteral("UPDATE CADCLI SET PREF_AUDESP = ?, VINC_AUDESP = ?, VINC_PREVRECORC_AUDESP = ?, "
                              "VINC_CRODES_AUDESP = ?, ADP_TIPOBALANC = ?, INDICADOR_AUDESP = ?, ADP_SOMAMETA = ?"),
               {1, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("I"),
                QStringLiteral("C"), QStringLiteral("S")});
    tx.commit();
}

// The window's values in the order of kLer.
QString naTela(const TFrmParametrosAudesp& w)
{
    const QStringList primeira{QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("I"),
                               QStringLiteral("C"), QStringLiteral("S")};
    const QStringList segunda{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("G"),
                              QStringLiteral("S"), QStringLiteral("P")};
    QStringList v{w.edPrefeitura()->text()};
    for (int i = 0; i < kColunas.size(); ++i) {
        const int id = w.grupo(kColunas[i])->checkedId();
        v << (id == 0 ? primeira[i] : id == 1 ? segunda[i] : QStringLiteral("?"));
    }
    return v.join(QLatin1Char('|'));
}

// Types the other choice of every option and the code 7.
void alterarTudo(TFrmParametrosAudesp& w)
{
    w.BtnAlterar()->click();
    w.edPrefeitura()->setText(QStringLiteral("7"));
    for (const QString& c : kColunas)
        w.grupo(c)->button(1)->click();
}

void esperarNavegacao(const TFrmParametrosAudesp& w)
{
    EXPECT_FALSE(w.editando());
    EXPECT_TRUE(w.BtnAlterar()->isEnabled());
    EXPECT_FALSE(w.BtnConfirmar()->isEnabled());
    EXPECT_EQ(w.BtnCancelar()->text(), QStringLiteral("Fecha&r"));
    EXPECT_FALSE(w.edPrefeitura()->isEnabled());
}

} // namespace

TEST(ParametrosDemo, ConfirmarStoresTheSevenColumns)
{
    DemoUi demo;
    gravarIniciais(demo);
    TFrmParametrosAudesp w(demo.dm());
    w.show();
    EXPECT_EQ(naTela(w), kSalvos);
    esperarNavegacao(w);

    alterarTudo(w);
    EXPECT_TRUE(w.editando());
    EXPECT_EQ(w.BtnCancelar()->text(), QStringLiteral("Cancela&r"));
    EXPECT_FALSE(w.BtnAlterar()->isEnabled());
    w.BtnConfirmar()->click();
    EXPECT_EQ(demo.linhas(kLer), QStringList{QStringLiteral("7|N|N|N|G|S|P")});
    esperarNavegacao(w);
    EXPECT_TRUE(demo.dialogs().texts().isEmpty()) << demo.dialogs().texts().join(QLatin1Char('|')).toStdString();

    // Closing lets the rest of the system see the new values.
    w.BtnCancelar()->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(demo.dm().cliente(QStringLiteral("ADP_SOMAMETA")), QStringLiteral("P"));
    EXPECT_EQ(demo.dm().cliente(QStringLiteral("PREF_AUDESP")), QStringLiteral("7"));
}

TEST(ParametrosDemo, CancelarPutsBackTheSavedValues)
{
    DemoUi demo;
    gravarIniciais(demo);
    TFrmParametrosAudesp w(demo.dm());
    w.show();

    alterarTudo(w);
    EXPECT_EQ(naTela(w), QStringLiteral("7|N|N|N|G|S|P"));
    w.BtnCancelar()->click();
    esperarNavegacao(w);
    EXPECT_TRUE(w.isVisible());   // the first click only leaves the edit
    EXPECT_EQ(naTela(w), kSalvos);
    EXPECT_EQ(demo.linhas(kLer), QStringList{kSalvos});

    // A later edit confirmed without typing keeps the saved values, not the
    // ones typed before the cancel.
    w.BtnAlterar()->click();
    w.BtnConfirmar()->click();
    EXPECT_EQ(demo.linhas(kLer), QStringList{kSalvos});
    EXPECT_EQ(naTela(w), kSalvos);

    w.BtnCancelar()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(demo.linhas(kLer), QStringList{kSalvos});
}

TEST(ParametrosDemo, ARefusedChangeIsRolledBackAndTheWindowStaysEditing)
{
    DemoUi demo;
    gravarIniciais(demo);
    demo.script(QStringLiteral("CREATE EXCEPTION E_PARAM_TESTE 'parametro recusado no teste';\n"
                               "SET TERM ^ ;\n"
                               "CREATE TRIGGER PARAM_TESTE FOR CADCLI ACTIVE BEFORE UPDATE POSITION 99 AS\n"
                               "BEGIN\n"
                               "  IF (NEW.ADP_SOMAMETA = 'P') THEN EXCEPTION E_PARAM_TESTE;\n"
                               "END^\n"
                               "SET TERM ; ^\n"));
    TFrmParametrosAudesp w(demo.dm());
    w.show();
    alterarTudo(w);
    w.BtnConfirmar()->click();
    EXPECT_EQ(demo.linhas(kLer), QStringList{kSalvos});
    EXPECT_TRUE(w.editando());
    EXPECT_TRUE(w.BtnConfirmar()->isEnabled());
    EXPECT_EQ(naTela(w), QStringLiteral("7|N|N|N|G|S|P"));
    ASSERT_FALSE(demo.dialogs().shown().empty());
    EXPECT_TRUE(demo.dialogs().texts().join(QLatin1Char('|')).contains(QStringLiteral("parametro recusado no teste")))
        << demo.dialogs().texts().join(QLatin1Char('|')).toStdString();

    // The typed values can still be corrected and saved.
    w.grupo(QStringLiteral("ADP_SOMAMETA"))->button(0)->click();
    w.BtnConfirmar()->click();
    EXPECT_EQ(demo.linhas(kLer), QStringList{QStringLiteral("7|N|N|N|G|S|S")});
    EXPECT_FALSE(w.editando());
}

// "Confirmar" with the worker held inside its commit and "Cancelar" pressed
// there (EscritaNoCommit.h): the window leaves the edit, with the values
// saved, only when the database holds them.
TEST(ParametrosDemo, CancelarDuranteOCommitDeConfirmar)
{
    DemoUi demo;
    gravarIniciais(demo);
    TFrmParametrosAudesp w(demo.dm());
    w.show();
    alterarTudo(w);
    demo.dialogs().clear();
    ASSERT_TRUE(cancelaNoCommit([&] { w.BtnConfirmar()->click(); }));
    const QStringList gravados = demo.linhas(kLer);
    const bool gravada = gravados == QStringList{QStringLiteral("7|N|N|N|G|S|P")};
    if (!gravada) {
        EXPECT_EQ(gravados, QStringList{kSalvos});
    }
    confereEscrita({gravada, !w.editando(), caixasSemPerguntas(demo.dialogs())}, {});
    EXPECT_EQ(naTela(w), QStringLiteral("7|N|N|N|G|S|P"));
}
