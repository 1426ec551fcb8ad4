// The rows every result set of the process has handed to its reader so far
// (each row ResultSet::next() answered true for), whatever attachment
// fetched them. A benchmark reads it before and after a piece of work to
// count the rows that work fetched.
#pragma once

namespace voxa::db {

long long linhasBuscadas();

} // namespace voxa::db
