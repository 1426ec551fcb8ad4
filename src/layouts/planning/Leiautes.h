// What the planning layouts share beyond their element types: the table of
// the planning documents (the layout-name setting, the root and the document
// kind each writer gives its header) and the header every document starts
// with. The amounts ("0.00") and the quantities (the exact value's shortest
// text, "0" when empty) are written by the bindings' M and Q kinds, through
// the court formats of core/base/FormatoXml.h.
//
//   auto doc = cadastro::NewCadastroPlanejamento(ctx.esquema);
//   const auto d = doc->Get_Descritor();
//   preencheDescritor(d, {ano, leiaute(Peca::Cadastro).tipoDocumento, entidade, municipio, dia});
//   d.Set_CicloOrcamento(u"3"_s);   // a variant's extra elements come after
#pragma once

#include <QDate>
#include <QString>

namespace voxa::layouts::planejamento {

enum class Peca { Cadastro, LdoInicial, LoaInicial, PpaAtualizado, LdoAtualizada, LoaAtualizada };

struct Leiaute {
    const char* variavel;      // the layout-name setting, e.g. "SCHEMA_CADASTRO_PLANEJAMENTO"
    const char* raiz;          // the root element
    const char* tipoDocumento; // gen:TipoDocumento
};

const Leiaute& leiaute(Peca peca);

// The five elements every header variant starts with.
struct Cabecalho {
    int anoExercicio = 0;
    QString tipoDocumento;
    int entidade = 0; // the entity's court code; 0 when it has none
    QString municipio;
    QDate dataCriacao;
};

// Writes the common header into any layout's copy of the header type, in the
// layout's order; the variant's extra elements are set afterwards, so they
// always follow gen:DataCriacaoXML.
template <class Descritor> void preencheDescritor(const Descritor& d, const Cabecalho& c) {
    d.Set_AnoExercicio(c.anoExercicio);
    d.Set_TipoDocumento(c.tipoDocumento);
    d.Set_Entidade(c.entidade);
    d.Set_Municipio(c.municipio);
    d.Set_DataCriacaoXML(c.dataCriacao);
}

} // namespace voxa::layouts::planejamento
