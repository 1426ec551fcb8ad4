// The caption of the Cancel button for the few questions whose third
// button the users know by another name ("&Configurar"). While a
// RotuloCancelar lives, the program's dialog service names the Cancel
// button with it; the answer is still DialogAnswer::Cancel, so tests answer
// such questions as any other.
//
//   RotuloCancelar rotulo(QStringLiteral("&Configurar"));
//   const DialogAnswer r = dialogs().show({... DialogButtons::YesNoCancel ...});
#pragma once

#include <QString>

namespace voxa {

class RotuloCancelar {
public:
    explicit RotuloCancelar(QString rotulo)
        : anterior_(atual()) {
        atual() = std::move(rotulo);
    }
    ~RotuloCancelar() { atual() = anterior_; }
    RotuloCancelar(const RotuloCancelar&) = delete;
    RotuloCancelar& operator=(const RotuloCancelar&) = delete;

    // The caption in force; empty: the service's own.
    static QString& atual() {
        static QString rotulo;
        return rotulo;
    }

private:
    QString anterior_;
};

} // namespace voxa
