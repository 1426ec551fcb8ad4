// The viewer's list of recent files: the newest saves of the recent-files
// list (RecentFiles.h) whose file still exists, at most six.
#pragma once

#include <QString>
#include <QStringList>

namespace voxa::tools {

// Newest first; rows whose file is gone are skipped and do not count. A
// missing list gives an empty one; a damaged one raises DataPacketError.
QStringList recentesExistentes(const QString& arquivoLista, int maximo = 6);

} // namespace voxa::tools
