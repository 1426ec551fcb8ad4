// TfrmAtualizarPrefixosComArqAnt.
#include "prefixes/ui/FrmAtualizarPrefixos.h"

#include "core/base/Dialogs.h"
#include "prefixes/AtualizaPrefixos.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxa::tools::ui {

namespace {
// Builds the window that asks for the two source paths and runs the prefix update on them. The
// constructor lays out the fields, connects the buttons and installs a default file chooser;
// btnIniciarClick then disables the controls, calls atualizaArquivo with a progress callback and
// shows its message. A refused path leads straight back to the chooser for that field. The update
// runs within the click handler, so the window handles no other input meanwhile.
const QString kExtensao = QString(tools::kExtensaoFonte);
}

TfrmAtualizarPrefixosComArqAnt::TfrmAtualizarPrefixosComArqAnt(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmAtualizarPrefixosComArqAnt"));
    setWindowTitle(QStringLiteral("Atualizar Prefixos (") + kExtensao + u')');
    auto* raiz = new QVBoxLayout(this);
    // The field and button are taken by reference to pointer because the lambda creates the
    // widgets and stores them in the form's members. Both calls must come before the connections
    // and habilita, which use those members.
    const auto faixa = [&](const QString& titulo, QLineEdit*& campo, QToolButton*& botao,
                           const QString& nome) {
        auto* grupo = new QGroupBox(titulo + QStringLiteral(" (") + kExtensao + u')', this);
        auto* linha = new QHBoxLayout(grupo);
        campo = new QLineEdit(grupo);
        campo->setObjectName(nome);
        botao = new QToolButton(grupo);
        botao->setText(QStringLiteral("..."));
        linha->addWidget(campo, 1);
        linha->addWidget(botao);
        raiz->addWidget(grupo);
    };
    faixa(QStringLiteral("Atualizar Prefixos do Arquivo Novo"), edArqNovo, sbArqNovo,
          QStringLiteral("edArqNovo"));
    faixa(QStringLiteral("Arquivo Anterior com Prefixos Informados"), edArqAnt, sbArqAnt,
          QStringLiteral("edArqAnt"));
    auto* baixo = new QHBoxLayout;
    btnIniciar = new QPushButton(QStringLiteral("&Iniciar"), this);
    btnIniciar->setObjectName(QStringLiteral("btnIniciar"));
    lbLinhas = new QLabel(QStringLiteral("0 de 0"), this);
    lbLinhas->setObjectName(QStringLiteral("lbLinhas"));
    baixo->addWidget(lbLinhas, 1);
    baixo->addWidget(btnIniciar);
    raiz->addLayout(baixo);
    resize(600, 200);
    // Kept as a replaceable function, so a caller can supply the path without opening the native
    // dialog.
    escolheArquivo = [](QWidget* dono, const QString& inicio) {
        return QFileDialog::getOpenFileName(dono, QString(), inicio,
                                            QStringLiteral("Fontes (*") + kExtensao + QStringLiteral(")"));
    };
    connect(btnIniciar, &QPushButton::clicked, this, [this] { btnIniciarClick(); });
    connect(sbArqNovo, &QToolButton::clicked, this, [this] { sbArqNovoClick(); });
    connect(sbArqAnt, &QToolButton::clicked, this, [this] { sbArqAntClick(); });
    edArqNovo->clear();
    edArqAnt->clear();
    habilita(true);
}

void TfrmAtualizarPrefixosComArqAnt::habilita(bool sim) {
    for (QWidget* w : std::initializer_list<QWidget*>{edArqNovo, edArqAnt, sbArqNovo, sbArqAnt, btnIniciar})
        w->setEnabled(sim);
}

void TfrmAtualizarPrefixosComArqAnt::escolhe(QLineEdit* campo) {
    if (!escolheArquivo) return;
    const QString caminho = escolheArquivo(this, campo->text());
    // An empty path means the choice was cancelled, and the text already typed stays.
    if (!caminho.isEmpty()) campo->setText(caminho);
    campo->setFocus();
}

void TfrmAtualizarPrefixosComArqAnt::sbArqNovoClick() {
    escolhe(edArqNovo);
}
void TfrmAtualizarPrefixosComArqAnt::sbArqAntClick() {
    escolhe(edArqAnt);
}

void TfrmAtualizarPrefixosComArqAnt::btnIniciarClick() {
    habilita(false);
    lbLinhas->setText(QStringLiteral("0 de 0"));
    lbLinhas->repaint();
    try {
        const tools::ResultadoPrefixos r =
            tools::atualizaArquivo(edArqNovo->text(), edArqAnt->text(), [this](int i, int ultimo) {
                lbLinhas->setText(QString::number(i) + QStringLiteral(" de ") + QString::number(ultimo));
                // Painted at once, since the event loop does not run during the update and a
                // normal repaint request would wait until the end.
                lbLinhas->repaint();
            });
        showWarning(r.mensagem);
        // Enabled before escolhe, because a disabled field cannot take the focus that escolhe
        // gives it.
        habilita(true);
        // campoRecusado is 0 for the new file and 1 for the previous one, so a refusal with 1
        // reopens the chooser on edArqAnt.
        if (!r.ok) escolhe(r.campoRecusado == 0 ? edArqNovo : edArqAnt);
    } catch (const std::exception&) {
        // The controls stay off until the window is closed.
        showError(QStringLiteral("Não foi possível ler ou gravar os arquivos informados."));
    }
}

QDialog* criarTfrmAtualizarPrefixosComArqAnt(QWidget* owner) {
    return new TfrmAtualizarPrefixosComArqAnt(owner);
}

} // namespace voxa::tools::ui
