// The demo municipality's XSD files: schemas written by the project from the
// monthly and phase IV layout descriptions (tools/demo/xsd/gerar_xsd.py), installed under
// the court's folder and file names so that "Validar" in the viewer and the
// import of another entity's file work on a fresh demo. Each file opens with a
// comment saying it is not the court's schema; a user puts the court's files
// in their place.
#pragma once

#include <QString>
#include <QStringList>

namespace voxa::demo {

// Writes the schemas below `pastaXsd` (the AUDESP.INI [PATH] XSD folder), in
// the court's subfolders, named for the layout years of `exercicio` and of the
// exercise before it (the import of a previous exercise's closing files).
// Returns the paths written. Throws DemoError when a file cannot be written.
QStringList instalaEsquemasDemo(const QString& pastaXsd, int exercicio);

} // namespace voxa::demo
