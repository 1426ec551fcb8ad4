// TFrmRelacionaReenvio and TFrmAdpCad.
#include "monthly/reenvio/ui/FrmRelacionaReenvio.h"

#include "core/db/Execucao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/ReleituraDaJanela.h"
#include "lookups/ui/ModeloLista.h"
#include "monthly/reenvio/TiposReenvio.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace voxa::monthly::reenvio::ui {

using pesquisas::ui::linhaAtual;

// Works on a search object that belongs to the caller, who must keep it alive as long as the
// dialog. The same object fills the column box, carries out the search and turns the row chosen
// into a code.
TFrmAdpCad::TFrmAdpCad(PesquisaPreparadas& pesquisa, QWidget* parent)
    : QDialog(parent)
    , pesquisa_(pesquisa) {
    setObjectName(QStringLiteral("FrmAdpCad"));
    setWindowTitle(QStringLiteral("FrmAdpCad"));
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    RzCampo = new QComboBox(this);
    RzCampo->setObjectName(QStringLiteral("RzCampo"));
    // The text of the item is what RzBitBtn3Click hands back to localiza as the column, so the
    // names must go in unchanged; translating them here would break the search.
    RzCampo->addItems(pesquisa_.colunas());
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    campos->addRow(QStringLiteral("Tag"), RzCampo);
    campos->addRow(QStringLiteral("Descrição"), Edit1);
    raiz->addLayout(campos);
    modelo_ = new ModeloLista(this);
    // Shows the rows the search object already holds, so the grid is filled before the first click
    // on Localizar.
    modelo_->define(&pesquisa_.lista());
    DBGrid1 = gradeLista(this, modelo_, QStringLiteral("DBGrid1"));
    raiz->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    RzBitBtn3 = new QPushButton(QStringLiteral("Localizar"), this);
    RzBitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addWidget(RzBitBtn3);
    botoes->addStretch();
    botoes->addWidget(RzBitBtn1);
    botoes->addWidget(BitBtn2);
    raiz->addLayout(botoes);
    resize(760, 480);
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    // Confirmar closes the dialog without checking that a row is selected; that is left to
    // escolhido, called after it closes.
    connect(RzBitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// The list is handed to the model again after the search, because localiza may have changed its
// rows.
void TFrmAdpCad::RzBitBtn3Click() {
    pesquisa_.localiza(RzCampo->currentText(), Edit1->text());
    modelo_->define(&pesquisa_.lista());
}

// Converts the grid's current row to a code by its position in the list, so grid and list must
// have the same order. It may be called after the dialog closes, while the object still exists.
std::optional<std::int64_t> TFrmAdpCad::escolhido() const {
    return pesquisa_.codigo(linhaAtual(DBGrid1));
}

TFrmRelacionaReenvio::TFrmRelacionaReenvio(db::Connection& con, QWidget* parent)
    : QDialog(parent)
    , m_(con)
    , leituras_(new db::Execucao(this)) {
    // The rows read again before the next action on them once a write of
    // them was left uncertain, or a reading of them did not end well.
    new voxa::ui::ReleituraDaJanela(this, {leituras_}, [this] { COMBOTIPOChange(); });
    // Set before the signals are connected, so that the first change of month or kind already
    // reads on the worker.
    m_.setExecutor(voxa::ui::LeituraNoTrabalhador::executor(*leituras_, this, con.params()));
    setObjectName(QStringLiteral("FrmRelacionaReenvio"));
    setWindowTitle(QStringLiteral("Relaciona Registros para Reenvio"));
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    RzMes = new QComboBox(this);
    RzMes->setObjectName(QStringLiteral("RzMes"));
    // Thirteen entries: Encerramento follows Dezembro at index 12, and the index is passed on
    // without a shift.
    RzMes->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                     QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
                     QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                     QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro"),
                     QStringLiteral("Encerramento")});
    RzMes->setCurrentIndex(-1);
    COMBOTIPO = new QComboBox(this);
    COMBOTIPO->setObjectName(QStringLiteral("COMBOTIPO"));
    // The position in the box becomes indiceTipo, so the items must keep the order of
    // tabelasPreparadas().
    for (const TabelaPreparada& t : tabelasPreparadas())
        COMBOTIPO->addItem(QString::fromUtf8(t.item));
    COMBOTIPO->setCurrentIndex(-1);
    campos->addRow(QStringLiteral("Mês de Referência"), RzMes);
    campos->addRow(QStringLiteral("Selecione o Tipo de Cadastro de Deseja Reenviar"), COMBOTIPO);
    raiz->addLayout(campos);
    modelo_ = new ModeloLista(this);
    wwDBGrid1 = gradeLista(this, modelo_, QStringLiteral("wwDBGrid1"));
    raiz->addWidget(wwDBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    RzBitBtn3 = new QPushButton(QStringLiteral("Adicionar"), this);
    RzBitBtn1 = new QPushButton(QStringLiteral("Remover"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addWidget(RzBitBtn3);
    botoes->addWidget(RzBitBtn1);
    botoes->addStretch();
    botoes->addWidget(BitBtn2);
    raiz->addLayout(botoes);
    resize(760, 480);
    // Kept in a public member so that another function can answer in place of the modal dialog.
    // The code is fetched while `janela` still exists, and only after an acceptance.
    mostraPesquisa = [](TFrmAdpCad& janela) -> std::optional<std::int64_t> {
        if (janela.exec() != QDialog::Accepted) return std::nullopt;
        return janela.escolhido();
    };
    // Connected after the boxes are filled and modelo_ exists; an earlier change of index would
    // reach mostraLista with no model.
    connect(RzMes, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

// With no list in m_ the model receives null. Otherwise it receives the address of the list held
// there, so each operation that may replace the list calls this afterwards.
void TFrmRelacionaReenvio::mostraLista() {
    modelo_->define(m_.lista() ? &*m_.lista() : nullptr);
}

// Passes the raw indexes, with -1 for no choice: Janeiro is 0 here, whereas TfrmReenvio passes it
// as 1.
void TFrmRelacionaReenvio::COMBOTIPOChange() {
    // Not read (its end has been told): the list of the month and kind
    // chosen before, no longer known.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this));
    m_.indiceMes = RzMes->currentIndex();
    m_.indiceTipo = COMBOTIPO->currentIndex();
    m_.atualizaLista();
    mostraLista();
}

void TFrmRelacionaReenvio::RzBitBtn3Click() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    // The mark written, then the list read after it: not read, the window
    // no longer knows it.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this),
                                                       voxa::ui::ReleituraDaJanela::Alcance::Parte);
    // Taken again at the click, so that the mark goes to the month and kind on screen at that
    // moment.
    m_.indiceMes = RzMes->currentIndex();
    m_.indiceTipo = COMBOTIPO->currentIndex();
    // The dialog is created only if adiciona calls back, around the search object it supplies.
    // Being a local, it is destroyed before that object and before this window, its parent.
    const auto foco = m_.adiciona([this](PesquisaPreparadas& p) -> std::optional<std::int64_t> {
        TFrmAdpCad janela(p, this);
        return mostraPesquisa ? mostraPesquisa(janela) : std::nullopt;
    });
    // Only these two answers move the focus; with another one it stays where it is.
    if (foco == MarcacaoPreparadas::Foco::Mes) RzMes->setFocus();
    if (foco == MarcacaoPreparadas::Foco::Tipo) COMBOTIPO->setFocus();
    mostraLista();
}

// Does not copy the indexes again: COMBOTIPOChange has already done so on each change of either
// box. The row is a position in the list m_ holds, so emDia() is checked first; on an outdated
// list the same position could mean another record.
void TFrmRelacionaReenvio::RzBitBtn1Click() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this),
                                                       voxa::ui::ReleituraDaJanela::Alcance::Parte);
    m_.remove(linhaAtual(wwDBGrid1));
    mostraLista();
}

} // namespace voxa::monthly::reenvio::ui
