// The execuções of the procurement generator tests.
#include "FixtureExecucao.h"

#include "GeracaoFixture.h"

#include <ostream>

namespace voxa::test {

namespace {

// Licitação 100 buys goods and services, 101 IT, 102 works (their ajustes
// 6200015, 6200017 and 4294967301 were sent). Execução 1 (purchases): 'NA',
// schedule not kept, total inexecution, service and measurement, two
// receivers and two liquidações (of four: one annulled, one of an empenho
// not sent). Execução 2 (IT): partial inexecution, two receivers and one of
// the measurement, one liquidação. Execução 3 (works): stopped, without
// liquidação or measurement. Execuções 4 to 7 stay as they are: ajuste not
// sent, licitação not sent, not marked, another entity's licitação.
const char* const kExecucoes = R"SQL(
INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, TIPOOBJETOTCE) VALUES (100, '0001/17', 1, 'Compras e Serviços');
INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, TIPOOBJETOTCE) VALUES (101, '0002/17', 1, 'Compras e Serviços de TI');
INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, TIPOOBJETOTCE) VALUES (102, '0003/17', 1, 'Obras e Serviços de Engenharia');
INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, TIPOOBJETOTCE) VALUES (103, '0004/17', 1, 'Compras e Serviços');
INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, TIPOOBJETOTCE) VALUES (104, '0001/17', 2, 'Compras e Serviços');
INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, PROCLIC, CODTCE, EMPRESA, ENVIOU_TCE) VALUES (104, 104, '0001/17', '2017000104', 2, 'S');
INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU) VALUES (6200020, 104, 'C', 'S');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, ENVIO_TIPO_TCE, PRODU) VALUES (20, 1601, 10, '2017-04-03', 5000.00, 0, 5, 100, '0001/17', 'S', 'C', 'primeira parcela');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, ENVIO_TIPO_TCE, PRODU) VALUES (21, 1602, 10, '2017-04-04', 2000.00, 0, 5, 100, '0001/17', 'S', 'C', 'segunda parcela');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, ENVIO_TIPO_TCE, PRODU) VALUES (22, 1603, 10, '2017-04-05', 8000.00, 0, 5, 101, '0003/17', 'S', 'C', 'licencas de software');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, ANULA, AJUSTEEXEC, ENVIOU_TCE) VALUES (20, 1, '2017-06-10', 500.00, 0, 1, 'N');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, ANULA, AJUSTEEXEC, ENVIOU_TCE) VALUES (20, 2, '2017-06-11', 300.00, 300.00, 1, 'N');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, ANULA, AJUSTEEXEC) VALUES (21, 1, '2017-06-12', 1250.55, 50.00, 1);
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, ANULA, AJUSTEEXEC, ENVIOU_TCE) VALUES (2, 1, '2017-06-13', 100.00, 0, 1, 'N');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, ANULA, AJUSTEEXEC, ENVIOU_TCE) VALUES (22, 1, '2017-06-20', 8000.00, 0, 2, 'N');
INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, PROCLIC, SITUACAO, HOUVEMEDICAO, ENVIOU_TCE, DATAENTREGA, ACORDOCRONOGRAMA, CRONOGRAMAMOTIVO, MOTIVOACEITOADM, OBRAPARALISADA, FORMARECEBIMENTO, FORMARECEBIMENTODT, EXISTETERMOASSPARTE, EXISTEVISTORIA, INEXECUCAOCONTRATO, INEXECUCAOMOTIVO, HOUVESANCAO, TIPOENTREGA, OBJETODEIMPORTADO, PRESTACAOSERVICO, EMPRESACONTRATADA, EMPREGADOSEDITAL, CONTROLESERVICO, NUMEROMEDICAO, DATAMEDICAO, PERCEXECUTADO, SUPRESSAOOBRA) VALUES (1, 6200015, '0001/17', '4', 'S', 'X', '2017-06-01', 'N', 'Atraso na entrega do fornecedor', 'S', 'NA', ' 2', '2017-06-02', 'S', 'N', 'S', 'Fornecedor abandonou o contrato', 'S', '1', 'N', 'S', 'N', 'S', 'S', 3, '2017-06-05', 45.5, 'N');
INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, PROCLIC, SITUACAO, HOUVEMEDICAO, ENVIOU_TCE, DATAENTREGA, ACORDOCRONOGRAMA, OBRAPARALISADA, FORMARECEBIMENTO, FORMARECEBIMENTODT, EXISTETERMOASSPARTE, EXISTEVISTORIA, INEXECUCAOCONTRATO, INEXECUCAOMOTIVO, TIPOENTREGA, OBJETODEIMPORTADO, RESPAREATI, PRESTACAOSERVICO, NUMEROMEDICAO, DATAMEDICAO, PERCEXECUTADO, SUPRESSAOOBRA) VALUES (2, 6200017, '0002/17', '1', 'S', 'X', '2017-06-15', 'S', 'NA', '1', '2017-06-16', 'S', 'S', 'P', 'Parte das licencas nao foi entregue', '2', 'S', 'S', 'N', 1, '2017-06-18', 80.1250, 'S');
INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, PROCLIC, SITUACAO, HOUVEMEDICAO, ENVIOU_TCE, DATAENTREGA, ACORDOCRONOGRAMA, OBRAPARALISADA, MOTIVOOBRAPARALISADA, FORMARECEBIMENTO, FORMARECEBIMENTODT, EXISTETERMOASSPARTE, EXISTEVISTORIA, INEXECUCAOCONTRATO, RESPOBRACONTRATO, PREPOSTOOBRA, FISCALCREA) VALUES (3, 4294967301, '0003/17', '2', 'N', 'X', '2017-06-25', 'S', 'S', 'Chuvas acima da media', '3', '2017-06-26', 'N', 'S', 'N', 'S', 'N', 'S');
INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, PROCLIC, SITUACAO, HOUVEMEDICAO, ENVIOU_TCE, DATAENTREGA, FORMARECEBIMENTO, FORMARECEBIMENTODT) VALUES (4, 6200016, '0001/17', '1', 'N', 'X', '2017-06-01', '1', '2017-06-01');
INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, PROCLIC, SITUACAO, HOUVEMEDICAO, ENVIOU_TCE, DATAENTREGA, FORMARECEBIMENTO, FORMARECEBIMENTODT) VALUES (5, 6200019, '0004/17', '1', 'N', 'X', '2017-06-01', '1', '2017-06-01');
INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, PROCLIC, SITUACAO, HOUVEMEDICAO, ENVIOU_TCE, DATAENTREGA, FORMARECEBIMENTO, FORMARECEBIMENTODT) VALUES (6, 6200015, '0001/17', '1', 'N', 'N', '2017-06-01', '1', '2017-06-01');
INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, PROCLIC, SITUACAO, HOUVEMEDICAO, ENVIOU_TCE, DATAENTREGA, FORMARECEBIMENTO, FORMARECEBIMENTODT) VALUES (7, 6200020, '0001/17', '1', 'N', 'X', '2017-06-01', '1', '2017-06-01');
INSERT INTO AJUSTE_EXEC_RESP (IDEXEC, TIPORESP, CPF, NOME, CARGO, AREATI) VALUES (1, 'R', '222.333.444-05', 'MARIA DE SOUZA', 'ALMOXARIFE', 'N');
INSERT INTO AJUSTE_EXEC_RESP (IDEXEC, TIPORESP, CPF, NOME, CARGO, AREATI) VALUES (1, 'R', '111.222.333-96', 'JOAO DA SILVA', 'SECRETARIO', 'N');
INSERT INTO AJUSTE_EXEC_RESP (IDEXEC, TIPORESP, CPF, NOME, CARGO, AREATI) VALUES (1, 'C', '333.444.555-87', 'PEDRO ALVES', 'FISCAL DO CONTRATO', 'N');
INSERT INTO AJUSTE_EXEC_RESP (IDEXEC, TIPORESP, CPF, NOME, CARGO, AREATI) VALUES (2, 'R', '444.555.666-09', 'ANA ROCHA', 'ANALISTA DE SISTEMAS', 'N');
INSERT INTO AJUSTE_EXEC_RESP (IDEXEC, TIPORESP, CPF, NOME, CARGO, AREATI) VALUES (2, 'R', '555.666.777-80', 'CARLOS LIMA', 'DIRETOR DE TI', 'N');
INSERT INTO AJUSTE_EXEC_RESP (IDEXEC, TIPORESP, CPF, NOME, CARGO, AREATI) VALUES (2, 'C', '666.777.888-91', 'BEATRIZ COSTA', 'TECNICA DE TI', 'S');
INSERT INTO AJUSTE_EXEC_RESP (IDEXEC, TIPORESP, CPF, NOME, CARGO, AREATI) VALUES (3, 'R', '777.888.999-72', 'ROBERTO NUNES', 'ENGENHEIRO CIVIL', 'N');
)SQL";

} // namespace

// Hands the execução rows to bancoLicitacao as its extra script, so the script order is the
// municipality's rows, then these, then the caller's. The order matters: execução 1 points at
// ajuste 6200015 and empenho 20 at ficha 10 and supplier 5, which the first script inserts. New
// empenhos here start at PKEMP 20 because the base rows already use 1 to 13. Since `extra` comes
// last, a test can update or delete rows of either script.
TestDatabase bancoExecucao(const QString& extra) {
    // The literal holds accented text such as 'Compras e Serviços', so it is decoded as UTF-8;
    // read as Latin-1, the ç would become two characters and the text stored in TIPOOBJETOTCE
    // would change.
    return bancoLicitacao(QString::fromUtf8(kExecucoes) + extra);
}

namespace {

// Runs a statement whose parameters the caller has already bound and turns its first row into a
// marker. Columns are read by position, so a query passed here must select the marker first and
// the sending date second. Both readers below share it, which keeps an execução and a liquidação
// comparable in the same form.
MarcadorExecucao marcador(db::Statement& st) {
    auto rows = st.query();
    // A key without a row gives the text "(nenhum)" instead of being skipped. The result so keeps
    // one entry per requested key, and a record that does not exist cannot be mistaken for one
    // whose marker is empty.
    if (!rows.next()) return {QStringLiteral("(nenhum)"), {}};
    const QDate data = rows.toDate(1);
    // Trimming removes the blanks that pad a fixed-width column, so a test can compare with plain
    // "X" or "S". A date that is not valid, as for a null column, becomes an empty string; 10 July
    // 2017 becomes "2017-07-10".
    return {rows.toString(0).trimmed(), data.isValid() ? data.toString(Qt::ISODate) : QString()};
}

} // namespace

// Looks up the ids one by one and returns their markers in the order asked, so a test can compare
// the vector with an expected list position by position. A repeated id gives a repeated entry, and
// an empty list gives an empty vector.
std::vector<MarcadorExecucao> marcadoresExecucao(db::Connection& con, const std::vector<int>& ids) {
    // A transaction of its own at read committed sees what a generator run has committed, not what
    // it left pending. It is read-only, so checking the markers cannot alter them.
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    // Prepared once and run again for each id. It is declared after the transaction it belongs to,
    // so it is destroyed before it.
    db::Statement st(
        tx, QStringLiteral("SELECT ENVIOU_TCE, DTENVIO_TCE FROM AJUSTE_AUDESP_EXECUCAO WHERE ID = ?"));
    std::vector<MarcadorExecucao> r;
    for (int id : ids) {
        st.bind(0, id);
        // The result set lives inside marcador and is gone when that returns, so the statement is
        // free to be bound again for the next id.
        r.push_back(marcador(st));
    }
    return r;
}

// Works like marcadoresExecucao, but a liquidação needs both parts of its key: empenho 20 has
// NUMSUB 1, worth 500.00, and NUMSUB 2, whose 300.00 is wholly annulled. With PKEMP alone the two
// would be confused, and a test could not tell the one the file lists from the one it leaves out.
std::vector<MarcadorExecucao> marcadoresLiquidacao(db::Connection& con,
                                                   const std::vector<std::pair<int, int>>& chaves) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(
        tx, QStringLiteral("SELECT ENVIOU_TCE, DTENVIO_TCE FROM VIEWLIQ WHERE PKEMP = ? AND NUMSUB = ?"));
    std::vector<MarcadorExecucao> r;
    for (const auto& [pkemp, numsub] : chaves) {
        // Parameters count from zero in the order of the question marks, so PKEMP must go to 0 and
        // NUMSUB to 1. Swapped, the key (20, 1) would search for empenho 1 with NUMSUB 20 and give
        // "(nenhum)", not an error.
        st.bind(0, pkemp);
        st.bind(1, numsub);
        r.push_back(marcador(st));
    }
    return r;
}

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of MarcadorExecucao. A failed comparison then shows {'S', '2017-07-10'} rather than raw bytes,
// and the quotes make an empty marker or date visible as ''.
void PrintTo(const MarcadorExecucao& m, std::ostream* os) {
    *os << "{'" << m.enviou.toStdString() << "', '" << m.data.toStdString() << "'}";
}

} // namespace voxa::test
