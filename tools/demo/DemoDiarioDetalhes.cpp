/*
 * Adds pairs of opposite launches to CONDIA_TCE, each pair filling a different set of detail
 * columns. The accounts come from three sources: a lookup for the bank and creditor pairs, fixed
 * codes for the convênio and contract pairs, and a chart row created here for the retentions pair.
 * One helper writes both rows of a pair, so amount, date and account cannot differ between them.
 * Lookups and inserts share the caller's transaction, and the lookups need the chart and the
 * prefeitura's diário already filled.
 */
#include "DemoDiarioDetalhes.h"

#include "DemoChart.h"
#include "DemoMunicipality.h"
#include "DemoRows.h"

#include <QDate>

#include <utility>
#include <vector>

namespace voxa::demo {

namespace {

using db::Value;
using Colunas = std::vector<std::pair<const char*, Value>>;

// A debit and a credit of `valor` on `balco` on `data`, both carrying the
// detail columns.
void par(Linhas& ins, const QString& balco, const QDate& data, Value valor, const QString& historico,
         const Colunas& detalhe) {
    // The first pass puts the amount in DEBIT and a default Money() in CREDI, the second swaps
    // them. For 85000 that gives one row debiting 85000 and one crediting 85000, which cancel out
    // on the account.
    for (bool debito : {true, false}) {
        Colunas c{{"SEQUENCIA", 0},
                  {"UG", DemoFacts::kPrefeitura},
                  {"BALCO", balco},
                  {"IE", 4},
                  {"DATAE", data},
                  {"EVENTO", u8("CC.DET")},
                  {"DEBIT", debito ? valor : Value(Money())},
                  {"CREDI", debito ? Value(Money()) : valor},
                  {"DISCRI", historico},
                  {"CDPODER", u8("02")},
                  {"CODLO", u8("020101")},
                  {"FONGRUPO", u8("01")},
                  {"VINGRUPO", u8("110")},
                  {"VINCODIGO", u8("000")}};
        // The list is rebuilt on each pass, so the details are appended once per row. No caller
        // passes a column already in the base list; a new detail must keep to that.
        c.insert(c.end(), detalhe.begin(), detalhe.end());
        ins.inserir("CONDIA_TCE", c);
    }
}

// Requiring a launch of the prefeitura keeps out chart accounts it never moved. MIN over no match
// gives NULL instead of no row, which reaches the callers as an empty string, hence their isEmpty
// tests.
QString primeiraConta(db::Transaction& tx, int tag, const char* isf) {
    return tx
        .scalar(
            QStringLiteral("SELECT MIN(C.BALCO) FROM CONPLA_TCE C WHERE C.TIPO = 'A' AND C.TAG = ? "
                           "AND C.IDENTIFICADOR_SUP_FINAN = ? "
                           "AND EXISTS (SELECT 1 FROM CONDIA_TCE D WHERE D.BALCO = C.BALCO AND D.UG = ?)"),
            {tag, u8(isf), DemoFacts::kPrefeitura})
        .toString()
        .trimmed();
}

} // namespace

// The bank, creditor and contract pairs are written only when their lookup finds a row; the
// convênio and retentions pairs are always written.
void insertDiarioDetalhes(db::Transaction& tx, int year) {
    Linhas ins(tx);
    const QDate dia(year, 3, 15);

    // Bank accounts: the first financial cash account is detailed by its
    // bank account.
    const QString banco = primeiraConta(tx, 1, "F");
    // Once TAG goes from 1 to 2 the same lookup would pass over this account and pick another, so
    // the code is read before the update and kept in `banco`.
    tx.execute(QStringLiteral("UPDATE CONPLA_TCE SET TAG = 2 WHERE BALCO = ?"), {banco});
    if (!banco.isEmpty())
        par(ins, banco, dia, dinheiro(3150, 40), u8("Transferência entre contas do mesmo banco"),
            {{"BANCO", u8("001")},
             {"AGENCIA", u8("1234")},
             {"DVAGENCIA", u8("5")},
             {"CONTA_XML", u8("10001")},
             {"DVCONTA_XML", u8("1")}});

    // Creditors: the supplier of the prefeitura's first contract on the
    // first financial payables account.
    const QString credor = primeiraConta(tx, 3, "F");
    // The supplier's document is a literal, repeated in the contract launches below. It is not
    // read from CONTRATOS, so both places must change together.
    if (!credor.isEmpty())
        par(ins, credor, dia, dinheiro(1234, 56),
            u8("Liquidação e estorno de fornecimento de material escolar"),
            {{"CODIF", 102}, {"FORN_TIPO", 1}, {"FORN_IDENT", u8("22333444000105")}});

    // Convênios: the transport convênio received from the State, with its
    // amendment.
    par(ins, u8("711010123"), dia, dinheiro(85000), u8("Aditamento do convênio de transporte escolar"),
        {{"CODIF", 107},
         {"FORN_TIPO", 9},
         {"FORN_IDENT", u8("000123")},
         {"NUMCONV", u8("000045")},
         {"ANO_CONV", QString::number(year)},
         {"DATA_XML", QDate(year, 2, 10)},
         {"CONVENIO_ADIT", u8("00001/") + QString::number(year).right(2)},
         {"CONVENIO_ADIT_ANO", QString::number(year)}});

    // Contracts: the prefeitura's first contract.
    {
        // ORDER BY CODIGO makes FIRST 1 repeatable. The columns are read by position, and not in
        // this order: 2 is TIPOCO and 1 is CONTRATO_XML, so reordering the SELECT means
        // renumbering the reads.
        db::Statement st(tx, QStringLiteral("SELECT FIRST 1 CODIGO, CONTRATO_XML, TIPOCO, ANO FROM CONTRATOS "
                                            "WHERE EMPRESA = ? AND CODIF = 102 ORDER BY CODIGO"));
        st.bindAll({DemoFacts::kPrefeitura});
        auto rs = st.query();
        // With no matching contract the pair is skipped and the extra-budgetary part still runs.
        if (rs.next())
            par(ins, u8("711010125"), dia, dinheiro(4800), u8("Registro e baixa de parcela do contrato"),
                {{"CODIF", 102},
                 {"FORN_TIPO", 1},
                 {"FORN_IDENT", u8("22333444000105")},
                 {"CONTRATO", rs.toString(0).trimmed()},
                 {"CONTRATO_TIPO", rs.toString(2).trimmed()},
                 {"NUMCONTRATO", rs.toString(1).trimmed()},
                 {"ANO_CONTRATO", rs.toString(3).trimmed()}});
    }

    // Extra-budgetary items: the retentions account and its item.
    const QString consignacao = QString::fromLatin1(kContaConsignacao);
    const QString titulo = u8("CONSIGNAÇÕES - PENSÃO ALIMENTÍCIA");
    // This account gets TAG 99, which neither lookup above asks for, so it can't be taken for the
    // cash or payables account.
    ins("CONPLA_TCE", {{"BALCO", consignacao},
                       {"TITCO", titulo},
                       {"D_C", u8("C")},
                       {"TIPO", u8("A")},
                       {"GRUPO", u8("P")},
                       {"IDENTIFICADOR_SUP_FINAN", u8("F")},
                       {"N1", levelCode(consignacao, 1)},
                       {"N2", levelCode(consignacao, 2)},
                       {"N3", levelCode(consignacao, 3)},
                       {"N4", levelCode(consignacao, 4)},
                       {"N5", levelCode(consignacao, 5)},
                       {"N6", levelCode(consignacao, 6)},
                       {"INVERTE_SALDO", u8("N")},
                       {"FUNCAO", QStringLiteral("Registra os valores de %1.").arg(titulo)},
                       {"TAG", 99}});
    // BALCO_TCE ties the item to the account just created. Its number, 9002, stays clear of the
    // 9001 that insertDocumentoPagamento adds to the same table.
    ins("EXTRA", {{"EXTRA", QString::number(kExtraConsignacao)},
                  {"EMPRESA", DemoFacts::kPrefeitura},
                  {"BALCO_TCE", consignacao},
                  {"DESCRICAO", titulo}});
    // FICHA_DES holds the item number that EXTRA stores as text, so the launches lead to the item
    // as well as to the account.
    par(ins, consignacao, dia, dinheiro(640, 15), u8("Retenção e repasse de pensão alimentícia"),
        {{"FICHA_DES", kExtraConsignacao}});
}

} // namespace voxa::demo
