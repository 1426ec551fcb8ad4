// A small municipality for the balancete contábil file: the demo set-up
// (INI files, databases, the central data module) with its chart and diário
// replaced by a dozen accounts and a balanced year of the prefeitura, plus
// the imported rows of the câmara and the institute for the joint package.
#pragma once

#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "monthly/DmMensais.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace voxa::test {

class BalanceteFixture : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    // The run fields of a package: month 1 .. 14, isolated or joint.
    void preparaRun(int mes, bool conjunto);

    // Statements on the main database, each in its own transaction.
    static void executa(const QString& sql, const std::vector<db::Value>& p = {});
    static db::Value escalar(const QString& sql, const std::vector<db::Value>& p = {});
    // The rows of CONPLA_TCE_MES of a month as text, for before/after comparisons.
    static QStringList linhasDoMes(int mes);
    // Rows of the câmara (2) and the institute (3) as their imports leave them.
    static void importaOutrasEntidades(int mes, bool camara = true, bool instituto = true);

    // The files in the output folder.
    QStringList arquivos() const;
    QByteArray conteudo(const QString& nome) const;

    ScriptedDialogs dialogs;
    monthly::LogMensalMemoria log;
    std::unique_ptr<monthly::TdmMensais> dm;
    QTemporaryDir saida;

    static const char* const kMeses[14];
};

} // namespace voxa::test
