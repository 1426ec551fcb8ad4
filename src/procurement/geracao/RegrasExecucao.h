// The rules of the execução file that need no database and no document:
// which section the licitação's object type gives, which alternative each
// answer of the execução writes, the reading of the numbers the table keeps
// as text, and the texts of the error lines.
//
//   secaoDoTipoObjeto(u"Compras e Serviços de TI")   -> SecaoExecucao::ComprasTI
//   paralisacao(u"NA", SecaoExecucao::Compras)       -> Paralisacao::NaoObra
//   leInteiro(u" 3 ")                                 -> {Ok, 3}
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace voxa::procurement::geracao::execucao {

// The record's body, by the licitação's object type (CADLIC.TIPOOBJETOTCE).
enum class SecaoExecucao {
    Compras,   // 'Compras e Serviços': ExecucaoComprasServico
    ComprasTI, // 'Compras e Serviços de TI': ExecucaoComprasServicoTI
    Obras,     // 'Obras e Serviços de Engenharia': ExecucaoObrasEngenharia
};

// The section of a type, compared exactly (case and accents as written)
// after trimming; nothing for an empty or unknown type.
std::optional<SecaoExecucao> secaoDoTipoObjeto(const QString& tipo);

// The answers below compare the column's value after trimming.

// ACORDOCRONOGRAMA: 'S' the schedule was kept; anything else, null
// included, it was not (with the reason and whether the administration
// accepted it).
enum class Cronograma { Sim, Nao };
Cronograma cronograma(const QString& acordo);

// OBRAPARALISADA: 'S' stopped (with the reason); 'NA' "not a work" in the
// purchases and services section only; anything else not stopped.
enum class Paralisacao { Sim, Nao, NaoObra };
Paralisacao paralisacao(const QString& valor, SecaoExecucao secao);

// INEXECUCAOCONTRATO: 'S' total ("T", with reason and sanctions), 'P'
// partial ("P", with reason), anything else, null included, none ("N").
enum class Inexecucao { Total, Parcial, Nao };
Inexecucao inexecucao(const QString& valor);

// "S" when the column is 'S', otherwise "N".
QString simNao(const QString& valor);
// True when the column is 'S' (the service and measurement pairs).
bool sim(const QString& valor);

// A whole number the table keeps as text (SITUACAO, FORMARECEBIMENTO,
// TIPOENTREGA): blanks around are ignored; an empty text and one that is not
// a decimal integer are told apart for the error line.
struct LeituraInteiro {
    enum class Estado { Ok, Vazio, NaoNumero };
    Estado estado = Estado::Vazio;
    int valor = 0; // 0 unless Ok
};
LeituraInteiro leInteiro(const QString& texto);

// What a required date that is empty is written as, together with its error
// line.
inline const QDate kDataAusente{1, 1, 1};

// The texts of the error lines. `registro` names the record with its
// article ("a Execução: 5 do Processo Licitatório: 000001/17").
QString registroExecucao(int id, const QString& proclic);
QString registroLiquidacao(int numsub, int empenho, int execucao);
QString registroEmpenho(int empenho, int execucao);
// The licitação has no object type.
QString erroTipoObjetoVazio(const QString& proclic);
// The licitação's object type is none of the three.
QString erroTipoObjetoDesconhecido(const QString& proclic, const QString& tipo);
// `tipo`: the record kind the line starts with ("Execução", "Liquidação").
QString erroCampoVazio(const QString& tipo, const QString& rotulo, const QString& registro);
QString erroNaoNumero(const QString& tipo, const QString& rotulo, const QString& valor,
                      const QString& registro);

} // namespace voxa::procurement::geracao::execucao
