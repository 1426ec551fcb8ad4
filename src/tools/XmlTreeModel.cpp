// The element tree of the "Ver XML" tab (see XmlTreeModel.h).
#include "tools/XmlTreeModel.h"

namespace voxa::tools {

namespace {

// Presents a parsed libxml2 document as a two-column Qt tree without copying it: each index
// carries the pointer to its element node. filhos finds the element children of a node on first
// request and caches them, and index, rowCount and linhaDe share that cache. The null key stands
// for the invisible Qt root, whose only child is the document element. Node pointers stay valid
// because documento_ keeps the document alive until setDocumento replaces it.
QString nomeQualificado(const xmlNode* n) {
    QString nome = xmlload::localName(n);
    if (n->ns && n->ns->prefix)
        nome = QString::fromUtf8(reinterpret_cast<const char*>(n->ns->prefix)) + QLatin1Char(':') + nome;
    return nome;
}

// Builds the label as it would stand in a start tag: an element p:a with attribute x of value 1
// gives p:a x="1".
QString rotulo(const xmlNode* n) {
    QString r = nomeQualificado(n);
    for (const xmlAttr* a = n->properties; a; a = a->next) {
        QString nome = QString::fromUtf8(reinterpret_cast<const char*>(a->name));
        if (a->ns && a->ns->prefix)
            nome = QString::fromUtf8(reinterpret_cast<const char*>(a->ns->prefix)) + QLatin1Char(':') + nome;
        // xmlNodeGetContent returns a newly allocated string, which is why it is released with
        // xmlFree below.
        xmlChar* v = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
        r += QLatin1Char(' ') + nome + QStringLiteral("=\"") +
             QString::fromUtf8(reinterpret_cast<const char*>(v)) + QLatin1Char('"');
        if (v) xmlFree(v);
    }
    return r;
}

} // namespace

XmlTreeModel::XmlTreeModel(QObject* parent)
    : QAbstractItemModel(parent) {}

void XmlTreeModel::setDocumento(std::shared_ptr<const xmlload::XmlDocument> documento) {
    beginResetModel();
    // The cache is keyed by nodes of the old document, so it must be emptied before that document
    // can be freed.
    filhos_.clear();
    documento_ = std::move(documento);
    endResetModel();
}

const QVector<xmlNode*>& XmlTreeModel::filhos(const xmlNode* no) const {
    auto it = filhos_.find(no);
    if (it != filhos_.end()) return *it;
    QVector<xmlNode*> v;
    if (!no) {
        if (documento_ && documento_->root()) v.push_back(documento_->root());
    } else {
        for (xmlNode* c = no->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) v.push_back(c);
    }
    // The reference points into the hash; use it before calling filhos for another node, since an
    // insertion may move the entries.
    return *filhos_.insert(no, std::move(v));
}

int XmlTreeModel::linhaDe(const xmlNode* no) const {
    // The document element's parent is the document node, not an element, so it is looked up under
    // the null key and gets row 0.
    const xmlNode* pai = no->parent && no->parent->type == XML_ELEMENT_NODE ? no->parent : nullptr;
    return static_cast<int>(filhos(pai).indexOf(const_cast<xmlNode*>(no)));
}

QModelIndex XmlTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column >= 2 || row < 0) return {};
    const auto* pai = static_cast<const xmlNode*>(parent.internalPointer());
    const QVector<xmlNode*>& f = filhos(parent.isValid() ? pai : nullptr);
    if (row >= f.size()) return {};
    return createIndex(row, column, f[row]);
}

QModelIndex XmlTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const auto* no = static_cast<const xmlNode*>(child.internalPointer());
    if (!no->parent || no->parent->type != XML_ELEMENT_NODE) return {};
    const xmlNode* pai = no->parent;
    return createIndex(linhaDe(pai), 0, const_cast<xmlNode*>(pai));
}

int XmlTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 carries children, as Qt's tree views expect.
    if (parent.column() > 0) return 0;
    return static_cast<int>(
        filhos(parent.isValid() ? static_cast<const xmlNode*>(parent.internalPointer()) : nullptr).size());
}

int XmlTreeModel::columnCount(const QModelIndex&) const {
    return 2;
}

QVariant XmlTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const auto* no = static_cast<const xmlNode*>(index.internalPointer());
    if (index.column() == 0) return rotulo(no);
    // An element with child elements shows no value, even if it also has text of its own.
    return xmlload::hasElementChildren(no) ? QString() : xmlload::ownText(no).trimmed();
}

QVariant XmlTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? QStringLiteral("Elemento") : QStringLiteral("Valor");
}

} // namespace voxa::tools
