// Services of the central data module over XMLFORFILES: data packets kept in
// the database, and the report signatures stored there.
#include "core/session/TDM.h"

#include "core/base/Dialogs.h"
#include "core/config/Paths.h"
#include "core/session/XmlForFiles.h"
#include "core/writer/Texto.h"

namespace voxa {

namespace {

// Keeps data packets in the database under a name derived from a file path, and uses that store
// for the report signatures. Looking up or loading a packet first imports a disk file of that
// name, while saving sets such a file aside. VerificaAssinatura builds on this: it loads the
// signature packet or creates an empty one, sets the entity filter, and asks the user when no row
// matches.
const QString kAssinaturas = QStringLiteral("ASSINATURA_RELATORIO.XML");

} // namespace

// The import comes first, so a packet that so far exists only on disk is counted as well.
bool TDM::XML_DB_EXISTE(const QString& ARQUIVO) {
    importarXmlDoDisco(Conexao, ARQUIVO);
    return existeXmlForFiles(Conexao, nomeXmlForFiles(ARQUIVO));
}

void TDM::SAVE_XML_DB(const DataPacket& CDS, const QString& ARQUIVO) {
    gravarXmlForFiles(Conexao, nomeXmlForFiles(ARQUIVO), CDS.toBytes());
    // The stored packet is newer than a disk file of that name: set the file
    // aside so that it is not imported over it later.
    marcarImportado(ARQUIVO);
}

// Returns false and leaves CDS as it was when nothing is stored under the name.
bool TDM::LOAD_XML_DB(DataPacket& CDS, const QString& ARQUIVO) {
    importarXmlDoDisco(Conexao, ARQUIVO);
    const std::optional<QByteArray> bytes = lerXmlForFiles(Conexao, nomeXmlForFiles(ARQUIVO));
    if (!bytes) return false;
    CDS = DataPacket::fromBytes(*bytes);
    return true;
}

// Failure comes back as false: a std::exception stops here, so the caller learns that the delete
// failed but not why.
bool TDM::XML_DB_DELETE(const QString& ARQUIVO) {
    try {
        apagarXmlForFiles(Conexao, nomeXmlForFiles(ARQUIVO));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

DataPacket TDM::assinaturasVazias() {
    DataPacket p;
    const auto texto = [&p](const char* nome, int largura) {
        p.addField({QString::fromLatin1(nome), QStringLiteral("string"), largura, 0, {}, false});
    };
    texto("COD_EMPRESA", 6);
    // One field per side, giving FAZ_ESQUERDA, FAZ_CENTRO and FAZ_DIREITA; the loops below build
    // their names the same way.
    for (const char* lado : {"ESQUERDA", "CENTRO", "DIREITA"})
        p.addField(
            {QStringLiteral("FAZ_") + QLatin1String(lado), QStringLiteral("boolean"), 0, 0, {}, false});
    for (const char* lado : {"ESQUERDA", "CENTRO", "DIREITA"}) {
        texto(qPrintable(QStringLiteral("NOME_") + QLatin1String(lado)), 200);
        texto(qPrintable(QStringLiteral("CARGO_") + QLatin1String(lado)), 200);
    }
    for (const char* lado : {"ESQUERDA", "CENTRO", "DIREITA"})
        texto(qPrintable(QStringLiteral("CPF_") + QLatin1String(lado)), 20);
    for (const char* lado : {"ESQUERDA", "CENTRO", "DIREITA"})
        p.addField({QStringLiteral("TIPO_") + QLatin1String(lado), QStringLiteral("i4"), 0, 0, {}, false});
    return p;
}

std::vector<std::size_t> TDM::assinaturasFiltradas() const {
    std::vector<std::size_t> r;
    // A negative index means the packet lacks the field. It has to be ruled out before the cast to
    // size_t, which would turn -1 into a huge subscript.
    const int col = CdsAssinatura.fieldIndex(QStringLiteral("COD_EMPRESA"));
    if (col < 0) return r;
    for (std::size_t i = 0; i < CdsAssinatura.rows.size(); ++i)
        if (CdsAssinatura.rows[i][static_cast<std::size_t>(col)].toString().trimmed() == CdsAssinaturaFiltro)
            r.push_back(i);
    return r;
}

// True lets the report go on, either because the entity has a signature row or because the user
// declined to define one. False comes only from answering Yes.
bool TDM::VerificaAssinatura(const QString& CodEMP) {
    const QString arquivo = CAMINHO_POR_CODIGO(QStringLiteral("D")) + kAssinaturas;
    if (XML_DB_EXISTE(arquivo)) {
        LOAD_XML_DB(CdsAssinatura, arquivo);
    } else {
        CdsAssinatura = assinaturasVazias();
        // Stored at once, so that the next call finds a packet and takes the load branch.
        SAVE_XML_DB(CdsAssinatura, arquivo);
    }
    // The last four digits as a number: "0007" is entity "7".
    CdsAssinaturaFiltro = QString::number(NUMERO_COM_ZEROS(CodEMP, 4).toInt());
    if (!assinaturasFiltradas().empty()) return true;
    return dialogs().show(perguntaDefinirAssinaturas(CdsAssinaturaFiltro)) != DialogAnswer::Yes;
}

DialogRequest TDM::perguntaDefinirAssinaturas(const QString& filtro) {
    return {DialogKind::Question, QStringLiteral("Definir Assinaturas?"),
            QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"") + filtro +
                QStringLiteral("\" ") + QLatin1Char('\r') +
                QStringLiteral("Deseja definir as assinaturas agora?") + QLatin1Char('\r') +
                QLatin1Char('\r') +
                QStringLiteral("Obs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas."),
            DialogButtons::YesNo, DialogAnswer::No};
}

} // namespace voxa
