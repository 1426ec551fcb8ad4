// The file of a fake monthly part, saved as a part saves its document: a run
// tells the files it put in place, so a fake part that succeeds writes one.
#pragma once

#include "core/xml/Document.h"
#include "monthly/DmMensais.h"

#include <QString>

namespace voxa::monthly::test {

// Saves "PARTE-<nome>.XML" (blanks made dashes) into the run's folder; false
// when the save failed (its error line written).
inline bool salvaArquivoDaParte(TdmMensais& m, const QString& nome) {
    xml::Document documento;
    documento.createRoot(u"Parte");
    QString arquivo = QStringLiteral("PARTE-") + nome + QStringLiteral(".XML");
    arquivo.replace(QLatin1Char(' '), QLatin1Char('-'));
    return m.salvaDocumentoXml(documento, m.contexto().pasta + arquivo, QString());
}

} // namespace voxa::monthly::test
