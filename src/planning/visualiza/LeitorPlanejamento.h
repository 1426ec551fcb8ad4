// Reading a generated planning file (updated PPA, initial LOA, updated LOA)
// into tables for the planning file viewer. The file is read with the safe
// reader (its bytes are never written; a DOCTYPE, a file that is not
// well-formed or too large is refused with a Portuguese message), and its
// elements are recognised by namespace URI and local name:
//   - the document is one record; repeated elements (programs, indicators,
//     actions, revenue rows, laws, budget alterations) become nested tables
//     named by the element, one record per element;
//   - single child groups (Descritor, the contents, the summary, the budget
//     entity, Receita, QuadroAnexo18) are flattened into their parent's
//     record, their attributes too; the four yearly groups MFCFAno1..4 of a
//     PPA action give fields named MFCFAno1_QuantidadeMetaFisica and so on;
//   - every value is kept as the file's text.
// Then the document type of the tab is checked.
//
//   Leitura l = lePlanejamento(caminho, DocumentoPlanejamento::PpaAtualizado);
//   if (l.erro) showWarning(*l.erro); else mostra(l.registro);
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace voxa::planning::visualiza {

struct Tabela;

struct Registro {
    // Fields in the order they first appear.
    std::vector<std::pair<QString, QString>> campos;
    std::map<QString, Tabela> tabelas;

    QString valor(const QString& campo) const;
    // The nested table of that name (an empty one when the file has none).
    const Tabela& tabela(const QString& nome) const;
};

struct Tabela {
    std::vector<Registro> registros;
};

enum class DocumentoPlanejamento { PpaAtualizado, LoaInicial, LoaAtualizada };

// The document type each tab requires, and its message when the file is of
// another kind.
QString tipoDocumentoExigido(DocumentoPlanejamento d);
QString mensagemOutroDocumento(DocumentoPlanejamento d);

struct Leitura {
    Registro registro;           // empty when erro is set
    std::optional<QString> erro; // the message for the user
};

// Reads and checks the file; a blank path gives "Informe o arquivo XML!!!".
Leitura lePlanejamento(const QString& caminho, DocumentoPlanejamento d);

// Display forms of the viewer: amounts in the Brazilian form "1.234,50"
// (two decimals, rounded half away from zero) and program codes "#0000". A
// value that is not a number is shown as written.
QString formataDinheiro(const QString& texto);
QString formataCodigoPrograma(const QString& texto);
// Quantities and indices (not amounts) in the Brazilian form with the
// decimals the file wrote: "1.25" is shown "1,25", "2.5" "2,5", "1234.50"
// "1.234,50".
QString formataDecimal(const QString& texto);

} // namespace voxa::planning::visualiza
