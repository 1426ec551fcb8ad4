// Services of the monthly data module: the log and progress bars, cancel,
// the code checks, the supplier documents, the diário lock and the
// balancete calculation hook.
#include "MonthlyFixture.h"

namespace voxa::monthly::test {
namespace {

// dm keeps position and total for each bar and passes changes on to the log through tela, so the
// test reads both sides: the log's own copy first, then dm through posicao and total.
TEST(ServicosMensais, ProgressBarsAndLogRows) {
    TdmMensais dm;
    LogMensalMemoria log;
    dm.tela = &log;
    dm.atualizaProgressBar(Barra::Progresso, 2, 10, false, false);
    EXPECT_EQ(log.progressoPosicao, 2);
    EXPECT_EQ(log.progressoTotal, 10);
    // Incrementa and Completa together add one part only.
    dm.atualizaProgressBar(Barra::Progresso, -1, -1, true, true);
    // A position or total of -1 means keep the present value. With both flags on, the bar goes
    // from 2 to 3 and not on to 10, and the total stays 10.
    EXPECT_EQ(dm.posicao(Barra::Progresso), 3);
    // With -1 twice and both flags off the call must change nothing, so a plain refresh can't move
    // the bar.
    dm.atualizaProgressBar(Barra::Progresso, -1, -1, false, false);
    EXPECT_EQ(dm.posicao(Barra::Progresso), 3);
    EXPECT_EQ(dm.total(Barra::Progresso), 10);
    // The last flag alone fills the bar: the position jumps from 3 to the total, 10.
    dm.atualizaProgressBar(Barra::Progresso, -1, -1, false, true);
    EXPECT_EQ(dm.posicao(Barra::Progresso), 10);

    dm.alteraLabel(QStringLiteral("BANCOS"));
    // The new row is named after the label set just before, not after the text given to Insere, so
    // alteraLabel has to come first. Its regs is the 10 the Progresso bar holds at that moment;
    // then that bar goes back to 0 and Progtotal moves on by one.
    dm.Insere(QStringLiteral("Domicílios bancários"));
    ASSERT_EQ(log.linhas.size(), 1u);
    EXPECT_EQ(log.linhas[0].nome, QStringLiteral("BANCOS"));
    EXPECT_EQ(log.linhas[0].regs, QStringLiteral("10"));
    EXPECT_EQ(log.linhas[0].estado, EstadoArquivo::Preenchendo);
    EXPECT_EQ(dm.posicao(Barra::Progresso), 0);
    EXPECT_EQ(dm.posicao(Barra::Progtotal), 1);
    // The status goes to the row that Insere added last, so a row must exist by then; 1 turns
    // Preenchendo into Gerado.
    dm.alteraStatusXML(1);
    EXPECT_EQ(log.linhas[0].estado, EstadoArquivo::Gerado);
    EXPECT_TRUE(dm.MemoVazio());
    dm.adicionaLinhaMemo(QStringLiteral("ERRO: x"));
    EXPECT_FALSE(dm.MemoVazio());
    EXPECT_EQ(log.memo, QStringList{"ERRO: x"});
}

// BtnGerarTag is the pending cancel request. While it is 0 CONTINUA returns true without a dialog;
// at 1 it asks, and the scripted answer must be queued before the call.
TEST(ServicosMensais, ContinuaAsksOnceAndClearsTheFlagOnNo) {
    ScriptedDialogs dialogs;
    TdmMensais dm;
    EXPECT_TRUE(dm.CONTINUA());
    EXPECT_TRUE(dialogs.shown().empty());
    dm.BtnGerarTag = 1;
    EXPECT_TRUE(dm.CANCELA());
    dialogs.answer(DialogAnswer::No);
    // No keeps the run going and puts the tag back to 0. That reset is why the next call asks
    // nothing, and why one dialog is counted after CANCELA and three calls of CONTINUA.
    EXPECT_TRUE(dm.CONTINUA());
    EXPECT_EQ(dm.BtnGerarTag, 0);
    EXPECT_TRUE(dm.CONTINUA());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Cancelar?"));
    EXPECT_EQ(dialogs.shown()[0].defaultAnswer, DialogAnswer::No);
    dm.BtnGerarTag = 1;
    dialogs.answer(DialogAnswer::Yes);
    EXPECT_FALSE(dm.CONTINUA());
}

TEST(ServicosMensais, BankStateAndCepChecksMatchWholeCodes) {
    struct Caso {
        QString entrada;
        bool ok;
        QString saida;
    };
    // Empty input is accepted and filled with a default, here 001. "41" must fail although it is
    // part of "041": a substring search would let it through, and a refused code is left as typed.
    for (const Caso& c : std::vector<Caso>{{"", true, "001"},
                                           {"041", true, "041"},
                                           {"41", false, "41"},
                                           {"0", false, "0"},
                                           {"999", false, "999"},
                                           {"757", true, "757"},
                                           {" - ", false, " - "}}) {
        // The checks rewrite their argument, so each one works on a copy and both the result and
        // the text left behind are compared.
        QString e = c.entrada;
        EXPECT_EQ(TdmMensais::VALIDA_BANCO(e), c.ok) << qPrintable(c.entrada);
        EXPECT_EQ(e, c.saida);
    }
    // Upper case is applied even when the state is refused: "s" fails but comes back as "S".
    for (const Caso& c : std::vector<Caso>{{"", true, "SP"},
                                           {"sp", true, "SP"},
                                           {"s", false, "S"},
                                           {"C ", false, "C "},
                                           {"P - R", false, "P - R"},
                                           {"to", true, "TO"}}) {
        QString e = c.entrada;
        EXPECT_EQ(TdmMensais::VALIDA_UF(e), c.ok) << qPrintable(c.entrada);
        EXPECT_EQ(e, c.saida);
    }
    // A CEP with eight digits is rewritten as five, a hyphen and three, wherever its punctuation
    // was: "13.010111" becomes "13010-111". Seven digits are refused and stay untouched.
    for (const Caso& c : std::vector<Caso>{{"13010-111", true, "13010-111"},
                                           {"13.010111", true, "13010-111"},
                                           {"1301011", false, "1301011"}}) {
        QString e = c.entrada;
        EXPECT_EQ(TdmMensais::Valida_CEP(e), c.ok) << qPrintable(c.entrada);
        EXPECT_EQ(e, c.saida);
    }
}

TEST(ServicosMensais, ApplicationCodeGroupsAndDesdobros) {
    TdmMensais dm;
    LogMensalMemoria log;
    dm.tela = &log;
    EXPECT_TRUE(dm.VERIFICA_CODIGO_APLICACAO(QStringLiteral("110"), QStringLiteral("X: ")));
    // An empty code is reported as group -1, and the second argument is put in front of the
    // message as it is, so callers bring their own separator.
    EXPECT_FALSE(dm.VERIFICA_CODIGO_APLICACAO(QString(), QStringLiteral("X: ")));
    EXPECT_EQ(dm.linhasMemo().back(), QStringLiteral("X: GRUPO DO VINCULO -1INVÁLIDO PARA O AUDESP"));
    // A group that is not a number is one error line, not the end of the run.
    EXPECT_FALSE(dm.VERIFICA_CODIGO_APLICACAO(QStringLiteral("1A"), QString()));

    EXPECT_TRUE(dm.VERIFICA_DESDOBRO_CODIGO_APLICACAO(QStringLiteral("1"), QStringLiteral("001"), QString()));
    EXPECT_TRUE(
        dm.VERIFICA_DESDOBRO_CODIGO_APLICACAO(QStringLiteral("264"), QStringLiteral("005"), QString()));
    // Group 120 is not in the list of the message below, yet it passes because 000 means no
    // desdobro. Group 131 with 001 fails for the opposite reason.
    EXPECT_TRUE(
        dm.VERIFICA_DESDOBRO_CODIGO_APLICACAO(QStringLiteral("120"), QStringLiteral("000"), QString()));
    EXPECT_FALSE(dm.VERIFICA_DESDOBRO_CODIGO_APLICACAO(QStringLiteral("131"), QStringLiteral("001"),
                                                       QStringLiteral("F: ")));
    // The message lists exactly the groups that may have a desdobro.
    EXPECT_EQ(dm.linhasMemo().back(),
              QStringLiteral(
                  "F: VINCULO 131 001 NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000. Só é permitido desdobro "
                  "p/ os códigos(100,130,200,210,212,213,220,230,240,260,264,265,300,400,500,600)."));
}

using ServicosBanco = MonthlyFixture;

TEST_F(ServicosBanco, SqlFailureMarksTheRowAndReportsIt) {
    EXPECT_TRUE(dm->sql(QStringLiteral("ENTIDADES"),
                        QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA > ?"), {0}));
    ASSERT_EQ(log.linhas.size(), 1u);
    // The demo's three entities and its consortium.
    EXPECT_EQ(log.linhas[0].regs, QStringLiteral("4"));
    EXPECT_EQ(dm->cds.QRGERAL->rowCount(), 4);
    // The error does not leave sql as an exception: it returns false, and the failure shows in
    // three places, the state of the last row, a memo line starting with "ERRO: " and a dialog.
    EXPECT_FALSE(dm->sql(QStringLiteral("RUIM"), QStringLiteral("SELECT NADA FROM TABELA_QUE_NAO_EXISTE")));
    ASSERT_EQ(log.linhas.size(), 1u); // no row added; the previous one is marked
    EXPECT_EQ(log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
    ASSERT_EQ(dm->linhasMemo().size(), 1);
    EXPECT_TRUE(dm->linhasMemo()[0].startsWith(QStringLiteral("ERRO: ")));
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("Atenção"));
}

TEST_F(ServicosBanco, DiarioLockMovesOnlyForwardComparingWholeDates) {
    struct Caso {
        const char* nome;
        QDate antes;
        int mes;
        QDate depois;
        bool aviso;
    };
    // The new lock is the last day of the chosen month. Whole dates must be compared: for "ano
    // anterior" month 12 is greater than 5, but 2023-12-31 is before 2024-05-31, so the lock
    // moves. Month 13 only carries an existing lock on to 31 December, and month 14 leaves it
    // alone. The notice belongs to moving a lock; setting the first one is silent.
    const std::vector<Caso> casos = {
        {"sem trava", QDate(), 5, QDate(2024, 5, 31), false},
        {"trava posterior", QDate(2024, 7, 31), 5, QDate(2024, 7, 31), false},
        {"mesma data", QDate(2024, 7, 31), 7, QDate(2024, 7, 31), false},
        {"avanca", QDate(2024, 7, 31), 8, QDate(2024, 8, 31), true},
        {"ano anterior", QDate(2023, 12, 31), 5, QDate(2024, 5, 31), true},
        {"ano seguinte", QDate(2025, 1, 31), 5, QDate(2025, 1, 31), false},
        {"mes 13 sem trava", QDate(), 13, QDate(), false},
        {"mes 13", QDate(2024, 11, 30), 13, QDate(2024, 12, 31), true},
        {"mes 14", QDate(2024, 11, 30), 14, QDate(2024, 11, 30), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one fixture and one database, so the dialogs, the entity's lock and the
        // CADCLI date are all set again before each call.
        dialogs.clear();
        exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 1"),
             {c.antes.isValid() ? db::Value(c.antes) : db::Value()});
        exec(QStringLiteral("UPDATE CADCLI SET TRAVADIARIO = ?"), {QDate(2024, 1, 31)});
        // ComboMesIndex counts from 0, so month 5 is index 4 and the closings 13 and 14 are 12 and
        // 13.
        dm->ComboMesIndex = c.mes - 1;
        dm->TRAVA_DIARIO_ENTIDADE(QStringLiteral("1"));
        EXPECT_EQ(trava(1), c.depois);
        EXPECT_EQ(trava(2), QDate());
        EXPECT_EQ(dialogs.shown().size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("SEGURANÇA AUDESP"));
            EXPECT_EQ(
                dialogs.shown()[0].text,
                QStringLiteral("Trava de segurança contra alterações no DIÁRIO-AUDESP foi alterada até \"") +
                    c.depois.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\"!"));
        }
        // The date in CADCLI is cleared in every case, also where the entity's own lock stays
        // where it was.
        EXPECT_TRUE(scalar(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI")).isNull());
    }
}

// In a joint run the lock is applied to the other entities too, each compared with its own date: 1
// and 2 go to 31 May, while 3 keeps its later 30 September.
TEST_F(ServicosBanco, JointLockDoesNotMoveALaterLockBack) {
    exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 3"), {QDate(2024, 9, 30)});
    dm->CONJUNTO = true;
    dm->ComboMesIndex = 4;
    dm->TRAVA_DIARIO_ENTIDADE(QStringLiteral("1"));
    EXPECT_EQ(trava(1), QDate(2024, 5, 31));
    EXPECT_EQ(trava(2), QDate(2024, 5, 31));
    EXPECT_EQ(trava(3), QDate(2024, 9, 30));
}

TEST_F(ServicosBanco, RefusedBalanceteCalculationStopsTheBalancete) {
    // The hook takes the place of the calculation, and the checks inside it show that month, type
    // and entity arrive unchanged; month 13 is not turned into 12.
    dm->partes.calculaBalancete = [](TdmMensais&, int mes, int tipo, const QString& ent) {
        EXPECT_EQ(mes, 13);
        EXPECT_EQ(tipo, 0);
        EXPECT_EQ(ent, QStringLiteral("1"));
        trialbalance::ResultadoBalancete r;
        r.situacao = trialbalance::ResultadoBalancete::Situacao::SemEncerramento;
        r.mensagem = trialbalance::BalanceteCalculo::kMsgSemEncerramento;
        return r;
    };
    EXPECT_FALSE(dm->abreFormBalancete(13, 0, QStringLiteral("1")));
    EXPECT_EQ(dm->linhasMemo(), QStringList{QStringLiteral("ERRO: ") +
                                            trialbalance::BalanceteCalculo::kMsgSemEncerramento.trimmed()});

    // The real calculation on the demo's diário.
    dm->partes.calculaBalancete = nullptr;
    // With the hook empty, abreFormBalancete uses the built-in calculation, which has to leave
    // rows for March in CONPLA_TCE_MES.
    EXPECT_TRUE(dm->abreFormBalancete(3, 0, QStringLiteral("1")));
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 3")).toInt(), 0);
}

TEST_F(ServicosBanco, CourtCodeLookUps) {
    EXPECT_EQ(dm->RETORNA_ENTIDADE(QStringLiteral("0")), 0);
    EXPECT_EQ(dm->RETORNA_ENTIDADE(QString()), 0);
    EXPECT_EQ(dm->RETORNA_ENTIDADE(QStringLiteral("2")), demo::DemoFacts::kAudespCamara);
    // Entities 1 and 2 now share one court code, and the way back from code to entity must still
    // give 1.
    exec(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = ? WHERE EMPRESA = 2"),
         {demo::DemoFacts::kAudespPrefeitura});
    EXPECT_EQ(dm->RETORNA_ENTIDADE_VOXA(QString::number(demo::DemoFacts::kAudespPrefeitura)), 1);
    EXPECT_EQ(dm->RETORNA_UO(QStringLiteral("XXXX")), 0);
    EXPECT_EQ(ultimaMensagem(),
              QStringLiteral("UNIDADE ORÇAMENTÁRIA XXXX NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!"));
}

TEST(ServicosMensais, DottedVersionsCompareNumberByNumber) {
    // The third part decides: 2 is less than 16 as a number, though as text "2" would sort after
    // "16". In the last case 22 against 21 settles it, and the shorter version is still the
    // greater.
    EXPECT_LT(comparaVersao(QStringLiteral("8.21.2.100"), QStringLiteral("8.21.16.47")), 0);
    EXPECT_EQ(comparaVersao(QStringLiteral("8.21.16.47"), QStringLiteral("8.21.16.47")), 0);
    EXPECT_GT(comparaVersao(QStringLiteral("8.22"), QStringLiteral("8.21.16.47")), 0);
}

} // namespace
} // namespace voxa::monthly::test
