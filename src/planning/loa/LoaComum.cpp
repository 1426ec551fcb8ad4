// What the LOA writers share (see LoaComum.h).
#include "planning/loa/LoaComum.h"

#include "planning/ArquivoProtegido.h"
#include "planning/Sql.h"
#include "planning/loa/LoaRegras.h"
#include "planning/loa/SqlLoa.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::loa {

// Stores the new row's number in the caller's `atual`, so an exception thrown from here on is
// marked on this section's row. Until insere answers, `atual` still names the previous section's
// row.
Secao::Secao(ILogPlanejamento& log, int& atual, const QString& descricao, int total)
    : log_(log)
    , total_(total) {
    log_.progresso(0, total);
    linha_ = log_.insere(descricao);
    atual = linha_;
    log_.alteraStatus(linha_, EstadoLinha::Preenchendo);
}

void Secao::problema(const QString& linhaMemo) {
    log_.adicionaLinhaMemo(linhaMemo);
    comProblemas_ = true;
}

void Secao::problemas(const QStringList& linhas) {
    for (const QString& l : linhas)
        problema(l);
}

void Secao::preenchendo() {
    log_.alteraStatus(linha_, EstadoLinha::Preenchendo);
}

// Counts before reporting: with a total of 3, three calls report 1, 2 and 3. Nothing caps the
// position, so callers advance at most `total` times.
void Secao::avanca() {
    log_.progresso(++posicao_, total_);
}

void Secao::completa() {
    posicao_ = total_;
    log_.progresso(posicao_, total_);
}

// May be called repeatedly, since the problem flag is set but never cleared: once a problem is
// found, later calls keep the problem state.
void Secao::encerra() {
    log_.alteraStatus(linha_, comProblemas_ ? EstadoLinha::Problemas : EstadoLinha::Gerado);
}

void falha(ILogPlanejamento& log, int atual, const QString& mensagem) {
    // A failure of a cancelled run is the cancel's doing (its statement
    // cancelled, its attachment dropped): the cancel alone is reported.
    if (log.cancelamentoPedido()) throw RunCancelada();
    if (atual >= 0) log.alteraStatus(atual, EstadoLinha::Problemas);
    log.adicionaLinhaMemo(u"ERRO: "_s + mensagem);
    log.dialogo({.kind = DialogKind::Warning, .title = u"Atenção"_s, .text = mensagem});
}

// `atual` comes by reference so that the handlers see the row current when `corpo` threw, not the
// one at the call. The cancel has its own handler first because the catch-all would otherwise
// report it as an error.
QString comGuarda(ILogPlanejamento& log, const int& atual, const std::function<QString()>& corpo) {
    try {
        return corpo();
    } catch (const RunCancelada&) {
        throw;
    } catch (const FalhaLoa& e) {
        falha(log, atual, e.mensagem());
    } catch (...) {
        falha(log, atual, mensagemDaExcecao(std::current_exception()));
    }
    return {};
}

// Only the first return answers an index. Everything after it looks for the right message and ends
// in a FalhaLoa.
int indiceAnoLdo(TdmInicial& dm) {
    const CampoLdo campo = dm.campoLdo();
    if (const auto k = indiceDoAno(campo.campo)) return *k;
    const std::optional<int> anoIni = dm.anoInicialPpa();
    if (!anoIni) throw FalhaLoa(u"Lei do PPA não cadastrada!"_s);
    int anoLdo = 1900;
    {
        db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, sql::kLeiLdo);
        auto r = st.query();
        if (r.next() && !r.isNull(1)) anoLdo = r.toInt(1);
    }
    throw FalhaLoa(erroAnoLdo(anoLdo, *anoIni));
}

MetasPorCodigo RETORNA_METASLOA(TdmInicial& dm, const QDate& data) {
    MetasPorCodigo r;
    for (MetaEmVigor& m : dm.metasEmVigor(data)) {
        if (!m.programa) continue;
        // The map key stays text while codprog is its number, so "001" and "1" are two entries
        // that both carry codprog 1.
        const QString programa = semBrancosAoFim(*m.programa);
        m.meta.codprog = programa.toInt();
        r[programa].push_back(std::move(m.meta));
    }
    return r;
}

const std::vector<LinhaMetaPPA>& metasDoPrograma(const MetasPorCodigo& metas, const QString& programa) {
    // Static because the function answers a reference, which must outlive the call. A found list
    // belongs to `metas`, so the caller keeps that map alive.
    static const std::vector<LinhaMetaPPA> nenhuma;
    const auto m = metas.find(programa);
    return m == metas.end() ? nenhuma : m->second;
}

void salva(const xml::Document& doc, const QString& caminho, ILogPlanejamento& log, const QString& arquivo) {
    salvaDocumento(doc, caminho, arquivo, log);
}

} // namespace voxa::planning::loa
