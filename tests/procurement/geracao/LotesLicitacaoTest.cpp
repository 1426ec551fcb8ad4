// The lotes of a licitação, made in code from its rows read once, against
// the lotes the database itself makes of the same rows with one statement
// (each way of judging joined per status row of the last session, DISTINCT,
// in session, ITEMP and number order): every lote's values and order, and
// each item's quotes, over the stored fixture and rows that stretch each
// rule (lotes of several numbers, repeated descriptions and status rows,
// items outside the product cadastre, an earlier session, quotes without a
// positive value, the first item without a card).
#include "FixtureLicitacao.h"

#include "procurement/geracao/LeituraLicitacao.h"
#include "procurement/geracao/RegrasAjuste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

// The lotes as one statement makes them (NUMLIC three times), in session,
// lote number and ITEMP order, the numbers (digits here) ordered by their
// value.
const QString kLotesDoBanco = QStringLiteral(
    "SELECT * FROM (SELECT DISTINCT CAST('GLOBAL' AS VARCHAR(6)) AS TIPO, S.NUMLIC, S.SESSAO, S.ITEMP,"
    " S.ITEM AS ITEMSTATUS, CAST(COALESCE(I.LOTELIC, '1') AS VARCHAR(20)) AS NUMEROLOTE,"
    " CAST(COALESCE(LO.DESCR,"
    " 'Proposta para todos os itens') AS VARCHAR(1024)) AS DESCRICAOLOTE, CAST(1 AS NUMERIC(18,4)) AS"
    " QUANTIDADE, CAST('LOTE' AS VARCHAR(10)) AS UNIDADEMEDIDA, (SELECT COUNT(CF.CODIF) FROM"
    " CADPROLIC_DETALHE LID INNER JOIN VCADORC CF ON CF.ID_CADORC = LID.ID_CADORC AND CF.ITEM ="
    " LID.ITEMORC AND CAST(CF.VLRUNI AS NUMERIC(18,5)) > 0 WHERE LID.NUMLIC = I.NUMLIC) AS TEM_COTACAO,"
    " (SELECT FIRST 1 X.TIPOEXECUCAO FROM CADPROLIC X WHERE X.NUMLIC = I.NUMLIC ORDER BY X.ITEM + 0) AS"
    " TIPOEXECUCAO, (SELECT FIRST 1 FI.CATEGORIA || FI.GRUPO || FI.MODALIDADE || X.ELEMENTO || '00' FROM"
    " CADPROLIC X INNER JOIN DESDIS FI ON FI.FICHA = X.FICHA WHERE X.NUMLIC = I.NUMLIC ORDER BY X.ITEM)"
    " AS ELEMENTOECONOMICO FROM CADPROLIC I INNER JOIN CADLIC L ON L.NUMLIC = I.NUMLIC INNER JOIN"
    " CADLIC_SESSAO SS ON SS.NUMLIC = I.NUMLIC AND SS.SESSAO = (SELECT MAX(A.SESSAO) FROM CADLIC_SESSAO"
    " A WHERE A.NUMLIC = I.NUMLIC) INNER JOIN CADPRO_STATUS S ON S.NUMLIC = SS.NUMLIC AND S.SESSAO ="
    " SS.SESSAO INNER JOIN CADEST P ON P.CADPRO = I.CADPRO LEFT JOIN CADLOTELIC LO ON LO.NUMLIC ="
    " I.NUMLIC AND LO.LOTELIC = I.LOTELIC WHERE UPPER(COALESCE(L.DISCR7, '')) LIKE '%GLOBAL%' AND"
    " COALESCE(S.ITEM, -1) = -1 AND (S.ITEM IS NULL OR S.ITEM = -1) AND COALESCE(S.LOTELIC, '') = '' AND"
    " L.NUMLIC = ? UNION SELECT DISTINCT CAST('LOTE' AS VARCHAR(6)), S.NUMLIC, S.SESSAO, S.ITEMP,"
    " S.ITEM, CAST(I.LOTELIC AS VARCHAR(20)), CAST(LO.DESCR AS VARCHAR(1024)), CAST(1 AS NUMERIC(18,4)),"
    " CAST('LOTE' AS VARCHAR(10)), (SELECT COUNT(CF.CODIF) FROM CADPROLIC_DETALHE LID INNER JOIN VCADORC"
    " CF ON CF.ID_CADORC = LID.ID_CADORC AND CF.ITEM = LID.ITEMORC AND CAST(CF.VLRUNI AS NUMERIC(18,5))"
    " > 0 WHERE LID.NUMLIC = I.NUMLIC), (SELECT FIRST 1 X.TIPOEXECUCAO FROM CADPROLIC X WHERE X.NUMLIC ="
    " I.NUMLIC AND X.LOTELIC = I.LOTELIC ORDER BY X.ITEM + 0) AS TIPOEXECUCAO, (SELECT FIRST 1"
    " FI.CATEGORIA || FI.GRUPO || FI.MODALIDADE || X.ELEMENTO || '00' FROM CADPROLIC X INNER JOIN DESDIS"
    " FI ON FI.FICHA = X.FICHA WHERE X.NUMLIC = I.NUMLIC AND X.LOTELIC = I.LOTELIC ORDER BY X.ITEM) AS"
    " ELEMENTOECONOMICO FROM CADPROLIC I INNER JOIN CADLIC L ON L.NUMLIC = I.NUMLIC INNER JOIN"
    " CADLIC_SESSAO SS ON SS.NUMLIC = I.NUMLIC AND SS.SESSAO = (SELECT MAX(A.SESSAO) FROM CADLIC_SESSAO"
    " A WHERE A.NUMLIC = I.NUMLIC) INNER JOIN CADPRO_STATUS S ON S.NUMLIC = SS.NUMLIC AND S.SESSAO ="
    " SS.SESSAO AND S.LOTELIC = I.LOTELIC INNER JOIN CADEST P ON P.CADPRO = I.CADPRO LEFT JOIN"
    " CADLOTELIC LO ON LO.NUMLIC = I.NUMLIC AND LO.LOTELIC = I.LOTELIC WHERE UPPER(COALESCE(L.DISCR7,"
    " '')) LIKE '%GLOBAL%' AND COALESCE(S.ITEM, -1) = -1 AND (S.ITEM IS NULL OR S.ITEM = -1) AND"
    " COALESCE(S.LOTELIC, '') <> '' AND L.NUMLIC = ? UNION SELECT DISTINCT CAST('ITEM' AS VARCHAR(6)),"
    " S.NUMLIC, S.SESSAO, S.ITEMP, S.ITEM, CAST(S.ITEMP AS VARCHAR(20)), CAST(COALESCE(LO.DESCR,"
    " TRIM(COALESCE(P.DISC1, '') || ' ' || COALESCE(P.UNID1, ''))) AS VARCHAR(1024)),"
    " CAST(COALESCE(I.QUAN1, 1) AS NUMERIC(18,4)), CAST(COALESCE(P.UNID1, 'UN') AS VARCHAR(10)), (SELECT"
    " COUNT(CF.CODIF) FROM CADPROLIC_DETALHE LID INNER JOIN VCADORC CF ON CF.ID_CADORC = LID.ID_CADORC"
    " AND CF.ITEM = LID.ITEMORC AND CAST(CF.VLRUNI AS NUMERIC(18,5)) > 0 WHERE LID.NUMLIC = I.NUMLIC AND"
    " LID.ITEM_CADPROLIC = I.ITEM), (SELECT FIRST 1 X.TIPOEXECUCAO FROM CADPROLIC X WHERE X.NUMLIC ="
    " I.NUMLIC AND X.ITEM = I.ITEM ORDER BY X.ITEM + 0) AS TIPOEXECUCAO, (SELECT FIRST 1 FI.CATEGORIA ||"
    " FI.GRUPO || FI.MODALIDADE || X.ELEMENTO || '00' FROM CADPROLIC X INNER JOIN DESDIS FI ON FI.FICHA"
    " = X.FICHA WHERE X.NUMLIC = I.NUMLIC AND X.ITEM = I.ITEM ORDER BY X.ITEM) AS ELEMENTOECONOMICO FROM"
    " CADPROLIC I INNER JOIN CADLIC L ON L.NUMLIC = I.NUMLIC INNER JOIN CADLIC_SESSAO SS ON SS.NUMLIC ="
    " I.NUMLIC AND SS.SESSAO = (SELECT MAX(A.SESSAO) FROM CADLIC_SESSAO A WHERE A.NUMLIC = I.NUMLIC)"
    " INNER JOIN CADPRO_STATUS S ON S.NUMLIC = SS.NUMLIC AND S.SESSAO = SS.SESSAO AND S.ITEM = I.ITEM"
    " INNER JOIN CADEST P ON P.CADPRO = I.CADPRO LEFT JOIN CADLOTELIC LO ON LO.NUMLIC = I.NUMLIC AND"
    " LO.LOTELIC = I.LOTELIC WHERE UPPER(COALESCE(L.DISCR7, '')) NOT LIKE '%GLOBAL%' AND"
    " COALESCE(S.ITEM, -1) <> -1 AND L.NUMLIC = ?) LOTES ORDER BY LOTES.NUMLIC, LOTES.SESSAO,"
    " CHAR_LENGTH(TRIM(LEADING '0' FROM TRIM(LOTES.NUMEROLOTE))), TRIM(LEADING '0' FROM"
    " TRIM(LOTES.NUMEROLOTE)), LOTES.NUMEROLOTE, LOTES.ITEMP");

// The items of the product cadastre with their quotes, one row per item,
// described lote and quote (NUMLIC).
const QString kCotacoesDoBanco = QStringLiteral(
    "SELECT I.ITEM, I.LOTELIC, TRIM(COALESCE(P.DISC1, '') || ' ' || COALESCE(P.UNID1, '')) AS PRODUTO,"
    " I.QUAN1, COALESCE(P.UNID1, 'UN') AS UNIDADEMEDIDA, FI.CATEGORIA || FI.GRUPO || FI.MODALIDADE ||"
    " I.ELEMENTO || '00' AS ELEMENTOECONOMICO, CAST(F.CODIF AS VARCHAR(20)) AS CODIF, F.CODTIP,"
    " F.AUDESP_NUMERO, F.ESTRANGEIRO, F.ESTRANGEIRO_DOC, CF.VLRUNI, SOL.DTORC FROM CADPROLIC I INNER"
    " JOIN CADEST P ON P.CADPRO = I.CADPRO LEFT JOIN CADLOTELIC LO ON LO.NUMLIC = I.NUMLIC AND"
    " LO.LOTELIC = I.LOTELIC LEFT JOIN CADPROLIC_DETALHE LID ON LID.NUMLIC = I.NUMLIC AND"
    " LID.ITEM_CADPROLIC = I.ITEM LEFT JOIN VCADORC CF ON CF.ID_CADORC = LID.ID_CADORC AND CF.ITEM ="
    " LID.ITEMORC AND CAST(CF.VLRUNI AS NUMERIC(18,5)) > 0 LEFT JOIN DESFOR F ON F.CODIF = CF.CODIF LEFT"
    " JOIN CADORC SOL ON SOL.ID_CADORC = LID.ID_CADORC LEFT JOIN DESDIS FI ON FI.FICHA = I.FICHA WHERE"
    " I.NUMLIC = ?");

// The licitação's count of lotes as one statement makes it (NUMLIC).
const QString kQuantidadeLotesDoBanco = QStringLiteral(
    "SELECT CASE WHEN UPPER(COALESCE(L.DISCR7, '')) LIKE '%GLOBAL%'"
    " AND NOT EXISTS (SELECT 1 FROM CADPROLIC I WHERE I.NUMLIC = L.NUMLIC AND I.LOTELIC IS NULL)"
    " THEN (SELECT COUNT(X.LOTELIC) FROM CADLOTELIC X WHERE X.NUMLIC = L.NUMLIC"
    " AND EXISTS (SELECT Z.LOTELIC FROM CADPROLIC Z WHERE Z.NUMLIC = X.NUMLIC AND Z.LOTELIC = X.LOTELIC))"
    " WHEN UPPER(COALESCE(L.DISCR7, '')) LIKE '%GLOBAL%' THEN 1"
    " ELSE (SELECT COUNT(Z.ITEM) FROM CADPROLIC Z WHERE Z.NUMLIC = L.NUMLIC) END"
    " FROM CADLIC L WHERE L.NUMLIC = ?");

// The common form of a lote for both sides of the comparison: doLote fills it from the lotes made
// in code, lotesDoBanco from the statement's rows. A value left out here is not compared, so a new
// field of a lote has to be added to the struct, to chave, and to both of those functions.
struct LoteEsperado {
    QString tipo;
    int itemp, itemStatus;
    QString numero, descricao;
    // Kept optional so that an absent quantity and a quantity of zero remain different in
    // comparisons and in the printed text.
    std::optional<Money> quantidade;
    QString unidade;
    // Reduced to yes or no, since neither side's exact count of quotes is compared at the level of
    // the lote; the test counts quotes per item instead.
    bool cotado;
    QString execucao, elemento;
    friend bool operator==(const LoteEsperado&, const LoteEsperado&) = default;
    // Gives the ten members as one tuple to sort by. They are tied by reference, so the result
    // must not outlive the lote. Because no member is missing, two lotes that tie in the sort are
    // equal, and lists with the same content end up in the same sequence.
    auto chave() const {
        return std::tie(tipo, itemp, itemStatus, numero, descricao, quantidade, unidade, cotado, execucao,
                        elemento);
    }
};

// The lotes' order as the statement fixes it (the number, then ITEMP), and
// the lotes themselves; lotes equal in both may come in any order.
std::vector<std::pair<int, QString>> ordem(const std::vector<LoteEsperado>& lotes) {
    // Takes the lotes in the sequence given and sorts nothing, so a lote in the wrong place shows
    // up here even when emOrdem later finds the contents equal.
    std::vector<std::pair<int, QString>> r;
    for (const LoteEsperado& l : lotes)
        r.emplace_back(l.itemp, l.numero);
    return r;
}
// Takes its list by value, so the caller's sequence is left as it was. Sorting both sides removes
// differences of order but not of number: a lote made twice in code and once by the database still
// fails the comparison.
std::vector<LoteEsperado> emOrdem(std::vector<LoteEsperado> lotes) {
    std::sort(lotes.begin(), lotes.end(),
              [](const LoteEsperado& a, const LoteEsperado& b) { return a.chave() < b.chave(); });
    return lotes;
}

// GoogleTest finds this by argument-dependent lookup, which is why it stands in the same namespace
// as LoteEsperado. The quotes around number and description make an outer blank, as in '2 ',
// visible in a failure.
void PrintTo(const LoteEsperado& l, std::ostream* os) {
    *os << l.tipo.toStdString() << " itemp " << l.itemp << " item " << l.itemStatus << " numero '"
        << l.numero.toStdString() << "' '" << l.descricao.toStdString() << "' "
        << (l.quantidade ? l.quantidade->toString().toStdString() : "null") << ' ' << l.unidade.toStdString()
        << (l.cotado ? " cotado " : " sem cotacao ") << l.execucao.toStdString() << ' '
        << l.elemento.toStdString();
}

// The initialisers follow the declaration order of LoteEsperado and not names, so reordering the
// members there without doing so here would swap values of the same type without a compile error.
LoteEsperado doLote(const licitacao::Lote& l) {
    return {l.tipo,       l.itemp,   l.itemStatus,     l.numero,       l.descricao,
            l.quantidade, l.unidade, l.temCotacao > 0, l.tipoExecucao, l.elemento};
}

std::vector<LoteEsperado> lotesDoBanco(db::Transaction& tx, int numlic) {
    std::vector<LoteEsperado> r;
    db::Statement st(tx, kLotesDoBanco);
    // The statement is a UNION of three parts, for lotes of type GLOBAL, LOTE and ITEM, and each
    // has its own NUMLIC parameter. The criterion in DISCR7 lets either the first two parts or the
    // third give rows.
    st.bindAll({numlic, numlic, numlic});
    // Columns 1 and 2, NUMLIC and SESSAO, are skipped: the number is the one just bound, and the
    // statement keeps to the highest session. The rest are read by position, so a change to the
    // select list must be carried over here.
    for (auto q = st.query(); q.next();)
        r.push_back({procurement::geracao::ajuste::apara(q.toString(0)), q.toInt(3), q.toInt(4),
                     q.toString(5), q.toString(6), licitacao::moeda(q, 7), q.toString(8), q.toInt(9) > 0,
                     q.toString(10), q.toString(11)});
    return r;
}

// Quotes of registered suppliers per item.
std::map<QString, int> cotacoesDoBanco(db::Transaction& tx, int numlic) {
    // Keyed by the item's number as text, the form in which the test looks up an item of a lote.
    // An item whose product is not in CADEST gets no entry, because the statement joins that table
    // with INNER JOIN.
    std::map<QString, int> r;
    db::Statement st(tx, kCotacoesDoBanco);
    st.bind(0, numlic);
    // Column 6 is the supplier's code from DESFOR, which is null when the item has no positive
    // quote or the quote's supplier is not registered. Such a row adds 0 but still creates the
    // entry. A lote described twice in CADLOTELIC doubles the rows, so one quote of its item
    // counts as 2, and the lotes made in code must repeat it likewise.
    for (auto q = st.query(); q.next();)
        r[q.toString(0)] += q.isNull(6) ? 0 : 1;
    return r;
}

TEST(LotesDaLicitacao, OsMesmosQueOBancoFazDasMesmasLinhas) {
    // The statement is the yardstick, so a case needs just the changed rows and not a written-out
    // result. Several rows aim at one condition of it: the item 'SEM CADASTRO' makes no lote of
    // its own because of the CADEST join, yet as item 0 of lote '2' it still supplies that lote's
    // TIPOEXECUCAO, whose subquery reads CADPROLIC without that join.
    const struct {
        const char* nome;
        // Some rows are there to be ignored: session 0 lies below the highest session, status lote
        // '99' belongs to no item added here, and status item -1 gives nothing when judging by
        // item. Others must stay apart: the rows with ITEMP 2 and ITEM -1 or NULL differ in
        // ITEMSTATUS, so DISTINCT does not merge them.
        QString mudanca;
        // Written by hand, and so the one expectation that does not come from the statement. It
        // would notice both sides losing the same lotes, which the comparisons between them
        // cannot.
        int lotes; // of the three licitações together, so no case passes empty
    } casos[] = {
        {"como cadastrados", {}, 4},
        {"global com lotes de varios numeros",
         u"INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, TIPOEXECUCAO, FICHA, ELEMENTO)"
         u" VALUES (301, 3, '2', '0003', 10, 'Tarefa', 11, '51');"
         u"INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, TIPOEXECUCAO, FICHA, ELEMENTO)"
         u" VALUES (301, 4, '10', '0004', 20, 'Tarefa', 11, '51');"
         u"INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, TIPOEXECUCAO, FICHA, ELEMENTO)"
         u" VALUES (301, 5, NULL, '0004', 30, 'Tarefa', 11, '51');"
         u"INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (301, '10', NULL);"
         u"INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (301, '01', 'Outra descrição do lote');"
         u"INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (301, '01', 'Terceira descrição');"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM) VALUES (301, 1, 2, -1);"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM) VALUES (301, 1, 2, NULL);"_s,
         21},
        {"global por lote, o primeiro item sem ficha",
         u"INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, TIPOEXECUCAO, FICHA, ELEMENTO)"
         u" VALUES (301, 3, '2', '0003', 10, 'Tarefa', 11, '52');"
         u"INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, TIPOEXECUCAO, FICHA, ELEMENTO)"
         u" VALUES (301, 0, '2', 'SEM CADASTRO', 1, 'Empreitada integral', 99, '39');"
         u"UPDATE CADPROLIC SET FICHA = 99 WHERE NUMLIC = 301 AND ITEM = 1;"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, LOTELIC) VALUES (301, 1, 3, '01');"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM, LOTELIC) VALUES (301, 1, 4, -1, '2 ');"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, LOTELIC) VALUES (301, 1, 5, '99');"_s,
         7},
        {"por item, com linhas repetidas e uma sessao anterior",
         u"INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (300, 0);"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM) VALUES (300, 0, 9, 1);"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM) VALUES (300, 1, 2, 2);"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM) VALUES (300, 1, NULL, 1);"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM) VALUES (300, 1, 4, -1);"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM) VALUES (300, 1, 3, 3);"
         u"INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, QUAN1, TIPOEXECUCAO, FICHA, ELEMENTO)"
         u" VALUES (300, 3, 'SEM CADASTRO', 1, 'Tarefa', 10, '30');"
         u"UPDATE CADPROLIC SET LOTELIC = 'A', QUAN1 = NULL WHERE NUMLIC = 300 AND ITEM = 2;"
         u"INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (300, 'A', 'Lote A');"
         u"INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (300, 'A', NULL);"
         u"INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC, ID_CADORC, ITEMORC) VALUES (300, 2, 1, 1);"_s,
         6},
        // Status rows naming the lotes in the reverse of their numbers, and
        // numbers whose text order is not their value's.
        {"global por lote, lotes na ordem inversa dos itens",
         u"UPDATE CADPROLIC SET LOTELIC = '2' WHERE NUMLIC = 301 AND ITEM = 1;"
         u"INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, TIPOEXECUCAO, FICHA, ELEMENTO)"
         u" VALUES (301, 3, '10', '0003', 10, 'Tarefa', 11, '51');"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, LOTELIC) VALUES (301, 1, 2, '10');"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, LOTELIC) VALUES (301, 1, 3, '2');"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, LOTELIC) VALUES (301, 1, 4, '01');"_s,
         9},
        {"sem cotacao de valor positivo",
         u"UPDATE VCADORC SET VLRUNI = 0 WHERE ID_CADORC IN (1, 3, 4);"
         u"UPDATE VCADORC SET CODIF = 99 WHERE ID_CADORC = 2;"_s,
         4},
        // Judged as a whole with every item in a lote: the described lotes
        // that have items count, each description once.
        {"global, todos os itens com lote",
         u"INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (301, '01 ', 'Outra descrição');"
         u"INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (301, '07', 'Lote sem itens');"
         u"INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, TIPOEXECUCAO, FICHA, ELEMENTO)"
         u" VALUES (301, 3, '09', 'SEM CADASTRO', 1, 'Tarefa', 11, '51');"_s,
         5},
        {"criterio global escrito de outra forma",
         u"UPDATE CADLIC SET DISCR7 = 'menor preço global' WHERE NUMLIC = 300;"
         u"UPDATE CADPRO_STATUS SET ITEM = NULL WHERE NUMLIC = 300 AND ITEMP = 1;"_s,
         3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        test::TestDatabase banco = test::bancoDispensa(c.mudanca);
        // Both ways of making the lotes read through this one transaction, so they work from the
        // same altered rows.
        db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        // This call reads the licitações and makes their lotes, items and quotes; everything below
        // sets its result against the three statements.
        const std::vector<licitacao::Licitacao> ls = licitacao::leDispensas(tx, 1);
        // The cases change lotes, items, status rows and quotes but not which licitações are
        // selected. With fewer than three, the total below would no longer mean the same.
        ASSERT_EQ(ls.size(), 3u);
        std::size_t total = 0;
        for (const licitacao::Licitacao& l : ls) {
            // Names the licitação in a failure, next to the case, as the same expectations run for
            // three of them.
            SCOPED_TRACE(l.numlic);
            std::vector<LoteEsperado> feitos;
            for (const licitacao::Lote& lote : l.lotes)
                feitos.push_back(doLote(lote));
            const std::vector<LoteEsperado> doBanco = lotesDoBanco(tx, l.numlic);
            // Numbers are ordered by value: the statement strips leading zeros, then sorts by
            // length and by text. '01', '2' and '10' therefore come in that sequence, where plain
            // text order would put '10' before '2'. Equal numbers follow ITEMP.
            EXPECT_EQ(ordem(feitos), ordem(doBanco));
            // Checks the full values without regard to sequence, because lotes that share number
            // and ITEMP, such as two descriptions of one lote, have no fixed order between them.
            EXPECT_EQ(emOrdem(feitos), emOrdem(doBanco));
            // The count has rules of its own and can differ from the number of lotes made. Judged
            // as a whole with an item outside any lote, it is 1. With every item in a lote, it
            // counts the CADLOTELIC rows that have items, so the described lote '07' without items
            // is left out, as is '09', which has an item but no description. Judged by item, it
            // counts the items, including one outside the product cadastre.
            db::Statement quantidade(tx, kQuantidadeLotesDoBanco);
            quantidade.bind(0, l.numlic);
            auto q = quantidade.query();
            // The statement gives one row per CADLIC record; without a row there would be no value
            // to read in the next line.
            ASSERT_TRUE(q.next());
            EXPECT_EQ(l.quantidadeLotes, q.toInt(0));
            // Adds the lotes actually made and not quantidadeLotes, for the two may differ.
            total += l.lotes.size();
            const std::map<QString, int> cotacoes = cotacoesDoBanco(tx, l.numlic);
            for (const licitacao::Lote& lote : l.lotes)
                for (const licitacao::ItemLote& item : lote.itens) {
                    // An item missing from the map is expected to have no quotes, hence the
                    // fallback to 0 below. The lookup uses find because the map is const and must
                    // not gain entries.
                    const auto it = cotacoes.find(item.item);
                    // Compares the number of quotes, not their values. This can be 0 in a lote
                    // that counts as quoted: the lote's figure counts VCADORC rows with a positive
                    // value, while this one also asks for the supplier to exist in DESFOR.
                    EXPECT_EQ(item.cotacoes.size(), it == cotacoes.end() ? 0u : std::size_t(it->second))
                        << "item " << item.item.toStdString();
                }
        }
        // Stands outside the loop because the expected figure covers the three licitações
        // together: the unchanged fixture gives 4 in sum, not 4 each.
        EXPECT_EQ(total, std::size_t(c.lotes));
    }
}

} // namespace
