/*
 * Shows groups in a two-column grid and lets the user leave with one of them. The constructor
 * builds just the widgets; the rows come from FormShow, which showEvent starts when the program
 * shows the dialog. FormShow has the worker collect the rows in a plain vector and fills the model
 * once that vector is back, so the query code touches no widget. After exec() the opener asks
 * grupo() and descricao(), which both go by the grid's current row.
 */
#include "trialbalance/ui/LocalizaEmpGrupo.h"

#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/writer/Sistema.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/LinhaAtual.h"
#include "gui/TamanhoDaJanela.h"
#include "trialbalance/SqlTela.h"
#include "trialbalance/ui/Cores.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace voxa::trialbalance::ui {

// Keeps a reference to the connection, so the caller must keep it alive as long as the dialog can
// be shown. No query runs here. The worker object is a child of the dialog and is destroyed with
// it.
TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(db::Connection& con, QWidget* parent)
    : QDialog(parent)
    , con_(con)
    , leitura_(new db::Execucao(this)) {
    setObjectName(QStringLiteral("FLocalizaEmpGrupo"));
    setWindowTitle(QStringLiteral("Entidades Contábeis Grupo"));
    resize(520, 400);
    auto* lay = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("   PESQUISA GRUPO DE ENTIDADES CONTÁBEIS"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    lay->addWidget(titulo);
    modelo_ = new QStandardItemModel(0, 2, this);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("Grupo"), QStringLiteral("Descrição")});
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("gridpesquisa"));
    grid_->setModel(modelo_);
    voxa::ui::mantemLinhaAtual(grid_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setStretchLastSection(true);
    QPalette pal = grid_->palette();
    pal.setColor(QPalette::Highlight, bgr(0x9CDEF7));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    grid_->setPalette(pal);
    lay->addWidget(grid_, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&Confirmar"), this);
    auto* cancela = new QPushButton(QStringLiteral("Cancela&r"), this);
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    lay->addLayout(botoes);
    // Neither the button nor the double click checks for a current row, so grupo() can be empty
    // even after an accepted exec(), as when the list has no groups.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableView::doubleClicked, this, &QDialog::accept);
}

void TFLocalizaEmpGrupo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Not again as the window system shows it back (restored from
    // minimized): the user asked for no read there.
    if (!e->spontaneous()) voxa::ui::exibeNoTamanho(*this, [this] { FormShow(); });
}

void TFLocalizaEmpGrupo::FormShow() {
    setWindowTitle(QStringLiteral("Zazuva Zozur (") + VERSAO_EXE(QString()) + QLatin1Char(')'));
    // Drops the rows of an earlier show, which would otherwise be listed twice; removeRows leaves
    // the column headers in place.
    modelo_->removeRows(0, modelo_->rowCount());
    using Grupos = std::vector<std::pair<int, QString>>;
    // con_ lends just its parameters; the query runs on the connection passed to the lambda.
    const std::optional<Grupos> grupos =
        voxa::ui::leNoTrabalhador<Grupos>(*leitura_, this, con_.params(), [](db::Connection& con) {
            Grupos r;
            // Declared before the statement, so the statement is destroyed first and does not
            // outlive its transaction.
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, sql::kGrupos);
            for (auto rs = st.query(); rs.next();)
                r.emplace_back(rs.toInt(0), rs.isNull(1) ? QString() : rs.toString(1).trimmed());
            return r;
        });
    if (!grupos) {
        // Not read (its end has been told): nothing to choose from.
        voxa::ui::fechaSemLeitura(*this);
        return;
    }
    int linha = 0;
    for (const auto& [grupo, descricao] : *grupos) {
        QList<QStandardItem*> itens{new QStandardItem(QString::number(grupo)), new QStandardItem(descricao)};
        // Record numbers count from 1: odd ones on the first stripe.
        for (QStandardItem* i : itens) {
            i->setBackground(bgr(linha % 2 == 0 ? 0xE6EFEF : 0xEFF7F7));
            i->setForeground(Qt::black);
        }
        modelo_->appendRow(itens);
        ++linha;
    }
    // Makes the first group current, so confirming at once chooses it.
    if (modelo_->rowCount() > 0) grid_->setCurrentIndex(modelo_->index(0, 0));
}

// Reads the number back as the text put in column 0: group 7 comes back as "7".
QString TFLocalizaEmpGrupo::grupo() const {
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? modelo_->item(i.row(), 0)->text() : QString();
}

QString TFLocalizaEmpGrupo::descricao() const {
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? modelo_->item(i.row(), 1)->text() : QString();
}

} // namespace voxa::trialbalance::ui
