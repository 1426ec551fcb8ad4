// The amount and date kinds of the bindings: what a setter writes into the
// element, through the one formatting rule of core/base/FormatoXml.h, and what
// the getter reads back.
#include "core/base/FormatoXml.h"
#include "layouts/monthly/ConciliacoesBancarias.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using voxa::Money;
namespace cb = voxa::layouts::conciliacoes;

namespace {

cb::DocumentoConciliacoesBancarias documento() {
    return cb::NewConciliacoesBancarias(u"X"_s);
}

// The item lines of the document (after the root line), without indentation.
QStringList linhasDoItem(const cb::DocumentoConciliacoesBancarias& doc) {
    QStringList out;
    const QStringList lines = doc.lines();
    for (qsizetype i = 2; i + 1 < lines.size(); ++i)
        out << lines[i].trimmed();
    return out;
}

struct CasoValor {
    const char* nome;
    Money valor;
    QString escrito;
};

void PrintTo(const CasoValor& c, std::ostream* os) {
    *os << c.nome;
}

Money de(const char* texto) {
    return Money::parse(texto).value();
}

class MoneyKind : public ::testing::TestWithParam<CasoValor> {};

} // namespace

TEST_P(MoneyKind, WritesTwoDecimalsRoundingHalfAwayFromZero) {
    const CasoValor& c = GetParam();
    EXPECT_EQ(voxa::formataValorXml(c.valor), c.escrito);

    auto doc = documento();
    const auto item = doc->Get_Conciliacao().Add().Get_ValoresCredContabNaoBanco().Add();
    item.Set_Valor(c.valor);
    EXPECT_EQ(linhasDoItem(doc), (QStringList{u"<Conciliacao>"_s, u"<ValoresCredContabNaoBanco>"_s,
                                              u"<Valor>"_s + c.escrito + u"</Valor>"_s,
                                              u"</ValoresCredContabNaoBanco>"_s, u"</Conciliacao>"_s}));
    EXPECT_EQ(item.Get_Valor(), c.valor.rounded(2));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, MoneyKind,
    ::testing::Values(CasoValor{"zero", Money(), u"0.00"_s},
                      CasoValor{"meio_centavo", de("0.005"), u"0.01"_s},
                      CasoValor{"meio_centavo_negativo", de("-0.005"), u"-0.01"_s},
                      CasoValor{"abaixo_de_meio_centavo_negativo", de("-0.0049"), u"0.00"_s},
                      CasoValor{"milhoes", de("1234567.89"), u"1234567.89"_s},
                      CasoValor{"um_centavo_negativo", de("-0.01"), u"-0.01"_s},
                      // 2.675 has no exact double: a path through double would give 2.67.
                      CasoValor{"sem_double_exato", de("2.675"), u"2.68"_s},
                      // The largest and smallest values of a NUMERIC(18,4) column.
                      CasoValor{"maior_numeric_18_4", de("99999999999999.9999"), u"100000000000000.00"_s},
                      CasoValor{"menor_numeric_18_4", de("-99999999999999.9999"), u"-100000000000000.00"_s},
                      // The ends of the scaled integer itself.
                      CasoValor{"maximo_do_tipo", Money::fromRaw(std::numeric_limits<std::int64_t>::max()),
                                u"922337203685477.58"_s},
                      CasoValor{"minimo_do_tipo", Money::fromRaw(std::numeric_limits<std::int64_t>::min()),
                                u"-922337203685477.58"_s}),
    [](const ::testing::TestParamInfo<CasoValor>& caso) { return std::string(caso.param.nome); });

TEST(DateKind, WritesYearMonthDay) {
    const struct {
        QDate data;
        QString escrito;
    } casos[] = {
        {QDate(2017, 5, 31), u"2017-05-31"_s},
        {QDate(2016, 2, 29), u"2016-02-29"_s},
        {QDate(999, 1, 2), u"0999-01-02"_s},
        {QDate(9999, 12, 31), u"9999-12-31"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito.toStdString());
        EXPECT_EQ(voxa::formataDataXml(c.data), c.escrito);
        auto doc = documento();
        const auto item = doc->Get_Conciliacao().Add().Get_ValoresDebBancoNaoContab().Add();
        item.Set_Data(c.data);
        EXPECT_EQ(linhasDoItem(doc).value(2), u"<Data>"_s + c.escrito + u"</Data>"_s);
        EXPECT_EQ(item.Get_Data(), c.data);
    }
}

// A date that is not there (a null column, an impossible day) is never
// written as some date: the element stays absent and the others keep their
// order.
TEST(DateKind, NullDateWritesNoElement) {
    for (const QDate& semData : {QDate(), QDate(2017, 2, 30)}) {
        EXPECT_EQ(voxa::formataDataXml(semData), QString());
        auto doc = documento();
        const auto item = doc->Get_Conciliacao().Add().Get_ValoresDebBancoNaoContab().Add();
        item.Set_Historico(u"TARIFA"_s);
        item.Set_Data(semData);
        item.Set_Valor(de("1.50"));
        EXPECT_EQ(linhasDoItem(doc),
                  (QStringList{u"<Conciliacao>"_s, u"<ValoresDebBancoNaoContab>"_s,
                               u"<Historico>TARIFA</Historico>"_s, u"<Valor>1.50</Valor>"_s,
                               u"</ValoresDebBancoNaoContab>"_s, u"</Conciliacao>"_s}));
    }
}
