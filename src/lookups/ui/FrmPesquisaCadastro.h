// The cadastre lookups of the resend marking, one window per type over the
// searches of PesquisasCadastro: supplier ("Pesquisa Fornecedor"), contract
// ("Localizar Contratos"), convênio, vínculo tree ("Pesquisa de Vínculos"),
// account ("Pesquisa de contas"), empenho ("Localizar...") and the two
// amendment lookups. OK (or a double click) closes with the current row;
// chave() answers the key the resend marking needs. Every read (the lists
// as the window opens, a search, a filter left, the vínculo tree) runs on
// the window's worker (gui/LeituraNoTrabalhador.h).
#pragma once

#include "lookups/Cadastros.h"
#include "lookups/PesquisasCadastro.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace voxa::db {
class Execucao;
}
namespace voxa::ui {
class LeiturasDaAtivacao;
}

namespace voxa::pesquisas::ui {

class ModeloLista;

class TFrmPesquisaCadastro : public QDialog {
public:
    // `tipo` is a TipoCadastro (the index of the resend type list); `arquivoCompras` the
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
    // Contract dates ("Dt. Assinatura", "Dt. Publicação"), dd/MM/yyyy.
    QLineEdit* assinatura = nullptr;
    QLineEdit* publicacao = nullptr;
    // The other empenho filters.
    QListWidget* lc101 = nullptr; // "LC101" kinds; account kinds
    QLineEdit* pedido = nullptr;
    QLineEdit* reserva = nullptr;
    QLineEdit* historico = nullptr;
    QLineEdit* planoConta = nullptr;
    QLineEdit* processo = nullptr;
    QLineEdit* vinGrupo = nullptr; // empenho and account
    QLineEdit* vinCodigo = nullptr;
    QLineEdit* data = nullptr;
    QLineEdit* codF = nullptr;
    QLineEdit* tipoEmp = nullptr;
    QLineEdit* local = nullptr;
    QLineEdit* funcional = nullptr;
    QLineEdit* categoria = nullptr;
    QLabel* contagem = nullptr; // contract "Registros Encontrados: "
    QCheckBox* orcamentaria = nullptr;
    QCheckBox* restos = nullptr;
    QCheckBox* extras = nullptr;
    QPushButton* botaoEntidade = nullptr;
    QPushButton* botaoVinculo = nullptr;
    // Account filters (with entidade, vinGrupo, vinCodigo, lc101).
    QLineEdit* conta = nullptr;
    QLineEdit* contac = nullptr;
    QLineEdit* recurso = nullptr;
    QLineEdit* banco = nullptr;
    QLineEdit* balco = nullptr;
    QComboBox* situacao = nullptr;
    QLabel* nomeGrupo = nullptr;  // account: the vínculo names beside "Grupo"
    QLabel* nomeCodigo = nullptr; // and "Codigo"

    // First, previous, next, last; the record count of the status bar.
    QPushButton* primeiro = nullptr;
    QPushButton* anterior = nullptr;
    QPushButton* proximo = nullptr;
    QPushButton* ultimo = nullptr;
    QLabel* registro = nullptr;
    QPlainTextEdit* memoHistorico = nullptr; // empenho: HISTORICO of the current row
    // The entity lookup (empty: the list of TABEMPRESA) and the vínculo
    // lookup (empty: the tree window) of the empenho and account filters;
    // the vínculo key may carry the group's and the code's names after them.
    std::function<std::optional<QString>()> escolheEntidade;
    std::function<std::optional<ChaveCadastro>()> escolheVinculo;
    // The input box of the column filter (empty: a text dialog); an empty
    // answer, also a cancelled box, removes the filter.
    std::function<QString(const QString& titulo, const QString& rotulo)> pedeTexto;
    QLabel* totais = nullptr;
    QPushButton* pesquisar = nullptr;
    QPushButton* ok = nullptr;
    QTableView* grade = nullptr;
    QTreeWidget* arvore = nullptr;
    int Tag = 0; // 99 skips the closed-account question
    // The worker of the window's reads.
    db::Execucao* leituras() const { return leituras_; }

    void pesquisa();
    // The key of the current row (or tree node), or nothing.
    std::optional<ChaveCadastro> chave() const;
    void confirma();
    // The empenho list filtered in memory on the current column's field
    // equal to the answer of the box "Filtrar" (quotes around it dropped);
    // no control of the window calls it. A search removes the filter.
    void filtrar();
    // The vínculo tree: the names of the current code's group and code.
    QStringList nomesVinculo() const;
    // Shows the window modally to choose a row: true once the user chose
    // one. A window that reads its rows as it is made (the lookups without
    // a search, the vínculo tree) and whose read did not end well (its end
    // told) has nothing to choose from: it is not shown, false.
    bool escolhe() { return lida_ && exec() == QDialog::Accepted; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    // Each activation of the empenho lookup (also coming back from the
    // entity or vínculo lookup) searches at once when "N Emp" or "Cod. F"
    // holds a value; each activation of the vínculo lookup reads its tree
    // again. Neither after the user cancelled or abandoned a read of the
    // window, until one the user asks for ends otherwise.
    bool event(QEvent* e) override;

private:
    // A list read on the window's worker; nothing when it was not read
    // (told, unless `avisa` is false: a read the window makes by itself).
    std::optional<ListaCadastro> leLista(const ConsultaPesquisa& c, bool avisa = true);
    // The search of the filters; `avisa` as leLista.
    void pesquisa(bool avisa);
    void saiDoFiltro(QLineEdit* campo);
    void ordenaPor(int coluna);
    void montaArvore(bool avisa = true);
    void vaiPara(int linha);
    void mostraRegistro();
    // The exercise as first read; a null text when it was not read (told
    // unless `avisa` is false).
    QString exercicio(bool avisa = true);
    void pedeEntidade();
    void pedeVinculo();
    db::Connection& con_;
    int tipo_;
    QString arquivoCompras_;
    db::Execucao* leituras_;
    voxa::ui::LeiturasDaAtivacao* ativacao_;
    QString exercicio_; // as first read
    ModeloLista* modelo_ = nullptr;
    ListaCadastro lista_;
    std::vector<GrupoVinculo> vinculos_;
    bool saindo_ = false; // a filter's leave check under way
    bool lida_ = true;
};

// The text colour of an empenho row ("Localizar..."), later rules winning:
// extra-budgetary under 3211 red, other extra-budgetary navy, an accounted
// advance green, 'RD' purple; black otherwise. A reinforcement is bold.
QColor corEmpenho(const ListaCadastro& l, int linha);
bool negritoEmpenho(const ListaCadastro& l, int linha);

// Shows the lookup of a type modally and answers the chosen key.
std::optional<ChaveCadastro> escolheCadastro(db::Connection& con, int tipo, const QString& arquivoCompras,
                                             QWidget* dono);

} // namespace voxa::pesquisas::ui
