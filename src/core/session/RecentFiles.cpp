// The recent-files list (see RecentFiles.h).
#include "core/session/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace voxa {

// Keeps the recent-files list as a data packet that is read whole, changed in memory and saved
// whole. gravarRecente starts from lerRecentes; when that throws DataPacketError, it renames the
// file aside and goes on with the empty list from listaRecentesVazia. Both fields must exist in
// whatever list it works on, because their positions index straight into the rows.
DataPacket listaRecentesVazia() {
    DataPacket p;
    p.addField({QStringLiteral("ARQUIVO"), QStringLiteral("string"), 255, 0, {}, false});
    p.addField({QStringLiteral("DATAHORA"), QStringLiteral("dateTime"), 0, 0, {}, false});
    return p;
}

DataPacket lerRecentes(const QString& arquivoLista) {
    if (!QFileInfo::exists(arquivoLista)) return listaRecentesVazia();
    DataPacket p = DataPacket::load(arquivoLista);
    // A list without one of the fields raises the same exception that gravarRecente catches, so it
    // is set aside too. Otherwise the -1 would be cast to a huge row index there.
    if (p.fieldIndex(QStringLiteral("ARQUIVO")) < 0 || p.fieldIndex(QStringLiteral("DATAHORA")) < 0)
        throw DataPacketError(
            QStringLiteral("A lista de arquivos recentes %1 não tem os campos ARQUIVO e DATAHORA.")
                .arg(arquivoLista));
    return p;
}

QString gravarRecente(const QString& arquivoLista, const QString& arquivo, const QDateTime& agora) {
    QString deixadaDeLado;
    DataPacket p;
    try {
        p = lerRecentes(arquivoLista);
    } catch (const DataPacketError&) {
        // A damaged list must not stop the saves: keep it aside for whoever
        // wants to look at it, and start again.
        const QFileInfo info(arquivoLista);
        const QString carimbo = agora.toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString nome = info.dir().filePath(info.completeBaseName() + QStringLiteral("-danificado-") +
                                           carimbo + QLatin1Char('.') + info.suffix());
        // The time stamp is only exact to the second, so a name already taken gets "-2", then "-3"
        // and so on, and files set aside earlier are kept.
        for (int n = 2; QFileInfo::exists(nome); ++n)
            nome =
                info.dir().filePath(info.completeBaseName() + QStringLiteral("-danificado-") + carimbo +
                                    QLatin1Char('-') + QString::number(n) + QLatin1Char('.') + info.suffix());
        // Throwing here ends the call before the save, so a damaged list that cannot be moved is
        // not overwritten.
        if (!QFile::rename(arquivoLista, nome))
            throw DataPacketError(
                QStringLiteral("A lista de arquivos recentes %1 está danificada e não pôde ser "
                               "renomeada para %2.")
                    .arg(arquivoLista, nome));
        deixadaDeLado = nome;
        p = listaRecentesVazia();
    }
    const auto iArq = static_cast<std::size_t>(p.fieldIndex(QStringLiteral("ARQUIVO")));
    const auto iData = static_cast<std::size_t>(p.fieldIndex(QStringLiteral("DATAHORA")));
    // Removing the old row before appending keeps one row per path and moves a file saved again to
    // the end. The comparison is case-sensitive.
    std::erase_if(p.rows, [&](const std::vector<QVariant>& r) { return r[iArq].toString() == arquivo; });
    QDateTime segundo = agora;
    // Rebuilding the time drops the milliseconds: 15:30:00.750 is stored as 15:30:00.
    segundo.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    // Sized from the list's own fields, so both positions are valid and further fields, if the
    // file has them, stay empty in the new row.
    std::vector<QVariant> linha(p.fields.size());
    linha[iArq] = arquivo;
    linha[iData] = segundo;
    p.rows.push_back(std::move(linha));
    p.save(arquivoLista);
    return deixadaDeLado;
}

} // namespace voxa
