// The run locks of one month, entity and kind (see TravaGeracao.h).
#include "core/session/TravaGeracao.h"

#include "core/base/Cp1252.h"
#include "core/base/ThreadsDeixadas.h"
#include "core/session/Globals.h"
#include "core/session/Sql.h"
#include "core/writer/ArquivoAtomico.h"
#include "core/writer/Latin1.h"

#include <QHash>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringList>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <map>
#include <mutex>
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

// What `chave` names: "O arquivo X da entidade 2", "O mês 03/2024 (Conta-Contábil) da entidade 1".
QString oQueATravaGuarda(const ChaveTrava& chave) {
    if (chave.mes == 0)
        return QStringLiteral("O arquivo %1 da entidade %2")
            .arg(chave.arquivo.isEmpty() ? chave.tipo : chave.arquivo, QString::number(chave.entidade));
    return QStringLiteral("O mês %1/%2 (%3) da entidade %4")
        .arg(mesTexto(chave.mes), QString::number(chave.exercicio), nomeDoTipo(chave.tipo),
             QString::number(chave.entidade));
}

QString textoEmUso(const ChaveTrava& chave, const Estacao& dono, const QDateTime& desde, bool abandonada) {
    if (abandonada)
        return oQueATravaGuarda(chave) +
               QStringLiteral(
                   " ainda está reservado por uma execução desta estação que foi abandonada, até que "
                   "o servidor de banco de dados a encerre. Nada foi gravado; aguarde e tente "
                   "novamente.");
    return oQueATravaGuarda(chave) +
           (chave.mes == 0 ? QStringLiteral(" está sendo gerado em outra estação")
                           : QStringLiteral(" está sendo gerado ou carregado em outra estação")) +
           quemEQuando(dono, desde) +
           QStringLiteral(". Nada foi gravado; aguarde o término e tente novamente.");
}

// The runs of this process that hold run locks or held them, by the name
// each writes into its rows (DONO), with the thread that took them (its
// life: a later thread given its id is another run). A run given up may
// still hold its rows on the server, which releases them only when it ends
// the run's attachment: its worker left behind inside a call of the
// database library (its lock never released), or its attachment dropped
// before the release (`largada`). A row found held under such a name is
// this station's own run, never another station's.
struct DonoDestaEstacao {
    VidaDaThread thread{};
    bool largada = false;
};
std::mutex g_travaDosDonos;
std::map<QString, DonoDestaEstacao>& donosDestaEstacao() {
    static std::map<QString, DonoDestaEstacao> donos;
    return donos;
}

bool donoAbandonado(const QString& dono) {
    const std::lock_guard<std::mutex> l(g_travaDosDonos);
    const auto it = donosDestaEstacao().find(dono);
    return it != donosDestaEstacao().end() && (it->second.largada || threadDeixada(it->second.thread));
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
    e.usuario = nomeNoBanco(e.usuario);
    e.maquina = maquinaNoBanco();
    return e;
}

QString nomeNoBanco(const QString& nome) {
    if (fitsCp1252(nome)) return nome;
    QString guardado;
    QString parecido;
    for (const char32_t c : nome.normalized(QString::NormalizationForm_C).toUcs4()) {
        const QString letra = QString::fromUcs4(&c, 1);
        if (fitsCp1252(letra))
            guardado += letra;
        else if (latin1LookAlike(c, parecido) && fitsCp1252(parecido))
            guardado += parecido;
        else
            guardado += QLatin1Char('?');
    }
    return guardado;
}

QString maquinaNoBanco() {
    return nomeNoBanco(nomeDaMaquina());
}

EmUsoPorOutraEstacao::EmUsoPorOutraEstacao(const ChaveTrava& chave, const Estacao& dono,
                                           const QDateTime& desde, bool abandonada)
    : AppError(textoEmUso(chave, dono, desde, abandonada))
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
    dono_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        const std::lock_guard<std::mutex> l(g_travaDosDonos);
        donosDestaEstacao()[dono_] = {vidaDestaThread(), false};
    }
    try {
        for (int tentativa = 1; tentativa <= kTentativas; ++tentativa) {
            if (tenta(chaves, dono_, quem)) return;
            if (tentativa < kTentativas) QThread::msleep(50 + QRandomGenerator::global()->bounded(200));
        }
        // The holder: the first row another run keeps locked, as it named
        // itself there.
        for (const ChaveTrava& c : chaves)
            if (std::optional<EmUsoPorOutraEstacao> e = detida(c)) throw *e;
        throw EmUsoPorOutraEstacao(chaves.front(), {}, {});
    } catch (const EmUsoPorOutraEstacao&) {
        esqueceDono(true);
        throw;
    } catch (...) {
        // A run given up on the way may have left rows held on the
        // attachment it dropped.
        esqueceDono(!db::ControleChamadas::trabalhoAbandonado());
        throw;
    }
}

void TravaGeracao::esqueceDono(bool soltas) {
    const std::lock_guard<std::mutex> l(g_travaDosDonos);
    if (soltas)
        donosDestaEstacao().erase(dono_);
    else if (const auto it = donosDestaEstacao().find(dono_); it != donosDestaEstacao().end())
        it->second.largada = true;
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
    // Held under the name of a run of this process that was given up: this
    // station's own, until the server ends its attachment.
    return EmUsoPorOutraEstacao(chave, {rs.toString(1).trimmed(), rs.toString(2).trimmed()},
                                rs.value(3).toDateTime(), donoAbandonado(rs.toString(0).trimmed()));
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
    // Released here, unless the run was given up and its attachment
    // dropped: then the server holds the rows until it ends it.
    bool soltas = false;
    const auto fim = qScopeGuard([&] { esqueceDono(soltas || !db::ControleChamadas::trabalhoAbandonado()); });
    if (tx->isActive()) tx->rollback();
    soltas = true;
}

} // namespace voxa
