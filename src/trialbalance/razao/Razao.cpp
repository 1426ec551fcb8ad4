/*
 * Turns the filters of an account ledger into SQL conditions, reads its lines and works out their
 * balances. `leRazao` asks `condicoesRazao` for the conditions, reads in one or two queries within
 * the caller's transaction, then runs the balances over the lines. `agrupa` comes after that,
 * since it copies balances already set on the lines. Accounts are told apart by the pair of
 * `balco` and `isf` throughout, and both the balances and the groups count on lines of one pair
 * standing next to each other. Condition text and bound values travel together in a `Condicao`, so
 * no filter value is pasted into the SQL.
 */
#include "trialbalance/razao/Razao.h"

#include "core/writer/Texto.h"
#include "trialbalance/TelaBalancete.h"
#include "trialbalance/razao/SqlRazao.h"

#include <map>

namespace voxa::trialbalance::razao {

const QString kMsgGrupoVazio =
    QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !");

namespace {

// Text and values must be appended in the same step: the placeholders are bound by position, so
// the order of the calls is the order of the binding.
void junta(Condicao& c, const QString& sqlTexto, std::vector<db::Value> valores = {}) {
    c.sql += sqlTexto;
    for (db::Value& v : valores)
        c.valores.push_back(std::move(v));
}

// `outra` is copied and left intact, which lets one piece, such as the entity condition, go into
// several lists.
void junta(Condicao& c, const Condicao& outra) {
    junta(c, outra.sql, outra.valores);
}

std::optional<int> numero(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// An exercise that is missing, not a number or not positive gives way to the current year, so the
// date returned is valid.
QDate inicioDoAno(db::Transaction& tx) {
    const int ano = tx.scalar(sql::kExercicio).toString().trimmed().toInt();
    return QDate(ano > 0 ? ano : QDate::currentDate().year(), 1, 1);
}

} // namespace

// The number has to stay at the front of the text, because `MONTA_FILTRO_LISTA` reads it back from
// there.
QString itemTipoLancamento(int ie) {
    switch (ie) {
    case 1:
        return QStringLiteral("1 - Saldos Iniciais");
    case 2:
        return QStringLiteral("2 - Saldos Orçamentários");
    case 4:
        return QStringLiteral("4 - Movimentação");
    case 10:
        return QStringLiteral("10 - Independente/ate Dezembro");
    case 13:
        return QStringLiteral("13 - Ajuste Conta Corrente");
    case 32:
        return QStringLiteral("32 - Independente/no 13");
    case 33:
        return QStringLiteral("33 - Encerramento Parcial(13)");
    case 34:
        return QStringLiteral("34 - Encerramento Final(14)");
    default:
        return QString::number(ie) + QStringLiteral(" - Ajuste");
    }
}

// Ticked items become one parenthesised OR: "4 - Movimentação" and "13 - Ajuste Conta Corrente"
// give two alternatives with the values 4 and 13. With nothing ticked the condition is empty and
// does not restrict the launch type.
Condicao MONTA_FILTRO_LISTA(const QStringList& marcados) {
    Condicao c;
    if (marcados.isEmpty()) return c;
    QStringList partes;
    for (const QString& item : marcados) {
        // Two characters are enough for "13" and give "4 " for a one-digit code, which `numero`
        // trims. A code must therefore fit in two digits.
        const std::optional<int> ie = numero(item.left(2));
        if (item.isEmpty() || !ie) {
            // An item without a number stands for a null type; this alternative adds no value to
            // the list.
            partes << QString(sql::kIeNulo);
        } else {
            partes << QString(sql::kIeIgual);
            c.valores.emplace_back(*ie);
        }
    }
    c.sql = QStringLiteral(" AND (") + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return c;
}

// Picks a second spelling of the bank account, from the first source that applies. With `mtOuPa`
// only `contac` counts, and the other sources are not tried when it is blank. Otherwise the XML
// number and digit win, and failing them the account itself is split: "12345x" gives number
// "12345" and digit "X". A one-character account leaves no number, so nothing is returned.
std::optional<ContaAlternativa> contaAlternativa(const QString& conta, bool mtOuPa, const QString& contaXml,
                                                 const QString& dvContaXml, const QString& contac) {
    ContaAlternativa a;
    if (mtOuPa) {
        if (!EM_BRANCO(contac)) a.numero = contac;
    } else if (!contaXml.trimmed().isEmpty()) {
        a.numero = contaXml;
        if (!dvContaXml.trimmed().isEmpty()) a.digito = dvContaXml;
    } else if (!conta.isEmpty()) {
        a.numero = SO_NUMEROS(conta.left(conta.size() - 1));
        const QString ultimo = conta.right(1);
        if (!EM_BRANCO(ultimo)) a.digito = ultimo.toUpper();
    }
    if (a.numero.trimmed().isEmpty()) return std::nullopt;
    return a;
}

// When the query finds no row the three texts stay empty, and `contaAlternativa` falls back on
// splitting `conta` unless `mtOuPa` is set. The SQL text chosen has to match the number of values:
// one, two or three.
Condicao condicaoContaBancaria(db::Transaction& tx, const QString& conta, bool mtOuPa) {
    QString xml, dv, contac;
    {
        db::Statement st(tx, sql::kDescon);
        st.bind(0, conta);
        auto rs = st.query();
        if (rs.next()) {
            xml = rs.toString(0);
            dv = rs.toString(1);
            contac = rs.toString(2);
        }
    }
    Condicao c;
    const std::optional<ContaAlternativa> a = contaAlternativa(conta, mtOuPa, xml, dv, contac);
    if (!a)
        junta(c, sql::kContaBancaria, {conta});
    else if (a->digito.isEmpty())
        junta(c, sql::kContaBancariaXml, {conta, a->numero});
    else
        junta(c, sql::kContaBancariaXmlDv, {conta, a->numero, a->digito});
    return c;
}

CondicoesRazao condicoesRazao(db::Transaction& tx, const FiltroRazao& f, bool mtOuPa) {
    CondicoesRazao r;
    // The pieces both lists share.
    Condicao entidade;
    if (f.escopo == Escopo::Entidade && !f.entidade.trimmed().isEmpty())
        junta(entidade, sql::kUgIgual, {SO_NUMEROS(f.entidade).toInt()});
    if (f.escopo == Escopo::Grupo && !f.grupo.trimmed().isEmpty()) {
        const std::optional<int> g = numero(SO_NUMEROS(f.grupo));
        const std::vector<int> ugs = g ? entidadesDoGrupo(tx, *g) : std::vector<int>{};
        // A group text that is not a number also ends up here. No entity condition is added, so
        // the rows read are not limited to the group, and the flag is what tells the caller so.
        if (ugs.empty()) {
            r.grupoSemEntidades = true;
        } else {
            // One placeholder per entity: three entities give "?, ?, ?", and the bracket closed
            // here is the one opened in `kUgNaLista`.
            QStringList marcas;
            std::vector<db::Value> v;
            for (int ug : ugs) {
                marcas << QStringLiteral("?");
                v.emplace_back(ug);
            }
            junta(entidade, QString(sql::kUgNaLista) + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                  v);
        }
    }
    Condicao conta;
    // The account is matched without its dots, so "1.1.2" is bound as "112".
    const QString balco = f.conta.trimmed().remove(QLatin1Char('.'));
    if (!balco.isEmpty()) junta(conta, sql::kContaIniciando, {balco});
    Condicao resto;
    if (!f.vinGrupo.trimmed().isEmpty()) junta(resto, sql::kVinGrupo, {f.vinGrupo.trimmed()});
    if (!f.vinCodigo.trimmed().isEmpty()) junta(resto, sql::kVinCodigo, {f.vinCodigo.trimmed()});
    if (!EM_BRANCO(f.contaBancaria))
        junta(resto, condicaoContaBancaria(tx, f.contaBancaria.trimmed(), mtOuPa));
    const QString isf = f.isf.trimmed();
    // A lone "-" counts as no choice, the same as an empty text.
    if (!isf.isEmpty() && isf != QLatin1String("-")) junta(resto, sql::kIsf, {isf});
    const QDate de = f.de.isValid() ? f.de : inicioDoAno(tx);
    // The date conditions have two wordings, and all three must be picked by the same test:
    // whether an account filter is present.
    const bool porConta = !balco.isEmpty();
    const QLatin1String dataAntes = porConta ? sql::kDataAntesConta : sql::kDataAntes;
    const QLatin1String dataAPartir = porConta ? sql::kDataAPartirConta : sql::kDataAPartir;
    const QLatin1String dataAte = porConta ? sql::kDataAteConta : sql::kDataAte;
    const bool fechamento = f.tag == 13 || f.tag == 14;

    // Before the period.
    Condicao& a = r.anterior;
    // For the closing tags the earlier balance is bounded by launch type, with 32 or 33, in place
    // of the ticked types. Its date limit is then the period's end and not its start, so earlier
    // balance and period can cover the same dates.
    if (f.tag == 13)
        junta(a, sql::kIeAbaixo, {32});
    else if (f.tag == 14)
        junta(a, sql::kIeAte, {33});
    else
        junta(a, MONTA_FILTRO_LISTA(f.tiposMarcados));
    junta(a, entidade);
    junta(a, conta);
    if (fechamento)
        junta(a, dataAte, {f.ate});
    else
        junta(a, dataAntes, {de});
    junta(a, resto);

    // The period.
    Condicao& p = r.periodo;
    junta(p, MONTA_FILTRO_LISTA(f.tiposMarcados));
    junta(p, conta);
    junta(p, entidade);
    junta(p, dataAPartir, {de});
    if (f.ate.isValid()) junta(p, dataAte, {f.ate});
    junta(p, resto);

    // Both at once, where they differ only by their dates.
    r.inicio = de;
    // With a closing tag the two sides differ by launch type as well, and a date alone could not
    // separate them. `ateOFim` then stays empty, which sends `leRazao` to its two separate
    // queries.
    if (!fechamento) {
        Condicao t;
        junta(t, MONTA_FILTRO_LISTA(f.tiposMarcados));
        junta(t, conta);
        junta(t, entidade);
        if (f.ate.isValid()) junta(t, dataAte, {f.ate});
        junta(t, resto);
        r.ateOFim = std::move(t);
    }
    return r;
}

namespace {

using SaldosAnteriores = std::map<std::pair<QString, QString>, Money>;

// Carries a running balance down the lines and restarts it from the earlier balance, or zero,
// whenever the account pair changes. From 100, a debit of 30 and a credit of 50 leave 80 "D"; a
// further credit of 100 leaves -20 "C". The balance keeps its sign, and zero is marked "D".
void calculaSaldosRazao(std::vector<LinhaRazao>& linhas, const SaldosAnteriores& mapa) {
    const LinhaRazao* antes = nullptr;
    Money corrente, anterior;
    for (LinhaRazao& l : linhas) {
        if (!antes || antes->balco != l.balco || antes->isf != l.isf) {
            const auto it = mapa.find({l.balco, l.isf});
            anterior = corrente = it == mapa.end() ? Money() : it->second;
        }
        l.saldoAnterior = anterior;
        corrente = corrente + l.debito - l.credito;
        l.saldo = corrente;
        l.dc = corrente < Money() ? QStringLiteral("C") : QStringLiteral("D");
        l.dcAnterior = anterior < Money() ? QStringLiteral("C") : QStringLiteral("D");
        antes = &l;
    }
}

// Columns 2 to 8 are read by position and must follow the select list of `kLinhas`. The caller
// passes the first two, having already trimmed them as the key.
LinhaRazao linhaRazao(const db::ResultSet& rs, QString balco, QString isf) {
    LinhaRazao l;
    l.balco = std::move(balco);
    l.isf = std::move(isf);
    l.ug = rs.toInt(2);
    l.data = rs.toDate(3);
    l.tipo = rs.toString(4).trimmed();
    l.titco = rs.toString(5).trimmed();
    l.discri = rs.toString(6).trimmed();
    l.debito = rs.toMoney(7);
    l.credito = rs.toMoney(8);
    return l;
}

} // namespace

// If a pair occurs twice in `anteriores`, the later balance replaces the earlier one.
void calculaSaldos(std::vector<LinhaRazao>& linhas, const std::vector<SaldoAnterior>& anteriores) {
    SaldosAnteriores mapa;
    for (const SaldoAnterior& s : anteriores)
        mapa[{s.balco, s.isf}] = s.saldo;
    calculaSaldosRazao(linhas, mapa);
}

DadosRazao leRazao(db::Transaction& tx, const FiltroRazao& f, bool mtOuPa) {
    const CondicoesRazao c = condicoesRazao(tx, f, mtOuPa);
    DadosRazao d;
    d.grupoSemEntidades = c.grupoSemEntidades;
    SaldosAnteriores anteriores;
    if (c.ateOFim) {
        // One read up to the period's end: a line before its start only
        // adds to its account's balance before the period.
        db::Statement st(tx, QString(sql::kLinhas) + c.ateOFim->sql + sql::kLinhasFim);
        st.bindAll(c.ateOFim->valores);
        for (auto rs = st.query(); rs.next();) {
            QString balco = rs.toString(0).trimmed(), isf = rs.toString(1).trimmed();
            // Splits the single read at the start date. With a start of 1 March, a line of 10
            // February with debit 50 and credit 20 adds 30 to its pair's earlier balance and is
            // not listed. A pair with earlier lines only therefore yields no line at all.
            if (rs.toDate(3) < c.inicio) {
                Money& saldo = anteriores[{std::move(balco), std::move(isf)}];
                saldo = saldo + rs.toMoney(7) - rs.toMoney(8);
            } else {
                d.linhas.push_back(linhaRazao(rs, std::move(balco), std::move(isf)));
            }
        }
    } else {
        {
            db::Statement st(tx, QString(sql::kSaldoAnterior) + c.anterior.sql + sql::kSaldoAnteriorFim);
            st.bindAll(c.anterior.valores);
            for (auto rs = st.query(); rs.next();)
                anteriores[{rs.toString(0).trimmed(), rs.toString(1).trimmed()}] = rs.toMoney(2);
        }
        db::Statement st(tx, QString(sql::kLinhas) + c.periodo.sql + sql::kLinhasFim);
        st.bindAll(c.periodo.valores);
        for (auto rs = st.query(); rs.next();)
            d.linhas.push_back(linhaRazao(rs, rs.toString(0).trimmed(), rs.toString(1).trimmed()));
    }
    calculaSaldosRazao(d.linhas, anteriores);
    return d;
}

// A group opens at each change of pair and takes its title and earlier balance from its first
// line. Its current balance is overwritten by every line, so the last one stands.
std::vector<GrupoRazao> agrupa(std::vector<LinhaRazao> linhas) {
    std::vector<GrupoRazao> grupos;
    for (LinhaRazao& l : linhas) {
        if (grupos.empty() || grupos.back().balco != l.balco || grupos.back().isf != l.isf) {
            GrupoRazao g;
            g.balco = l.balco;
            g.isf = l.isf;
            g.titco = l.titco;
            g.saldoAnterior = l.saldoAnterior;
            g.dcAnterior = l.dcAnterior;
            grupos.push_back(std::move(g));
        }
        GrupoRazao& g = grupos.back();
        g.somaDebito = g.somaDebito + l.debito;
        g.somaCredito = g.somaCredito + l.credito;
        g.saldoAtual = l.saldo;
        g.dcAtual = l.dc;
        // The move comes last because it empties `l`; the next line is compared with the group's
        // own key, not with the moved line.
        g.linhas.push_back(std::move(l));
    }
    // The movement is kept as a positive difference with its side: debits of 300 against credits
    // of 120 give 180 "D". Equal sums leave both fields at their defaults.
    for (GrupoRazao& g : grupos) {
        if (g.somaDebito > g.somaCredito) {
            g.saldoMovimento = g.somaDebito - g.somaCredito;
            g.dcMovimento = QStringLiteral("D");
        } else if (g.somaCredito > g.somaDebito) {
            g.saldoMovimento = g.somaCredito - g.somaDebito;
            g.dcMovimento = QStringLiteral("C");
        }
    }
    return grupos;
}

// The codes decide whether there is a text and the names what it says: names without any code give
// an empty text, and a code whose name is blank adds nothing.
QString linhaVinculo(const QString& vinGrupo, const QString& vinCodigo, const QString& nomeGrupo,
                     const QString& nomeCodigo) {
    if (vinGrupo.trimmed().isEmpty() && vinCodigo.trimmed().isEmpty()) return {};
    QString s;
    if (!EM_BRANCO(nomeGrupo)) s += QStringLiteral("Vingrupo: ") + nomeGrupo + QStringLiteral("  ");
    if (!EM_BRANCO(nomeCodigo)) s += QStringLiteral("Vincodigo: ") + nomeCodigo;
    return s;
}

} // namespace voxa::trialbalance::razao
