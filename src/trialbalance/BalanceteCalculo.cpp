#include "trialbalance/BalanceteCalculo.h"

#include "core/base/Busy.h"
#include "core/base/Dialogs.h"
#include "core/base/Money.h"
#include "core/base/PontoDeTeste.h"
#include "trialbalance/Sql.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

#include <array>
#include <map>
#include <optional>
#include <tuple>

namespace voxa::trialbalance {

using db::Value;

const QString BalanceteCalculo::kMsgPlanoDesatualizado = QStringLiteral(
    "É necessário atualizar o plano de contas! Entre no módulo de prestação de contas Audesp, no menu "
    "plano de contas, opção atualizar plano, e efetue a atualização! ");
const QString BalanceteCalculo::kMsgSemEncerramento = QStringLiteral(
    "Não foi encontrado nenhum lançamento de encerramento! Portanto não será possível calcular o balancete!");
const QString BalanceteCalculo::kMsgSemFinalizacao = QStringLiteral(
    "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete!");

namespace {

constexpr int kNiveis = 6; // levels of the account mask "!9.9.9.99.99.99"
constexpr int kIeMinimo = -999999;

// One account of the court's chart, as the calculation needs it.
struct Conta {
    std::array<QString, kNiveis> nivel; // N1..N6, empty when null
    bool sintetica = false;
    QString isfPadrao; // IDENTIFICADOR_SUP_FINAN
};

// Launch types and dates of one side (opening or movement) of the period.
struct Janela {
    QDate de;  // inclusive; invalid = no lower bound
    QDate ate; // inclusive
    int ieDe = kIeMinimo;
    int ieAte = 0;
};

struct Periodo {
    Janela abertura;
    Janela movimento;
};

struct Soma {
    Money debitoAbertura, creditoAbertura, debito, credito;
    bool temAbertura = false;
    bool temMovimento = false;
};

// The scope of a calculation: which diário rows, under which UG they are
// stored. The entities come from the run's grouping rule.
struct Escopo {
    int tipo = Isolado;
    const EscopoEntidades* entidades = nullptr;

    // Condition on CONDIA_TCE B (leading " AND "), with its values.
    void filtroDiario(QString& sql, std::vector<Value>& p) const {
        if (tipo == Isolado)
            sql += entidades->condicaoGrupo(QStringLiteral("B.UG"), p);
        else
            // Every entity, and only entities: entries of UG 0 or of a code
            // without a TABEMPRESA row are reported, never summed.
            sql += sql::kDiarioDasEntidades;
    }

    int ugGravada(int ugDoLancamento) const {
        if (tipo == Consolidado) return 0;
        return tipo == Isolado && entidades->somaGrupo() ? entidades->ugGravada : ugDoLancamento;
    }
};

QString aparado(const QString& s) {
    return s.trimmed();
}

} // namespace

BalanceteCalculo::BalanceteCalculo(db::Connection& conexao)
    : con_(conexao) {}

EscopoEntidades BalanceteCalculo::escopoDe(int TIPO, int ENTIDADE) {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    return escopoDaExecucao(tx, TIPO == Isolado ? Pacote::Isolado : Pacote::Conjunto, ENTIDADE);
}

ResultadoBalancete BalanceteCalculo::CALCULA_BALANCETE(int MES, int TIPO, int ENTIDADE) {
    return CALCULA_BALANCETE(MES, TIPO, escopoDe(TIPO, ENTIDADE));
}

namespace {

std::optional<ResultadoBalancete> recusaMesOuTipo(int MES, int TIPO) {
    if (MES >= 0 && MES <= 15 && TIPO >= Isolado && TIPO <= Consolidado) return std::nullopt;
    ResultadoBalancete r;
    r.situacao = ResultadoBalancete::Situacao::MesInvalido;
    r.mensagem = QStringLiteral("Mês ou tipo de balancete inválido!");
    showWarning(r.mensagem);
    return r;
}

} // namespace

ResultadoBalancete BalanceteCalculo::CALCULA_BALANCETE(int MES, int TIPO, const EscopoEntidades& entidades) {
    if (auto recusa = recusaMesOuTipo(MES, TIPO)) return *recusa;

    BusyScope espera(QStringLiteral("Calculando..."));
    // Another workstation calculating the same month at the same time makes
    // this snapshot's replacement collide with the rows it committed; the
    // second attempt sees them and replaces them.
    for (int tentativa = 1;; ++tentativa) {
        try {
            // One snapshot for the reads and the writes: the opening and the
            // movement see the same diário, and the replacement is all or
            // nothing.
            db::Transaction tx(con_, {db::Isolation::Snapshot, true, 0});
            pontoDeTeste("balancete-calculando");
            ResultadoBalancete r = calcula(tx, tx, MES, TIPO, entidades);
            if (r.ok()) tx.commit();
            return r;
        } catch (const db::FbError& e) {
            if (tentativa >= 2 || !e.isConcurrencyConflict()) throw;
        }
    }
}

ResultadoBalancete BalanceteCalculo::CALCULA_BALANCETE(int MES, int TIPO, int ENTIDADE,
                                                       db::Transaction& destino) {
    if (auto recusa = recusaMesOuTipo(MES, TIPO)) return *recusa;
    const EscopoEntidades entidades = escopoDe(TIPO, ENTIDADE);

    BusyScope espera(QStringLiteral("Calculando..."));
    // A conflict with another workstation's rows takes back this attempt's
    // replacement alone; the second attempt reads a new snapshot and, read
    // committed, meets what the other workstation committed.
    for (int tentativa = 1;; ++tentativa) {
        destino.execute(sql::kPontoDoCalculo);
        try {
            db::Transaction leitura(con_, {db::Isolation::Snapshot, true, 0});
            ResultadoBalancete r = calcula(leitura, destino, MES, TIPO, entidades);
            destino.execute(sql::kLiberaCalculo);
            return r;
        } catch (const db::FbError& e) {
            if (tentativa >= 2 || !e.isConcurrencyConflict()) throw;
            destino.execute(sql::kDesfazCalculo);
        }
    }
}

ResultadoBalancete BalanceteCalculo::calcula(db::Transaction& tx, db::Transaction& escrita, int MES, int TIPO,
                                             const EscopoEntidades& entidades) {
    ResultadoBalancete r;

    // Only the exercise year enters the statements.
    const int ano = tx.scalar(sql::kExercicio).toString().trimmed().toInt();

    Escopo escopo;
    escopo.tipo = TIPO;
    escopo.entidades = &entidades;
    r.agrupado = TIPO == Isolado && entidades.somaGrupo();

    // ---- the chart must know every level ----------------------------------
    if (tx.scalar(sql::kPlanoSemNiveis).toInt() > 0) {
        r.situacao = ResultadoBalancete::Situacao::PlanoDesatualizado;
        r.mensagem = kMsgPlanoDesatualizado;
        showWarning(r.mensagem);
        return r;
    }

    // ---- the period -------------------------------------------------------
    Periodo per;
    const QDate primeiroDia(ano, 1, 1);
    if (MES == 0) {
        per.abertura = {QDate(), primeiroDia.addDays(-1), kIeMinimo, 31};
        per.movimento = {primeiroDia, primeiroDia, kIeMinimo, 31};
    } else if (MES <= 12) {
        // January's opening includes the launches of 1 January.
        const QDate inicio = MES == 1 ? QDate(ano, 1, 2) : QDate(ano, MES, 1);
        const QDate fim = QDate(ano, MES, 1).addMonths(1).addDays(-1);
        per.abertura = {QDate(), inicio.addDays(-1), kIeMinimo, 31};
        per.movimento = {inicio, fim, kIeMinimo, 31};
    } else {
        // The closing months are dated by the first final-closing launch
        // of the run's own entities.
        QString sql = sql::kDataEncerramento;
        std::vector<Value> p;
        escopo.filtroDiario(sql, p);
        const Value d = tx.scalar(sql, p);
        if (d.isNull()) {
            r.situacao = MES == 13 ? ResultadoBalancete::Situacao::SemEncerramento
                                   : ResultadoBalancete::Situacao::SemFinalizacao;
            r.mensagem = MES == 13 ? kMsgSemEncerramento : kMsgSemFinalizacao;
            showWarning(r.mensagem);
            return r;
        }
        const QDate D = d.toDate();
        if (MES == 13) {
            per.abertura = {QDate(), D, kIeMinimo, 31};
            per.movimento = {D, D, 32, 33};
        } else if (MES == 14) {
            per.abertura = {QDate(), D, kIeMinimo, 33};
            per.movimento = {D, D, 34, 34};
        } else {
            per.abertura = {QDate(), QDate(ano, 1, 1), kIeMinimo, 33};
            per.movimento = {QDate(ano, 1, 2), D, kIeMinimo, 34};
        }
    }

    // ---- the chart --------------------------------------------------------
    QHash<QString, Conta> plano;
    {
        db::Statement st(tx, sql::kPlano);
        for (auto rs = st.query(); rs.next();) {
            Conta c;
            for (int n = 0; n < kNiveis; ++n)
                c.nivel[static_cast<size_t>(n)] = aparado(rs.toString(1 + n));
            c.sintetica = aparado(rs.toString(7)) == QLatin1String("S");
            c.isfPadrao = rs.isNull(8) ? QString() : rs.toString(8);
            plano.insert(aparado(rs.toString(0)), std::move(c));
        }
    }

    // ---- one pass over the diário ----------------------------------------
    // Each (account, UG, ISF) group is summed once into every distinct code
    // of its levels and into the account itself.
    using Chave = std::tuple<QString, int, QString>;
    std::map<Chave, Soma> somas;
    {
        QString sql = sql::kSomas;
        std::vector<Value> p;
        for (int i = 0; i < 3; ++i) {
            p.emplace_back(per.abertura.ate);
            p.emplace_back(per.abertura.ieDe);
            p.emplace_back(per.abertura.ieAte);
        }
        for (int i = 0; i < 3; ++i) {
            p.emplace_back(per.movimento.de);
            p.emplace_back(per.movimento.ate);
            p.emplace_back(per.movimento.ieDe);
            p.emplace_back(per.movimento.ieAte);
        }
        p.emplace_back(std::max(per.abertura.ate, per.movimento.ate));
        escopo.filtroDiario(sql, p);
        sql += sql::kSomasFim;

        db::Statement st(tx, sql);
        st.bindAll(p);
        std::array<QString, kNiveis + 1> codigos;
        for (auto rs = st.query(); rs.next();) {
            const bool abertura = rs.toInt64(5) > 0;
            const bool movimento = rs.toInt64(8) > 0;
            if (!abertura && !movimento) continue;
            const QString balco = aparado(rs.toString(0));
            const int ug = escopo.ugGravada(rs.toInt(1));
            const std::optional<QString> isfLanc =
                rs.isNull(2) ? std::nullopt : std::optional(rs.toString(2));
            const Money od = rs.toMoney(3), oc = rs.toMoney(4), md = rs.toMoney(6), mc = rs.toMoney(7);

            const auto conta = plano.constFind(balco);
            size_t n = 0;
            if (conta != plano.cend())
                for (const QString& c : conta->nivel)
                    if (!c.isEmpty() &&
                        std::find(codigos.begin(), codigos.begin() + n, c) == codigos.begin() + n)
                        codigos[n++] = c;
            if (!balco.isEmpty() &&
                std::find(codigos.begin(), codigos.begin() + n, balco) == codigos.begin() + n)
                codigos[n++] = balco;

            for (size_t i = 0; i < n; ++i) {
                const QString& codigo = codigos[i];
                const auto alvo = plano.constFind(codigo);
                QString isf;
                if (alvo != plano.cend() && alvo->sintetica)
                    isf = QStringLiteral("-");
                else
                    isf = isfLanc ? *isfLanc : (conta != plano.cend() ? conta->isfPadrao : QString());
                isf = isf.trimmed();
                if (isf.isEmpty()) isf = QStringLiteral("-");
                Soma& s = somas[Chave(codigo, ug, isf.left(1))];
                if (abertura) {
                    s.temAbertura = true;
                    s.debitoAbertura += od;
                    s.creditoAbertura += oc;
                }
                if (movimento) {
                    s.temMovimento = true;
                    s.debito += md;
                    s.credito += mc;
                }
            }
        }
    }

    // ---- entries that belong to no entity ---------------------------------
    if (TIPO != Isolado) r.foraDoEscopo = ugsSemEntidade(tx, std::max(per.abertura.ate, per.movimento.ate));

    // ---- replace the month's rows of the scope ---------------------------
    {
        QString sql = sql::kRemoveMes;
        std::vector<Value> p{MES};
        if (TIPO == Isolado) {
            // Every entity of the group: the file sums them all, so none
            // may keep rows of an earlier calculation.
            sql += entidades.condicaoGrupo(QStringLiteral("UG"), p);
        } else if (TIPO == Conjunto) {
            sql += sql::kUgsConjunto;
        } else {
            sql += sql::kUgConsolidado;
        }
        escrita.execute(sql, p);
    }
    {
        db::Statement ins(escrita, sql::kInsereMes);
        for (const auto& [chave, s] : somas) {
            const auto& [codigo, ug, isf] = chave;
            const Money inicial = s.debitoAbertura - s.creditoAbertura;
            ins.bindAll({MES, ug, codigo, isf, inicial, s.debito, s.credito, inicial + s.debito - s.credito});
            ins.execute();
            ++r.linhas;
        }
    }
    return r;
}

CondicaoSql BalanceteCalculo::EMPRESA_MESMO_COD_AUDESP(const QString& coluna, int entidade) {
    static const QRegularExpression kColuna(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    if (!kColuna.match(coluna).hasMatch()) throw std::invalid_argument("nome de coluna inválido");

    db::Transaction tx(con_);
    QString estado, tipoBalanc;
    {
        db::Statement st(tx, sql::kEstadoTipoBalanc);
        auto rs = st.query();
        if (rs.next()) {
            estado = aparado(rs.toString(0));
            tipoBalanc = aparado(rs.toString(1));
        }
    }
    if (estado == QLatin1String("SP") && tipoBalanc == QLatin1String("G")) {
        const Value cod = tx.scalar(sql::kCodAudesp, {entidade});
        return {QStringLiteral(" AND ") + coluna + sql::kMesmoCodigo, {cod}};
    }
    return {QStringLiteral(" AND ") + coluna + QStringLiteral(" = ?"), {Value(entidade)}};
}

} // namespace voxa::trialbalance
