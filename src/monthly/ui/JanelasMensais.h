// The windows the monthly window opens: the reconciled bank accounts, the
// investment-fund movements, the two resend windows and the import window
// (ordinary and previous-exercise modes). Each is shown modally and freed
// before the call returns. Until a window's own package provides it, a
// provisional window with its caption stands in its place.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace voxa::monthly::ui {

struct JanelasMensais {
    // TFrmContaConciliacao, for the entity and the month ("01" ... "12").
    std::function<void(QWidget* dono, const QString& ENTIDADE, const QString& MES)> contaConciliacao;
    // TFrmRIRPP, the investment-fund movements.
    std::function<void(QWidget* dono)> rirpp;
    // TfrmReenvio (isolated package) and TFrmReenvioEntidade (joint package).
    std::function<void(QWidget* dono)> reenvio;
    std::function<void(QWidget* dono)> reenvioEntidade;
    // TFrmCarregaXML in the ordinary mode (the button "Carrega XML Entidades").
    std::function<void(QWidget* dono)> carregaXml;
    // TFrmCarregaXML in previous-exercise mode (called by the run).
    std::function<void(QWidget* dono)> carregaXmlAnterior;

    static JanelasMensais padrao();
};

} // namespace voxa::monthly::ui
