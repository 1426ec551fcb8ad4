// The planning rules without a database: the quadrimester's dates and file
// names, the planning cycle, the LDO year column, the function codes, the
// program type and the action checks of the cadastre.
#include "planning/Regras.h"
#include "planning/cadastro/CadastroRegras.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa::planning;

namespace {

// Table-driven check of the quadrimester rules, run both ways: from quadrimester to closing month
// and from that month back. Start and cut-off are both inclusive and leave no gap, so 30 April is
// followed directly by 1 May.
TEST(RegrasPlanejamento, QuadrimestreDatasENomes) {
    const struct {
        Quadrimestre q;
        QString mes;
        QDate inicio, corte;
        QString arquivo;
    } casos[] = {
        {Quadrimestre::Primeiro,
         u"04"_s,
         {2017, 1, 1},
         {2017, 4, 30},
         u"AUDESP_CADASTRO_PLANEJAMENTO_01QUAD.XML"_s},
        {Quadrimestre::Segundo,
         u"08"_s,
         {2017, 5, 1},
         {2017, 8, 31},
         u"AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML"_s},
        {Quadrimestre::Terceiro,
         u"12"_s,
         {2017, 9, 1},
         {2017, 12, 31},
         u"AUDESP_CADASTRO_PLANEJAMENTO_03QUAD.XML"_s},
    };
    for (const auto& c : casos) {
        // A failure inside the loop reports the same source line for every row; the month tells
        // which row it was.
        SCOPED_TRACE(c.mes.toStdString());
        EXPECT_EQ(mesDoQuadrimestre(c.q), c.mes);
        // The lookup gives an optional, so an empty result also fails this comparison.
        EXPECT_EQ(quadrimestreDoMes(c.mes), c.q);
        EXPECT_EQ(primeiroDiaDoQuadrimestre(c.q, 2017), c.inicio);
        EXPECT_EQ(corteDoQuadrimestre(c.q, 2017), c.corte);
        EXPECT_EQ(nomeArquivoCadastro(TipoCadastro::Quadrimestre, c.q, 2017), c.arquivo);
        // The resend file keeps one name whatever the quadrimester.
        EXPECT_EQ(nomeArquivoCadastro(TipoCadastro::Reenvio, c.q, 2017),
                  u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s);
    }
    // The initial file takes no quadrimester and carries the year in its name instead.
    EXPECT_EQ(nomeArquivoCadastro(TipoCadastro::Inicial, std::nullopt, 2017),
              u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2017.XML"_s);
    EXPECT_EQ(nomeArquivoCadastro(TipoCadastro::Reenvio, std::nullopt, 2017),
              u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s);
    // 05 lies in the second quadrimester but does not map to it, and neither does a null text.
    // Callers have to handle the empty result.
    EXPECT_FALSE(quadrimestreDoMes(u"05"_s));
    EXPECT_FALSE(quadrimestreDoMes(QString()));
    // A leap year changes nothing: the cut-offs are fixed days.
    EXPECT_EQ(corteDoQuadrimestre(Quadrimestre::Primeiro, 2016), QDate(2016, 4, 30));
}

// The rows sit on the edges of four-year cycles, which follow (year - 2006) / 4 + 1: 2017 gives 11
// / 4 = 2, hence cycle 3. The 2005 row matters because C++ division truncates toward zero: -1 / 4
// is 0, so the bare formula would put 2005 in cycle 1 instead of leaving it empty.
TEST(RegrasPlanejamento, CicloOrcamentoPeloAnoInicial) {
    const struct {
        int anoIni;
        std::optional<int> ciclo;
    } casos[] = {{2005, std::nullopt},
                 {2006, 1},
                 {2009, 1},
                 {2010, 2},
                 {2013, 2},
                 {2014, 3},
                 {2017, 3},
                 {2018, 4},
                 {2021, 4},
                 {2022, 5},
                 {2026, 6}};
    for (const auto& c : casos)
        EXPECT_EQ(cicloOrcamento(c.anoIni), c.ciclo) << c.anoIni;
}

// The column is the LDO year minus the plan's first year plus one, accepted from 1 to 4: 2017 -
// 2014 + 1 gives ANO4. For 2018 (5) and 2013 (0) the column and goal names are empty and the
// exercise is 0, but the law code stays 7. Without either law the code is 0 too, and a missing
// plan law gives the field 0000, not an empty text.
TEST(RegrasPlanejamento, CampoLdoPeloAnoDoPlano) {
    const struct {
        const char* nome;
        std::optional<int> lei, anoLdo, anoPpa;
        QString campo, meta, exerc, codigoLei;
    } casos[] = {
        {"primeiro ano", 7, 2014, 2014, u"ANO1"_s, u"META1"_s, u"2014"_s, u"7"_s},
        {"segundo ano", 7, 2015, 2014, u"ANO2"_s, u"META2"_s, u"2015"_s, u"7"_s},
        {"terceiro ano", 7, 2016, 2014, u"ANO3"_s, u"META3"_s, u"2016"_s, u"7"_s},
        {"quarto ano", 7, 2017, 2014, u"ANO4"_s, u"META4"_s, u"2017"_s, u"7"_s},
        {"depois do plano", 7, 2018, 2014, QString(), QString(), u"0"_s, u"7"_s},
        {"antes do plano", 7, 2013, 2014, QString(), QString(), u"0"_s, u"7"_s},
        {"sem lei da LDO", std::nullopt, std::nullopt, 2014, QString(), QString(), u"0"_s, u"0"_s},
        {"sem lei do plano", 7, 2017, std::nullopt, u"0000"_s, QString(), u"0"_s, u"0"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // One result serves all four texts; the key passed to textoCampoLdo picks which one is
        // read.
        const CampoLdo r = campoLdo(c.lei, c.anoLdo, c.anoPpa);
        EXPECT_EQ(textoCampoLdo(r, u"CAMPO"_s), c.campo);
        EXPECT_EQ(textoCampoLdo(r, u"META"_s), c.meta);
        EXPECT_EQ(textoCampoLdo(r, u"EXERC"_s), c.exerc);
        EXPECT_EQ(textoCampoLdo(r, u"LEI"_s), c.codigoLei);
    }
}

TEST(RegrasPlanejamento, FuncoesAceitasEInvalidas) {
    // The leading space belongs to the message, since this list is appended straight after the
    // rejected code.
    const QString validas =
        u" (VÁLIDAS: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, "
        u"22, 23, 24, 25, 26, 27, 28, 99)!"_s;
    for (const QString& ok : {u"1"_s, u"28"_s, u"99"_s, u"10"_s})
        EXPECT_FALSE(erroFuncao(u"LOA"_s, ok)) << ok.toStdString();
    // 0 and 29 are the nearest neighbours of the range 1 to 28. Text that is no number gets the
    // same message, with the code quoted as given.
    for (const QString& ruim : {u"0"_s, u"29"_s, u"100"_s, u"x"_s, u"-1"_s})
        EXPECT_EQ(erroFuncao(u"LOA"_s, ruim),
                  u"ERRO: MÓDULO LOA - FUNÇÃO INVÁLIDA PARA AUDESP ->"_s + ruim + validas)
            << ruim.toStdString();
    // Blanks alone count as not informed, which has its own message. Two spaces come before the
    // list here, one from each part.
    EXPECT_EQ(erroFuncao(u"LOA"_s, u"  "_s),
              u"ERRO: MÓDULO LOA - FUNÇÃO NÃO FOI INFORMADA, ENTRE NO MÓDULO E INFORME UMA FUNÇÃO VÁLIDA "_s +
                  validas);
}

TEST(RegrasCadastro, TipoDoProgramaENumeroDoAto) {
    EXPECT_EQ(cadastro::tipoPrograma(u"A"_s), u"1"_s);
    EXPECT_EQ(cadastro::tipoPrograma(u"P"_s), u"2"_s);
    // A letter other than A falls to type 2 instead of being refused; only a blank type gives no
    // result.
    EXPECT_EQ(cadastro::tipoPrograma(u" X "_s), u"2"_s);
    EXPECT_FALSE(cadastro::tipoPrograma(u"  "_s));
    EXPECT_EQ(cadastro::numeroAto(u"320 "_s, 2017), u"320/2017"_s);
    // Year 0 stands for no year: the slash stays and nothing follows it.
    EXPECT_EQ(cadastro::numeroAto(u"320"_s, 0), u"320/"_s);
}

TEST(RegrasCadastro, IndicadorEUnidadeDaAcao) {
    const QString menu =
        u"Entre no módulo PPA/LDO no menu Tabelas Auxiliares > 06 - Projeto/Atividade/Operação Especial"_s;
    const struct {
        const char* nome;
        QString indicador, unidade;
        QStringList linhas;
    } casos[] = {
        {"cinco caracteres passam", u"Vagas"_s, u"un"_s, {}},
        {"quatro caracteres",
         u"Kits"_s,
         u"un"_s,
         {u"ERRO: Indicador da Ação (Kits) deve possuir no mínimo 5 caracteres!"_s + menu +
          u" e informe outro indicador para o (Projativ 2011)"_s}},
        {"vazios",
         u" "_s,
         QString(),
         {u"ERRO: Indicador da Ação não pode ser vazio! "_s + menu + u" - (Projativ 2011)"_s,
          u"ERRO: Unidade de Medida da Ação não pode ser vazio! "_s + menu + u" - (Projativ 2011)"_s}},
        {"so sinais",
         u"´´"_s,
         u"**"_s,
         {u"ERRO: Indicador da Ação inválido(´´)!"_s + menu +
              u" e informe outro indicador para o (Projativ 2011)"_s,
          u"ERRO: Unidade de Medida da Ação inválido(**)!"_s + menu +
              u" e informe outra Unidade de Medida para o Projativ 2011"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList problemas;
        // The limit -1 means no cut. The cleaned text goes to errosAcao together with the raw one,
        // so that a blank field and one holding only signs get different messages, and the message
        // can quote what was typed.
        const QString ind = cadastro::textoArquivo(c.indicador, -1, u"x"_s, problemas);
        const QString uni = cadastro::textoArquivo(c.unidade, -1, u"x"_s, problemas);
        EXPECT_EQ(cadastro::errosAcao(u"2011"_s, ind, c.indicador, uni, c.unidade), c.linhas);
        // Cleaning the signs away reports nothing by itself; the error lines come from errosAcao
        // alone.
        EXPECT_TRUE(problemas.isEmpty());
    }
}

TEST(RegrasCadastro, TextoCortadoSemAcentosECaractereSemEquivalente) {
    QStringList problemas;
    EXPECT_EQ(cadastro::textoArquivo(u"Educação Básica"_s, 8, u"Programa 0001"_s, problemas), u"Educacao"_s);
    // Four letters, a space, two curly quotes and four letters make 11, so the quotes are replaced
    // one for one, not dropped, and no problem is recorded.
    EXPECT_EQ(cadastro::textoArquivo(u"Meta “nova”"_s, -1, u"Programa 0001"_s, problemas).size(), 11);
    EXPECT_TRUE(problemas.isEmpty());
    cadastro::textoArquivo(u"Ação 😀"_s, -1, u"Programa 0001"_s, problemas);
    // Stops the test here if the list is empty, because the next line reads its first entry.
    ASSERT_EQ(problemas.size(), 1);
    EXPECT_TRUE(problemas[0].startsWith(u"ERRO: Programa 0001: o caractere"_s)) << problemas[0].toStdString();
}

} // namespace
