// Pieces shared by the investment-fund windows.
#include "monthly/ui/CamposFundo.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "gui/LinhaAtual.h"
#include "gui/PesquisaEmpresa.h"
#include "gui/widgets/CamposDigitados.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>

namespace voxa::monthly::ui::campos {

// Builds, fills and reads the edits, combos and grids that the fund windows share, and wraps their
// saves and message boxes. The helpers come in pairs: what mostraValor, poeData and poeCombo put
// into a control, textoValor, textoData and valorCombo read back in its stored form. The numeric
// pair checks the control's real class, so one call serves both a CampoValor and a plain edit. No
// state is kept here; the windows pass in their own controls, value lists and database work.
QLineEdit* edit(QWidget* dono, const char* nome) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setProperty("DataField", QString::fromLatin1(nome));
    return e;
}

QLineEdit* valor(QWidget* dono, const char* nome, int casas) {
    auto* e = new voxa::ui::CampoValor(casas, dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setProperty("DataField", QString::fromLatin1(nome));
    return e;
}

void mostraValor(QLineEdit* e, const QString& guardado) {
    if (auto* v = qobject_cast<voxa::ui::CampoValor*>(e))
        v->mostra(guardado);
    else
        e->setText(guardado);
}

QString textoValor(const QLineEdit* e) {
    if (const auto* v = qobject_cast<const voxa::ui::CampoValor*>(e)) return v->textoGravado();
    return e->text().trimmed();
}

void soInteiro(QLineEdit* e) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

void maiusculas(QLineEdit* e) {
    // Listens to textEdited, which setText does not emit, so the rewrite below does not call this
    // handler again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString m = t.toUpper();
        if (m == t) return;
        // setText moves the cursor to the end; without saving and restoring it, typing in the
        // middle of a word would jump.
        const int cursor = e->cursorPosition();
        e->setText(m);
        e->setCursorPosition(cursor);
    });
}

void aoSair(QWidget* w, std::function<void()> acao) {
    voxa::ui::aoSair(w, std::move(acao));
}

void voltaFoco(QWidget* w) {
    voxa::ui::voltaFoco(w);
}

QString texto(const QLineEdit* e) {
    const QString t = e->text().trimmed();
    // An untouched CNPJ mask reads as "../-", so the text alone never looks empty; one typed digit
    // is what makes it count, and the punctuation is returned with it.
    if (e->inputMask().isEmpty()) return t;
    for (const QChar c : t)
        if (c.isDigit()) return t;
    return QString();
}

QString mascaraCnpj() {
    return QStringLiteral("99.999.999/9999-99;_");
}

QString mascaraCpf() {
    return QStringLiteral("999.999.999-99;_");
}

voxa::ui::CampoData* novaData(QWidget* dono, const QString& nome) {
    auto* d = new voxa::ui::CampoData(dono);
    d->setObjectName(nome);
    return d;
}

QString textoData(const voxa::ui::CampoData* d) {
    const QDate v = d->date();
    return v.isValid() ? v.toString(Qt::ISODate) : QString();
}

void poeData(voxa::ui::CampoData* d, const QString& iso) {
    d->setDate(QDate::fromString(iso.trimmed(), Qt::ISODate));
}

QString valorCombo(const QComboBox* c, const QStringList& valores) {
    const int i = c->currentIndex();
    return i >= 0 && i < valores.size() ? valores[i] : QString();
}

void poeCombo(QComboBox* c, const QStringList& valores, const QString& valor) {
    // A value not in the list gives index -1, which leaves the combo with nothing chosen, and
    // valorCombo then reads "".
    c->setCurrentIndex(static_cast<int>(valores.indexOf(valor.trimmed())));
}

QTableView* novaGrade(QWidget* dono, const QString& nome, QStandardItemModel* modelo) {
    auto* g = new QTableView(dono);
    g->setObjectName(nome);
    g->setModel(modelo);
    voxa::ui::mantemLinhaAtual(g);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(247, 222, 156);"
                                    " selection-color: black; }"));
    return g;
}

void preencheGrade(QTableView* grade, const QStringList& titulos, const std::vector<QStringList>& linhas) {
    auto* modelo = qobject_cast<QStandardItemModel*>(grade->model());
    if (!modelo) return;
    // clear() drops the headers along with the rows, so the titles are set again on every fill.
    modelo->clear();
    modelo->setHorizontalHeaderLabels(titulos);
    int n = 0;
    for (const QStringList& l : linhas) {
        // Record numbers start at 1: the first row is odd.
        const QColor fundo = n++ % 2 == 0 ? QColor(239, 239, 230) : QColor(247, 247, 239);
        QList<QStandardItem*> itens;
        for (const QString& v : l) {
            auto* item = new QStandardItem(v);
            item->setBackground(fundo);
            item->setForeground(Qt::black);
            itens << item;
        }
        // The model owns the items from here on and frees them at the next clear().
        modelo->appendRow(itens);
    }
    // Every column as wide as its widest value (CNPJs and fund names whole);
    // the last one takes what is left.
    grade->resizeColumnsToContents();
}

void aviso(const QString& texto) {
    showMessage(QStringLiteral("Atenção"), texto, DialogKind::Warning);
}

void informa(const QString& texto) {
    showMessage(QStringLiteral("Atenção"), texto, DialogKind::Information);
}

void erro(const QString& texto) {
    showError(texto);
}

std::optional<QString> falhaDe(const std::function<void()>& gravacao) {
    // FbError is handled first because only it can tell a cancel or an unconfirmed commit, which
    // must go on up, from a plain failure that becomes text.
    try {
        gravacao();
    } catch (const db::FbError& e) {
        // A commit sent without an answer is the run's end, told by its box:
        // the database may hold the save.
        if (e.isCancelled() || e.confirmacaoIncerta()) throw;
        return QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // Reached only when gravacao returned normally. That includes a delete that was refused and
    // wrote nothing, since a refusal is a result and not an exception.
    db::Execucao::concluiTrabalho();
    return std::nullopt;
}

std::optional<std::pair<QString, QString>> escolheEntidade(db::Connection& con, QWidget* dono) {
    voxa::ui::TFrmPesquisaEmpresa f(con, dono);
    // Accepting with an empty code counts as no choice, so callers need to test only the optional.
    if (f.exec() != QDialog::Accepted || f.empresa().isEmpty()) return std::nullopt;
    return std::pair{f.empresa(), f.nome()};
}

} // namespace voxa::monthly::ui::campos
