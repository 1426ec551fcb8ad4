// Translation of constraint and update errors (see ConstraintTranslation.h).
#include "core/errors/ConstraintTranslation.h"
#include "core/errors/Sql.h"

#include "core/db/Firebird.h"
#include "core/errors/ErrorMessages.h"

namespace voxa {

namespace {

std::optional<db::ConnectionParams> g_mainParams;

// Runs `work` on the caller's connection or on a temporary one; false when
// the connection or the work fails.
template <class Work> bool withConnection(db::Connection* given, Work&& work) {
    try {
        if (given) {
            work(*given);
            return true;
        }
        if (!g_mainParams) return false;
        db::Connection temporary;
        temporary.open(*g_mainParams);
        work(temporary);
        temporary.close();
        return true;
    } catch (...) {
        return false;
    }
}

QString configValue(db::Transaction& tx, const QString& parameter) {
    return tx.scalar(errors::sql::kParametroModulo, {QStringLiteral("CONTAS"), parameter})
        .toString()
        .trimmed();
}

// A line feed and the message's own text from `at` up to and including the
// next double quote (or the end).
QString excerptFrom(const QString& message, qsizetype at) {
    const qsizetype quote = message.indexOf(QLatin1Char('"'), at);
    return QLatin1Char('\n') + (quote < 0 ? message.mid(at) : message.mid(at, quote - at + 1));
}

ErrorBox errorBox(const QString& text) {
    return {msg::kErro, text, DialogKind::Error};
}

} // namespace

void setMainConnectionParams(const std::optional<db::ConnectionParams>& params) {
    g_mainParams = params;
}

ConstraintTranslation translateConstraintError(const QString& message, db::Connection* connection) {
    ConstraintTranslation out;
    const QString upper = upperAscii(message);
    bool explained = false;

    // 1. The unique key of the discount detail, explained only where the
    //    Contas module controls the discount balance by the revenue detail.
    if (upper.contains(QLatin1String("UNQ1_DESCON_DETALHE")) &&
        upper.contains(QLatin1String("_RECEIT_DESCON_DETALHE")) &&
        upper.contains(QLatin1String("_DESCSUB")) && upper.contains(QLatin1String("_SUBORD"))) {
        QString receitaDetalhe;
        QString ctaPagDesco;
        const bool read = withConnection(connection, [&](db::Connection& con) {
            db::Transaction tx(con, {db::Isolation::ReadCommittedReadOnly});
            receitaDetalhe = configValue(tx, QStringLiteral("RECEITA_DETALHE"));
            ctaPagDesco = configValue(tx, QStringLiteral("CTA_PAG_DESCO"));
        });
        if (read && (receitaDetalhe == QLatin1String("N") || ctaPagDesco == QLatin1String("N"))) {
            out.boxes.push_back({msg::kAtencao, msg::kDetalhamento + message, DialogKind::Warning});
            explained = true;
        }
    }

    // 2. A deadlock: the work has been rolled back; the user may try again.
    if (upper.contains(QLatin1String("DEADLOCK"))) {
        out.boxes.push_back(
            {msg::kAtencao, msg::kDeadlock + msg::kCausaDeadlock + message, DialogKind::Warning});
        out.action = ErrorAction::Retry;
        explained = true;
    }

    // 3. A value below what has already been annulled.
    if (const qsizetype at = upper.indexOf(QLatin1String("VALOR_MENOR_ANULADO")); at >= 0) {
        out.boxes.push_back(errorBox(msg::kValorMenorAnulado + excerptFrom(message, at)));
        explained = true;
    }

    // 4. A foreign key.
    if (const qsizetype at = upper.indexOf(QLatin1String("FK_")); at >= 0) {
        out.boxes.push_back(errorBox(msg::kChaveEstrangeira + excerptFrom(message, at)));
        explained = true;
    }

    // 5. A unique index or primary key.
    if (upper.contains(QLatin1String("UNIQUE INDEX")) || upper.contains(QLatin1String("PK_"))) {
        out.boxes.push_back(errorBox(msg::kChaveUnica + upper));
        explained = true;
    }

    // 6. A required field.
    if (upper.contains(QLatin1String("MUST HAVE A VALUE"))) {
        out.boxes.push_back(errorBox(msg::kPreenchimentoObrigatorio));
        explained = true;
    }

    // 7. A column missing from the database.
    if (upper.contains(QLatin1String("COLUMN UNKNOWN"))) {
        out.boxes.push_back(errorBox(msg::kCampoNaoEncontradoTabdef + upper));
        explained = true;
    }

    // 8. The database locked for maintenance (the accented letters stay in
    //    lower case in the upper-cased text).
    if (upper.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        upper.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        QString bloqBanco;
        QString bloqNome;
        QString bloqMsg;
        const bool read = withConnection(connection, [&](db::Connection& con) {
            db::Transaction tx(con, {db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, errors::sql::kBloqueioBanco);
            auto rows = st.query();
            if (rows.next()) {
                bloqBanco = rows.toString(0);
                bloqNome = rows.toString(1);
                bloqMsg = rows.toString(2);
            }
        });
        if (read) {
            if (bloqBanco == QLatin1String("S"))
                out.boxes.push_back(errorBox(msg::kBancoBloqueado1 + bloqNome + msg::kCR +
                                             msg::kBancoBloqueado2 + bloqMsg + msg::kCR + msg::kCR +
                                             msg::kBancoBloqueado3 + message));
            else
                out.boxes.push_back(errorBox(message));
            explained = true;
        } else {
            explained = false;
        }
    }

    // 9. Nothing recognised.
    if (!explained) out.boxes.push_back(errorBox(msg::kOcorreramProblemas + message));
    return out;
}

bool TRADUZ_ERRO_CONSTRAINT(const QString& message, db::Connection* connection) {
    const ConstraintTranslation t = translateConstraintError(message, connection);
    for (const ErrorBox& box : t.boxes)
        dialogs().show({box.kind, box.title, box.text, DialogButtons::Ok, DialogAnswer::Ok});
    return true;
}

} // namespace voxa
