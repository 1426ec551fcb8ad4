// Root names and namespaces of the imported kinds (see TipoImportacao.h).
#include "import/TipoImportacao.h"

#include <QStringList>

namespace voxa::importacao {

// Ties each kind to the root element its files must carry. The two accounting kinds share one
// namespace, so it cannot tell them apart; raizAceita does that by the local name.
QString namespaceDaRaiz(TipoImportacao tipo) {
    return kNsBase + (tipo == TipoImportacao::Cadastros ? QStringLiteral("cadastroscontabeis")
                                                        : QStringLiteral("dadoscontabeis"));
}

bool raizAceita(TipoImportacao tipo, const QString& nomeLocal) {
    static const QStringList cadastros = {QStringLiteral("CADASTROSCONTABEIS")};
    static const QStringList contabeis = {QStringLiteral("BALANCETECONTABILGERAL"),
                                          QStringLiteral("BALANCETECONTABILGERAL_13"),
                                          QStringLiteral("BALANCETECONTABILGERAL_14")};
    static const QStringList correntes = {QStringLiteral("DETALHEMOVIMENTOMENSAL"),
                                          QStringLiteral("DETALHEMOVIMENTOMENSAL_13"),
                                          QStringLiteral("DETALHEMOVIMENTOMENSAL_14")};
    // The lists are in upper case, so the name is raised to match: "BalanceteContabilGeral_13"
    // fits ContasContabeis and no other kind. The suffixes _13 and _14 are accepted without
    // looking at the chosen month, which this function is not given.
    const QString nome = nomeLocal.toUpper();
    switch (tipo) {
    case TipoImportacao::Cadastros:
        return cadastros.contains(nome);
    case TipoImportacao::ContasContabeis:
        return contabeis.contains(nome);
    case TipoImportacao::ContasCorrentes:
        return correntes.contains(nome);
    }
    return false;
}

} // namespace voxa::importacao
