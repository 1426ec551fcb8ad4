// The user's gestures on the grids of "Configurações Iniciais": a code typed
// into a cell, a row found by its COD.VOXA, the entity grid's pop-up.
#pragma once

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace voxa::test {

inline void processaExclusoes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Types `texto` into the cell as the user does: the cell's editor, then Enter.
inline void digitar(QTableView* grade, const QModelIndex& idx, const QString& texto) {
    processaExclusoes();
    grade->setCurrentIndex(idx);
    grade->edit(idx);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grade->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    editor->del();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    processaExclusoes();
}

// The grid's row whose COD.VOXA is `codigo` (-1: none).
inline int linhaDe(QTableView* grade, const QString& codigo) {
    QAbstractItemModel* m = grade->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == codigo) return r;
    return -1;
}

// The entity grid's pop-up on a row: its text ("" when no menu opens); with
// `escolher` the item is chosen.
inline QString popup(QTableView* grade, int linha, bool escolher) {
    QString texto;
    // The menu comes once the window has read the settings row again (on its
    // worker); no menu comes for the window's own entity.
    QTimer escolhe;
    QObject::connect(&escolhe, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        escolhe.stop();
        QAction* item = menu->findChild<QAction*>(QStringLiteral("POPACAO"));
        if (!item) {
            menu->close();
            return;
        }
        texto = item->text();
        if (escolher) {
            menu->setActiveAction(item);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    escolhe.start(10);
    emit grade->customContextMenuRequested(grade->visualRect(grade->model()->index(linha, 1)).center());
    QApplication::processEvents();
    return texto;
}

} // namespace voxa::test
