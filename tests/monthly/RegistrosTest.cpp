// The registries of the monthly package against what they describe: every
// conta-corrente record type has its staging table in the schema scripts,
// its list in the contas-correntes binding, its renames in the writer, and
// its table in the month-13 closing-detail check and the month-14 balancete
// filter; every part of the package has its item in the window's check-list.
#include "layouts/monthly/TiposContaCorrente.h"
#include "core/session/EscopoEntidades.h"
#include "core/writer/SalvaArquivoXml.h"
#include "monthly/DmMensais.h"
#include "monthly/PartesMensais.h"
#include "monthly/balancete/BalanceteConsultas.h"
#include "monthly/ui/RegrasTela.h"

#include "TestDatabase.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace voxa::monthly {
namespace {

// Checks the registries of record types and of package parts against the schema, a .def source
// file, the XML writer and the queries that should cover them. The tests loop over the registry
// itself, so a new entry is checked as soon as it is added. For the queries, detalheEmCadaTabela
// puts one row in each staging table, and a table that a query skips shows up as a missing line or
// account. Account 111 is debited 10 in March and credited 10 in April, so its balance of zero
// disagrees with the 5 in each detail row.
const char* kFixture = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC) VALUES ('2024', 'SP', 1, 'I');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 100);
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1) VALUES ('111', 'A', '1');
-- account 111 closes the year at zero
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '111', 4, '2024-03-01', 10, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '111', 4, '2024-04-01', 0, 10);
)SQL";

class TiposContaCorrenteTest : public ::testing::Test {
protected:
    TiposContaCorrenteTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixture))) {}

    // One row of `mes` with a closing balance in every staging table; the
    // account is "111" or, with `contaPorTipo`, one of its own per type.
    void detalheEmCadaTabela(const QString& mes, bool contaPorTipo) {
        for (const TipoContaCorrente& t : tiposContaCorrente()) {
            // The type's number is padded to two digits, so type 7 gets account "907"; none of
            // these can equal "111".
            const QString conta = contaPorTipo ? QStringLiteral("9%1").arg(t.numero, 2, 10, QLatin1Char('0'))
                                               : QStringLiteral("111");
            // Account 111 already has its CONPLA_TCE row from kFixture, so only the accounts made
            // here add one.
            if (contaPorTipo)
                db.exec(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TIPO, N1) VALUES ('%1', 'A', '%1');")
                            .arg(conta));
            db::Transaction tx(db.connection());
            // A table name cannot be a bound parameter, so it is joined into the text; month and
            // account are bound.
            tx.execute(QStringLiteral("INSERT INTO ") + t.tabelaTexto() +
                           QStringLiteral(" (CODIGO, ENTIDADE_VOXA, MES, EXERC, CONTACONTABIL, SALDOFINAL)"
                                          " VALUES (0, 1, ?, '2024', ?, 5)"),
                       {mes, conta});
            tx.commit();
        }
    }

    test::TestDatabase db;
};

TEST_F(TiposContaCorrenteTest, EveryTypeHasItsTableBindingListAndRenames) {
    const auto tipos = tiposContaCorrente();
    // The numbers run from 1 to 35 without 13, which makes 34. Together with the range and
    // repetition checks below, this means that each number is used exactly once.
    ASSERT_EQ(tipos.size(), 34u);

    // Reads the .def from the source tree through a path fixed at build time, so that tree must be
    // present when the test runs.
    QFile def(QStringLiteral(VOXA_SOURCE_DIR "/src/layouts/monthly/ContasCorrentes.def"));
    ASSERT_TRUE(def.open(QIODevice::ReadOnly | QIODevice::Text));
    QSet<QString> listas;
    // Only the lines that open a list count. simplified() reduces runs of blanks to one space, so
    // column alignment in the file does not affect the comparison below.
    for (const QByteArray& linha : def.readAll().split('\n'))
        if (linha.trimmed().startsWith("L "))
            listas.insert(QString::fromLatin1(linha.trimmed().simplified()));

    QSet<int> numeros;
    db::Transaction tx(db.connection());
    for (const TipoContaCorrente& t : tipos) {
        SCOPED_TRACE(t.marcador);
        EXPECT_FALSE(numeros.contains(t.numero)) << "repeated number";
        numeros.insert(t.numero);
        EXPECT_TRUE(t.numero >= 1 && t.numero <= 35 && t.numero != 13);
        // Compares addresses: the lookup must return the registry's own entry, and tipos must be a
        // view of the registry, not a copy.
        EXPECT_EQ(tipoContaCorrente(t.numero), &t);
        // The catalogue has one row for each column of a table, so a count of 0 means that the
        // table or the column is missing.
        for (const char* coluna : {"ENTIDADE_VOXA", "MES", "EXERC", "CONTACONTABIL", "SALDOFINAL"})
            EXPECT_EQ(tx.scalar(QStringLiteral(
                                    "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"
                                    " AND RDB$FIELD_NAME = ?"),
                                {t.tabelaTexto(), QString::fromLatin1(coluna)})
                          .toInt(),
                      1)
                << t.tabela << "." << coluna;
        EXPECT_TRUE(listas.contains(QStringLiteral("L ") + t.marcadorTexto() + QLatin1Char(' ') +
                                    QString::fromLatin1(t.lista)));
        const QString inicio = QLatin1Char('<') + t.marcadorTexto() + QLatin1Char('>');
        // Month 14 adds its suffix to the record's tag, so <X> becomes <X_14>; the month 13 suffix
        // and an empty type leave the tag as it is.
        EXPECT_EQ(corrigeLinhaXml(inicio, tipoGravacaoMensal(QStringLiteral("_14"))),
                  QLatin1Char('<') + t.marcadorTexto() + QStringLiteral("_14>"));
        EXPECT_EQ(corrigeLinhaXml(inicio, tipoGravacaoMensal(QStringLiteral("_13"))), inicio);
        EXPECT_EQ(corrigeLinhaXml(inicio, QString()), inicio);
    }
}

TEST_F(TiposContaCorrenteTest, ClosingDetailCheckReadsEveryStagingTable) {
    // All the rows share account 111, so the check has one disagreement to report for each table.
    detalheEmCadaTabela(QStringLiteral("13"), false);
    TdmMensais dm;
    dm.setConexao(&db.connection());
    ContextoExecucao ctx;
    ctx.mes = 13;
    ctx.exercicio = 2024;
    {
        // The scope is read in a transaction that ends with this block, before the check runs.
        db::Transaction tx(db.connection());
        ctx.escopo = escopoDaExecucao(tx, Pacote::Isolado, 1);
    }
    dm.executaCom(ctx, [&] { dm.verificaDetalhamentoEncerramento(); });
    // The separator, one line per table, the separator.
    const QStringList memo = dm.linhasMemo();
    // 34 tables and two separators make 36 lines; a table left out of the check would make the
    // memo shorter.
    ASSERT_EQ(memo.size(), static_cast<qsizetype>(tiposContaCorrente().size()) + 2);
    EXPECT_EQ(memo.front(), QString(126, QLatin1Char('=')));
    EXPECT_EQ(memo.back(), memo.front());
    // The 0.00 is the year's balance of 10 less 10, not the 5 stored in the detail row.
    EXPECT_TRUE(memo.at(1).startsWith(QStringLiteral("CONTA CONTÁBIL 111 COM SALDO 0.00")));
}

TEST_F(TiposContaCorrenteTest, MonthFourteenFilterReadsEveryStagingTable) {
    // Each type has its own account here because the filter is a set: with a shared account, one
    // table read would hide all those skipped.
    detalheEmCadaTabela(QStringLiteral("14"), true);
    db::Transaction tx(db.connection());
    const EscopoEntidades escopo = escopoDaExecucao(tx, Pacote::Isolado, 1);
    const QSet<QString> filtro =
        balancete::ConsultasBalancete::filtroMes14(tx, escopo, QStringLiteral("2024"));
    for (const TipoContaCorrente& t : tiposContaCorrente())
        EXPECT_TRUE(filtro.contains(QStringLiteral("9%1").arg(t.numero, 2, 10, QLatin1Char('0'))))
            << t.tabela;
}

TEST(RegistroPartes, EveryPartHasItsItemInTheWindowsCheckList) {
    const QStringList& itens = RegrasMensais::itensLista();
    QSet<QString> tipos;
    for (const DescricaoParte& p : registroPartes()) {
        SCOPED_TRACE(p.itemLista);
        // The item's position must equal the enum value; an item missing from the list gives -1
        // and fails too.
        EXPECT_EQ(itens.indexOf(p.itemTexto()), static_cast<int>(p.parte));
        EXPECT_TRUE(p.passo != nullptr);
        tipos.insert(p.tipoTexto());
        EXPECT_EQ(&descricaoParte(p.parte), &p);
    }
    // The set drops repeated kinds, so its size reaches kNumPartes only when no two parts share
    // one.
    EXPECT_EQ(tipos.size(), kNumPartes); // one DESCRITOR kind each
    EXPECT_EQ(itens.size(), kNumPartes);
    // Month 14 writes the contas correntes before the balancete; the others after.
    const auto m14 = ordemDasPartes(14);
    const auto m3 = ordemDasPartes(3);
    // The distance from the start gives each part's position, so only the relative order of these
    // two parts is fixed here.
    EXPECT_LT(std::find(m14.begin(), m14.end(), Parte::ContaCorrente) - m14.begin(),
              std::find(m14.begin(), m14.end(), Parte::ContaContabil) - m14.begin());
    EXPECT_GT(std::find(m3.begin(), m3.end(), Parte::ContaCorrente) - m3.begin(),
              std::find(m3.begin(), m3.end(), Parte::ContaContabil) - m3.begin());
}

} // namespace
} // namespace voxa::monthly
