// A record mapping that knows no record: every record it is handed fails as
// unknown, so a load through it is refused and rolled back, never half
// applied. The import window uses it while this build has no record mapping.
#pragma once

#include "import/MapeamentoRegistros.h"

namespace voxa::importacao {

class MapeamentoDesconhecido : public MapeamentoRegistros {
public:
    void apagaCargaAnterior() override {}
    void cadastro(const xmlNode* registro, const QString& nomeRegistro,
                  const ColunasDoPercurso& colunas) override;
    int contaCorrente(const xmlNode* registro, const TipoContaCorrente& tipo,
                      const ColunasDoPercurso& colunas) override;
    void gravaContaCorrente() override {}
    void descartaContaCorrente() override {}
    void saldo(const xmlNode* filho, LinhaSaldo& linha) override;
    void gravaSaldo(const LinhaSaldo& linha, int ug, const QString& mes) override;
};

} // namespace voxa::importacao
