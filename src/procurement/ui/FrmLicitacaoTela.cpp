// The controls of the procurement generation window and their layout: the
// title, the entity with the selection button, the check list "Tipo de
// Arquivos" beside the log pages, the legend with the status and the bars,
// and "&Gerar Arquivos".
#include "generation/ui/ImagensEstado.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/ui/FrmLicitacao.h"

#include "generation/ui/PecasGeracao.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace voxa::procurement::ui {

// Builds the window from top to bottom in one vertical layout. montaTela creates the title bands,
// the check list and the run button itself, and places the panels that montaEntidade, montaLog and
// montaStatus return. The helpers keep in members the widgets that need to be reached later and
// connect their buttons to the window's handlers. The check list rows follow
// geracao::registroGeradores() one for one, headers included, so a row number is also a position
// in that registry. modoCompras_ is read while the rows are made, so it must be set before
// montaTela runs.
void TFrmLicitacao::montaTela() {
    setObjectName(QStringLiteral("FrmLicitacao"));
    setWindowTitle(QStringLiteral("Gerar Arquivos XML - Licitação"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(4, 4, 4, 4);
    coluna->addWidget(voxa::generation::ui::faixaTitulo(this, QStringLiteral("pnTitulo"),
                                                        QStringLiteral("Gerar Arquivos XML - Licitação")));
    coluna->addWidget(montaEntidade());

    // The check list above the log pages, every row in view: the longest
    // texts need the window's width.
    coluna->addWidget(voxa::generation::ui::faixaTitulo(this, QStringLiteral("pnTipoArquivos"),
                                                        QStringLiteral("Tipo de Arquivos")));
    RzCheckList1_ = new QListWidget(this);
    RzCheckList1_->setObjectName(QStringLiteral("RzCheckList1"));
    for (const geracao::DescricaoGerador& d : geracao::registroGeradores()) {
        // Constructing the item with the list as parent appends it, which keeps the rows in
        // registry order; skipping an entry here would shift every row after it.
        auto* item = new QListWidgetItem(RzCheckList1_);
        if (d.cabecalho()) {
            // A group header: its text without the leading "//", no box.
            item->setText(d.textoLinha().mid(2));
            QFont negrito = item->font();
            negrito.setBold(true);
            item->setFont(negrito);
            // Enabled alone keeps the header in normal colours while it can be neither selected
            // nor checked.
            item->setFlags(Qt::ItemIsEnabled);
        } else {
            item->setText(d.textoLinha());
            Qt::ItemFlags f = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
            // A generator that linhaHabilitada refuses in this mode keeps its row, greyed and
            // impossible to tick, so the row numbers do not depend on the mode.
            f.setFlag(Qt::ItemIsEnabled, geracao::linhaHabilitada(d, modoCompras_));
            item->setFlags(f);
            // Qt draws a check box only once a check state is set; the flag alone shows none.
            item->setCheckState(Qt::Unchecked);
        }
    }
    // The height is the frame on both edges plus the hint of each row: with a frame of 1 and three
    // rows of 20 it is 2 + 60 = 62. The rows must already be in the list, as later ones would not
    // be counted.
    int altura = 2 * RzCheckList1_->frameWidth();
    for (int i = 0; i < RzCheckList1_->count(); ++i)
        altura += RzCheckList1_->sizeHintForRow(i);
    RzCheckList1_->setFixedHeight(altura);
    // A horizontal bar would take its height out of the fixed height and hide the last row.
    RzCheckList1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    coluna->addWidget(RzCheckList1_);
    // The stretch of 1 gives the log pages the spare height when the window grows.
    coluna->addWidget(montaLog(), 1);

    coluna->addWidget(montaStatus());

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btngerar_ = voxa::generation::ui::botaoComIcone(
        this, QStringLiteral("btngerar"), QStringLiteral("&Gerar Arquivos"), QStyle::SP_DialogApplyButton);
    connect(btngerar_, &QPushButton::clicked, this, &TFrmLicitacao::btngerarClick);
    botoes->addWidget(btngerar_);
    coluna->addLayout(botoes);
}

QWidget* TFrmLicitacao::montaEntidade() {
    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("PnEntidade"));
    auto* l = new QHBoxLayout(painel);
    l->setContentsMargins(0, 2, 0, 2);
    l->addWidget(new QLabel(QStringLiteral("Entidade"), painel));
    editempresa_ = new QLineEdit(painel);
    editempresa_->setObjectName(QStringLiteral("editempresa"));
    // The pattern accepts digits only and also the empty text, so code that reads the field must
    // still handle an empty entity.
    editempresa_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editempresa_));
    editempresa_->setMaximumWidth(70);
    editempresa_->installEventFilter(this);
    // The first callback tells the helper whether no run is in progress, the second runs
    // editempresaExit. Both capture this, so they must not be called after the window is gone.
    voxa::generation::ui::saidaDoCampoEntidade(
        editempresa_, [this] { return !emExecucao_; }, [this] { editempresaExit(); });
    l->addWidget(editempresa_);
    btnconsultaPre_ = voxa::generation::ui::botaoComIcone(painel, QStringLiteral("btnconsultaPre"), QString(),
                                                          QStyle::SP_FileDialogContentsView);
    btnconsultaPre_->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    // Without focus, a click on this button does not take the focus away from the entity field.
    btnconsultaPre_->setFocusPolicy(Qt::NoFocus);
    connect(btnconsultaPre_, &QPushButton::clicked, this, &TFrmLicitacao::btnconsultaPreClick);
    l->addWidget(btnconsultaPre_);
    labelempresa_ = new QLabel(painel);
    labelempresa_->setObjectName(QStringLiteral("labelempresa"));
    labelempresa_->setTextFormat(Qt::PlainText); // data from the database: never markup
    l->addWidget(labelempresa_, 1);
    RzBitBtn3_ = voxa::generation::ui::botaoComIcone(painel, QStringLiteral("RzBitBtn3"),
                                                     QStringLiteral("Seleção de Cadastros para envio"),
                                                     QStyle::SP_FileDialogDetailedView);
    connect(RzBitBtn3_, &QPushButton::clicked, this, &TFrmLicitacao::RzBitBtn3Click);
    l->addWidget(RzBitBtn3_);
    return painel;
}

// Unpacks the shared log pages into this window's members, so the rest of the window reaches the
// widgets without knowing how the pages were built.
QWidget* TFrmLicitacao::montaLog() {
    const voxa::generation::ui::PaginasLog p = voxa::generation::ui::montaPaginasLog(this, {320, 50, 210});
    RzPageControl1_ = p.abas;
    lstArqs_ = p.arquivos;
    BitBtn1_ = p.imprimir;
    Memo1_ = p.memo;
    connect(BitBtn1_, &QPushButton::clicked, this, &TFrmLicitacao::BitBtn1Click);
    QFont courier(QStringLiteral("Courier New"));
    // The hint makes Qt choose another typewriter font where Courier New is not installed.
    courier.setStyleHint(QFont::TypeWriter);
    Memo1_->setFont(courier);
    Memo1_->setStyleSheet(QStringLiteral("color: red;"));
    RzPageControl1_->setCurrentIndex(0);
    return RzPageControl1_;
}

QWidget* TFrmLicitacao::montaStatus() {
    auto* area = new QFrame(this);
    area->setObjectName(QStringLiteral("pnStatus"));
    auto* grade = new QGridLayout(area);
    grade->setContentsMargins(0, 2, 0, 2);

    // Legend of the four state images, two to a line, beside the status
    // and the bars.
    using E = voxa::generation::EstadoArquivo;
    QGridLayout* legenda = voxa::generation::ui::legendaEstados(
        area, {E::Gerado, E::DadosIncorretos, E::ProblemaRecuperar, E::Preenchendo});
    // The legend spans the three rows of column 0, level with the status label and the two bars in
    // column 1.
    grade->addLayout(legenda, 0, 0, 3, 1, Qt::AlignTop);

    lblarqatu_ = voxa::generation::ui::rotuloStatus(area, QStringLiteral("Status"));
    grade->addWidget(lblarqatu_, 0, 1);
    Progresso_ = voxa::generation::ui::barraProgresso(area, QStringLiteral("Progresso"));
    Progtotal_ = voxa::generation::ui::barraProgresso(area, QStringLiteral("Progtotal"));
    grade->addWidget(Progresso_, 1, 1);
    grade->addWidget(Progtotal_, 2, 1);
    grade->setColumnStretch(1, 1);
    return area;
}

} // namespace voxa::procurement::ui
