// TFrmLocFundoInvest: the investment-fund lookup.
#include "monthly/ui/FrmLocFundoInvest.h"

#include <QLineEdit>

namespace voxa::monthly::ui {

TFrmLocFundoInvest::TFrmLocFundoInvest(db::Connection& con, QWidget* parent)
    : TFrmLocFundoBase(con, parent)
    , fundos_(con) {
    const Filtro cnpj{QStringLiteral("CNPJ/SELIC/IMÓVEL"), [this] {
                          EdCNPJ = new QLineEdit(this);
                          EdCNPJ->setObjectName(QStringLiteral("EdCNPJ"));
                          return EdCNPJ;
                      }};
    monta(QStringLiteral("FrmLocFundoInvest"), QStringLiteral("   PESQUISA DE FUNDOS DE INVESTIMENTOS"), cnpj,
          {});
}

void TFrmLocFundoInvest::pesquisaInicial() {
    mostraFundos(fundos_.lista());
}

void TFrmLocFundoInvest::pesquisa(std::optional<int> empresa) {
    mostraFundos(fundos_.lista(EdCNPJ->text().trimmed(), EdNomeFundo->text().trimmed(), empresa));
}

void TFrmLocFundoInvest::mostraFundos(std::vector<fundos::RepositorioFundos::ItemLista> linhas) {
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
