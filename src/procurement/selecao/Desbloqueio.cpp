// The unlocks of sent records: refused while a record that depends on this
// one is sent, or while another workstation runs a file that reads this
// one as sent (the unlock holds those files' run locks while it works);
// otherwise the marker goes back to not sent, the date is cleared and the
// records sent together with it are reset, all in one transaction of the
// unlock's own.
#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"
#include "core/errors/MensagemDoErro.h"
#include "procurement/selecao/DmSelecaoLicit.h"

#include "procurement/selecao/SqlMarcadores.h"
#include "procurement/selecao/SqlSelecao.h"
#include "procurement/selecao/TravasLicitacao.h"

#include <functional>
#include <optional>

namespace voxa::procurement::selecao {

namespace {

const QString kNaoPermitido = QStringLiteral("Desbloqueio não permitido!!!\r");

// The values a check or a cascade binds, from the row's key, the row and
// the entity.
struct Contexto {
    std::vector<db::Value> chave;
    const ListaRegistros& lista;
    int linha;
    int empresa;
    db::Value campo(const char* nome) const { return lista.valor(linha, QString::fromLatin1(nome)); }
};
using Parametros = std::function<std::vector<db::Value>(const Contexto&)>;

// A dependency that refuses the unlock when its statement finds a row.
struct Verificacao {
    QString sql;
    Parametros parametros;
    QString texto;
};

// A statement run after the marker went back, in the same transaction.
struct Cascata {
    QString sql;
    Parametros parametros;
    std::function<bool(const Contexto&)> quando = {};
};

std::vector<db::Value> chave(const Contexto& c) {
    return c.chave;
}
std::vector<db::Value> chaveEEmpresa(const Contexto& c) {
    return {c.chave.front(), c.empresa};
}

std::vector<Verificacao> verificacoes(Lista l) {
    switch (l) {
    case Lista::Licitacao:
        return {{sql::ajustesEnviadosDaLicitacao(), chave,
                 kNaoPermitido + QStringLiteral("Existem Ajustes - Contrato/Empenho enviados ao TCE!!!")}};
    case Lista::Ajuste: {
        const QString liquidacoes = kNaoPermitido + QStringLiteral("Existem Liquidações enviadas ao TCE!!!");
        return {{sql::aditamentosEnviadosDoAjuste(), chaveEEmpresa,
                 kNaoPermitido + QStringLiteral("Existem Aditamentos enviados ao TCE!!!")},
                {sql::liquidacoesEnviadasDoAjustePorContrato(), chave, liquidacoes},
                {sql::liquidacoesEnviadasDoAjustePorEmpenho(), chave, liquidacoes},
                {sql::empenhosEnviadosDoAjuste(), chaveEEmpresa,
                 kNaoPermitido + QStringLiteral("Existem Empenhos enviados ao TCE!!!")}};
    }
    case Lista::Empenho:
        return {{sql::liquidacoesEnviadasDoEmpenho(), chave,
                 kNaoPermitido + QStringLiteral("Existem Liquidações enviadas ao TCE!!!")}};
    case Lista::Execucao:
        // Any fiscal document of its liquidações, nota or other.
        return {{sql::documentosEnviadosDaExecucao(),
                 [](const Contexto& c) {
                     return std::vector<db::Value>{c.chave.front(), c.chave.front()};
                 },
                 kNaoPermitido + QStringLiteral("Existem Notas Fiscais enviadas ao TCE!!!")}};
    case Lista::DocumentoFiscal:
        return {
            {sql::pagamentosEnviadosDoDocumento(), chave,
             kNaoPermitido + QStringLiteral("Existem Pagamentos deste Documento Fiscal enviados ao TCE!!!")}};
    case Lista::Aditivo:
    case Lista::RegistroObra:
    case Lista::Pagamento:
        break;
    }
    return {};
}

// The files whose selections read a record of the list as sent (their
// records go to the court under it): the licitação under every file of its
// ajustes; the ajuste under its empenhos, terms, works, execuções and their
// documents and payments; the empenho under the liquidações, documents and
// payments; the term under its empenhos; the execução under its documents;
// the documento fiscal under its payments.
std::vector<Arquivo> arquivosDependentes(Lista l) {
    switch (l) {
    case Lista::Licitacao:
        return {Arquivo::AjusteContrato,  Arquivo::AjusteEmpenho,  Arquivo::Empenho,
                Arquivo::TermoAditivo,    Arquivo::ExigenciaObras, Arquivo::Execucao,
                Arquivo::DocumentoFiscal, Arquivo::Pagamento};
    case Lista::Ajuste:
        return {Arquivo::Empenho,  Arquivo::TermoAditivo,    Arquivo::ExigenciaObras,
                Arquivo::Execucao, Arquivo::DocumentoFiscal, Arquivo::Pagamento};
    case Lista::Empenho:
        return {Arquivo::Execucao, Arquivo::DocumentoFiscal, Arquivo::Pagamento};
    case Lista::Aditivo:
        return {Arquivo::Empenho};
    case Lista::Execucao:
        return {Arquivo::DocumentoFiscal};
    case Lista::DocumentoFiscal:
        return {Arquivo::Pagamento};
    case Lista::RegistroObra:
    case Lista::Pagamento:
        break;
    }
    return {};
}

// The run locks of the files that depend on the list's records, for the
// entity in the exercise of the settings row.
std::vector<ChaveTrava> travasDoDesbloqueio(db::Connection& con, Lista l, int empresa) {
    const std::vector<Arquivo> arquivos = arquivosDependentes(l);
    if (arquivos.empty()) return {};
    int exercicio = 0;
    {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        exercicio = tx.scalar(sql::exercicio()).toString().trimmed().toInt();
    }
    std::vector<ChaveTrava> chaves;
    for (Arquivo a : arquivos)
        chaves.push_back(chaveDaTrava(a, exercicio, empresa));
    return chaves;
}

std::vector<Cascata> cascatas(Lista l) {
    switch (l) {
    case Lista::Ajuste: {
        // A contract instrument resets the empenhos sent with any contract of
        // the ajuste; an empenho instrument, its own empenhos.
        auto contrato = [](const Contexto& c) {
            return c.campo("NOMEINSTR").toString().trimmed().startsWith(u'C');
        };
        return {
            {sql::reabreEmpenhosDosContratos(), chave, contrato},
            {sql::reabreEmpenhosDoAjuste(), chave, [contrato](const Contexto& c) { return !contrato(c); }}};
    }
    case Lista::Aditivo:
        return {{sql::reabreEmpenhosDoAditivo(), chave}};
    case Lista::Execucao:
        return {{sql::reabreLiquidacoesDaExecucao(), chave}};
    case Lista::DocumentoFiscal:
        return {{sql::reabreNotas(), chave}, {sql::reabreOutrosDocumentos(), chave}};
    case Lista::Licitacao:
    case Lista::Empenho:
    case Lista::RegistroObra:
    case Lista::Pagamento:
        break;
    }
    return {};
}

bool encontra(db::Transaction& tx, const QString& sql, const std::vector<db::Value>& params) {
    db::Statement st(tx, sql);
    st.bindAll(params);
    auto rs = st.query();
    return rs.next();
}

} // namespace

bool TdmSelecaoLicit::desbloqueia(Lista l, int linha) {
    std::optional<ListaRegistros::Leitura> releitura;
    const bool ok = desbloqueiaEm(con(), l, linha, releitura);
    if (releitura) mostraReleitura(l, std::move(*releitura));
    return ok;
}

void TdmSelecaoLicit::mostraReleitura(Lista l, ListaRegistros::Leitura releitura) {
    lista(l).mostra(std::move(releitura));
}

bool TdmSelecaoLicit::desbloqueiaEm(db::Connection& con, Lista l, int linha,
                                    std::optional<ListaRegistros::Leitura>& releitura) {
    LimparMsgs();
    releitura.reset();
    ListaRegistros& ls = lista(l);
    const DescricaoMarcador& d = descricao(tipoDaLista(l));
    if (!ls.aberta() || linha < 0 || linha >= ls.linhas() || !enviado(ls.valor(linha, QString(d.marcador)))) {
        MsgErro = d.textoNaoEnviado;
        return false;
    }
    const Contexto c{chaveDaLinha(l, linha), ls, linha, empresa()};
    bool desbloqueado = false;
    // A run of a dependent file on another workstation reads this record as
    // sent between its selection and its send registration: the unlock
    // waits for no such run, it is refused while one goes on, and none
    // starts while the unlock works.
    std::optional<TravaGeracao> trava;
    try {
        if (std::vector<ChaveTrava> chaves = travasDoDesbloqueio(con, l, c.empresa); !chaves.empty())
            trava.emplace(con, std::move(chaves), estacaoAtual());
    } catch (const EmUsoPorOutraEstacao& e) {
        MsgErro = kNaoPermitido + e.message();
        return false;
    } catch (const db::FbError& e) {
        // The lock's commit sent without an answer is the run's end, told
        // by its box: the database may hold it.
        if (e.confirmacaoIncerta()) throw;
        MsgErro = QStringLiteral("Erro:") + mensagemDoErro(e) + QStringLiteral("\r\rOperação Cancelada!");
        return false;
    }
    try {
        db::Transaction tx(con);
        bool recusado = false;
        for (const Verificacao& v : verificacoes(l)) {
            if (!encontra(tx, v.sql, v.parametros(c))) continue;
            MsgErro = v.texto;
            recusado = true;
            break;
        }
        if (recusado) return false; // nothing written; the list stays as it is
        // Only a record still sent goes back: one unlocked elsewhere meanwhile
        // is told as not sent.
        if (tx.execute(sql::desbloqueia(d), c.chave) == 0) {
            MsgErro = d.textoNaoEnviado;
        } else {
            if (d.copia) tx.execute(sql::desbloqueiaCopia(d), {c.chave.front()});
            for (const Cascata& k : cascatas(l))
                if (!k.quando || k.quando(c)) tx.execute(k.sql, k.parametros(c));
            pontoDeTeste("desbloqueio-antes-do-commit");
            tx.commit();
            // The unlock stands, whatever cancel came while it committed;
            // the list is read again for the window.
            db::Execucao::concluiTrabalho();
            desbloqueado = true;
        }
    } catch (const db::FbError& e) {
        // The unlock's commit sent without an answer: the database may
        // hold it, which the run's end tells; nothing is read on that
        // connection any more.
        if (e.confirmacaoIncerta()) throw;
        MsgErro = QStringLiteral("Erro:") + mensagemDoErro(e) + QStringLiteral("\r\rOperação Cancelada!");
    }
    // The list shows the database again, under the same filter.
    try {
        releitura = ListaRegistros::leLinhas(con, sql_[static_cast<std::size_t>(l)], parametrosDaLista(l));
    } catch (const db::FbError& e) {
        if (MsgErro.isEmpty()) MsgErro = QStringLiteral("Erro:") + mensagemDoErro(e);
    }
    return desbloqueado;
}

bool TdmSelecaoLicit::desbloqueiaLicitacao(int linha) {
    return desbloqueia(Lista::Licitacao, linha);
}
bool TdmSelecaoLicit::desbloqueiaAjuste(int linha) {
    return desbloqueia(Lista::Ajuste, linha);
}
bool TdmSelecaoLicit::desbloqueiaEmpenho(int linha) {
    return desbloqueia(Lista::Empenho, linha);
}
bool TdmSelecaoLicit::desbloqueiaAditivo(int linha) {
    return desbloqueia(Lista::Aditivo, linha);
}
bool TdmSelecaoLicit::desbloqueiaRegObra(int linha) {
    return desbloqueia(Lista::RegistroObra, linha);
}
bool TdmSelecaoLicit::desbloqueiaExec(int linha) {
    return desbloqueia(Lista::Execucao, linha);
}
bool TdmSelecaoLicit::desbloqueiaDocFiscal(int linha) {
    return desbloqueia(Lista::DocumentoFiscal, linha);
}
bool TdmSelecaoLicit::desbloqueiaPagamento(int linha) {
    return desbloqueia(Lista::Pagamento, linha);
}

} // namespace voxa::procurement::selecao
