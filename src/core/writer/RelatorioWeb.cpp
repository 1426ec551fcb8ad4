// Report PDFs into TAB_TRANSP_WEB.
#include "core/writer/RelatorioWeb.h"
#include "core/errors/MensagemDoErro.h"

#include "core/base/Dialogs.h"
#include "core/config/AppError.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/writer/Sql.h"

#include <QFile>

#include <memory>
#include <vector>

namespace voxa {

namespace {

// Existence is tested before opening, so a missing file or an empty path gets its own message
// instead of the system's error text. The whole PDF is held in memory, because it is later bound
// as a single blob value.
QByteArray lePdfTransparencia(const QString& arquivoPdf) {
    QFile arquivo(arquivoPdf);
    if (arquivoPdf.isEmpty() || !arquivo.exists())
        throw AppError(QStringLiteral("Arquivo PDF não encontrado: ") + arquivoPdf);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível ler o arquivo ") + arquivoPdf + QStringLiteral(": ") +
                       arquivo.errorString());
    return arquivo.readAll();
}

// Update or insert in one transaction: looks up the CODIGO of a matching row, builds the column
// names and values as two parallel lists, then runs the statement that fits. An exception on the
// way skips the commit.
void gravaBytesTransparencia(db::Connection& con, const RelatorioWeb& r, const QByteArray& pdf) {
    // Stays null when the entity is blank. That null picks the query's entity condition and keeps
    // the entity out of both the parameters and the written columns.
    db::Value entidade;
    if (!r.entidade.trimmed().isEmpty()) {
        bool ok = false;
        // " 12 " gives 12, while "12a" or a number too large for int clears ok and throws before
        // the transaction is opened.
        const int codigo = r.entidade.trimmed().toInt(&ok);
        if (!ok)
            throw ConversionError(QLatin1Char('\'') + r.entidade +
                                  QStringLiteral("' não é um valor inteiro válido"));
        entidade = db::Value(codigo);
    }

    db::Transaction tx(con);
    // The row for exactly this period comes before one without period.
    QString sql = QString(funcoes::sql::kCodigoRelatorioWeb) +
                  (entidade.isNull() ? funcoes::sql::kSemEntidade : funcoes::sql::kDaEntidade) +
                  funcoes::sql::kCodigoRelatorioWebFim;
    // Parameters bind by position: the entity goes second, matching where its condition is joined
    // into the query, so there are six values with an entity and five without.
    std::vector<db::Value> params{db::Value(r.exercicio)};
    if (!entidade.isNull()) params.push_back(entidade);
    params.insert(params.end(),
                  {db::Value(r.grupo), db::Value(r.subgrupo), db::Value(r.codigoRel), db::Value(r.periodo)});
    const db::Value codigo = tx.scalar(sql, params);

    // Columns always written, then those written only when given.
    QStringList colunas;
    for (QLatin1String c : funcoes::sql::kColunasRelatorioWeb)
        colunas.append(c);
    // Columns and values are paired only by index, so these six must keep the order of
    // kColunasRelatorioWeb, and each optional column below appends to both lists.
    std::vector<db::Value> valores{db::Value(r.exercicio), db::Value(r.grupo),     db::Value(r.subgrupo),
                                   db::Value(r.titulo),    db::Value(r.codigoRel), db::Value::blob(pdf)};
    // When skipped, an update leaves the item already on the row unchanged.
    if (!r.item.isEmpty()) {
        colunas.append(funcoes::sql::kColunaItem);
        valores.push_back(db::Value(r.item));
    }
    if (!r.periodo.isEmpty()) {
        colunas.append(funcoes::sql::kColunaPeriodo);
        valores.push_back(db::Value(r.periodo));
    }
    if (!entidade.isNull()) {
        colunas.append(funcoes::sql::kColunaEntidade);
        valores.push_back(entidade);
    }

    if (!codigo.isNull()) {
        QStringList sets;
        for (const QString& c : colunas)
            sets.append(c + QStringLiteral(" = ?"));
        // The row's key goes last because its placeholder follows those of the SET list.
        valores.push_back(codigo);
        tx.execute(funcoes::sql::kAtualiza + sets.join(QStringLiteral(", ")) + funcoes::sql::kAtualizaFim,
                   valores);
    } else {
        // CODIGO 0: the insert trigger takes the next value of the generator.
        colunas.prepend(funcoes::sql::kColunaCodigo);
        // Placed first to match the prepended column; the markers are counted after that, so the
        // key gets one too.
        valores.insert(valores.begin(), db::Value(0));
        QStringList marcas;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            marcas.append(QStringLiteral("?"));
        tx.execute(funcoes::sql::kInsere + colunas.join(QStringLiteral(", ")) + funcoes::sql::kInsereValores +
                       marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                   valores);
    }
    tx.commit();
}

const QString kErroAoPublicar = QStringLiteral("O seguinte erro ocorreu:");

} // namespace

// The file is read before the store starts, so an unreadable PDF never opens a transaction. Errors
// pass to the caller.
void gravaPdfTransparencia(db::Connection& con, const RelatorioWeb& r, const QString& arquivoPdf) {
    gravaBytesTransparencia(con, r, lePdfTransparencia(arquivoPdf));
}

bool GRAVA_RELATORIO_WEB(db::Connection& con, const RelatorioWeb& relatorio, const QString& arquivoPdf,
                         const db::ExecutorDeTrabalho& executor) {
    QByteArray pdf;
    try {
        pdf = lePdfTransparencia(arquivoPdf);
    } catch (const AppError& e) {
        showMessage(QString(), kErroAoPublicar + e.message(), DialogKind::Plain);
        return false;
    }
    // The store's failure, told here once the work is over; empty: stored.
    auto erro = std::make_shared<QString>();
    // The work captures copies of the report and the bytes and shares erro, so it holds no
    // reference to this function's locals. Without an executor noTrabalhador is false, and every
    // db::FbError becomes text in erro.
    const bool terminou = db::executaTrabalho(
        executor, con, db::TipoDeTrabalho::Escrita,
        [erro, relatorio, pdf, noTrabalhador = static_cast<bool>(executor)](db::Connection& c) {
            try {
                gravaBytesTransparencia(c, relatorio, pdf);
            } catch (const db::FbError& e) {
                // On a worker a cancel, and a commit sent without an answer,
                // are the work's end, which its executor tells: the database
                // may hold the publication.
                if (noTrabalhador && (e.isCancelled() || e.confirmacaoIncerta())) throw;
                *erro = mensagemDoErro(e);
                return;
            } catch (const AppError& e) {
                *erro = e.message();
                return;
            } catch (const std::exception& e) {
                *erro = QString::fromLocal8Bit(e.what());
                return;
            }
            // Stored: it stands, whatever cancel came while it committed
            // (at once on `con`, the caller's own work goes on).
            if (noTrabalhador) db::Execucao::concluiTrabalho();
        });
    // Tested before erro, which can still be empty when the work did not finish and would then
    // read as stored.
    if (!terminou) return false;
    if (!erro->isEmpty()) {
        showMessage(QString(), kErroAoPublicar + *erro, DialogKind::Plain);
        return false;
    }
    return true;
}

} // namespace voxa
