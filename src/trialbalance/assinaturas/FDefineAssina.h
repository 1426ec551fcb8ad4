// TFDefineAssina ("Definições de Assinaturas para os Relatórios"): the
// signatures of each entity's reports. Choose the entity, then for each
// position whether it prints, and its name, role and CPF, typed or taken
// from a role of the entity's row; "Confirmar" stores that entity's record.
// Every read and write runs on the window's worker
// (gui/LeituraNoTrabalhador.h).
//
//   TFDefineAssina w(con);
//   w.exec();
#pragma once

#include "trialbalance/assinaturas/Assinaturas.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace voxa::db {
class Execucao;
}

namespace voxa::trialbalance::assinaturas {

class TFDefineAssina : public QDialog {
    Q_OBJECT
public:
    // `arquivo`: the stored file's path (default: the documents folder's).
    explicit TFDefineAssina(db::Connection& con, QWidget* parent = nullptr, QString arquivo = {});

    struct Controles {
        QCheckBox* check;
        QComboBox* comboTipo;
        QLineEdit *nome, *cargo, *cpf;
    };
    QComboBox* cboEmp() const { return cboEmp_; }
    const Controles& posicao(Posicao p) const { return pos_[p]; }
    QPushButton* BtnConfirma() const { return confirma_; }
    QPushButton* BtnFechar() const { return fechar_; }
    const QString& VarCodEMP() const { return VarCodEMP_; }
    // The worker of the window's reads and writes.
    db::Execucao* leituras() const { return leituras_; }

    // Handlers.
    void FormShow();
    void cboEmpChange();
    void PREENCHE_ASSINATURA(Posicao p, const QString& papel);
    // Answers whether the record was stored.
    bool BtnConfirmaClick();
    // Shows one position (or all three, with `todas`) from the stored record.
    void CARREGA_ASSINATURAS(std::optional<Posicao> p);

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The stored packet read again (an empty one stored when there is none);
    // a packet that cannot be read is erased after the question when
    // `perguntaSeFalhar`. False when none is in hand.
    bool recarrega(bool perguntaSeFalhar);
    // `f` on the window's database, on its worker (its wait window naming
    // a write as such); nothing when it did not end well (told).
    template <class T>
    std::optional<T> naBase(std::function<T(db::Connection&)> f,
                            db::TipoDeTrabalho tipo = db::TipoDeTrabalho::Leitura);

    db::Connection& con_;
    db::Execucao* leituras_;
    QString arquivo_;
    QString VarCodEMP_ = QStringLiteral("0");
    DataPacket pacote_;
    bool mostrada_ = false;
    bool entidadesLidas_ = false; // the entities' list read on opening
    QComboBox* cboEmp_;
    Controles pos_[3];
    QPushButton* confirma_;
    QPushButton* fechar_;
};

} // namespace voxa::trialbalance::assinaturas
