// The rows of the XML report view (the central data module's Qrb): a loaded
// AUDESP document flattened into one row per record element, and the
// sort and filter the viewer gives them before printing.
//
//   DadosRelatorioXml& qrb = DM->Qrb;
//   qrb.fechar();
//   CARREGA_XML_RELATORIO(qrb, doc.root());
//   qrb.IndexFieldNames = "TAG;CAMPOS;CORRENTE";
//   for (const LinhaRelatorioXml* l : qrb.visiveis()) ...
#pragma once

#include "core/base/Money.h"
#include "core/xmlload/XmlStream.h"

#include <QString>

#include <libxml/tree.h>

#include <optional>
#include <vector>

namespace voxa {

struct LinhaRelatorioXml {
    QString TAG;    // the record element's name (80)
    QString CAMPOS; // the names of the record's text elements (200)
    std::optional<int> MES;
    QString CONTA; // (20)
    std::optional<int> ENTIDADE;
    QString CORRENTE;   // the record's values and attributes (200)
    QString NATINICIAL; // (1)
    std::optional<Money> SALDOINICIAL, CREDI, DEBIT, SALDOATUAL;
    QString NATFINAL; // (1)

    // A field's value as text for sorting and grouping ("" for null).
    QString texto(const QString& campo) const;
};

class DadosRelatorioXml {
public:
    bool aberto() const { return aberto_; }
    // Empties the rows (sort and filter stay).
    void fechar();
    void anexar(LinhaRelatorioXml linha);
    const std::vector<LinhaRelatorioXml>& linhas() const { return linhas_; }

    // Sort fields separated by ';' ("TAG;CAMPOS;CORRENTE"); empty: as read.
    QString IndexFieldNames;
    // The contas-contábeis print shows only rows with a final balance
    // other than zero ("SALDOATUAL <>0 AND SALDOATUAL<>NULL").
    bool filtroSaldoAtual = false;
    // The rows in sort order that pass the filter.
    std::vector<const LinhaRelatorioXml*> visiveis() const;

    // Record values that carry over between records of a contas-contábeis
    // document (the account and entity of its CodigoContabil record).
    struct Carga {
        bool anteriorContasContabeis = false;
        QString CONTA;
        std::optional<int> ENTIDADE;
    } carga;

private:
    bool aberto_ = false;
    std::vector<LinhaRelatorioXml> linhas_;
};

// Walks the element tree from `no` and appends one row per record element:
// an element with element children whose parent is ContasCorrentes,
// ListaCadastros, MovimentoMensal, PPAInicial, LDOInicial or LOAInicial.
// Balances whose nature is not "C" are stored negated.
void CARREGA_XML_RELATORIO(DadosRelatorioXml& Qrb, const xmlNode* No);

// The same rows from a document read as a stream (XmlStream.h), for files
// too large to hold as a tree: each outermost record is flattened when it
// ends and then freed with its subtree.
class CargaRelatorioXml : public xmlload::XmlStreamHandler {
public:
    explicit CargaRelatorioXml(DadosRelatorioXml& qrb)
        : qrb_(qrb) {}
    bool elementEnded(const xmlNode* element, int depth) override;

private:
    DadosRelatorioXml& qrb_;
};

} // namespace voxa
