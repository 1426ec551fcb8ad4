// Deletion of an earlier load (see ExclusaoCarga.h).
#include "import/ExclusaoCarga.h"

#include "core/db/Firebird.h"
#include "import/Sql.h"
#include "layouts/monthly/TiposContaCorrente.h"

namespace voxa::importacao {

// Turns a choice into the key values a load is stored under and deletes the rows that match them.
// The load run in CargaImportacao.cpp builds its DESCRITOR key and its lock row from these same
// helpers, so a change of format here affects what is written, locked and deleted alike. The
// deletion dispatches on the kind and adds up the row counts of its statements.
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

QString mesDoisDigitos(int mes) {
    // Pads to two digits in base 10: 3 becomes "03", 14 stays "14".
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

QString exercicioDaCarga(const EscolhaImportacao& escolha) {
    return QStringLiteral("%1").arg(escolha.exercicioEsperado(), 4, 10, QLatin1Char('0'));
}

qint64 apagaCarga(db::Transaction& tx, const EscolhaImportacao& escolha) {
    const QString mes = mesDoisDigitos(escolha.mes);
    const QString exercicio = exercicioDaCarga(escolha);
    // Starts the total with the DESCRITOR rows, so the result is above the number of staging rows
    // when such a record existed.
    qint64 apagadas =
        tx.execute(sql::kApagaDescritor, {escolha.entidade, mes, exercicio, tipoDescritor(escolha.tipo)});
    const auto doExercicio = [&](const QString& tabela) {
        apagadas += tx.execute(sql::apagaDoExercicio(tabela), {escolha.entidade, mes, exercicio});
    };
    switch (escolha.tipo) {
    case TipoImportacao::Cadastros:
        for (const QString& tabela : sql::tabelasCadastro()) {
            doExercicio(tabela);
            apagadas += tx.execute(sql::apagaSemExercicio(tabela), {escolha.entidade, mes});
        }
        break;
    case TipoImportacao::ContasContabeis:
        // The month is bound here as a number, not as the two-digit text the other statements
        // take.
        apagadas += tx.execute(sql::kApagaSaldosDoMes, {escolha.entidade, escolha.mes});
        break;
    case TipoImportacao::ContasCorrentes:
        for (const TipoContaCorrente& t : tiposContaCorrente())
            doExercicio(t.tabelaTexto());
        break;
    }
    return apagadas;
}

} // namespace voxa::importacao
