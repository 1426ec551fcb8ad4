// The monthly window inside a main window (not shown: the host handshake is
// not part of these tests) on a demo municipality made once per suite, with
// fake parts that record their calls and let a test look at the window in
// the middle of a run.
#pragma once

#include "DemoMunicipality.h"
#include "FonteFalsa.h"
#include "core/base/Dialogs.h"
#include "core/session/TDM.h"
#include "app/PrincipalAudesp.h"
#include "monthly/DmMensais.h"
#include "monthly/ui/FrmMensais.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class QListWidget;
class QToolButton;

namespace voxa::monthly::test {

class JanelaFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Opens the window through "Mov. Contabeis" (and runs its showing).
    ui::Tfrmmensais* abre();
    ui::Tfrmmensais* janela() const;

    template <class W>
    W* controle(const char* nome) const
    {
        W* w = janela()->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QToolButton* botaoPrincipal(const char* nome) const;
    QListWidget* lista() const;

    // Package (0 isolated, 1 joint), month (1 ... 14) and ticks, as the user
    // makes them.
    void escolhe(int tipo, int mes);
    void marca(int item, bool marcado = true);
    bool marcado(int item) const;
    bool habilitado(int item) const;
    bool visivel(const char* nome) const;
    // Clicks "&Gerar Arquivos" and waits for the run's end.
    void gerar();
    // "Gerar" and the wait for the run's end; false when it did not start
    // or did not end in time.
    bool gerarAteOFim();

    db::Value scalar(const QString& sql, const std::vector<db::Value>& params = {});
    void exec(const QString& sql, const std::vector<db::Value>& params = {});

    // The window's rules need no database: its suites skip the demo.
    static bool semBanco_;
    static QTemporaryDir* dir_;
    static demo::DemoLayout layout_;
    static TDM* tdm_;

    ScriptedDialogs dialogs;
    ui::OpcoesMensais opcoes;
    // Without a database: the entities of FonteFalsa.
    FonteFalsa fonte;
    std::unique_ptr<voxa::ui::TFrmPrincipalAudesp> principal;
    // Fake parts: calls in order, and what a part does while it runs (on
    // the run's worker thread: a look at the window goes through
    // executaNaThreadPrincipal).
    QStringList chamadas;
    std::function<void(const QString& parte, TdmMensais&)> durante;
};

class JanelaSemBanco : public JanelaFixture {
protected:
    static void SetUpTestSuite() { semBanco_ = true; }
    static void TearDownTestSuite() { semBanco_ = false; }
};

} // namespace voxa::monthly::test
