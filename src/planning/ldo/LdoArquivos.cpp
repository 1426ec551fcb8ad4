// The LDO files (see LdoArquivos.h).
#include "planning/ldo/LdoArquivos.h"

#include "layouts/planning/LdoAtualizada.h"
#include "layouts/planning/LdoInicial.h"
#include "layouts/planning/Leiautes.h"
#include "layouts/planning/ListaValores.h"
#include "planning/ArquivoProtegido.h"
#include "planning/Regras.h"
#include "planning/ldo/MetasFiscais.h"
#include "planning/ldo/SqlLdo.h"
#include "planning/ppa/RegrasPpa.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning {

namespace lp = layouts::planejamento;

namespace {

// Writes the two LDO files, the initial one and the one per quadrimester, each by filling a layout
// document inside executaProtegido and saving it last. Both write the descriptor, the legislation,
// the program count, the fiscal targets and the prioritised programs. The program query must run
// before that last list, because its rows stay in `dm.CdsPrograma` and programasPriorizados reads
// them there. The returned path is set after the save, so an empty one means the file was not
// completed. The text below is the memo line for an LDO law without a number.
const QString kSemLeiLdo =
    u"ERRO: O Numero da Lei da LDO não foi informada! Entre no módulo PPA/LDO no menu PPA > "
    u"02 - Lei do PPA e informe!"_s;

QString tipoDocumento(lp::Peca peca) {
    return QString::fromLatin1(lp::leiaute(peca).tipoDocumento);
}

// The prioritised programs: one CodigoPrograma each, then one log row per
// program. The list element exists only with a program.
template <class Conteudo>
void programasPriorizados(const Conteudo& conteudo, TdmInicial& dm, LinhasArquivo& linhas) {
    ILogPlanejamento& log = linhas.log();
    const int n = static_cast<int>(dm.CdsPrograma.size());
    // The row number is kept because the program rows are added after it; the last statement uses
    // it to close this section's own row.
    const int linha = linhas.insere(u"ListaProgramaPriorizados"_s, n, EstadoLinha::Preenchendo);
    int posicao = 0;
    for (const LinhaPrograma& p : dm.CdsPrograma) {
        lp::ListaValores(conteudo.Get_ListaProgramasPriorizados(), u"CodigoPrograma").Add(p.programa);
        log.progresso(++posicao, n);
    }
    // The bar is set back before the second pass, which only writes log rows and does not move it.
    log.progresso(0, 1);
    for (const LinhaPrograma& p : dm.CdsPrograma)
        log.alteraStatus(log.insere(u"        Programa: "_s + p.programa + u" "_s + p.nome),
                         EstadoLinha::Gerado);
    linhas.estado(linha, EstadoLinha::Gerado);
}

template <class Descritor>
void cabecalho(const Descritor& d, const ContextoPlanejamento& ctx, lp::Peca peca) {
    lp::preencheDescritor(d, {ctx.ano, tipoDocumento(peca), ctx.entidade, ctx.municipio, ctx.dia});
}

// Depends on the column order of kLeisLdoPeriodo. A NULL code is kept apart from code 0, since
// LDO_ATUAL prints the code in a memo line only when there is one, and a NULL number becomes an
// empty text.
LeiPlanejamento leiDe(db::ResultSet& r) {
    return {.codlei = r.toInt(0),
            .codigo = r.isNull(1) ? std::nullopt : std::optional<int>(r.toInt(1)),
            .lei = r.isNull(2) ? QString() : r.toString(2).trimmed(),
            .dtlei = r.toDate(3),
            .modulo = r.toString(4).trimmed()};
}

} // namespace

QString nomeArquivoLdoInicial(int ano) {
    return u"AUDESP_LDO_INICIAL_"_s + QString::number(ano) + u"_A.XML"_s;
}

// The 0 before the quadrimester is fixed text, so the enum's value must have one digit: 2 in 2025
// gives AUDESP_LDO_ATUALIZADO_2025_02QUAD_A.XML.
QString nomeArquivoLdoAtualizado(Quadrimestre q, int ano) {
    return u"AUDESP_LDO_ATUALIZADO_"_s + QString::number(ano) + u"_0"_s +
           QString::number(static_cast<int>(q)) + u"QUAD_A.XML"_s;
}

void RETORNA_LDOINICIAL(TdmInicial& dm, const QDate& inicioExercicio) {
    // Drops the list left by an earlier call; without the clear, the new rows would be added to it
    // and the count below would be too high.
    dm.CdsPrograma.clear();
    {
        db::Transaction tx(dm.conexao(), leitura());
        db::Statement st(tx, sql::kProgramasLdoInicial);
        st.bindAll({inicioExercicio, inicioExercicio});
        for (auto r = st.query(); r.next();)
            dm.CdsPrograma.push_back({.codprog = r.toInt(0),
                                      .programa = r.toString(2).trimmed(),
                                      .tipoPrograma = r.toString(1).trimmed(),
                                      .nome = r.toString(3)});
    }
    dm.Sumario.qtdProgramas = static_cast<int>(dm.CdsPrograma.size());
}

// A missing law or law number is reported but does not stop this file, unlike in LDO_ATUAL. The
// path stays empty unless the whole protected block runs to its end.
QString LDO_INICIAL(const ContextoPlanejamento& ctx, TdmInicial& dm, const QString& pastaDados,
                    ILogPlanejamento& log) {
    namespace ldo = lp::ldoinicial;
    const QString arquivo = nomeArquivoLdoInicial(ctx.ano);
    log.alteraLabel(arquivo);
    log.processaEventos();
    LinhasArquivo linhas(log);
    QString caminho;
    executaProtegido(linhas, [&] {
        const int descritor = linhas.insere(u"Descritor"_s, 1, EstadoLinha::Preenchendo);
        const auto doc = ldo::NewLDOInicial(ctx.esquema(u"SCHEMA_LDO_INICIAL"_s));
        cabecalho(doc->Get_Descritor(), ctx, lp::Peca::LdoInicial);
        linhas.estado(descritor, EstadoLinha::Gerado);
        const auto conteudo = doc->Get_LDOConteudo();

        // The LDO law: the first of its rows.
        log.progresso(0, 1);
        {
            db::Transaction tx(dm.conexao(), leitura());
            db::Statement st(tx, sql::kLeiLdoInicial);
            auto r = st.query();
            if (r.next()) {
                const QString lei = r.isNull(0) ? QString() : r.toString(0).trimmed();
                const QDate data = r.toDate(1);
                // The number and the year of its date; nothing when either is missing.
                const QString numero = lei.isEmpty() || !data.isValid()
                                           ? QString()
                                           : lei + u"/"_s + QString::number(data.year());
                const bool semNumero = lei.isEmpty();
                // A missing date is reported only when there is a number, so the law adds one memo
                // line at most. Number 1234 dated 10/07/2023 gives "1234/2023"; 1234 without a
                // date leaves the number in the file blank.
                const bool semData = !semNumero && !data.isValid();
                const int linha = linhas.insere(u"Lei: "_s + numero, 1, EstadoLinha::Gerado);
                if (semNumero) linhas.memo(kSemLeiLdo);
                if (semData) linhas.memo(erroLeiSemData(lei));
                if (semNumero || semData) linhas.estado(linha, EstadoLinha::Problemas);
                // Added even when the number is blank; no element is added when the query finds no
                // row.
                const auto l = conteudo.Get_Legislacao().Add();
                l.Set_Tipo(u"03"_s);
                l.Set_Numero(numero);
            } else {
                linhas.insere(u"Leis/Decretos"_s, 1, EstadoLinha::Problemas);
                linhas.memo(u"ERRO: Lei da LDO não cadastrada!"_s);
            }
        }

        // The program count.
        dm.Sumario = {};
        // Loads `dm.CdsPrograma` for programasPriorizados further down and sets the count, so it
        // must follow the reset of the summary; in the other order the count would be lost.
        RETORNA_LDOINICIAL(dm, ctx.inicioExercicio());
        linhas.insere(u"Quantidade de Programas: "_s + QString::number(dm.Sumario.qtdProgramas), 1,
                      EstadoLinha::Gerado);
        conteudo.Get_SumarioLDO().Set_QuantidadeProgramas(dm.Sumario.qtdProgramas);

        preencheMetasFiscais(conteudo.Get_MetasFiscais(),
                             metasFiscais(dm.conexao(), pastaDados, VarianteLdo::Inicial, linhas));
        programasPriorizados(conteudo, dm, linhas);
        const QString destino = ctx.caminho(arquivo);
        salvaDocumento(doc.document(), destino, arquivo, log);
        caminho = destino;
    });
    return caminho;
}

QString LDO_ATUAL(const ContextoPlanejamento& ctx, TdmInicial& dm, const QString& pastaDados,
                  ILogPlanejamento& log) {
    namespace ldo = lp::ldoatualizada;
    // Without a quadrimester in the context the file counts as the first one, which also selects
    // the special start date below.
    const Quadrimestre q = ctx.quadrimestre.value_or(Quadrimestre::Primeiro);
    const QString arquivo = nomeArquivoLdoAtualizado(q, ctx.ano);
    LinhasArquivo linhas(log);
    QString caminho;
    executaProtegido(linhas, [&] {
        // The LDO law: without its number this file is not begun.
        QString leiLdo;
        QDate vigencia;
        {
            db::Transaction tx(dm.conexao(), leitura());
            db::Statement st(tx, sql::kLeiLdoAtual);
            auto r = st.query();
            if (r.next()) {
                leiLdo = r.isNull(1) ? QString() : r.toString(1).trimmed();
                vigencia = r.toDate(2);
            }
        }
        // Covers both no row and a blank number. The return leaves only the lambda, so LDO_ATUAL
        // answers an empty path and nothing is saved.
        if (leiLdo.isEmpty()) {
            log.alteraLabel(arquivo);
            log.progresso(0, 0);
            linhas.insere(u"Lei da LDO"_s, 0, EstadoLinha::Problemas);
            linhas.memo(u"Lei da LDO não informada..."_s);
            return;
        }

        // The period: the first quadrimester starts at the LDO law's start of
        // validity (1 January when it has none).
        QDate inicio = ctx.inicioQuadrimestre;
        // The warning is held back because the Descritor row is not inserted yet; it is written as
        // a memo line once that row exists.
        QStringList avisosPeriodo;
        // Only the first quadrimester departs from the context's start. A law valid from
        // 15/07/2023 makes the first quadrimester of 2024 begin on that day, and the law and
        // program queries below get that earlier date.
        if (q == Quadrimestre::Primeiro) {
            inicio = vigencia;
            if (!vigencia.isValid()) {
                inicio = ctx.inicioExercicio();
                avisosPeriodo << u"ERRO: A data de início de vigência da Lei da LDO "_s + leiLdo +
                                     u" não foi informada! O 1º quadrimestre foi considerado a partir de "_s +
                                     inicio.toString(u"dd/MM/yyyy"_s) + u"."_s;
            }
        }

        log.alteraLabel(arquivo);
        log.processaEventos();
        const int descritor = linhas.insere(u"Descritor"_s, 1, EstadoLinha::Preenchendo);
        const auto doc = ldo::NewLDOAtualizada(ctx.esquema(u"SCHEMA_LDO_ATUALIZADA"_s));
        const auto d = doc->Get_Descritor();
        cabecalho(d, ctx, lp::Peca::LdoAtualizada);
        d.Set_MesExercicio(ctx.mes());
        log.progresso(1, 1);
        linhas.estado(descritor, EstadoLinha::Gerado);
        for (const QString& a : avisosPeriodo)
            linhas.memo(a);
        const auto conteudo = doc->Get_LDOConteudoAtualizado();

        // The laws of the period.
        {
            std::vector<LeiPlanejamento> leis;
            {
                db::Transaction tx(dm.conexao(), leitura());
                db::Statement st(tx, sql::kLeisLdoPeriodo);
                // Uses the adjusted `inicio`, not the context's start, and so does the program
                // list further down, so that both cover the same period.
                st.bindAll({inicio, ctx.corte});
                for (auto r = st.query(); r.next();)
                    leis.push_back(leiDe(r));
            }
            const int n = static_cast<int>(leis.size());
            const int linha = linhas.insere(u"Legislacao"_s, n, EstadoLinha::Gerado);
            int posicao = 0;
            bool problema = false;
            for (const LeiPlanejamento& l : leis) {
                const auto item = conteudo.Get_Legislacao().Add();
                item.Set_Tipo(u"03"_s);
                // The text for a missing number depends on the law's module: ALT names the
                // alteration's code, left blank when it is NULL, and any other module gets the LDO
                // text. numeroLei receives it ready made and answers the number and the memo
                // lines.
                const QString semNumero =
                    l.modulo == u"ALT" ? u"ERRO: O Numero da Lei de Alteração do cadastro com o código "_s +
                                             (l.codigo ? QString::number(*l.codigo) : QString()) +
                                             u" não foi informada! Entre no módulo PPA/LDO no menu Alteração "
                                             u"> 01 - Alterações "
                                             u"clique no botão \"Cad.Leis\" e informe!"_s
                                       : kSemLeiLdo;
                const NumeroLei numero = numeroLei(l, ctx.ano, semNumero, true);
                item.Set_Numero(numero.texto);
                for (const QString& m : numero.memo)
                    linhas.memo(m);
                // One bad law marks the whole section, and a good law after it does not clear the
                // mark. The state is written once, after the loop.
                problema = problema || numero.problema;
                log.progresso(++posicao, n);
            }
            if (problema) linhas.estado(linha, EstadoLinha::Problemas);
        }

        // The program count.
        {
            log.progresso(1, 1);
            const int linha = linhas.insere(u"SumarioLDOAtualizado"_s, 1, EstadoLinha::Preenchendo);
            dm.Sumario = {};
            // Besides the count it leaves the program rows in `dm`, which programasPriorizados
            // writes further down.
            dm.RETORNA_PROGRAMA(u"LDO"_s, TipoLista::Quadrimestre,
                                {inicio, ctx.corte, ctx.inicioExercicio()});
            conteudo.Get_SumarioLDO().Set_QuantidadeProgramas(dm.Sumario.qtdProgramas);
            linhas.estado(linha, EstadoLinha::Gerado);
        }

        preencheMetasFiscais(conteudo.Get_MetasFiscais(),
                             metasFiscais(dm.conexao(), pastaDados, VarianteLdo::Atualizada, linhas));
        programasPriorizados(conteudo, dm, linhas);
        const QString destino = ctx.caminho(arquivo);
        salvaDocumento(doc.document(), destino, arquivo, log);
        caminho = destino;
    });
    return caminho;
}

} // namespace voxa::planning
