// Column sorting of the grids.
#include "gui/widgets/OrdenaGrid.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace voxa {

void ORDENA_GRID(QAbstractItemView* grade, int coluna) {
    if (!grade || coluna < 0) return;
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(grade->model());
    // The cast gives null for any other model, and a column past the last one is ignored too.
    if (!proxy || coluna >= proxy->columnCount()) return;
    Qt::SortOrder ordem = Qt::AscendingOrder;
    // Only a repeat on a column now ascending turns it round, so three clicks give ascending,
    // descending, ascending.
    if (proxy->sortColumn() == coluna && proxy->sortOrder() == Qt::AscendingOrder)
        ordem = Qt::DescendingOrder;
    proxy->sort(coluna, ordem);
    if (proxy->rowCount() > 0) {
        // The current column is kept while the row moves to the first; without a current cell,
        // column 0 is used.
        const int atual = grade->currentIndex().isValid() ? grade->currentIndex().column() : 0;
        grade->setCurrentIndex(proxy->index(0, atual));
    }
    grade->scrollToTop();
}

void ligaOrdenacaoPorCabecalho(QTableView* grade) {
    if (!grade) return;
    grade->setSortingEnabled(false); // the header must not sort on its own as well
    QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, grade,
                     [grade](int coluna) { ORDENA_GRID(grade, coluna); });
}

} // namespace voxa
