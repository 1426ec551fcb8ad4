// The LOA item of the planning run: INICIAL writes the initial file,
// ATUALIZADO with the second quadrimester the updated file, each with its
// log rows, and the run ends with the error-log summary its memo lines call
// for.
#include "FixtureLoa.h"

#include "core/base/Dialogs.h"
#include "planning/ExecucaoPlanejamento.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

TEST(LoaExecucao, ItemLoaNosDoisPacotes) {
    auto banco = test::bancoLoa();
    QTemporaryDir dir;
    const AmbientePlanejamento ambiente{.conexao = banco.connection(),
                                        .caminho = [&](const QString&, const QString& chave) -> QString {
                                            if (chave == u"DIR2017") return dir.path() + u"/"_s;
                                            if (chave == u"SIAFI_CODIGO")
                                                return QString(29, u'X') + u"3504"_s;
                                            return {};
                                        },
                                        .executavelPpa = {},
                                        .pastaPrograma = dir.path(),
                                        .hoje = QDate(2017, 9, 5)};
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

} // namespace
