// The yearly balances window (see FrmAnual.h).
#include "trialbalance/anual/ui/FrmAnual.h"

#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "core/session/TDM.h"
#include "generation/ui/ImagensEstado.h"
#include "generation/ui/PecasGeracao.h"
#include "generation/ui/RelatorioErros.h"
#include "gui/AguardeExecucao.h"
#include "gui/AvisoExecucao.h"
#include "gui/Excecao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/PesquisaEmpresa.h"
#include "gui/widgets/CamposDigitados.h"
#include "gui/widgets/ImprimeRelatorio.h"
#include "trialbalance/anual/SqlAnual.h"
#include "trialbalance/anual/ui/RelatoriosAnuais.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace voxa::trialbalance::anual::ui {

namespace {

const QString kSoNoSite =
    u"Esta opção deve ser efetuada via Interação Direta efetuando Login no site do Audesp!"_s;

// A row's state image: the generation windows' own, of the same value
// (kept in the row's Qt::UserRole as such).
static_assert(static_cast<int>(EstadoLinha::Preenchendo) ==
              static_cast<int>(generation::EstadoArquivo::Preenchendo));
QIcon icone(EstadoLinha e) {
    return generation::ui::imagemEstado(static_cast<generation::EstadoArquivo>(static_cast<int>(e)));
}

QString caminhoAudesp(const QString& secao, const QString& chave) {
    const QString pasta = DM ? DM->pastaIni() : QString();
    const QString arquivo = pasta + u"AUDESP.INI"_s;
    if (!QFileInfo::exists(arquivo)) return {};
    return IniFile(arquivo).readString(secao, chave);
}

} // namespace

TFrmAnual::TFrmAnual(OpcoesAnual opcoes, QWidget* parent)
    : QWidget(parent)
    , opcoes_(std::move(opcoes))
    , execucao_(new db::Execucao(this))
    , leituras_(new db::Execucao(this)) {
    connect(execucao_, &db::Execucao::terminou, this, &TFrmAnual::execucaoTerminou);
    setObjectName(u"FrmAnual"_s);
    setWindowTitle(u"Gerar Arquivos XML - Contas Anuais"_s);
    // FormCreate: the run and its data module live as long as the window.
    geracao_ = std::make_unique<GeracaoAnual>(conexao(), *this, impressao_);
    montaTela();
}

TFrmAnual::~TFrmAnual() {
    // The window's closing takes the focus from the entity field: that is
    // no exit to read for.
    delete saidaEmpresa_;
    // A run or read still going ends (cancelled) before the log it writes
    // to goes.
    delete execucao_;
    execucao_ = nullptr;
    delete leituras_;
    leituras_ = nullptr;
}

db::Connection& TFrmAnual::conexao() const {
    return opcoes_.conexao ? *opcoes_.conexao : DM->Conexao;
}

void TFrmAnual::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(generation::ui::faixaTitulo(this, u"lblTitulo"_s, u"Contas Anuais"_s));

    auto* escolhas = new QHBoxLayout;
    auto* pacote = new QVBoxLayout;
    pacote->addWidget(new QLabel(u"Tipo de Pacote a ser gerado"_s, this));
    ComboTipo_ = new QComboBox(this);
    ComboTipo_->setObjectName(u"ComboTipo"_s);
    ComboTipo_->addItems({u"ISOLADO"_s, u"CONJUNTO"_s});
    ComboTipo_->setCurrentIndex(-1);
    connect(ComboTipo_, &QComboBox::currentIndexChanged, this, [this] { ComboTipoChange(); });
    pacote->addWidget(ComboTipo_);
    escolhas->addLayout(pacote);

    PnEntidade_ = new QFrame(this);
    PnEntidade_->setObjectName(u"PnEntidade"_s);
    auto* ent = new QHBoxLayout(PnEntidade_);
    ent->addWidget(new QLabel(u"Entidade"_s, PnEntidade_));
    editempresa_ = new QLineEdit(PnEntidade_);
    editempresa_->setObjectName(u"editempresa"_s);
    editempresa_->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), editempresa_));
    editempresa_->setMaximumWidth(80);
    saidaEmpresa_ = voxa::ui::aoSair(editempresa_, [this] { editempresaExit(); });
    editempresa_->installEventFilter(this);
    ent->addWidget(editempresa_);
    btnconsultaPre_ = new QPushButton(u"..."_s, PnEntidade_);
    btnconsultaPre_->setObjectName(u"btnconsultaPre"_s);
    btnconsultaPre_->setToolTip(u"Consulta tabela de Vinculos"_s);
    connect(btnconsultaPre_, &QPushButton::clicked, this, [this] { btnconsultaPreClick(); });
    ent->addWidget(btnconsultaPre_);
    labelempresa_ = new QLabel(PnEntidade_);
    labelempresa_->setObjectName(u"labelempresa"_s);
    ent->addWidget(labelempresa_, 1);
    PnEntidade_->setVisible(false);
    escolhas->addWidget(PnEntidade_, 1);
    raiz->addLayout(escolhas);

    pnlNENTIDADE_ = new QFrame(this);
    pnlNENTIDADE_->setObjectName(u"pnlNENTIDADE"_s);
    auto* nent = new QHBoxLayout(pnlNENTIDADE_);
    NENTIDADE_ = new QLabel(pnlNENTIDADE_);
    NENTIDADE_->setObjectName(u"NENTIDADE"_s);
    nent->addWidget(NENTIDADE_);
    pnlNENTIDADE_->setVisible(false);
    raiz->addWidget(pnlNENTIDADE_);

    raiz->addWidget(new QLabel(u"Arquivos Anuais"_s, this));
    CkAnual_ = new QListWidget(this);
    CkAnual_->setObjectName(u"CkAnual"_s);
    for (const QString& t : {u"BALANÇOS"_s, u"CONTRATOS DE CONCESSÃO (INTERAÇÃO DIRETA NO SITE DO AUDESP)"_s,
                             u"MAPA DE PRECATORIOS (INTERAÇÃO DIRETA NO SITE DO AUDESP)"_s,
                             u"RELATÓRIO DE ATIVIDADES (INTERAÇÃO DIRETA NO SITE DO AUDESP)"_s}) {
        auto* item = new QListWidgetItem(t, CkAnual_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    CkAnual_->setMaximumHeight(90);
    connect(CkAnual_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { CkAnualChange(item); });
    raiz->addWidget(CkAnual_);

    lblarqatu_ = generation::ui::rotuloStatus(this);
    raiz->addWidget(lblarqatu_);
    Progresso_ = generation::ui::barraProgresso(this, u"Progresso"_s);
    Progresso_->setFormat(u"%p%"_s);
    Progtotal_ = generation::ui::barraProgresso(this, u"Progtotal"_s);
    Progtotal_->setFormat(u"%v"_s);
    raiz->addWidget(Progresso_);
    raiz->addWidget(Progtotal_);

    const generation::ui::PaginasLog paginas = generation::ui::montaPaginasLog(this, {320, 70});
    abas_ = paginas.abas;
    lstArqs_ = paginas.arquivos;
    Memo1_ = paginas.memo;
    Memo1_->setStyleSheet(u"color: red;"_s);
    lstArqs_->header()->setStretchLastSection(true);
    connect(paginas.imprimir, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    raiz->addWidget(abas_, 1);

    using E = generation::EstadoArquivo;
    auto* legenda = new QHBoxLayout;
    legenda->addLayout(generation::ui::legendaEstados(this, {E::DadosIncorretos, E::Gerado, E::Preenchendo}));
    legenda->addStretch(1);
    raiz->addLayout(legenda);

    auto* botoes = new QHBoxLayout;
    BtnImp_ = new QPushButton(u"&Imprimir Balanços"_s, this);
    BtnImp_->setObjectName(u"BtnImp"_s);
    BtnImp_->setVisible(false);
    connect(BtnImp_, &QPushButton::clicked, this, [this] { BtnImpClick(); });
    botoes->addWidget(BtnImp_);
    botoes->addStretch(1);
    btngerar_ = new QPushButton(u"&Gerar Arquivos"_s, this);
    btngerar_->setObjectName(u"btngerar"_s);
    connect(btngerar_, &QPushButton::clicked, this, [this] { btngerarClick(); });
    RzBitbtn1_ = new QPushButton(u"Cancela&r"_s, this);
    RzBitbtn1_->setObjectName(u"RzBitbtn1"_s);
    RzBitbtn1_->setVisible(false);
    connect(RzBitbtn1_, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    botoes->addWidget(btngerar_);
    botoes->addWidget(RzBitbtn1_);
    raiz->addLayout(botoes);
    resize(760, 620);
}

bool TFrmAnual::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter and Down move to the next control, Up to the previous one.
    if (objeto == editempresa_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFrmAnual::escolheEntidade(const QString& empresa, const QString& nome) {
    // The last run's file name does not stay beside another entity.
    if (empresa != entidade_) lblarqatu_->clear();
    entidade_ = empresa;
    editempresa_->setText(empresa);
    labelempresa_->setText(nome);
    NENTIDADE_->setText(empresa + u" "_s + nome);
    pnlNENTIDADE_->setVisible(true);
}

void TFrmAnual::limpaEntidade() {
    lblarqatu_->clear();
    entidade_.clear();
    NENTIDADE_->clear();
    labelempresa_->clear();
    pnlNENTIDADE_->setVisible(false);
}

void TFrmAnual::ComboTipoChange() {
    lblarqatu_->clear();
    if (ComboTipo_->currentIndex() != Isolado) {
        pnlNENTIDADE_->setVisible(false);
        NENTIDADE_->clear();
        entidade_.clear();
        return;
    }
    // The entities the package offers, read on the window's worker; not
    // read (its end has been told): no entity.
    struct EntidadesDoPacote {
        int escolhiveis = 0;
        std::optional<std::pair<QString, QString>> propria;
    };
    const std::optional<EntidadesDoPacote> lidas = voxa::ui::leNoTrabalhador<EntidadesDoPacote>(
        *leituras_, this, conexao().params(), [](db::Connection& con) {
            EntidadesDoPacote r;
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            {
                db::Statement st(tx, sql::kEntidadesEscolha);
                for (auto rs = st.query(); rs.next();)
                    ++r.escolhiveis;
            }
            db::Statement st(tx, sql::kEntidade);
            st.bind(0, tx.scalar(u"SELECT FIRST 1 EMPRESA FROM CADCLI"_s).toInt());
            auto rs = st.query();
            if (rs.next()) r.propria = std::pair{QString::number(rs.toInt(0)), rs.toString(1).trimmed()};
            return r;
        });
    if (!lidas) {
        limpaEntidade();
        return;
    }
    const int escolhiveis = lidas->escolhiveis;
    const std::optional<std::pair<QString, QString>>& propria = lidas->propria;
    if (escolhiveis > 1) {
        pnlNENTIDADE_->setVisible(false);
        PnEntidade_->setVisible(true);
    }
    if (!propria) {
        limpaEntidade();
        return;
    }
    escolheEntidade(propria->first, propria->second);
    if (escolhiveis > 1) pnlNENTIDADE_->setVisible(false);
}

void TFrmAnual::editempresaExit() {
    const QString texto = editempresa_->text().trimmed();
    if (texto.isEmpty()) {
        limpaEntidade();
        return;
    }
    // Read on the window's worker; not read (its end has been told): no
    // entity, and no lookup opens.
    using Achada = std::optional<std::pair<QString, QString>>;
    const std::optional<Achada> lida =
        voxa::ui::leNoTrabalhador<Achada>(*leituras_, this, conexao().params(), [texto](db::Connection& con) {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, sql::kEntidadeEscolhida);
            st.bind(0, texto.toInt());
            auto rs = st.query();
            Achada a;
            if (rs.next()) a = std::pair{QString::number(rs.toInt(0)), rs.toString(1).trimmed()};
            return a;
        });
    if (!lida) {
        limpaEntidade();
        return;
    }
    if (const Achada& achada = *lida) {
        escolheEntidade(achada->first, achada->second);
        return;
    }
    limpaEntidade();
    // A code that names no entity: the lookup, and the field keeps the
    // focus (a command clicked does not act).
    btnconsultaPreClick();
    voxa::ui::voltaFoco(editempresa_);
}

void TFrmAnual::btnconsultaPreClick() {
    std::optional<std::pair<QString, QString>> escolha;
    if (opcoes_.pesquisaEntidade) {
        escolha = opcoes_.pesquisaEntidade(this);
    } else {
        voxa::ui::TFrmPesquisaEmpresa pesquisa(conexao(), this);
        pesquisa.setCommandText(u"SELECT EMPRESA, NOME FROM TABEMPRESA WHERE (GERA_AUDESP = 'S' OR EMPRESA = "
                                u"(SELECT FIRST 1 CADCLI.EMPRESA FROM CADCLI)) ORDER BY NOME"_s);
        if (pesquisa.exec() == QDialog::Accepted) escolha = std::pair{pesquisa.empresa(), pesquisa.nome()};
    }
    if (escolha) escolheEntidade(escolha->first, escolha->second);
    if (editempresa_->isEnabled()) editempresa_->setFocus();
}

void TFrmAnual::CkAnualChange(QListWidgetItem*) {
    if (mudandoLista_) return;
    bool site = false;
    for (int i = 1; i <= 3; ++i)
        site = site || CkAnual_->item(i)->checkState() == Qt::Checked;
    if (!site) return;
    mudandoLista_ = true;
    for (int i = 1; i <= 3; ++i)
        CkAnual_->item(i)->setCheckState(Qt::Unchecked);
    mudandoLista_ = false;
    dialogo({DialogKind::Warning, u"Atenção"_s, kSoNoSite, DialogButtons::Ok, DialogAnswer::Ok});
}

void TFrmAnual::btngerarClick() {
    if (execucao_->emAndamento()) return;
    // The isolated package's run takes the entity the window holds: where
    // the field chooses it, only when the field shows it.
    if (ComboTipo_->currentIndex() == Isolado && !PnEntidade_->isHidden() &&
        generation::ui::recusaCampoEntidade(editempresa_, entidade_))
        return;
    PedidoAnual p;
    p.pacote = ComboTipo_->currentIndex();
    p.entidade = entidade_;
    p.balancos = CkAnual_->item(0)->checkState() == Qt::Checked;
    AmbienteAnual a;
    a.caminho = opcoes_.caminho ? opcoes_.caminho : caminhoAudesp;
    a.hoje = opcoes_.hoje;
    logThread_ = std::make_unique<LogAnualNaThread>(*this, this, lstArqs_->topLevelItemCount());
    ILogAnual* log = logThread_.get();
    auto resultado = std::make_shared<std::optional<ResultadoAnual>>();
    resultado_ = resultado;
    const db::ConnectionParams parametros = conexao().params();
    ImpressaoLog* impressao = &impressao_;
    habilitaComandos(false);
    emExecucao(true);
    execucao_->inicia(naPropriaAnexacao(parametros, [=](db::Connection& con) {
        GeracaoAnual g(con, *log, *impressao);
        *resultado = g.executa(p, a);
    }));
    new voxa::ui::AguardeExecucao(execucao_, u"Gerando os arquivos..."_s, this);
}

void TFrmAnual::execucaoTerminou() {
    if (logThread_) logThread_->corta();
    logThread_.reset();
    // Every row shows its end, from what the run tells of its file: the row
    // a run left in progress (a run given up drew nothing here from then
    // on) shows as not generated, and so does every row of a run that put
    // no file in place (cancelled, failed, given up), whatever its sections
    // showed as they were written.
    const bool arquivoNoLugar = resultado_ && *resultado_ && !(**resultado_).arquivo.isEmpty();
    generation::ui::fechaLinhasEmAndamento(
        *this, *lstArqs_, [this](int linha) { alteraStatus(linha, EstadoLinha::DadosIncorretos); });
    if (!arquivoNoLugar)
        for (int i = 0; i < lstArqs_->topLevelItemCount(); ++i)
            if (lstArqs_->topLevelItem(i)->data(0, Qt::UserRole).toInt() ==
                static_cast<int>(EstadoLinha::Gerado))
                alteraStatus(i, EstadoLinha::DadosIncorretos);
    emExecucao(false);
    habilitaComandos(true);
    cancelar_ = false;
    const db::Execucao::Fim fim = execucao_->fim();
    if (resultado_ && *resultado_) ultimo_ = **resultado_;
    // A cancelled run told nothing of its end (nor did a worker left behind
    // in its call): this is its account, and its box is the one below.
    if (fim == db::Execucao::Fim::Cancelada) ultimo_ = ResultadoAnual{.fim = FimAnual::Cancelado};
    if (fim == db::Execucao::Fim::Abandonada) {
        // The run only reads the database.
        const QString texto = voxa::ui::AguardeExecucao::mensagemAbandonada(
            *execucao_, voxa::ui::GravacaoDaExecucao::nenhuma());
        adicionaLinhaMemo(u"ERRO: "_s + texto);
        mostraAbaErros();
        showWarning(texto);
        return;
    }
    // Cancelled, at whatever moment and however the server took the cancel
    // (the statement stopped, the run's attachments dropped, its worker left
    // behind in its call): the run's one box, and nothing of what failed
    // under the cancel.
    voxa::ui::AguardeExecucao::avisaFimSemSucesso(*execucao_, voxa::ui::GravacaoDaExecucao::nenhuma(),
                                                  kCaixaDoCancelamento);
}

void TFrmAnual::habilitaComandos(bool habilitar) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{ComboTipo_, editempresa_, btnconsultaPre_, CkAnual_, BtnImp_})
        if (w) w->setEnabled(habilitar);
    voxa::ui::avisaExecucao(this, !habilitar);
}

void TFrmAnual::RzBitBtn1Click() {
    cancelar_ = true;
    // The statement running is cancelled at once.
    execucao_->cancela();
}

void TFrmAnual::BtnImpClick() {
    if (opcoes_.mostraRelatorio) {
        opcoes_.mostraRelatorio(impressao_.linhas());
        return;
    }
    const std::vector<ImpressaoLog::Linha> linhas = impressao_.linhas();
    IMPRIME_RELATORIO([linhas](QPrinter& p) { imprimeLog(linhas, p); }, QPageLayout::Portrait, this);
}

// ---- ILogAnual ----

void TFrmAnual::alteraLabel(const QString& texto) {
    lblarqatu_->setText(texto);
}

void TFrmAnual::BitBtn1Click() {
    // The header's settings read on the window's worker; not read (its end
    // has been told): no report.
    const std::optional<generation::ui::CabecalhoErros> cabecalho =
        voxa::ui::leNoTrabalhador<generation::ui::CabecalhoErros>(*leituras_, this, conexao().params(),
                                                                  generation::ui::cabecalhoDaConfiguracao);
    if (!cabecalho) return;
    generation::ui::imprimeErros(this, *cabecalho, Memo1_->toPlainText(), opcoes_.mostraErros);
}

void TFrmAnual::progresso(int posicao, int total) {
    if (total >= 0) Progresso_->setMaximum(std::max(total, 1));
    // Never past the maximum (a value out of range would leave the old one).
    Progresso_->setValue(std::clamp(posicao, 0, Progresso_->maximum()));
}

void TFrmAnual::progressoTotal(bool zera) {
    // The run's parts are counted as they come: the bar shows their number.
    if (zera) {
        Progtotal_->setMaximum(1);
        Progtotal_->setValue(0);
        return;
    }
    Progtotal_->setMaximum(std::max(Progtotal_->maximum(), Progtotal_->value() + 1));
    Progtotal_->setValue(Progtotal_->value() + 1);
}

int TFrmAnual::insere(const QString& descricao) {
    auto* item = new QTreeWidgetItem(lstArqs_,
                                     {lblarqatu_->text(), QString::number(Progresso_->maximum()), descricao});
    Progresso_->setValue(0);
    lstArqs_->scrollToItem(item);
    i_ = lstArqs_->topLevelItemCount() - 1;
    alteraStatus(i_, EstadoLinha::Preenchendo);
    return i_;
}

void TFrmAnual::alteraStatus(int linha, EstadoLinha estado) {
    if (QTreeWidgetItem* item = lstArqs_->topLevelItem(linha)) {
        item->setIcon(0, icone(estado));
        item->setData(0, Qt::UserRole, static_cast<int>(estado));
    }
}

void TFrmAnual::adicionaLinhaMemo(const QString& texto) {
    Memo1_->appendPlainText(texto);
}

void TFrmAnual::limpa() {
    lstArqs_->clear();
    Memo1_->clear();
    abas_->setCurrentIndex(0);
}

void TFrmAnual::processaEventos() {
    QCoreApplication::processEvents();
}

void TFrmAnual::emExecucao(bool executando) {
    btngerar_->setVisible(!executando);
    RzBitbtn1_->setVisible(executando);
}

void TFrmAnual::mostraImprimir(bool mostra) {
    BtnImp_->setVisible(mostra);
}

void TFrmAnual::mostraAbaErros() {
    abas_->setCurrentIndex(1);
}

} // namespace voxa::trialbalance::anual::ui
