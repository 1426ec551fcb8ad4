// TFrmCadFundoInv: the controls of the fund cadastre window, their events
// and the keyboard jumps between the party pages.
#include "monthly/ui/FrmCadFundoInv.h"

#include "core/db/Execucao.h"
#include "gui/widgets/CamposDigitados.h"
#include "monthly/fundos/FundosRegras.h"
#include "monthly/ui/CamposFundo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <span>

namespace voxa::monthly::ui {

using fundos::Pagina;

namespace {

using campos::edit;

// The field starts with nothing chosen. Adding items to an empty QComboBox selects the first one,
// so the index is put back to -1 after addItems; without that, an untouched field would read as
// its first item. The one name serves both as object name and as "DataField" property.
QComboBox* combo(QWidget* dono, const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setProperty("DataField", QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

} // namespace

// Only builds the window; no list or record is read here. The initialiser of releitura_ in the
// class passes leituras_, so leituras_ has to stay declared before it: members are initialised in
// the order of their declaration.
TFrmCadFundoInv::TFrmCadFundoInv(db::Connection& con, QWidget* parent)
    : TFormBase(parent)
    , con_(con)
    , leituras_(new db::Execucao(this)) {
    setObjectName(QStringLiteral("FrmCadFundoInv"));
    PnTitulo()->setText(QStringLiteral("   CADASTRO DE FUNDOS DE INVESTIMENTO"));
    BtnImprimir()->hide();
    resize(900, 720);
    // The order matters: montaCampos gives the body the layout that montaPartes adds its tabs to,
    // and ligaEventos connects to controls, and to the grid's selection model, that the first two
    // create.
    montaCampos();
    montaPartes();
    ligaEventos();
}

TFrmCadFundoInv::~TFrmCadFundoInv() = default;

// Fills one grid layout from top to bottom. `linha` is the row being filled: a row of labels goes
// in first, then `linha` moves on and the row of controls takes the same columns.
void TFrmCadFundoInv::montaCampos() {
    QWidget* c = corpo();
    auto* l = new QVBoxLayout(c);
    modelo_ = new QStandardItemModel(this);
    DBGrid1 = campos::novaGrade(c, QStringLiteral("DBGrid1"), modelo_);
    DBGrid1->setMaximumHeight(170);
    l->addWidget(DBGrid1);

    auto* g = new QGridLayout;
    l->addLayout(g);
    int linha = 0;
    // `linha` is captured by reference, so a label lands on the row current at the time of the
    // call, not on the row where the lambda was written.
    const auto rotulo = [&](const QString& texto, int col) {
        auto* r = new QLabel(texto, c);
        g->addWidget(r, linha, col);
        return r;
    };

    EdCodFI = edit(c, "EdCodFI");
    EdCodFI->setReadOnly(true);
    EdRendaFixa = combo(c, "EdRendaFixa", {});
    // Categories count from 1 and combo items from 0: category 1 is item 0, and category k is item
    // k - 1. Code that turns the index into a category has to add the 1 back.
    for (int k = 1; k <= fundos::kNumCategorias; ++k)
        EdRendaFixa->addItem(fundos::rotuloCategoria(k));
    // combo() was given no items here, so its own reset came too early: the first addItem selected
    // item 0. The reset is repeated to leave the field unset.
    EdRendaFixa->setCurrentIndex(-1);
    rotulo(QStringLiteral("Cód.TCE"), 0);
    rotulo(QStringLiteral("Renda Fixa/Variável/Imóveis"), 1);
    ++linha;
    g->addWidget(EdCodFI, linha, 0);
    g->addWidget(EdRendaFixa, linha, 1, 1, 5);
    ++linha;

    edfundotipo = new QGroupBox(c);
    edfundotipo->setObjectName(QStringLiteral("edfundotipo"));
    edfundotipo->setProperty("DataField", QStringLiteral("FUNDOTIPO"));
    auto* lt = new QHBoxLayout(edfundotipo);
    lt->setContentsMargins(2, 2, 2, 2);
    tipos_ = new QButtonGroup(this);
    RbCnpj = new QRadioButton(QStringLiteral("Cnpj"), edfundotipo);
    RbSelic = new QRadioButton(QStringLiteral("Selic"), edfundotipo);
    RbImovel = new QRadioButton(QStringLiteral("Imóvel"), edfundotipo);
    // The button ids follow the order of the loop: 0 for Cnpj, 1 for Selic, 2 for Imóvel. The
    // object names are built from the captions, so changing a caption changes the name too.
    int id = 0;
    for (QRadioButton* r : {RbCnpj, RbSelic, RbImovel}) {
        r->setObjectName(QStringLiteral("Rb") + r->text());
        lt->addWidget(r);
        tipos_->addButton(r, id++);
    }
    g->addWidget(edfundotipo, linha, 0);
    LblNomeFundo = rotulo(QStringLiteral("Nome do Fundo"), 1);
    LblNomeFundo->setObjectName(QStringLiteral("LblNomeFundo"));
    ++linha;
    EdCNPJFundo = edit(c, "EdCNPJFundo");
    // Only created here, not yet set on EdCNPJFundo. The `*` also accepts an empty text, so the
    // field can be cleared while the validator is in force.
    codigoSelic_ = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), this);
    EdNomeFundo = edit(c, "EdNomeFundo");
    campos::maiusculas(EdNomeFundo);
    g->addWidget(EdCNPJFundo, linha, 0);
    g->addWidget(EdNomeFundo, linha, 1, 1, 5);
    ++linha;

    EdPercLimiteCMN = campos::valor(c, "EdPercLimiteCMN", 2);
    EdPercInvestido = campos::valor(c, "EdPercInvestido", 2);
    EdPercAutorizado = campos::valor(c, "EdPercAutorizado", 2);
    EdPatrimonio = campos::valor(c, "EdPatrimonio", 2);
    EdTipoPrazo = combo(c, "EdTipoPrazo",
                        {QStringLiteral("DIAS"), QStringLiteral("ANOS"), QStringLiteral("DATA FIXA"),
                         QStringLiteral("INDEFINIDO")});
    EdPrazo = edit(c, "EdPrazo");
    EdPrazoDt = campos::novaData(c, QStringLiteral("EdPrazoDt"));
    EdPrazoDt->setProperty("DataField", QStringLiteral("PRAZORESGATEDT"));
    int col = 0;
    for (const char* r : {"Limite % CMN", "% Investido", "% Autorizado", "Patrimônio Liquido",
                          "Prazo Resgate por:", "Prazo Resgate"})
        rotulo(QString::fromUtf8(r), col++);
    ++linha;
    // There are six labels but five controls in this loop. It fills columns 0 to 4 and leaves
    // `col` at 5, the column under "Prazo Resgate", which the layout below then takes.
    col = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{EdPercLimiteCMN, EdPercInvestido, EdPercAutorizado,
                                                      EdPatrimonio, EdTipoPrazo})
        g->addWidget(w, linha, col++);
    // The term has two edits in one cell, a plain one and a date. The date starts hidden, so the
    // cell shows a single field.
    auto* prazo = new QHBoxLayout;
    prazo->addWidget(EdPrazo);
    prazo->addWidget(EdPrazoDt);
    EdPrazoDt->hide();
    g->addLayout(prazo, linha, col);
    ++linha;

    EdDtAplic = campos::novaData(c, QStringLiteral("EdDtAplic"));
    EdDtAplic->setProperty("DataField", QStringLiteral("DTAPLICINICIAL"));
    EdVlrAplic = campos::valor(c, "EdVlrAplic", 2);
    EdQtdCotistas = edit(c, "EdQtdCotistas");
    EdQtdInicialCotas = campos::valor(c, "EdQtdInicialCotas", 6);
    EdVlrInicialCota = campos::valor(c, "EdVlrInicialCota", 8);
    col = 0;
    for (const char* r : {"Dt.Inicial Aplicação", "Vlr.Inicial Aplic", "Qtd. Cotistas", "Qtd.Inicial Cotas",
                          "Vlr. Inicial Unit. Cota"})
        rotulo(QString::fromUtf8(r), col++);
    ++linha;
    col = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{EdDtAplic, EdVlrAplic, EdQtdCotistas, EdQtdInicialCotas,
                                                      EdVlrInicialCota})
        g->addWidget(w, linha, col++);
    ++linha;

    EdEntidade = edit(c, "EdEntidade");
    btnEntidade = new QToolButton(c);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setText(QStringLiteral("..."));
    LblEntidade = new QLabel(c);
    LblEntidade->setObjectName(QStringLiteral("LblEntidade"));
    // A long name is cut in its label: the window keeps its size while the
    // user types.
    LblEntidade->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    LblEntidade->setMinimumWidth(0);
    EdObservacao = edit(c, "EdObservacao");
    campos::maiusculas(EdObservacao);
    EdMesEnvio = edit(c, "EdMesEnvio");
    // The mask takes two digits, a fixed slash and four digits, as in 03/2024. It checks digits,
    // not months: 13/2024 fits it as well. The slash stays in text() when nothing is typed, so an
    // empty field reads "/" and isEmpty() on it is false.
    EdMesEnvio->setInputMask(QStringLiteral("99/9999;_"));
    EdTipoEnvio = combo(c, "EdTipoEnvio", {QStringLiteral("INCLUSÃO"), QStringLiteral("ALTERAÇÃO")});
    // Labels skip columns 2 and 3 because EdObservacao spans columns 1 to 3 in the row below.
    rotulo(QStringLiteral("Entidade"), 0);
    rotulo(QStringLiteral("Observação"), 1);
    rotulo(QStringLiteral("Mês/Ano Envio"), 4);
    rotulo(QStringLiteral("Enviar como: "), 5);
    ++linha;
    auto* entidade = new QHBoxLayout;
    entidade->addWidget(EdEntidade);
    entidade->addWidget(btnEntidade);
    entidade->addWidget(LblEntidade, 1);
    g->addLayout(entidade, linha, 0);
    g->addWidget(EdObservacao, linha, 1, 1, 3);
    g->addWidget(EdMesEnvio, linha, 4);
    g->addWidget(EdTipoEnvio, linha, 5);

    for (QLineEdit* e : {EdPrazo, EdQtdCotistas})
        campos::soInteiro(e);
}

// Builds the six party pages from one table and stores their controls in `partes`. It needs the
// layout that montaCampos put on the body, since the tab widget is added to it.
void TFrmCadFundoInv::montaPartes() {
    PageControl1 = new QTabWidget(corpo());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    corpo()->layout()->addWidget(PageControl1);
    struct Def {
        Pagina pagina;
        const char* titulo;
        const char* sufixo;
        bool patrimonio;
    };
    // The order of this table is the order of the tabs, from 0 for Custodiante to 5 for
    // Distribuidor. keyPressEvent opens pages by these numbers, so moving a row here means
    // changing its jump tables too.
    const Def defs[] = {
        {Pagina::Custodiante, "Custodiante", "Cust", true},
        {Pagina::Corretora, "Corretora", "Corretora", false},
        {Pagina::Consultoria, "Consultoria", "Consul", false},
        {Pagina::Administradora, "Administradora", "Adm", true},
        {Pagina::Gestor, "Gestor", "Gestor", true},
        {Pagina::Distribuidor, "Distribuidor", "Distr", false},
    };
    for (const Def& d : defs) {
        auto* pg = new QWidget;
        pg->setObjectName(QStringLiteral("Tab") + QString::fromLatin1(d.sufixo));
        auto* g = new QGridLayout(pg);
        // The slot comes from the value of the enum, not from the position in `defs`. Pointers not
        // set below stay null: tipoDoc on every page but the manager's, and patrimonio on the
        // pages whose flag is false.
        PaginaParte& p = partes[static_cast<std::size_t>(d.pagina)];
        const QString s = QString::fromLatin1(d.sufixo);
        // The byte array made by toLatin1() lives until the end of the full expression, so the
        // pointer is good during the call to edit(). Keeping constData() in a variable first would
        // leave it dangling. "EdNome" with "Cust" gives "EdNomeCust".
        const auto novo = [&](const QString& prefixo) {
            return edit(pg, (prefixo + s).toLatin1().constData());
        };
        p.nome = novo(QStringLiteral("EdNome"));
        campos::maiusculas(p.nome);
        // `col` moves on after each control, so the manager's extra combo shifts what follows: its
        // document is in column 2 and its time in column 3, against columns 1 and 2 on the other
        // pages.
        int col = 0;
        g->addWidget(new QLabel(QStringLiteral("Nome "), pg), 0, col);
        g->addWidget(p.nome, 1, col++);
        if (d.pagina == Pagina::Gestor) {
            p.tipoDoc = combo(pg, "EdTipoDocGestor", {QStringLiteral("CNPJ"), QStringLiteral("CPF")});
            p.documento = edit(pg, "EdDocGestor");
            g->addWidget(new QLabel(QStringLiteral("Tipo Doc."), pg), 0, col);
            g->addWidget(p.tipoDoc, 1, col++);
            g->addWidget(new QLabel(QStringLiteral("Documento"), pg), 0, col);
        } else {
            p.documento = novo(QStringLiteral("EdCNPJ"));
            g->addWidget(new QLabel(QStringLiteral("CNPJ"), pg), 0, col);
        }
        // Each page starts with the CNPJ mask, the manager's too, although its combo also offers
        // CPF; a change of that combo runs EdTipoDocGestorExit.
        p.documento->setInputMask(campos::mascaraCnpj());
        g->addWidget(p.documento, 1, col++);
        p.tempo = novo(QStringLiteral("EdTempo"));
        campos::soInteiro(p.tempo);
        g->addWidget(new QLabel(QStringLiteral("Tempo Atuação (Meses)"), pg), 0, col);
        g->addWidget(p.tempo, 1, col++);
        if (d.patrimonio) {
            p.patrimonio = campos::valor(pg, (QStringLiteral("EdPatrim") + s).toLatin1().constData(), 2);
            g->addWidget(new QLabel(QStringLiteral("Valor Patrimônio"), pg), 0, col);
            g->addWidget(p.patrimonio, 1, col++);
        }
        // The name column takes the spare width, and the empty row 2 takes the spare height, which
        // keeps the fields at the top of the page.
        g->setColumnStretch(0, 1);
        g->setRowStretch(2, 1);
        PageControl1->addTab(pg, QString::fromLatin1(d.titulo));
    }
}

void TFrmCadFundoInv::ligaEventos() {
    connect(BtnIncluir(), &QToolButton::clicked, this, [this] { BtnIncluirClick(); });
    connect(BtnAlterar(), &QToolButton::clicked, this, [this] { BtnAlterarClick(); });
    connect(BtnExcluir(), &QToolButton::clicked, this, [this] { BtnExcluirClick(); });
    connect(BtnLocalizar(), &QToolButton::clicked, this, [this] { BtnLocalizarClick(); });
    connect(BtnOk(), &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel(), &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    connect(btnEntidade, &QToolButton::clicked, this, [this] { btnEntidadeClick(); });
    // The connection is to the selection model the grid has now. Another setModel() on the grid
    // would install a new selection model, and moving through the list would no longer load the
    // record.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { carregaAtual(); });
    // Changing the type toggles two buttons, the one left and the one chosen. Testing `marcado`
    // runs the event once per change, and `carregando_` keeps it quiet while that flag is set.
    connect(tipos_, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado && !carregando_) edfundotipoExit();
    });
    // currentIndexChanged also fires when code sets the index, not just when the user does; the
    // flag tells the two apart.
    connect(EdTipoPrazo, &QComboBox::currentIndexChanged, this, [this] {
        if (!carregando_) EdTipoPrazoExit();
    });
    connect(partes[static_cast<std::size_t>(Pagina::Gestor)].tipoDoc, &QComboBox::currentIndexChanged, this,
            [this] {
                if (!carregando_) EdTipoDocGestorExit();
            });
    campos::aoSair(EdCNPJFundo, [this] { EdCNPJFundoExit(); });
    campos::aoSair(EdMesEnvio, [this] { EdMesEnvioExit(); });
    campos::aoSair(EdEntidade, [this] { EdEntidadeExit(); });
    // `pg` is captured by value, so each handler keeps its own page. The cast relies on the Pagina
    // values running from 0 to kNumPartes - 1.
    for (int pg = 0; pg < fundos::kNumPartes; ++pg)
        campos::aoSair(partes[static_cast<std::size_t>(pg)].documento,
                       [this, pg] { EdDocumentoParteExit(static_cast<Pagina>(pg)); });
}

// ---- keyboard --------------------------------------------------------------------

void TFrmCadFundoInv::keyPressEvent(QKeyEvent* e) {
    // Between the fund's last field and the party pages the focus jumps
    // page by page.
    const auto& cu = partes[static_cast<std::size_t>(Pagina::Custodiante)];
    const auto& co = partes[static_cast<std::size_t>(Pagina::Corretora)];
    const auto& cs = partes[static_cast<std::size_t>(Pagina::Consultoria)];
    const auto& ad = partes[static_cast<std::size_t>(Pagina::Administradora)];
    const auto& ge = partes[static_cast<std::size_t>(Pagina::Gestor)];
    const auto& di = partes[static_cast<std::size_t>(Pagina::Distribuidor)];
    struct Salto {
        QWidget* de;
        QWidget* para;
        int pagina; // -1: the target is on no page
    };
    // Each page is left from its last field: patrimonio where the page has one, tempo where it
    // does not. Enter on the custodian's patrimonio, for example, opens tab 1 and goes to the
    // broker's name. The last entry leaves the pages for the OK button.
    const Salto adiante[] = {{EdTipoEnvio, cu.nome, 0},   {cu.patrimonio, co.nome, 1},
                             {co.tempo, cs.nome, 2},      {cs.tempo, ad.nome, 3},
                             {ad.patrimonio, ge.nome, 4}, {ge.patrimonio, di.nome, 5},
                             {di.tempo, BtnOk(), -1}};
    // The way back mirrors the table above, from the name of a page to the last field of the page
    // before it. There is no entry for the OK button, so Up on it goes to the base class.
    const Salto atras[] = {{cu.nome, EdTipoEnvio, -1},  {co.nome, cu.patrimonio, 0},
                           {cs.nome, co.tempo, 1},      {ad.nome, cs.tempo, 2},
                           {ge.nome, ad.patrimonio, 3}, {di.nome, ge.patrimonio, 4}};
    const int k = e->key();
    const bool frente = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down;
    const bool volta = k == Qt::Key_Up;
    if (frente || volta) {
        // May be null when no control has the focus. That matches no entry, because the tables
        // name patrimonio only for the three pages that have it, so no `de` is null.
        QWidget* foco = focusWidget();
        // The tables have seven and six entries, hence different array types; the spans give the
        // conditional one common type to loop over.
        for (const Salto& s : frente ? std::span<const Salto>(adiante) : std::span<const Salto>(atras))
            if (s.de == foco) {
                // The page is opened before the focus moves, because a control on a hidden tab
                // page cannot take the keyboard focus at once.
                if (s.pagina >= 0) PageControl1->setCurrentIndex(s.pagina);
                s.para->setFocus(Qt::TabFocusReason);
                return;
            }
    }
    // Reached by other keys, and by Enter and the arrows on a field that is not in the table for
    // that direction.
    TFormBase::keyPressEvent(e);
}

} // namespace voxa::monthly::ui
