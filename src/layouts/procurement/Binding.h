// What every generated procurement binding stands on: the element wrapper
// with its typed child accessors, the lists of repeated children, the value
// lists of repeated simple children and the list that is an element itself.
//
// A binding object wraps one element of the document and keeps no values.
// A child is reached by its accessor tag: a prefixed tag names the element
// exactly; a bare tag takes the parent's prefix; a list item is named exactly
// by its item tag (the rules of the element tree, core/xml/Document.h).
//
// Lists keep the schema's order however late they are filled: a new item goes
// after the list's last item; the first item goes before the first child that
// belongs to a later row of the parent's type (the rows that follow the list
// are handed to the list by the generated accessor), else at the end.
#pragma once

#include "core/base/Money.h"
#include "core/xml/Document.h"

#include <QDate>
#include <QString>

#include <span>
#include <stdexcept>

namespace voxa::layouts::procurement {

// A value that a binding cannot read or take: an element whose text is not a
// number of the accessor's type, a text accessor on an element with children,
// a value a positive-integer list refuses. The message names the element.
class ErroLigacao : public std::runtime_error {
public:
    explicit ErroLigacao(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

// The tags of the rows that follow a repeated child in its parent's type.
using TagsSeguintes = std::span<const xml::Name* const>;

// An element of a procurement document with the accessors of each kind.
class Node : public xml::Element {
public:
    Node() = default;
    explicit Node(const xml::Element& element)
        : xml::Element(element) {}

protected:
    // Get-or-create, then read. A text read of an element that holds child
    // elements fails; an integer read of empty text gives 0 and of anything
    // but a decimal integer of the type's range fails.
    QString text(const xml::Name* tag) const;
    qint32 int32(const xml::Name* tag) const;
    qint64 int64(const xml::Name* tag) const;
    Money money(const xml::Name* tag) const;
    QDate date(const xml::Name* tag) const;

    // Get-or-create, then replace the text.
    void setText(const xml::Name* tag, const QString& value) const;
    void setInt32(const xml::Name* tag, qint32 value) const;
    void setInt64(const xml::Name* tag, qint64 value) const;
    void setMoney(const xml::Name* tag, const Money& value) const;
    void setDate(const xml::Name* tag, const QDate& value) const;
};

// The items of one repeated child: elements named by the item tag among the
// children of `parent`.
class ItemList {
public:
    ItemList() = default;
    ItemList(const xml::Element& parent, const xml::Name* itemTag, TagsSeguintes following)
        : m_parent(parent)
        , m_itemTag(itemTag)
        , m_following(following) {}

    int Count() const;
    const xml::Element& parent() const { return m_parent; }
    const xml::Name* itemTag() const { return m_itemTag; }

protected:
    // The item at `index` in document order; std::out_of_range outside.
    xml::Element item(int index) const;
    // A new item after the last one (or where the first belongs).
    xml::Element addItem() const;
    // A new item before the item at `index` (0 <= index <= Count(); at
    // Count() the same as addItem); std::out_of_range otherwise.
    xml::Element insertItem(int index) const;

private:
    xml::Element m_parent;
    const xml::Name* m_itemTag = nullptr;
    TagsSeguintes m_following;
};

// A list of complex items of the binding type T.
template <class T> class List : public ItemList {
public:
    using ItemList::ItemList;
    T Add() const { return T(addItem()); }
    T Insert(int index) const { return T(insertItem(index)); }
    T Get_Item(int index) const { return T(item(index)); }
};

// A value list of text items.
class TextValueList : public ItemList {
public:
    using ItemList::ItemList;
    xml::Element Add(const QString& value) const;
    xml::Element Insert(int index, const QString& value) const;
    QString Get_Item(int index) const;
};

// A value list of 32-bit integer items.
class IntValueList : public ItemList {
public:
    using ItemList::ItemList;
    xml::Element Add(qint32 value) const;
    xml::Element Insert(int index, qint32 value) const;
    qint32 Get_Item(int index) const;
};

// A value list of integers greater than zero: 0 and negatives are refused
// (ErroLigacao) and nothing is added.
class PositiveIntValueList : public IntValueList {
public:
    using IntValueList::IntValueList;
    xml::Element Add(qint32 value) const;
    xml::Element Insert(int index, qint32 value) const;
};

// A list that is an element of its own: its items are its own children,
// named by the item tag, with the list operations in the order Get_Item,
// Add, Insert.
template <class T> class ListElement : public Node {
public:
    ListElement() = default;
    ListElement(const xml::Element& element, const xml::Name* itemTag)
        : Node(element)
        , m_items(element, itemTag, {}) {}

    int Count() const { return m_items.Count(); }
    T Get_Item(int index) const { return m_items.Get_Item(index); }
    T Add() const { return m_items.Add(); }
    T Insert(int index) const { return m_items.Insert(index); }

private:
    List<T> m_items;
};

} // namespace voxa::layouts::procurement
