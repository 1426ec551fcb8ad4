// Statements on the send markers, from the registry's names.
#include "procurement/selecao/SqlMarcadores.h"

#include <QStringList>

namespace voxa::procurement::selecao::sql {

namespace {

// Gives one "column = ?" per key column in registry order, so key values must be bound in that
// order: columns A and B give "A = ? AND B = ?".
QString condicaoChave(const DescricaoMarcador& d) {
    QStringList partes;
    for (QLatin1String c : d.chave)
        partes << QString(c) + QLatin1String(" = ?");
    return partes.join(QLatin1String(" AND "));
}

// CADLIC = 'S' on a licitação row that points at its copy.
QString sinalCopia(const DescricaoMarcador& d) {
    // The text starts with a comma because callers append it to a SET list. The CASE writes the
    // flag back unchanged when the row has no link to a copy.
    if (!d.copia) return {};
    return QStringLiteral(", %1 = CASE WHEN %2 IS NULL THEN %1 ELSE 'S' END")
        .arg(d.copia->sinal, d.copia->chaveOrigem);
}

// Reads d.copia unchecked, so callers return early for a kind without a copy. Only the first key
// column is used, hence a single key parameter.
QString chaveDaCopia(const DescricaoMarcador& d) {
    return QStringLiteral("%1 = (SELECT O.%2 FROM %3 O WHERE O.%4 = ?)")
        .arg(d.copia->chave, d.copia->chaveOrigem, d.tabela, d.chave.front());
}

} // namespace

// Parameters follow the order of the text: marker, date, extras, key. The condition is written as
// a literal and adds none, so binding is the same for all three values of Condicao.
QString marcaEnviado(const DescricaoMarcador& d, Condicao condicao) {
    QString set = QStringLiteral("%1 = ?, %2 = ?").arg(d.marcador, d.data);
    for (ColunaExtra e : d.extras)
        set += QStringLiteral(", %1 = ?").arg(nomeColuna(e));
    if (d.copia) set += QStringLiteral(", %1 = 'S'").arg(d.copia->sinal);
    QString onde = condicaoChave(d);
    if (condicao == Condicao::Escolhido) onde += QStringLiteral(" AND %1 = 'X'").arg(d.marcador);
    // A NULL marker compared with <> 'S' would be unknown and the row skipped; COALESCE turns it
    // into 'N', so a record never marked still changes.
    if (condicao == Condicao::NaoEnviado)
        onde += QStringLiteral(" AND COALESCE(%1, 'N') <> 'S'").arg(d.marcador);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(d.tabela, set, onde);
}

QString marcaCopia(const DescricaoMarcador& d) {
    if (!d.copia) return {};
    return QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4")
        .arg(d.copia->tabela, d.copia->marcador, d.copia->data, chaveDaCopia(d));
}

// "= ?" never matches NULL, so the stored marker is folded to '' before the comparison. No row
// changed means the marker is no longer the one read, or the record is gone.
QString alternaMarcador(const DescricaoMarcador& d) {
    return QStringLiteral("UPDATE %1 SET %2 = ?%3 WHERE %4 AND COALESCE(%2, '') = ?")
        .arg(d.tabela, d.marcador, sinalCopia(d), condicaoChave(d));
}

QString alternaCopia(const DescricaoMarcador& d) {
    if (!d.copia) return {};
    return QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
        .arg(d.copia->tabela, d.copia->marcador, chaveDaCopia(d));
}

QString leMarcador(const DescricaoMarcador& d) {
    QString colunas = QStringLiteral("%1, %2").arg(d.marcador, d.data);
    if (d.copia) colunas += QStringLiteral(", %1").arg(d.copia->chaveOrigem);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(colunas, d.tabela, condicaoChave(d));
}

QString desbloqueia(const DescricaoMarcador& d) {
    QString set =
        QStringLiteral("%1 = %2, %3 = NULL")
            .arg(d.marcador,
                 d.desbloqueio == ValorDesbloqueio::Nulo ? QStringLiteral("NULL") : QStringLiteral("'N'"),
                 d.data);
    // These are set to NULL by literal, so the key values stay the only parameters.
    for (ColunaExtra e : d.limpaNoDesbloqueio)
        set += QStringLiteral(", %1 = NULL").arg(nomeColuna(e));
    set += sinalCopia(d);
    // The test on 'S' makes a repeated unlock change no row, which the affected count shows.
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4 = 'S'")
        .arg(d.tabela, set, condicaoChave(d), d.marcador);
}

QString desbloqueiaCopia(const DescricaoMarcador& d) {
    if (!d.copia) return {};
    return QStringLiteral("UPDATE %1 SET %2 = NULL, %3 = NULL WHERE %4")
        .arg(d.copia->tabela, d.copia->marcador, d.copia->data, chaveDaCopia(d));
}

} // namespace voxa::procurement::selecao::sql
