// The SQL text of the balancete print, its conta-corrente detail, the choice
// of the detailed accounts and the data its headings read, kept in one
// place. catalogoImpressao() lists every statement with each piece that can
// follow it, for the test that prepares them all.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>
#include <QString>

namespace voxa::trialbalance::impressao::sql {

// ---- the accounts chosen for the detail ----------------------------------
inline constexpr QLatin1String kPossuiCcCredor{
    "SELECT FIRST 1 ESPECIFIC FROM CONPLA_TCE WHERE (ESPECIFIC LIKE ? OR ESPECIFIC LIKE ?)"};
// Followed by the placeholders of the offered kinds and ")".
inline constexpr QLatin1String kEspecificsOferecidos{
    "SELECT DISTINCT ESPECIFIC FROM CONPLA_TCE WHERE ESPECIFIC IS NOT NULL AND TAG IN ("};
inline constexpr QLatin1String kEspecificsFim{") ORDER BY ESPECIFIC"};
inline constexpr QLatin1String kContasDisponiveis{
    "SELECT A.BALCO, UPPER(A.TITCO) TITCO, A.ESPECIFIC FROM CONPLA_TCE A"
    " LEFT JOIN BALANCETE_DETALHA B ON B.BALCO = A.BALCO WHERE B.BALCO IS NULL AND A.TAG IN ("};
inline constexpr QLatin1String kContasFim{") ORDER BY A.BALCO"};
inline constexpr QLatin1String kContasDetalhadas{
    "SELECT A.BALCO, UPPER(A.TITCO) TITCO, A.ESPECIFIC FROM CONPLA_TCE A"
    " INNER JOIN BALANCETE_DETALHA B ON B.BALCO = A.BALCO ORDER BY A.BALCO"};
inline constexpr QLatin1String kInsereDetalhada{
    "UPDATE OR INSERT INTO BALANCETE_DETALHA (BALCO) VALUES (?) MATCHING (BALCO)"};
inline constexpr QLatin1String kRemoveDetalhada{"DELETE FROM BALANCETE_DETALHA WHERE BALCO = ?"};

// ---- the detail -----------------------------------------------------------
// The first final-closing launch of the run's entities; the entity
// condition follows.
inline constexpr QLatin1String kDataFinalizacao{
    "SELECT MIN(CONDIA_TCE.DATAE) FROM CONDIA_TCE WHERE CONDIA_TCE.IE = 34"};
// One grouped pass over the diário for every kind: the launches of the
// chosen accounts summed by account, UG, ISF, type and the diário's key
// columns of every kind (opening balance and its count, debits, credits and
// their count); the lookup tables are joined to those groups only, each for
// the types of the kinds that read it, and the label is a CASE over the
// type (textoDetalhe below). The groups keep the diário's table name so the
// labels read as the diário's columns.
inline constexpr QLatin1String kDetalheInicio{"SELECT CONDIA_TCE.BALCO, CONDIA_TCE.UG, CONDIA_TCE.ISF, CASE"};
inline constexpr QLatin1String kDetalheSomas{
    " END AS CORRENTE, CONDIA_TCE.ABERTURA, CONDIA_TCE.N_ABERTURA, CONDIA_TCE.DEBITO, CONDIA_TCE.CREDITO,"
    " CONDIA_TCE.N_MOVIMENTO FROM ("
    "SELECT CONDIA_TCE.BALCO, CONDIA_TCE.UG,"
    " COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN, '-') ISF, CONPLA_TCE.TAG,"
    " CONDIA_TCE.CODIF, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.CONTA, CONDIA_TCE.BANCO,"
    " CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML,"
    " CONDIA_TCE.NUMCONV, CONDIA_TCE.ANO_CONV, CONDIA_TCE.DATA_XML, CONDIA_TCE.NUMCONTRATO,"
    " CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.FICHA_DES,"
    " SUM(CASE WHEN CONDIA_TCE.DATAE <= ? AND CONDIA_TCE.IE BETWEEN ? AND ?"
    " THEN CONDIA_TCE.DEBIT - CONDIA_TCE.CREDI ELSE 0 END) ABERTURA,"
    " SUM(CASE WHEN CONDIA_TCE.DATAE <= ? AND CONDIA_TCE.IE BETWEEN ? AND ? THEN 1 ELSE 0 END) N_ABERTURA,"
    " SUM(CASE WHEN CONDIA_TCE.DATAE BETWEEN ? AND ? AND CONDIA_TCE.IE BETWEEN ? AND ?"
    " THEN CONDIA_TCE.DEBIT ELSE 0 END) DEBITO,"
    " SUM(CASE WHEN CONDIA_TCE.DATAE BETWEEN ? AND ? AND CONDIA_TCE.IE BETWEEN ? AND ?"
    " THEN CONDIA_TCE.CREDI ELSE 0 END) CREDITO,"
    " SUM(CASE WHEN CONDIA_TCE.DATAE BETWEEN ? AND ? AND CONDIA_TCE.IE BETWEEN ? AND ? THEN 1 ELSE 0 END)"
    " N_MOVIMENTO"
    " FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO"
    " INNER JOIN BALANCETE_DETALHA BD ON BD.BALCO = CONPLA_TCE.BALCO"};
inline constexpr QLatin1String kDetalheOnde{" WHERE CONDIA_TCE.DATAE <= ? AND CONPLA_TCE.TAG IN ("};
// Closes the groups; the lookup joins follow.
inline constexpr QLatin1String kDetalheFim{
    " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19) CONDIA_TCE"};
// The diário rows of every entity, and only of entities.
inline constexpr QLatin1String kDiarioDasEntidades{
    " AND CONDIA_TCE.UG <> 0 AND EXISTS (SELECT 1 FROM TABEMPRESA Z WHERE Z.EMPRESA = CONDIA_TCE.UG)"};

// The conta-corrente types of the chosen accounts: a kind none of them has
// is not read.
inline constexpr QLatin1String kTagsDetalhadas{
    "SELECT DISTINCT C.TAG FROM BALANCETE_DETALHA D INNER JOIN CONPLA_TCE C ON C.BALCO = D.BALCO"
    " WHERE C.TAG IS NOT NULL"};

// Joins of the lookup tables, each followed by the placeholders of the
// types that read it and its ON condition.
inline constexpr QLatin1String kJoinCredor{" LEFT JOIN DESFOR ON CONDIA_TCE.TAG IN ("};
inline constexpr QLatin1String kJoinCredorOn{
    ") AND DESFOR.AUDESP_NUMERO = CONDIA_TCE.FORN_IDENT AND DESFOR.AUDESP_TIPO = CONDIA_TCE.FORN_TIPO"};
inline constexpr QLatin1String kJoinBanco{" LEFT JOIN DESCON ON CONDIA_TCE.TAG IN ("};
inline constexpr QLatin1String kJoinBancoOn{") AND DESCON.CONTA = CONDIA_TCE.CONTA"};
inline constexpr QLatin1String kJoinBancoOnPI{
    ") AND DESCON.CONTA = COALESCE(CONDIA_TCE.CONTA, CONDIA_TCE.CONTA_XML||CONDIA_TCE.DVCONTA_XML,"
    " CONDIA_TCE.CONTA_XML||'-'||CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA_XML||'.'||CONDIA_TCE.DVCONTA_XML)"};
inline constexpr QLatin1String kJoinExtra{" LEFT JOIN EXTRA ON CONDIA_TCE.TAG IN ("};
inline constexpr QLatin1String kJoinExtraOn{
    ") AND EXTRA.EMPRESA = CONDIA_TCE.UG AND EXTRA.EXTRA = CONDIA_TCE.FICHA_DES"};

// Labels of the kinds (the text printed under the account).
inline constexpr QLatin1String kRotuloCredorBA{
    "CAST(CONDIA_TCE.BALCO||RIGHT('000000'||COALESCE(CONDIA_TCE.CODIF,DESFOR.CODIF),6)||'  '||DESFOR.NOME||"
    "' TP:'||COALESCE(CONDIA_TCE.FORN_TIPO,DESFOR.AUDESP_TIPO)||' '||"
    "COALESCE(CONDIA_TCE.FORN_IDENT,DESFOR.AUDESP_NUMERO) AS VARCHAR(500))"};
inline constexpr QLatin1String kRotuloCredor{
    "CAST(DESFOR.NOME||' COD:'||COALESCE(CONDIA_TCE.CODIF,DESFOR.CODIF)||' TP:'||"
    "COALESCE(CONDIA_TCE.FORN_TIPO,DESFOR.AUDESP_TIPO)||' "
    "'||COALESCE(CONDIA_TCE.FORN_IDENT,DESFOR.AUDESP_NUMERO)"
    " AS VARCHAR(500))"};
inline constexpr QLatin1String kRotuloBancoBA{
    "CAST(CONDIA_TCE.BALCO||RIGHT('000000'||CAST(CONDIA_TCE.UG AS VARCHAR(3))||"
    "CAST(COALESCE(DESCON.SEQUENCIAL,0) AS VARCHAR(4)),6)||'  '||DESCON.NOME_COMPLETO||' "
    "BANCO:'||DESCON.BANCO||"
    "' AG:'||DESCON.AGENCIA||' CONTA:'||DESCON.CONTAC AS VARCHAR(500))"};
inline constexpr QLatin1String kRotuloBancoDiario{
    "CAST('BANCO:'||CONDIA_TCE.BANCO||' AG:'||CONDIA_TCE.AGENCIA||'-'||COALESCE(CONDIA_TCE.DVAGENCIA,'')||"
    "' CONTA:'||CONDIA_TCE.CONTA_XML||'-'||COALESCE(CONDIA_TCE.DVCONTA_XML,'') AS VARCHAR(500))"};
inline constexpr QLatin1String kRotuloBanco{
    "CAST('BANCO:'||COALESCE(DESCON.BANCO,'')||' AG:'||COALESCE(DESCON.AGENCIA,'')||' CONTA:'||"
    "COALESCE(DESCON.CONTAC,'')||' ('||COALESCE(DESCON.NOME_COMPLETO,DESCON.RECUR)||')' AS VARCHAR(500))"};
inline constexpr QLatin1String kRotuloConvenio{
    "CAST('CONVENIO:'||CONDIA_TCE.NUMCONV||' '||CONDIA_TCE.ANO_CONV||' DATA:'||CONDIA_TCE.DATA_XML||"
    "' CREDOR/FORNEC:'||CONDIA_TCE.FORN_TIPO||' '||CONDIA_TCE.FORN_IDENT||' '||DESFOR.NOME AS VARCHAR(500))"};
inline constexpr QLatin1String kRotuloContrato{
    "CAST('CONTRATO:'||CONDIA_TCE.NUMCONTRATO||' '||CONDIA_TCE.ANO_CONTRATO||' CREDOR/FORNEC:'||"
    "CONDIA_TCE.FORN_TIPO||' '||CONDIA_TCE.FORN_IDENT||' '||DESFOR.NOME AS VARCHAR(500))"};
inline constexpr QLatin1String kRotuloExtraBA{"CAST(EXTRA.BALCO_TCE||RIGHT('000000'||CAST(EXTRA.EMPRESA AS "
                                              "VARCHAR(5))||CAST(EXTRA.EXTRA AS VARCHAR(5)),6)||"
                                              "'  '||EXTRA.DESCRICAO AS VARCHAR(500))"};
inline constexpr QLatin1String kRotuloExtra{"CAST(EXTRA.EXTRA||' '||EXTRA.DESCRICAO AS VARCHAR(500))"};

// ---- headings -------------------------------------------------------------
inline constexpr QLatin1String kTipoEntidade{"SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ?"};
// The date of the final closing (DD/MM/YYYY text); the first row by its text.
inline constexpr QLatin1String kMesFinal{
    "SELECT FIRST 1 SUBSTRING(DATA FROM 4 FOR 2) AS MES FROM FINAL ORDER BY DATA"};
inline constexpr QLatin1String kCliente{"SELECT FIRST 1 CLNT1, ENDERE, CGC, MEXER, EST, EMPRESA FROM CADCLI"};

// " ?, ?" placeholders for a list of n values.
inline QString marcadores(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return s;
}

// The detail statement: one label per kind read (with the number of its
// types), the number of types of each lookup join, whether the bank join is
// Piauí's, the number of types read and the entity condition.
struct MembroDetalhe {
    QLatin1String rotulo;
    int tags = 1;
};
inline QString textoDetalhe(const std::vector<MembroDetalhe>& membros, int tagsCredor, int tagsBanco,
                            bool bancoPI, int tagsExtra, int tagsLidas, const QString& condicaoEntidade) {
    QString t = kDetalheInicio;
    for (const MembroDetalhe& m : membros)
        t += QStringLiteral(" WHEN CONDIA_TCE.TAG IN (") + marcadores(m.tags) + QStringLiteral(") THEN ") +
             m.rotulo;
    t += kDetalheSomas;
    t += kDetalheOnde + marcadores(tagsLidas) + QLatin1Char(')') + condicaoEntidade + kDetalheFim;
    t += kJoinCredor + marcadores(tagsCredor) + kJoinCredorOn;
    t += kJoinBanco + marcadores(tagsBanco) + (bancoPI ? kJoinBancoOnPI : kJoinBancoOn);
    t += kJoinExtra + marcadores(tagsExtra) + kJoinExtraOn;
    return t;
}

inline db::SqlCatalog catalogoImpressao() {
    db::SqlCatalog c;
    auto add = [&](const QString& nome, const QString& texto) {
        c.push_back({QStringLiteral("voxa"), nome, texto});
    };
    add(QStringLiteral("kPossuiCcCredor"), kPossuiCcCredor);
    add(QStringLiteral("kEspecificsOferecidos"), kEspecificsOferecidos + marcadores(8) + kEspecificsFim);
    add(QStringLiteral("kContasDisponiveis"), kContasDisponiveis + marcadores(8) + kContasFim);
    add(QStringLiteral("kContasDetalhadas"), kContasDetalhadas);
    add(QStringLiteral("kInsereDetalhada"), kInsereDetalhada);
    add(QStringLiteral("kRemoveDetalhada"), kRemoveDetalhada);
    add(QStringLiteral("kDataFinalizacao"),
        kDataFinalizacao + QStringLiteral(" AND CONDIA_TCE.UG IN (?, ?)"));
    add(QStringLiteral("kDataFinalizacao+kDiarioDasEntidades"),
        QString(kDataFinalizacao) + kDiarioDasEntidades);
    // The label sets of the states: São Paulo and the like, Bahia, the others.
    const QString lista = QStringLiteral(" AND CONDIA_TCE.UG IN (?, ?)");
    add(QStringLiteral("textoDetalhe.SP"), textoDetalhe({{kRotuloCredor, 1},
                                                         {kRotuloBancoDiario, 1},
                                                         {kRotuloConvenio, 2},
                                                         {kRotuloContrato, 1},
                                                         {kRotuloExtra, 1}},
                                                        4, 1, false, 1, 6, lista));
    add(QStringLiteral("textoDetalhe.BA"), textoDetalhe({{kRotuloCredorBA, 1},
                                                         {kRotuloBancoBA, 1},
                                                         {kRotuloConvenio, 2},
                                                         {kRotuloContrato, 1},
                                                         {kRotuloExtraBA, 1}},
                                                        4, 1, false, 1, 6, lista));
    add(QStringLiteral("textoDetalhe.PI+kDiarioDasEntidades"),
        textoDetalhe({{kRotuloCredor, 1}, {kRotuloBanco, 1}}, 4, 1, true, 1, 2, kDiarioDasEntidades));
    add(QStringLiteral("kTagsDetalhadas"), kTagsDetalhadas);
    add(QStringLiteral("kTipoEntidade"), kTipoEntidade);
    add(QStringLiteral("kMesFinal"), kMesFinal);
    add(QStringLiteral("kCliente"), kCliente);
    return c;
}

} // namespace voxa::trialbalance::impressao::sql
