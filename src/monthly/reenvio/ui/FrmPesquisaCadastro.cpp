// The cadastre lookups of the resend marking.
#include "monthly/reenvio/ui/FrmPesquisaCadastro.h"

#include "core/base/Dialogs.h"
#include "core/base/FormatoTela.h"
#include "monthly/reenvio/TiposReenvio.h"
#include "monthly/reenvio/ui/ModeloLista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace voxa::monthly::reenvio::ui {

namespace {

// Builds one search dialog whose fields, query and result view depend on the cadastre type, and
// turns the chosen row into the key for marking. The constructor creates only the widgets of its
// type, and later code tests these pointers for null to tell the variants apart. pesquisa() picks
// the query, keeps the rows in lista_ and shows them in the grid; the vínculo type fills a tree
// once instead and runs no search. confirma() closes the window, after which chave() reads the key
// from the grid row or tree node. escolheCadastro() wraps this sequence in one modal call.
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
    // The order of the columns becomes the order of the key's values, so it must match chave in
    // tiposReenvio(). Aplicacao ends in the default with no columns because chave() reads its key
    // from the tree.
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
    case AdContratos:
        return {QStringLiteral("CONTRATO"), QStringLiteral("TERMO")};
    case AdConvenios:
        return {QStringLiteral("CONVENIO"), QStringLiteral("TERMO")};
    default:
        return {};
    }
}

} // namespace

TFrmPesquisaCadastro::TFrmPesquisaCadastro(db::Connection& con, int tipo, const QString& arquivoCompras,
                                           QWidget* parent)
    : QDialog(parent)
    , con_(con)
    , tipo_(tipo)
    , arquivoCompras_(arquivoCompras) {
    setWindowTitle(QString::fromUtf8(titulo(tipo)));
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    const auto linha = [&](const QString& rotulo) {
        auto* e = new QLineEdit(this);
        campos->addRow(rotulo, e);
        connect(e, &QLineEdit::returnPressed, this, [this] { pesquisa(); });
        return e;
    };
    if (tipo == Fornecedores) {
        opcoes = new QComboBox(this);
        opcoes->addItems({QStringLiteral("&1- Código"), QStringLiteral("&2- Razão Social"),
                          QStringLiteral("&3- Nome Fantasia"), QStringLiteral("&4- CNPJ/CPF")});
        // The stored option is set before the signal is connected, so the handler does not run for
        // it and the state of filtro has to be set once by hand. Index 0, the search by code, has
        // no use for begins or contains and disables it.
        opcoes->setCurrentIndex(static_cast<int>(leOpcaoFornecedor(arquivoCompras_)));
        filtro = new QComboBox(this);
        filtro->addItems({QStringLiteral("&4- Começa"), QStringLiteral("&5- Contém")});
        filtro->setEnabled(opcoes->currentIndex() != 0);
        connect(opcoes, &QComboBox::currentIndexChanged, this, [this](int i) { filtro->setEnabled(i != 0); });
        campos->addRow(QStringLiteral("Opções de Pesquisa"), opcoes);
        campos->addRow(QStringLiteral("Filtro"), filtro);
        texto = linha(QStringLiteral("Pesquisa"));
    } else if (tipo == Contratos) {
        texto = linha(QStringLiteral("Nº Contrato"));
        // With a mask, text() keeps the slash even when nothing is typed, so the search then
        // receives "/" and not an empty text. Qt emits returnPressed for a masked field only when
        // the mask is satisfied, so an incomplete number is searched with the button alone.
        texto->setInputMask(QStringLiteral("9999/99"));
        objeto = linha(QStringLiteral("Objeto"));
    } else if (tipo == Historico) {
        texto = linha(QStringLiteral("N Emp"));
        ficha = linha(QStringLiteral("Ficha"));
        entidade = linha(QStringLiteral("Entidade"));
        objeto = linha(QStringLiteral("Fornecedor (Nome)"));
        pagos = new QCheckBox(QStringLiteral("Pagos"), this);
        aPagar = new QCheckBox(QStringLiteral("A Pagar"), this);
        campos->addRow(pagos, aPagar);
        totais = new QLabel(this);
    }
    raiz->addLayout(campos);
    if (tipo == Aplicacao) {
        arvore = new QTreeWidget(this);
        arvore->setHeaderHidden(true);
        vinculos_ = arvoreVinculos(con_);
        for (const GrupoVinculo& g : vinculos_) {
            // chave() cuts the key back out of the code nodes' text by position, so the group and
            // the code must each be three characters wide with one blank between them. Changing
            // this layout means changing the cuts there.
            auto* no = new QTreeWidgetItem(arvore, {g.grupo + QStringLiteral("   ") + g.nomeGrupo});
            for (qsizetype i = 0; i < g.codigos.size(); ++i)
                new QTreeWidgetItem(no, {g.grupo + u' ' + g.codigos[i] + QStringLiteral("   ") + g.nomes[i]});
        }
        arvore->expandAll();
        // A click on a group selects its first code.
        connect(arvore, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
            if (it->childCount() > 0) arvore->setCurrentItem(it->child(0));
        });
        connect(arvore, &QTreeWidget::itemDoubleClicked, this, [this] { confirma(); });
        raiz->addWidget(arvore, 1);
    } else {
        modelo_ = new ModeloLista(this);
        grade = gradeLista(this, modelo_, QStringLiteral("grade"));
        connect(grade, &QTableView::doubleClicked, this, [this] { confirma(); });
        raiz->addWidget(grade, 1);
    }
    // The label was created with the filters but is added only now, so that it stands below the
    // grid.
    if (totais) raiz->addWidget(totais);
    auto* botoes = new QHBoxLayout;
    if (texto) {
        pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
        botoes->addWidget(pesquisar);
        connect(pesquisar, &QPushButton::clicked, this, [this] { pesquisa(); });
    }
    botoes->addStretch();
    ok = new QPushButton(QStringLiteral("&Ok"), this);
    auto* cancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    raiz->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, [this] { confirma(); });
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 480);
    // The lookups without a search list every row on show.
    if (!texto && !arvore) pesquisa();
}

TFrmPesquisaCadastro::~TFrmPesquisaCadastro() {
    // The option is stored however the window was closed, also after Cancelar. The combo box is
    // still alive here, since Qt deletes child widgets in the base class destructor, which runs
    // after this body.
    if (opcoes && !arquivoCompras_.isEmpty())
        gravaOpcaoFornecedor(arquivoCompras_, static_cast<OpcaoFornecedor>(opcoes->currentIndex()));
}

void TFrmPesquisaCadastro::pesquisa() {
    ConsultaPesquisa c;
    switch (tipo_) {
    case Fornecedores:
        // The combo box index is cast straight to OpcaoFornecedor, so the items must stay in the
        // order of that enum. Index 1 of filtro is "Contém".
        c = pesquisaFornecedor(static_cast<OpcaoFornecedor>(opcoes->currentIndex()),
                               filtro->currentIndex() == 1, texto->text());
        break;
    case Contratos:
        c = pesquisaContratos(texto->text(), {}, {}, objeto->text());
        break;
    case Convenios:
        c = pesquisaConvenios();
        break;
    case Bancario:
        // confirma() looks for DATA_ENCERRA in these rows; a select list without that column would
        // skip the closed-account question without notice.
        c = {QStringLiteral("select * from DESCON order by CONTA"), {}};
        break;
    case Historico: {
        FiltrosEmpenho f;
        f.nEmp = texto->text();
        f.ficha = ficha->text();
        f.entidade = entidade->text();
        f.fornecedor = objeto->text();
        f.pagos = pagos->isChecked();
        f.aPagar = aPagar->isChecked();
        QString erro;
        // When the filters are refused, the return comes before lista_ is touched, so the previous
        // result stays in the grid.
        const auto p = pesquisaEmpenho(f, &erro);
        if (!p) {
            showWarning(erro);
            return;
        }
        c = p->lista;
        const ListaReenvio t = executaPesquisa(con_, p->totais);
        // The totals row is read by position: count, committed value, paid value. The totals query
        // must keep that order.
        if (!t.linhas.empty())
            totais->setText(QStringLiteral("Encontrados %1   Valor Empenhado: %2   Valor Pago: %3")
                                .arg(t.linhas[0][0].toInt())
                                .arg(formataValorTela(t.linhas[0][1].toMoney()),
                                     formataValorTela(t.linhas[0][2].toMoney())));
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
    lista_ = executaPesquisa(con_, c);
    // The model gets a pointer to lista_, which is a member so that the rows outlive this call.
    modelo_->define(&lista_);
    // Selecting the first row lets Ok work straight after a search. With no rows, chave() answers
    // nothing.
    if (!lista_.linhas.empty()) grade->setCurrentIndex(grade->model()->index(0, 0));
}

std::optional<ChaveReenvio> TFrmPesquisaCadastro::chave() const {
    if (arvore) {
        const QTreeWidgetItem* it = arvore->currentItem();
        // The arrow keys can still rest on a group, which has no parent and therefore gives no
        // key.
        if (!it || !it->parent()) return std::nullopt;
        const QString t = it->text(0);
        // "110 000   Geral" gives "110" from the first three characters and "000" from the three
        // after the blank.
        return ChaveReenvio{t.left(3), t.mid(4, 3)};
    }
    const int linha = linhaAtual(grade);
    if (linha < 0 || linha >= static_cast<int>(lista_.linhas.size())) return std::nullopt;
    ChaveReenvio k;
    for (const QString& c : colunasChave(tipo_)) {
        const int i = lista_.coluna(c);
        // A column the query does not return gives no key at all, since a partial key would leave
        // markers unbound in marcaUm.
        if (i < 0) return std::nullopt;
        k.push_back(lista_.linhas[linha][i]);
    }
    return k;
}

void TFrmPesquisaCadastro::confirma() {
    if (tipo_ == Bancario && grade) {
        const int linha = linhaAtual(grade);
        const int i = lista_.coluna(QStringLiteral("DATA_ENCERRA"));
        // A refusal leaves the window open for another choice. Without a current row or the
        // column, the question is skipped and the window closes as usual.
        if (linha >= 0 && i >= 0 && !aceitaConta(lista_.linhas[linha][i].toDate(), Tag)) return;
    }
    accept();
}

std::optional<ChaveReenvio> escolheCadastro(db::Connection& con, int tipo, const QString& arquivoCompras,
                                            QWidget* dono) {
    TFrmPesquisaCadastro janela(con, tipo, arquivoCompras, dono);
    if (janela.exec() != QDialog::Accepted) return std::nullopt;
    // The key is copied out before janela is destroyed. Closing with Ok but no current row also
    // answers nothing, so the caller cannot tell that from a cancel.
    return janela.chave();
}

} // namespace voxa::monthly::reenvio::ui
