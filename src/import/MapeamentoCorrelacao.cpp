// The correlation answered by the central data module (see MapeamentoCorrelacao.h).
#include "import/MapeamentoCorrelacao.h"

#include "core/session/TDM.h"

namespace voxa::importacao {

// Answers both correlation questions through TDM, with state and exercise fixed at construction;
// the TDM is held by reference and must outlive this object.
CorrelacaoDoTdm::CorrelacaoDoTdm(TDM& dm, QString uf, QString anoAtual)
    : dm_(dm)
    , uf_(std::move(uf))
    , ano_(std::move(anoAtual)) {}

QString CorrelacaoDoTdm::contaAtual(const QString& contaAnterior) {
    // Starts as the given account, which is the answer if the call writes nothing.
    QString resultado = contaAnterior;
    dm_.CONTA_CORRELACAO(contaAnterior, uf_, ano_, resultado, QStringLiteral("N"));
    return resultado;
}

bool CorrelacaoDoTdm::inverteOrigem(const QString& contaAnterior) {
    QString resultado = QStringLiteral("N");
    dm_.INVERTE_ORIGEM_CORRELACAO(contaAnterior, uf_, ano_, resultado, QStringLiteral("N"));
    return resultado == QLatin1String("S");
}

} // namespace voxa::importacao
