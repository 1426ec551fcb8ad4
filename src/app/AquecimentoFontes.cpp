#include "app/AquecimentoFontes.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

#include <fontconfig/fontconfig.h>

namespace voxa::ui {

AquecimentoFontes::AquecimentoFontes() {
    trabalho_ = std::thread([fonte = fonte_.get_future()]() mutable {
        // Qt's catalogue starts with the same call, then finds it done.
        FcInit();
        const std::optional<QFont> f = fonte.get();
        if (!f) return;
        (void)QFontDatabase::families();
        (void)QFontMetrics(*f).horizontalAdvance(QStringLiteral("Audesp"));
    });
}

AquecimentoFontes::~AquecimentoFontes() {
    aguardar();
}

void AquecimentoFontes::aplicacaoCriada() {
    if (fonteDada_) return;
    fonteDada_ = true;
    // The application's font, taken on the main thread.
    fonte_.set_value(QApplication::font());
}

void AquecimentoFontes::aguardar() {
    if (!fonteDada_) {
        fonteDada_ = true;
        fonte_.set_value(std::nullopt);
    }
    if (trabalho_.joinable()) trabalho_.join();
}

} // namespace voxa::ui
