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

} // namespace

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

namespace {

// Checks the root as soon as it starts and counts the records.
class Validacao : public ContadorRegistros {
public:
    explicit Validacao(TipoImportacao tipo)
        : tipo_(tipo) {}

    void elementStarted(const xmlNode* elemento, int profundidade) override {
        if (profundidade == 0 && !raizAceita(tipo_, xmlload::localName(elemento)))
            throw FalhaImportacao(QStringLiteral("Arquivo XML não é referente ao Arquivo Selecionado!!!"),
                                  xmlload::lineOf(elemento));
        ContadorRegistros::elementStarted(elemento, profundidade);
    }

private:
    TipoImportacao tipo_;
};

} // namespace

void validaArquivo(ArquivoPreparado& arquivo, TipoImportacao tipo, const xmlload::CompiledSchema& esquema) {
    arquivo.cabecalhoDe = tipo;
    Validacao validacao(tipo);
    leArquivo(arquivo, validacao, &esquema);
    arquivo.registros = validacao.registros();
    arquivo.esquema = esquema.path();
}

ArquivoPreparado preparaArquivo(const QString& caminho, const EscolhaImportacao& escolha,
                                const ConfiguracaoImportacao& configuracao) {
    const QString nome = QFileInfo(caminho).fileName();
    xmlload::LoadOptions opcoes;
    opcoes.maxBytes = configuracao.limiteBytes;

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

    ArquivoPreparado r;
    r.caminho = caminho;
    try {
        r.bytes = xmlload::readFileBytes(caminho, opcoes);
    } catch (const xmlload::XmlLoadError& e) {
        throw FalhaImportacao(e.message());
    }
    verificaBytes(r.bytes, nome);

    std::shared_ptr<const xmlload::CompiledSchema> compilado;
    try {
        compilado = xmlload::SchemaCache::shared().schema(esquema);
    } catch (const xmlload::XmlLoadError& e) {
        throw FalhaImportacao(e.message());
    }
    validaArquivo(r, escolha.tipo, *compilado);
    r.estrangeiro = !arquivoDaFamilia(r.bytes);
    // The window shows the first part of the text only.
    r.previa = xmlload::decodeXmlText(r.bytes.left(kTamanhoPrevia * 2)).left(kTamanhoPrevia);
    return r;
}

} // namespace voxa::importacao
