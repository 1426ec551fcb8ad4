// The run of the yearly balances on the fixture: the golden files of the
// isolated package (alone and with the three entities of one code) and of
// the joint package, the checks with their messages, the closing check of
// 31 December, a cancel after a value, and the printable copy of the log.
#include "trialbalance/anual/GeracaoAnual.h"

#include "FixtureAnual.h"
#include "GoldenFiles.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "core/writer/SalvaArquivoXml.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace voxa;
using namespace voxa::trialbalance::anual;

namespace {

// Runs the yearly balances against a private database and folder, and compares what comes out: the
// result, the message boxes, the log lines and the files. Execucao holds that world. A test
// changes its database, settings, files or scripted answers first, then calls roda, which builds a
// GeracaoAnual over the shared log and hands it the settings through a callback. The last two
// tests run no generation: one writes a balances document directly, the other feeds lines to the
// printable log.
const QString kCnpj = QStringLiteral("12345678000199");

using test::conteudo;

// One run's world: a fresh database, an output folder, AUDESP.INI values,
// scripted message boxes and the log in memory.
struct Execucao {
    // Built anew for each Execucao, because tests update rows and even drop a table; a shared
    // database would carry those changes into the next test.
    test::TestDatabase db =
        test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureAnual));
    QTemporaryDir dir;
    // Initialised from dir, so dir must stay declared above it. The closing slash is needed: the
    // tests append the file name straight to this text.
    QString pasta = dir.path() + QStringLiteral("/xml/");
    // The name is padded with blanks to 29 characters, so the code 6291 starts at offset 29. A
    // value holding the name alone is refused as having no SIAFI code.
    QString siafi = QStringLiteral("VILA DEMO").leftJustified(29, QLatin1Char(' ')) + QStringLiteral("6291");
    ScriptedDialogs dialogos;
    LogAnualMemoria log;
    ImpressaoLog impressao;

    // Only the default folder is created here. A test that gives pasta another value afterwards
    // gets a path that does not exist yet.
    Execucao() { QDir().mkpath(pasta); }

    // The callback captures this and reads pasta and siafi when it is called, so a test may change
    // them until the run, and the returned value must not outlive the Execucao.
    AmbienteAnual ambiente() {
        AmbienteAnual a;
        a.caminho = [this](const QString& secao, const QString& chave) {
            // Settings are found only in the section named by the CNPJ. A lookup in another
            // section gets the same empty text as an unknown key.
            if (secao != kCnpj) return QString();
            if (chave == QLatin1String("DIR2016")) return pasta;
            if (chave == QLatin1String("SIAFI_CODIGO")) return siafi;
            return QString();
        };
        // A fixed date instead of the clock, so the outcome does not depend on the day the tests
        // are run.
        a.hoje = QDate(2017, 1, 15);
        return a;
    }
    // Replaces the run's budget query when set. Tests that leave it empty still expect budget
    // values such as 5.250,00 in the log.
    std::function<std::map<QString, std::optional<Money>>(const Escopo&, int)> orcamento;
    // Each call builds a new GeracaoAnual, while log, impressao and dialogos stay in the struct,
    // so they can be examined after the generator is gone.
    ResultadoAnual roda(const PedidoAnual& p) {
        GeracaoAnual g(db.connection(), log, impressao);
        g.consultaOrcamento = orcamento;
        return g.executa(p, ambiente());
    }
    // Hidden files are listed too, so a leftover temporary file with a hidden name would also
    // show. With an empty pasta QDir stands for the working directory, and the list would say
    // nothing about the run.
    QStringList arquivos() const { return QDir(pasta).entryList(QDir::Files | QDir::Hidden); }
    QStringList descricoes() const {
        QStringList r;
        for (const LinhaLog& l : log.linhas)
            r << l.descricao;
        return r;
    }
};

TEST(GeracaoAnual, IsolatedPackageOfOneEntity) {
    Execucao x;
    const ResultadoAnual r = x.roda({.pacote = Isolado, .entidade = QStringLiteral("1"), .balancos = true});
    // Stops here on failure, since the file read below would be missing; the boxes shown are
    // printed as the reason.
    ASSERT_EQ(r.fim, FimAnual::Sucesso) << x.dialogos.texts().join(u'|').toStdString();
    EXPECT_EQ(r.arquivo, x.pasta + QStringLiteral("AUDESP_BALANCO_ISOLADO_2016.XML"));
    EXPECT_TRUE(
        test::matchesGolden(conteudo(r.arquivo), QStringLiteral("trialbalance/anual_isolado_gerador.xml")));
    EXPECT_EQ(x.dialogos.texts(), QStringList{QStringLiteral("Arquivos gerados com sucesso!")});
    EXPECT_TRUE(x.log.imprimirVisivel);
    const QStringList d = x.descricoes();
    // The size is asserted before the parts are compared, so a run that logs too little fails here
    // with its count.
    ASSERT_EQ(d.size(), 23);
    EXPECT_EQ(d.mid(0, 4),
              (QStringList{QStringLiteral("Descritor"), QStringLiteral("Entidade: PREFEITURA MUNICIPAL"),
                           QStringLiteral("BALANÇO ORÇAMENTÁRIO"),
                           QStringLiteral("      Receita Prevista Atualizada........: 5.250,00")}));
    // This is the value under key 3 of receita_despesa, which the query test expects as 4150 for
    // entity 1.
    EXPECT_TRUE(d.contains(QStringLiteral("      Dotação Atualizada....................: 4.150,00")));
    EXPECT_TRUE(d.contains(QStringLiteral("      Total da Receita Extra Orçament..: 2.427,00")));
    EXPECT_TRUE(d.contains(QStringLiteral("      Total da Despesa Extra Orçament: 1.029,00")));
    // The difference of the two variation totals the query test expects for entity 1: 1139 - 820 =
    // 319.
    EXPECT_TRUE(d.contains(QStringLiteral("      Resultado Econômico................: 319,00")));
    for (const LinhaLog& l : x.log.linhas)
        EXPECT_EQ(l.estado, EstadoLinha::Gerado) << l.descricao.toStdString();
}

TEST(GeracaoAnual, IsolatedPackageOfTheThreeEntitiesOfOneCode) {
    Execucao x;
    // With 'G' the run reports by Audesp code instead of by entity: choosing entity 2 also brings
    // in the others of its code, and they share one statement set.
    x.db.exec(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = 'G';"));
    const ResultadoAnual r = x.roda({.pacote = Isolado, .entidade = QStringLiteral("2"), .balancos = true});
    ASSERT_EQ(r.fim, FimAnual::Sucesso) << x.dialogos.texts().join(u'|').toStdString();
    const QByteArray xml = conteudo(r.arquivo);
    EXPECT_TRUE(test::matchesGolden(xml, QStringLiteral("trialbalance/anual_isolado_grupo_gerador.xml")));
    EXPECT_EQ(xml.count("<bal:BalancosEntidade>"), 1);
    EXPECT_TRUE(x.descricoes().contains(
        QStringLiteral("Entidade(s): PREFEITURA MUNICIPAL e FUNDO DE SAUDE e FUNDO SOCIAL")));
}

TEST(GeracaoAnual, JointPackageOneStatementSetPerEntity) {
    Execucao x;
    // an older file of the same name is replaced
    QFile antigo(x.pasta + QStringLiteral("AUDESP_BALANCO_CONJUNTO_2016.XML"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("ANTIGO");
    // Closed before the run so that the old bytes are on disk and no open handle stands in the way
    // of the replacement.
    antigo.close();
    const ResultadoAnual r = x.roda({.pacote = Conjunto, .balancos = true});
    ASSERT_EQ(r.fim, FimAnual::Sucesso) << x.dialogos.texts().join(u'|').toStdString();
    const QByteArray xml = conteudo(r.arquivo);
    EXPECT_TRUE(test::matchesGolden(xml, QStringLiteral("trialbalance/anual_conjunto_gerador.xml")));
    // One set for each of the entities 1, 2, 3 and 4, as no grouping by code is set here.
    EXPECT_EQ(xml.count("<bal:BalancosEntidade>"), 4);
    // The exact list also proves that no temporary file stays beside the result.
    EXPECT_EQ(x.arquivos(), QStringList{QStringLiteral("AUDESP_BALANCO_CONJUNTO_2016.XML")});
}

TEST(GeracaoAnual, JointPackageGroupedByCodeReportsEachCodeOnce) {
    Execucao x;
    x.db.exec(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = 'G';"));
    const ResultadoAnual r = x.roda({.pacote = Conjunto, .balancos = true});
    ASSERT_EQ(r.fim, FimAnual::Sucesso) << x.dialogos.texts().join(u'|').toStdString();
    const QByteArray xml = conteudo(r.arquivo);
    // the settings row's entity stands for code 100; 2 and 3 go with it
    EXPECT_EQ(xml.count("<bal:BalancosEntidade>"), 2);
    // Four entities give two sets: 1, 2 and 3 share code 100, and entity 4 has code 200.
    EXPECT_TRUE(xml.contains("<EntidadeCtb>100</EntidadeCtb>"));
    EXPECT_TRUE(xml.contains("<EntidadeCtb>200</EntidadeCtb>"));
    // no entity was chosen: the header names the settings row's code
    EXPECT_TRUE(xml.contains("<gen:Entidade>100</gen:Entidade>"));
    // In the joint package the heading names only the entity standing for the code, unlike the
    // isolated group run, whose heading joins the three names.
    EXPECT_TRUE(x.descricoes().contains(QStringLiteral("Entidade: PREFEITURA MUNICIPAL")));
    EXPECT_TRUE(x.descricoes().contains(QStringLiteral("Entidade: CAMARA MUNICIPAL")));
}

// One refused run: sql is executed first unless it is empty, the two flags blank out a setting,
// and mensagens is the complete list of boxes expected, in order.
struct CasoVerificacao {
    const char* nome;
    const char* sql;
    PedidoAnual pedido;
    bool semSiafi = false;
    bool semPasta = false;
    QStringList mensagens;
};

TEST(GeracaoAnual, EveryCheckStopsTheRunWithItsMessage) {
    // A request that passes on the untouched database, so in the cases using it only the case's
    // own change can stop the run.
    const PedidoAnual ok{.pacote = Isolado, .entidade = QStringLiteral("1"), .balancos = true};
    // Two blanks count as no entity. The missing code is taken from entity 2 while entity 1 is
    // requested, so that check covers entities outside the request as well.
    const CasoVerificacao casos[] = {
        {"sem pacote",
         "",
         {.pacote = -1, .balancos = true},
         false,
         false,
         {QStringLiteral("Selecione o tipo de pacote a ser gerado!!!")}},
        {"isolado sem entidade",
         "",
         {.pacote = Isolado, .entidade = QStringLiteral("  "), .balancos = true},
         false,
         false,
         {QStringLiteral("Selecione a Entidade para Gerar o Movimento Isolado!!!")}},
        {"entidade sem codigo",
         "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 2;",
         ok,
         false,
         false,
         {QStringLiteral(
             "Existem empresas sem especificação do codigo audesp fornecido pelo TCE. Entre na opção "
             "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!")}},
        {"sem siafi",
         "",
         ok,
         true,
         false,
         {QStringLiteral(
             "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI "
             "do município!")}},
        {"sem entidade contabil",
         "UPDATE CADCLI SET EMPRESA = NULL;",
         ok,
         false,
         false,
         {QStringLiteral(
             "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu "
             "\"Parametros\" \"Informações da Entidade\" e especifique a Entidade Contábil referente a "
             "este controle contábil!")}},
        {"sem pasta",
         "",
         ok,
         false,
         true,
         {QStringLiteral(
             "O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na opção "
             "\"Configurações Iniciais\" e  especifique!")}},
        {"nada marcado",
         "",
         {.pacote = Isolado, .entidade = QStringLiteral("1"), .balancos = false},
         false,
         false,
         {QStringLiteral("Nenhuma opção foi selecionada para Geração do XML!!!")}},
    };
    for (const CasoVerificacao& c : casos) {
        // A fresh world for each case; otherwise the SQL of one case would make the following ones
        // stop at the wrong check.
        Execucao x;
        if (*c.sql) x.db.exec(QString::fromLatin1(c.sql));
        if (c.semSiafi) x.siafi = QStringLiteral("VILA DEMO");
        if (c.semPasta) x.pasta.clear();
        const ResultadoAnual r = x.roda(c.pedido);
        EXPECT_EQ(r.fim, FimAnual::Verificacao) << c.nome;
        // Comparing the whole list shows that the run ends at the first failed check and adds no
        // second box.
        EXPECT_EQ(x.dialogos.texts(), c.mensagens) << c.nome;
        // An empty pasta would make arquivos list the working directory of the test program, so
        // the folder is not examined in that case.
        if (!c.semPasta) {
            EXPECT_TRUE(x.arquivos().isEmpty()) << c.nome;
        }
        EXPECT_FALSE(x.log.executando) << c.nome;
    }
}

TEST(GeracaoAnual, AMissingFolderIsCreatedOnlyWhenTheUserSaysYes) {
    for (const bool sim : {false, true}) {
        Execucao x;
        // Set after the constructor has made the default folder, so neither "novo" nor "xml"
        // exists and a Yes has to create both levels.
        x.pasta = x.dir.path() + QStringLiteral("/novo/xml/");
        // The answer has to be queued before the run, because the question is asked inside it.
        x.dialogos.answer(sim ? DialogAnswer::Yes : DialogAnswer::No);
        const ResultadoAnual r =
            x.roda({.pacote = Isolado, .entidade = QStringLiteral("1"), .balancos = true});
        const QString pergunta =
            QStringLiteral("O diretório ") + x.pasta +
            QStringLiteral(" onde serão salvos os arquivos XML não existe! Deseja criar?");
        ASSERT_FALSE(x.dialogos.texts().isEmpty());
        EXPECT_EQ(x.dialogos.texts().front(), pergunta);
        // No is the default answer, so a box merely dismissed with its default creates nothing.
        EXPECT_EQ(x.dialogos.shown().front().defaultAnswer, DialogAnswer::No);
        if (sim) {
            EXPECT_EQ(r.fim, FimAnual::Sucesso);
            EXPECT_TRUE(QFile::exists(x.pasta + QStringLiteral("AUDESP_BALANCO_ISOLADO_2016.XML")));
        } else {
            EXPECT_EQ(r.fim, FimAnual::Verificacao);
            // The question is skipped with mid(1); after a No exactly one more box may follow.
            EXPECT_EQ(
                x.dialogos.texts().mid(1),
                QStringList{QStringLiteral("Operação cancelada, devido o diretório onde serão salvos os "
                                           "arquivos xml, não existir!")});
            EXPECT_FALSE(QDir(x.pasta).exists());
        }
    }
}

TEST(GeracaoAnual, ADiarioNotClosedOnTheLastDayWritesNothing) {
    Execucao x;
    x.db.exec(QString::fromLatin1(test::kSemEncerramento));
    const ResultadoAnual r = x.roda({.pacote = Isolado, .entidade = QStringLiteral("1"), .balancos = true});
    // An open diário has its own outcome, apart from Verificacao, so a caller can tell it from a
    // wrong setting or request.
    EXPECT_EQ(r.fim, FimAnual::SemEncerramento);
    EXPECT_EQ(x.dialogos.texts(), QStringList{QStringLiteral("Diário não Finalizado em 31/12/2016!!!")});
    EXPECT_EQ(x.dialogos.shown().front().kind, DialogKind::Plain);
    EXPECT_TRUE(x.arquivos().isEmpty());
}

TEST(GeracaoAnual, ACancelAfterAValueKeepsTheEarlierFile) {
    Execucao x;
    const QString caminho = x.pasta + QStringLiteral("AUDESP_BALANCO_ISOLADO_2016.XML");
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("ANTIGO");
    antigo.close();
    // "Cancelar" pressed while the balanço financeiro is being written
    x.log.aoProcessarEventos = [&x] {
        // The hook runs during the generation and raises the flag once the heading of the second
        // statement is in the log, that is, with the budget statement already logged. Later calls
        // merely set it again.
        if (x.log.linha(QStringLiteral("BALANÇO FINANCEIRO"))) x.log.cancelar = true;
    };
    const ResultadoAnual r = x.roda({.pacote = Isolado, .entidade = QStringLiteral("1"), .balancos = true});
    EXPECT_EQ(r.fim, FimAnual::Cancelado);
    // The run tells nothing of its cancel: its window's box is the one word of it.
    EXPECT_TRUE(x.dialogos.texts().isEmpty()) << qPrintable(x.dialogos.texts().join(u'|'));
    EXPECT_TRUE(x.log.memo.isEmpty()) << qPrintable(x.log.memo.join(u'|'));
    // The old content must survive: a cancelled run may not touch the final file name, whatever it
    // had prepared by then.
    EXPECT_EQ(conteudo(caminho), QByteArray("ANTIGO"));
    EXPECT_EQ(x.arquivos(), QStringList{QStringLiteral("AUDESP_BALANCO_ISOLADO_2016.XML")});
    // The heading of the next statement is missing, which shows that the run stopped at the flag
    // instead of finishing first.
    EXPECT_FALSE(x.log.linha(QStringLiteral("BALANÇO PATRIMONIAL")));
    // The run lowers the flag itself; left raised, it would still be set when the next run on the
    // same log begins.
    EXPECT_FALSE(x.log.cancelar);
    EXPECT_FALSE(x.log.imprimirVisivel);
}

TEST(GeracaoAnual, AMissingBudgetValueMarksOnlyItsOwnEntity) {
    Execucao x;
    // the appropriation row of entity 1 is missing
    x.orcamento = [&x](const Escopo& e, int ano) {
        // The real query is run and only key 3 of entity 1 is taken out, so the other entities and
        // the other keys keep their true values.
        auto r = TdmAuxiliar(x.db.connection()).receita_despesa(e, ano);
        if (e.valor == 1) r.erase(QStringLiteral("3"));
        return r;
    };
    const ResultadoAnual r = x.roda({.pacote = Conjunto, .balancos = true});
    // A missing value does not stop the run: the file is still written, with 0.00 in the element,
    // and the outcome becomes ComErros.
    EXPECT_EQ(r.fim, FimAnual::ComErros);
    EXPECT_EQ(x.dialogos.texts(), QStringList{QStringLiteral(
                                      "Existem Arquivos Gerados com Erro!!!\nVerifique o Log de Erros!!!")});
    EXPECT_TRUE(x.log.abaErros);
    EXPECT_EQ(x.log.memo, QStringList{QStringLiteral("Dotação Atualizada não encontrada!!!")});
    const QByteArray xml = conteudo(r.arquivo);
    EXPECT_TRUE(xml.contains("<DotacaoAtualizada>0.00</DotacaoAtualizada>"));
    // rows of entity 1: the missing value and the last budget row in state 0
    std::vector<EstadoLinha> empenhada;
    for (const LinhaLog& l : x.log.linhas) {
        if (l.descricao == QStringLiteral("      Dotação Atualizada...................: 0.00")) {
            EXPECT_EQ(l.estado, EstadoLinha::DadosIncorretos);
        }
        // Matched by its beginning because the amount differs between entities. The states are
        // gathered in log order, which follows the entities.
        if (l.descricao.startsWith(QStringLiteral("      Total da Despesa Empenhada......: ")))
            empenhada.push_back(l.estado);
    }
    // entities 1, 2, 3 and 4: only the first is marked
    EXPECT_EQ(empenhada, (std::vector<EstadoLinha>{EstadoLinha::DadosIncorretos, EstadoLinha::Gerado,
                                                   EstadoLinha::Gerado, EstadoLinha::Gerado}));
}

TEST(GeracaoAnual, ADatabaseOrSaveErrorEndsWithoutSuccess) {
    {
        Execucao x;
        // Without this table a query fails in the middle of the run. The failure must come back as
        // the outcome Erro with one "ERRO: " line in the memo, not as an exception.
        x.db.exec(QStringLiteral("DROP TABLE RECALP;"));
        const ResultadoAnual r =
            x.roda({.pacote = Isolado, .entidade = QStringLiteral("1"), .balancos = true});
        EXPECT_EQ(r.fim, FimAnual::Erro);
        EXPECT_TRUE(x.arquivos().isEmpty());
        ASSERT_EQ(x.log.memo.size(), 1);
        EXPECT_TRUE(x.log.memo.front().startsWith(QStringLiteral("ERRO: ")));
        EXPECT_FALSE(x.dialogos.texts().contains(QStringLiteral("Arquivos gerados com sucesso!")));
        EXPECT_FALSE(x.log.executando);
    }
    {
        Execucao x;
        // a folder stands where the file should go: the rename fails
        QDir().mkpath(x.pasta + QStringLiteral("AUDESP_BALANCO_ISOLADO_2016.XML/x"));
        const ResultadoAnual r =
            x.roda({.pacote = Isolado, .entidade = QStringLiteral("1"), .balancos = true});
        EXPECT_EQ(r.fim, FimAnual::Erro);
        ASSERT_GE(x.dialogos.texts().size(), 2);
        EXPECT_EQ(x.dialogos.texts().front(),
                  QStringLiteral(
                      "Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!"));
        EXPECT_FALSE(x.dialogos.texts().contains(QStringLiteral("Arquivos gerados com sucesso!")));
        EXPECT_FALSE(x.log.imprimirVisivel);
        // Only files are listed, so the blocking folder itself does not count here.
        EXPECT_TRUE(x.arquivos().isEmpty()); // no temporary file left
    }
}

TEST(LayoutBalancos, NamespacesEmptyDocumentAndSignedAmounts) {
    auto doc = novoDocumentoBalancos(QStringLiteral("AUDESP_BALANCOS_2017_A"));
    // in memory the default namespace keeps its trailing blank
    EXPECT_EQ(doc.document().namespaceForPrefix(u""),
              QStringLiteral("http://www.tce.sp.gov.br/audesp/xml/balancos "));
    doc.root().Get_Descritor().Set_AnoExercicio(2017);
    QTemporaryDir dir;
    const QString vazio = dir.path() + QStringLiteral("/VAZIO.XML");
    {
        // The inner scope destroys the writer before the file is read back.
        XmlFileWriter w(vazio, QString());
        w.addDocument(doc.document());
        w.finish();
    }
    const QByteArray texto = conteudo(vazio);
    EXPECT_TRUE(texto.contains("<bal:Balancos xmlns=\"http://www.tce.sp.gov.br/audesp/xml/balancos\" "
                               "xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\" "
                               "xmlns:bal=\"http://www.tce.sp.gov.br/audesp/xml/balancos\" "
                               "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""));
    EXPECT_TRUE(texto.contains("<Descritor>"));
    // No entity was added yet, so the element must be absent altogether, not written empty.
    EXPECT_FALSE(texto.contains("BalancosEntidade"));
    EXPECT_TRUE(test::parsesAsXml(texto));

    // The returned object refers to the node inside the document: what is set through e shows up
    // in doc.lines(). Adding it after the file was written keeps the empty case above intact.
    const auto e = doc.root().Get_BalancosEntidade().Add();
    e.Get_BalancoPatrimonial().Set_TotalPassivoPermanente(Money::fromUnits(-1500));
    EXPECT_EQ(e.Get_BalancoPatrimonial().Get_TotalPassivoPermanente(), Money::fromUnits(-1500));
    EXPECT_TRUE(doc.lines().join(u'\n').contains(QStringLiteral(">-1500.00<")));
}

// Eight lines go in and seven rows come out. "Descritor" precedes every entity and is dropped;
// each "Entidade: " line opens a group with a row of empty description. "Entidade(s): A e B" opens
// none and stays an ordinary line under CAMARA.
TEST(ImpressaoLog, LinesGoUnderTheLastEntityLine) {
    ImpressaoLog p;
    for (const char* l : {"Descritor", "Entidade: PREFEITURA", "BALANÇO ORÇAMENTÁRIO", "valor 1",
                          "Entidade: CAMARA", "valor 2", "Entidade(s): A e B", "valor 3"})
        p.registra(QString::fromUtf8(l));
    std::vector<std::pair<QString, QString>> linhas;
    for (const auto& l : p.linhas())
        linhas.emplace_back(l.entidade, l.descr);
    // The groups come out sorted by entity, CAMARA before PREFEITURA although it was registered
    // later, while the lines inside a group keep the order in which they arrived.
    const std::vector<std::pair<QString, QString>> esperado = {
        {QStringLiteral("Entidade: CAMARA"), QString()},
        {QStringLiteral("Entidade: CAMARA"), QStringLiteral("valor 2")},
        {QStringLiteral("Entidade: CAMARA"), QStringLiteral("Entidade(s): A e B")},
        {QStringLiteral("Entidade: CAMARA"), QStringLiteral("valor 3")},
        {QStringLiteral("Entidade: PREFEITURA"), QString()},
        {QStringLiteral("Entidade: PREFEITURA"), QStringLiteral("BALANÇO ORÇAMENTÁRIO")},
        {QStringLiteral("Entidade: PREFEITURA"), QStringLiteral("valor 1")},
    };
    EXPECT_EQ(linhas, esperado);
}

} // namespace
