// Every window's labels show data as written: the program's start-up makes
// every label plain text unless it chose otherwise, so an entity's name, a
// client's name or a file's path that holds markup is never rendered.
#include "JanelaFixture.h"
#include "gui/Aguarde.h"
#include "app/AjudaPath.h"
#include "app/ConfigPath.h"
#include "app/ExportaEntidade.h"
#include "gui/FormBase.h"
#include "app/ParametrosAudespForm.h"
#include "gui/PesquisaEmpresa.h"
#include "gui/RotulosTextoSimples.h"
#include "import/ui/FrmCarregaXML.h"
#include "monthly/ui/FrmCadFundoInv.h"
#include "monthly/ui/FrmContaConciliacao.h"
#include "monthly/ui/FrmLocFundoInvest.h"
#include "monthly/ui/FrmLocFundoInvestMov.h"
#include "monthly/ui/FrmRIRPP.h"
#ifdef VOXA_TEST_WITH_VIEWER
#include "viewer/XmlEditForm.h"
#include <QComboBox>
#endif

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace voxa::monthly::test {
namespace {

using RotulosDasJanelas = JanelaFixture;

const QString kMarcacao = QStringLiteral("<img src=\"/tmp/x.png\"><b>X</b>");

TEST_F(RotulosDasJanelas, DadosComMarcacaoAparecemComoEscritos) {
    voxa::ui::instalarRotulosTextoSimples(); // as the program's start-up does
    exec(QStringLiteral("UPDATE TABEMPRESA SET NOME = ? || NOME"), {db::Value(kMarcacao)});
    exec(QStringLiteral("UPDATE CADCLI SET CLNT1 = ? || CLNT1"), {db::Value(kMarcacao)});

    // The main and monthly windows, and every other window of the program.
    abre();
    escolhe(0, 3); // the isolated package shows the entity's name
    // (The main window is not shown: its showing asks the host who is logged in.)
    std::vector<std::unique_ptr<QWidget>> janelas;
    db::Connection& con = tdm_->Conexao;
    janelas.push_back(std::make_unique<ui::TFrmCadFundoInv>(con));
    janelas.push_back(std::make_unique<ui::TFrmContaConciliacao>(con));
    janelas.push_back(std::make_unique<ui::TFrmRIRPP>(con));
    janelas.push_back(std::make_unique<ui::TFrmLocFundoInvest>(con));
    janelas.push_back(std::make_unique<ui::TFrmLocFundoInvestMov>(con));
    janelas.push_back(std::make_unique<voxa::ui::TFrmPesquisaEmpresa>(con));
    janelas.push_back(std::make_unique<voxa::ui::TFrmExportaEntidade>(con));
    janelas.push_back(std::make_unique<voxa::ui::TFrmParametrosAudesp>(*tdm_));
    janelas.push_back(std::make_unique<voxa::ui::Tfrmpath>());
    janelas.push_back(std::make_unique<voxa::ui::TFrmAjudaPath>());
    janelas.push_back(std::make_unique<voxa::ui::TFrmAjudaParametros>());
    janelas.push_back(std::make_unique<voxa::ui::TFrmAguarde>());
    janelas.push_back(std::make_unique<voxa::ui::TFormBase>());
    // The import window with the câmara chosen: its name from the database
    // beside the code, plain text by the window's own choice (before any
    // start-up filter sees the label).
    {
        auto importacao = std::make_unique<importacao::ui::TFrmCarregaXML>();
        auto* codigo = importacao->findChild<QLineEdit*>(QStringLiteral("EdtEntidade"));
        auto* nome = importacao->findChild<QLabel*>(QStringLiteral("LblEntidade"));
        ASSERT_NE(codigo, nullptr);
        ASSERT_NE(nome, nullptr);
        codigo->setText(QStringLiteral("2"));
        importacao->EdtEntidadeExit();
        EXPECT_TRUE(nome->text().startsWith(kMarcacao)) << nome->text().toStdString();
        EXPECT_EQ(nome->textFormat(), Qt::PlainText);
        janelas.push_back(std::move(importacao));
    }
#ifdef VOXA_TEST_WITH_VIEWER
    // A file whose name holds markup, in the viewer.
    const QString arquivo = dir_->filePath(kMarcacao.mid(0, 12).replace(QLatin1Char('/'), QLatin1Char('_')) +
                                           QStringLiteral("<b>.xml"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<a>\n<b>\n</a>\n"); // not well-formed: the parse error shows its line
    }
    auto visualizador = std::make_unique<tools::TFormXmlEdit>(tools::XmlEditConfig{});
    visualizador->EditXmlFile()->setEditText(arquivo);
    visualizador->btnLoadClick();
    visualizador->PageControl1()->setCurrentIndex(1);
    janelas.push_back(std::move(visualizador));
#endif
    for (auto& j : janelas)
        j->show();
    QApplication::processEvents();

    int comMarcacao = 0;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* l = qobject_cast<QLabel*>(w);
        if (!l) continue;
        // Labels on pages not shown yet are looked at as their first showing will make them.
        l->ensurePolished();
        if (l->textFormat() == Qt::RichText) {
            // Only the program's own links choose markup.
            EXPECT_TRUE(l->text().startsWith(QStringLiteral("<a href=\"https://")))
                << l->text().toStdString();
            continue;
        }
        EXPECT_EQ(l->textFormat(), Qt::PlainText)
            << l->objectName().toStdString() << " in " << l->window()->metaObject()->className() << ": "
            << l->text().toStdString();
        comMarcacao += l->text().contains(QStringLiteral("<b>"));
    }
    // The entity's name (monthly and import windows) and the file's path
    // reached their labels.
#ifdef VOXA_TEST_WITH_VIEWER
    EXPECT_GE(comMarcacao, 3);
#else
    EXPECT_GE(comMarcacao, 2);
#endif
}

} // namespace
} // namespace voxa::monthly::test
