// Runs from the monthly window on the demo municipality with fake parts: the
// hand-over, the log rows, the commands disabled during the run and enabled
// after it (also when a part fails), Cancel, and the error report of a run.
#include "EsperaExecucao.h"
#include "JanelaFixture.h"
#include "RetencaoNoPonto.h"
#include "core/base/ThreadPrincipal.h"
#include "core/db/Execucao.h"
#include "generation/ui/RelatorioErros.h"
#include "gui/AguardeExecucao.h"
#include "janelas/CampoEntidadeNaoConfirmado.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <stdexcept>

namespace voxa::monthly::test {
namespace {

// DESCRITOR rows that runs recorded: those of the entities the system
// generates (the consortium's rows are its loaded files).
const QString kDescritoresDeExecucoes =
    QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA IN (SELECT EMPRESA FROM TABEMPRESA "
                   "WHERE GERA_AUDESP = 'S')");

class ExecucaoMensal : public JanelaFixture {
protected:
    // March's Conta-Contábil ticked, its run's worker to be held inside the
    // first database call of its part, as in a call the library never gives
    // back.
    std::unique_ptr<voxa::test::RetencaoNoPonto> prendeNumaChamada() {
        abre();
        escolhe(0, 3);
        marca(1);
        auto retencao = std::make_unique<voxa::test::RetencaoNoPonto>("chamada-publicada");
        durante = [r = retencao.get()](const QString&, TdmMensais& m) {
            r->arma();
            db::Transaction tx(m.conexao());
        };
        return retencao;
    }
};

const QString kSucesso = QStringLiteral("Arquivos gerados com sucesso!");

// What a part sees of the window and of the main window.
struct Estado {
    bool mes, tipo, lista, entidade, imprimir, gerarVisivel, cancelar, parcial, timer;
    bool config, planejamento, movimentos;
};

TEST_F(ExecucaoMensal, ComandosDesabilitadosDuranteARunEHabilitadosDepois) {
    abre();
    escolhe(0, 3);
    marca(1);
    marca(2);
    std::vector<Estado> vistos;
    durante = [this, &vistos](const QString&, TdmMensais&) {
        executaNaThreadPrincipal([&] {
            vistos.push_back(
                {controle<QComboBox>("RzMes")->isEnabled(), controle<QComboBox>("COMBOTIPO")->isEnabled(),
                 lista()->isEnabled(), controle<QLineEdit>("editempresa")->isEnabled(),
                 controle<QPushButton>("BitBtn1")->isEnabled(),
                 !controle<QPushButton>("btngerar")->isHidden(),
                 controle<QPushButton>("BtnCancelar")->isEnabled(),
                 janela()->findChild<QMenu*>(QStringLiteral("PopupMenu1"))->isEnabled(),
                 controle<QTimer>("Timer1")->isActive(), botaoPrincipal("BTNCONFIG")->isEnabled(),
                 botaoPrincipal("BTNPLANEJAMENTO")->isEnabled(),
                 botaoPrincipal("BTNMOVIMENTOS")->isEnabled()});
        });
    };
    gerar();
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("ContasContabeis"), QStringLiteral("contasCorrentes")}))
        << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    ASSERT_EQ(vistos.size(), 2u);
    for (const Estado& e : vistos) {
        EXPECT_FALSE(e.mes || e.tipo || e.lista || e.entidade || e.imprimir || e.gerarVisivel || e.parcial);
        EXPECT_TRUE(e.cancelar);
        EXPECT_TRUE(e.timer);
        EXPECT_FALSE(e.config || e.planejamento || e.movimentos);
    }
    // Afterwards everything is back.
    EXPECT_TRUE(controle<QComboBox>("RzMes")->isEnabled() && controle<QComboBox>("COMBOTIPO")->isEnabled());
    EXPECT_TRUE(lista()->isEnabled() && controle<QPushButton>("BitBtn1")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>("btngerar")->isHidden());
    EXPECT_EQ(controle<QPushButton>("btngerar")->property("tag").toInt(), 0);
    EXPECT_FALSE(controle<QTimer>("Timer1")->isActive());
    EXPECT_TRUE(botaoPrincipal("BTNCONFIG")->isEnabled() && botaoPrincipal("BTNPLANEJAMENTO")->isEnabled() &&
                botaoPrincipal("BTNMOVIMENTOS")->isEnabled());

    // The log: one row per section, in state "generated", and the run's end.
    auto* arqs = controle<QTreeWidget>("lstArqs");
    ASSERT_EQ(arqs->topLevelItemCount(), 2);
    EXPECT_EQ(arqs->topLevelItem(0)->text(0), QStringLiteral("ContasContabeis"));
    EXPECT_EQ(arqs->topLevelItem(0)->text(1), QStringLiteral("3"));
    EXPECT_EQ(arqs->topLevelItem(0)->text(2), QStringLiteral("Seção ContasContabeis"));
    EXPECT_EQ(arqs->topLevelItem(1)->data(0, Qt::UserRole).toInt(), static_cast<int>(EstadoArquivo::Gerado));
    EXPECT_TRUE(controle<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    EXPECT_TRUE(dialogs.texts().contains(kSucesso));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND ENTIDADE_VOXA = 1"))
                  .toInt(),
              2);
    EXPECT_EQ(janela()->referencia(), QStringLiteral("Março/2024"));
}

// A run with nothing ticked is refused before anything starts: no part
// runs, no file is written and the month is not recorded. Month 14 unticks
// "CONTA-CONTABIL" and "CONTA-CORRENTE" by itself, which leaves nothing.
TEST_F(ExecucaoMensal, NadaMarcadoRecusaSemGerarNemRegistrar) {
    abre();
    const auto recusa = [this](const char* caso) {
        SCOPED_TRACE(caso);
        dialogs.clear();
        chamadas.clear();
        const int descritores = scalar(kDescritoresDeExecucoes).toInt();
        const QStringList arquivos = QDir(layout_.outputDir).entryList(QDir::Files | QDir::Hidden);
        gerar();
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("Selecione um dos arquivos que deseja gerar!")});
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().front().kind, DialogKind::Warning);
        EXPECT_EQ(dialogs.shown().front().title, QStringLiteral("Atenção"));
        EXPECT_TRUE(chamadas.isEmpty()) << qPrintable(chamadas.join(QLatin1Char(' ')));
        EXPECT_EQ(scalar(kDescritoresDeExecucoes).toInt(), descritores);
        EXPECT_EQ(QDir(layout_.outputDir).entryList(QDir::Files | QDir::Hidden), arquivos);
        EXPECT_FALSE(controle<QPushButton>("btngerar")->isHidden());
    };
    escolhe(0, 3);
    for (int item = 0; item < lista()->count(); ++item)
        EXPECT_FALSE(marcado(item)) << item;
    recusa("março sem marca");

    marca(1);
    marca(2);
    escolhe(0, 14);
    EXPECT_FALSE(marcado(1));
    EXPECT_FALSE(marcado(2));
    for (int item = 0; item < lista()->count(); ++item)
        EXPECT_FALSE(marcado(item)) << item;
    recusa("mês 14");
}

// The entity field showing a code other than the window's entity (typed,
// the field not left: no exit read it), or none: "Gerar" refuses it with the
// one box, runs no part, writes and records nothing, and the window keeps
// its entity; "Conciliação Bancária", which opens the window's entity's
// accounts, refuses it alike.
TEST_F(ExecucaoMensal, GerarRecusaAEntidadeQueOCampoNaoConfirma) {
    abre();
    escolhe(0, 3);
    marca(1);
    auto* campo = controle<QLineEdit>("editempresa");
    ASSERT_EQ(campo->text(), QStringLiteral("1"));
    for (const voxa::test::CampoNaoConfirmado& c : voxa::test::camposNaoConfirmados(QStringLiteral("2"))) {
        SCOPED_TRACE(c.digitado.toStdString());
        campo->setText(c.digitado);
        dialogs.clear();
        chamadas.clear();
        const int descritores = scalar(kDescritoresDeExecucoes).toInt();
        const QStringList arquivos = QDir(layout_.outputDir).entryList(QDir::Files | QDir::Hidden);
        gerar();
        EXPECT_EQ(dialogs.texts(), QStringList{c.caixa});
        EXPECT_TRUE(chamadas.isEmpty()) << qPrintable(chamadas.join(QLatin1Char(' ')));
        EXPECT_EQ(scalar(kDescritoresDeExecucoes).toInt(), descritores);
        EXPECT_EQ(QDir(layout_.outputDir).entryList(QDir::Files | QDir::Hidden), arquivos);
        EXPECT_EQ(janela()->dmMensais()->ENTIDADE, QStringLiteral("1"));
        EXPECT_EQ(campo->text(), c.digitado);
        // The reconciled accounts of the window's entity: refused alike.
        dialogs.clear();
        controle<QPushButton>("RzBitBtn1")->click();
        EXPECT_EQ(dialogs.texts(), QStringList{c.caixa});
        EXPECT_TRUE(chamadas.isEmpty()) << qPrintable(chamadas.join(QLatin1Char(' ')));
    }
}

// The status label keeps the file of the last run only while the package,
// month and entity stay those of the run.
TEST_F(ExecucaoMensal, RotuloDeStatusEsqueceOArquivoAoMudarAEscolha) {
    abre();
    auto* status = controle<QLabel>("lblarqatu");
    escolhe(0, 3);
    marca(1);
    gerar();
    EXPECT_EQ(status->text(), QStringLiteral("ContasContabeis"));
    marca(2);
    EXPECT_EQ(status->text(), QStringLiteral("ContasContabeis")) << "a tick is no other choice";
    escolhe(0, 4);
    EXPECT_TRUE(status->text().isEmpty()) << qPrintable(status->text());

    escolhe(0, 3);
    if (!marcado(1)) marca(1);
    gerar();
    EXPECT_FALSE(status->text().isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    escolhe(1, 3);
    EXPECT_TRUE(status->text().isEmpty()) << qPrintable(status->text());
}

// "Cancela&r" asks "Cancelar?" (No by default) while the run goes on: No
// lets it go on to its end, Yes stops it with nothing recorded.
TEST_F(ExecucaoMensal, CancelarPerguntaEParaSoNoSim) {
    abre();
    escolhe(0, 3);
    marca(1);
    durante = [this](const QString& parte, TdmMensais&) {
        if (parte == QLatin1String("ContasContabeis"))
            executaNaThreadPrincipal([&] {
                dialogs.answer(DialogAnswer::No);
                controle<QPushButton>("BtnCancelar")->click();
            });
    };
    gerar();
    EXPECT_EQ(janela()->execucao()->fim(), db::Execucao::Fim::Sucesso);
    ASSERT_FALSE(dialogs.shown().empty());
    const auto pergunta =
        std::find_if(dialogs.shown().begin(), dialogs.shown().end(),
                     [](const DialogRequest& r) { return r.text == QStringLiteral("Cancelar?"); });
    ASSERT_NE(pergunta, dialogs.shown().end()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(pergunta->title, QStringLiteral("Atenção"));
    EXPECT_EQ(pergunta->buttons, DialogButtons::YesNo);
    EXPECT_EQ(pergunta->defaultAnswer, DialogAnswer::No);
    EXPECT_TRUE(dialogs.texts().contains(kSucesso)) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(scalar(kDescritoresDeExecucoes).toInt(), 1);
}

TEST_F(ExecucaoMensal, CancelarDuranteARunParaENaoRegistraNada) {
    abre();
    escolhe(0, 3);
    marca(0);
    marca(1);
    marca(2);
    // A second run must not be possible while the first goes on, nor the
    // window closed under it.
    bool fechou = true;
    durante = [this, &fechou](const QString& parte, TdmMensais&) {
        if (parte == QLatin1String("ContasContabeis")) {
            executaNaThreadPrincipal([&] {
                dialogs.answer(DialogAnswer::Yes); // "Cancelar?"
                controle<QPushButton>("BtnCancelar")->click();
                fechou = janela()->close();
            });
        }
    };
    gerar();
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("cadastros N"), QStringLiteral("ContasContabeis")}));
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Cancelar?")));
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Operação cancelada pelo usuário!")))
        << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_FALSE(dialogs.texts().contains(kSucesso));
    EXPECT_EQ(scalar(kDescritoresDeExecucoes).toInt(), 0);
    EXPECT_EQ(controle<QPushButton>("btngerar")->property("tag").toInt(), 0);
    EXPECT_TRUE(botaoPrincipal("BTNMOVIMENTOS")->isEnabled());
    EXPECT_TRUE(lista()->isEnabled());

    // The next run is not cancelled by the mark of the last one, and
    // "Cancela&r" while idle is ignored, without a question.
    dialogs.clear();
    controle<QPushButton>("BtnCancelar")->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    chamadas.clear();
    durante = {};
    gerar();
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("cadastros N"), QStringLiteral("ContasContabeis"),
                                     QStringLiteral("contasCorrentes")}));
    EXPECT_TRUE(dialogs.texts().contains(kSucesso)) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
}

// "Abandonar" while the run's worker is inside a database call that the
// library never gives back (held there): the run ends for the window a
// moment later all the same, with the abandon's box and its commands back;
// the window's next run starts on a data module of its own and on the
// attachments opened again, and goes through once the worker, given its
// call back by the library at last, has let go of its attachments and
// stopped there.
TEST_F(ExecucaoMensal, AbandonarUmaChamadaQueNaoVoltaDevolveAJanela) {
    auto retencao = prendeNumaChamada();
    const TdmMensais* modulo = janela()->dmMensais();
    controle<QPushButton>("btngerar")->click();
    db::Execucao* run = janela()->execucao();
    ASSERT_TRUE(retencao->esperaDetido([&] { return run->emAndamento(); }));
    QElapsedTimer relogio;
    relogio.start();
    run->abandona();
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes(voxa::test::prazoDoTeste(10000)));
    EXPECT_LT(relogio.elapsed(), voxa::test::prazoDoTeste(5000));
    EXPECT_EQ(run->fim(), db::Execucao::Fim::Abandonada);
    EXPECT_TRUE(run->deixada());
    EXPECT_EQ(dialogs.texts().count(voxa::ui::AguardeExecucao::kMensagemAbandonada), 1)
        << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_FALSE(janela()->emExecucao());
    EXPECT_FALSE(controle<QPushButton>("btngerar")->isHidden());
    EXPECT_TRUE(lista()->isEnabled());
    EXPECT_NE(janela()->dmMensais(), modulo);

    // The library gives the call back: the worker lets go of the attachments
    // it was left with (its run lock among what they held) and stops there.
    ASSERT_TRUE(retencao->soltaAteOTrabalhadorParar(voxa::test::prazoDoTeste(30000)));
    retencao.reset();

    // The data module's connection held the run's attachment: the next run
    // opens it again before anything else.
    dialogs.clear();
    chamadas.clear();
    durante = {};
    gerar();
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("ContasContabeis")});
    EXPECT_TRUE(dialogs.texts().contains(kSucesso)) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(scalar(kDescritoresDeExecucoes).toInt(), 1);
}

// A run given up whose worker stays inside a database call holds its run
// lock (its attachment, left to that worker, is never released meanwhile):
// the window's next run of the same month is refused, and its box says that
// a run of this station that was given up still holds the month, never that
// another station does. Once the worker let go of its attachment, the month
// is free again.
TEST_F(ExecucaoMensal, UmaExecucaoDeixadaPrendeOMesComoDestaEstacao) {
    auto retencao = prendeNumaChamada();
    controle<QPushButton>("btngerar")->click();
    db::Execucao* run = janela()->execucao();
    ASSERT_TRUE(retencao->esperaDetido([&] { return run->emAndamento(); }));
    run->abandona();
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes(voxa::test::prazoDoTeste(10000)));
    ASSERT_TRUE(run->deixada());

    // The same month again while the worker still holds the call: refused,
    // as held by this station's run given up.
    dialogs.clear();
    chamadas.clear();
    durante = {};
    gerar();
    EXPECT_TRUE(chamadas.isEmpty()) << qPrintable(chamadas.join(QLatin1Char(' ')));
    const QString caixas = dialogs.texts().join(QLatin1Char('|'));
    EXPECT_FALSE(caixas.contains(QStringLiteral("outra estação"))) << qPrintable(caixas);
    EXPECT_TRUE(
        caixas.contains(QStringLiteral("O mês 03/2024 (Conta-Contábil) da entidade 1 ainda está reservado "
                                       "por uma execução desta estação que foi abandonada, até que o "
                                       "servidor de banco de dados a encerre.")))
        << qPrintable(caixas);
    EXPECT_EQ(scalar(kDescritoresDeExecucoes).toInt(), 0);
    // A picture of the box as the program shows it, when asked for.
    if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
        !fotos.isEmpty() && QDir().mkpath(fotos)) {
        QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Atenção"), dialogs.texts().value(0),
                          QMessageBox::Ok);
        caixa.show();
        EXPECT_TRUE(
            caixa.grab().save(QDir(fotos).filePath(QStringLiteral("execucao_deixada_prende_o_mes.png"))));
    }

    ASSERT_TRUE(retencao->soltaAteOTrabalhadorParar(voxa::test::prazoDoTeste(30000)));
    retencao.reset();
    dialogs.clear();
    gerar();
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("ContasContabeis")});
    EXPECT_TRUE(dialogs.texts().contains(kSucesso)) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
}

TEST_F(ExecucaoMensal, NemSegundaRunNemFecharDuranteAsChecagens) {
    abre();
    escolhe(0, 3);
    marca(1);
    // The run, its checks included, goes on while the window takes events:
    // a second click on "&Gerar Arquivos" and a close find the run going.
    bool fechou = true;
    QTimer::singleShot(0, janela(), [this, &fechou] {
        controle<QPushButton>("btngerar")->click();
        fechou = janela()->close();
    });
    gerar();
    EXPECT_FALSE(fechou);
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("ContasContabeis")});
    EXPECT_EQ(dialogs.texts().count(kSucesso), 1) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_NE(janela()->dmMensais(), nullptr);
    EXPECT_FALSE(janela()->emExecucao());
}

TEST_F(ExecucaoMensal, UmaFalhaDaParteDevolveOsComandos) {
    abre();
    escolhe(0, 3);
    marca(1);
    durante = [](const QString&, TdmMensais&) { throw std::runtime_error("falha simulada"); };
    gerar();
    EXPECT_FALSE(dialogs.shown().empty());
    EXPECT_FALSE(dialogs.texts().contains(kSucesso));
    EXPECT_EQ(scalar(kDescritoresDeExecucoes).toInt(), 0);
    EXPECT_TRUE(botaoPrincipal("BTNCONFIG")->isEnabled() && botaoPrincipal("BTNPLANEJAMENTO")->isEnabled() &&
                botaoPrincipal("BTNMOVIMENTOS")->isEnabled());
    EXPECT_TRUE(controle<QComboBox>("RzMes")->isEnabled() && lista()->isEnabled());
    EXPECT_FALSE(controle<QPushButton>("btngerar")->isHidden());
    EXPECT_FALSE(controle<QTimer>("Timer1")->isActive());
}

TEST_F(ExecucaoMensal, ErrosVaoParaOMemoEORelatorio) {
    QStringList impressas;
    generation::ui::CabecalhoErros cab;
    opcoes.mostraRelatorio = [&](generation::ui::RelatorioErros& r) {
        impressas = r.linhas();
        cab = r.cabecalho();
    };
    abre();
    escolhe(0, 3);
    marca(0);
    marca(1);
    durante = [](const QString& parte, TdmMensais& m) {
        if (parte.startsWith(QLatin1String("cadastros"))) {
            m.alteraStatusXML(EstadoArquivo::DadosIncorretos);
            m.adicionaLinhaMemo(QStringLiteral("ERRO: VINCULO 999 SEM CÓDIGO"));
            m.adicionaLinhaMemo(QStringLiteral("     Solução: corrija o vínculo"));
        }
    };
    gerar();
    // The memo gate: the balancete is not written after an error.
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("cadastros N")});
    EXPECT_EQ(controle<QPlainTextEdit>("Memo1")->toPlainText(),
              QStringLiteral("ERRO: VINCULO 999 SEM CÓDIGO\n     Solução: corrija o vínculo"));
    EXPECT_EQ(controle<QTabWidget>("RzPageControl1")->currentIndex(), 1);
    // The fake part put no file in place: the run says so.
    EXPECT_TRUE(dialogs.texts().contains(
        QStringLiteral("Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!")));
    EXPECT_EQ(scalar(kDescritoresDeExecucoes).toInt(), 0);

    controle<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(impressas, (QStringList{QStringLiteral("ERRO: VINCULO 999 SEM CÓDIGO"),
                                      QStringLiteral("     Solução: corrija o vínculo")}));
    EXPECT_EQ(cab.referencia, QStringLiteral("Março/2024"));
    EXPECT_EQ(cab.cnpj, QString::fromLatin1(demo::DemoFacts::kCnpj));
    EXPECT_FALSE(cab.municipio.isEmpty());
}

} // namespace
} // namespace voxa::monthly::test

namespace voxa::monthly::test {
namespace {

// The parts this build has, on the demo: the balancete contábil of March
// gives its log rows and its file, and the month is recorded.
TEST_F(ExecucaoMensal, PartesDoProgramaNoDemo) {
    opcoes.instalaPartes = {};
    abre();
    const QString pasta = janela()->findChild<QLabel*>(QStringLiteral("lblDir"))->text();
    EXPECT_TRUE(pasta.startsWith(QStringLiteral(" Salvar XML em \""))) << qPrintable(pasta);
    EXPECT_TRUE(pasta.contains(QStringLiteral("AUDESP2024"))) << qPrintable(pasta);
    escolhe(0, 3);
    marca(1);
    gerar();
    const QString log = dialogs.texts().join(QLatin1Char('|'));
    auto* arqs = controle<QTreeWidget>("lstArqs");
    ASSERT_GT(arqs->topLevelItemCount(), 0) << qPrintable(log);
    for (int i = 0; i < arqs->topLevelItemCount(); ++i)
        EXPECT_EQ(arqs->topLevelItem(i)->data(0, Qt::UserRole).toInt(),
                  static_cast<int>(EstadoArquivo::Gerado))
            << qPrintable(arqs->topLevelItem(i)->text(0) + QLatin1Char(' ') + arqs->topLevelItem(i)->text(2));
    EXPECT_TRUE(controle<QPlainTextEdit>("Memo1")->toPlainText().isEmpty())
        << qPrintable(controle<QPlainTextEdit>("Memo1")->toPlainText());
    EXPECT_TRUE(dialogs.texts().contains(kSucesso)) << qPrintable(log);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '03' "
                                    "AND TIPO = 'CONTABIL'"))
                  .toInt(),
              1);
    EXPECT_FALSE(
        QDir(layout_.outputDir).entryList({QStringLiteral("*.XML"), QStringLiteral("*.xml")}).isEmpty());
}

} // namespace
} // namespace voxa::monthly::test

namespace voxa::monthly::test {
namespace {

// The cadastros contábeis of March with the balancete on the demo: the file
// of the month is written and the month is recorded for both parts. The
// demo's March entries of the prefeitura are given a supplier and the bank
// account (written with its court texts) so that both come into use then.
TEST_F(ExecucaoMensal, CadastrosContabeisNoDemo) {
    opcoes.instalaPartes = {};
    abre();
    exec(QStringLiteral("UPDATE CADCLI SET CONTATCE = 'S'"));
    exec(QStringLiteral(
             "UPDATE CONDIA_TCE SET CODIF = 102, CONTA = '1' WHERE UG = 1 AND DATAE BETWEEN ? AND ?"),
         {QDate(2024, 3, 1), QDate(2024, 3, 31)});
    escolhe(0, 3);
    marca(0);
    marca(1);
    gerar();
    const QString log = dialogs.texts().join(QLatin1Char('|'));
    EXPECT_TRUE(controle<QPlainTextEdit>("Memo1")->toPlainText().isEmpty())
        << qPrintable(controle<QPlainTextEdit>("Memo1")->toPlainText());
    EXPECT_TRUE(dialogs.texts().contains(kSucesso)) << qPrintable(log);
    const QStringList cadastros =
        QDir(layout_.outputDir).entryList({QStringLiteral("*_Cadastros-Contabeis_A.XML")});
    EXPECT_TRUE(
        cadastros.contains(QStringLiteral("BALANCETE-ISOLADO_2024_03_Março_Cadastros-Contabeis_A.XML")))
        << qPrintable(cadastros.join(QLatin1Char('|')));
    QFile arquivo(layout_.outputDir +
                  QStringLiteral("/BALANCETE-ISOLADO_2024_03_Março_Cadastros-Contabeis_A.XML"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray xml = arquivo.readAll();
    for (const char* item : {"<DomicilioBancario>", "<CredorFornecedorDevedor>", "<ContratoInicial>"})
        EXPECT_TRUE(xml.contains(item)) << item;
    EXPECT_TRUE(xml.contains("<gen:Numero>22333444000105</gen:Numero>"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND TIPO = 'CADASTRO'"))
                  .toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '03' "
                                    "AND TIPO = 'CONTABIL'"))
                  .toInt(),
              1);
}

// January of the demo with the bank reconciliation and the investment
// funds: their files are written, the account is marked sent and the month
// is recorded for both parts.
TEST_F(ExecucaoMensal, ConciliacaoEFundosNoDemo) {
    opcoes.instalaPartes = {};
    abre();
    escolhe(0, 1);
    marca(3);
    marca(4);
    gerar();
    const QString log = dialogs.texts().join(QLatin1Char('|'));
    EXPECT_TRUE(controle<QPlainTextEdit>("Memo1")->toPlainText().isEmpty())
        << qPrintable(controle<QPlainTextEdit>("Memo1")->toPlainText());
    EXPECT_TRUE(dialogs.texts().contains(kSucesso)) << qPrintable(log);
    const QStringList arquivos = QDir(layout_.outputDir).entryList({QStringLiteral("*.XML")});
    for (const char* nome :
         {"AUDESP_CONCILIACAO_2024_01_ENT_1.XML", "FUNDO_INVESTIMENTO_CADASTRO_2024_01_ENT_1.XML",
          "FUNDO_INVESTIMENTO_MOVIMENTO_2024_01_ENT_1.XML"})
        EXPECT_TRUE(arquivos.contains(QLatin1String(nome)))
            << nome << " " << qPrintable(arquivos.join(QLatin1Char(' ')));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '01' AND TIPO = 'CONCILIA'"))
                  .toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '01' AND TIPO = 'FUNDOINV'"))
                  .toInt(),
              1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = '1' AND MES = '01'")).toString(),
        QLatin1String("E"));
}

// The prefeitura's March balancete is in the output folder; the câmara's
// isolated March run would write a file of the same name. It asks first,
// No by default: a No leaves the file and the records as they were, a Yes
// replaces the file.
TEST_F(ExecucaoMensal, ArquivoDeOutraEntidadeSoESubstituidoComSim) {
    opcoes.instalaPartes = {};
    abre();
    escolhe(0, 3);
    marca(1);
    gerar();
    ASSERT_TRUE(dialogs.texts().contains(kSucesso)) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    const QString caminho =
        layout_.outputDir + QStringLiteral("/BALANCETE-ISOLADO_2024_03_Março_CONTA-CONTABIL_A.XML");
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray daPrefeitura = arquivo.readAll();
    arquivo.close();
    const auto registros = [this] {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND TIPO = 'CONTABIL'"))
            .toInt();
    };
    const int antes = registros();

    auto* campo = controle<QLineEdit>("editempresa");
    campo->setText(QStringLiteral("2"));
    janela()->editempresaExit();
    dialogs.clear();
    gerar(); // no answer given: the question's default
    ASSERT_FALSE(dialogs.shown().empty());
    const DialogRequest pergunta = dialogs.shown().front();
    EXPECT_TRUE(pergunta.text.startsWith(
        QStringLiteral("O arquivo \"BALANCETE-ISOLADO_2024_03_Março_CONTA-CONTABIL_A.XML\"")))
        << qPrintable(pergunta.text);
    EXPECT_EQ(pergunta.defaultAnswer, DialogAnswer::No);
    EXPECT_FALSE(dialogs.texts().contains(kSucesso));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), daPrefeitura);
    arquivo.close();
    EXPECT_EQ(registros(), antes);
    EXPECT_TRUE(controle<QPushButton>("btngerar")->isEnabled());

    dialogs.clear();
    dialogs.answer(DialogAnswer::Yes);
    gerar();
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray daCamara = arquivo.readAll();
    EXPECT_NE(daCamara, daPrefeitura) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    const QByteArray entidadeCamara =
        "<gen:Entidade>" +
        scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2")).toString().toLatin1();
    EXPECT_TRUE(daCamara.contains(entidadeCamara)) << daCamara.left(1200).constData();
}

} // namespace
} // namespace voxa::monthly::test
