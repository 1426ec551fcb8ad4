// The SQL text of the termo aditivo file, kept in one place. Every value is
// bound; catalogoTermoAditivo() lists the statements for the test that
// prepares them against a database made from the schema scripts.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::procurement::geracao::sql {

// The amendments marked for sending ('X') of the exercise (first parameter,
// the year of DTLAN) and the entity (second parameter) whose contract's
// licitação and ajuste were sent. By the amendment's key (contract,
// term), so the file is stable.
inline constexpr QLatin1String kTermosAditivos{
    "SELECT A.CONTRATO, A.TERMO, A.DTLAN, B.AJUSTE_AUDESP, A.CODTCE, A.VALOR, A.DESCRICAO, A.TIPO_TCE,"
    " A.TIPOHIST, A.JUSTIF, A.DATAABERTURA, A.DATAENCERRAMENTO, A.POSSUIGARANTIA, A.POSSUIAUTORIZTERMO,"
    " A.DTAUTORIZ"
    " FROM CONTRATOSADITAMENTO A"
    " INNER JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO"
    " INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NUMLIC"
    " INNER JOIN AJUSTE_AUDESP D ON D.CODAJUSTE = B.AJUSTE_AUDESP AND D.NLICITACAO = B.NUMLIC"
    " WHERE C.ENVIOU_TCE = 'S'"
    " AND D.ENVIOU = 'S'"
    " AND EXTRACT(YEAR FROM A.DTLAN) = ?"
    " AND B.EMPRESA = ?"
    " AND COALESCE(A.ENVIOU_TCE, 'N') = 'X'"
    " ORDER BY A.CONTRATO, A.TERMO"};

// The court codes the entity's amendments already hold (the one parameter),
// over the amendments whose ajuste and licitação were sent, of every year:
// the new codes of a run continue from their maximum. Blank codes are no
// codes. The texts are read as they are stored; the rules take the numbers.
inline constexpr QLatin1String kCodigosTermosDaEntidade{
    "SELECT A.CONTRATO, A.TERMO, A.CODTCE"
    " FROM CONTRATOSADITAMENTO A"
    " INNER JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO"
    " INNER JOIN AJUSTE_AUDESP C ON C.CODAJUSTE = B.AJUSTE_AUDESP"
    " INNER JOIN CADLICITACAO D ON D.NLICITACAO = C.NLICITACAO"
    " WHERE B.EMPRESA = ?"
    " AND C.ENVIOU = 'S'"
    " AND D.ENVIOU_TCE = 'S'"
    " AND TRIM(COALESCE(A.CODTCE, '')) <> ''"
    " ORDER BY A.CONTRATO, A.TERMO"};

// The empenhos an amendment carries (contract, term, entity): not sent yet,
// their licitação sent, the amendment still chosen, a value left after
// cancellations. In empenho number order, then by key.
inline constexpr QLatin1String kEmpenhosDoTermo{
    "SELECT A.PKEMP, A.NEMPG, A.DATAE, CAST(A.VADEM - A.ANULA AS NUMERIC(14,2))"
    " FROM DESPES A"
    " INNER JOIN DESDIS B ON B.FICHA = A.FICHA"
    " INNER JOIN CADLICITACAO C ON C.NLICITACAO = A.NUMLIC"
    " INNER JOIN CONTRATOS D ON D.CODIGO = A.CONTRATO"
    " INNER JOIN CONTRATOSADITAMENTO E ON E.CONTRATO = A.CONTRATO AND E.TERMO = A.TERMO"
    " INNER JOIN AJUSTE_AUDESP F ON F.CODAJUSTE = D.AJUSTE_AUDESP"
    " WHERE COALESCE(A.ENVIOU_TCE, 'N') = 'N'"
    " AND COALESCE(C.ENVIOU_TCE, 'N') = 'S'"
    " AND COALESCE(E.ENVIOU_TCE, 'N') = 'X'"
    " AND CAST(A.VADEM - A.ANULA AS NUMERIC(14,2)) > 0"
    " AND A.CONTRATO = ?"
    " AND A.TERMO = ?"
    " AND B.EMPRESA = ?"
    " ORDER BY A.NEMPG, A.PKEMP"};

// The amendment publications of a contract (the one parameter). Nothing ties
// a publication to its term, so every amendment of the contract lists them
// all. The table has no key: by date, then by the columns written.
inline constexpr QLatin1String kPublicacoesDoTermo{"SELECT A.VEICPUB, A.DTPUB, A.DESCR, A.PUBVEIOFICIAL"
                                                   " FROM CONTRATOS_PUBLICACOES A"
                                                   " WHERE A.CONTRATO = ?"
                                                   " AND A.TIPO = 'A'"
                                                   " ORDER BY A.DTPUB, A.VEICPUB, A.DESCR, A.PUBVEIOFICIAL"};

// The signers of an amendment of one side ('E' contracting, 'F' contracted):
// side, contract, the amendment's date (bound as a date) and term. By CPF,
// then name.
inline constexpr QLatin1String kAssinantesDoTermo{"SELECT CPF, NOME, EMAILPRO, EMAILPES, ASSINATURA"
                                                  " FROM CPFCONTRATOS"
                                                  " WHERE TIPOASSINATURA = ?"
                                                  " AND TIPO = 'A'"
                                                  " AND CONTRATO = ?"
                                                  " AND DTLAN = ?"
                                                  " AND TERMO = ?"
                                                  " ORDER BY CPF, NOME"};

// Inside the registration: the entity's row locked, so two workstations that
// give codes to the same entity's amendments register one after the other.
inline constexpr QLatin1String kBloqueiaEntidade{
    "SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ? WITH LOCK"};

// Inside the registration: another amendment of the entity that holds a code
// (code, entity, and the amendment that was given it: contract, term).
inline constexpr QLatin1String kCodigoTermoEmUso{"SELECT A.CONTRATO, A.TERMO"
                                                 " FROM CONTRATOSADITAMENTO A"
                                                 " INNER JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO"
                                                 " WHERE TRIM(A.CODTCE) = ?"
                                                 " AND B.EMPRESA = ?"
                                                 " AND NOT (A.CONTRATO = ? AND A.TERMO = ?)"
                                                 " ORDER BY A.CONTRATO, A.TERMO"};

inline db::SqlCatalog catalogoTermoAditivo() {
    const auto v = QStringLiteral("voxa");
    return {{v, QStringLiteral("kTermosAditivos"), kTermosAditivos},
            {v, QStringLiteral("kCodigosTermosDaEntidade"), kCodigosTermosDaEntidade},
            {v, QStringLiteral("kEmpenhosDoTermo"), kEmpenhosDoTermo},
            {v, QStringLiteral("kPublicacoesDoTermo"), kPublicacoesDoTermo},
            {v, QStringLiteral("kAssinantesDoTermo"), kAssinantesDoTermo},
            {v, QStringLiteral("kBloqueiaEntidade"), kBloqueiaEntidade},
            {v, QStringLiteral("kCodigoTermoEmUso"), kCodigoTermoEmUso}};
}

} // namespace voxa::procurement::geracao::sql
