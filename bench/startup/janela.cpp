// The reference of the start-up benchmark: a bare Qt main window that
// attaches the main database once through the embedded engine, as little as
// a program with a window and its database can do. It says "janela" on
// standard error when the window gets its first show event (the point where
// the program makes its request to the host), then waits to be ended.
//
//   voxa_bench_startup_janela /path/VOXA2024.FDB
#include "core/db/Firebird.h"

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
    voxa::db::Connection con;
    voxa::db::ConnectionParams p;
    p.database = QString::fromLocal8Bit(argc > 1 ? argv[1] : "");
    p.user = QStringLiteral("SYSDBA");
    p.charset = QStringLiteral("WIN1252");
    con.open(p);
    Janela janela;
    janela.setWindowTitle(QStringLiteral("Audesp"));
    janela.showMaximized();
    return app.exec();
}
