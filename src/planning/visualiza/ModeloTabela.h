// A read-only table model over one nested table of a planning file read by
// LeitorPlanejamento: the columns are given as field, title and display
// form, so each grid of the viewer shows the fields the viewer names.
#pragma once

#include "planning/visualiza/LeitorPlanejamento.h"

#include <QAbstractTableModel>

#include <functional>

namespace voxa::planning::visualiza {

struct Coluna {
    QString campo;
    QString titulo;                                 // empty: the field's name
    std::function<QString(const QString&)> formato; // empty: the file's text
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
};

class ModeloTabela : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloTabela(std::vector<Coluna> colunas, QObject* parent = nullptr);

    // Shows `tabela` (not owned; it must outlive the model's use), or nothing.
    void mostra(const Tabela* tabela);
    const Tabela* tabela() const { return tabela_; }
    // The field a column shows.
    QString campo(int coluna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Coluna> colunas_;
    const Tabela* tabela_ = nullptr;
};

} // namespace voxa::planning::visualiza
