// The classification-code lookups of the PCASP engine: the accounting rule
// of an expense code in TABCATEC and of a revenue code in tabreceita, read
// from the rows of the state whose tables apply.
#include "pcasp/PCASPCodigos.h"
#include "pcasp/SqlCodigos.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPUF.h"

#include <optional>

namespace voxa::pcasp {

namespace {

// The exercise as the tables' ANO holds it; nullopt when it is not a whole
// number, which no row can hold.
std::optional<int> anoDaTabela(const QString& exercicio) {
    bool ok = false;
    const int ano = exercicio.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return ano;
}

} // namespace

IPCASPDespesaResultPtr TPCASP::GetDespesa(const QString& codigo) {
    auto result = std::make_shared<TPCASPDespesaResult>();
    // The code takes the form of the state whose table is read.
    const int uf = IndiceUF(F_UF_DESPESA);
    const std::optional<int> ano = anoDaTabela(FExercicio);
    if (IndiceUF(FEstado) < 0 || uf < 0 || !ano) return result;
    const QString catec = TCatec(codigo).ToString(uf);
    const PCASPDataPacket rows = FDataAccess->ConsultaPCASP(sql::kDespesa, {catec, F_UF_DESPESA, *ano});
    if (rows.isEmpty()) return result;
    result->SetFiltroDebito(filtroComConta(rows.text(0, QStringLiteral("EMPENHO_DEBITO"))));
    result->SetFiltroCredito(filtroComConta(rows.text(0, QStringLiteral("EMPENHO_CREDITO"))));
    result->SetContaDebito(rows.text(0, QStringLiteral("CONTA_VARIACAO")));
    result->SetContaCredito(rows.text(0, QStringLiteral("CONTA_COMPETEN")));
    return result;
}

IPCASPReceitaResultPtr TPCASP::GetReceita(const QString& codigo) {
    auto result = std::make_shared<TPCASPReceitaResult>();
    const int uf = IndiceUF(F_UF_RECEITA);
    const std::optional<int> ano = anoDaTabela(FExercicio);
    if (IndiceUF(FEstado) < 0 || uf < 0 || !ano) return result;
    const QString codre = TCodre(codigo).ToString(uf);
    const PCASPDataPacket rows = FDataAccess->ConsultaPCASP(sql::kReceita, {codre, F_UF_RECEITA, *ano});
    if (rows.isEmpty()) return result;
    result->SetFILTRO_BALCO_PATRIM_V(filtroComConta(rows.text(0, QStringLiteral("FILTRO_VARIACAO"))));
    result->SetFILTRO_BALCO_PATRIM_C(filtroComConta(rows.text(0, QStringLiteral("FILTRO_COMPETEN"))));
    result->SetCONTA_BALCO_PATRIM_V(rows.text(0, QStringLiteral("CONTA_VARIACAO")));
    result->SetCONTA_BALCO_PATRIM_C(rows.text(0, QStringLiteral("CONTA_COMPETEN")));
    return result;
}

} // namespace voxa::pcasp
