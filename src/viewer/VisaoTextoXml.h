// The viewer's read-only text ("MemoXml"): a monospace view over TextoXml
// that paints only the lines on screen, so the file's characters are never
// held as a whole (a QPlainTextEdit keeps its own copy of the text and a
// layout per line: many times the file). The caret and a selection move
// with the mouse and the usual keys (arrows, Home/End, Page Up/Down, with
// Shift to select, Ctrl+A, Ctrl+C); nothing edits.
#pragma once

#include "viewer/TextoXml.h"

#include <QAbstractScrollArea>

namespace voxa::tools {

class VisaoTextoXml : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit VisaoTextoXml(QWidget* parent = nullptr);

    // The text shown; it must outlive its showing (null: nothing).
    void setTexto(const TextoXml* texto);
    const TextoXml* texto() const { return texto_; }

    PosicaoTexto cursor() const { return cursor_; }
    PosicaoTexto ancora() const { return ancora_; }
    bool temSelecao() const { return cursor_ != ancora_; }
    QString textoSelecionado() const;
    // Selects from `de` to `ate` (the caret at `ate`) and scrolls to it.
    void selecionar(PosicaoTexto de, PosicaoTexto ate);
    // Puts the caret at `p`, without a selection.
    void posicionar(PosicaoTexto p) { selecionar(p, p); }

signals:
    void cursorMudou();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int alturaLinha() const;
    int larguraCaractere() const;
    int linhasVisiveis() const;
    void ajustarBarras();
    void garantirVisivel();
    PosicaoTexto posicaoDoPonto(const QPoint& p) const;
    PosicaoTexto limitada(PosicaoTexto p) const;
    void mover(PosicaoTexto para, bool selecionando);

    const TextoXml* texto_ = nullptr;
    PosicaoTexto cursor_;
    PosicaoTexto ancora_;
};

} // namespace voxa::tools
