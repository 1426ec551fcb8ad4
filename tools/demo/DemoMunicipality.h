// Builds a complete demo municipality on disk: the folder layout that
// VOXA.INI describes (yearly folder with the main database, TABDEF folder with
// the PCASP and court chart databases), the three databases created from the
// schema scripts and filled with a settings row, three entities, a chart of
// the court's accounts, a balanced diário for the whole exercise, budget rows
// and the PCASP rows read at start-up, and the two INI files; and a consortium
// the system does not generate, with its monthly files loaded through the
// import (DemoCargaConsorcio.h).
//
//   voxa::demo::DemoOptions o{.dir = "/tmp/muni", .year = 2024};
//   auto layout = voxa::demo::createDemo(o, [](const QString& s) { print(s); });
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace voxa::db {
class Connection;
}

namespace voxa::demo {

struct DemoOptions {
    QString dir;                 // the municipality's data folder
    int year = 2024;             // exercise
    int entries = 6000;          // diário entries (one debit and one credit each)
    int accounts = 300;          // analytic accounts of the chart
    bool force = false;          // replace databases that already exist
    QString schemaDir;           // folder with voxa/, pcasp/, tce/; empty: the built-in one
};

// Where everything goes, derived from the folder and the year the same way the
// program resolves its path codes in local mode ("B" = Caminho_Base_Dados +
// "ARQ" + year, "TB"/"TD" = Caminho_Base_Dados + "TABDEF").
struct DemoLayout {
    QString root;        // the folder, ending with '/'
    QString yearDir;     // root + "ARQ" + year + "/"
    QString tabdefDir;   // root + "TABDEF/"
    QString mainDb;      // yearDir + "VOXA" + year + ".FDB"
    QString pcaspDb;     // tabdefDir + "TCE_PCASP.FDB"
    QString tceDb;       // tabdefDir + "TCE.FDB"
    QString outputDir;   // root + "AUDESP" + year + "/": where the XML files go
    QString xsdDir;      // root + "XSD/"
    QString voxaIni;     // root + "VOXA.INI"
    QString audespIni;   // root + "AUDESP.INI"

    static DemoLayout forOptions(const DemoOptions& options);
};

// Fixed facts of the demo municipality that tests and callers may rely on.
struct DemoFacts {
    static constexpr const char* kCnpj = "12.345.678/0001-90";
    static constexpr const char* kState = "SP";
    static constexpr int kPrefeitura = 1;
    static constexpr int kCamara = 2;
    static constexpr int kInstituto = 3;
    static constexpr int kAudespPrefeitura = 6291;
    static constexpr int kAudespCamara = 6292;
    static constexpr int kAudespInstituto = 6293;
    static constexpr int kScriptVersion = 10334;
    static constexpr int kPcaspVersion = 230;
    // The municipality line of AUDESP.INI: name padded to 29, then the SIAFI code.
    static constexpr const char* kSiafiLine = "CAMPINAS                     6291";
    static constexpr int kSiafiItem = 108;
};

// A failure with a message for the user (Portuguese, as the program shows it).
class DemoError : public std::runtime_error {
public:
    explicit DemoError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

using Progress = std::function<void(const QString&)>;

// Creates the whole municipality. Throws DemoError for bad options or an
// existing database without `force`, and voxa::db::FbError for database
// failures. Nothing half-built is left behind as a valid-looking database:
// a database whose filling fails is removed.
DemoLayout createDemo(const DemoOptions& options, const Progress& progress = {});

// The steps of createDemo, for tests that need only one of them.
void fillMainDatabase(db::Connection& con, const DemoOptions& options, const Progress& progress = {});
void fillPcaspDatabase(db::Connection& con, const DemoOptions& options);
void writeIniFiles(const DemoLayout& layout, const DemoOptions& options);

// Checks the options; answers an empty text when they are fine, otherwise the
// message for the user.
QString validateOptions(const DemoOptions& options);

} // namespace voxa::demo
