// Layout and printing of the generation windows' error report.
#include "generation/ui/RelatorioErros.h"

#include "core/db/Firebird.h"
#include "generation/SqlEntidades.h"
#include "gui/widgets/ImprimeRelatorio.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace voxa::generation::ui {

// Drawn in the page header and also used as the PDF's document name and the preview's title.
const QString RelatorioErros::kTitulo =
    QStringLiteral("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS AUDESP");

namespace {

// Heights in millimetres. A4 is 297 high, so 10 mm margins leave 277, and the two bands leave 233
// for the lines. The header's drawing steps below reach 31 mm (8 + 6 + 5 + 6 + 1 + 5); adding to
// them means raising kCabecalhoMm, or the text runs into the body.
constexpr double kMargemMm = 10.0;
constexpr double kCabecalhoMm = 34.0;
constexpr double kRodapeMm = 10.0;

// The style hint guides the substitute when the family is not installed: a Courier request falls
// back to a typewriter face.
QFont fonte(const QString& familia, int pontos, bool negrito = false) {
    QFont f(familia, pontos);
    f.setBold(negrito);
    f.setStyleHint(familia.startsWith(QLatin1String("Courier")) ? QFont::TypeWriter : QFont::SansSerif);
    return f;
}

} // namespace

RelatorioErros::RelatorioErros(CabecalhoErros cabecalho, QStringList linhas)
    : cabecalho_(std::move(cabecalho))
    , linhas_(std::move(linhas)) {}

RelatorioErros::~RelatorioErros() = default;

QString RelatorioErros::rodape(int pagina, int total) {
    return QStringLiteral("Página %1 de %2").arg(pagina).arg(total);
}

// Lays all the lines out once as a single tall document, then draws each page as header, one slice
// of that document and footer. Answers 0 when painting cannot start, which salvaPdf reads as
// failure.
int RelatorioErros::imprime(QPrinter& impressora) {
    impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMargemMm, kMargemMm, kMargemMm, kMargemMm),
                                         QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&impressora)) return 0;
    // Resolution is in dots per inch and an inch is 25.4 mm: at 600 dpi a millimetre is about 23.6
    // pixels, so the header band takes about 803.
    const double pxPorMm = impressora.resolution() / 25.4;
    // The area inside the margins. The painter's origin is its top left corner, so the drawing
    // below starts from 0, 0.
    const QRectF pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
    const double largura = pagina.width();
    const double altCabecalho = kCabecalhoMm * pxPorMm;
    const double altRodape = kRodapeMm * pxPorMm;
    const double altCorpo = pagina.height() - altCabecalho - altRodape;

    // The detail band: one block per memo line, growing over the pages.
    QTextDocument corpo;
    // Makes the layout measure fonts at the printer's resolution. Measured for the screen, the
    // 8-point text would come out far too small on the page.
    corpo.documentLayout()->setPaintDevice(&impressora);
    corpo.setDefaultFont(fonte(QStringLiteral("Courier New"), 8));
    corpo.setDocumentMargin(0);
    // A document page is exactly the body band, so pageCount() is the number of slices and the
    // layout breaks pages between text lines.
    corpo.setPageSize(QSizeF(largura, altCorpo));
    QTextCursor c(&corpo);
    // A new document already holds one empty block, so the first line goes there; inserting a
    // block before it would leave a blank line on top.
    for (int i = 0; i < linhas_.size(); ++i) {
        if (i > 0) c.insertBlock();
        c.insertText(linhas_.at(i));
    }
    // Known before the first page is drawn, as every footer shows it. An empty report still gets
    // one page with its header and footer.
    const int total = std::max(1, corpo.pageCount());

    for (int n = 0; n < total; ++n) {
        if (n > 0) impressora.newPage();
        // Header band.
        double y = 0;
        p.setPen(Qt::black);
        p.setFont(fonte(QStringLiteral("Arial"), 14));
        QRectF r(0, y, largura, 8 * pxPorMm);
        p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, cabecalho_.municipio);
        y += 8 * pxPorMm;
        p.setFont(fonte(QStringLiteral("Arial"), 10, true));
        p.drawText(QRectF(0, y, largura, 6 * pxPorMm), Qt::AlignHCenter | Qt::AlignVCenter, kTitulo);
        y += 6 * pxPorMm;
        p.setFont(fonte(QStringLiteral("Arial"), 9));
        p.drawText(QRectF(0, y, largura, 5 * pxPorMm), Qt::AlignHCenter | Qt::AlignVCenter, cabecalho_.cnpj);
        y += 5 * pxPorMm;
        p.drawText(QRectF(0, y, largura, 5 * pxPorMm), Qt::AlignHCenter | Qt::AlignVCenter,
                   cabecalho_.endereco);
        y += 6 * pxPorMm;
        p.setPen(QPen(Qt::black, 0.3 * pxPorMm));
        p.drawLine(QPointF(0, y), QPointF(largura, y));
        y += 1 * pxPorMm;
        p.setFont(fonte(QStringLiteral("Arial"), 9, true));
        if (cabecalho_.mostraReferencia)
            p.drawText(QRectF(0, y, largura, 5 * pxPorMm), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("MÊS DE REFERÊNCIA: ") + cabecalho_.referencia);

        // Detail band: this page's slice of the lines.
        p.save();
        // Moves slice n up to just under the header. For n = 2 with a 233 mm body, the slice
        // starts at 466 in the document; the shift of 34 - 466 puts it at 34 on the page.
        p.translate(0, altCabecalho - n * altCorpo);
        const QRectF fatia(0, n * altCorpo, largura, altCorpo);
        // Set after the translation, so it is in document coordinates. It keeps neighbouring
        // slices off the bands, while ctx.clip lets the layout skip blocks outside the slice.
        p.setClipRect(fatia);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = fatia;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        corpo.documentLayout()->draw(&p, ctx);
        // Drops the shift and the clip, without which the footer would be drawn in the wrong place
        // or cut away.
        p.restore();

        // Footer band.
        const double yRodape = pagina.height() - altRodape;
        p.setPen(QPen(Qt::black, 0.3 * pxPorMm));
        p.drawLine(QPointF(0, yRodape + 1 * pxPorMm), QPointF(largura, yRodape + 1 * pxPorMm));
        p.setFont(fonte(QStringLiteral("Arial"), 8));
        p.drawText(QRectF(0, yRodape + 2 * pxPorMm, largura, altRodape - 2 * pxPorMm),
                   Qt::AlignRight | Qt::AlignVCenter, rodape(n + 1, total));
    }
    p.end();
    return total;
}

bool RelatorioErros::salvaPdf(const QString& arquivo) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(arquivo);
    impressora.setDocName(kTitulo);
    return imprime(impressora) > 0;
}

// The callback holds `this`, so the report must stay alive for as long as the preview may ask for
// pages.
void RelatorioErros::visualiza(QWidget* dono) {
    IMPRIME_RELATORIO([this](QPrinter& p) { imprime(p); }, QPageLayout::Portrait, dono, kTitulo);
}

void imprimeErros(QWidget* dono, const CabecalhoErros& cabecalho, const QString& memo,
                  const std::function<void(RelatorioErros&)>& mostra) {
    // Splitting an empty string would give one empty line, so an empty memo is passed as an empty
    // list instead.
    RelatorioErros relatorio(cabecalho, memo.isEmpty() ? QStringList() : memo.split(QLatin1Char('\n')));
    if (mostra)
        mostra(relatorio);
    else
        relatorio.visualiza(dono);
}

CabecalhoErros cabecalhoDaConfiguracao(db::Connection& con) {
    CabecalhoErros cab;
    // Set before the read, so the month line stays out even when the read fails.
    cab.mostraReferencia = false;
    try {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, entidades::sql::kCabecalhoErros);
        auto r = st.query();
        // Only the first row counts; with no row the texts stay empty. The indexes follow the
        // column order of the query.
        if (r.next()) {
            cab.municipio = r.toString(0).trimmed();
            cab.cnpj = r.toString(1).trimmed();
            cab.endereco = r.toString(2).trimmed();
        }
    } catch (const std::exception&) {
        // The report goes out without the header's settings.
    }
    return cab;
}

} // namespace voxa::generation::ui
