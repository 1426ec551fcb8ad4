// The selection dialog on a fresh copy of the selection test records
// (entity 1), shown offscreen, with the dialogs answered by the test.
#pragma once

#include "BaseSelecao.h"
#include "EsperaExecucao.h"
#include "FixtureSelecao.h"
#include "core/base/Dialogs.h"
#include "procurement/selecao/ui/FrmSelecaoLicit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace voxa::test {

class JanelaSelecao : public ::testing::Test {
protected:
    using Lista = procurement::selecao::Lista;

    void abre(const QString& maisSql = {}, bool compras = false) {
        janela.reset();
        base = std::make_unique<BaseSelecao>(fixtureSelecao() + maisSql);
        janela = std::make_unique<procurement::selecao::ui::TFrmSelecaoLicit>(base->con(), 1, compras);
        janela->show();
        // The lists are read on the dialog's worker.
        ASSERT_TRUE(esperaFimDasExecucoes(60000));
    }

    void mostraAba(Lista l) {
        janela->PageControl->setCurrentWidget(janela->pagina(l));
        QCoreApplication::processEvents();
    }

    // Unticks "only not sent": the sent records of the entity are listed
    // too.
    void mostraEnviados(Lista l) {
        mostraAba(l);
        if (janela->naoEnviados(l)->isChecked()) janela->naoEnviados(l)->click();
    }

    // The first shown row whose columns hold the texts ("COL=valor" pairs
    // joined by ';'), or -1.
    int linha(Lista l, const QString& chave) const {
        auto& ls = janela->dm()->lista(l);
        for (int i = 0; i < ls.linhas(); ++i) {
            bool igual = true;
            for (const QString& par : chave.split(QLatin1Char(';'))) {
                const auto kv = par.split(QLatin1Char('='));
                igual = igual && ls.texto(i, kv.at(0)) == kv.at(1);
            }
            if (igual) return i;
        }
        return -1;
    }

    // A mouse click on a cell of the grid, as the user makes it.
    void clica(Lista l, int linhaGrade, int coluna = 0) {
        mostraAba(l);
        QTableView* g = janela->grade(l);
        const QModelIndex i = g->model()->index(linhaGrade, coluna);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        // A toggle runs on the window's worker.
        EXPECT_TRUE(esperaFimDasExecucoes(60000));
        // Far apart, so two clicks are never a double click.
        QTest::qWait(1);
    }

    // What the grid shows in a cell.
    QString celula(Lista l, int linhaGrade, int coluna) const {
        QTableView* g = janela->grade(l);
        return g->model()->index(linhaGrade, coluna).data().toString();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<BaseSelecao> base;
    std::unique_ptr<procurement::selecao::ui::TFrmSelecaoLicit> janela;
};

} // namespace voxa::test
