/*
 * Prints the ledger of an account through a dialog that gathers the account, period, entity,
 * launch kinds and other filters. Leaving a code field looks its name up on a worker and, when
 * there is none, opens the matching search and returns the focus. Printing turns the widgets into
 * a filter, reads the data, header, signatures and layouts in one worker pass, then builds the
 * report and shows it. Optional function members can stand in for the searches, the header, the
 * signatures and the preview. The trial-balance window reaches the same code without showing the
 * dialog: it is constructed, filled from a request and printed, in that order.
 */
#include "trialbalance/razao/FrmRazao.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "core/session/Globals.h"
#include "core/session/LogoCliente.h"
#include "core/session/TDM.h"
#include "core/writer/Sistema.h"
#include "core/writer/Texto.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/PesquisaEmpresa.h"
#include "lookups/Cadastros.h"
#include "lookups/ui/FrmPesquisaCadastro.h"
#include "trialbalance/assinaturas/FDefineAssina.h"
#include "trialbalance/razao/SqlRazao.h"
#include "trialbalance/relatorios/FRelatorioImp.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"
#include "trialbalance/ui/LocalizaBalco.h"
#include "trialbalance/ui/LocalizaEmpGrupo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxa::trialbalance::razao {

namespace {

// The parent widget owns the button and deletes it, so the pointer is not to be deleted by whoever
// keeps it. The same goes for `caixa` below.
QToolButton* botaoPesquisa(QWidget* pai, const char* nome) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    return b;
}

QLineEdit* caixa(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// Gives the first column of the first row, trimmed, or no value when the query returns no row. The
// values are bound in the order of the placeholders. It opens its own short read-only transaction,
// so several calls may follow each other on one connection.
std::optional<QString> primeiro(db::Connection& con, const QString& sqlTexto,
                                const std::vector<db::Value>& v) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sqlTexto);
    st.bindAll(v);
    auto rs = st.query();
    std::optional<QString> r;
    if (rs.next()) r = rs.toString(0).trimmed();
    return r;
}

} // namespace

// Builds the widgets, connects them and ends with the read of the launch kinds, so constructing
// the dialog already waits for the database. Whoever creates it can ask tiposLidos() whether that
// read went well.
TFrmRazao::TFrmRazao(db::Connection& con, QWidget* parent)
    : QDialog(parent)
    , con_(con)
    , dmRelatorios_(std::make_unique<relatorios::TdmRelatorios>(con))
    , leituras_(new db::Execucao(this)) {
    setObjectName(QStringLiteral("FrmRazao"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    v->addLayout(f);

    auto* linhaConta = new QHBoxLayout;
    dbbalco_ = caixa(this, "dbbalco");
    btnconsulta_ = botaoPesquisa(this, "btnconsulta");
    Titco_ = new QLabel(this);
    Titco_->setObjectName(QStringLiteral("Titco"));
    linhaConta->addWidget(dbbalco_);
    linhaConta->addWidget(btnconsulta_);
    linhaConta->addWidget(Titco_, 1);
    f->addRow(QStringLiteral("Conta:"), linhaConta);

    auto* linhaVinculo = new QHBoxLayout;
    edVingrupo_ = caixa(this, "edVingrupo");
    edVinCodigo_ = caixa(this, "edVinCodigo");
    btnconsultaPre_ = botaoPesquisa(this, "btnconsultaPre");
    LGRUPO_ = new QLabel(this);
    LCODIGO_ = new QLabel(this);
    linhaVinculo->addWidget(edVingrupo_);
    linhaVinculo->addWidget(edVinCodigo_);
    linhaVinculo->addWidget(btnconsultaPre_);
    linhaVinculo->addWidget(LGRUPO_, 1);
    linhaVinculo->addWidget(LCODIGO_, 1);
    f->addRow(QStringLiteral("Vínculo:"), linhaVinculo);

    EdPag_ = caixa(this, "EdPag");
    // The same value that filtro() falls back to when the text is not a number.
    EdPag_->setText(QStringLiteral("1"));
    EdPag_->setToolTip(QStringLiteral("Informe o número inicial para a primeira página"));
    f->addRow(QStringLiteral("Página inicial:"), EdPag_);

    auto* linhaPeriodo = new QHBoxLayout;
    de_ = new voxa::ui::CampoData(this);
    de_->setObjectName(QStringLiteral("de"));
    ate_ = new voxa::ui::CampoData(this);
    ate_->setObjectName(QStringLiteral("ate"));
    linhaPeriodo->addWidget(de_);
    linhaPeriodo->addWidget(new QLabel(QStringLiteral("a"), this));
    linhaPeriodo->addWidget(ate_);
    f->addRow(QStringLiteral("Período:"), linhaPeriodo);

    CheckListBox1_ = new QListWidget(this);
    CheckListBox1_->setObjectName(QStringLiteral("CheckListBox1"));
    f->addRow(QStringLiteral("Tipos de lançamento:"), CheckListBox1_);

    auto* entidades = new QGroupBox(this);
    auto* he = new QHBoxLayout(entidades);
    // The button ids 0, 1 and 2 are a contract: REntidadeClick picks the panel by them, btnokClick
    // tests for 1, and filtro() casts the id to Escopo. Reordering the options means changing all
    // three.
    REntidade_ = new QButtonGroup(this);
    const char* opcoes[] = {"Consolidado", "Entidade", "Grupo"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(opcoes[i]), entidades);
        REntidade_->addButton(r, i);
        he->addWidget(r);
    }
    REntidade_->button(0)->setChecked(true);
    PAINELEMPRESA_ = new QWidget(this);
    auto* pe = new QHBoxLayout(PAINELEMPRESA_);
    editempresa_ = caixa(PAINELEMPRESA_, "editempresa");
    SPCONSULTAENT_ = botaoPesquisa(PAINELEMPRESA_, "SPCONSULTAENT");
    labelEmpresa_ = new QLabel(PAINELEMPRESA_);
    pe->addWidget(editempresa_);
    pe->addWidget(SPCONSULTAENT_);
    pe->addWidget(labelEmpresa_, 1);
    PAINELGRUPO_ = new QWidget(this);
    auto* pg = new QHBoxLayout(PAINELGRUPO_);
    edgrupo_ = caixa(PAINELGRUPO_, "edgrupo");
    spGrupo_ = botaoPesquisa(PAINELGRUPO_, "spGrupo");
    LBLGRUPO_ = new QLabel(PAINELGRUPO_);
    pg->addWidget(edgrupo_);
    pg->addWidget(spGrupo_);
    pg->addWidget(LBLGRUPO_, 1);
    // Both panels start hidden to match option 0, checked above; checking a button from code does
    // not emit idClicked, so REntidadeClick has not run.
    PAINELEMPRESA_->setVisible(false);
    PAINELGRUPO_->setVisible(false);
    he->addWidget(PAINELEMPRESA_, 1);
    he->addWidget(PAINELGRUPO_, 1);
    f->addRow(QStringLiteral("Entidade:"), entidades);

    auto* linhaBanco = new QHBoxLayout;
    EDCONTA_ = caixa(this, "EDCONTA");
    BTNCONTA_ = botaoPesquisa(this, "BTNCONTA");
    linhaBanco->addWidget(EDCONTA_);
    linhaBanco->addWidget(BTNCONTA_);
    f->addRow(QStringLiteral("Conta bancária:"), linhaBanco);

    COMBOISF_ = new QComboBox(this);
    COMBOISF_->setObjectName(QStringLiteral("COMBOISF"));
    COMBOISF_->addItems({QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("-")});
    COMBOISF_->setEditable(true);
    // Adding items to an empty combo box selects the first one, "F". Clearing the text makes the
    // dialog start without an ISF filter.
    COMBOISF_->setCurrentText(QString());
    f->addRow(QStringLiteral("ISF:"), COMBOISF_);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnok_ = new QPushButton(QStringLiteral("&Imprimir"), this);
    btncancel_ = new QPushButton(QStringLiteral("Cancela&r"), this);
    botoes->addWidget(btnok_);
    botoes->addWidget(btncancel_);
    v->addLayout(botoes);

    connect(btnok_, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(btncancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnconsulta_, &QToolButton::clicked, this, &TFrmRazao::btnconsultaClick);
    connect(btnconsultaPre_, &QToolButton::clicked, this, &TFrmRazao::btnconsultaPreClick);
    connect(SPCONSULTAENT_, &QToolButton::clicked, this, &TFrmRazao::SPCONSULTAENTClick);
    connect(spGrupo_, &QToolButton::clicked, this, &TFrmRazao::spGrupoClick);
    connect(BTNCONTA_, &QToolButton::clicked, this, &TFrmRazao::BTNCONTAClick);
    // idClicked comes from the user's clicks alone, which is why setEntidade calls REntidadeClick
    // itself.
    connect(REntidade_, &QButtonGroup::idClicked, this, [this](int) { REntidadeClick(); });
    // A code that names nothing opens its lookup and keeps the focus: a
    // command clicked meanwhile does not act (voxa::ui::aoSair).
    voxa::ui::aoSair(dbbalco_, [this] { dbbalcoExit(); });
    voxa::ui::aoSair(edVingrupo_, [this] { edVingrupoExit(); });
    voxa::ui::aoSair(edVinCodigo_, [this] { edVinCodigoExit(); });
    voxa::ui::aoSair(editempresa_, [this] { editempresaExit(); });
    voxa::ui::aoSair(edgrupo_, [this] { edgrupoExit(); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{dbbalco_, de_, ate_, edVingrupo_, edVinCodigo_, EDCONTA_})
        w->installEventFilter(this);
    // Has to come last: it fills CheckListBox1_ and uses leituras_, so both must exist.
    FormCreate();
}

// Defined here because destroying the unique_ptr to TdmRelatorios needs that type to be complete.
TFrmRazao::~TFrmRazao() = default;

// The worker only collects the numbers; the list items are made afterwards, back in the dialog,
// since widgets may not be touched from another thread.
void TFrmRazao::FormCreate() {
    setWindowTitle(VERSAO_EXE(QStringLiteral("Zazuva Zozur")));
    CheckListBox1_->clear();
    // The launch kinds, read on the window's worker; not read (its end has
    // been told): no kind to tick.
    const std::optional<std::vector<int>> tipos =
        voxa::ui::leNoTrabalhador<std::vector<int>>(*leituras_, this, con_.params(), [](db::Connection& con) {
            std::vector<int> r;
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, sql::kTiposLancamento);
            for (auto rs = st.query(); rs.next();)
                r.push_back(rs.toInt(0));
            return r;
        });
    // Tells a failed read from an empty table: a read that returns no rows still has a value and
    // counts as read, though the list is empty in both cases.
    tiposLidos_ = tipos.has_value();
    for (int tipo : tipos.value_or(std::vector<int>{})) {
        auto* item = new QListWidgetItem(itemTipoLancamento(tipo), CheckListBox1_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The number is kept beside the text because each serves another side: preenche() matches
        // requests by number, while filtro() passes on the item's text.
        item->setData(Qt::UserRole, tipo);
    }
}

// The two levels of optional mean different things. No outer value: the read itself failed, and
// the caller should do nothing more. An outer value with an empty inner one: the read went well
// but no row matched, which is when a search is opened. The text and values are captured by copy
// for the worker.
std::optional<std::optional<QString>>
TFrmRazao::primeiroNoTrabalhador(const QString& sqlTexto, const std::vector<db::Value>& valores) {
    return voxa::ui::leNoTrabalhador<std::optional<QString>>(
        *leituras_, this, con_.params(),
        [sqlTexto, valores](db::Connection& con) { return primeiro(con, sqlTexto, valores); });
}

void TFrmRazao::setEntidade(int escolha) {
    // An id without a button, such as 5, gives a null pointer and leaves the current choice
    // standing; the panels are refreshed either way.
    if (QAbstractButton* b = REntidade_->button(escolha)) b->setChecked(true);
    REntidadeClick();
}

// Fills the fields as if they had been typed, but looks no names up: the account title and the
// entity label are left as they were. The kinds must have been read before, as only items already
// in the list can be ticked.
void TFrmRazao::preenche(const PedidoRazao& p) {
    editempresa_->setText(p.entidade);
    // A blank entity does not touch the scope, so a new dialog stays on "Consolidado".
    if (!p.entidade.trimmed().isEmpty()) setEntidade(1);
    dbbalco_->setText(p.balco);
    COMBOISF_->setCurrentText(p.isf);
    for (int i = 0; i < CheckListBox1_->count(); ++i) {
        QListWidgetItem* item = CheckListBox1_->item(i);
        // Sets both states, so that ticks from an earlier request do not survive into this one.
        item->setCheckState(p.marcaTipo(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    de_->setDate(p.de);
    ate_->setDate(p.ate);
    Tag = p.tag;
}

// Collects the widgets as they stand. The one reason to return nothing is a date that CampoData
// refuses; the other texts are passed on unchecked.
std::optional<FiltroRazao> TFrmRazao::filtro() const {
    FiltroRazao f;
    f.conta = dbbalco_->text();
    // A date typed and not yet read: refused with its message, the focus in it.
    for (voxa::ui::CampoData* d : {de_, ate_})
        if (!d->confere()) return std::nullopt;
    f.de = de_->date();
    f.ate = ate_->date();
    // checkedId() is -1 when no button is checked; the `max` turns that into 0, the "Consolidado"
    // option, before the cast.
    f.escopo = static_cast<Escopo>(std::max(0, REntidade_->checkedId()));
    f.entidade = editempresa_->text();
    f.grupo = edgrupo_->text();
    f.vinGrupo = edVingrupo_->text();
    f.vinCodigo = edVinCodigo_->text();
    f.contaBancaria = EDCONTA_->text();
    f.isf = COMBOISF_->currentText();
    for (int i = 0; i < CheckListBox1_->count(); ++i)
        if (CheckListBox1_->item(i)->checkState() == Qt::Checked)
            f.tiposMarcados << CheckListBox1_->item(i)->text();
    f.tag = Tag;
    bool ok = false;
    // Text that is no whole number means page 1: "" and "1a" both give 1, while " 12 " gives 12.
    f.primeiraPagina = EdPag_->text().trimmed().toInt(&ok);
    if (!ok) f.primeiraPagina = 1;
    return f;
}

// Returns the report once it has been shown, or nothing when a date was refused or the read did
// not end well. Widgets are read before and after the worker pass, not during it: what the worker
// needs is copied first.
std::optional<RelatorioRazao> TFrmRazao::btnokClick() {
    const std::optional<FiltroRazao> f = filtro();
    if (!f) return std::nullopt;
    // Header: the entity's when the entity box is filled, the consolidated one otherwise.
    const bool comEntidade = !EM_BRANCO(editempresa_->text());
    // The code and the flag go together: a blank box gives code 0 with flag 0, and a filled one
    // its number with flag 1.
    const int codigo = comEntidade ? SO_NUMEROS(editempresa_->text()).toInt() : 0;
    // Signatures of the entity when one is chosen, of the consolidated report otherwise.
    const QString entidadeAssinatura =
        !editempresa_->text().isEmpty() && REntidade_->checkedId() == 1 ? editempresa_->text() : QString();
    // Three states: true or false when the hook exists, asked here before the worker starts, and
    // no value when the worker must find out from the configured state.
    const std::optional<bool> mtOuPaDado = estadoMtOuPa ? std::optional<bool>(estadoMtOuPa()) : std::nullopt;

    // What the print reads, in one read on the window's worker: the ledger,
    // the header, the data module's signatures (its question asked from
    // there) and the stored layouts. With a data module its connection is
    // the read's own attachment meanwhile (its header and signatures are
    // read through it).
    struct Lido {
        DadosRazao dados;
        CabecalhoRazao cab;
        bool assinaturaDefinida = true;
        assinaturas::AssinaturasImpressao assin;
        relatorios::LayoutsLidos layouts;
    };
    // Filled by the worker and read only after the run has returned successfully, so the two sides
    // do not use it at the same time.
    auto lido = std::make_shared<Lido>();
    TDM* const d = dm;
    // A hook that is set makes the worker skip the matching read; the hook is then called after
    // the run. With neither a signature hook nor a data module, no signatures are read.
    const bool cabecalhoLido = !cabecalho;
    const bool assinaturasDoDm = !assinaturas && d;
    // Everything is captured by value and `this` is left out on purpose of the list: the filter
    // and the object name are taken now, so the worker does not depend on the dialog's widgets.
    const auto le = [lido, f = *f, mtOuPaDado, d, cabecalhoLido, assinaturasDoDm, codigo, comEntidade,
                     entidadeAssinatura, formulario = objectName()](db::Connection& con) {
        {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            bool mtOuPa = false;
            if (mtOuPaDado) {
                mtOuPa = *mtOuPaDado;
            } else {
                const QString uf = leConfiguracao(tx).estado;
                mtOuPa = uf == QLatin1String("MT") || uf == QLatin1String("PA");
            }
            // The enclosing braces end this transaction before the header is read, as the data
            // module's calls below use the same connection when there is a module.
            lido->dados = leRazao(tx, f, mtOuPa);
        }
        if (cabecalhoLido) {
            CabecalhoRazao& cab = lido->cab;
            if (d) {
                // Each call fills one field through its last argument. Without a data module these
                // four fields stay empty, and only the fiscal year and the logo are read below.
                d->DADOS_CABECALHO(QStringLiteral("NOME"), codigo, comEntidade ? 1 : 0, cab.nome);
                d->DADOS_CABECALHO(QStringLiteral("ENDERECO"), codigo, comEntidade ? 1 : 0, cab.endereco);
                d->DADOS_CABECALHO(QStringLiteral("CNPJ"), codigo, comEntidade ? 1 : 0, cab.cnpj);
                d->DADOS_CABECALHO(QStringLiteral("ENTI"), codigo, comEntidade ? 1 : 0, cab.entidade);
            }
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            cab.exercicio = tx.scalar(sql::kExercicio).toString().trimmed();
            if (const auto bytes = logoDoCliente(tx)) cab.logo = QImage::fromData(*bytes);
        }
        if (assinaturasDoDm) {
            const QString c = assinaturas::codigoAssinatura(entidadeAssinatura);
            // Has to come before the record is taken: CdsAssinatura is consulted only once this
            // has answered true. On false the print goes without signatures, and the definition
            // window opens after the run.
            lido->assinaturaDefinida = d->VerificaAssinatura(c);
            if (lido->assinaturaDefinida)
                lido->assin = assinaturas::impressaoDe(assinaturas::registroDe(d->CdsAssinatura, c));
        }
        // Built on the connection the worker was given; the member dmRelatorios_ is tied to con_,
        // which belongs to the dialog's side.
        relatorios::TdmRelatorios relatorios(con);
        lido->layouts = relatorios::leLayouts(relatorios, formulario, QStringLiteral("relatorio"));
    };
    std::function<void()> trabalho = d ? std::function<void()>([d, le] {
        // Must be created before `le` uses d->Conexao and has to live until `le` returns, since it
        // is what gives the module its own attachment for this read. Without a module, the other
        // branch opens an attachment from the connection parameters.
        const AnexacaoDaExecucao propria(d);
        le(d->Conexao);
    })
                                       : naPropriaAnexacao(con_.params(), le);
    // When this returns false nothing in `lido` may be used, as it can be half filled; the print
    // stops here.
    if (!voxa::ui::LeituraNoTrabalhador::executa(*leituras_, this, std::move(trabalho),
                                                 QStringLiteral("Lendo o razão...")))
        return std::nullopt;

    // Only informs: the print goes on afterwards with the lines that were read.
    if (lido->dados.grupoSemEntidades) showMessage(QStringLiteral("Atenção"), kMsgGrupoVazio);
    CabecalhoRazao cab = cabecalho ? cabecalho(codigo, comEntidade ? 1 : 0) : lido->cab;
    // Uses the names shown in the labels, not a new read, so the line matches what the dialog
    // displays at this moment.
    cab.vinculo = linhaVinculo(edVingrupo_->text(), edVinCodigo_->text(), LGRUPO_->text(), LCODIGO_->text());

    assinaturas::AssinaturasImpressao assin;
    // Order of precedence: the hook, then what the data module gave, and otherwise an empty set of
    // signatures.
    if (assinaturas) {
        assin = assinaturas(entidadeAssinatura);
    } else if (d) {
        // Without a record and the answer Yes: the definition window, and
        // this print without signatures.
        if (lido->assinaturaDefinida) {
            assin = lido->assin;
        } else {
            assinaturas::TFDefineAssina w(con_, this);
            w.exec();
        }
    }

    // Copied into a local so that the default choice window can stand in without changing the
    // member.
    relatorios::EscolheLayout escolhe = escolheLayout;
    if (!escolhe)
        escolhe = [this](const std::vector<relatorios::LayoutArmazenado>& l) {
            return relatorios::TFRelatorioImp::escolhe(l, this);
        };
    // The layouts were read by the worker, so only the choice happens here. The test is isNull,
    // not isEmpty: a login that was set to an empty string is kept, and SESSAO_LOGIN is used only
    // for one that was not set.
    const relatorios::LayoutCarregado layout =
        relatorios::escolheLayoutLido(lido->layouts, escolhe, agora ? agora() : QDateTime::currentDateTime(),
                                      login.isNull() ? SESSAO_LOGIN : login);

    // The lines are grouped here, after the read. `cab` and `assin` are moved into the report and
    // hold nothing useful from this point on.
    RelatorioRazao r(agrupa(lido->dados.linhas), std::move(cab), std::move(assin), layout.carimbo,
                     f->primeiraPagina);
    if (mostra)
        mostra(r);
    else
        r.visualiza();
    return r;
}

// Returns false in a single case, an account of type "S", which is a heading and cannot be chosen.
// A failed read and an unknown account both return true, so the caller does not pull the focus
// back for them.
bool TFrmRazao::leConta(const QString& balco) {
    // Read on the window's worker; not read (its end has been told) or no
    // such account: the title as it was.
    using Conta = std::optional<std::pair<QString, QString>>;
    const std::optional<Conta> lida =
        voxa::ui::leNoTrabalhador<Conta>(*leituras_, this, con_.params(), [balco](db::Connection& con) {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, sql::kConta);
            st.bind(0, balco);
            auto rs = st.query();
            Conta c;
            // Column 1 is the account type and column 2 its title.
            if (rs.next()) c = std::pair{rs.toString(1).trimmed(), rs.toString(2).trimmed()};
            return c;
        });
    if (!lida || !*lida) return true;
    const QString tipo = (*lida)->first;
    const QString titulo = (*lida)->second;
    if (tipo == QLatin1String("S")) {
        showMessage(QStringLiteral("Atenção"),
                    QStringLiteral("Selecione uma conta, esse código é de um titulo!"));
        // The search calls leConta again for what the user picks. Picking another heading
        // therefore warns and opens the search once more, until a usable account is chosen or the
        // search is cancelled. The false below then only brings the focus back.
        btnconsultaClick();
        return false;
    }
    Titco_->setText(titulo);
    return true;
}

void TFrmRazao::dbbalcoExit() {
    const QString b = dbbalco_->text().trimmed();
    if (!b.isEmpty() && !leConta(b)) voxa::ui::voltaFoco(dbbalco_);
}

// Cancelling the search leaves the field and the title as they were. A choice replaces the code
// first and then has its title read.
void TFrmRazao::btnconsultaClick() {
    std::optional<QString> escolha;
    if (pesquisaConta) {
        escolha = pesquisaConta(this);
    } else {
        // The second connection is passed only when there is a data module to take it from;
        // otherwise it is null.
        ui::Tfrmlocalizabalco w(con_, dm ? &dm->ConexaoPCASP : nullptr, this);
        if (w.exec() == QDialog::Accepted && !w.balco().isEmpty()) escolha = w.balco();
    }
    if (!escolha) return;
    dbbalco_->setText(*escolha);
    // The result can be ignored: for a heading, leConta has already reopened the search, and that
    // inner call has set the field itself.
    leConta(*escolha);
    dbbalco_->setFocus();
}

// Takes the typed text as a prefix and shows the name of the first match; the text itself is not
// completed. Typing "01" sends "01%".
void TFrmRazao::edVingrupoExit() {
    const QString g = edVingrupo_->text().trimmed();
    if (g.isEmpty()) {
        LGRUPO_->clear();
        return;
    }
    const std::optional<std::optional<QString>> lido =
        primeiroNoTrabalhador(sql::kVinculoGrupo, {g + QLatin1Char('%')});
    // Not read (its end has been told): no lookup opens.
    if (!lido) return;
    // A row was found. Below this point the read went well but matched nothing, so the label is
    // cleared, the search opens, and the focus returns to the field whatever the search ended
    // with.
    if (const std::optional<QString>& nome = *lido) {
        LGRUPO_->setText(*nome);
        return;
    }
    showMessage(QStringLiteral("Atenção"), QStringLiteral("Não existem vinculos iniciando com ") + g);
    LGRUPO_->clear();
    btnconsultaPreClick();
    voxa::ui::voltaFoco(edVingrupo_);
}

void TFrmRazao::edVinCodigoExit() {
    const QString g = edVingrupo_->text().trimmed();
    const QString c = edVinCodigo_->text().trimmed();
    if (c.isEmpty()) {
        LCODIGO_->clear();
        return;
    }
    // Both prefixes are sent: group "1" with code "02" gives "1%" and "02%". With the group left
    // blank the first value is just "%", which does not narrow the search by group.
    const std::optional<std::optional<QString>> lido =
        primeiroNoTrabalhador(sql::kVinculoCodigo, {g + QLatin1Char('%'), c + QLatin1Char('%')});
    // Not read (its end has been told): no lookup opens.
    if (!lido) return;
    if (const std::optional<QString>& nome = *lido) {
        LCODIGO_->setText(*nome);
        return;
    }
    showMessage(QStringLiteral("Atenção"), QStringLiteral("Não existem vinculos iniciando com grupo \"") + g +
                                               QStringLiteral("\" and subgrupo iniciando com \"") + c +
                                               QLatin1Char('"'));
    LCODIGO_->clear();
    btnconsultaPreClick();
    voxa::ui::voltaFoco(edVinCodigo_);
}

// The link has two parts, and EscolhaRazao carries both: `codigo` and `nome` are the group and its
// name, `extra1` and `extra2` the code inside it and its name. A `pesquisaVinculo` hook has to
// fill them the same way.
void TFrmRazao::btnconsultaPreClick() {
    std::optional<EscolhaRazao> e;
    if (pesquisaVinculo) {
        e = pesquisaVinculo(this);
    } else {
        const auto chave = pesquisas::ui::escolheCadastro(con_, pesquisas::Aplicacao, {}, this);
        // The key must hold the group and the code; a cancelled search or a shorter key changes
        // nothing.
        if (chave && chave->size() >= 2) {
            EscolhaRazao x{(*chave)[0].toString().trimmed(), {}, (*chave)[1].toString().trimmed(), {}};
            // Both names in one read on the window's worker.
            const auto nomes = voxa::ui::leNoTrabalhador<std::pair<QString, QString>>(
                *leituras_, this, con_.params(), [g = x.codigo, c = x.extra1](db::Connection& con) {
                    // The picked key is complete, so it is bound without the "%" that the exit
                    // handlers add. A name that is not found becomes an empty label and does not
                    // undo the choice.
                    return std::pair{primeiro(con, sql::kVinculoGrupo, {g}).value_or(QString()),
                                     primeiro(con, sql::kVinculoCodigo, {g, c}).value_or(QString())};
                });
            // When the names cannot be read the whole choice is dropped, so the fields never show
            // a new code beside an old name.
            if (!nomes) return;
            x.nome = nomes->first;
            x.extra2 = nomes->second;
            e = x;
        }
    }
    if (!e) return;
    edVingrupo_->setText(e->codigo);
    LGRUPO_->setText(e->nome);
    edVinCodigo_->setText(e->extra1);
    LCODIGO_->setText(e->extra2);
    edVingrupo_->setFocus();
}

// Only shows or hides the panels. The texts in a hidden panel are kept, so coming back to the
// option finds the earlier code, and filtro() still copies them.
void TFrmRazao::REntidadeClick() {
    const int i = REntidade_->checkedId();
    PAINELEMPRESA_->setVisible(i == 1);
    PAINELGRUPO_->setVisible(i == 2);
}

// Text that is not a whole number, such as "12a", skips the read and is treated like a code that
// does not exist: the label is cleared and the search opens. An empty box just clears the label.
void TFrmRazao::editempresaExit() {
    const QString t = editempresa_->text().trimmed();
    if (t.isEmpty()) {
        labelEmpresa_->clear();
        return;
    }
    bool ok = false;
    const int codigo = t.toInt(&ok);
    std::optional<QString> nome;
    if (ok) {
        const std::optional<std::optional<QString>> lido =
            primeiroNoTrabalhador(sql::kNomeEntidade, {codigo});
        // Not read (its end has been told): no lookup opens.
        if (!lido) return;
        nome = *lido;
    }
    if (nome) {
        labelEmpresa_->setText(*nome);
        return;
    }
    labelEmpresa_->clear();
    // Runs before the focus is sent back, so the user finds the chosen code already in the box, or
    // the old text after a cancel.
    SPCONSULTAENTClick();
    voxa::ui::voltaFoco(editempresa_);
}

// Sets the code and the name together from the same choice, so no further read is needed.
// Cancelling returns before either is changed.
void TFrmRazao::SPCONSULTAENTClick() {
    std::optional<EscolhaRazao> e;
    if (pesquisaEntidade) {
        e = pesquisaEntidade(this);
    } else {
        voxa::ui::TFrmPesquisaEmpresa w(con_, this);
        if (w.exec() == QDialog::Accepted && !w.empresa().isEmpty())
            e = EscolhaRazao{w.empresa(), w.nome(), {}, {}};
    }
    if (!e) return;
    editempresa_->setText(e->codigo);
    labelEmpresa_->setText(e->nome);
    // A disabled box cannot take the focus, so it is left where it is.
    if (editempresa_->isEnabled()) editempresa_->setFocus();
}

// Works as editempresaExit does, with the group's description: "7" is looked up, "7x" goes
// straight to the search, and a failed read ends without opening anything.
void TFrmRazao::edgrupoExit() {
    const QString t = edgrupo_->text().trimmed();
    if (t.isEmpty()) {
        LBLGRUPO_->clear();
        return;
    }
    bool ok = false;
    const int grupo = t.toInt(&ok);
    std::optional<QString> d;
    if (ok) {
        const std::optional<std::optional<QString>> lido =
            primeiroNoTrabalhador(sql::kDescricaoGrupo, {grupo});
        // Not read (its end has been told): no lookup opens.
        if (!lido) return;
        d = *lido;
    }
    if (d) {
        LBLGRUPO_->setText(*d);
        return;
    }
    LBLGRUPO_->clear();
    spGrupoClick();
    voxa::ui::voltaFoco(edgrupo_);
}

// Unlike the entity search it does not move the focus; when it was opened by leaving the field,
// edgrupoExit does that.
void TFrmRazao::spGrupoClick() {
    std::optional<EscolhaRazao> e;
    if (pesquisaGrupo) {
        e = pesquisaGrupo(this);
    } else {
        ui::TFLocalizaEmpGrupo w(con_, this);
        if (w.exec() == QDialog::Accepted && !w.grupo().isEmpty())
            e = EscolhaRazao{w.grupo(), w.descricao(), {}, {}};
    }
    if (!e) return;
    edgrupo_->setText(e->codigo);
    LBLGRUPO_->setText(e->nome);
}

// Three outcomes: no value means the search was cancelled and nothing is said, an empty text
// brings the message that the account was not found, and anything else goes into the field. Of the
// key, only the first column is used.
void TFrmRazao::BTNCONTAClick() {
    std::optional<QString> conta;
    if (pesquisaContaBancaria) {
        conta = pesquisaContaBancaria(this);
    } else {
        const auto chave = pesquisas::ui::escolheCadastro(con_, pesquisas::Bancario, {}, this);
        if (chave && !chave->empty()) conta = chave->front().toString().trimmed();
    }
    if (!conta) return;
    if (conta->isEmpty())
        showMessage(QStringLiteral("Atenção"), QStringLiteral("Conta não encontrada!"));
    else
        EDCONTA_->setText(*conta);
}

// Returning true consumes the key, so the field does not receive it. The order of the tests
// matters: navigation comes first, then the character filter, and what is left goes to the base
// class.
bool TFrmRazao::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // The two groups overlap without being equal. The account accepts only numeric input but
    // leaves the arrows alone, the link and bank fields use the arrows and accept any character,
    // and the dates follow both rules.
    const bool numerico = o == dbbalco_ || o == de_ || o == ate_;
    const bool setas = o == edVingrupo_ || o == edVinCodigo_ || o == de_ || o == ate_ || o == EDCONTA_;
    // Enter moves on to the next field. Were it passed along, the dialog would take it as a press
    // of its default button.
    if (enter || (setas && k->key() == Qt::Key_Down)) {
        focusNextChild();
        return true;
    }
    if (setas && k->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    if (numerico) {
        const QString t = k->text();
        // "(" and "&" move the focus forwards and back in the numeric fields. They have to be
        // tested before the filter below, which would swallow them as characters that are not
        // digits.
        if (t == QLatin1String("(")) {
            focusNextChild();
            return true;
        }
        if (t == QLatin1String("&")) {
            focusPreviousChild();
            return true;
        }
        // Backspace, Delete and Tab can carry a control character as their text, which is not a
        // digit; without this list the filter would block editing and leaving the field.
        const bool controle = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete ||
                              k->key() == Qt::Key_Left || k->key() == Qt::Key_Right ||
                              k->key() == Qt::Key_Tab || k->key() == Qt::Key_Home || k->key() == Qt::Key_End;
        // Lets digits and the comma through and swallows other characters: "7" and "," are typed,
        // "a" is not. A key without text, such as Shift alone, passes.
        if (!controle && !t.isEmpty() && !(t.at(0).isDigit() || t == QLatin1String(","))) return true;
    }
    return QDialog::eventFilter(o, e);
}

// Uses the dialog without showing it: the caller gets the printed report's preview, not the filter
// form. The local dialog lives until btnokClick returns, and its messages can still appear on the
// way.
void imprimeRazao(db::Connection& con, const PedidoRazao& p, const std::function<void(TFrmRazao&)>& ajusta) {
    TFrmRazao w(con);
    // The kinds not read (its end has been told): which of them the line
    // hands over is not known.
    if (!w.tiposLidos()) return;
    // Filling comes before `ajusta`, so that the caller's adjustments win over the values of the
    // request. Hooks set there apply to the print but not to the read of the kinds, which the
    // constructor has already done.
    w.preenche(p);
    if (ajusta) ajusta(w);
    w.btnokClick();
}

// The connection is captured by reference and must live as long as the window may call the hook,
// while `ajusta` is moved in and kept. Each call makes a new dialog, so nothing carries over from
// one ledger to the next.
void ligaRazao(ui::TfrmBalanceteAUDESP& janela, db::Connection& con, std::function<void(TFrmRazao&)> ajusta) {
    janela.abreRazao = [&con, ajusta = std::move(ajusta)](const PedidoRazao& p) {
        imprimeRazao(con, p, ajusta);
    };
}

} // namespace voxa::trialbalance::razao
