// The shared date and number fields and the exit of a field.
#include "gui/widgets/CamposDigitados.h"

#include "core/base/Dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace voxa::ui {

namespace {

// Focus given back by an exit: how an exit says it refused. Exits run on the
// window's thread, one inside another at most when a box of one moves the
// focus; each compares the count before and after it.
int focosDevolvidos = 0;

// Eats the click on a command whose field exit refused: the press that
// follows the focus change and, when the button is still held, its release.
class Engole : public QObject {
public:
    explicit Engole(QWidget* alvo)
        : QObject(alvo) {
        alvo->installEventFilter(this);
        // The press is delivered right after the exit; once it is over,
        // only a release still to come is eaten.
        QTimer::singleShot(0, this, [this] {
            soltura_ = true;
            if (QGuiApplication::mouseButtons() == Qt::NoButton) deleteLater();
        });
    }
    bool eventFilter(QObject*, QEvent* ev) override {
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return !soltura_;
        case QEvent::MouseButtonRelease:
            if (!soltura_) return true;
            deleteLater();
            return true;
        default:
            return false;
        }
    }

private:
    bool soltura_ = false;
};

class Saida : public QObject {
public:
    Saida(QObject* dono, std::function<void()> acao)
        : QObject(dono)
        , acao_(std::move(acao)) {}
    bool eventFilter(QObject*, QEvent* ev) override {
        if (ev->type() != QEvent::FocusOut) return false;
        const auto razao = static_cast<QFocusEvent*>(ev)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return false;
        // The focus going into the field's own popup (a combo box's list, a
        // date's calendar) does not leave the field.
        for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == parent()) return false;
        // A mouse press on a command moves the focus before the command
        // sees the press: the command is the widget that now has the focus.
        QPointer<QAbstractButton> alvo;
        if (razao == Qt::MouseFocusReason && QGuiApplication::mouseButtons() != Qt::NoButton)
            alvo = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        const int antes = focosDevolvidos;
        acao_();
        if (!alvo) return false;
        if (focosDevolvidos != antes) {
            new Engole(alvo);
        } else if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            // The exit waited (a read on the database, a box) while the
            // button was released: the release reached the command before
            // its press, and the click was lost. It is given back once the
            // press is over.
            QTimer::singleShot(0, alvo, [alvo] {
                if (!alvo) return;
                alvo->setDown(false);
                if (alvo->isEnabled() && alvo->isVisible()) alvo->click();
            });
        }
        return false;
    }

private:
    std::function<void()> acao_;
};

const QRegularExpression& formaData() {
    static const QRegularExpression r(QStringLiteral("[0-9/]{0,10}"));
    return r;
}

// `v` rounded half away from zero to `casas` decimals.
Decimal arredondado(const Decimal& v, int casas) {
    std::int64_t m = v.mantissa();
    int escala = v.scale();
    if (escala <= casas) return v;
    while (escala > casas + 1) {
        m /= 10;
        --escala;
    }
    const std::int64_t resto = m % 10;
    m /= 10;
    if (resto >= 5) ++m;
    if (resto <= -5) --m;
    return Decimal::fromScaled(m, casas);
}

void recusa(QLineEdit* campo, const QString& erro) {
    showWarning(erro);
    voltaFoco(campo);
}

} // namespace

QObject* aoSair(QWidget* w, std::function<void()> acao) {
    auto* s = new Saida(w, std::move(acao));
    w->installEventFilter(s);
    return s;
}

void voltaFoco(QWidget* w) {
    ++focosDevolvidos;
    QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] {
        if (!p) return;
        p->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(p.data())) e->selectAll();
    });
}

// ---- CampoData ------------------------------------------------------------

CampoData::CampoData(QWidget* parent, bool confereAoSair)
    : QLineEdit(parent) {
    setValidator(new QRegularExpressionValidator(formaData(), this));
    setMaxLength(10);
    setPlaceholderText(QStringLiteral("DD/MM/AAAA"));
    QAction* abre = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    abre->setToolTip(QStringLiteral("Calendário (F4)"));
    connect(abre, &QAction::triggered, this, [this] { abreCalendario(); });
    if (confereAoSair) aoSair(this, [this] { confere(); });
}

Digitado<QDate> CampoData::leitura() const {
    return leDataDigitada(text());
}

QDate CampoData::date() const {
    return leitura().valor.value_or(QDate());
}

void CampoData::setDate(const QDate& d) {
    setText(formataDataTela(d));
}

bool CampoData::confere() {
    const Digitado<QDate> lido = leitura();
    if (lido.recusado()) {
        recusa(this, lido.erro);
        return false;
    }
    const QString forma = lido.valor ? formataDataTela(*lido.valor) : QString();
    if (forma != text()) setText(forma);
    return true;
}

void CampoData::abreCalendario() {
    if (isReadOnly() || !isEnabled()) return;
    if (calendario_) calendario_->close();
    // A child popup: the focus moving into it stays inside the field (a
    // grid's editor is not closed by it).
    auto* c = new QCalendarWidget(this);
    c->setObjectName(QStringLiteral("calendario"));
    c->setWindowFlags(Qt::Popup);
    c->setAttribute(Qt::WA_DeleteOnClose);
    c->setGridVisible(true);
    // Month and day names as the municipality's staff reads them.
    c->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QDate digitada = date();
    const QDate base = digitada.isValid() ? digitada : QDate::currentDate();
    if (digitada.isValid()) c->setSelectedDate(digitada);
    c->setCurrentPage(base.year(), base.month());
    connect(c, &QCalendarWidget::clicked, this, [this, c](QDate d) {
        setDate(d);
        c->close();
        setFocus(Qt::PopupFocusReason);
    });
    connect(c, &QCalendarWidget::activated, this, [this, c](QDate d) {
        setDate(d);
        c->close();
        setFocus(Qt::PopupFocusReason);
    });
    // Guarded: the calendar, a child, goes with the field too, after the
    // field's own part of it is gone.
    calendario_ = c;
    c->adjustSize();
    c->move(mapToGlobal(QPoint(0, height())));
    c->show();
    c->setFocus(Qt::PopupFocusReason);
}

QCalendarWidget* CampoData::calendario() const {
    return calendario_;
}

void CampoData::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        abreCalendario();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---- CampoValor -------------------------------------------------------------

CampoValor::CampoValor(int casas, QWidget* parent)
    : QLineEdit(parent)
    , casas_(casas) {
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9.,]*")), this));
    aoSair(this, [this] { confere(); });
    connect(this, &QLineEdit::textEdited, this, [this] { digitado_ = true; });
}

void CampoValor::intervalo(const Decimal& minimo, const Decimal& maximo, const QString& mensagem) {
    intervalo_ = Intervalo{minimo, maximo, mensagem};
}

bool CampoValor::intocado() const {
    return valorGuardado_ && !digitado_ && text() == mostrado_;
}

Digitado<Decimal> CampoValor::leitura() const {
    Digitado<Decimal> lido =
        intocado() ? Digitado<Decimal>{valorGuardado_, {}} : leNumeroDigitado(text(), casas_);
    if (lido.valor && intervalo_ && (*lido.valor < intervalo_->minimo || intervalo_->maximo < *lido.valor))
        return {std::nullopt, intervalo_->mensagem};
    return lido;
}

QString CampoValor::textoGravado() const {
    if (intocado()) return guardado_;
    const Digitado<Decimal> lido = leitura();
    if (lido.recusado()) return text().trimmed();
    return lido.valor ? formataNumeroCampo(*lido.valor, casas_) : QString();
}

void CampoValor::mostra(const QString& guardado) {
    const QString t = guardado.trimmed();
    // What the database hands over has a '.' decimal ("1234.5000"), or an
    // exponent for a double column ("1e-05").
    std::optional<Decimal> d = Decimal::parse(t);
    if (!d) {
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (ok && std::isfinite(x)) d = Decimal::parse(QString::number(x, 'f', casas_));
    }
    // A stored value with more decimals than the field is shown rounded;
    // saved again whole unless the user types over it.
    setText(d ? formataNumeroCampo(arredondado(*d, casas_), casas_) : t);
    guardado_ = t;
    valorGuardado_ = d;
    mostrado_ = text();
    digitado_ = false;
}

bool CampoValor::confere() {
    const Digitado<Decimal> lido = leitura();
    if (lido.recusado()) {
        recusa(this, lido.erro);
        return false;
    }
    if (intocado()) return true;
    const QString forma = lido.valor ? formataNumeroCampo(*lido.valor, casas_) : QString();
    if (forma != text()) setText(forma);
    return true;
}

bool camposConferem(QWidget* raiz) {
    for (QLineEdit* e : raiz->findChildren<QLineEdit*>()) {
        if (!e->isEnabled() || e->isReadOnly() || !e->isVisibleTo(raiz)) continue;
        if (auto* d = qobject_cast<CampoData*>(e)) {
            if (!d->confere()) return false;
        } else if (auto* v = qobject_cast<CampoValor*>(e)) {
            if (!v->confere()) return false;
        }
    }
    return true;
}

// ---- DelegadoData -----------------------------------------------------------

QWidget* DelegadoData::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    return new CampoData(parent, false);
}

void DelegadoData::setEditorData(QWidget* editor, const QModelIndex& index) const {
    static_cast<CampoData*>(editor)->setDate(index.data(Qt::EditRole).toDate());
}

void DelegadoData::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const Digitado<QDate> lido = static_cast<CampoData*>(editor)->leitura();
    if (lido.recusado()) return; // eventFilter kept the editor open
    model->setData(index, lido.valor.value_or(QDate()));
}

bool DelegadoData::eventFilter(QObject* o, QEvent* ev) {
    auto* campo = qobject_cast<CampoData*>(o);
    if (!campo) return QStyledItemDelegate::eventFilter(o, ev);
    bool sai = false;
    if (ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        sai = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab;
    } else if (ev->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(ev)->reason();
        // A box, the calendar or another window for a moment: the editor
        // stays as it is.
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return false;
        sai = true;
    }
    if (sai) {
        const Digitado<QDate> lido = campo->leitura();
        if (lido.recusado()) {
            recusa(campo, lido.erro);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(o, ev);
}

} // namespace voxa::ui
