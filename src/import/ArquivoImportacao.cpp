// Reading a file chosen for import (see ArquivoImportacao.h).
#include "import/ArquivoImportacao.h"

#include "core/xmlload/CausaXml.h"
#include "core/xmlload/SafeXml.h"

#include <limits>

namespace voxa::importacao {

namespace {

// The parser's own line, column (when it knows it) and cause.
QString mensagemValidacao(const xmlload::XmlProblem& p) {
    QString m = QStringLiteral("Arquivo inválido! \nLINHA:%1\n").arg(p.line);
    if (p.column > 0) m += QStringLiteral("CARACTER NA POSIÇÃO:%1\n").arg(p.column);
    return m + QStringLiteral("CAUSA DO ERRO:") + xmlload::causaEmPortugues(p);
}

// Hands every block to the observer on its way to the parser.
class Observada : public xmlload::ByteSource {
public:
    // Keeps references only, so the source and the observer must outlive the reading.
    Observada(xmlload::ByteSource& fonte, const ObservaBlocos& observa)
        : fonte_(fonte)
        , observa_(observa) {}
    qint64 read(char* buffer, qint64 max) override {
        const qint64 n = fonte_.read(buffer, max);
        // Runs before the block is returned, so an exception thrown by the observer keeps that
        // block from reaching the parser.
        if (observa_) observa_(buffer, n);
        return n;
    }
    qint64 size() const override { return fonte_.size(); }

private:
    xmlload::ByteSource& fonte_;
    const ObservaBlocos& observa_;
};

FalhaImportacao alterado(const QString& caminho) {
    return FalhaImportacao(
        QStringLiteral("O arquivo %1 foi alterado por outro programa depois de validado ou "
                       "enquanto era lido. Nenhum registro foi gravado; confirme a carga de "
                       "novo.")
            .arg(caminho));
}

// Calls `conferido` before looking at the result. A file rewritten during the reading may well
// look malformed, and the user should then be told that it changed, not be shown a parsing error.
void le(xmlload::ByteSource& fonte, const ArquivoPreparado& arquivo, xmlload::XmlStreamHandler& handler,
        const xmlload::StreamOptions& opcoes, const std::function<void()>& conferido) {
    const xmlload::StreamResult r = xmlload::streamXml(fonte, arquivo.caminho, handler, opcoes);
    conferido();
    if (r.error) throw FalhaImportacao(r.error->message(), r.error->problem().line);
    if (r.invalid) throw FalhaImportacao(mensagemValidacao(*r.invalid), r.invalid->line);
}

} // namespace

std::optional<int> inteiroDoXml(const QString& texto) {
    const auto branco = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype i = 0;
    qsizetype fim = texto.size();
    while (i < fim && branco(texto[i]))
        ++i;
    while (fim > i && branco(texto[fim - 1]))
        --fim;
    const bool negativo = i < fim && texto[i] == u'-';
    if (i < fim && (texto[i] == u'-' || texto[i] == u'+')) ++i;
    if (i == fim) return std::nullopt;
    // A negative number may reach one further than a positive one: "-2147483648" is accepted,
    // "2147483648" is not. Testing after each digit also keeps `valor` far below what a qint64
    // holds, however long the text is.
    const qint64 limite = qint64(std::numeric_limits<int>::max()) + (negativo ? 1 : 0);
    qint64 valor = 0;
    for (; i < fim; ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        valor = valor * 10 + (c - u'0');
        if (valor > limite) return std::nullopt;
    }
    return static_cast<int>(negativo ? -valor : valor);
}

// The base class is initialised first, so it takes its UTF-8 copy of the text before the member
// moves the string away.
FalhaImportacao::FalhaImportacao(QString mensagem, int linha)
    : std::runtime_error(mensagem.toStdString())
    , mensagem_(std::move(mensagem))
    , linha_(linha) {}

// The limit is the exact size of the bytes, but at least 1 for empty input. No header kind is set,
// so leArquivo mends nothing.
ArquivoPreparado ArquivoPreparado::deBytes(QByteArray bytes) {
    ArquivoPreparado a;
    a.bytes = std::move(bytes);
    a.emMemoria = true;
    a.limiteBytes = std::max<qint64>(a.bytes.size(), 1);
    return a;
}

// The root's namespace is given in both cases; the prefixes are added only for a foreign file. Of
// these only "cadc" depends on the kind, ending in "cadcontabeis" for ContasContabeis and in
// "cadastroscontabeis" otherwise.
xmlload::NamespaceFix correcaoDoCabecalho(TipoImportacao tipo, bool estrangeiro) {
    xmlload::NamespaceFix f;
    f.rootNamespace = namespaceDaRaiz(tipo).toUtf8();
    if (!estrangeiro) return f;
    f.prefixes.insert("gen", kNsGenerico.toUtf8());
    f.prefixes.insert("aux", kNsAuxiliar.toUtf8());
    f.prefixes.insert(
        "cadc", (kNsBase + (tipo == TipoImportacao::ContasContabeis ? QStringLiteral("cadcontabeis")
                                                                    : QStringLiteral("cadastroscontabeis")))
                    .toUtf8());
    return f;
}

xmlload::FileIdentity leArquivo(const ArquivoPreparado& arquivo, xmlload::XmlStreamHandler& handler,
                                const xmlload::CompiledSchema* esquema, const ObservaBlocos& observa) {
    xmlload::StreamOptions opcoes;
    opcoes.load.maxBytes = arquivo.limiteBytes;
    opcoes.schema = esquema;
    // Declared outside the block below because `opcoes` keeps a pointer to it for the whole
    // reading.
    xmlload::NamespaceFix correcao;
    if (arquivo.cabecalhoDe) {
        correcao = correcaoDoCabecalho(*arquivo.cabecalhoDe, arquivo.estrangeiro);
        opcoes.fix = &correcao;
    }
    if (arquivo.emMemoria) {
        xmlload::MemoryBytes memoria(arquivo.bytes);
        Observada fonte(memoria, observa);
        // Bytes in memory have no disk identity to compare, so the check is empty and a default
        // identity is returned.
        le(fonte, arquivo, handler, opcoes, [] {});
        return {};
    }

    // An optional lets the opening have its own try block, where a missing file gets its own
    // message, while the object lives on for the reading.
    std::optional<xmlload::FileBytes> arquivoEmDisco;
    try {
        arquivoEmDisco.emplace(arquivo.caminho);
    } catch (const xmlload::XmlLoadError& e) {
        if (e.failure() == xmlload::LoadFailure::NotFound)
            throw FalhaImportacao(QStringLiteral("Arquivo não encontrado ") + arquivo.caminho +
                                  QStringLiteral("!"));
        throw FalhaImportacao(e.message());
    }
    xmlload::FileBytes& disco = *arquivoEmDisco;
    // A negative size means that no identity was recorded, as in a first reading, so there is
    // nothing to compare with. Otherwise the file just opened must be the one validated, and this
    // is settled before any of it is parsed.
    const bool validado = arquivo.identidade.size >= 0;
    if (validado && disco.openedAs() != arquivo.identidade) throw alterado(arquivo.caminho);
    Observada fonte(disco, observa);
    try {
        le(fonte, arquivo, handler, opcoes, [&] {
            // Compares the file as it is after the last block with the file as it was opened,
            // which catches a change made during the reading.
            if (disco.identity() != disco.openedAs()) throw alterado(arquivo.caminho);
        });
    } catch (const xmlload::XmlLoadError& e) {
        throw FalhaImportacao(e.message()); // the disk failed under the reading
    }
    return disco.openedAs();
}

// Whether the element has children matters only under MovimentoMensal, where childless elements
// are plain values and not records. A null element or one without a parent is not counted.
bool registroContado(const xmlNode* elemento, bool temFilhos) {
    const xmlNode* pai = elemento ? elemento->parent : nullptr;
    return nomeIgual(pai, "ListaCadastros") || nomeIgual(pai, "ContasCorrentes") ||
           nomeIgual(pai, "ContasCorrentes_14") || (nomeIgual(pai, "MovimentoMensal") && temFilhos);
}

// Keeps one flag for each open depth. A start clears the flag of its own depth, left over from an
// earlier sibling, and sets its parent's: a root and then its child give flag 0 true and flag 1
// false.
void ContadorRegistros::elementStarted(const xmlNode*, int profundidade) {
    temFilhos_.resize(static_cast<std::size_t>(profundidade) + 1);
    temFilhos_[static_cast<std::size_t>(profundidade)] = false;
    if (profundidade > 0) temFilhos_[static_cast<std::size_t>(profundidade) - 1] = true;
}

bool ContadorRegistros::elementEnded(const xmlNode* elemento, int profundidade) {
    // By the time an element ends, its descendants have set its flag, so the answer is final. The
    // root is never a record.
    if (profundidade > 0 && registroContado(elemento, temFilhos_[static_cast<std::size_t>(profundidade)]))
        ++registros_;
    return true;
}

int contaRegistros(const ArquivoPreparado& arquivo) {
    // A count made earlier is reused, which saves reading the whole file again.
    if (arquivo.registros >= 0) return arquivo.registros;
    ContadorRegistros contador;
    try {
        leArquivo(arquivo, contador);
    } catch (const FalhaImportacao&) {
        // the walk stops on the same fault with its own message
    }
    // After a failed reading this is the number of records that ended before the fault, not an
    // error value.
    return contador.registros();
}

} // namespace voxa::importacao
