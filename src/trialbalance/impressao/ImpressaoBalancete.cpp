/*
 * Builds and prints the trial-balance report, then runs the state-specific and portal steps that
 * follow it. Small decision functions turn the request and the client's data into headings, file
 * names and publication arguments. The command reads the database first, copies what it needs into
 * one data object, and hands that to a report that draws without touching the database. The same
 * drawing serves the preview, the portal store and the Piauí PDF. The reads must come before the
 * headings, since the client's state and exercise year choose the titles and the later steps.
 */
#include "trialbalance/impressao/ImpressaoBalancete.h"

#include "core/base/FormatoTela.h"
#include "core/base/RotulosDialogo.h"
#include "core/config/Paths.h"
#include "core/db/Execucao.h"
#include "core/session/LogoCliente.h"
#include "core/session/TDM.h"
#include "core/writer/Sistema.h"
#include "core/writer/Texto.h"
#include "gui/widgets/ImprimeRelatorio.h"
#include "gui/widgets/PublicaRelatorio.h"
#include "trialbalance/impressao/Anexo35.h"
#include "trialbalance/impressao/SqlImpressao.h"
#include "trialbalance/impressao/TFrmBalanceteDetalha.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <memory>

namespace voxa::trialbalance::impressao {

const QString kMsgAntesDeImprimir =
    QStringLiteral("Antes de imprimir clique primeiramente no botão visualizar|!");
// Asked when the client has creditor current accounts; the answer also decides whether this print
// goes ahead at all.
const QString kPerguntaDetalhe = QStringLiteral("Deseja detalhar \"Conta corrente\" no balancete?");

// ---- decisions --------------------------------------------------------------

QString codigoAssinatura(const QString& caixaEntidade, bool painelVisivel) {
    // The zero here ends up as entity 0, the consolidated signatures. A box of spaces counts as
    // empty because of the trim.
    if (caixaEntidade.trimmed().isEmpty() || !painelVisivel) return QStringLiteral("0");
    return QString::number(NUMERO_COM_ZEROS(caixaEntidade, 4).toInt());
}

// The Bahia title replaces the package text entirely, so isolated, joint and consolidated prints
// share one heading there.
QString tituloBalancete(const QString& textoTipo, bool bahia) {
    return bahia ? QStringLiteral("Demonstrativo de Contas do Razão - DCR") : textoTipo;
}

// An empty result leaves a blank band in the page header, because the drawing skips empty texts
// and the other lines keep their fixed positions.
QString linhaEntidade(const QString& rotuloEntidade, const QString& codigo, bool painelVisivel) {
    if (!painelVisivel) return {};
    return rotuloEntidade + QStringLiteral(" (UG:") + codigo + QLatin1Char(')');
}

// An unset entity type compares as different from 8, so an unknown type keeps the plain month
// text. With month 14, type 8 and a final month of "06 ", the trim gives "06" and the line reads
// "1º Semestre"; a final month of "09" falls back to the month text.
QString linhaMes(const QString& textoMes, int mes, std::optional<int> tipoEntidade,
                 const std::optional<QString>& mesFinal) {
    if (mes != 14 || tipoEntidade != 8 || !mesFinal) return textoMes;
    const QString m = mesFinal->trimmed();
    if (m == QLatin1String("06")) return QStringLiteral("1º Semestre");
    if (m == QLatin1String("12")) return QStringLiteral("2º Semestre");
    return textoMes;
}

// The caller passes the exercise text converted to a number, so a text that is not a number
// arrives as 0 and gets no heading.
std::optional<QString> resolucaoPI(int ano) {
    if (ano >= 2017) return QStringLiteral("Anexos - Resolução nº 27/2016");
    if (ano == 2016) return QStringLiteral("Anexos - Resolução nº 39/2015");
    if (ano == 2014 || ano == 2015) return QStringLiteral("Anexos - Resolução nº 9/2014");
    if (ano == 2013) return QStringLiteral("Anexos - Resolução nº 32/2012");
    return std::nullopt;
}

// The two tables run in parallel and share the clamped index, so a new package needs an entry in
// both and a wider clamp. An out-of-range type such as 5 becomes 2 and is published as
// consolidated.
PublicacaoBalancete publicacaoBalancete(int tipo, const QString& caixaEntidade, int mes,
                                        const QString& textoMes) {
    static const char* const kSiglas[] = {"BAL_VERIFIC", "BAL_VERIFIC_CONJ", "BAL_VERIFIC_CONS"};
    static const char* const kNomes[] = {"ISOLADO", "CONJUNTO", "CONSOLIDADO"};
    const int t = std::clamp(tipo, 0, 2);
    PublicacaoBalancete p;
    // Joint and consolidated packages cover more than one entity, so the code in the box is
    // dropped for them.
    p.entidade = t == Isolado ? caixaEntidade : QString();
    p.sigla = QString::fromLatin1(kSiglas[t]);
    p.subgrupo = QStringLiteral("RELPRESTACAO");
    p.titulo = QStringLiteral("AUDESP-BALANCETE CONTA CONTABIL ") + QString::fromLatin1(kNomes[t]);
    // The month is padded to two digits: month 3 with the text "Março" gives "03-Março".
    p.periodo = QStringLiteral("%1-").arg(mes, 2, 10, QLatin1Char('0')) + textoMes;
    return p;
}

// The folder must already end in a separator, since "PORTAL/" is appended directly. Folder "X/",
// state "PI" and month 3 give "X/PORTAL/PI/TCEPI_ANX16_03.PDF".
QString arquivoAnexo16(const QString& pastaAP, const QString& estado, int mes) {
    return pastaAP + QStringLiteral("PORTAL/") + estado + QStringLiteral("/TCEPI_ANX16_") +
           QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QStringLiteral(".PDF");
}

// ---- the report -------------------------------------------------------------

namespace {

// The style hint and the fixed-pitch request steer Qt to another typewriter face where Courier New
// is not installed, which keeps digits aligned in the amount columns.
QFont fixa(double pontos, bool negrito = false, bool italico = false) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

// "#,0.00;(#,0.00)": a negative amount in parentheses.
QString valorEntreParenteses(Money v) {
    // The sign is removed before formatting, so the parentheses alone mark a negative amount. Zero
    // goes through the plain branch.
    return v < Money() ? QLatin1Char('(') + formataValorTela(-v) + QLatin1Char(')') : formataValorTela(v);
}

// Columns in millimetres of the printable width (197.3).
struct Coluna {
    // The title is held as UTF-8 bytes and must be decoded as such when drawn, or the accents in
    // "DÉBITO" and "CRÉDITO" would break.
    const char* titulo;
    double x, largura;
    Qt::Alignment alinha;
};
// These values index kColunas, so their order must match its rows; the last one is the column
// count and has to stay last.
enum { cConta, cCc, cEnt, cTitulo, cGrupo, cSi, cDeb, cCred, cSf, cDc, cColunas };
// Each column should end before the next begins: the title column runs from 41 to 99 and the group
// column starts at 100. The last one ends at 192.8 + 4.5 = 197.3, exactly the printable width.
constexpr Coluna kColunas[cColunas] = {{"C O N T A", 0, 22, Qt::AlignLeft},
                                       {"", 22, 9, Qt::AlignLeft},
                                       {"E N T.", 31, 9, Qt::AlignLeft},
                                       {"T I T U L O S", 41, 58, Qt::AlignLeft},
                                       {"GR/ISF", 100, 8, Qt::AlignLeft},
                                       {"SALDO ANTERIOR", 108.5, 20.5, Qt::AlignRight},
                                       {"DÉBITO", 129.5, 20.5, Qt::AlignRight},
                                       {"CRÉDITO", 150.5, 20.5, Qt::AlignRight},
                                       {"SALDO ATUAL", 171.5, 20.5, Qt::AlignRight},
                                       {"D_C", 192.8, 4.5, Qt::AlignLeft}};

// The lower header rule is drawn at 52 mm, so the body starts 0.9 mm beneath it. With the footer
// height this leaves 284.3 - 58.9 = 225.4 mm of A4 for blocks.
constexpr double kCabecalhoMm = 52.9;
constexpr double kRodapeMm = 6;

} // namespace

RelatorioBalancete::RelatorioBalancete(DadosRelatorio dados)
    : dados_(std::move(dados)) {}

// The returned function holds a pointer to this report, not a copy, so the report must stay alive
// and in place for as long as the function may be called.
DesenhaRelatorio RelatorioBalancete::desenho() const {
    return [this](QPrinter& p) { imprime(p); };
}

bool RelatorioBalancete::salvaPdf(const QString& arquivo) const {
    return IMPRIME_PDF(desenho(), QStringLiteral("PDF"), arquivo);
}

// Works in three passes: measure everything into blocks, distribute the blocks over pages, then
// draw each page. Pages cannot be drawn while measuring, because the header shows the total page
// count. Although const, each call rewrites textos_, and a painter that cannot start gives 0 with
// that list left empty.
int RelatorioBalancete::imprime(QPrinter& impressora) const {
    textos_.clear();
    // Set before the painter opens so that the first page already has this layout. The margins
    // give 210 - 2 × 6.35 = 197.3 mm of width, which the column table relies on; changing them
    // means revising kColunas.
    impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
    QPainter p(&impressora);
    if (!p.isActive()) return 0;
    const QRectF pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
    // Device units per millimetre: at 300 dpi this is about 11.8. Positions below are given in
    // millimetres and multiplied by it, so the layout does not depend on the printer's resolution.
    const double mm = impressora.resolution() / 25.4;
    const double largura = pagina.width();
    const double corpo = pagina.height() - (kCabecalhoMm + kRodapeMm) * mm;

    // All report text goes through here, which keeps textos_ in step with the drawing. Empty
    // strings are neither drawn nor recorded, so positions in that list shift when a field is
    // blank.
    auto escreve = [&](const QRectF& r, int flags, const QString& t) {
        if (t.isEmpty()) return;
        p.drawText(r, flags, t);
        textos_ << t;
    };
    auto coluna = [&](int c, double y, double h) {
        return QRectF(kColunas[c].x * mm, y, kColunas[c].largura * mm, h);
    };

    // The blocks in print order, each with its height and its drawing.
    struct Bloco {
        // The height is fixed before any drawing, and the drawing must stay within it. The
        // closures refer to locals of this function, so they can run only before it returns.
        double altura;
        std::function<void(double y)> desenha;
    };
    std::vector<Bloco> blocos;
    const QFont f7 = fixa(7), f7b = fixa(7, true), f6 = fixa(6), f8 = fixa(8), f8b = fixa(8, true);
    // Metrics are taken against the printer, not the screen, so the heights match the resolution
    // the text is drawn at.
    const double linha7 = QFontMetricsF(f7, &impressora).height();
    const double linha8 = QFontMetricsF(f8, &impressora).height();

    // Gives the wrapped height of a text, at least one line even when it is empty. The very tall
    // rectangle keeps the wrap from being limited by height. It changes the painter's current
    // font, which is why each block sets its own font when it draws.
    auto altura = [&](const QFont& f, double larguraMm, const QString& t) {
        p.setFont(f);
        return std::max(QFontMetricsF(f, &impressora).height(),
                        p.boundingRect(QRectF(0, 0, larguraMm * mm, 1e6), Qt::TextWordWrap, t).height());
    };

    // Flipped before use, so the first account line is shaded, the second is not, and so on.
    // Detail rows do not flip it, so the alternation follows accounts alone.
    bool sombra = false;
    for (const LinhaBalancete& l : dados_.linhas) {
        sombra = !sombra;
        const bool analitica = !l.sintetica();
        // Analytic titles sit a little to the right of synthetic ones.
        const double recuo = analitica ? 2.54 : 0;
        const QFont ft = analitica ? f6 : fixa(6, true);
        // The title is measured in the same reduced width it is drawn in, 58 - 2.54 = 55.46 mm for
        // an analytic account. If the two differed, a title could wrap onto a line the block has
        // no room for.
        const double h = std::max(linha7, altura(ft, kColunas[cTitulo].largura - recuo, l.titco));
        const bool comSombra = sombra;
        // The per-line values are captured by copy because the loop variables are gone or changed
        // by the time the page is drawn; fonts and helpers outlive the loop and are captured by
        // reference.
        blocos.push_back(
            {h, [&, l, h, recuo, ft, comSombra](double y) {
                 // Painted first, since a fill made after the text would cover it.
                 if (comSombra) p.fillRect(QRectF(0, y, largura, h), QColor::fromRgb(0xEF, 0xEF, 0xEF));
                 p.setFont(f7);
                 escreve(coluna(cConta, y, h), Qt::AlignLeft | Qt::AlignTop, contaMascarada(l.balco));
                 escreve(coluna(cCc, y, h), Qt::AlignLeft | Qt::AlignTop, marcaContaCorrente(l.especific));
                 // Padded to at least two digits: entity 5 prints as "05", while 123 stays as it
                 // is.
                 escreve(coluna(cEnt, y, h), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("%1").arg(l.ug, 2, 10, QLatin1Char('0')));
                 escreve(coluna(cGrupo, y, h), Qt::AlignLeft | Qt::AlignTop,
                         l.grupo + QLatin1Char(' ') + l.isf);
                 // Amounts one point smaller: the fixed-pitch font is wider.
                 p.setFont(f6);
                 escreve(coluna(cSi, y, h), Qt::AlignRight | Qt::AlignTop,
                         valorEntreParenteses(l.saldoInicial));
                 escreve(coluna(cDeb, y, h), Qt::AlignRight | Qt::AlignTop, valorEntreParenteses(l.debito));
                 escreve(coluna(cCred, y, h), Qt::AlignRight | Qt::AlignTop, valorEntreParenteses(l.credito));
                 escreve(coluna(cSf, y, h), Qt::AlignRight | Qt::AlignTop,
                         valorEntreParenteses(l.saldoFinal));
                 escreve(coluna(cDc, y, h), Qt::AlignLeft | Qt::AlignTop, l.dc);
                 p.setFont(ft);
                 QRectF t = coluna(cTitulo, y, h);
                 // Moving the left edge keeps the right edge in place, so the indent narrows the
                 // column instead of pushing the title into the next one.
                 t.setLeft(t.left() + recuo * mm);
                 escreve(t, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, l.titco);
             }});
        if (!dados_.mostraDetalhe) continue;
        // Detail rows are matched by account, entity and ISF together, and each becomes its own
        // block. A page break can therefore fall between an account and its detail.
        for (const LinhaDetalhe& d : dados_.detalhe.daLinha(l.balco, l.ug, l.isf)) {
            const double hd = std::max(linha7, altura(f6, kColunas[cTitulo].largura, d.corrente));
            blocos.push_back(
                {hd, [&, d, hd](double y) {
                     // The tint starts at the title column, leaving the account, type and entity
                     // columns white beside detail rows.
                     p.fillRect(QRectF(kColunas[cTitulo].x * mm, y, largura - kColunas[cTitulo].x * mm, hd),
                                QColor::fromRgb(0xD7, 0xE4, 0xF2));
                     p.setFont(f6);
                     escreve(coluna(cTitulo, y, hd), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             d.corrente);
                     escreve(coluna(cSi, y, hd), Qt::AlignRight | Qt::AlignTop,
                             valorEntreParenteses(d.saldoInicial));
                     escreve(coluna(cDeb, y, hd), Qt::AlignRight | Qt::AlignTop,
                             valorEntreParenteses(d.debito));
                     escreve(coluna(cCred, y, hd), Qt::AlignRight | Qt::AlignTop,
                             valorEntreParenteses(d.credito));
                     escreve(coluna(cSf, y, hd), Qt::AlignRight | Qt::AlignTop,
                             valorEntreParenteses(d.saldoFinal));
                 }});
        }
    }

    // Summary: totals, legend, signatures.
    if (dados_.totais) {
        const TotaisBalancete t = *dados_.totais;
        // Two rules half a millimetre apart form the double line above the totals. The amounts
        // start at 1.5 mm, and the extra 2 mm in the height covers that offset.
        blocos.push_back({linha8 + 2 * mm, [&, t](double y) {
                              p.drawLine(QPointF(0, y + 0.3 * mm), QPointF(largura, y + 0.3 * mm));
                              p.drawLine(QPointF(0, y + 0.8 * mm), QPointF(largura, y + 0.8 * mm));
                              const double yy = y + 1.5 * mm;
                              p.setFont(f7);
                              // Totals use the plain screen format, without the parentheses that
                              // account and detail rows give a negative amount.
                              auto v = [](Money m) { return formataValorTela(m); };
                              escreve(coluna(cSi, yy, linha8), Qt::AlignRight, v(t.saldoInicial));
                              escreve(coluna(cDeb, yy, linha8), Qt::AlignRight, v(t.debito));
                              escreve(coluna(cCred, yy, linha8), Qt::AlignRight, v(t.credito));
                              escreve(coluna(cSf, yy, linha8), Qt::AlignRight, v(t.saldoFinal));
                          }});
    }
    if (!dados_.legenda.empty()) {
        // Kept together on one page.
        const double h = linha8 + static_cast<double>(dados_.legenda.size()) * linha7 + 3 * mm;
        // The height adds up as 1 mm above, the heading, one line per entity and 2 mm below. The
        // closing rule, 1 mm before the end, thus falls 1 mm under the last entity.
        blocos.push_back({h, [&, h](double y) {
                              p.setFont(f8b);
                              escreve(QRectF(0, y + 1 * mm, largura, linha8), Qt::AlignLeft,
                                      QStringLiteral("* ENT. (Lista de Entidades)"));
                              double yy = y + 1 * mm + linha8;
                              p.setFont(f7);
                              for (const EntidadeLegenda& e : dados_.legenda) {
                                  escreve(QRectF(0, yy, 10 * mm, linha7), Qt::AlignLeft, e.empresa);
                                  escreve(QRectF(10 * mm, yy, largura - 10 * mm, linha7), Qt::AlignLeft,
                                          e.nome);
                                  yy += linha7;
                              }
                              p.drawLine(QPointF(0, y + h - 1 * mm), QPointF(largura, y + h - 1 * mm));
                          }});
    }
    // Checked beforehand so that a list of blank signatures adds no block, which could otherwise
    // open a page with nothing on it.
    bool algumaAssinatura = false;
    for (const auto& a : dados_.assinaturas)
        if (!a.vazia()) algumaAssinatura = true;
    if (algumaAssinatura) {
        // Each position: a rule over the name (8 pt), the role and the CPF (7 pt).
        const double acima = 12 * mm;
        blocos.push_back({acima + 0.5 * mm + linha8 + 2 * linha7 + 2 * mm, [&, acima](double y) {
                              const double larg = largura / 3;
                              // The position in the list fixes the third of the page. With the
                              // first two entries empty, the remaining signature still prints on
                              // the right instead of moving to the left.
                              for (int i = 0; i < std::min<qsizetype>(3, dados_.assinaturas.size()); ++i) {
                                  const assinaturas::LinhaAssinatura& a = dados_.assinaturas[i];
                                  if (a.vazia()) continue;
                                  const double x = i * larg;
                                  double yy = y + acima;
                                  // The rule is inset 5 mm on both sides, so neighbouring
                                  // signatures keep a 10 mm gap between their rules.
                                  p.drawLine(QPointF(x + 5 * mm, yy), QPointF(x + larg - 5 * mm, yy));
                                  yy += 0.5 * mm;
                                  p.setFont(f8);
                                  escreve(QRectF(x, yy, larg, linha8), Qt::AlignHCenter, a.nome);
                                  yy += linha8;
                                  p.setFont(f7);
                                  escreve(QRectF(x, yy, larg, linha7), Qt::AlignHCenter, a.cargo);
                                  yy += linha7;
                                  escreve(QRectF(x, yy, larg, linha7), Qt::AlignHCenter, a.cpf);
                              }
                          }});
    }

    // Pages: the blocks that fit under the header.
    std::vector<std::vector<const Bloco*>> paginas(1);
    // The list starts with one empty page, so a report with no blocks still prints a header and
    // footer and counts as one page. Pages hold pointers into blocos, which must not grow from
    // here on.
    double usado = 0;
    for (const Bloco& b : blocos) {
        // With 225.4 mm of body, 222 mm used and a block of 5 mm, 227 exceeds the limit and a new
        // page starts. The test for a non-empty page stops a block taller than the body from
        // leaving a blank page before it; blocks are not split.
        if (usado + b.altura > corpo && !paginas.back().empty()) {
            paginas.emplace_back();
            usado = 0;
        }
        paginas.back().push_back(&b);
        usado += b.altura;
    }

    const int total = static_cast<int>(paginas.size());
    for (int n = 0; n < total; ++n) {
        // The printer is already on its first page when the painter opens, so a break is asked for
        // just between pages.
        if (n > 0) impressora.newPage();
        p.setPen(Qt::black);
        // ---- header ----
        double xc = 0;
        if (!dados_.logo.isNull()) {
            // Fits the logo in an 18 mm square without distortion: a 400 by 200 image becomes 18
            // by 9 mm. The client texts then start at 20 mm, and without a logo they start at the
            // left edge.
            const QSizeF s = QSizeF(dados_.logo.size()).scaled(QSizeF(18 * mm, 18 * mm), Qt::KeepAspectRatio);
            p.drawImage(QRectF(QPointF(0, 0), s), dados_.logo);
            xc = 20 * mm;
        }
        p.setFont(fixa(12, true));
        escreve(QRectF(xc, 0, largura * 0.6, 6 * mm), Qt::AlignLeft | Qt::AlignVCenter, dados_.cliente);
        p.setFont(f8);
        escreve(QRectF(xc, 6 * mm, largura * 0.6, 4 * mm), Qt::AlignLeft, dados_.endereco);
        escreve(QRectF(xc, 10 * mm, largura * 0.6, 4 * mm), Qt::AlignLeft, dados_.cnpj);
        escreve(QRectF(xc, 14 * mm, largura * 0.6, 4 * mm), Qt::AlignLeft,
                QStringLiteral("Exercício: ") + dados_.exercicio);
        if (dados_.resolucao) {
            p.setFont(fixa(10, false, true));
            escreve(QRectF(largura * 0.55, 0, largura * 0.45, 5 * mm), Qt::AlignRight, *dados_.resolucao);
            p.setFont(fixa(11, true));
            escreve(QRectF(largura * 0.55, 6 * mm, largura * 0.45, 5 * mm), Qt::AlignHCenter,
                    QStringLiteral("DEMONSTRATIVO ANALÍTICO"));
            p.drawLine(QPointF(largura * 0.55, 12 * mm), QPointF(largura, 12 * mm));
        }
        p.drawLine(QPointF(0, 20 * mm), QPointF(largura, 20 * mm));
        p.setFont(fixa(11, true));
        escreve(QRectF(0, 21 * mm, largura, 6 * mm), Qt::AlignHCenter, dados_.titulo);
        p.setFont(fixa(11));
        escreve(QRectF(0, 27 * mm, largura, 6 * mm), Qt::AlignHCenter, dados_.linhaEntidade);
        p.setFont(fixa(11, true));
        escreve(QRectF(0, 33 * mm, largura, 6 * mm), Qt::AlignHCenter, dados_.linhaMes);
        // Shares the band of the month line: that one is centred, this one right-aligned, for
        // example "2 de 5".
        escreve(QRectF(0, 33 * mm, largura, 6 * mm), Qt::AlignRight,
                QStringLiteral("%1 de %2").arg(n + 1).arg(total));
        p.drawLine(QPointF(0, 40 * mm), QPointF(largura, 40 * mm));
        p.setFont(f6);
        // The conta-corrente mark column has an empty title, which the text helper skips.
        for (int c = 0; c < cColunas; ++c)
            escreve(coluna(c, 46 * mm, 5 * mm), kColunas[c].alinha | Qt::AlignVCenter,
                    QString::fromUtf8(kColunas[c].titulo));
        p.drawLine(QPointF(0, 52 * mm), QPointF(largura, 52 * mm));

        double y = kCabecalhoMm * mm;
        for (const Bloco* b : paginas[static_cast<size_t>(n)]) {
            // Advancing by the height used for pagination keeps the drawn blocks inside the space
            // reserved for them.
            b->desenha(y);
            y += b->altura;
        }

        // ---- footer ----
        const double yr = pagina.height() - kRodapeMm * mm;
        // The rule is drawn even without a stamp, so the page foot looks the same either way.
        p.drawLine(QPointF(0, yr), QPointF(largura, yr));
        if (!dados_.rodape.isEmpty()) {
            p.setFont(fixa(7));
            escreve(QRectF(0, yr + 0.5 * mm, largura, kRodapeMm * mm - 0.5 * mm),
                    Qt::AlignLeft | Qt::AlignVCenter, dados_.rodape);
        }
    }
    p.end();
    return total;
}

// ---- the command ------------------------------------------------------------

ImpressaoBalancete::ImpressaoBalancete(db::Connection& con, QWidget* janela)
    : con_(con)
    , janela_(janela) {}

namespace {

// Whether the detail sub-report shows; kept from one print to the next.
bool& mostraSubDetalhe() {
    // This flag is shared by every ImpressaoBalancete in the process, while detalhe_ belongs to
    // one object. Neither changes when the detail question is not asked.
    static bool mostra = false;
    return mostra;
}

} // namespace

// Runs the whole command in order: checks, reads, detail question, report, preview, then the steps
// that depend on the state. Both impresso and configurou false means it stopped before the
// preview: nothing on display, or a read that did not end well. Failures after the preview do not
// undo impresso.
ResultadoImpressao ImpressaoBalancete::imprime(const PedidoImpressao& pedido) {
    ResultadoImpressao r;

    // 1. The totals only without an account filter.
    const bool mostraTotais = pedido.filtroConta.isEmpty();

    // 2. The signatures of the entity (0: consolidated).
    const QString codigo = codigoAssinatura(pedido.caixaEntidade, pedido.painelEntidade);

    // 3. A view must be on display.
    if (!pedido.aberto) {
        showMessage(QStringLiteral("Informação"), kMsgAntesDeImprimir);
        return r;
    }

    // What the print reads first, in one unit of work.
    struct Cliente {
        QString nome, endereco, cnpj, exercicio, estado;
    };
    struct Lido {
        Cliente cli;
        bool possuiCredor = false;
        std::optional<int> tipoEntidade;
        std::optional<QString> mesFinal;
        std::optional<QByteArray> logo;
    };
    // Shared between this function and the unit of work, so the storage lives as long as either
    // needs it, whichever thread the executor uses. For the same reason the lambda copies the
    // entity and month.
    auto lido = std::make_shared<Lido>();
    if (!db::executaTrabalho(
            executor, con_, db::TipoDeTrabalho::Leitura,
            [lido, entidade = codigoDigitado(pedido.caixaEntidade), mes = pedido.mes](db::Connection& con) {
                db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                {
                    // The inner scope closes the statement and its result before the transaction
                    // goes on to the other reads.
                    db::Statement st(tx, sql::kCliente);
                    auto rs = st.query();
                    if (rs.next()) {
                        auto t = [&](int c) { return rs.isNull(c) ? QString() : rs.toString(c).trimmed(); };
                        // The order must match the columns of sql::kCliente. The state is
                        // upper-cased because later steps compare it with "BA", "PI" and "MS".
                        // Without a row all five stay empty, and no state-specific step runs.
                        lido->cli = {t(0), t(1), t(2), t(3), t(4).toUpper()};
                    }
                }
                lido->logo = logoDoCliente(tx);
                lido->possuiCredor = POSSUI_CC_CREDOR(tx);
                if (entidade) {
                    // Looked up when the box holds a code; a NULL leaves the type unset, which
                    // linhaMes treats as not being type 8.
                    const db::Value v = tx.scalar(sql::kTipoEntidade, {*entidade});
                    if (!v.isNull()) lido->tipoEntidade = v.toInt();
                }
                // Must follow the type lookup, whose result it tests. It is the one combination in
                // which linhaMes uses the final month, so other prints skip the query.
                if (mes == 14 && lido->tipoEntidade == 8) {
                    const db::Value v = tx.scalar(sql::kMesFinal);
                    if (!v.isNull()) lido->mesFinal = v.toString();
                }
                tx.commit();
            }))
        return r;
    const Cliente& cli = lido->cli;
    const bool possuiCredor = lido->possuiCredor;
    const std::optional<int>& tipoEntidade = lido->tipoEntidade;
    const std::optional<QString>& mesFinal = lido->mesFinal;
    QImage logo;
    // Data that Qt cannot decode gives a null image, and the header is then drawn as if there were
    // no logo.
    if (lido->logo) logo = QImage::fromData(*lido->logo);

    // 4. The detail question.
    if (possuiCredor) {
        DialogAnswer resposta;
        if (perguntaDetalhe) {
            resposta = perguntaDetalhe();
        } else {
            // "&Sim", "&Não" and "&Configurar" (the Cancel button).
            const RotuloCancelar configurar(QStringLiteral("&Configurar"));
            resposta = dialogs().show({DialogKind::Question, QStringLiteral("Imprimir?"), kPerguntaDetalhe,
                                       DialogButtons::YesNoCancel, DialogAnswer::Yes});
        }
        // Yes and No both continue to the print and both reload the detail rows; the answer just
        // sets whether the report shows them.
        if (resposta == DialogAnswer::Yes || resposta == DialogAnswer::No) {
            mostraSubDetalhe() = resposta == DialogAnswer::Yes;
            DETALHA_CREDOR() = resposta == DialogAnswer::Yes;
            PedidoDetalhe pd;
            pd.mes = pedido.mes;
            pd.tipo = pedido.tipo;
            pd.entidade = codigoDigitado(pedido.caixaEntidade);
            pd.entidadesGrupo = pedido.entidadesGrupo;
            pd.prefixos = pedido.prefixos;
            pd.estado = cli.estado;
            pd.ano = cli.exercicio.toInt();
            auto detalhe = std::make_shared<Detalhe>();
            if (!db::executaTrabalho(
                    executor, con_, db::TipoDeTrabalho::Leitura, [detalhe, pd](db::Connection& con) {
                        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                        *detalhe = DETALHA_CONTA_CORRENTE(tx, pd);
                        tx.commit();
                    }))
                return r;
            // Replaced after the read ended well, so a failed or cancelled read leaves the rows of
            // the previous print in place.
            detalhe_ = std::move(*detalhe);
        } else {
            // "&Configurar", or the dialog closed: the account choice, no print.
            DETALHA_CREDOR() = true;
            if (configuraDetalhe) {
                configuraDetalhe();
            } else {
                TFrmBalanceteDetalha w(con_, cli.estado, janela_);
                w.exec();
            }
            // Tells the caller that the account choice was opened instead of a print. The user has
            // to print again, and the show-detail flag keeps its earlier value.
            r.configurou = true;
            return r;
        }
    }

    // 5.-9. Headings and signatures.
    DadosRelatorio d;
    d.cliente = cli.nome;
    d.endereco = cli.endereco;
    d.cnpj = cli.cnpj;
    d.exercicio = cli.exercicio;
    d.logo = logo;
    d.titulo = tituloBalancete(pedido.textoTipo, cli.estado == QLatin1String("BA"));
    d.linhaEntidade =
        linhaEntidade(pedido.rotuloEntidade, pedido.caixaEntidade.trimmed(), pedido.painelEntidade);
    d.linhaMes = linhaMes(pedido.textoMes, pedido.mes, tipoEntidade, mesFinal);
    if (cli.estado == QLatin1String("PI")) {
        d.resolucao = resolucaoPI(cli.exercicio.toInt());
        // An isolated Piauí print from 2013 on carries the entity caption in its title. For 2012
        // there is no resolution, so the title set above stands.
        if (d.resolucao && pedido.tipo == Isolado)
            d.titulo = pedido.textoTipo + QStringLiteral(" - ") + pedido.rotuloEntidade;
    }
    d.linhas = pedido.linhas;
    // When the question was not asked, this is the answer of an earlier print, or false if there
    // was none.
    d.mostraDetalhe = mostraSubDetalhe();
    d.detalhe = detalhe_;
    // Left unset under an account filter, which makes the report omit the totals block.
    if (mostraTotais) d.totais = pedido.totais;
    d.legenda = pedido.legenda;
    if (assinaturas) d.assinaturas = assinaturas(codigo.toInt());
    if (rodape) d.rodape = rodape();

    // 10. The preview.
    r.relatorio.emplace(std::move(d));
    // The data was moved into the result, so later steps must read it through this reference. It
    // points into r, and the drawing functions made from it depend on r.relatorio not being
    // replaced.
    const RelatorioBalancete& rel = *r.relatorio;
    if (mostra)
        mostra(rel);
    else
        IMPRIME_RELATORIO(rel.desenho(), QPageLayout::Portrait, janela_, rel.dados().titulo, {.zoom = 150});
    // Means that the report was shown, whether or not the user sent it to a printer from the
    // preview.
    r.impresso = true;

    auto pasta = [&](const QString& c) { return caminho ? caminho(c) : CAMINHO_POR_CODIGO(c); };

    // From here on, once a unit of work did not end well (cancelled, given
    // up, failed: its end told by the executor), the print asks nothing more
    // of the database: it would only wait on the same server again.
    bool interrompida = false;
    // Stays empty when there is no executor, so the later work runs directly on the connection.
    // Otherwise it wraps the executor and records the first failure; it refers to a local flag and
    // must not be kept beyond this call.
    db::ExecutorDeTrabalho aposPrevia;
    if (executor)
        aposPrevia = [this, &interrompida](const std::function<void(db::Connection&)>& trabalho,
                                           db::TipoDeTrabalho tipo) {
            const bool ok = executor(trabalho, tipo);
            if (!ok) interrompida = true;
            return ok;
        };

    // 11. The Anexo 35 lines of Mato Grosso do Sul.
    if (cli.estado == QLatin1String("MS") && pedido.textoMes == QLatin1String("Acumulado do Ano")) {
        // True when the unit of work ended well. The entity falls back to 0 when the box has no
        // code, and the lines and folder are copied into the work instead of referring to the
        // request.
        r.anexo35 = db::executaTrabalho(aposPrevia, con_, db::TipoDeTrabalho::Escrita,
                                        [entidade = codigoDigitado(pedido.caixaEntidade).value_or(0),
                                         linhas = pedido.linhas,
                                         destino = pasta(QStringLiteral("D"))](db::Connection& con) {
                                            Gera_XML(con, entidade, linhas, destino);
                                            db::Execucao::concluiTrabalho();
                                        });
    }

    // 12. The portal publication: its reads and its store on the window's
    // worker too.
    const PublicacaoBalancete pub =
        publicacaoBalancete(pedido.tipo, pedido.caixaEntidade.trimmed(), pedido.mes, pedido.textoMes);
    // Filled before anything is published, so it gives the arguments used and does not show that
    // the publication took place.
    r.publicacao = pub;
    if (!interrompida) {
        // A hook replaces the data module completely, and its result is not used here. With
        // neither present, nothing is published.
        if (publica)
            publica(pub, rel);
        else if (dm)
            dm->SALVA_WEB(
                pub.entidade, pub.sigla, pub.subgrupo, pub.titulo, pub.periodo,
                [&rel](db::Connection& con, const RelatorioWeb& web, const db::ExecutorDeTrabalho& onde) {
                    return GRAVA_RELATORIO_WEB(con, web, QString(), rel.desenho(), onde);
                },
                aposPrevia);
    }

    // 13. The Piauí Anexo 16.
    if (cli.estado == QLatin1String("PI")) {
        const QString ap = pasta(QStringLiteral("AP"));
        VERIFICA_DIRETORIO(ap + QStringLiteral("PORTAL/") + cli.estado + QLatin1Char('/'), true);
        // Set first because the writing and the warning both use it, then cleared on failure: a
        // path in the result means the PDF was written.
        r.anexo16 = arquivoAnexo16(ap, cli.estado, pedido.mes);
        // Writing the PDF needs no database, so it goes ahead even after an interrupted unit of
        // work; just the publication below is skipped then.
        if (!IMPRIME_PDF(rel.desenho(), QStringLiteral("PDF"), r.anexo16)) {
            showWarning(QStringLiteral("Não foi possível gravar o arquivo ") + r.anexo16 + QLatin1Char('!'));
            r.anexo16.clear();
        } else if (!interrompida) {
            if (publicaAnexo16)
                publicaAnexo16(r.anexo16, pedido.textoMes);
            else if (dm)
                dm->SALVA_WEB_TCE(QStringLiteral("RELPRESTACAO"), QStringLiteral("ANX16"),
                                  QStringLiteral("TCE - Anexo 16 - Demonstrativo Analítico"), pedido.textoMes,
                                  r.anexo16, aposPrevia);
        }
    }
    return r;
}

} // namespace voxa::trialbalance::impressao
