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

// A text as the file takes it: accents removed, then cut to `limite`
// characters as the file holds them (no cut for a negative limit). A
// character that has no look-alike in the file's code page, or a control
// character, adds a line to `problemas` naming `onde` (the record by its
// key: "Programa 0004", "Projativ 1002"); a control character is left out.
QString textoArquivo(const QString& texto, int limite, const QString& onde, QStringList& problemas);

// A text written as it is, without the control characters XML does not
// admit; the first one found adds a line to `problemas` naming `onde`.
QString textoSemControle(const QString& texto, const QString& onde, QStringList& problemas);

// TipoPrograma of a register type: "1" for 'A', "2" for any other non-blank
// type; nothing for a blank type.
std::optional<QString> tipoPrograma(const QString& tipo);

// An act's number in the file: the number, "/" and its year (the year left
// out when unknown).
QString numeroAto(const QString& numero, int ano);

// The memo line of an act written without its year (a law whose date is
// not informed), naming it; nothing when the year is known.
std::optional<QString> erroAtoSemAno(const QString& numero, int ano);

// The memo lines of an act written into a file without its number or its
// year: the number missing names the act by `descricao` ("Lei Orçamentária
// Anual", "Decreto (Suplementação)") and its year; the year missing names it
// by its number. Nothing for an act with both.
QStringList errosNumeroAto(const QString& numero, int ano, const QString& descricao);

// How the memo lines name an act of a legislation list that may lack its
// number: "Lei" for kind "03", "Decreto" otherwise, with its description.
QString descricaoAto(const QString& tipo, const QString& historico);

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
