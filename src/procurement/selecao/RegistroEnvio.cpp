// The send register: queued records marked as sent in one transaction.
#include "procurement/selecao/RegistroEnvio.h"

#include "core/config/AppError.h"
#include "core/errors/MensagemDoErro.h"
#include "procurement/selecao/Prerequisitos.h"
#include "procurement/selecao/SqlMarcadores.h"

#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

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
LinhaEnvio LinhaEnvio::empenho(int pkemp, int numero, TipoEnvioEmpenho tipo, Exigencia exigencia) {
    // Named as the empenho lines of the files' checks name it.
    return {TipoRegistro::Empenho,
            {pkemp},
            {codigoTipoEnvio(tipo)},
            exigencia,
            QStringLiteral("Emp. ") + QString::number(numero)};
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
    return {TipoRegistro::LiquidacaoExecucao, {pkemp, numsub}, {}, Exigencia::Nenhuma};
}
LinhaEnvio LinhaEnvio::documentoFiscal(int pkemp, int numsub) {
    return {TipoRegistro::DocumentoFiscal, {pkemp, numsub}, {}};
}
LinhaEnvio LinhaEnvio::notaFiscal(int pkemp, int numsub) {
    return {TipoRegistro::NotaFiscal, {pkemp, numsub}, {}, Exigencia::Nenhuma};
}
LinhaEnvio LinhaEnvio::outroDocumentoFiscal(int pkemp, int numsub) {
    return {TipoRegistro::OutroDocumentoFiscal, {pkemp, numsub}, {}, Exigencia::Nenhuma};
}
LinhaEnvio LinhaEnvio::pagamento(int pkemp, int numsub) {
    return {TipoRegistro::Pagamento, {pkemp, numsub}, {}};
}

QString LinhaEnvio::descricao() const {
    if (!rotulo.isEmpty()) return rotulo;
    QStringList valores;
    for (const db::Value& v : chave)
        valores << v.toString();
    // The registry's names are UTF-8 ("Licitação", "Execução do Ajuste").
    const QLatin1String nome = selecao::descricao(tipo).nome;
    return QString::fromUtf8(nome.data(), nome.size()) + QLatin1Char(' ') + valores.join(QLatin1String(", "));
}

QString mensagemRegistroAlterado(const LinhaEnvio& linha) {
    return QStringLiteral("O registro ") + linha.descricao() +
           QStringLiteral(" já foi enviado ou desmarcado em outra estação; gere o arquivo novamente.");
}

QString mensagemPrerequisitoAlterado(const LinhaEnvio& linha, const LinhaEnvio& prerequisito) {
    const QString desbloqueado = descricao(prerequisito.tipo).feminino
                                     ? QStringLiteral("desbloqueada ou alterada")
                                     : QStringLiteral("desbloqueado ou alterado");
    return QStringLiteral("O registro ") + linha.descricao() + QStringLiteral(" depende de ") +
           prerequisito.descricao() + QStringLiteral(", que foi ") + desbloqueado +
           QStringLiteral(" em outra estação; gere o arquivo novamente.");
}

namespace {

// The prepared statements of one kind and requirement, made on first use in
// the registration's transaction and run once per record.
struct Comandos {
    std::unique_ptr<db::Statement> principal;
    std::unique_ptr<db::Statement> copia;
};

sql::Condicao condicaoDaExigencia(Exigencia e) {
    switch (e) {
    case Exigencia::Escolhido:
        return sql::Condicao::Escolhido;
    case Exigencia::NaoEnviado:
        return sql::Condicao::NaoEnviado;
    case Exigencia::Nenhuma:
        break;
    }
    return sql::Condicao::Nenhuma;
}

// Keys compared as tuples of values (their text and null state).
std::vector<std::pair<bool, QString>> chaveDoRegistroEnviado(const LinhaEnvio& l) {
    std::vector<std::pair<bool, QString>> r;
    for (const db::Value& v : l.chave)
        r.emplace_back(v.isNull(), v.isNull() ? QString() : v.toString());
    for (const db::Value& v : l.extras)
        r.emplace_back(v.isNull(), v.isNull() ? QString() : v.toString());
    return r;
}

ResultadoRegistro falha(ResultadoRegistro::Etapa etapa, const QString& detalhe) {
    ResultadoRegistro r;
    r.falhou = etapa;
    r.mensagem = kErroRegistroEnvio;
    r.detalhe = detalhe;
    return r;
}

ResultadoRegistro prerequisitoAlterado(const LinhaEnvio& linha, const LinhaEnvio& prerequisito,
                                       const QString& causa) {
    ResultadoRegistro r = falha(ResultadoRegistro::Etapa::Concorrencia,
                                linha.descricao() + QStringLiteral(": ") + prerequisito.descricao() + causa);
    r.mensagem = mensagemPrerequisitoAlterado(linha, prerequisito);
    return r;
}

// How many times a prerequisite's lock is tried before the registration
// gives up on it.
constexpr int kTentativasDaTrava = 3;

// The records the file's selection read as sent beside the ones it chose
// (Prerequisitos.h), re-read in the registration's transaction after its
// UPDATEs: each must still be sent, and stays locked until the commit, so
// that an unlock elsewhere waits for the registration and then finds what
// it sent. A record registered by this same file counts as sent. Answers
// the refusal for the first one that is not.
std::optional<ResultadoRegistro> conferePrerequisitos(db::Transaction& tx, const RegistroEnvio& registro) {
    std::map<const Prerequisito*, std::unique_ptr<db::Statement>> caminhos;
    std::map<TipoRegistro, std::unique_ptr<db::Statement>> travas;
    std::set<std::pair<TipoRegistro, std::vector<std::pair<bool, QString>>>> vistos;
    for (const LinhaEnvio& linha : registro.linhas()) {
        // Records taken along stand on the chosen one of the same file.
        if (linha.exigencia != Exigencia::Escolhido) continue;
        for (const Prerequisito& p : prerequisitos(linha.tipo)) {
            std::unique_ptr<db::Statement>& caminho = caminhos[&p];
            if (!caminho) caminho = std::make_unique<db::Statement>(tx, p.sql);
            caminho->bindAll(linha.chave);
            const std::size_t n = descricao(p.tipo).chave.size();
            std::vector<LinhaEnvio> achados;
            for (auto rs = caminho->query(); rs.next();) {
                LinhaEnvio achado{p.tipo, {}, {}, Exigencia::Nenhuma};
                for (std::size_t c = 0; c < n; ++c)
                    achado.chave.push_back(rs.value(static_cast<int>(c)));
                if (!rs.isNull(static_cast<int>(n)))
                    achado.rotulo = rs.toString(static_cast<int>(n)).trimmed();
                achados.push_back(std::move(achado));
            }
            for (const LinhaEnvio& achado : achados) {
                if (!vistos.insert({achado.tipo, chaveDoRegistroEnviado(achado)}).second) continue;
                std::unique_ptr<db::Statement>& trava = travas[p.tipo];
                if (!trava)
                    trava = std::make_unique<db::Statement>(tx, sql::travaMarcador(descricao(p.tipo)));
                // A transaction that held the record and committed while
                // this one waited (another file's registration standing on
                // it, an unlock) makes the lock fail once: taken again, it
                // reads the record as that one left it.
                std::optional<bool> aindaEnviado;
                for (int tentativa = 1; !aindaEnviado; ++tentativa) {
                    try {
                        trava->bindAll(achado.chave);
                        auto rs = trava->query();
                        aindaEnviado = rs.next() && enviado(rs.value(0));
                    } catch (const db::FbError& e) {
                        if (tentativa == kTentativasDaTrava)
                            return prerequisitoAlterado(linha, achado,
                                                        QStringLiteral(": ") + mensagemDoErro(e));
                    }
                }
                if (*aindaEnviado) continue;
                return prerequisitoAlterado(linha, achado,
                                            descricao(achado.tipo).feminino
                                                ? QStringLiteral(" não está enviada.")
                                                : QStringLiteral(" não está enviado."));
            }
        }
    }
    return std::nullopt;
}

} // namespace

ResultadoRegistro registraEnvio(db::Connection& con, const RegistroEnvio& registro, const QDate& dia,
                                const std::function<void(db::Transaction&)>& antesDeConfirmar,
                                const VerificacaoRegistro& verificacao) {
    std::unique_ptr<db::Transaction> tx;
    std::int64_t alteradas = 0;
    const LinhaEnvio* atual = nullptr;
    try {
        tx = std::make_unique<db::Transaction>(con);
        std::map<std::pair<TipoRegistro, Exigencia>, Comandos> comandos;
        std::set<std::pair<TipoRegistro, std::vector<std::pair<bool, QString>>>> vistas;
        const db::Value enviado{QString(kEnviado)};
        const db::Value data{dia};
        for (const LinhaEnvio& linha : registro.linhas()) {
            atual = &linha;
            const DescricaoMarcador& d = descricao(linha.tipo);
            if (linha.chave.size() != d.chave.size() || linha.extras.size() != d.extras.size())
                return falha(ResultadoRegistro::Etapa::Atualizacao,
                             linha.descricao() + QStringLiteral(": chave ou valores incompletos."));
            // Queued twice (a record several items of the file name): once.
            if (!vistas.insert({linha.tipo, chaveDoRegistroEnviado(linha)}).second) continue;
            Comandos& c = comandos[{linha.tipo, linha.exigencia}];
            if (!c.principal) {
                c.principal = std::make_unique<db::Statement>(
                    *tx, sql::marcaEnviado(d, condicaoDaExigencia(linha.exigencia)));
                if (d.copia) c.copia = std::make_unique<db::Statement>(*tx, sql::marcaCopia(d));
            }
            int p = 0;
            c.principal->bind(p++, enviado);
            c.principal->bind(p++, data);
            for (const db::Value& v : linha.extras)
                c.principal->bind(p++, v);
            for (const db::Value& v : linha.chave)
                c.principal->bind(p++, v);
            const std::int64_t n = c.principal->execute();
            if (n == 0 && linha.exigencia != Exigencia::Nenhuma) {
                // Sent or unmarked elsewhere since the selection was read:
                // the file would send it twice, or against the user's choice.
                ResultadoRegistro r = falha(ResultadoRegistro::Etapa::Concorrencia, linha.descricao());
                r.mensagem = mensagemRegistroAlterado(linha);
                return r;
            }
            alteradas += n;
            if (c.copia) {
                c.copia->bindAll({enviado, data, linha.chave.front()});
                alteradas += c.copia->execute();
            }
        }
        atual = nullptr;
        if (std::optional<ResultadoRegistro> recusa = conferePrerequisitos(*tx, registro)) return *recusa;
    } catch (const db::FbError& e) {
        // The statements go before the transaction rolls back.
        return falha(ResultadoRegistro::Etapa::Atualizacao,
                     atual ? atual->descricao() + QStringLiteral(": ") + mensagemDoErro(e)
                           : mensagemDoErro(e));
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
        if (antesDeConfirmar) antesDeConfirmar(*tx);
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
        return falha(tx->confirmacaoIncerta() ? ResultadoRegistro::Etapa::Incerta
                                              : ResultadoRegistro::Etapa::Confirmacao,
                     mensagemDoErro(e));
    }
    ResultadoRegistro r;
    r.ok = true;
    r.linhasAlteradas = alteradas;
    return r;
}

} // namespace voxa::procurement::selecao
