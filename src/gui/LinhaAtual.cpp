// The current row of a list that shows rows (see LinhaAtual.h).
#include "gui/LinhaAtual.h"

#include <QAbstractItemView>
#include <QObject>
#include <QPointer>
#include <QTableView>
#include <QTreeView>

namespace voxa::ui {

namespace {

// The first column the view shows.
int primeiraColunaVisivel(const QAbstractItemView& grade) {
    const QAbstractItemModel* m = grade.model();
    const auto* tabela = qobject_cast<const QTableView*>(&grade);
    const auto* arvore = qobject_cast<const QTreeView*>(&grade);
    for (int c = 0; c < m->columnCount(); ++c)
        if (!(tabela && tabela->isColumnHidden(c)) && !(arvore && arvore->isColumnHidden(c))) return c;
    return 0;
}

void garante(QAbstractItemView* grade) {
    const QAbstractItemModel* m = grade->model();
    if (!m || grade->currentIndex().isValid() || m->rowCount() == 0 || m->columnCount() == 0) return;
    grade->setCurrentIndex(m->index(0, primeiraColunaVisivel(*grade)));
}

// The link between a view and its model's signals: one per view, replaced
// when the view is given another model.
class Vigia : public QObject {
public:
    explicit Vigia(QAbstractItemView* grade)
        : QObject(grade) {
        setObjectName(QStringLiteral("voxaLinhaAtual"));
    }
    void vigia(QAbstractItemView* grade) {
        if (modelo_) disconnect(modelo_, nullptr, this, nullptr);
        modelo_ = grade->model();
        if (!modelo_) return;
        // After the view's own handlers (connected when the model was set),
        // which clear the current row on a reset.
        const auto ve = [grade] { garante(grade); };
        connect(modelo_, &QAbstractItemModel::modelReset, this, ve);
        connect(modelo_, &QAbstractItemModel::rowsInserted, this, ve);
        connect(modelo_, &QAbstractItemModel::rowsRemoved, this, ve);
        connect(modelo_, &QAbstractItemModel::layoutChanged, this, ve);
        garante(grade);
    }

private:
    QPointer<QAbstractItemModel> modelo_;
};

} // namespace

void mantemLinhaAtual(QAbstractItemView* grade) {
    if (!grade) return;
    auto* v = static_cast<Vigia*>(
        grade->findChild<QObject*>(QStringLiteral("voxaLinhaAtual"), Qt::FindDirectChildrenOnly));
    if (!v) v = new Vigia(grade);
    v->vigia(grade);
}

} // namespace voxa::ui
