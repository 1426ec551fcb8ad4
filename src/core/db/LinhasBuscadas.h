// The rows every result set of the process has handed to its reader so far
// (each row ResultSet::next() answered true for), and the statements the
// process has prepared so far (each Statement made, whatever runs it:
// Transaction::execute and scalar make one too), whatever attachment
// fetched or prepared them; and the statements it has run (each execute()
// and query() of one) and the transactions it has begun. A benchmark or a
// test reads them before and after a piece of work to count the rows that
// work fetched, the statements it prepared and ran, and its transactions.
#pragma once

namespace voxa::db {

long long linhasBuscadas();
long long comandosPreparados();
long long comandosExecutados();
long long transacoesIniciadas();

} // namespace voxa::db
