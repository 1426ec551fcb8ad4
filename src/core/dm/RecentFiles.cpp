// The recent-files list (see RecentFiles.h).
#include "core/dm/RecentFiles.h"

#include <QFileInfo>

namespace voxa {

// Keeps a list of files with the time each was last recorded, stored as a data packet. A write
// reads the whole list, drops the file's older row, appends the new one at the end and saves
// everything back. The empty packet built here stands in while the list file does not exist.
DataPacket listaRecentesVazia()
{
    DataPacket p;
    p.addField({QStringLiteral("ARQUIVO"), QStringLiteral("string"), 255, 0, {}, false});
    p.addField({QStringLiteral("DATAHORA"), QStringLiteral("dateTime"), 0, 0, {}, false});
    return p;
}

DataPacket lerRecentes(const QString& arquivoLista)
{
    if (!QFileInfo::exists(arquivoLista))
        return listaRecentesVazia();
    DataPacket p = DataPacket::load(arquivoLista);
    if (p.fieldIndex(QStringLiteral("ARQUIVO")) < 0 || p.fieldIndex(QStringLiteral("DATAHORA")) < 0)
        throw DataPacketError(QStringLiteral("A lista de arquivos recentes %1 não tem os campos ARQUIVO e DATAHORA.")
                                  .arg(arquivoLista));
    return p;
}

void gravarRecente(const QString& arquivoLista, const QString& arquivo, const QDateTime& agora)
{
    DataPacket p = lerRecentes(arquivoLista);
    const auto iArq = static_cast<std::size_t>(p.fieldIndex(QStringLiteral("ARQUIVO")));
    const auto iData = static_cast<std::size_t>(p.fieldIndex(QStringLiteral("DATAHORA")));
    // The comparison is exact, so paths that differ only in case keep separate rows.
    std::erase_if(p.rows, [&](const std::vector<QVariant>& r) { return r[iArq].toString() == arquivo; });
    QDateTime segundo = agora;
    // Drops the milliseconds: 10:15:30.250 is stored as 10:15:30.
    segundo.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    // Sized by the loaded fields, so additional columns in the file get null values.
    std::vector<QVariant> linha(p.fields.size());
    linha[iArq] = arquivo;
    linha[iData] = segundo;
    p.rows.push_back(std::move(linha));
    p.save(arquivoLista);
}

} // namespace voxa
