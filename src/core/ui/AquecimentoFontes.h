// Reads the system's font catalogue on a worker thread while the start-up
// attaches its databases, so that the main window's first text (the program
// picture, the labels' sizes) finds it ready instead of waiting for it. The
// catalogue is shared by every thread and guarded by Qt; nothing else is
// done on the worker. Created after the application object; aguardar()
// (or the destructor) waits for the worker.
//
//   voxa::ui::AquecimentoFontes fontes;   // right after QApplication
//   ... databases ...
//   fontes.aguardar();                    // before the main window
#pragma once

#include <thread>

namespace voxa::ui {

class AquecimentoFontes {
public:
    AquecimentoFontes();
    ~AquecimentoFontes();
    AquecimentoFontes(const AquecimentoFontes&) = delete;
    AquecimentoFontes& operator=(const AquecimentoFontes&) = delete;

    void aguardar();

private:
    std::thread trabalho_;
};

} // namespace voxa::ui
