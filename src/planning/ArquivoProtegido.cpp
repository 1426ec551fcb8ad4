// The guard of the PPA and LDO writers (see ArquivoProtegido.h).
#include "planning/ArquivoProtegido.h"

#include "core/base/PontoDeTeste.h"
#include "core/errors/MensagemDoErro.h"
#include "core/writer/SalvaArquivoXml.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning {

int LinhasArquivo::insere(const QString& descricao, int total, EstadoLinha estado) {
    log_.progresso(0, total);
    ultima_ = log_.insere(descricao);
    log_.alteraStatus(ultima_, estado);
    pontoDeTeste("secao-do-planejamento");
    return ultima_;
}

QString mensagemDaExcecao(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const XmlSaveError& x) {
        // The values that could not be written are memo lines already
        // (salvaDocumento): the message's first line says the rest.
        return x.problems().isEmpty() ? x.message() : x.message().section(u'\n', 0, 0);
    } catch (const std::exception& x) {
        return mensagemDoErro(x);
    } catch (...) {
        return u"falha desconhecida"_s;
    }
}

bool executaProtegido(LinhasArquivo& linhas, const std::function<void()>& escreve) {
    try {
        escreve();
        return true;
    } catch (const RunCancelada&) {
        throw;
    } catch (...) {
        // The cancel's doing (the statement cancelled, the attachment
        // dropped): the cancel alone is reported.
        if (linhas.log().cancelamentoPedido()) throw RunCancelada();
        const QString m = mensagemDaExcecao(std::current_exception());
        if (linhas.ultima() >= 0) linhas.estado(linhas.ultima(), EstadoLinha::Problemas);
        linhas.memo(u"ERRO: "_s + m);
        linhas.log().dialogo({.kind = DialogKind::Warning, .title = u"Atenção"_s, .text = m});
        return false;
    }
}

void salvaDocumento(const voxa::xml::Document& doc, const QString& caminho, const QString& arquivo,
                    ILogPlanejamento& log) {
    try {
        XmlFileWriter w(caminho, QString());
        w.addDocument(doc);
        w.finish();
    } catch (const XmlSaveError& e) {
        for (const QString& p : e.problems())
            log.adicionaLinhaMemo(u"ERRO: "_s + arquivo + u": "_s + p);
        throw;
    }
}

} // namespace voxa::planning
