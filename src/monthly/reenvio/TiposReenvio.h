// The cadastre types whose records can be marked for resend in a month, in
// the order of the window's type list, and the nine staging tables of other
// entities' cadastros files with their captions.
#pragma once

#include "lookups/Cadastros.h"

#include <QString>
#include <QStringList>

#include <array>

namespace voxa::monthly::reenvio {

struct TipoReenvio {
    const char* item;          // the text of the type list (UTF-8)
    const char* tabela;        // the marked table
    QStringList chave;         // the table's key columns
    QStringList chaveLista;    // the same key as the list names its columns
    const char* colunasLista;  // the list's select list (alias A)
    const char* juncaoLista;   // joins of the list ("" for none)
    const char* ordemLista;    // the list's order
    const char* filtroTodos;   // extra condition of mark-all on alias A ("" for none)
    const char* perguntaTodos; // the mark-all question, the status follows (UTF-8)
};

inline constexpr int kTiposReenvio = 8;
// The types are the cadastres the lookups find.
using IndiceTipo = pesquisas::TipoCadastro;
using enum pesquisas::TipoCadastro;

// The eight types, by the index of the type list.
const std::array<TipoReenvio, kTiposReenvio>& tiposReenvio();

// The staging tables, in the order of the window's type list.
struct TabelaPreparada {
    const char* item; // UTF-8
    const char* tabela;
};
inline constexpr int kTabelasPreparadas = 9;
const std::array<TabelaPreparada, kTabelasPreparadas>& tabelasPreparadas();
// True for one of the nine names.
bool tabelaPreparadaValida(const QString& tabela);

} // namespace voxa::monthly::reenvio
