/*
 * Draws the footer stamp and supplies the fixed-pitch font it uses; desenhaCarimbo restores the
 * painter's state when done.
 */
#include "trialbalance/relatorios/Rodape.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace voxa::trialbalance::relatorios {

QFont fonteFixa(double pontos, bool negrito) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

double alturaRodape(double alturaDesenhada, bool comCarimbo) {
    return comCarimbo ? std::max(alturaDesenhada, 10.0) : alturaDesenhada;
}

void desenhaCarimbo(QPainter& p, const QRectF& faixa, double mm, const CarimboRodape& c) {
    p.save();
    const double topo = faixa.top() + 2 * mm;
    p.setFont(fonteFixa(7));
    // drawText with a point sets the baseline, so each font's own ascent is added; otherwise the 7
    // pt and 6 pt texts would rise above topo.
    p.drawText(QPointF(faixa.left() + 20 * mm, topo + QFontMetricsF(p.font()).ascent()), c.dataHora);
    p.setFont(fonteFixa(6));
    p.drawText(QPointF(faixa.left() + 140 * mm, topo + QFontMetricsF(p.font()).ascent()), c.usuario);
    p.restore();
}

} // namespace voxa::trialbalance::relatorios
