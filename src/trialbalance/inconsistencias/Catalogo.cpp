// The rule catalogue of the balancete checks (see Catalogo.h).
#include "trialbalance/inconsistencias/Catalogo.h"

#include "core/session/ServicosGerais.h"
#include "core/writer/Texto.h"

namespace voxa::trialbalance::inconsistencias {

namespace {

// Each code passes through COMPLETA_CONTA before it enters a rule, which is why the catalogue may
// write an account short, as "52293", next to nine-digit ones. The order of the arguments is kept,
// so the first code stays the first account of the list.
QStringList contas(std::initializer_list<const char*> codigos) {
    QStringList l;
    for (const char* c : codigos)
        l << COMPLETA_CONTA(QString::fromLatin1(c));
    return l;
}

// Builds the starred title of a check: "47.4.12 (IMPEDITIVO)" becomes "************ VALIDAÇÃO:
// 47.4.12 (IMPEDITIVO) **************". Rules made by identicos and anoEmpenho carry a plain label
// instead.
QString estrela(const QString& rotulo) {
    return QStringLiteral("************ VALIDAÇÃO: ") + rotulo + QStringLiteral(" **************");
}

using Cond = std::function<bool(const Contexto&)>;
// Condition for rules bound to no year, month or state. It is a namespace-scope object copied into
// the rules by monta(), so the first call of catalogo() has to come after this unit's globals are
// initialised.
const Cond sempre = [](const Contexto&) { return true; };
// The bound is strict: depoisDe(2014) first holds in 2015. The year is captured by value because
// the returned function outlives this call.
Cond depoisDe(int ano) {
    return [ano](const Contexto& c) { return c.ano > ano; };
}
// Exact complement of depoisDe for the same year, so for two variants built on 2014 exactly one
// condition holds in any context. Changing the year in one of them means changing it in the other,
// or some years get both variants or neither.
Cond ateAno(int ano) {
    return [ano](const Contexto& c) { return c.ano <= ano; };
}
// Both ends are included: meses(1, 1) is January alone. The range does not wrap, so de must not
// exceed ate. Callers also pass bounds outside 1 to 12, such as meses(0, 12) and meses(12, 15),
// because the context's month can be 0 or go past December.
Cond meses(int de, int ate) {
    return [de, ate](const Contexto& c) { return c.mes >= de && c.mes <= ate; };
}

Regra identicos(const char* numero, Cond aplica, QStringList lista, QString solucao = {}) {
    Regra r{QString::fromLatin1(numero), Procedimento::SaldosIdenticos, std::move(aplica), std::move(lista)};
    r.cabecalho = QStringLiteral("47.4.3 (IMPEDITIVO)");
    r.solucao = std::move(solucao);
    return r;
}

// Rule without account list, column or texts, for procedures that need nothing more from the
// catalogue than their number and condition. A caller that needs a further field sets it on the
// result, as "9.5.17/op" does with its column.
Regra especial(const char* numero, Procedimento p, Cond aplica) {
    return Regra{QString::fromLatin1(numero), p, std::move(aplica)};
}

// Rule on one account list and one balance column. The column name is plain ASCII and read as
// Latin-1, but the message is read as UTF-8 because texts such as "NÃO PODE SER ZERO" and "14º"
// carry non-ASCII characters; reading them as Latin-1 would garble them.
Regra lista(const char* numero, Procedimento p, Cond aplica, QStringList lista, const char* coluna,
            const QString& cabecalho, const char* mensagem) {
    Regra r{QString::fromLatin1(numero), p, std::move(aplica), std::move(lista)};
    r.coluna = QString::fromLatin1(coluna);
    r.cabecalho = cabecalho;
    r.mensagem = QString::fromUtf8(mensagem);
    return r;
}

// Rule that sets two account lists against each other. col1 belongs to l1 and col2 to l2, so
// swapping the lists means swapping the columns too. The lists may differ in length: 47.4.42 has
// four accounts on one side and three on the other.
Regra movimento(const char* numero, Cond aplica, QStringList l1, QStringList l2, const char* col1,
                const char* col2, const QString& cabecalho) {
    Regra r{QString::fromLatin1(numero), Procedimento::MovimentoIgual, std::move(aplica), std::move(l1),
            std::move(l2)};
    r.coluna = QString::fromLatin1(col1);
    r.coluna2 = QString::fromLatin1(col2);
    r.cabecalho = cabecalho;
    return r;
}

// Marks a finished rule as optional and leaves its condition untouched. regrasAplicaveis drops
// such a rule when the context's opcional is off, whatever the condition says. Taking the rule by
// value lets the builders be nested directly in the push_back calls.
Regra opcional(Regra r) {
    r.opcional = true;
    return r;
}

// The rule number comes from the first account alone, as in "PCASP/510000000", so two pairs with
// the same first account would get the same number. The heading shows the codes as written, while
// the compared list holds them after COMPLETA_CONTA.
Regra parPcasp(const char* a, const char* b) {
    Regra r{QStringLiteral("PCASP/") + QLatin1String(a), Procedimento::SaldosIdenticos, sempre,
            contas({a, b})};
    r.cabecalho = QStringLiteral("ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS FINAIS DAS CONTAS ") +
                  QLatin1String(a) + QLatin1Char('=') + QLatin1String(b);
    return r;
}

// Builds the whole catalogue once, for catalogo(). The order of the push_back calls is the order
// in which regrasAplicaveis returns the numbers, so moving a line moves its check. A trailing
// apostrophe in a number marks a variant of the same check under another condition, mostly the
// years up to 2014.
std::vector<Regra> monta() {
    std::vector<Regra> r;
    r.push_back(especial("TOTAIS", Procedimento::TotaisTela, sempre));

    // Optional identical balances before the court's 47.4.3 pairs.
    r.push_back(opcional(identicos("47.4.3/op1", sempre, contas({"822110100", "722110100"}))));
    r.push_back(opcional(identicos("47.4.3/op2", sempre, contas({"822110200", "722110200"}))));
    r.push_back(opcional(identicos("47.4.3/op3", sempre, contas({"722110300", "822110300"}))));
    // From 2015 on, 822110302 is compared with 351120200; up to 2014 the next rule compares it
    // with 351120100. The two conditions exclude each other, so one context gets one of them at
    // most.
    r.push_back(opcional(identicos("47.4.3/op4", depoisDe(2014), contas({"822110302", "351120200"}))));
    r.push_back(opcional(identicos("47.4.3/op4'", ateAno(2014), contas({"822110302", "351120100"}))));

    // 47.4.3: identical final balances.
    r.push_back(identicos("47.4.3/1", sempre, contas({"892000000", "792000000"})));
    r.push_back(identicos("47.4.3/2", sempre, contas({"621000000", "521000000"})));
    r.push_back(identicos("47.4.3/3", sempre, contas({"522000000", "622000000"})));
    r.push_back(identicos("47.4.3/4", depoisDe(2014), contas({"522910000", "622910000"})));
    r.push_back(identicos("47.4.3/5", depoisDe(2014), contas({"522920000", "622920000"})));
    // After 2014 the state decides the first account: in 2016, MT compares 52293 with 62213, while
    // every other state compares 52292 with 62213 through the next rule. The second condition
    // negates the state test, so the two do not run together.
    r.push_back(identicos(
        "47.4.3/6MT", [](const Contexto& c) { return c.ano > 2014 && c.estadoE("MT"); },
        contas({"52293", "62213"})));
    r.push_back(identicos(
        "47.4.3/6", [](const Contexto& c) { return c.ano > 2014 && !c.estadoE("MT"); },
        contas({"52292", "62213"})));
    r.push_back(identicos("47.4.3/7", depoisDe(2014), contas({"700000000", "800000000"})));
    r.push_back(identicos("47.4.3/8", depoisDe(2014), contas({"710000000", "810000000"})));
    r.push_back(identicos("47.4.3/9", depoisDe(2014), contas({"720000000", "820000000"})));
    r.push_back(identicos("47.4.3/10", depoisDe(2014), contas({"730000000", "830000000"})));
    r.push_back(identicos("47.4.3/11", depoisDe(2014), contas({"740000000", "840000000"})));
    r.push_back(identicos("47.4.3/12", depoisDe(2014), contas({"790000000", "890000000"})));
    // Same pair as 47.4.3/4, for the years that rule leaves out. A change to these accounts in one
    // of the two rules affects only its own side of 2014.
    r.push_back(identicos("47.4.3/4'", ateAno(2014), contas({"522910000", "622910000"})));
    // Up to 2014 it is PA that has its own first account, 52292, where the other states use
    // 522910000 in the next rule. In 2014, PA gets 5'PA and SP gets 5'.
    r.push_back(identicos(
        "47.4.3/5'PA", [](const Contexto& c) { return c.ano <= 2014 && c.estadoE("PA"); },
        contas({"52292", "62213"})));
    r.push_back(identicos(
        "47.4.3/5'", [](const Contexto& c) { return c.ano <= 2014 && !c.estadoE("PA"); },
        contas({"522910000", "62213"})));
    r.push_back(identicos("47.4.3/13", sempre, contas({"791100000", "891100000"})));
    r.push_back(identicos("47.4.3/14", sempre, contas({"630000000", "530000000"})));
    r.push_back(identicos("47.4.3/15", sempre, contas({"891200000", "791200000"})));
    // Same accounts as the optional 47.4.3/op4, but not optional and limited to SP. With optional
    // checks on, SP in 2015 therefore gets both rules. This is the one identicos call that passes
    // a solution text.
    r.push_back(identicos(
        "47.4.3/16", [](const Contexto& c) { return c.sp() && c.ano > 2014; },
        contas({"822110302", "351120200"}),
        QStringLiteral(
            "SOLUÇÃO: Faça um lançamento independente da execução no evento \"8.R.03-RECLASSIFICAÇÃO "
            "DE VPD\" creditando a conta 3.5.1.1.2.02.00 e debitando uma das contas do grupo "
            "3.5.1.3.2.XX.XX o valor da diferença.")));

    // Month rules on 531700000 and 532700000; the optional 47.4.6 and 47.4.7 first.
    const auto mes12 = [](int depois) {
        // The int serves as a flag: mes12(1) covers the years after 2014 and mes12(0) those up to
        // 2014. Month 0 and the months past December are refused in both cases.
        return [depois](const Contexto& c) {
            return c.mes >= 1 && c.mes <= 12 && (depois ? c.ano > 2014 : c.ano <= 2014);
        };
    };
    // Headings and messages are shared by the two year variants of each check, which differ only
    // in accounts and years.
    const QString h476 = estrela(QStringLiteral("47.4.6 (IMPEDITIVO)"));
    const QString h477 = estrela(QStringLiteral("47.4.7 (IMPEDITIVO)"));
    const char* m476 = "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO";
    const char* m477 = "O MOVIMENTO DE DEBITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO";
    // The accounts change with the year: 522920101 and 522920102 from 2015 on, 522910100 and
    // 522910200 up to 2014, both tested on CREDITO.
    r.push_back(opcional(lista("47.4.6", Procedimento::ContasZeradas, mes12(1),
                               contas({"522920101", "522920102"}), "CREDITO", h476, m476)));
    r.push_back(opcional(lista("47.4.6'", Procedimento::ContasZeradas, mes12(0),
                               contas({"522910100", "522910200"}), "CREDITO", h476, m476)));
    r.push_back(opcional(
        lista("47.4.7", Procedimento::ContasZeradas, mes12(1), contas({"522920103"}), "DEBITO", h477, m477)));
    r.push_back(opcional(lista("47.4.7'", Procedimento::ContasZeradas, mes12(0), contas({"522910900"}),
                               "DEBITO", h477, m477)));
    // One list for all the 47.4.12 to 47.4.14 rules, so an account added here enters each of them.
    const QStringList mesContas = contas({"531700000", "532700000"});
    r.push_back(lista(
        "47.4.14/1", Procedimento::ContasZeradas,
        [](const Contexto& c) { return c.mes >= 2 && c.mes <= 12 && c.ano >= 2012; }, mesContas, "CREDITO",
        estrela(QStringLiteral("47.4.14 (IMPEDITIVO)")),
        "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO"));
    // Tests the final balance, and in January alone; the rules around it test a movement column
    // over several months.
    r.push_back(lista("47.4.12", Procedimento::ContasZeradas, meses(1, 1), mesContas, "SALDO_FINAL",
                      estrela(QStringLiteral("47.4.12 (IMPEDITIVO)")),
                      "O SALDO FINAL DAS SEGUINTES CONTAS DEVE ZER ZERO NO MES DE JANEIRO"));
    r.push_back(lista("47.4.13", Procedimento::ContasZeradas, meses(1, 11), mesContas, "DEBITO",
                      estrela(QStringLiteral("47.4.13 ") + QStringLiteral("(IMPEDITIVO)")),
                      "O MOVIMENTO DE DEBITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO"));
    // The upper bound of 14 carries the credit check past December, into months 13 and 14.
    r.push_back(lista("47.4.14/2", Procedimento::ContasZeradas, meses(2, 14), mesContas, "CREDITO",
                      estrela(QStringLiteral("47.4.14 (IMPEDITIVO)")),
                      "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE FEVEREIRO AO 14º"));

    // Optional rules after the month rules.
    const auto anoEmpenho = [](const char* numero, Cond aplica, QStringList lista, const char* rotulo,
                               const char* texto) {
        // These rules carry a plain label instead of the starred title. The label is ASCII and
        // read as Latin-1; the text holds accents and needs UTF-8.
        Regra x{QString::fromLatin1(numero), Procedimento::AnoEmpenho, std::move(aplica), std::move(lista)};
        x.cabecalho = QString::fromLatin1(rotulo);
        x.mensagem = QString::fromUtf8(texto);
        return x;
    };
    r.push_back(
        opcional(anoEmpenho("47.4.21", depoisDe(2014), contas({"522920101"}), "47.4.21 (IMPEDITIVO)",
                            "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA "
                            "522920101-EMISSÃO DE EMPENHO: EMP N.")));
    r.push_back(
        opcional(anoEmpenho("47.4.21'", ateAno(2014), contas({"522910100"}), "47.4.21 (IMPEDITIVO)",
                            "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA "
                            "522910100-EMISSÃO DE EMPENHO: EMP N.")));
    r.push_back(opcional(
        anoEmpenho("47.4.22", depoisDe(2014), contas({"622920101", "622920102"}), "47.4.22 (IMPEDITIVO)",
                   "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA "
                   "622920101 E 622920102 -EMPENHO EMITIDO: EMP N.")));
    r.push_back(opcional(
        anoEmpenho("47.4.22'", ateAno(2014), contas({"622910100", "622910200"}), "47.4.22 (IMPEDITIVO)",
                   "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA "
                   "622910100 E 622910200 -EMPENHO EMITIDO: EMP N.")));
    // In January the opening balance check is headed INDICATIVO. For every other month, 0 and
    // those past 12 included, the next rule makes the same comparison under the heading
    // IMPEDITIVO.
    r.push_back(opcional(movimento("47.4.23", meses(1, 1), contas({"892110000", "892210000"}),
                                   contas({"111000000"}), "SALDO_INICIAL", "SALDO_INICIAL",
                                   estrela(QStringLiteral("47.4.23 (INDICATIVO)")))));
    r.push_back(opcional(movimento(
        "47.4.23'", [](const Contexto& c) { return c.mes != 1; }, contas({"892110000", "892210000"}),
        contas({"111000000"}), "SALDO_INICIAL", "SALDO_INICIAL",
        estrela(QStringLiteral("47.4.23 (IMPEDITIVO)")))));
    // Same accounts as 47.4.23, compared by final instead of opening balance and in every month.
    r.push_back(
        opcional(movimento("47.4.24", sempre, contas({"892110000", "892210000"}), contas({"111000000"}),
                           "SALDO_FINAL", "SALDO_FINAL", estrela(QStringLiteral("47.4.24 (IMPEDITIVO)")))));
    // Replaces the 47.4.3 heading that identicos sets. Without it, the checks from 47.4.26 to
    // 47.4.34 would be shown under the wrong number.
    auto rotulo = [](Regra x, const char* label) {
        x.cabecalho = QString::fromLatin1(label);
        return x;
    };
    r.push_back(opcional(
        rotulo(identicos("47.4.26", sempre, contas({"522100000", "822110100"})), "47.4.26 (IMPEDITIVO)")));
    r.push_back(opcional(rotulo(identicos("47.4.28", depoisDe(2014), contas({"522920000", "822110104"})),
                                "47.4.28 (IMPEDITIVO)")));
    r.push_back(opcional(rotulo(identicos("47.4.28'", ateAno(2014), contas({"522910000", "822110104"})),
                                "47.4.28 (IMPEDITIVO)")));
    r.push_back(opcional(
        rotulo(identicos("47.4.30", sempre, contas({"630000000", "891200000"})), "47.4.30 (IMPEDITIVO)")));
    r.push_back(opcional(
        rotulo(identicos("47.4.32", sempre, contas({"631900000", "891220400"})), "47.4.32 (IMPEDITIVO)")));
    r.push_back(opcional(
        rotulo(identicos("47.4.34", sempre, contas({"632900000", "891210300"})), "47.4.34 (IMPEDITIVO)")));

    // Budget and restos a pagar balances.
    r.push_back(lista("47.4.40", Procedimento::ContasNaoZeradas, meses(1, 1),
                      contas({"522100000", "622100000"}), "SALDO_FINAL",
                      estrela(QStringLiteral("47.4.40 (IMPEDITIVO)")),
                      "O SALDO FINAL DAS SEGUINTES CONTAS NÃO PODE SER ZERO NO MES DE JANEIRO"));
    r.push_back(movimento("47.4.42", sempre, contas({"632100000", "632200000", "632700000", "632900000"}),
                          contas({"532100000", "532200000", "532700000"}), "SALDO_FINAL", "SALDO_FINAL",
                          estrela(QStringLiteral("47.4.42 (IMPEDITIVO)"))));
    r.push_back(
        movimento("47.4.44", sempre,
                  contas({"631100000", "631200000", "631300000", "631400000", "631700000", "631900000"}),
                  contas({"531100000", "531200000", "531700000"}), "SALDO_FINAL", "SALDO_FINAL",
                  estrela(QStringLiteral("47.4.44 (IMPEDITIVO)"))));
    // December only, and MT drops out from 2016 on: MT in December 2015 still gets the check, MT
    // in December 2016 does not, and other states get it in both years.
    r.push_back(lista(
        "47.4.45", Procedimento::ContasZeradas,
        [](const Contexto& c) { return c.mes == 12 && !(c.estadoE("MT") && c.ano >= 2016); },
        contas({"531100000", "532100000"}), "SALDO_FINAL", estrela(QStringLiteral("47.4.45 (IMPEDITIVO)")),
        "O SALDO FINAL DAS SEGUINTES CONTAS DEVE SER ZERO NO MES DE DEZEMBRO"));

    // Needs the type Isolado as well as a month from 0 to 12; other types skip this check in every
    // month.
    r.push_back(especial("RESTOS", Procedimento::RestosPagar,
                         [](const Contexto& c) { return c.mes >= 0 && c.mes <= 12 && c.tipo == Isolado; }));
    r.push_back(especial("9.5.5-11", Procedimento::SomasSistema, sempre));
    r.push_back(especial("9.5.17", Procedimento::Abertura9517, meses(1, 1)));
    {
        // The column has to be set by hand because especial leaves it empty. 47.4's neighbour
        // 9.5.14 below uses the same procedure with no column given, in month 14 and for SP.
        Regra x = especial("9.5.17/op", Procedimento::SaldoEncerravel, meses(1, 1));
        x.coluna = QStringLiteral("ABERTURA");
        r.push_back(opcional(x));
        r.push_back(opcional(especial("9.5.14", Procedimento::SaldoEncerravel,
                                      [](const Contexto& c) { return c.mes == 14 && c.sp(); })));
    }
    r.push_back(especial("RESTOS-SP", Procedimento::RestosSP,
                         [](const Contexto& c) { return c.sp() && c.ano >= 2012; }));
    r.push_back(especial("47.4.1", Procedimento::Invertidas, sempre));
    // Runs from December through month 15, the highest month any condition here names.
    r.push_back(opcional(especial("ADIANTAMENTOS", Procedimento::Adiantamentos, meses(12, 15))));
    r.push_back(especial("PCASP", Procedimento::EquacaoPcasp, sempre));
    // The first element is written as std::pair so that the list's type can be deduced; the bare
    // braces after it convert to that type. Several pairs, such as 521000000 and 621000000, also
    // stand among the 47.4.3 rules. Here they apply in every year, so 710000000 and 810000000 are
    // compared in 2014 too, when 47.4.3/8 is off.
    for (auto [a, b] : {std::pair{"510000000", "610000000"},
                        {"520000000", "620000000"},
                        {"521000000", "621000000"},
                        {"522000000", "622000000"},
                        {"530000000", "630000000"},
                        {"531000000", "631000000"},
                        {"532000000", "632000000"},
                        {"710000000", "810000000"},
                        {"720000000", "820000000"}})
        r.push_back(parPcasp(a, b));
    r.push_back(especial("LIQUIDACAO", Procedimento::LiquidacaoObrigacao, meses(0, 12)));
    r.push_back(especial("ATIVO-F", Procedimento::AtivoFinanceiro, meses(0, 12)));
    r.push_back(especial("CON43", Procedimento::Con43,
                         [](const Contexto& c) { return c.estadoE("MT") || c.estadoE("TO"); }));
    r.push_back(especial("CAIXA", Procedimento::Caixa, sempre));
    // Applies in month 14 alone, for every state except PI.
    r.push_back(especial("9.5.35", Procedimento::Movimento9535,
                         [](const Contexto& c) { return c.mes == 14 && !c.estadoE("PI"); }));
    // Three tests must hold together: SP, type Isolado, and month 0 or 1. From February on the
    // rule drops out.
    r.push_back(especial("EMPENHOS", Procedimento::ListagensEmpenho, [](const Contexto& c) {
        return c.sp() && c.tipo == Isolado && (c.mes == 0 || c.mes == 1);
    }));
    // Needs the standard plan flag of the context besides the year and month: March 2017 without
    // planoPadrao gets no such check.
    r.push_back(especial("DOTACAO", Procedimento::DotacaoAtualizada, [](const Contexto& c) {
        return c.ano >= 2017 && c.planoPadrao && c.mes >= 1 && c.mes <= 12;
    }));

    return r;
}

} // namespace

// The static local is filled on the first call and kept until the program ends, so references and
// pointers to its rules stay valid. C++ guarantees that this first call builds it once even when
// threads race for it. The list is const: what varies from run to run belongs in Contexto.
const std::vector<Regra>& catalogo() {
    static const std::vector<Regra> c = monta();
    return c;
}

// Returns the numbers in catalogue order. The optional flag is tested first, so the condition of a
// switched-off rule is not even called. For January 2015 with opcional off, "47.4.12" is in the
// result, while "47.4.21" is left out although its year condition holds.
QStringList regrasAplicaveis(const Contexto& ctx) {
    QStringList ids;
    for (const Regra& r : catalogo())
        if ((!r.opcional || ctx.opcional) && r.aplica(ctx)) ids << r.numero;
    return ids;
}

// Puts each code in single quotes and joins them with commas: 531700000 and 532700000 give
// '531700000','532700000'. An empty list gives an empty string, not a pair of quotes. The codes
// are copied as they are, with no escaping.
QString listaCitada(const QStringList& contas) {
    QStringList q;
    for (const QString& c : contas)
        q << QLatin1Char('\'') + c + QLatin1Char('\'');
    return q.join(QLatin1Char(','));
}

// ---- receivables hints ------------------------------------------------------------

QStringList dicasRecebiveis(const QString& balco, const QString& titco, int ano, bool opcional) {
    // True when the account starts with any of the given prefixes, so a short prefix covers a
    // whole group and a nine-digit one a single account with what lies under it.
    const auto comeca = [&](std::initializer_list<const char*> ps) {
        for (const char* p : ps)
            if (balco.startsWith(QLatin1String(p))) return true;
        return false;
    };
    // Shared by the hints for 2125 and 811219901, which add these two lines as one solution split
    // in two.
    const QString solucao1a = QStringLiteral("          SOLUÇÃO 1:Verifique se o saldo já inscrito "
                                             "anteriormente encontra-se na mesma conta onde as "
                                             "baixas estão sendo lançadas! ");
    const QString solucao1b = QStringLiteral("                    Caso não esteja na mesma conta, faça um "
                                             "lançamento independente transferindo o saldo "
                                             "anterior para a mesma conta das baixas!");
    QStringList l;
    // The blocks are separate tests, not a chain. Their account prefixes do not overlap, so an
    // account brings at most one of them; the precatório block looks at the title and can come on
    // top of it.
    if (comeca({"1122", "11211"}))
        l << QStringLiteral("       ---RECONHECER SALDOS INICIAIS DE IPTU A RECEBER-------")
          << QStringLiteral(
                 "          Indica que o total recebido de IPTU ultrapassou o valor do Saldo inscrito "
                 "por reconhecimento!")
          << QStringLiteral("          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento "
                            "\"RECONHECIMENTO POR COMPETÊNCIA - CRÉDITOS TRIBUTÁRIOS A RECEBER\"");
    if (comeca({"11491"}))
        l << QStringLiteral(
                 "       ---RECONHECER SALDOS DE PROVISÃO DE PERDAS DE INVESTIMENTOS DO RPPS-------")
          << QStringLiteral("          Indica que o total lançado mês a mês das receitas negativas "
                            "1328xxx(rendimento de aplicação do RPPS) agrupadas por conta contabil ")
          << QStringLiteral(
                 "          ultrapassou o valor do Saldo inscrito por reconhecimento das perdas com "
                 "investimentos do RPPS!")
          << QStringLiteral("          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento "
                            "\"PROVISÃO PARA PERDAS COM INVESTIMENTO DO RPPS-INSCRIÇÃO\"");
    // Sixth and seventh characters of the account: "121110400" gives "04". A code of five
    // characters or fewer gives an empty text, which matches neither value below.
    const QString meio = balco.mid(5, 2);
    // The accounts for this hint depend on the year. In 2013 they are those under 1123 and 11241;
    // afterwards 1125, 1126, and 1211 when the sixth and seventh characters are 04 or 05. Before
    // 2013 neither condition holds and the hint is not given.
    const bool divida2013 = comeca({"1123", "11241"}) && ano == 2013;
    const bool dividaDepois =
        (comeca({"1125", "1126"}) ||
         (comeca({"1211"}) && (meio == QLatin1String("04") || meio == QLatin1String("05")))) &&
        ano > 2013;
    if (divida2013 || dividaDepois)
        l << QStringLiteral("       ---VERIFICAR OU RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA-------")
          << QStringLiteral(
                 "          CAUSA 1-Indica que o total recebido de DÍVIDA ATIVA ultrapassou o valor do "
                 "Saldo inscrito por reconhecimento!")
          << QStringLiteral(
                 "          CAUSA 2:Verifique se o saldo já inscrito anteriormente encontra-se na mesma "
                 "conta onde as baixas estão sendo lançadas! Caso não esteja na mesma conta, faça um "
                 "lançamento independente transferindo o saldo anterior para a mesma conta das baixas!")
          << QStringLiteral(
                 "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"DÍVIDA "
                 "ATIVA - TRANSFERENCIA DE LONGO PARA CURTO PRAZO (VICE-VERSA)\" transferindo os "
                 "saldos iniciais para as mesmas contas onde estão sendo lançadas as baixas!");
    if (comeca({"2125"}))
        l << QStringLiteral("       ---RECONHECER SALDOS A PAGAR DE JUROS E ENCARGOS DA DÍVIDA -------")
          << QStringLiteral("          Indica que o total empenhado com JUROS E ENCARGOS (Elemento 21 E 22) "
                            "ultrapassou o valor do Saldo inscrito por reconhecimento!")
          << solucao1a << solucao1b
          << QStringLiteral(
                 "          SOLUÇÃO 2:Verifique se foram feitos os lançamento de reconhecimento dos "
                 "saldos a pagar com Juros e Encargos! Caso não tenha feito, faça um lançamento "
                 "independente inscrevendo os saldos a pagar de JUROS e ENCARGOS!");
    if (comeca({"811219901"}))
        l << QStringLiteral("       ---RECONHECER SALDOS DE CONVÊNIOS A RECEBER -------")
          << QStringLiteral(
                 "          Pelo cadastro do convênio no módulo contas será inscrito na conta 811219901 "
                 "o saldo a receber, ")
          << QStringLiteral("          e após os recebimentos será transferido da 811219901 para a conta "
                            "811219904! ")
          << QStringLiteral(
                 "          Verifique se o cadastro do convênio esteja correto, caso esteja correto, mas "
                 "o cadastro é de exercícios anteriores,")
          << QStringLiteral(
                 "          será necessário um lançamendo independente inserindo o saldo a receber do "
                 "convênio!")
          << QStringLiteral("          Indica que o total recebido de convênios ultrapassou o valor do Saldo "
                            "inscrito por reconhecimento!")
          << solucao1a << solucao1b
          << QStringLiteral(
                 "          SOLUÇÃO 2:Verifique se foram feitos os lançamento de reconhecimento dos "
                 "saldos de convênios a receber! Caso não tenha feito, faça um lançamento independente "
                 "no evento \"4.R.16\" inscrevendo os saldos de Convênios a Receber!");
    if (comeca({"8122"}))
        l << QStringLiteral("       ---RECONHECER SALDOS INICIAIS DOS AUXILIOS, SUBVENÇOES E CONTRIBUIÇÕES A "
                            "CONCEDER-------")
          << QStringLiteral(
                 "          Indica que o total liquidado nos elemento (41,42,43 - Aux. Subvençoes e "
                 "Contrib.) ultrapassou o valor do Saldo inscrito por reconhecimento dos valores a "
                 "repassar!")
          << QStringLiteral("          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"Atos "
                            "Potenciais Passivo - Aux. Subvenções e contribuições - A Executar");
    if (comeca({"8123"})) {
        l << QStringLiteral("       ---RECONHECER SALDOS INICIAIS DOS CONTRATOS -----------------------")
          << QStringLiteral(
                 "          Indica que o total liquidado nos empenhos com contrato ultrapassou o valor "
                 "do Saldo inscrito por reconhecimento dos valores dos contratos!");
        // The flag changes the advice, not whether the hint appears: with it two solutions are
        // listed, without it a single general one.
        if (opcional)
            l << QStringLiteral("          SOLUÇÃO1:Entre no menu \"lançamento de Rotina\" - \"Ajustes de "
                                "Contratos\" e Ajuste o saldo inicial dos contratos!")
              << QStringLiteral(
                     "          SOLUÇÃO2:Entre no modulo contas \"Cadastro de Contratos\" e verifique "
                     "se a conta contabil informada no cadastro é a mesma onde está lançado o saldo "
                     "inicial do contrato no diário!");
        else
            l << QStringLiteral("          SOLUÇÃO:Faça o lançamento \"Independente da execução\" ");
    }
    // The one hint chosen by the account's title rather than its code. The title goes through
    // TIRA_ACENTOS and upper case first, because the word searched for is written in capitals
    // without accent. It may stand anywhere in the title, so the plural matches as well.
    if (TIRA_ACENTOS(titco).toUpper().contains(QLatin1String("PRECATORIO")))
        l << QStringLiteral("       ---RECONHECER SALDOS DE PRECATÓRIOS -----------------------")
          << QStringLiteral(
                 "          Indica que o total empenhado com PRECATÓRIO ultrapassou o valor do Saldo "
                 "inscrito por reconhecimento!")
          << QStringLiteral(
                 "          SOLUÇÃO 1:Verifique se o saldo já inscrito anteriormente encontra-se na "
                 "mesma conta onde as baixas estão sendo lançadas! Caso não esteja na mesma conta, faça "
                 "um lançamento independente transferindo o saldo anterior para a mesma conta das "
                 "baixas!")
          << QStringLiteral(
                 "          SOLUÇÃO 2:Verifique se foram feitos os lançamento de reconhecimento dos "
                 "saldos a pagar com precatórios!Caso não tenha feito, faça um lançamento independente "
                 "inscrevendo os saldos a pagar de precatório!");
    // Two alternative hints in one block, separated by a line "ou", each with its own title and
    // solution.
    if (comeca({"8323"}))
        l << QStringLiteral("       ---VERIFICAR SE OS SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO SISTEMA "
                            "COMPENSADO FOI DIVIDIDO ENTRE AS CONTAS \"832310000-Dívida ativa tributária\" e "
                            "\"832320000-Dívida ativa não tributária\")-------")
          << QStringLiteral("          SOLUÇÃO:Entre no menu \"Lançamento de Rotina\" \"Verificação e Ajuste "
                            "<DÍVIDA ATIVA>\" e faça as devidas transferencias")
          << QStringLiteral("          ou")
          << QStringLiteral("       ---RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO SISTEMA "
                            "COMPENSADO-------")
          << QStringLiteral(
                 "          Indica que o total recebido de dívida ativa ultrapassou o valor do Saldo "
                 "inscrito por reconhecimento nas contas de controle!")
          << QStringLiteral(
                 "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"DIVIDA "
                 "ATIVA - APENAS CONTAS CONTROLE COMPENSADO -  INSCRIÇÃO\"");
    // Stays empty when neither the account nor the title matched, so an empty list means there is
    // no hint for this account.
    return l;
}

} // namespace voxa::trialbalance::inconsistencias
