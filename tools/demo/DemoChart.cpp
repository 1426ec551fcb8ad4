// Generation of the demo chart of the court's accounts.
#include "DemoChart.h"

#include <algorithm>
#include <map>

namespace voxa::demo {

namespace {

constexpr int kClasses = 8;
constexpr int kMaxAnalytic = 8640;   // 8 classes x 9 x 2 x 3 x 4 x 5

const char* className(int c)
{
    static const char* names[kClasses] = {
        "ATIVO", "PASSIVO E PATRIMÔNIO LÍQUIDO", "VARIAÇÃO PATRIMONIAL DIMINUTIVA",
        "VARIAÇÃO PATRIMONIAL AUMENTATIVA", "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO",
        "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO", "CONTROLES DEVEDORES",
        "CONTROLES CREDORES"};
    return names[c - 1];
}

QChar natureOf(int c) { return (c % 2 == 1) ? QLatin1Char('D') : QLatin1Char('C'); }

QChar groupOf(int c)
{
    if (c <= 4)
        return QLatin1Char('P');
    if (c <= 6)
        return QLatin1Char('O');
    return QLatin1Char('C');
}

QString padCode(QString digits)
{
    while (digits.size() < 9)
        digits += QLatin1Char('0');
    return digits;
}

// Level-6 code of the i-th analytic account: the class varies fastest so that
// even a small chart covers every class.
QString analyticCode(int i)
{
    const int c = i % kClasses + 1;
    int q = i / kClasses;
    const int l6 = q % 5 + 1; q /= 5;
    const int l5 = q % 4 + 1; q /= 4;
    const int l4 = q % 3 + 1; q /= 3;
    const int l3 = q % 2 + 1; q /= 2;
    const int l2 = q + 1;
    return QStringLiteral("%1%2%3%4%5%6")
        .arg(c).arg(l2).arg(l3)
        .arg(l4, 2, 10, QLatin1Char('0'))
        .arg(l5, 2, 10, QLatin1Char('0'))
        .arg(l6, 2, 10, QLatin1Char('0'));
}

int prefixLength(int level)
{
    int len = 0;
    for (int k = 0; k < level; ++k)
        len += kLevelDigits[static_cast<size_t>(k)];
    return len;
}

// How a real chart marks its accounts: assets and liabilities never invert
// their balance except the reducing accounts (the last of each level-5
// group); the results (classes 3 and 4) are closed in the partial closing,
// the budget accounts (classes 5 and 6) and most control accounts in the
// final closing, one control group in December; one group of the
// liabilities (the accumulated results) starts every year at zero.
void closingRules(ChartAccount& a, int classe, int nivel5, int nivel6)
{
    const bool redutora = classe <= 2 && nivel6 == 5;
    a.inverteSaldo = (classe <= 2 && !redutora) || classe >= 5 ? QStringLiteral("N") : QStringLiteral("S");
    if (classe == 3 || classe == 4)
        a.encerra = QStringLiteral("13");
    else if (classe >= 7 && nivel5 == 2)
        a.encerra = QStringLiteral("12");
    else if (classe >= 5)
        a.encerra = QStringLiteral("14");
    else if (classe == 2 && nivel5 == 2)
        a.encerra = QStringLiteral("1");
}

} // namespace

QString levelCode(const QString& balco, int level)
{
    return padCode(balco.left(prefixLength(level)));
}

std::vector<ChartAccount> buildChart(int analytic)
{
    analytic = std::clamp(analytic, kClasses, kMaxAnalytic);
    std::map<QString, ChartAccount> byCode;
    for (int i = 0; i < analytic; ++i) {
        const QString code = analyticCode(i);
        const int c = code.at(0).digitValue();
        for (int level = 1; level <= 6; ++level) {
            const QString lc = levelCode(code, level);
            if (byCode.count(lc))
                continue;
            ChartAccount a;
            a.balco = lc;
            a.level = level;
            a.tipo = level == 6 ? QLatin1Char('A') : QLatin1Char('S');
            a.dc = natureOf(c);
            a.grupo = groupOf(c);
            for (int k = 1; k <= level; ++k)
                a.n[static_cast<size_t>(k - 1)] = levelCode(code, k);
            if (level == 1)
                a.titco = QString::fromUtf8(className(c));
            else
                a.titco = QStringLiteral("%1 - NÍVEL %2 - %3")
                              .arg(QString::fromUtf8(className(c)))
                              .arg(level)
                              .arg(lc.left(prefixLength(level)));
            if (level == 6 && c <= 2) {
                // Assets and liabilities carry the financial-surplus identifier
                // and, for cash and payables, a conta-corrente marker.
                a.isf = (i / kClasses) % 3 == 0 ? QStringLiteral("P") : QStringLiteral("F");
                if (code.at(1) == QLatin1Char('1'))
                    a.especific = c == 1 ? QStringLiteral("(1)") : QStringLiteral("(3)");
            }
            if (!a.especific.isEmpty())
                a.tag = a.especific.mid(1, a.especific.size() - 2).toInt();
            closingRules(a, c, code.mid(5, 2).toInt(), code.mid(7, 2).toInt());
            byCode.emplace(lc, a);
        }
    }
    std::vector<ChartAccount> out;
    out.reserve(byCode.size());
    for (auto& [code, a] : byCode)
        out.push_back(std::move(a));
    return out;
}

} // namespace voxa::demo
