// TFrmContaConciliacao: the reconciled bank accounts of a month.
#include "monthly/ui/FrmContaConciliacao.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/writer/Sistema.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/LinhaAtual.h"
#include "gui/ReleituraDaJanela.h"
#include "gui/TamanhoDaJanela.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxa::monthly::ui {

using conciliacao::ContaListada;
using conciliacao::ContasConciliadas;
namespace txConciliacao = conciliacao::texto;

namespace {

// kImpar and kPar alternate down a grid; kEnviado replaces either one on an account already sent,
// in the grid of chosen accounts.
const QColor kImpar(239, 239, 230);
const QColor kPar(247, 247, 239);
const QColor kEnviado(166, 202, 240);

void aviso(const QString& texto) {
    showMessage(QString(), texto, DialogKind::Plain);
}

// Both grids are read-only and take one whole row at a time. The actions rely on this: they work
// on the single current row, which atual() turns into an account.
QTableView* novaGrade(QWidget* dono, const QString& nome, QStandardItemModel* modelo) {
    auto* g = new QTableView(dono);
    g->setObjectName(nome);
    g->setModel(modelo);
    voxa::ui::mantemLinhaAtual(g);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    // The selected or focused row on the same colour in both grids.
    g->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(247, 222, 156);"
                                    " selection-color: black; }"));
    return g;
}

QToolButton* botao(QWidget* dono, const QString& nome, const QString& dica, const QString& texto) {
    auto* b = new QToolButton(dono);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setText(texto);
    return b;
}

QLineEdit* campo(QWidget* dono, const QString& nome, const QString& dica) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(nome);
    e->setPlaceholderText(dica);
    // Room for an account code or the start of a name.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    return e;
}

} // namespace

// Builds the controls and connections only; the first reading waits for the first showEvent. The
// re-reading object is kept in no member: the window is its parent, and the actions reach it
// through ReleituraDaJanela::da(*this).
TFrmContaConciliacao::TFrmContaConciliacao(db::Connection& con, QWidget* parent)
    : QDialog(parent)
    , con_(con)
    , leituras_(new db::Execucao(this)) {
    // The rows read again before the next action on them once a write of
    // them was left uncertain, or a reading of them did not end well.
    new voxa::ui::ReleituraDaJanela(this, {leituras_}, [this] { leLista(); });
    setObjectName(QStringLiteral("FrmContaConciliacao"));
    resize(855, 588);
    auto* layout = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    lblref = new QLabel(this);
    lblref->setObjectName(QStringLiteral("lblref"));
    ckmovimento = new QCheckBox(QStringLiteral("Mostrar apenas contas com movimento até o mês"), this);
    ckmovimento->setObjectName(QStringLiteral("ckmovimento"));
    ckmovimento->setChecked(true);
    topo->addWidget(lblref);
    topo->addStretch();
    topo->addWidget(ckmovimento);
    layout->addLayout(topo);

    auto* filtros = new QHBoxLayout;
    EdConta = campo(this, QStringLiteral("EdConta"), QStringLiteral("Conta"));
    EdDescricao = campo(this, QStringLiteral("EdDescricao"), QStringLiteral("Descrição Completa"));
    filtros->addWidget(new QLabel(QStringLiteral("Conta"), this));
    filtros->addWidget(EdConta, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Descrição Completa"), this));
    filtros->addWidget(EdDescricao, 2);
    layout->addLayout(filtros);

    modeloDisponiveis_ = new QStandardItemModel(this);
    gridpesquisa = novaGrade(this, QStringLiteral("gridpesquisa"), modeloDisponiveis_);
    layout->addWidget(gridpesquisa, 1);

    auto* botoes = new QHBoxLayout;
    SpeedButton1 = botao(this, QStringLiteral("SpeedButton1"),
                         QStringLiteral("Adicionar todas as Contas para Geração"), QStringLiteral(">>"));
    SpeedButton4 =
        botao(this, QStringLiteral("SpeedButton4"),
              QStringLiteral("Adicionar apenas a Conta selecionada para Geração"), QStringLiteral(">"));
    SpeedButton5 =
        botao(this, QStringLiteral("SpeedButton5"),
              QStringLiteral("Retirar apenas a Conta selecionada da Geração"), QStringLiteral("<"));
    SpeedButton6 = botao(this, QStringLiteral("SpeedButton6"),
                         QStringLiteral("Retirar todas as Contas da Geração"), QStringLiteral("<<"));
    for (QToolButton* b : {SpeedButton1, SpeedButton4, SpeedButton5, SpeedButton6})
        botoes->addWidget(b);
    botoes->addStretch();
    layout->addLayout(botoes);

    auto* filtrosSit = new QHBoxLayout;
    edcontasit = campo(this, QStringLiteral("edcontasit"), QStringLiteral("Conta"));
    eddescricaosit = campo(this, QStringLiteral("eddescricaosit"), QStringLiteral("Descrição Completa"));
    filtrosSit->addWidget(new QLabel(QStringLiteral("Conta"), this));
    filtrosSit->addWidget(edcontasit, 1);
    filtrosSit->addWidget(new QLabel(QStringLiteral("Descrição Completa"), this));
    filtrosSit->addWidget(eddescricaosit, 2);
    // The instruction stands on its three lines, so the filters keep room.
    auto* dica = new QLabel(QStringLiteral("Para  gerar  novamente  o envio  de  uma Conta  já  gerada, \n"
                                           "clique com o Botão Direito do Mouse sobre a Conta desejada\n"
                                           "e efetue o desbloqueio"),
                            this);
    filtrosSit->addWidget(dica);
    layout->addLayout(filtrosSit);

    modeloEscolhidas_ = new QStandardItemModel(this);
    DBGrid1 = novaGrade(this, QStringLiteral("DBGrid1"), modeloEscolhidas_);
    layout->addWidget(DBGrid1, 1);

    DesbloquearConta1 =
        new QAction(QStringLiteral("1 - Desbloquear Conta selecionada para Geração do XML"), this);
    DesbloquearConta1->setObjectName(QStringLiteral("DesbloquearConta1"));
    DesbloquearTodos1 = new QAction(QStringLiteral("2 - Desbloquear Todas para Geração do XML"), this);
    DesbloquearTodos1->setObjectName(QStringLiteral("DesbloquearTodos1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The menu lives for one request, while the two actions belong to the window and are
        // reused. Destroying the menu therefore leaves them, and their connections made below, in
        // place.
        QMenu menu(this);
        menu.addAction(DesbloquearConta1);
        menu.addAction(DesbloquearTodos1);
        // For a scroll area such as a table view, the requested point is in viewport coordinates,
        // so it is mapped from the viewport and not from the grid. The point only places the menu:
        // the unlock works on the grid's current row.
        menu.exec(DBGrid1->viewport()->mapToGlobal(p));
    });

    // clicked() comes from the user alone, unlike toggled(), so the setChecked(true) above, or a
    // later one in code, starts no reading.
    connect(ckmovimento, &QCheckBox::clicked, this, [this] { abre_cds(); });
    connect(gridpesquisa, &QAbstractItemView::doubleClicked, this, [this] { adicionaSelecionada(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { retiraSelecionada(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { adicionaSelecionada(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { adicionaTodas(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { retiraSelecionada(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { retiraTodas(); });
    connect(DesbloquearConta1, &QAction::triggered, this, [this] { desbloqueiaSelecionada(); });
    connect(DesbloquearTodos1, &QAction::triggered, this, [this] { desbloqueiaTodas(); });
    // Typing filters the lists already in memory and does not go to the database; each change of
    // the text redraws the one grid the field belongs to.
    for (QLineEdit* e : {EdConta, EdDescricao})
        connect(e, &QLineEdit::textChanged, this, [this] { filtraDisponiveis(); });
    for (QLineEdit* e : {edcontasit, eddescricaosit})
        connect(e, &QLineEdit::textChanged, this, [this] { filtraEscolhidas(); });
}

TFrmContaConciliacao::~TFrmContaConciliacao() = default;

// A window gets a show event each time it is shown, but the opening work is done on the first. The
// flag is set before the call, so that a show event arriving while FormShow runs does not start it
// again.
void TFrmContaConciliacao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!mostrada_) {
        mostrada_ = true;
        voxa::ui::exibeNoTamanho(*this, [this] { FormShow(); });
    }
}

// Runs an optional operation and then reads both lists again, in one piece of work. An empty
// `operacao` makes it a plain reading. True means the lists were refreshed, even if accounts were
// refused; false means they were not, and does not prove that nothing was written, since the
// reading after a committed operation can fail too.
bool TFrmContaConciliacao::naBase(std::function<void(ContasConciliadas&, QStringList&)> operacao) {
    // What the work brings back, all by value: the lambda touches no control, and the members are
    // filled from this after it has ended.
    struct Lido {
        QString rotulo;
        QDate inicio, fim;
        QStringList recusas;
        std::vector<ContaListada> disponiveis, escolhidas;
    };
    // An operation writes: its wait window says so.
    const QString& texto = voxa::ui::LeituraNoTrabalhador::texto(operacao ? db::TipoDeTrabalho::Escrita
                                                                          : db::TipoDeTrabalho::Leitura);
    // Entity, month and check box are read here, while the captures are made, so the work does not
    // touch the window. An entity or month that is not a number becomes 0 through toInt().
    // `operacao` is moved into the lambda, which is why the wait text that tests it is settled
    // first.
    const std::optional<Lido> lido = voxa::ui::leNoTrabalhador<Lido>(
        *leituras_, this, con_.params(),
        [entidade = ENTIDADE.trimmed().toInt(), mes = MES.trimmed().toInt(),
         movimento = ckmovimento->isChecked(), operacao = std::move(operacao)](db::Connection& con) {
            Lido l;
            ContasConciliadas contas(con, entidade, mes);
            if (operacao) {
                operacao(contas, l.recusas);
                // Each choice or unlock it made is committed and stands;
                // the lists are read again for the window.
                db::Execucao::concluiTrabalho();
            }
            // Read after the operation, so that the lists already show what it changed.
            l.rotulo = contas.rotuloMes();
            l.inicio = contas.inicio();
            l.fim = contas.fim();
            l.disponiveis = contas.disponiveis(movimento);
            l.escolhidas = contas.escolhidas(movimento);
            return l;
        },
        texto);
    // The lists, the filtered views and the grids keep what they had before the call.
    if (!lido) return false;
    // The label and the two dates are set by the first reading that ends well, and later readings
    // leave them alone. The dates are kept as text, for example 31.01.2024.
    if (!aberta_) {
        aberta_ = true;
        lblref->setText(lido->rotulo);
        DTFIM = lido->fim.toString(QStringLiteral("dd.MM.yyyy"));
        DTINICIO = lido->inicio.toString(QStringLiteral("dd.MM.yyyy"));
    }
    // The full lists are replaced first and the filtered views rebuilt from them, with the filter
    // texts still in the fields. From here on, a pointer that atual() gave before the call is no
    // longer valid.
    disponiveis_ = lido->disponiveis;
    escolhidas_ = lido->escolhidas;
    filtraDisponiveis();
    filtraEscolhidas();
    // Shown once the grids are up to date, one message per refusal: three refused accounts give
    // three messages in a row.
    for (const QString& recusa : lido->recusas)
        aviso(recusa);
    return true;
}

void TFrmContaConciliacao::FormShow() {
    setWindowTitle(QStringLiteral("Vederer EVE Varavo (Versão ") + VERSAO_EXE(QString()) + QLatin1Char(')'));
    leLista();
}

// The check box is an argument of the two database lists, not a filter over the rows in memory, so
// a change of it needs a new reading.
void TFrmContaConciliacao::abre_cds() {
    leLista();
}

void TFrmContaConciliacao::leLista() {
    // Not read (its end has been told): the lists are not known, and the
    // next action reads them again.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this));
    // `leitura` is a named object so that it stays alive during this call; as a temporary it would
    // be gone before the reading began.
    naBase({});
}

// The filtered rows are kept beside the full list because the grid shows them in the same order:
// row 2 of the grid is disponiveisVistas_[2]. Both have to change together, or an action would
// take the wrong account.
void TFrmContaConciliacao::filtraDisponiveis() {
    disponiveisVistas_ = ContasConciliadas::filtra(disponiveis_, EdConta->text(), EdDescricao->text());
    mostra(gridpesquisa, modeloDisponiveis_, disponiveisVistas_, false);
}

// Same as for the available accounts, with the situation column added and sent accounts coloured.
void TFrmContaConciliacao::filtraEscolhidas() {
    escolhidasVistas_ = ContasConciliadas::filtra(escolhidas_, edcontasit->text(), eddescricaosit->text());
    mostra(DBGrid1, modeloEscolhidas_, escolhidasVistas_, true);
}

// Rebuilds the whole grid, one row per entry of `linhas` and in the same order, which atual() and
// posiciona() depend on when they use a row number as an index.
void TFrmContaConciliacao::mostra(QTableView* grid, QStandardItemModel* modelo,
                                  const std::vector<ContaListada>& linhas, bool comSituacao) {
    // clear() drops the headers along with the rows, so the titles are set again each time.
    modelo->clear();
    QStringList titulos{QStringLiteral("Banco"),
                        QStringLiteral("Agência"),
                        QStringLiteral("Conta"),
                        QStringLiteral("Descrição"),
                        comSituacao ? QStringLiteral("FonGrupo") : QStringLiteral("Fonte"),
                        QStringLiteral("VinGrupo"),
                        QStringLiteral("VinCódigo"),
                        QStringLiteral("Conta Contábil")};
    // The ninth title goes with the ninth value added below under the same condition; changing one
    // without the other would shift the headers against the data.
    if (comSituacao) titulos << QStringLiteral("Situação");
    modelo->setHorizontalHeaderLabels(titulos);
    int n = 0;
    for (const ContaListada& l : linhas) {
        QStringList valores{l.banco, l.agencia,  l.conta,     l.descricao,
                            l.fonte, l.vinGrupo, l.vinCodigo, l.contaContabil};
        if (comSituacao) valores << l.situacao;
        // Record numbers start at 1: the first row is odd.
        const QColor fundo = comSituacao && l.enviada() ? kEnviado : (n % 2 == 0 ? kImpar : kPar);
        QList<QStandardItem*> itens;
        for (const QString& v : valores) {
            auto* item = new QStandardItem(v);
            item->setBackground(fundo);
            item->setForeground(Qt::black);
            itens << item;
        }
        // The model takes ownership of the items here, so they are not deleted by hand.
        modelo->appendRow(itens);
        // Sent rows are counted too, so the alternation follows the position: with a sent account
        // at n = 1, the row at n = 2 is still kImpar.
        ++n;
    }
    // Filling the grid moves the selection to the first row. Callers that want another row have to
    // select it afterwards, as posiciona() does.
    if (!linhas.empty()) grid->selectRow(0);
}

// Gives the account of the current row, or of the first row when the grid has no current one. The
// pointer goes into `vistas` and is valid only until that list is filtered or read again.
const ContaListada* TFrmContaConciliacao::atual(QTableView* grid,
                                                const std::vector<ContaListada>& vistas) const {
    const int linha = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    // An empty list ends here: `linha` is 0 and so is the size, which gives null. Callers have to
    // test for it.
    if (linha < 0 || linha >= static_cast<int>(vistas.size())) return nullptr;
    return &vistas[static_cast<std::size_t>(linha)];
}

// Selects the first row with this account. When the filter of the grid hides it, nothing matches
// and the selection stays on the first row, where mostra() put it.
void TFrmContaConciliacao::posiciona(QTableView* grid, const std::vector<ContaListada>& vistas,
                                     const QString& conta) {
    for (std::size_t i = 0; i < vistas.size(); ++i)
        if (vistas[i].conta == conta) {
            grid->selectRow(static_cast<int>(i));
            return;
        }
}

void TFrmContaConciliacao::adicionaSelecionada() {
    // Comes before any row is looked at: when the lists are not up to date, the action ends
    // without using them.
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    const ContaListada* c = atual(gridpesquisa, disponiveisVistas_);
    if (!c) {
        aviso(txConciliacao::SemRegistrosParaSelecionar);
        return;
    }
    // Copied before naBase, which replaces disponiveisVistas_ and would leave `c` pointing into
    // the old rows.
    const QString conta = c->conta;
    // A refusal is collected as text and is not a failure: naBase still returns true and the code
    // goes on to posiciona(), which leaves the selection alone if the account is not in the other
    // grid.
    if (!naBase([conta](ContasConciliadas& contas, QStringList& recusas) {
            if (const auto recusa = contas.adiciona(conta)) recusas << *recusa;
        }))
        return;
    // The account is looked for in the other grid, where it now belongs, so the user sees where it
    // went.
    posiciona(DBGrid1, escolhidasVistas_, conta);
}

void TFrmContaConciliacao::adicionaTodas() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    if (disponiveisVistas_.empty()) {
        aviso(txConciliacao::SemRegistrosParaSelecionar);
        return;
    }
    // Takes the accounts on view, not the full list: with a filter typed in, those it hides are
    // left where they are.
    QStringList todas;
    for (const ContaListada& c : disponiveisVistas_)
        todas << c.conta;
    // Accounts go in one by one, and a refusal does not stop the ones after it. The list is
    // captured by value, so the work has its own copy.
    naBase([todas](ContasConciliadas& contas, QStringList& recusas) {
        for (const QString& conta : todas)
            if (const auto recusa = contas.adiciona(conta)) recusas << *recusa;
    });
}

void TFrmContaConciliacao::retiraSelecionada() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    const ContaListada* c = atual(DBGrid1, escolhidasVistas_);
    if (!c) {
        aviso(txConciliacao::SemRegistrosSelecionados);
        return;
    }
    // A sent account is turned down here, before any database work; the unlock commands are on the
    // menu of the same grid.
    if (c->enviada()) {
        aviso(txConciliacao::JaEnviado);
        return;
    }
    const QString conta = c->conta;
    // The account is copied first for the same reason as when adding: naBase replaces the list
    // that `c` points into. remove() reports no refusal here, so that parameter has no name.
    if (!naBase([conta](ContasConciliadas& contas, QStringList&) { contas.remove(conta); })) return;
    posiciona(gridpesquisa, disponiveisVistas_, conta);
}

void TFrmContaConciliacao::retiraTodas() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    if (escolhidasVistas_.empty()) {
        aviso(txConciliacao::SemRegistrosSelecionados);
        return;
    }
    // Only the accounts the list shows: another entity's choices stay.
    naBase([listadas = escolhidasVistas_](ContasConciliadas& contas, QStringList&) {
        contas.removeTodas(listadas);
    });
}

void TFrmContaConciliacao::desbloqueiaSelecionada() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    const ContaListada* c = atual(DBGrid1, escolhidasVistas_);
    // With no account on view the command ends without a message, unlike adding and removing,
    // which say that there is nothing to take.
    if (!c) return;
    // The capture copies the account code before naBase runs, so the work does not depend on `c`.
    naBase([conta = c->conta](ContasConciliadas& contas, QStringList& recusas) {
        if (const auto recusa = contas.desbloqueia(conta)) recusas << *recusa;
    });
}

void TFrmContaConciliacao::desbloqueiaTodas() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    // Gathers the accounts on view in the lower grid, whether sent or not; the answer for each is
    // left to desbloqueia().
    QStringList todas;
    for (const ContaListada& c : escolhidasVistas_)
        todas << c.conta;
    // As in adding all, refusals are collected and the loop goes on. With no account on view the
    // loop does nothing, and the call only reads the lists again.
    naBase([todas](ContasConciliadas& contas, QStringList& recusas) {
        for (const QString& conta : todas)
            if (const auto recusa = contas.desbloqueia(conta)) recusas << *recusa;
    });
}

} // namespace voxa::monthly::ui
