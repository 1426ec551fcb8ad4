/*
 * Builds the initial settings window and moves its values between the widgets, the settings file
 * and the data module's three body datasets. The constructor lays out the fields and one grid per
 * body; FormShow then fills the fields from the file and reads the bodies, and FormClose writes
 * the fields back. Database writes made here run on a worker against a copy of a dataset, which
 * replaces the window's own once written. releitura_ is asked first, so that rows left in doubt
 * are read again instead of being changed. Without a data module the grids stay empty.
 */
#include "app/ConfigPath.h"

#include "app/AjudaPath.h"
#include "app/logic/AudespSettings.h"
#include "app/logic/MainStartup.h"
#include "app/logic/SiafiList.h"
#include "core/base/Dialogs.h"
#include "core/config/Paths.h"
#include "core/session/Globals.h"
#include "gui/Excecao.h"

#include "app/CorpoModel.h"
#include "app/ExportaEntidade.h"
#include "app/ParametrosAudespForm.h"
#include "app/logic/ConfigCorpos.h"
#include "core/db/Execucao.h"
#include "core/session/TDM.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/ReleituraDaJanela.h"

#include <QCloseEvent>

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>

namespace voxa::ui {

namespace {

const QString kLinkPlanilha =
    QStringLiteral("https://www.tce.sp.gov.br/fiscalizacao/audesp/cadastro_de_entidades.zip");

// Creates the button without placing or connecting it: the caller puts it in the grid beside its
// field, and the constructor's end connects it.
QPushButton* botaoPasta(QWidget* parent, const QString& nome) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(nome);
    b->setFixedWidth(32);
    return b;
}

} // namespace

// leituras_ is declared before releitura_ in the class, so it already exists when its pointer goes
// into releitura_'s list; keep that order of declaration.
Tfrmpath::Tfrmpath(ConfigPathOpcoes opcoes, QWidget* parent)
    : QWidget(parent)
    , opcoes_(std::move(opcoes))
    , leituras_(new db::Execucao(this))
    , releitura_(new ReleituraDaJanela(this, {leituras_}, [this] { releCorposDaJanela(); })) {
    setObjectName(QStringLiteral("frmpath"));
    setWindowTitle(QStringLiteral("Configurações Iniciais"));
    // The title bar loses its close button, but a close by any other way still passes through
    // closeEvent and saves the fields.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    if (opcoes_.cnpj.isEmpty()) opcoes_.cnpj = mainwin::CNPJ_CLIENTE;
    if (opcoes_.ano.isEmpty()) opcoes_.ano = ANO_EXERCICIO;
    // Kept as a function so that the default folder is worked out in FormShow, and there only when
    // the saved folder is blank.
    if (!opcoes_.pastaPadrao) opcoes_.pastaPadrao = [] { return CAMINHO_POR_CODIGO(QStringLiteral("D")); };
    // Must come before the grids are built, since novaGrade creates a model only when opcoes_.dm
    // is set. With usarDm false and no dm given, it stays null and the database actions return
    // early.
    if (!opcoes_.dm && opcoes_.usarDm) opcoes_.dm = DM;

    auto* coluna = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    int linha = 0;
    // Each label takes a whole row and moves linha on; the field below then uses linha as it is,
    // and its button advances it. Label1 is on row 0, rzcaminho and its button share row 1, and
    // Label2 gets row 2.
    auto rotulo = [&](const QString& texto, const QString& nome) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nome);
        campos->addWidget(l, linha++, 0, 1, 2);
        return l;
    };

    rotulo(QStringLiteral("Caminho da Pasta onde os arquivos XML serão salvos..."), QStringLiteral("Label1"));
    rzcaminho_ = new QLineEdit(this);
    rzcaminho_->setObjectName(QStringLiteral("rzcaminho"));
    auto* RzBitBtn1 = botaoPasta(this, QStringLiteral("RzBitBtn1"));
    campos->addWidget(rzcaminho_, linha, 0);
    campos->addWidget(RzBitBtn1, linha++, 1);

    rotulo(QStringLiteral("Código do Municipio definido pelo SIAFI"), QStringLiteral("Label2"));
    SIAFI_ = new QComboBox(this);
    SIAFI_->setObjectName(QStringLiteral("SIAFI"));
    SIAFI_->setEditable(true);
    // Typed text is not added to the list, so the positions stay those of siafiMunicipios(), which
    // the saved siafiItem relies on.
    SIAFI_->setInsertPolicy(QComboBox::NoInsert);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    SIAFI_->setFont(mono);
    SIAFI_->addItems(mainwin::siafiMunicipios());
    // Adding items to an empty combo selects the first one; this clears it, so that no
    // municipality appears chosen by default.
    SIAFI_->setCurrentIndex(-1);
    campos->addWidget(SIAFI_, linha++, 0);

    QLabel* lblTeste = rotulo(QStringLiteral("Caminho do arquivo do coletor (AMBIENTE DE TESTES) ..."),
                              QStringLiteral("Label3"));
    // The test collector's row is hidden, yet its field is still filled by FormShow and written by
    // FormClose, which carries the saved value over from one close to the next.
    lblTeste->setVisible(false);
    Rzcaminhofile_ = new QLineEdit(this);
    Rzcaminhofile_->setObjectName(QStringLiteral("Rzcaminhofile"));
    auto* RzBitBtn2 = botaoPasta(this, QStringLiteral("RzBitBtn2"));
    Rzcaminhofile_->setVisible(false);
    RzBitBtn2->setVisible(false);
    campos->addWidget(Rzcaminhofile_, linha, 0);
    campos->addWidget(RzBitBtn2, linha++, 1);

    rotulo(QStringLiteral("Informe a Pasta onde se encontra os XSDs"), QStringLiteral("Label4"));
    RzXSD_ = new QLineEdit(this);
    RzXSD_->setObjectName(QStringLiteral("RzXSD"));
    auto* RzBitBtn3 = botaoPasta(this, QStringLiteral("RzBitBtn3"));
    campos->addWidget(RzXSD_, linha, 0);
    campos->addWidget(RzBitBtn3, linha++, 1);

    auto* tipos = new QHBoxLayout;
    RbNovo_ = new QRadioButton(QStringLiteral("Coletor Novo"), this);
    RbNovo_->setObjectName(QStringLiteral("RbNovo"));
    // The starting choice when there is no settings file. Both buttons share a parent, so checking
    // one unchecks the other.
    RbNovo_->setChecked(true);
    RbAntigo_ = new QRadioButton(QStringLiteral("Coletor Antigo"), this);
    RbAntigo_->setObjectName(QStringLiteral("RbAntigo"));
    tipos->addWidget(RbNovo_);
    tipos->addWidget(RbAntigo_);
    tipos->addStretch();
    campos->addLayout(tipos, linha++, 0, 1, 2);
    Rzcaminhofile2_ = new QLineEdit(this);
    Rzcaminhofile2_->setObjectName(QStringLiteral("Rzcaminhofile2"));
    auto* btnTipoColetor = botaoPasta(this, QStringLiteral("btnTipoColetor"));
    campos->addWidget(Rzcaminhofile2_, linha, 0);
    campos->addWidget(btnTipoColetor, linha++, 1);

    auto* botoes = new QHBoxLayout;
    auto* RzBitBtn4 = new QPushButton(QStringLiteral("Parâmetros do Audesp"), this);
    RzBitBtn4->setObjectName(QStringLiteral("RzBitBtn4"));
    auto* BitBtn2 = new QPushButton(QStringLiteral("Exportar para Planilha"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setVisible(false);
    // Image1: toggles the help panel; created hidden like the export button.
    auto* Image1 = new QPushButton(QStringLiteral("?"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setVisible(false);
    botoes->addWidget(RzBitBtn4);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(Image1);
    botoes->addStretch();
    campos->addLayout(botoes, linha++, 0, 1, 2);
    coluna->addLayout(campos);

    RzHelp_ = new QFrame(this);
    RzHelp_->setObjectName(QStringLiteral("RzHelp"));
    RzHelp_->setFrameShape(QFrame::StyledPanel);
    auto* ajuda = new QVBoxLayout(RzHelp_);
    ajuda->addWidget(new QLabel(QStringLiteral("Clique nesse botão para  exportar as entidades do VOXA para "
                                               "planilha \nfornecida pelo tribunal, para "
                                               "cadastramento no Projeto AUDESP e \npara geração dos códigos "
                                               "gerados pelo próprio tribunal que deverá \nem "
                                               "seguida digitado abaixo na coluna COD. AUDESP."),
                                RzHelp_));
    ajuda->addWidget(new QLabel(
        QStringLiteral("Caso ainda não tenha a planilha, clique abaixo para efetuar o download:"), RzHelp_));
    // Both places marked %1 take the same text, one as the link's target and one as its visible
    // words.
    auto* Label5 = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(kLinkPlanilha), RzHelp_);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setTextFormat(Qt::RichText); // the program's own link
    Label5->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(Label5, &QLabel::linkActivated, this,
            [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    ajuda->addWidget(Label5);
    RzHelp_->setVisible(false);
    coluna->addWidget(RzHelp_);

    auto* titulo = new QLabel(
        QStringLiteral(
            "Relação das Entidades e Unidades do VOXA com o cadastro de Entidades definido pelo Tribunal."),
        this);
    titulo->setObjectName(QStringLiteral("lblRelacao"));
    coluna->addWidget(titulo);
    RzPageControl1_ = new QTabWidget(this);
    RzPageControl1_->setObjectName(QStringLiteral("RzPageControl1"));
    // The second argument is the slot in grades_ and modelos_ and must match the order of the
    // tabs; PopupMenu1Popup relies on slot 0 being the entities.
    RzPageControl1_->addTab(novaGrade(QStringLiteral("DBGrid2"), 0), QStringLiteral("ENTIDADE"));
    RzPageControl1_->addTab(novaGrade(QStringLiteral("DBGrid1"), 1), QStringLiteral("UNIDADE ORÇAMENTÁRIA"));
    RzPageControl1_->addTab(novaGrade(QStringLiteral("DBGrid3"), 2), QStringLiteral("UNIDADE EXECUTORA"));
    coluna->addWidget(RzPageControl1_, 1);

    connect(RzBitBtn1, &QPushButton::clicked, this, &Tfrmpath::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &Tfrmpath::RzBitBtn2Click);
    connect(RzBitBtn3, &QPushButton::clicked, this, &Tfrmpath::RzBitBtn3Click);
    connect(btnTipoColetor, &QPushButton::clicked, this, &Tfrmpath::btnTipoColetorClick);
    connect(RzBitBtn4, &QPushButton::clicked, this, &Tfrmpath::RzBitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmpath::BitBtn2Click);
    connect(Image1, &QPushButton::clicked, this, [this] { RzHelp_->setVisible(!RzHelp_->isVisible()); });
    // Connected after the tabs were added, because adding the first one already emits
    // currentChanged.
    connect(RzPageControl1_, &QTabWidget::currentChanged, this, &Tfrmpath::RzPageControl1Change);
}

Tfrmpath::~Tfrmpath() = default;

// Builds one grid and, if there is a data module, its model. The model's write callback passes the
// matching dataset to gravaCodigo; the last flag, orgao, is true for the budget units and false
// for the other two.
QTableView* Tfrmpath::novaGrade(const QString& nome, int qual) {
    auto* grade = new QTableView(this);
    grade->setObjectName(nome);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: rgb(255,204,102); selection-color: black; }"));
    grade->horizontalHeader()->setStretchLastSection(false);
    grade->verticalHeader()->setVisible(false);
    grades_[qual] = grade;
    if (TDM* dm = opcoes_.dm) {
        const QString cod = QStringLiteral("COD.VOXA");
        const QString audesp = QStringLiteral("COD.AUDESP");
        CorpoModel* m = nullptr;
        switch (qual) {
        case 0:
            m = new CorpoModel(
                dm->CdsEntidade,
                {{QStringLiteral("EMPRESA"), cod},
                 {QStringLiteral("NOME"), QStringLiteral("NOME")},
                 {QStringLiteral("CODAUDESP"), audesp}},
                [this](int r, const db::Value& v) {
                    return gravaCodigo(opcoes_.dm->CdsEntidade, r, v, false);
                },
                this);
            // Set for the entities' grid alone: its menu switches a setting of the entity under
            // the mouse.
            grade->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(grade, &QTableView::customContextMenuRequested, this, &Tfrmpath::PopupMenu1Popup);
            break;
        case 1:
            m = new CorpoModel(
                dm->CDS_UO,
                {{QStringLiteral("UO"), cod},
                 {QStringLiteral("NOME"), QStringLiteral("NOME")},
                 {QStringLiteral("CODAUDESP"), audesp}},
                [this](int r, const db::Value& v) { return gravaCodigo(opcoes_.dm->CDS_UO, r, v, true); },
                this);
            break;
        default:
            m = new CorpoModel(
                dm->CDS_UE,
                {{QStringLiteral("CODLO"), cod},
                 {QStringLiteral("NOME"), QStringLiteral("NOME")},
                 {QStringLiteral("CODAUDESP"), audesp}},
                [this](int r, const db::Value& v) { return gravaCodigo(opcoes_.dm->CDS_UE, r, v, false); },
                this);
            break;
        }
        modelos_[qual] = m;
        // Title click orders the grid by that column.
        auto* ordem = new QSortFilterProxyModel(grade);
        // Sorting happens in this proxy, so the dataset keeps its own order. Cell edits are mapped
        // back to dataset rows by the proxy, but code that starts from a grid position must call
        // mapToSource itself.
        ordem->setSourceModel(m);
        grade->setModel(ordem);
        grade->setSortingEnabled(true);
        // Enabling sorting sorts at once by the header's current column; column -1 brings back the
        // dataset's order until a title is clicked.
        grade->sortByColumn(-1, Qt::AscendingOrder);
        // Needs the model in place, as the header has no columns before that. Column 1 is NOME.
        grade->setColumnWidth(1, 380);
    }
    return grade;
}

QString Tfrmpath::caminhoIni() const {
    if (opcoes_.caminhoIni) return opcoes_.caminhoIni();
    return RETORNA_PASTA_INI(QStringLiteral("AUDESP.INI")) + QStringLiteral("AUDESP.INI");
}

void Tfrmpath::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    primeiraExibicao(*this, mostrada_, [this] { FormShow(); });
}

void Tfrmpath::FormShow() {
    mostrada_ = true;
    // On the first showing this page is already current, so no change is signalled and the bodies
    // are read once, at the end of this method.
    RzPageControl1_->setCurrentIndex(0);
    const QString ini = caminhoIni();
    if (QFileInfo::exists(ini)) {
        const auto s = mainwin::AudespSettings::read(ini, opcoes_.cnpj, opcoes_.ano);
        rzcaminho_->setText(s.dir);
        Rzcaminhofile_->setText(s.fileTeste);
        Rzcaminhofile2_->setText(s.coletorOficial);
        RzXSD_->setText(s.xsdOficial);
        (s.coletorAntigo() ? RbAntigo_ : RbNovo_)->setChecked(true);
        // The order matters: the saved text goes in first, and a valid position then replaces it
        // with that list entry. With siafiItem at -1, or past the end of the list, the saved text
        // stays.
        SIAFI_->setEditText(s.siafiCodigo);
        if (s.siafiItem >= 0 && s.siafiItem < SIAFI_->count()) SIAFI_->setCurrentIndex(s.siafiItem);
    }
    // Covers a missing file as well as a blank entry. The default is written to the file at once,
    // without waiting for the window to close.
    if (rzcaminho_->text().isEmpty()) {
        rzcaminho_->setText(opcoes_.pastaPadrao());
        mainwin::AudespSettings::writeDir(ini, opcoes_.cnpj, opcoes_.ano, rzcaminho_->text());
    }
    releCorposDaJanela();
}

bool Tfrmpath::releCorposDaJanela() {
    // Not read (its end has been told): the grids as they were, no longer
    // known: the next action on them reads them again.
    const ReleituraDaJanela::Leitura leitura(*releitura_);
    if (!opcoes_.dm || !releCorpos(*leituras_, this, *opcoes_.dm)) return false;
    // The models of all three pages are reset, not just the visible one.
    for (CorpoModel* m : modelos_)
        if (m) m->recarregar();
    return true;
}

// The close is accepted even when FormClose could not write the file: the user sees the error, and
// the window still goes.
void Tfrmpath::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void Tfrmpath::FormClose() {
    // Done in the field itself before it is copied, so the screen and the file hold the same
    // folder text.
    rzcaminho_->setText(mainwin::withFinalSeparator(rzcaminho_->text()));
    mainwin::AudespSettings s;
    s.dir = rzcaminho_->text();
    s.fileTeste = Rzcaminhofile_->text();
    s.coletorOficial = Rzcaminhofile2_->text();
    s.xsdOficial = RzXSD_->text();
    s.coletorTipo = RbNovo_->isChecked() ? QStringLiteral("NOVO") : QStringLiteral("ANTIGO");
    s.siafiCodigo = SIAFI_->currentText();
    // The position is saved beside the text because FormShow prefers it when it falls inside the
    // list.
    s.siafiItem = SIAFI_->currentIndex();
    if (!s.write(caminhoIni(), opcoes_.cnpj, opcoes_.ano))
        showError(QStringLiteral("Não foi possível gravar o arquivo ") + caminhoIni(),
                  QStringLiteral("Atenção"));
}

void Tfrmpath::RzBitBtn1Click() {
    const QString pasta = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione a Pasta onde os arquivos XML serão salvos"), rzcaminho_->text());
    // A cancelled dialog returns an empty string, which leaves the field as it was.
    if (!pasta.isEmpty()) rzcaminho_->setText(mainwin::withFinalSeparator(QDir::toNativeSeparators(pasta)));
}

void Tfrmpath::RzBitBtn3Click() {
    QString pasta = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione a Pasta onde os arquivos XML serão salvos"), RzXSD_->text());
    if (pasta.isEmpty()) return;
    // Removes repeated trailing separators, so "/dados/xsd//" becomes "/dados/xsd". The size check
    // keeps a lone "/" from being emptied.
    while (pasta.size() > 1 && (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))))
        pasta.chop(1);
    RzXSD_->setText(QDir::toNativeSeparators(pasta));
}

void Tfrmpath::RzBitBtn2Click() {
    const QString arq =
        QFileDialog::getOpenFileName(this, {}, QStringLiteral("C:\\Audesp\\"), QStringLiteral("*.bat"));
    // Keeps the folder of the chosen file, with a final separator, and drops the file's name.
    if (!arq.isEmpty())
        Rzcaminhofile_->setText(QDir::toNativeSeparators(QFileInfo(arq).absolutePath()) + QDir::separator());
}

// With the new collector the button only opens the help window and changes no field. With the old
// one it asks for the batch file, stores its full path and derives the XSD folder from it.
void Tfrmpath::btnTipoColetorClick() {
    if (RbNovo_->isChecked()) {
        TFrmAjudaPath ajuda(this);
        ajuda.exec();
        return;
    }
    const QString arq = QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("*.bat"));
    if (arq.isEmpty()) return;
    Rzcaminhofile2_->setText(QDir::toNativeSeparators(arq));
    // The slash is added before the conversion, so it becomes the platform's separator too.
    // Choosing /opt/coletor/inicia.bat sets the XSD field to /opt/coletor/cfg/Parametros/xsd/.
    const QString pasta = QDir::toNativeSeparators(QFileInfo(arq).absolutePath() + QLatin1Char('/'));
    const QString sep = QDir::separator();
    RzXSD_->setText(pasta + QStringLiteral("cfg") + sep + QStringLiteral("Parametros") + sep +
                    QStringLiteral("xsd") + sep);
}

void Tfrmpath::RzBitBtn4Click() {
    if (!opcoes_.dm) return;
    TFrmParametrosAudesp parametros(*opcoes_.dm, this);
    parametros.exec();
}

void Tfrmpath::BitBtn2Click() {
    if (!opcoes_.dm) return;
    TFrmExportaEntidade exporta(opcoes_.dm->Conexao, this);
    exporta.exec();
}

void Tfrmpath::RzPageControl1Change(int index) {
    // Ignores page changes from before the first showing, since FormShow does the first read
    // itself, and an index of -1, which a tab widget gives when it has no page.
    if (!opcoes_.dm || !mostrada_ || index < 0 || index > 2) return;
    releCorposDaJanela();
}

// Puts the code in the window's dataset, then has a copy of it written by the worker. linha is a
// row of the dataset, not of the sorted grid, and a null codigo clears the code. On false the
// typed value may still be in corpos; CorpoModel::setData then calls cancelUpdates to drop it.
bool Tfrmpath::gravaCodigo(DataSet& corpos, int linha, const db::Value& codigo, bool orgao) {
    // A code typed over rows no longer known (a write of them was left
    // uncertain) is not written: the grids are read again instead, once the
    // grid has closed the cell's editor (the rows it edits go).
    if (releitura_->desatualizada()) {
        QTimer::singleShot(0, this, [this] { releitura_->emDia(); });
        return false;
    }
    corpos.setValue(linha, QStringLiteral("CODAUDESP"), codigo);
    // Written on the window's worker from a copy of the rows, which the grid
    // takes back once written.
    std::optional<DataSet> gravados =
        gravaNoTrabalhador<DataSet>(*leituras_, this, opcoes_.dm->Conexao.params(),
                                    [copia = corpos, linha, orgao](db::Connection& con) mutable {
                                        // The lambda owns its copy, so the worker shares no rows
                                        // with the window's thread. An exception before the commit
                                        // returns skips concluiTrabalho and the return of the
                                        // copy.
                                        db::Transaction tx(con);
                                        TDM::gravaCodAudesp(tx, copia, linha, orgao);
                                        tx.commit();
                                        db::Execucao::concluiTrabalho();
                                        return copia;
                                    });
    if (!gravados) return false;
    // Assigned into the same object, because the CorpoModel holds a reference to that dataset.
    corpos = std::move(*gravados);
    return true;
}

void Tfrmpath::PopupMenu1Popup(const QPoint& pos) {
    TDM* dm = opcoes_.dm;
    QTableView* grade = grades_[0];
    // The position is relative to the grid's viewport, as it is again when the menu is opened
    // below. A click under the last row gives an invalid index and no menu.
    const QModelIndex idx = grade->indexAt(pos);
    if (!dm || !idx.isValid()) return;
    // No switch offered over entities no longer known: they are read again
    // instead.
    if (!releitura_->emDia()) return;
    const auto* ordem = static_cast<QSortFilterProxyModel*>(grade->model());
    // With the grid sorted by name, the first line on screen may be row 5 of the dataset; the
    // switch must act on row 5.
    const int linha = ordem->mapToSource(idx).row();
    // The settings row read again (on the worker) tells the program's own
    // entity, which has no menu.
    if (!releCliente(*leituras_, this, *dm)) return;
    const QString texto = mainwin::textoMenuGeraAudesp(*dm, linha);
    if (texto.isEmpty()) return;
    QMenu menu(this);
    QAction* POPACAO = menu.addAction(texto);
    POPACAO->setObjectName(QStringLiteral("POPACAO"));
    // Dismissing the menu returns null, which differs from POPACAO and so ends here with nothing
    // written.
    if (menu.exec(grade->viewport()->mapToGlobal(pos)) != POPACAO) return;
    std::optional<DataSet> entidades =
        gravaNoTrabalhador<DataSet>(*leituras_, this, dm->Conexao.params(),
                                    [copia = dm->CdsEntidade, linha](db::Connection& con) mutable {
                                        mainwin::alternarGeraAudesp(con, copia, linha);
                                        return copia;
                                    });
    if (!entidades) return;
    dm->CdsEntidade = std::move(*entidades);
    // This change did not pass through the model's setData, so the grid has to be told to read the
    // rows again.
    modelos_[0]->recarregar();
}

} // namespace voxa::ui
