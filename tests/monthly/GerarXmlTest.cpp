// The monthly generation driver on the demo municipality with fake parts:
// the checks before a run, the order of the parts, the memo gate, cancel,
// the DESCRITOR record (all or nothing) and the diário lock.
#include "MonthlyFixture.h"

#include "core/writer/SalvaArquivoXml.h"
#include "generation/CodigosOrcamento.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace voxa::monthly::test {
namespace {

using GerarXml = MonthlyFixture;

// Box text of a delivered run. Stopped runs are checked against it with EXPECT_NE, so a change of
// wording here must follow the program's text exactly, or those checks pass for the wrong reason.
const QString kSucesso = QStringLiteral("Arquivos gerados com sucesso!");

// One way to make a run stop before it generates anything: `prepara` spoils a single precondition
// of an otherwise complete setup, and `mensagem` is the whole text of the last box the run must
// then show.
struct CasoGerar {
    const char* nome;
    // Called after the choices for the run are made, so it can undo one of them (clear ENTIDADE,
    // set the package combo to -1) as well as change the database or the INI.
    std::function<void(MonthlyFixture&)> prepara;
    // Month chosen for the run. The December and January checks need 12 and 1; the other cases use
    // 3, a month that reaches neither.
    int mes;
    QString mensagem;
};

// The table sits behind a function so that the test body and the suite's instantiation below share
// one list, built at the first call whichever of them comes first.
const std::vector<CasoGerar>& casos()
{
    // Being static, the list outlives the call, which keeps the returned reference valid. A case
    // is known by its position, so a row put in the middle renumbers the tests after it.
    static const std::vector<CasoGerar> lista = {
        {"sem entidade", [](MonthlyFixture& f) { f.dm->ENTIDADE.clear(); }, 3,
         QStringLiteral("Selecione a Entidade para Gerar o Movimento Isolado!!!")},
        {"entidade sem codigo",
         [](MonthlyFixture& f) { f.exec(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 1")); }, 3,
         QStringLiteral("Existem empresas sem especificação do codigo audesp fornecido pelo TCE. Entre na opção "
                        "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!")},
        {"orgao sem codigo", [](MonthlyFixture& f) { f.exec(QStringLiteral("UPDATE TABORGAO SET CODAUDESP = NULL")); },
         3,
         QStringLiteral("Existem Unidades Orçamentárias sem especificação do codigo audesp fornecido pelo TCE. Entre "
                        "na opção \"Configurações Iniciais\" e informe o codigo Audesp de cada uma das Unidades "
                        "Orçamentárias existentes!")},
        {"unidade sem codigo",
         [](MonthlyFixture& f) { f.exec(QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = NULL")); }, 3,
         QStringLiteral("Existem Unidades Executoras sem especificação do codigo audesp fornecido pelo TCE. Entre "
                        "na opção \"Configurações Iniciais\" e informe o codigo Audesp de cada uma das Unidades "
                        "Executoras existentes!")},
        {"siafi curto", [](MonthlyFixture& f) { f.iniAudesp(QStringLiteral("SIAFI_CODIGO"), QStringLiteral("CAMPINAS")); },
         3,
         QStringLiteral("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI "
                        "do município!")},
        {"entidade contabil", [](MonthlyFixture& f) { f.exec(QStringLiteral("UPDATE CADCLI SET EMPRESA = NULL")); }, 3,
         QStringLiteral("A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu "
                        "\"Parametros\" \"Informações da Entidade\" e especifique a Entidade Contábil referente a "
                        "este controle contábil!")},
        {"sem pasta", [](MonthlyFixture& f) { f.iniAudesp(QStringLiteral("DIR2024"), QString()); }, 3,
         QStringLiteral("O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na opção "
                        "\"Configurações Iniciais\" e  especifique!")},
        {"pasta inexistente, resposta Nao",
         [](MonthlyFixture& f) { f.iniAudesp(QStringLiteral("DIR2024"), f.dir.path() + QStringLiteral("/nova/pasta/")); }, 3,
         QStringLiteral("Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!")},
        {"sem pacote", [](MonthlyFixture& f) { f.dm->ComboTipoIndex = -1; }, 3,
         QStringLiteral("Informe o tipo de pacote a ser gerado!")},
        {"dezembro sem finalizacao",
         [](MonthlyFixture& f) { f.exec(QStringLiteral("DELETE FROM CONDIA_TCE WHERE IE IN (33,34)")); }, 12,
         QStringLiteral("Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!")},
        {"janeiro sem abertura", [](MonthlyFixture& f) { f.exec(QStringLiteral("DELETE FROM PCASP_LOG")); }, 1,
         QStringLiteral("Devido a mudanças de Estrutura e Acertos de Eventos Contábeis efetue a atualização do "
                        "\"Diário PCASP\" e dos \"Eventos Contábeis\" e efetue novamente o lançamento de abertura do "
                        "Audesp!!!")},
        {"janeiro eventos 54", [](MonthlyFixture& f) { f.exec(QStringLiteral("UPDATE PCASP_LOG SET VRS_EVENTO = 54")); },
         1,
         QStringLiteral("A Abertura do Audesp foi efetuada com uma Versão dos Eventos Contábeis inferior ao "
                        "recomendado!!!\rEfetue a atualização dos Eventos Contábeis para a Vrs. 8.21.16.55 ou "
                        "superior e efetue a abertura novamente!!!")},
        {"janeiro diario 8.21.16.46",
         [](MonthlyFixture& f) { f.exec(QStringLiteral("UPDATE PCASP_LOG SET VRS_EXE = '8.21.16.46'")); }, 1,
         QStringLiteral("A Abertura do Audesp foi efetuada com uma Versão do Diário PCASP inferior ao "
                        "recomendado!!!\rEfetue a atualização dos Diário PCASP para a Vrs. 8.21.16.47 ou superior e "
                        "efetue a abertura novamente!!!")},
        // Compared number by number: 8.21.2.100 is older, although 8212100 > 8211647.
        {"janeiro diario 8.21.2.100",
         [](MonthlyFixture& f) { f.exec(QStringLiteral("UPDATE PCASP_LOG SET VRS_EXE = '8.21.2.100'")); }, 1,
         QStringLiteral("A Abertura do Audesp foi efetuada com uma Versão do Diário PCASP inferior ao "
                        "recomendado!!!\rEfetue a atualização dos Diário PCASP para a Vrs. 8.21.16.47 ou superior e "
                        "efetue a abertura novamente!!!")},
    };
    return lista;
}

// The parameter is an index into casos(), not the case itself; the test names then end in a plain
// number, and SCOPED_TRACE supplies the readable name on a failure.
class PreChecagem : public MonthlyFixture, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PreChecagem, StopsWithItsMessageBeforeAnythingIsGenerated)
{
    // at() throws on an index outside the list instead of reading past its end.
    const CasoGerar& c = casos().at(GetParam());
    SCOPED_TRACE(c.nome);
    // Three kinds are ticked, so a check that wrongly let the run through would show up as part
    // names in `chamadas`.
    escolhe(c.mes, true, true, true);
    // Must come after escolhe(): "sem pacote", for one, sets ComboTipoIndex to -1, and choosing
    // afterwards could overwrite it.
    c.prepara(*this);
    dm->GerarXML();
    EXPECT_EQ(ultimaMensagem(), c.mensagem);
    EXPECT_TRUE(chamadas.isEmpty()) << qPrintable(chamadas.join(QLatin1Char(',')));
    EXPECT_EQ(descritores(), 0);
    // Zero means that the run stopped before its running phase, the one that disables the main
    // window's modules; a clean run counts 1 here.
    EXPECT_EQ(log.vezesModulosDesabilitados, 0);
    EXPECT_FALSE(dm->emExecucao());
}

// The end of Range is exclusive: the 14 rows give the indexes 0 to 13, and a row added to casos()
// gets its test with no change here.
INSTANTIATE_TEST_SUITE_P(GerarXml, PreChecagem, ::testing::Range<std::size_t>(0, casos().size()));

// The organs and units with budget rows come from one pass over the budget
// tables (which nothing indexes by organ or unit), not from a search of them
// for each organ or unit: a sub-select run for each row would have a plan
// line of its own.
TEST_F(GerarXml, OrgansAndUnitsWithoutCodeReadTheBudgetOnce)
{
    // A read-only transaction is enough, since the test looks at each statement's plan and not at
    // its rows.
    db::Transaction tx(dm->conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (const generation::ChecagemCodigo& c : generation::checagensOrgaosUnidades(generation::CodigoAusente::Nulo)) {
        // The plan text is cut at line breaks and empty pieces are dropped, so a leading or
        // trailing line break does not count as a plan line.
        const QStringList planos = db::Statement(tx, c.sql).plan().split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(planos.size(), 1) << qPrintable(planos.join(u'\n'));
    }
}

// Counterpart of the case "pasta inexistente, resposta Nao": the same missing folder, but with Yes
// the run goes on to its normal end.
TEST_F(GerarXml, MissingFolderIsCreatedWhenTheUserSaysYes)
{
    // Several levels are missing below the temporary folder, so the run has to create the whole
    // path and not just its last folder.
    const QString pasta = dir.path() + QStringLiteral("/saida/2024/xml/");
    iniAudesp(QStringLiteral("DIR2024"), pasta);
    escolhe(3, false, true, false);
    // Queued before GerarXML(), because the question is asked and answered inside that call.
    dialogs.answer(DialogAnswer::Yes);
    dm->GerarXML();
    EXPECT_TRUE(QDir(pasta).exists());
    EXPECT_EQ(ultimaMensagem(), kSucesso);
}

// A month recorded whose ticked items had nothing to send puts no file in
// place: its box says so, never that files were generated.
TEST_F(GerarXml, ARecordedMonthWithoutFilesSaysNoFileWasGenerated) {
    // The names are written as the fake parts record them in `chamadas`, arguments included: the
    // Cad part with month and year, the Mov part with the month only.
    semArquivo = {QStringLiteral("FundoInvestCad 03 2024"), QStringLiteral("FundoInvestMov 03")};
    escolhe(3, false, false, false, false, true);
    dm->GerarXML();
    EXPECT_EQ(ultimaMensagem(),
              QStringLiteral("Nenhum arquivo foi gerado: os itens marcados não tinham registros a "
                             "enviar. O mês foi registrado como enviado."));
    // The row exists although no file does: a month with nothing to send still counts as sent,
    // which later checks on deliveries rely on.
    EXPECT_EQ(descritores(QStringLiteral("ENTIDADE_VOXA = 1 AND MES = '03' AND TIPO = 'FUNDOINV'")), 1);
}

// Reference case for the other tests: all five kinds ticked, no error, no cancel. It fixes the
// order of the parts, the rows written and the state the window is left in.
TEST_F(GerarXml, CleanRunRecordsOneRowPerKindAndMovesTheLock)
{
    escolhe(3, true, true, true, true, true);
    dm->GerarXML();
    // The order is part of the contract. The conciliation receives the last day of the month,
    // 31.03.2024 for month 3.
    EXPECT_EQ(chamadas, (QStringList{"cadastros N", "ContasContabeis", "contasCorrentes", "Conciliacao 31.03.2024",
                                     "FundoInvestCad 03 2024", "FundoInvestMov 03"}));
    EXPECT_EQ(ultimaMensagem(), kSucesso);
    for (const char* tipo : {"CADASTRO", "CONTABIL", "CORRENTE", "CONCILIA", "FUNDOINV"})
        EXPECT_EQ(descritores(QStringLiteral("ENTIDADE_VOXA = 1 AND MES = '03' AND EXERC = '2024' AND TIPO = ?"),
                              {QString::fromLatin1(tipo)}),
                  1)
            << tipo;
    // Six parts ran but five rows exist, because the two FundoInvest parts are recorded together
    // as one FUNDOINV row.
    EXPECT_EQ(descritores(), 5);
    // The lock moves to the last day of the delivered month, for the run's entity only; entity 2
    // keeps its null date.
    EXPECT_EQ(trava(1), QDate(2024, 3, 31));
    EXPECT_EQ(trava(2), QDate());
    // The running phase disabled the main window's modules and gave them back.
    EXPECT_EQ(log.vezesModulosDesabilitados, 1);
    EXPECT_TRUE(log.modulosHabilitados);
    EXPECT_TRUE(log.botaoGerarVisivel);
    EXPECT_FALSE(log.timerLigado);

    // A second run of the same month adds no duplicate.
    dm->GerarXML();
    // Still five: recording a month again replaces or keeps its rows instead of adding to them.
    EXPECT_EQ(descritores(), 5);
}

// With ADP_TIPOBALANC at 'G' and entity 2 given the kAudespPrefeitura code, a run for entity 1
// also records entity 2. Entity 3, left with its own code, must get no row.
TEST_F(GerarXml, GroupedEntitiesAreRecordedTogether)
{
    exec(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'"));
    exec(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = ? WHERE EMPRESA = 2"), {demo::DemoFacts::kAudespPrefeitura});
    escolhe(3, true, true, true, true);
    dm->GerarXML();
    EXPECT_EQ(ultimaMensagem(), kSucesso);
    // Four rows for each entity, one for each ticked kind; the fifth flag of escolhe(), the funds,
    // is left out here.
    for (int e : {1, 2})
        EXPECT_EQ(descritores(QStringLiteral("ENTIDADE_VOXA = ?"), {e}), 4) << e;
    EXPECT_EQ(descritores(QStringLiteral("ENTIDADE_VOXA = 3")), 0);

    // A failed regeneration of the contas correntes leaves both grouped
    // entities' delivery of that kind as it was.
    erroDaParte.insert(QStringLiteral("contasCorrentes"), QStringLiteral("ERRO: falha"));
    // Both entities already have their CORRENTE row from the first run, so a count of 1 after this
    // failed run shows that the old row was not deleted ahead of a new one.
    dm->GerarXML();
    for (int e : {1, 2})
        EXPECT_EQ(descritores(QStringLiteral("ENTIDADE_VOXA = ? AND TIPO = 'CORRENTE'"), {e}), 1) << e;
}

TEST_F(GerarXml, ErrorsInTheMemoStopLaterPartsAndRecordNothing)
{
    // The key must equal the name the fake part records in `chamadas`; the part with that name
    // then ends with this error line.
    erroDaParte.insert(QStringLiteral("cadastros N"), QStringLiteral("ERRO: VINCULO INVÁLIDO"));
    escolhe(3, true, true, true, true, true);
    dm->GerarXML();
    // The first part's error line closes the gate for everything after it: five kinds are ticked,
    // yet one name is recorded.
    EXPECT_EQ(chamadas, QStringList{"cadastros N"});
    // The fake part writes no file: the run says that none was generated.
    EXPECT_EQ(
        ultimaMensagem(),
        QStringLiteral("Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!"));
    // The run also turns the window to the error tab, the one its message sends the user to.
    EXPECT_EQ(log.aba, Aba::Erros);
    EXPECT_EQ(descritores(), 0);
    EXPECT_EQ(trava(1), QDate());
}

TEST_F(GerarXml, CancelledRunRecordsNothing)
{
    escolhe(3, true, true, true);
    // Replaces the fixture's fake part with one that cancels from inside the run, which is the
    // moment when Cancelar() has to take effect.
    dm->partes.cadastros = [this](const ContextoExecucao&, TdmMensais& m, const QString&) {
        chamadas << QStringLiteral("cadastros");
        m.Cancelar();   // the user's click taken while the part let events through
    };
    dm->GerarXML();
    EXPECT_EQ(chamadas, QStringList{"cadastros"});
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Operação cancelada pelo usuário!"));
    EXPECT_EQ(descritores(), 0);
    EXPECT_EQ(trava(1), QDate());
    // The mark is cleared when the cancelled run ends; left set, it could be taken for a cancel of
    // the following run.
    EXPECT_EQ(dm->BtnGerarTag, 0);
}

// Two ways a stale cancel could reach a run: a click while nothing runs, which must leave no mark,
// and a mark already set when the run begins, which the run must disregard.
TEST_F(GerarXml, CancelWhileIdleDoesNotSkipTheNextRun)
{
    escolhe(3, false, true, false);
    dm->Cancelar();
    EXPECT_EQ(dm->BtnGerarTag, 0);
    dm->BtnGerarTag = 1;   // the window's own mark copied at the hand-over
    dm->GerarXML();
    EXPECT_EQ(chamadas, QStringList{"ContasContabeis"});
    EXPECT_EQ(ultimaMensagem(), kSucesso);
    EXPECT_EQ(descritores(), 1);
}

// The refused row belongs to the second entity of a group and to one of three ticked kinds, so the
// test covers rows of another entity and of other kinds that must not stay behind without it.
TEST_F(GerarXml, FailureWhileRecordingRollsEverythingBack)
{
    exec(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'"));
    exec(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = ? WHERE EMPRESA = 2"), {demo::DemoFacts::kAudespPrefeitura});
    // The trigger's body contains semicolons, so SET TERM makes ^ the end of a statement while the
    // trigger is created and then puts the semicolon back.
    tdm->Conexao.executeScript(QStringLiteral(
        "CREATE EXCEPTION E_TESTE_DESCRITOR 'gravacao recusada';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER DESCRITOR_TESTE FOR DESCRITOR ACTIVE BEFORE INSERT POSITION 0 AS\n"
        "BEGIN IF (NEW.ENTIDADE_VOXA = 2 AND NEW.TIPO = 'CORRENTE') THEN EXCEPTION E_TESTE_DESCRITOR; END^\n"
        "SET TERM ; ^\n"));
    escolhe(3, true, true, true);
    dm->GerarXML();
    // ASSERT and not EXPECT, because back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("Erro ao Gravar a Tabela Descritor!"));
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("Erro"));
    EXPECT_EQ(dialogs.shown().back().kind, DialogKind::Error);
    EXPECT_EQ(descritores(), 0);
    EXPECT_EQ(trava(1), QDate());
    // The running phase had begun, so a failure at its very end must still hand the modules back
    // to the window.
    EXPECT_TRUE(log.modulosHabilitados);
}

// Month 14 reverses the order of the ordinary months, where ContasContabeis comes before
// contasCorrentes; the error gate then works in the other direction as well.
TEST_F(GerarXml, Month14WritesTheContasCorrentesFirst)
{
    escolhe(14, false, true, true);
    dm->GerarXML();
    EXPECT_EQ(chamadas, (QStringList{"contasCorrentes", "ContasContabeis"}));
    EXPECT_EQ(ultimaMensagem(), kSucesso);
    EXPECT_EQ(descritores(QStringLiteral("MES = '14'")), 2);

    // An error of the contas correntes keeps the balancete from being written.
    chamadas.clear();
    erroDaParte.insert(QStringLiteral("contasCorrentes"), QStringLiteral("ERRO: detalhe"));
    dm->GerarXML();
    EXPECT_EQ(chamadas, QStringList{"contasCorrentes"});
}

// The contas correntes can be written in seven parts. A run with a part left out calls the fake
// parts as usual but records no kind at all, not even the complete balancete, and leaves the lock
// alone.
TEST_F(GerarXml, OnePartOfTheContasCorrentesNeverDeliversTheMonth)
{
    escolhe(3, false, true, true);
    // Indexes 1 to 6 are switched off, which leaves index 0, shown to the user as "Parte 1".
    for (int p = 1; p < 7; ++p)
        log.partes[p] = false;   // only "Parte 1"
    dm->GerarXML();
    EXPECT_EQ(chamadas, (QStringList{"ContasContabeis", "contasCorrentes"}));
    EXPECT_NE(ultimaMensagem(), kSucesso);
    EXPECT_EQ(descritores(), 0);
    EXPECT_EQ(trava(1), QDate());
}

// Entries with IE 34 dated other than 31 December are deleted at the start of a run. The test
// checks that the deletion stays within the run's entity, that the lock reads as before, and that
// the user is told what was removed.
TEST_F(GerarXml, ClosingEntriesOfAnotherDateAreRemovedWithTheLockRestoredAndListed)
{
    // A lock that is neither null nor the end of the chosen month: if the run cleared it or moved
    // it on, the comparison with 29 February at the end would fail.
    exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 1"), {QDate(2024, 2, 29)});
    // The account is borrowed from an existing entry, so the inserted rows use one that the demo
    // data knows.
    const QString balco = scalar(QStringLiteral("SELECT FIRST 1 BALCO FROM CONDIA_TCE ORDER BY SEQUENCIA")).toString();
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, ?, 34, ?, "
                        "10, 0)"),
         {balco, QDate(2024, 6, 30)});
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 2, ?, 34, ?, "
                        "10, 0)"),
         {balco, QDate(2024, 6, 30)});
    escolhe(3, false, true, false);
    // The missing package ends the run at a check that comes after the removal. With nothing
    // delivered the lock has no reason to move, so any change to it would come from the removal
    // itself.
    dm->ComboTipoIndex = -1;   // the run stops after the removal
    dm->GerarXML();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Informe o tipo de pacote a ser gerado!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE IE = 34 AND DATAE <> ? AND UG = 1"),
                     {QDate(2024, 12, 31)})
                  .toInt(),
              0);
    // Only the run's entity is touched.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE IE = 34 AND DATAE <> ? AND UG = 2"),
                     {QDate(2024, 12, 31)})
                  .toInt(),
              1);
    EXPECT_EQ(trava(1), QDate(2024, 2, 29));
    const QStringList avisos = dm->linhasMemo().filter(QStringLiteral("Lançamento de encerramento removido"));
    // One warning for the one row of entity 1; the row of entity 2 stays and must not be listed.
    // ASSERT protects the front() calls below.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.front().contains(QStringLiteral("Data 30/06/2024"))) << qPrintable(avisos.front());
    // trimmed() drops any padding that the value carries from the column, so the comparison rests
    // on the account number alone.
    EXPECT_TRUE(avisos.front().contains(QStringLiteral("Conta ") + balco.trimmed())) << qPrintable(avisos.front());
}

// The joint package may go out only when the other entities have delivered their isolated months.
// The balancete is checked against CONTABIL rows and the contas correntes against CORRENTE rows,
// each just before its own part.
TEST_F(GerarXml, JointPackageNeedsTheOtherEntitiesDeliveries)
{
    // This flag changes the wording expected for entity 3: its month "não foi carregado", while
    // entity 2, which keeps the flag, has a month that "não foi gerado".
    exec(QStringLiteral("UPDATE TABEMPRESA SET GERA_AUDESP = 'N' WHERE EMPRESA = 3"));
    escolhe(3, false, true, true);
    dm->CONJUNTO = true;
    // Set after escolhe(), together with CONJUNTO, so that the run is for the joint package; the
    // isolated one has index 0.
    dm->ComboTipoIndex = 1;
    dm->GerarXML();
    EXPECT_TRUE(chamadas.isEmpty()) << qPrintable(chamadas.join(QLatin1Char(',')));
    const QStringList memo = dm->linhasMemo();
    EXPECT_TRUE(memo.contains(QStringLiteral("XML Conta-Contábil Isolado da Entidade 2-CÂMARA MUNICIPAL DE VILA "
                                             "DEMONSTRAÇÃO não foi gerado para o Mês de Referencia")))
        << qPrintable(memo.join(QLatin1Char('\n')));
    EXPECT_TRUE(memo.contains(QStringLiteral("XML Conta-Contábil Isolado da Entidade 3-INSTITUTO DE PREVIDÊNCIA DE "
                                             "VILA DEMONSTRAÇÃO não foi carregado para o Mês de Referencia")));
    EXPECT_EQ(descritores(), 0);

    // With both delivered (and no previous-exercise requirement), the
    // contas correntes are still checked against the other entities.
    for (int e : {2, 3})
        exec(QStringLiteral("INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (?, '03', '2024', 'CONTABIL')"),
             {e});
    // Only entity 2 gets its CORRENTE row, so entity 3 alone holds back the contas correntes in
    // the second run.
    exec(QStringLiteral("INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (2, '03', '2024', 'CORRENTE')"));
    chamadas.clear();
    dm->GerarXML();
    // The balancete now passes its check and is generated; the contas correntes part is never
    // called.
    EXPECT_EQ(chamadas, QStringList{"ContasContabeis"});
    EXPECT_TRUE(dm->linhasMemo().contains(QStringLiteral(
        "XML Conta-Corrente Isolado da Entidade 3-INSTITUTO DE PREVIDÊNCIA DE VILA DEMONSTRAÇÃO não foi carregado "
        "para o Mês de Referencia")));
    // Filtered by entity 1 because the test itself inserted rows for entities 2 and 3. The
    // balancete ran, but the missing CORRENTE delivery keeps the whole month unrecorded.
    EXPECT_EQ(descritores(QStringLiteral("ENTIDADE_VOXA = 1")), 0);
}

// With CONSIDERA_ANOANT at 'S', the contas correntes need the previous exercise's files loaded
// first; the run opens the import in place of the part.
TEST_F(GerarXml, PreviousExerciseNotLoadedOpensTheImport)
{
    exec(QStringLiteral("UPDATE CADCLI SET CONSIDERA_ANOANT = 'S'"));
    escolhe(3, false, false, true);
    dm->GerarXML();
    EXPECT_EQ(chamadas, QStringList{"carregaXmlAnterior"});
    // Looked for among all the boxes, since this one is followed by the run's closing message.
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral(
        "Existem XMLs (Conta-Corrente) da Entidade referente ao exercício anterior que não foram carregados!")));
    // No file was written, so the month is not delivered, and the run says so.
    EXPECT_EQ(
        ultimaMensagem(),
        QStringLiteral("Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!"));
    EXPECT_EQ(descritores(), 0);
}

// A debit of 100 and a credit of 100 leave account 999999999 at 0.00, while its detail row for
// month 13 ends at 50. That mismatch must be reported and must keep month 13 from being recorded.
TEST_F(GerarXml, Month13DetailWithBalanceOnAZeroAccountIsReported)
{
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES "
                        "(0, 1, '999999999', 4, ?, 100, 0)"),
         {QDate(2024, 5, 2)});
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES "
                        "(0, 1, '999999999', 4, ?, 0, 100)"),
         {QDate(2024, 5, 3)});
    exec(QStringLiteral("INSERT INTO ADP_CCR_ANTECRECEITA (CODIGO, ENTIDADE_VOXA, MES, EXERC, CONTACONTABIL, "
                        "SALDOFINAL) VALUES (0, 1, '13', '2024', '999999999', 50)"));
    escolhe(13, false, true, false);
    dm->GerarXML();
    const QStringList memo = dm->linhasMemo();
    const QString sep(126, QLatin1Char('='));
    // ASSERT, because the lines are then read by index: a separator, the message, a separator.
    ASSERT_EQ(memo.size(), 3) << qPrintable(memo.join(QLatin1Char('\n')));
    EXPECT_EQ(memo[0], sep);
    EXPECT_EQ(memo[1], QStringLiteral("CONTA CONTÁBIL 999999999 COM SALDO 0.00 POSSUI DETALHAMENTO COM SALDO QUE DEVE "
                                      "SER ZERADA ANTES DE ENVIAR O ENCERRAMENTO 13. "));
    EXPECT_EQ(memo[2], sep);
    EXPECT_EQ(descritores(), 0);
}

} // namespace
} // namespace voxa::monthly::test

namespace voxa::monthly::test {

// Two workstations record the same month at once: the conflict on the run's
// end is tried once more, the month is recorded once, and nothing of the
// server's text reaches the user.
TEST_F(GerarXml, ConflictWithAnotherWorkstationIsRetriedOnce)
{
    // Month 5 with only the balancete ticked, so the run and the other workstation compete for
    // exactly one row.
    escolhe(5, false, true, false);
    std::atomic<bool> inserido{false};
    std::thread outraEstacao([&] {
        // The other workstation needs a connection and a transaction of its own; within the run's
        // own transaction there would be no conflict.
        db::Connection con;
        db::ConnectionParams p;
        p.database = layout.mainDb;
        p.user = QStringLiteral("TSBFWSI3");
        con.open(p);
        db::Transaction tx(con);
        tx.execute(QStringLiteral("INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (1, '05', '2024', "
                                  "'CONTABIL')"));
        // The name keeps its value, but the update holds the row of entity 1 until the commit, the
        // same row in which the run must move the lock.
        tx.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1"));
        // Set only after both statements, so the run below cannot start before the uncommitted
        // changes are in place.
        inserido = true;
        // Keeps the transaction open long enough for the run to reach its end and meet the
        // conflict. A much shorter wait could let the commit come first, and the retry would go
        // untested.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        tx.commit();
    });
    while (!inserido)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    dm->GerarXML();
    // Joined before the checks, so that the other commit is certainly over when the rows are
    // counted; a std::thread destroyed while joinable would also end the process.
    outraEstacao.join();

    EXPECT_EQ(ultimaMensagem(), kSucesso) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dm->MemoVazio()) << dm->linhasMemo().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(descritores(QStringLiteral("MES = '05' AND TIPO = 'CONTABIL'")), 1);
    // The other workstation never touched the lock, so 31 May proves that the run's own
    // transaction committed at the second try.
    EXPECT_EQ(trava(1), QDate(2024, 5, 31));
}

} // namespace voxa::monthly::test

namespace voxa::monthly::test {
namespace {

// Fake parts that write their files (each marked with the run's version)
// and, where the test says, end in an error line or a cancel once their
// file is written. The parameter: the joint package instead of the
// isolated one.
class EntregaAnterior : public MonthlyFixture, public ::testing::WithParamInterface<bool> {
protected:
    // How the chosen part ends once its file is written: an error line in the memo, or a cancel by
    // the user.
    enum class Falha { Erro, Cancela };

    void SetUp() override
    {
        MonthlyFixture::SetUp();
        // An ASSERT that fails in the base SetUp() only leaves that function; without this line
        // the code below would go on with an incomplete fixture.
        if (HasFatalFailure()) return;
        dm->partes.cadastros = [this](const ContextoExecucao& c, TdmMensais& m, const QString&) {
            parte(c, m, QStringLiteral("cadastros"), QStringLiteral("CADASTROS.XML"));
        };
        dm->partes.ContasContabeis = [this](const ContextoExecucao& c, TdmMensais& m) {
            parte(c, m, QStringLiteral("ContasContabeis"), QStringLiteral("BALANCETE.XML"));
        };
        dm->partes.contasCorrentes = [this](const ContextoExecucao& c, TdmMensais& m) {
            parte(c, m, QStringLiteral("contasCorrentes"), QStringLiteral("CONTAS-CORRENTES.XML"));
        };
        dm->partes.Conciliacao = [this](const ContextoExecucao& c, TdmMensais& m, const QDate&) {
            parte(c, m, QStringLiteral("Conciliacao"), QStringLiteral("CONCILIACAO.XML"));
        };
        dm->partes.FundoInvestCad = [this](const ContextoExecucao& c, TdmMensais& m) {
            parte(c, m, QStringLiteral("FundoInvestCad"), QStringLiteral("FUNDOS-CADASTRO.XML"));
        };
        dm->partes.FundoInvestMov = [this](const ContextoExecucao& c, TdmMensais& m) {
            parte(c, m, QStringLiteral("FundoInvestMov"), QStringLiteral("FUNDOS-MOVIMENTO.XML"));
        };
        escolhe(3, true, true, true, true, true);
        // The joint variant repeats the whole scenario under the extra check on the other
        // entities, whose rows estado() leaves out by counting entity 1 only.
        if (GetParam()) {
            dm->CONJUNTO = true;
            dm->ComboTipoIndex = 1;
            dm->ComboTipoText = QStringLiteral("BALANCETE-CONJUNTO");
            // The other entities' isolated months, which the joint package needs.
            for (int e : {2, 3})
                for (const char* tipo : {"CONTABIL", "CORRENTE"})
                    exec(QStringLiteral("INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (?, '03', "
                                        "'2024', ?)"),
                         {e, QString::fromLatin1(tipo)});
        }
    }

    // Shared body of all six fake parts. The file is written before the outcome is decided, so a
    // failing part always leaves a new version that the run must discard without touching the
    // delivered one.
    void parte(const ContextoExecucao& c, TdmMensais& m, const QString& nome, const QString& arquivo)
    {
        m.Insere(nome);
        SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Arquivo>"),
                           QStringLiteral("  <Versao>%1</Versao>").arg(versao), QStringLiteral("</Arquivo>")},
                          c.pasta + arquivo, QString());
        // An empty `falhaEm` matches no part name, which is how entrega() gets a clean run.
        if (nome != falhaEm) {
            m.alteraStatusXML(EstadoArquivo::Gerado);
        } else if (falha == Falha::Cancela) {
            m.Cancelar(); // the user's click taken while the part let events through
        } else {
            // The failed status goes with a memo line, and a line in the memo is what keeps the
            // run from recording.
            m.alteraStatusXML(EstadoArquivo::DadosIncorretos);
            m.adicionaLinhaMemo(QStringLiteral("ERRO: falha da parte"));
        }
    }

    // The month's records of the run's entity by kind, then every file of
    // the output folder (hidden ones too) with the version it holds.
    std::string estado()
    {
        // Gives rows and folder as one string, so that a single comparison shows a changed row
        // count, a replaced file or a file too many, and a failure prints both states side by
        // side.
        QStringList r;
        for (const char* tipo : {"CADASTRO", "CONTABIL", "CORRENTE", "CONCILIA", "FUNDOINV"})
            r << QStringLiteral("%1=%2").arg(QLatin1String(tipo))
                     .arg(descritores(
                         QStringLiteral("ENTIDADE_VOXA = 1 AND MES = '03' AND EXERC = '2024' AND TIPO = ?"),
                         {QString::fromLatin1(tipo)}));
        const QDir pasta(layout.outputDir);
        // Sorted by name to make the text comparable between runs; a leftover temporary file would
        // appear as one more entry even if hidden.
        for (const QString& a : pasta.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile f(pasta.filePath(a));
            const QString texto = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
            // For "<Versao>3</Versao>" the first section() keeps what follows the opening tag,
            // "3</Versao>" and the rest, and the second cuts at the next "<", leaving "3". A file
            // without the tag gives an empty version.
            r << a + QLatin1Char('=') + texto.section(QStringLiteral("<Versao>"), 1).section(u'<', 0, 0);
        }
        return r.join(u' ').toStdString();
    }
    static QString entregue(int v)
    {
        // Must follow the layout of estado(): the kinds in its loop's order, then the files by
        // name. arg() puts the version in place of every %1, so all six files have to come from
        // the same run.
        return QStringLiteral("CADASTRO=1 CONTABIL=1 CORRENTE=1 CONCILIA=1 FUNDOINV=1 BALANCETE.XML=%1 "
                              "CADASTROS.XML=%1 CONCILIACAO.XML=%1 CONTAS-CORRENTES.XML=%1 FUNDOS-CADASTRO.XML=%1 "
                              "FUNDOS-MOVIMENTO.XML=%1")
            .arg(v);
    }
    // A clean run of version `v`: the month delivered, every file replaced.
    void entrega(int v)
    {
        versao = QString::number(v);
        falhaEm.clear();
        // Without this, a success box left from an earlier run could satisfy the check below.
        dialogs.clear();
        dm->GerarXML();
        EXPECT_EQ(ultimaMensagem(), kSucesso) << qPrintable(dm->linhasMemo().join(u'\n'));
        EXPECT_EQ(estado(), entregue(v).toStdString());
    }

    QString versao;
    // Name of the part that must fail, as that part passes it to parte(); empty for a clean run.
    QString falhaEm;
    Falha falha = Falha::Erro;
};

// The month's earlier delivery record of a kind is replaced only in the
// transaction that commits the new one: a re-run that ends in an error line
// or a cancel in any part, or whose record the database refuses, leaves
// every earlier record and file as it was (no new file put in place, no
// temporary file left); the next clean run replaces them all.
TEST_P(EntregaAnterior, StandsUntilANewDeliveryOfTheMonthCommits)
{
    // Every run gets a new version, so a file tells which run wrote it: 1 for the first delivery,
    // then 2 fails and 3 delivers, up to 20 and 21 for the tenth case, 22 for the refused record
    // and 23 for the last delivery.
    int v = 1;
    entrega(v);
    struct Caso {
        const char* parte;
        Falha falha;
    };
    // Failures in early, middle and late parts differ in how many new files already wait when the
    // run stops: none besides its own for cadastros, all the others for FundoInvestMov.
    const Caso casos[] = {
        {"cadastros", Falha::Erro},       {"cadastros", Falha::Cancela},   {"ContasContabeis", Falha::Erro},
        {"ContasContabeis", Falha::Cancela}, {"contasCorrentes", Falha::Erro}, {"contasCorrentes", Falha::Cancela},
        {"Conciliacao", Falha::Erro},     {"Conciliacao", Falha::Cancela}, {"FundoInvestMov", Falha::Erro},
        {"FundoInvestMov", Falha::Cancela},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.parte) + (c.falha == Falha::Erro ? " error line" : " cancel"));
        // Taken anew for each case, since the clean run that closes the previous case has replaced
        // every file.
        const std::string antes = estado();
        versao = QString::number(++v);
        falhaEm = QString::fromLatin1(c.parte);
        falha = c.falha;
        dialogs.clear();
        dm->GerarXML();
        EXPECT_NE(ultimaMensagem(), kSucesso);
        EXPECT_EQ(estado(), antes);
        // The clean run after each failure shows that nothing of it lingers, such as a cancel
        // mark, a memo line or a waiting file, and sets the starting state for the next case.
        entrega(++v);
    }

    // The record refused at its commit (the last kind's row).
    tdm->Conexao.executeScript(QStringLiteral(
        "CREATE EXCEPTION E_TESTE_DESCRITOR 'gravacao recusada';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER DESCRITOR_TESTE FOR DESCRITOR ACTIVE BEFORE INSERT POSITION 0 AS\n"
        "BEGIN IF (NEW.ENTIDADE_VOXA = 1 AND NEW.TIPO = 'FUNDOINV') THEN EXCEPTION E_TESTE_DESCRITOR; END^\n"
        "SET TERM ; ^\n"));
    // Here all the parts succeed and every new file is written; only the database's refusal stands
    // between them and the folder.
    const std::string antes = estado();
    versao = QString::number(++v);
    dialogs.clear();
    dm->GerarXML();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Erro ao Gravar a Tabela Descritor!"));
    EXPECT_EQ(estado(), antes);
    // The trigger goes first because it uses the exception, and the database does not drop an
    // object that another one depends on. With both gone, the last delivery can be recorded.
    tdm->Conexao.executeScript(QStringLiteral("DROP TRIGGER DESCRITOR_TESTE;\nDROP EXCEPTION E_TESTE_DESCRITOR;\n"));
    entrega(++v);
}

INSTANTIATE_TEST_SUITE_P(GerarXml, EntregaAnterior, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             // Used as the end of the test's name, so it has to be unique and made
                             // of letters, digits or underscores.
                             return std::string(i.param ? "Conjunto" : "Isolado");
                         });

} // namespace
} // namespace voxa::monthly::test
