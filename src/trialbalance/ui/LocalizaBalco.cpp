/*
 * Lets the user search the chart of accounts by code, name, system or conta-corrente kind, and
 * hands the chosen row's account back through balco(). Widget handlers copy what the boxes hold
 * and pass a query to leNoTrabalhador, which runs it on a worker over a copy of busca_, and mostra
 * and preenche then put the result in the grid. The window keeps two lists: todas_ is the last
 * result read, and mostradas_ is the part of it on screen, index for index with the model's rows.
 * Balances worked out for an entity are taken into busca_, so that later searches start from them.
 * One read goes on at a time; a request made meanwhile is dropped, not queued.
 */
#include "trialbalance/ui/LocalizaBalco.h"

#include "core/base/FormatoTela.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/LinhaAtual.h"
#include "gui/PesquisaEmpresa.h"
#include "gui/widgets/CamposDigitados.h"
#include "trialbalance/TelaBalancete.h"
#include "trialbalance/ui/Cores.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"
#include "trialbalance/ui/ListaLidaAoAbrir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace voxa::trialbalance::ui {

// Builds the controls and connects them; no account is read here, since the first list is read by
// FormActivate once the window is up.
Tfrmlocalizabalco::Tfrmlocalizabalco(db::Connection& principal, db::Connection* pcasp, QWidget* parent)
    : QDialog(parent)
    , busca_(principal, pcasp)
    , con_(principal)
    , pcasp_(pcasp)
    , execucao_(new db::Execucao(this)) {
    setObjectName(QStringLiteral("frmlocalizabalco"));
    setWindowTitle(QStringLiteral("Pesquisar Conta do Plano"));
    resize(900, 560);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QGroupBox(QStringLiteral("LOCALIZAR POR..."), this);
    auto* lt = new QHBoxLayout(topo);
    auto coluna = [&](const QString& titulo, QWidget* w) {
        auto* c = new QVBoxLayout;
        c->addWidget(new QLabel(titulo, topo));
        c->addWidget(w);
        lt->addLayout(c);
    };
    editcodigo_ = new QLineEdit(topo);
    editcodigo_->setObjectName(QStringLiteral("editcodigo"));
    // The account mask: digits only are stored.
    editcodigo_->setInputMask(QStringLiteral("0.0.0.00.00.00;_"));
    coluna(QStringLiteral("Codigo"), editcodigo_);
    lt->addWidget(new QLabel(QStringLiteral("OU"), topo));
    Editnome_ = new QLineEdit(topo);
    Editnome_->setObjectName(QStringLiteral("Editnome"));
    coluna(QStringLiteral("Descrição"), Editnome_);
    cbsistema_ = new QComboBox(topo);
    cbsistema_->setObjectName(QStringLiteral("cbsistema"));
    coluna(QStringLiteral("Sistema"), cbsistema_);
    chusuario_ = new QCheckBox(QStringLiteral("Filtrar contas inseridas pelo usuário"), topo);
    chusuario_->setObjectName(QStringLiteral("chusuario"));
    lt->addWidget(chusuario_);
    auto* ent = new QGroupBox(QStringLiteral("Entidade"), topo);
    auto* le = new QHBoxLayout(ent);
    editempresa_ = new QLineEdit(ent);
    editempresa_->setObjectName(QStringLiteral("editempresa"));
    auto* sp2 = new QPushButton(QStringLiteral("..."), ent);
    sp2->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    LABELEMPRESA_ = new QLabel(ent);
    LABELEMPRESA_->setVisible(false);
    le->addWidget(editempresa_);
    le->addWidget(sp2);
    lt->addWidget(ent);
    // The kinds are read as the list first opens, before it opens.
    auto* correntes = new ListaLidaAoAbrir(topo);
    // A false answer keeps the list closed, so a failed read does not open an empty list.
    correntes->aoAbrir = [this] { return dbcorrenteEnter(); };
    dbcorrente_ = correntes;
    dbcorrente_->setObjectName(QStringLiteral("dbcorrente"));
    dbcorrente_->setMaxVisibleItems(15);
    coluna(QStringLiteral("Detalhamento (Conta  Corrente)"), dbcorrente_);
    lay->addWidget(topo);

    // The seven headings stand in the order in which preenche builds the cells of a row; change
    // both together, with the balance last, since preenche right-aligns the last cell.
    modelo_ = new QStandardItemModel(0, 7, this);
    modelo_->setHorizontalHeaderLabels(
        {QStringLiteral("CONTA"), QStringLiteral("TIPO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("D_C"),
         QStringLiteral("GRUPO"), QStringLiteral("CONTA CORRENTE"), QStringLiteral("SALDO")});
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("gridpesquisa"));
    grid_->setModel(modelo_);
    voxa::ui::mantemLinhaAtual(grid_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: teal; color: white; }"));
    QPalette pal = grid_->palette();
    // bgr takes the low byte as red: 0x804000 gives red 0x00, green 0x40 and blue 0x80, a dark
    // blue.
    pal.setColor(QPalette::Highlight, bgr(0x804000));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    grid_->setPalette(pal);
    lay->addWidget(grid_, 1);

    auto* baixo = new QHBoxLayout;
    funcao_ = new QPlainTextEdit(this);
    funcao_->setReadOnly(true);
    funcao_->setMaximumHeight(70);
    baixo->addWidget(funcao_, 1);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    auto* cancela = new QPushButton(QStringLiteral("Cancela"), this);
    baixo->addWidget(ok);
    baixo->addWidget(cancela);
    lay->addLayout(baixo);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableView::doubleClicked, this, &QDialog::accept);
    // textEdited, activated and clicked come from the user's own actions, not from clear(),
    // addItem() or setText(). The handlers rely on this: clearing the code box from the name
    // search, or filling the systems list, starts no further read.
    connect(editcodigo_, &QLineEdit::textEdited, this, [this] { editcodigoKeyUp(); });
    connect(Editnome_, &QLineEdit::textEdited, this, [this] { EditnomeKeyUp(); });
    connect(cbsistema_, &QComboBox::activated, this, [this] { cbsistemaChange(); });
    connect(dbcorrente_, &QComboBox::activated, this, [this] { dbcorrenteChange(); });
    connect(chusuario_, &QCheckBox::clicked, this, [this] { chusuarioClick(); });
    saidaEmpresa_ = voxa::ui::aoSair(editempresa_, [this] { editempresaExit(); });
    // Emptying the box and running its exit handler skips the name lookup and goes straight to the
    // balances with no entity typed.
    connect(sp2, &QPushButton::clicked, this, [this] {
        editempresa_->clear();
        editempresaExit();
    });
    // setModel gave the grid this selection model, so the connection has to come after it, and
    // another setModel would leave it listening to the old one. The row is checked against
    // mostradas_ because preenche renews that vector before the model's rows: with 3 accounts in
    // the new list, a leftover row 5 must give an empty text.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                funcao_->setPlainText(i.isValid() && static_cast<size_t>(i.row()) < mostradas_.size()
                                          ? mostradas_[static_cast<size_t>(i.row())].funcao
                                          : QString());
            });
    grid_->installEventFilter(this);
}

Tfrmlocalizabalco::~Tfrmlocalizabalco() {
    // The window hidden as it goes takes the focus from the entity box: its
    // exit must not run on a window half destroyed.
    delete saidaEmpresa_;
    saidaEmpresa_ = nullptr;
    // A read still going ends (cancelled) first.
    delete execucao_;
    // execucao_ is a child of the window, so left alone it would be deleted by the QObject base,
    // after busca_ and the lists a read's end may touch had already gone.
    execucao_ = nullptr;
}

// Runs `ler` on the worker and returns its value, or nothing when a run goes on or the read did
// not end well. `ler` works on a copy of the searches placed over the worker's own attachment, so
// whatever it changes there is lost unless it returns it, as CALCULA_SALDOS does. It must not
// touch the widgets; callers capture their texts by value beforehand.
template <class T>
std::optional<T> Tfrmlocalizabalco::leNoTrabalhador(std::function<T(LocalizaConta&)> ler, bool comPcasp) {
    if (execucao_->emAndamento()) return std::nullopt;
    auto valor = std::make_shared<std::optional<T>>();
    // Only the parameters cross to the worker, which opens a second attachment of its own from
    // them. Without comPcasp, or when the PCASP connection is absent or closed, the searches get a
    // null pointer in its place.
    std::optional<db::ConnectionParams> pcasp;
    if (comPcasp && pcasp_ && pcasp_->isOpen()) pcasp = pcasp_->params();
    // The searches as they stand (the restriction, the balances), for the
    // worker's attachments.
    auto base = std::make_shared<LocalizaConta>(busca_);
    const bool lido = voxa::ui::LeituraNoTrabalhador::executa(
        *execucao_, this,
        naPropriaAnexacao(con_.params(), [valor, base, pcasp, ler = std::move(ler)](db::Connection& con) {
            db::Connection outra;
            if (pcasp) outra.open(*pcasp);
            LocalizaConta b = base->sobre(con, pcasp ? &outra : nullptr);
            valor->emplace(ler(b));
        }));
    if (!lido || !*valor) return std::nullopt;
    return std::move(*valor);
}

// A read that gave nothing leaves the grid as it was.
void Tfrmlocalizabalco::mostraLidas(std::function<std::vector<ContaPlano>(LocalizaConta&)> ler) {
    if (std::optional<std::vector<ContaPlano>> contas = leNoTrabalhador(std::move(ler)))
        mostra(std::move(*contas));
}

// Return and the keypad's Enter on the grid choose the current row like a double click; returning
// true keeps the key from also reaching the grid or the dialog's default button.
bool Tfrmlocalizabalco::eventFilter(QObject* o, QEvent* e) {
    if (o == grid_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tfrmlocalizabalco::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Once the window is up: its list is read behind the wait window. Not
    // again as the window system shows it back (restored from minimized):
    // the user asked for no read there.
    if (e->spontaneous()) return;
    // Queued, so the show event returns before the read begins its wait; with `this` as context,
    // the call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { FormActivate(); }, Qt::QueuedConnection);
}

void Tfrmlocalizabalco::FormActivate() {
    // A read of the window goes on (the list read as it opens): it shows
    // the list.
    if (execucao_->emAndamento()) return;
    // Accounts and systems come from one run, so the user waits once and the window opens with
    // both or closes with neither.
    struct Lidas {
        std::vector<ContaPlano> contas;
        QStringList sistemas;
    };
    std::optional<Lidas> l = leNoTrabalhador<Lidas>([](LocalizaConta& b) {
        Lidas r;
        r.contas = b.todas();
        r.sistemas = b.sistemas();
        return r;
    });
    // Not read (its end has been told): nothing to choose from.
    if (!l) {
        voxa::ui::fechaSemLeitura(*this);
        return;
    }
    mostra(std::move(l->contas));
    // Cleared first because each new show of the window comes through here and would repeat the
    // systems. The blank first entry stands for no system.
    cbsistema_->clear();
    cbsistema_->addItem(QString());
    cbsistema_->addItems(l->sistemas);
}

void Tfrmlocalizabalco::mostra(std::vector<ContaPlano> contas) {
    todas_ = std::move(contas);
    preenche();
}

// Rebuilds the grid from todas_ in memory, which is why ticking the user-accounts box needs no
// read. Row i of the model must stay mostradas_[i]: balco() and the function text look accounts up
// by row number, so sorting the model by itself would return the wrong account.
void Tfrmlocalizabalco::preenche() {
    mostradas_.clear();
    for (const ContaPlano& c : todas_)
        if (!chusuario_->isChecked() || c.inseridaPeloUsuario()) mostradas_.push_back(c);
    // removeRows keeps the column headings, which clear() would drop.
    modelo_->removeRows(0, modelo_->rowCount());
    for (const ContaPlano& c : mostradas_) {
        // An account without a balance gets a blank cell, distinct from a balance of zero.
        QList<QStandardItem*> itens{new QStandardItem(c.balco),
                                    new QStandardItem(c.tipo),
                                    new QStandardItem(c.titco),
                                    new QStandardItem(c.dc),
                                    new QStandardItem(c.grupo),
                                    new QStandardItem(c.especific),
                                    new QStandardItem(c.saldo ? formataValorTela(*c.saldo) : QString())};
        itens.back()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c.sintetica())
            for (QStandardItem* i : itens) {
                // Synthetic accounts stand out in red on a pale ground: 0xECECD9 is red 217, green
                // 236, blue 236.
                i->setBackground(bgr(0xECECD9));
                i->setForeground(Qt::red);
            }
        modelo_->appendRow(itens);
    }
}

// Empty when no row is current. "Ok" accepts without checking for a row, so a caller has to expect
// an empty code even from an accepted window.
QString Tfrmlocalizabalco::balco() const {
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() && static_cast<size_t>(i.row()) < mostradas_.size()
               ? mostradas_[static_cast<size_t>(i.row())].balco
               : QString();
}

void Tfrmlocalizabalco::editcodigoKeyUp() {
    QString digitos;
    for (QChar c : editcodigo_->text())
        if (c.isDigit()) digitos += c;
    // The mask's dots stay in text(): typing 111 gives "1.1.1...", and an empty box still gives
    // dots. Hence the test is on the digits gathered, "111" here. With none, the list stays as it
    // is.
    if (digitos.isEmpty()) return;
    Editnome_->clear();
    mostraLidas([digitos](LocalizaConta& b) { return b.porCodigo(digitos); });
}

// Name, system and kind are searched together as soon as one of them is filled, the blank ones
// going along empty; with all three blank the whole chart returns. The code box is the alternative
// to these and is emptied.
void Tfrmlocalizabalco::EditnomeKeyUp() {
    const QString sistema = cbsistema_->currentText().trimmed();
    const QString kind = dbcorrente_->currentText().trimmed();
    if (!Editnome_->text().trimmed().isEmpty() || !sistema.isEmpty() || !kind.isEmpty()) {
        editcodigo_->clear();
        mostraLidas([nome = Editnome_->text(), sistema, kind](LocalizaConta& b) {
            return b.porNome(nome, sistema, kind);
        });
    } else {
        mostraLidas([](LocalizaConta& b) { return b.todas(); });
    }
}

void Tfrmlocalizabalco::dbcorrenteChange() {
    EditnomeKeyUp();
}

// Fills the kinds once. After a failed read the list is still empty, so the next opening tries
// again.
bool Tfrmlocalizabalco::dbcorrenteEnter() {
    if (dbcorrente_->count() > 0) return true;
    const std::optional<QStringList> tipos =
        leNoTrabalhador<QStringList>([](LocalizaConta& b) { return b.tiposContaCorrente(); }, true);
    if (!tipos) return false;
    // Looked at again after the wait, so that a list filled in the meantime does not get its kinds
    // twice.
    if (dbcorrente_->count() > 0) return true;
    const QSignalBlocker b(dbcorrente_);
    dbcorrente_->addItem(QString());
    dbcorrente_->addItems(*tipos);
    return true;
}

// Searches by the system alone; the name and the kind join it when the search goes through
// EditnomeKeyUp. The blank entry leaves the list unchanged.
void Tfrmlocalizabalco::cbsistemaChange() {
    if (cbsistema_->currentText().trimmed().isEmpty()) return;
    mostraLidas([sistema = cbsistema_->currentText()](LocalizaConta& b) { return b.porSistema(sistema); });
}

void Tfrmlocalizabalco::chusuarioClick() {
    preenche();
}

// Checks the entity typed, then recalculates the balances. A text that is not a code is treated
// like a code without an entity: both open the lookup.
void Tfrmlocalizabalco::editempresaExit() {
    const QString texto = editempresa_->text().trimmed();
    if (!texto.isEmpty()) {
        std::optional<QString> nome;
        if (const auto codigo = codigoDigitado(texto)) {
            // Two levels of optional: the outer one is empty when the read failed, the inner one
            // when the code names no entity. Only the second may open the lookup; the first
            // returns with the balances untouched.
            const std::optional<std::optional<QString>> lido =
                leNoTrabalhador<std::optional<QString>>([c = *codigo](LocalizaConta& b) {
                    db::Transaction tx(b.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
                    return nomeEntidade(tx, c);
                });
            // Not read (its end has been told): the name is not known.
            if (!lido) return;
            nome = *lido;
        }
        if (nome) {
            LABELEMPRESA_->setText(*nome);
        } else {
            LABELEMPRESA_->clear();
            std::optional<Escolha> e;
            if (pesquisaEntidade) {
                e = pesquisaEntidade(this);
            } else {
                voxa::ui::TFrmPesquisaEmpresa f(con_, this);
                if (f.exec() == QDialog::Accepted) e = Escolha{f.empresa(), f.nome()};
            }
            if (e) {
                editempresa_->setText(e->codigo);
                LABELEMPRESA_->setText(e->nome);
            }
            // A code that names no entity: the lookup, and the field keeps
            // the focus (a command clicked does not act).
            voxa::ui::voltaFoco(editempresa_);
        }
    }
    // The box is read again instead of using `texto`, since the lookup may have put another code
    // in it.
    CALCULA_SALDOS(editempresa_->text());
}

void Tfrmlocalizabalco::CALCULA_SALDOS(const QString& entidade) {
    // The balances, and the list again with them.
    struct Calculo {
        LocalizaConta busca;
        std::vector<ContaPlano> contas;
    };
    std::optional<Calculo> c = leNoTrabalhador<Calculo>([entidade](LocalizaConta& b) {
        b.CALCULA_SALDOS(entidade);
        return Calculo{b, b.todas()};
    });
    if (!c) return;
    // The returned copy stands on the worker's attachment, which belongs to that run, so it does
    // not replace busca_; adotaSaldos hands over the balances instead. Without this step the next
    // search would copy a busca_ that lacks them.
    busca_.adotaSaldos(c->busca);
    mostra(std::move(c->contas));
    if (!Editnome_->text().trimmed().isEmpty() || !editcodigo_->text().trimmed().isEmpty()) {
        QString digitos;
        for (QChar ch : editcodigo_->text())
            if (ch.isDigit()) digitos += ch;
        // The search in the boxes is run again over the new balances: digits in the code box
        // decide first, otherwise the name, system and kind do.
        if (!digitos.isEmpty())
            mostraLidas([digitos](LocalizaConta& b) { return b.porCodigo(digitos); });
        else
            EditnomeKeyUp();
    }
}

} // namespace voxa::trialbalance::ui
