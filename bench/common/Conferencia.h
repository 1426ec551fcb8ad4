// Whether both sides of a benchmark did the same work: each count the two
// sides give (rows, groups, files compared, sums) printed side by side with
// its verdict, and the program's exit code from all of them. A benchmark
// whose sides did different work measures nothing: it ends with 1.
//
//   bench::Conferencia conferencia;
//   conferencia.compara("rows", linhasDoProjeto, linhasDaReferencia);
//   conferencia.confere("files byte-identical", iguais);
//   if (!conferencia.iguais()) return conferencia.codigoDeSaida(); // before timing
//   ...
//   return conferencia.codigoDeSaida();
#pragma once

#include <cstdio>
#include <string>

namespace voxa::bench {

class Conferencia {
public:
    Conferencia() = default;
    Conferencia(const char* projeto, const char* referencia)
        : projeto_(projeto)
        , referencia_(referencia) {}

    // One count of both sides; answers whether they agree.
    bool compara(const std::string& oQue, long long projeto, long long referencia) {
        const bool iguais = projeto == referencia;
        std::printf("%-34s %s %lld, %s %lld: %s\n", oQue.c_str(), projeto_, projeto, referencia_, referencia,
                    iguais ? "same" : "DIFFERENT");
        anota(oQue, iguais);
        return iguais;
    }

    // One value of both sides as text (an amount "1234.56"); answers
    // whether they agree.
    bool compara(const std::string& oQue, const std::string& projeto, const std::string& referencia) {
        const bool iguais = projeto == referencia;
        std::printf("%-34s %s %s, %s %s: %s\n", oQue.c_str(), projeto_, projeto.c_str(), referencia_,
                    referencia.c_str(), iguais ? "same" : "DIFFERENT");
        anota(oQue, iguais);
        return iguais;
    }

    // An agreement that is no count (files byte-identical, a run that
    // succeeded on both sides); answers it.
    bool confere(const std::string& oQue, bool iguais) {
        std::printf("%-34s %s\n", oQue.c_str(), iguais ? "yes" : "NO");
        anota(oQue, iguais);
        return iguais;
    }

    bool iguais() const { return diferencas_ == 0; }

    // 0 when every comparison agreed; else 1, after naming the first
    // difference on the error output.
    int codigoDeSaida() const {
        if (diferencas_ == 0) return 0;
        std::fflush(stdout);
        std::fprintf(stderr, "the two sides did not do the same work: %s (%d difference%s)\n",
                     primeira_.c_str(), diferencas_, diferencas_ > 1 ? "s" : "");
        return 1;
    }

private:
    void anota(const std::string& oQue, bool iguais) {
        if (iguais) return;
        if (diferencas_++ == 0) primeira_ = oQue;
        std::fflush(stdout);
    }

    const char* projeto_ = "project";
    const char* referencia_ = "reference";
    int diferencas_ = 0;
    std::string primeira_;
};

} // namespace voxa::bench
