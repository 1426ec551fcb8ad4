// The investment-fund lookups' shared window (see FrmLocFundoBase.h).
#include "monthly/ui/FrmLocFundoBase.h"

#include "core/session/TDM.h"
#include "gui/Excecao.h"
#include "monthly/fundos/CadastroFundo.h"
#include "monthly/ui/CamposFundo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxa::monthly::ui {

// Drives a fund lookup from first show to choice. A derived constructor calls monta(), which
// creates the fields; until then the control pointers are null. The first show runs the derived
// class's pesquisaInicial(), and "Pesquisar" turns the typed entity into an optional code for
// pesquisa(). Both are expected to end in mostra(), which fills the one grid and sets lida_, the
// flag that keeps the window open after its first search. linhaAtual() then gives the derived
// class the index of the chosen row in its own list.
TFrmLocFundoBase::TFrmLocFundoBase(db::Connection& con, QWidget* parent)
    : QDialog(parent)
    , con_(con)
    , leituras_(new db::Execucao(this))
    , modelo_(new QStandardItemModel(this)) {}

// Fields are created in the order they stand on screen, because Qt's default Tab order, which
// Enter and the arrows follow too, is the order of creation.
void TFrmLocFundoBase::monta(const QString& nome, const QString& titulo, const Filtro& antes,
                             const Filtro& depois) {
    setObjectName(nome);
    resize(640, 460);
    auto* l = new QVBoxLayout(this);
    auto* pnTitulo = new QLabel(titulo, this);
    pnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    pnTitulo->setStyleSheet(
        QStringLiteral("background: rgb(0,64,128); color: white; font-weight: bold; padding: 4px;"));
    l->addWidget(pnTitulo);

    auto* filtros = new QGridLayout;
    int coluna = 0;
    // A filter without a maker takes no column. Caption and field share one, and the counter moves
    // on after the field: with only `antes` given, its field is in column 0, the fund name in 1,
    // the entity in 2, its button in 3 and "Pesquisar" in 4.
    const auto filtro = [&](const Filtro& f) {
        if (!f.cria) return;
        filtros->addWidget(new QLabel(f.rotulo, this), 0, coluna);
        filtros->addWidget(f.cria(), 1, coluna++);
    };
    filtro(antes);
    EdNomeFundo = new QLineEdit(this);
    EdNomeFundo->setObjectName(QStringLiteral("EdNomeFundo"));
    filtros->addWidget(new QLabel(QStringLiteral("Nome do Fundo"), this), 0, coluna);
    filtros->addWidget(EdNomeFundo, 1, coluna);
    filtros->setColumnStretch(coluna++, 1);
    EdEmpresa = new QLineEdit(this);
    EdEmpresa->setObjectName(QStringLiteral("EdEmpresa"));
    btnEntidade = new QToolButton(this);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setText(QStringLiteral("..."));
    filtros->addWidget(new QLabel(QStringLiteral("Entidade"), this), 0, coluna);
    filtros->addWidget(EdEmpresa, 1, coluna++);
    filtros->addWidget(btnEntidade, 1, coluna++);
    filtro(depois);
    BtnProcura = new QPushButton(QStringLiteral("&Pesquisar"), this);
    BtnProcura->setObjectName(QStringLiteral("BtnProcura"));
    // With auto-default on, a QPushButton in a dialog takes Enter as a click; off, the key goes on
    // to keyPressEvent().
    BtnProcura->setAutoDefault(false);
    filtros->addWidget(BtnProcura, 1, coluna);
    l->addLayout(filtros);

    DBGrid1 = campos::novaGrade(this, QStringLiteral("DBGrid1"), modelo_);
    l->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnOk = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Cancela&r"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton* b : {BtnOk, BtnCancel}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    l->addLayout(botoes);

    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, BtnOk, &QPushButton::click);
    connect(BtnProcura, &QPushButton::clicked, this, [this] { BtnProcuraClick(); });
    connect(btnEntidade, &QToolButton::clicked, this, [this] { btnEntidadeClick(); });
    campos::aoSair(EdEmpresa, [this] { EdEmpresaExit(); });
}

void TFrmLocFundoBase::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    voxa::ui::primeiraExibicao(*this, mostrada_, [this] { FormShow(); });
}

// Enter and the arrows move between the filters; a list keeps its arrows.
void TFrmLocFundoBase::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    const bool lista = qobject_cast<QComboBox*>(focusWidget()) != nullptr;
    // The grid is left out, so a key it hands back does not move the focus to another control.
    if (focusWidget() != DBGrid1) {
        if (k == Qt::Key_Return || k == Qt::Key_Enter || (k == Qt::Key_Down && !lista)) {
            focusNextChild();
            return;
        }
        if (k == Qt::Key_Up && !lista) {
            focusPreviousChild();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void TFrmLocFundoBase::FormShow() {
    // Raised before the search, so the flag is already true while the first read is under way.
    mostrada_ = true;
    setWindowTitle(TDM::CaptionForm());
    // mostra() sets lida_ even for an empty result: a search that finds no rows leaves the window
    // open.
    pesquisaInicial();
    // Not read (its end has been told): nothing to choose from.
    if (!lida_) voxa::ui::fechaSemLeitura(*this);
}

// An empty field searches every entity, and "12" searches entity 12. Text that is not an int, such
// as "12a", opens the chooser and ends the click there: the search needs another press.
void TFrmLocFundoBase::BtnProcuraClick() {
    std::optional<int> empresa;
    const QString e = EdEmpresa->text().trimmed();
    if (!e.isEmpty()) {
        bool ok = false;
        const int codigo = e.toInt(&ok);
        if (!ok) {
            btnEntidadeClick();
            return;
        }
        empresa = codigo;
    }
    pesquisa(empresa);
}

void TFrmLocFundoBase::btnEntidadeClick() {
    // A chooser closed without a choice leaves the typed text as it was; the focus returns to the
    // field either way.
    if (const auto escolhida = campos::escolheEntidade(con_, this)) EdEmpresa->setText(escolhida->first);
    EdEmpresa->setFocus();
}

void TFrmLocFundoBase::EdEmpresaExit() {
    const QString e = EdEmpresa->text().trimmed();
    if (e.isEmpty()) return;
    bool ok = false;
    const int codigo = e.toInt(&ok);
    if (!ok) {
        btnEntidadeClick();
        return;
    }
    // Three outcomes: no value when the read did not end well, false when no entity has the code,
    // true when one has. Only false opens the chooser.
    const std::optional<bool> existe = le<bool>([codigo](db::Connection& con) {
        return fundos::RepositorioFundos(con).nomeEntidade(codigo).has_value();
    });
    // Not read (its end has been told): no lookup opens.
    if (existe && !*existe) btnEntidadeClick();
}

void TFrmLocFundoBase::mostra(const QStringList& colunas, const std::vector<QStringList>& linhas) {
    lida_ = true;
    campos::preencheGrade(DBGrid1, colunas, linhas);
    if (!linhas.empty()) DBGrid1->selectRow(0);
}

// `total` is the size of the caller's list: with 3 rows, indexes 0 to 2 pass and anything else
// gives nothing. The index fits that list only while the grid keeps the order given to mostra().
std::optional<std::size_t> TFrmLocFundoBase::linhaAtual(std::size_t total) const {
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() < 0 || static_cast<std::size_t>(i.row()) >= total) return std::nullopt;
    return static_cast<std::size_t>(i.row());
}

} // namespace voxa::monthly::ui
