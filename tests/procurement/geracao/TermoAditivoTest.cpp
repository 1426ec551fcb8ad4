// The termo aditivo file: the golden file written by the generator from the
// fixture, the court codes, the checks with their exact memo lines, the send
// registration, and two generations coding the same entity's amendments at
// once.
#include "FixtureTermoAditivo.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "procurement/geracao/DocumentoTermoAditivo.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/RegrasTermoAditivo.h"
#include "procurement/geracao/TermoAditivo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

const QString kArquivo = u"AUDESP4_TERMOADITIVO.XML"_s;
const QString kDoTermo7Inicial = u" WHERE CONTRATO = '0007/17' AND TERMO = '00002/17';"_s;
constexpr int kLinhaTermos = 8;

using test::conteudo;

// The court codes written, in file order.
QStringList codigosEscritos(const QByteArray& arquivo) {
    QStringList r;
    static const QRegularExpression re(u"<ns3:TermoAditivoCodigo>(\\d+)</ns3:TermoAditivoCodigo>"_s);
    for (const auto& m : re.globalMatch(QString::fromLatin1(arquivo)))
        r << m.captured(1);
    return r;
}

std::vector<test::MarcadorEmpenho> empenhos(db::Connection& con) {
    return test::marcadoresEmpenho(con, test::kEmpenhosDosTermos);
}

// One run of row 8 on a database, into its own folder.
struct Execucao {
    explicit Execucao(test::TestDatabase& banco)
        : ctx(test::contextoLicitacao(dir.path()))
        , servicos{banco.connection(), log} {}

    ResultadoExecucao roda() { return executaGeradores(ctx, servicos, std::vector<int>{kLinhaTermos}); }
    QString caminho() const { return QDir(dir.path()).filePath(kArquivo); }

    QTemporaryDir dir;
    ContextoLicitacao ctx;
    ScriptedDialogs dialogos;
    LogLicitacaoMemoria log;
    ServicosGeracao servicos;
};

// The whole file as the court receives it: the type 99 amendment given the
// next code of the entity, with its cleaned description, absolute value,
// cut justification, authorisation, empenhos, the contract's amendment
// publications and signers; the plain one keeping its code, with the "Nao"
// alternatives.
TEST(ArquivoTermoAditivo, ArquivoDeReferencia) {
    auto banco = test::bancoTermoAditivo();
    Execucao e(banco);
    const ResultadoExecucao r = e.roda();
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    EXPECT_EQ(e.log.memo, QStringList());
    const QByteArray bytes = conteudo(e.caminho());
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(bytes));
    EXPECT_TRUE(test::matchesGolden(bytes, u"procurement/termoaditivo_gerador.xml"_s));
    ASSERT_EQ(e.log.linhas.size(), 1u);
    EXPECT_EQ(e.log.linhas[0].registros, 2);
    EXPECT_EQ(e.log.linhas[0].descricao, u"Termo Aditivo"_s);
    EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::Gerado);
}

// A clean run marks the two amendments sent on the run's day, by contract and
// term, with the codes the file holds, and the empenhos they carried sent as
// amendment empenhos ('A'); what the file left keeps its markers. A second
// run finds nothing and leaves the file as it was.
TEST(ArquivoTermoAditivo, RegistroGuardaOsCodigosEscritos) {
    auto banco = test::bancoTermoAditivo();
    Execucao e(banco);
    e.roda();
    const QByteArray primeiro = conteudo(e.caminho());
    const QStringList escritos = codigosEscritos(primeiro);
    EXPECT_EQ(escritos, (QStringList{u"2017000000005"_s, u"2017000000004"_s}));

    using M = test::MarcadorTermo;
    const std::vector<M> esperado{
        {u"0006/17"_s, u"00001/17"_s, u"S"_s, u"2017-07-10"_s, escritos.value(0)},
        {u"0006/17"_s, u"00002/17"_s, u"S"_s, u"2017-03-05"_s, u"2017000000002"_s},
        {u"0007/17"_s, u"00001/16"_s, u"X"_s, {}, u"2016000000009"_s},
        {u"0007/17"_s, u"00002/17"_s, u"S"_s, u"2017-07-10"_s, escritos.value(1)},
        {u"0008/17"_s, u"00001/17"_s, u"X"_s, {}, {}},
        {u"0009/17"_s, u"00001/17"_s, u"S"_s, u"2017-02-05"_s, u"2017000000090"_s},
        {u"0009/17"_s, u"00002/17"_s, u"X"_s, {}, {}},
    };
    EXPECT_EQ(test::marcadoresTermos(banco.connection()), esperado);
    EXPECT_EQ(empenhos(banco.connection()), (std::vector<test::MarcadorEmpenho>{
                                                {30, u"S"_s, u"2017-07-10"_s, u"A"_s},
                                                {31, u"S"_s, u"2017-07-10"_s, u"A"_s},
                                                {32, u"S"_s, u"2017-06-20"_s, u"A"_s},
                                                {33, u"N"_s, {}, {}},
                                            }));

    const ResultadoExecucao r = e.roda();
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    ASSERT_EQ(e.log.linhas.size(), 1u);
    EXPECT_EQ(e.log.linhas[0].registros, 0);
    EXPECT_EQ(conteudo(e.caminho()), primeiro);
}

// The court codes of one file: an amendment with a code keeps it, the others
// continue the entity's highest code (of any year, but never below the
// exercise year followed by nine zeros) one by one, without asking again.
TEST(ArquivoTermoAditivo, CodigosDoTermo) {
    using aditivo::CodigoDoTermo;
    const CodigoDoTermo kInvalido{.invalido = true};
    const struct {
        const char* nome;
        std::vector<QString> doArquivo;
        std::vector<std::int64_t> daEntidade;
        std::vector<CodigoDoTermo> esperado;
    } casos[] = {
        {"nenhum codigo: o primeiro do ano", {{}, {}}, {}, {{2017000000001, true}, {2017000000002, true}}},
        {"continua o maior da entidade", {{}}, {2017000000003, 2017000000007}, {{2017000000008, true}}},
        {"codigos de anos anteriores", {{}}, {2016000000009}, {{2017000000001, true}}},
        {"codigo de ano seguinte", {{}}, {2018000000002}, {{2018000000003, true}}},
        {"mantido entre dois novos: a sequencia nao volta",
         {{}, u"2017000000003"_s, {}},
         {2017000000003, 2017000000007},
         {{2017000000008, true}, {2017000000003, false}, {2017000000009, true}}},
        {"mantido com brancos",
         {u" 2017000000004 "_s, u"   "_s},
         {2017000000004},
         {{2017000000004, false}, {2017000000005, true}}},
        {"codigo gravado que nao e numero", {u"2017-4"_s, {}}, {}, {kInvalido, {2017000000001, true}}},
        {"codigo longo demais", {u"1234567890123456789"_s}, {}, {kInvalido}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(aditivo::atribuiCodigos(c.doArquivo, aditivo::maiorCodigo(2017, c.daEntidade)), c.esperado);
    }
}

// The stored texts the file needs as numbers, and the clean texts.
TEST(ArquivoTermoAditivo, LeiturasDeTexto) {
    const struct {
        QString texto;
        std::optional<std::int64_t> codigo;
        std::optional<int> numero;
    } casos[] = {
        {u"2017000000001"_s, 2017000000001, 20170},
        {u" 2017000000001 "_s, 2017000000001, 2017},
        {u"00001/17"_s, std::nullopt, 1},
        {u"00012/17"_s, std::nullopt, 12},
        {u"2/17"_s, std::nullopt, std::nullopt},
        {u"ABCDE"_s, std::nullopt, std::nullopt},
        {u""_s, std::nullopt, std::nullopt},
        {u"-1"_s, std::nullopt, -1},
        {u"999999999999999999"_s, 999999999999999999, 99999},
        {u"1000000000000000000"_s, std::nullopt, 10000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(aditivo::codigoTce(c.texto), c.codigo);
        EXPECT_EQ(aditivo::numeroDoTermo(c.texto), c.numero);
    }
    EXPECT_EQ(aditivo::veiculoPublicacao(u" 3 "_s), 3);
    EXPECT_EQ(aditivo::veiculoPublicacao(u"Diário Oficial"_s), std::nullopt);
    EXPECT_EQ(aditivo::veiculoPublicacao(QString()), std::nullopt);
    EXPECT_EQ(aditivo::textoLimpo(u"Acréscimo\x1f de serviço"_s, 1000), u"Acrescimo de servico"_s);
    EXPECT_EQ(aditivo::textoLimpo(u"Ação ampliada"_s, 4), u"Acao"_s);
}

// Type 99 without its own description is written "Outros".
TEST(ArquivoTermoAditivo, TipoOutrosSemDescricao) {
    auto banco = test::bancoTermoAditivo(u"UPDATE CONTRATOSADITAMENTO SET TIPO_TCE = 99, TIPOHIST = NULL"_s +
                                         kDoTermo7Inicial);
    Execucao e(banco);
    EXPECT_EQ(e.roda().mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    const QByteArray bytes = conteudo(e.caminho());
    EXPECT_EQ(bytes.count("<ns1:TipoTAditivoOutros>14</ns1:TipoTAditivoOutros>"), 2);
    EXPECT_EQ(bytes.count("<ns1:DescricaoTAditivoOutros>Outros</ns1:DescricaoTAditivoOutros>"), 1);
    EXPECT_FALSE(bytes.contains("<ns1:TipoTAditivo>"));
}

// What a failed check writes, so the record stays complete: the type 0,
// "0001-01-01" for a missing date, 0 for a term number or a medium that is
// not a number.
TEST(ArquivoTermoAditivo, SubstitutosDasVerificacoes) {
    namespace ta = layouts::procurement::termoaditivo;
    aditivo::TermoAditivo t;
    t.contrato = u"0001/17"_s;
    t.termo = u"X/17"_s;
    t.data = QDate(2017, 6, 1);
    t.possuiAutorizacao = u"S"_s;
    t.empenhos.push_back({.pkemp = 1, .numero = 10, .data = {}, .valor = Money()});
    t.publicacoes.push_back({.veiculo = u"Jornal"_s, .data = {}, .descricao = {}, .oficial = u"S"_s});
    const auto doc = ta::NewTermoAditivo(u"AUDESP4_TERMOADITIVO_2017_A"_s);
    const auto item = doc->Get_ArrayTermoAditivo().Add();
    const auto falhas = aditivo::preencheTermo(item, t, 0);
    const QDate substituta(1, 1, 1);
    EXPECT_EQ(item.Get_TermoAditivoNumero(), u"0"_s);
    EXPECT_EQ(item.Get_TermoAditivoTipo().Get_TipoTAditivo(), 0);
    EXPECT_EQ(item.Get_TermoAditivoInicioVigenciaDt(), substituta);
    EXPECT_EQ(item.Get_TermoAditivoFimVigenciaDt(), substituta);
    EXPECT_EQ(item.Get_NotaEmpenhoDocSimilarSim().Get_Item(0).Get_NotaEmpenhoDt(), substituta);
    EXPECT_EQ(item.Get_AutorizacaoAssinaturaSim().Get_TermoAditivoAutorizacaoDt(), substituta);
    EXPECT_EQ(item.Get_TermoAditivoPublicacaoSim().Get_Item(0).Get_VeiculoPublicacao(), 0);
    EXPECT_EQ(item.Get_TermoAditivoPublicacaoSim().Get_Item(0).Get_PublicacaoData(), substituta);
    std::vector<aditivo::Verificacao> quais;
    for (const auto& f : falhas)
        quais.push_back(f.verificacao);
    using V = aditivo::Verificacao;
    EXPECT_EQ(quais, (std::vector<V>{V::NumeroInvalido, V::DescricaoVazia, V::TipoVazio,
                                     V::InicioVigenciaVazio, V::FimVigenciaVazio, V::DataEmpenhoVazia,
                                     V::DataAutorizacaoVazia, V::VeiculoInvalido, V::DataPublicacaoVazia,
                                     V::SemAssinanteContratante, V::SemAssinanteContratado}));
}

const QString kSolucaoA =
    u"Solução: Entre no módulo Contas ou Compras, altere o Contrato, clique na aba Aditamentos e informe!"_s;
const QString kSolucaoB = u"Solução: Entre no módulo Contas ou Compras, altere o Contrato, clique na aba "
                          "Aditamentos em seguida clique no botão \"Termo de Ciência\" e informe!"_s;
const QString kTermo6 = u"- Contrato: 0006/17 - Termo: 00001/17"_s;
const QString kTermo7 = u"- Contrato: 0007/17 - Termo: 00002/17"_s;
const QString kDoTermo7 = u" WHERE CONTRATO = '0007/17' AND TERMO = '00002/17';"_s;

// Each check: the mutation of the fixture, and the memo lines exactly as the
// run writes them (message naming the amendment, remedy, empty line). A
// failed check anywhere: no file, nothing registered, the run goes on to its
// end and says it has errors.
TEST(ArquivoTermoAditivo, Verificacoes) {
    const struct {
        const char* nome;
        QString mutacao;
        QStringList memo;
    } casos[] = {
        {"descricao em branco",
         u"UPDATE CONTRATOSADITAMENTO SET DESCRICAO = '   '"_s + kDoTermo7,
         {u"Termo Aditivo: Descrição do Termo Aditivo não informado: "_s + kTermo7, kSolucaoA, {}}},
        {"tipo vazio",
         u"UPDATE CONTRATOSADITAMENTO SET TIPO_TCE = NULL"_s + kDoTermo7,
         {u"Termo Aditivo: Tipo do Termo Aditivo não informado: "_s + kTermo7, kSolucaoA, {}}},
        {"inicio de vigencia",
         u"UPDATE CONTRATOSADITAMENTO SET DATAABERTURA = NULL"_s + kDoTermo7,
         {u"Termo Aditivo: Data de Início de Vigência do Termo Aditivo não informado: "_s + kTermo7,
          kSolucaoA}},
        {"fim de vigencia",
         u"UPDATE CONTRATOSADITAMENTO SET DATAENCERRAMENTO = NULL"_s + kDoTermo7,
         {u"Termo Aditivo: Data do Fim da Vigência do Termo Aditivo não informado: "_s + kTermo7, kSolucaoA}},
        {"sem assinante contratante",
         u"DELETE FROM CPFCONTRATOS WHERE CONTRATO = '0007/17' AND TIPOASSINATURA = 'E';"_s,
         {u"Termo Aditivo: Não foi informado os dados dos Assinantes do Termo Aditivo por parte do Contratante. "_s +
              kTermo7,
          kSolucaoB}},
        {"assinante contratado de outra data",
         u"UPDATE CPFCONTRATOS SET DTLAN = '2017-06-11' WHERE CONTRATO = '0007/17' AND TIPOASSINATURA = 'F';"_s,
         {u"Termo Aditivo: Não foi informado os dados dos Assinantes do Termo Aditivo por parte do Contratado. "_s +
              kTermo7,
          kSolucaoB}},
        {"numero do termo",
         u"UPDATE CONTRATOSADITAMENTO SET TERMO = '2/17'"_s + kDoTermo7 +
             u"UPDATE CPFCONTRATOS SET TERMO = '2/17' WHERE CONTRATO = '0007/17';"_s,
         {u"Termo Aditivo: \"Número do Termo Aditivo\" inválido: \"2/17\" - Contrato: 0007/17 - Termo: 2/17"_s,
          kSolucaoA,
          {}}},
        {"codigo gravado que nao e numero",
         u"UPDATE CONTRATOSADITAMENTO SET CODTCE = '2017-4'"_s + kDoTermo7,
         {u"Termo Aditivo: \"Código TCE do Termo Aditivo\" inválido: \"2017-4\" "_s + kTermo7,
          kSolucaoA,
          {}}},
        {"codigo longo demais",
         u"UPDATE CONTRATOSADITAMENTO SET CODTCE = '20170000000000000000004'"_s + kDoTermo7,
         {u"Termo Aditivo: \"Código TCE do Termo Aditivo\" inválido: \"20170000000000000000004\" "_s +
              kTermo7,
          kSolucaoA,
          {}}},
        {"codigo de outro termo da entidade, lido para o maior",
         u"UPDATE CONTRATOSADITAMENTO SET CODTCE = 'ABC' WHERE CONTRATO = '0006/17' AND TERMO = '00002/17';"_s,
         {u"Termo Aditivo: \"Código TCE do Termo Aditivo\" inválido: \"ABC\" - Contrato: 0006/17 - Termo: 00002/17"_s,
          kSolucaoA,
          {}}},
        {"veiculo de publicacao",
         u"UPDATE CONTRATOS_PUBLICACOES SET VEICPUB = 'Diário Oficial' WHERE VEICPUB = '1' AND TIPO = 'A';"_s,
         {u"Termo Aditivo: \"Veículo de Publicação\" inválido: \"Diário Oficial\" "_s + kTermo6,
          kSolucaoA,
          {}}},
        {"data da publicacao",
         u"UPDATE CONTRATOS_PUBLICACOES SET DTPUB = NULL WHERE VEICPUB = '3';"_s,
         {u"Termo Aditivo: \"Data da Publicação\" não informada: "_s + kTermo6, kSolucaoA, {}}},
        {"data da autorizacao",
         u"UPDATE CONTRATOSADITAMENTO SET DTAUTORIZ = NULL WHERE CONTRATO = '0006/17';"_s,
         {u"Termo Aditivo: \"Data da Autorização do Termo Aditivo\" não informada: "_s + kTermo6,
          kSolucaoA,
          {}}},
        {"data do empenho",
         u"UPDATE DESPES SET DATAE = NULL WHERE PKEMP = 30;"_s,
         {u"Termo Aditivo: \"Data do Empenho\" não informada: \"1601\" "_s + kTermo6, {}}},
        {"varias falhas de um termo, na ordem dos elementos",
         u"UPDATE CONTRATOSADITAMENTO SET DESCRICAO = NULL, TIPO_TCE = NULL, DATAENCERRAMENTO = NULL"_s +
             kDoTermo7 + u"DELETE FROM CPFCONTRATOS WHERE CONTRATO = '0007/17';"_s,
         {u"Termo Aditivo: Descrição do Termo Aditivo não informado: "_s + kTermo7,
          kSolucaoA,
          {},
          u"Termo Aditivo: Tipo do Termo Aditivo não informado: "_s + kTermo7,
          kSolucaoA,
          {},
          u"Termo Aditivo: Data do Fim da Vigência do Termo Aditivo não informado: "_s + kTermo7,
          kSolucaoA,
          u"Termo Aditivo: Não foi informado os dados dos Assinantes do Termo Aditivo por parte do Contratante. "_s +
              kTermo7,
          kSolucaoB,
          u"Termo Aditivo: Não foi informado os dados dos Assinantes do Termo Aditivo por parte do Contratado. "_s +
              kTermo7,
          kSolucaoB}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoTermoAditivo(c.mutacao);
        const auto termosAntes = test::marcadoresTermos(banco.connection());
        const auto empenhosAntes = empenhos(banco.connection());
        Execucao e(banco);
        const ResultadoExecucao r = e.roda();
        EXPECT_EQ(e.log.memo, c.memo);
        EXPECT_EQ(r.mensagemFinal, u"Existem Arquivo(s) Gerado(s) com Erro!"_s);
        ASSERT_EQ(e.log.linhas.size(), 1u);
        EXPECT_EQ(e.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
        EXPECT_FALSE(QFile::exists(e.caminho()));
        EXPECT_EQ(test::marcadoresTermos(banco.connection()), termosAntes);
        EXPECT_EQ(empenhos(banco.connection()), empenhosAntes);
    }
}

// Two workstations give codes to the same entity's amendments at once: this
// one has read its selection (0006/17, without code) when the other, whose
// user chose 0007/17 instead, generates and registers its file with the same
// next code. This registration finds the code taken, rolls everything back,
// writes no file and asks for the file to be generated again; generated
// again, it takes the next code.
TEST(ArquivoTermoAditivo, DuasGeracoesNaoRepetemCodigo) {
    auto banco = test::bancoTermoAditivo(u"UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'N', CODTCE = NULL"_s +
                                         kDoTermo7);
    db::Connection outra;
    outra.open(banco.params());
    Execucao esta(banco);
    QTemporaryDir pastaOutra;
    const ContextoLicitacao ctxOutra = test::contextoLicitacao(pastaOutra.path());
    LogLicitacaoMemoria logOutra;
    ServicosGeracao servicosOutra{outra, logOutra};

    bool outraGerou = false;
    esta.log.aoProcessarEventos = [&] {
        if (outraGerou || esta.log.linhas.empty()) return;
        outraGerou = true;
        {
            db::Transaction tx(outra);
            tx.execute(u"UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'N' WHERE CONTRATO = '0006/17'"_s);
            tx.execute(u"UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'X'"_s + kDoTermo7.chopped(1));
            tx.commit();
        }
        GeraXMLTermoAditivo(ctxOutra, servicosOutra, descricaoGerador(Arquivo::TermoAditivo));
        // 0006/17 chosen again, as this run read it: only the code clashes.
        db::Transaction tx(outra);
        tx.execute(
            u"UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'X' WHERE CONTRATO = '0006/17' AND TERMO = '00001/17'"_s);
        tx.commit();
    };
    const ResultadoExecucao r = esta.roda();
    ASSERT_TRUE(outraGerou);

    // The other workstation's file holds 0007/17 with the code.
    EXPECT_EQ(codigosEscritos(conteudo(QDir(pastaOutra.path()).filePath(kArquivo))),
              QStringList{u"2017000000003"_s});
    EXPECT_EQ(logOutra.memo, QStringList());
    // This one: nothing registered, no file, the message and why.
    EXPECT_FALSE(QFile::exists(esta.caminho()));
    EXPECT_EQ(r.mensagemFinal, u"Existem Arquivo(s) Gerado(s) com Erro!"_s);
    const QString mensagem = u"Termo Aditivo: Código TCE já atribuído por outra geração ao mesmo tempo. "
                             "Nada foi registrado: gere o arquivo novamente!"_s;
    EXPECT_TRUE(esta.dialogos.texts().contains(mensagem)) << esta.dialogos.texts().join(u'|').toStdString();
    EXPECT_EQ(esta.log.memo,
              (QStringList{u"ERRO: "_s + mensagem + u" - "_s + kArquivo,
                           u"Código TCE 2017000000003 do Termo Aditivo - Contrato: 0006/17 - Termo: 00001/17 "
                           "já pertence ao Termo Aditivo - Contrato: 0007/17 - Termo: 00002/17"_s}));
    EXPECT_EQ(esta.log.linhas.at(0).estado, EstadoArquivo::DadosIncorretos);
    const auto termos = test::marcadoresTermos(banco.connection());
    EXPECT_EQ(termos[0], (test::MarcadorTermo{u"0006/17"_s, u"00001/17"_s, u"X"_s, {}, {}}));
    EXPECT_EQ(termos[3], (test::MarcadorTermo{u"0007/17"_s, u"00002/17"_s, u"S"_s, u"2017-07-10"_s,
                                              u"2017000000003"_s}));
    EXPECT_EQ(empenhos(banco.connection())[0], (test::MarcadorEmpenho{30, u"N"_s, {}, {}}));

    // Chosen again and generated again: the next code.
    banco.exec(
        u"UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'X' WHERE CONTRATO = '0006/17' AND TERMO = '00001/17';"_s);
    esta.log.aoProcessarEventos = nullptr;
    EXPECT_EQ(esta.roda().mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    EXPECT_EQ(codigosEscritos(conteudo(esta.caminho())), QStringList{u"2017000000004"_s});
    EXPECT_EQ(test::marcadoresTermos(banco.connection())[0].codigo, u"2017000000004"_s);
}

// The other workstation is registering right now: its transaction holds the
// entity's row and has given this run's next code to another amendment. This
// registration waits for it, then refuses (the code is taken, or the row
// changed under it): nothing registered, no file.
TEST(ArquivoTermoAditivo, RegistroEsperaAOutraGeracao) {
    auto banco = test::bancoTermoAditivo();
    db::Connection outra;
    outra.open(banco.params());
    auto tx = std::make_unique<db::Transaction>(outra);
    tx->execute(u"SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = 1 WITH LOCK"_s);
    tx->execute(u"UPDATE CONTRATOSADITAMENTO SET CODTCE = '2017000000005', ENVIOU_TCE = 'S'"
                " WHERE CONTRATO = '0008/17' AND TERMO = '00001/17'"_s);

    Execucao e(banco);
    std::atomic<bool> terminou = false;
    ResultadoExecucao r;
    std::thread geracao([&] {
        r = e.roda();
        terminou = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const bool esperou = !terminou;
    tx->commit();
    geracao.join();

    EXPECT_TRUE(esperou);
    EXPECT_FALSE(QFile::exists(e.caminho()));
    EXPECT_EQ(r.mensagemFinal, u"Existem Arquivo(s) Gerado(s) com Erro!"_s);
    ASSERT_FALSE(e.log.memo.isEmpty());
    EXPECT_EQ(e.log.memo.front(),
              u"ERRO: Termo Aditivo: Código TCE já atribuído por outra geração ao mesmo tempo. "
              "Nada foi registrado: gere o arquivo novamente! - "_s +
                  kArquivo);
    const auto termos = test::marcadoresTermos(banco.connection());
    EXPECT_EQ(termos[0], (test::MarcadorTermo{u"0006/17"_s, u"00001/17"_s, u"X"_s, {}, {}}));
    EXPECT_EQ(termos[3].enviou, u"X"_s);
}

} // namespace
