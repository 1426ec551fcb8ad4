// What the generation logs of the runs share: the state image of a file-list
// row, the two progress bars, the two log tabs, and the in-memory record that
// the headless logs of tests and batch runs keep of what a run showed.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace voxa::geracao {

// State image of a file-list row.
enum class EstadoArquivo {
    DadosIncorretos = 0,   // "Dados incorretos no arquivo XML"
    Gerado = 1,            // "Arquivo Gerado com Sucesso"
    Preenchendo = 2,       // "Arquivo sendo Preenchido"
    ProblemaRecuperar = 3, // "Problemas ao Recuperar os Dados"
};

// The two progress bars: records of the current file or section, and the
// files or sections of the run.
enum class Barra { Progresso, Progtotal };

// Tabs of the log page control.
enum class Aba { Arquivos = 0, Erros = 1 };

// What a log kept in memory records: the label, the file rows, the memo and
// both bars. `Linha` is the log's own file-list row.
template <class Linha> struct RegistroLog {
    QString label;
    std::vector<Linha> linhas;
    QStringList memo;
    int progressoPosicao = 0, progressoTotal = 0;
    int progtotalPosicao = 0, progtotalTotal = 0;
    // Called whenever the run lets events through (a test presses cancel here).
    std::function<void()> aoProcessarEventos;

    int guardaLinha(const Linha& linha) {
        linhas.push_back(linha);
        return static_cast<int>(linhas.size()) - 1;
    }
    void guardaEstado(int linha, EstadoArquivo estado) {
        if (linha >= 0 && linha < static_cast<int>(linhas.size()))
            linhas[static_cast<std::size_t>(linha)].estado = estado;
    }
    void guardaProgresso(Barra barra, int posicao, int total) {
        (barra == Barra::Progresso ? progressoPosicao : progtotalPosicao) = posicao;
        (barra == Barra::Progresso ? progressoTotal : progtotalTotal) = total;
    }
    void limpa() {
        memo.clear();
        linhas.clear();
    }
    void eventos() {
        if (aoProcessarEventos) aoProcessarEventos();
    }
};

} // namespace voxa::geracao
