// The rows every result set of the process has handed to its reader so far
// (each row ResultSet::next() answered true for), and the statements the
// process has prepared so far (each Statement made, whatever runs it:
// Transaction::execute and scalar make one too), whatever attachment
// fetched or prepared them. A benchmark or a test reads them before and
// after a piece of work to count the rows that work fetched and the
// statements it prepared.
#pragma once

namespace voxa::db {

long long linhasBuscadas();
long long comandosPreparados();

} // namespace voxa::db
