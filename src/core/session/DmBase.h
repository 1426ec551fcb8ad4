// The base data module of the generation data modules (TdmMensais,
// TdmInicial, TdmSelecaoLicit, TdmAuxiliar): the connection every statement
// of the module runs on, four free statements, the messages and focus hints
// a step leaves for its window, the editing state and the audit module.
// Not a widget: the windows read the messages and show them.
#pragma once

#include "core/db/Firebird.h"
#include "core/session/DataSet.h"
#include "core/session/NewLog.h"

#include <QString>
#include <memory>
#include <vector>

namespace voxa {

enum class tCondicao { tIndefinida, tConsultando, tIncluindo, tAlterando, tExcluindo };

class TdmBase {
public:
    // Takes DM->Conexao when the central data module exists; otherwise the
    // module has no connection until setConexao is called.
    TdmBase();
    virtual ~TdmBase();
    TdmBase(const TdmBase&) = delete;
    TdmBase& operator=(const TdmBase&) = delete;

    db::Connection* Conexao() const { return FConexao; }
    // Stores the connection and hands it to the audit module.
    void setConexao(db::Connection* conexao);

    // Free statements for the derived modules: general reading, validation,
    // look-ups, updates. abrir() opens one of them on the module's
    // connection (AppError when the module has none).
    DataSet sqlAux, sqlValida, sqlBusca, sqlAtualiza;
    void abrir(DataSet& ds, const std::vector<db::Value>& params = {});
    // A new unit of work on the module's connection (rolled back unless
    // committed).
    std::unique_ptr<db::Transaction> novaTransacao();

    // A step's messages and the controls its window should focus or click.
    QString MsgSucesso, MsgErro, MsgPergunta;
    QString ComponenteFocus, TabFocus, TabFocus2, ComponenteClick;
    // Clears the messages and hints (not Condicao).
    void LimparMsgs();

    tCondicao Condicao = tCondicao::tIndefinida;
    bool Incluindo() const { return Condicao == tCondicao::tIncluindo; }
    bool Alterando() const { return Condicao == tCondicao::tAlterando; }

    // Error count of the last apply.
    int Erros = 0;

    // Applies the changes of every dataset in one transaction of the module:
    // all or nothing (rolled back when any row fails). Answers true when
    // committed.
    bool _Salvar(const std::vector<DataSet*>& dataSets);
    // The number formatted "#," + mascara (thousands with ',', decimals as
    // the mask's '0's after '.'); an empty value counts as 0.
    static QString FormataComMascara(const QString& vMascara, const QString& vValor);

    QString Voxa_Empresa() const;
    QString Voxa_Usuario() const;
    QString Voxa_Codigo() const;

    TdmNewLog& log() { return *_Log; }

private:
    db::Connection* FConexao = nullptr;
    std::unique_ptr<TdmNewLog> _Log;
};

} // namespace voxa
