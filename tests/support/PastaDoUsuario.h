// The user's data folder (XDG_DATA_HOME: the settling's notes and the mark
// that tells the user) chosen for a while, as another session, another user
// of the machine or another path to the same folder has it.
//
//   { const test::PastaDoUsuario b(pastaDeB); completaPendentes(con); }
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace voxa::test {

class PastaDoUsuario {
public:
    explicit PastaDoUsuario(const QString& pasta)
        : antes_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(pasta));
    }
    ~PastaDoUsuario() { qputenv("XDG_DATA_HOME", antes_); }
    PastaDoUsuario(const PastaDoUsuario&) = delete;
    PastaDoUsuario& operator=(const PastaDoUsuario&) = delete;

private:
    QByteArray antes_;
};

} // namespace voxa::test
