// The error report of the generation windows ("Imprimir Erros"): on A4, a header
// with the municipality, the title, the settings row's CNPJ and address, a
// rule and the reference month; the error memo's lines in Courier New 8; a
// footer with a rule and the page of pages. Built in code (QTextDocument
// for the lines, QPainter for the bands) and shown in the print preview, from
// which it can be printed or saved as PDF.
//
//   RelatorioErros r({municipio, cnpj, endereco, "Março/2024"}, memoLines);
//   r.salvaPdf("/tmp/erros.pdf");     // or r.visualiza(window)
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace voxa::db {
class Connection;
}

class QPrinter;
class QTextDocument;
class QWidget;

namespace voxa::generation::ui {

struct CabecalhoErros {
    QString municipio;  // CADCLI.CLNT1
    QString cnpj;       // CADCLI.CGC
    QString endereco;   // CADCLI.ENDERE
    QString referencia; // month text, "/", year
    // The reference line (a report of another window may have no month).
    bool mostraReferencia = true;
};

class RelatorioErros {
public:
    static const QString kTitulo;

    RelatorioErros(CabecalhoErros cabecalho, QStringList linhas);
    ~RelatorioErros();

    const CabecalhoErros& cabecalho() const { return cabecalho_; }
    const QStringList& linhas() const { return linhas_; }

    // Draws every page on the printer (set to A4 here); answers the number
    // of pages.
    int imprime(QPrinter& impressora);
    // Writes the report as a PDF file; answers whether it was written.
    bool salvaPdf(const QString& arquivo);
    // The program's standard preview (IMPRIME_RELATORIO): maximised, at the
    // page's width on page 1, printing or saving to PDF.
    void visualiza(QWidget* dono);
    // The text of a page's footer.
    static QString rodape(int pagina, int total);

private:
    CabecalhoErros cabecalho_;
    QStringList linhas_;
};

// The header of a report without a month: the settings row's municipality,
// CNPJ and address read from `con`. When they cannot be read the report goes
// out without them.
CabecalhoErros cabecalhoDaConfiguracao(db::Connection& con);

// "Imprimir Erros" of a generation window: the report of its error memo
// (`memo`, one line per line) under `cabecalho`, in the standard preview, or
// handed to `mostra` when given (the tests take it there).
void imprimeErros(QWidget* dono, const CabecalhoErros& cabecalho, const QString& memo,
                  const std::function<void(RelatorioErros&)>& mostra = {});

} // namespace voxa::generation::ui
