/*
 * Delivers run notices synchronously, under one event type registered on first use.
 */
#include "gui/AvisoExecucao.h"

#include <QCoreApplication>
#include <QWidget>

namespace voxa::ui {

AvisoExecucao::AvisoExecucao(bool ativa)
    : QEvent(tipo())
    , ativa_(ativa) {}

QEvent::Type AvisoExecucao::tipo() {
    // Static because each registerEventType call reserves a new number.
    static const auto registrado = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registrado;
}

void avisaExecucao(QWidget* janela, bool ativa) {
    AvisoExecucao aviso(ativa);
    // Sent, not posted: postEvent would later delete this stack object.
    QCoreApplication::sendEvent(janela->window(), &aviso);
}

} // namespace voxa::ui
