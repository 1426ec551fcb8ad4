// The one classification of a supplier's stored CPF/CNPJ by its number of
// digits, shared by the monthly files that read a supplier's document (the
// creditors and parties of the cadastros contábeis file, the payment texts
// of the bank reconciliation), so that no two judge the same document
// differently. The files read the documents in this form; the family's
// supplier table is never rewritten by a generation.
//
// Fewer than 10 digits is no document (the file identifies the supplier by
// its own code); 10 to 13 digits is a CPF, valid with exactly 11; 14 or
// more is a CNPJ, valid with exactly 14.
#pragma once

#include <QString>

namespace voxa::monthly {

enum class ClasseDocumento { SemDocumento, Cpf, Cnpj };

struct Documento {
    ClasseDocumento classe = ClasseDocumento::SemDocumento;
    QString digitos;
    bool valido = false; // an 11-digit CPF or a 14-digit CNPJ

    // The masked form ("123.456.789-01", "12.345.678/0001-99") of a valid
    // document; empty for any other.
    QString mascarado() const;
    // The number the court's file carries: a CPF padded to 11 digits, a
    // CNPJ to 14 (a longer one unchanged), no document its digits.
    QString numeroXml() const;
};

Documento classificaDocumento(const QString& texto);

// A stored document as the files show it in a text: the masked form of a
// valid CPF or CNPJ, any other document as stored.
QString documentoClassificado(const QString& texto);

} // namespace voxa::monthly
