// Preparing and validating a file for import (see PreparacaoImportacao.h).
#include "import/PreparacaoImportacao.h"

#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/Paths.h"
#include "core/xmlload/SchemaCache.h"
#include "core/xmlload/XmlText.h"
#include "import/EsquemaImportacao.h"
#include "import/PercursoImportacao.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

namespace voxa::importacao {

namespace {

constexpr qint64 kMaiorLimiteMb = 2047; // the parser counts lines and columns in ints
// The first bytes kept for the window's preview and the family's banner.
constexpr qsizetype kInicio = qsizetype(kTamanhoPrevia) * 2;

QString nomeDe(const ArquivoPreparado& arquivo) {
    return QFileInfo(arquivo.caminho).fileName();
}

// The line a byte is on, counted only for a refusal that names it: the file
// is read again up to it.
std::function<int(qint64)> linhaDoByte(const ArquivoPreparado& arquivo) {
    return [&arquivo](qint64 byte) {
        if (arquivo.emMemoria)
            return 1 + static_cast<int>(
                           std::count(arquivo.bytes.constBegin(), arquivo.bytes.constBegin() + byte, '\n'));
        int linhas = 1;
        try {
            xmlload::FileBytes f(arquivo.caminho);
            std::vector<char> bloco(256 * 1024);
            for (qint64 lidos = 0; lidos < byte;) {
                const qint64 n = f.read(bloco.data(), std::min<qint64>(qint64(bloco.size()), byte - lidos));
                if (n == 0) break;
                linhas += static_cast<int>(std::count(bloco.data(), bloco.data() + n, '\n'));
                lidos += n;
            }
        } catch (const xmlload::XmlLoadError&) {
            // the line stays unknown past what was read
        }
        return linhas;
    };
}

// The checks of the bytes over the whole file, for a reading that stopped
// on another fault: theirs come first, as when the file is read whole.
void verificaArquivo(const ArquivoPreparado& arquivo) {
    if (arquivo.emMemoria) {
        verificaBytes(arquivo.bytes, nomeDe(arquivo));
        return;
    }
    VerificacaoBytes v(nomeDe(arquivo), linhaDoByte(arquivo));
    try {
        xmlload::FileBytes f(arquivo.caminho);
        std::vector<char> bloco(256 * 1024);
        while (const qint64 n = f.read(bloco.data(), qint64(bloco.size())))
            v.alimenta(bloco.data(), n);
    } catch (const xmlload::XmlLoadError&) {
        return; // the reading's own fault stands
    }
    v.fim();
}

// Checks the root as soon as it starts, the header's exercise and month as
// they end, and counts the records.
class Validacao : public ContadorRegistros {
public:
    explicit Validacao(const EscolhaImportacao& escolha)
        : escolha_(escolha) {}

    void elementStarted(const xmlNode* elemento, int profundidade) override {
        if (profundidade == 0) raiz(elemento);
        ContadorRegistros::elementStarted(elemento, profundidade);
    }

    bool elementEnded(const xmlNode* elemento, int profundidade) override {
        confereCabecalho(elemento, escolha_, true);
        return ContadorRegistros::elementEnded(elemento, profundidade);
    }

private:
    void raiz(const xmlNode* elemento) const {
        const int linha = xmlload::lineOf(elemento);
        if (!raizAceita(escolha_.tipo, xmlload::localName(elemento)))
            throw FalhaImportacao(QStringLiteral("Arquivo XML não é referente ao Arquivo Selecionado!!!"),
                                  linha);
        const QString ns = xmlload::namespaceOf(elemento);
        if (ns != namespaceDaRaiz(escolha_.tipo))
            throw FalhaImportacao(
                QStringLiteral("O elemento %1 (linha %2) está no namespace \"%3\", que não é o do "
                               "AUDESP para este tipo de arquivo (%4). O arquivo não foi carregado.")
                    .arg(xmlload::localName(elemento))
                    .arg(linha)
                    .arg(ns, namespaceDaRaiz(escolha_.tipo)),
                linha);
    }

    const EscolhaImportacao& escolha_;
};

// Sees the blocks of the validating reading: checks the bytes, keeps the
// first ones, tells the progress and hears a cancel.
class Leitura {
public:
    Leitura(const ArquivoPreparado& arquivo, AcompanhamentoCarga* acompanhamento)
        : verificacao_(nomeDe(arquivo), linhaDoByte(arquivo))
        , acompanhamento_(acompanhamento)
        , totalKb_(static_cast<int>(
              std::max<qint64>(arquivo.emMemoria ? arquivo.bytes.size()
                                                 : xmlload::FileBytes::identityOf(arquivo.caminho).size,
                               0) /
              1024)) {}

    void operator()(const char* bloco, qint64 n) {
        if (n == 0) {
            verificacao_.fim();
            return;
        }
        if (inicio_.size() < kInicio)
            inicio_.append(bloco, std::min<qsizetype>(qsizetype(n), kInicio - inicio_.size()));
        verificacao_.alimenta(bloco, n);
        lidos_ += n;
        if (acompanhamento_) {
            acompanhamento_->registro(static_cast<int>(lidos_ / 1024), totalKb_);
            if (acompanhamento_->cancelar()) throw PreparacaoCancelada{};
        }
    }

    const QByteArray& inicio() const { return inicio_; }

private:
    VerificacaoBytes verificacao_;
    AcompanhamentoCarga* acompanhamento_;
    int totalKb_;
    QByteArray inicio_;
    qint64 lidos_ = 0;
};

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

bool arquivoDaFamilia(const QByteArray& inicio) {
    qsizetype comeco = 0;
    for (int linha = 0; linha < 3; ++linha) {
        comeco = inicio.indexOf('\n', comeco);
        if (comeco < 0) return false;
        ++comeco;
    }
    qsizetype fim = inicio.indexOf('\n', comeco);
    if (fim < 0) fim = inicio.size();
    return inicio.mid(comeco, fim - comeco).contains("BRENVALT");
}

namespace {

// The first bytes of the file, where this family's banner is: the header is
// mended by what the file is, so this is known before it is read. A file
// that cannot be read is left for the reading to report.
QByteArray inicioDoArquivo(const ArquivoPreparado& arquivo) {
    if (arquivo.emMemoria) return arquivo.bytes.left(kInicio);
    try {
        xmlload::FileBytes f(arquivo.caminho);
        QByteArray b(kInicio, Qt::Uninitialized);
        qint64 lidos = 0;
        while (lidos < kInicio) {
            const qint64 n = f.read(b.data() + lidos, kInicio - lidos);
            if (n <= 0) break;
            lidos += n;
        }
        b.truncate(static_cast<qsizetype>(lidos));
        return b;
    } catch (const xmlload::XmlLoadError&) {
        return {};
    }
}

} // namespace

void validaArquivo(ArquivoPreparado& arquivo, const EscolhaImportacao& escolha,
                   const xmlload::CompiledSchema& esquema, AcompanhamentoCarga* acompanhamento) {
    arquivo.cabecalhoDe = escolha.tipo;
    arquivo.estrangeiro = !arquivoDaFamilia(inicioDoArquivo(arquivo));
    arquivo.identidade = {};
    Validacao validacao(escolha);
    Leitura leitura(arquivo, acompanhamento);
    try {
        arquivo.identidade =
            leArquivo(arquivo, validacao, &esquema, [&](const char* bloco, qint64 n) { leitura(bloco, n); });
    } catch (const FalhaImportacao&) {
        verificaArquivo(arquivo);
        throw;
    }
    arquivo.registros = validacao.registros();
    arquivo.esquema = esquema.path();
    // The window shows the first part of the text only.
    arquivo.previa = xmlload::decodeXmlText(leitura.inicio()).left(kTamanhoPrevia);
}

ArquivoPreparado preparaArquivo(const QString& caminho, const EscolhaImportacao& escolha,
                                const ConfiguracaoImportacao& configuracao,
                                AcompanhamentoCarga* acompanhamento) {
    if (acompanhamento) acompanhamento->etapa(QStringLiteral("Carregando Arquivo..."));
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
    r.limiteBytes = configuracao.limiteBytes;
    // A path that is not a regular file is refused before anything is read.
    try {
        xmlload::FileBytes aberto(caminho);
    } catch (const xmlload::XmlLoadError& e) {
        throw FalhaImportacao(e.message());
    }

    std::shared_ptr<const xmlload::CompiledSchema> compilado;
    try {
        compilado = xmlload::SchemaCache::shared().schema(esquema);
    } catch (const xmlload::XmlLoadError& e) {
        throw FalhaImportacao(e.message());
    }
    if (acompanhamento) acompanhamento->etapa(QStringLiteral("Validando..."));
    validaArquivo(r, escolha, *compilado, acompanhamento);
    return r;
}

} // namespace voxa::importacao
