// What the five report layouts of the XML report view print, as lines: the
// layout's title, columns, notes, group headings, detail rows and totals,
// with amounts formatted "#,0.00;(#,0.00)". The window paints these lines
// on pages (header with the client and page number, footer with the print
// time and the file's path); nothing here draws.
#pragma once

#include "core/session/RelatorioXml.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace voxa {

enum class LayoutRelatorioXml { CADASTROS, RELATORIO_TAG, RELATORIO_CONTA, CONTA_CONTABIL, PLANEJAMENTO };

struct ColunaRelatorioXml {
    QString titulo;
    QString campo;      // a field of the rows
    bool valor = false; // an amount, right-aligned
    int peso = 1;       // share of the page width
};

struct LinhaImpressaXml {
    enum class Tipo { Grupo, SubGrupo, Detalhe, Total };
    Tipo tipo = Tipo::Detalhe;
    QStringList celulas; // Detalhe and Total: one per column; Grupo/SubGrupo: one text
    bool sombreada = false;
};

struct RelatorioXmlMontado {
    LayoutRelatorioXml layout = LayoutRelatorioXml::CADASTROS;
    QString titulo;       // "CONTAS CORRENTES" ...
    QString subtitulo;    // the planning document kind (PPTIPO)
    bool paisagem = true; // A4 landscape, CONTA_CONTABIL portrait
    QStringList notas;    // printed under the title
    std::vector<ColunaRelatorioXml> colunas;
    std::vector<LinhaImpressaXml> linhas;
};

// The layout's name as the viewer knows it ("RELATORIO_TAG" ...).
QString nomeLayout(LayoutRelatorioXml layout);

// "#,0.00;(#,0.00)" in the Brazilian form (core/base/FormatoTela.h):
// 1.234,50 and (1.234,50); "" for no value.
QString formataValorRelatorio(const std::optional<Money>& valor);

// The printed lines of `dados` (its visible rows in its sort order).
RelatorioXmlMontado montarRelatorioXml(LayoutRelatorioXml layout, const DadosRelatorioXml& dados,
                                       const QString& ppTipo = {});

} // namespace voxa
