// The small municipality of the documento fiscal and pagamento tests: the
// prefeitura (entity 1, court code 123) with liquidações of both document
// kinds reached through a contract and through an empenho's own ajuste,
// payments with and without the social-security withholding, records whose
// prerequisite was not sent, and the câmara's (entity 2) records.
#pragma once

#include "TestDatabase.h"

#include <QString>
#include <vector>

namespace voxa::test {

// The fixture rows (see FixtureDocumentoPagamento.cpp); `extra` runs after them.
TestDatabase bancoDocumentoPagamento(const QString& extra = {});

// A record's key and its send marker ("S", "X" ...) with its date
// ("YYYY-MM-DD", empty when null).
struct Marcador {
    int pkemp = 0;
    int numsub = 0;
    QString marcador;
    QString data;
    friend bool operator==(const Marcador&, const Marcador&) = default;
};
void PrintTo(const Marcador& m, std::ostream* os);

// The markers of `tabela` ("VIEWLIQ", "NOTA", "VIEWLIQ_DOCFISCAL", "DESSUB")
// in column `coluna` with its date column, every row in key order.
std::vector<Marcador> marcadores(db::Connection& con, const QString& tabela, const QString& coluna,
                                 const QString& colunaData);

} // namespace voxa::test
