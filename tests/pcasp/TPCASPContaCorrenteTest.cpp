// The conta-corrente key fields of the PCASP engine: one table of the cases
// of every state's layouts (state, exercise, type, mode → the names or the
// text), the exercise conversions, and that the operation reads no database.
#include "FakePCASPData.h"
#include "core/errors/Exceptions.h"
#include "pcasp/LayoutsContaCorrente.h"
#include "pcasp/TPCASP.h"

#include <gtest/gtest.h>

using namespace voxa::pcasp;
using voxa::pcasp::test::FakePCASPData;

namespace {

// Checks which conta-corrente key fields the engine answers for a state, exercise, type and mode.
// The main test feeds a table of cases through a fresh engine over a fake data access and compares
// both the kind of answer and its content: a list of names, an SQL text or an invalid QVariant.
// The other tests pin down when the exercise is converted to a number, that the lookups run no
// queries after creation, and how column aliases are cut. The helpers before the tests build the
// expected values in the exact spelling the engine must return, so a space or comma matters.
const QString kIsf = u"COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF"_qs;
// The same expression without its alias, for the cases in mode "G". A change to one of the two
// constants must be made in the other too.
const QString kIsfG = u"COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"_qs;
const QString kPadraoS = u"CONDIA_TCE.UG, CONDIA_TCE.BALCO, "_qs + kIsf;
// The alias reuses the name of the first column, although the value joins two. A null SUBDESDOBRO
// counts as '00', so a CDCATEC of 3.1 gives 3.1.00.
const QString kPar = u"CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC"_qs;
// Nulls become group 1 and code '00' here, while the PI and RR cases expect 0 for a null FONGRUPO.
// The defaults differ by state and cannot be shared.
const QString kMgFonte = u"CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER) AS FONGRUPO, "
                         "CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2)) AS FONCODIGO"_qs;

// Builds the answer expected in mode "A": a QVariant holding a QStringList. Trimming lets the
// lists below wrap over several literals without the spaces becoming part of a name.
QVariant nomes(const char* lista) {
    QStringList out;
    for (const QString& n : QString::fromLatin1(lista).split(QLatin1Char(',')))
        out.append(n.trimmed());
    return out;
}
// Wraps the text in a QVariant of type QString, the kind of answer expected outside mode "A". The
// comparison checks this type as well as the characters.
QVariant texto(const QString& t) {
    return t;
}
// An invalid QVariant, which is not the same as an empty text or an empty list. It is the expected
// answer where a state has no layout for the type or does not know the mode.
const QVariant kVazio;

// The columns of CONDIA_TCE written by the rule.
QString colunas(const char* lista) {
    // "UG, BALCO" becomes "CONDIA_TCE.UG, CONDIA_TCE.BALCO". It suits plain columns only;
    // expressions and columns of other tables are added to the text by hand in the cases.
    QStringList out;
    for (const QString& n : QString::fromLatin1(lista).split(QLatin1Char(',')))
        out.append(u"CONDIA_TCE."_qs + n.trimmed());
    return out.join(u", "_qs);
}

// One row of the table. The type held by esperado also selects how the answer is compared, so a
// row must use nomes or a QStringList for names, texto for SQL and kVazio for no answer.
struct Caso {
    QString uf;
    QString exercicio;
    int tipo;
    QString modo;
    QVariant esperado;
};

// Gives a failure its case, such as "SP 2017 tipo 8 modo A"; without it the shared assertions in
// the loop would not tell which row broke.
std::string rotulo(const Caso& c) {
    return (c.uf + u" "_qs + c.exercicio + u" tipo "_qs + QString::number(c.tipo) + u" modo "_qs + c.modo)
        .toStdString();
}

} // namespace

TEST(PCASPContaCorrente, LayoutsOfEveryState) {
    const QVariant padraoA = nomes("UG, BALCO, ISF");
    // Fourteen names, shared by SP and BA for type 8 in 2013. From 2014 SP's list gains NUMEROATO
    // and TIPOATO at the end, which is why type 8 needs the exercise.
    const QVariant sp8ate2013 = nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, "
                                      "CDPROJATIV, FONGRUPO, VINGRUPO, "
                                      "VINCODIGO, DATA_XML");
    // State and mode are matched with their case: "sp" falls back to the default layout, while
    // "a", "s" and "g" get no answer. The default serves states without a table only; a type
    // absent from a state's own table, such as SP 36, gives nothing. The modes of one type are
    // spelled out separately because they are not derivable from each other: MT type 3 names
    // FORN_TIPO in "A" but leaves it out in "S". PA type 7 even ends its names with two empty
    // entries, which count in the comparison.
    const std::vector<Caso> casos = {
        // A state without tables, the empty text and the lower-case code:
        // the default layout for every type.
        {u"RS"_qs, u"2017"_qs, -1, u"A"_qs, padraoA},
        {u"RS"_qs, u"2017"_qs, 0, u"A"_qs, padraoA},
        {u"RS"_qs, u"2017"_qs, 13, u"A"_qs, padraoA},
        {u"RS"_qs, u"2017"_qs, 1000, u"A"_qs, padraoA},
        {u"RS"_qs, u"2017"_qs, 1000, u"G"_qs,
         texto(
             u"CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"_qs)},
        {u""_qs, u"2017"_qs, -1, u"S"_qs, texto(kPadraoS)},
        {u""_qs, u"2017"_qs, 13, u"G"_qs, texto(u"CONDIA_TCE.UG||CONDIA_TCE.BALCO||"_qs + kIsfG)},
        {u"sp"_qs, u"2017"_qs, 8, u"A"_qs, padraoA},
        {u"RS"_qs, u"2017"_qs, 0, u"g"_qs, kVazio},
        // SP.
        {u"SP"_qs, u"2017"_qs, 36, u"A"_qs, kVazio},
        {u"SP"_qs, u"2017"_qs, -1, u"S"_qs, kVazio},
        {u"SP"_qs, u"2017"_qs, 1, u"G"_qs, kVazio},
        {u"SP"_qs, u"2017"_qs, 1, u"S"_qs, texto(colunas("UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO"))},
        {u"SP"_qs, u"2013"_qs, 8, u"A"_qs, sp8ate2013},
        {u"SP"_qs, u"2014"_qs, 8, u"A"_qs,
         nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, "
               "VINGRUPO, "
               "VINCODIGO, DATA_XML, NUMEROATO, TIPOATO")},
        {u"SP"_qs, u"2017"_qs, 13, u"A"_qs, nomes("UG, BALCO")},
        {u"SP"_qs, u"2017"_qs, 13, u"S"_qs, texto(colunas("UG, BALCO"))},
        {u"SP"_qs, u"2017"_qs, 13, u"a"_qs, kVazio},
        {u"SP"_qs, u"2017"_qs, 13, u"s"_qs, kVazio},
        {u"SP"_qs, u"2017"_qs, 0, u"S"_qs, texto(kPadraoS)},
        // BA: SP's layouts up to 2015, its own above.
        {u"BA"_qs, u"2015"_qs, 9, u"A"_qs, kVazio},
        {u"BA"_qs, u"2015"_qs, 26, u"A"_qs, kVazio},
        {u"BA"_qs, u"2013"_qs, 8, u"A"_qs, sp8ate2013},
        {u"BA"_qs, u"2016"_qs, 9, u"A"_qs, nomes("UG, BALCO, FONGRUPO, ISF")},
        {u"BA"_qs, u"2016"_qs, 9, u"S"_qs, texto(colunas("UG, BALCO, FONGRUPO, ISF"))},
        {u"BA"_qs, u"2015"_qs, 99, u"A"_qs, nomes("UG, BALCO, FICHA_DES")},
        {u"BA"_qs, u"2016"_qs, 99, u"S"_qs, texto(colunas("UG, BALCO, FICHA_DES"))},
        {u"BA"_qs, u"2016"_qs, 0, u"A"_qs, kVazio},
        // PR.
        {u"PR"_qs, u"2017"_qs, 0, u"A"_qs, padraoA},
        {u"PR"_qs, u"2017"_qs, 0, u"S"_qs,
         texto(colunas("UG, BALCO, VINGRUPO, VINCODIGO") + u", "_qs + kIsf)},
        {u"PR"_qs, u"2017"_qs, 0, u"G"_qs,
         texto(colunas("UG, BALCO, VINGRUPO, VINCODIGO") + u", "_qs + kIsfG)},
        {u"PR"_qs, u"2017"_qs, 1, u"A"_qs, kVazio},
        {u"PR"_qs, u"2017"_qs, 2, u"G"_qs, kVazio},
        // PI.
        {u"PI"_qs, u"2015"_qs, 11, u"S"_qs, texto(colunas("UG, BALCO, CODLO, UO, DATA_XML, NDOC"))},
        {u"PI"_qs, u"2016"_qs, 11, u"S"_qs, texto(colunas("UG, BALCO, CODLO, UO, DATA_XML, NDOC, NUMLIQ"))},
        {u"PI"_qs, u"2015"_qs, 16, u"A"_qs,
         nomes("UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, "
               "DVCONTA_XML, "
               "CONTA_TIPO, ORDPGSEQ")},
        {u"PI"_qs, u"2016"_qs, 16, u"A"_qs,
         nomes("UG, BALCO, CODLO, UO, NDOC, NDOC_TIPO, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, "
               "CONTA_XML, "
               "DVCONTA_XML, CONTA_TIPO, ORDPGSEQ")},
        {u"PI"_qs, u"2016"_qs, 16, u"G"_qs,
         texto(colunas("UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, "
                       "DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, NDOC_TIPO, FORN_IDENT"))},
        {u"PI"_qs, u"2016"_qs, 0, u"G"_qs, kVazio},
        {u"PI"_qs, u"2016"_qs, 22, u"A"_qs, kVazio},
        {u"PI"_qs, u"2016"_qs, 1, u"G"_qs,
         texto(colunas("UG, BALCO") + u", CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER), "_qs + kIsfG)},
        {u"PI"_qs, u"2016"_qs, 20, u"S"_qs,
         texto(colunas("UG, BALCO") + u", "_qs + kIsf + u", "_qs + colunas("NDOC, ANO_DOC, CODLO, ANO_DOC"))},
        // MT: the exercise "2015" as text.
        {u"MT"_qs, u"2015"_qs, 28, u"A"_qs, kVazio},
        {u"MT"_qs, u"2016"_qs, 28, u"S"_qs, texto(colunas("UG, BALCO, CODDIVIDA_FUNDADA, PROCESSO"))},
        {u"MT"_qs, u"2015"_qs, 3, u"A"_qs, nomes("UG, BALCO, FORN_TIPO, FORN_IDENT")},
        {u"MT"_qs, u"2015"_qs, 3, u"S"_qs, texto(colunas("UG, BALCO, FORN_IDENT"))},
        {u"MT"_qs, u"2015"_qs, 2, u"A"_qs,
         nomes("UG, BALCO, BANCO, AGENCIA, CONTA_XML, CONTA_TIPO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO")},
        {u"MT"_qs, u"2016"_qs, 0, u"G"_qs, kVazio},
        {u"MT"_qs, u"2016"_qs, 6, u"S"_qs,
         texto(colunas("UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO") +
               u", ORGAORECEBEDOR, ORGAOCONCESSOR"_qs)},
        {u"MT"_qs, u"2016"_qs, 11, u"S"_qs,
         texto(colunas("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV") + u", "_qs + kPar +
               u", "_qs + colunas("FONINDUSO, FONGRUPO, FONCODIGO, FONRO"))},
        // MG with the court's forms.
        {u"MG"_qs, u"2017"_qs, 11, u"TCES"_qs,
         texto(colunas("UG, BALCO, CDCATEC") + u", TABUNIDADE.CODTCE, "_qs +
               colunas("CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO") + u", "_qs + kMgFonte)},
        {u"MG"_qs, u"2017"_qs, 11, u"S"_qs,
         texto(colunas("UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO") +
               u", "_qs + kMgFonte)},
        {u"MG"_qs, u"2017"_qs, 12, u"TCES"_qs, texto(colunas("UG, BALCO, CODRE") + u", "_qs + kMgFonte)},
        {u"MG"_qs, u"2017"_qs, 12, u"TCEG"_qs,
         texto(colunas("UG, BALCO, CODRE") + u", CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER), "
                                             u"CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS "
                                             "VARCHAR(2))"_qs)},
        {u"MG"_qs, u"2017"_qs, 0, u"TCES"_qs, kVazio},
        {u"MG"_qs, u"2017"_qs, 1, u"A"_qs, kVazio},
        {u"MG"_qs, u"2017"_qs, 15, u"S"_qs,
         texto(colunas("UG, BALCO") + u", "_qs + kIsf + u", CONDIA_TCE.IE"_qs)},
        // RO: its table by the exercise.
        {u"RO"_qs, u"2016"_qs, 1, u"A"_qs,
         nomes("UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF")},
        {u"RO"_qs, u"2017"_qs, 1, u"A"_qs, padraoA},
        {u"RO"_qs, u"2016"_qs, 9, u"A"_qs, kVazio},
        {u"RO"_qs, u"2017"_qs, 9, u"S"_qs,
         texto(
             colunas("UG, BALCO, FONGRUPO") +
             u", COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO, COALESCE(CONDIA_TCE.FONRO,0)AS FONRO, "_qs +
             colunas("VINGRUPO, VINCODIGO") + u", "_qs + kIsf)},
        // PA.
        {u"PA"_qs, u"2017"_qs, 7, u"A"_qs,
         QStringList{u"UG"_qs, u"BALCO"_qs, u"FORN_TIPO"_qs, u"FORN_IDENT"_qs, {}, {}}},
        {u"PA"_qs, u"2017"_qs, 7, u"S"_qs, texto(colunas("UG, BALCO, FORN_IDENT"))},
        {u"PA"_qs, u"2017"_qs, 4, u"S"_qs,
         texto(colunas("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV") + u", "_qs + kPar +
               u", "_qs + colunas("FONINDUSO, FONGRUPO, FONCODIGO"))},
        {u"PA"_qs, u"2017"_qs, 16, u"A"_qs, kVazio},
        // PB, PE and AC.
        {u"PB"_qs, u"2016"_qs, 0, u"G"_qs, texto(u"'Sem conta corrente'"_qs)},
        {u"PB"_qs, u"2016"_qs, 1, u"G"_qs, texto(kIsfG)},
        {u"PB"_qs, u"2016"_qs, 4, u"G"_qs, texto(u"REPLACE(CONDIA_TCE.CODRE,'.','')"_qs)},
        {u"PB"_qs, u"2017"_qs, 4, u"G"_qs,
         texto(
             u"REPLACE(LEFT(CONDIA_TCE.CODRE,8),'.','')||VINCODIGO.VINCODIGO_TCE||VINCODIGO.VINCODIGO_TCE"_qs)},
        {u"PB"_qs, u"2017"_qs, 4, u"A"_qs, nomes("UG, BALCO, CODRE, VINCODIGO_TCE")},
        {u"PB"_qs, u"2017"_qs, 4, u"S"_qs,
         texto(colunas("UG, BALCO, CODRE") + u", VINCODIGO.VINCODIGO_TCE"_qs)},
        {u"PB"_qs, u"2017"_qs, 2, u"S"_qs, texto(colunas("UG, BALCO, CODLO, NDOC"))},
        {u"PB"_qs, u"2017"_qs, 11, u"A"_qs, kVazio},
        {u"PE"_qs, u"2014"_qs, 7, u"G"_qs, texto(u"VINCODIGO.VINCODIGO_TCE"_qs)},
        {u"PE"_qs, u"2015"_qs, 7, u"G"_qs, texto(u"(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) "_qs)},
        {u"PE"_qs, u"2014"_qs, 7, u"S"_qs, texto(colunas("UG, BALCO, VINGRUPO, VINCODIGO"))},
        {u"AC"_qs, u"2017"_qs, 4, u"S"_qs,
         texto(
             u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25 "_qs)},
        {u"AC"_qs, u"2017"_qs, 1, u"G"_qs, texto(colunas("ISF, FONRO"))},
        {u"AC"_qs, u"2017"_qs, 0, u"A"_qs, kVazio},
        {u"AC"_qs, u"2017"_qs, 10, u"S"_qs, kVazio},
        // AM and RR.
        {u"AM"_qs, u"2017"_qs, 1, u"A"_qs, nomes("UG, CODLO, FONCODIGO")},
        {u"AM"_qs, u"2017"_qs, 1, u"G"_qs, texto(colunas("UG, FONCODIGO"))},
        {u"AM"_qs, u"2017"_qs, 0, u"G"_qs, kVazio},
        {u"AM"_qs, u"2017"_qs, 6, u"G"_qs,
         texto(colunas("UG, FORN_IDENT, FORN_TIPO") + u", DESFOR.NOME, CONDIA_TCE.CODIF"_qs)},
        {u"RR"_qs, u"2017"_qs, 1, u"G"_qs,
         texto(colunas("UG, BALCO") + u", CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER), "_qs + kIsfG)},
        {u"RR"_qs, u"2017"_qs, 22, u"A"_qs, kVazio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(rotulo(c));
        // A new engine for each row, since state and exercise are fixed at creation.
        TPCASP engine(c.uf, c.exercicio, std::make_shared<FakePCASPData>());
        // Guards the case itself: had the engine switched to SP's chart, the row would be testing
        // another state's layouts. This is why the PI, PB, PE and RR rows start at 2014, as before
        // that year their chart is SP's.
        ASSERT_EQ(engine.GetUFPlano(), c.uf);
        const QVariant r = engine.GetCamposContaCorrente(c.tipo, c.modo);
        // Validity comes first, so that a missing answer is reported as such and not as an empty
        // text. A mismatch here ends the whole test, and the later rows are not run.
        ASSERT_EQ(r.isValid(), c.esperado.isValid());
        if (!r.isValid()) continue;
        // QVariant converts between the two kinds, a text becoming a list of one entry, so the
        // contents alone could match with the wrong type.
        EXPECT_EQ(r.typeId(), c.esperado.typeId());
        if (c.esperado.typeId() == QMetaType::QStringList) {
            EXPECT_EQ(r.toStringList(), c.esperado.toStringList());
        } else {
            EXPECT_EQ(r.toString(), c.esperado.toString());
        }
    }
}

TEST(PCASPContaCorrente, ExerciseReadAsANumberOnlyWhereTheLayoutsSplit) {
    // BA and RO choose their table by the exercise on every call.
    for (const QString& uf : {u"BA"_qs, u"RO"_qs}) {
        // "20x6" cannot be read as a number, so the exception shows exactly when the engine tries
        // to read it.
        TPCASP engine(uf, u"20x6"_qs, std::make_shared<FakePCASPData>());
        // Neither type -1 nor mode "x" is a usable request, yet the call throws: the table has to
        // be chosen before type and mode are looked at.
        EXPECT_THROW(engine.GetCamposContaCorrente(-1, u"x"_qs), voxa::ConversionError) << uf.toStdString();
    }
    // SP only for its type 8; MT compares the exercise as text.
    TPCASP sp(u"SP"_qs, u"20x6"_qs, std::make_shared<FakePCASPData>());
    // Type 8 is the one whose names changed between 2013 and 2014.
    EXPECT_THROW(sp.GetCamposContaCorrente(8, u"S"_qs), voxa::ConversionError);
    // The same engine still answers type 7, so neither its creation nor the earlier failure
    // prevents other lookups.
    EXPECT_EQ(sp.GetCamposContaCorrente(7, u"A"_qs).toStringList().size(), 13);
    TPCASP mt(u"MT"_qs, u"20x6"_qs, std::make_shared<FakePCASPData>());
    // Compared as text, "20x6" is simply different from "2015", the exercise in which type 28 has
    // no layout, so the four names are returned.
    EXPECT_EQ(mt.GetCamposContaCorrente(28, u"A"_qs).toStringList().size(), 4);

    // PI, PB and PE cannot be created with such an exercise; their rows read
    // it as below: PI types 11, 15 and 16 in every mode, PB and PE in "G".
    using namespace voxa::pcasp::contacorrente;
    // The exercise is handed over as a function, not as a number. It throws when called, so an
    // answer without an exception proves that the row did not need the exercise.
    const std::function<int()> falha = [] { return voxa::toIntStrict(u"20x6"_qs); };
    // Walks the lookup without an engine: the state's table, then the row of the type, then the
    // form for the mode. The state passed must have a table, because the pointer is used at once;
    // a type without a row gives an invalid QVariant.
    const auto campos = [&](const char* uf, int tipo, const char* modo) {
        const Tabela* t = tabelaDoPlano(QString::fromLatin1(uf), falha, u"20x6"_qs);
        const Layout* l = linhaDoTipo(*t, tipo, QString::fromLatin1(modo), falha);
        return l ? formaDoModo(*t, *l, QString::fromLatin1(modo)) : QVariant();
    };
    // The mode is unknown, and the conversion still fails: for this type the exercise is read
    // before the mode can rule the request out.
    EXPECT_THROW(campos("PI", 11, "x"), voxa::ConversionError);
    EXPECT_THROW(campos("PI", 16, "A"), voxa::ConversionError);
    EXPECT_TRUE(campos("PI", 12, "S").isValid());
    // PB type 4 has a different "G" text in 2016 and 2017, so this mode needs the exercise; the
    // names of mode "A" on the next line do not.
    EXPECT_THROW(campos("PB", 4, "G"), voxa::ConversionError);
    EXPECT_EQ(campos("PB", 4, "A").toStringList().size(), 4);
    EXPECT_TRUE(campos("PE", 2, "S").isValid());
    EXPECT_THROW(campos("PE", 2, "G"), voxa::ConversionError);
    // Type 6 answers in "G" without reading the exercise, unlike type 2 just above, so for PE the
    // mode alone does not decide it.
    EXPECT_TRUE(campos("PE", 6, "G").isValid());
}

// A repeated call must give an equal answer, including where there is none, since two invalid
// QVariants compare equal.
TEST(PCASPContaCorrente, EqualCallsEqualAnswersWithoutQueries) {
    for (const QString& uf : {u"SP"_qs, u"MG"_qs, u"PI"_qs, u"MT"_qs, u"RS"_qs, u"AC"_qs}) {
        auto data = std::make_shared<FakePCASPData>();
        TPCASP engine(uf, u"2017"_qs, data);
        // Creating the engine already runs queries, so the count is taken after it and must stay
        // unchanged, not be zero.
        const std::size_t consultas = data->calls.size();
        // Five modes by 38 types, from -1 to 36, make 190 pairs of calls per state. The range goes
        // past the types a state defines, so requests without a layout are covered too.
        for (const char* modo : {"A", "S", "G", "TCES", "TCEG"})
            for (int tipo = -1; tipo <= 36; ++tipo)
                EXPECT_EQ(engine.GetCamposContaCorrente(tipo, QString::fromLatin1(modo)),
                          engine.GetCamposContaCorrente(tipo, QString::fromLatin1(modo)));
        EXPECT_EQ(data->calls.size(), consultas) << uf.toStdString();
    }
}

TEST(PCASPContaCorrente, AliasesRemovedOnlyAtTheEnd) {
    using voxa::pcasp::contacorrente::semAlias;
    // The "AS INTEGER" inside the CAST must survive; cutting at the first AS would leave an
    // unclosed expression.
    EXPECT_EQ(semAlias(u"CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO"_qs),
              u"CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER)"_qs);
    // No space stands before AS here, as in RO's type 9 columns, so the alias cannot be found by
    // looking for " AS ".
    EXPECT_EQ(semAlias(u"COALESCE(CONDIA_TCE.FONRO,0)AS FONRO"_qs), u"COALESCE(CONDIA_TCE.FONRO,0)"_qs);
    // Two spaces after AS are accepted, and END stays because it belongs to the expression.
    EXPECT_EQ(semAlias(u"CASE WHEN X THEN '1' ELSE '2' END AS  TIPORECURSO"_qs),
              u"CASE WHEN X THEN '1' ELSE '2' END"_qs);
    // The letters AS within CLASSE are no alias: a column without one comes back unchanged.
    EXPECT_EQ(semAlias(u"CONDIA_TCE.CLASSE"_qs), u"CONDIA_TCE.CLASSE"_qs);
    EXPECT_EQ(semAlias(u"DESFOR.NOME AS DESFOR_NOME"_qs), u"DESFOR.NOME"_qs);
}
