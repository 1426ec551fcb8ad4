// Preparing and validating a file for import (see PreparacaoImportacao.h).
#include "import/PreparacaoImportacao.h"

#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/Paths.h"
#include "core/xmlload/SchemaCache.h"
#include "core/xmlload/XmlText.h"
#include "import/EsquemaImportacao.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace voxa::importacao {

using xmlload::XmlDocument;

namespace {

constexpr qint64 kMaiorLimiteMb = 2047; // the parser takes an int's worth of bytes

int linhaDoByte(const QByteArray& bytes, qint64 posicao) {
    return 1 + static_cast<int>(std::count(bytes.constBegin(), bytes.constBegin() + posicao, '\n'));
}

struct Utf8 {
    bool valido = true;
    qint64 primeiroInvalido = -1;
    qint64 primeiroMultibyte = -1;
};

Utf8 analisaUtf8(const QByteArray& bytes) {
    Utf8 r;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qint64 n = bytes.size();
    for (qint64 i = 0; i < n;) {
        const unsigned char c = p[i];
        int seguintes = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF)
            seguintes = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            seguintes = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            seguintes = 3;
        else {
            r.valido = false;
            r.primeiroInvalido = i;
            return r;
        }
        for (int k = 1; k <= seguintes; ++k)
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) {
                r.valido = false;
                r.primeiroInvalido = i;
                return r;
            }
        if (r.primeiroMultibyte < 0) r.primeiroMultibyte = i;
        i += seguintes + 1;
    }
    return r;
}

bool comeca(const QByteArray& bytes, const char* magica, int tamanho) {
    return bytes.size() >= tamanho &&
           std::memcmp(bytes.constData(), magica, static_cast<std::size_t>(tamanho)) == 0;
}

QString compactacao(const QByteArray& b) {
    if (comeca(b, "\x1F\x8B", 2)) return QStringLiteral("gzip");
    if (comeca(b,
               "\xFD"
               "7zXZ\x00",
               6))
        return QStringLiteral("xz");
    if (comeca(b, "BZh", 3)) return QStringLiteral("bzip2");
    if (comeca(b, "PK\x03\x04", 4)) return QStringLiteral("zip");
    if (comeca(b, "\x28\xB5\x2F\xFD", 4)) return QStringLiteral("zstd");
    if (comeca(b, "7z\xBC\xAF\x27\x1C", 6)) return QStringLiteral("7z");
    return {};
}

bool utf16(const QByteArray& b) {
    return comeca(b, "\xFF\xFE", 2) || comeca(b, "\xFE\xFF", 2);
}

bool declaracaoLatina(const QString& encoding) {
    static const QStringList nomes = {
        QStringLiteral("ISO-8859-1"),   QStringLiteral("ISO8859-1"), QStringLiteral("ISO_8859-1"),
        QStringLiteral("LATIN1"),       QStringLiteral("LATIN-1"),   QStringLiteral("ISO-8859-15"),
        QStringLiteral("WINDOWS-1252"), QStringLiteral("CP1252"),
    };
    return nomes.contains(encoding.trimmed().toUpper());
}

bool declaracaoUtf8(const QString& encoding) {
    const QString e = encoding.trimmed().toUpper();
    return e.isEmpty() || e == QLatin1String("UTF-8") || e == QLatin1String("UTF8");
}

// The namespace that an undeclared prefix of the court's files stands for.
QString namespaceDoPrefixo(const QString& prefixo, TipoImportacao tipo) {
    const QString p = prefixo.toLower();
    if (p == QLatin1String("gen")) return kNsGenerico;
    if (p == QLatin1String("aux")) return kNsBase + QStringLiteral("auxiliar");
    if (p == QLatin1String("cadc"))
        return kNsBase + (tipo == TipoImportacao::ContasContabeis ? QStringLiteral("cadcontabeis")
                                                                  : QStringLiteral("cadastroscontabeis"));
    return {};
}

const xmlChar* xc(const QByteArray& b) {
    return reinterpret_cast<const xmlChar*>(b.constData());
}

xmlNs* defaultNsDaRaiz(xmlNode* raiz) {
    for (xmlNs* ns = raiz->nsDef; ns; ns = ns->next)
        if (!ns->prefix) return ns;
    return nullptr;
}

// The parser's own line, column (when it knows it) and cause.
QString mensagemValidacao(const xmlload::XmlProblem& p) {
    QString m = QStringLiteral("Arquivo inválido! \nLINHA:%1\n").arg(p.line);
    if (p.column > 0) m += QStringLiteral("CARACTER NA POSIÇÃO:%1\n").arg(p.column);
    return m + QStringLiteral("CAUSA DO ERRO:") + p.reason;
}

} // namespace

FalhaImportacao::FalhaImportacao(QString mensagem, int linha)
    : std::runtime_error(mensagem.toStdString())
    , mensagem_(std::move(mensagem))
    , linha_(linha) {}

ConfiguracaoImportacao ConfiguracaoImportacao::deAudespIni(const QString& caminhoIni) {
    const IniFile ini(caminhoIni);
    ConfiguracaoImportacao c;
    const QString pasta = ini.readString(AudespIni::kPathSection, AudespIni::kXsdOficial);
    c.pastaXsd = pasta.isEmpty() ? QString() : toLocalPath(pasta);
    const int mb = ini.readInteger(AudespIni::kImportacaoSection, AudespIni::kLimiteMb,
                                   static_cast<int>(kLimitePadraoMb));
    if (mb > 0) c.limiteBytes = std::min<qint64>(mb, kMaiorLimiteMb) * 1024 * 1024;
    return c;
}

void verificaBytes(const QByteArray& bytes, const QString& nome) {
    // Only blanks (checked without copying the bytes).
    if (std::all_of(bytes.cbegin(), bytes.cend(),
                    [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }))
        throw FalhaImportacao(QStringLiteral("O arquivo %1 está vazio.").arg(nome));
    if (const QString tipo = compactacao(bytes); !tipo.isEmpty())
        throw FalhaImportacao(QStringLiteral("O arquivo %1 está compactado (%2). Descompacte-o e escolha o "
                                             "arquivo XML.")
                                  .arg(nome, tipo));
    if (utf16(bytes)) return; // the parser decodes UTF-16 by its byte-order mark
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        throw FalhaImportacao(
            QStringLiteral("O arquivo %1 não é um arquivo de texto XML (byte nulo na linha %2).")
                .arg(nome)
                .arg(linhaDoByte(bytes, nul)),
            linhaDoByte(bytes, nul));
    const bool bomUtf8 = comeca(bytes, "\xEF\xBB\xBF", 3);
    const QString declarada = xmlload::declaredEncodingOf(bytes);
    const Utf8 u = analisaUtf8(bytes);
    if (!bomUtf8 && declaracaoLatina(declarada) && u.valido && u.primeiroMultibyte >= 0) {
        const int linha = linhaDoByte(bytes, u.primeiroMultibyte);
        throw FalhaImportacao(QStringLiteral("O arquivo %1 declara a codificação %2, mas seus caracteres "
                                             "estão gravados em UTF-8 (linha %3). Grave-o na codificação "
                                             "que ele declara.")
                                  .arg(nome, declarada)
                                  .arg(linha),
                              linha);
    }
    if ((bomUtf8 || declaracaoUtf8(declarada)) && !u.valido) {
        const int linha = linhaDoByte(bytes, u.primeiroInvalido);
        throw FalhaImportacao(QStringLiteral("O arquivo %1 declara a codificação UTF-8, mas tem caracteres "
                                             "em outra codificação (linha %2), por exemplo ISO-8859-1. "
                                             "Grave-o na codificação que ele declara.")
                                  .arg(nome)
                                  .arg(linha),
                              linha);
    }
}

bool arquivoDaFamilia(const QByteArray& bytes) {
    qsizetype inicio = 0;
    for (int linha = 0; linha < 3; ++linha) {
        inicio = bytes.indexOf('\n', inicio);
        if (inicio < 0) return false;
        ++inicio;
    }
    qsizetype fim = bytes.indexOf('\n', inicio);
    if (fim < 0) fim = bytes.size();
    return bytes.mid(inicio, fim - inicio).contains("BRENVALT");
}

void corrigeCabecalho(XmlDocument& documento, TipoImportacao tipo) {
    xmlNode* raiz = documento.root();
    if (!raiz) return;
    const QByteArray esperado = namespaceDaRaiz(tipo).toUtf8();
    xmlNs* padrao = defaultNsDaRaiz(raiz);
    if (!padrao) {
        if (raiz->ns) return; // a prefixed root keeps what it declares
        padrao = xmlNewNs(raiz, xc(esperado), nullptr);
    } else if (xmlStrcmp(padrao->href, xc(esperado)) != 0) {
        // As the court's header declares it: the root's default namespace is the kind's.
        xmlFree(const_cast<xmlChar*>(padrao->href));
        padrao->href = xmlStrdup(xc(esperado));
    }
    if (!padrao) return;
    // Unqualified elements (no declaration, or xmlns="") take the default
    // namespace; undeclared court prefixes ("gen:Entidade") are resolved.
    for (xmlNode* no = raiz; no;) {
        if (no->type == XML_ELEMENT_NODE && !no->ns) {
            const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(no->name));
            const qsizetype doisPontos = nome.indexOf(QLatin1Char(':'));
            if (doisPontos < 0) {
                xmlSetNs(no, padrao);
            } else if (const QString href = namespaceDoPrefixo(nome.left(doisPontos), tipo);
                       !href.isEmpty()) {
                const QByteArray prefixo = nome.left(doisPontos).toUtf8();
                const QByteArray hrefBytes = href.toUtf8();
                xmlNs* ns = xmlSearchNsByHref(documento.get(), raiz, xc(hrefBytes));
                if (!ns) ns = xmlNewNs(raiz, xc(hrefBytes), xc(prefixo));
                if (ns) {
                    xmlSetNs(no, ns);
                    xmlNodeSetName(no, xc(nome.mid(doisPontos + 1).toUtf8()));
                }
            }
        }
        // Next element in document order.
        if (no->children && no->type == XML_ELEMENT_NODE) {
            no = no->children;
            continue;
        }
        while (no && !no->next && no != raiz)
            no = no->parent;
        if (!no || no == raiz) break;
        no = no->next;
    }
}

ArquivoPreparado preparaArquivo(const QString& caminho, const EscolhaImportacao& escolha,
                                const ConfiguracaoImportacao& configuracao) {
    const QString nome = QFileInfo(caminho).fileName();
    xmlload::LoadOptions opcoes;
    opcoes.maxBytes = configuracao.limiteBytes;
    opcoes.compactTree = true; // the tree is only read: no blank text nodes, short texts inline

    // Where the XSD is comes first: without it nothing is loaded.
    const QString relativo = esquemaRelativo(escolha);
    if (configuracao.pastaXsd.trimmed().isEmpty())
        throw FalhaImportacao(QStringLiteral("A pasta dos XSDs do AUDESP não está configurada (AUDESP.INI, "
                                             "[PATH] XSDOFICIAL). O arquivo não pode ser carregado sem ser "
                                             "validado pelo esquema %1.")
                                  .arg(relativo));
    const QString esquema = localizaSemCaixa(configuracao.pastaXsd, relativo);
    if (esquema.isEmpty())
        throw FalhaImportacao(
            QStringLiteral("O esquema XSD do arquivo não foi encontrado: %1. O arquivo não "
                           "pode ser carregado sem ser validado; verifique a pasta dos XSDs "
                           "do AUDESP (AUDESP.INI, [PATH] XSDOFICIAL).")
                .arg(QDir(configuracao.pastaXsd).filePath(relativo)));

    QByteArray bytes;
    try {
        bytes = xmlload::readFileBytes(caminho, opcoes);
    } catch (const xmlload::XmlLoadError& e) {
        throw FalhaImportacao(e.message());
    }
    verificaBytes(bytes, nome);

    xmlload::ParseResult lido = XmlDocument::parse(bytes, caminho, opcoes);
    if (lido.error) throw FalhaImportacao(lido.error->message(), lido.error->problem().line);
    ArquivoPreparado r;
    r.documento = std::move(lido.document);
    r.estrangeiro = !arquivoDaFamilia(bytes);
    // The text is kept only as far as the window shows it.
    bytes.truncate(std::min<qsizetype>(bytes.size(), kTamanhoPrevia * 2));
    r.previa = xmlload::decodeXmlText(bytes).left(kTamanhoPrevia);
    bytes = QByteArray();

    corrigeCabecalho(r.documento, escolha.tipo);
    if (!raizAceita(escolha.tipo, r.documento.rootLocalName()))
        throw FalhaImportacao(QStringLiteral("Arquivo XML não é referente ao Arquivo Selecionado!!!"),
                              r.documento.root() ? r.documento.root()->line : 0);

    std::shared_ptr<const xmlload::CompiledSchema> compilado;
    try {
        compilado = xmlload::SchemaCache::shared().schema(esquema);
    } catch (const xmlload::XmlLoadError& e) {
        throw FalhaImportacao(e.message());
    }
    const xmlload::ValidationResult v = xmlload::validate(r.documento, *compilado);
    if (!v.valid) {
        const xmlload::XmlProblem& p = v.problems.front();
        throw FalhaImportacao(mensagemValidacao(p), p.line);
    }
    r.esquema = esquema;
    return r;
}

} // namespace voxa::importacao
