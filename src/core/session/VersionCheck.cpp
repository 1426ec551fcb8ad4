// The start-up check of the database versions: the main database's script
// level (at least 10334) and the PCASP database's version (at least 230).
#include "core/base/Dialogs.h"
#include "core/errors/Exceptions.h"
#include "core/session/Sql.h"
#include "core/session/TDM.h"

namespace voxa {

namespace {

constexpr int kScriptMinimo = 10334;
constexpr int kVersaoPcaspMinima = 230;
const QChar CR = QLatin1Char('\r');

QString tituloPcasp() {
    return QStringLiteral("Para utilizar essa versão do contas! É necessário ATUALIZAR O ") +
           QLatin1Char('"') + QStringLiteral("Diário / Razão PCASP - Eventos Contábeis") + QLatin1Char('"') +
           QStringLiteral(" no mínimo para a Versão 8.21.0.");
}

void avisar(const QString& texto) {
    showMessage(QStringLiteral("Atenção"), texto, DialogKind::Information);
}

} // namespace

bool VERIFICA_VERSAO(bool Mostra) {
    return DM && VERIFICA_VERSAO(*DM, Mostra);
}

bool VERIFICA_VERSAO(TDM& dm, bool Mostra) {
    // 1. Script level of the main database. The table holds one row; should
    //    it hold more, the highest level counts.
    int script = 0;
    {
        db::Transaction tx(dm.Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
        script = tx.scalar(dm::sql::kScriptVersao).toInt();
        tx.commit();
    }
    if (script < kScriptMinimo) {
        if (Mostra)
            avisar(QStringLiteral("Para utilizar essa versão do contas! É necessário ATUALIZAR O TABDEF no "
                                  "mínimo para o script ") +
                   QString::number(kScriptMinimo) + QStringLiteral(" !") + CR +
                   QStringLiteral("O script atual do seu banco de dados é ") + QString::number(script) +
                   QStringLiteral(".") + CR + QStringLiteral("O módulo será finalizado!"));
        return false;
    }

    // 2. Version of the PCASP database, on the session's connection to it
    //    (opened here when it is not yet open, and kept).
    bool ok = false;
    try {
        if (!dm.ConexaoPCASPConnect()) return false; // the missing-database message has been shown
        int versao = 0;
        {
            db::Transaction tx(dm.ConexaoPCASP, {.isolation = db::Isolation::ReadCommittedReadOnly});
            // The highest version counts should the table hold more rows.
            versao = tx.scalar(dm::sql::kVersaoPcasp).toInt();
            tx.commit();
        }
        if (versao < kVersaoPcaspMinima) {
            if (Mostra)
                avisar(tituloPcasp() + QString::number(kVersaoPcaspMinima) + QStringLiteral(" !") + CR +
                       QStringLiteral("A versão atual é 8.21.0.") + QString::number(versao) +
                       QStringLiteral(".") + CR + QStringLiteral("O módulo será finalizado!"));
        } else {
            ok = true;
        }
    } catch (const std::exception&) {
        // 3. Any failure reading the version.
        dm.ConexaoPCASP.close();
        avisar(tituloPcasp() + QStringLiteral(" ") + QString::number(kVersaoPcaspMinima) +
               QStringLiteral(" !") + CR + QStringLiteral("O módulo será finalizado!"));
        return false;
    }
    return ok;
}

} // namespace voxa
