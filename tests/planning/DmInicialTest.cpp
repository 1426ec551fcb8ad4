// The planning data module against the fixture plan: the rule "in force by
// a date" around the cut-off, the program lists and their exact totals, the
// actions (each project/activity once), the new indicators, the legislation
// of a quadrimester, the LDO column and the court codes of the indicators.
#include "FixturePlanejamento.h"

#include "planning/DmInicial.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

Periodo periodo(Quadrimestre q) {
    return {primeiroDiaDoQuadrimestre(q, 2017), corteDoQuadrimestre(q, 2017), QDate(2017, 1, 1)};
}

QStringList programas(const TdmInicial& dm) {
    QStringList r;
    for (const LinhaPrograma& p : dm.CdsPrograma)
        r << p.programa;
    return r;
}

// An alteration effective on the cut-off day counts, one effective the next
// day does not; an indicator excluded by a later law stays until then.
TEST(DmInicial, MetasEmVigorNoCorte) {
    auto banco = test::bancoPlanejamento();
    TdmInicial dm(banco.connection());
    const struct {
        Quadrimestre q;
        bool presente;
        const char* indiceRecente;
        const char* ano1;
    } casos[] = {
        {Quadrimestre::Primeiro, true, "10.50", "1.00"},
        {Quadrimestre::Segundo, true, "12.00", "1.25"}, // law 330 of 31 August counts
        {Quadrimestre::Terceiro, false, "", ""},        // excluded by law 340 of 1 September
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.q));
        const MetasPorPrograma metas = dm.RETORNA_META_PPA(TipoLista::Quadrimestre, periodo(c.q));
        ASSERT_EQ(metas.count(1), c.presente ? 1u : 0u);
        if (!c.presente) continue;
        ASSERT_EQ(metas.at(1).size(), 1u);
        const LinhaMetaPPA& m = metas.at(1).front();
        EXPECT_EQ(m.codtce, u"501"_s);
        EXPECT_EQ(m.indiceRecente, *Money::parse(c.indiceRecente));
        EXPECT_EQ(m.anos[0], *Money::parse(c.ano1));
        EXPECT_EQ(m.indiceFuturo, *Money::parse("20.25"));
    }
    // As of the exercise's start only the plan's own values.
    const MetasPorPrograma inicio = dm.RETORNA_META_PPA(TipoLista::Inicial, periodo(Quadrimestre::Terceiro));
    ASSERT_EQ(inicio.count(1), 1u);
    ASSERT_EQ(inicio.at(1).size(), 1u);
    EXPECT_EQ(inicio.at(1).front().indiceRecente, *Money::parse("10.50"));
}

TEST(DmInicial, ProgramasEmVigorComTotaisExatos) {
    auto banco = test::bancoPlanejamento();
    TdmInicial dm(banco.connection());
    const struct {
        Quadrimestre q;
        QStringList programas;
        const char* total1;
    } casos[] = {
        {Quadrimestre::Primeiro, {u"0001"_s, u"0002"_s}, "1000.75"},
        // 0002 excluded and 0011 included by the law of the cut-off day.
        {Quadrimestre::Segundo, {u"0001"_s, u"0010"_s, u"0011"_s}, "1010.75"},
        {Quadrimestre::Terceiro, {u"0001"_s, u"0010"_s, u"0011"_s, u"0012"_s}, "2010.75"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.q));
        dm.RETORNA_PROGRAMA(u"PPA"_s, TipoLista::Quadrimestre, periodo(c.q));
        EXPECT_EQ(programas(dm), c.programas);
        ASSERT_FALSE(dm.CdsPrograma.empty());
        EXPECT_EQ(dm.CdsPrograma.front().total, *Money::parse(c.total1));
        EXPECT_EQ(dm.Sumario.qtdProgramas, c.programas.size());
    }
    // The court codes of the first action (lowest CODACAO): entity 1, organ 01.02, unit 01.02.01.
    const LinhaPrograma& p = dm.CdsPrograma.front();
    EXPECT_EQ(std::tuple(p.ug, p.uo, p.ue), std::tuple(123, 10, 20));
    // The LDO list takes the programs flagged for it.
    dm.RETORNA_PROGRAMA(u"LDO"_s, TipoLista::Quadrimestre, periodo(Quadrimestre::Primeiro));
    EXPECT_EQ(programas(dm), QStringList{u"0001"_s});
    // Only the LDO's year (2017, the plan's fourth): 400 + 0.
    EXPECT_EQ(dm.CdsPrograma.front().total, *Money::parse("400.00"));
}

TEST(DmInicial, ListasDoCadastroDoQuadrimestreEDoReenvio) {
    auto banco = test::bancoPlanejamento();
    TdmInicial dm(banco.connection());
    const Periodo q2 = periodo(Quadrimestre::Segundo);
    dm.RETORNA_PROGRAMA(u"CADASTRO"_s, TipoLista::Quadrimestre, q2);
    EXPECT_EQ(programas(dm), (QStringList{u"0010"_s, u"0011"_s}));
    dm.RETORNA_ACAO(TipoLista::Quadrimestre, q2);
    ASSERT_EQ(dm.CdsAcao.size(), 2u);
    EXPECT_EQ(dm.CdsAcao[0].projativ, u"2010"_s);
    EXPECT_EQ(dm.CdsAcao[1].projativ, u"2011"_s);
    // Indicators of listed programs travel with them; 0002's stays apart.
    dm.RETORNA_CAD_INDICADOR(TipoLista::Quadrimestre, q2);
    EXPECT_EQ(dm.CdsCadIndicadorPai, std::vector<QString>{u"0002"_s});
    ASSERT_EQ(dm.CdsCadIndicador.size(), 1u);
    EXPECT_EQ(dm.CdsCadIndicador[0].codigoIndicador, u"504"_s);

    // Resend: a project/activity of two actions is listed once.
    dm.RETORNA_PROGRAMA(u"CADASTRO"_s, TipoLista::Reenvio, q2);
    EXPECT_EQ(programas(dm), QStringList{u"0002"_s});
    dm.RETORNA_ACAO(TipoLista::Reenvio, q2);
    ASSERT_EQ(dm.CdsAcao.size(), 1u);
    EXPECT_EQ(dm.CdsAcao[0].projativ, u"1001"_s);
    EXPECT_EQ(dm.Sumario.qtdAcao, 1);
    dm.RETORNA_CAD_INDICADOR(TipoLista::Reenvio, q2);
    EXPECT_EQ(dm.CdsCadIndicadorPai, std::vector<QString>{u"0001"_s});
}

TEST(DmInicial, LegislacaoDoSegundoQuadrimestre) {
    auto banco = test::bancoPlanejamento();
    TdmInicial dm(banco.connection());
    const Periodo q2 = periodo(Quadrimestre::Segundo);
    QStringList r;
    for (const LinhaLegislacao& l : dm.PREPARA_LEGISLACAO(q2.inicio, q2.fim))
        r << l.lei + u"/"_s + QString::number(l.anoLei) + u" "_s + l.tipo + u" "_s + l.modulo;
    // The decrees, the law of decree 15 (not the budget law of decree 16),
    // the alteration laws of the first day and of the cut-off day.
    EXPECT_EQ(r, (QStringList{u"15/2017 06 CON"_s, u"16/2017 06 CON"_s, u"320/2017 03 PPA"_s,
                              u"330/2017 03 PPA"_s, u"400/2017 03 CON"_s}));
}

TEST(DmInicial, CampoLdoECodigosDosIndicadores) {
    auto banco = test::bancoPlanejamento();
    TdmInicial dm(banco.connection());
    EXPECT_EQ(dm.CAMPO_LDO(u"CAMPO"_s), u"ANO4"_s);
    EXPECT_EQ(dm.CAMPO_LDO(u"META"_s), u"META4"_s);
    EXPECT_EQ(dm.CAMPO_LDO(u"EXERC"_s), u"2017"_s);
    EXPECT_EQ(dm.CAMPO_LDO(u"LEI"_s), u"2"_s);

    EXPECT_EQ(dm.VERIFICA_CODTCE(), 1);
    EXPECT_EQ(dm.VERIFICA_CODTCE(), 0);
    db::Transaction tx(banco.connection());
    EXPECT_EQ(tx.scalar(u"SELECT CODTCE FROM PPA_METAS WHERE CODMETA = 2"_s).toString(), u"2"_s);
    EXPECT_EQ(tx.scalar(u"SELECT CODTCE FROM PPA_METAS WHERE CODMETA = 1"_s).toString(), u"501"_s);

    auto semLdo = test::bancoPlanejamento(u"DELETE FROM PPA_CADASTRO WHERE MODULO = 'LDO';"_s);
    TdmInicial dm2(semLdo.connection());
    EXPECT_EQ(dm2.CAMPO_LDO(u"LEI"_s), u"0"_s);
    EXPECT_EQ(dm2.CAMPO_LDO(u"CAMPO"_s), QString());
}

TEST(DmInicial, ValidaFuncaoMarcaALinha) {
    auto banco = test::bancoPlanejamento();
    TdmInicial dm(banco.connection());
    LogPlanejamentoMemoria log;
    log.alteraLabel(u"LOA"_s);
    const int linha = log.insere(u"Acao"_s);
    log.alteraStatus(linha, EstadoLinha::Gerado);
    EXPECT_EQ(dm.VALIDA_FUNCAO(u"LOA"_s, u"12"_s, linha, log), u"12"_s);
    EXPECT_EQ(log.linhas[0].estado, EstadoLinha::Gerado);
    EXPECT_EQ(dm.VALIDA_FUNCAO(u"LOA"_s, u"x"_s, linha, log), u"x"_s);
    EXPECT_EQ(log.linhas[0].estado, EstadoLinha::ProblemaRecuperar);
    ASSERT_EQ(log.memo.size(), 1);
    EXPECT_EQ(dm.VALIDA_ACAO(u"a"_s, u"b"_s), u"b"_s);
}

} // namespace
