// The "VALIDAÇÕES" page of the trial-balance window (see PaginaValidacoes.h).
#include "trialbalance/inconsistencias/ui/PaginaValidacoes.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/session/LogoCliente.h"
#include "gui/Excecao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/widgets/ImprimeRelatorio.h"
#include "trialbalance/inconsistencias/SqlInconsistencias.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"
#include "trialbalance/ui/ModeloBalancete.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QUrl>

namespace voxa::trialbalance::inconsistencias::ui {

using trialbalance::ui::TfrmBalanceteAUDESP;

namespace {
// The name the report's document knows the logo by.
const QString kLogoRelatorio = QStringLiteral("voxa-logo-validacoes");
} // namespace

// The page is a child object of the window and keeps plain references to it and to the connection,
// so both have to outlive it. The hook installed below holds a bare `this` as well: the window may
// call it only while the page exists.
PaginaValidacoes::PaginaValidacoes(TfrmBalanceteAUDESP& janela, db::Connection& con)
    : QObject(&janela)
    , janela_(janela)
    , con_(con)
    , leituras_(new db::Execucao(this)) {
    // "Visualizar" runs the checks through the window's hook and shows what they found.
    janela_.inconsistencias = [this](const PedidoVisao&, std::function<void(const QStringList&)> fim) {
        // An empty list tells the window that nothing was found. `fim` runs from the callback of
        // INCONSISTENCIAS, when ultimo_ already holds this run, and is not called when the checks
        // end in an error.
        INCONSISTENCIAS(
            [this, fim = std::move(fim)](bool achou) { fim(achou ? ultimo_.linhas : QStringList()); });
    };
    connect(janela_.btnerros(), &QPushButton::clicked, this, [this] { btnerrosClick(); });
    // The page's own buttons, found by their captions.
    if (QWidget* pagina = janela_.abas()->widget(1))
        for (QPushButton* b : pagina->findChildren<QPushButton*>()) {
            // The caption is compared with its mnemonic `&` included. A button whose caption
            // changes in the window no longer matches and is left with neither its object name nor
            // its click handler.
            if (b->text() == QLatin1String("&Imprimir")) {
                b->setObjectName(QStringLiteral("BitBtn1"));
                connect(b, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
            } else if (b->text() == QLatin1String("Fecha&r")) {
                b->setObjectName(QStringLiteral("BitBtn2"));
                connect(b, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
            }
        }
}

// Taken when the request is built, so that the worker gets plain numbers and has no need to touch
// the window.
TotaisTela PaginaValidacoes::totaisDaTela() const {
    // cds_saldos: the analytic accounts of the whole view (a joint view's
    // sums under UG 0 not counted twice), whatever "Filtrar Sistema" or the
    // account filter leave on the grid.
    const TotaisBalancete& v = janela_.totaisVisao();
    // Designated initializers have to follow the order in which TotaisTela declares its fields;
    // moving a field there means reordering this list.
    return {
        .saldoInicial = v.saldoInicial, .credito = v.credito, .debito = v.debito, .saldoFinal = v.saldoFinal};
}

// Works in three steps: the window's fields are copied into a request, the worker runs the checks
// on that copy, and the closing lambda stores and shows the result. Nothing found has been stored
// yet when this returns; whatever needs the outcome belongs in `depois`.
bool PaginaValidacoes::INCONSISTENCIAS(std::function<void(bool achou)> depois) {
    // The memo empties at once, while ultimo_ keeps the previous run until the closing lambda
    // replaces it. During a run the two therefore differ.
    janela_.Memo1()->clear();
    Pedido p;
    p.mes = janela_.RzMes()->currentIndex();
    p.tipo = janela_.COMBOTIPO()->currentIndex();
    p.entidade = codigoDigitado(janela_.editempresa()->text());
    p.totais = totaisDaTela();
    p.PCASP_OBJ = PCASP_OBJ;
    p.cnpjsDocumentoSeis = cnpjsDocumentoSeis;
    // The checks on the window's worker; what they found is shown here.
    struct Verificacao {
        Resultado r;
        std::exception_ptr erro;
    };
    // Shared by both lambdas, so it lives until the later of them is done. The worker fills it and
    // the closing lambda reads it afterwards, which is why no lock is needed.
    auto v = std::make_shared<Verificacao>();
    return janela_.emSegundoPlano(
        QStringLiteral("Verificando as inconsistências..."),
        [p, v](db::Connection& con) {
            try {
                db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                const Contexto ctx = leContexto(tx, p);
                // Writes straight into the shared result instead of returning one: the lines found
                // before an exception would otherwise be lost with it.
                executa(tx, ctx, v->r);
            } catch (...) {
                // The lines written so far are shown with the error.
                v->erro = std::current_exception();
            }
        },
        [this, v, depois = std::move(depois)] {
            // Replaced after a failed run too, so CDSERROS() and ultimo() then give the rows
            // gathered up to the error.
            ultimo_ = std::move(v->r);
            janela_.Memo1()->setPlainText(ultimo_.linhas.join(QLatin1Char('\n')));
            if (v->erro) {
                // Rethrown only to sort it by type: ErroListagem brings its own text for the
                // warning, and anything else goes to the application's common handler.
                try {
                    std::rethrow_exception(v->erro);
                } catch (const ErroListagem& e) {
                    showWarning(QStringLiteral("O seguinte erro ocorreu:") + QLatin1Char('\n') + e.texto());
                } catch (...) {
                    voxa::ui::tratarExcecao(std::current_exception());
                }
                // Leaves without calling `depois`: neither the hook's `fim` nor the tab change in
                // btnerrosClick may take a broken run for one that found nothing.
                return;
            }
            // No entity to check: the panel is opened for typing one. `depois` gets false here
            // just as it does for a run without findings, so a caller that must tell the two apart
            // looks at ultimo_.semEntidade.
            if (ultimo_.semEntidade) {
                janela_.Painelempresa()->setVisible(true);
                janela_.editempresa()->setFocus();
                showWarning(kMsgSemEntidade);
                if (depois) depois(false);
                return;
            }
            if (depois) depois(ultimo_.achou);
        });
}

void PaginaValidacoes::btnerrosClick() {
    janela_.panelTotal()->setVisible(true);
    janela_.edfiltraconta()->clear();
    // With no trial balance open, the view is produced first and its own hook runs the checks;
    // starting them here as well would run them twice.
    if (!janela_.modelo()->aberto()) {
        janela_.btnvisualizarClick();
        return;
    }
    INCONSISTENCIAS([this](bool achou) {
        // The missing entity has been reported by then; without this test the message that nothing
        // was found would follow it.
        if (ultimo_.semEntidade) return;
        if (achou)
            janela_.abas()->setCurrentIndex(1);
        else
            showWarning(kMsgNadaEncontrado);
    });
}

void PaginaValidacoes::BitBtn2Click() {
    janela_.abas()->setCurrentIndex(0);
}

// The body is the memo's current text, not ultimo_, so the report shows what the user sees. The
// header is read first, and a null pointer means that this read failed.
std::unique_ptr<QTextDocument> PaginaValidacoes::relatorio() {
    struct Cabecalho {
        QString clnt1, endere, cgc, mexer, est;
        std::optional<QByteArray> logo;
    };
    const std::optional<Cabecalho> lido =
        voxa::ui::leNoTrabalhador<Cabecalho>(*leituras_, &janela_, con_.params(), [](db::Connection& con) {
            Cabecalho c;
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            c.logo = logoDoCliente(tx);
            db::Statement st(tx, sql::kCabecalho);
            auto rs = st.query();
            if (rs.next()) {
                // A NULL column becomes an empty string. With no row at all the fields stay empty
                // too, and the report is still built, with a blank client block.
                auto t = [&](int i) { return rs.isNull(i) ? QString() : rs.toString(i).trimmed(); };
                c.clnt1 = t(0);
                c.endere = t(1);
                c.cgc = t(2);
                c.mexer = t(3);
                c.est = t(4);
            }
            return c;
        });
    if (!lido) return nullptr;
    const QString &clnt1 = lido->clnt1, &endere = lido->endere, &cgc = lido->cgc, &mexer = lido->mexer,
                  &est = lido->est;
    QImage logo;
    // Missing bytes and bytes that are not a readable picture both leave the image null, and that
    // one test later drops the logo cell as well as the resource.
    if (lido->logo) logo = QImage::fromData(*lido->logo);
    const QString titulo = janela_.COMBOTIPO()->currentText();
    // The entity panel shows with the isolated package; it lies on the other
    // tab, so its own state counts, not whether it is on screen now.
    const QString ug = !janela_.Painelempresa()->isHidden()
                           ? janela_.LABELEMPRESA()->text() + QStringLiteral(" (UG:") +
                                 janela_.editempresa()->text() + QLatin1Char(')')
                           : QString();
    const QString mes = janela_.RzMes()->currentText();
    // Each text taken from the database or the window passes through here before it joins the
    // HTML. A name such as "A & B <C>" would otherwise be read as markup.
    const auto e = [](const QString& s) { return s.toHtmlEscaped(); };
    // The client block, beside the logo when there is one.
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr>");
    if (!logo.isNull()) {
        // Fits the logo in a 64 by 64 box without distorting it: 200 by 100 becomes 64 by 32. Only
        // the size in the tag shrinks; the picture is stored below at full resolution.
        const QSize s = logo.size().scaled(QSize(64, 64), Qt::KeepAspectRatio);
        html += QStringLiteral(
                    "<td style=\"padding-right:8px\"><img src=\"%1\" width=\"%2\" height=\"%3\"/></td>")
                    .arg(kLogoRelatorio)
                    .arg(s.width())
                    .arg(s.height());
    }
    html += QStringLiteral("<td><p style=\"font-size:12pt\"><b>") + e(clnt1) + QStringLiteral("</b></p>");
    html += QStringLiteral("<p style=\"font-size:8pt\">") + e(endere) + QStringLiteral("<br/>") + e(cgc) +
            QStringLiteral("<br/><b>Exercício:</b> ") + e(mexer) + QStringLiteral(" <b>UF:</b> ") + e(est) +
            QStringLiteral("</p></td></tr></table><hr/>");
    html += QStringLiteral("<p align=\"center\" style=\"font-size:11pt\"><b>") + e(titulo) +
            QStringLiteral("</b></p><p align=\"center\" style=\"font-size:11pt\">") + e(ug) +
            QStringLiteral("</p><p align=\"center\" style=\"font-size:11pt\"><b>") + e(mes) +
            QStringLiteral("</b></p><hr/>");
    html += QStringLiteral("<p align=\"center\" style=\"font-size:7pt\">Relação de inconsistências</p>");
    // `pre-wrap` keeps the memo's line breaks and runs of spaces, yet lets a long line wrap
    // instead of running off the page.
    html += QStringLiteral("<pre style=\"font-size:7pt; white-space:pre-wrap\">") +
            e(janela_.Memo1()->toPlainText()) + QStringLiteral("</pre><hr/>");
    auto doc = std::make_unique<QTextDocument>();
    // The URL has to equal the `src` written in the image tag, because the document finds the
    // picture by it.
    if (!logo.isNull()) doc->addResource(QTextDocument::ImageResource, QUrl(kLogoRelatorio), logo);
    doc->setHtml(html);
    doc->setMetaInformation(QTextDocument::DocumentTitle, titulo);
    return doc;
}

// `mostraRelatorio`, when set, receives a reference that is valid during the call only, as the
// document is destroyed when this method ends.
void PaginaValidacoes::BitBtn1Click() {
    const std::unique_ptr<QTextDocument> doc = relatorio();
    if (!doc) return;
    if (mostraRelatorio) {
        mostraRelatorio(*doc);
        return;
    }
    // The print callback holds a bare pointer, so it must not run once this function has returned
    // and `doc` is gone.
    QTextDocument* d = doc.get();
    IMPRIME_RELATORIO(
        [d](QPrinter& impressora) {
            // Set before printing because the document is broken into pages by the printer's
            // layout. The 6.35 mm margins are a quarter of an inch (25.4 / 4).
            impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                 QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
            d->print(&impressora);
        },
        QPageLayout::Portrait, &janela_, janela_.COMBOTIPO()->currentText(), {.zoom = 80});
}

} // namespace voxa::trialbalance::inconsistencias::ui
