// Benchmark of the selection lists: each of the eight lists of the selection
// data module read for one entity (the query, every row into memory, the
// base filter) against the physical limit of the same reading: a bare
// fbclient loop that fetches the same rows with the columns the list shows
// (the stored columns its texts are made of) into the engine's own message
// buffer, converting nothing, by a query written by hand for the best plan:
// the lowest contract or empenho of every ajuste, the first empenho and the
// liquidated total of every execução grouped once in derived tables rather
// than looked up row by row. They run alternately; the peak memory of the
// process is reported at the end, with the memory the lists hold.
//
//   voxa_bench_procurement_selecao [--rows N] [--runs R]
//
// N records of every kind (licitações, ajustes with a contract, empenhos,
// terms, obras, execuções, liquidações with a nota, payments), all of the
// prefeitura, in a database made from the schema scripts.
#include "AlternatingRuns.h"
#include "LeituraBruta.h"
#include "core/db/Firebird.h"
#include "core/db/Schema.h"
#include "procurement/selecao/DmSelecaoLicit.h"
#include "procurement/selecao/SqlSelecao.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace voxa;
using namespace voxa::procurement::selecao;

namespace {

// Every record kind N times, each chained to the ones it needs to be listed.
QString dados(int n) {
    // The block links its rows by the counter: for I = 42 the contract is 'C42', the process
    // '000042/24', and licitação, ajuste, empenho, obra and execução are all numbered 42. The
    // liquidação and its nota take NUMSUB 1, the payment NUMSUB 2, and DESSUB.NUMLIQ = 1 ties the
    // second to the first. C is a VARCHAR(7), so codes fit up to I = 999999. The flags set to 'S'
    // are the ones the reference queries filter on; dropping one empties the lists that depend on
    // it. SET TERM keeps the semicolons inside the block from ending the statement.
    return QStringLiteral(R"(
INSERT INTO CADCLI (MEXER, EMPRESA) VALUES ('2024', 1);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N');
INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ) VALUES (1, 1);
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE C VARCHAR(7);
BEGIN
  WHILE (I <= %1) DO BEGIN
    C = 'C' || I;
    INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, CODTCE, DISCR, MODLIC, NUMPRO, VALOR, VALOR1, REGISTROPRECO)
      VALUES (:I, LPAD(:I, 6, '0') || '/24', 1, '3', :I, 'Objeto da licitação ' || :I, 'CON7', :I, 1000, 900, 'N');
    INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, PROCLIC, CODTCE, EMPRESA, ENVIOU_TCE)
      VALUES (:I, :I, LPAD(:I, 6, '0') || '/24', :I, 1, 'S');
    INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU, ENVIOU_TCE_CADOBRA) VALUES (:I, :I, 'C', 'S', 'X');
    INSERT INTO CONTRATOS (CODIGO, EMPRESA, NUMLIC, AJUSTE_AUDESP) VALUES (:C, 1, :I, :I);
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, NUMLIC, PROCLIC, CONTRATO, CODIF, VADEM, ENVIOU_TCE, ENVIO_TIPO_TCE)
      VALUES (:I, :I, 1, :I, LPAD(:I, 6, '0') || '/24', :C, 1, 100, 'S', 'E');
    INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, ENVIOU_TCE) VALUES (:C, 'T1', '2024-03-01', 'X');
    INSERT INTO CADOBRA (SEQUENCIAL, EMPRESA, ANO, DESCRICAO) VALUES (:I, 1, '2024', 'OBRA ' || :I);
    INSERT INTO CONTRATOS_OBRA (CONTRATO, CODOBRA) VALUES (:C, :I);
    INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, SITUACAO, HOUVEMEDICAO, ENVIOU_TCE, NUMEROMEDICAO)
      VALUES (:I, :I, '1', 'S', 'X', 1);
    INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM, ANULA, AJUSTEEXEC, ENVIOU_TCE, ENVIOU_DOC_TCE)
      VALUES (:I, 1, 100, 0, :I, 'X', 'S');
    INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR, UF_ORIGEM, ENVIOU_TCE) VALUES (:I, 1, :I, '2024-04-01', 100, 'SP', 'S');
    INSERT INTO VIEWVAPAG (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (:I, 2, 100, '2024-04-10');
    INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, ENVIOU_TCE) VALUES (:I, 2, 1, 'X');
    INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (:I, 2, 1);
    I = I + 1;
  END
END^
SET TERM ; ^
)")
        .arg(n);
}

// Ties a list of the module to the query it is measured against. The enum value serves twice in
// main: as the index of the flag that opens the list and as the key for fetching its counts
// afterwards.
struct Caso {
    const char* nome;
    Lista lista;
    // Must return as many rows as the module reads for the same list, since main compares the two
    // counts.
    QString referencia;
};

// The lowest contract code and empenho number of every ajuste, each grouped
// once.
const char* const kMenoresDoAjuste =
    " LEFT JOIN (SELECT Z.AJUSTE_AUDESP, MIN(Z.CODIGO) AS CODIGO FROM CONTRATOS Z GROUP BY Z.AJUSTE_AUDESP) MC"
    " ON MC.AJUSTE_AUDESP = %1.CODAJUSTE AND %1.INSTRUMENTO = 'C'"
    " LEFT JOIN (SELECT Z.AJUSTE_AUDESP, MIN(Z.NEMPG) AS NEMPG FROM DESPES Z GROUP BY Z.AJUSTE_AUDESP) ME"
    " ON ME.AJUSTE_AUDESP = %1.CODAJUSTE AND %1.INSTRUMENTO = 'E'";

// One half of the obra reference. An ajuste reaches an obra either through its contracts and
// CONTRATOS_OBRA, or directly through the CODOBRA of its empenhos; the flag picks the path. Both
// halves share one select list of 15 columns because they are joined by a UNION that sorts by
// column position, so a column added or moved here also changes what those positions mean.
QString obraReferencia(bool porContrato) {
    return QStringLiteral(
               "SELECT L.PROCLIC, F.CODAJUSTE, F.NLICITACAO, F.INSTRUMENTO, F.NEMPG_ANT, F.ANO_EMPENHO_ANT, "
               "F.CONTRATO_ANT, F.ENVIOU_TCE_CADOBRA, F.DTENVIO_TCE_CADOBRA, O.EMPRESA, O.ANO, O.SEQUENCIAL, "
               "O.DESCRICAO, MC.CODIGO, ME.NEMPG FROM AJUSTE_AUDESP F "
               "INNER JOIN CADLICITACAO L ON L.NLICITACAO = F.NLICITACAO ") +
           (porContrato ? QStringLiteral("INNER JOIN CONTRATOS C ON C.AJUSTE_AUDESP = F.CODAJUSTE "
                                         "INNER JOIN CONTRATOS_OBRA D ON D.CONTRATO = C.CODIGO "
                                         "INNER JOIN CADOBRA O ON O.SEQUENCIAL = D.CODOBRA")
                        : QStringLiteral("INNER JOIN DESPES E ON E.AJUSTE_AUDESP = F.CODAJUSTE "
                                         "INNER JOIN CADOBRA O ON O.SEQUENCIAL = E.CODOBRA")) +
           QString::fromLatin1(kMenoresDoAjuste).arg(QStringLiteral("F")) +
           QStringLiteral(" WHERE L.ENVIOU_TCE = 'S' AND F.ENVIOU = 'S'");
}

// One of four branches of the fiscal document reference: nota picks the source table, porContrato
// whether the ajuste is found through the empenho's contract or on the empenho itself. NOTA
// supplies no type or description here, so typed NULLs hold those two places, and both numbers are
// cast to VARCHAR(20); this keeps the 18 columns aligned for the UNION ALL. The execução is
// left-joined, so a liquidação without one still appears, with a null NUMEROMEDICAO.
QString documentoReferencia(bool nota, bool porContrato) {
    return QStringLiteral("SELECT A.PKEMP, G.EMPRESA, B.NEMPG, A.NUMSUB, B.PROCLIC, B.CONTRATO, "
                          "F.NUMEROMEDICAO, ") +
           (nota ? QStringLiteral("CAST(N.NOTA AS VARCHAR(20)), CAST(NULL AS INTEGER), CAST(NULL AS VARCHAR(100)), "
                                  "N.DTLAN, N.VALOR, ")
                 : QStringLiteral("CAST(N.NUMDOC AS VARCHAR(20)), N.TIPODOC, N.DESCR, N.DATADOC, N.VALORDOC, ")) +
           QStringLiteral("A.VADEM, N.UF_ORIGEM, N.ENVIOU_TCE, N.DTENVIO_TCE, A.ENVIOU_DOC_TCE, A.DTENVIO_DOC_TCE "
                          "FROM ") +
           (nota ? QStringLiteral("NOTA") : QStringLiteral("VIEWLIQ_DOCFISCAL")) +
           QStringLiteral(" N INNER JOIN VIEWLIQ A ON A.PKEMP = N.PKEMP AND A.NUMSUB = N.NUMSUB "
                          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                          "INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NUMLIC ") +
           (porContrato ? QStringLiteral("INNER JOIN CONTRATOS D ON D.CODIGO = B.CONTRATO "
                                         "INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = D.AJUSTE_AUDESP ")
                        : QStringLiteral("INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = B.AJUSTE_AUDESP ")) +
           QStringLiteral("INNER JOIN DESDIS G ON G.FICHA = B.FICHA "
                          "LEFT JOIN AJUSTE_AUDESP_EXECUCAO F ON F.ID = A.AJUSTEEXEC AND F.CODAJUSTE = E.CODAJUSTE "
                          "WHERE B.ENVIOU_TCE = 'S' AND C.ENVIOU_TCE = 'S' AND E.ENVIOU = 'S' AND A.VADEM > 0");
}

// One of four branches of the payment reference, with the same two choices as the fiscal
// documents. The path runs from the payment to DESSUB under the same key, then by NUMLIQ to the
// liquidação and on to its document: in the test data payment 2 of an empenho leads to liquidação
// 1 and its nota. A liquidação with two documents would give its payment two rows. Unlike the
// document list, it also requires ENVIOU_DOC_TCE = 'S'.
QString pagamentoReferencia(bool nota, bool porContrato) {
    return QStringLiteral("SELECT O.ORDPGSEQ, V.PKEMP, G.EMPRESA, B.NEMPG, A.NUMSUB, V.NUMSUB, B.PROCLIC, "
                          "B.CONTRATO, E.CODAJUSTE, C.CODTCE, F.NUMEROMEDICAO, ") +
           (nota ? QStringLiteral("CAST(N.NOTA AS VARCHAR(20)), CAST(NULL AS INTEGER), ")
                 : QStringLiteral("CAST(N.NUMDOC AS VARCHAR(20)), N.TIPODOC, ")) +
           QStringLiteral("V.DTPAG, V.VAPAG, P.ENVIOU_TCE, P.DTENVIO_TCE "
                          "FROM VIEWVAPAG V INNER JOIN DESSUB P ON P.PKEMP = V.PKEMP AND P.NUMSUB = V.NUMSUB "
                          "INNER JOIN VIEWLIQ A ON A.PKEMP = P.PKEMP AND A.NUMSUB = P.NUMLIQ INNER JOIN ") +
           (nota ? QStringLiteral("NOTA") : QStringLiteral("VIEWLIQ_DOCFISCAL")) +
           QStringLiteral(" N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
                          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                          "INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NUMLIC ") +
           (porContrato ? QStringLiteral("INNER JOIN CONTRATOS D ON D.CODIGO = B.CONTRATO "
                                         "INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = D.AJUSTE_AUDESP ")
                        : QStringLiteral("INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = B.AJUSTE_AUDESP ")) +
           QStringLiteral("INNER JOIN DESDIS G ON G.FICHA = B.FICHA "
                          "INNER JOIN SUBORD S ON S.PKEMP = V.PKEMP AND S.NUMSUB = V.NUMSUB "
                          "INNER JOIN ORDPAG O ON O.ORDPG = S.ORDPG "
                          "LEFT JOIN AJUSTE_AUDESP_EXECUCAO F ON F.ID = A.AJUSTEEXEC AND F.CODAJUSTE = E.CODAJUSTE "
                          "WHERE B.ENVIOU_TCE = 'S' AND C.ENVIOU_TCE = 'S' AND E.ENVIOU = 'S' "
                          "AND A.ENVIOU_DOC_TCE = 'S' AND V.VAPAG > 0");
}

// The reference of each list: its rows, with the stored columns it shows, by
// a plan written by hand.
std::vector<QString> referencias() {
    // The two derived tables are left-joined, so a licitação without a REGPRECO row or without
    // items lacking a lot keeps its place, with nulls in those columns; SEMLOTE is then null, not
    // zero. The comparisons with '' also drop null codes, while a null ALIENACAO_BENS counts as
    // 'N'. The sort takes PROCLIC apart: '000042/24' gives '24' from position 8 and '000042' from
    // position 1, so the newest year comes first and, within it, the highest number.
    const QString licitacao = QStringLiteral(
        "SELECT A.NLICITACAO, A.ENVIOU_TCE, A.DTENVIO_TCE, L.NUMLIC, L.PROCESSO, L.PROCESSO_ANO, A.EMPRESA, "
        "L.PROCLIC, L.LICIT, L.NUMPRO, L.DISCR, L.DTREAL, L.HORREAL, L.DATAE, L.HORABE, L.DTENC, L.HORENC, "
        "L.COMP, L.CONTROLE_ATA_RP, L.ARTIGO_INCISO, L.CODTCE, R.DTPRAZO, L.NOME_ORGAO_CARONA_RP, "
        "L.DTAUTORIZA_CARONA_RP, L.LIBERACOMPRA, L.DISCR7, I.SEMLOTE, A.CADLIC, L.VALOR, L.VALOR1, "
        "L.REGISTROPRECO, L.CHAMADAPUB, L.CARONA, L.MODLIC "
        "FROM CADLICITACAO A INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC "
        "LEFT JOIN (SELECT R.NUMLIC, MAX(R.DTPRAZO) AS DTPRAZO FROM REGPRECO R WHERE R.ULTIMA = 'S' "
        "GROUP BY R.NUMLIC) R ON R.NUMLIC = L.NUMLIC "
        "LEFT JOIN (SELECT I.NUMLIC, COUNT(*) AS SEMLOTE FROM CADPROLIC I WHERE I.LOTELIC IS NULL "
        "GROUP BY I.NUMLIC) I ON I.NUMLIC = L.NUMLIC "
        "WHERE L.COMP NOT IN ('0', '1', '2') AND TRIM(L.COMP) <> '' AND L.CODTCE <> '' AND A.CODTCE <> '' "
        "AND COALESCE(L.ALIENACAO_BENS, 'N') = 'N' "
        "ORDER BY SUBSTRING(L.PROCLIC FROM 8 FOR 2) DESC, SUBSTRING(L.PROCLIC FROM 1 FOR 6) DESC, "
        "A.NLICITACAO DESC");
    // Left joins throughout, so an ajuste stays listed without a licitação, contract or empenho.
    // The INSTRUMENTO test sits in the join condition, not in a WHERE, so it blanks the column
    // that doesn't apply instead of removing the row: an ajuste of type 'C' gets a contract code
    // and a null NEMPG.
    const QString ajuste = QStringLiteral("SELECT A.CODAJUSTE, L.PROCLIC, L.EMPRESA, A.INSTRUMENTO, MC.CODIGO, "
                                          "ME.NEMPG, A.DTENVIO, A.ENVIOU FROM AJUSTE_AUDESP A "
                                          "LEFT JOIN CADLICITACAO L ON L.NLICITACAO = A.NLICITACAO") +
                           QString::fromLatin1(kMenoresDoAjuste).arg(QStringLiteral("A")) +
                           QStringLiteral(" ORDER BY A.CODAJUSTE DESC");
    // Lists empenhos that reach their ajuste through the contract, hence the test that their own
    // AJUSTE_AUDESP is null. An empenho naming a term passes if that term was sent: the left join
    // finds the term when its flag is 'S', and the last condition rejects a TERMO that found no
    // match. The COALESCE on ENVIO_TIPO_TCE matters because a null would make NOT IN unknown and
    // drop the row.
    const QString empenho = QStringLiteral(
        "SELECT A.PKEMP, A.NEMPG, B.EMPRESA, A.PROCLIC, A.CONTRATO, F.CODAJUSTE, D.NOME, A.ENVIO_TIPO_TCE, "
        "A.DTENVIO_TCE, A.ENVIOU_TCE FROM DESPES A "
        "INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN CADLICITACAO C ON C.NLICITACAO = A.NUMLIC "
        "INNER JOIN CADLIC G ON G.NUMLIC = C.NUMLIC INNER JOIN DESFOR D ON D.CODIF = A.CODIF "
        "INNER JOIN CONTRATOS E ON E.CODIGO = A.CONTRATO INNER JOIN AJUSTE_AUDESP F ON F.CODAJUSTE = "
        "E.AJUSTE_AUDESP "
        "LEFT JOIN CONTRATOSADITAMENTO T ON T.CONTRATO = A.CONTRATO AND T.TERMO = A.TERMO AND T.ENVIOU_TCE = 'S' "
        "WHERE B.EXTRA = 'N' AND COALESCE(C.GERA_CONTRATO_TCE, 'S') IN ('S', '') AND A.VADEM > 0 "
        "AND A.AJUSTE_AUDESP IS NULL AND F.ENVIOU = 'S' AND C.ENVIOU_TCE = 'S' "
        "AND COALESCE(A.ENVIO_TIPO_TCE, 'X') NOT IN ('C', 'A') AND (A.TERMO IS NULL OR T.TERMO IS NOT NULL) "
        "ORDER BY A.NEMPG, A.PKEMP");
    // UNION rather than UNION ALL, because an obra can be reached by both paths, or by several
    // contracts or empenhos of one ajuste, and would otherwise be repeated. The positions in the
    // sort are PROCLIC, CODAJUSTE, and the obra's EMPRESA, ANO and SEQUENCIAL.
    const QString obra = obraReferencia(true) + QStringLiteral(" UNION ") + obraReferencia(false) +
                         QStringLiteral(" ORDER BY 1 DESC, 2, 10, 11, 12");
    // The date range is half open, taking in the whole of 2024 whatever time of day DTLAN may
    // carry. The terms in the test data are dated 2024-03-01; moving them to another year would
    // empty this reference and fail the row check in main.
    const QString aditivo = QStringLiteral(
        "SELECT A.CONTRATO, A.TERMO, B.EMPRESA, C.PROCLIC, C.NUMLIC, B.AJUSTE_AUDESP, A.ENVIOU_TCE, "
        "A.DTENVIO_TCE, A.DTLAN FROM CONTRATOSADITAMENTO A INNER JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO "
        "INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NUMLIC INNER JOIN CADLIC G ON G.NUMLIC = C.NUMLIC "
        "INNER JOIN AJUSTE_AUDESP D ON D.CODAJUSTE = B.AJUSTE_AUDESP AND D.NLICITACAO = B.NUMLIC "
        "WHERE C.ENVIOU_TCE = 'S' AND D.ENVIOU = 'S' AND A.DTLAN >= DATE '2024-01-01' "
        "AND A.DTLAN < DATE '2025-01-01' ORDER BY A.CONTRATO, A.TERMO");
    // Each execução's first empenho, lowest contract and liquidated total
    // looked up by their indexes (a join to a grouped derived table is
    // evaluated again for every row by this engine).
    const QString execucao = QStringLiteral(
        "SELECT A.ID, B.NLICITACAO, C.PROCLIC, C.EMPRESA, B.INSTRUMENTO, A.SITUACAO, A.HOUVEMEDICAO, "
        "B.NEMPG_ANT, B.ANO_EMPENHO_ANT, B.CONTRATO_ANT, E.NEMPG, E.ANO_RESTO, E.DATAE, "
        "(SELECT MIN(D.CODIGO || '') FROM CONTRATOS D WHERE D.AJUSTE_AUDESP = B.CODAJUSTE), "
        "(SELECT SUM(V.VADEM - V.ANULA) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
        "WHERE V.AJUSTEEXEC = A.ID AND Y.ENVIOU_TCE = 'S' AND V.VADEM >= 0.005), "
        "A.ENVIOU_TCE, A.DTENVIO_TCE FROM AJUSTE_AUDESP_EXECUCAO A "
        "INNER JOIN AJUSTE_AUDESP B ON B.CODAJUSTE = A.CODAJUSTE "
        "INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NLICITACAO INNER JOIN CADLIC G ON G.NUMLIC = C.NUMLIC "
        "LEFT JOIN DESPES E ON E.PKEMP = (SELECT FIRST 1 Z.PKEMP FROM DESPES Z WHERE Z.AJUSTE_AUDESP = "
        "B.CODAJUSTE ORDER BY Z.NEMPG, Z.PKEMP) "
        "WHERE C.ENVIOU_TCE = 'S' AND B.ENVIOU = 'S' AND C.EMPRESA = 1 ORDER BY A.ID");
    // Notas and other documents, each by contract and then by direct ajuste. UNION ALL removes no
    // duplicates, so an empenho linked both ways would appear in both halves. The test script
    // fills NOTA and links the empenhos by contract, which is the first branch.
    const QString documento = documentoReferencia(true, true) + QStringLiteral(" UNION ALL ") +
                              documentoReferencia(false, true) + QStringLiteral(" UNION ALL ") +
                              documentoReferencia(true, false) + QStringLiteral(" UNION ALL ") +
                              documentoReferencia(false, false);
    // Same four combinations in the same order as the documents; the test payments come through
    // the first branch as well.
    const QString pagamento = pagamentoReferencia(true, true) + QStringLiteral(" UNION ALL ") +
                              pagamentoReferencia(false, true) + QStringLiteral(" UNION ALL ") +
                              pagamentoReferencia(true, false) + QStringLiteral(" UNION ALL ") +
                              pagamentoReferencia(false, false);
    // The order is a contract with main, which pairs these queries with the lists by index.
    return {licitacao, ajuste, empenho, obra, aditivo, execucao, documento, pagamento};
}

} // namespace

// Builds and fills a temporary database, then measures each list alone against its reference and
// finally opens all eight at once for the memory figures. The exit code is 0 when the row counts
// agree, 1 when they don't or an exception is thrown, and 2 for wrong arguments. The time ratios
// are printed but don't affect it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int n = 20000, runs = 3;
    const QStringList args = app.arguments();
    // An option given last without its value fails the bounds test and ends in the usage message.
    // Text that isn't a number converts to 0 and is raised to 1, so "--rows abc" runs with one
    // record.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            n = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else {
            std::fprintf(stderr, "usage: voxa_bench_procurement_selecao [--rows N] [--runs R]\n");
            return 2;
        }
    }
    // Declared outside the try block so that the connections, which live inside it, are closed
    // before the directory and the database in it are removed.
    QTemporaryDir tmp;
    try {
        db::ConnectionParams p;
        p.database = tmp.filePath(QStringLiteral("VOXA.FDB"));
        // The database is thrown away at the end, so the load needn't wait for each write to reach
        // the disk.
        p.forcedWrites = false;
        {
            // The inner scope ends the loading connection before the measured one is opened.
            db::Connection con;
            db::createDatabaseFromScripts(con, p, QStringLiteral(VOXA_DB_DIR "/voxa"));
            con.executeScript(dados(n));
        }
        db::Connection con;
        con.open(p);
        TdmSelecaoLicit dm;
        dm.setConexao(&con);
        // Entity 1 owns all the test data. Most reference queries have no entity filter, so rows
        // seeded for another entity could make the counts differ.
        dm._empresa = QStringLiteral("1");
        bench::LeituraBruta bare(p.database, p.user.toUtf8(), p.password.toUtf8());

        const std::vector<QString> refs = referencias();
        const Caso casos[] = {
            {"licitação", Lista::Licitacao, refs[0]},
            {"ajuste", Lista::Ajuste, refs[1]},
            {"empenho", Lista::Empenho, refs[2]},
            {"registro de obra", Lista::RegistroObra, refs[3]},
            {"termo aditivo", Lista::Aditivo, refs[4]},
            {"execução", Lista::Execucao, refs[5]},
            {"documento fiscal", Lista::DocumentoFiscal, refs[6]},
            {"pagamento", Lista::Pagamento, refs[7]},
        };
        bool ok = true;
        for (const Caso& c : casos) {
            // One flag per list, reset for each case so that just the list being measured is
            // opened. The flags are passed by position, so the values of Lista must follow the
            // parameter order of inicializaCds.
            bool abre[kListas] = {};
            abre[static_cast<int>(c.lista)] = true;
            auto lerModulo = [&] {
                dm.inicializaCds(abre[0], abre[1], abre[2], abre[3], abre[4], abre[5], abre[6], abre[7]);
            };
            const QByteArray texto = c.referencia.toLatin1(); // the connection speaks WIN1252
            qint64 linhasBare = 0;
            // One unmeasured reading on each side first, so that neither side's first timed run
            // bears the cost of a cold cache.
            lerModulo();
            bare.leTudo(texto);
            const auto pairs = bench::alternate(
                runs, [&] { return bench::measure(lerModulo); },
                [&] { return bench::measure([&] { linhasBare = bare.leTudo(texto); }); });
            const int linhas = dm.lista(c.lista).linhasLidas();
            std::printf("%s: %d rows read, %d shown, %.1f MB held; reference (bare fetch) %lld rows\n", c.nome,
                        linhas, dm.lista(c.lista).linhas(), double(dm.lista(c.lista).bytes()) / 1048576.0,
                        static_cast<long long>(linhasBare));
            // Equal counts show that both sides fetched the same number of rows, though not that
            // their contents match. The comparison with n catches the case where both come back
            // empty: 0 equals 0, but 0 is below 20,000.
            ok = ok && linhas == linhasBare && linhas >= n;
            bench::printRatio(c.nome, pairs, 1.5);
        }
        // The window's way: the eight lists open together.
        dm.inicializaCds(true, true, true, true, true, true, true, true);
        std::size_t guardado = 0;
        for (int l = 0; l < kListas; ++l)
            guardado += dm.lista(static_cast<Lista>(l)).bytes();
        // Linux gives ru_maxrss in kilobytes, hence the division by 1024. It is the peak of the
        // whole process, so it also includes the database creation and the bare fetches, not just
        // the lists.
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        std::printf("the eight lists open together hold %.1f MB; peak memory of the process: %ld MB\n",
                    double(guardado) / 1048576.0, u.ru_maxrss / 1024);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
