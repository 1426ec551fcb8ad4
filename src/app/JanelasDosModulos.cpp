/*
 * Fills the table of functions through which the main window opens the other windows. It starts
 * from the defaults and replaces the entries of the subsystems, so an entry not assigned here
 * keeps its default.
 */
#include "app/JanelasDosModulos.h"

#include "import/ui/FrmCarregaXML.h"
#include "monthly/ui/FrmMensais.h"
#include "planning/ui/FrmInicial.h"
#include "prefixes/ui/FrmAtualizarPrefixos.h"
#include "procurement/ui/FrmLicitacao.h"
#include "viewer/XmlEditForm.h"

namespace voxa::app {

ui::Janelas janelasDosModulos() {
    ui::Janelas j = ui::Janelas::padrao();
    // The monthly window opens the import window in its three modes.
    monthly::ui::ImportacaoMensal carga;
    carga.comum = [](QWidget* dono) {
        importacao::ui::abreCarregaXml(dono, importacao::ui::ModoCarga::Comum);
    };
    carga.anterior = [](QWidget* dono) {
        importacao::ui::abreCarregaXml(dono, importacao::ui::ModoCarga::ExercicioAnterior);
    };
    // Only this mode passes on the caller's connection, as a borrowed pointer.
    carga.cadastros = [](QWidget* dono, db::Connection& con) {
        importacao::ui::abreCarregaXml(dono, importacao::ui::ModoCarga::Cadastros, {.conexao = &con});
    };
    // carga is captured by copy because the function outlives this call.
    j.mensais = [carga] { return monthly::ui::criarTfrmmensais(carga); };
    j.planejamento = planning::ui::criarTfrminicial;
    j.licitacao = procurement::ui::criarTFrmLicitacao;
    j.xmlEdit = tools::criarTFormXmlEdit;
    j.prefixos = tools::ui::criarTfrmAtualizarPrefixosComArqAnt;
    return j;
}

} // namespace voxa::app
