// Deleting an earlier load (see ExclusaoImportacao.h).
#include "import/ExclusaoImportacao.h"

#include "core/db/Firebird.h"
#include "core/registro/TiposContaCorrente.h"
#include "import/MapeamentoDescricao.h"
#include "import/Sql.h"

namespace voxa::importacao {

// Removes one kind of load for an entity and month by running a series of deletes in the caller's
// transaction: first the DESCRITOR record, then the staging rows the kind selects. No error is
// caught here, so a failing statement leaves the earlier deletes pending, and the caller must roll
// back to restore them.
QString tipoDescritor(TipoImportacao tipo) {
    switch (tipo) {
    case TipoImportacao::Cadastros:
        return QStringLiteral("CADASTRO");
    case TipoImportacao::ContasContabeis:
        return QStringLiteral("CONTABIL");
    case TipoImportacao::ContasCorrentes:
        return QStringLiteral("CORRENTE");
    }
    return {};
}

void apagaCarga(db::Transaction& transacao, const EscolhaImportacao& escolha) {
    // Text padded to two digits, so month 3 is bound as "03".
    const QString mes = QStringLiteral("%1").arg(escolha.mes, 2, 10, QLatin1Char('0'));
    const QString exercicio = QString::number(escolha.exercicioEsperado());
    const int entidade = escolha.entidade;
    transacao.execute(sql::kApagaDescritor, {entidade, mes, exercicio, tipoDescritor(escolha.tipo)});
    switch (escolha.tipo) {
    case TipoImportacao::Cadastros:
        for (const char* registro : registrosCadastro()) {
            // The table name is derived from the record name, so a record added to
            // registrosCadastro() is also cleared here.
            const QString tabela = tabelaCadastro(QString::fromLatin1(registro));
            transacao.execute(sql::apagaPreparadas(tabela), {entidade, mes, exercicio});
            // Separate statement because a null exercise never equals a bound value.
            transacao.execute(sql::apagaPreparadasSemExercicio(tabela), {entidade, mes});
        }
        break;
    case TipoImportacao::ContasContabeis:
        // Takes the month as the plain integer, 3 rather than "03".
        transacao.execute(sql::kApagaSaldos, {entidade, escolha.mes});
        break;
    case TipoImportacao::ContasCorrentes:
        for (const TipoContaCorrente& t : tiposContaCorrente())
            transacao.execute(sql::apagaPreparadas(t.tabelaTexto()), {entidade, mes, exercicio});
        break;
    }
}

} // namespace voxa::importacao
