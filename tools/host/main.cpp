// voxa_host: a stand-in for the family's main program. It listens for the
// module's handshake under the host window's name, starts the module with the
// command line the main program gives it (argument 2 the user code, argument
// 3 "COMPRAS" when started from the purchases module) and answers the
// handshake for the configured user, or refuses it. It ends with the module.
//
//   voxa_host --program build/src/app/voxa_audesp [--compras]
//   voxa_host --permissao F          # a user without permission
//   voxa_host --situacao F           # nobody logged in
//   voxa_host --servir               # answer only; start nothing
#include "app/handshake/HostResponder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>

#include <cstdio>

using namespace voxa::handshake;

namespace {

// Sets up a local server that answers the handshake, starts the module as a child process and
// passes the module's exit code on as its own. The options fill a HostSettings for the server, and
// the server name reaches the child through its environment. From then on one event loop serves
// both, until a signal of the child process ends it. When --program is not given, defaultProgram
// looks in two places relative to this tool's own folder, not the working directory, and returns
// an empty string if neither holds an executable.
QString defaultProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {QStringLiteral("voxa_audesp"), QStringLiteral("../../src/app/voxa_audesp")}) {
        const QString path = here.absoluteFilePath(candidate);
        // The first match wins, so a copy beside the tool goes before the build tree. From
        // build/tools/host the second candidate cleans up to build/src/app/voxa_audesp.
        if (QFileInfo(path).isExecutable())
            return QDir::cleanPath(path);
    }
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("voxa_host"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Programa principal substituto: inicia o módulo AUDESP e responde à verificação do usuário."));
    p.addHelpOption();
    const QCommandLineOption program(QStringLiteral("program"), QStringLiteral("Executável do módulo."), QStringLiteral("arquivo"));
    const QCommandLineOption usuario(QStringLiteral("usuario"), QStringLiteral("Nome do usuário logado."), QStringLiteral("nome"), QStringLiteral("ADMINISTRADOR"));
    const QCommandLineOption login(QStringLiteral("login"), QStringLiteral("Login do usuário."), QStringLiteral("login"), QStringLiteral("ADMIN"));
    const QCommandLineOption codigo(QStringLiteral("codigo"), QStringLiteral("Código do usuário (argumento 2 do módulo)."), QStringLiteral("codigo"), QStringLiteral("001"));
    const QCommandLineOption situacao(QStringLiteral("situacao"), QStringLiteral("Situação do login: T logado, F não logado."), QStringLiteral("T|F"), QStringLiteral("T"));
    const QCommandLineOption permissao(QStringLiteral("permissao"), QStringLiteral("Permissão para o módulo: T permitido."), QStringLiteral("T|F"), QStringLiteral("T"));
    const QCommandLineOption recusar(QStringLiteral("recusar"), QStringLiteral("Responde com outro valor de verificação (recusa)."));
    const QCommandLineOption semResposta(QStringLiteral("sem-resposta"), QStringLiteral("Recebe o pedido e não responde."));
    const QCommandLineOption compras(QStringLiteral("compras"), QStringLiteral("Inicia o módulo como se viesse do módulo de compras."));
    const QCommandLineOption servidor(QStringLiteral("servidor"), QStringLiteral("Nome do servidor local (padrão TFrmPrincipalVOXA8)."), QStringLiteral("nome"), QString(kHostServerName));
    const QCommandLineOption servir(QStringLiteral("servir"), QStringLiteral("Só responde; não inicia o módulo."));
    p.addOptions({program, usuario, login, codigo, situacao, permissao, recusar, semResposta, compras, servidor, servir});
    p.process(app);

    HostSettings s;
    s.usuario = p.value(usuario);
    s.login = p.value(login);
    s.codigo = p.value(codigo);
    // Only the first three characters: 00123 gives 001, while a shorter code stays whole. The
    // module's command line still gets the full code.
    s.codigoCurto = p.value(codigo).left(3);
    s.situacao = p.value(situacao);
    s.permissao = p.value(permissao);
    s.wrongEcho = p.isSet(recusar);
    s.silent = p.isSet(semResposta);

    QTextStream err(stderr);
    HostServer server(s);
    const QString name = p.value(servidor);
    // Listening comes before the module is started, so that its handshake finds the name already
    // in place.
    if (!server.listen(name)) {
        err << "voxa_host: não foi possível escutar em " << name << ": " << server.errorString() << Qt::endl;
        return 2;
    }
    QObject::connect(&server, &HostServer::requestReceived, &app, [&err](const Request& r) {
        err << "voxa_host: pedido do módulo " << r.moduleNumber << " (identificador " << r.handle << ")" << Qt::endl;
    });
    // Nothing here ends this loop, so the tool runs until it is stopped from outside; --program
    // and --compras have no effect in this mode.
    if (p.isSet(servir))
        return app.exec();

    // A path given with --program is not tested here; if it cannot be run, that shows up as
    // FailedToStart below.
    const QString exe = p.isSet(program) ? p.value(program) : defaultProgram();
    if (exe.isEmpty()) {
        err << "voxa_host: informe o executável do módulo com --program" << Qt::endl;
        return 2;
    }
    // QProcess supplies the program itself as argument 0, so VOXA8 is argument 1 and the code
    // argument 2. The order matters: --codigo 007 --compras gives VOXA8 007 COMPRAS.
    QStringList args{QStringLiteral("VOXA8"), p.value(codigo)};
    if (p.isSet(compras))
        args << QStringLiteral("COMPRAS");

    QProcess module;
    // Starts from a copy of the current environment because setProcessEnvironment replaces the
    // whole set; with the one variable alone the module would lose PATH and the rest.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VOXA_HOST_SERVER"), name);
    module.setProcessEnvironment(env);
    module.setProcessChannelMode(QProcess::ForwardedChannels);
    // After a crash the code carries no useful value, so 1 is returned instead; a module that ends
    // normally with 3 makes this tool return 3.
    QObject::connect(&module, &QProcess::finished, &app, [&app](int code, QProcess::ExitStatus status) {
        app.exit(status == QProcess::NormalExit ? code : 1);
    });
    QObject::connect(&module, &QProcess::errorOccurred, &app, [&](QProcess::ProcessError e) {
        // A process that never started emits no finished signal, so the loop has to be ended here.
        // Other errors are passed over: a crash, for one, also arrives through finished.
        if (e == QProcess::FailedToStart) {
            err << "voxa_host: não foi possível iniciar " << exe << Qt::endl;
            app.exit(2);
        }
    });
    module.start(exe, args);
    return app.exec();
}
