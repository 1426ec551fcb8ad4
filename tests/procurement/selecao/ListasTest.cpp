// The eight lists read once, and the searches as predicates in code.
#include "DmFixture.h"

#include "procurement/selecao/SqlSelecao.h"

using namespace voxa;
using namespace voxa::procurement::selecao;
using test::DmFixture;

namespace {

// Preparing a statement makes the server check its syntax, tables and columns without running it,
// so a column renamed in the schema is caught here even if no other test reaches that SQL.
TEST(SelecaoSql, EveryStatementPreparesAgainstTheSchema) {
    // The database is built without the fixture records, as preparing needs the schema alone.
    test::BaseSelecao base;
    // A transaction per statement keeps one that fails from affecting those after it.
    for (const db::CatalogedSql& s : sql::catalogo()) {
        db::Transaction tx(base.con());
        try {
            db::Statement st(tx, s.text);
        } catch (const db::FbError& e) {
            // The failure is recorded and the loop goes on, so one run names all the statements
            // that do not prepare.
            ADD_FAILURE() << qPrintable(s.name) << ": " << qPrintable(e.message());
        }
    }
}

// A list grows with its rows only when every sub-select of a row reaches
// its rows by an index: a sub-select planned as an ordered walk of an index
// (ORDER ...) reads that whole index for every row of the list. The plan's
// last line is the list's own, whose order may walk an index once.
TEST(SelecaoSql, NoListWalksAnIndexInOrderForEachOfItsRows) {
    test::BaseSelecao base;
    // The names serve the failure messages, which would otherwise not tell whose plan is wrong.
    const std::pair<const char*, QString> listas[] = {
        {"licitação", sql::listaLicitacao()},          {"ajuste", sql::listaAjuste()},
        {"empenho", sql::listaEmpenho()},              {"registro de obra", sql::listaRegistroObra()},
        {"termo aditivo", sql::listaAditivo()},        {"execução", sql::listaExecucao()},
        {"documento fiscal", sql::listaDocumentoFiscal()}, {"pagamento", sql::listaPagamento()},
    };
    for (const auto& [nome, texto] : listas) {
        db::Transaction tx(base.con());
        db::Statement st(tx, texto);
        // Empty parts are dropped so that the last element is a real plan line. With a blank one
        // left at the end, removeLast would take that, and the list's own ordering would be
        // reported as a fault.
        QStringList planos = st.plan().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // removeLast needs a list that is not empty, so a missing plan ends the test here.
        ASSERT_FALSE(planos.isEmpty()) << nome;
        planos.removeLast();
        // A plan such as "(T ORDER IDX)" matches, while "(T INDEX (IDX))" passes. The blanks
        // around the word keep a table or index with ORDER inside its name from matching.
        for (const QString& p : planos)
            EXPECT_FALSE(p.contains(QStringLiteral(" ORDER "))) << nome << ": " << qPrintable(p);
    }
}

// The rows are held by column and made into values when asked for: every
// kind of value comes back as it was read, and a value written over one of
// another kind (or a null) comes back as written.
TEST(SelecaoListas, HoldEveryKindOfValueAsRead) {
    // A list is filled directly from a query with one column per kind of value, then compared with
    // a plain read of the same query and finally written over.
    test::BaseSelecao base;
    const QString sqlValores = QStringLiteral(
        "SELECT 1 AS K, CAST(7 AS INTEGER) AS I, CAST(-12345678901 AS BIGINT) AS G, "
        "CAST(-1234.5678 AS NUMERIC(18,4)) AS N, CAST(2.5 AS DOUBLE PRECISION) AS D, "
        "CAST('Licitação ' AS CHAR(12)) AS C, CAST('São Paulo' AS VARCHAR(20)) AS V, "
        "DATE '2024-02-29' AS DT, TIMESTAMP '2024-03-10 02:30:00.123' AS TS, TIME '23:59:58' AS T, "
        "CAST(NULL AS INTEGER) AS Z FROM RDB$DATABASE "
        "UNION ALL SELECT 2, NULL, NULL, NULL, NULL, NULL, '', NULL, NULL, NULL, 5 FROM RDB$DATABASE");
    procurement::selecao::ListaRegistros lista;
    lista.le(base.con(), sqlValores);
    // The loop below asks for rows 0 and 1, so both must have been read.
    ASSERT_EQ(lista.linhasLidas(), 2);
    db::Transaction tx(base.con());
    db::Statement st(tx, sqlValores);
    auto rs = st.query();
    for (int linha = 0; rs.next(); ++linha)
        for (int c = 0; c < rs.columnCount(); ++c) {
            // The type is compared along with the text because different kinds can print alike,
            // such as the integer 7 and the text "7". The time conversion is compared for all
            // columns, also those that hold no time, where both sides just have to agree.
            const db::Value esperado = rs.value(c), lido = lista.valorLido(linha, c);
            EXPECT_EQ(lido.type(), esperado.type()) << linha << "," << c;
            EXPECT_EQ(lido.toString(), esperado.toString()) << linha << "," << c;
            EXPECT_EQ(lido.toTime(), esperado.toTime()) << linha << "," << c;
        }
    // A text over an integer, a null over a text, a number over a null.
    const std::vector<int> chave{0};
    // The arguments are the key columns, the key values, the column to write and the new value;
    // the result is the number of rows changed. Here the row with K = 1 gets a text in I, where 7
    // stood.
    EXPECT_EQ(lista.alteraPorChave(chave, {1}, 1, db::Value(QStringLiteral("X"))), 1);
    EXPECT_EQ(lista.alteraPorChave(chave, {1}, 6, db::Value()), 1);
    // In the row with K = 2 column N was NULL and becomes 1.50, that is 150 with two decimals.
    EXPECT_EQ(lista.alteraPorChave(chave, {2}, 3, db::Value(Money::fromScaled(150, 2))), 1);
    EXPECT_EQ(lista.valorLido(0, 1).toString(), QStringLiteral("X"));
    EXPECT_TRUE(lista.valorLido(0, 6).isNull());
    EXPECT_EQ(lista.valorLido(1, 3).toMoney(), Money::fromScaled(150, 2));
    // The other row of that column keeps its four decimals: -1234.5678 is -12345678 at scale 4.
    // Writing a value of scale 2 below it must not rescale or round it.
    EXPECT_EQ(lista.valorLido(0, 3).toMoney(), Money::fromScaled(-12345678, 4));
    // No row has K = 99, so the count is 0 and that is not an error.
    EXPECT_EQ(lista.alteraPorChave(chave, {1}, 99, db::Value(1)), 0);
}

// DmFixture has just read the lists and no search was made, so this is the filter they start with.
// The expected texts are in the order shown, which for licitacoes is 4, 2, 3 and not that of the
// numbers.
TEST(SelecaoListas, ShowTheEntitysRecordsNotSent) {
    DmFixture f;
    EXPECT_EQ(f.coluna(Lista::Licitacao, QStringLiteral("NLICITACAO")), (QStringList{"4", "2", "3"}));
    EXPECT_EQ(f.coluna(Lista::Ajuste, QStringLiteral("CODAJUSTE")), (QStringList{"302", "301", "300"}));
    // Empenhos 14 and 18 are missing because they were sent. Number 12 is marked 'X' and still
    // appears: what hides a record is the marker 'S'.
    EXPECT_EQ(f.coluna(Lista::Empenho, QStringLiteral("PKEMP")), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(f.coluna(Lista::Aditivo, QStringLiteral("TERMO")), (QStringList{"T'3", "T2"}));
    EXPECT_EQ(f.coluna(Lista::RegistroObra, QStringLiteral("SEQUENCIAL")), (QStringList{"1", "2"}));
    // Both execucoes of the fixture were sent, so the list is empty until a search admits them.
    EXPECT_TRUE(f.coluna(Lista::Execucao, QStringLiteral("ID")).isEmpty());
    EXPECT_EQ(f.coluna(Lista::DocumentoFiscal, QStringLiteral("NUMSUB")), (QStringList{"2"}));
    EXPECT_EQ(f.coluna(Lista::Pagamento, QStringLiteral("NUMSUB")), (QStringList{"3"}));
    // Another entity's records are never listed.
    f.mostraTudo(Lista::Licitacao);
    // The search for all records comes first, so the missing row cannot be explained by the filter
    // on sent ones.
    EXPECT_EQ(f.linha(Lista::Licitacao, QStringLiteral("NLICITACAO=9")), -1);
    // This counts the rows read from the database, not those shown: the other entity's record was
    // left out by the query and is not just hidden.
    EXPECT_EQ(f.dm.lista(Lista::Licitacao).linhasLidas(), 6);
}

// An ajuste can have several contracts or empenhos but has one instrument number to show. Taking
// the lowest makes the choice the same on each reading; C100A is the expected one for ajuste 100.
TEST(SelecaoListas, AnAjusteWithTwoContractsOrEmpenhosShowsTheLowest) {
    DmFixture f;
    f.mostraTudo(Lista::Ajuste);
    const int contrato = f.linha(Lista::Ajuste, QStringLiteral("CODAJUSTE=100"));
    const int empenho = f.linha(Lista::Ajuste, QStringLiteral("CODAJUSTE=200"));
    ASSERT_GE(contrato, 0);
    ASSERT_GE(empenho, 0);
    // Both row numbers belong to the search made above and stay good because no other search
    // follows.
    auto& ls = f.dm.lista(Lista::Ajuste);
    EXPECT_EQ(ls.texto(contrato, QStringLiteral("NOMEINSTR")), QStringLiteral("CONTRATO"));
    EXPECT_EQ(ls.texto(contrato, QStringLiteral("NUMINSTRUMENTO")), QStringLiteral("C100A"));
    EXPECT_EQ(ls.texto(empenho, QStringLiteral("NOMEINSTR")), QStringLiteral("EMPENHO"));
    EXPECT_EQ(ls.texto(empenho, QStringLiteral("NUMINSTRUMENTO")), QStringLiteral("30"));
    // The obras of the two-contract ajuste: one row per obra.
    EXPECT_EQ(f.coluna(Lista::RegistroObra, QStringLiteral("NUMINSTRUMENTO")),
              (QStringList{"C100A", "C100A"}));
}

// An execucao may have several liquidacoes, which must be summed into its row and not repeat it.
// The lists below pair up by position: the first text of each belongs to execucao 1.
TEST(SelecaoListas, TheExecucaoListHasOneRowPerExecucao) {
    DmFixture f;
    f.mostraTudo(Lista::Execucao);
    EXPECT_EQ(f.coluna(Lista::Execucao, QStringLiteral("ID")), (QStringList{"1", "2"}));
    // An instrument that is an empenho is shown here with its year, "30/2024", while the list of
    // ajustes shows the number alone.
    EXPECT_EQ(f.coluna(Lista::Execucao, QStringLiteral("NUMINSTRUMENTO")), (QStringList{"30/2024", "C100A"}));
    EXPECT_EQ(f.coluna(Lista::Execucao, QStringLiteral("SITUACAO")),
              (QStringList{"01 - Em Execução", "03 - Encerrado - Cumprimento Integral"}));
    // The total is a text with two decimals, and execucao 1 must show 0.00, not an empty cell.
    EXPECT_EQ(f.coluna(Lista::Execucao, QStringLiteral("TOTLIQ")), (QStringList{"0.00", "80.00"}));
}

// Notas and other fiscal documents share the same two columns: NUMSUB 1 is nota 555 and NUMSUB 2
// is the energy bill numbered 9.
TEST(SelecaoListas, TheFiscalDocumentListNamesBothDocumentKinds) {
    DmFixture f;
    f.mostraTudo(Lista::DocumentoFiscal);
    EXPECT_EQ(f.coluna(Lista::DocumentoFiscal, QStringLiteral("TIPODOC")),
              (QStringList{"Nota Fiscal", "Fatura de Energia Elétrica"}));
    EXPECT_EQ(f.coluna(Lista::DocumentoFiscal, QStringLiteral("DOCUMENTO")), (QStringList{"555", "9"}));
}

// A search, and one column of the rows it has to leave shown.
struct CasoPesquisa {
    const char* nome;
    Lista lista;
    // The searches differ in their parameters, so each case brings the call itself. It has to
    // filter the list named in the field above, since that is the one read afterwards.
    std::function<void(TdmSelecaoLicit&)> pesquisa;
    const char* coluna;
    // The comparison covers the order too, so the texts stand in the order of the list.
    QStringList esperado;
};

void PrintTo(const CasoPesquisa& c, std::ostream* os) {
    *os << c.nome;
}

class SelecaoPesquisa : public testing::TestWithParam<CasoPesquisa> {};

TEST_P(SelecaoPesquisa, KeepsTheRowsItNames) {
    // A new data module for each case keeps the filter of one search from reaching the next.
    DmFixture f;
    const CasoPesquisa& c = GetParam();
    c.pesquisa(f.dm);
    EXPECT_EQ(f.coluna(c.lista, QString::fromLatin1(c.coluna)), c.esperado);
}

// A null text given for a search field sets no condition on it.
const QString n;
// Starts a search without the restriction to unsent records. The cases below that expect licitacao
// 1 or 5 depend on it, as both were sent.
PesquisaLicitacao todas() {
    PesquisaLicitacao p;
    p.naoEnviadas = false;
    return p;
}

// Texts with an apostrophe appear in several cases because they are plain characters to a
// predicate: "T'3" finds its term, and a value that no record has gives an empty list, not an
// error.
INSTANTIATE_TEST_SUITE_P(
    Casos, SelecaoPesquisa,
    testing::Values(
        CasoPesquisa{"term key with an apostrophe",
                     Lista::Aditivo,
                     [](TdmSelecaoLicit& dm) { dm.pesquisa_aditivo(true, n, n, QStringLiteral("T'3")); },
                     "TERMO",
                     {"T'3"}},
        CasoPesquisa{"the empty mask is no condition",
                     Lista::Aditivo,
                     [](TdmSelecaoLicit& dm) {
                         // A lone slash, with or without blanks, is what an unfilled field gives.
                         // It counts as no condition, so all three terms stay, T1 included because
                         // the flag is off.
                         dm.pesquisa_aditivo(false, QStringLiteral("/"), QStringLiteral(" / "),
                                             QStringLiteral("/"));
                     },
                     "TERMO",
                     {"T'3", "T1", "T2"}},
        CasoPesquisa{"a quote in a free empenho text finds nothing",
                     Lista::DocumentoFiscal,
                     [](TdmSelecaoLicit& dm) { dm.pesquisa_doc(false, n, QStringLiteral("1'4"), n); },
                     "NUMSUB",
                     {}},
        CasoPesquisa{"empenho number",
                     Lista::DocumentoFiscal,
                     [](TdmSelecaoLicit& dm) { dm.pesquisa_doc(false, n, QStringLiteral(" 14"), n); },
                     "NUMSUB",
                     {"1", "2"}},
        CasoPesquisa{"process with a quote",
                     Lista::Empenho,
                     [](TdmSelecaoLicit& dm) { dm.pesquisa_empenho(false, n, QStringLiteral("0'/24")); },
                     "PKEMP",
                     {}},
        CasoPesquisa{"instrument and process",
                     Lista::Ajuste,
                     [](TdmSelecaoLicit& dm) {
                         // The conditions add up: the row must have the instrument and the process
                         // named, while the slash in the last field asks for nothing.
                         dm.pesquisa_ajuste(false, QStringLiteral("EMPENHO"), QStringLiteral("000010/24"),
                                            QStringLiteral("/"));
                     },
                     "CODAJUSTE",
                     {"200"}},
        CasoPesquisa{"sent records when the flag is off",
                     Lista::Empenho,
                     [](TdmSelecaoLicit& dm) { dm.pesquisa_empenho(false, n, n); },
                     "PKEMP",
                     {"11", "12", "13", "14", "18"}},
        CasoPesquisa{"objeto ignores case and position",
                     Lista::Licitacao,
                     [](TdmSelecaoLicit& dm) {
                         PesquisaLicitacao p = todas();
                         // Lower case and the blanks at the ends are deliberate: the text must
                         // still find licitacao 1, wherever the word stands in its objeto.
                         p.desc = QStringLiteral(" pavimentação ");
                         dm.pesquisa_licitacao(p);
                     },
                     "NLICITACAO",
                     {"1"}},
        CasoPesquisa{"modality, number and money bound",
                     Lista::Licitacao,
                     [](TdmSelecaoLicit& dm) {
                         PesquisaLicitacao p = todas();
                         p.modalidade = QStringLiteral("OBRA CONCORRENCIA");
                         p.nroModalidade = QStringLiteral("3");
                         // Money::parse gives a result that may hold no value; the literal is well
                         // formed, so it can be dereferenced directly. It reads the point as the
                         // decimal mark, which makes the bound 1500.50.
                         p.valorCotDe = *Money::parse("1500.5");
                         dm.pesquisa_licitacao(p);
                     },
                     "NLICITACAO",
                     {"1"}},
        CasoPesquisa{"year, situation and an administrative process with a quote",
                     Lista::Licitacao,
                     [](TdmSelecaoLicit& dm) {
                         PesquisaLicitacao p = todas();
                         p.ano = QStringLiteral("2024");
                         p.situacao = QStringLiteral("ENCERRADA");
                         // Here the apostrophe is part of the stored process number, and the
                         // record has to be found through it.
                         p.procAdm = QStringLiteral("77'A");
                         dm.pesquisa_licitacao(p);
                     },
                     "NLICITACAO",
                     {"1"}},
        CasoPesquisa{"sending dates",
                     Lista::Licitacao,
                     [](TdmSelecaoLicit& dm) {
                         PesquisaLicitacao p = todas();
                         // Both ends are the same day, 1 February 2024, written day first.
                         // Licitacao 1 was sent on 2024-02-01 and is found, so the range includes
                         // its two ends.
                         p.dtEnvioDe = QStringLiteral("01/02/2024");
                         p.dtEnvioAte = QStringLiteral("01/02/2024");
                         dm.pesquisa_licitacao(p);
                     },
                     "NLICITACAO",
                     {"5", "1"}},
        CasoPesquisa{"an unknown modality finds nothing",
                     Lista::Licitacao,
                     [](TdmSelecaoLicit& dm) {
                         PesquisaLicitacao p = todas();
                         // A modality that is not known must match nothing. Treating it as no
                         // condition would list every licitacao.
                         p.modalidade = QStringLiteral("OUTRA'");
                         dm.pesquisa_licitacao(p);
                     },
                     "NLICITACAO",
                     {}}));

// A refused search returns false and explains why in MsgErro, without touching what the list
// shows.
TEST(SelecaoPesquisaLicitacao, AnUnreadableDateIsAMessageAndKeepsTheFilter) {
    DmFixture f;
    PesquisaLicitacao p;
    // The form is right but February has no day 31, so the calendar must be checked and not just
    // the pattern.
    p.dtEnvioDe = QStringLiteral("31/02/2024");
    EXPECT_FALSE(f.dm.pesquisa_licitacao(p));
    EXPECT_EQ(f.dm.MsgErro,
              QStringLiteral("Data de envio inválida: 31/02/2024. Informe a data como DD/MM/AAAA."));
    // The rows are those of the initial filter, neither emptied nor widened by the failed search.
    EXPECT_EQ(f.coluna(Lista::Licitacao, QStringLiteral("NLICITACAO")), (QStringList{"4", "2", "3"}));
}

} // namespace

#include <QAbstractItemModelTester>

namespace {

// The testers listen to the signals of the models and check rows, indexes and parents at each
// change. In Fatal mode the first inconsistency aborts the program, so getting through the steps
// below is itself part of the test.
TEST(SelecaoListas, EachListStaysAConsistentTableModelThroughSearchesTogglesAndUnlocks) {
    DmFixture f;
    // Declared after the fixture, the testers are destroyed before the lists they watch.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testadores;
    // The cast relies on the values of Lista running from 0 to kListas - 1 without gaps.
    for (int l = 0; l < kListas; ++l)
        testadores.push_back(std::make_unique<QAbstractItemModelTester>(
            &f.dm.lista(static_cast<Lista>(l)), QAbstractItemModelTester::FailureReportingMode::Fatal));
    // The reference is used to the end of the test: searches and new readings change this same
    // model and do not replace it.
    auto& empenhos = f.dm.lista(Lista::Empenho);
    ASSERT_EQ(empenhos.rowCount(), 3);
    const int col = empenhos.coluna(QStringLiteral("ENVIOU_TCE"));
    EXPECT_EQ(empenhos.headerData(col, Qt::Horizontal).toString(), QStringLiteral("ENVIOU_TCE"));
    EXPECT_EQ(empenhos.data(empenhos.index(1, col)).toString(), QStringLiteral("X"));
    // Row 0 has a NULL marker, which the model gives as an invalid QVariant, so a view leaves the
    // cell blank.
    EXPECT_FALSE(empenhos.data(empenhos.index(0, col)).isValid()) << "NULL shows as nothing";

    // The three unsent empenhos are joined by the sent ones, 14 and 18.
    f.dm.pesquisa_empenho(false, QString(), QString());
    EXPECT_EQ(empenhos.rowCount(), 5);
    // Row 1 is empenho 12, whose 'X' turns to 'N'. The model has to show the new marker without
    // another search.
    EXPECT_EQ(f.dm.atualizaStatusEmpenho(1, QStringLiteral("ENVIOU_TCE")), ResultadoMarcacao::Marcado);
    EXPECT_EQ(empenhos.data(empenhos.index(1, col)).toString(), QStringLiteral("N"));
    EXPECT_TRUE(f.dm.desbloqueiaEmpenho(f.linha(Lista::Empenho, QStringLiteral("PKEMP=18"))));
    // Empenho 18 is unsent now, but the filter shows both kinds, so the count does not move.
    EXPECT_EQ(empenhos.rowCount(), 5);
    // Back to unsent records: 11, 12 and 13 are joined by 18, which was just unlocked, while 14 is
    // still sent and drops out.
    f.dm.pesquisa_empenho(true, QStringLiteral("/"), QString());
    EXPECT_EQ(empenhos.rowCount(), 4);
    // With just the first flag set, the empenho list is not read again and has to give up the rows
    // it held.
    f.dm.inicializaCds(true, false, false, false, false, false, false, false);
    EXPECT_EQ(empenhos.rowCount(), 0);
    // A closed list differs from one that was read and found empty, although both count 0 rows.
    EXPECT_FALSE(empenhos.aberta());
}

} // namespace
