// Times the initial LOA's two LDO checks (the budget programs not carried
// into the LDO, the budget lines for which no LDO action exists) as the
// file runs them, through the planning data module, each giving its memo
// lines, against the physical limit of the same work: fbclient alone, on an
// attachment of its own, fetching the rows of one grouped statement per
// check written by hand (each reads the budget lines and the LDO's programs
// or actions once) and writing the same memo lines by hand.
// The budget of a large municipality (--lines N): N budget lines, N/2 plan
// actions of one entity, N/40 programs (every tenth outside the LDO), each
// line of an action's classification but every seventh (another action
// code) and every thousandth without a program. The schema is the family's:
// nothing indexes the budget lines or the actions by the compared columns
// (the actions only by entity) nor the programs by their code; the
// benchmark ends with 2 if one does. Target: within 2x; and linear: run it
// at 1,200 and at 12,000 lines (10x the data, at most 12x the time).
// Both sides must write the same memo lines, or the program ends with 1
// before timing.
//
//   voxa_bench_planning_loa_checks [--lines 12000] [--runs 3] [--omit project|reference]
//
// --omit leaves one side's work out, which must end with 1.
#include "AlternatingRuns.h"
#include "Conferencia.h"
#include "LeituraBruta.h"
#include "RegistrosLidos.h"
#include "core/db/Firebird.h"
#include "core/db/Schema.h"
#include "planning/DmInicial.h"
#include "planning/loa/LoaInicial.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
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

// The programs, the actions (each program's in one block of codes, all of
// entity 1) and the budget lines, each line of the classification of action
// (line - 1) mod actions, but every seventh of another action code and
// every thousandth without a program.
void preencheOrcamento(db::Connection& con, const Tamanho& t) {
    db::Transaction tx(con);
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
            " UNIDADE, FUNCAO, SUBFUNCAO, META1)"
            " VALUES (:I, (:I - 1) * :PROGRAMAS / :ACOES + 1, 1, 'NV', LPAD(MOD(:I, 997) + 1000, 4, '0'), 1,"
            " '01', LPAD(MOD(:I, 20) + 1, 2, '0'), LPAD(MOD(:I, 5) + 1, 2, '0'), LPAD(MOD(:I, 28) + 1, 2, "
            "'0'),"
            " LPAD(MOD(:I, 50) + 100, 3, '0'), 10);"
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

const char* const kProgramasReferencia =
    "SELECT K.PROGRAMA FROM (SELECT PROGRAMA, 0 AS NA_LDO FROM DESORC"
    " UNION ALL SELECT PROGRAMA, 1 FROM PPA_PROGRAMA WHERE LDO = 'S' AND PROGRAMA IS NOT NULL) K"
    " GROUP BY K.PROGRAMA HAVING MAX(K.NA_LDO) = 0 ORDER BY 1";

// Every budget line with the greatest LDO mark of its classification, the
// actions' keys without a NULL.
const char* const kFichasReferencia =
    "SELECT FICHA, EMPRESA, CODLO, CFPRO FROM (SELECT FICHA, EMPRESA, CODLO, CFPRO, NA_LDO,"
    " MAX(NA_LDO) OVER (PARTITION BY CHAVE, PODER, ORGAO, UNIDADE, PROJATIV, FUNCAO, SUBFUNCAO, PROGRAMA) AS "
    "ACAO"
    " FROM (SELECT FICHA, EMPRESA, CODLO, CFPRO, 0 AS NA_LDO, EMPRESA AS CHAVE, PODER, ORGAO, UNIDADE, "
    "PROJATIV,"
    " FUNCAO, SUBFUNCAO, PROGRAMA FROM DESORC"
    " UNION ALL SELECT NULL, NULL, NULL, NULL, 1, C.EMPRESA, C.PODER, C.ORGAO, C.UNIDADE, C.PROJATIV, "
    "C.FUNCAO,"
    " C.SUBFUNCAO, P.PROGRAMA FROM PPA_ACOES C JOIN PPA_PROGRAMA P ON P.CODPROG = C.CODPROG"
    " WHERE P.LDO = 'S' AND C.EMPRESA IS NOT NULL AND C.PODER IS NOT NULL AND C.ORGAO IS NOT NULL"
    " AND C.UNIDADE IS NOT NULL AND C.PROJATIV IS NOT NULL AND C.FUNCAO IS NOT NULL"
    " AND C.SUBFUNCAO IS NOT NULL AND P.PROGRAMA IS NOT NULL) L) K"
    " WHERE NA_LDO = 0 AND ACAO = 0 ORDER BY FICHA";

// A text field of the buffer without its trailing blanks, as the memo line
// writes it (the fixture's texts are ASCII).
std::string_view semBrancos(std::string_view t) {
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

struct Linhas {
    std::vector<std::string> programas, fichas;
};

// The two checks' memo lines written by hand from the fetched rows.
Linhas referencia(bench::LeituraBruta& bruta) {
    Linhas r;
    bruta.leLinhas(kProgramasReferencia, [&](const bench::LinhaBruta& l) {
        std::string p;
        if (!l.nulo(0)) p = semBrancos(l.texto(0));
        r.programas.push_back("LOA->PROGRAMA " + p +
                              " NÃO CADASTRADO NA LDO! ENTRE NO MÓDULO PPA/LDO E CADASTRE NOS PROGRAMAS "
                              "DO PPA E IMPORTE PARA A LDO!(PROGRAMA " +
                              p + ")");
    });
    bruta.leLinhas(kFichasReferencia, [&](const bench::LinhaBruta& l) {
        std::string s = "ERRO: Funcional da Ficha: ";
        s += std::to_string(l.inteiro(0));
        s += " (Empresa: ";
        s += std::to_string(l.inteiro(1));
        s += ", CODLO: ";
        if (!l.nulo(2)) s += semBrancos(l.texto(2));
        s += ", CFPRO: ";
        if (!l.nulo(3)) s += semBrancos(l.texto(3));
        s += ") não consta na LDO do exercício!!! ";
        r.fichas.push_back(std::move(s));
    });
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

void imprimeCarga(const char* quando) {
    QFile f(QStringLiteral("/proc/loadavg"));
    const QByteArray carga = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
    std::printf("load %s: %s\n", quando, carga.constData());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int n = 12000, vezes = 3;
    QString omite;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const bool temValor = i + 1 < args.size();
        if (args[i] == QLatin1String("--lines") && temValor)
            n = std::max(40, args[++i].toInt());
        else if (args[i] == QLatin1String("--runs") && temValor)
            vezes = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--omit") && temValor &&
                 (args[i + 1] == QLatin1String("project") || args[i + 1] == QLatin1String("reference")))
            omite = args[++i];
        else {
            std::fprintf(
                stderr,
                "usage: voxa_bench_planning_loa_checks [--lines N] [--runs R] [--omit project|reference]\n");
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
        // actions only by entity).
        const QStringList chave{QStringLiteral("PODER"),    QStringLiteral("ORGAO"),
                                QStringLiteral("UNIDADE"),  QStringLiteral("PROJATIV"),
                                QStringLiteral("FUNCAO"),   QStringLiteral("SUBFUNCAO"),
                                QStringLiteral("PROGRAMA"), QStringLiteral("CODPROG")};
        const QStringList indexados = indicesPor(con, "DESORC", chave) + indicesPor(con, "PPA_ACOES", chave) +
                                      indicesPor(con, "PPA_PROGRAMA", {QStringLiteral("PROGRAMA")});
        std::printf("indexes led by a compared column of DESORC, PPA_ACOES or PPA_PROGRAMA: %s\n",
                    indexados.isEmpty() ? "none" : qPrintable(indexados.join(QStringLiteral(", "))));
        if (!indexados.isEmpty()) {
            std::fprintf(stderr, "the schema has an index the family's schema does not have\n");
            return 2;
        }

        planning::TdmInicial dm(con);
        bench::LeituraBruta bruta(p.database, p.user.toUtf8(), p.password.toUtf8());
        Linhas doProjeto, daReferencia;
        const auto ladoProjeto = [&] {
            if (!semProjeto) doProjeto = projeto(dm);
        };
        const auto ladoReferencia = [&] {
            if (!semReferencia) daReferencia = referencia(bruta);
        };

        // One run of each before timing: the pages in the cache, the records
        // each made the engine read, and the lines each wrote.
        imprimeCarga("at start");
        const long long lidosProjeto = bench::registrosLidosEm(con, ladoProjeto);
        const long long lidosReferencia = bench::registrosLidosEm(con, ladoReferencia);
        std::printf("the initial LOA's LDO checks: %d budget lines, %d actions of one entity, %d programs\n",
                    t.linhas, t.acoes, t.programas);
        std::printf("records read by the engine: the program %lld, the reference %lld\n", lidosProjeto,
                    lidosReferencia);

        bench::Conferencia conferencia("the program", "the reference");
        conferencia.compara("programs outside the LDO", static_cast<long long>(doProjeto.programas.size()),
                            static_cast<long long>(daReferencia.programas.size()));
        conferencia.compara("budget lines without an LDO action",
                            static_cast<long long>(doProjeto.fichas.size()),
                            static_cast<long long>(daReferencia.fichas.size()));
        conferencia.confere("the same memo lines", doProjeto.programas == daReferencia.programas &&
                                                       doProjeto.fichas == daReferencia.fichas);
        conferencia.confere("some lines in both", !doProjeto.fichas.empty() && !daReferencia.fichas.empty() &&
                                                      !doProjeto.programas.empty() &&
                                                      !daReferencia.programas.empty());
        if (!conferencia.iguais()) return conferencia.codigoDeSaida();

        const auto pares = bench::alternate(
            vezes, [&] { return bench::measure(ladoProjeto); },
            [&] { return bench::measure(ladoReferencia); }, "program", "reference");
        std::printf("\n");
        bench::printRatio("LDO checks / bare fetch of one grouped statement per check", pares, 2.0, "program",
                          "reference");
        imprimeCarga("at end");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
