// The conta-corrente record types of the monthly contas-correntes file, one
// entry each: the court's type number, the element that marks its records
// in the file, its staging table, the binding list that writes its items,
// and the kinds of file in which the writer renames its element. The
// staging-table checks of the closing months, the writer's renames, the
// progress of a run and the generators all read this one list.
//
// A new type is one entry here plus its generator; a type that renames
// further elements in some kind of file says so in its entry.
//
//   for (const TipoContaCorrente& t : tiposContaCorrente())
//       sql = QStringLiteral("SELECT ... FROM ") + t.tabela;
#pragma once

#include "core/writer/TipoGravacao.h"

#include <QString>
#include <QStringList>
#include <span>

namespace voxa {

struct TipoContaCorrente {
    int numero;           // the court's type number (1 .. 35, there is no 13)
    const char* marcador; // element of its records, e.g. "DisponibilidadeFinanceira"
    const char* tabela;   // staging table, e.g. "ADP_CCR_DISPONIBILIDADE"
    const char* lista;    // binding type of its list items, e.g. "CC_DisponibilidadeFinanceira_t"
    bool renomeia13;      // the writer suffixes the element in "_13" files
    bool renomeia14;      // ... and in "_14" files

    QString marcadorTexto() const { return QString::fromLatin1(marcador); }
    QString tabelaTexto() const { return QString::fromLatin1(tabela); }
    // Whether the writer suffixes the element in files of `tipoArquivo`.
    bool renomeiaEm(const QString& tipoArquivo) const;
};

// Every record type, in type-number order (the order of the file).
std::span<const TipoContaCorrente> tiposContaCorrente();

// The type of a number, or nullptr.
const TipoContaCorrente* tipoContaCorrente(int numero);

// The element names the writer suffixes in files of `tipoArquivo`, in order.
const QStringList& marcadoresRenomeados(const QString& tipoArquivo);

// How the writer writes a monthly file of `tipoArquivo` ("", "_13", "_14"):
// the kind with the record elements it suffixes.
TipoGravacao tipoGravacaoMensal(const QString& tipoArquivo);

} // namespace voxa
