// The diário statements of a conta-corrente type: the opening and movement
// sums, the required-detail check and the closing-detail check. Each starts
// from the type's marked accounts in the chart (CONPLA_TCE) and reaches the
// diário through its account index (UG, BALCO, DATAE): the date and launch
// type are filters on those rows, written so that the optimizer does not
// trade the account index for the date or launch-type index.
//
//   std::vector<db::Value> p;
//   db::Statement st(tx, sqlSomas(tipo, periodo, &cc, p));
//   st.bindAll(p); // key..., opening C, opening D, movement C, movement D
#pragma once

#include "core/db/Firebird.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace voxa::monthly::contascorrentes {

struct ContextoCC;
struct DescricaoTipo;
struct ColunaObrigatoria;
struct PeriodoCC;

// A column name of the statements as text.
inline QString coluna(const char* c) {
    return QString::fromLatin1(c);
}

// Columns as a list: a bare name takes the prefix ("D."); an expression is
// used as written.
QString listaColunas(const std::vector<const char*>& colunas, const QString& prefixo);
// The tested value of a required column.
QString expressaoObrigatoria(const ColunaObrigatoria& c);

// The opening and movement sums of a type by its diário key in one pass,
// with their values appended to `p` (one entity when `cc` is null). After
// the key: opening credit and debit, movement credit and debit; a pair is
// NULL when no entry of its window holds the key.
QString sqlSomas(const DescricaoTipo& tipo, const PeriodoCC& periodo, const ContextoCC* cc,
                 std::vector<db::Value>& p);

// The diário rows of the type's accounts without a detail the key needs,
// in the order of their control number.
QString sqlObrigatorias(const DescricaoTipo& tipo, const PeriodoCC& periodo, const ContextoCC* cc,
                        std::vector<db::Value>& p);

// The balance of each detail group up to the closing entries.
QString sqlDetalhamento(const DescricaoTipo& tipo, const PeriodoCC& periodo, const ContextoCC* cc,
                        std::vector<db::Value>& p);

// The diário rows of the accounts marked with any of `marcas` ("%(4)%"),
// read together for several types, dated up to the month's end with every
// launch type: P.BALCO, D.DATAE, D.IE, D.DEBIT, D.CREDI, the NULL marks of
// `obrigatorias` (bit i set: the i-th is NULL; at most 62), then `chaves`.
QString sqlLeituraConjunta(const QStringList& marcas, const QStringList& chaves,
                           const QStringList& obrigatorias, const PeriodoCC& periodo, const ContextoCC* cc,
                           std::vector<db::Value>& p);

} // namespace voxa::monthly::contascorrentes
