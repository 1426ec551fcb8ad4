// The base data module (see DmBase.h).
#include "core/session/DmBase.h"

#include "core/config/AppError.h"
#include "core/session/NumberFormat.h"
#include "core/session/TDM.h"

namespace voxa {

// Ties a module's datasets to one database connection and saves their changes together. The
// connection comes from DM when it exists, or later from setConexao, and the audit module is given
// the same one. abrir and novaTransacao throw while there is none. _Salvar takes its transaction
// from novaTransacao and runs applyUpdates of each dataset in it.
TdmBase::TdmBase()
    : _Log(std::make_unique<TdmNewLog>()) {
    if (DM) setConexao(&DM->Conexao);
}

TdmBase::~TdmBase() = default;

void TdmBase::setConexao(db::Connection* conexao) {
    FConexao = conexao;
    _Log->setConexaoProjeto(conexao);
}

void TdmBase::abrir(DataSet& ds, const std::vector<db::Value>& params) {
    if (!FConexao) throw AppError(QStringLiteral("O módulo de dados não está ligado a uma base de dados."));
    ds.open(*FConexao, params);
}

std::unique_ptr<db::Transaction> TdmBase::novaTransacao() {
    if (!FConexao) throw AppError(QStringLiteral("O módulo de dados não está ligado a uma base de dados."));
    return std::make_unique<db::Transaction>(*FConexao);
}

void TdmBase::LimparMsgs() {
    MsgSucesso.clear();
    MsgErro.clear();
    MsgPergunta.clear();
    ComponenteFocus.clear();
    ComponenteClick.clear();
    TabFocus.clear();
    TabFocus2.clear();
}

bool TdmBase::_Salvar(const std::vector<DataSet*>& dataSets) {
    Erros = 0;
    auto tx = novaTransacao();
    // Goes on after a dataset with errors, so Erros is the total over all of them.
    for (DataSet* ds : dataSets)
        Erros += ds->applyUpdates(*tx);
    if (Erros > 0) {
        tx->rollback();
        // applyUpdates has already marked the successful rows unchanged, though the rollback undid
        // them. Closing discards that stale state, so the datasets must be opened again.
        for (DataSet* ds : dataSets)
            ds->close();
        return false;
    }
    tx->commit();
    return true;
}

QString TdmBase::FormataComMascara(const QString& vMascara, const QString& vValor) {
    const qsizetype ponto = vMascara.indexOf(QLatin1Char('.'));
    // Only zeros after the point count: "0.00" gives 2 decimals, "0.0#" gives 1, and a mask
    // without a point gives 0.
    const int decimais = ponto < 0 ? 0 : static_cast<int>(vMascara.mid(ponto + 1).count(QLatin1Char('0')));
    const auto numero = lerNumero(vValor.trimmed().isEmpty() ? QStringLiteral("0") : vValor);
    // Text that cannot be read as a number is formatted as 0.
    return formatarNumero(numero.value_or(0.0), decimais, true);
}

QString TdmBase::Voxa_Empresa() const {
    return DM ? DM->getVOXA_Empresa() : QString();
}

QString TdmBase::Voxa_Usuario() const {
    return DM ? DM->getVOXA_Usuario() : QString();
}

QString TdmBase::Voxa_Codigo() const {
    return DM ? DM->getVOXA_Codigo() : QString();
}

} // namespace voxa
