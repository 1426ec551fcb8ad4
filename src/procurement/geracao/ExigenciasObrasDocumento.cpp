// The document of the exigências de obras file (see ExigenciasObrasDocumento.h).
#include "procurement/geracao/ExigenciasObrasDocumento.h"

namespace voxa::procurement::geracao::obras {

namespace eo = layouts::procurement::exigenciasobras;

// The item is attached to the root first and then filled in place. Keep the order of the calls,
// since it follows the layout's order of elements.
void adicionaExigencia(const eo::TXMLExigenciasObras& raiz, const ExigenciaObra& e) {
    const eo::TXMLArrayExigenciasObras_t item = raiz.Get_ArrayExigenciasObras().Add();
    item.Set_CodigoAjuste(e.codigoAjuste);
    item.Set_ExisteRelatorioImpactoAmbiental(e.relatorioImpacto);
    item.Set_ObraContemplaExigenciasArtigosEstadual1126302(e.artigosEstadual);
    item.Set_ConstaAlvaraConstrucaoObra(e.alvara);
    // Exactly one of the two elements is written. The two answers inside the "Sim" element are
    // filled by avaliaObra only when saneamento is true, so they must not be read in the other
    // branch.
    if (e.saneamento) {
        const eo::TXMLObraRodoviariaSaneamentoSim_t sim = item.Get_ObraRodoviariaSaneamentoSim();
        sim.Set_HouveLevantamentoCondicoesFisicasAreasSelecionadas(e.condicoesFisicas);
        sim.Set_AreasSelecionadasAdotadosCriteriosTecnicosArt6IXLei866693(e.criteriosTecnicos);
    } else {
        item.Set_ObraRodoviariaSaneamentoNao(QStringLiteral("N"));
    }
    item.Set_HouvePadronizacaoTipoClasseArt11Lei866693(e.padronizacao);
    item.Set_ExisteAnotacoesResponsabilidadeTecnicaART(e.anotacoes);
    if (e.licencas.empty()) {
        item.Set_LicencaAmbientalNao(QStringLiteral("N"));
        // Leaving here keeps the "N" element and the licence list exclusive: the list is reached
        // only with at least one licence to add.
        return;
    }
    for (const LicencaArquivo& l : e.licencas) {
        const eo::TXMLLicencaAmbiental_t_tag licenca = item.Get_LicencaAmbientalSim().Add();
        // The values may be the placeholders of avaliaObra: kind 0, number "0" or the date
        // 0001-01-01.
        licenca.Set_TipoLicenciamento(l.tipo);
        licenca.Set_NumLicenca(l.numero);
        licenca.Set_DataLicenca(l.data);
    }
}

} // namespace voxa::procurement::geracao::obras
