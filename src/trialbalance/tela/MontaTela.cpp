#include "MontaTela.h"

#include "trialbalance/assinaturas/Assinaturas.h"
#include "trialbalance/assinaturas/FDefineAssina.h"
#include "trialbalance/impressao/ImpressaoBalancete.h"
#include "trialbalance/inconsistencias/ui/PaginaValidacoes.h"
#include "trialbalance/razao/FrmRazao.h"
#include "trialbalance/relatorios/Layouts.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"

#include <QDateTime>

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

    janela.preparaImpressao = [&janela, &con, &dm, login = opcoes.login](impressao::ImpressaoBalancete& imp) {
        imp.dm = &dm;
        imp.assinaturas = [&janela, &con, &dm](int entidade) {
            const QString codigo = entidade == 0 ? QString() : QString::number(entidade);
            return linhasDe(assinaturas::VERIFICA_ASSINATURAS(
                dm, codigo, [&] { assinaturas::TFDefineAssina(con, &janela).exec(); }));
        };
        imp.rodape = [&con, login] {
            const auto c = relatorios::carimboRodape(con, QDateTime::currentDateTime(), login);
            return c ? c->dataHora + QStringLiteral("   ") + c->usuario : QString();
        };
    };
}

} // namespace voxa::trialbalance
