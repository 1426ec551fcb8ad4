// TFrmCadFundoInv: the investment-fund cadastre window.
#include "monthly/ui/FrmCadFundoInv.h"

#include "core/base/Dialogs.h"
#include "core/base/Money.h"
#include "core/dm/TDM.h"
#include "core/ui/Excecao.h"
#include "core/widgets/ModoCampos.h"
#include "monthly/fundos/FundosRegras.h"
#include "monthly/ui/CamposFundo.h"
#include "monthly/ui/FrmLocFundoInvest.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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

using fundos::CampoFundo;
using fundos::FundoEditado;
using fundos::Pagina;
namespace tx = fundos::texto;

namespace {

const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99;_");
const QString kMascaraCpf = QStringLiteral("999.999.999-99;_");
const QStringList kPrazos{QStringLiteral("DIA"), QStringLiteral("ANO"), QStringLiteral("DATA"),
                          QStringLiteral("IND")};
const QStringList kEnvios{QStringLiteral("I"), QStringLiteral("A")};
const QStringList kTiposDoc{QStringLiteral("01"), QStringLiteral("02")};

QStringList categorias() {
    QStringList r;
    for (int c = 1; c <= fundos::kNumCategorias; ++c)
        r << QString::number(c);
    return r;
}

// Amounts are shown with two decimals ("#0.00"), quota quantities with six.
QString comDecimais(const QString& valor, int decimais) {
    if (valor.trimmed().isEmpty()) return QString();
    if (decimais == 2)
        if (const auto m = Money::parse(valor.trimmed())) return m->toString(2);
    bool ok = false;
    const double d = valor.trimmed().toDouble(&ok);
    return ok ? QString::number(d, 'f', decimais) : valor;
}

QLineEdit* edit(QWidget* dono, const char* nome) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setProperty("DataField", QString::fromLatin1(nome));
    return e;
}

QComboBox* combo(QWidget* dono, const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setProperty("DataField", QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

void numerico(QLineEdit* e) {
    campos::virgulaViraPonto(e);
}

} // namespace

TFrmCadFundoInv::TFrmCadFundoInv(db::Connection& con, QWidget* parent)
    : TFormBase(parent)
    , con_(con)
    , fundos_(con) {
    setObjectName(QStringLiteral("FrmCadFundoInv"));
    PnTitulo()->setText(QStringLiteral("   CADASTRO DE FUNDOS DE INVESTIMENTO"));
    BtnImprimir()->hide();
    resize(900, 720);
    montaCampos();
    montaPartes();
    ligaEventos();
}

TFrmCadFundoInv::~TFrmCadFundoInv() = default;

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
    const auto rotulo = [&](const QString& texto, int col) {
        auto* r = new QLabel(texto, c);
        g->addWidget(r, linha, col);
        return r;
    };

    EdCodFI = edit(c, "EdCodFI");
    EdCodFI->setReadOnly(true);
    EdRendaFixa = combo(c, "EdRendaFixa", {});
    for (int k = 1; k <= fundos::kNumCategorias; ++k)
        EdRendaFixa->addItem(fundos::rotuloCategoria(k));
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
    codigoSelic_ = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), this);
    EdNomeFundo = edit(c, "EdNomeFundo");
    campos::maiusculas(EdNomeFundo);
    g->addWidget(EdCNPJFundo, linha, 0);
    g->addWidget(EdNomeFundo, linha, 1, 1, 5);
    ++linha;

    EdPercLimiteCMN = edit(c, "EdPercLimiteCMN");
    EdPercInvestido = edit(c, "EdPercInvestido");
    EdPercAutorizado = edit(c, "EdPercAutorizado");
    EdPatrimonio = edit(c, "EdPatrimonio");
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
    col = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{EdPercLimiteCMN, EdPercInvestido, EdPercAutorizado,
                                                      EdPatrimonio, EdTipoPrazo})
        g->addWidget(w, linha, col++);
    auto* prazo = new QHBoxLayout;
    prazo->addWidget(EdPrazo);
    prazo->addWidget(EdPrazoDt);
    EdPrazoDt->hide();
    g->addLayout(prazo, linha, col);
    ++linha;

    EdDtAplic = campos::novaData(c, QStringLiteral("EdDtAplic"));
    EdDtAplic->setProperty("DataField", QStringLiteral("DTAPLICINICIAL"));
    EdVlrAplic = edit(c, "EdVlrAplic");
    EdQtdCotistas = edit(c, "EdQtdCotistas");
    EdQtdInicialCotas = edit(c, "EdQtdInicialCotas");
    EdVlrInicialCota = edit(c, "EdVlrInicialCota");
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
    EdObservacao = edit(c, "EdObservacao");
    campos::maiusculas(EdObservacao);
    EdMesEnvio = edit(c, "EdMesEnvio");
    EdMesEnvio->setInputMask(QStringLiteral("99/9999;_"));
    EdTipoEnvio = combo(c, "EdTipoEnvio", {QStringLiteral("INCLUSÃO"), QStringLiteral("ALTERAÇÃO")});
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

    for (QLineEdit* e : {EdPercLimiteCMN, EdPercInvestido, EdPercAutorizado, EdPatrimonio, EdPrazo,
                         EdVlrAplic, EdQtdCotistas, EdQtdInicialCotas, EdVlrInicialCota})
        numerico(e);
}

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
        PaginaParte& p = partes[static_cast<std::size_t>(d.pagina)];
        const QString s = QString::fromLatin1(d.sufixo);
        const auto novo = [&](const QString& prefixo) {
            return edit(pg, (prefixo + s).toLatin1().constData());
        };
        p.nome = novo(QStringLiteral("EdNome"));
        campos::maiusculas(p.nome);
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
        p.documento->setInputMask(kMascaraCnpj);
        g->addWidget(p.documento, 1, col++);
        p.tempo = novo(QStringLiteral("EdTempo"));
        numerico(p.tempo);
        g->addWidget(new QLabel(QStringLiteral("Tempo Atuação (Meses)"), pg), 0, col);
        g->addWidget(p.tempo, 1, col++);
        if (d.patrimonio) {
            p.patrimonio = novo(QStringLiteral("EdPatrim"));
            numerico(p.patrimonio);
            g->addWidget(new QLabel(QStringLiteral("Valor Patrimônio"), pg), 0, col);
            g->addWidget(p.patrimonio, 1, col++);
        }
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
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { carregaAtual(); });
    connect(tipos_, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado && !carregando_) edfundotipoExit();
    });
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
    for (int pg = 0; pg < fundos::kNumPartes; ++pg)
        campos::aoSair(partes[static_cast<std::size_t>(pg)].documento,
                       [this, pg] { EdDocumentoParteExit(static_cast<Pagina>(pg)); });
}

void TFrmCadFundoInv::showEvent(QShowEvent* e) {
    TFormBase::showEvent(e);
    voxa::ui::primeiraExibicao(mostrada_, [this] { FormShow(); });
}

void TFrmCadFundoInv::FormShow() {
    mostrada_ = true;
    modoEdicao(false);
    recarregaLista();
    setWindowTitle(TDM::CaptionForm());
}

// ---- modes, list and current fund ------------------------------------------

void TFrmCadFundoInv::modoEdicao(bool edicao) {
    editando_ = edicao;
    if (edicao)
        LIBERA_CAMPOS(corpo());
    else
        BLOQUEIA_CAMPOS(corpo());
    EdCodFI->setEnabled(false);
    for (QWidget* b :
         std::initializer_list<QWidget*>{BtnIncluir(), BtnAlterar(), BtnExcluir(), BtnLocalizar()})
        b->setEnabled(!edicao);
    BtnOk()->setEnabled(edicao);
    BtnCancel()->setEnabled(edicao);
    edfundotipo->setEnabled(edicao);
    if (edicao) {
        aplicaTipo();
        aplicaPrazo(false);
    }
}

void TFrmCadFundoInv::recarregaLista(std::optional<std::int64_t> posicionaEm) {
    lista_ = fundos_.lista();
    std::vector<QStringList> linhas;
    int alvo = lista_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < lista_.size(); ++i) {
        const auto& f = lista_[i];
        linhas.push_back({QString::number(f.codfi), QString::number(f.empresa), f.cnpj, f.nome});
        if (posicionaEm && f.codfi == *posicionaEm) alvo = static_cast<int>(i);
    }
    {
        const QSignalBlocker quieto(DBGrid1->selectionModel());
        campos::preencheGrade(modelo_,
                              {QStringLiteral("Código"), QStringLiteral("Entidade"), QStringLiteral("CNPJ"),
                               QStringLiteral("Nome do Fundo")},
                              linhas);
        if (alvo >= 0) DBGrid1->selectRow(alvo);
    }
    carregaAtual();
}

std::optional<std::int64_t> TFrmCadFundoInv::codfiAtual() const {
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= static_cast<int>(lista_.size())) return std::nullopt;
    return lista_[static_cast<std::size_t>(i.row())].codfi;
}

void TFrmCadFundoInv::carregaAtual() {
    const auto codfi = codfiAtual();
    const auto f = codfi ? fundos_.carrega(*codfi) : std::nullopt;
    if (f)
        mostra(*f);
    else
        limpa();
    edfundotipo->setEnabled(editando_);
}

void TFrmCadFundoInv::limpa() {
    mostra(FundoEditado{});
}

void TFrmCadFundoInv::mostra(const FundoEditado& f) {
    carregando_ = true;
    const QString tipo = f.fundoTipo.trimmed();
    const QSignalBlocker quietoTipos(tipos_);
    for (QAbstractButton* b : tipos_->buttons()) {
        // Radio buttons of an exclusive group: none checked for no type.
        tipos_->setExclusive(false);
        b->setChecked(false);
        tipos_->setExclusive(true);
    }
    if (tipo == QLatin1String("C")) RbCnpj->setChecked(true);
    if (tipo == QLatin1String("S")) RbSelic->setChecked(true);
    if (tipo == QLatin1String("I")) RbImovel->setChecked(true);
    EdCodFI->setText(f.codfi ? QString::number(f.codfi) : QString());
    campos::poeCombo(EdRendaFixa, categorias(), f.categoria);
    EdCNPJFundo->setInputMask(tipo == QLatin1String("C") ? kMascaraCnpj : QString());
    EdCNPJFundo->setText(f.cnpj);
    EdNomeFundo->setText(f.nomeFundo);
    LblNomeFundo->setText(tipo == QLatin1String("I") ? QStringLiteral("Endereço do Imóvel")
                                                     : QStringLiteral("Nome do Fundo"));
    EdPercLimiteCMN->setText(comDecimais(f.limiteCmn, 2));
    EdPercInvestido->setText(comDecimais(f.percInvestido, 2));
    EdPercAutorizado->setText(comDecimais(f.percAutorizado, 2));
    EdPatrimonio->setText(comDecimais(f.patrimonio, 2));
    campos::poeCombo(EdTipoPrazo, kPrazos, f.prazoTipo);
    EdPrazo->setText(f.prazoResgate);
    campos::poeData(EdPrazoDt, f.prazoData);
    const bool dataFixa = f.prazoTipo.trimmed() == QLatin1String("DATA");
    EdPrazo->setVisible(!dataFixa);
    EdPrazoDt->setVisible(dataFixa);
    campos::poeData(EdDtAplic, f.dataAplicacao);
    EdVlrAplic->setText(comDecimais(f.valorAplicacao, 2));
    EdQtdCotistas->setText(f.qtdCotistas);
    EdQtdInicialCotas->setText(comDecimais(f.qtdInicialCotas, 6));
    EdVlrInicialCota->setText(f.valorInicialCota);
    EdEntidade->setText(f.empresa);
    LblEntidade->clear();
    EdObservacao->setText(f.observacao);
    EdMesEnvio->setText(f.mesAnoEnvio);
    campos::poeCombo(EdTipoEnvio, kEnvios, f.tipoEnvio);
    for (int pg = 0; pg < fundos::kNumPartes; ++pg) {
        const PaginaParte& p = partes[static_cast<std::size_t>(pg)];
        const fundos::ParteEditada& v = f.partes[static_cast<std::size_t>(pg)];
        p.nome->setText(v.nome);
        if (p.tipoDoc) {
            campos::poeCombo(p.tipoDoc, kTiposDoc, v.codtip);
            p.documento->setInputMask(v.codtip.trimmed() == QLatin1String("02") ? kMascaraCpf : kMascaraCnpj);
        }
        p.documento->setText(v.documento);
        p.tempo->setText(v.tempo);
        if (p.patrimonio) p.patrimonio->setText(comDecimais(v.patrimonio, 2));
    }
    carregando_ = false;
}

FundoEditado TFrmCadFundoInv::formulario() const {
    FundoEditado f;
    f.codfi = codfiEdicao_;
    f.empresa = EdEntidade->text().trimmed();
    f.cnpj = campos::texto(EdCNPJFundo);
    f.nomeFundo = EdNomeFundo->text().trimmed();
    f.categoria = campos::valorCombo(EdRendaFixa, categorias());
    f.limiteCmn = EdPercLimiteCMN->text().trimmed();
    f.percInvestido = EdPercInvestido->text().trimmed();
    f.percAutorizado = EdPercAutorizado->text().trimmed();
    f.patrimonio = EdPatrimonio->text().trimmed();
    f.qtdCotistas = EdQtdCotistas->text().trimmed();
    f.prazoTipo = campos::valorCombo(EdTipoPrazo, kPrazos);
    if (f.prazoTipo == QLatin1String("DATA"))
        f.prazoData = campos::textoData(EdPrazoDt);
    else
        f.prazoResgate = EdPrazo->text().trimmed();
    f.dataAplicacao = campos::textoData(EdDtAplic);
    f.valorAplicacao = EdVlrAplic->text().trimmed();
    f.valorInicialCota = EdVlrInicialCota->text().trimmed();
    f.qtdInicialCotas = EdQtdInicialCotas->text().trimmed();
    f.mesAnoEnvio = campos::texto(EdMesEnvio);
    f.tipoEnvio = campos::valorCombo(EdTipoEnvio, kEnvios);
    f.observacao = EdObservacao->text().trimmed();
    f.fundoTipo = tipoFundo();
    for (int pg = 0; pg < fundos::kNumPartes; ++pg) {
        const PaginaParte& p = partes[static_cast<std::size_t>(pg)];
        fundos::ParteEditada& v = f.partes[static_cast<std::size_t>(pg)];
        v.nome = p.nome->text().trimmed();
        // A document edit showing only its mask's punctuation is empty.
        v.documento = campos::texto(p.documento);
        if (p.tipoDoc) v.codtip = campos::valorCombo(p.tipoDoc, kTiposDoc);
        v.tempo = p.tempo->text().trimmed();
        if (p.patrimonio) v.patrimonio = p.patrimonio->text().trimmed();
    }
    return f;
}

QString TFrmCadFundoInv::tipoFundo() const {
    if (RbCnpj->isChecked()) return QStringLiteral("C");
    if (RbSelic->isChecked()) return QStringLiteral("S");
    if (RbImovel->isChecked()) return QStringLiteral("I");
    return QString();
}

QWidget* TFrmCadFundoInv::controle(CampoFundo campo, std::optional<Pagina> pagina) const {
    using C = CampoFundo;
    if (pagina) {
        const PaginaParte& p = partes[static_cast<std::size_t>(*pagina)];
        switch (campo) {
        case C::ParteNome:
            return p.nome;
        case C::ParteTipoDoc:
            return p.tipoDoc;
        case C::ParteDocumento:
            return p.documento;
        case C::ParteTempo:
            return p.tempo;
        case C::PartePatrimonio:
            return p.patrimonio;
        default:
            break;
        }
    }
    switch (campo) {
    case C::Categoria:
        return EdRendaFixa;
    case C::Cnpj:
        return EdCNPJFundo;
    case C::Nome:
        return EdNomeFundo;
    case C::LimiteCmn:
        return EdPercLimiteCMN;
    case C::PercInvestido:
        return EdPercInvestido;
    case C::PercAutorizado:
        return EdPercAutorizado;
    case C::Patrimonio:
        return EdPatrimonio;
    case C::TipoPrazo:
        return EdTipoPrazo;
    case C::Prazo:
        return EdPrazo;
    case C::PrazoData:
        return EdPrazoDt;
    case C::DataAplicacao:
        return EdDtAplic;
    case C::ValorAplicacao:
        return EdVlrAplic;
    case C::QtdCotistas:
        return EdQtdCotistas;
    case C::QtdInicialCotas:
        return EdQtdInicialCotas;
    case C::ValorInicialCota:
        return EdVlrInicialCota;
    case C::Entidade:
        return EdEntidade;
    case C::MesAnoEnvio:
        return EdMesEnvio;
    case C::TipoEnvio:
        return EdTipoEnvio;
    default:
        return nullptr;
    }
}

// ---- commands ------------------------------------------------------------------

void TFrmCadFundoInv::BtnIncluirClick() {
    codfiEdicao_ = 0;
    limpa();
    modoEdicao(true);
    PageControl1->setCurrentIndex(0);
    carregando_ = true;
    PaginaParte& gestor = partes[static_cast<std::size_t>(Pagina::Gestor)];
    campos::poeCombo(gestor.tipoDoc, kTiposDoc, QStringLiteral("01"));
    gestor.documento->setInputMask(kMascaraCnpj);
    campos::poeCombo(EdTipoPrazo, kPrazos, QStringLiteral("ANO"));
    RbCnpj->setChecked(true);
    carregando_ = false;
    aplicaTipo();
    aplicaPrazo(false);
    EdRendaFixa->setFocus();
}

void TFrmCadFundoInv::BtnAlterarClick() {
    const auto codfi = codfiAtual();
    if (!codfi) {
        campos::aviso(QStringLiteral("Não há registros para alterar!!!"));
        return;
    }
    codfiEdicao_ = *codfi;
    modoEdicao(true);
    EdCNPJFundo->setFocus();
}

void TFrmCadFundoInv::BtnOkClick() {
    if (!editando_) return;
    const FundoEditado f = formulario();
    const auto falha = fundos::confereFundo(
        f, [this](std::int64_t codfi, const QString& digitos) { return fundos_.duplicado(codfi, digitos); });
    if (falha) {
        campos::aviso(falha->mensagem);
        if (falha->pagina) PageControl1->setCurrentIndex(static_cast<int>(*falha->pagina));
        if (QWidget* w = controle(falha->campo, falha->pagina)) w->setFocus(Qt::OtherFocusReason);
        return;
    }
    std::int64_t codfi = 0;
    try {
        codfi = fundos_.salva(f);
    } catch (const std::exception& e) {
        campos::erro(QStringLiteral("Erro ao Salvar o Registro!!!") + QChar(13) + QStringLiteral("Erro: ") +
                     QString::fromUtf8(e.what()));
        return;
    }
    modoEdicao(false);
    codfiEdicao_ = 0;
    recarregaLista(codfi);
    campos::informa(tx::SalvoComSucesso);
}

void TFrmCadFundoInv::BtnCancelClick() {
    modoEdicao(false);
    codfiEdicao_ = 0;
    carregaAtual();
}

void TFrmCadFundoInv::BtnExcluirClick() {
    const auto codfi = codfiAtual();
    if (!codfi) {
        campos::aviso(QStringLiteral("Não há registros para Excluir!!!"));
        return;
    }
    if (!askYesNo(QStringLiteral("Deseja realmente excluir o registro?"))) return;
    try {
        if (const auto recusa = fundos_.exclui(*codfi)) {
            campos::aviso(*recusa);
            return;
        }
    } catch (const std::exception& e) {
        campos::erro(QStringLiteral("Erro ao Excluir o Registro!!!") + QChar(13) + QStringLiteral("Erro: ") +
                     QString::fromUtf8(e.what()));
        return;
    }
    recarregaLista();
    campos::informa(tx::ExcluidoComSucesso);
}

void TFrmCadFundoInv::BtnLocalizarClick() {
    TFrmLocFundoInvest f(con_, this);
    if (f.exec() != QDialog::Accepted) return;
    if (const auto codfi = f.codfi()) recarregaLista(*codfi);
}

// ---- field events ----------------------------------------------------------------

void TFrmCadFundoInv::btnEntidadeClick() {
    if (const auto escolhida = campos::escolheEntidade(con_, this)) {
        EdEntidade->setText(escolhida->first);
        LblEntidade->setText(escolhida->second);
    }
    if (EdEntidade->isEnabled()) EdEntidade->setFocus();
}

void TFrmCadFundoInv::EdEntidadeExit() {
    const QString t = EdEntidade->text().trimmed();
    if (t.isEmpty()) return;
    bool ok = false;
    const int codigo = t.toInt(&ok);
    const auto nome = ok ? fundos_.nomeEntidade(codigo) : std::nullopt;
    if (nome)
        LblEntidade->setText(*nome);
    else
        btnEntidadeClick();
}

void TFrmCadFundoInv::aplicaTipo() {
    const QString tipo = tipoFundo();
    const bool imovel = tipo == QLatin1String("I");
    if (imovel || tipo == QLatin1String("S")) {
        EdCNPJFundo->setInputMask(QString());
    } else if (tipo == QLatin1String("C") && EdCNPJFundo->inputMask().isEmpty()) {
        const QString digitos = fundos::soNumeros(EdCNPJFundo->text());
        EdCNPJFundo->setInputMask(kMascaraCnpj);
        EdCNPJFundo->setText(digitos.size() == 14 ? EdCNPJFundo->text() : QString());
    }
    // A SELIC code is digits and '-'.
    EdCNPJFundo->setValidator(tipo == QLatin1String("S") ? codigoSelic_ : nullptr);
    LblNomeFundo->setText(imovel ? QStringLiteral("Endereço do Imóvel") : QStringLiteral("Nome do Fundo"));
    if (!editando_) return;
    for (QWidget* w : std::initializer_list<QWidget*>{EdCNPJFundo, EdPercLimiteCMN, EdPercInvestido,
                                                      EdPercAutorizado, EdPatrimonio, EdQtdCotistas,
                                                      EdQtdInicialCotas, EdPrazo, EdPrazoDt, EdTipoPrazo})
        w->setEnabled(!imovel);
}

void TFrmCadFundoInv::edfundotipoExit() {
    if (tipoFundo() == QLatin1String("I")) {
        FundoEditado f = formulario();
        fundos::aplicaTipoImovel(f);
        carregando_ = true;
        EdCNPJFundo->setInputMask(QString());
        EdCNPJFundo->setText(f.cnpj);
        EdPercLimiteCMN->setText(f.limiteCmn);
        EdPercInvestido->setText(f.percInvestido);
        EdPercAutorizado->setText(f.percAutorizado);
        EdPatrimonio->setText(f.patrimonio);
        EdQtdCotistas->setText(f.qtdCotistas);
        EdPrazo->setText(f.prazoResgate);
        EdQtdInicialCotas->setText(f.qtdInicialCotas);
        campos::poeCombo(EdTipoPrazo, kPrazos, f.prazoTipo);
        campos::poeData(EdPrazoDt, QString());
        EdPrazo->setVisible(true);
        EdPrazoDt->setVisible(false);
        carregando_ = false;
    } else if (EdCNPJFundo->text() == QLatin1String("1")) {
        // Leaving the property type: its "1" is no fund's code.
        EdCNPJFundo->clear();
    }
    aplicaTipo();
}

void TFrmCadFundoInv::aplicaPrazo(bool zera) {
    const QString tipo = campos::valorCombo(EdTipoPrazo, kPrazos);
    const bool dataFixa = tipo == QLatin1String("DATA");
    const bool indefinido = tipo == QLatin1String("IND");
    EdPrazo->setVisible(!dataFixa);
    EdPrazoDt->setVisible(dataFixa);
    if (zera) {
        if (dataFixa)
            EdPrazo->clear();
        else
            campos::poeData(EdPrazoDt, QString());
        if (indefinido) EdPrazo->setText(QStringLiteral("0"));
    }
    if (editando_ && tipoFundo() != QLatin1String("I")) {
        EdPrazo->setEnabled(!indefinido);
        EdPrazoDt->setEnabled(!indefinido);
    }
}

void TFrmCadFundoInv::EdTipoPrazoExit() {
    aplicaPrazo(true);
}

void TFrmCadFundoInv::EdCNPJFundoExit() {
    if (!editando_ || tipoFundo() != QLatin1String("C")) return;
    const QString cnpj = campos::texto(EdCNPJFundo);
    if (cnpj.isEmpty()) return;
    if (!fundos::cnpjValido(cnpj)) {
        campos::aviso(tx::CnpjInvalido);
        campos::voltaFoco(EdCNPJFundo);
        return;
    }
    if (const auto nome = fundos_.duplicado(codfiEdicao_, fundos::soNumeros(cnpj))) {
        campos::aviso(tx::cnpjDuplicado(*nome));
        campos::voltaFoco(EdCNPJFundo);
    }
}

void TFrmCadFundoInv::EdDocumentoParteExit(Pagina pagina) {
    if (!editando_) return;
    const PaginaParte& p = partes[static_cast<std::size_t>(pagina)];
    const QString doc = campos::texto(p.documento);
    if (doc.isEmpty()) return;
    const bool cpf = p.tipoDoc && p.tipoDoc->currentText() == QLatin1String("CPF");
    if (cpf ? fundos::cpfValido(doc) : fundos::cnpjValido(doc)) return;
    campos::aviso(cpf ? tx::CpfInvalido : tx::CnpjInvalido);
    PageControl1->setCurrentIndex(static_cast<int>(pagina));
    campos::voltaFoco(p.documento);
}

void TFrmCadFundoInv::EdTipoDocGestorExit() {
    const PaginaParte& g = partes[static_cast<std::size_t>(Pagina::Gestor)];
    g.documento->setInputMask(g.tipoDoc->currentText() == QLatin1String("CPF") ? kMascaraCpf : kMascaraCnpj);
}

void TFrmCadFundoInv::EdMesEnvioExit() {
    if (!editando_) return;
    if (fundos::mesAnoEnvioValido(EdMesEnvio->text())) return;
    campos::aviso(tx::MesAno2015);
    campos::voltaFoco(EdMesEnvio);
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
    const Salto adiante[] = {{EdTipoEnvio, cu.nome, 0},   {cu.patrimonio, co.nome, 1},
                             {co.tempo, cs.nome, 2},      {cs.tempo, ad.nome, 3},
                             {ad.patrimonio, ge.nome, 4}, {ge.patrimonio, di.nome, 5},
                             {di.tempo, BtnOk(), -1}};
    const Salto atras[] = {{cu.nome, EdTipoEnvio, -1},  {co.nome, cu.patrimonio, 0},
                           {cs.nome, co.tempo, 1},      {ad.nome, cs.tempo, 2},
                           {ge.nome, ad.patrimonio, 3}, {di.nome, ge.patrimonio, 4}};
    const int k = e->key();
    const bool frente = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down;
    const bool volta = k == Qt::Key_Up;
    if (frente || volta) {
        QWidget* foco = focusWidget();
        for (const Salto& s : frente ? std::span<const Salto>(adiante) : std::span<const Salto>(atras))
            if (s.de == foco) {
                if (s.pagina >= 0) PageControl1->setCurrentIndex(s.pagina);
                s.para->setFocus(Qt::TabFocusReason);
                return;
            }
    }
    TFormBase::keyPressEvent(e);
}

} // namespace voxa::monthly::ui
