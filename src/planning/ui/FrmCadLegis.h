// TFrmCadLegis, the legislation editor "Acerto de Legislação": the
// municipal acts as an editable grid (act kind chosen from "03 - LEI" and
// "06 - DECRETO", dates edited as DD/MM/YYYY) with a navigator. The checks,
// the apply after every post and the deletion live in reenvio::CadLegis;
// moving to another row and closing post the row being edited.
#pragma once

#include "planning/reenvio/Legislacao.h"
#include "planning/reenvio/Marcacao.h"

#include <QAbstractTableModel>
#include <QDialog>

class QTableView;

namespace voxa::db {
class Execucao;
}

namespace voxa::planning::ui {

// The grid's model over the editor's rows; an edit puts the row in edit.
class ModeloLegislacao : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloLegislacao(reenvio::CadLegis& legis, QObject* parent = nullptr);
    void recarrega();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    reenvio::CadLegis& legis_;
};

class FrmCadLegis : public QDialog {
    Q_OBJECT
public:
    explicit FrmCadLegis(db::Connection& conexao, QWidget* parent = nullptr);

    reenvio::CadLegis& legis() { return legis_; }
    QTableView* grade() const { return grade_; }
    // The current row's key (NUMERO, ANO, TIPO), read after "&Confirmar".
    std::optional<reenvio::ChaveReenvio> escolhido() const;

    // The navigator.
    void insere();
    void apaga();
    bool posta();
    void confirmar();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int resultado) override;

private:
    // The rows read and shown, the grid on the row it stood on.
    void le();
    void vaiPara(int linha);

    reenvio::CadLegis legis_;
    // The worker of the legislation's reads and writes.
    db::Execucao* leituras_;
    ModeloLegislacao* modelo_ = nullptr;
    QTableView* grade_ = nullptr;
    bool aberto_ = false;
};

} // namespace voxa::planning::ui
