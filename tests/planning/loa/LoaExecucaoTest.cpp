// The LOA item of the planning run: INICIAL writes the initial file,
// ATUALIZADO with the second quadrimester the updated file, each with its
// log rows, and the run ends with the error-log summary its memo lines call
// for.
#include "FixtureLoa.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "planning/ArquivoProtegido.h"
#include "planning/ExecucaoPlanejamento.h"
#include "planning/loa/LoaComum.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

// The 2017 environment both runs use: files go to the temporary folder.
AmbientePlanejamento ambiente2017(test::TestDatabase& banco, const QTemporaryDir& dir) {
    const QString pasta = dir.path();
    return {.conexao = banco.connection(),
            .caminho = [pasta](const QString&, const QString& chave) -> QString {
                if (chave == u"DIR2017") return pasta + u"/"_s;
                if (chave == u"SIAFI_CODIGO") return QString(29, u'X') + u"3504"_s;
                return {};
            },
            .executavelPpa = {},
            .pastaPrograma = pasta,
            .hoje = QDate(2017, 9, 5)};
}

TEST(LoaExecucao, ItemLoaNosDoisPacotes) {
    auto banco = test::bancoLoa();
    QTemporaryDir dir;
    const AmbientePlanejamento ambiente = ambiente2017(banco, dir);
    ScriptedDialogs dialogos;
    TdmInicial dm(banco.connection());
    const struct {
        const char* nome;
        Pacote pacote;
        std::optional<Quadrimestre> q;
        QString arquivo;
        QStringList linhas;
    } casos[] = {
        {"INICIAL",
         Pacote::Inicial,
         std::nullopt,
         u"AUDESP_LOA_INICIAL_2017_A.XML"_s,
         {u"Descritor"_s, u"Lei: 500/2016"_s, u"SumarioLOA"_s, u"ProgramaLOA"_s}},
        {"ATUALIZADO, segundo quadrimestre",
         Pacote::Atualizado,
         Quadrimestre::Segundo,
         u"AUDESP_LOA_ATUALIZADO_2017_02QUAD_A.XML"_s,
         {u"Descritor"_s, u"Legislacao"_s, u"SumarioLOA"_s, u"ProgramaContinuadoLOA"_s,
          u"ProgramaNaoContinuadoLOA"_s, u"Quadro18-ReceitaPrevista"_s,
          u"Quadro18-PercentualAutorizadoSuplementacao"_s, u"Quadro18-DemonstrativoAltOrc"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.clear();
        EscolhasPlanejamento e{.pacote = c.pacote, .quadrimestre = c.q};
        e.marcados[ItemLoa] = true;
        LogPlanejamentoMemoria log;
        EXPECT_EQ(executaPlanejamento(e, ambiente, dm, log), FimExecucao::ComErros);
        EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(c.arquivo)));
        QStringList linhas;
        for (const LinhaLog& l : log.linhas) {
            EXPECT_EQ(l.nome, c.arquivo);
            linhas << l.descricao;
        }
        EXPECT_EQ(linhas, c.linhas);
        ASSERT_FALSE(dialogos.shown().empty());
        EXPECT_EQ(dialogos.shown().back().text,
                  u"Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"_s);
    }
}

// A control character in one program's name is a data problem of the
// cadastre like the others: an error line naming the program by its key,
// the problem state on the "Programa" row (not on the file's last row), and
// the file written without the character; the run goes on to the LOA and
// ends with the error-log summary, the only box.
TEST(LoaExecucao, UmValorRuimNaoParaAExecucao) {
    auto banco = test::bancoLoa(
        u"UPDATE TABPROGRAMA SET NOME = 'Creches' || ASCII_CHAR(1) || 'Novas' WHERE PROGRAMA = '0010';"_s);
    QTemporaryDir dir;
    const AmbientePlanejamento ambiente = ambiente2017(banco, dir);
    ScriptedDialogs dialogos;
    TdmInicial dm(banco.connection());
    EscolhasPlanejamento e{.pacote = Pacote::Atualizado, .quadrimestre = Quadrimestre::Segundo};
    e.marcados[ItemCadastros] = true;
    e.marcados[ItemLoa] = true;
    LogPlanejamentoMemoria log;
    EXPECT_EQ(executaPlanejamento(e, ambiente, dm, log), FimExecucao::ComErros);

    const QString cadastro = u"AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML"_s;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{cadastro, u"AUDESP_LOA_ATUALIZADO_2017_02QUAD_A.XML"_s}));
    EXPECT_TRUE(test::conteudo(QDir(dir.path()).filePath(cadastro)).contains("<NomePrograma>CrechesNovas<"));
    // The value's line names the program, and nothing says it twice.
    const QStringList valor = log.memo.filter(u"U+0001"_s);
    ASSERT_EQ(valor.size(), 1) << log.memo.join(u'\n').toStdString();
    EXPECT_TRUE(valor.front().startsWith(u"ERRO: Programa 0010: "_s)) << valor.front().toStdString();
    // The row of the programs shows the problem, the cadastre's last row its
    // own state; the LOA's rows follow.
    const LinhaLog* programas = nullptr;
    const LinhaLog* ultimaDoCadastro = nullptr;
    bool loaDepois = false;
    for (const LinhaLog& l : log.linhas) {
        if (l.nome == cadastro && l.descricao == u"Programa"_s) programas = &l;
        if (l.nome == cadastro) ultimaDoCadastro = &l;
        loaDepois = loaDepois || (l.nome.startsWith(u"AUDESP_LOA"_s) && l.descricao == u"Descritor"_s);
    }
    ASSERT_TRUE(programas && ultimaDoCadastro);
    EXPECT_EQ(programas->estado, EstadoLinha::Problemas);
    EXPECT_EQ(ultimaDoCadastro->descricao, u"CadastroIndicadores"_s);
    EXPECT_EQ(ultimaDoCadastro->estado, EstadoLinha::Gerado);
    EXPECT_TRUE(loaDepois);
    EXPECT_EQ(dialogos.texts(),
              QStringList{u"Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"_s});
}

// A database failure in any planning file (the PPA and LDO writers and the
// cadastre run in one guard, the LOA writers in the other) reads in the memo
// and the box as every window says it: Portuguese, with none of the
// server's English text.
TEST(LoaExecucao, FalhaDoBancoEmPortuguesNoMemoENaCaixa) {
    const db::FbError conflito(
        u"deadlock\n-update conflicts with concurrent update\n-concurrent transaction number is 9"_s, -913,
        335544336, {1, 335544336, 1, 335544451, 1, 335544878, 0});
    const db::FbError conexao(u"Error reading data from the connection."_s, -902, 335544726,
                              {1, 335544726, 0});
    const struct {
        const char* nome;
        const db::FbError& erro;
        QString texto;
    } falhas[] = {
        {"conflito", conflito, u"A atualização atual conflita com outro processo na rede"_s},
        {"conexao perdida", conexao, u"A conexão com o banco de dados foi perdida"_s},
    };
    const std::function<void(ILogPlanejamento&, const db::FbError&)> guardas[] = {
        [](ILogPlanejamento& log, const db::FbError& e) {
            LinhasArquivo linhas(log);
            executaProtegido(linhas, [&] {
                linhas.insere(u"Descritor"_s, 1, EstadoLinha::Preenchendo);
                throw e;
            });
        },
        [](ILogPlanejamento& log, const db::FbError& e) {
            int atual = -1;
            loa::comGuarda(log, atual, [&]() -> QString {
                atual = log.insere(u"Descritor"_s);
                throw e;
            });
        },
    };
    for (const auto& f : falhas) {
        for (const auto& guarda : guardas) {
            SCOPED_TRACE(f.nome);
            ScriptedDialogs dialogos;
            LogPlanejamentoMemoria log;
            guarda(log, f.erro);
            ASSERT_EQ(log.memo.size(), 1);
            EXPECT_TRUE(log.memo.front().startsWith(u"ERRO: "_s + f.texto)) << log.memo.front().toStdString();
            EXPECT_EQ(u"ERRO: "_s + dialogos.texts().join(u'\n'), log.memo.front());
            for (const char* ingles : {"deadlock", "update conflicts", "Error reading", "Detalhe"})
                EXPECT_FALSE(log.memo.front().contains(QLatin1String(ingles)));
            EXPECT_EQ(log.linhas.back().estado, EstadoLinha::Problemas);
        }
    }
}

} // namespace
