// Budget classification codes: the code forms of TCatec and TCodre by state,
// the filter markers, and the engine's expense and revenue lookups over a
// fake data access (bound values, the state whose tables apply, no row).
#include "pcasp/PCASPCodigos.h"
#include "FakePCASPData.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPUF.h"

#include <gtest/gtest.h>

using namespace voxa::pcasp;
using voxa::pcasp::test::FakePCASPData;

namespace {

// The cases name states by enumerator while ToString takes a plain ordinal, which also lets the
// tests pass values no state has.
int uf(TPCASPUF u) {
    return static_cast<int>(u);
}

} // namespace

TEST(PCASPCodigos, ExpenseCodeForms) {
    // Every part after the fifth is kept and no default is added.
    const TCatec longo(u"3.3.90.30.01.02.03"_qs);
    // The seven parts give the same twelve digits for all 27 ordinals: the states differ in the
    // zeros they add for missing parts, and here nothing is missing.
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(longo.ToString(i), u"339030010203"_qs)
            << stateConstants()[static_cast<std::size_t>(i)].code;
    // Without a state the dots stay, but the sixth and seventh parts are joined: 02 and 03 become
    // 0203, held in subdesdobro.
    EXPECT_EQ(longo.ToString(), u"3.3.90.30.01.0203"_qs);
    EXPECT_EQ(longo.subdesdobro, u"0203"_qs);

    struct Case {
        QString codigo;
        TPCASPUF estado;
        QString esperado;
    };
    // The zeros depend on the state and are not padding to a fixed width. PR adds four to 339030
    // and four to 33903001, giving ten and twelve digits, while TO adds eight to the latter and RS
    // six.
    const std::vector<Case> cases = {
        {u"3.3.90.30"_qs, TPCASPUF::ufPR, u"3390300000"_qs},
        {u"3.3.90.30"_qs, TPCASPUF::ufSP, u"33903000"_qs},
        {u"3.3.90.30.01"_qs, TPCASPUF::ufPR, u"339030010000"_qs},
        {u"3.3.90.30.01"_qs, TPCASPUF::ufTO, u"3390300100000000"_qs},
        {u"3.3.90.30.01"_qs, TPCASPUF::ufRS, u"33903001000000"_qs},
        {u"3.3.90.30.01"_qs, TPCASPUF::ufMT, u"339030010000"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCatec(c.codigo).ToString(uf(c.estado)), c.esperado) << c.codigo.toStdString();

    // An empty code sets nothing.
    const TCatec vazio(u""_qs);
    EXPECT_TRUE(vazio.categoria.isEmpty() && vazio.grupo.isEmpty() && vazio.desdobro.isEmpty());
    // The three dots between the first four parts are written even when those are empty; the dots
    // before later parts appear only with the parts.
    EXPECT_EQ(vazio.ToString(), u"..."_qs);

    // Split at "." only: blanks and quotes stay inside their part.
    const TCatec branco(u"3 3.\"90.30\""_qs);
    EXPECT_EQ(branco.categoria, u"3 3"_qs);
    EXPECT_EQ(branco.grupo, u"\"90"_qs);
    EXPECT_EQ(branco.modalidade, u"30\""_qs);
    // The text has two dots and so three parts, which leaves the fourth one empty.
    EXPECT_EQ(branco.elemento, u""_qs);

    // An ordinal outside the 27 states forms no code.
    EXPECT_EQ(longo.ToString(-1), u""_qs);
    // 26 is the last valid ordinal, so -1 and 27 are the nearest values on either side.
    EXPECT_EQ(longo.ToString(27), u""_qs);
}

TEST(PCASPCodigos, RevenueCodeForms) {
    struct Case {
        QString codigo;
        TPCASPUF estado;
        QString esperado;
    };
    // Revenue codes are cut to the state's length and not filled up: the same code gives 8 digits
    // for SP, 10 for MT and 12 for PR, and AL stops at 16, before the 55. A short code stays
    // short, 1.1.1 giving 111 for SP.
    const std::vector<Case> cases = {
        {u"1.1.1.2.02.00.11.22.33"_qs, TPCASPUF::ufMT, u"1112020011"_qs},
        {u"1.1.1.2.02.00.11.22.33"_qs, TPCASPUF::ufSP, u"11120200"_qs},
        {u"1.1.1.2.02.00.11.22.33"_qs, TPCASPUF::ufPR, u"111202001122"_qs},
        {u"1.1.1.2.02.00.11.22.33.44.55"_qs, TPCASPUF::ufAL, u"1112020011223344"_qs},
        {u"1.1.1"_qs, TPCASPUF::ufSP, u"111"_qs},
        {u""_qs, TPCASPUF::ufSP, u""_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCodre(c.codigo).ToString(uf(c.estado)), c.esperado) << c.codigo.toStdString();
    EXPECT_EQ(TCodre(u"1.1"_qs).ToString(99), u""_qs);
}

TEST(PCASPCodigos, EveryMarkerBecomesTheAccountColumn) {
    // Two markers in one text, because replacing just the first would pass with a single one. The
    // rest of the filter is left as written.
    EXPECT_EQ(filtroComConta(u"/*CONTA*/ LIKE '1%' AND /*CONTA*/ <> '2'"_qs),
              u"BALCO LIKE '1%' AND BALCO <> '2'"_qs);
    EXPECT_EQ(filtroComConta(u"IE = 1"_qs), u"IE = 1"_qs);
    EXPECT_EQ(filtroComConta(u""_qs), u""_qs);
}

TEST(PCASPCodigos, ResultsKeepWhatIsSet) {
    TPCASPDespesaResult d;
    d.SetContaDebito(u"1"_qs);
    d.SetContaCredito(u"2"_qs);
    d.SetFiltroDebito(u"3"_qs);
    d.SetFiltroCredito(u"4"_qs);
    d.SetFiltroCredito(u"5"_qs);
    // Different digits in a fixed order show a getter that returns another field's value. The last
    // is 5 and not 4, as a second set replaces the first.
    EXPECT_EQ(d.GetContaDebito() + d.GetContaCredito() + d.GetFiltroDebito() + d.GetFiltroCredito(),
              u"1235"_qs);
    TPCASPReceitaResult r;
    r.SetCONTA_BALCO_PATRIM_V(u"1"_qs);
    r.SetCONTA_BALCO_PATRIM_C(u"2"_qs);
    r.SetFILTRO_BALCO_PATRIM_V(u"3"_qs);
    r.SetFILTRO_BALCO_PATRIM_C(u"4"_qs);
    EXPECT_EQ(r.GetCONTA_BALCO_PATRIM_V() + r.GetCONTA_BALCO_PATRIM_C() + r.GetFILTRO_BALCO_PATRIM_V() +
                  r.GetFILTRO_BALCO_PATRIM_C(),
              u"1234"_qs);
}

TEST(PCASPCodigos, ExpenseLookupReadsTheRowOfStateAndYear) {
    auto data = std::make_shared<FakePCASPData>();
    // The first two rows differ in the year and values alone, so a lookup that ignored ANO would
    // also meet the 999 accounts. The third holds the longer code PR forms from the same dotted
    // text.
    data->tabcatec = {
        {u"3390300100"_qs, u"SP"_qs, 2017, u"/*CONTA*/ LIKE '5%' OR /*CONTA*/ LIKE '6%'"_qs, u"IE = 2"_qs,
         u"332110100"_qs, u"213110100"_qs},
        {u"3390300100"_qs, u"SP"_qs, 2018, u"X"_qs, u"X"_qs, u"999"_qs, u"999"_qs},
        {u"339030010000"_qs, u"PR"_qs, 2017, u"/*CONTA*/ = '1'"_qs, u""_qs, u"311"_qs, u"211"_qs},
    };
    TPCASP sp(u"SP"_qs, u"2017"_qs, data);
    const IPCASPDespesaResultPtr r = sp.GetDespesa(u"3.3.90.30.01"_qs);
    EXPECT_EQ(r->GetFiltroDebito(), u"BALCO LIKE '5%' OR BALCO LIKE '6%'"_qs);
    EXPECT_EQ(r->GetFiltroCredito(), u"IE = 2"_qs);
    EXPECT_EQ(r->GetContaDebito(), u"332110100"_qs);
    EXPECT_EQ(r->GetContaCredito(), u"213110100"_qs);
    // Code, state and exercise are bound, the exercise as the number ANO holds.
    EXPECT_EQ(data->calls.back().params, (QVariantList{u"3390300100"_qs, u"SP"_qs, 2017}));
    // The code must reach the query as a parameter; written into the SQL, a quote in it would end
    // the literal.
    EXPECT_FALSE(data->calls.back().sql.contains(u"3390300100"_qs));

    // The fake has no ESTADOS_PCASP row for PR, and the engine then reads PR's own rows.
    TPCASP pr(u"PR"_qs, u"2017"_qs, data);
    EXPECT_EQ(pr.GetDespesa(u"3.3.90.30.01"_qs)->GetContaDebito(), u"311"_qs);

    // No row: four empty texts. A quote in the code is only a value.
    for (const QString& codigo : {u"3.1.90.11"_qs, u"3.3'.90.30"_qs}) {
        const IPCASPDespesaResultPtr vazio = sp.GetDespesa(codigo);
        EXPECT_EQ(vazio->GetContaDebito() + vazio->GetContaCredito() + vazio->GetFiltroDebito() +
                      vazio->GetFiltroCredito(),
                  u""_qs);
    }
    // The last call belongs to the code with the quote, which is why it stands last in the list.
    // The quote stays in its part and SP's two zeros follow: 33'9030 and 00.
    EXPECT_EQ(data->calls.back().params.value(0), u"33'903000"_qs);
}

TEST(PCASPCodigos, StateUsingTheTablesOfSP) {
    // PR with SP's expense and revenue tables forms its codes with the
    // lengths of SP, whose rows it reads.
    auto data = std::make_shared<FakePCASPData>();
    // In the fake's order: revenue and expense from SP, the chart not, and the initial exercise.
    data->estados[u"PR"_qs] = {u"S"_qs, u"S"_qs, u"N"_qs, u"2014"_qs};
    // Stored under SP but with PR's four zeros, so it is found only if the engine takes SP's rows
    // with PR's code form.
    data->tabcatec = {{u"3390300000"_qs, u"SP"_qs, 2017, u"D"_qs, u"C"_qs, u"1"_qs, u"2"_qs}};
    data->tabreceita = {
        {u"11120200"_qs, u"SP"_qs, 2017, u"/*CONTA*/ V"_qs, u"/*CONTA*/ C"_qs, u"3"_qs, u"4"_qs}};
    TPCASP pr(u"PR"_qs, u"2017"_qs, data);
    const IPCASPDespesaResultPtr d = pr.GetDespesa(u"3.3.90.30"_qs);
    EXPECT_EQ(data->calls.back().params, (QVariantList{u"33903000"_qs, u"SP"_qs, 2017}));
    EXPECT_EQ(d->GetContaDebito(), u""_qs); // SP's form has two zeros, not four
    // The engine shares this object, so the changed row is there for the next call. Finding it
    // with the same code also shows that the earlier empty result was not kept.
    data->tabcatec[0][0] = u"33903000"_qs;
    EXPECT_EQ(pr.GetDespesa(u"3.3.90.30"_qs)->GetContaDebito(), u"1"_qs);

    const IPCASPReceitaResultPtr r = pr.GetReceita(u"1.1.1.2.02.00.11.22"_qs);
    // Cut to SP's eight digits; PR's own length would have bound 111202001122.
    EXPECT_EQ(data->calls.back().params, (QVariantList{u"11120200"_qs, u"SP"_qs, 2017}));
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_V(), u"3"_qs);
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_C(), u"4"_qs);
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_V(), u"BALCO V"_qs);
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_C(), u"BALCO C"_qs);

    // With its own tables PR keeps its own lengths.
    auto propria = std::make_shared<FakePCASPData>();
    TPCASP prProprio(u"PR"_qs, u"2017"_qs, propria);
    prProprio.GetReceita(u"1.1.1.2.02.00.11.22"_qs);
    // The fake holds no revenue rows here, so the bound values are the thing to compare, not the
    // result.
    EXPECT_EQ(propria->calls.back().params, (QVariantList{u"111202001122"_qs, u"PR"_qs, 2017}));
}

TEST(PCASPCodigos, UnknownStateOrExerciseFindsNothingWithoutQuery) {
    struct Case {
        QString estado;
        QString exercicio;
    };
    // An unknown state, an empty one, and a valid state whose exercise is not a number.
    for (const Case& c : {Case{u"XX"_qs, u"2017"_qs}, Case{u""_qs, u"2017"_qs}, Case{u"SP"_qs, u"20x7"_qs}}) {
        auto data = std::make_shared<FakePCASPData>();
        data->tabcatec = {{u"3390300000"_qs, u"SP"_qs, 2017, u"D"_qs, u"C"_qs, u"1"_qs, u"2"_qs}};
        TPCASP engine(c.estado, c.exercicio, data);
        // Counted after construction, so queries the constructor may make do not matter.
        const std::size_t antes = data->calls.size();
        EXPECT_EQ(engine.GetDespesa(u"3.3.90.30"_qs)->GetContaDebito(), u""_qs);
        EXPECT_EQ(engine.GetReceita(u"1.1.1.2"_qs)->GetCONTA_BALCO_PATRIM_V(), u""_qs);
        // Empty texts would also come from a query without a match; the unchanged count shows that
        // none was sent. Both lookups still return a result object, which the lines above
        // dereference.
        EXPECT_EQ(data->calls.size(), antes) << c.estado.toStdString() << " " << c.exercicio.toStdString();
    }
}
