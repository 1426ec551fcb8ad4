// The planning file viewer (see FrmVisualizaPlanejamento.h).
#include "planning/ui/FrmVisualizaPlanejamento.h"

#include "core/base/Dialogs.h"
#include "planning/visualiza/ModeloTabela.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::ui {

using visualiza::Coluna;
using visualiza::DocumentoPlanejamento;
using visualiza::ModeloTabela;
using visualiza::Registro;
using visualiza::Tabela;

namespace {

// Shows three kinds of planning document, one per tab, as read-only grids over the tables read
// from an XML file. FrmVisualizaPlanejamento settles the path and calls abre on the tab's
// AbaVisualiza, which reads the file into registro_ and passes pointers to its tables to the
// models. Row changes in a master grid then fill the detail grids, or the law's labels, from the
// records nested in the current one. Since registro_ owns those tables, a new read must be
// followed at once by mostra. Which grids a tab has depends on its document, and the members for
// the others stay null.
const auto kDinheiro = visualiza::formataDinheiro;
const auto kPrograma = visualiza::formataCodigoPrograma;
const auto kDecimal = visualiza::formataDecimal;

// An amount's column: the Brazilian form, to the right.
Coluna dinheiro(const QString& campo, const QString& titulo) {
    return {campo, titulo, kDinheiro, Qt::AlignRight | Qt::AlignVCenter};
}
// A quantity's or index's column: the Brazilian form with its decimals, to
// the right.
Coluna decimal(const QString& campo, const QString& titulo) {
    return {campo, titulo, kDecimal, Qt::AlignRight | Qt::AlignVCenter};
}

// A long text keeps at most this width; the user widens it at will.
constexpr int kLarguraMaxima = 420;

// Columns as wide as their title and values, again whenever the grid shows
// another table.
QTableView* grade(QWidget* dono, const QString& nome, ModeloTabela* modelo) {
    auto* g = new QTableView(dono);
    g->setObjectName(nome);
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setWordWrap(false);
    QHeaderView* h = g->horizontalHeader();
    h->setStretchLastSection(true);
    h->setMaximumSectionSize(kLarguraMaxima);
    h->setSectionResizeMode(QHeaderView::Interactive);
    // The grid is the connection's context object, so the lambda is dropped when the grid is
    // destroyed, even if the model outlives it.
    QObject::connect(modelo, &QAbstractItemModel::modelReset, g, [g] { g->resizeColumnsToContents(); });
    // No reset has happened yet, so this first call fits the columns to their titles.
    g->resizeColumnsToContents();
    return g;
}

// The two layouts name their fields differently, so loa picks the whole set. The LOA code goes
// through kPrograma, which shows "12" as "0012"; the PPA code has no formatter here.
std::vector<Coluna> colunasPrograma(bool loa) {
    if (loa)
        return {{u"CodigoPrograma"_s, u"Programa"_s, kPrograma},
                {u"Orgao"_s, u"Entidade Audesp"_s, {}},
                dinheiro(u"CustoAnualPrograma"_s, u"Custo Programa"_s)};
    return {{u"CodigoPrograma"_s, u"Programa"_s, {}},
            {u"Orgao"_s, u"Órgão"_s, {}},
            {u"UO"_s, {}, {}},
            {u"UE"_s, {}, {}},
            dinheiro(u"CustoTotalPrograma"_s, u"Custo Total Programa"_s)};
}

std::vector<Coluna> colunasIndicador(bool loa) {
    if (loa)
        return {{u"CodigoIndicador"_s, u"Indicador"_s, {}},
                decimal(u"IndiceRecente"_s, u"Indice Recente"_s),
                decimal(u"IndiceFuturo"_s, u"Indice Futuro"_s)};
    std::vector<Coluna> c{{u"CodigoIndicador"_s, u"Cód.Indicador"_s, {}},
                          decimal(u"IndiceRecente"_s, u"Ind. Recente"_s),
                          decimal(u"IndiceFuturo"_s, u"Ind. Futuro"_s)};
    // The yearly quantities are separate fields: a = 1 gives QuantidadeAno1 under the title
    // "Qtd.Ano 1", and so on to year 4.
    for (int a = 1; a <= 4; ++a)
        c.push_back(decimal(u"QuantidadeAno%1"_s.arg(a), u"Qtd.Ano %1"_s.arg(a)));
    return c;
}

std::vector<Coluna> colunasAcao(bool loa) {
    if (loa)
        return {{u"Orgao"_s, u"Ent.Audesp"_s, {}},
                {u"UO"_s, {}, {}},
                {u"UE"_s, {}, {}},
                {u"FuncaoGoverno"_s, u"Função"_s, {}},
                {u"SubfuncaoGoverno"_s, u"SubFunção"_s, {}},
                {u"CodigoAcao"_s, u"Projativ"_s, {}},
                decimal(u"QuantidadeMetaFisica"_s, u"Meta Fisica"_s),
                dinheiro(u"ValorCustoFinanceiro"_s, u"Custo Financeiro"_s)};
    std::vector<Coluna> c{{u"Orgao"_s, u"Orgão"_s, {}},
                          {u"UO"_s, {}, {}},
                          {u"UE"_s, {}, {}},
                          {u"CodigoAcao"_s, u"Projativ"_s, {}}};
    // Each year adds a goal and a cost side by side. The field names must match those leElemento
    // builds: it puts "MFCFAno1_" before the names found inside that group, because the four
    // groups would otherwise write to the same fields.
    for (int a = 1; a <= 4; ++a) {
        c.push_back(decimal(u"MFCFAno%1_QuantidadeMetaFisica"_s.arg(a), u"Meta Fisica Ano %1"_s.arg(a)));
        c.push_back(dinheiro(u"MFCFAno%1_ValorCustoFinanceiro"_s.arg(a), u"Vlr. Financ. Ano %1"_s.arg(a)));
    }
    return c;
}

// Programs, and under them the indicators and actions of the selected one.
class GradesProgramas : public QWidget {
public:
    // With loa true the grids take the LOA columns, and detalhe later uses the same flag to choose
    // the nested tables, so columns and records come from one layout.
    GradesProgramas(QWidget* dono, const QString& nome, bool loa)
        : QWidget(dono)
        , programas_(new ModeloTabela(colunasPrograma(loa), this))
        , metas_(new ModeloTabela(colunasIndicador(loa), this))
        , acoes_(new ModeloTabela(colunasAcao(loa), this))
        , loa_(loa) {
        setObjectName(nome);
        auto* v = new QVBoxLayout(this);
        // Puts a grid in a titled box. The grid is created with this widget as parent, and adding
        // it to the box's layout moves it under the box. The equal stretch shares the height among
        // the three boxes.
        const auto grupo = [&](const QString& titulo, QTableView* g) {
            auto* box = new QGroupBox(titulo, this);
            auto* l = new QVBoxLayout(box);
            l->addWidget(g);
            v->addWidget(box, 1);
        };
        gradeProgramas_ = grade(this, u"grdProgramas"_s, programas_);
        grupo(u"Programas"_s, gradeProgramas_);
        grupo(u"Metas"_s, grade(this, u"grdMetas"_s, metas_));
        grupo(u"Ações"_s, grade(this, u"grdAcoes"_s, acoes_));
        // Connected after grade has set the model, since setModel gives the view a new selection
        // model and a connection to an earlier one would be lost. The signal reports a change of
        // row, so moving between columns does not refill the details.
        connect(gradeProgramas_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& atual) { detalhe(atual.row()); });
    }

    void mostra(const Tabela* programas) {
        programas_->mostra(programas);
        // Empties the details before a row is chosen. With no programs no row change follows, and
        // the indicators and actions of the previous file would stay on screen.
        detalhe(-1);
        // Making row 0 current fires currentRowChanged, which calls detalhe(0); no direct call is
        // needed.
        if (programas_->rowCount() > 0) gradeProgramas_->setCurrentIndex(programas_->index(0, 0));
    }

private:
    // Fills the indicator and action grids for one program. A negative row, a row past the end or
    // a missing table empties both, so callers may pass -1 to clear them.
    void detalhe(int linha) {
        const Tabela* t = programas_->tabela();
        if (!t || linha < 0 || linha >= static_cast<int>(t->registros.size())) {
            metas_->mostra(nullptr);
            acoes_->mostra(nullptr);
            return;
        }
        const Registro& p = t->registros[linha];
        // A program without such records yields the shared empty table of Registro::tabela, so the
        // address is valid and the grid is simply empty.
        metas_->mostra(&p.tabela(loa_ ? u"IndicadorAnual"_s : u"IndicadorPlurianual"_s));
        acoes_->mostra(&p.tabela(loa_ ? u"AcaoDoProgramaLOA"_s : u"AcaoDoProgramaPPA"_s));
    }

    ModeloTabela* programas_;
    ModeloTabela* metas_;
    ModeloTabela* acoes_;
    QTableView* gradeProgramas_ = nullptr;
    // Chosen at construction and must agree with the document the tables come from, as the nested
    // names differ: IndicadorAnual for the LOA, IndicadorPlurianual for the PPA.
    bool loa_;
};

// One head value: its caption, the field of the root record it shows, the object name of its
// label, and whether it is an amount to be formatted.
struct Cabeca {
    QString rotulo, campo, nome;
    bool dinheiro;
};

} // namespace

// One tab: its head, path box and buttons, head values and grids.
class AbaVisualiza : public QWidget {
public:
    AbaVisualiza(QWidget* dono, DocumentoPlanejamento d, const QString& nomeCaminho)
        : QWidget(dono)
        , doc_(d) {
        // True for both LOA documents, which share the program grids. What belongs to the updated
        // LOA alone is tested on d itself.
        const bool loa = d != DocumentoPlanejamento::PpaAtualizado;
        auto* v = new QVBoxLayout(this);
        auto* topo = new QHBoxLayout;
        abrir_ = new QPushButton(u"&Abrir Arquivo"_s, this);
        abrir_->setObjectName(u"btnAbrir"_s);
        abrir_->setAutoDefault(false);
        topo->addWidget(abrir_);
        topo->addWidget(new QLabel(u"Arquivo XML"_s, this));
        caminho_ = new QLineEdit(this);
        caminho_->setObjectName(nomeCaminho);
        // The user cannot type here; localiza fills in the path, and abre reads it back from this
        // box.
        caminho_->setReadOnly(true);
        topo->addWidget(caminho_, 1);
        localiza_ = new QToolButton(this);
        localiza_->setObjectName(u"btnLocaliza"_s);
        localiza_->setText(u"..."_s);
        localiza_->setToolTip(u"Localiza Arquivo XML"_s);
        topo->addWidget(localiza_);
        v->addLayout(topo);

        std::vector<Cabeca> cab{
            {u"Qtd.Programas:"_s, u"QuantidadeProgramas"_s, u"lblQtdProgramas"_s, false},
            {u"Valor Total dos Programas:"_s, u"DespesaTotalProgramas"_s, u"lblTotalProgramas"_s, true},
            {u"Valor Total das Ações:"_s, u"DespesaTotalAcoes"_s, u"lblTotalAcoes"_s, true}};
        if (d == DocumentoPlanejamento::PpaAtualizado)
            cab.push_back(
                {u"Previsão de Receita:"_s, u"PrevisaoTotalReceitas"_s, u"lblPrevisaoReceita"_s, true});
        if (d == DocumentoPlanejamento::LoaAtualizada) {
            const Cabeca mais[] = {
                {u"Receita Prevista:"_s, u"ReceitaPrevista"_s, u"lblReceitaPrevista"_s, true},
                {u"Suplementado Anulação:"_s, u"TotalSuplementacaoAnulacao"_s, u"lblSuplAnulacao"_s, true},
                {u"Suplementado Excesso:"_s, u"TotalSuplementacaoExcesso"_s, u"lblSuplExcesso"_s, true},
                {u"Suplementado Superávit:"_s, u"TotalSuplementacaoSuperavit"_s, u"lblSuplSuperavit"_s, true},
                {u"Especial Anulação:"_s, u"TotalEspecialAnulacao"_s, u"lblEspAnulacao"_s, true},
                {u"Especial Excesso:"_s, u"TotalEspecialExcesso"_s, u"lblEspExcesso"_s, true},
                {u"Especial Superávit:"_s, u"TotalEspecialSuperavit"_s, u"lblEspSuperavit"_s, true},
            };
            // The updated LOA thus ends up with ten head values, against three for the initial LOA
            // and four for the PPA.
            cab.insert(cab.end(), std::begin(mais), std::end(mais));
        }
        auto* valores = new QGridLayout;
        // Lays out two caption and value pairs per row. Item 3 goes to row 1, with its caption in
        // column 2 and its value in column 3; item 4 starts row 2 at column 0.
        for (size_t i = 0; i < cab.size(); ++i) {
            auto* valor = new QLabel(this);
            valor->setObjectName(cab[i].nome);
            // A QLabel otherwise guesses whether its text is rich text, and a value from the file
            // that looks like markup would not show as written.
            valor->setTextFormat(Qt::PlainText);
            valores->addWidget(new QLabel(cab[i].rotulo, this), static_cast<int>(i / 2),
                               static_cast<int>(i % 2) * 2);
            valores->addWidget(valor, static_cast<int>(i / 2), static_cast<int>(i % 2) * 2 + 1);
            // Keeps the description with its label, so mostra can fill the head without knowing
            // which document the tab holds.
            cabeca_.push_back({cab[i], valor});
        }
        v->addLayout(valores);

        auto* sub = new QTabWidget(this);
        sub->setObjectName(u"subAbas"_s);
        // mostra depends on this choice: naoContinuados_ exists for the two LOA documents,
        // alteracoes_ and the law's labels for the updated LOA, and receitas_ for the PPA.
        if (loa) {
            continuados_ = new GradesProgramas(sub, u"continuados"_s, true);
            naoContinuados_ = new GradesProgramas(sub, u"naoContinuados"_s, true);
            sub->addTab(continuados_, u"Programas Continuado"_s);
            sub->addTab(naoContinuados_, u"Programas não Continuado"_s);
            if (d == DocumentoPlanejamento::LoaAtualizada) {
                auto* pagina = new QWidget(sub);
                auto* pv = new QVBoxLayout(pagina);
                std::vector<Coluna> c{{u"Finalidade"_s, {}, {}},
                                      dinheiro(u"SuplementacaoAnulacao"_s, u"Suplementação Anulação"_s),
                                      dinheiro(u"SuplementacaoExcesso"_s, u"Suplementação Excesso"_s),
                                      dinheiro(u"SuplementacaoSuperavit"_s, u"Suplementação Superávit"_s),
                                      dinheiro(u"EspecialAnulacao"_s, u"Especial Anulação"_s),
                                      dinheiro(u"EspecialExcesso"_s, u"Especial Excesso"_s),
                                      dinheiro(u"EspecialSuperavit"_s, u"Especial Superávit"_s)};
                // The tab owns the model while the grid sits in the page, so the model is reached
                // through alteracoes_ and the grid through gradeAlteracoes_.
                alteracoes_ = new ModeloTabela(std::move(c), this);
                auto* g = grade(pagina, u"grdAltOrc"_s, alteracoes_);
                pv->addWidget(g, 1);
                auto* lei = new QHBoxLayout;
                lei->addWidget(new QLabel(u"Legislação:"_s, pagina));
                leiTipo_ = new QLabel(pagina);
                leiTipo_->setObjectName(u"lblLegisTipo"_s);
                leiNumero_ = new QLabel(pagina);
                leiNumero_->setObjectName(u"lblLegisNumero"_s);
                lei->addWidget(leiTipo_);
                lei->addWidget(new QLabel(u"/"_s, pagina));
                lei->addWidget(leiNumero_);
                lei->addStretch();
                pv->addLayout(lei);
                sub->addTab(pagina, u"Alterações Orçamentárias"_s);
                // The law shown under the grid follows the current budget change, in the same way
                // as a program's details.
                connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                        [this](const QModelIndex& atual) { leiDaAlteracao(atual.row()); });
                gradeAlteracoes_ = g;
            }
        } else {
            // The PPA has one program tab and a revenue grid. The revenue grid has no details, so
            // no row signal is connected for it.
            continuados_ = new GradesProgramas(sub, u"continuados"_s, false);
            sub->addTab(continuados_, u"Programas Continuado"_s);
            auto* pagina = new QWidget(sub);
            auto* pv = new QVBoxLayout(pagina);
            std::vector<Coluna> c{{u"Tipo"_s, {}, {}},
                                  {u"Codigo"_s, u"Receita"_s, {}},
                                  {u"ReceitaDeducao"_s, u"Dedução"_s, {}}};
            for (int a = 1; a <= 4; ++a)
                c.push_back(dinheiro(u"ValorAno%1"_s.arg(a), u"Valor Ano %1"_s.arg(a)));
            receitas_ = new ModeloTabela(std::move(c), this);
            auto* box = new QGroupBox(u"Receitas"_s, pagina);
            auto* bl = new QVBoxLayout(box);
            bl->addWidget(grade(box, u"grdReceitas"_s, receitas_));
            pv->addWidget(box);
            sub->addTab(pagina, u"Estimativa de Receita"_s);
        }
        v->addWidget(sub, 1);
    }

    QPushButton* abrir_ = nullptr;
    QToolButton* localiza_ = nullptr;
    QLineEdit* caminho_ = nullptr;

    // "&Abrir Arquivo": the file read again; a message and an empty tab
    // when it cannot be shown.
    void abre() {
        visualiza::Leitura l = visualiza::lePlanejamento(caminho_->text(), doc_);
        // The record is replaced on failure too: lePlanejamento leaves it empty when it reports an
        // error, and that is what empties the tab. The old record is destroyed here while the
        // models were last given its tables, so nothing may come between this line and mostra.
        registro_ = std::make_unique<Registro>(std::move(l.registro));
        mostra();
        // Told after mostra, so the tab has dropped the previous file's values before the message
        // comes up.
        if (l.erro) showWarning(*l.erro, u"Atenção"_s);
    }

private:
    // Hands the tables of registro_ to every model the tab has. A model added to the tab must be
    // given its table here as well, or it would keep the one from the record abre has destroyed.
    void mostra() {
        const Registro& r = *registro_;
        for (auto& [c, rotulo] : cabeca_) {
            const QString v = r.valor(c.campo);
            // A field missing from the file comes back as an empty text and leaves its label
            // blank.
            rotulo->setText(c.dinheiro && !v.isEmpty() ? kDinheiro(v) : v);
        }
        // The PPA returns early because naoContinuados_ is null in its tab.
        if (doc_ == DocumentoPlanejamento::PpaAtualizado) {
            continuados_->mostra(&r.tabela(u"ProgramaContinuado"_s));
            receitas_->mostra(&r.tabela(u"EstimativaReceitasPPA"_s));
            return;
        }
        continuados_->mostra(&r.tabela(u"ProgramaContinuadoAnual"_s));
        naoContinuados_->mostra(&r.tabela(u"ProgramaNaoContinuado"_s));
        // Null in the initial LOA's tab.
        if (alteracoes_) {
            alteracoes_->mostra(&r.tabela(u"DemonstrativoAltOrcam"_s));
            // Blanks the law first, since an empty table brings no row change to do it.
            leiDaAlteracao(-1);
            if (alteracoes_->rowCount() > 0) gradeAlteracoes_->setCurrentIndex(alteracoes_->index(0, 0));
        }
    }

    // Shows the type and number of the law behind one budget change. Legislacao is read as a
    // repeating table, and the first record is the one shown. A row of -1, a row past the end or a
    // change without a law leaves both labels blank.
    void leiDaAlteracao(int linha) {
        const Tabela* t = alteracoes_->tabela();
        const Registro* lei = nullptr;
        if (t && linha >= 0 && linha < static_cast<int>(t->registros.size())) {
            const Tabela& leis = t->registros[linha].tabela(u"Legislacao"_s);
            if (!leis.registros.empty()) lei = &leis.registros.front();
        }
        leiTipo_->setText(lei ? lei->valor(u"Tipo"_s) : QString());
        leiNumero_->setText(lei ? lei->valor(u"Numero"_s) : QString());
    }

    DocumentoPlanejamento doc_;
    // Owns the tables that mostra passes on by address, and starts as an empty record rather than
    // null.
    std::unique_ptr<Registro> registro_ = std::make_unique<Registro>();
    // Filled once by the constructor, in display order, and walked by mostra.
    std::vector<std::pair<Cabeca, QLabel*>> cabeca_;
    GradesProgramas* continuados_ = nullptr;
    GradesProgramas* naoContinuados_ = nullptr;
    ModeloTabela* receitas_ = nullptr;
    // Doubles as the test for the updated LOA: gradeAlteracoes_, leiTipo_ and leiNumero_ are set
    // together with it.
    ModeloTabela* alteracoes_ = nullptr;
    QTableView* gradeAlteracoes_ = nullptr;
    QLabel* leiTipo_ = nullptr;
    QLabel* leiNumero_ = nullptr;
};

FrmVisualizaPlanejamento::FrmVisualizaPlanejamento(OpcoesVisualiza opcoes, QWidget* parent)
    : QDialog(parent)
    , opcoes_(std::move(opcoes)) {
    setObjectName(u"FrmVisualizaPlanejamento"_s);
    setWindowTitle(u"Visualiza Arquivos Planejamento"_s);
    auto* v = new QVBoxLayout(this);
    abas_ = new QTabWidget(this);
    abas_->setObjectName(u"abas"_s);
    const struct {
        DocumentoPlanejamento d;
        QString titulo, caminho;
    } abas[] = {
        {DocumentoPlanejamento::PpaAtualizado, u"PPA Atualizado"_s, u"edcaminhoppaat"_s},
        {DocumentoPlanejamento::LoaInicial, u"LOA Inicial"_s, u"Edcaminho"_s},
        {DocumentoPlanejamento::LoaAtualizada, u"LOA Atualizada"_s, u"edcaminholoaat"_s},
    };
    for (const auto& a : abas) {
        auto* aba = new AbaVisualiza(abas_, a.d, a.caminho);
        // The document's enum value is the index, so its values must stay within the three slots
        // of aba_, and a fourth document would need a larger array. The tab widget owns the tabs;
        // aba_ merely points at them.
        aba_[static_cast<size_t>(a.d)] = aba;
        abas_->addTab(aba, a.titulo);
        // The document is copied into the lambda, because the loop variable and the array behind
        // it are gone when the button is clicked.
        connect(aba->abrir_, &QPushButton::clicked, this, [this, d = a.d] { abrir(d); });
        connect(aba->localiza_, &QToolButton::clicked, this, [this, d = a.d] { localiza(d); });
    }
    v->addWidget(abas_, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    auto* fechar = new QPushButton(u"&Fechar"_s, this);
    fechar->setObjectName(u"btnFechar"_s);
    fechar->setAutoDefault(false);
    rodape->addWidget(fechar);
    v->addLayout(rodape);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    resize(980, 680);
}

FrmVisualizaPlanejamento::~FrmVisualizaPlanejamento() = default;

// Folder and name are settled separately. If the tab holds "/a/x.xml" and "/a" no longer exists,
// the proposal is "x.xml" in the next folder that does.
QString FrmVisualizaPlanejamento::arquivoProposto(DocumentoPlanejamento d) const {
    const QString atual = aba_[static_cast<size_t>(d)]->caminho_->text().trimmed();
    QString pasta;
    // The first candidate that is an existing folder wins. Blank ones are skipped, as when the tab
    // has no file or nothing has been chosen yet in this window.
    for (const QString& p :
         {atual.isEmpty() ? QString() : QFileInfo(atual).absolutePath(), ultimaPasta_, opcoes_.pasta})
        if (!p.trimmed().isEmpty() && QFileInfo(p).isDir()) {
            pasta = p;
            break;
        }
    if (pasta.isEmpty()) pasta = QDir::homePath();
    // nomeArquivo may be unset, and calling an empty std::function throws, hence the test before
    // the call.
    const QString nome = !atual.isEmpty()      ? QFileInfo(atual).fileName()
                         : opcoes_.nomeArquivo ? opcoes_.nomeArquivo(d)
                                               : QString();
    // With no name to propose, the trailing slash marks the text as a folder, so its last part is
    // not taken for a file name.
    return nome.isEmpty() ? QDir(pasta).absolutePath() + u'/' : QDir(pasta).filePath(nome);
}

void FrmVisualizaPlanejamento::localiza(DocumentoPlanejamento d) {
    const QString proposto = arquivoProposto(d);
    const QString escolhido =
        opcoes_.localiza
            ? opcoes_.localiza(this, proposto)
            : QFileDialog::getOpenFileName(this, u"Localiza Arquivo XML"_s, proposto, u"XML (*.xml *.XML)"_s);
    // An empty answer means the dialog was cancelled; the path, the remembered folder and the
    // tables on screen stay as they were.
    if (escolhido.isEmpty()) return;
    // Shared by the three tabs, so a tab without a file starts where the last one was found.
    ultimaPasta_ = QFileInfo(escolhido).absolutePath();
    AbaVisualiza* aba = aba_[static_cast<size_t>(d)];
    // The path goes into the box first, as abre reads it from there. It stays even when the file
    // cannot be shown, so "&Abrir Arquivo" can try the same file again.
    aba->caminho_->setText(escolhido);
    aba->abre();
}

void FrmVisualizaPlanejamento::abrir(DocumentoPlanejamento d) {
    AbaVisualiza* aba = aba_[static_cast<size_t>(d)];
    if (aba->caminho_->text().trimmed().isEmpty()) {
        // localiza opens the chosen file itself, so going on to abre would read it twice, or read
        // an empty path after a cancel.
        localiza(d);
        return;
    }
    aba->abre();
}

QLineEdit* FrmVisualizaPlanejamento::caminho(DocumentoPlanejamento d) const {
    return aba_[static_cast<size_t>(d)]->caminho_;
}

} // namespace voxa::planning::ui
