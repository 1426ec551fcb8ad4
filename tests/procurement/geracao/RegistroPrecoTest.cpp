// The price-registration file: the golden file written by the generator from
// the fixture (goods with composed items and quotes and bidders of the three
// kinds; IT; works with lote-mode and item-mode quotes), the markers, the
// bidders' lines as the database judges them, the checks with their exact
// memo lines, and bad input that stops this file only.
#include "FixtureLicitacao.h"
#include "GeracaoFixture.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/LeituraLicitacao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

constexpr int kLinhaRegistro = 1;
const QString kArquivoRegistro = u"AUDESP4_0_REGISTRO_PRECO.XML"_s;

using test::conteudo;
using test::kArquivoDispensa;
using test::kDia;
using test::kLinhaDispensa;

struct ExecucaoRegistro : test::ExecucaoGeracao {
    explicit ExecucaoRegistro(const QString& extra = {})
        : ExecucaoGeracao(test::bancoRegistroPreco(extra)) {}
};

using test::naoEnviadas;

TEST(ArquivoRegistroPreco, ArquivoDeReferencia) {
    ExecucaoRegistro e;
    const ResultadoExecucao r = e.executa({kLinhaRegistro});
    EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
    const QByteArray bytes = conteudo(e.caminho(kArquivoRegistro));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(bytes));
    EXPECT_TRUE(test::matchesGolden(bytes, u"procurement/licitacao0_gerador.xml"_s));
    ASSERT_EQ(e.log.linhas.size(), 1u);
    EXPECT_EQ(e.log.linhas[0].registros, 4);
    EXPECT_EQ(e.log.linhas[0].descricao, u"Registro de Preço"_s);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::Gerado);
}

// The goods carona with samples and the works carona judged globally with a
// type of work in every list the reference file leaves out (the topic
// "conservação" and the codes 4 to 14), so that each has a
// generator-written golden.
TEST(ArquivoRegistroPreco, AmostraETiposDeObraDeReferencia) {
    QString extra =
        u"UPDATE CADLICITACAO SET ENVIOU_TCE = 'S' WHERE NLICITACAO IN (401, 403);"
        u"UPDATE CADLIC SET AMOSTRAS_TCE = 'S', AMOSTRAS_TOPICOITEM_TCE = '4.2' WHERE NUMLIC = 400;"
        u"INSERT INTO INFOBRAS_TP_LIC (NUMLIC, COD_INFOBRAS, COD_INFOBRAS_TP, DESCTOPICO_INFOBRAS_TP, "
        u"COD_INFOBRAS_TP_TCE) VALUES (402, 1, 3, 'Conservação, reparação ou manutenção de:', '2');"_s;
    for (int codigo : {4, 6, 7, 8, 9, 10, 11, 12, 14})
        extra += u"INSERT INTO INFOBRAS_TP_LIC (NUMLIC, COD_INFOBRAS, COD_INFOBRAS_TP, COD_INFOBRAS_TP_TCE)"
                 u" VALUES (402, 1, %1, '%2');"_s.arg(10 + codigo)
                     .arg(codigo);
    ExecucaoRegistro e(extra);
    const ResultadoExecucao r = e.executa({kLinhaRegistro});
    EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
    const QByteArray bytes = conteudo(e.caminho(kArquivoRegistro));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(bytes));
    EXPECT_TRUE(test::matchesGolden(bytes, u"procurement/licitacao0_amostra_tipos_obra_gerador.xml"_s));
    ASSERT_EQ(e.log.linhas.size(), 1u);
    EXPECT_EQ(e.log.linhas[0].registros, 2);
}

// A carona judged by lote whose status rows name its lotes in the reverse
// of their numbers (ITEMP 1 is lote '02', ITEMP 2 lote '01'): the lotes go
// by number, lote 1 first, each with its own item.
TEST(ArquivoRegistroPreco, LotesNaOrdemDosNumeros) {
    ExecucaoRegistro e(
        u"UPDATE CADLICITACAO SET ENVIOU_TCE = 'S' WHERE NLICITACAO IN (400, 402, 403);"
        u"UPDATE CADLIC SET DISCR7 = 'Menor preço global' WHERE NUMLIC = 401;"
        u"UPDATE CADPROLIC SET LOTELIC = '02' WHERE NUMLIC = 401 AND ITEM = 1;"
        u"INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, TIPOEXECUCAO, FICHA, ELEMENTO)"
        u" VALUES (401, 2, '01', '0002', 40, 'Não se aplica', 10, '40');"
        u"INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (401, '01', 'Material de apoio');"
        u"INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (401, '02', 'Licenças');"
        u"UPDATE CADPRO_STATUS SET ITEM = NULL, LOTELIC = '02' WHERE NUMLIC = 401 AND ITEMP = 1;"
        u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, LOTELIC) VALUES (401, 1, 2, '01');"_s);
    const ResultadoExecucao r = e.executa({kLinhaRegistro});
    EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
    const QByteArray bytes = conteudo(e.caminho(kArquivoRegistro));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(bytes));
    EXPECT_TRUE(test::matchesGolden(bytes, u"procurement/licitacao0_lotes_ordem_gerador.xml"_s));
    const qsizetype lote1 = bytes.indexOf("<ns1:NumeroLote>1</ns1:NumeroLote>");
    const qsizetype lote2 = bytes.indexOf("<ns1:NumeroLote>2</ns1:NumeroLote>");
    ASSERT_GE(lote1, 0);
    ASSERT_GE(lote2, 0);
    EXPECT_LT(lote1, lote2);
    EXPECT_LT(bytes.indexOf("pis preto"), lote2); // lote 1's item
    EXPECT_GT(bytes.indexOf("Licen"), lote2);     // lote 2's item
}

// The bidders in the layout's order of their lists, each kind by supplier
// code: the CNPJs 5 and 12, the CPFs 6 and 8, the foreign 7 (the statement
// reads the CPFs first).
TEST(ArquivoRegistroPreco, LicitantesNaOrdemDoLeiaute) {
    ExecucaoRegistro e(
        u"INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (400, 2, 12, 'A');"
        u"INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (400, 2, 6, 'A');"
        u"INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, VAUN1) VALUES (400, 2, 12, 1, 1.33);"
        u"INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, VAUN1) VALUES (400, 2, 6, 1, 1.31);"
        u"INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO) VALUES (12, 8);"
        u"INSERT INTO DESFOR_ADMIN (CODIF, CODIF_ADMIN) VALUES (12, 9);"_s);
    const ResultadoExecucao r = e.executa({kLinhaRegistro});
    EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
    const QString texto = QString::fromLatin1(conteudo(e.caminho(kArquivoRegistro)));
    const QRegularExpression licitante(
        u"<ns3:(LicitanteCNPJ|LicitanteCPF|LicitanteEstrangeiro)>\\s*<ns1:(?:CNPJ|CPF|OutroDoc)>([^<]*)<"_s);
    QStringList ordem;
    for (const QRegularExpressionMatch& m : licitante.globalMatch(texto))
        ordem << m.captured(1) + u' ' + m.captured(2);
    EXPECT_EQ(ordem, (QStringList{u"LicitanteCNPJ 11222333000181"_s, u"LicitanteCNPJ 04252011000110"_s,
                                  u"LicitanteCPF 52998224725"_s, u"LicitanteCPF 11144477735"_s,
                                  u"LicitanteEstrangeiro AR-30712345"_s}));
}

// A supplier's quote of an item stored twice with the same value and date,
// in one quotation or in two, is one entry; a second value of the same
// supplier is an entry of its own.
TEST(ArquivoRegistroPreco, CotacaoGuardadaDuasVezesEUmaEntrada) {
    const QByteArray referencia = [] {
        ExecucaoRegistro e;
        e.executa({kLinhaRegistro});
        return conteudo(e.caminho(kArquivoRegistro));
    }();
    ASSERT_FALSE(referencia.isEmpty());
    const qsizetype cotacoes = referencia.count("<ns1:OrcamentoItemSim>");
    const struct {
        const char* nome;
        QString mudanca;
        qsizetype aMais;
    } casos[] = {
        {"a mesma linha duas vezes",
         u"INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (11, 1, 5, 1.25);"_s, 0},
        {"outra cotacao do mesmo dia",
         u"INSERT INTO CADORC (ID_CADORC, DTORC) VALUES (16, '2024-02-01');"
         u"INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (16, 1, 5, 1.25);"
         u"INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC, ID_CADORC, ITEMORC) VALUES (400, 1, 16, 1);"_s,
         0},
        {"outro valor", u"INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (11, 1, 5, 1.40);"_s,
         1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecucaoRegistro e(c.mudanca);
        const ResultadoExecucao r = e.executa({kLinhaRegistro});
        EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
        const QByteArray bytes = conteudo(e.caminho(kArquivoRegistro));
        EXPECT_EQ(bytes.count("<ns1:OrcamentoItemSim>"), cotacoes + c.aMais);
        if (c.aMais == 0) {
            EXPECT_EQ(bytes, referencia);
        }
    }
}

// The caronas are marked with the day in CADLICITACAO (CADLIC 'S') and
// CADLIC; a licitação that is not a carona, one still open and one sent
// already are untouched.
TEST(ArquivoRegistroPreco, RegistraOEnvio) {
    ExecucaoRegistro e;
    e.executa({kLinhaRegistro});
    db::Connection& con = e.banco.connection();
    std::vector<test::MarcadorLicitacao> enviadas;
    for (int n : test::kCaronas)
        enviadas.push_back({n, u"S"_s, kDia, u"S"_s, u"S"_s, kDia});
    EXPECT_EQ(test::marcadoresLicitacao(con, test::kCaronas), enviadas);
    EXPECT_EQ(test::marcadoresLicitacao(con, test::kCaronasFora),
              (std::vector<test::MarcadorLicitacao>{
                  {404, u"X"_s, {}, {}, {}, {}},
                  {405, u"X"_s, {}, {}, {}, {}},
                  {406, u"S"_s, u"2024-03-01"_s, u"S"_s, u"S"_s, u"2024-03-01"_s}}));
}

// The lote lines of one bidder as the database judges them: the final
// result's code and reason, the proposals when there is no final result, and
// the reason of the item linked for the small-business preference.
TEST(ArquivoRegistroPreco, LinhasDosLicitantesPeloBanco) {
    struct Esperado {
        int lote, resultado;
        QString motivo;
    };
    const struct {
        const char* nome;
        QString mudanca;
        int codif;
        std::vector<Esperado> linhas;
    } casos[] = {
        {"resultado final", {}, 5, {{1, 2, {}}, {2, 6, {}}}},
        {"desclassificado com motivo",
         {},
         7,
         {{1, 3, u"Documentação estrangeira sem tradução juramentada"_s}}},
        {"propostas sem resultado final", {}, 8, {{1, 4, {}}, {2, 4, {}}}},
        {"nao classificado",
         u"UPDATE CADPRO_FINAL SET STATUS = 'D' WHERE CODIF = 5 AND ITEMP = 1;"_s,
         5,
         {{1, 1, {}}, {2, 6, {}}}},
        {"sem subempenho",
         u"UPDATE CADPRO_FINAL SET SUBEM = NULL WHERE CODIF = 5;"_s,
         5,
         {{1, 1, {}}, {2, 1, {}}}},
        {"fornecedor sem proposta nova",
         u"UPDATE PROLICS SET STATUS = 'N' WHERE CODIF = 5;"_s,
         5,
         {{1, 4, {}}, {2, 4, {}}}},
        {"inabilitado pela observacao",
         u"UPDATE PROLICS SET INABILITADO = 'S', OBS = ' Certidão vencida ' WHERE CODIF = 8;"_s,
         8,
         {{1, 3, u"Certidão vencida"_s}, {2, 3, u"Certidão vencida"_s}}},
        {"motivo do item da LC 147",
         u"UPDATE PROLICS SET STATUS = 'I' WHERE CODIF = 8;"
         u"UPDATE CADPROLIC SET ITEM_LC147 = 2 WHERE NUMLIC = 400 AND ITEM = 1;"_s,
         8,
         {{1, 3, u"Desclassificado (LC 147/14)"_s}, {2, 3, {}}}},
        {"motivo da proposta do item da LC 147",
         u"UPDATE PROLICS SET STATUS = 'I' WHERE CODIF = 8;"
         u"UPDATE CADPROLIC SET ITEM_LC147 = 2 WHERE NUMLIC = 400 AND ITEM = 1;"
         u"UPDATE CADPRO_PROPOSTA SET MOTIVOFOR = 'Cota reservada' WHERE CODIF = 8 AND ITEMP = 2;"_s,
         8,
         {{1, 3, u"Cota reservada"_s}, {2, 3, u"Cota reservada"_s}}},
        // The linked item has a lote in both sessions: the first session's
        // row gives the reason. The bidder's lines of the first session come
        // first.
        {"motivo do item da LC 147 em duas sessoes",
         u"UPDATE PROLICS SET STATUS = 'I' WHERE CODIF = 8;"
         u"UPDATE CADPROLIC SET ITEM_LC147 = 2 WHERE NUMLIC = 400 AND ITEM = 1;"
         u"INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, OBS) VALUES (400, 1, 8, 'A', 'Sessão "
         u"anterior');"
         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM) VALUES (400, 1, 2, 2);"_s,
         8,
         {{2, 4, u"Sessão anterior"_s}, {1, 3, u"Sessão anterior"_s}, {2, 3, {}}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        test::TestDatabase banco = test::bancoRegistroPreco(c.mudanca);
        db::Transaction tx(banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        std::vector<licitacao::Licitacao> ls = licitacao::leRegistrosPreco(tx, 1);
        ASSERT_FALSE(ls.empty());
        const auto& licitantes = ls.front().licitantes;
        const auto it =
            std::find_if(licitantes.begin(), licitantes.end(), [&](const licitacao::Licitante& l) {
                return l.fornecedor.codif == QString::number(c.codif);
            });
        ASSERT_NE(it, licitantes.end());
        ASSERT_EQ(it->linhas.size(), c.linhas.size());
        for (std::size_t i = 0; i < c.linhas.size(); ++i) {
            EXPECT_EQ(it->linhas[i].numeroLote, c.linhas[i].lote);
            EXPECT_EQ(it->linhas[i].resultado, c.linhas[i].resultado);
            EXPECT_EQ(it->linhas[i].motivo, c.linhas[i].motivo);
        }
    }
}

// Every check of the record and its bidders: exactly these memo lines, the
// file not written, nothing registered.
TEST(ArquivoRegistroPreco, Verificacoes) {
    const auto vazio = [](const QString& artigo, const QString& rotulo, const QString& proclic) {
        return u"Licitação: "_s + artigo + u" \""_s + rotulo +
               u"\" não pode ser vazio para o Processo Licitatório: "_s + proclic;
    };
    const QString p400 = u"0040/24"_s;
    const struct {
        const char* nome;
        QString mudanca;
        QStringList memo;
    } casos[] = {
        {"cabecalho vazio",
         u"UPDATE CADLIC SET CONTROLE_ATA_RP = NULL, DTHOM = NULL, NOME_ORGAO_CARONA_RP = ' ', NUMPRO = NULL,"
         u" DTAUTORIZA_CARONA_RP = NULL, DISCR = NULL, JUSTIFCONTRATACAOTCE = NULL WHERE NUMLIC = 400;"_s,
         {vazio(u"O"_s, u"Número Controle Ata"_s, p400), vazio(u"A"_s, u"Data de Homologação"_s, p400),
          vazio(u"O"_s, u"Nome do Órgão Detentor"_s, p400), vazio(u"O"_s, u"Número da Modalidade"_s, p400),
          vazio(u"A"_s, u"Data da Autorização"_s, p400),
          vazio(u"O"_s, u"Prazo de validade do Registro de Preços"_s, p400), vazio(u"O"_s, u"Objeto"_s, p400),
          vazio(u"A"_s, u"Justificativa para Contratação"_s, p400)}},
        {"licitante sem socios, administrador e lotes",
         u"DELETE FROM DESFOR_SOCIOS WHERE CODIF = 5; DELETE FROM DESFOR_ADMIN WHERE CODIF = 5;"
         u"DELETE FROM CADPRO_FINAL WHERE CODIF = 5; DELETE FROM CADPRO_STATUS WHERE NUMLIC = 400 AND ITEMP = 2;"_s,
         {u"Licitação: Informe os sócios do fornecedor com código \"5\" para o Processo Licitatório: 0040/24"_s,
          u"Licitação: Informe os administradores do fornecedor com código \"5\" para o Processo "
          u"Licitatório: "
          u"0040/24"_s}},
        {"licitante sem linhas",
         u"DELETE FROM CADPRO_PROPOSTA WHERE CODIF = 8; DELETE FROM CADPRO_STATUS WHERE NUMLIC = 400;"_s,
         {u"Licitação: Pelo menos um lote / item deve ser informado para o Processo Licitatório: 0040/24"_s,
          u"Licitação: Lotes / itens não encontrados do fornecedor com código \"5\" para o Processo "
          u"Licitatório: "
          u"0040/24"_s,
          u"Licitação: Lotes / itens não encontrados do fornecedor com código \"8\" para o Processo "
          u"Licitatório: "
          u"0040/24"_s,
          u"Licitação: Lotes / itens não encontrados do fornecedor com código \"7\" para o Processo "
          u"Licitatório: "
          u"0040/24"_s}},
        {"socio e licitante estrangeiros sem documento",
         u"UPDATE DESFOR SET ESTRANGEIRO_DOC = NULL WHERE CODIF = 7;"_s,
         {u"Licitação: Rever o cadastro do fornecedor com código \"7\", não informado o \"Documento "
          u"Estrangeiro\" "
          u"para o Processo Licitatório: 0040/24"_s,
          u"Licitação: Rever o cadastro do fornecedor com código \"7\", não informado o \"Documento "
          u"Estrangeiro\" "
          u"para o Processo Licitatório: 0040/24"_s,
          u"Licitação: Rever o cadastro do fornecedor com código \"7\", não informado o \"Documento "
          u"Estrangeiro\" "
          u"para o Processo Licitatório: 0042/24"_s}},
        {"lrf, parecer, audiencia e autorizacao",
         u"UPDATE CADLIC SET LRF_ESTIMATIVA_TCE = NULL, PARECER = NULL, DTAUDIENCIAPUBLIC_TCE = NULL,"
         u" AUTORIZACAO_TCE = NULL, DECLARA_DOC_TCE = NULL WHERE NUMLIC = 400;"_s,
         {vazio(u"As"_s, u"LRF - Estimativa trienal"_s, p400),
          vazio(u"O"_s, u"Parecer técnico-jurídico"_s, p400),
          vazio(u"A"_s, u"Data da audiência pública"_s, p400),
          vazio(u"A"_s, u"Autorização da Secretaria da Fazenda e Planejamento"_s, p400),
          vazio(u"A"_s, u"Declaração de disponibilidade de documentos"_s, p400)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecucaoRegistro e(c.mudanca);
        const ResultadoExecucao r = e.executa({kLinhaRegistro});
        EXPECT_EQ(r.mensagemFinal, kComErro);
        EXPECT_EQ(e.log.memo, c.memo) << qPrintable(e.log.memo.join(u'\n'));
        EXPECT_FALSE(e.existe(kArquivoRegistro));
        EXPECT_EQ(test::marcadoresLicitacao(e.banco.connection(), test::kCaronas),
                  naoEnviadas(test::kCaronas));
    }
}

// Bad input (a CODTIP that is not a number, here of the only administrator
// of a bidder, an ata number of eleven digits, a validity date that is not a
// date): lines naming the licitação, nothing
// registered for this file, the run's other files still written.
TEST(ArquivoRegistroPreco, EntradaInvalidaNaoInterrompeAExecucao) {
    ExecucaoRegistro e(
        u"UPDATE DESFOR SET CODTIP = '1A' WHERE CODIF = 9;"
        u"UPDATE CADLIC SET CONTROLE_ATA_RP = '12345678901', DISCR10 = '31/02/2024' WHERE NUMLIC = 401;"_s);
    const ResultadoExecucao r = e.executa({kLinhaRegistro, kLinhaDispensa});
    EXPECT_TRUE(r.concluida);
    EXPECT_EQ(e.log.memo,
              (QStringList{
                  u"Licitação: Informe os administradores do fornecedor com código \"5\" para o Processo "
                  u"Licitatório: 0040/24"_s,
                  u"Licitação: O \"Número Controle Ata\" (12345678901) excede o maior número aceito para o "
                  u"Processo Licitatório: 0041/24"_s,
                  u"Licitação: O \"Prazo de validade do Registro de Preços\" não é uma data válida "
                  u"(31/02/2024) para o Processo Licitatório: 0041/24"_s}))
        << qPrintable(e.log.memo.join(u'\n'));
    ASSERT_EQ(e.log.linhas.size(), 2u);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
    EXPECT_FALSE(e.existe(kArquivoRegistro));
    EXPECT_EQ(test::marcadoresLicitacao(e.banco.connection(), test::kCaronas), naoEnviadas(test::kCaronas));
    EXPECT_EQ(e.log.linhas[1].estado, EstadoArquivo::Gerado);
    EXPECT_TRUE(e.existe(kArquivoDispensa));
}

} // namespace
