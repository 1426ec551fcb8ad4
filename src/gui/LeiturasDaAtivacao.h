// The reads a window makes by itself as it is activated (its settings row
// again, its tree again, the search its filters name): none once the user
// ended one of the window's reads or runs from its wait window ("Cancelar",
// "Abandonar"), until a read or run the user asks for (a field left, a list
// opened, a button) ends otherwise. A server that does not answer would hold
// the window again at each activation, and every wait window or box that
// closes activates the window again: the user could neither use nor close it.
//
//   ativacao_ = new LeiturasDaAtivacao(this, {leituras_, execucao_});
//   void FormActivate() { if (ativacao_->permitidas()) releCliente(...); }
#pragma once

#include <QObject>

#include <initializer_list>

namespace voxa::db {
class Execucao;
}

namespace voxa::ui {

class LeiturasDaAtivacao : public QObject {
public:
    // Follows the ends of `execucoes` (the window's reads and runs, which
    // must live as long as `dono`).
    LeiturasDaAtivacao(QObject* dono, std::initializer_list<db::Execucao*> execucoes);

    // False after a read or run of the window that the user cancelled or
    // abandoned, until one ends otherwise.
    bool permitidas() const { return permitidas_; }

private:
    bool permitidas_ = true;
};

} // namespace voxa::ui
