/*
 * Edits one record of settings in a dialog that is either browsing or editing, as editando_ tells.
 * The first showing reads the record through parametros_ and fills the controls; BtnAlterarClick
 * opens them for change, and BtnConfirmarClick collects them with lerControles and saves. The
 * options are tied to the record's fields by position alone, in opcoes_ and in the arrays of
 * mostrarValores and lerControles. salvos_ gathers whether new values were saved or read again,
 * and done() then refreshes the rest of the system as the window closes.
 */
#include "app/ParametrosAudespForm.h"

#include "app/AjudaPath.h"
#include "core/db/Execucao.h"
#include "core/session/TDM.h"
#include "core/writer/Sistema.h"
#include "gui/Excecao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/QtDialogs.h"
#include "gui/ReleituraDaJanela.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace voxa::ui {

// The executor, the worker and the reread all refer to this window or its members. leituras_ must
// be initialized before releitura_, which receives its pointer, and that order is the one of the
// declarations in the class.
TFrmParametrosAudesp::TFrmParametrosAudesp(TDM& dm, QWidget* parent)
    : QDialog(parent)
    , dm_(dm)
    , parametros_(dm.Conexao)
    , leituras_(new db::Execucao(this))
    , releitura_(new ReleituraDaJanela(this, {leituras_}, [this] {
        // The saved values shown in the browse state; the rest of the
        // system reads them again too, as after a save.
        if (!parametros_.abrir()) return;
        // Marks the values as new for done() as well; whatever the controls held is replaced and
        // the window returns to browsing.
        salvos_ = true;
        mostrarValores();
        estadoNavegacao();
    })) {
    parametros_.setExecutor(LeituraNoTrabalhador::executor(*leituras_, this, dm.Conexao.params()));
    setObjectName(QStringLiteral("FrmParametrosAudesp"));
    setWindowTitle(QStringLiteral("Roruze 2010 (Vrs: ") + VERSAO_EXE(QString()) + QStringLiteral(")"));
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Parâmetros"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setStyleSheet(
        QStringLiteral("background: rgb(0,64,128); color: white; font-weight: bold; padding: 4px;"));
    auto* ajuda = new QPushButton(QStringLiteral("?"), this);
    ajuda->setObjectName(QStringLiteral("Image1"));
    ajuda->setFixedWidth(28);
    connect(ajuda, &QPushButton::clicked, this, [this] {
        TFrmAjudaParametros a(this);
        a.exec();
    });
    auto* topo = new QHBoxLayout;
    topo->addWidget(titulo, 1);
    topo->addWidget(ajuda);
    l->addLayout(topo);

    l->addWidget(new QLabel(
        QtDialogs::displayText(QStringLiteral("Cód. \"Audesp\" da Entidade \"Prefeitura\" de \racordo com a "
                                              "estrutura orçamentária do Municipio:")),
        this));
    edPref_ = new QLineEdit(this);
    edPref_->setObjectName(QStringLiteral("edPREF_AUDESP"));
    edPref_->setMaxLength(2);
    // Length and validator keep typing to two digits, 0 to 99. An empty field is only incomplete
    // to the validator, so it can stand and reaches lerControles as an empty string.
    edPref_->setValidator(new QIntValidator(0, 99, edPref_));
    edPref_->setFixedWidth(60);
    l->addWidget(edPref_);

    struct Def {
        const char* coluna;
        const char* titulo;
        const char* rotulo1;
        const char* valor1;
        const char* rotulo2;
        const char* valor2;
    };
    // The order of these rows is the order of opcoes_ and must match the arrays in mostrarValores
    // and lerControles; a row added, removed or moved here alone would show and save values under
    // the wrong field.
    const Def defs[] = {
        {"VINC_AUDESP", "Utiliza Código de Aplicação na Dotação Orçamentária", "SIM", "S", "NÃO", "N"},
        {"ADP_TIPOBALANC", "Gerar Balancetes da Entidade Principal...", "Isoladamente", "I",
         "Agrupados pelo Código da UG do Audesp", "G"},
        {"VINC_CRODES_AUDESP", "Utiliza Código de Aplicação no Cronog.de Desembolso", "SIM", "S", "NÃO", "N"},
        {"VINC_PREVRECORC_AUDESP", "Utiliza Código de Aplicação na Previsão de Arrecadação", "SIM", "S",
         "NÃO", "N"},
        {"INDICADOR_AUDESP", "Gerar Indicador do Programa (Planejamento)...", "Com Acentuação", "C",
         "Sem Acentuação", "S"},
        {"ADP_SOMAMETA", "Meta Fisica da Ação", "Somar todas as Metas da mesma chave da Ação (Default)", "S",
         "Enviar a primeira Meta da chave da Ação", "P"},
    };
    for (const Def& d : defs) {
        Opcao o;
        o.coluna = QString::fromLatin1(d.coluna);
        o.caixa = new QGroupBox(QString::fromUtf8(d.titulo), this);
        o.caixa->setObjectName(QStringLiteral("rg") + o.coluna);
        o.grupo = new QButtonGroup(o.caixa);
        auto* lb = new QHBoxLayout(o.caixa);
        const char* rotulos[] = {d.rotulo1, d.rotulo2};
        for (int i = 0; i < 2; ++i) {
            auto* rb = new QRadioButton(QString::fromUtf8(rotulos[i]), o.caixa);
            // The button's id is its index in valores: for ADP_TIPOBALANC, id 0 stands for "I" and
            // id 1 for "G".
            o.grupo->addButton(rb, i);
            lb->addWidget(rb);
        }
        o.valores = {QString::fromLatin1(d.valor1), QString::fromLatin1(d.valor2)};
        l->addWidget(o.caixa);
        opcoes_ << o;
    }

    auto* botoes = new QHBoxLayout;
    BtnAlterar_ = new QPushButton(QStringLiteral("&Alterar"), this);
    BtnAlterar_->setObjectName(QStringLiteral("BtnAlterar"));
    BtnConfirmar_ = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnConfirmar_->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnCancelar_ = new QPushButton(QStringLiteral("Fecha&r"), this);
    BtnCancelar_->setObjectName(QStringLiteral("BtnCancelar"));
    for (auto* b : {BtnAlterar_, BtnConfirmar_, BtnCancelar_}) {
        // Keeps Enter in the code field from pressing one of these three, as a dialog's buttons
        // are automatic defaults otherwise.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    l->addLayout(botoes);
    connect(BtnAlterar_, &QPushButton::clicked, this, &TFrmParametrosAudesp::BtnAlterarClick);
    connect(BtnConfirmar_, &QPushButton::clicked, this, &TFrmParametrosAudesp::BtnConfirmarClick);
    connect(BtnCancelar_, &QPushButton::clicked, this, &TFrmParametrosAudesp::BtnCancelarClick);
}

// Returns null for a column that is not in the table, so the caller must test the result.
QButtonGroup* TFrmParametrosAudesp::grupo(const QString& coluna) const {
    for (const Opcao& o : opcoes_)
        if (o.coluna == coluna) return o.grupo;
    return nullptr;
}

void TFrmParametrosAudesp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    primeiraExibicao(*this, mostrada_, [this] { FormShow(); });
}

void TFrmParametrosAudesp::FormShow() {
    // Set before the read, so the window counts as shown even when the read fails and it is
    // closed.
    mostrada_ = true;
    // Not read (its end has been told): nothing to show or change.
    if (!parametros_.abrir()) {
        fechaSemLeitura(*this);
        return;
    }
    mostrarValores();
    estadoNavegacao();
}

void TFrmParametrosAudesp::mostrarValores() {
    const mainwin::ValoresParametros& v = parametros_.valores();
    edPref_->setText(v.prefAudesp);
    const QString* valores[] = {&v.vincAudesp,           &v.adpTipoBalanc,   &v.vincCrodesAudesp,
                                &v.vincPrevrecorcAudesp, &v.indicadorAudesp, &v.adpSomaMeta};
    for (int i = 0; i < opcoes_.size(); ++i) {
        // A stored value that is neither of the two gives -1, which matches no button. With "G" in
        // ADP_TIPOBALANC the index is 1 and the second button is checked.
        const int id = static_cast<int>(opcoes_[i].valores.indexOf(*valores[i]));
        // An exclusive group refuses to uncheck its checked button, so without this an unknown
        // value would leave the previous choice on screen.
        opcoes_[i].grupo->setExclusive(false);
        for (QAbstractButton* b : opcoes_[i].grupo->buttons())
            b->setChecked(opcoes_[i].grupo->id(b) == id);
        opcoes_[i].grupo->setExclusive(true);
    }
}

mainwin::ValoresParametros TFrmParametrosAudesp::lerControles() const {
    // Starts from the values held, so a group with no button checked (checkedId -1) keeps its
    // field: an unknown "X" shows as no choice and is saved back as "X" unless the user picks one.
    mainwin::ValoresParametros v = parametros_.valores();
    v.prefAudesp = edPref_->text().trimmed();
    QString* alvos[] = {&v.vincAudesp,           &v.adpTipoBalanc,   &v.vincCrodesAudesp,
                        &v.vincPrevrecorcAudesp, &v.indicadorAudesp, &v.adpSomaMeta};
    for (int i = 0; i < opcoes_.size(); ++i) {
        const int id = opcoes_[i].grupo->checkedId();
        if (id >= 0) *alvos[i] = opcoes_[i].valores.at(id);
    }
    return v;
}

void TFrmParametrosAudesp::estadoNavegacao() {
    // This flag decides what BtnCancelar does: close the window when false, drop the changes when
    // true. Its caption has to change together with it.
    editando_ = false;
    edPref_->setEnabled(false);
    edPref_->setStyleSheet(QStringLiteral("background: palette(button);"));
    for (const Opcao& o : opcoes_)
        o.caixa->setEnabled(false);
    BtnAlterar_->setEnabled(true);
    BtnConfirmar_->setEnabled(false);
    BtnCancelar_->setText(QStringLiteral("Fecha&r"));
}

void TFrmParametrosAudesp::BtnAlterarClick() {
    // When this says no, the click ends here and the window stays in browse state.
    if (!releitura_->emDia()) return;
    editando_ = true;
    BtnAlterar_->setEnabled(false);
    BtnConfirmar_->setEnabled(true);
    BtnCancelar_->setText(QStringLiteral("Cancela&r"));
    edPref_->setEnabled(true);
    edPref_->setStyleSheet(QStringLiteral("background: palette(base);"));
    for (const Opcao& o : opcoes_)
        o.caixa->setEnabled(true);
}

void TFrmParametrosAudesp::BtnConfirmarClick() {
    if (!releitura_->emDia()) return;
    // parametros_ holds the typed values from here on, even if the save is refused; that is why
    // BtnCancelarClick calls cancelar() before it shows the values again.
    parametros_.setValores(lerControles());
    // A refused change is explained and the window stays in its edit state.
    if (parametros_.salvar()) {
        // Stays true until the window closes, so a later cancelled change does not lose the
        // refresh owed to this save.
        salvos_ = true;
        estadoNavegacao();
    }
}

void TFrmParametrosAudesp::BtnCancelarClick() {
    if (!editando_) {
        // Ends in done(), as Esc and the title bar's close button do, so the refresh there is not
        // skipped.
        reject();
        return;
    }
    // The typed values are dropped: the controls show the saved ones again.
    parametros_.cancelar();
    mostrarValores();
    estadoNavegacao();
}

void TFrmParametrosAudesp::done(int r) {
    // The rest of the system sees the new values (read on the window's
    // worker).
    if (salvos_) releCliente(*leituras_, this, dm_);
    QDialog::done(r);
}

} // namespace voxa::ui
