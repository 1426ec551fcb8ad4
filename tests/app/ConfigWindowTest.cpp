// The configuration window's AUDESP.INI keys (a client section named by a
// CNPJ with '/' and '.'), the first use, the folder's final separator, a
// SIAFI_ITEM that is not a number, and the SIAFI municipality list.
#include "ChecagemThreadDaJanela.h"
#include "PastaDoProcesso.h"
#include "app/ConfigPath.h"
#include "app/logic/SiafiList.h"
#include "core/config/IniFile.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::ui;

namespace {

const QString kCnpj = QStringLiteral("12.345.678/0001-90");

// Options for a window with no database: usarDm is off, and the INI path and default folder come
// from the functions given here.
ConfigPathOpcoes opcoes(const QString& ini)
{
    ConfigPathOpcoes o;
    o.cnpj = kCnpj;
    o.ano = QStringLiteral("2024");
    // Captures the path by value, because the window calls this after the reference passed in may
    // be gone.
    o.caminhoIni = [ini] { return ini; };
    o.pastaPadrao = [] { return QStringLiteral("/dados/ARQ2024/"); };
    o.usarDm = false;
    return o;
}

} // namespace

TEST(ConfigWindow, SiafiListHas645Municipalities)
{
    const QStringList l = mainwin::siafiMunicipios();
    // Fatal on a wrong size, since first() and last() need a list that is not empty.
    ASSERT_EQ(l.size(), 645);
    EXPECT_EQ(l.first(), QStringLiteral("ADAMANTINA                   6101"));
    EXPECT_EQ(l.last(), QStringLiteral("ZACARIAS                     2973"));
    // A name padded to 29 characters and a four-digit code make 33: "ADAMANTINA" takes 10 letters
    // and 19 spaces.
    for (const QString& s : l)
        EXPECT_EQ(s.size(), 33) << s.toStdString();
    Tfrmpath w(opcoes(QStringLiteral("/nao/existe/AUDESP.INI")));
    EXPECT_EQ(w.SIAFI()->count(), 645);
}

TEST(ConfigWindow, FirstUseWritesTheFolderAndEveryCloseTheSevenKeys)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("AUDESP.INI"));
    {
        // The block destroys this window before the file is checked, so the second window below
        // can only know what was saved.
        Tfrmpath w(opcoes(ini));
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Configurações Iniciais"));
        EXPECT_EQ(w.rzcaminho()->text(), QStringLiteral("/dados/ARQ2024/"));
        // Read while the window is still open: the first use writes the folder without waiting for
        // the close.
        EXPECT_EQ(IniFile(ini).readString(kCnpj, QStringLiteral("DIR2024")), QStringLiteral("/dados/ARQ2024/"));
        EXPECT_TRUE(w.RbNovo()->isChecked());
        EXPECT_EQ(w.RzPageControl1()->tabText(1), QStringLiteral("UNIDADE ORÇAMENTÁRIA"));

        w.rzcaminho()->setText(QStringLiteral("C:\\AUDESP\\SAIDA"));   // no final separator
        w.RzXSD()->setText(QStringLiteral("C:\\Audesp\\xsd"));
        w.Rzcaminhofile2()->setText(QStringLiteral("C:\\Audesp\\coletor.bat"));
        w.RbAntigo()->setChecked(true);
        w.SIAFI()->setCurrentIndex(2);
        w.close();
    }
    const IniFile f(ini);
    // The separator added follows the path's own style, a backslash here.
    EXPECT_EQ(f.readString(kCnpj, QStringLiteral("DIR2024")), QStringLiteral("C:\\AUDESP\\SAIDA\\"));
    EXPECT_EQ(f.readString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL")), QStringLiteral("C:\\Audesp\\xsd"));
    EXPECT_EQ(f.readString(QStringLiteral("PATH"), QStringLiteral("COLETOROFICIAL")), QStringLiteral("C:\\Audesp\\coletor.bat"));
    EXPECT_EQ(f.readString(QStringLiteral("PATH"), QStringLiteral("COLETORTIPO")), QStringLiteral("ANTIGO"));
    EXPECT_TRUE(f.valueExists(QStringLiteral("PATH"), QStringLiteral("FILETESTE")));
    // Item 2 is stored twice, as its line of the list and as its position, counted from 0.
    EXPECT_EQ(f.readString(kCnpj, QStringLiteral("SIAFI_CODIGO")), mainwin::siafiMunicipios().at(2));
    EXPECT_EQ(f.readString(kCnpj, QStringLiteral("SIAFI_ITEM")), QStringLiteral("2"));

    // Read back on the next opening.
    Tfrmpath w(opcoes(ini));
    w.show();
    EXPECT_EQ(w.rzcaminho()->text(), QStringLiteral("C:\\AUDESP\\SAIDA\\"));
    EXPECT_TRUE(w.RbAntigo()->isChecked());
    EXPECT_EQ(w.SIAFI()->currentIndex(), 2);
    EXPECT_EQ(w.RzXSD()->text(), QStringLiteral("C:\\Audesp\\xsd"));
    EXPECT_EQ(w.Rzcaminhofile2()->text(), QStringLiteral("C:\\Audesp\\coletor.bat"));
}

TEST(ConfigWindow, ANonNumericSiafiItemReadsAsNoItem)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("AUDESP.INI"));
    {
        IniFile f(ini);
        // With a folder already stored this is not a first use, so the default folder must not
        // appear.
        f.writeString(kCnpj, QStringLiteral("DIR2024"), QStringLiteral("/saida/"));
        f.writeString(kCnpj, QStringLiteral("SIAFI_CODIGO"), QStringLiteral("ADAMANTINA                   6101"));
        f.writeString(kCnpj, QStringLiteral("SIAFI_ITEM"), QStringLiteral("abc"));
        ASSERT_TRUE(f.save());
    }
    Tfrmpath w(opcoes(ini));
    w.show();
    // A failed QString::toInt() gives 0, and item 0 is this very municipality. The text alone
    // would look right either way; the index of -1 shows that "abc" selected nothing and the text
    // came from SIAFI_CODIGO.
    EXPECT_EQ(w.SIAFI()->currentIndex(), -1);
    EXPECT_EQ(w.SIAFI()->currentText(), QStringLiteral("ADAMANTINA                   6101"));
    EXPECT_EQ(w.rzcaminho()->text(), QStringLiteral("/saida/"));
}

int main(int argc, char** argv)
{
    // Set before QApplication is built, which is when Qt picks its platform plugin. A value
    // already in the environment wins, so the tests can also run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    voxa::test::ligaChecagemThreadDaJanela();
    voxa::test::fimDosTestes(RUN_ALL_TESTS());
}
