// The frame of the procurement generators' benchmarks: a database made from
// the schema scripts in a temporary folder (forced writes off), the
// generation context of one municipality, and a file's generator run in the
// frame against a hand-written writer of the byte-identical file, in
// alternating pairs.
//
//   bench::BancoGeracao banco([&](db::Connection& con) { preenche(con, n); });
//   const auto pares = banco.compara({u"AUDESP4_EMPENHO.XML"_s, 7, marca, aMao});
//   bench::printRatio("empenho", pares, 1.5, "frame", "by hand");
#pragma once

#include "AlternatingRuns.h"
#include "Memoria.h"
#include "RegistrosLidos.h"
#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "core/db/Schema.h"
#include "procurement/geracao/Execucao.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace voxa::bench {

inline void imprimeCarga(const char* quando) {
    QFile f(QStringLiteral("/proc/loadavg"));
    const QByteArray carga = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("unknown");
    std::printf("load %-12s %s\n", quando, carga.constData());
}

inline QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One file of the comparison.
struct ArquivoComparado {
    QString nome;
    int linha = 0; // the generator's line in the table the frame runs
    // Marks the rows for sending again before each run (a run unmarks them).
    std::function<void(db::Connection&)> marcar;
    std::function<void(db::Connection&, const QString& caminho, const QDate& dia)> aMao;
    // The records the frame's log must report; negative: not checked.
    int registros = -1;
};

class BancoGeracao {
    // First, so the folder outlives the connection to the database in it.
    QTemporaryDir dir_;

public:
    explicit BancoGeracao(const std::function<void(db::Connection&)>& preencher) {
        if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
        db::ConnectionParams p;
        p.database = dir_.filePath(QStringLiteral("BENCH.FDB"));
        p.forcedWrites = false;
        segundosCriacao_ = seconds([&] {
            db::createDatabaseFromScripts(con, p,
                                          QDir(QStringLiteral(VOXA_DB_DIR)).filePath(QStringLiteral("voxa")));
            preencher(con);
        });
        pastaMao_ = dir_.filePath(QStringLiteral("mao"));
        QDir().mkpath(pastaMao_);
        ctx.pasta = dir_.filePath(QStringLiteral("projeto"));
        QDir().mkpath(ctx.pasta);
        ctx.municipio = QStringLiteral("6291");
        ctx.entidade = 1;
        ctx.codigoAudesp = 123;
        ctx.exercicio = 2017;
        ctx.dia = QDate(2017, 7, 10);
        ctx.esquemas = procurement::geracao::esquemasDoExercicio(2017);
    }

    double segundosCriacao() const { return segundosCriacao_; }
    // The process's peak memory during the frame's runs so far, and the
    // size of the last file compared.
    long picoKiB() const { return pico_; }
    // The most a run added to the process's size at its start: the run's
    // own memory, without the libraries, the engine's page cache and the
    // demo set-up the process already held.
    long picoDaExecucaoKiB() const { return picoExecucao_; }
    qint64 tamanhoArquivo() const { return tamanho_; }

    // One run of each side (the first reading of the pages is nobody's),
    // which also gives the records each made the engine read; then three
    // pairs of the frame's run of `a` and the hand-written writer, the two
    // files compared and the file's size printed. Throws when a run fails
    // or the files differ (VOXA_BENCH_KEEP names a folder that keeps both).
    std::vector<Pair> compara(const ArquivoComparado& a) {
        namespace geracao = procurement::geracao;
        const QString projeto = QDir(ctx.pasta).filePath(a.nome), mao = QDir(pastaMao_).filePath(a.nome);
        const auto frame = [&] {
            a.marcar(con);
            geracao::LogLicitacaoMemoria log;
            geracao::ServicosGeracao servicos{con, log};
            geracao::ResultadoExecucao r;
            const long base = rssKiB();
            resetPeakRss();
            const long long antes = registrosLidos(con);
            const Sample s =
                measure([&] { r = geracao::executaGeradores(ctx, servicos, std::vector<int>{a.linha}); });
            lidosFrame_ = registrosLidos(con) - antes;
            if (r.mensagemFinal != QLatin1String(geracao::kSucesso) || log.linhas.size() != 1 ||
                (a.registros >= 0 && log.linhas[0].registros != a.registros))
                throw std::runtime_error("the run did not succeed: " +
                                         log.memo.join(QLatin1Char('\n')).toStdString());
            const long pico = peakRssKiB();
            pico_ = std::max(pico_, pico);
            picoExecucao_ = std::max(picoExecucao_, pico - base);
            registrosFrame_ = log.linhas[0].registros;
            return s;
        };
        const auto aMao = [&] {
            a.marcar(con);
            const long long antes = registrosLidos(con);
            const Sample s = measure([&] { a.aMao(con, mao, ctx.dia); });
            lidosMao_ = registrosLidos(con) - antes;
            return s;
        };
        frame();
        aMao();
        std::printf("records read      %lld by the frame, %lld by hand (the engine's count)\n", lidosFrame_,
                    lidosMao_);
        const auto pares = alternate(3, frame, aMao, "frame", "by hand");
        const QByteArray doFrame = conteudo(projeto);
        if (doFrame.isEmpty())
            throw std::runtime_error("the frame wrote no " + a.nome.toStdString() + " file");
        if (doFrame != conteudo(mao)) {
            if (const QByteArray pasta = qgetenv("VOXA_BENCH_KEEP"); !pasta.isEmpty()) {
                QFile::copy(projeto, QString::fromLocal8Bit(pasta) + QStringLiteral("/projeto.xml"));
                QFile::copy(mao, QString::fromLocal8Bit(pasta) + QStringLiteral("/mao.xml"));
            }
            throw std::runtime_error("the two " + a.nome.toStdString() + " files differ");
        }
        tamanho_ = QFileInfo(projeto).size();
        std::printf("file size         %.1f MiB, byte-identical in both\n",
                    double(tamanho_) / (1024.0 * 1024.0));
        std::printf("records           %d in the frame's log\n", registrosFrame_);
        return pares;
    }

    db::Connection con;
    procurement::geracao::ContextoLicitacao ctx;

private:
    QString pastaMao_;
    double segundosCriacao_ = 0;
    long pico_ = 0, picoExecucao_ = 0;
    int registrosFrame_ = 0;
    long long lidosFrame_ = 0, lidosMao_ = 0;
    qint64 tamanho_ = 0;
    ScriptedDialogs dialogos_;
};

} // namespace voxa::bench
