// The run locks of one month, entity and kind (see TravaGeracao.h).
#include "core/session/TravaGeracao.h"

#include "core/session/Globals.h"
#include "core/session/Sql.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringList>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <optional>

namespace voxa {

namespace {

// Two workstations starting within milliseconds may each overwrite the
// other's name before either locks; a few tries apart settle it.
constexpr int kTentativas = 4;

QString mesTexto(int mes) {
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

std::vector<db::Value> valores(const ChaveTrava& c) {
    return {QString::number(c.exercicio), mesTexto(c.mes), c.tipo, c.entidade};
}

QString nomeDoTipo(const QString& tipo) {
    static const QHash<QString, QString> nomes{
        {QStringLiteral("CADASTRO"), QStringLiteral("Cadastros Contábeis")},
        {QStringLiteral("CONTABIL"), QStringLiteral("Conta-Contábil")},
        {QStringLiteral("CORRENTE"), QStringLiteral("Conta-Corrente")},
        {QStringLiteral("CONCILIA"), QStringLiteral("Conciliação Bancária")},
        {QStringLiteral("FUNDOINV"), QStringLiteral("Fundos de Investimento")},
    };
    return nomes.value(tipo, tipo);
}

// ": usuário "ANA", estação "PC-01", desde 12/03/2024 10:15:00", with what is known.
QString quemEQuando(const Estacao& dono, const QDateTime& desde) {
    QStringList partes;
    if (!dono.usuario.isEmpty()) partes << QStringLiteral("usuário \"%1\"").arg(dono.usuario);
    if (!dono.maquina.isEmpty()) partes << QStringLiteral("estação \"%1\"").arg(dono.maquina);
    if (desde.isValid())
        partes << QStringLiteral("desde ") + desde.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return partes.isEmpty() ? QString() : QStringLiteral(": ") + partes.join(QStringLiteral(", "));
}

bool conflito(const db::FbError& e) {
    return e.isConcurrencyConflict();
}

// What the commit that writes the run's name into its rows records.
db::GravacaoDescrita gravacaoDaTrava() {
    return {
        QStringLiteral("a trava que reserva a esta estação o trabalho da execução"),
        QStringLiteral("Esse trabalho ainda não tinha começado: nada dele foi gravado, e a trava não impede "
                       "as próximas execuções.")};
}

} // namespace

Estacao estacaoAtual() {
    Estacao e;
    e.usuario = SESSAO_USUARIO.trimmed();
    if (e.usuario.isEmpty()) e.usuario = qEnvironmentVariable("USER").trimmed();
    e.maquina = QSysInfo::machineHostName();
    return e;
}

EmUsoPorOutraEstacao::EmUsoPorOutraEstacao(const ChaveTrava& chave, const Estacao& dono,
                                           const QDateTime& desde)
    : AppError(chave.mes == 0
                   ? QStringLiteral("O arquivo %1 da entidade %2 está sendo gerado em outra estação%3. "
                                    "Nada foi gravado; aguarde o término e tente novamente.")
                         .arg(chave.arquivo.isEmpty() ? chave.tipo : chave.arquivo,
                              QString::number(chave.entidade), quemEQuando(dono, desde))
                   : QStringLiteral("O mês %1/%2 (%3) da entidade %4 está sendo gerado ou carregado em outra "
                                    "estação%5. Nada foi gravado; aguarde o término e tente novamente.")
                         .arg(mesTexto(chave.mes), QString::number(chave.exercicio), nomeDoTipo(chave.tipo),
                              QString::number(chave.entidade), quemEQuando(dono, desde)))
    , dono_(dono) {}

void garanteTabelaTravas(db::Connection& conexao) {
    auto existe = [&] {
        db::Transaction tx(conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
        return tx.scalar(dm::sql::kExisteTabelaTravas).toInt() > 0;
    };
    if (existe()) return;
    try {
        conexao.executeImmediate(dm::sql::kCriaTravas);
    } catch (const db::FbError&) {
        // Made meanwhile by another workstation: fine. Anything else raises.
        if (!existe()) throw;
    }
}

TravaGeracao::TravaGeracao(db::Connection& conexao, std::vector<ChaveTrava> chaves, const Estacao& quem)
    : conexao_(conexao) {
    garanteTabelaTravas(conexao_);
    // One order for every run, so two runs wanting the same rows meet at
    // the first of them.
    std::sort(chaves.begin(), chaves.end());
    chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
    const QString dono = QUuid::createUuid().toString(QUuid::WithoutBraces);
    for (int tentativa = 1; tentativa <= kTentativas; ++tentativa) {
        if (tenta(chaves, dono, quem)) return;
        if (tentativa < kTentativas) QThread::msleep(50 + QRandomGenerator::global()->bounded(200));
    }
    // The holder: the first row another run keeps locked, as it named
    // itself there.
    for (const ChaveTrava& c : chaves)
        if (std::optional<EmUsoPorOutraEstacao> e = detida(c)) throw *e;
    throw EmUsoPorOutraEstacao(chaves.front(), {}, {});
}

std::optional<EmUsoPorOutraEstacao> TravaGeracao::detida(const ChaveTrava& chave) {
    try {
        db::Transaction tx(conexao_, {.wait = false});
        tx.execute(dm::sql::kTestaTrava, valores(chave));
        return std::nullopt; // free now (rolled back at once)
    } catch (const db::FbError& e) {
        if (!conflito(e)) throw;
    }
    db::Transaction tx(conexao_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, dm::sql::kDonoDaTrava);
    st.bindAll(valores(chave));
    auto rs = st.query();
    if (!rs.next()) return EmUsoPorOutraEstacao(chave, {}, {});
    return EmUsoPorOutraEstacao(chave, {rs.toString(1).trimmed(), rs.toString(2).trimmed()},
                                rs.value(3).toDateTime());
}

bool TravaGeracao::tenta(const std::vector<ChaveTrava>& chaves, const QString& dono, const Estacao& quem) {
    // 1. The run's name in every row, committed: the one others read when
    //    they find the row held. A row held by another run refuses it.
    try {
        db::Transaction tx(conexao_, {.wait = false});
        tx.descreveGravacao(gravacaoDaTrava());
        db::Statement st(tx, dm::sql::kAnunciaTrava);
        for (const ChaveTrava& c : chaves) {
            std::vector<db::Value> v = valores(c);
            v.insert(v.end(), {dono, quem.usuario.left(60), quem.maquina.left(100)});
            st.bindAll(v);
            st.execute();
        }
        tx.commit();
    } catch (const db::FbError& e) {
        if (!conflito(e)) throw;
        return false;
    }
    // 2. The rows held while they still name this run (another may have
    //    written its name between the two steps: then try again).
    auto tx = std::make_unique<db::Transaction>(conexao_, db::TransactionOptions{.wait = false});
    try {
        db::Statement st(*tx, dm::sql::kPrendeTrava);
        for (const ChaveTrava& c : chaves) {
            std::vector<db::Value> v = valores(c);
            v.push_back(dono);
            st.bindAll(v);
            if (st.execute() != 1) return false;
        }
    } catch (const db::FbError& e) {
        if (!conflito(e)) throw;
        return false;
    }
    tx_ = std::move(tx);
    return true;
}

TravaGeracao::~TravaGeracao() {
    try {
        libera();
    } catch (...) {
        // A connection already lost has released the rows with it.
    }
}

void TravaGeracao::libera() {
    if (!tx_) return;
    std::unique_ptr<db::Transaction> tx = std::move(tx_);
    if (tx->isActive()) tx->rollback();
}

} // namespace voxa
