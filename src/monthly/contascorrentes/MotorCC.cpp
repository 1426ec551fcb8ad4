// The conta-corrente engine (see MotorCC.h).
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/DiarioConjuntoCC.h"
#include "monthly/contascorrentes/SqlDiarioCC.h"

#include "core/base/FormatoXml.h"
#include "core/base/PontoDeTeste.h"
#include "core/db/Firebird.h"
#include "core/xml/Document.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/DmMensais.h"
#include "monthly/Interno.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdint>
#include <map>

namespace voxa::monthly::contascorrentes {

namespace {

// Rules that frame the memo blocks: the line of equals signs opens and closes a block of errors,
// and the dashes part a diário row's heading from the list of its missing fields.
const QString kIgual97 = QString(97, u'=');
const QString kTraco97 = QString(97, u'-');

QString lista(const std::vector<const char*>& colunas, const QString& prefixo) {
    return listaColunas(colunas, prefixo);
}

// The expression also serves as the identity of a required column: verificaObrigatorias matches
// message entries to result columns by comparing these texts.
QString expressao(const ColunaObrigatoria& c) {
    return expressaoObrigatoria(c);
}

// ---- statements of a description ---------------------------------------------------

QString tabelaEstagio(const DescricaoTipo& t) {
    return coluna(tipoContaCorrente(t.numero)->tabela);
}

// The earlier months of the entity, the most recent first; within a month,
// the rows in the order they were staged.
QString sqlHistorico(const DescricaoTipo& t) {
    // leAnteriores reads this by position: the staged columns first, then SALDOFINAL at n,
    // NATFINAL at n+1, EXERC at n+2, MES at n+3 and CODIGO at n+4. The year is bound twice, so the
    // parameters are entity, year, year, month; for month 03 of 2024 it takes the years before
    // 2024 and the months of 2024 below 03.
    return QStringLiteral("SELECT ") + lista(t.colunasEstagio, QString()) +
           QStringLiteral(", SALDOFINAL, NATFINAL, EXERC, MES, CODIGO FROM ") + tabelaEstagio(t) +
           QStringLiteral(" WHERE ENTIDADE_VOXA = ? AND (EXERC < ? OR (EXERC = ? AND MES < ?)) "
                          "ORDER BY EXERC DESC, MES DESC, CODIGO");
}

// ---- the months the generation staged ------------------------------------------------
// A type's month of an entity as its staging left it: how many rows and the
// last CODIGO. A load (or anything else that stages the month anew) gives
// the rows new codes, so a month whose rows no longer match its record is
// not taken as generated (MotorCC.h, SaldosAnteriores). The table is the
// module's own, made on a database without it, as the schema script
// 60-staging-ccr.sql makes it.
const QLatin1String kExisteMesGerado{
    "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VOXA_CCR_MES_GERADO'"};
// ULTIMO may be NULL because a month staged with no rows has no last code. The primary key has the
// same four columns kGravaMesGerado matches on, so a month has one record.
const QLatin1String kCriaMesGerado{
    "CREATE TABLE VOXA_CCR_MES_GERADO (TABELA VARCHAR(31) NOT NULL, ENTIDADE_VOXA INTEGER NOT NULL, "
    "EXERC VARCHAR(4) NOT NULL, MES CHAR(2) NOT NULL, LINHAS INTEGER NOT NULL, ULTIMO INTEGER, "
    "CONSTRAINT PK_VOXA_CCR_MES_GERADO PRIMARY KEY (TABELA, ENTIDADE_VOXA, EXERC, MES))"};
const QLatin1String kMesesGerados{
    "SELECT EXERC, MES, LINHAS, ULTIMO FROM VOXA_CCR_MES_GERADO WHERE TABELA = ? AND ENTIDADE_VOXA = ?"};
// Staging a month a second time overwrites its record here; a plain INSERT would run into the
// primary key.
const QLatin1String kGravaMesGerado{
    "UPDATE OR INSERT INTO VOXA_CCR_MES_GERADO (TABELA, ENTIDADE_VOXA, EXERC, MES, LINHAS, ULTIMO) "
    "VALUES (?, ?, ?, ?, ?, ?) MATCHING (TABELA, ENTIDADE_VOXA, EXERC, MES)"};

// An aggregate without GROUP BY returns exactly one row even when the month is empty: a count of 0
// and a NULL code. gravaGerado relies on that when it steps to the first row without testing for
// one.
QString sqlLinhasDoMes(const DescricaoTipo& t) {
    return QStringLiteral("SELECT COUNT(*), MAX(CODIGO) FROM ") + tabelaEstagio(t) +
           QStringLiteral(" WHERE ENTIDADE_VOXA = ? AND EXERC = ? AND MES = ?");
}

QString sqlApaga(const DescricaoTipo& t) {
    return QStringLiteral("DELETE FROM ") + tabelaEstagio(t) +
           QStringLiteral(" WHERE ENTIDADE_VOXA = ? AND EXERC = ? AND MES = ?");
}

// Extends sqlApaga, so it takes the same three parameters in the same order. It runs after the
// inserts and before the month is recorded, so that the recorded count describes the rows that
// remain.
QString sqlApagaZeradas(const DescricaoTipo& t) {
    return sqlApaga(t) +
           QStringLiteral(" AND SALDOINICIAL = 0 AND MOVIMENTOCREDITO = 0 AND MOVIMENTODEBITO = 0 "
                          "AND SALDOFINAL = 0");
}

// The month's rows of the run's entity as sqlInsere takes them back, in
// the order they were staged.
QString sqlCopia(const DescricaoTipo& t) {
    // The columns must stand in the order of sqlInsere's parameters: four identifying columns, the
    // staged ones, then the six of the balances. A column added to one statement has to be added
    // at the same place in the other.
    return QStringLiteral("SELECT ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, ") +
           lista(t.colunasEstagio, QString()) +
           QStringLiteral(
               ", SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL FROM ") +
           tabelaEstagio(t) +
           QStringLiteral(" WHERE ENTIDADE_VOXA = ? AND EXERC = ? AND MES = ? ORDER BY CODIGO");
}

QString sqlInsere(const DescricaoTipo& t) {
    QStringList q;
    // Ten parameters are fixed, four before the staged columns and six after them; a type with 3
    // staged columns gets 13 marks. CODIGO is the literal 0 in the text and takes no mark.
    for (std::size_t i = 0; i < t.colunasEstagio.size() + 10; ++i)
        q << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + tabelaEstagio(t) +
           QStringLiteral(" (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, ") +
           lista(t.colunasEstagio, QString()) +
           QStringLiteral(
               ", SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) "
               "VALUES (0, ") +
           q.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString sqlLeitura(const DescricaoTipo& t, bool conjunto) {
    // The month is bound before the year here, the reverse of MesDoTipo::chave(). A joint run
    // drops the entity condition and so takes two parameters, reading the month's rows of
    // whichever entities are staged; otherwise the staging entity is the third.
    QString s =
        QStringLiteral("SELECT ENTIDADE_AUDESP, ") + lista(t.colunasEstagio, QString()) +
        QStringLiteral(", SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL "
                       "FROM ") +
        tabelaEstagio(t) + QStringLiteral(" WHERE MES = ? AND EXERC = ?");
    if (conjunto) return s + QStringLiteral(" ORDER BY CODIGO");
    return s + QStringLiteral(" AND ENTIDADE_VOXA = ? ORDER BY ENTIDADE_VOXA, CODIGO");
}

// A database NULL comes back as a null QString, which the key comparisons tell apart from an empty
// text and which the staging writes back as NULL.
QString texto(const db::ResultSet& rs, int col) {
    return rs.isNull(col) ? QString() : rs.toString(col);
}

// Takes the first n columns of the row as the key, so a query read this way must select its key
// columns first and in the order of the description.
QStringList chaveDe(const db::ResultSet& rs, std::size_t n) {
    QStringList l;
    l.reserve(qsizetype(n));
    for (std::size_t i = 0; i < n; ++i)
        l << texto(rs, int(i));
    return l;
}

// The type's own wording wins over the common one below. A code known to neither gives a null
// string, which leaves the label empty in the message and does not stop the check.
QString descricaoIE(const DescricaoTipo& t, int ie) {
    if (const auto it = t.descricoesIE.constFind(ie); it != t.descricoesIE.constEnd()) return it.value();
    switch (ie) {
    case 1:
        return QStringLiteral("SALDO DE BALANÇO");
    case 2:
        return QStringLiteral("LANÇAMENTO INICIAL ORÇAMENTARIO");
    case 4:
        return QStringLiteral("LANÇAMENTO DE ROTINA MENSAL");
    case 10:
        return QStringLiteral("INDEPENDENTE DA EXECUÇÃO (MENSAL)");
    case 32:
        return QStringLiteral("INDEPENDENTE DA EXECUÇÃO (13º)");
    case 33:
        return QStringLiteral("LANÇAMENTO DE ROTINA 13º");
    case 34:
        return QStringLiteral("LANÇAMENTO DE ROTINA 14º");
    default:
        return QString();
    }
}

QString valor2(Money v) {
    return formataValorXml(v);
}

// Staged balances are an amount without sign plus a nature letter; this rebuilds the sign the
// engine calculates with, debit positive and credit negative. 100.00 with C gives -100.00 and with
// D gives 100.00; a blank or other letter counts as debit. Taking abs() first makes a sign already
// in the amount irrelevant.
Money comSinal(Money valor, const QString& natureza) {
    return natureza.trimmed() == QLatin1String("C") ? Money::fromRaw(-valor.abs().raw()) : valor.abs();
}

// ---- the earlier months -----------------------------------------------------------------

void garanteMesGerado(db::Connection& conexao) {
    // Each call opens a transaction of its own, so the second look, after a failed CREATE, can see
    // a table another connection has committed since the first.
    const auto existe = [&] {
        db::Transaction tx(conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
        return tx.scalar(QString(kExisteMesGerado)).toInt() > 0;
    };
    if (existe()) return;
    try {
        conexao.executeImmediate(QString(kCriaMesGerado));
    } catch (const db::FbError&) {
        // Made meanwhile by another workstation: fine. Anything else raises.
        if (!existe()) throw;
    }
}

// Where a type's month of an entity is staged, and the statements that
// replace it; held by value, as the run's end may stage the month again
// long after the type ran (TdmMensais::naEntrega).
struct MesDoTipo {
    // apaga, linhas and copia share the parameters of chave(). tabela is also the first part of
    // the month's key in VOXA_CCR_MES_GERADO, so a renamed staging table would no longer find its
    // earlier records.
    QString tabela, apaga, linhas, copia, insere;
    int entidade = 0;
    QString ano, mm;

    // The statements are built as text here because the description may be the adjusted copy local
    // to geraTipo, which is gone once that function returns.
    MesDoTipo(const DescricaoTipo& t, const ContextoCC& cc, QString exercicio, QString mes)
        : tabela(tabelaEstagio(t))
        , apaga(sqlApaga(t))
        , linhas(sqlLinhasDoMes(t))
        , copia(sqlCopia(t))
        , insere(sqlInsere(t))
        , entidade(cc.entidadeEstagio)
        , ano(std::move(exercicio))
        , mm(std::move(mes)) {}
    // The order is entity, year, month, as the WHERE clauses of sqlApaga, sqlLinhasDoMes and
    // sqlCopia have it. The insert and sqlLeitura put the month before the year, so this list does
    // not fit them.
    std::vector<db::Value> chave() const { return {entidade, ano, mm}; }

    // Records the month just staged, inside the staging's transaction.
    void gravaGerado(db::Transaction& tx) const {
        // Counted in the transaction that staged the rows, since they are not yet committed there.
        // It has to run after the last insert or delete of the month: a row changed later would
        // leave the record out of step, and leAnteriores would not mark the month as generated.
        db::Statement st(tx, linhas);
        st.bindAll(chave());
        auto rs = st.query();
        rs.next();
        const db::Value ultimo = rs.isNull(1) ? db::Value() : db::Value(rs.toInt64(1));
        tx.execute(QString(kGravaMesGerado), {tabela, entidade, ano, mm, rs.toInt64(0), ultimo});
    }

    // The copy of the staged month that TdmMensais::naEntrega asks for: the
    // month's rows read from the transaction that staged them, and the step
    // that stages them again, with the month's record.
    TdmMensais::Copia copiaDoMes() const {
        // Works in two stages. The outer step reads the month's rows from the transaction it is
        // given; the inner one, run later on another transaction, deletes the month, inserts those
        // rows and records them last, when their new codes exist. Both capture a copy of this
        // object, which is itself a local of geraTipo.
        return [m = *this](db::Transaction& de) -> TdmMensais::Refaz {
            TdmMensais::Refaz copiadas = copiaLinhas(de, m.copia, m.chave(), m.insere);
            return [m, copiadas = std::move(copiadas)](db::Transaction& tx) {
                tx.execute(m.apaga, m.chave());
                copiadas(tx);
                m.gravaGerado(tx);
            };
        };
    }
};

// The type's earlier staged rows of the run's entity, by the key the type
// looks them up by, each month marked generated when its rows are still
// those the generation recorded.
SaldosAnteriores leAnteriores(const DescricaoTipo& t, const ContextoCC& cc, const QString& ano,
                              const QString& mm, db::Transaction& tx) {
    // The same pair is kept twice for a month, once as recorded and once as counted from the rows,
    // and the two are compared at the end. ultimo is empty where the record holds NULL.
    struct Registro {
        std::int64_t linhas = 0;
        std::optional<std::int64_t> ultimo;
    };
    // Both are keyed by year and month joined after trimming, such as 202403, and the same text
    // names the month in SaldosAnteriores. The two places that build it must stay alike.
    QHash<QString, Registro> registrados, encontrados;
    {
        db::Statement st(tx, QString(kMesesGerados));
        st.bindAll({tabelaEstagio(t), cc.entidadeEstagio});
        for (auto rs = st.query(); rs.next();)
            registrados.insert(texto(rs, 0).trimmed() + texto(rs, 1).trimmed(),
                               {rs.toInt64(2), rs.isNull(3) ? std::nullopt : std::optional(rs.toInt64(3))});
    }
    SaldosAnteriores s;
    const int n = int(t.colunasEstagio.size());
    db::Statement st(tx, sqlHistorico(t));
    st.bindAll({cc.entidadeEstagio, ano, ano, mm});
    for (auto rs = st.query(); rs.next();) {
        QStringList chave = chaveDe(rs, std::size_t(n));
        // The type may look balances up by something other than the staged columns. geraTipo
        // passes the current row's values through the same function, so both sides of the lookup
        // are in the same form.
        if (t.chaveAnterior) chave = t.chaveAnterior(chave);
        const QString mes = texto(rs, n + 2).trimmed() + texto(rs, n + 3).trimmed();
        // Rows are added in query order, the most recent month first and by CODIGO within a month.
        s.adiciona(chave, mes, comSinal(rs.toMoney(n), texto(rs, n + 1)));
        Registro& e = encontrados[mes];
        const std::int64_t codigo = rs.toInt64(n + 4);
        ++e.linhas;
        e.ultimo = std::max(e.ultimo.value_or(codigo), codigo);
    }
    // A month counts as generated when both count and last code agree. Rows 41, 42 and 45 match a
    // record of 3 and 45; the same three rows loaded again as 90 to 92 still count 3 but end at
    // 92, so the month is not marked. A recorded month without rows does not appear in this loop.
    for (auto it = encontrados.constBegin(); it != encontrados.constEnd(); ++it)
        if (const auto r = registrados.constFind(it.key());
            r != registrados.constEnd() && r->linhas == it->linhas && r->ultimo == it->ultimo)
            s.marcaGerado(it.key());
    return s;
}

// At the first row and then at most every 50 ms.
void processaEventos(TdmMensais& dm, QElapsedTimer& relogio, bool primeira) {
    // The clock restarts after each round, so the 50 ms run from the end of the last one. A run
    // without a screen skips the events and still restarts the clock.
    if (primeira || relogio.elapsed() >= 50) {
        if (dm.tela) dm.tela->processaEventos();
        relogio.restart();
    }
}

// ---- the six steps ------------------------------------------------------------------------

// 1. Diário rows of the type's accounts without the detail the key needs.
void verificaObrigatorias(const ContextoCC& cc, TdmMensais& dm, const DescricaoTipo& t, bool& erro,
                          db::Transaction& tx) {
    // sqlObrigatorias fills p while it builds the text, so the statement has to be made before the
    // parameters are bound. The result holds control, event, group, entry type and history in
    // columns 0 to 4, then the required columns from 5 on in the order of t.obrigatorias.
    std::vector<db::Value> p;
    db::Statement st(tx, sqlObrigatorias(t, cc.periodo, &cc, p));
    st.bindAll(p);
    auto rs = st.query();
    bool primeira = true;
    while (rs.next()) {
        // The heading and the error flag wait for the first row, so a diário with nothing missing
        // adds no line and leaves erro as the caller had it.
        if (primeira) {
            erro = true;
            dm.adicionaLinhaMemo(kIgual97);
            dm.adicionaLinhaMemo(cabecaObrigatorias(t));
            primeira = false;
        }
        dm.adicionaLinhaMemo(QString());
        dm.adicionaLinhaMemo(QString());
        dm.adicionaLinhaMemo(QStringLiteral("TIPO DE LANÇAMENTO: ") +
                             descricaoIE(t, rs.toInt64(3)).trimmed() + QStringLiteral(" -- EVENTO: ") +
                             texto(rs, 1) + QStringLiteral(" -- GRUPO: ") + texto(rs, 2) +
                             QStringLiteral(" -- CONTROLE: ") + texto(rs, 0));
        dm.adicionaLinhaMemo(QStringLiteral("HISTÓRICO: ") + texto(rs, 4));
        dm.adicionaLinhaMemo(kTraco97);
        // Messages follow ordemMensagens while the values sit in the order of obrigatorias, so
        // each entry is located by its expression. With obrigatorias A, B and messages B, A, the
        // first message finds index 1 and reads column 6. An entry with no counterpart is passed
        // over; NULL and blanks both count as missing.
        for (const ColunaObrigatoria& m : t.ordemMensagens) {
            int indice = -1;
            for (std::size_t i = 0; i < t.obrigatorias.size(); ++i)
                if (expressao(t.obrigatorias[i]) == expressao(m)) indice = int(i);
            if (indice >= 0 && texto(rs, 5 + indice).trimmed().isEmpty())
                dm.adicionaLinhaMemo(QStringLiteral("**Campo ") + QString::fromUtf8(m.rotulo) +
                                     QStringLiteral(" (") + coluna(m.coluna) +
                                     QStringLiteral(") não pode ser vazio"));
        }
    }
    if (!primeira) dm.adicionaLinhaMemo(kIgual97);
}

// 2. Months 13 and 14: accounts closed at zero keep no detail with a balance.
void verificaDetalhamento(const ContextoCC& cc, TdmMensais& dm, const DescricaoTipo& t, bool& erro,
                          db::Transaction& tx) {
    std::vector<db::Value> p;
    db::Statement st(tx, sqlDetalhamento(t, cc.periodo, &cc, p));
    st.bindAll(p);
    struct Grupo {
        QStringList chave;
        Money saldo;
    };
    // The balances must be gathered by account before anything is reported, because a detail is
    // wrong only in view of its account's total.
    std::map<QString, std::vector<Grupo>> porConta; // ordered by account
    const std::size_t n = t.chaveDiario.size();
    for (auto rs = st.query(); rs.next();) {
        // The balance follows the n key columns; a NULL sum counts as zero.
        Grupo g{chaveDe(rs, n), rs.isNull(int(n)) ? Money() : rs.toMoney(int(n))};
        porConta[g.chave.value(t.contaNaChave)].push_back(std::move(g));
    }
    QStringList linhas;
    for (const auto& [conta, grupos] : porConta) {
        Money total;
        for (const Grupo& g : grupos)
            total += g.saldo;
        // An account that still has a balance may keep it in its details. Details of 50.00, -50.00
        // and 0.00 total zero, so the first two are listed; details of 50.00 and -20.00 total
        // 30.00 and none is.
        if (!total.isZero()) continue;
        for (const Grupo& g : grupos)
            if (!g.saldo.isZero()) linhas << t.linhaDetalhe(cc.entidadeTexto, g.chave, valor2(g.saldo));
    }
    // Returning before erro is touched keeps an error found by the earlier check and adds none of
    // its own.
    if (linhas.isEmpty()) return;
    erro = true;
    dm.adicionaLinhaMemo(QString());
    dm.adicionaLinhaMemo(kIgual97);
    dm.adicionaLinhaMemo(QStringLiteral("ERRO TAG: ") + QString::fromUtf8(t.tagErro) + QLatin1Char(' '));
    dm.adicionaLinhaMemo(QStringLiteral("OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS "));
    dm.adicionaLinhaMemo(QString());
    for (const QString& l : std::as_const(linhas))
        dm.adicionaLinhaMemo(l);
    dm.adicionaLinhaMemo(QString());
    dm.adicionaLinhaMemo(
        t.solucaoDetalhamento
            ? QString::fromUtf8(t.solucaoDetalhamento)
            : QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO AUDESP, CLIQUE NO MENU \"LANÇAMENTO FINAL\", \r"
                             "EM SEGUIDA NA OPÇÃO \"AJUSTE DE DETALHAMENTO NO 13º <TODOS>\" \r"
                             "E EFETUE OS ACERTOS"));
    dm.adicionaLinhaMemo(kIgual97);
    dm.adicionaLinhaMemo(QString());
}

// The two sides stay apart because the opening is later taken off the credit and the debit
// separately; the signed balance is worked out afterwards as debit less credit.
struct Somas {
    Money credito, debito;
};

} // namespace

// ---- ChaveCC ----------------------------------------------------------------------

bool operator==(const ChaveCC& a, const ChaveCC& b) noexcept {
    // QString treats a null and an empty string as equal, so nullness is compared as well: a NULL
    // detail and an empty one are different keys, as they are different groups in the diário.
    if (a.valores.size() != b.valores.size()) return false;
    for (qsizetype i = 0; i < a.valores.size(); ++i)
        if (a.valores[i].isNull() != b.valores[i].isNull() || a.valores[i] != b.valores[i]) return false;
    return true;
}

// Mixes in nullness as the equality does, so a NULL and an empty value normally hash apart.
// Equality and hash have to be changed together.
size_t qHash(const ChaveCC& c, size_t seed) noexcept {
    for (const QString& v : c.valores)
        seed = qHashMulti(seed, v.isNull(), v);
    return seed;
}

// Orders column by column, NULL before any text, and a key that is the beginning of a longer one
// goes first. It returns 0 exactly when operator== would call the keys equal, so the sort in
// geraTipo leaves no two different keys tied.
int comparaChaves(const QStringList& a, const QStringList& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i].isNull() != b[i].isNull()) return a[i].isNull() ? -1 : 1;
        if (const int c = a[i].compare(b[i]); c != 0) return c;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Gives an empty value of the same kind as the diário's: a null string is staged as NULL, a
// non-null empty one as empty text.
QString vazioComoNoDiario(const QString& diario) {
    return diario.isNull() ? QString() : QStringLiteral("");
}

// ---- SaidaItens --------------------------------------------------------------------

void SaidaItens::abre(const QString& tag) {
    // A tag opened with nothing else open starts a new item; nested tags do not count. Indentation
    // is two spaces for each open level plus two levels, so an item's tag has 4 and its children
    // 6. fill() resizes and overwrites the buffer, which is how one buffer serves line after line.
    if (abertos_.isEmpty()) ++itens_;
    buffer_.fill(u' ', 2 * (abertos_.size() + 2));
    buffer_ += u'<' + tag + u'>';
    linha_(buffer_);
    abertos_ << tag;
}

void SaidaItens::abre(const QString& tag, const std::vector<std::pair<QString, QString>>& atributos) {
    if (abertos_.isEmpty()) ++itens_;
    buffer_.fill(u' ', 2 * (abertos_.size() + 2));
    buffer_ += u'<' + tag;
    // Values are escaped; names go out as they are given and must already be valid XML names.
    for (const auto& [nome, valor] : atributos) {
        buffer_ += u' ' + nome + QStringLiteral("=\"");
        xml::appendEscapedText(buffer_, valor);
        buffer_ += u'"';
    }
    buffer_ += u'>';
    linha_(buffer_);
    abertos_ << tag;
}

void SaidaItens::fecha() {
    // The tag is removed before the indentation is measured, so the closing line aligns with its
    // opening one. At least one tag must be open.
    const QString tag = abertos_.takeLast();
    buffer_.fill(u' ', 2 * (abertos_.size() + 2));
    buffer_ += QStringLiteral("</") + tag + u'>';
    linha_(buffer_);
}

void SaidaItens::valor(const QString& tag, const QString& texto) {
    buffer_.fill(u' ', 2 * (abertos_.size() + 2));
    // Null and empty texts both become a self-closed element, so the difference kept in the
    // staging does not reach the file.
    if (texto.isEmpty()) {
        buffer_ += u'<' + tag + QStringLiteral("/>");
    } else {
        buffer_ += u'<' + tag + u'>';
        xml::appendEscapedText(buffer_, texto);
        buffer_ += QStringLiteral("</") + tag + u'>';
    }
    linha_(buffer_);
}

void SaidaItens::valor(const QString& tag, Money v) {
    valor(tag, formataValorXml(v));
}

void VerificacaoLinha::erro(const QString& linha) {
    // Marks the type and sets the status at once, but does not discard the row: that takes
    // descartaLinha. A row with an inverted balance is therefore reported and still staged.
    erroTipo_ = true;
    dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);
    dm.adicionaLinhaMemo(linha);
}

QString cabecaObrigatorias(const DescricaoTipo& t) {
    return QStringLiteral("ERRO TAG: ") + QString::fromUtf8(t.tagErro) +
           (t.brancoNaTagObrigatorias ? QStringLiteral(" ") : QString());
}

void defineEntidade(ContextoCC& cc) {
    // Separates the entity the rows are staged under from the code written in them. When grouping
    // by code, rows go under ugGravada and the messages show the AUDESP code; otherwise both use
    // entidade. entidadeTexto and entidadeVoxaTexto are derived from the earlier fields, so the
    // order of the assignments matters. geraTipo reads these fields and needs them set beforehand.
    const EscopoEntidades& e = cc.ctx.escopo;
    cc.entidadeEstagio = e.agrupaPorCodigo ? e.ugGravada : e.entidade;
    cc.entidadeAudesp = e.codAudesp.value_or(cc.ctx.codigoTce);
    cc.entidadeTexto = e.agrupaPorCodigo ? QString::number(cc.entidadeAudesp) : QString::number(e.entidade);
    cc.entidadeVoxaTexto = QString::number(cc.entidadeEstagio);
}

// ---- the engine ----------------------------------------------------------------------

ResultadoTipo geraTipo(const ContextoCC& cc, TdmMensais& dm, const DescricaoTipo& descricao,
                       SaidaItens& saida) {
    // A type's run has three stretches: reading and checking the diário in one transaction,
    // staging the month through naEntrega, and streaming the staged rows to saida. Errors in the
    // data are noted and the run goes on; a cancel answered along the way returns with
    // r.cancelado. The context adjustment works on a copy, so the description passed in stays
    // unchanged for the next run.
    std::optional<DescricaoTipo> ajustada;
    if (descricao.ajustaAoContexto) {
        ajustada.emplace(descricao);
        descricao.ajustaAoContexto(cc, *ajustada);
    }
    const DescricaoTipo& t = ajustada ? *ajustada : descricao;
    ResultadoTipo r;
    const ContextoExecucao& ctx = cc.ctx;
    const QString ano = QString::number(ctx.exercicio);
    const QString mm = ctx.MM();
    const std::size_t nChave = t.chaveDiario.size();
    const std::size_t nEstagio = t.colunasEstagio.size();
    VerificacaoLinha v(dm, cc, r.erro);
    bool inversao = false;

    // The description decides at which point the user is asked whether to go on. Asked here, a No
    // returns before the type's legend is inserted or its status changes.
    if (t.pergunta == DescricaoTipo::Pergunta::NoInicio && !dm.CONTINUA()) {
        r.cancelado = true;
        return r;
    }
    dm.Insere(QString::fromUtf8(t.legenda));
    dm.alteraStatusXML(EstadoArquivo::Preenchendo);

    const auto falhaConsulta = [&](const std::exception& e) {
        // The previous staging stays: what the type staged is taken back.
        // A statement the user cancelled is the run's cancel, told once by
        // its own box.
        if (dm.CANCELA()) return;
        v.erro(QStringLiteral("ERRO: ") + QString::fromUtf8(t.tagErro) + QStringLiteral(": ") +
               mensagemDe(e));
    };

    try {
        // Done before the reading starts, because leAnteriores and gravaGerado both name this
        // table in their statements and would fail without it.
        garanteMesGerado(dm.conexao());
        // The type's reading; it changes nothing.
        db::Transaction tx(dm.conexao());
        // A type reading together takes its sums from the shared rows, and
        // asks for its required-detail rows only when some row lacks one.
        std::optional<SomasDoTipo> emCodigo;
        // Both branches end in somasDoTipo, so the rest of the run does not depend on where the
        // rows came from: those shared by the run's types when diarioConjunto is set, or a reading
        // for this type alone.
        if (leEmConjunto(t)) {
            if (cc.diarioConjunto) {
                emCodigo = somasDoTipo(*cc.diarioConjunto->linhasPara(cc, t, tx), t, cc.periodo);
            } else {
                const auto proprias = leLinhasDiario(cc, {t}, tx);
                emCodigo = somasDoTipo(*proprias, t, cc.periodo);
            }
        }
        // 1 and 2: the checks of the diário.
        if (!emCodigo || emCodigo->faltaDetalhe) verificaObrigatorias(cc, dm, t, r.erro, tx);
        if (t.pergunta == DescricaoTipo::Pergunta::AntesDoDetalhamento && !dm.CONTINUA()) {
            r.cancelado = true;
            return r;
        }
        if (ctx.mes >= 13 && t.linhaDetalhe) verificaDetalhamento(cc, dm, t, r.erro, tx);
        // Errors from the checks mark the file as having incorrect data but do not end the type;
        // its rows are still staged and written, so the user gets the remaining messages in the
        // same run.
        if (r.erro) dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);

        // 3. The opening balances by key and the movement, read in one
        // pass; then the earlier months.
        QHash<ChaveCC, Somas> abertura;
        struct Movimento {
            QStringList chave;
            Somas somas;
        };
        std::vector<Movimento> movimento;
        if (emCodigo) {
            for (SomasDoTipo::Grupo& g : emCodigo->grupos) {
                // A group may have an opening, a movement or both. The opening copies the key and
                // must come first, because the movement then moves the key out of the group.
                if (g.abertura) abertura.insert({g.chave}, {g.abertura->credito, g.abertura->debito});
                if (g.movimento)
                    movimento.push_back({std::move(g.chave), {g.movimento->credito, g.movimento->debito}});
            }
            emCodigo.reset();
        } else {
            std::vector<db::Value> p;
            db::Statement st(tx, sqlSomas(t, cc.periodo, &cc, p));
            st.bindAll(p);
            // The opening's credit and debit follow the key, then the movement's: with 3 key
            // columns they are 3 and 4, then 5 and 6. A NULL credit means the group has no such
            // part, and no entry is made for it.
            const int a = int(nChave), m = a + 2;
            for (auto rs = st.query(); rs.next();) {
                QStringList chave = chaveDe(rs, nChave);
                if (!rs.isNull(a)) abertura.insert({chave}, {rs.toMoney(a), rs.toMoney(a + 1)});
                if (!rs.isNull(m))
                    movimento.push_back({std::move(chave), {rs.toMoney(m), rs.toMoney(m + 1)}});
            }
        }
        r.grupos = int(movimento.size());
        if (t.pergunta == DescricaoTipo::Pergunta::AntesDoEstagio && !dm.CONTINUA()) {
            r.cancelado = true;
            return r;
        }
        // The opening sums each movement row takes (see chaveAbertura).
        std::vector<std::optional<Somas>> aberturaDaLinha(movimento.size());
        // With this hook an opening may belong to a movement row with a different key. Movement
        // keys (A,1) and (A,2), both looked up as (A), with openings (A,2) and (A,9): the first
        // goes to its own row (A,2), the second has none and goes to (A,1), the first row of that
        // lookup key.
        if (t.chaveAbertura) {
            std::vector<QStringList> busca;
            busca.reserve(movimento.size());
            for (const Movimento& m : movimento)
                busca.push_back(t.chaveAbertura(m.chave));
            std::vector<std::size_t> ordem(movimento.size());
            for (std::size_t i = 0; i < ordem.size(); ++i)
                ordem[i] = i;
            // Sorting by lookup key and then by full key makes the first row of a lookup key a
            // fixed choice, whatever order the rows were read in.
            std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) {
                if (const int c = comparaChaves(busca[a], busca[b]); c != 0) return c < 0;
                return comparaChaves(movimento[a].chave, movimento[b].chave) < 0;
            });
            std::vector<Movimento> ordenado;
            ordenado.reserve(movimento.size());
            QHash<ChaveCC, std::size_t> primeira; // lookup key -> first row
            for (std::size_t i : ordem) {
                // ordenado.size() is the place the row is about to take, so it must be read before
                // the push. The stored positions refer to the sorted list, which replaces
                // movimento just below; busca still follows the old order.
                if (!primeira.contains({busca[i]})) primeira.insert({busca[i]}, ordenado.size());
                ordenado.push_back(std::move(movimento[i]));
            }
            movimento = std::move(ordenado);
            // Built after the reordering, so its positions agree with those in primeira and with
            // aberturaDaLinha.
            QHash<ChaveCC, std::size_t> propria;
            for (std::size_t i = 0; i < movimento.size(); ++i)
                propria.insert({movimento[i].chave}, i);
            for (auto it = abertura.constBegin(); it != abertura.constEnd(); ++it) {
                std::optional<std::size_t> alvo;
                if (const auto p = propria.constFind(it.key()); p != propria.constEnd())
                    alvo = *p;
                else if (const auto q = primeira.constFind({t.chaveAbertura(it.key().valores)});
                         q != primeira.constEnd())
                    alvo = *q;
                if (!alvo) continue; // no movement row takes it (as without the hook)
                // Several openings can land on one row, so they are added up. The hash is walked
                // in no fixed order, which does not matter to a sum.
                std::optional<Somas>& s = aberturaDaLinha[*alvo];
                if (!s) s.emplace();
                s->credito += it->credito;
                s->debito += it->debito;
            }
        } else {
            for (std::size_t i = 0; i < movimento.size(); ++i)
                if (const auto it = abertura.constFind({movimento[i].chave}); it != abertura.constEnd())
                    aberturaDaLinha[i] = *it;
        }
        dm.atualizaProgressBar(Barra::Progresso, 0, int(movimento.size()), false, false);
        // Must give the same figure as saldoInicial in the staging loop, debit less credit rounded
        // to cents, since the earlier balance is looked up with this one and compared with that
        // one. A row without opening counts as zero.
        const auto saldoInicialDaLinha = [&](std::size_t linha) {
            const std::optional<Somas>& s = aberturaDaLinha[linha];
            return s ? (s->debito - s->credito).rounded(2) : Money();
        };
        // Asked both when a row is given its lookup group and when the result is judged. If the
        // two answers differed, a row that was not looked up would be reported as missing from the
        // earlier file.
        const auto compara = [&](Money saldoInicial) {
            return cc.verificaSaldo && !(t.comparaSoComSaldo && saldoInicial.isZero());
        };
        // A type that asks before every row lets the user answer No and go
        // on; the others stop at the pressed Cancel. A cancelled month is
        // not staged in part: the rollback keeps the previous staging.
        const auto cancelado = [&] { return t.perguntaPorLinha ? !dm.CONTINUA() : dm.CANCELA(); };
        // The staged values of a row, with its row checks.
        const auto prepara = [&](const Movimento& m) {
            v.novaLinha();
            try {
                return t.preparaLinha(m.chave, v);
            } catch (const std::exception& e) {
                // A read the run's cancel stopped is the run's cancel: it
                // ends the type as any of its statements would.
                if (dynamic_cast<const db::FbError*>(&e) && dm.CANCELA()) throw;
                // A row whose values cannot be prepared is one error line
                // and is not staged; the other rows go on.
                v.erro(QString::fromUtf8(t.prefixoLinha) + mensagemDe(e));
                v.descartaLinha();
            }
            return QStringList();
        };
        QElapsedTimer relogio;
        relogio.start();

        // The earlier row each row meets depends on the month's other rows
        // (SaldosAnteriores): with the comparison, every row is prepared
        // first, its lines held back and written in its place below. The
        // cancel is answered at the rows below, once: a pressed Cancel only
        // cuts the preparing short where the rows below will stop anyway.
        struct Preparada {
            QStringList valores;
            QStringList linhas; // the memo lines of its checks
            bool descartada = false;
        };
        std::vector<Preparada> preparadas;
        std::vector<std::optional<Money>> anteriorDaLinha;
        if (cc.verificaSaldo) {
            SaldosAnteriores anteriores = leAnteriores(t, cc, ano, mm, tx);
            preparadas.resize(movimento.size());
            std::vector<std::optional<std::size_t>> grupoDaLinha(movimento.size());
            for (std::size_t linha = 0; linha < movimento.size(); ++linha) {
                processaEventos(dm, relogio, false);
                if (!t.perguntaPorLinha && dm.CANCELA()) break;
                Preparada& p = preparadas[linha];
                {
                    // Sends the memo lines of the checks to this row's own list and puts the
                    // former destination back when the block ends, also when prepara throws on a
                    // cancel.
                    struct Retem {
                        TdmMensais& dm;
                        QStringList* antes;
                        ~Retem() { dm.retemMemo(antes); }
                    } retem{dm, dm.retemMemo(&p.linhas)};
                    p.valores = prepara(movimento[linha]);
                    p.descartada = v.descartada();
                }
                // Discarded rows and rows not compared get no group, so they do not take part in
                // the matching of the others.
                if (const Money s = saldoInicialDaLinha(linha); !p.descartada && compara(s))
                    grupoDaLinha[linha] =
                        anteriores.grupo(t.chaveAnterior ? t.chaveAnterior(p.valores) : p.valores, s);
            }
            // The groups are resolved after the last row has registered; each stored index then
            // picks its answer from this list, where an empty one means no earlier row was found.
            const std::vector<std::optional<Money>> encontrados = anteriores.resolve();
            anteriorDaLinha.resize(movimento.size());
            for (std::size_t linha = 0; linha < movimento.size(); ++linha)
                if (grupoDaLinha[linha]) anteriorDaLinha[linha] = encontrados[*grupoDaLinha[linha]];
        }

        // 4. The row checks; 5. the apply. The month is staged in the
        // transaction of the month's delivery (TdmMensais::naEntrega): the
        // new rows replace the earlier ones only with the new record (or with
        // a file put in place without one), and a failed insert, a cancel or
        // a run that fails leaves the earlier staging as it was.
        struct TipoCancelado {};
        // Set just before a failed insert is thrown on, which lets the handler tell it from other
        // database errors. The insert failure is reported there and the items are still read from
        // the staging; the others pass to falhaConsulta.
        std::optional<QString> falhaGravacao;
        const MesDoTipo mes(t, cc, ano, mm);
        try {
            dm.naEntrega(
                [&](db::Transaction& est) {
                    est.execute(mes.apaga, mes.chave());
                    db::Statement insere(est, mes.insere);
                    int n = 0;
                    for (std::size_t linha = 0; linha < movimento.size(); ++linha) {
                        const Movimento& m = movimento[linha];
                        processaEventos(dm, relogio, n == 0);
                        // A type of its own, unrelated to std::exception, carries the cancel out
                        // through naEntrega, so the handlers for database errors do not take it
                        // for a failure.
                        if (cancelado()) throw TipoCancelado{};
                        QStringList valores;
                        // Without the comparison nothing was prepared ahead and the row is
                        // prepared here. Otherwise its held lines are written now, which keeps the
                        // memo in row order.
                        if (preparadas.empty()) {
                            valores = prepara(m);
                        } else {
                            Preparada& p = preparadas[linha];
                            for (const QString& l : std::as_const(p.linhas))
                                dm.adicionaLinhaMemo(l);
                            valores = std::move(p.valores);
                            // v has since gone through the other rows, so its row state is started
                            // again and the discard noted during preparation is put back.
                            v.novaLinha();
                            if (p.descartada) v.descartaLinha();
                        }
                        if (v.descartada()) {
                            dm.atualizaProgressBar(Barra::Progresso, ++n, -1, false, false);
                            continue;
                        }
                        const QString conta = valores.value(t.colunaConta);
                        Money si, c = m.somas.credito, d = m.somas.debito;
                        if (const std::optional<Somas>& it = aberturaDaLinha[linha]) {
                            // Opening credit 100.00 and debit 300.00 give si 200.00. If the sums
                            // of 150.00 credit and 500.00 debit include that opening, taking it
                            // off leaves 50.00 and 200.00, and the balance is 200.00 + 200.00 -
                            // 50.00 = 350.00. Where zeraMovimentoAnterior holds, the sums are used
                            // as they are; subtracting there would take the opening off twice.
                            si = it->debito - it->credito;
                            if (!zeraMovimentoAnterior(ctx.mes)) {
                                c = c - it->credito;
                                d = d - it->debito;
                            }
                        }
                        const Money fim = si + d - c;
                        // The closing balance is calculated from the unrounded parts and rounded
                        // by itself, so rounding differences of the other three figures do not add
                        // up in it.
                        const Money saldoInicial = si.rounded(2), credito = c.rounded(2),
                                    debito = d.rounded(2), saldoFinal = fim.rounded(2);
                        const QString dc = cc.naturezaConta.value(conta.trimmed());
                        const QString natInicial = retornaNatureza(conta, si, dc),
                                      natFinal = retornaNatureza(conta, fim, dc);

                        const QString chaveTexto = t.textoChave(cc.entidadeVoxaTexto, valores);
                        if (naturezaInvertida(ctx.exercicio, cc.naturezaNaoInvertida.value(conta.trimmed()),
                                              natFinal, saldoFinal)) {
                            v.erro(t.mensagemInvertida
                                       ? t.mensagemInvertida(chaveTexto, valor2(saldoFinal.abs()))
                                       : QString::fromUtf8(t.prefixoSaldo) + QStringLiteral("AGRUPAMENTO ") +
                                             chaveTexto + QStringLiteral(" COM SALDO FINAL DE ") +
                                             valor2(saldoFinal.abs()) +
                                             QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!"));
                            inversao = true;
                        }
                        if (compara(saldoInicial)) {
                            if (const std::optional<Money>& it = anteriorDaLinha[linha]) {
                                // Signed balances: a balance that changed side differs.
                                if (*it != saldoInicial) {
                                    QString antes = valor2(it->abs()), agora = valor2(saldoInicial.abs());
                                    // Balances of 100.00 debit and 100.00 credit differ yet print
                                    // the same amount, so in that case the nature is added to
                                    // both; otherwise the message would show two equal values.
                                    if (it->abs() == saldoInicial.abs()) {
                                        antes += QLatin1Char(' ') + retornaNatureza(conta, *it, dc);
                                        agora += QLatin1Char(' ') + natInicial;
                                    }
                                    v.erro(t.mensagemDiferente
                                               ? t.mensagemDiferente(antes, agora, chaveTexto)
                                               : QString::fromUtf8(t.prefixoSaldo) +
                                                     QStringLiteral("SALDO DO XML ANTERIOR (") + antes +
                                                     QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") +
                                                     agora + QStringLiteral(") ") + chaveTexto +
                                                     QLatin1Char('!'));
                                }
                            } else if (!saldoInicial.isZero()) {
                                // Reached when no earlier row was found and the opening is not
                                // zero. A key that appears for the first time with a zero opening
                                // is no error.
                                v.erro(t.mensagemNaoEncontrado
                                           ? t.mensagemNaoEncontrado(chaveTexto, valor2(saldoInicial.abs()))
                                           : QString::fromUtf8(t.prefixoSaldo) +
                                                 QStringLiteral("AGRUPAMENTO ") + chaveTexto +
                                                 QStringLiteral(" COM SALDO: ") + valor2(saldoInicial.abs()) +
                                                 QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!"));
                            }
                        }
                        if (t.ultimaVerificacao) t.ultimaVerificacao(m.chave, v);

                        // Judged on the rounded figures, so a row whose amounts all round to zero
                        // is left out unless the type keeps such rows.
                        const bool zerada = saldoInicial.isZero() && credito.isZero() && debito.isZero() &&
                                            saldoFinal.isZero();
                        if (!zerada || t.mantemZeradas) {
                            // Follows sqlInsere: entity, AUDESP code, month, year, the staged
                            // columns, then the balances. The balances go without sign beside
                            // their nature letter, while the movements keep the sign they were
                            // calculated with.
                            std::vector<db::Value> p{cc.entidadeEstagio, cc.entidadeAudesp, mm, ano};
                            // An empty value the row check left unset is stored as NULL
                            // (integer and date columns take no empty text).
                            for (const QString& val : std::as_const(valores))
                                p.push_back(val.isNull() ? db::Value() : db::Value(val));
                            p.emplace_back(saldoInicial.abs());
                            p.emplace_back(natInicial);
                            p.emplace_back(credito);
                            p.emplace_back(debito);
                            p.emplace_back(saldoFinal.abs());
                            p.emplace_back(natFinal);
                            insere.bindAll(p);
                            // A value too long for its column is this row's error; the
                            // type's other rows are staged all the same.
                            std::optional<QString> longo;
                            if (const auto l = insere.textoLongoDemais()) longo = mensagemTextoLongo(*l);
                            try {
                                if (!longo) insere.execute();
                            } catch (const db::FbError& e) {
                                // A text too long for its column concerns one row and the loop
                                // goes on. Another database error is kept for the message and
                                // thrown on, which gives up the staging of the whole month.
                                if (!e.isStringTruncation()) {
                                    falhaGravacao = mensagemDe(e);
                                    throw;
                                }
                                longo = mensagemDe(e);
                            }
                            if (longo) {
                                v.erro(QString::fromUtf8(t.prefixoLinha) + QStringLiteral("REGISTRO ") +
                                       chaveTexto + QStringLiteral(": ") + *longo);
                                dm.atualizaProgressBar(Barra::Progresso, ++n, -1, false, false);
                                continue;
                            }
                            ++r.linhas;
                        }
                        dm.atualizaProgressBar(Barra::Progresso, ++n, -1, false, false);
                    }
                    // The zeroed rows are removed before the month is recorded; in the other order
                    // the record would count rows that are gone, and later months would not see
                    // this one as generated.
                    if (!t.mantemZeradas) est.execute(sqlApagaZeradas(t), mes.chave());
                    mes.gravaGerado(est);
                    pontoDeTeste("tipo-conta-corrente-estagiado");
                },
                mes.copiaDoMes());
            // Reached only when naEntrega returned without throwing, so aposGravar does not run
            // after a failed or cancelled staging.
            r.estagiado = true;
        } catch (const TipoCancelado&) {
            r.cancelado = true;
            return r;
        } catch (const db::FbError&) {
            if (!falhaGravacao) throw;
            // A failed insert keeps the previous staging of the month.
            r.linhas = 0;
            // A cancel can show up as a failed insert. It is then returned as a cancel, without
            // the error lines below.
            if (dm.CANCELA()) {
                r.cancelado = true;
                return r;
            }
            v.erro(QString::fromUtf8(t.mensagemGravacao));
            v.erro(QStringLiteral("ERRO: ") + *falhaGravacao);
        }
        if (r.estagiado && t.aposGravar) t.aposGravar(cc, dm, v);
    } catch (const db::FbError& e) {
        falhaConsulta(e);
    }

    // 6. The items: the month's staged rows, streamed to the file, read
    // where the run holds them.
    try {
        dm.leNaEntrega([&](db::Transaction& tx) {
            db::Statement st(tx, sqlLeitura(t, ctx.conjunto()));
            std::vector<db::Value> p{mm, ano};
            if (!ctx.conjunto()) p.emplace_back(cc.entidadeEstagio);
            st.bindAll(p);
            const QString tag = QString::fromLatin1(tipoContaCorrente(t.numero)->marcador);
            // saida may already hold items of other types, so this type's count is the difference.
            // It equals the number of rows read as long as saida has no open tag on entry.
            const qsizetype antes = saida.itens();
            for (auto rs = st.query(); rs.next();) {
                LinhaEstagiada l;
                l.entidadeAudesp = int(rs.toInt64(0));
                for (std::size_t i = 0; i < nEstagio; ++i)
                    l.valores << texto(rs, 1 + int(i));
                const int b = 1 + int(nEstagio);
                l.saldoInicial = rs.toMoney(b);
                l.natInicial = texto(rs, b + 1).trimmed();
                l.movimentoCredito = rs.toMoney(b + 2);
                l.movimentoDebito = rs.toMoney(b + 3);
                l.saldoFinal = rs.toMoney(b + 4);
                l.natFinal = texto(rs, b + 5).trimmed();
                saida.abre(tag);
                // The type writes its own fields and must close whatever it opens: the two fecha()
                // calls below close MovimentoContabil and the item, and a tag left open would
                // shift both.
                t.escreveItem(saida, l, v);
                saida.abre(QStringLiteral("MovimentoContabil"));
                saida.valor(QStringLiteral("SaldoInicial"), l.saldoInicial);
                saida.valor(QStringLiteral("NatInicial"), l.natInicial);
                saida.valor(QStringLiteral("MovimentoCredito"), l.movimentoCredito);
                saida.valor(QStringLiteral("MovimentoDebito"), l.movimentoDebito);
                saida.valor(QStringLiteral("SaldoFinal"), l.saldoFinal);
                saida.valor(QStringLiteral("NatFinal"), l.natFinal);
                saida.fecha();
                saida.fecha();
                dm.incrementaProgressBar(Barra::Progresso, 1);
            }
            r.itens = saida.itens() - antes;
        });
    } catch (const db::FbError& e) {
        falhaConsulta(e);
    }

    dm.alteraStatusXML(r.erro ? EstadoArquivo::DadosIncorretos : EstadoArquivo::Gerado);
    // The advice comes once for the type, however many rows were inverted. A null text leaves out
    // the advice line itself; the asterisks and the two empty lines are written all the same.
    if (inversao && t.conselhoInversao) {
        const QString conselho = t.conselhoInversao(ctx.mes >= 13);
        if (!conselho.isNull()) dm.adicionaLinhaMemo(conselho);
        dm.adicionaLinhaMemo(QString(101, u'*'));
        dm.adicionaLinhaMemo(QString());
        dm.adicionaLinhaMemo(QString());
    }
    return r;
}

QStringList sqlDoTipo(const DescricaoTipo& t) {
    // Builds the type's statements for an ordinary month and for month 14 without a context, so
    // their text can be had without a database. The values gathered in p are not used. Callers
    // receive a plain list, so the order of the entries is part of the contract.
    const PeriodoCC mes = periodoContaCorrente(2024, 3, {});
    const PeriodoCC m14 = periodoContaCorrente(2024, 14, QDate(2024, 12, 31));
    std::vector<db::Value> p;
    return {sqlSomas(t, mes, nullptr, p),
            sqlSomas(t, m14, nullptr, p),
            sqlObrigatorias(t, mes, nullptr, p),
            sqlObrigatorias(t, m14, nullptr, p),
            sqlDetalhamento(t, m14, nullptr, p),
            sqlHistorico(t),
            sqlApaga(t),
            sqlApagaZeradas(t),
            sqlInsere(t),
            sqlLeitura(t, true),
            sqlLeitura(t, false),
            sqlLinhasDoMes(t),
            sqlCopia(t),
            QString(kMesesGerados),
            QString(kGravaMesGerado)};
}

void instalaMensagensSaldo(DescricaoTipo& d, const QString& invertida, const QString& naoEncontrado,
                           const QString& diferente, const QString& conectivo) {
    // The texts are captured by value because the lambdas stay in the description after these
    // reference parameters are gone. Once set, they replace the wording geraTipo builds from
    // prefixoSaldo.
    d.mensagemInvertida = [inv = invertida](const QString& chave, const QString& saldo) {
        return inv + chave + QStringLiteral(" COM SALDO FINAL DE ") + saldo +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    d.mensagemDiferente = [dif = diferente, con = conectivo](const QString& anterior, const QString& atual,
                                                             const QString& chave) {
        // The first text has to bring its own opening parenthesis, since only the closing one is
        // added here. With "SALDO (" as diferente, "EM " as conectivo, amounts 10 and 12 and key
        // K, the line reads: SALDO (10) DIFERENTE DO SALDO DO DIÁRIO (12) EM K!
        return dif + anterior + QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + atual +
               QStringLiteral(") ") + con + chave + QLatin1Char('!');
    };
    d.mensagemNaoEncontrado = [ne = naoEncontrado](const QString& chave, const QString& saldo) {
        return ne + chave + QStringLiteral(" COM SALDO DE ") + saldo +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
}

} // namespace voxa::monthly::contascorrentes
