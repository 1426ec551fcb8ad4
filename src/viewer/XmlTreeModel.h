// The "Ver XML" tab's view of a document: a read-only tree of its elements
// (name with attributes, and the text of elements that hold only text).
// The tree is read from the file's bytes as a stream into a small table of
// its own, not kept as a libxml2 tree: at most kLimiteArvore elements, so a
// file of hundreds of megabytes costs the viewer a bounded amount; a larger
// file shows its first elements and says so.
#pragma once

#include "core/xmlload/SafeXml.h"

#include <QAbstractItemModel>

#include <memory>
#include <vector>

namespace voxa::tools {

inline constexpr int kLimiteArvore = 200000;

struct ArvoreXml {
    struct No {
        QString nome;      // with its prefix, as written
        QString atributos; // ` nome="valor"` each
        QString valor;     // the text of an element without element children
        int pai = -1;
        int linha = 0; // among its parent's children
        std::vector<int> filhos;
    };
    std::vector<No> nos;  // in document order; nos[0] is the root
    bool cortada = false; // the file has more elements than the tree holds
};

// The tree of the document in `bytes`, up to `limite` elements. A document
// that is not well-formed gives the elements read before the fault.
ArvoreXml lerArvore(const QByteArray& bytes, const QString& url, const xmlload::LoadOptions& opcoes,
                    int limite = kLimiteArvore);

class XmlTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit XmlTreeModel(QObject* parent = nullptr);

    // Shows `arvore` (null: nothing).
    void setArvore(std::shared_ptr<const ArvoreXml> arvore);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const ArvoreXml> arvore_;
};

} // namespace voxa::tools
