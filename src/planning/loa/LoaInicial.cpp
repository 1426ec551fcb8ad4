// The initial LOA file (see LoaInicial.h).
#include "planning/loa/LoaInicial.h"

#include "core/base/FormatoXml.h"
#include "layouts/planning/Leiautes.h"
#include "layouts/planning/LoaInicial.h"
#include "planning/Sql.h"
#include "planning/cadastro/CadastroRegras.h"
#include "planning/loa/LoaComum.h"
#include "planning/loa/LoaRegras.h"
#include "planning/loa/SqlLoa.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::loa {

namespace li = layouts::planejamento::loainicial;

// Adds up the programs' totals while reading them, then overwrites the summary's program count and
// total. Several rows of one program code would stay separate entries, since nothing is merged
// here.
std::vector<ProgramaLoa> RETORNA_PROGRAMALOAINICIAL(TdmInicial& dm) {
    std::vector<ProgramaLoa> r;
    db::Transaction tx(dm.conexao(), leitura());
    db::Statement st(tx, sql::kProgramasLoaInicial);
    Money total;
    for (auto rows = st.query(); rows.next();) {
        // The code is trimmed because it is the lookup key for the type register, the indicators
        // and the action groups.
        ProgramaLoa p{.programa = rows.toString(0).trimmed(),
                      .nome = rows.toString(1),
                      .tipo = rows.isNull(2) ? std::nullopt : std::optional(rows.toString(2).trimmed()),
                      .ug = codigo(rows, 3),
                      .uo = codigo(rows, 4),
                      .ue = codigo(rows, 5),
                      .total = rows.toMoney(6)};
        total += p.total;
        r.push_back(p);
    }
    dm.Sumario.qtdProgramas = static_cast<int>(r.size());
    dm.Sumario.totalPrograma = total;
    return r;
}

// Reads the candidate actions of all groups with one statement and files them under their
// seven-part key, so that RETORNA_DADOSACOESLOA needs one map lookup per group instead of one
// query. Candidates sharing a key keep the order of the rows.
std::map<ChaveAcaoPpa, std::vector<AcaoCandidata>> acoesDosGruposLoa(TdmInicial& dm,
                                                                     const QDate& inicioExercicio) {
    std::map<ChaveAcaoPpa, std::vector<AcaoCandidata>> r;
    db::Transaction tx(dm.conexao(), leitura());
    db::Statement st(tx, sql::acoesDosGruposLoa());
    const QDate& d = inicioExercicio;
    // The same date fills all six parameters, so this list must stay as long as the statement's
    // parameter list.
    st.bindAll({d, d, d, d, d, d});
    for (auto rows = st.query(); rows.next();)
        r[chaveAcaoPpa(rows)].push_back(
            {.codacao = rows.toInt(7),
             .tipoLanc = rows.toString(8).trimmed(),
             .leiEmVigor = rows.toInt(9) == 1,
             .metas = {rows.toMoney(10), rows.toMoney(11), rows.toMoney(12), rows.toMoney(13)},
             .alteracoes = {rows.toMoney(14), rows.toMoney(15), rows.toMoney(16), rows.toMoney(17)},
             .alteracaoComMeta = rows.toInt(18) == 1});
    return r;
}

std::vector<DadosAcaoLoa> RETORNA_DADOSACOESLOA(TdmInicial& dm, int indiceAno, const QDate& inicioExercicio) {
    std::vector<DadosAcaoLoa> r;
    {
        // The block ends this transaction before acoesDosGruposLoa opens its own.
        db::Transaction tx(dm.conexao(), leitura());
        db::Statement st(tx, sql::kGruposAcaoLoa);
        for (auto rows = st.query(); rows.next();)
            r.push_back({.ug = codigo(rows, 0),
                         .uo = codigo(rows, 1),
                         .ue = codigo(rows, 2),
                         .funcao = rows.toString(3).trimmed(),
                         .subfuncao = rows.toString(4).trimmed(),
                         .programa = rows.toString(5).trimmed(),
                         .projativ = rows.toString(6).trimmed(),
                         .valor1 = rows.toMoney(7)});
    }
    // A group whose court codes are unknown has no PPA action. The others'
    // actions are read at once and each group takes those of its key: its
    // court codes and its texts as it holds them (trimmed), which the
    // actions' match without their trailing blanks, as the database would.
    const auto comCodigos = [](const DadosAcaoLoa& g) { return g.ug && g.uo && g.ue; };
    // With no group holding all three court codes there is nothing to match, and the query is
    // skipped.
    const std::map<ChaveAcaoPpa, std::vector<AcaoCandidata>> acoes =
        std::any_of(r.begin(), r.end(), comCodigos) ? acoesDosGruposLoa(dm, inicioExercicio)
                                                    : std::map<ChaveAcaoPpa, std::vector<AcaoCandidata>>{};
    const std::vector<AcaoCandidata> nenhuma;
    for (DadosAcaoLoa& g : r) {
        // Added before the skip below, so a group with unknown codes still counts. Groups of
        // 100.00 and 50.00, the second without a unit, give 150.00, though only the first is
        // looked up.
        dm.Sumario.totalAcao += g.valor1;
        if (!comCodigos(g)) continue;
        // The dereferences rely on the check just above, which lets through only groups with all
        // three codes.
        const auto doGrupo = acoes.find({*g.ug, *g.uo, *g.ue, g.funcao, g.subfuncao, g.programa, g.projativ});
        // A group with codes but no candidates still goes through escolheAcao, with the empty
        // list, so the choice for that case is made in one place.
        const MetaEscolhida m = escolheAcao(doGrupo == acoes.end() ? nenhuma : doGrupo->second);
        g.codacao = m.codacao;
        g.meta1 = metaDoAno(m, indiceAno);
    }
    dm.Sumario.qtdDadosAcao = static_cast<int>(r.size());
    return r;
}

// Answers one memo line per program the query returns, and an empty list when there is none.
// Logging is left to the caller, which passes the lines to its section and so marks it as having
// problems.
QStringList programasForaDaLdo(TdmInicial& dm) {
    QStringList linhas;
    db::Transaction tx(dm.conexao(), leitura());
    db::Statement st(tx, sql::kProgramasForaDaLdo);
    for (auto r = st.query(); r.next();) {
        const QString p = r.toString(0).trimmed();
        linhas << u"LOA->PROGRAMA "_s + p +
                      u" NÃO CADASTRADO NA LDO! ENTRE NO MÓDULO PPA/LDO E CADASTRE NOS PROGRAMAS "
                      u"DO PPA E IMPORTE PARA A LDO!(PROGRAMA "_s +
                      p + u")"_s;
    }
    return linhas;
}

namespace {

// The key an appropriation shares with its LDO action: the entity, then the
// power, organ, unit, action code, function, subfunction and program, texts
// as the database compares them (trailing blanks do not count).
constexpr int kTextosChaveLdo = 7;
// Key of the hash set in fichasSemAcaoLdo. Equality and hash cover the same fields, the entity and
// all seven texts; a field added to one must reach the other, or equal keys could be missed.
struct ChaveFuncionalLdo {
    int empresa = 0;
    std::array<QString, kTextosChaveLdo> textos;
    friend bool operator==(const ChaveFuncionalLdo&, const ChaveFuncionalLdo&) = default;
    friend size_t qHash(const ChaveFuncionalLdo& c, size_t seed = 0) {
        return qHashRange(c.textos.begin(), c.textos.end(), qHash(c.empresa, seed));
    }
};

// The key of a row: the entity in column `empresa`, the texts from column
// `texto` on. Nothing when one of them is NULL: a NULL matches no key, and a
// NULL is not an empty text.
std::optional<ChaveFuncionalLdo> chaveFuncionalLdo(const db::ResultSet& r, int empresa, int texto) {
    if (r.isNull(empresa)) return std::nullopt;
    ChaveFuncionalLdo c{.empresa = r.toInt(empresa)};
    for (int i = 0; i < kTextosChaveLdo; ++i) {
        if (r.isNull(texto + i)) return std::nullopt;
        c.textos[i] = semBrancosAoFim(r.toString(texto + i));
    }
    return c;
}

} // namespace

// Answers one memo line for each budget line whose key is not among the LDO actions' keys. The
// snapshot matters because an action committed between the two reads could otherwise make a line
// look unmatched.
QStringList fichasSemAcaoLdo(TdmInicial& dm) {
    // The LDO actions' keys once, then every budget line told by its own key
    // whether an action shares it; both read in one snapshot.
    db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::Snapshot});
    QSet<ChaveFuncionalLdo> acoes;
    {
        // Action rows hold the entity in column 0 and the texts in columns 1 to 7. Rows with a
        // NULL in the key are left out, as they could match nothing.
        db::Statement st(tx, sql::kChavesAcoesLdo);
        for (auto r = st.query(); r.next();)
            if (auto c = chaveFuncionalLdo(r, 0, 1)) acoes.insert(std::move(*c));
    }
    QStringList linhas;
    db::Statement st(tx, sql::kFichasComChaveLdo);
    for (auto r = st.query(); r.next();) {
        // Here the entity is in column 1 and the texts in columns 4 to 10. A budget line with a
        // NULL in its key has no key at all, so it is reported too, not skipped.
        if (const auto chave = chaveFuncionalLdo(r, 1, 4); chave && acoes.contains(*chave)) continue;
        linhas << u"ERRO: Funcional da Ficha: "_s + r.toString(0).trimmed() + u" (Empresa: "_s +
                      r.toString(1).trimmed() + u", "_s + u"CODLO: "_s + r.toString(2).trimmed() +
                      u", CFPRO: "_s + r.toString(3).trimmed() + u") não consta na LDO do exercício!!! "_s;
    }
    return linhas;
}

// Fills the document in memory, section by section, and saves it as the last step, so an exception
// on the way leaves no file. Data problems do not stop the run: they become memo lines, the
// section ends in the problem state and the file is still written.
QString LOA_INICIAL(const ContextoPlanejamento& ctx, TdmInicial& dm, ILogPlanejamento& log) {
    db::Connection& con = dm.conexao();
    // 1.
    const QString arquivo = nomeArquivoLoaInicial(ctx.ano);
    log.alteraLabel(arquivo);
    log.processaEventos();
    // No row exists yet. Each Secao built below replaces this value, and comGuarda reads it when
    // something throws.
    int atual = -1;
    return comGuarda(log, atual, [&]() -> QString {
        // 2, 3. The LDO's year within the plan: outside it the file cannot be built.
        Secao descritor(log, atual, u"Descritor"_s, 1);
        // Built after the section is opened, so that a failure to load the schema, or the FalhaLoa
        // of indiceAnoLdo below, is marked on the "Descritor" row.
        const auto doc = li::NewLOAInicial(ctx.esquema(u"SCHEMA_LOA_INICIAL"_s));
        // Found before any budget data is read. The index later selects the goal of each action
        // and the indicator columns.
        const int indiceAno = indiceAnoLdo(dm);
        // 4.
        layouts::planejamento::preencheDescritor(
            doc->Get_Descritor(),
            {ctx.ano,
             QString::fromLatin1(
                 layouts::planejamento::leiaute(layouts::planejamento::Peca::LoaInicial).tipoDocumento),
             ctx.entidade, ctx.municipio, ctx.dia});
        descritor.completa();
        descritor.encerra();
        const auto conteudo = doc->Get_LOAConteudo();

        // 5. The budget law.
        {
            QString lei;
            QStringList errosLei;
            // Kept apart from `lei` because a law row with a blank number still counts as
            // registered: it gets its entry and its number errors, not the missing-law message.
            bool existe = false;
            {
                db::Transaction tx(con, leitura());
                db::Statement st(tx, sql::kLeiOrcamento);
                auto r = st.query();
                if (r.next()) {
                    existe = true;
                    const QDate dtLei = r.toDate(1);
                    // An invalid date becomes year 0, and both calls below receive the same year.
                    const int ano = dtLei.isValid() ? dtLei.year() : 0;
                    lei = cadastro::numeroAto(r.toString(0).trimmed(), ano);
                    // The errors are judged on the number as stored, the written number on the
                    // trimmed text.
                    errosLei = cadastro::errosNumeroAto(r.toString(0), ano, u"Lei Orçamentária Anual"_s);
                }
            }
            if (existe) {
                Secao secao(log, atual, u"Lei: "_s + lei, 1);
                const auto l = conteudo.Get_Legislacao().Add();
                l.Set_Tipo(u"03"_s);
                l.Set_Numero(lei);
                secao.problemas(errosLei);
                secao.completa();
                secao.encerra();
            } else {
                Secao secao(log, atual, u"Leis/Decretos"_s, 1);
                // A missing law does not throw: the file goes on without a Legislacao entry. The
                // progress stays at 0 of 1, as completa is not called.
                secao.problema(u"ERRO: Lei da LOA não cadastrada!"_s);
                secao.encerra();
            }
        }

        // 6. The summary's data.
        dm.Sumario = {};
        // This list and the next stay unchanged to the end, because the ordering and grouping
        // below keep pointers to their elements.
        const std::vector<ProgramaLoa> programas = RETORNA_PROGRAMALOAINICIAL(dm);
        const std::vector<DadosAcaoLoa> acoes = RETORNA_DADOSACOESLOA(dm, indiceAno, ctx.inicioExercicio());

        // 7.
        {
            Secao secao(log, atual, u"SumarioLOA"_s, 1);
            const auto s = conteudo.Get_SumarioLOA();
            // The program total and the action total come from separate queries. They are written
            // side by side, and a difference between them is not reported here.
            s.Set_QuantidadeProgramas(dm.Sumario.qtdProgramas);
            s.Set_DespesaTotalProgramas(dm.Sumario.totalPrograma);
            s.Set_DespesaTotalAcoes(dm.Sumario.totalAcao);
            secao.completa();
            secao.encerra();
        }

        // 8 to 11. The programs: the continued ones (every type but 'A', and
        // programs missing from the register), then the non-continued, each
        // list in the query's order.
        {
            // The total is the number of programs, and the loop below advances once for each.
            Secao secao(log, atual, u"ProgramaLOA"_s, static_cast<int>(programas.size()));
            // 9.
            secao.problemas(programasForaDaLdo(dm));
            // 10.
            QHash<QString, QString> tipos;
            {
                // A NULL type is stored as an empty text, which keeps two cases apart: a program
                // absent from the map is reported as not found, one with an empty type as invalid.
                // Neither equals 'A', so both go to the continued list.
                db::Transaction tx(con, leitura());
                db::Statement st(tx, sql::kRegistroProgramas);
                for (auto r = st.query(); r.next();)
                    tipos.insert(r.toString(0).trimmed(), r.isNull(1) ? QString() : r.toString(1).trimmed());
            }
            // Pointers are reordered instead of the programs themselves, which leaves `programas`
            // in the query's order.
            std::vector<const ProgramaLoa*> ordem;
            for (const ProgramaLoa& p : programas)
                ordem.push_back(&p);
            const auto naoContinuado = [&](const ProgramaLoa* p) {
                const auto t = tipos.constFind(p->programa);
                return t != tipos.constEnd() && *t == u"A";
            };
            // The partition must be stable to keep the query's order inside each list. Programs 1
            // to 4 with types 'A', 'P', none and 'A' come out as 2, 3, 1, 4.
            std::stable_partition(ordem.begin(), ordem.end(),
                                  [&](const ProgramaLoa* p) { return !naoContinuado(p); });
            // Every program's indicators as of 1 January, read at once, and
            // its groups in the list's order, each found by its code.
            const MetasPorCodigo indicadores =
                programas.empty() ? MetasPorCodigo{} : RETORNA_METASLOA(dm, ctx.inicioExercicio());
            // Groups whose program code is not in `programas` land here too but are never looked
            // up: their values count in the summary's action total, yet they appear under no
            // program.
            std::map<QString, std::vector<const DadosAcaoLoa*>> gruposPorPrograma;
            for (const DadosAcaoLoa& a : acoes)
                gruposPorPrograma[a.programa].push_back(&a);
            const std::vector<const DadosAcaoLoa*> semGrupos;
            // 11.
            for (const ProgramaLoa* pp : ordem) {
                const ProgramaLoa& p = *pp;
                const QString& codigoProg = p.programa;
                const auto t = tipos.constFind(codigoProg);
                // A program with a missing or invalid type is reported and still written.
                if (t == tipos.constEnd())
                    secao.problema(u"Tipo do Programa n.º "_s + codigoProg + u" não encontrado!!!"_s);
                else if (t->isEmpty())
                    secao.problema(u"Tipo do Programa n.º "_s + codigoProg + u" inválido!!!"_s);
                // One answer drives three choices: the list the program goes to, its indicator
                // columns and the wording of the indicator message.
                const bool nc = naoContinuado(pp);
                const auto prog = nc ? conteudo.Get_ProgramaNaoContinuado().Add()
                                     : conteudo.Get_ProgramaContinuadoAnual().Add();
                prog.Set_CodigoPrograma(codigoProg);
                // Starts with the program's own codes and is widened by each action's codes below.
                // It is reported once after the actions, so a program with five incomplete actions
                // gets one memo line.
                bool unidadeVazia = !p.ug || !p.uo || !p.ue;
                const auto entidade = prog.Get_EntidadeOrcamentaria();
                // Unknown codes are written as 0, so the element is present even when the memo
                // line reports the gap.
                entidade.Set_Orgao(p.ug.value_or(0));
                entidade.Set_UO(p.uo.value_or(0));
                entidade.Set_UE(p.ue.value_or(0));
                prog.Set_CustoAnualPrograma(p.total);

                // Indicators as of 1 January.
                const std::vector<LinhaMetaPPA>& metas = metasDoPrograma(indicadores, codigoProg);
                // The columns depend on the kind of program and on the LDO's year, not on the
                // indicator, so one choice serves the whole loop.
                const ColunasIndicador cols = colunasIndicador(nc, indiceAno);
                const QString semIndicador =
                    u"ERRO: Indicador da meta não pode ser vazio! Entre no Módulo PPA/LDO > Menu PPA > 03 - "
                    u"Programas e informe!(Programa "_s +
                    codigoProg + u")"_s;
                for (const LinhaMetaPPA& m : metas) {
                    const auto i = prog.Get_IndicadorAnual().Add();
                    i.Set_CodigoIndicador(m.codtce);
                    i.Set_IndiceRecente(valorIndice(cols.recente, m.indiceRecente, m.indiceFuturo, m.anos));
                    i.Set_IndiceFuturo(valorIndice(cols.futuro, m.indiceRecente, m.indiceFuturo, m.anos));
                    // An indicator with an empty or "0" code is reported only after its entry was
                    // added, so it stays in the file.
                    if (m.codtce.isEmpty() || m.codtce == u"0")
                        secao.problema(
                            nc ? semIndicador
                               : u"ERRO: Indicador da meta não pode ser vazio! Entre no Módulo PPA/LDO "
                                 u"> Menu PPA > 03 - Programas e informe outro indicador!(Programa "_s +
                                     codigoProg + u")"_s);
                }
                // A program without indicators gets one entry with an empty code and two zero
                // values, so every program written has at least one indicator entry.
                if (metas.empty()) {
                    const auto i = prog.Get_IndicadorAnual().Add();
                    i.Set_CodigoIndicador(QString());
                    i.Set_IndiceRecente(Money());
                    i.Set_IndiceFuturo(Money());
                    secao.problema(semIndicador);
                }

                // Actions.
                const auto grupos = gruposPorPrograma.find(codigoProg);
                // A program without groups iterates the empty list and gets no action entry.
                // Nothing is reported for it here.
                for (const DadosAcaoLoa* pa :
                     grupos == gruposPorPrograma.end() ? semGrupos : grupos->second) {
                    const DadosAcaoLoa& a = *pa;
                    const auto acao = prog.Get_AcaoDoProgramaLOA().Add();
                    const auto e = acao.Get_EntidadeOrcamentaria();
                    e.Set_Orgao(a.ug.value_or(0));
                    e.Set_UO(a.uo.value_or(0));
                    e.Set_UE(a.ue.value_or(0));
                    unidadeVazia = unidadeVazia || !a.ug || !a.uo || !a.ue;
                    // An invalid function code is a memo line and marks the section.
                    if (erroFuncao(u"LOA"_s, a.funcao)) secao.marca();
                    // VALIDA_FUNCAO gets the section's row and the log, which is why the line
                    // above calls marca() and not problema(): the latter would add a memo line of
                    // its own.
                    acao.Set_FuncaoGoverno(dm.VALIDA_FUNCAO(u"LOA"_s, a.funcao, secao.linha(), log));
                    acao.Set_SubfuncaoGoverno(a.subfuncao);
                    acao.Set_CodigoAcao(dm.VALIDA_ACAO(u"LOA"_s, a.projativ));
                    const auto mfcf = acao.Get_MFCFAno();
                    // A group without complete court codes was skipped when the goals were looked
                    // up, so meta1 still has its initial value here.
                    mfcf.Set_QuantidadeMetaFisica(formataValorXml(a.meta1));
                    mfcf.Set_ValorCustoFinanceiro(a.valor1);
                }
                if (unidadeVazia) secao.problema(kUnidadeVazia + u" (Programa "_s + codigoProg + u")"_s);
                secao.avanca();
                // Updates the row after each program, so a problem shows while the rest are still
                // being written. Problems found later can still turn it to the problem state.
                secao.encerra();
            }
            // Needed when there are no programs: the loop then does not run, and the row would
            // stay in the filling state, even with lines from programasForaDaLdo already logged.
            secao.encerra();
        }

        // 13. Appropriations without an LDO action: memo lines only.
        for (const QString& linha : fichasSemAcaoLdo(dm))
            log.adicionaLinhaMemo(linha);

        // 14.
        const QString caminho = ctx.caminho(arquivo);
        // An exception while saving also reaches comGuarda, which then answers an empty path. A
        // caller can thus take a path that is not empty as a completed save.
        salva(doc.document(), caminho, log, arquivo);
        return caminho;
    });
}

} // namespace voxa::planning::loa
