// Laws without date or number in the files that name them: the number is
// written as the database has it (without its year, or only "/" and the
// year), with the memo line naming the law and its row in the problem
// state. A law is known by its number and year: a budget law without date
// is no other law, so decree 16's law (500 of 2016) is listed with its year
// in the updated LOA and the quadrimester's cadastre, and a law of the same
// number in another year is never taken for the budget law.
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
        QString linha;       // the row of the budget law
        QString numeros;     // the laws the file lists
        bool comLinhaDeMemo; // the law is in the file, so is its memo line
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
         Pacote::Atualizado, Quadrimestre::Segundo, u"Legislacao"_s,
         u"500/ 500/2016 15/2017 16/2017 400/2017 410/2017 9/2017"_s, true},
        // The quadrimester's cadastre leaves the budget law out; decree 16's
        // law cannot be told to be it.
        {"cadastro do segundo quadrimestre",
         [](const ContextoPlanejamento& c, TdmInicial& dm, ILogPlanejamento& log) {
             return CADASTRO_PLANEJAMENTO(c, TipoCadastro::Quadrimestre, dm, log);
         },
         Pacote::Atualizado, Quadrimestre::Segundo, u"Legislacao"_s,
         u"500/2016 15/2017 16/2017 320/2017 330/2017 400/2017 410/2017 9/2017"_s, false},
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

// The files that write the laws of the fixture, each as its package runs it.
struct ArquivoDeLeis {
    const char* nome;
    std::function<QString(const ContextoPlanejamento&, TdmInicial&, ILogPlanejamento&)> escreve;
    Pacote pacote;
    std::optional<Quadrimestre> q;
};

const ArquivoDeLeis kCadastroInicial{
    "cadastro inicial",
    [](const ContextoPlanejamento& c, TdmInicial& dm, ILogPlanejamento& log) {
        return CADASTRO_PLANEJAMENTO(c, TipoCadastro::Inicial, dm, log);
    },
    Pacote::Inicial, std::nullopt};
const ArquivoDeLeis kLoaInicial{"LOA inicial",
                                [](const ContextoPlanejamento& c, TdmInicial& dm, ILogPlanejamento& log) {
                                    return loa::LOA_INICIAL(c, dm, log);
                                },
                                Pacote::Inicial, std::nullopt};
const ArquivoDeLeis kLoaAtualizada{"LOA atualizada",
                                   [](const ContextoPlanejamento& c, TdmInicial& dm, ILogPlanejamento& log) {
                                       return loa::LOA_ATUAL(c, dm, log);
                                   },
                                   Pacote::Atualizado, Quadrimestre::Segundo};
const ArquivoDeLeis kCadastroQuadrimestre{
    "cadastro do segundo quadrimestre",
    [](const ContextoPlanejamento& c, TdmInicial& dm, ILogPlanejamento& log) {
        return CADASTRO_PLANEJAMENTO(c, TipoCadastro::Quadrimestre, dm, log);
    },
    Pacote::Atualizado, Quadrimestre::Segundo};
const ArquivoDeLeis kCadastroReenvio{
    "cadastro de reenvio",
    [](const ContextoPlanejamento& c, TdmInicial& dm, ILogPlanejamento& log) {
        return CADASTRO_PLANEJAMENTO(c, TipoCadastro::Reenvio, dm, log);
    },
    Pacote::Atualizado, Quadrimestre::Segundo};

// A law without number: "/" and its year in the file, as the database has
// it, with a memo line naming the law by what it is and its year, and its
// row in the problem state, in every file that writes the law.
TEST(LeiSemNumero, LinhaDeErroNaLinhaDaLei) {
    const QString semNumeroLoa = u"ERRO: Lei Orçamentária Anual de 2016 sem número informado!"_s;
    const struct {
        const ArquivoDeLeis& arquivo;
        QString extra;
        QString linha;   // the law's row
        QString numeros; // the laws the file lists
        QString memo;
    } casos[] = {
        {kCadastroInicial, u"UPDATE PARAMORC SET LEI = NULL;"_s, u"Leis/Decretos"_s, u"/2016 200/2016"_s,
         semNumeroLoa},
        {kLoaInicial, u"UPDATE PARAMORC SET LEI = NULL;"_s, u"Lei: /2016"_s, u"/2016"_s, semNumeroLoa},
        // Decree 16's law is 500 of 2016 still; the budget law without
        // number is not it.
        {kLoaAtualizada, u"UPDATE PARAMORC SET LEI = NULL;"_s, u"Legislacao"_s,
         u"/2016 500/2016 15/2017 16/2017 400/2017 410/2017 9/2017"_s,
         u"ERRO: Lei de 2016 sem número informado!"_s},
        {kCadastroQuadrimestre, u"UPDATE CADDECRETO SET LEI = NULL WHERE DECRETO = '15';"_s, u"Legislacao"_s,
         u"/2017 15/2017 16/2017 320/2017 330/2017 410/2017 9/2017"_s,
         u"ERRO: Lei (Crédito suplementar) de 2017 sem número informado!"_s},
        {kCadastroReenvio, u"UPDATE LEGIS_AUDESP SET NUMERO = '' WHERE NUMERO = '77';"_s, u"Legislacao"_s,
         u"/2017"_s, u"ERRO: Lei (Lei de crédito especial) de 2017 sem número informado!"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.nome);
        auto banco = test::bancoLoa(c.extra);
        QTemporaryDir dir;
        TdmInicial dm(banco.connection());
        LogPlanejamentoMemoria log;
        const QString caminho =
            c.arquivo.escreve(test::contextoPlanejamento(c.arquivo.pacote, c.arquivo.q, dir.path()), dm, log);
        ASSERT_FALSE(caminho.isEmpty()) << log.memo.join(u'\n').toStdString();
        EXPECT_EQ(numerosDeLei(QString::fromLatin1(test::conteudo(caminho))).toStdString(),
                  c.numeros.toStdString());
        EXPECT_EQ(log.memo.count(c.memo), 1) << log.memo.join(u'\n').toStdString();
        const LinhaLog* linha = log.linha(c.linha);
        ASSERT_TRUE(linha);
        EXPECT_EQ(linha->estado, EstadoLinha::Problemas);
    }
}

// Decree 17 is authorised by law 500 of 2015, the budget law's number in
// another year: it is another law, listed in the updated LOA and the
// quadrimester's cadastre whether the budget law (500 of 2016) is dated or
// not; the dated budget law is still known by its key and listed once.
TEST(LeiSemData, OutraLeiDeMesmoNumeroNaoSeEsconde) {
    const QString decreto17 =
        u"INSERT INTO CADDECRETO (DECRETO, DTLAN, DATAPUB, LEI, DTLEI, HISTORICO)"
        u" VALUES ('17', '2017-07-10', '2017-07-11', '500', '2015-05-05', 'Crédito pela lei de 2015');"_s;
    const struct {
        const ArquivoDeLeis& arquivo;
        bool comData;
        qsizetype vezes2016; // how often 500/2016 is listed
    } casos[] = {
        {kLoaAtualizada, true, 1},
        {kLoaAtualizada, false, 1},
        {kCadastroQuadrimestre, true, 0},
        {kCadastroQuadrimestre, false, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.arquivo.nome) +
                     (c.comData ? ", lei do orçamento com data" : ", sem data"));
        auto banco =
            test::bancoLoa(decreto17 + (c.comData ? QString() : u"UPDATE PARAMORC SET DTLEI = NULL;"_s));
        QTemporaryDir dir;
        TdmInicial dm(banco.connection());
        LogPlanejamentoMemoria log;
        const QString caminho =
            c.arquivo.escreve(test::contextoPlanejamento(c.arquivo.pacote, c.arquivo.q, dir.path()), dm, log);
        ASSERT_FALSE(caminho.isEmpty()) << log.memo.join(u'\n').toStdString();
        const QStringList numeros = numerosDeLei(QString::fromLatin1(test::conteudo(caminho))).split(u' ');
        EXPECT_EQ(numeros.count(u"500/2015"_s), 1) << numeros.join(u' ').toStdString();
        EXPECT_EQ(numeros.count(u"500/2016"_s), c.vezes2016) << numeros.join(u' ').toStdString();
        EXPECT_TRUE(numeros.contains(u"17/2017"_s));
    }
}

} // namespace
