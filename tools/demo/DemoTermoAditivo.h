// The demo's amendments ready for the termo aditivo file (see
// DemoTermoAditivo.cpp).
#pragma once

#include "DemoRows.h"

#include <QDate>
#include <QString>

namespace voxa::demo {

// The contract whose chosen amendment the file takes, as the procurement
// step made it.
struct ContratoDoTermo {
    QString contrato; // CONTRATOS.CODIGO
    QString termo;    // its amendment chosen for sending (TERMO)
    QDate dataTermo;  // that amendment's DTLAN
    int year = 0;
};

// Completes the chosen amendment (signers of both sides) and adds a second
// one of the same contract on the same day, already coded; the contract gets
// its amendment publications.
void insertTermosAditivos(Linhas& ins, const ContratoDoTermo& c);

} // namespace voxa::demo
