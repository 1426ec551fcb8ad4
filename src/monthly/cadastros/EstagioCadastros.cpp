// The staging of an isolated month's cadastros contábeis file (see
// EstagioCadastros.h).
#include "monthly/cadastros/EstagioCadastros.h"

#include "core/db/Firebird.h"
#include "import/ExclusaoCarga.h"
#include "import/MapeamentoCorrelacao.h"
#include "import/MapeamentoTabela.h"
#include "import/PercursoDocumento.h"
#include "import/Sql.h"
#include "monthly/ContextoExecucao.h"

namespace voxa::monthly::cadastros {

namespace {

// The walk's look-ups for the run's own file: its court code is the run's
// entity's, staged under the run's staging entity.
class ConsultaDoEstagioCadastros : public importacao::ConsultaImportacao {
public:
    ConsultaDoEstagioCadastros(int entidade, int codigoAudesp)
        : entidade_(entidade)
        , codigoAudesp_(codigoAudesp) {}

    std::optional<int> entidadePorCodigoAudesp(int codigoAudesp) override {
        return codigoAudesp == codigoAudesp_ ? std::optional<int>(entidade_) : std::nullopt;
    }
    int codigoAudespDaEntidade(int entidade) override { return entidade == entidade_ ? codigoAudesp_ : 0; }
    // Only the balances ask it; a cadastros file has none.
    std::optional<bool> contaSinteticaAnterior(const QString&) override { return std::nullopt; }

private:
    int entidade_;
    int codigoAudesp_;
};

// A file of the exercise itself: the previous exercise's correlation is
// never asked.
class SemCorrelacaoDoEstagioCadastros : public importacao::CorrelacaoImportacao {
public:
    QString contaAtual(const QString& contaAnterior) override { return contaAnterior; }
    bool inverteOrigem(const QString&) override { return false; }
};

} // namespace

int entidadeDoEstagio(const ContextoExecucao& ctx) {
    return ctx.escopo.agrupaPorCodigo ? ctx.escopo.ugGravada : ctx.escopo.entidade;
}

void estagiaCadastros(db::Transaction& tx, const ContextoExecucao& ctx, const xml::Document& documento,
                      const TipoGravacao& gravacao) {
    importacao::EscolhaImportacao escolha;
    escolha.tipo = importacao::TipoImportacao::Cadastros;
    escolha.mes = ctx.mes;
    escolha.exercicio = ctx.exercicio;
    escolha.entidade = entidadeDoEstagio(ctx);

    const QString mes = importacao::mesDoisDigitos(escolha.mes);
    const QString exercicio = importacao::exercicioDaCarga(escolha);
    for (const QString& tabela : importacao::sql::tabelasCadastro()) {
        tx.execute(importacao::sql::apagaDoExercicio(tabela), {escolha.entidade, mes, exercicio});
        tx.execute(importacao::sql::apagaSemExercicio(tabela), {escolha.entidade, mes});
    }
    ConsultaDoEstagioCadastros consulta(escolha.entidade, ctx.codigoTce);
    SemCorrelacaoDoEstagioCadastros correlacao;
    importacao::MapeamentoTabela mapeamento(tx, escolha, correlacao);
    importacao::PercursoDocumento(escolha, consulta, mapeamento).percorre(documento, gravacao);
}

} // namespace voxa::monthly::cadastros
