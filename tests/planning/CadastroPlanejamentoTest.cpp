// The planning cadastre file: the golden files written by the writer from
// the fixture plan (initial, second quadrimester, resend), the memo lines
// and row states of its checks, the planning cycle, and the ways it ends
// without a file (a cancel at a checkpoint, a folder that cannot be written).
#include "FixturePlanejamento.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "core/writer/SalvaArquivoXml.h"
#include "planning/cadastro/CadastroPlanejamento.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

using test::conteudo;

struct Caso {
    const char* nome;
    Pacote pacote;
    std::optional<Quadrimestre> q;
    TipoCadastro tipo;
    QString arquivo;
    QString golden;
};

TEST(CadastroPlanejamento, ArquivosDeReferencia) {
    const Caso casos[] = {
        {"inicial", Pacote::Inicial, std::nullopt, TipoCadastro::Inicial,
         u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2017.XML"_s, u"planning/cadastro_inicial_gerador.xml"_s},
        {"segundo quadrimestre", Pacote::Atualizado, Quadrimestre::Segundo, TipoCadastro::Quadrimestre,
         u"AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML"_s, u"planning/cadastro_02quad_gerador.xml"_s},
        {"reenvio", Pacote::Atualizado, Quadrimestre::Segundo, TipoCadastro::Reenvio,
         u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s, u"planning/cadastro_reenvio_gerador.xml"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoPlanejamento();
        QTemporaryDir dir;
        TdmInicial dm(banco.connection());
        LogPlanejamentoMemoria log;
        const QString caminho =
            CADASTRO_PLANEJAMENTO(test::contextoPlanejamento(c.pacote, c.q, dir.path()), c.tipo, dm, log);
        EXPECT_EQ(caminho, QDir(dir.path()).filePath(c.arquivo));
        const QByteArray bytes = conteudo(caminho);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(test::parsesAsXml(bytes));
        EXPECT_TRUE(test::matchesGolden(bytes, c.golden));
        EXPECT_EQ(log.label, c.arquivo);
        EXPECT_EQ(log.linhas.front().nome, c.arquivo);
    }
}

// The rows and memo lines of the second quadrimester: the program without
// classification and the one without objective, justification and
// indicators, the action indicator of four characters and the empty unit.
TEST(CadastroPlanejamento, LinhasDoLogNoSegundoQuadrimestre) {
    auto banco = test::bancoPlanejamento();
    QTemporaryDir dir;
    TdmInicial dm(banco.connection());
    LogPlanejamentoMemoria log;
    CADASTRO_PLANEJAMENTO(test::contextoPlanejamento(Pacote::Atualizado, Quadrimestre::Segundo, dir.path()),
                          TipoCadastro::Quadrimestre, dm, log);
    const struct {
        QString descricao;
        QString regs;
        EstadoLinha estado;
    } linhas[] = {
        {u"Descritor"_s, u"1"_s, EstadoLinha::Gerado},
        {u"Legislacao"_s, u"5"_s, EstadoLinha::Gerado},
        {u"Programa"_s, u"2"_s, EstadoLinha::Problemas},
        {u"Ações"_s, u"2"_s, EstadoLinha::Problemas},
        {u"CadastroIndicadores"_s, u"1"_s, EstadoLinha::Gerado},
    };
    ASSERT_EQ(log.linhas.size(), std::size(linhas));
    for (size_t i = 0; i < std::size(linhas); ++i) {
        SCOPED_TRACE(linhas[i].descricao.toStdString());
        EXPECT_EQ(log.linhas[i].descricao, linhas[i].descricao);
        EXPECT_EQ(log.linhas[i].regs, linhas[i].regs);
        EXPECT_EQ(log.linhas[i].estado, linhas[i].estado);
    }
    const QString menu =
        u"Entre no módulo PPA/LDO no menu Tabelas Auxiliares > 06 - Projeto/Atividade/Operação Especial"_s;
    EXPECT_EQ(
        log.memo,
        (QStringList{
            u"Classificação do Programa nº 0010 não informado!!!"_s,
            u"Entre no Módulo PPA/LDO clique no \"Menu Tabelas Auxiliares > 5 - Programas\" e efetue o acerto!!!"_s,
            u"MÓDULO PPA:OBJETIVO DO PROGRAMA NÃO INFORMADO - PROGRAMA:0011-Saúde na Escola"_s,
            u"MÓDULO PPA:JUSTIFICATIVA DO PROGRAMA NÃO INFORMADO - PROGRAMA:0011-Saúde na Escola"_s,
            u"MÓDULO PPA: NÃO EXISTE INDICADOR CADASTRADO PARA O PROGRAMA 0011"_s,
            u"ERRO: Indicador da Ação (Kits) deve possuir no mínimo 5 caracteres!"_s + menu +
                u" e informe outro indicador para o (Projativ 2011)"_s,
            u"ERRO: Unidade de Medida da Ação não pode ser vazio! "_s + menu + u" - (Projativ 2011)"_s,
        }));
}

// A quadrimester with nothing new writes the header only, every row with 0
// records; without a plan law the cycle is left out with a memo line and the
// problem state on "Descritor"; a plan of 2022 is in the fifth cycle.
TEST(CadastroPlanejamento, QuadrimestreVazioECicloOrcamento) {
    const struct {
        const char* nome;
        QString extra;
        const char* ciclo; // nullptr: no element
        EstadoLinha descritor;
    } casos[] = {
        {"plano de 2014", {}, "<gen:CicloOrcamento>3</gen:CicloOrcamento>", EstadoLinha::Gerado},
        {"plano de 2022", u"UPDATE PPA_CADASTRO SET ANOINI = 2022 WHERE MODULO = 'PPA';"_s,
         "<gen:CicloOrcamento>5</gen:CicloOrcamento>", EstadoLinha::Gerado},
        {"sem lei do plano", u"DELETE FROM PPA_CADASTRO WHERE MODULO = 'PPA';"_s, nullptr,
         EstadoLinha::Problemas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoPlanejamento(c.extra);
        QTemporaryDir dir;
        TdmInicial dm(banco.connection());
        LogPlanejamentoMemoria log;
        // The first quadrimester of 2018: no law, program, action or indicator.
        auto ctx = test::contextoPlanejamento(Pacote::Atualizado, Quadrimestre::Primeiro, dir.path());
        ctx = ContextoPlanejamento::para(ctx.pacote, ctx.quadrimestre, 2018, ctx.pasta, ctx.municipio,
                                         ctx.entidade, true, ctx.dia);
        const QByteArray bytes = conteudo(CADASTRO_PLANEJAMENTO(ctx, TipoCadastro::Quadrimestre, dm, log));
        EXPECT_EQ(bytes.contains("CicloOrcamento"), c.ciclo != nullptr);
        if (c.ciclo) {
            EXPECT_TRUE(bytes.contains(c.ciclo));
        }
        EXPECT_FALSE(bytes.contains("<LeisDecretos") || bytes.contains("<Programa") ||
                     bytes.contains("<Acao"));
        ASSERT_EQ(log.linhas.size(), 5u);
        EXPECT_EQ(log.linhas[0].estado, c.descritor);
        for (size_t i = 1; i < log.linhas.size(); ++i)
            EXPECT_EQ(log.linhas[i].regs, u"0"_s);
        EXPECT_EQ(log.memo.isEmpty(), c.descritor == EstadoLinha::Gerado);
    }
}

// A cancel at any checkpoint stops the writer and leaves no file.
TEST(CadastroPlanejamento, CanceladoNaoGravaNada) {
    for (int pontos : {1, 2, 3, 5, 8}) {
        SCOPED_TRACE(pontos);
        auto banco = test::bancoPlanejamento();
        QTemporaryDir dir;
        TdmInicial dm(banco.connection());
        LogPlanejamentoMemoria log;
        int vezes = 0;
        log.aoProcessarEventos = [&] {
            if (++vezes == pontos) log.cancelar = true;
        };
        EXPECT_THROW(CADASTRO_PLANEJAMENTO(
                         test::contextoPlanejamento(Pacote::Atualizado, Quadrimestre::Segundo, dir.path()),
                         TipoCadastro::Quadrimestre, dm, log),
                     RunCancelada);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// A folder that cannot be written (its path goes through a file): the file
// ends with its memo line, the problem state on its last row and the
// warning box, no file left, and no exception for the run to stop on.
TEST(CadastroPlanejamento, PastaSemGravacaoNaoDeixaArquivo) {
    auto banco = test::bancoPlanejamento();
    QTemporaryDir dir;
    QFile bloqueio(QDir(dir.path()).filePath(u"arquivo"_s));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString pasta = QDir(dir.path()).filePath(u"arquivo/pasta"_s);
    TdmInicial dm(banco.connection());
    LogPlanejamentoMemoria log;
    ScriptedDialogs caixas;
    EXPECT_EQ(CADASTRO_PLANEJAMENTO(test::contextoPlanejamento(Pacote::Inicial, std::nullopt, pasta),
                                    TipoCadastro::Inicial, dm, log),
              QString());
    const QString falha = u"Não foi possível gravar o arquivo \""_s + pasta +
                          u"/AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2017.XML\": pasta não existe"_s;
    EXPECT_EQ(log.memo, QStringList{u"ERRO: "_s + falha});
    EXPECT_EQ(log.linhas.back().estado, EstadoLinha::Problemas);
    ASSERT_EQ(caixas.shown().size(), 1u);
    EXPECT_EQ(caixas.shown().front().text, falha);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"arquivo"_s});
}

} // namespace

namespace {

// Characters ISO-8859-1 lacks but Windows-1252 holds take their look-alikes,
// in the texts whose accents are removed (before the removal) and in the
// legislation's history.
TEST(CadastroPlanejamento, CaracteresForaDoIso88591) {
    auto banco = test::bancoPlanejamento(
        u"UPDATE TABPROGRAMA SET NOME = 'Creches “Novas” — fase 1' WHERE PROGRAMA = '0010';"
        u"UPDATE CADDECRETO SET HISTORICO = 'Crédito de 5 mil €' WHERE DECRETO = '15';"_s);
    QTemporaryDir dir;
    TdmInicial dm(banco.connection());
    LogPlanejamentoMemoria log;
    const QByteArray bytes = conteudo(CADASTRO_PLANEJAMENTO(
        test::contextoPlanejamento(Pacote::Atualizado, Quadrimestre::Segundo, dir.path()),
        TipoCadastro::Quadrimestre, dm, log));
    // The curly quotes go as straight ones typed would: removed with the
    // accents, not turned into '"' when the file is encoded.
    EXPECT_TRUE(bytes.contains("<NomePrograma>Creches  Novas  - fase 1</NomePrograma>"));
    EXPECT_TRUE(bytes.contains("<Descricao>Cr\xE9"
                               "dito de 5 mil EUR</Descricao>"));
    EXPECT_FALSE(log.memo.join(u'\n').contains(u"ISO-8859-1"_s));
}

} // namespace

namespace {

// The program register: a blank type is reported and leaves TipoPrograma
// out; a program missing from the register keeps its element, without type
// and classification, with its line.
TEST(CadastroPlanejamento, RegistroDoPrograma) {
    const struct {
        const char* nome;
        QString extra;
        QString linha;
        const char* semElemento;
    } casos[] = {
        {"tipo em branco", u"UPDATE TABPROGRAMA SET TIPO = ' ' WHERE PROGRAMA = '0010';"_s,
         u"Tipo do Programa nº 0010 inválido!!!"_s, "<TipoPrograma>1</TipoPrograma>"},
        {"fora do registro", u"DELETE FROM TABPROGRAMA WHERE PROGRAMA = '0010';"_s,
         u"Tipo do Programa nº 0010 não encontrado!!!"_s, "<ClassificacaoPrograma>0</ClassificacaoPrograma>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoPlanejamento(c.extra);
        QTemporaryDir dir;
        TdmInicial dm(banco.connection());
        LogPlanejamentoMemoria log;
        const QByteArray bytes = conteudo(CADASTRO_PLANEJAMENTO(
            test::contextoPlanejamento(Pacote::Atualizado, Quadrimestre::Segundo, dir.path()),
            TipoCadastro::Quadrimestre, dm, log));
        EXPECT_TRUE(log.memo.contains(c.linha)) << log.memo.join(u'\n').toStdString();
        EXPECT_TRUE(bytes.contains("<NumeroPrograma>0010</NumeroPrograma>"));
        EXPECT_FALSE(bytes.contains(c.semElemento));
        EXPECT_EQ(log.linha(u"Programa"_s)->estado, EstadoLinha::Problemas);
    }
}

} // namespace

namespace {

// Every text the cadastre cuts to its field's limit, with a character at
// the limit whose look-alike is longer ("EUR" for "€", "..." for "…"): the
// file holds exactly the limit, cut after the look-alike is in place, and
// the run reports no problem with the text.
TEST(CadastroPlanejamento, TextosCortadosNoLimiteDoArquivo) {
    const auto texto = [](int letras, const QString& fim) { return QString(letras, u'A') + fim; };
    const struct {
        const char* nome;
        QString extra;
        QByteArray elemento; // the element's start tag, as the file writes it
        QString valor;       // what it holds
    } casos[] = {
        {"nome do programa",
         u"UPDATE TABPROGRAMA SET NOME = '"_s + texto(99, u"€"_s) + u"' WHERE PROGRAMA = '0010';"_s,
         "<NomePrograma>", texto(99, u"E"_s)},
        {"objetivo do programa",
         u"UPDATE TABPROGRAMA SET OBJETIVO = '"_s + texto(299, u"…"_s) + u"' WHERE PROGRAMA = '0010';"_s,
         "<ObjetivoPrograma>", texto(299, u"."_s)},
        {"justificativa do programa",
         u"UPDATE PPA_PROGRAMA SET JUSTIF = '"_s + texto(998, u"€"_s) + u"' WHERE CODPROG = 10;"_s,
         "<JustificativaPrograma>", texto(998, u"EU"_s)},
        {"indicador do programa",
         u"UPDATE PPA_METAS SET DESCRICAO = '"_s + texto(99, u"…"_s) + u"' WHERE CODMETA = 2;"_s,
         "<NomeIndicador>", texto(99, u"."_s)},
        {"indicador de programa fora do arquivo",
         u"UPDATE PPA_METAS SET DESCRICAO = '"_s + texto(98, u"€"_s) + u"' WHERE CODMETA = 4;"_s,
         "<NomeIndicador>", texto(98, u"EU"_s)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoPlanejamento(c.extra);
        QTemporaryDir dir;
        TdmInicial dm(banco.connection());
        LogPlanejamentoMemoria log;
        const QByteArray bytes = conteudo(CADASTRO_PLANEJAMENTO(
            test::contextoPlanejamento(Pacote::Atualizado, Quadrimestre::Segundo, dir.path()),
            TipoCadastro::Quadrimestre, dm, log));
        ASSERT_FALSE(bytes.isEmpty()) << log.memo.join(u'\n').toStdString();
        const QByteArray esperado = c.elemento + c.valor.toLatin1() + "</" + c.elemento.mid(1);
        EXPECT_TRUE(bytes.contains(esperado)) << bytes.toStdString();
        EXPECT_FALSE(log.memo.join(u'\n').contains(u"ISO-8859-1"_s));
    }
}

// A control character in a text of the resend cadastre, where each kind has
// one record: the line names the record by its key, its section's row takes
// the problem state (not the file's last row), and the file is written
// without the character.
TEST(CadastroPlanejamento, CaractereDeControleNaLinhaDoRegistro) {
    const struct {
        const char* nome;
        QString extra;
        QString linha;
        QString memo;
    } casos[] = {
        {"programa", u"UPDATE TABPROGRAMA SET NOME = 'Gestão' || ASCII_CHAR(1) WHERE PROGRAMA = '0002';"_s,
         u"Programa"_s, u"ERRO: Programa 0002: caractere de controle U+0001"_s},
        {"ação", u"UPDATE TABPROJATIV SET NOME = 'Manutenção' || ASCII_CHAR(2) WHERE PROJATIV = '1001';"_s,
         u"Ações"_s, u"ERRO: Projativ 1001: caractere de controle U+0002"_s},
        {"lei", u"UPDATE LEGIS_AUDESP SET DESCRICAO = 'Lei' || ASCII_CHAR(3) WHERE NUMERO = '77';"_s,
         u"Legislacao"_s, u"ERRO: Lei 77/2017: caractere de controle U+0003"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoPlanejamento(c.extra);
        QTemporaryDir dir;
        TdmInicial dm(banco.connection());
        LogPlanejamentoMemoria log;
        const QByteArray bytes = conteudo(CADASTRO_PLANEJAMENTO(
            test::contextoPlanejamento(Pacote::Atualizado, Quadrimestre::Segundo, dir.path()),
            TipoCadastro::Reenvio, dm, log));
        ASSERT_FALSE(bytes.isEmpty()) << log.memo.join(u'\n').toStdString();
        EXPECT_TRUE(test::parsesAsXml(bytes));
        EXPECT_EQ(log.memo.count(c.memo + u", que o XML não admite; corrija o texto no cadastro!"_s), 1)
            << log.memo.join(u'\n').toStdString();
        EXPECT_EQ(log.linha(c.linha)->estado, EstadoLinha::Problemas);
        EXPECT_EQ(log.linhas.back().estado, EstadoLinha::Gerado) << log.linhas.back().descricao.toStdString();
    }
}

} // namespace
