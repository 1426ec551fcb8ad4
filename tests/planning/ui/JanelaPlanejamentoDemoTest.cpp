// The demo municipality's plan delivered through the planning window as a
// user runs it: the initial package and the updated package of each
// quadrimester, every item the window offers ticked, each on the day after
// its period. Every run ends with "Arquivos gerados com sucesso!", an empty
// error log and every log row written, and leaves each ticked item's file.
#include "DemoPlano.h"

#include "core/base/Dialogs.h"
#include "janelas/AteOFim.h"
#include "planning/ui/FrmInicial.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

// One parameterised test drives the window through its own widgets. Each `PacoteDemo` record
// supplies the combo box indexes, the day the window takes as today and the file names expected on
// disk. The test injects these through `OpcoesInicial`, ticks the check list, presses the generate
// button and waits for the run's end. The outcome is then read back from the memo, the scripted
// dialogs, the log tree and the output folder, so widget object names are part of what the test
// depends on.
struct PacoteDemo {
    const char* nome;
    int pacote;       // COMBOTIPO: 0 INICIAL, 1 ATUALIZADO
    int quadrimestre; // RzMes, for the updated package
    QDate dia;
    QStringList arquivos; // one per ticked item
};

class JanelaPlanejamentoDemo : public ::testing::TestWithParam<PacoteDemo> {};

TEST_P(JanelaPlanejamentoDemo, TodosOsItensComSucesso) {
    const PacoteDemo& c = GetParam();
    test::DemoPlano plano(c.dia);
    ui::OpcoesInicial o;
    // The options keep a pointer to `plano` and lambdas that capture it by reference, so `plano`
    // has to be declared before the window and outlive it.
    o.conexao = &plano.con;
    o.caminho = plano.ambiente.caminho;
    o.executavelPpa = [&plano] { return plano.ambiente.executavelPpa; };
    o.pastaPrograma = plano.ambiente.pastaPrograma;
    o.hoje = [&c] { return c.dia; };
    // Empty callbacks stand in for the error report, the viewer and the resend window, so none of
    // them can open and hold up the run.
    o.mostraRelatorio = [](generation::ui::RelatorioErros&) {};
    o.visualizador = [](QWidget*) {};
    o.reenvio = [](QWidget*) {};
    ui::Tfrminicial janela(o);
    janela.resize(1024, 700);
    janela.findChild<QComboBox*>(u"COMBOTIPO"_s)->setCurrentIndex(c.pacote);
    // The quadrimestre is zero-based here: index 1 belongs to the files named `02QUAD`. The
    // initial package leaves this combo box untouched.
    if (c.pacote == 1) janela.findChild<QComboBox*>(u"RzMes"_s)->setCurrentIndex(c.quadrimestre);
    auto* lista = janela.findChild<QListWidget*>(u"RzCheckList1"_s);
    int marcados = 0;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->flags().testFlag(Qt::ItemIsEnabled)) {
            lista->item(i)->setCheckState(Qt::Checked);
            ++marcados;
        }
    // Disabled rows are skipped above, so the count is of offered items: 4 for the initial package
    // and 5 for an updated one. A new item in the window needs its file added to the record.
    ASSERT_EQ(marcados, c.arquivos.size());

    // The predicate stays true while the window has recorded no end. A run that does not finish
    // stops the test here, before any result is read.
    ASSERT_TRUE(test::executaAteOFim(janela.findChild<QPushButton*>(u"btngerar"_s),
                                     [&janela] { return !janela.ultimoFim().has_value(); }));

    const QString memo = janela.findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText();
    EXPECT_TRUE(memo.isEmpty()) << memo.toStdString();
    EXPECT_EQ(janela.ultimoFim(), FimExecucao::Sucesso) << memo.toStdString();
    // `filter` matches substrings, and a size of 1 also rules out the message being shown twice.
    EXPECT_EQ(plano.dialogos.texts().filter(u"Arquivos gerados com sucesso!"_s).size(), 1)
        << plano.dialogos.texts().join(u'|').toStdString();
    // Every row of the log ends written.
    auto* log = janela.findChild<QTreeWidget*>(u"lstArqs"_s);
    // An empty log would let the loop below pass without checking anything.
    ASSERT_GT(log->topLevelItemCount(), 0);
    for (int i = 0; i < log->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = log->topLevelItem(i);
        EXPECT_EQ(it->data(0, Qt::UserRole).toInt(), static_cast<int>(EstadoLinha::Gerado))
            << it->text(0).toStdString() << ' ' << it->text(2).toStdString();
    }
    // `QFileInfo::size()` gives 0 for a file that does not exist, so this one comparison catches
    // both a missing and an empty file.
    for (const QString& arquivo : c.arquivos)
        EXPECT_TRUE(QFileInfo(QDir(plano.layout.outputDir).filePath(arquivo)).size() > 0)
            << arquivo.toStdString();
}

// The generator at the end turns `nome` into the test name suffix, so names must be unique and
// hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pacotes, JanelaPlanejamentoDemo,
    ::testing::Values(
        PacoteDemo{"inicial",
                   0,
                   0,
                   QDate(2024, 1, 31),
                   {u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML"_s, u"AUDESP_LDO_INICIAL_2024_A.XML"_s,
                    u"AUDESP_LOA_INICIAL_2024_A.XML"_s, u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s}},
        PacoteDemo{"atualizado_1quad",
                   1,
                   0,
                   QDate(2024, 5, 31),
                   {u"AUDESP_CADASTRO_PLANEJAMENTO_01QUAD.XML"_s, u"AUDESP_PPA_ATUALIZADO_2024_01QUAD_A.XML"_s,
                    u"AUDESP_LDO_ATUALIZADO_2024_01QUAD_A.XML"_s, u"AUDESP_LOA_ATUALIZADO_2024_01QUAD_A.XML"_s,
                    u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s}},
        PacoteDemo{"atualizado_2quad",
                   1,
                   1,
                   QDate(2024, 9, 30),
                   {u"AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML"_s, u"AUDESP_PPA_ATUALIZADO_2024_02QUAD_A.XML"_s,
                    u"AUDESP_LDO_ATUALIZADO_2024_02QUAD_A.XML"_s, u"AUDESP_LOA_ATUALIZADO_2024_02QUAD_A.XML"_s,
                    u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s}},
        PacoteDemo{"atualizado_3quad",
                   1,
                   2,
                   QDate(2024, 12, 31),
                   {u"AUDESP_CADASTRO_PLANEJAMENTO_03QUAD.XML"_s, u"AUDESP_PPA_ATUALIZADO_2024_03QUAD_A.XML"_s,
                    u"AUDESP_LDO_ATUALIZADO_2024_03QUAD_A.XML"_s, u"AUDESP_LOA_ATUALIZADO_2024_03QUAD_A.XML"_s,
                    u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s}}),
    [](const ::testing::TestParamInfo<PacoteDemo>& i) { return std::string(i.param.nome); });

} // namespace
