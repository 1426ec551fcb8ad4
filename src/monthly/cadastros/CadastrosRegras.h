// The rules of the cadastros contábeis file that need no database: the
// classification of a supplier's document by its number of digits (shared
// with the supplier-document normalisation of the monthly data module), the
// application codes, the account kind, the number-and-year
// rule, the convênio number, the modality code, the amendment value and the
// file names.
#pragma once

#include "core/base/Money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace voxa::monthly::cadastros {

// ---- Bank domiciles --------------------------------------------------------------

// The account kind by the first four characters of its court account.
int tipoContaCorrente(const QString& balco);

// FONGRUPO written with at least two digits; "01" when empty.
QString fonteRecursos(const QString& fongrupo);

// ---- Application codes -------------------------------------------------------------

// The application-code text of a group and desdobro ("11000" for group 001).
QString codigoAplicacaoTexto(const QString& grupo, const QString& desdobro);

// The CodigoAplicacao pair of a group and desdobro: plain or FUNDEB.
struct CodigoAplicacao {
    bool fundeb = false;
    int fixo = 0;
    int variavel = 0;
    bool operator==(const CodigoAplicacao&) const = default;
};
CodigoAplicacao codigoAplicacao(const QString& grupo, const QString& desdobro);

// ---- Numbers ---------------------------------------------------------------------

// A number with its year from a free text: "0012/17" gives "0012/2017",
// "45/98" "45/1998", "10/2016" "10/2016". A text without a year after a
// separator takes the exercise ("123" gives "123/" + exercise); a text
// without digits gives "0/0000".
QString formataAno(const QString& texto, int exercicio);

// A convênio's number: as stored when the settings say so, else its digits
// (or the stored text when it has none).
QString numeroConvenio(const QString& numero, bool comoGuardado);

// TipoConvenio: the stored kind when it is 1 to 6, else "9".
QString tipoConvenio(const QString& tipo);

// The licitação modality code of a modality text (9 when empty, 0 when unknown).
int codigoModalidade(const QString& modalidade);
// Codes 5, 6 and 9 are expenses without a licitação.
bool semLicitacao(int codigo);

// An amendment's value as the file carries it, for the four amendment
// forms alike: with its sign (a reduction stays a reduction).
Money valorAditamento(Money valor);

// ---- File names -------------------------------------------------------------------

struct NomeArquivo {
    QString pacote; // "BALANCETE-ISOLADO" / "BALANCETE-CONJUNTO"
    QString anoSchema;
    int mes = 0;
    QString mesTexto; // as the month list shows it
    bool reenvio = false;
};
QString nomeArquivoCadastros(const NomeArquivo& n);
// The older names of the same file, removed once the new one is in place.
QStringList nomesAntigosCadastros(const NomeArquivo& n);

} // namespace voxa::monthly::cadastros
