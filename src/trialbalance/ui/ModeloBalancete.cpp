/*
 * Keeps the rows of a view in one vector and, in a second, the positions of those that pass the
 * filter. The grid sees just the second: rowCount() is its size, and linha() goes through it to
 * reach the row. setLinhas, limpa and setFiltro change these vectors between beginResetModel and
 * endResetModel, so attached views drop their old indexes. data() turns one row into text,
 * alignment, colours and font.
 */
#include "trialbalance/ui/ModeloBalancete.h"

#include "core/base/FormatoTela.h"
#include "trialbalance/ui/Cores.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace voxa::trialbalance::ui {

ModeloBalancete::ModeloBalancete(QObject* parent)
    : QAbstractTableModel(parent) {}

// Marks the model open even when `linhas` is empty, so aberto() tells a view with no rows from one
// that limpa() closed.
void ModeloBalancete::setLinhas(std::vector<LinhaBalancete> linhas) {
    beginResetModel();
    todas_ = std::move(linhas);
    filtro_ = {};
    aberto_ = true;
    refiltra();
    endResetModel();
}

void ModeloBalancete::limpa() {
    beginResetModel();
    todas_.clear();
    visiveis_.clear();
    filtro_ = {};
    aberto_ = false;
    endResetModel();
}

void ModeloBalancete::setFiltro(const FiltroGrade& filtro) {
    beginResetModel();
    filtro_ = filtro;
    refiltra();
    endResetModel();
}

// Must run after each change of todas_ or filtro_, inside the caller's model reset. With five rows
// held and a filter that accepts positions 1 and 4, visiveis_ becomes {1, 4} and grid row 1 shows
// todas_[4].
void ModeloBalancete::refiltra() {
    visiveis_.clear();
    visiveis_.reserve(todas_.size());
    const bool ativo = filtro_.ativo();
    for (size_t i = 0; i < todas_.size(); ++i)
        if (!ativo || filtro_.aceita(todas_[i])) visiveis_.push_back(i);
}

// Searches the filtered rows and answers a grid row, not a position in todas_. The text is
// compared with the stored code, not with the masked one on display; blank text matches the first
// row shown.
int ModeloBalancete::localiza(const QString& texto) const {
    const QString t = texto.trimmed();
    for (size_t r = 0; r < visiveis_.size(); ++r)
        if (todas_[visiveis_[r]].balco.startsWith(t, Qt::CaseInsensitive)) return static_cast<int>(r);
    return -1;
}

int ModeloBalancete::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(visiveis_.size());
}

int ModeloBalancete::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Colunas;
}

QVariant ModeloBalancete::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // linha() does no range check, so the index must be tested first.
    const LinhaBalancete& l = linha(index.row());
    const int c = index.column();
    const bool vermelho = saldoInvertido(l);
    switch (role) {
    case Qt::DisplayRole:
        switch (c) {
        case Balco:
            return contaMascarada(l.balco);
        case Ug:
            return l.ug;
        case Tipo:
            return l.tipo;
        case Titco:
            return l.titco;
        case Isf:
            return l.isf;
        case Grupo:
            return l.grupo;
        case SaldoInicial:
            return formataValorTela(l.saldoInicial);
        case Debito:
            return formataValorTela(l.debito);
        case Credito:
            return formataValorTela(l.credito);
        case SaldoFinal:
            return formataValorTela(l.saldoFinal);
        case DC:
            return l.dc;
        case CC:
            return marcaContaCorrente(l.especific);
        }
        return {};
    case Qt::TextAlignmentRole:
        // Relies on the enum order: the four amounts, SaldoInicial to SaldoFinal, must stay next
        // to each other.
        if (c >= SaldoInicial && c <= SaldoFinal) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Tested before the column colours and the stripes, so an inverted balance paints the
        // whole row red.
        if (vermelho) return QBrush(Qt::red);
        if (c == Debito) return QBrush(bgr(0xF0CAA6));
        if (c == Credito) return QBrush(bgr(0xC0DCC0));
        // Record numbers count from 1: odd rows on the first stripe.
        return QBrush(bgr(index.row() % 2 == 0 ? 0xE6EFEF : 0xEFF7F7));
    case Qt::ForegroundRole:
        if (vermelho) return QBrush(Qt::white);
        if (l.sintetica()) return QBrush(Qt::black);
        return QBrush(Qt::blue);
    case Qt::FontRole:
        if (l.sintetica()) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    return {};
}

QVariant ModeloBalancete::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Must follow the order of Coluna, one title for each column before Colunas; the range test
    // below keeps other sections from reading past the end.
    static const char* const kTitulos[] = {
        "Conta Contábil", "Ent.",   "Tp",      "Título da Conta", "ISF", "Gr.",
        "Saldo Inicial",  "Débito", "Crédito", "Saldo Final",     "D/C", "CC"};
    if (section < 0 || section >= Colunas) return {};
    return QString::fromUtf8(kTitulos[section]);
}

} // namespace voxa::trialbalance::ui
