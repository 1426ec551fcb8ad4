// The send register: queued records marked as sent in one transaction.
#include "procurement/selecao/RegistroEnvio.h"

#include "core/errors/MensagemDoErro.h"
#include "core/config/AppError.h"
#include "procurement/selecao/SqlMarcadores.h"

#include <QStringList>

#include <map>
#include <memory>

namespace voxa::procurement::selecao {

QString codigoTipoEnvio(TipoEnvioEmpenho tipo) {
    switch (tipo) {
    case TipoEnvioEmpenho::Empenho:
        return QStringLiteral("E");
    case TipoEnvioEmpenho::Contrato:
        return QStringLiteral("C");
    case TipoEnvioEmpenho::Aditivo:
        return QStringLiteral("A");
    }
    return {};
}

LinhaEnvio LinhaEnvio::licitacao(int nlicitacao) {
    return {TipoRegistro::Licitacao, {nlicitacao}, {}};
}
LinhaEnvio LinhaEnvio::ajuste(std::int64_t codajuste) {
    return {TipoRegistro::Ajuste, {codajuste}, {}};
}
LinhaEnvio LinhaEnvio::empenho(int pkemp, TipoEnvioEmpenho tipo) {
    return {TipoRegistro::Empenho, {pkemp}, {codigoTipoEnvio(tipo)}};
}
LinhaEnvio LinhaEnvio::termoAditivo(const QString& contrato, const QString& termo, const QString& codigoTce) {
    return {TipoRegistro::TermoAditivo, {contrato, termo}, {codigoTce}};
}
LinhaEnvio LinhaEnvio::registroObra(std::int64_t codajuste) {
    return {TipoRegistro::RegistroObra, {codajuste}, {}};
}
LinhaEnvio LinhaEnvio::execucao(int id) {
    return {TipoRegistro::Execucao, {id}, {}};
}
LinhaEnvio LinhaEnvio::liquidacaoExecucao(int pkemp, int numsub) {
    return {TipoRegistro::LiquidacaoExecucao, {pkemp, numsub}, {}};
}
LinhaEnvio LinhaEnvio::documentoFiscal(int pkemp, int numsub) {
    return {TipoRegistro::DocumentoFiscal, {pkemp, numsub}, {}};
}
LinhaEnvio LinhaEnvio::notaFiscal(int pkemp, int numsub) {
    return {TipoRegistro::NotaFiscal, {pkemp, numsub}, {}};
}
LinhaEnvio LinhaEnvio::outroDocumentoFiscal(int pkemp, int numsub) {
    return {TipoRegistro::OutroDocumentoFiscal, {pkemp, numsub}, {}};
}
LinhaEnvio LinhaEnvio::pagamento(int pkemp, int numsub) {
    return {TipoRegistro::Pagamento, {pkemp, numsub}, {}};
}

QString LinhaEnvio::descricao() const {
    QStringList valores;
    for (const db::Value& v : chave)
        valores << v.toString();
    return QString(selecao::descricao(tipo).nome) + QLatin1Char(' ') + valores.join(QLatin1String(", "));
}

namespace {

// The prepared statements of one kind, made on first use in the
// registration's transaction and run once per record.
struct Comandos {
    std::unique_ptr<db::Statement> principal;
    std::unique_ptr<db::Statement> copia;
};

ResultadoRegistro falha(ResultadoRegistro::Etapa etapa, const QString& detalhe) {
    ResultadoRegistro r;
    r.falhou = etapa;
    r.mensagem = kErroRegistroEnvio;
    r.detalhe = detalhe;
    return r;
}

} // namespace

ResultadoRegistro registraEnvio(db::Connection& con, const RegistroEnvio& registro, const QDate& dia,
                                const std::function<void()>& antesDeConfirmar,
                                const VerificacaoRegistro& verificacao) {
    std::unique_ptr<db::Transaction> tx;
    std::int64_t alteradas = 0;
    const LinhaEnvio* atual = nullptr;
    try {
        tx = std::make_unique<db::Transaction>(con);
        std::map<TipoRegistro, Comandos> comandos;
        const db::Value enviado{QString(kEnviado)};
        const db::Value data{dia};
        for (const LinhaEnvio& linha : registro.linhas()) {
            atual = &linha;
            const DescricaoMarcador& d = descricao(linha.tipo);
            if (linha.chave.size() != d.chave.size() || linha.extras.size() != d.extras.size())
                return falha(ResultadoRegistro::Etapa::Atualizacao,
                             linha.descricao() + QStringLiteral(": chave ou valores incompletos."));
            Comandos& c = comandos[linha.tipo];
            if (!c.principal) {
                c.principal = std::make_unique<db::Statement>(*tx, sql::marcaEnviado(d));
                if (d.copia) c.copia = std::make_unique<db::Statement>(*tx, sql::marcaCopia(d));
            }
            int p = 0;
            c.principal->bind(p++, enviado);
            c.principal->bind(p++, data);
            for (const db::Value& v : linha.extras)
                c.principal->bind(p++, v);
            for (const db::Value& v : linha.chave)
                c.principal->bind(p++, v);
            alteradas += c.principal->execute();
            if (c.copia) {
                c.copia->bindAll({enviado, data, linha.chave.front()});
                alteradas += c.copia->execute();
            }
        }
        atual = nullptr;
    } catch (const db::FbError& e) {
        // The statements go before the transaction rolls back.
        return falha(ResultadoRegistro::Etapa::Atualizacao,
                     atual ? atual->descricao() + QStringLiteral(": ") + mensagemDoErro(e) : mensagemDoErro(e));
    }
    try {
        if (verificacao) verificacao(*tx);
    } catch (const RegistroRecusado& e) {
        ResultadoRegistro r = falha(ResultadoRegistro::Etapa::Verificacao, e.detalhe());
        r.mensagem = e.mensagem();
        return r;
    } catch (const db::FbError& e) {
        return falha(ResultadoRegistro::Etapa::Verificacao, mensagemDoErro(e));
    } catch (const std::exception& e) {
        return falha(ResultadoRegistro::Etapa::Verificacao, QString::fromUtf8(e.what()));
    }
    try {
        if (antesDeConfirmar) antesDeConfirmar();
    } catch (const AppError& e) {
        return falha(ResultadoRegistro::Etapa::Gancho, e.message());
    } catch (const db::FbError& e) {
        return falha(ResultadoRegistro::Etapa::Gancho, mensagemDoErro(e));
    } catch (const std::exception& e) {
        return falha(ResultadoRegistro::Etapa::Gancho, QString::fromUtf8(e.what()));
    }
    try {
        tx->commit();
    } catch (const db::FbError& e) {
        return falha(ResultadoRegistro::Etapa::Confirmacao, mensagemDoErro(e));
    }
    ResultadoRegistro r;
    r.ok = true;
    r.linhasAlteradas = alteradas;
    return r;
}

} // namespace voxa::procurement::selecao
