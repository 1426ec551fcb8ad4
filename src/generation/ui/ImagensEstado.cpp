// Drawing of the generation log's state images.
#include "generation/ui/ImagensEstado.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace voxa::generation::ui {

namespace {

// Draws the log's state images in code and gives the caption of each state. imagemEstado calls
// desenha when a state is first asked for and keeps the icon for later calls, while legendaEstado
// works on its own. A new state needs a case in both switches and a place in the icon array.
// QPixmap ties the drawing to the GUI thread.
QPixmap desenha(EstadoArquivo estado) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (estado) {
    // The braces end tri's scope here, as the later case labels may not jump over its
    // initialization.
    case EstadoArquivo::DadosIncorretos: {
        QPainterPath tri;
        tri.moveTo(8, 1);
        tri.lineTo(15, 14);
        tri.lineTo(1, 14);
        tri.closeSubpath();
        p.setPen(QPen(QColor(120, 90, 0), 1));
        p.setBrush(QColor(255, 210, 0));
        p.drawPath(tri);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(8, 5), QPointF(8, 9.5));
        p.drawPoint(QPointF(8, 12));
        break;
    }
    case EstadoArquivo::Gerado:
        p.setPen(QPen(QColor(0, 150, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        break;
    case EstadoArquivo::Preenchendo:
        p.setPen(QPen(QColor(90, 60, 20), 1.2));
        p.setBrush(QColor(230, 200, 120));
        // The outline passes through (8, 8) twice, which makes two triangles that meet at their
        // tips, an hourglass.
        p.drawPolygon(QPolygonF({QPointF(3, 1.5), QPointF(13, 1.5), QPointF(8, 8), QPointF(13, 14.5),
                                 QPointF(3, 14.5), QPointF(8, 8)}));
        p.drawLine(QPointF(2, 1.5), QPointF(14, 1.5));
        p.drawLine(QPointF(2, 14.5), QPointF(14, 14.5));
        break;
    case EstadoArquivo::ProblemaRecuperar:
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(Qt::white);
        // The half coordinates keep the border sharp under antialiasing: a pen 1 wide centred on x
        // = 2.5 covers exactly 2 to 3.
        p.drawRect(QRectF(2.5, 1.5, 10, 13));
        p.setPen(QPen(QColor(210, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(13, 14));
        p.drawLine(QPointF(13, 5), QPointF(5, 14));
        break;
    }
    return pm;
}

} // namespace

QIcon imagemEstado(EstadoArquivo estado) {
    static std::array<QIcon, 4> cache;
    // The enum's value is the index, so the states must stay within 0 to 3, the array's size.
    QIcon& icone = cache[static_cast<std::size_t>(estado)];
    if (icone.isNull()) icone = QIcon(desenha(estado));
    return icone;
}

QString legendaEstado(EstadoArquivo estado) {
    switch (estado) {
    case EstadoArquivo::DadosIncorretos:
        return QStringLiteral("Dados incorretos no arquivo XML");
    case EstadoArquivo::Gerado:
        return QStringLiteral("Arquivo Gerado com Sucesso");
    case EstadoArquivo::Preenchendo:
        return QStringLiteral("Arquivo sendo Preenchido");
    case EstadoArquivo::ProblemaRecuperar:
        return QStringLiteral("Problemas ao Recuperar os Dados");
    }
    // Reached only by a value outside the four states, which gets a null string.
    return {};
}

} // namespace voxa::generation::ui
