/*
 * Shows stored layouts in a modal list and answers with the chosen one's index in the caller's
 * vector. Rows are sorted by name but carry their original position, so the order on screen does
 * not affect the answer. The button, a click on a row and the Esc key all end in done, which
 * refuses to close while nothing is selected.
 */
#include "trialbalance/relatorios/FRelatorioImp.h"

#include "core/base/Dialogs.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace voxa::trialbalance::relatorios {

TFRelatorioImp::TFRelatorioImp(const std::vector<LayoutArmazenado>& layouts, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FRelatorioImp"));
    setWindowTitle(QStringLiteral("Gerênciador de Relatórios"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral(" Qual alteração de layout deseja usar para imprimir:"), this));
    lvRelatorios_ = new QTreeWidget(this);
    lvRelatorios_->setObjectName(QStringLiteral("lvRelatorios"));
    lvRelatorios_->setRootIsDecorated(false);
    lvRelatorios_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRelatorios_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRelatorios_->setHeaderLabels({QStringLiteral("Nome do Relatório"), QStringLiteral("Data/Hora")});
    lvRelatorios_->setColumnWidth(0, 420);
    lvRelatorios_->setColumnWidth(1, 140);
    // The rows in name order, as the loader lists them.
    std::vector<std::size_t> ordem(layouts.size());
    for (std::size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    // Sorts positions, not layouts: names B, A give the order 1, 0. Equal names keep the caller's
    // order.
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](std::size_t a, std::size_t b) { return layouts[a].nome < layouts[b].nome; });
    for (std::size_t i : ordem) {
        auto* item = new QTreeWidgetItem(
            lvRelatorios_,
            {layouts[i].nome, layouts[i].modificado.toString(QStringLiteral("dd/MM/yyyy hh:mm"))});
        // The caller's index, not the row number; escolhido reads it back.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
    }
    v->addWidget(lvRelatorios_);
    confirmar_ = new QPushButton(QStringLiteral("&Confirmar"), this);
    v->addWidget(confirmar_);
    connect(confirmar_, &QPushButton::clicked, this, &QDialog::accept);
    connect(lvRelatorios_, &QTreeWidget::itemClicked, this, [this] { lvRelatoriosClick(); });
    resize(600, 300);
}

int TFRelatorioImp::escolhido() const {
    const QTreeWidgetItem* i = lvRelatorios_->currentItem();
    // In Qt an item can be current without being selected, so both are checked.
    return i && i->isSelected() ? i->data(0, Qt::UserRole).toInt() : -1;
}

void TFRelatorioImp::lvRelatoriosClick() {
    if (escolhido() >= 0) accept();
}

bool TFRelatorioImp::FormCloseQuery() {
    if (escolhido() >= 0) return true;
    showMessage(QStringLiteral("Atenção"), QStringLiteral("Selecione um layout deseja usar para imprimir!"));
    return false;
}

void TFRelatorioImp::done(int r) {
    // Checked here because accept and reject both pass through done.
    if (!FormCloseQuery()) return;
    QDialog::done(r);
}

int TFRelatorioImp::escolhe(const std::vector<LayoutArmazenado>& layouts, QWidget* parent) {
    TFRelatorioImp f(layouts, parent);
    f.exec();
    // The selection decides, not the result code of exec, so it is read while the dialog still
    // exists.
    return f.escolhido();
}

} // namespace voxa::trialbalance::relatorios
