// The XML file writer against hostile values and hostile places: characters
// XML forbids, output that is not well-formed, a symbolic link at the target,
// and the cause named when the file system refuses.
#include "GoldenFiles.h"
#include "TiposDeGravacao.h"
#include "core/writer/ArquivoAtomico.h"
#include "core/writer/SalvaArquivoXml.h"
#include "core/xml/Document.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using voxa::SALVA_ARQUIVO_XML;
using voxa::XmlSaveError;
using voxa::test::conteudo;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class XmlWriterSafety : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        voxa::setRecentFilesHook([this](const QString& p) { recent.append(p); });
    }
    void TearDown() override { voxa::setRecentFilesHook({}); }

    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList leftovers() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    QStringList recent;
};

// A process killed while it writes leaves its hidden temporary file; the
// next save in that folder removes such leftovers once they are a day old,
// and nothing else: not a younger one (another workstation may be writing
// it), not another program's hidden file, not a file in place.
TEST_F(XmlWriterSafety, NextSaveRemovesTemporaryFilesOlderThanADay) {
    struct Case {
        const char* name;
        int hoursOld;
        bool removed;
    };
    const Case cases[] = {
        {".ARQUIVO_A.XML.a1B2c3", 25, true},   // left a day and an hour ago
        {".contas.xml.Zz9999", 24 * 30, true}, // a month ago, any case
        {".ARQUIVO_B.XML.q7W8e9", 20, false},  // written within the day
        {".ARQUIVO_C.XML.abc", 48, false},     // not mkstemp's six characters
        {".bashrc.a1B2c3", 48, false},         // not a file of ours
        {".ARQUIVO_D.TXT.a1B2c3", 48, false},  // not an XML file of ours
        {"ARQUIVO_E.XML.a1B2c3", 48, false},   // not hidden
        {"BALANCETE.XML", 48, false},          // a delivered file
        // Names its machine and process: that machine completes or removes it.
        {".ARQUIVO_F.XML.0123abcd-77.a1B2c3", 48, false},
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const Case& c : cases) {
        writeFile(path(QString::fromLatin1(c.name)), "x");
        QFile f(path(QString::fromLatin1(c.name)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(now.addSecs(-3600LL * c.hoursOld), QFileDevice::FileModificationTime));
    }
    SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a/>")}, path("NOVO.XML"),
                      QString());
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(path(QString::fromLatin1(c.name))), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo::exists(path("NOVO.XML")));
    EXPECT_EQ(voxa::limpaTemporariosAntigos(dir.path(), now), 0); // nothing left to remove
}

// Files finished while renames are held stay in their temporary files: put
// in place together when asked, discarded (the older file kept) otherwise.
// A removal is held the same way.
TEST_F(XmlWriterSafety, HeldRenamesPutTheFilesInPlaceOnlyWhenAsked) {
    const QStringList doc{QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<novo/>")};
    writeFile(path("A.XML"), "<velho/>");
    writeFile(path("C.XML"), "<sem sucessor/>");
    {
        voxa::AdiaRenomeacoes adiadas;
        SALVA_ARQUIVO_XML(doc, path("A.XML"), QString());
        SALVA_ARQUIVO_XML(doc, path("B.XML"), QString());
        voxa::removeArquivoXml(path("C.XML"));
        EXPECT_EQ(conteudo(path("A.XML")), "<velho/>");
        EXPECT_FALSE(QFileInfo::exists(path("B.XML")));
        EXPECT_TRUE(QFileInfo::exists(path("C.XML")));
        EXPECT_TRUE(recent.isEmpty());
    }
    // Discarded: the older files kept.
    EXPECT_EQ(leftovers(), (QStringList{QStringLiteral("A.XML"), QStringLiteral("C.XML")}));
    {
        voxa::AdiaRenomeacoes adiadas;
        SALVA_ARQUIVO_XML(doc, path("A.XML"), QString());
        voxa::removeArquivoXml(path("C.XML"));
        SALVA_ARQUIVO_XML(doc, path("B.XML"), QString());
        EXPECT_TRUE(QFileInfo::exists(path("C.XML")));
        adiadas.renomeiaTodos();
        EXPECT_TRUE(adiadas.vazio());
    }
    EXPECT_EQ(leftovers(), (QStringList{QStringLiteral("A.XML"), QStringLiteral("B.XML")}));
    EXPECT_TRUE(conteudo(path("A.XML")).contains("<novo/>"));
    EXPECT_EQ(recent, (QStringList{path("A.XML"), path("B.XML")}));
    // Nothing held: the removal is done at once.
    voxa::removeArquivoXml(path("B.XML"));
    EXPECT_FALSE(QFileInfo::exists(path("B.XML")));
}

// Lines with a character XML 1.0 forbids never reach the file: the save
// fails naming the line and the element, the old file stays.
TEST_F(XmlWriterSafety, ControlCharactersAreRefusedWithLineAndField) {
    struct Case {
        const char* name;
        QString line;
        const char* expected; // start of the problem line
    } const cases[] = {
        {"SOH in a text", QStringLiteral("  <Nome>A") + QChar(0x01) + QStringLiteral("B</Nome>"),
         "Linha 3 do XML, campo Nome: caractere de controle U+0001"},
        {"NUL in a text", QStringLiteral("  <Historico>") + QChar(0x00) + QStringLiteral("</Historico>"),
         "Linha 3 do XML, campo Historico: caractere de controle U+0000"},
        {"unit separator in an attribute",
         QStringLiteral("  <gen:Item Tipo=\"1") + QChar(0x1F) + QStringLiteral("\"/>"),
         "Linha 3 do XML, campo gen:Item: caractere de controle U+001F"},
        {"vertical tab", QStringLiteral("  <Obs>x") + QChar(0x0B) + QStringLiteral("</Obs>"),
         "Linha 3 do XML, campo Obs: caractere de controle U+000B"},
        {"non-character U+FFFF", QStringLiteral("  <Obs>x") + QChar(0xFFFF) + QStringLiteral("</Obs>"),
         "Linha 3 do XML, campo Obs: caractere de controle U+FFFF"},
    };
    for (const QString& kind : {QString(), QStringLiteral("_14"), QStringLiteral("LIC_REG_NAO")}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " kind " + kind.toStdString());
            const QString file = path(QStringLiteral("f.xml"));
            writeFile(file, "old");
            try {
                SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a>"), c.line,
                                   QStringLiteral("</a>")},
                                  file, voxa::teste::tipoDeTeste(kind));
                ADD_FAILURE() << "written";
            } catch (const XmlSaveError& e) {
                ASSERT_FALSE(e.problems().isEmpty());
                EXPECT_TRUE(e.problems().first().startsWith(QString::fromUtf8(c.expected)))
                    << e.problems().first().toStdString();
                EXPECT_TRUE(e.message().contains(file));
            }
            EXPECT_EQ(conteudo(file), "old");
            EXPECT_EQ(leftovers(), QStringList{QStringLiteral("f.xml")});
        }
    }
    EXPECT_TRUE(recent.isEmpty());

    // Tab, line feed and carriage return are allowed.
    const QString ok = path(QStringLiteral("ok.xml"));
    SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a>x\ty</a>")}, ok,
                      QString());
    EXPECT_TRUE(conteudo(ok).contains("<a>x\ty</a>"));
}

// The last line of defence: whatever the lines, a file that is not
// well-formed never replaces the previous one.
TEST_F(XmlWriterSafety, OutputThatIsNotWellFormedNeverReplacesTheFile) {
    const QStringList cases[] = {
        {QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a>"), QStringLiteral("  <b>1</c>"),
         QStringLiteral("</a>")},
        {QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a>"), QStringLiteral("  <b>1 & 2</b>"),
         QStringLiteral("</a>")},
        {QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a>")},
        {QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a/>"), QStringLiteral("<b/>")},
        {QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<!DOCTYPE a [<!ENTITY e \"x\">]>"),
         QStringLiteral("<a>&f;</a>")},
    };
    for (const QStringList& lines : cases) {
        SCOPED_TRACE(lines.join(QLatin1Char('|')).toStdString());
        const QString file = path(QStringLiteral("m.xml"));
        writeFile(file, "old");
        try {
            SALVA_ARQUIVO_XML(lines, file, QString());
            ADD_FAILURE() << "written";
        } catch (const XmlSaveError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("não é um XML bem formado")))
                << e.message().toStdString();
        }
        EXPECT_EQ(conteudo(file), "old");
        EXPECT_EQ(leftovers(), QStringList{QStringLiteral("m.xml")});
    }
    EXPECT_TRUE(recent.isEmpty());
}

// A document whose values carry forbidden characters is refused before a
// byte is written, each problem naming the record and the field.
TEST_F(XmlWriterSafety, DocumentValuesNameRecordAndField) {
    voxa::xml::Document doc;
    const auto root = doc.createRoot(u"BalanceteContabilGeral");
    root.child(u"Descritor")
        .setChildText(voxa::xml::Name::intern(u"Municipio"), QStringLiteral("62") + QChar(0x01));
    for (const char* conta : {"111110100", "213110100"}) {
        const auto item = root.appendChild(voxa::xml::Name::intern(u"MovimentoMensal"));
        item.child(u"CodigoContabil")
            .setChildText(voxa::xml::Name::intern(u"ContaContabil"), QString::fromLatin1(conta));
        item.child(u"MovimentoContabil")
            .setChildText(voxa::xml::Name::intern(u"SaldoInicial"),
                          QString::fromLatin1(conta).startsWith(u'2') ? QStringLiteral("1") + QChar(0x1B)
                                                                      : QStringLiteral("1.00"));
    }
    const QString file = path(QStringLiteral("d.xml"));
    try {
        voxa::XmlFileWriter w(file, QString());
        w.addDocument(doc);
        w.finish();
        FAIL() << "written";
    } catch (const XmlSaveError& e) {
        EXPECT_EQ(
            e.problems(),
            (QStringList{QStringLiteral("Registro Descritor, campo Municipio: caractere de controle U+0001, "
                                        "que o XML não admite"),
                         QStringLiteral("Registro MovimentoMensal nº 2 (ContaContabil 213110100), campo "
                                        "MovimentoContabil/SaldoInicial: caractere de controle U+001B, que o "
                                        "XML não admite")}));
    }
    EXPECT_TRUE(leftovers().isEmpty());
}

// A symbolic link at the output path is replaced by the file; what it
// points to is never written.
TEST_F(XmlWriterSafety, SymbolicLinkAtTheTargetIsReplacedAndItsTargetUntouched) {
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("precioso.txt"));
    writeFile(victim, "do not touch");
    const QString link = path(QStringLiteral("BALANCETE.XML"));
    ASSERT_TRUE(QFile::link(victim, link));

    SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a/>")}, link, QString());

    EXPECT_EQ(conteudo(victim), "do not touch");
    const QFileInfo info(link);
    EXPECT_FALSE(info.isSymLink());
    EXPECT_TRUE(info.isFile());
    EXPECT_TRUE(conteudo(link).endsWith("<a/>\r\n"));
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("BALANCETE.XML")});

    // A dangling link is replaced the same way (nothing is created where it points).
    const QString dangling = path(QStringLiteral("outro.xml"));
    const QString nowhere = elsewhere.filePath(QStringLiteral("criado.txt"));
    ASSERT_TRUE(QFile::link(nowhere, dangling));
    SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<b/>")}, dangling,
                      QString());
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_FALSE(QFileInfo(dangling).isSymLink());
}

// A small file system of our own where the test may mount one (as root);
// otherwise the failure is made another way.
class SmallMount {
public:
    explicit SmallMount(const QString& where, const char* options)
        : where_(where) {
        mounted_ = ::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0, options) == 0;
    }
    ~SmallMount() {
        if (mounted_) ::umount2(QFile::encodeName(where_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() {
        return ::mount("tmpfs", QFile::encodeName(where_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }

private:
    QString where_;
    bool mounted_ = false;
};

// Failure causes of the file system, named after the writer's own text.
TEST_F(XmlWriterSafety, FailureCausesAreNamedInPortuguese) {
    QStringList big = {QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a>")};
    for (int i = 0; i < 2000; ++i)
        big.append(QStringLiteral("  <b>") + QString(200, QLatin1Char('x')) + QStringLiteral("</b>"));
    big.append(QStringLiteral("</a>"));
    const QStringList small = {QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a/>")};

    auto causeOf = [](const QStringList& lines, const QString& target) {
        try {
            SALVA_ARQUIVO_XML(lines, target, QString());
        } catch (const XmlSaveError& e) {
            return e.message();
        }
        return QStringLiteral("<written>");
    };

    // Full disk: a 64 KiB file system, else a file that cannot grow past 64 KiB.
    {
        const QString folder = path(QStringLiteral("cheio"));
        ASSERT_TRUE(QDir().mkpath(folder));
        SmallMount fs(folder, "size=64k");
        QString message;
        if (fs.mounted()) {
            message = causeOf(big, folder + QStringLiteral("/x.xml"));
            EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        } else {
            struct rlimit saved {};
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
            auto previous = std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = saved;
            limit.rlim_cur = 64 * 1024;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
            message = causeOf(big, folder + QStringLiteral("/x.xml"));
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previous);
        }
        EXPECT_EQ(message, QStringLiteral("Não foi possível gravar o arquivo \"") + folder +
                               QStringLiteral("/x.xml\": disco cheio"));
    }
    // No permission to write in the folder.
    {
        const QString folder = path(QStringLiteral("somente-leitura"));
        ASSERT_TRUE(QDir().mkpath(folder));
        SmallMount fs(folder, "size=64k");
        bool readOnly = false;
        if (fs.mounted())
            readOnly = fs.makeReadOnly();
        else if (::geteuid() != 0)
            readOnly = QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (readOnly) {
            EXPECT_EQ(causeOf(small, folder + QStringLiteral("/x.xml")),
                      QStringLiteral("Não foi possível gravar o arquivo \"") + folder +
                          QStringLiteral("/x.xml\": sem permissão de escrita"));
        }
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Missing folder.
    EXPECT_EQ(causeOf(small, path(QStringLiteral("falta/x.xml"))),
              QStringLiteral("Não foi possível gravar o arquivo \"") + path(QStringLiteral("falta/x.xml")) +
                  QStringLiteral("\": pasta não existe"));
    EXPECT_TRUE(recent.isEmpty());
}

} // namespace

namespace {

// A folder that exists but cannot be written is named as such, whatever
// number the file system gave for the refusal (some answer ENOENT or
// ENOTDIR, words the writer used to read as "pasta não existe"); a folder
// that is missing, or a path that goes through a file, is named missing.
// The unwritable folder is a read-only mount (which refuses root too) and,
// for a user other than root, a folder without the write permission.
TEST_F(XmlWriterSafety, CauseNamesTheFolderAsItIs) {
    const QString missing = path(QStringLiteral("falta/x.xml"));
    writeFile(path(QStringLiteral("arquivo")), "x");
    const QString throughFile = path(QStringLiteral("arquivo/pasta/x.xml"));
    const QString writable = path(QStringLiteral("x.xml"));

    QStringList unwritable;
    const QString montada = path(QStringLiteral("montada"));
    ASSERT_TRUE(QDir().mkpath(montada));
    SmallMount fs(montada, "size=64k");
    if (fs.mounted() && fs.makeReadOnly()) unwritable << montada + QStringLiteral("/x.xml");
    const QString semEscrita = path(QStringLiteral("sem-escrita"));
    ASSERT_TRUE(QDir().mkpath(semEscrita));
    if (::geteuid() != 0 && QFile::setPermissions(semEscrita, QFileDevice::ReadOwner | QFileDevice::ExeOwner))
        unwritable << semEscrita + QStringLiteral("/x.xml");
    if (unwritable.isEmpty()) GTEST_SKIP() << "no folder this process cannot write";

    const QString semPermissao = QStringLiteral("sem permissão de escrita");
    const QString naoExiste = QStringLiteral("pasta não existe");
    for (const int erro : {ENOENT, ENOTDIR, EACCES, EPERM, EROFS}) {
        SCOPED_TRACE(erro);
        for (const QString& alvo : unwritable)
            EXPECT_EQ(voxa::ErroArquivo(erro, alvo).causa(), semPermissao) << alvo.toStdString();
        EXPECT_EQ(voxa::ErroArquivo(erro, missing).causa(), naoExiste);
        EXPECT_EQ(voxa::ErroArquivo(erro, throughFile).causa(), naoExiste);
    }
    // A writable folder keeps the system's cause.
    EXPECT_EQ(voxa::ErroArquivo(ENOSPC, writable).causa(), QStringLiteral("disco cheio"));
    // And the save itself says so, with no file left.
    for (const QString& alvo : unwritable) {
        try {
            SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a/>")}, alvo,
                              QString());
            ADD_FAILURE() << "written into " << alvo.toStdString();
        } catch (const XmlSaveError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Não foi possível gravar o arquivo \"") + alvo +
                                       QStringLiteral("\": ") + semPermissao);
        }
        EXPECT_TRUE(QDir(QFileInfo(alvo).path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    QFile::setPermissions(semEscrita,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
