// What killed runs of this user leave behind, as the settling finds it: the
// targets' names, the temporary files' names (this machine's and this
// user's marks, a process that has ended) and the paths the rows keep.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace voxa::bench::pendentes {

// Whose sends the files left are (what the settling tells of them).
constexpr int kEntidadeDosEnvios = 1;

// The name of the i-th target ("ARQUIVO_00001.XML").
QString nomeDoArquivo(int i);

// The ending the temporary files of one killed run of this user share
// ("<machine><user>-<process>.aB3dE6"), for a process of this machine that
// has ended.
QString fimDosTemporarios();

// The temporary file of `nome` in `pasta` with that ending.
QString temporarioDeMorto(const QString& pasta, const QString& nome, const QString& fim);

// A path as the rows keep it (percent-encoded), back to its bytes.
std::string decodificado(std::string_view texto);

} // namespace voxa::bench::pendentes
