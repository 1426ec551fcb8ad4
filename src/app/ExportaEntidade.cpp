/*
 * Builds a small dialog that takes the path of a workbook and, once the user agrees, writes the
 * entity and unit names to a file whose path is derived from it. BitBtn2Click carries the whole
 * export in a fixed order: check the path, ask, read the names on the worker leituras_, write,
 * record, open. A step that fails or is refused returns at once, so gravado_ and abrirArquivo are
 * reached only after a finished write.
 */
#include "app/ExportaEntidade.h"

#include "app/logic/ExportaEntidades.h"
#include "core/base/Busy.h"
#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/QtDialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace voxa::ui {

// leituras_ is a child of the dialog, so Qt deletes it with the window; con_ is only a reference,
// so the caller must keep the connection alive while the window exists.
TFrmExportaEntidade::TFrmExportaEntidade(db::Connection& con, QWidget* parent)
    : QDialog(parent)
    , con_(con)
    , leituras_(new db::Execucao(this)) {
    setObjectName(QStringLiteral("FrmExportaEntidade"));
    setWindowTitle(QStringLiteral("Exportar Entidades Contábeis para Planilha AUDESP"));
    // Given a target before a click can come: BitBtn2Click calls it without testing it, and an
    // empty std::function would throw there.
    abrirArquivo = [](const QString& f) { QDesktopServices::openUrl(QUrl::fromLocalFile(f)); };

    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(
        QStringLiteral(
            "Planilha AUDESP para cadastro da Entidades/Unidades Orçamentárias e Unidades Executoras"),
        this));
    auto* linha = new QHBoxLayout;
    edfile_ = new QLineEdit(this);
    edfile_->setObjectName(QStringLiteral("edfile"));
    auto* BitBtn1 = new QPushButton(QStringLiteral("..."), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedWidth(32);
    linha->addWidget(edfile_);
    linha->addWidget(BitBtn1);
    l->addLayout(linha);
    l->addWidget(new QLabel(
        QtDialogs::displayText(QStringLiteral("Clique em \"Exportar para Planilha\" para  exportar as "
                                              "entidades \rpara planilha do tribunal especificada acima.")),
        this));
    l->addWidget(new QLabel(
        QtDialogs::displayText(QStringLiteral("Obs: Caso a Unidade Orçamentária seja também Unidade "
                                              "Executora a mesma não precisara ser informada \rnovamente "
                                              "como Unidade Executora bastando informa-la na Unidade "
                                              "Orçamentária. Portanto, caso a Unidade \rOrçamentária se "
                                              "repetir como Unidade Executora, a mesma não será exportada "
                                              "para a planilha, \rpois não é necessário. ")),
        this));
    const QString link =
        QStringLiteral("https://www.tce.sp.gov.br/fiscalizacao/audesp/cadastro_de_entidades.zip");
    auto* Label5 = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(link), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setTextFormat(Qt::RichText); // the program's own link
    connect(Label5, &QLabel::linkActivated, this,
            [](const QString& u) { QDesktopServices::openUrl(QUrl(u)); });
    l->addWidget(Label5);
    auto* BitBtn2 = new QPushButton(QStringLiteral("Exportar para Planilha"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    l->addWidget(BitBtn2, 0, Qt::AlignRight);

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        const QString f =
            QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("Planilha Excel (*.XLS *.xls *.xlsx)"));
        // A cancelled file dialog returns an empty string; the path already in the field then
        // stays.
        if (!f.isEmpty()) edfile_->setText(f);
    });
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmExportaEntidade::BitBtn2Click);
}

void TFrmExportaEntidade::BitBtn2Click() {
    // A path of blanks alone trims to empty and ends the click silently, while a path that does
    // not exist is reported.
    const QString arquivo = edfile_->text().trimmed();
    if (arquivo.isEmpty()) return;
    if (!QFileInfo::exists(arquivo)) {
        showError(QStringLiteral("O Caminho da Planilha informado não existe !"), QStringLiteral("Atenção"));
        return;
    }
    if (!askYesNo(QStringLiteral("Exportar Entidades para planilha?"), QStringLiteral("Atenção"))) return;

    // The existence check above is on the chosen file; what is written, kept in gravado_ and
    // opened is this derived path.
    const QString destino = mainwin::arquivoExportacao(arquivo);
    QString erro;
    // The names read on the window's worker; not read (its end has been
    // told): no sheet.
    const std::optional<mainwin::NomesExportacao> nomes =
        leNoTrabalhador<mainwin::NomesExportacao>(*leituras_, this, con_.params(), [](db::Connection& con) {
            // Uses the connection handed to the lambda, not con_, of which only the parameters are
            // passed on.
            return mainwin::lerNomesExportacao(con);
        });
    if (!nomes) return;
    {
        BusyScope espera(QStringLiteral("Aguarde..."));
        if (!mainwin::gravarPlanilha(destino, *nomes, &erro)) {
            showError(erro, QStringLiteral("Atenção"));
            return;
        }
    }
    // Set only after the write succeeded: a failed export leaves the path of the previous good
    // one.
    gravado_ = destino;
    abrirArquivo(destino);
    showWarning(
        QStringLiteral(
            "O sistema exportou para a planilha somente os nomes das Entidades, UOs, UEs. É "
            "necessário completar a planilha com os tipos de cada entidade e unidade e também suas  !"),
        QStringLiteral("Atenção"));
}

} // namespace voxa::ui
