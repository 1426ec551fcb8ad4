// The account of one monthly run's end. The run feeds it as it goes: the
// file-list rows each kind added and their states, the files each kind
// wrote (held until the run's end), the files put in place, the files
// withheld and why, whether the month held an earlier delivery of a kind,
// what its settling of this machine's pending files settled until it is
// told; and, once, how the run ended (recorded, not recorded, its record
// refused, cancelled, its record's commit left without an answer, its
// connection lost, given up, failed). Every ending draws from it, and from
// it alone, its last boxes, the final state of every file row and its
// "AVISO" lines, so that no ending tells only part of its end.
//
//   RelatoDaExecucao r;
//   r.inicia();
//   r.linha(0, u"CADASTRO"_s); r.estado(0, EstadoArquivo::Gerado);
//   r.escrito(u"/out/A.XML"_s, u"CADASTRO"_s);
//   r.retido(u"/out/A.XML"_s, RelatoDaExecucao::Motivo::Erros);
//   r.encerra(RelatoDaExecucao::Fim::NaoRegistrada);
//   r.estadosFinais(); r.avisos(); r.caixas(true);
//
// The window reads it when the run ends without its worker (an abandon):
// every member is reached under one lock, so the window's reads see a
// consistent account whatever the worker left behind still does.
#pragma once

#include "core/base/Dialogs.h"
#include "core/session/ArquivosPendentes.h"
#include "generation/LogGeracao.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace voxa::monthly {

class RelatoDaExecucao {
public:
    using EstadoArquivo = generation::EstadoArquivo;

    // How the run ended.
    enum class Fim {
        EmAndamento,    // not ended yet (or ended without telling)
        Registrada,     // the month recorded as delivered
        NaoRegistrada,  // error lines or a partial contas-correntes file: not recorded
        Recusada,       // its delivery record failed: nothing recorded
        Cancelada,      // "Cancelar" stopped it: nothing recorded
        Incerta,        // its record's commit went out and never answered
        ConexaoPerdida, // its database connection was lost: nothing recorded,
                        // unless a commit was on its way (gravacaoIncerta)
        Abandonada,     // "Abandonar" ended it for the window
        Falha,          // an error it could not tell itself (the window tells it)
    };
    // Why a file the run wrote was withheld.
    enum class Motivo {
        Erros,            // the run's error lines
        Parcial,          // a partial contas-correntes file
        ErrosEParcial,    // both
        RegistroRecusado, // the delivery record could not be recorded
    };

    // A box of the run's end, in the order shown.
    struct Caixa {
        QString texto;
        QString titulo;
        DialogKind tipo = DialogKind::Information;
        // The error log's tab goes to the front with the box.
        bool abaErros = false;
    };

    // ---- Fed by the run --------------------------------------------------
    // A new run: everything of the last one is forgotten.
    void inicia();
    // The file-list row `linha` added by the part of kind `tipo` (the
    // DESCRITOR kind; empty outside a part).
    void linha(int linha, const QString& tipo);
    void estado(int linha, EstadoArquivo estado);
    // The month held a delivery record of kind `tipo` when its part began.
    void entregaAnterior(const QString& tipo);
    // Whether it did, for kind `tipo`.
    bool comEntregaAnterior(const QString& tipo) const;
    // The kinds whose month held a delivery record.
    QSet<QString> tiposComEntregaAnterior() const;
    // The part of kind `tipo` wrote the file for `destino` (held until the
    // run's end).
    void escrito(const QString& destino, const QString& tipo);
    // The file of `destino` was put in place.
    void noLugar(const QString& destino);
    // The file written for `destino` is withheld: the run leaves the target
    // as it was.
    void retido(const QString& destino, Motivo motivo);
    // What the run's settling of this machine's pending files settled
    // (ArquivosPendentes.h): its texts, and the notes that keep them until
    // they are told.
    void acertou(const Acerto& acerto);
    // A commit the run had sent lost its connection on the way back: what
    // it recorded may hold or not, as `texto` (its own words) says. The
    // lost connection then ends the run with those words, never as a run
    // that recorded nothing.
    void gravacaoIncerta(const QString& texto);
    // The run ended; `trava`, for a recorded month, is the new date of the
    // diário lock to tell the user about (null: none). Only the first
    // ending counts: a worker left behind cannot change what was told.
    void encerra(Fim fim, QDate trava = {});

    // ---- Answered for the end --------------------------------------------
    Fim fim() const;
    // The files put in place, in order.
    QStringList arquivosNoLugar() const;
    // Every row's final state, by row: a row of a kind that withheld a file
    // is never left "Arquivo Gerado com Sucesso", nor one of a kind that put
    // no file in place when the run ended without its work standing (a
    // cancel, a refused or uncertain record, a lost connection, an abandon,
    // a failure). `fim`, when given, stands for the run's ending (the
    // window's, when it ends the run itself).
    std::map<int, EstadoArquivo> estadosFinais(std::optional<Fim> fim = {}) const;
    // The rows whose final state (as estadosFinais) is not the one they
    // show, taken as shown from here: each row's change is answered once,
    // to whichever of the run and its window draws the end first.
    std::map<int, EstadoArquivo> fechaLinhas(std::optional<Fim> fim = {});
    // One "AVISO" line per file withheld, with its reason, in the order of
    // the check-list's kinds (the files of one kind in the order written);
    // none after a cancel, a lost connection or an abandon, whose box says
    // it all.
    QStringList avisos() const;
    // Tells what the settling settled and is still untold, once, in one box
    // that `mostra` shows (true once the user has closed it): whoever comes
    // first (the run, or its window when the run was given up) tells it, and
    // once the user has closed it its notes go. A box the user did not close
    // (the calling thread's dialogs silenced: a run given up, the program's
    // close; the box closed by the program's end) leaves it to the next one,
    // or to the next run or start of the program.
    void contaAcertos(const std::function<bool(const QString& texto)>& mostra);
    // The "ERRO" line of the ending, when the ending is an error the log
    // keeps besides its box (a lost connection, a record left uncertain).
    QStringList linhasDeErro() const;
    // The last boxes of the ending told by the run itself; `linhasNoLog`:
    // the error log holds lines (its "AVISO" lines included). None for a
    // run given up and for the endings the window tells.
    std::vector<Caixa> caixas(bool linhasNoLog) const;

    // The "AVISO" line of the file `arquivo` (its name) withheld for
    // `motivo`; `entregue` when the month keeps an earlier delivery of its
    // kind.
    static QString avisoNaoGravado(const QString& arquivo, Motivo motivo, bool entregue);

private:
    struct Linha {
        QString tipo;
        EstadoArquivo estado = EstadoArquivo::Preenchendo;
    };
    struct Retido {
        QString destino;
        Motivo motivo;
    };
    // The lost connection's words: a commit's that was on its way, else
    // the run's that recorded nothing (the lock held).
    QString textoDaConexaoPerdida() const;
    // Whether `destino` was withheld already (the lock held).
    bool retidoSemTrava(const QString& destino) const;

    mutable std::mutex mutex_;
    std::map<int, Linha> linhas_;
    QSet<QString> comEntrega_;
    QHash<QString, QString> tipoDoArquivo_; // destino -> kind
    QStringList noLugar_;
    std::vector<Retido> retidos_;
    Fim fim_ = Fim::EmAndamento;
    QDate novaTrava_;
    Acerto acertos_; // its texts and notes still to tell
    QString gravacaoIncerta_;
};

} // namespace voxa::monthly
