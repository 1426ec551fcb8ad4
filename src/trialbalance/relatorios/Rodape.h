// Drawing the footer stamp into a page footer band, and the fixed-pitch
// fonts the trial-balance reports print with.
#pragma once

#include "trialbalance/relatorios/Layouts.h"

#include <QFont>
#include <QRectF>

class QPainter;

namespace voxa::trialbalance::relatorios {

// A fixed-pitch font (the reports' printer fonts) of that size.
QFont fonteFixa(double pontos, bool negrito = false);

// The height a footer band takes with the stamp: at least 10 mm.
double alturaRodape(double alturaDesenhada, bool comCarimbo);

// Draws the stamp in the footer band (`faixa`, `mm` device units per
// millimetre): the date and time 20 mm from the left (7 pt), the user 140 mm
// from the left (6 pt), under the band's rule.
void desenhaCarimbo(QPainter& p, const QRectF& faixa, double mm, const CarimboRodape& c);

} // namespace voxa::trialbalance::relatorios
