// The audit log writers: interfaces kept, nothing written (see NewLog.h).
#include "core/session/NewLog.h"

namespace voxa {

// Keeps the logging calls as stubs: GRAVA_LOG has an empty body and REGISTRA_LOG forwards to it.
// The TdmNewLog operations ignore the user, table and text they are given and change only the
// object's own fields.
void GRAVA_LOG(const QString&, const QString&, const DataSet*, int) {}

void REGISTRA_LOG(const QString& Usuario, const QString& Tabela, const DataSet* DataSet, int Acao) {
    GRAVA_LOG(Usuario, Tabela, DataSet, Acao);
}

void TdmNewLog::Log(const QString&, const QString&, const DataSet*, int) {
    vPlataforma.clear();
}

void TdmNewLog::Log_Login(const QString&) {
    vPlataforma.clear();
}

void TdmNewLog::Log_Login_Erro(const QString&) {
    vPlataforma.clear();
}

void TdmNewLog::Log_Login_Completo(const QString&, const QString&, const QString&, const QString&) {
    vPlataforma.clear();
}

void TdmNewLog::Log_Logout(const QString&) {
    vPlataforma.clear();
}

void TdmNewLog::Log_SQL(const QString&, const QString&, TAcao acao) {
    vPlataforma.clear();
    // The action is the one argument that outlives the call; the other operations leave the stored
    // one as it was.
    _Acao = acao;
}

} // namespace voxa
