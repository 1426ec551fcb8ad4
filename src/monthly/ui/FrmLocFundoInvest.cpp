// TFrmLocFundoInvest: the investment-fund lookup.
#include "monthly/ui/FrmLocFundoInvest.h"

#include <QLineEdit>

namespace voxa::monthly::ui {

// Looks up investment funds by CNPJ/SELIC/property code, name and entity. Both searches meet in
// the three-argument pesquisa(), which reads on the worker and passes the result to
// mostraFundos(). That keeps the records in linhas_ and shows their text, so codfi() can go from
// the grid's row back to the fund.
TFrmLocFundoInvest::TFrmLocFundoInvest(db::Connection& con, QWidget* parent)
    : TFrmLocFundoBase(con, parent) {
    const Filtro cnpj{QStringLiteral("CNPJ/SELIC/IMÓVEL"), [this] {
                          EdCNPJ = new QLineEdit(this);
                          EdCNPJ->setObjectName(QStringLiteral("EdCNPJ"));
                          return EdCNPJ;
                      }};
    monta(QStringLiteral("FrmLocFundoInvest"), QStringLiteral("   PESQUISA DE FUNDOS DE INVESTIMENTOS"), cnpj,
          {});
}

// Passes blank filters itself instead of reading the fields.
void TFrmLocFundoInvest::pesquisaInicial() {
    pesquisa(std::nullopt, {}, {});
}

void TFrmLocFundoInvest::pesquisa(std::optional<int> empresa) {
    pesquisa(empresa, EdCNPJ->text().trimmed(), EdNomeFundo->text().trimmed());
}

void TFrmLocFundoInvest::pesquisa(std::optional<int> empresa, const QString& cnpj, const QString& nome) {
    using Lista = std::vector<fundos::RepositorioFundos::ItemLista>;
    // Not read (its end has been told): the rows as they were.
    if (std::optional<Lista> l = le<Lista>([empresa, cnpj, nome](db::Connection& con) {
            // The filters are copied into the lambda, and the worker uses the connection it is
            // handed, not the window's con_ or its fields.
            return fundos::RepositorioFundos(con).lista(cnpj, nome, empresa);
        }))
        mostraFundos(std::move(*l));
}

void TFrmLocFundoInvest::mostraFundos(std::vector<fundos::RepositorioFundos::ItemLista> linhas) {
    // Replaced together with the grid's rows and in the same order; sorting or filtering only one
    // of them would make codfi() return another fund's code.
    linhas_ = std::move(linhas);
    std::vector<QStringList> texto;
    for (const auto& f : linhas_)
        texto.push_back({QString::number(f.codfi), QString::number(f.empresa), f.cnpj, f.nome});
    mostra({QStringLiteral("Código"), QStringLiteral("Ent."), QStringLiteral("CNPJ/SELIC/IMÓVEL"),
            QStringLiteral("Nome Fundo")},
           texto);
}

std::optional<std::int64_t> TFrmLocFundoInvest::codfi() const {
    const std::optional<std::size_t> i = linhaAtual(linhas_.size());
    return i ? std::optional<std::int64_t>(linhas_[*i].codfi) : std::nullopt;
}

} // namespace voxa::monthly::ui
