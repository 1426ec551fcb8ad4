// The SQL text of the resend marking window, its three pickers and the
// legislation editor, kept in one place. Every key, status and search text
// is a bound value; the only text composed is a fixed WHERE fragment chosen
// from the lists below. catalogoReenvio() lists every statement for the test
// that prepares them against the schema.
#pragma once

#include "core/db/SqlCatalog.h"
#include "core/writer/Filtros.h"

#include <QLatin1String>
#include <QString>

namespace voxa::planning::reenvio::sql {

// ---- the marked records of each cadastre type (the window's list) ----
// Each list is ordered by its key, so the current record after a refresh is
// always the same one.

inline constexpr QLatin1String kProgramasMarcados{
    "SELECT DISTINCT A.PROGRAMA, A.NOME, A.TIPOREENVIO AS STATUS FROM TABPROGRAMA A"
    " INNER JOIN PPA_PROGRAMA B ON B.PROGRAMA = A.PROGRAMA WHERE A.REENVIO = 'S' ORDER BY A.PROGRAMA"};
// DISTINCT is needed because the join gives one row per matching PPA_ACOES row: an action with
// three of them would otherwise be listed three times. A marked action with no PPA_ACOES row does
// not appear here.
inline constexpr QLatin1String kAcoesMarcadas{
    "SELECT DISTINCT A.PROJATIV, A.NOME, A.TIPOREENVIO AS STATUS FROM TABPROJATIV A"
    " INNER JOIN PPA_ACOES B ON B.PROJATIV = A.PROJATIV WHERE A.REENVIO = 'S' ORDER BY A.PROJATIV"};
// A legislation record is known by three columns together, NUMERO, ANO and TIPO, so all three are
// read even when one alone looks unique. The order starts at the year, so number 5 of 2009 comes
// before number 3 of 2010.
inline constexpr QLatin1String kLegislacaoMarcada{
    "SELECT A.NUMERO AS LEGISLACAO, A.ANO, A.TIPO, A.DTPUBL, A.DTVIGE, A.TIPOREENVIO AS STATUS"
    " FROM LEGIS_AUDESP A WHERE A.REENVIO = 'S' ORDER BY A.ANO, A.NUMERO, A.TIPO"};
// There is no STATUS column here: the statements that mark PPA_METAS write REENVIO alone. The
// program comes through CODPROG, since the join goes by that column and not by PROGRAMA as in the
// program list.
inline constexpr QLatin1String kIndicadoresMarcados{
    "SELECT A.CODMETA, B.PROGRAMA, A.DESCRICAO, A.UNIDADE FROM PPA_METAS A"
    " INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG WHERE A.REENVIO = 'S' ORDER BY A.CODMETA"};

// ---- marking (status bound) and unmarking, one record or the whole table ----

inline constexpr QLatin1String kMarcaProgramas{"UPDATE TABPROGRAMA SET REENVIO = 'S', TIPOREENVIO = ?"};
// The status is bound first and the key second, in the order of the placeholders. Marking a record
// that is already marked just replaces its TIPOREENVIO.
inline constexpr QLatin1String kMarcaPrograma{
    "UPDATE TABPROGRAMA SET REENVIO = 'S', TIPOREENVIO = ? WHERE PROGRAMA = ?"};
// Without a WHERE it marks the whole of TABPROJATIV, also the actions with no PPA_ACOES row that
// kAcoesMarcadas leaves out.
inline constexpr QLatin1String kMarcaAcoes{"UPDATE TABPROJATIV SET REENVIO = 'S', TIPOREENVIO = ?"};
// Bound as status, then PROJATIV.
inline constexpr QLatin1String kMarcaAcao{
    "UPDATE TABPROJATIV SET REENVIO = 'S', TIPOREENVIO = ? WHERE PROJATIV = ?"};
// One bound value, the status, written to the whole table; a status set earlier on a single act is
// overwritten.
inline constexpr QLatin1String kMarcaLegislacoes{"UPDATE LEGIS_AUDESP SET REENVIO = 'S', TIPOREENVIO = ?"};
// Four values: the status, then NUMERO, ANO and TIPO. FrmCadLegis::escolhido() builds its key in
// that same order, so changing the order here means changing it there.
inline constexpr QLatin1String kMarcaLegislacao{
    "UPDATE LEGIS_AUDESP SET REENVIO = 'S', TIPOREENVIO = ? WHERE NUMERO = ? AND ANO = ? AND TIPO = ?"};
// Takes no bound value, unlike the other three whole-table marks, which expect a status.
inline constexpr QLatin1String kMarcaIndicadores{"UPDATE PPA_METAS SET REENVIO = 'S'"};
// The key is the first and sole bound value here; in the other single-record marks the status
// comes before it.
inline constexpr QLatin1String kMarcaIndicador{"UPDATE PPA_METAS SET REENVIO = 'S' WHERE CODMETA = ?"};

// Both columns go back to NULL together, so no status is left behind on an unmarked record. NULL
// fails the REENVIO = 'S' test of the lists, which is what takes the record out of them.
inline constexpr QLatin1String kDesmarcaProgramas{
    "UPDATE TABPROGRAMA SET REENVIO = NULL, TIPOREENVIO = NULL"};
// The key is the first bound value here, not the second as in kMarcaPrograma, because no status is
// bound.
inline constexpr QLatin1String kDesmarcaPrograma{
    "UPDATE TABPROGRAMA SET REENVIO = NULL, TIPOREENVIO = NULL WHERE PROGRAMA = ?"};
// Clears the whole table, so it also reaches marked actions that the join of kAcoesMarcadas hides.
inline constexpr QLatin1String kDesmarcaAcoes{"UPDATE TABPROJATIV SET REENVIO = NULL, TIPOREENVIO = NULL"};
inline constexpr QLatin1String kDesmarcaAcao{
    "UPDATE TABPROJATIV SET REENVIO = NULL, TIPOREENVIO = NULL WHERE PROJATIV = ?"};
// No bound value: the marks of all years and act kinds go at once.
inline constexpr QLatin1String kDesmarcaLegislacoes{
    "UPDATE LEGIS_AUDESP SET REENVIO = NULL, TIPOREENVIO = NULL"};
// All three key parts are compared; leaving out TIPO would also unmark a decree with the same
// number and year as a law.
inline constexpr QLatin1String kDesmarcaLegislacao{
    "UPDATE LEGIS_AUDESP SET REENVIO = NULL, TIPOREENVIO = NULL WHERE NUMERO = ? AND ANO = ? AND TIPO = ?"};
// Just REENVIO is cleared, matching kMarcaIndicadores, which sets nothing else.
inline constexpr QLatin1String kDesmarcaIndicadores{"UPDATE PPA_METAS SET REENVIO = NULL"};
inline constexpr QLatin1String kDesmarcaIndicador{"UPDATE PPA_METAS SET REENVIO = NULL WHERE CODMETA = ?"};

// ---- the pickers: the whole list, or its rows by code (the whole value:
// a code longer than its column finds nothing) or by description (a part of
// it), through the search filters' bound conditions ----

inline QString pesquisaProgramas(const QString& where) {
    // The caller passes either an empty text, for the whole list, or a complete clause from
    // onde(). The spaces at the end of the first piece and before ORDER BY keep the words apart
    // once the three are joined.
    return QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME FROM TABPROGRAMA A"
                          " INNER JOIN PPA_PROGRAMA B ON B.PROGRAMA = A.PROGRAMA ") +
           where + QStringLiteral(" ORDER BY A.PROGRAMA");
}
inline QString pesquisaAcoes(const QString& where) {
    // Same shape as pesquisaProgramas(): DISTINCT folds the repeats from PPA_ACOES, and PROJATIV
    // stays first because the first column is the picker's key.
    return QStringLiteral("SELECT DISTINCT A.PROJATIV, A.NOME FROM TABPROJATIV A"
                          " INNER JOIN PPA_ACOES B ON B.PROJATIV = A.PROJATIV ") +
           where + QStringLiteral(" ORDER BY A.PROJATIV");
}
// Ordered by program, then indicator, so equal programs keep one order.
inline QString pesquisaIndicadores(const QString& where) {
    // CODMETA comes first as the key, although the rows are ordered by program. A search by code
    // compares B.PROGRAMA, so one code can bring several indicators.
    return QStringLiteral("SELECT A.CODMETA, A.CODTCE AS CODAUDESP, B.PROGRAMA, A.DESCRICAO, A.UNIDADE"
                          " FROM PPA_METAS A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG ") +
           where + QStringLiteral(" ORDER BY B.PROGRAMA, A.CODMETA");
}
// The alias is required: both joined tables have a PROGRAMA column, and the bare name would be
// ambiguous.
inline constexpr QLatin1String kCodigoPrograma{"A.PROGRAMA"};
inline constexpr QLatin1String kNomePrograma{"A.NOME"};
inline constexpr QLatin1String kCodigoAcao{"A.PROJATIV"};
inline constexpr QLatin1String kNomeAcao{"A.NOME"};
// Taken from alias B, the PPA_PROGRAMA side of the join, where pesquisaIndicadores() reads the
// program.
inline constexpr QLatin1String kProgramaDoIndicador{"B.PROGRAMA"};
inline constexpr QLatin1String kDescricaoIndicador{"A.DESCRICAO"};
// Takes just the condition text; the value searched for still has to be bound by the caller. An
// empty condition would leave a bare WHERE, so a list without a filter passes an empty text to the
// search functions instead of calling this.
inline QString onde(const FiltroSql& f) {
    return QStringLiteral("WHERE ") + f.condicao;
}

// ---- the legislation editor ----

inline constexpr QLatin1String kLegislacoes{
    "SELECT NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO, REENVIO, TIPOREENVIO FROM LEGIS_AUDESP"
    " ORDER BY ANO, NUMERO, TIPO"};
// REENVIO and TIPOREENVIO are not among the columns, so inserting an act does not mark it.
inline constexpr QLatin1String kInsereLegislacao{
    "INSERT INTO LEGIS_AUDESP (NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES (?, ?, ?, ?, ?, ?)"};
// Nine values: the six new ones, then the key as it was before the edit, because the key itself
// can be edited. Correcting the year from 2009 to 2010 binds 2010 in second place and 2009 in
// eighth. The mark columns are not touched, so a marked act stays marked.
inline constexpr QLatin1String kAlteraLegislacao{
    "UPDATE LEGIS_AUDESP SET NUMERO = ?, ANO = ?, TIPO = ?, DTPUBL = ?, DTVIGE = ?, DESCRICAO = ?"
    " WHERE NUMERO = ? AND ANO = ? AND TIPO = ?"};
// The key must be the stored one, not one typed and not yet posted, or no row matches.
inline constexpr QLatin1String kApagaLegislacao{
    "DELETE FROM LEGIS_AUDESP WHERE NUMERO = ? AND ANO = ? AND TIPO = ?"};

// The list is kept by hand: a statement added above is not covered by the schema test until it is
// added here too. Each search function appears three times, because its blank, by-code and
// by-description forms are different SQL texts.
inline db::SqlCatalog catalogoReenvio() {
    const QString v = QStringLiteral("voxa");
    return {
        {v, QStringLiteral("kProgramasMarcados"), kProgramasMarcados},
        {v, QStringLiteral("kAcoesMarcadas"), kAcoesMarcadas},
        {v, QStringLiteral("kLegislacaoMarcada"), kLegislacaoMarcada},
        {v, QStringLiteral("kIndicadoresMarcados"), kIndicadoresMarcados},
        {v, QStringLiteral("kMarcaProgramas"), kMarcaProgramas},
        {v, QStringLiteral("kMarcaPrograma"), kMarcaPrograma},
        {v, QStringLiteral("kMarcaAcoes"), kMarcaAcoes},
        {v, QStringLiteral("kMarcaAcao"), kMarcaAcao},
        {v, QStringLiteral("kMarcaLegislacoes"), kMarcaLegislacoes},
        {v, QStringLiteral("kMarcaLegislacao"), kMarcaLegislacao},
        {v, QStringLiteral("kMarcaIndicadores"), kMarcaIndicadores},
        {v, QStringLiteral("kMarcaIndicador"), kMarcaIndicador},
        {v, QStringLiteral("kDesmarcaProgramas"), kDesmarcaProgramas},
        {v, QStringLiteral("kDesmarcaPrograma"), kDesmarcaPrograma},
        {v, QStringLiteral("kDesmarcaAcoes"), kDesmarcaAcoes},
        {v, QStringLiteral("kDesmarcaAcao"), kDesmarcaAcao},
        {v, QStringLiteral("kDesmarcaLegislacoes"), kDesmarcaLegislacoes},
        {v, QStringLiteral("kDesmarcaLegislacao"), kDesmarcaLegislacao},
        {v, QStringLiteral("kDesmarcaIndicadores"), kDesmarcaIndicadores},
        {v, QStringLiteral("kDesmarcaIndicador"), kDesmarcaIndicador},
        {v, QStringLiteral("pesquisaProgramas()"), pesquisaProgramas({})},
        {v, QStringLiteral("pesquisaProgramas(codigo)"),
         pesquisaProgramas(onde(FILTRO_IGUAL(kCodigoPrograma, QStringLiteral("1"))))},
        {v, QStringLiteral("pesquisaProgramas(nome)"),
         pesquisaProgramas(onde(FILTRO_PARTE(kNomePrograma, QStringLiteral("a"))))},
        {v, QStringLiteral("pesquisaAcoes()"), pesquisaAcoes({})},
        {v, QStringLiteral("pesquisaAcoes(codigo)"),
         pesquisaAcoes(onde(FILTRO_IGUAL(kCodigoAcao, QStringLiteral("1"))))},
        {v, QStringLiteral("pesquisaAcoes(nome)"),
         pesquisaAcoes(onde(FILTRO_PARTE(kNomeAcao, QStringLiteral("a"))))},
        {v, QStringLiteral("pesquisaIndicadores()"), pesquisaIndicadores({})},
        {v, QStringLiteral("pesquisaIndicadores(programa)"),
         pesquisaIndicadores(onde(FILTRO_IGUAL(kProgramaDoIndicador, QStringLiteral("1"))))},
        {v, QStringLiteral("pesquisaIndicadores(descricao)"),
         pesquisaIndicadores(onde(FILTRO_PARTE(kDescricaoIndicador, QStringLiteral("a"))))},
        {v, QStringLiteral("kLegislacoes"), kLegislacoes},
        {v, QStringLiteral("kInsereLegislacao"), kInsereLegislacao},
        {v, QStringLiteral("kAlteraLegislacao"), kAlteraLegislacao},
        {v, QStringLiteral("kApagaLegislacao"), kApagaLegislacao},
    };
}

} // namespace voxa::planning::reenvio::sql
