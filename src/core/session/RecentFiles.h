// The list of recently saved XML files, ARQAUDESPRECENTE.XML: a data packet
// with ARQUIVO (text 255, the full path) and DATAHORA (date and time of the
// save, to the second). One row per file, the newest save last, no limit.
// The XML viewer lists it; the XML writer adds to it after every save.
#pragma once

#include "core/session/DataPacket.h"

#include <QDateTime>
#include <QString>

namespace voxa {

// An empty list with the two fields.
DataPacket listaRecentesVazia();
// The list in the file (an empty list when the file does not exist).
DataPacket lerRecentes(const QString& arquivoLista);
// Removes every row whose ARQUIVO equals `arquivo` exactly, appends
// (arquivo, agora to the second) and saves the list atomically. A list that
// cannot be read (damaged) is set aside under a name with the time
// ("ARQAUDESPRECENTE-danificado-20240131-153000.XML") and a new list is
// started; the answer is then that name, otherwise empty. Throws
// DataPacketError when the list cannot be written or set aside.
QString gravarRecente(const QString& arquivoLista, const QString& arquivo, const QDateTime& agora);

} // namespace voxa
