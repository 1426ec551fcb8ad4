// The resend marks of staged cadastre rows: the month code, the search
// window's columns and search, marking (moving a mark of another month)
// and removing, each touching one row by its CODIGO.
#include "monthly/reenvio/MarcacaoPreparadas.h"
#include "core/base/Dialogs.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace voxa::monthly::reenvio {
namespace {

// Two entities' suppliers; row 2 is marked for February. An amendment of a
// convênio of the second entity.
const char* kFixturePreparadas = R"SQL(
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, TIPO, NUMERO, NOME, OPERACAO) VALUES (1, 2, 6292, '03', '2024', '01', '111', 'PAPELARIA', 'INCLUSAO');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, TIPO, NUMERO, NOME, OPERACAO, REENVIO) VALUES (2, 2, 6292, '02', '2024', '02', '222', 'O''BRIEN', 'INCLUSAO', '02');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, TIPO, NUMERO, NOME, OPERACAO) VALUES (3, 3, 7000, '01', '2024', '01', '333', 'PADARIA', 'INCLUSAO');
INSERT INTO ADP_CAD_ADCONVENIO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMEROTERMO, ANOEMISSAO, NUMEROCONVENIO, ANOCONVENIO, OPERACAO) VALUES (4, 3, 7000, '01', '2024', '01', '2024', '3/2024', '2024', 'INCLUSAO');
)SQL";

class PreparadasTest : public ::testing::Test {
protected:
    PreparadasTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixturePreparadas)))
        , m(db.connection()) {}
    QString marca(const QString& tabela, int codigo) {
        db::Transaction tx(db.connection());
        return tx
            .scalar(QStringLiteral("SELECT REENVIO FROM ") + tabela + QStringLiteral(" WHERE CODIGO = ?"),
                    {codigo})
            .toString();
    }
    test::TestDatabase db;
    ScriptedDialogs dialogs;
    MarcacaoPreparadas m;
};

TEST(CodigoMesPreparado, TwoDigitsThirteenForTheClosing) {
    EXPECT_EQ(codigoMesPreparado(0), QStringLiteral("01"));
    EXPECT_EQ(codigoMesPreparado(11), QStringLiteral("12"));
    EXPECT_EQ(codigoMesPreparado(12), QStringLiteral("13"));
    EXPECT_EQ(codigoMesPreparado(-1), QString());
}

TEST_F(PreparadasTest, SearchColumnsAndText) {
    PesquisaPreparadas p(db.connection(), QStringLiteral("ADP_CAD_FORNECEDOR"));
    // An empty first item, the names in order, without the five columns.
    ASSERT_FALSE(p.colunas().isEmpty());
    EXPECT_EQ(p.colunas().first(), QString());
    EXPECT_TRUE(p.colunas().contains(QStringLiteral("NOME")));
    EXPECT_TRUE(p.colunas().contains(QStringLiteral("ENTIDADE_VOXA")));
    for (const char* fora : {"REENVIO", "MES", "EXERC", "ENTIDADE_AUDESP", "OPERACAO"})
        EXPECT_FALSE(p.colunas().contains(QLatin1String(fora))) << fora;
    QStringList ordenadas = p.colunas().mid(1);
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(ordenadas, p.colunas().mid(1));

    struct Caso {
        QString coluna, texto;
        size_t linhas;
    };
    const Caso casos[] = {
        {QStringLiteral("NOME"), QStringLiteral("ARIA"), 2},          // PAPELARIA, PADARIA
        {QStringLiteral("NOME"), QStringLiteral("O'B"), 1},           // a quote is only text
        {QStringLiteral("NOME"), QStringLiteral("   "), 3},           // a blank text lists all
        {QString(), QStringLiteral("ARIA"), 3},                       // no column lists all
        {QStringLiteral("CODIGO"), QStringLiteral("3"), 1},           // a number column
        {QStringLiteral("NOME = NOME OR 1"), QStringLiteral("X"), 3}, // not a column: lists all
    };
    for (const Caso& c : casos) {
        p.localiza(c.coluna, c.texto);
        EXPECT_EQ(p.lista().linhas.size(), c.linhas) << qPrintable(c.coluna) << " " << qPrintable(c.texto);
    }
}

TEST_F(PreparadasTest, MarkMoveAndRemove) {
    // The checks of "Adicionar".
    EXPECT_EQ(m.adiciona({}), MarcacaoPreparadas::Foco::Mes);
    m.indiceMes = 12; // "Encerramento"
    EXPECT_EQ(m.adiciona({}), MarcacaoPreparadas::Foco::Tipo);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Selecione um Mês de Referência Antes de Adicionar um Registro!"),
                           QStringLiteral("Selecione um Tipo de Cadastro Antes de Adicionar um Registro!")}));
    m.indiceTipo = 0; // suppliers
    m.atualizaLista();
    ASSERT_TRUE(m.lista());
    EXPECT_TRUE(m.lista()->linhas.empty());

    // "Encerramento" marks "13"; the row then shows in that month's list.
    m.adiciona([](PesquisaPreparadas& p) {
        EXPECT_EQ(p.lista().linhas.size(), 3u);
        return p.codigo(0); // ordered by exercise and month: row 3 (January)
    });
    EXPECT_EQ(marca(QStringLiteral("ADP_CAD_FORNECEDOR"), 3), QStringLiteral("13"));
    EXPECT_EQ(m.lista()->linhas.size(), 1u);

    // A row marked for February moves to the month chosen.
    m.indiceMes = 2;
    m.atualizaLista();
    m.adiciona([](PesquisaPreparadas&) { return std::optional<std::int64_t>(2); });
    EXPECT_EQ(marca(QStringLiteral("ADP_CAD_FORNECEDOR"), 2), QStringLiteral("03"));
    m.indiceMes = 1;
    m.atualizaLista();
    EXPECT_TRUE(m.lista()->linhas.empty());

    // Closing the search without a choice changes nothing.
    m.adiciona([](PesquisaPreparadas&) { return std::nullopt; });
    EXPECT_EQ(marca(QStringLiteral("ADP_CAD_FORNECEDOR"), 1), QString());

    // "ADITAMENTOS DE CONVÊNIO" marks ADP_CAD_ADCONVENIO.
    m.indiceTipo = 8;
    m.indiceMes = 2;
    m.adiciona([](PesquisaPreparadas& p) { return p.codigo(0); });
    EXPECT_EQ(marca(QStringLiteral("ADP_CAD_ADCONVENIO"), 4), QStringLiteral("03"));

    // Remove takes the current row only; with an empty list nothing happens.
    m.indiceTipo = 0;
    m.indiceMes = 12;
    m.atualizaLista();
    m.remove(0);
    EXPECT_EQ(marca(QStringLiteral("ADP_CAD_FORNECEDOR"), 3), QString());
    EXPECT_EQ(marca(QStringLiteral("ADP_CAD_FORNECEDOR"), 2), QStringLiteral("03"));
    m.remove(0);
    EXPECT_EQ(marca(QStringLiteral("ADP_CAD_FORNECEDOR"), 2), QStringLiteral("03"));
}

} // namespace
} // namespace voxa::monthly::reenvio
