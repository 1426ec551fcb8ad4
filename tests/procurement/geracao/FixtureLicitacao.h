// The small municipality of the licitação file tests: the prefeitura (court
// code 123) with three direct contractings marked for sending (a goods
// dispensa judged per item with quotes, credenciamento publications and
// every source of resources; a works dispensa judged globally with types of
// work, location, technical visit and quotes summed per supplier; an IT
// inexigibilidade without article with a federal convênio only), and the
// licitações the selection leaves out (a carona, one sent already, one
// still open, the câmara's).
#pragma once

#include "TestDatabase.h"

#include <QString>
#include <vector>

namespace voxa::test {

// The direct-contracting file: its check-list row and its name; the run's
// date as the markers hold it.
inline constexpr int kLinhaDispensa = 3;
inline const QString kArquivoDispensa = QStringLiteral("AUDESP4_3_DISPENSA_INEXIGIBILIDADE.XML");
inline const QString kDia = QStringLiteral("2017-07-10");

// The fixture rows; `extra` runs after them.
TestDatabase bancoDispensa(const QString& extra = {});

// The markers of a licitação: CADLICITACAO.ENVIOU_TCE, its date and CADLIC,
// and CADLIC.ENVIOTCE with its date (dates "YYYY-MM-DD", empty when null).
struct MarcadorLicitacao {
    int nlicitacao = 0;
    QString enviou, data, cadlic, enviotce, dataCadlic;
    friend bool operator==(const MarcadorLicitacao&, const MarcadorLicitacao&) = default;
};
std::vector<MarcadorLicitacao> marcadoresLicitacao(db::Connection& con, const std::vector<int>& nlicitacoes);
// The markers of licitações chosen ('X') and never sent.
inline std::vector<MarcadorLicitacao> naoEnviadas(const std::vector<int>& nlicitacoes) {
    std::vector<MarcadorLicitacao> r;
    for (int n : nlicitacoes)
        r.push_back({n, QStringLiteral("X"), {}, {}, {}, {}});
    return r;
}
void PrintTo(const MarcadorLicitacao& m, std::ostream* os);

// The caronas of the price-registration file (goods with bidders of the
// three kinds, IT without resources, works judged globally, works judged
// per item); `extra` runs after the rows.
TestDatabase bancoRegistroPreco(const QString& extra = {});
inline const std::vector<int> kCaronas{400, 401, 402, 403};
// A licitação that is not a carona, one still open, one sent already.
inline const std::vector<int> kCaronasFora{404, 405, 406};

// The direct contractings the file takes, in file order, and those it leaves out.
inline const std::vector<int> kDispensas{300, 301, 302};
inline const std::vector<int> kDispensasFora{303, 304, 305, 306};

} // namespace voxa::test
