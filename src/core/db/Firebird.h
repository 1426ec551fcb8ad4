// The data-access layer over Firebird's client library (the object API of
// fbclient). A database path without a host opens the file through the
// embedded engine; "host:path" or "host/port:path" goes to a server.
//
//   Connection con;
//   con.open({.database = path});
//   Transaction tx(con);                       // read committed, wait
//   Statement st(tx, "SELECT CODIGO, VALOR FROM T WHERE DATA >= ?");
//   st.bind(0, QDate(2024, 1, 1));
//   for (auto rows = st.query(); rows.next();)
//       use(rows.toInt("CODIGO"), rows.toMoney("VALOR"));
//   tx.commit();                              // otherwise rolled back
//
// Every value travels as a bound parameter. NUMERIC/DECIMAL columns are read
// as scaled integers (never through a double). Text is converted between the
// connection character set (WIN1252 for the family's databases; UTF8, NONE
// and ISO8859_1 are also understood) and QString. CHAR columns keep the
// padding Firebird gives them (blanks up to the declared length; with a
// multi-byte connection character set up to the declared length in bytes).
// Set VOXA_SQL_TRACE=1 to log every statement with its bound values.
//
// Lifetimes: a Statement must not outlive the Connection, and a ResultSet is
// a view on its Statement. Using either after its owner ended (connection
// closed, transaction committed, statement destroyed) throws FbError instead
// of touching freed handles.
#pragma once

#include "core/base/Money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace voxa::db {

// What the commit of a transaction records, in the user's words
// (Transaction::descreveGravacao): the box of a run whose commit went out and
// never answered (given up, or its connection lost on the way) says that it
// may have been recorded or not, naming it. `oQue` names it as the object of
// "o programa gravava" ("a trava da geração ..."); `depois` says what
// follows from it either way, or what the user must do (empty: nothing).
struct GravacaoDescrita {
    QString oQue;
    QString depois;
};

// A failure reported by Firebird (or by this layer), with the status vector
// kept for error translation. what() holds the message, the context and the
// statement text, for logs.
class FbError : public std::runtime_error {
public:
    FbError(QString message, int sqlCode = 0, std::intptr_t gdsCode = 0,
            std::vector<std::intptr_t> status = {}, QString sql = {}, QString sqlState = {},
            QString context = {});

    // The full text Firebird gives for the status vector (lines joined by '\n').
    const QString& message() const { return message_; }
    int sqlCode() const { return sqlCode_; }           // e.g. -803, -913
    std::intptr_t gdsCode() const { return gdsCode_; } // first isc_ code, e.g. 335544349
    const std::vector<std::intptr_t>& status() const { return status_; }
    const QString& sql() const { return sql_; } // statement text, when known
    // The five-character SQLSTATE Firebird derives from the status vector
    // (e.g. "23000"); empty for errors raised by this layer.
    const QString& sqlState() const { return sqlState_; }
    // Where the failure happened beyond the statement ("line 12 of
    // 010_tables.sql"); empty when nothing more is known.
    const QString& context() const { return context_; }
    // True when any code of the status vector equals `gds`.
    bool hasGdsCode(std::intptr_t gds) const;
    // True for a failure caused by another workstation's transaction on the
    // same rows (deadlock, lock or update conflict, the same key inserted
    // meanwhile, a record erased meanwhile): the work was rolled back and
    // may be tried again.
    bool isConcurrencyConflict() const;
    // True when the connection to the database is gone (the server stopped
    // or shut the attachment down, the network dropped): nothing more can
    // be done on that connection until it is opened again.
    bool isConnectionLost() const;
    // True when an attach did not reach the database: the server refused
    // the connection, or was not found or reached on the network.
    bool isConnectionRefused() const;
    // True when the database cancelled the operation on request (fb_cancel_raise,
    // or a call refused after its thread's work was cancelled).
    bool isCancelled() const;
    // True for a text too long for the column or parameter it was meant for
    // (string right truncation).
    bool isStringTruncation() const;
    // The same error with `where` put in front of the context.
    FbError withContext(const QString& where) const;
    // The failure of a commit that went out and never answered that it was
    // done (Transaction::confirmacaoIncerta): what it stored may hold.
    bool confirmacaoIncerta() const { return confirmacaoIncerta_; }
    // What that commit recorded, when its transaction said it
    // (Transaction::descreveGravacao).
    const std::optional<GravacaoDescrita>& gravacaoIncerta() const { return gravacaoIncerta_; }
    FbError comConfirmacaoIncerta(std::optional<GravacaoDescrita> gravacao = {}) const {
        FbError e = *this;
        e.confirmacaoIncerta_ = true;
        e.gravacaoIncerta_ = std::move(gravacao);
        return e;
    }

    // The status vector is kept as Firebird gave it (isc_arg_gds, code, ...,
    // isc_arg_end), except that pointers to argument strings are replaced by
    // 0, since they do not outlive the call; message() has their text.

private:
    QString message_;
    int sqlCode_;
    std::intptr_t gdsCode_;
    std::vector<std::intptr_t> status_;
    QString sql_;
    QString sqlState_;
    QString context_;
    bool confirmacaoIncerta_ = false;
    std::optional<GravacaoDescrita> gravacaoIncerta_;
};

// An exact decimal as the database holds it: mantissa * 10^-scale, with
// scale 0..18.
struct Decimal {
    std::int64_t mantissa = 0;
    int scale = 0;
    Money toMoney() const { return Money::fromScaled(mantissa, scale); }
    QString toString() const;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

// A parameter or column value. Null is a state of its own.
class Value {
public:
    enum class Type { Null, Int, Decimal, Double, Text, Date, Time, Timestamp, Blob, Bool };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v)
        : type_(Type::Int)
        , i_(v) {}
    Value(std::int64_t v)
        : type_(Type::Int)
        , i_(v) {}
    Value(Decimal d)
        : type_(Type::Decimal)
        , i_(d.mantissa)
        , scale_(d.scale) {}
    Value(Money m)
        : type_(Type::Decimal)
        , i_(m.raw())
        , scale_(Money::kScale) {}
    Value(double v)
        : type_(Type::Double)
        , d_(v) {}
    Value(bool v)
        : type_(Type::Bool)
        , i_(v ? 1 : 0) {}
    Value(const QString& s)
        : type_(Type::Text)
        , text_(s) {}
    Value(const char* s)
        : type_(Type::Text)
        , text_(QString::fromUtf8(s)) {}
    Value(const QDate& d);
    Value(const QTime& t);
    Value(const QDateTime& dt);
    static Value blob(const QByteArray& bytes);
    // A timestamp as the database holds it: a wall-clock date and time.
    static Value timestamp(const QDate& d, const QTime& t);
    // A null of a given type is still just null for binding purposes.
    static Value null() { return Value(); }
    // A QVariant of the usual kinds (null, ints, double, QString, QDate ...).
    static Value fromVariant(const QVariant& v);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Conversions; a null gives the zero value of the target type. Text that
    // does not convert gives 0 / an invalid date. Decimals and doubles become
    // integers rounded half away from zero (as Firebird's CAST does).
    std::int64_t toInt64() const;
    int toInt() const { return static_cast<int>(toInt64()); }
    Money toMoney() const;
    Decimal toDecimal() const;
    double toDouble() const;
    QString toString() const; // numbers in '.' notation, dates "YYYY-MM-DD"
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const; // blob content or the text as UTF-8
    QVariant toVariant() const; // Decimal becomes a QString of its digits

private:
    Type type_ = Type::Null;
    std::int64_t i_ = 0;
    int scale_ = 0;
    double d_ = 0;
    QString text_;
    QByteArray bytes_;
    // Date and time kept apart: a database timestamp has no time zone, and
    // a wall-clock time in a daylight-saving gap must not move.
    QDate date_;
    QTime time_;
};

struct ConnectionParams {
    QString database; // file path, "host:path" or "host/port:path"
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("masterkey");
    QString role;
    QString charset = QStringLiteral("WIN1252");
    int dialect = 3;
    int pageSize = 8192; // used by Connection::create only
    // Used by Connection::create only: false writes pages without waiting
    // for the disk (test and scratch databases); real databases keep it on.
    bool forcedWrites = true;
    int connectTimeoutSeconds = 15; // for a server that does not answer

    bool operator==(const ConnectionParams&) const = default;
};

// Shuts the database engine down for the rest of the process: every
// attachment is closed and its open transactions rolled back, waiting at
// most `timeoutMs`. Nothing of this layer may be used afterwards. False when
// the engine did not finish in time. For a process about to end on a signal.
bool shutdownEngine(unsigned timeoutMs) noexcept;

// How many lost connections (FbError::isConnectionLost) this process has
// met so far. A long unit of work takes the count at its start: a larger
// count later means its connection went away under it, and everything it
// still tries on that connection will fail the same way.
std::uint64_t lostConnections();

// ---- Work on another thread: cancel, the no-answer watch, abandon ---------
// A worker thread's database calls as another thread sees and stops them.
// The run executor (Execucao.h) installs one on its worker; a thread without
// one is not watched. Every call of the layer that waits for the database
// (attach, prepare, execute, fetch, blob transfer, begin, commit, rollback,
// release) records its start here while it waits.
class ControleChamadas {
public:
    ControleChamadas();
    ~ControleChamadas();
    ControleChamadas(const ControleChamadas&) = delete;
    ControleChamadas& operator=(const ControleChamadas&) = delete;

    // Watches the calling thread's calls from now on (nullptr: no more).
    static void instala(ControleChamadas* controle);

    // From any thread: the call in progress ends with Firebird's "operation
    // was cancelled" (the database's cancel of the running statement), and
    // every later call of the thread that would start work (a commit
    // included) fails the same way; ending work (rollback, release, detach)
    // still goes through. A commit already on its way is not stopped: it
    // ends as the database ends it. Once the work concluded (conclui) a
    // cancel arms nothing and answers false: whether the work concluded and
    // the arming are decided under one lock, so a cancel pressed a moment
    // before the conclusion reaches a call of the work or nothing at all.
    bool cancela();
    // From the thread that cancelled, while the work goes on: the cancel is
    // raised again on the call in progress when that call starts work. The
    // engine cancels only what runs in it: a call that a cancel found
    // published but not yet in the engine ("nothing to cancel") would run to
    // its end.
    void reiteraCancelamento();
    // The work the thread did stands, the cancel came too late for it: the
    // thread's later calls are no longer refused for it (one given up stays
    // given up).
    void retiraCancelamento();
    // From the thread: its work is done and stands (its record committed).
    // A cancel that came meanwhile is withdrawn (retiraCancelamento), and a
    // later one arms nothing (cancela answers false).
    void conclui();
    // On the worker, around what a step that committed does to finish (its
    // pending rows removed, its file put in place): a cancel that came
    // during or before it does not reach its calls, which are waited for as
    // a commit is; it stays armed for the steps that follow, whose first
    // call it refuses. An abandon still ends them.
    class ConclusaoDoPasso {
    public:
        ConclusaoDoPasso();
        ~ConclusaoDoPasso();
        ConclusaoDoPasso(const ConclusaoDoPasso&) = delete;
        ConclusaoDoPasso& operator=(const ConclusaoDoPasso&) = delete;
    };
    // From any thread, once the thread's work was given up (abandona): when
    // the thread is inside a call to the database library that has not
    // returned, it is left behind and true is answered. Such a thread goes
    // no further than that call: when (if ever) the library returns, the
    // thread stops there for good, touching nothing of its work again; the
    // attachments it used are never called again by anyone (a connection
    // holding one lets it go without a call), and the settling treats its
    // temporary files as those of a process that ended. False (nothing
    // changed) when the thread is in no such call: it ends on its own, at
    // its next call. `minimoMs`: only a call that has waited at least that
    // long is left behind (false for one younger, nothing changed).
    bool deixaParaTras(qint64 minimoMs = 0);
    bool deixado() const;
    // From any thread: every attachment the thread used is closed on this
    // side at once (the server rolls their transactions back when it sees
    // it), so a call waiting for a server that does not answer returns; the
    // thread's later calls all fail at once. For a run given up.
    void abandona();
    // The same for the attachments the thread opened itself, and for no
    // other it used (attachments it was lent, shared with the window): for
    // a run whose work has ended and whose end no longer waits.
    void largaProprias();
    bool cancelado() const;
    bool abandonado() const;
    // The same questions about the calling thread's own control (false on a
    // thread without one): for the work that ends its run once cancelled.
    static bool trabalhoCancelado();
    static bool trabalhoAbandonado();
    // True on a thread whose calls are watched: its attach waits on a
    // thread of its own, so that a cancel or abandon ends the wait at once
    // (the attachment, if it comes later, is dropped by that thread).
    static bool trabalhoVigiado();
    // Attaches of watched threads still waiting for their server (those
    // left behind included).
    static int anexacoesEmCurso();
    // How long the thread's call in progress has been waiting for the
    // database, in milliseconds (0 when it waits for nothing).
    qint64 esperaMs() const;
    // The same for a call that waits for a server (an attach to one, or any
    // call on an attachment to one); 0 for the embedded engine, which runs
    // in this process and has no server that could stop answering.
    qint64 esperaDoServidorMs() const;
    // How long the call in progress has waited for its server since the
    // cancel, or since its own start when it began after the cancel: the
    // server's silence to the cancel (0 without a cancel's wait on a server).
    qint64 silencioAposCancelamentoMs() const;
    // The thread's call in progress is the commit of what its work stores,
    // already on its way: no cancel stops it, it is waited for.
    bool emConfirmacao() const;
    // ... and that commit holds pending rows whose files wait for it
    // (Transaction::marcaArquivosPendentes).
    bool emConfirmacaoComArquivosPendentes() const;
    // The same, or a call of a step's conclusion (ConclusaoDoPasso): a call
    // no cancel stops, waited for however long its server is silent.
    bool emChamadaQueNaoSeCancela() const;
    // The thread's attachments were given up while such a commit had no
    // answer: whether it holds is the database's to tell.
    bool abandonadoNaConfirmacao() const;
    // ... and that commit was one whose files wait under their pending rows
    // (Transaction::marcaArquivosPendentes).
    bool abandonadoComArquivosPendentes() const;
    // ... and what that commit recorded, when its transaction said it
    // (Transaction::descreveGravacao).
    std::optional<GravacaoDescrita> gravacaoAbandonada() const;
    // The connection parameters of the server the call in progress waits
    // for, when it waits on a server's attachment (not during an attach).
    std::optional<ConnectionParams> servidorEmEspera() const;

    struct Dados;

private:
    void larga(bool soProprias);
    // Raises the cancel on the call in progress (`soTrabalho`: only on a
    // call that starts work and that the engine has not taken it for).
    void levantaCancelamento(bool soTrabalho);
    std::unique_ptr<Dados> d_;
};

class Transaction;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database. Throws FbError (with Firebird's code) when
    // the file is missing, the path is wrong or the server does not answer.
    void open(const ConnectionParams& params);
    // Creates a new database file (default character set = params.charset) and
    // leaves the connection open on it.
    void create(const ConnectionParams& params);
    // Ends its transactions and statements and detaches. An attachment that
    // a thread left behind used (ControleChamadas::deixaParaTras) is let go
    // as it is, without a call: the connection is closed at once.
    void close();
    // Takes `other`'s attachment (opened on another thread, say), leaving
    // `other` closed. Both must be free of transactions and statements and
    // this one closed; otherwise std::logic_error and nothing changes.
    void adopt(Connection& other);
    // Exchanges the attachments of two connections, both free of transactions
    // and statements (std::logic_error otherwise): a run lends its own
    // attachment to an object others reach, and takes it back at its end.
    void exchange(Connection& other);
    // Closes the connection and removes the database file.
    void drop();
    // isOpen, dropped, markDropped and params may be asked from another
    // thread than the one that uses the connection (the window's, while a
    // run's worker lends its attachment to it): they wait for an adopt or
    // exchange in progress, never for the database, and see the attachment
    // before it or after it.
    bool isOpen() const;
    // True when a run given up dropped this attachment (ControleChamadas::
    // abandona): it must be opened again before it is used.
    bool dropped() const;
    // Marks the attachment in place to be opened again before it is used,
    // as a dropped one, without a call to the engine: a connection found
    // lost on a thread that must not wait for the database.
    void markDropped();
    ConnectionParams params() const;

    // Runs one statement in its own transaction (committed on success).
    void executeImmediate(const QString& sql);
    // Runs a schema script: statements separated by ';' (or by the
    // terminator set with SET TERM), comments ignored, CREATE DATABASE and
    // COMMIT lines skipped. DDL is committed statement by statement.
    void executeScript(const QString& scriptText);

    // The number of transactions begun on this connection and not yet
    // ended (from the thread that uses it).
    int activeTransactions() const;

    // What the program learned of the attachment's database that nothing
    // but its own change alters while the attachment lasts (the form of a
    // table it keeps): kept with the attachment (adopt and exchange take it
    // along) and forgotten when it closes, so that a new attachment (to a
    // database replaced at its path, say) asks again. Nothing where not
    // known. From the thread that uses the connection.
    std::optional<int> lembranca(const char* chave) const;
    void lembra(const char* chave, int valor);

    struct Impl;
    Impl* impl() const { return d_.get(); }

private:
    // Swaps the attachments, the caller holding both locks.
    void troca(Connection& other);
    // Lets an attachment that a thread left behind used go without a call
    // (ControleChamadas::deixaParaTras): close() of such a connection.
    void soltaDeixada();
    // Held while d_ changes hands (adopt, exchange) and while another
    // thread reads it; the thread that uses the connection reads d_ freely,
    // since only that thread (or one that waits for it) changes it.
    mutable std::mutex troca_;
    std::unique_ptr<Impl> d_;
};

// ReadCommittedLatest reads only the latest version of a record: one that
// another transaction is still writing (an insert included) is waited for
// until it commits or rolls back (wait, within the lock timeout), where the
// others read what was committed before it. For a look at rows whose writer
// may still be finishing (a commit given up by its run). The read-only kinds
// (ReadCommittedReadOnly, ReadCommittedLatest, SnapshotReadOnly) are for work
// that only reads: their commit stores nothing, and is never taken for the
// commit of a write (one that a cancel waits for, whose abandon leaves the
// outcome to the database).
enum class Isolation {
    ReadCommitted,
    Snapshot,
    ReadCommittedReadOnly,
    ReadCommittedLatest,
    SnapshotReadOnly
};

struct TransactionOptions {
    Isolation isolation = Isolation::ReadCommitted;
    bool wait = true;           // wait on lock conflicts
    int lockTimeoutSeconds = 0; // 0: wait without limit (when wait is set)
};

// A unit of work. Rolled back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(Connection& con, TransactionOptions options = {});
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    // Commits and keeps the transaction context open (commit retaining).
    void commitRetaining();
    // True once a commit went out to the database and failed or was given
    // up before its answer: what it stored may hold all the same (the
    // connection lost on the way back, the run's attachments dropped while
    // the server was silent). Only the database can tell, once it answers
    // again; a commit refused before it went out (a cancel) is certain.
    bool confirmacaoIncerta() const;
    // Its commit records rows naming files that wait for it (the pending
    // files of a delivery or send): a run given up while that commit has no
    // answer leaves them to the settling (ControleChamadas::
    // abandonadoComArquivosPendentes).
    void marcaArquivosPendentes();
    // What its commit records, for the box of a run whose commit went out
    // and never answered (ControleChamadas::gravacaoAbandonada,
    // FbError::gravacaoIncerta). A transaction that does not say it leaves
    // the run's box to name its commit as a recording it knows nothing of.
    void descreveGravacao(GravacaoDescrita gravacao);
    bool isActive() const;
    Connection& connection() const { return con_; }

    // Shorthands that prepare, bind, run and release a statement.
    // execute: returns the number of rows changed (insert/update/delete).
    std::int64_t execute(const QString& sql, const std::vector<Value>& params = {});
    // The first column of the first row, or a null Value when there is none.
    Value scalar(const QString& sql, const std::vector<Value>& params = {});

    struct Impl;
    Impl* impl() const { return d_.get(); }

private:
    Connection& con_;
    std::unique_ptr<Impl> d_;
};

class ResultSet;

// A prepared statement. Parameters are positional ('?'), numbered from 0.
class Statement {
public:
    Statement(Transaction& tx, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int parameterCount() const;
    // Binds a value, converted to the parameter's declared type where that
    // is exact: integers, Decimal and Money into SMALLINT/INTEGER/BIGINT
    // columns of any scale (rounded half away from zero when the column has
    // fewer decimals; a value out of range throws FbError -802), a date into
    // TIMESTAMP, text and bytes into blobs. Anything else travels as its own
    // type and Firebird converts it as it would a literal (text into a DATE,
    // a number into a VARCHAR). Text that the connection character set cannot
    // hold throws (gds 335544565) rather than being stored as '?'. Every
    // parameter must be bound (null included) before execute() or query().
    void bind(int index, const Value& value);
    void bindAll(const std::vector<Value>& values);
    void clearBindings();

    // Runs a statement that returns no rows (or a single row of an
    // EXECUTE PROCEDURE / RETURNING); answers the number of rows changed.
    std::int64_t execute();
    // Opens a cursor; only one result set of a statement may be open.
    ResultSet query();
    // Row of an EXECUTE PROCEDURE or INSERT ... RETURNING, after execute().
    const std::vector<Value>& returnedRow() const;

    const QString& sql() const;
    QStringList columnNames() const;
    // The optimizer's access plan of the prepared statement, as Firebird
    // words it: "PLAN JOIN (P NATURAL, D INDEX (IX_...))", or the detailed
    // (explained) form.
    QString plan(bool detailed = false) const;

    // A bound text longer than its parameter's declared CHAR or VARCHAR
    // takes (trailing blanks not counted, as Firebird does not count them):
    // the parameter (from 0), the column it goes to when the statement is
    // an INSERT with a column list (empty otherwise), the characters given
    // and those the column takes. Nothing when every bound text fits.
    struct TextoLongo {
        int parametro = 0;
        QString coluna;
        qsizetype caracteres = 0;
        qsizetype cabem = 0;
    };
    std::optional<TextoLongo> textoLongoDemais() const;

    struct Impl;
    Impl* impl() const { return d_.get(); }

private:
    std::unique_ptr<Impl> d_;
};

// A forward cursor over a statement's rows. Column names are matched without
// regard to case (aliases as written).
class ResultSet {
public:
    ResultSet(ResultSet&&) noexcept;
    ResultSet& operator=(ResultSet&&) noexcept;
    ~ResultSet();

    bool next();
    int columnCount() const;
    QStringList columnNames() const;
    // -1 when there is no such column.
    int columnIndex(const QString& name) const;

    bool isNull(int col) const;
    bool isNull(const QString& name) const { return isNull(indexOrThrow(name)); }
    Value value(int col) const;
    Value value(const QString& name) const { return value(indexOrThrow(name)); }

    // Fast typed readers (no Value in between). A null reads as 0, an empty
    // string or an invalid date.
    std::int64_t toInt64(int col) const;
    int toInt(int col) const { return static_cast<int>(toInt64(col)); }
    Money toMoney(int col) const;
    Decimal toDecimal(int col) const;
    double toDouble(int col) const;
    QString toString(int col) const;
    QDate toDate(int col) const;
    std::int64_t toInt64(const QString& n) const { return toInt64(indexOrThrow(n)); }
    int toInt(const QString& n) const { return toInt(indexOrThrow(n)); }
    Money toMoney(const QString& n) const { return toMoney(indexOrThrow(n)); }
    QString toString(const QString& n) const { return toString(indexOrThrow(n)); }
    QDate toDate(const QString& n) const { return toDate(indexOrThrow(n)); }
    Decimal toDecimal(const QString& n) const { return toDecimal(indexOrThrow(n)); }
    double toDouble(const QString& n) const { return toDouble(indexOrThrow(n)); }

    // All remaining rows as values (for small result sets).
    std::vector<std::vector<Value>> fetchAll();

private:
    friend class Statement;
    friend struct Statement::Impl;
    explicit ResultSet(Statement::Impl* st);
    int indexOrThrow(const QString& name) const;
    const Statement::Impl& row() const; // throws when the statement is gone
    Statement::Impl* st_;
};

// Splits "host:path" / "host/port:path" from a plain file path. A Windows
// drive letter ("C:\...") is a file path, not a host.
struct DatabaseLocation {
    QString host; // empty: embedded engine
    int port = 0; // 0: default
    QString path;
    static DatabaseLocation parse(const QString& database);
    // Back to the form the client library takes ("host/port:path" or path).
    QString toConnectString() const;
};

} // namespace voxa::db
