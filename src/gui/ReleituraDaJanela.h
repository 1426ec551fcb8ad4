// The rows of a window after one of its writes was left uncertain: given up
// ("Abandonar") while its commit had no answer, or its commit lost its
// connection. The database may hold the write or not, so the window no
// longer knows whether what it shows is what the database holds. The next
// action on those rows reads them again first, as the window reads (on its
// worker, behind the wait window once the read takes a moment), and does
// nothing more: the user sees what the database holds and repeats the
// action if it is still wanted. No read starts by itself, since the server
// may still be silent: the user's action asks for it. The write's box says
// so (releAposIncerteza), and a window without it tells the user to open
// the window again instead.
//
//   new ReleituraDaJanela(this, {leituras_}, [this] { recarregaLista(); });   // in the constructor
//   void BtnOkClick() {
//       if (!ReleituraDaJanela::da(*this).emDia()) return;   // read again: the user acts on what it shows
//       now
//       ...
//   }
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

namespace voxa::db {
class Execucao;
}

namespace voxa::ui {

class ReleituraDaJanela : public QObject {
    Q_OBJECT
public:
    // What the box of an uncertain write promises, and what it says where
    // the window does not read again.
    static inline const QString kPromessa =
        QStringLiteral("Quando o servidor voltar a responder, a próxima ação na janela apenas lê os dados de "
                       "novo e mostra o que está gravado: confira-os e repita a ação, se for preciso.");
    static inline const QString kSemReleitura = QStringLiteral(
        "Quando o servidor voltar a responder, feche a janela e abra-a de novo para ver o que está gravado.");

    // Follows the ends of `execucoes` (the window's workers, which must
    // live as long as `dono`): a write among them left uncertain makes the
    // rows unknown. `rele` reads the rows the window shows again through
    // those workers and shows them: waiting for the reading
    // (LeituraNoTrabalhador), or leaving it going on behind its wait window
    // (its end then decides); it reads nothing where the window shows none.
    ReleituraDaJanela(QObject* dono, std::initializer_list<db::Execucao*> execucoes,
                      std::function<void()> rele);
    ~ReleituraDaJanela() override;

    // A write was left uncertain and the rows were not read since.
    bool desatualizada() const { return desatualizada_; }
    // At the start of an action on the rows: true when the window knows
    // them. When it does not, they are read again and false answers: the
    // action does not go on, whether the read ended well (the rows are
    // known again) or not (its end told; the next action reads again).
    // False as well, with nothing read, while a worker of the window runs.
    bool emDia();

    // The one `janela` made (its child): windows whose header keeps no
    // member of it find it so.
    static ReleituraDaJanela& da(const QObject& janela);

    // Whether `execucao` is a worker of a window that reads its rows again
    // so: what the box of its uncertain write may promise.
    static bool releAposIncerteza(const db::Execucao& execucao);

private:
    std::vector<QPointer<db::Execucao>> execucoes_;
    std::function<void()> rele_;
    bool desatualizada_ = false;
    bool relendo_ = false;
    bool falhouAoReler_ = false;
    bool emCurso_ = false; // `rele` left its reading going on
};

} // namespace voxa::ui
