// TFrmLocFundoInvestMov: the lookup of the investment-fund movements.
#include "monthly/ui/FrmLocFundoInvestMov.h"

#include "monthly/fundos/CadastroFundo.h"

#include <QComboBox>
#include <QLineEdit>

namespace voxa::monthly::ui {

// Looks up fund movements by fund name, entity and month. The month box is handed to monta() as
// the filter after the entity, and monta() creates it before the constructor returns, so
// pesquisa() can read it. A finished read replaces linhas_ and the grid together, and codmov()
// takes the chosen movement from linhas_ by the grid's row.
TFrmLocFundoInvestMov::TFrmLocFundoInvestMov(db::Connection& con, QWidget* parent)
    : TFrmLocFundoBase(con, parent) {
    const Filtro mes{QStringLiteral("Mês de Envio"), [this] {
                         EdMes = new QComboBox(this);
                         EdMes->setObjectName(QStringLiteral("EdMes"));
                         // The blank entry means no month and takes index 0, so that each month's
                         // index equals its number; pesquisa() relies on this.
                         EdMes->addItem(QString());
                         for (int m = 1; m <= 12; ++m)
                             EdMes->addItem(fundos::nomeDoMes(QString::number(m)).trimmed());
                         return EdMes;
                     }};
    monta(QStringLiteral("FrmLocFundoInvestMov"),
          QStringLiteral("   PESQUISA MOVIMENTO DOS FUNDOS DE INVESTIMENTO"), {}, mes);
}

void TFrmLocFundoInvestMov::pesquisaInicial() {
    pesquisa(std::nullopt, {}, {});
}

// The month goes out as two digits: index 3 gives "03" and 12 gives "12". The blank entry (0) or
// no selection (-1) gives an empty string.
void TFrmLocFundoInvestMov::pesquisa(std::optional<int> empresa) {
    const int mes = EdMes->currentIndex();
    pesquisa(empresa, EdNomeFundo->text().trimmed(),
             mes > 0 ? QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) : QString());
}

void TFrmLocFundoInvestMov::pesquisa(std::optional<int> empresa, const QString& nome, const QString& mes) {
    using Lista = std::vector<fundos::RepositorioMovimentos::ItemLista>;
    // Not read (its end has been told): the rows as they were.
    if (std::optional<Lista> l = le<Lista>([empresa, nome, mes](db::Connection& con) {
            return fundos::RepositorioMovimentos(con).localiza(nome, empresa, mes);
        }))
        mostraMovimentos(std::move(*l));
}

void TFrmLocFundoInvestMov::mostraMovimentos(std::vector<fundos::RepositorioMovimentos::ItemLista> linhas) {
    // Stored even when empty, so codmov() does not answer from an earlier search.
    linhas_ = std::move(linhas);
    std::vector<QStringList> texto;
    for (const auto& m : linhas_)
        texto.push_back({QString::number(m.codmov), m.mes, QString::number(m.empresa), m.nomeFundo});
    mostra({QStringLiteral("Cód.Mov."), QStringLiteral("Mês Ref."), QStringLiteral("Entidade"),
            QStringLiteral("Fundo")},
           texto);
}

// The optional is empty when the grid has no current row, so a caller must test it even after the
// window was accepted.
std::optional<std::int64_t> TFrmLocFundoInvestMov::codmov() const {
    const std::optional<std::size_t> i = linhaAtual(linhas_.size());
    return i ? std::optional<std::int64_t>(linhas_[*i].codmov) : std::nullopt;
}

} // namespace voxa::monthly::ui
