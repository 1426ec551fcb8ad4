// Hostile values through the whole monthly run (GerarXML with the real
// balancete part): a control character in a value from the database or from
// AUDESP.INI never reaches a file. The run ends with an error line naming
// the record and the field, no file is written and the month is not recorded.
#include <gtest/gtest.h>

#include "BalanceteFixture.h"
#include "DemoMunicipality.h"

#include "core/config/IniFile.h"
#include "core/session/TDM.h"
#include "monthly/balancete/ContasContabeis.h"

#include <QDir>

namespace voxa::test {
namespace {

using ValoresHostis = BalanceteFixture;

// A case brings its own way of planting the value and of removing it, so the loop in the test can
// treat the INI file and the database alike.
struct Caso {
    const char* nome;
    // Puts the hostile value in place; answers a function that takes it away.
    std::function<std::function<void()>()> prepara;
    // Searched as a part of each memo line, so the text around it may vary.
    const char* linha; // what the error line must say
};

// The settings of an entity stand in a section named after its CNPJ, here that of the
// demonstration municipality.
QString secaoIni() {
    return QString::fromUtf8(demo::DemoFacts::kCnpj);
}
QString arquivoIni() {
    return DM->pastaIni() + QStringLiteral("AUDESP.INI");
}

TEST_F(ValoresHostis, ControlCharactersStopTheRunWithRecordAndField) {
    const Caso casos[] = {
        {"município do AUDESP.INI",
         [] {
             IniFile ini(arquivoIni());
             const QString antes = ini.readString(secaoIni(), QStringLiteral("SIAFI_CODIGO"));
             // Keeps the first 29 characters and replaces the rest, with U+0001 between digits.
             // The control character is therefore inside the value and not at its end.
             ini.writeString(secaoIni(), QStringLiteral("SIAFI_CODIGO"),
                             antes.left(29) + QStringLiteral("62") + QChar(0x01) + QStringLiteral("1"));
             EXPECT_TRUE(ini.save());
             // Captures the old value by copy, because this function runs after the one that made
             // it has returned, and opens the INI file anew so that it writes to the current
             // content.
             return std::function<void()>([antes] {
                 IniFile i(arquivoIni());
                 i.writeString(secaoIni(), QStringLiteral("SIAFI_CODIGO"), antes);
                 EXPECT_TRUE(i.save());
             });
         },
         "Registro Descritor, campo gen:Municipio: caractere de controle U+0001"},
        {"conta do plano com caractere de controle",
         [] {
             // U+0007 takes the place of the sixth digit of 111110100, so the account keeps the
             // usual nine characters and differs only in the character under test. The levels N4
             // to N6 repeat it, while N1 to N3 are ordinary accounts.
             const QString conta = QStringLiteral("11111") + QChar(0x07) + QStringLiteral("100");
             db::Transaction tx(DM->Conexao);
             tx.execute(QStringLiteral(
                            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES "
                            "(?, 'CONTA HOSTIL', 'D', 'A', '100000000', '110000000', '111000000', ?, ?, ?)"),
                        {conta, conta, conta, conta});
             tx.execute(QStringLiteral(
                            "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES "
                            "(0, 1, ?, 4, '2024-03-12', 10.00, 0)"),
                        {conta});
             // The credit that balances the debit of 10.00 above; without it the movement would
             // not close and the run would have a second error to report.
             tx.execute(QStringLiteral(
                 "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES "
                 "(0, 1, '213110100', 4, '2024-03-12', 0, 10.00)"));
             tx.commit();
             return std::function<void()>([] {});
         },
         "campo CodigoContabil/ContaContabil: caractere de controle U+0007"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // GoogleTest calls SetUp once for a whole test, so the loop repeats it for each case.
        // Dialogs, memo and the DESCRITOR table are emptied as well: messages left from the first
        // case could satisfy the checks of the second.
        SetUp();
        dialogs.clear();
        log.memo.clear();
        executa(QStringLiteral("DELETE FROM DESCRITOR"));
        preparaRun(3, false);
        dm->preparaExecucao();
        dm->ckContaContabilChecked = true;
        dm->GERA_ISOLADO = dm->gravatabela = true;
        // Registers the balancete part in the TDM, so GerarXML reaches the real generation through
        // its list of parts.
        monthly::balancete::registraContasContabeis(dm->partes);
        const std::function<void()> desfaz = c.prepara();
        const QString saidaIni = IniFile(arquivoIni()).readString(secaoIni(), QStringLiteral("DIR2024"));
        // Taken after the value is planted and before the run. The folder may already hold files,
        // so what counts is that the listing stays the same, and hidden files are included so that
        // a leftover temporary one would show.
        const QStringList antes = QDir(saidaIni).entryList(QDir::Files | QDir::Hidden);

        dm->GerarXML();
        // Undone right after the run and before the checks, so the INI file is whole again
        // whatever they find.
        desfaz();

        bool nomeada = false;
        for (const QString& l : dm->linhasMemo())
            nomeada = nomeada || l.contains(QString::fromUtf8(c.linha));
        EXPECT_TRUE(nomeada) << dm->linhasMemo().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(QDir(saidaIni).entryList(QDir::Files | QDir::Hidden), antes);
        // The table was emptied before the run, so a single row here would mean that the month was
        // recorded in spite of the error.
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR")).toInt(), 0);
        EXPECT_FALSE(dialogs.texts().contains(QStringLiteral("Arquivos gerados com sucesso!")));
        // No file in place: the run says that none was generated.
        EXPECT_TRUE(dialogs.texts().contains(QStringLiteral(
            "Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!")))
            << dialogs.texts().join(QLatin1Char('|')).toStdString();
    }
}

// An output folder written without its trailing separator still receives the
// file inside it.
TEST_F(ValoresHostis, OutputFolderWithoutTrailingSeparator) {
    IniFile ini(arquivoIni());
    const QString antes = ini.readString(secaoIni(), QStringLiteral("DIR2024"));
    QString semBarra = antes;
    // Removes every trailing slash, not just one: a path ending in two would otherwise still carry
    // a separator.
    while (semBarra.endsWith(QLatin1Char('/')))
        semBarra.chop(1);
    ini.writeString(secaoIni(), QStringLiteral("DIR2024"), semBarra);
    ASSERT_TRUE(ini.save());
    preparaRun(3, false);
    dm->preparaExecucao();
    dm->ckContaContabilChecked = true;
    monthly::balancete::registraContasContabeis(dm->partes);
    dm->GerarXML();
    // Put back before the checks on the files, so the changed folder does not stay in the INI file
    // when one of them fails.
    ini.writeString(secaoIni(), QStringLiteral("DIR2024"), antes);
    ASSERT_TRUE(ini.save());

    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Arquivos gerados com sucesso!")))
        << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QDir(semBarra)
                    .entryList(QDir::Files)
                    .contains(QStringLiteral("BALANCETE-ISOLADO_2024_03_Março_CONTA-CONTABIL_A.XML")))
        << QDir(semBarra).entryList(QDir::Files).join(QLatin1Char(',')).toStdString();
    // Nothing glued beside the folder.
    const QFileInfo pasta(semBarra);
    for (const QString& vizinho : pasta.dir().entryList(QDir::Files))
        EXPECT_FALSE(vizinho.startsWith(pasta.fileName())) << vizinho.toStdString();
}

} // namespace
} // namespace voxa::test
