// The marking window (see FrmCadPlanej.h).
#include "planning/ui/FrmCadPlanej.h"

#include "core/db/Execucao.h"
#include "core/errors/ExceptionHandler.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/LinhaAtual.h"
#include "gui/ReleituraDaJanela.h"
#include "planning/ui/FrmCadLegis.h"
#include "planning/ui/FrmPesquisaPlanejamento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::ui {

using reenvio::Remocao;
using reenvio::TipoMarcacao;

namespace {

// Enter and the down arrow move the focus to the next control, the up arrow
// to the previous one.
class NavegaTipo : public QObject {
public:
    using QObject::QObject;
    // Returning true keeps the key from the combo box, so the arrows move the focus and do not
    // change the kind, which would read another list. Other keys pass through.
    bool eventFilter(QObject* objeto, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        // The cast holds because the filter is installed on a widget, COMBOTIPO_; it must not be
        // put on a plain QObject.
        auto* w = static_cast<QWidget*>(objeto);
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            w->nextInFocusChain()->setFocus();
            return true;
        case Qt::Key_Up:
            w->previousInFocusChain()->setFocus();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

FrmCadPlanej::FrmCadPlanej(db::Connection& conexao, OpcoesCadPlanej opcoes, QWidget* parent)
    : QDialog(parent)
    , con_(conexao)
    , opcoes_(std::move(opcoes))
    , cad_(conexao)
    , leituras_(new db::Execucao(this)) {
    // The rows read again before the next action on them once a write of
    // them was left uncertain, or a reading of them did not end well.
    new voxa::ui::ReleituraDaJanela(this, {leituras_}, [this] {
        // When the list could not be reopened the grid is left as it was.
        if (cad_.reabre()) mostraLista();
    });
    cad_.setExecutor(voxa::ui::LeituraNoTrabalhador::executor(*leituras_, this, conexao.params()));
    setObjectName(u"FrmCadPlanej"_s);
    setWindowTitle(u"Acerto do Cadastro de Planejamento"_s);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u"Selecione o Tipo de Cadastro"_s, this));
    auto* linha = new QHBoxLayout;
    COMBOTIPO_ = new QComboBox(this);
    COMBOTIPO_->setObjectName(u"COMBOTIPO"_s);
    COMBOTIPO_->addItems(reenvio::itensTipoMarcacao());
    // addItems() makes the first item current, so the choice is cleared here to make the user pick
    // a kind. This comes before the signal is connected, so COMBOTIPOChange() does not run during
    // construction.
    COMBOTIPO_->setCurrentIndex(-1);
    COMBOTIPO_->installEventFilter(new NavegaTipo(this));
    cbTipo_ = new QComboBox(this);
    cbTipo_->setObjectName(u"cbTipo"_s);
    // The position matters: the slot connected below reads index 1 as Alteracao and any other, -1
    // included, as Inclusao.
    cbTipo_->addItems({reenvio::textoStatus(reenvio::StatusReenvio::Inclusao),
                       reenvio::textoStatus(reenvio::StatusReenvio::Alteracao)});
    cbTipo_->setVisible(false);
    RzBitBtn3_ = new QPushButton(u"Adicionar"_s, this);
    RzBitBtn3_->setObjectName(u"RzBitBtn3"_s);
    RzBitBtn3_->setAutoDefault(false);
    RzBitBtn1_ = new QPushButton(u"Remover"_s, this);
    RzBitBtn1_->setObjectName(u"RzBitBtn1"_s);
    RzBitBtn1_->setAutoDefault(false);
    linha->addWidget(COMBOTIPO_, 1);
    linha->addWidget(cbTipo_);
    linha->addWidget(RzBitBtn3_);
    linha->addWidget(RzBitBtn1_);
    v->addLayout(linha);
    CkAdiciona_ = new QCheckBox(u"Adicionar todos os Registros do Tipo de Cadastro"_s, this);
    CkAdiciona_->setObjectName(u"CkAdiciona"_s);
    v->addWidget(CkAdiciona_);
    v->addWidget(new QLabel(u"Inserir abaixo os Registros que deseja Reenviar"_s, this));
    modelo_ = new QStandardItemModel(this);
    grade_ = new QTableView(this);
    grade_->setObjectName(u"grade"_s);
    grade_->setModel(modelo_);
    voxa::ui::mantemLinhaAtual(grade_);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, one at a time, because RzBitBtn1Click() passes a single row number to remove().
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grade_, 1);
    auto* rodape = new QHBoxLayout;
    barra_ = new QStatusBar(this);
    barra_->setObjectName(u"StatusBar"_s);
    barra_->setSizeGripEnabled(false);
    rodape->addWidget(barra_, 1);
    auto* fechar = new QPushButton(u"Fechar"_s, this);
    fechar->setObjectName(u"btnFechar"_s);
    fechar->setAutoDefault(false);
    rodape->addWidget(fechar);
    v->addLayout(rodape);

    connect(COMBOTIPO_, &QComboBox::currentIndexChanged, this, &FrmCadPlanej::COMBOTIPOChange);
    connect(cbTipo_, &QComboBox::currentIndexChanged, this, [this](int i) {
        cad_.defineStatus(i == 1 ? reenvio::StatusReenvio::Alteracao : reenvio::StatusReenvio::Inclusao);
    });
    connect(RzBitBtn3_, &QPushButton::clicked, this, &FrmCadPlanej::RzBitBtn3Click);
    connect(RzBitBtn1_, &QPushButton::clicked, this, &FrmCadPlanej::RzBitBtn1Click);
    // Closing confirms nothing: the marks were already written when the buttons were clicked.
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 460);
}

void FrmCadPlanej::COMBOTIPOChange() {
    // Not read (its end has been told): the list of the kind chosen
    // before, no longer known.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this));
    const int i = COMBOTIPO_->currentIndex();
    try {
        // The index is cast straight to the enum, so itensTipoMarcacao() must list the kinds in
        // the order of TipoMarcacao. Index -1 becomes no kind at all.
        cad_.escolheTipo(i < 0 ? std::nullopt : std::optional(static_cast<TipoMarcacao>(i)));
    } catch (...) {
        // There is no return here, unlike in the two button slots: after an error the status is
        // still reset and the grid still redrawn from what cad_ holds.
        AppException(std::current_exception());
    }
    // A new kind starts again at Inclusao. If the box stood at Alteracao, the change signal passes
    // the new status on to cad_; if it was already at 0, no signal is sent.
    cbTipo_->setCurrentIndex(0);
    mostraLista();
}

void FrmCadPlanej::RzBitBtn3Click() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    // The marks written, then the list read after them: not read, the
    // window no longer knows it.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this),
                                                       voxa::ui::ReleituraDaJanela::Alcance::Parte);
    try {
        // The choice of a record is passed as a function, so the picker opens from inside
        // adiciona(), if it asks for one, and not before it.
        cad_.adiciona(CkAdiciona_->isChecked(), [this](TipoMarcacao t) { return escolhe(t); });
    } catch (...) {
        AppException(std::current_exception());
        // The grid is not redrawn after an error and goes on showing the earlier list.
        return;
    }
    // Without a kind there is nothing to list, so the focus goes to the box where it is chosen.
    if (!cad_.tipo()) {
        COMBOTIPO_->setFocus();
        return;
    }
    mostraLista();
    RzBitBtn3_->setFocus();
}

void FrmCadPlanej::RzBitBtn1Click() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this),
                                                       voxa::ui::ReleituraDaJanela::Alcance::Parte);
    try {
        // The row number is used as a position in cad_.lista(), which mostraLista() shows in the
        // same order; it is -1 when no row is current. The question is a function too, and
        // opcoes_.remocao, when set, answers in place of the message box.
        cad_.remove(grade_->currentIndex().row(),
                    [this] { return opcoes_.remocao ? opcoes_.remocao() : perguntaRemocao(this); });
    } catch (...) {
        AppException(std::current_exception());
        return;
    }
    if (!cad_.tipo()) {
        COMBOTIPO_->setFocus();
        return;
    }
    mostraLista();
}

Remocao FrmCadPlanej::perguntaRemocao(QWidget* dono) {
    QMessageBox box(dono);
    box.setWindowTitle(u"Roruze 2010"_s);
    // The 56 spaces lengthen the line of text and so widen the message box.
    box.setText(u"Selecione uma das opções..."_s + QString(56, u' '));
    // Both removals have the same role, so the role cannot tell them apart; the answer is found by
    // comparing the clicked button.
    QPushButton* selecao = box.addButton(u"Remover &Seleção"_s, QMessageBox::AcceptRole);
    QPushButton* todos = box.addButton(u"Remover &Todos"_s, QMessageBox::AcceptRole);
    QPushButton* cancelar = box.addButton(u"&Cancelar"_s, QMessageBox::RejectRole);
    for (QPushButton* b : {selecao, todos, cancelar}) {
        b->setFixedWidth(110);
        b->setCursor(Qt::PointingHandCursor);
    }
    // Enter, like Escape, does nothing: removing marks is chosen by a click.
    box.setDefaultButton(cancelar);
    // Closing the box by its title bar also counts as this button.
    box.setEscapeButton(cancelar);
    box.exec();
    if (box.clickedButton() == selecao) return Remocao::Selecao;
    if (box.clickedButton() == todos) return Remocao::Todos;
    // Whatever is not one of the two removals ends as a cancel, so nothing is removed by default.
    return Remocao::Cancelar;
}

// Returns no key when the window is cancelled. A function in opcoes_.escolhe takes the place of
// all the windows below.
std::optional<reenvio::ChaveReenvio> FrmCadPlanej::escolhe(TipoMarcacao tipo) {
    if (opcoes_.escolhe) return opcoes_.escolhe(tipo);
    if (tipo == TipoMarcacao::Legislacao) {
        FrmCadLegis legis(con_, this);
        if (legis.exec() != QDialog::Accepted) return std::nullopt;
        // The key is read while the dialog still exists, since it comes from the dialog's current
        // row. Legislation has its own window because its key has three parts, while the pickers
        // use the first column alone.
        return legis.escolhido();
    }
    // The last branch takes whatever is left, so a kind added to TipoMarcacao would open the
    // indicator picker until it gets a case of its own.
    const reenvio::TipoPesquisa p = tipo == TipoMarcacao::Programas ? reenvio::TipoPesquisa::Programas
                                    : tipo == TipoMarcacao::Acoes   ? reenvio::TipoPesquisa::Acoes
                                                                    : reenvio::TipoPesquisa::Indicadores;
    FrmPesquisaPlanejamento picker(con_, p, this);
    if (picker.exec() != QDialog::Accepted) return std::nullopt;
    return picker.escolhido();
}

void FrmCadPlanej::mostraLista() {
    // clear() removes the titles along with the rows, so the titles are set after it. The model is
    // rebuilt from nothing because the columns change with the kind.
    modelo_->clear();
    modelo_->setHorizontalHeaderLabels(cad_.colunas());
    for (const reenvio::LinhaReenvio& l : cad_.lista()) {
        // The values fill the columns from left to right, so l.valores has to follow the order of
        // cad_.colunas().
        QList<QStandardItem*> itens;
        for (const QString& v : l.valores)
            itens << new QStandardItem(v);
        // The model takes ownership of the items.
        modelo_->appendRow(itens);
    }
    // After any redraw the first row is current, not the one the user stood on, so a second
    // removal of the selection would act on row 0 unless another row is picked.
    if (modelo_->rowCount() > 0) grade_->setCurrentIndex(modelo_->index(0, 0));
    barra_->showMessage(cad_.textoStatusBarra());
}

} // namespace voxa::planning::ui
