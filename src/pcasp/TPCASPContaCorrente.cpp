// The conta-corrente key fields of the PCASP engine: the layout of the chart's
// state (F_UF_PLANO, compared exactly) for the type and the mode. The layouts
// are constant data (LayoutsContaCorrente); nothing reads a database.
#include "pcasp/LayoutsContaCorrente.h"
#include "pcasp/TPCASP.h"

#include "core/errors/Exceptions.h"

namespace voxa::pcasp {

namespace {

QVariant camposDaTabela(const contacorrente::Tabela& tabela, int tipo, const QString& modo,
                        const std::function<int()>& exercicio) {
    const contacorrente::Layout* linha = contacorrente::linhaDoTipo(tabela, tipo, modo, exercicio);
    if (!linha) return {};
    return contacorrente::formaDoModo(tabela, *linha, modo);
}

} // namespace

QVariant TPCASP::GetCamposContaCorrente(int tipo, const QString& modo) const {
    if (F_UF_PLANO == QLatin1String("PI")) return GetCamposContaCorrentePI(tipo, modo);
    if (F_UF_PLANO == QLatin1String("MT")) return GetCamposContaCorrenteMT(tipo, modo);
    const auto exercicio = [this] { return exercicioAsInt(); };
    const contacorrente::Tabela* tabela = contacorrente::tabelaDoPlano(F_UF_PLANO, exercicio, FExercicio);
    return camposDaTabela(*tabela, tipo, modo, exercicio);
}

QVariant TPCASP::GetCamposContaCorrentePI(int tipo, const QString& modo) const {
    const auto exercicio = [this] { return exercicioAsInt(); };
    return camposDaTabela(*contacorrente::tabelaDoPlano(QStringLiteral("PI"), exercicio, FExercicio), tipo,
                          modo, exercicio);
}

QVariant TPCASP::GetCamposContaCorrenteMT(int tipo, const QString& modo) const {
    // MT compares the exercise as text only.
    const auto exercicio = [] { return 0; };
    return camposDaTabela(*contacorrente::tabelaDoPlano(QStringLiteral("MT"), exercicio, FExercicio), tipo,
                          modo, exercicio);
}

} // namespace voxa::pcasp
