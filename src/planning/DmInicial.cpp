// The planning data module (see DmInicial.h).
#include "planning/DmInicial.h"

#include "planning/Sql.h"

#include <QHash>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning {

namespace {

// Loads the planning lists from the database and keeps the account of what a run has started,
// written and placed. ContaDoPlanejamento holds that account under one mutex; TdmInicial fills its
// row lists and Sumario by queries, and VERIFICA_CODTCE reports to the account the codes it has
// committed. The reading methods open a transaction with leitura() and let it end with its scope.
// Outside a resend, RETORNA_PROGRAMA must run before RETORNA_CAD_INDICADOR, which filters against
// CdsPrograma.
int inteiroOuZero(const db::ResultSet& r, int coluna) {
    return r.isNull(coluna) ? 0 : r.toInt(coluna);
}

} // namespace

void ContaDoPlanejamento::iniciaExecucao(int itens) {
    const std::lock_guard<std::mutex> l(trava_);
    estado_ = Estado{.naoIniciados = itens};
    // Items are numbered from 1 after this reset, which leaves 0 to mean a row outside any item.
    itensIniciados_ = 0;
    itensColocados_.clear();
    linhas_.clear();
}

void ContaDoPlanejamento::itemIniciado() {
    const std::lock_guard<std::mutex> l(trava_);
    // The test keeps the count from going below zero when more items start than were announced.
    if (estado_.naoIniciados > 0) --estado_.naoIniciados;
    estado_.emAndamento = true;
    ++itensIniciados_;
}

void ContaDoPlanejamento::itemTerminado() {
    const std::lock_guard<std::mutex> l(trava_);
    estado_.emAndamento = false;
}

void ContaDoPlanejamento::codigosGravados() {
    const std::lock_guard<std::mutex> l(trava_);
    estado_.codigos = true;
}

void ContaDoPlanejamento::arquivoColocado(const QString& arquivo) {
    const std::lock_guard<std::mutex> l(trava_);
    estado_.colocados << arquivo;
    // Credits the file to the running item, so this must be called before itemTerminado; a file
    // placed between items is listed in colocados but vouches for no item's rows.
    if (estado_.emAndamento) itensColocados_.insert(itensIniciados_);
}

void ContaDoPlanejamento::linhaInserida(int linha) {
    const std::lock_guard<std::mutex> l(trava_);
    // Ties the row to the item running now. estadosFinais needs the link to decide whether a
    // generated row really led to a file.
    linhas_[linha] = {.item = estado_.emAndamento ? itensIniciados_ : 0};
}

void ContaDoPlanejamento::estadoDaLinha(int linha, EstadoLinha estado) {
    const std::lock_guard<std::mutex> l(trava_);
    const auto it = linhas_.find(linha);
    // A row that was never inserted is ignored.
    if (it != linhas_.end()) it->second.estado = estado;
}

ContaDoPlanejamento::Estado ContaDoPlanejamento::estado() const {
    const std::lock_guard<std::mutex> l(trava_);
    // A copy made under the lock, so the caller can read it while the run goes on.
    return estado_;
}

bool ContaDoPlanejamento::algoGravado() const {
    const std::lock_guard<std::mutex> l(trava_);
    // Stays true once codes are committed or a file is placed, even if later items fail;
    // iniciaExecucao clears it.
    return estado_.codigos || !estado_.colocados.isEmpty();
}

std::map<int, EstadoLinha> ContaDoPlanejamento::estadosFinais() const {
    const std::lock_guard<std::mutex> guarda(trava_);
    std::map<int, EstadoLinha> r;
    for (const auto& [linha, l] : linhas_) {
        EstadoLinha e = l.estado;
        // A row still being filled, or generated by an item that placed no file, is answered as
        // Problemas; the stored state is left alone. Example: item 1 inserts row 5 and sets it to
        // Gerado, then ends without arquivoColocado, so row 5 becomes Problemas. The same row
        // inserted outside an item has item 0 and keeps Gerado.
        if (e == EstadoLinha::Preenchendo ||
            (e == EstadoLinha::Gerado && l.item != 0 && !itensColocados_.contains(l.item)))
            e = EstadoLinha::Problemas;
        r[linha] = e;
    }
    return r;
}

// Without an account from the caller the module records into its own, so conta_ is never null. A
// caller's account is not owned and must outlive the module.
TdmInicial::TdmInicial(db::Connection& conexao, ContaDoPlanejamento* conta)
    : con_(conexao)
    , conta_(conta ? conta : &propria_) {}

int TdmInicial::VERIFICA_CODTCE() {
    db::Transaction tx(con_);
    const auto n = tx.execute(sql::kVerificaCodTce);
    tx.commit();
    // Reported only after the commit, so a failed commit throws before the account claims that
    // codes were written.
    if (n > 0) conta_->codigosGravados();
    return static_cast<int>(n);
}

std::vector<LinhaLegislacao> TdmInicial::PREPARA_LEGISLACAO(const QDate& dtini, const QDate& dtfim) {
    db::Transaction tx(con_, leitura());
    db::Statement st(tx, sql::legislacao());
    // The seven positions take three start and end pairs and then the start once more; the order
    // must follow the question marks of the statement.
    st.bindAll({dtini, dtfim, dtini, dtfim, dtini, dtfim, dtini});
    std::vector<LinhaLegislacao> r;
    for (auto rows = st.query(); rows.next();)
        r.push_back({.lei = rows.toString(0).trimmed(),
                     .anoLei = inteiroOuZero(rows, 1),
                     .tipo = rows.toString(2).trimmed(),
                     .dtPubl = rows.toDate(3),
                     .vigIni = rows.toDate(4),
                     .historico = rows.toString(5),
                     .modulo = rows.toString(6).trimmed()});
    return r;
}

void TdmInicial::RETORNA_PROGRAMA(const QString& PPALDO, TipoLista tipo, const Periodo& periodo) {
    CdsPrograma.clear();
    db::Transaction tx(con_, leitura());
    QString texto;
    std::vector<db::Value> parametros;
    if (tipo == TipoLista::Reenvio) {
        texto = sql::programasReenvio();
    } else if (PPALDO == u"CADASTRO") {
        // CADASTRO lists by the whole period, from its start to its end. The other values of
        // PPALDO list by the period's end alone, bound twice.
        texto = sql::programasIncluidos();
        parametros = {periodo.inicio, periodo.fim};
    } else {
        texto = sql::programasEmVigor(PPALDO);
        parametros = {periodo.fim, periodo.fim};
    }
    {
        db::Statement st(tx, texto);
        st.bindAll(parametros);
        for (auto rows = st.query(); rows.next();)
            CdsPrograma.push_back({.codprog = rows.toInt(0),
                                   .programa = rows.toString(1).trimmed(),
                                   .tipoPrograma = rows.toString(2).trimmed(),
                                   .nome = rows.toString(3),
                                   .objetivo = rows.toString(4),
                                   .justificativa = rows.toString(5),
                                   .ug = inteiroOuZero(rows, 6),
                                   .uo = inteiroOuZero(rows, 7),
                                   .ue = inteiroOuZero(rows, 8)});
    }
    Sumario.qtdProgramas = static_cast<int>(CdsPrograma.size());
    // A resend sets the program count only: no totals are read and Sumario.totalPrograma is not
    // touched.
    if (tipo == TipoLista::Reenvio) return;

    // The totals as of the cut-off: the four years, or the LDO's year. Every
    // program's total is read by one statement and handed to each listed
    // program (0 to a program without actions or alterations).
    const QString coluna = PPALDO == u"LDO" ? campoLdo().campo : QString();
    QHash<int, Money> totais;
    if (!CdsPrograma.empty()) {
        // The cut-off is bound four times, and column 0 of the result is the program code that
        // keys the totals.
        db::Statement total(tx, sql::totaisProgramas(coluna));
        const QDate& corte = periodo.fim;
        total.bindAll({corte, corte, corte, corte});
        for (auto rows = total.query(); rows.next();)
            totais.insert(rows.toInt(0), rows.toMoney(1));
    }
    // Sums the listed programs only, although the statement may answer totals for others.
    Money soma;
    for (LinhaPrograma& p : CdsPrograma) {
        p.total = totais.value(p.codprog);
        soma += p.total;
    }
    Sumario.totalPrograma = soma;
}

// The date fills all three positions. A NULL program number is kept as nullopt, distinct from
// empty text.
std::vector<MetaEmVigor> TdmInicial::metasEmVigor(const QDate& data) {
    std::vector<MetaEmVigor> r;
    db::Transaction tx(con_, leitura());
    db::Statement st(tx, sql::metasDosProgramas());
    st.bindAll({data, data, data});
    for (auto rows = st.query(); rows.next();)
        r.push_back(
            {.programa = rows.isNull(1) ? std::nullopt : std::optional(rows.toString(1)),
             .meta = {.codprog = rows.toInt(0),
                      .codmeta = rows.toInt(2),
                      .codtce = rows.toString(3).trimmed(),
                      .indicador = rows.toString(4),
                      .unidade = rows.toString(5),
                      .indiceRecente = rows.toMoney(6),
                      .indiceFuturo = rows.toMoney(7),
                      .anos = {rows.toMoney(8), rows.toMoney(9), rows.toMoney(10), rows.toMoney(11)}}});
    return r;
}

MetasPorPrograma TdmInicial::RETORNA_META_PPA(TipoLista tipo, const Periodo& periodo) {
    MetasPorPrograma r;
    // The initial list takes the goals in force on the first day of the exercise, the other types
    // those at the period's end. Goals of one program keep the order of the query.
    for (MetaEmVigor& m : metasEmVigor(tipo == TipoLista::Inicial ? periodo.inicioExercicio : periodo.fim))
        r[m.meta.codprog].push_back(std::move(m.meta));
    return r;
}

void TdmInicial::RETORNA_ACAO(TipoLista tipo, const Periodo& periodo) {
    CdsAcao.clear();
    db::Transaction tx(con_, leitura());
    const bool reenvio = tipo == TipoLista::Reenvio;
    db::Statement st(tx, reenvio ? sql::acoesReenvio() : sql::acoesIncluidas());
    if (reenvio)
        st.bindAll({periodo.inicioExercicio, periodo.inicioExercicio});
    else
        st.bindAll({periodo.inicio, periodo.fim, periodo.inicio});
    // Shifts every column index below: the project/activity is column 1 in a resend and 0
    // otherwise, and the name is column 3 or 2.
    const int base = reenvio ? 1 : 0; // the resend list leads with CODACAO
    for (auto rows = st.query(); rows.next();) {
        const QString projativ = rows.toString(base).trimmed();
        // A project/activity shared by several actions (organs, units) enters once.
        if (std::any_of(CdsAcao.begin(), CdsAcao.end(),
                        [&](const LinhaAcao& a) { return a.projativ == projativ; }))
            continue;
        // The first row of a project/activity wins; name, indicator and unit of later rows with
        // the same number are dropped.
        CdsAcao.push_back({.projativ = projativ,
                           .nome = rows.toString(base + 2),
                           .tipoAcao = rows.toString(base + 1).trimmed(),
                           .indicador = rows.toString(base + 3),
                           .unidade = rows.toString(base + 4)});
    }
    // Other list types leave the action count as it was.
    if (reenvio) Sumario.qtdAcao = static_cast<int>(CdsAcao.size());
}

void TdmInicial::RETORNA_CAD_INDICADOR(TipoLista tipo, const Periodo& periodo) {
    CdsCadIndicadorPai.clear();
    CdsCadIndicador.clear();
    db::Transaction tx(con_, leitura());
    const bool reenvio = tipo == TipoLista::Reenvio;
    db::Statement st(tx, reenvio ? QString(sql::kIndicadoresReenvio) : sql::indicadoresIncluidos());
    if (!reenvio) st.bindAll({periodo.inicio, periodo.fim, periodo.inicioExercicio});
    for (auto rows = st.query(); rows.next();) {
        // Trimmed like LinhaPrograma::programa, because the comparison below is exact and padding
        // would let a program's indicators through twice.
        const QString programa = rows.toString(2).trimmed();
        // The indicators of a program in the same cadastre travel inside its element.
        if (!reenvio && std::any_of(CdsPrograma.begin(), CdsPrograma.end(),
                                    [&](const LinhaPrograma& p) { return p.programa == programa; }))
            continue;
        // Each program enters the parent list once, in order of first appearance, while every
        // indicator that passes the filter is kept.
        if (std::find(CdsCadIndicadorPai.begin(), CdsCadIndicadorPai.end(), programa) ==
            CdsCadIndicadorPai.end())
            CdsCadIndicadorPai.push_back(programa);
        CdsCadIndicador.push_back({.codigoIndicador = rows.toString(1).trimmed(),
                                   .numeroPrograma = programa,
                                   .nomeIndicador = rows.toString(3),
                                   .unidadeMedida = rows.toString(4)});
    }
}

std::optional<int> TdmInicial::anoInicialPpa() {
    db::Transaction tx(con_, leitura());
    db::Statement st(tx, sql::kLeiPpa);
    auto rows = st.query();
    // Only the first row is read; no row and a NULL year both answer nullopt.
    if (!rows.next() || rows.isNull(1)) return std::nullopt;
    return rows.toInt(1);
}

CampoLdo TdmInicial::campoLdo() {
    // Both stay empty when no LDO law is found, and the year alone stays empty when it is NULL;
    // the rule in planning::campoLdo receives them that way.
    std::optional<int> lei, ano;
    {
        db::Transaction tx(con_, leitura());
        db::Statement st(tx, sql::kLeiLdo);
        auto rows = st.query();
        if (rows.next()) {
            lei = rows.toInt(0);
            if (!rows.isNull(1)) ano = rows.toInt(1);
        }
    }
    // The block above has ended its transaction before anoInicialPpa opens another. The qualified
    // name is needed, since a plain campoLdo would find this member instead of the free function.
    return planning::campoLdo(lei, ano, anoInicialPpa());
}

QString TdmInicial::CAMPO_LDO(const QString& oque) {
    return textoCampoLdo(campoLdo(), oque);
}

QString TdmInicial::VALIDA_FUNCAO(const QString& modulo, const QString& funcao, int linha,
                                  ILogPlanejamento& log) {
    // A failed check marks the row and writes a memo line but does not stop the caller: the
    // function code comes back unchanged either way.
    if (const auto erro = erroFuncao(modulo, funcao)) {
        log.alteraStatus(linha, EstadoLinha::ProblemaRecuperar);
        log.adicionaLinhaMemo(*erro);
    }
    return funcao;
}

QString TdmInicial::VALIDA_ACAO(const QString&, const QString& b) const {
    return b;
}

} // namespace voxa::planning
