// The general helpers: text, numbers, dates, filters and folders.
#include "core/base/Dialogs.h"
#include "core/config/AppError.h"
#include "core/writer/Filtros.h"
#include "core/writer/Latin1.h"
#include "core/writer/Numeros.h"
#include "core/writer/Sistema.h"
#include "core/writer/Texto.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace voxa;

namespace {

// `got` is computed while the table is built, so all the helpers have run before the first
// comparison; `name` tells which row failed.
struct TextCase {
    const char* name;
    QString got;
    const char* expected;
};

} // namespace

// The edge rows fix what happens outside the plain case: a count of zero or less gives an empty
// text, a width smaller than the text returns it whole in PREENCHE_ZEROS but keeps the last digits
// in NUMERO_COM_ZEROS ("12345" at 4 gives "2345"). NUMERO_COM_ZEROS drops non-digits before
// padding, so "0A-1" becomes "01" and then "0001". maiusculasAZ raises a to z alone, which is why
// "ação x" gives "AçãO X" with its accented letters still small.
TEST(TextHelpers, Table) {
    const TextCase cases[] = {
        {"SO_NUMEROS", SO_NUMEROS(QStringLiteral("a1b2-3 ")), "123"},
        {"SO_NUMEROS empty", SO_NUMEROS(QStringLiteral("abc")), ""},
        {"DIREITA", DIREITA(QStringLiteral("abcdef"), 3), "def"},
        {"DIREITA short", DIREITA(QStringLiteral("ab"), 5), "ab"},
        {"DIREITA 0", DIREITA(QStringLiteral("ab"), 0), ""},
        {"REPLICA", REPLICA(3, QLatin1Char('x')), "xxx"},
        {"REPLICA 0", REPLICA(0, QLatin1Char('x')), ""},
        {"REPLICA negative", REPLICA(-2, QLatin1Char('x')), ""},
        {"PREENCHE_ZEROS never cuts", PREENCHE_ZEROS(4, QStringLiteral("12345")), "12345"},
        {"PREENCHE_ZEROS", PREENCHE_ZEROS(4, QStringLiteral("12")), "0012"},
        {"PREENCHE_ZEROS no trim", PREENCHE_ZEROS(4, QStringLiteral(" 1")), "00 1"},
        {"PREENCHE_ZEROS empty", PREENCHE_ZEROS(1, QString()), "0"},
        {"NUMERO_COM_ZEROS last digits", NUMERO_COM_ZEROS(QStringLiteral("12345"), 4), "2345"},
        {"NUMERO_COM_ZEROS digits only", NUMERO_COM_ZEROS(QStringLiteral("0A-1"), 4), "0001"},
        {"NUMERO_COM_ZEROS none", NUMERO_COM_ZEROS(QStringLiteral("abc"), 4), "0000"},
        {"TROCA_ESPACOS", TROCA_ESPACOS(QStringLiteral("a b  c")), "a_b__c"},
        {"ULTIMO_CARACTER", ULTIMO_CARACTER(QStringLiteral("abc")), "C"},
        {"ULTIMO_CARACTER accent", ULTIMO_CARACTER(QStringLiteral("aç")), "ç"},
        {"ULTIMO_CARACTER empty", ULTIMO_CARACTER(QString()), ""},
        {"INCLUI_BARRA", INCLUI_BARRA(QStringLiteral("/tmp")), "/tmp/"},
        {"INCLUI_BARRA already", INCLUI_BARRA(QStringLiteral("/tmp/")), "/tmp/"},
        {"INCLUI_BARRA empty", INCLUI_BARRA(QString()), ""},
        {"maiusculasAZ", maiusculasAZ(QStringLiteral("ação x")), "AçãO X"},
    };
    // The expected texts hold accents, so they must be decoded as UTF-8 for the comparison to
    // work.
    for (const TextCase& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected)) << c.name;
}

// EH_DIGITO asks whether the text is a run within the ten digits in order: "123" is, "13" is not.
// The empty text occurs inside every string, so its false result has to be kept apart from that
// search.
TEST(TextHelpers, Predicates) {
    EXPECT_TRUE(EH_DIGITO(QStringLiteral("5")));
    EXPECT_TRUE(EH_DIGITO(QStringLiteral("123"))); // occurs inside "0123456789"
    EXPECT_FALSE(EH_DIGITO(QStringLiteral("13")));
    EXPECT_FALSE(EH_DIGITO(QStringLiteral("a")));
    EXPECT_FALSE(EH_DIGITO(QString()));
    EXPECT_TRUE(EM_BRANCO(QString(300, QLatin1Char(' '))));
    EXPECT_TRUE(EM_BRANCO(QString()));
    // Blank means spaces alone, in whatever number: 300 of them are blank, while a single tab is
    // not.
    EXPECT_FALSE(EM_BRANCO(QStringLiteral("\t")));
    EXPECT_FALSE(EM_BRANCO(QStringLiteral("  a")));
}

// A mark in the table is replaced by a blank, not removed, so words on both sides of it stay
// apart: "1,5" becomes "1 5". Characters such as ";", "=", "_" and "$" pass unchanged, and "&"
// becomes the letter "E". Look-alikes can lengthen the text, as "€" turns into "EUR".
TEST(TextHelpers, TiraAcentosTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ação & Cia", "Acao E Cia"},
        {"ñ Ñ Î", "ñ Ñ Î"}, // not in the table
        {"âãáàäª êéèë îíìï", "aaaaaa eeee iiii"},
        {"ôõóòöº° ûúùü ç", "ooooooo uuuu c"},
        {"ÀÂÃÁÄ ÊÉÈË ÍÌÏ", "AAAAA EEEE III"},
        {"ÔÕÓÒÖ ÛÚÙÜ Ç", "OOOOO UUUU C"},
        {"*?!@#´`¨^~\"><§¢¬£³²¹',\f", "                       "},
        {"‡", "c"},
        {"R$ 1,5; x=y_z", "R$ 1 5; x=y_z"},
        {"ā", "a"},    // outside Windows-1252: its look-alike
        {"ł中", "  "}, // no look-alike: "?" and then a blank
        // Typographic quotes and dashes (Windows-1252 holds them, ISO-8859-1
        // does not): their look-alikes first, so the quotes go like '"'.
        {"“Novas” ‘x’ — –", " Novas   x  - -"},
        {"Creches „A“ … €", "Creches  A  ... EUR"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TIRA_ACENTOS(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// The cut to a field's limit counts the characters the file holds: the
// look-alikes that lengthen a text ("EUR", "...") or shorten it (an invisible
// joiner, a letter and its accent composed) are in place before the cut.
TEST(TextHelpers, CortaNoLimiteDepoisDosSemelhantes) {
    // 99 letters leave room for one character under a limit of 100. With "€" the text grows to 102
    // characters once "EUR" is in place, and the cut keeps just the "E".
    const QString a99(99, u'A');
    const struct {
        const char* name;
        QString in;
        // Counted in characters after the look-alikes are in place; -1 means no cut. The result
        // can be shorter than the limit: "ab😀" at 3 gives "ab", since the emoji takes two UTF-16
        // units and the cut would fall between them.
        qsizetype limit;
        QString out;
    } cases[] = {
        {"euro at the limit", a99 + QStringLiteral("€"), 100, a99 + QStringLiteral("E")},
        {"ellipsis at the limit", QString(299, u'A') + QStringLiteral("…"), 300,
         QString(299, u'A') + QStringLiteral(".")},
        {"euro well inside", QStringLiteral("5 mil €"), 100, QStringLiteral("5 mil EUR")},
        {"dash and quotes", QStringLiteral("“a” — b"), 5, QStringLiteral("\"a\" -")},
        {"invisible joiners make room", QStringLiteral("a\u200Bb\u200Bc"), 3, QStringLiteral("abc")},
        {"accent composed", QStringLiteral("Sa\u0301ude"), 4, QStringLiteral("Sáud")},
        {"no limit", a99 + QStringLiteral("€"), -1, a99 + QStringLiteral("EUR")},
        {"latin-1 text as it is", QStringLiteral("Ação básica"), 4, QStringLiteral("Ação")},
        // A character without a look-alike stays for the writer to report,
        // never split in half by the cut.
        {"no look-alike kept whole", QStringLiteral("ab😀"), 3, QStringLiteral("ab")},
        {"no look-alike inside", QStringLiteral("a😀b"), 10, QStringLiteral("a😀b")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cortaNoLimite(c.in, c.limit), c.out) << c.name;
}

// Upper-cased within ISO-8859-1, then the look-alikes, then the cut: a
// letter whose capital the code page lacks (or whose capital is two letters)
// stays, so the file holds at most the limit and only what it can hold.
TEST(TextHelpers, CortaNoLimiteEmMaiusculas) {
    // As above, one place is left under the limit of 100. An "ß" raised to "SS" would need two and
    // lose its second half to the cut, so it has to stay as it is.
    const QString n99(99, u'n'), N99(99, u'N');
    const struct {
        const char* name;
        QString in;
        qsizetype limit;
        QString out;
    } cases[] = {
        {"sharp s stays", n99 + QStringLiteral("ß"), 100, N99 + QStringLiteral("ß")},
        {"micro sign stays", n99 + QStringLiteral("µ"), 100, N99 + QStringLiteral("µ")},
        {"y with diaeresis stays", n99 + QStringLiteral("ÿ"), 100, N99 + QStringLiteral("ÿ")},
        {"euro cut after its look-alike", n99 + QStringLiteral("€"), 100, N99 + QStringLiteral("E")},
        {"ellipsis cut after its look-alike", n99 + QStringLiteral("…"), 100, N99 + QStringLiteral(".")},
        {"latin-1 accents take their capitals", QStringLiteral("ação é ñ ü"), -1,
         QStringLiteral("AÇÃO É Ñ Ü")},
        {"capital outside the code page, then its look-alike", QStringLiteral("őœ"), -1,
         QStringLiteral("OOE")},
        {"combining accent composed", QStringLiteral("sáude"), 3, QStringLiteral("SÁU")},
    };
    for (const auto& c : cases) {
        const QString out = cortaNoLimite(c.in, c.limit, Caixa::Alta);
        EXPECT_EQ(out, c.out) << c.name;
        // Upper-casing by itself must not change the length, even for "őœ", which ends as three
        // letters: the growth belongs to the look-alike step that follows it.
        EXPECT_EQ(maiusculasLatin1(c.in).size(), c.in.size()) << c.name;
        // Checks the result itself and not just the expected text: a code above 0xFF has no place
        // in ISO-8859-1.
        for (QChar ch : out)
            EXPECT_LE(ch.unicode(), 0xFF) << c.name;
    }
    // tamanhoNoArquivo measures without cutting: 99 letters and the three dots of "…" make 102.
    EXPECT_EQ(tamanhoNoArquivo(n99 + QStringLiteral("…")), 102);
    // An invisible character stands between the two letters and counts for nothing.
    EXPECT_EQ(tamanhoNoArquivo(QStringLiteral("a​b")), 2);
    EXPECT_EQ(tamanhoNoArquivo(QStringLiteral("ßµÿ")), 3);
}

TEST(TextHelpers, FiltraCaracteres) {
    // Each character here must survive, so this text serves as the list of what the filter lets
    // through; adding one to the filter calls for adding it here.
    const QString kept =
        QStringLiteral("Ação, nº 5/6 \"x\" 'y' [z] {w} |\\ º°ª#$%´¨^~` ;:?!@&*()+-. àâêôûãõáéíóúçü"
                       "ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    EXPECT_EQ(FILTRA_CARACTERES(kept), kept);
    // What is not on the list is removed without leaving a blank, unlike in TIRA_ACENTOS. That
    // takes in tabs and line ends, and also accented letters such as "è" and "ñ", though "à" is
    // kept.
    EXPECT_EQ(FILTRA_CARACTERES(QStringLiteral("a=b<c>_d\te\r\nèìòùäñ")), QStringLiteral("abcde"));
}

// For codes beginning with 264 or 265 a "2" goes in after the prefix: "2640001" is 264 and 0001,
// giving 264 2 0001. The zeros after the prefix are kept and blanks are dropped, so "265 12 "
// gives "265212". A rest that is all zeros, another prefix, or the bare "26" leaves the code as it
// came.
TEST(TextHelpers, AjustaCodigoAplicacao) {
    const std::pair<const char*, const char*> cases[] = {
        {"2640001", "26420001"}, {"2650012", "26520012"}, {"2641   ", "26421"},   {"265 12 ", "265212"},
        {"2640000", "2640000"},  {"2650000", "2650000"},  {"1100000", "1100000"}, {"26", "26"},
    };
    for (const auto& [in, out] : cases) {
        // Starting from a known word shows whether the call wrote its output at all.
        QString r = QStringLiteral("antes");
        AJUSTA_CODIGO_APLICACAO(QString::fromLatin1(in), r);
        EXPECT_EQ(r, QString::fromLatin1(out)) << in;
    }
    QString r = QStringLiteral("antes");
    // A blank code is no error: the output keeps the value it had before the call.
    AJUSTA_CODIGO_APLICACAO(QStringLiteral("   "), r);
    EXPECT_EQ(r, QStringLiteral("antes"));
    AJUSTA_CODIGO_APLICACAO(QString(), r);
    EXPECT_EQ(r, QStringLiteral("antes"));
    // After 264 or 265 the rest must be a number, so nothing at all and letters both throw. The
    // check below shows that the output is not touched by a call that throws.
    EXPECT_THROW(AJUSTA_CODIGO_APLICACAO(QStringLiteral("264"), r), ConversionError);
    EXPECT_THROW(AJUSTA_CODIGO_APLICACAO(QStringLiteral("265ABCD"), r), ConversionError);
    EXPECT_EQ(r, QStringLiteral("antes"));
}

// Halves go away from zero, judged on the value the double really holds. 0.125 is exact in binary
// and gives 0.13, while 2.675 is stored slightly below its written value and gives 2.67. Adding a
// small correction before rounding would change such rows. The 1e20 row guards against scaling
// through a 64-bit integer, which could not hold it.
TEST(NumberHelpers, Arredonda) {
    const struct {
        int decimals;
        double in, out;
    } cases[] = {
        {2, 0.125, 0.13},
        {2, 2.675, 2.67},
        {2, -0.125, -0.13},
        {2, -2.675, -2.67},
        {0, 2.5, 3.0},
        {0, -2.5, -3.0},
        {2, 1.005, 1.0},
        {2, 1234.5678, 1234.57},
        {4, 0.00005, 0.0001},
        {2, 0.004, 0.0},
        {2, 0.005, 0.01},
        {2, 999.995, 1000.0},
        {2, 9.995, 9.99},
        {1, 9.96, 10.0},
        {2, 0.0, 0.0},
        {3, 1e20, 1e20},
        {2, 123456789.125, 123456789.13},
    };
    // The comparison is exact, with no tolerance, so the result must be the very double that the
    // literal gives.
    for (const auto& c : cases)
        EXPECT_EQ(ARREDONDA(c.decimals, c.in), c.out) << c.decimals << " " << c.in;
}

// The raw number counts ten-thousandths: 12345000 is 1234.5000. Rounding to two places comes
// before the separators are set, so 9999990 (999.9990) becomes "1.000,00". Halves go away from
// zero, as -50 gives "-0,01", and a negative amount that rounds to zero loses its sign, as -40
// gives "0,00".
TEST(NumberHelpers, FormataValor) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {12345000, "1.234,50"}, {-12345000, "-1.234,50"}, {0, "0,00"},   {12345678910, "1.234.567,89"},
        {50, "0,01"},           {9999990, "1.000,00"},    {-40, "0,00"}, {1000000, "100,00"},
        {-50, "-0,01"},         {9990000, "999,00"},
    };
    for (const auto& [raw, text] : cases)
        EXPECT_EQ(FORMATA_VALOR(Money::fromRaw(raw)), QString::fromLatin1(text)) << raw;
}

// February covers the century rule: 2000 is a leap year and 1900 is not. Months outside 1 to 12
// are accepted, and 0, 13 and 14 give 31 days.
TEST(DateHelpers, UltimoDiaMes) {
    const struct {
        int month, year, day;
    } cases[] = {
        {2, 2016, 29},  {2, 2015, 28},  {2, 2000, 29}, {2, 1900, 28},  {13, 2016, 31}, {14, 2016, 31},
        {13, 2015, 31}, {14, 2015, 31}, {4, 2020, 30}, {12, 2020, 31}, {1, 2021, 31},  {0, 2020, 31},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ULTIMO_DIA_MES(c.month, c.year), c.day) << c.month << "/" << c.year;
}

// The typed text is split at ";" and each piece becomes one condition with one "?", its value
// upper-cased and ended with "%". Values keep the order of the pieces, which is the order in which
// they must be bound.
TEST(FilterBuilders, LikeOrWithBoundValues) {
    FiltroSql f = FILTRO_LIKE_OU(QStringLiteral("NOME"), QStringLiteral("a;b"));
    EXPECT_EQ(f.condicao, QStringLiteral("( (Upper(NOME) like CAST(? AS VARCHAR(8191))) OR  (Upper(NOME) "
                                         "like CAST(? AS VARCHAR(8191))))"));
    EXPECT_EQ(f.valores, (QVariantList{QStringLiteral("A%"), QStringLiteral("B%")}));

    // A quote typed by the user is only a bound value, never SQL text.
    f = FILTRO_LIKE_OU(QStringLiteral("NOME"), QStringLiteral(" d'Ávila ; x' OR '1'='1"));
    EXPECT_FALSE(f.condicao.contains(QLatin1Char('\'')));
    // The blank at the start of the text and the one before ";" are gone, but the one after ";"
    // stays, so the second pattern begins with a blank.
    EXPECT_EQ(f.valores, (QVariantList{QStringLiteral("D'ÁVILA%"), QStringLiteral(" X' OR '1'='1%")}));

    // A ";" at the end leaves an empty last piece. Its pattern is "%", which matches every name
    // that is not NULL.
    f = FILTRO_LIKE_OU(QStringLiteral("NOME"), QStringLiteral("a;"));
    EXPECT_EQ(f.valores, (QVariantList{QStringLiteral("A%"), QStringLiteral("%")}));
}

// Only the first piece is tied to the start of the field ("JOãO%"); the later ones may occur
// anywhere ("%X%"). Here the blanks on both sides of ";" go. The "ã" stays small in the bound
// value.
TEST(FilterBuilders, LikeAnd) {
    const FiltroSql f = FILTRO_LIKE_E(QStringLiteral("HIST"), QStringLiteral("joão ; d'silva;x"));
    EXPECT_EQ(f.condicao,
              QStringLiteral(" (Upper(HIST) like CAST(? AS VARCHAR(8191))) AND  (Upper(HIST) like CAST(? AS "
                             "VARCHAR(8191))) AND  (Upper(HIST) like CAST(? AS VARCHAR(8191)))"));
    EXPECT_EQ(f.valores,
              (QVariantList{QStringLiteral("JOãO%"), QStringLiteral("%D'SILVA%"), QStringLiteral("%X%")}));
}

TEST(FilterBuilders, WholeValuesAndPartsThatCannotMatchFindNothing) {
    // `valores` must hold one entry for each "?" in `condicao`, so a condition of "1 = 0" goes
    // with an empty list.
    struct Caso {
        const char* nome;
        FiltroSql f;
        const char* condicao;
        QVariantList valores;
    };
    // One character more than the VARCHAR(8191) of the casts can hold. Such a text becomes the
    // false condition "1 = 0" and is not sent as a value. Inside an OR just the long piece turns
    // false, and "A%" can still find rows.
    const QString longo(8192, u'x');
    const Caso casos[] = {
        {"texto",
         FILTRO_IGUAL(QStringLiteral("A.COD"), QStringLiteral("1001' OR '1'='1")),
         "A.COD = CAST(? AS VARCHAR(8191))",
         {QStringLiteral("1001' OR '1'='1")}},
        {"texto maior que qualquer parâmetro", FILTRO_IGUAL(QStringLiteral("A.COD"), longo), "1 = 0", {}},
        {"parte",
         FILTRO_PARTE(QStringLiteral("A.NOME"), QStringLiteral("d'Ávila")),
         "A.NOME LIKE CAST(? AS VARCHAR(8191))",
         {QStringLiteral("%d'Ávila%")}},
        {"parte maior que qualquer parâmetro", FILTRO_PARTE(QStringLiteral("A.NOME"), longo), "1 = 0", {}},
        {"contém",
         FILTRO_CONTEM(QStringLiteral("NOMEFUNDO"), QStringLiteral("d'Oeste")),
         "NOMEFUNDO CONTAINING CAST(? AS VARCHAR(8191))",
         {QStringLiteral("d'Oeste")}},
        {"contém maior que qualquer parâmetro",
         FILTRO_CONTEM(QStringLiteral("NOMEFUNDO"), longo),
         "1 = 0",
         {}},
        {"número",
         FILTRO_NUMERO(QStringLiteral("FICHA"), QStringLiteral(" 12 ")),
         "FICHA = CAST(? AS BIGINT)",
         {qlonglong(12)}},
        {"número negativo",
         FILTRO_NUMERO(QStringLiteral("FICHA"), QStringLiteral("-3")),
         "FICHA = CAST(? AS BIGINT)",
         {qlonglong(-3)}},
        {"letras", FILTRO_NUMERO(QStringLiteral("FICHA"), QStringLiteral("1a")), "1 = 0", {}},
        {"sinal só", FILTRO_NUMERO(QStringLiteral("FICHA"), QStringLiteral("-")), "1 = 0", {}},
        {"aspas", FILTRO_NUMERO(QStringLiteral("FICHA"), QStringLiteral("1' OR '1'='1")), "1 = 0", {}},
        {"além de 64 bits",
         FILTRO_NUMERO(QStringLiteral("FICHA"), QStringLiteral("99999999999999999999")),
         "1 = 0",
         {}},
        {"peça longa de um OU",
         FILTRO_LIKE_OU(QStringLiteral("NOME"), QStringLiteral("a;") + longo),
         "( (Upper(NOME) like CAST(? AS VARCHAR(8191))) OR  (1 = 0))",
         {QStringLiteral("A%")}},
    };
    for (const Caso& c : casos) {
        // The SQL text is compared to the letter, blanks included, so a change of spacing in a
        // builder fails here too.
        EXPECT_EQ(c.f.condicao, QLatin1String(c.condicao)) << c.nome;
        EXPECT_EQ(c.f.valores, c.valores) << c.nome;
    }
}

// An empty entry in the list stands for NULL and becomes IS NULL, which takes no "?". Three
// entries with one empty therefore give three conditions but two values, and the values must skip
// the gap to stay matched to their marks.
TEST(FilterBuilders, CheckList) {
    FiltroSql f = FILTRO_CHECKLIST({QString()}, QStringLiteral("TIPO"));
    EXPECT_EQ(f.condicao, QStringLiteral("(  TIPO IS NULL)"));
    EXPECT_TRUE(f.valores.isEmpty());

    f = FILTRO_CHECKLIST({QStringLiteral("O'K"), QString(), QStringLiteral("B")}, QStringLiteral("TIPO"));
    EXPECT_EQ(f.condicao, QStringLiteral("(  TIPO = ? or   TIPO IS NULL or   TIPO = ?)"));
    EXPECT_EQ(f.valores, (QVariantList{QStringLiteral("O'K"), QStringLiteral("B")}));

    // With nothing in the list there is no condition at all, and vazio() is how a caller can tell.
    EXPECT_TRUE(FILTRO_CHECKLIST({}, QStringLiteral("TIPO")).vazio());
}

// The second argument decides whether a missing folder may be made. With false the call just
// reports and must leave the disk as it was; with true it makes all the missing levels at once,
// here a, b and c.
TEST(FolderHelpers, VerificaDiretorio) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    EXPECT_TRUE(VERIFICA_DIRETORIO(tmp.path(), false));
    const QString nested = tmp.filePath(QStringLiteral("a/b/c"));
    EXPECT_FALSE(VERIFICA_DIRETORIO(nested, false));
    EXPECT_FALSE(QDir(nested).exists());
    EXPECT_TRUE(VERIFICA_DIRETORIO(nested, true));
    EXPECT_TRUE(QDir(nested).exists());

    // An ordinary file blocks both ways: no folder can be made below it, and its own path exists
    // without being a folder, so both calls answer false.
    QFile plain(tmp.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(VERIFICA_DIRETORIO(tmp.filePath(QStringLiteral("plain/sub")), true)); // cannot be made
    EXPECT_FALSE(VERIFICA_DIRETORIO(tmp.filePath(QStringLiteral("plain")), true));     // a file, not a folder
}

TEST(FolderHelpers, VersionTempAndExternalProgram) {
    // No name or a blank one gives the bare version; otherwise the version follows the name in
    // parentheses.
    EXPECT_EQ(VERSAO_EXE(QString()), QStringLiteral(VOXA_VERSION));
    EXPECT_EQ(VERSAO_EXE(QStringLiteral("  ")), QStringLiteral(VOXA_VERSION));
    EXPECT_EQ(VERSAO_EXE(QStringLiteral("VOXA")), QStringLiteral("VOXA (" VOXA_VERSION ")"));
    // The closing slash lets a file name be appended directly.
    EXPECT_TRUE(PASTA_TEMP().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(PASTA_TEMP()).exists());

    // QCoreApplication keeps references to argc and argv, so they are declared first and outlive
    // it. The application object must exist before applicationDirPath is asked for.
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = {arg0, nullptr};
    QCoreApplication app(argc, argv);
    // Records the message so that the test can read it back from shown().
    ScriptedDialogs dialogs;
    EXPECT_FALSE(ABRE_PROGRAMA_EXTERNO(QStringLiteral("NaoExiste.exe"), QStringLiteral("TFrmX")));
    // ASSERT stops the test here, since the lines below read the first entry and would go out of
    // range on an empty list.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(dialogs.shown()[0].kind, DialogKind::Information);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("O arquivo ") + QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/NaoExiste.exe não foi encontrado!"));
}
