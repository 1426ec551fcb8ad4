// The widths of the cadastros staging columns. A staged column holds every
// value its element of the cadastros contábeis file may carry: what the
// file writes from the family's columns (their widths, the cuts the file
// makes) after the characters ISO-8859-1 lacks are replaced by their
// look-alikes, which may triple a text ("EUR" for the euro sign, "..." for
// the ellipsis). The schema scripts create the columns at these widths; a
// database made before them gets its narrower columns widened on first use,
// before an isolated month stages its file or an import loads one.
//
//   importacao::garanteLargurasDoEstagio(conexao);   // outside any transaction of the staging
#pragma once

#include <span>

namespace voxa::db {
class Connection;
}

namespace voxa::importacao {

struct LarguraEstagio {
    const char* tabela;
    const char* coluna;
    int caracteres; // the VARCHAR width the column needs at least
};

// Every cadastros staging column that a file's element may fill beyond the
// width it once had, with the width it needs.
std::span<const LarguraEstagio> largurasDoEstagio();

// Widens every column of largurasDoEstagio() that the database declares
// narrower (its character set and collation kept), each change committed on
// its own. A column another workstation widened meanwhile is fine. Throws
// (db::FbError) when a column is still narrower afterwards.
void garanteLargurasDoEstagio(db::Connection& conexao);

} // namespace voxa::importacao
