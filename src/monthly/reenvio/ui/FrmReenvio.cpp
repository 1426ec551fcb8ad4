// TfrmReenvio.
#include "monthly/reenvio/ui/FrmReenvio.h"

#include "core/config/Paths.h"
#include "core/db/Execucao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/ReleituraDaJanela.h"
#include "lookups/ui/FrmPesquisaCadastro.h"
#include "lookups/ui/ModeloLista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace voxa::monthly::reenvio::ui {

using pesquisas::ui::ajustaColunas;
using pesquisas::ui::linhaAtual;

namespace {
// The purchases module's options file, where the supplier lookup keeps its option.
QString arquivoCompras() {
    // The file name goes in to find the folder and is then appended to the answer with no
    // separator between the two, so the folder has to come back ending in one.
    return RETORNA_PASTA_INI(QStringLiteral("Compras.ini")) + QStringLiteral("Compras.ini");
}
} // namespace

// Shows the box modally over `dono` and turns the button clicked into an answer. Whatever is
// neither of the two removal buttons comes out as Cancelar, so a caller can treat that value as
// "change nothing".
EscolhaRemocao caixaRemocao(QWidget* dono) {
    QMessageBox caixa(dono);
    caixa.setWindowTitle(QStringLiteral("Roruze 2010"));
    caixa.setText(QStringLiteral("Selecione uma das opções...") + QString(48, QLatin1Char(' ')));
    QPushButton* todos = caixa.addButton(QStringLiteral("Remover Todos"), QMessageBox::AcceptRole);
    QPushButton* selecao = caixa.addButton(QStringLiteral("Remover &Seleção"), QMessageBox::AcceptRole);
    QPushButton* cancelar = caixa.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
    for (QPushButton* b : {todos, selecao, cancelar}) {
        b->setFixedWidth(110);
        b->setCursor(Qt::PointingHandCursor);
    }
    // Enter, like Escape, does nothing: removing marks is chosen by a click.
    caixa.setDefaultButton(cancelar);
    caixa.setEscapeButton(cancelar);
    caixa.exec();
    // Both removal buttons carry AcceptRole, so the role cannot tell them apart and the button
    // pointers are compared instead. They belong to the box on the stack and are valid only until
    // this function returns.
    if (caixa.clickedButton() == todos) return EscolhaRemocao::RemoverTodos;
    if (caixa.clickedButton() == selecao) return EscolhaRemocao::RemoverSelecao;
    return EscolhaRemocao::Cancelar;
}

TfrmReenvio::TfrmReenvio(db::Connection& con, Escolhe escolhe, QWidget* parent)
    : QDialog(parent)
    , m_(con)
    , escolhe_(std::move(escolhe))
    , leituras_(new db::Execucao(this)) {
    // The rows read again before the next action on them once a write of
    // them was left uncertain, or a reading of them did not end well.
    new voxa::ui::ReleituraDaJanela(this, {leituras_}, [this] { COMBOTIPOChange(); });
    // Must be in place before the first reading: every action of the window goes through m_, and
    // this is what sends its database work to leituras_, with the parameters of the connection
    // received.
    m_.setExecutor(voxa::ui::LeituraNoTrabalhador::executor(*leituras_, this, con.params()));
    // Without a chooser of its own the window uses the cadastre lookups.
    if (!escolhe_)
        escolhe_ = [&con](int tipo, QWidget* dono) {
            // The connection is captured by reference, so it must outlive the window; `dono` is
            // the window that the lookup opens over.
            return pesquisas::ui::escolheCadastro(con, tipo, arquivoCompras(), dono);
        };
    setObjectName(QStringLiteral("frmReenvio"));
    setWindowTitle(QStringLiteral("..:: Acerta Cadastros para Reenvio ::.."));
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Relacionar Cadastros para Reenvio"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    raiz->addWidget(titulo);

    auto* campos = new QFormLayout;
    RzMes = new QComboBox(this);
    RzMes->setObjectName(QStringLiteral("RzMes"));
    RzMes->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                     QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
                     QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                     QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")});
    // Adding items to an empty combo box selects the first one. Going back to -1 leaves the month
    // unchosen, which leControles turns into month 0.
    RzMes->setCurrentIndex(-1);
    COMBOTIPO = new QComboBox(this);
    COMBOTIPO->setObjectName(QStringLiteral("COMBOTIPO"));
    // The items follow the order of tiposReenvio(), because the position in the box is itself the
    // type index handed to m_ and to escolhe_. Sorting or filtering the box would make it point at
    // another type.
    for (const TipoReenvio& t : tiposReenvio())
        COMBOTIPO->addItem(QString::fromUtf8(t.item));
    COMBOTIPO->setCurrentIndex(-1);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // leControles decides by position: 0 is Inclusao and 1 is Alteracao. Changing the order here
    // means changing it there.
    cbTipo->addItems({statusMostrado(StatusReenvio::Inclusao), statusMostrado(StatusReenvio::Alteracao)});
    cbTipo->setCurrentIndex(-1);
    campos->addRow(QStringLiteral("Mês de Referência"), RzMes);
    campos->addRow(QStringLiteral("Selecione o Tipo de Cadastro"), COMBOTIPO);
    campos->addRow(QStringLiteral("Status do Envio"), cbTipo);
    raiz->addLayout(campos);
    CkAdiciona = new QCheckBox(QStringLiteral("Adicionar todos os Registros do Tipo de Cadastro"), this);
    CkAdiciona->setObjectName(QStringLiteral("CkAdiciona"));
    raiz->addWidget(CkAdiciona);

    modelo_ = new ModeloLista(this);
    wwDBGrid1 = gradeLista(this, modelo_, QStringLiteral("wwDBGrid1"));
    raiz->addWidget(wwDBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    RzBitBtn3 = new QPushButton(QStringLiteral("Adicionar"), this);
    RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
    RzBitBtn1 = new QPushButton(QStringLiteral("Remover"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    botoes->addWidget(RzBitBtn3);
    botoes->addWidget(RzBitBtn1);
    botoes->addStretch();
    botoes->addWidget(BitBtn2);
    raiz->addLayout(botoes);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    raiz->addWidget(StatusBar1);
    resize(760, 520);

    // Connected last on purpose of order: filling the boxes above already changes their index, and
    // a COMBOTIPOChange at that point would reach mostraLista while modelo_ is still null. The
    // status box and the check box have no connection, since they are read only when an action
    // starts.
    connect(RzMes, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

// Copies the controls into m_, which never looks at the widgets itself, so each action calls this
// first. The month is shifted by one: Janeiro, index 0, becomes 1, Dezembro becomes 12 and no
// choice becomes 0. The type is not shifted and keeps -1 for no choice.
void TfrmReenvio::leControles() {
    m_.mes = RzMes->currentIndex() + 1;
    m_.tipo = COMBOTIPO->currentIndex();
    // An index of -1, nothing selected, falls through both tests and gives Nenhum.
    m_.status = cbTipo->currentIndex() == 0   ? StatusReenvio::Inclusao
                : cbTipo->currentIndex() == 1 ? StatusReenvio::Alteracao
                                              : StatusReenvio::Nenhum;
    m_.adicionaTodos = CkAdiciona->isChecked();
}

// Gives the model the address of the list inside m_, or null when m_ has none, so it has to be
// called again after each operation that may replace that list. The columns are fitted after the
// new content is in place.
void TfrmReenvio::mostraLista() {
    modelo_->define(m_.lista() ? &*m_.lista() : nullptr);
    ajustaColunas(wwDBGrid1);
    StatusBar1->setText(m_.textoStatusAtual());
}

// Puts the focus on the field that m_ named as the outcome of an action. Nada leaves the focus
// where it was.
void TfrmReenvio::foca(MarcacaoReenvio::Foco f) {
    switch (f) {
    case MarcacaoReenvio::Foco::Mes:
        RzMes->setFocus();
        break;
    case MarcacaoReenvio::Foco::Tipo:
        COMBOTIPO->setFocus();
        break;
    case MarcacaoReenvio::Foco::Status:
        cbTipo->setFocus();
        break;
    case MarcacaoReenvio::Foco::Nada:
        break;
    }
}

// Serves both the month and the type box, and is also the function ReleituraDaJanela was given to
// read the rows again. The `leitura` object lives to the end of the function, so it spans the
// reading and the drawing.
void TfrmReenvio::COMBOTIPOChange() {
    // Not read (its end has been told): the list of the month and kind
    // chosen before, no longer known.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this));
    leControles();
    m_.atualizaLista();
    mostraLista();
}

// Goes on only when emDia() agrees, so that no marks are added on top of a list the window no
// longer knows. The record is asked for through a callback, which leaves it to m_ whether and when
// a lookup opens.
void TfrmReenvio::RzBitBtn3Click() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    // The marks written, then the list read after them: not read, the
    // window no longer knows it.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this),
                                                       voxa::ui::ReleituraDaJanela::Alcance::Parte);
    leControles();
    const int tipo = m_.tipo;
    // The lambda captures the local `tipo` by reference, so it may be called only while adiciona
    // is running.
    foca(m_.adiciona([&]() -> std::optional<ChaveReenvio> {
        // Calling an empty std::function throws, so a missing chooser counts as no record chosen.
        if (!escolhe_) return std::nullopt;
        return escolhe_(tipo, this);
    }));
    mostraLista();
}

void TfrmReenvio::RzBitBtn1Click() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this),
                                                       voxa::ui::ReleituraDaJanela::Alcance::Parte);
    leControles();
    // With no type selected the question is not asked: m_ gets Cancelar and row -1, and its answer
    // is used only to place the focus. The list is not drawn again.
    if (m_.tipo < 0) {
        foca(m_.remove(EscolhaRemocao::Cancelar, -1));
        return;
    }
    // perguntaRemocao is public and can be replaced or emptied; when empty, the answer is
    // Cancelar.
    const EscolhaRemocao e = perguntaRemocao ? perguntaRemocao(this) : EscolhaRemocao::Cancelar;
    // The current row is read after the box has closed and is passed with each answer, not only
    // with RemoverSelecao.
    foca(m_.remove(e, linhaAtual(wwDBGrid1)));
    mostraLista();
}

} // namespace voxa::monthly::reenvio::ui
