// Times four pieces of the planning files on a large municipality's plan
// and budget, each as the files run it through the planning data module,
// against the physical limit of the same work: fbclient alone, on an
// attachment of its own, fetching the rows of hand-written statements that
// read each table once, and doing the rest by hand.
//  - checks: the initial LOA's two LDO checks (the budget programs not
//    carried into the LDO, the budget lines for which no LDO action exists),
//    each giving its memo lines; the reference fetches the LDO's programs,
//    the budget's programs once each, the actions' keys and the budget
//    lines, and compares the keys by hand (trailing blanks not counted, a
//    NULL matching nothing).
//  - groups: the initial LOA's appropriation groups with the PPA action and
//    goal of the LDO's year each takes (RETORNA_DADOSACOESLOA as of 1
//    January); the reference fetches the groups, the actions with their
//    codes and law and the alterations with their law, and chooses each
//    group's action by hand.
//  - totals: the plan's programs in force at the first quadrimester's end
//    with their totals (RETORNA_PROGRAMA of the PPA); the reference fetches
//    the programs in force, their first actions' codes, the actions and the
//    alterations with their laws, and sums each program's total by hand.
//  - goals: the updated LOA's goals at the first quadrimester's cut-off:
//    every action row (BUSCA_LOA) with the physical goal of its PPA actions
//    in force (metasDasAcoes, the year column META3) and every program's
//    indicators (RETORNA_METASLOA); the reference fetches the action rows,
//    the actions with their codes and law, the actions' alterations, the
//    indicators and their alterations with their laws, and chooses each
//    row's goal and sums each indicator by hand.
// The data (--lines N): N budget lines, N/2 plan actions of one entity
// (every ninth included by an alteration law, one in force by 1 January and
// one after it; every fifth without a goal), N/40 programs (every tenth
// outside the LDO), each line of an action's classification but every
// seventh (another action code) and every thousandth without a program;
// alterations of every fourth action (in force by 1 January), of every
// sixth (after it) and exclusions of every eleventh; the updated budget of
// the same lines with launches, three indicators a program with their
// alterations. The schema is the family's: nothing indexes the budget lines
// or the actions by the compared columns (the actions only by entity), the
// programs by their code, the alterations by program nor the indicators by
// program; the benchmark ends with 2 if one does. Target:
// within 2x; and linear: run it at 1,200 and at 12,000 lines (10x the data,
// at most 12x the time). Both sides must give the same lines, or the
// program ends with 1 before timing.
//
//   voxa_bench_planning_loa_checks [--lines 12000] [--runs 3] [--part checks|groups|totals|goals]
//                                  [--omit project|reference]
//
// --part times one piece alone (every piece is compared all the same);
// --omit leaves one side's work out, which must end with 1.
#include "AlternatingRuns.h"
#include "Conferencia.h"
#include "LeituraBruta.h"
#include "RegistrosLidos.h"
#include "core/db/Firebird.h"
#include "core/db/Schema.h"
#include "planning/DmInicial.h"
#include "planning/loa/LoaAtualizada.h"
#include "planning/loa/LoaComum.h"
#include "planning/loa/LoaInicial.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace voxa;

namespace {

struct Tamanho {
    int linhas = 0, acoes = 0, programas = 0;
    explicit Tamanho(int n)
        : linhas(n)
        , acoes(std::max(1, n / 2))
        , programas(std::max(1, n / 40)) {}
};

// The LDO's year within the plan (2022 to 2025: 2024, ANO3 and META3), the
// exercise's 1 January and the first quadrimester.
constexpr int kIndiceAno = 2;
const QDate kInicioExercicio(2024, 1, 1);
const planning::Periodo kPrimeiroQuadrimestre{QDate(2024, 1, 1), QDate(2024, 4, 30), QDate(2024, 1, 1)};
const QString kMeta = QStringLiteral("META3");

// The entity, its organs and units with their court codes, the plan's laws
// (the plan's, the LDO's, alteration laws in force by 1 January, after it
// and by the quadrimester's end), the programs, the actions (each program's
// in one block of codes, all of entity 1), their alterations and the budget
// lines, each line of the classification of action (line - 1) mod actions,
// but every seventh of another action code and every thousandth without a
// program.
void preencheOrcamento(db::Connection& con, const Tamanho& t) {
    db::Transaction tx(con);
    tx.execute(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 10)"));
    tx.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE O INTEGER = 1; DECLARE U INTEGER; BEGIN"
        " WHILE (O <= 20) DO BEGIN"
        " INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', LPAD(:O, 2, '0'), 'ORGAO', 100 "
        "+ :O);"
        " U = 1; WHILE (U <= 5) DO BEGIN"
        " INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP)"
        " VALUES ('01', LPAD(:O, 2, '0'), LPAD(:U, 2, '0'), '01' || LPAD(:O, 2, '0') || LPAD(:U, 2, '0'),"
        " 'UNIDADE', 1000 + 10 * :O + :U);"
        " U = U + 1; END O = O + 1; END END"));
    for (const char* lei : {"(1, '100', '2021-11-30', '2021-12-01', 'PPA', 'NV', 2022)",
                            "(2, '200', '2024-02-20', '2024-03-01', 'ALT', 'AL', NULL)",
                            "(3, '300', '2023-05-20', '2023-06-01', 'ALT', 'AL', NULL)",
                            "(4, '400', '2023-11-30', '2023-12-01', 'LDO', 'NV', 2024)",
                            "(5, '500', '2023-08-20', '2023-09-01', 'ALT', 'AL', NULL)",
                            "(6, '600', '2024-05-20', '2024-06-01', 'ALT', 'AL', NULL)"})
        tx.execute(QStringLiteral(
                       "INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTINIALT, MODULO, TIPO_LANC, ANOINI)"
                       " VALUES ") +
                   QString::fromLatin1(lei));
    tx.execute(QStringLiteral(
                   "EXECUTE BLOCK (PROGRAMAS INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN"
                   " WHILE (I <= PROGRAMAS) DO BEGIN"
                   " INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO)"
                   " VALUES (:I, LPAD(:I, 4, '0'), 'Programa', 'NV', 1, 'S', IIF(MOD(:I, 10) = 0, 'N', 'S'));"
                   " I = I + 1; END END"),
               {t.programas});
    tx.execute(
        QStringLiteral(
            "EXECUTE BLOCK (ACOES INTEGER = ?, PROGRAMAS INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN"
            " WHILE (I <= ACOES) DO BEGIN"
            " INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO,"
            " UNIDADE, FUNCAO, SUBFUNCAO, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)"
            " VALUES (:I, (:I - 1) * :PROGRAMAS / :ACOES + 1, IIF(MOD(:I, 9) = 0, IIF(MOD(:I, 2) = 0, 3, 2), "
            "1),"
            " IIF(MOD(:I, 9) = 0, 'IN', 'NV'), LPAD(MOD(:I, 997) + 1000, 4, '0'), 1,"
            " '01', LPAD(MOD(:I, 20) + 1, 2, '0'), LPAD(MOD(:I, 5) + 1, 2, '0'), LPAD(MOD(:I, 28) + 1, 2, "
            "'0'),"
            " LPAD(MOD(:I, 50) + 100, 3, '0'), IIF(MOD(:I, 5) = 0, 0, MOD(:I, 7) + 1), IIF(MOD(:I, 5) = 0, "
            "0, 2),"
            " IIF(MOD(:I, 5) = 0, 0, MOD(:I, 3) + 0.5), 0, MOD(:I, 100) + 0.25, 2, MOD(:I, 13) * 10, 1.5);"
            " I = I + 1; END END"),
        {t.acoes, t.programas});
    tx.execute(
        QStringLiteral(
            "EXECUTE BLOCK (ACOES INTEGER = ?, PROGRAMAS INTEGER = ?) AS DECLARE I INTEGER = 1;"
            " DECLARE P INTEGER; BEGIN"
            " WHILE (I <= ACOES) DO BEGIN P = (:I - 1) * :PROGRAMAS / :ACOES + 1;"
            " IF (MOD(I, 4) = 0) THEN INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, META1,"
            " META3, ANO1, ANO3) VALUES (:I, :P, 3, 'AL', 1, 2.25, 5, 7);"
            " IF (MOD(I, 6) = 0) THEN INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, META3,"
            " ANO3) VALUES (:I, :P, 2, 'AL', 4, 11);"
            " IF (MOD(I, 11) = 0) THEN INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO)"
            " VALUES (:I, :P, 5, 'EX');"
            " I = I + 1; END END"),
        {t.acoes, t.programas});
    tx.execute(
        QStringLiteral(
            "EXECUTE BLOCK (LINHAS INTEGER = ?, ACOES INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN"
            " WHILE (I <= LINHAS) DO BEGIN"
            " INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA,"
            " PROJATIV, CFPRO, CATEC, DOTAC)"
            " SELECT :I, A.EMPRESA, A.PODER, A.ORGAO, A.UNIDADE, A.PODER || A.ORGAO || A.UNIDADE, A.FUNCAO,"
            " A.SUBFUNCAO, IIF(MOD(:I, 1000) = 0, NULL, P.PROGRAMA), IIF(MOD(:I, 7) = 0, '9999', A.PROJATIV),"
            " A.FUNCAO || '.' || A.SUBFUNCAO || '.' || COALESCE(P.PROGRAMA, '') || '.' || A.PROJATIV,"
            " '3.3.90.39', 1000 FROM PPA_ACOES A JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG"
            " WHERE A.CODACAO = MOD(:I - 1, :ACOES) + 1;"
            " I = I + 1; END END"),
        {t.linhas, t.acoes});
    // The updated budget: every budget line (every thirteenth without an
    // appropriation), a launch on every fifth, up to the first
    // quadrimester's cut-off or after it.
    tx.execute(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA,"
        " PROJATIV, CFPRO, EXTRA, DOTAC) SELECT FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, "
        "SUBFUNCAO,"
        " PROGRAMA, PROJATIV, CFPRO, 'N', IIF(MOD(FICHA, 13) = 0, 0, DOTAC) FROM DESORC"));
    tx.execute(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN, IE) SELECT FICHA, FICHA, 50,"
                              " IIF(MOD(FICHA, 2) = 0, DATE '2024-03-10', DATE '2024-06-10'), 1 FROM DESORC"
                              " WHERE MOD(FICHA, 5) = 0"));
    // Three indicators a program but every twenty-fifth, which has none
    // (every ninth included by a law in force by the cut-off or after it,
    // every seventeenth without a court code);
    // alterations of every fourth (in force), of every sixth (after the
    // cut-off) and exclusions of every eleventh.
    tx.execute(
        QStringLiteral(
            "EXECUTE BLOCK (METAS INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN"
            " WHILE (I <= METAS) DO BEGIN IF (MOD((I - 1) / 3 + 1, 25) <> 0) THEN"
            " INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, INDICEF, ANO1,"
            " ANO2, ANO3, ANO4, TIPO_LANC, CODLEI) VALUES (:I, IIF(MOD(:I, 17) = 0, NULL, 'T' || :I),"
            " (:I - 1) / 3 + 1, 'Indicador ' || :I, 'un', MOD(:I, 50) + 0.5, MOD(:I, 70) + 1, 1, 2,"
            " MOD(:I, 9), 4.25, IIF(MOD(:I, 9) = 0, 'IN', 'NV'), IIF(MOD(:I, 9) = 0, IIF(MOD(:I, 2) = 0, 2, "
            "6),"
            " 1));"
            " IF (MOD(I, 4) = 0) THEN INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, INDICER, ANO1, "
            "ANO3)"
            " VALUES (:I, 2, 'AL', 1.5, 1, 2);"
            " IF (MOD(I, 6) = 0) THEN INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, INDICEF, ANO2)"
            " VALUES (:I, 6, 'AL', 3, NULL);"
            " IF (MOD(I, 11) = 0) THEN INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO) VALUES (:I, 5, "
            "'EX');"
            " I = I + 1; END END"),
        {3 * t.programas});
    tx.commit();
}

// The indexes of a table led by one of the compared columns.
QStringList indicesPor(db::Connection& con, const char* tabela, const QStringList& colunas) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx,
                     QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I"
                                    " JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME"
                                    " WHERE I.RDB$RELATION_NAME = ? AND S.RDB$FIELD_POSITION = 0"));
    st.bind(0, QString::fromLatin1(tabela));
    QStringList r;
    for (auto rs = st.query(); rs.next();)
        if (colunas.contains(rs.toString(1))) r << rs.toString(0);
    return r;
}

// ---- the reference ----------------------------------------------------------------

// The reference reads each table once by its natural order and compares
// in code: nothing indexes the compared columns, so no plan of the engine
// does less than reading them.

// The LDO's programs, by CODPROG (the actions reach their program by it).
const char* const kProgramasLdoReferencia = "SELECT CODPROG, PROGRAMA FROM PPA_PROGRAMA WHERE LDO = 'S'";
// The budget's programs, each once, in the engine's order of texts (NULL
// first), which the check's lines keep.
const char* const kProgramasOrcamentoReferencia = "SELECT DISTINCT PROGRAMA FROM DESORC ORDER BY 1";
// Every action's program and the rest of its key.
const char* const kAcoesChaveReferencia =
    "SELECT CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, FUNCAO, SUBFUNCAO FROM PPA_ACOES";
// Every budget line: what its memo line names, then its key.
const char* const kLinhasChaveReferencia = "SELECT FICHA, EMPRESA, CODLO, CFPRO, PODER, ORGAO, UNIDADE,"
                                           " PROJATIV, FUNCAO, SUBFUNCAO, PROGRAMA FROM DESORC";

// A text field of the buffer without its trailing blanks, as the memo line
// writes it and the database compares it (the fixture's texts are ASCII).
std::string_view semBrancos(std::string_view t) {
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

// Appends a text of a key with its length before it, so that no two keys
// of different texts read the same.
void poeNaChave(std::string& chave, std::string_view texto) {
    chave += static_cast<char>(texto.size());
    chave += texto;
}

struct Linhas {
    std::vector<std::string> programas, fichas;
};

// The two checks' memo lines written by hand from the fetched rows.
Linhas referencia(bench::LeituraBruta& bruta) {
    Linhas r;
    // The LDO's programs without a NULL, by CODPROG and as texts.
    std::unordered_map<long long, std::string> programasLdo;
    std::unordered_set<std::string> codigosLdo;
    bruta.leLinhas(kProgramasLdoReferencia, [&](const bench::LinhaBruta& l) {
        if (l.nulo(1)) return;
        const std::string p(semBrancos(l.texto(1)));
        programasLdo.emplace(l.inteiro(0), p);
        codigosLdo.insert(p);
    });
    bruta.leLinhas(kProgramasOrcamentoReferencia, [&](const bench::LinhaBruta& l) {
        std::string p;
        if (!l.nulo(0)) {
            p = semBrancos(l.texto(0));
            if (codigosLdo.count(p)) return;
        }
        r.programas.push_back("LOA->PROGRAMA " + p +
                              " NÃO CADASTRADO NA LDO! ENTRE NO MÓDULO PPA/LDO E CADASTRE NOS PROGRAMAS "
                              "DO PPA E IMPORTE PARA A LDO!(PROGRAMA " +
                              p + ")");
    });
    // The LDO actions' keys (entity, power, organ, unit, action code,
    // function, subfunction, program); an action with a NULL in its key has
    // none.
    std::unordered_set<std::string> chaves;
    bruta.leLinhas(kAcoesChaveReferencia, [&](const bench::LinhaBruta& l) {
        if (l.nulo(0)) return;
        const auto programa = programasLdo.find(l.inteiro(0));
        if (programa == programasLdo.end()) return;
        std::string chave;
        for (int i = 1; i <= 7; ++i) {
            if (l.nulo(i)) return;
            poeNaChave(chave, i == 1 ? std::to_string(l.inteiro(1)) : std::string(semBrancos(l.texto(i))));
        }
        poeNaChave(chave, programa->second);
        chaves.insert(std::move(chave));
    });
    // Every line whose key no action has (a line with a NULL in its key
    // finds none), by FICHA.
    std::vector<std::pair<long long, std::string>> fichas;
    std::string chave;
    bruta.leLinhas(kLinhasChaveReferencia, [&](const bench::LinhaBruta& l) {
        chave.clear();
        bool nula = l.nulo(1);
        poeNaChave(chave, std::to_string(l.inteiro(1)));
        for (int i = 4; i <= 10 && !nula; ++i)
            if (!(nula = l.nulo(i))) poeNaChave(chave, semBrancos(l.texto(i)));
        if (!nula && chaves.count(chave)) return;
        std::string s = "ERRO: Funcional da Ficha: ";
        s += std::to_string(l.inteiro(0));
        s += " (Empresa: ";
        s += std::to_string(l.inteiro(1));
        s += ", CODLO: ";
        if (!l.nulo(2)) s += semBrancos(l.texto(2));
        s += ", CFPRO: ";
        if (!l.nulo(3)) s += semBrancos(l.texto(3));
        s += ") não consta na LDO do exercício!!! ";
        fichas.emplace_back(l.inteiro(0), std::move(s));
    });
    std::sort(fichas.begin(), fichas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& f : fichas)
        r.fichas.push_back(std::move(f.second));
    return r;
}

Linhas projeto(planning::TdmInicial& dm) {
    Linhas r;
    for (const QString& l : planning::loa::programasForaDaLdo(dm))
        r.programas.push_back(l.toStdString());
    for (const QString& l : planning::loa::fichasSemAcaoLdo(dm))
        r.fichas.push_back(l.toStdString());
    return r;
}

// ---- the action groups and the program totals ----------------------------------

// An exact amount of the buffer (its mantissa and scale) with two decimals,
// as the files write them.
std::string decimal(long long mantissa, int escala) {
    for (; escala < -2; ++escala)
        mantissa /= 10;
    for (; escala > -2; --escala)
        mantissa *= 10;
    const bool negativo = mantissa < 0;
    const long long a = negativo ? -mantissa : mantissa;
    char texto[32];
    std::snprintf(texto, sizeof texto, "%s%lld.%02lld", negativo ? "-" : "", a / 100, a % 100);
    return texto;
}

// An exact numeric field as hundredths.
long long centesimos(const bench::LinhaBruta& l, int i) {
    long long m = l.inteiro(i);
    for (int e = l.escala(i); e < -2; ++e)
        m /= 10;
    for (int e = l.escala(i); e > -2; --e)
        m *= 10;
    return m;
}

// A text field without its blanks at both ends, as the project trims it.
std::string_view aparado(std::string_view t) {
    t = semBrancos(t);
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    return t;
}

std::string textoOuVazio(const bench::LinhaBruta& l, int i, bool apara) {
    if (l.nulo(i)) return {};
    return std::string(apara ? aparado(l.texto(i)) : semBrancos(l.texto(i)));
}

std::string codigoOuTraco(const std::optional<int>& c) {
    return c ? std::to_string(*c) : std::string("-");
}

// The day (Julian) a date of the buffer is; nothing when NULL.
std::optional<long long> dia(const bench::LinhaBruta& l, int i) {
    if (l.nulo(i)) return std::nullopt;
    return l.dia(i);
}

// A group's line: its court codes, function, subfunction, program and action
// code, the action chosen (or "-"), the year's goal and the appropriation.
std::string linhaGrupo(const std::string& chave, const std::optional<int>& codacao, const std::string& meta,
                       const std::string& valor) {
    return chave + '|' + codigoOuTraco(codacao) + '|' + meta + '|' + valor;
}

std::vector<std::string> gruposDoProjeto(planning::TdmInicial& dm) {
    dm.Sumario = {};
    std::vector<std::string> r;
    for (const planning::loa::DadosAcaoLoa& g :
         planning::loa::RETORNA_DADOSACOESLOA(dm, kIndiceAno, kInicioExercicio)) {
        const std::string chave = codigoOuTraco(g.ug) + '|' + codigoOuTraco(g.uo) + '|' +
                                  codigoOuTraco(g.ue) + '|' + g.funcao.toStdString() + '|' +
                                  g.subfuncao.toStdString() + '|' + g.programa.toStdString() + '|' +
                                  g.projativ.toStdString();
        r.push_back(linhaGrupo(chave, g.codacao, g.meta1.toString().toStdString(),
                               g.valor1.toString().toStdString()));
    }
    return r;
}

// A date literal of the reference's statements.
std::string literal(const QDate& d) {
    return "DATE '" + d.toString(Qt::ISODate).toStdString() + "'";
}

const char* const kGruposReferencia =
    "SELECT E.CODAUDESP, O.CODAUDESP, U.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV,"
    " COALESCE(SUM(D.DOTAC), 0) FROM DESORC D"
    " LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
    " LEFT JOIN TABORGAO O ON O.PODER = D.PODER AND O.ORGAO = D.ORGAO"
    " LEFT JOIN TABUNIDADE U ON U.PODER = D.PODER AND U.ORGAO = D.ORGAO AND U.UNIDADE = D.UNIDADE"
    " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 6, 1, 2, 3, 4, 5, 7";

// Every action with a whole key, with its law's start, by CODACAO.
const char* const kAcoesReferencia =
    "SELECT C.CODAUDESP, D.CODAUDESP, F.CODAUDESP, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA, A.PROJATIV, A.CODACAO,"
    " A.TIPO_LANC, L.DTINIALT, COALESCE(A.META1, 0), COALESCE(A.META2, 0), COALESCE(A.META3, 0),"
    " COALESCE(A.META4, 0) FROM PPA_ACOES A"
    " LEFT JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG"
    " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA"
    " LEFT JOIN TABORGAO D ON D.PODER = A.PODER AND D.ORGAO = A.ORGAO"
    " LEFT JOIN TABUNIDADE F ON F.PODER = A.PODER AND F.ORGAO = A.ORGAO AND F.UNIDADE = A.UNIDADE"
    " LEFT JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI"
    " WHERE C.CODAUDESP IS NOT NULL AND D.CODAUDESP IS NOT NULL AND F.CODAUDESP IS NOT NULL"
    " AND A.FUNCAO IS NOT NULL AND A.SUBFUNCAO IS NOT NULL AND B.PROGRAMA IS NOT NULL AND A.PROJATIV IS NOT "
    "NULL"
    " ORDER BY A.CODACAO";

// Every alteration with its law's start and kind.
const char* const kAlteracoesReferencia =
    "SELECT X.CODACAO, X.CODPROG, X.SITUACAO, L.DTINIALT, L.TIPO_LANC, COALESCE(X.META1, 0),"
    " COALESCE(X.META2, 0), COALESCE(X.META3, 0), COALESCE(X.META4, 0),"
    " COALESCE(X.ANO1, 0) + COALESCE(X.ANO2, 0) + COALESCE(X.ANO3, 0) + COALESCE(X.ANO4, 0)"
    " FROM PPA_ACAOALT X LEFT JOIN PPA_CADASTRO L ON L.CODLEI = X.CODLEI";

// What an action's alterations give as of a date: the sums of the goals of
// its 'AL' alterations in force, whether one in force excludes it, whether
// any carries a goal.
struct Alteracoes {
    std::array<long long, 4> metas{};
    bool excluida = false, comMeta = false;
};
std::unordered_map<long long, Alteracoes> alteracoesEm(bench::LeituraBruta& bruta, long long data) {
    std::unordered_map<long long, Alteracoes> r;
    bruta.leLinhas(kAlteracoesReferencia, [&](const bench::LinhaBruta& l) {
        Alteracoes& a = r[l.inteiro(0)];
        const std::string_view situacao = l.nulo(2) ? std::string_view() : semBrancos(l.texto(2));
        const auto inicio = dia(l, 3);
        const bool emVigor = inicio && *inicio <= data;
        for (int k = 0; k < 4; ++k) {
            a.comMeta = a.comMeta || l.inteiro(5 + k) != 0;
            if (emVigor && situacao == "AL") a.metas[k] += centesimos(l, 5 + k);
        }
        a.excluida = a.excluida || (emVigor && situacao == "EX");
    });
    return r;
}

struct Candidata {
    int codacao = 0;
    std::string tipo;
    bool lei = false;
    std::array<long long, 4> metas{};
    const Alteracoes* alteracoes = nullptr;
};

// The action a group takes: a plan action with a goal; else an included
// action of a law in force with a goal; else (its code only) an action of a
// law in force with an alteration carrying a goal; the goal of the year is
// the chosen goal plus the chosen action's alterations.
std::pair<std::optional<int>, long long> escolhe(const std::vector<Candidata>& cs) {
    const auto temMeta = [](const std::array<long long, 4>& m) {
        return std::any_of(m.begin(), m.end(), [](long long v) { return v != 0; });
    };
    const auto soma = [](const std::array<long long, 4>& m) { return m[0] + m[1] + m[2] + m[3]; };
    std::optional<int> codacao;
    std::array<long long, 4> metas{};
    for (const Candidata& c : cs)
        if (c.tipo == "NV" && temMeta(c.metas)) {
            codacao = c.codacao;
            metas = c.metas;
            break;
        }
    if (soma(metas) == 0) {
        codacao.reset();
        metas = {};
        for (const Candidata& c : cs)
            if (c.tipo == "IN" && c.lei && temMeta(c.metas)) {
                codacao = c.codacao;
                metas = c.metas;
                break;
            }
    }
    if (soma(metas) == 0) {
        codacao.reset();
        for (const Candidata& c : cs)
            if ((c.tipo == "IN" || c.tipo == "NV") && c.lei && c.alteracoes && c.alteracoes->comMeta) {
                codacao = c.codacao;
                break;
            }
    }
    long long meta = metas[kIndiceAno];
    for (const Candidata& c : cs)
        if (codacao && c.codacao == *codacao && c.alteracoes) meta += c.alteracoes->metas[kIndiceAno];
    return {codacao, meta};
}

std::vector<std::string> gruposDaReferencia(bench::LeituraBruta& bruta) {
    const long long data = kInicioExercicio.toJulianDay();
    const std::unordered_map<long long, Alteracoes> alteracoes = alteracoesEm(bruta, data);
    std::unordered_map<std::string, std::vector<Candidata>> porChave;
    bruta.leLinhas(kAcoesReferencia, [&](const bench::LinhaBruta& l) {
        const auto a = alteracoes.find(l.inteiro(7));
        const Alteracoes* alt = a == alteracoes.end() ? nullptr : &a->second;
        if (alt && alt->excluida) return;
        std::string chave = std::to_string(l.inteiro(0)) + '|' + std::to_string(l.inteiro(1)) + '|' +
                            std::to_string(l.inteiro(2));
        for (int i = 3; i <= 6; ++i)
            chave += '|' + textoOuVazio(l, i, false);
        const auto inicio = dia(l, 9);
        porChave[chave].push_back(
            {.codacao = static_cast<int>(l.inteiro(7)),
             .tipo = textoOuVazio(l, 8, true),
             .lei = inicio && *inicio <= data,
             .metas = {centesimos(l, 10), centesimos(l, 11), centesimos(l, 12), centesimos(l, 13)},
             .alteracoes = alt});
    });
    std::vector<std::string> r;
    const std::vector<Candidata> nenhuma;
    bruta.leLinhas(kGruposReferencia, [&](const bench::LinhaBruta& l) {
        const auto codigo = [&](int i) {
            return l.nulo(i) ? std::optional<int>() : static_cast<int>(l.inteiro(i));
        };
        std::string chave =
            codigoOuTraco(codigo(0)) + '|' + codigoOuTraco(codigo(1)) + '|' + codigoOuTraco(codigo(2));
        for (int i = 3; i <= 6; ++i)
            chave += '|' + textoOuVazio(l, i, true);
        std::pair<std::optional<int>, long long> escolhida;
        if (codigo(0) && codigo(1) && codigo(2)) {
            const auto c = porChave.find(chave);
            escolhida = escolhe(c == porChave.end() ? nenhuma : c->second);
        }
        r.push_back(linhaGrupo(chave, escolhida.first, decimal(escolhida.second, -2),
                               decimal(l.inteiro(7), l.escala(7))));
    });
    return r;
}

// A program's line: CODPROG, program, type, name, the first action's court
// codes and the total; the last line the sum.
std::string linhaPrograma(long long codprog, const std::string& programa, const std::string& tipo,
                          const std::string& nome, long long ug, long long uo, long long ue,
                          const std::string& total) {
    return std::to_string(codprog) + '|' + programa + '|' + tipo + '|' + nome + '|' + std::to_string(ug) +
           '|' + std::to_string(uo) + '|' + std::to_string(ue) + '|' + total;
}

std::vector<std::string> totaisDoProjeto(planning::TdmInicial& dm) {
    dm.Sumario = {};
    dm.RETORNA_PROGRAMA(QStringLiteral("PPA"), planning::TipoLista::Quadrimestre, kPrimeiroQuadrimestre);
    std::vector<std::string> r;
    for (const planning::LinhaPrograma& p : dm.CdsPrograma)
        r.push_back(linhaPrograma(p.codprog, p.programa.toStdString(), p.tipoPrograma.toStdString(),
                                  p.nome.toStdString(), p.ug, p.uo, p.ue, p.total.toString().toStdString()));
    r.push_back("total " + dm.Sumario.totalPrograma.toString().toStdString());
    return r;
}

std::vector<std::string> totaisDaReferencia(bench::LeituraBruta& bruta) {
    const QDate corte = kPrimeiroQuadrimestre.fim;
    const long long data = corte.toJulianDay();
    const std::string emVigor = "L.DTINIALT <= " + literal(corte);
    // The plan's programs in force at the cut-off, their register row.
    const std::string programas =
        "SELECT A.CODPROG, A.PROGRAMA, B.TIPO, B.NOME FROM PPA_PROGRAMA A"
        " LEFT JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA"
        " WHERE A.PPA = 'S' AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC <> 'NV' AND EXISTS (SELECT 1"
        " FROM PPA_CADASTRO L WHERE L.CODLEI = A.CODLEI AND " +
        emVigor +
        "))) AND NOT EXISTS (SELECT 1 FROM PPA_PROGALT X"
        " JOIN PPA_CADASTRO L ON L.CODLEI = X.CODLEI WHERE X.CODPROG = A.CODPROG AND X.SITUACAO = 'EX' AND " +
        emVigor + ") ORDER BY A.PROGRAMA, A.CODPROG";
    // Each program's first action's court codes.
    const char* const primeiras =
        "SELECT G.CODPROG, E.CODAUDESP, O.CODAUDESP, U.CODAUDESP FROM (SELECT CODPROG, MIN(CODACAO) AS"
        " PRIMEIRA FROM PPA_ACOES GROUP BY CODPROG) G JOIN PPA_ACOES F ON F.CODACAO = G.PRIMEIRA"
        " LEFT JOIN TABEMPRESA E ON E.EMPRESA = F.EMPRESA"
        " LEFT JOIN TABORGAO O ON O.PODER = F.PODER AND O.ORGAO = F.ORGAO"
        " LEFT JOIN TABUNIDADE U ON U.PODER = F.PODER AND U.ORGAO = F.ORGAO AND U.UNIDADE = F.UNIDADE";
    const char* const acoes =
        "SELECT A.CODACAO, A.CODPROG, A.TIPO_LANC, L.DTINIALT, L.TIPO_LANC,"
        " COALESCE(A.ANO1, 0) + COALESCE(A.ANO2, 0) + COALESCE(A.ANO3, 0) + COALESCE(A.ANO4, 0)"
        " FROM PPA_ACOES A LEFT JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI";

    struct Alteracao {
        long long codacao = 0, codprog = 0, valor = 0;
        bool doPrograma = false, leiAl = false;
    };
    std::unordered_map<long long, bool> excluidas;
    std::vector<Alteracao> alteracoes;
    const auto leiAlEmVigor = [&](const bench::LinhaBruta& l, int data_, int tipo) {
        const auto inicio = dia(l, data_);
        return inicio && *inicio <= data && !l.nulo(tipo) && semBrancos(l.texto(tipo)) == "AL";
    };
    bruta.leLinhas(kAlteracoesReferencia, [&](const bench::LinhaBruta& l) {
        const auto inicio = dia(l, 3);
        if (inicio && *inicio <= data && !l.nulo(2) && semBrancos(l.texto(2)) == "EX")
            excluidas[l.inteiro(0)] = true;
        alteracoes.push_back({.codacao = l.inteiro(0),
                              .codprog = l.nulo(1) ? 0 : l.inteiro(1),
                              .valor = centesimos(l, 9),
                              .doPrograma = !l.nulo(1),
                              .leiAl = leiAlEmVigor(l, 3, 4)});
    });
    std::unordered_map<long long, long long> totais;
    bruta.leLinhas(acoes, [&](const bench::LinhaBruta& l) {
        if (l.nulo(1) || excluidas.count(l.inteiro(0))) return;
        const std::string_view tipo = l.nulo(2) ? std::string_view() : semBrancos(l.texto(2));
        if (tipo == "NV" || (tipo == "IN" && leiAlEmVigor(l, 3, 4))) totais[l.inteiro(1)] += centesimos(l, 5);
    });
    for (const Alteracao& a : alteracoes)
        if (a.doPrograma && a.leiAl && !excluidas.count(a.codacao)) totais[a.codprog] += a.valor;
    std::unordered_map<long long, std::array<long long, 3>> codigos;
    bruta.leLinhas(primeiras, [&](const bench::LinhaBruta& l) {
        codigos[l.inteiro(0)] = {l.nulo(1) ? 0 : l.inteiro(1), l.nulo(2) ? 0 : l.inteiro(2),
                                 l.nulo(3) ? 0 : l.inteiro(3)};
    });
    std::vector<std::string> r;
    long long soma = 0;
    bruta.leLinhas(programas.c_str(), [&](const bench::LinhaBruta& l) {
        const long long codprog = l.inteiro(0);
        const auto t = totais.find(codprog);
        const long long total = t == totais.end() ? 0 : t->second;
        soma += total;
        const auto c = codigos.find(codprog);
        const std::array<long long, 3> uc = c == codigos.end() ? std::array<long long, 3>{} : c->second;
        r.push_back(linhaPrograma(codprog, textoOuVazio(l, 1, true), textoOuVazio(l, 2, true),
                                  l.nulo(3) ? std::string() : std::string(l.texto(3)), uc[0], uc[1], uc[2],
                                  decimal(total, -2)));
    });
    r.push_back("total " + decimal(soma, -2));
    return r;
}

// ---- the updated LOA's goals -------------------------------------------------------

// A goal as the file writes it: its decimals without trailing zeros.
std::string quantidade(long long centesimos_) {
    const bool negativo = centesimos_ < 0;
    const long long a = negativo ? -centesimos_ : centesimos_;
    std::string r = (negativo ? "-" : "") + std::to_string(a / 100);
    if (a % 100 != 0) {
        char d[4];
        std::snprintf(d, sizeof d, "%02lld", a % 100);
        r += '.';
        r += d[0];
        if (d[1] != '0') r += d[1];
    }
    return r;
}

// An indicator's line: its program, CODMETA, court code and six values.
std::string linhaIndicador(const std::string& programa, long long codmeta, const std::string& codtce,
                           const std::array<std::string, 6>& valores) {
    std::string r = "I|" + programa + '|' + std::to_string(codmeta) + '|' + codtce;
    for (const std::string& v : valores)
        r += '|' + v;
    return r;
}

// An action row's line: its program and columns, and its physical goal.
std::string linhaAcao(const std::string& programa, const std::string& chave, const std::string& meta) {
    return "A|" + programa + '|' + chave + '|' + meta;
}

// The goals the updated LOA writes at the first quadrimester's cut-off, by
// program: its indicators (a line "-" without any) and each action row's
// physical goal (the first of its PPA actions' goals that is not 0).
std::vector<std::string> metasDoProjeto(planning::TdmInicial& dm) {
    namespace loa = planning::loa;
    const QDate& corte = kPrimeiroQuadrimestre.fim;
    const std::map<QString, std::vector<loa::AcaoLoa>> acoes = loa::BUSCA_LOA(dm, corte);
    const loa::MetasDasAcoes metas = loa::metasDasAcoes(dm, kMeta, corte);
    const loa::MetasPorCodigo indicadores = loa::RETORNA_METASLOA(dm, corte);
    std::vector<std::string> r;
    for (const auto& [programa, linhas] : acoes) {
        const std::string p = programa.toStdString();
        const std::vector<planning::LinhaMetaPPA>& doPrograma = loa::metasDoPrograma(indicadores, programa);
        for (const planning::LinhaMetaPPA& m : doPrograma)
            r.push_back(linhaIndicador(
                p, m.codmeta, m.codtce.toStdString(),
                {m.indiceRecente.toString().toStdString(), m.indiceFuturo.toString().toStdString(),
                 m.anos[0].toString().toStdString(), m.anos[1].toString().toStdString(),
                 m.anos[2].toString().toStdString(), m.anos[3].toString().toStdString()}));
        if (doPrograma.empty()) r.push_back("I|" + p + "|-");
        for (const loa::AcaoLoa& a : linhas)
            r.push_back(linhaAcao(
                p,
                codigoOuTraco(a.ug) + '|' + codigoOuTraco(a.uo) + '|' + codigoOuTraco(a.ue) + '|' +
                    a.funcao.toStdString() + '|' + a.subfuncao.toStdString() + '|' + a.projativ.toStdString(),
                loa::quantidadeMetaAtualizada(false, loa::metasDaAcao(metas, programa, a)).toStdString()));
    }
    return r;
}

// The action rows of the updated budget at the cut-off, by program.
std::string acoesAtualizadasReferencia(const QDate& corte) {
    const std::string colunas =
        "A.PROGRAMA, A.EMPRESA, A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, A.PROJATIV";
    return "SELECT L.PROGRAMA, E.CODAUDESP, O.CODAUDESP, U.CODAUDESP, L.FUNCAO, L.SUBFUNCAO, L.PROJATIV FROM"
           " (SELECT " +
           colunas + " FROM DESDIS A WHERE A.EXTRA = 'N' AND A.DOTAC <> 0 UNION ALL SELECT " + colunas +
           " FROM DESALD Z JOIN DESDIS A ON A.FICHA = Z.FICHA WHERE A.EXTRA = 'N' AND Z.DTLAN <= " +
           literal(corte) +
           ") L LEFT JOIN TABEMPRESA E ON E.EMPRESA = L.EMPRESA"
           " LEFT JOIN TABORGAO O ON O.PODER = L.PODER AND O.ORGAO = L.ORGAO"
           " LEFT JOIN TABUNIDADE U ON U.PODER = L.PODER AND U.ORGAO = L.ORGAO AND U.UNIDADE = L.UNIDADE"
           " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 4, 5, 6, 7";
}

// The indicators of a program of the plan with their law's start, by
// CODMETA, and every indicator's alteration with its law's start.
const char* const kMetasReferencia =
    "SELECT A.CODMETA, B.PROGRAMA, A.CODTCE, A.TIPO_LANC, L.DTINIALT, COALESCE(A.INDICER, 0),"
    " COALESCE(A.INDICEF, 0), COALESCE(A.ANO1, 0), COALESCE(A.ANO2, 0), COALESCE(A.ANO3, 0),"
    " COALESCE(A.ANO4, 0) FROM PPA_METAS A JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG"
    " LEFT JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI WHERE B.PROGRAMA IS NOT NULL ORDER BY A.CODMETA";
const char* const kAlteracoesMetasReferencia =
    "SELECT X.CODMETA, X.SITUACAO, L.DTINIALT, COALESCE(X.INDICER, 0), COALESCE(X.INDICEF, 0),"
    " COALESCE(X.ANO1, 0), COALESCE(X.ANO2, 0), COALESCE(X.ANO3, 0), COALESCE(X.ANO4, 0)"
    " FROM PPA_METAALT X LEFT JOIN PPA_CADASTRO L ON L.CODLEI = X.CODLEI";

std::vector<std::string> metasDaReferencia(bench::LeituraBruta& bruta) {
    const QDate& corte = kPrimeiroQuadrimestre.fim;
    const long long data = corte.toJulianDay();
    const auto emVigor = [&](const bench::LinhaBruta& l, int i) {
        const auto inicio = dia(l, i);
        return inicio && *inicio <= data;
    };
    const auto situacao = [](const bench::LinhaBruta& l, int i) {
        return l.nulo(i) ? std::string_view() : semBrancos(l.texto(i));
    };
    // The actions' alterations in force: the sum of the year's goal (of
    // every kind) and the exclusions.
    struct AlteracaoAcao {
        long long meta = 0;
        bool excluida = false;
    };
    std::unordered_map<long long, AlteracaoAcao> alteracoes;
    bruta.leLinhas(kAlteracoesReferencia, [&](const bench::LinhaBruta& l) {
        if (!emVigor(l, 3)) return;
        AlteracaoAcao& a = alteracoes[l.inteiro(0)];
        a.meta += centesimos(l, 5 + kIndiceAno);
        a.excluida = a.excluida || situacao(l, 2) == "EX";
    });
    // The actions in force, not excluded, with their goal, by key.
    std::unordered_map<std::string, std::vector<long long>> porChave;
    bruta.leLinhas(kAcoesReferencia, [&](const bench::LinhaBruta& l) {
        const std::string_view tipo = situacao(l, 8);
        if (!(tipo == "NV" || (tipo == "IN" && emVigor(l, 9)))) return;
        const auto a = alteracoes.find(l.inteiro(7));
        if (a != alteracoes.end() && a->second.excluida) return;
        std::string chave = std::to_string(l.inteiro(0)) + '|' + std::to_string(l.inteiro(1)) + '|' +
                            std::to_string(l.inteiro(2));
        for (const int i : {3, 4, 6})
            chave += '|' + textoOuVazio(l, i, false);
        chave += '|' + textoOuVazio(l, 5, false);
        porChave[chave].push_back(centesimos(l, 10 + kIndiceAno) +
                                  (a == alteracoes.end() ? 0 : a->second.meta));
    });
    // The indicators' alterations in force and the indicators in force,
    // by program.
    struct AlteracaoMeta {
        std::array<long long, 6> valores{};
        bool excluida = false;
    };
    std::unordered_map<long long, AlteracaoMeta> alteracoesMetas;
    bruta.leLinhas(kAlteracoesMetasReferencia, [&](const bench::LinhaBruta& l) {
        if (!emVigor(l, 2)) return;
        AlteracaoMeta& a = alteracoesMetas[l.inteiro(0)];
        for (int k = 0; k < 6; ++k)
            a.valores[k] += centesimos(l, 3 + k);
        a.excluida = a.excluida || situacao(l, 1) == "EX";
    });
    std::unordered_map<std::string, std::vector<std::string>> indicadores;
    bruta.leLinhas(kMetasReferencia, [&](const bench::LinhaBruta& l) {
        const std::string_view tipo = situacao(l, 3);
        if (!(tipo == "NV" || (tipo == "IN" && emVigor(l, 4)))) return;
        const auto a = alteracoesMetas.find(l.inteiro(0));
        if (a != alteracoesMetas.end() && a->second.excluida) return;
        const std::string programa(semBrancos(l.texto(1)));
        std::array<std::string, 6> valores;
        for (int k = 0; k < 6; ++k)
            valores[k] =
                decimal(centesimos(l, 5 + k) + (a == alteracoesMetas.end() ? 0 : a->second.valores[k]), -2);
        indicadores[programa].push_back(
            linhaIndicador(programa, l.inteiro(0), textoOuVazio(l, 2, true), valores));
    });
    // The action rows by program, each with the first goal that is not 0
    // of its key's actions.
    std::map<std::string, std::vector<std::string>> porPrograma;
    bruta.leLinhas(QByteArray::fromStdString(acoesAtualizadasReferencia(corte)),
                   [&](const bench::LinhaBruta& l) {
                       if (l.nulo(0)) return;
                       const std::string programa(semBrancos(l.texto(0)));
                       const auto codigo = [&](int i) {
                           return l.nulo(i) ? std::optional<int>() : static_cast<int>(l.inteiro(i));
                       };
                       std::string colunas = codigoOuTraco(codigo(1)) + '|' + codigoOuTraco(codigo(2)) + '|' +
                                             codigoOuTraco(codigo(3));
                       for (int i = 4; i <= 6; ++i)
                           colunas += '|' + textoOuVazio(l, i, true);
                       std::string meta = "0.00";
                       if (codigo(1) && codigo(2) && codigo(3)) {
                           const auto c = porChave.find(colunas + '|' + programa);
                           if (c != porChave.end())
                               for (const long long m : c->second)
                                   if (m != 0) {
                                       meta = quantidade(m);
                                       break;
                                   }
                       }
                       porPrograma[programa].push_back(linhaAcao(programa, colunas, meta));
                   });
    std::vector<std::string> r;
    for (const auto& [programa, linhas] : porPrograma) {
        const auto i = indicadores.find(programa);
        if (i == indicadores.end())
            r.push_back("I|" + programa + "|-");
        else
            r.insert(r.end(), i->second.begin(), i->second.end());
        r.insert(r.end(), linhas.begin(), linhas.end());
    }
    return r;
}

void imprimeCarga(const char* quando) {
    QFile f(QStringLiteral("/proc/loadavg"));
    const QByteArray carga = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
    std::printf("load %s: %s\n", quando, carga.constData());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int n = 12000, vezes = 3;
    QString omite, parte;
    const QStringList args = app.arguments();
    const QStringList partes{QStringLiteral("checks"), QStringLiteral("groups"), QStringLiteral("totals"),
                             QStringLiteral("goals")};
    for (int i = 1; i < args.size(); ++i) {
        const bool temValor = i + 1 < args.size();
        if (args[i] == QLatin1String("--lines") && temValor)
            n = std::max(40, args[++i].toInt());
        else if (args[i] == QLatin1String("--runs") && temValor)
            vezes = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--part") && temValor && partes.contains(args[i + 1]))
            parte = args[++i];
        else if (args[i] == QLatin1String("--omit") && temValor &&
                 (args[i + 1] == QLatin1String("project") || args[i + 1] == QLatin1String("reference")))
            omite = args[++i];
        else {
            std::fprintf(stderr, "usage: voxa_bench_planning_loa_checks [--lines N] [--runs R]"
                                 " [--part checks|groups|totals|goals] [--omit project|reference]\n");
            return 2;
        }
    }
    const bool semProjeto = omite == QLatin1String("project");
    const bool semReferencia = omite == QLatin1String("reference");

    try {
        QTemporaryDir tmp;
        db::ConnectionParams p;
        p.database = tmp.filePath(QStringLiteral("VOXA.FDB"));
        p.forcedWrites = false;
        const Tamanho t(n);
        {
            db::Connection con;
            db::createDatabaseFromScripts(con, p, QStringLiteral(VOXA_DB_DIR "/voxa"));
            preencheOrcamento(con, t);
        }
        db::Connection con;
        con.open(p);

        // The family's schema: nothing indexes the compared columns (the
        // actions only by entity) nor the alterations by program.
        const QStringList chave{QStringLiteral("PODER"),    QStringLiteral("ORGAO"),
                                QStringLiteral("UNIDADE"),  QStringLiteral("PROJATIV"),
                                QStringLiteral("FUNCAO"),   QStringLiteral("SUBFUNCAO"),
                                QStringLiteral("PROGRAMA"), QStringLiteral("CODPROG")};
        const QStringList indexados = indicesPor(con, "DESORC", chave) + indicesPor(con, "PPA_ACOES", chave) +
                                      indicesPor(con, "PPA_PROGRAMA", {QStringLiteral("PROGRAMA")}) +
                                      indicesPor(con, "PPA_ACAOALT", {QStringLiteral("CODPROG")}) +
                                      indicesPor(con, "PPA_METAS", {QStringLiteral("CODPROG")});
        std::printf("indexes led by a compared column of DESORC, PPA_ACOES, PPA_PROGRAMA, PPA_ACAOALT or "
                    "PPA_METAS: %s\n",
                    indexados.isEmpty() ? "none" : qPrintable(indexados.join(QStringLiteral(", "))));
        if (!indexados.isEmpty()) {
            std::fprintf(stderr, "the schema has an index the family's schema does not have\n");
            return 2;
        }
        std::printf("%d budget lines, %d actions of one entity, %d programs\n", t.linhas, t.acoes,
                    t.programas);

        planning::TdmInicial dm(con);
        bench::LeituraBruta bruta(p.database, p.user.toUtf8(), p.password.toUtf8());

        // Each piece: its two sides, each keeping the lines it gave.
        struct Peca {
            const char* nome;
            const char* razao;
            std::function<std::vector<std::string>()> projeto, referencia;
            std::vector<std::string> doProjeto, daReferencia;
        };
        std::vector<Peca> pecas{
            {"checks", "LDO checks / bare fetch of the lines, actions and programs, compared by hand",
             [&] {
                 const Linhas l = projeto(dm);
                 std::vector<std::string> r = l.programas;
                 r.insert(r.end(), l.fichas.begin(), l.fichas.end());
                 return r;
             },
             [&] {
                 const Linhas l = referencia(bruta);
                 std::vector<std::string> r = l.programas;
                 r.insert(r.end(), l.fichas.begin(), l.fichas.end());
                 return r;
             }},
            {"groups", "LOA action groups / bare fetch of the groups, actions and alterations",
             [&] { return gruposDoProjeto(dm); }, [&] { return gruposDaReferencia(bruta); }},
            {"totals", "PPA programs with totals / bare fetch of the programs, actions and alterations",
             [&] { return totaisDoProjeto(dm); }, [&] { return totaisDaReferencia(bruta); }},
            {"goals",
             "updated LOA goals / bare fetch of the action rows, actions, indicators and their alterations",
             [&] { return metasDoProjeto(dm); }, [&] { return metasDaReferencia(bruta); }},
        };

        // One run of each side of every piece before timing: the pages in
        // the cache, the records each made the engine read, and the lines
        // each gave.
        imprimeCarga("at start");
        bench::Conferencia conferencia("the program", "the reference");
        for (Peca& c : pecas) {
            const long long lidosProjeto = bench::registrosLidosEm(con, [&] {
                if (!semProjeto) c.doProjeto = c.projeto();
            });
            const long long lidosReferencia = bench::registrosLidosEm(con, [&] {
                if (!semReferencia) c.daReferencia = c.referencia();
            });
            std::printf("%s: records read by the engine: the program %lld, the reference %lld\n", c.nome,
                        lidosProjeto, lidosReferencia);
            const std::string nome = c.nome;
            conferencia.compara(nome + ": lines", static_cast<long long>(c.doProjeto.size()),
                                static_cast<long long>(c.daReferencia.size()));
            conferencia.confere(nome + ": the same lines", c.doProjeto == c.daReferencia);
            conferencia.confere(nome + ": some lines in both",
                                !c.doProjeto.empty() && !c.daReferencia.empty());
        }
        if (!semProjeto) {
            // What each piece's lines hold: the checks' programs and budget
            // lines, the groups with an action and with a goal, the
            // programs with a total (the last line is the sum).
            const auto fichas = std::count_if(pecas[0].doProjeto.begin(), pecas[0].doProjeto.end(),
                                              [](const std::string& l) { return l.rfind("ERRO: ", 0) == 0; });
            int comAcao = 0, comMeta = 0, comTotal = 0;
            for (const std::string& l : pecas[1].doProjeto) {
                const QStringList campos = QString::fromStdString(l).split(QLatin1Char('|'));
                comAcao += campos.value(7) != QLatin1String("-");
                comMeta += campos.value(8) != QLatin1String("0.00");
            }
            const std::vector<std::string>& programas = pecas[2].doProjeto;
            for (std::size_t i = 0; i + 1 < programas.size(); ++i)
                comTotal += !QString::fromStdString(programas[i]).endsWith(QLatin1String("|0.00"));
            std::printf("checks: %zu programs outside the LDO, %zu budget lines without an LDO action\n",
                        pecas[0].doProjeto.size() - static_cast<std::size_t>(fichas),
                        static_cast<std::size_t>(fichas));
            std::printf("groups: %zu, %d with an action, %d with a goal; programs: %zu, %d with a total\n",
                        pecas[1].doProjeto.size(), comAcao, comMeta, programas.size() - 1, comTotal);
            conferencia.confere("groups and totals hold amounts", comAcao > 0 && comMeta > 0 && comTotal > 0);
            // The goals: the action rows with a goal, the indicators.
            int linhasAcao = 0, comGoal = 0, indicadores = 0, semIndicador = 0;
            for (const std::string& l : pecas[3].doProjeto) {
                if (l.rfind("A|", 0) == 0) {
                    ++linhasAcao;
                    comGoal += l.substr(l.rfind('|')) != "|0.00";
                } else {
                    (l.size() > 2 && l.compare(l.size() - 2, 2, "|-") == 0 ? semIndicador : indicadores)++;
                }
            }
            std::printf("goals: %d action rows, %d with a goal; %d indicators, %d programs without one\n",
                        linhasAcao, comGoal, indicadores, semIndicador);
            conferencia.confere("goals hold goals and indicators", comGoal > 0 && indicadores > 0);
        }
        if (!conferencia.iguais()) return conferencia.codigoDeSaida();

        for (Peca& c : pecas) {
            if (!parte.isEmpty() && parte != QLatin1String(c.nome)) continue;
            std::printf("\n%s:\n", c.nome);
            const auto pares = bench::alternate(
                vezes, [&] { return bench::measure([&] { c.doProjeto = c.projeto(); }); },
                [&] { return bench::measure([&] { c.daReferencia = c.referencia(); }); }, "program",
                "reference");
            bench::printRatio(c.razao, pares, 2.0, "program", "reference");
        }
        imprimeCarga("at end");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
