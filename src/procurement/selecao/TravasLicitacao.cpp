// The run locks of the procurement files (see TravasLicitacao.h).
#include "procurement/selecao/TravasLicitacao.h"

namespace voxa::procurement::selecao {

// The text becomes part of the lock row's key, so a run and an unlock exclude each other only when
// both take it from here. Two files sharing a text would also share a lock.
QString tipoDaTrava(Arquivo arquivo) {
    switch (arquivo) {
    case Arquivo::RegistroPreco:
        return QStringLiteral("LIC-PRECO");
    case Arquivo::Licitacao:
        return QStringLiteral("LICITACAO");
    case Arquivo::DispensaInexigibilidade:
        return QStringLiteral("LIC-DISPEN");
    case Arquivo::AjusteContrato:
        return QStringLiteral("AJUSTE-CON");
    case Arquivo::AjusteEmpenho:
        return QStringLiteral("AJUSTE-EMP");
    case Arquivo::Empenho:
        return QStringLiteral("EMPENHO");
    case Arquivo::TermoAditivo:
        return QStringLiteral("ADITIVO");
    case Arquivo::ExigenciaObras:
        return QStringLiteral("OBRAS");
    case Arquivo::Execucao:
        return QStringLiteral("EXECUCAO");
    case Arquivo::DocumentoFiscal:
        return QStringLiteral("DOCFISCAL");
    case Arquivo::Pagamento:
        return QStringLiteral("PAGAMENTO");
    }
    // Reached only by a value cast from outside the enumerators; the kind is then a null string.
    return {};
}

ChaveTrava chaveDaTrava(Arquivo arquivo, int exercicio, int entidade, const QString& nome) {
    // With the month fixed at 0, runs in different months of one exercise meet on the same row.
    return {.exercicio = exercicio,
            .mes = 0,
            .tipo = tipoDaTrava(arquivo),
            .entidade = entidade,
            .arquivo = nome};
}

} // namespace voxa::procurement::selecao
