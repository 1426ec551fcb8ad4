// Pieces of work timed and counted one by one and summed: the wall and
// processor time, the instructions (where the machine counts them) and the
// statements and transactions of the data-access layer that each piece
// cost, without what runs between them (a record's transaction begun and
// committed around a pending row, a file written and renamed).
#pragma once

#include "AlternatingRuns.h"
#include "Envio.h"
#include "Instrucoes.h"
#include "core/db/LinhasBuscadas.h"

#include <QByteArray>
#include <QString>

namespace voxa::bench::pendentes {

struct Trechos {
    Sample tempo;
    long long instrucoes = 0; // -1: not available
    Contagem contagem;

    template <class F> void mede(const Instrucoes& contador, F&& trabalho) {
        const long long preparados = db::comandosPreparados(), executados = db::comandosExecutados(),
                        transacoes = db::transacoesIniciadas();
        long long n = -1;
        const Sample s = measure([&] { n = contador.de(trabalho); });
        tempo.wall += s.wall;
        tempo.cpu += s.cpu;
        instrucoes = n < 0 || instrucoes < 0 ? -1 : instrucoes + n;
        contagem.preparados += db::comandosPreparados() - preparados;
        contagem.executados += db::comandosExecutados() - executados;
        contagem.transacoes += db::transacoesIniciadas() - transacoes;
    }
};

// A text as an SQL literal, for a bare statement written by hand.
inline QByteArray literalSql(const QString& texto) {
    QString t = texto;
    return '\'' + t.replace(QLatin1Char('\''), QStringLiteral("''")).toLatin1() + '\'';
}

inline Sample soma(const Sample& a, const Sample& b) {
    return {a.wall + b.wall, a.cpu + b.cpu};
}

} // namespace voxa::bench::pendentes
