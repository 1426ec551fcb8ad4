// Budget classification codes in the form the PCASP tables hold them, and
// the accounting rules the engine answers for them.
//
//   TCatec c(u"3.3.90.30.01"_s);
//   c.ToString();                                   // "3.3.90.30.01"
//   c.ToString(static_cast<int>(TPCASPUF::ufPR));   // "339030010000"
#pragma once

#include <QString>
#include <memory>

namespace voxa::pcasp {

// The parts of an expense economic classification code.
class TCatec {
public:
    TCatec() = default;
    explicit TCatec(const QString& value) { SetValor(value); }

    // Splits a dotted code at "." only; parts after the fifth are joined
    // into the subdesdobro. An empty text sets nothing.
    void SetValor(const QString& value);
    // The dotted code (later parts stay joined).
    QString ToString() const;
    // The undotted code, with the state's default subdesdobro when the code
    // has none; empty text for an ordinal outside the 27 states.
    QString ToString(int uf) const;

    QString categoria;
    QString grupo;
    QString modalidade;
    QString elemento;
    QString desdobro;
    QString subdesdobro;
};

// A revenue code, dotted or not.
class TCodre {
public:
    explicit TCodre(const QString& value)
        : codre(value) {}
    // Without dots, cut to the state's revenue code length; empty text for
    // an ordinal outside the 27 states.
    QString ToString(int uf) const;

    QString codre;
};

// The accounting rule of an expense code: the accounts and the filter texts
// of the commitment's debit and credit.
class IPCASPDespesaResult {
public:
    virtual ~IPCASPDespesaResult() = default;
    virtual QString GetContaDebito() const = 0;
    virtual QString GetFiltroDebito() const = 0;
    virtual QString GetContaCredito() const = 0;
    virtual QString GetFiltroCredito() const = 0;
    virtual void SetContaDebito(const QString& value) = 0;
    virtual void SetContaCredito(const QString& value) = 0;
    virtual void SetFiltroDebito(const QString& value) = 0;
    virtual void SetFiltroCredito(const QString& value) = 0;
};

// The accounting rule of a revenue code: the accounts and filter texts of
// the patrimonial variation (V) and of the accrual (C).
class IPCASPReceitaResult {
public:
    virtual ~IPCASPReceitaResult() = default;
    virtual QString GetCONTA_BALCO_PATRIM_V() const = 0;
    virtual QString GetCONTA_BALCO_PATRIM_C() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_C() const = 0;
    virtual void SetCONTA_BALCO_PATRIM_V(const QString& value) = 0;
    virtual void SetCONTA_BALCO_PATRIM_C(const QString& value) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_V(const QString& value) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_C(const QString& value) = 0;
};

using IPCASPDespesaResultPtr = std::shared_ptr<IPCASPDespesaResult>;
using IPCASPReceitaResultPtr = std::shared_ptr<IPCASPReceitaResult>;

class TPCASPDespesaResult : public IPCASPDespesaResult {
public:
    QString GetContaDebito() const override { return FContaDebito; }
    QString GetFiltroDebito() const override { return FFiltroDebito; }
    QString GetContaCredito() const override { return FContaCredito; }
    QString GetFiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const QString& value) override { FContaDebito = value; }
    void SetContaCredito(const QString& value) override { FContaCredito = value; }
    void SetFiltroDebito(const QString& value) override { FFiltroDebito = value; }
    void SetFiltroCredito(const QString& value) override { FFiltroCredito = value; }

private:
    QString FFiltroCredito;
    QString FFiltroDebito;
    QString FContaCredito;
    QString FContaDebito;
};

class TPCASPReceitaResult : public IPCASPReceitaResult {
public:
    QString GetCONTA_BALCO_PATRIM_V() const override { return FCONTA_BALCO_PATRIM_V; }
    QString GetCONTA_BALCO_PATRIM_C() const override { return FCONTA_BALCO_PATRIM_C; }
    QString GetFILTRO_BALCO_PATRIM_V() const override { return FFILTRO_BALCO_PATRIM_V; }
    QString GetFILTRO_BALCO_PATRIM_C() const override { return FFILTRO_BALCO_PATRIM_C; }
    void SetCONTA_BALCO_PATRIM_V(const QString& value) override { FCONTA_BALCO_PATRIM_V = value; }
    void SetCONTA_BALCO_PATRIM_C(const QString& value) override { FCONTA_BALCO_PATRIM_C = value; }
    void SetFILTRO_BALCO_PATRIM_V(const QString& value) override { FFILTRO_BALCO_PATRIM_V = value; }
    void SetFILTRO_BALCO_PATRIM_C(const QString& value) override { FFILTRO_BALCO_PATRIM_C = value; }

private:
    QString FCONTA_BALCO_PATRIM_V;
    QString FFILTRO_BALCO_PATRIM_V;
    QString FCONTA_BALCO_PATRIM_C;
    QString FFILTRO_BALCO_PATRIM_C;
};

// A filter text with every "/*CONTA*/" marker replaced by the account column.
QString filtroComConta(const QString& filtro);

} // namespace voxa::pcasp
