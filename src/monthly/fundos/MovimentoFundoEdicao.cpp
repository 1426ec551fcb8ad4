// A fund's monthly movement as its window edits it.
#include "monthly/fundos/MovimentoFundoEdicao.h"

#include "core/base/Money.h"
#include "core/writer/Filtros.h"
#include "monthly/fundos/FundosSql.h"
#include "monthly/fundos/ValoresCampo.h"

#include <array>

namespace voxa::monthly::fundos {

using db::Value;

namespace {

using valorcampo::data;
using valorcampo::inteiro;
using valorcampo::real;
using valorcampo::textoDe;
using valorcampo::txt;
using valorcampo::valor;
using valorcampo::vazio;

} // namespace

// Checks a movement typed in the window and carries it between text fields and TABFUNDOINVESTMOV.
// MovimentoEditado holds everything but the code as text: carrega fills it with trimmed column
// values, and salva turns the text back into typed values, a blank becoming null. confereMovimento
// receives the duplicate search as a function, so it needs no connection itself; existeNoMes has
// the matching form. Each repository method that reaches the database opens its own transaction,
// read-only for lookups and committed explicitly for writes.
std::optional<FalhaMovimento> confereMovimento(const MovimentoEditado& m, const BuscaMovimentoDoMes& existe) {
    using C = CampoMovimento;
    // The order here decides which message the user sees, since the first blank field ends the
    // check. The entries point into `m` and copy nothing. fatoRelevante and observacao are not
    // listed, so they may stay blank.
    const std::pair<const QString*, std::pair<const char*, C>> campos[] = {
        {&m.codfi, {"Fundo de Investimento", C::Fundo}},
        {&m.percInvestido, {"Percentual de Investimento", C::PercInvestido}},
        {&m.resgate, {"Resgate", C::Resgate}},
        {&m.reinvestimento, {"Reinvestimento", C::Reinvestimento}},
        {&m.rendimentoPeriodo, {"Rendimento no Período", C::RendimentoPeriodo}},
        {&m.rendimentoTotal, {"Rendimento Total", C::RendimentoTotal}},
        {&m.saldo, {"Saldo", C::Saldo}},
        {&m.numeroApr, {"Número APR", C::NumeroApr}},
        {&m.valueAtRisk, {"Valor de Risco (VAR)", C::ValueAtRisk}},
        {&m.volatilidade, {"Volatilidade", C::Volatilidade}},
        {&m.provisionamento, {"Provisionamento", C::Provisionamento}},
        {&m.qtdCotas, {"Qtd.Cotas", C::QtdCotas}},
        {&m.valorUnitCota, {"Vlr. Unitário da Cotas", C::ValorUnitCota}},
        {&m.qtdCotistas, {"Qtd. Cotistas", C::QtdCotistas}},
        {&m.patrimonio, {"Patrimônio Liquido", C::Patrimonio}},
        {&m.mes, {"Mês de Envio", C::Mes}},
    };
    // Blank means empty after trimming, so "0" counts as filled in.
    for (const auto& [v, def] : campos)
        if (vazio(*v))
            return FalhaMovimento{QStringLiteral("Campo \"") + QString::fromUtf8(def.first) +
                                      QStringLiteral("\" deve ser informado!!!"),
                                  def.second};
    // Runs last, when fund and month are known to be filled in. An empty function skips the
    // search; calling it would throw.
    if (existe && existe(m)) return FalhaMovimento{texto::movimentoDuplicado(m.mes), C::Mes};
    return std::nullopt;
}

QString nomeDoMes(const QString& mm) {
    // The names are stored as UTF-8 bytes, so they have to go through fromUtf8 for the Ç of
    // "MARÇO" to survive.
    static const std::array<const char*, 12> nomes{"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                                   "MAIO",     "JUNHO ",    "JULHO",    "AGOSTO",
                                                   "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
    bool ok = false;
    // "03" gives 3 and so index 2, "MARÇO". Blank text, letters, "00" or "13" give an empty name,
    // and the range test comes before the array is indexed.
    const int n = mm.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 12 ? QString::fromUtf8(nomes[static_cast<std::size_t>(n - 1)]) : QString();
}

std::pair<Decimal, Decimal> intervaloValorDeRisco() {
    return {Decimal::fromInt(0), Decimal::fromInt(100)};
}

bool mesValidoNoExercicio(const QString& mm, int exercicio) {
    // A blank month passes here; otherwise it would read as 0 and be refused before the user had
    // chosen one. For 2015 "09" is refused and "10" accepted, while for 2016 both pass.
    return exercicio != 2015 || vazio(mm) || mm.trimmed().toInt() >= 10;
}

void aplicaCategoria(MovimentoEditado& m, int categoria) {
    // Writes "0" and does not clear the fields, because confereMovimento refuses a blank in either
    // of them. For other categories the fields keep their content.
    if (categoria == 1 || categoria == 8) {
        m.valueAtRisk = QStringLiteral("0");
        m.volatilidade = QStringLiteral("0");
    }
}

std::optional<RepositorioMovimentos::Fundo> RepositorioMovimentos::fundo(const QString& codfi) {
    // The typed code is a number or no fund at all.
    bool ok = false;
    const qlonglong codigo = codfi.trimmed().toLongLong(&ok);
    // Text that is not a whole number ends here, before a transaction is opened.
    if (!ok) return std::nullopt;
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kFundoDoMovimento);
    st.bindAll({Value(static_cast<std::int64_t>(codigo))});
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    // The statement selects RENDAFIXA first and NOMEFUNDO second, the reverse of the order in
    // Fundo.
    return Fundo{rs.toString(1).trimmed(), rs.toInt(0)};
}

std::vector<RepositorioMovimentos::ItemLista> RepositorioMovimentos::lista() {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kListaMovimentos);
    std::vector<ItemLista> r;
    // The positions follow kListaMovimentos, where CODFI comes last, at 5; in localiza it is at 3.
    // The braces follow the member order of ItemLista.
    for (auto rs = st.query(); rs.next();)
        r.push_back({rs.toInt64(0), rs.toString(1).trimmed(), rs.toInt(2), rs.toInt64(5),
                     rs.toString(3).trimmed(), rs.toString(4).trimmed()});
    return r;
}

std::vector<RepositorioMovimentos::ItemLista>
RepositorioMovimentos::localiza(const QString& nome, std::optional<int> empresa, const QString& mes) {
    // Values are added together with their conditions, so their order matches that of the '?'
    // marks in the filter.
    std::vector<Value> p;
    QString filtro;
    // A typed text longer than its column finds nothing.
    const auto junta = [&](const FiltroSql& f) {
        // The first condition opens with WHERE and later ones with AND. With only entity and month
        // given, the text starts " WHERE B.EMPRESA = ? AND ". With no filter it stays empty and
        // every movement is listed.
        filtro += (filtro.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + f.condicao;
        for (const QVariant& v : f.valores)
            p.push_back(Value::fromVariant(v));
    };
    if (!vazio(nome)) junta(FILTRO_CONTEM(QStringLiteral("B.NOMEFUNDO"), nome.trimmed()));
    if (empresa) junta({QStringLiteral("B.EMPRESA = ?"), {*empresa}});
    if (!vazio(mes)) junta(FILTRO_IGUAL(QStringLiteral("A.MES"), mes.trimmed()));
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::localizaMovimentos(filtro));
    st.bindAll(p);
    std::vector<ItemLista> r;
    // The lookup does not select the CNPJ, so that member is left empty in these rows.
    for (auto rs = st.query(); rs.next();)
        r.push_back({rs.toInt64(0),
                     rs.toString(1).trimmed(),
                     rs.toInt(2),
                     rs.toInt64(3),
                     rs.toString(4).trimmed(),
                     {}});
    return r;
}

int RepositorioMovimentos::exercicio() {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    const Value v = tx.scalar(sql::kExercicio);
    // toInt answers 0 for text that is not a number, so a null and an unreadable year give the
    // same result.
    return v.isNull() ? 0 : v.toString().trimmed().toInt();
}

bool RepositorioMovimentos::haFundos() {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    // The statement selects the constant 1, so a null can only mean that no row was found.
    return !tx.scalar(sql::kHaFundos).isNull();
}

bool RepositorioMovimentos::existeNoMes(const MovimentoEditado& m) {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    // The values follow the marks: month, fund, own code. Excluding the own code lets a stored
    // movement be saved again in its month. A fund code that is not a number is bound as null,
    // which equals nothing in SQL, so the answer is then false.
    return !tx.scalar(sql::kMovimentoNoMes, {m.mes.trimmed(), inteiro(m.codfi), Value(m.codmov)}).isNull();
}

std::optional<MovimentoEditado> RepositorioMovimentos::carrega(std::int64_t codmov) {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kMovimento);
    st.bindAll({Value(codmov)});
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    MovimentoEditado m;
    m.codmov = codmov;
    // Columns are fetched by name because the statement is a SELECT *, whose column order is that
    // of the table. A null column becomes an empty text, which confereMovimento treats as not
    // filled in.
    m.codfi = textoDe(rs, "CODFI");
    m.percInvestido = textoDe(rs, "PERCINVESTIDO");
    m.resgate = textoDe(rs, "RESGATE");
    m.reinvestimento = textoDe(rs, "REINVESTIMENTO");
    m.rendimentoPeriodo = textoDe(rs, "RENDIMENTOPERIODO");
    m.rendimentoTotal = textoDe(rs, "RENDIMENTOTOTAL");
    m.saldo = textoDe(rs, "SALDO");
    m.numeroApr = textoDe(rs, "NUMERODOCUMENTOAPR");
    m.valueAtRisk = textoDe(rs, "VALUEATRISK");
    m.volatilidade = textoDe(rs, "VOLATILIDADE");
    m.provisionamento = textoDe(rs, "PROVISIONAMENTO");
    m.qtdCotas = textoDe(rs, "QTDCOTAS");
    m.valorUnitCota = textoDe(rs, "VALORUNITCOTA");
    m.qtdCotistas = textoDe(rs, "QTDCOTISTAS");
    m.patrimonio = textoDe(rs, "PATRIMONIOLIQUIDO");
    m.fatoRelevante = textoDe(rs, "FATORELEVANTE");
    m.observacao = textoDe(rs, "OBSERVACAO");
    m.mes = textoDe(rs, "MES");
    return m;
}

std::int64_t RepositorioMovimentos::salva(const MovimentoEditado& m) {
    db::Transaction tx(con_);
    std::int64_t codmov = m.codmov;
    // Code 0 marks a new movement, which takes its code from the generator. The one statement
    // below then inserts or updates, depending on whether CODMOV already exists.
    if (codmov == 0) codmov = tx.scalar(sql::kNovoMovimento).toInt64();
    // The 19 values must follow the column list of kGravaMovimento, which differs from the member
    // order: patrimonio comes before numeroApr, for instance. Quota count and unit value go
    // through real(), which reads "1,5" as 1.5, while the amounts go through Money.
    tx.execute(sql::kGravaMovimento,
               {Value(codmov), inteiro(m.codfi), txt(m.mes), valor(m.percInvestido), valor(m.resgate),
                valor(m.reinvestimento), valor(m.rendimentoPeriodo), valor(m.rendimentoTotal), valor(m.saldo),
                valor(m.valueAtRisk), valor(m.volatilidade), valor(m.provisionamento), valor(m.patrimonio),
                txt(m.numeroApr), txt(m.fatoRelevante), real(m.qtdCotas), real(m.valorUnitCota),
                inteiro(m.qtdCotistas), txt(m.observacao)});
    tx.commit();
    // Gives the caller the code of a new movement, since `m` is not changed.
    return codmov;
}

void RepositorioMovimentos::exclui(std::int64_t codmov) {
    db::Transaction tx(con_);
    // A code with no row deletes nothing and raises no error.
    tx.execute(sql::kApagaMovimento, {Value(codmov)});
    tx.commit();
}

namespace texto {
const QString ValorDeRiscoForaDoIntervalo =
    QStringLiteral("O valor a ser informado deve ser de 0.00 à 100.00!!!");
const QString Mes2015 =
    QStringLiteral("Mês de envio deve ser a partir de OUTUBRO para o Exercício de 2015!!!");
const QString SemFundos = QStringLiteral("Efetue o Cadastro de pelo menos um Fundo de Investimento!!!");
QString movimentoDuplicado(const QString& mm) {
    // "03" ends the message with "MARÇO!!!"; a month outside "01" to "12" leaves the name out.
    return QStringLiteral("Já existem informações para este fundo no mês de ") + nomeDoMes(mm) +
           QStringLiteral("!!!");
}
} // namespace texto

} // namespace voxa::monthly::fundos
