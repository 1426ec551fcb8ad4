// IniFile: reading by the Windows profile rules, rewriting without losing
// what was there, Windows-1252 bytes on disk.
#include "core/config/IniFile.h"

#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using voxa::IniFile;

namespace {

// Gives empty bytes when the file cannot be opened, so a failed save shows up as a mismatch in the
// comparison.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A VOXA.INI as the family's installer leaves it (LF endings on purpose: the
// reader must accept them as well as CR LF).
const QByteArray kSample = "; configuracao da estacao\n"
                           "[VOXA]\n"
                           "Ano=2024\n"
                           "Caminho_Base_Dados = C:\\VOXA_8\\Dados\\  \n"
                           "Servidor=\n"
                           "Contador=  42 \n"
                           "Hexa=$1F\n"
                           "Flag=1\n"
                           "Texto=abc\n"
                           "\n"
                           "[12.345.678/0001-90]\r\n"
                           "DIR2024=\\\\servidor\\audesp\\2024\\\r\n"
                           "SIAFI_CODIGO=S\xC3O JO\xC3O DA BOA VISTA         6789\r\n";

// Where the answer must come from the file, def differs from expected, so a lookup that wrongly
// falls back to the default cannot pass.
struct ReadCase {
    const char* section;
    const char* key;
    const char* def;
    QString expected;
};

} // namespace

TEST(IniFile, ReadsByTheProfileRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VOXA.INI"));
    writeBytes(path, kSample);
    const IniFile ini(path);

    // Only the ends of a value are trimmed: the run of spaces inside SIAFI_CODIGO must survive.
    // Its single C3 bytes must be read as Ã by the Windows-1252 rule.
    const ReadCase cases[] = {
        {"VOXA", "Ano", "x", QStringLiteral("2024")},
        {"voxa", "ANO", "x", QStringLiteral("2024")},                        // names ignore case
        {"VOXA", "caminho_base_dados", "", QStringLiteral("C:\\VOXA_8\\Dados\\")}, // raw, trimmed
        {"VOXA", "Servidor", "default", QString()},                         // present but empty
        {"VOXA", "Falta", "default", QStringLiteral("default")},            // missing key
        {"OUTRA", "Ano", "default", QStringLiteral("default")},             // missing section
        {"12.345.678/0001-90", "dir2024", "", QStringLiteral("\\\\servidor\\audesp\\2024\\")},
        {"12.345.678/0001-90", "SIAFI_CODIGO", "", QStringLiteral("SÃO JOÃO DA BOA VISTA         6789")},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.def)),
                  c.expected)
            << c.section << "/" << c.key;

    EXPECT_EQ(ini.readInteger(QStringLiteral("VOXA"), QStringLiteral("Contador"), -1), 42);
    // A dollar sign marks hexadecimal: $1F is 16 + 15 = 31.
    EXPECT_EQ(ini.readInteger(QStringLiteral("VOXA"), QStringLiteral("Hexa"), -1), 31);
    EXPECT_EQ(ini.readInteger(QStringLiteral("VOXA"), QStringLiteral("Texto"), -1), -1);
    // An empty value is no number, so the default is returned, whereas readString returns the
    // empty text for this same key.
    EXPECT_EQ(ini.readInteger(QStringLiteral("VOXA"), QStringLiteral("Servidor"), 7), 7);
    EXPECT_TRUE(ini.readBool(QStringLiteral("VOXA"), QStringLiteral("Flag"), false));
    // Text that is not a number gives the default, which is true here to tell it from a plain
    // false.
    EXPECT_TRUE(ini.readBool(QStringLiteral("VOXA"), QStringLiteral("Texto"), true));
    EXPECT_FALSE(ini.readBool(QStringLiteral("VOXA"), QStringLiteral("Falta"), false));

    EXPECT_TRUE(ini.sectionExists(QStringLiteral("12.345.678/0001-90")));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("Voxa"), QStringLiteral("servidor")));
    // DIR2024 exists, but in the other section; a lookup must not cross sections.
    EXPECT_FALSE(ini.valueExists(QStringLiteral("VOXA"), QStringLiteral("DIR2024")));
    // Sections and keys are listed in file order with the spelling of the file.
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("VOXA"), QStringLiteral("12.345.678/0001-90")}));
    EXPECT_EQ(ini.keys(QStringLiteral("12.345.678/0001-90")),
              QStringList({QStringLiteral("DIR2024"), QStringLiteral("SIAFI_CODIGO")}));
}

TEST(IniFile, MissingOrUnreadableFileGivesDefaults)
{
    QTemporaryDir dir;
    // A file that does not exist is no error: the object can be built and every read below gives
    // its default.
    const IniFile missing(dir.filePath(QStringLiteral("NAOHA.INI")));
    EXPECT_EQ(missing.readString(QStringLiteral("VOXA"), QStringLiteral("Ano"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_TRUE(missing.sections().isEmpty());

    // A folder in place of the file cannot be read either.
    const IniFile folder(dir.path());
    EXPECT_EQ(folder.readInteger(QStringLiteral("VOXA"), QStringLiteral("Ano"), 5), 5);

    const QString locked = dir.filePath(QStringLiteral("LOCKED.INI"));
    writeBytes(locked, "[VOXA]\r\nAno=2020\r\n");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // The probe tells whether removing the permissions had any effect; for root the file still
    // opens, and the check would fail for no fault of IniFile.
    if (!QFile(locked).open(QIODevice::ReadOnly)) { // root reads anything
        const IniFile unreadable(locked);
        EXPECT_EQ(unreadable.readString(QStringLiteral("VOXA"), QStringLiteral("Ano")), QString());
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(IniFile, RewriteKeepsCommentsOtherSectionsAndFirstSpelling)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AUDESP.INI"));
    // The sample holds a comment between keys, mixed-case names and a blank line between sections,
    // each of which a careless rewrite would lose or move.
    writeBytes(path, "; gerado pelo instalador\r\n"
                     "[PATH]\r\n"
                     "XSDOFICIAL=C:\\AUDESP\\XSD\\\r\n"
                     "; coletor\r\n"
                     "ColetorTipo=ANTIGO\r\n"
                     "\r\n"
                     "[12.345.678/0001-90]\r\n"
                     "DIR2023=C:\\SAIDA\\\r\n");
    {
        IniFile ini(path);
        // An existing key is found whatever its case and changed in place, so the file keeps
        // ColetorTipo as first spelled.
        ini.writeString(QStringLiteral("path"), QStringLiteral("COLETORTIPO"), QStringLiteral("NOVO"));
        // A new key goes after the last key of its section and before the blank line that ends it,
        // not at the end of the file.
        ini.writeString(QStringLiteral("PATH"), QStringLiteral("FILETESTE"), QStringLiteral("D:\\TESTE\\"));
        ini.writeString(QStringLiteral("12.345.678/0001-90"), QStringLiteral("DIR2024"),
                        QStringLiteral("C:\\Saída\\Ação\\"));
        // Writing to an unknown section creates it at the end, set off by a blank line.
        ini.writeInteger(QStringLiteral("99.999.999/0001-99"), QStringLiteral("SIAFI_ITEM"), -1);
        // Each CR or LF in a value becomes one space, hence two spaces after linha1. Written as
        // they are, the line breaks would make the rest of the value a section header and a key of
        // its own.
        ini.writeString(QStringLiteral("PATH"), QStringLiteral("COLETOROFICIAL"),
                        QStringLiteral("linha1\r\n[INJETADA]\nX=1"));
        ASSERT_TRUE(ini.save());
    }
    // The literal is split after \xED because a hex escape takes in every hex digit that follows,
    // and the d and a of Saída are hex digits.
    EXPECT_EQ(readBytes(path), QByteArray("; gerado pelo instalador\r\n"
                                          "[PATH]\r\n"
                                          "XSDOFICIAL=C:\\AUDESP\\XSD\\\r\n"
                                          "; coletor\r\n"
                                          "ColetorTipo=NOVO\r\n"
                                          "FILETESTE=D:\\TESTE\\\r\n"
                                          "COLETOROFICIAL=linha1  [INJETADA] X=1\r\n"
                                          "\r\n"
                                          "[12.345.678/0001-90]\r\n"
                                          "DIR2023=C:\\SAIDA\\\r\n"
                                          "DIR2024=C:\\Sa\xED"
                                          "da\\A\xE7\xE3o\\\r\n"
                                          "\r\n"
                                          "[99.999.999/0001-99]\r\n"
                                          "SIAFI_ITEM=-1\r\n"));

    const IniFile again(path);
    EXPECT_EQ(again.readString(QStringLiteral("12.345.678/0001-90"), QStringLiteral("DIR2024")),
              QStringLiteral("C:\\Saída\\Ação\\"));
    // Reading the file back shows that the bracketed text stayed inside its value.
    EXPECT_FALSE(again.sectionExists(QStringLiteral("INJETADA")));
    // No temporary file may remain beside the saved one.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}

TEST(IniFile, EraseSectionAndDeleteKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("X.INI"));
    // Sections A and a count as the same name, and both hold k, so a deletion that left either
    // copy visible would be caught by the next check.
    writeBytes(path, "[A]\r\nk=1\r\nj=2\r\n\r\n[B]\r\nk=3\r\n[a]\r\nk=4\r\n");
    IniFile ini(path);
    ini.deleteKey(QStringLiteral("a"), QStringLiteral("K"));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("A"), QStringLiteral("k")));
    // Deleting one key leaves its neighbour in the section readable.
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("j")), QStringLiteral("2"));
    ini.eraseSection(QStringLiteral("A")); // both sections named A/a go
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("B")}));
    ASSERT_TRUE(ini.save());
    // The blank line that closed the first section goes with it, so the file starts directly at
    // [B].
    EXPECT_EQ(readBytes(path), QByteArray("[B]\r\nk=3\r\n"));
}

TEST(IniFile, SaveFailsInAMissingFolder)
{
    QTemporaryDir dir;
    // The parent folder does not exist. Saving must not create it, and must report the failure by
    // returning false.
    IniFile ini(dir.filePath(QStringLiteral("naoexiste/X.INI")));
    ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_FALSE(ini.save());
}
