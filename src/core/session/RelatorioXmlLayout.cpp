// The lines of the XML report layouts (see RelatorioXmlLayout.h).
#include "core/session/RelatorioXmlLayout.h"

#include "core/base/FormatoTela.h"

namespace voxa {

namespace {

// Turns the visible rows of the XML report into printable lines for one chosen layout.
// montarRelatorioXml sets the columns first, because the cells of detail and total lines are built
// by walking them. The grouped layouts then go through agrupado, which emits headings, details and
// any group totals in one pass, while CONTA_CONTABIL lists its details directly and adds a single
// total. Nothing here sorts: grouping relies on the order in which visiveis() returns the rows.
const QString kNotaObs = QStringLiteral("Obs: Estão nesse XML somente contas que exigem detalhamento por "
                                        "conta corrente e somente contas correntes "
                                        "com lançamento no periodo. ");
// The sentence breaks off here and kNotaConfronto2 continues it, so both must stay together and in
// this order in the notes.
const QString kNotaConfronto1 =
    QStringLiteral("(*)  Para confronto de valores com o balancete conta contabil deverão ser confrontados "
                   "somente os movimentos "
                   "de débito e crédito do periodo. Caso a conta corrente tenha saldo inicial ou final mas");
const QString kNotaConfronto2 = QStringLiteral("não teve movimento no periodo, não será incluida nesse "
                                               "relatório inviabilizando assim o confronto dos saldos "
                                               "com o balancete conta contabil.");

// The first column must be one that takes no sum, since linhaTotal writes its label there. The
// weights add up to 20 with CORRENTE, which gets 8 of them, and to 14 with ENTIDADE, which gets 2.
std::vector<ColunaRelatorioXml> colunasSaldos(bool comEntidade) {
    std::vector<ColunaRelatorioXml> c;
    if (comEntidade)
        c.push_back({QStringLiteral("ENTIDADE"), QStringLiteral("ENTIDADE"), false, 2});
    else
        c.push_back({QString(), QStringLiteral("CORRENTE"), false, 8});
    c.push_back({QStringLiteral("Conta"), QStringLiteral("CONTA"), false, 2});
    c.push_back({QString(), QStringLiteral("NATINICIAL"), false, 1});
    c.push_back({QStringLiteral("SALDO INICIAL"), QStringLiteral("SALDOINICIAL"), true, 2});
    c.push_back({QStringLiteral("DÉBITO"), QStringLiteral("DEBIT"), true, 2});
    c.push_back({QStringLiteral("CRÉDITO"), QStringLiteral("CREDI"), true, 2});
    c.push_back({QStringLiteral("SALDO FINAL"), QStringLiteral("SALDOATUAL"), true, 2});
    c.push_back({QString(), QStringLiteral("NATFINAL"), false, 1});
    return c;
}

// An unknown name gives no value, which prints as an empty cell just like a null amount, so a
// misspelt field in an amount column raises no error.
std::optional<Money> campoValor(const LinhaRelatorioXml& l, const QString& campo) {
    if (campo == QLatin1String("SALDOINICIAL")) return l.SALDOINICIAL;
    if (campo == QLatin1String("DEBIT")) return l.DEBIT;
    if (campo == QLatin1String("CREDI")) return l.CREDI;
    if (campo == QLatin1String("SALDOATUAL")) return l.SALDOATUAL;
    return std::nullopt;
}

// Yields exactly one cell per column, in column order. linhaTotal walks the same list, which keeps
// the sums under their amounts.
QStringList celulas(const LinhaRelatorioXml& l, const std::vector<ColunaRelatorioXml>& colunas) {
    QStringList c;
    for (const ColunaRelatorioXml& col : colunas)
        c << (col.valor ? formataValorRelatorio(campoValor(l, col.campo)) : l.texto(col.campo).trimmed());
    return c;
}

// The totals line: the label in the first column, sums in the columns named,
// "(*)" after the marked ones.
struct Totais {
    Money saldoInicial, debito, credito, saldoAtual;
    // A null amount counts as zero here, although its own cell prints empty. Amounts keep their
    // sign, so balances of 100,00 and -30,00 add up to 70,00.
    void somar(const LinhaRelatorioXml& l) {
        saldoInicial += l.SALDOINICIAL.value_or(Money());
        debito += l.DEBIT.value_or(Money());
        credito += l.CREDI.value_or(Money());
        saldoAtual += l.SALDOATUAL.value_or(Money());
    }
};

// Without comSaldos the two balance cells stay empty and only debit and credit are summed. The
// mark goes on debit and credit alone, the figures that the "(*)" note speaks of.
LinhaImpressaXml linhaTotal(const QString& rotulo, const Totais& t,
                            const std::vector<ColunaRelatorioXml>& colunas, bool comSaldos, bool marca) {
    LinhaImpressaXml l;
    l.tipo = LinhaImpressaXml::Tipo::Total;
    const QString asterisco = marca ? QStringLiteral(" (*)") : QString();
    for (const ColunaRelatorioXml& c : colunas) {
        if (c.campo == QLatin1String("DEBIT"))
            l.celulas << formataValorRelatorio(t.debito) + asterisco;
        else if (c.campo == QLatin1String("CREDI"))
            l.celulas << formataValorRelatorio(t.credito) + asterisco;
        else if (comSaldos && c.campo == QLatin1String("SALDOINICIAL"))
            l.celulas << formataValorRelatorio(t.saldoInicial);
        else if (comSaldos && c.campo == QLatin1String("SALDOATUAL"))
            l.celulas << formataValorRelatorio(t.saldoAtual);
        else
            l.celulas << QString();
    }
    // Replaces a cell the loop left empty. The column list must not be empty, or this index is out
    // of range.
    l.celulas[0] = rotulo;
    return l;
}

// TAG or CONTA, then CAMPOS, with CORRENTE in the detail and alternate
// shading (CADASTROS, PLANEJAMENTO) or the balance columns and the group's
// totals (RELATORIO_TAG, RELATORIO_CONTA).
void agrupado(RelatorioXmlMontado& r, const std::vector<const LinhaRelatorioXml*>& linhas,
              const QString& campo1, bool saldos, const QString& rotuloTotal, bool totalComSaldos) {
    QString g1, g2;
    // An empty v1 in the first row equals the initial g1, so without this flag that row would get
    // no heading. It also keeps fechaGrupo from printing a total before any group exists.
    bool primeiro = true;
    bool sombra = false;
    Totais t;
    // Runs before each new group heading and once after the loop. Clearing the sums here makes
    // each total cover its own group only.
    const auto fechaGrupo = [&] {
        if (saldos && !primeiro)
            r.linhas.push_back(linhaTotal(rotuloTotal, t, r.colunas, totalComSaldos, true));
        t = {};
    };
    for (const LinhaRelatorioXml* l : linhas) {
        const QString v1 = l->texto(campo1).trimmed();
        const QString v2 = l->CAMPOS.trimmed();
        // Only neighbouring rows are compared: the values A, A, B, A give three groups, the last
        // with its own heading and total. A new group also repeats the CAMPOS heading, even if
        // that text has not changed.
        if (primeiro || v1 != g1) {
            fechaGrupo();
            r.linhas.push_back({LinhaImpressaXml::Tipo::Grupo, {v1}, false});
            g1 = v1;
            g2 = v2;
            r.linhas.push_back({LinhaImpressaXml::Tipo::SubGrupo, {v2}, false});
            // Shading starts again unshaded with each group, but runs on through a change of
            // CAMPOS within it.
            sombra = false;
        } else if (v2 != g2) {
            g2 = v2;
            r.linhas.push_back({LinhaImpressaXml::Tipo::SubGrupo, {v2}, false});
        }
        // Must follow the comparison above, which still needs to know whether this is the first
        // row.
        primeiro = false;
        LinhaImpressaXml d;
        d.celulas = celulas(*l, r.colunas);
        if (!saldos) {
            d.sombreada = sombra;
            sombra = !sombra;
        }
        r.linhas.push_back(std::move(d));
        // Added after any fechaGrupo call, so the row counts towards the group it opens and not
        // the one just closed.
        t.somar(*l);
    }
    // The last group has no following row to close it. With no rows at all the flag is still set
    // and no total is printed.
    fechaGrupo();
}

} // namespace

QString nomeLayout(LayoutRelatorioXml layout) {
    switch (layout) {
    case LayoutRelatorioXml::CADASTROS:
        return QStringLiteral("CADASTROS");
    case LayoutRelatorioXml::RELATORIO_TAG:
        return QStringLiteral("RELATORIO_TAG");
    case LayoutRelatorioXml::RELATORIO_CONTA:
        return QStringLiteral("RELATORIO_CONTA");
    case LayoutRelatorioXml::CONTA_CONTABIL:
        return QStringLiteral("CONTA_CONTABIL");
    case LayoutRelatorioXml::PLANEJAMENTO:
        return QStringLiteral("PLANEJAMENTO");
    }
    return {};
}

// A null gives empty text, while zero is formatted as an amount without parentheses. The sign is
// removed before formatting so that it does not appear inside them.
QString formataValorRelatorio(const std::optional<Money>& valor) {
    if (!valor) return {};
    const QString texto = formataValorTela(*valor < Money() ? -*valor : *valor);
    return *valor < Money() ? QLatin1Char('(') + texto + QLatin1Char(')') : texto;
}

RelatorioXmlMontado montarRelatorioXml(LayoutRelatorioXml layout, const DadosRelatorioXml& dados,
                                       const QString& ppTipo) {
    RelatorioXmlMontado r;
    r.layout = layout;
    // Only text taken from these rows goes into the result, so none of the pointers is kept after
    // the call.
    const std::vector<const LinhaRelatorioXml*> linhas = dados.visiveis();
    switch (layout) {
    case LayoutRelatorioXml::CADASTROS:
    case LayoutRelatorioXml::PLANEJAMENTO:
        r.titulo = layout == LayoutRelatorioXml::CADASTROS ? QStringLiteral("CADASTROS CONTÁBEIS")
                                                           : QStringLiteral("PLANEJAMENTO");
        r.subtitulo = layout == LayoutRelatorioXml::PLANEJAMENTO ? ppTipo : QString();
        r.colunas = {{QString(), QStringLiteral("CORRENTE"), false, 1}};
        // With saldos false no totals line is made, so the empty label and the last argument have
        // no effect.
        agrupado(r, linhas, QStringLiteral("TAG"), false, {}, false);
        break;
    case LayoutRelatorioXml::RELATORIO_TAG:
    case LayoutRelatorioXml::RELATORIO_CONTA: {
        const bool porConta = layout == LayoutRelatorioXml::RELATORIO_CONTA;
        r.titulo = QStringLiteral("CONTAS CORRENTES");
        r.notas = {kNotaObs, kNotaConfronto1, kNotaConfronto2};
        r.colunas = colunasSaldos(false);
        // Balances are totalled only when grouping by CONTA; by TAG their cells in the totals line
        // stay empty.
        agrupado(r, linhas, porConta ? QStringLiteral("CONTA") : QStringLiteral("TAG"), true,
                 porConta ? QStringLiteral("TOTAL DO MOVIMENTO DO PERIODO") : QStringLiteral("TOTAL"),
                 porConta);
        break;
    }
    case LayoutRelatorioXml::CONTA_CONTABIL: {
        r.titulo = QStringLiteral("CONTAS CONTÁBEIS");
        r.paisagem = false;
        r.colunas = colunasSaldos(true);
        Totais t;
        for (const LinhaRelatorioXml* l : linhas) {
            r.linhas.push_back({LinhaImpressaXml::Tipo::Detalhe, celulas(*l, r.colunas), false});
            t.somar(*l);
        }
        // Added even when no row is visible, so this layout ends with a total in every case. It
        // carries no mark because the layout has no notes.
        r.linhas.push_back(linhaTotal(QStringLiteral("TOTAL"), t, r.colunas, true, false));
        break;
    }
    }
    return r;
}

} // namespace voxa
