#include "gui/TamanhoDaJanela.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace voxa::ui {

namespace {
// What a window manager adds around a window (title bar and borders) while
// the window's own frame is not known yet.
const QSize kMolduraProvavel(16, 40);
} // namespace

QSize espacoLivre(const QWidget* janela) {
    const QScreen* tela = janela && janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize moldura = janela ? janela->frameGeometry().size() - janela->size() : QSize();
    return tela->availableGeometry().size() - (moldura.isEmpty() ? kMolduraProvavel : moldura);
}

QSize tamanhoDoFormulario(const QWidget& janela, QSize pretendido) {
    if (!pretendido.isValid()) pretendido = janela.size();
    pretendido = pretendido.boundedTo(espacoLivre(&janela));
    // The form whole even where the screen is smaller.
    return pretendido.expandedTo(janela.minimumSizeHint());
}

void exibeNoTamanho(QWidget& janela, const std::function<void()>& aoExibir) {
    const QSize inicial = janela.size();
    const QPointer<QWidget> viva(&janela);
    aoExibir();
    if (!viva || !janela.isWindow()) return;
    const QSize tamanho = tamanhoDoFormulario(janela, janela.size().expandedTo(inicial));
    if (tamanho != janela.size()) janela.resize(tamanho);
}

} // namespace voxa::ui
