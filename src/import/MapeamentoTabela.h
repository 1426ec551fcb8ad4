// The record mapping of the import: each record the document walk hands
// over becomes one row of its staging table, filled as the mapping
// description (MapeamentoDescricao.h) says, and is inserted with bound
// parameters in the load run's transaction. A value its column cannot take
// (an amount, a number or a código de aplicação that is not one) stops the
// load with a message naming the element and its line, before the row is
// inserted; a nature other than D or C refuses the record (RegistroRecusado:
// an error line of the load). Nothing is written for such a record.
//
//   db::Transaction t(conexao);
//   CorrelacaoDoTdm correlacao(DM, est, QString::number(mexer));
//   MapeamentoTabela mapeamento(t, escolha, correlacao);
//   PercursoImportacao(escolha, consulta, mapeamento).percorre(arquivo);
#pragma once

#include "core/db/Firebird.h"
#include "import/MapeamentoCorrelacao.h"
#include "import/MapeamentoDescricao.h"
#include "import/MapeamentoRegistros.h"
#include "import/TipoImportacao.h"

#include <QHash>

#include <memory>
#include <optional>
#include <vector>

namespace voxa::importacao {

// A name as the mapping description writes it: its namespace, and its
// local name upper case, without the "_14" the final closing's writer adds
// to the conta-corrente record names.
struct NomeMapeado {
    Espaco espaco = Espaco::Registro;
    QString local;
};
// The name of an element of namespace `uri` and local name `local`
// (UTF-8), as the mapping reads it.
NomeMapeado nomeMapeado(const QString& uri, const xmlChar* local);

// The elements of one record as the mapping reads them, in document order:
// the record's own element when the reading starts, then every element it
// contains. The load reads them from the parsed file; an isolated month's
// run reads them from the element tree it writes its file from
// (PercursoDocumento.h), with the values that file holds, so that both
// stage the same.
class ElementosDoRegistro {
public:
    virtual ~ElementosDoRegistro() = default;
    // Moves to the next element of the record; false after the last.
    virtual bool proximo() = 0;
    // The current element's name, and its parent's (null when its parent
    // is no element).
    virtual const NomeMapeado& nome() const = 0;
    virtual const NomeMapeado* pai() const = 0;
    // Whether it contains elements.
    virtual bool temFilhos() const = 0;
    // Its own text, as the file holds it.
    virtual QString texto() const = 0;
    // The values of its attributes named Tipo (in any case, without a
    // namespace), in their order.
    virtual QStringList tipos() const = 0;
    // Its name as the file writes it ("gen:Numero") and the line of the file
    // it starts on, for the messages.
    virtual QString nomeEscrito() const = 0;
    virtual int linha() const = 0;
};

// A staging row being filled: its columns in the order they were first set.
class LinhaPreparada {
public:
    LinhaPreparada(QString tabela, QString registro, int linhaArquivo);

    void define(const QString& coluna, db::Value valor);
    // The value set for the column (null when none was).
    db::Value valor(const QString& coluna) const;

    const QString& tabela() const { return tabela_; }
    const QString& registro() const { return registro_; }
    int linhaArquivo() const { return linhaArquivo_; }
    const QStringList& colunas() const { return colunas_; }
    const std::vector<db::Value>& valores() const { return valores_; }

private:
    QString tabela_;
    QString registro_;
    int linhaArquivo_;
    QStringList colunas_;
    std::vector<db::Value> valores_;
};

class MapeamentoTabela : public MapeamentoRegistros {
public:
    // `escolha`: the kind, month, exercise (CADCLI.MEXER), entity and
    // previous-exercise mode of the load. `correlacao` answers the
    // previous-exercise load (with CADCLI.EST and the exercise); a normal
    // load does not ask it.
    MapeamentoTabela(db::Transaction& transacao, const EscolhaImportacao& escolha,
                     CorrelacaoImportacao& correlacao);
    ~MapeamentoTabela() override;

    void apagaCargaAnterior() override;
    void cadastro(const xmlNode* registro, const QString& nomeRegistro,
                  const ColunasDoPercurso& colunas) override;
    int contaCorrente(const xmlNode* registro, const TipoContaCorrente& tipo,
                      const ColunasDoPercurso& colunas) override;
    void gravaContaCorrente() override;
    void descartaContaCorrente() override;
    void saldo(const xmlNode* filho, LinhaSaldo& linha) override;
    void gravaSaldo(const LinhaSaldo& linha, int ug, const QString& mes) override;
    // Throws RegistroRecusado naming the record and why.
    void registroInvalido(const xmlNode* registro, const QString& motivo) override;

    // The same as cadastro() for a record read element by element: the
    // mapping of the load, whatever holds the record.
    void cadastro(ElementosDoRegistro& registro, const QString& nomeRegistro,
                  const ColunasDoPercurso& colunas);

    // Rows inserted so far.
    int gravados() const { return gravados_; }

private:
    struct Elemento;
    void mapeia(ElementosDoRegistro& registro, const RegrasDoRegistro& regras, LinhaPreparada& linha);
    void aplica(const ElementosDoRegistro& e, const QString& texto, const RegraPronta& r,
                LinhaPreparada& linha);
    bool inverteOrigem(const LinhaPreparada& linha);
    void insere(const LinhaPreparada& linha);

    db::Transaction& transacao_;
    EscolhaImportacao escolha_;
    CorrelacaoImportacao& correlacao_;
    std::optional<LinhaPreparada> pendente_;
    // One prepared insert per table and set of columns.
    QHash<QString, std::shared_ptr<db::Statement>> insercoes_;
    int gravados_ = 0;
};

} // namespace voxa::importacao
