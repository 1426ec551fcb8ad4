// A printer that keeps what a report painted on it instead of making a file:
// every text run with its page, position and font, and every image
// drawn. A report's drawing function is handed this printer as it would be
// any other, so a test reads back what the pages show (a value's form, a
// line's point size, the logo) without a PDF reader. Needs QtPrintSupport.
//
//   voxa::test::ImpressoraGravadora impressora;
//   relatorio.imprime(impressora);
//   EXPECT_TRUE(impressora.contem(QStringLiteral("1.234,56")));
#pragma once

#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPixmap>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>
#include <QTextItem>
#include <QVariant>

#include <map>
#include <vector>

namespace voxa::test {

// One drawTextItem call. The paint engine fills it by position in a braced list, so the order of
// the fields here must match the order used there.
struct TextoImpresso {
    int pagina = 0;  // from 0
    QPointF posicao; // the baseline's start, in device pixels
    QString texto;
    // Comes from QFont::pointSizeF(), which gives -1 for a font whose size was set in pixels.
    double pontos = 0; // the font's point size
    bool negrito = false;
};

// One drawPixmap or drawImage call, also filled by position. `alvo` is kept as the engine receives
// it, without the painter's transform, so unlike a text's position it stays in the painter's own
// coordinates.
struct ImagemImpressa {
    int pagina = 0;
    QRectF alvo;   // where it was drawn
    QSize tamanho; // of the image itself
};

class ImpressoraGravadora : public QPrinter {
public:
    explicit ImpressoraGravadora(int resolucao = 300)
        : QPrinter(QPrinter::HighResolution)
        , impressao_(resolucao)
        , pintura_(impressao_) {
        // Replaces the engines QPrinter made for itself. It takes no ownership of these two, which
        // are members and live as long as the printer.
        setEngines(&impressao_, &pintura_);
    }

    // A reference to the live list: it grows as painting goes on, and adding to it may invalidate
    // iterators and pointers taken earlier.
    const std::vector<TextoImpresso>& textos() const { return pintura_.textos; }
    const std::vector<ImagemImpressa>& imagens() const { return pintura_.imagens; }
    // 0 until a painter first begins on the printer, then 1 plus the number of newPage() calls.
    int paginas() const { return impressao_.paginas; }

    // The texts of one page (every page with -1), in the order painted.
    QStringList textosDaPagina(int pagina = -1) const {
        QStringList r;
        for (const TextoImpresso& t : textos())
            if (pagina < 0 || t.pagina == pagina) r << t.texto;
        return r;
    }
    // Compares whole runs, case included: "Total" is not found when the run painted was "Total:
    // 10". A text that Qt splits into several runs, as with mixed scripts, matches only piece by
    // piece.
    bool contem(const QString& texto) const { return textosDaPagina().contains(texto); }
    // The first text run equal to `texto`, or nullptr.
    const TextoImpresso* procura(const QString& texto) const {
        // The pointer leads into the recorded list, so it holds only until more text is painted.
        for (const TextoImpresso& t : textos())
            if (t.texto == texto) return &t;
        return nullptr;
    }

private:
    // Keeps the page layout, the page count and the printer state, and answers QPrinter's
    // questions from them. It produces no output.
    class MotorImpressao : public QPrintEngine {
    public:
        explicit MotorImpressao(int resolucao)
            : resolucao_(resolucao)
            , layout_(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                      QPageLayout::Millimeter) {}
        // Orientation, margins, page size and mode all change the one layout_, so the rectangles
        // and metrics worked out from it follow at once.
        void setProperty(PrintEnginePropertyKey chave, const QVariant& valor) override {
            switch (chave) {
            case PPK_QPageLayout:
                layout_ = valor.value<QPageLayout>();
                break;
            case PPK_QPageSize:
                layout_.setPageSize(valor.value<QPageSize>());
                break;
            case PPK_Orientation:
                layout_.setOrientation(QPageLayout::Orientation(valor.toInt()));
                break;
            case PPK_QPageMargins: {
                const auto m = valor.value<QPair<QMarginsF, QPageLayout::Unit>>();
                // The units go first because setMargins reads its numbers in the layout's current
                // units: margins of 36 points set on a millimetre layout would otherwise be taken
                // as 36 mm.
                layout_.setUnits(m.second);
                layout_.setMargins(m.first);
                break;
            }
            case PPK_FullPage:
                // In full page mode the paint rectangle covers the whole paper, margins included,
                // so the width and height that metric() reports grow with it.
                layout_.setMode(valor.toBool() ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
                break;
            case PPK_Resolution:
                // A request for another resolution is dropped, so the recorded positions stay in
                // pixels of the resolution given to the constructor.
                break; // fixed
            default:
                outras_[chave] = valor;
            }
        }
        QVariant property(PrintEnginePropertyKey chave) const override {
            switch (chave) {
            case PPK_QPageLayout:
                return QVariant::fromValue(layout_);
            case PPK_QPageSize:
                return QVariant::fromValue(layout_.pageSize());
            case PPK_Orientation:
                return layout_.orientation();
            case PPK_QPageMargins:
                return QVariant::fromValue(qMakePair(layout_.margins(), layout_.units()));
            case PPK_FullPage:
                return layout_.mode() == QPageLayout::FullPageMode;
            case PPK_Resolution:
                return resolucao_;
            case PPK_SupportedResolutions:
                return QList<QVariant>{resolucao_};
            case PPK_PageRect:
                return layout_.paintRectPixels(resolucao_);
            case PPK_PaperRect:
                return layout_.fullRectPixels(resolucao_);
            default: {
                // Properties without a case of their own are handed back as they were set; one
                // never set gives an invalid QVariant, which reads as 0, false or an empty text.
                const auto it = outras_.find(chave);
                return it == outras_.end() ? QVariant() : it->second;
            }
            }
        }
        // The count goes up before anything is painted on the new page, so what follows is
        // recorded under the new index: after the second call the count is 3 and texts get page 2.
        bool newPage() override {
            ++paginas;
            return true;
        }
        bool abort() override { return true; }
        int metric(QPaintDevice::PaintDeviceMetric m) const override {
            // The size a report lays itself out on. With the initial A4 portrait and 10 mm margins
            // the width is 210 - 20 = 190 mm, about 2244 pixels at 300 dpi.
            const QRect r = layout_.paintRectPixels(resolucao_);
            switch (m) {
            case QPaintDevice::PdmWidth:
                return r.width();
            case QPaintDevice::PdmHeight:
                return r.height();
            case QPaintDevice::PdmWidthMM:
                return qRound(layout_.paintRect(QPageLayout::Millimeter).width());
            case QPaintDevice::PdmHeightMM:
                return qRound(layout_.paintRect(QPageLayout::Millimeter).height());
            case QPaintDevice::PdmNumColors:
                return INT_MAX;
            case QPaintDevice::PdmDepth:
                return 32;
            case QPaintDevice::PdmDpiX:
            case QPaintDevice::PdmDpiY:
            case QPaintDevice::PdmPhysicalDpiX:
            case QPaintDevice::PdmPhysicalDpiY:
                return resolucao_;
            case QPaintDevice::PdmDevicePixelRatio:
                return 1;
            // Qt divides this metric by the same scale to get the ratio, so it stands for a device
            // pixel ratio of 1; the default 0 would give a ratio of 0.
            case QPaintDevice::PdmDevicePixelRatioScaled:
                return int(QPaintDevice::devicePixelRatioFScale());
            default:
                return 0;
            }
        }
        QPrinter::PrinterState printerState() const override { return estado; }

        // Written by the paint engine as painting begins and ends. QPrinter::newPage() refuses to
        // turn the page unless the state is Active.
        QPrinter::PrinterState estado = QPrinter::Idle;
        int paginas = 0;

    private:
        int resolucao_;
        QPageLayout layout_;
        std::map<int, QVariant> outras_;
    };

    // Records text and images and discards the other drawing. The page number comes from the print
    // engine, which it refers to and whose state and first page it sets.
    class MotorPintura : public QPaintEngine {
    public:
        // Declaring all features has QPainter pass its calls on as they are, rather than emulate
        // what an engine lacks by other drawing calls that would not be recorded as text or
        // images.
        explicit MotorPintura(MotorImpressao& impressao)
            : QPaintEngine(QPaintEngine::AllFeatures)
            , impressao_(impressao) {}
        bool begin(QPaintDevice*) override {
            impressao_.estado = QPrinter::Active;
            // The first page exists without a newPage() call. A second painter on the same printer
            // finds the count already set and goes on recording on the last page.
            if (impressao_.paginas == 0) impressao_.paginas = 1;
            return true;
        }
        bool end() override {
            impressao_.estado = QPrinter::Idle;
            return true;
        }
        void updateState(const QPaintEngineState&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            // The engine gets the point before the painter's transform. Mapping it gives the place
            // on the page: text at (10, 20) under a translation of (100, 50) is recorded at (110,
            // 70).
            const QPointF onde = painter() ? painter()->transform().map(p) : p;
            textos.push_back(
                {impressao_.paginas - 1, onde, item.text(), item.font().pointSizeF(), item.font().bold()});
        }
        // The source rectangle is ignored: the size kept is that of the whole pixmap, even when
        // only a part of it is drawn.
        void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF&) override {
            imagens.push_back({impressao_.paginas - 1, r, pm.size()});
        }
        void drawImage(const QRectF& r, const QImage& im, const QRectF&, Qt::ImageConversionFlags) override {
            imagens.push_back({impressao_.paginas - 1, r, im.size()});
        }
        // Overridden to do nothing because QPaintEngine's own version draws tile by tile through
        // drawPixmap, which would record an image for each tile.
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}
        Type type() const override { return QPaintEngine::User; }

        std::vector<TextoImpresso> textos;
        std::vector<ImagemImpressa> imagens;

    private:
        MotorImpressao& impressao_;
    };

    // Declared before pintura_, which keeps a reference to it, so it is built first and destroyed
    // last.
    MotorImpressao impressao_;
    MotorPintura pintura_;
};

} // namespace voxa::test
