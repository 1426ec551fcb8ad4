// TFrmAguarde, the wait window: borderless, always on top, screen-centred,
// slightly transparent, with the fixed "Aguarde..." and the caller's text in
// Label1. AguardeIndicator shows it for the core's BusyScope.
#pragma once

#include "core/base/Busy.h"

#include <QWidget>

class QLabel;

namespace voxa::ui {

// What the wait windows share (this one and a run's, AguardeExecucao): the
// bold "Aguarde..." label, named lblAguarde, and the background picture, a
// soft blue band with a border.
QLabel* rotuloAguarde(QWidget* janela);
void pintaFundoAguarde(QWidget& janela);

class TFrmAguarde : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAguarde(QWidget* parent = nullptr);

    QLabel* lblAguarde() const { return lblAguarde_; }
    QLabel* Label1() const { return label1_; }
    // Sets Label1 and repaints at once (the caller goes on working).
    void setTexto(const QString& texto);
    // Shows the window centred on the screen and lets it paint.
    void mostrar();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* lblAguarde_;
    QLabel* label1_;
};

// The wait window for every BusyScope of the core; nested scopes share one
// window, which shows the text of the innermost.
class AguardeIndicator : public BusyIndicator {
public:
    AguardeIndicator() = default;
    ~AguardeIndicator() override;
    void begin(const QString& title, const QString& text) override;
    void end() override;
    TFrmAguarde* janela() const { return janela_; }

private:
    TFrmAguarde* janela_ = nullptr;
    int nivel_ = 0;
};

} // namespace voxa::ui
