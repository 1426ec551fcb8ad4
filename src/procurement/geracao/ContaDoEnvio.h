// The account of a procurement run, which sends its files one after the
// other, each with its own commit: the files ticked, the file whose send
// registration is in progress, the files whose send was recorded, and a send
// whose commit went out and never answered. The run's worker writes it as it
// goes; the window reads it once the run ended and draws from it the box and
// memo line of every end the run did not tell itself (a cancel, an abandon,
// a lost connection). A worker left behind by an abandon may still write
// while the window reads: every access holds the account's lock.
//
//   auto conta = std::make_shared<ContaDoEnvio>();
//   ServicosGeracao servicos{.conexao = con, .log = log, .conta = conta.get()};   // on the worker
//   ...
//   if (auto aviso = avisoDoFim(conta->estado(), {.como = FimDoEnvio::Cancelado})) ...   // in the window
#pragma once

#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

namespace voxa::procurement::geracao {

class ContaDoEnvio {
public:
    struct Estado {
        QStringList marcados;   // the files ticked, in the run's order
        QStringList terminados; // of them, the files the run took to their end
        QStringList enviados;   // the files whose send was recorded, in order
        QString emRegistro;     // the file whose send registration is in progress
        QString incerto;        // the file whose registration's commit went out and never answered
    };

    // The run begins with `marcados` ticked.
    void iniciaExecucao(const QStringList& marcados);
    // The send registration of `arquivo` begins.
    void iniciaRegistro(const QString& arquivo);
    // The registration in progress committed: the send is recorded.
    void registroGravado();
    // It ended without its commit (refused, failed, cancelled before it).
    void registroNaoGravado();
    // Its commit went out and never answered: the send may hold or not.
    void registroIncerto();
    // The run took `arquivo` to its end (sent, nothing to send, or refused
    // by its checks).
    void arquivoTerminado(const QString& arquivo);

    Estado estado() const;
    // Whether the send of a file was recorded (the wait window's no-answer
    // message no longer promises that nothing of the run will be).
    bool algumEnvioRegistrado() const;

private:
    mutable std::mutex trava_;
    Estado estado_;
};

// How the run ended, as its window saw it.
enum class FimDoEnvio {
    Terminado,            // it ended by itself (success, or a failure it told)
    Cancelado,            // "Cancelar"
    Abandonado,           // given up elsewhere than at the commit of a send
    AbandonadoNoRegistro, // given up while the commit of a send had no answer
};

struct FimVisto {
    FimDoEnvio como = FimDoEnvio::Terminado;
    // For an abandon elsewhere than at a send's commit: the wait window's
    // box of it, and that box's closing sentence that nothing of the run was
    // recorded.
    QString abandono;
    QString nadaGravado;
};

// The box of a run's end; `erro`: the memo gets it too, as an error line
// ("ERRO: " + the box), and the error tab shows.
struct AvisoDoFim {
    QString texto;
    bool erro = false;
};

// Whether the run whose account is `estado` left `arquivo` unfinished: a
// file it began (its row in the list) and neither sent nor took to its end,
// as the file in progress or in doubt when the run was given up.
bool arquivoInacabado(const ContaDoEnvio::Estado& estado, const QString& arquivo);

// The end of a run drawn from its account `estado`: a send left in doubt
// (its commit lost on the way or its answer lost, or the run given up at it)
// is told as the database may hold it, naming the file, the files sent
// before and the files ticked after it that were not generated, whatever
// else happened (a cancel that came meanwhile); a cancel and an abandon
// elsewhere tell the files sent before them. Nothing for a run that ended by
// itself with no send in doubt: it told its own end.
std::optional<AvisoDoFim> avisoDoFim(const ContaDoEnvio::Estado& estado, const FimVisto& fim);

} // namespace voxa::procurement::geracao
