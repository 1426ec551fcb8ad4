// The planning cadastre file (see CadastroPlanejamento.h).
#include "planning/cadastro/CadastroPlanejamento.h"

#include "layouts/planning/CadastroPlanejamento.h"
#include "layouts/planning/Leiautes.h"
#include "planning/ArquivoProtegido.h"
#include "planning/Sql.h"
#include "planning/cadastro/CadastroRegras.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning {

namespace cad = layouts::planejamento::cadastro;
using namespace cadastro;

namespace {

// Builds the planning cadastre document in memory from database rows and saves it in one step at
// the end. CADASTRO_PLANEJAMENTO runs escreveCadastro under protection; escreveCadastro fills the
// descriptor, then either the two initial laws or the legislation, program, action and indicator
// lists, according to the kind. The lists come from `dm`, whose tables must be loaded by its
// RETORNA_ calls before the sections read them. Each section reports through a Secao, which holds
// one log row and remembers whether a problem was seen. Data problems only add memo lines, so the
// work still goes on to the save.
struct RegistroPrograma {
    QString tipo;
    QString classif;
};

// One section of the file: its log row, the problems found while filling it.
// The rows go through `linhas`, so a failure marks the section being filled.
class Secao {
public:
    // Opens the section's log row at once, in the filling state, and keeps its number so that
    // later state changes reach this row even after other rows are added.
    Secao(LinhasArquivo& linhas, const QString& descricao, int total)
        : linhas_(linhas)
        , total_(total) {
        linha_ = linhas_.insere(descricao, total, EstadoLinha::Preenchendo);
    }
    // Adds the memo line and sets the flag that encerra reads. The flag is not cleared again, so
    // one problem in one record decides the final state of the whole section.
    void problema(const QString& linhaMemo) {
        linhas_.memo(linhaMemo);
        comProblemas_ = true;
    }
    void problemas(const QStringList& linhas) {
        for (const QString& l : linhas)
            problema(l);
    }
    void avanca() { linhas_.log().progresso(++posicao_, total_); }
    void preenchendo() { linhas_.estado(linha_, EstadoLinha::Preenchendo); }
    // Must be called by the filling code when the section is done: no destructor does it, so a
    // section left by an exception or a cancel gets neither Gerado nor Problemas from here.
    void encerra() { linhas_.estado(linha_, comProblemas_ ? EstadoLinha::Problemas : EstadoLinha::Gerado); }

private:
    LinhasArquivo& linhas_;
    int total_ = 0;
    int linha_ = -1;
    int posicao_ = 0;
    bool comProblemas_ = false;
};

void legislacaoComDatas(const cad::TXMLLegislacaoMunicipalComDatas_t_aux& l, const QString& tipo,
                        const QString& numero, const QDate& publicacao, const QDate& vigencia) {
    l.Set_Tipo(tipo);
    l.Set_Numero(numero);
    l.Set_DataPublicacao(publicacao);
    l.Set_DataVigencia(vigencia);
}

// The budget and LDO laws of the initial cadastre.
void leisIniciais(db::Connection& con, const cad::DocumentoCadastroPlanejamento& doc, LinhasArquivo& log) {
    Secao secao(log, u"Leis/Decretos"_s, 2);
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    {
        db::Statement st(tx, sql::kLeiOrcamento);
        auto r = st.query();
        // These stay null when the query finds no row, so both date checks below then add their
        // memo lines, and that is how a missing budget law shows up in the log.
        QDate publicacao, vigencia;
        if (r.next()) {
            const QDate dtLei = r.toDate(1);
            // Year 0 stands for an unknown date. With number 123 and no date, numeroAto gives
            // "123/" and errosNumeroAto adds the memo line for the missing year.
            const int ano = dtLei.isValid() ? dtLei.year() : 0;
            publicacao = r.toDate(2);
            vigencia = r.toDate(3);
            const auto item = doc->Get_LeisDecretos().Add();
            legislacaoComDatas(item.Get_Legislacao(), u"03"_s, numeroAto(r.toString(0), ano), publicacao,
                               vigencia);
            item.Set_Descricao(u"Lei Orçamentária Anual - Inicial"_s);
            secao.problemas(errosNumeroAto(r.toString(0), ano, u"Lei Orçamentária Anual"_s));
        }
        if (dataInvalida(vigencia))
            secao.problema(u"MÓDULO ORÇAMENTO: DATA DE VIGÊNCIA DA LEI ORÇAMENTÁRIA INVÁLIDA!"_s);
        if (dataInvalida(publicacao))
            secao.problema(u"MÓDULO ORÇAMENTO: DATA DE PUBLICAÇÃO DA LEI ORÇAMENTÁRIA INVÁLIDA!"_s);
        secao.avanca();
    }
    {
        db::Statement st(tx, sql::kLeiLdo);
        auto r = st.query();
        // Here the date checks sit inside the row test, because a missing LDO law has its own memo
        // line in the else branch.
        if (r.next()) {
            const QDate dtLei = r.toDate(3);
            const int ano = dtLei.isValid() ? dtLei.year() : 0;
            const QDate publicacao = r.toDate(4);
            const QDate vigencia = r.toDate(5);
            const auto item = doc->Get_LeisDecretos().Add();
            legislacaoComDatas(item.Get_Legislacao(), u"03"_s, numeroAto(r.toString(2), ano), publicacao,
                               vigencia);
            item.Set_Descricao(u"Lei de Diretrizes Orçamentárias - Inicial"_s);
            secao.problemas(errosNumeroAto(r.toString(2), ano, u"Lei de Diretrizes Orçamentárias"_s));
            if (dataInvalida(vigencia))
                secao.problema(
                    u"MÓDULO PPA/LDO: DATA DE VIGÊNCIA DA LEI DE DIRETRIZES ORÇAMENTÁRIAS (LDO) INVÁLIDA!"_s);
            if (dataInvalida(publicacao))
                secao.problema(
                    u"MÓDULO PPA/LDO: DATA DE PUBLICAÇÃO DA LEI DE DIRETRIZES ORÇAMENTÁRIAS (LDO) INVÁLIDA!"_s);
        } else {
            secao.problema(u"MÓDULO PPA/LDO: LEI DA LDO NÃO INFORMADA!"_s);
        }
        secao.avanca();
    }
    secao.encerra();
}

// Reads the laws for a resend into the same row type that PREPARA_LEGISLACAO returns, so
// escreveCadastro can use one loop for both. `modulo` is left empty: escreveCadastro passes it
// only to errosLegislacao, and that check is skipped for a resend.
std::vector<LinhaLegislacao> legislacaoReenvio(db::Connection& con) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kLegislacaoReenvio);
    std::vector<LinhaLegislacao> r;
    for (auto rows = st.query(); rows.next();)
        r.push_back({.lei = rows.toString(0).trimmed(),
                     .anoLei = rows.toString(1).trimmed().toInt(),
                     .tipo = rows.toString(2).trimmed(),
                     .dtPubl = rows.toDate(3),
                     .vigIni = rows.toDate(4),
                     .historico = rows.toString(5),
                     .modulo = {}});
    return r;
}

// Maps the trimmed program number to its type and classification. The lookup in escreveCadastro is
// by exact text, so spaces left on the key would make programs look unregistered. If a number
// comes twice, the later row replaces the earlier one.
QHash<QString, RegistroPrograma> registroProgramas(db::Connection& con) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kRegistroProgramas);
    QHash<QString, RegistroPrograma> r;
    for (auto rows = st.query(); rows.next();)
        r.insert(rows.toString(0).trimmed(), {rows.toString(1).trimmed(), rows.toString(2).trimmed()});
    return r;
}

// Used for both the programs' own indicators and the CadastroIndicadores groups. Text problems go
// into the caller's list and are not shown until the caller reports them.
void indicador(const cad::TXMLIndicador_t& i, const QString& codigo, const QString& nome,
               const QString& unidade, const QString& onde, QStringList& problemas) {
    i.Set_CodigoIndicador(codigo);
    i.Set_NomeIndicador(textoArquivo(nome, kLimiteIndicador, onde, problemas));
    i.Set_UnidadeMedida(textoArquivo(unidade, kLimiteIndicador, onde, problemas));
}

QString escreveCadastro(const ContextoPlanejamento& ctx, TipoCadastro tipo, TdmInicial& dm,
                        LinhasArquivo& linhas) {
    ILogPlanejamento& log = linhas.log();
    db::Connection& con = dm.conexao();
    // 1. Court codes of the indicators.
    dm.VERIFICA_CODTCE();

    // 2. File name and period.
    const QString arquivo = nomeArquivoCadastro(tipo, ctx.quadrimestre, ctx.ano);
    log.alteraLabel(arquivo);
    const Periodo periodo{ctx.inicioQuadrimestre, ctx.corte, ctx.inicioExercicio()};

    // 3. Header.
    const auto doc = cad::NewCadastroPlanejamento(ctx.esquema(u"SCHEMA_CADASTRO_PLANEJAMENTO"_s));
    {
        Secao secao(linhas, u"Descritor"_s, 1);
        const auto d = doc->Get_Descritor();
        layouts::planejamento::preencheDescritor(
            d, {ctx.ano,
                QString::fromLatin1(
                    layouts::planejamento::leiaute(layouts::planejamento::Peca::Cadastro).tipoDocumento),
                ctx.entidade, ctx.municipio, ctx.dia});
        log.pontoDeCancelamento();
        // Two different failures are told apart: no PPA law at all, and a law whose first year
        // cicloOrcamento does not accept. In both cases CicloOrcamento is left unset and the
        // section ends with problems.
        const std::optional<int> anoIni = dm.anoInicialPpa();
        if (!anoIni)
            secao.problema(
                u"MÓDULO PPA/LDO: LEI DO PPA NÃO INFORMADA! O CICLO ORÇAMENTÁRIO NÃO FOI GERADO."_s);
        else if (const auto ciclo = cicloOrcamento(*anoIni))
            d.Set_CicloOrcamento(QString::number(*ciclo));
        else
            secao.problema(u"MÓDULO PPA/LDO: ANO INICIAL DO PPA ("_s + QString::number(*anoIni) +
                           u") INVÁLIDO! O CICLO ORÇAMENTÁRIO NÃO FOI GERADO."_s);
        secao.encerra();
    }

    QStringList problemasTexto;
    // Moves the collected text problems into the given section and empties the list. Without the
    // clear, lines of one program would be repeated under the next one and under later sections.
    auto relataTexto = [&](Secao& secao) {
        secao.problemas(problemasTexto);
        problemasTexto.clear();
    };

    // 4 to 6. Legislation.
    if (tipo == TipoCadastro::Inicial) {
        leisIniciais(con, doc, linhas);
    } else {
        const bool reenvio = tipo == TipoCadastro::Reenvio;
        // The resend query takes no dates, while the quadrimester's list is bounded by the
        // period's start and end.
        const std::vector<LinhaLegislacao> leis =
            reenvio ? legislacaoReenvio(con) : dm.PREPARA_LEGISLACAO(periodo.inicio, periodo.fim);
        Secao secao(linhas, u"Legislacao"_s, static_cast<int>(leis.size()));
        for (const LinhaLegislacao& l : leis) {
            const auto item = doc->Get_LeisDecretos().Add();
            legislacaoComDatas(item.Get_Legislacao(), l.tipo, numeroAto(l.lei, l.anoLei), l.dtPubl, l.vigIni);
            QStringList problemas = errosNumeroAto(l.lei, l.anoLei, descricaoAto(l.tipo, l.historico));
            // The description goes through textoSemControle, not textoArquivo, so accents stay and
            // nothing is cut. The record is named by kind and number, for example "Lei 45/2024"
            // for kind 03, and a line found here lands in the same list as the number checks.
            item.Set_Descricao(textoSemControle(
                l.historico, descricaoAto(l.tipo, {}) + u" "_s + numeroAto(l.lei, l.anoLei), problemas));
            secao.problemas(problemas);
            // For a resend `modulo` is empty, and errosLegislacao would then word a bad date as
            // one of the MÓDULO CONTAS.
            if (!reenvio)
                secao.problemas(
                    errosLegislacao(l.modulo, l.tipo, numeroAto(l.lei, l.anoLei), l.vigIni, l.dtPubl));
            secao.avanca();
        }
        secao.encerra();
    }

    // 7. The lists of the quadrimester or of the resend.
    dm.Sumario = {};
    log.pontoDeCancelamento();
    if (tipo != TipoCadastro::Inicial) {
        const TipoLista lista = tipo == TipoCadastro::Reenvio ? TipoLista::Reenvio : TipoLista::Quadrimestre;
        // These three calls load the tables in `dm` that steps 8 to 10 read, all with the same
        // list kind and period, so they must come first.
        dm.RETORNA_PROGRAMA(u"CADASTRO"_s, lista, periodo);
        log.pontoDeCancelamento();
        dm.RETORNA_ACAO(lista, periodo);
        dm.RETORNA_CAD_INDICADOR(lista, periodo);

        // 8. Programs.
        {
            const int n = static_cast<int>(dm.CdsPrograma.size());
            Secao secao(linhas, u"Programa"_s, n);
            const QHash<QString, RegistroPrograma> registro = registroProgramas(con);
            // A resend in the initial package takes the indicators as of the
            // exercise's start; otherwise as of the quadrimester's end.
            const TipoLista metas = tipo == TipoCadastro::Reenvio && !ctx.quadrimestre
                                        ? TipoLista::Inicial
                                        : TipoLista::Quadrimestre;
            // The program list is kept: the indicator list refers to it.
            const std::vector<LinhaPrograma> programas = dm.CdsPrograma;
            // Every program's indicators, read at once.
            const MetasPorPrograma indicadores =
                programas.empty() ? MetasPorPrograma{} : dm.RETORNA_META_PPA(metas, periodo);
            // A named empty list lets `metasDoPrograma` below be a reference in both cases; a
            // temporary in its place would force a copy of the indicators for each program that
            // has them.
            const std::vector<LinhaMetaPPA> semIndicadores;
            for (const LinhaPrograma& p : programas) {
                log.pontoDeCancelamento();
                secao.preenchendo();
                const auto prog = doc->Get_Programa().Add();
                prog.Set_NumeroPrograma(p.programa);
                const auto reg = registro.constFind(p.programa);
                // A program missing from the register gets neither type nor classification in the
                // file, only a memo line. A registered one is checked field by field, so it can
                // have a blank type and still get its classification.
                if (reg != registro.constEnd()) {
                    if (const auto t = tipoPrograma(reg->tipo))
                        prog.Set_TipoPrograma(*t);
                    else
                        secao.problema(u"Tipo do Programa nº "_s + p.programa + u" inválido!!!"_s);
                    // A blank classification is reported in two memo lines and written as "0",
                    // whereas a blank type leaves its element unset.
                    if (reg->classif.isEmpty()) {
                        secao.problema(u"Classificação do Programa nº "_s + p.programa +
                                       u" não informado!!!"_s);
                        secao.problema(u"Entre no Módulo PPA/LDO clique no \"Menu Tabelas Auxiliares > 5 - "
                                       u"Programas\" e efetue o acerto!!!"_s);
                        prog.Set_ClassificacaoPrograma(u"0"_s);
                    } else {
                        prog.Set_ClassificacaoPrograma(reg->classif);
                    }
                } else {
                    secao.problema(u"Tipo do Programa nº "_s + p.programa + u" não encontrado!!!"_s);
                }
                const QString onde = u"Programa "_s + p.programa;
                const QString nome = textoArquivo(p.nome, kLimiteNome, onde, problemasTexto);
                prog.Set_NomePrograma(nome);
                prog.Set_ObjetivoPrograma(textoArquivo(p.objetivo, kLimiteObjetivo, onde, problemasTexto));
                if (p.objetivo.trimmed().isEmpty())
                    secao.problema(u"MÓDULO PPA:OBJETIVO DO PROGRAMA NÃO INFORMADO - PROGRAMA:"_s +
                                   p.programa + u"-"_s + p.nome);
                prog.Set_JustificativaPrograma(
                    textoArquivo(p.justificativa, kLimiteJustificativa, onde, problemasTexto));
                if (p.justificativa.trimmed().isEmpty())
                    secao.problema(u"MÓDULO PPA:JUSTIFICATIVA DO PROGRAMA NÃO INFORMADO - PROGRAMA:"_s +
                                   p.programa + u"-"_s + p.nome);
                const auto doPrograma = indicadores.find(p.codprog);
                const std::vector<LinhaMetaPPA>& metasDoPrograma =
                    doPrograma == indicadores.end() ? semIndicadores : doPrograma->second;
                for (const LinhaMetaPPA& m : metasDoPrograma)
                    indicador(prog.Get_Indicador().Add(), m.codtce, m.indicador, m.unidade,
                              onde + u", indicador "_s + QString::number(m.codmeta), problemasTexto);
                // The program still gets one indicator element, with blank name and unit and no
                // code set, next to the memo line.
                if (metasDoPrograma.empty()) {
                    secao.problema(u"MÓDULO PPA: NÃO EXISTE INDICADOR CADASTRADO PARA O PROGRAMA "_s +
                                   p.programa);
                    const auto vazio = prog.Get_Indicador().Add();
                    vazio.Set_NomeIndicador(QString());
                    vazio.Set_UnidadeMedida(QString());
                }
                relataTexto(secao);
                secao.avanca();
            }
            secao.encerra();
        }

        // 9. Actions.
        {
            const int n = static_cast<int>(dm.CdsAcao.size());
            Secao secao(linhas, u"Ações"_s, n);
            for (const LinhaAcao& a : dm.CdsAcao) {
                log.pontoDeCancelamento();
                const QString onde = u"Projativ "_s + a.projativ;
                const auto acao = doc->Get_Acao().Add();
                const auto governo = acao.Get_AcaoGoverno();
                governo.Set_NumeroAcao(a.projativ);
                governo.Set_TipoAcao(a.tipoAcao);
                // The limit -1 turns off the cut, so action texts go in at full length.
                acao.Set_NomeAcao(textoArquivo(a.nome, -1, onde, problemasTexto));
                // The converted texts are kept in variables because errosAcao compares them with
                // the stored ones: a stored text that conversion empties gets another message than
                // one never filled in.
                const QString indicadorArq = textoArquivo(a.indicador, -1, onde, problemasTexto);
                const QString unidadeArq = textoArquivo(a.unidade, -1, onde, problemasTexto);
                acao.Set_MetaAcao(indicadorArq);
                acao.Set_UnidadeMedidaAcao(unidadeArq);
                secao.problemas(errosAcao(a.projativ, indicadorArq, a.indicador, unidadeArq, a.unidade));
                relataTexto(secao);
                secao.avanca();
            }
            secao.encerra();
        }

        // 10. New indicators of programs not in the file.
        {
            const int n = static_cast<int>(dm.CdsCadIndicador.size());
            Secao secao(linhas, u"CadastroIndicadores"_s, n);
            // The parent list gives one group per entry, and the inner loop goes through the
            // indicators again to pick that program's. An indicator whose program is not in the
            // parent list is neither written nor counted by the bar.
            for (const QString& programa : dm.CdsCadIndicadorPai) {
                log.pontoDeCancelamento();
                const auto grupo = doc->Get_CadastroIndicadores().Add();
                grupo.Set_NumeroPrograma(programa);
                for (const LinhaCadIndicador& i : dm.CdsCadIndicador) {
                    if (i.numeroPrograma != programa) continue;
                    indicador(
                        grupo.Get_Indicador().Add(), i.codigoIndicador, i.nomeIndicador, i.unidadeMedida,
                        u"Programa "_s + programa + u", indicador "_s + i.codigoIndicador, problemasTexto);
                    secao.avanca();
                }
            }
            relataTexto(secao);
            secao.encerra();
        }
    }

    // 11. Save: into a temporary file renamed into place when complete.
    log.pontoDeCancelamento();
    const QString caminho = ctx.caminho(arquivo);
    // The path is returned only if this call comes back; a failed save leaves as an exception.
    salvaDocumento(doc.document(), caminho, arquivo, log);
    return caminho;
}

} // namespace

QString CADASTRO_PLANEJAMENTO(const ContextoPlanejamento& ctx, TipoCadastro tipo, TdmInicial& dm,
                              ILogPlanejamento& log) {
    LinhasArquivo linhas(log);
    QString caminho;
    // `caminho` is assigned only when escreveCadastro returns normally, so it stays empty when the
    // protected run ends on an error.
    executaProtegido(linhas, [&] { caminho = escreveCadastro(ctx, tipo, dm, linhas); });
    return caminho;
}

} // namespace voxa::planning
