#include "core/ui/AquecimentoFontes.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

namespace voxa::ui {

AquecimentoFontes::AquecimentoFontes() {
    // The application's font, taken on the main thread; the worker only
    // reads the catalogue and measures one line of it.
    const QFont fonte = QApplication::font();
    trabalho_ = std::thread([fonte] {
        (void)QFontDatabase::families();
        (void)QFontMetrics(fonte).horizontalAdvance(QStringLiteral("Audesp"));
    });
}

AquecimentoFontes::~AquecimentoFontes() {
    aguardar();
}

void AquecimentoFontes::aguardar() {
    if (trabalho_.joinable()) trabalho_.join();
}

} // namespace voxa::ui
