// One month of one entity and kind is generated or loaded by one workstation
// at a time. A run takes the lock rows of what it stages and reads (table
// VOXA_TRAVA_GERACAO) at its start and keeps them until it ends: first its
// user and workstation are committed into each row, then the rows are held
// by an update in a NO WAIT transaction left open. A second workstation
// cannot lock a held row and gets, at once, a Portuguese message naming the
// holder's user and workstation; nothing of its run starts. The server rolls
// the open transaction back with its connection, so a killed run holds
// nothing. A database without the table gets it on first use.
//
//   TravaGeracao trava(conexao, {{2024, 3, "CORRENTE", 1}}, estacaoAtual());  // EmUsoPorOutraEstacao
//   ... the run ...
//   // released when `trava` goes
#pragma once

#include "core/config/AppError.h"
#include "core/db/Firebird.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace voxa {

// What one lock row stands for: the month (1 .. 14) of an exercise, the kind
// (the DESCRITOR type: "CADASTRO", "CONTABIL", "CORRENTE", "CONCILIA",
// "FUNDOINV") and the entity whose staging is written or read. A
// procurement file of an entity takes month 0, the file's kind ("EMPENHO",
// "PAGAMENTO" ...) and, for the messages, the file's name in `arquivo`.
struct ChaveTrava {
    int exercicio = 0;
    int mes = 0;
    QString tipo;
    int entidade = 0;
    QString arquivo; // not part of the key
    friend bool operator==(const ChaveTrava& a, const ChaveTrava& b) {
        return std::tie(a.exercicio, a.mes, a.tipo, a.entidade) ==
               std::tie(b.exercicio, b.mes, b.tipo, b.entidade);
    }
    friend bool operator<(const ChaveTrava& a, const ChaveTrava& b) {
        return std::tie(a.exercicio, a.mes, a.tipo, a.entidade) <
               std::tie(b.exercicio, b.mes, b.tipo, b.entidade);
    }
};

// Who runs: the user handed over by the host (the system's login name when
// there is none) and the machine's name, both as the database stores them
// (nomeNoBanco).
struct Estacao {
    QString usuario;
    QString maquina;
};
Estacao estacaoAtual();

// A name as the database stores it. The family's databases hold
// Windows-1252 text, and a connection cannot pass a host or user name with
// letters outside it ("estação-łódź-01"): each such letter becomes its plain
// look-alike ("ź" the "z") or '?'. A name Windows-1252 holds is stored as it
// is. The run locks and the pending files' rows name this machine in this
// form, and look for it in this form (maquinaNoBanco).
QString nomeNoBanco(const QString& nome);
QString maquinaNoBanco();

// Another run holds a row the run needs; message() names it: another
// workstation's (its user and machine), or a run of this station that was
// given up and whose attachment the server has not ended yet (`abandonada`;
// its worker left behind inside a call of the database library, say),
// which holds the row until the server ends it.
class EmUsoPorOutraEstacao : public AppError {
public:
    EmUsoPorOutraEstacao(const ChaveTrava& chave, const Estacao& dono, const QDateTime& desde,
                         bool abandonada = false);
    const Estacao& dono() const { return dono_; }

private:
    Estacao dono_;
};

class TravaGeracao {
public:
    // Takes every row of `chaves`, or none: throws EmUsoPorOutraEstacao when
    // another run holds one, db::FbError on any other failure. The commit
    // that writes the run's name into the rows says what it records
    // (db::Transaction::descreveGravacao): the box of a run given up there
    // tells that only the lock may have been recorded.
    TravaGeracao(db::Connection& conexao, std::vector<ChaveTrava> chaves, const Estacao& quem);
    ~TravaGeracao();
    TravaGeracao(const TravaGeracao&) = delete;
    TravaGeracao& operator=(const TravaGeracao&) = delete;

    // Releases the rows before the object goes.
    void libera();

private:
    bool tenta(const std::vector<ChaveTrava>& chaves, const QString& dono, const Estacao& quem);
    // The message naming who holds `chave`, when another run holds it.
    std::optional<EmUsoPorOutraEstacao> detida(const ChaveTrava& chave);

    // The run's name in its rows is forgotten by this process once the rows
    // are known released (`soltas`), and kept as a run given up otherwise.
    void esqueceDono(bool soltas);

    db::Connection& conexao_;
    QString dono_; // the name the run writes into its rows
    std::unique_ptr<db::Transaction> tx_;
};

// Creates VOXA_TRAVA_GERACAO on a database that lacks it (one created by an
// earlier script set); another workstation creating it at the same moment
// is no failure.
void garanteTabelaTravas(db::Connection& conexao);

} // namespace voxa
