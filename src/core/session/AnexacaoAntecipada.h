// The session's databases attached ahead of need. The program starts it
// before it connects to the display: a worker thread works out the targets
// (the INI files' paths and logins) and attaches each one, so the engine's
// start and the attachments overlap the display's connection. The data
// module then takes each attachment whose target equals its own, so the
// session still attaches every database once; one that nobody takes is
// closed with this object. A target the worker could not work out is left
// to the data module, which attaches and reports as without this object.
// After attaching, the worker also runs the statements the session runs
// first on that database, so the engine has read their tables' definitions
// by the time the data module runs them again; their rows are not kept, and
// one that fails changes nothing.
//
//   voxa::AnexacaoAntecipada antes([] { return voxa::TDM::alvosIniciais({}); });
//   QApplication app(argc, argv);
//   voxa::TDM dm({.antecipada = &antes});
#pragma once

#include "core/config/DatabaseTest.h"
#include "core/db/Firebird.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace voxa {

class AnexacaoAntecipada {
public:
    // What abreBanco is given: the file, its path code and the login; and
    // the session's first statements on it (each one's first row is read,
    // in a read-only transaction).
    struct Alvo {
        QString arquivo;
        QString codigo;
        db::ConnectionParams params;
        std::vector<QLatin1String> primeirasConsultas;
        bool operator==(const Alvo&) const = default;
    };
    using Alvos = std::function<std::vector<Alvo>()>;

    explicit AnexacaoAntecipada(Alvos alvos);
    // Waits for the worker, then closes every attachment nobody took.
    ~AnexacaoAntecipada();
    AnexacaoAntecipada(const AnexacaoAntecipada&) = delete;
    AnexacaoAntecipada& operator=(const AnexacaoAntecipada&) = delete;

    // Waits until the targets are worked out (the worker has stopped
    // reading the INI files).
    void aguardarAlvos();
    // Waits for the worker's attempt at `alvo` and answers its outcome; when
    // it opened, the attachment moves into `con` (closed, without
    // transactions). Each attempt is handed out once. std::nullopt: the
    // worker did not try that target (another one, an error working the
    // targets out, or already taken), and the caller attaches itself.
    std::optional<TesteBanco> tomar(const Alvo& alvo, db::Connection& con);

private:
    enum class Estado { Pendente, Pronta, Abandonada, Entregue };
    struct Tentativa {
        Alvo alvo;
        db::Connection con;
        Estado estado = Estado::Pendente;
        TesteBanco resultado; // once Pronta
    };
    void trabalhar(const Alvos& alvos);
    void tentar(Tentativa& t);

    std::mutex mutex_;
    std::condition_variable mudou_;
    bool alvosProntos_ = false;
    std::vector<std::unique_ptr<Tentativa>> tentativas_;
    std::thread trabalhador_;
};

} // namespace voxa
