// The first showing of the main window on a real database: a new planning
// (PPA) cycle clears the AUDESP codes of the entities, organs and units that
// have budget data and writes CADCLI.CICLO_PPA, all in one transaction; a
// failure half-way leaves every code and the cycle as they were.
#include "DemoPrincipal.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::test;

namespace {

const QString kMsgNovoCiclo = QStringLiteral("Devido a mudança de PPA efetue novamente a Classificação Orçamentária!!!");

// Bodies without budget data, which the reset must leave alone.
void inserirCorposSemOrcamento(DemoUi& demo)
{
    const PermiteNoTeste doTeste;
    db::Transaction tx(demo.dm().Conexao);
    tx.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (?, ?, ?)"),
               {9, QStringLiteral("CONSÓRCIO SEM ORÇAMENTO"), 6299});
    tx.execute(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES (?, ?, ?, ?)"),
               {QStringLiteral("02"), QStringLiteral("09"), QStringLiteral("ÓRGÃO SEM ORÇAMENTO"), 29});
    tx.execute(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("02"), QStringLiteral("09"), QStringLiteral("01"), QStringLiteral("020901"),
                QStringLiteral("UNIDADE SEM ORÇAMENTO"), 291});
    tx.execute(QStringLiteral("UPDATE CADCLI SET CICLO_PPA = ?"), {QStringLiteral("3")});
    tx.commit();
}

} // namespace

TEST(PpaCycleReset, ANewCycleClearsTheCodesOfTheBodiesWithBudgetOnce)
{
    DemoUi demo(2018);
    HostThread host;
    inserirCorposSemOrcamento(demo);
    ASSERT_EQ(demo.texto(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE CODAUDESP IS NULL")), QStringLiteral("0"));
    {
        DemoPrincipal p(demo, host.name());
        p.mostra();
        EXPECT_EQ(p.encerrar->count(), 0);
        ASSERT_EQ(demo.dialogs().shown().size(), 1u) << demo.dialogs().texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(demo.dialogs().shown()[0].text, kMsgNovoCiclo);
        EXPECT_EQ(demo.dialogs().shown()[0].title, QStringLiteral("Atenção"));
        EXPECT_EQ(demo.dialogs().shown()[0].kind, DialogKind::Information);
    }
    // Only the bodies without budget data keep a code: the demo's consortium
    // and the body added here.
    EXPECT_EQ(demo.linhas(QStringLiteral(
                  "SELECT EMPRESA, CODAUDESP FROM TABEMPRESA WHERE CODAUDESP IS NOT NULL ORDER BY EMPRESA")),
              (QStringList{QStringLiteral("4|6294"), QStringLiteral("9|6299")}));
    EXPECT_EQ(demo.linhas(QStringLiteral("SELECT PODER, ORGAO, CODAUDESP FROM TABORGAO WHERE CODAUDESP IS NOT NULL")),
              QStringList{QStringLiteral("02|09|29")});
    EXPECT_EQ(demo.linhas(QStringLiteral("SELECT CODLO, CODAUDESP FROM TABUNIDADE WHERE CODAUDESP IS NOT NULL")),
              QStringList{QStringLiteral("020901|291")});
    EXPECT_GE(demo.texto(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE CODAUDESP IS NULL")).toInt(), 8);
    EXPECT_EQ(demo.texto(QStringLiteral("SELECT CICLO_PPA FROM CADCLI")), QStringLiteral("4"));

    // The staff classify again; the next start of the same cycle keeps it.
    {
        const PermiteNoTeste doTeste;
        db::Transaction tx(demo.dm().Conexao);
        tx.execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = ? WHERE EMPRESA = ?"), {6291, 1});
        tx.commit();
    }
    demo.dialogs().clear();
    {
        DemoPrincipal p(demo, host.name());
        p.mostra();
        EXPECT_EQ(p.encerrar->count(), 0);
        EXPECT_TRUE(demo.dialogs().texts().isEmpty()) << demo.dialogs().texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(demo.texto(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"), {1}), QStringLiteral("6291"));
}

TEST(PpaCycleReset, AFailureHalfWayChangesNothing)
{
    struct Caso {
        const char* nome;
        const char* tabela;
        const char* condicao;   // when the trigger refuses the update
        QString mensagem;       // the first message of the start (prefix)
    } const casos[] = {
        // One entity's row cannot be written: an apply error.
        {"an entity refuses its new code", "TABEMPRESA", "OLD.EMPRESA = 3",
         QStringLiteral("Erro ao analisar a Classificação Orçamentária")},
        // The last update of the reset raises.
        {"the cycle cannot be written", "CADCLI", "1 = 1", QStringLiteral("Ocorreu o seguinte erro: ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DemoUi demo(2018);
        HostThread host;
        inserirCorposSemOrcamento(demo);
        demo.script(QStringLiteral("CREATE EXCEPTION E_FALHA_TESTE 'falha provocada no teste';\n"
                                   "SET TERM ^ ;\n"
                                   "CREATE TRIGGER FALHA_TESTE FOR %1 ACTIVE BEFORE UPDATE POSITION 99 AS\n"
                                   "BEGIN\n"
                                   "  IF (%2) THEN EXCEPTION E_FALHA_TESTE;\n"
                                   "END^\n"
                                   "SET TERM ; ^\n")
                        .arg(QLatin1String(c.tabela), QLatin1String(c.condicao)));
        const QStringList antes = demo.codigosAudesp();
        ASSERT_TRUE(antes.contains(QStringLiteral("CICLO_PPA=3")));
        {
            DemoPrincipal p(demo, host.name());
            p.mostra();
            QApplication::processEvents();
            // The start goes on; the failure was reported as an error.
            EXPECT_EQ(p.encerrar->count(), 0);
            EXPECT_TRUE(p.w->isVisible());
        }
        const QStringList textos = demo.dialogs().texts();
        EXPECT_FALSE(textos.contains(kMsgNovoCiclo));
        bool achou = false;
        for (const DialogRequest& d : demo.dialogs().shown()) {
            if (!d.text.startsWith(c.mensagem))
                continue;
            achou = true;
            EXPECT_EQ(d.title, QStringLiteral("Atenção"));
            EXPECT_EQ(d.kind, DialogKind::Error);
            if (QLatin1String(c.tabela) == QLatin1String("CADCLI")) {
                EXPECT_TRUE(d.text.contains(QStringLiteral("falha provocada no teste"))) << d.text.toStdString();
            }
        }
        EXPECT_TRUE(achou) << textos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(demo.codigosAudesp(), antes);
    }
}
