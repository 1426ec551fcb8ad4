// Write benchmark of the generated-document path: a contas-correntes file of
// N records (default 200,000, about 150 MB) written the project's way (the
// element tree built through the typed bindings, serialised into the shared
// file writer) against a small hand-written writer that writes the same
// bytes with the same temporary file, fsync and rename. Each run is a
// child process of its own, so its peak memory is its own; after one run of
// each, the two alternate and must write byte-identical files.
//
//   voxa_bench_xml_write [--records N] [--runs R] [--dir folder] [--only project|hand]
//
// --only runs one side once in this process (for a profiler).
#include "AlternatingRuns.h"
#include "HandWriter.h"
#include "ProjectWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

namespace xw = voxa::bench::xmlwrite;

namespace {

struct ChildRun {
    voxa::bench::Sample time; // wall -1 when the run failed
    long peakKiB = 0;
};

// Runs `work` in a child process: its wall-clock time (measured inside the
// child), its processor time and its peak resident memory.
ChildRun inChild(const std::function<void()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return {{-1, 0}, 0};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return {{-1, 0}, 0};
    if (pid == 0) {
        ::close(fds[0]);
        double s = -1;
        try {
            s = voxa::bench::seconds(work);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "write failed: %s\n", e.what());
        }
        const ssize_t n = ::write(fds[1], &s, sizeof s);
        _exit(n == sizeof s && s >= 0 ? 0 : 1);
    }
    ::close(fds[1]);
    ChildRun r{{-1, 0}, 0};
    double s = -1;
    if (::read(fds[0], &s, sizeof s) == sizeof s) r.time.wall = s;
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) r.time.wall = -1;
    r.time.cpu = voxa::bench::cpuSeconds(usage);
    r.peakKiB = usage.ru_maxrss;
    return r;
}

bool sameBytes(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    for (;;) {
        const QByteArray x = fa.read(1 << 20), y = fb.read(1 << 20);
        if (x != y) return false;
        if (x.isEmpty()) return true;
    }
}

long selfPeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    int records = 200000, runs = 3;
    QString dirArg;
    QByteArray only;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--records" && i + 1 < argc)
            records = std::atoi(argv[++i]);
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--dir" && i + 1 < argc)
            dirArg = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--only" && i + 1 < argc &&
                 (QByteArray(argv[i + 1]) == "project" || QByteArray(argv[i + 1]) == "hand"))
            only = argv[++i];
        else {
            std::fprintf(stderr, "usage: voxa_bench_xml_write [--records N] [--runs R] [--dir folder] "
                                 "[--only project|hand]\n");
            return 2;
        }
    }
    QTemporaryDir tmp(dirArg.isEmpty() ? QDir::tempPath() + QStringLiteral("/voxa_bench_xml_XXXXXX")
                                       : QDir(dirArg).filePath(QStringLiteral("voxa_bench_xml_XXXXXX")));
    if (!tmp.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString projectPath = tmp.filePath(QStringLiteral("CONTASCORRENTES.XML"));
    const QString handPath = tmp.filePath(QStringLiteral("REFERENCIA.XML"));

    if (!only.isEmpty()) {
        const voxa::bench::Sample s = voxa::bench::measure([&] {
            if (only == "project")
                xw::writeWithProject(projectPath, records);
            else
                xw::writeByHand(handPath, records);
        });
        std::printf("%s: %.3f s (cpu %.3f s)\n", only.constData(), s.wall, s.cpu);
        return 0;
    }

    std::printf(
        "contas-correntes file of %d records: tree + bindings + file writer against a hand-written writer\n",
        records);
    long projectPeak = 0, handPeak = 0;
    bool failed = false;
    auto timed = [&failed](const std::function<void()>& work, long& peak) {
        const ChildRun r = inChild(work);
        failed = failed || r.time.wall < 0;
        peak = std::max(peak, r.peakKiB);
        return r.time;
    };
    const auto project = [&] {
        return timed([&] { xw::writeWithProject(projectPath, records); }, projectPeak);
    };
    const auto hand = [&] { return timed([&] { xw::writeByHand(handPath, records); }, handPeak); };
    project(); // each once before the timing
    hand();
    const auto pairs = voxa::bench::alternate(runs, project, hand);
    if (failed) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }

    const double mib = double(QFileInfo(projectPath).size()) / (1024.0 * 1024.0);
    const bool identical = sameBytes(projectPath, handPath);
    std::printf("file size %.1f MiB; the two files are %s\n", mib,
                identical ? "byte-identical" : "DIFFERENT");
    voxa::bench::printRatio("project / hand-written", pairs, 2.0);
    std::printf(
        "peak memory: project %.0f MiB (%.2fx the file), hand-written %.0f MiB, a process before any work "
        "%.0f MiB\n",
        double(projectPeak) / 1024.0, double(projectPeak) / 1024.0 / mib, double(handPeak) / 1024.0,
        double(selfPeakKiB()) / 1024.0);
    return identical ? 0 : 1;
}
