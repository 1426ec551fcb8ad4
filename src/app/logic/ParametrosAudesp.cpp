/*
 * Keeps two copies of the settings row's options, the edited one and the one last read or saved,
 * and compares them to know whether there is something to write. Database work goes through the
 * executor and reports through shared values. The members change only after that work has ended
 * well, so a failed read or save leaves both copies as they were.
 */
#include "app/logic/ParametrosAudesp.h"
#include "app/logic/Sql.h"

#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/errors/ConstraintTranslation.h"

#include <memory>

namespace voxa::mainwin {

bool ParametrosAudesp::abrir() {
    // The work holds its own reference to the result, so the result lives as long as the work
    // does.
    auto v = std::make_shared<ValoresParametros>();
    if (!db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Leitura, [v](db::Connection& con) {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, sql::kLeParametros);
            auto rows = st.query();
            if (rows.next()) {
                // NULL becomes an empty text and a stored 0 becomes "0", so the two stay distinct
                // when saved again. Without a row all fields stay empty and the read still
                // succeeds.
                v->prefAudesp = rows.isNull(0) ? QString() : QString::number(rows.toInt64(0));
                v->vincAudesp = rows.toString(1).trimmed();
                v->vincPrevrecorcAudesp = rows.toString(2).trimmed();
                v->vincCrodesAudesp = rows.toString(3).trimmed();
                v->adpTipoBalanc = rows.toString(4).trimmed();
                v->indicadorAudesp = rows.toString(5).trimmed();
                v->adpSomaMeta = rows.toString(6).trimmed();
            }
            tx.commit();
        }))
        return false;
    valores_ = lidos_ = *v;
    return true;
}

bool ParametrosAudesp::salvar() {
    if (!alterado()) return true;
    auto gravado = std::make_shared<bool>(false);
    if (!db::executaTrabalho(
            executor_, con_, db::TipoDeTrabalho::Escrita, [gravado, valores = valores_](db::Connection& con) {
                const auto texto = [](const QString& s) { return s.isEmpty() ? db::Value() : db::Value(s); };
                try {
                    db::Transaction tx(con);
                    bool ok = false;
                    // "12" is stored as 12; an empty or non-numeric text leaves ok false and
                    // stores NULL.
                    const int pref = valores.prefAudesp.trimmed().toInt(&ok);
                    tx.execute(sql::kGravaParametros,
                               {ok ? db::Value(pref) : db::Value(), texto(valores.vincAudesp),
                                texto(valores.vincPrevrecorcAudesp), texto(valores.vincCrodesAudesp),
                                texto(valores.adpTipoBalanc), texto(valores.indicadorAudesp),
                                texto(valores.adpSomaMeta)});
                    tx.commit();
                    db::Execucao::concluiTrabalho();
                    *gravado = true;
                } catch (const db::FbError& e) {
                    // A cancel, and a commit sent without an answer, are the
                    // run's end: its box tells them.
                    if (e.isCancelled() || e.confirmacaoIncerta()) throw;
                    TRADUZ_ERRO_CONSTRAINT(e.message(), &con);
                }
            }))
        return false;
    // A database error explained inside the work does not make the run itself fail; this flag, set
    // only after the commit, tells the two apart.
    if (!*gravado) return false;
    lidos_ = valores_;
    return true;
}

} // namespace voxa::mainwin
