// voxa_demo: creates a demo municipality (databases and INI files) in a folder.
#include "DemoMunicipality.h"

#include "core/db/Firebird.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Turns the command line into a DemoOptions, has validateOptions check it and hands it to
// createDemo. Control runs straight down, and the first step that fails ends the run. A number
// that does not parse, or a problem reported by validateOptions, gives exit code 2 before
// createDemo is called; a DemoError or FbError thrown during creation gives 1. Errors go to
// stderr, progress to stdout.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("voxa_demo"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Cria um município de demonstração: bancos de dados, VOXA.INI e AUDESP.INI."));
    parser.addHelpOption();
    const QCommandLineOption dirOpt(QStringLiteral("dir"), QStringLiteral("Pasta do município."), QStringLiteral("pasta"));
    const QCommandLineOption yearOpt(QStringLiteral("year"), QStringLiteral("Exercício (padrão 2024)."),
                                     QStringLiteral("ano"), QStringLiteral("2024"));
    const QCommandLineOption entriesOpt(QStringLiteral("entries"), QStringLiteral("Lançamentos do diário (padrão 6000)."),
                                        QStringLiteral("n"), QStringLiteral("6000"));
    const QCommandLineOption accountsOpt(QStringLiteral("accounts"),
                                         QStringLiteral("Contas analíticas do plano (padrão 300)."),
                                         QStringLiteral("n"), QStringLiteral("300"));
    const QCommandLineOption forceOpt(QStringLiteral("force"), QStringLiteral("Substitui bancos existentes."));
    const QCommandLineOption schemaOpt(QStringLiteral("schema"), QStringLiteral("Pasta dos scripts do banco."),
                                       QStringLiteral("pasta"));
    parser.addOptions({dirOpt, yearOpt, entriesOpt, accountsOpt, forceOpt, schemaOpt});
    // For --help, an unknown option or a missing value, process() prints its text and ends the
    // program itself, so the code below sees only known options.
    parser.process(app);

    // Fails on text, an empty value or a number too large for int. It checks no range:
    // --entries=-5 passes as -5. On failure out has already been overwritten with 0, so the caller
    // must stop.
    auto number = [&](const QCommandLineOption& opt, int& out) {
        bool ok = false;
        out = parser.value(opt).toInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "Valor inválido para --%s: %s\n", qPrintable(opt.names().first()),
                         qPrintable(parser.value(opt)));
            return false;
        }
        return true;
    };
    voxa::demo::DemoOptions o;
    o.dir = parser.value(dirOpt);
    o.force = parser.isSet(forceOpt);
    o.schemaDir = parser.value(schemaOpt);
    if (!number(yearOpt, o.year) || !number(entriesOpt, o.entries) || !number(accountsOpt, o.accounts))
        return 2;
    const QString problem = voxa::demo::validateOptions(o);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 2;
    }
    try {
        // Flushed line by line because stdout is usually buffered in blocks when piped, which
        // would hold the progress back.
        voxa::demo::createDemo(o, [](const QString& s) { std::printf("%s\n", qPrintable(s)); std::fflush(stdout); });
    } catch (const voxa::demo::DemoError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const voxa::db::FbError& e) {
        std::fprintf(stderr, "Erro no banco de dados: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
