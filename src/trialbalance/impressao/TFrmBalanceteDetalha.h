// "Detalhar Conta no balancete": the accounts whose conta-corrente detail
// the balancete print shows. Left the accounts of the offered kinds not yet
// chosen, right the chosen ones (BALANCETE_DETALHA); ">" and "<" move the
// current account, ">>" and "<<" every account the list shows. The choice
// lives in SelecaoDetalhe; its reads (as the window shows) and its moves run
// on the window's worker (gui/LeituraNoTrabalhador.h).
#pragma once

#include "trialbalance/impressao/Selecao.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace voxa::db {
class Execucao;
}

namespace voxa::trialbalance::impressao {

class TFrmBalanceteDetalha : public QDialog {
    Q_OBJECT
public:
    TFrmBalanceteDetalha(db::Connection& con, const QString& estado, QWidget* parent = nullptr);
    ~TFrmBalanceteDetalha() override;

    QLineEdit* EdConta1() const { return EdConta1_; }
    QLineEdit* EdNome1() const { return EdNome1_; }
    QComboBox* ComboBox1() const { return ComboBox1_; }
    QLineEdit* EdConta2() const { return EdConta2_; }
    QLineEdit* EdNome2() const { return EdNome2_; }
    QComboBox* ComboBox2() const { return ComboBox2_; }
    QTableView* DBGrid1() const { return DBGrid1_; }
    QTableView* DBGrid2() const { return DBGrid2_; }
    SelecaoDetalhe& selecao() { return *selecao_; }
    // The worker of the window's reads and moves.
    db::Execucao* leituras() const { return leituras_; }

    void SpeedButton1Click(); // ">>"
    void SpeedButton2Click(); // "<<"
    void SpeedButton3Click(); // "<"
    void SpeedButton4Click(); // ">"

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Both lists (and the kinds, until they were read) read from the
    // database and shown.
    void carrega();
    void preenche();
    QString atual(QTableView* grade) const;

    db::Execucao* leituras_;
    std::unique_ptr<SelecaoDetalhe> selecao_;
    bool mostrada_ = false;
    QLineEdit *EdConta1_, *EdNome1_, *EdConta2_, *EdNome2_;
    QComboBox *ComboBox1_, *ComboBox2_;
    QTableView *DBGrid1_, *DBGrid2_;
    QStandardItemModel *modelo1_, *modelo2_;
};

} // namespace voxa::trialbalance::impressao
