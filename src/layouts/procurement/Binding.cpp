// Typed child access and list placement of the procurement bindings.
#include "layouts/procurement/Binding.h"

#include "layouts/procurement/Formatos.h"

#include <limits>

namespace voxa::layouts::procurement {

namespace {

using xml::Element;
using xml::Name;

// The child-lookup rule of the element tree: a prefixed tag matches the
// qualified name, a bare tag the local name.
bool matches(const Name* childName, const Name* tag) {
    // Names are compared by address, so both sides must be interned. A child "ns3:Item" matches
    // the tag "ns3:Item" through its qualified name and the bare tag "Item" through its local
    // name.
    return tag->hasPrefix() ? childName == tag : childName->localName() == tag;
}

// The typed reads of this file all pass through here, so an element that holds child elements
// fails with its tag name instead of yielding some mixture of nested text.
QString simpleText(const Element& element) {
    if (!element.firstChild().isNull())
        throw ErroLigacao(QStringLiteral("O elemento ") + element.tagName() +
                          QStringLiteral(" contém outros elementos e não um valor simples."));
    return element.text();
}

// Being noreturn, it lets readInteger call it in the middle of a check and carry on as if the text
// were valid afterwards.
[[noreturn]] void notAnInteger(const Element& element, const QString& text) {
    throw ErroLigacao(QStringLiteral("O elemento ") + element.tagName() +
                      QStringLiteral(" não contém um número inteiro: \"") + text + QLatin1Char('"'));
}

qint64 readInteger(const Element& element, qint64 min, qint64 max) {
    const QString text = simpleText(element);
    // An element just created by a get-or-create accessor has no text, so a value that was absent
    // reads as 0 instead of failing.
    if (text.isEmpty()) return 0;
    // Decimal digits after an optional "-": no blanks, no "+", no separators.
    for (qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) notAnInteger(element, text);
    bool ok = false;
    // The digit loop lets a lone "-" through and does not limit the length; both cases end here
    // with ok false. The loop is still needed, because toLongLong itself accepts surrounding
    // blanks and a leading "+".
    const qint64 value = text.toLongLong(&ok);
    // The bounds are those of the caller's type: "2147483648" fits in 64 bits but is refused when
    // int32 asks for it.
    if (!ok || value < min || value > max) notAnInteger(element, text);
    return value;
}

void checkPositive(const ItemList& list, qint32 value) {
    if (value <= 0)
        throw ErroLigacao(QStringLiteral("O elemento ") + list.itemTag()->qualified() +
                          QStringLiteral(" aceita apenas números maiores que zero: ") +
                          QString::number(value));
}

// The value of a simple element read by `parse`; empty text gives the
// empty value, text `parse` refuses fails naming the element.
template <class Parse>
auto readValue(const Element& element, Parse parse, const char* what) ->
    typename decltype(parse(QString()))::value_type {
    const QString value = simpleText(element);
    // The empty value is the default-constructed one, for a date a null QDate, so absent and empty
    // elements are not errors.
    if (value.isEmpty()) return {};
    if (const auto v = parse(value)) return *v;
    throw ErroLigacao(QStringLiteral("O elemento ") + element.tagName() + QStringLiteral(" não contém ") +
                      QString::fromUtf8(what) + QStringLiteral(": \"") + value + QLatin1Char('"'));
}

} // namespace

// --- Node ------------------------------------------------------------------------

QString Node::text(const Name* tag) const {
    // The child is created when it is missing, so even a read can add an empty element to the
    // document.
    return simpleText(child(tag));
}

qint32 Node::int32(const Name* tag) const {
    // The narrowing cast loses nothing, since readInteger has already refused anything outside the
    // 32-bit range.
    return qint32(
        readInteger(child(tag), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint64 Node::int64(const Name* tag) const {
    return readInteger(child(tag), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

Money Node::money(const Name* tag) const {
    return readValue(child(tag), moedaDoTexto, "um valor");
}

QDate Node::date(const Name* tag) const {
    return readValue(child(tag), dataDoTexto, "uma data");
}

void Node::setText(const Name* tag, const QString& value) const {
    child(tag).setText(value);
}
void Node::setInt32(const Name* tag, qint32 value) const {
    setChildInt(tag, value);
}
void Node::setInt64(const Name* tag, qint64 value) const {
    setChildInt64(tag, value);
}
void Node::setMoney(const Name* tag, const Money& value) const {
    child(tag).setLatin1Text(textoMoedaLatin1(value));
}
void Node::setDate(const Name* tag, const QDate& value) const {
    // An invalid date becomes empty text, which date() reads back as a null QDate.
    child(tag).setLatin1Text(textoDataLatin1(value));
}

// --- ItemList ----------------------------------------------------------------------

int ItemList::Count() const {
    // The children are walked on each call and nothing is cached, so the count follows changes
    // made to the parent by other means.
    int count = 0;
    for (Element c = m_parent.firstChild(); !c.isNull(); c = c.nextSibling())
        if (c.name() == m_itemTag) ++count;
    return count;
}

Element ItemList::item(int index) const {
    if (index >= 0) {
        int seen = 0;
        // The name test comes first in the condition, so `seen` advances on items only and other
        // children between them do not shift the index.
        for (Element c = m_parent.firstChild(); !c.isNull(); c = c.nextSibling())
            if (c.name() == m_itemTag && seen++ == index) return c;
    }
    throw std::out_of_range("Get_Item: position outside the list");
}

Element ItemList::addItem() const {
    // The usual case, a list filled in one go at the end of its parent.
    const Element last = m_parent.lastChild();
    // An empty parent needs no placement either: appending is right for a first child, and the
    // scan below is saved for both cases.
    if (last.isNull() || last.name() == m_itemTag) return m_parent.appendChild(m_itemTag);

    int position = 0;
    int afterLastItem = -1;
    int firstFollowing = -1;
    for (Element c = m_parent.firstChild(); !c.isNull(); c = c.nextSibling(), ++position) {
        if (c.name() == m_itemTag) {
            // Overwritten by each item met, so after the loop it is the place just behind the last
            // one. With children Numero, Item, Item, Data it ends as 3, and the new item lands
            // before Data.
            afterLastItem = position + 1;
        } else if (firstFollowing < 0) {
            // Only the first child that belongs to a later row matters, so the tags are no longer
            // compared once one is found.
            for (const Name* tag : m_following) {
                if (matches(c.name(), tag)) {
                    firstFollowing = position;
                    break;
                }
            }
        }
    }
    // Existing items decide before the following rows do, which keeps the list together. Without
    // items, children Numero, Data with Data among the following tags give position 1, again
    // before Data.
    if (afterLastItem >= 0) return m_parent.insertChild(afterLastItem, m_itemTag);
    if (firstFollowing >= 0) return m_parent.insertChild(firstFollowing, m_itemTag);
    return m_parent.appendChild(m_itemTag);
}

Element ItemList::insertItem(int index) const {
    if (index < 0) throw std::out_of_range("Insert: position outside the list");
    int position = 0;
    int seen = 0;
    // `position` counts all children and `seen` only the items, because insertChild needs the
    // former and the caller's index means the latter. With children Numero, Item, Item, index 1
    // becomes position 2.
    for (Element c = m_parent.firstChild(); !c.isNull(); c = c.nextSibling(), ++position)
        if (c.name() == m_itemTag && seen++ == index) return m_parent.insertChild(position, m_itemTag);
    // One past the last item, including index 0 on an empty list, is an append, and addItem knows
    // where the schema wants it.
    if (index == seen) return addItem();
    throw std::out_of_range("Insert: position outside the list");
}

// --- value lists -------------------------------------------------------------------

Element TextValueList::Add(const QString& value) const {
    const Element e = addItem();
    e.setText(value);
    return e;
}

Element TextValueList::Insert(int index, const QString& value) const {
    const Element e = insertItem(index);
    e.setText(value);
    return e;
}

QString TextValueList::Get_Item(int index) const {
    return simpleText(item(index));
}

Element IntValueList::Add(qint32 value) const {
    const Element e = addItem();
    e.setText(QString::number(value));
    return e;
}

Element IntValueList::Insert(int index, qint32 value) const {
    const Element e = insertItem(index);
    e.setText(QString::number(value));
    return e;
}

qint32 IntValueList::Get_Item(int index) const {
    return qint32(
        readInteger(item(index), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

Element PositiveIntValueList::Add(qint32 value) const {
    // Checked before the item is created, so a refused value leaves the document as it was.
    checkPositive(*this, value);
    return IntValueList::Add(value);
}

Element PositiveIntValueList::Insert(int index, qint32 value) const {
    checkPositive(*this, value);
    return IntValueList::Insert(index, value);
}

} // namespace voxa::layouts::procurement
