// A small mutation-loop driver for fuzz targets when libFuzzer is not at
// hand (GCC builds). Takes libFuzzer's arguments that matter here:
//   FuzzImportacao [-max_total_time=S] [-runs=N] [-seed=N] SEED_FILE_OR_DIR...
// runs every seed once, then mutated seeds (bit flips, byte changes,
// insertions and deletions, splices and markup tokens) until the time or
// the runs are used up. A crash ends the process, which fails the test,
// after writing the input that caused it to fuzz-crash-<pid>.bin in the
// working folder (its path is printed); a hang is caught by the test's
// timeout.
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// The input being run, for the crash handler.
const std::uint8_t* volatile gDados = nullptr;
volatile std::size_t gTamanho = 0;
char gArquivoFalha[64];

// Only async-signal-safe calls: the input is written as it is, then the
// signal's default action ends the process.
extern "C" void salvaEntrada(int sinal) {
    const int fd = ::open(gArquivoFalha, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (gDados && gTamanho && ::write(fd, gDados, gTamanho) < 0) {
        }
        ::close(fd);
    }
    const char aviso[] = "FuzzDriver: falha; entrada gravada em ";
    if (::write(2, aviso, sizeof aviso - 1) < 0 || ::write(2, gArquivoFalha, std::strlen(gArquivoFalha)) < 0 ||
        ::write(2, "\n", 1) < 0) {
    }
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

void roda(const Bytes& b) {
    gDados = b.data();
    gTamanho = b.size();
    LLVMFuzzerTestOneInput(b.data(), b.size());
}

void leSementes(const std::filesystem::path& p, std::vector<Bytes>& sementes) {
    namespace fs = std::filesystem;
    if (fs::is_directory(p)) {
        for (const auto& e : fs::recursive_directory_iterator(p))
            if (e.is_regular_file() && e.file_size() <= 4 * 1024 * 1024) leSementes(e.path(), sementes);
        return;
    }
    std::ifstream f(p, std::ios::binary);
    if (f) sementes.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

const char* const kTokens[] = {"<", ">", "</", "/>", "<!DOCTYPE a [<!ENTITY e \"x\">]>", "&amp;", "&#233;", "&#x0;",
                               "&e;", "<![CDATA[", "]]>", "<!--", "-->", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
                               "xmlns=\"\"", "xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\"", "gen:",
                               "<gen:MesExercicio>", "</gen:MesExercicio>", "\xC3\xA3", "\xE3", "\"", "='"};

void muta(Bytes& b, const std::vector<Bytes>& sementes, std::mt19937_64& rng) {
    auto pos = [&](std::size_t n) { return n ? static_cast<std::size_t>(rng() % n) : 0; };
    const int passos = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < passos; ++i) {
        switch (rng() % 7) {
        case 0:
            if (!b.empty()) b[pos(b.size())] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            break;
        case 1:
            if (!b.empty()) b[pos(b.size())] = static_cast<std::uint8_t>(rng());
            break;
        case 2: b.insert(b.begin() + static_cast<std::ptrdiff_t>(pos(b.size() + 1)), static_cast<std::uint8_t>(rng())); break;
        case 3:
            if (!b.empty()) {
                const std::size_t ini = pos(b.size());
                const std::size_t n = std::min<std::size_t>(b.size() - ini, 1 + rng() % 64);
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(ini), b.begin() + static_cast<std::ptrdiff_t>(ini + n));
            }
            break;
        case 4: {
            const char* t = kTokens[pos(std::size(kTokens))];
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(pos(b.size() + 1)), t, t + std::strlen(t));
            break;
        }
        case 5: { // a part of another seed
            const Bytes& o = sementes[pos(sementes.size())];
            if (o.empty()) break;
            const std::size_t ini = pos(o.size());
            const std::size_t n = std::min<std::size_t>(o.size() - ini, 1 + rng() % 256);
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(pos(b.size() + 1)), o.begin() + static_cast<std::ptrdiff_t>(ini),
                     o.begin() + static_cast<std::ptrdiff_t>(ini + n));
            break;
        }
        default: // duplicate a chunk (deeper nesting, repeated attributes)
            if (!b.empty() && b.size() < 1024 * 1024) {
                const std::size_t ini = pos(b.size());
                const std::size_t n = std::min<std::size_t>(b.size() - ini, 1 + rng() % 128);
                const Bytes pedaco(b.begin() + static_cast<std::ptrdiff_t>(ini), b.begin() + static_cast<std::ptrdiff_t>(ini + n));
                const int vezes = 1 + static_cast<int>(rng() % 16);
                for (int k = 0; k < vezes; ++k)
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(ini), pedaco.begin(), pedaco.end());
            }
            break;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    long segundos = 60;
    long long execucoes = -1;
    std::uint64_t semente = std::random_device{}();
    std::vector<Bytes> sementes;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-max_total_time=", 16) == 0) segundos = std::atol(argv[i] + 16);
        else if (std::strncmp(argv[i], "-runs=", 6) == 0) execucoes = std::atoll(argv[i] + 6);
        else if (std::strncmp(argv[i], "-seed=", 6) == 0) semente = std::strtoull(argv[i] + 6, nullptr, 10);
        else if (argv[i][0] != '-') leSementes(argv[i], sementes);
    }
    if (sementes.empty()) sementes.emplace_back();
    std::printf("FuzzDriver: %zu sementes, %ld s, semente aleatoria %llu\n", sementes.size(), segundos,
                static_cast<unsigned long long>(semente));
    std::fflush(stdout); // seen even when a crash ends the process
    std::snprintf(gArquivoFalha, sizeof gArquivoFalha, "fuzz-crash-%ld.bin", static_cast<long>(::getpid()));
    for (const int sinal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        std::signal(sinal, salvaEntrada);
    for (const Bytes& s : sementes)
        roda(s);

    std::mt19937_64 rng(semente);
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    long long n = 0;
    while ((execucoes < 0 || n < execucoes) && std::chrono::steady_clock::now() < fim) {
        Bytes b = sementes[static_cast<std::size_t>(rng() % sementes.size())];
        muta(b, sementes, rng);
        roda(b);
        ++n;
    }
    std::printf("FuzzDriver: %lld entradas sem falha\n", n);
    return 0;
}
