// A selection list read once, filtered in code.
#include "procurement/selecao/ListaRegistros.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <utility>

namespace voxa::procurement::selecao {

namespace {

// One shared null for lookups that miss. Callers that return a db::Value by value copy it, so the
// static itself is never handed on for change.
const db::Value& nulo() {
    static const db::Value v;
    return v;
}

// Drops only the spaces at the end, so "  A1  " becomes "  A1". Both the texts shown and the key
// comparison go through here, which keeps a padded CHAR column equal to the unpadded text.
QString semBrancosAoFim(const db::Value& v) {
    if (v.isNull()) return {};
    QString t = v.toString();
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    t.truncate(n);
    return t;
}

// Values are compared as trimmed text, so "AB  " matches "AB" and the two sides may differ in type
// as long as they print alike. Null matches null but not an empty text.
bool mesmoValor(const db::Value& a, const db::Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return semBrancosAoFim(a) == semBrancosAoFim(b);
}

// A text's place in the pool: its offset (40 bits) and its length in bytes
// (24 bits). A longer text is kept aside.
constexpr int kBitsComprimentoLista = 24;
constexpr std::int64_t kComprimentoMaximoLista = (std::int64_t{1} << kBitsComprimentoLista) - 1;

constexpr std::int64_t kMsPorDiaLista = 86400000;

// The key of a value kept aside: its row and column.
std::uint64_t chaveAvulsaLista(std::size_t linha, std::size_t coluna) {
    // The row takes the bits above the lowest 16, so row 3, column 2 gives 196610. Keys stay
    // unique while column indexes are below 65536.
    return (static_cast<std::uint64_t>(linha) << 16) | coluna;
}

} // namespace

db::Value LinhaLida::valor(int coluna) const {
    return lista_.valorLido(indice_, coluna);
}

QString LinhaLida::texto(int coluna) const {
    return semBrancosAoFim(valor(coluna));
}

int ListaRegistros::rowCount(const QModelIndex& parent) const {
    // A table has no children: answering 0 under a valid parent keeps views from treating a cell
    // as a branch.
    return parent.isValid() ? 0 : linhas();
}

int ListaRegistros::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ListaRegistros::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    // The view's row counts the rows shown, so lida() turns it into an index among the rows read
    // before the store is asked.
    const db::Value v = valorLido(lida(index.row()), index.column());
    if (v.isNull()) return {};
    if (v.type() == db::Value::Type::Text) return semBrancosAoFim(v);
    return v.toVariant();
}

QVariant ListaRegistros::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= colunas_.size())
        return {};
    return colunas_.at(section);
}

int ListaRegistros::coluna(const QString& nome) const {
    for (qsizetype i = 0; i < colunas_.size(); ++i)
        if (colunas_.at(i).compare(nome, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

db::Value ListaRegistros::valorLido(int indice, int col) const {
    // Every lookup by index passes this check, so the -1 that coluna() answers for an unknown name
    // ends up as a null value instead of reaching the store.
    if (indice < 0 || indice >= linhasLidas() || col < 0 || col >= colunas_.size()) return nulo();
    return dados_.le(static_cast<std::size_t>(indice), static_cast<std::size_t>(col));
}

std::size_t ListaRegistros::bytes() const {
    return dados_.bytes() + visiveis_.capacity() * sizeof(int);
}

void ListaRegistros::Armazem::guarda(std::size_t linha, std::size_t coluna, const db::Value& v) {
    // The old value aside must go first: poe() adds with emplace, which would keep the old entry,
    // and le() would still find that entry after the cell was set to null. A replaced text stays
    // in the pool unused until the next reading.
    if (!avulsos.empty()) avulsos.erase(chaveAvulsaLista(linha, coluna));
    poe(linha, coluna, v);
}

void ListaRegistros::Armazem::acrescenta(const db::ResultSet& rs) {
    // The new row's index is the count before it is raised at the end. Each column gets its two
    // entries pushed before poe() is called, since poe() writes to a row that already exists.
    const auto linha = static_cast<std::size_t>(linhas);
    for (std::size_t coluna = 0; coluna < colunas.size(); ++coluna) {
        Coluna& c = colunas[coluna];
        const int col = static_cast<int>(coluna);
        // Capacity starts at 1024 rows and then doubles: 1024, 2048, 4096. The null flags follow
        // the capacity of the numbers.
        if (c.numeros.size() == c.numeros.capacity()) {
            // Room for as many rows again at once, in every column alike.
            c.numeros.reserve(std::max<std::size_t>(1024, 2 * c.numeros.size()));
            c.nulos.reserve(c.numeros.capacity());
        }
        const bool nulo = rs.isNull(col);
        c.numeros.push_back(0);
        c.nulos.push_back(nulo);
        if (nulo) continue;
        // A column keeps its type through a reading: once known, the
        // commonest are read straight from the row.
        using T = db::Value::Type;
        switch (c.tipo) {
        case T::Text: {
            const QByteArray b = rs.toString(col).toUtf8();
            if (b.size() > kComprimentoMaximoLista) {
                poe(linha, coluna, rs.value(col));
                break;
            }
            // Offset and length share one number: a text of 5 bytes at offset 100 is stored as 100
            // * 16777216 + 5 = 1677721605. The length counts UTF-8 bytes, not characters, so "ção"
            // counts 5. The offset is the pool's size before the append, so the two lines must
            // keep this order.
            c.numeros.back() = (static_cast<std::int64_t>(textos.size()) << kBitsComprimentoLista) | b.size();
            textos.append(b);
            break;
        }
        case T::Int:
            c.numeros.back() = rs.toInt64(col);
            break;
        case T::Decimal:
            // The mantissa alone is kept; le() pairs it with the scale that poe() took from the
            // column's first value.
            c.numeros.back() = rs.toDecimal(col).mantissa;
            break;
        case T::Date:
            c.numeros.back() = rs.toDate(col).toJulianDay();
            break;
        default:
            // Reached by the first value that is not null, while the column's type is still
            // unknown, and by the types without a direct read above. poe() fixes the type, so
            // later rows can take the short way.
            poe(linha, coluna, rs.value(col));
        }
    }
    ++linhas;
}

// Sets a value in a row already there, whose value aside (if any) is gone.
void ListaRegistros::Armazem::poe(std::size_t linha, std::size_t coluna, const db::Value& v) {
    Coluna& c = colunas[coluna];
    const std::uint64_t chave = chaveAvulsaLista(linha, coluna);
    c.nulos[linha] = v.isNull();
    c.numeros[linha] = 0;
    if (v.isNull()) return;
    using T = db::Value::Type;
    // The first value that is not null settles the column's type, and for a decimal its scale. A
    // blob never does, so a column of blobs stays untyped and each of its values goes aside.
    if (c.tipo == T::Null && v.type() != T::Blob) {
        c.tipo = v.type();
        if (c.tipo == T::Decimal) c.escala = v.toDecimal().scale;
    }
    std::int64_t& n = c.numeros[linha];
    bool cabe = v.type() == c.tipo;
    if (cabe) switch (c.tipo) {
        case T::Int:
        case T::Bool:
            n = v.toInt64();
            break;
        case T::Decimal: {
            const db::Decimal d = v.toDecimal();
            // A mantissa means nothing at another scale: in a column of scale 2, 1.5 held as 15 at
            // scale 1 would read back as 0.15. Such a value goes aside whole.
            cabe = d.scale == c.escala;
            n = d.mantissa;
            break;
        }
        case T::Double: {
            const double d = v.toDouble();
            // The bits are copied, not converted: a conversion to integer would turn 1.5 into 1.
            // le() copies them back the same way.
            std::memcpy(&n, &d, sizeof n);
            break;
        }
        case T::Date:
            n = v.toDate().toJulianDay();
            break;
        case T::Time:
            n = v.toTime().msecsSinceStartOfDay();
            break;
        case T::Timestamp: {
            // Day and time become one count of milliseconds: Julian day 2460000 at 01:00 is
            // 2460000 * 86400000 + 3600000. le() gets the day back by division and the time as the
            // remainder.
            n = v.toDate().toJulianDay() * kMsPorDiaLista + v.toTime().msecsSinceStartOfDay();
            break;
        }
        case T::Text: {
            const QByteArray b = v.toString().toUtf8();
            cabe = b.size() <= kComprimentoMaximoLista;
            n = (static_cast<std::int64_t>(textos.size()) << kBitsComprimentoLista) | b.size();
            if (cabe) textos.append(b);
            break;
        }
        default:
            cabe = false;
        }
    if (!cabe) {
        // The null flag has two meanings: a real null, or a value to look for aside. It also hides
        // whatever the switch left in the number.
        c.nulos[linha] = true; // read from aside
        avulsos.emplace(chave, v);
    }
}

db::Value ListaRegistros::Armazem::le(std::size_t linha, std::size_t coluna) const {
    const Coluna& c = colunas[coluna];
    if (c.nulos[linha]) {
        // With nothing aside, a set flag can only be a null, which spares the hash lookup.
        if (avulsos.empty()) return {};
        const auto it = avulsos.find(chaveAvulsaLista(linha, coluna));
        return it == avulsos.end() ? db::Value() : it->second;
    }
    const std::int64_t n = c.numeros[linha];
    using T = db::Value::Type;
    switch (c.tipo) {
    case T::Int:
        return db::Value(n);
    case T::Bool:
        return db::Value(n != 0);
    case T::Decimal:
        return db::Value(db::Decimal{n, c.escala});
    case T::Double: {
        double d = 0;
        std::memcpy(&d, &n, sizeof d);
        return db::Value(d);
    }
    case T::Date:
        return db::Value(QDate::fromJulianDay(n));
    case T::Time:
        return db::Value(QTime::fromMSecsSinceStartOfDay(static_cast<int>(n)));
    case T::Timestamp:
        return db::Value::timestamp(QDate::fromJulianDay(n / kMsPorDiaLista),
                                    QTime::fromMSecsSinceStartOfDay(static_cast<int>(n % kMsPorDiaLista)));
    case T::Text:
        // The shift gives the offset and the mask the length, undoing the packing done when the
        // text was stored.
        return db::Value(QString::fromUtf8(textos.constData() + (n >> kBitsComprimentoLista),
                                           static_cast<qsizetype>(n & kComprimentoMaximoLista)));
    default:
        return {};
    }
}

std::size_t ListaRegistros::Armazem::bytes() const {
    // Capacities are counted rather than sizes, because spare room takes memory too; the null
    // flags take one bit a row.
    std::size_t b = static_cast<std::size_t>(textos.capacity());
    for (const Coluna& c : colunas)
        b += c.numeros.capacity() * sizeof(std::int64_t) + c.nulos.capacity() / 8;
    return b + avulsos.size() * (sizeof(db::Value) + 32);
}

db::Value ListaRegistros::valor(int linha, const QString& nomeColuna) const {
    if (linha < 0 || linha >= linhas()) return nulo();
    return valorLido(lida(linha), coluna(nomeColuna));
}

QString ListaRegistros::texto(int linha, const QString& nomeColuna) const {
    return semBrancosAoFim(valor(linha, nomeColuna));
}

ListaRegistros::Leitura ListaRegistros::leLinhas(db::Connection& con, const QString& sql,
                                                 const std::vector<db::Value>& params) {
    db::Transaction tx(con, {db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql);
    if (!params.empty()) st.bindAll(params);
    Leitura lida;
    Armazem& novos = lida.dados;
    {
        // The inner block ends the result set before the transaction commits.
        auto rs = st.query();
        lida.colunas = rs.columnNames();
        const auto n = static_cast<std::size_t>(rs.columnCount());
        novos.colunas.resize(n);
        while (rs.next())
            novos.acrescenta(rs);
    }
    tx.commit();
    // The rows are complete here, so the spare room left by doubling is given back before the
    // reading is handed over.
    novos.textos.squeeze();
    for (Armazem::Coluna& c : novos.colunas) {
        c.numeros.shrink_to_fit();
        c.nulos.shrink_to_fit();
    }
    return lida;
}

void ListaRegistros::mostra(Leitura leitura) {
    beginResetModel();
    colunas_ = std::move(leitura.colunas);
    dados_ = std::move(leitura.dados);
    aberta_ = true;
    // The filter runs after the new columns and rows are in place, as it reads them through
    // valorLido(), and inside the model reset, as the row count changes.
    aplicaFiltro();
    endResetModel();
}

void ListaRegistros::le(db::Connection& con, const QString& sql, const std::vector<db::Value>& params) {
    mostra(leLinhas(con, sql, params));
}

// The filter is kept, so a later mostra() applies it again unless filtra() replaces it first.
void ListaRegistros::fecha() {
    beginResetModel();
    aberta_ = false;
    colunas_.clear();
    dados_ = {};
    visiveis_.clear();
    endResetModel();
}

void ListaRegistros::filtra(FiltroLinha filtro) {
    beginResetModel();
    filtro_ = std::move(filtro);
    aplicaFiltro();
    endResetModel();
}

void ListaRegistros::aplicaFiltro() {
    visiveis_.clear();
    // Goes through the rows read in order, so visiveis_ stays ascending and the list keeps the
    // query's order. Without a filter each row is shown.
    for (int i = 0; i < linhasLidas(); ++i)
        if (!filtro_ || filtro_(LinhaLida(*this, i))) visiveis_.push_back(i);
}

int ListaRegistros::alteraPorChave(const std::vector<int>& colunasChave, const std::vector<db::Value>& chave,
                                   int col, const db::Value& valor) {
    if (col < 0 || col >= colunas_.size() || colunasChave.size() != chave.size()) return 0;
    int alteradas = 0;
    // Looks at the rows read, hidden ones included, and does not stop at the first match: several
    // rows may carry the same key and must change together.
    for (int i = 0; i < linhasLidas(); ++i) {
        bool igual = true;
        for (std::size_t k = 0; k < chave.size() && igual; ++k)
            igual = mesmoValor(valorLido(i, colunasChave[k]), chave[k]);
        if (!igual) continue;
        dados_.guarda(static_cast<std::size_t>(i), static_cast<std::size_t>(col), valor);
        ++alteradas;
    }
    // The whole column is announced for the rows shown, instead of one signal a row. The filter is
    // not run again, so a row that no longer meets it stays in view until the next filtra() or
    // mostra().
    if (alteradas > 0 && linhas() > 0) emit dataChanged(index(0, col), index(linhas() - 1, col));
    return alteradas;
}

} // namespace voxa::procurement::selecao
