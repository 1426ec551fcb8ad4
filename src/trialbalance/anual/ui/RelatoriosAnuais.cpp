/*
 * Draws two prints on a printer supplied by the caller: a portrait log grouped by entity and the
 * landscape Anexo 13A table. The log is laid out in one pass. For the table, linhasAnexo13A
 * flattens the ordered rows into group and total lines, and paginasAnexo walks those lines twice,
 * first without a painter to learn the page count, then drawing. The texts, logo and signature
 * blocks come from cabecalhoAnexo and assinaturasDe and are handed in ready. Both prints keep a
 * running y in printer pixels and start a new page when the next line would cross the lower limit.
 */
#include "trialbalance/anual/ui/RelatoriosAnuais.h"

#include "core/base/FormatoTela.h"
#include "core/db/Firebird.h"
#include "core/session/DataPacket.h"
#include "core/session/LogoCliente.h"
#include "trialbalance/anual/SqlAnual.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace voxa::trialbalance::anual::ui {

namespace {

// Used for all four sides of both prints.
constexpr double kMargemMm = 6.35;

// Must run before anything is measured or a painter is opened, because size, orientation and
// margins decide the printable rectangle that both layouts divide up.
void preparaPagina(QPrinter& p, QPageLayout::Orientation o) {
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(o);
    p.setPageMargins(QMarginsF(kMargemMm, kMargemMm, kMargemMm, kMargemMm), QPageLayout::Millimeter);
}

// The size is in points; callers that need a height measure the font against the printer, so it
// scales with the printer's resolution.
QFont arial(int pontos, bool negrito = false) {
    QFont f(QStringLiteral("Arial"), pontos);
    f.setBold(negrito);
    return f;
}

} // namespace

// Columns are read by position, so the query must keep the order name, address, CNPJ, exercise.
// Without a row the four texts stay empty and the header is still printed.
CabecalhoAnexo cabecalhoAnexo(db::Connection& con) {
    CabecalhoAnexo c;
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    {
        // The inner block ends the statement and its result before the logo is read on the same
        // transaction.
        db::Statement st(tx, sql::kCabecalhoRelatorio);
        auto rs = st.query();
        if (rs.next()) {
            c.nome = rs.toString(0).trimmed();
            c.endereco = rs.toString(1).trimmed();
            c.cnpj = rs.toString(2).trimmed();
            c.exercicio = rs.toString(3).trimmed();
        }
    }
    // Bytes that Qt cannot decode give a null image, which the drawing code treats like having no
    // logo.
    if (const auto bytes = logoDoCliente(tx)) c.logo = QImage::fromData(*bytes);
    return c;
}

// Reads just the first index of `linhas`, which must be a valid row of `pacote`. Field names are
// joined from prefix, underscore and side, so the first pass reads NOME_ESQUERDA, CARGO_ESQUERDA
// and CPF_ESQUERDA.
Assinaturas assinaturasDe(const DataPacket& pacote, const std::vector<std::size_t>& linhas) {
    Assinaturas a;
    if (linhas.empty()) return a;
    const char* const lados[] = {"ESQUERDA", "CENTRO", "DIREITA"};
    for (int i = 0; i < 3; ++i) {
        const auto campo = [&](const char* nome) {
            return pacote
                .value(linhas.front(), QLatin1String(nome) + QLatin1Char('_') + QLatin1String(lados[i]))
                .toString()
                .trimmed();
        };
        a[static_cast<std::size_t>(i)] = {campo("NOME"), campo("CARGO"), campo("CPF")};
    }
    return a;
}

// The count starts at 1, so an empty list still answers 1 and leaves a blank page.
int imprimeLog(const std::vector<ImpressaoLog::Linha>& linhas, QPrinter& impressora) {
    preparaPagina(impressora, QPageLayout::Portrait);
    QPainter p(&impressora);
    const QRect area = p.viewport();
    const QFont titulo = arial(14, true), corpo = arial(12);
    // Line heights add leading to the font height in integer arithmetic: a height of 100 pixels
    // gives 150 for a title and, one line below, 125 for body text.
    const int hTitulo = QFontMetrics(titulo, &impressora).height() * 3 / 2;
    const int hCorpo = QFontMetrics(corpo, &impressora).height() * 5 / 4;
    int paginas = 1, y = 0;
    // Makes room for `altura` before drawing. A line that ends exactly on the lower edge still
    // fits: with a height of 1000 and y at 900, 100 stays and 101 moves to a new page.
    const auto cabe = [&](int altura) {
        if (y + altura <= area.height()) return;
        impressora.newPage();
        ++paginas;
        y = 0;
    };
    QString atual;
    // Needed besides `atual`, which starts empty: a first line with an empty entity would
    // otherwise compare equal and get no header.
    bool primeiro = true;
    // The rule takes a full body line and runs through its middle. The solid black pen is restored
    // afterwards for whatever is drawn next.
    const auto fechaGrupo = [&] {
        cabe(hCorpo);
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawLine(0, y + hCorpo / 2, area.width(), y + hCorpo / 2);
        p.setPen(Qt::black);
        y += hCorpo;
    };
    for (const ImpressaoLog::Linha& l : linhas) {
        // Only neighbouring lines are compared, so the input must arrive ordered by entity; one
        // that comes back later opens a second group.
        if (primeiro || l.entidade != atual) {
            if (!primeiro) fechaGrupo();
            primeiro = false;
            atual = l.entidade;
            // the group's header and its first line are kept together
            cabe(hTitulo + hCorpo);
            p.setFont(titulo);
            p.drawText(QRect(0, y, area.width(), hTitulo), Qt::AlignLeft | Qt::AlignVCenter, l.entidade);
            y += hTitulo;
        }
        cabe(hCorpo);
        // Set for each line because a group header may just have switched the painter to the title
        // font.
        p.setFont(corpo);
        p.drawText(QRect(0, y, area.width(), hCorpo), Qt::AlignLeft | Qt::AlignVCenter, l.descr);
        y += hCorpo;
    }
    // The loop closes a group when the next one begins, so the last group is closed here.
    if (!primeiro) fechaGrupo();
    return paginas;
}

// Control break on N2 and N3: rows of the same group must be adjacent. Rows (21, 211) with debit
// 10 and (21, 212) with debit 5 give a line for 21 with 15, then 211 with 10, 212 with 5 and the
// total with 15.
std::vector<LinhaRelatorio13A> linhasAnexo13A(const std::vector<LinhaAnexo13A>& linhas,
                                              const std::map<QString, QString>& titulos) {
    // A code without a title prints an empty title and keeps its sums.
    const auto titulo = [&](const QString& codigo) {
        const auto it = titulos.find(codigo);
        return it == titulos.end() ? QString() : it->second;
    };
    const auto soma = [](LinhaRelatorio13A& g, const LinhaAnexo13A& l) {
        g.debit += l.debit;
        g.credi += l.credi;
        g.receita += l.receita;
        g.despesa += l.despesa;
    };
    // groups in the order of the rows (by N3, which orders N2 as well)
    std::vector<LinhaRelatorio13A> r;
    LinhaRelatorio13A total{0, QStringLiteral("T O T A L"), {}, {}, {}, {}};
    // No increment here: the innermost loop is what advances i. Each outer loop enters the inner
    // ones with a matching row, so every turn consumes at least one.
    for (std::size_t i = 0; i < linhas.size();) {
        const QString n2 = linhas[i].n2;
        LinhaRelatorio13A g2{2, titulo(n2), {}, {}, {}, {}};
        // Held aside because the N2 line goes before its N3 lines, yet its sums are complete only
        // after they have been read.
        std::vector<LinhaRelatorio13A> n3s;
        for (; i < linhas.size() && linhas[i].n2 == n2;) {
            const QString n3 = linhas[i].n3;
            LinhaRelatorio13A g3{3, titulo(n3), {}, {}, {}, {}};
            // N2 is tested again so that the same N3 code under a different N2 starts a new group.
            for (; i < linhas.size() && linhas[i].n2 == n2 && linhas[i].n3 == n3; ++i) {
                soma(g3, linhas[i]);
                soma(g2, linhas[i]);
                soma(total, linhas[i]);
            }
            n3s.push_back(g3);
        }
        r.push_back(g2);
        // Hiding affects the printed lines alone; the rows have already been added to the N2 line
        // and to the total.
        const bool escondeN3 = n2.startsWith(QLatin1Char('3')) || n2.startsWith(QLatin1String("23")) ||
                               n2.startsWith(QLatin1Char('4'));
        if (!escondeN3) r.insert(r.end(), n3s.begin(), n3s.end());
    }
    // Always the last line, and the sole one, with zero sums, when there are no rows.
    r.push_back(total);
    return r;
}

namespace {

// One pass over the pages; with `desenha` false only counts them.
int paginasAnexo(const Anexo13A& anexo, const CabecalhoAnexo& c, const Assinaturas& a, QPrinter& impressora,
                 QPainter* p, int totalPaginas) {
    // Both passes build the same lines and measure on the same printer, which keeps the counted
    // total equal to the pages drawn.
    const std::vector<LinhaRelatorio13A> linhas = linhasAnexo13A(anexo.linhas(), anexo.titulos());
    // Measured from the printer, since the counting pass has no painter, and moved to the origin
    // because painting starts at the margin corner.
    const QRect area(QPoint(0, 0), impressora.pageLayout().paintRectPixels(impressora.resolution()).size());
    const QFont normal = arial(8), negrito = arial(8, true), grande = arial(10, true);
    const int h = QFontMetrics(normal, &impressora).height() * 3 / 2;
    const int w = area.width();
    // One title column and four value columns fill the width: 40 + 4 * 15 = 100 percent.
    const int colTitulo = w * 40 / 100, colValor = w * 15 / 100;
    // Four line heights are kept free at the bottom; the signature blocks use three of them.
    const int rodape = h * 4;
    int pagina = 1, y = 0;
    // Does nothing in the counting pass, so changes to y must stay outside it, or the two passes
    // would break pages at different places.
    const auto texto = [&](const QRect& r, int flags, const QString& t, const QFont& f) {
        if (!p) return;
        p->setFont(f);
        p->drawText(r, flags, t);
    };
    // Leaves y at 7 * h: one title line, three for the box and three of headings. The rows start
    // there.
    const auto cabecalho = [&] {
        y = 0;
        texto(
            QRect(0, y, w, h), Qt::AlignCenter,
            QStringLiteral("ANEXO 13A - Demonst. das contas de receita e despesa que constituem o Título de "
                           "\"Diversas Contas\" do Balanço Financeiro"),
            grande);
        y += h;
        const int caixa = h * 3;
        if (p) p->drawRect(0, y, w - 1, caixa);
        // Header texts start near the left edge, or to the right of the logo when there is one.
        int xTexto = h / 2;
        if (p && !c.logo.isNull()) {
            const QRect alvo(h / 4, y + h / 4, caixa - h / 2, caixa - h / 2);
            p->drawImage(alvo, c.logo.scaled(alvo.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        if (!c.logo.isNull()) xTexto = caixa;
        texto(QRect(xTexto, y, w, h), Qt::AlignLeft | Qt::AlignVCenter, c.nome, negrito);
        texto(QRect(xTexto, y + h, w, h), Qt::AlignLeft | Qt::AlignVCenter, c.endereco, normal);
        texto(QRect(xTexto, y + 2 * h, w, h), Qt::AlignLeft | Qt::AlignVCenter, c.cnpj, normal);
        texto(QRect(0, y, w - h / 2, h), Qt::AlignRight | Qt::AlignVCenter,
              QStringLiteral("Exercício: ") + c.exercicio, negrito);
        texto(QRect(0, y + h, w - h / 2, h), Qt::AlignRight | Qt::AlignVCenter,
              QStringLiteral("Pag. %1 de %2")
                  .arg(pagina, 2, 10, QLatin1Char('0'))
                  .arg(totalPaginas, 2, 10, QLatin1Char('0')),
              normal);
        y += caixa;
        texto(QRect(0, y, colTitulo, h), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CONSOLIDADO"),
              negrito);
        texto(QRect(colTitulo, y, 2 * colValor, h), Qt::AlignCenter, QStringLiteral("PERÍODO"), negrito);
        y += h;
        // This cell is two lines high, beside the two heading rows drawn next to it, so y advances
        // one line at a time below.
        texto(QRect(0, y, colTitulo, 2 * h), Qt::AlignCenter, QStringLiteral("T I T U L O S"), negrito);
        texto(QRect(colTitulo, y, 2 * colValor, h), Qt::AlignCenter,
              QStringLiteral("M O V I M E N T O  D O  P E R I O D O"), negrito);
        texto(QRect(colTitulo + 2 * colValor, y, 2 * colValor, h), Qt::AlignCenter,
              QStringLiteral("R E S U L T A D O  D O  P E R I O D O"), negrito);
        y += h;
        const char* const colunas[] = {"D É B I T O", "C R É D I T O", "R E C E I T A", "D E S P E S A"};
        for (int i = 0; i < 4; ++i)
            texto(QRect(colTitulo + i * colValor, y, colValor, h), Qt::AlignCenter,
                  QString::fromUtf8(colunas[i]), negrito);
        y += h;
        if (p) p->drawLine(0, y, w, y);
    };
    // Anchored to the bottom of the page and independent of y, so the blocks sit at the same
    // height on a short last page.
    const auto assinaturas = [&] {
        const int base = area.height() - rodape;
        const int largura = w / 3;
        for (int i = 0; i < 3; ++i) {
            const QRect r(i * largura, base, largura, h);
            // Shortened by h at both ends to leave a gap between neighbouring rules.
            if (p) p->drawLine(r.left() + h, base, r.right() - h, base);
            texto(QRect(r.left(), base, largura, h), Qt::AlignCenter, a[i].nome, negrito);
            texto(QRect(r.left(), base + h, largura, h), Qt::AlignCenter, a[i].cargo, normal);
            texto(QRect(r.left(), base + 2 * h, largura, h), Qt::AlignCenter, a[i].cpf, normal);
        }
    };
    cabecalho();
    for (const LinhaRelatorio13A& l : linhas) {
        // With a height of 2400 and h at 50, rows run from 350 down to 2200, which makes 37 per
        // page.
        if (y + h > area.height() - rodape) {
            // Order matters: the signatures belong to the page being left, and the new header
            // prints the number already raised. Counting goes on without a painter; only newPage
            // is skipped.
            assinaturas();
            if (p) impressora.newPage();
            ++pagina;
            cabecalho();
        }
        const QFont& f = l.nivel == 3 ? normal : negrito;
        const int recuo = l.nivel == 3 ? h : 0;
        texto(QRect(recuo, y, colTitulo - recuo, h), Qt::AlignLeft | Qt::AlignVCenter, l.titulo, f);
        const Money valores[] = {l.debit, l.credi, l.receita, l.despesa};
        for (int i = 0; i < 4; ++i)
            texto(QRect(colTitulo + i * colValor, y, colValor - h / 2, h), Qt::AlignRight | Qt::AlignVCenter,
                  formataValorTela(valores[i]), f);
        y += h;
    }
    assinaturas();
    return pagina;
}

} // namespace

int imprimeAnexo13A(const Anexo13A& anexo, const CabecalhoAnexo& cabecalho, const Assinaturas& assinaturas,
                    QPrinter& impressora) {
    // Comes before the counting pass, which takes its width and height from this page layout.
    preparaPagina(impressora, QPageLayout::Landscape);
    // two passes: the page count first, for "Pag. 00 de 00"
    const int total = paginasAnexo(anexo, cabecalho, assinaturas, impressora, nullptr, 0);
    QPainter p(&impressora);
    return paginasAnexo(anexo, cabecalho, assinaturas, impressora, &p, total);
}

} // namespace voxa::trialbalance::anual::ui
