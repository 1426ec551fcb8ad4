// A window's short read (a field left, a list or a lookup opened, a key
// typed) runs as the runs do: on a worker with an attachment of its own
// (db::Execucao), never on the window's thread. The window waits for the
// answer in a nested event loop and answers events all along; input is held
// while the read lasts, as under a modal box, so no second read or command
// starts under it: clicks are dropped, keys are kept and reach their
// widgets, in order, once the read has ended well, as keys typed then
// would (a shortcut or a mnemonic acts); a read cancelled, abandoned or
// failed drops them: its box told the user. Closing the window, or the
// program, during the read ends it as "Abandonar" does, without a word, and
// the window closes once the read has returned. Once the read has taken a moment the
// wait window (AguardeExecucao) shows, with "Cancelar", and, when the
// database has not answered for the configured time, the no-answer message
// and "Abandonar".
//
//   std::optional<QString> nome = voxa::ui::leNoTrabalhador<QString>(
//       *leituras_, this, conexao().params(),
//       [codigo](db::Connection& con) { return nomeDaEntidade(con, codigo); });
//   if (!nome) return;      // not read: the user has been told how it ended
#pragma once

#include "core/db/Execucao.h"
#include "core/db/ExecutorDeTrabalho.h"
#include "core/db/Firebird.h"
#include "core/session/AnexacaoDaExecucao.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace voxa {
class TDM;
}

namespace voxa::ui {

class LeituraNoTrabalhador {
public:
    // How long a read goes on before its wait window shows.
    static constexpr int kAtrasoDaEsperaMs = 300;
    // The wait window's text of a read, and of a window's write (a save, a
    // mark, a deletion: whatever the work reads besides).
    static const QString kTextoPadrao;
    static const QString kTextoGravacao;
    // The one of a work of kind `tipo`.
    static const QString& texto(db::TipoDeTrabalho tipo) {
        return tipo == db::TipoDeTrabalho::Escrita ? kTextoGravacao : kTextoPadrao;
    }

    // How a read that did not end well is told.
    enum class Fim {
        Avisado, // as a run's window tells it
        Calado,  // not at all: a read the window makes by itself (its
                 // activation) keeps what it showed
    };

    // Runs `trabalho` on `execucao`'s worker (it opens its own attachments:
    // naPropriaAnexacao) and waits for its end, input held, `dono` kept open.
    // True when the work succeeded. False when it did not: cancelled,
    // abandoned or failed (told as `fim` says), or not started because a
    // run or read of `execucao` goes on or a window is about to close, or
    // ended by the close of its window or of the program, or the wait was
    // cut short by the program's end (nothing told in these last cases).
    static bool executa(db::Execucao& execucao, QWidget* dono, std::function<void()> trabalho,
                        const QString& texto = kTextoPadrao, Fim fim = Fim::Avisado);
    // `trabalho` on an attachment of its own to the database of `banco`
    // (executa). The work owns what it uses: a wait cut short by the
    // program's end leaves it running a moment longer.
    static bool naConexao(db::Execucao& execucao, QWidget* dono, const db::ConnectionParams& banco,
                          std::function<void(db::Connection&)> trabalho, const QString& texto = kTextoPadrao,
                          Fim fim = Fim::Avisado);
    // `acao` once the events in hand are handled and no window's read goes
    // on (a field's exit once the focus has moved): where a read that
    // another event started first goes on (the window's activation reading
    // its settings row), it waits for that read to return and runs before
    // the keys typed behind it, however the read ended, instead of meeting
    // it and being refused. Asked for by a key typed during a read and
    // replayed after it (a Tab leaving the field), it runs before the keys
    // typed after that one. Not run when `contexto` goes first, or when the
    // user closes the window during that read.
    static void quandoSemLeitura(QObject* contexto, std::function<void()> acao);
    // No window's read goes on, nothing waits behind one and no key typed
    // during one is being replayed: a field's exit may run at once.
    static bool semLeitura();
    // The executor of an object the window drives (core/db/ExecutorDeTrabalho.h):
    // each unit of its database work through naConexao, its wait window
    // naming a write as such. `execucao` and `dono` must outlive the object.
    static db::ExecutorDeTrabalho executor(db::Execucao& execucao, QWidget* dono, db::ConnectionParams banco);
};

// `ler` on an attachment of its own to the database of `banco`, on
// `execucao`'s worker: its value, or nothing when the read did not end well
// (LeituraNoTrabalhador::executa).
template <class T>
std::optional<T> leNoTrabalhador(db::Execucao& execucao, QWidget* dono, const db::ConnectionParams& banco,
                                 std::function<T(db::Connection&)> ler,
                                 const QString& texto = LeituraNoTrabalhador::kTextoPadrao,
                                 LeituraNoTrabalhador::Fim fim = LeituraNoTrabalhador::Fim::Avisado) {
    auto valor = std::make_shared<std::optional<T>>();
    const bool lido = LeituraNoTrabalhador::naConexao(
        execucao, dono, banco,
        [valor, ler = std::move(ler)](db::Connection& con) { valor->emplace(ler(con)); }, texto, fim);
    if (!lido || !*valor) return std::nullopt;
    return std::move(*valor);
}

// `gravar`, a window's write, as leNoTrabalhador: its wait window names the
// write (LeituraNoTrabalhador::kTextoGravacao).
template <class T>
std::optional<T> gravaNoTrabalhador(db::Execucao& execucao, QWidget* dono, const db::ConnectionParams& banco,
                                    std::function<T(db::Connection&)> gravar) {
    return leNoTrabalhador<T>(execucao, dono, banco, std::move(gravar), LeituraNoTrabalhador::kTextoGravacao);
}

// `f` on a `Repositorio` over an attachment of its own to the database of
// `banco`, as leNoTrabalhador; its wait window names a read or a write as
// `tipo` says.
template <class Repositorio, class T>
std::optional<T> noRepositorio(db::Execucao& execucao, QWidget* dono, const db::ConnectionParams& banco,
                               std::function<T(Repositorio&)> f, db::TipoDeTrabalho tipo) {
    return leNoTrabalhador<T>(
        execucao, dono, banco,
        [f = std::move(f)](db::Connection& con) {
            Repositorio repositorio(con);
            return f(repositorio);
        },
        LeituraNoTrabalhador::texto(tipo));
}

// A window that shows nothing but what it reads as it opens (a lookup, a
// list to choose from) whose opening read did not end well: it does not
// stand empty, as if the database held nothing, but closes (rejected) once
// its showing is over (a dialog being opened cannot end yet), the read's
// end told by its box. The user opens it again once the server answers.
void fechaSemLeitura(QDialog& janela);

// The data module's settings row (TDM::abrirCliente: QrCliente, and
// CdsCliente when it is open) read again on `execucao`'s worker and put in
// place; false, the rows as they were, when it was not read.
bool releCliente(db::Execucao& execucao, QWidget* dono, TDM& dm,
                 LeituraNoTrabalhador::Fim fim = LeituraNoTrabalhador::Fim::Avisado);
// The data module's entities, organs and units (TDM::abrirCorpos) read on
// `execucao`'s worker and put in place; false, the rows as they were, when
// they were not read.
bool releCorpos(db::Execucao& execucao, QWidget* dono, TDM& dm,
                LeituraNoTrabalhador::Fim fim = LeituraNoTrabalhador::Fim::Avisado);

} // namespace voxa::ui
