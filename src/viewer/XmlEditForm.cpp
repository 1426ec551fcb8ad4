// The XML viewer window (see XmlEditForm.h).
#include "viewer/XmlEditForm.h"

#include "core/base/Dialogs.h"
#include "core/config/Paths.h"
#include "core/session/Globals.h"
#include "gui/widgets/ImprimeRelatorio.h"
#include "viewer/RelatorioXmlImpressao.h"
#include "viewer/VisaoTextoXml.h"
#include "viewer/XmlTreeModel.h"
#ifdef VOXA_TOOLS_WITH_DM
#include "core/session/TDM.h"
#include "gui/TamanhoDaJanela.h"
#endif

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace voxa::tools {

// Builds the two tabs and acts as the window that the logic in logica_ talks to. Buttons hand the
// path in the combo to logica_, which calls back: documentoCarregado refreshes text and status bar
// after a load, posicionar shows an error's place, and the choosers and imprimir serve its
// questions and reports. The combo's path can differ from the loaded one, so the tree tab compares
// them before it shows anything. logica_ receives this window while it is still being constructed,
// and its constructor may therefore do no more than keep the reference.
TFormXmlEdit::TFormXmlEdit(XmlEditConfig config, QWidget* parent)
    : QDialog(parent)
    , logica_(std::move(config), *this) {
    setObjectName(QStringLiteral("FormXmlEdit"));
    setWindowTitle(QStringLiteral("Editor de Xml"));
    resize(1000, 680);
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("Editor de XML"), this);
    faixa->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = faixa->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    faixa->setFont(f);
    raiz->addWidget(faixa);

    PageControl1_ = new QTabWidget(this);
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1_);

    // "Editar XML"
    auto* TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* v1 = new QVBoxLayout(TabSheet1);
    auto* linha1 = new QHBoxLayout;
    EditXmlFile_ = new QComboBox(TabSheet1);
    EditXmlFile_->setObjectName(QStringLiteral("EditXmlFile"));
    EditXmlFile_->setEditable(true);
    // A typed path stays in the edit field and does not become an item of the recent list.
    EditXmlFile_->setInsertPolicy(QComboBox::NoInsert);
    EditXmlFile_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    BitBtn1_ = new QToolButton(TabSheet1);
    BitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1_->setText(QStringLiteral("..."));
    BitBtn1_->setToolTip(QStringLiteral("Escolher arquivo"));
    linha1->addWidget(EditXmlFile_);
    linha1->addWidget(BitBtn1_);
    v1->addLayout(linha1);

    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(new QLabel(QStringLiteral("Localizar Palavra "), TabSheet1));
    Edit1_ = new QLineEdit(TabSheet1);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    BTNCONSULTA_ = new QToolButton(TabSheet1);
    BTNCONSULTA_->setObjectName(QStringLiteral("BTNCONSULTA"));
    BTNCONSULTA_->setText(QStringLiteral("Localizar"));
    BitBtn2_ = new QPushButton(QStringLiteral("Validar"), TabSheet1);
    BitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3_ = new QPushButton(QStringLiteral("Visualizar dados"), TabSheet1);
    BitBtn3_->setObjectName(QStringLiteral("BitBtn3"));
    BtnCompara_ = new QPushButton(QStringLiteral("Analisador de Saldos"), TabSheet1);
    BtnCompara_->setObjectName(QStringLiteral("BtnCompara"));
    RzBitBtn1_ = new QPushButton(QStringLiteral("Comparar 2 XMLs"), TabSheet1);
    RzBitBtn1_->setObjectName(QStringLiteral("RzBitBtn1"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{Edit1_, BTNCONSULTA_, BitBtn2_, BitBtn3_, BtnCompara_, RzBitBtn1_})
        linha2->addWidget(w);
    // Push buttons in a QDialog are auto-default, so Enter in the search field would also click
    // one of them.
    for (QPushButton* b : {BitBtn2_, BitBtn3_, BtnCompara_, RzBitBtn1_})
        b->setAutoDefault(false);
    v1->addLayout(linha2);

    MemoXml_ = new VisaoTextoXml(TabSheet1);
    MemoXml_->setObjectName(QStringLiteral("MemoXml"));
    QFont mono(QStringLiteral("Courier New"));
    // If the named font is not installed, the hint asks for another monospaced one; the text view
    // places everything by a single cell width.
    mono.setStyleHint(QFont::Monospace);
    mono.setBold(true);
    MemoXml_->setFont(mono);
    // Lets eventFilter catch F3 while the text has the focus.
    MemoXml_->installEventFilter(this);
    v1->addWidget(MemoXml_);

    xmlBar_ = new QStatusBar(TabSheet1);
    xmlBar_->setObjectName(QStringLiteral("xmlBar"));
    xmlBar_->setSizeGripEnabled(false);
    // The panels are, in order, caret position, parse state and error detail; only the last one
    // stretches.
    const int larguras[3] = {70, 70, 500};
    for (int i = 0; i < 3; ++i) {
        paineis_[i] = new QLabel(xmlBar_);
        paineis_[i]->setTextFormat(Qt::PlainText); // the file's own text
        paineis_[i]->setMinimumWidth(larguras[i]);
        xmlBar_->addWidget(paineis_[i], i == 2 ? 1 : 0);
    }
    v1->addWidget(xmlBar_);
    PageControl1_->addTab(TabSheet1, QStringLiteral("Editar XML"));

    // "Ver XML": the document as a tree.
    auto* TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* v2 = new QVBoxLayout(TabSheet2);
    auto* linha3 = new QHBoxLayout;
    linha3->addWidget(new QLabel(QStringLiteral("Arquivo Selecionado:"), TabSheet2));
    lblArquivo_ = new QLabel(TabSheet2);
    lblArquivo_->setObjectName(QStringLiteral("lblArquivo"));
    // The path and the parse detail are shown as they are; automatic detection could take markup
    // in them for rich text.
    lblArquivo_->setTextFormat(Qt::PlainText);
    lblArquivo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    linha3->addWidget(lblArquivo_, 1);
    BitBtn5_ = new QPushButton(QStringLiteral("Refresh"), TabSheet2);
    BitBtn5_->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5_->setAutoDefault(false);
    linha3->addWidget(BitBtn5_);
    v2->addLayout(linha3);
    XmlBrowser_ = new QTreeView(TabSheet2);
    XmlBrowser_->setObjectName(QStringLiteral("XmlBrowser"));
    // Owned by the window, because setModel does not take ownership.
    modelo_ = new XmlTreeModel(this);
    XmlBrowser_->setModel(modelo_);
    // Spares the view from measuring every row of a large tree, and holds only while all rows have
    // the same height.
    XmlBrowser_->setUniformRowHeights(true);
    // Comes after setModel, since the header has no section 0 before a model gives it columns.
    // Interactive mode lets both the user and limitarColunaElemento change the width.
    XmlBrowser_->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    XmlBrowser_->header()->setStretchLastSection(true);
    // Lets eventFilter limit the first column again when the tree is resized.
    XmlBrowser_->installEventFilter(this);
    v2->addWidget(XmlBrowser_);
    lblLimite_ = new QLabel(TabSheet2);
    lblLimite_->setObjectName(QStringLiteral("lblLimite"));
    lblLimite_->setTextFormat(Qt::PlainText);
    lblLimite_->hide();
    v2->addWidget(lblLimite_);
    PageControl1_->addTab(TabSheet2, QStringLiteral("Ver XML"));

    connect(BitBtn1_, &QToolButton::clicked, this, &TFormXmlEdit::BitBtn1Click);
    // activated comes from a choice by the user and not from setEditText or setCurrentIndex, so
    // writing the path in documentoCarregado does not start another load.
    connect(EditXmlFile_, &QComboBox::activated, this, [this](int) { btnLoadClick(); });
    connect(BTNCONSULTA_, &QToolButton::clicked, this, &TFormXmlEdit::BTNCONSULTAClick);
    connect(Edit1_, &QLineEdit::returnPressed, this, &TFormXmlEdit::BTNCONSULTAClick);
    connect(BitBtn2_, &QPushButton::clicked, this, &TFormXmlEdit::BitBtn2Click);
    connect(BitBtn3_, &QPushButton::clicked, this, &TFormXmlEdit::BitBtn3Click);
    connect(BtnCompara_, &QPushButton::clicked, this, [this] { logica_.analisadorSaldos(); });
    connect(RzBitBtn1_, &QPushButton::clicked, this, [this] { logica_.compararXmls(); });
    connect(BitBtn5_, &QPushButton::clicked, this, &TFormXmlEdit::BitBtn5Click);
    connect(MemoXml_, &VisaoTextoXml::cursorMudou, this, &TFormXmlEdit::atualizarPosicao);
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged.
    connect(PageControl1_, &QTabWidget::currentChanged, this, &TFormXmlEdit::PageControl1Change);
}

TFormXmlEdit::~TFormXmlEdit() = default;

void TFormXmlEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show event comes each time the window is shown again; the setup belongs to the first one.
    if (!mostrado_) {
        mostrado_ = true;
        voxa::ui::exibeNoTamanho(*this, [this] { FormShow(); });
    }
}

void TFormXmlEdit::FormShow() {
    // Kept aside because clear also empties the edit field, and a path may already be there.
    const QString atual = EditXmlFile_->currentText();
    EditXmlFile_->clear();
    EditXmlFile_->addItems(logica_.recentes());
    // Adding items to an empty combo selects the first; this undoes it, so no recent file looks
    // chosen. It clears the edit text as well, hence the restore comes last.
    EditXmlFile_->setCurrentIndex(-1);
    EditXmlFile_->setEditText(atual);
}

void TFormXmlEdit::BitBtn1Click() {
    const QString escolhido = logica_.escolherArquivo();
    // After a successful load documentoCarregado has already written the path; this line matters
    // when the load failed, and leaves the chosen path on view.
    if (!escolhido.isEmpty()) EditXmlFile_->setEditText(escolhido);
}

void TFormXmlEdit::btnLoadClick() {
    // The result is not needed: a success reaches the window through documentoCarregado, and a
    // failure has shown its warning and left the old text in place.
    logica_.carregar(EditXmlFile_->currentText());
}

void TFormXmlEdit::documentoCarregado() {
    EditXmlFile_->setEditText(logica_.caminho());
    // The address is the same for every document, but the contents behind it were replaced, so the
    // view must be given it again to reset its caret and scroll ranges.
    MemoXml_->setTexto(&logica_.texto());
    paineis_[1]->setText(logica_.estadoParse());
    paineis_[2]->setText(logica_.detalheParse());
    atualizarPosicao();
}

void TFormXmlEdit::atualizarPosicao() {
    const PosicaoTexto c = MemoXml_->cursor();
    paineis_[0]->setText(XmlEdit::textoPosicao(c.linha + 1, int(c.coluna + 1)));
}

void TFormXmlEdit::BTNCONSULTAClick() {
    // From the character after the current match's start, or from the caret.
    PosicaoTexto inicio = MemoXml_->cursor();
    if (MemoXml_->temSelecao()) {
        // The caret may be at either end of the selection, so the smaller position is taken as the
        // start of the match.
        inicio = std::min(MemoXml_->cursor(), MemoXml_->ancora());
        // Moving on by one character, not by the whole match, also finds overlapping ones: "aa" in
        // "aaa" matches at column 0 and then at column 1.
        ++inicio.coluna;
    }
    const std::optional<PosicaoTexto> p = logica_.buscar(Edit1_->text(), inicio);
    if (!p) return;
    // The end is reckoned from the length of the term, so a match is taken to be as long as the
    // term and on one line.
    MemoXml_->selecionar(*p, {p->linha, p->coluna + Edit1_->text().size()});
    // The view draws its caret only with the focus, and F3 is caught there, so the search can be
    // repeated at once.
    MemoXml_->setFocus();
}

bool TFormXmlEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MemoXml_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        BTNCONSULTAClick();
        // Consumes the key, so the text view does not see F3.
        return true;
    }
    // Not consumed: the tree still has to handle its own resize.
    if (watched == XmlBrowser_ && event->type() == QEvent::Resize) limitarColunaElemento();
    return QDialog::eventFilter(watched, event);
}

void TFormXmlEdit::posicionar(int linha, int coluna) {
    const PosicaoTexto p{linha - 1, coluna - 1};
    MemoXml_->selecionar(p, {p.linha, p.coluna + 1});
    MemoXml_->setFocus();
}

void TFormXmlEdit::BitBtn2Click() {
    logica_.validar(EditXmlFile_->currentText());
}

void TFormXmlEdit::BitBtn3Click() {
    logica_.visualizarDados(EditXmlFile_->currentText());
}

void TFormXmlEdit::PageControl1Change(int indice) {
    // Only the tree tab needs work. The flag skips the change signal that the return to the first
    // tab raises from inside this handler.
    if (voltandoAba_ || indice != 1) return;
    // Has already told the user when it answers false, so going back to the text tab is all that
    // is left to do.
    if (!logica_.podeVerXml(EditXmlFile_->currentText())) {
        voltandoAba_ = true;
        PageControl1_->setCurrentIndex(0);
        voltandoAba_ = false;
        return;
    }
    mostrarArvore();
}

void TFormXmlEdit::BitBtn5Click() {
    if (logica_.podeVerXml(EditXmlFile_->currentText())) {
        // Read again from disk.
        logica_.carregar(EditXmlFile_->currentText());
        mostrarArvore();
    }
}

void TFormXmlEdit::mostrarArvore() {
    const QString caminho = EditXmlFile_->currentText();
    // Loads only when the combo names another file; reading the same one again from disk is left
    // to BitBtn5Click.
    if (caminho != logica_.caminho()) logica_.carregar(caminho);
    const bool bom = logica_.bemFormado();
    // For a malformed document the label adds the reason, as in "(Error in: 12.7: ...)" after the
    // path.
    lblArquivo_->setText(bom ? caminho
                             : caminho + QStringLiteral("  (") + logica_.estadoParse() +
                                   QStringLiteral(": ") + logica_.detalheParse() + QLatin1Char(')'));
    // The tree is asked for only when the document parsed; otherwise the model gets null, and the
    // elements of an earlier file do not stay on view.
    const std::shared_ptr<const ArvoreXml> arvore = bom ? logica_.arvore() : nullptr;
    modelo_->setArvore(arvore);
    const bool cortada = arvore && arvore->cortada;
    // The Brazilian locale groups the digits with dots: a limit of 50000 would read "50.000".
    lblLimite_->setText(cortada
                            ? QStringLiteral("Arquivo grande: a árvore mostra só os primeiros %1 "
                                             "elementos; o texto completo está em \"Editar XML\".")
                                  .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kLimiteArvore))
                            : QString());
    lblLimite_->setVisible(cortada);
    // Opens the root and its children, so three levels are visible. It comes before the column is
    // sized, because the sizing looks at the rows that are shown; the width is cut back last.
    XmlBrowser_->expandToDepth(1);
    XmlBrowser_->resizeColumnToContents(0);
    limitarColunaElemento();
}

void TFormXmlEdit::limitarColunaElemento() {
    QHeaderView* h = XmlBrowser_->header();
    // At most 45 percent of the width, but 120 pixels at least: a viewport of 1000 gives 450, and
    // one of 200 gives 120 instead of 90.
    const int maximo = std::max(XmlBrowser_->viewport()->width() * 45 / 100, 120);
    // Only ever narrows the column, so a smaller width set by the user is kept.
    if (h->sectionSize(0) > maximo) h->resizeSection(0, maximo);
}

QString TFormXmlEdit::escolherArquivo(const QString& pastaInicial, const QString& filtro) {
    return QFileDialog::getOpenFileName(this, QString(), pastaInicial, filtro);
}

QString TFormXmlEdit::escolherPasta() {
    return QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione a Pasta onde os arquivos XML serão salvos"));
}

AgrupamentoContasCorrentes TFormXmlEdit::perguntarAgrupamento() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("AUDESP"),
                    QStringLiteral("Agrupar relatório por..."), QMessageBox::NoButton, this);
    box.setInformativeText(
        QStringLiteral("CONTA - Agrupa as informações das contas correntes por CONTA do Plano!\n"
                       "TAG - Agrupa as informações das contas correntes por TIPO de Conta Corrente!"));
    // Both grouping buttons have the same role, so the answer is read from the button clicked and
    // not from the role.
    QPushButton* conta = box.addButton(QStringLiteral("&CONTA"), QMessageBox::AcceptRole);
    QPushButton* tag = box.addButton(QStringLiteral("&TAG"), QMessageBox::AcceptRole);
    QPushButton* cancelar = box.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
    for (QPushButton* b : {conta, tag, cancelar}) {
        b->setFixedWidth(80);
        b->setCursor(Qt::PointingHandCursor);
    }
    // Esc and closing the box count as this button.
    box.setEscapeButton(cancelar);
    box.exec();
    if (box.clickedButton() == conta) return AgrupamentoContasCorrentes::Conta;
    if (box.clickedButton() == tag) return AgrupamentoContasCorrentes::Tag;
    // Whatever is not one of the two groupings cancels the report.
    return AgrupamentoContasCorrentes::Cancelar;
}

void TFormXmlEdit::imprimir(const RelatorioXmlMontado& relatorio, const CabecalhoRelatorioXml& cabecalho,
                            const QString& arquivo) {
    // Taken once, so that every drawing of the report carries the same time, however often the
    // preview or the printer asks for it.
    const QDateTime quando = QDateTime::currentDateTime();
    // The PDF is proposed beside the file printed, under the file's name.
    OpcoesPrevia opcoes;
    if (!arquivo.isEmpty()) {
        opcoes.pastaPdf = QFileInfo(arquivo).absolutePath();
        // Drops only the last suffix: "a.b.xml" proposes "a.b".
        opcoes.nomePdf = QFileInfo(arquivo).completeBaseName();
    } else {
        // Without a file to stand beside, the exercise's output folder is proposed and the name is
        // left unset.
        opcoes.pastaPdf = logica_.pastaSaida();
    }
    // The drawing function refers to this method's locals and parameters, so it must not be kept
    // and called after the method returns.
    IMPRIME_RELATORIO([&](QPrinter& p) { desenharRelatorioXml(p, relatorio, cabecalho, arquivo, quando); },
                      orientacaoDe(relatorio), this, relatorio.titulo, opcoes);
}

// Gathers the configuration from the globals and, when built with the data module and one exists,
// from it. Without a data module there is no recent list and no CNPJ, the report header is blank,
// and XmlEdit falls back on its own rows.
QDialog* criarTFormXmlEdit(QWidget* owner) {
    XmlEditConfig c;
    c.audespIni = RETORNA_PASTA_INI(QStringLiteral("AUDESP.INI")) + QStringLiteral("AUDESP.INI");
    c.ano = ANO_EXERCICIO;
#ifdef VOXA_TOOLS_WITH_DM
    if (TDM* dm = DM) {
        try {
            c.arquivoRecentes = dm->arquivoRecentes();
        } catch (const std::exception&) {
            // No folder for stored files: the viewer opens without the list.
        }
        c.cnpj = dm->cliente(QStringLiteral("CGC"));
        // The global year has precedence; the client's record fills in only when that is empty.
        if (c.ano.isEmpty()) c.ano = dm->cliente(QStringLiteral("MEXER"));
        // Borrowed, like the pointer captured below: the data module must outlive the window.
        c.qrb = &dm->Qrb;
        // A function instead of a value, so the client's data are read when a report is printed
        // and not when the window opens.
        c.cabecalho = [dm] {
            return CabecalhoRelatorioXml{dm->cliente(QStringLiteral("CLNT1")),
                                         dm->cliente(QStringLiteral("CGC")),
                                         dm->cliente(QStringLiteral("ENDERE"))};
        };
    }
#endif
    // A non-null owner becomes the parent and deletes the window; with a null one that is left to
    // the caller.
    return new TFormXmlEdit(std::move(c), owner);
}

} // namespace voxa::tools
