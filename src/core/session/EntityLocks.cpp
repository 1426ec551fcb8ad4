// Lifting and restoring the entities' locks (see EntityLocks.h).
#include "core/session/EntityLocks.h"
#include "core/session/Sql.h"

#include "core/config/AppError.h"

#include <optional>

namespace voxa {

namespace {

// The lock column of a kind, from the fixed list; nothing for other kinds.
std::optional<QString> colunaTrava(const QString& tipo) {
    // A column name cannot be bound as a parameter, so it is put into the SQL text. Taking it from
    // this list keeps the text of tipo out of the statement. The comparison is case-sensitive.
    if (tipo == QLatin1String("TDO")) return QString(dm::sql::kColunasTrava[0]);
    if (tipo == QLatin1String("TRA")) return QString(dm::sql::kColunasTrava[1]);
    return std::nullopt;
}

int codigoEntidade(const QString& entidade) {
    bool ok = false;
    const int cod = entidade.trimmed().toInt(&ok);
    // Empty text fails here too, while surrounding spaces are accepted.
    if (!ok) throw AppError(QStringLiteral("Código de entidade inválido: \"%1\".").arg(entidade));
    return cod;
}

} // namespace

QString TravaAnterior::texto() const {
    QDate maior;
    for (const Item& i : itens)
        if (!maior.isValid() || i.data > maior) maior = i.data;
    return maior.isValid() ? maior.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

TravaAnterior DESTRAVA_ENTIDADES(db::Transaction& tx, const QString& Tipo, const QString& Entidade,
                                 bool Todas) {
    TravaAnterior anterior;
    const auto coluna = colunaTrava(Tipo);
    if (!coluna) return anterior;

    const QString sql = (Todas ? dm::sql::kTravasTodas : dm::sql::kTravaEntidade).arg(*coluna);
    std::vector<db::Value> params;
    // With Todas the text of Entidade is never read, so it may be empty or invalid.
    if (!Todas) params.emplace_back(codigoEntidade(Entidade));
    {
        db::Statement st(tx, sql);
        st.bindAll(params);
        // The dates are all collected, and the statement's scope ends, before the first update
        // clears them.
        for (auto rows = st.query(); rows.next();)
            anterior.itens.push_back({rows.toInt(0), rows.toDate(1)});
    }
    const QString update = dm::sql::kLiberaTrava.arg(*coluna);
    for (const auto& item : anterior.itens)
        tx.execute(update, {item.empresa});
    return anterior;
}

void TRAVA_ENTIDADES(db::Transaction& tx, const QString& Tipo, const TravaAnterior& anterior) {
    const auto coluna = colunaTrava(Tipo);
    // An unknown kind or an empty lift writes nothing.
    if (!coluna || anterior.vazia()) return;
    const QString leitura = dm::sql::kLeTrava.arg(*coluna);
    const QString escrita = dm::sql::kRestauraTrava.arg(*coluna);
    for (const auto& item : anterior.itens) {
        const db::Value atual = tx.scalar(leitura, {item.empresa});
        // A NULL reads as the earliest date: the old date goes back.
        if (atual.isNull() || item.data >= atual.toDate())
            tx.execute(escrita, {db::Value(item.data), item.empresa});
    }
}

void comTravaLiberada(db::Connection& con, const QString& Tipo, const QString& Entidade, bool Todas,
                      const std::function<void(db::Transaction&)>& trabalho) {
    db::Transaction tx(con);
    // Lift, work and restore share tx, so the dates kept here match what the restore finds. An
    // exception from trabalho skips both the restore and the commit, and the rollback brings the
    // locks back. trabalho must leave tx open for the steps after it.
    const TravaAnterior anterior = DESTRAVA_ENTIDADES(tx, Tipo, Entidade, Todas);
    trabalho(tx);
    TRAVA_ENTIDADES(tx, Tipo, anterior);
    tx.commit();
}

} // namespace voxa
