/*
 * Builds a demo data set of 200 entries in a temporary folder, opens it through a TDM and
 * publishes that object in the global DM until the destructor runs. Each query helper opens and
 * commits its own transaction on that connection and returns trimmed text, so tests can compare
 * plain strings. Two fixtures alive at once would disturb each other, because destroying either
 * one sets DM to null.
 */
#include "DemoUi.h"

#include "core/config/Paths.h"
#include "core/ui/logic/MainStartup.h"

#include <stdexcept>

namespace voxa::test {

DemoUi::DemoUi(int ano)
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    layout_ = demo::createDemo({.dir = dir_.filePath(QStringLiteral("muni")), .year = ano, .entries = 200});
    dm_ = std::make_unique<TDM>(TDM::Opcoes{.pastaIni = layout_.root});
    // On failure, the texts of the dialogs raised while opening become the exception's message.
    if (dm_->DataModuleCreate() != TDM::Inicio::Ok)
        throw std::runtime_error(dialogs_.texts().join(QLatin1Char('|')).toStdString());
    DM = dm_.get();
    dialogs_.clear();
}

DemoUi::~DemoUi()
{
    // DM goes to null before the object it points to is destroyed.
    DM = nullptr;
    mainwin::CNPJ_CLIENTE.clear();
    dm_.reset();
    setApplicationFolder(QString());
}

QString DemoUi::texto(const QString& sql, const std::vector<db::Value>& params)
{
    db::Transaction tx(dm_->Conexao);
    const db::Value v = tx.scalar(sql, params);
    tx.commit();
    // NULL and blank text both come back empty; linhas tells them apart.
    return v.isNull() ? QString() : v.toString().trimmed();
}

QStringList DemoUi::linhas(const QString& sql, const std::vector<db::Value>& params)
{
    QStringList out;
    db::Transaction tx(dm_->Conexao);
    db::Statement st(tx, sql);
    st.bindAll(params);
    for (auto rows = st.query(); rows.next();) {
        QStringList campos;
        // A row of 'E', 1 and NULL becomes "E|1|NULL".
        for (int c = 0; c < rows.columnCount(); ++c)
            campos << (rows.isNull(c) ? QStringLiteral("NULL") : rows.toString(c).trimmed());
        out << campos.join(QLatin1Char('|'));
    }
    tx.commit();
    return out;
}

void DemoUi::script(const QString& texto)
{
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
