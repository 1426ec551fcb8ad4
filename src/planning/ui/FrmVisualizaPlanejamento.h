// TFrmVisualizaPlanejamento, the planning file viewer "Visualiza Arquivos
// Planejamento": three tabs ("PPA Atualizado", "LOA Inicial", "LOA
// Atualizada"), each with its path box (filled only by the locate button),
// "&Abrir Arquivo", head values and master/detail grids. The file is read by
// visualiza::lePlanejamento; the window writes nothing.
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
    // The file dialog of the locate buttons (empty: QFileDialog); answers
    // the chosen path, "" when cancelled.
    std::function<QString(QWidget* dono)> localiza;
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
    QLineEdit* caminho(visualiza::DocumentoPlanejamento d) const;
    QTabWidget* abas() const { return abas_; }

private:
    OpcoesVisualiza opcoes_;
    QTabWidget* abas_ = nullptr;
    std::array<AbaVisualiza*, 3> aba_{};
};

} // namespace voxa::planning::ui
