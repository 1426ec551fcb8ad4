// The rules of the regular licitação file: the stored texts of the state,
// criterion, benefit, modality, commission, indices, appeals and convite
// bidders as the court's codes, and which judgement minutes are written.
#include "procurement/geracao/RegrasLicitacaoRegular.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa::procurement::geracao::licitacao;

namespace {

// Feeds stored texts to the licitação rules and compares the codes, descriptions and minutes that
// come back. Most lookups are tested alone, but two tests follow a chain: a licitação text gives a
// modality, which then selects its descriptor, and a bidder's text gives a code, which then
// decides participation in the convite. The rows also fix the fallback of each lookup, which
// differs between them: some return a default code, others an empty optional or text. Tables are
// local to each test, so no order of execution matters.
TEST(RegrasLicitacaoRegular, SituacaoDaLicitacao) {
    const struct {
        // The registroPreco flag changes the outcome for comp "3" alone: "3" with "S" gives 10 and
        // "3" with "N" or nothing gives 11, while "4" with "S" stays 6.
        QString comp, registroPreco;
        // Code and description are compared together, so a right code with a changed text also
        // fails.
        Situacao esperada;
    } casos[] = {
        {u"3"_s, u"S"_s, {10, u"Homologada - Registro de Preco"_s}},
        {u"3"_s, u"N"_s, {11, u"Homologada"_s}},
        {u"3"_s, {}, {11, u"Homologada"_s}},
        {u"4"_s, u"S"_s, {6, u"Anulada"_s}},
        {u"5"_s, {}, {2, u"Deserta"_s}},
        {u"6"_s, {}, {1, u"Fracassada"_s}},
        {u"7"_s, {}, {4, u"Revogada"_s}},
        {u"8"_s, {}, {3, u"Adjudicada"_s}},
        {{}, {}, {3, u"Adjudicada"_s}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(situacaoLicitacao(c.comp, c.registroPreco), c.esperada) << c.comp.toStdString();
}

TEST(RegrasLicitacaoRegular, TipoLicitacaoPeloCriterio) {
    const struct {
        QString criterio;
        // An empty or blank criterion counts as type 1, but an unknown one gives std::nullopt. The
        // match needs the full text without accents: "menor preco" lacks its "unitario" or
        // "global" and is not recognised.
        std::optional<int> tipo;
    } casos[] = {
        {{}, 1},
        {u"  "_s, 1},
        {u"Menor Preco Unitario"_s, 1},
        {u"menor preco global "_s, 1},
        {u"menor acrescimo"_s, 1},
        {u"menor acrescimo global"_s, 1},
        {u"tecnica e preco"_s, 2},
        {u"TECNICA E PRECO GLOBAL"_s, 2},
        {u"melhor tecnica"_s, 3},
        {u"melhor tecnica global"_s, 3},
        {u"maior desconto"_s, 5},
        {u"maior desconto global"_s, 5},
        {u"maior preco unitario"_s, 6},
        {u"maior preco global"_s, 6},
        {u"Menor preço por item"_s, std::nullopt},
        {u"menor preco"_s, std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(tipoLicitacao(c.criterio), c.tipo) << c.criterio.toStdString();
}

TEST(RegrasLicitacaoRegular, BeneficioDaLei123) {
    // Just "0" and "1" have codes of their own here; "2", an empty text and an unknown "9" all end
    // in 3.
    const std::pair<QString, int> casos[] = {{u"0"_s, 1}, {u" 1"_s, 2}, {u"2"_s, 3}, {{}, 3}, {u"9"_s, 3}};
    for (const auto& [texto, codigo] : casos)
        EXPECT_EQ(beneficioLei1232006(texto), codigo) << texto.toStdString();
}

// MODLICITACAO → element, code, nature, convite entries; leilão and concurso
// are written as a concorrência.
TEST(RegrasLicitacaoRegular, Modalidades) {
    const struct {
        QString licit;
        // The text has to name a full modality: "Pregão" alone does not say whether it is
        // electronic or presencial, so it gives std::nullopt.
        std::optional<Modalidade> modalidade;
        const char* codigo;
        bool natureza, convite;
    } casos[] = {
        {u"Mat / Serv - Concorrencia"_s, Modalidade::Concorrencia, "1", true, false},
        {u"obra concorrencia"_s, Modalidade::Concorrencia, "1", true, false},
        {u"Leilão"_s, Modalidade::Concorrencia, "1", true, false},
        {u"CONCURSO"_s, Modalidade::Concorrencia, "1", true, false},
        {u"Mat / Serv - Tomada"_s, Modalidade::TomadaPrecos, "3", false, false},
        {u"Obra Tomada"_s, Modalidade::TomadaPrecos, "3", false, false},
        {u"mat / serv - convite"_s, Modalidade::Convite, "4", false, true},
        {u" Obra Convite "_s, Modalidade::Convite, "4", false, true},
        {u"Pregão Eletrônico"_s, Modalidade::PregaoEletronico, "5", true, false},
        {u"pregão presencial"_s, Modalidade::PregaoPresencial, "6", true, false},
        {u"Pregão"_s, std::nullopt, "", false, false},
        {u"Dispensa"_s, std::nullopt, "", false, false},
        {{}, std::nullopt, "", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.licit.toStdString());
        const auto m = modalidadeDaLicitacao(c.licit);
        // A mismatch here ends the whole test, not just this row, so the descriptor is read only
        // for a modality that was expected.
        ASSERT_EQ(m, c.modalidade);
        // Rows without a modality stop here, since dereferencing an empty optional is undefined;
        // their empty codigo and false flags are not compared.
        if (!m) continue;
        const DescricaoModalidade& d = descricaoModalidade(*m);
        // The descriptor must name the modality it was asked for, which catches a lookup that
        // returns another one's entry.
        EXPECT_EQ(d.modalidade, *m);
        // Both sides are C strings, so the characters are compared; EXPECT_EQ would compare the
        // pointers.
        EXPECT_STREQ(d.codigo, c.codigo);
        EXPECT_EQ(d.natureza, c.natureza);
        EXPECT_EQ(d.convite, c.convite);
    }
    // No text in the table leads to RDC, so its descriptor is fetched directly.
    const DescricaoModalidade& rdc = descricaoModalidade(Modalidade::RDC);
    EXPECT_STREQ(rdc.codigo, "7");
    EXPECT_FALSE(rdc.natureza);
}

TEST(RegrasLicitacaoRegular, Comissao) {
    // Unknown and empty texts give 2, the same code as "membro". Accents matter: " secretario " is
    // 7, but "secretário" is not recognised and falls to 2.
    const std::pair<QString, int> atribuicoes[] = {{u"Presidente"_s, 1},
                                                   {u"membro"_s, 2},
                                                   {u"Técnico"_s, 2},
                                                   {u"autoridade competente"_s, 2},
                                                   {u"PREGOEIRO"_s, 3},
                                                   {u"equipe de apoio"_s, 4},
                                                   {u"servidor designado"_s, 5},
                                                   {u"leiloeiro"_s, 6},
                                                   {u" secretario "_s, 7},
                                                   {u"secretário"_s, 2},
                                                   {{}, 2}};
    for (const auto& [texto, codigo] : atribuicoes)
        EXPECT_EQ(atribuicaoIntegrante(texto), codigo) << texto.toStdString();
    // In this list the accents belong to the matched text, as in "cargo comissão". An unknown text
    // such as "estagiário" shares code 6 with "outra".
    const std::pair<QString, int> naturezas[] = {{u"Servidor Efetivo"_s, 1},
                                                 {u"cargo comissão"_s, 2},
                                                 {u"Agente Político"_s, 3},
                                                 {u"emprego temporário"_s, 4},
                                                 {u"outra"_s, 6},
                                                 {u"estagiário"_s, 6},
                                                 {{}, 6}};
    for (const auto& [texto, codigo] : naturezas)
        EXPECT_EQ(naturezaCargoOcupado(texto), codigo) << texto.toStdString();
    // Case and outer blanks are ignored, so " s " gives 3. Letters other than P and S, and an
    // empty text, give 2.
    const std::pair<QString, int> tipos[] = {{u"P"_s, 1},   {u"e"_s, 2}, {u"L"_s, 2}, {u"g"_s, 2},
                                             {u" s "_s, 3}, {u"x"_s, 2}, {{}, 2}};
    for (const auto& [texto, codigo] : tipos)
        EXPECT_EQ(tipoComissaoLicitacao(texto), codigo) << texto.toStdString();
    // Length counts as well as content: the eight digits of "00000135" are Valido, leading zeros
    // included, while the nine of "123456789" are Alfanumerico. The word "sem" is treated as no
    // number at all.
    const std::pair<QString, NumeroAto> atos[] = {{u"120"_s, NumeroAto::Valido},
                                                  {u"00000135"_s, NumeroAto::Valido},
                                                  {u" 135 "_s, NumeroAto::Valido},
                                                  {u"12/2017"_s, NumeroAto::Alfanumerico},
                                                  {u"123456789"_s, NumeroAto::Alfanumerico},
                                                  {u"sem"_s, NumeroAto::Vazio},
                                                  {{}, NumeroAto::Vazio}};
    for (const auto& [texto, r] : atos)
        EXPECT_EQ(numeroAto(texto), r) << texto.toStdString();
}

TEST(RegrasLicitacaoRegular, IndicesERecursos) {
    // Code 8 is both the answer for "Outro" and the fallback for unknown or empty texts.
    const std::pair<QString, int> indices[] = {
        {u"Capital social mínimo"_s, 1}, {u"endividamento a curto prazo"_s, 2},
        {u"Endividamento total"_s, 3},   {u"liquidez corrente"_s, 4},
        {u"Liquidez Geral"_s, 5},        {u"liquidez imediata"_s, 6},
        {u"liquidez seca "_s, 7},        {u"Outro"_s, 8},
        {u"Grau de solvência"_s, 8},     {{}, 8}};
    for (const auto& [texto, codigo] : indices)
        EXPECT_EQ(tipoIndiceEconomico(texto), codigo) << texto.toStdString();
    // Unlike the indices above, an appeal result that is neither of the two known texts gets no
    // default code.
    const std::pair<QString, std::optional<int>> resultados[] = {
        {u"Provido"_s, 1}, {u" desprovido"_s, 2}, {u"em análise"_s, std::nullopt}, {{}, std::nullopt}};
    for (const auto& [texto, codigo] : resultados)
        EXPECT_EQ(resultadoRecurso(texto), codigo) << texto.toStdString();
}

TEST(RegrasLicitacaoRegular, LicitantesDoConvite) {
    const struct {
        // An unrecognised text gives an empty codigo. "participante" alone is not enough; the
        // whole phrase must match.
        QString identific, codigo;
        bool participa;
    } casos[] = {
        {u"Convidado e não participante"_s, u"1"_s, false},
        {u"convidado e participante"_s, u"2"_s, true},
        {u" não convidado e participante "_s, u"3"_s, true},
        {u"participante"_s, {}, false},
        {{}, {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.identific.toStdString());
        EXPECT_EQ(identificacaoLicitante(c.identific), c.codigo);
        // The code from the first function is the input of the second, so codes "2" and "3" take
        // part while "1" and the empty code do not.
        EXPECT_EQ(participaDoConvite(identificacaoLicitante(c.identific)), c.participa);
    }
}

// Lei13121 × qualification flag × situation × dates → the minutes written.
TEST(RegrasLicitacaoRegular, AtasDoJulgamento) {
    // The two dates differ so that a row returning the wrong one would fail.
    const QDate d1(2024, 2, 25), d2(2024, 2, 20);
    EXPECT_TRUE(julgamentoComInversao(u"S"_s));
    // An empty flag counts as yes here, the opposite of ataHabilitacao below, where an empty flag
    // writes no minutes.
    EXPECT_TRUE(julgamentoComInversao({}));
    EXPECT_FALSE(julgamentoComInversao(u" N "_s));
    const struct {
        const char* nome;
        // The rule is called while the array is being built; the loop then only compares the
        // stored results.
        Ata ata;
        Ata esperada;
        // True needs minutes that are to be written but lack a date: {true, {}} gives true, while
        // the default Ata, also without a date, gives false because nothing is written.
        bool semData;
    } casos[] = {
        {"habilitacao com data", ataHabilitacao(u"S"_s, d1), {true, d1}, false},
        {"habilitacao sem data", ataHabilitacao(u" S"_s, {}), {true, {}}, true},
        {"sem ata de habilitacao", ataHabilitacao(u"N"_s, d1), {}, false},
        {"habilitacao vazia", ataHabilitacao({}, {}), {}, false},
        {"propostas", ataPropostas(11, d2), {true, d2}, false},
        {"propostas sem data", ataPropostas(3, {}), {true, {}}, true},
        {"deserta", ataPropostas(2, {}), {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.ata, c.esperada);
        EXPECT_EQ(c.ata.semData(), c.semData);
    }
}

} // namespace
