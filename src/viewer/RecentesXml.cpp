// Recent files of the viewer (see RecentesXml.h).
#include "viewer/RecentesXml.h"

#include "core/config/Paths.h"
#include "core/session/RecentFiles.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace voxa::tools {

QStringList recentesExistentes(const QString& arquivoLista, int maximo) {
    const DataPacket p = lerRecentes(arquivoLista);
    struct Item {
        QString arquivo;
        QDateTime quando;
    };
    std::vector<Item> itens;
    for (std::size_t i = 0; i < p.rows.size(); ++i)
        itens.push_back({p.value(i, QStringLiteral("ARQUIVO")).toString(),
                         p.value(i, QStringLiteral("DATAHORA")).toDateTime()});
    // Newest first; of rows saved in the same second the later row is the
    // later save.
    std::reverse(itens.begin(), itens.end());
    std::stable_sort(itens.begin(), itens.end(),
                     [](const Item& a, const Item& b) { return a.quando > b.quando; });
    QStringList r;
    for (auto it = itens.begin(); it != itens.end() && r.size() < maximo; ++it)
        if (!it->arquivo.isEmpty() && QFileInfo(toLocalPath(it->arquivo)).isFile() &&
            !r.contains(it->arquivo))
            r << it->arquivo;
    return r;
}

} // namespace voxa::tools
