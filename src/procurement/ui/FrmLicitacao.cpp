// The procurement generation window: the entity, the selection dialog, the
// pre-checks of "Gerar Arquivos", the run context and the generation log
// (the controls are built in FrmLicitacaoTela.cpp).
#include "procurement/ui/FrmLicitacao.h"

#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/InicioCompras.h"
#include "core/config/Paths.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "core/session/TDM.h"
#include "generation/AvisosExecucao.h"
#include "generation/EntidadesBanco.h"
#include "generation/ui/EntidadesDaJanela.h"
#include "generation/ui/ImagensEstado.h"
#include "generation/ui/PecasGeracao.h"
#include "generation/ui/RelatorioErros.h"
#include "gui/AguardeExecucao.h"
#include "gui/AvisoExecucao.h"
#include "gui/Excecao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/PesquisaEmpresa.h"
#include "gui/widgets/CamposDigitados.h"
#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/selecao/ui/AbreSelecaoLicit.h"
#include "procurement/ui/Sql.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <stdexcept>

namespace voxa::procurement::ui {

using voxa::generation::Aba;
using voxa::generation::Barra;
using voxa::generation::EstadoArquivo;

namespace {

// Events are let through at most every 50 ms during a run.
constexpr int kIntervaloEventosMs = 50;

const QString kAtencao = QStringLiteral("Atenção");

// The settings row as the run and the error report read it.
struct Configuracao {
    QString exercicio; // MEXER
    QString cnpj;      // CGC: the client's section of AUDESP.INI
    QString municipio; // CLNT1
    QString endereco;  // ENDERE
};

std::optional<Configuracao> leConfiguracao(db::Connection& con) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kConfiguracao);
    auto rows = st.query();
    if (!rows.next()) return std::nullopt;
    return Configuracao{rows.toString(0).trimmed(), rows.toString(1), rows.toString(2).trimmed(),
                        rows.toString(3).trimmed()};
}

// The commands are off while a run goes on, also when the run ends by an
// exception.
class ComandosDesligados {
public:
    ComandosDesligados(bool& emExecucao, std::function<void(bool)> habilita)
        : emExecucao_(emExecucao)
        , habilita_(std::move(habilita)) {
        emExecucao_ = true;
        habilita_(false);
    }
    ~ComandosDesligados() {
        emExecucao_ = false;
        habilita_(true);
    }
    ComandosDesligados(const ComandosDesligados&) = delete;
    ComandosDesligados& operator=(const ComandosDesligados&) = delete;

private:
    bool& emExecucao_;
    std::function<void(bool)> habilita_;
};

} // namespace

QWidget* criarTFrmLicitacao() {
    // The program's window: the selection dialog on the main connection, in
    // the window's own mode.
    OpcoesLicitacao o;
    o.abreSelecao = [](QWidget* pai, int empresa) {
        if (!DM) return;
        const auto* janela = qobject_cast<const TFrmLicitacao*>(pai);
        selecao::ui::abreSelecaoLicit(pai, DM->Conexao, empresa,
                                      janela ? std::optional<bool>(janela->modoCompras()) : std::nullopt);
    };
    return new TFrmLicitacao(std::move(o));
}

TFrmLicitacao::TFrmLicitacao(OpcoesLicitacao opcoes, QWidget* parent)
    : QWidget(parent)
    , opcoes_(std::move(opcoes))
    , execucao_(new db::Execucao(this)) {
    connect(execucao_, &db::Execucao::terminou, this, &TFrmLicitacao::execucaoTerminou);
    modoCompras_ =
        opcoes_.modoCompras ? *opcoes_.modoCompras : mainwin::isComprasStart(QCoreApplication::arguments());
    leituras_ = new db::Execucao(this);
    entidades_ = std::make_unique<voxa::generation::ui::EntidadesDaJanela>(
        this, *leituras_, opcoes_.fonte, [this] { return conexaoSeHouver(); });
    montaTela();
}

TFrmLicitacao::~TFrmLicitacao() {
    // A run or read still going ends (cancelled) before the log it writes
    // to goes.
    delete execucao_;
    execucao_ = nullptr;
    delete leituras_;
    leituras_ = nullptr;
}

db::Connection* TFrmLicitacao::conexaoSeHouver() const {
    if (opcoes_.conexao) return opcoes_.conexao;
    return DM ? &DM->Conexao : nullptr;
}

db::Connection& TFrmLicitacao::conexao() const {
    if (db::Connection* c = conexaoSeHouver()) return *c;
    throw std::runtime_error("Não há conexão com o banco de dados.");
}

void TFrmLicitacao::closeEvent(QCloseEvent* event) {
    // A run in progress writes into this window's log.
    if (emExecucao_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// ---- Entity --------------------------------------------------------------------

void TFrmLicitacao::confirmaEntidade(const std::optional<EntidadeTela>& e) {
    // The last run's file name does not stay beside another entity.
    if ((e ? e->codigo : QString()) != entidadeTexto_) lblarqatu_->clear();
    if (e) {
        entidadeTexto_ = e->codigo;
        entidade_ = e->codigo.toInt();
        labelempresa_->setText(e->rotulo());
    } else {
        entidadeTexto_.clear();
        entidade_ = 0;
        labelempresa_->clear();
    }
}

void TFrmLicitacao::editempresaExit() {
    if (emExecucao_) return;
    const QString texto = editempresa_->text().trimmed();
    if (texto.isEmpty()) {
        confirmaEntidade(std::nullopt);
        return;
    }
    if (texto == entidadeTexto_) return;
    // Read on the window's worker; not read (its end has been told): the
    // code typed stays unconfirmed, and no lookup opens.
    const std::optional<voxa::generation::ui::EntidadesLidas> lidas = entidades_->le(texto);
    if (!lidas) {
        confirmaEntidade(std::nullopt);
        return;
    }
    const std::optional<EntidadeTela> e = lidas->buscada;
    confirmaEntidade(e);
    if (e) return;
    // A code that names no entity: the lookup, and the field keeps the
    // focus (a command clicked does not act).
    btnconsultaPreClick();
    voxa::ui::voltaFoco(editempresa_);
}

void TFrmLicitacao::btnconsultaPreClick() {
    if (emExecucao_) return;
    std::optional<EntidadeTela> escolhida;
    try {
        if (opcoes_.pesquisaEntidade) {
            escolhida = opcoes_.pesquisaEntidade(this);
        } else {
            voxa::ui::TFrmPesquisaEmpresa pesquisa(conexao(), this);
            pesquisa.setCommandText(voxa::generation::EntidadesBanco::kSqlPesquisa);
            if (pesquisa.exec() == QDialog::Accepted && !pesquisa.empresa().isEmpty())
                escolhida = EntidadeTela{pesquisa.empresa().trimmed(), pesquisa.nome().trimmed()};
        }
    } catch (...) {
        voxa::ui::tratarExcecao(std::current_exception());
    }
    if (escolhida) {
        editempresa_->setText(escolhida->codigo);
        confirmaEntidade(escolhida);
    }
    if (editempresa_->isEnabled() && editempresa_->isVisible()) editempresa_->setFocus(Qt::OtherFocusReason);
}

bool TFrmLicitacao::entidadeDoCampoConfirmada() {
    return !voxa::generation::ui::recusaCampoEntidade(editempresa_,
                                                      entidade_ != 0 ? entidadeTexto_ : QString());
}

// ---- Selection of the records to send --------------------------------------------

void TFrmLicitacao::RzBitBtn3Click() {
    // The selection changes the markers the run is reading.
    if (emExecucao_ || geracao::execucaoEmAndamento()) return;
    if (editempresa_->text().trimmed().isEmpty()) {
        dialogo({.kind = DialogKind::Information,
                 .title = QString(),
                 .text = QStringLiteral("Entidade não Informada!!!")});
        editempresa_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!entidadeDoCampoConfirmada()) return;
    if (opcoes_.abreSelecao) opcoes_.abreSelecao(this, entidade_);
}

// ---- The run ---------------------------------------------------------------------

bool TFrmLicitacao::avisa(const QString& texto) {
    dialogo({.kind = DialogKind::Warning, .title = kAtencao, .text = texto});
    return false;
}

std::vector<int> TFrmLicitacao::linhasMarcadas() const {
    std::vector<int> r;
    for (int i = 0; i < RzCheckList1_->count(); ++i) {
        const QListWidgetItem* item = RzCheckList1_->item(i);
        if (item->flags().testFlag(Qt::ItemIsUserCheckable) && item->flags().testFlag(Qt::ItemIsEnabled) &&
            item->checkState() == Qt::Checked)
            r.push_back(i);
    }
    return r;
}

void TFrmLicitacao::btngerarClick() {
    if (emExecucao_ || geracao::execucaoEmAndamento()) return;
    try {
        executa();
    } catch (...) {
        voxa::ui::tratarExcecao(std::current_exception());
    }
}

void TFrmLicitacao::executa() {
    progresso(Barra::Progtotal, 0, 0);
    progresso(Barra::Progresso, 0, 0);

    const QString texto = editempresa_->text().trimmed();
    if (texto.isEmpty()) {
        avisa(QStringLiteral("Informe a Entidade!"));
        editempresa_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The files are the confirmed entity's.
    if (!entidadeDoCampoConfirmada()) return;

    QString pastaIni = opcoes_.pastaIni;
    if (pastaIni.isEmpty()) pastaIni = DM ? DM->pastaIni() : RETORNA_PASTA_INI(AudespIni::kFileName);
    const std::vector<int> linhas = linhasMarcadas();
    const db::ConnectionParams parametros = conexao().params();
    const QDate dia = opcoes_.dia ? opcoes_.dia() : QDate::currentDate();
    const int entidade = entidade_;
    const QString entidadeTexto = entidadeTexto_;

    // The rest, its database checks included, on the run's worker with its
    // own attachment.
    logThread_ = std::make_unique<geracao::LogLicitacaoNaThread>(*this, this, lstArqs_->topLevelItemCount());
    geracao::ILogLicitacao* log = logThread_.get();
    emExecucao_ = true;
    habilitaComandos(false);
    conta_ = std::make_shared<geracao::ContaDoEnvio>();
    execucao_->inicia(naPropriaAnexacao(parametros, [=, conta = conta_](db::Connection& con) {
        TFrmLicitacao::executaNaThread(con, *log, pastaIni, linhas, dia, entidade, entidadeTexto,
                                       conta.get());
    }));
    auto* aguarde = new voxa::ui::AguardeExecucao(execucao_, QStringLiteral("Gerando os arquivos..."), this);
    // The files whose send was recorded stay so, whatever becomes of the run.
    aguarde->setParteGravada([conta = conta_] { return conta->algumEnvioRegistrado(); });
}

void TFrmLicitacao::execucaoTerminou() {
    if (logThread_) logThread_->corta();
    logThread_.reset();
    emExecucao_ = false;
    habilitaComandos(true);
    // A run given up drew nothing here from then on (its worker no longer
    // reaches the window): the row of the file it left unfinished shows it
    // not generated, from its account.
    if (execucao_->cortada()) {
        const geracao::ContaDoEnvio::Estado estado = conta_->estado();
        for (int i = 0; i < lstArqs_->topLevelItemCount(); ++i)
            if (geracao::arquivoInacabado(estado, lstArqs_->topLevelItem(i)->text(0)))
                alteraStatus(i, EstadoArquivo::DadosIncorretos);
    }
    // Every row shows its end: the file a cancel stopped the run in shows
    // as not generated.
    voxa::generation::ui::fechaLinhasEmAndamento(
        *this, *lstArqs_, [this](int linha) { alteraStatus(linha, EstadoArquivo::DadosIncorretos); });
    // A run that did not finish is told from its account: a send left in
    // doubt, the files sent before the end and those not generated.
    geracao::FimVisto visto;
    switch (execucao_->fim()) {
    case db::Execucao::Fim::Cancelada:
        visto.como = geracao::FimDoEnvio::Cancelado;
        break;
    case db::Execucao::Fim::Abandonada:
        // Given up while the commit of a send (the one that holds its
        // pending file's row) had no answer, or elsewhere: then the wait
        // window's box says what holds (nothing of the file in progress, or
        // what another commit in doubt held, such as its run lock's).
        visto.como = execucao_->abandonadaComArquivosPendentes() ? geracao::FimDoEnvio::AbandonadoNoRegistro
                                                                 : geracao::FimDoEnvio::Abandonado;
        visto.abandono = voxa::ui::AguardeExecucao::mensagemAbandonada(
            *execucao_, voxa::ui::GravacaoDaExecucao::nenhuma());
        visto.nadaGravado = voxa::ui::AguardeExecucao::kNadaGravado;
        break;
    case db::Execucao::Fim::Sucesso:
    case db::Execucao::Fim::Falha:
        break;
    }
    if (const std::optional<geracao::AvisoDoFim> aviso = geracao::avisoDoFim(conta_->estado(), visto)) {
        if (aviso->erro) {
            adicionaLinhaMemo(QStringLiteral("ERRO: ") + aviso->texto);
            controlaAba(Aba::Erros);
        }
        avisa(aviso->texto);
        return;
    }
    if (const std::exception_ptr erro = execucao_->erro()) voxa::ui::tratarExcecao(erro);
}

void TFrmLicitacao::executaNaThread(db::Connection& con, geracao::ILogLicitacao& log, const QString& pastaIni,
                                    const std::vector<int>& linhas, const QDate& dia, int entidade,
                                    const QString& entidadeTexto, geracao::ContaDoEnvio* conta) {
    // Every warning here ends the run.
    auto avisa = [&log](const QString& texto) {
        voxa::generation::mensagemFinal(log, {.kind = DialogKind::Warning, .title = kAtencao, .text = texto});
    };
    const std::optional<Configuracao> cfg = leConfiguracao(con);
    if (!cfg) {
        avisa(QStringLiteral("As configurações do cliente não foram encontradas! Entre na opção "
                             "\"Configurações Iniciais\" e informe-as!"));
        return;
    }
    {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        if (!tx.scalar(sql::kEntidadeSemCodigoAudesp).isNull()) {
            avisa(
                QStringLiteral("Existem Entidades sem especificação do código audesp fornecido pelo TCE. "
                               "Entre na opção \"Configurações Iniciais\" e informe o codigo Audesp de cada "
                               "uma das entidades existentes!"));
            return;
        }
    }

    const QString arquivoIni = QDir(pastaIni).filePath(AudespIni::kFileName);
    QString pasta, siafi;
    if (QFileInfo::exists(arquivoIni)) {
        const IniFile ini(arquivoIni);
        pasta = ini.readString(cfg->cnpj, AudespIni::dirKey(cfg->exercicio));
        siafi = ini.readString(cfg->cnpj, AudespIni::kSiafiCodigo);
    }
    // Characters 30 to 33, taken as they are; a shorter value has none.
    const QString municipio = AudespIni::siafiCode(siafi);
    if (municipio.trimmed().isEmpty()) {
        avisa(QStringLiteral("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o "
                             "código SIAFI do município!"));
        return;
    }
    if (pasta.trimmed().isEmpty()) {
        avisa(QStringLiteral("O diretório onde serão salvos os arquivos XML não foi especificado! Entre na "
                             "opção \"Configurações Iniciais\" e  especifique!"));
        return;
    }
    if (!geracao::garantePasta(pasta, log)) return;

    if (voxa::generation::recusaSemArquivos(!linhas.empty(), log)) return;

    const std::optional<int> codigo = geracao::codigoAudespDaEntidade(con, entidade);
    if (!codigo) {
        avisa(QStringLiteral("A Entidade ") + entidadeTexto +
              QStringLiteral(" não possui o código audesp fornecido pelo TCE. Entre na opção \"Configurações "
                             "Iniciais\" e informe o codigo Audesp da entidade!"));
        return;
    }

    geracao::ContextoLicitacao ctx;
    ctx.municipio = municipio;
    ctx.entidade = entidade;
    ctx.codigoAudesp = *codigo;
    ctx.pasta = pasta;
    ctx.exercicio = cfg->exercicio.toInt();
    ctx.dia = dia;
    ctx.esquemas = geracao::esquemasDoExercicio(ctx.exercicio);

    geracao::ServicosGeracao servicos{.conexao = con, .log = log, .conta = conta};
    geracao::executaGeradores(ctx, servicos, linhas);
}

void TFrmLicitacao::habilitaComandos(bool habilitar) {
    editempresa_->setEnabled(habilitar);
    btnconsultaPre_->setEnabled(habilitar);
    RzBitBtn3_->setEnabled(habilitar);
    RzCheckList1_->setEnabled(habilitar);
    BitBtn1_->setEnabled(habilitar);
    btngerar_->setEnabled(habilitar);
    voxa::ui::avisaExecucao(this, !habilitar);
}

void TFrmLicitacao::BitBtn1Click() {
    voxa::generation::ui::CabecalhoErros cab;
    cab.mostraReferencia = false;
    std::optional<std::optional<Configuracao>> lida;
    try {
        lida = voxa::ui::leNoTrabalhador<std::optional<Configuracao>>(*leituras_, this, conexao().params(),
                                                                      leConfiguracao);
    } catch (...) {
        voxa::ui::tratarExcecao(std::current_exception());
        return;
    }
    // Not read: its end has been told.
    if (!lida) return;
    if (const std::optional<Configuracao>& cfg = *lida) {
        cab.municipio = cfg->municipio;
        cab.cnpj = cfg->cnpj.trimmed();
        cab.endereco = cfg->endereco;
    }
    voxa::generation::ui::imprimeErros(this, cab, Memo1_->toPlainText(), opcoes_.mostraRelatorio);
}

// ---- The generation log ------------------------------------------------------

namespace {

QIcon imagem(EstadoArquivo e) {
    return voxa::generation::ui::imagemEstado(
        static_cast<voxa::generation::EstadoArquivo>(static_cast<int>(e)));
}

} // namespace

void TFrmLicitacao::alteraLabel(const QString& texto) {
    lblarqatu_->setText(texto);
}

int TFrmLicitacao::insereLinha(const geracao::LinhaArquivo& linha) {
    auto* item =
        new QTreeWidgetItem(lstArqs_, {linha.nome, QString::number(linha.registros), linha.descricao});
    item->setIcon(0, imagem(linha.estado));
    item->setData(0, Qt::UserRole, static_cast<int>(linha.estado));
    lstArqs_->scrollToItem(item);
    return lstArqs_->topLevelItemCount() - 1;
}

void TFrmLicitacao::alteraStatus(int linha, EstadoArquivo estado) {
    if (QTreeWidgetItem* item = lstArqs_->topLevelItem(linha)) {
        item->setIcon(0, imagem(estado));
        item->setData(0, Qt::UserRole, static_cast<int>(estado));
    }
}

void TFrmLicitacao::progresso(Barra barra, int posicao, int total) {
    voxa::generation::ui::mostraProgresso(barra == Barra::Progresso ? Progresso_ : Progtotal_, posicao,
                                          total);
}

void TFrmLicitacao::adicionaLinhaMemo(const QString& texto) {
    Memo1_->appendPlainText(texto);
}

bool TFrmLicitacao::memoVazio() const {
    return Memo1_->toPlainText().trimmed().isEmpty();
}

void TFrmLicitacao::limpaTela() {
    Memo1_->clear();
    lstArqs_->clear();
}

void TFrmLicitacao::controlaAba(Aba aba) {
    RzPageControl1_->setCurrentIndex(static_cast<int>(aba));
}

void TFrmLicitacao::processaEventos() {
    if (ultimoProcessamento_.isValid() && ultimoProcessamento_.elapsed() < kIntervaloEventosMs) return;
    QCoreApplication::processEvents();
    ultimoProcessamento_.start();
}

// ---- Keys of the entity field ------------------------------------------------

bool TFrmLicitacao::eventFilter(QObject* watched, QEvent* ev) {
    if (watched == editempresa_ && voxa::generation::ui::teclasDoCampoEntidade(editempresa_, ev)) return true;
    return QWidget::eventFilter(watched, ev);
}

} // namespace voxa::procurement::ui
