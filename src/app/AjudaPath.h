// The two help windows of the configuration: how to copy the collector's
// start command (TFrmAjudaPath) and what each AUDESP parameter means
// (TFrmAjudaParametros).
#pragma once

#include <QDialog>

namespace voxa::ui {

class TFrmAjudaPath : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAjudaPath(QWidget* parent = nullptr);
};

class TFrmAjudaParametros : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAjudaParametros(QWidget* parent = nullptr);
};

} // namespace voxa::ui
