// The XML viewer's logic (see XmlEdit.h).
#include "tools/XmlEdit.h"

#include "core/base/Busy.h"
#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/Paths.h"
#include "core/dm/DataPacket.h"
#include "core/funcoes/Sistema.h"
#include "core/xmlload/CausaXml.h"
#include "core/xmlload/SchemaCache.h"
#include "core/xmlload/XmlText.h"
#include "tools/BuscaTexto.h"
#include "tools/EsquemasXml.h"
#include "tools/RecentesXml.h"

#include <QDir>
#include <QFileInfo>

namespace voxa::tools {

namespace {

using xmlload::XmlDocument;
using xmlload::XmlLoadError;
using xmlload::XmlProblem;

// Loads an XML file and keeps its path, decoded text, parsed document or error, and status texts
// as one shared state that searching, validating and reporting work from. carregar fills that
// state; validar and visualizarDados reach it through documentoDe, which loads the file first when
// the path differs from the current one. Validation then looks for the schema the document names,
// while the report picks a layout from that same reference, fills the dataset and hands the result
// to the window. Dialogs for choosing files and folders, cursor moves and printing go through the
// XmlEditJanela interface.
const QChar kCr = QLatin1Char('\r');

// True only for a regular file: a blank path or a folder gives false.
bool existe(const QString& caminho) {
    return !caminho.trimmed().isEmpty() && QFileInfo(toLocalPath(caminho)).isFile();
}

// Restores the report rows' filter however the print ends.
class FiltroDuranteImpressao {
public:
    explicit FiltroDuranteImpressao(DadosRelatorioXml& d)
        : d_(d) {
        d_.filtroSaldoAtual = true;
    }
    ~FiltroDuranteImpressao() { d_.filtroSaldoAtual = false; }
    // A copy would switch the filter off in its own destructor, while the first object still needs
    // it on.
    FiltroDuranteImpressao(const FiltroDuranteImpressao&) = delete;
    FiltroDuranteImpressao& operator=(const FiltroDuranteImpressao&) = delete;

private:
    DadosRelatorioXml& d_;
};

} // namespace

XmlEdit::XmlEdit(XmlEditConfig config, XmlEditJanela& janela)
    : config_(std::move(config))
    , janela_(janela) {
    // Without a dataset from the caller the object uses its own. The pointer then aims inside this
    // object, so it holds only while the object stays where it is.
    if (!config_.qrb) config_.qrb = &qrbProprio_;
}

QStringList XmlEdit::recentes() const {
    if (config_.arquivoRecentes.isEmpty() || !QFileInfo::exists(config_.arquivoRecentes)) return {};
    try {
        return recentesExistentes(config_.arquivoRecentes);
    } catch (const DataPacketError& e) {
        // A damaged list only costs the shortcuts; the viewer still opens.
        showWarning(QStringLiteral("A lista de arquivos recentes não pôde ser lida: ") + e.message());
        return {};
    }
}

// The folder is read from the section named by the client's CNPJ, under the key for the exercise
// year. An empty answer means that no INI file exists or that the key has no value.
QString XmlEdit::pastaSaida() const {
    if (!QFileInfo::exists(config_.audespIni)) return {};
    const IniFile ini(config_.audespIni);
    return toLocalPath(ini.readString(config_.cnpj, AudespIni::dirKey(config_.ano)));
}

QString XmlEdit::escolherArquivo() {
    const QString escolhido = janela_.escolherArquivo(pastaSaida(), QStringLiteral("XML (*.xml *.XML)"));
    if (escolhido.isEmpty()) return {};
    // carregar shows its own warnings and its result is not passed on, so the returned path says
    // only what was chosen.
    carregar(escolhido);
    return escolhido;
}

// True means the file was read, not that it is well formed: a parse error also returns true, with
// erro_ set and documento_ empty. On false the earlier document and its state stay as they were.
bool XmlEdit::carregar(const QString& caminho) {
    if (caminho.trimmed().isEmpty()) {
        showWarning(QStringLiteral("Especifique o arquivo a ser aberto!"));
        return false;
    }
    if (!existe(caminho)) {
        showWarning(QStringLiteral("O Arquivo \"") + caminho +
                    QStringLiteral("\" não existe ou não foi encontrado no caminho especificado!"));
        return false;
    }
    QByteArray bytes;
    {
        BusyScope espera(QStringLiteral("Carregando Arquivo..."));
        try {
            bytes = xmlload::readFileBytes(toLocalPath(caminho), config_.limites);
        } catch (const XmlLoadError& e) {
            showWarning(e.message());
            return false;
        }
        // The state changes only from here on, after the read succeeded. caminho_ and texto_ must
        // be set before the parse check, because trechoDaLinha reads both to quote the faulty
        // line.
        caminho_ = caminho;
        // The decoded text serves the display, the search and the quoted lines; the parser below
        // gets the raw bytes.
        texto_ = xmlload::decodeXmlText(bytes);
        // The parse check of the loaded text (never a message box).
        xmlload::ParseResult r = XmlDocument::parse(bytes, toLocalPath(caminho), config_.limites);
        erro_ = r.error;
        if (r.error) {
            documento_.reset();
            const XmlProblem& p = r.error->problem();
            estado_ = QStringLiteral("Error in: ") + QString::number(p.line) + QLatin1Char('.') +
                      QString::number(p.column);
            const QString trecho = trechoDaLinha(p.line);
            detalhe_ = (trecho.isEmpty() ? QString() : trecho + QStringLiteral(": ")) + p.reason;
        } else {
            // Shared ownership lets a caller go on using the document it got from documentoDe even
            // if another load replaces this one.
            documento_ = std::make_shared<const XmlDocument>(std::move(r.document));
            estado_ = QStringLiteral("OK");
            detalhe_.clear();
        }
    }
    // Called after the busy block has closed and the state is complete, for malformed files as
    // well.
    janela_.documentoCarregado();
    return true;
}

QString XmlEdit::textoPosicao(int linha, int coluna) {
    return QStringLiteral("Pos: ") + QString::number(linha) + QLatin1Char('.') + QString::number(coluna);
}

std::optional<qsizetype> XmlEdit::buscar(const QString& termo, qsizetype inicio) {
    const std::optional<Achado> a = buscarProximo(texto_, termo, inicio);
    // The same message covers two cases: nothing found, and a hit that was reached only by
    // starting again from the top. In the second case the position is still returned.
    if (!a || a->deuVolta) showWarning(QStringLiteral("Fim da busca!"));
    if (!a) return std::nullopt;
    return a->posicao;
}

QString XmlEdit::pastaXsd() {
    if (!QFileInfo::exists(config_.audespIni)) return {};
    IniFile ini(config_.audespIni);
    const QString valor = ini.readString(AudespIni::kPathSection, AudespIni::kXsdOficial);
    // The stored folder counts only while it exists; otherwise the user is asked again and the new
    // choice replaces it.
    if (!valor.isEmpty() && QFileInfo(toLocalPath(valor)).isDir()) return toLocalPath(valor);
    showWarning(QStringLiteral("Indique a pasta se encontram os XSDs audesp está instalado!"));
    const QString escolhida = janela_.escolherPasta();
    if (escolhida.isEmpty()) return {};
    ini.writeString(AudespIni::kPathSection, AudespIni::kXsdOficial, escolhida);
    // A failed save costs only the stored setting: the chosen folder is still returned for this
    // use.
    if (!ini.save())
        showWarning(QStringLiteral("Não foi possível gravar a pasta dos XSDs em ") + config_.audespIni);
    return escolhida;
}

std::shared_ptr<const XmlDocument> XmlEdit::documentoDe(const QString& caminho) {
    // The paths are compared as plain text, so the same file spelled another way is loaded again,
    // while an equal path reuses the state without reading the disk.
    if (caminho != caminho_ && !carregar(caminho)) return nullptr;
    if (documento_) return documento_;
    // Only malformed XML has a place in the text to show; other load failures get their plain
    // message.
    if (erro_ && erro_->failure() == xmlload::LoadFailure::Malformed)
        mostrarErro(erro_->problem(), QStringLiteral("Arquivo inválido! "));
    else if (erro_)
        showWarning(erro_->message());
    return nullptr;
}

QString XmlEdit::trechoDaLinha(int linha) const {
    if (linha <= 0 || caminho_.isEmpty()) return {};
    qsizetype inicio = 0;
    for (int i = 1; i < linha; ++i) {
        inicio = texto_.indexOf(QLatin1Char('\n'), inicio);
        if (inicio < 0) return {};
        ++inicio;
    }
    qsizetype fim = texto_.indexOf(QLatin1Char('\n'), inicio);
    if (fim < 0) fim = texto_.size();
    // The 120 characters are cut before trimming, so a deeply indented line shows fewer.
    return texto_.mid(inicio, std::min<qsizetype>(fim - inicio, 120)).trimmed();
}

void XmlEdit::mostrarErro(const XmlProblem& p, const QString& titulo) {
    QString texto = titulo + kCr + QStringLiteral("LINHA:") + QString::number(p.line);
    if (p.column > 0) texto += kCr + QStringLiteral("CARACTER NA POSIÇÃO:") + QString::number(p.column);
    texto += kCr + QStringLiteral("CAUSA DO ERRO:") + xmlload::causaEmPortugues(p);
    const QString trecho = trechoDaLinha(p.line);
    if (!trecho.isEmpty()) texto += kCr + trecho;
    showWarning(texto);
    // A problem without a line leaves the cursor alone; one without a column goes to the start of
    // its line.
    if (p.line > 0) janela_.posicionar(p.line, std::max(p.column, 1));
}

// Tries three sources in order: the reference resolved against the XML file's folder, the
// candidate in the configured XSD folder, and the user's own choice. An empty result means that
// the user chose nothing.
QString XmlEdit::xsdParaValidar(const XmlDocument& doc, const QString& caminho) {
    const QString referencia = doc.schemaReference();
    // The reference as a file, relative to the XML file's folder.
    const QString proprio = arquivoExistente(referenciaResolvida(referencia, toLocalPath(caminho)));
    if (!proprio.isEmpty()) return proprio;
    const QString pasta = pastaXsd();
    QString procurado = caminhoXsdCandidato(referencia, pasta);
    if (!procurado.isEmpty()) {
        const QString achado = arquivoExistente(procurado);
        if (!achado.isEmpty()) return achado;
    } else {
        // With no candidate path, the bare reference is what the user is asked to find.
        procurado = referencia;
    }
    showWarning(QStringLiteral("Localize o arquivo ") + procurado);
    return janela_.escolherArquivo(QFileInfo(procurado).absolutePath(),
                                   QStringLiteral("*.XSD (*.XSD *.xsd)"));
}

void XmlEdit::validar(const QString& caminho) {
    if (!existe(caminho)) {
        showWarning(QStringLiteral("Informe qual xml você deseja validar!"));
        // The chosen file is only loaded; validation does not go on with it and has to be asked
        // for again.
        escolherArquivo();
        return;
    }
    const std::shared_ptr<const XmlDocument> doc = documentoDe(caminho);
    if (!doc) return;
    if (doc->schemaReference().isEmpty()) {
        showMessage(
            QString(),
            QStringLiteral("O arquivo está bem formado, mas não indica o seu XSD (schemaLocation): nenhum "
                           "esquema foi aplicado e o conteúdo não foi validado."),
            DialogKind::Information);
        return;
    }
    const QString xsd = xsdParaValidar(*doc, caminho);
    if (xsd.isEmpty()) {
        showMessage(
            QString(),
            QStringLiteral("O arquivo está bem formado, mas nenhum XSD foi indicado: nenhum esquema foi "
                           "aplicado e o conteúdo não foi validado."),
            DialogKind::Information);
        return;
    }
    xmlload::ValidationResult r;
    try {
        BusyScope espera(QStringLiteral("Validando..."));
        const auto schema = xmlload::SchemaCache::shared().schema(xsd);
        r = xmlload::validate(*doc, *schema);
    } catch (const XmlLoadError& e) {
        showWarning(QStringLiteral("O seguinte erro ocorreu:") + kCr + e.message());
        return;
    }
    if (r.valid) {
        showMessage(QString(), QStringLiteral("Arquivo validado!"), DialogKind::Information);
        return;
    }
    // The first problem alone is shown, so an invalid result must carry at least one.
    mostrarErro(r.problems.front(), QStringLiteral("Arquivo inválido! "));
}

bool XmlEdit::podeVerXml(const QString& caminho) const {
    if (existe(caminho)) return true;
    showWarning(QStringLiteral("Nenhum arquivo para exibir!"));
    return false;
}

void XmlEdit::visualizarDados(const QString& caminho) {
    if (!existe(caminho)) {
        showWarning(QStringLiteral("Informe qual xml você deseja visualizar!"));
        escolherArquivo();
        return;
    }
    // Called for its effect of asking for and storing a missing schema folder; the answer is not
    // used below.
    pastaXsd();
    const std::shared_ptr<const XmlDocument> doc = documentoDe(caminho);
    if (!doc) return;
    // Upper case makes the matches below independent of how the reference is written.
    const QString r = doc->schemaReference().toUpper();
    LayoutRelatorioXml layout = LayoutRelatorioXml::CADASTROS;
    QString indice;
    bool filtro = false;
    if (r.contains(QLatin1String("CADASTROSCONTABEIS"))) {
        layout = LayoutRelatorioXml::CADASTROS;
        indice = QStringLiteral("TAG;CAMPOS;CORRENTE");
    } else if (r.contains(QLatin1String("CONTASCORRENTES"))) {
        switch (janela_.perguntarAgrupamento()) {
        case AgrupamentoContasCorrentes::Conta:
            layout = LayoutRelatorioXml::RELATORIO_CONTA;
            indice = QStringLiteral("CONTA");
            break;
        case AgrupamentoContasCorrentes::Tag:
            layout = LayoutRelatorioXml::RELATORIO_TAG;
            indice = QStringLiteral("TAG;CAMPOS;CORRENTE");
            break;
        case AgrupamentoContasCorrentes::Cancelar:
            // Cancelling leaves before the dataset is touched, so the previous report's rows
            // remain.
            return;
        }
    } else if (r.contains(QLatin1String("CONTASCONTABEIS"))) {
        layout = LayoutRelatorioXml::CONTA_CONTABIL;
        indice = QStringLiteral("CONTA");
        filtro = true;
    } else {
        bool planejamento = false;
        for (const char* k : {"PPA_INICIAL", "LDO_INICIAL", "LOA_INICIAL", "PPA_MES", "LDO_MES", "LOA_MES"})
            planejamento = planejamento || r.contains(QLatin1String(k));
        if (!planejamento) {
            showWarning(QStringLiteral("O arquivo ") + caminho + QStringLiteral(" não é do tipo esperado!"));
            return;
        }
        layout = LayoutRelatorioXml::PLANEJAMENTO;
        indice = QStringLiteral("TAG;CORRENTE");
        // The document kind comes from the file's path; the last match wins.
        const QString p = caminho.toUpper();
        const std::pair<const char*, const char*> pecas[] = {
            {"PPA_INICIAL", "PPA INICIAL"}, {"LDO_INICIAL", "LDO INICIAL"}, {"LOA_INICIAL", "LOA INICIAL"},
            {"PPA_MES", "PPA ATUAL"},       {"LDO_MES", "LDO ATUAL"},       {"LOA_MES", "LOA ATUAL"}};
        // A path holding both PPA_INICIAL and LOA_MES gives "LOA ATUAL", since LOA_MES comes later
        // in the table.
        for (const auto& [chave, rotulo] : pecas)
            if (p.contains(QLatin1String(chave))) ppTipo_ = QString::fromUtf8(rotulo);
    }

    DadosRelatorioXml& qrb = *config_.qrb;
    RelatorioXmlMontado montado;
    {
        BusyScope espera(QStringLiteral("Montando relatório..."));
        // The dataset is shared between reports, so it is closed before the new rows are loaded.
        qrb.fechar();
        CARREGA_XML_RELATORIO(qrb, doc->root());
        qrb.IndexFieldNames = indice;
        if (filtro) {
            // The filter is on only while the report is being built; imprimir receives the
            // finished result.
            FiltroDuranteImpressao f(qrb);
            montado = montarRelatorioXml(layout, qrb, ppTipo_);
        } else {
            montado = montarRelatorioXml(layout, qrb, ppTipo_);
        }
    }
    const CabecalhoRelatorioXml cab = config_.cabecalho ? config_.cabecalho() : CabecalhoRelatorioXml{};
    janela_.imprimir(montado, cab, caminho);
}

void XmlEdit::analisadorSaldos() {
    ABRE_PROGRAMA_EXTERNO(QString::fromLatin1(kAnalisadorSaldos), QStringLiteral("TFrmAnalisadorSaldos"));
}

void XmlEdit::compararXmls() {
    ABRE_PROGRAMA_EXTERNO(QString::fromLatin1(kComparadorXml), QStringLiteral("TFrmComparaXml"));
}

} // namespace voxa::tools
