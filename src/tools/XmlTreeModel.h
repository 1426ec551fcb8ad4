// The "Ver XML" tab's view of a document: a read-only tree of its elements
// (name with attributes, and the text of elements that hold only text),
// built lazily from the parsed document, so a large file opens at once.
#pragma once

#include "core/xmlload/SafeXml.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QVector>

#include <memory>

namespace voxa::tools {

class XmlTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit XmlTreeModel(QObject* parent = nullptr);

    // Shows `documento` (null: nothing).
    void setDocumento(std::shared_ptr<const xmlload::XmlDocument> documento);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QVector<xmlNode*>& filhos(const xmlNode* no) const;
    int linhaDe(const xmlNode* no) const;

    std::shared_ptr<const xmlload::XmlDocument> documento_;
    mutable QHash<const xmlNode*, QVector<xmlNode*>> filhos_;
};

} // namespace voxa::tools
