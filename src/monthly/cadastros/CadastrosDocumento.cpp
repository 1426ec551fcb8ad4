// Filling the cadastros contábeis document.
#include "monthly/cadastros/CadastrosDocumento.h"

#include "layouts/monthly/SchemaNames.h"

namespace voxa::monthly::cadastros {

// Starts the document with its Descritor filled from the caller's data, and writes identifications
// into it afterwards. A type code is first mapped to an element kind by elementoDoTipo; the
// escreveIdentificacao overloads then pick the matching XML element from that kind and fill its
// Tipo and Numero.
cc::DocumentoCadastrosContabeis novoDocumentoCadastros(int anoSchema, const DescritorCadastros& d) {
    auto doc = cc::NewCadastrosContabeis(layouts::cadastrosContabeisSchemaName(anoSchema));
    const auto descritor = doc.root().Get_Descritor();
    descritor.Set_AnoExercicio(d.anoExercicio);
    descritor.Set_TipoDocumento(QStringLiteral("CADASTROS-CONTABEIS"));
    descritor.Set_Entidade(d.entidade);
    descritor.Set_Municipio(d.municipio);
    descritor.Set_DataCriacaoXML(d.dataCriacao);
    return doc;
}

// Surrounding blanks are ignored, but the match is otherwise exact: " 02 " gives CPF, while "2",
// an empty code or an unlisted one falls through to InscricaoGenerica.
ElementoIdentificacao elementoDoTipo(const QString& tipo) {
    const QString t = tipo.trimmed();
    if (t == QLatin1String("01")) return ElementoIdentificacao::CNPJ;
    if (t == QLatin1String("02")) return ElementoIdentificacao::CPF;
    if (t == QLatin1String("03")) return ElementoIdentificacao::IdentificacaoEspecial;
    return ElementoIdentificacao::InscricaoGenerica;
}

namespace {
// Tipo is written as it stands in id, without the trimming elementoDoTipo applies.
template <typename E> void preenche(const E& e, const Identificacao& id) {
    e.Set_Tipo(id.tipo);
    e.Set_Numero(id.numero);
}
} // namespace

// The element follows id.elemento alone; id.tipo is not checked against it here.
void escreveIdentificacao(const cc::TXMLIdentificacao_t_gen& e, const Identificacao& id) {
    switch (id.elemento) {
    case ElementoIdentificacao::CNPJ:
        return preenche(e.Get_CNPJ(), id);
    case ElementoIdentificacao::CPF:
        return preenche(e.Get_CPF(), id);
    case ElementoIdentificacao::IdentificacaoEspecial:
        return preenche(e.Get_IdentificacaoEspecial(), id);
    case ElementoIdentificacao::InscricaoGenerica:
        return preenche(e.Get_InscricaoGenerica(), id);
    }
}

void escreveIdentificacao(const cc::TXMLIdentificacaoIndividual_t_gen& e, const Identificacao& id) {
    switch (id.elemento) {
    case ElementoIdentificacao::CNPJ:
        return preenche(e.Get_CNPJ(), id);
    case ElementoIdentificacao::CPF:
        return preenche(e.Get_CPF(), id);
    // Both kinds share one element here, so only the Tipo written still tells them apart.
    case ElementoIdentificacao::IdentificacaoEspecial:
    case ElementoIdentificacao::InscricaoGenerica:
        return preenche(e.Get_IdentificacaoEspecial(), id);
    }
}

} // namespace voxa::monthly::cadastros
