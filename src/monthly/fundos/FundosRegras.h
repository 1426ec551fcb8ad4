// The rules of the investment-fund files that need no database: the value
// forms of the fund elements, the 22 fund categories with their labels and
// the element each falls into, the file names and the texts of the log.
#pragma once

#include "core/base/Money.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace voxa::monthly::fundos {

// ---- value forms -----------------------------------------------------------
// Quota quantity: the stored value rounded to six decimals, "0.000000".
QString quantidadeCotas(double valor);
// Plain number: as many decimals as the value needs, '.' as separator, no
// exponent ("12.5", "3", "0.000125").
QString numeroSimples(double valor);
// The digits of a text (CNPJ, CPF, SELIC code).
QString soNumeros(const QString& texto);

// ---- categories (TABFUNDOINVEST.RENDAFIXA) --------------------------------
enum class GrupoCategoria { RendaFixa, RendaVariavel, Imoveis, Nenhum };
inline constexpr int kNumCategorias = 22;
// The element a category is written under: 1 .. 13 RendaFixa, 14 .. 20
// RendaVariavel, 21 .. 22 Imoveis; anything above 22 none. An empty
// category counts as 0 (RendaFixa), and is reported by the generator.
GrupoCategoria grupoCategoria(int codigo);
// The label the cadastre window lists for code 1 .. 22 (empty otherwise).
QString rotuloCategoria(int codigo);
// Categories without value at risk and volatility in the movement file
// (the federal bonds and the savings account).
bool semRisco(int codigo);

// ---- redemption term (PRAZORESGATETIPO) ----------------------------------
enum class TipoPrazo { Dias, Anos, Data, Indefinido, Nenhum };
TipoPrazo tipoPrazo(const QString& valor);

// ---- file names --------------------------------------------------------------
QString nomeArquivoCadastro(int exercicio, const QString& mm, int entidade);
QString nomeArquivoMovimento(int exercicio, const QString& mm, int entidade);

// ---- texts ---------------------------------------------------------------------
namespace texto {
extern const QString TituloCadastro;         // "Cadastro de Fundo de Investimento"
extern const QString TituloMovimento;        // "Movimento de Fundo de Investimento"
extern const QString TipoDocumentoCadastro;  // "Cadastro de Fundos de Investimento"
extern const QString TipoDocumentoMovimento; // "Fundos de Investimento"
extern const QString NenhumDado;             // "Nenhum dado a declarar"
extern const QString PrazoIndefinido;        // "Prazo indefinido"

QString cadastroSemPrazo(std::int64_t codfi);
QString cadastroObservacaoCurta(std::int64_t codfi);
QString cadastroTipoEnvioInvalido(std::int64_t codfi, const QString& tipo);
QString cadastroCategoriaInvalida(std::int64_t codfi);
QString movimentoSemPrazo(std::int64_t codfi);
QString movimentoSemCotistas(std::int64_t codfi);
QString movimentoSemPatrimonio(std::int64_t codfi);
QString movimentoObservacaoCurta(std::int64_t codfi);
} // namespace texto

} // namespace voxa::monthly::fundos
