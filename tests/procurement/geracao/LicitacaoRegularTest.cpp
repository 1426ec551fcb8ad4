// The regular licitação file: the golden file written by the generator from
// the fixture (a concorrência of goods with inverted phases, a convite of
// works, a pregão eletrônico of IT, a deserted tomada de preços), the
// markers, the selection, the checks with their exact memo lines, two
// licitações of which the first is bad, and bad input that stops this file
// only.
#include "FixtureLicitacao.h"
#include "FixtureLicitacaoRegular.h"
#include "GeracaoFixture.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/LeituraLicitacaoRegular.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

// The check-list row handed to executa to run the generator under test. The last test pairs it
// with kLinhaDispensa to get two files out of one run.
constexpr int kLinhaRegular = 2;
// This has to match the name the generator writes. The error tests assert that no file of this
// name exists, and a wrong name would let them pass without proving anything; the reference test,
// which needs non-empty bytes from the same path, is what catches that.
const QString kArquivo = u"AUDESP4_1_LICITACAO.XML"_s;

using test::conteudo;
using test::kArquivoDispensa;
using test::kDia;
using test::kLinhaDispensa;

// Binds the shared runner to the database of the regular licitações. An instance holds its own
// database, output folder, context and log, so a test or case that builds a new one starts from
// the fixture rows and inherits nothing from the one before.
struct Execucao : test::ExecucaoGeracao {
    // `extra` is SQL, possibly several statements, that alters the fixture rows before the run.
    // Left empty it keeps the fixture as stored, from which four licitações are written.
    explicit Execucao(const QString& extra = {})
        : ExecucaoGeracao(test::bancoLicitacaoRegular(extra)) {}
};

using test::naoEnviadas;

// Builds the expected memo line for a missing value. `artigo` carries whatever stands before the
// quoted label, so it can be "O", "A", "As" or "O campo": the arguments "O", "Objeto" and
// "0050/24" give `Licitação: O "Objeto" não pode ser vazio para o Processo Licitatório: 0050/24`.
// The ending is fixed as "vazio" whatever the article, and the text must match the generator's to
// the letter because the tests compare whole lines.
QString vazio(const QString& artigo, const QString& rotulo, const QString& proclic) {
    return u"Licitação: "_s + artigo + u" \""_s + rotulo +
           u"\" não pode ser vazio para o Processo Licitatório: "_s + proclic;
}

TEST(ArquivoLicitacaoRegular, ArquivoDeReferencia) {
    Execucao e;
    const ResultadoExecucao r = e.executa({kLinhaRegular});
    // The memo is printed on failure, since the final message alone does not say which check
    // objected.
    EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
    const QByteArray bytes = conteudo(e.caminho(kArquivo));
    // This one is an ASSERT because an absent or empty file would make the parse and the golden
    // comparison below fail as well, without adding anything.
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(bytes));
    // The comparison covers the complete file, so a deliberate change to the generator's output or
    // to the fixture rows needs the golden file brought up to date with it.
    EXPECT_TRUE(test::matchesGolden(bytes, u"procurement/licitacao1_gerador.xml"_s));
    ASSERT_EQ(e.log.linhas.size(), 1u);
    // The four records are licitações 500 to 503, the same ones that the selection test expects
    // from the unchanged fixture.
    EXPECT_EQ(e.log.linhas[0].registros, 4);
    EXPECT_EQ(e.log.linhas[0].descricao, u"Licitação todas Modalidades"_s);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::Gerado);
}

// The licitações written are marked with the day in CADLICITACAO (CADLIC
// 'S') and CADLIC; the direct contractings marked for their own file are
// untouched.
TEST(ArquivoLicitacaoRegular, RegistraOEnvio) {
    Execucao e;
    // The result is not looked at here: a run that failed would leave the markers unset, and the
    // first comparison below would show it.
    e.executa({kLinhaRegular});
    db::Connection& con = e.banco.connection();
    std::vector<test::MarcadorLicitacao> enviadas;
    // The expected rows are built from kRegulares in its own order, so the comparison also relies
    // on marcadoresLicitacao giving its rows back in the order of the numbers it was asked for.
    for (int n : test::kRegulares)
        enviadas.push_back({n, u"S"_s, kDia, u"S"_s, u"S"_s, kDia});
    EXPECT_EQ(test::marcadoresLicitacao(con, test::kRegulares), enviadas);
    // Guards against a registration that marks more than the file contains: the run was for the
    // regular row alone, so the dispensas must still read as not sent.
    EXPECT_EQ(test::marcadoresLicitacao(con, test::kDispensas), naoEnviadas(test::kDispensas));
}

// Which licitações the file takes: the state COMP, the kind LICIT, the
// carona flag and the send marker of licitação 503.
TEST(ArquivoLicitacaoRegular, Selecao) {
    // Each case alters licitação 503 and leaves 500, 501 and 502 alone. The first case has no
    // change and shows that 503 enters as stored, so where it drops out in a later case the UPDATE
    // is the cause. The carona cases belong together: 'S' enters while 503 is deserted, 'S' with
    // COMP '3' does not, and 'N' with COMP '3' does, so neither column decides alone.
    const struct {
        const char* nome;
        // The LICIT values vary in case and outer blanks (' DISPENSA ', 'Obra Dispensa',
        // 'inexigibilidade') to hold the selection to the kind itself and not to one spelling. For
        // the send marker both 'S' and 'N' keep the licitação out, so setting 'N' is not a way to
        // have it sent again.
        QString mudanca;
        bool entra;
    } casos[] = {
        {"deserta", {}, true},
        {"iniciada", u"UPDATE CADLIC SET COMP = '0' WHERE NUMLIC = 503;"_s, false},
        {"aberta", u"UPDATE CADLIC SET COMP = '1' WHERE NUMLIC = 503;"_s, false},
        {"classificada", u"UPDATE CADLIC SET COMP = '2' WHERE NUMLIC = 503;"_s, false},
        {"sem estado", u"UPDATE CADLIC SET COMP = NULL WHERE NUMLIC = 503;"_s, false},
        {"encerrada", u"UPDATE CADLIC SET COMP = '3' WHERE NUMLIC = 503;"_s, true},
        {"revogada", u"UPDATE CADLIC SET COMP = '7' WHERE NUMLIC = 503;"_s, true},
        {"dispensa", u"UPDATE CADLIC SET LICIT = ' DISPENSA ' WHERE NUMLIC = 503;"_s, false},
        {"obra dispensa", u"UPDATE CADLIC SET LICIT = 'Obra Dispensa' WHERE NUMLIC = 503;"_s, false},
        {"inexigibilidade", u"UPDATE CADLIC SET LICIT = 'inexigibilidade' WHERE NUMLIC = 503;"_s, false},
        {"leilao", u"UPDATE CADLIC SET LICIT = 'Leilão' WHERE NUMLIC = 503;"_s, true},
        {"carona deserta", u"UPDATE CADLIC SET CARONA = 'S' WHERE NUMLIC = 503;"_s, true},
        {"carona encerrada", u"UPDATE CADLIC SET CARONA = 'S', COMP = '3' WHERE NUMLIC = 503;"_s, false},
        {"nao carona encerrada", u"UPDATE CADLIC SET CARONA = 'N', COMP = '3' WHERE NUMLIC = 503;"_s, true},
        {"enviada", u"UPDATE CADLICITACAO SET ENVIOU_TCE = 'S' WHERE NLICITACAO = 503;"_s, false},
        {"desmarcada", u"UPDATE CADLICITACAO SET ENVIOU_TCE = 'N' WHERE NLICITACAO = 503;"_s, false},
        {"outra entidade", u"UPDATE CADLICITACAO SET EMPRESA = 2 WHERE NLICITACAO = 503;"_s, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new database per case keeps one UPDATE from reaching the next case.
        test::TestDatabase banco = test::bancoLicitacaoRegular(c.mudanca);
        // The reader is called directly inside a read-only transaction, without a generator, so
        // the test sees the selection before any check of the record can reject it.
        db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        std::vector<int> numlics;
        // The 1 is the entity whose licitações are wanted; the "outra entidade" case moves 503 to
        // EMPRESA 2 and expects it to disappear from this list.
        for (const auto& l : licitacao::leLicitacoesRegulares(tx, 1))
            numlics.push_back(l.numlic);
        std::vector<int> esperado{500, 501, 502};
        // 503 goes last because the vectors are compared element by element: the reader must
        // return the licitações in ascending number, not merely the right set.
        if (c.entra) esperado.push_back(503);
        EXPECT_EQ(numlics, esperado);
    }
}

// The judgement of the deserted tomada (503): Lei13121 × qualification
// minutes × situation → the element and its children, in order.
TEST(ArquivoLicitacaoRegular, Julgamento) {
    // The cases cross three inputs. LEI_INVERTFASESTCE chooses the element: 's' and 'S' both give
    // JulgamentoComInversao, while NULL gives the same as the stored value, JulgamentoSemInversao.
    // The situation and the qualification minutes choose between the Existe and NaoExiste forms of
    // the children. The inverted element has four children instead of five, because opening and
    // judgement of the qualification documents share one.
    const struct {
        const char* nome;
        QString mudanca;
        QString elemento;
        // Names without namespace prefix, in document order. The date elements are left out of
        // these lists, which is why the loop below filters them.
        QStringList filhos;
    } casos[] = {
        {"sem inversao, deserta",
         {},
         u"JulgamentoSemInversao"_s,
         {u"NaoExisteAtaAberturaDocumentosHabilitacao"_s, u"NaoExisteAtaJulgamentoDocumentosHabilitacao"_s,
          u"NaoExisteAtaAberturaJulgamentoPropostas"_s, u"NaoExisteAtaJulgamentoPropostas"_s,
          u"QuadroComparativoAberturaProposta"_s}},
        {"sem inversao, homologada, com ata de habilitacao",
         u"UPDATE CADLIC SET COMP = '3', JULGAMENTO_DOC_TCE = 'S', JULGAMENTO_DTDOC_TCE = '2024-07-16'"
         u" WHERE NUMLIC = 503;"_s,
         u"JulgamentoSemInversao"_s,
         {u"ExisteAtaAberturaDocumentosHabilitacao"_s, u"ExisteAtaJulgamentoDocumentosHabilitacao"_s,
          u"ExisteAtaAberturaJulgamentoPropostas"_s, u"ExisteAtaJulgamentoPropostas"_s,
          u"QuadroComparativoAberturaProposta"_s}},
        {"lei vazia e sem inversao",
         u"UPDATE CADLIC SET LEI_INVERTFASESTCE = NULL WHERE NUMLIC = 503;"_s,
         u"JulgamentoSemInversao"_s,
         {u"NaoExisteAtaAberturaDocumentosHabilitacao"_s, u"NaoExisteAtaJulgamentoDocumentosHabilitacao"_s,
          u"NaoExisteAtaAberturaJulgamentoPropostas"_s, u"NaoExisteAtaJulgamentoPropostas"_s,
          u"QuadroComparativoAberturaProposta"_s}},
        {"com inversao, deserta",
         u"UPDATE CADLIC SET LEI_INVERTFASESTCE = 's' WHERE NUMLIC = 503;"_s,
         u"JulgamentoComInversao"_s,
         {u"NaoExisteAtaAberturaJulgamentoPropostas"_s, u"NaoExisteAtaJulgamentoPropostas"_s,
          u"NaoExisteAtaAberturaJulgamentoDocumentosHabilitacao"_s, u"QuadroComparativoAberturaProposta"_s}},
        {"com inversao, revogada, ata de habilitacao",
         u"UPDATE CADLIC SET LEI_INVERTFASESTCE = 'S', COMP = '7', JULGAMENTO_DOC_TCE = 'S',"
         u" JULGAMENTO_DTDOC_TCE = '2024-07-16', COMPARA_PROPOSTAS_TCE = 'S' WHERE NUMLIC = 503;"_s,
         u"JulgamentoComInversao"_s,
         {u"ExisteAtaAberturaJulgamentoPropostas"_s, u"ExisteAtaJulgamentoPropostas"_s,
          u"ExisteAtaAberturaJulgamentoDocumentosHabilitacao"_s, u"QuadroComparativoAberturaProposta"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Execucao e(c.mudanca);
        const ResultadoExecucao r = e.executa({kLinhaRegular});
        // Without a successful run there is no file to take apart. The ASSERT leaves the whole
        // test, so later cases are not tried once one run fails.
        ASSERT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
        // The tags searched for are plain ASCII, so reading the bytes as Latin-1 finds them
        // whatever accented text lies between them.
        const QString texto = QString::fromLatin1(conteudo(e.caminho(kArquivo)));
        // Several licitações in the file carry a judgement. 503 is the last one selected, so
        // searching from the last of these tags reaches its judgement and skips those of the
        // licitações before it.
        const qsizetype registro = texto.lastIndexOf(u"<ns3:RegistroPrecosNao1>"_s);
        const qsizetype inicio = texto.indexOf(u"<ns3:"_s + c.elemento + u">"_s, registro);
        const qsizetype fim = texto.indexOf(u"</ns3:"_s + c.elemento + u">"_s, inicio);
        // Also covers a missing RegistroPrecosNao1: lastIndexOf then gives -1, a search from -1
        // starts at the last character, and the element is not found from there.
        ASSERT_GE(inicio, 0);
        QStringList filhos;
        // Reading the children this way depends on the file having CRLF line ends and one opening
        // tag per line; a change of layout would break this test even with the same XML content.
        for (const QString& linha : texto.mid(inicio, fim - inicio).split(u"\r\n"_s)) {
            const QString t = linha.trimmed();
            // Closing tags begin with "</" and so fail the first condition. The other two drop the
            // date elements, which would otherwise mix with the children being compared.
            if (t.startsWith(u"<ns1:"_s) && !t.startsWith(u"<ns1:Data"_s) &&
                !t.startsWith(u"<ns1:ExisteData"_s))
                filhos << t.mid(5, t.indexOf(u'>') - 5);
        }
        EXPECT_EQ(filhos, c.filhos);
    }
}

// Every check of the record and its sections: exactly these memo lines, the
// file not written, nothing registered.
TEST(ArquivoLicitacaoRegular, Verificacoes) {
    // The memo names a licitação by its process number and not by NUMLIC, so a change made to 500
    // is expected back as "0050/24". The lambdas below capture p500 by reference and have to come
    // after it.
    const QString p500 = u"0050/24"_s, p501 = u"0051/24"_s, p502 = u"0052/24"_s, p503 = u"0053/24"_s;
    // For lines about a commission of licitação 500. `texto` brings its own article and complaint,
    // since these checks cover both empty values and malformed numbers; `codigo` is the CODCOMISS
    // that the case changes.
    const auto comissao = [&](const QString& texto, const QString& codigo) {
        return u"Licitação: "_s + texto + u" para a Comissão código \""_s + codigo +
               u"\" do Processo Licitatório: "_s + p500;
    };
    // The item is fixed at "1", so this helper fits a case only while the fixture's performance
    // certificate belongs to item 1 of licitação 500.
    const auto atestado = [&](const QString& texto) {
        return u"Licitação: "_s + texto + u" para o Item \"1\" do Processo Licitatório: "_s + p500;
    };
    // `texto` ends at the quoted label because the complaint is the same for the three fields
    // tested. The code "5" is the responsible person's, not the COD_RECURSO that the case's UPDATE
    // selects by.
    const auto recurso = [&](const QString& texto) {
        return u"Licitação: "_s + texto +
               u" não pode ser vazio para o responsável com código \"5\" do "
               u"Processo Licitatório: "_s +
               p500;
    };
    // A case usually spoils several columns in one go, which shows that a failed check does not
    // end the checking and fixes the order of the lines. In "cabecalho" eight columns are spoiled
    // and eight lines follow. Limits are probed just past their edge: the certificate's
    // description has 101 letters against a maximum of 100, so it is too long even without its
    // outer blanks.
    const struct {
        const char* nome;
        // Blank and NULL are interchangeable here: DISCR ' ' is reported as empty just like a NULL
        // year. Text without digits in a numeric field counts as empty too, so PORTARIA 'sem' and
        // CPF '...-' give the "vazio" line, while '12/2017' gives the "alfanumérico" one.
        QString mudanca;
        // One column can appear more than once, as a value is checked again wherever the file
        // needs it. A NULL DTENV gives three identical lines without inverted phases, and a NULL
        // DATAE gives two, with the guarantee's lines between them. Such repeats are expected
        // behaviour and must not be tidied away.
        QStringList memo;
    } casos[] = {
        {"cabecalho",
         u"UPDATE CADLIC SET CODTCE = 'sem', PROCESSO = '123/2017', PROCESSO_ANO = NULL, NUMPRO = NULL, ANO "
         u"= NULL,"
         u" DISCR = ' ', JUSTIFCONTRATACAOTCE = NULL, VALOR = 0 WHERE NUMLIC = 500;"_s,
         {vazio(u"O"_s, u"Código da Licitação do Tribunal"_s, p500),
          u"Licitação: O \"Número do Processo Administrativo\" não pode ser alfanumérico e nem conter mais "
          u"que 8 "
          u"dígitos para o Processo Licitatório: 0050/24"_s,
          vazio(u"O"_s, u"Ano do Processo Administrativo"_s, p500),
          vazio(u"O"_s, u"Número da Modalidade"_s, p500),
          vazio(u"O"_s, u"Ano do Processo Licitatório"_s, p500), vazio(u"O"_s, u"Objeto"_s, p500),
          vazio(u"A"_s, u"Justificativa para Contratação"_s, p500),
          u"Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo Licitatório: "
          u"0050/24"_s}},
        {"criterio desconhecido",
         u"UPDATE CADLIC SET DISCR7 = 'Menor preço por item' WHERE NUMLIC = 502;"_s,
         {u"Licitação: O \"Critério de Julgamento\" (Menor preço por item) não é um dos critérios aceitos "
          u"para o "
          u"Processo Licitatório: 0052/24"_s}},
        {"modalidade e objeto",
         u"UPDATE CADLIC SET LICIT = 'Pregão', TIPOOBJETOTCE = NULL WHERE NUMLIC = 503;"_s,
         {vazio(u"O"_s, u"Tipo de Objeto"_s, p503), vazio(u"O"_s, u"Enquadramento / Modalidade"_s, p503)}},
        {"natureza do pregao",
         u"UPDATE CADLIC SET NATUREZATCE = 'Normal' WHERE NUMLIC = 502;"_s,
         {vazio(u"A"_s, u"Natureza da Licitação"_s, p502)}},
        {"edital e garantia",
         u"UPDATE CADLIC SET NUMERO = NULL, DATAE = NULL, GARANTIA_TOPICOITEM_TCE = ' ', "
         u"GARANTIA_PERC_VALOR_TCE = "
         u"NULL, GARANTIA_VALOR_TCE = NULL WHERE NUMLIC = 500;"_s,
         {vazio(u"O"_s, u"Número do Processo Licitatório"_s, p500),
          vazio(u"A"_s, u"Data do Edital / Ratificação"_s, p500),
          vazio(u"O"_s, u"Tópico do Item no Edital (Garantia para participação)"_s, p500),
          vazio(u"O"_s, u"Valor do Edital (Garantia para participação)"_s, p500),
          vazio(u"O"_s, u"Percentual do Valor (Garantia para participação)"_s, p500),
          vazio(u"A"_s, u"Data do Edital / Ratificação"_s, p500)}},
        {"convite: identificacao, socios e administrador",
         u"UPDATE PROLICS SET IDENTIFIC = NULL WHERE NUMLIC = 501 AND CODIF = 6;"
         u"UPDATE PROLICS SET IDENTIFIC = 'convidado e participante' WHERE NUMLIC = 501 AND CODIF = 22;"_s,
         {u"Licitação: Informe a Identificação do Proponente / Fornecedor para a Modalidade Convite, "
          u"fornecedor "
          u"com código \"6\" do Processo Licitatório: 0051/24"_s,
          u"Licitação: Informe os sócios do fornecedor com código \"22\" para o Processo Licitatório: 0051/24"_s,
          u"Licitação: Informe os administradores do fornecedor com código \"22\" para o Processo "
          u"Licitatório: "
          u"0051/24"_s}},
        {"lrf, parecer, datas",
         u"UPDATE CADLIC SET LRF_METAS_TCE = NULL, PARECER = NULL, DTAUDIENCIAPUBLIC_TCE = NULL, DTREAL = "
         u"NULL,"
         u" DTENC = NULL WHERE NUMLIC = 501;"_s,
         {vazio(u"As"_s, u"LRF - Metas de resultado"_s, p501),
          vazio(u"O"_s, u"Parecer técnico-jurídico"_s, p501),
          vazio(u"A"_s, u"Data da audiência pública"_s, p501), vazio(u"A"_s, u"Data de Realização"_s, p501),
          vazio(u"A"_s, u"Data do Encerramento"_s, p501)}},
        {"sem data de entrega, sem inversao",
         u"UPDATE CADLIC SET DTENV = NULL WHERE NUMLIC = 501;"_s,
         {vazio(u"A"_s, u"Data de Abertura dos Envelopes"_s, p501),
          vazio(u"A"_s, u"Data de Abertura dos Envelopes"_s, p501),
          vazio(u"A"_s, u"Data de Abertura dos Envelopes"_s, p501)}},
        {"ata de habilitacao sem data, com inversao",
         u"UPDATE CADLIC SET JULGAMENTO_DTDOC_TCE = NULL WHERE NUMLIC = 500;"_s,
         {vazio(u"A"_s, u"Data da ata de julgamento dos documentos de habilitação"_s, p500)}},
        {"sessao publica e publicacoes",
         u"UPDATE CADLIC SET SESSAO_PUBLICA_TCE = ' ', DTHOMPUBLIC_TCE = NULL, DTADJPUBLIC_TCE = NULL, "
         u"AUTORIZACAO_TCE = NULL, DECLARA_DOC_TCE = NULL WHERE NUMLIC = 502;"_s,
         {vazio(u"O campo"_s, u"Sessão Pública"_s, p502),
          vazio(u"A"_s, u"Data da publicação (Procedimento comprovação da publicação da homologação)"_s,
                p502),
          vazio(u"A"_s, u"Data da publicação (Procedimento comprovação da publicação da adjudicação)"_s,
                p502),
          vazio(u"A"_s, u"Autorização da Secretaria da Fazenda e Planejamento"_s, p502),
          vazio(u"A"_s, u"Declaração de disponibilidade de documentos"_s, p502)}},
        {"comissao",
         u"UPDATE MEMBROS SET CPF = '...-', NOME = NULL, CARGO_ENTIDADE = ' ' WHERE CODCOMISS = 1 AND NOME = "
         u"'MARIA DE SOUZA';"
         u"UPDATE COMISSAO SET PORTARIA = '12/2017', DATA = NULL, DTPUBLIC_ATODESIG = NULL WHERE CODCOMISS = 2;"_s,
         {comissao(u"O \"CPF do Membro da Comissão\" não pode ser vazio"_s, u"1"_s),
          comissao(u"O \"Nome do Membro da Comissão\" não pode ser vazio"_s, u"1"_s),
          comissao(u"O \"Cargo Ocupado no Orgão / Entidade do Membro da Comissão\" não pode ser vazio"_s,
                   u"1"_s),
          comissao(
              u"O \"Número da Portaria para a Comissão\" não pode ser alfanumérico e nem conter mais que 8 "
              u"dígitos"_s,
              u"2"_s),
          comissao(u"A \"Data da Portaria para a Comissão\" não pode ser vazio"_s, u"2"_s),
          comissao(u"A \"Data da Publicação do Ato de Designação da Comissão\" não pode ser vazio"_s,
                   u"2"_s)}},
        {"portaria sem digitos",
         u"UPDATE COMISSAO SET PORTARIA = 'sem' WHERE CODCOMISS = 2;"_s,
         {comissao(u"O \"Número da Portaria para a Comissão\" não pode ser vazio"_s, u"2"_s)}},
        {"atestado",
         u"UPDATE CADPRO_ATESTADODESEMP SET TOPICOITEM = NULL, DESCRICAO = ' ' || RPAD('x', 101, 'x') || ' ',"
         u" PERC_OBJ = NULL, QTD = NULL;"_s,
         {atestado(u"O \"Tópico do Item no Edital do Atestado de Desempenho\" não pode ser vazio"_s),
          atestado(u"A \"Descrição do Atestado de Desempenho\" não pode conter mais que 100 caracteres"_s),
          atestado(u"O \"Percentual do Atestado de Desempenho\" não pode ser vazio"_s),
          atestado(u"A \"Quantidade do Atestado de Desempenho\" não pode ser vazio"_s)}},
        {"indices",
         u"UPDATE INDICESLIC SET TOPICOITEM = NULL, VALOR = NULL, TPINDICE = 'Índice próprio', DESCROUTROS = "
         u"NULL "
         u"WHERE CODINDICE = 2;"_s,
         {vazio(u"A"_s, u"Descrição do Outro Índice Econômico"_s, p500),
          vazio(u"O"_s, u"Tópico do Item no Edital do Índice Econômico"_s, p500),
          vazio(u"O"_s, u"Valor do Índice Econômico"_s, p500)}},
        {"recurso",
         u"UPDATE RECURSO_INTERPOSICAO_LIC SET DT_RECURSO = NULL, PRAZO_RESPEITADO = NULL, RESULTADO = 'Em "
         u"análise'"
         u" WHERE COD_RECURSO = 1;"_s,
         {recurso(u"A \"Data (Interposição de Recurso)\""_s),
          recurso(u"O campo \"Foi Respeitado o Prazo Legal para Interposição do Recurso\""_s),
          recurso(u"O campo \"Resultado do Recurso (Interposição de Recurso)\""_s)}},
        {"recorrente estrangeiro sem documento",
         u"UPDATE DESFOR SET ESTRANGEIRO_DOC = NULL WHERE CODIF = 7;"
         u"DELETE FROM PROLICS WHERE NUMLIC = 500 AND CODIF = 7;"_s,
         {u"Licitação: Rever o cadastro do fornecedor com código \"7\", não informado o \"Documento "
          u"Estrangeiro\" para o Processo Licitatório: 0050/24"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Execucao e(c.mudanca);
        const ResultadoExecucao r = e.executa({kLinhaRegular});
        EXPECT_EQ(r.mensagemFinal, kComErro);
        // Comparing the complete list means that an additional, missing or reordered line fails
        // the case, not just a wrong text.
        EXPECT_EQ(e.log.memo, c.memo) << qPrintable(e.log.memo.join(u'\n'));
        EXPECT_FALSE(e.existe(kArquivo));
        // The four licitações are looked at, not just the altered one: a single bad record holds
        // back the registration of the ones that passed.
        EXPECT_EQ(test::marcadoresLicitacao(e.banco.connection(), test::kRegulares),
                  naoEnviadas(test::kRegulares));
    }
}

// Two marked licitações, the first bad: both are checked, every line is
// listed, nothing is registered and no file is written; the row keeps the
// error image although the second licitação wrote its court code.
TEST(ArquivoLicitacaoRegular, PrimeiraComErroNadaRegistrado) {
    // Setting the marker of 502 and 503 to 'N' takes them out of the selection, which leaves 500
    // and 501. The code 'AB-51' still contains digits, so unlike 'sem' it adds no line to the
    // memo.
    Execucao e(u"UPDATE CADLICITACAO SET ENVIOU_TCE = 'N' WHERE NLICITACAO IN (502, 503);"
               u"UPDATE CADLIC SET PARECER = NULL, SESSAO_PUBLICA_TCE = NULL WHERE NUMLIC = 500;"
               u"UPDATE CADLIC SET CODTCE = 'AB-51' WHERE NUMLIC = 501;"_s);
    const ResultadoExecucao r = e.executa({kLinhaRegular});
    EXPECT_EQ(r.mensagemFinal, kComErro);
    // Both lines belong to 500. That there are two shows the checks continuing after the first
    // failure within one licitação.
    EXPECT_EQ(e.log.memo, (QStringList{vazio(u"O"_s, u"Parecer técnico-jurídico"_s, u"0050/24"_s),
                                       vazio(u"O campo"_s, u"Sessão Pública"_s, u"0050/24"_s)}))
        << qPrintable(e.log.memo.join(u'\n'));
    ASSERT_EQ(e.log.linhas.size(), 1u);
    // The count covers the licitações gone through, including the bad one, and is therefore 2 even
    // though no file results.
    EXPECT_EQ(e.log.linhas[0].registros, 2);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
    EXPECT_FALSE(e.existe(kArquivo));
    EXPECT_EQ(test::marcadoresLicitacao(e.banco.connection(), {500, 501}), naoEnviadas({500, 501}));
}

// Bad input (a convite bidder whose CODTIP is "1A", a court code of twenty
// digits): lines naming the licitação, the run going on to its end, nothing
// registered for this file, the run's other file still written.
TEST(ArquivoLicitacaoRegular, EntradaInvalidaNaoInterrompeAExecucao) {
    // CODTIP '1A' is neither a number nor one of the accepted kinds. The court code consists of
    // digits alone, so it passes as a number, but 12345678901234567890 lies beyond the largest
    // signed 64-bit value, 9223372036854775807.
    Execucao e(u"UPDATE DESFOR SET CODTIP = '1A' WHERE CODIF = 22;"
               u"UPDATE CADLIC SET CODTCE = '12345678901234567890' WHERE NUMLIC = 502;"_s);
    // The failing row is placed first, so the dispensa file can come out only if the run goes on
    // after the failure.
    const ResultadoExecucao r = e.executa({kLinhaRegular, kLinhaDispensa});
    // `concluida` tells whether the run reached its end, not whether the files were good; here it
    // is true in spite of two memo lines.
    EXPECT_TRUE(r.concluida);
    EXPECT_EQ(e.log.memo,
              (QStringList{
                  u"Licitação: Rever o cadastro do fornecedor com código \"22\", não se enquadra nos "
                  u"tipos: \"CNPJ\", \"CPF\" ou \"Documento Estrangeiro\" para o Processo Licitatório: "
                  u"0051/24"_s,
                  u"Licitação: O \"Código da Licitação do Tribunal\" (12345678901234567890) excede o maior "
                  u"número aceito para o Processo Licitatório: 0052/24"_s}))
        << qPrintable(e.log.memo.join(u'\n'));
    // The log has one line per check-list row in the order given to executa, so index 0 is the
    // regular file and index 1 the dispensa file.
    ASSERT_EQ(e.log.linhas.size(), 2u);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
    EXPECT_FALSE(e.existe(kArquivo));
    EXPECT_EQ(test::marcadoresLicitacao(e.banco.connection(), test::kRegulares),
              naoEnviadas(test::kRegulares));
    EXPECT_EQ(e.log.linhas[1].estado, EstadoArquivo::Gerado);
    EXPECT_TRUE(e.existe(kArquivoDispensa));
}

} // namespace
