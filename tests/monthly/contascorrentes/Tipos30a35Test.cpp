// Conta-corrente types 30 to 35 (transfers between organs, pension
// transfers, the two transfer schedules, revenue anticipation) on one small
// fixture: two entities, a pair of accounts per type, entries of 1 January,
// January, February, March, and the closings of 31 December.
#include "core/base/Dialogs.h"
#include "core/session/EscopoEntidades.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/Tipos.h"

#include "ArquivoDoMes.h"
#include "GoldenFiles.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxa::monthly::contascorrentes {
namespace {

// Columns of an entry: SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI and the
// key columns each statement names.
const char* kFixture = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, SEMXML, VINC_AUDESP) VALUES ('2024', 'SP', 1, 'I', 'S', NULL, 'S');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (1, 'PREFEITURA', 100, 'S', 1, '2024-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (2, 'CAMARA', 200, 'S', 2, '2024-12-31');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('351000130', 'D', '(30)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('451000132', 'C', '(32)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('351000131', 'D', '(31)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('451000131', 'C', '(31)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('751000133', 'D', '(33)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('851000133', 'C', '(33)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('751000134', 'D', '(34)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('851000134', 'C', '(34)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('111000135', 'D', '(35)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('211000135', 'C', '(35)', 'N');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (1, 1, '351000130', 1, '2024-01-01', 100, 0, 25, 21);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (2, 1, '451000132', 1, '2024-01-01', 0, 100, 25, 21);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (3, 1, '351000130', 4, '2024-01-15', 50, 0, 25, 21);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (4, 1, '451000132', 4, '2024-01-15', 0, 50, 25, 21);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (5, 1, '351000130', 4, '2024-03-05', 30, 0, 23, 21);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (6, 1, '451000132', 4, '2024-03-05', 0, 30, 23, 21);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR, EVENTO, GRUPO, DISCRI) VALUES (7, 1, '351000130', 4, '2024-03-06', 7, 0, NULL, NULL, '4.01-01', '1', 'REPASSE SEM ORGAO');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR, EVENTO, GRUPO, DISCRI) VALUES (8, 1, '451000132', 4, '2024-03-06', 0, 7, NULL, NULL, '4.01-01', '1', 'REPASSE SEM ORGAO');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (9, 1, '451000132', 33, '2024-12-31', 150, 0, 25, 21);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (10, 1, '351000130', 33, '2024-12-31', 0, 150, 25, 21);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (11, 1, '451000132', 33, '2024-12-31', 30, 0, 23, 21);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (12, 1, '351000130', 33, '2024-12-31', 0, 30, 23, 21);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (13, 1, '451000132', 33, '2024-12-31', 7, 0, NULL, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (14, 1, '351000130', 33, '2024-12-31', 0, 7, NULL, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (15, 2, '351000130', 4, '2024-03-08', 60, 0, 21, 10);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR, ORGAOCONCESSOR) VALUES (16, 2, '451000132', 4, '2024-03-08', 0, 60, 21, 10);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (20, 1, '351000131', 4, '2024-02-10', 40, 0, '09', '272', '0001', '2001', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (21, 1, '451000131', 4, '2024-02-10', 0, 40, '09', '272', '0001', '2001', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (22, 1, '351000131', 4, '2024-03-10', 20, 0, '09', '272', '0001', '2001', '1', '001', '002');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (23, 1, '451000131', 4, '2024-03-10', 0, 20, '09', '272', '0001', '2001', '1', '001', '002');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (24, 1, '351000131', 4, '2024-03-11', 15, 0, '10', '302', '0002', '2002', '01', '264', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (25, 1, '451000131', 4, '2024-03-11', 0, 15, '10', '302', '0002', '2002', '01', '264', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (26, 1, '451000131', 33, '2024-12-31', 40, 0, '09', '272', '0001', '2001', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (27, 1, '351000131', 33, '2024-12-31', 0, 40, '09', '272', '0001', '2001', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (28, 1, '451000131', 33, '2024-12-31', 20, 0, '09', '272', '0001', '2001', '1', '001', '002');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (29, 1, '351000131', 33, '2024-12-31', 0, 20, '09', '272', '0001', '2001', '1', '001', '002');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (30, 1, '451000131', 33, '2024-12-31', 15, 0, '10', '302', '0002', '2002', '01', '264', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (31, 1, '351000131', 33, '2024-12-31', 0, 15, '10', '302', '0002', '2002', '01', '264', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (40, 1, '751000133', 4, '2024-01-20', 200, 0, 21, 25, '1', '999', '999', 1);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (41, 1, '851000133', 4, '2024-01-20', 0, 200, 21, 25, '1', '999', '999', 1);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (42, 1, '751000133', 4, '2024-03-12', 500, 0, 21, 25, '1', NULL, NULL, 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (43, 1, '851000133', 4, '2024-03-12', 0, 500, 21, 25, '1', NULL, NULL, 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (44, 1, '751000133', 4, '2024-03-12', 300, 0, 21, 25, '1', '110', NULL, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (45, 1, '851000133', 4, '2024-03-12', 0, 300, 21, 25, '1', '110', NULL, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (46, 1, '851000133', 34, '2024-12-31', 200, 0, 21, 25, '1', '999', '999', 1);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (47, 1, '751000133', 34, '2024-12-31', 0, 200, 21, 25, '1', '999', '999', 1);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (48, 1, '851000133', 34, '2024-12-31', 500, 0, 21, 25, '1', NULL, NULL, 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (49, 1, '751000133', 34, '2024-12-31', 0, 500, 21, 25, '1', NULL, NULL, 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (50, 1, '851000133', 34, '2024-12-31', 300, 0, 21, 25, '1', '110', NULL, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (51, 1, '751000133', 34, '2024-12-31', 0, 300, 21, 25, '1', '110', NULL, 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES, CODCONTRIBUICAO, ANO_DOC) VALUES (60, 1, '751000134', 4, '2024-03-15', 80, 0, 21, 25, '1', '110', '000', 3, NULL, '2024');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES, CODCONTRIBUICAO, ANO_DOC) VALUES (61, 1, '851000134', 4, '2024-03-15', 0, 80, 21, 25, '1', '110', '000', 3, NULL, '2024');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES, CODCONTRIBUICAO, ANO_DOC) VALUES (62, 1, '751000134', 4, '2024-03-15', 10, 0, 21, 25, '1', '110', '000', 3, NULL, '2023');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES, CODCONTRIBUICAO, ANO_DOC) VALUES (63, 1, '851000134', 4, '2024-03-15', 0, 10, 21, 25, '1', '110', '000', 3, NULL, '2023');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES, CODCONTRIBUICAO, ANO_DOC) VALUES (64, 1, '751000134', 4, '2024-03-16', 5, 0, 21, 25, '1', '110', '000', 3, NULL, '2022');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES, CODCONTRIBUICAO, ANO_DOC) VALUES (65, 1, '851000134', 4, '2024-03-16', 0, 5, 21, 25, '1', '110', '000', 3, NULL, '2022');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES, CODCONTRIBUICAO, ANO_DOC) VALUES (66, 1, '851000134', 34, '2024-12-31', 80, 0, 21, 25, '1', '110', '000', 3, NULL, '2024');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES, CODCONTRIBUICAO, ANO_DOC) VALUES (67, 1, '751000134', 34, '2024-12-31', 0, 80, 21, 25, '1', '110', '000', 3, NULL, '2024');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES, CODCONTRIBUICAO, ANO_DOC) VALUES (68, 1, '851000134', 34, '2024-12-31', 15, 0, 21, 25, '1', '110', '000', 3, NULL, '2023');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES, CODCONTRIBUICAO, ANO_DOC) VALUES (69, 1, '751000134', 34, '2024-12-31', 0, 15, 21, 25, '1', '110', '000', 3, NULL, '2023');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, VINGRUPO, VINCODIGO, FONGRUPO, NUMCONTRATO, ANO_CONTRATO, FORN_IDENT, FORN_TIPO, DATA_XML) VALUES (80, 1, '111000135', 4, '2024-02-05', 1000, 0, '110', '000', '1', '12', '2016', '12345678000195', 1, '2024-02-05');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, VINGRUPO, VINCODIGO, FONGRUPO, NUMCONTRATO, ANO_CONTRATO, FORN_IDENT, FORN_TIPO, DATA_XML) VALUES (81, 1, '211000135', 4, '2024-02-05', 0, 1000, '110', '000', '1', '12', '2016', '12345678000195', 1, '2024-02-05');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, VINGRUPO, VINCODIGO, FONGRUPO, NUMCONTRATO, ANO_CONTRATO, FORN_IDENT, FORN_TIPO, DATA_XML) VALUES (82, 1, '211000135', 4, '2024-03-20', 400, 0, '110', '000', '1', '12', '2016', '12345678000195', 1, '2024-02-05');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, VINGRUPO, VINCODIGO, FONGRUPO, NUMCONTRATO, ANO_CONTRATO, FORN_IDENT, FORN_TIPO, DATA_XML) VALUES (83, 1, '111000135', 4, '2024-03-20', 0, 400, '110', '000', '1', '12', '2016', '12345678000195', 1, '2024-02-05');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, VINGRUPO, VINCODIGO, FONGRUPO, NUMCONTRATO, ANO_CONTRATO, FORN_IDENT, FORN_TIPO, DATA_XML) VALUES (84, 1, '211000135', 32, '2024-12-31', 600, 0, '110', '000', '1', '12', '2016', '12345678000195', 1, '2024-02-05');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, VINGRUPO, VINCODIGO, FONGRUPO, NUMCONTRATO, ANO_CONTRATO, FORN_IDENT, FORN_TIPO, DATA_XML) VALUES (85, 1, '111000135', 32, '2024-12-31', 0, 600, '110', '000', '1', '12', '2016', '12345678000195', 1, '2024-02-05');
)SQL";

const int kTipos[] = {30, 31, 32, 33, 34, 35};

// Drives the real engine against an in-test database. googletest builds a new fixture object per
// test, so each test starts from the bare kFixture rows and may insert or update freely. Within
// one test the database persists between runs, which is what lets a month see the balances staged
// by an earlier one. The usual path is gera() to run a type for a month, then estagiadas() to read
// what it staged and the log to see what it reported.
class Tipos30a35 : public ::testing::Test {
protected:
    // The schema and the kFixture rows are loaded in the initializer list, before the body wires
    // dm, so the connection handed over below already has its data.
    Tipos30a35()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixture)))
    {
        // dm keeps raw pointers to the log and the connection and owns neither. Both are members
        // declared ahead of dm and therefore outlive it.
        dm.tela = &log;
        dm.setConexao(&db.connection());
    }

    // Builds the context of one run by hand, in place of what a session would supply. mes goes
    // from 1 to 14, where 13 and 14 are the two closing runs of 31 December. pacote decides both
    // the package text and which entities enter the scope, with entity 1 as the one running.
    ContextoExecucao contexto(int mes, Pacote pacote = Pacote::Isolado)
    {
        ContextoExecucao c;
        c.mes = mes;
        c.mesTexto = QStringLiteral("Mes %1").arg(mes);
        c.pacoteTexto = pacote == Pacote::Conjunto ? QStringLiteral("BALANCETE-CONJUNTO")
                                                   : QStringLiteral("BALANCETE-ISOLADO");
        {
            // Resolving the scope needs a transaction of its own. The inner block ends it here,
            // before the run opens others on the same connection.
            db::Transaction tx(db.connection());
            c.escopo = escopoDaExecucao(tx, pacote, 1);
        }
        // The year is carried twice, as a number and as text. Both have to agree with each other
        // and with the 2024 dates of kFixture, or the runs would find no entries.
        c.exercicio = 2024;
        c.anoSchema = QStringLiteral("2024");
        // QTemporaryDir::path() comes without a trailing separator, so one is added for code that
        // appends a file name directly.
        c.pasta = pasta.path() + QLatin1Char('/');
        c.municipio = QStringLiteral("6291");
        // Matches CODAUDESP of entity 1 in kFixture. Entity 2 has 200, which is how the
        // joint-package test tells the two apart in the written items.
        c.codigoTce = 100;
        c.consideraAnoAnterior = true;
        // Comes last because it works on the context in place, once month and year are filled in.
        definePeriodo(c);
        return c;
    }

    // Runs type `tipo` for `mes`, answering its items' lines.
    QStringList gera(int tipo, int mes, bool vinculo = true, ResultadoTipo* resultado = nullptr)
    {
        // Held in a named local declared before cc, so the context lives at least as long as the
        // ContextoCC built from it.
        const ContextoExecucao ctx = contexto(mes);
        ContextoCC cc{.ctx = ctx};
        // The last argument is the same day as TRAVA of both entities in kFixture, so the lock
        // date falls at the end of the year and no tested month lies beyond it.
        cc.periodo = periodoContaCorrente(2024, mes, QDate(2024, 12, 31));
        cc.verificaSaldo = verificaSaldoAnterior(mes, QString(), true);
        // The option comes from the parameter and not from the 'S' stored in CADCLI, so a test can
        // switch the code of application off without touching the fixture row.
        cc.vinculo.vincAudesp = vinculo;
        defineEntidade(cc);
        {
            db::Transaction tx(db.connection());
            // Maps each account whose balance is not inverted to its natural side, for example
            // 351000130 to D and 451000132 to C. All ten accounts of kFixture have INVERTE_SALDO =
            // 'N', so all ten enter the map. The engine needs it to tell that a closing balance
            // lies on the wrong side. Both columns are trimmed so that padding cannot spoil a
            // lookup.
            db::Statement st(tx, QStringLiteral("SELECT BALCO, D_C FROM CONPLA_TCE WHERE INVERTE_SALDO = 'N'"));
            for (auto rs = st.query(); rs.next();)
                cc.naturezaNaoInvertida.insert(rs.toString(0).trimmed(), rs.toString(1).trimmed());
        }
        QStringList linhas;
        // The output hands over each line as a QStringView, which owns no characters, so
        // toString() makes the copy that stays in linhas after the callback returns.
        SaidaItens saida([&](QStringView l) { linhas << l.toString(); });
        // The description pointer is dereferenced directly, so tipo must be a type that
        // descricaoDoTipo() knows. The call does two things at once: it stages the rows that
        // estagiadas() reads later, and it emits the item lines collected here.
        const ResultadoTipo r = geraTipo(cc, dm, *descricaoDoTipo(tipo), saida);
        // Most callers want only the lines. The one that needs the error flag and the item count
        // passes a pointer.
        if (resultado)
            *resultado = r;
        return linhas;
    }

    // The staged rows of a type and month for entity 1: the key columns,
    // then the amounts and natures, '|'-joined, in CODIGO order.
    QStringList estagiadas(int tipo, int mes)
    {
        // The key columns come from the type's own description, so the same helper serves keys of
        // very different width: type 30 stages an account and one body, type 35 an account and
        // seven contract and creditor fields.
        const DescricaoTipo& d = *descricaoDoTipo(tipo);
        QStringList colunas;
        for (const char* c : d.colunasEstagio)
            colunas << QString::fromLatin1(c);
        QStringList r;
        db::Transaction tx(db.connection());
        // Table and column names cannot be bound as parameters, so they are concatenated from the
        // type tables, and only the month is bound. The entity is fixed at 1, which keeps rows of
        // entity 2 out of every comparison. Ordering by CODIGO gives the order of staging, and the
        // expected lists depend on it.
        db::Statement st(tx, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
                                 + QStringLiteral(", SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
                                                  "SALDOFINAL, NATFINAL FROM ")
                                 + QString::fromLatin1(tipoContaCorrente(tipo)->tabela)
                                 + QStringLiteral(" WHERE MES = ? AND ENTIDADE_VOXA = 1 ORDER BY CODIGO"));
        // MES is stored as two-digit text, so month 3 is looked up as "03" and month 13 as "13".
        // An unpadded "3" would match nothing.
        st.bindAll({QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))});
        const int n = int(colunas.size());
        for (auto rs = st.query(); rs.next();) {
            QStringList campos;
            // A NULL column is printed as the word NULL, so an expected row can tell a missing key
            // value from an empty text.
            for (int i = 0; i < n; ++i)
                campos << (rs.isNull(i) ? QStringLiteral("NULL") : rs.toString(i).trimmed());
            // The six columns after the keys have offsets 0 to 5. Odd offsets other than 3 are the
            // natures (1 is NATINICIAL, 5 is NATFINAL) and are read as text. Offsets 0, 2, 3 and 4
            // are amounts and go through toMoney(), which gives them two decimals whatever form
            // the database returns. Offset 3, MOVIMENTODEBITO, is the odd one that must still be
            // read as money.
            for (int i = n; i < n + 6; ++i)
                campos << ((i - n) % 2 == 1 && i - n != 3 ? rs.toString(i).trimmed() : rs.toMoney(i).toString());
            // Gives one comparable text per row. Type 30 in January yields
            // "351000130|25|100.00|D|0.00|50.00|150.00|D": opening 100, nothing credited, 50
            // debited, closing 150 on the debit side.
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }

    // Changes the data between runs. The change is committed before returning, so the next gera(),
    // which opens its own transactions, works on it.
    void exec(const QString& sql)
    {
        db::Transaction tx(db.connection());
        tx.execute(sql);
        tx.commit();
    }

    // The whole log as one text, for failure messages and for finding a fragment anywhere, even in
    // the middle of a line.
    QString memo() const { return log.memo.join(QLatin1Char('\n')); }
    // Stricter than searching memo(): contains() on a string list compares whole elements, so the
    // text must equal a complete log line, including final punctuation and spaces.
    bool memoTem(const QString& linha) const { return log.memo.contains(linha); }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so dm, which points at the log and at the connection of db, is the last to be built
    // and the first to go.
    test::TestDatabase db;
    // Removed with its contents when the fixture is destroyed, so nothing a run writes there
    // survives the test.
    QTemporaryDir pasta;
    ScriptedDialogs dialogs;
    // Collects lines over all the runs of a test. A test that cares about one run clears memo
    // right before it.
    LogMensalMemoria log;
    TdmMensais dm;
};

// ---- the staged rows of each type over the months ---------------------------------------

struct Estagio {
    int tipo;
    // A calendar month, or a closing run. In kFixture the 31 December entries with IE 33 or 32
    // close types 30, 32 and 35 in month 13, and those with IE 34 close types 33 and 34 in month
    // 14.
    int mes;
    QStringList linhas; // as estagiadas() prints them
};

// googletest finds this overload by argument-dependent lookup and uses it for the scoped trace and
// for the parameter's description. Without it a failure would show the raw bytes of the struct.
void PrintTo(const Estagio& e, std::ostream* os) { *os << "tipo " << e.tipo << " mes " << e.mes; }

// The parameter is a whole sequence of months and not a single one, because the months of a
// sequence must share one database while different sequences must not.
class Estagios : public Tipos30a35, public ::testing::WithParamInterface<std::vector<Estagio>> {};

// Each case runs its months in order (the earlier months feed the
// comparison of the later ones) and checks the staged rows of each.
TEST_P(Estagios, StagedRowsOfTheMonthsAndClosings)
{
    // Expected rows exist only for keys that move in the month. Type 30 shows body 25 in January
    // and again in 13, opening at the same 150.00, but not in March, when only body 23 and the
    // entry without a body move. In type 32 the January and March entries share granting body 21
    // although their receiving bodies differ, so they add up in one row: 150 + 30 = 180.
    for (const Estagio& e : GetParam()) {
        SCOPED_TRACE(testing::PrintToString(e));
        gera(e.tipo, e.mes);
        // The log is attached to the failure because a row that differs often has a reported line
        // that explains it.
        EXPECT_EQ(estagiadas(e.tipo, e.mes), e.linhas) << qPrintable(memo());
    }
}

// Amount columns: SALDOINICIAL|NATINICIAL|MOVIMENTOCREDITO|MOVIMENTODEBITO|SALDOFINAL|NATFINAL.
INSTANTIATE_TEST_SUITE_P(
    Tipos, Estagios,
    ::testing::Values(
        // 30: the opening of 1 January, the body left empty in March staged
        // without a body, the closing of 13 zeroing every body; 14 moves nothing.
        std::vector<Estagio>{
            {30, 1, {"351000130|25|100.00|D|0.00|50.00|150.00|D"}},
            {30, 3,
             {"351000130|NULL|0.00|D|0.00|7.00|7.00|D", "351000130|23|0.00|D|0.00|30.00|30.00|D"}},
            {30, 13,
             {"351000130|NULL|7.00|D|7.00|0.00|0.00|D", "351000130|23|30.00|D|30.00|0.00|0.00|D",
              "351000130|25|150.00|D|150.00|0.00|0.00|D"}},
            {30, 14, {}}},
        std::vector<Estagio>{
            {32, 1, {"451000132|21|100.00|C|50.00|0.00|150.00|C"}},
            {32, 3,
             {"451000132|NULL|0.00|C|7.00|0.00|7.00|C", "451000132|21|150.00|C|30.00|0.00|180.00|C"}},
            {32, 13,
             {"451000132|NULL|7.00|C|0.00|7.00|0.00|C", "451000132|21|180.00|C|0.00|180.00|0.00|C"}}},
        // 31: FONGRUPO "1" and "01" both "01"; group 001 is 11000 whatever
        // the desdobro; 264/001 staged as read.
        std::vector<Estagio>{
            {31, 2,
             {"351000131|09|272|0001|2001|01|110000|0.00|D|0.00|40.00|40.00|D",
              "451000131|09|272|0001|2001|01|110000|0.00|C|40.00|0.00|40.00|C"}},
            {31, 3,
             {"351000131|09|272|0001|2001|01|11000|0.00|D|0.00|20.00|20.00|D",
              "351000131|10|302|0002|2002|01|264001|0.00|D|0.00|15.00|15.00|D",
              "451000131|09|272|0001|2001|01|11000|0.00|C|20.00|0.00|20.00|C",
              "451000131|10|302|0002|2002|01|264001|0.00|C|15.00|0.00|15.00|C"}}},
        // 33: NULL group and desdobro read 000 and, like 999/999, stage no
        // code; 110 with a NULL desdobro is 110000; the reference month is
        // part of the key. The closing of 14 zeroes every schedule (keys in
        // the order of their group: 000, 110, 999).
        std::vector<Estagio>{
            {33, 3,
             {"751000133|21|25|01|NULL|3|0.00|D|0.00|500.00|500.00|D",
              "751000133|21|25|01|110000|4|0.00|D|0.00|300.00|300.00|D",
              "851000133|21|25|01|NULL|3|0.00|C|500.00|0.00|500.00|C",
              "851000133|21|25|01|110000|4|0.00|C|300.00|0.00|300.00|C"}},
            {33, 14,
             {"751000133|21|25|01|NULL|3|500.00|D|500.00|0.00|0.00|D",
              "751000133|21|25|01|110000|4|300.00|D|300.00|0.00|0.00|D",
              "751000133|21|25|01|NULL|1|200.00|D|200.00|0.00|0.00|D",
              "851000133|21|25|01|NULL|3|500.00|C|0.00|500.00|0.00|C",
              "851000133|21|25|01|110000|4|300.00|C|0.00|300.00|0.00|C",
              "851000133|21|25|01|NULL|1|200.00|C|0.00|200.00|0.00|C"}}},
        // 34: a NULL contribution is 04; the documents of 2023 and 2022 are
        // one competence "01" row, those of the exercise "00".
        std::vector<Estagio>{
            {34, 3,
             {"751000134|21|25|01|110000|04|00|3|0.00|D|0.00|80.00|80.00|D",
              "751000134|21|25|01|110000|04|01|3|0.00|D|0.00|15.00|15.00|D",
              "851000134|21|25|01|110000|04|00|3|0.00|C|80.00|0.00|80.00|C",
              "851000134|21|25|01|110000|04|01|3|0.00|C|15.00|0.00|15.00|C"}},
            {34, 14,
             {"751000134|21|25|01|110000|04|00|3|80.00|D|80.00|0.00|0.00|D",
              "751000134|21|25|01|110000|04|01|3|15.00|D|15.00|0.00|0.00|D",
              "851000134|21|25|01|110000|04|00|3|80.00|C|0.00|80.00|0.00|C",
              "851000134|21|25|01|110000|04|01|3|15.00|C|0.00|15.00|0.00|C"}}},
        // 35: the date staged yyyy-mm-dd, the kind of creditor with two digits.
        std::vector<Estagio>{
            {35, 2,
             {"111000135|12|2016|2024-02-05|01|12345678000195|01|110000|0.00|D|0.00|1000.00|1000.00|D",
              "211000135|12|2016|2024-02-05|01|12345678000195|01|110000|0.00|C|1000.00|0.00|1000.00|C"}},
            {35, 3,
             {"111000135|12|2016|2024-02-05|01|12345678000195|01|110000|1000.00|D|400.00|0.00|600.00|D",
              "211000135|12|2016|2024-02-05|01|12345678000195|01|110000|1000.00|C|0.00|400.00|600.00|C"}},
            {35, 13,
             {"111000135|12|2016|2024-02-05|01|12345678000195|01|110000|600.00|D|600.00|0.00|0.00|D",
              "211000135|12|2016|2024-02-05|01|12345678000195|01|110000|600.00|C|0.00|600.00|0.00|C"}}}));

// ---- what each type reports --------------------------------------------------------------

struct Relato {
    // The case describes the state before the run (antes), the run itself (tipo, mes, vinculo) and
    // what its log must and must not contain.
    int tipo;
    int mes;
    // An empty list means that no earlier month is staged, so any opening balance the run finds
    // has nothing to be compared with and is reported.
    std::vector<int> antes;          // months run first, in this order
    std::vector<const char*> linhas; // texts the error log must hold (whole lines or their start)
    // The default lets a case stop after linhas. These texts are searched as fragments of the
    // whole log, so a short one such as "XML ANTERIOR" excludes every message that mentions it.
    std::vector<const char*> nunca = {}; // texts it must not hold
    // Applies to the earlier months as well as to the tested one, because the code of application
    // is part of the key and keys staged under another setting would not match.
    bool vinculo = true;
};

void PrintTo(const Relato& r, std::ostream* os) { *os << "tipo " << r.tipo << " mes " << r.mes; }

// One case per parameter and therefore one database per case. This is why type 34 can appear
// several times for month 14, each time with a different history.
class Relatos : public Tipos30a35, public ::testing::WithParamInterface<Relato> {};

TEST_P(Relatos, ErrorLogLines)
{
    const Relato& r = GetParam();
    // Stages the balances that the tested month will compare its openings with. Type 34 run for
    // March first leaves closings of 80 and 15, which are exactly the openings of month 14, so
    // that case expects no comparison line.
    for (const int mes : r.antes)
        gera(r.tipo, mes, r.vinculo);
    // Drops what the earlier months reported. January of type 30, for instance, always reports its
    // opening of 100, which would otherwise break the "XML ANTERIOR" exclusion of the March case.
    log.memo.clear();
    gera(r.tipo, r.mes, r.vinculo);
    const QString texto = memo();
    for (const char* l : r.linhas) {
        const QString linha = QString::fromUtf8(l);
        // Each expected text has to begin some line, and a prefix is enough. That allows for lines
        // that go on after the quoted part, such as the tag line, which is logged with a space at
        // its end.
        const bool achou = std::any_of(log.memo.begin(), log.memo.end(),
                                       [&](const QString& m) { return m.startsWith(linha); });
        EXPECT_TRUE(achou) << l << "\n--- log:\n" << qPrintable(texto);
    }
    // Looks in the joined text and not only at line starts, so a forbidden word is caught wherever
    // it stands.
    for (const char* l : r.nunca)
        EXPECT_FALSE(texto.contains(QString::fromUtf8(l))) << l;
}

// The amounts in the messages come from the entries. In type 34 the 80.00 is the document of 2024,
// and the 15.00 is 10 from 2023 plus 5 from 2022 under competence 01. In type 35 the 1000.00 is
// the February entry, unknown to a March run that had no February before it.
INSTANTIATE_TEST_SUITE_P(
    Tipos, Relatos,
    ::testing::Values(
        // The entry without a body: listed by the required-column check, and
        // its staged row reported.
        Relato{30,
               3,
               {1, 2},
               {"ERRO TAG: (30)ORGAORECEBEDOR",
                "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 4.01-01 -- GRUPO: 1 -- CONTROLE: 7",
                "HISTÓRICO: REPASSE SEM ORGAO", "**Campo Orgão Recebedor (ORGAORECEBEDOR) não pode ser vazio",
                "(30)ORGÃRECEBEDOR - ERRO: CAMPO \"ORGAORECEBEDOR\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"},
               {"XML ANTERIOR"}},
        Relato{32,
               3,
               {1, 2},
               {"ERRO TAG: (32)ORGAOCONCESSOR", "**Campo Orgão Concessor (ORGAOCONCESSOR) não pode ser vazio",
                "(32)ORGÃOCONCESSOR - ERRO: CAMPO \"ORGAOCONCESSOR\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"}},
        // January: an opening no earlier month staged.
        Relato{30,
               1,
               {},
               {"ORGAORECEBEDOR(30): ORGÃO RECEBEDOR >= ORGÃO AUDESP: 25, CONTA CONTABIL: 351000130, ENTIDADE VOXA: "
                "1 COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"}},
        Relato{32,
               1,
               {},
               {"ORGAOCONCESSOR(32): ORGÃO CONCESSOR >= ORGÃO: 21, CONTA CONTABIL: 451000132, ENTIDADE VOXA: 1 COM "
                "SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"}},
        // 001/002: the desdobro check's line; the row is still 11000.
        Relato{31,
               3,
               {2},
               {"(31)TRANSFERENCIAPREVIDENCIARIA - ERRO: VINCULO 001 002 NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000."},
               {"XML ANTERIOR", "GRUPO DO VINCULO"}},
        // 999/999 is no code: nothing checked; the closing moves in 14 only.
        Relato{33, 1, {}, {}, {"VINCULO", "ERRO TAG"}},
        // Month 14 with no earlier month staged: the key described with and
        // without the code of application.
        Relato{34,
               14,
               {},
               {"CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS(34): CRONOGRAMA TRANSF. PREV. >= ORGÃO CONCESSOR: 21, "
                "ORGÃO RECEBEDOR: 25, CÓDIGO DE APLICAÇÃO: 110000, FONTE DE RECURSO: 01, MÊS REF.: 3, EXERCICIO "
                "COMPETENCIA : 00, CONTA CONTABIL: 751000134, ENTIDADE VOXA: 1 COM SALDO DE 80.00 E NÃO "
                "ENCONTRANDO NO XML ANTERIOR!"}},
        Relato{34,
               14,
               {},
               {"CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS(34): CRONOGRAMA TRANSF. PREV. >= ORGÃO CONCESSOR: 21, "
                "ORGÃO RECEBEDOR: 25, FONTE DE RECURSO: 01, MÊS REF.: 3, EXERCICIO COMPETENCIA : 01, CONTA "
                "CONTABIL: 851000134, ENTIDADE VOXA: 1 COM SALDO DE 15.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
               {"VINCULO", "OBS: OS DETALHAMENTOS"},
               false},
        // Month 14 after March: the openings match March's closings.
        Relato{34, 14, {3}, {}, {"XML ANTERIOR"}},
        Relato{35,
               3,
               {},
               {"ANTECIPACAORECEITAORCAMENTARIA(35): ANTECIPAÇÃO RECEITA >= CONTRATO: 12/2016, FONTE DE RECURSO: 01, "
                "CÓDIGO DE APLICAÇÃO: 110000, DATA: 2024-02-05, TIPO CREDOR: 01, NUMERO CREDOR: 12345678000195, "
                "CONTA CONTABIL: 111000135, ENTIDADE VOXA: 1 COM SALDO DE 1000.00 E NÃO ENCONTRANDO NO XML "
                "ANTERIOR!"}},
        Relato{35, 13, {2, 3}, {}, {"XML ANTERIOR", "OBS: OS DETALHAMENTOS"}}));

// The earlier month's closing balance against the new opening, with each
// type's message ("PARA O" / "PARA A" and the key description).
TEST_F(Tipos30a35, DifferentOpeningIsReportedWithTheTypesKey)
{
    struct Caso {
        int tipo;
        // Staging table of the type, where the earlier closing balance is overwritten. It is
        // written into the SQL as a name, so it must be the table the type really stages to.
        const char* tabela;
        const char* conta;
        // The complete line, since it is checked with memoTem().
        const char* mensagem;
    } casos[] = {
        {32, "ADP_CCR_ORGAOCONCESSOR", "451000132",
         "ORGAOCONCESSOR(32): SALDO DO XML ANTERIOR (140.00) DIFERENTE DO SALDO DO DIÁRIO (150.00) PARA O ORGÃO "
         "CONCESSOR >= ORGÃO: 21, CONTA CONTABIL: 451000132, ENTIDADE VOXA: 1!"},
        {35, "ADP_CCR_ANTECRECEITA", "211000135",
         "ANTECIPACAORECEITAORCAMENTARIA(35): SALDO DO XML ANTERIOR (140.00) DIFERENTE DO SALDO DO DIÁRIO (1000.00) "
         "PARA A ANTECIPAÇÃO RECEITA >= CONTRATO: 12/2016, FONTE DE RECURSO: 01, CÓDIGO DE APLICAÇÃO: 110000, "
         "DATA: 2024-02-05, TIPO CREDOR: 01, NUMERO CREDOR: 12345678000195, CONTA CONTABIL: 211000135, ENTIDADE "
         "VOXA: 1!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Both months are run, but each type has its entries in only one of them: type 32 stages
        // its 150 in January, type 35 its 1000 in February.
        gera(c.tipo, 1);
        gera(c.tipo, 2);
        // Overwrites the staged closing and leaves CONDIA_TCE alone. The March run still derives
        // its opening from the entries, 150 for type 32 and 1000 for type 35, and so finds 140 in
        // the earlier month instead. Naming both months in the filter lets one statement serve
        // both types.
        exec(QStringLiteral("UPDATE %1 SET SALDOFINAL = 140 WHERE CONTACONTABIL = '%2' AND MES IN ('01', '02')")
                 .arg(QLatin1String(c.tabela), QLatin1String(c.conta)));
        log.memo.clear();
        gera(c.tipo, 3);
        EXPECT_TRUE(memoTem(QString::fromUtf8(c.mensagem))) << qPrintable(memo());
    }
}

// A closing balance on the wrong side of its account: reported with the
// type's key, still staged and written, and the lines end with the stars
// and no advice.
TEST_F(Tipos30a35, InvertedNatureIsReportedAndTheRowStillWritten)
{
    // Adds a credit of 35 to body 23, which has a March debit of 30. The closing becomes 30 - 35 =
    // -5, that is 5.00 on the credit side of an account whose natural side is debit.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR) "
                        "VALUES (90, 1, '351000130', 4, '2024-03-07', 0, 35, 23)"));
    ResultadoTipo r;
    const QStringList itens = gera(30, 3, true, &r);
    EXPECT_TRUE(r.erro);
    // Two items: the row without a body and the row of body 23. The new entry joins the existing
    // key and adds no row. The inverted balance does not take its row out of the output.
    EXPECT_EQ(r.itens, 2);
    const QString linha = QStringLiteral("ORGAORECEBEDOR(30): ORGÃO RECEBEDOR >= ORGÃO AUDESP: 23, CONTA CONTABIL: "
                                         "351000130, ENTIDADE VOXA: 1 COM SALDO FINAL DE 5.00 INVERTIDO EM RELAÇÃO A "
                                         "SUA NATUREZA!");
    // The row without a body logs errors in this run too, so the error flag alone would not prove
    // that the inversion was noticed. The full line does. indexOf() compares whole lines and
    // answers -1 when there is none.
    const auto i = log.memo.indexOf(linha);
    ASSERT_GE(i, 0) << qPrintable(memo());
    // Checks how the log ends, so any line the run added after the stars and the two empty lines
    // would fail here.
    EXPECT_EQ(log.memo.mid(log.memo.size() - 3), (QStringList{QString(101, u'*'), QString(), QString()}));
    // The item carries the side the balance really has, C, and not the natural side of the
    // account.
    EXPECT_TRUE(itens.contains(QStringLiteral("        <NatFinal>C</NatFinal>")));
}

// Month 13: an account closed at zero whose bodies keep balances.
TEST_F(Tipos30a35, ClosingDetailBlockOfTheBodies)
{
    // Leaves body 23 open: 30 debited in March, 30 credited by the closing in kFixture and 5
    // debited here give 5.00.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR) "
                        "VALUES (91, 1, '351000130', 33, '2024-12-31', 5, 0, 23)"));
    // Takes the same amount from body 25: 150 debited, 150 credited by the closing and 5 more
    // credited here give -5.00. The two bodies cancel, so the account as a whole still closes at
    // zero and only the detail per body shows the problem.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAORECEBEDOR) "
                        "VALUES (92, 1, '351000130', 33, '2024-12-31', 0, 5, 25)"));
    gera(30, 13);
    // The block in its exact order, ruler and empty line included. Balances are signed here, debit
    // positive, unlike the item and the staged row, which carry a positive amount and a nature.
    const QStringList esperado{
        QString(97, u'='),
        QStringLiteral("ERRO TAG: (30)ORGAORECEBEDOR "),
        QStringLiteral("OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS "),
        QString(),
        QStringLiteral("CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 351000130; ORGÃO RECEBEDOR: 23 == SALDO: 5.00"),
        QStringLiteral("CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 351000130; ORGÃO RECEBEDOR: 25 == SALDO: -5.00"),
    };
    // Searches from the end because the check of required columns logs a line for the same tag
    // when an entry has no receiving body, and the closing of kFixture has such entries.
    const auto i = log.memo.lastIndexOf(esperado[1]);
    // The index must be at least 1, because the comparison starts one line earlier, at the ruler.
    ASSERT_GE(i, 1) << qPrintable(memo());
    EXPECT_EQ(log.memo.mid(i - 1, esperado.size()), esperado);
    // Types without the check never write the block.
    log.memo.clear();
    // Gives type 34 a movement in month 13, where kFixture has none for it, so the run has
    // something to look at when it is shown not to write the block.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, "
                        "ORGAORECEBEDOR, FONGRUPO, MES, ANO_DOC) VALUES (93, 1, '751000134', 33, '2024-12-31', 0, "
                        "80, 21, 25, '1', 3, '2024')"));
    // The second movement falls on receiving body 26, so the closing entries touch more than one
    // key of the account, as in the type 30 case above.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, "
                        "ORGAORECEBEDOR, FONGRUPO, MES, ANO_DOC) VALUES (94, 1, '751000134', 33, '2024-12-31', 65, "
                        "0, 21, 26, '1', 3, '2024')"));
    gera(34, 13);
    EXPECT_FALSE(memo().contains(QLatin1String("OBS: OS DETALHAMENTOS")));
}

// Empty and bad key values: one line each, the row staged with the column
// empty (NULL) and written with 0 or an empty text; the run goes on.
TEST_F(Tipos30a35, EmptyAndBadKeyValuesAreRowErrors)
{
    // 31: no projeto/atividade, no code of application, a source that is
    // no number.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, "
                        "CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (95, 1, '351000131', 4, "
                        "'2024-03-12', 9, 0, '09', '272', '0001', NULL, 'X', NULL, NULL)"));
    // March already holds valid entries of this type, so the bad entry is handled in a run that
    // also has good ones.
    QStringList itens = gera(31, 3);
    // Two stages report the same entry. The lines starting with "**Campo" come from the check of
    // required columns, which sees only that a value is missing. Those with the type's prefix come
    // from building the row, and only they catch 'X', which is present but is not a number.
    for (const char* l :
         {"**Campo Programa (CDPROJATIV) não pode ser vazio",
          "**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio",
          "(31)TRANSFERENCIAPREVIDENCIARIA - ERRO: CAMPO \"PROJATIV\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!",
          "(31)TRANSFERENCIAPREVIDENCIARIA - ERRO: CAMPO \"FONGRUPO\" DO ZAZUVA ZOZUR NÃO É UM NÚMERO INTEIRO: X",
          "(31)TRANSFERENCIAPREVIDENCIARIA - ERRO: CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO ZAZUVA ZOZUR NÃO PODE "
          "SER VAZIO"})
        EXPECT_TRUE(memoTem(QString::fromUtf8(l))) << l << "\n" << qPrintable(memo());
    // The three unusable key columns are NULL while the amount of 9 is kept, so the totals of the
    // account stay complete in spite of the bad key.
    EXPECT_TRUE(estagiadas(31, 3).contains(
        QStringLiteral("351000131|09|272|0001|NULL|NULL|NULL|0.00|D|0.00|9.00|9.00|D")))
        << qPrintable(estagiadas(31, 3).join(u'\n'));
    // A missing text value gives an empty element, where a missing number gives 0, as in the type
    // 33 items below.
    EXPECT_TRUE(itens.contains(QStringLiteral("      <Acao/>")));

    // 33: no granting body, no reference month, a month out of range.
    log.memo.clear();
    // One entry with two missing values and a source written ' 2'. The blank must be ignored and
    // the source staged as 02.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, "
                        "ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (96, 1, '751000133', 4, "
                        "'2024-03-13', 3, 0, NULL, 25, ' 2', '110', '000', NULL)"));
    // The reference month of this entry is 13, a valid number for a run but not for this column.
    // It is dated in March, so the March run picks it up.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ORGAOCONCESSOR, "
                        "ORGAORECEBEDOR, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (97, 1, '751000133', 4, "
                        "'2024-03-13', 4, 0, 21, 25, '1', '110', '000', 13)"));
    // A second type on the same database. The bad entry of type 31 lies on another account and
    // cannot affect these rows.
    itens = gera(33, 3);
    // The first four texts belong to the entry without a granting body and reference month. The
    // last belongs to the one with month 13 and quotes the refused value.
    for (const char* l :
         {"**Campo Orgão Concessor (ORGAOCONCESSOR) não pode ser vazio",
          "**Campo Mês de Referência (MES) não pode ser vazio",
          "(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: CAMPO \"ORGAOCONCESSOR\" DO ZAZUVA ZOZUR NÃO PODE SER "
          "VAZIO!!!",
          "(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: CAMPO \"MES\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO",
          "(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: CAMPO \"MES\" DO ZAZUVA ZOZUR DEVE SER UM MÊS DE 1 A 12: "
          "13"})
        EXPECT_TRUE(memoTem(QString::fromUtf8(l))) << l << "\n" << qPrintable(memo());
    // The blank around the source is no error.
    EXPECT_TRUE(estagiadas(33, 3).contains(
        QStringLiteral("751000133|NULL|25|02|110000|NULL|0.00|D|0.00|3.00|3.00|D")))
        << qPrintable(estagiadas(33, 3).join(u'\n'));
    // The column is NULL in the staging table but numeric in the item, so it is written as 0.
    EXPECT_TRUE(itens.contains(QStringLiteral("      <OrgaoConcessor>0</OrgaoConcessor>")));
    EXPECT_TRUE(itens.contains(QStringLiteral("      <Mes>0</Mes>")));

    // 35: blank code of application; no contract year.
    log.memo.clear();
    // Alters only the two March entries. The February pair keeps its contract year and code, so
    // its key stays complete and no longer equals that of the March movement.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET VINGRUPO = NULL, VINCODIGO = NULL, ANO_CONTRATO = NULL WHERE "
                        "SEQUENCIA IN (82, 83)"));
    itens = gera(35, 3);
    // The two row messages carry different tags, ANTECRECEITAORC and ANTECRECEITAOR. Since
    // memoTem() compares whole lines, each has to be written here exactly as it is logged.
    for (const char* l :
         {"**Campo Ano do contrato (ANO_CONTRATO) não pode ser vazio",
          "(35)ANTECRECEITAORC - ERRO: CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO",
          "(35)ANTECRECEITAOR - ERRO: CAMPO \"ANO_CONTRATO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"})
        EXPECT_TRUE(memoTem(QString::fromUtf8(l))) << l << "\n" << qPrintable(memo());
    EXPECT_TRUE(itens.contains(QStringLiteral("        <gen:Ano/>")));
}

// 34 with the VINC_AUDESP option off: no code in the key, the staged row
// or the item, and no group lines.
TEST_F(Tipos30a35, ScheduleOfPensionsWithoutTheCodeOption)
{
    const QStringList itens = gera(34, 3, false);
    // The first row is the document of 2024 on the debit account, with NULL in the place where the
    // run with the option on stages 110000. value(0) answers an empty text if nothing was staged,
    // so that case fails the comparison and does not stop the program.
    EXPECT_EQ(estagiadas(34, 3).value(0), QStringLiteral("751000134|21|25|01|NULL|04|00|3|0.00|D|0.00|80.00|80.00|D"));
    // The element must be missing altogether, not merely empty.
    EXPECT_FALSE(itens.join(u'\n').contains(QLatin1String("CodigoAplicacao")));
    // The contribution is staged as the two-digit text 04 but written as the number 4.
    EXPECT_TRUE(itens.contains(QStringLiteral("      <CodigoContribuicao>4</CodigoContribuicao>")));
    // The competence keeps both digits in the item. It is 01 here because of the documents of 2023
    // and 2022.
    EXPECT_TRUE(itens.contains(QStringLiteral("      <ExercicioCompetencia>01</ExercicioCompetencia>")));
}

// The kind of creditor chooses the Credor child; its Tipo is the staged kind.
TEST_F(Tipos30a35, CreditorChildFollowsTheKind)
{
    struct Caso {
        // Put into the UPDATE as it stands, so it is an SQL literal: "NULL" sets the column to
        // null and not to a text.
        const char* forn;
        // The full line with its indentation, because the items are compared line by line. The
        // last two cases open the same element: a missing kind falls back to InscricaoGenerica
        // with an empty Tipo.
        const char* abertura;
    } casos[] = {
        {"1", "        <gen:CNPJ Tipo=\"01\">"},
        {"2", "        <gen:CPF Tipo=\"02\">"},
        {"3", "        <gen:IdentificacaoEspecial Tipo=\"03\">"},
        {"4", "        <gen:InscricaoGenerica Tipo=\"04\">"},
        {"NULL", "        <gen:InscricaoGenerica Tipo=\"\">"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forn);
        // Changes the kind on every entry of both accounts and leaves the creditor's number alone.
        // The same 14 digits thus appear under each kind, which shows that the kind, and not the
        // length of the number, selects the element.
        exec(QStringLiteral("UPDATE CONDIA_TCE SET FORN_TIPO = %1 WHERE BALCO IN ('111000135', '211000135')")
                 .arg(QLatin1String(c.forn)));
        // Each pass runs February again on the same database and relies on a new run replacing the
        // rows of the one before.
        const QStringList itens = gera(35, 2);
        EXPECT_TRUE(itens.contains(QString::fromLatin1(c.abertura))) << qPrintable(itens.join(u'\n'));
    }
}

// The file of months 3, 13 and 14 with the items of the six types, against
// golden files (January and February staged first, as a run leaves them).
TEST_F(Tipos30a35, FilesOfTheMonthsMatchTheGoldenFiles)
{
    for (const int mes : {1, 2, 3, 13, 14}) {
        // Called for January and February too, although their bytes are dropped, because producing
        // the file also stages the rows. The openings of March, 13 and 14 are compared with those.
        const QByteArray bytes = test::arquivoDoMes(contexto(mes), dm);
        if (mes < 3)
            continue;
        SCOPED_TRACE(mes);
        // Checked apart from the golden comparison, so malformed output is told from output that
        // is well formed but different.
        EXPECT_TRUE(test::parsesAsXml(bytes));
        // The month is padded to two digits in the name, for example tipos_30_35_mes03.xml.
        EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("contascorrentes/tipos_30_35_mes%1.xml")
                                                   .arg(mes, 2, 10, QLatin1Char('0'))));
    }
}

// Running a month twice leaves one set of rows; the joint package writes
// the other entity's rows too.
TEST_F(Tipos30a35, RerunAndJointPackage)
{
    gera(30, 3);
    gera(30, 3);
    // One row for body 23 and one for the entry without a body. If the second run added to the
    // first and did not replace it, there would be four.
    EXPECT_EQ(estagiadas(30, 3).size(), 2);
    // The other entity's month, as its own run staged it.
    exec(QStringLiteral("INSERT INTO ADP_CCR_ORGAORECEBEDOR (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, ORGAO, "
                        "CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, "
                        "NATFINAL) VALUES (0, 2, 200, '03', '2024', 21, '351000130', 0, 'D', 0, 60, 60, 'D')"));
    // gera() always runs the isolated package, so the joint run is put together by hand. Its scope
    // takes in entity 2, whose row was inserted straight into the staging table because runs for
    // entity 1 do not stage the entries of entity 2.
    const ContextoExecucao ctx = contexto(3, Pacote::Conjunto);
    ContextoCC cc{.ctx = ctx};
    cc.periodo = periodoContaCorrente(2024, 3, QDate(2024, 12, 31));
    // The balance check, the map of natures and the code option keep their defaults here, since
    // this part looks only at which rows become items.
    defineEntidade(cc);
    QStringList linhas;
    SaidaItens saida([&](QStringView l) { linhas << l.toString(); });
    const ResultadoTipo r = geraTipo(cc, dm, *descricaoDoTipo(30), saida);
    // Two rows of entity 1, staged again by this run, plus the one inserted for entity 2. The run
    // must not delete the other entity's row when it replaces its own.
    EXPECT_EQ(r.itens, 3);
    // The item names entity 2 by its ENTIDADE_AUDESP code of 200, not by its number in the
    // database.
    EXPECT_TRUE(linhas.contains(QStringLiteral("      <Entidade>200</Entidade>")));
}

} // namespace
} // namespace voxa::monthly::contascorrentes
