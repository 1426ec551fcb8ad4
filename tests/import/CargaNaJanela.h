// The import window over a test database, in deletion mode: the entity
// look-ups answer the fixed entities, the records map onto the database's
// staging tables, and the entity lookup finds nothing.
#pragma once

#include "ImportacaoFakes.h"

#include "import/ui/FrmCarregaXML.h"

#include <QComboBox>
#include <QPushButton>
#include <QString>

#include <memory>
#include <optional>

namespace voxa::importacao::test {

inline std::unique_ptr<ui::TFrmCarregaXML> janelaDeExclusao(db::Connection& con) {
    ui::OpcoesCarregaXml o;
    o.conexao = &con;
    o.consulta = [](db::Transaction&, const EscolhaImportacao&) { return std::make_unique<ConsultaFixa>(); };
    o.mapeamento = [](db::Transaction& tx, const EscolhaImportacao&) {
        return std::make_unique<MapeamentoBanco>(tx);
    };
    o.pesquisaEntidade = [](QWidget*, const QString&) { return std::optional<EntidadeCarga>(); };
    auto j = std::make_unique<ui::TFrmCarregaXML>(std::move(o));
    j->setModo(ui::ModoCarga::Comum);
    j->show();
    j->findChild<QPushButton*>(QStringLiteral("BtnExcluir"))->click();
    return j;
}

} // namespace voxa::importacao::test
