// The AUDESP.INI keys of the "Configurações Iniciais" window: the output
// folder and SIAFI code of the client (a section named by the client's CNPJ)
// and the collector and XSD settings of [PATH].
//
//   AudespSettings s = AudespSettings::read(iniPath, cnpj, ano);
//   s.dir = ...;
//   s.write(iniPath, cnpj, ano);     // all seven keys
#pragma once

#include "core/config/IniKeys.h"

#include <QString>

namespace voxa::mainwin {

struct AudespSettings {
    QString dir;                                   // [cnpj] "DIR" + year
    QString fileTeste;                             // [PATH] FILETESTE
    QString coletorOficial;                        // [PATH] COLETOROFICIAL
    QString xsdOficial;                            // [PATH] XSDOFICIAL
    QString coletorTipo = AudespIni::kColetorNovo; // [PATH] COLETORTIPO: "NOVO" or "ANTIGO"
    QString siafiCodigo;                           // [cnpj] SIAFI_CODIGO: the list item's text
    int siafiItem = -1;                            // [cnpj] SIAFI_ITEM: the list index

    bool coletorAntigo() const { return coletorTipo == AudespIni::kColetorAntigo; }

    // The values of the file; defaults when it or a key is missing. A
    // SIAFI_ITEM that is not a number reads as -1 (no item).
    static AudespSettings read(const QString& iniPath, const QString& cnpj, const QString& ano);
    // Writes the seven keys (the folder with its final separator). False when
    // the file cannot be written.
    bool write(const QString& iniPath, const QString& cnpj, const QString& ano) const;
    // Writes only the output folder (first use).
    static bool writeDir(const QString& iniPath, const QString& cnpj, const QString& ano, const QString& dir);
};

// A folder as it is saved: with a final separator ("\\", or "/" for a path
// written with '/' only); an empty text stays empty.
QString withFinalSeparator(const QString& folder);

} // namespace voxa::mainwin
