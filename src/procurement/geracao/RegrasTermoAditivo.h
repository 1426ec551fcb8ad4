// The rules of the termo aditivo file that need no database: the court code
// of an amendment (the exercise year followed by a nine-digit sequence,
// continued within a run), the readings of stored texts that must be numbers,
// the clean texts, and the error lines of the checks with their remedies.
//
//   atribuiCodigos({"", "2017000000004", ""}, maiorCodigo(2017, {2017000000004}))
//   // {2017000000005 new, 2017000000004 kept, 2017000000006 new}
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace voxa::procurement::geracao::aditivo {

// The first code of a year less one: the year followed by nine zeros.
std::int64_t codigoBase(int exercicio);

// A stored court code as a number: blanks around it ignored, digits only, at
// most 18 of them. Nothing for anything else (letters, signs, an empty text,
// a number too long for the file's 64-bit element).
std::optional<std::int64_t> codigoTce(const QString& texto);

// Where the new codes of a run start: the highest of the entity's codes
// (of every year) and the exercise year followed by nine zeros, which is what
// the amendment being coded counts as.
std::int64_t maiorCodigo(int exercicio, const std::vector<std::int64_t>& codigosDaEntidade);

// The code of each amendment of a file, in file order: an amendment that
// holds a code (`gravados`, as stored; blank when none) keeps it, the others
// get new ones. The first new code is `maximo` plus one, each next one the
// last given plus one; a kept code does not move the sequence. A stored code
// that is not a number (codigoTce) is `invalido` and counts 0.
struct CodigoDoTermo {
    std::int64_t codigo = 0;
    bool novo = false;
    bool invalido = false;
    friend bool operator==(const CodigoDoTermo&, const CodigoDoTermo&) = default;
};
std::vector<CodigoDoTermo> atribuiCodigos(const std::vector<QString>& gravados, std::int64_t maximo);

// The amendment's number: the first five characters of its term as a whole
// number ("00002/17" gives 2). Nothing when they are not one ("2/17").
std::optional<int> numeroDoTermo(const QString& termo);

// A publication medium: the court's code of the medium, a whole number.
std::optional<int> veiculoPublicacao(const QString& texto);

// A text as the file takes it: accents and signs replaced by plain letters,
// the character 31 removed, then its first `limite` characters.
QString textoLimpo(const QString& texto, int limite);

// The checks of one amendment, in the order the file's elements take them.
enum class Verificacao {
    CodigoInvalido,          // a stored court code that is not a number
    NumeroInvalido,          // the term's first five characters are no number
    DescricaoVazia,          // DESCRICAO blank
    TipoVazio,               // TIPO_TCE empty
    InicioVigenciaVazio,     // DATAABERTURA empty
    FimVigenciaVazio,        // DATAENCERRAMENTO empty
    AssinaturaVazia,         // DTLAN empty
    DataEmpenhoVazia,        // an empenho without its date
    DataAutorizacaoVazia,    // authorised ('S') without DTAUTORIZ
    VeiculoInvalido,         // a publication medium that is not a number
    DataPublicacaoVazia,     // a publication without its date
    SemAssinanteContratante, // no signer of the contracting side
    SemAssinanteContratado,  // no signer of the contracted side
};

// One failed check: what failed, the amendment it names, and the value that
// did not convert (quoted in the line) where there is one.
struct FalhaTermo {
    Verificacao verificacao;
    QString contrato;
    QString termo;
    QString valor;
    friend bool operator==(const FalhaTermo&, const FalhaTermo&) = default;
};

// The memo lines of a failed check: the message naming the amendment, the
// remedy "Solução: ..." and, for most checks, an empty line.
QStringList linhasDaFalha(const FalhaTermo& falha);

// The registration refused because a code given in the run was taken by
// another generation meanwhile: the message for the user, and one line per
// code naming both amendments.
QString mensagemCodigoEmUso();
QString linhaCodigoEmUso(std::int64_t codigo, const QString& contrato, const QString& termo,
                         const QString& outroContrato, const QString& outroTermo);

} // namespace voxa::procurement::geracao::aditivo
