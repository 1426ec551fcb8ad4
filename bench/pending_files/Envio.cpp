// The counted procurement send (see Envio.h).
#include "Envio.h"

#include "DemoMunicipality.h"
#include "core/base/Dialogs.h"
#include "core/config/IniKeys.h"
#include "core/db/LinhasBuscadas.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>

namespace voxa::bench::pendentes {

namespace geracao = procurement::geracao;

namespace {

// The demo's exercise, and the day of the run (the window's test sends on it).
constexpr int kExercicio = 2024;
const QDate kDia(2024, 12, 20);

// Both kinds of send go through here. When emCurso is given, it is called with true right before
// the generators run and with false right after, so the caller can tell the run's statements from
// those of the setup.
EnvioFeito envia(const db::ConnectionParams& banco, const QString& pasta, const Instrucoes& instrucoes,
                 const std::function<void(bool emCurso)>& emCurso) {
    EnvioFeito f;
    // Emptying the folder keeps files of an earlier send from being counted in noLugar below.
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    ScriptedDialogs dialogos; // no box waits for an answer
    db::Connection con;
    con.open(banco);
    geracao::ContextoLicitacao ctx;
    ctx.municipio = AudespIni::siafiCode(QString::fromLatin1(demo::DemoFacts::kSiafiLine));
    ctx.entidade = demo::DemoFacts::kPrefeitura;
    const std::optional<int> codigo = geracao::codigoAudespDaEntidade(con, ctx.entidade);
    if (!codigo) throw std::runtime_error("the demo's prefeitura has no court code");
    ctx.codigoAudesp = *codigo;
    ctx.pasta = pasta;
    ctx.exercicio = kExercicio;
    ctx.dia = kDia;
    ctx.esquemas = geracao::esquemasDoExercicio(ctx.exercicio);
    geracao::LogLicitacaoMemoria log;
    geracao::ServicosGeracao servicos{.conexao = con, .log = log};

    geracao::ResultadoExecucao r;
    // The counters run on through the whole process, so their values are noted here, after the
    // attachment and the context have used theirs, and subtracted after the run. With 40 before
    // and 100 after, the run is given 60.
    const long long preparados = db::comandosPreparados(), executados = db::comandosExecutados(),
                    transacoes = db::transacoesIniciadas();
    if (emCurso) emCurso(true);
    // The time is measured inside the instruction count, so the counter's own start and stop stay
    // out of the time.
    f.instrucoes = instrucoes.de([&] {
        f.tempo = measure([&] { r = geracao::executaGeradores(ctx, servicos, geracao::arquivosDaLista()); });
    });
    if (emCurso) emCurso(false);
    f.preparados = db::comandosPreparados() - preparados;
    f.executados = db::comandosExecutados() - executados;
    f.transacoes = db::transacoesIniciadas() - transacoes;

    // The final message alone does not decide: a run that ends with kSucesso but left something in
    // the error memo counts as failed, and the memo goes into falha.
    f.sucesso = r.mensagemFinal == QLatin1String(geracao::kSucesso) && log.memoVazio();
    if (!f.sucesso)
        f.falha = (r.mensagemFinal.isEmpty() ? QStringLiteral("the run ended early") : r.mensagemFinal) +
                  QStringLiteral(": ") + log.memo.join(QStringLiteral(" | "));
    // Lines without records are passed over, so arquivos, nomes and noLugar speak of the same
    // files and noLugar cannot exceed arquivos.
    for (const auto& l : log.linhas)
        if (l.registros > 0) {
            ++f.arquivos;
            f.nomes << l.nome;
            if (QFileInfo::exists(ctx.caminho(l.nome))) ++f.noLugar;
        }
    con.close();
    return f;
}

// ---- The traced send's own process --------------------------------------

// What the trace has seen so far; the statements are counted only while
// the send runs.
struct Rastro {
    ComandosDoEnvio comandos;
    long long preparados = 0, transacoes = 0; // the counters at the last statement run
    bool emCurso = false;
};
// Qt's message handler is a plain function with no room for a context, so the trace's state and
// the handler it replaced are reached through globals.
Rastro* g_rastro = nullptr;
QtMessageHandler g_mensagens = nullptr;

// Takes the trace lines out of Qt's debug messages and counts them by target. Messages of another
// type or without the prefix go on to the handler that was installed before.
void anotaComando(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    static const QLatin1String kTrace("SQL: ");
    if (tipo != QtDebugMsg || !texto.startsWith(kTrace)) {
        if (g_mensagens) g_mensagens(tipo, contexto, texto);
        return;
    }
    // Trace lines from outside the run, such as those of opening the attachment, are dropped here
    // and not passed on.
    if (!g_rastro || !g_rastro->emCurso) return;
    // The statement without its bound values (" -- 0=...").
    const qsizetype valores = texto.indexOf(QLatin1String(" -- 0="));
    // A length of -1 takes the rest of the text. In "SQL: SELECT 1 -- 0=5" the values begin at 13
    // and the prefix is 5 long, so the 8 characters of "SELECT 1" are kept.
    const QString sql = texto.mid(kTrace.size(), valores < 0 ? -1 : valores - kTrace.size());
    const Alvo alvo = alvoDoComando(sql);
    const long long preparados = db::comandosPreparados(), transacoes = db::transacoesIniciadas();
    Contagem& c = g_rastro->comandos.porAlvo[alvo];
    ++c.executados;
    c.preparados += preparados - g_rastro->preparados;
    c.transacoes += transacoes - g_rastro->transacoes;
    // The counters move on with each statement, so the next one is charged only what came after
    // this one.
    g_rastro->preparados = preparados;
    g_rastro->transacoes = transacoes;
    if (alvo == Alvo::Sistema || alvo == Alvo::TabelaDaTrava) g_rastro->comandos.sistema << sql;
}

} // namespace

EnvioFeito enviaTodos(const db::ConnectionParams& banco, const QString& pasta, const Instrucoes& instrucoes) {
    return envia(banco, pasta, instrucoes, {});
}

const char* nomeDoAlvo(Alvo a) {
    switch (a) {
    case Alvo::Forma:
        return "the pending table's form";
    case Alvo::Anotacao:
        return "a file's pending row written";
    case Alvo::Retirada:
        return "a file's pending row deleted";
    case Alvo::Leitura:
        return "the run's settling: the user's rows";
    case Alvo::Maquina:
        return "the machine's deliveries waiting?";
    case Alvo::Substituicao:
        return "earlier rows of a target replaced";
    case Alvo::OutraPendente:
        return "other on the pending table";
    case Alvo::TabelaDaTrava:
        return "the run lock's table";
    case Alvo::Sistema:
        return "other on the system tables";
    case Alvo::Outro:
        return "the send's own work";
    }
    return "?";
}

// Sorts by text alone, and the order of the tests matters: system tables first, then the pending
// table, then the kind of statement. A table's name counts only where it stands in the text, since
// anotaComando has already cut the bound values.
Alvo alvoDoComando(const QString& sql) {
    const QString s = sql.trimmed().toUpper();
    // RDB$DATABASE is the engine's table of one row, read for an expression:
    // it asks nothing of the database's form.
    QString semUmaLinha = s;
    semUmaLinha.remove(QLatin1String("RDB$DATABASE"));
    static const QRegularExpression kSistema(QStringLiteral("\\b(RDB|MON|SEC)\\$"));
    const bool sistema = kSistema.match(semUmaLinha).hasMatch();
    const bool pendente = s.contains(QLatin1String("VOXA_ARQUIVO_PENDENTE"));
    // Must come before the tests on the statement's kind, or a catalog query that names the
    // pending table would pass for a reading of its rows.
    if (sistema && pendente) return Alvo::Forma;
    if (sistema) return s.contains(QLatin1String("VOXA_TRAVA_GERACAO")) ? Alvo::TabelaDaTrava : Alvo::Sistema;
    if (!pendente) return Alvo::Outro;
    if (s.startsWith(QLatin1String("INSERT")) || s.startsWith(QLatin1String("EXECUTE BLOCK")))
        return Alvo::Anotacao;
    if (s.startsWith(QLatin1String("DELETE"))) return Alvo::Retirada;
    if (s.startsWith(QLatin1String("UPDATE")) && s.contains(QLatin1String("SUBSTITUIDO")))
        return Alvo::Substituicao;
    // Has to precede the general SELECT test, which would match this one too and count it as
    // Leitura.
    if (s.startsWith(QLatin1String("SELECT FIRST 1 1 "))) return Alvo::Maquina;
    if (s.startsWith(QLatin1String("SELECT"))) return Alvo::Leitura;
    return Alvo::OutraPendente;
}

int enviaComTrace(const QString& banco, const QString& pasta) {
    // Checked before the login is read. Exit code 2 tells this case from a send that threw, which
    // gives 1.
    if (qEnvironmentVariableIntValue("VOXA_SQL_TRACE") == 0) {
        std::fprintf(stderr, "the traced send needs VOXA_SQL_TRACE=1\n");
        return 2;
    }
    std::string usuario, senha;
    // The user comes first and the password second, one line each, in the order
    // contaComandosDoEnvio writes them.
    std::getline(std::cin, usuario);
    std::getline(std::cin, senha);
    Rastro rastro;
    g_rastro = &rastro;
    g_mensagens = qInstallMessageHandler(anotaComando);
    db::ConnectionParams p;
    p.database = banco;
    p.user = QString::fromStdString(usuario);
    p.password = QString::fromStdString(senha);
    const Instrucoes semContador;
    EnvioFeito f;
    try {
        // The call with true sets the counters' starting point after the setup, so the first
        // statement is not charged for it. The call with false stops the counting before the
        // attachment is closed.
        f = envia(p, pasta, semContador, [&](bool emCurso) {
            rastro.preparados = db::comandosPreparados();
            rastro.transacoes = db::transacoesIniciadas();
            rastro.emCurso = emCurso;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the traced send failed: %s\n", e.what());
        return 1;
    }
    qInstallMessageHandler(g_mensagens);
    // What was begun or prepared after the last statement run (a commit's
    // transaction) is the send's own.
    Contagem vistos;
    for (const auto& [alvo, c] : rastro.comandos.porAlvo) {
        vistos.executados += c.executados;
        vistos.preparados += c.preparados;
        vistos.transacoes += c.transacoes;
    }
    // With 12 prepared in the run and 10 charged to statements, the other 2 go to Outro, after
    // which the targets' prepared statements and transactions add up to the totals. The executed
    // count is left alone, so "traced" can still be compared with "total".
    Contagem& resto = rastro.comandos.porAlvo[Alvo::Outro];
    resto.preparados += f.preparados - vistos.preparados;
    resto.transacoes += f.transacoes - vistos.transacoes;
    // contaComandosDoEnvio reads these lines by their first word and number of fields, so a change
    // here needs the same change there. Targets travel as the enum's number, which holds because
    // both processes run the same program.
    std::printf("files %d\n", f.arquivos);
    std::printf("traced %lld\n", vistos.executados);
    std::printf("total %lld %lld %lld\n", f.executados, f.preparados, f.transacoes);
    for (const auto& [alvo, c] : rastro.comandos.porAlvo)
        std::printf("target %d %lld %lld %lld\n", int(alvo), c.executados, c.preparados, c.transacoes);
    for (const QString& s : std::as_const(rastro.comandos.sistema))
        std::printf("system %s\n", qPrintable(s));
    // simplified() folds line breaks into spaces, since the reader splits the output at each
    // newline. A send that ran without success still exits with 0, so its counts arrive together
    // with this line.
    if (!f.sucesso) std::printf("failed %s\n", qPrintable(f.falha.simplified()));
    std::fflush(stdout);
    return 0;
}

ComandosDoEnvio contaComandosDoEnvio(const db::ConnectionParams& banco, const QString& pasta) {
    ComandosDoEnvio c;
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Set in the child's environment alone, before it starts; this process keeps its own setting.
    ambiente.insert(QStringLiteral("VOXA_SQL_TRACE"), QStringLiteral("1"));
    filho.setProcessEnvironment(ambiente);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--traced-send"), banco.database, pasta});
    if (!filho.waitForStarted(30000)) {
        c.falha = QStringLiteral("the traced send did not start: ") + filho.errorString();
        return c;
    }
    // The login goes through the process's input, never its command line.
    filho.write((banco.user + QLatin1Char('\n') + banco.password + QLatin1Char('\n')).toUtf8());
    // Closing the channel ends the child's input after the two lines.
    filho.closeWriteChannel();
    // The child has ten minutes. If it is still running then, QProcess kills it when filho goes
    // out of scope.
    if (!filho.waitForFinished(600000) || filho.exitStatus() != QProcess::NormalExit ||
        filho.exitCode() != 0) {
        c.falha = QStringLiteral("the traced send ended badly: ") +
                  QString::fromLocal8Bit(filho.readAllStandardError()).trimmed();
        return c;
    }
    const QStringList linhas = QString::fromLocal8Bit(filho.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& linha : linhas) {
        const QStringList p = linha.split(QLatin1Char(' '));
        if (p.value(0) == QLatin1String("files")) {
            c.arquivos = p.value(1).toInt();
        } else if (p.value(0) == QLatin1String("total") && p.size() == 4) {
            // The fields come in Contagem's own order: "total 120 80 12" means 120 executed, 80
            // prepared and 12 transactions.
            c.total = {p[1].toLongLong(), p[2].toLongLong(), p[3].toLongLong()};
        } else if (p.value(0) == QLatin1String("target") && p.size() == 5) {
            c.porAlvo[Alvo(p[1].toInt())] = {p[2].toLongLong(), p[3].toLongLong(), p[4].toLongLong()};
        } else if (p.value(0) == QLatin1String("traced")) {
            c.rastreados = p.value(1).toLongLong();
        } else if (p.value(0) == QLatin1String("system")) {
            // Seven characters are dropped, the word and its space, here and for "failed"; the
            // rest is kept whole because it has spaces of its own.
            c.sistema << linha.mid(7);
        } else if (p.value(0) == QLatin1String("failed")) {
            c.falha = linha.mid(7);
        }
    }
    // An exit code of 0 with no statement counted is also taken as a failure, so empty output
    // cannot pass for a send. A reason already read from a "failed" line is kept.
    if (c.falha.isEmpty() && c.total.executados == 0)
        c.falha = QStringLiteral("the traced send reported nothing");
    return c;
}

} // namespace voxa::bench::pendentes
