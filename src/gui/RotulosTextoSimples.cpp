// Labels as plain text (see RotulosTextoSimples.h).
#include "gui/RotulosTextoSimples.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace voxa::ui {

namespace {

class RotulosTextoSimples : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // Every widget is polished once, before it is first shown.
        if (evento->type() == QEvent::Polish)
            if (auto* rotulo = qobject_cast<QLabel*>(alvo); rotulo && rotulo->textFormat() == Qt::AutoText)
                rotulo->setTextFormat(Qt::PlainText);
        return false;
    }
};

} // namespace

void instalarRotulosTextoSimples() {
    static RotulosTextoSimples* filtro = nullptr;
    if (filtro) return;
    filtro = new RotulosTextoSimples(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace voxa::ui
