// Benchmark of the documento fiscal and pagamento files: N liquidações
// marked for the documento fiscal file (default 20,000; notas and other
// documents, through a contract and through an empenho's own ajuste) and N
// payments marked for the pagamento file (half of them withheld), in a
// database made from the schema scripts. The project runs each file through
// the generator frame (selection with its checks, document, registration of
// the send and the save coupled to it); the reference does the same work by
// hand at its physical limit: fbclient alone fetching the selection (for
// the payments without the withholding, which one grouped query answers)
// and reading its fields from the message buffer, the markers set by one
// set-based update of each table in the same transaction, and a
// hand-written writer of the byte-identical file (banner, CR LF, temporary
// file, fsync, rename) before the commit. Both run alternately three
// times on markers reset between runs; the report gives the machine's load,
// each run, the minimum and median ratio project / reference and the peak
// memory.
//
//   voxa_bench_procurement_docpag [records]
#include "AlternatingRuns.h"
#include "GeracaoContraAMao.h"
#include "LeituraBruta.h"
#include "SaidaManual.h"
#include "core/base/Dialogs.h"
#include "core/db/Schema.h"
#include "core/writer/SalvaArquivoXml.h"
#include "procurement/geracao/DocumentoPagamento.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/SqlDocumentoPagamento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
namespace geracao = voxa::procurement::geracao;

namespace {

// One licitação sent with a contract ajuste and an ajuste by empenho, 200
// empenhos (half through the contract, half with the own ajuste). N
// liquidações chosen for the documento fiscal file (odd ones a nota, even
// ones a rent receipt) and N more, their documents sent, each paid once,
// the payment chosen; the even payments withheld.
void preencheBanco(db::Connection& con, int registros) {
    // Two chains matter to the selections. CONTRATOS links contract 0001/17 to ajuste 6200015,
    // while 6200020 is reached straight from an empenho. RECDIS ficha 900 points through
    // FICHA_EXTRA 77 to the EXTRA row with BALCO_TCE 218810102, and that chain is what makes a
    // deduction count as withheld in pagamentosAMao.
    con.executeScript(uR"SQL(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', 123, 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');
INSERT INTO DESFOR (CODIF, NOME) VALUES (5, 'FORNECEDOR LTDA');
INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, CODTCE, EMPRESA, ENVIOU_TCE) VALUES (100, 100, '2017000001', 1, 'S');
INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU) VALUES (6200015, 100, 'C', 'S');
INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU) VALUES (6200020, 100, 'E', 'S');
INSERT INTO CONTRATOS (CODIGO, EMPRESA, AJUSTE_AUDESP) VALUES ('0001/17', 1, 6200015);
INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, NUMEROMEDICAO) VALUES (1, 6200015, 1);
INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, NUMEROMEDICAO) VALUES (2, 6200020, 2);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, CODIF) VALUES (1, 1, 5);
INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES ('77', 1, '218810102');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (900, 1, 'S', 77);
)SQL"_s);
    db::Transaction tx(con);
    {
        db::Statement emp(
            tx, u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, "
                u"CONTRATO, AJUSTE_AUDESP, ENVIOU_TCE) VALUES (?, ?, 10, ?, 100000, 0, 5, 100, ?, ?, 'S')"_s);
        // Exactly one of CONTRATO and AJUSTE_AUDESP is bound and the other stays null. The
        // contract branches of the payment query ask for a null AJUSTE_AUDESP and the others join
        // on it, so each empenho is found by one route only. Empenho 100 goes through the
        // contract, 101 through ajuste 6200020.
        for (int p = 1; p <= 200; ++p) {
            const bool contrato = p <= 100;
            emp.bindAll({p, 1000 + p, QDate(2017, 1, 2).addDays(p % 90),
                         contrato ? db::Value(u"0001/17"_s) : db::Value(),
                         contrato ? db::Value() : db::Value(db::Decimal{6200020, 0})});
            emp.execute();
        }
    }
    db::Statement liq(tx, u"INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, AJUSTEEXEC, ENVIOU_DOC_TCE) "
                          u"VALUES (?, ?, ?, ?, ?, ?)"_s);
    db::Statement nota(tx, u"INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR, UF_ORIGEM, ENVIOU_TCE) "
                           u"VALUES (?, ?, ?, ?, ?, 'SP', ?)"_s);
    db::Statement outro(
        tx, u"INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, NUMDOC, DATADOC, VALORDOC, UF_ORIGEM, "
            u"TIPODOC, ENVIOU_TCE) VALUES (?, ?, ?, ?, ?, 'SP', 1, ?)"_s);
    db::Statement pag(tx, u"INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, ENVIOU_TCE) VALUES (?, ?, ?, 'X')"_s);
    db::Statement vapag(tx, u"INSERT INTO VIEWVAPAG (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (?, ?, ?, ?)"_s);
    db::Statement ordem(tx, u"INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (?, ?, 1)"_s);
    db::Statement desconto(tx, u"INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP) VALUES (?, ?, 900, 'S')"_s);
    // NUMSUB i numbers the liquidações from 1 to 2 * registros. The split at registros is the one
    // marcaParaEnvio relies on when it resets only NUMSUB <= registros.
    for (int i = 1; i <= 2 * registros; ++i) {
        // The liquidações go round the 200 empenhos: i = 200 gives empenho 200 and i = 201 gives 1
        // again. As 200 is even, an odd empenho gets only notas and an even one only other
        // documents. Both kinds still occur on each side of empenho 100, so a large enough run
        // fills all four branches of the payment query.
        const int pkemp = 1 + (i - 1) % 200;
        const bool paga = i > registros; // the second half: documents sent, paid
        // The payment selection asks for ENVIOU_DOC_TCE = 'S', so the paid half starts as sent.
        // The 'S' also keeps these documents out of the reference's updates, which touch only rows
        // marked 'X'.
        const QString marca = paga ? u"S"_s : u"X"_s;
        const QDate data = QDate(2017, 3, 1).addDays(i % 200);
        // Amounts are built in hundredths and lie between 100.00 and 1099.98: i = 1 gives 10037,
        // that is 100.37. They stay above zero, as the payment query requires with VAPAG > 0.
        const Money valor = Money::fromScaled(10000 + (i * 37) % 99999, 2);
        // The execution ID must belong to the ajuste of the empenho, 1 for 6200015 and 2 for
        // 6200020. The query joins on both columns with a LEFT JOIN, so a mismatch would not drop
        // the row but leave its NUMEROMEDICAO null.
        liq.bindAll({pkemp, i, data, valor, pkemp <= 100 ? 1 : 2, marca});
        liq.execute();
        db::Statement& doc = i % 2 ? nota : outro;
        doc.bindAll({pkemp, i, QString::number(100000 + i), data, valor, marca});
        doc.execute();
        if (!paga) continue;
        // Payments take the numbers after the last liquidação, so the two ranges do not meet: with
        // 20,000 records i = 20001 becomes payment 40001 and the last one is 60000. NUMLIQ keeps
        // i, the link back to the liquidação being paid.
        const int numsub = registros + i;
        pag.bindAll({pkemp, numsub, i});
        pag.execute();
        vapag.bindAll({pkemp, numsub, valor, data.addDays(15)});
        vapag.execute();
        // Without a SUBORD row leading to an ORDPAG the EXISTS test of the payment query would
        // leave the payment out.
        ordem.bindAll({pkemp, numsub});
        ordem.execute();
        // registros is added to i for the payment number but the parity tested is that of i. With
        // 20,000 records payment 40002 (i = 20002) is withheld and 40001 is not.
        if (i % 2 == 0) {
            desconto.bindAll({pkemp, numsub});
            desconto.execute();
        }
    }
    tx.commit();
}

// Puts the markers back to the state before a send, so that each run finds the same rows. The
// commit is needed because the reference works in a transaction of its own, which sees only
// committed markers.
void marcaParaEnvio(db::Connection& con, int registros) {
    db::Transaction tx(con);
    // The limit on NUMSUB here and in the next two updates spares the second half. If its
    // liquidações went back to 'X', their payments would no longer be selected and the documento
    // fiscal file would have twice the documents to mark.
    tx.execute(u"UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = 'X', DTENVIO_DOC_TCE = NULL WHERE NUMSUB <= ?"_s,
               {registros});
    tx.execute(u"UPDATE NOTA SET ENVIOU_TCE = 'X', DTENVIO_TCE = NULL WHERE NUMSUB <= ?"_s, {registros});
    tx.execute(u"UPDATE VIEWLIQ_DOCFISCAL SET ENVIOU_TCE = 'X', DTENVIO_TCE = NULL WHERE NUMSUB <= ?"_s,
               {registros});
    // No limit is needed here, since the rows of DESSUB are all payments chosen for sending.
    tx.execute(u"UPDATE DESSUB SET ENVIOU_TCE = 'X', DTENVIO_TCE = NULL"_s);
    tx.commit();
}

// --- the reference -------------------------------------------------------------------

using bench::Saida;

// An invalid date, which is what dataBruta makes of a null, becomes an empty string and so an
// element without text.
std::string data(const QDate& d) {
    return d.toString(Qt::ISODate).toStdString();
}

// The value is written as it is, without XML escaping. The callers pass numbers, dates, fixed
// codes and texts from preencheBanco that hold no markup characters; other data would need
// escaping first.
std::string elemento(const char* recuo, const char* tag, const std::string& valor) {
    return std::string(recuo) + "<" + tag + ">" + valor + "</" + tag + ">";
}

// Writes the XML declaration, the banner and the Descritor that both files share. The caller
// writes the records after it and must close the root element raiz itself. The year, entity and
// municipality are constants that fit the generated database: 123 is the CODAUDESP given to entity
// 1.
void inicio(Saida& s, const char* raiz, const char* pasta, const char* esquema, const char* tipo,
            const QDate& dia) {
    const std::string ns = std::string("http://www.tce.sp.gov.br/audesp/xml/") + pasta;
    s.linha("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    // The banner comes from the project's own bannerXml, so a change to it reaches the reference
    // file too and the two stay identical.
    for (const QString& b : bannerXml())
        s.linha(b.toStdString());
    // The default xmlns ends in a space before the closing quote and ns1 does not. The space is
    // part of the byte-identical output and must not be tidied away.
    s.linha(std::string("<") + raiz + " xmlns=\"" + ns + " \" xmlns:ns1=\"" + ns +
            "\" xmlns:ns2=\"http://www.tce.sp.gov.br/audesp/xml/tagcomum\" "
            "xmlns:ns3=\"http://www.tce.sp.gov.br/audesp/xml/generico\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
            ns + " file:../" + pasta + "/" + esquema + ".XSD\">");
    s.linha("  <ns1:Descritor>");
    s.linha("    <ns3:AnoExercicio>2017</ns3:AnoExercicio>");
    s.linha(elemento("    ", "ns3:TipoDocumento", tipo));
    s.linha("    <ns3:Entidade>123</ns3:Entidade>");
    s.linha("    <ns3:Municipio>6291</ns3:Municipio>");
    s.linha(elemento("    ", "ns3:DataCriacaoXML", data(dia)));
    s.linha("  </ns1:Descritor>");
}

// One row of the selection, held in memory until the updates are done. pkemp and numsub identify
// it but are not written to the file.
struct Documento {
    int pkemp, numsub;
    std::int64_t ajuste;
    int empenho;
    QDate dataEmpenho;
    int medicao;
    std::string numero;
    QDate dataDocumento;
    Money valor;
    std::string uf;
};

// Fields of a bare row as the file needs them (a null is 0, empty or an
// invalid date).
long long inteiroBruto(const bench::LinhaBruta& r, int i) {
    // A null does occur in a valid row: NUMEROMEDICAO comes from a LEFT JOIN in the payment query,
    // and without a matching execution the file shows the measurement as 0.
    return r.nulo(i) ? 0 : r.inteiro(i);
}
QDate dataBruta(const bench::LinhaBruta& r, int i) {
    return r.nulo(i) ? QDate() : QDate::fromJulianDay(r.dia(i));
}
std::string textoBruto(const bench::LinhaBruta& r, int i) {
    return r.nulo(i) ? std::string() : std::string(r.texto(i));
}
Money dinheiroBruto(const bench::LinhaBruta& r, int i) {
    // Firebird gives the scale as a negative power of ten and Money wants the number of decimals,
    // hence the sign change: 10037 with scale -2 becomes 100.37.
    return r.nulo(i) ? Money() : Money::fromScaled(r.inteiro(i), -r.escala(i));
}

// The SQL with every parameter the entity 1.
QByteArray paraEntidade1(const QString& sql) {
    // Each question mark in the text is replaced, so this works only for SQL in which they stand
    // for nothing but the entity parameter.
    return sql.toLatin1().replace('?', '1');
}

QByteArray dataSql(const QDate& dia) {
    return "DATE '" + dia.toString(Qt::ISODate).toLatin1() + "'";
}

// The rows the references read on their last runs.
long long documentosDaReferencia = 0, pagamentosDaReferencia = 0;

// Fetches the rows, sets the markers, writes the file and commits, in that order and in one
// transaction. An exception on the way leaves before confirma, so this function does not commit
// markers for a file that was not saved.
void documentosAMao(bench::LeituraBruta& bruta, const QString& caminho, const QDate& dia) {
    bruta.inicia();
    std::vector<Documento> linhas;
    // The indexes follow the column order of the project's selection, of which columns 0 and 4 are
    // not read. A change to that SELECT list must be carried over here.
    bruta.leLinhas(paraEntidade1(geracao::sql::documentosFiscais()), [&](const bench::LinhaBruta& r) {
        linhas.push_back({static_cast<int>(inteiroBruto(r, 1)), static_cast<int>(inteiroBruto(r, 2)),
                          inteiroBruto(r, 3), static_cast<int>(inteiroBruto(r, 5)), dataBruta(r, 6),
                          static_cast<int>(inteiroBruto(r, 7)), textoBruto(r, 8), dataBruta(r, 9),
                          dinheiroBruto(r, 10), textoBruto(r, 11)});
    });
    bruta.executa("UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = 'S', DTENVIO_DOC_TCE = " + dataSql(dia) +
                  " WHERE ENVIOU_DOC_TCE = 'X'");
    // Only the documents are counted, not the liquidações updated above, because the file has one
    // record per document. With 20,000 records the two updates give 10,000 notas and 10,000 other
    // documents, and the sum must equal the rows read.
    const long long documentos =
        bruta.executa("UPDATE NOTA SET ENVIOU_TCE = 'S', DTENVIO_TCE = " + dataSql(dia) +
                      " WHERE ENVIOU_TCE = 'X'") +
        bruta.executa("UPDATE VIEWLIQ_DOCFISCAL SET ENVIOU_TCE = 'S', DTENVIO_TCE = " + dataSql(dia) +
                      " WHERE ENVIOU_TCE = 'X'");
    // The updates look only at the marker, while the selection also joins other tables. Equal
    // counts guard against marking as sent a document that did not get into the file.
    if (documentos != static_cast<long long>(linhas.size()))
        throw std::runtime_error("the set-based updates changed another number of documents than were read");
    documentosDaReferencia = static_cast<long long>(linhas.size());
    Saida s(caminho);
    inicio(s, "ns1:DocumentoFiscal", "documentofiscal", "AUDESP4_DOCUMENTOFISCAL_2017_A", "DOCUMENTO-FISCAL",
           dia);
    for (const Documento& l : linhas) {
        s.linha("  <ns1:ArrayDocumentoFiscal>");
        s.linha(elemento("    ", "ns1:CodigoAjuste", std::to_string(l.ajuste)));
        s.linha("    <ns1:DocFiscal>");
        s.linha(elemento("      ", "ns1:MedicaoNumero", std::to_string(l.medicao)));
        s.linha(elemento("      ", "ns1:NotaEmpenhoNumero", std::to_string(l.empenho)));
        s.linha(elemento("      ", "ns1:NotaEmpenhoDataEmissao", data(l.dataEmpenho)));
        s.linha(elemento("      ", "ns1:DocumentoFiscalNumero", l.numero));
        s.linha(elemento("      ", "ns1:DocumentoFiscalUF", l.uf));
        s.linha(elemento("      ", "ns1:DocumentoFiscalValor", l.valor.toString(2).toStdString()));
        s.linha(elemento("      ", "ns1:DocumentoFiscalDataEmissao", data(l.dataDocumento)));
        s.linha("    </ns1:DocFiscal>");
        s.linha("  </ns1:ArrayDocumentoFiscal>");
    }
    s.linha("</ns1:DocumentoFiscal>");
    // The save is confirmed before the commit. Swapping the two would leave documents marked as
    // sent when the file could not be written.
    if (!s.conclui()) throw std::runtime_error("the hand-written file could not be saved");
    bruta.confirma();
}

// The payments without the withholding and without the count of documents:
// what Firebird alone takes to fetch them, in the file's order.
QString pagamentosSemRetencao() {
    QStringList ramos;
    for (int ramo = 1; ramo <= 4; ++ramo) {
        // Branch 1 is a nota through a contract, 2 another document through a contract, 3 a nota
        // through the empenho's own ajuste and 4 another document through it. The number is also
        // the first sort key, so it decides the order of the groups in the file.
        const bool nota = ramo == 1 || ramo == 3, contrato = ramo <= 2;
        // Placeholder 2 expands to two columns, the document's number and date, so the reader
        // finds them at 7 and 8 and the state at 9. The casts give both document tables the same
        // types, as the UNION needs. EXISTS is used for the payment orders because a join would
        // repeat a payment that has several.
        ramos
            << QStringLiteral(
                   "SELECT %1 AS RAMO, V.PKEMP, V.NUMSUB, E.CODAJUSTE, B.NEMPG, B.DATAE, F.NUMEROMEDICAO, "
                   "%2, "
                   "N.UF_ORIGEM, CAST(V.VAPAG AS NUMERIC(14,2)), CAST(V.DTPAG AS DATE) "
                   "FROM VIEWVAPAG V INNER JOIN DESSUB P ON P.PKEMP = V.PKEMP AND P.NUMSUB = V.NUMSUB "
                   "INNER JOIN VIEWLIQ A ON A.PKEMP = P.PKEMP AND A.NUMSUB = P.NUMLIQ "
                   "INNER JOIN %3 N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
                   "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN CADLICITACAO C ON C.NLICITACAO = "
                   "B.NUMLIC "
                   "%4 INNER JOIN DESDIS G ON G.FICHA = B.FICHA "
                   "LEFT JOIN AJUSTE_AUDESP_EXECUCAO F ON F.CODAJUSTE = E.CODAJUSTE AND F.ID = A.AJUSTEEXEC "
                   "WHERE B.ENVIOU_TCE = 'S' AND C.ENVIOU_TCE = 'S' AND E.ENVIOU = 'S' AND G.EMPRESA = 1 %5"
                   "AND A.ENVIOU_DOC_TCE = 'S' AND V.VAPAG > 0 AND P.ENVIOU_TCE = 'X' "
                   "AND EXISTS (SELECT 1 FROM SUBORD S INNER JOIN ORDPAG O ON O.ORDPG = S.ORDPG "
                   "WHERE S.PKEMP = V.PKEMP AND S.NUMSUB = V.NUMSUB)")
                   .arg(ramo)
                   .arg(nota ? u"CAST(N.NOTA AS VARCHAR(20)), CAST(N.DTLAN AS DATE)"_s
                             : u"CAST(N.NUMDOC AS VARCHAR(20)), CAST(N.DATADOC AS DATE)"_s,
                        nota ? u"NOTA"_s : u"VIEWLIQ_DOCFISCAL"_s,
                        contrato ? u"INNER JOIN CONTRATOS D ON D.CODIGO = B.CONTRATO "
                                   u"INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = D.AJUSTE_AUDESP"_s
                                 : u"INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = B.AJUSTE_AUDESP"_s,
                        contrato ? u"AND B.AJUSTE_AUDESP IS NULL "_s : QString());
    }
    // The sort positions count from 1 while the reader's indexes count from 0: 8 and 9 are the
    // document's number and date, read as 7 and 8. UNION ALL is enough, as RAMO already makes the
    // rows of different branches distinct.
    return ramos.join(u" UNION ALL "_s) + u" ORDER BY 1, 2, 3, 8, 9"_s;
}

// One payment with the document it settles. pkemp and numsub are the payment's own key, not the
// liquidação's, and serve to look it up among the withheld ones.
struct Pagamento {
    int pkemp, numsub;
    std::int64_t ajuste;
    int empenho;
    QDate dataEmpenho;
    int medicao;
    std::string numero;
    QDate dataDocumento;
    std::string uf;
    Money valor;
    QDate dataPagamento;
};

// Follows the same order as documentosAMao, with one more read: the withheld payments are fetched
// as a set and matched in memory, in place of a subquery for each payment.
void pagamentosAMao(bench::LeituraBruta& bruta, const QString& caminho, const QDate& dia) {
    bruta.inicia();
    std::vector<Pagamento> linhas;
    bruta.leLinhas(pagamentosSemRetencao().toLatin1(), [&](const bench::LinhaBruta& r) {
        linhas.push_back({static_cast<int>(inteiroBruto(r, 1)), static_cast<int>(inteiroBruto(r, 2)),
                          inteiroBruto(r, 3), static_cast<int>(inteiroBruto(r, 4)), dataBruta(r, 5),
                          static_cast<int>(inteiroBruto(r, 6)), textoBruto(r, 7), dataBruta(r, 8),
                          textoBruto(r, 9), dinheiroBruto(r, 10), dataBruta(r, 11)});
    });
    QSet<std::pair<int, int>> retidos;
    // The query covers all deductions, not just those of marked payments; surplus pairs do no harm
    // because the set is only searched. GROUP BY returns a payment with several deductions once.
    // FICHA_EXTRA is cast to text to match EXTRA, where the code is stored as '77'.
    bruta.leLinhas("SELECT X.PKEMP, X.NUMSUB FROM DESCSUB X INNER JOIN RECDIS R ON R.FICHA = X.FICHA "
                   "INNER JOIN EXTRA T ON T.EXTRA = CAST(R.FICHA_EXTRA AS VARCHAR(10)) "
                   "WHERE X.COMP = 'S' AND T.BALCO_TCE = '218810102' GROUP BY X.PKEMP, X.NUMSUB",
                   [&](const bench::LinhaBruta& r) {
                       retidos.insert({static_cast<int>(r.inteiro(0)), static_cast<int>(r.inteiro(1))});
                   });
    // This must follow the fetch, since the selection itself looks for ENVIOU_TCE = 'X' and would
    // find nothing afterwards.
    const long long pagos = bruta.executa(
        "UPDATE DESSUB SET ENVIOU_TCE = 'S', DTENVIO_TCE = " + dataSql(dia) + " WHERE ENVIOU_TCE = 'X'");
    // The counts agree because each paid liquidação has a single document. A second document would
    // give the payment two rows in the selection while the update counts it once, and the run
    // would stop here.
    if (pagos != static_cast<long long>(linhas.size()))
        throw std::runtime_error("the set-based update changed another number of payments than were read");
    pagamentosDaReferencia = static_cast<long long>(linhas.size());
    Saida s(caminho);
    inicio(s, "ns1:Pagamento", "pagamento", "AUDESP4_PAGAMENTO_2017_A", "PAGAMENTO", dia);
    for (const Pagamento& l : linhas) {
        s.linha("  <ns1:ArrayPagamento>");
        s.linha(elemento("    ", "ns1:CodigoAjuste", std::to_string(l.ajuste)));
        s.linha("    <ns1:Pagto>");
        s.linha(elemento("      ", "ns1:MedicaoNumero", std::to_string(l.medicao)));
        s.linha(elemento("      ", "ns1:NotaEmpenhoNumero", std::to_string(l.empenho)));
        s.linha(elemento("      ", "ns1:NotaEmpenhoDataEmissao", data(l.dataEmpenho)));
        s.linha(elemento("      ", "ns1:DocumentoFiscalNumero", l.numero));
        s.linha(elemento("      ", "ns1:DocumentoFiscalDataEmissao", data(l.dataDocumento)));
        s.linha(elemento("      ", "ns1:DocumentoFiscalUF", l.uf));
        s.linha(elemento("      ", "ns1:NotaFiscalValorPago", l.valor.toString(2).toStdString()));
        s.linha(elemento("      ", "ns1:NotaFiscalPagtoDt", data(l.dataPagamento)));
        // A payment missing from the set gets "N", so one without any deduction needs no row of
        // its own.
        s.linha(elemento("      ", "ns1:RecolhidoEncargosPrevidenciario",
                         retidos.contains({l.pkemp, l.numsub}) ? "S" : "N"));
        s.linha("    </ns1:Pagto>");
        s.linha("  </ns1:ArrayPagamento>");
    }
    s.linha("</ns1:Pagamento>");
    if (!s.conclui()) throw std::runtime_error("the hand-written file could not be saved");
    bruta.confirma();
}

} // namespace

int main(int argc, char** argv) {
    // atoi returns 0 for text that is not a number, and max raises that and negative values to 1,
    // so the database has at least one document and one payment.
    const int registros = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    try {
        bench::imprimeCarga("at start");
        bench::BancoGeracao banco([&](db::Connection& con) { preencheBanco(con, registros); });
        std::printf("database          %d documents and %d payments, made in %.1f s\n", registros, registros,
                    banco.segundosCriacao());
        const auto marca = [registros](db::Connection& con) { marcaParaEnvio(con, registros); };
        // Made once, outside the runs, and shared by both references. It must outlive the lambdas
        // below, which hold it by reference.
        bench::LeituraBruta bruta(banco.con.params().database);
        // Adapts a reference function to the signature compara expects. The project's connection
        // is ignored, as the reference reads through bruta; aMao is captured by value because the
        // parameter is gone once comBruta returns.
        const auto comBruta = [&bruta](auto aMao) {
            return [&bruta, aMao](db::Connection&, const QString& caminho, const QDate& dia) {
                aMao(bruta, caminho, dia);
            };
        };
        bool todosAtingidos = true;
        // The order of the two files does not matter to the data: the payments rest on documents
        // that preencheBanco stored as already sent, not on those the first file sends.
        const struct {
            const char* titulo;
            bench::ArquivoComparado arquivo;
        } arquivos[] = {
            {"documento fiscal",
             {u"AUDESP4_DOCUMENTOFISCAL.XML"_s, 12, marca, comBruta(documentosAMao), registros}},
            {"pagamento", {u"AUDESP4_PAGAMENTO.XML"_s, 13, marca, comBruta(pagamentosAMao), registros}},
        };
        for (const auto& a : arquivos) {
            std::printf("%s:\n", a.titulo);
            const auto pares = banco.compara(a.arquivo);
            // The counter holds the rows of the reference's latest run, so it is read after
            // compara has finished. The linha field picks the one that belongs to this file.
            std::printf("reference rows    %lld read by the bare fetch\n",
                        a.arquivo.linha == 12 ? documentosDaReferencia : pagamentosDaReferencia);
            // printRatio stands on the left of the && on purpose: with the operands swapped, a
            // miss by the first file would skip the call and the second ratio would not be
            // printed.
            todosAtingidos = bench::printRatio(a.titulo, pares, 2.0, "frame", "by hand") && todosAtingidos;
        }
        std::printf("peak RSS          %.0f MiB (the process, during the frame's runs)\n",
                    double(banco.picoKiB()) / 1024.0);
        bench::imprimeCarga("at end");
        // A missed target shows only in this line. The exit code stays 0, and 1 is kept for a run
        // that ended in an exception.
        std::printf("target 2x         %s\n", todosAtingidos ? "met by both files" : "MISSED");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
