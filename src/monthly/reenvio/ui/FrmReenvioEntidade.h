// TFrmReenvioEntidade, "Reenvio dos Cadastros Contábeis das Entidades
// (Exceto Prefeitura)": a thin window over ReenvioEntidade, with the
// other-entity import fixed to cadastros files and the marking of staged
// rows. A file is generated on the window's worker, on an attachment of its
// own, with the wait window (Cancelar, and Abandonar for a server that does
// not answer); meanwhile every command but the run's own is off.
#pragma once

#include "monthly/reenvio/ReenvioEntidade.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace voxa::db {
class Execucao;
}

namespace voxa::monthly::reenvio::ui {

class TFrmReenvioEntidade : public QDialog, public TelaReenvioEntidade {
public:
    TFrmReenvioEntidade(db::Connection& con, const QString& arquivoIni, QWidget* parent = nullptr);
    ~TFrmReenvioEntidade() override;

    QLineEdit* editempresa = nullptr;
    QToolButton* btnconsultaPre = nullptr;
    QLabel* labelempresa = nullptr;
    QComboBox* RzMes = nullptr;
    QLabel* lblarqatu = nullptr;
    QProgressBar* progresso_ = nullptr;
    QProgressBar* progtotal = nullptr;
    QTableWidget* lstArqs = nullptr;
    QPushButton* btngerar = nullptr;  // "Gerar arquivos"
    QPushButton* RzBitBtn2 = nullptr; // "Carrega XML Entidades"
    QPushButton* RzBitBtn3 = nullptr; // "Relaciona Cadastros"
    QString Entidade;

    // The entity lookup (code and name, or nothing); the other windows.
    std::function<std::optional<std::pair<QString, QString>>(QWidget*)> pesquisaEntidade;
    // The import fixed to cadastros files on this window's connection: the
    // program gives it (the import is another subsystem's window).
    std::function<void(QWidget*)> carregaXml;
    std::function<void(QWidget*)> relacionaCadastros;

    void btnconsultaPreClick();
    void editempresaExit();
    // Starts the run on the worker; it ends with its own messages (or the
    // wait window's end: cancelled, abandoned).
    void btngerarClick();
    db::Execucao* execucao() const { return execucao_; }
    // The worker of the window's reads (the entity of the code typed).
    db::Execucao* leituras() const { return leituras_; }

    // TelaReenvioEntidade
    void logAlterado(const std::vector<LinhaLogReenvio>& log) override;
    void status(const QString& texto) override;
    void progresso(int valor, int maximo) override;
    void progressoTotal(int valor, int maximo) override;
    void aguarde(bool visivel, const QString& texto) override;
    void processaEventos() override;

private:
    void habilita(bool sim);
    void execucaoTerminou(bool gerado);

    db::Connection& con_;
    QString arquivoIni_;
    ReenvioEntidade gerador_;
    db::Execucao* execucao_;
    db::Execucao* leituras_;
    // The entity field's exit (gone before the window's fields).
    QObject* saidaEmpresa_ = nullptr;
    // The file list as shown.
    std::vector<LinhaLogReenvio> log_;
};

} // namespace voxa::monthly::reenvio::ui
