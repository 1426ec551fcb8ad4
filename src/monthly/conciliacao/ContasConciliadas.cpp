// The choice of the bank accounts whose reconciliation a month sends.
#include "monthly/conciliacao/ContasConciliadas.h"

#include "monthly/conciliacao/ConciliacaoSql.h"

#include <array>

namespace voxa::monthly::conciliacao {

using db::Value;

namespace {

// Pads to two digits, so 3 gives "03". The padding keeps month texts in calendar order when they
// are compared as text: "09" sorts before "10", whereas "9" would sort after it.
QString mm(int mes) {
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

} // namespace

// The settings row is read once here and the other methods work from the year, grouping and entity
// kept from it, so a later change of that row needs a new object. The connection is held by
// reference and must outlive this one.
ContasConciliadas::ContasConciliadas(db::Connection& con, int entidade, int mes)
    : con_(con)
    , entidade_(entidade)
    , mes_(mes) {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kCliente);
    auto rs = st.query();
    if (rs.next()) {
        ano_ = rs.toString(0).trimmed().toInt();
        agrupa_ = rs.toString(1).trimmed() == QLatin1String("G");
        entidadeDoCliente_ = rs.toInt(2);
    }
    inicio_ = QDate(ano_, mes_, 1);
    // daysInMonth supplies the last day, leap years included: February 2024 ends on the 29th.
    fim_ = QDate(ano_, mes_, inicio_.daysInMonth());
}

QString ContasConciliadas::MES() const {
    return mm(mes_);
}

QString ContasConciliadas::rotuloMes() const {
    static const std::array<const char*, 12> nomes{"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                                   "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                                   "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
    // The window is opened for the months 1 to 12; another month (one not
    // set yet, the closings) names none.
    const QString rotulo = QStringLiteral("Mês de Referência: ");
    if (mes_ < 1 || mes_ > 12) return rotulo;
    // The array starts at zero, so March (3) reads nomes[2]; the check above keeps the index
    // within 0 to 11.
    return rotulo + QString::fromUtf8(nomes[static_cast<std::size_t>(mes_ - 1)]);
}

std::vector<ContaListada> ContasConciliadas::lista(bool escolhidas, bool comMovimento) const {
    // Grouped by court code, only the settings row's entity lists accounts.
    if (agrupa_ && entidade_ != entidadeDoCliente_) return {};
    // The settings row's entity is left out only when accounts are grouped and movement is asked
    // for. listaContas gets the same flag, so the statement and the bound values stay in step.
    const bool exigeE = !(agrupa_ && comMovimento);
    // Binding is positional, so the order here must follow the placeholders of listaContas. For
    // the available list with movement in March 2024 and exigeE true, p holds 3, 3, 3, the entity,
    // the settings row's entity, 31/03/2024 twice and "03": eight values.
    std::vector<Value> p;
    if (comMovimento) p.insert(p.end(), {mes_, mes_, mes_});
    p.emplace_back(entidade_);
    if (exigeE) p.emplace_back(entidadeDoCliente_);
    if (!escolhidas) p.insert(p.end(), {fim_, fim_});
    p.emplace_back(MES());

    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::listaContas(escolhidas, agrupa_, exigeE, comMovimento));
    st.bindAll(p);
    std::vector<ContaListada> r;
    for (auto rs = st.query(); rs.next();) {
        ContaListada c{rs.toString(0).trimmed(), rs.toString(1).trimmed(), rs.toString(2).trimmed(),
                       rs.toString(3).trimmed(), rs.toString(4).trimmed(), rs.toString(5).trimmed(),
                       rs.toString(6).trimmed(), rs.toString(7).trimmed(), {}};
        // Column 8 is read for the chosen list alone; an available account keeps an empty
        // situacao, so enviada() is false for it.
        if (escolhidas) c.situacao = rs.toString(8).trimmed();
        r.push_back(std::move(c));
    }
    return r;
}

std::vector<ContaListada> ContasConciliadas::disponiveis(bool comMovimento) const {
    return lista(false, comMovimento);
}

std::vector<ContaListada> ContasConciliadas::escolhidas(bool comMovimento) const {
    return lista(true, comMovimento);
}

std::optional<QString> ContasConciliadas::adiciona(const QString& conta) {
    db::Transaction tx(con_);
    // kPodeAdicionar yields a row when the account may be chosen, so null means refusal and
    // nothing is inserted. January skips the rule, having no earlier month in the exercise; March
    // passes "02", its first day and 3.
    if (mes_ > 1 && tx.scalar(sql::kPodeAdicionar, {conta, mm(mes_ - 1), inicio_, conta, mes_}).isNull())
        return texto::naoEnviadaMesAnterior(conta);
    tx.execute(sql::kEscolhe, {conta, MES()});
    tx.commit();
    return std::nullopt;
}

void ContasConciliadas::remove(const QString& conta) {
    db::Transaction tx(con_);
    // kRetira matches SIT = 'S', so an account already sent is left alone even when passed here.
    tx.execute(sql::kRetira, {conta, MES()});
    tx.commit();
}

void ContasConciliadas::removeTodas(const std::vector<ContaListada>& listadas) {
    db::Transaction tx(con_);
    // enviada() reflects the moment the list was read; an account sent since then is still kept by
    // the SIT condition in kRetira.
    for (const ContaListada& c : listadas)
        if (!c.enviada()) tx.execute(sql::kRetira, {c.conta, MES()});
    tx.commit();
}

std::optional<QString> ContasConciliadas::desbloqueia(const QString& conta) {
    db::Transaction tx(con_);
    if (!tx.scalar(sql::kEnviadaDepois, {conta, MES()}).isNull()) return texto::desbloqueioRecusado(conta);
    // The day before the month's first day is the new lock: unlocking March 2024 sets 29/02/2024.
    const Value trava = mes_ == 1 ? Value() : Value(inicio_.addDays(-1));
    tx.execute(sql::kTrava, {trava, conta});
    tx.execute(sql::kVoltaEscolhida, {conta, MES()});
    tx.commit();
    return std::nullopt;
}

std::vector<ContaListada> ContasConciliadas::filtra(const std::vector<ContaListada>& linhas,
                                                    const QString& conta, const QString& descricao) {
    // The typed text is matched as text, never put into a statement.
    std::vector<ContaListada> r;
    for (const ContaListada& l : linhas) {
        // Each filter applies only when its text is not blank, and a row must pass both. The
        // comparisons are case-sensitive.
        if (!conta.trimmed().isEmpty() && !l.conta.startsWith(conta)) continue;
        if (!descricao.trimmed().isEmpty() && !l.descricao.contains(descricao)) continue;
        r.push_back(l);
    }
    return r;
}

namespace texto {
const QString SemRegistrosParaSelecionar = QStringLiteral("Não há registros para selecionar!!!");
const QString SemRegistrosSelecionados = QStringLiteral("Não há registros selecionados!!!");
const QString JaEnviado = QStringLiteral("Registro já enviado ao Audesp!!!");
QString naoEnviadaMesAnterior(const QString& conta) {
    return QStringLiteral("Não foi enviada Conciliação da Conta ") + conta +
           QStringLiteral(" no mês anterior!!!");
}
QString desbloqueioRecusado(const QString& conta) {
    return QStringLiteral("A Conta Bancária \"") + conta +
           QStringLiteral(
               "\" não pode ser desbloqueada pois já foi efetuada a conciliação em mês posterior!!!");
}
} // namespace texto

} // namespace voxa::monthly::conciliacao
