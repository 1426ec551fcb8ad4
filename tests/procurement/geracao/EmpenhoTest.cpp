// The empenho file: the golden file written by the generator from the
// fixture, the selection's conditions, the markers after a run, and the
// statements of the generators prepared against the schema.
#include "GeracaoFixture.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "procurement/geracao/Empenho.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/Sql.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

using test::conteudo;

// The whole file as the court receives it, from the two empenhos of the fixture.
TEST(ArquivoEmpenho, ArquivoDeReferencia) {
    auto banco = test::bancoLicitacao();
    QTemporaryDir dir;
    const ContextoLicitacao ctx = test::contextoLicitacao(dir.path());
    ScriptedDialogs dialogos;
    LogLicitacaoMemoria log;
    ServicosGeracao servicos{banco.connection(), log};

    const ResultadoExecucao r = executaGeradores(ctx, servicos, std::vector<int>{7});
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    const QByteArray bytes = conteudo(QDir(dir.path()).filePath(u"AUDESP4_EMPENHO.XML"_s));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(bytes));
    EXPECT_TRUE(test::matchesGolden(bytes, u"procurement/empenho_gerador.xml"_s));
}

// Which empenhos the file takes: marked 'X', of the entity, not extra-budgetary,
// the licitação sent and not refusing contracts ('S' or empty), the ajuste
// sent, not an ajuste's instrument nor sent with a contract or term, a value
// left after cancellations, and its term, if any, sent. In number order.
TEST(ArquivoEmpenho, SelecaoSegueAsCondicoes) {
    const struct {
        const char* nome;
        QString extra;
        std::vector<int> esperado;
    } casos[] = {
        {"fixture", {}, {2, 1}},
        {"licitacao com gera_contrato em branco",
         u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, "
         u"ENVIOU_TCE) "
         "VALUES (14, 1500, 10, '2017-05-15', 50.00, 0, 5, 102, '0004/17', 'X');"_s,
         {14, 2, 1}},
        {"mesmo numero: pela chave",
         u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, "
         u"ENVIOU_TCE) "
         "VALUES (0, 1533, 10, '2017-05-15', 50.00, 0, 5, 100, '0001/17', 'X');"_s,
         {2, 0, 1}},
        {"termo passa a enviado", u"UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'S';"_s, {2, 1, 3}},
        {"ajuste passa a enviado", u"UPDATE AJUSTE_AUDESP SET ENVIOU = 'S';"_s, {2, 1, 4}},
        {"ja enviado como empenho", u"UPDATE DESPES SET ENVIO_TIPO_TCE = 'E' WHERE PKEMP = 2;"_s, {2, 1}},
        {"enviado com aditivo", u"UPDATE DESPES SET ENVIO_TIPO_TCE = 'A' WHERE PKEMP = 2;"_s, {1}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoLicitacao(c.extra);
        db::Transaction tx(banco.connection());
        std::vector<int> pkemps;
        for (const LinhaEmpenho& l : leEmpenhos(tx, 1))
            pkemps.push_back(l.pkemp);
        EXPECT_EQ(pkemps, c.esperado);
    }
    // Another entity's empenhos are its own.
    auto banco = test::bancoLicitacao(u"UPDATE DESDIS SET EXTRA = 'N';"_s);
    db::Transaction tx(banco.connection());
    const auto camara = leEmpenhos(tx, 2);
    ASSERT_EQ(camara.size(), 1u);
    EXPECT_EQ(camara[0].pkemp, 7);
    EXPECT_EQ(camara[0].valor, Money::fromScaled(10000, 2));
}

// After a run the empenhos written are sent on the run's day as empenhos
// ('E'), and a second run finds nothing: its row says so and no file is
// written over the first one.
TEST(ArquivoEmpenho, EnviadosSaemDaSelecao) {
    auto banco = test::bancoLicitacao();
    QTemporaryDir dir;
    const ContextoLicitacao ctx = test::contextoLicitacao(dir.path());
    ScriptedDialogs dialogos;
    LogLicitacaoMemoria log;
    ServicosGeracao servicos{banco.connection(), log};

    executaGeradores(ctx, servicos, std::vector<int>{7});
    const std::vector<test::MarcadorEmpenho> enviados{{2, u"S"_s, u"2017-07-10"_s, u"E"_s},
                                                      {1, u"S"_s, u"2017-07-10"_s, u"E"_s}};
    EXPECT_EQ(test::marcadoresEmpenho(banco.connection(), test::kEmpenhosDoArquivo), enviados);
    // The others keep their markers.
    EXPECT_EQ(test::marcadoresEmpenho(banco.connection(), {3, 6}),
              (std::vector<test::MarcadorEmpenho>{{3, u"X"_s, {}, {}}, {6, u"N"_s, {}, {}}}));

    const QString arquivo = QDir(dir.path()).filePath(u"AUDESP4_EMPENHO.XML"_s);
    const QByteArray primeiro = conteudo(arquivo);
    const ResultadoExecucao r = executaGeradores(ctx, servicos, std::vector<int>{7});
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    ASSERT_EQ(log.linhas.size(), 1u);
    EXPECT_EQ(log.linhas[0].registros, 0);
    EXPECT_EQ(conteudo(arquivo), primeiro);
}

// An empenho without its date is an error line naming it: the file is
// neither registered nor written, the other empenhos keep their markers,
// and the run goes on to the next file.
TEST(ArquivoEmpenho, EmpenhoSemDataNaoVaiParaOArquivo) {
    auto banco = test::bancoLicitacao(u"UPDATE DESPES SET DATAE = NULL WHERE PKEMP = 1;"_s);
    QTemporaryDir dir;
    const ContextoLicitacao ctx = test::contextoLicitacao(dir.path());
    ScriptedDialogs dialogos;
    LogLicitacaoMemoria log;
    ServicosGeracao servicos{banco.connection(), log};
    int seguintes = 0;
    DescricaoGerador seguinte = descricaoGerador(Arquivo::Pagamento);
    seguinte.gerador = [&](const ContextoLicitacao&, ServicosGeracao&, const DescricaoGerador&) {
        ++seguintes;
    };

    const ResultadoExecucao r =
        executaGeradores(ctx, servicos, ListaGeradores{&descricaoGerador(Arquivo::Empenho), &seguinte});
    EXPECT_TRUE(r.concluida);
    EXPECT_EQ(r.mensagemFinal, u"Existem Arquivo(s) Gerado(s) com Erro!"_s);
    EXPECT_EQ(seguintes, 1);
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(u"AUDESP4_EMPENHO.XML"_s)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    ASSERT_FALSE(log.linhas.empty());
    EXPECT_EQ(log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(log.memo.value(0), u"Empenho: \"Data\" do Empenho não informada. Emp. 1533"_s);
    EXPECT_EQ(log.memo.value(1), u"Solução: Entre no módulo Contas e altere o Empenho e informe a Data!"_s);
    EXPECT_EQ(test::marcadoresEmpenho(banco.connection(), test::kEmpenhosDoArquivo),
              (std::vector<test::MarcadorEmpenho>{{2, u"X"_s, {}, {}}, {1, u"X"_s, {}, {}}}));
}

// Every statement of the generators prepares against the schema.
TEST(ArquivoEmpenho, InstrucoesPreparam) {
    auto banco = test::bancoLicitacao();
    db::Transaction tx(banco.connection());
    for (const db::CatalogedSql& s : sql::catalogo()) {
        SCOPED_TRACE(s.name.toStdString());
        EXPECT_NO_THROW(db::Statement(tx, s.text));
    }
}

} // namespace
