// The rules of the planning cadastre that need no database: the texts the
// file takes (cut to the file's limits, accents removed), the program type,
// the law checks and the action checks with their memo lines.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace voxa::planning::cadastro {

// The file's limits of the program texts.
inline constexpr int kLimiteNome = 100;
inline constexpr int kLimiteObjetivo = 300;
inline constexpr int kLimiteJustificativa = 1000;
inline constexpr int kLimiteIndicador = 100;

// A text as the file takes it: cut to `limite` characters (no cut for a
// negative limit), accents removed. A character that has no look-alike in
// the file's code page adds a line to `problemas` naming `onde`.
QString textoArquivo(const QString& texto, int limite, const QString& onde, QStringList& problemas);

// TipoPrograma of a register type: "1" for 'A', "2" for any other non-blank
// type; nothing for a blank type.
std::optional<QString> tipoPrograma(const QString& tipo);

// An act's number in the file: the number, "/" and its year (the year left
// out when unknown).
QString numeroAto(const QString& numero, int ano);

// The memo line of an act written without its year (a law whose date is
// not informed), naming it; nothing when the year is known.
std::optional<QString> erroAtoSemAno(const QString& numero, int ano);

// A date the court cannot take: none, or a year before 2000.
bool dataInvalida(const QDate& data);

// The memo lines of one act of the quadrimester's legislation (checks on the
// effective and publication dates by module and kind).
QStringList errosLegislacao(const QString& modulo, const QString& tipo, const QString& ato,
                            const QDate& vigencia, const QDate& publicacao);

// The memo lines of an action's indicator and unit: `semAcentos` is the text
// with accents removed, `gravado` the text as stored.
QStringList errosAcao(const QString& projativ, const QString& indicadorSemAcentos,
                      const QString& indicadorGravado, const QString& unidadeSemAcentos,
                      const QString& unidadeGravada);

} // namespace voxa::planning::cadastro
