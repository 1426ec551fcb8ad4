// The rules of the planning package that need no database: the quadrimester
// and its dates, the file names of the planning cadastre, the planning cycle
// of the header, the LDO year column and the court's function codes. Pure
// functions, table-tested.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace voxa::planning {

// The package chosen in the window ("INICIAL", "ATUALIZADO").
enum class Pacote { Inicial, Atualizado };

// "01 - QUADRIMESTRE" to "03 - QUADRIMESTRE".
enum class Quadrimestre { Primeiro = 1, Segundo = 2, Terceiro = 3 };

// The quadrimester's last month as the files and the writers name it:
// "04", "08", "12".
QString mesDoQuadrimestre(Quadrimestre q);
// The quadrimester of a month text ("04", "08", "12"); nothing otherwise.
std::optional<Quadrimestre> quadrimestreDoMes(const QString& mes);
// The first day (1 January, 1 May, 1 September) and the cut-off (30 April,
// 31 August, 31 December) of the quadrimester in the exercise `ano`.
QDate primeiroDiaDoQuadrimestre(Quadrimestre q, int ano);
QDate corteDoQuadrimestre(Quadrimestre q, int ano);

// The planning cadastre's kinds: initial ('I'), quadrimester ('A'), resend ('R').
enum class TipoCadastro { Inicial, Quadrimestre, Reenvio };
QChar letraDoTipo(TipoCadastro tipo);

// "AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_<ano>.XML", "..._0<n>QUAD.XML" or
// "..._REENVIO.XML" (the resend always replaces the previous resend file).
QString nomeArquivoCadastro(TipoCadastro tipo, std::optional<Quadrimestre> q, int ano);

// gen:CicloOrcamento of a plan beginning in `anoInicial`: the four-year
// cycles counted from 2006 ("1" for 2006 to 2009, "2" for 2010 to 2013, ...);
// nothing for a plan before 2006.
std::optional<int> cicloOrcamento(int anoInicial);

// The LDO's year within the plan: the year column ("ANO1" to "ANO4"), the
// goal column ("META1" to "META4"), the year itself and the LDO law's code.
struct CampoLdo {
    QString campo;
    QString meta;
    int exercicio = 0;
    int lei = 0;
};
// From the LDO law (its code and first year; nothing without an LDO law) and
// the plan's first year (nothing without a plan law). Without a plan the
// column is "0000"; an LDO year outside the plan's four years (or no LDO
// law) leaves both columns empty and the year 0.
CampoLdo campoLdo(std::optional<int> leiLdo, std::optional<int> anoLdo, std::optional<int> anoInicialPpa);
// The text CAMPO_LDO answers for "CAMPO", "META", "EXERC" or "LEI".
QString textoCampoLdo(const CampoLdo& c, const QString& oque);

// The memo line of a law whose date is not informed (the file then has
// its number without the year): "ERRO: Data da Lei 3900 não informada!".
QString erroLeiSemData(const QString& numero);

// The memo line of a function code the court does not accept (blank, not a
// number, not 1 to 28 nor 99) for the module `modulo`; nothing for a valid code.
std::optional<QString> erroFuncao(const QString& modulo, const QString& funcao);

} // namespace voxa::planning
