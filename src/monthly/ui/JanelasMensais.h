// The windows the monthly window opens: the reconciled bank accounts, the
// investment-fund movements, the two resend windows and the import window
// (ordinary and previous-exercise modes, and fixed to cadastros files from
// the entity resend window). Each is shown modally and freed before the call
// returns. The import window belongs to another subsystem: the program hands
// its openers in (ImportacaoMensal); without them its commands open nothing.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace voxa::db {
class Connection;
}

namespace voxa::monthly::ui {

// The import window's openers, as the program gives them.
struct ImportacaoMensal {
    // The ordinary mode (the button "Carrega XML Entidades").
    std::function<void(QWidget* dono)> comum;
    // The previous-exercise mode (called by the run).
    std::function<void(QWidget* dono)> anterior;
    // Fixed to cadastros files, on the resend window's connection.
    std::function<void(QWidget* dono, db::Connection& con)> cadastros;
};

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

    static JanelasMensais padrao(ImportacaoMensal importacao = {});
};

} // namespace voxa::monthly::ui
