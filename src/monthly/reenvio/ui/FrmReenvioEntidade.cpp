// TFrmReenvioEntidade.
#include "monthly/reenvio/ui/FrmReenvioEntidade.h"

#include "core/base/Encaminhador.h"
#include "core/db/Execucao.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "core/writer/Sistema.h"
#include "gui/Aguarde.h"
#include "gui/AguardeExecucao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/PesquisaEmpresa.h"
#include "gui/widgets/CamposDigitados.h"
#include "monthly/reenvio/SqlReenvio.h"
#include "monthly/reenvio/ui/FrmRelacionaReenvio.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace voxa::monthly::reenvio::ui {

namespace {

// What the run on the worker shows, queued for the window's thread; the
// wait window stands for the run's own.
class TelaReenvioNaThread : public TelaReenvioEntidade {
public:
    // Keeps a plain pointer to the window, so the window must stay alive while the run can still
    // post. The destructor of TFrmReenvioEntidade sees to that by deleting execucao_ first.
    explicit TelaReenvioNaThread(TFrmReenvioEntidade* janela)
        : para_(janela)
        , janela_(janela) {}
    // The log is captured by value: the call runs later on the window's thread, while the run may
    // already be changing its own vector.
    void logAlterado(const std::vector<LinhaLogReenvio>& log) override {
        para_.posta([j = janela_, log] { j->logAlterado(log); });
    }
    void status(const QString& texto) override {
        para_.posta([j = janela_, texto] { j->status(texto); });
    }
    // Uses postaUltimo instead of posta, with key 0 here and key 1 for the total, so the values of
    // the two bars are kept apart.
    void progresso(int valor, int maximo) override {
        para_.postaUltimo(0, [j = janela_, valor, maximo] { j->progresso(valor, maximo); });
    }
    void progressoTotal(int valor, int maximo) override {
        para_.postaUltimo(1, [j = janela_, valor, maximo] { j->progressoTotal(valor, maximo); });
    }
    // First step at the end of a run, ahead of execucaoTerminou, which may redraw the same file
    // list.
    void corta() { para_.corta(); }

private:
    Encaminhador para_;
    TFrmReenvioEntidade* janela_;
};

} // namespace

// Sets up two workers with separate duties: execucao_ runs the generation and leituras_ looks up
// the entity typed, so neither job occupies the other's worker. The lookup, the import and the
// marking window are std::function members, which whoever creates the window may replace after
// construction.
TFrmReenvioEntidade::TFrmReenvioEntidade(db::Connection& con, const QString& arquivoIni, QWidget* parent)
    : QDialog(parent)
    , con_(con)
    , arquivoIni_(arquivoIni)
    , gerador_(con, arquivoIni, this)
    , execucao_(new db::Execucao(this))
    , leituras_(new db::Execucao(this)) {
    setObjectName(QStringLiteral("FrmReenvioEntidade"));
    setWindowTitle(QStringLiteral("Vederer EVE Varavo (Vrs: ") + VERSAO_EXE(QString()) + QStringLiteral(")"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho =
        new QLabel(QStringLiteral("Reenvio dos Cadastros Contábeis das Entidades (Exceto Prefeitura)"), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);

    auto* campos = new QFormLayout;
    auto* linhaEntidade = new QHBoxLayout;
    editempresa = new QLineEdit(this);
    editempresa->setObjectName(QStringLiteral("editempresa"));
    btnconsultaPre = new QToolButton(this);
    btnconsultaPre->setObjectName(QStringLiteral("btnconsultaPre"));
    btnconsultaPre->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    btnconsultaPre->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    labelempresa = new QLabel(this);
    labelempresa->setObjectName(QStringLiteral("labelempresa"));
    linhaEntidade->addWidget(editempresa);
    linhaEntidade->addWidget(btnconsultaPre);
    linhaEntidade->addWidget(labelempresa, 1);
    campos->addRow(QStringLiteral("Entidade"), linhaEntidade);
    RzMes = new QComboBox(this);
    RzMes->setObjectName(QStringLiteral("RzMes"));
    RzMes->addItems(mesesReenvioEntidade());
    RzMes->setCurrentIndex(-1);
    campos->addRow(QStringLiteral("Mês de Referência"), RzMes);
    raiz->addLayout(campos);

    lblarqatu = new QLabel(this);
    lblarqatu->setObjectName(QStringLiteral("lblarqatu"));
    raiz->addWidget(lblarqatu);
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("progresso"));
    progresso_->setTextVisible(false);
    progtotal = new QProgressBar(this);
    progtotal->setObjectName(QStringLiteral("progtotal"));
    progtotal->setFormat(QStringLiteral("%p%"));
    // Only a starting scale: progressoTotal sets the maximum again with each value it receives.
    progtotal->setMaximum(11);
    progtotal->setValue(0);
    raiz->addWidget(progresso_);
    raiz->addWidget(progtotal);

    lstArqs = new QTableWidget(0, 3, this);
    lstArqs->setObjectName(QStringLiteral("lstArqs"));
    lstArqs->setHorizontalHeaderLabels(
        {QStringLiteral("Nome"), QStringLiteral("Regs."), QStringLiteral("Descrição")});
    lstArqs->setColumnWidth(0, 320);
    lstArqs->setColumnWidth(2, 210);
    // The table mirrors the log and logAlterado replaces its items on each call, so text typed
    // into a cell would be lost.
    lstArqs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstArqs->verticalHeader()->hide();
    raiz->addWidget(new QLabel(QStringLiteral("Log Arquivos"), this));
    raiz->addWidget(lstArqs, 1);
    raiz->addWidget(
        new QLabel(QStringLiteral("Arquivo Gerado com Sucesso · Dados incorretos no arquivo XML · "
                                  "Problemas ao Recuperar os Dados · Arquivo sendo Preenchido"),
                   this));

    auto* botoes = new QHBoxLayout;
    btngerar = new QPushButton(QStringLiteral("Gerar arquivos"), this);
    btngerar->setObjectName(QStringLiteral("btngerar"));
    RzBitBtn2 = new QPushButton(QStringLiteral("Carrega XML Entidades"), this);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    RzBitBtn3 = new QPushButton(QStringLiteral("Relaciona Cadastros"), this);
    RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
    botoes->addWidget(btngerar);
    botoes->addWidget(RzBitBtn2);
    botoes->addWidget(RzBitBtn3);
    botoes->addStretch();
    raiz->addLayout(botoes);
    resize(720, 560);

    pesquisaEntidade = [this](QWidget* dono) -> std::optional<std::pair<QString, QString>> {
        voxa::ui::TFrmPesquisaEmpresa lookup(con_, dono);
        lookup.setCommandText(sql::entidadesNaoGeradas());
        // Accepting the lookup without an entity counts the same as cancelling it, so the caller
        // never receives an empty code.
        if (lookup.exec() != QDialog::Accepted || lookup.empresa().isEmpty()) return std::nullopt;
        return std::make_pair(lookup.empresa(), lookup.nome());
    };
    relacionaCadastros = [this](QWidget* dono) {
        TFrmRelacionaReenvio janela(con_, dono);
        janela.exec();
    };
    connect(btnconsultaPre, &QToolButton::clicked, this, [this] { btnconsultaPreClick(); });
    // The returned object is kept because the destructor has to delete it before the window starts
    // closing down.
    saidaEmpresa_ = voxa::ui::aoSair(editempresa, [this] { editempresaExit(); });
    connect(btngerar, &QPushButton::clicked, this, [this] { btngerarClick(); });
    // carregaXml gets no default here; until the program supplies one, the button does nothing.
    connect(RzBitBtn2, &QPushButton::clicked, this, [this] {
        if (carregaXml) carregaXml(this);
    });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] {
        if (relacionaCadastros) relacionaCadastros(this);
    });
}

// The deletions are explicit because Qt would delete these children only in the base class
// destructor, after Entidade, log_ and the other members are gone, while a run or a focus change
// could still use them. A child deleted here leaves its parent's list, so it is not deleted twice.
TFrmReenvioEntidade::~TFrmReenvioEntidade() {
    // The window's closing takes the focus from the entity field: that is
    // no exit to read for.
    delete saidaEmpresa_;
    // A run or read still going ends (cancelled) before the window goes.
    delete execucao_;
    delete leituras_;
}

// Fills the field, the label and Entidade together, so that the next exit from the field finds the
// code already known: with 12 chosen, both text and Entidade are 12 and nothing is read.
// Cancelling leaves all three as they were.
void TFrmReenvioEntidade::btnconsultaPreClick() {
    if (!pesquisaEntidade) return;
    if (const auto e = pesquisaEntidade(this)) {
        editempresa->setText(e->first);
        labelempresa->setText(e->first + u' ' + e->second);
        Entidade = e->first;
    }
    if (editempresa->isEnabled()) editempresa->setFocus();
}

// Keeps Entidade in step with the text typed. An empty field clears it, a code already known is
// accepted as it stands, and another code is read: found, it fills the label and Entidade; not
// found, it opens the lookup.
void TFrmReenvioEntidade::editempresaExit() {
    const QString codigo = editempresa->text().trimmed();
    if (codigo.isEmpty()) {
        labelempresa->clear();
        Entidade.clear();
        return;
    }
    // Saves a reading each time the focus merely passes through the field. The comparison is by
    // text: if 007 were typed and the entity came back as 7, the next exit would read it again.
    if (codigo == Entidade) return;
    // Read on the window's worker; not read (its end has been told): no
    // entity, and no lookup opens.
    const std::optional<std::optional<std::pair<QString, QString>>> lida =
        voxa::ui::leNoTrabalhador<std::optional<std::pair<QString, QString>>>(
            *leituras_, this, con_.params(), [ini = arquivoIni_, codigo](db::Connection& con) {
                // Runs on the worker, so it builds its own ReenvioEntidade on the connection it is
                // given, from copies of the file path and the code. gerador_ is tied to the
                // window's connection and is not used here.
                return ReenvioEntidade(con, ini).entidadeNaoGerada(codigo);
            });
    // The two optionals mean different things: the outer one is empty when the reading did not end
    // well, the inner one when it did and found no entity. Only the second case opens the lookup.
    if (!lida) {
        labelempresa->clear();
        Entidade.clear();
        return;
    }
    if (const auto& e = *lida) {
        labelempresa->setText(e->first + u' ' + e->second);
        Entidade = e->first;
        return;
    }
    // Cleared before the lookup opens, because cancelling it changes nothing and would otherwise
    // leave the entity of an earlier code beside the new text.
    labelempresa->clear();
    Entidade.clear();
    btnconsultaPreClick();
    // A code that names no entity keeps the focus: a command clicked does
    // not act.
    voxa::ui::voltaFoco(editempresa);
}

// Off for the whole run and on again in execucaoTerminou, so the fields on screen keep matching
// the request that was started.
void TFrmReenvioEntidade::habilita(bool sim) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{editempresa, btnconsultaPre, RzMes, btngerar, RzBitBtn2, RzBitBtn3})
        w->setEnabled(sim);
}

// Takes a snapshot of the fields, starts the run on the worker and returns at once; the result
// arrives through `terminou`. The fields are not checked here: a missing month goes along as index
// -1, and a run that generates nothing reports false.
void TFrmReenvioEntidade::btngerarClick() {
    if (execucao_->emAndamento()) return;
    habilita(false);
    // Read here because widgets may be touched only from the window's thread, and the job below
    // runs on another.
    const PedidoReenvioEntidade p{editempresa->text(), Entidade, labelempresa->text(), RzMes->currentIndex()};
    // Shared by the job and the `terminou` connection, as is the flag below, so both stay valid
    // for whichever of the two lets go last.
    auto tela = std::make_shared<TelaReenvioNaThread>(this);
    auto gerado = std::make_shared<std::atomic<bool>>(false);
    // Without this the connection of the previous run would remain, and the end of a second run
    // would call execucaoTerminou twice, once with the old run's flag.
    QObject::disconnect(execucao_, &db::Execucao::terminou, this, nullptr);
    // The flag starts as false and is set only when gerar returns, so a run that stops before that
    // point counts as not generated. The connection is made before inicia, so the end cannot be
    // missed.
    connect(execucao_, &db::Execucao::terminou, this, [this, tela, gerado] {
        tela->corta();
        execucaoTerminou(*gerado);
    });
    const QString ini = arquivoIni_;
    const QDate hoje = gerador_.hoje;
    // The job captures copies, never the window itself, and reaches the screen only through
    // `tela`. `hoje` is copied from gerador_ so that the run works with the window's date.
    execucao_->inicia(naPropriaAnexacao(con_.params(), [tela, gerado, p, ini, hoje](db::Connection& con) {
        ReenvioEntidade run(con, ini, tela.get());
        run.hoje = hoje;
        *gerado = run.gerar(p);
    }));
    new voxa::ui::AguardeExecucao(execucao_, QStringLiteral("Gerando o arquivo..."), this);
}

// The controls come back on first, since the setFocus at the end has no effect on a disabled
// field.
void TFrmReenvioEntidade::execucaoTerminou(bool gerado) {
    habilita(true);
    // A run given up drew nothing here from then on (its worker no longer
    // reaches the window): the file it left in progress shows as not
    // generated.
    if (execucao_->cortada()) {
        // Changes a copy and hands it to logAlterado, which both stores it in log_ and redraws the
        // table. Rows in other states keep theirs.
        std::vector<LinhaLogReenvio> log = log_;
        for (LinhaLogReenvio& l : log)
            if (l.estado == kPreenchendo) l.estado = kFalhou;
        logAlterado(log);
    }
    voxa::ui::AguardeExecucao::avisaFimSemSucesso(*execucao_, voxa::ui::GravacaoDaExecucao::nenhuma());
    // The focus goes to the entity field only when a month is chosen and the entity is what is
    // lacking: the text is blank, or it is filled but Entidade is empty.
    if (!gerado && RzMes->currentIndex() >= 0 &&
        (editempresa->text().trimmed().isEmpty() || Entidade.isEmpty()))
        editempresa->setFocus();
}

// Redraws the whole table from the log and keeps a copy, which execucaoTerminou needs if the run
// is given up. setItem hands each item to the table, which deletes the one it replaces.
void TFrmReenvioEntidade::logAlterado(const std::vector<LinhaLogReenvio>& log) {
    log_ = log;
    lstArqs->setRowCount(static_cast<int>(log.size()));
    // The position is the state number: 0 shows the error icon, 1 the check mark and 2 the reload
    // arrow.
    const QStyle::StandardPixmap imagens[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_DialogApplyButton,
                                              QStyle::SP_BrowserReload};
    for (int i = 0; i < static_cast<int>(log.size()); ++i) {
        const LinhaLogReenvio& l = log[i];
        auto* nome = new QTableWidgetItem(l.nome);
        // Clamping keeps the index inside the three icons: a state of -1 would show the first and
        // 5 the last.
        nome->setIcon(style()->standardIcon(imagens[std::clamp(l.estado, 0, 2)]));
        // The state is stored unclamped, so code can read from the item what the icon only hints
        // at.
        nome->setData(Qt::UserRole, l.estado);
        lstArqs->setItem(i, 0, nome);
        lstArqs->setItem(i, 1, new QTableWidgetItem(QString::number(l.registros)));
        lstArqs->setItem(i, 2, new QTableWidgetItem(l.descricao));
    }
    if (!log.empty()) lstArqs->scrollToBottom();
}

void TFrmReenvioEntidade::status(const QString& texto) {
    lblarqatu->setText(texto);
}

void TFrmReenvioEntidade::progresso(int valor, int maximo) {
    // Range first, then value: QProgressBar ignores a value above its maximum, so 15 of 20 would
    // be lost on a bar still at 10. The floor of 1 avoids the range 0 to 0, which Qt draws as a
    // busy indicator.
    progresso_->setMaximum(std::max(maximo, 1));
    progresso_->setValue(valor);
}

// The maximum is used as received, and the bar writes the percentage from it: 3 of 11 shows 27%.
void TFrmReenvioEntidade::progressoTotal(int valor, int maximo) {
    progtotal->setMaximum(maximo);
    progtotal->setValue(valor);
}

void TFrmReenvioEntidade::aguarde(bool, const QString&) {
    // The run's wait window (AguardeExecucao) is shown while it goes on.
}

void TFrmReenvioEntidade::processaEventos() {
    // The run is on the worker: the window's thread handles its events.
}

} // namespace voxa::monthly::reenvio::ui
