// The SQL text of the investment-fund files, kept in one place. The entity
// condition (" AND <col> IN (?, ...)", from the run's scope) is appended by
// the caller where the text says so; catalogo() lists every statement with a
// one-entity condition for the test that prepares them all.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>
#include <QString>
#include <cstdint>

namespace voxa::monthly::fundos {
struct TabelaParte;
}

namespace voxa::monthly::fundos::sql {

// The funds to send in a month and year: every inclusion before every
// alteration, then by fund code so that the order is always the same.
// Parameters: month "MM", year "YYYY"; then the entity condition on A.EMPRESA.
QString cadastro(const QString& condicaoEntidade);
// The first row (by its own key) of a party table for a fund: `tabela` is
// one of the six fixed names of partesDoFundo().
QString parte(const QString& tabela, const QString& chave);
// The movements of a month with the fund's category and term type, newest
// first. Parameter: month "MM"; then the entity condition on B.EMPRESA.
QString movimento(const QString& condicaoEntidade);

// ---- The cadastre window ---------------------------------------------------
// The fund list, by name; `filtro` is " WHERE ..." of fixed conditions with '?'.
QString listaFundos(const QString& filtro);
inline constexpr QLatin1String kFundo{"SELECT A.* FROM TABFUNDOINVEST A WHERE A.CODFI = ?"};
// The CNPJ and name of every other type-C fund. Parameter: the fund's code.
inline constexpr QLatin1String kCnpjsDeOutros{
    "SELECT CNPJ, NOMEFUNDO FROM TABFUNDOINVEST WHERE FUNDOTIPO = 'C' AND CODFI <> ? ORDER BY CODFI"};
inline constexpr QLatin1String kNovoCodigo{
    "SELECT CAST(GEN_ID(GEN_TABFUNDOINVEST, 1) AS INTEGER) FROM RDB$DATABASE"};
inline constexpr QLatin1String kInsereFundo{
    "UPDATE OR INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, LIMITEPERCCMN, "
    "PERCINVESTIDO,"
    " PERCAUTORIZADO, PATRIMONIOLIQUIDO, QTDCOTISTAS, PRAZORESGATE, DTAPLICINICIAL, VLRAPLICINICIAL,"
    " VLRINICIALUNITCOTA, MESANOENVIO, TIPOENVIO, PRAZORESGATETIPO, PRAZORESGATEDT, OBSERVACAO, FUNDOTIPO,"
    " QTDINICIALCOTAS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) MATCHING "
    "(CODFI)"};
inline constexpr QLatin1String kApagaFundo{"DELETE FROM TABFUNDOINVEST WHERE CODFI = ?"};
inline constexpr QLatin1String kTemMovimento{"SELECT FIRST 1 1 FROM TABFUNDOINVESTMOV WHERE CODFI = ?"};
inline constexpr QLatin1String kNomeEntidade{"SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"};
// ---- The movements window -------------------------------------------------
inline constexpr QLatin1String kFundoDoMovimento{
    "SELECT RENDAFIXA, NOMEFUNDO FROM TABFUNDOINVEST WHERE CODFI = ?"};
inline constexpr QLatin1String kHaFundos{"SELECT FIRST 1 1 FROM TABFUNDOINVEST"};
// Another movement of the fund in the month. Parameters: month, fund, own code.
inline constexpr QLatin1String kMovimentoNoMes{
    "SELECT FIRST 1 1 FROM TABFUNDOINVESTMOV WHERE MES = ? AND CODFI = ? AND CODMOV <> ?"};
inline constexpr QLatin1String kMovimento{"SELECT * FROM TABFUNDOINVESTMOV WHERE CODMOV = ?"};
inline constexpr QLatin1String kNovoMovimento{
    "SELECT CAST(GEN_ID(GEN_TABFUNDOINVESTMOV, 1) AS INTEGER) FROM RDB$DATABASE"};
inline constexpr QLatin1String kGravaMovimento{
    "UPDATE OR INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES, PERCINVESTIDO, RESGATE, REINVESTIMENTO,"
    " RENDIMENTOPERIODO, RENDIMENTOTOTAL, SALDO, VALUEATRISK, VOLATILIDADE, PROVISIONAMENTO, "
    "PATRIMONIOLIQUIDO,"
    " NUMERODOCUMENTOAPR, FATORELEVANTE, QTDCOTAS, VALORUNITCOTA, QTDCOTISTAS, OBSERVACAO)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) MATCHING (CODMOV)"};
inline constexpr QLatin1String kApagaMovimento{"DELETE FROM TABFUNDOINVESTMOV WHERE CODMOV = ?"};
// The window's list: every movement with its fund, newest code first.
inline constexpr QLatin1String kListaMovimentos{
    "SELECT A.CODMOV, A.MES, B.EMPRESA, B.NOMEFUNDO, B.CNPJ, A.CODFI FROM TABFUNDOINVESTMOV A"
    " JOIN TABFUNDOINVEST B ON B.CODFI = A.CODFI ORDER BY A.CODMOV DESC"};
// The movement lookup, by fund name and month (newest month first);
// `filtro` is " WHERE ..." of fixed conditions with '?'.
QString localizaMovimentos(const QString& filtro);
// The exercise year of the settings row.
inline constexpr QLatin1String kExercicio{"SELECT FIRST 1 MEXER FROM CADCLI"};

// The party rows of a fund: `tabela` one of the six fixed names.
QString apagaPartes(const QString& tabela);
QString insereParte(const TabelaParte& t);

db::SqlCatalog catalogo();

} // namespace voxa::monthly::fundos::sql
