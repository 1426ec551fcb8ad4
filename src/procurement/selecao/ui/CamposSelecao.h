// The filter fields of the selection window: the texts of masked fields as
// the searches take them, the completion of a typed process number, and the
// masks of the fields.
#pragma once

#include <QString>

class QLineEdit;

namespace voxa::procurement::selecao::ui {

// Masks of the filter fields (digits optional, '_' shown for a blank).
inline constexpr const char* kMascaraProcesso = "000000/00;_"; // licitação "NNNNNN/AA"
inline constexpr const char* kMascaraContrato = "0000/00;_";   // contract and instrument numbers
inline constexpr const char* kMascaraTermo = "00000/00;_";     // termo aditivo
inline constexpr const char* kMascaraData = "00/00/0000;_";    // date bounds

// The text of a field as the searches read it: a masked field keeps its
// literals and gives a blank for every position not typed ("      /  " when
// nothing was typed, so "/" once trimmed); other fields their text.
QString textoDoCampo(const QLineEdit* campo);

// The completion of "Proc. Licitatório" when the field is left.
struct ProcessoCompletado {
    enum class Estado {
        NadaDigitado, // blank or the empty mask: the field stays as it is
        Completo,     // `texto` is "NNNNNN/AA"
        Invalido,     // `texto` is the message to show; the field stays
    };
    Estado estado = Estado::NadaDigitado;
    QString texto;
};

// The number is the digits of the first six characters, written with six
// digits; the year the two characters after the '/' when typed, otherwise
// the last two digits of the exercise (CADCLI.MEXER).
ProcessoCompletado completaProcesso(const QString& digitado, const QString& exercicio);

} // namespace voxa::procurement::selecao::ui
