// The direct-contracting file: the golden file written by the generator from
// the fixture (goods dispensa with credenciamento, works dispensa, IT
// inexigibilidade), the markers after a run and those it leaves alone, the
// checks with their exact memo lines, and bad input that stops this file
// only.
#include "FixtureLicitacao.h"
#include "GeracaoFixture.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

// Runs the direct-contracting generator end to end against a fixture database and compares what it
// leaves behind. ExecucaoDispensa takes the SQL changes when it is built, so the data is final
// before executa reads it; executa then gets the row numbers of the files to generate. The checks
// afterwards read the XML, the memo and rows of the log, and the sent markers through the same
// connection. State lives in the ExecucaoDispensa object: a new one starts from unsent records,
// while a second executa on the same one sees the markers the first left.
constexpr int kLinhaEmpenho = 6;

using test::conteudo;
using test::kArquivoDispensa;
using test::kDia;
using test::kLinhaDispensa;

// Ties the shared run harness to the dispensa fixture. Whatever a test needs different must come
// in through `extra`, because the base class receives the database already built.
struct ExecucaoDispensa : test::ExecucaoGeracao {
    // With no argument the fixture stays as it is; otherwise `extra` is a string of SQL
    // statements, each ended by a semicolon. The explicit keyword keeps a plain QString from
    // turning into a whole run by accident.
    explicit ExecucaoDispensa(const QString& extra = {})
        : ExecucaoGeracao(test::bancoDispensa(extra)) {}
};

using test::naoEnviadas;

// The three records with every section: credenciamento publications, items
// with quotes of a CNPJ and a CPF supplier and an item without quote, every
// source of resources (the convênios of the first declaration only), LRF 16;
// the works lote with its types of work, location, visit and one quote per
// supplier summed over the lote; the IT answers, a federal convênio alone,
// LRF 17, the public hearing and foundation 904.
TEST(ArquivoDispensa, ArquivoDeReferencia) {
    ExecucaoDispensa e;
    const ResultadoExecucao r = e.executa({kLinhaDispensa});
    // The memo is streamed in so that a failed run prints the generator's own error lines, which
    // say more than the differing final message.
    EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
    const QByteArray bytes = conteudo(e.caminho(kArquivoDispensa));
    // Stops here when nothing could be read, since the parse and golden comparisons below would
    // only add noise about a missing file.
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(bytes));
    EXPECT_TRUE(test::matchesGolden(bytes, u"procurement/licitacao3_gerador.xml"_s));
    // The size is asserted, not just expected, because the next lines index linhas[0], which would
    // be undefined behaviour on an empty list.
    ASSERT_EQ(e.log.linhas.size(), 1u);
    EXPECT_EQ(e.log.linhas[0].nome, kArquivoDispensa);
    // One record for each of the licitações 300, 301 and 302; credenciamentos, items and lotes are
    // parts of a record and do not raise the count.
    EXPECT_EQ(e.log.linhas[0].registros, 3);
    EXPECT_EQ(e.log.linhas[0].descricao, u"Dispensa/Inexigibilidade"_s);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::Gerado);
}

// The works dispensa alone with a type of work in every list the reference
// file leaves out (the three topics and the codes 4 to 14), so that each
// list has a generator-written golden.
TEST(ArquivoDispensa, TiposDeObraDeReferencia) {
    // Marking 300 and 302 as sent takes them out of the selection, which leaves the works dispensa
    // 301 alone in the file. The two inserts that follow carry a topic text beside the code; the
    // rows added by the loop below leave that column out.
    QString extra =
        u"UPDATE CADLICITACAO SET ENVIOU_TCE = 'S' WHERE NLICITACAO IN (300, 302);"
        u"INSERT INTO INFOBRAS_TP_LIC (NUMLIC, COD_INFOBRAS, COD_INFOBRAS_TP, DESCTOPICO_INFOBRAS_TP, "
        u"COD_INFOBRAS_TP_TCE) VALUES (301, 1, 3, 'Construção, reforma ou ampliação de:', '4');"
        u"INSERT INTO INFOBRAS_TP_LIC (NUMLIC, COD_INFOBRAS, COD_INFOBRAS_TP, DESCTOPICO_INFOBRAS_TP, "
        u"COD_INFOBRAS_TP_TCE) VALUES (301, 1, 4, 'Conserto, instalação ou manutenção em:', '3');"_s;
    // The key is 10 plus the code so that it cannot meet the keys 3 and 4 used just above: code 4
    // gives the row (301, 1, 14, '4') and code 14 gives (301, 1, 24, '14'). Code 4 therefore
    // occurs twice, once with a topic text and once without, and both rows have to be kept apart
    // by the generator.
    for (int codigo : {4, 5, 6, 7, 8, 9, 11, 12, 13, 14})
        extra += u"INSERT INTO INFOBRAS_TP_LIC (NUMLIC, COD_INFOBRAS, COD_INFOBRAS_TP, COD_INFOBRAS_TP_TCE)"
                 u" VALUES (301, 1, %1, '%2');"_s.arg(10 + codigo)
                     .arg(codigo);
    // The SQL has to be complete at this point, as the database is built from it here and later
    // changes to `extra` would have no effect.
    ExecucaoDispensa e(extra);
    const ResultadoExecucao r = e.executa({kLinhaDispensa});
    EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
    const QByteArray bytes = conteudo(e.caminho(kArquivoDispensa));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(bytes));
    EXPECT_TRUE(test::matchesGolden(bytes, u"procurement/licitacao3_tipos_obra_gerador.xml"_s));
    ASSERT_EQ(e.log.linhas.size(), 1u);
    // A count of 1 confirms that the update of 300 and 302 worked; with 3 the golden comparison
    // would have failed for a reason unrelated to the types of work.
    EXPECT_EQ(e.log.linhas[0].registros, 1);
}

// The file's licitações are marked with the run's day in CADLICITACAO and
// CADLIC; a carona, one sent already, one still open and the câmara's are
// untouched; a second run finds nothing.
TEST(ArquivoDispensa, RegistraOEnvio) {
    ExecucaoDispensa e;
    // The result is not looked at here, because the markers below already fail if this run did not
    // succeed.
    e.executa({kLinhaDispensa});
    db::Connection& con = e.banco.connection();
    std::vector<test::MarcadorLicitacao> enviadas;
    // The expected rows are built from the same list that is passed to the query helper, in the
    // same order, since comparing vectors also compares positions.
    for (int n : test::kDispensas)
        enviadas.push_back({n, u"S"_s, kDia, u"S"_s, u"S"_s, kDia});
    EXPECT_EQ(test::marcadoresLicitacao(con, test::kDispensas), enviadas);
    // Licitação 304 keeps its older day, 2024-03-01, which shows that a run does not stamp again
    // what was sent before. The others keep 'X' with no dates. The parentheses around the vector
    // are needed: the preprocessor would otherwise split the braced list at its commas into extra
    // macro arguments.
    EXPECT_EQ(
        test::marcadoresLicitacao(con, test::kDispensasFora),
        (std::vector<test::MarcadorLicitacao>{{303, u"X"_s, {}, {}, {}, {}},
                                              {304, u"S"_s, u"2024-03-01"_s, u"S"_s, u"S"_s, u"2024-03-01"_s},
                                              {305, u"X"_s, {}, {}, {}, {}},
                                              {306, u"X"_s, {}, {}, {}, {}}}));
    // Uses the same object on purpose, so the selection meets the markers just written. Having
    // nothing to send still ends with the success message.
    const ResultadoExecucao r = e.executa({kLinhaDispensa});
    EXPECT_EQ(r.mensagemFinal, kSucesso);
    // One row after two runs, not two: the log holds the latest run only, so linhas[0] is the
    // second run's row.
    ASSERT_EQ(e.log.linhas.size(), 1u);
    EXPECT_EQ(e.log.linhas[0].registros, 0);
}

// Every check: a change of the fixture gives exactly these memo lines; the
// file is built to its end but neither registered nor written.
TEST(ArquivoDispensa, Verificacoes) {
    // The process numbers by which the messages name licitações 300, 301 and 302; the SQL uses
    // NUMLIC, the memo uses these.
    const QString p300 = u"0030/24"_s, p301 = u"0031/24"_s, p302 = u"0032/24"_s;
    // Builds the commonest message, with the article passed in because it must agree with the
    // label: "O" and "Objeto da licitação" give Licitação: O "Objeto da licitação" não pode ser
    // vazio para o Processo Licitatório: 0030/24.
    const auto vazio = [](const QString& artigo, const QString& rotulo, const QString& proclic) {
        return u"Licitação: "_s + artigo + u" \""_s + rotulo +
               u"\" não pode ser vazio para o Processo Licitatório: "_s + proclic;
    };
    // Values that yield nothing usable are reported as empty, just like NULL: an object of 'X' has
    // no digits, and a convênio number of 'sem' is no number. Limits are tested just past the
    // edge, as with the 21 characters of the sample topic against a maximum of 20, or a value of
    // exactly 0. Some lines are expected twice, such as the expense classification and the
    // declaration of documents; they are part of the exact output and must not be merged as
    // duplicates.
    const struct {
        const char* nome;
        QString mudanca;
        // The lines in the order the generator reports them. Moving a check within the generator
        // changes this order and breaks the case even if the texts stay the same.
        QStringList memo;
    } casos[] = {
        {"objeto sem digitos e codigo vazio",
         u"UPDATE CADLIC SET OBJETOLICTCE = 'X', CODTCE = NULL WHERE NUMLIC = 300;"_s,
         {vazio(u"O"_s, u"Objeto da licitação"_s, p300),
          vazio(u"O"_s, u"Código da Licitação do Tribunal"_s, p300)}},
        {"processo alfanumerico, ano e valor",
         u"UPDATE CADLIC SET PROCESSO = '12/2024', PROCESSO_ANO = NULL, VALOR = 0 WHERE NUMLIC = 300;"_s,
         {u"Licitação: O \"Número do Processo Administrativo\" não pode ser alfanumérico e nem conter mais "
          u"que 8 "
          u"dígitos para o Processo Licitatório: 0030/24"_s,
          vazio(u"O"_s, u"Ano do Processo Administrativo"_s, p300),
          u"Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo Licitatório: 0030/24"_s}},
        {"publicacao sem data e sem descricao",
         u"UPDATE PUBLICLIC SET DTPUB = NULL WHERE NUMLIC = 300 AND CODPUBL = 1;"
         u"UPDATE PUBLICLIC SET NOMPUBL = '  ' WHERE NUMLIC = 300 AND CODPUBL = 2;"_s,
         {u"Licitação: A \"Data da Publicação\" não pode ser vazio para a publicação com código \"1\" do "
          u"Processo "
          u"Licitatório: 0030/24"_s,
          u"Licitação: O \"Detalhamento da Publicação\" não pode ser vazio para a publicação com código "
          u"\"2\" do "
          u"Processo Licitatório: 0030/24"_s}},
        {"tipo de execucao e classificacao",
         u"UPDATE CADPROLIC SET TIPOEXECUCAO = 'Outra', ELEMENTO = NULL WHERE NUMLIC = 300 AND ITEM = 1;"_s,
         {u"Licitação: O \"Tipo de Execução\" do Lote / Item não pode ser vazio para o Processo Licitatório: "
          u"0030/24"_s,
          u"Licitação: A \"Classificação das Fichas da Despesa\" do Lote / Item não pode ser vazio para o "
          u"Processo "
          u"Licitatório: 0030/24"_s,
          u"Licitação: A \"Classificação das Fichas da Despesa\" do Lote / Item não pode ser vazio para o "
          u"Processo "
          u"Licitatório: 0030/24"_s}},
        {"fornecedor sem tipo e cotacao sem data",
         u"UPDATE DESFOR SET CODTIP = '1A' WHERE CODIF = 6; UPDATE CADORC SET DTORC = NULL WHERE ID_CADORC = 1;"_s,
         {vazio(u"A"_s, u"Data da Cotação"_s, p300),
          u"Licitação: Rever o cadastro do fornecedor com código \"6\", não se enquadra nos tipos: \"CNPJ\", "
          u"\"CPF\" "
          u"ou \"Documento Estrangeiro\" para o Processo Licitatório: 0030/24"_s}},
        {"amostra longa",
         u"UPDATE CADLIC SET AMOSTRAS_TOPICOITEM_TCE = '123456789012345678901' WHERE NUMLIC = 300;"_s,
         {u"Licitação: O \"Tópico do Item no Edital (Amostras)\" não pode conter mais que 20 caracteres para "
          u"o "
          u"Processo Licitatório: 0030/24"_s}},
        {"recursos sem valor, convenio e financiamento incompletos",
         u"UPDATE RECURSOLIC SET VALOR = NULL, DESCROUTROS = ' ' WHERE NUMLIC = 300 AND CODRECURSO = 1;"
         u"UPDATE RECURSOCONVLIC SET NUMCONV = 'sem', VALORCONTRAP = NULL WHERE ID = 1;"
         u"DELETE FROM RECURSOFINANLIC WHERE NUMLIC = 300;"_s,
         {vazio(u"O"_s, u"Valor da Declaração de Existência de Recursos"_s, p300),
          vazio(u"O"_s, u"Número do Convênio Estadual da Declaração de Existência de Recursos"_s, p300),
          vazio(u"O"_s,
                u"Valor da Contapartida do Convênio Estadual da Declaração de Existência de Recursos"_s,
                p300),
          vazio(u"A"_s,
                u"Especificação das Outras Fontes de Recursos da Declaração de Existência de Recursos"_s,
                p300),
          u"Licitação: Pelo menos um Recurso de Financiamento deve ser informado para o Processo "
          u"Licitatório: "
          u"0030/24"_s}},
        {"convenio federal ausente",
         u"DELETE FROM RECURSOCONVLIC WHERE ID = 4;"_s,
         {u"Licitação: Pelo menos um Recurso de Convênio Federal deve ser informado para o Processo "
          u"Licitatório: "
          u"0032/24"_s}},
        {"lrf, parecer, audiencia, autorizacao",
         u"UPDATE CADLIC SET LRF_ADEQUACAO_TCE = NULL, PARECER = NULL, AUDIENCIAPUBLIC_TCE = 'S',"
         u" AUTORIZACAO_TCE = 'Outra', DECLARA_DOC_TCE = ' ' WHERE NUMLIC = 300;"_s,
         {vazio(u"As"_s, u"LRF - Adequação ao planejamento"_s, p300),
          vazio(u"O"_s, u"Parecer técnico-jurídico"_s, p300),
          vazio(u"A"_s, u"Data da audiência pública"_s, p300),
          vazio(u"A"_s, u"Declaração de disponibilidade de documentos"_s, p300),
          vazio(u"A"_s, u"Autorização da Secretaria da Fazenda e Planejamento"_s, p300),
          vazio(u"A"_s, u"Declaração de disponibilidade de documentos"_s, p300)}},
        {"tipo de objeto e lrf desconhecidos, sem ratificacao",
         u"UPDATE CADLIC SET TIPOOBJETOTCE = 'Outros', LRF_ESPECIE_TCE = 'Art 16', DATAE = NULL WHERE NUMLIC = 300;"_s,
         {vazio(u"O"_s, u"Tipo de Objeto"_s, p300), vazio(u"A"_s, u"Data do Edital / Ratificação"_s, p300),
          vazio(u"A"_s, u"Espécie de despesa da LRF"_s, p300)}},
        {"obra sem tipo, local e coordenada invalida",
         u"DELETE FROM INFOBRAS_TP_LIC WHERE NUMLIC = 301;"
         u"UPDATE INFOBRAS_LATLNG_LIC SET LATITUDE_LATLNG = '-23,55S' WHERE NUMLIC = 301;"_s,
         {u"Licitação: Identifique o tipo de obra ou serviço de engenharia do Lote / Item para o Processo "
          u"Licitatório: 0031/24"_s,
          u"Licitação: A \"Latitude e Longitude do Local da Obra ou da Prestação do Serviço\" do Lote / Item "
          u"não é "
          u"um número para o Processo Licitatório: 0031/24"_s}},
        {"obra sem local, sem cotacao e visita incompleta",
         u"DELETE FROM INFOBRAS_LATLNG_LIC WHERE NUMLIC = 301;"
         u"DELETE FROM CADPROLIC_DETALHE WHERE NUMLIC = 301;"
         u"UPDATE CADLIC SET VISITATEC_TOPICOITEM_TCE = 'Item', VISITATEC_CREA_TCE = NULL WHERE NUMLIC = 301;"_s,
         {u"Licitação: Informe a Localizações de Obras ou Serviços de Engenharia (Lote / Item) para o "
          u"Processo "
          u"Licitatório: 0031/24"_s,
          u"Licitação: O item \"1\" não possuí cotação informada para o Processo Licitatório: 0031/24"_s,
          vazio(u"O"_s, u"Tópico do item no edital da visita técnica"_s, p301),
          u"Licitação: \"Há exigência de visto do CREA/SP para empresas sediadas em outros estados\" não "
          u"pode ser "
          u"vazio para o Processo Licitatório: 0031/24"_s}},
        {"fornecedor estrangeiro sem documento no modo lote",
         u"UPDATE DESFOR SET ESTRANGEIRO_DOC = NULL WHERE CODIF = 7;"_s,
         {u"Licitação: Rever o cadastro do fornecedor com código \"7\", não informado o \"Documento "
          u"Estrangeiro\" "
          u"para o Processo Licitatório: 0031/24"_s}},
        {"resposta de TI vazia e sem lotes",
         u"UPDATE CADLIC SET COMPTI_MARCAS_TCE = NULL WHERE NUMLIC = 302; DELETE FROM CADPRO_STATUS WHERE "
         u"NUMLIC = "
         u"302;"_s,
         {u"Licitação: \"Compras e Serviços de TI - Consta no pedido nomes e marcas de equipamentos\" não "
          u"pode ser "
          u"vazio para o Processo Licitatório: 0032/24"_s,
          u"Licitação: Pelo menos um lote / item deve ser informado para o Processo Licitatório: 0032/24"_s}},
    };
    for (const auto& c : casos) {
        // Names the case in a failure message, as the assertions below are shared by the whole
        // table.
        SCOPED_TRACE(c.nome);
        // A new database for each case, so one case's deletes and updates cannot cause memo lines
        // in the next.
        ExecucaoDispensa e(c.mudanca);
        const ResultadoExecucao r = e.executa({kLinhaDispensa});
        EXPECT_EQ(r.mensagemFinal, kComErro);
        // Whole-list equality: a missing line, an additional one or a different order fails alike,
        // so a change that sets off a second check has to list that check too.
        EXPECT_EQ(e.log.memo, c.memo) << qPrintable(e.log.memo.join(u'\n'));
        EXPECT_FALSE(e.existe(kArquivoDispensa));
        // A failure here leaves the whole test, not just this round of the loop, and the remaining
        // cases are not run.
        ASSERT_EQ(e.log.linhas.size(), 1u);
        EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
        // All three licitações are compared, although a case spoils only one of them: a single
        // error holds back the marking of the valid ones as well.
        EXPECT_EQ(test::marcadoresLicitacao(e.banco.connection(), test::kDispensas),
                  naoEnviadas(test::kDispensas));
    }
}

// Bad input in one licitação among good ones: a line naming it, nothing
// registered for this file, the run's other files still written.
TEST(ArquivoDispensa, EntradaInvalidaNaoInterrompeAExecucao) {
    // Both values consist of digits but are too big: 12345678901 is above 2147483647, the largest
    // signed 32-bit integer, and the digits after the hyphen alone overflow a signed 64-bit one.
    // This is a different path from the empty-value checks, with its own message quoting the text
    // as stored.
    ExecucaoDispensa e(u"UPDATE CADLIC SET CODTCE = '2024-99999999999999999999', OBJETOLICTCE = '12345678901'"
                       u" WHERE NUMLIC = 301;"_s);
    // The faulty file is first in the list, so a run that stopped at it would never reach the
    // empenho row.
    const ResultadoExecucao r = e.executa({kLinhaDispensa, kLinhaEmpenho});
    // Tells a run that reached its end with errors from one that was broken off.
    EXPECT_TRUE(r.concluida);
    EXPECT_EQ(
        e.log.memo,
        (QStringList{
            u"Licitação: O \"Objeto da licitação\" (12345678901) excede o maior número aceito para o "
            u"Processo Licitatório: 0031/24"_s,
            u"Licitação: O \"Código da Licitação do Tribunal\" (2024-99999999999999999999) excede o maior "
            u"número aceito para o Processo Licitatório: 0031/24"_s}));
    // Two rows mean the second file was processed; they stand in the order requested, dispensa at
    // 0 and empenho at 1.
    ASSERT_EQ(e.log.linhas.size(), 2u);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
    EXPECT_FALSE(e.existe(kArquivoDispensa));
    // Licitações 300 and 302 are valid here and still stay unsent, because the file that would
    // have carried them was not written.
    EXPECT_EQ(test::marcadoresLicitacao(e.banco.connection(), test::kDispensas),
              naoEnviadas(test::kDispensas));
    // Rules out only the rejected state and leaves the exact one open, so this test does not
    // depend on what the fixture holds for empenhos.
    EXPECT_NE(e.log.linhas[1].estado, EstadoArquivo::DadosIncorretos);
}

} // namespace
