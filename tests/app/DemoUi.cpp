/*
 * Starts the central data module on a copy of a demo municipality and lets window tests query its
 * database in one call. The constructor copies the exercise's template into a temporary folder,
 * starts a TDM there and points the global DM at it; the destructor clears those globals, so two
 * instances must not overlap. Each query runs in a transaction of its own on the module's
 * connection, under the guard that covers the test's own database work.
 */
#include "DemoUi.h"

#include "DemoTemplate.h"

#include "core/config/Paths.h"
#include "app/logic/MainStartup.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace voxa::test {

namespace {

// The exercises the window tests use.
const DemoTemplate kDemo2024({.year = 2024, .entries = 200});
const DemoTemplate kDemo2018({.year = 2018, .entries = 200});

const DemoTemplate& demoDoAno(int ano)
{
    if (ano == 2024)
        return kDemo2024;
    if (ano == 2018)
        return kDemo2018;
    // Another exercise: built on first use.
    static std::map<int, std::unique_ptr<DemoTemplate>> outros;
    // operator[] adds an empty pointer for a new exercise, which is then filled once; later tests
    // of that exercise copy the same template.
    auto& t = outros[ano];
    if (!t)
        t = std::make_unique<DemoTemplate>(demo::DemoOptions{.year = ano, .entries = 200});
    return *t;
}

} // namespace

DemoUi::DemoUi(int ano)
{
    // The program's start, before its main window shows.
    const PermiteNoTeste doTeste;
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    layout_ = demoDoAno(ano).copyTo(dir_.filePath(QStringLiteral("muni")));
    dm_ = std::make_unique<TDM>(TDM::Opcoes{.pastaIni = layout_.root});
    // The start reports problems through message boxes, recorded by dialogs_, so their texts
    // become the exception's message.
    if (dm_->DataModuleCreate() != TDM::Inicio::Ok)
        throw std::runtime_error(dialogs_.texts().join(QLatin1Char('|')).toStdString());
    DM = dm_.get();
    dialogs_.clear();
}

DemoUi::~DemoUi()
{
    const PermiteNoTeste doTeste;
    // Cleared before dm_ is destroyed, so that DM does not point at a dead module.
    DM = nullptr;
    mainwin::CNPJ_CLIENTE.clear();
    dm_.reset();
    setApplicationFolder(QString());
}

QString DemoUi::texto(const QString& sql, const std::vector<db::Value>& params)
{
    const PermiteNoTeste doTeste;
    db::Transaction tx(dm_->Conexao);
    const db::Value v = tx.scalar(sql, params);
    tx.commit();
    return v.isNull() ? QString() : v.toString().trimmed();
}

QStringList DemoUi::linhas(const QString& sql, const std::vector<db::Value>& params)
{
    const PermiteNoTeste doTeste;
    QStringList out;
    db::Transaction tx(dm_->Conexao);
    db::Statement st(tx, sql);
    st.bindAll(params);
    for (auto rows = st.query(); rows.next();) {
        QStringList campos;
        for (int c = 0; c < rows.columnCount(); ++c)
            campos << (rows.isNull(c) ? QStringLiteral("NULL") : rows.toString(c).trimmed());
        out << campos.join(QLatin1Char('|'));
    }
    tx.commit();
    return out;
}

void DemoUi::script(const QString& texto)
{
    const PermiteNoTeste doTeste;
    dm_->Conexao.executeScript(texto);
}

QStringList DemoUi::codigosAudesp()
{
    QStringList out;
    out << linhas(QStringLiteral("SELECT 'E', EMPRESA, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA"));
    out << linhas(QStringLiteral("SELECT 'O', PODER, ORGAO, CODAUDESP FROM TABORGAO ORDER BY PODER, ORGAO"));
    out << linhas(QStringLiteral(
        "SELECT 'U', PODER, ORGAO, UNIDADE, CODAUDESP FROM TABUNIDADE ORDER BY PODER, ORGAO, UNIDADE"));
    out << QStringLiteral("CICLO_PPA=") + texto(QStringLiteral("SELECT CICLO_PPA FROM CADCLI"));
    return out;
}

} // namespace voxa::test
