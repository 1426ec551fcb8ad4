// The window "Gerar Arquivos XML - Licitação" on the demo municipality: the
// prefeitura's price-registration and direct-contracting rows ticked, both
// files written into the exercise's folder of AUDESP.INI and the licitações
// they carry marked as sent on the run's day.
#include "DemoTemplate.h"
#include "EscritaNoCommit.h"
#include "EsperaExecucao.h"
#include "JanelaLicitacaoDemo.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/ui/FrmLicitacao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace voxa::procurement::ui {
namespace {

using namespace Qt::StringLiterals;
using voxa::generation::EstadoArquivo;

const test::DemoTemplate kDemo({.year = 2024, .entries = 2, .accounts = 8});

constexpr int kLinhaRegistroPreco = 1;
constexpr int kLinhaDispensa = 3;

TEST(DemoJanelaLicitacao, RegistroDePrecoEDispensasPelaJanela) {
    JanelaLicitacaoDemo base(kDemo, QDate(2024, 7, 15), QSize(850, 650), 1);
    ASSERT_TRUE(base.dir.isValid());
    TFrmLicitacao& janela = *base.janela;
    const demo::DemoLayout& layout = base.layout;
    db::Connection& con = base.con;
    ScriptedDialogs& dialogs = base.dialogs;
    ASSERT_EQ(janela.ENTIDADE_SELECIONADA(), 1);
    auto* lista = janela.findChild<QListWidget*>(u"RzCheckList1"_s);
    for (int linha : {kLinhaRegistroPreco, kLinhaDispensa}) {
        ASSERT_TRUE(lista->item(linha)->flags().testFlag(Qt::ItemIsEnabled)) << linha;
        lista->item(linha)->setCheckState(Qt::Checked);
    }
    janela.btngerarClick();
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());

    // The notice of each file saved, then the run's end.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{u"Arquivo(s) gerado com sucesso!!!"_s, u"Arquivo(s) gerado com sucesso!!!"_s,
                           u"Arquivo(s) Gerado(s) com Sucesso!"_s}));
    EXPECT_TRUE(janela.findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText().trimmed().isEmpty());
    const struct {
        QString nome, registros;
    } esperados[] = {{u"AUDESP4_0_REGISTRO_PRECO.XML"_s, u"3"_s},
                     {u"AUDESP4_3_DISPENSA_INEXIGIBILIDADE.XML"_s, u"4"_s}};
    auto* arquivos = janela.findChild<QTreeWidget*>(u"lstArqs"_s);
    ASSERT_EQ(arquivos->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const QTreeWidgetItem* linha = arquivos->topLevelItem(i);
        EXPECT_EQ(linha->text(0), esperados[i].nome);
        EXPECT_EQ(linha->text(1), esperados[i].registros);
        EXPECT_EQ(linha->data(0, Qt::UserRole).toInt(), static_cast<int>(EstadoArquivo::Gerado));
        QFile f(QDir(layout.outputDir).filePath(esperados[i].nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(esperados[i].nome);
        EXPECT_TRUE(f.readAll().contains("<ns2:Entidade>"));
    }

    // The three caronas and the four direct contractings the demo marked
    // for sending, and no other licitação.
    const voxa::test::PermiteNoTeste doTeste;
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement enviadas(tx, u"SELECT NLICITACAO FROM CADLICITACAO WHERE ENVIOU_TCE = 'S'"
                               u" AND DTENVIO_TCE = '2024-07-15' AND CADLIC = 'S' ORDER BY NLICITACAO"_s);
    std::vector<int> nlicitacoes;
    for (auto r = enviadas.query(); r.next();)
        nlicitacoes.push_back(r.toInt(0));
    EXPECT_EQ(nlicitacoes, (std::vector<int>{9, 41, 42, 43, 44, 45, 46}));
    EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM CADLIC WHERE ENVIOTCE = 'S' AND DTENVIO_TCE = '2024-07-15'"_s)
                  .toInt(),
              7);

    // A look at the window after the run (VOXA_FOTO_LICITACAO_DEMO names the picture).
    const QString foto = qEnvironmentVariable("VOXA_FOTO_LICITACAO_DEMO");
    if (!foto.isEmpty()) {
        EXPECT_TRUE(janela.grab().save(foto));
    }
}

// The price-registration and direct-contracting files ticked, and "Cancelar"
// pressed while the first file's send registration commits: that commit
// holds, its file is put in place and its pending row cleared whatever the
// cancel, and the cancel stops the second file before anything of it. The
// one box says so. The same rows ticked again send only the second file.
TEST(DemoJanelaLicitacao, CancelarNoCommitDoPrimeiroDeDoisArquivos) {
    JanelaLicitacaoDemo base(kDemo, QDate(2024, 7, 15), QSize(850, 650), 1);
    ASSERT_TRUE(base.dir.isValid());
    TFrmLicitacao& janela = *base.janela;
    const QDir saida(base.layout.outputDir);
    const QString primeiro = u"AUDESP4_0_REGISTRO_PRECO.XML"_s,
                  segundo = u"AUDESP4_3_DISPENSA_INEXIGIBILIDADE.XML"_s;
    auto* lista = janela.findChild<QListWidget*>(u"RzCheckList1"_s);
    for (int linha : {kLinhaRegistroPreco, kLinhaDispensa})
        lista->item(linha)->setCheckState(Qt::Checked);
    ASSERT_TRUE(voxa::test::cancelaNoCommit([&] { janela.btngerarClick(); }, "antes-do-commit"));
    EXPECT_EQ(janela.execucao()->fim(), db::Execucao::Fim::Cancelada);
    EXPECT_EQ(voxa::test::caixasSemPerguntas(base.dialogs),
              (QStringList{u"Arquivo(s) gerado com sucesso!!!"_s,
                           u"Operação cancelada pelo usuário!\nAntes disso, o arquivo "_s + primeiro +
                               u" foi gerado e o seu envio foi registrado. Os demais arquivos marcados não "
                               u"foram gerados."_s}))
        << qPrintable(base.dialogs.texts().join(u'|'));
    EXPECT_TRUE(saida.exists(primeiro));
    EXPECT_FALSE(saida.exists(segundo));
    EXPECT_TRUE(saida.entryList({u".*"_s}, QDir::Files | QDir::Hidden).isEmpty());
    const auto contagem = [&](const QString& sql) {
        const voxa::test::PermiteNoTeste doTeste;
        db::Transaction tx(base.con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        return tx.scalar(sql).toInt();
    };
    EXPECT_EQ(contagem(u"SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE"_s), 0) << "the sent file's row stays";
    // The three caronas sent, none of the four direct contractings.
    const QString enviadas = u"SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'S'"
                             u" AND DTENVIO_TCE = '2024-07-15' AND CADLIC = 'S'"_s;
    EXPECT_EQ(contagem(enviadas), 3);
    // A look at the window and at its box (VOXA_FOTO_CANCELAMENTO_DEMO names the pictures).
    if (const QString foto = qEnvironmentVariable("VOXA_FOTO_CANCELAMENTO_DEMO"); !foto.isEmpty()) {
        EXPECT_TRUE(janela.grab().save(foto + u".janela.png"_s));
        QMessageBox caixa(QMessageBox::Information, QString(), base.dialogs.texts().last(), QMessageBox::Ok);
        caixa.show();
        EXPECT_TRUE(caixa.grab().save(foto + u".caixa.png"_s));
    }

    base.dialogs.clear();
    janela.btngerarClick();
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(base.dialogs.texts().last(), u"Arquivo(s) Gerado(s) com Sucesso!"_s)
        << qPrintable(base.dialogs.texts().join(u'|'));
    auto* arquivos = janela.findChild<QTreeWidget*>(u"lstArqs"_s);
    ASSERT_EQ(arquivos->topLevelItemCount(), 2);
    EXPECT_EQ(arquivos->topLevelItem(0)->text(1), u"0"_s) << "nothing of the first file is sent again";
    EXPECT_EQ(arquivos->topLevelItem(1)->text(0), segundo);
    EXPECT_EQ(arquivos->topLevelItem(1)->text(1), u"4"_s);
    EXPECT_TRUE(saida.exists(segundo));
    EXPECT_EQ(contagem(enviadas), 7);
}

} // namespace
} // namespace voxa::procurement::ui
