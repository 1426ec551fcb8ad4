// The fund windows on the small municipality of the balancete tests, shown
// offscreen and active so that the focus can be followed: an empty fund
// cadastre per test, helpers to answer a modal window opened by the window
// under test, and the focus test.
#pragma once

#include "BalanceteFixture.h"

#include <QApplication>
#include <QDialog>
#include <functional>

namespace voxa::test {

class JanelaFundosFixture : public BalanceteFixture {
public:
    // A statement on the main database, for the tables of cases.
    static void sql(const QString& texto) { executa(texto); }

protected:
    void SetUp() override;

    // Shows `w` and waits until it is the active window.
    static void ativa(QWidget* w);
    // Whether `w` (or the editor inside it) has the keyboard focus.
    static bool temFoco(const QWidget* w);
    // Whether `w` has it or gets it within 5 s, the events let through and
    // its window active again after a read's wait window.
    static bool ganhaFoco(const QWidget* w);
    // Runs `acao` with the modal dialog that the next step opens, once it is
    // shown with its read done; the dialog is rejected afterwards unless
    // `acao` closed it.
    static void quandoModal(std::function<void(QDialog*)> acao);
    // The last message shown.
    QString ultimaMensagem() const;

    static int contagem(const QString& tabela);
};

} // namespace voxa::test
