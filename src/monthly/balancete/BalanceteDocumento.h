// Filling the balancete contábil document: the descriptor of the package
// and one MovimentoMensal item per account row, amounts as "0.00" with the
// natures of the opening and closing balances.
#pragma once

#include "layouts/monthly/BalanceteContabil.h"
#include "monthly/balancete/BalanceteConsultas.h"

#include <QDate>
#include <QString>

namespace voxa::monthly::balancete {

struct DescritorBalancete {
    QString anoExercicio; // CADCLI.MEXER
    QString tipoTexto;    // "BALANCETE-ISOLADO" / "BALANCETE-CONJUNTO"
    int entidade = 0;     // the AUDESP code of the entity
    QString municipio;    // the SIAFI code
    QDate dataCriacao;
    int mes = 0; // 1 .. 14
};

// A new document for the layout year and month, with its descriptor filled.
layouts::balancete::DocumentoBalanceteContabilGeral novoDocumentoBalancete(int anoSchema,
                                                                           const DescritorBalancete& d);

// Adds the item of one row at the end of the document.
void adicionaMovimento(const layouts::balancete::TXMLBalanceteContabilGeral_t& raiz,
                       const LinhaBalancete& linha);

} // namespace voxa::monthly::balancete
