// The resend marks of the monthly cadastres: every type through mark one,
// mark all, remove the selection, remove all and cancel, on a small database
// made from the schema scripts; the marks are what the monthly resend
// cadastros file reads.
#include "monthly/reenvio/MarcacaoReenvio.h"
#include "core/base/Dialogs.h"
#include "monthly/cadastros/CadastrosSql.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace voxa::monthly::reenvio {
namespace {

// Three records of each type; the third of each is marked for February.
// Empenhos: 1 and 6 (no type) are budgetary, 5 a restos-a-pagar line; 2 is
// 'RD', 3 has value zero, 4 is an extra-budgetary line outside 3211.
const char* kFixtureMarcacao = R"SQL(
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'FORNECEDOR A', '1');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (11, 'FORNECEDOR B', '2');
INSERT INTO DESFOR (CODIF, NOME, INSMF, REENVIO, TIPOREENVIO) VALUES (12, 'FORNECEDOR C', '3', 2, 'INCLUSAO');
INSERT INTO CONTRATOS (CODIGO, OBJETO, VALCON) VALUES ('0001/24', 'A', 1);
INSERT INTO CONTRATOS (CODIGO, OBJETO, VALCON) VALUES ('0002/24', 'B', 2);
INSERT INTO CONTRATOS (CODIGO, OBJETO, VALCON, REENVIO, TIPOREENVIO) VALUES ('0003/24', 'C', 3, 2, 'INCLUSAO');
INSERT INTO CADCONV (CONVENIO, ESPECIF, VALOR) VALUES (1, 'A', 1);
INSERT INTO CADCONV (CONVENIO, ESPECIF, VALOR) VALUES (2, 'B', 1);
INSERT INTO CADCONV (CONVENIO, ESPECIF, VALOR, REENVIO, TIPOREENVIO) VALUES (3, 'C', 1, 2, 'INCLUSAO');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('220', 'ENSINO');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '001', 'A');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '002', 'B');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, REENVIO, TIPOREENVIO) VALUES ('220', '003', 'C', 2, 'INCLUSAO');
INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('111', 1);
INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('222', 1);
INSERT INTO DESCON (CONTA, EMPRESA, REENVIO, TIPOREENVIO) VALUES ('333', 1, 2, 'INCLUSAO');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (1, 1, '3319030', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (2, 1, '2188101', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (3, 1, '3211001', 'S');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, VADEM) VALUES (1, 1, 1, 'OR', 100);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, VADEM) VALUES (2, 2, 1, 'RD', 100);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, VADEM) VALUES (3, 3, 1, 'OR', 0);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, VADEM) VALUES (4, 4, 2, 'OR', 100);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, VADEM) VALUES (5, 5, 3, 'OR', 100);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, VADEM) VALUES (6, 6, 1, NULL, 100);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, VADEM, REENVIO, TIPOREENVIO) VALUES (7, 7, 1, 'OR', 100, 2, 'INCLUSAO');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO) VALUES ('0001/24', '01/24', '2024-03-15', 'A');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO) VALUES ('0001/24', '02/24', '2024-03-15', 'B');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, REENVIO, TIPOREENVIO) VALUES ('0002/24', '01/24', '2024-03-15', 'C', 2, 'INCLUSAO');
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DESCRICAO) VALUES (1, '01/24', '2024-03-15', 'A');
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DESCRICAO) VALUES (1, '02/24', '2024-03-15', 'B');
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DESCRICAO, REENVIO, TIPOREENVIO) VALUES (2, '01/24', '2024-03-15', 'C', 2, 'INCLUSAO');
)SQL";

// Each test gets its own instance, hence a fresh database loaded with the fixture rows, so marks
// made in one test never reach another.
class MarcacaoTest : public ::testing::Test {
protected:
    MarcacaoTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixtureMarcacao)))
        , m(db.connection()) {}
    // Counts in a transaction of its own, opened after the command under test, so the figure comes
    // from the database and not from what m holds in memory. The table and the condition are
    // joined into the SQL as they are; values can go through p instead.
    std::int64_t conta(const QString& tabela, const QString& condicao, const std::vector<db::Value>& p = {}) {
        db::Transaction tx(db.connection());
        return tx
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") + condicao,
                    p)
            .toInt64();
    }
    // Declared before m because m is built from its connection: members are constructed in this
    // order and destroyed in reverse, so the database outlives m.
    test::TestDatabase db;
    // Nothing hands this object to m, yet the boxes m shows are answered and recorded here, so it
    // has to exist before a command runs.
    ScriptedDialogs dialogs;
    MarcacaoReenvio m;
};

// One row of the table-driven test below: what to mark, how many March marks to expect, and which
// record must stay in February.
struct CasoTipo {
    int tipo;
    // One value per key column, in key order: a supplier has one part, an amendment has two
    // (contract, then term).
    ChaveReenvio chave;         // the record marked one by one
    // Includes the record marked one by one beforehand. For suppliers, 10 is marked first, mark
    // all adds 11, and 12 stays in February, which gives 2.
    std::int64_t todos;         // records of March after marking all
    // Has to match a single row of the type's table, since the checks add "AND REENVIO = 2" to it
    // and expect a count of 1.
    const char* chaveFevereiro; // condition naming the record marked for February
};

TEST_F(MarcacaoTest, EveryTypeThroughEveryCommand) {
    // In the Historico case, record 4 is one that mark all would leave out. Marking it by key
    // still works, because the mark-all filter does not apply there, and mark all then keeps that
    // mark, so the total is 4 and not 3.
    const std::vector<CasoTipo> casos = {
        {Fornecedores, {10}, 2, "CODIF = 12"},
        {Contratos, {QStringLiteral("0002/24")}, 2, "CODIGO = '0003/24'"},
        {Convenios, {2}, 2, "CONVENIO = 3"},
        {Aplicacao, {QStringLiteral("220"), QStringLiteral("002")}, 2, "VINCODIGO = '003'"},
        {Bancario, {QStringLiteral("222")}, 2, "CONTA = '333'"},
        {Historico, {4}, 4, "PKEMP = 7"}, // 4 marked one by one, then 1, 5 and 6
        {AdContratos, {QStringLiteral("0001/24"), QStringLiteral("02/24")}, 2, "CONTRATO = '0002/24'"},
        {AdConvenios, {1, QStringLiteral("02/24")}, 2, "CONVENIO = 2"},
    };
    // All cases share one database and one m. That works because each pass ends with only the
    // February mark left in its table, and because every field a command depends on is set again
    // at the top of the pass.
    for (const CasoTipo& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The type number is used directly as an index, so the order of tiposReenvio() has to
        // agree with the type constants.
        const TipoReenvio& t = tiposReenvio()[c.tipo];
        const QString tabela = QString::fromLatin1(t.tabela);
        m.tipo = c.tipo;
        m.mes = 3;
        m.status = StatusReenvio::Alteracao;
        // The previous pass left this true; without the reset the next adiciona would ask the
        // mark-all question instead of calling the lookup.
        m.adicionaTodos = false;
        m.atualizaLista();
        ASSERT_TRUE(m.lista());
        // The list is open but empty: it shows the chosen month only, and the fixture's one mark
        // is for February.
        EXPECT_EQ(m.lista()->linhas.size(), 0u);
        EXPECT_EQ(m.textoStatusAtual(), QStringLiteral("Nenhum Registro Selecionado pra Reenvio"));

        // Mark one: exactly that record, month 3, "ALTERACAO".
        m.adiciona([&] { return std::optional<ChaveReenvio>(c.chave); });
        // No atualizaLista here: adiciona has to refresh the list itself.
        EXPECT_EQ(m.lista()->linhas.size(), 1u);
        EXPECT_EQ(m.textoStatusAtual(), QStringLiteral("1 Registro Selecionado para Reenvio"));
        EXPECT_EQ(conta(tabela, QStringLiteral("REENVIO = 3 AND TIPOREENVIO = 'ALTERACAO'")), 1);
        // The key read back from a list row must have as many parts as the one used to mark, for
        // instance two for an application code.
        EXPECT_EQ(m.chaveDaLinha(0).size(), c.chave.size());

        // Mark all: the February record keeps its month, the user is told.
        m.adicionaTodos = true;
        // Differs from the status used for the single mark, so the question checked below has to
        // end in the newly chosen status.
        m.status = StatusReenvio::Inclusao;
        dialogs.clear();
        // Queued before the command, because the box is answered while adiciona is still running.
        dialogs.answer(DialogAnswer::Yes);
        m.adiciona({});
        EXPECT_EQ(static_cast<std::int64_t>(m.lista()->linhas.size()), c.todos);
        EXPECT_EQ(conta(tabela, QString::fromLatin1(c.chaveFevereiro) + QStringLiteral(" AND REENVIO = 2")),
                  1);
        // An assertion that stops the test, since the next checks index both texts: first the
        // question, then the notice about the record kept in February.
        ASSERT_EQ(dialogs.texts().size(), 2);
        EXPECT_EQ(dialogs.texts()[0], QString::fromUtf8(t.perguntaTodos) + QStringLiteral("INCLUSÃO?"));
        EXPECT_EQ(dialogs.texts()[1],
                  QStringLiteral("1 registro já marcado para reenvio em outro mês foi mantido naquele mês."));

        // Cancel changes nothing; remove the selection takes one row.
        m.remove(EscolhaRemocao::Cancelar, 0);
        EXPECT_EQ(static_cast<std::int64_t>(m.lista()->linhas.size()), c.todos);
        // Row 0 is whichever record the list shows first, so only the counts are checked and not
        // which record lost its mark.
        m.remove(EscolhaRemocao::RemoverSelecao, 0);
        EXPECT_EQ(static_cast<std::int64_t>(m.lista()->linhas.size()), c.todos - 1);
        EXPECT_EQ(conta(tabela, QStringLiteral("REENVIO = 3")), c.todos - 1);

        // Remove all clears March only.
        m.remove(EscolhaRemocao::RemoverTodos, 0);
        EXPECT_EQ(m.lista()->linhas.size(), 0u);
        // The one mark left in the whole table is February's; the next check confirms it is the
        // same record.
        EXPECT_EQ(conta(tabela, QStringLiteral("REENVIO IS NOT NULL")), 1);
        EXPECT_EQ(conta(tabela, QString::fromLatin1(c.chaveFevereiro) + QStringLiteral(" AND REENVIO = 2")),
                  1);
    }
}

TEST_F(MarcacaoTest, MarkAllEmpenhosLeavesRdZeroAndExtraOutside3211) {
    m.tipo = Historico;
    m.mes = 3;
    m.status = StatusReenvio::Inclusao;
    m.adicionaTodos = true;
    dialogs.answer(DialogAnswer::Yes);
    m.adiciona({});
    db::Transaction tx(db.connection());
    // Ordered so that the result can be compared with a fixed vector.
    db::Statement st(tx, QStringLiteral("SELECT PKEMP FROM DESPES WHERE REENVIO = 3 ORDER BY PKEMP"));
    std::vector<int> marcados;
    for (auto rs = st.query(); rs.next();)
        marcados.push_back(rs.toInt(0));
    // Record 7 is absent because it is already marked for February. Record 6 guards the empty
    // type: in SQL a plain TPEM <> 'RD' is not true for NULL and would drop it.
    EXPECT_EQ(marcados, (std::vector<int>{1, 5, 6}));
}

TEST_F(MarcacaoTest, RefusedAndEmptyCommandsChangeNothing) {
    // The checks of "Adicionar", in order, with the control to focus.
    EXPECT_EQ(m.adiciona({}), MarcacaoReenvio::Foco::Mes);
    // Only the field just asked for is filled in before each new attempt, so every call stops at
    // the next check.
    m.mes = 3;
    EXPECT_EQ(m.adiciona({}), MarcacaoReenvio::Foco::Tipo);
    m.tipo = Fornecedores;
    EXPECT_EQ(m.adiciona({}), MarcacaoReenvio::Foco::Status);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Selecione um Mês de Referência antes de adicionar um registro!"),
                           QStringLiteral("Selecione um Tipo de Cadastro antes de adicionar um registro!"),
                           QStringLiteral("Selecione o Status do Reenvio antes de adicionar um registro!")}));
    m.status = StatusReenvio::Alteracao;
    // Nothing chosen in the lookup, or an empty key: nothing marked.
    m.adiciona([] { return std::optional<ChaveReenvio>(); });
    // Unlike the call above, the lookup does return a key here, but its only part is an empty
    // string.
    m.adiciona([] { return std::optional<ChaveReenvio>(ChaveReenvio{QString()}); });
    EXPECT_EQ(conta(QStringLiteral("DESFOR"), QStringLiteral("REENVIO = 3")), 0);
    // No to the mark-all question: nothing marked.
    m.adicionaTodos = true;
    // A Yes here would have marked suppliers 10 and 11, so the zero below depends on the refusal.
    dialogs.answer(DialogAnswer::No);
    m.adiciona({});
    EXPECT_EQ(conta(QStringLiteral("DESFOR"), QStringLiteral("REENVIO = 3")), 0);

    // "Remover" without a type, and without an open list.
    MarcacaoReenvio semLista(db.connection());
    // Drops the earlier boxes, so the exact comparison below covers remove alone.
    dialogs.clear();
    EXPECT_EQ(semLista.remove(EscolhaRemocao::RemoverTodos, 0), MarcacaoReenvio::Foco::Tipo);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Selecione um Tipo de Cadastro Antes de Adicionar um Registro!")});
    semLista.tipo = Fornecedores;
    semLista.atualizaLista(); // no month: the list stays closed
    EXPECT_FALSE(semLista.lista());
    semLista.remove(EscolhaRemocao::RemoverTodos, 0);
    semLista.remove(EscolhaRemocao::RemoverSelecao, 0);
    // Supplier 12 keeps its February mark, so neither removal touched the table without an open
    // list.
    EXPECT_EQ(conta(QStringLiteral("DESFOR"), QStringLiteral("REENVIO = 2")), 1);
}

TEST_F(MarcacaoTest, MarkingOneMovesItFromAnotherMonth) {
    m.tipo = Fornecedores;
    m.mes = 3;
    m.status = StatusReenvio::Alteracao;
    // Supplier 12 starts as February with INCLUSAO, and both columns must be overwritten. Mark
    // all, in contrast, leaves such a record in its month.
    m.adiciona([] { return std::optional<ChaveReenvio>(ChaveReenvio{12}); });
    EXPECT_EQ(conta(QStringLiteral("DESFOR"),
                    QStringLiteral("CODIF = 12 AND REENVIO = 3 AND TIPOREENVIO = 'ALTERACAO'")),
              1);
    // The list shows REF 3 and STATUS "ALTERACAO".
    const ListaReenvio& l = *m.lista();
    ASSERT_EQ(l.linhas.size(), 1u);
    // Columns are found by their heading, so the check does not depend on their position in the
    // list.
    EXPECT_EQ(l.linhas[0][l.coluna(QStringLiteral("REF"))].toInt(), 3);
    EXPECT_EQ(l.linhas[0][l.coluna(QStringLiteral("STATUS"))].toString(), QStringLiteral("ALTERACAO"));
}

TEST_F(MarcacaoTest, TheMonthlyResendFileReadsTheMarks) {
    // A supplier marked "ALTERAÇÃO" for March is what the resend statement
    // of the monthly cadastros file selects for March, with that operation.
    m.tipo = Fornecedores;
    m.mes = 3;
    m.status = StatusReenvio::Alteracao;
    m.adiciona([] { return std::optional<ChaveReenvio>(ChaveReenvio{11}); });
    db::Transaction tx(db.connection());
    // Runs the statement the monthly file itself uses, not a copy, so a change to the mark columns
    // on either side makes this test fail.
    db::Statement st(tx, QString::fromLatin1(cadastros::sql::FornecedorReenvio));
    st.bindAll({3});
    auto rs = st.query();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.toInt(QStringLiteral("CODIF")), 11);
    EXPECT_EQ(rs.toString(QStringLiteral("TIPOREENVIO")), QStringLiteral("ALTERACAO"));
    // No second row: supplier 12 is marked too, but for February, and supplier 10 has no mark.
    EXPECT_FALSE(rs.next());
}

// Zero, one and many each have their own wording, and 12 stands for the plural.
TEST(TextoStatus, CountsTheRows) {
    EXPECT_EQ(textoStatus(0), QStringLiteral("Nenhum Registro Selecionado pra Reenvio"));
    EXPECT_EQ(textoStatus(1), QStringLiteral("1 Registro Selecionado para Reenvio"));
    EXPECT_EQ(textoStatus(12), QStringLiteral("12 Registros Selecionados para Reenvio"));
}

} // namespace
} // namespace voxa::monthly::reenvio
