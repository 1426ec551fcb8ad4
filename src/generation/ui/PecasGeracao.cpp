// Pieces the generation windows share (see PecasGeracao.h).
#include "generation/ui/PecasGeracao.h"

#include "core/base/Dialogs.h"
#include "generation/FonteEntidades.h"
#include "generation/ui/ImagensEstado.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/widgets/CamposDigitados.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace voxa::generation::ui {

// The icon is taken from the style of `pai`, which therefore must not be null; `pai` also owns the
// button.
QPushButton* botaoComIcone(QWidget* pai, const QString& nome, const QString& texto,
                           QStyle::StandardPixmap icone) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setIcon(pai->style()->standardIcon(icone));
    return b;
}

QLabel* faixaTitulo(QWidget* pai, const QString& nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setStyleSheet(
        QStringLiteral("background: rgb(0,64,128); color: white; font-weight: bold; padding: 4px;"));
    return l;
}

// Every widget made here hangs under `dono` through its Qt parent, so the returned struct holds
// plain pointers that stay valid only while those widgets live. The tab widget is put in no layout
// here: that is left to the caller.
PaginasLog montaPaginasLog(QWidget* dono, std::initializer_list<int> larguras) {
    PaginasLog p;
    p.abas = new QTabWidget(dono);
    p.abas->setObjectName(QStringLiteral("RzPageControl1"));
    p.abas->setTabPosition(QTabWidget::South);

    p.arquivos = new QTreeWidget(p.abas);
    p.arquivos->setObjectName(QStringLiteral("lstArqs"));
    p.arquivos->setHeaderLabels(
        {QStringLiteral("Nome"), QStringLiteral("Regs."), QStringLiteral("Descrição")});
    p.arquivos->setRootIsDecorated(false);
    p.arquivos->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.arquivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.arquivos->setIconSize(QSize(16, 16));
    // Widths apply from column 0 onwards, and the sections exist because the header labels were
    // set first. With {320, 70}, Nome gets 320 and Regs. 70, while Descrição keeps the header's
    // own sizing.
    int coluna = 0;
    for (const int largura : larguras)
        p.arquivos->header()->resizeSection(coluna++, largura);
    p.abas->addTab(p.arquivos, QStringLiteral("Log Arquivos"));

    auto* erros = new QWidget(p.abas);
    erros->setObjectName(QStringLiteral("TabErros"));
    auto* l = new QVBoxLayout(erros);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Erros encontrados"), erros));
    topo->addStretch();
    p.imprimir = botaoComIcone(erros, QStringLiteral("BitBtn1"), QStringLiteral("Imprimir Erros"),
                               QStyle::SP_FileIcon);
    topo->addWidget(p.imprimir);
    l->addLayout(topo);
    p.memo = new QPlainTextEdit(erros);
    p.memo->setObjectName(QStringLiteral("Memo1"));
    p.memo->setReadOnly(true);
    // Long lines wrap, so every line is read from its first character.
    p.memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    l->addWidget(p.memo, 1);
    p.abas->addTab(erros, QStringLiteral("Log Erros"));
    p.abas->setCurrentIndex(0);
    return p;
}

// Must run on the thread of `janela`, as it delivers that window's queued calls itself. Without
// that step a row could be judged by an outdated state. The callback may change the state of the
// row it is given, but removing rows would shift the indexes still to be visited.
void fechaLinhasEmAndamento(QWidget& janela, const QTreeWidget& arquivos,
                            const std::function<void(int linha)>& naoTerminada) {
    // The calls the worker queued for the window before it was given up
    // (nothing it showed after that was queued).
    QCoreApplication::sendPostedEvents(&janela, QEvent::MetaCall);
    for (int i = 0; i < arquivos.topLevelItemCount(); ++i) {
        // An unset QVariant converts to 0, so the validity test keeps a row that never got a state
        // from being mistaken for an enum value of 0.
        const QVariant estado = arquivos.topLevelItem(i)->data(0, Qt::UserRole);
        if (estado.isValid() && estado.toInt() == static_cast<int>(EstadoArquivo::Preenchendo))
            naoTerminada(i);
    }
}

// Only key presses are looked at; any other event or key answers false, so the filter can let the
// field handle it normally.
bool teclasDoCampoEntidade(QLineEdit* campo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        // As Tab and Shift+Tab would: the window's focus chain decides.
        const auto passa = [campo](Qt::Key tecla) {
            // The event lives on the stack, which is fine because sendEvent delivers it before
            // returning. If it passes through the same filter again, Tab and Backtab match none of
            // the keys below, so it does not loop.
            QKeyEvent tab(QEvent::KeyPress, tecla,
                          tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendEvent(campo, &tab);
        };
        // Key_Return is the main key and Key_Enter the one on the numeric keypad; both have to be
        // listed.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
            passa(Qt::Key_Tab);
            return true;
        }
        if (k->key() == Qt::Key_Up) {
            passa(Qt::Key_Backtab);
            return true;
        }
    }
    return false;
}

// The parameter `aoSair` hides the function of that name, hence the qualified call. Both callbacks
// are moved into the handler, which keeps them for later exits, so whatever they capture must live
// as long as the field's handler.
void saidaDoCampoEntidade(QLineEdit* campo, std::function<bool()> podeSair, std::function<void()> aoSair) {
    voxa::ui::aoSair(campo, [campo, podeSair = std::move(podeSair), aoSair = std::move(aoSair)] {
        // Asked once, as the focus leaves; a postponed exit runs later without asking again.
        if (!podeSair()) return;
        // A press on a command took the focus: the exit runs before the
        // press reaches it, so that the command acts only when the exit
        // accepts. Otherwise (a key) once the events in hand are handled,
        // after a read that another of them asked for first.
        if (QGuiApplication::mouseButtons() != Qt::NoButton && voxa::ui::LeituraNoTrabalhador::semLeitura())
            aoSair();
        else
            voxa::ui::LeituraNoTrabalhador::quandoSemLeitura(campo, aoSair);
    });
}

// An empty optional means the entity is accepted and the run may go on. Otherwise the focus is set
// after the warning call, and only on a field that is enabled and visible, since another could not
// take it.
bool recusaCampoEntidade(QLineEdit* campo, const QString& daJanela) {
    const std::optional<QString> recusa = recusaEntidadeDoCampo(campo->text(), daJanela);
    if (!recusa) return false;
    showWarning(*recusa);
    if (campo->isEnabled() && campo->isVisible()) campo->setFocus(Qt::OtherFocusReason);
    return true;
}

// The labels belong to `area`, but the grid is returned without a parent, so the caller has to add
// it to a layout of that same widget.
QGridLayout* legendaEstados(QWidget* area, std::initializer_list<EstadoArquivo> ordem) {
    auto* legenda = new QGridLayout;
    legenda->setHorizontalSpacing(6);
    int n = 0;
    for (EstadoArquivo e : ordem) {
        auto* img = new QLabel(area);
        img->setPixmap(imagemEstado(e).pixmap(16, 16));
        // Each state takes two columns, image then text, and two states fill a row. For n = 3 the
        // image goes to row 1, column 2, and its text to row 1, column 3.
        legenda->addWidget(img, n / 2, (n % 2) * 2);
        legenda->addWidget(new QLabel(legendaEstado(e), area), n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    return legenda;
}

QLabel* rotuloStatus(QWidget* area, const QString& texto) {
    auto* rotulo = new QLabel(texto, area);
    rotulo->setObjectName(QStringLiteral("lblarqatu"));
    rotulo->setTextFormat(Qt::PlainText); // data from the database: never markup
    return rotulo;
}

QProgressBar* barraProgresso(QWidget* area, const QString& nome) {
    auto* barra = new QProgressBar(area);
    barra->setObjectName(nome);
    // The same resting state that mostraProgresso gives for a total of 0: an empty bar over a
    // range of one step.
    barra->setRange(0, 1);
    barra->setValue(0);
    barra->setFormat(QStringLiteral("0 / 0"));
    barra->setTextVisible(true);
    return barra;
}

// A position of 7 out of 5 shows "5 / 5" and a full bar; a total of -1 counts as 0 and shows "0 /
// 0" on an empty bar.
void mostraProgresso(QProgressBar* barra, int posicao, int total) {
    // Has to come before the clamp, whose upper bound must not be below its lower one.
    total = std::max(total, 0);
    const int valor = std::clamp(posicao, 0, total);
    // A total of 0 would make the bar a busy indicator.
    barra->setRange(0, std::max(total, 1));
    // Set after the range, because QProgressBar ignores a value outside the range it has at that
    // moment.
    barra->setValue(valor);
    barra->setFormat(QStringLiteral("%1 / %2").arg(valor).arg(total));
}

} // namespace voxa::generation::ui
