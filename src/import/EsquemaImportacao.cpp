// Choosing and finding the XSD of an imported file (see EsquemaImportacao.h).
#include "import/EsquemaImportacao.h"

#include "core/dm/LayoutNames.h"
#include "layouts/monthly/SchemaNames.h"

#include <QDir>
#include <QFileInfo>

namespace voxa::importacao {

QString esquemaRelativo(const EscolhaImportacao& e) {
    const int anoLayout = anoSchemaDe(QString::number(e.exercicio)).toInt();
    const bool fechamento = e.mes == 13 || e.mes == 14;
    switch (e.tipo) {
    case TipoImportacao::Cadastros:
        return QStringLiteral("cadcontabeis/") + layouts::cadastrosContabeisSchemaName(anoLayout) +
               QStringLiteral(".XSD");
    case TipoImportacao::ContasContabeis: {
        const int ano = e.exercicioAnterior && fechamento ? e.exercicio - 1 : anoLayout;
        return QStringLiteral("dadoscontabeis/") + layouts::balanceteContabilSchemaName(ano, e.mes) +
               QStringLiteral(".XSD");
    }
    case TipoImportacao::ContasCorrentes: {
        const int ano = e.exercicioAnterior ? e.exercicio - 1 : anoLayout;
        return QStringLiteral("dadoscontabeis/") + layouts::contasCorrentesSchemaName(ano, e.mes) +
               QStringLiteral(".XSD");
    }
    }
    return {};
}

QString localizaSemCaixa(const QString& pasta, const QString& relativo) {
    if (pasta.trimmed().isEmpty() || relativo.isEmpty()) return {};
    QString atual = QDir::cleanPath(pasta);
    if (!QFileInfo(atual).isDir()) return {};
    const QStringList partes = relativo.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& parte : partes) {
        const QDir dir(atual);
        if (QFileInfo::exists(dir.filePath(parte))) {
            atual = dir.filePath(parte);
            continue;
        }
        QString achado;
        for (const QString& nome : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            if (nome.compare(parte, Qt::CaseInsensitive) == 0) {
                achado = dir.filePath(nome);
                break;
            }
        if (achado.isEmpty()) return {};
        atual = achado;
    }
    return QFileInfo(atual).isFile() ? QFileInfo(atual).absoluteFilePath() : QString();
}

} // namespace voxa::importacao
