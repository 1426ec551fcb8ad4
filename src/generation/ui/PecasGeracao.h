// Pieces the generation windows share (the monthly, procurement, planning
// and yearly balances windows): the title band, a button with a standard icon, the
// two log pages ("Log Arquivos" with the files' rows, "Log Erros" with the
// error memo and "Imprimir Erros"), the legend of the row states, the status
// label and progress bars, and the keys of the entity field and the refusal
// of a run whose entity the field does not show.
//
//   const PaginasLog p = montaPaginasLog(this, {320, 70});
//   connect(p.imprimir, &QPushButton::clicked, this, &Janela::imprime);
#pragma once

#include "generation/LogGeracao.h"

#include <QString>
#include <QStyle>

#include <functional>
#include <initializer_list>

class QEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace voxa::generation::ui {

QPushButton* botaoComIcone(QWidget* pai, const QString& nome, const QString& texto,
                           QStyle::StandardPixmap icone);
// A section's title: white bold text on the dark blue band.
QLabel* faixaTitulo(QWidget* pai, const QString& nome, const QString& texto);

struct PaginasLog {
    QTabWidget* abas = nullptr;      // RzPageControl1, its tabs below
    QTreeWidget* arquivos = nullptr; // lstArqs: Nome, Regs., Descrição
    QPushButton* imprimir = nullptr; // BitBtn1, "Imprimir Erros"
    QPlainTextEdit* memo = nullptr;  // Memo1, read-only, long lines wrapped
};
// `larguras`: the widths of the files' first columns.
PaginasLog montaPaginasLog(QWidget* dono, std::initializer_list<int> larguras);

// The end of the rows of a run given up (db::Execucao::cortada) in a window
// whose file list `arquivos` keeps each row's state in its first column's
// Qt::UserRole (an EstadoArquivo value): what the run's worker showed on
// `janela` before it was given up reaches the list first, then
// `naoTerminada(linha)` is called for each row still "Arquivo sendo
// Preenchido", the file or section the run left unfinished, for the window
// to show it in a state of its own that is neither in progress nor
// generated.
void fechaLinhasEmAndamento(QWidget& janela, const QTreeWidget& arquivos,
                            const std::function<void(int linha)>& naoTerminada);

// The legend of the four state images, two to a line, in the window's order.
QGridLayout* legendaEstados(QWidget* area, std::initializer_list<EstadoArquivo> ordem);
// The status label "lblarqatu" (plain text: it shows names from the data).
QLabel* rotuloStatus(QWidget* area, const QString& texto = {});
// A progress bar named `nome`, empty ("0 / 0") until a run sets it.
QProgressBar* barraProgresso(QWidget* area, const QString& nome);
// Shows `posicao` parts complete out of `total` on such a bar ("posicao /
// total"), never more than the total: a step counted past its total shows
// the bar full.
void mostraProgresso(QProgressBar* barra, int posicao, int total);

// The keys of the entity field `campo`, for the window's event filter:
// Enter and Down go to the next field, Up to the previous one. True when
// the event was taken.
bool teclasDoCampoEntidade(QLineEdit* campo, QEvent* evento);
// Leaving the entity field for another of the window (not for another
// window or a box) calls `aoSair` when `podeSair` answers true. Left by a
// press on a command, at once (voxa::ui::aoSair: the command acts only once
// the exit accepts); left by a key, or while a window's read goes on, once
// the events in hand are handled and no read goes on (one that another
// event started first is waited for). An exit that refuses gives the focus
// back with voxa::ui::voltaFoco.
void saidaDoCampoEntidade(QLineEdit* campo, std::function<bool()> podeSair, std::function<void()> aoSair);
// True when the run is refused because the entity field `campo` does not
// show `daJanela`, the entity the window holds and its run would take
// (generation::recusaEntidadeDoCampo): the refusal told, the field given
// the focus.
bool recusaCampoEntidade(QLineEdit* campo, const QString& daJanela);

} // namespace voxa::generation::ui
