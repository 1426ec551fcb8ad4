// Tfrmpath, "Configurações Iniciais": the output folder, the SIAFI code, the
// collector and XSD settings of AUDESP.INI (written on every close), the
// AUDESP codes of the entities, budget units and executing units, and the
// parameter and export windows.
#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QFrame;

namespace voxa {
class DataSet;
class TDM;
} // namespace voxa

namespace voxa::db {
class Execucao;
class Value;
} // namespace voxa::db

namespace voxa::ui {

class CorpoModel;
class ReleituraDaJanela;

struct ConfigPathOpcoes {
    QString cnpj; // the client's CNPJ (default: the main window's CNPJ_CLIENTE)
    QString ano;  // the exercise (default: ANO_EXERCICIO)
    // AUDESP.INI's path (default: in the folder RETORNA_PASTA_INI gives).
    std::function<QString()> caminhoIni;
    // The folder of path code "D" (first use).
    std::function<QString()> pastaPadrao;
    // The central data module (default: DM); none: no grids.
    TDM* dm = nullptr;
    bool usarDm = true;
};

class Tfrmpath : public QWidget {
    Q_OBJECT
public:
    explicit Tfrmpath(ConfigPathOpcoes opcoes = {}, QWidget* parent = nullptr);
    ~Tfrmpath() override;

    QLineEdit* rzcaminho() const { return rzcaminho_; }
    QComboBox* SIAFI() const { return SIAFI_; }
    QLineEdit* Rzcaminhofile() const { return Rzcaminhofile_; }
    QLineEdit* RzXSD() const { return RzXSD_; }
    QLineEdit* Rzcaminhofile2() const { return Rzcaminhofile2_; }
    QRadioButton* RbNovo() const { return RbNovo_; }
    QRadioButton* RbAntigo() const { return RbAntigo_; }
    QTabWidget* RzPageControl1() const { return RzPageControl1_; }

    void FormShow();
    // Writes the seven AUDESP.INI keys.
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString caminhoIni() const;
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void RzBitBtn3Click();
    void btnTipoColetorClick();
    void RzBitBtn4Click();
    void BitBtn2Click();
    void RzPageControl1Change(int index);
    void PopupMenu1Popup(const QPoint& pos);
    QTableView* novaGrade(const QString& nome, int qual);

    ConfigPathOpcoes opcoes_;
    bool mostrada_ = false;
    QLineEdit* rzcaminho_;
    QComboBox* SIAFI_;
    QLineEdit* Rzcaminhofile_;
    QLineEdit* RzXSD_;
    QLineEdit* Rzcaminhofile2_;
    QRadioButton* RbNovo_;
    QRadioButton* RbAntigo_;
    QFrame* RzHelp_;
    QTabWidget* RzPageControl1_;
    QTableView* grades_[3] = {nullptr, nullptr, nullptr};
    CorpoModel* modelos_[3] = {nullptr, nullptr, nullptr};
    // A code typed into a grid (`corpos`, a dataset of the data module)
    // written on the window's worker; false when it was not.
    bool gravaCodigo(DataSet& corpos, int linha, const db::Value& codigo, bool orgao);
    // The bodies read again on the window's worker and shown; false when
    // they were not read (its end told).
    bool releCorposDaJanela();
    // The worker of the window's reads (the bodies' grids).
    db::Execucao* leituras_ = nullptr;
    // The grids read again before the next code or switch once a write of
    // them was left uncertain.
    ReleituraDaJanela* releitura_ = nullptr;
};

} // namespace voxa::ui
