// The planning statements that once searched the plan's actions or programs
// (which nothing indexes by program, project/activity or the budget's
// classification) for each row of another table, and now read them in one
// grouped pass: the initial LOA's checks (budget lines without an LDO
// action, the lines and the LDO actions' keys each read once and compared
// in code; budget programs outside the LDO), the projects/activities
// included in a quadrimester, the program rows with their first action's
// court codes, the initial LOA's action groups with their PPA actions, the
// programs' totals, the updated LOA's action rows with their PPA actions'
// goals and the programs' indicators (by CODPROG and by code). On a
// fixture of their edges they give the rows their former forms gave (the
// former statements of the groups, totals, action rows and indicators run
// once for each group, program or row), and their plans read no table for
// each row but through its primary key.
#include "TestDatabase.h"

#include "planning/DmInicial.h"
#include "planning/Sql.h"
#include "planning/loa/LoaAtualizada.h"
#include "planning/loa/LoaComum.h"
#include "planning/loa/LoaInicial.h"
#include "planning/loa/SqlLoa.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <set>

using namespace voxa;
using namespace Qt::Literals::StringLiterals;

namespace {

// Two entities, two organs and units with court codes; laws of the plan
// (2022), of February, June and October 2024 and one without a date.
// Programs: 0001 in the LDO, 0002 outside it, 0003 included in June and
// marked for resend, one in the LDO without a code, 0005 included in
// February and excluded in June, 0006 without actions or register row.
// The budget lines 100 to 118 against the LDO actions of key K (entity 1,
// 01.01.01, action 2001, function 04, subfunction 122, program 0001):
// 100 and 115 of key K; 101 to 108 each with one compared column other than
// K's; 109 matched only by an action of a program outside the LDO; 110 only
// by another entity's action; 111 and 112 with a NULL action code or
// program, as an action has them; 113 with the action code and 118 with the
// program followed by a blank; 114 matched by two actions; 116 and 117 of
// programs outside the LDO. The actions 30 to 39 give the projects/
// activities included by each law: 3001 in June; 3002 in June beside a
// plan action; 3003 in June and in February; 3004 in June of a program
// that does not exist; 3005 by the law without a date; a NULL one in June
// beside a plan action with it NULL; 3006 in October, in the register;
// "3007 " in June beside a plan action 3007; one without a law.
const char* const kFixture = R"SQL(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 10);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 20);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '01', 'GABINETE', 11);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '02', 'EDUCACAO', 12);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '01', '01', '010101', 'GABINETE', 111);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '02', '01', '010201', 'ENSINO', 121);
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTINIALT, MODULO, TIPO_LANC) VALUES (1, '100', '2021-11-30', '2022-01-01', 'PPA', 'NV');
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTINIALT, MODULO, TIPO_LANC) VALUES (2, '200', '2024-01-20', '2024-02-01', 'ALT', 'AL');
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTINIALT, MODULO, TIPO_LANC) VALUES (3, '300', '2024-05-20', '2024-06-01', 'ALT', 'AL');
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTINIALT, MODULO, TIPO_LANC) VALUES (4, '400', '2024-09-20', '2024-10-01', 'ALT', 'AL');
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTINIALT, MODULO, TIPO_LANC) VALUES (5, '500', '2024-03-01', NULL, 'ALT', 'AL');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, TIPO) VALUES ('0001', 'GESTAO', 'Gerir', 'P');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, TIPO) VALUES ('0002', 'LEGISLATIVO', 'Legislar', 'A');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, TIPO, REENVIO) VALUES ('0003', 'ENSINO', 'Ensinar', 'P', 'S');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, TIPO, REENVIO) VALUES ('0005', 'OBRAS', 'Construir', 'P', 'S');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (1, '0001', 'Gestao', 'NV', 1, 'S', 'S');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (2, '0002', 'Camara', 'NV', 1, 'S', 'N');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (3, '0003', 'Vagas', 'IN', 3, 'S', 'S');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (4, NULL, 'Sem codigo', 'NV', 1, 'S', 'S');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (5, '0005', 'Obras', 'IN', 2, 'S', 'S');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (6, '0006', 'Nada', 'NV', 1, 'S', 'S');
INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (5, 3, 'EX');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (10, 1, 1, 'NV', '2001', 1, '01', '01', '01', '04', '122');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (12, 2, 1, 'NV', '2010', 1, '01', '01', '01', '04', '122');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (13, 1, 1, 'NV', '2011', 2, '01', '01', '01', '04', '122');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (14, 1, 1, 'NV', NULL, 1, '01', '01', '01', '04', '122');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (15, 4, 1, 'NV', '2001', 1, '01', '01', '01', '04', '122');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (16, 1, 1, 'NV', '2012', 1, '01', '01', '01', '04', '122');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (17, 1, 1, 'NV', '2012', 1, '01', '01', '01', '04', '122');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (18, NULL, 1, 'NV', '4000', 1, '01', '01', '01', '04', '122');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (20, 3, 3, 'IN', '3010', 3, '01', '02', '01', '12', '361');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (21, 3, 3, 'IN', '3011', 1, '01', '01', '01', '12', '361');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (22, 5, 2, 'IN', '3012', 1, '01', '02', '01', '12', '361');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (30, 1, 3, 'IN', '3001', 1, '01', '01', '01');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (31, 1, 3, 'IN', '3002', 1, '01', '01', '01');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (32, 2, 1, 'NV', '3002', 1, '01', '01', '01');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (33, 1, 3, 'IN', '3003', 1, '01', '01', '01');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (34, 2, 2, 'IN', '3003', 1, '01', '01', '01');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (35, 99, 3, 'IN', '3004', 1, '01', '01', '01');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (36, 1, 5, 'IN', '3005', 1, '01', '01', '01');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (37, 1, 3, 'IN', NULL, 1, '01', '01', '01');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (38, 1, 4, 'IN', '3006', 1, '01', '01', '01');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (39, 1, 3, 'IN', '3007 ', 1, '01', '01', '01');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (40, 1, 1, 'NV', '3007', 1, '01', '01', '01');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (41, 1, NULL, 'IN', '3008', 1, '01', '01', '01');
INSERT INTO TABPROJATIV (PROJATIV, TIPO, NOME, INDICADOR, UNIDADE) VALUES ('3006', 'P', 'CRECHE', 'Vagas', 'un');
INSERT INTO TABPROJATIV (PROJATIV, TIPO, NOME, INDICADOR, UNIDADE) VALUES ('3001', 'A', 'MERENDA', 'Refeicoes', 'un');
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (100, 1, '01', '01', '01', '010101', '04', '122', '0001', '2001', '04.122.0001.2001', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (101, 2, '01', '01', '01', '010101', '04', '122', '0001', '2001', '04.122.0001.2001', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (102, 1, '02', '01', '01', '020101', '04', '122', '0001', '2001', '04.122.0001.2001', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (103, 1, '01', '02', '01', '010201', '04', '122', '0001', '2001', '04.122.0001.2001', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (104, 1, '01', '01', '02', '010102', '04', '122', '0001', '2001', '04.122.0001.2001', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (105, 1, '01', '01', '01', '010101', '04', '122', '0001', '2009', '04.122.0001.2009', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (106, 1, '01', '01', '01', '010101', '08', '122', '0001', '2001', '08.122.0001.2001', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (107, 1, '01', '01', '01', '010101', '04', '244', '0001', '2001', '04.244.0001.2001', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (108, 1, '01', '01', '01', '010101', '04', '122', '0003', '2001', '04.122.0003.2001', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (109, 1, '01', '01', '01', '010101', '04', '122', '0002', '2010', '04.122.0002.2010', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (110, 1, '01', '01', '01', '010101', '04', '122', '0001', '2011', '04.122.0001.2011', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (111, 1, '01', '01', '01', '010101', '04', '122', '0001', NULL, NULL, '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (112, 1, '01', '01', '01', '010101', '04', '122', NULL, '2001', '04.122..2001', NULL, 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (113, 1, '01', '01', '01', NULL, '04', '122', '0001', '2001 ', '04.122.0001.2001', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (114, 1, '01', '01', '01', '010101', '04', '122', '0001', '2012', '04.122.0001.2012', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (115, 1, '01', '01', '01', '010101', '04', '122', '0001', '2001', '04.122.0001.2001', '4.4.90.52', 20);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (116, 2, '01', '01', '01', '010101', '01', '031', '0002', '2020', '01.031.0002.2020', '3.1.90.11', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (117, 1, '01', '01', '01', '010101', '04', '122', '0009', '2001', '04.122.0009.2001', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (118, 1, '01', '01', '01', '010101', '04', '122', '0001 ', '2001', '04.122.0001.2001', '3.3.90.30', 10);
)SQL";

using Linhas = std::vector<QStringList>;

Linhas ler(db::Transaction& tx, const QString& sql, const std::vector<db::Value>& parametros = {}) {
    db::Statement st(tx, sql);
    st.bindAll(parametros);
    Linhas linhas;
    for (const auto& linha : st.query().fetchAll()) {
        QStringList l;
        for (const db::Value& v : linha)
            l << (v.isNull() ? u"<NULL>"_s : v.toString());
        linhas.push_back(l);
    }
    return linhas;
}

QStringList coluna(const Linhas& linhas, int i) {
    QStringList c;
    for (const QStringList& l : linhas)
        c << l.value(i);
    return c;
}

// ---- the former forms: a search of the other table for each row ----

const char* const kProgramasForaDaLdoAntes =
    "SELECT DISTINCT D.PROGRAMA FROM DESORC D WHERE NOT EXISTS (SELECT 1 FROM PPA_PROGRAMA P"
    " WHERE P.LDO = 'S' AND P.PROGRAMA = D.PROGRAMA) ORDER BY 1";
const char* const kFichasSemAcaoLdoAntes =
    "SELECT A.FICHA, A.EMPRESA, A.CODLO, A.CFPRO, A.CATEC FROM DESORC A"
    " WHERE NOT EXISTS (SELECT 1 FROM PPA_ACOES C JOIN PPA_PROGRAMA P ON P.CODPROG = C.CODPROG"
    " WHERE P.LDO = 'S' AND C.EMPRESA = A.EMPRESA AND C.PODER = A.PODER AND C.ORGAO = A.ORGAO"
    " AND C.UNIDADE = A.UNIDADE AND C.PROJATIV = A.PROJATIV AND C.FUNCAO = A.FUNCAO"
    " AND C.SUBFUNCAO = A.SUBFUNCAO AND P.PROGRAMA = A.PROGRAMA)"
    " ORDER BY A.FICHA";
const char* const kAcoesIncluidasAntes =
    "SELECT DISTINCT A.PROJATIV, B.TIPO, B.NOME, B.INDICADOR, B.UNIDADE"
    " FROM PPA_ACOES A"
    " LEFT JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV"
    " JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG"
    " JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI"
    " WHERE A.TIPO_LANC = 'IN' AND D.DTINIALT BETWEEN ? AND ?"
    " AND NOT EXISTS (SELECT 1 FROM PPA_ACOES Y WHERE Y.PROJATIV = A.PROJATIV AND Y.TIPO_LANC = 'NV')"
    " AND NOT EXISTS (SELECT 1 FROM PPA_ACOES Y JOIN PPA_CADASTRO Z ON Z.CODLEI = Y.CODLEI"
    " WHERE Y.PROJATIV = A.PROJATIV AND Y.TIPO_LANC = 'IN' AND Z.DTINIALT < ?)"
    " ORDER BY 1";

// A program row with its first action's court codes, each searched for the
// program; `resto` is what follows the columns.
QString programasAntes(const QString& resto) {
    const QString primeira =
        u"X.CODACAO = (SELECT MIN(Y.CODACAO) FROM PPA_ACOES Y WHERE Y.CODPROG = A.CODPROG)"_s;
    return u"SELECT A.CODPROG, A.PROGRAMA, B.TIPO, B.NOME, B.OBJETIVO, A.JUSTIF,"
           " (SELECT E.CODAUDESP FROM PPA_ACOES X JOIN TABEMPRESA E ON E.EMPRESA = X.EMPRESA WHERE "_s +
           primeira +
           u") AS UG, (SELECT O.CODAUDESP FROM PPA_ACOES X JOIN TABORGAO O ON O.PODER = X.PODER"
           " AND O.ORGAO = X.ORGAO WHERE "_s +
           primeira +
           u") AS UO, (SELECT U.CODAUDESP FROM PPA_ACOES X JOIN TABUNIDADE U ON U.PODER = X.PODER"
           " AND U.ORGAO = X.ORGAO AND U.UNIDADE = X.UNIDADE WHERE "_s +
           primeira + u") AS UE "_s + resto;
}
QString programasIncluidosAntes() {
    return programasAntes(u"FROM PPA_PROGRAMA A LEFT JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA"
                          " WHERE A.TIPO_LANC = 'IN' AND EXISTS (SELECT 1 FROM PPA_CADASTRO C"
                          " WHERE C.CODLEI = A.CODLEI AND C.DTINIALT BETWEEN ? AND ?)"
                          " ORDER BY A.PROGRAMA, A.CODPROG"_s);
}
QString programasReenvioAntes() {
    return programasAntes(u"FROM PPA_PROGRAMA A JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA"
                          " WHERE B.REENVIO = 'S' ORDER BY A.PROGRAMA, A.CODPROG"_s);
}
QString programasEmVigorAntes(const QString& coluna) {
    return programasAntes(
        u"FROM PPA_PROGRAMA A LEFT JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA WHERE A."_s + coluna +
        u" = 'S' AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC <> 'NV' AND "_s +
        planning::sql::emVigor(u"A.CODLEI"_s, u"VP"_s) +
        u")) AND NOT EXISTS (SELECT 1 FROM PPA_PROGALT X WHERE X.CODPROG = A.CODPROG"
        " AND X.SITUACAO = 'EX' AND "_s +
        planning::sql::emVigor(u"X.CODLEI"_s, u"VX"_s) + u") ORDER BY A.PROGRAMA, A.CODPROG"_s);
}

// The PPA actions of one appropriation group, searched for the group.
// Parameters: 1 January x 5, the seven group values, 1 January.
QString acoesDoGrupoLoaAntes() {
    using planning::sql::emVigor;
    QString alteracoes;
    for (int k = 1; k <= 4; ++k)
        alteracoes += u", (SELECT COALESCE(SUM(COALESCE(X.META%1, 0)), 0) FROM PPA_ACAOALT X"
                      " WHERE X.CODACAO = A.CODACAO AND X.SITUACAO = 'AL' AND "_s.arg(k) +
                      emVigor(u"X.CODLEI"_s, u"VA%1"_s.arg(k)) + u")"_s;
    return u"SELECT A.CODACAO, A.TIPO_LANC, CASE WHEN "_s + emVigor(u"A.CODLEI"_s, u"VL"_s) +
           u" THEN 1 ELSE 0 END,"
           " COALESCE(A.META1, 0), COALESCE(A.META2, 0), COALESCE(A.META3, 0), COALESCE(A.META4, 0)"_s +
           alteracoes +
           u", CASE WHEN EXISTS (SELECT 1 FROM PPA_ACAOALT Y WHERE Y.CODACAO = A.CODACAO"
           " AND (COALESCE(Y.META1, 0) <> 0 OR COALESCE(Y.META2, 0) <> 0"
           " OR COALESCE(Y.META3, 0) <> 0 OR COALESCE(Y.META4, 0) <> 0)) THEN 1 ELSE 0 END"
           " FROM PPA_ACOES A"
           " JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG"
           " JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA"
           " JOIN TABORGAO D ON D.PODER = A.PODER AND D.ORGAO = A.ORGAO"
           " JOIN TABUNIDADE F ON F.PODER = A.PODER AND F.ORGAO = A.ORGAO AND F.UNIDADE = A.UNIDADE"
           " WHERE C.CODAUDESP = ? AND D.CODAUDESP = ? AND F.CODAUDESP = ?"
           " AND A.FUNCAO = ? AND A.SUBFUNCAO = ? AND B.PROGRAMA = ? AND A.PROJATIV = ?"
           " AND NOT "_s +
           planning::sql::acaoExcluida() + u" ORDER BY A.CODACAO"_s;
}

// One program's total, each source searched for the program. Parameters:
// program, cut-off, program, cut-off, cut-off, program, cut-off, cut-off.
QString totalProgramaAntes(const QString& coluna) {
    using planning::sql::acaoExcluida;
    const QString expr =
        coluna.isEmpty()
            ? u"COALESCE(A.ANO1, 0) + COALESCE(A.ANO2, 0) + COALESCE(A.ANO3, 0) + COALESCE(A.ANO4, 0)"_s
        : QStringList{u"ANO1"_s, u"ANO2"_s, u"ANO3"_s, u"ANO4"_s}.contains(coluna)
            ? u"COALESCE(A."_s + coluna + u", 0)"_s
            : u"0"_s;
    const QString soma = u"(SELECT COALESCE(SUM("_s + expr + u"), 0) FROM "_s;
    const QString leiAl = planning::sql::emVigor(u"A.CODLEI"_s, u"VL"_s, u"TIPO_LANC = 'AL'"_s);
    return u"SELECT "_s + soma + u"PPA_ACOES A WHERE A.CODPROG = ? AND A.TIPO_LANC = 'NV' AND NOT "_s +
           acaoExcluida() + u") + "_s + soma +
           u"PPA_ACOES A WHERE A.CODPROG = ? AND A.TIPO_LANC = 'IN' AND "_s + leiAl + u" AND NOT "_s +
           acaoExcluida() + u") + "_s + soma + u"PPA_ACAOALT A WHERE A.CODPROG = ? AND "_s + leiAl +
           u" AND NOT "_s + acaoExcluida() + u") AS VALOR FROM RDB$DATABASE"_s;
}

// The PPA actions of one action row of the updated LOA with their year
// goal, searched for the row. Parameters: cut-off, the six row values
// (court codes, function, subfunction, action code), program, cut-off,
// cut-off.
QString metasAcaoLoaAtualizadaAntes(const QString& meta) {
    using planning::sql::emVigor;
    return u"SELECT A.CODACAO, CAST(COALESCE(A."_s + meta +
           u", 0) AS NUMERIC(14,2)) + CAST(COALESCE((SELECT SUM(X."_s + meta +
           u") FROM PPA_ACAOALT X WHERE X.CODACAO = A.CODACAO AND "_s + emVigor(u"X.CODLEI"_s, u"VX"_s) +
           u"), 0) AS NUMERIC(14,2))"
           " FROM PPA_ACOES A"
           " JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG"
           " JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA"
           " JOIN TABORGAO D ON D.PODER = A.PODER AND D.ORGAO = A.ORGAO"
           " JOIN TABUNIDADE F ON F.PODER = A.PODER AND F.ORGAO = A.ORGAO AND F.UNIDADE = A.UNIDADE"
           " WHERE C.CODAUDESP = ? AND D.CODAUDESP = ? AND F.CODAUDESP = ?"
           " AND A.FUNCAO = ? AND A.SUBFUNCAO = ? AND A.PROJATIV = ? AND B.PROGRAMA = ?"
           " AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND "_s +
           emVigor(u"A.CODLEI"_s, u"VI"_s) + u")) AND NOT "_s + planning::sql::acaoExcluida() +
           u" ORDER BY A.CODACAO"_s;
}

// One program's indicators in force by a date, searched for the program by
// its CODPROG (`coluna` "A.CODPROG") or its code ("B.PROGRAMA").
// Parameters: date, program, date, date.
QString metasDoProgramaAntes(const QString& coluna) {
    using planning::sql::emVigor;
    return u"SELECT A.CODMETA, A.CODTCE, A.DESCRICAO, A.UNIDADE,"
           " COALESCE(A.INDICER, 0) + COALESCE(M.INDICER, 0) AS INDICER,"
           " COALESCE(A.INDICEF, 0) + COALESCE(M.INDICEF, 0) AS INDICEF,"
           " COALESCE(A.ANO1, 0) + COALESCE(M.ANO1, 0) AS ANO1, COALESCE(A.ANO2, 0) + COALESCE(M.ANO2, 0) AS "
           "ANO2,"
           " COALESCE(A.ANO3, 0) + COALESCE(M.ANO3, 0) AS ANO3, COALESCE(A.ANO4, 0) + COALESCE(M.ANO4, 0) AS "
           "ANO4"
           " FROM PPA_METAS A"
           " JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG"
           " LEFT JOIN (SELECT X.CODMETA, SUM(X.INDICER) AS INDICER, SUM(X.INDICEF) AS INDICEF,"
           " SUM(X.ANO1) AS ANO1, SUM(X.ANO2) AS ANO2, SUM(X.ANO3) AS ANO3, SUM(X.ANO4) AS ANO4"
           " FROM PPA_METAALT X WHERE "_s +
           emVigor(u"X.CODLEI"_s, u"VM"_s) + u" GROUP BY X.CODMETA) M ON M.CODMETA = A.CODMETA WHERE "_s +
           coluna + u" = ? AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND "_s +
           emVigor(u"A.CODLEI"_s, u"VI"_s) + u")) AND NOT "_s + planning::sql::metaExcluida() +
           u" ORDER BY A.CODMETA"_s;
}

// A statement run once for each program, as one statement: each program's
// run a sub-select of the program (its parameter the program's `coluna`).
QString paraCadaPrograma(QString sql, const QString& coluna) {
    sql.replace(u" = ? AND (A.TIPO_LANC"_s, u" = P0."_s + coluna + u" AND (A.TIPO_LANC"_s);
    sql.remove(u" ORDER BY A.CODMETA"_s);
    return u"SELECT P0.CODPROG FROM PPA_PROGRAMA P0 WHERE EXISTS ("_s + sql + u")"_s;
}

// ---- the plan: what is read for each row ----

// One node of a plan: a stream ("A INDEX (PK_X)", "B NATURAL") or a
// kind (JOIN, SORT, HASH, MERGE or none) over its members in order.
struct NoPlano {
    QString fluxo;
    QString tipo;
    std::vector<NoPlano> membros;
};

NoPlano lePlano(const QString& s, qsizetype& i) {
    while (i < s.size() && s[i] == u' ')
        ++i;
    NoPlano no;
    static const QRegularExpression tipo(u"\\G(JOIN|SORT|HASH|MERGE)? ?\\("_s);
    const auto m =
        tipo.match(s, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (m.hasMatch()) {
        no.tipo = m.captured(1);
        i = m.capturedEnd();
        for (;;) {
            no.membros.push_back(lePlano(s, i));
            while (i < s.size() && s[i] == u' ')
                ++i;
            if (i >= s.size() || s[i++] == u')') break; // else a ','
        }
        return no;
    }
    int nivel = 0;
    const qsizetype inicio = i;
    for (; i < s.size(); ++i) {
        if (s[i] == u'(')
            ++nivel;
        else if (s[i] == u')' && nivel-- == 0)
            break;
        else if (s[i] == u',' && nivel == 0)
            break;
    }
    no.fluxo = s.mid(inicio, i - inicio).trimmed();
    return no;
}

// Every stream of a node.
void fluxos(const NoPlano& no, QStringList& r) {
    if (!no.fluxo.isEmpty()) r << no.fluxo;
    for (const NoPlano& m : no.membros)
        fluxos(m, r);
}

// The streams read again for each row of the streams before them: every
// member but the first of a nested-loop JOIN, at any depth.
void lidosPorLinha(const NoPlano& no, QStringList& r) {
    for (std::size_t k = 0; k < no.membros.size(); ++k) {
        if (no.tipo == u"JOIN" && k > 0)
            fluxos(no.membros[k], r);
        else
            lidosPorLinha(no.membros[k], r);
    }
}

// The reads a statement makes for each row of another without a table's
// primary key: a sub-select's stream (its plan runs for each row) or a
// stream read again for each row of a join, that reads its table whole
// (NATURAL), walks an index in order (ORDER) or searches an index other than
// a primary key (the entity's index returns every action of the entity).
QStringList buscasPorLinhaSemChave(db::Transaction& tx, const QString& sql) {
    QSet<QString> chaves;
    for (const QStringList& l : ler(tx, u"SELECT TRIM(RDB$INDEX_NAME) FROM RDB$RELATION_CONSTRAINTS"
                                        " WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"_s))
        chaves.insert(l.value(0));
    QStringList planos = db::Statement(tx, sql).plan().split(u'\n', Qt::SkipEmptyParts);
    QStringList porLinha;
    for (qsizetype k = 0; k < planos.size(); ++k) {
        QString texto = planos[k].trimmed();
        if (!texto.startsWith(u"PLAN "_s)) continue;
        qsizetype i = 5;
        const NoPlano no = lePlano(texto, i);
        // The statement's own plan is the last; the others are sub-selects.
        if (k + 1 < planos.size())
            fluxos(no, porLinha);
        else
            lidosPorLinha(no, porLinha);
    }
    static const QRegularExpression indice(u"INDEX \\(([^)]*)\\)"_s);
    QStringList r;
    for (const QString& f : porLinha) {
        bool porChave = !f.contains(u" NATURAL"_s) && !f.contains(u" ORDER "_s);
        const auto m = indice.match(f);
        if (!m.hasMatch()) porChave = false;
        for (const QString& nome : m.captured(1).split(u',', Qt::SkipEmptyParts))
            porChave = porChave && chaves.contains(nome.trimmed());
        if (!porChave) r << f;
    }
    return r;
}

class PassadaUnicaPlanejamento : public ::testing::Test {
protected:
    test::TestDatabase banco = test::TestDatabase::fromSchema(u"voxa"_s, QString::fromUtf8(kFixture));
};

// ---- the initial LOA's checks ----

// The memo lines of the budget lines without an LDO action, written from
// the former statement's rows (FICHA, entity, CODLO, CFPRO; a NULL as
// nothing).
QStringList linhasFichasSemAcao(const Linhas& linhas) {
    const auto texto = [](const QString& v) { return v == u"<NULL>" ? QString() : v; };
    QStringList r;
    for (const QStringList& l : linhas)
        r << u"ERRO: Funcional da Ficha: "_s + l.value(0) + u" (Empresa: "_s + texto(l.value(1)) +
                 u", CODLO: "_s + texto(l.value(2)) + u", CFPRO: "_s + texto(l.value(3)) +
                 u") não consta na LDO do exercício!!! "_s;
    return r;
}

// The FICHAs the memo lines name.
QStringList fichasDasLinhas(const QStringList& linhas) {
    static const QRegularExpression ficha(u"^ERRO: Funcional da Ficha: (\\d+) "_s);
    QStringList r;
    for (const QString& l : linhas)
        r << ficha.match(l).captured(1);
    return r;
}

TEST_F(PassadaUnicaPlanejamento, InitialLoaChecksGiveTheFormerRows) {
    planning::TdmInicial dm(banco.connection());
    const QStringList fichas = planning::loa::fichasSemAcaoLdo(dm);
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_EQ(fichas, linhasFichasSemAcao(ler(tx, QString::fromLatin1(kFichasSemAcaoLdoAntes))));
    // Each compared column alone (101 to 108), a program outside the LDO
    // (109), another entity (110), a NULL in the key (111, 112), programs
    // outside the LDO (116, 117); not a line of key K (100, 115), its action
    // code or program followed by a blank (113, 118) or two actions (114).
    EXPECT_EQ(fichasDasLinhas(fichas),
              (QStringList{u"101"_s, u"102"_s, u"103"_s, u"104"_s, u"105"_s, u"106"_s, u"107"_s, u"108"_s,
                           u"109"_s, u"110"_s, u"111"_s, u"112"_s, u"116"_s, u"117"_s}));
    EXPECT_EQ(fichas.value(10), u"ERRO: Funcional da Ficha: 111 (Empresa: 1, CODLO: 010101, CFPRO: ) não "
                                u"consta na LDO do exercício!!! "_s);

    const Linhas programas = ler(tx, QString(planning::sql::kProgramasForaDaLdo));
    EXPECT_EQ(programas, ler(tx, QString::fromLatin1(kProgramasForaDaLdoAntes)));
    // The line without a program, whatever LDO program has none; 0001 with a
    // blank after it is 0001.
    EXPECT_EQ(coluna(programas, 0), (QStringList{u"<NULL>"_s, u"0002"_s, u"0009"_s}));
}

// The keys compared as the database compares them: an action's trailing
// blanks do not count (120 finds action 50), an empty text is blanks (121
// and 123 find action 51) but not NULL (122), a leading blank (124) and
// another case (125) count.
TEST_F(PassadaUnicaPlanejamento, InitialLoaChecksCompareKeysAsTheDatabase) {
    banco.exec(uR"sql(
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (50, 1, 1, 'NV', '2050 ', 1, '01', '01', '01', '04', '122');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (51, 1, 1, 'NV', '', 1, '01', '01', '01', '04', '122');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO) VALUES (52, 1, 1, 'NV', 'A001', 1, '01', '01', '01', '04', '122');
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (120, 1, '01', '01', '01', '010101', '04', '122', '0001', '2050', '04.122.0001.2050', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (121, 1, '01', '01', '01', '010101', '04', '122', '0001', '', '04.122.0001.', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (122, 1, '01', '01', '01', '010101', '04', '122', '0001', NULL, '04.122.0001.', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (123, 1, '01', '01', '01', '010101', '04', '122', '0001', '   ', '04.122.0001.', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (124, 1, '01', '01', '01', '010101', '04', '122', '0001', ' 2050', '04.122.0001. 2050', '3.3.90.30', 10);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (125, 1, '01', '01', '01', '010101', '04', '122', '0001', 'a001', '04.122.0001.a001', '3.3.90.30', 10);
)sql"_s);
    planning::TdmInicial dm(banco.connection());
    const QStringList fichas = planning::loa::fichasSemAcaoLdo(dm);
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_EQ(fichas, linhasFichasSemAcao(ler(tx, QString::fromLatin1(kFichasSemAcaoLdoAntes))));
    const QStringList novas = fichasDasLinhas(fichas).filter(QRegularExpression(u"^12[0-9]$"_s));
    EXPECT_EQ(novas, (QStringList{u"122"_s, u"124"_s, u"125"_s}));
}

TEST_F(PassadaUnicaPlanejamento, InitialLoaChecksWithoutActionsOrBudget) {
    planning::TdmInicial dm(banco.connection());
    {
        banco.exec(u"DELETE FROM PPA_ACOES; UPDATE PPA_PROGRAMA SET LDO = 'N';"_s);
        const QStringList fichas = planning::loa::fichasSemAcaoLdo(dm);
        db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        EXPECT_EQ(fichas.size(), 19);
        EXPECT_EQ(fichas, linhasFichasSemAcao(ler(tx, QString::fromLatin1(kFichasSemAcaoLdoAntes))));
        EXPECT_EQ(ler(tx, QString(planning::sql::kProgramasForaDaLdo)),
                  ler(tx, QString::fromLatin1(kProgramasForaDaLdoAntes)));
    }
    banco.exec(u"DELETE FROM DESORC;"_s);
    EXPECT_TRUE(planning::loa::fichasSemAcaoLdo(dm).isEmpty());
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_TRUE(ler(tx, QString(planning::sql::kProgramasForaDaLdo)).empty());
}

// ---- the projects/activities included in a quadrimester ----

struct PeriodoInclusao {
    const char* nome;
    QDate inicio, fim;
    QStringList incluidas;
};

void PrintTo(const PeriodoInclusao& q, std::ostream* os) {
    *os << q.nome;
}

class AcoesIncluidas : public PassadaUnicaPlanejamento,
                       public ::testing::WithParamInterface<PeriodoInclusao> {};

TEST_P(AcoesIncluidas, TheFormerRows) {
    const PeriodoInclusao& q = GetParam();
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    const Linhas acoes = ler(tx, planning::sql::acoesIncluidas(), {q.inicio, q.fim, q.inicio});
    EXPECT_EQ(acoes, ler(tx, QString::fromLatin1(kAcoesIncluidasAntes), {q.inicio, q.fim, q.inicio}));
    EXPECT_EQ(coluna(acoes, 0), q.incluidas);
}

// February's 3003 and 3012; June's 3001 (with its register row), the NULL
// one, 3010 and 3011, not 3002 nor "3007 " (plan actions), 3003 (February)
// or 3004 (no program); October's 3006; never 3005 nor 3008 (a law without
// a date, no law).
INSTANTIATE_TEST_SUITE_P(
    PassadaUnica, AcoesIncluidas,
    ::testing::Values(
        PeriodoInclusao{"First", QDate(2024, 1, 1), QDate(2024, 4, 30), {u"3003"_s, u"3012"_s}},
        PeriodoInclusao{
            "Second", QDate(2024, 5, 1), QDate(2024, 8, 31), {u"<NULL>"_s, u"3001"_s, u"3010"_s, u"3011"_s}},
        PeriodoInclusao{"Third", QDate(2024, 9, 1), QDate(2024, 12, 31), {u"3006"_s}},
        PeriodoInclusao{"WholeYear",
                        QDate(2024, 1, 1),
                        QDate(2024, 12, 31),
                        {u"<NULL>"_s, u"3001"_s, u"3003"_s, u"3006"_s, u"3010"_s, u"3011"_s, u"3012"_s}}),
    [](const ::testing::TestParamInfo<PeriodoInclusao>& i) { return std::string(i.param.nome); });

// ---- the program rows ----

TEST_F(PassadaUnicaPlanejamento, ProgramRowsGiveTheFormerRows) {
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (const auto& [inicio, fim] :
         {std::pair{QDate(2024, 1, 1), QDate(2024, 4, 30)}, std::pair{QDate(2024, 5, 1), QDate(2024, 8, 31)}})
        EXPECT_EQ(ler(tx, planning::sql::programasIncluidos(), {inicio, fim}),
                  ler(tx, programasIncluidosAntes(), {inicio, fim}));
    EXPECT_EQ(ler(tx, planning::sql::programasReenvio()), ler(tx, programasReenvioAntes()));
    for (const QString& filtro : {u"PPA"_s, u"LDO"_s})
        for (const QDate& corte : {QDate(2024, 4, 30), QDate(2024, 8, 31), QDate(2024, 12, 31)})
            EXPECT_EQ(ler(tx, planning::sql::programasEmVigor(filtro), {corte, corte}),
                      ler(tx, programasEmVigorAntes(filtro), {corte, corte}))
                << qPrintable(filtro) << ' ' << qPrintable(corte.toString(Qt::ISODate));

    // The first action's codes: 0003's is action 20 (an entity without a
    // row, organ and unit 01.02.01), the program without a code's is 15,
    // 0006 has none; 0005 is excluded from June on.
    const Linhas agosto =
        ler(tx, planning::sql::programasEmVigor(u"LDO"_s), {QDate(2024, 8, 31), QDate(2024, 8, 31)});
    EXPECT_EQ(agosto, (Linhas{
                          {u"4"_s, u"<NULL>"_s, u"<NULL>"_s, u"<NULL>"_s, u"<NULL>"_s, u"Sem codigo"_s,
                           u"10"_s, u"11"_s, u"111"_s},
                          {u"1"_s, u"0001"_s, u"P"_s, u"GESTAO"_s, u"Gerir"_s, u"Gestao"_s, u"10"_s, u"11"_s,
                           u"111"_s},
                          {u"3"_s, u"0003"_s, u"P"_s, u"ENSINO"_s, u"Ensinar"_s, u"Vagas"_s, u"<NULL>"_s,
                           u"12"_s, u"121"_s},
                          {u"6"_s, u"0006"_s, u"<NULL>"_s, u"<NULL>"_s, u"<NULL>"_s, u"Nada"_s, u"<NULL>"_s,
                           u"<NULL>"_s, u"<NULL>"_s},
                      }));
}

// ---- the initial LOA's action groups and the programs' totals ----

// Beside the fixture: entity 3 (the court code of entity 1), the plan's
// first year (2022) and an LDO law of 2024 (its year column ANO3); goals,
// years and alterations. The appropriation groups and their actions: key K
// (10 11 111 04 122 0001 2001) has 10 (no goal) and 53 (its action code
// followed by a blank, goal 4, alterations of February and October), not
// 15 (a program without a code); entity 2's group has 50 (goal 6, excluded
// in February), not K's; 2012 has 16 (no goal, an alteration with a goal
// of a law without a date), 17 (goal 2, a NULL goal, excluded in June) and
// 51 (included in June, goal 5), and line 121 (function " 04") the same
// group again; the line without an action code has 52 (a blank action
// code), not 14 (NULL); the line without a program not 15; 0002 2010 has
// 12 (no goal, an alteration with a goal in February); line 120 (01.02.01,
// 12 361 0003 3010) has 20 (entity 3, included in June, goal 3). The
// alterations the totals take besides: 17's of February (until it is
// excluded), 10's under program 2 and under none,
// 13's of a law that is not an alteration law, and one of an action that
// does not exist, under 0006.
const char* const kGruposETotais = R"SQL(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'AUTARQUIA', 10);
UPDATE PPA_CADASTRO SET ANOINI = 2022 WHERE CODLEI = 1;
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTINIALT, MODULO, TIPO_LANC, ANOINI) VALUES (6, '600', '2023-11-30', '2024-01-01', 'LDO', 'NV', 2024);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, META1) VALUES (50, 1, 1, 'NV', '2001', 2, '01', '01', '01', '04', '122', 6);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, META1) VALUES (51, 1, 3, 'IN', '2012', 1, '01', '01', '01', '04', '122', 5);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, META1) VALUES (52, 1, 1, 'NV', '', 1, '01', '01', '01', '04', '122', 7);
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, META1) VALUES (53, 1, 1, 'NV', '2001 ', 1, '01', '01', '01', '04', '122', 4);
UPDATE PPA_ACOES SET META1 = 2, META2 = NULL WHERE CODACAO = 17;
UPDATE PPA_ACOES SET META1 = 3 WHERE CODACAO = 20;
UPDATE PPA_ACOES SET ANO1 = CODACAO + 0.25, ANO2 = 2 * CODACAO, ANO3 = IIF(MOD(CODACAO, 3) = 0, NULL, 3), ANO4 = 0.01 * CODACAO;
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, META1, META2, ANO1, ANO3) VALUES (53, 1, 2, 'AL', 1, 2, 1.5, 0.75);
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, META1, ANO1, ANO3) VALUES (53, 1, 4, 'AL', 100, 7, 8);
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO) VALUES (17, 1, 3, 'EX');
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, ANO1, ANO3) VALUES (17, 1, 2, 'AL', 70, 71);
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, META3, ANO1) VALUES (16, 1, 5, 'AL', 9, 1000);
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO) VALUES (50, 1, 2, 'EX');
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, META1, ANO1, ANO3) VALUES (12, 2, 2, 'AL', 1, 2.5, NULL);
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, ANO1, ANO3) VALUES (10, 2, 3, 'AL', 30, 31);
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, ANO1) VALUES (10, NULL, 4, 'AL', 40);
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, META4, ANO1) VALUES (13, 1, 1, 'AL', 3, 50);
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, ANO1, ANO3) VALUES (99, 6, 3, 'AL', 60, 61);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (120, 1, '01', '02', '01', '010201', '12', '361', '0003', '3010', '12.361.0003.3010', '3.3.90.30', 40);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC) VALUES (121, 1, '01', '01', '01', '010101', ' 04', '122', '0001', '2012', ' 04.122.0001.2012', '3.3.90.30', 5);
)SQL";

class GruposETotais : public PassadaUnicaPlanejamento {
protected:
    void SetUp() override { banco.exec(QString::fromUtf8(kGruposETotais)); }
};

using planning::loa::AcaoCandidata;
using planning::loa::DadosAcaoLoa;

QString texto(const std::optional<int>& v) {
    return v ? QString::number(*v) : u"-"_s;
}

// A group as it reads: court codes, function, subfunction, program, action code.
QString rotulo(const DadosAcaoLoa& g) {
    return QStringList{texto(g.ug), texto(g.uo), texto(g.ue), g.funcao, g.subfuncao, g.programa, g.projativ}
        .join(u' ');
}

// An action as a line of text, so that a difference reads.
std::string texto(const AcaoCandidata& a) {
    QStringList r{QString::number(a.codacao), a.tipoLanc, a.leiEmVigor ? u"lei"_s : u"-"_s};
    for (const Money& m : a.metas)
        r << m.toString();
    for (const Money& m : a.alteracoes)
        r << m.toString();
    r << (a.alteracaoComMeta ? u"com meta"_s : u"-"_s);
    return r.join(u' ').toStdString();
}

std::string texto(const Money& m) {
    return m.toString().toStdString();
}

std::vector<std::string> textos(const std::vector<AcaoCandidata>& acoes) {
    std::vector<std::string> r;
    for (const AcaoCandidata& a : acoes)
        r.push_back(texto(a));
    return r;
}

// The former statement's actions of a group, bound as each group bound it.
std::vector<AcaoCandidata> acoesDoGrupoAntes(db::Transaction& tx, const DadosAcaoLoa& g, const QDate& d) {
    db::Statement st(tx, acoesDoGrupoLoaAntes());
    st.bindAll({d, d, d, d, d, *g.ug, *g.uo, *g.ue, g.funcao, g.subfuncao, g.programa, g.projativ, d});
    std::vector<AcaoCandidata> r;
    for (auto rows = st.query(); rows.next();)
        r.push_back({.codacao = rows.toInt(0),
                     .tipoLanc = rows.toString(1).trimmed(),
                     .leiEmVigor = rows.toInt(2) == 1,
                     .metas = {rows.toMoney(3), rows.toMoney(4), rows.toMoney(5), rows.toMoney(6)},
                     .alteracoes = {rows.toMoney(7), rows.toMoney(8), rows.toMoney(9), rows.toMoney(10)},
                     .alteracaoComMeta = rows.toInt(11) == 1});
    return r;
}

// Each group's actions are the former statement's, run for the group; the
// action and goal chosen from them are the file's. Before, on and after
// the alterations of February, June and October.
TEST_F(GruposETotais, InitialLoaGroupsTakeTheFormerActions) {
    planning::TdmInicial dm(banco.connection());
    const struct {
        QDate d;
        // The chosen action and its goal of the year (ANO1) by group; the
        // other groups have none.
        std::map<QString, std::pair<int, const char*>> escolhidas;
    } casos[] = {
        {QDate(2024, 1, 1),
         {{u"10 11 111 04 122 0001 2001"_s, {53, "4.00"}},
          {u"20 11 111 04 122 0001 2001"_s, {50, "6.00"}},
          {u"10 11 111 04 122 0001 2012"_s, {17, "2.00"}},
          {u"10 11 111 04 122 0001 "_s, {52, "7.00"}},
          {u"10 11 111 04 122 0002 2010"_s, {12, "0.00"}}}},
        {QDate(2024, 7, 1),
         {{u"10 11 111 04 122 0001 2001"_s, {53, "5.00"}},
          {u"10 11 111 04 122 0001 2012"_s, {51, "5.00"}},
          {u"10 11 111 04 122 0001 "_s, {52, "7.00"}},
          {u"10 11 111 04 122 0002 2010"_s, {12, "1.00"}},
          {u"10 12 121 12 361 0003 3010"_s, {20, "3.00"}}}},
        {QDate(2024, 12, 31),
         {{u"10 11 111 04 122 0001 2001"_s, {53, "105.00"}},
          {u"10 11 111 04 122 0001 2012"_s, {51, "5.00"}},
          {u"10 11 111 04 122 0001 "_s, {52, "7.00"}},
          {u"10 11 111 04 122 0002 2010"_s, {12, "1.00"}},
          {u"10 12 121 12 361 0003 3010"_s, {20, "3.00"}}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(qPrintable(c.d.toString(Qt::ISODate)));
        // The groups with the goal of each year column.
        std::vector<std::vector<DadosAcaoLoa>> porAno;
        for (const int ano : {0, 1, 2, 3})
            porAno.push_back(planning::loa::RETORNA_DADOSACOESLOA(dm, ano, c.d));
        const std::vector<DadosAcaoLoa>& grupos = porAno.front();
        ASSERT_EQ(grupos.size(), 18u);
        const auto acoes = planning::loa::acoesDosGruposLoa(dm, c.d);
        db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        int semCodigos = 0, comAcoes = 0;
        for (const DadosAcaoLoa& g : grupos) {
            SCOPED_TRACE(qPrintable(rotulo(g)));
            if (!g.ug || !g.uo || !g.ue) {
                ++semCodigos;
                EXPECT_FALSE(g.codacao);
                continue;
            }
            const std::vector<AcaoCandidata> antes = acoesDoGrupoAntes(tx, g, c.d);
            const auto agora =
                acoes.find({*g.ug, *g.uo, *g.ue, g.funcao, g.subfuncao, g.programa, g.projativ});
            EXPECT_EQ(textos(agora == acoes.end() ? std::vector<AcaoCandidata>{} : agora->second),
                      textos(antes));
            comAcoes += antes.empty() ? 0 : 1;
            const planning::loa::MetaEscolhida m = planning::loa::escolheAcao(antes);
            EXPECT_EQ(g.codacao, m.codacao);
            for (const int ano : {0, 1, 2, 3})
                EXPECT_EQ(texto(porAno[ano].at(&g - grupos.data()).meta1),
                          texto(planning::loa::metaDoAno(m, ano)))
                    << ano;
            const auto esperada = c.escolhidas.find(rotulo(g));
            if (esperada == c.escolhidas.end()) {
                EXPECT_FALSE(g.codacao);
                EXPECT_EQ(texto(g.meta1), "0.00");
            } else {
                EXPECT_EQ(g.codacao, esperada->second.first);
                EXPECT_EQ(texto(g.meta1), esperada->second.second);
            }
        }
        // Lines 102 and 104 have no organ or unit code.
        EXPECT_EQ(semCodigos, 2);
        EXPECT_GE(comAcoes, 6);
    }
}

// Without actions every group has none; without budget lines there is no
// group.
TEST_F(GruposETotais, InitialLoaGroupsWithoutActionsOrBudget) {
    planning::TdmInicial dm(banco.connection());
    banco.exec(u"DELETE FROM PPA_ACOES; DELETE FROM PPA_ACAOALT;"_s);
    const QDate d(2024, 7, 1);
    EXPECT_TRUE(planning::loa::acoesDosGruposLoa(dm, d).empty());
    const std::vector<DadosAcaoLoa> grupos = planning::loa::RETORNA_DADOSACOESLOA(dm, 0, d);
    EXPECT_EQ(grupos.size(), 18u);
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (const DadosAcaoLoa& g : grupos) {
        EXPECT_FALSE(g.codacao) << qPrintable(rotulo(g));
        if (g.ug && g.uo && g.ue) {
            EXPECT_TRUE(acoesDoGrupoAntes(tx, g, d).empty()) << qPrintable(rotulo(g));
        }
    }
    banco.exec(u"DELETE FROM DESORC;"_s);
    dm.Sumario = {};
    EXPECT_TRUE(planning::loa::RETORNA_DADOSACOESLOA(dm, 0, d).empty());
    EXPECT_EQ(dm.Sumario.qtdDadosAcao, 0);
}

// Every program's total, of each year column and of the four, is the former
// statement's, run for the program, at cut-offs before, on and after the
// alteration laws; a program without rows has 0. The data module hands each
// listed program its total.
TEST_F(GruposETotais, ProgramTotalsGiveTheFormerTotals) {
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    const QStringList codigos = coluna(ler(tx, u"SELECT CODPROG FROM PPA_PROGRAMA ORDER BY 1"_s), 0);
    ASSERT_EQ(codigos.size(), 6);
    const auto totalAntes = [&](const QString& col, int codprog, const QDate& c) {
        return ler(tx, totalProgramaAntes(col), {codprog, c, codprog, c, c, codprog, c, c}).at(0).at(0);
    };
    for (const QString& col : {QString(), u"ANO1"_s, u"ANO2"_s, u"ANO3"_s, u"ANO4"_s, u"0000"_s})
        for (const QDate& c :
             {QDate(2024, 1, 31), QDate(2024, 4, 30), QDate(2024, 6, 1), QDate(2024, 12, 31)}) {
            SCOPED_TRACE(qPrintable(col + u' ' + c.toString(Qt::ISODate)));
            std::map<QString, Money> agora;
            for (const QStringList& l : ler(tx, planning::sql::totaisProgramas(col), {c, c, c, c}))
                agora[l.at(0)] = *Money::parse(l.at(1));
            for (const QString& p : codigos)
                EXPECT_EQ(texto(agora.count(p) ? agora[p] : Money()),
                          texto(*Money::parse(totalAntes(col, p.toInt(), c))))
                    << qPrintable(p);
        }
    // Program 0003's included actions 20 and 21 count from June; 0006's only
    // row is an alteration of June; 10's alteration of June under program 2.
    const auto total = [&](const QString& col, const QDate& c, const char* p) {
        for (const QStringList& l : ler(tx, planning::sql::totaisProgramas(col), {c, c, c, c}))
            if (l.at(0) == QLatin1String(p)) return l.at(1).toStdString();
        return std::string();
    };
    EXPECT_EQ(total(u"ANO1"_s, QDate(2024, 4, 30), "3"), "");
    EXPECT_EQ(total(u"ANO1"_s, QDate(2024, 6, 1), "3"), "41.50");
    EXPECT_EQ(total(u"ANO3"_s, QDate(2024, 6, 1), "6"), "61.00");

    planning::TdmInicial dm(banco.connection());
    const planning::Periodo junho{QDate(2024, 5, 1), QDate(2024, 8, 31), QDate(2024, 1, 1)};
    for (const QString& lista : {u"PPA"_s, u"LDO"_s, u"CADASTRO"_s}) {
        SCOPED_TRACE(qPrintable(lista));
        dm.RETORNA_PROGRAMA(lista, planning::TipoLista::Quadrimestre, junho);
        ASSERT_FALSE(dm.CdsPrograma.empty());
        Money soma;
        for (const planning::LinhaPrograma& p : dm.CdsPrograma) {
            EXPECT_EQ(texto(p.total), texto(*Money::parse(totalAntes(lista == u"LDO" ? u"ANO3"_s : QString(),
                                                                     p.codprog, junho.fim))))
                << p.codprog;
            soma += p.total;
        }
        EXPECT_EQ(texto(dm.Sumario.totalPrograma), texto(soma));
    }
}

// Without actions or alterations every program's total is 0; without
// programs the lists are empty.
TEST_F(GruposETotais, ProgramTotalsWithoutActionsOrPrograms) {
    banco.exec(u"DELETE FROM PPA_ACOES; DELETE FROM PPA_ACAOALT;"_s);
    planning::TdmInicial dm(banco.connection());
    const planning::Periodo ano{QDate(2024, 9, 1), QDate(2024, 12, 31), QDate(2024, 1, 1)};
    dm.RETORNA_PROGRAMA(u"PPA"_s, planning::TipoLista::Quadrimestre, ano);
    ASSERT_FALSE(dm.CdsPrograma.empty());
    for (const planning::LinhaPrograma& p : dm.CdsPrograma)
        EXPECT_EQ(texto(p.total), "0.00") << p.codprog;
    EXPECT_EQ(texto(dm.Sumario.totalPrograma), "0.00");
    banco.exec(u"DELETE FROM PPA_PROGRAMA;"_s);
    dm.RETORNA_PROGRAMA(u"PPA"_s, planning::TipoLista::Quadrimestre, ano);
    EXPECT_TRUE(dm.CdsPrograma.empty());
    EXPECT_EQ(texto(dm.Sumario.totalPrograma), "0.00");
}

// ---- the updated LOA's action goals ----

// The updated budget: the initial budget's lines, and an alteration with a
// goal of action 10 (of key K) of February, under program 0002.
const char* const kOrcamentoAtualizado = R"SQL(
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, EXTRA, DOTAC)
  SELECT FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, 'N', DOTAC FROM DESORC;
INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, META1, META3) VALUES (10, 2, 2, 'AL', 3, 0.5);
)SQL";

using planning::loa::AcaoLoa;
using planning::loa::SaldoMeta;

std::vector<std::string> textos(const std::vector<SaldoMeta>& metas) {
    std::vector<std::string> r;
    for (const SaldoMeta& m : metas)
        r.push_back(QString::number(m.codacao).toStdString() + '=' + m.saldo.toString().toStdString());
    return r;
}

// An action row as it reads.
QString rotulo(const QString& programa, const AcaoLoa& a) {
    return QStringList{texto(a.ug), texto(a.uo), texto(a.ue), a.funcao, a.subfuncao, programa, a.projativ}
        .join(u' ');
}

// The action rows of the updated LOA at the cut-off (BUSCA_LOA), and one row
// of every PPA action's own columns as a row reads them (trimmed), NULLs
// and all: each with its program.
std::vector<std::pair<QString, AcaoLoa>> linhasDeAcao(planning::TdmInicial& dm, db::Transaction& tx,
                                                      const QDate& corte) {
    std::vector<std::pair<QString, AcaoLoa>> r;
    for (const auto& [programa, linhas] : planning::loa::BUSCA_LOA(dm, corte))
        for (const AcaoLoa& a : linhas)
            r.emplace_back(programa, a);
    db::Statement st(tx, u"SELECT C.CODAUDESP, D.CODAUDESP, F.CODAUDESP, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA,"
                         " A.PROJATIV FROM PPA_ACOES A LEFT JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG"
                         " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA"
                         " LEFT JOIN TABORGAO D ON D.PODER = A.PODER AND D.ORGAO = A.ORGAO"
                         " LEFT JOIN TABUNIDADE F ON F.PODER = A.PODER AND F.ORGAO = A.ORGAO"
                         " AND F.UNIDADE = A.UNIDADE ORDER BY A.CODACAO"_s);
    for (auto rows = st.query(); rows.next();)
        r.emplace_back(rows.toString(5).trimmed(), AcaoLoa{.ug = planning::loa::codigo(rows, 0),
                                                           .uo = planning::loa::codigo(rows, 1),
                                                           .ue = planning::loa::codigo(rows, 2),
                                                           .funcao = rows.toString(3).trimmed(),
                                                           .subfuncao = rows.toString(4).trimmed(),
                                                           .projativ = rows.toString(6).trimmed()});
    return r;
}

// The former statement's actions of a row, bound as each row bound it; none
// for a row whose court codes are unknown, which ran none.
std::vector<SaldoMeta> metasDaAcaoAntes(db::Transaction& tx, const QString& meta, const QString& programa,
                                        const AcaoLoa& a, const QDate& corte) {
    std::vector<SaldoMeta> r;
    if (!a.ug || !a.uo || !a.ue) return r;
    db::Statement st(tx, metasAcaoLoaAtualizadaAntes(meta));
    st.bindAll({corte, *a.ug, *a.uo, *a.ue, a.funcao, a.subfuncao, a.projativ, programa, corte, corte});
    for (auto rows = st.query(); rows.next();)
        r.push_back({rows.toInt(0), rows.toMoney(1)});
    return r;
}

// Each action row's PPA actions and goals, of every year column, are the
// former statement's, run for the row, at cut-offs before, on and after the
// laws of February, June and October (the law without a date never in
// force): another entity's action, one of another entity of the same court
// code, NULL and blank keys, keys followed by a blank, actions excluded and
// included around their laws, alterations under another program or none.
TEST_F(GruposETotais, UpdatedLoaActionGoalsTakeTheFormerActions) {
    banco.exec(QString::fromUtf8(kOrcamentoAtualizado));
    planning::TdmInicial dm(banco.connection());
    const QDate cortes[] = {QDate(2024, 1, 31), QDate(2024, 2, 1),  QDate(2024, 5, 31),
                            QDate(2024, 6, 1),  QDate(2024, 9, 30), QDate(2024, 12, 31)};
    // The rows of key K, of 2012, of line 111 (no action code), of entity
    // 2 and of line 120 (entity 3's action).
    const QString k = u"10 11 111 04 122 0001 2001"_s, k2012 = u"10 11 111 04 122 0001 2012"_s,
                  semCodigo = u"10 11 111 04 122 0001 "_s, entidade2 = u"20 11 111 04 122 0001 2001"_s,
                  entidade3 = u"10 12 121 12 361 0003 3010"_s;
    const struct {
        QDate corte;
        const char* meta;
        QString linha;
        std::vector<std::string> acoes;
    } fixados[] = {
        {QDate(2024, 1, 31), "META1", k, {"10=0.00", "53=4.00"}},
        {QDate(2024, 2, 1), "META1", k, {"10=3.00", "53=5.00"}},
        {QDate(2024, 12, 31), "META1", k, {"10=3.00", "53=105.00"}},
        {QDate(2024, 2, 1), "META3", k, {"10=0.50", "53=0.00"}},
        {QDate(2024, 5, 31), "META1", k2012, {"16=0.00", "17=2.00"}},
        {QDate(2024, 6, 1), "META1", k2012, {"16=0.00", "51=5.00"}},
        {QDate(2024, 12, 31), "META3", k2012, {"16=0.00", "51=0.00"}},
        {QDate(2024, 1, 31), "META1", semCodigo, {"52=7.00"}},
        {QDate(2024, 1, 31), "META1", entidade2, {"50=6.00"}},
        {QDate(2024, 2, 1), "META1", entidade2, {}},
        {QDate(2024, 5, 31), "META1", entidade3, {}},
        {QDate(2024, 6, 1), "META1", entidade3, {"20=3.00"}},
    };
    for (const QDate& corte : cortes)
        for (const QString& meta : {u"META1"_s, u"META2"_s, u"META3"_s, u"META4"_s}) {
            SCOPED_TRACE(qPrintable(corte.toString(Qt::ISODate) + u' ' + meta));
            const planning::loa::MetasDasAcoes metas = planning::loa::metasDasAcoes(dm, meta, corte);
            db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
            const auto linhas = linhasDeAcao(dm, tx, corte);
            ASSERT_GE(linhas.size(), 40u);
            std::size_t comAcoes = 0, comDuas = 0;
            for (const auto& [programa, a] : linhas) {
                SCOPED_TRACE(qPrintable(rotulo(programa, a)));
                const std::vector<SaldoMeta> antes = metasDaAcaoAntes(tx, meta, programa, a, corte);
                const std::vector<SaldoMeta>& agora = planning::loa::metasDaAcao(metas, programa, a);
                EXPECT_EQ(textos(agora), textos(antes));
                comAcoes += antes.empty() ? 0 : 1;
                comDuas += antes.size() >= 2 ? 1 : 0;
            }
            EXPECT_GE(comAcoes, 10u);
            EXPECT_GE(comDuas, 2u);
            for (const auto& f : fixados) {
                if (f.corte != corte || meta != QLatin1String(f.meta)) continue;
                const auto linha = std::find_if(linhas.begin(), linhas.end(), [&](const auto& l) {
                    return rotulo(l.first, l.second) == f.linha;
                });
                ASSERT_NE(linha, linhas.end()) << qPrintable(f.linha);
                EXPECT_EQ(textos(planning::loa::metasDaAcao(metas, linha->first, linha->second)), f.acoes)
                    << qPrintable(f.linha);
            }
            // A row whose court codes are unknown has none, whatever its
            // other columns.
            AcaoLoa semUnidade{
                .ug = 10, .uo = 11, .funcao = u"04"_s, .subfuncao = u"122"_s, .projativ = u"2001"_s};
            EXPECT_TRUE(planning::loa::metasDaAcao(metas, u"0001"_s, semUnidade).empty());
        }
}

// Without actions every row has none.
TEST_F(GruposETotais, UpdatedLoaActionGoalsWithoutActions) {
    banco.exec(QString::fromUtf8(kOrcamentoAtualizado));
    banco.exec(u"DELETE FROM PPA_ACOES;"_s);
    planning::TdmInicial dm(banco.connection());
    const QDate corte(2024, 12, 31);
    const planning::loa::MetasDasAcoes metas = planning::loa::metasDasAcoes(dm, u"META1"_s, corte);
    EXPECT_TRUE(metas.empty());
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    const auto linhas = linhasDeAcao(dm, tx, corte);
    ASSERT_FALSE(linhas.empty());
    for (const auto& [programa, a] : linhas) {
        EXPECT_TRUE(planning::loa::metasDaAcao(metas, programa, a).empty());
        EXPECT_TRUE(metasDaAcaoAntes(tx, u"META1"_s, programa, a, corte).empty())
            << qPrintable(rotulo(programa, a));
    }
}

// ---- the programs' indicators ----

// Beside the fixture: programs 7 ("0001 ", the code 0001 followed by a
// blank), 8 (" 0001") and 9 (a blank code); indicators of program 1 (the
// plan's own, one without a court code and with a NULL index, one included
// in June, one by the law without a date, one court code followed by a
// blank), of 0002 (excluded in June), of the program without a code, of
// none, of a program that does not exist, of programs 7, 8 and 9, of 0003
// (an alteration of the law without a date, excluded in October), of 0005
// without a launch kind, of 0006 included without a law; alterations of
// February, June and October, some NULL. Inserted out of CODMETA order.
const char* const kIndicadores = R"SQL(
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (7, '0001 ', 'Gestao bis', 'NV', 1, 'S', 'S');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (8, ' 0001', 'Gestao ter', 'NV', 1, 'S', 'S');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (9, '', 'Em branco', 'NV', 1, 'S', 'S');
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, CODLEI) VALUES (9, 'M9', 7, 'Nove', 'un', 1, 2, 3, 4, 5, 6, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, INDICEF, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, CODLEI) VALUES (1, '101', 1, 'Atendimentos', '%', 10.5, 20.25, 1, 2, 3, 4, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, INDICEF, ANO1, TIPO_LANC, CODLEI) VALUES (2, NULL, 1, 'Sem codigo', 'un', NULL, 1, NULL, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, INDICEF, TIPO_LANC, CODLEI) VALUES (3, '103', 1, 'Incluida', 'un', 3, 3, 'IN', 3);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, TIPO_LANC, CODLEI) VALUES (4, '104', 1, 'Sem data', 'un', 4, 'IN', 5);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, TIPO_LANC, CODLEI) VALUES (5, '105', 2, 'Camara', 'un', 5, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, TIPO_LANC, CODLEI) VALUES (6, '106', 4, 'Sem programa', 'un', 6, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, TIPO_LANC, CODLEI) VALUES (7, '107', NULL, 'Nenhum', 'un', 7, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, TIPO_LANC, CODLEI) VALUES (8, '108', 99, 'Inexistente', 'un', 8, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, TIPO_LANC, CODLEI) VALUES (10, '110', 8, 'Dez', 'un', 10, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, TIPO_LANC, CODLEI) VALUES (11, '111', 3, 'Vagas', 'un', 11, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, TIPO_LANC, CODLEI) VALUES (12, '112', 5, 'Sem tipo', 'un', 12, NULL, 1);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, TIPO_LANC, CODLEI) VALUES (13, '113', 9, 'Branco', 'un', 13, 'NV', 1);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, TIPO_LANC, CODLEI) VALUES (14, '114', 6, 'Sem lei', 'un', 14, 'IN', NULL);
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, INDICER, TIPO_LANC, CODLEI) VALUES (15, '115 ', 1, 'Quinze', 'un', 15, 'NV', 1);
INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, INDICER, INDICEF, ANO1) VALUES (1, 2, 'AL', 1.5, NULL, 0.25);
INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, INDICEF, ANO1, ANO4) VALUES (1, 4, 'AL', 2, 1, NULL);
INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, INDICER) VALUES (2, 2, 'AL', 1);
INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO) VALUES (5, 3, 'EX');
INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, ANO2) VALUES (9, 3, 'AL', 5);
INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO, INDICER) VALUES (11, 5, 'AL', 100);
INSERT INTO PPA_METAALT (CODMETA, CODLEI, SITUACAO) VALUES (11, 4, 'EX');
)SQL";

class Indicadores : public PassadaUnicaPlanejamento {
protected:
    void SetUp() override { banco.exec(QString::fromUtf8(kIndicadores)); }
};

using planning::LinhaMetaPPA;

std::vector<std::string> textos(const std::vector<LinhaMetaPPA>& metas) {
    std::vector<std::string> r;
    for (const LinhaMetaPPA& m : metas) {
        QStringList l{QString::number(m.codprog),
                      QString::number(m.codmeta),
                      m.codtce.isNull() ? u"<null>"_s : m.codtce,
                      m.indicador,
                      m.unidade,
                      m.indiceRecente.toString(),
                      m.indiceFuturo.toString()};
        for (const Money& a : m.anos)
            l << a.toString();
        r.push_back(l.join(u'|').toStdString());
    }
    return r;
}

// The former statement's indicators of a program, by its CODPROG or its
// code, read as each caller read them.
std::vector<LinhaMetaPPA> metasDoProgramaAntes(db::Transaction& tx, const QDate& data,
                                               const db::Value& programa, bool porCodigo) {
    db::Statement st(tx, metasDoProgramaAntes(porCodigo ? u"B.PROGRAMA"_s : u"A.CODPROG"_s));
    st.bindAll({data, programa, data, data});
    std::vector<LinhaMetaPPA> r;
    for (auto rows = st.query(); rows.next();)
        r.push_back(
            {.codprog = porCodigo ? programa.toString().toInt() : static_cast<int>(programa.toInt64()),
             .codmeta = rows.toInt(0),
             .codtce = rows.isNull(1) ? QString() : rows.toString(1).trimmed(),
             .indicador = rows.toString(2),
             .unidade = rows.toString(3),
             .indiceRecente = rows.toMoney(4),
             .indiceFuturo = rows.toMoney(5),
             .anos = {rows.toMoney(6), rows.toMoney(7), rows.toMoney(8), rows.toMoney(9)}});
    return r;
}

QStringList codmetas(const std::vector<LinhaMetaPPA>& metas) {
    QStringList r;
    for (const LinhaMetaPPA& m : metas)
        r << QString::number(m.codmeta);
    return r;
}

// Every program's indicators, by CODPROG and by code, are the former
// statement's, run for the program, as of dates before, on and after the
// laws of February, June and October; the programs the maps hold are
// among those compared.
TEST_F(Indicadores, ProgramIndicatorsGiveTheFormerRows) {
    planning::TdmInicial dm(banco.connection());
    const QDate datas[] = {QDate(2024, 1, 1), QDate(2024, 2, 1),  QDate(2024, 5, 31),
                           QDate(2024, 6, 1), QDate(2024, 10, 1), QDate(2024, 12, 31)};
    const std::vector<LinhaMetaPPA> nenhuma;
    for (const QDate& data : datas) {
        SCOPED_TRACE(qPrintable(data.toString(Qt::ISODate)));
        db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        // By CODPROG, as of the period's end or of the exercise's start.
        const planning::MetasPorPrograma quadrimestre = dm.RETORNA_META_PPA(
            planning::TipoLista::Quadrimestre, {QDate(2024, 1, 1), data, QDate(2023, 1, 1)});
        const planning::MetasPorPrograma inicial =
            dm.RETORNA_META_PPA(planning::TipoLista::Inicial, {QDate(2024, 1, 1), QDate(2023, 1, 1), data});
        std::set<int> codprogs{99};
        for (const QStringList& l : ler(tx, u"SELECT CODPROG FROM PPA_PROGRAMA"_s))
            codprogs.insert(l.at(0).toInt());
        for (const auto* mapa : {&quadrimestre, &inicial})
            for (const auto& [codprog, metas] : *mapa)
                EXPECT_TRUE(codprogs.count(codprog)) << codprog;
        for (const int codprog : codprogs) {
            const std::vector<std::string> antes = textos(metasDoProgramaAntes(tx, data, codprog, false));
            for (const auto* mapa : {&quadrimestre, &inicial}) {
                const auto agora = mapa->find(codprog);
                EXPECT_EQ(textos(agora == mapa->end() ? nenhuma : agora->second), antes) << codprog;
            }
        }
        // By code, each looked up as the LOA reads it (trimmed); " 0001"
        // keeps its leading blank, as the database compares it.
        const planning::loa::MetasPorCodigo porCodigo = planning::loa::RETORNA_METASLOA(dm, data);
        QStringList codigos{u"0001"_s, u"0002"_s, u"0003"_s, u"0005"_s,
                            u"0006"_s, u"0009"_s, u""_s,     u" 0001"_s};
        for (const auto& [codigo, metas] : porCodigo)
            EXPECT_TRUE(codigos.contains(codigo)) << qPrintable(codigo);
        for (const QString& codigo : codigos)
            EXPECT_EQ(textos(planning::loa::metasDoPrograma(porCodigo, codigo)),
                      textos(metasDoProgramaAntes(tx, data, codigo, true)))
                << qPrintable(codigo);
    }

    // What they hold: 0001's indicators of programs 1 and 7 (the code
    // followed by a blank), 3 from June; 0002's excluded in June; 0003's
    // excluded in October; the blank code's.
    const planning::Periodo junho{QDate(2024, 5, 1), QDate(2024, 6, 1), QDate(2024, 1, 1)};
    const planning::MetasPorPrograma porCodprog =
        dm.RETORNA_META_PPA(planning::TipoLista::Quadrimestre, junho);
    EXPECT_EQ(codmetas(porCodprog.at(1)), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"15"_s}));
    EXPECT_EQ(porCodprog.count(2), 0u);
    EXPECT_EQ(codmetas(porCodprog.at(4)), QStringList{u"6"_s});
    EXPECT_EQ(codmetas(dm.RETORNA_META_PPA(planning::TipoLista::Inicial, junho).at(2)), QStringList{u"5"_s});
    const planning::loa::MetasPorCodigo maio = planning::loa::RETORNA_METASLOA(dm, QDate(2024, 5, 31));
    EXPECT_EQ(codmetas(planning::loa::metasDoPrograma(maio, u"0001"_s)),
              (QStringList{u"1"_s, u"2"_s, u"9"_s, u"15"_s}));
    EXPECT_EQ(codmetas(planning::loa::metasDoPrograma(maio, u"0002"_s)), QStringList{u"5"_s});
    EXPECT_EQ(codmetas(planning::loa::metasDoPrograma(maio, u""_s)), QStringList{u"13"_s});
    const planning::loa::MetasPorCodigo outubro = planning::loa::RETORNA_METASLOA(dm, QDate(2024, 10, 1));
    EXPECT_TRUE(planning::loa::metasDoPrograma(outubro, u"0003"_s).empty());
    EXPECT_EQ(textos(planning::loa::metasDoPrograma(outubro, u"0001"_s)).front(),
              "1|1|101|Atendimentos|%|12.00|22.25|2.25|2.00|3.00|4.00");
}

// Without indicators every program has none.
TEST_F(Indicadores, ProgramIndicatorsWithoutIndicators) {
    banco.exec(u"DELETE FROM PPA_METAS;"_s);
    planning::TdmInicial dm(banco.connection());
    const planning::Periodo ano{QDate(2024, 9, 1), QDate(2024, 12, 31), QDate(2024, 1, 1)};
    EXPECT_TRUE(dm.RETORNA_META_PPA(planning::TipoLista::Quadrimestre, ano).empty());
    const planning::loa::MetasPorCodigo metas = planning::loa::RETORNA_METASLOA(dm, ano.fim);
    EXPECT_TRUE(metas.empty());
    EXPECT_TRUE(planning::loa::metasDoPrograma(metas, u"0001"_s).empty());
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_TRUE(metasDoProgramaAntes(tx, ano.fim, u"0001"_s, true).empty());
}

// ---- what each statement reads for each row ----

TEST_F(PassadaUnicaPlanejamento, NoStatementSearchesATableWithoutItsKeyForEachRow) {
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    const struct {
        const char* nome;
        QString agora, antes;
    } casos[] = {
        {"kChavesAcoesLdo", QString(planning::sql::kChavesAcoesLdo),
         QString::fromLatin1(kFichasSemAcaoLdoAntes)},
        {"kProgramasForaDaLdo", QString(planning::sql::kProgramasForaDaLdo),
         QString::fromLatin1(kProgramasForaDaLdoAntes)},
        {"acoesIncluidas", planning::sql::acoesIncluidas(), QString::fromLatin1(kAcoesIncluidasAntes)},
        {"programasIncluidos", planning::sql::programasIncluidos(), programasIncluidosAntes()},
        {"programasReenvio", planning::sql::programasReenvio(), programasReenvioAntes()},
        {"programasEmVigor(PPA)", planning::sql::programasEmVigor(u"PPA"_s), programasEmVigorAntes(u"PPA"_s)},
        {"programasEmVigor(LDO)", planning::sql::programasEmVigor(u"LDO"_s), programasEmVigorAntes(u"LDO"_s)},
        {"acoesDosGruposLoa", planning::sql::acoesDosGruposLoa(), acoesDoGrupoLoaAntes()},
        {"totaisProgramas()", planning::sql::totaisProgramas({}), totalProgramaAntes({})},
        {"totaisProgramas(ANO3)", planning::sql::totaisProgramas(u"ANO3"_s), totalProgramaAntes(u"ANO3"_s)},
        {"metasAcoesLoaAtualizada", planning::sql::metasAcoesLoaAtualizada(u"META2"_s),
         metasAcaoLoaAtualizadaAntes(u"META2"_s)},
        {"metasDosProgramas (by CODPROG)", planning::sql::metasDosProgramas(),
         paraCadaPrograma(metasDoProgramaAntes(u"A.CODPROG"_s), u"CODPROG"_s)},
        {"metasDosProgramas (by code)", planning::sql::metasDosProgramas(),
         paraCadaPrograma(metasDoProgramaAntes(u"B.PROGRAMA"_s), u"PROGRAMA"_s)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList agora = buscasPorLinhaSemChave(tx, c.agora);
        EXPECT_TRUE(agora.isEmpty()) << qPrintable(agora.join(u"; "_s)) << "\n"
                                     << qPrintable(db::Statement(tx, c.agora).plan());
        // The check sees the former form's search.
        EXPECT_FALSE(buscasPorLinhaSemChave(tx, c.antes).isEmpty())
            << qPrintable(db::Statement(tx, c.antes).plan());
    }
}

} // namespace
