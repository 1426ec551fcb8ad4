// The wait window of a run (db::Execucao): the run's text, the elapsed time
// (stopped when the run ends), "Cancelar", and, when the database has not
// answered for the configured time (AUDESP.INI [EXECUCAO]
// SEGUNDOS_SEM_RESPOSTA, 30 by default), the message that says so with the
// offer to give the run up. It lives on the main thread, which never waits
// for the run, so it repaints and answers at any moment; it closes itself
// when the run's work is done (db::Execucao::trabalhoEncerrado), so no final
// message of the run shows over it. While it is shown the core's BusyScope
// texts go to it.
#pragma once

#include "core/db/Execucao.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace voxa::ui {

class AguardeExecucao : public QWidget {
    Q_OBJECT
public:
    // Shows the window over `dono` for `execucao` (which must be going on).
    AguardeExecucao(db::Execucao* execucao, const QString& texto, QWidget* dono);
    ~AguardeExecucao() override;

    // The window of the run going on (null when none).
    static AguardeExecucao* atual();
    // The no-answer time of AUDESP.INI in `pastaIni` (the program's folder
    // when empty), in seconds.
    static int segundosSemResposta(const QString& pastaIni = {});

    // What "Cancelar" does (default: cancels the run): a window whose run
    // asks before cancelling puts its own question here.
    void setAoCancelar(std::function<void()> f) { aoCancelar_ = std::move(f); }
    // The memo line and message of a run given up while it waited for a
    // server that did not answer, and while it waited for a record that
    // another station may hold (the server answering).
    static const QString kMensagemAbandonada;
    static const QString kMensagemAbandonadaRegistro;
    // The message of a run given up while the commit of its delivery had
    // no answer (the database may hold it: the next run or start settles
    // its files), and of a window's write given up so.
    static const QString kMensagemAbandonadaNaEntrega;
    static const QString kMensagemAbandonadaNaGravacao;
    // What the no-answer message says while the commit of what the run
    // stores waits (it promises nothing of the outcome).
    static const QString kSemRespostaNaConfirmacao;
    // The one of these that tells how the run `execucao` was given up.
    static const QString& mensagemAbandonada(const db::Execucao& execucao);
    // The same for a window's write (a mark, a save) given up.
    static const QString& mensagemEscritaAbandonada(const db::Execucao& execucao);
    // Tells the user how a run that did not succeed ended: given up,
    // cancelled, or the exception it failed with. False (nothing told) for
    // a run that succeeded. `escrita`: a window's read or write, told as such
    // when given up during its commit.
    static bool avisaFimSemSucesso(const db::Execucao& execucao, bool escrita = false);

    void setTexto(const QString& texto);
    QLabel* Label1() const { return label1_; }
    QLabel* lblTempo() const { return lblTempo_; }
    QLabel* lblSemResposta() const { return lblSemResposta_; }
    QPushButton* btnCancelar() const { return btnCancelar_; }
    QPushButton* btnAbandonar() const { return btnAbandonar_; }
    // "Tempo decorrido: hh:mm:ss" as shown.
    QString tempoMostrado() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void atualiza();
    void terminou();

    QPointer<db::Execucao> execucao_;
    int limiteMs_;
    QLabel* lblAguarde_;
    QLabel* label1_;
    QLabel* lblTempo_;
    QLabel* lblSemResposta_;
    QPushButton* btnCancelar_;
    QPushButton* btnAbandonar_;
    QTimer* relogio_;
    std::function<void()> aoCancelar_;
};

} // namespace voxa::ui
