// Services of the monthly data module that later parts and the family's
// other programs call: the settings row's locks, the settings row's diário
// lock after a delivered month, the supplier replacement and the
// structure-error advice. On a small database made from the schema scripts.
#include "core/base/Dialogs.h"
#include "core/errors/ErrorMessages.h"
#include "monthly/DmMensais.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace voxa::monthly {
namespace {

// Runs operations of TdmMensais on a real database and checks both the rows they leave and what
// they tell the user, in the memo or in a dialog. Each test builds a new Operacoes, so it starts
// from these rows whatever another test changed. The operations go through dm, while scalar and
// exec prepare and read the data in transactions of their own. Supplier 10 is the one to drop and
// 20 the one to keep; both have partner 30 and only 10 has partner 40, so the replacement meets a
// duplicate link as well as a free one.
const char* kFixture = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC) VALUES ('2024', 'SP', 1, 'I');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TRAVA) VALUES (1, 'PREFEITURA', 100, 'S', '2024-04-30');
INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'FORNECEDOR DUPLICADO');
INSERT INTO DESFOR (CODIF, NOME) VALUES (20, 'FORNECEDOR');
INSERT INTO DESFOR (CODIF, NOME) VALUES (30, 'SOCIO A');
INSERT INTO DESFOR (CODIF, NOME) VALUES (40, 'SOCIO B');
INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO) VALUES (10, 30);
INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO) VALUES (20, 30);
INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO) VALUES (10, 40);
INSERT INTO CONTRATOS (CODIGO, CODIF) VALUES ('1', 10);
INSERT INTO ORDPAG (ORDPG, CODIF) VALUES (1, 10);
INSERT INTO PT_CADPAT (CODIGO, DESCRICAO, CODIF) VALUES (1, 'MESA', 10);
)SQL";

class Operacoes : public ::testing::Test {
protected:
    Operacoes()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixture))) {
        dm.tela = &log;
        dm.setConexao(&db.connection());
    }
    db::Value scalar(const QString& sql, const std::vector<db::Value>& p = {}) {
        db::Transaction tx(db.connection());
        return tx.scalar(sql, p);
    }
    void exec(const QString& sql, const std::vector<db::Value>& p = {}) {
        db::Transaction tx(db.connection());
        tx.execute(sql, p);
        tx.commit();
    }
    // Firebird keeps 0 in RDB$TRIGGER_INACTIVE for an active trigger and 1 for an inactive one.
    bool gatilhoAtivo() {
        return scalar(QStringLiteral("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = "
                                     "'TU_CADPAT_VERSAO'"))
                   .toInt() == 0;
    }

    // The order of the members counts: dm is given pointers to the connection and to log, so it is
    // declared last and destroyed first.
    test::TestDatabase db;
    ScriptedDialogs dialogs;
    LogMensalMemoria log;
    TdmMensais dm;
};

TEST_F(Operacoes, SettingsRowLocksAreLiftedAndPutBack) {
    // Member pointers let the same steps run on both lock columns, each with its own pair of lift
    // and put-back methods.
    struct Caso {
        const char* coluna;
        void (TdmMensais::*tira)(QString&);
        void (TdmMensais::*poe)(QString&);
    };
    for (const Caso& c : {Caso{"TRAVA", &TdmMensais::TIRA_TRAVA, &TdmMensais::POE_TRAVA},
                          Caso{"TRAVADIARIO", &TdmMensais::TIRA_TRAVADIARIO, &TdmMensais::POE_TRAVADIARIO}}) {
        SCOPED_TRACE(c.coluna);
        const QString col = QString::fromLatin1(c.coluna);
        const QString ler = QStringLiteral("SELECT ") + col + QStringLiteral(" FROM CADCLI");
        exec(QStringLiteral("UPDATE CADCLI SET ") + col + QStringLiteral(" = ?"), {QDate(2024, 5, 31)});

        QString x;
        (dm.*c.tira)(x);
        // The lifted date comes back through the argument as dd/MM/yyyy text, the form the
        // put-back method reads.
        EXPECT_EQ(x, QStringLiteral("31/05/2024"));
        EXPECT_TRUE(scalar(ler).isNull());

        // Nothing to lift: X comes back empty, and an empty X writes nothing.
        QString vazio = QStringLiteral("lixo");
        (dm.*c.tira)(vazio);
        // The junk must be overwritten, or the put-back below would be handed a text that was
        // never a lock.
        EXPECT_EQ(vazio, QString());
        (dm.*c.poe)(vazio);
        EXPECT_TRUE(scalar(ler).isNull());

        (dm.*c.poe)(x);
        // x still holds the text of the first lift, so this closes the round trip: 2024-05-31,
        // "31/05/2024", null, 2024-05-31.
        EXPECT_EQ(scalar(ler).toDate(), QDate(2024, 5, 31));

        // A text that is no date is reported, never stored.
        QString ruim = QStringLiteral("31/13/2024");
        (dm.*c.poe)(ruim);
        // There is no month 13 in a calendar date, so the lock put back just above must still be
        // there.
        EXPECT_EQ(scalar(ler).toDate(), QDate(2024, 5, 31));
        EXPECT_TRUE(dm.linhasMemo().last().startsWith(QStringLiteral("ERRO: Data de trava inválida")));
    }
}

TEST_F(Operacoes, SettingsRowDiarioLockMovesOnlyForward) {
    struct Caso {
        const char* nome;
        QDate antes;
        int mes;
        QDate depois;
        bool aviso;
    };
    // With a lock at 31 July, month 8 moves it to 31 August and shows a box, while month 5 leaves
    // it alone. A first lock is set without a box. Month 13 counts as December, so 30 November
    // becomes 31 December, but it sets no lock where there was none. Month 14 moves nothing.
    const Caso casos[] = {
        {"sem trava", QDate(), 5, QDate(2024, 5, 31), false},
        {"trava posterior", QDate(2024, 7, 31), 5, QDate(2024, 7, 31), false},
        {"avanca", QDate(2024, 7, 31), 8, QDate(2024, 8, 31), true},
        {"ano seguinte", QDate(2025, 1, 31), 5, QDate(2025, 1, 31), false},
        {"mes 13 sem trava", QDate(), 13, QDate(), false},
        {"mes 13", QDate(2024, 11, 30), 13, QDate(2024, 12, 31), true},
        {"mes 14", QDate(2024, 11, 30), 14, QDate(2024, 11, 30), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        // The cases share one row, so each writes its own starting lock first; an invalid QDate
        // stands for NULL.
        exec(QStringLiteral("UPDATE CADCLI SET TRAVADIARIO = ?"),
             {c.antes.isValid() ? db::Value(c.antes) : db::Value()});
        dm.ComboMesIndex = c.mes - 1;
        dm.TRAVA_DIARIO();
        EXPECT_EQ(scalar(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI")).toDate(), c.depois);
        // The count is asserted, not just expected, because the title check below indexes the
        // first box.
        ASSERT_EQ(dialogs.shown().size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("SEGURANÇA AUDESP"));
        }
    }
}

TEST_F(Operacoes, SupplierReplacementMovesEveryReferenceAndDropsTheOldSupplier) {
    // The first code is the supplier to drop, the second the one to keep.
    ASSERT_TRUE(dm.Troca_fornecedor(QStringLiteral("10"), QStringLiteral("20")))
        << qPrintable(dm.linhasMemo().join('|'));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT FIRST 1 1 FROM DESFOR WHERE CODIF = 10")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODIF FROM CONTRATOS")).toInt(), 20);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODIF FROM ORDPAG")).toInt(), 20);
    // The link the kept supplier already had is not duplicated; the other moves.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESFOR_SOCIOS")).toInt(), 2);
    // The links (10,30), (20,30) and (10,40) must end as (20,30) and (20,40): two rows in all,
    // both on supplier 20.
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM DESFOR_SOCIOS WHERE CODIF = 20 AND CODIF_SOCIO IN (30, 40)"))
                  .toInt(),
              2);
    // The patrimony row changed supplier without a new version, and its
    // trigger works again afterwards.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODIF FROM PT_CADPAT")).toInt(), 20);
    // VERSAO still at 0 shows that the versioning trigger did not act on the replacement's own
    // update.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSAO FROM PT_CADPAT")).toInt(), 0);
    EXPECT_TRUE(gatilhoAtivo());
    // An ordinary update must raise VERSAO from 0 to 1, which proves that the trigger fires and is
    // not merely marked active.
    exec(QStringLiteral("UPDATE PT_CADPAT SET DESCRICAO = 'MESA GRANDE'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSAO FROM PT_CADPAT")).toInt(), 1);
    // The entities' locks are as they were.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
              QDate(2024, 4, 30));
}

TEST_F(Operacoes, FailedSupplierReplacementChangesNothing) {
    // Makes any update of CONTRATOS fail, so the replacement breaks at that table. SET TERM
    // changes the terminator for a while, because the trigger body has semicolons of its own.
    db.connection().executeScript(
        QStringLiteral("CREATE EXCEPTION E_RECUSA 'contrato bloqueado';\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER CONTRATOS_RECUSA FOR CONTRATOS ACTIVE BEFORE UPDATE POSITION 0 AS\n"
                       "BEGIN\n  EXCEPTION E_RECUSA;\nEND^\n"
                       "SET TERM ; ^\n"));
    EXPECT_FALSE(dm.Troca_fornecedor(QStringLiteral("10"), QStringLiteral("20")));
    ASSERT_FALSE(dm.linhasMemo().isEmpty());
    EXPECT_TRUE(dm.linhasMemo().last().startsWith(
        QStringLiteral("ERRO: A troca do fornecedor 10 pelo fornecedor 20 não foi feita: ")));
    // From here on each value must be the one kFixture inserted: supplier 10 present and still
    // referenced, and all three partner links in place.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT FIRST 1 1 FROM DESFOR WHERE CODIF = 10")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODIF FROM ORDPAG")).toInt(), 10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESFOR_SOCIOS")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODIF FROM PT_CADPAT")).toInt(), 10);
    // The versioning trigger must be active after a failure too, or later edits of PT_CADPAT would
    // raise no version.
    EXPECT_TRUE(gatilhoAtivo());
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
              QDate(2024, 4, 30));
}

TEST_F(Operacoes, SupplierReplacementRefusesBadCodes) {
    // The refused pairs are a supplier replaced by itself, a kept supplier that is not in DESFOR,
    // and a code that is not a number.
    const std::pair<const char*, const char*> casos[] = {{"10", "10"}, {"10", "99"}, {"x", "20"}};
    for (const auto& [elimina, mantem] : casos) {
        SCOPED_TRACE(elimina);
        EXPECT_FALSE(dm.Troca_fornecedor(QString::fromLatin1(elimina), QString::fromLatin1(mantem)));
        EXPECT_TRUE(dm.linhasMemo().last().startsWith(QStringLiteral("ERRO: ")));
    }
    // All four suppliers of kFixture are still there, so no refused call deleted one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESFOR")).toInt(), 4);
}

TEST_F(Operacoes, StructureErrorEndsWithTheTableDefinitionsAdvice) {
    // The table stands before the colon and the field between the quotes; the box must name both.
    const QString e = QStringLiteral("ADP_CCR_BANCARIO: Field 'DVAGENCIA' not found");
    dm.VER_ERRO(e);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ERRO DE ESTRUTURA"));
    const QString texto = dialogs.shown()[0].text;
    EXPECT_TRUE(texto.startsWith(
        QStringLiteral("O Campo \"DVAGENCIA\" não foi encontrado na tabela ADP_CCR_BANCARIO!! ")));
    EXPECT_TRUE(texto.endsWith(msg::kAdviceA));
    // The memo gets the raw error text, while the reworded message and its advice go to the box
    // only.
    EXPECT_EQ(dm.linhasMemo(), QStringList{QStringLiteral("ERRO: ") + e});
}

} // namespace
} // namespace voxa::monthly
