// The child widget `nome` of type W of a window under test; a missing one
// fails the test and gives null.
//
//   filho<QPushButton>(janela, u"btnGerar"_s)->click();
#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace voxa::test {

template <class W> W* filho(const QObject* janela, const QString& nome) {
    W* w = janela->findChild<W*>(nome);
    EXPECT_NE(w, nullptr) << qPrintable(nome);
    return w;
}

} // namespace voxa::test
