// Filling the cadastros contábeis document: a new document with its
// descriptor, the identification elements of a party, and the record of
// what was written so that a staged row equal to a written one is not
// written again.
#pragma once

#include "layouts/monthly/CadastrosContabeis.h"

#include <QDate>
#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <unordered_set>
#include <utility>

namespace voxa::monthly::cadastros {

namespace cc = layouts::cadastroscontabeis;

struct DescritorCadastros {
    int anoExercicio = 0;
    int entidade = 0;  // court code of the entity
    QString municipio; // SIAFI code
    QDate dataCriacao;
};

cc::DocumentoCadastrosContabeis novoDocumentoCadastros(int anoSchema, const DescritorCadastros& d);

// Which identification element a party gets.
enum class ElementoIdentificacao { CNPJ, CPF, IdentificacaoEspecial, InscricaoGenerica };

struct Identificacao {
    ElementoIdentificacao elemento = ElementoIdentificacao::IdentificacaoEspecial;
    QString tipo;
    QString numero;
};

// The element of a staged kind code: "01" CNPJ, "02" CPF, "03" special
// identification, any other a generic registration.
ElementoIdentificacao elementoDoTipo(const QString& tipo);

void escreveIdentificacao(const cc::TXMLIdentificacao_t_gen& e, const Identificacao& id);
void escreveIdentificacao(const cc::TXMLIdentificacaoIndividual_t_gen& e, const Identificacao& id);

// The items already written, by kind and the values that identify them
// (compared as tuples of values).
class Escritos {
public:
    // True the first time a key is seen.
    bool registra(const QString& tipo, const QStringList& chave) {
        return chaves_.insert({tipo, chave}).second;
    }
    bool contem(const QString& tipo, const QStringList& chave) const {
        return chaves_.contains({tipo, chave});
    }

private:
    using Chave = std::pair<QString, QStringList>;
    struct Espalha {
        std::size_t operator()(const Chave& c) const { return qHashMulti(0, c.first, c.second); }
    };
    // Hashed: a month of a large municipality writes a hundred thousand
    // histories, each looked up once.
    std::unordered_set<Chave, Espalha> chaves_;
};

} // namespace voxa::monthly::cadastros
