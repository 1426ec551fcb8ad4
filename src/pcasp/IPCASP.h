// The PCASP options engine as the rest of the program sees it, and the data
// access it reads the databases through. The session's engine (TPCASP with a
// TPCASPDataVOXA) comes at its first use from MotorDaSessao, kept for the
// whole run.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "pcasp/PCASPCodigos.h"

namespace voxa::pcasp {

// A whole query result, read by column position or by name (names compared
// without regard to case). A null column value is a null QVariant.
struct PCASPDataPacket {
    QStringList columns;
    QList<QVariantList> rows;

    bool isEmpty() const { return rows.isEmpty(); }
    int rowCount() const { return static_cast<int>(rows.size()); }
    // -1 when there is no such column.
    int columnIndex(const QString& name) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& name) const;
    // The value as text; a null gives empty text.
    QString text(int row, int column) const;
    QString text(int row, const QString& name) const;
};

// Runs a query (positional '?' parameters) and answers its whole result.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;
    // On the PCASP database (TCE_PCASP.FDB); the connection does not stay
    // open after the call.
    virtual PCASPDataPacket ConsultaPCASP(const QString& sql, const QVariantList& params = {}) = 0;
    // On the main database.
    virtual PCASPDataPacket Consulta(const QString& sql, const QVariantList& params = {}) = 0;
};

class IPCASP {
public:
    virtual ~IPCASP() = default;

    // Whether the PCASP applies to the exercise (asked of the database once).
    virtual bool GetUtilizaPcasp() = 0;
    // Whether the state's own expense desdobro applies.
    virtual bool GetUtilizaDesdobroEstadual() = 0;
    // Whether the chart of accounts in force is that of "SP".
    virtual bool GetUtilizaPlanoPadrao() const = 0;
    // The state whose revenue tables, expense tables and chart apply: the
    // client's own state or "SP".
    virtual QString GetUFReceita() const = 0;
    virtual QString GetUFDespesa() const = 0;
    virtual QString GetUFPlano() const = 0;
    // The exercise is 2018 or later (the chart of 2018).
    virtual bool GetPlano2018() const = 0;
    // Levels of an account code, and its edit mask in the notation
    // "0000\.00...;1;_" (a backslash makes the next character a literal).
    virtual int GetNiveisConta() const = 0;
    virtual QString GetMascaraConta() const = 0;
    // Length of the state's default subdesdobro (2, 4, 6 or 8); 0 for a
    // text that is not a state code.
    virtual int GetTamanhoSubdesdobro(const QString& uf) const = 0;
    // The counterpart of a liability account in the event "8.13-22" of the
    // previous exercise; empty text when there is none.
    virtual QString GetContaContrapartida(const QString& conta) = 0;
    // The accounting rule of an expense or revenue classification code, from
    // the rows of the state whose tables apply and of the exercise; a code
    // without a row gives a result with four empty texts.
    virtual IPCASPDespesaResultPtr GetDespesa(const QString& codigo) = 0;
    virtual IPCASPReceitaResultPtr GetReceita(const QString& codigo) = 0;
    // The key of a conta-corrente type in the chart in force, by mode: "A"
    // the names of its CONDIA_TCE columns (QStringList), "S" a select list,
    // "G" a group list or one key expression, and for MG "TCES"/"TCEG"
    // (QString). A type or mode without a form gives an empty QVariant.
    virtual QVariant GetCamposContaCorrente(int tipo, const QString& modo) const = 0;
    // The content of an auxiliary file of the PCASP database, or a null
    // QVariant when there is none of that name.
    virtual QVariant GetArquivoAuxiliar(const QString& nome) = 0;
};

using IPCASPPtr = std::shared_ptr<IPCASP>;
using IPCASPDataAccessPtr = std::shared_ptr<IPCASPDataAccess>;

} // namespace voxa::pcasp
