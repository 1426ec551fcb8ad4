// The court chart loader (see ChartLoader.h).
#include "core/session/ChartLoader.h"
#include "core/session/Sql.h"

#include "core/base/Dialogs.h"
#include "core/session/DataPacket.h"

#include <QFileInfo>

#include <array>
#include <set>

namespace voxa {

namespace {

// Text of a packet value, cut to the width of the column it goes to (a
// client dataset's text field holds no more than its size).
db::Value texto(const QVariant& v, int largura = 0) {
    // A null packet value stays a database NULL instead of turning into an empty string.
    if (v.isNull()) return db::Value();
    QString s = v.toString();
    // Width 0 means no cut, as FUNCAO is passed; with width 18 a CONTA of 20 characters keeps its
    // first 18.
    if (largura > 0 && s.size() > largura) s.truncate(largura);
    return db::Value(s);
}

} // namespace

// Each early return leaves `carregado` false and the counters at zero: another state, a chart
// already there, or a missing file.
ResultadoPlano CARREGA_PLANO_AUDESP(db::Connection& con, const QString& arquivo, const QString& estado,
                                    const QString& exercicio) {
    ResultadoPlano r;
    if (estado.trimmed().toUpper() != QLatin1String("SP")) return r;

    // The transaction opens before the count, so the emptiness test and every insert below belong
    // to the same one.
    db::Transaction tx(con);
    if (tx.scalar(dm::sql::kContasPlano).toInt64() > 0) return r;
    if (!QFileInfo::exists(arquivo)) {
        showWarning(QStringLiteral("O arquivo PLANO_AUDESP.XML não foi encontrado no caminho ") + arquivo +
                    QStringLiteral(". Atualize a o arquivo TABDEF (Definição de tabelas)!"));
        return r;
    }
    const DataPacket plano = DataPacket::load(arquivo);
    // Only CONTA and DESCR are required. Another absent column makes value() answer null, which
    // texto() passes on as NULL.
    for (const char* campo : {"CONTA", "DESCR"})
        if (plano.fieldIndex(QString::fromLatin1(campo)) < 0)
            throw DataPacketError(
                QStringLiteral("O arquivo %1 não tem o campo %2.").arg(arquivo, QString::fromLatin1(campo)));

    {
        db::Statement ins(tx, dm::sql::kNovaConta);
        for (std::size_t i = 0; i < plano.rows.size(); ++i) {
            ins.bindAll({texto(plano.value(i, QStringLiteral("CONTA")), 18),
                         texto(plano.value(i, QStringLiteral("DESCR")), 90),
                         texto(plano.value(i, QStringLiteral("NATUR")), 1),
                         texto(plano.value(i, QStringLiteral("TIPO")), 1),
                         texto(plano.value(i, QStringLiteral("SISTEMA")), 1),
                         texto(plano.value(i, QStringLiteral("CONTACORRENTE")), 50),
                         texto(plano.value(i, QStringLiteral("FUNCAO")))});
            ins.execute();
            ++r.contas;
        }
    }

    bool ok = false;
    const int ano = exercicio.trimmed().toInt(&ok);
    // A year that is not a number, or 2005 and earlier, skips the classification; the chart rows
    // above are committed all the same.
    if (ok && ano > 2005) {
        // The keys already present, read once; the rows added below join
        // them. The key parts are cut to their columns' full widths, so they
        // compare as the database compares its CHAR columns.
        using ChaveCatec = std::array<QString, 5>;
        std::set<ChaveCatec> catecs;
        {
            db::Statement st(tx, dm::sql::kChavesCatec);
            for (auto rs = st.query(); rs.next();)
                catecs.insert(
                    {rs.toString(0), rs.toString(1), rs.toString(2), rs.toString(3), rs.toString(4)});
        }
        std::set<QString> elementos;
        {
            db::Statement st(tx, dm::sql::kChavesElemento);
            for (auto rs = st.query(); rs.next();)
                elementos.insert(rs.toString(0));
        }
        db::Statement renomeia(tx, dm::sql::kRenomeiaCatec);
        // CATEC is formed by the database from the five key parts.
        db::Statement novoCatec(tx, dm::sql::kNovoCatec);
        db::Statement novoElemento(tx, dm::sql::kNovoElemento);

        for (std::size_t i = 0; i < plano.rows.size(); ++i) {
            const QString conta = plano.value(i, QStringLiteral("CONTA")).toString();
            // The nine characters checked here are what the cuts below need. "331901100" gives
            // categoria 3, grupo 1, modalidade 90, elemento 11, desdobro 00.
            if (!conta.startsWith(QLatin1Char('3')) || conta.size() < 9) continue;
            const QString categoria = conta.mid(1, 1);
            const QString grupo = conta.mid(2, 1);
            const QString modalidade = conta.mid(3, 2);
            const QString elemento = conta.mid(5, 2);
            const QString desdobro = conta.mid(7, 2);
            // Only accounts with both parts "00" are passed over; elemento 11 with desdobro 00
            // goes on.
            if (elemento == QLatin1String("00") && desdobro == QLatin1String("00")) continue;
            const QString descr = plano.value(i, QStringLiteral("DESCR")).toString();
            // The leading space counts towards the 60, so at most 59 characters of the description
            // remain.
            const db::Value nome = texto(QString(QLatin1Char(' ') + descr), 60);
            const std::vector<db::Value> chave{categoria, grupo, modalidade, elemento, desdobro};
            // One insert both tests and records the key. It fails for a key read from the table
            // and for one repeated in the packet, so a repeated account renames the row added
            // earlier and the last description stays.
            if (!catecs.insert({categoria, grupo, modalidade, elemento, desdobro}).second) {
                // The rename takes the name first and the key after it; the insert below takes the
                // key first and the name last.
                std::vector<db::Value> p{nome};
                p.insert(p.end(), chave.begin(), chave.end());
                renomeia.bindAll(p);
                renomeia.execute();
                ++r.catecRenomeados;
                continue;
            }
            std::vector<db::Value> p = chave;
            p.push_back(nome);
            novoCatec.bindAll(p);
            novoCatec.execute();
            ++r.catecNovos;
            // An element gets the description of the first new classification row that brings it.
            // Renamed rows never get here.
            if (elementos.insert(elemento).second) {
                novoElemento.bindAll({elemento, texto(descr, 100)});
                novoElemento.execute();
                ++r.elementosNovos;
            }
        }
    }
    // The flag is set after the commit, so a commit that throws is never reported as a load.
    tx.commit();
    r.carregado = true;
    return r;
}

} // namespace voxa
