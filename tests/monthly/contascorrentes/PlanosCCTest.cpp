// The way into the diário of every statement that reads it for a
// conta-corrente type, and of the cross-checks against the budget: prepared
// on the demo municipality, with each type's description as the run's
// options adjust it, the optimizer's plan must reach CONDIA_TCE through an
// index on the account, never by a natural scan nor by the date or
// launch-type indexes alone.
#include "MonthlyFixture.h"

#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/contascorrentes/DiarioConjuntoCC.h"
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/SqlCC.h"
#include "monthly/contascorrentes/SqlDiarioCC.h"

#include <QRegularExpression>

namespace voxa::monthly::test {
namespace {

using namespace contascorrentes;

// How the plan reaches the diário (the stream `alias`): "NATURAL" or the
// indexes it combines ("IX_A, IX_B"); empty when it is not in the plan or is
// walked in the order of an index ("D ORDER PK_CONDIA_TCE ...": the whole
// table).
QString acessoAoDiario(const QString& plano, const QString& alias = QStringLiteral("D")) {
    const QRegularExpression re(QStringLiteral(R"((?:^|[ (,])%1 (NATURAL|INDEX \(([^)]*)\)))").arg(alias));
    const QRegularExpressionMatch m = re.match(plano);
    if (!m.hasMatch()) return QString();
    return m.captured(2).isNull() ? m.captured(1) : m.captured(2);
}

bool pelaConta(const QString& acesso) {
    for (const QString& indice : acesso.split(QLatin1Char(',')))
        if (indice.trimmed().contains(QLatin1String("BALCO"))) return true;
    return false;
}

TEST(PlanoDoDiario, AcessoLidoDoPlano) {
    EXPECT_EQ(acessoAoDiario(
                  QStringLiteral("PLAN SORT (JOIN (P NATURAL, D INDEX (IX_CONDIA_TCE_UG_BALCO_DATAE)))")),
              QStringLiteral("IX_CONDIA_TCE_UG_BALCO_DATAE"));
    EXPECT_EQ(
        acessoAoDiario(QStringLiteral("PLAN SORT (JOIN (D INDEX (IX_CONDIA_TCE_IE, IX_CONDIA_TCE_DATAE), "
                                      "P INDEX (PK_CONPLA_TCE)))")),
        QStringLiteral("IX_CONDIA_TCE_IE, IX_CONDIA_TCE_DATAE"));
    EXPECT_EQ(acessoAoDiario(QStringLiteral("PLAN SORT (JOIN (D NATURAL, ORC_UNI INDEX (PK_TABUNIDADE)))")),
              QStringLiteral("NATURAL"));
    EXPECT_EQ(
        acessoAoDiario(QStringLiteral("PLAN JOIN (D ORDER PK_CONDIA_TCE INDEX (IX_CONDIA_TCE_UG_DATAE), "
                                      "P INDEX (PK_CONPLA_TCE))")),
        QString());
    EXPECT_FALSE(pelaConta(QString()));
    EXPECT_FALSE(pelaConta(QStringLiteral("IX_CONDIA_TCE_IE, IX_CONDIA_TCE_DATAE")));
    EXPECT_FALSE(pelaConta(QStringLiteral("NATURAL")));
    EXPECT_TRUE(pelaConta(QStringLiteral("IX_CONDIA_TCE_UG_BALCO_DATAE")));
}

class PlanosCC : public MonthlyFixture {};

// The optimizer weighs the indexes by their statistics: the demo computes
// them once its tables are loaded (an index made on the empty table has 0).
TEST_F(PlanosCC, DemoTemEstatisticasDosIndices) {
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN "
                                    "('CONDIA_TCE', 'CONPLA_TCE') AND COALESCE(RDB$STATISTICS, 0) = 0"))
                  .toInt(),
              0);
    EXPECT_GE(
        scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'CONDIA_TCE'"))
            .toInt(),
        5);
}

TEST_F(PlanosCC, CadaTipoChegaAoDiarioPelaConta) {
    const ContextoExecucao ctx;
    ContextoCC padrao{.ctx = ctx};
    ContextoCC opcoes{.ctx = ctx, .conversaoDiario = true, .vinculo = {true, true, true}};
    const PeriodoCC meses[] = {periodoContaCorrente(2024, 1, {}), periodoContaCorrente(2024, 12, {}),
                               periodoContaCorrente(2024, 14, QDate(2024, 12, 31))};
    db::Transaction tx(dm->conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    int vistos = 0;
    for (const ContextoCC* cc : {&padrao, &opcoes})
        for (const TipoContaCorrente& tipo : tiposContaCorrente()) {
            const DescricaoTipo* descrito = descricaoDoTipo(tipo.numero);
            if (!descrito) continue;
            DescricaoTipo t = *descrito;
            if (t.ajustaAoContexto) t.ajustaAoContexto(*cc, t);
            for (const PeriodoCC& per : meses) {
                std::vector<db::Value> p; // one entity (no run context)
                QStringList sqls{sqlSomas(t, per, nullptr, p), sqlObrigatorias(t, per, nullptr, p)};
                if (t.linhaDetalhe) sqls << sqlDetalhamento(t, per, nullptr, p);
                for (const QString& sql : std::as_const(sqls)) {
                    const QString plano = db::Statement(tx, sql).plan();
                    const QString acesso = acessoAoDiario(plano);
                    EXPECT_TRUE(pelaConta(acesso))
                        << "type " << tipo.numero << ": " << qPrintable(plano) << "\n"
                        << qPrintable(sql);
                    ++vistos;
                }
            }
        }
    EXPECT_GT(vistos, 0);
}

// The one statement of the types that read their rows together.
TEST_F(PlanosCC, LeituraConjuntaChegaAoDiarioPelaConta) {
    const ContextoExecucao ctx;
    db::Transaction tx(dm->conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (const OpcoesVinculo vinculo : {OpcoesVinculo{}, OpcoesVinculo{true, true, true}}) {
        ContextoCC cc{.ctx = ctx, .vinculo = vinculo};
        std::vector<DescricaoTipo> juntos;
        for (const TipoContaCorrente& tipo : tiposContaCorrente()) {
            const DescricaoTipo* descrito = descricaoDoTipo(tipo.numero);
            if (!descrito) continue;
            DescricaoTipo t = *descrito;
            if (t.ajustaAoContexto) t.ajustaAoContexto(cc, t);
            if (leEmConjunto(t)) juntos.push_back(std::move(t));
        }
        ASSERT_FALSE(juntos.empty());
        const ColunasConjuntas c = colunasConjuntas(juntos);
        std::vector<db::Value> p;
        const QString sql = sqlLeituraConjunta(c.marcas, c.chaves, c.obrigatorias,
                                               periodoContaCorrente(2024, 12, {}), nullptr, p);
        const QString plano = db::Statement(tx, sql).plan();
        EXPECT_TRUE(pelaConta(acessoAoDiario(plano))) << qPrintable(plano) << "\n" << qPrintable(sql);
    }
}

// The diário sides of the revenue and expense cross-checks, one entity.
TEST_F(PlanosCC, ConferenciasChegamAoDiarioPelaConta) {
    db::Transaction tx(dm->conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (const QString& sql : {sql::ReceitaDiario, sql::DespesaDiario}) {
        const QString plano = db::Statement(tx, sql + QStringLiteral(" AND UG IN (?)")).plan();
        EXPECT_TRUE(pelaConta(acessoAoDiario(plano, QStringLiteral("CONDIA_TCE")))) << qPrintable(plano);
    }
}

} // namespace
} // namespace voxa::monthly::test
