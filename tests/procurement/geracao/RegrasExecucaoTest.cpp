// The execução alternatives: which section an object type gives and which
// alternative each answer of the execução writes, and the reading of the
// numbers the table keeps as text.
#include "procurement/geracao/RegrasExecucao.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa::procurement::geracao::execucao;

namespace {

// Runs the execução lookups and the integer reading over tables of literal inputs, with no
// database or file involved. Each test keeps its rows in a local array and loops over them, so the
// tests share no state and can run in any order. A mismatch does not stop the loop, and the input
// text is added to the failure so that the row can be found.
TEST(RegrasExecucao, SecaoDoTipoDeObjeto) {
    const struct {
        QString tipo;
        // std::nullopt means that the text gives no section. Outer blanks do not count, as the
        // padded Obras row shows.
        std::optional<SecaoExecucao> secao;
    } casos[] = {
        {u"Compras e Serviços"_s, SecaoExecucao::Compras},
        {u"Compras e Serviços de TI"_s, SecaoExecucao::ComprasTI},
        {u"Obras e Serviços de Engenharia"_s, SecaoExecucao::Obras},
        {u"  Obras e Serviços de Engenharia  "_s, SecaoExecucao::Obras},
        // Exact texts: no other case, no missing accent, nothing empty.
        {u"compras e serviços"_s, std::nullopt},
        {u"Compras e Servicos"_s, std::nullopt},
        {u"COMPRAS E SERVIÇOS DE TI"_s, std::nullopt},
        {u"Serviços Gerais"_s, std::nullopt},
        {u"   "_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(secaoDoTipoObjeto(c.tipo), c.secao) << c.tipo.toStdString();
}

TEST(RegrasExecucao, AlternativasDasRespostas) {
    using S = SecaoExecucao;
    // OBRAPARALISADA: 'NA' is "not a work" in the purchases section only.
    const struct {
        // Outer blanks are ignored but case is not: "NA " still gives NaoObra, while "na" falls
        // back to Nao like an empty text.
        QString valor;
        S secao;
        Paralisacao esperado;
    } paralisacoes[] = {
        {u"S"_s, S::Compras, Paralisacao::Sim},       {u"S"_s, S::Obras, Paralisacao::Sim},
        {u"N"_s, S::Compras, Paralisacao::Nao},       {u"NA"_s, S::Compras, Paralisacao::NaoObra},
        {u"NA"_s, S::ComprasTI, Paralisacao::Nao},    {u"NA"_s, S::Obras, Paralisacao::Nao},
        {QString(), S::Compras, Paralisacao::Nao},    {u"na"_s, S::Compras, Paralisacao::Nao},
        {u"NA "_s, S::Compras, Paralisacao::NaoObra},
    };
    // The same valor comes back with different sections, so the section number is printed too; the
    // cast is needed because a scoped enum has no stream output.
    for (const auto& c : paralisacoes)
        EXPECT_EQ(paralisacao(c.valor, c.secao), c.esperado) << c.valor.toStdString() << int(c.secao);

    // INEXECUCAOCONTRATO: 'S' total, 'P' partial, anything else none.
    const std::pair<QString, Inexecucao> inexecucoes[] = {
        {u"S"_s, Inexecucao::Total},  {u"P"_s, Inexecucao::Parcial}, {u"N"_s, Inexecucao::Nao},
        {QString(), Inexecucao::Nao}, {u"p"_s, Inexecucao::Nao},     {u"T"_s, Inexecucao::Nao},
    };
    for (const auto& [valor, esperado] : inexecucoes)
        EXPECT_EQ(inexecucao(valor), esperado) << valor.toStdString();

    // ACORDOCRONOGRAMA and the S/N answers: only 'S' is yes.
    const std::pair<QString, bool> respostas[] = {
        {u"S"_s, true},     {u" S"_s, true}, {u"N"_s, false},
        {QString(), false}, {u"s"_s, false}, {u"X"_s, false},
    };
    // One table drives three functions, so they must agree on what counts as yes: " S" gives
    // Cronograma::Sim, true and "S".
    for (const auto& [valor, esperado] : respostas) {
        EXPECT_EQ(cronograma(valor), esperado ? Cronograma::Sim : Cronograma::Nao) << valor.toStdString();
        EXPECT_EQ(sim(valor), esperado) << valor.toStdString();
        EXPECT_EQ(simNao(valor), esperado ? u"S"_s : u"N"_s) << valor.toStdString();
    }
}

TEST(RegrasExecucao, NumerosGuardadosComoTexto) {
    using E = LeituraInteiro::Estado;
    const struct {
        QString texto;
        // The estado is what tells a stored zero from a missing one: "0" is Ok and "" is Vazio,
        // both with valor 0.
        E estado;
        int valor;
    } casos[] = {
        {u"4"_s, E::Ok, 4},          {u" 12 "_s, E::Ok, 12},      {u"0"_s, E::Ok, 0},
        {u"+3"_s, E::Ok, 3},         {QString(), E::Vazio, 0},    {u"   "_s, E::Vazio, 0},
        {u"A1"_s, E::NaoNumero, 0},  {u"1.0"_s, E::NaoNumero, 0}, {u"1 2"_s, E::NaoNumero, 0},
        {u"0x1"_s, E::NaoNumero, 0}, {u"1e3"_s, E::NaoNumero, 0},
    };
    for (const auto& c : casos) {
        const LeituraInteiro l = leInteiro(c.texto);
        EXPECT_EQ(l.estado, c.estado) << c.texto.toStdString();
        // The valor is checked on failed readings too: "1 2" must leave 0, not the 1 read before
        // the blank.
        EXPECT_EQ(l.valor, c.valor) << c.texto.toStdString();
    }
}

} // namespace
