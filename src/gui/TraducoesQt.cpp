// Qt's translations (see TraducoesQt.h).
#include "gui/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace voxa::ui {

bool instalarTraducoesQt() {
    // Owned by the application, so it lives as long as the texts it gives.
    auto* traducoes = new QTranslator(QCoreApplication::instance());
    if (!traducoes->load(QStringLiteral("qtbase_pt_BR"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducoes;
        return false;
    }
    return QCoreApplication::installTranslator(traducoes);
}

} // namespace voxa::ui
