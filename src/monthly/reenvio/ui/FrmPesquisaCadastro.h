// The cadastre lookups of the resend marking, one window per type over the
// searches of PesquisasCadastro: supplier ("Pesquisa Fornecedor"), contract
// ("Localizar Contratos"), convênio, vínculo tree ("Pesquisa de Vínculos"),
// account ("Pesquisa de contas"), empenho ("Localizar...") and the two
// amendment lookups. OK (or a double click) closes with the current row;
// chave() answers the key the resend marking needs.
#pragma once

#include "monthly/reenvio/MarcacaoReenvio.h"
#include "monthly/reenvio/PesquisasCadastro.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace voxa::monthly::reenvio::ui {

class ModeloLista;

class TFrmPesquisaCadastro : public QDialog {
public:
    // `tipo` is the index of the resend type list; `arquivoCompras` the
    // Compras.ini file of the supplier lookup's option.
    TFrmPesquisaCadastro(db::Connection& con, int tipo, const QString& arquivoCompras,
                         QWidget* parent = nullptr);
    ~TFrmPesquisaCadastro() override;

    // Filters (those of the type; the others stay null).
    QComboBox* opcoes = nullptr;   // supplier: "&1- Código" ..
    QComboBox* filtro = nullptr;   // supplier: "&4- Começa", "&5- Contém"
    QLineEdit* texto = nullptr;    // supplier text, contract number, empenho "N Emp"
    QLineEdit* objeto = nullptr;   // contract "Objeto"; empenho "Fornecedor (Nome)"
    QLineEdit* ficha = nullptr;    // empenho "Ficha"
    QLineEdit* entidade = nullptr; // empenho "Entidade"
    QCheckBox* pagos = nullptr;
    QCheckBox* aPagar = nullptr;
    QLabel* totais = nullptr;
    QPushButton* pesquisar = nullptr;
    QPushButton* ok = nullptr;
    QTableView* grade = nullptr;
    QTreeWidget* arvore = nullptr;
    int Tag = 0; // 99 skips the closed-account question

    void pesquisa();
    // The key of the current row (or tree node), or nothing.
    std::optional<ChaveReenvio> chave() const;
    void confirma();

private:
    db::Connection& con_;
    int tipo_;
    QString arquivoCompras_;
    ModeloLista* modelo_ = nullptr;
    ListaReenvio lista_;
    std::vector<GrupoVinculo> vinculos_;
};

// Shows the lookup of a type modally and answers the chosen key.
std::optional<ChaveReenvio> escolheCadastro(db::Connection& con, int tipo, const QString& arquivoCompras,
                                            QWidget* dono);

} // namespace voxa::monthly::reenvio::ui
