// The updated LOA file (see LoaAtualizada.h).
#include "planning/loa/LoaAtualizada.h"

#include "core/base/FormatoXml.h"
#include "core/errors/MensagemDoErro.h"
#include "layouts/planning/Leiautes.h"
#include "layouts/planning/LoaAtualizada.h"
#include "planning/cadastro/CadastroRegras.h"
#include "planning/loa/LoaComum.h"
#include "planning/loa/SqlLoa.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::loa {

namespace la = layouts::planejamento::loaatualizada;

namespace {

// Only the existence of a row counts; its columns are not read. The answer makes LOA_ATUAL choose
// between the negative declaration and the full content.
bool existeDecreto(TdmInicial& dm, const QDate& corte) {
    db::Transaction tx(dm.conexao(), leitura());
    db::Statement st(tx, sql::kDecretoAteCorte);
    st.bindAll({corte});
    return st.query().next();
}

// A program of the updated budget.
struct ProgramaAtualizado {
    QString programa;
    std::optional<QString> tipo;
    // Empty when the row gives no code. passeProgramas then writes 0 in its place and reports the
    // program once with kUnidadeVazia.
    std::optional<int> ug, uo, ue;
    Money saldo;
};

// The flag chooses the statement, and both forms take the cut-off date as their one parameter. A
// NULL type is kept apart from a text because passeProgramas has a different message for each:
// type not found, or type invalid.
std::vector<ProgramaAtualizado> programas(TdmInicial& dm, bool naoContinuados, const QDate& corte) {
    std::vector<ProgramaAtualizado> r;
    db::Transaction tx(dm.conexao(), leitura());
    db::Statement st(tx, sql::programasLoaAtualizada(naoContinuados));
    st.bindAll({corte});
    for (auto rows = st.query(); rows.next();)
        r.push_back({.programa = rows.toString(0).trimmed(),
                     .tipo = rows.isNull(2) ? std::nullopt : std::optional(rows.toString(2).trimmed()),
                     .ug = codigo(rows, 3),
                     .uo = codigo(rows, 4),
                     .ue = codigo(rows, 5),
                     .saldo = rows.toMoney(7)});
    return r;
}

} // namespace

// Reads the laws for the Legislacao section of a file that does have content; the negative
// declaration itself is written by LOA_ATUAL without this function. The cut-off is bound twice,
// once for each parameter of the statement. A law without a year gets year 0, which is later
// passed on to errosNumeroAto with its number.
std::vector<LeiLoa> DECLARACAO_NEGATIVA(TdmInicial& dm, const QDate& corte) {
    std::vector<LeiLoa> r;
    db::Transaction tx(dm.conexao(), leitura());
    db::Statement st(tx, sql::kLegislacaoLoa);
    st.bindAll({corte, corte});
    for (auto rows = st.query(); rows.next();)
        r.push_back(
            {rows.toString(0).trimmed(), rows.isNull(1) ? 0 : rows.toInt(1), rows.toString(2).trimmed()});
    return r;
}

// Reads the actions of all programs with one query and groups them by program, so passeProgramas
// looks them up in memory instead of querying once per program. Within a program the actions keep
// the order of the query, which is also their order in the file.
std::map<QString, std::vector<AcaoLoa>> BUSCA_LOA(TdmInicial& dm, const QDate& corte) {
    std::map<QString, std::vector<AcaoLoa>> r;
    db::Transaction tx(dm.conexao(), leitura());
    db::Statement st(tx, sql::acoesLoaAtualizada());
    st.bindAll({corte});
    for (auto rows = st.query(); rows.next();) {
        // A program is found as the database compares texts: its trailing
        // blanks do not count; a line without a program belongs to none.
        if (rows.isNull(0)) continue;
        // The first row of a program creates its list and later rows append to it. Programs
        // without actions have no entry, so the reader must use find and allow for a miss.
        r[semBrancosAoFim(rows.toString(0))].push_back({.ug = codigo(rows, 1),
                                                        .uo = codigo(rows, 2),
                                                        .ue = codigo(rows, 3),
                                                        .funcao = rows.toString(4).trimmed(),
                                                        .subfuncao = rows.toString(5).trimmed(),
                                                        .projativ = rows.toString(6).trimmed(),
                                                        .saldo = rows.toMoney(7)});
    }
    return r;
}

// The goal column's name is handed to the function that builds the statement, because SQL
// parameters can stand for values but not for column names. Only the three cut-off dates are
// bound. One action may have several rows, so each key holds a list, and combining its entries is
// left to quantidadeMetaAtualizada.
MetasDasAcoes metasDasAcoes(TdmInicial& dm, const QString& meta, const QDate& corte) {
    MetasDasAcoes r;
    db::Transaction tx(dm.conexao(), leitura());
    db::Statement st(tx, sql::metasAcoesLoaAtualizada(meta));
    st.bindAll({corte, corte, corte});
    for (auto rows = st.query(); rows.next();)
        r[chaveAcaoPpa(rows)].push_back({rows.toInt(7), rows.toMoney(8)});
    return r;
}

// Answers a reference into the given map, or to a static empty list when there is nothing to find.
// The map must therefore outlive the result and must not be a temporary; the static list keeps the
// miss valid after the return.
const std::vector<SaldoMeta>& metasDaAcao(const MetasDasAcoes& metas, const QString& programa,
                                          const AcaoLoa& acao) {
    static const std::vector<SaldoMeta> nenhuma;
    // A row whose court codes are unknown has no PPA action; the others
    // find theirs by their columns as they read them (trimmed).
    if (!acao.ug || !acao.uo || !acao.ue) return nenhuma;
    // The fields must stand in the same order as in the key chaveAcaoPpa builds: the three unit
    // codes, function, subfunction, program, then action. The program comes from the caller
    // because AcaoLoa does not hold it.
    const auto m =
        metas.find({*acao.ug, *acao.uo, *acao.ue, acao.funcao, acao.subfuncao, programa, acao.projativ});
    return m == metas.end() ? nenhuma : m->second;
}

// Launches without a decree are kept with an empty decree text, since the totals of Quadro 18
// count them as well. Each launch is classified here, while its row is at hand, so the later
// grouping and adding work on the list alone.
std::vector<Lancamento> lancamentosQuadro18(TdmInicial& dm, const QDate& corte) {
    std::vector<Lancamento> r;
    db::Transaction tx(dm.conexao(), leitura());
    db::Statement st(tx, sql::kLancamentosQuadro18);
    st.bindAll({corte});
    for (auto rows = st.query(); rows.next();)
        r.push_back(
            {.decreto = rows.isNull(0) ? QString() : rows.toString(0).trimmed(),
             .ano = rows.isNull(1) ? 0 : rows.toInt(1),
             .historico = rows.isNull(2) ? QString() : rows.toString(2),
             .ie = rows.isNull(3) ? 0 : rows.toInt(3),
             .valor = rows.toMoney(4),
             .classe = classeDotacao(rows.toMoney(5), rows.isNull(6) ? QString() : rows.toString(6))});
    return r;
}

// No row and a NULL column both answer nothing. A stored zero is a real answer and does not raise
// the "não informado" problem in quadroAnexo18.
std::optional<Money> PERCENTUAL_AUTORIZADO_SUPLEMENTACAO(TdmInicial& dm) {
    db::Transaction tx(dm.conexao(), leitura());
    db::Statement st(tx, sql::kPercentualSuplementacao);
    auto rows = st.query();
    if (!rows.next() || rows.isNull(0)) return std::nullopt;
    return rows.toMoney(0);
}

// A query without rows counts as a forecast of zero, and no problem is reported for it.
Money RECEITA_PREVISTA(TdmInicial& dm, const QDate& corte) {
    db::Transaction tx(dm.conexao(), leitura());
    db::Statement st(tx, sql::kReceitaPrevista);
    st.bindAll({corte});
    auto rows = st.query();
    return rows.next() ? rows.toMoney(0) : Money();
}

namespace {

// The section Quadro Anexo 18: written only when a decree has a qualifying
// launch up to the cut-off on a line other than 'EX'.
void quadroAnexo18(TdmInicial& dm, const la::TXMLLOAConteudoAtualizado_t& conteudo, const QDate& corte,
                   ILogPlanejamento& log, int& atual) {
    // The list is read once and feeds both the entries per decree and the totals at the end, so
    // the two parts rest on the same rows.
    const std::vector<Lancamento> lancamentos = lancamentosQuadro18(dm, corte);
    const std::vector<EntradaDemonstrativo> entradas = entradasDemonstrativo(lancamentos);
    // Launches may exist and still give no entry, for example when none has a decree. The whole
    // section is then left out, totals included.
    if (entradas.empty()) return;
    const auto quadro = conteudo.Get_QuadroAnexo18();
    {
        Secao secao(log, atual, u"Quadro18-ReceitaPrevista"_s, 1);
        quadro.Set_ReceitaPrevista(RECEITA_PREVISTA(dm, corte));
        secao.avanca();
        secao.encerra();
    }
    {
        Secao secao(log, atual, u"Quadro18-PercentualAutorizadoSuplementacao"_s, 1);
        const std::optional<Money> perce = PERCENTUAL_AUTORIZADO_SUPLEMENTACAO(dm);
        if (!perce)
            secao.problema(
                u"PERCENTUAL AUTORIZADO PARA SUPLEMENTAÇÃO NÃO INFORMADO, ENTRE NO MÓDULO ORÇAMENTO > "
                u"PARAMETROS > ORÇAMENTARIO E EFETUE A CORREÇÃO."_s);
        // The element is set even when the percentage is missing; textoPercentual receives the
        // empty value, and the problem is only reported on the log row.
        quadro.Set_PercentualAutorizadoSuplementacao(textoPercentual(perce));
        secao.avanca();
        secao.encerra();
    }
    {
        Secao secao(log, atual, u"Quadro18-DemonstrativoAltOrc"_s, static_cast<int>(entradas.size()));
        // Collects the messages of every decree, so they are reported together after the loop
        // rather than one at a time.
        QStringList problemas;
        for (const EntradaDemonstrativo& e : entradas) {
            const auto d = quadro.Get_DemonstrativoAltOrcam().Add();
            const auto l = d.Get_Legislacao();
            l.Set_Tipo(u"06"_s);
            // Number and four-digit year: decree 123 of 2017 gives "123/2017". A launch without a
            // year has year 0, which is padded to "0000".
            l.Set_Numero(e.decreto + u"/"_s + QString::number(e.ano).rightJustified(4, u'0'));
            problemas << cadastro::errosNumeroAto(e.decreto, e.ano,
                                                  cadastro::descricaoAto(u"06"_s, e.historico));
            d.Set_Finalidade(cadastro::textoArquivo(e.historico, -1, u"Decreto "_s + e.decreto, problemas));
            d.Set_SuplementacaoAnulacao(e.valores.suplAnulacao);
            d.Set_SuplementacaoExcesso(e.valores.suplExcesso);
            d.Set_SuplementacaoSuperavit(e.valores.suplSuperavit);
            d.Set_EspecialAnulacao(e.valores.espAnulacao);
            d.Set_EspecialExcesso(e.valores.espExcesso);
            d.Set_EspecialSuperavit(e.valores.espSuperavit);
            secao.avanca();
        }
        secao.problemas(problemas);
        // The totals: every launch up to the cut-off on lines other than
        // 'EX', with or without a decree.
        const SeisValores t = seisValores(lancamentos);
        // These totals are computed from the launches, not by adding the entries above, and may be
        // larger. With 100.00 under a decree and 50.00 without one in the same class, the entries
        // show 100.00 and the total 150.00.
        quadro.Set_TotalSuplementacaoAnulacao(t.suplAnulacao);
        quadro.Set_TotalSuplementacaoExcesso(t.suplExcesso);
        quadro.Set_TotalSuplementacaoSuperavit(t.suplSuperavit);
        quadro.Set_TotalEspecialAnulacao(t.espAnulacao);
        quadro.Set_TotalEspecialExcesso(t.espExcesso);
        quadro.Set_TotalEspecialSuperavit(t.espSuperavit);
        secao.encerra();
    }
}

// One pass of programs (continued or non-continued).
void passeProgramas(TdmInicial& dm, const ContextoPlanejamento& ctx,
                    const la::TXMLLOAConteudoAtualizado_t& conteudo, bool naoContinuados, int indiceAno,
                    ILogPlanejamento& log, int& atual) {
    // Both kinds of program go through this same function; the flag changes the query, the log
    // title, the type check and the list of the document that receives the programs.
    const QString no = naoContinuados ? u"ProgramaNaoContinuadoLOA"_s : u"ProgramaContinuadoLOA"_s;
    std::vector<ProgramaAtualizado> lista;
    try {
        // Only a database error of this first query is caught here, before anything of the pass is
        // in the document. Errors in the later reads leave the function and reach the guard in
        // LOA_ATUAL.
        lista = programas(dm, naoContinuados, ctx.corte);
    } catch (const db::FbError& e) {
        // The failed query is reported on the pass's row and the pass skipped.
        log.progresso(0, 0);
        // No Secao exists yet, because it needs the size of the list that failed to load, so the
        // row is inserted by hand. Storing its index in atual keeps the caller's current row
        // correct.
        atual = log.insere(no);
        falha(log, atual, mensagemDoErro(e));
        return;
    }
    Secao secao(log, atual, no, static_cast<int>(lista.size()));
    // Every program's actions, their PPA actions' goals and the programs'
    // indicators, each read at once.
    const std::map<QString, std::vector<AcaoLoa>> acoes =
        lista.empty() ? std::map<QString, std::vector<AcaoLoa>>{} : BUSCA_LOA(dm, ctx.corte);
    // A named list, so that the loop over a program's actions can choose between two existing
    // vectors by reference. Both are const, which lets the conditional pick one without a copy.
    const std::vector<AcaoLoa> nenhuma;
    // The year index starts at zero while the columns start at one: index 0 reads META1 and index
    // 2 reads META3.
    const QString meta = u"META"_s + QString::number(indiceAno + 1);
    const auto comCodigos = [](const std::pair<const QString, std::vector<AcaoLoa>>& p) {
        return std::any_of(p.second.begin(), p.second.end(),
                           [](const AcaoLoa& a) { return a.ug && a.uo && a.ue; });
    };
    // The goals are read only when at least one action has all three unit codes. metasDaAcao
    // answers the empty list for any other action, so without such an action the query's result
    // would go unused.
    const MetasDasAcoes metas = std::any_of(acoes.begin(), acoes.end(), comCodigos)
                                    ? metasDasAcoes(dm, meta, ctx.corte)
                                    : MetasDasAcoes{};
    const MetasPorCodigo indicadores = lista.empty() ? MetasPorCodigo{} : RETORNA_METASLOA(dm, ctx.corte);
    // Which stored figures serve as recent and future index depends only on the year, so the
    // choice is made once for all programs of the pass.
    const ColunasIndicador cols = colunasIndicador(false, indiceAno);
    for (const ProgramaAtualizado& p : lista) {
        secao.preenchendo();
        // The type is checked for continued programs only. Neither message stops the program: it
        // is written among the continued ones all the same.
        if (!naoContinuados) {
            if (!p.tipo)
                secao.problema(u"Tipo do Programa n.º "_s + p.programa + u" não encontrado!!!"_s);
            else if (*p.tipo != u"P")
                secao.problema(u"Tipo do Programa n.º "_s + p.programa + u" inválido ("_s + *p.tipo +
                               u")!!! Enviado como Programa Continuado."_s);
        }
        const auto prog = naoContinuados ? conteudo.Get_ProgramaNaoContinuado().Add()
                                         : conteudo.Get_ProgramaContinuadoAnual().Add();
        // Starts with the program's own codes and is widened by each action below. It never goes
        // back to false, so one missing code anywhere gives a single message for the program.
        bool unidadeVazia = !p.ug || !p.uo || !p.ue;
        prog.Set_CodigoPrograma(p.programa);
        const auto entidade = prog.Get_EntidadeOrcamentaria();
        entidade.Set_Orgao(p.ug.value_or(0));
        entidade.Set_UO(p.uo.value_or(0));
        entidade.Set_UE(p.ue.value_or(0));
        prog.Set_CustoAnualPrograma(p.saldo);

        const std::vector<LinhaMetaPPA>& doPrograma = metasDoPrograma(indicadores, p.programa);
        for (const LinhaMetaPPA& m : doPrograma) {
            const auto i = prog.Get_IndicadorAnual().Add();
            i.Set_CodigoIndicador(m.codtce);
            i.Set_IndiceRecente(valorIndice(cols.recente, m.indiceRecente, m.indiceFuturo, m.anos));
            i.Set_IndiceFuturo(valorIndice(cols.futuro, m.indiceRecente, m.indiceFuturo, m.anos));
        }
        // A program without indicators still gets one indicator element, with an empty code and
        // both indices zero, besides the problem on the log row.
        if (doPrograma.empty()) {
            secao.problema(u"MODULO CONTAS:(PROGRAMA) "_s + p.programa + u" NÃO POSSUI INDICADOR NA LDO."_s);
            const auto i = prog.Get_IndicadorAnual().Add();
            i.Set_CodigoIndicador(QString());
            i.Set_IndiceRecente(Money());
            i.Set_IndiceFuturo(Money());
        }

        const auto acoesDoPrograma = acoes.find(p.programa);
        // A program missing from the map takes the empty list, so it is written without actions
        // and without a message.
        for (const AcaoLoa& a : acoesDoPrograma == acoes.end() ? nenhuma : acoesDoPrograma->second) {
            const auto acao = prog.Get_AcaoDoProgramaLOA().Add();
            const auto e = acao.Get_EntidadeOrcamentaria();
            e.Set_Orgao(a.ug.value_or(0));
            e.Set_UO(a.uo.value_or(0));
            e.Set_UE(a.ue.value_or(0));
            unidadeVazia = unidadeVazia || !a.ug || !a.uo || !a.ue;
            acao.Set_FuncaoGoverno(a.funcao);
            acao.Set_SubfuncaoGoverno(a.subfuncao);
            acao.Set_CodigoAcao(a.projativ);
            const auto mfcf = acao.Get_MFCFAno();
            // An action with missing unit codes or without a matching goal passes an empty list to
            // quantidadeMetaAtualizada. The financial cost does not depend on that match, as it
            // comes from the action's own row.
            mfcf.Set_QuantidadeMetaFisica(
                quantidadeMetaAtualizada(ctx.somaMetas, metasDaAcao(metas, p.programa, a)));
            mfcf.Set_ValorCustoFinanceiro(a.saldo);
        }
        if (unidadeVazia) secao.problema(kUnidadeVazia);
        secao.avanca();
    }
    secao.completa();
    secao.encerra();
}

} // namespace

// Builds the document in memory and saves it as the last step. The descriptor is written in every
// case; then comes either the negative declaration alone, or the laws, the summary, the two
// program passes and Quadro 18. Without a quadrimester or a valid cut-off it answers an empty path
// before touching the log.
QString LOA_ATUAL(const ContextoPlanejamento& ctx, TdmInicial& dm, ILogPlanejamento& log) {
    if (!ctx.quadrimestre || !ctx.corte.isValid()) return {};
    // 1.
    const QString arquivo = nomeArquivoLoaAtualizada(ctx.ano, *ctx.quadrimestre);
    log.alteraLabel(arquivo);
    log.processaEventos();
    // Index of the current log row, shared by reference with the sections and the guard. It is
    // declared outside the lambda so that it survives an exception and still tells comGuarda which
    // row was being worked on; -1 means no row yet.
    int atual = -1;
    return comGuarda(log, atual, [&]() -> QString {
        // 2, 3.
        Secao descritor(log, atual, u"Descritor"_s, 1);
        const auto doc = la::NewLOAAtualizada(ctx.esquema(u"SCHEMA_LOA_ATUALIZADA"_s));
        // Read once and given to both program passes, so they use the same META column and the
        // same indicator columns.
        const int indiceAno = indiceAnoLdo(dm);
        // 4.
        const auto d = doc->Get_Descritor();
        layouts::planejamento::preencheDescritor(
            d, {ctx.ano,
                QString::fromLatin1(
                    layouts::planejamento::leiaute(layouts::planejamento::Peca::LoaAtualizada).tipoDocumento),
                ctx.entidade, ctx.municipio, ctx.dia});
        d.Set_MesExercicio(ctx.mes());
        descritor.completa();
        descritor.encerra();

        // 5. Nothing to declare without a decree up to the cut-off.
        if (!existeDecreto(dm, ctx.corte)) {
            // This branch writes no laws, summary or programs, yet the document is saved below
            // like any other.
            Secao secao(log, atual, u"DeclaracaoNegativa"_s, 1);
            doc->Set_DeclaracaoNegativa(u"Nenhum dado a declarar"_s);
            secao.completa();
            secao.encerra();
        } else {
            const auto conteudo = doc->Get_LOAConteudoAtualizado();
            // 6.
            {
                log.progresso(0, 0);
                // The laws are loaded before the section is opened because the section needs their
                // number as its count of steps.
                const std::vector<LeiLoa> leis = DECLARACAO_NEGATIVA(dm, ctx.corte);
                Secao secao(log, atual, u"Legislacao"_s, static_cast<int>(leis.size()));
                for (const LeiLoa& l : leis) {
                    const auto x = conteudo.Get_Legislacao().Add();
                    x.Set_Tipo(l.tipo);
                    x.Set_Numero(cadastro::numeroAto(l.numero, l.ano));
                    secao.problemas(
                        cadastro::errosNumeroAto(l.numero, l.ano, cadastro::descricaoAto(l.tipo, {})));
                    secao.avanca();
                }
                secao.encerra();
            }
            // 7.
            {
                // The three steps are the three values of the summary: the number of programs,
                // their total and the total of the actions. Each has its own avanca, so a new
                // value needs the count raised too.
                Secao secao(log, atual, u"SumarioLOA"_s, 3);
                // Both queries below share this transaction. The inner blocks end each statement
                // and its rows before the next one starts and before the transaction itself
                // closes.
                db::Transaction tx(dm.conexao(), leitura());
                const auto s = conteudo.Get_SumarioLOA();
                {
                    db::Statement st(tx, sql::quantidadeProgramasLoa());
                    st.bindAll({ctx.corte});
                    auto r = st.query();
                    s.Set_QuantidadeProgramas(r.next() ? r.toInt(0) : 0);
                    secao.avanca();
                }
                {
                    db::Statement st(tx, sql::kTotalLoaAtualizada);
                    st.bindAll({ctx.corte});
                    auto r = st.query();
                    // One query supplies both totals, so the program total and the action total in
                    // the file are equal by construction. No row gives zero.
                    const Money total = r.next() ? r.toMoney(0) : Money();
                    s.Set_DespesaTotalProgramas(total);
                    secao.avanca();
                    s.Set_DespesaTotalAcoes(total);
                    secao.avanca();
                }
                secao.encerra();
            }
            // 8.
            passeProgramas(dm, ctx, conteudo, false, indiceAno, log, atual);
            // Runs even when the query of the continued programs failed, since that pass handles
            // its own error and returns normally.
            passeProgramas(dm, ctx, conteudo, true, indiceAno, log, atual);
            // 9.
            quadroAnexo18(dm, conteudo, ctx.corte, log, atual);
        }
        // 10.
        const QString caminho = ctx.caminho(arquivo);
        // Nothing is saved before this point, so an exception in any earlier step leaves no new
        // file from this run. The path is answered only after salva returns.
        salva(doc.document(), caminho, log, arquivo);
        return caminho;
    });
}

} // namespace voxa::planning::loa
