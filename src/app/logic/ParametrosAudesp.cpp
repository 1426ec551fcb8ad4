#include "app/logic/ParametrosAudesp.h"
#include "app/logic/Sql.h"

#include "core/db/Firebird.h"
#include "core/errors/ConstraintTranslation.h"

namespace voxa::mainwin {

void ParametrosAudesp::abrir() {
    db::Transaction tx(con_);
    db::Statement st(tx, sql::kLeParametros);
    ValoresParametros v;
    auto rows = st.query();
    if (rows.next()) {
        v.prefAudesp = rows.isNull(0) ? QString() : QString::number(rows.toInt64(0));
        v.vincAudesp = rows.toString(1).trimmed();
        v.vincPrevrecorcAudesp = rows.toString(2).trimmed();
        v.vincCrodesAudesp = rows.toString(3).trimmed();
        v.adpTipoBalanc = rows.toString(4).trimmed();
        v.indicadorAudesp = rows.toString(5).trimmed();
        v.adpSomaMeta = rows.toString(6).trimmed();
    }
    tx.commit();
    valores_ = lidos_ = v;
}

bool ParametrosAudesp::salvar() {
    if (!alterado()) return true;
    const auto texto = [](const QString& s) { return s.isEmpty() ? db::Value() : db::Value(s); };
    try {
        db::Transaction tx(con_);
        bool ok = false;
        const int pref = valores_.prefAudesp.trimmed().toInt(&ok);
        tx.execute(sql::kGravaParametros, {ok ? db::Value(pref) : db::Value(), texto(valores_.vincAudesp),
                                           texto(valores_.vincPrevrecorcAudesp),
                                           texto(valores_.vincCrodesAudesp), texto(valores_.adpTipoBalanc),
                                           texto(valores_.indicadorAudesp), texto(valores_.adpSomaMeta)});
        tx.commit();
    } catch (const db::FbError& e) {
        TRADUZ_ERRO_CONSTRAINT(e.message(), &con_);
        return false;
    }
    lidos_ = valores_;
    return true;
}

} // namespace voxa::mainwin
