// A repeated element of simple values: each item is one element whose text
// is the value (the LDO layouts' list of prioritised program codes). Get_Item
// answers the item's text; Add and Insert create an item with its value and
// answer its node. The list element itself is created with its first item.
//
//   const ListaValores codigos(conteudo.Get_ListaProgramasPriorizados(), u"CodigoPrograma");
//   codigos.Add(u"0001"_s);
#pragma once

#include "core/xml/Document.h"

#include <QString>
#include <QStringView>

namespace voxa::layouts::planejamento {

class ListaValores {
public:
    ListaValores(const xml::Element& lista, QStringView itemTag)
        : itens_(lista, xml::Name::intern(itemTag)) {}

    QString Get_Item(int index) const { return itens_.item(index).text(); }
    xml::Element Add(const QString& value) const {
        const xml::Element e = itens_.addItem();
        e.setText(value);
        return e;
    }
    xml::Element Insert(int index, const QString& value) const {
        const xml::Element e = itens_.insertItem(index);
        e.setText(value);
        return e;
    }
    int Count() const { return itens_.Count(); }

private:
    xml::ElementList itens_;
};

} // namespace voxa::layouts::planejamento
