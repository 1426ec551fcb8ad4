// The pending files' table: its form (asked once per attachment, completed
// by the start), its statements, and the rows of this user as a settling
// reads and writes them.
#pragma once

#include "core/db/Firebird.h"
#include "core/session/ArquivosPendentes.h"
#include "core/session/acerto/Desfecho.h"
#include "core/session/acerto/Identidade.h"
#include "core/writer/ArquivoAtomico.h"

#include <QHash>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace voxa::acerto {

// The statement of the schema script 13-pending-files.sql, for a database
// made before it.
constexpr QLatin1String kCriaPendentes{
    "CREATE TABLE VOXA_ARQUIVO_PENDENTE (ID VARCHAR(38) NOT NULL, ESTACAO VARCHAR(100) NOT NULL, "
    "TEMPORARIO VARCHAR(2000) NOT NULL, DESTINO VARCHAR(2000) NOT NULL, INICIO TIMESTAMP, "
    "ORIGEM VARCHAR(200), AVISO VARCHAR(4000), ALVO VARCHAR(200), "
    "CONSTRAINT PK_VOXA_ARQUIVO_PENDENTE PRIMARY KEY (ID))"};

// The table's form: whether it exists and which of the columns an earlier
// script did not give it it has. One statement answers it all (a table has
// at least one column), once per attachment (db::Connection::lembranca):
// nothing but this program's own change alters it while the attachment
// lasts.
constexpr QLatin1String kFormaDaTabela{"SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                       "WHERE RDB$RELATION_NAME = 'VOXA_ARQUIVO_PENDENTE'"};

constexpr char kLembrancaDaForma[] = "VOXA_ARQUIVO_PENDENTE";

// Set once this attachment tried to give the table the columns it lacks:
// not tried again on it (no right to change it, another station's lock).
constexpr char kLembrancaDaTentativa[] = "VOXA_ARQUIVO_PENDENTE+";

enum Forma : int {
    Existe = 1,
    ComOrigem = 2, // where each file was written (ORIGEM)
    ComAviso = 4,  // what the settling tells of its outcome (AVISO)
    ComAlvo = 8,   // what stood at its target when it was recorded, and the later deliveries of it (ALVO)
};

struct ColunaNova {
    QLatin1String nome;
    Forma forma;
    QLatin1String acrescenta;
};

constexpr ColunaNova kColunasNovas[] = {
    {QLatin1String("ORIGEM"), ComOrigem,
     QLatin1String("ALTER TABLE VOXA_ARQUIVO_PENDENTE ADD ORIGEM VARCHAR(200)")},
    {QLatin1String("AVISO"), ComAviso,
     QLatin1String("ALTER TABLE VOXA_ARQUIVO_PENDENTE ADD AVISO VARCHAR(4000)")},
    {QLatin1String("ALVO"), ComAlvo,
     QLatin1String("ALTER TABLE VOXA_ARQUIVO_PENDENTE ADD ALVO VARCHAR(200)")},
};

constexpr int kFormaCompleta = Existe | ComOrigem | ComAviso | ComAlvo;

// The rows as each form of the table holds them.
constexpr QLatin1String kAnotaPendente{
    "INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO, INICIO) "
    "VALUES (?, ?, ?, ?, CURRENT_TIMESTAMP)"};

constexpr QLatin1String kAnotaPendenteComOrigem{
    "INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO, INICIO, ORIGEM, AVISO) "
    "VALUES (?, ?, ?, ?, CURRENT_TIMESTAMP, ?, ?)"};

constexpr QLatin1String kAnotaPendenteComAlvo{
    "INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO, INICIO, ORIGEM, AVISO, ALVO) "
    "VALUES (?, ?, ?, ?, CURRENT_TIMESTAMP, ?, ?, ?)"};

// A delivery takes the place of this machine's earlier deliveries of the
// same target that still wait for a start (any user's: the rows of the
// older form name the machine alone, the others the machine and '#'), in
// its record's transaction. Asked only where this machine had rows when
// the attachment first recorded one (kPendentesDaMaquina, once per
// attachment): a row another run of the machine commits meanwhile is left
// to what the start cannot know (the file kept beside).
constexpr QLatin1String kSubstituiAnteriores{
    "UPDATE VOXA_ARQUIVO_PENDENTE SET ALVO = COALESCE(ALVO, '') || ' substituido' "
    "WHERE DESTINO = ? AND (ESTACAO = ? OR ESTACAO STARTING WITH ?) "
    "AND COALESCE(ALVO, '') NOT CONTAINING ' substituido'"};

constexpr QLatin1String kPendentesDaMaquina{
    "SELECT FIRST 1 1 FROM VOXA_ARQUIVO_PENDENTE WHERE ESTACAO = ? OR ESTACAO STARTING WITH ?"};

constexpr char kLembrancaDaMaquina[] = "VOXA_ARQUIVO_PENDENTE#";

constexpr QLatin1String kRetiraPendente{"DELETE FROM VOXA_ARQUIVO_PENDENTE WHERE ID = ?"};

// This user's rows (under each of marcasDoUsuario, at most four), and the
// rows of older versions that name the machine alone. By id: one order for
// every reading.
constexpr QLatin1String kPendentesDaEstacao{"SELECT ID, TEMPORARIO, DESTINO FROM VOXA_ARQUIVO_PENDENTE "
                                            "WHERE ESTACAO IN (?, ?, ?, ?, ?) ORDER BY ID"};

constexpr QLatin1String kPendentesDaEstacaoComOrigem{
    "SELECT ID, TEMPORARIO, DESTINO, ORIGEM FROM VOXA_ARQUIVO_PENDENTE "
    "WHERE ESTACAO IN (?, ?, ?, ?, ?) ORDER BY ID"};

constexpr QLatin1String kPendentesDaEstacaoComAlvo{
    "SELECT ID, TEMPORARIO, DESTINO, ORIGEM, ALVO FROM VOXA_ARQUIVO_PENDENTE "
    "WHERE ESTACAO IN (?, ?, ?, ?, ?) ORDER BY ID"};

// What the rows tell (AVISO), read apart: only a settling that meets a row
// whose note does not hold its texts (lost, of an earlier form) needs it,
// and a row's texts are most of what it weighs.
constexpr QLatin1String kAvisosDaEstacao{"SELECT ID, AVISO FROM VOXA_ARQUIVO_PENDENTE "
                                         "WHERE ESTACAO IN (?, ?, ?, ?, ?) AND AVISO IS NOT NULL"};

constexpr int kMarcasNaLeitura = 4;

constexpr qsizetype kTamanhoDaOrigem = 200;

constexpr qsizetype kTamanhoDoAviso = 4000;

constexpr qsizetype kTamanhoDoAlvo = 200;

// The form read now, in `tx`.
int leFormaDaTabela(db::Transaction& tx);

int formaDaTabela(db::Transaction& tx);

// Asked now, in a transaction of its own (also after a change that may
// have failed because another workstation made it first).
int formaAtual(db::Connection& con);

int formaDaTabela(db::Connection& con);

// The table of the form `forma`, made by an earlier script, gets the
// columns it lacks. Where one cannot be added now (another workstation
// adding it, the table in use, no right to change it), the rows go without
// it, as an earlier version writes them. Answers the form it has then.
int completaTabela(db::Connection& conexao, int forma);

// Rows of the form with where each file was written and what is told of it.
bool comOrigem(int forma);

bool comAlvo(int forma);

// The user of this machine whose run writes the rows, as they name it: the
// machine's name as the database stores it, '#' and a mark of the user's
// data folder (where the notes of what the settling tells are kept), within
// ESTACAO's 100 characters. Host names hold no '#', so a row of this form
// never meets one of the older form, which named the host alone
// (estacaoAntiga).
QString estacaoDosArquivos(const QString& marca);

QString estacaoAntiga();

// A row's AVISO: the four texts of AvisoDoAcerto, each percent-encoded (in
// whatever character set the database has), separated by blanks; nothing
// where the texts are empty or would not fit.
QString textoDoAvisoDaLinha(const AvisoDoAcerto& a);

std::optional<AvisoDoAcerto> leAvisoDaLinha(const QString& texto);

struct LinhaPendente {
    QString id;
    QString temporario;
    QString destino;              // empty for a row of an outcome told (dito)
    std::optional<Desfecho> dito; // the outcome told, for such a row
    QString origem;               // ORIGEM as read (leOrigemDaLinha): empty for a row of an earlier version
    AlvoDaLinha alvo;
};

// The outcomes settled now whose notes were told and could not be marked:
// their temporary files, and what each was found.
using Presos = std::vector<std::pair<QString, Desfecho>>;

// What a settling writes of what it found, in one transaction: a row for
// each of `presos`, so that every settling tells its note again while it
// stays, and the rows settled (`feitos`) gone. Never throws: false where
// they were not written (or may not have been), and the next settling finds
// the same (a row left whose note is marked is cleared then, and its note
// told).
struct Fecho {
    Presos presos;
    QStringList feitos;
};

bool fechaAcerto(db::Connection& conexao, const Fecho& fecho, const DonoDosTemporarios& dono) noexcept;

// How long the settling waits for a run that is still committing its rows
// (one of another process of this machine, a commit given up whose server
// goes on): past it, nothing is settled now.
constexpr int kEsperaPorQuemGravaSegundos = 10;

// The rows of this machine's user, as the table's form holds them.
// The ESTACAO of this user's rows, under each of its marks, and of the rows
// of older versions that name the machine alone.
std::vector<db::Value> estacoesDoUsuario(const DonoDosTemporarios& dono);

// The texts this user's rows keep (AVISO), by row, read at the first row
// that asks for them; a table without them, or a reading that fails, holds
// none (the notes' texts, or the general ones, are told instead).
class AvisosDasLinhas {
public:
    AvisosDasLinhas(db::Connection& conexao, int forma, const DonoDosTemporarios& dono)
        : conexao_(conexao)
        , forma_(forma)
        , dono_(dono) {}
    std::optional<AvisoDoAcerto> de(const QString& id) {
        if (!lidos_) lidos_ = le();
        const auto a = lidos_->constFind(id);
        return a == lidos_->constEnd() ? std::nullopt : std::optional(*a);
    }

private:
    QHash<QString, AvisoDoAcerto> le() {
        QHash<QString, AvisoDoAcerto> lidos;
        if (!comOrigem(forma_)) return lidos;
        try {
            db::Transaction tx(conexao_, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, kAvisosDaEstacao);
            st.bindAll(estacoesDoUsuario(dono_));
            for (auto rs = st.query(); rs.next();)
                if (const std::optional<AvisoDoAcerto> a = leAvisoDaLinha(rs.toString(1).trimmed()))
                    lidos.insert(rs.toString(0).trimmed(), *a);
        } catch (const db::FbError& e) {
            std::fprintf(stderr, "voxa: the pending rows' texts not read: %s\n", e.what());
        }
        return lidos;
    }

    db::Connection& conexao_;
    int forma_;
    const DonoDosTemporarios& dono_;
    std::optional<QHash<QString, AvisoDoAcerto>> lidos_;
};

// The table's form is asked in the same transaction where the attachment
// does not know it yet (`forma`: as it is read).
std::vector<LinhaPendente> linhasDoUsuario(db::Connection& conexao, int& forma,
                                           const DonoDosTemporarios& dono);

} // namespace voxa::acerto
