// Benchmark of the pending files' bookkeeping (ArquivosPendentes.h), on a
// Firebird server of its own (the installed server program, started on a
// free loopback port in a temporary folder):
//
// 1. The procurement send of every file of the check list of the demo
//    municipality's prefeitura (the eleven files of entity 1), headless as
//    the "Licitações" window runs it, each send on a fresh copy of the
//    database and a new attachment: its time, the instructions it costs
//    this process (where the machine counts them) and the statements
//    prepared and run and the transactions begun. One more send, in a
//    process of its own with the data layer's trace on, tells what each
//    statement touches. The check (exit code 1): the bookkeeping runs at
//    most one row written per file sent, one row deleted per file sent,
//    one question of the pending table's form per attachment, one question
//    whether the machine has deliveries waiting per attachment and, only
//    where it has, one marking of the earlier rows of each file's target;
//    the run's settling at its start at most one read of the user's rows; no other
//    statement on the pending table or the system tables but the run lock's
//    question whether its table exists, asked once per run (each run has
//    an attachment of its own), which is that subsystem's and counted apart.
//    Then that bookkeeping alone, called as the procurement frame calls it,
//    against its physical limit on the same server, alternately: for each
//    file a bare INSERT of the row (bound parameters, prepared once per
//    attachment) in the record's transaction and a bare DELETE in its own
//    after the rename; for the settling one bare fetch of the user's rows
//    and one listing each of the notes' folder and the output folder. The
//    record's transaction, the file's bytes and its rename are nobody's:
//    only the bookkeeping's pieces are timed, on both sides. Reported as
//    the ratio bookkeeping / bare statements (min and median of the pairs).
//
// 2. A start that finds N rows (default 1,000) of this user whose output
//    folder is out of reach, left as killed runs leave them (temporary files
//    of this machine and user, rows, notes in a data folder of the run's
//    own), the folder then moved away: completaPendentes keeps and tells
//    them at every start, so each start is the same work. Against its
//    physical limit: one bare fetch of the rows with the columns the
//    settling judges a row by, one open(O_DIRECTORY) look at each row's
//    folder and one listing of the notes' folder.
//
// 3. A start that puts N files in place (the records of a killed run
//    committed) in an output folder of M earlier files (default 100,000):
//    completaPendentes renames them, deletes the rows, tells the outcomes
//    and sweeps the folder; made again (not timed) before each run. Against
//    its physical limit: one bare fetch of the rows; for each, its file's
//    lock taken (the only sign its writer is gone), the rename and its note
//    removed; one DELETE of the rows by their ids; one listing each of the
//    folder and of the notes' folder. (--entries 0 leaves it out.)
//
// Both sides must do the same work (rows committed with their records,
// files in place, rows left; rows told as out of reach), and the
// bookkeeping replayed must cost the statements the traced send's
// bookkeeping cost, or the program ends with 1 before timing. Without the
// server program the send is not measured (and says why) and the start
// runs on the embedded engine.
//
//   voxa_bench_pending_files [--rows 1000] [--runs 7] [--entries 100000] [--dir folder]
//                            [--omit project|reference]
//
// --omit leaves one side's work out, which must end with 1.
#include "AlternatingRuns.h"
#include "Conferencia.h"
#include "DemoCache.h"
#include "Envio.h"
#include "Escrituracao.h"
#include "FirebirdServer.h"
#include "Inalcancaveis.h"
#include "Instrucoes.h"
#include "LeituraBruta.h"
#include "PostosNoLugar.h"
#include "core/db/LinhasBuscadas.h"
#include "core/session/ArquivosPendentes.h"
#include "core/session/TravaGeracao.h"
#include "core/writer/ArquivoAtomico.h"
#include "procurement/geracao/Geradores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace voxa;
using namespace voxa::bench::pendentes;

namespace {

// The login that owns the demo municipality's databases.
const QString kDonoDoDemo = QStringLiteral("TSBFWSI3");

void imprimeCarga(const char* quando) {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (f.open(QIODevice::ReadOnly)) std::printf("load %s: %s", quando, f.readAll().constData());
}

std::string instrucoesMedianas(const bench::Instrucoes& contador, std::vector<double> n) {
    if (n.empty() || *std::min_element(n.begin(), n.end()) < 0) return contador.texto(-1);
    return contador.texto(static_cast<long long>(bench::median(std::move(n))));
}

// The ratio of the pairs, without a target: the wall clock's min and
// median, the processor time's beside it.
void imprimeRazao(const char* oQue, const std::vector<bench::Pair>& pares, const char* projeto,
                  const char* referencia) {
    std::vector<double> razoes, cpu, p, r;
    for (const bench::Pair& x : pares) {
        razoes.push_back(x.ratio());
        cpu.push_back(x.cpuRatio());
        p.push_back(x.project.wall);
        r.push_back(x.reference.wall);
    }
    std::printf("%-12s min %.4f s  median %.4f s\n", projeto, bench::minimum(p), bench::median(p));
    std::printf("%-12s min %.4f s  median %.4f s\n", referencia, bench::minimum(r), bench::median(r));
    std::printf("ratio %s: min %.2f  median %.2f; processor time: min %.2f  median %.2f\n", oQue,
                bench::minimum(razoes), bench::median(razoes), bench::minimum(cpu), bench::median(cpu));
}

void imprimeContagem(const char* oQue, const Contagem& c) {
    std::printf("  %-40s %6lld %9lld %13lld\n", oQue, c.executados, c.preparados, c.transacoes);
}

Contagem mais(const Contagem& a, const Contagem& b) {
    return {a.executados + b.executados, a.preparados + b.preparados, a.transacoes + b.transacoes};
}

// The check of the traced send's statements; answers what it violates.
QStringList confereComandos(const ComandosDoEnvio& c) {
    const auto de = [&](Alvo a) {
        const auto it = c.porAlvo.find(a);
        return it == c.porAlvo.end() ? Contagem{} : it->second;
    };
    const long long anotados = de(Alvo::Anotacao).executados, retirados = de(Alvo::Retirada).executados,
                    forma = de(Alvo::Forma).executados;
    std::printf(
        "check: the bookkeeping ran %lld statements: %lld rows written, %lld deleted, %lld question(s) "
        "of the table's form; for %d files sent on 1 attachment\n",
        anotados + retirados + forma, anotados, retirados, forma, c.arquivos);
    QStringList violacoes;
    if (anotados > c.arquivos)
        violacoes << QStringLiteral("%1 pending rows written for %2 files").arg(anotados).arg(c.arquivos);
    if (retirados > c.arquivos)
        violacoes << QStringLiteral("%1 pending rows deleted for %2 files").arg(retirados).arg(c.arquivos);
    if (forma > 1)
        violacoes << QStringLiteral("the table's form asked %1 times on one attachment").arg(forma);
    if (de(Alvo::Maquina).executados > 1)
        violacoes << QStringLiteral(
                         "whether the machine has deliveries waiting asked %1 times on one attachment")
                         .arg(de(Alvo::Maquina).executados);
    if (de(Alvo::Substituicao).executados > c.arquivos)
        violacoes << QStringLiteral("earlier rows marked replaced %1 times for %2 files")
                         .arg(de(Alvo::Substituicao).executados)
                         .arg(c.arquivos);
    if (de(Alvo::Leitura).executados > 1)
        violacoes
            << QStringLiteral("the run's settling read the rows %1 times").arg(de(Alvo::Leitura).executados);
    if (de(Alvo::OutraPendente).executados > 0)
        violacoes << QStringLiteral("%1 other statements on the pending table")
                         .arg(de(Alvo::OutraPendente).executados);
    // The run takes its lock before anything (TravaGeracao), on the run's
    // own attachment: whether the lock's table exists is that subsystem's
    // question, asked once per run; counted apart, and bound the same way.
    if (de(Alvo::TabelaDaTrava).executados > 1)
        violacoes << QStringLiteral("the run lock's table asked %1 times on one attachment")
                         .arg(de(Alvo::TabelaDaTrava).executados);
    if (de(Alvo::Sistema).executados > 0)
        violacoes
            << QStringLiteral("%1 other statements on the system tables").arg(de(Alvo::Sistema).executados);
    std::printf("check: %s\n", violacoes.isEmpty() ? "met"
                                                   : qPrintable(QStringLiteral("VIOLATED: ") +
                                                                violacoes.join(QStringLiteral("; "))));
    return violacoes;
}

struct Opcoes {
    int linhas = 1000, vezes = 7, entradas = 100000;
    QString base;
    bool semProjeto = false, semReferencia = false;
};

// ---- 1. The send -----------------------------------------------------------

// Answers the violations of the statement check; throws when a send fails.
QStringList parteDoEnvio(const Opcoes& o, test::FirebirdServer& servidor, const QString& senha,
                         const demo::DemoLayout& demo, const QString& rascunho,
                         const bench::Instrucoes& contador, bench::Conferencia& conferencia) {
    // A fresh copy of the municipality's database, through the server.
    int copias = 0;
    const auto copia = [&] {
        const QString arquivo = servidor.dataFolder() + QStringLiteral("/ENVIO_%1.FDB").arg(++copias);
        QFile::remove(arquivo);
        if (!QFile::copy(demo.mainDb, arquivo)) throw std::runtime_error("the database could not be copied");
        db::ConnectionParams p;
        p.database = servidor.remotePath(arquivo);
        p.user = kDonoDoDemo;
        p.password = senha;
        return p;
    };
    const QString saida = rascunho + QStringLiteral("/envio");
    bench::Conferencia envios("in place", "sent"), daLista("sent", "in the check list");
    std::vector<double> tempos, cpus, instrucoes;
    long long noLugar = 0, enviados = 0;
    EnvioFeito ultimo;
    for (int i = 0; i < o.vezes; ++i) {
        const EnvioFeito f = enviaTodos(copia(), saida, contador);
        if (!f.sucesso) throw std::runtime_error("the send did not succeed: " + f.falha.toStdString());
        std::printf("  send %d: %d files (%d in place), %.3f s (cpu %.3f s), instructions %s; statements "
                    "prepared %lld, run %lld, transactions begun %lld\n",
                    i + 1, f.arquivos, f.noLugar, f.tempo.wall, f.tempo.cpu,
                    contador.texto(f.instrucoes).c_str(), f.preparados, f.executados, f.transacoes);
        std::fflush(stdout);
        tempos.push_back(f.tempo.wall);
        cpus.push_back(f.tempo.cpu);
        instrucoes.push_back(double(f.instrucoes));
        noLugar += f.noLugar;
        enviados += f.arquivos;
        if (i > 0 && f.executados != ultimo.executados)
            envios.confere("the same statements run by each send", false);
        ultimo = f;
    }
    envios.compara("files of the sends", noLugar, enviados);
    daLista.compara("files with records", enviados,
                    o.vezes * static_cast<long long>(procurement::geracao::arquivosDaLista().size()));
    std::printf(
        "send: min %.3f s  median %.3f s; processor time min %.3f s  median %.3f s; instructions %s\n",
        bench::minimum(tempos), bench::median(tempos), bench::minimum(cpus), bench::median(cpus),
        instrucoesMedianas(contador, instrucoes).c_str());

    const ComandosDoEnvio traco = contaComandosDoEnvio(copia(), rascunho + QStringLiteral("/traco"));
    if (!traco.falha.isEmpty()) throw std::runtime_error(traco.falha.toStdString());
    std::printf("\nstatements of one send (traced, in a process of its own)   run  prepared  transactions\n");
    for (const auto& [alvo, c] : traco.porAlvo)
        imprimeContagem(nomeDoAlvo(alvo), c);
    imprimeContagem("total", traco.total);
    for (const QString& s : traco.sistema)
        std::printf("  on the system tables: %s\n", qPrintable(s.left(160)));
    bench::Conferencia doTraco("the trace", "the counters");
    doTraco.compara("statements run by the traced send", traco.rastreados, traco.total.executados);
    bench::Conferencia tracado("the timed sends", "the traced send");
    tracado.compara("statements run by a send", ultimo.executados, traco.total.executados);
    const QStringList violacoes = confereComandos(traco);
    if (!envios.iguais() || !daLista.iguais() || !doTraco.iguais() || !tracado.iguais())
        conferencia.confere("every send the same work, and all of it traced", false);

    // The bookkeeping alone, and its physical limit.
    std::printf("\nthe send's bookkeeping alone (%d files), against bare statements, %d runs each\n",
                int(ultimo.nomes.size()), o.vezes);
    const db::ConnectionParams banco = copia();
    const Escrituracao e{banco, ultimo.nomes, demo::DemoFacts::kPrefeitura,
                         maquinaNoBanco().left(91) + QLatin1Char('#') + marcaDoUsuario()};
    bench::LeituraBruta conferente(banco.database, banco.user.toUtf8(), banco.password.toUtf8());
    const QString pastaProjeto = rascunho + QStringLiteral("/projeto"),
                  pastaBruta = rascunho + QStringLiteral("/bruto");
    const auto projeto = [&] {
        return escrituracaoDoProjeto(e, pastaProjeto, conferente, contador, !o.semProjeto);
    };
    const auto bruta = [&] {
        return escrituracaoBruta(e, pastaBruta, conferente, contador, !o.semReferencia);
    };
    const LadoDaEscrituracao p0 = projeto(), r0 = bruta();
    bench::Conferencia lados("the bookkeeping", "the bare statements");
    lados.compara("rows committed with their record", p0.anotadas, r0.anotadas);
    lados.compara("files in place", p0.noLugar, r0.noLugar);
    lados.compara("rows left", p0.restantes, r0.restantes);
    // The calls replayed cost what they cost in the send.
    const auto doEnvio = [&](std::initializer_list<Alvo> alvos) {
        Contagem c;
        for (Alvo a : alvos)
            if (const auto it = traco.porAlvo.find(a); it != traco.porAlvo.end()) c = mais(c, it->second);
        return c;
    };
    const Contagem enviada = doEnvio(
        {Alvo::Forma, Alvo::Anotacao, Alvo::Retirada, Alvo::Leitura, Alvo::Maquina, Alvo::Substituicao});
    const Contagem replicada = mais(p0.acerto.contagem, p0.arquivos.contagem);
    bench::Conferencia replay("the send", "the replay");
    replay.compara("bookkeeping statements run", enviada.executados, replicada.executados);
    replay.compara("bookkeeping statements prepared", enviada.preparados, replicada.preparados);
    replay.compara("bookkeeping transactions begun", enviada.transacoes, replicada.transacoes);
    if (!lados.iguais() || !replay.iguais()) {
        conferencia.confere("both sides of the bookkeeping did the same work", false);
        return violacoes;
    }
    // The bare side by its making: one fetch, and an insert and a delete
    // per file, three statements prepared, a transaction per delete and
    // one for the fetch (the records' own are nobody's).
    const int n = int(e.nomes.size());
    std::printf("statements per send: the bookkeeping %lld run (%lld at the settling), %lld prepared, %lld "
                "transactions begun; the bare statements %d run, 3 prepared, %d transactions begun\n",
                replicada.executados, p0.acerto.contagem.executados, replicada.preparados,
                replicada.transacoes, 2 * n + 1, n + 1);

    std::vector<bench::Pair> arquivos, acertos;
    std::vector<double> instrucoesP, instrucoesR;
    for (int i = 0; i < o.vezes; ++i) {
        const LadoDaEscrituracao p = projeto(), r = bruta();
        arquivos.push_back({p.arquivos.tempo, r.arquivos.tempo});
        acertos.push_back({p.acerto.tempo, r.acerto.tempo});
        instrucoesP.push_back(
            p.arquivos.instrucoes < 0 ? -1 : double(p.arquivos.instrucoes + p.acerto.instrucoes));
        instrucoesR.push_back(
            r.arquivos.instrucoes < 0 ? -1 : double(r.arquivos.instrucoes + r.acerto.instrucoes));
        std::printf(
            "  run %d: files' rows %.4f s by the bookkeeping, %.4f s bare (ratio %.2f); settling %.4f s, "
            "bare %.4f s (ratio %.2f)\n",
            i + 1, arquivos.back().project.wall, arquivos.back().reference.wall, arquivos.back().ratio(),
            acertos.back().project.wall, acertos.back().reference.wall, acertos.back().ratio());
        std::fflush(stdout);
    }
    std::vector<bench::Pair> total;
    for (std::size_t i = 0; i < arquivos.size(); ++i)
        total.push_back({soma(arquivos[i].project, acertos[i].project),
                         soma(arquivos[i].reference, acertos[i].reference)});
    imprimeRazao("files' rows: bookkeeping / bare inserts and deletes", arquivos, "bookkeeping", "bare");
    imprimeRazao("the run's settling / bare fetch and listings", acertos, "settling", "bare");
    imprimeRazao("the send's whole bookkeeping / bare statements", total, "bookkeeping", "bare");
    std::printf("instructions of the bookkeeping per send: %s; bare: %s\n",
                instrucoesMedianas(contador, instrucoesP).c_str(),
                instrucoesMedianas(contador, instrucoesR).c_str());
    return violacoes;
}

// ---- 2. A start with rows out of reach ---------------------------------------

void parteDoInicio(const Opcoes& o, const db::ConnectionParams& banco, const QString& rascunho,
                   const bench::Instrucoes& contador, bench::Conferencia& conferencia) {
    Inalcancaveis in;
    const double s = bench::seconds(
        [&] { in = deixaInalcancaveis(banco, rascunho + QStringLiteral("/saida-inalcancavel"), o.linhas); });
    std::printf("%d rows left by killed runs in %.1f s, their folder moved away\n", o.linhas, s);
    const auto projeto = [&] { return inicioDoProjeto(in, contador, !o.semProjeto); };
    const auto bruto = [&] { return inicioBruto(in, contador, !o.semReferencia); };
    const InicioMedido p0 = projeto(), r0 = bruto();
    bench::Conferencia lados("the start", "the bare fetch");
    lados.compara("rows kept, told as out of reach", p0.ditos, r0.ditos);
    lados.compara("files put in place or removed", p0.movidos, r0.movidos);
    lados.compara("rows kept, of those left", p0.ditos, o.linhas);
    if (!lados.iguais()) {
        conferencia.confere("both sides of the start did the same work", false);
        return;
    }
    std::printf("statements per start: %lld run, %lld prepared, %lld transactions begun; the bare fetch 1\n",
                p0.trechos.contagem.executados, p0.trechos.contagem.preparados,
                p0.trechos.contagem.transacoes);
    std::vector<double> instrucoesP, instrucoesR;
    const auto pares = bench::alternate(
        o.vezes,
        [&] {
            const InicioMedido m = projeto();
            instrucoesP.push_back(double(m.trechos.instrucoes));
            return m.trechos.tempo;
        },
        [&] {
            const InicioMedido m = bruto();
            instrucoesR.push_back(double(m.trechos.instrucoes));
            return m.trechos.tempo;
        },
        "start", "bare");
    imprimeRazao("start / bare fetch and looks", pares, "start", "bare");
    std::printf("instructions per start: %s; bare: %s\n", instrucoesMedianas(contador, instrucoesP).c_str(),
                instrucoesMedianas(contador, instrucoesR).c_str());
    // The notes of the rows kept stay with them; not the next start's.
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/voxa-audesp/acertos"))
        .removeRecursively();
}

// ---- 3. A start that puts files in place in a full folder ------------------

void parteDosPostos(const Opcoes& o, const db::ConnectionParams& banco, const QString& rascunho,
                    const bench::Instrucoes& contador, bench::Conferencia& conferencia) {
    PastaCheia cheia;
    const double s = bench::seconds(
        [&] { cheia = enchePasta(banco, rascunho + QStringLiteral("/cheia"), o.linhas, o.entradas); });
    std::printf("a folder of %d files made in %.1f s\n", o.entradas, s);
    const auto projeto = [&] {
        deixaGravadas(cheia);
        return postosPeloProjeto(cheia, contador, !o.semProjeto);
    };
    const auto bruto = [&] {
        deixaGravadas(cheia);
        return postosBrutos(cheia, contador, !o.semReferencia);
    };
    const PostosMedidos p0 = projeto(), r0 = bruto();
    bench::Conferencia lados("the start", "the bare statements");
    lados.compara("files put in place", p0.noLugar, r0.noLugar);
    lados.compara("rows left", p0.restantes, r0.restantes);
    lados.compara("temporary files left", p0.temporarios, r0.temporarios);
    lados.compara("files put in place, of the rows", p0.noLugar, o.linhas);
    if (!lados.iguais()) {
        conferencia.confere("both sides of the start in a full folder did the same work", false);
        return;
    }
    std::printf("statements per start: %lld run, %lld prepared, %lld transactions begun; the bare statements "
                "%d run\n",
                p0.trechos.contagem.executados, p0.trechos.contagem.preparados,
                p0.trechos.contagem.transacoes, 1 + (o.linhas + 999) / 1000);
    std::vector<double> instrucoesP, instrucoesR;
    const auto pares = bench::alternate(
        o.vezes,
        [&] {
            const PostosMedidos m = projeto();
            instrucoesP.push_back(double(m.trechos.instrucoes));
            return m.trechos.tempo;
        },
        [&] {
            const PostosMedidos m = bruto();
            instrucoesR.push_back(double(m.trechos.instrucoes));
            return m.trechos.tempo;
        },
        "start", "bare");
    imprimeRazao("start / bare statements and renames", pares, "start", "bare");
    std::printf("instructions per start: %s; bare: %s\n", instrucoesMedianas(contador, instrucoesP).c_str(),
                instrucoesMedianas(contador, instrucoesR).c_str());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--traced-send") && args.size() == 4)
        return enviaComTrace(args[2], args[3]);
    Opcoes o;
    for (int i = 1; i < args.size(); ++i) {
        const bool temValor = i + 1 < args.size();
        if (args[i] == QLatin1String("--rows") && temValor)
            o.linhas = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--runs") && temValor)
            o.vezes = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--entries") && temValor)
            o.entradas = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--dir") && temValor)
            o.base = args[++i];
        else if (args[i] == QLatin1String("--omit") && temValor && args[i + 1] == QLatin1String("project"))
            o.semProjeto = (++i, true);
        else if (args[i] == QLatin1String("--omit") && temValor && args[i + 1] == QLatin1String("reference"))
            o.semReferencia = (++i, true);
        else {
            std::fprintf(stderr, "usage: voxa_bench_pending_files [--rows N] [--runs R] [--entries M] "
                                 "[--dir folder] [--omit project|reference]\n");
            return 2;
        }
    }

    QTemporaryDir rascunho;
    if (!rascunho.isValid()) {
        std::fprintf(stderr, "error: no temporary folder\n");
        return 1;
    }
    // The user's data folder of this run alone: its mark, and the notes the
    // settling keeps there.
    const QString dados = rascunho.filePath(QStringLiteral("dados"));
    QDir().mkpath(dados);
    qputenv("XDG_DATA_HOME", QFile::encodeName(dados));

    bench::Conferencia conferencia;
    QStringList violacoes;
    const bench::Instrucoes contador;
    try {
        imprimeCarga("at start");
        const demo::DemoLayout demo =
            bench::demoMunicipality(2, 8, o.base, rascunho.filePath(QStringLiteral("demo")));
        // As the program's start leaves it: the pending table of the schema
        // scripts given the columns the program writes.
        {
            db::Connection con;
            con.open({.database = demo.mainDb, .user = kDonoDoDemo});
            const long long antes = db::comandosExecutados();
            garanteTabelaPendentes(con);
            std::printf("the pending table's form ensured as a start does: %lld statement(s)\n",
                        db::comandosExecutados() - antes);
        }
        const QString senha = QUuid::createUuid().toString(QUuid::Id128);
        QString porque;
        std::unique_ptr<test::FirebirdServer> servidor;
        const double partida = bench::seconds([&] {
            servidor = test::FirebirdServer::start({{kDonoDoDemo, senha}}, porque);
        });

        std::printf("\n== 1. The procurement send of entity %d's files, against a Firebird server\n",
                    demo::DemoFacts::kPrefeitura);
        if (servidor) {
            std::printf("server %s, started in %.1f s\n", qPrintable(servidor->host()), partida);
            violacoes = parteDoEnvio(o, *servidor, senha, demo, rascunho.path(), contador, conferencia);
        } else {
            std::printf("not measured: %s\n", qPrintable(porque));
        }

        // A fresh copy of the municipality's database, through the server
        // where there is one.
        const auto copia = [&](const QString& nome) {
            db::ConnectionParams p;
            p.user = kDonoDoDemo;
            p.database =
                servidor ? servidor->dataFolder() + QLatin1Char('/') + nome : rascunho.filePath(nome);
            QFile::remove(p.database);
            if (!QFile::copy(demo.mainDb, p.database))
                throw std::runtime_error("the database could not be copied");
            if (servidor) {
                p.database = servidor->remotePath(p.database);
                p.password = senha;
            }
            return p;
        };
        const char* onde = servidor ? "against the server" : "on the embedded engine";
        std::printf("\n== 2. A start with %d rows whose folder is out of reach, %s\n", o.linhas, onde);
        parteDoInicio(o, copia(QStringLiteral("INICIO.FDB")), rascunho.path(), contador, conferencia);
        if (o.entradas > 0) {
            std::printf("\n== 3. A start that puts %d files in place in a folder of %d files, %s\n", o.linhas,
                        o.entradas, onde);
            parteDosPostos(o, copia(QStringLiteral("POSTOS.FDB")), rascunho.path(), contador, conferencia);
        }
        imprimeCarga("at end");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    if (!conferencia.iguais()) return conferencia.codigoDeSaida();
    if (!violacoes.isEmpty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "the send's statements broke the check: %s\n",
                     qPrintable(violacoes.join(QStringLiteral("; "))));
        return 1;
    }
    return 0;
}
