/*
 * Prints the launches it is given as a paged table and decides whether there is anything to show.
 * VERIFICA_LANCAMENTOS_TITULO reads the launches and passes them to mostraLancamentos, which
 * builds a RelatorioTitulos only when the list is not empty. Preview and PDF both draw through
 * imprime, which first shares the launches out among pages and then paints them, because each
 * page's heading needs the total.
 */
#include "trialbalance/ui/RelatorioTitulos.h"

#include "core/base/FormatoTela.h"
#include "core/db/Firebird.h"
#include "gui/widgets/ImprimePdf.h"
#include "gui/widgets/ImprimeRelatorio.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace voxa::trialbalance::ui {

namespace {

const QString kTitulo = QStringLiteral("ERROS NOS LANÇAMENTOS");

// The TypeWriter hint makes Qt look for another typewriter face where Courier New is not
// installed.
QFont fixa(double pontos, bool negrito = false) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Column starts and widths in millimetres of the printable width (203.2).
struct ColunaRel {
    const char* titulo;
    double x, largura;
    Qt::Alignment alinha;
};
// The order is shared with `valores` in imprime, and entry 1 must stay the history, whose width is
// used for measuring and which alone wraps. The last column ends at 190 + 13 = 203 mm, just inside
// the printable width.
constexpr ColunaRel kColunas[] = {
    {"N.Controle", 0, 20, Qt::AlignRight}, {"Histórico do lançamento", 22, 70, Qt::AlignLeft},
    {"Conta", 94, 24, Qt::AlignLeft},      {"Débito", 118, 24, Qt::AlignRight},
    {"Crédito", 143, 24, Qt::AlignRight},  {"Data", 169, 20, Qt::AlignLeft},
    {"Entidade", 190, 13, Qt::AlignRight}};

} // namespace

RelatorioTitulos::RelatorioTitulos(std::vector<LancamentoTitulo> lancamentos)
    : lancamentos_(std::move(lancamentos)) {}

// Works in printer pixels from the top left of the printable area. An empty list still gives one
// page with its headings; 0 means that the painter could not start on the printer.
int RelatorioTitulos::imprime(QPrinter& impressora) const {
    // Set before the painter opens, so the first page already has this size and these margins.
    impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
    QPainter p(&impressora);
    if (!p.isActive()) return 0;
    const QRectF pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
    // Pixels per millimetre: at 600 dpi, 600 / 25.4 is about 23.6.
    const double mm = impressora.resolution() / 25.4;
    const double largura = pagina.width();
    const double altura = pagina.height();
    const QFont detalhe = fixa(8);
    // Measured against the printer, since screen metrics would give a height in other pixels.
    const double altLinha = QFontMetricsF(detalhe, &impressora).height();
    // The heading steps below add up to 9 + 10 + 7 + 6 = 32 mm, which leaves 2 mm before the first
    // line. Letter paper is 266.7 mm high inside the margins, so about 232.7 mm remain for lines.
    const double altCabecalho = 34 * mm;

    // Lay the lines out first: the history wraps, so a line may take several rows.
    struct Posicao {
        size_t indice;
        double altura;
    };
    std::vector<std::vector<Posicao>> paginas(1);
    double usado = 0;
    p.setFont(detalhe);
    for (size_t i = 0; i < lancamentos_.size(); ++i) {
        const QRectF r = p.boundingRect(QRectF(0, 0, kColunas[1].largura * mm, 1e6), Qt::TextWordWrap,
                                        lancamentos_[i].discri);
        // A launch with an empty history still takes one row, for its other columns.
        const double h = std::max(altLinha, r.height());
        // Without the empty() test, a launch taller than the page body would leave a blank page
        // before it.
        if (usado + h > altura - altCabecalho && !paginas.back().empty()) {
            paginas.emplace_back();
            usado = 0;
        }
        paginas.back().push_back({i, h});
        usado += h;
    }

    const int total = static_cast<int>(paginas.size());
    for (int n = 0; n < total; ++n) {
        // The printer starts with a page open, so a new one is asked for just between pages.
        if (n > 0) impressora.newPage();
        double y = 0;
        p.setPen(Qt::black);
        p.setFont(fixa(14, true));
        p.drawText(QRectF(0, y, largura, 8 * mm), Qt::AlignHCenter | Qt::AlignVCenter,
                   QStringLiteral("D  I  Á  R  I  O"));
        p.setFont(fixa(8));
        p.drawText(QRectF(0, y, largura, 8 * mm), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Página %1 de %2").arg(n + 1).arg(total));
        y += 9 * mm;
        p.setFont(fixa(7, true));
        p.drawText(QRectF(0, y, largura, 10 * mm), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                   QStringLiteral("LANÇAMENTOS FORAM EFETUADOS EM CONTAS SINTÉTICAS(TÍTULOS) VERIFIQUE AS "
                                  "CLASSIFICAÇÕES ORÇAMENTÁRIAS ABAIXO !!!"));
        y += 10 * mm;
        p.setFont(fixa(10, true));
        p.drawText(QRectF(0, y, largura, 6 * mm), Qt::AlignHCenter | Qt::AlignVCenter, kTitulo);
        y += 7 * mm;
        p.setFont(fixa(8, true));
        for (const ColunaRel& c : kColunas)
            p.drawText(QRectF(c.x * mm, y, c.largura * mm, 5 * mm), c.alinha | Qt::AlignVCenter,
                       QString::fromUtf8(c.titulo));
        y += 6 * mm;
        p.drawLine(QPointF(0, y - 0.5 * mm), QPointF(largura, y - 0.5 * mm));
        y = altCabecalho;

        // Back to the font the heights were measured with; the headings changed it.
        p.setFont(detalhe);
        for (const Posicao& pos : paginas[static_cast<size_t>(n)]) {
            const LancamentoTitulo& l = lancamentos_[pos.indice];
            const QString valores[] = {QString::number(l.sequencia), l.discri,
                                       contaMascarada(l.balco),      formataValorTela(l.debito),
                                       formataValorTela(l.credito),  formataDataTela(l.data),
                                       QString::number(l.ug)};
            // The history gets the same width and wrapping as in the measuring pass, so its text
            // fits pos.altura.
            for (size_t c = 0; c < std::size(kColunas); ++c)
                p.drawText(QRectF(kColunas[c].x * mm, y, kColunas[c].largura * mm, pos.altura),
                           kColunas[c].alinha | Qt::AlignTop | (c == 1 ? Qt::TextWordWrap : 0), valores[c]);
            y += pos.altura;
        }
    }
    p.end();
    return total;
}

bool RelatorioTitulos::salvaPdf(const QString& arquivo) const {
    return IMPRIME_PDF([this](QPrinter& p) { imprime(p); }, QStringLiteral("PDF"), arquivo);
}

void RelatorioTitulos::visualiza() const {
    IMPRIME_RELATORIO([this](QPrinter& p) { imprime(p); }, QPageLayout::Portrait, nullptr, kTitulo);
}

TFRMCHECKTITULO::TFRMCHECKTITULO(db::Connection& con)
    : con_(con) {}

// The inner block ends the transaction before the report is shown, so none stays open while the
// user reads it.
bool TFRMCHECKTITULO::VERIFICA_LANCAMENTOS_TITULO() {
    std::vector<LancamentoTitulo> l;
    {
        db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
        l = lancamentosEmTitulos(tx);
    }
    return mostraLancamentos(std::move(l), mostra);
}

// Static, so `mostra` here is the argument and not the member. The report is a local object: a
// callback must not keep the reference after it returns.
bool TFRMCHECKTITULO::mostraLancamentos(std::vector<LancamentoTitulo> lancamentos,
                                        const std::function<void(const RelatorioTitulos&)>& mostra) {
    if (lancamentos.empty()) return true;
    const RelatorioTitulos relatorio(std::move(lancamentos));
    if (mostra)
        mostra(relatorio);
    else
        relatorio.visualiza();
    return false;
}

} // namespace voxa::trialbalance::ui
