// The statements of the bank-reconciliation file.
#include "monthly/conciliacao/ConciliacaoConsultas.h"

#include "core/writer/Latin1.h"
#include "monthly/conciliacao/ConciliacaoSql.h"

namespace voxa::monthly::conciliacao {

using db::Value;

namespace {

// Runs the file's statements by position: the order of the values bound here has to match the
// order of the placeholders in the SQL, and the order of the columns read has to match its select
// list. Staged rows make a round trip, written by insereConta and insereItem and read back by
// contasStaged and itensStaged. contasStaged takes accounts whose SIT is still 'S', so it has to
// run before marcaEnviada. Nothing here commits; the transaction belongs to the caller.
Value textoOuNulo(const QString& s) {
    return s.isEmpty() ? Value() : Value(s);
}

} // namespace

bool haContasEnviadas(db::Transaction& tx, const EscopoEntidades& e, const QString& mm) {
    // The month goes in first because its placeholder comes before those of the group condition,
    // which is added at the end of the text.
    std::vector<Value> p{mm};
    const QString cond = e.condicaoGrupo(QStringLiteral("D.EMPRESA"), p);
    // The statement selects the constant 1, so a null scalar means that no row matched and the
    // month has no sent account yet.
    return !tx.scalar(sql::contasEnviadas(cond), p).isNull();
}

std::vector<QString> contasDoMes(db::Transaction& tx, const EscopoEntidades& e, const QDate& dtfim,
                                 const QString& mm) {
    // The date is the argument of the procedure in the FROM clause, ahead of the month in the
    // join, so it has to be bound first.
    std::vector<Value> p{dtfim, mm};
    const QString cond = e.condicaoGrupo(QStringLiteral("D.EMPRESA"), p);
    db::Statement st(tx, sql::contasDoMes(cond));
    st.bindAll(p);
    std::vector<QString> r;
    for (auto rs = st.query(); rs.next();)
        r.push_back(rs.toString(0).trimmed());
    return r;
}

Saldos saldos(db::Transaction& tx, const QDate& dtfim, const QString& conta) {
    db::Statement st(tx, sql::kSaldos);
    st.bindAll({dtfim, conta});
    Saldos s;
    auto rs = st.query();
    // Without a row both balances keep the default Money, the value the rules compare against as
    // zero.
    if (rs.next()) {
        s.banco = rs.toMoney(0);
        s.contabil = rs.toMoney(1);
    }
    return s;
}

// Gives nullopt for an unknown account, so the caller has to test it before use. The columns fill
// ContaBancaria in declaration order, and the four XML fields keep their blanks while the first
// three are trimmed.
std::optional<ContaBancaria> contaBancaria(db::Transaction& tx, const QString& conta) {
    db::Statement st(tx, sql::kConta);
    st.bindAll({conta});
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    return ContaBancaria{rs.toString(0).trimmed(), rs.toString(1).trimmed(), rs.toString(2), rs.toString(3),
                         rs.toString(4),           rs.toString(5),           rs.toString(6)};
}

std::vector<ItemPendente> itensPendentes(db::Transaction& tx, const QDate& dtfim, const QString& conta) {
    db::Statement st(tx, sql::kItens);
    st.bindAll({dtfim, conta});
    std::vector<ItemPendente> r;
    for (auto rs = st.query(); rs.next();) {
        ItemPendente i;
        i.grupo = rs.toInt(0);
        // A null date stays an invalid QDate, which insereItem turns back into null when it stages
        // the item.
        i.data = rs.isNull(1) ? QDate() : rs.toDate(1);
        i.dados.documento = rs.toString(2);
        i.dados.nome = rs.toString(3);
        i.dados.nomeGrupo = rs.toString(4);
        i.dados.ordemPagamento = rs.toInt(5);
        i.dados.transferencia = rs.toInt(6);
        i.dados.inscricaoFornecedor = rs.toString(7);
        // A null sequence becomes an empty text, for which historico puts six zeros.
        i.dados.sequenciaOrdem = rs.isNull(8) ? QString() : rs.toString(8);
        i.dados.contaOrigem = rs.toString(9);
        i.dados.contaOrigemXml = rs.toString(10);
        i.dados.contaDestino = rs.toString(11);
        i.dados.contaDestinoXml = rs.toString(12);
        // Credit and debit stay apart here because the sign depends on the group; valorDoGrupo
        // joins them later.
        i.credito = rs.toMoney(13);
        i.debito = rs.toMoney(14);
        r.push_back(std::move(i));
    }
    return r;
}

void apagaStaged(db::Transaction& tx, const QString& conta, const QString& exerc, const QString& mm) {
    // Items go before their account row, so the tables do not hold items without an account
    // between the two statements. Clearing both lets a new staging of the same account and month
    // replace the old one.
    tx.execute(sql::kApagaItens, {conta, exerc, mm});
    tx.execute(sql::kApagaConta, {conta, exerc, mm});
}

// Empty texts are stored as null and check digits are cut to one character, so a dvConta of "10"
// is staged as "1". The account pair is bound before the agency pair, unlike the order in
// Domicilio and in contasStaged.
void insereConta(db::Transaction& tx, const QString& conta, const QString& exerc, const QString& mm,
                 const Domicilio& d, const Saldos& s) {
    tx.execute(sql::kInsereConta,
               {conta, exerc, mm, textoOuNulo(d.banco), textoOuNulo(d.conta), textoOuNulo(d.dvConta.left(1)),
                textoOuNulo(d.agencia), textoOuNulo(d.dvAgencia.left(1)), s.banco, s.contabil});
}

// The tag is stored as its number, 1 to 4, which somaItens later checks. The amount is written as
// given; it is normaliza that makes it non-negative beforehand.
void insereItem(db::Transaction& tx, const QString& conta, const QString& exerc, const QString& mm, Tag tag,
                const QString& historico, const QDate& data, Money valor) {
    // Staged as the file will hold it, so the column's limit counts that.
    tx.execute(sql::kInsereItem, {conta, exerc, mm, static_cast<int>(tag), cortaNoLimite(historico, 255),
                                  data.isValid() ? Value(data) : Value(), valor});
}

std::vector<ContaStaged> contasStaged(db::Transaction& tx, const EscopoEntidades& e, const QString& exerc,
                                      const QString& mm) {
    std::vector<Value> p{exerc, mm};
    const QString cond = e.condicaoGrupo(QStringLiteral("D.EMPRESA"), p);
    db::Statement st(tx, sql::contasStaged(cond));
    st.bindAll(p);
    std::vector<ContaStaged> r;
    // Columns 1 to 5 come in the member order of Domicilio: bank, agency, agency digit, account,
    // account digit. Swapping two of them would still compile but would change the grouping key.
    for (auto rs = st.query(); rs.next();) {
        ContaStaged c;
        c.conta = rs.toString(0).trimmed();
        // A blank check digit and a missing one are the same domicile.
        c.domicilio = {rs.toString(1).trimmed(), rs.toString(2).trimmed(), rs.toString(3).trimmed(),
                       rs.toString(4).trimmed(), rs.toString(5).trimmed()};
        c.saldoBanco = rs.toMoney(6);
        c.saldoContabil = rs.toMoney(7);
        r.push_back(std::move(c));
    }
    return r;
}

std::vector<ItemLido> itensStaged(db::Transaction& tx, const QString& conta, const QString& exerc,
                                  const QString& mm) {
    db::Statement st(tx, sql::kItensStaged);
    st.bindAll({conta, exerc, mm});
    std::vector<ItemLido> r;
    for (auto rs = st.query(); rs.next();)
        r.push_back({rs.toInt(0), rs.isNull(1) ? QDate() : rs.toDate(1), rs.toString(2), rs.toMoney(3)});
    return r;
}

// After this the account no longer appears in contasDoMes or contasStaged for the month, and
// haContasEnviadas finds it. The lock takes the date before the account, the reverse of the mark's
// order of account first.
void marcaEnviada(db::Transaction& tx, const QString& conta, const QString& mm, const QDate& ultimoDia) {
    tx.execute(sql::kMarcaEnviada, {conta, mm});
    tx.execute(sql::kTrava, {ultimoDia, conta});
}

} // namespace voxa::monthly::conciliacao
