// The PCASP options engine: for the client's state and the exercise, whose
// revenue, expense and chart tables apply (the state's own or those of
// "SP"), whether the PCASP applies, account levels and masks, the default
// subdesdobro, the counterpart account of the event "8.13-22", the
// auxiliary files of the PCASP database, the accounting rules of expense and
// revenue classification codes (TPCASPCodigos.cpp) and the conta-corrente
// key fields of the chart's state (TPCASPContaCorrente.cpp).
//
//   auto engine = std::make_shared<TPCASP>(est, mexer, std::make_shared<TPCASPDataVOXA>(...));
//
// Creation reads the settings row ("select pcasp from cadcli") and the
// state's row of ESTADOS_PCASP; a database error reaches the caller.
#pragma once

#include "pcasp/IPCASP.h"

namespace voxa::pcasp {

class TPCASP : public IPCASP {
public:
    TPCASP(const QString& estado, const QString& exercicio, IPCASPDataAccessPtr dataAccess);
    ~TPCASP() override;

    bool GetUtilizaPcasp() override;
    bool GetUtilizaDesdobroEstadual() override;
    bool GetUtilizaPlanoPadrao() const override { return FUtilizaPlanoPadrao; }
    QString GetUFReceita() const override { return F_UF_RECEITA; }
    QString GetUFDespesa() const override { return F_UF_DESPESA; }
    QString GetUFPlano() const override { return F_UF_PLANO; }
    bool GetPlano2018() const override;
    int GetNiveisConta() const override;
    QString GetMascaraConta() const override;
    int GetTamanhoSubdesdobro(const QString& uf) const override;
    QString GetContaContrapartida(const QString& conta) override;
    IPCASPDespesaResultPtr GetDespesa(const QString& codigo) override;
    IPCASPReceitaResultPtr GetReceita(const QString& codigo) override;
    QVariant GetCamposContaCorrente(int tipo, const QString& modo) const override;
    QVariant GetArquivoAuxiliar(const QString& nome) override;

    bool pcaspAtivo() const { return FPCASPAtivo; }

private:
    void CarregaUFPadrao();
    bool ConsultaUtilizaPcasp();
    int exercicioAsInt() const;
    QVariant GetCamposContaCorrentePI(int tipo, const QString& modo) const;
    QVariant GetCamposContaCorrenteMT(int tipo, const QString& modo) const;

    IPCASPDataAccessPtr FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    QString FEstado;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
};

} // namespace voxa::pcasp
