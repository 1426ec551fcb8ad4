// The load run and the delete operation of the import, each one transaction
// that it owns on the main database:
// Each holds the lock row of its month, entity and kind (TravaGeracao.h)
// while it works, so a monthly run never reads half of two loads.
//   load: the earlier load of the same kind, entity, month and exercise is
//   deleted (ExclusaoCarga.h) when the walk accepts the root, every record
//   is staged through the record mapping, the DESCRITOR record is written,
//   and the whole commits together. A stop of the walk, a failing row, any
//   other error or a cancel rolls everything back: the earlier load is as
//   it was, nothing of the new one stays.
//   delete: the earlier load and its DESCRITOR record, committed.
//
//   CargaImportacao carga(conexao, fabricaConsulta, fabricaMapeamento);
//   ResultadoCarga r = carga.carrega(arquivo, escolha, &janela);
//   if (!r.gravada()) show(r.mensagem, r.erros);
//
// The mapping and the look-ups are made per run, on the run's transaction,
// by the factories the caller gives.
#pragma once

#include "import/AcompanhamentoCarga.h"
#include "import/MapeamentoRegistros.h"
#include "import/PercursoImportacao.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace voxa::db {
class Connection;
class Transaction;
} // namespace voxa::db

namespace voxa::importacao {

using FabricaMapeamento =
    std::function<std::unique_ptr<MapeamentoRegistros>(db::Transaction&, const EscolhaImportacao&)>;
using FabricaConsulta =
    std::function<std::unique_ptr<ConsultaImportacao>(db::Transaction&, const EscolhaImportacao&)>;

struct ResultadoCarga {
    enum class Situacao {
        Gravada,      // committed
        Parada,       // the walk refused the file (root, exercise, month, entity ...), or another
                      // workstation generates or loads the month (TravaGeracao.h)
        ErroGravacao, // rows or statements failed
        Cancelada,    // the user stopped it
    };
    Situacao situacao = Situacao::Gravada;
    QString mensagem;      // Parada: the walk's message
    QStringList erros;     // ErroGravacao: one line per failure, naming the record
    QString erroDescritor; // ErroGravacao: the database's refusal of the DESCRITOR record
    ResumoPercurso resumo;

    bool gravada() const { return situacao == Situacao::Gravada; }
};

class CargaImportacao {
public:
    // At most this many failing rows are named; the rest are counted.
    static constexpr int kMaximoErrosListados = 50;

    CargaImportacao(db::Connection& conexao, FabricaConsulta consulta, FabricaMapeamento mapeamento);

    // Loads a prepared file (PreparacaoImportacao.h) for the choice.
    // Never leaves a transaction open; failures come back in the result.
    // An entity the import may not load (the prefeitura) is refused first.
    // Run on a db::Execucao's worker, the run's work is concluded once the
    // load committed (as exclui's once the deletion did): nothing after it
    // is given up as if the load were not recorded.
    ResultadoCarga carrega(const ArquivoPreparado& arquivo, const EscolhaImportacao& escolha,
                           AcompanhamentoCarga* acompanhamento = nullptr);

    // Deletes the load of the choice with its DESCRITOR record and commits.
    // A database error throws db::FbError after the rollback; an entity the
    // import may not load, FalhaImportacao before anything is deleted;
    // another workstation holding the month, EmUsoPorOutraEstacao (nothing
    // deleted).
    void exclui(const EscolhaImportacao& escolha);

private:
    db::Connection& conexao_;
    FabricaConsulta fabricaConsulta_;
    FabricaMapeamento fabricaMapeamento_;
};

} // namespace voxa::importacao
