// The walk over a cadastros contábeis document the program built, to stage
// the file it writes from it without reading that file back: as the walk of
// the load (PercursoImportacao.h) over the saved file, the root is checked,
// the header gives the exercise and the entity, and every record of
// ListaCadastros goes, in document order, to the record mapping
// (MapeamentoTabela.h) with the values the file holds for it: the writer's
// fix-ups and look-alikes (valorNoArquivo) taken, and each element's line
// in the file counted as the serialiser lays the lines out. A month
// generated here then stages exactly what loading its file stages.
//
//   XmlFileWriter w(caminho, tipo); w.addDocument(doc); w.prepare();
//   PercursoDocumento(escolha, consulta, mapeamento).percorre(doc, tipo);
#pragma once

#include "core/writer/TipoGravacao.h"
#include "import/MapeamentoTabela.h"
#include "import/PercursoImportacao.h"

namespace voxa::xml {
class Document;
}

namespace voxa::importacao {

class PercursoDocumento {
public:
    // `escolha`: a cadastros load (the entity, month and exercise the rows
    // are staged under).
    PercursoDocumento(const EscolhaImportacao& escolha, ConsultaImportacao& consulta,
                      MapeamentoTabela& mapeamento);

    // `documento` as the writer of kind `tipo` saves it. Throws
    // FalhaImportacao as the walk of the saved file would (a root of
    // another kind, a header without its exercise or entity, a value its
    // column cannot take), RegistroRecusado and the mapping's failures.
    ResumoPercurso percorre(const xml::Document& documento, const TipoGravacao& tipo);

private:
    // The walk of the load, whose steps on the root and the header this one
    // takes (a record of cadastros holds no header element).
    PercursoImportacao percurso_;
    MapeamentoTabela& mapeamento_;
};

} // namespace voxa::importacao
