// TFrmVisualizaPlanejamento, the planning file viewer "Visualiza Arquivos
// Planejamento": three tabs ("PPA Atualizado", "LOA Inicial", "LOA
// Atualizada"), each with its path box (filled only by the locate button),
// "&Abrir Arquivo", head values and master/detail grids. The file is read by
// visualiza::lePlanejamento; the window writes nothing. Choosing a file with
// the locate button opens it at once; "&Abrir Arquivo" reads the tab's file
// again, or asks for one when the tab has none. The file dialog opens in the
// folder of the tab's file, else in the folder of the last file chosen in
// the window, else in the output folder, proposing the file the planning run writes for
// the tab. Amounts show in the Brazilian form; columns are as wide as their
// titles and values.
#pragma once

#include "planning/visualiza/LeitorPlanejamento.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QTabWidget;

namespace voxa::planning::ui {

struct OpcoesVisualiza {
    // The file dialog of the locate buttons (empty: QFileDialog), given the
    // file it proposes (folder and name); answers the chosen path, "" when
    // cancelled.
    std::function<QString(QWidget* dono, const QString& proposto)> localiza;
    // The output folder of the planning files.
    QString pasta;
    // The name of the file the planning run writes for a tab; empty: none.
    std::function<QString(visualiza::DocumentoPlanejamento d)> nomeArquivo;
};

class AbaVisualiza;

class FrmVisualizaPlanejamento : public QDialog {
    Q_OBJECT
public:
    explicit FrmVisualizaPlanejamento(OpcoesVisualiza opcoes = {}, QWidget* parent = nullptr);
    ~FrmVisualizaPlanejamento() override;

    // The locate button and "&Abrir Arquivo" of a tab.
    void localiza(visualiza::DocumentoPlanejamento d);
    void abrir(visualiza::DocumentoPlanejamento d);
    // The file the locate button's dialog proposes for a tab.
    QString arquivoProposto(visualiza::DocumentoPlanejamento d) const;
    QLineEdit* caminho(visualiza::DocumentoPlanejamento d) const;
    QTabWidget* abas() const { return abas_; }

private:
    OpcoesVisualiza opcoes_;
    QString ultimaPasta_; // of the last file chosen in this window
    QTabWidget* abas_ = nullptr;
    std::array<AbaVisualiza*, 3> aba_{};
};

} // namespace voxa::planning::ui
