// The window's thread as the data layer knows it. Once the main window
// shows, no database call may wait on that thread: what a window reads runs
// on a worker (db::Execucao), behind its wait window. The program marks its
// thread and arms the check when the main window shows; from then on every
// call that would wait for the database on that thread is handed to the
// check's warning (the program logs it; the window tests fail the test that
// made it, naming the statement).
//
//   ThreadDaJanela::marca();                 // on the window's thread
//   ThreadDaJanela::arma(true);
//   ...
//   { const ThreadDaJanela::Permitida p;    // a test's own fixture code
//     tx.scalar(...); }
#pragma once

#include <QString>

#include <functional>

namespace voxa::db {

class ThreadDaJanela {
public:
    // The calling thread is the window's.
    static void marca();
    // From now on (true) a database call on the window's thread goes to the
    // warning; false: no more.
    static void arma(bool armada);
    static bool armada();
    // True on the thread marked as the window's.
    static bool eDaJanela();

    // What a call on the window's thread does while the check is armed:
    // `aviso` gets the call's statement text (or what the call was). Empty:
    // a warning in the program's log.
    static void setAviso(std::function<void(const QString& chamada)> aviso);

    // Called by every call that waits for the database, before it waits:
    // `oQue` names the call when no statement is in hand (an attach).
    static void confere(const QString& oQue = {});

    // Calls made on the calling thread while one lives are not the window's:
    // a test's own fixture code that sets up or checks the database between
    // the window's steps.
    class Permitida {
    public:
        Permitida();
        ~Permitida();
        Permitida(const Permitida&) = delete;
        Permitida& operator=(const Permitida&) = delete;
    };

    // The statement the calling thread prepares, runs or fetches from while
    // one lives, for the warning's text.
    class Comando {
    public:
        explicit Comando(const QString& sql) noexcept;
        ~Comando();
        Comando(const Comando&) = delete;
        Comando& operator=(const Comando&) = delete;

    private:
        const QString* anterior_;
    };
};

} // namespace voxa::db
