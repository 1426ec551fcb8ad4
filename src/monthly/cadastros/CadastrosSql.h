// The statements of the cadastros contábeis file, in one place. A "%1"
// (and "%2") stands where the section's entity condition goes (the run's
// grouping rule, values bound); catalogo() gives every statement with the
// conditions left out, for the test that prepares them all.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QString>
#include <QStringList>

namespace voxa::monthly::cadastros::sql {

// The settings the file reads besides the run context. The settings table
// holds one row.
inline constexpr const char* Configuracao = "SELECT FIRST 1 CONTATCE, ADP_CONV FROM CADCLI";

// ---- The month's first movements. A record is listed in the month of its
// first movement: the month holds one and nothing before it does, that is
// its first date up to the month's end (the first "?") falls on or after
// the month's first day (the second "?"). Nothing indexes the diário by
// supplier, contract, bank account or code, nor the commitments and
// revenues by convênio, so the first dates come from one grouped pass over
// the rows up to the month's end, never from a search of them per record.

// ---- Section 1, application codes: the run's entities' diário rows ("%1").
// Deterministic order: group, desdobro.
inline constexpr const char* AplicacaoMes =
    "SELECT V.VINGRUPO, V.VINCODIGO, V.VINCODIGONOME, V.TIPOREENVIO FROM VINCODIGO V"
    " JOIN (SELECT C.VINGRUPO, C.VINCODIGO FROM CONDIA_TCE C WHERE C.DATAE <= ? %1"
    " GROUP BY C.VINGRUPO, C.VINCODIGO HAVING MIN(C.DATAE) >= ?) P"
    " ON P.VINGRUPO = V.VINGRUPO AND P.VINCODIGO = V.VINCODIGO"
    " WHERE V.VINCODIGO <> '000' AND V.VINCODIGO <> '00' AND NOT (V.VINGRUPO = '001' AND V.VINCODIGO = '001')"
    " ORDER BY V.VINGRUPO, V.VINCODIGO";
inline constexpr const char* AplicacaoReenvio =
    "SELECT V.VINGRUPO, V.VINCODIGO, V.VINCODIGONOME, V.TIPOREENVIO FROM VINCODIGO V"
    " WHERE V.REENVIO = ? ORDER BY V.VINGRUPO, V.VINCODIGO";

// ---- Section 2, bank domiciles. Order: the account.
#define VOXA_CAD_DOMICILIO_JUNCOES                                                                           \
    " FROM DESCON D LEFT JOIN AGENCIA AG ON AG.AGENCIA = D.AGENCIA LEFT JOIN BANCOS B ON B.BANCO = D.BANCO"
#define VOXA_CAD_DOMICILIO                                                                                   \
    "SELECT D.CONTA, D.EMPRESA, D.BANCO, D.AGENCIA, D.CONTA_XML, D.DV_CONTA_XML, D.AGENCIA_XML,"             \
    " D.DVAGENCIA_XML, D.RECUR, D.BALCO, D.FONGRUPO, D.VINGRUPO, D.VINCODIGO, D.TIPOREENVIO,"                \
    " AG.NOMEAGENCIA, AG.DVAGENCIA, B.NOME" VOXA_CAD_DOMICILIO_JUNCOES
// Accounts first moved in the month by any entity's diário rows (an
// account without a BALCO does not begin with 3111 either).
#define VOXA_CAD_DOMICILIO_MES                                                                               \
    " JOIN (SELECT C.CONTA FROM CONDIA_TCE C WHERE C.DATAE <= ? AND C.CONTA IS NOT NULL GROUP BY C.CONTA"    \
    " HAVING MIN(C.DATAE) >= ?) P ON P.CONTA = D.CONTA"                                                      \
    " WHERE (D.BALCO IS NULL OR D.BALCO NOT STARTING WITH '3111') %1"
inline constexpr const char* DomicilioMes = VOXA_CAD_DOMICILIO VOXA_CAD_DOMICILIO_MES " ORDER BY D.CONTA";
// With the court's texts (CADCLI.CONTATCE 'S'): the distinct domiciles, so
// two accounts of one bank account are written once. AGENCIA and CONTA come
// only where the court's text is blank, for the split of the typed text.
// Order: every column but the names, so the order is fixed.
inline constexpr const char* DomicilioMesContaTce =
    "SELECT DISTINCT D.BANCO, NULLIF(TRIM(D.AGENCIA_XML), '') AS AGENCIA_XML, D.DVAGENCIA_XML,"
    " CASE WHEN COALESCE(TRIM(D.AGENCIA_XML), '') = '' THEN D.AGENCIA END AS AGENCIA,"
    " NULLIF(TRIM(D.CONTA_XML), '') AS CONTA_XML, D.DV_CONTA_XML,"
    " CASE WHEN COALESCE(TRIM(D.CONTA_XML), '') = '' THEN D.CONTA END AS CONTA,"
    " SUBSTRING(D.BALCO FROM 1 FOR 4) AS BALCO, D.FONGRUPO, D.VINGRUPO, D.VINCODIGO, D.TIPOREENVIO,"
    " D.RECUR, AG.NOMEAGENCIA, B.NOME" VOXA_CAD_DOMICILIO_JUNCOES VOXA_CAD_DOMICILIO_MES
    " ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13";
inline constexpr const char* DomicilioReenvio = VOXA_CAD_DOMICILIO " WHERE D.REENVIO = ? ORDER BY D.CONTA";
#undef VOXA_CAD_DOMICILIO_MES
#undef VOXA_CAD_DOMICILIO
#undef VOXA_CAD_DOMICILIO_JUNCOES

// ---- Nameless suppliers that nothing refers to: counted and removed with
// the same condition. Nothing indexes the tables that refer to a supplier
// by it: the codes come from one pass over each of them, each nameless
// supplier with no row there being one to remove (never a search of those
// tables for each nameless supplier). Most databases hold none, which the
// first statement finds alone.
#define VOXA_CAD_SEM_NOME_NOME " F.NOME IS NULL OR TRIM(F.NOME) = ''"
#define VOXA_CAD_SEM_NOME                                                                                    \
    "SELECT X.CODIF FROM (SELECT F.CODIF, 0 AS USOS FROM DESFOR F WHERE" VOXA_CAD_SEM_NOME_NOME              \
    " UNION ALL SELECT E.CODIF, 1 FROM DESPES E WHERE E.CODIF IS NOT NULL"                                   \
    " UNION ALL SELECT O.CODIF, 1 FROM FCADORC O WHERE O.CODIF IS NOT NULL"                                  \
    " UNION ALL SELECT P.CODIF, 1 FROM CADPAT P WHERE P.CODIF IS NOT NULL"                                   \
    " UNION ALL SELECT C.CODIF, 1 FROM CONDIA_TCE C WHERE C.CODIF IS NOT NULL"                               \
    " UNION ALL SELECT K.CODIF, 1 FROM CONTRATOS K WHERE K.CODIF IS NOT NULL"                                \
    " UNION ALL SELECT V.CODIF, 1 FROM CADCONV V WHERE V.CODIF IS NOT NULL"                                  \
    " UNION ALL SELECT V.CODIF_CONC, 1 FROM CADCONV V WHERE V.CODIF_CONC IS NOT NULL) X"                     \
    " GROUP BY X.CODIF HAVING MAX(X.USOS) = 0"
inline constexpr const char* FornecedoresSemNomeAlgum =
    "SELECT FIRST 1 1 FROM DESFOR F WHERE" VOXA_CAD_SEM_NOME_NOME;
inline constexpr const char* FornecedoresSemNomeConta = "SELECT COUNT(*) FROM (" VOXA_CAD_SEM_NOME ")";
inline constexpr const char* FornecedoresSemNomeApaga =
    "MERGE INTO DESFOR D USING (" VOXA_CAD_SEM_NOME ") S ON D.CODIF = S.CODIF WHEN MATCHED THEN DELETE";
#undef VOXA_CAD_SEM_NOME
#undef VOXA_CAD_SEM_NOME_NOME

// ---- Section 3, creditors. Order: the supplier code.
#define VOXA_CAD_FORNECEDOR                                                                                  \
    "SELECT F.CODIF, F.CODTIP, F.INSMF, F.NOME, F.ENDER, F.NUMERO, F.BAIRRO, F.CEPCI, F.UF, F.CEP,"          \
    " F.TIPOREENVIO FROM DESFOR F"
// Suppliers first moved in the month by any entity's diário rows.
inline constexpr const char* FornecedorMes = VOXA_CAD_FORNECEDOR
    " JOIN (SELECT C.CODIF FROM CONDIA_TCE C WHERE C.DATAE <= ? AND C.CODIF IS NOT NULL GROUP BY C.CODIF"
    " HAVING MIN(C.DATAE) >= ?) P ON P.CODIF = F.CODIF"
    " ORDER BY F.CODIF";
inline constexpr const char* FornecedorReenvio = VOXA_CAD_FORNECEDOR " WHERE F.REENVIO = ? ORDER BY F.CODIF";
#undef VOXA_CAD_FORNECEDOR

// ---- Section 4, commitment histories. The contract is joined (its code
// null when the commitment names a contract that does not exist). The
// budget line is joined from the commitment (the conditions on it below
// keep only commitments that have one), so the commitments are walked in
// the order of their key and never sorted with their long histories.
#define VOXA_CAD_HISTORICO                                                                                   \
    "SELECT E.PKEMP, COALESCE(E.NEMPG_XML, CAST(E.NEMPG AS VARCHAR(20))) AS NEMPG, E.TPEM,"                  \
    " E.DATAE AS DT_INSERIR, E.CONTRATO, K.CODIGO AS CODIGOCONTRATO, K.ANO AS ANOCONTRATO, E.PRODU,"         \
    " S.PODER, S.ORGAO, S.UNIDADE, S.CODLO, E.UO_AUDESP, E.UE_AUDESP, E.TIPOREENVIO, S.EMPRESA"              \
    " FROM DESPES E LEFT JOIN DESDIS S ON S.FICHA = E.FICHA LEFT JOIN CONTRATOS K ON K.CODIGO = E.CONTRATO"  \
    " WHERE COALESCE(E.TPEM, '') <> 'RD' AND COALESCE(E.REFORCO, 'N') <> 'S'"                                \
    " AND (S.EXTRA = 'N' OR S.BALCO STARTING WITH '3211') AND E.VADEM > 0"
inline constexpr const char* HistoricoMes = VOXA_CAD_HISTORICO
    " AND (E.PKEMPA IS NULL OR E.PKEMPA NOT IN (SELECT R.PKEMP FROM DESPES R WHERE R.TPEM = 'RD'))"
    " AND E.DATAE BETWEEN ? AND ? %1 ORDER BY E.PKEMP";
inline constexpr const char* HistoricoReenvio =
    VOXA_CAD_HISTORICO " AND E.REENVIO = ? %1 ORDER BY E.NEMPG, E.PKEMP";
#undef VOXA_CAD_HISTORICO

// ---- Section 5, convênios, with the favoured party and the grantor.
#define VOXA_CAD_CONVENIO                                                                                    \
    "SELECT C.CONVENIO, C.NUMCONV, C.ANO AS ANOCONVENIO, C.TIPO, C.DATA, C.DTVENC, C.VINGRUPO, C.VINCODIGO," \
    " C.FONGRUPO, C.LEGISLACAOTIPO, C.LEGISLACAONUM, C.PROCESSO, C.ESPECIF, C.VALOR, C.CODIF, C.EMPRESA, "   \
    "C.TIPOREENVIO,"                                                                                         \
    " F.CODIF AS CODIF_FAVORECIDO, F.CODTIP, F.NOME AS NOME_FAVORECIDO, F.INSMF AS INSMF_FAVORECIDO,"        \
    " F.DOC_XML AS XML_FAVORECIDO, G.CODIF AS CODIF_CONCEDIDO, G.NOME AS NOME_CONCEDIDO"                     \
    " FROM CADCONV C LEFT JOIN DESFOR F ON F.CODIF = C.CODIF LEFT JOIN DESFOR G ON G.CODIF = C.CODIF_CONC"
// Convênios first moved in the month by a commitment or a revenue.
inline constexpr const char* ConvenioMes = VOXA_CAD_CONVENIO
    " JOIN (SELECT M.CONVENIO FROM (SELECT E.CONVENIO, E.DATAE AS DIA FROM DESPES E WHERE E.DATAE <= ?"
    " AND E.CONVENIO IS NOT NULL UNION ALL SELECT R.CONVENIO, R.DTLAN FROM RECEIT R WHERE R.DTLAN <= ?"
    " AND R.CONVENIO IS NOT NULL) M GROUP BY M.CONVENIO HAVING MIN(M.DIA) >= ?) P"
    " ON P.CONVENIO = C.CONVENIO %1"
    " ORDER BY C.CONVENIO";
inline constexpr const char* ConvenioReenvio =
    VOXA_CAD_CONVENIO " WHERE C.REENVIO = ? %1 ORDER BY C.CONVENIO";
#undef VOXA_CAD_CONVENIO

// ---- Section 6, contracts: listed in the month of their first movement.
#define VOXA_CAD_CONTRATO                                                                                    \
    "SELECT A.CODIGO, SUBSTRING(A.CODIGO FROM 1 FOR 4) AS NUMEROCONTRATO, A.CONTRATO_XML, A.ANO AS "         \
    "ANOCONTRATO,"                                                                                           \
    " A.TIPOCO AS TIPOCONTRATACAO, B.CODTIP, B.DOC_XML,"                                                     \
    " COALESCE(B.INSMF, CAST(A.CODIF AS VARCHAR(20))) AS NUMERODOCUMENTO, A.OBJETO,"                         \
    " A.DTASSI AS DATAASSINATURA, A.VIGENF AS VIGENCIA, COALESCE(A.VALCON, 0) AS VALCON, A.MODALI, "         \
    "A.PROCLIC, A.EMPRESA"                                                                                   \
    " FROM CONTRATOS A"
// Contracts first moved in the month by any entity's diário rows or a
// commitment.
inline constexpr const char* ContratoMes = VOXA_CAD_CONTRATO
    " JOIN DESFOR B ON B.CODIF = A.CODIF"
    " JOIN (SELECT M.CONTRATO FROM (SELECT C.CONTRATO, C.DATAE AS DIA FROM CONDIA_TCE C WHERE C.DATAE <= ?"
    " AND C.CONTRATO IS NOT NULL UNION ALL SELECT E.CONTRATO, E.DATAE FROM DESPES E WHERE E.DATAE <= ?"
    " AND E.CONTRATO IS NOT NULL) M GROUP BY M.CONTRATO HAVING MIN(M.DIA) >= ?) P"
    " ON P.CONTRATO = A.CODIGO %1"
    " ORDER BY A.CODIGO";
inline constexpr const char* ContratoReenvio =
    VOXA_CAD_CONTRATO " LEFT JOIN DESFOR B ON B.CODIF = A.CODIF WHERE A.REENVIO = ? %1 ORDER BY A.CODIGO";
#undef VOXA_CAD_CONTRATO

// ---- Sections 7 and 8, amendments dated in the month.
#define VOXA_CAD_ADCONVENIO                                                                                  \
    "SELECT A.CONVENIO, SUBSTRING(A.TERMO FROM 1 FOR 5) AS TERMO, EXTRACT(YEAR FROM A.DTLAN) AS ANO,"        \
    " B.NUMCONV AS NUMEROCONVENIO, B.ANO AS ANOCONVENIO, A.DTLAN AS DATAASSINATURA, A.DESCRICAO,"            \
    " COALESCE(A.VALOR, 0) AS VALOR, B.EMPRESA"                                                              \
    " FROM CADCONVADITAMENTO A JOIN CADCONV B ON B.CONVENIO = A.CONVENIO"
inline constexpr const char* AditivoConvenioMes =
    VOXA_CAD_ADCONVENIO " WHERE A.DTLAN BETWEEN ? AND ? %1 ORDER BY A.CONVENIO, A.TERMO";
inline constexpr const char* AditivoConvenioReenvio =
    VOXA_CAD_ADCONVENIO " WHERE A.REENVIO = ? %1 ORDER BY A.CONVENIO, A.TERMO";
#undef VOXA_CAD_ADCONVENIO
#define VOXA_CAD_ADCONTRATO                                                                                  \
    "SELECT A.CONTRATO, B.CONTRATO_XML, SUBSTRING(A.TERMO FROM 1 FOR 5) AS TERMO,"                           \
    " EXTRACT(YEAR FROM A.DTLAN) AS ANO, SUBSTRING(A.CONTRATO FROM 1 FOR 4) AS NUMEROCONTRATO,"              \
    " B.ANO AS ANOCONTRATO, A.DTLAN AS DATAASSINATURA, A.DESCRICAO, COALESCE(A.VALOR, 0) AS VALOR,"          \
    " B.EMPRESA"                                                                                             \
    " FROM CONTRATOSADITAMENTO A JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO"
inline constexpr const char* AditivoContratoMes =
    VOXA_CAD_ADCONTRATO " WHERE A.DTLAN BETWEEN ? AND ? %1 ORDER BY A.CONTRATO, A.TERMO";
inline constexpr const char* AditivoContratoReenvio =
    VOXA_CAD_ADCONTRATO " WHERE A.REENVIO = ? %1 ORDER BY A.CONTRATO, A.TERMO";
#undef VOXA_CAD_ADCONTRATO

// ---- Staged rows of the other entities (joint package), in staging order:
// "%2" leaves out the entities whose own rows the run writes.
inline constexpr const char* const TabelasPreparadas[] = {
    "ADP_CAD_APLICACAO",       "ADP_CAD_BANCARIO",        "ADP_CAD_FORNECEDOR", "ADP_CAD_HISTORICO",
    "ADP_CAD_CONVENIOINICIAL", "ADP_CAD_CONTRATOINICIAL", "ADP_CAD_ADCONVENIO", "ADP_CAD_ADCONTRATO",
};
// The table name comes from the list above, never from input.
inline constexpr const char* Preparadas = "SELECT * FROM %1 WHERE MES = ? AND EXERC = ? %2 ORDER BY CODIGO";
// The condition of Preparadas that leaves out `n` entities (bound values).
inline QString foraDasEntidades(qsizetype n) {
    if (n < 1) return {};
    QStringList marcas;
    for (qsizetype i = 0; i < n; ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral(" AND (ENTIDADE_VOXA IS NULL OR ENTIDADE_VOXA NOT IN (") +
           marcas.join(QLatin1Char(',')) + QStringLiteral("))");
}

// A statement with its entity conditions in place of "%1" and "%2".
inline QString comCondicoes(const char* texto, const QString& c1 = {}, const QString& c2 = {}) {
    QString s = QString::fromLatin1(texto);
    s.replace(QStringLiteral("%1"), c1);
    s.replace(QStringLiteral("%2"), c2);
    return s;
}

db::SqlCatalog catalogo();

} // namespace voxa::monthly::cadastros::sql
