// The exigências de obras file: the golden file written by the generator
// from the fixture, the licensing kinds, the selection, the checks with
// their exact memo lines, the one-work-per-contract stop and the markers the
// registration leaves.
#include "FixtureObras.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/ExigenciasObras.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/SqlExigenciasObras.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;
using voxa::test::MarcadorObra;

namespace {

constexpr int kLinhaObras = 10;
const QString kArquivo = u"AUDESP4_EXIGENCIAOBRA.XML"_s;
const QString kSucessoObras = u"Arquivo(s) gerado com sucesso!!!"_s;
const QString kErroObras = u"Erro ao Gerar o(s) Arquivo(s)!!!"_s;

using test::conteudo;

// One run of the works row on a fixture database.
struct Rodada {
    explicit Rodada(const QString& extra = {})
        : banco(test::bancoObras(extra))
        , ctx(test::contextoLicitacao(dir.path())) {}

    ResultadoExecucao executa() {
        ServicosGeracao servicos{banco.connection(), log};
        return executaGeradores(ctx, servicos, std::vector<int>{kLinhaObras});
    }
    QString arquivo() const { return QDir(dir.path()).filePath(kArquivo); }
    std::vector<MarcadorObra> marcadores(const std::vector<std::int64_t>& ajustes) {
        return test::marcadoresObra(banco.connection(), ajustes);
    }

    QTemporaryDir dir;
    test::TestDatabase banco;
    ContextoLicitacao ctx;
    ScriptedDialogs dialogos;
    LogLicitacaoMemoria log;
};

std::vector<MarcadorObra> escolhidos(const std::vector<std::int64_t>& ajustes) {
    std::vector<MarcadorObra> r;
    for (std::int64_t a : ajustes)
        r.push_back({a, u"X"_s, QString()});
    return r;
}

// The whole file as the court receives it: a work by contract with
// saneamento and three licences (in date order, each kind recognised), and
// a work named by an empenho without saneamento nor licences.
TEST(ArquivoExigenciasObras, ArquivoDeReferencia) {
    Rodada r;
    const ResultadoExecucao fim = r.executa();
    EXPECT_EQ(fim.mensagemFinal, QString(kSucesso));
    EXPECT_TRUE(r.log.memo.isEmpty()) << r.log.memo.join(u'\n').toStdString();
    EXPECT_TRUE(r.dialogos.texts().contains(kSucessoObras));
    ASSERT_EQ(r.log.linhas.size(), 1u);
    EXPECT_EQ(r.log.linhas[0].descricao, u"Exigência Obras"_s);
    EXPECT_EQ(r.log.linhas[0].registros, 2);
    EXPECT_EQ(r.log.linhas[0].estado, EstadoArquivo::Gerado);

    const QByteArray bytes = conteudo(r.arquivo());
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(bytes));
    EXPECT_TRUE(test::matchesGolden(bytes, u"procurement/exigenciasobras_gerador.xml"_s));
}

// After a clean run the ajustes of the works written are sent on the run's
// day; the others keep their markers; a second run finds nothing and
// leaves the file as it was.
TEST(ArquivoExigenciasObras, RegistroMarcaOsAjustesDoArquivo) {
    Rodada r;
    r.executa();
    EXPECT_EQ(
        r.marcadores(test::kAjustesDoArquivo),
        (std::vector<MarcadorObra>{{7100001, u"S"_s, u"2017-07-10"_s}, {7100002, u"S"_s, u"2017-07-10"_s}}));
    EXPECT_EQ(
        r.marcadores(test::kAjustesFora),
        (std::vector<MarcadorObra>{
            {7100003, u"X"_s, {}}, {7100004, u"X"_s, {}}, {7100005, u"N"_s, {}}, {7100006, u"X"_s, {}}}));
    // The ajuste's own marker is not the works marker.
    db::Transaction tx(r.banco.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_EQ(tx.scalar(u"SELECT ENVIOU FROM AJUSTE_AUDESP WHERE CODAJUSTE = 7100001"_s).toString(), u"S"_s);
    tx.commit();

    const QByteArray primeiro = conteudo(r.arquivo());
    r.log.limpaTela();
    EXPECT_EQ(r.executa().mensagemFinal, QString(kSucesso));
    ASSERT_EQ(r.log.linhas.size(), 1u);
    EXPECT_EQ(r.log.linhas[0].registros, 0);
    EXPECT_EQ(conteudo(r.arquivo()), primeiro);
}

// Which works the file takes: of the entity, of an ajuste chosen for the
// works file, sent, whose licitação was sent; by contract or by the empenho
// that names it, in contract order; each with its licences by date.
TEST(ArquivoExigenciasObras, SelecaoSegueAsCondicoes) {
    using Obra = std::pair<QString, int>;
    const struct {
        const char* nome;
        QString extra;
        int entidade;
        std::vector<Obra> esperado;
    } casos[] = {
        {"fixture", {}, 1, {{u"0101/17"_s, 501}, {u"9999999"_s, 502}}},
        {"ajuste passa a enviado",
         u"UPDATE AJUSTE_AUDESP SET ENVIOU = 'S' WHERE CODAJUSTE = 7100003;"_s,
         1,
         {{u"0101/17"_s, 501}, {u"0103/17"_s, 503}, {u"9999999"_s, 502}}},
        {"licitacao passa a enviada",
         u"UPDATE CADLICITACAO SET ENVIOU_TCE = 'S' WHERE NLICITACAO = 201;"_s,
         1,
         {{u"0101/17"_s, 501}, {u"0104/17"_s, 504}, {u"9999999"_s, 502}}},
        {"ajuste passa a escolhido",
         u"UPDATE AJUSTE_AUDESP SET ENVIOU_TCE_CADOBRA = 'X' WHERE CODAJUSTE = 7100005;"_s,
         1,
         {{u"0101/17"_s, 501}, {u"0105/17"_s, 505}, {u"9999999"_s, 502}}},
        {"ajuste ja enviado para obras",
         u"UPDATE AJUSTE_AUDESP SET ENVIOU_TCE_CADOBRA = 'S' WHERE CODAJUSTE = 7100002;"_s,
         1,
         {{u"0101/17"_s, 501}}},
        {"a camara tem a sua obra", {}, 2, {{u"0106/17"_s, 506}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoObras(c.extra);
        db::Transaction tx(banco.connection());
        std::vector<Obra> obras;
        for (const obras::ObraLida& o : leObrasExigencias(tx, c.entidade))
            obras.emplace_back(o.contrato, o.sequencial);
        EXPECT_EQ(obras, c.esperado);
    }

    auto banco = test::bancoObras();
    db::Transaction tx(banco.connection());
    const auto obras = leObrasExigencias(tx, 1);
    ASSERT_EQ(obras.size(), 2u);
    EXPECT_EQ(obras[0].codigoAjuste, 7100001);
    EXPECT_EQ(obras[0].obrasDoContrato, 1);
    QStringList tipos;
    for (const obras::LicencaLida& l : obras[0].licencas)
        tipos << l.tipo;
    EXPECT_EQ(tipos,
              (QStringList{u"Autorização Ambiental"_s, u"Licença Prévia "_s, u"licença de instalação"_s}));
    EXPECT_EQ(obras[1].codigoAjuste, 7100002);
    EXPECT_EQ(obras[1].obrasDoContrato, 0);
    EXPECT_TRUE(obras[1].licencas.empty());
}

// The licensing kinds the court codes, compared trimmed and in lower case;
// any other text is no kind (and fails the check).
TEST(ArquivoExigenciasObras, TiposDeLicenciamento) {
    const struct {
        QString texto;
        std::optional<int> codigo;
    } casos[] = {
        {u"licença prévia"_s, 1},
        {u"Licença Prévia "_s, 1},
        {u"LICENÇA PRÉVIA"_s, 1},
        {u"\tlicença prévia\r\n"_s, 1},
        {u"licença previa"_s, std::nullopt},
        {u"licença de instalação"_s, 2},
        {u"Licença de Instalação"_s, 2},
        {u"licença de instalacao"_s, std::nullopt},
        {u"licença de operação"_s, 3},
        {u" LICENÇA DE OPERAÇÃO "_s, 3},
        {u"autorização ambiental"_s, 4},
        {u"Autorização Ambiental"_s, 4},
        {u"autorizacao ambiental"_s, std::nullopt},
        {u"licença"_s, std::nullopt},
        {u"licença  prévia"_s, std::nullopt},
        {u"1"_s, std::nullopt},
        {QString(), std::nullopt},
        {u"   "_s, std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(obras::codigoTipoLicenciamento(c.texto), c.codigo) << c.texto.toStdString();
}

// What a failed check writes in its element, so the document stays
// complete: "NA" for a question, "N" for a blank saneamento (and its two
// area questions left out), "0" and 0001-01-01 for a licence, kind 0.
TEST(ArquivoExigenciasObras, SubstitutosDasVerificacoes) {
    obras::ObraLida o;
    o.proclic = u"0010/17"_s;
    o.sequencial = 7;
    o.condicoesFisicas = u"S"_s;
    o.licencas = {{u"licença previa"_s, u"  "_s, QDate()}};
    const obras::AvaliacaoObra a = obras::avaliaObra(o);
    EXPECT_EQ(a.exigencia.codigoAjuste, 0);
    for (const QString& t : {a.exigencia.relatorioImpacto, a.exigencia.artigosEstadual, a.exigencia.alvara,
                             a.exigencia.padronizacao, a.exigencia.anotacoes})
        EXPECT_EQ(t, u"NA"_s);
    EXPECT_FALSE(a.exigencia.saneamento);
    EXPECT_TRUE(a.exigencia.condicoesFisicas.isEmpty());
    EXPECT_EQ(a.exigencia.licencas, (std::vector<obras::LicencaArquivo>{{0, u"0"_s, QDate(1, 1, 1)}}));
    EXPECT_EQ(a.erros.size(), 10);
    EXPECT_EQ(
        a.erros.value(0),
        u"Licitação: O \"Código do Ajuste AUDESP\" não pode ser vazio para o Processo Licitatório: 0010/17"_s);

    // A stored answer is written without its surrounding blanks; any
    // saneamento but "S" is "no".
    o.codigoAjuste = 9;
    o.relatorioImpacto = u" S "_s;
    o.saneamento = u"s"_s;
    const obras::AvaliacaoObra b = obras::avaliaObra(o);
    EXPECT_EQ(b.exigencia.relatorioImpacto, u"S"_s);
    EXPECT_FALSE(b.exigencia.saneamento);
}

QString linhaObra(const char* rotulo, int obra) {
    return u"Obra: \""_s + QString::fromUtf8(rotulo) + u"\" não pode ser vazio para o Número da Obra: "_s +
           QString::number(obra);
}
QString linhaLicenca(const char* rotulo, int obra) {
    return u"Obra - Licença Ambiental: \""_s + QString::fromUtf8(rotulo) +
           u"\" não pode ser vazio para o Número da Obra: "_s + QString::number(obra);
}

// A failed check anywhere: its exact lines in the memo, in check order,
// image 0 on the file's row, the generator's message and the error tab;
// nothing registered and no file.
TEST(ArquivoExigenciasObras, VerificacoesQueFalham) {
    const struct {
        const char* nome;
        QString mutacao;
        QStringList memo;
    } casos[] = {
        {"relatorio de impacto em branco",
         u"UPDATE CADOBRA SET REL_IMPACTO_AMBIENTAL = ' ' WHERE SEQUENCIAL = 501;"_s,
         {linhaObra("Existe Relatório de Impacto Ambiental", 501)}},
        {"todas as perguntas de uma obra com saneamento em branco",
         u"UPDATE CADOBRA SET REL_IMPACTO_AMBIENTAL = NULL, ART_ESTADUAL_11263_02 = NULL, "
         u"ALVARA_CONST_OBRA = '', COND_FISICAS_AREAS = NULL, TEC_ART6IXLEI866693 = NULL, "
         u"TIPO_CLASSE_ART11LEI866693 = NULL, ART_RESP_TECNICOOBRA = NULL WHERE SEQUENCIAL = 501;"_s,
         {linhaObra("Existe Relatório de Impacto Ambiental", 501),
          linhaObra("Obra Contempla Exigências dos Artigos da Lei Estadual nº 11.263/02", 501),
          linhaObra("Consta Alvará de Construção de Obra", 501),
          linhaObra("Existe Levantamento de Condições Físicas nas Áreas Selecionadas", 501),
          linhaObra("As Áreas Selecionadas Adotam os Critérios Técnicos dos Artigos da Lei nº 8.666/93", 501),
          linhaObra("Houve Padronização no Tipo da Classe conforme artigos da Lei nº 8.666/93", 501),
          linhaObra("Existem Anotações de Responsabilidade Técnica (ART)", 501)}},
        {"saneamento em branco: as areas nao sao perguntadas",
         u"UPDATE CADOBRA SET OBRA_SANEAMENTO = NULL, COND_FISICAS_AREAS = NULL, TEC_ART6IXLEI866693 = NULL "
         u"WHERE SEQUENCIAL = 501;"_s,
         {linhaObra("Obra Rodoviária com Saneamento", 501)}},
        {"tipo de licenca sem acento",
         u"UPDATE CADOBRA_LICENCA SET TIPO_LICENCIAMENTO = 'licença previa' WHERE ID = 1;"_s,
         {linhaLicenca("Tipo de Licenciamento", 501)}},
        {"licenca sem numero nem data",
         u"UPDATE CADOBRA_LICENCA SET NUMLICENCA = '', DTLICENCA = NULL WHERE ID = 2;"_s,
         {linhaLicenca("Número da Licença", 501), linhaLicenca("Data da Licença", 501)}},
        {"licenca vazia na obra do empenho e pergunta em branco",
         u"INSERT INTO CADOBRA_LICENCA (CODOBRA, ID) VALUES (502, 9);"
         u"UPDATE CADOBRA SET ART_RESP_TECNICOOBRA = ' ' WHERE SEQUENCIAL = 502;"
         u"UPDATE CADOBRA SET ALVARA_CONST_OBRA = NULL WHERE SEQUENCIAL = 501;"_s,
         {linhaObra("Consta Alvará de Construção de Obra", 501),
          linhaObra("Existem Anotações de Responsabilidade Técnica (ART)", 502),
          linhaLicenca("Tipo de Licenciamento", 502), linhaLicenca("Número da Licença", 502),
          linhaLicenca("Data da Licença", 502)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Rodada r(c.mutacao);
        const ResultadoExecucao fim = r.executa();
        EXPECT_EQ(r.log.memo, c.memo);
        EXPECT_EQ(fim.mensagemFinal, QString(kComErro));
        EXPECT_TRUE(r.dialogos.texts().contains(kErroObras));
        EXPECT_FALSE(r.dialogos.texts().contains(kSucessoObras));
        EXPECT_EQ(r.log.aba, Aba::Erros);
        ASSERT_EQ(r.log.linhas.size(), 1u);
        EXPECT_EQ(r.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
        EXPECT_FALSE(QFile::exists(r.arquivo()));
        EXPECT_TRUE(QDir(r.dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(r.marcadores(test::kAjustesDoArquivo), escolhidos(test::kAjustesDoArquivo));
    }
}

// A failed works file does not end the run: the next file is generated and
// registered, and the run reports the error.
TEST(ArquivoExigenciasObras, ExecucaoSegueParaOProximoArquivo) {
    Rodada r(u"UPDATE CADOBRA SET OBRA_SANEAMENTO = NULL WHERE SEQUENCIAL = 502;"_s);
    ServicosGeracao servicos{r.banco.connection(), r.log};
    const ResultadoExecucao fim = executaGeradores(
        r.ctx, servicos,
        ListaGeradores{&descricaoGerador(Arquivo::ExigenciaObras), &descricaoGerador(Arquivo::Empenho)});
    EXPECT_TRUE(fim.concluida);
    EXPECT_EQ(fim.mensagemFinal, QString(kComErro));
    EXPECT_EQ(r.log.memo, QStringList{linhaObra("Obra Rodoviária com Saneamento", 502)});
    ASSERT_EQ(r.log.linhas.size(), 2u);
    EXPECT_EQ(r.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(r.log.linhas[1].estado, EstadoArquivo::Gerado);
    EXPECT_FALSE(QFile::exists(r.arquivo()));
    EXPECT_TRUE(QFile::exists(QDir(r.dir.path()).filePath(u"AUDESP4_EMPENHO.XML"_s)));
    EXPECT_EQ(r.marcadores(test::kAjustesDoArquivo), escolhidos(test::kAjustesDoArquivo));
}

// A contract with more than one work stops the file before any record: one
// line naming the contract however many rows carry it, no other check, no
// message of the generator's own, nothing registered, no file. The same work
// linked twice to its contract is still one work.
TEST(ArquivoExigenciasObras, UmaObraPorContrato) {
    const QString linha =
        u"Obra: \"Foi informado mais de uma obra para o contrato 0101/17. Considerando que no arquivo "
        u"\"EXIGENCIA OBRAS\" não há distinção de Obras, informe manualmente os dados da \"EXIGENCIA OBRAS\" "
        u"no Portal Audesp"_s;
    {
        SCOPED_TRACE("duas obras");
        Rodada r(u"INSERT INTO CONTRATOS_OBRA (CONTRATO, CODOBRA) VALUES ('0101/17', 505);"
                 u"UPDATE CADOBRA SET REL_IMPACTO_AMBIENTAL = NULL WHERE SEQUENCIAL IN (501, 505);"_s);
        const ResultadoExecucao fim = r.executa();
        EXPECT_EQ(r.log.memo, QStringList{linha});
        EXPECT_EQ(fim.mensagemFinal, QString(kComErro));
        EXPECT_FALSE(r.dialogos.texts().contains(kErroObras));
        EXPECT_FALSE(r.dialogos.texts().contains(kSucessoObras));
        ASSERT_EQ(r.log.linhas.size(), 1u);
        EXPECT_EQ(r.log.linhas[0].registros, 3);
        EXPECT_EQ(r.log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
        EXPECT_FALSE(QFile::exists(r.arquivo()));
        EXPECT_EQ(r.marcadores(test::kAjustesDoArquivo), escolhidos(test::kAjustesDoArquivo));
    }
    {
        SCOPED_TRACE("a mesma obra ligada duas vezes");
        Rodada r(u"INSERT INTO CONTRATOS_OBRA (CONTRATO, CODOBRA) VALUES ('0101/17', 501);"_s);
        EXPECT_EQ(r.executa().mensagemFinal, QString(kSucesso));
        EXPECT_TRUE(r.log.memo.isEmpty()) << r.log.memo.join(u'\n').toStdString();
        EXPECT_TRUE(QFile::exists(r.arquivo()));
    }
    // The rule alone: each contract once, in row order; empenho works never count.
    std::vector<obras::ObraLida> linhas(4);
    linhas[0] = {.contrato = u"0002/17"_s, .obrasDoContrato = 2};
    linhas[1] = {.contrato = u"0002/17"_s, .obrasDoContrato = 2};
    linhas[2] = {.contrato = u"0003/17"_s, .obrasDoContrato = 1};
    linhas[3] = {.contrato = u"9999999"_s, .obrasDoContrato = 5};
    EXPECT_EQ(obras::contratosComMaisDeUmaObra(linhas), QStringList{obras::linhaMaisDeUmaObra(u"0002/17"_s)});
}

// Every statement of the file prepares against the schema.
TEST(ArquivoExigenciasObras, InstrucoesPreparam) {
    auto banco = test::bancoObras();
    db::Transaction tx(banco.connection());
    for (const db::CatalogedSql& s : sql::catalogoExigenciasObras()) {
        SCOPED_TRACE(s.name.toStdString());
        EXPECT_NO_THROW(db::Statement(tx, s.text));
    }
}

} // namespace
