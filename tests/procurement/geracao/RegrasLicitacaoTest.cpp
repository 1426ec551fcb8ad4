// The rules the licitação files share, as tables: the supplier rule, the
// bidders' result codes, the mappings of the stored texts (accents and mixed
// case included), the type-of-work rules, coordinates, the works quotes
// summed per supplier, and the resources declaration's flags and numbers.
#include "procurement/geracao/RegrasLicitacao.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao::licitacao;

namespace {

// Checks the shared licitação rules row by row, mostly by passing one stored text and comparing
// the code, flag or optional returned. The supplier rule and the quote summing work on the same
// Fornecedor type, and the quotes test passes one supplier through both to show that a missing
// document does not lose its quote. Amounts are built from text by a small helper that
// dereferences the parse result unchecked, so its literals must be valid numbers. The tests hold
// their data locally and depend on no order.
Money m(const char* texto) {
    return *Money::parse(texto);
}

TEST(RegrasLicitacao, IdentificacaoDoFornecedor) {
    using F = FalhaDocumento;
    using T = TipoDocumento;
    const struct {
        // The braces fill the supplier in this order: code, kind, document, foreign flag, foreign
        // document.
        Fornecedor f;
        // Whenever falha is set, the document returned is "0", so there is still a value to write.
        QString documento;
        // The element can survive a failure: supplier 18 has kind "01" and a blank number, and
        // keeps CNPJ together with SemDocumento.
        T elemento;
        F falha;
    } casos[] = {
        {{u"10"_s, u"01"_s, u"12345678000190"_s, u"N"_s, {}}, u"12345678000190"_s, T::CNPJ, F::Nenhuma},
        {{u"11"_s, u"02"_s, u"12345678909"_s, {}, {}}, u"12345678909"_s, T::CPF, F::Nenhuma},
        // "1" passes the kind check but only "01" chooses CNPJ.
        {{u"12"_s, u"1"_s, u"123"_s, {}, {}}, u"123"_s, T::OutroDoc, F::Nenhuma},
        {{u"13"_s, u"03"_s, {}, u" S "_s, u"P-778899"_s}, u"P-778899"_s, T::OutroDoc, F::Nenhuma},
        {{u"14"_s, u"03"_s, {}, u"S"_s, u"  "_s}, u"0"_s, T::OutroDoc, F::SemDocumentoEstrangeiro},
        {{u"15"_s, u"03"_s, u"999"_s, u"N"_s, {}}, u"0"_s, T::OutroDoc, F::TipoInvalido},
        // A kind that is not a number is neither CNPJ nor CPF: a line, never a crash.
        {{u"16"_s, u"1A"_s, u"999"_s, {}, {}}, u"0"_s, T::OutroDoc, F::TipoInvalido},
        {{u"17"_s, {}, {}, {}, {}}, u"0"_s, T::OutroDoc, F::TipoInvalido},
        // A CNPJ without its number is reported.
        {{u"18"_s, u"01"_s, u"   "_s, {}, {}}, u"0"_s, T::CNPJ, F::SemDocumento},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.f.codif.toStdString());
        const Identificacao r = identificaFornecedor(c.f);
        EXPECT_EQ(r.documento, c.documento);
        EXPECT_EQ(r.elemento, c.elemento);
        EXPECT_EQ(r.falha, c.falha);
    }
    // The message carries the supplier code and ends in a colon and a blank, which are part of the
    // exact comparison.
    EXPECT_EQ(
        mensagemDocumento(F::TipoInvalido, u"15"_s),
        u"Licitação: Rever o cadastro do fornecedor com código \"15\", não se enquadra nos tipos: \"CNPJ\", "
        "\"CPF\" ou \"Documento Estrangeiro\" para o Processo Licitatório: "_s);
    EXPECT_EQ(mensagemDocumento(F::SemDocumentoEstrangeiro, u"14"_s),
              u"Licitação: Rever o cadastro do fornecedor com código \"14\", não informado o \"Documento "
              "Estrangeiro\" para o Processo Licitatório: "_s);
    // No failure gives an empty message, even when a code is passed.
    EXPECT_TRUE(mensagemDocumento(F::Nenhuma, u"1"_s).isEmpty());
    EXPECT_EQ(tipoLicitante(u" 01"_s), TipoLicitante::CNPJ);
    EXPECT_EQ(tipoLicitante(u"02"_s), TipoLicitante::CPF);
    // As with supplier 12 above, a "1" without its leading zero is not taken as CNPJ.
    EXPECT_EQ(tipoLicitante(u"1"_s), TipoLicitante::Estrangeiro);
}

TEST(RegrasLicitacao, ResultadoDaHabilitacao) {
    const struct {
        int codigo;
        QString motivo;
        // Code 3 needs a reason: with a blank motivo it becomes 5, and with "Documento vencido" it
        // stays 3. The other codes pass through unchanged.
        int resultado;
        bool motivoEscrito, compatibilidade;
    } casos[] = {
        {3, u"  "_s, 5, false, false}, {3, u"Documento vencido"_s, 3, true, false},
        {1, {}, 1, true, false},       {2, {}, 2, false, true},
        {6, {}, 6, false, true},       {4, u"x"_s, 4, false, false},
        {0, {}, 0, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const int r = resultadoHabilitacao(c.codigo, c.motivo);
        EXPECT_EQ(r, c.resultado);
        // Both flags are asked of the result, not of the stored code. For 3 with a blank motivo
        // the question is therefore about 5, which carries no reason.
        EXPECT_EQ(levaMotivo(r), c.motivoEscrito);
        EXPECT_EQ(levaCompatibilidade(r), c.compatibilidade);
    }
}

TEST(RegrasLicitacao, CompatibilidadeComOMercado) {
    const QString pesquisa = u"Fonte pesquisa de preços de mercado / cotação de preços."_s;
    const struct {
        // The optional separates a missing value from a stored one. With both missing the answer
        // is "S" with the standard source text, while "N" without a source keeps the source empty.
        // A lower-case "s" does not count as yes.
        std::optional<QString> compativel, fonte;
        Mercado esperado;
    } casos[] = {
        {std::nullopt, std::nullopt, {u"S"_s, pesquisa}},
        {u"S"_s, u"Banco de preços"_s, {u"S"_s, u"Banco de preços"_s}},
        {u"N"_s, u"Painel"_s, {u"N"_s, u"Painel"_s}},
        {u"N"_s, std::nullopt, {u"N"_s, {}}},
        {u"s"_s, std::nullopt, {u"N"_s, {}}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(compativelMercado(c.compativel, c.fonte), c.esperado);
}

TEST(RegrasLicitacao, ValidadeDoRegistro) {
    // Day, month and year are expected in that order, with slashes or dots and with one-digit
    // parts allowed. A day that does not exist, such as 31/02/2024, gives std::nullopt instead of
    // moving on to March.
    const std::pair<QString, std::optional<QDate>> datas[] = {
        {u"31/12/2024"_s, QDate(2024, 12, 31)}, {u" 1.2.2025 "_s, QDate(2025, 2, 1)},
        {u"31/02/2024"_s, std::nullopt},        {u"2024-12-31"_s, std::nullopt},
        {u"12/2024"_s, std::nullopt},           {{}, std::nullopt},
    };
    for (const auto& [texto, esperado] : datas)
        EXPECT_EQ(dataDoTexto(texto), esperado) << texto.toStdString();
    // Months are counted by calendar month, ignoring the days: 31 January to 1 February is 1, and
    // 15 March 2024 to 14 March 2025 is 12 although a day is missing.
    EXPECT_EQ(mesesEntre(QDate(2024, 1, 31), QDate(2024, 2, 1)), 1);
    EXPECT_EQ(mesesEntre(QDate(2024, 3, 15), QDate(2025, 3, 14)), 12);
    EXPECT_EQ(mesesEntre(QDate(2024, 3, 15), QDate(2024, 3, 31)), 0);
}

TEST(RegrasLicitacao, TextosDaLicitacao) {
    const struct {
        QString texto;
        // Case is folded for accented capitals too, so "SERVIÇOS" matches, but a missing cedilla
        // gives Nenhum.
        TipoObjeto objeto;
    } objetos[] = {
        {u"Compras e Serviços"_s, TipoObjeto::ComprasServicos},
        {u" COMPRAS E SERVIÇOS DE TI "_s, TipoObjeto::ComprasServicosTI},
        {u"obras e serviços de engenharia"_s, TipoObjeto::Obra},
        {u"Obras e Servicos de Engenharia"_s, TipoObjeto::Nenhum},
        {{}, TipoObjeto::Nenhum},
    };
    for (const auto& c : objetos)
        EXPECT_EQ(tipoObjeto(c.texto), c.objeto) << c.texto.toStdString();

    // The full stop is part of the match: "Art. 16" gives "16", while "Art 16" gives an empty
    // text.
    const std::pair<QString, QString> lrf[] = {
        {u"Art. 16"_s, u"16"_s},
        {u" ART. 17"_s, u"17"_s},
        {u"NÃO SE ENQUADRA NAS ANTERIORES"_s, u"NE"_s},
        {u"Não se enquadra nas anteriores"_s, u"NE"_s},
        {u"Art 16"_s, {}},
        {{}, {}},
    };
    for (const auto& [texto, esperado] : lrf)
        EXPECT_EQ(especieLrf(texto), esperado) << texto.toStdString();

    // The whole phrase is needed; "tratamento diferenciado" without its second half gives an empty
    // text.
    const std::pair<QString, QString> autorizacoes[] = {
        {u"Não se aplica"_s, u"NA"_s},
        {u"LICITAÇÃO EXCLUSIVA"_s, u"S"_s},
        {u" Tratamento diferenciado / simplificado "_s, u"N"_s},
        {u"tratamento diferenciado"_s, {}},
    };
    for (const auto& [texto, esperado] : autorizacoes)
        EXPECT_EQ(autorizacaoSecretaria(texto), esperado) << texto.toStdString();

    // Purchases and works share one answer, so "Dispensa" and " OBRA DISPENSA" agree. A
    // competitive modality such as "Convite" gives Nenhuma.
    EXPECT_EQ(contratacaoDireta(u"Dispensa"_s), ContratacaoDireta::Dispensa);
    EXPECT_EQ(contratacaoDireta(u" OBRA DISPENSA"_s), ContratacaoDireta::Dispensa);
    EXPECT_EQ(contratacaoDireta(u"Inexigibilidade"_s), ContratacaoDireta::Inexigibilidade);
    EXPECT_EQ(contratacaoDireta(u"Convite"_s), ContratacaoDireta::Nenhuma);
}

TEST(RegrasLicitacao, FundamentoDaLei8666) {
    const struct {
        QString artigo, licit;
        // The code cannot be worked out from the numeral alone: xiv gives 14 and xxxiii gives 33,
        // but vi, ix, xix and xxix give 903. The items of art. 25 continue after 33, from 34 to
        // 37. With a blank article the licit text picks the fallback, 904 for inexigibilidade and
        // 903 for dispensa.
        int codigo;
    } casos[] = {
        {u"Art. 24, I, Lei 8666/93"_s, u"DISPENSA"_s, 1},
        {u"art. 24, ii, lei 8666/93"_s, u"dispensa"_s, 2},
        {u"art. 24, v, lei 8666/93"_s, u"dispensa"_s, 5},
        {u"art. 24, vi, lei 8666/93"_s, u"dispensa"_s, 903},
        {u"art. 24, vii, lei 8666/93"_s, u"dispensa"_s, 7},
        {u"art. 24, ix, lei 8666/93"_s, u"dispensa"_s, 903},
        {u"art. 24, xiv, lei 8666/93"_s, u"dispensa"_s, 14},
        {u"art. 24, xix, lei 8666/93"_s, u"dispensa"_s, 903},
        {u"art. 24, xxvii, lei 8666/93"_s, u"dispensa"_s, 27},
        {u"art. 24, xxix, lei 8666/93"_s, u"dispensa"_s, 903},
        {u"art. 24, xxxiii, lei 8666/93"_s, u"dispensa"_s, 33},
        {u"Art. 25"_s, u"inexigibilidade"_s, 34},
        {u"art. 25, i, lei 8666/93"_s, u"inexigibilidade"_s, 35},
        {u"art. 25, ii, lei 8666/93"_s, u"inexigibilidade"_s, 36},
        {u"ART. 25, III, LEI 8666/93"_s, u"inexigibilidade"_s, 37},
        {u"Chamada Publica - Lei Federal 11.9847/2009"_s, u"dispensa"_s, 38},
        {u"chamada publica - lei federal 11.947/2009"_s, u"dispensa"_s, 903},
        {u"  "_s, u"Inexigibilidade"_s, 904},
        {{}, u"dispensa"_s, 903},
    };
    for (const auto& c : casos)
        EXPECT_EQ(fundamentoLei8666(c.artigo, c.licit), c.codigo) << c.artigo.toStdString();
}

TEST(RegrasLicitacao, TiposDeExecucaoVeiculosERespostas) {
    // The accents must be as listed for each text: "Execução direta" gives "1" and "execucao
    // direta" nothing, yet the entry for "Concessao publica" is itself without accents. Unknown
    // texts give an empty code.
    const std::pair<QString, QString> execucoes[] = {
        {u"Execução direta"_s, u"1"_s},
        {u"EMPREITADA POR PREÇO GLOBAL"_s, u"2"_s},
        {u"empreitada por preço unitário"_s, u"3"_s},
        {u"Tarefa "_s, u"4"_s},
        {u"Empreitada integral"_s, u"5"_s},
        {u"Contratação integrada (RDC)"_s, u"6"_s},
        {u"Concessao publica com obra de engenharia"_s, u"7"_s},
        {u"Não se aplica"_s, u"8"_s},
        {u"execucao direta"_s, {}},
        {{}, {}},
    };
    for (const auto& [texto, esperado] : execucoes)
        EXPECT_EQ(codigoTipoExecucao(texto), esperado) << texto.toStdString();

    // Code 3 serves both "outros" and any text not recognised, so "Internet" and an empty text end
    // there.
    const std::pair<QString, int> veiculos[] = {
        {u"Diário Oficial da União"_s, 1},
        {u"JORNAL DE GRANDE CIRCULAÇÃO"_s, 2},
        {u"outros"_s, 3},
        {u"Jornal regional"_s, 4},
        {u"Diário Oficial do Estado"_s, 5},
        {u"Quadro de aviso"_s, 6},
        {u"diário oficial do município"_s, 7},
        {u"Internet"_s, 3},
        {{}, 3},
    };
    for (const auto& [texto, esperado] : veiculos)
        EXPECT_EQ(veiculoPublicacao(texto), esperado) << texto.toStdString();

    // The second member of Resposta is true when nothing was stored. A blank text and an "x" are
    // both written "N", but only the blank one raises the flag.
    const std::pair<QString, Resposta> respostas[] = {
        {u"S"_s, {u"S"_s, false}}, {u"N"_s, {u"N"_s, false}}, {u" S "_s, {u"S"_s, false}},
        {u"x"_s, {u"N"_s, false}}, {u"s"_s, {u"N"_s, false}}, {u"  "_s, {u"N"_s, true}},
        {{}, {u"N"_s, true}},
    };
    for (const auto& [texto, esperado] : respostas)
        EXPECT_EQ(respostaSimNao(texto), esperado) << texto.toStdString();
}

TEST(RegrasLicitacao, TiposDeObra) {
    using L = ListaTipoObra;
    const struct {
        QString topico, codigo;
        // Without a topico the codigo alone picks the list, and codes such as 3 and 15 give
        // nothing. With a topico, the topico picks it: "Reforma" with "7" gives std::nullopt,
        // although "7" alone is accepted. The codigo is read as a number, so "03" is 3.
        std::optional<TipoObra> tipo;
    } casos[] = {
        {{}, u"7"_s, TipoObra{L::AssessoriasConsultoriasTecnicas, 7}},
        {u"  "_s, u"8"_s, TipoObra{L::AuditoriaObrasServicosEngenharia, 8}},
        {{}, u"4"_s, TipoObra{L::EstudosViabilidadeTecnicaEconomica, 4}},
        {{}, u"14"_s, TipoObra{L::Outros, 14}},
        {{}, u"3"_s, std::nullopt},
        {{}, u"15"_s, std::nullopt},
        {u"Conserto, instalação ou manutenção em:"_s, u"1"_s, TipoObra{L::ConsertoInstalacaoManutencaoEm, 1}},
        {u"conservação, reparação ou manutenção de:"_s, u"2"_s,
         TipoObra{L::ConservacaoReparacaoManutencaoDe, 2}},
        {u"Construção, reforma ou ampliação de: "_s, u"03"_s, TipoObra{L::ConstrucaoReformaAmpliacaoDe, 3}},
        // Only A to Z are lower-cased: the accented capitals stay capitals.
        {u"CONSTRUÇÃO, REFORMA OU AMPLIAÇÃO DE:"_s, u"3"_s, std::nullopt},
        {u"Reforma"_s, u"7"_s, std::nullopt},
    };
    for (const auto& c : casos) {
        // Many rows have an empty topico, so both texts are joined to tell the rows apart in a
        // failure.
        SCOPED_TRACE((c.topico + u'/' + c.codigo).toStdString());
        EXPECT_EQ(tipoObra(c.topico, c.codigo), c.tipo);
    }
}

TEST(RegrasLicitacao, Coordenadas) {
    // The sign is dropped, a comma becomes a point, and the text is padded or cut to nine digits:
    // "-7.1" gives "7.10000000". Digits are cut, not rounded, so "-23.550519999" ends in 5199 and
    // not in 5200.
    const std::pair<QString, std::optional<QString>> casos[] = {
        {u"-23,5505"_s, u"23.5505000"_s}, {u"-46.633308"_s, u"46.6333080"_s},
        {u"-7.1"_s, u"7.10000000"_s},     {u"-23.550519999"_s, u"23.5505199"_s},
        {u" -22 "_s, u"220000000"_s},     {u"-22.88O0"_s, std::nullopt},
        {u"sul"_s, std::nullopt},         {u"-"_s, std::nullopt},
        {u"23.5.1"_s, std::nullopt},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(coordenada(texto), esperado) << texto.toStdString();
}

TEST(RegrasLicitacao, CotacoesDoLotePorFornecedor) {
    // Codes "20" and "7" are chosen so that numeric and text order differ: as text, "20" would
    // come first.
    const Fornecedor a{u"20"_s, u"01"_s, u"11111111000111"_s, {}, {}};
    const Fornecedor b{u"7"_s, u"02"_s, u"22222222222"_s, {}, {}};
    const Fornecedor semDocumento{u"30"_s, u"01"_s, {}, {}, {}};
    const QDate d1(2024, 3, 1), d2(2024, 3, 9), d3(2024, 2, 20);
    // Each row holds supplier, unit price, quantity, unit and date. The suppliers are interleaved,
    // and the later row of b has the earlier date, so taking the last date seen would fail.
    const std::vector<CotacaoItem> linhas{
        {a, m("10.5"), m("2"), u"UN"_s, d1},         {b, m("3.33333"), m("3"), u"UN"_s, d2},
        {{}, std::nullopt, m("4"), u"UN"_s, {}}, // an item without a quote
        {a, m("1.25"), m("4"), u"CX"_s, d2},         {b, m("5"), m("1"), u"CX"_s, d3},
        {semDocumento, m("2"), m("2"), u"UN"_s, d3},
    };
    // Supplier a sums 10.5 × 2 + 1.25 × 4 = 26. For b, 3.33333 × 3 + 5 would be 14.99999 in full;
    // the total has four decimals and must be 14.9999, not 15.
    const std::vector<CotacaoLote> esperado{
        // by supplier code: 7 before 20; each dated by its own latest quote
        {b, m("14.9999"), d2},
        {a, m("26"), d2},
        // a supplier without document keeps its quote; the rule reports it
        {semDocumento, m("4"), d3},
    };
    EXPECT_EQ(cotacoesPorFornecedor(linhas), esperado);
    // This row has a price and a date, so it is the empty supplier alone that keeps it out.
    EXPECT_TRUE(cotacoesPorFornecedor({{{}, m("1"), m("1"), u"UN"_s, d1}}).empty());
    EXPECT_EQ(identificaFornecedor(semDocumento).falha, FalhaDocumento::SemDocumento);
}

TEST(RegrasLicitacao, RecursosEConvenios) {
    EXPECT_TRUE(recursoConta(u"S"_s));
    // This flag is compared as stored, without trimming: " S" is refused here, though
    // respostaSimNao takes " S " as yes.
    for (const QString& f : {u"s"_s, u" S"_s, u"N"_s, QString()})
        EXPECT_FALSE(recursoConta(f)) << f.toStdString();

    using A = ArquivoLicitacao;
    const struct {
        A arquivo;
        bool estadual;
        // The digits are kept and one zero is put in front, whatever the length: "123" gives
        // "0123" and "45/2016-A" gives "0452016". The zero is left out when the file is
        // RegistroPreco and the agreement is estadual; either condition alone is not enough.
        QString numero, esperado;
    } casos[] = {
        {A::RegistroPreco, true, u"12"_s, u"12"_s},
        {A::RegistroPreco, false, u"12"_s, u"012"_s},
        {A::Licitacao, true, u"12"_s, u"012"_s},
        {A::Dispensa, true, u"123"_s, u"0123"_s},
        {A::Dispensa, false, u"45/2016-A"_s, u"0452016"_s},
    };
    for (const auto& c : casos)
        EXPECT_EQ(numeroConvenio(c.numero, c.arquivo, c.estadual), c.esperado) << c.numero.toStdString();

    // Letters are skipped and the digits left are read as one number. No digits, or a value beyond
    // the int range, gives std::nullopt; 2147483647 is the largest int and still passes.
    EXPECT_EQ(numeroDosDigitos(u"A12"_s), 12);
    EXPECT_EQ(numeroDosDigitos(u"abc"_s), std::nullopt);
    EXPECT_EQ(numeroDosDigitos(u"12345678901"_s), std::nullopt);
    EXPECT_EQ(numeroDosDigitos(u"2147483647"_s), 2147483647);
}

} // namespace
