// The updated PPA file (see PpaAtualizado.h).
#include "planning/ppa/PpaAtualizado.h"

#include "layouts/planning/Leiautes.h"
#include "layouts/planning/PpaAtualizado.h"
#include "planning/ArquivoProtegido.h"
#include "planning/ppa/DadosPpa.h"
#include "planning/ppa/RegrasPpa.h"
#include "planning/ppa/SqlPpa.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning {

namespace ppa = layouts::planejamento::ppaatualizado;

namespace {

// Handed to numeroLei for a law that exists but has no number; descritor has its own message for
// when no law is found.
const QString kSemLeiPpa =
    u"ERRO: O Numero da Lei de PPA não foi informada! Entre no módulo PPA/LDO no menu PPA > 02 - Lei do PPA e informe!"_s;

// The log row opens as Preenchendo and gets its final state in the last statement, so an exception
// on the way leaves it unfinished. A missing start year is not an exception: the field is written
// empty, a memo line is added and the file goes on.
void descritor(const ContextoPlanejamento& ctx, TdmInicial& dm, const ppa::DocumentoPPAAtualizado& doc,
               LinhasArquivo& linhas) {
    const int linha = linhas.insere(u"Descritor"_s, 1, EstadoLinha::Preenchendo);
    const auto d = doc->Get_Descritor();
    layouts::planejamento::preencheDescritor(
        d, {ctx.ano,
            QString::fromLatin1(
                layouts::planejamento::leiaute(layouts::planejamento::Peca::PpaAtualizado).tipoDocumento),
            ctx.entidade, ctx.municipio, ctx.dia});
    bool problema = false;
    {
        db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, sql::kLeiPpa);
        auto r = st.query();
        // Only the first row is used. No row and a row with a NULL year lead to the same branch,
        // and next() has to come first because it positions the cursor that isNull reads.
        if (r.next() && !r.isNull(1)) {
            d.Set_AnoInicioPPA(QString::number(r.toInt(1)));
        } else {
            d.Set_AnoInicioPPA(QString());
            linhas.memo(
                u"ERRO: A Lei do PPA não foi cadastrada! Entre no módulo PPA/LDO no menu PPA > 02 - Lei do "
                u"PPA e informe!"_s);
            problema = true;
        }
    }
    d.Set_MesExercicio(ctx.mes());
    linhas.log().progresso(1, 1);
    linhas.estado(linha, problema ? EstadoLinha::Problemas : EstadoLinha::Gerado);
}

// The laws are read into a vector before the log row is created, because the row needs their
// number. The transaction is also closed by then, so nothing is written to the document while it
// is open.
void legislacao(const ContextoPlanejamento& ctx, TdmInicial& dm, const ppa::DocumentoPPAAtualizado& doc,
                LinhasArquivo& linhas) {
    std::vector<LeiPlanejamento> leis;
    {
        db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, sql::kLeisPpaAtualizado);
        st.bindAll({ctx.corte});
        for (auto r = st.query(); r.next();)
            leis.push_back({.codlei = r.toInt(0),
                            .codigo = {},
                            .lei = r.isNull(1) ? QString() : r.toString(1).trimmed(),
                            .dtlei = r.toDate(2),
                            .modulo = r.toString(3).trimmed()});
    }
    const int n = static_cast<int>(leis.size());
    // This row starts as Gerado, so only the problem case changes it at the end. With no laws it
    // stays Gerado with a count of 0.
    const int linha = linhas.insere(u"Legislacao"_s, n, EstadoLinha::Gerado);
    bool problema = false;
    int posicao = 0;
    const auto conteudo = doc->Get_PPAConteudoAtualizado();
    for (const LeiPlanejamento& l : leis) {
        const auto item = conteudo.Get_Legislacao().Add();
        item.Set_Tipo(u"03"_s);
        // The false argument keeps the law's number as typed, apart from outer spaces: "1234-A"
        // dated 2017 gives "1234-A/2017". With no number the text is "0/" and the exercise year.
        const NumeroLei numero = numeroLei(l, ctx.ano, kSemLeiPpa, false);
        item.Set_Numero(numero.texto);
        for (const QString& m : numero.memo)
            linhas.memo(m);
        // Accumulated over the loop, so a good law after a bad one does not clear the problem.
        problema = problema || numero.problema;
        linhas.log().progresso(++posicao, n);
    }
    if (problema) linhas.estado(linha, EstadoLinha::Problemas);
}

void programas(const ContextoPlanejamento& ctx, TdmInicial& dm, const std::vector<LinhaDadosAcao>& acoes,
               const ppa::DocumentoPPAAtualizado& doc, LinhasArquivo& linhas) {
    const Periodo periodo{ctx.inicioQuadrimestre, ctx.corte, ctx.inicioExercicio()};
    // A copy is sorted, so the order of the data module's shared list does not change for other
    // readers.
    std::vector<LinhaPrograma> lista = dm.CdsPrograma;
    std::stable_sort(lista.begin(), lista.end(),
                     [](const LinhaPrograma& a, const LinhaPrograma& b) { return a.programa < b.programa; });
    const int n = static_cast<int>(lista.size());
    const int linha = linhas.insere(u"ProgramaPPA"_s, n, EstadoLinha::Preenchendo);
    bool falha = false;
    int posicao = 0;
    const auto conteudo = doc->Get_PPAConteudoAtualizado();
    // Every program's indicators, read at once.
    const MetasPorPrograma indicadores =
        lista.empty() ? MetasPorPrograma{} : dm.RETORNA_META_PPA(TipoLista::Quadrimestre, periodo);
    // A named empty list gives the `metas` reference below something that outlives the expression.
    // Both sides of the conditional are then existing vectors and no copy is made.
    const std::vector<LinhaMetaPPA> semIndicadores;
    for (const LinhaPrograma& p : lista) {
        const auto prog = conteudo.Get_ProgramaContinuado().Add();
        prog.Set_CodigoPrograma(p.programa);
        const auto ent = prog.Get_EntidadeOrcamentaria();
        // The three codes are written together or not at all: 1, 2, 0 goes out as 0, 0, 0 with a
        // memo line.
        if (p.ug != 0 && p.uo != 0 && p.ue != 0) {
            ent.Set_Orgao(p.ug);
            ent.Set_UO(p.uo);
            ent.Set_UE(p.ue);
        } else {
            linhas.memo(u"MODULO PPA:UNIDADE EXECUTORA NÃO INFORMADA PARA O PROGRAMA:"_s + p.programa +
                        u"-"_s + p.nome);
            // Setting the row's state here shows the problem at once, but the last statement of
            // the function sets it again from `falha`. Without this flag that statement would turn
            // the row back to Gerado.
            falha = true;
            linhas.estado(linha, EstadoLinha::Problemas);
            ent.Set_Orgao(0);
            ent.Set_UO(0);
            ent.Set_UE(0);
        }
        prog.Set_CustoTotalPrograma(p.total);
        // Indicators are found by codprog, the program's record number, and not by the program
        // code that is written to the file.
        const auto doPrograma = indicadores.find(p.codprog);
        const std::vector<LinhaMetaPPA>& metas =
            doPrograma == indicadores.end() ? semIndicadores : doPrograma->second;
        for (const LinhaMetaPPA& m : metas) {
            const auto ind = prog.Get_IndicadorPlurianual().Add();
            ind.Set_CodigoIndicador(m.codtce);
            ind.Set_IndiceRecente(m.indiceRecente);
            ind.Set_IndiceFuturo(m.indiceFuturo);
            ind.Set_QuantidadeAno1(m.anos[0]);
            ind.Set_QuantidadeAno2(m.anos[1]);
            ind.Set_QuantidadeAno3(m.anos[2]);
            ind.Set_QuantidadeAno4(m.anos[3]);
            linhas.log().processaEventos();
        }
        // A program without indicators still gets one, with an empty code and zero amounts, so
        // each program written has at least one indicator element.
        if (metas.empty()) {
            linhas.memo(u"ERRO: Não foi encontrado nenhum indicador para o Programa n.º "_s + p.programa +
                        u"! Entre no módulo PPA/LDO no menu PPA > 03 - Programas e informe!"_s);
            falha = true;
            const auto ind = prog.Get_IndicadorPlurianual().Add();
            ind.Set_CodigoIndicador(QString());
            ind.Set_IndiceRecente(Money());
            ind.Set_IndiceFuturo(Money());
            ind.Set_QuantidadeAno1(Money());
            ind.Set_QuantidadeAno2(Money());
            ind.Set_QuantidadeAno3(Money());
            ind.Set_QuantidadeAno4(Money());
        }
        // The whole action list is scanned for each program, so 50 programs and 400 actions cost
        // 20,000 comparisons. Matching actions keep the list's order, by functional key.
        for (const LinhaDadosAcao& a : acoes) {
            if (a.programa != p.programa) continue;
            const auto acao = prog.Get_AcaoDoProgramaPPA().Add();
            const auto e = acao.Get_EntidadeOrcamentaria();
            // Presence is tested here, not a value other than 0, because these codes are
            // optionals. The dereferences below rely on this test.
            if (a.uo && a.ue) {
                e.Set_Orgao(a.orgao);
                e.Set_UO(*a.uo);
                e.Set_UE(*a.ue);
            } else {
                linhas.memo(u"MODULO PPA:UNIDADE EXECUTORA NÃO INFORMADA PARA O PROGRAMA:"_s + p.programa +
                            u" AÇÃO:"_s + a.projativ);
                falha = true;
                linhas.estado(linha, EstadoLinha::Problemas);
                e.Set_Orgao(0);
                e.Set_UO(0);
                e.Set_UE(0);
            }
            // What is written is the answer of VALIDA_ACAO, not projativ itself. The first
            // argument carries the program's code as context.
            acao.Set_CodigoAcao(dm.VALIDA_ACAO(u"PPA - Programa:"_s + p.programa, a.projativ));
            // Index i must mean the same year in this array, in `metas` and in `valores`; changing
            // the order here would move amounts to another year.
            const ppa::TXMLMFCF_t anos[] = {acao.Get_MFCFAno1(), acao.Get_MFCFAno2(), acao.Get_MFCFAno3(),
                                            acao.Get_MFCFAno4()};
            for (int i = 0; i < 4; ++i) {
                anos[i].Set_QuantidadeMetaFisica(a.metas[i]);
                anos[i].Set_ValorCustoFinanceiro(a.valores[i]);
            }
        }
        linhas.log().processaEventos();
        linhas.log().progresso(++posicao, n);
    }
    // The state comes from the flag gathered over all programs, so one failure anywhere marks the
    // whole row.
    linhas.estado(linha, falha ? EstadoLinha::Problemas : EstadoLinha::Gerado);
}

// The list arrives sorted from RETORNA_RECEITA and is written in that order. Deductions are
// written too, told apart by ReceitaDeducao, although they are not in the summary's total.
void receitas(const std::vector<LinhaReceita>& lista, const ppa::DocumentoPPAAtualizado& doc,
              LinhasArquivo& linhas) {
    const int n = static_cast<int>(lista.size());
    const int linha = linhas.insere(u"EstimativaReceitaPPA"_s, n, EstadoLinha::Preenchendo);
    bool negativa = false;
    int posicao = 0;
    const auto conteudo = doc->Get_PPAConteudoAtualizado();
    for (const LinhaReceita& r : lista) {
        const auto est = conteudo.Get_EstimativaReceitasPPA().Add();
        const auto receita = est.Get_Receita();
        receita.Set_Tipo(r.tipo);
        receita.Set_Codigo(r.codigo);
        est.Set_ReceitaDeducao(r.receitaDeducao);
        // The amounts go out without their sign, while the summary adds them with it. A year of
        // -20 is written as 20 here but takes 20 off the total revenue.
        const auto valores = valoresReceita(r.anos);
        est.Set_ValorAno1(valores[0]);
        est.Set_ValorAno2(valores[1]);
        est.Set_ValorAno3(valores[2]);
        est.Set_ValorAno4(valores[3]);
        // Tests the original amounts, since those in `valores` can no longer be negative. A row
        // gives at most one memo line, however many of its years are negative.
        if (const auto m = memoReceitaNegativa(r.codigoPpa, r.codigo, r.anos)) {
            linhas.memo(*m);
            negativa = true;
        }
        linhas.log().progresso(++posicao, n);
    }
    linhas.estado(linha, negativa ? EstadoLinha::Problemas : EstadoLinha::Gerado);
}

} // namespace

// The "0" before the quadrimester is fixed text and the digit is the enum's numeric value, so
// renumbering the enum would change the file names.
QString nomeArquivoPpaAtualizado(Quadrimestre q, int ano) {
    return u"AUDESP_PPA_ATUALIZADO_"_s + QString::number(ano) + u"_0"_s +
           QString::number(static_cast<int>(q)) + u"QUAD_A.XML"_s;
}

// All work on the document runs inside executaProtegido. The path is assigned as the last step, so
// an exception anywhere before it leaves the answer empty.
QString PPA_ATUAL(const ContextoPlanejamento& ctx, TdmInicial& dm, ILogPlanejamento& log) {
    // A context without a quadrimester is named as the first one.
    const QString arquivo =
        nomeArquivoPpaAtualizado(ctx.quadrimestre.value_or(Quadrimestre::Primeiro), ctx.ano);
    log.alteraLabel(arquivo);
    log.processaEventos();
    LinhasArquivo linhas(log);
    QString caminho;
    executaProtegido(linhas, [&] {
        const auto doc = ppa::NewPPAAtualizado(ctx.esquema(u"SCHEMA_PPA_ATUALIZADO"_s));
        descritor(ctx, dm, doc, linhas);
        legislacao(ctx, dm, doc, linhas);

        // The summary: programs, actions and revenue as of the cut-off.
        dm.Sumario = {};
        // Must run before RETORNA_DADOSACAO, which reads the program list to decide which actions
        // enter the total; `programas` walks the same list later.
        dm.RETORNA_PROGRAMA(u"PPA"_s, TipoLista::Quadrimestre,
                            {ctx.inicioQuadrimestre, ctx.corte, ctx.inicioExercicio()});
        const std::vector<LinhaDadosAcao> acoes = RETORNA_DADOSACAO(dm, ctx.corte);
        // Read here and written last, because the summary below already needs the revenue total
        // that this call leaves in dm.Sumario.
        const std::vector<LinhaReceita> lista = RETORNA_RECEITA(dm);
        {
            // By now the three calls above have filled the totals. Moving this block before them
            // would write the values of the freshly cleared summary.
            const int linha = linhas.insere(u"Sumario"_s, 4, EstadoLinha::Preenchendo);
            const auto s = doc->Get_PPAConteudoAtualizado().Get_SumarioPPA();
            s.Set_QuantidadeProgramas(dm.Sumario.qtdProgramas);
            log.progresso(1, 4);
            s.Set_PrevisaoTotalReceitas(dm.Sumario.totalReceita);
            log.progresso(2, 4);
            s.Set_DespesaTotalProgramas(dm.Sumario.totalPrograma);
            log.progresso(3, 4);
            s.Set_DespesaTotalAcoes(dm.Sumario.totalAcao);
            log.progresso(4, 4);
            linhas.estado(linha, EstadoLinha::Gerado);
        }
        programas(ctx, dm, acoes, doc, linhas);
        receitas(lista, doc, linhas);
        const QString destino = ctx.caminho(arquivo);
        // The document is saved only after every section is filled, so a failure in a section
        // never reaches this call.
        salvaDocumento(doc.document(), destino, arquivo, log);
        caminho = destino;
    });
    return caminho;
}

} // namespace voxa::planning
