// The regular licitações of the small municipality (over the direct
// contractings of FixtureLicitacao.h, which this file leaves out): a
// concorrência of goods with inverted phases, bidders of the three kinds,
// edital publications and guarantee, two commissions, certificates,
// indices and appeals; a convite of works with an invitee that did not take
// part; a pregão eletrônico of IT without bidders; a deserted tomada de
// preços. `extra` runs after the rows.
#pragma once

#include "TestDatabase.h"

#include <QString>
#include <vector>

namespace voxa::test {

TestDatabase bancoLicitacaoRegular(const QString& extra = {});

// The licitações the file takes, in file order.
inline const std::vector<int> kRegulares{500, 501, 502, 503};

} // namespace voxa::test
