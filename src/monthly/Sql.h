// The SQL text of the monthly package (run set-up and checks, services,
// delivery record, locks of the settings row, supplier replacement), kept in
// one place. Statements that vary by a table or column take it from the
// fixed lists below; catalogo() lists every statement with every table and
// column those lists give, and a representative entity condition where the
// run appends one, for the test that prepares them all.
#pragma once

#include "core/db/SqlCatalog.h"
#include "layouts/monthly/TiposContaCorrente.h"

#include <QLatin1String>

namespace voxa::monthly::sql {

// ---- Run set-up and checks ------------------------------------------------------
inline constexpr QLatin1String kExercicioCliente{"SELECT FIRST 1 MEXER, CONSIDERA_ANOANT FROM CADCLI"};
inline constexpr QLatin1String kCarregaXml{"SELECT CARREGA_XML FROM CADCLI"};
inline constexpr QLatin1String kAnoCliente{"SELECT MEXER FROM CADCLI"};

// Entities with budget data but no court code (the organs and units:
// generation/CodigosOrcamento.h).
inline constexpr QLatin1String kEntidadesSemCodigo{
    "select * from tabempresa where (tabempresa.empresa in (select empresa from desorc) or  "
    "tabempresa.empresa in (select empresa from desdis) or  tabempresa.empresa in (select empresa from "
    "descon)) and  tabempresa.codaudesp is null"};

// December: the diário's finalisation entries.
inline constexpr QLatin1String kFinalizacaoDiario{
    "SELECT FIRST 1 1 FROM CONDIA_TCE WHERE IE IN (33,34) AND DATAE = ?"};

// The exercise opening's versions.
inline constexpr QLatin1String kLogAberturaInicial{
    "SELECT FIRST 1 VRS_EVENTO, VRS_EXE FROM PCASP_LOG WHERE REF = '00' AND TIPO_LANC LIKE "
    "'%INICIAL%' ORDER BY SEQ DESC "};
inline constexpr QLatin1String kLogAberturaOrcamento{
    "SELECT FIRST 1 VRS_EVENTO, VRS_EXE FROM PCASP_LOG WHERE REF = '00' AND TIPO_LANC LIKE "
    "'ORCAMENTO' ORDER BY SEQ DESC"};

// Cadastre tables whose REENVIO marks a record for the resend file; %1 is
// one of them.
inline constexpr QLatin1String kTabelasReenvio[] = {QLatin1String("DESFOR"),
                                                    QLatin1String("DESCON"),
                                                    QLatin1String("VINCODIGO"),
                                                    QLatin1String("CONTRATOS"),
                                                    QLatin1String("CADCONV"),
                                                    QLatin1String("CONTRATOSADITAMENTO"),
                                                    QLatin1String("CADCONVADITAMENTO"),
                                                    QLatin1String("DESPES")};
inline constexpr QLatin1String kReenvio{"SELECT FIRST 1 1 FROM %1 WHERE REENVIO = ?"};

// Closing entries not dated 31 December; the entity condition follows
// kCondicaoEncerramento.
inline constexpr QLatin1String kCondicaoEncerramento{"IE IN (33,34) AND DATAE <> ?"};
inline constexpr QLatin1String kExisteEncerramento{"SELECT FIRST 1 1 FROM CONDIA_TCE WHERE "};
inline constexpr QLatin1String kEncerramentos{
    "SELECT UG, SEQUENCIA, BALCO, IE, DATAE, DEBIT, CREDI FROM CONDIA_TCE WHERE "};
inline constexpr QLatin1String kOrdemEncerramentos{" ORDER BY UG, DATAE, SEQUENCIA"};
inline constexpr QLatin1String kRemoveEncerramentos{"DELETE FROM CONDIA_TCE WHERE "};

// ---- Delivery record ------------------------------------------------------------
inline constexpr QLatin1String kRemoveDescritor{
    "DELETE FROM DESCRITOR WHERE ENTIDADE_VOXA = ? AND MES = ? AND EXERC = ? AND TIPO = ?"};
inline constexpr QLatin1String kContaDescritor{
    "SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = ? AND MES = ? AND EXERC = ? AND TIPO = ?"};
inline constexpr QLatin1String kInsereDescritor{
    "INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (?, ?, ?, ?)"};
// The savepoints of the delivery's transaction: one around each step of
// work held for the record, one around the record's own work.
inline constexpr QLatin1String kPontoDoPasso{"SAVEPOINT VOXA_PASSO"};
inline constexpr QLatin1String kLiberaPasso{"RELEASE SAVEPOINT VOXA_PASSO ONLY"};
inline constexpr QLatin1String kDesfazPasso{"ROLLBACK TO SAVEPOINT VOXA_PASSO"};
inline constexpr QLatin1String kPontoDoRegistro{"SAVEPOINT VOXA_REGISTRO"};
inline constexpr QLatin1String kDesfazRegistro{"ROLLBACK TO SAVEPOINT VOXA_REGISTRO"};
// The joint package's other entities; one of the court-code conditions
// may follow before kOrdemConjunto.
inline constexpr QLatin1String kEntidadesConjunto{
    "SELECT EMPRESA, NOME, TIPO, GERA_AUDESP FROM TABEMPRESA WHERE TIPO <> 1 AND EMPRESA NOT IN "
    "(SELECT EMPRESA FROM CADCLI WHERE EMPRESA IS NOT NULL) AND (DATA_EXT IS NULL OR DATA_EXT >= ?) "};
inline constexpr QLatin1String kOutroCodigoOuSemCodigo{"AND ((CODAUDESP <> ?) OR (CODAUDESP IS NULL)) "};
inline constexpr QLatin1String kOutroCodigo{"AND CODAUDESP <> ? "};
inline constexpr QLatin1String kOrdemConjunto{"ORDER BY EMPRESA"};
inline constexpr QLatin1String kDescritorDaEntidade{
    "SELECT COUNT(*) FROM DESCRITOR WHERE EXERC = ? AND MES = ? AND ENTIDADE_VOXA = ? AND TIPO = ?"};
inline constexpr QLatin1String kAnteriorCarregado{
    "SELECT FIRST 1 1 FROM DESCRITOR WHERE EXERC = ? AND ENTIDADE_VOXA = ? AND MES = '14'"};

// Month 13: accounts closed at zero (entity condition before
// kContasZeradasFim) and the details of one conta-corrente type (%1 its
// staging table; entity condition before kDetalhesComSaldoFim).
inline constexpr QLatin1String kContasZeradas{
    "SELECT A.BALCO, A.UG, (CAST(SUM(A.DEBIT) AS NUMERIC(14,2)) - CAST(SUM(A.CREDI) AS numeric(14,2))) AS "
    "SALDO FROM CONDIA_TCE A WHERE A.IE < 34 AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CAST(CADCLI.MEXER AS "
    "INTEGER) FROM CADCLI) "};
inline constexpr QLatin1String kContasZeradasFim{
    " GROUP BY 1,2 HAVING (CAST(SUM(A.DEBIT) AS NUMERIC(14,2)) - CAST(SUM(A.CREDI) AS "
    "numeric(14,2))) = 0 ORDER BY 1,2 "};
inline constexpr QLatin1String kDetalhesComSaldo{
    "SELECT A.CONTACONTABIL, A.ENTIDADE_VOXA FROM %1 A WHERE A.MES = '13' AND A.EXERC = ?"};
inline constexpr QLatin1String kDetalhesComSaldoFim{" AND A.SALDOFINAL <> 0 "};

// ---- Services -------------------------------------------------------------------
inline constexpr QLatin1String kCodAudespEntidade{"SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"};
// Among the entities with budget data: the prefeitura (TIPO 1) first.
inline constexpr QLatin1String kEntidadeDoCodigo{
    "SELECT FIRST 1 E.EMPRESA FROM TABEMPRESA E WHERE E.CODAUDESP = ? AND ("
    "EXISTS (SELECT 1 FROM DESORC D WHERE D.EMPRESA = E.EMPRESA) OR "
    "EXISTS (SELECT 1 FROM DESDIS D WHERE D.EMPRESA = E.EMPRESA) OR "
    "EXISTS (SELECT 1 FROM DESCON D WHERE D.EMPRESA = E.EMPRESA) OR "
    "EXISTS (SELECT 1 FROM PPA_ACOES P WHERE P.EMPRESA = E.EMPRESA)) "
    "ORDER BY CASE WHEN E.TIPO = 1 THEN 0 ELSE 1 END, E.EMPRESA"};
// The court codes of every organ by its key PODER || ORGAO and of every
// unit by its CODLO: read once, searched by key for each commitment.
inline constexpr QLatin1String kCodigosOrgaos{"SELECT PODER || ORGAO, CODAUDESP FROM TABORGAO"};
inline constexpr QLatin1String kCodigosUnidades{"SELECT CODLO, CODAUDESP FROM TABUNIDADE"};
// On the PCASP database.
inline constexpr QLatin1String kClassificacaoReceita{
    "SELECT CODRE, TIPO FROM TABRECEITA WHERE UF = ? AND ANO = ? AND UTILIZA = 'S'"};
inline constexpr QLatin1String kClassificacaoDespesa{
    "SELECT SUBSTRING(CATEC FROM 1 FOR 8) AS CATEC, TIPO FROM TABCATEC WHERE UF = ? AND ANO = ?"};
inline constexpr QLatin1String kEmpenhosAnteriores{
    "SELECT COUNT(PKEMP) FROM DESPES WHERE NEMPG = ? AND TPEM = ? AND DATAE < ?"};

// ---- Locks ----------------------------------------------------------------------
inline constexpr QLatin1String kEntidadesGeradoras{
    "SELECT EMPRESA FROM TABEMPRESA WHERE (GERA_AUDESP = 'S' OR "
    "EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) ORDER BY EMPRESA"};
inline constexpr QLatin1String kLeTravaDiario{"SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"};
inline constexpr QLatin1String kGravaTravaDiario{"UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = ?"};
inline constexpr QLatin1String kLimpaTravasCliente{" UPDATE CADCLI SET TRAVA = NULL, TRAVADIARIO = NULL "};
// The settings row's own locks; %1 is one of kColunasTravaCliente.
inline constexpr QLatin1String kColunasTravaCliente[] = {QLatin1String("TRAVADIARIO"),
                                                         QLatin1String("TRAVA")};
inline constexpr QLatin1String kLeTravaCliente{"SELECT FIRST 1 %1 FROM CADCLI"};
inline constexpr QLatin1String kLiberaTravaCliente{"UPDATE CADCLI SET %1 = NULL"};
inline constexpr QLatin1String kPoeTravaCliente{"UPDATE CADCLI SET %1 = ?"};
inline constexpr QLatin1String kTravaDiarioCliente{"SELECT FIRST 1 MEXER, TRAVADIARIO FROM CADCLI"};
inline constexpr QLatin1String kMoveTravaDiarioCliente{"UPDATE CADCLI SET TRAVADIARIO = ?"};

// ---- Supplier replacement -------------------------------------------------------
struct ColunaFornecedor {
    QLatin1String tabela;
    QLatin1String coluna;
};
// Every supplier-code column of the database.
inline constexpr ColunaFornecedor kColunasFornecedor[] = {
    {QLatin1String("CONDIA_TCE"), QLatin1String("CODIF")},
    {QLatin1String("DESPES"), QLatin1String("CODIF")},
    {QLatin1String("CONTRATOS"), QLatin1String("CODIF")},
    {QLatin1String("CADCONV"), QLatin1String("CODIF")},
    {QLatin1String("CADCONV"), QLatin1String("CODIF_CONC")},
    {QLatin1String("FCADORC"), QLatin1String("CODIF")},
    {QLatin1String("CADPAT"), QLatin1String("CODIF")},
    {QLatin1String("ORDPAG"), QLatin1String("CODIF")},
    {QLatin1String("CADPRO_FINAL"), QLatin1String("CODIF")},
    {QLatin1String("CADPRO_PROPOSTA"), QLatin1String("CODIF")},
    {QLatin1String("PROLICS"), QLatin1String("CODIF")},
    {QLatin1String("VCADORC"), QLatin1String("CODIF")},
    {QLatin1String("PUBLICLIC"), QLatin1String("CODIF")},
    {QLatin1String("RECURSO_INTERPOSICAO_LIC"), QLatin1String("CODIF")},
};
// Links between suppliers, keyed by the pair: `coluna` is the column
// besides CODIF.
inline constexpr ColunaFornecedor kLigacoesFornecedor[] = {
    {QLatin1String("DESFOR_ADMIN"), QLatin1String("CODIF_ADMIN")},
    {QLatin1String("DESFOR_SOCIOS"), QLatin1String("CODIF_SOCIO")},
};
inline constexpr QLatin1String kTabelaPatrimonio{"PT_CADPAT"};

inline constexpr QLatin1String kExisteFornecedor{"SELECT FIRST 1 1 FROM DESFOR WHERE CODIF = ?"};
inline constexpr QLatin1String kExisteTabela{
    "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"};
inline constexpr QLatin1String kTabelaTemLinhas{"SELECT FIRST 1 1 FROM %1"};
// %1 a link table, %2 its second column.
inline constexpr QLatin1String kLigacaoDuplicadaCodif{
    "DELETE FROM %1 A WHERE A.CODIF = ? AND EXISTS (SELECT 1 FROM %1 B WHERE B.CODIF = ? AND B.%2 = A.%2)"};
inline constexpr QLatin1String kLigacaoDuplicadaColuna{
    "DELETE FROM %1 A WHERE A.%2 = ? AND EXISTS (SELECT 1 FROM %1 B WHERE B.%2 = ? AND B.CODIF = A.CODIF)"};
// %1 a table, %2 a supplier-code column of it.
inline constexpr QLatin1String kTrocaCodigo{"UPDATE %1 SET %2 = ? WHERE %2 = ?"};
inline constexpr QLatin1String kRemoveFornecedor{"DELETE FROM DESFOR WHERE CODIF = ?"};

inline db::SqlCatalog catalogo() {
    db::SqlCatalog c;
    auto add = [&](const char* nome, const QString& texto, const QString& base = QStringLiteral("voxa")) {
        c.push_back({base, QString::fromLatin1(nome), texto});
    };
    // The entity condition the run appends, in its list form.
    auto escopo = [](const char* coluna) {
        return QStringLiteral(" AND %1 IN (?, ?)").arg(QLatin1String(coluna));
    };
#define VOXA_SQL(nome) add(#nome, nome)
    VOXA_SQL(kExercicioCliente);
    VOXA_SQL(kCarregaXml);
    VOXA_SQL(kAnoCliente);
    VOXA_SQL(kEntidadesSemCodigo);
    VOXA_SQL(kFinalizacaoDiario);
    VOXA_SQL(kLogAberturaInicial);
    VOXA_SQL(kLogAberturaOrcamento);
    VOXA_SQL(kRemoveDescritor);
    VOXA_SQL(kContaDescritor);
    VOXA_SQL(kInsereDescritor);
    VOXA_SQL(kDescritorDaEntidade);
    VOXA_SQL(kAnteriorCarregado);
    VOXA_SQL(kCodAudespEntidade);
    VOXA_SQL(kEntidadeDoCodigo);
    VOXA_SQL(kCodigosOrgaos);
    VOXA_SQL(kCodigosUnidades);
    VOXA_SQL(kEmpenhosAnteriores);
    VOXA_SQL(kEntidadesGeradoras);
    VOXA_SQL(kLeTravaDiario);
    VOXA_SQL(kGravaTravaDiario);
    VOXA_SQL(kLimpaTravasCliente);
    VOXA_SQL(kTravaDiarioCliente);
    VOXA_SQL(kMoveTravaDiarioCliente);
    VOXA_SQL(kExisteFornecedor);
    VOXA_SQL(kExisteTabela);
    VOXA_SQL(kRemoveFornecedor);
#undef VOXA_SQL
    add("kClassificacaoReceita", kClassificacaoReceita, QStringLiteral("pcasp"));
    add("kClassificacaoDespesa", kClassificacaoDespesa, QStringLiteral("pcasp"));

    for (QLatin1String t : kTabelasReenvio)
        add("kReenvio", kReenvio.arg(t));

    const QString encerramento = kCondicaoEncerramento + escopo("UG");
    add("kExisteEncerramento", kExisteEncerramento + encerramento);
    add("kEncerramentos", kEncerramentos + encerramento + kOrdemEncerramentos);
    add("kRemoveEncerramentos", kRemoveEncerramentos + encerramento);

    add("kEntidadesConjunto", QString(kEntidadesConjunto) + kOrdemConjunto);
    add("kEntidadesConjunto+kOutroCodigoOuSemCodigo",
        QString(kEntidadesConjunto) + kOutroCodigoOuSemCodigo + kOrdemConjunto);
    add("kEntidadesConjunto+kOutroCodigo", QString(kEntidadesConjunto) + kOutroCodigo + kOrdemConjunto);

    add("kContasZeradas", kContasZeradas + escopo("A.UG") + kContasZeradasFim);
    for (const TipoContaCorrente& t : tiposContaCorrente())
        add("kDetalhesComSaldo",
            kDetalhesComSaldo.arg(t.tabelaTexto()) + escopo("A.ENTIDADE_VOXA") + kDetalhesComSaldoFim);

    for (QLatin1String coluna : kColunasTravaCliente) {
        add("kLeTravaCliente", kLeTravaCliente.arg(coluna));
        add("kLiberaTravaCliente", kLiberaTravaCliente.arg(coluna));
        add("kPoeTravaCliente", kPoeTravaCliente.arg(coluna));
    }

    for (const ColunaFornecedor& l : kLigacoesFornecedor) {
        add("kLigacaoDuplicadaCodif", kLigacaoDuplicadaCodif.arg(l.tabela, l.coluna));
        add("kLigacaoDuplicadaColuna", kLigacaoDuplicadaColuna.arg(l.tabela, l.coluna));
        add("kTrocaCodigo", kTrocaCodigo.arg(l.tabela, QLatin1String("CODIF")));
        add("kTrocaCodigo", kTrocaCodigo.arg(l.tabela, l.coluna));
    }
    for (const ColunaFornecedor& col : kColunasFornecedor)
        add("kTrocaCodigo", kTrocaCodigo.arg(col.tabela, col.coluna));
    add("kTabelaTemLinhas", kTabelaTemLinhas.arg(kTabelaPatrimonio));
    add("kTrocaCodigo", kTrocaCodigo.arg(kTabelaPatrimonio, QLatin1String("CODIF")));
    return c;
}

} // namespace voxa::monthly::sql
