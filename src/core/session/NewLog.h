// The audit log writers of the family's tables LOG and LOG_DB. In this
// module neither writes a row: GRAVA_LOG returns at once, and the audit
// module TdmNewLog, created with every generation data module, keeps the
// connection it is given while none of its logging operations writes
// anything. The interfaces stay so that callers keep their shape.
#pragma once

#include <QString>

namespace voxa {

namespace db {
class Connection;
}
class DataSet;

enum class TAcao { acIncluiu, acAlterou, acExcluiu, acExecutou, acEntrou, acSaiu, acSQL, acErro, acMsg };

// Audit of a record window's action (1 inclusion, 0 alteration, 2
// exclusion, other values execution): writes nothing.
void GRAVA_LOG(const QString& usuario, const QString& tabela, const DataSet* dataSet, int acao);
// Forwards unchanged to GRAVA_LOG (called by the investment-fund windows).
void REGISTRA_LOG(const QString& Usuario, const QString& Tabela, const DataSet* DataSet, int Acao);

class TdmNewLog {
public:
    TdmNewLog() = default;

    // The connection the module would write LOG_DB on.
    void setConexaoProjeto(db::Connection* conexao) { FCnxProjeto = conexao; }
    db::Connection* conexaoProjeto() const { return FCnxProjeto; }

    // Logging operations that nothing in this module calls; they write
    // nothing and leave LOG_DB untouched.
    void Log(const QString& usuario, const QString& tabela, const DataSet* dataSet, int tipoAtualizacao);
    void Log_Login(const QString& usuario);
    void Log_Login_Erro(const QString& usuario);
    void Log_Login_Completo(const QString& usuario, const QString& computador, const QString& usuarioWindows,
                            const QString& ip);
    void Log_Logout(const QString& usuario);
    void Log_SQL(const QString& usuario, const QString& texto, TAcao acao);

private:
    db::Connection* FCnxProjeto = nullptr;
    QString vPlataforma;
    TAcao _Acao = TAcao::acExecutou;
};

} // namespace voxa
