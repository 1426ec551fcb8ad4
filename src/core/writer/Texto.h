// Text helpers shared by every subsystem, with the exact contracts the
// generators and windows rely on (padding side, which characters stay or go).
// Positions count from 1 where a contract names them; "upper-casing" converts
// only the letters a to z.
#pragma once

#include <QChar>
#include <QString>

namespace voxa {

// Only the letters a-z upper-cased; every other character as it is.
QString maiusculasAZ(const QString& texto);

// The characters "0" to "9" of the text, in order.
QString SO_NUMEROS(const QString& texto);
// True when the text occurs inside "0123456789" (for one character: it is a
// digit); false for an empty text.
bool EH_DIGITO(const QString& texto);
// True when the text is empty or holds only blanks (" ").
bool EM_BRANCO(const QString& texto);
// The last n characters; the whole text when it is not longer than n.
QString DIREITA(const QString& texto, int n);
// The character repeated n times (empty for n <= 0).
QString REPLICA(int n, QChar caractere);
// "0" added on the left until the text is at least `tamanho` long; never cut.
QString PREENCHE_ZEROS(int tamanho, const QString& texto);
// The digits of the text padded on the left with "0" to `tamanho`; with more
// digits than that, the last `tamanho` of them.
QString NUMERO_COM_ZEROS(const QString& texto, int tamanho);
// Every blank replaced by "_".
QString TROCA_ESPACOS(const QString& texto);
// The last character upper-cased; empty for an empty text.
QString ULTIMO_CARACTER(const QString& texto);
// The folder with the folder separator ("/") appended when it is not empty
// and does not already end with one ("/" or "\").
QString INCLUI_BARRA(const QString& texto);
// Accents and signs replaced by plain letters or blanks (table in the source).
// A character outside ISO-8859-1 first becomes its look-alike (so a curly
// quote is removed like '"'); one without a look-alike stays when
// Windows-1252 holds it, else it becomes a blank.
QString TIRA_ACENTOS(const QString& texto);
// The text without the characters that are not allowed (control characters,
// "=", "<", ">", "_", accented letters other than the Portuguese ones ...).
QString FILTRA_CARACTERES(const QString& texto);
// The código de aplicação adjusted for the court: a code of group 264 or 265
// with a non-zero desdobro (characters 4 to 7) becomes group + "2" + desdobro.
// A blank code leaves `resultado` as it was; a 264/265 code whose characters
// 4 to 7 are not a whole number throws ConversionError.
void AJUSTA_CODIGO_APLICACAO(const QString& codigo, QString& resultado);

} // namespace voxa
