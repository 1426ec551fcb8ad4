// The standard report preview (see ImprimeRelatorio.h).
#include "gui/widgets/ImprimeRelatorio.h"

#include "core/base/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace voxa {

namespace {

// The folder of the last PDF saved from a preview, for the next one.
QString& ultimaPastaPdf() {
    // Empty until salvaPdf has written its first PDF. The reference returned is also how it is
    // assigned, and the value lasts as long as the program runs.
    static QString pasta;
    return pasta;
}

std::function<QString()>& pastaSaidaRelatorios() {
    // Holds a function and not a path, so the folder is worked out afresh at each save. Set
    // through definePastaSaidaRelatorios.
    static std::function<QString()> pasta;
    return pasta;
}

QString pastaInicialPdf(const OpcoesPrevia& opcoes) {
    // The first candidate that is not blank and exists as a folder wins, so a remembered folder
    // deleted since then is passed over. The installed function is tested before the call because
    // an empty std::function throws. All three candidates are built before the loop starts, so
    // that function runs even when the first one is taken.
    for (const QString& p :
         {ultimaPastaPdf(), opcoes.pastaPdf, pastaSaidaRelatorios() ? pastaSaidaRelatorios()() : QString()})
        if (!p.trimmed().isEmpty() && QFileInfo(p).isDir()) return p;
    return QDir::homePath();
}

// Asks where to save the PDF, writes it and says where it went.
void salvaPdf(QPrintPreviewDialog& previa, const DesenhaRelatorio& relatorio,
              QPageLayout::Orientation orientacao, const QString& titulo, const OpcoesPrevia& opcoes) {
    QFileDialog dialogo(&previa, QStringLiteral("Salvar em PDF"));
    dialogo.setObjectName(QStringLiteral("dlgSalvarPdf"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    const QString proposto = arquivoPdfProposto(pastaInicialPdf(opcoes), opcoes.nomePdf, titulo);
    dialogo.setDirectory(QFileInfo(proposto).absolutePath());
    dialogo.selectFile(QFileInfo(proposto).fileName());
    // Cancelling leaves the remembered folder as it was.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    const QString arquivo = dialogo.selectedFiles().constFirst();
    const bool ok = IMPRIME_PDF(
        [&](QPrinter& p) {
            // IMPRIME_PDF makes a printer of its own that knows nothing of the preview's, so page
            // size and orientation are set again here, before the report starts to paint.
            p.setPageSize(QPageSize(QPageSize::A4));
            p.setPageOrientation(orientacao);
            relatorio(p);
        },
        QStringLiteral("PDF"), arquivo);
    if (!ok) {
        showWarning(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(arquivo));
        return;
    }
    // Reached only after a successful write, so a folder that could not be written to is not
    // proposed next time.
    ultimaPastaPdf() = QFileInfo(arquivo).absolutePath();
    showMessage(QStringLiteral("Salvar em PDF"),
                QStringLiteral("Arquivo PDF gravado em:\n") + QDir::toNativeSeparators(arquivo));
}

} // namespace

void definePastaSaidaRelatorios(std::function<QString()> pasta) {
    pastaSaidaRelatorios() = std::move(pasta);
}

QRect geometriaPrevia(const QRect& disponivel) {
    // Takes 95 % of each side in integer arithmetic, then applies the cap. A free area of 1920 ×
    // 1080 gives 1824 × 1026, cut to 1280 × 960 and placed 320 from the left and 60 from the top;
    // 1024 × 768 gives 972 × 729.
    const QSize tamanho(std::min(disponivel.width() * 19 / 20, 1280),
                        std::min(disponivel.height() * 19 / 20, 960));
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, tamanho, disponivel);
}

QString arquivoPdfProposto(const QString& pasta, const QString& nome, const QString& titulo) {
    QString base = (nome.trimmed().isEmpty() ? titulo : nome).trimmed();
    // The extension comes off first, in either case, so that it is not doubled at the end:
    // "Balanço.PDF" becomes "Balanço" and then "Balanço.pdf".
    if (base.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) base.chop(4);
    // A whole run of forbidden characters becomes a single underscore, so "01//2024" gives
    // "01_2024".
    static const QRegularExpression proibidos(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]+"));
    base.replace(proibidos, QStringLiteral("_"));
    base = base.trimmed();
    // Leading dots would make a hidden file on Unix. A name of dots alone ends up empty here and
    // falls to the default below.
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    if (base.isEmpty()) base = QStringLiteral("relatorio");
    return QDir(pasta).filePath(base + QStringLiteral(".pdf"));
}

// Blocks until the preview is closed. The lambdas below rely on that: they hold the parameters and
// the dialog by reference. The report function may run many times, once for each repaint the
// preview requests and once for each PDF saved, so it must be repeatable.
void IMPRIME_RELATORIO(const DesenhaRelatorio& relatorio, QPageLayout::Orientation orientacao, QWidget* pai,
                       const QString& titulo, const OpcoesPrevia& opcoes) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(orientacao);
    impressora.setCreator(QStringLiteral("Brenvalt"));
    impressora.setDocName(titulo.isEmpty() ? QStringLiteral("VOXA") : titulo);
    QPrintPreviewDialog previa(&impressora, pai);
    previa.setWindowTitle(titulo.isEmpty() ? QStringLiteral("Visualização") : titulo);
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                     [&relatorio](QPrinter* p) { relatorio(*p); });
    if (auto* widget = previa.findChild<QPrintPreviewWidget*>()) {
        // The pages one under the other at the report's zoom; page 1 once
        // the pages are laid out (the preview lays them out when shown).
        const qreal fator = std::max(opcoes.zoom, 10) / 100.0;
        widget->setViewMode(QPrintPreviewWidget::SinglePageView);
        widget->setZoomFactor(fator);
        // A zero timer fires once the event loop is running. The values are captured by copy
        // because this block has ended by then, and the widget as context cancels the call if it
        // is destroyed first.
        QTimer::singleShot(0, widget, [widget, fator] {
            widget->setZoomFactor(fator);
            widget->setCurrentPage(1);
        });
    }
    if (auto* barra = previa.findChild<QToolBar*>()) {
        QAction* pdf = barra->addAction(QStringLiteral("PDF"));
        pdf->setObjectName(QStringLiteral("acaoPdf"));
        pdf->setToolTip(QStringLiteral("Salvar em PDF"));
        QObject::connect(pdf, &QAction::triggered, &previa,
                         [&] { salvaPdf(previa, relatorio, orientacao, titulo, opcoes); });
    }
    // Its own size first: kept where nothing maximises the window.
    if (const QScreen* tela = pai ? pai->screen() : QGuiApplication::primaryScreen())
        previa.setGeometry(geometriaPrevia(tela->availableGeometry()));
    previa.showMaximized();
    previa.exec();
}

} // namespace voxa
