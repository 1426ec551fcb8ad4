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

QSize tamanhoDoFormulario(const QWidget& janela, QSize pretendido) {
    if (!pretendido.isValid()) pretendido = janela.size();
    if (const QScreen* tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen()) {
        const QSize moldura = janela.frameGeometry().size() - janela.size();
        pretendido = pretendido.boundedTo(tela->availableGeometry().size() -
                                          (moldura.isEmpty() ? kMolduraProvavel : moldura));
    }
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
