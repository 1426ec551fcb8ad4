// The creditor of the conta-corrente types that carry one (3, 9, 19 to 25):
// the document kind FORN_TIPO staged with two digits and the Credor element
// written as the generic identification its kind chooses.
//
//   const auto tipo = tipoCredor(fornTipo);          // "1" -> "01"
//   escreveCredor(saida, l.valores[0], l.valores[1]); // <Credor><gen:CNPJ Tipo="01">...
#pragma once

#include <QString>
#include <optional>

namespace voxa::monthly::contascorrentes {

class SaidaItens;

// FORN_TIPO as staged: the number with at least two digits ("1" -> "01",
// "12" -> "12"). Nothing when the text is empty or not a number.
std::optional<QString> tipoCredor(const QString& fornTipo);

// <Credor> with gen:CNPJ ("01"), gen:CPF ("02"), gen:IdentificacaoEspecial
// ("03") or gen:InscricaoGenerica (any other kind, empty included), each
// with the attribute Tipo and the child gen:Numero.
void escreveCredor(SaidaItens& saida, const QString& tipo, const QString& numero);

} // namespace voxa::monthly::contascorrentes
