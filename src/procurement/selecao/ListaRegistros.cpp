// A selection list read once, filtered in code.
#include "procurement/selecao/ListaRegistros.h"

namespace voxa::procurement::selecao {

namespace {

const db::Value& nulo() {
    static const db::Value v;
    return v;
}

QString semBrancosAoFim(const db::Value& v) {
    if (v.isNull()) return {};
    QString t = v.toString();
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    t.truncate(n);
    return t;
}

bool mesmoValor(const db::Value& a, const db::Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return semBrancosAoFim(a) == semBrancosAoFim(b);
}

} // namespace

const db::Value& LinhaLida::valor(int coluna) const {
    return lista_.valorLido(indice_, coluna);
}

QString LinhaLida::texto(int coluna) const {
    return semBrancosAoFim(valor(coluna));
}

int ListaRegistros::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : linhas();
}

int ListaRegistros::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ListaRegistros::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const db::Value& v = valorLido(lida(index.row()), index.column());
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

const db::Value& ListaRegistros::valorLido(int indice, int col) const {
    if (indice < 0 || indice >= linhasLidas() || col < 0 || col >= colunas_.size()) return nulo();
    return lidas_[static_cast<std::size_t>(indice)][static_cast<std::size_t>(col)];
}

const db::Value& ListaRegistros::valor(int linha, const QString& nomeColuna) const {
    if (linha < 0 || linha >= linhas()) return nulo();
    return valorLido(lida(linha), coluna(nomeColuna));
}

QString ListaRegistros::texto(int linha, const QString& nomeColuna) const {
    return semBrancosAoFim(valor(linha, nomeColuna));
}

void ListaRegistros::le(db::Connection& con, const QString& sql, const std::vector<db::Value>& params) {
    db::Transaction tx(con, {db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql);
    if (!params.empty()) st.bindAll(params);
    std::vector<std::vector<db::Value>> linhas;
    QStringList nomes;
    {
        auto rs = st.query();
        nomes = rs.columnNames();
        const int n = rs.columnCount();
        while (rs.next()) {
            std::vector<db::Value> linha;
            linha.reserve(static_cast<std::size_t>(n));
            for (int c = 0; c < n; ++c)
                linha.push_back(rs.value(c));
            linhas.push_back(std::move(linha));
        }
    }
    tx.commit();
    beginResetModel();
    colunas_ = nomes;
    lidas_ = std::move(linhas);
    aberta_ = true;
    aplicaFiltro();
    endResetModel();
}

void ListaRegistros::fecha() {
    beginResetModel();
    aberta_ = false;
    colunas_.clear();
    lidas_.clear();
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
    for (int i = 0; i < linhasLidas(); ++i)
        if (!filtro_ || filtro_(LinhaLida(*this, i))) visiveis_.push_back(i);
}

int ListaRegistros::alteraPorChave(const std::vector<int>& colunasChave, const std::vector<db::Value>& chave,
                                   int col, const db::Value& valor) {
    if (col < 0 || colunasChave.size() != chave.size()) return 0;
    int alteradas = 0;
    for (int i = 0; i < linhasLidas(); ++i) {
        bool igual = true;
        for (std::size_t k = 0; k < chave.size() && igual; ++k)
            igual = mesmoValor(valorLido(i, colunasChave[k]), chave[k]);
        if (!igual) continue;
        lidas_[static_cast<std::size_t>(i)][static_cast<std::size_t>(col)] = valor;
        ++alteradas;
    }
    if (alteradas > 0 && linhas() > 0) emit dataChanged(index(0, col), index(linhas() - 1, col));
    return alteradas;
}

} // namespace voxa::procurement::selecao
