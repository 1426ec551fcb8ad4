// The writer's kinds as the tests give them: "_14" comes with the record
// elements a closing month's conta-corrente file suffixes; every other kind
// has none.
#pragma once

#include "core/writer/TipoGravacao.h"

#include <QStringList>

namespace voxa::teste {

// Supplies the record names that tipoDeTeste hands to TipoGravacao for kind "_14", so a test
// builds the writer and the value it expects from one list. The names carry no namespace prefix.
// EmissaoEmpenho must stay here: it is the one name the fuzz test of the general fix-ups also
// gives its random elements, so without it no element there would bear a listed name.
inline const QStringList& registrosDoMes14() {
    // Built on the first call and kept until the program ends, which is what makes returning a
    // reference valid. As the function is inline, the test files that include this header share
    // one list.
    static const QStringList nomes = {QStringLiteral("DisponibilidadeFinanceira"),
                                      QStringLiteral("DomicilioBancario"),
                                      QStringLiteral("CredorFornecedor"),
                                      QStringLiteral("IdentificadorReceitas"),
                                      QStringLiteral("ReceitaArrecadar"),
                                      QStringLiteral("PrevisaoReceitaOrcamentaria"),
                                      QStringLiteral("DotacaoOrcamentaria"),
                                      QStringLiteral("AlteracaoDotacaoOrcamentaria"),
                                      QStringLiteral("EmissaoEmpenho"),
                                      QStringLiteral("ReforcoEmpenho"),
                                      QStringLiteral("AnulacaoEmpenho"),
                                      QStringLiteral("CronogramaDesembolsoMensal"),
                                      QStringLiteral("VencimentoEmpenho"),
                                      QStringLiteral("InscricaoRPNaoProcessado"),
                                      QStringLiteral("PagamentoEmpenho"),
                                      QStringLiteral("CancelamentoRP"),
                                      QStringLiteral("ArrecadacaoDiaria"),
                                      QStringLiteral("ConcessaoAdiantamentos"),
                                      QStringLiteral("UtilizadoAdiantamentos"),
                                      QStringLiteral("DevolucaoAdiantamentos"),
                                      QStringLiteral("ConcessaoConvenios"),
                                      QStringLiteral("RecebimentoConvenios"),
                                      QStringLiteral("QuitacaoConvenios"),
                                      QStringLiteral("Contratos"),
                                      QStringLiteral("PreEmpenho"),
                                      QStringLiteral("DotacaoUtilizada"),
                                      QStringLiteral("EmpenhoEmitido"),
                                      QStringLiteral("LiquidacaoEmpenho"),
                                      QStringLiteral("OrgaoRecebedor"),
                                      QStringLiteral("TransferenciaPrevidenciaria"),
                                      QStringLiteral("OrgaoConcessor"),
                                      QStringLiteral("CronogramaTransferenciasFinanceiras"),
                                      QStringLiteral("CronogramaTransferenciasPrevidenciarias"),
                                      QStringLiteral("AntecipacaoReceitaOrcamentaria")};
    return nomes;
}

// The match is exact and case-sensitive: "_14" takes the list, while "_13", "LIC_REG_NAO" and a
// null QString fall through to the constructor with the kind alone. Each call builds a new
// TipoGravacao, so a test may call it once for the writer and again for corrigeLinhaXml and get
// equal rules from both.
inline TipoGravacao tipoDeTeste(const QString& kind) {
    if (kind == QLatin1String("_14")) return TipoGravacao(kind, registrosDoMes14());
    return TipoGravacao(kind);
}

} // namespace voxa::teste
