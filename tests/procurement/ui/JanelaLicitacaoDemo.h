// The window "Gerar Arquivos XML - Licitação" on a fresh copy of the demo
// municipality, shown at `tamanho` with the entity `empresa` chosen; the
// dialogs it shows are recorded, and an error report is never opened.
#pragma once

#include "DemoTemplate.h"

#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "procurement/ui/FrmLicitacao.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include "ChecagemThreadDaJanela.h"

#include <QLineEdit>
#include <QSize>
#include <QTemporaryDir>

#include <memory>

namespace voxa::procurement::ui {

struct JanelaLicitacaoDemo {
    JanelaLicitacaoDemo(const test::DemoTemplate& demo, QDate dia, QSize tamanho, int empresa)
        : layout(demo.copyTo(dir.path())) {
        QDir().mkpath(layout.outputDir);
        {
            const test::PermiteNoTeste doTeste;
            con.open({.database = layout.mainDb});
        }
        OpcoesLicitacao o;
        o.conexao = &con;
        o.pastaIni = layout.root;
        o.dia = [dia] { return dia; };
        o.mostraRelatorio = [](voxa::generation::ui::RelatorioErros&) {};
        janela = std::make_unique<TFrmLicitacao>(std::move(o));
        janela->resize(tamanho);
        janela->show();
        QApplication::processEvents();
        janela->findChild<QLineEdit*>(QStringLiteral("editempresa"))->setText(QString::number(empresa));
        janela->editempresaExit();
    }
    ~JanelaLicitacaoDemo() {
        janela.reset();
        const test::PermiteNoTeste doTeste;
        con.close();
    }
    JanelaLicitacaoDemo(const JanelaLicitacaoDemo&) = delete;
    JanelaLicitacaoDemo& operator=(const JanelaLicitacaoDemo&) = delete;

    QTemporaryDir dir;
    demo::DemoLayout layout;
    db::Connection con;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFrmLicitacao> janela;
};

} // namespace voxa::procurement::ui
