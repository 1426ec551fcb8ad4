// One selection list: the rows of its query, read once into memory, and the
// filter in code that picks the rows shown. A table model for the window's
// grid (rows are the rows shown, columns the query's columns); the data
// module changes values only through its toggles and unlocks.
#pragma once

#include "core/db/Firebird.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

namespace voxa::procurement::selecao {

class ListaRegistros;

// A row as read, handed to the filters.
class LinhaLida {
public:
    LinhaLida(const ListaRegistros& lista, int indice)
        : lista_(lista)
        , indice_(indice) {}
    const db::Value& valor(int coluna) const;
    // The value as text without trailing blanks (CHAR columns come padded);
    // empty for NULL.
    QString texto(int coluna) const;

private:
    const ListaRegistros& lista_;
    int indice_;
};

using FiltroLinha = std::function<bool(const LinhaLida&)>;

class ListaRegistros : public QAbstractTableModel {
public:
    explicit ListaRegistros(QObject* parent = nullptr)
        : QAbstractTableModel(parent) {}

    // ---- The model: the rows shown ----
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool aberta() const { return aberta_; }
    const QStringList& colunas() const { return colunas_; }
    // -1 when the list has no such column (case-insensitive).
    int coluna(const QString& nome) const;
    // A value of a shown row; a null value for a missing column or row.
    const db::Value& valor(int linha, const QString& coluna) const;
    QString texto(int linha, const QString& coluna) const;
    // The rows shown by the filter, and all rows read.
    int linhas() const { return static_cast<int>(visiveis_.size()); }
    int linhasLidas() const { return static_cast<int>(lidas_.size()); }
    // The index among the rows read of a shown row.
    int lida(int linha) const { return visiveis_.at(static_cast<std::size_t>(linha)); }
    const db::Value& valorLido(int lida, int coluna) const;

    // ---- Filling and filtering (the data module) ----
    // Reads every row of `sql` in a read-only transaction of its own and
    // shows those the current filter keeps.
    void le(db::Connection& con, const QString& sql, const std::vector<db::Value>& params = {});
    void fecha();
    // Replaces the filter and shows the rows it keeps.
    void filtra(FiltroLinha filtro);
    // Sets a column of every row read whose key columns hold `chave` (as
    // tuples of values); answers how many rows changed.
    int alteraPorChave(const std::vector<int>& colunasChave, const std::vector<db::Value>& chave, int coluna,
                       const db::Value& valor);

private:
    friend class LinhaLida;
    void aplicaFiltro();

    bool aberta_ = false;
    QStringList colunas_;
    std::vector<std::vector<db::Value>> lidas_;
    std::vector<int> visiveis_;
    FiltroLinha filtro_;
};

} // namespace voxa::procurement::selecao
