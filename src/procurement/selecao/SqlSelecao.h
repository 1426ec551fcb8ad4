// The SQL of the record selection: the eight lists, the checks and cascades
// of the unlocks. Every value is a parameter; the marker statements
// themselves are built from the registry (SqlMarcadores.h).
//
// Fixed against the plain reading of the lists: the ajuste and registro de
// obra lists show the lowest contract code or empenho number of an ajuste
// (an ajuste with two contracts gave a sub-select of two rows); the
// execução list reaches its empenho through one sub-select, so an ajuste
// with several empenhos or contracts still gives one row per execução; the
// empenho list takes licitações whose GERA_CONTRATO_TCE is 'S' or empty; a
// licitação belongs to the entity of CADLICITACAO.EMPRESA.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QString>

namespace voxa::procurement::selecao::sql {

QString listaLicitacao();
QString listaAjuste();
QString listaEmpenho();
QString listaRegistroObra();
QString listaAditivo();
// Parameter: the entity.
QString listaExecucao();
QString listaDocumentoFiscal();
QString listaPagamento();

// ---- Checks of the unlocks: a row found refuses ---------------------------
// NLICITACAO.
QString ajustesEnviadosDaLicitacao();
// CODAJUSTE, entity.
QString aditamentosEnviadosDoAjuste();
// CODAJUSTE (through the contracts of the ajuste; through its own empenhos).
QString liquidacoesEnviadasDoAjustePorContrato();
QString liquidacoesEnviadasDoAjustePorEmpenho();
// CODAJUSTE, entity: empenhos sent by themselves, not with their contract.
QString empenhosEnviadosDoAjuste();
// PKEMP.
QString liquidacoesEnviadasDoEmpenho();
// ID of the execução, twice: sent notas or other fiscal documents.
QString documentosEnviadosDaExecucao();
// PKEMP, NUMSUB of the liquidação.
QString pagamentosEnviadosDoDocumento();

// The exercise year of the settings row (CADCLI.MEXER).
QString exercicio();

// PKEMP, NUMSUB twice: the fiscal documents (notas and others) of a
// liquidação.
QString documentosDaLiquidacao();

// ---- Cascades of the unlocks ---------------------------------------------
// CODAJUSTE: empenhos sent with a contract of the ajuste ('C').
QString reabreEmpenhosDosContratos();
// CODAJUSTE: empenhos sent as the ajuste's own instrument ('E').
QString reabreEmpenhosDoAjuste();
// CONTRATO, TERMO: empenhos sent with the term ('A').
QString reabreEmpenhosDoAditivo();
// ID: every liquidação of the execução.
QString reabreLiquidacoesDaExecucao();
// PKEMP, NUMSUB: the notas and other fiscal documents of the liquidação.
QString reabreNotas();
QString reabreOutrosDocumentos();

// Every statement of this file and of SqlMarcadores.h, for the test that
// prepares them all.
db::SqlCatalog catalogo();

} // namespace voxa::procurement::selecao::sql
