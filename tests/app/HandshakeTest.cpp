// The host handshake: record layout, the decision table with its messages,
// and the exchange over a local socket with the stand-in host's server
// running in a thread of its own.
#include "HostThread.h"
#include "PastaDoProcesso.h"
#include "app/handshake/HostResponder.h"
#include "app/handshake/ModuleHandshake.h"
#include "core/base/Dialogs.h"
#include "core/config/Cipher.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

using namespace voxa;
using namespace voxa::handshake;

namespace {

using voxa::test::HostThread;
using voxa::test::uniqueServerName;

// Builds an encoded answer in which only the echo, the two states and the user vary. codigoCurto
// gets the same five characters as codigo on purpose: its field is narrower, so "00042" reads back
// as "000".
QByteArray answerRecord(const QString& eco, const QString& situacao, const QString& permissao,
                        const QString& usuario = QStringLiteral("MARIA"))
{
    Answer a;
    a.usuario = usuario;
    a.usuario2 = QStringLiteral("MARIA S");
    a.login = QStringLiteral("maria");
    a.codigo = QStringLiteral("00042");
    a.codigoCurto = QStringLiteral("00042");
    a.eco = eco;
    a.situacao = situacao;
    a.permissao = permissao;
    return encodeAnswer(a);
}

} // namespace

TEST(HandshakeRecords, LayoutOfRequestAndAnswer)
{
    // The request carries the handle twice, once by itself and once at the end of the handshake
    // value, so both must be built from the same "4711".
    const Request r{QStringLiteral("4711"), handshakeValueFor(QStringLiteral("4711")), QStringLiteral("8")};
    const QByteArray rec = encodeRequest(r);
    ASSERT_EQ(rec.size(), 303);
    // Each field: a length byte, then the enciphered text (two hex digits a character).
    const QString handleHex = cipher::encipher(QStringLiteral("4711"), kHandshakeKey);
    // The length byte counts hex digits, not characters: "4711" stores 8, and its digits fill
    // bytes 1 to 8. The cast matters because a plain char may be signed.
    EXPECT_EQ(static_cast<unsigned char>(rec[0]), handleHex.size());
    EXPECT_EQ(rec.mid(1, handleHex.size()), handleHex.toLatin1());
    // Each request field takes 101 bytes, a length byte plus 100 for text, so the second starts at
    // 101, the third at 202, and three make 303. The value here is an 18-character prefix plus the
    // 4-character handle: 22 characters, 44 digits.
    EXPECT_EQ(static_cast<unsigned char>(rec[101]), 2 * (18 + 4));
    EXPECT_EQ(rec.mid(203, 2), cipher::encipher(QStringLiteral("8"), kHandshakeKey).toLatin1());
    const Request back = decodeRequest(rec);
    EXPECT_EQ(back.handle, r.handle);
    EXPECT_EQ(back.handshakeValue, QStringLiteral("VOXA8-MODULO-AUDSP4711"));
    EXPECT_EQ(back.moduleNumber, QStringLiteral("8"));

    const QByteArray ans = answerRecord(QStringLiteral("x"), QStringLiteral("T"), QStringLiteral("T"));
    ASSERT_EQ(ans.size(), 890);
    struct {
        FieldLayout f;
        QString plain;
    } const fields[] = {
        {answer::Usuario, QStringLiteral("MARIA")}, {answer::Usuario2, QStringLiteral("MARIA S")},
        {answer::Login, QStringLiteral("maria")},   {answer::Codigo, QStringLiteral("00042")},
        {answer::Eco, QStringLiteral("x")},         {answer::Situacao, QStringLiteral("T")},
        {answer::Permissao, QStringLiteral("T")},
    };
    // Reads through the layout table and deciphers by hand, without decodeAnswer, so the encoder
    // is checked on its own. The offset printed on failure tells which field broke.
    for (const auto& c : fields)
        EXPECT_EQ(cipher::decipher(QString::fromLatin1(readField(ans, c.f)), kHandshakeKey), c.plain) << c.f.offset;
    // Offsets as the host writes them.
    EXPECT_EQ(answer::Login.offset, 222);
    EXPECT_EQ(answer::Eco.offset, 646);
    EXPECT_EQ(answer::Situacao.offset, 747);
    EXPECT_EQ(answer::Permissao.offset, 859);
    EXPECT_EQ(decodeAnswer(ans).codigoCurto, QStringLiteral("000"));
}

TEST(HandshakeRecords, FieldsAreCutAndNeverReadPastTheirSize)
{
    // A user longer than the field holds is cut on writing.
    Answer a;
    // 130 characters encipher to 260 digits, more than one length byte can express. The cut has to
    // come before the length is stored, or 260 would wrap to 4.
    a.usuario = QString(130, QLatin1Char('U'));
    const Answer back = decodeAnswer(encodeAnswer(a));
    EXPECT_EQ(back.usuario, QString(60, QLatin1Char('U')));   // 120 hex digits

    // A length byte larger than its field reads only the field.
    QByteArray rec(kAnswerSize, '\0');
    writeField(rec, answer::Situacao, cipher::encipher(QStringLiteral("T"), kHandshakeKey).toLatin1());
    // Overwrites the valid length of 2 that writeField stored. The field at 747 has room for 10
    // bytes after its length byte, so a reader that believed 200 would run on into the fields
    // behind it.
    rec[answer::Situacao.offset] = static_cast<char>(200);
    EXPECT_EQ(readField(rec, answer::Situacao).size(), 10);
    // A short record reads as padded with zeros.
    EXPECT_TRUE(readField(rec.left(750), answer::Permissao).isEmpty());
}

TEST(ModuleHandshake, DecisionTableOfTheAnswer)
{
    const QString soPrincipal = kMsgSoPeloPrincipal;
    const QString semPermissao = kMsgSemPermissao;
    const QString entre = kMsgEntreComUsuario;
    // One row per host answer. The messages are compared as an ordered list, and logado is
    // separate from result because a confirmed login can still end in a refusal.
    struct Case {
        const char* name;
        bool echoOk;
        QString situacao;
        QString permissao;
        bool result;
        QStringList messages;
        bool logado;
    } const cases[] = {
        {"accepted and permitted", true, QStringLiteral("T"), QStringLiteral("T"), true, {}, true},
        {"accepted, no permission", true, QStringLiteral("T"), QStringLiteral("F"), false, {semPermissao}, true},
        {"lower-case permission", true, QStringLiteral("T"), QStringLiteral("t"), false, {semPermissao}, true},
        {"not logged in", true, QStringLiteral("F"), QStringLiteral("T"), false, {entre, semPermissao}, false},
        // Only "T" is a confirmed login: an empty state is refused.
        {"empty login state", true, QString(), QStringLiteral("T"), false, {entre, semPermissao}, false},
        {"other echo", false, QStringLiteral("T"), QStringLiteral("T"), false, {soPrincipal, semPermissao}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostSettings s;
        s.situacao = c.situacao;
        s.permissao = c.permissao;
        s.wrongEcho = !c.echoOk;
        s.usuario = QStringLiteral("JOSÉ DA SILVA");
        // The constructor returns only after listen has run in the host's thread, so the handshake
        // below cannot try to connect too early. Each row gets a fresh server name.
        HostThread host(s);
        ScriptedDialogs dialogs;
        ModuleHandshake hs(host.name(), QStringLiteral("12345"), 5000);
        // This call runs the whole exchange; the flags and login checked below are read only after
        // it.
        EXPECT_EQ(hs.moduloLiberado(), c.result);
        EXPECT_EQ(dialogs.texts(), c.messages);
        for (const auto& r : dialogs.shown()) {
            EXPECT_EQ(r.title, QStringLiteral("Atenção"));
            EXPECT_EQ(r.kind, DialogKind::Warning);
        }
        EXPECT_TRUE(hs.flags().respondido);
        EXPECT_EQ(hs.flags().logado, c.logado);
        // permitido mirrors the permission field alone. In the "not logged in" and "other echo"
        // rows it is true although the module is refused.
        EXPECT_EQ(hs.flags().permitido, c.permissao == QLatin1String("T"));
        // The accented name must survive enciphering at two hex digits a character. The login
        // "ADMIN" is not set here, so it comes from the host settings' default.
        EXPECT_EQ(hs.login().usuario, QStringLiteral("JOSÉ DA SILVA"));
        EXPECT_EQ(hs.login().login, QStringLiteral("ADMIN"));
    }
}

TEST(ModuleHandshake, NoHostOrNoAnswer)
{
    {
        ScriptedDialogs dialogs;
        // Nothing listens under this fresh name, so the connection itself fails.
        ModuleHandshake hs(uniqueServerName(), QStringLiteral("1"), 2000);
        EXPECT_FALSE(hs.moduloLiberado());
        EXPECT_EQ(dialogs.texts(), (QStringList{kMsgSoPeloPrincipal, kMsgSemPermissao}));
        // respondido is true here although no host spoke: a failed connection counts as settled.
        // Only the silent host below leaves it false, and that case shows one message instead of
        // two.
        EXPECT_TRUE(hs.flags().respondido);
    }
    {
        HostSettings s;
        s.silent = true;
        HostThread host(s);
        ScriptedDialogs dialogs;
        ModuleHandshake hs(host.name(), QStringLiteral("1"), 3000);
        EXPECT_FALSE(hs.moduloLiberado());
        EXPECT_EQ(dialogs.texts(), QStringList{kMsgSemPermissao});
        EXPECT_FALSE(hs.flags().respondido);
    }
}

TEST(ModuleHandshake, TheLaterOfTwoAnswersDecides)
{
    ScriptedDialogs dialogs;
    HostSettings s;
    s.answers = 2;
    HostThread host(s);
    ModuleHandshake twice(host.name(), QStringLiteral("77"), 5000);
    EXPECT_TRUE(twice.moduloLiberado());

    // The echo must be this handshake's own value. With another one the answers below would be
    // refused for the echo, and the test would no longer show the effect of the login state.
    const QString eco = twice.request().handshakeValue;
    // Hands the record straight to the handshake, without the socket. A refused answer still
    // replaces the stored login, hence "OUTRO", and the next one replaces it again.
    twice.receiveAnswer(answerRecord(eco, QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("OUTRO")));
    EXPECT_FALSE(twice.flags().aceito);
    EXPECT_EQ(twice.login().usuario, QStringLiteral("OUTRO"));
    twice.receiveAnswer(answerRecord(eco, QStringLiteral("T"), QStringLiteral("T")));
    EXPECT_TRUE(twice.flags().aceito);
    EXPECT_EQ(twice.login().usuario, QStringLiteral("MARIA"));
    EXPECT_EQ(twice.login().codigoCurto, QStringLiteral("000"));
}

TEST(ModuleHandshake, ModuleNumbers)
{
    EXPECT_EQ(moduleNumberFor(QStringLiteral("voxa_audesp")), QStringLiteral("8"));
    EXPECT_EQ(moduleNumberFor(QStringLiteral("LUMARQ8_2017.exe")), QStringLiteral("8"));
    // A name that is not recognised gives "0", not an empty string.
    EXPECT_EQ(moduleNumberFor(QStringLiteral("outro")), QStringLiteral("0"));
}

int main(int argc, char** argv)
{
    // Created before any test runs, since the local sockets and the queued calls into the host's
    // thread rely on Qt's event handling.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The tests run first, as the argument, while app is still alive. Their result goes only to
    // fimDosTestes; main has no return statement of its own to pass it on.
    voxa::test::fimDosTestes(RUN_ALL_TESTS());
}
