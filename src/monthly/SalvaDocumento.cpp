// Saving a generated monthly document (see TdmMensais::salvaDocumentoXml).
#include "core/base/Busy.h"
#include "core/writer/SalvaArquivoXml.h"
#include "core/xml/Document.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/DmMensais.h"

namespace voxa::monthly {

const QString& TdmMensais::mensagemColetor() {
    static const QString texto =
        QStringLiteral("Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!");
    return texto;
}

// True comes back only after finish has run. False means either that the callback declined or that
// the document's own problems were written to the log; any other failure shows the collector
// message and is rethrown.
bool TdmMensais::salvaDocumentoXml(const xml::Document& doc, const QString& caminho,
                                   const QString& tipoArquivo,
                                   const std::function<bool(const TipoGravacao&)>& escrito) {
    BusyScope espera(QStringLiteral("Salvando Arquivo..."));
    try {
        const TipoGravacao gravacao = tipoGravacaoMensal(tipoArquivo);
        XmlFileWriter arquivo(caminho, gravacao);
        arquivo.addDocument(doc);
        // The callback decides between prepare and finish, so its answer still comes in time to
        // leave the target alone.
        if (escrito) {
            arquivo.prepare();
            // Refused: the writer goes with its temporary file, and an
            // earlier file of the name stays as it was.
            if (!escrito(gravacao)) return false;
        }
        arquivo.finish();
        return true;
    } catch (const XmlSaveError& e) {
        // An empty problem list means the error names nothing in the document to correct, so the
        // user gets the collector message and the caller the exception. With problems listed, the
        // file's state and the log carry them and no box opens.
        if (e.problems().isEmpty()) {
            MsgDialog(mensagemColetor(), QString(), mb::OK);
            throw;
        }
        alteraStatusXML(EstadoArquivo::DadosIncorretos);
        adicionaLinhaMemo(QStringLiteral("ERRO: ") + e.message());
        for (const QString& p : e.problems())
            adicionaLinhaMemo(p);
        return false;
    } catch (...) {
        MsgDialog(mensagemColetor(), QString(), mb::OK);
        throw;
    }
}

} // namespace voxa::monthly
