// The ledger report ("R A Z Ã O "): letter paper, one page series per
// account, inside it a block per ISF with the balance before the period,
// every line with its running balance and nature (odd lines shaded), the
// period's movement and the current balance; the entity's header, page
// numbers from the first page number chosen, the signatures at the end and,
// when the settings ask for it, the footer stamp. Drawn in a fixed-pitch font.
#pragma once

#include "trialbalance/assinaturas/Assinaturas.h"
#include "trialbalance/razao/Razao.h"
#include "trialbalance/relatorios/Layouts.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPrinter;

namespace voxa::trialbalance::razao {

struct CabecalhoRazao {
    QString nome, endereco, cnpj, entidade; // DADOS_CABECALHO: NOME, ENDERECO, CNPJ, ENTI
    QString exercicio;                      // the settings row's MEXER
    QString vinculo;                        // the vínculo line
    QImage logo;                            // shown when not null
};

class RelatorioRazao {
public:
    RelatorioRazao(std::vector<GrupoRazao> grupos, CabecalhoRazao cabecalho,
                   assinaturas::AssinaturasImpressao assinaturas,
                   std::optional<relatorios::CarimboRodape> carimbo, int primeiraPagina);

    const std::vector<GrupoRazao>& grupos() const { return grupos_; }
    // Draws every page; answers the texts drawn on each page, in order.
    std::vector<QStringList> imprime(QPrinter& impressora) const;
    bool salvaPdf(const QString& arquivo) const;
    // The program's standard preview.
    void visualiza() const;

private:
    std::vector<GrupoRazao> grupos_;
    CabecalhoRazao cabecalho_;
    assinaturas::AssinaturasImpressao assinaturas_;
    std::optional<relatorios::CarimboRodape> carimbo_;
    int primeiraPagina_;
};

// "1.234,56" without sign, as the balances print.
QString valorSemSinal(Money v);

} // namespace voxa::trialbalance::razao
