// The synthetic-account entries report: after a recalculation the
// trial-balance window asks TFRMCHECKTITULO whether any diário launch was
// posted to a synthetic (title) account of the court's chart, which the
// balancete sums only under the account itself; when there are such
// launches it previews them on letter paper, in a fixed-pitch font.
//
//   TFRMCHECKTITULO check(con);
//   if (!check.VERIFICA_LANCAMENTOS_TITULO()) showWarning(kMsgTitulos);
#pragma once

#include "trialbalance/TelaBalancete.h"

#include <functional>

class QPrinter;

namespace voxa::db {
class Connection;
}

namespace voxa::trialbalance::ui {

class RelatorioTitulos {
public:
    explicit RelatorioTitulos(std::vector<LancamentoTitulo> lancamentos);

    const std::vector<LancamentoTitulo>& lancamentos() const { return lancamentos_; }
    // Draws every page on the printer (letter paper); answers the page count.
    int imprime(QPrinter& impressora) const;
    bool salvaPdf(const QString& arquivo) const;
    // The program's standard preview.
    void visualiza() const;

private:
    std::vector<LancamentoTitulo> lancamentos_;
};

class TFRMCHECKTITULO {
public:
    explicit TFRMCHECKTITULO(db::Connection& con);
    // True when no launch sits on a synthetic account; otherwise shows the
    // report (through `mostra` when set, else the preview) and answers false.
    bool VERIFICA_LANCAMENTOS_TITULO();
    std::function<void(const RelatorioTitulos&)> mostra;
    // The second half of it for launches read elsewhere (a worker): true
    // when there are none, otherwise shows them as above and answers false.
    static bool mostraLancamentos(std::vector<LancamentoTitulo> lancamentos,
                                  const std::function<void(const RelatorioTitulos&)>& mostra);

private:
    db::Connection& con_;
};

} // namespace voxa::trialbalance::ui
