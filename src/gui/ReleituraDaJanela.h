// Whether a window knows the rows it shows. It does not once one of its
// writes was left uncertain (given up ("Abandonar") while its commit had no
// answer, or its commit lost its connection: the database may hold the write
// or not), once a write went through and the reading of the rows after it
// did not end, and once a reading of its rows (on opening, a month chosen,
// the record of the row moved to) did not end well: cancelled, given up or
// failed, the window shows what it showed before, or nothing, never what the
// database holds. The next action on those rows reads them again first, as
// the window reads (on its worker, behind the wait window once the read
// takes a moment), and does nothing more: the user sees what the database
// holds and repeats the action if it is still wanted. It never answers that
// there are no records, nor writes, over rows it did not read. No read
// starts by itself, since the server may still be silent: the user's action
// asks for it. The box of an uncertain write says so (releAposIncerteza),
// and a window without it tells the user to open the window again instead.
//
//   new ReleituraDaJanela(this, {leituras_}, [this] { recarregaLista(); });   // in the constructor
//   void recarregaLista() {
//       const ReleituraDaJanela::Leitura leitura(ReleituraDaJanela::da(*this));   // the rows read
//       ...
//   }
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
    // live as long as `dono`): a write among them left uncertain, or one
    // that went through (Execucao::concluiTrabalho) and did not end well
    // after it, makes the rows unknown; a work stopped before anything went
    // through does not. `rele` reads the rows the window shows again
    // through those workers and shows them: waiting for the reading
    // (LeituraNoTrabalhador), or leaving it going on behind its wait window
    // (its end then decides); it reads nothing where the window shows none.
    ReleituraDaJanela(QObject* dono, std::initializer_list<db::Execucao*> execucoes,
                      std::function<void()> rele);
    ~ReleituraDaJanela() override;

    // How much of the rows a reading reads.
    enum class Alcance {
        Todas, // all of them (on opening, a month or kind chosen): known once it ends well
        Parte, // part of them (the record of the row moved to): one that ends well changes nothing
    };

    // A reading of the window's rows, for as long as it lives (the window's
    // function that reads them holds one): one of the window's workers
    // ending otherwise than well meanwhile, or an exception leaving it, makes
    // the rows unknown. A reading left going on when it goes decides at that
    // worker's end. Nested in another reading, the outer one decides. Only
    // a reading that began after the rows last became unknown makes them
    // known: one already going on when another worker's write was left
    // uncertain read them before that write may have changed them.
    class Leitura {
    public:
        explicit Leitura(ReleituraDaJanela& releitura, Alcance alcance = Alcance::Todas);
        ~Leitura();
        Leitura(const Leitura&) = delete;
        Leitura& operator=(const Leitura&) = delete;

    private:
        QPointer<ReleituraDaJanela> releitura_;
        Alcance alcance_;
        bool externa_;
        int excecoes_;
        unsigned incertezasNoInicio_; // the window's incertezas_ as it began
    };

    // The rows are not known: a write was left uncertain, or a reading of
    // them did not end well, and they were not read since.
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
    // The rows become unknown: whatever reading is going on began too soon
    // to make them known.
    void desconhecidas();
    // A reading of all the rows that began when incertezas_ was
    // `incertezasNoInicio` ended well: the rows are known unless they
    // became unknown since.
    void conhecidasDesde(unsigned incertezasNoInicio);

    std::vector<QPointer<db::Execucao>> execucoes_;
    std::function<void()> rele_;
    bool desatualizada_ = false;
    // How many times the rows became unknown (desconhecidas): a reading
    // keeps the count as it began.
    unsigned incertezas_ = 0;
    int leituras_ = 0;         // the readings going on, nested
    bool falhouAoLer_ = false; // a worker's end during them did not end well
    // The reading `rele` or a window's reading left going on, decided at
    // that worker's end.
    enum class EmCurso { Nenhuma, Todas, Parte };
    EmCurso emCurso_ = EmCurso::Nenhuma;
    QPointer<db::Execucao> emCursoDe_;
    unsigned emCursoDesde_ = 0; // the count as that reading began
};

} // namespace voxa::ui
