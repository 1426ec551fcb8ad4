#include "gui/AguardeExecucao.h"

#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/Paths.h"
#include "core/errors/ErrorMessages.h"
#include "core/errors/MensagemDoErro.h"
#include "core/session/ArquivosPendentes.h"
#include "core/session/Globals.h"
#include "core/session/TDM.h"
#include "gui/Aguarde.h"
#include "gui/Excecao.h"
#include "gui/ReleituraDaJanela.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace voxa::ui {

namespace {
AguardeExecucao* g_atual = nullptr;
constexpr int kPassoMs = 200;
// The window's width; its height is what its texts need at it.
constexpr int kLargura = 400;
// How long a call of the run's end waits for its server before the window
// shows it (a moment: most ends take less).
constexpr int kAtrasoNoFimMs = 300;

QString hhmmss(qint64 ms) {
    return QTime(0, 0).addSecs(static_cast<int>((ms / 1000) % 86400)).toString(QStringLiteral("hh:mm:ss"));
}
} // namespace

AguardeExecucao::AguardeExecucao(db::Execucao* execucao, const QString& texto, QWidget* dono)
    : QWidget(dono ? dono->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , execucao_(execucao)
    , limiteMs_(segundosSemResposta() * 1000)
    , lblAguarde_(rotuloAguarde(this))
    , label1_(new QLabel(texto, this))
    , lblTempo_(new QLabel(this))
    , lblSemResposta_(new QLabel(this))
    , btnCancelar_(new QPushButton(QStringLiteral("Cancelar"), this))
    , btnAbandonar_(new QPushButton(QStringLiteral("Abandonar"), this))
    , relogio_(new QTimer(this)) {
    setObjectName(QStringLiteral("FrmAguardeExecucao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setWordWrap(true);
    lblTempo_->setObjectName(QStringLiteral("lblTempo"));
    lblTempo_->setAlignment(Qt::AlignCenter);
    lblSemResposta_->setObjectName(QStringLiteral("lblSemResposta"));
    lblSemResposta_->setWordWrap(true);
    lblSemResposta_->setAlignment(Qt::AlignCenter);
    // Dark red through the palette (a style sheet would keep the label from
    // the application's font as it changes).
    QPalette vermelho = lblSemResposta_->palette();
    vermelho.setColor(QPalette::WindowText, QColor(0xa0, 0x00, 0x00));
    lblSemResposta_->setPalette(vermelho);
    lblSemResposta_->hide();
    btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
    btnAbandonar_->setObjectName(QStringLiteral("btnAbandonar"));
    btnAbandonar_->hide();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnAbandonar_);
    botoes->addWidget(btnCancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 8);
    layout->addWidget(lblAguarde_);
    layout->addWidget(label1_);
    layout->addWidget(lblTempo_);
    layout->addWidget(lblSemResposta_);
    layout->addLayout(botoes);

    connect(btnCancelar_, &QPushButton::clicked, this, [this] {
        if (!execucao_) return;
        // A question asked here may outlive this window: the run's end
        // closes both.
        const QPointer<AguardeExecucao> vivo(this);
        if (aoCancelar_) {
            const std::function<void()> pergunta = aoCancelar_;
            pergunta();
        } else
            execucao_->cancela();
        if (!vivo) return;
        if (execucao_ && execucao_->cancelada()) {
            btnCancelar_->setEnabled(false);
            btnCancelar_->setText(QStringLiteral("Cancelando..."));
        }
    });
    connect(btnAbandonar_, &QPushButton::clicked, this, [this] {
        if (!execucao_) return;
        abandonando_ = true;
        btnAbandonar_->setEnabled(false);
        btnCancelar_->setEnabled(false);
        lblSemResposta_->setText(QStringLiteral("Abandonando a execução..."));
        execucao_->abandona();
    });
    connect(relogio_, &QTimer::timeout, this, &AguardeExecucao::atualiza);
    // Out of the way when the run's work is done, before its final message;
    // closed when the run ends, before its window hears of it.
    if (execucao_) {
        connect(execucao_, &db::Execucao::trabalhoEncerrado, this, &AguardeExecucao::encerrouTrabalho);
        connect(execucao_, &db::Execucao::terminando, this, &AguardeExecucao::terminou);
        connect(execucao_, &QObject::destroyed, this, &AguardeExecucao::terminou);
        execucao_->vigiaOFim(this);
    }
    g_atual = this;
    atualiza();
    relogio_->start(kPassoMs);
    ajustaAoConteudo();
    const QRect area =
        dono ? dono->window()->geometry()
             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                 : QRect(0, 0, 800, 600));
    move(area.center() - rect().center());
    dentroDaTela();
    show();
    raise();
    if (!execucao_ || !execucao_->emAndamento())
        terminou();
    else if (execucao_->encerrando())
        encerrouTrabalho();
}

namespace {
// How a run was given up outside a commit: the opening of its box.
const QString kAbandonoSemResposta =
    QStringLiteral("A execução foi abandonada porque o servidor de banco de dados não respondia. ");
const QString kAbandonoNoRegistro = QStringLiteral(
    "A execução foi abandonada enquanto esperava um registro que pode estar em uso em outra estação. ");
} // namespace

const QString AguardeExecucao::kNadaGravado = QStringLiteral("Nada dela foi gravado.");

const QString AguardeExecucao::kMensagemAbandonada = kAbandonoSemResposta + kNadaGravado;

const QString AguardeExecucao::kMensagemAbandonadaRegistro = kAbandonoNoRegistro + kNadaGravado;

namespace {
// What stands of a run given up once it had recorded `oQue`.
QString continuaGravado(const QString& oQue) {
    return msg::kContinuaGravado.arg(oQue) + QLatin1Char(' ');
}
// The closing sentence of a run given up once it had put files in place
// before the one in progress (GravacaoDaExecucao::comArquivosAntes).
const QString kNadaDoArquivoEmAndamento = QStringLiteral("Nada do arquivo em andamento foi gravado.");
} // namespace

QString AguardeExecucao::nadaMaisGravado(const QString& oQue) {
    return continuaGravado(oQue) + QStringLiteral("Nada mais dela foi gravado.");
}

const QString AguardeExecucao::kMensagemAbandonadaNumaGravacao = QStringLiteral(
    "O servidor de banco de dados não respondeu enquanto o programa confirmava uma gravação da execução, e "
    "a execução foi abandonada: essa gravação pode ter sido feita ou não.");

namespace {
const QString kAbandonoNaGravacao = QStringLiteral(
    "O servidor de banco de dados não respondeu enquanto a alteração era gravada, e a espera foi "
    "abandonada: a alteração pode ter sido gravada ou não.");
} // namespace

const QString AguardeExecucao::kMensagemAbandonadaNaGravacao =
    kAbandonoNaGravacao + QLatin1Char(' ') + ReleituraDaJanela::kPromessa;

const QString AguardeExecucao::kMensagemIncertaNaGravacao =
    msg::kGravacaoIncerta + QLatin1Char(' ') + ReleituraDaJanela::kPromessa;

const QString AguardeExecucao::kSemRespostaNaConfirmacao = QStringLiteral(
    "O servidor de banco de dados não responde há %1 segundos enquanto a gravação é confirmada… "
    "Abandone a execução para não esperar mais: a gravação pode ter sido feita ou não.");

const QString AguardeExecucao::kSemRespostaNaConfirmacaoDaEntrega = QStringLiteral(
    "O servidor de banco de dados não responde há %1 segundos enquanto a gravação é confirmada… "
    "Abandone a execução para não esperar mais: a gravação pode ter sido feita ou não, e o programa "
    "a confere na próxima execução ou no próximo início.");

const QString AguardeExecucao::kNadaSeraGravado =
    QStringLiteral("Abandone a execução para não esperar mais: nada dela será gravado.");

const QString AguardeExecucao::kNadaMaisSeraGravado =
    QStringLiteral("Abandone a execução para não esperar mais: o que ela já gravou continua gravado, e "
                   "nada mais dela será gravado.");

const QString AguardeExecucao::kTextoNoFim = QStringLiteral("Encerrando a execução...");

const QString AguardeExecucao::kSemRespostaNoFim = QStringLiteral(
    "O servidor de banco de dados não responde há %1 segundos enquanto a execução é encerrada… Abandone "
    "a espera para não esperar mais: o trabalho dela já terminou, e o que ela fez continua feito.");

QString AguardeExecucao::mensagemSemResposta(const db::Execucao& execucao, db::Execucao::CausaDaEspera causa,
                                             qint64 segundos, bool parteGravada) {
    // The run's work is done: what is left (its locks released, its
    // attachments closed) changes nothing of what it did.
    if (execucao.encerrando()) return kSemRespostaNoFim.arg(segundos);
    // Only a commit whose files wait under its pending rows is checked by
    // the settling afterwards: only its message says so. A commit's message
    // promises nothing of its outcome.
    if (execucao.emConfirmacaoComArquivosPendentes()) return kSemRespostaNaConfirmacaoDaEntrega.arg(segundos);
    if (execucao.emConfirmacao()) return kSemRespostaNaConfirmacao.arg(segundos);
    // Elsewhere the abandon drops what the run had not committed; what it
    // committed before (a file of a send) stands.
    const QString espera =
        causa == db::Execucao::CausaDaEspera::Registro
            ? QStringLiteral("A execução espera há %1 segundos por um registro que pode estar em uso em "
                             "outra estação… ")
            : QStringLiteral("O servidor de banco de dados não responde há %1 segundos… ");
    return espera.arg(segundos) + (parteGravada ? kNadaMaisSeraGravado : kNadaSeraGravado);
}

GravacaoDaExecucao GravacaoDaExecucao::nenhuma() {
    return GravacaoDaExecucao(QString());
}

GravacaoDaExecucao GravacaoDaExecucao::alteracao(const db::Execucao& execucao) {
    // The box promises the reading again only where the window makes it.
    const bool rele = ReleituraDaJanela::releAposIncerteza(execucao);
    GravacaoDaExecucao g(rele ? AguardeExecucao::kMensagemAbandonadaNaGravacao
                              : kAbandonoNaGravacao + QLatin1Char(' ') + ReleituraDaJanela::kSemReleitura);
    g.mensagemIncerta_ = rele ? AguardeExecucao::kMensagemIncertaNaGravacao
                              : msg::kGravacaoIncerta + QLatin1Char(' ') + ReleituraDaJanela::kSemReleitura;
    return g;
}

GravacaoDaExecucao GravacaoDaExecucao::entregaComArquivosPendentes(QString mensagem) {
    return GravacaoDaExecucao(std::move(mensagem), true);
}

GravacaoDaExecucao GravacaoDaExecucao::propria(QString mensagem) {
    return GravacaoDaExecucao(std::move(mensagem));
}

QString AguardeExecucao::mensagemAbandonada(const db::Execucao& execucao,
                                            const GravacaoDaExecucao& gravacao) {
    // The files the run had put in place stand, wherever it was given up:
    // they close its box.
    const QString& antes = gravacao.arquivosAntes_;
    // Given up elsewhere than in a commit that went out: the database drops
    // what the run had not committed; what it committed before stands.
    if (!execucao.abandonadaNaConfirmacao()) {
        const QString abertura = execucao.causaAoAbandonar() == db::Execucao::CausaDaEspera::Registro
                                     ? kAbandonoNoRegistro
                                     : kAbandonoSemResposta;
        const QString& oQue = gravacao.parteGravada_;
        if (antes.isEmpty()) return abertura + (oQue.isEmpty() ? kNadaGravado : nadaMaisGravado(oQue));
        // Files in place before the one in progress: of that one, nothing.
        return abertura + (oQue.isEmpty() ? QString() : continuaGravado(oQue)) + kNadaDoArquivoEmAndamento +
               antes;
    }
    // Given up in such a commit, the database may hold it: the box says what
    // it held, never that nothing was recorded. The delivery whose files
    // wait under that commit's pending rows is told as the window words it;
    // a commit whose transaction said what it records, so; any other as the
    // window's own record, or as a recording the box knows nothing more of.
    // What the run recorded before that commit stands, whichever it was:
    // the box keeps it.
    const QString mantido = gravacao.parteGravada_.isEmpty()
                                ? QString()
                                : QLatin1Char(' ') + msg::kContinuaGravado.arg(gravacao.parteGravada_);
    if (gravacao.arquivosPendentes_ && execucao.abandonadaComArquivosPendentes())
        return gravacao.mensagem_ + mantido + antes;
    if (const std::optional<db::GravacaoDescrita> descrita = execucao.gravacaoAbandonada())
        return textoDaGravacaoIncerta(*descrita, true) + mantido + antes;
    if (!gravacao.mensagem_.isEmpty() && !gravacao.arquivosPendentes_)
        return gravacao.mensagem_ + mantido + antes;
    return kMensagemAbandonadaNumaGravacao + mantido + antes;
}

const QString AguardeExecucao::kOperacaoCancelada = QStringLiteral("Operação cancelada pelo usuário!");

bool AguardeExecucao::avisaFimSemSucesso(const db::Execucao& execucao, const GravacaoDaExecucao& gravacao) {
    return avisaFimSemSucesso(execucao, gravacao, kOperacaoCancelada);
}

bool AguardeExecucao::avisaFimSemSucesso(const db::Execucao& execucao, const GravacaoDaExecucao& gravacao,
                                         const QString& caixaDoCancelamento) {
    switch (execucao.fim()) {
    case db::Execucao::Fim::Abandonada:
        showWarning(mensagemAbandonada(execucao, gravacao));
        return true;
    case db::Execucao::Fim::Cancelada:
        showWarning(caixaDoCancelamento);
        return true;
    case db::Execucao::Fim::Falha:
    case db::Execucao::Fim::Sucesso:
        break;
    }
    if (const std::exception_ptr erro = execucao.erro()) {
        // A window's write whose commit lost its answer is told as the window
        // words it, unless its transaction said what it records.
        if (!gravacao.mensagemIncerta_.isEmpty() && execucao.falhouNaConfirmacao() &&
            !execucao.gravacaoQueFalhou())
            showWarning(gravacao.mensagemIncerta_);
        else
            tratarExcecao(erro);
        return true;
    }
    return false;
}

AguardeExecucao::~AguardeExecucao() {
    if (g_atual == this) g_atual = nullptr;
}

AguardeExecucao* AguardeExecucao::atual() {
    return g_atual;
}

int AguardeExecucao::segundosSemResposta(const QString& pastaIni) {
    QString pasta = pastaIni;
    if (pasta.isEmpty()) pasta = DM ? DM->pastaIni() : RETORNA_PASTA_INI(AudespIni::kFileName);
    const IniFile ini(QDir(pasta).filePath(AudespIni::kFileName));
    const int s = ini.readInteger(AudespIni::kExecucaoSection, AudespIni::kSegundosSemResposta,
                                  AudespIni::kSegundosSemRespostaPadrao);
    return s > 0 ? s : AudespIni::kSegundosSemRespostaPadrao;
}

void AguardeExecucao::setTexto(const QString& texto) {
    label1_->setText(texto);
}

QString AguardeExecucao::tempoMostrado() const {
    return lblTempo_->text();
}

void AguardeExecucao::atualiza() {
    if (!execucao_) return;
    lblTempo_->setText(QStringLiteral("Tempo decorrido: ") + hhmmss(execucao_->decorridoMs()));
    if (execucao_->abandonada() || abandonando_) return;
    const qint64 espera = execucao_->esperaDoServidorMs();
    if (noFim_ && !acompanhaOFim(espera)) return;
    // The probe of the wait goes out halfway, so that its answer is in
    // when the message shows (the run's end waits on no record).
    const db::Execucao::CausaDaEspera causa = !noFim_ && espera >= limiteMs_ / 2
                                                  ? execucao_->causaDaEspera()
                                                  : db::Execucao::CausaDaEspera::Servidor;
    const bool semResposta = execucao_->emAndamento() && espera >= limiteMs_;
    if (semResposta)
        lblSemResposta_->setText(
            mensagemSemResposta(*execucao_, causa, espera / 1000, parteGravada_ && parteGravada_()));
    if (semResposta != lblSemResposta_->isVisible()) {
        lblSemResposta_->setVisible(semResposta);
        btnAbandonar_->setVisible(semResposta);
    }
}

bool AguardeExecucao::event(QEvent* e) {
    const bool tratado = QWidget::event(e);
    // A text that changed (the seconds of the no-answer message, a step's
    // name) or a label shown or hidden asks its layout again: the window
    // takes the height the texts now need, about its centre.
    if (e->type() == QEvent::LayoutRequest) {
        const QPoint centro = geometry().center();
        if (ajustaAoConteudo()) {
            move(centro - rect().center());
            dentroDaTela();
        }
    }
    return tratado;
}

QRect AguardeExecucao::areaDaTela() const {
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect(0, 0, 800, 600);
}

bool AguardeExecucao::ajustaAoConteudo() {
    // The word-wrapped texts take the lines they need at the window's width
    // (the height for that width, not the width their one-line hint asks).
    const QRect tela = areaDaTela();
    const int largura = std::min(kLargura, tela.width());
    const int altura =
        std::min(std::max(layout()->totalHeightForWidth(largura), layout()->totalMinimumSize().height()),
                 tela.height());
    if (size() == QSize(largura, altura)) return false;
    setFixedSize(largura, altura);
    return true;
}

void AguardeExecucao::dentroDaTela() {
    const QRect tela = areaDaTela();
    QRect g = geometry();
    g.moveRight(std::min(g.right(), tela.right()));
    g.moveBottom(std::min(g.bottom(), tela.bottom()));
    g.moveLeft(std::max(g.left(), tela.left()));
    g.moveTop(std::max(g.top(), tela.top()));
    if (g.topLeft() != pos()) move(g.topLeft());
}

void AguardeExecucao::encerrouTrabalho() {
    if (noFim_) return;
    noFim_ = true;
    if (g_atual == this) g_atual = nullptr;
    hide();
    // What it shows from now on is the run's end, which no cancel reaches;
    // the run's time stopped with its work (the message counts the wait).
    label1_->setText(kTextoNoFim);
    lblTempo_->hide();
    btnCancelar_->hide();
    lblSemResposta_->hide();
    btnAbandonar_->hide();
}

bool AguardeExecucao::acompanhaOFim(qint64 espera) {
    const bool esperando = execucao_ && execucao_->emAndamento() && espera >= kAtrasoNoFimMs;
    if (esperando == isVisible()) return esperando;
    if (esperando) {
        g_atual = this;
        show();
        raise();
    } else {
        // A call that ended (a box of the run may follow): out of the way.
        if (g_atual == this) g_atual = nullptr;
        lblSemResposta_->hide();
        btnAbandonar_->hide();
        hide();
    }
    return esperando;
}

void AguardeExecucao::terminou() {
    relogio_->stop();
    if (g_atual == this) g_atual = nullptr;
    close();
}

void AguardeExecucao::paintEvent(QPaintEvent*) {
    pintaFundoAguarde(*this);
}

} // namespace voxa::ui
