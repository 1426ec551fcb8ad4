// What a grid of the selection window shows of its list: the columns with
// their titles, amounts and dates in the Brazilian form, the marker as a
// picture, the row colours. A view over the data module's list; it reads
// and never changes it.
#pragma once

#include "procurement/selecao/DmSelecaoLicit.h"

#include <QAbstractTableModel>
#include <QPixmap>

#include <vector>

namespace voxa::procurement::selecao::ui {

enum class Formato {
    Texto,
    Marcador, // the send marker: a picture, no text
    Data,     // DD/MM/YYYY
    Valor,    // 1.234,56
};

struct ColunaGrade {
    const char* titulo;
    const char* campo;
    Formato formato = Formato::Texto;
    bool negrito = false;
    int caracteres = 0; // a text column's usual width, in characters
};

// The columns of a list's grid, in order.
const std::vector<ColunaGrade>& colunasDaGrade(Lista lista);

// The pictures of the grids and the legend: 0 unmarked, 1 chosen ("X"),
// 2 already generated ("S"). 16 x 16.
QPixmap figuraMarcador(int figura);
// The picture of a marker value: "S" 2, empty or "N" 0, "X" 1, anything
// else none (-1).
int figuraDoMarcador(const QString& marcador);

class ModeloGrade : public QAbstractTableModel {
public:
    ModeloGrade(ListaRegistros& lista, Lista tipo, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The list field a grid column shows.
    QString campo(int coluna) const;
    // The grid column of the marker.
    int colunaMarcador() const;

private:
    ListaRegistros& lista_;
    Lista tipo_;
    const std::vector<ColunaGrade>& colunas_;
};

} // namespace voxa::procurement::selecao::ui
