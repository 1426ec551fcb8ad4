// Services of the central data module: the body datasets and their apply,
// the court chart loader, the recent-files list, the PCASP_LOG record, the
// entities under one AUDESP code and the lock lift around a unit of work.
#include "core/session/Sql.h"
#include "core/session/TDM.h"

#include "core/base/Dialogs.h"
#include "core/config/Paths.h"
#include "core/errors/ConstraintTranslation.h"
#include "core/errors/MensagemDoErro.h"
#include "core/session/ChartLoader.h"
#include "core/session/Globals.h"
#include "core/session/RecentFiles.h"
#include "core/writer/Sistema.h"

#include <QStringList>
#include <utility>

namespace voxa {

namespace {

// The message of the body datasets' reconcile handler.
void mostrarErroAplicacao(const db::FbError& e) {
    showMessage(QString(),
                QStringLiteral("Atenção: O seguinte erro ocorreu: ") + QLatin1Char('\r') + QLatin1Char('\r') +
                    mensagemDoBanco(e) + QLatin1Char('\r') + QLatin1Char('\r') +
                    QStringLiteral("Operação Cancelada !!!"),
                DialogKind::Plain);
}

// The organ's unit "00" carries CODAUDESP 0 while the organ has a code and
// NULL when it has none.
void atualizarUnidade00(db::Transaction& tx, const DataSet& uo, int row) {
    const bool temCodigo = !uo.value(row, QStringLiteral("CODAUDESP")).isNull() &&
                           !uo.value(row, QStringLiteral("CODAUDESP")).toString().trimmed().isEmpty();
    const QString sql =
        temCodigo ? QString(dm::sql::kUnidade00ComCodigo) : QString(dm::sql::kUnidade00SemCodigo);
    tx.execute(sql, {uo.value(row, QStringLiteral("PODER")), uo.value(row, QStringLiteral("ORGAO"))});
}

} // namespace

void TDM::QrGeralReconcileError(int, const db::FbError& erro) {
    mostrarErroAplicacao(erro);
}

void TDM::CdsConpla_TceReconcileError(int, const db::FbError& erro) {
    TRADUZ_ERRO_CONSTRAINT(erro.message());
}

void TDM::abrirCorpos() {
    preparaCorpos();
    CdsEntidade.open(Conexao);
    CDS_UO.open(Conexao);
    CDS_UE.open(Conexao);
}

void TDM::preparaCorpos() {
    CdsEntidade.setCommandText(dm::sql::kCorposEntidades);
    CdsEntidade.setUpdateTable(QStringLiteral("TABEMPRESA"), {QStringLiteral("EMPRESA")});
    CDS_UO.setCommandText(dm::sql::kCorposOrgaos);
    // UO is an alias and never written.
    CDS_UO.setUpdateTable(QStringLiteral("TABORGAO"), {QStringLiteral("PODER"), QStringLiteral("ORGAO")},
                          {QStringLiteral("UO")});
    CDS_UE.setCommandText(dm::sql::kCorposUnidades);
    CDS_UE.setUpdateTable(QStringLiteral("TABUNIDADE"),
                          {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")});
}

void TDM::gravaCodAudesp(db::Transaction& tx, DataSet& corpos, int row, bool orgao) {
    corpos.applyUpdates(tx, [](int, const db::FbError& e) { throw e; });
    if (orgao) atualizarUnidade00(tx, corpos, row);
}

void TDM::CdsEntidadeSetCodAudesp(int row, const db::Value& codigo) {
    CdsEntidade.setValue(row, QStringLiteral("CODAUDESP"), codigo);
    if (CdsEntidade.Tag == 0) {
        db::Transaction tx(Conexao);
        gravaCodAudesp(tx, CdsEntidade, row, false);
        tx.commit();
    }
}

void TDM::CDS_UESetCodAudesp(int row, const db::Value& codigo) {
    CDS_UE.setValue(row, QStringLiteral("CODAUDESP"), codigo);
    if (CDS_UE.Tag == 0) {
        db::Transaction tx(Conexao);
        gravaCodAudesp(tx, CDS_UE, row, false);
        tx.commit();
    }
}

void TDM::CDS_UOSetCodAudesp(int row, const db::Value& codigo) {
    CDS_UO.setValue(row, QStringLiteral("CODAUDESP"), codigo);
    if (CDS_UO.Tag == 0) {
        db::Transaction tx(Conexao);
        gravaCodAudesp(tx, CDS_UO, row, true);
        tx.commit();
    }
}

int TDM::aplicarCorpos(db::Transaction& tx) {
    std::vector<int> orgaosAlterados;
    for (int r = 0; r < CDS_UO.rowCount(); ++r)
        if (CDS_UO.isChanged(r)) orgaosAlterados.push_back(r);
    int erros = 0;
    const auto aoErrar = [](int, const db::FbError& e) { mostrarErroAplicacao(e); };
    erros += CdsEntidade.applyUpdates(tx, aoErrar);
    erros += CDS_UO.applyUpdates(tx, aoErrar);
    for (int r : orgaosAlterados)
        if (!CDS_UO.isChanged(r)) atualizarUnidade00(tx, CDS_UO, r);
    erros += CDS_UE.applyUpdates(tx, aoErrar);
    return erros;
}

void TDM::CdsConpla_TceAfterOpen() {
    if (!QrCliente.active()) abrirCliente();
    if (cliente(QStringLiteral("EST")).toUpper() != QLatin1String("SP")) return;
    const QString arquivo = CAMINHO_POR_CODIGO(QStringLiteral("TD")) + QStringLiteral("PLANO_AUDESP.XML");
    CARREGA_PLANO_AUDESP(Conexao, arquivo, cliente(QStringLiteral("EST")), cliente(QStringLiteral("MEXER")));
}

QString TDM::arquivoRecentes() const {
    return CAMINHO_POR_CODIGO(QStringLiteral("D")) + QStringLiteral("ARQAUDESPRECENTE.XML");
}

void TDM::XML_RECENTES(const QString& ARQUIVO) {
    // The file is already in place: a problem of the list is told, and the
    // run goes on.
    const QString lista = arquivoRecentes();
    try {
        const QString deixadaDeLado = gravarRecente(lista, ARQUIVO, QDateTime::currentDateTime());
        if (!deixadaDeLado.isEmpty())
            showWarning(QStringLiteral("A lista de arquivos XML recentes \"") + lista +
                        QStringLiteral("\" estava danificada. Ela foi guardada como \"") + deixadaDeLado +
                        QStringLiteral("\" e uma nova lista foi iniciada."));
        avisouListaRecentes_ = false;
    } catch (const DataPacketError& e) {
        if (!std::exchange(avisouListaRecentes_, true))
            showWarning(QStringLiteral("Não foi possível atualizar a lista de arquivos XML recentes: ") +
                        e.message());
    }
}

bool TDM::GRAVA_LOG_PCASP(const QString& Ref, const QString& TipoLanc) {
    try {
        db::Transaction tx(Conexao);
        // SEQ 0 asks the database for the next number (trigger PCASP_LOG_BI);
        // DATA and HORA are the database's defaults.
        db::Statement st(tx, dm::sql::kGravaLogPcasp);
        st.bindAll({Ref, TipoLanc, VERSAO_PCASP, VERSAO_EXE(QString()).left(15), SESSAO_USUARIO.left(30)});
        st.execute();
        tx.commit();
        return true;
    } catch (const db::FbError& e) {
        // A call the run's cancel stopped or refused is the run's cancel,
        // which its own box tells.
        if (e.isCancelled() || db::ControleChamadas::trabalhoCancelado()) return false;
        // A failed record never stops the generation, but it is not hidden.
        showWarning(QStringLiteral("Não foi possível gravar o registro de geração em PCASP_LOG (") +
                    TipoLanc + QStringLiteral(", mês ") + Ref + QStringLiteral("):") + QLatin1Char('\r') +
                    mensagemDoBanco(e));
        return false;
    }
}

void TDM::UG_MESMO_COD_AUDESP(QString& Lista) {
    abrirCliente();
    const QString e = cliente(QStringLiteral("EMPRESA"));
    QStringList codigos;
    if (!e.isEmpty()) {
        db::Transaction tx(Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
        const db::Value c = tx.scalar(dm::sql::kCodAudespEntidade, {e});
        // An entity without an AUDESP code shares it with nobody.
        if (!c.isNull()) {
            db::Statement st(tx, dm::sql::kEntidadesMesmoCodigo);
            st.bindAll({c, e});
            for (auto rs = st.query(); rs.next();)
                codigos << rs.toString(0);
        }
        tx.commit();
    }
    if (codigos.isEmpty()) codigos << e;
    Lista = QLatin1Char('(') + codigos.join(QLatin1Char(',')) + QLatin1Char(')');
}

void TDM::comTravaLiberada(const QString& Tipo, const QString& Entidade, bool Todas,
                           const std::function<void(db::Transaction&)>& trabalho) {
    voxa::comTravaLiberada(Conexao, Tipo, Entidade, Todas, trabalho);
}

} // namespace voxa
