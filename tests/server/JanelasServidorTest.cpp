// The windows' runs against a real Firebird server that stops answering
// (SIGSTOP) in the middle of a run: the wait window says so within the
// configured time (3 s here, 30 s by default), the window answers events
// all along, abandoning ends the run as failed with nothing written, and
// once the server goes on (SIGCONT) the same run succeeds. One test per kind
// of run. The server is the tests' own (FirebirdServer.h); without the
// server program the tests skip themselves.
#include "CaixasVistas.h"
#include "CancelamentoNaAnexacao.h"
#include "CancelamentoNasChamadas.h"
#include "ChecagemThreadDaJanela.h"
#include "DemoTemplate.h"
#include "DesfechoDoRegistro.h"
#include "EscritaNoCommit.h"
#include "EsperaExecucao.h"
#include "FirebirdServer.h"
#include "FocoNaJanela.h"
#include "HostThread.h"
#include "ProxyTcp.h"
#include "RetencaoNoPonto.h"
#include "janelas/TextosInteiros.h"

#include "InterrupcaoDaExecucao.h"
#include "app/PrincipalAudesp.h"
#include "core/base/Dialogs.h"
#include "core/base/PontoDeTeste.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/db/Execucao.h"
#include "core/db/FechaNoPrazo.h"
#include "core/db/Firebird.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "core/session/ArquivosPendentes.h"
#include "core/session/Globals.h"
#include "core/session/TDM.h"
#include "generation/AvisosExecucao.h"
#include "gui/AguardeExecucao.h"
#include "gui/QtDialogs.h"
#include "import/ui/FrmCarregaXML.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "lookups/ui/FrmPesquisaCadastro.h"
#include "monthly/DmMensais.h"
#include "monthly/PartesMensais.h"
#include "monthly/reenvio/ui/FrmReenvio.h"
#include "monthly/reenvio/ui/FrmReenvioEntidade.h"
#include "monthly/ui/FrmContaConciliacao.h"
#include "monthly/ui/FrmMensais.h"
#include "pcasp/MotorDaSessao.h"
#include "planning/ui/FrmInicial.h"
#include "procurement/selecao/ui/FrmSelecaoLicit.h"
#include "procurement/ui/FrmLicitacao.h"
#include "trialbalance/anual/ui/FrmAnual.h"
#include "trialbalance/inconsistencias/ui/PaginaValidacoes.h"
#include "trialbalance/razao/FrmRazao.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"
#include "trialbalance/ui/LocalizaBalco.h"
#include "trialbalance/ui/ModeloBalancete.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include <signal.h>
#include <sys/types.h>

namespace voxa::test {
namespace {

using namespace Qt::StringLiterals;

// The monthly window shown as the program shows it (its showing and its
// first activation).
void mostraMensal(monthly::ui::Tfrmmensais& janela) {
    janela.resize(900, 700);
    janela.show();
    janela.FormShow();
    janela.FormActivate();
}

// The isolated package's month `mes` (0 is January) chosen and its item
// `item` of the check-list ticked: the balancete contábil by default.
void escolheBalancete(monthly::ui::Tfrmmensais& janela, int mes, int item = 1) {
    janela.findChild<QComboBox*>(u"COMBOTIPO"_s)->setCurrentIndex(0);
    janela.findChild<QComboBox*>(u"RzMes"_s)->setCurrentIndex(mes);
    janela.findChild<QListWidget*>(u"RzCheckList1"_s)->item(item)->setCheckState(Qt::Checked);
}

// A generation window's log after its run was given up at the no-answer
// message: it tells the run's end once, in the words of its box `caixa`; the
// connection the abandon itself cut adds nothing to it.
void umFimNoLog(const QWidget& janela, const QString& caixa) {
    const QString memo = janela.findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText();
    EXPECT_EQ(memo.count(u"ERRO: "_s), 1) << qPrintable(memo);
    EXPECT_TRUE(memo.contains(u"ERRO: "_s + caixa)) << qPrintable(memo) << "\n---\n" << qPrintable(caixa);
    EXPECT_FALSE(memo.contains(u"foi perdida"_s)) << qPrintable(memo);
}

const DemoTemplate kDemoJanelas({.year = 2024, .entries = 400});

const QString kSenhaJanelas = u"Jan%1elas"_s.arg(QCoreApplication::applicationPid());
const QString kSenhaTceJanelas = u"Tce%1Jan"_s.arg(QCoreApplication::applicationPid());
constexpr int kSegundosSemResposta = 3;
// How long a run may take to end once its call waited past its own bound for
// the stopped server (after a cancel, after its work): that bound is a
// second or less, and the run's end lets its timers and threads through, so
// this one holds on a loaded machine. The server, stopped meanwhile, never
// answers within it.
constexpr int kFimSemServidorMs = 5000;

const QString kAnexacoesDeOutros =
    u"SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"_s;

class JanelasNoServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString ausente = FirebirdServer::notInstalled();
        if (!ausente.isEmpty()) {
            semServidor_ = new QString(ausente);
            return;
        }
        QString porque;
        servidor_ =
            FirebirdServer::start({{u"TSBFWSI3"_s, kSenhaJanelas}, {u"FMNHEX"_s, kSenhaTceJanelas}}, porque)
                .release();
        if (!servidor_) {
            falha_ = new QString(porque);
            return;
        }
        layout_ = new demo::DemoLayout(kDemoJanelas.copyTo(servidor_->dataFolder()));
        QDir().mkpath(layout_->outputDir);
        pasta_ = new QTemporaryDir;
        const QString p = pasta_->path() + u"/"_s;
        preparaEstacao(p, servidor_->host());
        ScriptedDialogs d;
        tdm_ = new TDM(TDM::Opcoes{.pastaIni = p});
        if (tdm_->DataModuleCreate() != TDM::Inicio::Ok) {
            falha_ = new QString(u"data module: "_s + d.texts().join(u'|'));
            delete tdm_;
            tdm_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        DM = nullptr;
        // The suite's data module closes its attachments as the test's own
        // work, before its server goes.
        if (tdm_) {
            const PermiteNoTeste doTeste;
            for (db::Connection* c :
                 {&tdm_->Conexao, &tdm_->ConexaoAnt, &tdm_->ConexaoPCASP, &tdm_->plano, &tdm_->ConexaoTCEFDB})
                c->close();
        }
        delete tdm_;
        tdm_ = nullptr;
        delete servidor_;
        servidor_ = nullptr;
        delete layout_;
        layout_ = nullptr;
        delete pasta_;
        pasta_ = nullptr;
        delete semServidor_;
        semServidor_ = nullptr;
        delete falha_;
        falha_ = nullptr;
    }
    // A workstation's folder `p`: VOXA.INI naming the server at `host`,
    // AUDESP.INI with a short no-answer time.
    static void preparaEstacao(const QString& p, const QString& host) {
        QFile::copy(layout_->audespIni, p + u"AUDESP.INI"_s);
        {
            IniFile audesp(p + u"AUDESP.INI"_s);
            audesp.writeString(u"EXECUCAO"_s, u"SEGUNDOS_SEM_RESPOSTA"_s,
                               QString::number(kSegundosSemResposta));
            audesp.save();
        }
        IniFile ini(p + u"VOXA.INI"_s);
        const QString s = u"VOXA"_s;
        ini.writeString(s, u"Ano"_s, u"2024"_s);
        ini.writeString(s, u"Servidor"_s, host);
        ini.writeString(s, u"SO_Servidor"_s, u"LINUX"_s);
        for (const char* chave : {"Caminho_Base_Dados", "Diretorio_Servidor", "Caminho_Base_Dados_TABDEF",
                                  "Diretorio_Servidor_TABDEF"})
            ini.writeString(s, QLatin1String(chave), layout_->root);
        ini.writeString(s, u"Usuario_Servidor"_s, u"TSBFWSI3"_s);
        ini.writeString(s, u"Usuario_Servidor_TCE"_s, u"FMNHEX"_s);
        ini.writeString(s, u"Senha_Servidor"_s, kSenhaJanelas);
        ini.writeString(s, u"Senha_Servidor_TCE"_s, kSenhaTceJanelas);
        ini.save();
    }
    void SetUp() override {
        if (semServidor_) GTEST_SKIP() << qPrintable(*semServidor_);
        ASSERT_NE(tdm_, nullptr) << qPrintable(falha_ ? *falha_ : QString());
        DM = tdm_;
    }
    void TearDown() override {
        setPontoDeTesteHandler({});
        continua();
        DM = nullptr;
    }

    // The server stops the `vez`-th time a run passes `ponto` (counted once
    // the run passed `gatilho` `vezesDoGatilho` times, when given).
    void paraEm(const char* ponto, int vez = 1, const char* gatilho = nullptr, int vezesDoGatilho = 1) {
        parado_ = false;
        passagens_ = 0;
        auto armado = std::make_shared<std::atomic<bool>>(gatilho == nullptr);
        auto gatilhos = std::make_shared<std::atomic<int>>(0);
        const qint64 pid = servidor_->pid();
        setPontoDeTesteHandler([this, ponto, pid, vez, gatilho, vezesDoGatilho, armado,
                                gatilhos](const char* nome) {
            if (gatilho && std::strcmp(nome, gatilho) == 0 && ++*gatilhos == vezesDoGatilho) *armado = true;
            if (*armado && std::strcmp(nome, ponto) == 0 && ++passagens_ == vez && !parado_.exchange(true))
                ::kill(static_cast<pid_t>(pid), SIGSTOP);
        });
    }
    // How many times `f` passes `ponto` (the server answering).
    static int passagensEm(const char* ponto, const std::function<void()>& f) {
        int n = 0;
        setPontoDeTesteHandler([&n, ponto](const char* nome) {
            if (std::strcmp(nome, ponto) == 0) ++n;
        });
        f();
        setPontoDeTesteHandler({});
        return n;
    }
    // The server goes on, and answers a new attachment.
    void continua() {
        if (!parado_.exchange(false)) return;
        setPontoDeTesteHandler({});
        ::kill(static_cast<pid_t>(servidor_->pid()), SIGCONT);
        QString ultimoErro;
        int tentativas = 0;
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_TRUE(ate(
            [&] {
                ++tentativas;
                try {
                    const PermiteNoTeste doTeste;
                    db::Connection c;
                    c.open(tdm_->Conexao.params());
                    db::Transaction tx(c);
                    tx.scalar(u"SELECT 1 FROM RDB$DATABASE"_s);
                    return true;
                } catch (const std::exception& e) {
                    ultimoErro = QString::fromUtf8(e.what());
                    return false;
                }
            },
            30000))
            << "the server did not answer again: " << tentativas << " attaches in " << relogio.elapsed()
            << " ms, the last: " << qPrintable(ultimoErro)
            << "; server state: " << qPrintable(estadoDoServidor()) << "; its log:\n"
            << qPrintable(servidor_->logTail());
    }
    // The server process's state as the system sees it ("T (stopped)", "S (sleeping)" ...).
    static QString estadoDoServidor() {
        QFile f(u"/proc/%1/status"_s.arg(servidor_->pid()));
        if (!f.open(QIODevice::ReadOnly)) return u"?"_s;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("State:")) return QString::fromLatin1(l.mid(6).trimmed());
        return u"?"_s;
    }

    // The wait window of `run` at its no-answer message, the server stopped
    // while the run reads (not in a commit): the message opens as it should
    // and ends with `promessa`. Null, the test failed, when the run ended or
    // waits on a commit instead.
    voxa::ui::AguardeExecucao* mensagemNumaLeitura(db::Execucao* run, const QString& promessa) {
        const bool naMensagem = ate(
            [&] {
                const voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
                return !run->emAndamento() || (parado_ && a && a->btnAbandonar()->isVisible());
            },
            120000);
        EXPECT_TRUE(naMensagem && run->emAndamento()) << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_FALSE(run->emConfirmacao());
        if (!naMensagem || !run->emAndamento() || run->emConfirmacao()) return nullptr;
        voxa::ui::AguardeExecucao* aguarde = voxa::ui::AguardeExecucao::atual();
        const QString mensagem = aguarde->lblSemResposta()->text();
        EXPECT_TRUE(mensagem.startsWith(u"O servidor de banco de dados não responde há "_s))
            << qPrintable(mensagem);
        EXPECT_TRUE(mensagem.endsWith(promessa)) << qPrintable(mensagem);
        return aguarde;
    }

    // "Abandonar" at the message of `aguarde`, the server then going on: the
    // run ends given up, with the one box `caixa`, told once in `janela`'s
    // log.
    void abandonaNaMensagem(voxa::ui::AguardeExecucao& aguarde, const db::Execucao& run,
                            const QWidget& janela, const QString& caixa) {
        aguarde.btnAbandonar()->click();
        const bool terminou = esperaFimDasExecucoes(kFimSemServidorMs);
        continua();
        ASSERT_TRUE(terminou);
        EXPECT_EQ(run.fim(), db::Execucao::Fim::Abandonada);
        EXPECT_EQ(caixasSemPerguntas(dialogs), QStringList{caixa}) << qPrintable(dialogs.texts().join(u'|'));
        umFimNoLog(janela, caixa);
    }

    // With the server stopped inside `run`: the wait window's message within
    // 35 s, events handled meanwhile, and the run abandoned ends as such
    // within 2 s of "Abandonar".
    void abandonaNoSilencio(db::Execucao* run) {
        QElapsedTimer relogio;
        relogio.start();
        ASSERT_TRUE(ate([&] { return parado_.load(); }, 60000)) << "the run never reached its stop";
        ASSERT_TRUE(ate(
            [&] {
                voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
                return a && a->lblSemResposta()->isVisible() && a->btnAbandonar()->isVisible();
            },
            35000))
            << "no message after " << relogio.elapsed() << " ms";
        EXPECT_LT(relogio.elapsed(), 35000);
        voxa::ui::AguardeExecucao* aguarde = voxa::ui::AguardeExecucao::atual();
        EXPECT_TRUE(
            aguarde->lblSemResposta()->text().startsWith(u"O servidor de banco de dados não responde há "_s))
            << qPrintable(aguarde->lblSemResposta()->text());
        EXPECT_TRUE(run->emAndamento());
        // The window's thread answers: a posted event is handled at once.
        for (int i = 0; i < 3; ++i) {
            bool tratado = false;
            QTimer::singleShot(0, aguarde, [&] { tratado = true; });
            EXPECT_TRUE(ate([&] { return tratado; }, 1000));
        }
        QElapsedTimer desdeOClique;
        desdeOClique.start();
        aguarde->btnAbandonar()->click();
        ASSERT_TRUE(esperaFimDasExecucoes(30000)) << "the abandoned run did not end";
        EXPECT_LT(desdeOClique.elapsed(), 2000)
            << "the abandoned run ended " << desdeOClique.elapsed() << " ms after Abandonar";
        EXPECT_EQ(run->fim(), db::Execucao::Fim::Abandonada);
        EXPECT_EQ(voxa::ui::AguardeExecucao::atual(), nullptr);
        continua();
    }

    // The window active with none of its reads going, and still so after a
    // few rounds of events: what it reads as it is activated has ended and
    // left it active. Offscreen a read's wait window takes the activation
    // and leaves none when it closes: the window is activated again, as
    // often as that takes.
    static bool ativaEmRepouso(QWidget& janela, const db::Execucao& leituras) {
        int emRepouso = 0;
        return ate(
            [&] {
                if (leituras.emAndamento() || !janela.isActiveWindow()) {
                    emRepouso = 0;
                    if (!leituras.emAndamento()) janela.activateWindow();
                    return false;
                }
                return ++emRepouso >= 5;
            },
            120000);
    }

    // The window's thread answers: events posted to `alvo` are handled at once.
    static void respondeEventos(QObject* alvo) {
        for (int i = 0; i < 3; ++i) {
            bool tratado = false;
            QTimer::singleShot(0, alvo, [&] { tratado = true; });
            EXPECT_TRUE(ate([&] { return tratado; }, 1000));
        }
    }

    // "Cancelar" while the run's statement waits for a stopped server: the
    // run ends within kFimSemServidorMs as cancelled, with `caixa` as its one
    // box and no line of the lost connection or of the cancelled statement
    // in `memo`.
    void cancelaNoSilencio(db::Execucao* run, QPlainTextEdit* memo, const QString& caixa) {
        ASSERT_TRUE(ate([&] { return parado_.load() && run->esperaDoBancoMs() > 1000; }, 120000))
            << "the run never waited at its stop: " << qPrintable(dialogs.texts().join(u'|'));
        voxa::ui::AguardeExecucao* aguarde = voxa::ui::AguardeExecucao::atual();
        ASSERT_NE(aguarde, nullptr);
        respondeEventos(aguarde);
        const qsizetype caixasAntes = dialogs.texts().size();
        QElapsedTimer relogio;
        relogio.start();
        aguarde->btnCancelar()->click();
        ASSERT_TRUE(esperaFimDasExecucoes(30000));
        EXPECT_LT(relogio.elapsed(), kFimSemServidorMs);
        EXPECT_EQ(run->fim(), db::Execucao::Fim::Cancelada);
        ate([] { return false; }, 300); // whatever comes of the boxes still queued
        EXPECT_EQ(dialogs.texts().mid(caixasAntes), QStringList{caixa})
            << qPrintable(dialogs.texts().join(u'|'));
        const QString texto = memo->toPlainText();
        EXPECT_FALSE(texto.contains(u"conexão com o banco de dados foi perdida"_s)) << qPrintable(texto);
        EXPECT_FALSE(texto.contains(u"cancelled"_s)) << qPrintable(texto);
        EXPECT_FALSE(texto.contains(u"Erro ao Gerar"_s)) << qPrintable(texto);
        continua();
    }

    // "Cancelar" (the wait window's, "Sim" to the "Cancelar?" a window asks
    // with `pergunta`) while `run` waits for the server stopped under it, the
    // server answering again `respondeApos` ms after the click: the run ends
    // cancelled with `caixa`, titled "Atenção", as its one box, and no text
    // of the database layer (the statement cancelled, the connection the
    // cancel dropped) in a box or in `memo`.
    void cancelaERetoma(db::Execucao* run, bool pergunta, const std::function<QString()>& memo,
                        const QString& caixa, int respondeApos) {
        std::size_t antes = 0;
        cancelaEContinua(run, pergunta, respondeApos, antes);
        if (HasFatalFailure()) return;
        confereCancelamento(run, antes, memo, caixa);
    }
    // cancelaERetoma's gesture: "Cancelar" once `run` waits at its stop, the
    // server going on `respondeApos` ms after the click; `antes`: the boxes
    // shown until the click.
    void cancelaEContinua(db::Execucao* run, bool pergunta, int respondeApos, std::size_t& antes) {
        ASSERT_TRUE(ate(
            [&] {
                return parado_.load() && run->esperaDoBancoMs() > 300 && voxa::ui::AguardeExecucao::atual();
            },
            120000))
            << "the run never waited at its stop: " << qPrintable(dialogs.texts().join(u'|'));
        voxa::ui::AguardeExecucao* aguarde = voxa::ui::AguardeExecucao::atual();
        antes = dialogs.shown().size();
        if (pergunta) dialogs.answer(DialogAnswer::Yes);
        QElapsedTimer relogio;
        relogio.start();
        aguarde->btnCancelar()->click();
        ate([&] { return relogio.elapsed() >= respondeApos; }, respondeApos + 60000);
        continua();
    }
    // cancelaERetoma's check, the boxes shown after the first `antes`.
    void confereCancelamento(db::Execucao* run, std::size_t antes, const std::function<QString()>& memo,
                             const QString& caixa) {
        ASSERT_TRUE(esperaFimDasExecucoes(60000));
        EXPECT_EQ(run->fim(), db::Execucao::Fim::Cancelada);
        ate([] { return false; }, 300); // whatever comes of the boxes still queued
        QStringList caixas;
        QStringList titulos;
        for (std::size_t i = antes; i < dialogs.shown().size(); ++i) {
            const DialogRequest& r = dialogs.shown()[i];
            if (r.kind == DialogKind::Question) continue;
            caixas << r.text;
            titulos << r.title;
        }
        EXPECT_EQ(caixas, QStringList{caixa}) << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_EQ(titulos, QStringList{u"Atenção"_s});
        const QString texto = memo();
        for (const QString& t : {u"cancelled"_s, u"operation"_s, u"foi perdida"_s, u"Erro ao Gerar"_s})
            EXPECT_FALSE(texto.contains(t, Qt::CaseInsensitive)) << qPrintable(texto);
    }
    // Every memo of `janela`, one after the other.
    static QString memosDe(const QWidget& janela) {
        QString texto;
        for (const QPlainTextEdit* m : janela.findChildren<QPlainTextEdit*>())
            texto += m->toPlainText() + u'\n';
        return texto;
    }

    // The import window's choices for the câmara's contas-correntes of May,
    // from the file its options give.
    static void escolheCarga(importacao::ui::TFrmCarregaXML& janela) {
        janela.findChild<QPushButton*>(u"BtnIncluir"_s)->click();
        janela.findChild<QComboBox*>(u"ArqRef"_s)->setCurrentIndex(2);
        janela.ArqRefChange();
        janela.findChild<QComboBox*>(u"MesRef"_s)->setCurrentIndex(4);
        janela.MesRefChange();
        janela.findChild<QLineEdit*>(u"EdtEntidade"_s)->setText(u"2"_s);
        janela.EdtEntidadeExit();
        janela.btnlocalClick();
    }

    // The câmara's contas-correntes file of May, as the câmara's own monthly
    // run writes it (its entries locked first), copied out of the output
    // folder once per process; empty when the run did not write it.
    QString arquivoDaCamaraDeMaio() {
        const QString arquivo = pasta_->filePath(u"camara-05.xml"_s);
        if (QFile::exists(arquivo)) return arquivo;
        executaNoBanco(u"UPDATE TABEMPRESA SET TRAVA = '2024-12-31'"_s);
        monthly::ui::OpcoesMensais o;
        o.habilitaModulos = [](bool) {};
        monthly::ui::Tfrmmensais mensal(o);
        mensal.show();
        mensal.FormShow();
        mensal.FormActivate();
        mensal.findChild<QComboBox*>(u"COMBOTIPO"_s)->setCurrentIndex(0);
        mensal.findChild<QComboBox*>(u"RzMes"_s)->setCurrentIndex(4);
        mensal.findChild<QLineEdit*>(u"editempresa"_s)->setText(u"2"_s);
        mensal.editempresaExit();
        mensal.findChild<QListWidget*>(u"RzCheckList1"_s)->item(2)->setCheckState(Qt::Checked);
        mensal.findChild<QPushButton*>(u"btngerar"_s)->click();
        if (!esperaFimDasExecucoes(120000)) return {};
        const QStringList gerados = saidas(u"BALANCETE-ISOLADO_*_05_*CONTAS-CORRENTES_A.XML"_s);
        if (gerados.size() != 1 || !QFile::copy(layout_->outputDir + gerados.first(), arquivo)) return {};
        return arquivo;
    }
    // The load of that file, its record.
    static inline const QString kCargaDaCamaraDeMaio =
        u"SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 2 AND MES = '05' AND TIPO = 'CORRENTE'"_s;
    void apagaCargaDaCamaraDeMaio() {
        executaNoBanco(u"DELETE FROM DESCRITOR WHERE ENTIDADE_VOXA = 2 AND MES = '05'"_s);
    }
    // `sql` executed and committed on an attachment of the test's own.
    static void executaNoBanco(const QString& sql) {
        const PermiteNoTeste doTeste;
        db::Connection c;
        c.open(tdm_->Conexao.params());
        db::Transaction tx(c);
        tx.execute(sql);
        tx.commit();
    }
    // The initial planning package's files, in the run's order; the court
    // code of goal 5's indicator, as linhas() reads it.
    static inline const QStringList kArquivosDoPlanejamento = {
        u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML"_s, u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s,
        u"AUDESP_LDO_INICIAL_2024_A.XML"_s, u"AUDESP_LOA_INICIAL_2024_A.XML"_s};
    static inline const QString kCodigoDaMeta5 =
        u"SELECT COALESCE(CODTCE, '') FROM PPA_METAS WHERE CODMETA = 5"_s;
    // Before a planning run: the goals 5, 6 and 10 with their codes but
    // those named in `semCodigo` ("5, 6"), and none of the package's files.
    static void planejamentoComo(const QString& semCodigo) {
        executaNoBanco(u"UPDATE PPA_METAS SET CODTCE = LPAD(CODMETA, 4, '0') WHERE CODMETA IN (5, 6, 10)"_s);
        if (!semCodigo.isEmpty())
            executaNoBanco(u"UPDATE PPA_METAS SET CODTCE = NULL WHERE CODMETA IN ("_s + semCodigo + u")"_s);
        for (const QString& f : kArquivosDoPlanejamento)
            QFile::remove(QDir(layout_->outputDir).filePath(f));
    }
    // The import window's options for loading `arquivo`.
    static importacao::ui::OpcoesCarregaXml opcoesDeCarga(const QString& arquivo) {
        importacao::ui::OpcoesCarregaXml o;
        o.caminhoIni = [] { return pasta_->filePath(u"AUDESP.INI"_s); };
        o.escolheArquivo = [arquivo](QWidget*) { return arquivo; };
        return o;
    }

    // Two licitações of entity 1 that the selection dialog lists as not
    // sent: the second, with no ajuste sent, is marked sent for the test
    // (enviaLicitacao), so that its unlock goes through.
    struct LicitacoesDaSelecao {
        QString naoEnviada;
        QString enviada;
    };
    LicitacoesDaSelecao licitacoesDaSelecao();
    static void enviaLicitacao(const QString& numero);
    // Licitação `numero`'s marker and date put back as they are now when the
    // returned guard goes.
    [[nodiscard]] static std::unique_ptr<void, std::function<void(void*)>>
    licitacaoDeVolta(const QString& numero);

    // A value of the database set for one test by `sql` (which binds it),
    // and `deVolta` put back when the returned guard goes.
    [[nodiscard]] std::unique_ptr<void, std::function<void(void*)>>
    valorDoTeste(const QString& sql, const QString& valor, const QString& deVolta) {
        const auto grava = [this, sql](const QString& v) {
            const PermiteNoTeste doTeste;
            db::Transaction tx(tdm_->Conexao);
            tx.execute(sql, {v});
            tx.commit();
        };
        grava(valor);
        return {reinterpret_cast<void*>(1), [grava, deVolta](void*) { grava(deVolta); }};
    }

    // The entity resend window on the câmara, March chosen. The câmara is
    // made one of the entities whose files the module does not generate
    // (the window serves only those) until the guard added to `guardas` goes.
    std::shared_ptr<monthly::reenvio::ui::TFrmReenvioEntidade>
    reenvioDaCamara(std::vector<std::unique_ptr<void, std::function<void(void*)>>>& guardas) {
        guardas.push_back(
            valorDoTeste(u"UPDATE TABEMPRESA SET GERA_AUDESP = ? WHERE EMPRESA = 2"_s, u"N"_s, u"S"_s));
        auto j = std::make_shared<monthly::reenvio::ui::TFrmReenvioEntidade>(
            tdm_->Conexao, pasta_->filePath(u"AUDESP.INI"_s));
        j->pesquisaEntidade = [](QWidget*) -> std::optional<std::pair<QString, QString>> {
            return std::nullopt;
        };
        j->show();
        j->editempresa->setText(u"2"_s);
        j->editempresaExit();
        EXPECT_EQ(j->Entidade, u"2"_s);
        j->RzMes->setCurrentIndex(2);
        return j;
    }

    // The month's delivery records of every entity go (a test's own month).
    void apagaRegistrosDoMes(const QString& mes) {
        const PermiteNoTeste doTeste;
        db::Transaction tx(tdm_->Conexao);
        tx.execute(u"DELETE FROM DESCRITOR WHERE MES = ?"_s, {mes});
        tx.commit();
    }

    QStringList linhas(const QString& sql) {
        const PermiteNoTeste doTeste;
        db::Connection c;
        c.open(tdm_->Conexao.params());
        db::Transaction tx(c);
        db::Statement st(tx, sql);
        QStringList r;
        for (auto rs = st.query(); rs.next();)
            r << rs.toString(0).trimmed();
        return r;
    }
    static QStringList saidas(const QString& filtro) {
        return QDir(layout_->outputDir).entryList({filtro}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    // A file of the filter in place (not a temporary file).
    static bool emLugar(const QString& filtro) {
        return !QDir(layout_->outputDir).entryList({filtro}, QDir::Files).isEmpty();
    }
    // The planning window's log after its run: no row is left "Arquivo
    // sendo Preenchido", and none of a file that is not in place says
    // "Arquivo Gerado com Sucesso". Answers how many rows say it.
    static int linhasGeradasDoPlanejamento(const QWidget& janela) {
        const auto* arquivos = janela.findChild<QTreeWidget*>(u"lstArqs"_s);
        int geradas = 0;
        for (int i = 0; i < arquivos->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* linha = arquivos->topLevelItem(i);
            const auto estado = static_cast<planning::EstadoLinha>(linha->data(0, Qt::UserRole).toInt());
            EXPECT_NE(estado, planning::EstadoLinha::Preenchendo) << qPrintable(linha->text(2));
            if (estado != planning::EstadoLinha::Gerado) continue;
            ++geradas;
            EXPECT_TRUE(emLugar(linha->text(0))) << qPrintable(linha->text(0) + u' ' + linha->text(2));
        }
        return geradas;
    }
    // What the program's next start does first: this machine's pending files
    // settled (put in place where their record committed, removed where it
    // did not); no temporary file is left in the output folder.
    void acertaPendentes() {
        {
            const PermiteNoTeste doTeste;
            avisosDitos(completaPendentes(tdm_->Conexao, {layout_->outputDir}).notas);
        }
        EXPECT_TRUE(saidas(u".*"_s).isEmpty()) << qPrintable(saidas(u".*"_s).join(u' '));
    }

    // Entity 1's balancete contábil of June, its delivery record.
    static inline const QString kRegistroDeJunho =
        u"SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '06' AND TIPO = 'CONTABIL'"_s;
    // Entity 1's cadastros contábeis of June, their delivery record.
    static inline const QString kCadastrosDeJunho =
        u"SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '06' AND TIPO = 'CADASTRO'"_s;
    // The monthly window with that balancete chosen (or the check-list's
    // item `item`), no record nor file of June left from before.
    std::unique_ptr<monthly::ui::Tfrmmensais> mensalDeJunho(int item = 1) {
        apagaRegistrosDoMes(u"06"_s);
        for (const QString& f : saidas(u"*_2024_06_*"_s))
            QFile::remove(QDir(layout_->outputDir).filePath(f));
        monthly::ui::OpcoesMensais o;
        o.habilitaModulos = [](bool) {};
        auto janela = std::make_unique<monthly::ui::Tfrmmensais>(o);
        mostraMensal(*janela);
        escolheBalancete(*janela, 5, item);
        return janela;
    }
    // The same window with the contas correntes' first part alone ("Criar
    // xml parcialmente") ticked instead: the month is not recorded, and the
    // run keeps the part's staging with its file.
    std::unique_ptr<monthly::ui::Tfrmmensais> mensalDeJunhoParcial() {
        auto janela = mensalDeJunho();
        auto* lista = janela->findChild<QListWidget*>(u"RzCheckList1"_s);
        lista->item(1)->setCheckState(Qt::Unchecked);
        lista->item(2)->setCheckState(Qt::Checked);
        janela->findChild<QAction*>(u"Criarxmlparcialmente1"_s)->trigger();
        for (int parte = 2; parte <= 7; ++parte)
            janela->findChild<QCheckBox*>(u"Check%1"_s.arg(parte))->setChecked(false);
        return janela;
    }
    // The box of a run or a window's write given up at its run lock's
    // commit: only the lock may have been recorded.
    static inline const QString kAbandonoNaTrava =
        u"O servidor de banco de dados não respondeu enquanto o programa gravava a trava que reserva a "
        u"esta estação o trabalho da execução, e a execução foi abandonada: essa gravação pode ter sido "
        u"feita ou não. Esse trabalho ainda não tinha começado: nada dele foi gravado, e a trava não "
        u"impede as próximas execuções."_s;
    // The box of a run given up at the commit of the staging a month not
    // recorded keeps (June's contas correntes).
    static inline const QString kNaPreparacaoMantida =
        u"O servidor de banco de dados não respondeu enquanto o programa gravava os dados preparados "
        u"para o item CONTA-CORRENTE (Detalhamento das Contas Contabeis) de Junho/2024 da entidade 1, e "
        u"a execução foi abandonada: essa gravação pode ter sido feita ou não. O arquivo desse item não "
        u"foi colocado na pasta; gere o mês novamente."_s;
    // The empenhos with a contract chosen for sending, chosen again when the
    // returned guard goes.
    static inline const QString kEscolhidosParaEnvio =
        u"SELECT PKEMP FROM DESPES WHERE ENVIOU_TCE = 'X' ORDER BY PKEMP"_s;
    [[nodiscard]] std::unique_ptr<void, std::function<void(void*)>> escolhidosDeNovoAoFim() {
        const QStringList escolhidos = linhas(kEscolhidosParaEnvio);
        EXPECT_FALSE(escolhidos.isEmpty());
        return {reinterpret_cast<void*>(1), [this, escolhidos](void*) {
                    const PermiteNoTeste doTeste;
                    db::Transaction tx(tdm_->Conexao);
                    for (const QString& pkemp : escolhidos)
                        tx.execute(u"UPDATE DESPES SET ENVIOU_TCE = 'X' WHERE PKEMP = ?"_s, {pkemp.toInt()});
                    tx.commit();
                }};
    }
    // The records of `tabela` chosen for sending (`marcador` "X"), found by
    // the columns `chaves`, chosen again when the returned guard goes.
    [[nodiscard]] std::unique_ptr<void, std::function<void(void*)>>
    escolhidosDeNovoAoFim(const QString& tabela, const QStringList& chaves, const QString& marcador) {
        std::vector<std::vector<db::Value>> escolhidos;
        {
            const PermiteNoTeste doTeste;
            db::Transaction tx(tdm_->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, u"SELECT "_s + chaves.join(u", "_s) + u" FROM "_s + tabela + u" WHERE "_s +
                                     marcador + u" = 'X'"_s);
            for (auto rs = st.query(); rs.next();) {
                std::vector<db::Value> chave;
                for (int i = 0; i < chaves.size(); ++i)
                    chave.push_back(rs.value(i));
                escolhidos.push_back(std::move(chave));
            }
        }
        EXPECT_FALSE(escolhidos.empty()) << qPrintable(tabela);
        const QString volta = u"UPDATE "_s + tabela + u" SET "_s + marcador + u" = 'X' WHERE "_s +
                              chaves.join(u" = ? AND "_s) + u" = ?"_s;
        return {reinterpret_cast<void*>(1), [escolhidos, volta](void*) {
                    const PermiteNoTeste doTeste;
                    db::Transaction tx(tdm_->Conexao);
                    for (const std::vector<db::Value>& chave : escolhidos)
                        tx.execute(volta, chave);
                    tx.commit();
                }};
    }
    // A workstation of its own whose connections go to the server through a
    // relay that the test can cut, its data module the program's (DM) while
    // it lives.
    struct EstacaoNoRelay {
        ProxyTcp proxy{servidor_->port()};
        QTemporaryDir pastaTemporaria;
        QString pasta = pastaTemporaria.path() + u"/"_s;
        std::unique_ptr<TDM> dm;

        bool abre() {
            if (proxy.porto() <= 0) return false;
            preparaEstacao(pasta, proxy.host());
            dm = std::make_unique<TDM>(TDM::Opcoes{.pastaIni = pasta});
            if (doTeste([&] { return dm->DataModuleCreate(); }) != TDM::Inicio::Ok) return false;
            DM = dm.get();
            return true;
        }
        // The program's next start on this workstation: what it settled and said.
        QStringList proximoInicio() {
            ScriptedDialogs d;
            auto inicio = std::make_unique<TDM>(TDM::Opcoes{.pastaIni = pasta});
            EXPECT_EQ(doTeste([&] { return inicio->DataModuleCreate(); }), TDM::Inicio::Ok);
            const QStringList avisos = inicio->tomaAvisosDoAcerto();
            inicio->avisosDoAcertoDitos();
            const PermiteNoTeste doTeste;
            inicio.reset();
            return avisos;
        }
        ~EstacaoNoRelay() {
            DM = tdm_;
            const PermiteNoTeste doTeste;
            dm.reset();
        }
    };

    // The files in place in the output folder: a file put in place is new or newer.
    static QMap<QString, QDateTime> arquivosNoLugar() {
        QMap<QString, QDateTime> m;
        for (const QFileInfo& f : QDir(layout_->outputDir).entryInfoList(QDir::Files))
            m.insert(f.fileName(), f.lastModified());
        return m;
    }

    static FirebirdServer* servidor_;
    static demo::DemoLayout* layout_;
    static QTemporaryDir* pasta_;
    static TDM* tdm_;
    static QString* semServidor_;
    static QString* falha_;
    std::atomic<bool> parado_{false};
    std::atomic<int> passagens_{0};
    ScriptedDialogs dialogs;
};

FirebirdServer* JanelasNoServidor::servidor_ = nullptr;
demo::DemoLayout* JanelasNoServidor::layout_ = nullptr;
QTemporaryDir* JanelasNoServidor::pasta_ = nullptr;
TDM* JanelasNoServidor::tdm_ = nullptr;
QString* JanelasNoServidor::semServidor_ = nullptr;
QString* JanelasNoServidor::falha_ = nullptr;

// The balancete contábil of March: the server stops once the run has its
// attachment. (Not at the delivery record: a commit already sent to a server
// that stopped is carried out when it goes on, whatever the client did.)
TEST_F(JanelasNoServidor, Mensal) {
    const QString registro =
        u"SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '03' AND TIPO = 'CONTABIL'"_s;
    const QString arquivos = u"*_03_*CONTA-CONTABIL*"_s;
    monthly::ui::OpcoesMensais o;
    o.habilitaModulos = [](bool) {};
    monthly::ui::Tfrmmensais janela(o);
    mostraMensal(janela);
    // The package and month chosen (the entities read for them) before the
    // stop is armed: it catches the run's attachment.
    auto gera = [&] {
        janela.findChild<QComboBox*>(u"COMBOTIPO"_s)->setCurrentIndex(0);
        janela.findChild<QComboBox*>(u"RzMes"_s)->setCurrentIndex(2);
        auto* lista = janela.findChild<QListWidget*>(u"RzCheckList1"_s);
        lista->item(1)->setCheckState(Qt::Checked);
        janela.findChild<QPushButton*>(u"btngerar"_s)->click();
    };
    janela.findChild<QComboBox*>(u"COMBOTIPO"_s)->setCurrentIndex(0);
    janela.findChild<QComboBox*>(u"RzMes"_s)->setCurrentIndex(2);

    dialogs.clear();
    paraEm("execucao-anexada");
    gera();
    abandonaNoSilencio(janela.execucao());
    ASSERT_EQ(caixasSemPerguntas(dialogs).size(), 1) << qPrintable(dialogs.texts().join(u'|'));
    umFimNoLog(janela, caixasSemPerguntas(dialogs).value(0));
    EXPECT_EQ(linhas(registro), QStringList{u"0"_s});
    EXPECT_TRUE(saidas(arquivos).isEmpty()) << qPrintable(saidas(arquivos).join(u' '));
    EXPECT_FALSE(dialogs.texts().contains(u"Arquivos gerados com sucesso!"_s));

    dialogs.clear();
    gera();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_EQ(janela.execucao()->fim(), db::Execucao::Fim::Sucesso);
    EXPECT_TRUE(dialogs.texts().contains(u"Arquivos gerados com sucesso!"_s))
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(linhas(registro), QStringList{u"1"_s});
    EXPECT_FALSE(saidas(arquivos).isEmpty());
}

// The price registrations and direct contracting of the prefeitura: the
// server stops once the run has its attachment.
TEST_F(JanelasNoServidor, Licitacao) {
    procurement::ui::OpcoesLicitacao o;
    o.pastaIni = pasta_->path() + u"/"_s;
    o.dia = [] { return QDate(2024, 7, 15); };
    procurement::ui::TFrmLicitacao janela(std::move(o));
    janela.resize(850, 650);
    janela.show();
    janela.findChild<QLineEdit*>(u"editempresa"_s)->setText(u"1"_s);
    janela.editempresaExit();
    ASSERT_EQ(janela.ENTIDADE_SELECIONADA(), 1);
    auto* lista = janela.findChild<QListWidget*>(u"RzCheckList1"_s);
    for (int linha : {1, 3})
        lista->item(linha)->setCheckState(Qt::Checked);
    const QStringList antes = saidas(u"*"_s);
    const QString enviados = u"SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'S'"_s;
    const QStringList enviadosAntes = linhas(enviados);

    dialogs.clear();
    paraEm("execucao-anexada");
    janela.btngerarClick();
    abandonaNoSilencio(janela.execucao());
    ASSERT_EQ(caixasSemPerguntas(dialogs).size(), 1) << qPrintable(dialogs.texts().join(u'|'));
    umFimNoLog(janela, caixasSemPerguntas(dialogs).value(0));
    EXPECT_EQ(saidas(u"*"_s), antes);
    EXPECT_EQ(linhas(enviados), enviadosAntes);
    EXPECT_TRUE(janela.findChild<QPushButton*>(u"btngerar"_s)->isEnabled());

    dialogs.clear();
    janela.btngerarClick();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_EQ(janela.execucao()->fim(), db::Execucao::Fim::Sucesso);
    EXPECT_TRUE(dialogs.texts().contains(u"Arquivo(s) Gerado(s) com Sucesso!"_s))
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_NE(saidas(u"*"_s), antes);
}

// The planning window as a user opens it, the initial package chosen: what
// the window reads for the choice is read here, before a test arms its stop.
// With `modulos`, the demo's folder, the PPA/LDO module is where the LDO
// item asks for it.
std::unique_ptr<planning::ui::Tfrminicial> janelaDePlanejamento(const demo::DemoLayout* modulos = nullptr) {
    planning::ui::OpcoesInicial o;
    o.mostraRelatorio = [](generation::ui::RelatorioErros&) {};
    o.visualizador = [](QWidget*) {};
    o.reenvio = [](QWidget*) {};
    if (modulos) {
        o.executavelPpa = [ini = modulos->voxaIni] {
            return IniFile(ini).readString(VoxaIni::kSection, VoxaIni::kExecutavelPpa);
        };
        o.pastaPrograma = modulos->root;
    }
    auto janela = std::make_unique<planning::ui::Tfrminicial>(o);
    janela->resize(840, 620);
    janela->show();
    janela->findChild<QComboBox*>(u"COMBOTIPO"_s)->setCurrentIndex(0);
    return janela;
}

// The planning cadastre of the initial package.
void geraCadastroDoPlanejamento(planning::ui::Tfrminicial& janela) {
    janela.findChild<QListWidget*>(u"RzCheckList1"_s)
        ->item(planning::ItemCadastros)
        ->setCheckState(Qt::Checked);
    janela.findChild<QPushButton*>(u"btngerar"_s)->click();
}

// The planning cadastre of the initial package: the server stops once the
// run has its attachment.
TEST_F(JanelasNoServidor, Planejamento) {
    const auto aberta = janelaDePlanejamento();
    planning::ui::Tfrminicial& janela = *aberta;
    auto gera = [&] { geraCadastroDoPlanejamento(janela); };
    const QStringList antes = saidas(u"*PLANEJAMENTO*"_s);

    dialogs.clear();
    paraEm("execucao-anexada");
    gera();
    abandonaNoSilencio(janela.execucao());
    ASSERT_EQ(caixasSemPerguntas(dialogs).size(), 1) << qPrintable(dialogs.texts().join(u'|'));
    umFimNoLog(janela, caixasSemPerguntas(dialogs).value(0));
    EXPECT_EQ(janela.ultimoFim(), planning::FimExecucao::Falha);
    EXPECT_EQ(saidas(u"*PLANEJAMENTO*"_s), antes);

    dialogs.clear();
    gera();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_EQ(janela.execucao()->fim(), db::Execucao::Fim::Sucesso);
    ASSERT_TRUE(janela.ultimoFim().has_value());
    EXPECT_TRUE(*janela.ultimoFim() == planning::FimExecucao::Sucesso ||
                *janela.ultimoFim() == planning::FimExecucao::ComErros)
        << qPrintable(dialogs.texts().join(u'|'));
}

// The server stops just before the run's attach and answers again 20 s
// later: the attach waits like any call (the no-answer message at the
// configured time, with "Abandonar"; no error when the client library's
// connect limit passes), and the run then goes on to its end.
TEST_F(JanelasNoServidor, AnexacaoDuranteAParadaEsperaOServidor) {
    const auto aberta = janelaDePlanejamento();
    planning::ui::Tfrminicial& janela = *aberta;
    dialogs.clear();
    paraEm("execucao-anexando");
    QElapsedTimer desdeAParada;
    geraCadastroDoPlanejamento(janela);
    db::Execucao* run = janela.execucao();
    ASSERT_TRUE(ate([&] { return parado_.load(); }, 60000)) << "the run never reached its attach";
    desdeAParada.start();
    ASSERT_TRUE(ate(
        [&] {
            voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
            return a && a->lblSemResposta()->isVisible() && a->btnAbandonar()->isVisible();
        },
        (kSegundosSemResposta + 10) * 1000))
        << "no message after " << desdeAParada.elapsed() << " ms";
    EXPECT_TRUE(voxa::ui::AguardeExecucao::atual()->lblSemResposta()->text().startsWith(
        u"O servidor de banco de dados não responde há "_s))
        << qPrintable(voxa::ui::AguardeExecucao::atual()->lblSemResposta()->text());
    // Past the client library's connect limit (15 s), nothing ends the wait
    // but the server or the user.
    ate([] { return false; }, static_cast<int>(std::max<qint64>(0, 20000 - desdeAParada.elapsed())));
    EXPECT_TRUE(run->emAndamento());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
    respondeEventos(voxa::ui::AguardeExecucao::atual());
    continua();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_EQ(run->fim(), db::Execucao::Fim::Sucesso);
    ASSERT_TRUE(janela.ultimoFim().has_value());
    EXPECT_TRUE(*janela.ultimoFim() == planning::FimExecucao::Sucesso ||
                *janela.ultimoFim() == planning::FimExecucao::ComErros)
        << qPrintable(dialogs.texts().join(u'|'));
}

// A run whose attach the server refuses (nobody listens where it names)
// says so in Portuguese, without the client library's English; the
// reconnect that follows a connection failure waits for nothing on the
// window's thread: the next run reopens the data module's attachment.
TEST_F(JanelasNoServidor, AnexacaoRecusadaEmPortugues) {
    db::ConnectionParams p = tdm_->Conexao.params();
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const quint16 porta = livre.serverPort();
    livre.close();
    p.database = u"127.0.0.1/%1:%2"_s.arg(porta).arg(db::DatabaseLocation::parse(p.database).path);
    db::Execucao run;
    ASSERT_TRUE(run.inicia(naPropriaAnexacao(p, [](db::Connection&) {})));
    ASSERT_TRUE(run.aguarda(60000));
    EXPECT_EQ(run.fim(), db::Execucao::Fim::Falha);
    dialogs.clear();
    EXPECT_TRUE(voxa::ui::AguardeExecucao::avisaFimSemSucesso(run, voxa::ui::GravacaoDaExecucao::nenhuma()));
    ASSERT_EQ(dialogs.texts().size(), 1);
    const QString texto = dialogs.texts().first();
    EXPECT_FALSE(texto.contains(u"network"_s, Qt::CaseInsensitive)) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(u"connection"_s, Qt::CaseInsensitive)) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(u"O seguinte erro ocorreu"_s)) << qPrintable(texto);

    EXPECT_TRUE(tdm_->Conexao.dropped());
    db::Execucao seguinte;
    bool reaberta = false;
    ASSERT_TRUE(seguinte.inicia([&] {
        const AnexacaoDaExecucao anexacao(tdm_);
        reaberta = tdm_->Conexao.isOpen() && !tdm_->Conexao.dropped();
    }));
    ASSERT_TRUE(seguinte.aguarda(60000));
    EXPECT_EQ(seguinte.fim(), db::Execucao::Fim::Sucesso);
    EXPECT_TRUE(reaberta);
    EXPECT_FALSE(tdm_->Conexao.dropped());
}

// The câmara's contas-correntes file of May, loaded through the import
// window: the server stops once the load has its attachment.
TEST_F(JanelasNoServidor, Importacao) {
    const QString arquivo = arquivoDaCamaraDeMaio();
    ASSERT_FALSE(arquivo.isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
    const QString& carga = kCargaDaCamaraDeMaio;
    apagaCargaDaCamaraDeMaio();

    importacao::ui::TFrmCarregaXML janela(opcoesDeCarga(arquivo));
    janela.show();
    auto carrega = [&] {
        escolheCarga(janela);
        dialogs.clear();
        dialogs.answer(DialogAnswer::Yes);
        janela.BtnOkClick();
    };

    // The stop catches the load's attachment, after those of the window's
    // reads as the load is chosen and of its read on "OK".
    const int leituras = passagensEm("execucao-anexada", [&] { escolheCarga(janela); });
    janela.BtnCancelClick();
    paraEm("execucao-anexada", leituras + 2);
    carrega();
    abandonaNoSilencio(janela.findChild<db::Execucao*>());
    EXPECT_EQ(linhas(carga), QStringList{u"0"_s});
    EXPECT_FALSE(dialogs.texts().contains(u"Registros do XML Gravados com Sucesso!!!"_s));

    janela.BtnCancelClick(); // back to rest
    carrega();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_TRUE(dialogs.texts().contains(u"Registros do XML Gravados com Sucesso!!!"_s))
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(linhas(carga), QStringList{u"1"_s});
}

// A run given up while it still opens its attachment (the server stopped
// before it began) ends at once, not after the connect timeout; once the
// server goes on, the attach left behind gets its attachment and drops it.
TEST_F(JanelasNoServidor, AbandonoDuranteAAnexacao) {
    const QString anexacoes =
        u"SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"_s;
    const QStringList antes = linhas(anexacoes);
    ASSERT_EQ(db::ControleChamadas::anexacoesEmCurso(), 0);
    parado_ = true;
    ::kill(static_cast<pid_t>(servidor_->pid()), SIGSTOP);
    db::Execucao run;
    db::ConnectionParams parametros = tdm_->Conexao.params();
    parametros.connectTimeoutSeconds = 60;
    ASSERT_TRUE(run.inicia([parametros] {
        db::Connection con;
        con.open(parametros);
    }));
    ASSERT_TRUE(ate([&] { return run.esperaDoBancoMs() > 500; }, 10000));
    QElapsedTimer relogio;
    relogio.start();
    run.abandona();
    ASSERT_TRUE(run.aguarda(5000));
    EXPECT_LT(relogio.elapsed(), 1000);
    EXPECT_EQ(run.fim(), db::Execucao::Fim::Abandonada);
    EXPECT_EQ(db::ControleChamadas::anexacoesEmCurso(), 1);

    continua();
    EXPECT_TRUE(ate([] { return db::ControleChamadas::anexacoesEmCurso() == 0; }, 60000));
    EXPECT_TRUE(ate([&] { return linhas(anexacoes) == antes; }, 10000))
        << qPrintable(linhas(anexacoes).join(u' '));
}

// The selection dialog's eight lists: the server stops once the reading has
// its attachment; the dialog keeps its tabs off and closes, having nothing
// to choose from, and a dialog opened once the server goes on reads them.
TEST_F(JanelasNoServidor, ListasDaSelecao) {
    using procurement::selecao::Lista;
    {
        paraEm("execucao-anexada");
        procurement::selecao::ui::TFrmSelecaoLicit janela(tdm_->Conexao, 1, false);
        janela.show();
        abandonaNoSilencio(janela.execucao());
        EXPECT_FALSE(janela.PageControl->isEnabled());
        EXPECT_FALSE(janela.dm()->lista(Lista::Licitacao).aberta());
        EXPECT_TRUE(dialogs.texts().contains(voxa::ui::AguardeExecucao::kMensagemAbandonada))
            << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_TRUE(ate([&] { return !janela.isVisible(); }, 10000));
    }
    dialogs.clear();
    procurement::selecao::ui::TFrmSelecaoLicit janela(tdm_->Conexao, 1, false);
    janela.show();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_EQ(janela.execucao()->fim(), db::Execucao::Fim::Sucesso) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_TRUE(janela.PageControl->isEnabled());
    for (int l = 0; l < procurement::selecao::kListas; ++l)
        EXPECT_TRUE(janela.dm()->lista(static_cast<Lista>(l)).aberta()) << l;
    EXPECT_GT(janela.dm()->lista(Lista::Licitacao).linhasLidas(), 0);
}

// The reconciled accounts' window opened with the server stopped in its
// reading of the month's lists: "Abandonar" leaves the window without them,
// and once the server goes on ">>" only reads them (behind the wait window),
// answering no "Não há registros para selecionar!!!" and choosing nothing;
// the window then shows the month and its lists.
TEST_F(JanelasNoServidor, ContasConciliadasAbertasComOServidorParado) {
    const QString escolhidas = u"SELECT COUNT(*) FROM DESCON_CONCILIA"_s;
    const QStringList antes = linhas(escolhidas);
    monthly::ui::TFrmContaConciliacao janela(tdm_->Conexao);
    janela.ENTIDADE = u"1"_s;
    janela.MES = u"01"_s;
    dialogs.clear();
    paraEm("execucao-anexada");
    bool abandonada = false;
    QTimer::singleShot(0, &janela, [&] {
        abandonaNoSilencio(janela.leituras());
        abandonada = true;
    });
    janela.show();
    EXPECT_TRUE(abandonada);
    EXPECT_TRUE(janela.lblref->text().isEmpty());
    EXPECT_EQ(dialogs.texts(), QStringList{voxa::ui::AguardeExecucao::kMensagemAbandonada});

    dialogs.clear();
    janela.SpeedButton1->click();
    EXPECT_EQ(janela.leituras()->fim(), db::Execucao::Fim::Sucesso);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_FALSE(janela.lblref->text().isEmpty());
    EXPECT_GT(janela.DBGrid1->model()->columnCount(), 0);
    EXPECT_EQ(linhas(escolhidas), antes);
}

// A click on a marker of the selection dialog writes it on the dialog's
// worker: with the server stopped there, the dialog answers, the message
// comes, and Abandonar leaves the marker as it was; once the server goes on
// the same click toggles it.
TEST_F(JanelasNoServidor, MarcadorDaSelecao) {
    using procurement::selecao::Lista;
    procurement::selecao::ui::TFrmSelecaoLicit janela(tdm_->Conexao, 1, false);
    janela.show();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    const procurement::selecao::ListaRegistros& ls = janela.dm()->lista(Lista::Licitacao);
    ASSERT_GT(ls.linhas(), 0);
    const QString marcador = u"ENVIOU_TCE"_s;
    const QString numero = ls.texto(0, u"NLICITACAO"_s);
    const QString consulta =
        u"SELECT COALESCE(ENVIOU_TCE, 'N') FROM CADLICITACAO WHERE NLICITACAO = "_s + numero;
    const QStringList antes = linhas(consulta);
    const QString mostradoAntes = ls.texto(0, marcador);
    const QModelIndex celula = janela.grade(Lista::Licitacao)->model()->index(0, 0);

    paraEm("execucao-anexada");
    janela.clicaCelula(Lista::Licitacao, celula);
    abandonaNoSilencio(janela.execucao());
    EXPECT_EQ(linhas(consulta), antes);
    EXPECT_EQ(ls.texto(0, marcador), mostradoAntes);

    dialogs.clear();
    janela.clicaCelula(Lista::Licitacao, celula);
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_EQ(janela.execucao()->fim(), db::Execucao::Fim::Sucesso) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_NE(linhas(consulta), antes);
    EXPECT_NE(ls.texto(0, marcador), mostradoAntes);
    janela.clicaCelula(Lista::Licitacao, celula); // back as it was
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_EQ(linhas(consulta), antes);
}

// A window's write with the worker held inside its commit and "Cancelar"
// pressed there (EscritaNoCommit.h): a supplier marked for November's
// resend, and a licitação's marker toggled in the selection dialog. What
// the window tells and shows is what the server committed; the records are
// put back afterwards.
TEST_F(JanelasNoServidor, EscritasDasJanelasCanceladasNoCommit) {
    {
        SCOPED_TRACE("marca de reenvio");
        const QStringList livres = linhas(u"SELECT CODIF FROM DESFOR WHERE REENVIO IS NULL ORDER BY CODIF"_s);
        ASSERT_FALSE(livres.isEmpty());
        const int codif = livres.front().toInt();
        const auto desmarca = qScopeGuard([&] {
            const PermiteNoTeste doTeste;
            db::Transaction tx(tdm_->Conexao);
            tx.execute(u"UPDATE DESFOR SET REENVIO = NULL, TIPOREENVIO = NULL WHERE CODIF = ?"_s, {codif});
            tx.commit();
        });
        monthly::reenvio::ui::TfrmReenvio janela(
            tdm_->Conexao, [codif](int, QWidget*) -> std::optional<monthly::reenvio::ChaveReenvio> {
                return monthly::reenvio::ChaveReenvio{codif};
            });
        janela.show();
        janela.COMBOTIPO->setCurrentIndex(0);
        janela.RzMes->setCurrentIndex(10);
        janela.cbTipo->setCurrentIndex(1);
        const int antes = janela.wwDBGrid1->model()->rowCount();
        dialogs.clear();
        ASSERT_TRUE(cancelaNoCommit([&] { janela.RzBitBtn3->click(); }))
            << qPrintable(dialogs.texts().join(u'|'));
        confereEscrita({linhas(u"SELECT COUNT(*) FROM DESFOR WHERE REENVIO = 11 AND CODIF = "_s +
                               QString::number(codif)) == QStringList{u"1"_s},
                        janela.wwDBGrid1->model()->rowCount() == antes + 1, caixasSemPerguntas(dialogs)},
                       {});
    }
    {
        SCOPED_TRACE("marcador da seleção");
        using procurement::selecao::Lista;
        procurement::selecao::ui::TFrmSelecaoLicit janela(tdm_->Conexao, 1, false);
        janela.show();
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
        const procurement::selecao::ListaRegistros& ls = janela.dm()->lista(Lista::Licitacao);
        ASSERT_GT(ls.linhas(), 0);
        const QString numero = ls.texto(0, u"NLICITACAO"_s);
        const QString consulta =
            u"SELECT COALESCE(ENVIOU_TCE, 'N') FROM CADLICITACAO WHERE NLICITACAO = "_s + numero;
        const QStringList antes = linhas(consulta);
        const QString mostradoAntes = ls.texto(0, u"ENVIOU_TCE"_s);
        const QModelIndex celula = janela.grade(Lista::Licitacao)->model()->index(0, 0);
        dialogs.clear();
        ASSERT_TRUE(cancelaNoCommit([&] { janela.clicaCelula(Lista::Licitacao, celula); }))
            << qPrintable(dialogs.texts().join(u'|'));
        const bool gravada = linhas(consulta) != antes;
        confereEscrita({gravada, ls.texto(0, u"ENVIOU_TCE"_s) != mostradoAntes, caixasSemPerguntas(dialogs)},
                       {});
        if (gravada) { // back as it was
            janela.clicaCelula(Lista::Licitacao, celula);
            ASSERT_TRUE(esperaFimDasExecucoes(120000));
            EXPECT_EQ(linhas(consulta), antes);
        }
    }
}

// The trial balance's checks of March: the view is read, then the server
// stops once the checks have their attachment; abandoned, the grid stays;
// once the server goes on, "Inconsistências" runs them to their end.
TEST_F(JanelasNoServidor, InconsistenciasDoBalancete) {
    trialbalance::ui::TfrmBalanceteAUDESP janela(tdm_->Conexao);
    janela.perguntaAbertura = [] { return trialbalance::EscolhaAbertura::Xml; };
    janela.pesquisaEntidade = [](QWidget*) { return std::optional<trialbalance::ui::Escolha>(); };
    auto* pagina = new trialbalance::inconsistencias::ui::PaginaValidacoes(janela, tdm_->Conexao);
    pagina->PCASP_OBJ = doTeste([] { return pcasp::MotorDaSessao(*tdm_).motor(); });
    janela.show();
    janela.COMBOTIPO()->setCurrentIndex(trialbalance::Isolado);
    janela.COMBOTIPOChange();
    janela.RzMes()->setCurrentIndex(3);
    janela.editempresa()->setText(u"1"_s);
    // A balancete to show: March calculated first.
    dialogs.answer(DialogAnswer::Yes);
    janela.btnrecalcularClick();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    ASSERT_GT(janela.modelo()->rowCount(), 0) << qPrintable(dialogs.texts().join(u'|'));

    dialogs.clear();
    // The settings row, the grouping, the reading, then the checks.
    paraEm("execucao-anexada", 4);
    janela.btnvisualizarClick();
    abandonaNoSilencio(janela.execucao());
    EXPECT_GT(janela.modelo()->rowCount(), 0);
    EXPECT_TRUE(janela.btnerros()->isEnabled());
    EXPECT_TRUE(dialogs.texts().contains(voxa::ui::AguardeExecucao::kMensagemAbandonada))
        << qPrintable(dialogs.texts().join(u'|'));

    dialogs.clear();
    janela.btnerros()->click();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_EQ(janela.execucao()->fim(), db::Execucao::Fim::Sucesso) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_FALSE(pagina->ultimo().linhas.isEmpty());
}

// The trial balance's short reads (the settings row as the package kind
// changes, an entity's name as its code is left) go to the window's worker:
// with the server stopped once the read has its attachment, the window
// answers, the message comes and Abandonar ends the read; once the server
// goes on the same read shows what it read.
TEST_F(JanelasNoServidor, LeiturasDoBalancete) {
    using trialbalance::ui::TfrmBalanceteAUDESP;
    trialbalance::ui::TfrmBalanceteAUDESP janela(tdm_->Conexao);
    janela.pesquisaEntidade = [](QWidget*) { return std::optional<trialbalance::ui::Escolha>(); };
    janela.show();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    janela.COMBOTIPO()->setCurrentIndex(trialbalance::Isolado);
    janela.COMBOTIPOChange();
    ASSERT_TRUE(janela.Painelempresa()->isVisible());
    janela.editempresa()->setText(u"1"_s);
    struct Leitura {
        const char* nome;
        void (TfrmBalanceteAUDESP::*acao)();
        std::function<bool()> mostrou; // what the read shows once it ends well
        std::function<void()> limpa;   // back to before the read
    };
    const Leitura leituras[] = {
        {"settings", &TfrmBalanceteAUDESP::COMBOTIPOChange,
         [&] { return janela.Painelempresa()->isVisible(); }, [&] { janela.Painelempresa()->hide(); }},
        {"entity name", &TfrmBalanceteAUDESP::editempresaExit2,
         [&] { return !janela.LABELEMPRESA()->text().isEmpty(); }, [&] { janela.LABELEMPRESA()->clear(); }},
    };
    for (const Leitura& l : leituras) {
        SCOPED_TRACE(l.nome);
        l.limpa();
        dialogs.clear();
        paraEm("execucao-anexada");
        bool abandonada = false;
        QTimer::singleShot(0, &janela, [&] {
            abandonaNoSilencio(janela.execucao());
            abandonada = true;
        });
        (janela.*l.acao)();
        EXPECT_TRUE(abandonada);
        EXPECT_FALSE(l.mostrou());
        EXPECT_TRUE(dialogs.texts().contains(voxa::ui::AguardeExecucao::kMensagemAbandonada))
            << qPrintable(dialogs.texts().join(u'|'));

        dialogs.clear();
        (janela.*l.acao)();
        EXPECT_EQ(janela.execucao()->fim(), db::Execucao::Fim::Sucesso)
            << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_TRUE(l.mostrou());
    }
}

// The trial balance's other reads go to a worker as well: the group's
// entities (as "Visualizar" reads a consolidated view, as the account filter
// meets a group not read yet), the diário lock as the month list opens, and
// the account lookup's list. With the server stopped once the read has its
// attachment, the window answers, the message comes and "Abandonar" ends the
// read; once the server goes on the same read shows what it read.
TEST_F(JanelasNoServidor, LeiturasDoGrupoDaListaDeMesesEDaPesquisaDeContas) {
    using trialbalance::ui::Escolha;
    // The group box serves a consolidated package in BA: the settings row
    // says so for this test, and back at its end.
    const QString estado = linhas(u"SELECT EST FROM CADCLI"_s).value(0);
    const auto volta = valorDoTeste(u"UPDATE CADCLI SET EST = ?"_s, u"BA"_s, estado);
    trialbalance::ui::TfrmBalanceteAUDESP janela(tdm_->Conexao);
    janela.pesquisaEntidade = [](QWidget*) { return std::optional<Escolha>(); };
    janela.pesquisaGrupo = [](QWidget*) { return std::optional<Escolha>(); };
    janela.show();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    janela.COMBOTIPO()->setCurrentIndex(trialbalance::Consolidado);
    janela.COMBOTIPOChange();
    ASSERT_TRUE(janela.PAINELGRUPO()->isVisible());
    janela.RzMes()->setCurrentIndex(3);
    int sucessos = 0;
    QObject contexto;
    QObject::connect(janela.execucao(), &db::Execucao::terminou, &contexto,
                     [&](db::Execucao::Fim f) { sucessos += f == db::Execucao::Fim::Sucesso; });
    trialbalance::ui::Tfrmlocalizabalco pesquisa(tdm_->Conexao, &tdm_->ConexaoPCASP);
    int tecla = 0;

    struct Leitura {
        const char* nome;
        int vez; // the read's attachment among those of the action
        std::function<void()> prepara;
        std::function<void()> acao;
        db::Execucao* execucao;
        std::function<bool()> mostrou; // what the read shows once it ends well
    };
    const Leitura leituras[] = {
        // The settings row, the grouping, then the group's entities.
        {"group's entities of the view", 3,
         [&] {
             janela.edgrupo()->setText(u"1"_s);
             sucessos = 0;
         },
         [&] { janela.btnvisualizarClick(); }, janela.execucao(),
         // ... and the view read after them.
         [&] { return sucessos == 4; }},
        {"group's entities of the account filter", 1,
         [&] {
             janela.edgrupo()->setText(u"7"_s);
             sucessos = 0;
         },
         [&] { janela.edfiltraconta()->setText(QString::number(++tecla)); }, janela.execucao(),
         [&] { return sucessos == 1; }},
        {"diário lock of the month list", 1, [&] { janela.RzMes()->hidePopup(); },
         [&] { janela.RzMes()->showPopup(); }, janela.execucao(),
         [&] { return janela.RzMes()->view()->isVisible(); }},
        {"account lookup's list", 1, [] {}, [&] { pesquisa.FormActivate(); }, pesquisa.execucao(),
         [&] { return !pesquisa.contas().empty(); }},
    };
    for (const Leitura& l : leituras) {
        SCOPED_TRACE(l.nome);
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
        l.prepara();
        dialogs.clear();
        paraEm("execucao-anexada", l.vez);
        // Once the server stopped in the read: the earlier reads of the
        // action have ended, this one holds the wait window.
        bool abandonada = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, &janela, [&] {
            if (!parado_ || abandonada) return;
            vigia.stop();
            abandonaNoSilencio(l.execucao);
            abandonada = true;
        });
        vigia.start(10);
        l.acao();
        ASSERT_TRUE(ate([&] { return abandonada; }, 90000));
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
        EXPECT_FALSE(l.mostrou());
        EXPECT_TRUE(dialogs.texts().contains(voxa::ui::AguardeExecucao::kMensagemAbandonada))
            << qPrintable(dialogs.texts().join(u'|'));

        dialogs.clear();
        l.prepara();
        l.acao();
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
        EXPECT_EQ(l.execucao->fim(), db::Execucao::Fim::Sucesso) << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_TRUE(l.mostrou()) << qPrintable(dialogs.texts().join(u'|'));
    }
    janela.RzMes()->hidePopup();
}

// The import window at the end of a step: the chart attachment the step
// leaves is closed on the run's worker, so a server stopped there holds the
// run, never the window: the message, Abandonar, and the window at rest.
TEST_F(JanelasNoServidor, ImportacaoNoFimDeUmaEtapa) {
    if (!tdm_->ConexaoPCASP.isOpen()) {
        ASSERT_TRUE(doTeste([] { return tdm_->ConexaoPCASPConnect(); }));
    }
    const QString arquivo = pasta_->filePath(u"etapa.xml"_s);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a/>\r\n");
    }
    importacao::ui::OpcoesCarregaXml o;
    o.caminhoIni = [] { return pasta_->filePath(u"AUDESP.INI"_s); };
    o.escolheArquivo = [arquivo](QWidget*) { return arquivo; };
    importacao::ui::TFrmCarregaXML janela(std::move(o));
    janela.show();
    escolheCarga(janela);
    dialogs.clear();
    dialogs.answer(DialogAnswer::Yes);

    paraEm("etapa-da-carga-concluida");
    janela.BtnOkClick();
    abandonaNoSilencio(janela.findChild<db::Execucao*>());
    EXPECT_TRUE(dialogs.texts().contains(voxa::ui::AguardeExecucao::kMensagemAbandonada))
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_FALSE(tdm_->ConexaoPCASP.isOpen());
    // The next step opens the chart database again.
    EXPECT_TRUE(doTeste([] { return tdm_->ConexaoPCASPConnect(); }));
}

// The entity resend file runs on the window's worker: with the server
// stopped once the run has its attachment, the window answers, the message
// comes, Abandonar ends it; once the server goes on the same run ends.
TEST_F(JanelasNoServidor, ReenvioDaEntidade) {
    // The window serves the entities whose files the module does not
    // generate: the câmara is made one for this test, and back at its end.
    const auto volta =
        valorDoTeste(u"UPDATE TABEMPRESA SET GERA_AUDESP = ? WHERE EMPRESA = 2"_s, u"N"_s, u"S"_s);
    monthly::reenvio::ui::TFrmReenvioEntidade janela(tdm_->Conexao, pasta_->filePath(u"AUDESP.INI"_s));
    // No lookup box may open in a test: a code it refuses fails the test below.
    janela.pesquisaEntidade = [](QWidget*) -> std::optional<std::pair<QString, QString>> {
        return std::nullopt;
    };
    janela.show();
    janela.editempresa->setText(u"2"_s);
    janela.editempresaExit();
    ASSERT_EQ(janela.Entidade, u"2"_s) << qPrintable(janela.labelempresa->text());
    janela.RzMes->setCurrentIndex(2);

    paraEm("execucao-anexada");
    janela.btngerarClick();
    EXPECT_FALSE(janela.btngerar->isEnabled());
    abandonaNoSilencio(janela.execucao());
    EXPECT_TRUE(janela.btngerar->isEnabled());
    EXPECT_TRUE(dialogs.texts().contains(voxa::ui::AguardeExecucao::kMensagemAbandonada))
        << qPrintable(dialogs.texts().join(u'|'));

    dialogs.clear();
    janela.btngerarClick();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_EQ(janela.execucao()->fim(), db::Execucao::Fim::Sucesso) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_FALSE(dialogs.texts().isEmpty());
    EXPECT_GT(janela.lstArqs->rowCount(), 0);
}

// The entity field of each window that reads the entity of the code typed,
// shown, its code typed and nothing confirmed yet.
struct CampoEntidade {
    std::unique_ptr<QWidget> janela;
    QLineEdit* campo = nullptr;
    db::Execucao* leituras = nullptr;
    QString codigo;
    std::function<bool()> confirmada; // the code's entity is the window's
};

// Leaving the entity field (Tab) with the server stopped once the read has its
// attachment, in each window that reads the entity there: the entity is read
// on the window's worker, so the window answers all along; its wait window
// shows at once, without the no-answer message, which comes at the
// configured time; "Abandonar" ends the read within 2 s, told, with no
// entity taken and no lookup opened. Once the server goes on the same Tab
// reads the entity.
TEST_F(JanelasNoServidor, CampoEntidadeComOServidorParado) {
    // This test times the reads against their wait window and needs the
    // window active between them. Offscreen, every wait window takes the
    // activation and leaves none when it closes; with every detach made
    // slow for the whole program (VOXA_TESTE_PAUSA_APOS_DESANEXAR_MS) the
    // window's own activation read would show one each time it is
    // activated. Its detaches go at their own pace here.
    definePausaNoPonto("anexacao-desfeita", 0);
    const auto pausaDeVolta = qScopeGuard([] {
        definePausaNoPonto("anexacao-desfeita",
                           qEnvironmentVariableIntValue("VOXA_TESTE_PAUSA_APOS_DESANEXAR_MS"));
    });
    // The resend window serves the entities whose files the module does not
    // generate: the câmara is made one for this test, and back at its end.
    const auto volta =
        valorDoTeste(u"UPDATE TABEMPRESA SET GERA_AUDESP = ? WHERE EMPRESA = 2"_s, u"N"_s, u"S"_s);
    int pesquisas = 0;
    const auto semPesquisa = [&pesquisas](QWidget*) {
        ++pesquisas;
        return std::nullopt;
    };
    struct Caso {
        const char* nome;
        std::function<CampoEntidade()> abre;
    };
    const Caso casos[] = {
        {"Licitações",
         [&] {
             procurement::ui::OpcoesLicitacao o;
             o.pastaIni = pasta_->path() + u"/"_s;
             o.pesquisaEntidade = [semPesquisa](QWidget* w) -> std::optional<procurement::ui::EntidadeTela> {
                 return semPesquisa(w);
             };
             auto* j = new procurement::ui::TFrmLicitacao(std::move(o));
             return CampoEntidade{std::unique_ptr<QWidget>(j), j->findChild<QLineEdit*>(u"editempresa"_s),
                                  j->leituras(), u"1"_s, [j] { return j->ENTIDADE_SELECIONADA() == 1; }};
         }},
        {"Movimentos Contábeis",
         [&] {
             monthly::ui::OpcoesMensais o;
             o.habilitaModulos = [](bool) {};
             o.pesquisaEntidade = [semPesquisa](QWidget* w) -> std::optional<monthly::EntidadeTela> {
                 return semPesquisa(w);
             };
             auto* j = new monthly::ui::Tfrmmensais(o);
             j->show();
             j->findChild<QComboBox*>(u"COMBOTIPO"_s)->setCurrentIndex(0);
             j->findChild<QComboBox*>(u"RzMes"_s)->setCurrentIndex(2);
             auto* campo = j->findChild<QLineEdit*>(u"editempresa"_s);
             campo->clear();
             j->editempresaExit();
             return CampoEntidade{std::unique_ptr<QWidget>(j), campo, j->leituras(), u"1"_s,
                                  [j] { return j->regras().estado().ENTIDADE == u"1"_s; }};
         }},
        {"Contas Anuais",
         [&] {
             trialbalance::anual::ui::OpcoesAnual o;
             o.pesquisaEntidade = [semPesquisa](QWidget* w) -> std::optional<std::pair<QString, QString>> {
                 return semPesquisa(w);
             };
             auto* j = new trialbalance::anual::ui::TFrmAnual(o);
             j->show();
             j->findChild<QComboBox*>(u"ComboTipo"_s)->setCurrentIndex(0);
             auto* campo = j->findChild<QLineEdit*>(u"editempresa"_s);
             campo->clear();
             j->editempresaExit();
             return CampoEntidade{std::unique_ptr<QWidget>(j), campo, j->leituras(), u"1"_s,
                                  [j] { return j->ENTIDADE() == u"1"_s; }};
         }},
        {"Reenvio de Cadastros",
         [&] {
             auto* j = new monthly::reenvio::ui::TFrmReenvioEntidade(tdm_->Conexao,
                                                                     pasta_->filePath(u"AUDESP.INI"_s));
             j->pesquisaEntidade = [semPesquisa](QWidget* w) -> std::optional<std::pair<QString, QString>> {
                 return semPesquisa(w);
             };
             return CampoEntidade{std::unique_ptr<QWidget>(j), j->editempresa, j->leituras(), u"2"_s,
                                  [j] { return j->Entidade == u"2"_s; }};
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        CampoEntidade c = caso.abre();
        ASSERT_NE(c.campo, nullptr);
        ASSERT_NE(c.leituras, nullptr);
        c.janela->show();
        ASSERT_TRUE(ativaEmRepouso(*c.janela, *c.leituras));
        ASSERT_TRUE(ate([] { return esperaFimDasExecucoes(0); }, 60000));
        ASSERT_TRUE(c.campo->isVisible() && c.campo->isEnabled());
        ASSERT_FALSE(c.confirmada());
        // `antesDoTab` once the code is typed.
        const auto digitaESai = [&](const std::function<void()>& antesDoTab) {
            // The window active again (a wait window that closed may have
            // left no window active) with what it reads as it is activated
            // done, then the field.
            EXPECT_TRUE(ativaEmRepouso(*c.janela, *c.leituras));
            EXPECT_TRUE(focaNaJanela(c.campo));
            c.campo->selectAll();
            QTest::keyClicks(c.campo, c.codigo);
            antesDoTab();
            QTest::keyClick(c.campo, Qt::Key_Tab);
        };
        dialogs.clear();
        pesquisas = 0;
        // Inside the read's wait: the wait window first, then its message.
        QElapsedTimer desdeOTab;
        qint64 esperaMostrada = -1;
        bool semMensagemNaEspera = false;
        bool abandonada = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, c.janela.get(), [&] {
            voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
            if (esperaMostrada < 0 && a) {
                esperaMostrada = desdeOTab.elapsed();
                semMensagemNaEspera = !a->lblSemResposta()->isVisible() && !a->btnAbandonar()->isVisible();
            }
            if (!a || !parado_ || abandonada) return;
            vigia.stop();
            abandonada = true;
            abandonaNoSilencio(c.leituras);
        });
        // The server stops in the Tab's read, not in one of the window's
        // activation.
        digitaESai([&] {
            paraEm("execucao-anexada");
            vigia.start(10);
            desdeOTab.start();
        });
        ASSERT_TRUE(ate([&] { return abandonada && !c.leituras->emAndamento(); }, 90000))
            << "the read's wait never showed";
        vigia.stop();
        EXPECT_GE(esperaMostrada, 0);
        EXPECT_LT(esperaMostrada, 2000) << "the wait window showed " << esperaMostrada << " ms after the Tab";
        EXPECT_TRUE(semMensagemNaEspera) << "the no-answer message before the configured time";
        ate([] { return false; }, 300); // whatever comes of the boxes still queued
        EXPECT_FALSE(c.confirmada());
        EXPECT_EQ(pesquisas, 0);
        EXPECT_EQ(dialogs.texts(), QStringList{voxa::ui::AguardeExecucao::kMensagemAbandonada});

        // The server goes on (abandonaNoSilencio let it): the same Tab reads
        // the entity.
        dialogs.clear();
        digitaESai([] {});
        EXPECT_TRUE(ate([&] { return c.confirmada(); }, 60000)) << qPrintable(dialogs.texts().join(u'|'));
        ASSERT_TRUE(ate([&] { return !c.leituras->emAndamento(); }, 60000));
        EXPECT_EQ(c.leituras->fim(), db::Execucao::Fim::Sucesso);
        EXPECT_EQ(pesquisas, 0);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
    }
}

// A picture of `janela` in $VOXA_SCREENSHOTS, when that is set.
void fotografa(QWidget& janela, const QString& nome) {
    if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
        !fotos.isEmpty() && QDir().mkpath(fotos))
        janela.grab().save(QDir(fotos).filePath(nome + u".png"_s));
}

// The monthly window showing entity 1, January's cadastros contábeis ticked:
// "2" typed in its entity field, then the field left (Tab) around a read
// that the server, stopped, holds until the user gives it up ("Abandonar"):
// the Tab held behind the read that the window's activation makes (and
// dropped with it), the Tab in the activation's own pass (the field's exit
// waits for that read, and reads "2" once the server answers again), or the
// Tab's own read. Afterwards the field and the name beside it are the
// window's entity's, and "Gerar" (the server answering) generates that
// entity's January, and no other's.
TEST_F(JanelasNoServidor, CampoEntidadeNumaLeituraAbandonada) {
    enum class Tab { AtrasDaLeitura, NaPassagemDaAtivacao, LeituraPropria };
    struct Caso {
        const char* nome;
        Tab tab;
        QString mostrada; // the entity the window holds afterwards
        QStringList caixas;
    };
    const Caso casos[] = {
        {"atras_da_leitura", Tab::AtrasDaLeitura, u"1"_s, {}},
        {"na_passagem_da_ativacao", Tab::NaPassagemDaAtivacao, u"2"_s, {}},
        {"leitura_propria", Tab::LeituraPropria, u"1"_s, {voxa::ui::AguardeExecucao::kMensagemAbandonada}},
    };
    const auto limpaJaneiro = [this] {
        apagaRegistrosDoMes(u"01"_s);
        for (const QString& f : saidas(u"*_2024_01_*"_s))
            QFile::remove(QDir(layout_->outputDir).filePath(f));
    };
    const auto janeiroLimpo = qScopeGuard(limpaJaneiro);
    const auto daEntidade = [](const QString& coluna, const QString& entidade) {
        const PermiteNoTeste doTeste;
        db::Connection c;
        c.open(tdm_->Conexao.params());
        db::Transaction tx(c);
        return tx.scalar(u"SELECT "_s + coluna + u" FROM TABEMPRESA WHERE EMPRESA = ?"_s, {entidade.toInt()})
            .toString()
            .trimmed();
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        limpaJaneiro();
        monthly::ui::OpcoesMensais o;
        o.habilitaModulos = [](bool) {};
        o.pesquisaEntidade = [](QWidget*) -> std::optional<monthly::EntidadeTela> { return std::nullopt; };
        monthly::ui::Tfrmmensais janela(o);
        mostraMensal(janela);
        escolheBalancete(janela, 0, 0);
        auto* campo = janela.findChild<QLineEdit*>(u"editempresa"_s);
        auto* nome = janela.findChild<QLabel*>(u"labelempresa"_s);
        db::Execucao* leituras = janela.leituras();
        ASSERT_TRUE(ativaEmRepouso(janela, *leituras));
        ASSERT_TRUE(focaNaJanela(campo));
        ASSERT_TRUE(ate([&] { return !leituras->emAndamento() && esperaFimDasExecucoes(0); }, 60000));
        ASSERT_EQ(campo->text(), u"1"_s);
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_2);
        dialogs.clear();

        // The read the server holds, given up at its no-answer message; the
        // server goes on at once.
        paraEm("execucao-anexada");
        bool abandonada = false;
        quando(
            [&] {
                const voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
                return parado_ && a && a->btnAbandonar()->isVisible();
            },
            [&] {
                voxa::ui::AguardeExecucao::atual()->btnAbandonar()->click();
                continua();
                abandonada = true;
            },
            &janela);
        QEvent ativacao(QEvent::WindowActivate);
        switch (caso.tab) {
        case Tab::AtrasDaLeitura:
            quando([&] { return leituras->emAndamento(); },
                   [&] { QTest::keyClick(janela.windowHandle(), Qt::Key_Tab); }, &janela);
            QCoreApplication::sendEvent(&janela, &ativacao);
            break;
        case Tab::NaPassagemDaAtivacao:
            // Sent, not typed: nothing of the events is handled between the two.
            QCoreApplication::sendEvent(&janela, &ativacao);
            QTest::keyClick(campo, Qt::Key_Tab);
            break;
        case Tab::LeituraPropria:
            QTest::keyClick(campo, Qt::Key_Tab);
            break;
        }
        ASSERT_TRUE(ate([&] { return abandonada; }, 120000)) << "the read's wait never showed";
        ASSERT_TRUE(ate([&] { return !leituras->emAndamento() && esperaFimDasExecucoes(0); }, 120000));
        ate([] { return false; }, 300); // whatever comes of the boxes and keys still queued
        EXPECT_EQ(dialogs.texts(), caso.caixas);

        // The field and its name: the window's entity.
        const QString nomeMostrado = daEntidade(u"NOME"_s, caso.mostrada);
        ASSERT_FALSE(nomeMostrado.isEmpty());
        EXPECT_EQ(campo->text(), caso.mostrada);
        EXPECT_TRUE(nome->text().endsWith(nomeMostrado)) << qPrintable(nome->text());
        EXPECT_EQ(janela.regras().estado().ENTIDADE, caso.mostrada);
        fotografa(janela, u"campo_entidade_%1"_s.arg(QLatin1String(caso.nome)));

        // "Gerar": the entity shown, and only it.
        dialogs.clear();
        janela.findChild<QPushButton*>(u"btngerar"_s)->click();
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
        EXPECT_TRUE(dialogs.texts().contains(u"Arquivos gerados com sucesso!"_s))
            << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_EQ(linhas(u"SELECT DISTINCT ENTIDADE_VOXA FROM DESCRITOR WHERE MES = '01'"_s),
                  QStringList{caso.mostrada});
        const QStringList arquivos = saidas(u"*_2024_01_*CADASTROS-CONTABEIS*"_s);
        ASSERT_EQ(arquivos.size(), 1) << qPrintable(saidas(u"*_2024_01_*"_s).join(u' '));
        QFile arquivo(QDir(layout_->outputDir).filePath(arquivos.first()));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const QByteArray entidadeNoArquivo =
            "<gen:Entidade>" + daEntidade(u"CODAUDESP"_s, caso.mostrada).toLatin1() + "</gen:Entidade>";
        EXPECT_TRUE(arquivo.readAll().contains(entidadeNoArquivo)) << entidadeNoArquivo.constData();
        EXPECT_EQ(campo->text(), caso.mostrada);
    }
}

// The import window's entity field left (Tab) with the câmara's code typed,
// the server stopping in the read of its name, given up ("Abandonar"): its
// box, no name beside the code, and the next "Confirmar" (the server
// answering) only reads again: no question, nothing loaded, the câmara's
// name and months shown. The one after it asks and loads.
TEST_F(JanelasNoServidor, CampoEntidadeDaCargaNumaLeituraAbandonada) {
    const QString arquivo = arquivoDaCamaraDeMaio();
    ASSERT_FALSE(arquivo.isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
    const QString& carga = kCargaDaCamaraDeMaio;
    apagaCargaDaCamaraDeMaio();
    const auto semCarga = qScopeGuard([this] { apagaCargaDaCamaraDeMaio(); });

    importacao::ui::TFrmCarregaXML janela(opcoesDeCarga(arquivo));
    janela.show();
    janela.findChild<QPushButton*>(u"BtnIncluir"_s)->click();
    janela.findChild<QComboBox*>(u"ArqRef"_s)->setCurrentIndex(2);
    janela.ArqRefChange();
    janela.findChild<QComboBox*>(u"MesRef"_s)->setCurrentIndex(4);
    janela.MesRefChange();
    janela.btnlocalClick();
    auto* campo = janela.findChild<QLineEdit*>(u"EdtEntidade"_s);
    auto* nome = janela.findChild<QLabel*>(u"LblEntidade"_s);
    ASSERT_TRUE(focaNaJanela(campo));
    ASSERT_TRUE(esperaFimDasExecucoes(60000));
    QTest::keyClick(campo, Qt::Key_2);

    dialogs.clear();
    paraEm("execucao-anexada");
    bool abandonada = false;
    quando([&] { return parado_ && voxa::ui::AguardeExecucao::atual(); },
           [&] {
               abandonaNoSilencio(janela.leituras());
               abandonada = true;
           },
           &janela);
    QTest::keyClick(campo, Qt::Key_Tab);
    ASSERT_TRUE(ate([&] { return abandonada; }, 120000)) << "the read's wait never showed";
    ate([] { return false; }, 300); // whatever comes of the boxes still queued
    EXPECT_EQ(dialogs.texts(), QStringList{voxa::ui::AguardeExecucao::kMensagemAbandonada});
    EXPECT_EQ(campo->text(), u"2"_s);
    EXPECT_TRUE(nome->text().isEmpty()) << qPrintable(nome->text());
    fotografa(janela, u"campo_entidade_carga"_s);

    // "Confirmar": a read, and nothing more.
    dialogs.clear();
    dialogs.answer(DialogAnswer::Yes);
    janela.BtnOkClick();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(linhas(carga), QStringList{u"0"_s});
    EXPECT_EQ(nome->text(), linhas(u"SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2"_s).value(0));
    EXPECT_TRUE(janela.findChild<QWidget*>(u"PMeses"_s)->isVisible());
    fotografa(janela, u"campo_entidade_carga_relida"_s);

    // The next one loads what the window shows.
    janela.BtnOkClick();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_TRUE(dialogs.texts().contains(u"Registros do XML Gravados com Sucesso!!!"_s))
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(linhas(carga), QStringList{u"1"_s});
}

// A window that reads by itself as it is activated (or shown back from
// minimized), shown with its reads done.
struct LeituraNaAtivacao {
    std::unique_ptr<QWidget> janela;
    db::Execucao* leituras = nullptr;
    // A read the user asks for (a field left, a button, a key); empty: the
    // window has none but its opening, and the first read abandoned is an
    // activation's.
    std::function<void()> pedida;
    // The reads an activation makes once the user's read ended well.
    int lidasNaAtivacao = 0;
};

// Each window that reads by itself as it is activated: the user abandons a
// read of the window with the server stopped; the activations that follow
// (as each wait window or box that closes makes them) start no read while
// the server is still stopped, so no wait window holds the window; a read
// the user asks for does start, and once one ends well (the server going on)
// the activation reads again.
TEST_F(JanelasNoServidor, AtivacaoAposOAbandonoNaoLe) {
    struct Caso {
        const char* nome;
        std::function<LeituraNaAtivacao()> abre;
    };
    // What the window's events start (queued handlers included), done.
    const auto eventosTratados = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    const Caso casos[] = {
        {"Movimentos Contábeis",
         [] {
             monthly::ui::OpcoesMensais o;
             o.habilitaModulos = [](bool) {};
             o.pesquisaEntidade = [](QWidget*) -> std::optional<monthly::EntidadeTela> {
                 return std::nullopt;
             };
             auto* j = new monthly::ui::Tfrmmensais(o);
             j->show();
             auto* campo = j->findChild<QLineEdit*>(u"editempresa"_s);
             return LeituraNaAtivacao{std::unique_ptr<QWidget>(j), j->leituras(),
                                      [j, campo] {
                                          campo->setText(u"1"_s);
                                          j->editempresaExit();
                                      },
                                      1};
         }},
        {"Pesquisa de Vínculos",
         [] {
             auto* j =
                 new pesquisas::ui::TFrmPesquisaCadastro(tdm_->Conexao, pesquisas::Aplicacao, QString());
             j->show();
             return LeituraNaAtivacao{std::unique_ptr<QWidget>(j), j->leituras(), {}, 0};
         }},
        {"Localizar... (empenhos)",
         [] {
             auto* j =
                 new pesquisas::ui::TFrmPesquisaCadastro(tdm_->Conexao, pesquisas::Historico, QString());
             j->show();
             j->codF->setText(u"1"_s);
             return LeituraNaAtivacao{std::unique_ptr<QWidget>(j), j->leituras(),
                                      [j] { j->pesquisar->click(); }, 1};
         }},
        {"Pesquisar Conta do Plano",
         [] {
             auto* j = new trialbalance::ui::Tfrmlocalizabalco(tdm_->Conexao, &tdm_->ConexaoPCASP);
             j->show();
             return LeituraNaAtivacao{std::unique_ptr<QWidget>(j), j->execucao(),
                                      [j] {
                                          j->Editnome()->setText(u"CAIXA"_s);
                                          j->EditnomeKeyUp();
                                      },
                                      0};
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        LeituraNaAtivacao c = caso.abre();
        eventosTratados();
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
        // The reads the window starts, counted; one the server holds is
        // abandoned (inside its wait).
        int iniciadas = 0;
        int lidas = 0;
        QObject contexto;
        QObject::connect(c.leituras, &db::Execucao::terminou, &contexto, [&](db::Execucao::Fim fim) {
            ++iniciadas;
            lidas += fim == db::Execucao::Fim::Sucesso;
        });
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, &contexto, [&] {
            if (c.leituras->emAndamento() && parado_) c.leituras->abandona();
        });
        // Activated again, and shown back from minimized; what that starts,
        // done.
        const auto ativa = [&] {
            QEvent ativacao(QEvent::WindowActivate);
            QCoreApplication::sendEvent(c.janela.get(), &ativacao);
            c.janela->showMinimized();
            c.janela->showNormal();
            eventosTratados();
        };

        // The user's read (or the activation's) abandoned from its wait
        // window, the server stopped.
        dialogs.clear();
        paraEm("execucao-anexada");
        bool abandonada = false;
        QTimer abandono;
        QObject::connect(&abandono, &QTimer::timeout, &contexto, [&] {
            voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
            if (abandonada || !parado_ || !a || !a->btnAbandonar()->isVisible()) return;
            abandonada = true;
            a->btnAbandonar()->click();
        });
        abandono.start(10);
        if (c.pedida)
            c.pedida();
        else
            ativa();
        ASSERT_TRUE(ate([&] { return abandonada && !c.leituras->emAndamento(); }, 90000))
            << "the read's wait never showed";
        abandono.stop();
        EXPECT_EQ(c.leituras->fim(), db::Execucao::Fim::Abandonada);
        ASSERT_TRUE(parado_);

        // Activated again and again, the server still stopped: no read.
        iniciadas = 0;
        vigia.start(10);
        for (int i = 0; i < 3; ++i)
            ativa();
        EXPECT_EQ(iniciadas, 0) << "an activation read after the abandon";
        EXPECT_EQ(voxa::ui::AguardeExecucao::atual(), nullptr);
        // The user asks: the read starts (and waits for the server).
        if (c.pedida) {
            c.pedida();
            EXPECT_EQ(iniciadas, 1);
        }
        vigia.stop();

        // Once the user's read ended well, the activation reads again.
        continua();
        if (!c.pedida) continue;
        c.pedida();
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
        ASSERT_EQ(c.leituras->fim(), db::Execucao::Fim::Sucesso) << qPrintable(dialogs.texts().join(u'|'));
        lidas = 0;
        ativa();
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
        EXPECT_EQ(lidas, c.lidasNaAtivacao);
    }
}

// "Cancelar" while the run waits for a stopped server: the server does not
// take the cancel, so the run drops its attachments and ends as cancelled
// within kFimSemServidorMs, with one message.
TEST_F(JanelasNoServidor, CancelarComOServidorParado) {
    procurement::ui::OpcoesLicitacao o;
    o.pastaIni = pasta_->path() + u"/"_s;
    o.dia = [] { return QDate(2024, 7, 15); };
    procurement::ui::TFrmLicitacao janela(std::move(o));
    janela.resize(850, 650);
    janela.show();
    janela.findChild<QLineEdit*>(u"editempresa"_s)->setText(u"1"_s);
    janela.editempresaExit();
    ASSERT_EQ(janela.ENTIDADE_SELECIONADA(), 1);
    janela.findChild<QListWidget*>(u"RzCheckList1"_s)->item(1)->setCheckState(Qt::Checked);

    dialogs.clear();
    paraEm("execucao-anexada");
    janela.btngerarClick();
    db::Execucao* run = janela.execucao();
    ASSERT_TRUE(ate([&] { return parado_.load() && run->esperaDoBancoMs() > 1000; }, 60000));
    voxa::ui::AguardeExecucao* aguarde = voxa::ui::AguardeExecucao::atual();
    ASSERT_NE(aguarde, nullptr);
    QElapsedTimer relogio;
    relogio.start();
    aguarde->btnCancelar()->click();
    ASSERT_TRUE(esperaFimDasExecucoes(30000));
    EXPECT_LT(relogio.elapsed(), kFimSemServidorMs);
    EXPECT_EQ(run->fim(), db::Execucao::Fim::Cancelada);
    // Whatever comes of the boxes still queued.
    ate([] { return false; }, 300);
    EXPECT_EQ(dialogs.texts(), QStringList{u"Operação cancelada pelo usuário!"_s});
    continua();
}

// "Cancelar" at many moments of a monthly run of January on the server,
// every item ticked: at each of its first database calls and at calls spread over the
// rest, as the call starts or once it is published (the cancel then reaches
// the server's statement). Each run ends as cancelled with the one box
// "Operação cancelada pelo usuário!" and no text of the data layer, in a box
// or in its log; nothing is recorded.
TEST_F(JanelasNoServidor, CancelarEmCadaMomentoDaExecucao) {
    apagaRegistrosDoMes(u"01"_s);
    monthly::ui::OpcoesMensais o;
    o.habilitaModulos = [](bool) {};
    monthly::ui::Tfrmmensais janela(o);
    mostraMensal(janela);
    janela.findChild<QComboBox*>(u"COMBOTIPO"_s)->setCurrentIndex(0);
    janela.findChild<QComboBox*>(u"RzMes"_s)->setCurrentIndex(0);
    auto* lista = janela.findChild<QListWidget*>(u"RzCheckList1"_s);
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->flags().testFlag(Qt::ItemIsEnabled)) lista->item(i)->setCheckState(Qt::Checked);
    const auto gera = [&] {
        janela.findChild<QPushButton*>(u"btngerar"_s)->click();
        return janela.execucao();
    };
    const auto memo = [&] { return janela.findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText(); };
    const QString registro = u"SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '01'"_s;

    dialogs.clear();
    const int chamadas = chamadasDaExecucao(gera);
    ASSERT_TRUE(dialogs.texts().contains(u"Arquivos gerados com sucesso!"_s))
        << qPrintable(dialogs.texts().join(u'|') + u'\n' + memo());
    apagaRegistrosDoMes(u"01"_s);
    for (const MomentoDoCancelamento& m : momentosDoCancelamento(chamadas)) {
        cancelaNaChamada(m, gera, dialogs, memo);
        EXPECT_EQ(linhas(registro), QStringList{u"0"_s});
        if (HasFatalFailure()) return;
    }
}

// The program's end with the server stopped: the data module's attachments
// are closed within the bound, not when the server answers; the data
// module then ends at once.
TEST_F(JanelasNoServidor, FimDoProgramaComOServidorParado) {
    // The program's start and end, before its windows and after them.
    const PermiteNoTeste doTeste;
    auto dm = std::make_unique<TDM>(TDM::Opcoes{.pastaIni = pasta_->path() + u"/"_s});
    ASSERT_EQ(dm->DataModuleCreate(), TDM::Inicio::Ok);
    DM = tdm_;
    ASSERT_TRUE(dm->Conexao.isOpen());
    parado_ = true;
    ::kill(static_cast<pid_t>(servidor_->pid()), SIGSTOP);
    QElapsedTimer relogio;
    relogio.start();
    const bool fechadas = dm->fechaConexoes(QDeadlineTimer(1500));
    EXPECT_FALSE(fechadas);
    EXPECT_LT(relogio.elapsed(), 3000);
    EXPECT_FALSE(dm->Conexao.isOpen());
    dm.reset();
    EXPECT_LT(relogio.elapsed(), 4000);
    continua();

    // With the server answering every attachment closes in time.
    auto outro = std::make_unique<TDM>(TDM::Opcoes{.pastaIni = pasta_->path() + u"/"_s});
    ASSERT_EQ(outro->DataModuleCreate(), TDM::Inicio::Ok);
    DM = tdm_;
    EXPECT_TRUE(db::fechaNoPrazo({&outro->Conexao, &outro->ConexaoPCASP}, QDeadlineTimer(10000)));
    EXPECT_FALSE(outro->Conexao.isOpen());
}

// The trial-balance window and a data module closed after the window's last
// read, the server stopped (the checks' chart attached as well): no database
// call on the window's thread, and both gone within the data module's bound
// for its attachments (5 s), not when the server answers.
TEST_F(JanelasNoServidor, FimDaJanelaEDoModuloComOServidorParado) {
    auto dm = std::make_unique<TDM>(TDM::Opcoes{.pastaIni = pasta_->path() + u"/"_s});
    ASSERT_EQ(doTeste([&] { return dm->DataModuleCreate(); }), TDM::Inicio::Ok);
    ASSERT_TRUE(doTeste([&] { return dm->ConexaoPCASPConnect(); }));
    DM = dm.get();
    const auto deVolta = qScopeGuard([] { DM = tdm_; });
    auto janela = std::make_unique<trialbalance::ui::TfrmBalanceteAUDESP>(dm->Conexao);
    janela->pesquisaEntidade = [](QWidget*) { return std::optional<trialbalance::ui::Escolha>(); };
    janela->show();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    janela->COMBOTIPO()->setCurrentIndex(trialbalance::Isolado);
    janela->COMBOTIPOChange();
    janela->editempresa()->setText(u"1"_s);
    janela->editempresaExit2();
    ASSERT_FALSE(janela->LABELEMPRESA()->text().isEmpty()) << qPrintable(dialogs.texts().join(u'|'));

    const pid_t pid = static_cast<pid_t>(servidor_->pid());
    parado_ = true;
    ::kill(pid, SIGSTOP);
    // An end that waited for the server would wait for good: the server
    // goes on after 30 s, for the test to end.
    std::atomic<bool> fechados{false};
    std::thread socorro([&fechados, pid] {
        QElapsedTimer t;
        t.start();
        while (!fechados && t.elapsed() < 30000)
            QThread::msleep(20);
        if (!fechados) ::kill(pid, SIGCONT);
    });
    QElapsedTimer relogio;
    relogio.start();
    janela->close();
    janela.reset();
    dm.reset();
    const qint64 decorrido = relogio.elapsed();
    fechados = true;
    socorro.join();
    EXPECT_LT(decorrido, 5000 + kFimSemServidorMs) << "the close waited for the stopped server";
    continua();
}

// The procurement window on the prefeitura with `marcadas` ticked.
std::unique_ptr<procurement::ui::TFrmLicitacao> janelaDeLicitacao(const QString& pastaIni,
                                                                  std::initializer_list<int> marcadas) {
    procurement::ui::OpcoesLicitacao o;
    o.pastaIni = pastaIni;
    o.dia = [] { return QDate(2024, 7, 15); };
    auto janela = std::make_unique<procurement::ui::TFrmLicitacao>(std::move(o));
    janela->resize(850, 650);
    janela->show();
    janela->findChild<QLineEdit*>(u"editempresa"_s)->setText(u"1"_s);
    janela->editempresaExit();
    EXPECT_EQ(janela->ENTIDADE_SELECIONADA(), 1);
    auto* lista = janela->findChild<QListWidget*>(u"RzCheckList1"_s);
    for (int linha : marcadas)
        lista->item(linha)->setCheckState(Qt::Checked);
    return janela;
}

const QStringList kFinaisComSucessoOuErros{
    u"Arquivos gerados com sucesso!"_s,
    u"Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"_s};

// "Cancelar" while a statement inside the writers waits for a stopped
// server: one box, the window's own, and no memo line of the lost
// connection or of the cancelled statement.
TEST_F(JanelasNoServidor, CancelarNumaInstrucaoParada) {
    {
        SCOPED_TRACE("planning");
        auto janela = janelaDePlanejamento();
        dialogs.clear();
        paraEm("secao-do-planejamento");
        geraCadastroDoPlanejamento(*janela);
        cancelaNoSilencio(janela->execucao(), janela->findChild<QPlainTextEdit*>(u"Memo1"_s),
                          u"Operação Cancelada pelo Usuário!"_s);
        EXPECT_EQ(janela->ultimoFim(), planning::FimExecucao::Cancelada);
    }
    {
        SCOPED_TRACE("procurement");
        // The documentos fiscais, then the pagamentos: the server stops once
        // the first selection is read, so the next statement waits.
        auto janela = janelaDeLicitacao(pasta_->path() + u"/"_s, {12, 13});
        dialogs.clear();
        paraEm("selecao-lida");
        janela->btngerarClick();
        cancelaNoSilencio(janela->execucao(), janela->findChild<QPlainTextEdit*>(u"Memo1"_s),
                          u"Operação cancelada pelo usuário!"_s);
        EXPECT_TRUE(janela->findChild<QPushButton*>(u"btngerar"_s)->isEnabled());
    }
}

// Another workstation holds the empenhos its send registration stands on
// (as its own registration does until its commit): this window's
// registration of the documentos fiscais and pagamentos that stand on them
// waits as a run waits for a server that does not answer: the message after
// the configured time, the window answering, and "Abandonar" ending it
// within 2 s with nothing registered and no file.
TEST_F(JanelasNoServidor, RegistroEsperandoOutraEstacao) {
    const QString enviados = u"SELECT COUNT(*) FROM DESSUB WHERE ENVIOU_TCE = 'S' UNION ALL "
                             u"SELECT COUNT(*) FROM VIEWLIQ WHERE ENVIOU_DOC_TCE = 'S'"_s;
    const QStringList enviadosAntes = linhas(enviados);
    const QStringList arquivosAntes = saidas(u"*"_s);
    // The other workstation is the test's own.
    db::Connection outra;
    std::unique_ptr<db::Transaction> registroDaOutra;
    {
        const PermiteNoTeste doTeste;
        outra.open(tdm_->Conexao.params());
        registroDaOutra = std::make_unique<db::Transaction>(outra);
        db::Statement trava(*registroDaOutra, u"SELECT PKEMP FROM DESPES WHERE ENVIOU_TCE = 'S' WITH LOCK"_s);
        int travadas = 0;
        for (auto rs = trava.query(); rs.next();)
            ++travadas;
        ASSERT_GT(travadas, 0);
    }
    auto janela = janelaDeLicitacao(pasta_->path() + u"/"_s, {12, 13});
    dialogs.clear();
    janela->btngerarClick();
    db::Execucao* run = janela->execucao();
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(ate(
        [&] {
            voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
            return !run->emAndamento() ||
                   (a && a->lblSemResposta()->isVisible() && a->btnAbandonar()->isVisible());
        },
        120000));
    ASSERT_TRUE(run->emAndamento()) << "the run did not wait: " << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_GE(run->esperaDoBancoMs(), kSegundosSemResposta * 1000);
    // The server answers meanwhile: the wait is for a record, not for a
    // server that stopped.
    voxa::ui::AguardeExecucao* aguarde = voxa::ui::AguardeExecucao::atual();
    EXPECT_TRUE(aguarde->lblSemResposta()->text().startsWith(u"A execução espera há "_s))
        << qPrintable(aguarde->lblSemResposta()->text());
    EXPECT_TRUE(aguarde->lblSemResposta()->text().contains(u"em uso em outra estação"_s))
        << qPrintable(aguarde->lblSemResposta()->text());
    respondeEventos(aguarde);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
    relogio.restart();
    aguarde->btnAbandonar()->click();
    ASSERT_TRUE(esperaFimDasExecucoes(30000)) << "the abandoned run did not end";
    EXPECT_LT(relogio.elapsed(), 2000);
    EXPECT_EQ(run->fim(), db::Execucao::Fim::Abandonada);
    ate([] { return false; }, 300); // whatever comes of the boxes still queued
    EXPECT_EQ(dialogs.texts(), QStringList{voxa::ui::AguardeExecucao::kMensagemAbandonadaRegistro});
    {
        const PermiteNoTeste doTeste;
        registroDaOutra->rollback();
        registroDaOutra.reset();
        outra.close();
    }
    EXPECT_EQ(linhas(enviados), enviadosAntes);
    EXPECT_EQ(saidas(u"*"_s), arquivosAntes);
}

// The program closed (its main window) while its child's read waits for the
// stopped server, and while a run of the child waits for it: the read ends
// as "Abandonar" does and the run is given up, no box shows, and the main
// window and its child are gone within 5 s; nothing the read or the run
// left on the stack touches the child after it went.
TEST_F(JanelasNoServidor, FechamentoDoProgramaDuranteUmaLeituraOuUmaExecucao) {
    for (const bool comExecucao : {false, true}) {
        SCOPED_TRACE(comExecucao ? "a run of the child" : "the child's read");
        HostThread host;
        QPointer<procurement::ui::TFrmLicitacao> filho;
        ui::PrincipalOpcoes o;
        o.servidorHost = host.name();
        o.esperaHostMs = 10000;
        o.argumentos = {u"voxa_audesp"_s};
        o.abrirUrl = [](const QUrl&) {};
        o.iniciarPrograma = [](const QString&, const QString&) { return true; };
        o.depurador = false;
        o.janelas.licitacao = [&] {
            procurement::ui::OpcoesLicitacao ol;
            ol.pastaIni = pasta_->path() + u"/"_s;
            ol.dia = [] { return QDate(2024, 7, 15); };
            filho = new procurement::ui::TFrmLicitacao(std::move(ol));
            return filho.data();
        };
        auto principal = std::make_unique<ui::TFrmPrincipalAudesp>(std::move(o));
        principal->resize(1024, 768);
        principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
        principal->btnlicitClick();
        ASSERT_TRUE(filho);
        ASSERT_TRUE(ate([] { return esperaFimDasExecucoes(0); }, 60000));
        auto* campo = filho->findChild<QLineEdit*>(u"editempresa"_s);
        ASSERT_NE(campo, nullptr);
        ASSERT_TRUE(focaNaJanela(campo));
        campo->selectAll();
        QTest::keyClicks(campo, u"1"_s);
        if (comExecucao) {
            // The entity read with the server answering, a file ticked, and
            // the run started: it stops at its attach.
            QTest::keyClick(campo, Qt::Key_Tab);
            ASSERT_TRUE(ate([&] { return filho->ENTIDADE_SELECIONADA() == 1; }, 60000));
            filho->findChild<QListWidget*>(u"RzCheckList1"_s)->item(1)->setCheckState(Qt::Checked);
        }
        dialogs.clear();
        paraEm("execucao-anexada");
        QElapsedTimer desdeOFechamento;
        bool fechou = false;
        QTimer fecha;
        QObject::connect(&fecha, &QTimer::timeout, principal.get(), [&] {
            voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
            if (fechou || !parado_ || !a || !a->isVisible()) return;
            fecha.stop();
            fechou = true;
            // Some time into the wait, as a user gives up on it.
            ate([] { return false; }, 1500);
            desdeOFechamento.start();
            principal->close();
        });
        fecha.start(10);
        if (comExecucao)
            filho->btngerarClick();
        else
            QTest::keyClick(campo, Qt::Key_Tab);
        ASSERT_TRUE(ate([&] { return fechou; }, 60000)) << "the wait never showed";
        // Within the program's 5 s (stretched under memcheck).
        EXPECT_TRUE(ate([&] { return filho.isNull() && !principal->isVisible(); }, prazoDoTeste(5000)))
            << "the program's window still open " << desdeOFechamento.elapsed() << " ms after its close";
        EXPECT_LT(desdeOFechamento.elapsed(), prazoDoTeste(5000));
        EXPECT_TRUE(ate([] { return db::Execucao::ativas().isEmpty(); }, prazoDoTeste(5000)));
        ate([] { return false; }, 300); // whatever comes of the boxes still queued
        EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
        principal.reset();
        continua();
    }
}

// A cancel or an abandon that meets a run's attach, the worker held inside
// it while the server takes the attach: through the central data module (the
// run's own attachment, the one reopened after a run given up, the charts)
// the run ends with the cancel's error, no message and the program going
// on, and the next run's attach opens; through the monthly window (its own
// attachment as it starts, the PCASP attachment of a part) the run ends
// with the one box of the cancel or of the abandon, nothing recorded, and
// the next run succeeds.
TEST_F(JanelasNoServidor, CancelarOuAbandonarNumaAnexacao) {
    for (const test::AnexacaoDeExecucao& caso : test::anexacoesDeExecucao())
        for (const bool abandona : {false, true})
            test::cancelaNaAnexacao(*tdm_, caso, abandona, dialogs);

    // The balancete contábil of July, its part attaching the PCASP chart
    // first when the case asks for it.
    test::RetencaoNoPonto* retencao = nullptr;
    bool naParte = false;
    monthly::ui::OpcoesMensais o;
    o.habilitaModulos = [](bool) {};
    o.instalaPartes = [&](monthly::PartesMensais& p) {
        monthly::ui::instalaPartesDisponiveis(p);
        p.ContasContabeis = [&, propria = p.ContasContabeis](const monthly::ContextoExecucao& ctx,
                                                             monthly::TdmMensais& m) {
            if (naParte && retencao) {
                m.fechaClassificacoes();
                DM->ConexaoPCASP.close();
                retencao->arma();
                m.DEVOLVE_CATEC(u"33903900"_s, false);
            }
            propria(ctx, m);
        };
    };
    monthly::ui::Tfrmmensais janela(o);
    mostraMensal(janela);
    escolheBalancete(janela, 6);
    const QString registro =
        u"SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '07' AND TIPO = 'CONTABIL'"_s;
    apagaRegistrosDoMes(u"07"_s);
    const auto semRegistro = qScopeGuard([&] { apagaRegistrosDoMes(u"07"_s); });
    struct Caso {
        const char* nome;
        bool pcasp;
        bool abandona;
    };
    for (const Caso& c : {Caso{"principal, cancelar", false, false}, Caso{"PCASP, cancelar", true, false},
                          Caso{"principal, abandonar", false, true}, Caso{"PCASP, abandonar", true, true}}) {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        db::Execucao* run = janela.execucao();
        {
            test::RetencaoNoPonto r("anexacao-em-curso");
            retencao = &r;
            naParte = c.pcasp;
            if (!c.pcasp) r.arma();
            janela.findChild<QPushButton*>(u"btngerar"_s)->click();
            ASSERT_TRUE(r.esperaDetido([&] { return run->emAndamento(); }))
                << qPrintable(dialogs.texts().join(u'|'));
            voxa::test::interrompeExecucao(run, c.abandona, &dialogs);
            r.solta();
            ASSERT_TRUE(esperaFimDasExecucoes(60000));
            retencao = nullptr;
            naParte = false;
        }
        EXPECT_EQ(run->fim(), c.abandona ? db::Execucao::Fim::Abandonada : db::Execucao::Fim::Cancelada);
        EXPECT_EQ(test::caixasSemPerguntas(dialogs),
                  QStringList{c.abandona ? voxa::ui::AguardeExecucao::kMensagemAbandonada
                                         : u"Operação cancelada pelo usuário!"_s})
            << qPrintable(dialogs.texts().join(u'|'));
        const QString memo = janela.findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText();
        EXPECT_FALSE(memo.contains(u"Base de Dados"_s)) << qPrintable(memo);
        EXPECT_FALSE(memo.contains(u"cancelled"_s)) << qPrintable(memo);
        EXPECT_FALSE(tdm_->finalizar());
        EXPECT_EQ(linhas(registro), QStringList{u"0"_s});
    }
    dialogs.clear();
    janela.findChild<QPushButton*>(u"btngerar"_s)->click();
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_EQ(janela.execucao()->fim(), db::Execucao::Fim::Sucesso);
    EXPECT_TRUE(dialogs.texts().contains(u"Arquivos gerados com sucesso!"_s))
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(linhas(registro), QStringList{u"1"_s});
}

// "Cancelar" just before a run's record commits on the server, "Cancelar"
// or "Abandonar" while it commits (the worker held there): the monthly
// delivery of June with its file (the cadastros, which stand only with
// their record), and the send registration of the empenhos with a contract
// with its file. What the run reports agrees with what it left
// (DesfechoDoRegistro.h).
TEST_F(JanelasNoServidor, CancelarOuAbandonarDuranteOCommitDoRegistro) {
    const auto semRegistro = qScopeGuard([&] { apagaRegistrosDoMes(u"06"_s); });
    // The gesture at the held worker: the wait window's "Cancelar" (its
    // question, when the window asks one, answered), or "Abandonar".
    const auto gesto = [&](db::Execucao* run, bool abandona, bool pergunta) {
        voxa::test::interrompeExecucao(run, abandona, pergunta ? &dialogs : nullptr);
    };
    for (const test::MomentoDoRegistro& m : test::momentosDoRegistro("antes-do-registro")) {
        SCOPED_TRACE(std::string("monthly, ") + m.nome);
        const QString& registro = kCadastrosDeJunho;
        const auto janela = mensalDeJunho(0);
        dialogs.clear();
        db::Execucao* run = janela->execucao();
        {
            test::RetencaoNoPonto retencao(m.ponto, m.gatilho);
            if (!m.gatilho) retencao.arma();
            janela->findChild<QPushButton*>(u"btngerar"_s)->click();
            ASSERT_TRUE(retencao.esperaDetido([&] { return run->emAndamento(); }))
                << qPrintable(dialogs.texts().join(u'|'));
            gesto(run, m.abandona, true);
            retencao.solta();
            ASSERT_TRUE(esperaFimDasExecucoes(120000));
        }
        test::confereDesfecho(
            {run->fim(), linhas(registro) == QStringList{u"1"_s}, emLugar(u"*_2024_06_*"_s),
             test::caixasSemPerguntas(dialogs)},
            m.abandona, {.sucesso = u"Arquivos gerados com sucesso!"_s}, [&] {
                acertaPendentes();
                return std::pair{linhas(registro) == QStringList{u"1"_s}, emLugar(u"*_2024_06_*"_s)};
            });
        const QString memo = janela->findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText();
        EXPECT_FALSE(memo.contains(u"cancelled"_s)) << qPrintable(memo);
    }
    const auto arquivos = &JanelasNoServidor::arquivosNoLugar;
    for (const test::MomentoDoRegistro& m : test::momentosDoRegistro("antes-do-commit")) {
        SCOPED_TRACE(std::string("procurement, ") + m.nome);
        const QString& escolhidos = kEscolhidosParaEnvio;
        const QStringList escolhidosAntes = linhas(escolhidos);
        const auto escolheDeNovo = escolhidosDeNovoAoFim();
        const QMap<QString, QDateTime> antes = arquivos();
        auto janela = janelaDeLicitacao(pasta_->path() + u"/"_s, {7});
        dialogs.clear();
        db::Execucao* run = janela->execucao();
        {
            test::RetencaoNoPonto retencao(m.ponto, m.gatilho);
            if (!m.gatilho) retencao.arma();
            janela->btngerarClick();
            ASSERT_TRUE(retencao.esperaDetido([&] { return run->emAndamento(); }))
                << qPrintable(dialogs.texts().join(u'|'));
            gesto(run, m.abandona, false);
            retencao.solta();
            ASSERT_TRUE(esperaFimDasExecucoes(120000));
        }
        test::confereDesfecho(
            {run->fim(), linhas(escolhidos) != escolhidosAntes, arquivos() != antes,
             test::caixasSemPerguntas(dialogs)},
            m.abandona,
            {.sucesso = u"Arquivo(s) Gerado(s) com Sucesso!"_s,
             .abandonada = generation::envioAbandonado(u"AUDESP4_EMPENHO.XML"_s)},
            [&] {
                acertaPendentes();
                return std::pair{linhas(escolhidos) != escolhidosAntes, arquivos() != antes};
            });
        const QString memo = janela->findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText();
        EXPECT_FALSE(memo.contains(u"cancelled"_s)) << qPrintable(memo);
    }
}

// The server stops once a run has sent the commit of its record (it carries
// the commit out when it goes on): the monthly delivery of June with its
// file, the send registration of the empenhos with a contract with its
// file, and the trial balance's recalculation of March. "Cancelar" (its
// question answered) no longer ends the run: it waits for the commit's
// answer, with no box, well past the cancel's own bound; once the server
// goes on the run ends as done, its record and file there and its success
// box alone. "Abandonar" at the no-answer message (which promises the check
// only for the delivery and the send, whose files wait under pending rows)
// leaves the outcome to the database: the box says the delivery is checked
// at the next run or start, no file is in place; once the server goes on,
// that settling puts the file in place beside its record.
TEST_F(JanelasNoServidor, CommitEnviadoComOServidorParado) {
    const auto semRegistro = qScopeGuard([&] { apagaRegistrosDoMes(u"06"_s); });
    // The run held at its commit on the stopped server, then the user's
    // gesture: "Cancelar" and the server going on a while later, or
    // "Abandonar" at the no-answer message.
    const auto interrompe = [&](db::Execucao* run, bool abandona, bool pergunta) {
        ASSERT_TRUE(ate([&] { return parado_.load() && run->esperaDoBancoMs() > 300; }, 120000))
            << "the run never waited at its commit: " << qPrintable(dialogs.texts().join(u'|'));
        ASSERT_TRUE(run->emConfirmacao());
        if (abandona) {
            ASSERT_TRUE(ate(
                [&] {
                    voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
                    return a && a->btnAbandonar()->isVisible();
                },
                35000));
            const QString aviso = voxa::ui::AguardeExecucao::atual()->lblSemResposta()->text();
            EXPECT_TRUE(aviso.contains(u"enquanto a gravação é confirmada"_s)) << qPrintable(aviso);
            EXPECT_FALSE(aviso.contains(u"nada dela será gravado"_s)) << qPrintable(aviso);
            voxa::ui::AguardeExecucao::atual()->btnAbandonar()->click();
            ASSERT_TRUE(esperaFimDasExecucoes(kFimSemServidorMs));
            // The server goes on, and carries out the commit it had.
            continua();
            return;
        }
        const qsizetype caixas = dialogs.texts().size();
        interrompeExecucao(run, false, pergunta ? &dialogs : nullptr);
        // Well past the cancel's own bound for a silent server: still waiting,
        // nothing told.
        ate([] { return false; }, 2500);
        EXPECT_TRUE(run->emAndamento());
        EXPECT_EQ(dialogs.texts().size(), caixas + (pergunta ? 1 : 0))
            << qPrintable(dialogs.texts().join(u'|'));
        continua();
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
    };
    // After an abandon: the settling of the next run or start (which waits
    // for a commit the server may still be carrying out), then the record
    // and the file. Whether the server took the commit of an attachment
    // given up is its own affair (a closed connection may lose what it had
    // not read yet): the file follows the record either way.
    const auto acertaDepois = [&](bool abandona, const std::function<bool()>& registrado,
                                  const std::function<bool()>& arquivo) {
        if (abandona) acertaPendentes();
        return std::pair{registrado(), arquivo()};
    };
    for (const bool abandona : {false, true}) {
        SCOPED_TRACE(abandona ? "Abandonar" : "Cancelar");
        {
            SCOPED_TRACE("monthly");
            const QString& registro = kRegistroDeJunho;
            const auto janela = mensalDeJunho();
            dialogs.clear();
            db::Execucao* run = janela->execucao();
            paraEm("confirmando", 1, "antes-do-registro");
            janela->findChild<QPushButton*>(u"btngerar"_s)->click();
            interrompe(run, abandona, true);
            test::confereDesfecho({run->fim(), linhas(registro) == QStringList{u"1"_s},
                                   emLugar(u"*_2024_06_*"_s), test::caixasSemPerguntas(dialogs)},
                                  abandona, {.sucesso = u"Arquivos gerados com sucesso!"_s}, [&] {
                                      return acertaDepois(
                                          abandona, [&] { return linhas(registro) == QStringList{u"1"_s}; },
                                          [] { return emLugar(u"*_2024_06_*"_s); });
                                  });
            EXPECT_EQ(run->fim(), abandona ? db::Execucao::Fim::Abandonada : db::Execucao::Fim::Sucesso);
        }
        {
            SCOPED_TRACE("procurement");
            const QString& escolhidos = kEscolhidosParaEnvio;
            const QStringList escolhidosAntes = linhas(escolhidos);
            const auto escolheDeNovo = escolhidosDeNovoAoFim();
            const auto arquivos = &JanelasNoServidor::arquivosNoLugar;
            const QMap<QString, QDateTime> antes = arquivos();
            auto janela = janelaDeLicitacao(pasta_->path() + u"/"_s, {7});
            dialogs.clear();
            db::Execucao* run = janela->execucao();
            paraEm("confirmando", 1, "antes-do-commit");
            janela->btngerarClick();
            interrompe(run, abandona, false);
            test::confereDesfecho({run->fim(), linhas(escolhidos) != escolhidosAntes, arquivos() != antes,
                                   test::caixasSemPerguntas(dialogs)},
                                  abandona,
                                  {.sucesso = u"Arquivo(s) Gerado(s) com Sucesso!"_s,
                                   .abandonada = generation::envioAbandonado(u"AUDESP4_EMPENHO.XML"_s)},
                                  [&] {
                                      return acertaDepois(
                                          abandona, [&] { return linhas(escolhidos) != escolhidosAntes; },
                                          [&] { return arquivos() != antes; });
                                  });
            EXPECT_EQ(run->fim(), abandona ? db::Execucao::Fim::Abandonada : db::Execucao::Fim::Sucesso);
        }
        {
            SCOPED_TRACE("trial balance");
            const QString doMes = u"SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 3 AND UG = 1"_s;
            {
                const PermiteNoTeste doTeste;
                db::Transaction tx(tdm_->Conexao);
                tx.execute(u"DELETE FROM CONPLA_TCE_MES WHERE MES = 3 AND UG = 1"_s);
                tx.commit();
            }
            trialbalance::ui::TfrmBalanceteAUDESP janela(tdm_->Conexao);
            janela.perguntaAbertura = [] { return trialbalance::EscolhaAbertura::Xml; };
            janela.pesquisaEntidade = [](QWidget*) { return std::optional<trialbalance::ui::Escolha>(); };
            janela.show();
            ASSERT_TRUE(esperaFimDasExecucoes(120000));
            janela.COMBOTIPO()->setCurrentIndex(trialbalance::Isolado);
            janela.COMBOTIPOChange();
            janela.RzMes()->setCurrentIndex(3);
            janela.editempresa()->setText(u"1"_s);
            dialogs.clear();
            dialogs.answer(DialogAnswer::Yes);
            paraEm("confirmando");
            janela.btnrecalcularClick();
            interrompe(janela.execucao(), abandona, false);
            const QStringList caixas = test::caixasSemPerguntas(dialogs);
            if (abandona) {
                EXPECT_EQ(janela.execucao()->fim(), db::Execucao::Fim::Abandonada);
                EXPECT_EQ(caixas, QStringList{voxa::ui::AguardeExecucao::kMensagemAbandonadaNaGravacao})
                    << qPrintable(caixas.join(u'|'));
                // The window shows what the database holds once it reads again.
                dialogs.clear();
                janela.btnvisualizarClick();
                ASSERT_TRUE(esperaFimDasExecucoes(120000));
                EXPECT_EQ(linhas(doMes).value(0).toInt() > 0, janela.modelo()->rowCount() > 0);
            } else {
                EXPECT_EQ(janela.execucao()->fim(), db::Execucao::Fim::Sucesso);
                EXPECT_TRUE(caixas.contains(u"Calculo efetuado!"_s)) << qPrintable(caixas.join(u'|'));
                EXPECT_FALSE(caixas.contains(u"Operação cancelada pelo usuário!"_s))
                    << qPrintable(caixas.join(u'|'));
                EXPECT_GT(linhas(doMes).value(0).toInt(), 0);
                EXPECT_GT(janela.modelo()->rowCount(), 0);
            }
        }
    }
}

// A window or run that shows a box at its end, brought to the moment before
// the user's gesture that starts what it records.
struct ProntaParaOCommit {
    std::vector<std::unique_ptr<void, std::function<void(void*)>>> guardas; // put the database back
    std::shared_ptr<QWidget> janela;
    db::Execucao* execucao = nullptr;
    std::function<void()> inicia;
    std::function<bool()> gravado;  // the database holds what it records
    std::function<bool()> arquivo;  // its file is in place (a delivery)
    std::function<bool()> mostrado; // the window shows the write (a window's write)
    // Once the server answered and the settling ran: what the database and
    // the folder hold agrees with the box (a run given up at a commit that
    // is not its record's).
    std::function<void()> concorda;
};

// The annual balances' window with its balances ticked, of package `pacote`
// (Isolado: entity 1's), its files going to `pasta`.
std::shared_ptr<trialbalance::anual::ui::TFrmAnual> janelaAnual(const QTemporaryDir& pasta, int pacote) {
    trialbalance::anual::ui::OpcoesAnual o;
    o.caminho = [caminho = pasta.path() + u"/"_s](const QString&, const QString& chave) -> QString {
        if (chave == QLatin1String("SIAFI_CODIGO")) return u"VILA DEMO"_s.leftJustified(29, u' ') + u"6291"_s;
        return caminho;
    };
    o.hoje = QDate(2025, 1, 15);
    o.pesquisaEntidade = [](QWidget*) { return std::optional<std::pair<QString, QString>>(); };
    auto j = std::make_shared<trialbalance::anual::ui::TFrmAnual>(o);
    j->show();
    j->findChild<QComboBox*>(u"ComboTipo"_s)->setCurrentIndex(pacote);
    if (pacote == trialbalance::anual::Isolado) {
        j->findChild<QLineEdit*>(u"editempresa"_s)->setText(u"1"_s);
        j->editempresaExit();
        EXPECT_EQ(j->ENTIDADE(), u"1"_s);
    }
    j->findChild<QListWidget*>(u"CkAnual"_s)->item(0)->setCheckState(Qt::Checked);
    return j;
}

struct FimNoCommit {
    const char* nome;
    std::function<ProntaParaOCommit()> prepara;
    const char* gatilho; // the call held is the first at `ponto` after this point (none: the first)
    // The call held: the commit of what the run records ("confirmando"), or
    // a read's commit once published ("chamada-publicada").
    const char* ponto;
    // The box of the run given up there; none: the run sends no commit of a
    // write, and no such commit is there to hold.
    QString caixa;
    bool deEscrita; // the commit held is a write's (the database may hold it)
    bool acerto;    // its files wait under their pending rows for the settling
    // The server itself stops (SIGSTOP) as the commit goes out, instead of
    // the worker held before it, and goes on once the run was given up: it
    // then carries that commit out or not.
    bool servidorParado = false;
};

// The selection dialog of entity 1 on its licitação tab, the sent records
// listed too.
std::shared_ptr<procurement::selecao::ui::TFrmSelecaoLicit> selecaoDeLicitacoes() {
    using procurement::selecao::Lista;
    auto janela = std::make_shared<procurement::selecao::ui::TFrmSelecaoLicit>(DM->Conexao, 1, false);
    janela->show();
    EXPECT_TRUE(esperaFimDasExecucoes(120000));
    if (janela->naoEnviados(Lista::Licitacao)->isChecked()) janela->naoEnviados(Lista::Licitacao)->click();
    return janela;
}

// The row of licitação `numero` in the dialog (-1: not listed), and its
// marker as the dialog shows it ('N' for none).
int linhaDaLicitacao(const procurement::selecao::ui::TFrmSelecaoLicit& j, const QString& numero) {
    const auto& ls = j.dm()->lista(procurement::selecao::Lista::Licitacao);
    for (int i = 0; i < ls.linhas(); ++i)
        if (ls.texto(i, u"NLICITACAO"_s).trimmed() == numero) return i;
    return -1;
}
QString marcadorMostrado(const procurement::selecao::ui::TFrmSelecaoLicit& j, const QString& numero) {
    const int linha = linhaDaLicitacao(j, numero);
    if (linha < 0) return {};
    const QString m =
        j.dm()->lista(procurement::selecao::Lista::Licitacao).texto(linha, u"ENVIOU_TCE"_s).trimmed();
    return m.isEmpty() ? u"N"_s : m;
}
// The user's gestures on licitação `numero`: a click on its marker cell, and
// "Desbloquear" on its row.
void clicaNoMarcador(procurement::selecao::ui::TFrmSelecaoLicit& j, const QString& numero) {
    QTableView* g = j.grade(procurement::selecao::Lista::Licitacao);
    j.clicaCelula(procurement::selecao::Lista::Licitacao, g->model()->index(linhaDaLicitacao(j, numero), 0));
}
void desbloqueia(procurement::selecao::ui::TFrmSelecaoLicit& j, const QString& numero) {
    QTableView* g = j.grade(procurement::selecao::Lista::Licitacao);
    g->setCurrentIndex(g->model()->index(linhaDaLicitacao(j, numero), 3));
    j.desbloquear(procurement::selecao::Lista::Licitacao)->trigger();
}

JanelasNoServidor::LicitacoesDaSelecao JanelasNoServidor::licitacoesDaSelecao() {
    const auto janela = selecaoDeLicitacoes();
    const auto& ls = janela->dm()->lista(procurement::selecao::Lista::Licitacao);
    LicitacoesDaSelecao r;
    for (int i = 0; i < ls.linhas(); ++i) {
        const QString numero = ls.texto(i, u"NLICITACAO"_s).trimmed();
        if (marcadorMostrado(*janela, numero) == u"S"_s) continue;
        if (r.naoEnviada.isEmpty())
            r.naoEnviada = numero;
        else if (r.enviada.isEmpty() &&
                 linhas(u"SELECT COUNT(*) FROM AJUSTE_AUDESP WHERE ENVIOU = 'S' AND NLICITACAO = "_s +
                        numero) == QStringList{u"0"_s})
            r.enviada = numero;
    }
    return r;
}

void JanelasNoServidor::enviaLicitacao(const QString& numero) {
    const PermiteNoTeste doTeste;
    db::Transaction tx(tdm_->Conexao);
    tx.execute(u"UPDATE CADLICITACAO SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-07-01' WHERE NLICITACAO = ?"_s,
               {numero.toInt()});
    tx.commit();
}

std::unique_ptr<void, std::function<void(void*)>> JanelasNoServidor::licitacaoDeVolta(const QString& numero) {
    std::vector<db::Value> antes;
    {
        const PermiteNoTeste doTeste;
        db::Transaction tx(tdm_->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, u"SELECT ENVIOU_TCE, DTENVIO_TCE FROM CADLICITACAO WHERE NLICITACAO = ?"_s);
        st.bindAll({numero.toInt()});
        auto rs = st.query();
        EXPECT_TRUE(rs.next()) << qPrintable(numero);
        antes = {rs.value(0), rs.value(1), numero.toInt()};
    }
    return {reinterpret_cast<void*>(1), [antes](void*) {
                const PermiteNoTeste doTeste;
                db::Transaction tx(tdm_->Conexao);
                tx.execute(u"UPDATE CADLICITACAO SET ENVIOU_TCE = ?, DTENVIO_TCE = ? WHERE NLICITACAO = ?"_s,
                           antes);
                tx.commit();
            }};
}

// Every window and run that shows a box at its end, held inside the commit
// of what it records and given up there ("Abandonar" at the wait window's
// no-answer message): the message and the box say what that commit held and
// that it may have been recorded or not. Only the monthly delivery and the
// procurement send promise the settling (their files put in place or
// removed at the next run or start), in the message and in the box, and
// only their files wait for it, as temporary files; once settled, a
// delivery's file is there if and only if its record is. Every other
// message (the planning run's check of the court codes, a window's write)
// and every other box promises no check and
// no files: nothing waits, the settling changes no file, and a window shows
// what the database holds. The annual balances only read: the commit of
// their snapshot is no write's, and their box is the one of a run that
// recorded nothing; the resend of an entity's cadastres sends no commit of a
// write at all. No box of a commit of a write says that nothing was
// recorded: the monthly run and the procurement send given up at their run
// lock's commit, and a month not recorded at the commit of the staging it
// keeps (the server itself stopped there and going on afterwards), name
// what that commit held; once the server answered, the database agrees
// (the lock holds nothing back, the staging and its marks stand whole or
// not at all, no file of theirs is in place).
TEST_F(JanelasNoServidor, CaixaDoAbandonoNoCommitPrometeSoOQueOProgramaFaz) {
    const auto semRegistro = qScopeGuard([&] { apagaRegistrosDoMes(u"06"_s); });
    const QString& naEntrega = generation::kEntregaAbandonadaSemResposta;
    const QString& naGravacao = voxa::ui::AguardeExecucao::kMensagemAbandonadaNaGravacao;
    const QString& nadaGravado = voxa::ui::AguardeExecucao::kMensagemAbandonada;
    const QString& naTrava = kAbandonoNaTrava;
    QTemporaryDir pastaAnual;
    const QString licitacao = u"SELECT COALESCE(ENVIOU_TCE, 'N') FROM CADLICITACAO WHERE NLICITACAO = "_s;
    const auto [naoEnviada, enviada] = licitacoesDaSelecao();
    ASSERT_FALSE(naoEnviada.isEmpty());
    ASSERT_FALSE(enviada.isEmpty());
    using GestoNaSelecao = void (*)(procurement::selecao::ui::TFrmSelecaoLicit&, const QString&);
    const auto selecao = [&](const QString& numero, GestoNaSelecao gesto) {
        ProntaParaOCommit p;
        p.guardas.push_back(licitacaoDeVolta(numero));
        if (numero == enviada) enviaLicitacao(numero);
        auto j = selecaoDeLicitacoes();
        const QString banco = linhas(licitacao + numero).value(0);
        const QString mostrado = marcadorMostrado(*j, numero);
        EXPECT_EQ(mostrado, banco);
        p.janela = j;
        p.execucao = j->execucao();
        p.inicia = [j, numero, gesto] { gesto(*j, numero); };
        p.gravado = [this, licitacao, numero, banco] { return linhas(licitacao + numero).value(0) != banco; };
        p.mostrado = [j, numero, mostrado] { return marcadorMostrado(*j, numero) != mostrado; };
        return p;
    };
    // The monthly window `j`, its run started by "Gerar".
    const auto mensal = [](const std::shared_ptr<monthly::ui::Tfrmmensais>& j) {
        ProntaParaOCommit p;
        p.janela = j;
        p.execucao = j->execucao();
        p.inicia = [j] { j->findChild<QPushButton*>(u"btngerar"_s)->click(); };
        return p;
    };
    // The send of the empenhos' file, the rows it chose and the files in
    // place before it.
    struct Envio {
        ProntaParaOCommit p;
        std::shared_ptr<procurement::ui::TFrmLicitacao> janela;
        QStringList escolhidos;
        QMap<QString, QDateTime> antes;
    };
    const auto envio = [&] {
        Envio e;
        e.escolhidos = linhas(kEscolhidosParaEnvio);
        e.antes = arquivosNoLugar();
        e.p.guardas.push_back(escolhidosDeNovoAoFim());
        e.janela = janelaDeLicitacao(pasta_->path() + u"/"_s, {7});
        e.p.janela = e.janela;
        e.p.execucao = e.janela->execucao();
        e.p.inicia = [j = e.janela] { j->btngerarClick(); };
        return e;
    };
    const std::vector<FimNoCommit> casos{
        {"entrega mensal",
         [&] {
             ProntaParaOCommit p = mensal(mensalDeJunho());
             p.gravado = [this] { return linhas(kRegistroDeJunho) == QStringList{u"1"_s}; };
             p.arquivo = [] { return emLugar(u"*_2024_06_*"_s); };
             return p;
         },
         "antes-do-registro", "confirmando", naEntrega, true, true},
        {"envio de licitação",
         [&] {
             Envio e = envio();
             e.p.gravado = [this, escolhidos = e.escolhidos] {
                 return linhas(kEscolhidosParaEnvio) != escolhidos;
             };
             e.p.arquivo = [antes = e.antes] { return arquivosNoLugar() != antes; };
             return std::move(e.p);
         },
         "antes-do-commit", "confirmando", generation::envioAbandonado(u"AUDESP4_EMPENHO.XML"_s), true, true},
        {"planejamento",
         [&] {
             ProntaParaOCommit p;
             std::shared_ptr<planning::ui::Tfrminicial> j = janelaDePlanejamento();
             p.janela = j;
             p.execucao = j->execucao();
             p.inicia = [j] { geraCadastroDoPlanejamento(*j); };
             return p;
         },
         nullptr, "confirmando", planning::ui::Tfrminicial::kMensagemAbandonadaNosCodigos, true, false},
        {"balanços anuais",
         [&] {
             ProntaParaOCommit p;
             auto j = janelaAnual(pastaAnual, trialbalance::anual::Isolado);
             p.janela = j;
             p.execucao = j->execucao();
             p.inicia = [j] { j->btngerarClick(); };
             return p;
         },
         "anexo-13a-lido", "chamada-publicada", nadaGravado, false, false},
        {"reenvio de cadastros da entidade",
         [&] {
             ProntaParaOCommit p;
             auto j = reenvioDaCamara(p.guardas);
             p.janela = j;
             p.execucao = j->execucao();
             p.inicia = [j] { j->btngerarClick(); };
             return p;
         },
         nullptr, "confirmando", QString(), false, false},
        {"recálculo do balancete",
         [&] {
             ProntaParaOCommit p;
             const QString doMes = u"SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 3 AND UG = 1"_s;
             {
                 const PermiteNoTeste doTeste;
                 db::Transaction tx(tdm_->Conexao);
                 tx.execute(u"DELETE FROM CONPLA_TCE_MES WHERE MES = 3 AND UG = 1"_s);
                 tx.commit();
             }
             auto j = std::make_shared<trialbalance::ui::TfrmBalanceteAUDESP>(tdm_->Conexao);
             j->perguntaAbertura = [] { return trialbalance::EscolhaAbertura::Xml; };
             j->pesquisaEntidade = [](QWidget*) { return std::optional<trialbalance::ui::Escolha>(); };
             j->show();
             EXPECT_TRUE(esperaFimDasExecucoes(120000));
             j->COMBOTIPO()->setCurrentIndex(trialbalance::Isolado);
             j->COMBOTIPOChange();
             j->RzMes()->setCurrentIndex(3);
             j->editempresa()->setText(u"1"_s);
             p.janela = j;
             p.execucao = j->execucao();
             p.inicia = [this, j] {
                 dialogs.answer(DialogAnswer::Yes);
                 j->btnrecalcularClick();
             };
             p.gravado = [this, doMes] { return linhas(doMes).value(0).toInt() > 0; };
             p.mostrado = [j] { return j->modelo()->rowCount() > 0; };
             return p;
         },
         nullptr, "confirmando", naGravacao, true, false},
        {"carga da importação",
         [&] {
             ProntaParaOCommit p;
             const QString arquivo = arquivoDaCamaraDeMaio();
             EXPECT_FALSE(arquivo.isEmpty());
             apagaCargaDaCamaraDeMaio();
             auto j = std::make_shared<importacao::ui::TFrmCarregaXML>(opcoesDeCarga(arquivo));
             j->show();
             p.janela = j;
             p.execucao = j->findChild<db::Execucao*>();
             p.inicia = [this, j] {
                 escolheCarga(*j);
                 dialogs.answer(DialogAnswer::Yes);
                 j->BtnOkClick();
             };
             p.gravado = [this] { return linhas(kCargaDaCamaraDeMaio) == QStringList{u"1"_s}; };
             return p;
         },
         "carga-antes-do-commit", "confirmando", naGravacao, true, false},
        {"marca de reenvio",
         [&] {
             ProntaParaOCommit p;
             const int codif =
                 linhas(u"SELECT CODIF FROM DESFOR WHERE REENVIO IS NULL ORDER BY CODIF"_s).value(0).toInt();
             p.guardas.push_back(
                 valorDoTeste(u"UPDATE DESFOR SET REENVIO = NULL, TIPOREENVIO = NULL WHERE CODIF = ?"_s,
                              QString::number(codif), QString::number(codif)));
             auto j = std::make_shared<monthly::reenvio::ui::TfrmReenvio>(
                 tdm_->Conexao, [codif](int, QWidget*) -> std::optional<monthly::reenvio::ChaveReenvio> {
                     return monthly::reenvio::ChaveReenvio{codif};
                 });
             j->show();
             j->COMBOTIPO->setCurrentIndex(0);
             j->RzMes->setCurrentIndex(10);
             j->cbTipo->setCurrentIndex(1);
             const int antes = j->wwDBGrid1->model()->rowCount();
             p.janela = j;
             p.execucao = j->leituras();
             p.inicia = [j] { j->RzBitBtn3->click(); };
             p.gravado = [this, codif] {
                 return linhas(u"SELECT COUNT(*) FROM DESFOR WHERE REENVIO = 11 AND CODIF = "_s +
                               QString::number(codif)) == QStringList{u"1"_s};
             };
             p.mostrado = [j, antes] { return j->wwDBGrid1->model()->rowCount() == antes + 1; };
             return p;
         },
         nullptr, "confirmando", naGravacao, true, false},
        {"marcador da seleção", [&] { return selecao(naoEnviada, clicaNoMarcador); }, nullptr, "confirmando",
         naGravacao, true, false},
        {"anúncio da trava do desbloqueio", [&] { return selecao(enviada, desbloqueia); }, nullptr,
         "confirmando", naTrava, true, false},
        {"desbloqueio", [&] { return selecao(enviada, desbloqueia); }, "desbloqueio-antes-do-commit",
         "confirmando", naGravacao, true, false},
        {"trava da entrega mensal",
         [&] {
             std::shared_ptr<monthly::ui::Tfrmmensais> j = mensalDeJunho();
             ProntaParaOCommit p = mensal(j);
             p.concorda = [this, j] {
                 // Nothing of the delivery, and a lock that holds nothing:
                 // the same run goes through.
                 EXPECT_EQ(linhas(kRegistroDeJunho), QStringList{u"0"_s});
                 EXPECT_FALSE(emLugar(u"*_2024_06_*"_s));
                 dialogs.clear();
                 j->findChild<QPushButton*>(u"btngerar"_s)->click();
                 ASSERT_TRUE(esperaFimDasExecucoes(120000));
                 EXPECT_EQ(linhas(kRegistroDeJunho), QStringList{u"1"_s})
                     << qPrintable(dialogs.texts().join(u'|'));
             };
             return p;
         },
         nullptr, "confirmando", naTrava, true, false, true},
        {"trava do envio de licitação",
         [&] {
             Envio e = envio();
             e.p.concorda = [this, j = e.janela, escolhidos = e.escolhidos, antes = e.antes] {
                 EXPECT_EQ(linhas(kEscolhidosParaEnvio), escolhidos);
                 EXPECT_EQ(arquivosNoLugar(), antes);
                 dialogs.clear();
                 j->btngerarClick();
                 ASSERT_TRUE(esperaFimDasExecucoes(120000));
                 EXPECT_EQ(caixasSemPerguntas(dialogs), QStringList{u"Arquivo(s) Gerado(s) com Sucesso!"_s});
                 EXPECT_NE(linhas(kEscolhidosParaEnvio), escolhidos);
                 QFile::remove(QDir(layout_->outputDir).filePath(u"AUDESP4_EMPENHO.XML"_s));
             };
             return std::move(e.p);
         },
         nullptr, "confirmando", naTrava, true, false, true},
        {"preparação mantida de um mês não entregue",
         [&] {
             std::shared_ptr<monthly::ui::Tfrmmensais> j = mensalDeJunhoParcial();
             ProntaParaOCommit p = mensal(j);
             p.concorda = [this, j] {
                 // Nothing recorded as delivered, no file of the contas
                 // correntes in place nor waiting; the staging that commit
                 // held is there with its record of the month, or neither.
                 EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '06'"_s),
                           QStringList{u"0"_s});
                 EXPECT_FALSE(emLugar(u"*_2024_06_*CONTAS-CORRENTES*"_s));
                 for (const TipoContaCorrente& t : tiposContaCorrente()) {
                     const QString doMes = u" WHERE ENTIDADE_VOXA = 1 AND EXERC = '2024' AND MES = '06'"_s;
                     const QStringList gerado = linhas(u"SELECT LINHAS FROM VOXA_CCR_MES_GERADO"_s + doMes +
                                                       u" AND TABELA = '"_s + t.tabelaTexto() + u"'"_s);
                     EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM "_s + t.tabelaTexto() + doMes).value(0),
                               gerado.value(0, u"0"_s))
                         << t.numero;
                 }
                 const QString memo = j->findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText();
                 EXPECT_FALSE(memo.contains(u"nada dele foi gravado"_s)) << qPrintable(memo);
                 EXPECT_TRUE(memo.contains(u"ERRO: "_s + kNaPreparacaoMantida)) << qPrintable(memo);
             };
             return p;
         },
         "estagio-antes-do-commit", "confirmando", kNaPreparacaoMantida, true, false, true},
    };
    for (const FimNoCommit& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        ProntaParaOCommit p = c.prepara();
        ASSERT_NE(p.execucao, nullptr);
        dialogs.clear();
        // A write's commit is given up at the no-answer message; a read
        // (held in the test, its server answering) at once.
        QString mensagem;
        bool retido = false;
        if (c.servidorParado) {
            const int anexacoes = linhas(kAnexacoesDeOutros).value(0).toInt();
            paraEm(c.ponto, 1, c.gatilho);
            p.inicia();
            ate(
                [&] {
                    const voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
                    return (parado_ && a && a->btnAbandonar()->isVisible()) || !p.execucao->emAndamento();
                },
                120000);
            retido = parado_ && p.execucao->emAndamento();
            if (retido) {
                mensagem = voxa::ui::AguardeExecucao::atual()->lblSemResposta()->text();
                voxa::ui::AguardeExecucao::atual()->btnAbandonar()->click();
            }
            EXPECT_TRUE(esperaFimDasExecucoes(kFimSemServidorMs));
            // The server goes on, carries that commit out or not, and drops
            // the given-up attachment.
            continua();
            EXPECT_TRUE(ate([&] { return linhas(kAnexacoesDeOutros).value(0).toInt() <= anexacoes; }, 30000))
                << qPrintable(linhas(kAnexacoesDeOutros).join(u' ')) << " / " << anexacoes;
        } else {
            retido = interrompeNoCommit(
                p.inicia, c.deEscrita ? GestoNoCommit::AbandonarNaMensagem : GestoNoCommit::Abandonar,
                c.gatilho, 120000, c.ponto, &mensagem);
        }
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
        ate([] { return false; }, 300); // whatever comes of the boxes still queued
        const QStringList caixas = caixasSemPerguntas(dialogs);
        if (c.caixa.isEmpty()) {
            EXPECT_FALSE(retido);
            EXPECT_NE(p.execucao->fim(), db::Execucao::Fim::Abandonada);
            for (const QString& abandono : {naEntrega, naGravacao, nadaGravado,
                                            planning::ui::Tfrminicial::kMensagemAbandonadaNosCodigos})
                EXPECT_FALSE(caixas.contains(abandono)) << qPrintable(caixas.join(u'|'));
            continue;
        }
        ASSERT_TRUE(retido) << qPrintable(caixas.join(u'|'));
        // The no-answer message the user gave the write up at ("%1": the
        // seconds it counted).
        if (c.deEscrita) {
            const QString& semResposta = c.acerto
                                             ? voxa::ui::AguardeExecucao::kSemRespostaNaConfirmacaoDaEntrega
                                             : voxa::ui::AguardeExecucao::kSemRespostaNaConfirmacao;
            EXPECT_TRUE(mensagem.startsWith(semResposta.section(u"%1"_s, 0, 0)) &&
                        mensagem.endsWith(semResposta.section(u"%1"_s, 1)))
                << qPrintable(mensagem);
            EXPECT_EQ(mensagem.contains(u"próxima execução"_s), c.acerto) << qPrintable(mensagem);
        }
        EXPECT_EQ(p.execucao->fim(), db::Execucao::Fim::Abandonada);
        EXPECT_EQ(p.execucao->abandonadaNaConfirmacao(), c.deEscrita);
        EXPECT_EQ(caixas, QStringList{c.caixa}) << qPrintable(caixas.join(u'|'));
        // What the box promises, and what the program does: the settling of
        // files that wait under their pending rows, for a delivery alone.
        EXPECT_EQ(caixas.value(0).contains(u"próxima execução"_s), c.acerto) << qPrintable(caixas.join(u'|'));
        EXPECT_EQ(!saidas(u".*"_s).isEmpty(), c.acerto) << qPrintable(saidas(u".*"_s).join(u' '));
        const QMap<QString, QDateTime> antesDoAcerto = arquivosNoLugar();
        if (c.acerto) {
            EXPECT_FALSE(p.arquivo());
        }
        acertaPendentes();
        if (c.acerto) {
            EXPECT_EQ(p.gravado(), p.arquivo());
        } else {
            EXPECT_EQ(arquivosNoLugar(), antesDoAcerto);
        }
        if (p.mostrado) {
            EXPECT_EQ(p.mostrado(), p.gravado());
        }
        EXPECT_FALSE(caixas.join(u'|').contains(voxa::ui::AguardeExecucao::kNadaGravado) && c.deEscrita)
            << qPrintable(caixas.join(u'|'));
        if (p.concorda) p.concorda();
    }
}

// The annual balances given up at the no-answer message, of either
// package, the server stopped once the Anexo 13A was read, or as the
// file's "Descritor" row was added (the joint package then reads the
// header's entity with that row in progress): the run read only, so its box
// says that nothing of it was recorded, and its log says it once (the
// connection the abandon cut is no end of its own). No row is left
// "Arquivo sendo Preenchido": the one the run left in progress shows as not
// generated.
TEST_F(JanelasNoServidor, AnualAbandonadoNaMensagemTemUmFimNoLog) {
    using trialbalance::anual::EstadoLinha;
    QTemporaryDir pasta;
    struct Caso {
        const char* nome;
        int pacote;
        const char* parada;
        QString emAndamento; // the row the run left in progress (none: every row had ended)
    };
    const Caso casos[] = {
        {"isolado, Anexo 13A read", trialbalance::anual::Isolado, "anexo-13a-lido", {}},
        {"conjunto, Anexo 13A read", trialbalance::anual::Conjunto, "anexo-13a-lido", {}},
        {"conjunto, its Descritor row added", trialbalance::anual::Conjunto, "linha-dos-balancos",
         u"Descritor"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto janela = janelaAnual(pasta, c.pacote);
        dialogs.clear();
        paraEm(c.parada);
        janela->btngerarClick();
        abandonaNoSilencio(janela->execucao());
        EXPECT_EQ(caixasSemPerguntas(dialogs), QStringList{voxa::ui::AguardeExecucao::kMensagemAbandonada})
            << qPrintable(dialogs.texts().join(u'|'));
        umFimNoLog(*janela, voxa::ui::AguardeExecucao::kMensagemAbandonada);
        const auto* arquivos = janela->findChild<QTreeWidget*>(u"lstArqs"_s);
        ASSERT_GT(arquivos->topLevelItemCount(), 0);
        bool achada = c.emAndamento.isEmpty();
        for (int i = 0; i < arquivos->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* linha = arquivos->topLevelItem(i);
            const int estado = linha->data(0, Qt::UserRole).toInt();
            EXPECT_NE(estado, static_cast<int>(EstadoLinha::Preenchendo)) << qPrintable(linha->text(2));
            if (linha->text(2) == c.emAndamento) {
                achada = true;
                EXPECT_EQ(estado, static_cast<int>(EstadoLinha::DadosIncorretos));
            }
        }
        EXPECT_TRUE(achada) << qPrintable(c.emAndamento);
    }
}

// "Cancelar" in the annual balances' window with the server stopped at the
// Anexo 13A read, the server answering again at several moments after the
// click: before the cancel reached its statement, while the cancel waits for
// the server, once the run dropped its attachments for a server that did
// not take the cancel, and once its worker was left behind in its call.
// Whenever the server answers, the run ends cancelled with the window's one
// box, "Operação Cancelada!!!" titled "Atenção", no text of the database
// layer in a box or in the memo, no file and no row shown as generated.
TEST_F(JanelasNoServidor, AnualCanceladoComOServidorParado) {
    using trialbalance::anual::EstadoLinha;
    QTemporaryDir pasta;
    for (const int respondeApos : {0, 100, 400, 1200, 3000}) {
        SCOPED_TRACE(u"the server answers %1 ms after the click"_s.arg(respondeApos).toStdString());
        const auto janela = janelaAnual(pasta, trialbalance::anual::Isolado);
        // With $VOXA_SCREENSHOTS set, the cancel's box is shown as the
        // program shows it, and pictured with the window under it.
        const CaixasVistas caixas(dialogs, [&](const DialogRequest& p) -> std::optional<DialogAnswer> {
            if (p.text != trialbalance::anual::kCaixaDoCancelamento ||
                qEnvironmentVariable("VOXA_SCREENSHOTS").isEmpty())
                return std::nullopt;
            QTimer::singleShot(500, janela.get(), [&janela, respondeApos] {
                QWidget* caixa = QApplication::activeModalWidget();
                if (!caixa) return;
                fotografa(*janela, u"anual-cancelado-%1ms-janela"_s.arg(respondeApos));
                fotografa(*caixa, u"anual-cancelado-%1ms-caixa"_s.arg(respondeApos));
                caixa->close();
            });
            voxa::ui::QtDialogs().show(p);
            return std::nullopt;
        });
        dialogs.clear();
        paraEm("anexo-13a-lido");
        janela->btngerarClick();
        cancelaERetoma(
            janela->execucao(), false,
            [&] { return janela->findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText(); },
            trialbalance::anual::kCaixaDoCancelamento, respondeApos);
        EXPECT_EQ(janela->ultimoResultado().fim, trialbalance::anual::FimAnual::Cancelado);
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty())
            << qPrintable(QDir(pasta.path()).entryList(QDir::Files).join(u' '));
        const auto* arquivos = janela->findChild<QTreeWidget*>(u"lstArqs"_s);
        for (int i = 0; i < arquivos->topLevelItemCount(); ++i)
            EXPECT_EQ(arquivos->topLevelItem(i)->data(0, Qt::UserRole).toInt(),
                      static_cast<int>(EstadoLinha::DadosIncorretos))
                << qPrintable(arquivos->topLevelItem(i)->text(2));
        if (HasFatalFailure()) return;
    }
}

// A window's run that a test cancels: started by `inicia`, the server
// stopped the `vez`-th time the run passes `parada`.
struct RunCancelavel {
    std::vector<std::unique_ptr<void, std::function<void(void*)>>> guardas; // put the database back
    std::shared_ptr<QWidget> janela;
    db::Execucao* execucao = nullptr;
    std::function<void()> inicia;
    const char* parada = "execucao-anexada";
    int vez = 1;
    bool pergunta = false; // the window asks "Cancelar?"
    // `inicia` returns once the work has ended: a window's read, waited for
    // in its nested loop (LeituraNoTrabalhador), its box told on the return.
    bool aninhada = false;
};

// Every window whose run can be cancelled, its run stopped inside its work
// with the server, "Cancelar" pressed there and the server answering again
// while the cancel waits for it, and once the run gave the server up: the
// window's one cancel box, titled "Atenção", and no text of the database
// layer in a box or in its memos. The ledger's print and the selection
// dialog's process number are reads the window waits for in its nested
// loop: the cancel is given from within it.
TEST_F(JanelasNoServidor, CancelarComOServidorParadoEmCadaJanela) {
    QTemporaryDir pastaAnual;
    const QString arquivoDeCarga = arquivoDaCamaraDeMaio();
    ASSERT_FALSE(arquivoDeCarga.isEmpty());
    apagaCargaDaCamaraDeMaio();
    const auto semCarga = qScopeGuard([this] { apagaCargaDaCamaraDeMaio(); });
    const QString cancelada = voxa::ui::AguardeExecucao::kOperacaoCancelada;
    // The trial balance's window on March of entity 1, calculated once.
    const auto balancete = [this] {
        auto j = std::make_shared<trialbalance::ui::TfrmBalanceteAUDESP>(tdm_->Conexao);
        j->perguntaAbertura = [] { return trialbalance::EscolhaAbertura::Xml; };
        j->pesquisaEntidade = [](QWidget*) { return std::optional<trialbalance::ui::Escolha>(); };
        auto* pagina = new trialbalance::inconsistencias::ui::PaginaValidacoes(*j, tdm_->Conexao);
        pagina->PCASP_OBJ = doTeste([] { return pcasp::MotorDaSessao(*tdm_).motor(); });
        j->show();
        j->COMBOTIPO()->setCurrentIndex(trialbalance::Isolado);
        j->COMBOTIPOChange();
        j->RzMes()->setCurrentIndex(3);
        j->editempresa()->setText(u"1"_s);
        return j;
    };
    struct Caso {
        const char* nome;
        std::function<RunCancelavel()> prepara;
        QString caixa;
    };
    const Caso casos[] = {
        {"mensal",
         [] {
             RunCancelavel r;
             monthly::ui::OpcoesMensais o;
             o.habilitaModulos = [](bool) {};
             auto j = std::make_shared<monthly::ui::Tfrmmensais>(o);
             mostraMensal(*j);
             escolheBalancete(*j, 2);
             r.janela = j;
             r.execucao = j->execucao();
             r.inicia = [j] { j->findChild<QPushButton*>(u"btngerar"_s)->click(); };
             r.pergunta = true;
             return r;
         },
         cancelada},
        {"licitação",
         [this] {
             RunCancelavel r;
             std::shared_ptr<procurement::ui::TFrmLicitacao> j =
                 janelaDeLicitacao(pasta_->path() + u"/"_s, {12, 13});
             r.janela = j;
             r.execucao = j->execucao();
             r.inicia = [j] { j->btngerarClick(); };
             r.parada = "selecao-lida";
             return r;
         },
         cancelada},
        {"planejamento",
         [] {
             RunCancelavel r;
             std::shared_ptr<planning::ui::Tfrminicial> j = janelaDePlanejamento();
             r.janela = j;
             r.execucao = j->execucao();
             r.inicia = [j] { geraCadastroDoPlanejamento(*j); };
             r.parada = "secao-do-planejamento";
             return r;
         },
         u"Operação Cancelada pelo Usuário!"_s},
        {"balanços anuais",
         [&] {
             RunCancelavel r;
             auto j = janelaAnual(pastaAnual, trialbalance::anual::Isolado);
             r.janela = j;
             r.execucao = j->execucao();
             r.inicia = [j] { j->btngerarClick(); };
             r.parada = "anexo-13a-lido";
             return r;
         },
         trialbalance::anual::kCaixaDoCancelamento},
        {"cálculo do balancete",
         [&] {
             RunCancelavel r;
             auto j = balancete();
             r.janela = j;
             r.execucao = j->execucao();
             r.inicia = [this, j] {
                 dialogs.answer(DialogAnswer::Yes); // "Recalcular ...?"
                 j->btnrecalcularClick();
             };
             r.parada = "balancete-calculando";
             return r;
         },
         cancelada},
        {"inconsistências do balancete",
         [&] {
             RunCancelavel r;
             auto j = balancete();
             dialogs.answer(DialogAnswer::Yes);
             j->btnrecalcularClick();
             EXPECT_TRUE(esperaFimDasExecucoes(120000));
             const auto verifica = [j] { j->btnerros()->click(); };
             // The checks' attachment is the last the button opens.
             r.vez = passagensEm("execucao-anexada", [&] {
                 verifica();
                 EXPECT_TRUE(esperaFimDasExecucoes(120000));
             });
             r.janela = j;
             r.execucao = j->execucao();
             r.inicia = verifica;
             return r;
         },
         cancelada},
        {"importação",
         [&] {
             RunCancelavel r;
             auto j = std::make_shared<importacao::ui::TFrmCarregaXML>(opcoesDeCarga(arquivoDeCarga));
             j->show();
             // The load's attachment comes after those of the window's reads
             // as the load is chosen and of its read on "OK".
             r.vez = passagensEm("execucao-anexada", [&] { escolheCarga(*j); }) + 2;
             j->BtnCancelClick();
             r.janela = j;
             r.execucao = j->findChild<db::Execucao*>();
             r.inicia = [this, j] {
                 escolheCarga(*j);
                 dialogs.answer(DialogAnswer::Yes); // the earlier load's rows go
                 j->BtnOkClick();
             };
             return r;
         },
         u"Operação Cancelada!!!\nNenhum registro do arquivo foi gravado; a carga anterior foi mantida."_s},
        {"reenvio de cadastros da entidade",
         [this] {
             RunCancelavel r;
             auto j = reenvioDaCamara(r.guardas);
             r.janela = j;
             r.execucao = j->execucao();
             r.inicia = [j] { j->btngerarClick(); };
             return r;
         },
         cancelada},
        {"seleção de licitações, as it opens",
         [this] {
             RunCancelavel r;
             auto j = std::make_shared<procurement::selecao::ui::TFrmSelecaoLicit>(tdm_->Conexao, 1, false);
             r.janela = j;
             r.execucao = j->execucao();
             r.inicia = [j] { j->show(); };
             return r;
         },
         cancelada},
        {"seleção de licitações, the process number's exercise",
         [] {
             RunCancelavel r;
             auto j = selecaoDeLicitacoes();
             j->edtlicitacao->setText(u"12"_s);
             r.janela = j;
             r.execucao = j->leituras();
             r.inicia = [j] { j->edtlicitacaoExit(); };
             r.aninhada = true;
             return r;
         },
         cancelada},
        {"razão",
         [this] {
             RunCancelavel r;
             auto j = std::make_shared<trialbalance::razao::TFrmRazao>(tdm_->Conexao);
             EXPECT_TRUE(j->tiposLidos());
             trialbalance::PedidoRazao p;
             p.entidade = u"1"_s;
             p.balco = u"111"_s;
             p.isf = u"F"_s;
             p.de = QDate(2024, 3, 1);
             p.ate = QDate(2024, 3, 31);
             j->preenche(p);
             j->mostra = [](const trialbalance::razao::RelatorioRazao&) {};
             r.janela = j;
             r.execucao = j->leituras();
             r.inicia = [j] { j->btnokClick(); };
             r.aninhada = true;
             return r;
         },
         cancelada},
    };
    for (const Caso& c : casos) {
        // While the cancel waits for the server, and once the run gave it up.
        for (const int respondeApos : {100, 3000}) {
            SCOPED_TRACE(u"%1, the server answering %2 ms after the click"_s.arg(QString::fromUtf8(c.nome))
                             .arg(respondeApos)
                             .toStdString());
            RunCancelavel r = c.prepara();
            ASSERT_NE(r.execucao, nullptr);
            dialogs.clear();
            paraEm(r.parada, r.vez);
            const auto memo = [&] { return memosDe(*r.janela); };
            if (r.aninhada) {
                // The cancel from within the read's loop; its box once the
                // read has returned.
                std::size_t antes = 0;
                bool cancelado = false;
                QTimer::singleShot(0, r.janela.get(), [&] {
                    cancelaEContinua(r.execucao, r.pergunta, respondeApos, antes);
                    cancelado = true;
                });
                r.inicia();
                ASSERT_TRUE(cancelado);
                confereCancelamento(r.execucao, antes, memo, c.caixa);
            } else {
                r.inicia();
                cancelaERetoma(r.execucao, r.pergunta, memo, c.caixa, respondeApos);
            }
            if (HasFatalFailure()) return;
        }
    }
}

// The server stops once a run's work is done: as its final box shows, or
// right after its last file was put in place (the fourth file of the
// planning run's initial cadastre, resend, LDO and LOA), or as soon as the
// load's commit was carried out. What the run still does (its run locks
// released, its attachments closed) waits for the server as its calls did:
// its wait window shows again, "Encerrando a execução..." with no
// "Cancelar", the window's thread answering, and at the configured time the
// end's no-answer message with "Abandonar", which ends the run as it had
// ended within 2 s: its final box the only one, shown over no wait window,
// nothing of an abandon, and its window given back. Once the server goes on, the run's attachments and
// what they held are gone (the same procurement run is not refused for its
// own lock). A picture of the wait window at that message goes to
// $VOXA_SCREENSHOTS when that is set.
TEST_F(JanelasNoServidor, FimDaExecucaoComOServidorParado) {
    QTemporaryDir pastaAnual;
    const QString arquivoDeCarga = arquivoDaCamaraDeMaio();
    ASSERT_FALSE(arquivoDeCarga.isEmpty());
    apagaCargaDaCamaraDeMaio();
    const auto semCarga = qScopeGuard([this] { apagaCargaDaCamaraDeMaio(); });
    const auto semArquivosDoPlanejamento = qScopeGuard([] { planejamentoComo({}); });
    // A window, its run, and how it was given back.
    struct Aberta {
        std::shared_ptr<QWidget> janela;
        db::Execucao* execucao = nullptr;
        std::function<void()> gera;
        std::function<bool()> devolvida;
        std::function<void()> depois; // what holds once the server went on
    };
    struct Caso {
        const char* nome;
        std::function<Aberta()> abre;
        QStringList finais;
        // Where the server stops; none: at the final box.
        std::function<void()> arma;
    };
    const auto gerarVisivel = [](const QWidget& j) {
        const auto* gerar = j.findChild<QPushButton*>(u"btngerar"_s);
        return gerar->isVisible() && gerar->isEnabled();
    };
    const auto planejamento = [&](bool todosOsItens) {
        std::shared_ptr<planning::ui::Tfrminicial> j = janelaDePlanejamento(todosOsItens ? layout_ : nullptr);
        if (todosOsItens) {
            auto* lista = j->findChild<QListWidget*>(u"RzCheckList1"_s);
            for (const int item : {planning::ItemLdo, planning::ItemLoa, planning::ItemReenvio})
                lista->item(item)->setCheckState(Qt::Checked);
        }
        return Aberta{.janela = j,
                      .execucao = j->execucao(),
                      .gera = [j] { geraCadastroDoPlanejamento(*j); },
                      .devolvida =
                          [j, gerarVisivel] {
                              return gerarVisivel(*j) &&
                                     j->findChild<QComboBox*>(u"COMBOTIPO"_s)->isEnabled();
                          }};
    };
    const Caso casos[] = {
        {"procurement at its final box",
         [&] {
             std::shared_ptr<procurement::ui::TFrmLicitacao> j =
                 janelaDeLicitacao(pasta_->path() + u"/"_s, {1, 3});
             return Aberta{.janela = j,
                           .execucao = j->execucao(),
                           .gera = [j] { j->btngerarClick(); },
                           .devolvida = [j, gerarVisivel] { return gerarVisivel(*j); },
                           .depois =
                               [this, j] {
                                   dialogs.clear();
                                   j->btngerarClick();
                                   ASSERT_TRUE(esperaFimDasExecucoes(120000));
                                   EXPECT_FALSE(dialogs.texts().join(u'|').contains(u"outra estação"_s))
                                       << qPrintable(dialogs.texts().join(u'|'));
                               }};
         },
         {u"Arquivo(s) Gerado(s) com Sucesso!"_s, u"Existem Arquivo(s) Gerado(s) com Erro!"_s},
         {}},
        {"planning at its final box", [&] { return planejamento(false); }, kFinaisComSucessoOuErros, {}},
        {"planning after its last file", [&] { return planejamento(true); }, kFinaisComSucessoOuErros,
         [this] { paraEm("arquivo-renomeado", 4); }},
        {"monthly at its final box",
         [&] {
             monthly::ui::OpcoesMensais o;
             o.habilitaModulos = [](bool) {};
             auto j = std::make_shared<monthly::ui::Tfrmmensais>(o);
             mostraMensal(*j);
             // The balancete contábil of April.
             escolheBalancete(*j, 3);
             return Aberta{.janela = j,
                           .execucao = j->execucao(),
                           .gera = [j] { j->findChild<QPushButton*>(u"btngerar"_s)->click(); },
                           .devolvida = [j, gerarVisivel] { return gerarVisivel(*j); }};
         },
         kFinaisComSucessoOuErros,
         {}},
        {"annual balances at their final box",
         [&] {
             std::shared_ptr<trialbalance::anual::ui::TFrmAnual> j =
                 janelaAnual(pastaAnual, trialbalance::anual::Isolado);
             return Aberta{.janela = j,
                           .execucao = j->execucao(),
                           .gera = [j] { j->btngerarClick(); },
                           .devolvida =
                               [j, gerarVisivel] {
                                   return gerarVisivel(*j) &&
                                          j->findChild<QComboBox*>(u"ComboTipo"_s)->isEnabled();
                               }};
         },
         {u"Arquivos gerados com sucesso!"_s,
          u"Existem Arquivos Gerados com Erro!!!\nVerifique o Log de Erros!!!"_s},
         {}},
        {"import once its load committed",
         [&] {
             auto j = std::make_shared<importacao::ui::TFrmCarregaXML>(opcoesDeCarga(arquivoDeCarga));
             j->show();
             return Aberta{
                 .janela = j,
                 .execucao = j->findChild<db::Execucao*>(),
                 .gera =
                     [this, j] {
                         escolheCarga(*j);
                         dialogs.answer(DialogAnswer::Yes);
                         j->BtnOkClick();
                     },
                 .devolvida = [j] { return !j->findChild<QWidget*>(u"PnlCarga"_s)->isVisible(); },
                 .depois = [this] { EXPECT_EQ(linhas(kCargaDaCamaraDeMaio), QStringList{u"1"_s}); }};
         },
         {u"Registros do XML Gravados com Sucesso!!!"_s},
         [this] { paraEm("confirmado", 1, "carga-antes-do-commit"); }},
    };
    const QString& noFim = voxa::ui::AguardeExecucao::kSemRespostaNoFim;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Aberta a = c.abre();
        ASSERT_NE(a.execucao, nullptr);
        const QStringList antes = linhas(kAnexacoesDeOutros);
        dialogs.clear();
        parado_ = false;
        // The final boxes that showed over a wait window.
        QStringList sobreAEspera;
        {
            const qint64 pid = servidor_->pid();
            CaixasVistas caixas(dialogs,
                                [&, pid](const DialogRequest& pedido) -> std::optional<DialogAnswer> {
                                    if (!c.finais.contains(pedido.text)) return std::nullopt;
                                    for (const QWidget* w : QApplication::topLevelWidgets())
                                        if (w->objectName() == u"FrmAguardeExecucao"_s && w->isVisible())
                                            sobreAEspera << pedido.text;
                                    if (!c.arma && !parado_.exchange(true))
                                        ::kill(static_cast<pid_t>(pid), SIGSTOP);
                                    return std::nullopt;
                                });
            if (c.arma) c.arma();
            a.gera();
            const bool naMensagem = ate(
                [&] {
                    const voxa::ui::AguardeExecucao* w = voxa::ui::AguardeExecucao::atual();
                    return !a.execucao->emAndamento() || (parado_ && w && w->btnAbandonar()->isVisible());
                },
                120000);
            ASSERT_TRUE(naMensagem && a.execucao->emAndamento())
                << "no message of the run's end: " << qPrintable(dialogs.texts().join(u'|'));
            EXPECT_TRUE(a.execucao->encerrando());
            EXPECT_FALSE(a.devolvida());
            voxa::ui::AguardeExecucao* aguarde = voxa::ui::AguardeExecucao::atual();
            EXPECT_EQ(aguarde->Label1()->text(), voxa::ui::AguardeExecucao::kTextoNoFim);
            EXPECT_FALSE(aguarde->btnCancelar()->isVisible());
            const QString mensagem = aguarde->lblSemResposta()->text();
            EXPECT_TRUE(mensagem.startsWith(noFim.section(u"%1"_s, 0, 0)) &&
                        mensagem.endsWith(noFim.section(u"%1"_s, 1)))
                << qPrintable(mensagem);
            // The whole message shows (the window takes the height it needs).
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_EQ(textosCortados(*aguarde), QStringList{});
            if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
                !fotos.isEmpty() && QDir().mkpath(fotos))
                aguarde->grab().save(
                    QDir(fotos).filePath(u"aguarde_fim_sem_resposta_%1.png"_s.arg(&c - std::begin(casos))));
            respondeEventos(aguarde);
            QElapsedTimer desdeOClique;
            desdeOClique.start();
            aguarde->btnAbandonar()->click();
            ASSERT_TRUE(esperaFimDasExecucoes(kFimSemServidorMs)) << "the window was not given back";
            EXPECT_LT(desdeOClique.elapsed(), 2000)
                << "the run ended " << desdeOClique.elapsed() << " ms after Abandonar";
        }
        EXPECT_EQ(a.execucao->fim(), db::Execucao::Fim::Sucesso);
        EXPECT_EQ(voxa::ui::AguardeExecucao::atual(), nullptr);
        EXPECT_TRUE(a.devolvida());
        ate([] { return false; }, 300); // whatever comes of the boxes still queued
        const QStringList textos = caixasSemPerguntas(dialogs);
        EXPECT_EQ(std::count_if(textos.begin(), textos.end(),
                                [&](const QString& t) { return c.finais.contains(t); }),
                  1)
            << qPrintable(textos.join(u'|'));
        for (const QString& t : textos) {
            EXPECT_FALSE(t.contains(u"abandonada"_s) || t.contains(u"servidor de banco de dados"_s) ||
                         t.contains(u"conexão"_s))
                << qPrintable(t);
        }
        EXPECT_EQ(sobreAEspera, QStringList{}) << qPrintable(sobreAEspera.join(u'|'));
        continua();
        // The server drops the run's attachments it no longer hears from,
        // and what they held (the run locks) with them.
        EXPECT_TRUE(ate([&] { return linhas(kAnexacoesDeOutros) == antes; }, 30000))
            << qPrintable(linhas(kAnexacoesDeOutros).join(u' ') + u" / "_s + antes.join(u' '));
        if (a.depois) a.depois();
    }
}

// The selection's marker and unlock (its run lock's announcement, and the
// unlock's own commit) with the server stopped at the commit, given up at the
// no-answer message: the write's box (at the lock's announcement, the box
// of the lock, the unlock not begun), and no promise of a delivery's
// settling. The window shows the record as it showed it (the change is not
// known to hold). Once the server answers, the same gesture reads the lists
// again and does nothing more: no box, nothing written, and the window
// shows what the database holds (the commit the server carried out
// included); the gesture after it acts on that.
TEST_F(JanelasNoServidor, MarcadorEDesbloqueioDaSelecaoAbandonadosNoCommit) {
    const QString licitacao = u"SELECT COALESCE(ENVIOU_TCE, 'N') FROM CADLICITACAO WHERE NLICITACAO = "_s;
    const auto [naoEnviada, enviada] = licitacoesDaSelecao();
    ASSERT_FALSE(naoEnviada.isEmpty());
    ASSERT_FALSE(enviada.isEmpty());
    using Gesto = void (*)(procurement::selecao::ui::TFrmSelecaoLicit&, const QString&);
    struct Caso {
        const char* nome;
        const QString& numero;
        Gesto gesto;
        const char* gatilho;
        const QString& caixa;
    };
    const QString& naGravacao = voxa::ui::AguardeExecucao::kMensagemAbandonadaNaGravacao;
    const Caso casos[] = {
        {"marcador", naoEnviada, clicaNoMarcador, nullptr, naGravacao},
        {"anúncio da trava do desbloqueio", enviada, desbloqueia, nullptr, kAbandonoNaTrava},
        {"desbloqueio", enviada, desbloqueia, "desbloqueio-antes-do-commit", naGravacao}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList anexacoes = linhas(kAnexacoesDeOutros);
        const auto deVolta = licitacaoDeVolta(c.numero);
        if (c.gesto == desbloqueia) enviaLicitacao(c.numero);
        const auto janela = selecaoDeLicitacoes();
        const QString mostradoAntes = marcadorMostrado(*janela, c.numero);
        ASSERT_EQ(mostradoAntes, linhas(licitacao + c.numero).value(0));
        dialogs.clear();
        paraEm("confirmando", 1, c.gatilho);
        c.gesto(*janela, c.numero);
        abandonaNoSilencio(janela->execucao());
        EXPECT_TRUE(janela->execucao()->abandonadaNaConfirmacao());
        const QStringList caixas = caixasSemPerguntas(dialogs);
        EXPECT_EQ(caixas, QStringList{c.caixa}) << qPrintable(caixas.join(u'|'));
        EXPECT_EQ(marcadorMostrado(*janela, c.numero), mostradoAntes);
        // The given-up attachment gone, the server has carried out its commit or not.
        EXPECT_TRUE(ate([&] { return linhas(kAnexacoesDeOutros) == anexacoes; }, 30000))
            << qPrintable(linhas(kAnexacoesDeOutros).join(u' ') + u" / "_s + anexacoes.join(u' '));
        EXPECT_TRUE(saidas(u".*"_s).isEmpty()) << qPrintable(saidas(u".*"_s).join(u' '));
        dialogs.clear();
        const QString gravado = linhas(licitacao + c.numero).value(0);
        c.gesto(*janela, c.numero);
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
        EXPECT_EQ(janela->leituras()->fim(), db::Execucao::Fim::Sucesso)
            << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_TRUE(caixasSemPerguntas(dialogs).isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_EQ(linhas(licitacao + c.numero).value(0), gravado);
        EXPECT_EQ(marcadorMostrado(*janela, c.numero), gravado);
        // The gesture acts now, on what the database holds.
        c.gesto(*janela, c.numero);
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
        EXPECT_EQ(janela->execucao()->fim(), db::Execucao::Fim::Sucesso)
            << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_EQ(marcadorMostrado(*janela, c.numero), linhas(licitacao + c.numero).value(0))
            << qPrintable(dialogs.texts().join(u'|'));
    }
}

// A word typed into the account lookup while the server is stopped: the
// read of its first key waits, the other keys are held behind it; the user
// abandons that read at the no-answer message. One box, and the keys held
// behind it go with it: no further read starts, the field holds the first
// key alone.
TEST_F(JanelasNoServidor, PalavraDigitadaComOServidorParadoCustaUmAbandono) {
    trialbalance::ui::Tfrmlocalizabalco pesquisa(tdm_->Conexao, &tdm_->ConexaoPCASP);
    pesquisa.show();
    pesquisa.FormActivate();
    ASSERT_TRUE(
        ate([&] { return !pesquisa.execucao()->emAndamento() && !pesquisa.contas().empty(); }, 120000));
    ASSERT_TRUE(focaNaJanela(pesquisa.Editnome()));
    int leituras = 0;
    QObject contexto;
    QObject::connect(pesquisa.execucao(), &db::Execucao::terminou, &contexto, [&] { ++leituras; });
    dialogs.clear();
    paraEm("execucao-anexada");
    bool abandonada = false;
    quando([&] { return pesquisa.execucao()->emAndamento(); },
           [&] {
               for (Qt::Key k : {Qt::Key_A, Qt::Key_I, Qt::Key_X, Qt::Key_A})
                   QTest::keyClick(pesquisa.windowHandle(), k);
               abandonaNoSilencio(pesquisa.execucao());
               abandonada = true;
           },
           &contexto);
    QTest::keyClick(pesquisa.windowHandle(), Qt::Key_C);
    ASSERT_TRUE(ate([&] { return abandonada; }, 120000));
    // Time for a read a replayed key would start.
    ate([] { return false; }, 1000);
    EXPECT_FALSE(pesquisa.execucao()->emAndamento());
    EXPECT_EQ(leituras, 1);
    EXPECT_EQ(dialogs.texts(), QStringList{voxa::ui::AguardeExecucao::kMensagemAbandonada});
    EXPECT_EQ(pesquisa.Editnome()->text(), u"c"_s);
    // The user types again, the server answering: the lookup searches it.
    QTest::keyClicks(pesquisa.Editnome(), u"aixa"_s);
    ASSERT_TRUE(esperaFimDasExecucoes(120000));
    EXPECT_EQ(pesquisa.Editnome()->text(), u"caixa"_s);
    EXPECT_EQ(pesquisa.execucao()->fim(), db::Execucao::Fim::Sucesso);
}

// A delivery and a send whose commit went out and never answered that it was
// done, the workstation going to the server through a relay that cuts its
// connections once the commit is on its way: before the commit reached the
// server (as when the server is killed then), or after the server carried it
// out (the answer lost). Either way the run is not a success, its box says
// that the outcome may hold or not and will be checked, and its files wait
// under their pending rows; the next start settles them (the file where the
// record committed, none where it did not) and says so once, naming the
// month and entity or the send.
TEST_F(JanelasNoServidor, ConfirmacaoSemResposta) {
    EstacaoNoRelay estacao;
    ASSERT_TRUE(estacao.abre());
    ProxyTcp& proxy = estacao.proxy;
    const QString& pastaEstacao = estacao.pasta;
    const auto proximoInicio = [&] { return estacao.proximoInicio(); };
    // The relay cuts its connections as the run's commit goes out.
    const auto cortaNoCommit = [&](bool chega, const char* gatilho) {
        auto armado = std::make_shared<std::atomic<bool>>(false);
        auto feito = std::make_shared<std::atomic<bool>>(false);
        setPontoDeTesteHandler([&proxy, chega, gatilho, armado, feito](const char* nome) {
            if (std::strcmp(nome, gatilho) == 0) *armado = true;
            if (*armado && std::strcmp(nome, "confirmando") == 0 && !feito->exchange(true))
                proxy.interrompe(chega, 1500);
        });
    };
    for (const bool chega : {false, true}) {
        SCOPED_TRACE(chega ? "the commit carried out, its answer lost" : "the commit lost on its way");
        {
            SCOPED_TRACE("monthly");
            const auto semRegistro = qScopeGuard([&] { apagaRegistrosDoMes(u"06"_s); });
            const auto janela = mensalDeJunho();
            dialogs.clear();
            db::Execucao* run = janela->execucao();
            cortaNoCommit(chega, "antes-do-registro");
            janela->findChild<QPushButton*>(u"btngerar"_s)->click();
            ASSERT_TRUE(esperaFimDasExecucoes(120000));
            setPontoDeTesteHandler({});
            EXPECT_EQ(run->fim(), db::Execucao::Fim::Falha);
            EXPECT_EQ(caixasSemPerguntas(dialogs), QStringList{generation::kEntregaIncerta})
                << qPrintable(dialogs.texts().join(u'|'));
            EXPECT_TRUE(janela->findChild<QPlainTextEdit*>(u"Memo1"_s)
                            ->toPlainText()
                            .contains(u"ERRO: "_s + generation::kEntregaIncerta));
            EXPECT_EQ(linhas(kRegistroDeJunho), QStringList{chega ? u"1"_s : u"0"_s});
            EXPECT_FALSE(emLugar(u"*_2024_06_*"_s));
            EXPECT_FALSE(saidas(u".*"_s).isEmpty()) << "the files wait under their pending rows";
            const AvisoDoAcerto aviso = generation::avisoDaEntrega(u"Junho/2024 da entidade 1"_s);
            EXPECT_EQ(proximoInicio(), QStringList{chega ? aviso.gravado : aviso.naoGravado});
            EXPECT_EQ(emLugar(u"*_2024_06_*"_s), chega);
            EXPECT_TRUE(saidas(u".*"_s).isEmpty()) << qPrintable(saidas(u".*"_s).join(u' '));
            EXPECT_TRUE(proximoInicio().isEmpty()) << "told once";
        }
        {
            SCOPED_TRACE("procurement");
            const QStringList escolhidosAntes = linhas(kEscolhidosParaEnvio);
            const auto escolheDeNovo = escolhidosDeNovoAoFim();
            const QMap<QString, QDateTime> antes = arquivosNoLugar();
            auto janela = janelaDeLicitacao(pastaEstacao, {7});
            dialogs.clear();
            db::Execucao* run = janela->execucao();
            cortaNoCommit(chega, "antes-do-commit");
            janela->btngerarClick();
            ASSERT_TRUE(esperaFimDasExecucoes(120000));
            setPontoDeTesteHandler({});
            const QString arquivo = u"AUDESP4_EMPENHO.XML"_s;
            EXPECT_EQ(run->fim(), db::Execucao::Fim::Falha);
            EXPECT_EQ(caixasSemPerguntas(dialogs), QStringList{generation::envioIncerto(arquivo)})
                << qPrintable(dialogs.texts().join(u'|'));
            const QString memo = janela->findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText();
            EXPECT_TRUE(memo.contains(u"ERRO: "_s + generation::envioIncerto(arquivo))) << qPrintable(memo);
            EXPECT_FALSE(memo.contains(u"nada dele foi gravado"_s)) << qPrintable(memo);
            EXPECT_EQ(linhas(kEscolhidosParaEnvio) != escolhidosAntes, chega);
            EXPECT_EQ(arquivosNoLugar(), antes);
            const AvisoDoAcerto aviso = generation::avisoDoEnvio(arquivo, 1);
            EXPECT_EQ(proximoInicio(), QStringList{chega ? aviso.gravado : aviso.naoGravado});
            EXPECT_EQ(arquivosNoLugar() != antes, chega);
            EXPECT_TRUE(saidas(u".*"_s).isEmpty()) << qPrintable(saidas(u".*"_s).join(u' '));
        }
    }
}

// A send of three files, the empenhos, documentos fiscais and pagamentos of
// entity 1, whose second file's commit went out and never answered: the
// relay cuts the workstation's connections as it goes out, before it reached
// the server or after the server carried it out (the answer lost), or the
// server stops there and the run is given up. The one box tells what holds:
// the second file's send may have been recorded or not and is checked at the
// next run or start, the first file was generated and its send recorded, the
// third was not generated. The first file is in place, the second waits as
// its temporary file (its pending row there exactly when its record
// committed), the third was never written. The next start puts the second in
// place exactly when its record committed, and says so once.
TEST_F(JanelasNoServidor, EnvioDeTresArquivosIncertoNoSegundo) {
    EstacaoNoRelay estacao;
    ASSERT_TRUE(estacao.abre());
    ProxyTcp& proxy = estacao.proxy;
    const QString& pastaEstacao = estacao.pasta;
    const auto proximoInicio = [&] { return estacao.proximoInicio(); };
    const QString empenho = u"AUDESP4_EMPENHO.XML"_s;
    const QString documento = u"AUDESP4_DOCUMENTOFISCAL.XML"_s;
    const QString pagamento = u"AUDESP4_PAGAMENTO.XML"_s;
    const QString antes = u"\nAntes disso, o arquivo AUDESP4_EMPENHO.XML foi gerado e o seu envio foi "
                          u"registrado. Os demais arquivos marcados não foram gerados."_s;
    const QString confere = u" O programa o confere na próxima execução ou no próximo início: o arquivo vai "
                            u"para o lugar se o envio foi registrado e é removido se não foi."_s;
    const QString conexaoCaiu = u"A conexão com o banco de dados caiu enquanto o envio do arquivo "
                                u"AUDESP4_DOCUMENTOFISCAL.XML era registrado: ele pode ter sido registrado "
                                u"ou não."_s +
                                confere + antes;
    const QString abandonado =
        u"O servidor de banco de dados não respondeu enquanto o envio do arquivo "
        u"AUDESP4_DOCUMENTOFISCAL.XML era registrado, e a execução foi abandonada: ele "
        u"pode ter sido registrado ou não."_s +
        confere + antes;
    enum class Corte { NoCaminho, NaResposta, Abandono };
    struct Caso {
        const char* nome;
        Corte corte;
        db::Execucao::Fim fim;
        const QString& caixa;
    };
    const Caso casos[] = {
        {"the commit lost on its way", Corte::NoCaminho, db::Execucao::Fim::Falha, conexaoCaiu},
        {"the commit carried out, its answer lost", Corte::NaResposta, db::Execucao::Fim::Falha, conexaoCaiu},
        {"given up while the server did not answer it", Corte::Abandono, db::Execucao::Fim::Abandonada,
         abandonado},
    };
    const QString documentosEnviados = u"SELECT COUNT(*) FROM VIEWLIQ WHERE ENVIOU_DOC_TCE = 'S'"_s;
    const QString pendentes = u"SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE"_s;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto empenhosDeNovo = escolhidosDeNovoAoFim();
        const auto documentosDeNovo =
            escolhidosDeNovoAoFim(u"VIEWLIQ"_s, {u"PKEMP"_s, u"NUMSUB"_s}, u"ENVIOU_DOC_TCE"_s);
        for (const QString& f : {empenho, documento, pagamento})
            QFile::remove(QDir(layout_->outputDir).filePath(f));
        const QStringList empenhosAntes = linhas(kEscolhidosParaEnvio);
        const QStringList documentosAntes = linhas(documentosEnviados);
        auto janela = janelaDeLicitacao(pastaEstacao, {7, 12, 13});
        dialogs.clear();
        db::Execucao* run = janela->execucao();
        // The second send registration's commit, as it goes out.
        auto registros = std::make_shared<std::atomic<int>>(0);
        auto feito = std::make_shared<std::atomic<bool>>(false);
        const qint64 pid = servidor_->pid();
        const Corte corte = c.corte;
        parado_ = false;
        setPontoDeTesteHandler([this, &proxy, registros, feito, pid, corte](const char* nome) {
            if (std::strcmp(nome, "antes-do-commit") == 0) ++*registros;
            if (*registros != 2 || std::strcmp(nome, "confirmando") != 0 || feito->exchange(true)) return;
            if (corte != Corte::Abandono) {
                proxy.interrompe(corte == Corte::NaResposta, 1500);
                return;
            }
            ::kill(static_cast<pid_t>(pid), SIGSTOP);
            parado_ = true;
        });
        janela->btngerarClick();
        if (c.corte == Corte::Abandono) {
            ASSERT_TRUE(ate(
                [&] {
                    voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
                    return !run->emAndamento() || (a && a->btnAbandonar()->isVisible());
                },
                120000));
            ASSERT_TRUE(run->emConfirmacao()) << qPrintable(dialogs.texts().join(u'|'));
            voxa::ui::AguardeExecucao::atual()->btnAbandonar()->click();
            ASSERT_TRUE(esperaFimDasExecucoes(kFimSemServidorMs));
            // The server goes on, and carries out the commit it had or not.
            continua();
        } else {
            ASSERT_TRUE(esperaFimDasExecucoes(120000));
        }
        setPontoDeTesteHandler({});
        ASSERT_TRUE(*feito) << "no second commit: " << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_EQ(run->fim(), c.fim);
        EXPECT_EQ(caixasSemPerguntas(dialogs), QStringList{c.caixa})
            << qPrintable(dialogs.texts().join(u'|'));
        const QString memo = janela->findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText();
        EXPECT_TRUE(memo.contains(u"ERRO: "_s + c.caixa)) << qPrintable(memo);
        // The first file in place with its record; the second waiting as its
        // temporary file; the third never begun.
        EXPECT_TRUE(emLugar(empenho));
        EXPECT_NE(linhas(kEscolhidosParaEnvio), empenhosAntes);
        EXPECT_FALSE(emLugar(documento));
        EXPECT_FALSE(emLugar(pagamento));
        const QStringList temporarios = saidas(u".*"_s);
        EXPECT_EQ(temporarios.size(), 1) << qPrintable(temporarios.join(u' '));
        EXPECT_TRUE(temporarios.value(0).startsWith(u"."_s + documento + u"."_s))
            << qPrintable(temporarios.join(u' '));
        const auto* arquivos = janela->findChild<QTreeWidget*>(u"lstArqs"_s);
        ASSERT_EQ(arquivos->topLevelItemCount(), 2);
        EXPECT_EQ(arquivos->topLevelItem(0)->text(0), empenho);
        EXPECT_EQ(arquivos->topLevelItem(0)->data(0, Qt::UserRole).toInt(),
                  static_cast<int>(generation::EstadoArquivo::Gerado));
        EXPECT_EQ(arquivos->topLevelItem(1)->text(0), documento);
        EXPECT_EQ(arquivos->topLevelItem(1)->data(0, Qt::UserRole).toInt(),
                  static_cast<int>(generation::EstadoArquivo::DadosIncorretos));
        // The second file's record and its pending row committed together, or
        // neither. (After an abandon the server makes of the commit what it
        // makes: the settling waits for it.)
        if (c.corte != Corte::Abandono) {
            const bool registrado = c.corte == Corte::NaResposta;
            EXPECT_EQ(linhas(documentosEnviados) != documentosAntes, registrado);
            EXPECT_EQ(linhas(pendentes), QStringList{registrado ? u"1"_s : u"0"_s});
        }

        const QStringList avisos = proximoInicio();
        const bool registrado = linhas(documentosEnviados) != documentosAntes;
        if (c.corte != Corte::Abandono) {
            EXPECT_EQ(registrado, c.corte == Corte::NaResposta);
        }
        const AvisoDoAcerto aviso = generation::avisoDoEnvio(documento, 1);
        EXPECT_EQ(avisos, QStringList{registrado ? aviso.gravado : aviso.naoGravado});
        EXPECT_TRUE(emLugar(empenho));
        EXPECT_EQ(emLugar(documento), registrado);
        EXPECT_FALSE(emLugar(pagamento));
        EXPECT_TRUE(saidas(u".*"_s).isEmpty()) << qPrintable(saidas(u".*"_s).join(u' '));
        EXPECT_EQ(linhas(pendentes), QStringList{u"0"_s});
        EXPECT_TRUE(proximoInicio().isEmpty()) << "told once";
    }
}

// A send of three files, the server stopped as a file's selection was read,
// given up at the no-answer message. Before any send was recorded the
// message promises that nothing of the run will be; once the first file's
// send was, it says that what the run recorded stays so and nothing more
// will be, and the box tells the first file sent. Either way the log tells
// the end once.
TEST_F(JanelasNoServidor, MensagemSemRespostaDoEnvioPrometeSoOQueVale) {
    const QString empenho = u"AUDESP4_EMPENHO.XML"_s;
    const QString& nadaGravado = voxa::ui::AguardeExecucao::kMensagemAbandonada;
    const QString antes = u"\nAntes disso, o arquivo AUDESP4_EMPENHO.XML foi gerado e o seu envio foi "
                          u"registrado. Os demais arquivos marcados não foram gerados."_s;
    const QString depoisDoPrimeiro = QString(nadaGravado)
                                         .replace(voxa::ui::AguardeExecucao::kNadaGravado,
                                                  u"Nada do arquivo em andamento foi gravado."_s) +
                                     antes;
    struct Caso {
        const char* nome;
        int selecao; // the file whose selection's reading stops the server
        const QString& promessa;
        const QString& caixa;
        bool enviado; // the first file's send recorded
    };
    const Caso casos[] = {
        {"before any send", 1, voxa::ui::AguardeExecucao::kNadaSeraGravado, nadaGravado, false},
        {"after the first file's send", 2, voxa::ui::AguardeExecucao::kNadaMaisSeraGravado, depoisDoPrimeiro,
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto empenhosDeNovo = escolhidosDeNovoAoFim();
        const QStringList empenhosAntes = linhas(kEscolhidosParaEnvio);
        QFile::remove(QDir(layout_->outputDir).filePath(empenho));
        const auto semArquivo =
            qScopeGuard([&] { QFile::remove(QDir(layout_->outputDir).filePath(empenho)); });
        auto janela = janelaDeLicitacao(pasta_->path() + u"/"_s, {7, 12, 13});
        db::Execucao* run = janela->execucao();
        dialogs.clear();
        paraEm("selecao-lida", c.selecao);
        janela->btngerarClick();
        voxa::ui::AguardeExecucao* aguarde = mensagemNumaLeitura(run, c.promessa);
        ASSERT_NE(aguarde, nullptr);
        // The whole message shows, its promise included.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(textosCortados(*aguarde), QStringList{});
        if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
            !fotos.isEmpty() && QDir().mkpath(fotos))
            aguarde->grab().save(QDir(fotos).filePath(u"aguarde_envio_%1.png"_s.arg(c.selecao)));
        abandonaNaMensagem(*aguarde, *run, *janela, c.caixa);
        ASSERT_FALSE(HasFailure());
        // Each row shows how its file ended: the one in progress not
        // generated, the one sent before it generated.
        const auto* arquivos = janela->findChild<QTreeWidget*>(u"lstArqs"_s);
        ASSERT_EQ(arquivos->topLevelItemCount(), c.selecao);
        const auto estado = [arquivos](int linha) {
            return static_cast<generation::EstadoArquivo>(
                arquivos->topLevelItem(linha)->data(0, Qt::UserRole).toInt());
        };
        EXPECT_EQ(estado(c.selecao - 1), generation::EstadoArquivo::DadosIncorretos);
        if (c.enviado) {
            EXPECT_EQ(estado(0), generation::EstadoArquivo::Gerado);
        }
        // What the message said holds: the first file's send stays recorded
        // with its file in place, and nothing more was.
        EXPECT_EQ(emLugar(empenho), c.enviado);
        EXPECT_EQ(linhas(kEscolhidosParaEnvio) != empenhosAntes, c.enviado);
        EXPECT_TRUE(saidas(u".*"_s).isEmpty()) << qPrintable(saidas(u".*"_s).join(u' '));
    }
}

// The planning run given up at the no-answer message. The cadastre alone,
// a goal's indicator without its court code, or every one with its own:
// before the run commits the codes it gives (the server stopped as the run
// has its attachment) the message promises that nothing of the run will be
// recorded and its box says that nothing was, and the code is still
// missing. Once they were committed (the server stopped as the file's first
// section is filled) the message says that what the run recorded stays so
// and nothing more will be, and the box names the codes; the code is there.
// A commit that found every code in place recorded nothing: the old promise
// holds. The initial package's cadastre, resend, LDO and LOA, the server
// stopped as the LOA reads, once the three files before it were put in
// place (three goals without their code, or none): the message says that
// what the run recorded stays so, and the box names the codes, if given,
// and the three files, which are there, and says that nothing of the LOA was
// recorded, whose file is not; stopped as the LDO's first section is
// filled, once the two cadastre files were put in place, the box names those
// two. Either way the log tells the end once, no section is left "Arquivo
// sendo Preenchido" (the one in progress shows as not created), and only
// the rows of the files in place say they were generated.
TEST_F(JanelasNoServidor, MensagemSemRespostaDoPlanejamentoPrometeSoOQueVale) {
    const QString& codigo = kCodigoDaMeta5;
    const auto comoEra = qScopeGuard([] { planejamentoComo({}); });
    const QStringList tresArquivos = kArquivosDoPlanejamento.mid(0, 3);
    const QString& loa = kArquivosDoPlanejamento.back();
    const QString& nadaGravado = voxa::ui::AguardeExecucao::kMensagemAbandonada;
    const QString abandono =
        u"A execução foi abandonada porque o servidor de banco de dados não respondia. "_s;
    const QString codigosGravados = u"O que ela já tinha gravado continua gravado: os códigos do TCE dos "
                                    u"indicadores das metas."_s;
    const QString antesDaLoa =
        u" Nada do arquivo em andamento foi gravado.\nAntes disso, os arquivos "
        u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML, "
        u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML, AUDESP_LDO_INICIAL_2024_A.XML foram "
        u"gerados e colocados na pasta."_s;
    const QString antesDaLdo =
        u" Nada do arquivo em andamento foi gravado.\nAntes disso, os arquivos "
        u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML, AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML foram "
        u"gerados e colocados na pasta. Os demais arquivos marcados não foram gerados."_s;
    struct Caso {
        const char* nome;
        const char* parada;
        int arquivosAntes;     // the files put in place before the stop is armed
        const char* semCodigo; // the goals whose indicator has no court code before the run
        const QString& promessa;
        QString caixa;
        QString codigoAoFim;
        bool secaoEmAndamento; // the run stopped in a section of a file
    };
    const Caso casos[] = {
        {"before the codes' commit", "execucao-anexada", 0, "5", voxa::ui::AguardeExecucao::kNadaSeraGravado,
         nadaGravado, u""_s, false},
        {"after the commit that gave a code", "secao-do-planejamento", 0, "5",
         voxa::ui::AguardeExecucao::kNadaMaisSeraGravado,
         abandono + codigosGravados + u" Nada mais dela foi gravado."_s, u"5"_s, true},
        {"after a commit that found every code", "secao-do-planejamento", 0, "",
         voxa::ui::AguardeExecucao::kNadaSeraGravado, nadaGravado, u"0005"_s, true},
        {"codes given and three files put in place", "chamada-publicada", 3, "5, 6, 10",
         voxa::ui::AguardeExecucao::kNadaMaisSeraGravado, abandono + codigosGravados + antesDaLoa, u"5"_s,
         true},
        {"three files put in place, every code found", "chamada-publicada", 3, "",
         voxa::ui::AguardeExecucao::kNadaMaisSeraGravado, abandono + antesDaLoa.mid(1), u"0005"_s, true},
        {"codes given and two files put in place, in the LDO's first section", "secao-do-planejamento", 2,
         "5, 6, 10", voxa::ui::AguardeExecucao::kNadaMaisSeraGravado, abandono + codigosGravados + antesDaLdo,
         u"5"_s, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        planejamentoComo(QLatin1String(c.semCodigo));
        const auto janela = janelaDePlanejamento(layout_);
        db::Execucao* run = janela->execucao();
        if (c.arquivosAntes > 0) {
            auto* lista = janela->findChild<QListWidget*>(u"RzCheckList1"_s);
            for (const int item : {planning::ItemLdo, planning::ItemLoa, planning::ItemReenvio})
                lista->item(item)->setCheckState(Qt::Checked);
            paraEm(c.parada, 1, "arquivo-renomeado", c.arquivosAntes);
        } else {
            paraEm(c.parada);
        }
        geraCadastroDoPlanejamento(*janela);
        voxa::ui::AguardeExecucao* aguarde = mensagemNumaLeitura(run, c.promessa);
        ASSERT_NE(aguarde, nullptr);
        // What the run showed before the stop (the LDO's notice) aside.
        dialogs.clear();
        abandonaNaMensagem(*aguarde, *run, *janela, c.caixa);
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(linhas(codigo), QStringList{c.codigoAoFim});
        // What the box says was put in place is, and nothing more.
        for (int i = 0; i < tresArquivos.size(); ++i)
            EXPECT_EQ(emLugar(tresArquivos[i]), i < c.arquivosAntes) << qPrintable(tresArquivos[i]);
        EXPECT_FALSE(emLugar(loa));
        const auto* arquivos = janela->findChild<QTreeWidget*>(u"lstArqs"_s);
        ASSERT_EQ(arquivos->topLevelItemCount() > 0, c.secaoEmAndamento);
        // Only the rows of the files in place say they were generated.
        EXPECT_EQ(linhasGeradasDoPlanejamento(*janela) > 0, c.arquivosAntes > 0);
        if (c.secaoEmAndamento) {
            const QTreeWidgetItem* ultima = arquivos->topLevelItem(arquivos->topLevelItemCount() - 1);
            EXPECT_EQ(ultima->data(0, Qt::UserRole).toInt(),
                      static_cast<int>(planning::EstadoLinha::Problemas))
                << qPrintable(ultima->text(2));
        }
    }
}

// The planning run stopped once it had recorded part of its work: the
// initial package's cadastre, resend, LDO and LOA, goal 5 without its court
// code before the run (the cadastre's commit gives it), the server stopped
// after the first or the third file was put in place, or in the eighth
// section, and "Cancelar" pressed while the next call waits; or stopped as
// the resend's commit of the codes still missing goes out, "Cancelar"
// pressed (the commit is waited for: once the server goes on, the run stops
// at its next call) or the run given up at the no-answer message; or
// stopped in the LDO's first section, the two cadastre files in place. The
// box says how the run ended and what stands: the code given and exactly
// the files that are in place, and that the other files ticked were not
// generated; at the second commit, only the codes still missing then are
// in doubt. No row is left "Arquivo sendo Preenchido", and only the rows of
// the files in place say they were generated.
TEST_F(JanelasNoServidor, FimDoPlanejamentoDepoisDeGravarDizOQueFicou) {
    const QString& codigo = kCodigoDaMeta5;
    const auto comoEra = qScopeGuard([] { planejamentoComo({}); });
    const QStringList& arquivos = kArquivosDoPlanejamento;
    const QString cancelada = u"Operação Cancelada pelo Usuário!"_s;
    const QString ficou =
        u"O que ela já tinha gravado continua gravado: os códigos do TCE dos indicadores das metas."_s;
    const QString demais = u" Os demais arquivos marcados não foram gerados."_s;
    const QString umArquivo =
        u"\nAntes disso, o arquivo AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML foi gerado e colocado na pasta."_s +
        demais;
    enum class Gesto { Cancelar, CancelarNoCommit, Abandonar };
    struct Caso {
        const char* nome;
        const char* parada;
        int vez;
        Gesto gesto;
        int arquivosColocados; // the files in place at the end: the first ones of the run's order
        QString caixa;
        // The stop counted once the run passed this point so many times.
        const char* gatilho = nullptr;
        int vezesDoGatilho = 1;
    };
    const Caso casos[] = {
        {"one file in place", "arquivo-renomeado", 1, Gesto::Cancelar, 1,
         cancelada + u'\n' + ficou + umArquivo},
        {"three files in place", "arquivo-renomeado", 3, Gesto::Cancelar, 3,
         cancelada + u'\n' + ficou +
             u"\nAntes disso, os arquivos AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML, "
             u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML, AUDESP_LDO_INICIAL_2024_A.XML foram gerados e "
             u"colocados na pasta."_s +
             demais},
        {"in the eighth section, the resend's", "secao-do-planejamento", 8, Gesto::Cancelar, 2,
         cancelada + u'\n' + ficou +
             u"\nAntes disso, os arquivos AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML, "
             u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML foram gerados e colocados na pasta."_s +
             demais},
        {"in the LDO's first section", "secao-do-planejamento", 1, Gesto::Cancelar, 2,
         cancelada + u'\n' + ficou +
             u"\nAntes disso, os arquivos AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2024.XML, "
             u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML foram gerados e colocados na pasta."_s +
             demais,
         "arquivo-renomeado", 2},
        {"cancelled at the resend's commit of the codes", "confirmando", 2, Gesto::CancelarNoCommit, 1,
         cancelada + u'\n' + ficou + umArquivo},
        {"given up at the resend's commit of the codes", "confirmando", 2, Gesto::Abandonar, 1,
         planning::ui::Tfrminicial::kMensagemAbandonadaNosCodigosQueFaltavam + u' ' + ficou + umArquivo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        planejamentoComo(u"5"_s);
        const auto janela = janelaDePlanejamento(layout_);
        db::Execucao* run = janela->execucao();
        auto* lista = janela->findChild<QListWidget*>(u"RzCheckList1"_s);
        for (const int item : {planning::ItemLdo, planning::ItemLoa, planning::ItemReenvio})
            lista->item(item)->setCheckState(Qt::Checked);
        auto* memo = janela->findChild<QPlainTextEdit*>(u"Memo1"_s);
        paraEm(c.parada, c.vez, c.gatilho, c.vezesDoGatilho);
        geraCadastroDoPlanejamento(*janela);
        // What the run showed before the stop (the LDO's notice) aside.
        ASSERT_TRUE(ate([&] { return parado_.load() || !run->emAndamento(); }, 120000));
        dialogs.clear();
        switch (c.gesto) {
        case Gesto::Cancelar:
            cancelaNoSilencio(run, memo, c.caixa);
            break;
        case Gesto::CancelarNoCommit: {
            ASSERT_TRUE(ate([&] { return run->emConfirmacao() && run->esperaDoBancoMs() > 1000; }, 120000));
            voxa::ui::AguardeExecucao::atual()->btnCancelar()->click();
            // The commit sent is waited for, whatever the cancel.
            ate([] { return false; }, 1500);
            EXPECT_TRUE(run->emAndamento());
            continua();
            ASSERT_TRUE(esperaFimDasExecucoes(120000));
            EXPECT_EQ(run->fim(), db::Execucao::Fim::Cancelada);
            EXPECT_EQ(caixasSemPerguntas(dialogs), QStringList{c.caixa})
                << qPrintable(dialogs.texts().join(u'|'));
            break;
        }
        case Gesto::Abandonar: {
            ASSERT_TRUE(ate(
                [&] {
                    const voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
                    return a && a->btnAbandonar()->isVisible() && run->emConfirmacao();
                },
                120000));
            abandonaNaMensagem(*voxa::ui::AguardeExecucao::atual(), *run, *janela, c.caixa);
            break;
        }
        }
        ASSERT_FALSE(HasFailure()) << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_EQ(linhas(codigo), QStringList{u"5"_s});
        // What the box names as in place is, and nothing more.
        for (int i = 0; i < arquivos.size(); ++i)
            EXPECT_EQ(emLugar(arquivos[i]), i < c.arquivosColocados) << qPrintable(arquivos[i]);
        EXPECT_FALSE(memo->toPlainText().contains(u"foi perdida"_s)) << qPrintable(memo->toPlainText());
        const auto* linhasDoLog = janela->findChild<QTreeWidget*>(u"lstArqs"_s);
        EXPECT_GT(linhasDoLog->topLevelItemCount(), 0);
        // Only the rows of the files in place say they were generated.
        EXPECT_GT(linhasGeradasDoPlanejamento(*janela), 0);
        EXPECT_TRUE(janela->findChild<QPushButton*>(u"btngerar"_s)->isVisible());
    }
}

// The wait window while a delivery's commit has no answer (the monthly
// delivery, the procurement send): every line of its no-answer message, the
// seconds and the settling's promise included, shows within the window, and
// the window within the 1024 × 768 screen, at the screen's font and at a
// font a quarter larger (as QT_FONT_DPI=120 gives), the seconds counting on
// meanwhile. Pictures of it go to $VOXA_SCREENSHOTS when that is set. The
// server then goes on and the run ends as it would have.
TEST_F(JanelasNoServidor, MensagemSemRespostaDaEntregaInteiraNaJanelaDeEspera) {
    const auto semRegistro = qScopeGuard([&] { apagaRegistrosDoMes(u"06"_s); });
    const QFont fonte = QApplication::font();
    const auto fonteDeVolta = qScopeGuard([&] { QApplication::setFont(fonte); });
    const auto confere = [&](const char* nome, db::Execucao* run) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(ate(
            [&] {
                const voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
                return a && a->lblSemResposta()->isVisible() && run->emConfirmacaoComArquivosPendentes();
            },
            60000))
            << qPrintable(dialogs.texts().join(u'|'));
        for (const double escala : {1.0, 1.25}) {
            QFont f = fonte;
            if (fonte.pointSizeF() > 0)
                f.setPointSizeF(fonte.pointSizeF() * escala);
            else
                f.setPixelSize(qRound(fonte.pixelSize() * escala));
            QApplication::setFont(f);
            // Two turns of the seconds at this font, each looked at once the
            // window has taken in its texts.
            for (int volta = 0; volta < 2; ++volta) {
                const voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual();
                ASSERT_NE(a, nullptr);
                const QString antes = a->lblSemResposta()->text();
                ate([&] { return a->lblSemResposta()->text() != antes; }, 1500);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                const QString mensagem = a->lblSemResposta()->text();
                EXPECT_TRUE(mensagem.contains(u"próxima execução ou no próximo início."_s))
                    << qPrintable(mensagem);
                const QStringList cortados = textosCortados(*a);
                EXPECT_TRUE(cortados.isEmpty())
                    << qPrintable(cortados.join(u'|')) << " - " << qPrintable(mensagem) << " in "
                    << a->width() << "x" << a->height() << " at font "
                    << qPrintable(QApplication::font().toString());
            }
            if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
                !fotos.isEmpty() && QDir().mkpath(fotos))
                voxa::ui::AguardeExecucao::atual()->grab().save(
                    QDir(fotos).filePath(u"aguarde_sem_resposta_%1_%2.png"_s.arg(QString::fromLatin1(nome))
                                             .arg(qRound(escala * 100))));
        }
        QApplication::setFont(fonte);
        continua();
        ASSERT_TRUE(esperaFimDasExecucoes(120000));
    };
    {
        const auto janela = mensalDeJunho();
        dialogs.clear();
        paraEm("confirmando", 1, "antes-do-registro");
        janela->findChild<QPushButton*>(u"btngerar"_s)->click();
        confere("mensal", janela->execucao());
    }
    {
        const auto escolheDeNovo = escolhidosDeNovoAoFim();
        auto janela = janelaDeLicitacao(pasta_->path() + u"/"_s, {7});
        dialogs.clear();
        paraEm("confirmando", 1, "antes-do-commit");
        janela->btngerarClick();
        confere("licitacao", janela->execucao());
    }
}

} // namespace
} // namespace voxa::test
