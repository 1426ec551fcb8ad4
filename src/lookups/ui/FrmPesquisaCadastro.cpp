// The cadastre lookups of the resend marking.
#include "lookups/ui/FrmPesquisaCadastro.h"

#include "core/base/Dialogs.h"
#include "core/base/FormatoTela.h"
#include "core/db/Execucao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/LeiturasDaAtivacao.h"
#include "gui/PesquisaEmpresa.h"
#include "gui/TamanhoDaJanela.h"
#include "gui/widgets/CamposDigitados.h"
#include "lookups/ui/ModeloLista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace voxa::pesquisas::ui {

namespace {

// Gives the window title as UTF-8 bytes of a static literal, so the caller needs no copy but must
// read it with fromUtf8, as the constructor does; the accents would break otherwise. AdConvenios
// has no case of its own and takes the default, as would an unknown type.
const char* titulo(int tipo) {
    switch (tipo) {
    case Fornecedores:
        return "Pesquisa Fornecedor";
    case Contratos:
        return "Localizar Contratos";
    case Convenios:
        return "Pesquisa de Convênios (Auxilios, Subvenções e Contribuições)";
    case Aplicacao:
        return "Pesquisa de Vínculos";
    case Bancario:
        return "Pesquisa de contas";
    case Historico:
        return "Localizar...";
    case AdContratos:
        return "Pesquisa de Aditamentos de Contrato";
    default:
        return "Pesquisa de Aditamentos de Convênios (Auxilios, Subvenções e Contribuições)";
    }
}

// The list's key columns per type, as its query names them.
QStringList colunasChave(int tipo) {
    // chave() looks these names up in lista_ and copies the values in this order, so the order
    // here is the order of the key the caller receives. A name the query does not answer makes
    // chave() give no key at all.
    switch (tipo) {
    case Fornecedores:
        return {QStringLiteral("CODIGO")};
    case Contratos:
        return {QStringLiteral("CODIGO")};
    case Convenios:
        return {QStringLiteral("CONVENIO")};
    case Bancario:
        return {QStringLiteral("CONTA")};
    case Historico:
        return {QStringLiteral("PKEMP")};
    // An amendment is told apart by two values, its contract and its term, so the key has two
    // parts: first CONTRATO, then TERMO.
    case AdContratos:
        return {QStringLiteral("CONTRATO"), QStringLiteral("TERMO")};
    case AdConvenios:
        return {QStringLiteral("CONVENIO"), QStringLiteral("TERMO")};
    // Aplicacao has no list to name columns in: chave() cuts its key from the text of the tree's
    // current item before it gets here.
    default:
        return {};
    }
}

// The first column of every row, as text.
QStringList coluna0(const ListaCadastro& l) {
    // Takes for granted that a row has at least one column; an empty list gives an empty result.
    QStringList r;
    for (const auto& linha : l.linhas)
        r << linha[0].toString();
    return r;
}

// Answers the labels of the ticked items in list order. The label itself is the value the search
// filters by, so an item's text must stay equal to the kind read from the table.
QStringList marcados(const QListWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked) r << lista->item(i)->text();
    return r;
}

// The lookups whose titles sort the list.
bool ordenaPeloTitulo(int tipo) {
    // These three lists get a clickable header in the constructor; in the others a click on a
    // title does not sort.
    return tipo == Convenios || tipo == AdContratos || tipo == AdConvenios;
}

// The columns each lookup shows, and their titles.
QStringList colunasVisiveis(int tipo) {
    switch (tipo) {
    case Convenios:
        // TIPO_R_C is not a column the statement answers: acrescentaTipoConvenio adds it to lista_
        // after each read, before the model sees the list.
        return {"EMPRESA",  "CONVENIO",       "NUMCONV",       "TIPO_R_C", "NOME",      "VALOR",  "CODIF",
                "NOMEFOR",  "FONGRUPO",       "FONCODIGO",     "VINGRUPO", "VINCODIGO", "BALCO",  "TIPO",
                "ESPECIF",  "DATA",           "PRAZO",         "TPEM",     "AGENTE",    "DTVENC", "DTPUB",
                "TIPOPRES", "LEGISLACAOTIPO", "LEGISLACAONUM", "PROCESSO"};
    case Historico:
        return {"NEMPG",  "TPEM",  "EMPRESA", "PROC",  "NUMPED",    "FICHA",    "DATAE",    "NOME",
                "VADEM",  "VAPAG", "ANULA",   "DTPAG", "DESCO",     "CODLO",    "CFPRO",    "CATEC",
                "ORDCRE", "PKEMP", "CODIF",   "BALCO", "HISTORICO", "VINGRUPO", "VINCODIGO"};
    case Bancario:
        // DATA_ENCERRA is left out on purpose of what is shown, yet it has to stay in the query:
        // the red background and the question in confirma() read it straight from lista_.
        return {"EMPRESA", "BANCO", "CONTA", "CONTAC",   "RECUR",     "DEBIT",    "CREDI",
                "SALDO",   "BALCO", "TIPO",  "VINGRUPO", "VINCODIGO", "FONGRUPO", "FONCODIGO"};
    case AdContratos:
        return {"CONTRATO", "DTLAN", "TERMO", "DATAENCERRAMENTO", "VALOR", "DESCRICAO"};
    case AdConvenios:
        return {"CONVENIO", "DTLAN", "DESCRICAO", "VALOR"};
    // Fornecedores and Contratos name no columns, so modelo_->visiveis stays empty for them.
    default:
        return {};
    }
}

// Maps a column name of the query to the title on screen. A column without an entry here simply
// adds nothing to modelo_->titulos.
QHash<QString, QString> titulosColunas(int tipo) {
    switch (tipo) {
    case Fornecedores:
        return {{"CODIGO", "Código"},
                {"NOME", "Razão Social"},
                {"NOME_FANTASIA", "Nome Fantasia"},
                {"INSMF", "Documento"},
                {"CIDADE", "Cidade"}};
    case Convenios:
        return {{"CONVENIO", "COD. CONVENIO"},
                {"NUMCONV", "NUMERO CONV"},
                {"TIPO_R_C", "TIPO CONVENIO"},
                {"CODIF", "FORNECEDOR"}};
    case Historico:
        return {{"EMPRESA", "ENTIDADE"},
                {"NUMPED", "PEDIDO"},
                {"VADEM", "VALOR EMP"},
                {"VAPAG", "VALOR PAG"},
                {"ANULA", "ANULADO"}};
    case Bancario:
        return {{"EMPRESA", "ENTIDADE"}, {"CONTAC", "CONTA COMPLETA"}};
    default:
        return {};
    }
}

// A date filter's date; a blank one gives none (a typed text that is no
// date is refused before the search).
QDate dataDe(const QLineEdit* e) {
    // The cast also gives null for a plain QLineEdit, so a field made without the date flag
    // answers an invalid date, the same as a blank one.
    const auto* d = qobject_cast<const voxa::ui::CampoData*>(e);
    return d ? d->date() : QDate();
}

} // namespace

// Creates just the controls its type uses; the other methods test pointers such as grade, arvore,
// contagem and pesquisar to know which window they are in. The order matters: filters, then grid
// or tree, then buttons and status bar, and the first search last, since it writes to all of them.
// leituras_ must be declared before ativacao_ in the class, because members are built in
// declaration order and ativacao_ receives it.
TFrmPesquisaCadastro::TFrmPesquisaCadastro(db::Connection& con, int tipo, const QString& arquivoCompras,
                                           QWidget* parent)
    : QDialog(parent)
    , con_(con)
    , tipo_(tipo)
    , arquivoCompras_(arquivoCompras)
    , leituras_(new db::Execucao(this))
    , ativacao_(new voxa::ui::LeiturasDaAtivacao(this, {leituras_})) {
    setWindowTitle(QString::fromUtf8(titulo(tipo)));
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    // Adds one labelled filter to the form and hands it back so that the caller can narrow it. The
    // date flag chooses a CampoData, which is the type dataDe() looks for when the search reads
    // the field.
    const auto linha = [&](const QString& rotulo, bool ehData = false) {
        QLineEdit* e = ehData ? new voxa::ui::CampoData(this) : new QLineEdit(this);
        // No searched column is longer; the boxes with a mask or a shorter
        // column say so below (a date takes its ten characters).
        if (!ehData) e->setMaxLength(255);
        campos->addRow(rotulo, e);
        e->installEventFilter(this); // Enter searches
        return e;
    };
    if (tipo == Fornecedores) {
        opcoes = new QComboBox(this);
        // The options' digits are their names; a list shows no shortcut
        // marks.
        opcoes->addItems({QStringLiteral("1- Código"), QStringLiteral("2- Razão Social"),
                          QStringLiteral("3- Nome Fantasia"), QStringLiteral("4- CNPJ/CPF")});
        // The index is the enum value, so the items must keep the order of OpcaoFornecedor. Index
        // 2, "3- Nome Fantasia", is NomeFantasia = 2; the digit in the label is one more than the
        // value. The destructor saves the same index.
        opcoes->setCurrentIndex(static_cast<int>(leOpcaoFornecedor(arquivoCompras_)));
        filtro = new QComboBox(this);
        filtro->addItems({QStringLiteral("4- Começa"), QStringLiteral("5- Contém")});
        // Set by hand because the signal is connected after the saved option was chosen and so
        // does not report it. With "Código" (index 0) the choice between beginning and containing
        // is greyed out, though pesquisa() still passes it on.
        filtro->setEnabled(opcoes->currentIndex() != 0);
        connect(opcoes, &QComboBox::currentIndexChanged, this, [this](int i) { filtro->setEnabled(i != 0); });
        campos->addRow(QStringLiteral("Opções de Pesquisa"), opcoes);
        campos->addRow(QStringLiteral("Filtro"), filtro);
        texto = linha(QStringLiteral("Pesquisa"));
    } else if (tipo == Contratos) {
        texto = linha(QStringLiteral("Nº Contrato"));
        // The mask also fixes the length, in place of the 255 set by linha(). Left blank, the
        // field's text is "/", which pesquisaContratos takes as no number.
        texto->setInputMask(QStringLiteral("9999/99"));
        assinatura = linha(QStringLiteral("Dt. Assinatura"), true);
        publicacao = linha(QStringLiteral("Dt. Publicação"), true);
        objeto = linha(QStringLiteral("Objeto"));
        objeto->setMaxLength(1000); // CONTRATOS.OBJETO
        contagem = new QLabel(QStringLiteral("Registros Encontratos: 0"), this);
        campos->addRow(contagem);
    } else if (tipo == Historico || tipo == Bancario) {
        // Many filters: three label-and-field pairs a line, in the order the
        // focus moves through them, so that the list below keeps most of
        // the window. The kinds list stands at the left, and only when the
        // table holds kinds to offer.
        auto* painel = new QGridLayout;
        painel->setHorizontalSpacing(6);
        painel->setVerticalSpacing(4);
        // Columns 0 and 1 belong to the kinds list; the three label-and-field pairs fill columns 2
        // to 7.
        const int inicio = 2; // the kinds list takes the first two columns
        int posicao = 0;
        // Places the next filter by counting, so the order of the calls below is the order on
        // screen. With posicao 4 the row is 4 / 3 = 1 and the label goes to column 2 + 2 × 1 = 4,
        // its field to column 5.
        const auto celula = [&](const QString& rotulo, QWidget* w) {
            const int l = posicao / 3;
            const int c = inicio + 2 * (posicao % 3);
            auto* r = new QLabel(rotulo, this);
            r->setBuddy(w);
            painel->addWidget(r, l, c);
            painel->addWidget(w, l, c + 1);
            ++posicao;
        };
        // Like linha() above, but fills the next cell of the grid instead of a form row.
        const auto campo = [&](const QString& rotulo, bool ehData = false) {
            QLineEdit* e = ehData ? new voxa::ui::CampoData(this) : new QLineEdit(this);
            if (!ehData) e->setMaxLength(255); // as the form's boxes; shorter columns say so below
            e->installEventFilter(this);       // Enter searches
            celula(rotulo, e);
            return e;
        };
        // Several controls side by side in one cell.
        const auto juntos = [this](std::initializer_list<QWidget*> ws) {
            // The layout makes the controls children of this holder, not of the window directly;
            // findChildren further down still reaches them because it searches all levels.
            auto* w = new QWidget(this);
            auto* h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            for (QWidget* x : ws)
                h->addWidget(x);
            return w;
        };
        // An account without a kind offers no kind to tick.
        // Not read (its end has been told): no kind to tick.
        const ListaCadastro lidos =
            leLista(tipo == Historico ? tiposEmpenho() : tiposConta()).value_or(ListaCadastro{});
        // The empenho kinds pass through tiposLc101, which picks those to offer; the account kinds
        // are offered as they come from the table.
        QStringList tipos = tipo == Historico ? tiposLc101(coluna0(lidos)) : coluna0(lidos);
        tipos.removeIf([](const QString& t) { return t.trimmed().isEmpty(); });
        lc101 = new QListWidget(this);
        for (const QString& t : tipos) {
            auto* it = new QListWidgetItem(t, lc101);
            // Setting a state is what gives the item its tick box. It happens before itemChanged
            // is connected in the account branch, so filling the list does not start a search for
            // each kind.
            it->setCheckState(Qt::Unchecked);
        }
        lc101->setFixedWidth(lc101->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMM")) + 40);
        auto* rotuloTipos =
            new QLabel(tipo == Historico ? QStringLiteral("LC101") : QStringLiteral("Tipo"), this);
        rotuloTipos->setBuddy(lc101);
        painel->addWidget(rotuloTipos, 0, 0, Qt::AlignTop);
        // An empty list filters nothing: it is not shown.
        lc101->setVisible(!tipos.isEmpty());
        rotuloTipos->setVisible(!tipos.isEmpty());
        if (tipo == Historico) {
            // In this lookup texto is the empenho number. That it exists also matters below: it
            // brings the search button and keeps the window from searching as it opens.
            texto = campo(QStringLiteral("N Emp"));
            pedido = campo(QStringLiteral("Pedido"));
            reserva = campo(QStringLiteral("Reserva"));
            historico = campo(QStringLiteral("Histórico do Emp. Contendo"));
            planoConta = campo(QStringLiteral("Plano Conta"));
            // Replaces the 255 set by campo(); the same goes for the other setMaxLength calls that
            // follow a campo().
            planoConta->setMaxLength(6);
            processo = campo(QStringLiteral("Processo"));
            vinGrupo = new QLineEdit(this);
            vinGrupo->setMaxLength(255);
            vinCodigo = new QLineEdit(this);
            vinCodigo->setMaxLength(255);
            botaoVinculo = new QPushButton(QStringLiteral("Vínculo..."), this);
            celula(QStringLiteral("Cod. Aplic(Vinculo)"), juntos({vinGrupo, vinCodigo, botaoVinculo}));
            data = campo(QStringLiteral("Data Empenho"), true);
            entidade = new QLineEdit(this);
            entidade->setMaxLength(255);
            botaoEntidade = new QPushButton(QStringLiteral("Entidades..."), this);
            celula(QStringLiteral("Entidade"), juntos({entidade, botaoEntidade}));
            ficha = campo(QStringLiteral("Ficha"));
            ficha->setMaxLength(4);
            local = campo(QStringLiteral("Local"));
            local->setMaxLength(6);
            funcional = campo(QStringLiteral("Funcional"));
            // The search reads this field and the next with displayText(), which keeps the mask's
            // separators and blanks; text() would drop the blanks and shift the digits.
            funcional->setInputMask(QStringLiteral("99.999.9999.9999.9999"));
            categoria = campo(QStringLiteral("Categoria Econ"));
            categoria->setInputMask(QStringLiteral("9.9.99.99.99"));
            // objeto is the contract's object in the Contratos window and the supplier's name
            // here; pesquisa() passes it as f.fornecedor.
            objeto = campo(QStringLiteral("Fornecedor (Nome)"));
            codF = campo(QStringLiteral("Cod. F"));
            tipoEmp = campo(QStringLiteral("Tipo"));
            pagos = new QCheckBox(QStringLiteral("Pagos"), this);
            aPagar = new QCheckBox(QStringLiteral("A Pagar"), this);
            orcamentaria = new QCheckBox(QStringLiteral("Orçamentária"), this);
            restos = new QCheckBox(QStringLiteral("Restos a Pagar"), this);
            extras = new QCheckBox(QStringLiteral("Extras"), this);
            // The ticks fill the line of the last filter.
            auto* marcas = new QHBoxLayout;
            for (QCheckBox* c : {pagos, aPagar, orcamentaria, restos, extras})
                marcas->addWidget(c);
            marcas->addStretch(1);
            // Starts in the cell after the last filter and runs to the right edge. Sixteen filters
            // were placed, so the row is 16 / 3 = 5, the column 2 + 2 × 1 = 4 and the span 6 − 2 =
            // 4: columns 4 to 7.
            painel->addLayout(marcas, posicao / 3, inicio + 2 * (posicao % 3), 1, 6 - 2 * (posicao % 3));
            // A click on any of them runs the search.
            for (QCheckBox* c : {pagos, aPagar, orcamentaria, restos, extras})
                connect(c, &QCheckBox::clicked, this, [this] { pesquisa(); });
            totais = new QLabel(this);
        } else {
            entidade = new QLineEdit(this);
            entidade->setMaxLength(255);
            botaoEntidade = new QPushButton(QStringLiteral("Entidades..."), this);
            celula(QStringLiteral("Entidade"), juntos({entidade, botaoEntidade}));
            conta = campo(QStringLiteral("N Conta"));
            conta->setMaxLength(16);
            contac = campo(QStringLiteral("Conta Compl."));
            contac->setMaxLength(16);
            recurso = campo(QStringLiteral("Recurso"));
            recurso->setMaxLength(20);
            banco = campo(QStringLiteral("N Banco"));
            banco->setMaxLength(3);
            balco = campo(QStringLiteral("Cod Patrim."));
            balco->setMaxLength(6);
            // "Grupo" and "Codigo" of the vínculo, each with its name.
            vinGrupo = new QLineEdit(this);
            vinGrupo->setMaxLength(255);
            nomeGrupo = new QLabel(this);
            celula(QStringLiteral("Grupo"), juntos({vinGrupo, nomeGrupo}));
            vinCodigo = new QLineEdit(this);
            vinCodigo->setMaxLength(255);
            nomeCodigo = new QLabel(this);
            botaoVinculo = new QPushButton(QStringLiteral("Vínculo..."), this);
            celula(QStringLiteral("Codigo"), juntos({vinCodigo, nomeCodigo, botaoVinculo}));
            situacao = new QComboBox(this);
            situacao->addItems(
                {QStringLiteral("Todas"), QStringLiteral("Abertas"), QStringLiteral("Encerradas")});
            celula(QStringLiteral("Situação"), situacao);
            auto* legenda = new QLabel(QStringLiteral("Contas Encerradas"), this);
            legenda->setStyleSheet(QStringLiteral("background: red; padding: 1px 6px;"));
            auto* aberta = new QLabel(QStringLiteral("Contas em Aberto"), this);
            aberta->setStyleSheet(QStringLiteral("background: rgb(239, 239, 230); padding: 1px 6px;"));
            auto* legendas = new QHBoxLayout;
            legendas->addWidget(legenda);
            legendas->addWidget(aberta);
            legendas->addStretch(1);
            // Takes a row of its own below the filters. Nine were placed, so 9 / 3 = 3 is already
            // a fresh row; with ten, the remainder would add 1 and give row 4 rather than covering
            // the tenth.
            painel->addLayout(legendas, posicao / 3 + (posicao % 3 ? 1 : 0), inicio, 1, 6);
            // Each tick or untick searches at once. The empenho lookup does not connect this: its
            // ticked kinds count from the next search on.
            connect(lc101, &QListWidget::itemChanged, this, [this] { pesquisa(); });
        }
        // Group and code are three characters each, the widths chave() cuts from the tree's text.
        // This replaces the longer limits set above.
        vinGrupo->setMaxLength(3);
        vinCodigo->setMaxLength(3);
        for (QLineEdit* e : {vinGrupo, vinCodigo})
            e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        botaoEntidade->setToolTip(QStringLiteral("Consulta tabela de Entidades Contabeis"));
        connect(botaoEntidade, &QPushButton::clicked, this, [this] { pedeEntidade(); });
        connect(botaoVinculo, &QPushButton::clicked, this, [this] { pedeVinculo(); });
        // A push button in a QDialog is auto-default, so Enter could press one of these and open a
        // lookup the user did not ask for.
        for (QPushButton* b : {botaoEntidade, botaoVinculo})
            b->setAutoDefault(false);
        // Must come after all the filters are placed, since the span is taken from the rows
        // present by then. The empenho grid has 6 rows, so the list covers 5 below its label and
        // may grow to 5 × 26 = 130 pixels; the account grid has 4, giving 3 rows and 78.
        painel->addWidget(lc101, 1, 0, painel->rowCount() - 1, 2, Qt::AlignTop);
        lc101->setMaximumHeight(std::max(painel->rowCount() - 1, 2) * 26);
        // Columns 3, 5 and 7 hold the fields: they share the spare width while the labels keep
        // their own.
        for (int c = inicio + 1; c < inicio + 6; c += 2)
            painel->setColumnStretch(c, 1);
        raiz->addLayout(painel);
    }
    // The form has rows just for Fornecedores and Contratos. It was created without a parent, so
    // when it is not added to the window nothing else would free it.
    if (campos->rowCount() > 0)
        raiz->addLayout(campos);
    else
        delete campos;
    // Leaving the entity and vínculo filters checks them; Up and Down in the
    // empenho filters move to the previous and next control.
    for (QLineEdit* e : {entidade, vinGrupo, vinCodigo})
        if (e) e->installEventFilter(this);
    // findChildren also finds the boxes inside the joined cells. Installing the same filter twice
    // on an object is harmless: Qt moves it to the end instead of calling it twice.
    if (tipo == Historico)
        for (QLineEdit* e : findChildren<QLineEdit*>())
            e->installEventFilter(this);
    if (tipo == Aplicacao) {
        arvore = new QTreeWidget(this);
        arvore->setHeaderHidden(true);
        arvore->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { background: rgb(247, 222, 156); "
                                             "color: black; }"));
        // lida_ turns true only when a read ends well, so after a failed or cancelled first read
        // it still says that there is nothing to choose from.
        lida_ = false;
        // Runs before the selection signal below is connected, so filling the tree for the first
        // time cannot raise the warning about an empty selection.
        montaArvore();
        // A click on a group selects its first code.
        connect(arvore, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
            // A group is no valid choice, since chave() wants an item with a parent. A group
            // without codes stays current and gives no key.
            if (it->childCount() > 0) arvore->setCurrentItem(it->child(0));
        });
        connect(arvore, &QTreeWidget::itemDoubleClicked, this, [this] { confirma(); });
        // A selection emptied asks for a code.
        connect(arvore, &QTreeWidget::itemSelectionChanged, this, [this] {
            if (arvore->selectedItems().isEmpty())
                showWarning(QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"));
        });
        arvore->installEventFilter(this); // Enter in the tree is OK
        raiz->addWidget(arvore, 1);
    } else {
        modelo_ = new ModeloLista(this);
        // Filled before the first search, so that the first list defined in the model already
        // shows the right columns and titles.
        for (const QString& c : colunasVisiveis(tipo))
            modelo_->visiveis << c;
        const auto titulos = titulosColunas(tipo);
        for (auto it = titulos.begin(); it != titulos.end(); ++it)
            modelo_->titulos.insert(it.key(), it.value());
        // The view's model is a QSortFilterProxyModel over modelo_, and several casts in this
        // class depend on it. A grid row is therefore a position in the sorted and filtered view,
        // not in lista_; linhaAtual(grade) gives the index to use with lista_.
        grade = gradeLista(this, modelo_, QStringLiteral("grade"));
        // Only the convênio and amendment lookups sort by a click on a
        // title: always ascending, the sorted column marked in its title.
        grade->setSortingEnabled(false);
        grade->horizontalHeader()->setSortIndicatorShown(false);
        if (ordenaPeloTitulo(tipo)) {
            // With the view's own sorting off, the click reaches ordenaPor() and nothing else, so
            // the direction cannot flip on a second click.
            grade->horizontalHeader()->setSectionsClickable(true);
            connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
                    [this](int coluna) { ordenaPor(coluna); });
        }
        if (tipo == Historico) {
            modelo_->corTexto = corEmpenho;
            modelo_->negrito = negritoEmpenho;
        }
        if (tipo == Bancario)
            modelo_->fundo = [](const ListaCadastro& l, int indice) -> std::optional<QColor> {
                // A list without the column colours nothing. A filled closing date gives the red
                // of the "Contas Encerradas" legend; a null one keeps the usual background.
                const int i = l.coluna(QStringLiteral("DATA_ENCERRA"));
                if (i >= 0 && !l.linhas[indice][i].isNull()) return QColor(Qt::red);
                return std::nullopt;
            };
        // Connected after gradeLista() has set the model, because a view gets a new selection
        // model with each setModel and a connection to the former one would be lost.
        connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { mostraRegistro(); });
        grade->installEventFilter(this); // Enter in the grid is OK
        connect(grade, &QTableView::doubleClicked, this, [this] { confirma(); });
        raiz->addWidget(grade, 1);
    }
    if (tipo == Historico) {
        memoHistorico = new QPlainTextEdit(this);
        memoHistorico->setReadOnly(true);
        memoHistorico->setMaximumHeight(60);
        raiz->addWidget(memoHistorico);
    }
    if (totais) raiz->addWidget(totais);
    auto* botoes = new QHBoxLayout;
    if (grade) {
        primeiro = new QPushButton(QStringLiteral("|<"), this);
        anterior = new QPushButton(QStringLiteral("<"), this);
        proximo = new QPushButton(QStringLiteral(">"), this);
        ultimo = new QPushButton(QStringLiteral(">|"), this);
        for (QPushButton* b : {primeiro, anterior, proximo, ultimo}) {
            b->setAutoDefault(false); // Enter never moves in the list
            botoes->addWidget(b);
        }
        // None of the four buttons checks its target, because vaiPara() clamps it. On the first
        // row "<" asks for −1 and stays at 0; with no current row the index is −1, so ">" goes to
        // 0.
        connect(primeiro, &QPushButton::clicked, this, [this] { vaiPara(0); });
        connect(anterior, &QPushButton::clicked, this, [this] { vaiPara(grade->currentIndex().row() - 1); });
        connect(proximo, &QPushButton::clicked, this, [this] { vaiPara(grade->currentIndex().row() + 1); });
        connect(ultimo, &QPushButton::clicked, this, [this] { vaiPara(grade->model()->rowCount() - 1); });
    }
    // texto exists for suppliers, contracts and empenhos, conta for accounts. The other windows
    // have no button, and pesquisa() uses that null pointer to know it should leave the focus
    // alone.
    if (texto || conta) {
        pesquisar = new QPushButton(
            tipo == Fornecedores ? QStringLiteral("&Pesquisar") : QStringLiteral("&Procurar"), this);
        botoes->addWidget(pesquisar);
        connect(pesquisar, &QPushButton::clicked, this, [this] { pesquisa(); });
    }
    botoes->addStretch();
    ok = new QPushButton(QStringLiteral("&Ok"), this);
    auto* cancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    raiz->addLayout(botoes);
    auto* barra = new QStatusBar(this);
    // mostraRegistro() writes to this label without testing it, so it has to exist before the
    // search at the end of the constructor.
    registro = new QLabel(this);
    barra->addWidget(registro, 1);
    raiz->addWidget(barra);
    connect(ok, &QPushButton::clicked, this, [this] { confirma(); });
    if (tipo == Contratos) pesquisar->setDefault(true);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    // The lists' columns take the width of a 1024 × 768 screen; the lookups
    // with many filters take most of its height. Never more than the screen
    // gives.
    const bool alto = tipo == Historico || tipo == Bancario;
    resize(voxa::ui::tamanhoDoFormulario(*this, alto ? QSize(980, 680) : QSize(980, 560)));
    // The lookups without a search list every row on show.
    if (!texto && !arvore) {
        // Reached by the convênio, amendment and account lookups; the last has filters, but all
        // are blank now and so list every account. As with the tree, lida_ stays false if this
        // first read does not end well.
        lida_ = false;
        pesquisa();
    }
}

// The supplier option is kept however the window closes, by "&Cancelar" too. Other types have no
// opcoes, and an empty path means there is no file to write to.
TFrmPesquisaCadastro::~TFrmPesquisaCadastro() {
    if (opcoes && !arquivoCompras_.isEmpty())
        gravaOpcaoFornecedor(arquivoCompras_, static_cast<OpcaoFornecedor>(opcoes->currentIndex()));
}

// Runs the statement on the window's worker, through the connection given to the lambda and not
// con_, and answers nothing when the read did not end well. The statement is captured by copy, so
// the worker does not depend on the caller's object.
std::optional<ListaCadastro> TFrmPesquisaCadastro::leLista(const ConsultaPesquisa& c, bool avisa) {
    return voxa::ui::leNoTrabalhador<ListaCadastro>(
        *leituras_, this, con_.params(), [c](db::Connection& con) { return executaPesquisa(con, c); },
        voxa::ui::LeituraNoTrabalhador::kTextoPadrao,
        avisa ? voxa::ui::LeituraNoTrabalhador::Fim::Avisado : voxa::ui::LeituraNoTrabalhador::Fim::Calado);
}

// The form used by buttons, ticks and Enter: the user asked for this search, so a read that fails
// is told.
void TFrmPesquisaCadastro::pesquisa() {
    pesquisa(true);
}

// Gathers the filters into a statement, reads, and only then replaces lista_ and refreshes the
// grid, so a read that fails leaves the former rows. With avisa false, as on activation, the typed
// dates are not checked and a failure stays silent.
void TFrmPesquisaCadastro::pesquisa(bool avisa) {
    // A date filter typed and not yet read (the search by Enter).
    if (avisa && !voxa::ui::camposConferem(this)) return;
    // A filter left by filtrar() would hide rows of the new result. The grid is null just in the
    // Aplicacao window, which leaves through the default case below.
    if (grade) static_cast<QSortFilterProxyModel*>(grade->model())->setFilterRegularExpression(QString());
    ConsultaPesquisa c;
    std::optional<ConsultaPesquisa> consultaTotais;
    switch (tipo_) {
    case Fornecedores:
        c = pesquisaFornecedor(static_cast<OpcaoFornecedor>(opcoes->currentIndex()),
                               filtro->currentIndex() == 1, texto->text());
        break;
    case Contratos:
        c = pesquisaContratos(texto->text(), dataDe(assinatura), dataDe(publicacao), objeto->text());
        break;
    case Convenios:
        c = pesquisaConvenios();
        break;
    case Bancario: {
        FiltrosConta f;
        f.entidade = entidade->text();
        f.conta = conta->text();
        f.contac = contac->text();
        f.recurso = recurso->text();
        f.banco = banco->text();
        f.tipos = marcados(lc101);
        f.vinGrupo = vinGrupo->text();
        f.vinCodigo = vinCodigo->text();
        f.balco = balco->text();
        // The combo's items stand in the order of SituacaoConta, so the index converts directly:
        // "Encerradas" is index 2.
        f.situacao = static_cast<SituacaoConta>(situacao->currentIndex());
        c = pesquisaContas(f);
        break;
    }
    case Historico: {
        FiltrosEmpenho f;
        f.tiposLc101 = marcados(lc101);
        f.nEmp = texto->text();
        // A null text means the year could not be read; an empty one means it was read and there
        // is none, and the search goes on.
        const QString ano = exercicio(avisa);
        if (ano.isNull()) return; // not read: its end has been told
        f.pedido = reescrevePedido(pedido->text(), ano);
        // Shows the user the number that is really searched: with the exercise 2017, a typed 123
        // turns into 00123/17 in the box.
        pedido->setText(f.pedido);
        f.reserva = reserva->text();
        f.historico = historico->text();
        f.planoConta = planoConta->text();
        f.processo = processo->text();
        f.vinGrupo = vinGrupo->text();
        f.vinCodigo = vinCodigo->text();
        f.data = dataDe(data);
        f.codF = codF->text();
        f.tipo = tipoEmp->text();
        f.local = local->text();
        f.funcional = funcional->displayText(); // blanks kept: each matches one character
        f.categoria = categoria->displayText();
        f.orcamentaria = orcamentaria->isChecked();
        f.restos = restos->isChecked();
        f.extras = extras->isChecked();
        f.ficha = ficha->text();
        f.entidade = entidade->text();
        f.fornecedor = objeto->text();
        f.pagos = pagos->isChecked();
        f.aPagar = aPagar->isChecked();
        // Both statements come from the same filters, so the totals describe the rows listed.
        const PesquisaEmpenho p = pesquisaEmpenho(f);
        c = p.lista;
        consultaTotais = p.totais;
        break;
    }
    case AdContratos:
        c = pesquisaAditamentosContrato();
        break;
    case AdConvenios:
        c = pesquisaAditamentosConvenio();
        break;
    default:
        return;
    }
    // The list and its totals in one read on the window's worker; not read
    // (told as `avisa` says): the list as it was.
    struct Lidas {
        ListaCadastro lista;
        std::optional<ListaCadastro> totais;
    };
    std::optional<Lidas> lidas = voxa::ui::leNoTrabalhador<Lidas>(
        *leituras_, this, con_.params(),
        [c, consultaTotais](db::Connection& con) {
            // If either statement fails, neither result is used: the totals on screen cannot
            // belong to another search than the list.
            Lidas l;
            if (consultaTotais) l.totais = executaPesquisa(con, *consultaTotais);
            l.lista = executaPesquisa(con, c);
            return l;
        },
        voxa::ui::LeituraNoTrabalhador::kTextoPadrao,
        avisa ? voxa::ui::LeituraNoTrabalhador::Fim::Avisado : voxa::ui::LeituraNoTrabalhador::Fim::Calado);
    if (!lidas) return;
    // Totals are asked for in the empenho case alone, the one window where the totais label
    // exists. The row holds the count, the committed value and the paid value, in that order;
    // without a row the label keeps its text.
    if (const std::optional<ListaCadastro>& t = lidas->totais; t && !t->linhas.empty())
        totais->setText(QStringLiteral("Encontrados %1   Valor Empenhado: %2   Valor Pago: %3")
                            .arg(t->linhas[0][0].toInt())
                            .arg(formataValorTela(t->linhas[0][1].toMoney()),
                                 formataValorTela(t->linhas[0][2].toMoney())));
    // The model works on a pointer to lista_, so from here until define() its view of the rows is
    // out of date; nothing that could repaint the grid should be put between them.
    lista_ = std::move(lidas->lista);
    lida_ = true;
    // Has to precede define(), which is when the model takes notice of the list's columns.
    if (tipo_ == Convenios) acrescentaTipoConvenio(lista_);
    modelo_->define(&lista_);
    ajustaColunas(grade);
    if (!lista_.linhas.empty()) grade->setCurrentIndex(grade->model()->index(0, 0));
    // Called even though choosing the first row already triggers it: an empty result chooses none,
    // and the counter would keep the former numbers.
    mostraRegistro();
    if (contagem) contagem->setText(QStringLiteral("Registros Encontrados: %1").arg(lista_.linhas.size()));
    // The grid takes the focus after a search (the contract lookup's only
    // when it found rows, "&Ok" becoming its default button).
    if (tipo_ == Contratos) {
        if (!lista_.linhas.empty()) {
            ok->setDefault(true);
            grade->setFocus();
        }
    } else if (pesquisar) {
        // Taking the focus from the entity or vínculo boxes counts as leaving them, so
        // eventFilter() runs saiDoFiltro() on that box from here.
        grade->setFocus();
    }
    // After an empenho search these filters are emptied; the others stay.
    if (tipo_ == Historico)
        for (QLineEdit* e : {texto, processo, data, ficha, funcional, categoria, objeto, local})
            e->clear();
}

// Watches the grid, the tree and the filters. Returning true swallows the key; a focus event is
// never swallowed, so the box still gets it from the last line and does its own focus work.
bool TFrmPesquisaCadastro::eventFilter(QObject* alvo, QEvent* e) {
    if ((alvo == grade || (arvore && alvo == arvore)) && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Without this the view would handle Enter itself or pass it to the dialog's default
            // button, which may be the search.
            confirma();
            return true;
        }
    }
    auto* campo = qobject_cast<QLineEdit*>(alvo);
    if (campo && e->type() == QEvent::KeyPress) {
        // Enter in a filter searches; the window's default button does not
        // see it.
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pesquisa();
            return true;
        }
    }
    // "&Procurar" is the contract lookup's default button while the focus is
    // in its filters.
    if (campo && e->type() == QEvent::FocusIn && tipo_ == Contratos && pesquisar) pesquisar->setDefault(true);
    if (campo && e->type() == QEvent::FocusOut) {
        // Only a move to another control of this window is a leave; a box
        // or another window taking the focus is not.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) saiDoFiltro(campo);
    }
    if (campo && tipo_ == Historico && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        // "Plano Conta" and "Reserva" react when the key is released.
        const bool soltura = campo == planoConta || campo == reserva;
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // The comparison picks which half of the keystroke counts: for the two boxes named above
        // the release matches and the press does not, and for the other boxes it is the reverse.
        if ((tecla == Qt::Key_Down || tecla == Qt::Key_Up) && (e->type() == QEvent::KeyRelease) == soltura) {
            if (tecla == Qt::Key_Down)
                focusNextChild();
            else
                focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

bool TFrmPesquisaCadastro::event(QEvent* e) {
    // The vínculo tree is read again at each activation, its current code
    // kept. The window's own reads: one that does not end well keeps what
    // the window shows, untold (its box would activate the window again).
    // None after the user cancelled or abandoned one (LeiturasDaAtivacao).
    const bool le = e->type() == QEvent::WindowActivate && ativacao_->permitidas();
    if (le && arvore) {
        // montaArvore() destroys the items, so the current one is remembered by its text, not by
        // its pointer.
        const QString atual = arvore->currentItem() ? arvore->currentItem()->text(0) : QString();
        // Clearing the tree empties its selection, which would raise the warning to choose a code
        // each time the window is activated.
        const QSignalBlocker bloqueio(arvore);
        montaArvore(false);
        if (!atual.isEmpty()) {
            // If the code is gone after the new read, the choice made by montaArvore(), the first
            // group's first code, stands.
            const auto achados = arvore->findItems(atual, Qt::MatchExactly | Qt::MatchRecursive);
            if (!achados.isEmpty()) arvore->setCurrentItem(achados.first());
        }
    }
    // saindo_ is set while saiDoFiltro() has a box or lookup open; closing it activates this
    // window again, and a search must not start in the middle of that check.
    if (le && tipo_ == Historico && !saindo_ &&
        (!texto->text().trimmed().isEmpty() || !codF->text().trimmed().isEmpty()))
        pesquisa(false);
    return QDialog::event(e);
}

// Checks the entity and vínculo boxes as the user leaves them and opens the matching lookup when
// nothing is found. A blank box is not checked. The warnings and lookups opened here move the
// focus themselves, and saindo_ keeps that from starting a second check; each way out after it is
// set must clear it.
void TFrmPesquisaCadastro::saiDoFiltro(QLineEdit* campo) {
    if (saindo_ || campo->text().trimmed().isEmpty()) return;
    if (campo != entidade && campo != vinGrupo && campo != vinCodigo) return;
    saindo_ = true;
    // Read on the window's worker; not read (its end has been told): no
    // lookup opens.
    const auto vazia = [this](const ConsultaPesquisa& c) {
        const std::optional<ListaCadastro> l = leLista(c);
        return l && l->linhas.empty();
    };
    if (campo == entidade) {
        // A cancelled lookup leaves the typed entity as it was, since pedeEntidade() writes only a
        // choice made.
        if (vazia(nomeEntidade(entidade->text()))) pedeEntidade();
    } else if (campo == vinGrupo) {
        const QString grupo = vinGrupo->text().trimmed();
        if (vazia(gruposVinculo(grupo))) {
            // The account lookup says what was not found and keeps the text; the empenho lookup
            // empties the box without a word. Both then offer the vínculo tree.
            if (tipo_ == Bancario)
                showWarning(QStringLiteral("Não existem vinculos iniciando com ") + grupo);
            else
                vinGrupo->clear();
            pedeVinculo();
        }
    } else {
        // The empenho lookup completes the code to three digits before looking for it, "7"
        // becoming "007". The account lookup skips this and uses the text as the beginning of a
        // code, so "7" there looks for codes starting with 7.
        if (tipo_ == Historico) {
            const auto tres = codigoTresDigitos(vinCodigo->text());
            if (!tres) {
                showWarning(QStringLiteral("O campo \"Cod. Aplic(Vinculo)\" deve conter somente números!"));
                // This return leaves before the common reset at the end; without this line no
                // filter would be checked again and activation would no longer repeat the search.
                saindo_ = false;
                return;
            }
            vinCodigo->setText(*tres);
        }
        const QString grupo = vinGrupo->text().trimmed();
        const QString codigo = vinCodigo->text().trimmed();
        if (vazia(codigosVinculo(grupo, codigo))) {
            if (tipo_ == Bancario)
                showWarning(QStringLiteral("Não existem vinculos iniciando com grupo \"%1\" and subgrupo "
                                           "iniciando com \"%2\"")
                                .arg(grupo, codigo));
            else
                vinCodigo->clear();
            pedeVinculo();
        }
    }
    saindo_ = false;
}

void TFrmPesquisaCadastro::ordenaPor(int coluna) {
    QCoreApplication::processEvents();
    // Sorts the proxy alone: lista_ keeps the order of the query, and chave() still finds its row
    // through linhaAtual().
    grade->model()->sort(coluna, Qt::AscendingOrder);
    grade->horizontalHeader()->setSortIndicatorShown(true);
    grade->horizontalHeader()->setSortIndicator(coluna, Qt::AscendingOrder);
    // The current row moved with its data, so the grid goes back to the top of the new order.
    vaiPara(0);
}

void TFrmPesquisaCadastro::montaArvore(bool avisa) {
    // Read on the window's worker; not read (told as `avisa` says): the
    // tree as it was.
    std::optional<std::vector<GrupoVinculo>> lidos = voxa::ui::leNoTrabalhador<std::vector<GrupoVinculo>>(
        *leituras_, this, con_.params(), [](db::Connection& con) { return arvoreVinculos(con); },
        voxa::ui::LeituraNoTrabalhador::kTextoPadrao,
        avisa ? voxa::ui::LeituraNoTrabalhador::Fim::Avisado : voxa::ui::LeituraNoTrabalhador::Fim::Calado);
    if (!lidos) return;
    lida_ = true;
    // Reached only with new data in hand, so a failed read does not leave the tree empty.
    arvore->clear();
    // Kept beside the tree because nomesVinculo() takes the names from here rather than cutting
    // them out of the item texts.
    vinculos_ = std::move(*lidos);
    QFont negrito(QStringLiteral("Arial"));
    negrito.setBold(true);
    for (const GrupoVinculo& g : vinculos_) {
        auto* no = new QTreeWidgetItem(arvore, {g.grupo + QStringLiteral("   ") + g.nomeGrupo});
        // A group: white bold text on RGB (51, 98, 115).
        no->setBackground(0, QColor(51, 98, 115));
        no->setForeground(0, QColor(Qt::white));
        no->setFont(0, negrito);
        // chave() reads this text back by position, so its shape is fixed: three characters of
        // group, one blank, three of code, then the name. Group 110 and code 007 give "110 007
        // ...", where left(3) is "110" and mid(4, 3) is "007". codigos and nomes run in parallel.
        for (qsizetype i = 0; i < g.codigos.size(); ++i)
            new QTreeWidgetItem(no, {g.grupo + u' ' + g.codigos[i] + QStringLiteral("   ") + g.nomes[i]});
    }
    arvore->expandAll();
    // A tree that shows codes has a current one: the first group's first
    // code, as a click on that group would choose.
    if (!arvore->currentItem() && arvore->topLevelItemCount() > 0 &&
        arvore->topLevelItem(0)->childCount() > 0)
        arvore->setCurrentItem(arvore->topLevelItem(0)->child(0));
    // With the focus here, Enter confirms the code already chosen, through eventFilter().
    arvore->setFocus();
}

// Answers the group's name and the code's name, in that order, for the current choice; empty when
// a group or nothing is current. pedeVinculo() appends them to the key.
QStringList TFrmPesquisaCadastro::nomesVinculo() const {
    const auto k = chave();
    if (!k) return {};
    for (const GrupoVinculo& g : vinculos_) {
        if (g.grupo != k->at(0).toString()) continue;
        const qsizetype i = g.codigos.indexOf(k->at(1).toString());
        return {g.nomeGrupo, i >= 0 ? g.nomes[i] : QString()};
    }
    return {};
}

void TFrmPesquisaCadastro::filtrar() {
    if (!grade) return;
    auto* proxy = static_cast<QSortFilterProxyModel*>(grade->model());
    // The current column; in a list the filter emptied, the filtered one.
    const QModelIndex atual = grade->currentIndex();
    // Without a current cell the column filtered last is used, so a filter that matched nothing
    // can be replaced or removed. The key column may be −1, which in Qt means all columns, hence
    // the lower limit of 0.
    const int coluna = atual.isValid() ? atual.column() : std::max(proxy->filterKeyColumn(), 0);
    // The grid shows a selection of the columns, so its column number has to be turned into one of
    // lista_ to find the name.
    const int i = modelo_->colunaDaLista(coluna);
    if (i < 0) return;
    const QString campo = lista_.colunas[i];
    // pedeTexto, when set, answers in place of the input box.
    QString resposta = pedeTexto ? pedeTexto(QStringLiteral("Filtrar"), campo + u'=')
                                 : QInputDialog::getText(this, QStringLiteral("Filtrar"), campo + u'=');
    resposta = resposta.trimmed();
    // Accepts a value typed in quotes: 'ABC' filters by ABC. The length test keeps a single quote
    // mark from being taken as both ends.
    if (resposta.size() >= 2 && resposta.startsWith(u'\'') && resposta.endsWith(u'\''))
        resposta = resposta.mid(1, resposta.size() - 2);
    // A blank answer, or just two quotes, shows all rows again. So does cancelling the box, which
    // answers an empty text.
    if (resposta.isEmpty()) {
        proxy->setFilterRegularExpression(QString());
    } else {
        proxy->setFilterKeyColumn(coluna);
        // The anchors ask for the whole cell and escape() takes signs literally: "1.5" finds 1.5,
        // but neither 11.5 nor 1x5.
        proxy->setFilterRegularExpression(
            QRegularExpression(u'^' + QRegularExpression::escape(resposta) + u'$'));
    }
    vaiPara(0);
    // vaiPara() does nothing in an emptied list, so the counter is refreshed here as well.
    mostraRegistro();
}

// Accepts any number and brings it into range: in a list of 10 rows, 10 goes to 9 and −1 to 0. The
// empty list leaves first, since std::clamp needs a lower bound that is not above the upper one.
void TFrmPesquisaCadastro::vaiPara(int linha) {
    const int n = grade->model()->rowCount();
    if (n == 0) return;
    grade->setCurrentIndex(grade->model()->index(std::clamp(linha, 0, n - 1), 0));
}

// Counts the rows the proxy shows, so under a filter the total is that of the filtered rows; with
// no current row it reads 0. In the empenho lookup it also puts the row's full history in the box
// below the grid.
void TFrmPesquisaCadastro::mostraRegistro() {
    const int n = grade ? grade->model()->rowCount() : 0;
    const int atual = grade && grade->currentIndex().isValid() ? grade->currentIndex().row() + 1 : 0;
    registro->setText(QStringLiteral(" Registro %1 de %2").arg(atual).arg(n));
    if (memoHistorico) {
        const int linha = linhaAtual(grade);
        const int i = lista_.coluna(QStringLiteral("HISTORICO"));
        memoHistorico->setPlainText(linha >= 0 && i >= 0 ? lista_.linhas[linha][i].toString() : QString());
    }
}

// Reads the exercise year once and keeps it for the life of the window. A failed read is not kept,
// so the next search tries again.
QString TFrmPesquisaCadastro::exercicio(bool avisa) {
    if (!exercicio_.isNull()) return exercicio_;
    const std::optional<ListaCadastro> l = leLista(exercicioAtual(), avisa);
    if (!l) return {};
    // A table without rows gives an empty text that is not null, which is how the caller tells it
    // from a year that could not be read.
    exercicio_ = l->linhas.empty() ? QStringLiteral("") : l->linhas[0][0].toString().trimmed();
    return exercicio_;
}

// escolheEntidade, when set, replaces the window. Either way the box changes only if something was
// chosen.
void TFrmPesquisaCadastro::pedeEntidade() {
    std::optional<QString> e;
    if (escolheEntidade) {
        e = escolheEntidade();
    } else {
        voxa::ui::TFrmPesquisaEmpresa janela(con_, this);
        if (janela.exec() == QDialog::Accepted) e = janela.empresa();
    }
    if (e) entidade->setText(*e);
}

// Opens this same class as the vínculo tree and fills both boxes from its key. The result is
// group, code, and, when found, the two names, in the order the lines below read them.
void TFrmPesquisaCadastro::pedeVinculo() {
    std::optional<ChaveCadastro> v;
    if (escolheVinculo) {
        v = escolheVinculo();
    } else {
        // The empty path suits a window without the supplier options: it has nothing to read from
        // Compras.ini or save there.
        TFrmPesquisaCadastro janela(con_, Aplicacao, QString(), this);
        // Its tree not read (its end has been told): nothing to choose from.
        if (janela.escolhe()) {
            v = janela.chave();
            if (v)
                for (const QString& nome : janela.nomesVinculo())
                    v->push_back(nome);
        }
    }
    if (!v || v->size() < 2) return;
    vinGrupo->setText(v->at(0).toString());
    vinCodigo->setText(v->at(1).toString());
    // The name labels exist only in the account lookup, and nomeCodigo is created together with
    // nomeGrupo, so one test serves both. A choice that brings just group and code leaves the
    // labels as they are.
    if (nomeGrupo && v->size() >= 4) {
        nomeGrupo->setText(v->at(2).toString());
        nomeCodigo->setText(v->at(3).toString());
    }
    vinGrupo->setFocus();
}

// The key of the current choice, or nothing if there is none. It reads the controls, so it still
// works after the window has closed as long as the object lives, which is when the callers use it.
std::optional<ChaveCadastro> TFrmPesquisaCadastro::chave() const {
    if (arvore) {
        const QTreeWidgetItem* it = arvore->currentItem();
        // An item without a parent is a group, and a group alone is no choice.
        if (!it || !it->parent()) return std::nullopt;
        const QString t = it->text(0);
        return ChaveCadastro{t.left(3), t.mid(4, 3)};
    }
    const int linha = linhaAtual(grade);
    if (linha < 0 || linha >= static_cast<int>(lista_.linhas.size())) return std::nullopt;
    ChaveCadastro k;
    for (const QString& c : colunasChave(tipo_)) {
        const int i = lista_.coluna(c);
        // A missing column gives no key rather than a shorter one that could be taken for
        // complete.
        if (i < 0) return std::nullopt;
        k.push_back(lista_.linhas[linha][i]);
    }
    return k;
}

// Every way of accepting comes through here: "&Ok", a double click, and Enter in the grid or tree.
// A closed account may ask first, and a refusal keeps the window open. Without a current row the
// window still closes as accepted, and chave() then answers nothing.
void TFrmPesquisaCadastro::confirma() {
    if (tipo_ == Bancario && grade) {
        const int linha = linhaAtual(grade);
        const int i = lista_.coluna(QStringLiteral("DATA_ENCERRA"));
        if (linha >= 0 && i >= 0 && !aceitaConta(lista_.linhas[linha][i].toDate(), Tag)) return;
    }
    accept();
}

QColor corEmpenho(const ListaCadastro& l, int linha) {
    // A column the list lacks reads as empty, so its rule does not apply and the colour stays as
    // it was.
    const auto campo = [&](const char* nome) {
        const int i = l.coluna(QString::fromLatin1(nome));
        return i < 0 ? QString() : l.linhas[linha][i].toString().trimmed();
    };
    // The rules run from weakest to strongest, each replacing the one before. A row with EXTRA "S"
    // and BALCO 3211... is red, but if its TPEM is RD it ends purple; AD turns green only when
    // PRESTOU_CONTA is filled.
    QColor cor(Qt::black);
    if (campo("EXTRA") == QLatin1String("S"))
        cor = campo("BALCO").startsWith(QLatin1String("3211")) ? QColor(255, 0, 0) : QColor(0, 0, 128);
    const QString tpem = campo("TPEM");
    if (tpem == QLatin1String("AD") && !campo("PRESTOU_CONTA").isEmpty()) cor = QColor(0, 128, 0);
    if (tpem == QLatin1String("RD")) cor = QColor(128, 0, 128);
    return cor;
}

bool negritoEmpenho(const ListaCadastro& l, int linha) {
    const int i = l.coluna(QStringLiteral("REFORCO"));
    if (i < 0 || l.linhas[linha][i].isNull()) return false;
    // The column defaults to 'N' (no reinforcement).
    const QString r = l.linhas[linha][i].toString().trimmed();
    // Null, blank and "N" all count as no reinforcement; another value makes the row bold.
    return !r.isEmpty() && r != QLatin1String("N");
}

// Shows one lookup and answers the chosen row's key. Nothing comes back when the user cancels,
// when the rows could not be read, or when the window was accepted without a current row. The
// window lives on the stack, so its destructor saves the supplier option before the caller goes
// on.
std::optional<ChaveCadastro> escolheCadastro(db::Connection& con, int tipo, const QString& arquivoCompras,
                                             QWidget* dono) {
    TFrmPesquisaCadastro janela(con, tipo, arquivoCompras, dono);
    // Its rows not read (its end has been told): nothing to choose from.
    if (!janela.escolhe()) return std::nullopt;
    return janela.chave();
}

} // namespace voxa::pesquisas::ui
