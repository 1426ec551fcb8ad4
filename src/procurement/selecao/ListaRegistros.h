// One selection list: the rows of its query, read once into memory, and the
// filter in code that picks the rows shown. The rows are kept by column, a
// number of eight bytes a value and the texts in one pool, so a list costs
// little more than the data it shows; a value is made when it is asked for. A table model for the window's
// grid (rows are the rows shown, columns the query's columns); the data
// module changes values only through its toggles and unlocks.
#pragma once

#include "core/db/Firebird.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace voxa::procurement::selecao {

class ListaRegistros;

// A row as read, handed to the filters.
class LinhaLida {
public:
    LinhaLida(const ListaRegistros& lista, int indice)
        : lista_(lista)
        , indice_(indice) {}
    db::Value valor(int coluna) const;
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
    db::Value valor(int linha, const QString& coluna) const;
    QString texto(int linha, const QString& coluna) const;
    // The rows shown by the filter, and all rows read.
    int linhas() const { return static_cast<int>(visiveis_.size()); }
    int linhasLidas() const { return dados_.linhas; }
    // The index among the rows read of a shown row.
    int lida(int linha) const { return visiveis_.at(static_cast<std::size_t>(linha)); }
    db::Value valorLido(int lida, int coluna) const;

    // ---- Filling and filtering (the data module) ----
    // The rows of a query as read, apart from any model.
    struct Leitura;
    // Reads every row of `sql` in a read-only transaction of its own on
    // `con`; touches no model, so any thread may read (on its own
    // attachment).
    static Leitura leLinhas(db::Connection& con, const QString& sql,
                            const std::vector<db::Value>& params = {});
    // Replaces the rows with a reading and shows those the current filter
    // keeps (the model's thread).
    void mostra(Leitura leitura);
    // Both at once.
    void le(db::Connection& con, const QString& sql, const std::vector<db::Value>& params = {});
    void fecha();
    // Replaces the filter and shows the rows it keeps.
    void filtra(FiltroLinha filtro);
    // Sets a column of every row read whose key columns hold `chave` (as
    // tuples of values); answers how many rows changed.
    int alteraPorChave(const std::vector<int>& colunasChave, const std::vector<db::Value>& chave, int coluna,
                       const db::Value& valor);

    // The values held, in bytes (the memory the rows take).
    std::size_t bytes() const;

private:
    friend class LinhaLida;
    void aplicaFiltro();

    // The rows read, by column: one number a value, its meaning given by
    // the column's type (the type of its first value not null): an integer,
    // a decimal's mantissa (at the column's scale), a double's bits, a day,
    // a time or a timestamp in milliseconds, or where its text lies in the
    // pool. A value of another type (a blob, a change of type) is kept aside
    // whole.
    struct Armazem {
        struct Coluna {
            db::Value::Type tipo = db::Value::Type::Null;
            int escala = 0;
            std::vector<std::int64_t> numeros;
            std::vector<bool> nulos;
        };
        int linhas = 0;
        std::vector<Coluna> colunas;
        QByteArray textos; // UTF-8
        std::unordered_map<std::uint64_t, db::Value> avulsos;

        // Replaces a value of a row held.
        void guarda(std::size_t linha, std::size_t coluna, const db::Value& v);
        // The current row of `rs` as a new row: nothing aside to replace,
        // the values read by the column's type once it is known.
        void acrescenta(const db::ResultSet& rs);
        db::Value le(std::size_t linha, std::size_t coluna) const;
        std::size_t bytes() const;

    private:
        void poe(std::size_t linha, std::size_t coluna, const db::Value& v);
    };

public:
    struct Leitura {
        QStringList colunas;
        Armazem dados;
    };

private:
    bool aberta_ = false;
    QStringList colunas_;
    Armazem dados_;
    std::vector<int> visiveis_;
    FiltroLinha filtro_;
};

} // namespace voxa::procurement::selecao
