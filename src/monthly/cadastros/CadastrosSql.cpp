// The catalogue of the cadastros contábeis statements.
#include "monthly/cadastros/CadastrosSql.h"

namespace voxa::monthly::cadastros::sql {

db::SqlCatalog catalogo() {
    db::SqlCatalog c;
    // The conditions are left at their empty defaults, so "%1" and "%2" vanish and the text must
    // still be valid SQL without them.
    const auto add = [&c](const char* nome, const char* texto) {
        c.push_back({QStringLiteral("voxa"), QString::fromLatin1(nome), comCondicoes(texto)});
    };
// The macro turns the constant's own identifier into the entry's name. A statement added to the
// header enters the catalogue only when it is also listed here.
#define VOXA_ENTRADA(n) add(#n, n)
    VOXA_ENTRADA(AplicacaoMes);
    VOXA_ENTRADA(AplicacaoReenvio);
    VOXA_ENTRADA(DomicilioMes);
    VOXA_ENTRADA(DomicilioMesContaTce);
    VOXA_ENTRADA(DomicilioReenvio);
    VOXA_ENTRADA(FornecedoresSemNomeAlgum);
    VOXA_ENTRADA(FornecedoresSemNomeConta);
    VOXA_ENTRADA(FornecedoresSemNomeApaga);
    VOXA_ENTRADA(FornecedorMes);
    VOXA_ENTRADA(FornecedorReenvio);
    VOXA_ENTRADA(HistoricoMes);
    VOXA_ENTRADA(HistoricoReenvio);
    VOXA_ENTRADA(ConvenioMes);
    VOXA_ENTRADA(ConvenioReenvio);
    VOXA_ENTRADA(ContratoMes);
    VOXA_ENTRADA(ContratoReenvio);
    VOXA_ENTRADA(AditivoConvenioMes);
    VOXA_ENTRADA(AditivoConvenioReenvio);
    VOXA_ENTRADA(AditivoContratoMes);
    VOXA_ENTRADA(AditivoContratoReenvio);
    VOXA_ENTRADA(Configuracao);
#undef VOXA_ENTRADA
    // Here "%1" is the table name, and "%2" gets the condition for one entity, so each entry has
    // three parameters: month, exercise and entity.
    for (const char* tabela : TabelasPreparadas)
        c.push_back({QStringLiteral("voxa"), QStringLiteral("Preparadas ") + QString::fromLatin1(tabela),
                     comCondicoes(Preparadas, QString::fromLatin1(tabela), foraDasEntidades(1))});
    return c;
}

} // namespace voxa::monthly::cadastros::sql
