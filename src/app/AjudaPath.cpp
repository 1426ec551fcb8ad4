/*
 * Builds two help dialogs with fixed Portuguese texts, one on finding the path of the installed
 * audesp application and one on the parameters. Each constructor creates the whole content, and
 * afterwards the only behaviour left is closing. The first shows a single read-only text; the
 * second goes through a local table of topics and turns each into a bold title with its paragraphs
 * in a scrolling area. The widgets are created with parents, so Qt deletes them together with
 * their dialog and no destructor code is needed.
 */
#include "app/AjudaPath.h"

#include "gui/QtDialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace voxa::ui {

// The button is connected to reject, which is also what QDialog does on Esc, so both ways of
// leaving that the caption names give the caller the same result.
TFrmAjudaPath::TFrmAjudaPath(QWidget* parent)
    : QDialog(parent) {
    // Object names are what findChild and style sheet selectors go by, so renaming one can break
    // code that looks it up without any compile error.
    setObjectName(QStringLiteral("FrmAjudaPath"));
    setWindowTitle(QStringLiteral("Ajuda"));
    auto* l = new QVBoxLayout(this);
    auto* texto = new QPlainTextEdit(this);
    texto->setObjectName(QStringLiteral("Memo1"));
    texto->setReadOnly(true);
    texto->setPlainText(
        QStringLiteral("\n\nClique com o botão direto sobre o atalho do aplicativo do audesp instalado, "
                       "selecione a aba atalho e copie a informação constante no campo Destino "
                       "conforme a imagem."));
    l->addWidget(texto);
    auto* sair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    sair->setObjectName(QStringLiteral("BtnSair"));
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    // The alignment keeps the button at its natural width on the right; without it the layout
    // would stretch it across the dialog.
    l->addWidget(sair, 0, Qt::AlignRight);
    resize(520, 220);
}

namespace {

// One help entry: a title and the paragraphs under it, each of which becomes a label of its own.
// The title is a plain UTF-8 literal and has to be decoded before display.
struct Topico {
    const char* titulo;
    QStringList textos;
};

} // namespace

// Content is driven by the table: an entry added there appears in the dialog without further code,
// at the same position. Closing differs from the other dialog, as the button accepts while Esc
// still rejects, so a caller that checks the result sees two different values.
TFrmAjudaParametros::TFrmAjudaParametros(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAjudaParametros"));
    setWindowTitle(QStringLiteral("Ajuda"));
    // Shared by the three topics that recommend the same answer, so that their wording stays the
    // same.
    const QString manter = QStringLiteral("Neste caso aconselhamos a deixar marcado como \"SIM\".");
    // The texts carry their own line breaks as \r and are padded with spaces by hand. QLabel does
    // not wrap words by default, so a reworded text needs its breaks placed again to keep the
    // lines short.
    const Topico topicos[] = {
        {"Cód.Audesp da Entidade Prefeitura:",
         {QStringLiteral("Obrigatório para as Entidades diferentes de Prefeitura, pois é \rnecessário para o "
                         "Cronograma  de  "
                         "Transferência  Financeira,\ronde  é  obrigatório  informar  o  Orgão  Concessor   "
                         "e  Orgão \rRecebedor.")}},
        {"Utiliza Código de Aplicação na Dotação Orçamentária:",
         {QStringLiteral("Existem Contas-Correntes(XML Audesp) que possuem o campo\rCódigo  de  Aplicação  "
                         "como  opcional,  caso  "
                         "marque   a  opção\r\"SIM\" o sistema irá enviar os Códigos  de  Aplicação  se  "
                         "marcar\r\"NÃO\" o "
                         "sistema não enviará, lembrando que para marcar esta\ropção não pode haver nenhum "
                         "XML armazenado "
                         "referente  ao\rexercício atual. "),
          manter}},
        {"Gerar Balancetes da Entidade Principal...",
         {QStringLiteral("Este parârametro é utilizado apenas em alguns casos especificos\ronde  existem  "
                         "Unidades  Gestoras  "
                         "que   pertencem   a  Unidade  \rGestora  Principal  (possuem  UG  com o mesmo "
                         "Código Audesp),  \rsendo  "
                         "que  se marcar  para  gerar Agrupado o sistema  lançará\ros  Arquivos  de  toda s "
                         "as  Unidades  "
                         "Gestoras que  possuem  o\rmesmo Código Audesp. "),
          QStringLiteral("Neste caso aconselhamos a deixar marcado como \"Isoladamente\"."),
          QStringLiteral(
              "Caso haver necessidade de geração  agrupada entre \rantes  em contato com o nosso Suporte.")}},
        {"Utiliza Código de Aplicação no Cronog.de Desembolso:",
         {QStringLiteral("O  Código   de   Aplicação   é   opcional   para o Cronograma de\rDesembolso, caso "
                         "marque  a  opção "
                         "\"SIM\" o sistema irá  enviar \ros  Códigos  de  Aplicação  se  marcar   \"NÃO\"  "
                         "o  sistema   não "
                         "\renviará,  lembrando  que  para  marcar  esta  opção  não pode  \rhaver nenhum "
                         "XML armazenado "
                         "referente  ao exercício atual. "),
          manter}},
        {"Utiliza Código de Aplicação na Previsão de Arrecad.:",
         {QStringLiteral("O  Código   de   Aplicação    é   opcional    para  a  Previsão  de\rArrecadação, "
                         "caso marque a  "
                         "opção \"SIM\" o sistema irá  enviar \ros  Códigos  de  Aplicação  se  marcar   "
                         "\"NÃO\"  o  sistema   "
                         "não \renviará,  lembrando  que  para  marcar  esta  opção  não pode  \rhaver "
                         "nenhum XML armazenado "
                         "referente  ao exercício atual. "),
          manter}},
        {"Meta Fisica da Ação",
         {QStringLiteral(
             "Se informar a opção \"Somar todas as Metas da mesma chave da \rAção\", o sistema irá somar "
             "todas as "
             "metas da chave da ação\r(UO;UE;PROGRAMA;PROJATIV;FUNÇÃO;SUBFUNÇÃO) mesmo\rque esteja "
             "desdobrado "
             "por fonte e categoria no PPA.\r\rCaso informe a opção \"Enviar a primeira Meta da chave da "
             "Ação\",\ro sistema enviara apenas os dados da primeira meta encontrada\rpara a chave da ação "
             "(UO;UE;PROGRAMA;PROJATIV;FUNÇÃO;\rSUBFUNÇÃO) independentemente do desdobramento da fonte "
             "e\rcategoria "
             "no PPA.")}},
    };

    auto* l = new QVBoxLayout(this);
    auto* area = new QScrollArea(this);
    auto* conteudo = new QWidget(area);
    // Passing conteudo to the constructor also installs this as its layout, so the labels added
    // below are placed inside the scrolling widget and not in the dialog itself.
    auto* lc = new QVBoxLayout(conteudo);
    for (const Topico& t : topicos) {
        // The titles contain accented letters, so they are decoded explicitly as UTF-8.
        auto* titulo = new QLabel(QString::fromUtf8(t.titulo), conteudo);
        // A changed copy of the label's font: family and size stay as they are, and nothing shows
        // until setFont puts the copy back.
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        lc->addWidget(titulo);
        for (const QString& texto : t.textos)
            lc->addWidget(new QLabel(QtDialogs::displayText(texto), conteudo));
    }
    // Done after the layout is installed and filled, because QScrollArea requires the widget to
    // have its layout by the time it is set. The area also takes ownership of the widget.
    area->setWidget(conteudo);
    // Lets the content grow with the area when the dialog is enlarged; otherwise it would stay at
    // its own size.
    area->setWidgetResizable(true);
    l->addWidget(area);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(fechar, 0, Qt::AlignRight);
    resize(560, 600);
}

} // namespace voxa::ui
