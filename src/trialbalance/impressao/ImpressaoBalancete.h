// The balancete print of the trial-balance window ("&Imprimir"): one line
// per account and entity of the view, optionally followed by the
// conta-corrente detail of the accounts chosen for it, the totals, the
// entity legend and up to three signatures; then the optional publication
// in the transparency portal, the Anexo 35 lines of Mato Grosso do Sul and
// the Anexo 16 PDF of Piauí. The decisions are plain functions; the report
// is drawn in code on A4 portrait in fixed-pitch fonts.
//
//   ImpressaoBalancete imp(con);
//   imp.assinaturas = [&](int entidade) { return servico.linhas(entidade); };
//   imp.imprime(pedido);
#pragma once

#include "core/base/Dialogs.h"
#include "core/db/ExecutorDeTrabalho.h"
#include "gui/widgets/ImprimePdf.h"
#include "trialbalance/TelaBalancete.h"
#include "trialbalance/assinaturas/Assinaturas.h"
#include "trialbalance/impressao/Detalhe.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

namespace voxa {
class TDM;
namespace db {
class Connection;
}
} // namespace voxa

namespace voxa::trialbalance::impressao {

// ---- decisions --------------------------------------------------------------
extern const QString kMsgAntesDeImprimir;
extern const QString kPerguntaDetalhe;

// The entity code the signatures are chosen for: the box's digits as a
// number ("0005" gives "5") when the entity panel shows, else "0".
QString codigoAssinatura(const QString& caixaEntidade, bool painelVisivel);
// The report title: the package text, or the Bahia title.
QString tituloBalancete(const QString& textoTipo, bool bahia);
// The entity line: the entity caption + " (UG:" + code + ")", empty without the panel.
QString linhaEntidade(const QString& rotuloEntidade, const QString& codigo, bool painelVisivel);
// The month line: the month text, or the semester of an entity of type 8
// printed for the final closing (`mesFinal`: the month of the FINAL row).
QString linhaMes(const QString& textoMes, int mes, std::optional<int> tipoEntidade,
                 const std::optional<QString>& mesFinal);
// The Piauí resolution heading of an exercise year; nothing before 2013.
std::optional<QString> resolucaoPI(int ano);

struct PublicacaoBalancete {
    QString entidade, sigla, subgrupo, titulo, periodo;
};
// The portal publication's arguments of a package (list index), entity box
// and month (list index and text).
PublicacaoBalancete publicacaoBalancete(int tipo, const QString& caixaEntidade, int mes,
                                        const QString& textoMes);
// The Anexo 16 PDF: P + "PORTAL/" + state + "/TCEPI_ANX16_" + the month as two digits + ".PDF".
QString arquivoAnexo16(const QString& pastaAP, const QString& estado, int mes);

// ---- the report -------------------------------------------------------------
// Name, role and CPF of each signature position (left, centre, right); an
// empty position prints nothing.
using LinhasAssinatura = QList<assinaturas::LinhaAssinatura>;

struct DadosRelatorio {
    QString cliente, endereco, cnpj, exercicio;
    QImage logo;                      // shown when set
    std::optional<QString> resolucao; // the Piauí heading and "DEMONSTRATIVO ANALÍTICO"
    QString titulo, linhaEntidade, linhaMes;
    std::vector<LinhaBalancete> linhas;
    bool mostraDetalhe = false;
    Detalhe detalhe;
    std::optional<TotaisBalancete> totais; // nothing: the totals region hidden
    std::vector<EntidadeLegenda> legenda;
    LinhasAssinatura assinaturas;
    QString rodape; // the footer stamp, empty for none
};

class RelatorioBalancete {
public:
    explicit RelatorioBalancete(DadosRelatorio dados);
    const DadosRelatorio& dados() const { return dados_; }
    // Draws every page; answers the page count.
    int imprime(QPrinter& impressora) const;
    DesenhaRelatorio desenho() const;
    bool salvaPdf(const QString& arquivo) const;
    // Every text the last drawing wrote, in order (for checks).
    const QStringList& textos() const { return textos_; }

private:
    DadosRelatorio dados_;
    mutable QStringList textos_;
};

// ---- the command ------------------------------------------------------------
struct PedidoImpressao {
    bool aberto = false;                // a view is on display
    std::vector<LinhaBalancete> linhas; // the displayed lines, in the grid's order
    TotaisBalancete totais;
    std::vector<EntidadeLegenda> legenda;
    QString filtroConta; // "edfiltraconta"
    QStringList prefixos;
    QString caixaEntidade; // "editempresa"
    bool painelEntidade = false;
    QString rotuloEntidade; // "LABELEMPRESA"
    int mes = 0;
    QString textoMes;
    int tipo = Isolado;
    QString textoTipo;
    std::optional<std::vector<int>> entidadesGrupo;
};

struct ResultadoImpressao {
    bool impresso = false;
    bool configurou = false;
    std::optional<RelatorioBalancete> relatorio;
    bool anexo35 = false;
    std::optional<PublicacaoBalancete> publicacao;
    QString anexo16;
};

class ImpressaoBalancete {
public:
    explicit ImpressaoBalancete(db::Connection& con, QWidget* janela = nullptr);

    // ---- hooks (empty: the program's own) ----
    // "Deseja detalhar ...": Yes "&Sim", No "&Não", Cancel "&Configurar".
    std::function<DialogAnswer()> perguntaDetalhe;
    // The detail account choice (default: TFrmBalanceteDetalha, modal).
    std::function<void()> configuraDetalhe;
    // The signature lines of an entity (0 consolidated); empty: none.
    std::function<LinhasAssinatura(int entidade)> assinaturas;
    // The footer stamp; empty: none.
    std::function<QString()> rodape;
    // Shows the report (default: the preview).
    std::function<void(const RelatorioBalancete&)> mostra;
    // The portal publication (default: the core's question and store).
    std::function<bool(const PublicacaoBalancete&, const RelatorioBalancete&)> publica;
    // The Anexo 16 publication of the PDF written (default: the core's).
    std::function<bool(const QString& arquivo, const QString& textoMes)> publicaAnexo16;
    // The data module of the default publications; none: nothing published.
    TDM* dm = nullptr;
    // The folder of a path code (default: CAMINHO_POR_CODIGO).
    std::function<QString(const QString& codigo)> caminho;
    // Where the print's reads, the Anexo 35 store and the portal
    // publications run (the window's worker, core/db/ExecutorDeTrabalho.h);
    // empty: at once on the connection given. A read that did not end well
    // stops the print; after the preview, a unit that did not end well
    // leaves the rest of the print without the database.
    db::ExecutorDeTrabalho executor;

    ResultadoImpressao imprime(const PedidoImpressao& pedido);
    // The detail rows kept from one print to the next.
    const Detalhe& detalhe() const { return detalhe_; }

private:
    db::Connection& con_;
    QWidget* janela_;
    Detalhe detalhe_;
};

} // namespace voxa::trialbalance::impressao
