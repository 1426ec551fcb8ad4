// The XML viewer's logic (see XmlEdit.h).
#include "viewer/XmlEdit.h"

#include "core/base/Busy.h"
#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/Paths.h"
#include "core/session/DataPacket.h"
#include "core/writer/Sistema.h"
#include "core/xmlload/CausaXml.h"
#include "core/xmlload/SchemaCache.h"
#include "core/xmlload/XmlText.h"
#include "viewer/BuscaTexto.h"
#include "viewer/EsquemasXml.h"
#include "viewer/RecentesXml.h"

#include <QDir>
#include <QFileInfo>

namespace voxa::tools {

namespace {

using xmlload::XmlLoadError;
using xmlload::XmlProblem;

// Keeps one loaded document: its bytes, the text index over them, the parse result, the schema
// reference and a tree built on demand. carregar replaces them together and then tells the window,
// which reads the new state back through the accessors. Validation and the report first go through
// documentoDe, which loads the path if it is not the current one and stops on a document that did
// not parse; they then stream the same bytes again. Questions go to the window through janela_,
// and each answer may be a cancel that ends the action.
const QChar kCr = QLatin1Char('\r');

// The planning pieces the report view prints: the word of the schema
// reference that says the file is one, the word of the file's name that
// names the piece, and that name. The updated pieces' files are named
// "..._ATUALIZADO_" whatever the gender of their schema's name.
struct PecaPlanejamento {
    const char* esquema;
    const char* arquivo;
    const char* rotulo;
};
// The words must be in upper case, since they are searched for in upper-cased text. The order of
// the rows matters too: for the file name a later row wins over an earlier one.
const PecaPlanejamento kPecasPlanejamento[] = {
    {"PPA_INICIAL", "PPA_INICIAL", "PPA INICIAL"},
    {"LDO_INICIAL", "LDO_INICIAL", "LDO INICIAL"},
    {"LOA_INICIAL", "LOA_INICIAL", "LOA INICIAL"},
    {"PPA_MES", "PPA_MES", "PPA ATUAL"},
    {"LDO_MES", "LDO_MES", "LDO ATUAL"},
    {"LOA_MES", "LOA_MES", "LOA ATUAL"},
    {"PPA_ATUALIZADO", "PPA_ATUALIZAD", "PPA ATUAL"},
    {"LDO_ATUALIZADA", "LDO_ATUALIZAD", "LDO ATUAL"},
    {"LOA_ATUALIZADA", "LOA_ATUALIZAD", "LOA ATUAL"},
};

// The trim serves the empty test alone; the path is looked up as given. A folder does not count as
// existing here.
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
    // Switches the filter off rather than back to an earlier value, so these objects must not be
    // nested on the same rows.
    ~FiltroDuranteImpressao() { d_.filtroSaldoAtual = false; }
    // A copy would switch the filter off at its own end, while the first object still needs it.
    FiltroDuranteImpressao(const FiltroDuranteImpressao&) = delete;
    FiltroDuranteImpressao& operator=(const FiltroDuranteImpressao&) = delete;

private:
    DadosRelatorioXml& d_;
};

} // namespace

XmlEdit::XmlEdit(XmlEditConfig config, XmlEditJanela& janela)
    : config_(std::move(config))
    , janela_(janela) {
    // Without rows from outside, the pointer leads to this object's own member, so a copy of the
    // object would still point to the rows of the first.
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

QString XmlEdit::pastaSaida() const {
    if (!QFileInfo::exists(config_.audespIni)) return {};
    const IniFile ini(config_.audespIni);
    return toLocalPath(ini.readString(config_.cnpj, AudespIni::dirKey(config_.ano)));
}

QString XmlEdit::escolherArquivo() {
    const QString escolhido = janela_.escolherArquivo(pastaSaida(), QStringLiteral("XML (*.xml *.XML)"));
    if (escolhido.isEmpty()) return {};
    // The result is dropped on purpose of the return value: the caller gets the chosen path even
    // when the load failed and has already warned.
    carregar(escolhido);
    return escolhido;
}

namespace {

// The parse check: reads the whole document and keeps only the schema the
// root names.
class Verificacao : public xmlload::XmlStreamHandler {
public:
    QString referencia;
    void elementStarted(const xmlNode* e, int depth) override {
        // Depth 0 is the root; references on inner elements are ignored.
        if (depth == 0) referencia = xmlload::schemaReferenceOf(e);
    }
    bool elementEnded(const xmlNode*, int) override { return true; }
};

} // namespace

// The parse check, the validation and the report read all go through here, so they see the same
// bytes under the same limits. A null schema means a plain parse.
xmlload::StreamResult XmlEdit::lerComo(xmlload::XmlStreamHandler& leitor,
                                       const xmlload::CompiledSchema* esquema) {
    xmlload::StreamOptions o;
    o.load = config_.limites;
    o.schema = esquema;
    return xmlload::streamXml(bytes_, toLocalPath(caminho_), leitor, o);
}

// Works in two stages. Until the bytes are read, a failure returns false and leaves the previous
// document whole; after that the new one replaces it. A malformed file still returns true, because
// its text can be shown: erro_ holds the reason, and documentoDe and bemFormado look at it.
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
    {
        BusyScope espera(QStringLiteral("Carregando Arquivo..."));
        // Read into a local first, so that an unreadable file does not cost the document on show.
        QByteArray bytes;
        try {
            bytes = xmlload::readFileBytes(toLocalPath(caminho), config_.limites);
        } catch (const XmlLoadError& e) {
            showWarning(e.message());
            return false;
        }
        // The previous file's bytes go before the next file's are indexed.
        texto_ = TextoXml();
        // The next call of arvore builds the tree from the new bytes; whoever still holds the old
        // pointer keeps the old tree.
        arvore_.reset();
        bytes_ = std::move(bytes);
        caminho_ = caminho;
        // The index lies over bytes_, so bytes_ must not change afterwards without emptying texto_
        // first, as done above.
        texto_ = TextoXml(bytes_);
        // The parse check of the loaded text (never a message box).
        Verificacao v;
        const xmlload::StreamResult r = lerComo(v, nullptr);
        erro_ = r.error;
        referencia_ = v.referencia;
        if (r.error) {
            const XmlProblem& p = r.error->problem();
            estado_ = QStringLiteral("Error in: ") + QString::number(p.line) + QLatin1Char('.') +
                      QString::number(p.column);
            // Needs caminho_ and texto_ of the new file, which is why both are set before the
            // parse check.
            const QString trecho = trechoDaLinha(p.line);
            // Without a phrase for the reason, the parser's own reason is shown.
            const QString frase = xmlload::fraseDoProblema(p.reason, 0);
            detalhe_ = (trecho.isEmpty() ? QString() : trecho + QStringLiteral(": ")) +
                       (frase.isEmpty() ? p.reason : frase);
        } else {
            estado_ = QStringLiteral("OK");
            detalhe_.clear();
        }
    }
    // Called last, once all fields agree and the busy scope has ended, because the window reads
    // text, state and detail during this call.
    janela_.documentoCarregado();
    return true;
}

std::shared_ptr<const ArvoreXml> XmlEdit::arvore() {
    if (caminho_.isEmpty()) return nullptr;
    // Built once per load and then shared; carregar is what discards it.
    if (!arvore_) {
        BusyScope espera(QStringLiteral("Carregando Arquivo..."));
        arvore_ =
            std::make_shared<const ArvoreXml>(lerArvore(bytes_, toLocalPath(caminho_), config_.limites));
    }
    return arvore_;
}

QString XmlEdit::textoPosicao(int linha, int coluna) {
    return QStringLiteral("Pos: ") + QString::number(linha) + QLatin1Char('.') + QString::number(coluna);
}

std::optional<PosicaoTexto> XmlEdit::buscar(const QString& termo, PosicaoTexto inicio) {
    const std::optional<Achado> a = buscarProximo(texto_, termo, inicio);
    // A match found after passing the end gives the warning and is still returned; only a search
    // without any match returns nothing.
    if (!a || a->deuVolta) showWarning(QStringLiteral("Fim da busca!"));
    if (!a) return std::nullopt;
    return a->posicao;
}

QString XmlEdit::pastaXsd() {
    if (!QFileInfo::exists(config_.audespIni)) return {};
    IniFile ini(config_.audespIni);
    const QString valor = ini.readString(AudespIni::kPathSection, AudespIni::kXsdOficial);
    // A stored folder that has since been moved or deleted counts as unset, and the user is asked
    // again.
    if (!valor.isEmpty() && QFileInfo(toLocalPath(valor)).isDir()) return toLocalPath(valor);
    showWarning(QStringLiteral("Indique a pasta se encontram os XSDs audesp está instalado!"));
    const QString escolhida = janela_.escolherPasta();
    if (escolhida.isEmpty()) return {};
    ini.writeString(AudespIni::kPathSection, AudespIni::kXsdOficial, escolhida);
    // A failed save costs only the memory of the choice: the folder is still returned and used
    // this time.
    if (!ini.save())
        showWarning(QStringLiteral("Não foi possível gravar a pasta dos XSDs em ") + config_.audespIni);
    return escolhida;
}

bool XmlEdit::documentoDe(const QString& caminho) {
    // The path already loaded is not read again, so later changes on disk are seen only after a
    // call of carregar.
    if (caminho != caminho_ && !carregar(caminho)) return false;
    if (!erro_) return true;
    // A malformed file has a place to show, so it gets line, column and cause; other load failures
    // have just their message.
    if (erro_->failure() == xmlload::LoadFailure::Malformed)
        mostrarErro(erro_->problem(), QStringLiteral("Arquivo inválido! "));
    else
        showWarning(erro_->message());
    return false;
}

QString XmlEdit::trechoDaLinha(int linha) const {
    // Problems count lines from 1 and the text from 0; a line of 0 or less means the problem has
    // no place, and gives no excerpt.
    if (linha <= 0 || caminho_.isEmpty()) return {};
    return texto_.trecho(linha - 1, 0, 120).trimmed();
}

void XmlEdit::mostrarErro(const XmlProblem& p, const QString& titulo) {
    QString texto = titulo + kCr + QStringLiteral("LINHA:") + QString::number(p.line);
    if (p.column > 0) texto += kCr + QStringLiteral("CARACTER NA POSIÇÃO:") + QString::number(p.column);
    texto += kCr + QStringLiteral("CAUSA DO ERRO:") + xmlload::causaEmPortugues(p);
    const QString trecho = trechoDaLinha(p.line);
    if (!trecho.isEmpty()) texto += kCr + trecho;
    showWarning(texto);
    // The column may be missing while the line is known; the window counts from 1, so the caret
    // then goes to the line's start.
    if (p.line > 0) janela_.posicionar(p.line, std::max(p.column, 1));
}

QString XmlEdit::xsdParaValidar() {
    // The court's XSD of the document's kind, from the XSD folder only: the
    // reference the document names tells its kind and is never opened.
    const TipoEsquema* tipo = tipoDaReferencia(referencia_);
    if (!tipo) return {};
    // pastaXsd may ask the user for the folder, and comes back empty when that is cancelled.
    const QString procurado = caminhoXsdCandidato(referencia_, pastaXsd());
    const QString achado = arquivoExistente(procurado);
    if (!achado.isEmpty()) return achado;
    showWarning(QStringLiteral("Localize o arquivo ") + procurado);
    // The file picked here is taken as it is; an empty answer is reported by validar.
    return janela_.escolherArquivo(QFileInfo(procurado).absolutePath(),
                                   QStringLiteral("*.XSD (*.XSD *.xsd)"));
}

// Passes a row of gates, each with its own message: the file exists, it is well formed, it names a
// schema, the schema is of a known kind, and an XSD was found. Only then is the content checked.
void XmlEdit::validar(const QString& caminho) {
    if (!existe(caminho)) {
        showWarning(QStringLiteral("Informe qual xml você deseja validar!"));
        // The chosen file is loaded but not validated; that takes another request.
        escolherArquivo();
        return;
    }
    if (!documentoDe(caminho)) return;
    if (referencia_.isEmpty()) {
        showMessage(
            QString(),
            QStringLiteral("O arquivo está bem formado, mas não indica o seu XSD (schemaLocation): nenhum "
                           "esquema foi aplicado e o conteúdo não foi validado."),
            DialogKind::Information);
        return;
    }
    // Tested before xsdParaValidar, which also answers empty for an unknown kind; after this test
    // an empty answer there means that no file was chosen.
    if (!tipoDaReferencia(referencia_)) {
        showMessage(QString(),
                    QStringLiteral("O arquivo está bem formado, mas o seu XSD (") + referencia_ +
                        QStringLiteral(") não é de um tipo de arquivo do AUDESP: nenhum esquema foi aplicado "
                                       "e o conteúdo não foi validado."),
                    DialogKind::Information);
        return;
    }
    const QString xsd = xsdParaValidar();
    if (xsd.isEmpty()) {
        showMessage(
            QString(),
            QStringLiteral("O arquivo está bem formado, mas nenhum XSD foi indicado: nenhum esquema foi "
                           "aplicado e o conteúdo não foi validado."),
            DialogKind::Information);
        return;
    }
    xmlload::StreamResult r;
    try {
        // The scope ends with the try block, also on an exception, so the busy state is over
        // before a message appears.
        BusyScope espera(QStringLiteral("Validando..."));
        // The local pointer holds the schema for as long as the reading below uses it.
        const auto schema = xmlload::SchemaCache::shared().schema(xsd);
        Verificacao leitor;
        r = lerComo(leitor, schema.get());
    } catch (const XmlLoadError& e) {
        showWarning(QStringLiteral("O seguinte erro ocorreu:") + kCr + e.message());
        return;
    }
    // A parse error is looked at before a schema violation, as it means the reading itself failed.
    if (r.error) {
        mostrarErro(r.error->problem(), QStringLiteral("Arquivo inválido! "));
        return;
    }
    if (r.invalid) {
        mostrarErro(*r.invalid, QStringLiteral("Arquivo inválido! "));
        return;
    }
    showMessage(QString(), QStringLiteral("Arquivo validado!"), DialogKind::Information);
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
    pastaXsd();
    if (!documentoDe(caminho)) return;
    const QString r = referencia_.toUpper();
    LayoutRelatorioXml layout = LayoutRelatorioXml::CADASTROS;
    QString indice;
    bool filtro = false;
    if (r.contains(QLatin1String("CADASTROSCONTABEIS"))) {
        layout = LayoutRelatorioXml::CADASTROS;
        indice = QStringLiteral("TAG;CAMPOS;CORRENTE");
    } else if (r.contains(QLatin1String("CONTASCORRENTES"))) {
        // Asked before the rows are touched, so a cancel leaves them as they were.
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
            return;
        }
    } else if (r.contains(QLatin1String("CONTASCONTABEIS"))) {
        layout = LayoutRelatorioXml::CONTA_CONTABIL;
        indice = QStringLiteral("CONTA");
        filtro = true;
    } else {
        bool planejamento = false;
        for (const PecaPlanejamento& p : kPecasPlanejamento)
            planejamento = planejamento || r.contains(QLatin1String(p.esquema));
        if (!planejamento) {
            showWarning(QStringLiteral("O arquivo ") + caminho + QStringLiteral(" não é do tipo esperado!"));
            return;
        }
        layout = LayoutRelatorioXml::PLANEJAMENTO;
        indice = QStringLiteral("TAG;CORRENTE");
        // The document kind comes from the file's path; the last match wins.
        const QString p = caminho.toUpper();
        // With a path such as LOA_INICIAL/LOA_MES.XML, the row "LOA_INICIAL" first sets "LOA
        // INICIAL", then the row "LOA_MES" sets "LOA ATUAL", which stays.
        for (const PecaPlanejamento& peca : kPecasPlanejamento)
            if (p.contains(QLatin1String(peca.arquivo))) ppTipo_ = QString::fromUtf8(peca.rotulo);
    }

    // The grouping question leaves the user time to move the file away.
    if (!existe(caminho)) {
        showWarning(QStringLiteral("Arquivo não encontrado ") + caminho + QStringLiteral("!"));
        return;
    }
    DadosRelatorioXml& qrb = *config_.qrb;
    RelatorioXmlMontado montado;
    {
        BusyScope espera(QStringLiteral("Montando relatório..."));
        qrb.fechar();
        CargaRelatorioXml carga(qrb);
        // Reads the bytes in memory, not the disk. They already parsed under the same limits when
        // documentoDe let them through.
        lerComo(carga, nullptr);
        // The field names chosen above must be set before the report is built from the rows.
        qrb.IndexFieldNames = indice;
        if (filtro) {
            // The filter is on just while this report is built, and goes off even if the building
            // throws.
            FiltroDuranteImpressao f(qrb);
            montado = montarRelatorioXml(layout, qrb, ppTipo_);
        } else {
            montado = montarRelatorioXml(layout, qrb, ppTipo_);
        }
    }
    // The header function is optional; without it the report gets blank name, CNPJ and address.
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
