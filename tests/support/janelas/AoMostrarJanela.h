// A watch on every widget the application shows, for as long as it lives:
// `mostrando` hears each one's show event, which comes before its platform
// window is put on screen.
//
//   class Contador : public test::AoMostrarJanela {
//       void mostrando(QWidget* w) override { if (w->isWindow()) ++janelas; }
//   };
#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace voxa::test {

class AoMostrarJanela : public QObject {
public:
    AoMostrarJanela() { qApp->installEventFilter(this); }
    ~AoMostrarJanela() override { qApp->removeEventFilter(this); }
    AoMostrarJanela(const AoMostrarJanela&) = delete;
    AoMostrarJanela& operator=(const AoMostrarJanela&) = delete;

protected:
    virtual void mostrando(QWidget* widget) = 0;

private:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::Show && alvo->isWidgetType()) mostrando(static_cast<QWidget*>(alvo));
        return false;
    }
};

} // namespace voxa::test
