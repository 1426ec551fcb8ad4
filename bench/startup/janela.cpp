// The reference of the start-up benchmark: a bare Qt main window that
// attaches the main database once through the embedded engine with fbclient
// alone (the engine's lock folder the program's), as little as a program
// with a window and its database can do. It says "janela" on
// standard error when the window gets its first show event (the point where
// the program makes its request to the host), then waits to be ended.
//
//   voxa_bench_startup_janela /path/VOXA2024.FDB
#include "LeituraBruta.h"
#include "core/db/CausaFalha.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>

namespace {

class Janela : public QMainWindow {
protected:
    void showEvent(QShowEvent* e) override {
        QMainWindow::showEvent(e);
        if (!mostrada_) {
            mostrada_ = true;
            std::fputs("janela\n", stderr);
            std::fflush(stderr);
        }
    }

private:
    bool mostrada_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    voxa::db::pastaDeTravasDoMotor(); // before the engine loads
    const voxa::bench::LeituraBruta banco(QString::fromLocal8Bit(argc > 1 ? argv[1] : ""));
    Janela janela;
    janela.setWindowTitle(QStringLiteral("Audesp"));
    janela.showMaximized();
    return app.exec();
}
