// A budget law without its date (PARAMORC.DTLEI empty) in the three files
// that name it: the number is written without its year, as before, with the
// memo line naming the law and its row in the problem state; the updated
// LOA and the quadrimester's cadastre still know decree 16's law (500 of
// 2016) for the budget law, so it is listed once, not a second time with its
// year.
#include "FixtureLoa.h"
#include "FixturePlanejamento.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "planning/cadastro/CadastroPlanejamento.h"
#include "planning/loa/LoaAtualizada.h"
#include "planning/loa/LoaInicial.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

// The numbers of the file's laws (its Legislacao elements before the LOA
// summary), in order, as one text.
QString numerosDeLei(const QString& documento) {
    const QString xml = documento.left(documento.indexOf(u"<SumarioLOA>"_s));
    static const QRegularExpression re(uR"re(<Legislacao[^>]*>\s*<aux:Numero>([^<]*)</aux:Numero>)re"_s);
    QStringList r;
    for (auto it = re.globalMatch(xml); it.hasNext();)
        r << it.next().captured(1);
    return r.join(u' ');
}

TEST(LeiSemData, NosTresArquivos) {
    const QString semData = u"ERRO: Data da Lei 500 não informada!"_s;
    const struct {
        const char* nome;
        std::function<QString(const ContextoPlanejamento&, TdmInicial&, ILogPlanejamento&)> escreve;
        Pacote pacote;
        std::optional<Quadrimestre> q;
        QString linha;          // the row of the budget law
        QString numeros;        // the laws the file lists
        bool comLinhaDeMemo;    // the law is in the file, so is its memo line
    } casos[] = {
        {"cadastro inicial",
         [](const ContextoPlanejamento& c, TdmInicial& dm, ILogPlanejamento& log) {
             return CADASTRO_PLANEJAMENTO(c, TipoCadastro::Inicial, dm, log);
         },
         Pacote::Inicial, std::nullopt, u"Leis/Decretos"_s, u"500/ 200/2016"_s, true},
        {"LOA inicial",
         [](const ContextoPlanejamento& c, TdmInicial& dm, ILogPlanejamento& log) {
             return loa::LOA_INICIAL(c, dm, log);
         },
         Pacote::Inicial, std::nullopt, u"Lei: 500/"_s, u"500/"_s, true},
        {"LOA atualizada",
         [](const ContextoPlanejamento& c, TdmInicial& dm, ILogPlanejamento& log) {
             return loa::LOA_ATUAL(c, dm, log);
         },
         Pacote::Atualizado, Quadrimestre::Segundo, u"Legislacao"_s, u"500/ 15/2017 16/2017 400/2017 410/2017 9/2017"_s,
         true},
        // The quadrimester's cadastre leaves the budget law out, also when
        // a decree names it.
        {"cadastro do segundo quadrimestre",
         [](const ContextoPlanejamento& c, TdmInicial& dm, ILogPlanejamento& log) {
             return CADASTRO_PLANEJAMENTO(c, TipoCadastro::Quadrimestre, dm, log);
         },
         Pacote::Atualizado, Quadrimestre::Segundo, u"Legislacao"_s,
         u"15/2017 16/2017 320/2017 330/2017 400/2017 410/2017 9/2017"_s, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoLoa(u"UPDATE PARAMORC SET DTLEI = NULL;"_s);
        QTemporaryDir dir;
        TdmInicial dm(banco.connection());
        LogPlanejamentoMemoria log;
        const QString caminho = c.escreve(test::contextoPlanejamento(c.pacote, c.q, dir.path()), dm, log);
        ASSERT_FALSE(caminho.isEmpty()) << log.memo.join(u'\n').toStdString();
        const QString xml = QString::fromLatin1(test::conteudo(caminho));
        EXPECT_EQ(numerosDeLei(xml).toStdString(), c.numeros.toStdString());
        EXPECT_EQ(log.memo.count(semData), c.comLinhaDeMemo ? 1 : 0) << log.memo.join(u'\n').toStdString();
        const LinhaLog* linha = log.linha(c.linha);
        ASSERT_TRUE(linha);
        if (c.comLinhaDeMemo) {
            EXPECT_EQ(linha->estado, EstadoLinha::Problemas);
        }
    }
}

} // namespace
