// The planning window (see FrmInicial.h).
#include "planning/ui/FrmInicial.h"

#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/Paths.h"
#include "core/db/Execucao.h"
#include "core/errors/ExceptionHandler.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "core/session/TDM.h"
#include "generation/AvisosExecucao.h"
#include "generation/ui/ImagensEstado.h"
#include "generation/ui/PecasGeracao.h"
#include "generation/ui/RelatorioErros.h"
#include "gui/AguardeExecucao.h"
#include "gui/AvisoExecucao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "planning/loa/LoaRegras.h"
#include "planning/ppa/PpaAtualizado.h"
#include "planning/ui/FrmCadPlanej.h"
#include "planning/ui/FrmVisualizaPlanejamento.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::ui {

namespace {

// Events are let through at most every 50 ms while a run goes on.
constexpr qint64 kIntervaloEventosMs = 50;

// A row's state is kept in its Qt::UserRole; its values are those of its
// image, as the other generation windows keep theirs.
static_assert(static_cast<int>(EstadoLinha::Preenchendo) ==
              static_cast<int>(generation::EstadoArquivo::Preenchendo));

generation::EstadoArquivo imagem(EstadoLinha e) {
    switch (e) {
    case EstadoLinha::Problemas:
        return generation::EstadoArquivo::DadosIncorretos;
    case EstadoLinha::Gerado:
        return generation::EstadoArquivo::Gerado;
    case EstadoLinha::Preenchendo:
        return generation::EstadoArquivo::Preenchendo;
    case EstadoLinha::ProblemaRecuperar:
        return generation::EstadoArquivo::ProblemaRecuperar;
    }
    return generation::EstadoArquivo::ProblemaRecuperar;
}

QString legenda(EstadoLinha e) {
    switch (e) {
    case EstadoLinha::Problemas:
        return u"Problemas ao Criar o Arquivo XML"_s;
    case EstadoLinha::Gerado:
        return u"Arquivo Gerado com Sucesso"_s;
    case EstadoLinha::Preenchendo:
        return u"Arquivo sendo Preenchido"_s;
    case EstadoLinha::ProblemaRecuperar:
        return u"Problemas ao Recuperar os Dados"_s;
    }
    return {};
}

// VOXA.INI [VOXA] Executavel_PPA: the PPA/LDO module's executable.
QString executavelPpaConfigurado() {
    const QString arquivo = applicationFolder() + QString(VoxaIni::kFileName);
    if (!QFileInfo::exists(arquivo)) return {};
    return IniFile(arquivo).readString(VoxaIni::kSection, VoxaIni::kExecutavelPpa).trimmed();
}

QString caminhoAudesp(const QString& secao, const QString& chave) {
    const QString pasta = DM ? DM->pastaIni() : RETORNA_PASTA_INI(u"AUDESP.INI"_s);
    const QString arquivo = pasta + u"AUDESP.INI"_s;
    if (!QFileInfo::exists(arquivo)) return {};
    return IniFile(arquivo).readString(secao, chave);
}

} // namespace

QWidget* criarTfrminicial() {
    return new Tfrminicial();
}

const QString Tfrminicial::kMensagemAbandonadaNosCodigos =
    u"O servidor de banco de dados não respondeu enquanto os códigos do TCE dos indicadores das metas eram "
    u"gravados, e a execução foi abandonada: eles podem ter sido gravados ou não."_s;

const QString Tfrminicial::kMensagemAbandonadaNosCodigosQueFaltavam =
    u"O servidor de banco de dados não respondeu enquanto os códigos do TCE que ainda faltavam aos "
    u"indicadores das metas eram gravados, e a execução foi abandonada: eles podem ter sido gravados ou "
    u"não."_s;

Tfrminicial::Tfrminicial(OpcoesInicial opcoes, QWidget* parent)
    : QWidget(parent)
    , opcoes_(std::move(opcoes))
    , execucao_(new db::Execucao(this))
    , leituras_(new db::Execucao(this)) {
    connect(execucao_, &db::Execucao::terminou, this, &Tfrminicial::execucaoTerminou);
    setObjectName(u"frminicial"_s);
    setWindowTitle(u"Gerar Arquivos XML - Planejamento"_s);
    // FormCreate: the data module lives as long as the window.
    _dmInicial = std::make_unique<TdmInicial>(conexao());
    montaTela();
}

Tfrminicial::~Tfrminicial() {
    // A run or read still going ends (cancelled) before the log it writes
    // to goes.
    delete execucao_;
    execucao_ = nullptr;
    delete leituras_;
    leituras_ = nullptr;
}

db::Connection& Tfrminicial::conexao() const {
    return opcoes_.conexao ? *opcoes_.conexao : DM->Conexao;
}

QString Tfrminicial::anoExercicio() {
    return voxa::ui::leNoTrabalhador<QString>(
               *leituras_, this, conexao().params(),
               [](db::Connection& con) {
                   db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                   return tx.scalar(u"SELECT FIRST 1 MEXER FROM CADCLI"_s).toString().trimmed();
               })
        .value_or(QString());
}

void Tfrminicial::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(generation::ui::faixaTitulo(this, u"lblTitulo"_s, u"Peças do Planejamento"_s));

    auto* escolhas = new QHBoxLayout;
    auto* pacote = new QVBoxLayout;
    pacote->addWidget(new QLabel(u"Tipo de Pacote a ser gerado"_s, this));
    COMBOTIPO_ = new QComboBox(this);
    COMBOTIPO_->setObjectName(u"COMBOTIPO"_s);
    COMBOTIPO_->addItems({u"INICIAL"_s, u"ATUALIZADO"_s});
    COMBOTIPO_->setCurrentIndex(-1);
    pacote->addWidget(COMBOTIPO_);
    escolhas->addLayout(pacote);

    panel_mes_ = new QFrame(this);
    panel_mes_->setObjectName(u"panel_mes"_s);
    auto* mes = new QVBoxLayout(panel_mes_);
    mes->setContentsMargins(0, 0, 0, 0);
    mes->addWidget(new QLabel(u"Referência"_s, panel_mes_));
    RzMes_ = new QComboBox(panel_mes_);
    RzMes_->setObjectName(u"RzMes"_s);
    RzMes_->addItems({u"01 - QUADRIMESTRE"_s, u"02 - QUADRIMESTRE"_s, u"03 - QUADRIMESTRE"_s});
    RzMes_->setCurrentIndex(-1);
    mes->addWidget(RzMes_);
    panel_mes_->setVisible(false);
    escolhas->addWidget(panel_mes_);
    escolhas->addStretch();
    raiz->addLayout(escolhas);

    raiz->addWidget(generation::ui::faixaTitulo(this, u"lblPlanejamento"_s, u"Planejamento"_s));
    RzCheckList1_ = new QListWidget(this);
    RzCheckList1_->setObjectName(u"RzCheckList1"_s);
    for (int item = 0; item < kItens; ++item) {
        auto* it = new QListWidgetItem(textoItem(item, std::nullopt, QString()), RzCheckList1_);
        it->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        it->setCheckState(Qt::Unchecked);
    }
    RzCheckList1_->setMaximumHeight(110);
    raiz->addWidget(RzCheckList1_);

    auto* botoes = new QHBoxLayout;
    PREENVIO_ = new QFrame(this);
    PREENVIO_->setObjectName(u"PREENVIO"_s);
    auto* preenvio = new QHBoxLayout(PREENVIO_);
    preenvio->setContentsMargins(0, 0, 0, 0);
    RzBitBtn3_ = generation::ui::botaoComIcone(PREENVIO_, u"RzBitBtn3"_s, u"Envio de Cadastros"_s,
                                               QStyle::SP_FileDialogDetailedView);
    preenvio->addWidget(RzBitBtn3_);
    PREENVIO_->setVisible(false);
    botoes->addWidget(PREENVIO_);
    RzBitBtn1_ = generation::ui::botaoComIcone(this, u"RzBitBtn1"_s, u"&Visualizar Arquivos Planejamento"_s,
                                               QStyle::SP_FileDialogContentsView);
    botoes->addWidget(RzBitBtn1_);
    botoes->addStretch();
    raiz->addLayout(botoes);

    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(u"Status"_s, this));
    lblarqatu_ = new QLabel(this);
    lblarqatu_->setObjectName(u"lblarqatu"_s);
    status->addWidget(lblarqatu_, 1);
    raiz->addLayout(status);
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(u"progresso"_s);
    progresso_->setRange(0, 1);
    progresso_->setValue(0);
    raiz->addWidget(progresso_);

    const generation::ui::PaginasLog paginas = generation::ui::montaPaginasLog(this, {320, 70});
    RzPageControl1_ = paginas.abas;
    lstArqs_ = paginas.arquivos;
    Memo1_ = paginas.memo;
    BitBtn1_ = paginas.imprimir;
    raiz->addWidget(RzPageControl1_, 1);

    // The legend two to a line, so that the window fits the main window's
    // area on a 1024-pixel screen.
    auto* legendas = new QGridLayout;
    legendas->setHorizontalSpacing(6);
    int n = 0;
    for (const EstadoLinha e : {EstadoLinha::Problemas, EstadoLinha::Gerado, EstadoLinha::Preenchendo,
                                EstadoLinha::ProblemaRecuperar}) {
        auto* icone = new QLabel(this);
        icone->setPixmap(generation::ui::imagemEstado(imagem(e)).pixmap(16, 16));
        legendas->addWidget(icone, n / 2, (n % 2) * 2);
        legendas->addWidget(new QLabel(legenda(e), this), n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    legendas->setColumnStretch(4, 1);
    raiz->addLayout(legendas);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    btngerar_ = generation::ui::botaoComIcone(this, u"btngerar"_s, u"&Gerar Arquivos"_s,
                                              QStyle::SP_DialogApplyButton);
    BtnCancelar_ =
        generation::ui::botaoComIcone(this, u"BtnCancelar"_s, u"Cancela&r"_s, QStyle::SP_DialogCancelButton);
    BtnCancelar_->setVisible(false);
    rodape->addWidget(btngerar_);
    rodape->addWidget(BtnCancelar_);
    raiz->addLayout(rodape);

    connect(COMBOTIPO_, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    // The status label forgets the last run's file with the quadrimester.
    connect(RzMes_, &QComboBox::currentIndexChanged, lblarqatu_, &QLabel::clear);
    connect(RzCheckList1_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* it) { RzCheckList1Change(it); });
    connect(btngerar_, &QPushButton::clicked, this, [this] { btngerarClick(); });
    connect(BtnCancelar_, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    connect(BitBtn1_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(RzBitBtn1_, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(RzBitBtn3_, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
}

void Tfrminicial::COMBOTIPOChange() {
    // The last run's file name does not stay beside another package (nor
    // quadrimester, see montaTela).
    lblarqatu_->clear();
    const bool atualizado = COMBOTIPO_->currentIndex() == 1;
    const auto habilitados = itensHabilitados(atualizado ? Pacote::Atualizado : Pacote::Inicial);
    const QString ano = anoExercicio();
    atualizando_ = true;
    for (int item = 0; item < kItens; ++item) {
        QListWidgetItem* it = RzCheckList1_->item(item);
        it->setCheckState(Qt::Unchecked);
        it->setFlags(habilitados[item] ? (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled)
                                       : Qt::ItemIsUserCheckable);
        it->setText(textoItem(item, atualizado ? Pacote::Atualizado : Pacote::Inicial, ano));
    }
    atualizando_ = false;
    panel_mes_->setVisible(atualizado);
    PREENVIO_->setVisible(false);
}

void Tfrminicial::RzCheckList1Change(QListWidgetItem*) {
    if (atualizando_) return;
    if (COMBOTIPO_->currentIndex() < 0) {
        dialogo({.kind = DialogKind::Warning,
                 .title = u"Atenção"_s,
                 .text = u"Especifique primeiramente o tipo de pacote!"_s});
        COMBOTIPO_->setFocus();
        COMBOTIPO_->showPopup();
    }
    PREENVIO_->setVisible(RzCheckList1_->item(ItemReenvio)->checkState() == Qt::Checked);
}

void Tfrminicial::btngerarClick() {
    EscolhasPlanejamento e;
    if (COMBOTIPO_->currentIndex() >= 0)
        e.pacote = COMBOTIPO_->currentIndex() == 0 ? Pacote::Inicial : Pacote::Atualizado;
    if (RzMes_->currentIndex() >= 0) e.quadrimestre = static_cast<Quadrimestre>(RzMes_->currentIndex() + 1);
    for (int item = 0; item < kItens; ++item) {
        const QListWidgetItem* it = RzCheckList1_->item(item);
        e.marcados[item] = it->checkState() == Qt::Checked;
        e.habilitados[item] = it->flags().testFlag(Qt::ItemIsEnabled);
    }
    const AmbientePlanejamento ambiente{
        .conexao = conexao(),
        .caminho = opcoes_.caminho ? opcoes_.caminho : caminhoAudesp,
        .executavelPpa = opcoes_.executavelPpa ? opcoes_.executavelPpa() : executavelPpaConfigurado(),
        .pastaPrograma = opcoes_.pastaPrograma.isEmpty() ? applicationFolder() : opcoes_.pastaPrograma,
        .hoje = opcoes_.hoje ? opcoes_.hoje() : QDate::currentDate(),
        .pastaDados = opcoes_.pastaDados ? opcoes_.pastaDados : [] { return CAMINHO_POR_CODIGO(u"D"_s); }};
    ultimoFim_.reset();
    if (execucao_->emAndamento()) return;
    // The run on its worker with its own attachment (and a data module on
    // it); the window shows its log and answers its questions meanwhile.
    escolhas_ = e;
    logThread_ = std::make_unique<LogPlanejamentoNaThread>(*this, this, lstArqs_->topLevelItemCount());
    ILogPlanejamento* log = logThread_.get();
    auto fim = std::make_shared<std::optional<FimExecucao>>();
    fimDaThread_ = fim;
    const db::ConnectionParams parametros = conexao().params();
    AmbientePlanejamento semConexao = ambiente;
    emExecucao(true);
    conta_ = std::make_shared<ContaDoPlanejamento>();
    execucao_->inicia(naPropriaAnexacao(parametros, [=, conta = conta_](db::Connection& con) mutable {
        TdmInicial dm(con, conta.get());
        const AmbientePlanejamento a{.conexao = con,
                                     .caminho = semConexao.caminho,
                                     .executavelPpa = semConexao.executavelPpa,
                                     .pastaPrograma = semConexao.pastaPrograma,
                                     .hoje = semConexao.hoje,
                                     .pastaDados = semConexao.pastaDados};
        *fim = executaPlanejamento(e, a, dm, *log);
    }));
    auto* aguarde = new voxa::ui::AguardeExecucao(execucao_, u"Gerando os arquivos..."_s, this);
    // The court codes the run gave and the files it put in place stay so,
    // whatever becomes of it.
    aguarde->setParteGravada([conta = conta_] { return conta->algoGravado(); });
}

void Tfrminicial::execucaoTerminou() {
    if (logThread_) logThread_->corta();
    logThread_.reset();
    emExecucao(false);
    // Every row shows its end, drawn from the run's account once what the
    // run showed before it ended has reached the list: the section a run
    // left in progress (a cancel stops its writer there; a run given up drew
    // nothing here from then on) shows as not created, and so does every
    // section of a file that was not put in place.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (conta_)
        for (const auto& [linha, estado] : conta_->estadosFinais())
            alteraStatus(linha, estado);
    const EscolhasPlanejamento& e = escolhas_;
    ultimoFim_ = fimDaThread_ && *fimDaThread_ ? **fimDaThread_ : FimExecucao::Falha;
    const db::Execucao::Fim fim = execucao_->fim();
    // The run's ends it does not tell itself are told from its account: what
    // the run records is the court codes of the goals' indicators, and the
    // files it puts in place one after the other; once given or put in
    // place, they stand.
    const ContaDoPlanejamento::Estado conta = conta_ ? conta_->estado() : ContaDoPlanejamento::Estado{};
    if (fim == db::Execucao::Fim::Abandonada) {
        ultimoFim_ = FimExecucao::Falha;
        // Each cadastre commits the codes still missing: given up at a later
        // commit than the one that gave them, only those may be in doubt.
        voxa::ui::GravacaoDaExecucao gravacao = voxa::ui::GravacaoDaExecucao::propria(
            conta.codigos ? kMensagemAbandonadaNosCodigosQueFaltavam : kMensagemAbandonadaNosCodigos);
        if (conta.codigos) gravacao.comParteGravada(kCodigosDoTce);
        gravacao.comArquivosAntes(generation::colocadosAntesDoFim(conta.colocados, conta.naoIniciados > 0));
        const QString texto = voxa::ui::AguardeExecucao::mensagemAbandonada(*execucao_, gravacao);
        adicionaLinhaMemo(u"ERRO: "_s + texto);
        mostraAbaErros(true);
        dialogo({.kind = DialogKind::Warning, .title = u"Atenção"_s, .text = texto});
        return;
    }
    const std::exception_ptr erro = execucao_->erro();
    if (fim == db::Execucao::Fim::Cancelada) {
        ultimoFim_ = FimExecucao::Cancelada;
        // A cancelled run tells it itself, unless it lost its attachments to
        // a server that did not take the cancel (its messages unseen) or was
        // cancelled before its writers began (the statement running under
        // the run's checks).
        if (execucao_->canceladaSemResposta() || erro) {
            dialogo({.kind = DialogKind::Warning, .title = u"Atenção"_s, .text = caixaDoCancelamento(conta)});
            return;
        }
    }
    if (erro) {
        ultimoFim_ = FimExecucao::Falha;
        handleException(erro);
        return;
    }
    if (ultimoFim_ == FimExecucao::Recusada) {
        if (e.pacote && !std::any_of(e.marcados.begin(), e.marcados.end(), [](bool b) { return b; }))
            RzCheckList1_->setFocus();
        else if (e.pacote == Pacote::Atualizado && !e.quadrimestre)
            RzMes_->setFocus();
    }
}

void Tfrminicial::BtnCancelarClick() {
    cancelar_ = true;
    // The statement running is cancelled at once.
    execucao_->cancela();
}

void Tfrminicial::BitBtn1Click() {
    // The header's settings read on the window's worker; not read (its end
    // has been told): no report.
    const std::optional<generation::ui::CabecalhoErros> cabecalho =
        voxa::ui::leNoTrabalhador<generation::ui::CabecalhoErros>(*leituras_, this, conexao().params(),
                                                                  generation::ui::cabecalhoDaConfiguracao);
    if (!cabecalho) return;
    generation::ui::imprimeErros(this, *cabecalho, Memo1_->toPlainText(), opcoes_.mostraRelatorio);
}

OpcoesVisualiza Tfrminicial::opcoesVisualizador() {
    // Read on the window's worker; not read (its end has been told), or a
    // read that failed: the viewer opens without a folder or names to
    // propose.
    const std::pair<QString, QString> lidos =
        voxa::ui::leNoTrabalhador<std::pair<QString, QString>>(
            *leituras_, this, conexao().params(),
            [](db::Connection& con) {
                std::pair<QString, QString> r;
                try {
                    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                    db::Statement st(tx, u"SELECT FIRST 1 MEXER, CGC FROM CADCLI"_s);
                    auto rs = st.query();
                    if (rs.next()) r = {rs.toString(0).trimmed(), rs.toString(1).trimmed()};
                } catch (const db::FbError& e) {
                    if (e.isCancelled()) throw;
                } catch (const std::exception&) {
                }
                return r;
            })
            .value_or(std::pair<QString, QString>());
    const QString& mexer = lidos.first;
    const QString& cgc = lidos.second;
    OpcoesVisualiza o;
    const QString ano = mexer.left(4);
    const auto caminho = opcoes_.caminho ? opcoes_.caminho : caminhoAudesp;
    if (!ano.isEmpty()) {
        const QString pasta = caminho(cgc, AudespIni::dirKey(ano)).trimmed();
        if (!pasta.isEmpty()) o.pasta = toLocalPath(pasta);
    }
    bool anoOk = false;
    const int numero = ano.toInt(&anoOk);
    if (anoOk) {
        // The quadrimester chosen in the window, else the first.
        const auto q = static_cast<Quadrimestre>(std::max(RzMes_->currentIndex(), 0) + 1);
        o.nomeArquivo = [numero, q](visualiza::DocumentoPlanejamento d) {
            switch (d) {
            case visualiza::DocumentoPlanejamento::PpaAtualizado:
                return nomeArquivoPpaAtualizado(q, numero);
            case visualiza::DocumentoPlanejamento::LoaInicial:
                return loa::nomeArquivoLoaInicial(numero);
            case visualiza::DocumentoPlanejamento::LoaAtualizada:
                return loa::nomeArquivoLoaAtualizada(numero, q);
            }
            return QString();
        };
    }
    return o;
}

void Tfrminicial::RzBitBtn1Click() {
    if (opcoes_.visualizador) return opcoes_.visualizador(this);
    FrmVisualizaPlanejamento janela(opcoesVisualizador(), this);
    janela.exec();
}

void Tfrminicial::RzBitBtn3Click() {
    if (opcoes_.reenvio) return opcoes_.reenvio(this);
    FrmCadPlanej janela(conexao(), {}, this);
    janela.exec();
}

// ---- the generation log ----

void Tfrminicial::alteraLabel(const QString& texto) {
    lblarqatu_->setText(texto);
}

void Tfrminicial::progresso(int posicao, int total) {
    // A total of 0 would make the bar a busy indicator.
    progresso_->setRange(0, std::max(total, 1));
    progresso_->setValue(std::clamp(posicao, 0, std::max(total, 1)));
    progresso_->setProperty("total", total);
}

int Tfrminicial::insere(const QString& descricao) {
    const int total = progresso_->property("total").toInt();
    auto* item = new QTreeWidgetItem(lstArqs_, {lblarqatu_->text(), QString::number(total), descricao});
    item->setIcon(0, generation::ui::imagemEstado(imagem(EstadoLinha::ProblemaRecuperar)));
    item->setData(0, Qt::UserRole, static_cast<int>(EstadoLinha::ProblemaRecuperar));
    progresso_->setValue(0);
    lstArqs_->scrollToItem(item);
    i_ = lstArqs_->topLevelItemCount() - 1;
    processaEventos();
    return i_;
}

void Tfrminicial::alteraStatus(int linha, EstadoLinha estado) {
    if (QTreeWidgetItem* item = lstArqs_->topLevelItem(linha)) {
        item->setIcon(0, generation::ui::imagemEstado(imagem(estado)));
        item->setData(0, Qt::UserRole, static_cast<int>(estado));
    }
}

void Tfrminicial::adicionaLinhaMemo(const QString& texto) {
    Memo1_->appendPlainText(texto);
}

bool Tfrminicial::memoVazio() const {
    return Memo1_->document()->isEmpty();
}

void Tfrminicial::limpa() {
    Memo1_->clear();
    lstArqs_->clear();
    i_ = -1;
}

void Tfrminicial::processaEventos() {
    if (ultimoProcessamento_.isValid() && ultimoProcessamento_.elapsed() < kIntervaloEventosMs) return;
    QCoreApplication::processEvents();
    ultimoProcessamento_.start();
}

void Tfrminicial::closeEvent(QCloseEvent* event) {
    // The window stays while a run goes on: "Cancela&r" ends it first.
    if (executando_)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void Tfrminicial::emExecucao(bool executando) {
    executando_ = executando;
    btngerar_->setVisible(!executando);
    BtnCancelar_->setVisible(executando);
    // Every command but "Cancela&r" waits while a run goes on.
    for (QWidget* w :
         std::initializer_list<QWidget*>{COMBOTIPO_, RzMes_, RzCheckList1_, RzBitBtn1_, RzBitBtn3_, BitBtn1_})
        w->setEnabled(!executando);
    // And the main window's module commands.
    voxa::ui::avisaExecucao(this, executando);
    if (!executando) {
        cancelar_ = false;
        // The next chance to process events is taken at once.
        ultimoProcessamento_.invalidate();
    }
}

void Tfrminicial::mostraAbaErros(bool erros) {
    RzPageControl1_->setCurrentIndex(erros ? 1 : 0);
}

} // namespace voxa::planning::ui
