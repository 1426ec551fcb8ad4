// TFrmLocFundoInvestMov: the lookup of the investment-fund movements.
#include "monthly/ui/FrmLocFundoInvestMov.h"

#include "core/dm/TDM.h"
#include "core/ui/Excecao.h"
#include "monthly/fundos/CadastroFundo.h"
#include "monthly/ui/CamposFundo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxa::monthly::ui {

TFrmLocFundoInvestMov::TFrmLocFundoInvestMov(db::Connection& con, QWidget* parent)
    : QDialog(parent)
    , con_(con)
    , movimentos_(con)
    , modelo_(new QStandardItemModel(this)) {
    setObjectName(QStringLiteral("FrmLocFundoInvestMov"));
    resize(640, 460);
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("   PESQUISA MOVIMENTO DOS FUNDOS DE INVESTIMENTO"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setStyleSheet(
        QStringLiteral("background: rgb(0,64,128); color: white; font-weight: bold; padding: 4px;"));
    l->addWidget(titulo);

    auto* filtros = new QGridLayout;
    EdNomeFundo = new QLineEdit(this);
    EdNomeFundo->setObjectName(QStringLiteral("EdNomeFundo"));
    EdEmpresa = new QLineEdit(this);
    EdEmpresa->setObjectName(QStringLiteral("EdEmpresa"));
    btnEntidade = new QToolButton(this);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setText(QStringLiteral("..."));
    EdMes = new QComboBox(this);
    EdMes->setObjectName(QStringLiteral("EdMes"));
    EdMes->addItem(QString());
    for (int m = 1; m <= 12; ++m)
        EdMes->addItem(fundos::nomeDoMes(QString::number(m)).trimmed());
    BtnProcura = new QPushButton(QStringLiteral("&Pesquisar"), this);
    BtnProcura->setObjectName(QStringLiteral("BtnProcura"));
    BtnProcura->setAutoDefault(false);
    filtros->addWidget(new QLabel(QStringLiteral("Nome do Fundo"), this), 0, 0);
    filtros->addWidget(EdNomeFundo, 1, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Entidade"), this), 0, 1);
    filtros->addWidget(EdEmpresa, 1, 1);
    filtros->addWidget(btnEntidade, 1, 2);
    filtros->addWidget(new QLabel(QStringLiteral("Mês de Envio"), this), 0, 3);
    filtros->addWidget(EdMes, 1, 3);
    filtros->addWidget(BtnProcura, 1, 4);
    filtros->setColumnStretch(0, 1);
    l->addLayout(filtros);

    DBGrid1 = campos::novaGrade(this, QStringLiteral("DBGrid1"), modelo_);
    l->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnOk = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Cancela&r"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton* b : {BtnOk, BtnCancel}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    l->addLayout(botoes);

    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, BtnOk, &QPushButton::click);
    connect(BtnProcura, &QPushButton::clicked, this, [this] { BtnProcuraClick(); });
    connect(btnEntidade, &QToolButton::clicked, this, [this] { btnEntidadeClick(); });
    campos::aoSair(EdEmpresa, [this] { EdEmpresaExit(); });
}

void TFrmLocFundoInvestMov::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    voxa::ui::primeiraExibicao(mostrada_, [this] { FormShow(); });
}

void TFrmLocFundoInvestMov::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    const bool combo = focusWidget() == EdMes;
    if (focusWidget() != DBGrid1) {
        if (k == Qt::Key_Return || k == Qt::Key_Enter || (k == Qt::Key_Down && !combo)) {
            focusNextChild();
            return;
        }
        if (k == Qt::Key_Up && !combo) {
            focusPreviousChild();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void TFrmLocFundoInvestMov::FormShow() {
    mostrada_ = true;
    setWindowTitle(TDM::CaptionForm());
    linhas_ = movimentos_.localiza();
    mostra();
}

void TFrmLocFundoInvestMov::BtnProcuraClick() {
    std::optional<int> empresa;
    const QString e = EdEmpresa->text().trimmed();
    if (!e.isEmpty()) {
        bool ok = false;
        const int codigo = e.toInt(&ok);
        if (!ok) {
            btnEntidadeClick();
            return;
        }
        empresa = codigo;
    }
    const int mes = EdMes->currentIndex();
    linhas_ =
        movimentos_.localiza(EdNomeFundo->text().trimmed(), empresa,
                             mes > 0 ? QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) : QString());
    mostra();
}

void TFrmLocFundoInvestMov::btnEntidadeClick() {
    if (const auto escolhida = campos::escolheEntidade(con_, this)) EdEmpresa->setText(escolhida->first);
    EdEmpresa->setFocus();
}

void TFrmLocFundoInvestMov::EdEmpresaExit() {
    const QString e = EdEmpresa->text().trimmed();
    if (e.isEmpty()) return;
    bool ok = false;
    const int codigo = e.toInt(&ok);
    if (!ok || !fundos::RepositorioFundos(con_).nomeEntidade(codigo)) btnEntidadeClick();
}

void TFrmLocFundoInvestMov::mostra() {
    std::vector<QStringList> linhas;
    for (const auto& m : linhas_)
        linhas.push_back({QString::number(m.codmov), m.mes, QString::number(m.empresa), m.nomeFundo});
    campos::preencheGrade(modelo_,
                          {QStringLiteral("Cód.Mov."), QStringLiteral("Mês Ref."), QStringLiteral("Entidade"),
                           QStringLiteral("Fundo")},
                          linhas);
    if (!linhas_.empty()) DBGrid1->selectRow(0);
}

std::optional<std::int64_t> TFrmLocFundoInvestMov::codmov() const {
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= static_cast<int>(linhas_.size())) return std::nullopt;
    return linhas_[static_cast<std::size_t>(i.row())].codmov;
}

} // namespace voxa::monthly::ui
