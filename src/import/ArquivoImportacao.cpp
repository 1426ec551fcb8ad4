// Reading a file chosen for import (see ArquivoImportacao.h).
#include "import/ArquivoImportacao.h"

#include "core/xmlload/CausaXml.h"
#include "core/xmlload/SafeXml.h"

namespace voxa::importacao {

namespace {

// The parser's own line, column (when it knows it) and cause.
QString mensagemValidacao(const xmlload::XmlProblem& p) {
    QString m = QStringLiteral("Arquivo inválido! \nLINHA:%1\n").arg(p.line);
    if (p.column > 0) m += QStringLiteral("CARACTER NA POSIÇÃO:%1\n").arg(p.column);
    return m + QStringLiteral("CAUSA DO ERRO:") + xmlload::causaEmPortugues(p);
}

} // namespace

bool nomeIgual(const xmlNode* no, const char* nome) {
    return no && no->type == XML_ELEMENT_NODE &&
           xmlload::localName(no).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
}

FalhaImportacao::FalhaImportacao(QString mensagem, int linha)
    : std::runtime_error(mensagem.toStdString())
    , mensagem_(std::move(mensagem))
    , linha_(linha) {}

ArquivoPreparado ArquivoPreparado::deBytes(QByteArray bytes) {
    ArquivoPreparado a;
    a.bytes = std::move(bytes);
    return a;
}

xmlload::NamespaceFix correcaoDoCabecalho(TipoImportacao tipo) {
    xmlload::NamespaceFix f;
    f.rootNamespace = namespaceDaRaiz(tipo).toUtf8();
    f.prefixes.insert("gen", kNsGenerico.toUtf8());
    f.prefixes.insert("aux", kNsAuxiliar.toUtf8());
    f.prefixes.insert(
        "cadc", (kNsBase + (tipo == TipoImportacao::ContasContabeis ? QStringLiteral("cadcontabeis")
                                                                    : QStringLiteral("cadastroscontabeis")))
                    .toUtf8());
    return f;
}

void leArquivo(const ArquivoPreparado& arquivo, xmlload::XmlStreamHandler& handler,
               const xmlload::CompiledSchema* esquema) {
    xmlload::StreamOptions opcoes;
    // The bytes were read within the import's own limit.
    opcoes.load.maxBytes = std::max<qint64>(arquivo.bytes.size(), 1);
    opcoes.schema = esquema;
    xmlload::NamespaceFix correcao;
    if (arquivo.cabecalhoDe) {
        correcao = correcaoDoCabecalho(*arquivo.cabecalhoDe);
        opcoes.fix = &correcao;
    }
    const xmlload::StreamResult r = xmlload::streamXml(arquivo.bytes, arquivo.caminho, handler, opcoes);
    if (r.error) throw FalhaImportacao(r.error->message(), r.error->problem().line);
    if (r.invalid) throw FalhaImportacao(mensagemValidacao(*r.invalid), r.invalid->line);
}

bool registroContado(const xmlNode* elemento, bool temFilhos) {
    const xmlNode* pai = elemento ? elemento->parent : nullptr;
    return nomeIgual(pai, "ListaCadastros") || nomeIgual(pai, "ContasCorrentes") ||
           nomeIgual(pai, "ContasCorrentes_14") || (nomeIgual(pai, "MovimentoMensal") && temFilhos);
}

void ContadorRegistros::elementStarted(const xmlNode*, int profundidade) {
    temFilhos_.resize(static_cast<std::size_t>(profundidade) + 1);
    temFilhos_[static_cast<std::size_t>(profundidade)] = false;
    if (profundidade > 0) temFilhos_[static_cast<std::size_t>(profundidade) - 1] = true;
}

bool ContadorRegistros::elementEnded(const xmlNode* elemento, int profundidade) {
    if (profundidade > 0 && registroContado(elemento, temFilhos_[static_cast<std::size_t>(profundidade)]))
        ++registros_;
    return true;
}

int contaRegistros(const ArquivoPreparado& arquivo) {
    if (arquivo.registros >= 0) return arquivo.registros;
    ContadorRegistros contador;
    try {
        leArquivo(arquivo, contador);
    } catch (const FalhaImportacao&) {
        // the walk stops on the same fault with its own message
    }
    return contador.registros();
}

} // namespace voxa::importacao
