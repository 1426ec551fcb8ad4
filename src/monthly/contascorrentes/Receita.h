// What the revenue conta-corrente types (4, 5, 6 and 18) share: the
// revenue code as their queries group it and its check against the
// court's revenue table.
//
// The diário keeps its codes as they were typed. The queries read them
// through one expression: a code with dots, or longer than nine
// characters, becomes its first eight characters without the dots
// ("1.1.1.2.01.00" -> "11120100", "1112010099" -> "11120100"); any other
// code is read as stored ("111201009"). So codes that differ only in their
// dots group together, and the diário is never rewritten.
//
//   d.chaveDiario = {"BALCO", kCodigoReceita};
//   const QString c = classificacaoReceita(chave[1], kInvalido, v);
#pragma once

#include <QString>

namespace voxa::monthly::contascorrentes {

class VerificacaoLinha;

// The revenue code of a diário row (D.CODRE) as the revenue types read it.
inline constexpr const char* kCodigoReceita =
    "CASE WHEN D.CODRE LIKE '%.%' OR CHAR_LENGTH(TRIM(D.CODRE)) > 9 "
    "THEN SUBSTRING(REPLACE(TRIM(D.CODRE), '.', '') FROM 1 FOR 8) "
    "ELSE TRIM(TRAILING FROM D.CODRE) END";

// CLASSIFICACAO of a row: the code as read. A code the revenue table
// refuses (DEVOLVE_CODRE: unknown, synthetic or not a code at all, such
// as one with letters that no normalisation turns into digits) is the
// line `invalido` + code + " INVÁLIDO PARA AUDESP", marking the type
// failed. The code `isento`, when given, is not checked.
QString classificacaoReceita(const QString& codigo, const QString& invalido, VerificacaoLinha& v,
                             const QString& isento = QString());

} // namespace voxa::monthly::contascorrentes
