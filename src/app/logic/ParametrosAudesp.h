// The AUDESP options of the settings row CADCLI that the parameter window
// edits: read, changed in memory, saved in one transaction, or dropped.
//
//   ParametrosAudesp p(DM->Conexao);
//   p.abrir();
//   auto v = p.valores(); v.vincAudesp = "N"; p.setValores(v);
//   if (!p.salvar()) ...   // rolled back; the error was explained
#pragma once

#include "core/db/ExecutorDeTrabalho.h"

#include <QString>

namespace voxa::db {
class Connection;
}

namespace voxa::mainwin {

struct ValoresParametros {
    QString prefAudesp;           // PREF_AUDESP (integer, at most 2 digits; empty = NULL)
    QString vincAudesp;           // VINC_AUDESP "S"/"N"
    QString vincPrevrecorcAudesp; // VINC_PREVRECORC_AUDESP "S"/"N"
    QString vincCrodesAudesp;     // VINC_CRODES_AUDESP "S"/"N"
    QString adpTipoBalanc;        // ADP_TIPOBALANC "I"/"G"
    QString indicadorAudesp;      // INDICADOR_AUDESP "C"/"S"
    QString adpSomaMeta;          // ADP_SOMAMETA "S"/"P"
    friend bool operator==(const ValoresParametros&, const ValoresParametros&) = default;
};

class ParametrosAudesp {
public:
    explicit ParametrosAudesp(db::Connection& con)
        : con_(con) {}

    // Where the reads and the save run (core/db/ExecutorDeTrabalho.h); one
    // that did not end well changes nothing here.
    void setExecutor(db::ExecutorDeTrabalho executor) { executor_ = std::move(executor); }
    // Reads the row; the values read become the saved ones. False when it
    // was not read.
    bool abrir();
    const ValoresParametros& valores() const { return valores_; }
    void setValores(const ValoresParametros& v) { valores_ = v; }
    bool alterado() const { return !(valores_ == lidos_); }
    // Back to the values last read or saved.
    void cancelar() { valores_ = lidos_; }
    // Writes the changed values in one transaction. On a database error the
    // work is rolled back, the error is explained (TRADUZ_ERRO_CONSTRAINT)
    // and false is answered; the values stay as typed.
    bool salvar();

private:
    db::Connection& con_;
    db::ExecutorDeTrabalho executor_;
    ValoresParametros valores_;
    ValoresParametros lidos_;
};

} // namespace voxa::mainwin
