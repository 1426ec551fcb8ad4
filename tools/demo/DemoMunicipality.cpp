// Folder layout, INI files and the orchestration of the demo municipality.
#include "DemoMunicipality.h"

#include "DemoCargaConsorcio.h"
#include "DemoEsquemas.h"
#include "DemoPlanejamento.h"

#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/db/Firebird.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace voxa::demo {

namespace {

// Builds a demo municipality folder with three Firebird databases, two INI files, XSD schemas and
// the consortium's imported files. createDemo drives the work: it checks the options, derives the
// paths as a DemoLayout, settles what happens to existing databases, makes the folders, and only
// then builds and fills. Each database goes through buildDatabase, which creates it from a script
// folder, runs a fill callback and computes index statistics, or deletes the file and passes the
// exception on. Folder paths in the layout end with '/', and the other steps rely on that when
// they append names.
QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// The environment variable wins over the compiled-in macro of the same name, and a variable set to
// nothing counts as unset. The result may lack a final slash; createDemo adds it.
QString defaultSchemaDir()
{
    const QByteArray env = qgetenv("VOXA_DB_DIR");
    return env.isEmpty() ? QStringLiteral(VOXA_DB_DIR) : QString::fromLocal8Bit(env);
}

// The logins the program connects with (the family's databases and the court
// chart database). The demo databases are created by them, so they own them:
// the engine checks SQL privileges even for embedded connections.
const QString kFamilyLogin = QStringLiteral("TSBFWSI3");
const QString kCourtChartLogin = QStringLiteral("FMNHEX");

// Creates a database from the scripts of `folder`, leaving `con` open on it.
void createFromScripts(db::Connection& con, const QString& path, const QString& folder, const QString& owner)
{
    // Tested before anything is created, so a wrong schema folder is reported by name and leaves
    // no empty database.
    if (db::schemaScripts(folder).isEmpty())
        throw DemoError(QStringLiteral("Nenhum script de criação encontrado em %1").arg(folder));
    db::ConnectionParams params;
    params.database = path;
    params.user = owner;
    params.forcedWrites = false;   // a scratch database: fast to build, nothing to lose
    db::createDatabaseFromScripts(con, params, folder);
}

void makeDir(const QString& path)
{
    // mkpath also creates missing parents and succeeds on a folder that already exists, so a
    // forced run can reuse the old tree.
    if (!QDir().mkpath(path))
        throw DemoError(QStringLiteral("Não é possível criar o diretório: %1").arg(path));
}

// Recomputes the selectivity of every index of the database's own tables:
// an index created on an empty table keeps statistics 0 until then, and the
// optimizer would take it for the most selective one.
void computeIndexStatistics(db::Connection& con)
{
    // The names are collected first, and the inner block ends the cursor, statement and read-only
    // transaction before any SET STATISTICS runs.
    QStringList indices;
    {
        db::Transaction tx(con, {db::Isolation::ReadCommittedReadOnly});
        // RDB$INDEX_NAME is blank-padded, hence the TRIM: inside quotes the padding should not
        // travel along. A null system flag is taken as 0, a user index.
        db::Statement st(tx, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        for (auto rs = st.query(); rs.next();)
            indices << rs.toString(0);
    }
    // The loop takes a copy because replace() edits the string in place. Names are quoted with
    // inner quotes doubled, so A"B is sent as "A""B".
    for (QString nome : std::as_const(indices))
        con.executeImmediate(
            QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(nome.replace(u'"', QStringLiteral("\"\""))));
}

// Builds one database, its index statistics computed once it is filled; on
// any failure the half-made file is removed.
template <typename Fill>
void buildDatabase(const QString& path, const QString& scripts, const QString& owner, Fill&& fill)
{
    // Declared outside the try so that the handler can still close it.
    db::Connection con;
    try {
        createFromScripts(con, path, scripts, owner);
        fill(con);
        computeIndexStatistics(con);
        con.close();
    } catch (...) {
        // The failure may come before the connection was opened, hence the test. Closing comes
        // before the removal, since an open file cannot be deleted on every platform.
        if (con.isOpen())
            con.close();
        QFile::remove(path);
        throw;
    }
}

} // namespace

// Computes paths only and touches no disk. With dir "/tmp/muni" and year 2024 the main database is
// "/tmp/muni/ARQ2024/VOXA2024.FDB" and the XML folder is "/tmp/muni/AUDESP2024/".
DemoLayout DemoLayout::forOptions(const DemoOptions& options)
{
    DemoLayout l;
    l.root = withSlash(QDir::cleanPath(QDir(options.dir).absolutePath()));
    const QString year = QString::number(options.year);
    l.yearDir = l.root + QStringLiteral("ARQ") + year + QLatin1Char('/');
    l.tabdefDir = l.root + QStringLiteral("TABDEF/");
    l.mainDb = l.yearDir + QStringLiteral("VOXA") + year + QStringLiteral(".FDB");
    l.pcaspDb = l.tabdefDir + QStringLiteral("TCE_PCASP.FDB");
    l.tceDb = l.tabdefDir + QStringLiteral("TCE.FDB");
    l.outputDir = l.root + QStringLiteral("AUDESP") + year + QLatin1Char('/');
    l.xsdDir = l.root + QStringLiteral("XSD/");
    l.voxaIni = l.root + VoxaIni::kFileName;
    l.audespIni = l.root + AudespIni::kFileName;
    return l;
}

// Answers the first problem found; all the bounds are inclusive. The schema folder is not checked
// here but when its scripts are looked up.
QString validateOptions(const DemoOptions& o)
{
    if (o.dir.trimmed().isEmpty())
        return QStringLiteral("Informe a pasta do município de demonstração (--dir).");
    if (o.year < 2014 || o.year > 2099)
        return QStringLiteral("Exercício inválido: %1. Informe um ano entre 2014 e 2099.").arg(o.year);
    if (o.entries < 1 || o.entries > 10000000)
        return QStringLiteral("Número de lançamentos inválido: %1 (de 1 a 10.000.000).").arg(o.entries);
    if (o.accounts < 8 || o.accounts > 8640)
        return QStringLiteral("Número de contas inválido: %1 (de 8 a 8.640).").arg(o.accounts);
    return {};
}

// The root folder must exist before this runs, because both files and the PPA/LDO marker are
// written straight into it.
void writeIniFiles(const DemoLayout& l, const DemoOptions& o)
{
    IniFile voxa(l.voxaIni);
    const QString s = VoxaIni::kSection;
    voxa.writeString(s, VoxaIni::kAno, QString::number(o.year));
    voxa.writeString(s, VoxaIni::kServidor, QString());
    voxa.writeString(s, VoxaIni::kSoServidor, QStringLiteral("LINUX"));
    // The four path keys all get the bare root, without the ARQ or TABDEF part.
    voxa.writeString(s, VoxaIni::kCaminhoBaseDados, l.root);
    voxa.writeString(s, VoxaIni::kDiretorioServidor, l.root);
    voxa.writeString(s, VoxaIni::kCaminhoBaseDadosTabdef, l.root);
    voxa.writeString(s, VoxaIni::kDiretorioServidorTabdef, l.root);
    voxa.writeString(s, VoxaIni::kTerminalServices, QStringLiteral("N"));
    // Has to come before save(), as it adds its key to this same IniFile.
    escreveModuloPpaLdo(voxa, l.root);
    if (!voxa.save())
        throw DemoError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(l.voxaIni));

    IniFile audesp(l.audespIni);
    const QString path = AudespIni::kPathSection;
    audesp.writeString(path, AudespIni::kXsdOficial, l.xsdDir);
    audesp.writeString(path, AudespIni::kColetorTipo, AudespIni::kColetorNovo);
    const QString cnpj = QString::fromUtf8(DemoFacts::kCnpj);
    audesp.writeString(cnpj, AudespIni::dirKey(o.year), l.outputDir);
    audesp.writeString(cnpj, AudespIni::kSiafiCodigo, QString::fromUtf8(DemoFacts::kSiafiLine));
    audesp.writeString(cnpj, AudespIni::kSiafiItem, QString::number(DemoFacts::kSiafiItem));
    if (!audesp.save())
        throw DemoError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(l.audespIni));
}

DemoLayout createDemo(const DemoOptions& options, const Progress& progress)
{
    // Bad options stop the run before any file is removed or created.
    const QString problem = validateOptions(options);
    if (!problem.isEmpty())
        throw DemoError(problem);
    QElapsedTimer relogio;
    relogio.start();
    const DemoLayout l = DemoLayout::forOptions(options);
    const QString schemas = withSlash(options.schemaDir.isEmpty() ? defaultSchemaDir() : options.schemaDir);
    auto say = [&](const QString& s) {
        // An empty std::function throws when called, so a caller without progress needs this test.
        if (progress)
            progress(s);
    };

    // Without force the first database found ends the run with nothing deleted. With force the old
    // files go before the new ones are built, so a later failure does not bring them back.
    for (const QString& db : {l.mainDb, l.pcaspDb, l.tceDb}) {
        if (!QFileInfo::exists(db))
            continue;
        if (!options.force)
            throw DemoError(QStringLiteral("O banco de dados %1 já existe. Use --force para substituí-lo.").arg(db));
        if (!QFile::remove(db))
            throw DemoError(QStringLiteral("Não foi possível remover o banco de dados %1").arg(db));
    }
    for (const QString& d : {l.yearDir, l.tabdefDir, l.outputDir, l.xsdDir})
        makeDir(d);

    say(QStringLiteral("Criando %1").arg(l.pcaspDb));
    buildDatabase(l.pcaspDb, schemas + QStringLiteral("pcasp"), kFamilyLogin,
                  [&](db::Connection& con) { fillPcaspDatabase(con, options); });
    say(QStringLiteral("Criando %1").arg(l.tceDb));
    // This database holds just what its scripts create, so the fill step is empty.
    buildDatabase(l.tceDb, schemas + QStringLiteral("tce"), kCourtChartLogin, [](db::Connection&) {});
    say(QStringLiteral("Criando %1").arg(l.mainDb));
    buildDatabase(l.mainDb, schemas + QStringLiteral("voxa"), kFamilyLogin,
                  [&](db::Connection& con) { fillMainDatabase(con, options, progress); });
    writeIniFiles(l, options);
    say(QStringLiteral("Instalando os esquemas XSD de demonstração em %1").arg(l.xsdDir));
    instalaEsquemasDemo(l.xsdDir, options.year);
    // buildDatabase has finished by now and no longer guards the main database, so a failed import
    // must remove it here.
    try {
        carregaArquivosConsorcio(l, options, progress);
    } catch (...) {
        QFile::remove(l.mainDb);
        throw;
    }
    // Elapsed milliseconds are shown as seconds with one decimal: 12345 becomes 12.3.
    say(QStringLiteral("Município de demonstração criado em %1 (%2 s)")
            .arg(l.root)
            .arg(static_cast<double>(relogio.elapsed()) / 1000.0, 0, 'f', 1));
    return l;
}

} // namespace voxa::demo
