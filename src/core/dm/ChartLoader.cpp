// The court chart loader (see ChartLoader.h).
#include "core/dm/ChartLoader.h"

#include "core/base/Dialogs.h"
#include "core/dm/DataPacket.h"

#include <QFileInfo>

namespace voxa {

namespace {

// Text of a packet value, cut to the width of the column it goes to (a
// client dataset's text field holds no more than its size).
db::Value texto(const QVariant& v, int largura = 0)
{
    // A null becomes a default db::Value here, before toString() could turn it into an empty
    // string and blur the difference between the two.
    if (v.isNull())
        return db::Value();
    QString s = v.toString();
    // A width of 0 means no cut, as for FUNCAO; with a width of 90, a text of 95 characters loses
    // its last 5.
    if (largura > 0 && s.size() > largura)
        s.truncate(largura);
    return db::Value(s);
}

} // namespace

// Runs two passes over the packet in one transaction: the first copies every row to CONPLA_TCE,
// the second derives expense categories and elements. The early returns hand back the result
// without setting carregado, and an exception leaves before the commit.
ResultadoPlano CARREGA_PLANO_AUDESP(db::Connection& con, const QString& arquivo, const QString& estado,
                                    const QString& exercicio)
{
    ResultadoPlano r;
    if (estado.trimmed().toUpper() != QLatin1String("SP"))
        return r;

    db::Transaction tx(con);
    // One existing row is enough to stop here, so a second run changes neither the chart nor the
    // category tables.
    if (tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE")).toInt64() > 0)
        return r;
    if (!QFileInfo::exists(arquivo)) {
        showWarning(QStringLiteral("O arquivo PLANO_AUDESP.XML não foi encontrado no caminho ") + arquivo
                    + QStringLiteral(". Atualize a o arquivo TABDEF (Definição de tabelas)!"));
        return r;
    }
    const DataPacket plano = DataPacket::load(arquivo);
    // Checked before the first insert; these are the two fields that both passes read.
    for (const char* campo : {"CONTA", "DESCR"})
        if (plano.fieldIndex(QString::fromLatin1(campo)) < 0)
            throw DataPacketError(QStringLiteral("O arquivo %1 não tem o campo %2.").arg(arquivo, QString::fromLatin1(campo)));

    {
        // The columns have other names than the packet's fields, so the order of the values in
        // bindAll is what ties CONTA to BALCO or SISTEMA to GRUPO.
        db::Statement ins(tx, QStringLiteral(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, FUNCAO) VALUES (?, ?, ?, ?, ?, ?, ?)"));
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
    // A year that is not a number, or is 2005 or earlier, skips only this pass; the accounts
    // inserted above are still committed.
    if (ok && ano > 2005) {
        db::Statement existeCatec(tx, QStringLiteral(
            "SELECT COUNT(*) FROM TABCATEC WHERE CATEGORIA = ? AND GRUPO = ? AND MODALIDADE = ? AND ELEMENTO = ? AND DESDOBRO = ?"));
        db::Statement renomeia(tx, QStringLiteral(
            "UPDATE TABCATEC SET NOME = ? WHERE CATEGORIA = ? AND GRUPO = ? AND MODALIDADE = ? AND ELEMENTO = ? AND DESDOBRO = ?"));
        // CATEC is formed by the database from the five key parts.
        db::Statement novoCatec(tx, QStringLiteral(
            "INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME) VALUES (?, ?, ?, ?, ?, ?)"));
        db::Statement existeElemento(tx, QStringLiteral("SELECT COUNT(*) FROM TABELEMENTO WHERE ELEMENTO = ?"));
        db::Statement novoElemento(tx, QStringLiteral("INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES (?, ?)"));

        auto contar = [](db::Statement& st, const std::vector<db::Value>& p) {
            st.bindAll(p);
            auto rs = st.query();
            return rs.next() ? rs.toInt64(0) : 0;
        };

        for (std::size_t i = 0; i < plano.rows.size(); ++i) {
            const QString conta = plano.value(i, QStringLiteral("CONTA")).toString();
            // Nine characters are the least that fill all the parts cut below. For 331903001 they
            // are categoria 3, grupo 1, modalidade 90, elemento 30 and desdobro 01; the leading 3
            // only selects the row.
            if (!conta.startsWith(QLatin1Char('3')) || conta.size() < 9)
                continue;
            const QString categoria = conta.mid(1, 1);
            const QString grupo = conta.mid(2, 1);
            const QString modalidade = conta.mid(3, 2);
            const QString elemento = conta.mid(5, 2);
            const QString desdobro = conta.mid(7, 2);
            // Both parts must be 00 to skip the row: elemento 30 with desdobro 00 goes on.
            if (elemento == QLatin1String("00") && desdobro == QLatin1String("00"))
                continue;
            const QString descr = plano.value(i, QStringLiteral("DESCR")).toString();
            // The leading blank counts towards the 60, which leaves 59 characters for the
            // description.
            const db::Value nome = texto(QString(QLatin1Char(' ') + descr), 60);
            const std::vector<db::Value> chave{categoria, grupo, modalidade, elemento, desdobro};
            if (contar(existeCatec, chave) > 0) {
                // The name goes first because SET precedes the key in the UPDATE; the INSERT below
                // takes it last.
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
            // Reached only for a new category key. The count sees this transaction's own inserts,
            // so an element shared by several new keys is added once, named after the first of
            // them.
            if (contar(existeElemento, {elemento}) == 0) {
                novoElemento.bindAll({elemento, texto(descr, 100)});
                novoElemento.execute();
                ++r.elementosNovos;
            }
        }
    }
    // carregado is set only after the commit, so a commit that throws never reports a loaded
    // chart.
    tx.commit();
    r.carregado = true;
    return r;
}

} // namespace voxa
