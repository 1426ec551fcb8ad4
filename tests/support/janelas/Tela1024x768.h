// The window tests' screen: offscreen (unless told otherwise, as test
// discovery runs the program outside CTest's environment), 1024 × 768, the
// smallest screen the windows must fit. Call before the application object
// is made, and `fim()` after: the platform reads its description when it
// starts.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

namespace voxa::test {

class Tela1024x768 {
public:
    Tela1024x768() {
        const QByteArray atual = qgetenv("QT_QPA_PLATFORM");
        if (!atual.isEmpty() && atual != "offscreen") return;
        arquivo_ = QDir::temp().filePath(
            QStringLiteral("voxa-tela-1024x768-%1.json").arg(QCoreApplication::applicationPid()));
        QFile f(arquivo_);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1024, "height": 768,)"
                    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(arquivo_));
    }
    void fim() {
        if (!arquivo_.isEmpty()) QFile::remove(arquivo_);
        arquivo_.clear();
    }
    ~Tela1024x768() { fim(); }

private:
    QString arquivo_;
};

} // namespace voxa::test
