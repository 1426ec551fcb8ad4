// The login of a server connection: from VOXA.INI or the environment, only
// for a path with a host, and a clear message without a password.
#include "core/config/ServerLogin.h"
#include "core/config/AppError.h"
#include "core/config/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace voxa {
namespace {

// Each variable a case may set must be listed here, or its value would leak into the cases that
// run after it.
const char* const kVariaveis[] = {"VOXA_SERVIDOR_USUARIO", "VOXA_SERVIDOR_SENHA", "VOXA_SERVIDOR_TCE_USUARIO",
                                  "VOXA_SERVIDOR_TCE_SENHA"};

struct Caso {
    // Also becomes part of the test's name, so it must stay unique once its punctuation is
    // replaced.
    const char* nome;
    // A host before the colon makes it a server path; a plain path belongs to the embedded engine.
    const char* banco;
    LoginBanco tipo;
    // [VOXA] keys written to VOXA.INI and variables set, as "name=value".
    std::vector<const char*> ini;
    std::vector<const char*> ambiente;
    const char* usuario; // expected; nullptr: AppError expected
    // Compared only when a user is expected.
    const char* senha;
};

// GoogleTest finds this through the namespace of Caso and shows the name in its output instead of
// the bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class LoginDoServidor : public ::testing::TestWithParam<Caso> {
protected:
    // The environment takes precedence over VOXA.INI, so a variable already set on the machine
    // would change the results. TearDown clears the ones the case itself set.
    void SetUp() override {
        for (const char* v : kVariaveis)
            qunsetenv(v);
    }
    void TearDown() override {
        for (const char* v : kVariaveis)
            qunsetenv(v);
    }
    QTemporaryDir dir;
};

// The login handed in as the default. Its user remains when none is configured, while its empty
// password is accepted for an embedded path only.
const DatabaseLogin kEmbutido{QStringLiteral("TSBFWSI3"), QString()};

TEST_P(LoginDoServidor, ComesFromTheIniFileOrTheEnvironment) {
    const Caso& c = GetParam();
    IniFile ini(dir.filePath(QStringLiteral("VOXA.INI")));
    for (const char* kv : c.ini) {
        // Only the parts around the first '=' are used, so a value in the table must not contain
        // another one.
        const QStringList p = QString::fromUtf8(kv).split(QLatin1Char('='));
        ini.writeString(QStringLiteral("VOXA"), p[0], p[1]);
    }
    // loginParaBanco is given the folder, not this object, so the keys have to be on disk before
    // the call.
    ASSERT_TRUE(ini.save());
    for (const char* kv : c.ambiente) {
        const QByteArray p(kv);
        qputenv(p.left(p.indexOf('=')).constData(), p.mid(p.indexOf('=') + 1));
    }

    const QString pasta = dir.path() + QLatin1Char('/');
    // A null user marks a case that must fail, and the message must tell the user where a password
    // can be set.
    if (!c.usuario) {
        try {
            loginParaBanco(QString::fromUtf8(c.banco), kEmbutido, c.tipo, pasta);
            FAIL() << "no error";
        } catch (const AppError& e) {
            // The key names are asked for by the same type, so a court chart case passes only if
            // the message names the court chart's own keys.
            const ChavesLogin chaves = chavesLogin(c.tipo);
            EXPECT_TRUE(e.message().contains(chaves.senhaIni)) << qPrintable(e.message());
            EXPECT_TRUE(e.message().contains(QLatin1String(chaves.senhaAmbiente))) << qPrintable(e.message());
        }
        // Going on would repeat the call outside the try block, and its exception would fail the
        // test.
        return;
    }
    const DatabaseLogin l = loginParaBanco(QString::fromUtf8(c.banco), kEmbutido, c.tipo, pasta);
    EXPECT_EQ(l.user, QString::fromUtf8(c.usuario));
    EXPECT_EQ(l.password, QString::fromUtf8(c.senha));
}

// User and password are looked up separately, the environment first, then VOXA.INI; the user alone
// falls back on the default. With ESTACAO in the INI and s2 in the environment, the login is
// ESTACAO with s2. The court chart does not borrow the family's values: with s1 and s2 set for the
// family only, it still ends in an error.
INSTANTIATE_TEST_SUITE_P(
    ServerLogin, LoginDoServidor,
    ::testing::Values(
        // The embedded engine keeps the fixed user and no password, whatever is configured.
        Caso{"embedded path",
             "/dados/ARQ2024/VOXA2024.FDB",
             LoginBanco::Familia,
             {"Usuario_Servidor=OUTRO", "Senha_Servidor=s1"},
             {"VOXA_SERVIDOR_SENHA=s2"},
             "TSBFWSI3",
             ""},
        Caso{"server path, INI",
             "srv/3051:/dados/ARQ2024/VOXA2024.FDB",
             LoginBanco::Familia,
             {"Usuario_Servidor=ESTACAO", "Senha_Servidor=Segredo 1"},
             {},
             "ESTACAO",
             "Segredo 1"},
        Caso{"server path, fixed user kept",
             "srv:/dados/VOXA2024.FDB",
             LoginBanco::Familia,
             {"Senha_Servidor=s1"},
             {},
             "TSBFWSI3",
             "s1"},
        Caso{"environment wins",
             "srv:/dados/VOXA2024.FDB",
             LoginBanco::Familia,
             {"Usuario_Servidor=ESTACAO", "Senha_Servidor=s1"},
             {"VOXA_SERVIDOR_USUARIO=AMBIENTE", "VOXA_SERVIDOR_SENHA=s2"},
             "AMBIENTE",
             "s2"},
        Caso{"environment gives the password only",
             "srv:/dados/VOXA2024.FDB",
             LoginBanco::Familia,
             {"Usuario_Servidor=ESTACAO"},
             {"VOXA_SERVIDOR_SENHA=s2"},
             "ESTACAO",
             "s2"},
        Caso{"court chart has its own keys",
             "srv:/dados/TABDEF/TCE.FDB",
             LoginBanco::Tce,
             {"Usuario_Servidor=ESTACAO", "Senha_Servidor=s1", "Usuario_Servidor_TCE=CORTE",
              "Senha_Servidor_TCE=s3"},
             {"VOXA_SERVIDOR_SENHA=s2"},
             "CORTE",
             "s3"},
        Caso{"court chart password from the environment",
             "srv:/dados/TABDEF/TCE.FDB",
             LoginBanco::Tce,
             {},
             {"VOXA_SERVIDOR_TCE_SENHA=s4"},
             "TSBFWSI3",
             "s4"},
        Caso{"no password for the server",
             "srv:/dados/VOXA2024.FDB",
             LoginBanco::Familia,
             {"Usuario_Servidor=ESTACAO"},
             {},
             nullptr,
             nullptr},
        Caso{"the family's password does not open the court chart",
             "srv:/dados/TABDEF/TCE.FDB",
             LoginBanco::Tce,
             {"Senha_Servidor=s1"},
             {"VOXA_SERVIDOR_SENHA=s2"},
             nullptr,
             nullptr}),
    [](const ::testing::TestParamInfo<Caso>& i) {
        // GoogleTest takes only letters, digits and underscores in a test name, so "server path,
        // INI" becomes server_path__INI. The cast is needed because isalnum is undefined for
        // negative char values.
        std::string n;
        for (const char* p = i.param.nome; *p; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

} // namespace
} // namespace voxa
