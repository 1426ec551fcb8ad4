/*
 * Lays out ready-made account groups on letter pages with QPainter and keeps, page by page, the
 * texts it drew. One pass moves a vertical position y down the page in device pixels; before a
 * block it compares y with the top of the footer band and opens a new page when the block would
 * not fit. The page heading, column heading and footer are lambdas sharing that y and the text
 * record, so a page gets its footer when the next one begins or when the pass ends. The PDF and
 * the preview both run this same pass. Balances arrive calculated and are only formatted here.
 */
#include "trialbalance/razao/RelatorioRazao.h"

#include "core/base/FormatoTela.h"
#include "gui/widgets/ImprimePdf.h"
#include "gui/widgets/ImprimeRelatorio.h"
#include "trialbalance/relatorios/Rodape.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace voxa::trialbalance::razao {

namespace {

using relatorios::fonteFixa;

const QString kTitulo = QStringLiteral("R A Z Ã O ");
const QColor kSombra(234, 234, 234);

// Columns in millimetres of the printable width (203.2).
struct Coluna {
    double x, largura;
    Qt::Alignment alinha;
};
// The columns leave a gap between neighbours: the history runs from 31 to 115 and the debit starts
// at 116. The last one ends at 203, just inside the 203.2 that letter width (215.9) leaves after
// two margins of 6.35.
constexpr Coluna kData{0, 20, Qt::AlignLeft};
constexpr Coluna kUg{21, 8, Qt::AlignRight};
constexpr Coluna kHistorico{31, 84, Qt::AlignLeft};
constexpr Coluna kDebito{116, 24, Qt::AlignRight};
constexpr Coluna kCredito{141, 24, Qt::AlignRight};
constexpr Coluna kSaldo{166, 27, Qt::AlignRight};
constexpr Coluna kDc{195, 8, Qt::AlignHCenter};

// Draws while keeping a record of the texts of each page.
class Pintor {
public:
    // The painter begins on the printer in the initializer list, so the page layout must be set
    // before this object is made. Width and height are read once and hold for all pages.
    Pintor(QPrinter& impressora, std::vector<QStringList>& registro)
        : imp_(impressora)
        , p_(&impressora)
        , registro_(registro) {
        // Device pixels per millimetre: at 600 dpi, 600 / 25.4 is about 23.6.
        mm = impressora.resolution() / 25.4;
        const QRectF r = impressora.pageLayout().paintRectPixels(impressora.resolution());
        largura = r.width();
        altura = r.height();
    }
    bool ativo() const { return p_.isActive(); }
    QPainter& painter() { return p_; }
    // The first page is already open once the painter has begun, so only later pages ask the
    // printer for one. The text methods write to the last record entry, so this must run before
    // any of them.
    void novaPagina() {
        if (!registro_.empty()) imp_.newPage();
        registro_.emplace_back();
    }
    void texto(const QRectF& r, Qt::Alignment a, const QString& t, const QFont& f) {
        p_.setFont(f);
        p_.drawText(r, a | Qt::AlignVCenter, t);
        if (!t.isEmpty()) registro_.back() << t;
    }
    // Measures in a practically endless height first, so no wrapped line is lost, then draws in
    // exactly the height found.
    double textoQuebrado(const QRectF& r, const QString& t, const QFont& f) {
        p_.setFont(f);
        const QRectF b = p_.boundingRect(QRectF(r.left(), r.top(), r.width(), 1e6), Qt::TextWordWrap, t);
        p_.drawText(QRectF(r.left(), r.top(), r.width(), b.height()), Qt::TextWordWrap, t);
        if (!t.isEmpty()) registro_.back() << t;
        return b.height();
    }
    // The same measurement without drawing. It gives the right row height only with the width and
    // font later used to draw the text.
    double alturaQuebrado(double larguraMm, const QString& t, const QFont& f) {
        p_.setFont(f);
        return p_.boundingRect(QRectF(0, 0, larguraMm * mm, 1e6), Qt::TextWordWrap, t).height();
    }
    void linha(double y) { p_.drawLine(QPointF(0, y), QPointF(largura, y)); }
    // For texts that other code paints directly, which would otherwise be absent from the record.
    void registra(const QString& t) { registro_.back() << t; }
    double mm = 1, largura = 0, altura = 0;

private:
    QPrinter& imp_;
    QPainter p_;
    std::vector<QStringList>& registro_;
};

// Only the column is in millimetres; y and h are already device pixels.
QRectF em(const Pintor& p, const Coluna& c, double y, double h) {
    return QRectF(c.x * p.mm, y, c.largura * p.mm, h);
}

} // namespace

// The sign can go because the D/C column beside the balance tells its side.
QString valorSemSinal(Money v) {
    return formataValorTela(v.abs());
}

RelatorioRazao::RelatorioRazao(std::vector<GrupoRazao> grupos, CabecalhoRazao cabecalho,
                               assinaturas::AssinaturasImpressao assinaturas,
                               std::optional<relatorios::CarimboRodape> carimbo, int primeiraPagina)
    : grupos_(std::move(grupos))
    , cabecalho_(std::move(cabecalho))
    , assinaturas_(std::move(assinaturas))
    , carimbo_(std::move(carimbo))
    , primeiraPagina_(primeiraPagina) {}

std::vector<QStringList> RelatorioRazao::imprime(QPrinter& impressora) const {
    impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
    std::vector<QStringList> registro;
    Pintor p(impressora, registro);
    // When the printer could not be opened the record comes back empty, without a page.
    if (!p.ativo()) return registro;
    const double mm = p.mm;
    const QFont detalhe = fonteFixa(8);
    const QFont negrito = fonteFixa(8, true);
    // Measured against the printer, as screen metrics would give another height; the factor adds
    // 15% of space between lines.
    const double altLinha = QFontMetricsF(detalhe, &impressora).height() * 1.15;
    const double altRodape = relatorios::alturaRodape(4, carimbo_.has_value()) * mm;
    // Rows must end above this position; the footer band lies below it.
    const double fimUtil = p.altura - altRodape;
    double y = 0;

    const auto rodape = [&] {
        const QRectF faixa(0, fimUtil, p.largura, altRodape);
        p.linha(faixa.top() + 0.5 * mm);
        if (carimbo_) {
            relatorios::desenhaCarimbo(p.painter(), faixa, mm, *carimbo_);
            p.registra(carimbo_->dataHora);
            p.registra(carimbo_->usuario);
        }
    };
    const auto cabecalhoPagina = [&] {
        // The footer of the page being left comes first: after novaPagina both the painter and the
        // record point to the new page.
        if (!registro.empty()) rodape();
        p.novaPagina();
        y = 0;
        // The record already counts the new page, hence the minus one: with 5 as first number, the
        // first page gives 5 + 1 - 1 = 5.
        const int numero = primeiraPagina_ + static_cast<int>(registro.size()) - 1;
        p.texto(QRectF(0, y, p.largura, 8 * mm), Qt::AlignHCenter, kTitulo, fonteFixa(16, true));
        y += 9 * mm;
        double x = 0;
        if (!cabecalho_.logo.isNull()) {
            p.painter().drawImage(QRectF(0, y, 20 * mm, 20 * mm), cabecalho_.logo);
            x = 22 * mm;
        }
        const double w = p.largura - x;
        p.texto(QRectF(x, y, w, 6 * mm), Qt::AlignLeft, cabecalho_.nome, fonteFixa(12, true));
        p.texto(QRectF(x, y, w, 6 * mm), Qt::AlignRight, QStringLiteral("Página: ") + QString::number(numero),
                fonteFixa(10));
        y += 6 * mm;
        p.texto(QRectF(x, y, w, 4 * mm), Qt::AlignLeft, cabecalho_.endereco, detalhe);
        y += 4 * mm;
        p.texto(QRectF(x, y, w, 4 * mm), Qt::AlignLeft, cabecalho_.cnpj, detalhe);
        p.texto(QRectF(x, y, w, 4 * mm), Qt::AlignRight, QStringLiteral("Exercício: ") + cabecalho_.exercicio,
                detalhe);
        y += 4 * mm;
        p.texto(QRectF(x, y, w, 4 * mm), Qt::AlignLeft, cabecalho_.entidade, negrito);
        y += 4 * mm;
        p.texto(QRectF(x, y, w, 4 * mm), Qt::AlignLeft, cabecalho_.vinculo, detalhe);
        y += 5 * mm;
        p.linha(y);
        y += 1 * mm;
    };
    // Heading of a group, repeated when its lines run on to another page. It moves y past the
    // opening balance row, where the lines begin.
    const auto colunas = [&](const GrupoRazao& g) {
        p.texto(QRectF(0, y, p.largura, 5 * mm), Qt::AlignLeft, g.titco, fonteFixa(10, true));
        y += 5 * mm;
        // The nature shown in brackets is that of the balance after the group's first line; a
        // group without lines prints empty brackets.
        const QString dc = g.linhas.empty() ? QString() : g.linhas.front().dc;
        p.texto(QRectF(0, y, p.largura, 5 * mm), Qt::AlignLeft,
                g.balco + QStringLiteral(" - ") + g.isf + QStringLiteral(" (") + dc + QLatin1Char(')'),
                fonteFixa(11, true));
        y += 6 * mm;
        p.linha(y);
        const std::pair<Coluna, const char*> titulos[] = {
            {kData, "DATA"},     {kUg, "UG"},           {kHistorico, "HISTÓRICO"},
            {kDebito, "DÉBITO"}, {kCredito, "CRÉDITO"}, {kSaldo, "SALDO"},
            {kDc, "D/C"}};
        for (const auto& [c, t] : titulos)
            p.texto(em(p, c, y, altLinha), c.alinha, QString::fromUtf8(t), negrito);
        y += altLinha;
        p.linha(y);
        p.texto(QRectF(0, y, 110 * mm, altLinha), Qt::AlignLeft,
                QStringLiteral("S A L D O   A N T E R I O R . . . ."), negrito);
        // On a continuation page this is again the balance before the period, not one carried over
        // from the previous page.
        p.texto(em(p, kSaldo, y, altLinha), kSaldo.alinha, valorSemSinal(g.saldoAnterior), negrito);
        p.texto(em(p, kDc, y, altLinha), kDc.alinha, g.dcAnterior, negrito);
        y += altLinha;
    };

    // Without groups there is still one page with heading and footer, and the closing footer has a
    // record entry to write to.
    if (grupos_.empty()) cabecalhoPagina();
    QString contaAnterior;
    for (const GrupoRazao& g : grupos_) {
        // Each account starts a page; an ISF block of the same account starts
        // one only when its heading would not fit.
        if (g.balco != contaAnterior || y + 25 * mm > fimUtil) cabecalhoPagina();
        contaAnterior = g.balco;
        colunas(g);
        // Restarts with each group but not with each page, so the shading keeps alternating across
        // a page break.
        int n = 0;
        for (const LinhaRazao& l : g.linhas) {
            // A row is as tall as its wrapped history, and at least one line; the other columns
            // stay on the row's first line.
            const double h = std::max(altLinha, p.alturaQuebrado(kHistorico.largura, l.discri, detalhe));
            if (y + h > fimUtil) {
                cabecalhoPagina();
                colunas(g);
            }
            // The shade is painted before the texts, which it would otherwise cover.
            if (++n % 2 == 1) p.painter().fillRect(QRectF(0, y, p.largura, h), kSombra);
            p.texto(em(p, kData, y, altLinha), kData.alinha, formataDataTela(l.data), detalhe);
            p.texto(em(p, kUg, y, altLinha), kUg.alinha, QString::number(l.ug), detalhe);
            p.textoQuebrado(em(p, kHistorico, y, h), l.discri, detalhe);
            p.texto(em(p, kDebito, y, altLinha), kDebito.alinha, formataValorTela(l.debito), detalhe);
            p.texto(em(p, kCredito, y, altLinha), kCredito.alinha, formataValorTela(l.credito), detalhe);
            p.texto(em(p, kSaldo, y, altLinha), kSaldo.alinha, valorSemSinal(l.saldo), detalhe);
            p.texto(em(p, kDc, y, altLinha), kDc.alinha, l.dc, detalhe);
            y += h;
        }
        // Keeps the movement and current balance rows together, with a line height to spare. On a
        // new page they follow the page heading without column titles.
        if (y + 3 * altLinha > fimUtil) cabecalhoPagina();
        p.linha(y);
        p.texto(QRectF(0, y, 110 * mm, altLinha), Qt::AlignLeft,
                QStringLiteral("M O V I M E N T O   P E R I O D O . . ."), negrito);
        p.texto(em(p, kDebito, y, altLinha), kDebito.alinha, formataValorTela(g.somaDebito), negrito);
        p.texto(em(p, kCredito, y, altLinha), kCredito.alinha, formataValorTela(g.somaCredito), negrito);
        // Equal debits and credits, say 100,00 each, leave both the balance and its nature blank.
        if (g.saldoMovimento) {
            p.texto(em(p, kSaldo, y, altLinha), kSaldo.alinha, formataValorTela(*g.saldoMovimento), negrito);
            p.texto(em(p, kDc, y, altLinha), kDc.alinha, g.dcMovimento, negrito);
        }
        y += altLinha;
        p.texto(QRectF(0, y, 110 * mm, altLinha), Qt::AlignLeft,
                QStringLiteral("S A L D O   A T U A L . . . . . . . . ."), negrito);
        p.texto(em(p, kSaldo, y, altLinha), kSaldo.alinha, valorSemSinal(g.saldoAtual), negrito);
        p.texto(em(p, kDc, y, altLinha), kDc.alinha, g.dcAtual, negrito);
        y += altLinha;
        p.linha(y);
        y += 2 * mm;
    }

    // Signatures: left and right side by side, the centre below them.
    if (assinaturas_.alguma()) {
        const double bloco = 18 * mm;
        const bool lado = assinaturas_.esquerda || assinaturas_.direita;
        // Left and right share one block: left plus centre need 18 + 18 + 8 = 44 mm, and so do all
        // three.
        const double precisa = (lado ? bloco : 0) + (assinaturas_.centro ? bloco : 0) + 8 * mm;
        if (y + precisa > fimUtil) cabecalhoPagina();
        y += 8 * mm;
        const double larg = 80 * mm;
        // Draws at the current y without moving it; the last text ends 16.5 mm down, inside the 18
        // mm block.
        const auto assina = [&](const assinaturas::LinhaAssinatura& a, double x) {
            p.painter().drawLine(QPointF(x, y + 5 * mm), QPointF(x + larg, y + 5 * mm));
            p.texto(QRectF(x, y + 5.5 * mm, larg, 4 * mm), Qt::AlignHCenter, a.nome, fonteFixa(7));
            p.texto(QRectF(x, y + 9 * mm, larg, 4 * mm), Qt::AlignHCenter, a.cargo, fonteFixa(7));
            p.texto(QRectF(x, y + 12.5 * mm, larg, 4 * mm), Qt::AlignHCenter, a.cpf, fonteFixa(7));
        };
        if (assinaturas_.esquerda) assina(*assinaturas_.esquerda, 10 * mm);
        if (assinaturas_.direita) assina(*assinaturas_.direita, p.largura - 10 * mm - larg);
        // Moves down once, after both sides are drawn, so the centre falls below them.
        if (lado) y += bloco;
        if (assinaturas_.centro) assina(*assinaturas_.centro, (p.largura - larg) / 2);
    }
    // Page changes only close earlier pages, so the last one gets its footer here.
    rodape();
    p.painter().end();
    return registro;
}

bool RelatorioRazao::salvaPdf(const QString& arquivo) const {
    return IMPRIME_PDF([this](QPrinter& p) { imprime(p); }, QStringLiteral("PDF"), arquivo);
}

void RelatorioRazao::visualiza() const {
    IMPRIME_RELATORIO([this](QPrinter& p) { imprime(p); }, QPageLayout::Portrait, nullptr,
                      QStringLiteral("Razão"), {.zoom = 80});
}

} // namespace voxa::trialbalance::razao
