// Painting the XML report layouts (see RelatorioXmlImpressao.h).
#include "viewer/RelatorioXmlImpressao.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace voxa::tools {

namespace {

// Lays the report out from top to bottom, with y_ as the one cursor that all the drawing moves
// down the page. The constructor measures fonts and columns and opens the first page; each line
// then checks the room left and, when short, closes the page with its footer and opens another
// with the headings repeated. The last page gets its footer only from the caller, after the final
// line. The report, header, path and time are held by reference and must outlive the object.
class Pagina {
public:
    Pagina(QPrinter& impressora, QPainter& p, const RelatorioXmlMontado& r, const CabecalhoRelatorioXml& c,
           const QString& arquivo, const QDateTime& quando)
        : impressora_(impressora)
        , p_(p)
        , r_(r)
        , c_(c)
        , arquivo_(arquivo)
        , quando_(quando) {
        area_ = impressora.pageLayout().paintRectPixels(impressora.resolution());
        // Only the size of the printable area is kept: the painter's origin is already at that
        // area's corner, so leaving the margins in would count them twice.
        area_.moveTo(0, 0);
        normal_ = QFont(QStringLiteral("Arial"), 8);
        negrito_ = normal_;
        negrito_.setBold(true);
        titulo_ = QFont(QStringLiteral("Arial"), 12, QFont::Bold);
        p_.setFont(normal_);
        // Measured on the printer, not the screen, so the height is in the printer's own pixels;
        // the extra quarter is the spacing between lines.
        altura_ = QFontMetricsF(normal_, &impressora).height() * 1.25;
        int pesos = 0;
        for (const ColunaRelatorioXml& col : r_.colunas)
            pesos += col.peso;
        double x = area_.left();
        for (const ColunaRelatorioXml& col : r_.colunas) {
            // Weights share out the full width: 1 and 3 over 800 pixels give 200 and 600. The
            // floor of 1 avoids dividing by zero when the weights add up to nothing.
            const double w = area_.width() * col.peso / std::max(pesos, 1);
            colunas_.push_back(QRectF(x, 0, w, altura_));
            x += w;
        }
        // Must come last, since the page headings use the fonts, the line height and the column
        // rectangles set above.
        iniciar(true);
    }

    void linha(const LinhaImpressaXml& l) {
        // Tested before drawing, so a line is never split. With the area's bottom at 1000 and
        // lines of 20 the limit is 960: a line at 940 still fits, one at 941 goes to a new page.
        if (y_ + altura_ > limite()) novaPagina();
        const QRectF faixa(area_.left(), y_, area_.width(), altura_);
        switch (l.tipo) {
        case LinhaImpressaXml::Tipo::Grupo:
            p_.setFont(negrito_);
            // value(0) yields an empty text for a group that has no cells, where an index would be
            // out of range.
            p_.drawText(faixa, Qt::AlignLeft | Qt::AlignVCenter, elidido(l.celulas.value(0), faixa.width()));
            break;
        case LinhaImpressaXml::Tipo::SubGrupo: {
            QFont f = normal_;
            f.setItalic(true);
            p_.setFont(f);
            p_.drawText(faixa.adjusted(altura_, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        elidido(l.celulas.value(0), faixa.width() - altura_));
            break;
        }
        case LinhaImpressaXml::Tipo::Detalhe:
            // The shading goes first, or it would cover the text.
            if (l.sombreada) p_.fillRect(faixa, QColor(230, 230, 230));
            p_.setFont(normal_);
            celulas(l.celulas);
            break;
        case LinhaImpressaXml::Tipo::Total:
            p_.drawLine(QPointF(area_.left(), y_), QPointF(area_.right(), y_));
            p_.setFont(negrito_);
            celulas(l.celulas);
            break;
        }
        p_.setFont(normal_);
        y_ += altura_;
    }

    int paginas() const { return pagina_; }

private:
    // Two line heights are kept free: the lower one for the footer, the upper one as a gap above
    // its rule.
    double limite() const { return area_.bottom() - 2 * altura_; }

    QString elidido(const QString& t, double largura) const {
        // Measures with the painter's current font, so the font must be set before the call.
        return QFontMetricsF(p_.font(), &impressora_).elidedText(t, Qt::ElideRight, largura);
    }

    void celulas(const QStringList& textos) {
        // Stops at the shorter of the two lists: missing cells stay blank and surplus ones are
        // dropped. The rectangles and r_.colunas share one index, which ties each cell to its
        // alignment.
        for (std::size_t i = 0; i < colunas_.size() && i < std::size_t(textos.size()); ++i) {
            QRectF r = colunas_[i];
            r.moveTop(y_);
            r.adjust(2, 0, -2, 0);
            const Qt::Alignment a = r_.colunas[i].valor ? Qt::AlignRight : Qt::AlignLeft;
            p_.drawText(r, a | Qt::AlignVCenter, elidido(textos[int(i)], r.width()));
        }
    }

    void novaPagina() {
        // The footer has to be drawn before newPage, as a finished page cannot be painted again.
        rodape();
        impressora_.newPage();
        iniciar(false);
    }

    void iniciar(bool primeira) {
        ++pagina_;
        y_ = area_.top();
        p_.setFont(negrito_);
        const QRectF topo(area_.left(), y_, area_.width(), altura_);
        p_.drawText(topo, Qt::AlignLeft | Qt::AlignVCenter, c_.nome);
        p_.setFont(normal_);
        p_.drawText(topo, Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("Página ") + QString::number(pagina_));
        y_ += altura_;
        p_.drawText(QRectF(area_.left(), y_, area_.width(), altura_), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("CNPJ: ") + c_.cnpj);
        y_ += altura_;
        p_.drawText(QRectF(area_.left(), y_, area_.width(), altura_), Qt::AlignLeft | Qt::AlignVCenter,
                    c_.endereco);
        y_ += altura_ * 1.5;
        p_.setFont(titulo_);
        const double alturaTitulo = QFontMetricsF(titulo_, &impressora_).height() * 1.3;
        p_.drawText(QRectF(area_.left(), y_, area_.width(), alturaTitulo), Qt::AlignCenter, r_.titulo);
        y_ += alturaTitulo;
        p_.setFont(negrito_);
        if (!r_.subtitulo.isEmpty()) {
            p_.drawText(QRectF(area_.left(), y_, area_.width(), altura_), Qt::AlignCenter, r_.subtitulo);
            y_ += altura_;
        }
        // Notes appear on the first page only. Each is measured with word wrap first, because its
        // height decides where the next one starts.
        if (primeira) {
            p_.setFont(normal_);
            for (const QString& nota : r_.notas) {
                const QRectF caixa = p_.boundingRect(QRectF(area_.left(), y_, area_.width(), area_.height()),
                                                     Qt::TextWordWrap, nota);
                p_.drawText(caixa, Qt::TextWordWrap, nota);
                y_ += caixa.height();
            }
            y_ += altura_ * 0.5;
        }
        p_.setFont(negrito_);
        bool temTitulos = false;
        for (const ColunaRelatorioXml& c : r_.colunas)
            temTitulos = temTitulos || !c.titulo.isEmpty();
        if (temTitulos) {
            QStringList t;
            for (const ColunaRelatorioXml& c : r_.colunas)
                t << c.titulo;
            // The headings pass through the same routine as the data, so they align with their
            // columns and are shortened the same way.
            celulas(t);
            y_ += altura_;
        }
        p_.drawLine(QPointF(area_.left(), y_), QPointF(area_.right(), y_));
        p_.setFont(normal_);
    }

public:
    void rodape() {
        const double yr = area_.bottom() - altura_;
        p_.setFont(normal_);
        p_.drawLine(QPointF(area_.left(), yr), QPointF(area_.right(), yr));
        const QRectF faixa(area_.left(), yr, area_.width(), altura_);
        const QString data = quando_.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        p_.drawText(faixa, Qt::AlignLeft | Qt::AlignVCenter, data);
        // The path gets only the width left by the date plus a gap of one line height, so a long
        // path is shortened rather than printed over the date.
        const double larguraData = QFontMetricsF(normal_, &impressora_).horizontalAdvance(data) + altura_;
        p_.drawText(faixa.adjusted(larguraData, 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                    elidido(arquivo_, faixa.width() - larguraData));
    }

private:
    QPrinter& impressora_;
    QPainter& p_;
    const RelatorioXmlMontado& r_;
    const CabecalhoRelatorioXml& c_;
    const QString& arquivo_;
    const QDateTime& quando_;
    QRectF area_;
    QFont normal_, negrito_, titulo_;
    double altura_ = 0;
    double y_ = 0;
    int pagina_ = 0;
    std::vector<QRectF> colunas_;
};

} // namespace

QPageLayout::Orientation orientacaoDe(const RelatorioXmlMontado& relatorio) {
    return relatorio.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait;
}

int desenharRelatorioXml(QPrinter& impressora, const RelatorioXmlMontado& relatorio,
                         const CabecalhoRelatorioXml& cabecalho, const QString& arquivo,
                         const QDateTime& quando) {
    // Paper and orientation are set before the page object exists, since it reads its printable
    // area once, when constructed.
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(orientacaoDe(relatorio));
    QPainter p;
    // Zero pages tells the caller that printing could not start.
    if (!p.begin(&impressora)) return 0;
    Pagina pagina(impressora, p, relatorio, cabecalho, arquivo, quando);
    for (const LinhaImpressaXml& l : relatorio.linhas)
        pagina.linha(l);
    pagina.rodape();
    p.end();
    return pagina.paginas();
}

} // namespace voxa::tools
