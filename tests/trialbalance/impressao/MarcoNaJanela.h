// The print fixture's March (FixtureImpressao.h) on the trial-balance
// window: the month calculated for entity 5, isolated, and the window
// showing that view, as the user brings it there.
//
//   calculaMarco(db.connection());
//   w.show();
//   visualizaMarco(w);
//   ASSERT_FALSE(HasFailure());
#pragma once

#include "ChecagemThreadDaJanela.h"
#include "EsperaExecucao.h"

#include "core/db/Firebird.h"
#include "trialbalance/BalanceteCalculo.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"
#include "trialbalance/ui/ModeloBalancete.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace voxa::test {

inline void calculaMarco(db::Connection& con) {
    const PermiteNoTeste doTeste;
    trialbalance::BalanceteCalculo calculo(con);
    EXPECT_TRUE(calculo.CALCULA_BALANCETE(3, trialbalance::Isolado, 5).ok());
}

// The window shown, its view of March read and on display.
inline void visualizaMarco(trialbalance::ui::TfrmBalanceteAUDESP& w) {
    w.COMBOTIPO()->setCurrentIndex(trialbalance::Isolado);
    w.COMBOTIPOChange();
    w.RzMes()->setCurrentIndex(3);
    w.editempresa()->setText(QStringLiteral("5"));
    w.editempresaExit2();
    w.btnvisualizarClick();
    EXPECT_TRUE(esperaFimDasExecucoes());
    EXPECT_GT(w.modelo()->rowCount(), 0);
}

} // namespace voxa::test
