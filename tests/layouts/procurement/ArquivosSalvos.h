// Saving a procurement document as its generator does and reading the saved
// text back: the file name and writer kind of the layout table, the names
// without prefix, the children of an element in the saved lines.
#pragma once

#include "layouts/procurement/Leiautes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace voxa::test {

// The document's lines saved through the file writer under the layout's file
// name and writer kind (`variante` fills the ajuste file's name); the bytes
// of the saved file, empty when nothing was saved.
QByteArray salvaDocumento(const QStringList& lines, layouts::procurement::Leiaute leiaute,
                          const QString& variante = {});

// Element names of the saved file that carry no prefix, each once.
QStringList nomesSemPrefixo(const QByteArray& bytes);

// The names of the child elements of the first element whose start tag is
// `inicio` (for example "<ns3:ComissaoLicitacao>"), in document order, read
// from the indentation of the saved lines.
QStringList filhos(const QByteArray& bytes, const QString& inicio);

} // namespace voxa::test
