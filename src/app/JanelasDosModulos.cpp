#include "app/JanelasDosModulos.h"

#include "monthly/ui/FrmMensais.h"
#include "planning/ui/FrmInicial.h"
#include "procurement/ui/FrmLicitacao.h"
#include "tools/XmlEditForm.h"
#include "tools/ui/FrmAtualizarPrefixos.h"

namespace voxa::app {

ui::Janelas janelasDosModulos() {
    ui::Janelas j = ui::Janelas::padrao();
    j.mensais = monthly::ui::criarTfrmmensais;
    j.planejamento = planning::ui::criarTfrminicial;
    j.licitacao = procurement::ui::criarTFrmLicitacao;
    j.xmlEdit = tools::criarTFormXmlEdit;
    j.prefixos = tools::ui::criarTfrmAtualizarPrefixosComArqAnt;
    return j;
}

} // namespace voxa::app
