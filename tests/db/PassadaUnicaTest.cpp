// Statements that once searched a table nothing indexes for the key (the
// diário, the budget, its launches) for each row of another, or grouped an account's
// diário rows again for each of its rows, and now read it in one pass: on a
// fixture that shows their edges they give the rows their former form gave,
// and their plan has no line of a sub-select run for each row.
#include "TestDatabase.h"

#include "core/session/SaldoContaCorrente.h"
#include "core/session/Sql.h"
#include "generation/CodigosOrcamento.h"
#include "planning/loa/SqlLoa.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace voxa;
using namespace Qt::StringLiterals;

namespace {

// Organs and units with rows in each source, in none, only in rows that do
// not count (extra-budget cards, the power "99", NULL keys), a unit found
// by its parts but not by its CODLO; accounts of type (14) whose total is
// zero only up to IE 33, only over both entities, only with a group that
// does not count, on the year's first and last days, with NULL keys.
const char* const kFixture = R"SQL(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 10);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 20);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'SEM DADOS', NULL);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '01', 'ORCAMENTO', NULL);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '02', 'FICHA', 0);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '03', 'SO EXTRA', NULL);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '04', 'PPA', NULL);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '05', 'DIARIO', 7);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '06', 'NADA', NULL);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '07', 'PARTES', 8);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('02', '01', 'ORGAO NULO', NULL);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('99', '01', 'PODER 99', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '01', '01', '010101', 'ORCAMENTO', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '01', '02', '010102', 'ORCAMENTO 2', 3);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '02', '00', '010200', 'FICHA', 0);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '03', '01', '010301', 'SO EXTRA', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '04', '01', '010401', 'PPA', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '05', '01', '010501', 'DIARIO', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '06', '01', '010601', 'NADA', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '07', '01', 'X0701', 'PARTES', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('99', '01', '01', '990101', 'PODER 99', NULL);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (1, 1, '01', '01', '01', '010101');
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (2, 2, '01', '01', '02', '010102');
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (3, 1, '01', '07', '01', NULL);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (4, 1, '02', NULL, NULL, NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA) VALUES (1, 2, '01', '02', '00', '010200', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA) VALUES (2, 1, '01', '03', '01', '010301', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA) VALUES (3, 1, NULL, NULL, NULL, NULL, 'N');
INSERT INTO PPA_ACOES (CODACAO, EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (1, 1, '01', '04', '01', '010401');
INSERT INTO CONPLA_TCE (BALCO, TITCO, GRUPO, ESPECIFIC) VALUES ('213110101', 'ATE IE 33', 'P', '(14) EMPENHO');
INSERT INTO CONPLA_TCE (BALCO, TITCO, GRUPO, ESPECIFIC) VALUES ('213110102', 'DUAS ENTIDADES', 'F', '(14) EMPENHO');
INSERT INTO CONPLA_TCE (BALCO, TITCO, GRUPO, ESPECIFIC) VALUES ('213110103', 'OUTRO GRUPO', 'X', '(14) EMPENHO');
INSERT INTO CONPLA_TCE (BALCO, TITCO, GRUPO, ESPECIFIC) VALUES ('213110104', 'COM SALDO', 'P', '(14) EMPENHO');
INSERT INTO CONPLA_TCE (BALCO, TITCO, GRUPO, ESPECIFIC) VALUES ('213110105', 'CENTAVOS', 'C', '(14) EMPENHO');
INSERT INTO CONPLA_TCE (BALCO, TITCO, GRUPO, ESPECIFIC) VALUES ('111110100', 'CAIXA', 'P', '(1) FONTE');
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, CDPODER, CDORGAO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC) VALUES (1, '213110101', 4, '2024-01-01', 100.00, 0, '01', '05', '010501', 1, 1, '2024-01-01', '2024', '15');
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, CDPODER, CDORGAO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC) VALUES (1, '213110101', 4, '2024-12-31', 0, 60.00, '99', '01', '990101', 1, 1, '2024-01-01', '2024', '15');
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, CDPODER, CDORGAO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC) VALUES (1, '213110101', 33, '2024-12-31', 0, 40.00, NULL, NULL, NULL, NULL, NULL, NULL, '2024', NULL);
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, CDPODER, CDORGAO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC) VALUES (1, '213110101', 34, '2024-12-31', 5.00, 0, '01', NULL, NULL, 1, 1, '2024-01-01', '2024', '15');
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, UO, UE, DATA_XML, ANO_DOC, NDOC) VALUES (1, '213110101', 4, '2024-02-01', 7.00, 0, 9, 9, '2024-02-01', '2024', '20');
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, UO, UE, DATA_XML, ANO_DOC, NDOC) VALUES (1, '213110101', 4, '2024-02-02', 0, 7.00, 9, 9, '2024-02-01', '2024', '20');
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, CDPODER, CDORGAO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC) VALUES (1, '213110102', 4, '2024-03-01', 50.00, 0, '01', '05', '010501', 2, 2, '2024-03-01', '2024', '16');
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, CDPODER, CDORGAO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC) VALUES (2, '213110102', 4, '2024-03-02', 0, 50.00, '01', '05', '010501', 2, 2, '2024-03-01', '2024', '16');
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, UO, UE, DATA_XML, ANO_DOC, NDOC) VALUES (1, '213110103', 4, '2024-04-01', 30.00, 30.00, 3, 3, '2024-04-01', '2024', '17');
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, UO, UE, DATA_XML, ANO_DOC, NDOC) VALUES (1, '213110104', 4, '2024-05-01', 70.00, 20.00, 4, 4, '2024-05-01', '2024', '18');
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, UO, UE, DATA_XML, ANO_DOC, NDOC) VALUES (2, '213110105', 4, '2024-06-01', 0.01, 0, 5, 5, '2024-06-01', '2024', '19');
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, UO, UE, DATA_XML, ANO_DOC, NDOC) VALUES (2, '213110105', 4, '2024-06-02', 0, 0.01, 5, 5, '2024-06-01', '2024', NULL);
INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1, '111110100', 4, '2024-07-01', 9.00, 9.00, '01', '110', '000');
)SQL";

QString texto(const db::Value& v) {
    return v.isNull() ? QStringLiteral("<NULL>") : v.toString();
}

using Linhas = std::vector<QStringList>;

Linhas ler(db::Transaction& tx, const QString& sql, const std::vector<db::Value>& parametros = {}) {
    db::Statement st(tx, sql);
    st.bindAll(parametros);
    Linhas linhas;
    for (const auto& linha : st.query().fetchAll()) {
        QStringList l;
        for (const db::Value& v : linha)
            l << texto(v);
        linhas.push_back(l);
    }
    return linhas;
}

Linhas ordenadas(Linhas l) {
    std::sort(l.begin(), l.end(), [](const QStringList& a, const QStringList& b) {
        return a.join(QLatin1Char('|')) < b.join(QLatin1Char('|'));
    });
    return l;
}

QStringList coluna(const Linhas& linhas, int i) {
    QStringList c;
    for (const QStringList& l : linhas)
        c << l.value(i);
    return c;
}

QString planoDe(db::Transaction& tx, const QString& sql) {
    return db::Statement(tx, sql).plan();
}

// The plan of a statement that runs no sub-select for each row has one
// line; its former form's had one more for each sub-select.
void semSubSelectPorLinha(db::Transaction& tx, const QString& sql, const QString& antes, const char* nome) {
    const QStringList planos = planoDe(tx, sql).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(planos.size(), 1) << nome << ":\n" << qPrintable(planos.join(QLatin1Char('\n')));
    EXPECT_GT(planoDe(tx, antes).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 1) << nome;
}

class PassadaUnica : public ::testing::Test {
protected:
    void SetUp() override { banco.exec(QString::fromUtf8(kFixture)); }

    test::TestDatabase banco = test::TestDatabase::fromSchema(QStringLiteral("voxa"));
};

// ---- the data module's organs and units, the configuration window's lists ----

// Their former forms: an EXISTS for each source and each organ or unit.
const char* const kCorposOrgaosAntes =
    "SELECT O.PODER || O.ORGAO AS UO, O.NOME, O.CODAUDESP, O.PODER, O.ORGAO FROM TABORGAO O WHERE "
    "EXISTS (SELECT 1 FROM DESORC D WHERE D.PODER = O.PODER AND D.ORGAO = O.ORGAO) OR "
    "EXISTS (SELECT 1 FROM DESDIS D WHERE D.PODER = O.PODER AND D.ORGAO = O.ORGAO AND D.EXTRA = 'N') OR "
    "EXISTS (SELECT 1 FROM PPA_ACOES P WHERE P.PODER = O.PODER AND P.ORGAO = O.ORGAO) OR "
    "EXISTS (SELECT 1 FROM CONDIA_TCE C WHERE C.CDPODER = O.PODER AND C.CDORGAO = O.ORGAO "
    "AND C.CDPODER <> '99') ORDER BY O.PODER, O.ORGAO";
const char* const kCorposUnidadesAntes =
    "SELECT U.* FROM TABUNIDADE U WHERE "
    "EXISTS (SELECT 1 FROM DESORC D WHERE D.PODER = U.PODER AND D.ORGAO = U.ORGAO AND D.UNIDADE = U.UNIDADE) "
    "OR "
    "EXISTS (SELECT 1 FROM DESDIS D WHERE D.PODER = U.PODER AND D.ORGAO = U.ORGAO AND D.UNIDADE = U.UNIDADE "
    "AND D.EXTRA = 'N') OR "
    "EXISTS (SELECT 1 FROM PPA_ACOES P WHERE P.PODER = U.PODER AND P.ORGAO = U.ORGAO AND P.UNIDADE = "
    "U.UNIDADE) OR "
    "EXISTS (SELECT 1 FROM CONDIA_TCE C WHERE C.CODLO = U.CODLO AND C.CODLO NOT STARTING WITH '99') "
    "ORDER BY U.PODER, U.ORGAO, U.UNIDADE";

TEST_F(PassadaUnica, OrgansAndUnitsOfTheDataModuleAreTheFormerRowsInTheirOrder) {
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    const Linhas orgaos = ler(tx, dm::sql::kCorposOrgaos);
    EXPECT_EQ(orgaos, ler(tx, QString::fromLatin1(kCorposOrgaosAntes)));
    // Budget, budget card, plan action, diário; not the extra card, the
    // power 99, a NULL organ or nothing.
    EXPECT_EQ(coluna(orgaos, 0), (QStringList{u"0101"_s, u"0102"_s, u"0104"_s, u"0105"_s, u"0107"_s}));

    const Linhas unidades = ler(tx, dm::sql::kCorposUnidades);
    EXPECT_EQ(unidades, ler(tx, QString::fromLatin1(kCorposUnidadesAntes)));
    // The budget matches a unit by its parts (X0701 has a budget row without
    // CODLO), the diário by its CODLO.
    EXPECT_EQ(coluna(unidades, 3),
              (QStringList{u"010101"_s, u"010102"_s, u"010200"_s, u"010401"_s, u"010501"_s, u"X0701"_s}));
}

TEST_F(PassadaUnica, OrgansAndUnitsOfTheDataModuleReadEachTableOnce) {
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    semSubSelectPorLinha(tx, dm::sql::kCorposOrgaos, QString::fromLatin1(kCorposOrgaosAntes),
                         "kCorposOrgaos");
    semSubSelectPorLinha(tx, dm::sql::kCorposUnidades, QString::fromLatin1(kCorposUnidadesAntes),
                         "kCorposUnidades");
}

TEST_F(PassadaUnica, OrgansAndUnitsOfTheDataModuleWithNoRowsAnywhere) {
    banco.exec(QStringLiteral(
        "DELETE FROM CONDIA_TCE; DELETE FROM DESORC; DELETE FROM DESDIS; DELETE FROM PPA_ACOES;"));
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_TRUE(ler(tx, dm::sql::kCorposOrgaos).empty());
    EXPECT_TRUE(ler(tx, dm::sql::kCorposUnidades).empty());
}

// ---- the generation runs' check of the organs' and units' court codes ----

// The former forms: the monthly runs' (a NULL code is missing; the budget's
// organs matched by PODER || ORGAO) and the planning run's (NULL or 0).
const char* const kOrgaosSemCodigoMensalAntes =
    "SELECT PODER||ORGAO UO,NOME,CODAUDESP,PODER,ORGAO FROM TABORGAO WHERE (PODER||ORGAO IN (SELECT "
    "PODER||ORGAO FROM DESORC) OR        PODER||ORGAO IN (SELECT PODER||ORGAO FROM DESDIS WHERE EXTRA='N')) "
    "AND TABORGAO.CODAUDESP IS NULL ORDER BY PODER,ORGAO";
const char* const kUnidadesSemCodigoMensalAntes =
    "SELECT * FROM TABUNIDADE WHERE (CODLO IN (SELECT CODLO FROM DESORC) OR CODLO IN (SELECT CODLO FROM "
    "DESDIS WHERE EXTRA='N')) AND TABUNIDADE.CODAUDESP IS NULL ORDER BY PODER,ORGAO,UNIDADE";
const char* const kOrgaosSemCodigoPlanejamentoAntes =
    "SELECT FIRST 1 O.PODER, O.ORGAO FROM TABORGAO O"
    " WHERE (EXISTS (SELECT 1 FROM DESORC D WHERE D.PODER = O.PODER AND D.ORGAO = O.ORGAO)"
    " OR EXISTS (SELECT 1 FROM DESDIS D WHERE D.PODER = O.PODER AND D.ORGAO = O.ORGAO AND D.EXTRA = 'N'))"
    " AND COALESCE(O.CODAUDESP, 0) = 0 ORDER BY O.PODER, O.ORGAO";
const char* const kUnidadesSemCodigoPlanejamentoAntes =
    "SELECT FIRST 1 U.PODER, U.ORGAO, U.UNIDADE FROM TABUNIDADE U"
    " WHERE (EXISTS (SELECT 1 FROM DESORC D WHERE D.CODLO = U.CODLO)"
    " OR EXISTS (SELECT 1 FROM DESDIS D WHERE D.CODLO = U.CODLO AND D.EXTRA = 'N'))"
    " AND COALESCE(U.CODAUDESP, 0) = 0 ORDER BY U.PODER, U.ORGAO, U.UNIDADE";

struct CasoCodigo {
    const char* nome;
    generation::CodigoAusente ausente;
    const char* orgaosAntes;
    const char* unidadesAntes;
};

void PrintTo(const CasoCodigo& c, std::ostream* os) {
    *os << c.nome;
}

class CodigosDoOrcamento : public PassadaUnica, public ::testing::WithParamInterface<CasoCodigo> {
protected:
    // Whether the check and its former form find a row, in `tx`.
    static std::pair<bool, bool> acham(db::Transaction& tx, const QString& sql, const char* antes) {
        return {!ler(tx, sql).empty(), !ler(tx, QString::fromLatin1(antes)).empty()};
    }
};

// The check refuses a run exactly when its former form found a row: each
// organ and unit of the fixture alone without its code, then with every code
// given.
TEST_P(CodigosDoOrcamento, RefusesExactlyWhenTheFormerFormDid) {
    const CasoCodigo& c = GetParam();
    const auto checagens = generation::checagensOrgaosUnidades(c.ausente);
    // Every code given but one; which one decides.
    const struct {
        const char* nome;
        const char* orgao;   // PODER || ORGAO left without code, or ""
        const char* unidade; // CODLO left without code, or ""
        bool orgaoFalta;
        bool unidadeFalta;
    } deixados[] = {
        {"budget organ", "0101", "", true, false},
        {"budget card organ", "0102", "", true, false},
        {"extra card organ", "0103", "", false, false},
        {"plan action organ", "0104", "", false, false},
        {"organ with a NULL organ row", "0201", "", false, false},
        {"budget unit", "", "010101", false, true},
        {"budget card unit", "", "010200", false, true},
        {"extra card unit", "", "010301", false, false},
        {"unit without CODLO in the budget", "", "X0701", false, false},
        {"diário unit", "", "010501", false, false},
        {"none", "", "", false, false},
    };
    for (const auto& d : deixados) {
        banco.exec(QStringLiteral("UPDATE TABORGAO SET CODAUDESP = 1; UPDATE TABUNIDADE SET CODAUDESP = 1;"));
        banco.exec(QStringLiteral("UPDATE TABORGAO SET CODAUDESP = %1 WHERE PODER || ORGAO = '%2';"
                                  "UPDATE TABUNIDADE SET CODAUDESP = %1 WHERE CODLO = '%3';")
                       .arg(c.ausente == generation::CodigoAusente::Nulo ? u"NULL"_s : u"0"_s,
                            QLatin1String(d.orgao), QLatin1String(d.unidade)));
        db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        const auto [orgao, orgaoAntes] = acham(tx, checagens[0].sql, c.orgaosAntes);
        const auto [unidade, unidadeAntes] = acham(tx, checagens[1].sql, c.unidadesAntes);
        EXPECT_EQ(orgao, orgaoAntes) << d.nome;
        EXPECT_EQ(unidade, unidadeAntes) << d.nome;
        EXPECT_EQ(orgao, d.orgaoFalta) << d.nome;
        EXPECT_EQ(unidade, d.unidadeFalta) << d.nome;
    }
}

// A 0 is a missing code to the planning run only.
TEST_P(CodigosDoOrcamento, AZeroCodeIsMissingToThePlanningRunOnly) {
    const CasoCodigo& c = GetParam();
    banco.exec(QStringLiteral("UPDATE TABORGAO SET CODAUDESP = 0; UPDATE TABUNIDADE SET CODAUDESP = 0;"));
    const auto checagens = generation::checagensOrgaosUnidades(c.ausente);
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    const bool planejamento = c.ausente == generation::CodigoAusente::NuloOuZero;
    EXPECT_EQ(acham(tx, checagens[0].sql, c.orgaosAntes), std::make_pair(planejamento, planejamento));
    EXPECT_EQ(acham(tx, checagens[1].sql, c.unidadesAntes), std::make_pair(planejamento, planejamento));
}

TEST_P(CodigosDoOrcamento, ReadTheBudgetOnce) {
    const CasoCodigo& c = GetParam();
    const auto checagens = generation::checagensOrgaosUnidades(c.ausente);
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    semSubSelectPorLinha(tx, checagens[0].sql, QString::fromLatin1(c.orgaosAntes), c.nome);
    semSubSelectPorLinha(tx, checagens[1].sql, QString::fromLatin1(c.unidadesAntes), c.nome);
}

INSTANTIATE_TEST_SUITE_P(
    PassadaUnica, CodigosDoOrcamento,
    ::testing::Values(CasoCodigo{"Mensal", generation::CodigoAusente::Nulo, kOrgaosSemCodigoMensalAntes,
                                 kUnidadesSemCodigoMensalAntes},
                      CasoCodigo{"Planejamento", generation::CodigoAusente::NuloOuZero,
                                 kOrgaosSemCodigoPlanejamentoAntes, kUnidadesSemCodigoPlanejamentoAntes}),
    [](const ::testing::TestParamInfo<CasoCodigo>& i) { return std::string(i.param.nome); });

// ---- conta-corrente balances of the accounts whose total is zero ----

// The former form: the zero-total accounts as a sub-select among the
// conditions, CONPLA_TCE.BALCO IN (...), in the place the join now has in
// the FROM; the same parameters in the same order.
QString saldoZeradosAntes(const QString& sql) {
    const QString inicio = QStringLiteral("INNER JOIN (SELECT D.BALCO");
    const QString fim = QStringLiteral(") Z ON Z.BALCO=CONPLA_TCE.BALCO ");
    const qsizetype de = sql.indexOf(inicio);
    const qsizetype ate = sql.indexOf(fim, de);
    if (de < 0 || ate < 0) return {};
    const qsizetype inicioSubSelect = de + inicio.indexOf(QLatin1Char('(')) + 1;
    const QString subSelect = sql.mid(inicioSubSelect, ate - inicioSubSelect);
    QString antes = sql.left(de) + sql.mid(ate + fim.size());
    const qsizetype onde = antes.indexOf(QStringLiteral(" WHERE "));
    return antes.insert(onde + 7,
                        QStringLiteral("CONPLA_TCE.BALCO IN (") + subSelect + QStringLiteral(") AND "));
}

struct CasoZerados {
    const char* nome;
    FiltroSaldoContaCorrente filtro;
    std::vector<int> mesmoCodigo;
    QStringList contas; // the accounts listed, in the rows' order
};

void PrintTo(const CasoZerados& c, std::ostream* os) {
    *os << c.nome;
}

class SaldoZerados : public PassadaUnica, public ::testing::WithParamInterface<CasoZerados> {};

TEST_P(SaldoZerados, TheFormerRowsAndAmounts) {
    const CasoZerados& c = GetParam();
    const SqlComParametros s = montarSqlSaldoContaCorrente(c.filtro, c.mesmoCodigo);
    ASSERT_FALSE(s.vazio());
    const QString antes = saldoZeradosAntes(s.sql);
    ASSERT_FALSE(antes.isEmpty()) << qPrintable(s.sql);
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    const Linhas linhas = ordenadas(ler(tx, s.sql, s.parametros));
    EXPECT_EQ(linhas, ordenadas(ler(tx, antes, s.parametros)));
    EXPECT_EQ(coluna(linhas, 1), c.contas);
}

TEST_P(SaldoZerados, GroupsTheAccountsOnce) {
    const CasoZerados& c = GetParam();
    const QString sql = montarSqlSaldoContaCorrente(c.filtro, c.mesmoCodigo).sql;
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    semSubSelectPorLinha(tx, sql, saldoZeradosAntes(sql), c.nome);
}

FiltroSaldoContaCorrente zerados(const char* especific, const char* ug = "", const char* balco = "",
                                 int modo = 0) {
    FiltroSaldoContaCorrente f;
    f.especific = QString::fromLatin1(especific);
    f.ug = QString::fromLatin1(ug);
    f.balco = QString::fromLatin1(balco);
    f.modo = modo;
    f.soZerados = true;
    return f;
}

FiltroSaldoContaCorrente comExtra() {
    FiltroSaldoContaCorrente f = zerados("(14)");
    f.condicaoExtra = QStringLiteral("CONDIA_TCE.DATAE >= ?");
    f.parametrosExtra = {QDate(2024, 12, 31)};
    return f;
}

// 213110101 cancels out up to IE 33 (its IE 34 row still counts in its
// sums, its NULL keys make a group of their own, one of its keys cancels
// out), 213110102 only over both entities, 213110105 by a cent on each
// side; 213110103's group does not count, 213110104 does not cancel out.
INSTANTIATE_TEST_SUITE_P(
    PassadaUnica, SaldoZerados,
    ::testing::Values(
        CasoZerados{"AllEntities",
                    zerados("(14)"),
                    {},
                    {u"213110101"_s, u"213110101"_s, u"213110101"_s, u"213110102"_s, u"213110102"_s,
                     u"213110105"_s, u"213110105"_s}},
        CasoZerados{"OneEntity", zerados("(14)", "1"), {}, {u"213110101"_s, u"213110101"_s, u"213110101"_s}},
        CasoZerados{"AnEntityWithThoseOfItsCode",
                    zerados("(14)", "1"),
                    {2},
                    {u"213110101"_s, u"213110101"_s, u"213110101"_s, u"213110102"_s, u"213110102"_s,
                     u"213110105"_s, u"213110105"_s}},
        CasoZerados{"OneAccount", zerados("(14)", "", "213110102"), {}, {u"213110102"_s, u"213110102"_s}},
        CasoZerados{
            "NonZeroKeysOnly",
            zerados("(14)", "", "", 1),
            {},
            {u"213110101"_s, u"213110101"_s, u"213110102"_s, u"213110102"_s, u"213110105"_s, u"213110105"_s}},
        CasoZerados{"TheLastDayOnly", comExtra(), {}, {u"213110101"_s, u"213110101"_s}},
        CasoZerados{"AnotherType", zerados("(1)"), {}, {u"111110100"_s}},
        CasoZerados{"NoneAtAll", zerados("(14)", "3"), {}, {}}),
    [](const ::testing::TestParamInfo<CasoZerados>& i) { return std::string(i.param.nome); });

// ---- the updated LOA's budget lines up to the cut-off ----

// Lines with an appropriation, with none and a launch before, on or only
// after the cut-off (2024-08-31), with a NULL appropriation, a launch
// without value, an extra-budget line with a launch, a launch on no line, a
// unit without a row, a line without a program, two entities; program 0002
// is non-continued, 0003 has nothing that counts.
const char* const kFixtureLoa = R"SQL(
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, TIPO) VALUES ('0002', 'NAO CONTINUADO', 'A');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (10, 1, '01', '01', '01', '010101', '0001', '04', '122', '2001', 'N', 100.00);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (11, 1, '01', '01', '01', '010101', '0001', '04', '122', '2001', 'N', 0);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (12, 1, '01', '01', '01', '010101', '0001', '04', '122', '2002', 'N', 0);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (13, 2, '01', '02', '00', '010200', '0001', '04', '122', '2003', 'N', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (14, 1, '01', '01', '09', NULL, '0002', '10', '301', '2004', 'N', 0);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (15, 1, '01', '03', '01', '010301', '0002', '10', '301', '2005', 'S', 500.00);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (16, 1, '01', '01', '01', '010101', '0003', '04', '122', '2006', 'N', 0);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (17, 1, '01', '01', '01', '010101', NULL, '04', '122', '2007', 'N', 30.00);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (18, 2, '01', '02', '00', '010200', '0002', '10', '301', '2004', 'N', 20.00);
INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (1, 11, 40.00, '2024-03-15');
INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (2, 12, 50.00, '2024-09-01');
INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (3, 13, 60.00, '2024-08-31');
INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (4, 14, NULL, '2024-01-01');
INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (5, 15, 70.00, '2024-02-01');
INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (6, 99, 80.00, '2024-02-01');
INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (7, 10, -25.00, '2024-08-31');
INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (8, 10, 5.00, '2024-09-01');
INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (9, 17, 1.00, '2024-01-01');
)SQL";

// The former forms: the launches searched for each line (and for each
// program), the actions read one program at a time.
const char* const kQuantidadeProgramasLoaAntes =
    "SELECT COUNT(DISTINCT A.PROGRAMA) FROM DESDIS A WHERE A.EXTRA = 'N'"
    " AND (A.DOTAC <> 0 OR EXISTS (SELECT 1 FROM DESALD Z WHERE Z.FICHA = A.FICHA AND Z.DTLAN <= ?))";
QString programasLoaAtualizadaAntes(bool naoContinuados) {
    return QStringLiteral(
               "SELECT G.PROGRAMA, P.NOME, P.TIPO, E.CODAUDESP, O.CODAUDESP, U.CODAUDESP, F.CODLO,"
               " G.DOTAC + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z JOIN DESDIS Y ON Y.FICHA = Z.FICHA"
               " WHERE Y.EXTRA = 'N' AND Y.PROGRAMA = G.PROGRAMA AND Z.DTLAN <= ?), 0)"
               " FROM (SELECT A.PROGRAMA, COALESCE(SUM(A.DOTAC), 0) AS DOTAC, MIN(A.FICHA) AS PRIMEIRA"
               " FROM DESDIS A WHERE A.EXTRA = 'N' AND (A.DOTAC <> 0 OR EXISTS (SELECT 1 FROM DESALD Z"
               " WHERE Z.FICHA = A.FICHA AND Z.DTLAN <= ?)) GROUP BY A.PROGRAMA) G"
               " LEFT JOIN TABPROGRAMA P ON P.PROGRAMA = G.PROGRAMA"
               " JOIN DESDIS F ON F.FICHA = G.PRIMEIRA"
               " LEFT JOIN TABEMPRESA E ON E.EMPRESA = F.EMPRESA"
               " LEFT JOIN TABORGAO O ON O.PODER = F.PODER AND O.ORGAO = F.ORGAO"
               " LEFT JOIN TABUNIDADE U ON U.PODER = F.PODER AND U.ORGAO = F.ORGAO AND U.UNIDADE = F.UNIDADE"
               " WHERE ") +
           (naoContinuados ? QStringLiteral("TRIM(P.TIPO) = 'A'")
                           : QStringLiteral("COALESCE(TRIM(P.TIPO), '') <> 'A'")) +
           QStringLiteral(" ORDER BY G.PROGRAMA");
}
const char* const kAcoesLoaAtualizadaAntes =
    "SELECT L.UG, L.UO, L.UE, L.FUNCAO, L.SUBFUNCAO, L.PROJATIV, SUM(L.VALOR) FROM ("
    "SELECT E.CODAUDESP AS UG, O.CODAUDESP AS UO, U.CODAUDESP AS UE, A.FUNCAO, A.SUBFUNCAO, A.PROJATIV,"
    " COALESCE(A.DOTAC, 0) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z WHERE Z.FICHA = A.FICHA"
    " AND Z.DTLAN <= ?), 0) AS VALOR"
    " FROM DESDIS A"
    " LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA"
    " LEFT JOIN TABORGAO O ON O.PODER = A.PODER AND O.ORGAO = A.ORGAO"
    " LEFT JOIN TABUNIDADE U ON U.PODER = A.PODER AND U.ORGAO = A.ORGAO AND U.UNIDADE = A.UNIDADE"
    " WHERE A.EXTRA = 'N' AND A.PROGRAMA = ? AND (A.DOTAC <> 0 OR EXISTS (SELECT 1 FROM DESALD Z"
    " WHERE Z.FICHA = A.FICHA AND Z.DTLAN <= ?))) L"
    " GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6";

// The new statement's action rows of one program, without the program.
Linhas doPrograma(const Linhas& acoes, const QString& programa) {
    Linhas r;
    for (const QStringList& l : acoes)
        if (l.value(0) != u"<NULL>"_s && l.value(0).trimmed() == programa) r.push_back(l.mid(1));
    return r;
}

class LoaAtualizadaPassada : public PassadaUnica {
protected:
    void SetUp() override {
        PassadaUnica::SetUp();
        banco.exec(QString::fromUtf8(kFixtureLoa));
    }
};

class LoaAtualizadaCortes : public LoaAtualizadaPassada, public ::testing::WithParamInterface<QDate> {};

TEST_P(LoaAtualizadaCortes, TheFormerRowsAndAmounts) {
    const QDate corte = GetParam();
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    std::size_t programas = 0;
    for (const bool naoContinuados : {false, true}) {
        const Linhas lista = ler(tx, planning::sql::programasLoaAtualizada(naoContinuados), {corte});
        EXPECT_EQ(lista, ler(tx, programasLoaAtualizadaAntes(naoContinuados), {corte, corte}))
            << naoContinuados;
        programas += lista.size();
    }
    // The count is the programs' rows, the line without a program one of
    // them (the former count of distinct programs left it out).
    EXPECT_EQ(ler(tx, planning::sql::quantidadeProgramasLoa(), {corte}),
              (Linhas{{QString::number(programas)}}));
    const Linhas acoes = ler(tx, planning::sql::acoesLoaAtualizada(), {corte});
    for (const QString& programa : {u"0001"_s, u"0002"_s, u"0003"_s, u""_s})
        EXPECT_EQ(doPrograma(acoes, programa),
                  ler(tx, QString::fromLatin1(kAcoesLoaAtualizadaAntes), {corte, programa, corte}))
            << qPrintable(programa);
}

// On the cut-off of the fixture's notes: lines 10 (100 - 25 on the day),
// 11 (+40) and 13 (NULL + 60 on the day) make 0001's 175; 14 (a launch
// without value) and 18 (20) make 0002's 20; 12's launch after the
// cut-off, the extra line 15 and the launch on no line do not count.
TEST_F(LoaAtualizadaPassada, TheCutOffsProgramsAndActions) {
    const QDate corte(2024, 8, 31);
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_EQ(ler(tx, planning::sql::quantidadeProgramasLoa(), {corte}), (Linhas{{u"3"_s}}));
    const Linhas continuados = ler(tx, planning::sql::programasLoaAtualizada(false), {corte});
    EXPECT_EQ(coluna(continuados, 0), (QStringList{u"<NULL>"_s, u"0001"_s}));
    // The line without a program adds its appropriation (30), not its launch.
    EXPECT_EQ(coluna(continuados, 7), (QStringList{u"30.00"_s, u"175.00"_s}));
    const Linhas naoContinuados = ler(tx, planning::sql::programasLoaAtualizada(true), {corte});
    EXPECT_EQ(coluna(naoContinuados, 0), (QStringList{u"0002"_s}));
    EXPECT_EQ(coluna(naoContinuados, 6), (QStringList{u"<NULL>"_s})); // the first line, 14, has no CODLO
    EXPECT_EQ(coluna(naoContinuados, 7), (QStringList{u"20.00"_s}));
    const Linhas acoes = ler(tx, planning::sql::acoesLoaAtualizada(), {corte});
    EXPECT_EQ(coluna(doPrograma(acoes, u"0001"_s), 6), (QStringList{u"115.00"_s, u"60.00"_s}));
    EXPECT_EQ(coluna(doPrograma(acoes, u"0002"_s), 6), (QStringList{u"0.00"_s, u"20.00"_s}));
}

TEST_F(LoaAtualizadaPassada, NothingWithoutBudgetLines) {
    banco.exec(u"DELETE FROM DESDIS;"_s);
    const QDate corte(2024, 8, 31);
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_EQ(ler(tx, planning::sql::quantidadeProgramasLoa(), {corte}), (Linhas{{u"0"_s}}));
    EXPECT_TRUE(ler(tx, planning::sql::programasLoaAtualizada(false), {corte}).empty());
    EXPECT_TRUE(ler(tx, planning::sql::acoesLoaAtualizada(), {corte}).empty());
}

TEST_F(LoaAtualizadaPassada, ReadTheLaunchesOnce) {
    db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    semSubSelectPorLinha(tx, planning::sql::quantidadeProgramasLoa(),
                         QString::fromLatin1(kQuantidadeProgramasLoaAntes), "quantidadeProgramasLoa");
    for (const bool naoContinuados : {false, true})
        semSubSelectPorLinha(tx, planning::sql::programasLoaAtualizada(naoContinuados),
                             programasLoaAtualizadaAntes(naoContinuados), "programasLoaAtualizada");
    semSubSelectPorLinha(tx, planning::sql::acoesLoaAtualizada(),
                         QString::fromLatin1(kAcoesLoaAtualizadaAntes), "acoesLoaAtualizada");
}

// Before every launch, on the first of them, on the cut-off, after all.
INSTANTIATE_TEST_SUITE_P(PassadaUnica, LoaAtualizadaCortes,
                         ::testing::Values(QDate(2023, 12, 31), QDate(2024, 1, 1), QDate(2024, 8, 31),
                                           QDate(2024, 9, 1)),
                         [](const ::testing::TestParamInfo<QDate>& i) {
                             return i.param.toString(u"yyyyMMdd"_s).toStdString();
                         });

} // namespace
