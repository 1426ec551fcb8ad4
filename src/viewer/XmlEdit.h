// What the XML viewer does, without widgets: loading a file (read, never
// changed), the parse state of its status bar, the caret position text,
// search next, validation against the court's XSD files through the schema
// cache, the report view of its data and the two comparison programs. The
// window (XmlEditForm) shows what this class decides and answers its
// questions through XmlEditJanela; messages go through the dialog service.
//
// The file's bytes are held once: the text view decodes the lines it shows
// (TextoXml), and the parse check, the validation, the report and the tree
// read the bytes as a stream (XmlStream.h), never as a whole libxml2 tree.
// A file of N bytes costs about N plus its line index (and at most
// kLimiteArvore elements for the tree), whatever its size up to the limit
// of LoadOptions.
#pragma once

#include "core/session/RelatorioXmlLayout.h"
#include "core/xmlload/SafeXml.h"
#include "core/xmlload/XmlStream.h"
#include "viewer/TextoXml.h"
#include "viewer/XmlTreeModel.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace voxa::tools {

// The report header: the client's name, CNPJ and address.
struct CabecalhoRelatorioXml {
    QString nome;
    QString cnpj;
    QString endereco;
};

enum class AgrupamentoContasCorrentes { Conta, Tag, Cancelar };

// What the window does for the viewer.
class XmlEditJanela {
public:
    virtual ~XmlEditJanela() = default;
    // A file-open dialog: "" when cancelled.
    virtual QString escolherArquivo(const QString& pastaInicial, const QString& filtro) = 0;
    // The folder chooser "Selecione a Pasta onde os arquivos XML serão salvos".
    virtual QString escolherPasta() = 0;
    // The grouping question of contas-correntes files.
    virtual AgrupamentoContasCorrentes perguntarAgrupamento() = 0;
    // Previews the report (the file's path goes in its footer).
    virtual void imprimir(const RelatorioXmlMontado& relatorio, const CabecalhoRelatorioXml& cabecalho,
                          const QString& arquivo) = 0;
    // Puts the caret on a line and column (both from 1).
    virtual void posicionar(int linha, int coluna) = 0;
    // The text or the document changed (after a load).
    virtual void documentoCarregado() = 0;
};

struct XmlEditConfig {
    QString audespIni;       // AUDESP.INI with its folder
    QString arquivoRecentes; // ARQAUDESPRECENTE.XML with its folder
    QString cnpj;            // names the client's section of AUDESP.INI
    QString ano;             // the exercise year
    std::function<CabecalhoRelatorioXml()> cabecalho;
    // The report rows (the central data module's Qrb when there is one).
    DadosRelatorioXml* qrb = nullptr;
    xmlload::LoadOptions limites;
};

class XmlEdit {
public:
    XmlEdit(XmlEditConfig config, XmlEditJanela& janela);

    // The recent files, newest first (at most six that still exist).
    QStringList recentes() const;

    // Chooses a file in the exercise's output folder and loads it; answers
    // the chosen path ("" when cancelled).
    QString escolherArquivo();
    // Loads the file into the text; false (with the Part's warning) when the
    // path is empty, missing or unreadable.
    bool carregar(const QString& caminho);

    const QString& caminho() const { return caminho_; }
    const TextoXml& texto() const { return texto_; }
    // Status bar: "OK" or "Error in: line.column", and the error's detail.
    const QString& estadoParse() const { return estado_; }
    const QString& detalheParse() const { return detalhe_; }
    // The file shown is a well-formed document.
    bool bemFormado() const { return !caminho_.isEmpty() && !erro_; }
    // The element tree of the file shown, read on first use (null when no
    // file is shown).
    std::shared_ptr<const ArvoreXml> arvore();

    // "Pos: line.column" for a caret position (both counted from 1).
    static QString textoPosicao(int linha, int coluna);

    // Search next from `inicio`; the match's place, and "Fim da busca!"
    // when the end was passed or nothing matched.
    std::optional<PosicaoTexto> buscar(const QString& termo, PosicaoTexto inicio);

    // The XSD folder (AUDESP.INI [PATH] XSDOFICIAL), asked for and stored
    // when it is not an existing folder; "" when AUDESP.INI is missing or the
    // choice was cancelled.
    QString pastaXsd();

    // "Validar" on the path in the combo.
    void validar(const QString& caminho);
    // "Visualizar dados" on the path in the combo.
    void visualizarDados(const QString& caminho);
    // Changing to "Ver XML": false (with the warning) when there is no file.
    bool podeVerXml(const QString& caminho) const;

    // The comparison programs.
    void analisadorSaldos();
    void compararXmls();

    // The planning label (PPTIPO) the last planning report used.
    const QString& ppTipo() const { return ppTipo_; }

    // The output folder of the exercise's AUDESP files (AUDESP.INI, the
    // client's section, DIR + year); "" when unset.
    QString pastaSaida() const;

private:
    // Loads `caminho` when it is not the file shown; then true for a
    // well-formed document, or false after telling why it is not one.
    bool documentoDe(const QString& caminho);
    QString xsdParaValidar();
    xmlload::StreamResult lerComo(xmlload::XmlStreamHandler& leitor, const xmlload::CompiledSchema* esquema);
    void mostrarErro(const xmlload::XmlProblem& p, const QString& titulo);
    QString trechoDaLinha(int linha) const;

    XmlEditConfig config_;
    XmlEditJanela& janela_;
    QString caminho_;
    QByteArray bytes_; // the file's, as read
    TextoXml texto_;   // over bytes_
    QString estado_;
    QString detalhe_;
    QString referencia_; // the schema the document names (a kind, never a file to open)
    std::optional<xmlload::XmlLoadError> erro_; // why the file is no document
    std::shared_ptr<const ArvoreXml> arvore_;
    QString ppTipo_;
    DadosRelatorioXml qrbProprio_;
};

// The comparison programs' files in the program's folder.
inline constexpr const char* kAnalisadorSaldos = "AnalisadorSaldosAudesp";
inline constexpr const char* kComparadorXml = "ComparadorXmlAudesp";

} // namespace voxa::tools
