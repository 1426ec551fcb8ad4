// Reads the system's font catalogue on a worker thread while the start-up
// connects to the display and attaches its databases, so that the main
// window's first text (the program picture, the labels' sizes) finds it
// ready instead of waiting for it. The worker starts before the application
// object with the system's font configuration (fontconfig's files and
// caches, which need no Qt); once told the application object exists, it
// reads Qt's catalogue and measures one line of the application's font.
// The catalogue is shared by every thread and guarded by Qt; nothing else
// is done on the worker. aguardar() (or the destructor) waits for it.
//
//   voxa::ui::AquecimentoFontes fontes;   // before QApplication
//   QApplication app(argc, argv);
//   fontes.aplicacaoCriada();
//   ... databases ...
//   fontes.aguardar();                    // before the main window
#pragma once

#include <QFont>

#include <future>
#include <optional>
#include <thread>

namespace voxa::ui {

class AquecimentoFontes {
public:
    AquecimentoFontes();
    ~AquecimentoFontes();
    AquecimentoFontes(const AquecimentoFontes&) = delete;
    AquecimentoFontes& operator=(const AquecimentoFontes&) = delete;

    // On the main thread, right after the application object is created.
    void aplicacaoCriada();
    // Waits for the worker; without aplicacaoCriada() it stops after the
    // font configuration.
    void aguardar();

private:
    std::promise<std::optional<QFont>> fonte_;
    bool fonteDada_ = false;
    std::thread trabalho_;
};

} // namespace voxa::ui
