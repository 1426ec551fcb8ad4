// The windows opened from the monthly window.
#include "monthly/ui/JanelasMensais.h"

#include "core/session/Globals.h"
#include "core/session/TDM.h"
#include "core/writer/Sistema.h"
#include "monthly/reenvio/ui/FrmReenvio.h"
#include "monthly/reenvio/ui/FrmReenvioEntidade.h"
#include "monthly/ui/FrmContaConciliacao.h"
#include "monthly/ui/FrmRIRPP.h"

#include <QDialog>
#include <memory>

namespace voxa::monthly::ui {

namespace {

// Takes ownership: the window must come from new, and is deleted when exec returns. Having a
// parent does no harm, since a deleted QObject removes itself from its parent.
void mostra(QDialog* janela) {
    std::unique_ptr<QDialog> j(janela);
    j->exec();
}

} // namespace

// Fills the table of window openers. The lambdas read the global DM when called, not here, so it
// must be set by the time a window is opened.
JanelasMensais JanelasMensais::padrao(ImportacaoMensal importacao) {
    JanelasMensais j;
    j.contaConciliacao = [](QWidget* dono, const QString& ENTIDADE, const QString& MES) {
        auto* janela = new TFrmContaConciliacao(DM->Conexao, dono);
        janela->ENTIDADE = ENTIDADE;
        janela->MES = MES;
        mostra(janela);
    };
    j.rirpp = [](QWidget* dono) { mostra(new TFrmRIRPP(DM->Conexao, dono)); };
    j.reenvio = [](QWidget* dono) { mostra(new reenvio::ui::TfrmReenvio(DM->Conexao, {}, dono)); };
    j.reenvioEntidade = [cadastros = importacao.cadastros](QWidget* dono) {
        auto* janela = new reenvio::ui::TFrmReenvioEntidade(
            DM->Conexao, DM->pastaIni() + QStringLiteral("AUDESP.INI"), dono);
        // Without an import function the window's carregaXml is left as it was built. The inner
        // lambda keeps only a pointer to the connection, which must outlive the window.
        if (cadastros) {
            janela->carregaXml = [cadastros, con = &DM->Conexao](QWidget* d) { cadastros(d, *con); };
        }
        mostra(janela);
    };
    j.carregaXml = std::move(importacao.comum);
    j.carregaXmlAnterior = std::move(importacao.anterior);
    return j;
}

} // namespace voxa::monthly::ui
