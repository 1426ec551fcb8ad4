// The planning window offscreen on the demo municipality, as a user runs the
// LOA item: INICIAL writes the initial file, ATUALIZADO of the second
// quadrimester the updated file with its demonstrative; the log rows and
// their final states, the memo lines a program of type 'E' and budget lines
// outside the LDO give (added to the demo's plan here), the closing message. Pictures of the window
// after the run (both tabs) go to $VOXA_SCREENSHOTS when that is set.
#include "EsperaExecucao.h"
#include "DemoPlano.h"

#include "core/base/Dialogs.h"
#include "planning/ui/FrmInicial.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

const QString kComErros = u"Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"_s;

struct Caso {
    const char* nome;
    int pacote;       // COMBOTIPO: 0 INICIAL, 1 ATUALIZADO
    int quadrimestre; // RzMes
    QString arquivo;
    QStringList linhas; // "description state", in order
    QStringList contem;
    QStringList memo; // its first lines
};

TEST(JanelaLoaDemo, LoaInicialEAtualizadaDoSegundoQuadrimestre) {
    const Caso casos[] = {
        // The program of type 'E' and the budget lines whose
        // classification the LDO lacks give memo lines.
        {"INICIAL",
         0,
         0,
         u"AUDESP_LOA_INICIAL_2024_A.XML"_s,
         {u"Descritor 1"_s, u"Lei: 3900/2023 1"_s, u"SumarioLOA 1"_s, u"ProgramaLOA 0"_s},
         {u"<SumarioLOA>"_s, u"<ProgramaContinuadoAnual>"_s},
         {u"LOA->PROGRAMA 0009 NÃO CADASTRADO NA LDO! ENTRE NO MÓDULO PPA/LDO E CADASTRE NOS PROGRAMAS DO "
          u"PPA "
          u"E IMPORTE PARA A LDO!(PROGRAMA 0009)"_s}},
        {"ATUALIZADO 2º quadrimestre",
         1,
         1,
         u"AUDESP_LOA_ATUALIZADO_2024_02QUAD_A.XML"_s,
         {u"Descritor 1"_s, u"Legislacao 1"_s, u"SumarioLOA 1"_s, u"ProgramaContinuadoLOA 0"_s,
          u"ProgramaNaoContinuadoLOA 1"_s, u"Quadro18-ReceitaPrevista 1"_s,
          u"Quadro18-PercentualAutorizadoSuplementacao 1"_s, u"Quadro18-DemonstrativoAltOrc 1"_s},
         {u"<aux:Numero>210/2024</aux:Numero>"_s, u"<QuadroAnexo18>"_s, u"<ProgramaNaoContinuado>"_s},
         {u"Tipo do Programa n.º 0009 inválido (E)!!! Enviado como Programa Continuado."_s,
          u"MODULO CONTAS:(PROGRAMA) 0009 NÃO POSSUI INDICADOR NA LDO."_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        test::DemoPlano plano(QDate(2024, 9, 30));
        plano.insereLinhasComErro();
        ui::OpcoesInicial o;
        o.conexao = &plano.con;
        o.caminho = plano.ambiente.caminho;
        o.executavelPpa = [&plano] { return plano.ambiente.executavelPpa; };
        o.pastaPrograma = plano.ambiente.pastaPrograma;
        o.hoje = [] { return QDate(2024, 9, 30); };
        o.mostraRelatorio = [](generation::ui::RelatorioErros&) {};
        o.visualizador = [](QWidget*) {};
        o.reenvio = [](QWidget*) {};
        ui::Tfrminicial janela(o);
        janela.resize(840, 620);
        janela.findChild<QComboBox*>(u"COMBOTIPO"_s)->setCurrentIndex(c.pacote);
        if (c.pacote == 1) janela.findChild<QComboBox*>(u"RzMes"_s)->setCurrentIndex(c.quadrimestre);
        auto* lista = janela.findChild<QListWidget*>(u"RzCheckList1"_s);
        ASSERT_TRUE(lista->item(ItemLoa)->flags() & Qt::ItemIsEnabled);
        lista->item(ItemLoa)->setCheckState(Qt::Checked);
        janela.findChild<QPushButton*>(u"btngerar"_s)->click();
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());

        const QString memo = janela.findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText();
        EXPECT_EQ(plano.dialogos.texts(), QStringList{kComErros}) << memo.toStdString();
        EXPECT_EQ(janela.ultimoFim(), FimExecucao::ComErros);
        EXPECT_EQ(memo.split(u'\n').mid(0, c.memo.size()), c.memo) << memo.toStdString();
        QFile f(QDir(plano.layout.outputDir).filePath(c.arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << memo.toStdString();
        const QString xml = QString::fromUtf8(f.readAll());
        for (const QString& t : c.contem)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString();

        // Every row of the log names the file.
        auto* log = janela.findChild<QTreeWidget*>(u"lstArqs"_s);
        QStringList linhas;
        for (int i = 0; i < log->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = log->topLevelItem(i);
            EXPECT_EQ(it->text(0), c.arquivo);
            linhas << it->text(2) + u" "_s + QString::number(it->data(0, Qt::UserRole).toInt());
        }
        EXPECT_EQ(linhas, c.linhas) << linhas.join(u"\", u\""_s).toStdString();
        const QString pasta = qEnvironmentVariable("VOXA_SCREENSHOTS");
        if (!pasta.isEmpty() && QDir().mkpath(pasta)) {
            const QString nome =
                u"planejamento_loa_"_s + (c.pacote == 0 ? u"inicial"_s : u"atualizado_2quad"_s);
            janela.grab().save(QDir(pasta).filePath(nome + u"_erros.png"_s));
            if (auto* abas = janela.findChild<QTabWidget*>()) abas->setCurrentIndex(0);
            janela.grab().save(QDir(pasta).filePath(nome + u"_log.png"_s));
        }
    }
}

} // namespace
