// The check the monthly and the planning runs make before they write: the
// organs (unidades orçamentárias) and units (unidades executoras) that the
// budget uses (DESORC, or DESDIS on budget cards) carry their court code.
// One rule for both; the monthly runs take a NULL code as missing, the
// planning run also a 0.
//
// Nothing indexes the budget tables by organ or unit, so the budget's organs
// and units come from one pass over them, never from a search of them for
// each organ or unit.
//
//   for (const generation::ChecagemCodigo& c : generation::checagensOrgaosUnidades(CodigoAusente::Nulo))
//       if (a row of c.sql exists) return refuse(c.mensagem);
#pragma once

#include "core/db/SqlCatalog.h"

#include <QString>

#include <array>

namespace voxa::generation {

enum class CodigoAusente {
    Nulo,       // CODAUDESP NULL
    NuloOuZero, // CODAUDESP NULL or 0
};

struct ChecagemCodigo {
    QString sql;      // a row when some organ or unit lacks its code; no parameter
    QString mensagem; // the warning that ends the run
};

namespace codigos::sql {

inline QString semCodigo(const QString& alias, CodigoAusente ausente) {
    return ausente == CodigoAusente::Nulo
               ? alias + QStringLiteral(".CODAUDESP IS NULL")
               : QStringLiteral("COALESCE(") + alias + QStringLiteral(".CODAUDESP, 0) = 0");
}

inline QString orgaosSemCodigo(CodigoAusente ausente) {
    return QStringLiteral("SELECT FIRST 1 O.PODER, O.ORGAO FROM TABORGAO O"
                          " JOIN (SELECT PODER, ORGAO FROM DESORC"
                          " UNION SELECT PODER, ORGAO FROM DESDIS WHERE EXTRA = 'N') X"
                          " ON X.PODER = O.PODER AND X.ORGAO = O.ORGAO WHERE ") +
           semCodigo(QStringLiteral("O"), ausente);
}

inline QString unidadesSemCodigo(CodigoAusente ausente) {
    return QStringLiteral("SELECT FIRST 1 U.PODER, U.ORGAO, U.UNIDADE FROM TABUNIDADE U"
                          " JOIN (SELECT CODLO FROM DESORC"
                          " UNION SELECT CODLO FROM DESDIS WHERE EXTRA = 'N') X"
                          " ON X.CODLO = U.CODLO WHERE ") +
           semCodigo(QStringLiteral("U"), ausente);
}

inline db::SqlCatalog catalogo() {
    const QString voxa = QStringLiteral("voxa");
    return {{voxa, QStringLiteral("orgaosSemCodigo(Nulo)"), orgaosSemCodigo(CodigoAusente::Nulo)},
            {voxa, QStringLiteral("orgaosSemCodigo(NuloOuZero)"), orgaosSemCodigo(CodigoAusente::NuloOuZero)},
            {voxa, QStringLiteral("unidadesSemCodigo(Nulo)"), unidadesSemCodigo(CodigoAusente::Nulo)},
            {voxa, QStringLiteral("unidadesSemCodigo(NuloOuZero)"),
             unidadesSemCodigo(CodigoAusente::NuloOuZero)}};
}

} // namespace codigos::sql

// The organs' check, then the units'.
inline std::array<ChecagemCodigo, 2> checagensOrgaosUnidades(CodigoAusente ausente) {
    return {
        {{codigos::sql::orgaosSemCodigo(ausente),
          QStringLiteral("Existem Unidades Orçamentárias sem especificação do codigo audesp fornecido pelo "
                         "TCE. Entre na opção \"Configurações Iniciais\" e informe o codigo Audesp de cada "
                         "uma das Unidades Orçamentárias existentes!")},
         {codigos::sql::unidadesSemCodigo(ausente),
          QStringLiteral("Existem Unidades Executoras sem especificação do codigo audesp fornecido pelo TCE. "
                         "Entre na opção \"Configurações Iniciais\" e informe o codigo Audesp de cada uma "
                         "das Unidades Executoras existentes!")}}};
}

} // namespace voxa::generation
