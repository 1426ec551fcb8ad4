// TFrmRIRPP: the investment-fund movements window.
#include "monthly/ui/FrmRIRPP.h"

#include "core/base/Dialogs.h"
#include "core/base/Money.h"
#include "core/db/Execucao.h"
#include "core/session/TDM.h"
#include "gui/Excecao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/widgets/CamposDigitados.h"
#include "gui/widgets/ModoCampos.h"
#include "monthly/fundos/FundosRegras.h"
#include "monthly/ui/CamposFundo.h"
#include "monthly/ui/FrmCadFundoInv.h"
#include "monthly/ui/FrmLocFundoInvest.h"
#include "monthly/ui/FrmLocFundoInvestMov.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxa::monthly::ui {

using fundos::CampoMovimento;
using fundos::MovimentoEditado;
namespace tx = fundos::texto;

namespace {

// The twelve values "01" to "12", padded to two digits: m = 3 gives "03". montaCampos fills EdMes
// from this list, and mostra, formulario and EdMesExit pass it again with the combo, so its order
// must stay the order of the combo's items.
QStringList meses() {
    QStringList r;
    for (int m = 1; m <= 12; ++m)
        r << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return r;
}

using campos::edit;

} // namespace

// leituras_ is a child of the window, so Qt deletes it. It must stay declared before releitura_,
// whose initializer in the class takes it: members are initialized in declaration order.
TFrmRIRPP::TFrmRIRPP(db::Connection& con, QWidget* parent)
    : TFormBase(parent)
    , con_(con)
    , leituras_(new db::Execucao(this)) {
    setObjectName(QStringLiteral("FrmRIRPP"));
    PnTitulo()->setText(QStringLiteral("   MOVIMENTAÇÕES DO FUNDO DE INVESTIMENTO"));
    BtnImprimir()->hide();
    resize(860, 640);
    // Comes before the connections: BtnFundo, btncadfundo, DBGrid1, EdCodFI and EdMes are null
    // until it has run.
    montaCampos();

    connect(BtnIncluir(), &QToolButton::clicked, this, [this] { BtnIncluirClick(); });
    connect(BtnAlterar(), &QToolButton::clicked, this, [this] { BtnAlterarClick(); });
    connect(BtnExcluir(), &QToolButton::clicked, this, [this] { BtnExcluirClick(); });
    connect(BtnLocalizar(), &QToolButton::clicked, this, [this] { BtnLocalizarClick(); });
    connect(BtnOk(), &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel(), &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    connect(BtnFundo, &QPushButton::clicked, this, [this] { BtnFundoClick(); });
    connect(btncadfundo, &QToolButton::clicked, this, [this] { btncadfundoClick(); });
    // Bound to the selection model the grid has now. A later setModel on the view would give it
    // another one, and moving through the rows would no longer load the record.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { carregaAtual(); });
    campos::aoSair(EdCodFI, [this] { EdCodFIExit(); });
    campos::aoSair(EdMes, [this] { EdMesExit(); });
}

TFrmRIRPP::~TFrmRIRPP() = default;

// Creates the window's own widgets: the movement grid on top, then the fund line, then the other
// fields in four columns with each label above its field.
void TFrmRIRPP::montaCampos() {
    // "Cadastro de Fundos" beside the record commands.
    BtnFundo = new QPushButton(QStringLiteral("Cadastro de &Fundos"), PnInc());
    BtnFundo->setObjectName(QStringLiteral("BtnFundo"));
    // In a dialog an auto-default button can be pressed by Enter; without this, Enter in a field
    // could open the fund cadastre.
    BtnFundo->setAutoDefault(false);
    PnInc()->layout()->addWidget(BtnFundo);

    QWidget* c = corpo();
    auto* l = new QVBoxLayout(c);
    modelo_ = new QStandardItemModel(this);
    DBGrid1 = campos::novaGrade(c, QStringLiteral("DBGrid1"), modelo_);
    DBGrid1->setMaximumHeight(200);
    l->addWidget(DBGrid1);

    auto* g = new QGridLayout;
    l->addLayout(g);
    l->addStretch();
    EdCodFI = edit(c, "EdCodFI");
    btncadfundo = new QToolButton(c);
    btncadfundo->setObjectName(QStringLiteral("btncadfundo"));
    btncadfundo->setText(QStringLiteral("..."));
    btncadfundo->setToolTip(QStringLiteral("Consulta Tabela de Fundos de Investimento"));
    LblNomeFundo = new QLabel(c);
    LblNomeFundo->setObjectName(QStringLiteral("LblNomeFundo"));
    // A long fund name is cut in its label: the window keeps its size.
    LblNomeFundo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    g->addWidget(new QLabel(QStringLiteral("Fundo de Investimento"), c), 0, 0);
    auto* fundo = new QHBoxLayout;
    fundo->addWidget(EdCodFI);
    fundo->addWidget(btncadfundo);
    fundo->addWidget(LblNomeFundo, 1);
    g->addLayout(fundo, 1, 0, 1, 4);

    // campo is the address of the member pointer, so the loop below both creates the widget and
    // stores it in the class. casas is the number of decimals.
    struct Def {
        QLineEdit** campo;
        const char* nome;
        const char* rotulo;
        int casas; // -1: a text
    };
    // The order of the rows sets the place of each field on the screen and, as Qt follows creation
    // order, the Tab order too.
    const Def defs[] = {
        {&EdpercInv, "EdpercInv", "Perc. Investindo", 2},
        {&EdResgate, "EdResgate", "Resgate", 2},
        {&EdReinvestimento, "EdReinvestimento", "Reinvestimento", 2},
        {&EdRendPeriodo, "EdRendPeriodo", "Rendimento no Periodo", 2},
        {&EdTotalRend, "EdTotalRend", "Total Rendimento", 2},
        {&EdSaldo, "EdSaldo", "Saldo", 2},
        {&EdNumApr, "EdNumApr", "Número APR", -1},
        {&EdVlrRisco, "EdVlrRisco", "Valor de Risco (VAR)", 2},
        {&EdVolatilidade, "EdVolatilidade", "Volatilidade", 4},
        {&EdProvisionamento, "EdProvisionamento", "Provisionamento", 2},
        {&EdQtdCotas, "EdQtdCotas", "Qtd.Cotas", 6},
        {&EdVlrUnitCota, "EdVlrUnitCota", "Vlr. Unitário da Cota", 8},
        {&EdQtdCotistas, "EdQtdCotistas", "Qtd.Cotistas", -1},
        {&EdPatrimonio, "EdPatrimonio", "Vlr. Patrimônio Liquido", 2},
        {&EdFatoRelevante, "EdFatoRelevante", "Fato Relevante", -1},
        {&EdObservacao, "EdObservacao", "Observação", -1},
    };
    int n = 0;
    for (const Def& d : defs) {
        *d.campo = d.casas < 0 ? edit(c, d.nome) : campos::valor(c, d.nome, d.casas);
        // The pointer was stored just above, so this matches in its own turn only; before that
        // EdQtdCotistas is still null. The count is kept as text but accepts whole numbers.
        if (*d.campo == EdQtdCotistas) campos::soInteiro(*d.campo);
        // Each group of four takes two grid rows, below rows 0 and 1 of the fund. EdSaldo has n =
        // 5: its label goes to row 2 + 1 * 2 = 4, column 1, and the field to row 5.
        const int linha = 2 + (n / 4) * 2;
        const int col = n % 4;
        g->addWidget(new QLabel(QString::fromUtf8(d.rotulo), c), linha, col);
        g->addWidget(*d.campo, linha + 1, col);
        ++n;
    }
    // The cast below is unchecked. It holds because the EdVlrRisco entry has a number of decimals,
    // so campos::valor made the field; with -1 there it would be a plain edit and the cast would
    // be invalid.
    const auto [minimo, maximo] = fundos::intervaloValorDeRisco();
    static_cast<voxa::ui::CampoValor*>(EdVlrRisco)
        ->intervalo(minimo, maximo, tx::ValorDeRiscoForaDoIntervalo);
    EdMes = new QComboBox(c);
    EdMes->setObjectName(QStringLiteral("EdMes"));
    EdMes->setProperty("DataField", QStringLiteral("MES"));
    for (const QString& m : meses())
        EdMes->addItem(fundos::nomeDoMes(m)); // "JUNHO " keeps its blank
    // No month is chosen until a record is shown; addItem had selected the first one.
    EdMes->setCurrentIndex(-1);
    // After the 16 fields n / 4 is 4, so the month takes rows 10 and 11. It goes to column 0,
    // which is free only while the table fills whole groups of four: a 17th field would land on
    // the same cell.
    const int linha = 2 + (n / 4) * 2;
    g->addWidget(new QLabel(QStringLiteral("Mês de Envio"), c), linha, 0);
    g->addWidget(EdMes, linha + 1, 0);
}

void TFrmRIRPP::showEvent(QShowEvent* e) {
    TFormBase::showEvent(e);
    voxa::ui::primeiraExibicao(*this, mostrada_, [this] { FormShow(); });
}

// Sets the flag that showEvent passes along, then locks the fields before the first reading, so
// the window opens out of the edit state.
void TFrmRIRPP::FormShow() {
    mostrada_ = true;
    setWindowTitle(TDM::CaptionForm());
    modoEdicao(false);
    recarregaLista();
}

// Switches between browsing and editing: the record commands and the fund cadastre work in one
// state, Confirmar and Cancelar in the other. editando_ is set first because aplicaCategoria,
// called at the end, tests it.
void TFrmRIRPP::modoEdicao(bool edicao) {
    editando_ = edicao;
    if (edicao)
        LIBERA_CAMPOS(corpo());
    else
        BLOQUEIA_CAMPOS(corpo());
    for (QWidget* b :
         std::initializer_list<QWidget*>{BtnIncluir(), BtnAlterar(), BtnExcluir(), BtnLocalizar(), BtnFundo})
        b->setEnabled(!edicao);
    BtnOk()->setEnabled(edicao);
    BtnCancel()->setEnabled(edicao);
    // Must follow LIBERA_CAMPOS, which acts on the whole body; the fund's category then has the
    // last word on the two risk fields. With the fund not read or not found, they stay as
    // released.
    if (edicao)
        if (const auto f = fundoDigitado(); f && *f) aplicaCategoria((*f)->categoria);
}

// Callers name T, since it cannot be deduced from a lambda through std::function. As `f` runs on
// the worker, it must not touch widgets: take their values beforehand and capture copies.
template <class T>
std::optional<T> TFrmRIRPP::naBase(std::function<T(fundos::RepositorioMovimentos&)> f,
                                   db::TipoDeTrabalho tipo) {
    return voxa::ui::noRepositorio<fundos::RepositorioMovimentos, T>(*leituras_, this, con_.params(),
                                                                     std::move(f), tipo);
}

std::optional<std::optional<fundos::RepositorioMovimentos::Fundo>> TFrmRIRPP::fundoDigitado() {
    using Fundo = std::optional<fundos::RepositorioMovimentos::Fundo>;
    // The text is copied into the lambda here, on the window's side, before the job starts.
    return naBase<Fundo>(
        [codfi = EdCodFI->text()](fundos::RepositorioMovimentos& r) { return r.fundo(codfi); });
}

// Reads the list, fills the grid and loads the record of the chosen row. With codes 7, 9 and 12,
// posicionaEm = 9 selects row 1; a code no longer in the list, or none given, selects row 0.
void TFrmRIRPP::recarregaLista(std::optional<std::int64_t> posicionaEm) {
    // Not read (its end has been told): the list is not known, and the next
    // command reads it again.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(*releitura_);
    using Lista = std::vector<fundos::RepositorioMovimentos::ItemLista>;
    // Read into a local first, so a failed reading leaves lista_ and the grid still matching each
    // other.
    std::optional<Lista> lida = naBase<Lista>([](fundos::RepositorioMovimentos& r) { return r.lista(); });
    if (!lida) return;
    lista_ = std::move(*lida);
    std::vector<QStringList> linhas;
    int alvo = lista_.empty() ? -1 : 0;
    // Grid row i must be lista_[i]: codmovAtual and carregaAtual go from the row number straight
    // to the vector. Sorting or filtering the grid alone would make them act on another movement.
    for (std::size_t i = 0; i < lista_.size(); ++i) {
        const auto& m = lista_[i];
        linhas.push_back({m.mes, QString::number(m.empresa), m.nomeFundo, m.cnpj});
        if (posicionaEm && m.codmov == *posicionaEm) alvo = static_cast<int>(i);
    }
    {
        // Filling the grid and selecting the row move the current row, and each move would start a
        // database reading through carregaAtual. The signals are held for this block, and the
        // record is loaded once after it.
        const QSignalBlocker quieto(DBGrid1->selectionModel());
        campos::preencheGrade(DBGrid1,
                              {QStringLiteral("Mês Ref."), QStringLiteral("Entidade"),
                               QStringLiteral("Nome do Fundo"), QStringLiteral("CNPJ/SELIC/IMÓVEL")},
                              linhas);
        if (alvo >= 0) DBGrid1->selectRow(alvo);
    }
    // Called even for an empty list, where it blanks the fields.
    carregaAtual();
}

// The code of the grid's current row, or nothing when no row is current or the row lies past the
// end of lista_. The commands treat nothing as "no record".
std::optional<std::int64_t> TFrmRIRPP::codmovAtual() const {
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= static_cast<int>(lista_.size())) return std::nullopt;
    return lista_[static_cast<std::size_t>(i.row())].codmov;
}

// Three results: a record found is shown; no current row, or a code without a record, blanks the
// fields; a failed reading leaves them untouched.
void TFrmRIRPP::carregaAtual() {
    // The record of the row the grid stands on: not read, the fields still
    // show another one, and the next command reads the list again.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(*releitura_,
                                                       voxa::ui::ReleituraDaJanela::Alcance::Parte);
    const auto codmov = codmovAtual();
    std::optional<MovimentoEditado> m;
    if (codmov) {
        const std::optional<std::optional<MovimentoEditado>> lido = naBase<std::optional<MovimentoEditado>>(
            [c = *codmov](fundos::RepositorioMovimentos& r) { return r.carrega(c); });
        // Not read (its end has been told): the fields as they were, no
        // longer known.
        if (!lido) return;
        m = *lido;
    }
    mostra(m ? *m : MovimentoEditado{});
    const QModelIndex i = DBGrid1->currentIndex();
    // The fund's name comes from the list row, which saves a second reading; MovimentoEditado is
    // not asked for it.
    LblNomeFundo->setText(m && i.isValid() ? lista_[static_cast<std::size_t>(i.row())].nomeFundo : QString());
}

// Puts a movement in the fields, the counterpart of formulario. It sets neither codmovEdicao_ nor
// LblNomeFundo, which are left to the callers. A new field needs a line in both methods, or saving
// an altered record would not carry its value.
void TFrmRIRPP::mostra(const MovimentoEditado& m) {
    EdCodFI->setText(m.codfi);
    campos::mostraValor(EdpercInv, m.percInvestido);
    campos::mostraValor(EdResgate, m.resgate);
    campos::mostraValor(EdReinvestimento, m.reinvestimento);
    campos::mostraValor(EdRendPeriodo, m.rendimentoPeriodo);
    campos::mostraValor(EdTotalRend, m.rendimentoTotal);
    campos::mostraValor(EdSaldo, m.saldo);
    EdNumApr->setText(m.numeroApr);
    campos::mostraValor(EdVlrRisco, m.valueAtRisk);
    campos::mostraValor(EdVolatilidade, m.volatilidade);
    campos::mostraValor(EdProvisionamento, m.provisionamento);
    campos::mostraValor(EdQtdCotas, m.qtdCotas);
    campos::mostraValor(EdVlrUnitCota, m.valorUnitCota);
    EdQtdCotistas->setText(m.qtdCotistas);
    campos::mostraValor(EdPatrimonio, m.patrimonio);
    EdFatoRelevante->setText(m.fatoRelevante);
    EdObservacao->setText(m.observacao);
    campos::poeCombo(EdMes, meses(), m.mes);
}

// Collects the fields as a movement to check or save. The code comes from codmovEdicao_, not from
// the grid, so it is 0 for an inclusion even while a row is selected. Text fields are trimmed.
MovimentoEditado TFrmRIRPP::formulario() const {
    MovimentoEditado m;
    m.codmov = codmovEdicao_;
    m.codfi = EdCodFI->text().trimmed();
    m.percInvestido = campos::textoValor(EdpercInv);
    m.resgate = campos::textoValor(EdResgate);
    m.reinvestimento = campos::textoValor(EdReinvestimento);
    m.rendimentoPeriodo = campos::textoValor(EdRendPeriodo);
    m.rendimentoTotal = campos::textoValor(EdTotalRend);
    m.saldo = campos::textoValor(EdSaldo);
    m.numeroApr = EdNumApr->text().trimmed();
    m.valueAtRisk = campos::textoValor(EdVlrRisco);
    m.volatilidade = campos::textoValor(EdVolatilidade);
    m.provisionamento = campos::textoValor(EdProvisionamento);
    m.qtdCotas = campos::textoValor(EdQtdCotas);
    m.valorUnitCota = campos::textoValor(EdVlrUnitCota);
    m.qtdCotistas = EdQtdCotistas->text().trimmed();
    m.patrimonio = campos::textoValor(EdPatrimonio);
    m.fatoRelevante = EdFatoRelevante->text().trimmed();
    m.observacao = EdObservacao->text().trimmed();
    m.mes = campos::valorCombo(EdMes, meses());
    return m;
}

// Maps the field named by a failed check to its widget. With no default label, compilers can warn
// about an enumerator without a case; such a value gives nullptr, and BtnOkClick then leaves the
// focus alone.
QWidget* TFrmRIRPP::controle(CampoMovimento campo) const {
    using C = CampoMovimento;
    switch (campo) {
    case C::Fundo:
        return EdCodFI;
    case C::PercInvestido:
        return EdpercInv;
    case C::Resgate:
        return EdResgate;
    case C::Reinvestimento:
        return EdReinvestimento;
    case C::RendimentoPeriodo:
        return EdRendPeriodo;
    case C::RendimentoTotal:
        return EdTotalRend;
    case C::Saldo:
        return EdSaldo;
    case C::NumeroApr:
        return EdNumApr;
    case C::ValueAtRisk:
        return EdVlrRisco;
    case C::Volatilidade:
        return EdVolatilidade;
    case C::Provisionamento:
        return EdProvisionamento;
    case C::QtdCotas:
        return EdQtdCotas;
    case C::ValorUnitCota:
        return EdVlrUnitCota;
    case C::QtdCotistas:
        return EdQtdCotistas;
    case C::Patrimonio:
        return EdPatrimonio;
    case C::Mes:
        return EdMes;
    }
    return nullptr;
}

// ---- commands ------------------------------------------------------------------

void TFrmRIRPP::BtnIncluirClick() {
    if (!releitura_->emDia()) return;
    const std::optional<bool> haFundos =
        naBase<bool>([](fundos::RepositorioMovimentos& r) { return r.haFundos(); });
    // Nothing read stops here. A reading that finds no funds opens the cadastre instead, and the
    // inclusion does not go on afterwards: the user gives the command again.
    if (!haFundos) return;
    if (!*haFundos) {
        campos::aviso(tx::SemFundos);
        BtnFundoClick();
        return;
    }
    // Clears the code of any earlier edit, so that formulario cannot hand over an existing
    // record's code for the new one.
    codmovEdicao_ = 0;
    MovimentoEditado novo;
    // The listed number fields start at "0" rather than blank; the loop writes through pointers to
    // the members.
    for (QString* z : {&novo.percInvestido, &novo.resgate, &novo.reinvestimento, &novo.rendimentoPeriodo,
                       &novo.rendimentoTotal, &novo.saldo, &novo.valueAtRisk, &novo.volatilidade,
                       &novo.qtdCotas, &novo.valorUnitCota, &novo.provisionamento})
        *z = QStringLiteral("0");
    // Shown before the edit state is entered: modoEdicao looks up the fund typed in EdCodFI, and
    // would otherwise apply the category of the movement shown before.
    mostra(novo);
    modoEdicao(true);
    // mostra does not touch this label, which still names the former row's fund.
    LblNomeFundo->clear();
    EdCodFI->setFocus();
}

void TFrmRIRPP::BtnAlterarClick() {
    if (!releitura_->emDia()) return;
    const auto codmov = codmovAtual();
    if (!codmov) {
        campos::aviso(QStringLiteral("Não há registros para alterar!!!"));
        return;
    }
    // The fields are not loaded again: they already show the current row, as the emDia test above
    // requires. Only the code to save under is missing.
    codmovEdicao_ = *codmov;
    modoEdicao(true);
    EdCodFI->setFocus();
}

void TFrmRIRPP::BtnOkClick() {
    if (!releitura_->emDia()) return;
    // Tested after emDia, because the rereading it can start takes the window out of the edit
    // state; there is then nothing left to save.
    if (!editando_) return;
    // A number typed and not yet read (Confirmar by its key).
    if (!voxa::ui::camposConferem(corpo())) return;
    // Copied before the job, so the worker checks and saves these same values without going to the
    // widgets.
    const MovimentoEditado m = formulario();
    // The checks (a movement of the fund in the month among them) and the
    // save, on the window's worker.
    struct Gravacao {
        // At most one of falha and erro is set. Both empty means saved, and only then does codmov
        // hold the record's code.
        std::optional<fundos::FalhaMovimento> falha;
        std::optional<QString> erro;
        std::int64_t codmov = 0;
    };
    const std::optional<Gravacao> g = naBase<Gravacao>(
        [m](fundos::RepositorioMovimentos& r) {
            Gravacao feito;
            // The rules get the month lookup as a callback on the same repository the save uses. A
            // failed check returns before anything is written.
            feito.falha =
                fundos::confereMovimento(m, [&r](const MovimentoEditado& x) { return r.existeNoMes(x); });
            if (feito.falha) return feito;
            feito.erro = campos::falhaDe([&] { feito.codmov = r.salva(m); });
            return feito;
        },
        db::TipoDeTrabalho::Escrita);
    // This and the two failure exits below keep the edit state and the typed values, so the user
    // can correct them and confirm again.
    if (!g) return;
    if (const auto& falha = g->falha) {
        campos::aviso(falha->mensagem);
        if (QWidget* w = controle(falha->campo)) w->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (g->erro) {
        campos::erro(QStringLiteral("Erro ao Salvar o Registro!!!") + QChar(13) + QStringLiteral("Erro: ") +
                     *g->erro);
        return;
    }
    const std::int64_t codmov = g->codmov;
    // The edit state ends before the list is read, as that reading overwrites the fields. The
    // saved code then selects its row wherever the list puts it, and the message comes last, over
    // the updated window.
    modoEdicao(false);
    codmovEdicao_ = 0;
    recarregaLista(codmov);
    campos::informa(fundos::texto::SalvoComSucesso);
}

void TFrmRIRPP::BtnCancelClick() {
    modoEdicao(false);
    codmovEdicao_ = 0;
    // Drops what was typed by reading the current row's record again. After a cancelled inclusion
    // this brings back the movement the grid stands on.
    carregaAtual();
}

void TFrmRIRPP::BtnExcluirClick() {
    if (!releitura_->emDia()) return;
    // Taken before the question, so the deletion goes to the record that was current when the
    // command was given.
    const auto codmov = codmovAtual();
    if (!codmov) {
        campos::aviso(QStringLiteral("Não há registros para Excluir!!!"));
        return;
    }
    if (!askYesNo(QStringLiteral("Deseja realmente excluir o registro?"))) return;
    // The failure's text (none: deleted), from the window's worker.
    using Falha = std::optional<QString>;
    const std::optional<Falha> erro = naBase<Falha>(
        [c = *codmov](fundos::RepositorioMovimentos& r) { return campos::falhaDe([&] { r.exclui(c); }); },
        db::TipoDeTrabalho::Escrita);
    // Two levels: an empty outer value means the job did not end well and has been told; an inner
    // text is the deletion's error; an empty inner value means deleted.
    if (!erro) return;
    if (*erro) {
        campos::erro(QStringLiteral("Erro ao Excluir o Registro!!!") + QChar(13) + QStringLiteral("Erro: ") +
                     **erro);
        return;
    }
    // The deleted row cannot be selected again, so the grid goes to the first one, or the fields
    // go blank if none is left.
    recarregaLista();
    campos::informa(fundos::texto::ExcluidoComSucesso);
}

void TFrmRIRPP::BtnLocalizarClick() {
    TFrmLocFundoInvestMov f(con_, this);
    if (f.exec() != QDialog::Accepted) return;
    // The whole list is read again, not just searched, so a movement recorded since the last
    // reading can also be selected.
    if (const auto codmov = f.codmov()) recarregaLista(*codmov);
}

void TFrmRIRPP::BtnFundoClick() {
    TFrmCadFundoInv f(con_, this);
    f.exec();
}

// Serves both the button and EdCodFIExit. Whether the lookup was accepted or cancelled, the code
// now in the field is checked. If 999 names no fund and the lookup is cancelled, the field is
// cleared, and the next exit passes because it is empty.
void TFrmRIRPP::btncadfundoClick() {
    TFrmLocFundoInvest f(con_, this);
    if (f.exec() == QDialog::Accepted)
        if (const auto codfi = f.codfi()) EdCodFI->setText(QString::number(*codfi));
    // A code that names no fund is not kept: the user can leave the field.
    const auto fundo = fundoDigitado();
    if (!fundo) return; // not read: its end has been told
    if (*fundo) {
        LblNomeFundo->setText((*fundo)->nome);
        aplicaCategoria((*fundo)->categoria);
    } else {
        EdCodFI->clear();
        LblNomeFundo->clear();
    }
    EdCodFI->setFocus();
}

// ---- field events ----------------------------------------------------------------

void TFrmRIRPP::aplicaCategoria(int categoria) {
    // For a category without risk, the rule works on a copy of the form and only the two risk
    // fields are written back, leaving the others as typed. Going on to a fund with risk enables
    // them again but does not restore their former values.
    const bool semRisco = fundos::semRisco(categoria);
    if (semRisco) {
        MovimentoEditado m = formulario();
        fundos::aplicaCategoria(m, categoria);
        campos::mostraValor(EdVlrRisco, m.valueAtRisk);
        campos::mostraValor(EdVolatilidade, m.volatilidade);
    }
    // Outside the edit state the two fields must stay locked, whatever the category.
    if (editando_) {
        EdVlrRisco->setEnabled(!semRisco);
        EdVolatilidade->setEnabled(!semRisco);
    }
}

void TFrmRIRPP::EdCodFIExit() {
    // An empty code passes, so the user can leave the field without choosing a fund.
    if (!editando_ || EdCodFI->text().trimmed().isEmpty()) return;
    const auto lido = fundoDigitado();
    // Not read (its end has been told): no lookup opens.
    if (!lido) return;
    // The inner optional: empty when the code names no fund, which opens the lookup;
    // btncadfundoClick then sets the name and category itself.
    const auto& f = *lido;
    if (!f) {
        btncadfundoClick();
        return;
    }
    LblNomeFundo->setText(f->nome);
    aplicaCategoria(f->categoria);
}

void TFrmRIRPP::EdMesExit() {
    if (!editando_) return;
    const QString mm = campos::valorCombo(EdMes, meses());
    // No month chosen is not refused here; the user can move on.
    if (mm.isEmpty()) return;
    const std::optional<int> exercicio =
        naBase<int>([](fundos::RepositorioMovimentos& r) { return r.exercicio(); });
    // The month is judged against the year stored in the database. If that year could not be read,
    // the month is let through.
    if (!exercicio || fundos::mesValidoNoExercicio(mm, *exercicio)) return;
    campos::aviso(tx::Mes2015);
    campos::voltaFoco(EdMes);
}

} // namespace voxa::monthly::ui
