/*
 * Plugs the ledger, the checks page and the print's signatures and footer into the trial-balance
 * window by installing callbacks. The callbacks hold references to janela, con and dm, so these
 * must outlive their use, while the login is copied. The print callbacks run later, when a print
 * asks for them, and read through the executor the window has put in the print object.
 */
#include "MontaTela.h"

#include "trialbalance/assinaturas/Assinaturas.h"
#include "trialbalance/assinaturas/FDefineAssina.h"
#include "trialbalance/impressao/ImpressaoBalancete.h"
#include "trialbalance/inconsistencias/ui/PaginaValidacoes.h"
#include "trialbalance/razao/FrmRazao.h"
#include "trialbalance/relatorios/Layouts.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"

#include <QDateTime>

#include <memory>

namespace voxa::trialbalance {

namespace {

// The three positions in their order; an unset one stays empty so the
// others keep their places on the page.
impressao::LinhasAssinatura linhasDe(const assinaturas::AssinaturasImpressao& a) {
    impressao::LinhasAssinatura linhas;
    for (const auto& p : {a.esquerda, a.centro, a.direita})
        linhas.append(p.value_or(assinaturas::LinhaAssinatura{}));
    return linhas;
}

} // namespace

void montaTelaBalancete(ui::TfrmBalanceteAUDESP& janela, db::Connection& con, TDM& dm,
                        const OpcoesTelaBalancete& opcoes) {
    razao::ligaRazao(janela, con, [&dm, login = opcoes.login](razao::TFrmRazao& r) {
        r.dm = &dm;
        r.login = login;
    });

    auto* validacoes = new inconsistencias::ui::PaginaValidacoes(janela, con); // child of the window
    validacoes->PCASP_OBJ = opcoes.PCASP_OBJ;
    validacoes->cnpjsDocumentoSeis = opcoes.cnpjsDocumentoSeis;

    // imp.executor is copied into the two callbacks below, so the window has to set it before it
    // calls preparaImpressao, as BitBtn3Click does.
    janela.preparaImpressao = [&janela, &con, &dm, login = opcoes.login](impressao::ImpressaoBalancete& imp) {
        imp.dm = &dm;
        // Their reads through the print's executor (the window's worker).
        imp.assinaturas = [&janela, &con, executor = imp.executor](int entidade) {
            // Entity 0 is passed as an empty code, 12 as "12".
            const QString codigo = entidade == 0 ? QString() : QString::number(entidade);
            return linhasDe(assinaturas::verificaAssinaturas(
                executor, con, codigo, [&] { assinaturas::TFDefineAssina(con, &janela).exec(); }));
        };
        imp.rodape = [&con, login, executor = imp.executor] {
            // The holder is shared with the job, which fills it; a failed read and a stamp not
            // asked for both give an empty footer text.
            auto c = std::make_shared<std::optional<relatorios::CarimboRodape>>();
            const QDateTime agora = QDateTime::currentDateTime();
            if (!db::executaTrabalho(executor, con, db::TipoDeTrabalho::Leitura,
                                     [c, agora, login](db::Connection& k) {
                                         *c = relatorios::carimboRodape(k, agora, login);
                                     }))
                return QString();
            return *c ? (*c)->dataHora + QStringLiteral("   ") + (*c)->usuario : QString();
        };
    };
}

} // namespace voxa::trialbalance
