// Private to the data-access layer: the Impl structures behind Connection,
// Transaction and Statement, the Firebird status checks and the text codecs.
// Nothing outside src/core/db includes this file.
#pragma once

#include "core/db/Firebird.h"
#include "core/db/ThreadDaJanela.h"

#include <firebird/Interface.h>

#include <atomic>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace voxa::db::detail {

Firebird::IMaster* master();
Firebird::IUtil* util();

// Builds the FbError for a status that holds an error.
FbError errorFromStatus(Firebird::IStatus* status, const QString& sql = {});

inline bool failed(Firebird::CheckStatusWrapper& st) {
    return (st.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

inline void check(Firebird::CheckStatusWrapper& st, const QString& sql = {}) {
    if (failed(st)) throw errorFromStatus(&st, sql);
}

// Firebird's error for an arithmetic overflow, used for values that do not
// fit the declared column type.
FbError overflowError(const QString& what, const QString& sql);

// ---- text --------------------------------------------------------------

enum class Codec { Cp1252, Utf8, Latin1 };

// Firebird character set ids this layer knows.
enum : unsigned {
    kCsNone = 0,
    kCsOctets = 1,
    kCsAscii = 2,
    kCsUnicodeFss = 3,
    kCsUtf8 = 4,
    kCsIso8859_1 = 21,
    kCsWin1252 = 53,
};

struct Charset {
    Codec codec = Codec::Cp1252;
    unsigned id = kCsWin1252;
    const char* name = "WIN1252"; // as Firebird spells it
};

// The codec of a connection character set name (WIN1252, UTF8, NONE,
// ISO8859_1, ASCII); throws FbError for any other.
Charset charsetByName(const QString& name);
// The codec for text of a column whose character set id is `id`; NONE,
// OCTETS and unknown ids use the connection's codec.
Codec codecForId(unsigned id, Codec connection);

QString decode(Codec codec, const char* data, qsizetype size);
// False when `text` holds a character the codec cannot represent.
bool encode(Codec codec, const QString& text, QByteArray& out);

// ---- dates -------------------------------------------------------------

// ISC_DATE counts days from 1858-11-17; ISC_TIME counts 1/10000 seconds.
constexpr qint64 kIscDateEpoch = 2400001; // Julian day of 1858-11-17

inline QDate dateFromIsc(int d) {
    return QDate::fromJulianDay(d + kIscDateEpoch);
}
inline int iscFromDate(const QDate& d) {
    return static_cast<int>(d.toJulianDay() - kIscDateEpoch);
}
inline QTime timeFromIsc(unsigned t) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
}
inline unsigned iscFromTime(const QTime& t) {
    return static_cast<unsigned>(t.msecsSinceStartOfDay()) * 10u;
}

// ---- helpers -----------------------------------------------------------

template <typename T> inline T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T> inline void store(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

using voxa::kPow10;

// Decimal text ("-12.5", "3e2", "1,5") to a decimal; nothing when the text
// is not a number or does not fit 18 digits.
std::optional<Decimal> parseDecimal(QStringView text);

// A call that waits for the database, seen by the thread's ControleChamadas
// (when it has one) for as long as it lasts. A call that starts work is
// refused with the cancel error once the thread's work was cancelled or
// given up; ending work (Fim) is never refused and never throws here. The
// commit of what a transaction stores (Confirmacao) is refused as work is
// before it goes out; once sent, no cancel reaches it: it is waited for
// like any call, and only given up with the thread's attachments.
// A new call waits while a cancel raised on the thread's earlier call is
// still on its way into the engine, so that cancel reaches only the call it
// was raised for.
class Chamada {
public:
    enum Tipo { Trabalho, Confirmacao, Fim };
    // `remota`: the call waits for a server (a connection's own flag
    // decides when `con` is given; an attach tells it here).
    Chamada(Connection::Impl* con, Tipo tipo, bool remota = false);
    ~Chamada();
    // The commit in progress records files that wait under their pending rows.
    void comArquivosPendentes();
    // What the commit in progress records (Transaction::descreveGravacao).
    void descreve(const GravacaoDescrita& gravacao);
    Chamada(const Chamada&) = delete;
    Chamada& operator=(const Chamada&) = delete;

private:
    ControleChamadas::Dados* controle_;
};
// The error of a cancelled operation, as Firebird words it.
FbError cancelError(const QString& sql = {});
// Forgets a connection that goes away (its Impl is destroyed).
void esqueceConexao(Connection::Impl* con);
// The attachment of `con` changes only under the lock the other threads
// read it under (a cancel, an abandon): put in place when it is opened,
// taken out before it is detached, dropped or released, so that no other
// thread reaches a handle its owner has begun to end.
void poeAnexacao(Connection::Impl* con, Firebird::IAttachment* att, bool remota);
Firebird::IAttachment* tiraAnexacao(Connection::Impl* con);
// Whether `con` has an attachment, read under the same lock: from any thread.
bool anexada(const Connection::Impl* con);
// Detaches an attachment taken out of its connection. A watched thread's
// detach from a server waits on a thread of its own, and is walked away
// from when the thread's work is given up (the server may not answer); the
// detaching thread then ends on its own.
void desanexa(Connection::Impl* con, Firebird::IAttachment* att);

bool traceEnabled();
void trace(const QString& sql, const std::vector<Value>& values);

// A message buffer aligned for every Firebird type.
class MessageBuffer {
public:
    void resize(unsigned bytes) { words_.assign((bytes + 7) / 8, 0); }
    unsigned char* data() { return reinterpret_cast<unsigned char*>(words_.data()); }
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(words_.data()); }

private:
    std::vector<std::uint64_t> words_;
};

} // namespace voxa::db::detail

namespace voxa::db {

struct Connection::Impl {
    Impl();
    ~Impl();

    Firebird::IStatus* statusObj = nullptr;
    Firebird::CheckStatusWrapper status;
    Firebird::IProvider* provider = nullptr;
    // Read freely by the thread that owns the connection; written only
    // through poeAnexacao / tiraAnexacao; read by other threads only under
    // their lock.
    Firebird::IAttachment* att = nullptr;
    ConnectionParams params;
    detail::Charset charset;
    std::set<Transaction::Impl*> transactions;
    std::set<Statement::Impl*> statements;
    std::atomic<bool> dropped{false}; // see Connection::dropped
    // Used by a thread left behind inside a call to the library
    // (ControleChamadas::deixaParaTras): nothing calls the library on it
    // again; its connection lets it go as it is (Connection::close).
    std::atomic<bool> deixada{false};
    // Under the calls' lock (poeAnexacao): whether the attachment goes to a
    // server, and the watched thread that opened it (0: none), whose run
    // may drop it after its work ended.
    bool remota = false;
    std::uint64_t dono = 0;
    // Connection::lembranca: what was learned of this attachment's database.
    std::map<std::string, int, std::less<>> lembrancas;

    void requireOpen() const;
    // Rolls back every transaction and releases every statement.
    void endWork();
    // Ends every transaction and statement, then detaches.
    void closeAll();
};

struct Transaction::Impl {
    Connection::Impl* con = nullptr;
    Firebird::ITransaction* tra = nullptr;
    std::set<Statement::Impl*> statements;
    bool somenteLeitura = false; // started read only
    // The commit went out to the database and did not answer that it was
    // done: whether it holds is for the database to tell.
    bool confirmacaoIncerta = false;
    bool comArquivosPendentes = false;         // Transaction::marcaArquivosPendentes
    std::optional<GravacaoDescrita> descricao; // Transaction::descreveGravacao

    void requireActive() const;
    void closeCursors();
    // Ends the transaction; `commit` false rolls back. Throws on failure,
    // after releasing the handle.
    void end(bool commit);
    // Rolls back ignoring errors (destructor, closing connection).
    void abandon();
};

// One column of a result: its place in the output message and how to read it.
struct Column {
    QString name;      // alias as Firebird reports it
    unsigned type = 0; // SQL_xxx without the nullable bit
    int subType = 0;
    int scale = 0; // Firebird's scale: -2 for NUMERIC(15,2)
    unsigned length = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    detail::Codec codec = detail::Codec::Cp1252;
};

// How a parameter travels in the input message.
struct Wire {
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
    friend bool operator==(const Wire&, const Wire&) = default;
};

struct Statement::Impl {
    ~Impl();

    Connection::Impl* con = nullptr;
    Transaction::Impl* tx = nullptr;
    QString sql;
    Firebird::IStatement* stmt = nullptr;
    unsigned stmtType = 0;
    bool hasCursor = false;

    // input
    Firebird::IMessageMetadata* declaredIn = nullptr;
    std::vector<Wire> declared;
    std::vector<Value> values;
    std::vector<char> bound;
    Firebird::IMessageMetadata* inMeta = nullptr; // what travels (may differ from declared)
    std::vector<Wire> wire;                       // layout of inMeta
    std::vector<Wire> nextWire;                   // layout the bound values ask for
    std::vector<QByteArray> encoded;              // text parameters in the connection charset
    std::vector<unsigned> inOffset, inNullOffset;
    detail::MessageBuffer inBuf;

    // output
    Firebird::IMessageMetadata* outMeta = nullptr;
    std::vector<Column> columns;
    detail::MessageBuffer outBuf;
    Firebird::IResultSet* cursor = nullptr;
    int singletonRows = 0; // rows left in a result set without a cursor
    ResultSet* openResult = nullptr;
    bool interrupted = false; // the cursor was closed under the result set
    std::vector<Value> returned;

    Firebird::CheckStatusWrapper& status() const { return con->status; }
    void requireUsable() const;
    void prepareInput();
    Wire wireFor(int i);
    void writeParam(int i, unsigned char* msg);
    void createBlob(const QByteArray& bytes, bool text, unsigned char* dst);
    // `interrupted`: closed because its transaction or connection ended.
    void closeCursor(bool interrupted = false);
    void detachResult();
    void freeHandles();

    bool isNull(int col) const { return detail::load<short>(outBuf.data() + columns[col].nullOffset) != 0; }
    Value value(int col) const;
    QByteArray readBlob(const unsigned char* id) const;
    void checkColumn(int col) const;
};

} // namespace voxa::db
