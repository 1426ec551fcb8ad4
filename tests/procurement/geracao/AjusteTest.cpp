// The ajuste files: the golden files written by the generator from the
// fixture (by contract and by empenho), the markers after a run, the checks
// with their exact memo lines, and a run that goes on past a file with
// errors.
#include "FixtureAjuste.h"
#include "GeracaoFixture.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "procurement/geracao/Ajuste.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/selecao/DmSelecaoLicit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

// The tests run check list rows through `Execucao`, which owns a fixture database and an output
// folder, and compare the final message, memo, log rows, file bytes and sent markers. Database and
// files last as long as the `Execucao` object, so a second `executa` on it sees what the first one
// marked as sent, while the log starts over with each run. The table of checks builds a new object
// per case, because each case changes the fixture with its own SQL. Generation and registration
// are tested together, since a file's markers must change just when that file is written.
constexpr int kLinhaContrato = 5;
constexpr int kLinhaEmpenho = 6;
// These names serve twice: as the path of the written file and as the name expected in its log
// row.
const QString kArquivoContrato = u"AUDESP4_0_AJUSTE_CONTRATO.XML"_s;
const QString kArquivoEmpenho = u"AUDESP4_0_AJUSTE_EMPENHO.XML"_s;

using test::conteudo;

// A run of some rows of the check list on a fixture database.
struct Execucao : test::ExecucaoGeracao {
    // `extra` is SQL handed to the fixture database as it is built, so the change is in place
    // before the first run. The default leaves the fixture as it is.
    explicit Execucao(const QString& extra = {})
        : ExecucaoGeracao(test::bancoAjuste(extra)) {}
};

// The contract file: the contract with guarantee, penal clauses, manager,
// goods and service items, two empenhos, publications in date order and the
// signers of both sides in CPF order; and the contract of a CPF supplier
// with the "Nao" alternatives, a service item, its object without the
// typographic quotes and no publication.
TEST(ArquivoAjuste, ContratoArquivoDeReferencia) {
    Execucao e;
    const ResultadoExecucao r = e.executa({kLinhaContrato});
    EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
    const QByteArray bytes = conteudo(e.caminho(kArquivoContrato));
    // Stops the test when there is no content, so the parser and the golden comparison do not
    // report the same failure again.
    ASSERT_FALSE(bytes.isEmpty());
    // Parsing is checked apart from the golden comparison, which would also pass if the golden
    // file itself were malformed.
    EXPECT_TRUE(test::parsesAsXml(bytes));
    EXPECT_TRUE(test::matchesGolden(bytes, u"procurement/ajuste_contrato_gerador.xml"_s));
    ASSERT_EQ(e.log.linhas.size(), 1u);
    EXPECT_EQ(e.log.linhas[0].nome, kArquivoContrato);
    // The count is of contracts, not of the empenhos listed inside them: the file holds two
    // contracts with three empenhos between them.
    EXPECT_EQ(e.log.linhas[0].registros, 2);
    EXPECT_EQ(e.log.linhas[0].descricao, u"Ajuste - Contratos"_s);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::Gerado);
}

// The empenho file: the GLOBAL licitação lists lote 1, the ITEM licitação
// the item numbers of each empenho; one signer per side, the first by CPF;
// the supplier's document as digits in the element of its kind.
TEST(ArquivoAjuste, EmpenhoArquivoDeReferencia) {
    Execucao e;
    const ResultadoExecucao r = e.executa({kLinhaEmpenho});
    EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
    const QByteArray bytes = conteudo(e.caminho(kArquivoEmpenho));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(bytes));
    EXPECT_TRUE(test::matchesGolden(bytes, u"procurement/ajuste_empenho_gerador.xml"_s));
    ASSERT_EQ(e.log.linhas.size(), 1u);
    // The count is 2 although this run marks three ajustes and three empenhos as sent, as
    // `RegistroDoEnvio` shows, so it cannot be derived from the number of markers.
    EXPECT_EQ(e.log.linhas[0].registros, 2);
    EXPECT_EQ(e.log.linhas[0].descricao, u"Ajuste - Empenho"_s);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::Gerado);
}

// After the contract run its ajustes are sent on the run's day and their
// empenhos with them ('C'); the records the selection leaves out keep their
// markers. The empenho run marks its ajustes and empenhos ('E'). A second
// run finds nothing and leaves the files as they were.
TEST(ArquivoAjuste, RegistroDoEnvio) {
    Execucao e;
    e.executa({kLinhaContrato, kLinhaEmpenho});
    db::Connection& con = e.banco.connection();
    // The expected day is a fixed text, so the run has to take its date from the fixture and not
    // from the system clock.
    const QString dia = u"2017-07-10"_s;

    // Comparing whole vectors also checks the number and order of the rows, not just their values.
    EXPECT_EQ(test::marcadoresAjuste(con, test::kAjustesContrato),
              (std::vector<test::MarcadorAjuste>{{7100001, u"S"_s, dia}, {7100002, u"S"_s, dia}}));
    // 7100003 was sent earlier and must keep its June date. 7100004 and 7100005 still carry `X`,
    // the mark of a chosen ajuste, after the run, so `X` alone is not enough to get an ajuste into
    // the file.
    EXPECT_EQ(test::marcadoresAjuste(con, test::kAjustesContratoFora),
              (std::vector<test::MarcadorAjuste>{
                  {7100003, u"S"_s, u"2017-06-01"_s}, {7100004, u"X"_s, {}}, {7100005, u"X"_s, {}}}));
    EXPECT_EQ(test::marcadoresEmpenho(con, test::kEmpenhosDosContratos),
              (std::vector<test::MarcadorEmpenho>{
                  {21, u"S"_s, dia, u"C"_s}, {22, u"S"_s, dia, u"C"_s}, {23, u"S"_s, dia, u"C"_s}}));
    // The empenhos of contracts left out stay at `N` with no date and no kind, so marking has to
    // follow the contracts written and not the whole table.
    EXPECT_EQ(test::marcadoresEmpenho(con, test::kEmpenhosDosContratosFora),
              (std::vector<test::MarcadorEmpenho>{
                  {24, u"N"_s, {}, {}}, {25, u"N"_s, {}, {}}, {26, u"N"_s, {}, {}}}));
    EXPECT_EQ(test::marcadoresAjuste(con, test::kAjustesEmpenho),
              (std::vector<test::MarcadorAjuste>{
                  {7200001, u"S"_s, dia}, {7200002, u"S"_s, dia}, {7200003, u"S"_s, dia}}));
    EXPECT_EQ(test::marcadoresEmpenho(con, test::kEmpenhosDosAjustes),
              (std::vector<test::MarcadorEmpenho>{
                  {31, u"S"_s, dia, u"E"_s}, {32, u"S"_s, dia, u"E"_s}, {33, u"S"_s, dia, u"E"_s}}));

    // The bytes are kept before the second run, because a run with nothing to send could otherwise
    // replace good files with empty ones unnoticed.
    const QByteArray contrato = conteudo(e.caminho(kArquivoContrato));
    const QByteArray empenho = conteudo(e.caminho(kArquivoEmpenho));
    const ResultadoExecucao r = e.executa({kLinhaContrato, kLinhaEmpenho});
    // Finding no records counts as success, not as an error.
    EXPECT_EQ(r.mensagemFinal, kSucesso);
    // Two rows and not four: the log holds the rows of the latest run.
    ASSERT_EQ(e.log.linhas.size(), 2u);
    EXPECT_EQ(e.log.linhas[0].registros, 0);
    EXPECT_EQ(e.log.linhas[1].registros, 0);
    EXPECT_EQ(conteudo(e.caminho(kArquivoContrato)), contrato);
    EXPECT_EQ(conteudo(e.caminho(kArquivoEmpenho)), empenho);
}

// An ajuste unlocked in the selection dialog and chosen again goes into the
// next contract file alone, and its empenhos are sent with it again.
TEST(ArquivoAjuste, AjusteDesbloqueadoEnviadoDeNovo) {
    using procurement::selecao::Lista;
    Execucao e;
    // This first run is what gives 7100001 its sent marker; without it there would be nothing to
    // unlock.
    e.executa({kLinhaContrato});
    procurement::selecao::TdmSelecaoLicit dm;
    dm.setConexao(&e.banco.connection());
    // The connection and `_empresa` are set before the lists are prepared and searched. Of the
    // eight flags just the second is on, and the test then works with the ajuste list alone.
    dm._empresa = u"1"_s;
    dm.inicializaCds(false, true, false, false, false, false, false, false);
    // The search runs again on each call, so the row index is fresh after an unlock has changed
    // the data. An index kept from before could point at another ajuste. The result is -1 when the
    // list does not hold 7100001.
    const auto linhaDoAjuste = [&] {
        dm.pesquisa_ajuste(false, {}, {}, {});
        const auto& ls = dm.lista(Lista::Ajuste);
        for (int i = 0; i < ls.linhas(); ++i)
            if (ls.texto(i, u"CODAJUSTE"_s) == u"7100001"_s) return i;
        return -1;
    };
    // Unlocking comes before marking: a sent ajuste is not picked up by a later run, as the
    // previous test shows, so it must first be released and then chosen with `X`.
    ASSERT_TRUE(dm.desbloqueiaAjuste(linhaDoAjuste())) << qPrintable(dm.MsgErro);
    ASSERT_EQ(dm.marca(Lista::Ajuste, linhaDoAjuste(), u"X"_s),
              procurement::selecao::ResultadoMarcacao::Marcado)
        << qPrintable(dm.MsgErro);

    const ResultadoExecucao r = e.executa({kLinhaContrato});
    EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
    ASSERT_EQ(e.log.linhas.size(), 1u);
    // 7100002 went out in the first run and was not unlocked, so one record is left for this file.
    EXPECT_EQ(e.log.linhas[0].registros, 1);
    const QByteArray arquivo = conteudo(e.caminho(kArquivoContrato));
    // Searching for the complete element, tags included, keeps the code from matching as part of
    // another number or in another field.
    EXPECT_TRUE(arquivo.contains("<ns3:CodigoAjuste>7100001</ns3:CodigoAjuste>"));
    EXPECT_FALSE(arquivo.contains("<ns3:CodigoAjuste>7100002</ns3:CodigoAjuste>"));
    const QString dia = u"2017-07-10"_s;
    // Empenhos 21 and 22 go with 7100001. They must end as sent with kind `C`, just as after a
    // normal contract run.
    EXPECT_EQ(test::marcadoresEmpenho(e.banco.connection(), {21, 22}),
              (std::vector<test::MarcadorEmpenho>{{21, u"S"_s, dia, u"C"_s}, {22, u"S"_s, dia, u"C"_s}}));
    EXPECT_EQ(test::marcadoresAjuste(e.banco.connection(), {7100001}),
              (std::vector<test::MarcadorAjuste>{{7100001, u"S"_s, dia}}));
}

// Every check of both walks: a change of the fixture gives exactly these memo
// lines (remedies and empty lines included); the file is built to its end
// but neither registered nor written, and its row shows image 0.
TEST(ArquivoAjuste, Verificacoes) {
    // The remedy texts are compared letter by letter with the memo, so a change of wording in the
    // generator has to be repeated here.
    const QString solucaoContrato =
        u"Solução: Entre nos Módulos Contas ou Compras altere o contrato e informe"_s;
    const QString solucaoAbaTce =
        u"Solução: Entre nos Módulos Contas ou Compras altere o contrato, clique na aba TCE e informe"_s;
    const QString solucaoCiencia =
        u"Solução: Entre nos Módulos Contas ou Compras altere o contrato, clique no "
        u"Botão \"Termo de Ciência\" e informe"_s;
    const QString solucaoItens = u"Solução: Entre no módulo Contas e altere o Empenho e informe os Itens!"_s;
    const QString solucaoData = u"Solução: Entre no módulo Contas e altere o Empenho e informe a Data!"_s;
    const QString solucaoCienciaEmpenho =
        u"Entre no módulo Contas e altere o Empenho, clique na aba Audesp e em "
        u"seguida clique no botão \"Termo de Ciência\"!"_s;
    // Each case is one change of the fixture and the full memo it must cause. Checks do not stop
    // at the first fault: a contract without `ANO` and another with `17A` give six lines, three
    // for each. Repeated messages are not merged either, which is why the `CODTCE` cases on
    // licitação 200 list the same line twice.
    const struct {
        const char* nome;
        // Selects the generator to run and, further down, the file and the ajustes to inspect.
        int linha;
        // May hold several statements, each closed by a semicolon, when a case needs more than one
        // fault.
        QString mudanca;
        // Inside a list, `{}` is an empty string and stands for the blank line after a remedy; as
        // the whole value it means no lines at all, so the run must succeed. With a guarantee
        // required, three missing fields give nine lines, while `EXIGARANTIA = 'N'` with the same
        // fields missing gives none. Likewise empenho 32 without items is an error, but empenho 31
        // passes because its licitação is global.
        QStringList memo;
    } casos[] = {
        {"CODTCE vazio",
         kLinhaContrato,
         u"UPDATE CADLICITACAO SET CODTCE = NULL WHERE NLICITACAO = 200;"_s,
         {u"Licitação: Número de \"Licitação do Tribunal\" não pode ser vazio para o Processo Licitatório: 0010/17"_s,
          u"Licitação: Número de \"Licitação do Tribunal\" não pode ser vazio para o Processo Licitatório: 0010/17"_s}},
        {"CODTCE com letras",
         kLinhaContrato,
         u"UPDATE CADLICITACAO SET CODTCE = 'AB-12' WHERE NLICITACAO = 200;"_s,
         {u"Licitação: Número de \"Licitação do Tribunal\" inválido (AB-12) para o Processo Licitatório: 0010/17"_s,
          u"Licitação: Número de \"Licitação do Tribunal\" inválido (AB-12) para o Processo Licitatório: 0010/17"_s}},
        {"CODTCE longo demais",
         kLinhaEmpenho,
         u"UPDATE CADLICITACAO SET CODTCE = '12345678901234567890' WHERE NLICITACAO = 202;"_s,
         {u"Empenho: Número de \"Licitação do Tribunal\" inválido (12345678901234567890) para o Processo "
          u"Licitatório: 0012/17"_s}},
        {"objeto com caractere de controle",
         kLinhaContrato,
         u"UPDATE CONTRATOS SET OBJETO_COMPLETO = 'OBRA' || ASCII_CHAR(1) || ' DA PRACA' WHERE CODIGO = '0011/17';"_s,
         {u"Contrato: 0011/17, campo ns3:Contrato/ns3:ObjetoContrato: caractere de controle U+0001, que o "
          u"XML não "
          u"admite"_s}},
        {"contrato sem itens",
         kLinhaContrato,
         u"DELETE FROM CONTRATOSITEMLICIT WHERE CONTRATO = '0011/17';"_s,
         {u"Contrato: Não foi informando nenhum item para o Contrato. - Contrato: 0011/17"_s,
          solucaoContrato,
          {}}},
        {"item fora da licitacao",
         kLinhaContrato,
         u"INSERT INTO CONTRATOSITEMLICIT (CONTRATO, CADPRO) VALUES ('0011/17', '0002');"_s,
         {u"Contrato: Item do Contrato não encontrado nos itens da Licitação. - Contrato: 0011/17"_s,
          solucaoContrato,
          {}}},
        {"ano vazio e com letras",
         kLinhaContrato,
         u"UPDATE CONTRATOS SET ANO = NULL WHERE CODIGO = '0010/17';"
         u"UPDATE CONTRATOS SET ANO = '17A' WHERE CODIGO = '0011/17';"_s,
         {u"Contrato: \"Ano\" do Contrato não informado. - Contrato: 0010/17"_s,
          solucaoContrato,
          {},
          u"Contrato: \"Ano\" do Contrato inválido (17A). - Contrato: 0011/17"_s,
          solucaoContrato,
          {}}},
        {"objeto so com aspas",
         kLinhaContrato,
         u"UPDATE CONTRATOS SET OBJETO_COMPLETO = ' “” ' WHERE CODIGO = '0011/17';"_s,
         {u"Contrato: \"Objeto\" do Contrato não informado. - Contrato: 0011/17"_s, solucaoContrato, {}}},
        {"clausula financeira e elemento",
         kLinhaContrato,
         u"UPDATE CONTRATOS SET CLAUFINAN = ' ', ELEMENTO = 'x.x' WHERE CODIGO = '0010/17';"_s,
         {u"Contrato: \"Clausula Financeira\" do Contrato não informado. - Contrato: 0010/17"_s,
          solucaoAbaTce,
          {},
          u"Contrato: \"Elemento Econômico\" do Contrato não informado. - Contrato: 0010/17"_s,
          solucaoAbaTce,
          {}}},
        {"contrato sem empenho",
         kLinhaContrato,
         u"UPDATE DESPES SET ANULA = VADEM WHERE PKEMP = 23;"_s,
         {u"Contrato: Não foi informado nenhum Empenho para o Contrato 0011/17"_s}},
        {"empenho sem data",
         kLinhaContrato,
         u"UPDATE DESPES SET DATAE = NULL WHERE PKEMP = 22;"_s,
         {u"Contrato: \"Data\" do Empenho 2102 não informada. - Contrato: 0010/17"_s, solucaoData, {}}},
        {"garantia incompleta",
         kLinhaContrato,
         u"UPDATE CONTRATOS SET VALGARANTIA = NULL, PERCGARANTIA = NULL, CLAUGARANTIA = '' "
         u"WHERE CODIGO = '0010/17';"_s,
         {u"Contrato: \"Valor da Garantia\" não informado. - Contrato: 0010/17"_s,
          solucaoAbaTce,
          {},
          u"Contrato: \"Percentual Valor da Garantia com relação ao Contrato\" não informado. - Contrato: 0010/17"_s,
          solucaoAbaTce,
          {},
          u"Contrato: \"Clausula de Garantia\" do Contrato não informado. - Contrato: 0010/17"_s,
          solucaoAbaTce,
          {}}},
        {"sem garantia nada se verifica",
         kLinhaContrato,
         u"UPDATE CONTRATOS SET EXIGARANTIA = 'N', VALGARANTIA = NULL, PERCGARANTIA = NULL, CLAUGARANTIA = "
         u"NULL "
         u"WHERE CODIGO = '0010/17';"_s,
         {}},
        {"clausulas penais",
         kLinhaContrato,
         u"UPDATE CONTRATOS SET CLAUPENAL = NULL WHERE CODIGO = '0010/17';"_s,
         {u"Contrato: \"Clausulas Penais\" do Contrato não informado. - Contrato: 0010/17"_s,
          solucaoAbaTce,
          {}}},
        {"datas do contrato",
         kLinhaContrato,
         u"UPDATE CONTRATOS SET VIGENI = NULL, VIGENF = NULL, DTASSI = NULL WHERE CODIGO = '0011/17';"_s,
         {u"Contrato: \"Início da Vigência\" do Contrato não informada. - Contrato: 0011/17"_s,
          solucaoContrato,
          {},
          u"Contrato: \"Fim da Vigência\" do Contrato não informada. - Contrato: 0011/17"_s,
          solucaoContrato,
          {},
          u"Contrato: \"Data da Assinatura\" do Contrato não informada. - Contrato: 0011/17"_s,
          solucaoContrato,
          {}}},
        {"publicacao",
         kLinhaContrato,
         u"UPDATE CONTRATOS_PUBLICACOES SET VEICPUB = 'Diário Oficial', DTPUB = NULL WHERE VEICPUB = '2';"
         u"UPDATE CONTRATOS_PUBLICACOES SET VEICPUB = NULL WHERE VEICPUB = '1' AND TIPO = 'C';"_s,
         // In date order: the one without a date first.
         {u"Contrato: \"Veículo da Publicação\" do Contrato inválido (Diário Oficial). - Contrato: 0010/17"_s,
          solucaoContrato,
          {},
          u"Contrato: \"Data da Publicação\" do Contrato não informada. - Contrato: 0010/17"_s,
          solucaoContrato,
          {},
          u"Contrato: \"Veículo da Publicação\" do Contrato não informado. - Contrato: 0010/17"_s,
          solucaoContrato,
          {}}},
        {"assinantes",
         kLinhaContrato,
         u"DELETE FROM CPFCONTRATOS WHERE CONTRATO = '0011/17';"_s,
         {u"Contrato: Não foi informado os dados dos Assinantes do Contrato por parte do Contratante. - "
          u"Contrato: "
          u"0011/17"_s,
          solucaoCiencia,
          {},
          u"Contrato: Não foi informado os dados dos Assinantes do Contrato por parte do Contratado. - "
          u"Contrato: "
          u"0011/17"_s,
          solucaoCiencia,
          {}}},
        {"empenho sem itens",
         kLinhaEmpenho,
         u"DELETE FROM DESPESITEM WHERE PKEMP = 32;"_s,
         {u"Empenho: Não foi informado Itens para o Empenho!. Emp. 3201"_s, solucaoItens, {}}},
        {"licitacao global dispensa os itens",
         kLinhaEmpenho,
         u"DELETE FROM DESPESITEM WHERE PKEMP = 31;"_s,
         {}},
        {"item do empenho fora da licitacao",
         kLinhaEmpenho,
         u"INSERT INTO DESPESITEM (PKEMP, CADPRO) VALUES (33, '0003');"_s,
         {u"Empenho: Item do Empenho não encontrado nos itens da Licitação!. Emp. 3202"_s, solucaoItens, {}}},
        {"empenho sem data",
         kLinhaEmpenho,
         u"UPDATE DESPES SET DATAE = NULL WHERE PKEMP = 31;"_s,
         {u"Empenho: \"Data\" do Empenho não informada!. Emp. 3101"_s, solucaoData, {}}},
        {"assinantes do empenho",
         kLinhaEmpenho,
         u"DELETE FROM CPFCONTRATOS WHERE PKEMP = 33 AND TIPOASSINATURA = 'F';"
         u"DELETE FROM CPFCONTRATOS WHERE PKEMP = 32 AND TIPOASSINATURA = 'E';"_s,
         {u"Empenho: Assinantes do Termo de Ciência do Contratante não Informado!. Emp. 3201"_s,
          solucaoCienciaEmpenho,
          {},
          u"Empenho: Assinantes do Termo de Ciência do Contratado não Informado!. Emp. 3202"_s,
          solucaoCienciaEmpenho,
          {}}},
    };
    for (const auto& c : casos) {
        // Puts the case name into each failure message. Two cases are called "empenho sem data",
        // one for each file, and the memo prefix `Contrato:` or `Empenho:` tells them apart.
        SCOPED_TRACE(c.nome);
        // A new database and folder for each case keep one case's fault, files and markers out of
        // the next.
        Execucao e(c.mudanca);
        const ResultadoExecucao r = e.executa({c.linha});
        // The comparison is exact and ordered, so an additional message fails just as a missing
        // one does.
        EXPECT_EQ(e.log.memo, c.memo);
        const QString arquivo = c.linha == kLinhaContrato ? kArquivoContrato : kArquivoEmpenho;
        const auto& ajustes = c.linha == kLinhaContrato ? test::kAjustesContrato : test::kAjustesEmpenho;
        // The first log row is indexed below, so a wrong count must stop here. This ends the whole
        // test, including the cases still to come.
        ASSERT_EQ(e.log.linhas.size(), 1u);
        // Cases that must pass are checked for a written file, and `continue` then skips the
        // checks meant for a refused one.
        if (c.memo.isEmpty()) {
            EXPECT_EQ(r.mensagemFinal, kSucesso);
            EXPECT_TRUE(e.existe(arquivo));
            continue;
        }
        EXPECT_EQ(r.mensagemFinal, kComErro);
        EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
        EXPECT_FALSE(e.existe(arquivo));
        // Refusal is per file, not per contract: a fault in contract 0011/17 alone still leaves
        // both contract ajustes at `X`, so they can go out together once the data is corrected.
        for (const test::MarcadorAjuste& m : test::marcadoresAjuste(e.banco.connection(), ajustes))
            EXPECT_EQ(m.enviou, u"X"_s) << m.codajuste;
    }
}

// A licitação code that is not a number stops its file only: the lines name
// the licitação, the run goes on and writes the next files.
TEST(ArquivoAjuste, ValorQueNaoConverteNaoInterrompeAExecucao) {
    // The hyphen makes the code non-numeric. Just licitação 200, used by the contract file, is
    // changed, so the empenho file has no fault of its own.
    Execucao e(u"UPDATE CADLICITACAO SET CODTCE = '2017-0010' WHERE NLICITACAO = 200;"_s);
    const ResultadoExecucao r = e.executa({kLinhaContrato, kLinhaEmpenho});
    // Completing and succeeding are separate results: `concluida` says that the run reached its
    // end, while the message still reports the errors.
    EXPECT_TRUE(r.concluida);
    EXPECT_EQ(r.mensagemFinal, kComErro);
    const QString linha =
        u"Licitação: Número de \"Licitação do Tribunal\" inválido (2017-0010) para o Processo Licitatório: 0010/17"_s;
    // Both lines come from the contract file; the empenho file must add none.
    EXPECT_EQ(e.log.memo, (QStringList{linha, linha}));
    ASSERT_EQ(e.log.linhas.size(), 2u);
    // The rows follow the order in which the files were requested, so the refused contract file
    // comes first and the empenho file after it is still generated.
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(e.log.linhas[1].estado, EstadoArquivo::Gerado);
    EXPECT_FALSE(e.existe(kArquivoContrato));
    EXPECT_TRUE(e.existe(kArquivoEmpenho));
    // Markers are registered file by file. 7100001 keeps `X` and no date, while 7200001 is sent on
    // the run's day although the same run ended with errors.
    EXPECT_EQ(test::marcadoresAjuste(e.banco.connection(), {7100001, 7200001}),
              (std::vector<test::MarcadorAjuste>{{7100001, u"X"_s, {}}, {7200001, u"S"_s, u"2017-07-10"_s}}));
}

} // namespace
