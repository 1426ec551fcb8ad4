// The mapping that knows no record (see RegistrosDesconhecidos.h).
#include "import/RegistrosDesconhecidos.h"

#include <stdexcept>

namespace voxa::importacao {

namespace {

// Fails every record the same way: cadastro, contaCorrente, saldo and gravaSaldo do nothing but
// call it, and the exception leaves through them to their caller. Being [[noreturn]], it lets
// contaCorrente promise an int and still end without a return statement.
[[noreturn]] void desconhecido() {
    throw std::runtime_error(
        "registro não reconhecido por esta versão do módulo (sem mapeamento de registros)");
}

} // namespace

void MapeamentoDesconhecido::cadastro(const xmlNode*, const QString&, const ColunasDoPercurso&) {
    desconhecido();
}

int MapeamentoDesconhecido::contaCorrente(const xmlNode*, const TipoContaCorrente&,
                                          const ColunasDoPercurso&) {
    desconhecido();
}

void MapeamentoDesconhecido::saldo(const xmlNode*, LinhaSaldo&) {
    desconhecido();
}

void MapeamentoDesconhecido::gravaSaldo(const LinhaSaldo&, int, const QString&) {
    desconhecido();
}

} // namespace voxa::importacao
