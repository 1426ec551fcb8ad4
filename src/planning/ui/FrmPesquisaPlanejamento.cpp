// The pickers of the marking window (see FrmPesquisaPlanejamento.h).
#include "planning/ui/FrmPesquisaPlanejamento.h"

#include "core/db/Execucao.h"
#include "core/errors/ExceptionHandler.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/LinhaAtual.h"
#include "gui/TamanhoDaJanela.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::ui {

using reenvio::TipoPesquisa;

namespace {

// Shows the records of one TipoPesquisa in a read-only grid and lets the user narrow the list and
// pick a row. The constructor builds the widgets, and the first showEvent has pesquisa_ read the
// whole list. localizar has pesquisa_ search again. Both paths end in mostra, which rebuilds
// modelo_ from pesquisa_.linhas(). Grid rows and linhas() therefore share one order, and escolhido
// relies on it to turn the current row into a key.
struct Textos {
    QString objeto, caption, cabecalho, codigo;
};

// The last text labels the first radio button, which reads "Programa" for indicators because their
// code search goes by program. Indicadores leaves the switch for the final return, so the function
// has a result on every path.
Textos textos(TipoPesquisa t) {
    switch (t) {
    case TipoPesquisa::Programas:
        return {u"FrmPesqPrograma"_s, u"Programas"_s, u"Pesquisa de Programas"_s, u"Código"_s};
    case TipoPesquisa::Acoes:
        return {u"FrmPesqProjativ"_s, u"Ações"_s, u"Pesquisa de Ações"_s, u"Código"_s};
    case TipoPesquisa::Indicadores:
        break;
    }
    return {u"FrmPesMetas"_s, u"Indicadores"_s, u"Pesquisa de Indicadores"_s, u"Programa"_s};
}

} // namespace

FrmPesquisaPlanejamento::FrmPesquisaPlanejamento(db::Connection& conexao, TipoPesquisa tipo, QWidget* parent)
    : QDialog(parent)
    , pesquisa_(conexao, tipo)
    , leituras_(new db::Execucao(this)) {
    // Hands the searches to the worker in leituras_, which the initializer list has already
    // created. This must come before showEvent makes the first read.
    pesquisa_.setExecutor(voxa::ui::LeituraNoTrabalhador::executor(*leituras_, this, conexao.params()));
    const Textos t = textos(tipo);
    setObjectName(t.objeto);
    setWindowTitle(t.caption);
    auto* v = new QVBoxLayout(this);
    auto* cab = new QLabel(t.cabecalho, this);
    v->addWidget(cab);
    auto* linha = new QHBoxLayout;
    EdtCampo_ = new QLineEdit(this);
    EdtCampo_->setObjectName(u"EdtCampo"_s);
    codigo_ = new QRadioButton(t.codigo, this);
    codigo_->setObjectName(u"rbCodigo"_s);
    // Both radio buttons have the dialog as parent, so Qt keeps them exclusive. localizar can
    // therefore test descricao_ alone and take "not checked" as a search by code.
    codigo_->setChecked(true);
    descricao_ = new QRadioButton(u"Descrição"_s, this);
    descricao_->setObjectName(u"rbDescricao"_s);
    auto* localizar = new QPushButton(u"&Localizar"_s, this);
    localizar->setObjectName(u"btnLocalizar"_s);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the search
    // field would then click one. The indicators' picker lets that Enter through eventFilter, so
    // the three buttons turn it off.
    localizar->setAutoDefault(false);
    linha->addWidget(EdtCampo_, 1);
    linha->addWidget(codigo_);
    linha->addWidget(descricao_);
    linha->addWidget(localizar);
    v->addLayout(linha);
    modelo_ = new QStandardItemModel(this);
    grade_ = new QTableView(this);
    grade_->setObjectName(u"grade"_s);
    grade_->setModel(modelo_);
    voxa::ui::mantemLinhaAtual(grade_);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->horizontalHeader()->setStretchLastSection(true);
    // The filter sees Enter before the grid or the search field handles it.
    grade_->installEventFilter(this);
    EdtCampo_->installEventFilter(this);
    v->addWidget(grade_, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* confirmar = new QPushButton(u"&Confirmar"_s, this);
    confirmar->setObjectName(u"btnConfirmar"_s);
    confirmar->setAutoDefault(false);
    auto* cancelar = new QPushButton(u"Cancela&r"_s, this);
    cancelar->setObjectName(u"btnCancelar"_s);
    cancelar->setAutoDefault(false);
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);
    v->addLayout(botoes);
    connect(localizar, &QPushButton::clicked, this, &FrmPesquisaPlanejamento::localizar);
    connect(confirmar, &QPushButton::clicked, this, &FrmPesquisaPlanejamento::confirmar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_, &QTableView::doubleClicked, this, &FrmPesquisaPlanejamento::confirmar);
    resize(640, 420);
}

void FrmPesquisaPlanejamento::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event again when a hidden dialog is shown once more. The flag limits the
    // full read to the first one and is set before the read, so a show event arriving meanwhile
    // does not start another.
    if (aberto_) return;
    aberto_ = true;
    voxa::ui::exibeNoTamanho(*this, [this] {
        // Stays false when lista throws, so a failed read and an unfinished one both close the
        // dialog.
        bool lida = false;
        try {
            lida = pesquisa_.lista();
        } catch (...) {
            AppException(std::current_exception());
        }
        // Not read (its end has been told): nothing to choose from.
        if (!lida) {
            voxa::ui::fechaSemLeitura(*this);
            return;
        }
        mostra();
    });
}

bool FrmPesquisaPlanejamento::eventFilter(QObject* objeto, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == grade_) {
                // The key is consumed even when the grid is empty and confirmar does nothing, so
                // it does not travel on to the dialog.
                confirmar();
                return true;
            }
            // Enter in the search field searches in the programs' and actions' pickers.
            if (objeto == EdtCampo_ && pesquisa_.tipo() != TipoPesquisa::Indicadores) {
                localizar();
                // mostra has just made the first row current, so a second Enter confirms it.
                grade_->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, event);
}

void FrmPesquisaPlanejamento::localizar() {
    try {
        pesquisa_.pesquisa(EdtCampo_->text(), descricao_->isChecked() ? reenvio::CampoPesquisa::Descricao
                                                                      : reenvio::CampoPesquisa::Codigo);
    } catch (...) {
        AppException(std::current_exception());
    }
    // Runs after a failed search too, which keeps the grid in step with whatever linhas() holds by
    // then.
    mostra();
}

void FrmPesquisaPlanejamento::confirmar() {
    // Without a current record the dialog stays open, so an accepted dialog had a key to give.
    if (escolhido()) accept();
}

std::optional<reenvio::ChaveReenvio> FrmPesquisaPlanejamento::escolhido() const {
    const int linha = grade_->currentIndex().row();
    // An empty grid has an invalid current index, whose row is -1. The upper bound covers linhas()
    // having become shorter than the grid.
    if (linha < 0 || linha >= static_cast<int>(pesquisa_.linhas().size())) return std::nullopt;
    return pesquisa_.linhas()[linha].chave;
}

void FrmPesquisaPlanejamento::mostra() {
    // Clearing drops the headers and the current index along with the rows, so the titles and the
    // current row are set anew below.
    modelo_->clear();
    const bool metas = pesquisa_.tipo() == TipoPesquisa::Indicadores;
    // The indicator grid shows PROGRAMA, CODAUDESP ("META"), DESCRICAO and UNIDADE.
    const std::vector<int> ordem = metas ? std::vector<int>{2, 1, 3, 4} : std::vector<int>{0, 1};
    QStringList titulos;
    // Each number indexes both colunas() and valores, so titles and cells must follow the same
    // list. For indicators the first grid column shows value 2 and the second shows value 1 under
    // the title "META".
    for (const int c : ordem)
        titulos << (metas && c == 1 ? u"META"_s : pesquisa_.colunas()[c]);
    modelo_->setHorizontalHeaderLabels(titulos);
    for (const reenvio::LinhaReenvio& l : pesquisa_.linhas()) {
        QList<QStandardItem*> itens;
        for (const int c : ordem)
            itens << new QStandardItem(l.valores.value(c));
        modelo_->appendRow(itens);
    }
    // Lets "&Confirmar" work without a click in the grid; with no rows there is no current record
    // and escolhido answers nothing.
    if (modelo_->rowCount() > 0) grade_->setCurrentIndex(modelo_->index(0, 0));
}

} // namespace voxa::planning::ui
