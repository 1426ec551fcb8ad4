// The documento fiscal and pagamento files: the golden files written by the
// generators from the fixture, which records each selection takes (the
// entity's only, prerequisites sent), the markers a run leaves, and the
// checks: missing dates, an ajuste code that is not an integer and a
// payment of a liquidação with more than one fiscal document.
#include "FixtureDocumentoPagamento.h"
#include "GeracaoFixture.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "procurement/geracao/DocumentoPagamento.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;
using test::Marcador;

namespace {

constexpr int kLinhaDocumento = 12;
constexpr int kLinhaPagamento = 13;
const QString kArquivoDocumento = u"AUDESP4_DOCUMENTOFISCAL.XML"_s;
const QString kArquivoPagamento = u"AUDESP4_PAGAMENTO.XML"_s;

using test::conteudo;

// One run over the fixture (with `extra` rows) into a folder of its own.
struct Execucao : test::ExecucaoGeracao {
    explicit Execucao(const QString& extra = {})
        : ExecucaoGeracao(test::bancoDocumentoPagamento(extra)) {}

    std::vector<Marcador> liquidacoes() {
        return test::marcadores(banco.connection(), u"VIEWLIQ"_s, u"ENVIOU_DOC_TCE"_s, u"DTENVIO_DOC_TCE"_s);
    }
    std::vector<Marcador> notas() {
        return test::marcadores(banco.connection(), u"NOTA"_s, u"ENVIOU_TCE"_s, u"DTENVIO_TCE"_s);
    }
    std::vector<Marcador> outrosDocumentos() {
        return test::marcadores(banco.connection(), u"VIEWLIQ_DOCFISCAL"_s, u"ENVIOU_TCE"_s,
                                u"DTENVIO_TCE"_s);
    }
    std::vector<Marcador> pagamentos() {
        return test::marcadores(banco.connection(), u"DESSUB"_s, u"ENVIOU_TCE"_s, u"DTENVIO_TCE"_s);
    }
};

// The markers of the fixture before any run.
const std::vector<Marcador> kLiquidacoes{{1, 1, u"X"_s, {}},
                                         {1, 2, u"X"_s, {}},
                                         {1, 3, u"S"_s, u"2017-06-30"_s},
                                         {2, 1, u"X"_s, {}},
                                         {2, 2, u"X"_s, {}},
                                         {2, 3, u"S"_s, u"2017-06-30"_s},
                                         {3, 1, u"X"_s, {}},
                                         {4, 1, u"X"_s, {}},
                                         {5, 1, u"X"_s, {}},
                                         {5, 2, u"S"_s, u"2017-06-30"_s}};
const std::vector<Marcador> kNotas{{1, 1, u"X"_s, {}},
                                   {1, 3, u"S"_s, u"2017-06-30"_s},
                                   {2, 1, u"X"_s, {}},
                                   {3, 1, u"X"_s, {}},
                                   {4, 1, u"X"_s, {}},
                                   {5, 1, u"X"_s, {}},
                                   {5, 2, u"S"_s, u"2017-06-30"_s}};
const std::vector<Marcador> kOutrosDocumentos{
    {1, 2, u"X"_s, {}}, {2, 2, u"X"_s, {}}, {2, 3, u"S"_s, u"2017-06-30"_s}};
const std::vector<Marcador> kPagamentos{{1, 10, u"X"_s, {}}, {1, 12, u"X"_s, {}}, {1, 13, u"X"_s, {}},
                                        {1, 14, u"X"_s, {}}, {1, 15, u"N"_s, {}}, {2, 10, u"X"_s, {}},
                                        {5, 10, u"X"_s, {}}};

// `base` with the markers of `enviados` turned to "S" on the run's day.
std::vector<Marcador> enviados(std::vector<Marcador> base, const std::vector<std::pair<int, int>>& enviados) {
    for (Marcador& m : base)
        for (const auto& [pkemp, numsub] : enviados)
            if (m.pkemp == pkemp && m.numsub == numsub) {
                m.marcador = u"S"_s;
                m.data = u"2017-07-10"_s;
            }
    return base;
}

// Both files as the court receives them: notas and a rent receipt and an
// energy bill, through a contract and through an empenho's own ajuste; the
// payments with the withholding ("S") and without ("N").
TEST(ArquivoDocumentoPagamento, ArquivosDeReferencia) {
    for (const auto& [linha, nome, golden] :
         {std::tuple{kLinhaDocumento, kArquivoDocumento, u"procurement/documentofiscal_gerador.xml"_s},
          std::tuple{kLinhaPagamento, kArquivoPagamento, u"procurement/pagamento_gerador.xml"_s}}) {
        SCOPED_TRACE(nome.toStdString());
        Execucao e;
        const ResultadoExecucao r = e.executa({linha});
        EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s)
            << e.log.memo.join(u'\n').toStdString();
        const QByteArray bytes = conteudo(e.caminho(nome));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(test::parsesAsXml(bytes));
        EXPECT_TRUE(test::matchesGolden(bytes, golden));
    }
}

// A clean documento fiscal run marks the liquidações written and every nota
// and other document of them, on the run's day; records whose ajuste or
// empenho was not sent and the câmara's keep 'X'. A second run finds
// nothing and leaves the file as it was.
TEST(ArquivoDocumentoPagamento, DocumentoFiscalRegistraOEnvio) {
    Execucao e;
    e.executa({kLinhaDocumento});
    ASSERT_EQ(e.log.linhas.size(), 1u);
    EXPECT_EQ(e.log.linhas[0].registros, 4);
    EXPECT_EQ(e.log.linhas[0].descricao, u"Documento Fiscal"_s);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::Gerado);
    const std::vector<std::pair<int, int>> escritas{{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    EXPECT_EQ(e.liquidacoes(), enviados(kLiquidacoes, escritas));
    EXPECT_EQ(e.notas(), enviados(kNotas, escritas));
    EXPECT_EQ(e.outrosDocumentos(), enviados(kOutrosDocumentos, escritas));
    EXPECT_EQ(e.pagamentos(), kPagamentos);

    const QByteArray primeiro = conteudo(e.caminho(kArquivoDocumento));
    const ResultadoExecucao r = e.executa({kLinhaDocumento});
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    EXPECT_EQ(e.log.linhas[0].registros, 0);
    EXPECT_EQ(conteudo(e.caminho(kArquivoDocumento)), primeiro);
}

// A clean pagamento run marks the payments written. The payment of a
// liquidação whose nota is still to be sent waits ('X') until the
// documento fiscal file sent it, in the same run when both are ticked.
TEST(ArquivoDocumentoPagamento, PagamentoRegistraOEnvioDepoisDoDocumento) {
    Execucao e;
    e.executa({kLinhaPagamento});
    ASSERT_EQ(e.log.linhas.size(), 1u);
    EXPECT_EQ(e.log.linhas[0].registros, 2);
    EXPECT_EQ(e.pagamentos(), enviados(kPagamentos, {{1, 10}, {2, 10}}));
    EXPECT_EQ(e.liquidacoes(), kLiquidacoes);

    Execucao ambos;
    const ResultadoExecucao r = ambos.executa({kLinhaDocumento, kLinhaPagamento});
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    ASSERT_EQ(ambos.log.linhas.size(), 2u);
    EXPECT_EQ(ambos.log.linhas[1].registros, 3);
    EXPECT_EQ(ambos.pagamentos(), enviados(kPagamentos, {{1, 10}, {1, 12}, {2, 10}}));
}

struct ChaveDocumento {
    int pkemp, numsub;
    FonteDocumento fonte;
    CaminhoAjuste caminho;
    friend bool operator==(const ChaveDocumento&, const ChaveDocumento&) = default;
};
void PrintTo(const ChaveDocumento& c, std::ostream* os) {
    *os << "{" << c.pkemp << ", " << c.numsub << (c.fonte == FonteDocumento::Nota ? ", nota" : ", outro")
        << (c.caminho == CaminhoAjuste::Contrato ? ", contrato}" : ", proprio}");
}

std::vector<ChaveDocumento> documentos(test::TestDatabase& banco, int entidade) {
    db::Transaction tx(banco.connection());
    std::vector<ChaveDocumento> r;
    for (const LinhaDocumentoFiscal& l : leDocumentosFiscais(tx, entidade))
        r.push_back({l.pkemp, l.numsub, l.fonte, l.caminho});
    return r;
}

// The documents taken: of a marked liquidação ('X') of the entity, its
// empenho, licitação and ajuste sent; an empenho with an ajuste of its own
// only through it; every document of a liquidação; by licitação code, then
// liquidação.
TEST(ArquivoDocumentoPagamento, SelecaoDosDocumentos) {
    constexpr auto N = FonteDocumento::Nota;
    constexpr auto O = FonteDocumento::Outro;
    constexpr auto C = CaminhoAjuste::Contrato;
    constexpr auto P = CaminhoAjuste::Proprio;
    const std::vector<ChaveDocumento> fixture{{1, 1, N, C}, {1, 2, O, C}, {2, 1, N, P}, {2, 2, O, P}};
    const struct {
        const char* nome;
        QString extra;
        std::vector<ChaveDocumento> esperado;
    } casos[] = {
        {"fixture", {}, fixture},
        {"ajuste do contrato passa a enviado",
         u"UPDATE AJUSTE_AUDESP SET ENVIOU = 'S' WHERE CODAJUSTE = 6200016;"_s,
         {{1, 1, N, C}, {1, 2, O, C}, {3, 1, N, C}, {2, 1, N, P}, {2, 2, O, P}}},
        {"empenho passa a enviado",
         u"UPDATE DESPES SET ENVIOU_TCE = 'S' WHERE PKEMP = 4;"_s,
         {{1, 1, N, C}, {1, 2, O, C}, {4, 1, N, C}, {2, 1, N, P}, {2, 2, O, P}}},
        {"licitacao nao enviada",
         u"UPDATE CADLICITACAO SET ENVIOU_TCE = 'X' WHERE NLICITACAO = 101;"_s,
         {{1, 1, N, C}, {1, 2, O, C}}},
        {"liquidacao nao escolhida",
         u"UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = 'N' WHERE PKEMP = 1 AND NUMSUB = 2;"_s,
         {{1, 1, N, C}, {2, 1, N, P}, {2, 2, O, P}}},
        {"empenho com ajuste proprio e contrato",
         u"UPDATE DESPES SET CONTRATO = '0001/17' WHERE PKEMP = 2;"_s, fixture},
        {"nota e recibo na liquidacao",
         u"INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, NUMDOC, DATADOC, VALORDOC, UF_ORIGEM, TIPODOC, "
         u"ENVIOU_TCE) VALUES (1, 1, 'REC-0601', '2017-06-01', 10.00, 'SP', 1, 'X');"_s,
         {{1, 1, N, C}, {1, 1, O, C}, {1, 2, O, C}, {2, 1, N, P}, {2, 2, O, P}}},
        {"ordem pelo codigo da licitacao",
         u"UPDATE CADLICITACAO SET CODTCE = '2016000009' WHERE NLICITACAO = 101;"_s,
         {{2, 1, N, P}, {2, 2, O, P}, {1, 1, N, C}, {1, 2, O, C}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoDocumentoPagamento(c.extra);
        EXPECT_EQ(documentos(banco, 1), c.esperado);
    }
    // The câmara's own run takes its own.
    auto banco = test::bancoDocumentoPagamento();
    EXPECT_EQ(documentos(banco, 2), (std::vector<ChaveDocumento>{{5, 1, N, C}}));
}

struct ChavePagamento {
    int pkemp, numsub, liquidacao;
    bool retencao;
    int documentos;
    friend bool operator==(const ChavePagamento&, const ChavePagamento&) = default;
};
void PrintTo(const ChavePagamento& c, std::ostream* os) {
    *os << "{" << c.pkemp << ", " << c.numsub << ", liq " << c.liquidacao << (c.retencao ? ", S" : ", N")
        << ", docs " << c.documentos << "}";
}

std::vector<ChavePagamento> pagamentos(test::TestDatabase& banco, int entidade) {
    db::Transaction tx(banco.connection());
    std::vector<ChavePagamento> r;
    for (const LinhaPagamento& l : lePagamentos(tx, entidade))
        r.push_back({l.pkemp, l.numsub, l.liquidacao, l.retencaoPrevidenciaria, l.documentosDaLiquidacao});
    return r;
}

// The payments taken: marked ('X'), of the entity, with a paid value and a
// payment order, the documents of the liquidação paid already sent; the
// withholding "S" when a discount is booked to the court's withholding
// account (two such discounts still one record).
TEST(ArquivoDocumentoPagamento, SelecaoDosPagamentos) {
    const std::vector<ChavePagamento> fixture{{1, 10, 3, true, 1}, {2, 10, 3, false, 1}};
    const struct {
        const char* nome;
        QString extra;
        std::vector<ChavePagamento> esperado;
    } casos[] = {
        {"fixture", {}, fixture},
        {"documento da liquidacao enviado",
         u"UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = 'S' WHERE PKEMP = 1 AND NUMSUB = 1;"_s,
         {{1, 10, 3, true, 1}, {1, 12, 1, false, 1}, {2, 10, 3, false, 1}}},
        {"duas ordens de pagamento", u"INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 10, 2);"_s,
         fixture},
        {"conta da retencao outra",
         u"UPDATE EXTRA SET BALCO_TCE = '218810199' WHERE EXTRA = '77';"_s,
         {{1, 10, 3, false, 1}, {2, 10, 3, false, 1}}},
        {"desconto nao retido",
         u"UPDATE DESCSUB SET COMP = 'N' WHERE PKEMP = 1;"_s,
         {{1, 10, 3, false, 1}, {2, 10, 3, false, 1}}},
        {"ajuste nao enviado",
         u"UPDATE AJUSTE_AUDESP SET ENVIOU = 'X' WHERE CODAJUSTE = 6200020;"_s,
         {{1, 10, 3, true, 1}}},
        {"dois documentos na liquidacao",
         u"INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, NUMDOC, DATADOC, VALORDOC, UF_ORIGEM, TIPODOC, "
         u"ENVIOU_TCE) VALUES (1, 3, 'REC-0610', '2017-06-10', 10.00, 'SP', 1, 'S');"_s,
         {{1, 10, 3, true, 2}, {1, 10, 3, true, 2}, {2, 10, 3, false, 1}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoDocumentoPagamento(c.extra);
        EXPECT_EQ(pagamentos(banco, 1), c.esperado);
    }
    auto banco = test::bancoDocumentoPagamento();
    EXPECT_EQ(pagamentos(banco, 2), (std::vector<ChavePagamento>{{5, 10, 2, false, 1}}));
}

// Each failed check: its lines (the record named, the remedy, an empty
// line), the file's row in error, no file and every marker as it was.
TEST(ArquivoDocumentoPagamento, VerificacoesDizemORegistro) {
    const QString solucaoDocumento =
        u"Solução: Entre no módulo Contas, altere a Liquidação e informe na opção de Nota/Documento Fiscal!!!"_s;
    const QString solucaoEmpenho =
        u"Solução: Entre no módulo Contas, altere o Empenho e informe a Data de Emissão!!!"_s;
    const struct {
        const char* nome;
        int linha;
        QString extra;
        QStringList memo;
    } casos[] = {
        {"nota sem data",
         kLinhaDocumento,
         u"UPDATE NOTA SET DTLAN = NULL WHERE PKEMP = 1 AND NUMSUB = 1;"_s,
         {u"Documento Fiscal: \"Data de Emissão da Nota/Documento Fiscal\" não informada. - Empenho: 1533, "
          u"Liquidação: 1, Nota Fiscal: 000101"_s,
          solucaoDocumento, QString()}},
        {"recibo sem data",
         kLinhaDocumento,
         u"UPDATE VIEWLIQ_DOCFISCAL SET DATADOC = NULL WHERE PKEMP = 1 AND NUMSUB = 2;"_s,
         {u"Documento Fiscal: \"Data de Emissão da Nota/Documento Fiscal\" não informada. - Empenho: 1533, "
          u"Liquidação: 2, Documento Fiscal: REC-0612"_s,
          solucaoDocumento, QString()}},
        {"empenho sem data",
         kLinhaDocumento,
         u"UPDATE DESPES SET DATAE = NULL WHERE PKEMP = 2;"_s,
         {u"Documento Fiscal: \"Data de Emissão do Empenho\" não informada. - Empenho: 1540, Liquidação: 1, "
          u"Nota Fiscal: 000201"_s,
          solucaoEmpenho, QString(),
          u"Documento Fiscal: \"Data de Emissão do Empenho\" não informada. - Empenho: 1540, Liquidação: 2, "
          u"Documento Fiscal: 88123-4"_s,
          solucaoEmpenho, QString()}},
        {"pagamento sem data",
         kLinhaPagamento,
         u"UPDATE VIEWVAPAG SET DTPAG = NULL WHERE PKEMP = 2 AND NUMSUB = 10;"_s,
         {u"Pagamento: \"Data do Pagamento\" não informada. - Empenho: 1540, Liquidação: 3, Pagamento: 10"_s,
          u"Solução: Entre no módulo Contas, altere o Pagamento e informe a Data do Pagamento!!!"_s,
          QString()}},
        {"nota paga sem data",
         kLinhaPagamento,
         u"UPDATE NOTA SET DTLAN = NULL WHERE PKEMP = 1 AND NUMSUB = 3;"_s,
         {u"Pagamento: \"Data de Emissão da Nota/Documento Fiscal\" não informada. - Empenho: 1533, "
          u"Liquidação: 3, Pagamento: 10"_s,
          solucaoDocumento, QString()}},
        {"dois documentos na liquidacao paga",
         kLinhaPagamento,
         u"INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, NUMDOC, DATADOC, VALORDOC, UF_ORIGEM, TIPODOC, "
         u"ENVIOU_TCE) VALUES (1, 3, 'REC-0610', '2017-06-10', 10.00, 'SP', 1, 'S');"_s,
         {u"Pagamento: É permitido apenas uma Nota/Documento Fiscal por Liquidação!!! - Empenho: 1533, "
          u"Liquidação: 3, Pagamento: 10"_s,
          u"Solução: Entre no módulo Contas, altere a Liquidação e verifique as Notas Fiscais!!!"_s,
          QString()}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Execucao e(c.extra);
        const auto liquidacoes = e.liquidacoes();
        const auto notas = e.notas();
        const auto pagamentos = e.pagamentos();
        const ResultadoExecucao r = e.executa({c.linha});
        EXPECT_EQ(r.mensagemFinal, u"Existem Arquivo(s) Gerado(s) com Erro!"_s);
        EXPECT_EQ(e.log.memo, c.memo);
        ASSERT_EQ(e.log.linhas.size(), 1u);
        EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
        EXPECT_FALSE(QFile::exists(e.caminho(kArquivoDocumento)));
        EXPECT_FALSE(QFile::exists(e.caminho(kArquivoPagamento)));
        EXPECT_EQ(e.liquidacoes(), liquidacoes);
        EXPECT_EQ(e.notas(), notas);
        EXPECT_EQ(e.pagamentos(), pagamentos);
    }
}

// A liquidação with two fiscal documents gives no payment record, whatever
// else is missing; a clean payment writes its values, placeholders never.
TEST(ArquivoDocumentoPagamento, PagamentoDeLiquidacaoComDoisDocumentos) {
    LinhaPagamento l;
    l.codigoAjuste = db::Value(std::int64_t{6200015});
    l.empenho = 1533;
    l.liquidacao = 3;
    l.numsub = 10;
    l.documentosDaLiquidacao = 2;
    const PagamentoVerificado dois = verificaPagamento(l);
    EXPECT_FALSE(dois.escreve);
    ASSERT_EQ(dois.problemas.size(), 1u);
    EXPECT_TRUE(dois.problemas[0].linha.contains(
        u"É permitido apenas uma Nota/Documento Fiscal por Liquidação!!!"_s));

    l.documentosDaLiquidacao = 1;
    l.dataEmpenho = QDate(2017, 5, 3);
    l.dataDocumento = QDate(2017, 6, 9);
    l.dataPagamento = QDate(2017, 6, 20);
    const PagamentoVerificado um = verificaPagamento(l);
    EXPECT_TRUE(um.escreve);
    EXPECT_TRUE(um.problemas.empty());
    EXPECT_EQ(um.codigoAjuste, 6200015);
    EXPECT_EQ(um.dataPagamento, QDate(2017, 6, 20));
}

// The ajuste code is the court's 64-bit integer; what does not convert is
// nothing (and becomes an error line).
TEST(ArquivoDocumentoPagamento, CodigoDoAjuste) {
    const struct {
        const char* nome;
        db::Value valor;
        std::optional<std::int64_t> esperado;
    } casos[] = {
        {"inteiro", db::Value(std::int64_t{6200015}), 6200015},
        {"numeric sem casas", db::Value(db::Decimal{4294967301LL, 0}), 4294967301LL},
        {"decimal inteiro", db::Value(db::Decimal{620001500, 2}), 6200015},
        {"decimal com fracao", db::Value(db::Decimal{620001550, 2}), std::nullopt},
        {"texto com brancos", db::Value(u" 6200015 "_s), 6200015},
        {"texto com letra", db::Value(u"62A0015"_s), std::nullopt},
        {"texto com ponto", db::Value(u"6.200.015"_s), std::nullopt},
        {"texto vazio", db::Value(u""_s), std::nullopt},
        {"dezoito digitos", db::Value(u"999999999999999999"_s), 999999999999999999LL},
        {"dezenove digitos", db::Value(u"9999999999999999999"_s), std::nullopt},
        {"nulo", db::Value(), std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(codigoAjuste(c.valor), c.esperado);
    }
}

// In a database whose ajuste codes are text, a code that is not a number is
// the record's error line: the documento fiscal file is built to its end and
// not written, nothing of it is registered, and the run goes on to write the
// pagamento file.
TEST(ArquivoDocumentoPagamento, CodigoDoAjusteInvalidoNaoParaAExecucao) {
    Execucao e(u"ALTER TABLE AJUSTE_AUDESP DROP CONSTRAINT PK_AJUSTE_AUDESP;"
               u"ALTER TABLE AJUSTE_AUDESP ALTER COLUMN CODAJUSTE TYPE VARCHAR(20);"
               u"ALTER TABLE CONTRATOS ALTER COLUMN AJUSTE_AUDESP TYPE VARCHAR(20);"
               u"ALTER TABLE DESPES ALTER COLUMN AJUSTE_AUDESP TYPE VARCHAR(20);"
               u"ALTER TABLE AJUSTE_AUDESP_EXECUCAO ALTER COLUMN CODAJUSTE TYPE VARCHAR(20);"
               u"INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU) VALUES ('A-77', 101, "
               u"'E', 'S');"
               u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, AJUSTE_AUDESP, "
               u"ENVIOU_TCE) "
               u"VALUES (6, 1544, 10, '2017-05-14', 70.00, 0, 5, 101, 'A-77', 'S');"
               u"INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, ENVIOU_DOC_TCE) VALUES (6, 1, "
               u"'2017-06-07', 70.00, 'X');"
               u"INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR, UF_ORIGEM, ENVIOU_TCE) "
               u"VALUES (6, 1, '000601', '2017-06-07', 70.00, 'SP', 'X');"_s);
    const auto liquidacoes = e.liquidacoes();
    const ResultadoExecucao r = e.executa({kLinhaDocumento, kLinhaPagamento});
    EXPECT_TRUE(r.concluida);
    EXPECT_EQ(r.mensagemFinal, u"Existem Arquivo(s) Gerado(s) com Erro!"_s);
    EXPECT_EQ(e.log.memo,
              (QStringList{u"Documento Fiscal: \"Código do Ajuste\" inválido: \"A-77\". - Empenho: 1544, "
                           u"Liquidação: 1, Nota Fiscal: 000601"_s,
                           u"Solução: Entre no módulo Compras, altere o Ajuste e verifique o seu Código!!!"_s,
                           QString()}));
    ASSERT_EQ(e.log.linhas.size(), 2u);
    EXPECT_EQ(e.log.linhas[0].registros, 5);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(e.log.linhas[1].estado, EstadoArquivo::Gerado);
    EXPECT_FALSE(QFile::exists(e.caminho(kArquivoDocumento)));
    EXPECT_TRUE(QFile::exists(e.caminho(kArquivoPagamento)));
    EXPECT_EQ(e.liquidacoes(), liquidacoes);
    EXPECT_EQ(e.pagamentos(), enviados(kPagamentos, {{1, 10}, {2, 10}}));
}

// Both files are in the registry with their generators.
TEST(ArquivoDocumentoPagamento, RegistroDosGeradores) {
    for (Arquivo a : {Arquivo::DocumentoFiscal, Arquivo::Pagamento})
        EXPECT_TRUE(descricaoGerador(a).gerador);
    EXPECT_EQ(descricaoGerador(Arquivo::DocumentoFiscal).linha, kLinhaDocumento);
    EXPECT_EQ(descricaoGerador(Arquivo::Pagamento).linha, kLinhaPagamento);
}

} // namespace
