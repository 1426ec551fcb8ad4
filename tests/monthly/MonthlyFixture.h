// A monthly data module on a fresh demo municipality, with fake parts that
// record their calls, a log kept in memory and scripted dialogs.
#pragma once

#include "DemoMunicipality.h"
#include "core/base/Dialogs.h"
#include "core/session/TDM.h"
#include "monthly/DmMensais.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace voxa::monthly::test {

class MonthlyFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Statements on the demo's main database, each in its own transaction.
    void exec(const QString& sql, const std::vector<db::Value>& params = {});
    db::Value scalar(const QString& sql, const std::vector<db::Value>& params = {});
    // DESCRITOR rows of `where`, leaving out the consortium's loaded files.
    int descritores(const QString& where = QStringLiteral("1 = 1"), const std::vector<db::Value>& params = {});
    QDate trava(int empresa);
    // Writes a key of the municipality's section of AUDESP.INI.
    void iniAudesp(const QString& chave, const QString& valor);

    // Isolated package of the prefeitura, month `mes`, with the ticked parts.
    void escolhe(int mes, bool cadastros, bool balancete, bool corrente, bool concilia = false, bool fundos = false);
    QString ultimaMensagem() const;

    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    demo::DemoLayout layout;
    std::unique_ptr<TDM> tdm;
    std::unique_ptr<TdmMensais> dm;
    LogMensalMemoria log;
    // Calls of the fake parts, in order ("cadastros N", "ContasContabeis" ...).
    QStringList chamadas;
    // Memo lines a fake part adds when called (by part name).
    QHash<QString, QString> erroDaParte;
    // Fake parts that end well with nothing to send: no file (by part name).
    QSet<QString> semArquivo;
};

} // namespace voxa::monthly::test
