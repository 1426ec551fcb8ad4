// Report PDFs into TAB_TRANSP_WEB.
#include "core/writer/RelatorioWeb.h"
#include "core/errors/MensagemDoErro.h"

#include "core/base/Dialogs.h"
#include "core/config/AppError.h"
#include "core/db/Firebird.h"
#include "core/writer/Sql.h"

#include <QFile>

#include <vector>

namespace voxa {

void gravaPdfTransparencia(db::Connection& con, const RelatorioWeb& r, const QString& arquivoPdf) {
    QFile arquivo(arquivoPdf);
    if (arquivoPdf.isEmpty() || !arquivo.exists())
        throw AppError(QStringLiteral("Arquivo PDF não encontrado: ") + arquivoPdf);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível ler o arquivo ") + arquivoPdf + QStringLiteral(": ") +
                       arquivo.errorString());
    const QByteArray pdf = arquivo.readAll();
    arquivo.close();

    db::Value entidade;
    if (!r.entidade.trimmed().isEmpty()) {
        bool ok = false;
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
    std::vector<db::Value> params{db::Value(r.exercicio)};
    if (!entidade.isNull()) params.push_back(entidade);
    params.insert(params.end(),
                  {db::Value(r.grupo), db::Value(r.subgrupo), db::Value(r.codigoRel), db::Value(r.periodo)});
    const db::Value codigo = tx.scalar(sql, params);

    // Columns always written, then those written only when given.
    QStringList colunas;
    for (QLatin1String c : funcoes::sql::kColunasRelatorioWeb)
        colunas.append(c);
    std::vector<db::Value> valores{db::Value(r.exercicio), db::Value(r.grupo),     db::Value(r.subgrupo),
                                   db::Value(r.titulo),    db::Value(r.codigoRel), db::Value::blob(pdf)};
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
        valores.push_back(codigo);
        tx.execute(funcoes::sql::kAtualiza + sets.join(QStringLiteral(", ")) + funcoes::sql::kAtualizaFim,
                   valores);
    } else {
        // CODIGO 0: the insert trigger takes the next value of the generator.
        colunas.prepend(funcoes::sql::kColunaCodigo);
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

bool GRAVA_RELATORIO_WEB(db::Connection& con, const RelatorioWeb& relatorio, const QString& arquivoPdf) {
    try {
        gravaPdfTransparencia(con, relatorio, arquivoPdf);
        return true;
    } catch (const AppError& e) {
        showMessage(QString(), QStringLiteral("O seguinte erro ocorreu:") + e.message(), DialogKind::Plain);
    } catch (const db::FbError& e) {
        showMessage(QString(), QStringLiteral("O seguinte erro ocorreu:") + mensagemDoErro(e),
                    DialogKind::Plain);
    } catch (const std::exception& e) {
        showMessage(QString(), QStringLiteral("O seguinte erro ocorreu:") + QString::fromLocal8Bit(e.what()),
                    DialogKind::Plain);
    }
    return false;
}

} // namespace voxa
