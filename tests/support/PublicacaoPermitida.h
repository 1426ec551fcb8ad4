// The central data module on a test database where publishing reports in
// the transparency portal is allowed to the test's user: the settings row's
// switch on, and a user whose permissions grant it, named as the command
// line names the program's user. The command line's user comes back, and
// the module's attachment is closed, when it goes.
//
//   test::PublicacaoPermitida portal(db.connection());
//   imp.dm = &portal.dm();
//   ...
//   EXPECT_EQ(test::PublicacaoPermitida::publicados(db.connection()), QStringList{u"BAL_VERIFIC"_s});
#pragma once

#include "ChecagemThreadDaJanela.h"
#include "core/config/Cipher.h"
#include "core/config/DatabaseTest.h"
#include "core/db/Firebird.h"
#include "core/session/TDM.h"

#include <QString>
#include <QStringList>

namespace voxa::test {

class PublicacaoPermitida {
public:
    explicit PublicacaoPermitida(db::Connection& con) {
        const PermiteNoTeste doTeste;
        const QString chave = cipher::kPermissionKey;
        con.executeScript(
            QStringLiteral("UPDATE CADCLI SET TRANSP_WEB = 'S';"
                           "INSERT INTO SENHA (CODIGO, NOME, PERMISSAO) VALUES ('%1', 'U', '%2');")
                .arg(cipher::encipher(kUsuario, chave),
                     cipher::encipher(QString(19, u'N') + QStringLiteral("S"), chave)));
        setCommandLineUserCode(kUsuario);
        dm_.Conexao.open(con.params());
        dm_.abrirCliente();
    }
    ~PublicacaoPermitida() {
        const PermiteNoTeste doTeste;
        dm_.Conexao.close();
        setCommandLineUserCode(std::nullopt);
    }
    PublicacaoPermitida(const PublicacaoPermitida&) = delete;
    PublicacaoPermitida& operator=(const PublicacaoPermitida&) = delete;

    TDM& dm() { return dm_; }

    // The codes of the reports the portal holds, in order, each stored with
    // its PDF.
    static QStringList publicados(db::Connection& con) {
        const PermiteNoTeste doTeste;
        QStringList codigos;
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, QStringLiteral("SELECT CODIGOREL, PDF FROM TAB_TRANSP_WEB ORDER BY CODIGOREL"));
        for (auto rs = st.query(); rs.next();)
            if (rs.value(1).toBytes().startsWith("%PDF-")) codigos << rs.toString(0).trimmed();
        return codigos;
    }

private:
    static inline const QString kUsuario = QStringLiteral("000123");
    TDM dm_;
};

} // namespace voxa::test
