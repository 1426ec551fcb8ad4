// The import window (see FrmCarregaXML.h).
#include "import/ui/FrmCarregaXML.h"

#include "core/base/Dialogs.h"
#include "core/base/Encaminhador.h"
#include "core/base/PontoDeTeste.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/Paths.h"
#include "core/db/Execucao.h"
#include "core/db/FalhaDoCancelamento.h"
#include "core/db/Firebird.h"
#include "core/errors/MensagemDoErro.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "core/session/TDM.h"
#include "core/session/TravaGeracao.h"
#include "core/xmlload/ByteSource.h"
#include "core/xmlload/XmlText.h"
#include "gui/AguardeExecucao.h"
#include "gui/Excecao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/PesquisaEmpresa.h"
#include "gui/ReleituraDaJanela.h"
#include "gui/TamanhoDaJanela.h"
#include "gui/widgets/CamposDigitados.h"
#include "import/ConsultaImportacaoBanco.h"
#include "import/ExclusaoCarga.h"
#include "import/MapeamentoCorrelacao.h"
#include "import/MapeamentoTabela.h"
#include "import/Sql.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <utility>

namespace voxa::importacao::ui {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

void aviso(const QString& texto) {
    showWarning(texto, kAtencao);
}

// The record mapping of this build: none yet, so every record is reported
// as unknown and the load is refused whole.
// The table mapping with the central data module's account correlation
// (state and exercise of the settings row), which it owns.
class MapeamentoDaJanela : public MapeamentoTabela {
public:
    // The base class is built before the member, so it gets the correlation while `c` still holds
    // it; moving the pointer afterwards changes the owner but not the object's address, and the
    // reference stays good. On destruction the member goes first, so the base's destructor must
    // not use the correlation.
    MapeamentoDaJanela(db::Transaction& tx, const EscolhaImportacao& e, std::unique_ptr<CorrelacaoDoTdm> c)
        : MapeamentoTabela(tx, e, *c)
        , correlacao_(std::move(c)) {}

private:
    std::unique_ptr<CorrelacaoDoTdm> correlacao_;
};

// The progress of a load on its worker, shown by the window's thread; a
// cancel is the window's request or the run's own.
class AcompanhamentoNaThread : public AcompanhamentoCarga {
public:
    // `janela` is where the callbacks are posted to. `pedido` is the window's own flag and is not
    // owned: the window has to outlive the run that polls it, which its destructor sees to by
    // ending the run first.
    AcompanhamentoNaThread(QObject* janela, std::function<void(int, int)> registro,
                           std::function<void(const QString&)> etapa, const std::atomic<bool>* pedido)
        : para_(janela)
        , registro_(std::move(registro))
        , etapa_(std::move(etapa))
        , pedido_(pedido) {}
    void registro(int feitos, int total) override {
        // The posted lambda holds copies of the callback and of the two counts, so it needs
        // nothing from this object by the time the window's thread gets to it. No widget is
        // touched from here, because Qt allows that only on the window's thread.
        para_.postaUltimo(0, [f = registro_, feitos, total] { f(feitos, total); });
    }
    void etapa(const QString& texto) override {
        para_.posta([f = etapa_, texto] { f(texto); });
    }
    // Polled on the worker while the window's thread may be setting the flag, hence the atomic.
    // Either source is enough: the flag raised by Cancelar or by closing the window, or the cancel
    // of the run itself.
    bool cancelar() override { return pedido_->load() || db::ControleChamadas::trabalhoCancelado(); }

private:
    Encaminhador para_;
    std::function<void(int, int)> registro_;
    std::function<void(const QString&)> etapa_;
    const std::atomic<bool>* pedido_;
};

} // namespace

// Options the caller filled in are kept; each empty callback gets a default that goes through the
// data module, the INI folder or a dialog. Two executors are kept apart: `execucao_` runs the
// preparation, the load and the deletion, whose end goes through `aoTerminar_`, while `leituras_`
// serves the short reads of `naBase`.
TFrmCarregaXML::TFrmCarregaXML(OpcoesCarregaXml opcoes, QWidget* parent)
    : QDialog(parent)
    , opcoes_(std::move(opcoes))
    , execucao_(new db::Execucao(this))
    , leituras_(new db::Execucao(this)) {
    // The rows read again before the next action on them once a write of
    // them was left uncertain, or a reading of them did not end well: an
    // entity whose read was given up is read as leaving the field reads it.
    new voxa::ui::ReleituraDaJanela(this, {execucao_, leituras_}, [this] {
        // An empty field also goes to `StatusXML`, which then just hides the month panel. With
        // "12" in the field and "12" already read, only the months and the settings need reading
        // again; with "12" typed over a read "7", the whole exit of the field is repeated.
        const QString texto = EdtEntidade_->text().trimmed();
        if (!texto.isEmpty() && entidadeLida_ != texto)
            leEntidadeDoCampo();
        else
            StatusXML(texto);
    });
    // `aoTerminar_` is emptied before the call, not after it: the end of a validation may start
    // the load, and `naExecucao` then stores the load's own end in the same member. Clearing it
    // afterwards would wipe that one out, and the load would end with nobody told.
    connect(execucao_, &db::Execucao::terminou, this, [this] {
        // What this run's end does (its starter set it).
        auto f = std::exchange(aoTerminar_, nullptr);
        if (f) f();
    });
    setObjectName(QStringLiteral("FrmCarregaXML"));
    setWindowTitle(QStringLiteral("Carregar XML das Entidades"));
    // The callback reads `cliente_` when it is called, not now, so the state and exercise are
    // those `BtnOkClick` stored just before starting the run.
    if (!opcoes_.mapeamento)
        opcoes_.mapeamento = [this](db::Transaction& tx,
                                    const EscolhaImportacao& e) -> std::unique_ptr<MapeamentoRegistros> {
            if (!DM) throw std::runtime_error("módulo de dados central não iniciado");
            auto correlacao =
                std::make_unique<CorrelacaoDoTdm>(*DM, cliente_.uf, QString::number(cliente_.exercicio));
            return std::make_unique<MapeamentoDaJanela>(tx, e, std::move(correlacao));
        };
    if (!opcoes_.caminhoIni)
        opcoes_.caminhoIni = [] {
            return RETORNA_PASTA_INI(QStringLiteral("AUDESP.INI")) + QStringLiteral("AUDESP.INI");
        };
    if (!opcoes_.escolheArquivo)
        opcoes_.escolheArquivo = [](QWidget* dono) {
            return QFileDialog::getOpenFileName(dono, QString(), QString(), QStringLiteral("*.xml"));
        };
    if (!opcoes_.escolhePastaXsd)
        opcoes_.escolhePastaXsd = [](QWidget* dono) {
            return QFileDialog::getExistingDirectory(
                dono, QStringLiteral("Selecione a Pasta onde os arquivos XML serão salvos"));
        };
    // A lookup accepted with a code that can't be read as a number answers nothing, exactly like a
    // cancelled one, and `LocEmpresaClick` then leaves the field as it was.
    if (!opcoes_.pesquisaEntidade)
        opcoes_.pesquisaEntidade = [this](QWidget* dono,
                                          const QString& lista) -> std::optional<EntidadeCarga> {
            voxa::ui::TFrmPesquisaEmpresa f(conexao(), dono);
            f.setCommandText(lista);
            if (f.exec() != QDialog::Accepted) return std::nullopt;
            const std::optional<int> codigo = codigoDigitado(f.empresa());
            if (!codigo) return std::nullopt;
            return EntidadeCarga{*codigo, f.nome()};
        };
    if (!opcoes_.consulta)
        opcoes_.consulta = [this](db::Transaction& tx,
                                  const EscolhaImportacao& e) -> std::unique_ptr<ConsultaImportacao> {
            // Checked before the type is looked at, since the query object takes the chart
            // connection from the data module for every type, even when it is not opened here.
            if (!DM) throw std::runtime_error("módulo de dados central não iniciado");
            // Only the monthly balances look at the previous exercise's chart.
            if (e.tipo == TipoImportacao::ContasContabeis && !DM->ConexaoPCASP.isOpen())
                DM->ConexaoPCASPConnect();
            // The last argument is the exercise before the chosen one: a choice for 2024 passes
            // 2023.
            return std::make_unique<ConsultaImportacaoBanco>(tx, DM->ConexaoPCASP, cliente_.uf,
                                                             e.exercicio - 1);
        };
    // The widgets must exist before `voltaAoRepouso` runs, as it uses them without checking the
    // pointers.
    montaTela();
    voltaAoRepouso();
}

// The executors are children of the window, but Qt deletes children only in the base destructor,
// after this class's members are gone. A worker still running would then read a destroyed
// `cancelamentoPedido_`, `cliente_` or callback, so both are deleted by hand here, ahead of
// everything else.
TFrmCarregaXML::~TFrmCarregaXML() {
    // A load or read still going ends (cancelled) before the window goes.
    delete execucao_;
    execucao_ = nullptr;
    delete leituras_;
    leituras_ = nullptr;
    // Hiding the window as it is destroyed takes the focus from the entity
    // box: its exit must not run on a window half destroyed.
    delete saidaEntidade_;
    saidaEntidade_ = nullptr;
}

// A connection given in the options wins over the data module's. Without one, `DM` must already
// exist, as it is used here unchecked.
db::Connection& TFrmCarregaXML::conexao() const {
    if (opcoes_.conexao) return *opcoes_.conexao;
    return DM->Conexao;
}

// Runs `f` on the reading worker, over a connection made from the parameters of `conexao()`. An
// empty result means that nothing was read and that the user has already been told, so callers
// just give up or clear what they show. `f` must take its inputs by value and leave the widgets
// alone, since it does not run on the window's thread.
template <class T>
std::optional<T> TFrmCarregaXML::naBase(std::function<T(DadosJanelaCarga&, db::Connection&)> f) {
    return voxa::ui::leNoTrabalhador<T>(*leituras_, this, conexao().params(),
                                        [f = std::move(f)](db::Connection& con) {
                                            DadosJanelaCarga dados(con);
                                            return f(dados, con);
                                        });
}

CargaImportacao TFrmCarregaXML::novaCarga() {
    return CargaImportacao(conexao(), opcoes_.consulta, opcoes_.mapeamento);
}

// Builds the rows from top to bottom and connects the signals last. The parent chosen for a widget
// matters beyond ownership: `bloqueiaDuranteExecucao` disables the direct children of the window,
// so the step label and the bar, children of `PnlCarga_`, are left alone during a run.
void TFrmCarregaXML::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    PnlTitulo_ = new QLabel(QStringLiteral("   Carregar XML das Entidades (exceto Prefeitura)"), this);
    PnlTitulo_->setObjectName(QStringLiteral("PnlTitulo"));
    QFont fonte = PnlTitulo_->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 3);
    PnlTitulo_->setFont(fonte);
    raiz->addWidget(PnlTitulo_);

    auto* modos = new QHBoxLayout;
    const auto botao = [this](const char* nome, const QString& texto, QStyle::StandardPixmap icone) {
        auto* b = new QPushButton(style()->standardIcon(icone), texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // In a dialog, Enter presses an auto-default button. Turning that off keeps Enter in the
        // entity field from starting a load or a deletion.
        b->setAutoDefault(false);
        return b;
    };
    BtnIncluir_ = botao("BtnIncluir", QStringLiteral("&Inserir"), QStyle::SP_FileDialogNewFolder);
    BtnExcluir_ = botao("BtnExcluir", QStringLiteral("&Excluir"), QStyle::SP_TrashIcon);
    modos->addWidget(BtnIncluir_);
    modos->addWidget(BtnExcluir_);
    modos->addStretch();
    raiz->addLayout(modos);

    auto* grade = new QGridLayout;
    ArqRef_ = new QComboBox(this);
    ArqRef_->setObjectName(QStringLiteral("ArqRef"));
    // The position in the list is cast straight to `TipoImportacao` elsewhere, so the texts have
    // to stay in the order of the enum's values. Filling an empty combo box also selects its first
    // item, which `voltaAoRepouso` undoes with index -1.
    ArqRef_->addItems(textosTipoArquivo());
    MesRef_ = new QComboBox(this);
    MesRef_->setObjectName(QStringLiteral("MesRef"));
    // The month is the index plus one: index 0 is month 1 and index 13 is month 14, the same
    // numbers the labels of the month panel carry.
    MesRef_->addItems(textosMes());
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Arquivo"), this), 0, 0);
    grade->addWidget(ArqRef_, 0, 1, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Mês de Referência"), this), 1, 0);
    grade->addWidget(MesRef_, 1, 1, 1, 2);

    EdtEntidade_ = new QLineEdit(this);
    EdtEntidade_->setObjectName(QStringLiteral("EdtEntidade"));
    // Nine digits keep a typed number within an `int`: 999999999 is below the limit of 2147483647.
    EdtEntidade_->setMaxLength(9);
    LocEmpresa_ = new QToolButton(this);
    LocEmpresa_->setObjectName(QStringLiteral("LocEmpresa"));
    LocEmpresa_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    LblEntidade_ = new QLabel(this);
    LblEntidade_->setObjectName(QStringLiteral("LblEntidade"));
    // The entity's name as the database holds it, never read as markup.
    LblEntidade_->setTextFormat(Qt::PlainText);
    auto* entidade = new QHBoxLayout;
    entidade->addWidget(EdtEntidade_);
    entidade->addWidget(LocEmpresa_);
    entidade->addWidget(LblEntidade_, 1);
    grade->addWidget(new QLabel(QStringLiteral("Entidade"), this), 2, 0);
    grade->addLayout(entidade, 2, 1, 1, 2);

    EdtLocal_ = new QLineEdit(this);
    EdtLocal_->setObjectName(QStringLiteral("EdtLocal"));
    // The path comes in only through `btnlocalClick`, which also refreshes the preview, so path
    // and preview change together.
    EdtLocal_->setReadOnly(true);
    btnlocal_ = new QToolButton(this);
    btnlocal_->setObjectName(QStringLiteral("btnlocal"));
    btnlocal_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    grade->addWidget(new QLabel(QStringLiteral("Arquivo XML"), this), 3, 0);
    grade->addWidget(EdtLocal_, 3, 1);
    grade->addWidget(btnlocal_, 3, 2);
    raiz->addLayout(grade);

    PMeses_ = new QFrame(this);
    PMeses_->setObjectName(QStringLiteral("PMeses"));
    PMeses_->setFrameShape(QFrame::StyledPanel);
    auto* painel = new QVBoxLayout(PMeses_);
    LBL_ = new QLabel(PMeses_);
    LBL_->setObjectName(QStringLiteral("LBL"));
    painel->addWidget(LBL_);
    auto* linhaMeses = new QHBoxLayout;
    // Label `m` lands at position `m - 1` of `meses_`, which `StatusXML` relies on when it colours
    // them. The "imagem" property starts at 0, for a month not looked up yet; `StatusXML` later
    // sets 1 for not loaded and 2 for loaded.
    for (int m = 1; m <= 14; ++m) {
        auto* l = new QLabel(mesDoisDigitos(m), PMeses_);
        l->setObjectName(QStringLiteral("Mes") + mesDoisDigitos(m));
        l->setProperty("imagem", 0);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(28);
        meses_ << l;
        linhaMeses->addWidget(l);
    }
    painel->addLayout(linhaMeses);
    raiz->addWidget(PMeses_);

    MemoXml_ = new QPlainTextEdit(this);
    MemoXml_->setObjectName(QStringLiteral("MemoXml"));
    MemoXml_->setReadOnly(true);
    MemoXml_->setLineWrapMode(QPlainTextEdit::NoWrap);
    raiz->addWidget(MemoXml_, 1);

    PnlCarga_ = new QFrame(this);
    PnlCarga_->setObjectName(QStringLiteral("PnlCarga"));
    auto* carga = new QHBoxLayout(PnlCarga_);
    LblEtapa_ = new QLabel(PnlCarga_);
    LblEtapa_->setTextFormat(Qt::PlainText); // the load's steps name records of the file
    LblEtapa_->setObjectName(QStringLiteral("LblEtapa"));
    pbCarga_ = new QProgressBar(PnlCarga_);
    pbCarga_->setObjectName(QStringLiteral("pbCarga"));
    carga->addWidget(LblEtapa_);
    carga->addWidget(pbCarga_, 1);
    PnlCarga_->hide();
    raiz->addWidget(PnlCarga_);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    BtnOk_ = botao("BtnOk", QStringLiteral("&Confirmar"), QStyle::SP_DialogOkButton);
    BtnCancel_ = botao("BtnCancel", QStringLiteral("Cancela&r"), QStyle::SP_DialogCancelButton);
    rodape->addWidget(BtnOk_);
    rodape->addWidget(BtnCancel_);
    raiz->addLayout(rodape);
    resize(620, 520);

    connect(BtnIncluir_, &QPushButton::clicked, this, &TFrmCarregaXML::btnincluirClick);
    connect(BtnExcluir_, &QPushButton::clicked, this, &TFrmCarregaXML::BtnExcluirClick);
    connect(LocEmpresa_, &QToolButton::clicked, this, &TFrmCarregaXML::LocEmpresaClick);
    // The handle is kept so that the destructor can take the exit handler off before the widgets
    // go.
    saidaEntidade_ = voxa::ui::aoSair(EdtEntidade_, [this] { EdtEntidadeExit(); });
    // activated: only the user's choice, not an index set from code.
    connect(ArqRef_, &QComboBox::activated, this, &TFrmCarregaXML::ArqRefChange);
    connect(MesRef_, &QComboBox::activated, this, &TFrmCarregaXML::MesRefChange);
    connect(btnlocal_, &QToolButton::clicked, this, &TFrmCarregaXML::btnlocalClick);
    connect(BtnOk_, &QPushButton::clicked, this, &TFrmCarregaXML::BtnOkClick);
    connect(BtnCancel_, &QPushButton::clicked, this, &TFrmCarregaXML::BtnCancelClick);
}

// To be called before the window is shown: `FormShow` reads the mode a single time, at the first
// show, to set the title and hide the deletion button.
void TFrmCarregaXML::setModo(ModoCarga modo) {
    modo_ = modo;
}

void TFrmCarregaXML::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the window becomes visible again, for instance after being
    // minimized; the flag keeps the sizing and `FormShow` to the first one.
    if (!mostrada_) {
        mostrada_ = true;
        voxa::ui::exibeNoTamanho(*this, [this] { FormShow(); });
    }
}

void TFrmCarregaXML::FormShow() {
    if (modo_ == ModoCarga::ExercicioAnterior) {
        PnlTitulo_->setText(QStringLiteral("   Carregar XML do exercício anterior"));
        // Hidden, not disabled: `voltaAoRepouso` enables this button again after each run, which
        // would bring a merely disabled one back to life but does not show a hidden one.
        BtnExcluir_->hide();
    }
}

// Idle: only the mode buttons and Cancelar (captioned "Fecha&r" once a run
// or a cancel brought the window back).
void TFrmCarregaXML::voltaAoRepouso() {
    // An empty operation marks the window as idle and makes `BtnOkClick` return at once. The other
    // values are "I" for a load and "E" for a deletion.
    OPERACAO_.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{MesRef_, ArqRef_, EdtLocal_, EdtEntidade_, LocEmpresa_,
                                                      btnlocal_, BtnOk_})
        w->setEnabled(false);
    BtnIncluir_->setEnabled(true);
    BtnExcluir_->setEnabled(true);
    {
        const QSignalBlocker a(ArqRef_), m(MesRef_);
        // Index -1 means nothing chosen. `BtnOkClick` then asks for the type and the month, and
        // `StatusXML` keeps the panel hidden instead of casting a leftover index.
        ArqRef_->setCurrentIndex(-1);
        MesRef_->setCurrentIndex(-1);
    }
    LblEntidade_->clear();
    // Forgotten together with the field, so that the same code typed again is looked up again
    // rather than taken as already read.
    entidadeLida_.reset();
    {
        const QSignalBlocker b(EdtEntidade_);
        EdtEntidade_->clear();
    }
    EdtLocal_->clear();
    MemoXml_->clear();
    PMeses_->hide();
}

// `carga` is true for a load and false for a deletion, which needs no file and so leaves the path
// and its button disabled.
void TFrmCarregaXML::habilitaModo(bool carga) {
    // The state of this button doubles as the mark of an open mode: `BtnCancelClick` closes the
    // window when it finds it enabled and otherwise goes back to idle.
    BtnIncluir_->setEnabled(false);
    BtnExcluir_->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnOk_, ArqRef_, MesRef_, EdtEntidade_, LocEmpresa_})
        w->setEnabled(true);
    EdtLocal_->setEnabled(carga);
    btnlocal_->setEnabled(carga);
    BtnCancel_->setText(QStringLiteral("Cancela&r"));
}

// `habilitaModo` comes first because it enables both combo boxes; the two special modes then fix
// the type and lock it again. The other way round, the lock would be lost.
void TFrmCarregaXML::btnincluirClick() {
    OPERACAO_ = QStringLiteral("I");
    habilitaModo(true);
    const QSignalBlocker a(ArqRef_), m(MesRef_);
    if (modo_ == ModoCarga::ExercicioAnterior) {
        ArqRef_->setCurrentIndex(static_cast<int>(TipoImportacao::ContasCorrentes));
        ArqRef_->setEnabled(false);
    }
    if (modo_ == ModoCarga::Cadastros) {
        ArqRef_->setEnabled(false);
        ArqRef_->setCurrentIndex(static_cast<int>(TipoImportacao::Cadastros));
    }
    // Not read (its end has been told): the settings as last read.
    if (const auto c = naBase<ClienteCarga>([](DadosJanelaCarga& d, db::Connection&) { return d.cliente(); }))
        cliente_ = *c;
    // From exercise 2010 on, the previous-exercise load is tied to month 14 (index 13) and the
    // user can't change it; before that, the month stays open to choice. The test uses the
    // settings just read, or the last known ones if the read failed.
    if (modo_ == ModoCarga::ExercicioAnterior && cliente_.exercicio >= 2010) {
        MesRef_->setCurrentIndex(13);
        MesRef_->setEnabled(false);
    }
}

void TFrmCarregaXML::BtnExcluirClick() {
    OPERACAO_ = QStringLiteral("E");
    habilitaModo(false);
}

// Opens the lookup with the list that fits the mode. A choice fills in code and name, and counts
// as read, so that `BtnOkClick` does not look the same code up again; a cancelled lookup changes
// nothing.
void TFrmCarregaXML::LocEmpresaClick() {
    const bool anterior = modo_ == ModoCarga::ExercicioAnterior;
    const std::optional<EntidadeCarga> escolhida =
        opcoes_.pesquisaEntidade(this, anterior ? sql::kListaEntidadesAnterior : sql::kListaEntidades);
    if (escolhida) {
        const QSignalBlocker b(EdtEntidade_);
        EdtEntidade_->setText(QString::number(escolhida->codigo));
        LblEntidade_->setText(escolhida->nome);
        entidadeLida_ = EdtEntidade_->text();
        if (EdtEntidade_->isEnabled()) EdtEntidade_->setFocus();
        StatusXML(EdtEntidade_->text());
    }
}

void TFrmCarregaXML::EdtEntidadeExit() {
    // Locking the window for a run disables the entity field, and a disabled field loses the
    // focus. `executando_` is already set by then, so that exit starts no read.
    if (executando_) return;
    leEntidadeDoCampo();
}

// With `entidadeLida_` empty, whatever code is in the field counts as unread, and the next "Ok"
// looks it up before anything else.
void TFrmCarregaXML::esqueceEntidade() {
    LblEntidade_->clear();
    entidadeLida_.reset();
    PMeses_->hide();
}

void TFrmCarregaXML::leEntidadeDoCampo() {
    // The lookup it may open takes the focus: that exit is not another one.
    if (saindoDaEntidade_) return;
    const QString texto = EdtEntidade_->text().trimmed();
    if (texto.isEmpty()) return;
    // The guard drops the flag on each way out, early returns and exceptions included; left
    // standing, it would turn every later exit of the field into a no-op.
    saindoDaEntidade_ = true;
    const auto fim = qScopeGuard([this] { saindoDaEntidade_ = false; });
    // The entity's name is a row the window shows: not read, the next "Ok"
    // reads it again, with the months.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this));
    const bool anterior = modo_ == ModoCarga::ExercicioAnterior;
    // Text that is no valid code skips the database and leaves `e` empty, so it ends in the lookup
    // just like a code that names no entity.
    const std::optional<int> codigo = codigoDigitado(texto);
    std::optional<EntidadeCarga> e;
    int empresaDoCliente = 0;
    if (codigo) {
        struct Lida {
            std::optional<EntidadeCarga> entidade;
            int empresa = 0;
        };
        const std::optional<Lida> lida =
            naBase<Lida>([c = *codigo, anterior](DadosJanelaCarga& d, db::Connection&) {
                Lida l;
                l.entidade = d.entidadeCarregavel(c, anterior);
                // The client's own company is needed only for the warning of the previous-exercise
                // mode; otherwise it stays 0 and is not compared.
                if (l.entidade && anterior) l.empresa = d.cliente().empresa;
                return l;
            });
        // Not read (its end has been told): the entity is not known, and no
        // lookup opens; nothing of the entity read before stays beside the
        // code typed.
        if (!lida) {
            esqueceEntidade();
            return;
        }
        e = lida->entidade;
        empresaDoCliente = lida->empresa;
    }
    // Set only once the read has succeeded, yet also for a code that names no entity. If the
    // lookup is then cancelled, the next "Ok" over the same text goes on to its own checks instead
    // of opening the lookup a second time.
    entidadeLida_ = texto;
    if (e) {
        // This only warns. With company 5 in the settings and code 7 typed, the message appears,
        // but the name and months of 7 are shown all the same.
        if (anterior && e->codigo != empresaDoCliente)
            aviso(QStringLiteral("É necessário carregar somente as entidades que prestam contas por esta "
                                 "instituição!"));
        LblEntidade_->setText(e->nome);
    } else {
        LblEntidade_->clear();
        // A code that names no entity: the lookup, and the field keeps the
        // focus (a command clicked does not act).
        LocEmpresaClick();
        voxa::ui::voltaFoco(EdtEntidade_);
    }
    // The text is taken from the field again, not from `texto`, because the lookup may have put
    // another code there.
    if (!EdtEntidade_->text().trimmed().isEmpty()) StatusXML(EdtEntidade_->text());
}

void TFrmCarregaXML::ArqRefChange() {
    if (!EdtEntidade_->text().trimmed().isEmpty()) StatusXML(EdtEntidade_->text());
}

// The panel's contents do not depend on the chosen month, but `StatusXML` shows nothing until one
// is chosen, so the first choice here is what may bring the panel up.
void TFrmCarregaXML::MesRefChange() {
    ArqRefChange();
}

// Shows which of the 14 months are loaded for the entity and type. It reads the settings, the name
// and the months in one go, so the three always belong together, and it leaves `cliente_` and
// `entidadeLida_` up to date for `BtnOkClick`.
void TFrmCarregaXML::StatusXML(const QString& entidade) {
    // Not read: the months are not known, and the next "Ok" reads them
    // again.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this));
    const std::optional<int> codigo = codigoDigitado(entidade);
    // Tested before the casts below: with no type chosen, the index is -1 and matches no
    // `TipoImportacao`.
    if (ArqRef_->currentIndex() < 0 || MesRef_->currentIndex() < 0 || entidade.trimmed().isEmpty()) {
        PMeses_->hide();
        return;
    }
    PMeses_->show();
    const auto tipo = static_cast<TipoImportacao>(ArqRef_->currentIndex());
    // The entity's name with its months, so that the name shown is the
    // field's entity's.
    struct Lidos {
        ClienteCarga cliente;
        std::optional<EntidadeCarga> entidade;
        QSet<int> carregados;
    };
    // Type, code and mode are copied into the lambda because it runs on the worker, where the
    // combo boxes can't be asked.
    const std::optional<Lidos> lidos =
        naBase<Lidos>([codigo, tipo, anterior = modo_ == ModoCarga::ExercicioAnterior](DadosJanelaCarga& d,
                                                                                       db::Connection&) {
            Lidos l;
            l.cliente = d.cliente();
            // In the previous-exercise mode, the months looked up are those of the year before:
            // settings at 2024 give 2023.
            const int exercicio = anterior ? l.cliente.exercicio - 1 : l.cliente.exercicio;
            // Without a valid code, the settings are still read, but the set of months stays
            // empty; the panel then shows all of them as not loaded, beside a blank name.
            if (codigo) {
                l.entidade = d.entidadeCarregavel(*codigo, anterior);
                l.carregados = d.mesesCarregados(exercicio, *codigo, tipo);
            }
            return l;
        });
    // Not read (its end has been told): no month shown as loaded or not,
    // nor a name of the entity read before.
    if (!lidos) {
        esqueceEntidade();
        return;
    }
    cliente_ = lidos->cliente;
    LblEntidade_->setText(lidos->entidade ? lidos->entidade->nome : QString());
    entidadeLida_ = entidade.trimmed();
    LBL_->setText(rotuloMesesCarregados(tipo));
    const QSet<int>& carregados = lidos->carregados;
    for (int m = 1; m <= meses_.size(); ++m) {
        QLabel* l = meses_.at(m - 1);
        const bool carregado = carregados.contains(m);
        l->setProperty("imagem", carregado ? 2 : 1);
        l->setStyleSheet(carregado ? QStringLiteral("background:#2e8b57;color:white")
                                   : QStringLiteral("background:#b22222;color:white"));
        l->setToolTip(carregado ? QStringLiteral("Carregado") : QStringLiteral("Não carregado"));
    }
}

void TFrmCarregaXML::btnlocalClick() {
    const QString escolhido = opcoes_.escolheArquivo(this);
    // A cancelled dialog keeps the path chosen before, and the preview below is made again from
    // that file.
    if (!escolhido.isEmpty()) EdtLocal_->setText(escolhido);
    const QString caminho = EdtLocal_->text().trimmed();
    if (caminho.isEmpty()) return;
    // The memo shows the beginning of the file; the file is only read, and
    // only a regular file (a pipe would never answer).
    MemoXml_->clear();
    try {
        xmlload::FileBytes f(caminho);
        // The read counts bytes and the preview counts characters. Twice the preview's size lets
        // text of up to two bytes per character still fill it, and `left` cuts off the rest. The
        // array is then shortened to what was really read, so the uninitialized tail of a short
        // file never reaches the decoder.
        QByteArray inicio(kTamanhoPrevia * 2, Qt::Uninitialized);
        inicio.truncate(static_cast<qsizetype>(f.read(inicio.data(), inicio.size())));
        MemoXml_->setPlainText(xmlload::decodeXmlText(inicio).left(kTamanhoPrevia));
    } catch (const xmlload::XmlLoadError& e) {
        // Other reading errors just leave the memo empty. The path stays in the field, and the
        // file is read and checked again on "Ok".
        if (e.failure() == xmlload::LoadFailure::NotRegular) aviso(e.message());
    }
}

// Answers the configured folder if it still exists; otherwise it asks for one and saves it to the
// INI file, so that the question does not come back while that folder exists. An empty answer
// means the user gave up, and nothing is written. It opens dialogs, so it has to run on the
// window's thread, before the worker starts.
QString TFrmCarregaXML::pastaXsd(const QString& caminhoIni) {
    const ConfiguracaoImportacao cfg = ConfiguracaoImportacao::deAudespIni(caminhoIni);
    if (!cfg.pastaXsd.isEmpty() && QFileInfo(cfg.pastaXsd).isDir()) return cfg.pastaXsd;
    showMessage(QStringLiteral("Aviso"),
                QStringLiteral("Indique a pasta se encontram os XSDs audesp está instalado!"),
                DialogKind::Warning);
    const QString pasta = opcoes_.escolhePastaXsd(this);
    if (pasta.isEmpty()) return {};
    IniFile ini(caminhoIni);
    ini.writeString(AudespIni::kPathSection, AudespIni::kXsdOficial, QDir::toNativeSeparators(pasta));
    ini.save();
    return pasta;
}

// Common path of the preparation, the load and the deletion: lock the window, store what its end
// does, wrap the work according to the connection it needs, start it and open the wait window.
// `trabalho` runs on the worker; `aoTerminar` runs from the handler of `terminou`, and finds out
// there how the run ended.
void TFrmCarregaXML::naExecucao(const QString& texto, bool anexa,
                                std::function<void(db::Connection*)> trabalho,
                                std::function<void()> aoTerminar) {
    bloqueiaDuranteExecucao(true);
    LblEtapa_->setText(texto);
    // Unlocking comes before `f`. `f` may start the next run, which locks the window again, or
    // return it to idle, which sets its own enabled states; unlocking afterwards would undo either
    // by restoring the old ones.
    aoTerminar_ = [this, f = std::move(aoTerminar)] {
        bloqueiaDuranteExecucao(false);
        f();
    };
    // The work without the database, on the data module's connection lent
    // to the run, or on an attachment of its own to the given connection's
    // database.
    std::function<void()> corpo;
    // Work started without `anexa` gets a null connection and must not use it; the preparation of
    // the file ignores the argument.
    if (!anexa) {
        corpo = [trabalho] { trabalho(nullptr); };
    } else if (!opcoes_.conexao) {
        // The attachment object lives on the worker's stack for as long as the work runs, so the
        // data module's connection is in the run's hands just for that time.
        corpo = [trabalho] {
            const AnexacaoDaExecucao anexacao(DM);
            trabalho(&DM->Conexao);
        };
    } else {
        corpo =
            naPropriaAnexacao(opcoes_.conexao->params(), [trabalho](db::Connection& con) { trabalho(&con); });
    }
    // The chart attachment a step opened is closed at the step's end, still
    // on the worker: a server that stops answering then holds the worker,
    // which the wait window reports and Abandonar drops, never the window.
    if (!opcoes_.conexao)
        corpo = [corpo = std::move(corpo)] {
            // A scope guard, so that the chart connection is closed even when the work throws. The
            // exception goes on to the run afterwards, unchanged.
            const auto fechaPlano = qScopeGuard([] {
                pontoDeTeste("etapa-da-carga-concluida");
                // A run given up closes nothing more: what it used is
                // dropped already, and anything else would wait for the
                // server again.
                if (!DM || !DM->ConexaoPCASP.isOpen() || db::ControleChamadas::trabalhoAbandonado()) return;
                // This runs inside the guard's destructor, where an exception getting out would
                // end the program; a failed close is therefore swallowed here.
                try {
                    DM->ConexaoPCASP.close();
                } catch (const std::exception&) {
                    // Dropped with an abandoned run: the next one opens it again.
                }
            });
            corpo();
        };
    // Started only after `aoTerminar_` is set, so the end of even a very short run finds its
    // handler.
    execucao_->inicia(std::move(corpo));
    new voxa::ui::AguardeExecucao(execucao_, texto, this);
}

// Shared, because the lambda of the work holds it for as long as it needs it, while the method
// that started the run returns earlier.
std::shared_ptr<AcompanhamentoCarga> TFrmCarregaXML::acompanhamentoNaThread() {
    return std::make_shared<AcompanhamentoNaThread>(
        this,
        [this](int feitos, int total) {
            // The range changes only when the total does. A range of 0 to 0 is Qt's busy bar: a
            // total of 0 leaves a bar that is still busy as it is, and otherwise gives 0 to 1
            // rather than making it busy again. With 50 records, the first call sets 0 to 50 and
            // later ones only move the value.
            if (pbCarga_->maximum() != total) pbCarga_->setRange(0, std::max(total, 1));
            // Capped at the total, since the bar ignores a value beyond its range and would stop
            // moving.
            pbCarga_->setValue(std::min(feitos, total));
        },
        [this](const QString& texto) { LblEtapa_->setText(texto); }, &cancelamentoPedido_);
}

// Prepares the file on the worker and hands it to `depois`, or hands over nothing if it was
// missing, refused or cancelled; `preparacaoCancelada_` tells the last case apart. After an
// abandoned run or an unexpected error `depois` is not called at all, since the user has had the
// message and the load must go no further.
void TFrmCarregaXML::validaXml(const QString& caminho, const EscolhaImportacao& e,
                               std::function<void(std::optional<ArquivoPreparado>)> depois) {
    const QFileInfo info(caminho);
    if (!info.exists()) {
        aviso(QStringLiteral("Arquivo Xml não Encontrado!"));
        // Reset here too: left over from an earlier cancelled preparation, it would make
        // `executaCarga` report a cancel instead of a file with errors.
        preparacaoCancelada_ = false;
        depois(std::nullopt);
        return;
    }
    const QString ini = opcoes_.caminhoIni();
    ConfiguracaoImportacao cfg = ConfiguracaoImportacao::deAudespIni(ini);
    cfg.pastaXsd = pastaXsd(ini);
    // "Carregando Arquivo..." and "Validando..." with the progress of the
    // reading, on the worker; Cancelar stops it.
    struct Preparacao {
        std::optional<ArquivoPreparado> arquivo;
        QString falha;
        bool cancelada = false;
    };
    // The result passes from the worker to the end handler through this object, which both lambdas
    // share. The worker writes it, and the window reads it only once the run has ended.
    auto p = std::make_shared<Preparacao>();
    auto acompanhamento = acompanhamentoNaThread();
    naExecucao(
        QStringLiteral("Carregando Arquivo..."), false,
        [p, caminho, e, cfg, acompanhamento](db::Connection*) {
            // A refused file and a cancel are expected outcomes and become data for the end
            // handler. Any other exception leaves the work and comes back through
            // `execucao_->erro()`.
            try {
                p->arquivo = preparaArquivo(caminho, e, cfg, acompanhamento.get());
            } catch (const FalhaImportacao& f) {
                p->falha = f.mensagem();
            } catch (const PreparacaoCancelada&) {
                p->cancelada = true;
            }
        },
        [this, p, depois = std::move(depois)] {
            const db::Execucao::Fim fim = execucao_->fim();
            if (fim == db::Execucao::Fim::Abandonada) {
                aviso(voxa::ui::AguardeExecucao::mensagemAbandonada(*execucao_,
                                                                    voxa::ui::GravacaoDaExecucao::nenhuma()));
                return;
            }
            if (const std::exception_ptr erro = execucao_->erro()) {
                voxa::ui::tratarExcecao(erro);
                return;
            }
            // A cancel may arrive when the file is already prepared. The cancel wins: the file is
            // dropped below, and no question about replacing rows is asked.
            if (fim == db::Execucao::Fim::Cancelada) p->cancelada = true;
            if (p->arquivo && !p->cancelada) MemoXml_->setPlainText(p->arquivo->previa);
            if (!p->falha.isEmpty()) aviso(p->falha);
            preparacaoCancelada_ = p->cancelada;
            if (p->cancelada) p->arquivo.reset();
            depois(std::move(p->arquivo));
        });
}

// Goes from the cheap checks to the costly ones: fields filled in, entity read, then a single
// database read for the court code and the refusal. Each failed check warns, puts the focus where
// it applies and stops, so the deletion or load starts only with a complete choice.
void TFrmCarregaXML::BtnOkClick() {
    if (executando_ || OPERACAO_.isEmpty()) return;
    // No load or deletion over months no longer known: they are read again.
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    if (ArqRef_->currentIndex() < 0) {
        aviso(QStringLiteral("Informe o Tipo de Arquivo!!!"));
        ArqRef_->setFocus();
        return;
    }
    if (MesRef_->currentIndex() < 0) {
        aviso(QStringLiteral("Informe o Mês de Referência!!!"));
        MesRef_->setFocus();
        return;
    }
    const QString texto = EdtEntidade_->text().trimmed();
    if (texto.isEmpty()) {
        aviso(QStringLiteral("Informe a Entidade do VOXA!!!"));
        EdtEntidade_->setFocus();
        return;
    }
    // The entity is the field's: a code whose entity was not read (typed and
    // the field not left, or its read given up) is read now as leaving the
    // field reads it, its warnings and lookup included, and nothing more is
    // done.
    if (entidadeLida_ != texto) {
        leEntidadeDoCampo();
        return;
    }
    const std::optional<int> codigo = codigoDigitado(texto);
    EscolhaImportacao e;
    e.tipo = static_cast<TipoImportacao>(ArqRef_->currentIndex());
    e.mes = MesRef_->currentIndex() + 1;
    e.exercicioAnterior = modo_ == ModoCarga::ExercicioAnterior;
    // Zero stands in for text that is no code; it goes no further than the check of `codigo`
    // below, which refuses it.
    e.entidade = codigo.value_or(0);
    // The settings, the entity's court code, whether its rows may be
    // replaced and its name, in one read on the window's worker.
    struct Lido {
        ClienteCarga cliente;
        int codigoAudesp = 0;
        QString recusa;
        QString nome;
    };
    const std::optional<Lido> lido = naBase<Lido>(
        [e, codigo, rotulo = LblEntidade_->text().trimmed()](DadosJanelaCarga& d, db::Connection& con) {
            Lido l;
            l.cliente = d.cliente();
            // Both early returns leave `codigoAudesp` at 0, so text that is no code and an entity
            // without a court code end in the same warning.
            if (!codigo) return l;
            l.codigoAudesp = d.codigoAudesp(*codigo);
            if (l.codigoAudesp == 0) return l;
            // The refusal depends on the exercise, which is known only from the settings read a
            // few steps above; `e` gets the same value on the window's side once this read is
            // back.
            EscolhaImportacao x = e;
            x.exercicio = l.cliente.exercicio;
            l.recusa = recusaDaEntidade(con, x);
            // The name already on the window is used in the questions that follow; the database is
            // asked only when the label is blank.
            l.nome = rotulo.isEmpty() ? d.nomeEntidade(*codigo) : rotulo;
            return l;
        });
    if (!lido) return; // not read: its end has been told
    cliente_ = lido->cliente;
    e.exercicio = cliente_.exercicio;
    if (!codigo || lido->codigoAudesp == 0) {
        aviso(QStringLiteral("Informe o Código do Audesp para a Entidade ") + texto + QStringLiteral(" !!!"));
        EdtEntidade_->setFocus();
        return;
    }
    // The prefeitura's own rows are never replaced nor deleted here.
    if (!lido->recusa.isEmpty()) {
        aviso(lido->recusa);
        EdtEntidade_->setFocus();
        return;
    }
    if (OPERACAO_ == QLatin1String("E"))
        executaExclusao(e, lido->nome);
    else
        executaCarga(e, lido->nome);
    // Hidden however the call came back, so also when the user answered no to the question.
    PMeses_->hide();
}

void TFrmCarregaXML::executaExclusao(const EscolhaImportacao& e, const QString& nome) {
    if (!askYesNo(QStringLiteral("Deseja realmente excluir os registros de ") + ArqRef_->currentText() +
                      QStringLiteral(" referente ao mês de ") + MesRef_->currentText() +
                      QStringLiteral(" pertencente a entidade ") + nome + QStringLiteral("?"),
                  kAtencao))
        return;
    // The deletion on the worker with its own attachment.
    auto falha = std::make_shared<std::exception_ptr>();
    auto consulta = opcoes_.consulta;
    auto mapeamento = opcoes_.mapeamento;
    naExecucao(
        QStringLiteral("Excluindo os registros..."), true,
        [e, falha, consulta, mapeamento](db::Connection* con) {
            try {
                CargaImportacao(*con, consulta, mapeamento).exclui(e);
            } catch (const FalhaImportacao&) {
                *falha = std::current_exception();
            } catch (const db::FbError& erro) {
                // A cancel or an abandon is the run's end, not a refusal; so
                // is a commit sent without an answer (the database may hold
                // the deletion).
                if (db::falhaDoCancelamento(erro) || erro.confirmacaoIncerta()) throw;
                *falha = std::current_exception();
            } catch (const EmUsoPorOutraEstacao&) {
                *falha = std::current_exception();
            }
        },
        [this, falha] {
            // The order of the tests matters: a cancelled run usually ends with a database error
            // as well, and testing the error first would report a failure where the user had asked
            // to stop. The refusal comes last, for runs that ended normally.
            const db::Execucao::Fim fim = execucao_->fim();
            if (fim == db::Execucao::Fim::Abandonada) {
                aviso(voxa::ui::AguardeExecucao::mensagemAbandonada(
                    *execucao_, voxa::ui::GravacaoDaExecucao::alteracao(*execucao_)));
                return;
            }
            if (fim == db::Execucao::Fim::Cancelada) {
                aviso(QStringLiteral("Operação Cancelada!!!"));
                return;
            }
            if (execucao_->erro()) {
                voxa::ui::AguardeExecucao::avisaFimSemSucesso(
                    *execucao_, voxa::ui::GravacaoDaExecucao::alteracao(*execucao_));
                return;
            }
            // After a refusal, the window stays in its mode with type, month and entity in place,
            // so the user can correct and try again; only a deletion that succeeded goes back to
            // idle.
            if (*falha) {
                try {
                    std::rethrow_exception(*falha);
                } catch (const FalhaImportacao& f) {
                    aviso(f.mensagem());
                } catch (const db::FbError& erro) {
                    showError(QStringLiteral("Erro ao Excluir os Registros!!!\n\n") +
                                  mensagemDoErro(erro).trimmed(),
                              kAtencao);
                } catch (const EmUsoPorOutraEstacao& erro) {
                    aviso(erro.message());
                } catch (...) {
                    voxa::ui::tratarExcecao(std::current_exception());
                }
                return;
            }
            voltaAoRepouso();
            BtnCancel_->setText(QStringLiteral("Fecha&r"));
            showMessage(kAtencao, QStringLiteral("Registros do Excluídos com Sucesso!!!"),
                        DialogKind::Information);
        });
}

// A load takes two runs in a row: `validaXml` prepares the file, and its callback, back on the
// window's thread, asks for confirmation and starts the second run with `carrega`. Nothing is
// written to the database before that second run.
void TFrmCarregaXML::executaCarga(const EscolhaImportacao& e, const QString& nome) {
    const QString caminho = EdtLocal_->text().trimmed();
    if (caminho.isEmpty()) {
        aviso(QStringLiteral("Informe o Arquivo XML de ") + ArqRef_->currentText() + QStringLiteral("!!!"));
        EdtLocal_->setFocus();
        return;
    }
    // The callback is called when the preparation ends, by which time the caller's `e` and this
    // method's `caminho` may be gone, so everything it needs is copied.
    validaXml(caminho, e, [this, e, nome, caminho](std::optional<ArquivoPreparado> arquivo) {
        if (!arquivo) {
            aviso(preparacaoCancelada_
                      ? QStringLiteral("Operação Cancelada!!!")
                      : QStringLiteral("Operação Cancelada!!!\nArquivo com Erros, verifique!!!"));
            return;
        }
        if (!askYesNo(
                QStringLiteral("O dados já incluidos de ") + ArqRef_->currentText() +
                    QStringLiteral(" do mês de ") + MesRef_->currentText() +
                    QStringLiteral(" pertencente a entidade ") + nome +
                    QStringLiteral(" serão excluídos para a Importação!!!\nDeseja realmente continuar?"),
                kAtencao))
            return;
        // Only this type has its path checked against the chosen month. The check comes after the
        // confirmation but before `carrega`, so a mismatch leaves the loaded rows untouched.
        if (e.tipo == TipoImportacao::Cadastros && !caminhoDoMes(caminho, e.mes)) {
            aviso(QStringLiteral("Arquivo XML não é referente ao Mês Selecionado!!!"));
            MesRef_->setFocus();
            return;
        }
        carrega(std::move(*arquivo), e);
    });
}

void TFrmCarregaXML::carrega(ArquivoPreparado arquivo, const EscolhaImportacao& e) {
    // The load on its worker with its own attachment; the window shows its
    // progress meanwhile.
    auto preparado = std::make_shared<ArquivoPreparado>(std::move(arquivo));
    // An outer pointer shared with the worker, around a value that stays empty until the load
    // returns. `resultado_` keeps it for `cargaTerminou`, which can thus tell a load that gave an
    // answer from one that ended by an exception.
    auto resultado = std::make_shared<std::optional<ResultadoCarga>>();
    resultado_ = resultado;
    auto acompanhamento = acompanhamentoNaThread();
    auto consulta = opcoes_.consulta;
    auto mapeamento = opcoes_.mapeamento;
    // The lambda copies the pointers and also `e`, although `e` is a reference parameter here, so
    // the worker depends on nothing belonging to the caller. Exceptions are not caught: they
    // become the run's error, which `cargaTerminou` looks at.
    naExecucao(
        QStringLiteral("Carregando XML..."), true,
        [=](db::Connection* con) {
            *resultado =
                CargaImportacao(*con, consulta, mapeamento).carrega(*preparado, e, acompanhamento.get());
        },
        [this] { cargaTerminou(); });
}

// Combines two sources: how the run ended and what the load answered. An abandoned run is told
// first and its answer is not looked at, and an error without a cancel gets its own warning; what
// is left comes down to one situation for the switch.
void TFrmCarregaXML::cargaTerminou() {
    const db::Execucao::Fim fim = execucao_->fim();
    if (fim == db::Execucao::Fim::Abandonada) {
        aviso(voxa::ui::AguardeExecucao::mensagemAbandonada(
            *execucao_, voxa::ui::GravacaoDaExecucao::alteracao(*execucao_)));
        return;
    }
    ResultadoCarga r;
    if (resultado_ && *resultado_) r = **resultado_;
    if (execucao_->erro()) {
        if (fim != db::Execucao::Fim::Cancelada) {
            voxa::ui::AguardeExecucao::avisaFimSemSucesso(
                *execucao_, voxa::ui::GravacaoDaExecucao::alteracao(*execucao_));
            return;
        }
        r.situacao = ResultadoCarga::Situacao::Cancelada;
    } else if (fim == db::Execucao::Fim::Cancelada && r.situacao != ResultadoCarga::Situacao::Gravada) {
        // A cancel that arrives after the load has answered `Gravada` changes nothing: the records
        // are stored, and telling the user that none were would be false.
        r.situacao = ResultadoCarga::Situacao::Cancelada;
    }

    using Situacao = ResultadoCarga::Situacao;
    switch (r.situacao) {
    case Situacao::Gravada:
        // Only a stored load clears the window. In the other cases the choices and the path stay,
        // ready for another attempt.
        voltaAoRepouso();
        BtnCancel_->setText(QStringLiteral("Fecha&r"));
        showMessage(kAtencao, QStringLiteral("Registros do XML Gravados com Sucesso!!!"),
                    DialogKind::Information);
        break;
    case Situacao::Parada:
        aviso(r.mensagem);
        break;
    case Situacao::ErroGravacao:
        if (!r.erroDescritor.isEmpty())
            showMessage(kAtencao,
                        QStringLiteral("Atenção: O seguinte erro ocorreu: \n\n") + r.erroDescritor +
                            QStringLiteral("\n\nOperação Cancelada !!!"),
                        DialogKind::Plain);
        showError(QStringLiteral("Erro ao Gravar os Registros do XML!!!\n\n") +
                      r.erros.join(QLatin1Char('\n')),
                  kAtencao);
        break;
    case Situacao::Cancelada:
        aviso(
            QStringLiteral("Operação Cancelada!!!\nNenhum registro do arquivo foi gravado; a carga anterior "
                           "foi mantida."));
        break;
    }
}

// During a load only Cancelar stays live; it stops the run.
void TFrmCarregaXML::bloqueiaDuranteExecucao(bool bloquear) {
    static const char* const kHabilitado = "habilitadoAntesDaCarga";
    // Set before any widget is disabled, because the entity field losing its focus on the way must
    // already find a run going on.
    executando_ = bloquear;
    // Cleared on locking and on unlocking, so a cancel meant for one run can't stop the next.
    cancelamentoPedido_ = false;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == BtnCancel_ || w == PnlCarga_) continue;
        if (bloquear) {
            // Each widget's own state is remembered rather than enabling everything at the end: a
            // type locked by the mode was disabled before the run and is disabled again after it.
            // A widget without the property was not there when the window was locked, and is left
            // as it is.
            w->setProperty(kHabilitado, w->isEnabled());
            w->setEnabled(false);
        } else if (w->property(kHabilitado).isValid()) {
            w->setEnabled(w->property(kHabilitado).toBool());
        }
    }
    // A range of 0 to 0 shows a busy bar until the first count of records arrives.
    pbCarga_->setRange(0, 0);
    PnlCarga_->setVisible(bloquear);
    // Lets the window paint itself locked before the run starts. Clicks waiting in the queue are
    // handled here too, with `executando_` already set.
    if (bloquear) QApplication::processEvents();
}

// One button, three meanings: during a run it asks the run to stop, in idle it closes the window,
// and in an open mode it drops the choices and returns to idle, where a second click closes.
void TFrmCarregaXML::BtnCancelClick() {
    if (executando_) {
        // The flag is set even if no run is in progress yet: a click handled while the window is
        // being locked comes before the start, and the preparation or load then finds the request
        // through `AcompanhamentoNaThread`. The window stays locked until the run's end unlocks
        // it.
        cancelamentoPedido_ = true;
        if (execucao_->emAndamento()) execucao_->cancela();
        return;
    }
    if (BtnIncluir_->isEnabled()) {
        PMeses_->hide();
        QDialog::reject();
        return;
    }
    // Every unit of work owns its transaction: none is open between runs.
    voltaAoRepouso();
    BtnCancel_->setText(QStringLiteral("Fecha&r"));
}

void TFrmCarregaXML::reject() {
    // Closing the window (Esc, the title bar) during a load stops the load.
    if (executando_) {
        // The window stays open after this: the run has to end and tell its result first, and
        // closing then takes another attempt.
        cancelamentoPedido_ = true;
        if (execucao_->emAndamento()) execucao_->cancela();
        return;
    }
    QDialog::reject();
}

// Shows the window modally and returns once it is closed. The mode is set before `exec`, whose
// first show reads it, and the window is destroyed on return instead of staying with `dono` until
// that one goes.
void abreCarregaXml(QWidget* dono, ModoCarga modo, OpcoesCarregaXml opcoes) {
    auto janela = std::make_unique<TFrmCarregaXML>(std::move(opcoes), dono);
    janela->setModo(modo);
    janela->exec();
}

} // namespace voxa::importacao::ui
