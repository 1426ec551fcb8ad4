// The PCASP engine over a fake data access: the state options with the rule
// of the years before 2014, whether the PCASP applies, levels and masks, the
// subdesdobro, the counterpart account and the auxiliary files.
#include "pcasp/TPCASP.h"
#include "FakePCASPData.h"
#include "core/errors/Exceptions.h"
#include "pcasp/TPCASPUF.h"

#include <gtest/gtest.h>

using namespace voxa::pcasp;
using voxa::pcasp::test::FakePCASPData;

namespace {

// Runs the engine over a fake data access that holds the rows in memory and records the queries
// made. A test fills in the rows first and then creates the engine, because creation already reads
// the settings and the state's options. What follows is checked through the answers and through
// the recorded calls: which database was asked, with which bound values and how many times. The
// cases cover the choice between a state's own tables and SP's, the first exercise of the PCASP,
// account levels and masks, counterpart accounts and auxiliary files.
std::shared_ptr<FakePCASPData> fake() {
    return std::make_shared<FakePCASPData>();
}

} // namespace

TEST(PCASPStateOptions, OwnStateOrSP) {
    struct Case {
        QString estado;
        QString exercicio;
        std::optional<QStringList> flags; // receita, despesa, plano; nullopt: no row
        QString receita, despesa, plano;
        bool planoPadrao;
    };
    // The three flags in the order receita, despesa, plano, followed by the state's first
    // exercise.
    const QStringList none = {u"N"_qs, u"N"_qs, u"N"_qs, u"2014"_qs};
    // Each flag acts on its own: RR in 2014 with S, N, S takes receita and plano from SP but keeps
    // its own despesa. PE in 2013 has N, S, N, so despesa is SP's by the flag and plano by the
    // year. A lower-case "s" counts as no, and a missing row leaves the state with its own tables
    // unless the year rule applies.
    const std::vector<Case> cases = {
        // Before 2014 RR, PI and PB use SP's tables whatever the row says.
        {u"RR"_qs, u"2013"_qs, none, u"SP"_qs, u"SP"_qs, u"SP"_qs, true},
        {u"PI"_qs, u"2013"_qs, std::nullopt, u"SP"_qs, u"SP"_qs, u"SP"_qs, true},
        {u"PB"_qs, u"2012"_qs, none, u"SP"_qs, u"SP"_qs, u"SP"_qs, true},
        // From 2014 the flags decide.
        {u"RR"_qs, u"2014"_qs, none, u"RR"_qs, u"RR"_qs, u"RR"_qs, false},
        {u"RR"_qs, u"2014"_qs, QStringList{u"S"_qs, u"N"_qs, u"S"_qs}, u"SP"_qs, u"RR"_qs, u"SP"_qs, true},
        // PE: only the chart is SP's before 2014.
        {u"PE"_qs, u"2013"_qs, QStringList{u"N"_qs, u"S"_qs, u"N"_qs}, u"PE"_qs, u"SP"_qs, u"SP"_qs, true},
        {u"PE"_qs, u"2014"_qs, none, u"PE"_qs, u"PE"_qs, u"PE"_qs, false},
        // Other states follow the flags in any year; "S" only in upper case.
        {u"MG"_qs, u"2013"_qs, QStringList{u"S"_qs, u"s"_qs, u"S"_qs}, u"SP"_qs, u"MG"_qs, u"SP"_qs, true},
        {u"MG"_qs, u"2017"_qs, std::nullopt, u"MG"_qs, u"MG"_qs, u"MG"_qs, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.estado + u" "_qs + c.exercicio).toStdString());
        auto data = fake();
        // Must come before the engine is created, which is when the options are read.
        if (c.flags) data->estados[c.estado] = *c.flags;
        TPCASP engine(c.estado, c.exercicio, data);
        EXPECT_EQ(engine.GetUFReceita(), c.receita);
        EXPECT_EQ(engine.GetUFDespesa(), c.despesa);
        EXPECT_EQ(engine.GetUFPlano(), c.plano);
        EXPECT_EQ(engine.GetUtilizaPlanoPadrao(), c.planoPadrao);
    }
}

TEST(PCASPStateOptions, CreationRunsTwoQueriesWithBoundValues) {
    auto data = fake();
    TPCASP engine(u"X'Y"_qs, u"2020"_qs, data);
    // One query goes to the main database for the settings and one to the PCASP database for the
    // state's row; the order is fixed by the checks on calls[0] and calls[1].
    ASSERT_EQ(data->calls.size(), 2u);
    EXPECT_FALSE(data->calls[0].pcaspDatabase);
    EXPECT_EQ(data->calls[0].sql, u"select pcasp from cadcli"_qs);
    EXPECT_TRUE(data->calls[1].pcaspDatabase);
    // The apostrophe would break a text literal, so the state has to travel as a parameter and
    // stay out of the SQL.
    EXPECT_FALSE(data->calls[1].sql.contains(u"X'Y"_qs));
    EXPECT_EQ(data->calls[1].params, QVariantList{u"X'Y"_qs});
    EXPECT_TRUE(engine.pcaspAtivo());
}

TEST(PCASPStateOptions, ExerciseConvertedOnlyForTheFourStates) {
    // RR, PI, PB and PE have a rule for the years before 2014, so creating their engine needs the
    // exercise as a number. An empty exercise fails like a malformed one.
    EXPECT_THROW(TPCASP(u"RR"_qs, u"20x3"_qs, fake()), voxa::ConversionError);
    EXPECT_THROW(TPCASP(u"PE"_qs, u""_qs, fake()), voxa::ConversionError);
    // SP has no such rule: its engine is created, and the error appears only when GetPlano2018
    // needs the number.
    TPCASP sp(u"SP"_qs, u"20x3"_qs, fake());
    EXPECT_EQ(sp.GetUFPlano(), u"SP"_qs);
    EXPECT_THROW(sp.GetPlano2018(), voxa::ConversionError);
}

TEST(PCASPStateOptions, DatabaseErrorReachesTheCaller) {
    auto data = fake();
    data->failPcasp = true;
    // The failure happens during creation and must leave the constructor, so no engine exists with
    // half of its options read.
    EXPECT_THROW(TPCASP(u"SP"_qs, u"2020"_qs, data), std::runtime_error);
}

TEST(PCASPUtilizaPcasp, PA2014AndTheFirstExercise) {
    // PA, 2014, pcasp "S": true without reading ESTADOS_PCASP.
    auto data = fake();
    // A first exercise of 2016 would give false for 2014, so the true below can only come from the
    // special case of PA.
    data->estados[u"PA"_qs] = {u"N"_qs, u"N"_qs, u"N"_qs, u"2016"_qs};
    TPCASP pa(u"PA"_qs, u"2014"_qs, data);
    EXPECT_TRUE(pa.GetUtilizaPcasp());
    EXPECT_EQ(data->pcaspQueries(u"exerc_inicial"_qs), 0);

    // With pcasp other than "S" the row's first exercise decides.
    auto dataN = fake();
    // This takes away the special case, and the same row now gives false: 2016 is later than 2014.
    dataN->pcasp = u"N"_qs;
    dataN->estados[u"PA"_qs] = {u"N"_qs, u"N"_qs, u"N"_qs, u"2016"_qs};
    TPCASP paN(u"PA"_qs, u"2014"_qs, dataN);
    EXPECT_FALSE(paN.pcaspAtivo());
    EXPECT_FALSE(paN.GetUtilizaPcasp());

    struct Case {
        std::optional<QString> exercInicial;
        QString exercicio;
        bool expected;
    };
    // The PCASP applies from the first exercise on, that year included: 2014 against 2014 is true,
    // 2015 against 2014 is false. A state without a row has no limit and gives true.
    const std::vector<Case> cases = {
        {u"2015"_qs, u"2014"_qs, false},
        {u"2014"_qs, u"2014"_qs, true},
        {u"2013"_qs, u"2014"_qs, true},
        {std::nullopt, u"2014"_qs, true}, // no row
    };
    for (const auto& c : cases) {
        auto d = fake();
        if (c.exercInicial) d->estados[u"SP"_qs] = {u"S"_qs, u"S"_qs, u"S"_qs, *c.exercInicial};
        TPCASP engine(u"SP"_qs, c.exercicio, d);
        EXPECT_EQ(engine.GetUtilizaPcasp(), c.expected)
            << c.exercInicial.value_or(u"(none)"_qs).toStdString();
        // Asked once per run.
        EXPECT_EQ(engine.GetUtilizaPcasp(), c.expected);
        // Two calls, one query: the engine keeps the answer, also when it was false or no row was
        // found.
        EXPECT_EQ(d->pcaspQueries(u"exerc_inicial"_qs), 1);
    }
}

TEST(PCASPUtilizaPcasp, StateDesdobro) {
    auto later = fake();
    later->estados[u"PR"_qs] = {u"N"_qs, u"N"_qs, u"N"_qs, u"2019"_qs};
    // The state's desdobro depends on the PCASP being in use: PR starting in 2019 does not have it
    // in 2018, but starting in 2015 it does. For SP it stays false.
    EXPECT_FALSE(TPCASP(u"PR"_qs, u"2018"_qs, later).GetUtilizaDesdobroEstadual());
    auto now = fake();
    now->estados[u"PR"_qs] = {u"N"_qs, u"N"_qs, u"N"_qs, u"2015"_qs};
    EXPECT_TRUE(TPCASP(u"PR"_qs, u"2018"_qs, now).GetUtilizaDesdobroEstadual());
    EXPECT_FALSE(TPCASP(u"SP"_qs, u"2018"_qs, fake()).GetUtilizaDesdobroEstadual());
}

TEST(PCASPAccounts, LevelsAndMasks) {
    struct Case {
        QString estado;
        QString exercicio;
        int niveis;
        QString mascara;
    };
    // Levels and mask must agree: each of the first four digits is a level, and so is each group
    // after them. SP in 2017 has 4 + 3 = 7. In 2018 one pair of digits splits into two single
    // ones, giving 4 + 4 = 8 over the same ten digits. MT also gains groups at the end, going from
    // 8 levels to 11.
    const std::vector<Case> cases = {
        {u"MT"_qs, u"2017"_qs, 8, u"0000\\.00\\.00\\.00\\.00;1;_"_qs},
        {u"MT"_qs, u"2018"_qs, 11, u"0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"_qs},
        {u"AC"_qs, u"2017"_qs, 8, u"0000\\.00\\.00\\.00\\.00;1;_"_qs},
        {u"AC"_qs, u"2018"_qs, 9, u"0000\\.00\\.0\\.0\\.00\\.00;1;_"_qs},
        {u"SP"_qs, u"2017"_qs, 7, u"0000\\.00\\.00\\.00;1;_"_qs},
        {u"SP"_qs, u"2018"_qs, 8, u"0000\\.00\\.0\\.0\\.00;1;_"_qs},
        {u"RO"_qs, u"2017"_qs, 10, u"0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"_qs},
        {u"PR"_qs, u"2017"_qs, 9, u"0000\\.00\\.00\\.00\\.00\\.00;1;_"_qs},
        {u"TO"_qs, u"2016"_qs, 11, u"0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"_qs},
        {u"PA"_qs, u"2019"_qs, 9, u"0000\\.00\\.0\\.0\\.00\\.00;1;_"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.estado + u" "_qs + c.exercicio).toStdString());
        TPCASP engine(c.estado, c.exercicio, fake());
        EXPECT_EQ(engine.GetPlano2018(), c.exercicio.toInt() >= 2018);
        EXPECT_EQ(engine.GetNiveisConta(), c.niveis);
        EXPECT_EQ(engine.GetMascaraConta(), c.mascara);
    }
}

TEST(PCASPAccounts, Subdesdobro) {
    TPCASP engine(u"SP"_qs, u"2020"_qs, fake());
    // The size follows the state passed in, not the engine's own, which is SP. Case is ignored,
    // and an unknown state gives 0.
    EXPECT_EQ(engine.GetTamanhoSubdesdobro(u"PR"_qs), 4);
    EXPECT_EQ(engine.GetTamanhoSubdesdobro(u"SP"_qs), 2);
    EXPECT_EQ(engine.GetTamanhoSubdesdobro(u"sp"_qs), 2);
    EXPECT_EQ(engine.GetTamanhoSubdesdobro(u"TO"_qs), 8);
    EXPECT_EQ(engine.GetTamanhoSubdesdobro(u"RS"_qs), 6);
    EXPECT_EQ(engine.GetTamanhoSubdesdobro(u"XX"_qs), 0);
    EXPECT_EQ(IndiceUF(u"ac"_qs), 0);
    EXPECT_EQ(IndiceUF(u"TO"_qs), 26);
    // The enum and the list searched by IndiceUF must keep the same order, or indexes would point
    // to another state. Positions run from 0 to 26, and -1 means not found.
    EXPECT_EQ(IndiceUF(u"SP"_qs), static_cast<int>(TPCASPUF::ufSP));
    EXPECT_EQ(IndiceUF(u""_qs), -1);
}

TEST(PCASPAccounts, CounterpartAccount) {
    auto data = fake();
    // The plano flag sends PE to SP's chart, which the last check relies on.
    data->estados[u"PE"_qs] = {u"N"_qs, u"N"_qs, u"S"_qs, u"2014"_qs};
    // The order of the rows matters: the counterpart is the row right after a debit row, provided
    // it has the same group. 211110100 gives 213110100, while 221000000 is followed by group 4 and
    // gives an empty text.
    data->grupo = {
        {u"1"_qs, u"211110100"_qs, u"D"_qs},
        {u"1"_qs, u"213110100"_qs, u"C"_qs},
        {u"2"_qs, u"218810100"_qs, u"C"_qs},
        {u"3"_qs, u"221000000"_qs, u"D"_qs}, // a debit row that ends its group
        {u"4"_qs, u"231000000"_qs, u"C"_qs},
        {u"5"_qs, u"241000000"_qs, u"D"_qs}, // the last row
    };
    TPCASP engine(u"PE"_qs, u"2017"_qs, data);
    struct Case {
        QString conta;
        QString expected;
    };
    const std::vector<Case> cases = {
        {u"211110100"_qs, u"213110100"_qs},
        {u"213110100"_qs, u""_qs}, // found on a credit row
        {u"999"_qs, u""_qs},       // not found
        {u"221000000"_qs, u""_qs}, // not the next group's account
        {u"241000000"_qs, u""_qs}, // not the account itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.GetContaContrapartida(c.conta), c.expected) << c.conta.toStdString();

    // The rows are those of the previous exercise and of the chart's state.
    const auto& last = data->calls.back();
    EXPECT_TRUE(last.pcaspDatabase);
    // The year is 2017 - 1 = 2016, bound as a number, and the state is the chart's SP instead of
    // the engine's PE.
    EXPECT_EQ(last.params, (QVariantList{u"8.13-22"_qs, u"2%"_qs, 2016, u"SP"_qs}));
}

TEST(PCASPAccounts, AuxiliaryFile) {
    auto data = fake();
    data->arquivos[u"LAYOUT_O'BRIEN.XML"_qs] = QByteArray("<x/>");
    TPCASP engine(u"SP"_qs, u"2020"_qs, data);
    // A name in lower case finds the file stored in upper case, and its apostrophe does no harm.
    EXPECT_EQ(engine.GetArquivoAuxiliar(u"layout_o'brien.xml"_qs).toByteArray(), QByteArray("<x/>"));
    // A file that does not exist gives a null value, not an error.
    EXPECT_TRUE(engine.GetArquivoAuxiliar(u"nada.xml"_qs).isNull());
    // No quote in the SQL means no text literal in it: the file name is bound.
    EXPECT_FALSE(data->calls.back().sql.contains(u"'"_qs));
}
