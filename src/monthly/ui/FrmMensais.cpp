// The monthly window: its controls and layout (FrmMensaisTela.cpp builds
// them), the handlers of the user's choices and the hand-over to the run.
#include "monthly/ui/FrmMensais.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "core/session/Globals.h"
#include "core/session/TDM.h"
#include "generation/AvisosExecucao.h"
#include "generation/EntidadesBanco.h"
#include "generation/ui/ImagensEstado.h"
#include "generation/ui/PecasGeracao.h"
#include "generation/ui/RelatorioErros.h"
#include "gui/AguardeExecucao.h"
#include "gui/AvisoExecucao.h"
#include "gui/Excecao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/LeiturasDaAtivacao.h"
#include "gui/PesquisaEmpresa.h"
#include "gui/widgets/CamposDigitados.h"
#include "monthly/DmMensais.h"
#include "monthly/RelatoDaExecucao.h"

#include "monthly/balancete/ContasContabeis.h"
#include "monthly/cadastros/Cadastros.h"
#include "monthly/conciliacao/ConciliacaoBancaria.h"
#include "monthly/contascorrentes/ContasCorrentes.h"
#include "monthly/fundos/FundosInvestimento.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>

namespace voxa::monthly::ui {

using generation::EntidadesBanco;
using generation::ui::CabecalhoErros;
using generation::ui::imagemEstado;
using generation::ui::imprimeErros;

namespace {

// Events are let through at most every 50 ms during a run.
constexpr int kIntervaloEventosMs = 50;

} // namespace

void instalaPartesDisponiveis(PartesMensais& partes) {
    cadastros::registraCadastros(partes);
    balancete::registraContasContabeis(partes);
    contascorrentes::registraContasCorrentes(partes);
    fundos::registraFundos(partes);
    conciliacao::registraConciliacao(partes);
}

QWidget* criarTfrmmensais(ImportacaoMensal importacao) {
    OpcoesMensais opcoes;
    opcoes.janelas = JanelasMensais::padrao(std::move(importacao));
    return new Tfrmmensais(std::move(opcoes));
}

Tfrmmensais::Tfrmmensais(OpcoesMensais opcoes, QWidget* parent)
    : QWidget(parent)
    , opcoes_(std::move(opcoes))
    , regras_(lidas_)
    , leituras_(new db::Execucao(this))
    , entidades_(std::make_unique<generation::ui::EntidadesDaJanela>(
          this, *leituras_, opcoes_.fonte, []() -> db::Connection* { return DM ? &DM->Conexao : nullptr; }))
    , execucao_(new db::Execucao(this))
    , ativacao_(new voxa::ui::LeiturasDaAtivacao(this, {leituras_, execucao_})) {
    connect(execucao_, &db::Execucao::terminou, this, &Tfrmmensais::execucaoTerminou);
    connect(leituras_, &db::Execucao::terminou, this, [this](db::Execucao::Fim fim) {
        if (fim != db::Execucao::Fim::Sucesso || leituras_->erro()) campoEntidadeAposLeituraSemFim();
    });
    montaTela();
    mostraEstado();
}

Tfrmmensais::~Tfrmmensais() {
    // A run or read still going ends (cancelled) before its data module
    // and log go.
    delete execucao_;
    execucao_ = nullptr;
    delete leituras_;
    leituras_ = nullptr;
    // The run fields refer to this window's log.
    if (_dmMensais) _dmMensais->tela = nullptr;
}

bool Tfrmmensais::emExecucao() const {
    return (execucao_ && execucao_->emAndamento()) || (_dmMensais && _dmMensais->emExecucao());
}

// ---- Showing the rules' state ------------------------------------------------

void Tfrmmensais::mostraEstado() {
    const EstadoMensais& e = regras_.estado();
    // The last run's file name does not stay beside another package, month
    // or entity.
    std::tuple<int, int, QString> escolha{e.tipoIndex, e.mesIndex, e.ENTIDADE};
    if (escolha != escolhaDoStatus_) {
        lblarqatu_->clear();
        escolhaDoStatus_ = std::move(escolha);
    }
    atualizando_ = true;
    COMBOTIPO_->setCurrentIndex(e.tipoIndex);
    RzMes_->setCurrentIndex(e.mesIndex);
    for (int i = 0; i < RzCheckList1_->count(); ++i) {
        QListWidgetItem* item = RzCheckList1_->item(i);
        const ItemLista& estado = e.itens[static_cast<std::size_t>(i)];
        Qt::ItemFlags f = item->flags() | Qt::ItemIsUserCheckable;
        f.setFlag(Qt::ItemIsEnabled, estado.habilitado);
        item->setFlags(f);
        item->setCheckState(estado.marcado ? Qt::Checked : Qt::Unchecked);
    }
    PnEntidade_->setVisible(e.pnEntidadeVisivel);
    if (editempresa_->text() != e.editempresa) editempresa_->setText(e.editempresa);
    labelempresa_->setText(e.labelempresa);
    // Where the entity can be chosen its label names it: the name panel
    // would only show the name a second time.
    pnlNENTIDADE_->setVisible(e.pnlNENTIDADEVisivel && !e.pnEntidadeVisivel);
    NENTIDADE_->setText(e.NENTIDADE);
    pbtnConcilia_->setVisible(e.pbtnConciliaVisivel);
    PbtnFund_->setVisible(e.PbtnFundVisivel);
    PbtnFund_->setEnabled(e.PbtnFundHabilitado);
    pbtnreenvio_->setVisible(e.pbtnreenvioVisivel);
    pbtnreenvio_->setEnabled(e.pbtnreenvioHabilitado);
    pbtnreenvio_->setProperty("tag", e.pbtnreenvioTag);
    RzBitBtn3_->setVisible(e.btnReenvioVisivel);
    pbtnxml_->setVisible(e.pbtnxmlVisivel);
    pbtnxml_->setEnabled(e.pbtnxmlHabilitado);
    ckcadfundo_->setVisible(e.ckcadfundoVisivel);
    ckcadfundo_->setChecked(e.ckcadfundoMarcado);
    ckmovfundo_->setVisible(e.ckmovfundoVisivel);
    ckmovfundo_->setChecked(e.ckmovfundoMarcado);
    atualizando_ = false;
    aplicaCamposRun();
}

// The run fields that the window's events set live in the data module.
void Tfrmmensais::aplicaCamposRun() {
    if (!_dmMensais) return;
    const EstadoMensais& e = regras_.estado();
    _dmMensais->ENTIDADE = e.ENTIDADE;
    _dmMensais->CONJUNTO = e.CONJUNTO;
    _dmMensais->GERA_ISOLADO = e.GERA_ISOLADO;
    _dmMensais->gravatabela = e.gravatabela;
    _dmMensais->CONSOLIDADO = e.CONSOLIDADO;
}

QString Tfrmmensais::mesDoisDigitos() const {
    return QStringLiteral("%1").arg(regras_.estado().mesIndex + 1, 2, 10, QLatin1Char('0'));
}

// ---- Window events -------------------------------------------------------------

void Tfrmmensais::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    voxa::ui::primeiraExibicao(*this, mostrada_, [this] {
        FormShow();
        FormActivate();
    });
}

bool Tfrmmensais::event(QEvent* ev) {
    // Once the activation is handled: its read waits with the window's
    // events going on.
    if (ev->type() == QEvent::WindowActivate && mostrada_ && !emExecucao())
        QTimer::singleShot(0, this, [this] {
            if (emExecucao()) return;
            try {
                FormActivate();
            } catch (...) {
                voxa::ui::tratarExcecao(std::current_exception());
            }
        });
    return QWidget::event(ev);
}

void Tfrmmensais::closeEvent(QCloseEvent* event) {
    // A run in progress uses this window's log and data module.
    if (emExecucao()) {
        event->ignore();
        return;
    }
    FormClose();
    QWidget::closeEvent(event);
}

void Tfrmmensais::FormShow() {
    mostrada_ = true;
    if (_dmMensais) return;
    criaModulo();
}

void Tfrmmensais::criaModulo() {
    _dmMensais = std::make_unique<TdmMensais>();
    _dmMensais->GERA_CODIGO_AUDESP = false;
    _dmMensais->tela = this;
    if (opcoes_.instalaPartes)
        opcoes_.instalaPartes(_dmMensais->partes);
    else
        instalaPartesDisponiveis(_dmMensais->partes);
    if (!_dmMensais->partes.carregaXmlAnterior && opcoes_.janelas.carregaXmlAnterior)
        _dmMensais->partes.carregaXmlAnterior = [this](TdmMensais&) {
            opcoes_.janelas.carregaXmlAnterior(this);
        };
    aplicaCamposRun();
}

void Tfrmmensais::FormActivate() {
    if (!DM) return;
    // The settings row again (the configuration may have changed it), read
    // on the window's worker; not read: as it was last read (the run reads
    // it again itself). Not after the user cancelled or abandoned a read or
    // run of the window until one the user asks for ends otherwise.
    if (ativacao_->permitidas())
        voxa::ui::releCliente(*leituras_, this, *DM, voxa::ui::LeituraNoTrabalhador::Fim::Calado);
    ANO_EXERCICIO = DM->cliente(QStringLiteral("MEXER")).trimmed();
    QString pasta;
    if (_dmMensais)
        pasta =
            _dmMensais->CAMINHO(DM->cliente(QStringLiteral("CGC")), QStringLiteral("DIR") + ANO_EXERCICIO);
    lblDir_->setText(QStringLiteral(" Salvar XML em \"") + pasta + QLatin1Char('"'));
}

void Tfrmmensais::FormClose() {
    if (_dmMensais && !_dmMensais->emExecucao()) _dmMensais.reset();
}

// ---- Choices --------------------------------------------------------------------

bool Tfrmmensais::leEntidades(const std::optional<QString>& codigo) {
    std::optional<generation::ui::EntidadesLidas> lidas = entidades_->le(codigo);
    if (!lidas) return false;
    lidas_ = std::move(*lidas);
    return true;
}

void Tfrmmensais::COMBOTIPOChange() {
    if (atualizando_) return;
    // The package's entities, read on the window's worker; not read (its
    // end has been told): the package stays as it was.
    if (COMBOTIPO_->currentIndex() >= 0 && !leEntidades(std::nullopt)) {
        mostraEstado();
        return;
    }
    regras_.tipoMudou(COMBOTIPO_->currentIndex());
    mostraEstado();
    RzCheckList1_->repaint();
}

void Tfrmmensais::RzMesChange() {
    if (atualizando_) return;
    regras_.mesMudou(RzMes_->currentIndex());
    mostraEstado();
}

void Tfrmmensais::RzCheckList1Change(QListWidgetItem* item) {
    if (atualizando_ || !item) return;
    const int indice = RzCheckList1_->row(item);
    const bool marcado = item->checkState() == Qt::Checked;
    if (regras_.estado().itens[static_cast<std::size_t>(indice)].marcado == marcado) return;
    regras_.itemMudou(indice, marcado);
    mostraEstado();
}

void Tfrmmensais::RzCheckList1Click() {
    regras_.clique();
}

void Tfrmmensais::editempresaExit() {
    const QString codigo = editempresa_->text().trimmed();
    if (!codigo.isEmpty() && !leEntidades(codigo)) {
        // Not read (its end has been told): the code typed goes back, the
        // field showing the entity the window holds, and no lookup opens.
        mostraEstado();
        return;
    }
    if (regras_.entidadeDigitada(codigo)) {
        mostraEstado();
        return;
    }
    mostraEstado();
    // A code that names no entity: the lookup, and the field keeps the
    // focus (a command clicked does not act).
    btnconsultaPreClick();
    voxa::ui::voltaFoco(editempresa_);
}

void Tfrmmensais::campoEntidadeAposLeituraSemFim() {
    // A read of the window that did not end well drops the keys typed
    // behind it, the field's Tab among them: a code typed and never left
    // goes back, so that the field does not show one code beside another
    // entity's name. A code whose field was left is read by its exit, which
    // waits for this read.
    if (focusWidget() == editempresa_ && editempresa_->text() != regras_.estado().editempresa) mostraEstado();
}

void Tfrmmensais::btnconsultaPreClick() {
    std::optional<EntidadeTela> escolhida;
    if (opcoes_.pesquisaEntidade) {
        escolhida = opcoes_.pesquisaEntidade(this);
    } else if (DM) {
        voxa::ui::TFrmPesquisaEmpresa pesquisa(DM->Conexao, this);
        pesquisa.setCommandText(EntidadesBanco::kSqlPesquisa);
        if (pesquisa.exec() == QDialog::Accepted && !pesquisa.empresa().isEmpty())
            escolhida = EntidadeTela{pesquisa.empresa(), pesquisa.nome()};
    }
    if (escolhida) {
        regras_.entidadeEscolhida(*escolhida);
        mostraEstado();
    }
    if (editempresa_->isEnabled() && editempresa_->isVisible()) editempresa_->setFocus(Qt::OtherFocusReason);
}

// ---- The run ----------------------------------------------------------------------

void Tfrmmensais::btngerarClick() {
    if (!_dmMensais || emExecucao()) return;
    TdmMensais& m = *_dmMensais;
    const EstadoMensais& e = regras_.estado();
    if (entidadeDoCampoRecusada()) return;
    try {
        const QString mesTexto = e.mesIndex >= 0 ? RzMes_->itemText(e.mesIndex) : QString();
        referencia_ =
            mesTexto + QLatin1Char('/') + (DM ? DM->cliente(QStringLiteral("MEXER")).trimmed() : QString());
        m.ComboMesText = mesTexto;
        m.ComboMesIndex = e.mesIndex;
        m.ComboTipoText = e.tipoIndex >= 0 ? COMBOTIPO_->itemText(e.tipoIndex) : QString();
        m.ComboTipoIndex = e.tipoIndex;
        m.BtnGerarTag = btngerar_->property("tag").toInt();
        m.ckCadContabeisChecked = e.itens[RegrasMensais::kCadastros].marcado;
        m.ckContaContabilChecked = e.itens[RegrasMensais::kContaContabil].marcado;
        m.ckContaCorrenteChecked = e.itens[RegrasMensais::kContaCorrente].marcado;
        m.ckConciBancariaChecked = e.itens[RegrasMensais::kConciliacao].marcado;
        m.ckFundoInvestChecked = e.itens[RegrasMensais::kFundo].marcado;
        m.ckcadfundoChecked = ckcadfundo_->isChecked();
        m.ckmovfundoChecked = ckmovfundo_->isChecked();
        aplicaCamposRun();
    } catch (...) {
        voxa::ui::tratarExcecao(std::current_exception());
        return;
    }
    // The run, checks included, on its worker with its own attachment; the
    // window shows its log and answers its questions meanwhile.
    logThread_ = std::make_unique<LogMensalNaThread>(*this, this, lstArqs_->topLevelItemCount());
    m.tela = logThread_.get();
    relato_ = m.relato();
    habilitaModulos(false);
    btngerar_->setVisible(false);
    execucao_->inicia([&m] {
        const AnexacaoDaExecucao propria(DM);
        m.preparaExecucao();
        m.GerarXML();
    });
    auto* aguarde = new voxa::ui::AguardeExecucao(execucao_, QStringLiteral("Gerando os arquivos..."), this);
    aguarde->setAoCancelar([this] { BtnCancelarClick(); });
    (void)aguarde;
}

void Tfrmmensais::execucaoTerminou() {
    if (execucao_->deixada()) {
        // The run ended without its worker, which stays inside a call of
        // the database library and will touch nothing again: the data
        // module it was running in is left to it as it is (its run state,
        // its attachment's work), and the window takes a new one.
        if (_dmMensais) _dmMensais->tela = nullptr;
        (void)_dmMensais.release();
        criaModulo();
    }
    if (_dmMensais) _dmMensais->tela = this;
    if (logThread_) logThread_->corta();
    logThread_.reset();
    paraRelogio();
    habilitaModulos(true);
    mostraBotaoGerar(true);
    const db::Execucao::Fim fim = execucao_->fim();
    fechaLinhas();
    if (fim == db::Execucao::Fim::Abandonada) {
        // The delivery's files wait under their pending rows.
        const QString texto = voxa::ui::AguardeExecucao::mensagemAbandonada(
            *execucao_, voxa::ui::GravacaoDaExecucao::entregaComArquivosPendentes(generation::textoDoDesfecho(
                            {.causa = generation::DesfechoIncerto::Causa::Abandono})));
        adicionaLinhaMemo(QStringLiteral("ERRO: ") + texto);
        controlaAba(Aba::Erros);
        showMessage(QStringLiteral("Atenção"), texto, DialogKind::Warning);
        // What the run's settling settled before, if the run had not told
        // it yet.
        if (relato_)
            relato_->contaAcertos([](const QString& acertos) {
                return contaAoUsuario(QStringLiteral("Atenção"), acertos, DialogKind::Information);
            });
        return;
    }
    // A cancelled run tells it itself, unless it failed first or lost its
    // attachments to a server that did not take the cancel.
    if (fim == db::Execucao::Fim::Cancelada && execucao_->canceladaSemResposta()) {
        showMessage(QStringLiteral("Atenção"), QStringLiteral("Operação cancelada pelo usuário!"),
                    DialogKind::Warning);
        return;
    }
    if (const std::exception_ptr erro = execucao_->erro()) {
        if (fim == db::Execucao::Fim::Cancelada) {
            showMessage(QStringLiteral("Atenção"), QStringLiteral("Operação cancelada pelo usuário!"),
                        DialogKind::Warning);
            return;
        }
        voxa::ui::tratarExcecao(erro);
    }
}

void Tfrmmensais::fechaLinhas() {
    if (!relato_) return;
    const db::Execucao::Fim fim = execucao_->fim();
    // What the run showed before it ended reaches the file list first, so
    // no row the run added or marked comes after its final state.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    // The run's own end drew its rows already; an end the window tells
    // (given up, cancelled or failed before the run could tell it) draws
    // them here, from what the account holds at this moment.
    std::optional<RelatoDaExecucao::Fim> doFim;
    if (fim == db::Execucao::Fim::Abandonada)
        doFim = RelatoDaExecucao::Fim::Abandonada;
    else if (relato_->fim() == RelatoDaExecucao::Fim::EmAndamento)
        doFim = fim == db::Execucao::Fim::Cancelada ? RelatoDaExecucao::Fim::Cancelada
                                                    : RelatoDaExecucao::Fim::Falha;
    // A run given up drew nothing here from then on, whatever its worker
    // took as drawn: every row is drawn from the account.
    const std::map<int, RelatoDaExecucao::EstadoArquivo> estados =
        execucao_->cortada() ? relato_->estadosFinais(doFim) : relato_->fechaLinhas(doFim);
    for (const auto& [linha, estado] : estados)
        alteraStatus(linha, estado);
}

void Tfrmmensais::BtnCancelarClick() {
    if (!execucao_->emAndamento() || execucao_->cancelada()) return;
    // Asked here while the run goes on; a Yes cancels the statement running
    // at once and the run ends as cancelled. A run that ends first closes
    // the question: its final message says how it ended.
    if (!execucao_->pergunta(QStringLiteral("Cancelar?"), QStringLiteral("Atenção"))) return;
    btngerar_->setProperty("tag", 1);
    execucao_->cancela();
}

void Tfrmmensais::BitBtn1Click() {
    CabecalhoErros cab;
    if (DM) {
        cab.municipio = DM->cliente(QStringLiteral("CLNT1")).trimmed();
        cab.cnpj = DM->cliente(QStringLiteral("CGC")).trimmed();
        cab.endereco = DM->cliente(QStringLiteral("ENDERE")).trimmed();
    }
    cab.referencia = referencia_;
    imprimeErros(this, cab, Memo1_->toPlainText(), opcoes_.mostraRelatorio);
}

bool Tfrmmensais::entidadeDoCampoRecusada() {
    // What acts on an entity takes the one the window holds: where the field
    // chooses it, only when the field shows it.
    const EstadoMensais& e = regras_.estado();
    return e.pnEntidadeVisivel && generation::ui::recusaCampoEntidade(editempresa_, e.ENTIDADE);
}

void Tfrmmensais::RzBitBtn1Click() {
    if (entidadeDoCampoRecusada()) return;
    if (opcoes_.janelas.contaConciliacao)
        opcoes_.janelas.contaConciliacao(this, regras_.estado().ENTIDADE, mesDoisDigitos());
}

void Tfrmmensais::BtnPrevClick() {
    if (opcoes_.janelas.rirpp) opcoes_.janelas.rirpp(this);
}

void Tfrmmensais::RzBitBtn3Click() {
    const auto& abre = pbtnreenvio_->property("tag").toInt() != 0 ? opcoes_.janelas.reenvioEntidade
                                                                  : opcoes_.janelas.reenvio;
    if (abre) abre(this);
}

void Tfrmmensais::Timer1Timer() {
    const QDateTime agora = QDateTime::currentDateTime();
    const QTime hora = agora.time();
    EditHora_->setTime(QTime(hora.hour(), hora.minute(), hora.second()));
    // Counted from the start's date and time, so a run past midnight keeps
    // counting up.
    const qint64 segundos = std::max<qint64>(0, inicio_.secsTo(agora));
    EditTempoDecorrido_->setTime(QTime(0, 0).addSecs(static_cast<int>(segundos % 86400)));
}

void Tfrmmensais::Criarxmlparcialmente1Click() {
    const bool mostrar = panelParte_->isHidden();
    // Hiding the boxes puts them back to the whole file, so no hidden choice
    // makes a partial contas-correntes file.
    if (!mostrar) {
        for (QCheckBox* c : check_)
            c->setChecked(true);
    }
    panelParte_->setVisible(mostrar);
}

// ---- The generation log --------------------------------------------------------

void Tfrmmensais::alteraLabel(const QString& texto) {
    lblarqatu_->setText(texto);
}

int Tfrmmensais::insereLinha(const LinhaArquivo& linha) {
    auto* item = new QTreeWidgetItem(lstArqs_, {linha.nome, linha.regs, linha.descricao});
    item->setIcon(0, imagemEstado(linha.estado));
    lstArqs_->scrollToItem(item);
    return lstArqs_->topLevelItemCount() - 1;
}

void Tfrmmensais::alteraStatus(int linha, EstadoArquivo estado) {
    if (QTreeWidgetItem* item = lstArqs_->topLevelItem(linha)) {
        item->setIcon(0, imagemEstado(estado));
        item->setData(0, Qt::UserRole, static_cast<int>(estado));
    }
}

void Tfrmmensais::progresso(Barra barra, int posicao, int total) {
    generation::ui::mostraProgresso(barra == Barra::Progresso ? Progresso_ : Progtotal_, posicao, total);
}

void Tfrmmensais::adicionaLinhaMemo(const QString& texto) {
    Memo1_->appendPlainText(texto);
}

bool Tfrmmensais::memoVazio() const {
    return Memo1_->toPlainText().trimmed().isEmpty();
}

void Tfrmmensais::limpaTela() {
    Memo1_->clear();
    lstArqs_->clear();
}

void Tfrmmensais::controlaAba(Aba aba) {
    RzPageControl1_->setCurrentIndex(static_cast<int>(aba));
}

void Tfrmmensais::timerAtivo(bool ativo) {
    if (ativo) {
        inicio_ = QDateTime::currentDateTime();
        const QTime h = inicio_.time();
        inicio_.setTime(QTime(h.hour(), h.minute(), h.second()));
        EditTempo_->setTime(inicio_.time());
        EditTempoDecorrido_->setTime(QTime(0, 0));
        Timer1_->start();
    } else {
        paraRelogio();
    }
}

void Tfrmmensais::paraRelogio() {
    // The clock shows the run's whole time when it stops, even when its
    // last tick was late (a busy machine).
    if (Timer1_->isActive()) Timer1Timer();
    Timer1_->stop();
}

void Tfrmmensais::mostraBotaoGerar(bool mostrar) {
    if (mostrar) btngerar_->setProperty("tag", 0);
    btngerar_->setVisible(mostrar);
}

void Tfrmmensais::habilitaModulos(bool habilitar) {
    // Every command of this window but "Cancela&r" follows the main
    // window's module buttons.
    comandosHabilitados_ = habilitar;
    pnEscolhas_->setEnabled(habilitar);
    RzCheckList1_->setEnabled(habilitar);
    ckcadfundo_->setEnabled(habilitar);
    ckmovfundo_->setEnabled(habilitar);
    panelParte_->setEnabled(habilitar);
    BitBtn1_->setEnabled(habilitar);
    btngerar_->setEnabled(habilitar);
    menuTempo_->setEnabled(habilitar);
    if (opcoes_.habilitaModulos) {
        opcoes_.habilitaModulos(habilitar);
    } else {
        voxa::ui::avisaExecucao(this, !habilitar);
    }
}

bool Tfrmmensais::parteMarcada(int parte) const {
    return parte >= 1 && parte <= 7 && check_[parte - 1]->isChecked();
}

void Tfrmmensais::processaEventos() {
    if (ultimoProcessamento_.isValid() && ultimoProcessamento_.elapsed() < kIntervaloEventosMs) return;
    QCoreApplication::processEvents();
    ultimoProcessamento_.start();
}

// ---- Keys of the entity field ------------------------------------------------

bool Tfrmmensais::eventFilter(QObject* watched, QEvent* ev) {
    if (watched == editempresa_ && generation::ui::teclasDoCampoEntidade(editempresa_, ev)) return true;
    return QWidget::eventFilter(watched, ev);
}

} // namespace voxa::monthly::ui
