// The element tree of the "Ver XML" tab (see XmlTreeModel.h).
#include "viewer/XmlTreeModel.h"

#include "core/xmlload/XmlStream.h"

#include <QHash>

namespace voxa::tools {

namespace {

// A null pointer gives an empty string, so an attribute without content is shown as `nome=""`.
QString texto(const xmlChar* s) {
    return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

// Prefix `xs` and name `element` give `xs:element`; with a null prefix the name stands alone,
// without a colon.
QString nomeQualificado(const xmlChar* prefixo, const xmlChar* nome) {
    return prefixo ? texto(prefixo) + QLatin1Char(':') + texto(nome) : texto(nome);
}

// Ends the reading once the tree is full.
struct Cheia {};

// Builds the table while the document streams past. `pilha_` holds the positions in `nos` of the
// elements still open, the innermost last, so its top is the parent of the next element to start
// and the one that the next end closes.
class Leitura : public xmlload::XmlStreamHandler {
public:
    Leitura(ArvoreXml& a, int limite)
        : a_(a)
        , limite_(limite) {}

    void elementStarted(const xmlNode* e, int) override {
        // Tested before anything is stored: with a limit of 3, the fourth start throws and the
        // table keeps exactly three elements, their links complete.
        if (int(a_.nos.size()) >= limite_) {
            a_.cortada = true;
            throw Cheia{};
        }
        ArvoreXml::No no;
        // Element names repeat: one shared string for each.
        const QString nome = nomeQualificado(e->ns ? e->ns->prefix : nullptr, e->name);
        no.nome = *nomes_.insert(nome, nome);
        for (const xmlAttr* at = e->properties; at; at = at->next) {
            xmlChar* v = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(at));
            no.atributos += QLatin1Char(' ') + nomeQualificado(at->ns ? at->ns->prefix : nullptr, at->name) +
                            QStringLiteral("=\"") + texto(v) + QLatin1Char('"');
            if (v) xmlFree(v);
        }
        const int indice = int(a_.nos.size());
        if (!pilha_.empty()) {
            // `pai` refers into `nos`, so it must not be used after the `push_back` below, which
            // may move the vector's storage. `linha` is taken before the child is added: the third
            // child gets 2. The root finds the stack empty and keeps `pai` at -1.
            ArvoreXml::No& pai = a_.nos[std::size_t(pilha_.back())];
            no.pai = pilha_.back();
            no.linha = int(pai.filhos.size());
            pai.filhos.push_back(indice);
        }
        a_.nos.push_back(std::move(no));
        pilha_.push_back(indice);
    }

    bool elementEnded(const xmlNode* e, int) override {
        ArvoreXml::No& no = a_.nos[std::size_t(pilha_.back())];
        pilha_.pop_back();
        // Its element children were freed when they ended: the tree knows.
        if (no.filhos.empty()) no.valor = xmlload::ownText(e).trimmed();
        return true;
    }

private:
    ArvoreXml& a_;
    const int limite_;
    std::vector<int> pilha_;
    QHash<QString, QString> nomes_;
};

} // namespace

// `a` is filled in place, so a reading cut short still returns what was stored. Elements open at
// the cut have an empty `valor`, which is set only at their end.
ArvoreXml lerArvore(const QByteArray& bytes, const QString& url, const xmlload::LoadOptions& opcoes,
                    int limite) {
    ArvoreXml a;
    Leitura leitura(a, limite);
    xmlload::StreamOptions o;
    o.load = opcoes;
    try {
        xmlload::streamXml(bytes, url, leitura, o);
    } catch (const Cheia&) {
        // The tree holds the first elements; a.cortada says so.
    }
    return a;
}

XmlTreeModel::XmlTreeModel(QObject* parent)
    : QAbstractItemModel(parent) {}

// Indexes carry positions in the old table, so the swap must stay between the two reset calls,
// which make the views drop them.
void XmlTreeModel::setArvore(std::shared_ptr<const ArvoreXml> arvore) {
    beginResetModel();
    arvore_ = std::move(arvore);
    endResetModel();
}

QModelIndex XmlTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (!arvore_ || arvore_->nos.empty() || column < 0 || column >= 2 || row < 0) return {};
    // The invalid parent has one child, the root element, at position 0 of `nos`. Every index
    // holds such a position as its internal id.
    if (!parent.isValid()) return row == 0 ? createIndex(0, column, quintptr(0)) : QModelIndex();
    const std::vector<int>& f = arvore_->nos[parent.internalId()].filhos;
    if (row >= int(f.size())) return {};
    return createIndex(row, column, quintptr(f[std::size_t(row)]));
}

QModelIndex XmlTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || !arvore_) return {};
    const int pai = arvore_->nos[child.internalId()].pai;
    if (pai < 0) return {};
    // The stored `linha` spares a search among the siblings: for a child whose `pai` is 7, with
    // `nos[7].linha` at 2, this gives row 2, id 7, matching what `index` creates in column 0.
    return createIndex(arvore_->nos[std::size_t(pai)].linha, 0, quintptr(pai));
}

int XmlTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children; the value cells are leaves.
    if (!arvore_ || arvore_->nos.empty() || parent.column() > 0) return 0;
    if (!parent.isValid()) return 1;
    return int(arvore_->nos[parent.internalId()].filhos.size());
}

int XmlTreeModel::columnCount(const QModelIndex&) const {
    return 2;
}

QVariant XmlTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !arvore_) return {};
    const ArvoreXml::No& no = arvore_->nos[index.internalId()];
    // The whole label, for an element column too narrow for it; escaped, as
    // a tooltip would take the file's text for markup.
    if (role == Qt::ToolTipRole && index.column() == 0 && !no.atributos.isEmpty())
        return QStringLiteral("<p>") + (no.nome + no.atributos).toHtmlEscaped() + QStringLiteral("</p>");
    if (role != Qt::DisplayRole) return {};
    return index.column() == 0 ? no.nome + no.atributos : no.valor;
}

QVariant XmlTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? QStringLiteral("Elemento") : QStringLiteral("Valor");
}

} // namespace voxa::tools
