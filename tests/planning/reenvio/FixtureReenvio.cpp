// The resend tests' plan (see FixtureReenvio.h).
#include "FixtureReenvio.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::test {

// Builds the resend tests' database by passing extra INSERT statements to bancoPlanejamento. A
// doubled quote in the SQL stores a single one, so 'A''B' becomes the key A'B and '12''A' the law
// number 12'A. Program 0099, action Z999 and indicator 505 are inserted with REENVIO already 'S',
// while 0020 names no mark. The window tests expect exact row counts over this plan, so adding a
// record here can change their numbers.
TestDatabase bancoReenvio() {
    return bancoPlanejamento(uR"sql(
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, TIPO, CLASSIF) VALUES ('0020', 'Programa D''Água', 'Poços', 'A', '1');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, JUSTIF, TIPO_LANC, CODLEI, PPA, LDO) VALUES (20, '0020', 'Seca', 'NV', 1, 'S', 'S');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, TIPO, CLASSIF, REENVIO) VALUES ('0099', 'Fora do plano', '', 'A', '1', 'S');
INSERT INTO TABPROJATIV (PROJATIV, TIPO, NOME, INDICADOR, UNIDADE) VALUES ('A''B', '2', 'Ação d''Oeste', 'Poços', 'un');
INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, TIPO_LANC, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (9, 20, 1, 'NV', 'A''B', 1, '01', '02', '01');
INSERT INTO TABPROJATIV (PROJATIV, TIPO, NOME, INDICADOR, UNIDADE, REENVIO) VALUES ('Z999', '2', 'Fora do plano', '', '', 'S');
INSERT INTO LEGIS_AUDESP (NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES ('12''A', '2017', '03 - LEI', '2017-04-02', '2017-04-05', 'Lei d''Água');
INSERT INTO PPA_METAS (CODMETA, CODTCE, CODPROG, DESCRICAO, UNIDADE, TIPO_LANC, CODLEI, REENVIO) VALUES (5, '505', 99, 'Sem programa', 'un', 'NV', 1, 'S');
)sql"_s);
}

} // namespace voxa::test
