// TFRelatorioImp ("Gerênciador de Relatórios"): the choice among several
// stored layouts of a report. It cannot be closed without a choice.
#pragma once

#include "trialbalance/relatorios/Layouts.h"

#include <QDialog>

class QTreeWidget;
class QPushButton;

namespace voxa::trialbalance::relatorios {

class TFRelatorioImp : public QDialog {
    Q_OBJECT
public:
    explicit TFRelatorioImp(const std::vector<LayoutArmazenado>& layouts, QWidget* parent = nullptr);

    QTreeWidget* lvRelatorios() const { return lvRelatorios_; }
    QPushButton* btnConfirmar() const { return confirmar_; }
    // The chosen layout's index, -1 without a choice.
    int escolhido() const;

    void lvRelatoriosClick();
    // Whether the chooser may close (a selection is made); tells the user otherwise.
    bool FormCloseQuery();
    void done(int r) override;

    // The chooser shown modally, as the loader asks for it.
    static int escolhe(const std::vector<LayoutArmazenado>& layouts, QWidget* parent = nullptr);

private:
    QTreeWidget* lvRelatorios_;
    QPushButton* confirmar_;
};

} // namespace voxa::trialbalance::relatorios
