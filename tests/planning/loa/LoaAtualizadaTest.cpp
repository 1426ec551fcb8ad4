// The updated LOA file and its alteration demonstrative: the golden files of
// the first quadrimester (no decree up to its cut-off: the negative
// declaration) and of the second (legislation, both program lists, Quadro
// Anexo 18), the log rows and their states, the legislation's order with and
// without a budget law, SOMA_METAS, the missing percentage and decrees whose
// launches all fall on 'EX' lines; the program query that fails; the
// program count with a budget line without a program.
#include "FixtureLoa.h"
#include "FixturePlanejamento.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "planning/loa/LoaAtualizada.h"
#include "planning/visualiza/LeitorPlanejamento.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

struct ExecucaoAtualizada {
    QTemporaryDir dir;
    LogPlanejamentoMemoria log;
    QString caminho;
    QString xml;
};

void executa(test::TestDatabase& banco, ExecucaoAtualizada& e, Quadrimestre q = Quadrimestre::Segundo,
             bool somaMetas = true) {
    TdmInicial dm(banco.connection());
    ContextoPlanejamento ctx = test::contextoPlanejamento(Pacote::Atualizado, q, e.dir.path());
    ctx.somaMetas = somaMetas;
    e.caminho = loa::LOA_ATUAL(ctx, dm, e.log);
    if (!e.caminho.isEmpty()) e.xml = QString::fromLatin1(test::conteudo(e.caminho));
}

// The Legislacao list (before the summary) as "Tipo numero".
QStringList legislacao(const QString& documento) {
    const QString xml = documento.left(documento.indexOf(u"<SumarioLOA>"_s));
    static const QRegularExpression re(
        uR"re(<Legislacao Tipo="(\d+)">\s*<aux:Numero>([^<]*)</aux:Numero>)re"_s);
    QStringList r;
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        r << m.captured(1) + u" "_s + m.captured(2);
    }
    return r;
}

struct Linha {
    QString descricao;
    EstadoLinha estado;
};

void confereLinhas(const LogPlanejamentoMemoria& log, const std::vector<Linha>& linhas) {
    ASSERT_EQ(log.linhas.size(), linhas.size());
    for (size_t i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(linhas[i].descricao.toStdString());
        EXPECT_EQ(log.linhas[i].descricao, linhas[i].descricao);
        EXPECT_EQ(log.linhas[i].estado, linhas[i].estado);
    }
}

TEST(LoaAtualizada, ArquivosDeReferencia) {
    const struct {
        const char* nome;
        Quadrimestre q;
        QString arquivo;
        QString golden;
    } casos[] = {
        {"primeiro quadrimestre", Quadrimestre::Primeiro, u"AUDESP_LOA_ATUALIZADO_2017_01QUAD_A.XML"_s,
         u"planning/loa_atualizada_01quad_gerador.xml"_s},
        {"segundo quadrimestre", Quadrimestre::Segundo, u"AUDESP_LOA_ATUALIZADO_2017_02QUAD_A.XML"_s,
         u"planning/loa_atualizada_02quad_gerador.xml"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoLoa();
        ExecucaoAtualizada e;
        executa(banco, e, c.q);
        EXPECT_EQ(e.caminho, QDir(e.dir.path()).filePath(c.arquivo));
        ASSERT_FALSE(e.xml.isEmpty());
        EXPECT_TRUE(test::parsesAsXml(e.xml.toLatin1()));
        EXPECT_TRUE(test::matchesGolden(e.xml.toLatin1(), c.golden));
        EXPECT_EQ(e.log.label, c.arquivo);
    }
}

TEST(LoaAtualizada, DeclaracaoNegativaSemDecretoAteOCorte) {
    auto banco = test::bancoLoa();
    ExecucaoAtualizada e;
    executa(banco, e, Quadrimestre::Primeiro);
    confereLinhas(e.log,
                  {{u"Descritor"_s, EstadoLinha::Gerado}, {u"DeclaracaoNegativa"_s, EstadoLinha::Gerado}});
    EXPECT_TRUE(e.xml.contains(u"<DeclaracaoNegativa>Nenhum dado a declarar</DeclaracaoNegativa>"_s));
    EXPECT_FALSE(e.xml.contains(u"LOAConteudoAtualizado"_s));
    EXPECT_TRUE(e.log.memo.isEmpty());

    // A decree launched on the cut-off day itself counts.
    auto noCorte = test::bancoLoa(u"UPDATE CADDECRETO SET DTLAN = '2017-04-30' WHERE DECRETO = '9';"_s);
    ExecucaoAtualizada c;
    executa(noCorte, c, Quadrimestre::Primeiro);
    EXPECT_FALSE(c.xml.contains(u"DeclaracaoNegativa"_s));
    EXPECT_EQ(legislacao(c.xml), (QStringList{u"03 500/2016"_s, u"03 410/2017"_s, u"06 9/2017"_s}));
}

// The rows of the second quadrimester: the continued programs with the type
// 'X' program and the program without indicator, the non-continued with the
// line of unknown court codes; the three rows of Quadro Anexo 18.
TEST(LoaAtualizada, LinhasDoLogNoSegundoQuadrimestre) {
    auto banco = test::bancoLoa();
    ExecucaoAtualizada e;
    executa(banco, e);
    confereLinhas(e.log, {
                             {u"Descritor"_s, EstadoLinha::Gerado},
                             {u"Legislacao"_s, EstadoLinha::Gerado},
                             {u"SumarioLOA"_s, EstadoLinha::Gerado},
                             {u"ProgramaContinuadoLOA"_s, EstadoLinha::Problemas},
                             {u"ProgramaNaoContinuadoLOA"_s, EstadoLinha::Problemas},
                             {u"Quadro18-ReceitaPrevista"_s, EstadoLinha::Gerado},
                             {u"Quadro18-PercentualAutorizadoSuplementacao"_s, EstadoLinha::Gerado},
                             {u"Quadro18-DemonstrativoAltOrc"_s, EstadoLinha::Gerado},
                         });
    EXPECT_EQ(e.log.memo,
              (QStringList{
                  u"MODULO CONTAS:(PROGRAMA) 0011 NÃO POSSUI INDICADOR NA LDO."_s,
                  u"Tipo do Programa n.º 0020 inválido (X)!!! Enviado como Programa Continuado."_s,
                  u"MODULO CONTAS:(PROGRAMA) 0020 NÃO POSSUI INDICADOR NA LDO."_s,
                  u"Classificação da Unidade Gestora e/ou Unidade Orçamentária não pode ser vazia"_s,
                  u"MODULO CONTAS:(PROGRAMA) 0012 NÃO POSSUI INDICADOR NA LDO."_s,
              }));
}

// By year, then number as text; the budget law once although decree 16's
// law is the budget law; without a budget law the decrees alone.
TEST(LoaAtualizada, LegislacaoPorAnoENumero) {
    {
        auto banco = test::bancoLoa();
        ExecucaoAtualizada e;
        executa(banco, e);
        EXPECT_EQ(legislacao(e.xml), (QStringList{u"03 500/2016"_s, u"06 15/2017"_s, u"06 16/2017"_s,
                                                  u"03 400/2017"_s, u"03 410/2017"_s, u"06 9/2017"_s}));
    }
    {
        auto banco = test::bancoLoa(u"DELETE FROM PARAMORC;"_s);
        ExecucaoAtualizada e;
        executa(banco, e);
        EXPECT_EQ(legislacao(e.xml), (QStringList{u"06 15/2017"_s, u"06 16/2017"_s, u"06 9/2017"_s}));
        EXPECT_TRUE(
            e.log.memo.contains(u"PERCENTUAL AUTORIZADO PARA SUPLEMENTAÇÃO NÃO INFORMADO, ENTRE NO MÓDULO "
                                u"ORÇAMENTO > PARAMETROS > ORÇAMENTARIO E EFETUE A CORREÇÃO."_s));
        EXPECT_TRUE(
            e.xml.contains(u"<PercentualAutorizadoSuplementacao>0</PercentualAutorizadoSuplementacao>"_s));
        EXPECT_EQ(e.log.linha(u"Quadro18-PercentualAutorizadoSuplementacao"_s)->estado,
                  EstadoLinha::Problemas);
    }
}

// Two PPA actions with goals 10 and 5 in the classification of program
// 0001: 15 with SOMA_METAS, the first action's 10 without.
TEST(LoaAtualizada, SomaDasMetas) {
    for (const bool soma : {true, false}) {
        SCOPED_TRACE(soma ? "SOMA_METAS" : "sem SOMA_METAS");
        auto banco = test::bancoLoa();
        ExecucaoAtualizada e;
        executa(banco, e, Quadrimestre::Segundo, soma);
        const qsizetype programa = e.xml.indexOf(u"<CodigoPrograma>0001</CodigoPrograma>"_s);
        ASSERT_GE(programa, 0);
        const qsizetype meta = e.xml.indexOf(u"<QuantidadeMetaFisica>"_s, programa);
        EXPECT_EQ(e.xml.mid(meta, 40), soma ? u"<QuantidadeMetaFisica>15</QuantidadeMeta"_s
                                            : u"<QuantidadeMetaFisica>10</QuantidadeMeta"_s);
    }
}

// Decrees whose launches all fall on 'EX' lines: listed in Legislacao, but
// no Quadro Anexo 18 and no rows for it.
TEST(LoaAtualizada, DecretosSoEmLinhasEX) {
    auto banco = test::bancoLoa(u"DELETE FROM DESALD WHERE NLANC <> 9;"_s);
    ExecucaoAtualizada e;
    executa(banco, e);
    ASSERT_FALSE(e.xml.isEmpty());
    EXPECT_TRUE(legislacao(e.xml).contains(u"06 15/2017"_s));
    EXPECT_FALSE(e.xml.contains(u"QuadroAnexo18"_s));
    EXPECT_FALSE(e.log.linha(u"Quadro18-ReceitaPrevista"_s));
}

// The program query failing (its table lacks a column it reads): each pass
// is reported on its own row, state 0, with the memo line and the box, and
// skipped; the demonstrative and the file are still written.
TEST(LoaAtualizada, ConsultaDeProgramasQueFalha) {
    auto banco = test::bancoLoa();
    {
        db::Transaction tx(banco.connection());
        tx.execute(u"ALTER TABLE TABPROGRAMA DROP NOME"_s);
        tx.commit();
    }
    ScriptedDialogs caixas;
    ExecucaoAtualizada e;
    executa(banco, e);
    ASSERT_FALSE(e.xml.isEmpty()) << e.log.memo.join(u'\n').toStdString();
    EXPECT_TRUE(test::parsesAsXml(e.xml.toLatin1()));
    confereLinhas(e.log, {
                             {u"Descritor"_s, EstadoLinha::Gerado},
                             {u"Legislacao"_s, EstadoLinha::Gerado},
                             {u"SumarioLOA"_s, EstadoLinha::Gerado},
                             {u"ProgramaContinuadoLOA"_s, EstadoLinha::Problemas},
                             {u"ProgramaNaoContinuadoLOA"_s, EstadoLinha::Problemas},
                             {u"Quadro18-ReceitaPrevista"_s, EstadoLinha::Gerado},
                             {u"Quadro18-PercentualAutorizadoSuplementacao"_s, EstadoLinha::Gerado},
                             {u"Quadro18-DemonstrativoAltOrc"_s, EstadoLinha::Gerado},
                         });
    ASSERT_EQ(e.log.memo.size(), 2);
    for (const QString& linha : e.log.memo) {
        EXPECT_TRUE(linha.startsWith(u"ERRO: "_s)) << linha.toStdString();
        EXPECT_TRUE(linha.contains(u"NOME"_s)) << linha.toStdString();
    }
    ASSERT_EQ(caixas.shown().size(), 2u);
    EXPECT_EQ(caixas.shown()[0].title, u"Atenção"_s);
    EXPECT_EQ(caixas.shown()[0].kind, DialogKind::Warning);
    EXPECT_FALSE(e.xml.contains(u"<ProgramaContinuadoAnual>"_s));
    EXPECT_FALSE(e.xml.contains(u"<ProgramaNaoContinuado>"_s));
    EXPECT_TRUE(e.xml.contains(u"<SumarioLOA>"_s));
    EXPECT_TRUE(e.xml.contains(u"QuadroAnexo18"_s));
}

// A budget line without a program (500.00, with a launch of 50.00 up to
// the cut-off) beside programs 0001, 0002 and 0010: it is written as a
// continued program without a code, at its appropriation, and the summary
// counts the four program elements the file holds. The file reads back as
// an updated LOA.
TEST(LoaAtualizada, QuantidadeDeProgramasContaALinhaSemPrograma) {
    auto banco = test::bancoLoa(
        u"DELETE FROM DESALD;"
        "DELETE FROM DESDIS WHERE PROGRAMA NOT IN ('0001', '0002', '0010');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA,"
        " PROJATIV, EXTRA, DOTAC, CREDITO)"
        " VALUES (20, 1, '01', '02', '01', '010201', '04', '122', NULL, '2020', 'N', 500, 'OR');"
        "INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN, IE, DECRETO) VALUES (20, 20, 50, '2017-06-10', 1, '9');"_s);
    ExecucaoAtualizada e;
    executa(banco, e);
    ASSERT_FALSE(e.xml.isEmpty()) << e.log.memo.join(u'\n').toStdString();
    EXPECT_TRUE(test::parsesAsXml(e.xml.toLatin1()));
    EXPECT_EQ(e.xml.count(u"<ProgramaContinuadoAnual>"_s) + e.xml.count(u"<ProgramaNaoContinuado>"_s), 4);
    EXPECT_TRUE(e.xml.contains(u"<QuantidadeProgramas>4</QuantidadeProgramas>"_s));

    using namespace voxa::planning::visualiza;
    const Leitura l = lePlanejamento(e.caminho, DocumentoPlanejamento::LoaAtualizada);
    ASSERT_FALSE(l.erro) << qPrintable(*l.erro);
    const Tabela& continuados = l.registro.tabela(u"ProgramaContinuadoAnual"_s);
    const Tabela& naoContinuados = l.registro.tabela(u"ProgramaNaoContinuado"_s);
    EXPECT_EQ(l.registro.valor(u"QuantidadeProgramas"_s),
              QString::number(continuados.registros.size() + naoContinuados.registros.size()));
    QStringList codigos, custos;
    for (const Registro& p : continuados.registros) {
        codigos << p.valor(u"CodigoPrograma"_s);
        custos << p.valor(u"CustoAnualPrograma"_s);
    }
    EXPECT_EQ(codigos, (QStringList{QString(), u"0002"_s}));
    EXPECT_EQ(custos.value(0), u"500.00"_s);
}

} // namespace
