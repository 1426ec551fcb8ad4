/*
 * Lets the user pick one entity from a two-column grid. The constructor only builds the widgets;
 * showing the dialog leads to FormShow, which runs the query held in sql_ on a worker and then
 * fills the model on the window's own thread. empresa() and nome() read the choice back from the
 * grid's current index, so callers ask them once exec() has returned. Another query has to be set
 * before the dialog is shown, because the read works on a copy of the text.
 */
#include "gui/PesquisaEmpresa.h"

#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/session/Sql.h"
#include "core/session/TDM.h"
#include "gui/Excecao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/LinhaAtual.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace voxa::ui {

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(db::Connection& con, QWidget* parent)
    : QDialog(parent)
    , con_(con)
    , leitura_(new db::Execucao(this))
    , sql_(dm::sql::kPesquisaEmpresa)
    , model_(new QStandardItemModel(this)) {
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Entidades"));
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("   PESQUISA ENTIDADES"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setStyleSheet(
        QStringLiteral("background: rgb(0,64,128); color: white; font-weight: bold; padding: 4px;"));
    l->addWidget(titulo);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid2"));
    grid_->setModel(model_);
    // Has to follow setModel: it connects to the signals of the model the view holds at this
    // moment, and with none set it would watch nothing.
    mantemLinhaAtual(grid_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->setVisible(false);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setStyleSheet(
        QStringLiteral("QTableView { color: black; background: rgb(239,239,230); alternate-background-color: "
                       "rgb(247,247,239); "
                       "selection-background-color: rgb(247,222,156); selection-color: black; }"));
    l->addWidget(grid_, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnOk_ = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnOk_->setObjectName(QStringLiteral("BtnOk"));
    auto* BtnCancel = new QPushButton(QStringLiteral("Cancela&r"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    botoes->addWidget(BtnOk_);
    botoes->addWidget(BtnCancel);
    l->addLayout(botoes);
    connect(BtnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Goes through the button rather than straight to accept(), so a double click does nothing
    // while the button is disabled.
    connect(grid_, &QTableView::doubleClicked, BtnOk_, &QPushButton::click);
    resize(520, 420);
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    primeiraExibicao(*this, mostrada_, [this] { FormShow(); });
}

void TFrmPesquisaEmpresa::FormShow() {
    // Set before the read, whose nested event loop handles further events while this method is
    // still running.
    mostrada_ = true;
    setWindowTitle(TDM::CaptionForm());
    // clear() drops the header labels and the columns along with the rows, so the labels are set
    // again on each pass.
    model_->clear();
    model_->setHorizontalHeaderLabels({QStringLiteral("Entidade"), QStringLiteral("Descrição")});
    using Linhas = std::vector<std::pair<QString, QString>>;
    // The work captures a copy of the query and returns plain strings, touching neither the dialog
    // nor the model: it runs on another thread and may outlast a wait cut short.
    const std::optional<Linhas> lidas =
        leNoTrabalhador<Linhas>(*leitura_, this, con_.params(), [sql = sql_](db::Connection& con) {
            Linhas r;
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, sql);
            for (auto rows = st.query(); rows.next();)
                r.emplace_back(rows.toString(QStringLiteral("EMPRESA")).trimmed(),
                               rows.toString(QStringLiteral("NOME")).trimmed());
            return r;
        });
    if (!lidas) {
        // Not read (its end has been told): nothing to choose from.
        fechaSemLeitura(*this);
        return;
    }
    for (const auto& [empresa, nome] : *lidas)
        model_->appendRow({new QStandardItem(empresa), new QStandardItem(nome)});
    if (model_->rowCount() > 0) grid_->selectRow(0);
}

// Uses the current index, not the selection. The grid shows model_ without a proxy, so the view's
// row is the model's row; an empty list has no current index and gives an empty string.
QString TFrmPesquisaEmpresa::empresa() const {
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? model_->item(i.row(), 0)->text() : QString();
}

QString TFrmPesquisaEmpresa::nome() const {
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? model_->item(i.row(), 1)->text() : QString();
}

} // namespace voxa::ui
