// TFrmLocFundoInvest: the investment-fund lookup.
#include "monthly/ui/FrmLocFundoInvest.h"

#include "core/dm/TDM.h"
#include "core/ui/Excecao.h"
#include "monthly/ui/CamposFundo.h"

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

TFrmLocFundoInvest::TFrmLocFundoInvest(db::Connection& con, QWidget* parent)
    : QDialog(parent)
    , con_(con)
    , fundos_(con)
    , modelo_(new QStandardItemModel(this)) {
    setObjectName(QStringLiteral("FrmLocFundoInvest"));
    resize(640, 460);
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("   PESQUISA DE FUNDOS DE INVESTIMENTOS"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setStyleSheet(
        QStringLiteral("background: rgb(0,64,128); color: white; font-weight: bold; padding: 4px;"));
    l->addWidget(titulo);

    auto* filtros = new QGridLayout;
    EdCNPJ = new QLineEdit(this);
    EdCNPJ->setObjectName(QStringLiteral("EdCNPJ"));
    EdNomeFundo = new QLineEdit(this);
    EdNomeFundo->setObjectName(QStringLiteral("EdNomeFundo"));
    EdEmpresa = new QLineEdit(this);
    EdEmpresa->setObjectName(QStringLiteral("EdEmpresa"));
    btnEntidade = new QToolButton(this);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setText(QStringLiteral("..."));
    BtnProcura = new QPushButton(QStringLiteral("&Pesquisar"), this);
    BtnProcura->setObjectName(QStringLiteral("BtnProcura"));
    BtnProcura->setAutoDefault(false);
    filtros->addWidget(new QLabel(QStringLiteral("CNPJ/SELIC/IMÓVEL"), this), 0, 0);
    filtros->addWidget(EdCNPJ, 1, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Nome do Fundo"), this), 0, 1);
    filtros->addWidget(EdNomeFundo, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Entidade"), this), 0, 2);
    filtros->addWidget(EdEmpresa, 1, 2);
    filtros->addWidget(btnEntidade, 1, 3);
    filtros->addWidget(BtnProcura, 1, 4);
    filtros->setColumnStretch(1, 1);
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

void TFrmLocFundoInvest::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    voxa::ui::primeiraExibicao(mostrada_, [this] { FormShow(); });
}

void TFrmLocFundoInvest::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        if (focusWidget() != DBGrid1) {
            focusNextChild();
            return;
        }
        break;
    case Qt::Key_Up:
        if (focusWidget() != DBGrid1) {
            focusPreviousChild();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

void TFrmLocFundoInvest::FormShow() {
    mostrada_ = true;
    setWindowTitle(TDM::CaptionForm());
    linhas_ = fundos_.lista();
    mostra();
}

void TFrmLocFundoInvest::BtnProcuraClick() {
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
    linhas_ = fundos_.lista(EdCNPJ->text().trimmed(), EdNomeFundo->text().trimmed(), empresa);
    mostra();
}

void TFrmLocFundoInvest::btnEntidadeClick() {
    if (const auto escolhida = campos::escolheEntidade(con_, this)) EdEmpresa->setText(escolhida->first);
    EdEmpresa->setFocus();
}

void TFrmLocFundoInvest::EdEmpresaExit() {
    const QString e = EdEmpresa->text().trimmed();
    if (e.isEmpty()) return;
    bool ok = false;
    const int codigo = e.toInt(&ok);
    if (!ok || !fundos_.nomeEntidade(codigo)) btnEntidadeClick();
}

void TFrmLocFundoInvest::mostra() {
    std::vector<QStringList> linhas;
    for (const auto& f : linhas_)
        linhas.push_back({QString::number(f.codfi), QString::number(f.empresa), f.cnpj, f.nome});
    campos::preencheGrade(modelo_,
                          {QStringLiteral("Código"), QStringLiteral("Ent."),
                           QStringLiteral("CNPJ/SELIC/IMÓVEL"), QStringLiteral("Nome Fundo")},
                          linhas);
    if (!linhas_.empty()) DBGrid1->selectRow(0);
}

std::optional<std::int64_t> TFrmLocFundoInvest::codfi() const {
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= static_cast<int>(linhas_.size())) return std::nullopt;
    return linhas_[static_cast<std::size_t>(i.row())].codfi;
}

} // namespace voxa::monthly::ui
