// The execução file: the golden file written by the generator from the
// fixture, the send registration of execuções and liquidações, the records
// the file leaves alone, and the checks (mutation -> exact error lines; any
// error line: nothing registered, no file).
#include "FixtureExecucao.h"
#include "GeracaoFixture.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/SqlExecucao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;
using voxa::test::MarcadorExecucao;

namespace {

constexpr int kLinhaExecucao = 11;
const QString kArquivo = u"AUDESP4_EXECUCAO.XML"_s;

using test::conteudo;

// One run of the execução row on a fixture database.
struct Execucao : test::ExecucaoGeracao {
    explicit Execucao(const QString& extra = {})
        : ExecucaoGeracao(test::bancoExecucao(extra)) {}

    ResultadoExecucao roda() { return executa({kLinhaExecucao}); }
    QString caminho() const { return ExecucaoGeracao::caminho(kArquivo); }
};

const MarcadorExecucao kEscolhido{u"X"_s, {}};
const MarcadorExecucao kEnviado{u"S"_s, u"2017-07-10"_s};

// The whole file as the court receives it: one record per section.
TEST(ArquivoExecucao, ArquivoDeReferencia) {
    Execucao e;
    const ResultadoExecucao r = e.roda();
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    EXPECT_TRUE(e.log.memo.isEmpty()) << e.log.memo.join(u'\n').toStdString();
    const QByteArray bytes = conteudo(e.caminho());
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(bytes));
    EXPECT_TRUE(test::matchesGolden(bytes, u"procurement/execucao_gerador.xml"_s));
    ASSERT_EQ(e.log.linhas.size(), 1u);
    EXPECT_EQ(e.log.linhas[0].nome, kArquivo);
    EXPECT_EQ(e.log.linhas[0].registros, 3);
    EXPECT_EQ(e.log.linhas[0].descricao, u"Execução"_s);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::Gerado);
}

// After a clean run the execuções written and the liquidações listed with
// them are sent on the run's day; the others keep their markers: ajuste not
// sent (4), licitação not sent (5), not chosen (6), another entity's (7),
// an annulled liquidação and one of an empenho not sent. A second run finds
// nothing and leaves the file as it was.
TEST(ArquivoExecucao, RegistraOEnvio) {
    Execucao e;
    e.roda();
    EXPECT_EQ(test::marcadoresExecucao(e.banco.connection(), test::kExecucoesDoArquivo),
              (std::vector<MarcadorExecucao>(3, kEnviado)));
    EXPECT_EQ(test::marcadoresExecucao(e.banco.connection(), {4, 5, 6, 7}),
              (std::vector<MarcadorExecucao>{kEscolhido, kEscolhido, {u"N"_s, {}}, kEscolhido}));
    EXPECT_EQ(test::marcadoresLiquidacao(e.banco.connection(), test::kLiquidacoesDoArquivo),
              (std::vector<MarcadorExecucao>(3, kEnviado)));
    EXPECT_EQ(test::marcadoresLiquidacao(e.banco.connection(), {{20, 2}, {2, 1}}),
              (std::vector<MarcadorExecucao>(2, {u"N"_s, {}})));

    const QByteArray primeiro = conteudo(e.caminho());
    const ResultadoExecucao r = e.roda();
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    ASSERT_EQ(e.log.linhas.size(), 1u);
    EXPECT_EQ(e.log.linhas[0].registros, 0);
    EXPECT_EQ(conteudo(e.caminho()), primeiro);
}

// An execução whose prerequisite is sent later is taken by the next run,
// with a liquidação already sent listed again (liquidações follow their
// execução, not their own marker).
TEST(ArquivoExecucao, PrerequisitoEnviadoDepois) {
    Execucao e;
    e.roda();
    {
        db::Transaction tx(e.banco.connection());
        db::Statement(tx, u"UPDATE AJUSTE_AUDESP SET ENVIOU = 'S' WHERE CODAJUSTE = 6200016"_s).execute();
        db::Statement(tx, u"UPDATE VIEWLIQ SET AJUSTEEXEC = 4 WHERE PKEMP = 20 AND NUMSUB = 1"_s).execute();
        db::Statement(tx, u"UPDATE AJUSTE_AUDESP_EXECUCAO SET TIPOENTREGA = '1' WHERE ID = 4"_s).execute();
        tx.commit();
    }
    const ResultadoExecucao r = e.roda();
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s)
        << e.log.memo.join(u'\n').toStdString();
    EXPECT_EQ(e.log.linhas.at(0).registros, 1);
    EXPECT_EQ(test::marcadoresExecucao(e.banco.connection(), {4, 5}),
              (std::vector<MarcadorExecucao>{kEnviado, kEscolhido}));
    const QByteArray bytes = conteudo(e.caminho());
    EXPECT_TRUE(bytes.contains("<ns3:CodigoAjuste>6200016</ns3:CodigoAjuste>"));
    EXPECT_TRUE(bytes.contains("<ns3:NotaEmpenhoNumero>1601</ns3:NotaEmpenhoNumero>"));
}

// Each mutation of the fixture and the exact lines it gives. With any line
// the document is built to its end, nothing is registered and no file is
// written; a value of an alternative the record does not write is not
// required.
TEST(ArquivoExecucao, Verificacoes) {
    const struct {
        const char* nome;
        QString extra;
        QStringList linhas;
    } casos[] = {
        {"licitacao sem linha de compras (tipo nulo)",
         u"DELETE FROM CADLIC WHERE NUMLIC = 100;"_s,
         {u"Licitação: O campo \"Tipo de Objeto do TCE\" não pode ser vazio para o Processo Licitatório: 0001/17"_s}},
        {"tipo em branco",
         u"UPDATE CADLIC SET TIPOOBJETOTCE = '  ' WHERE NUMLIC = 101;"_s,
         {u"Licitação: O campo \"Tipo de Objeto do TCE\" não pode ser vazio para o Processo Licitatório: 0002/17"_s}},
        {"tipo desconhecido",
         u"UPDATE CADLIC SET TIPOOBJETOTCE = 'Serviços Gerais' WHERE NUMLIC = 102;"_s,
         {u"Licitação: O campo \"Tipo de Objeto do TCE\" contém um tipo desconhecido (\"Serviços Gerais\") "
          u"para o Processo Licitatório: 0003/17"_s}},
        {"tipo em minusculas",
         u"UPDATE CADLIC SET TIPOOBJETOTCE = 'compras e serviços' WHERE NUMLIC = 100;"_s,
         {u"Licitação: O campo \"Tipo de Objeto do TCE\" contém um tipo desconhecido (\"compras e "
          u"serviços\") "
          u"para o Processo Licitatório: 0001/17"_s}},
        {"sem data de entrega",
         u"UPDATE AJUSTE_AUDESP_EXECUCAO SET DATAENTREGA = NULL WHERE ID = 2;"_s,
         {u"Execução: O campo \"Data de Entrega\" não pode ser vazio para a Execução: 2 do Processo "
          u"Licitatório: 0002/17"_s}},
        {"sem data do recebimento",
         u"UPDATE AJUSTE_AUDESP_EXECUCAO SET FORMARECEBIMENTODT = NULL WHERE ID = 3;"_s,
         {u"Execução: O campo \"Data do Recebimento\" não pode ser vazio para a Execução: 3 do Processo "
          u"Licitatório: 0003/17"_s}},
        {"sem data da medicao",
         u"UPDATE AJUSTE_AUDESP_EXECUCAO SET DATAMEDICAO = NULL WHERE ID = 1;"_s,
         {u"Execução: O campo \"Data da Medição\" não pode ser vazio para a Execução: 1 do Processo "
          u"Licitatório: 0001/17"_s}},
        {"sem data da liquidacao",
         u"UPDATE VIEWLIQ SET DATAE = NULL WHERE PKEMP = 21 AND NUMSUB = 1;"_s,
         {u"Liquidação: O campo \"Data da Liquidação\" não pode ser vazio para a Liquidação: 1 do Empenho: "
          u"1602 (Execução: 1)"_s}},
        {"sem data do empenho",
         u"UPDATE DESPES SET DATAE = NULL WHERE PKEMP = 22;"_s,
         {u"Empenho: O campo \"Data de Emissão\" não pode ser vazio para o Empenho: 1603 (Execução: 2)"_s}},
        {"situacao nao numerica",
         u"UPDATE AJUSTE_AUDESP_EXECUCAO SET SITUACAO = 'A1' WHERE ID = 1;"_s,
         {u"Execução: O campo \"Situação do Ajuste\" não contém um número (\"A1\") para a Execução: 1 do "
          u"Processo Licitatório: 0001/17"_s}},
        {"situacao vazia",
         u"UPDATE AJUSTE_AUDESP_EXECUCAO SET SITUACAO = NULL WHERE ID = 3;"_s,
         {u"Execução: O campo \"Situação do Ajuste\" não pode ser vazio para a Execução: 3 do Processo "
          u"Licitatório: 0003/17"_s}},
        {"forma de recebimento nao numerica",
         u"UPDATE AJUSTE_AUDESP_EXECUCAO SET FORMARECEBIMENTO = '1.5' WHERE ID = 2;"_s,
         {u"Execução: O campo \"Forma de Recebimento\" não contém um número (\"1.5\") para a Execução: 2 do "
          u"Processo Licitatório: 0002/17"_s}},
        {"fornecimento nao numerico",
         u"UPDATE AJUSTE_AUDESP_EXECUCAO SET TIPOENTREGA = 'X' WHERE ID = 2;"_s,
         {u"Execução: O campo \"Fornecimento do Objeto Contratual\" não contém um número (\"X\") para a "
          u"Execução: 2 do Processo Licitatório: 0002/17"_s}},
        // Several lines, in record order, and the records after a skipped one
        // still checked.
        {"varias",
         u"DELETE FROM CADLIC WHERE NUMLIC = 100; UPDATE AJUSTE_AUDESP_EXECUCAO SET DATAENTREGA = NULL, "
         u"SITUACAO = '' WHERE ID = 3;"_s,
         {u"Licitação: O campo \"Tipo de Objeto do TCE\" não pode ser vazio para o Processo Licitatório: 0001/17"_s,
          u"Execução: O campo \"Situação do Ajuste\" não pode ser vazio para a Execução: 3 do Processo "
          u"Licitatório: 0003/17"_s,
          u"Execução: O campo \"Data de Entrega\" não pode ser vazio para a Execução: 3 do Processo "
          u"Licitatório: 0003/17"_s}},
        // Not required where the record does not write them.
        {"sem medicao: data da medicao livre",
         u"UPDATE AJUSTE_AUDESP_EXECUCAO SET DATAMEDICAO = NULL, NUMEROMEDICAO = NULL WHERE ID = 3;"_s,
         {}},
        {"obras: sem fornecimento",
         u"UPDATE AJUSTE_AUDESP_EXECUCAO SET TIPOENTREGA = 'X' WHERE ID = 3;"_s,
         {}},
        {"sem recebedores", u"DELETE FROM AJUSTE_EXEC_RESP WHERE IDEXEC = 3;"_s, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Execucao e(c.extra + u"\n"_s);
        const ResultadoExecucao r = e.roda();
        EXPECT_EQ(e.log.memo, c.linhas);
        ASSERT_EQ(e.log.linhas.size(), 1u);
        const std::vector<MarcadorExecucao> escolhidos(3, kEscolhido);
        if (c.linhas.isEmpty()) {
            EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
            EXPECT_TRUE(QFile::exists(e.caminho()));
            continue;
        }
        EXPECT_EQ(r.mensagemFinal, u"Existem Arquivo(s) Gerado(s) com Erro!"_s);
        EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
        EXPECT_FALSE(QFile::exists(e.caminho()));
        EXPECT_EQ(test::marcadoresExecucao(e.banco.connection(), test::kExecucoesDoArquivo), escolhidos);
        EXPECT_EQ(test::marcadoresLiquidacao(e.banco.connection(), test::kLiquidacoesDoArquivo),
                  (std::vector<MarcadorExecucao>{{u"N"_s, {}}, {}, {u"N"_s, {}}}));
    }
}

// A failed check in the execução file does not stop the run: the files
// before it are written and the next ticked file still has its turn.
TEST(ArquivoExecucao, ErroNaoInterrompeAExecucao) {
    Execucao e(u"UPDATE CADLIC SET TIPOOBJETOTCE = NULL WHERE NUMLIC = 100;\n"_s);
    const ResultadoExecucao r = executaGeradores(e.ctx, e.servicos, std::vector<int>{7, kLinhaExecucao, 12});
    EXPECT_TRUE(r.concluida);
    EXPECT_EQ(r.mensagemFinal, u"Existem Arquivo(s) Gerado(s) com Erro!"_s);
    EXPECT_TRUE(QFile::exists(QDir(e.dir.path()).filePath(u"AUDESP4_EMPENHO.XML"_s)));
    EXPECT_FALSE(QFile::exists(e.caminho()));
    ASSERT_EQ(e.log.linhas.size(), 3u);
    EXPECT_EQ(e.log.linhas[1].estado, EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(e.log.linhas[2].nome, u"AUDESP4_DOCUMENTOFISCAL.XML"_s);
}

// Every statement of the file prepares against the schema.
TEST(ArquivoExecucao, InstrucoesPreparam) {
    auto banco = test::bancoExecucao();
    db::Transaction tx(banco.connection());
    for (const db::CatalogedSql& s : sql::catalogoExecucao()) {
        SCOPED_TRACE(s.name.toStdString());
        EXPECT_NO_THROW(db::Statement(tx, s.text));
    }
}

} // namespace
