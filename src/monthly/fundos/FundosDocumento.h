// Filling the two investment-fund documents: the descriptor, one record per
// fund of the cadastre (inclusion or alteration) and one FundoInvestimento
// per movement. The checks of a row come back as error lines; the record is
// written all the same.
#pragma once

#include "layouts/monthly/CadastroFundosInvestimento.h"
#include "layouts/monthly/FundosInvestimento.h"
#include "monthly/fundos/FundosConsultas.h"

#include <QDate>
#include <QStringList>
#include <cstdint>

namespace voxa::monthly::fundos {

struct DescritorFundos {
    int exercicio = 0;
    int entidade = 0; // the court code of the run's entity
    QString municipio;
    QDate dataCriacao;
    int mes = 0;
};

layouts::cadastrofundos::DocumentoCadastrosFundosInvestimento novoDocumentoCadastro(int anoSchema,
                                                                                    const DescritorFundos& d);
layouts::fundos::DocumentoFundosInvestimento novoDocumentoMovimento(int anoSchema, const DescritorFundos& d);

// Appends the fund's record ('I' inclusion, 'A' alteration) and answers the
// error lines of its checks; a row of another send type adds no record and
// one error line.
QStringList adicionaFundo(const layouts::cadastrofundos::TXMLCadastrosFundosInvestimento_t& raiz,
                          const FundoCadastro& f);
QStringList adicionaMovimento(const layouts::fundos::TXMLFundosInvestimento_t& raiz, const MovimentoFundo& m);

} // namespace voxa::monthly::fundos
