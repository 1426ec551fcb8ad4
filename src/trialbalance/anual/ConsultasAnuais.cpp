/*
 * Runs the yearly balance queries for a chosen scope and hands their rows back as optional
 * amounts. consulta pairs the SQL text built for the scope's restriction with values laid out in
 * placeholder order, and the local linhas runs the pair in a short read-only transaction.
 * receita_despesa lays out its own values, because its dates and restrictions follow no regular
 * pattern. valorDe and somaDe reduce the rows to one amount; the entity, month and bank lookups
 * stand apart from that path.
 */
#include "trialbalance/anual/ConsultasAnuais.h"

#include "core/db/Firebird.h"

#include <QDate>
#include <QStringList>

namespace voxa::trialbalance::anual {

using db::Value;

namespace {

// Appends the restriction's value, when it has one.
void restricao(std::vector<Value>& p, const Escopo& e) {
    // The SQL text is built from the same restricao, so the number of values bound has to change
    // with it: Todas binds none.
    if (e.restricao != sql::Restricao::Todas) p.emplace_back(e.valor);
}

// Each part of a statement: its dates, then the restriction.
std::vector<Value> parametros(const Escopo& e, const std::vector<std::vector<QDate>>& partes) {
    // For {{ini, fim}, {ini, fim}} and code 100 the list is ini, fim, 100, ini, fim, 100; with
    // Todas just the four dates remain.
    std::vector<Value> p;
    for (const auto& datas : partes) {
        for (const QDate& d : datas)
            p.emplace_back(d);
        restricao(p, e);
    }
    return p;
}

Linhas linhas(db::Connection& con, const QString& texto, const std::vector<Value>& p) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, texto);
    st.bindAll(p);
    Linhas r;
    // A null is kept as nothing instead of 0, so the caller can still tell the two apart.
    for (auto rs = st.query(); rs.next();)
        r.push_back(rs.isNull(0) ? std::nullopt : std::optional<Money>(rs.toMoney(0)));
    return r;
}

// Each piece but the last ends in " - ", so the joined text splits evenly. A code added without
// the separator would merge with its neighbour and neither would be found.
const char* const kBancos =
    "001 - 003 - 004 - 008 - 021 - 024 - 025 - 027 - 029 - 031 - 033 - 035 - 036 - 037 - 038 - 039 - 040 - "
    "041 - "
    "044 - 045 - 047 - 048 - 062 - 063 - 064 - 065 - 066 - 069 - 070 - 072 - 073 - 074 - 075 - 096 - 104 - "
    "107 - "
    "116 - 148 - 151 - 175 - 204 - 208 - 210 - 212 - 213 - 214 - 215 - 217 - 218 - 222 - 224 - 225 - 229 - "
    "230 - "
    "233 - 237 - 241 - 243 - 246 - 247 - 248 - 249 - 250 - 252 - 254 - 263 - 265 - 266 - 300 - 318 - 320 - "
    "341 - "
    "347 - 351 - 353 - 356 - 366 - 370 - 376 - 389 - 392 - 394 - 399 - 409 - 412 - 422 - 453 - 456 - 464 - "
    "477 - "
    "479 - 487 - 488 - 492 - 494 - 495 - 505 - 600 - 604 - 610 - 611 - 612 - 613 - 623 - 626 - 630 - 633 - "
    "634 - "
    "637 - 638 - 641 - 643 - 650 - 652 - 653 - 654 - 655 - 707 - 719 - 721 - 724 - 734 - 735 - 738 - 739 - "
    "740 - "
    "741 - 743 - 744 - 745 - 746 - 747 - 748 - 749 - 751 - 752 - 753 - 755 - 756 - 757";

} // namespace

Money valorDe(const Linhas& l) {
    // The empty test has to come first, since front() on an empty vector is undefined.
    return l.empty() || !l.front() ? Money() : *l.front();
}

Money somaDe(const Linhas& l) {
    Money s;
    for (const auto& v : l)
        if (v) s += *v;
    return s;
}

TdmAuxiliar::TdmAuxiliar(db::Connection& conexao)
    : con_(conexao) {}

std::map<QString, std::optional<Money>> TdmAuxiliar::receita_despesa(const Escopo& e, int ano) {
    const QDate fim(ano, 12, 31);
    // The values go in by position: with code 100 they are 100, 100, 100, 100, fim, 100, fim, 100.
    // Any change to the statement's placeholders needs the same change here.
    std::vector<Value> p;
    restricao(p, e);
    restricao(p, e);
    restricao(p, e);
    restricao(p, e);
    p.emplace_back(fim);
    restricao(p, e);
    p.emplace_back(fim);
    restricao(p, e);
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::receitaDespesa(e.restricao));
    st.bindAll(p);
    std::map<QString, std::optional<Money>> r;
    // The key is trimmed so that padding cannot defeat a lookup by "1" to "4". Should a COD come
    // twice, the later row replaces the earlier.
    for (auto rs = st.query(); rs.next();)
        r[rs.toString(0).trimmed()] = rs.isNull(1) ? std::nullopt : std::optional<Money>(rs.toMoney(1));
    return r;
}

Linhas TdmAuxiliar::consulta(Funcao f, int ano, const Escopo& e) {
    const QDate ini(ano, 1, 1), fim(ano, 12, 31);
    const sql::Restricao r = e.restricao;
    // Each inner list of dates stands for one part of the statement, so PassivoFinanceiro binds
    // fim, code, fim, code.
    switch (f) {
    case Funcao::SaldoAnteriorContas:
        return linhas(con_, sql::saldoAnteriorContas(r), parametros(e, {{ini}}));
    case Funcao::ReceitaOrcamentaria:
        return linhas(con_, sql::receitaOrcamentaria(r), parametros(e, {{fim}}));
    case Funcao::RestosPagarReceita:
        return linhas(con_, sql::restosPagarReceita(r), parametros(e, {{ini, fim}, {ini, fim}, {ini, fim}}));
    case Funcao::DespesaOrcamentaria:
        return linhas(con_, sql::despesaOrcamentaria(r), parametros(e, {{fim}}));
    case Funcao::RestosPagarDespesa:
        return linhas(con_, sql::restosPagarDespesa(r), parametros(e, {{ini, fim}, {ini, fim}, {ini, fim}}));
    case Funcao::SaldoExercicioSeguinte:
        return linhas(con_, sql::saldoExercicioSeguinte(r), parametros(e, {{fim}}));
    case Funcao::AtivoFinanceiro:
        return linhas(con_, sql::ativoFinanceiro(r), parametros(e, {{fim}}));
    case Funcao::AtivoPermanente:
        return linhas(con_, sql::ativoPermanente(r), parametros(e, {{fim}}));
    case Funcao::PassivoFinanceiro:
        return linhas(con_, sql::passivoFinanceiro(r), parametros(e, {{fim}, {fim}}));
    case Funcao::PassivoPermanente:
        return linhas(con_, sql::passivoPermanente(r), parametros(e, {{fim}}));
    case Funcao::VariacoesAtivas:
        return linhas(con_, sql::variacoesAtivas(r), parametros(e, {{fim}}));
    case Funcao::VariacoesPassivas:
        return linhas(con_, sql::variacoesPassivas(r), parametros(e, {{fim}}));
    }
    // Reached only by a value outside the enumeration; valorDe and somaDe turn the empty result
    // into 0.
    return {};
}

int TdmAuxiliar::RETORNA_ENTIDADE(const QString& E) {
    const QString t = E.trimmed();
    bool numero = false;
    const int codigo = t.toInt(&numero);
    if (t.isEmpty() || !numero || codigo == 0) return 0;
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kCodigoComDados);
    st.bind(0, codigo);
    auto rs = st.query();
    return rs.next() ? rs.toInt(0) : 0;
}

QString TdmAuxiliar::RETORNA_NOME_MES(int mes) {
    static const char* const nomes[] = {"JANEIRO",  "FEVEREIRO", "MARCO",       "ABRIL",    "MAIO",
                                        "JUNHO",    "JULHO",     "AGOSTO",      "SETEMBRO", "OUTUBRO",
                                        "NOVEMBRO", "DEZEMBRO",  "ENCERRAMENTO"};
    // mes counts from 1, so 13 reads nomes[12]; the range test runs before the index is used.
    return mes >= 1 && mes <= 13 ? QString::fromLatin1(nomes[mes - 1]) : QString();
}

bool TdmAuxiliar::VALIDA_BANCO(const QString& E) {
    const QString codigo = E.isEmpty() ? QStringLiteral("001") : E;
    // Split once, on the first call, and kept for later ones.
    static const QStringList lista = QString::fromLatin1(kBancos).split(QStringLiteral(" - "));
    return lista.contains(codigo);
}

} // namespace voxa::trialbalance::anual
