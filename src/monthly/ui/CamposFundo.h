// Small pieces shared by the investment-fund windows and their lookups: the
// behaviour of their edit fields (numbers and dates through the shared
// fields of gui/widgets/CamposDigitados.h, upper case, leaving a field,
// masked texts), their grids with the family's row colours, their boxes and
// the entity lookup.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace voxa::db {
class Connection;
}
namespace voxa::ui {
class CampoData;
}

namespace voxa::monthly::ui::campos {

// A line edit named and bound to the field `nome`.
QLineEdit* edit(QWidget* dono, const char* nome);

// A numeric edit (voxa::ui::CampoValor) named and bound to the field
// `nome`, holding at most `casas` decimals.
QLineEdit* valor(QWidget* dono, const char* nome, int casas);
// A stored value shown in a numeric edit's form; other edits show it as it is.
void mostraValor(QLineEdit* e, const QString& guardado);
// What an edit saves: a numeric edit's value in its form ("1234.56"), other
// edits' text trimmed.
QString textoValor(const QLineEdit* e);
// A count (quota holders, days, months): digits only.
void soInteiro(QLineEdit* e);
// What is typed is shown in capitals.
void maiusculas(QLineEdit* e);
// `acao` runs when the user leaves the control (voxa::ui::aoSair).
void aoSair(QWidget* w, std::function<void()> acao);
// Gives the focus back to `w` once the current event is over (a check that
// failed on leaving it).
void voltaFoco(QWidget* w);

// The edit's text; a masked edit without any digit typed is empty.
QString texto(const QLineEdit* e);

// The edit masks of a CNPJ and a CPF ("99.999.999/9999-99", "999.999.999-99").
QString mascaraCnpj();
QString mascaraCpf();

// A date edit that can be empty (shown blank).
voxa::ui::CampoData* novaData(QWidget* dono, const QString& nome);
// "yyyy-MM-dd", or "" when empty.
QString textoData(const voxa::ui::CampoData* d);
void poeData(voxa::ui::CampoData* d, const QString& iso);

// A combo box's value by position in `valores` ("" with nothing chosen) and back.
QString valorCombo(const QComboBox* c, const QStringList& valores);
void poeCombo(QComboBox* c, const QStringList& valores, const QString& valor);

// A read-only, whole-row grid.
QTableView* novaGrade(QWidget* dono, const QString& nome, QStandardItemModel* modelo);
// Fills the grid's model: black text, rows alternating RGB 239,239,230 (the
// first) and 247,247,239; the selected row on 247,222,156 (the grid's
// style); each column as wide as its content.
void preencheGrade(QTableView* grade, const QStringList& titulos, const std::vector<QStringList>& linhas);

// Boxes: a warning titled "Atenção", a notice, an error.
void aviso(const QString& texto);
void informa(const QString& texto);
void erro(const QString& texto);

// Runs `gravacao` (a save or a delete, on the window's worker, that ends in
// its one commit or writes nothing): nothing when it went through, the text
// of its failure otherwise. Once through, what it wrote stands: a cancel
// that came while its commit ran is too late (db::Execucao::concluiTrabalho).
// A cancel or an abandon of the work goes on up.
std::optional<QString> falhaDe(const std::function<void()>& gravacao);

// The entity lookup; the chosen entity's code and name.
std::optional<std::pair<QString, QString>> escolheEntidade(db::Connection& con, QWidget* dono);

} // namespace voxa::monthly::ui::campos
