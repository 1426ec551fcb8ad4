// The termo aditivo file (see TermoAditivo.h).
#include "procurement/geracao/TermoAditivo.h"
#include "core/errors/MensagemDoErro.h"

#include "layouts/procurement/TermoAditivo.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/Moldura.h"
#include "procurement/geracao/SqlTermoAditivo.h"

#include <QStringList>

#include <map>
#include <set>
#include <utility>

namespace voxa::procurement::geracao {

namespace ta = layouts::procurement::termoaditivo;
using aditivo::FalhaTermo;
using aditivo::TermoAditivo;
using aditivo::Verificacao;

namespace {

// Signature sides of CPFCONTRATOS.TIPOASSINATURA.
const QString kContratante = QStringLiteral("E");
const QString kContratado = QStringLiteral("F");

// A null column becomes a null QString here, so callers need no null test of their own before
// storing optional text.
QString texto(const db::ResultSet& rows, int coluna) {
    return rows.isNull(coluna) ? QString() : rows.toString(coluna);
}

// A null column becomes an invalid QDate, which is how a missing date is told apart from a stored
// one further on.
QDate data(const db::ResultSet& rows, int coluna) {
    return rows.isNull(coluna) ? QDate() : rows.toDate(coluna);
}

// The sub-lists of the amendments, one prepared statement each.
class LeituraTermos {
public:
    // The statements are built once on the caller's transaction and bound again for each
    // amendment, so this object must not outlive that transaction.
    LeituraTermos(db::Transaction& tx, int entidade)
        : entidade_(entidade)
        , empenhos_(tx, sql::kEmpenhosDoTermo)
        , publicacoes_(tx, sql::kPublicacoesDoTermo)
        , assinantes_(tx, sql::kAssinantesDoTermo) {}

    void completa(TermoAditivo& t) {
        // The values follow the order of the question marks in kEmpenhosDoTermo: contract, term,
        // entity.
        empenhos_.bindAll({t.contrato, t.termo, entidade_});
        for (auto rows = empenhos_.query(); rows.next();)
            t.empenhos.push_back({.pkemp = rows.toInt(0),
                                  .numero = rows.toInt(1),
                                  .data = data(rows, 2),
                                  .valor = rows.toMoney(3)});
        t.publicacoes = publicacoes(t.contrato);
        // Both sides go through the same statement, so the first side's rows are read out in full
        // before the second binding.
        t.contratantes = assinantes(kContratante, t);
        t.contratados = assinantes(kContratado, t);
    }

private:
    // Every amendment of a contract lists the same publications: read once.
    const std::vector<aditivo::PublicacaoTermo>& publicacoes(const QString& contrato) {
        // A contract without publications is stored as an empty list too, so it is not queried
        // again for its next amendment.
        const auto it = porContrato_.find(contrato);
        if (it != porContrato_.end()) return it->second;
        std::vector<aditivo::PublicacaoTermo> r;
        publicacoes_.bindAll({contrato});
        for (auto rows = publicacoes_.query(); rows.next();)
            r.push_back({.veiculo = texto(rows, 0),
                         .data = data(rows, 1),
                         .descricao = texto(rows, 2),
                         .oficial = texto(rows, 3).trimmed()});
        // The reference points into a std::map, whose elements stay in place when other contracts
        // are inserted later.
        return porContrato_.emplace(contrato, std::move(r)).first->second;
    }

    std::vector<aditivo::AssinanteTermo> assinantes(const QString& lado, const TermoAditivo& t) {
        std::vector<aditivo::AssinanteTermo> r;
        // An equality on DTLAN would match nothing for a null date, but kTermosAditivos filters on
        // the year of DTLAN, so the amendments it returns have one.
        assinantes_.bindAll({lado, t.contrato, t.data, t.termo});
        for (auto rows = assinantes_.query(); rows.next();)
            r.push_back({.cpf = texto(rows, 0),
                         .nome = texto(rows, 1),
                         .emailProfissional = texto(rows, 2),
                         .emailPessoal = texto(rows, 3),
                         .assinou = texto(rows, 4)});
        return r;
    }

    int entidade_;
    db::Statement empenhos_;
    db::Statement publicacoes_;
    db::Statement assinantes_;
    // Keyed by contract and filled on first use; it lives as long as the reader, which is one call
    // of leTermosAditivos.
    std::map<QString, std::vector<aditivo::PublicacaoTermo>> porContrato_;
};

// A code given in the run to an amendment that had none.
struct CodigoAtribuido {
    std::int64_t codigo = 0;
    // Contract and term identify the amendment that received the code, so that kCodigoTermoEmUso
    // can leave it out of its search.
    QString contrato;
    QString termo;
};

// Inside the registration's transaction: the entity's row locked (a
// generation of another workstation that holds it makes this one wait, and
// then refuses it), and no other amendment of the entity holding a code given
// in the run.
void verificaCodigos(db::Transaction& tx, int entidade, const std::vector<CodigoAtribuido>& atribuidos) {
    // A run that gave no new code takes no lock and makes no check, since codes already stored are
    // not being handed out again.
    if (atribuidos.empty()) return;
    try {
        db::Statement bloqueio(tx, sql::kBloqueiaEntidade);
        bloqueio.bind(0, entidade);
        auto rows = bloqueio.query();
        // Firebird locks a WITH LOCK row when it is fetched, so this call is what takes the lock
        // although its result is not used. The lock lasts until the transaction ends, beyond the
        // life of the statement.
        rows.next();
    } catch (const db::FbError& e) {
        // Only the locking step is translated into a refusal, with the database message as its
        // detail; an FbError from the search below leaves this function unchanged.
        throw selecao::RegistroRecusado(aditivo::mensagemCodigoEmUso(), mensagemDoErro(e));
    }
    QStringList linhas;
    db::Statement emUso(tx, sql::kCodigoTermoEmUso);
    for (const CodigoAtribuido& a : atribuidos) {
        // The code is bound as decimal text because the query compares it with the trimmed text of
        // CODTCE.
        emUso.bindAll({QString::number(a.codigo), entidade, a.contrato, a.termo});
        for (auto rows = emUso.query(); rows.next();)
            linhas << aditivo::linhaCodigoEmUso(a.codigo, a.contrato, a.termo, rows.toString(0),
                                                rows.toString(1));
    }
    // Thrown only after the whole list has been checked, so one refusal names every conflict
    // found.
    if (!linhas.isEmpty())
        throw selecao::RegistroRecusado(aditivo::mensagemCodigoEmUso(), linhas.join(QLatin1Char('\n')));
}

// The court code of each amendment of the file, and the entity's stored
// codes that are not numbers. The new codes continue from the entity's
// highest; a stored code that is not a number leaves that maximum in doubt:
// it is reported on its own record when the file carries it, else at the
// first new code.
struct Numeracao {
    // Parallel to the amendments: the entry at index i belongs to the amendment at index i.
    std::vector<aditivo::CodigoDoTermo> codigos;
    std::vector<FalhaTermo> invalidosDeOutros;
};

// Sorts the stored codes into numbers, which feed the maximum, and unreadable texts, which become
// failures unless their amendment is in the file. It touches no database, so its result depends
// only on the two lists and the exercise.
Numeracao numera(const std::vector<TermoAditivo>& termos, const std::vector<CodigoGravado>& gravados,
                 int exercicio) {
    std::set<std::pair<QString, QString>> doArquivo;
    std::vector<QString> codigosDoArquivo;
    for (const TermoAditivo& t : termos) {
        doArquivo.emplace(t.contrato, t.termo);
        codigosDoArquivo.push_back(t.codigoTce);
    }
    Numeracao r;
    std::vector<std::int64_t> numeros;
    for (const CodigoGravado& c : gravados) {
        if (const auto n = aditivo::codigoTce(c.codigo))
            numeros.push_back(*n);
        else if (!doArquivo.count({c.contrato, c.termo}))
            r.invalidosDeOutros.push_back(
                {Verificacao::CodigoInvalido, c.contrato, c.termo, c.codigo.trimmed()});
    }
    // The file's codes go in with the amendments' order kept, blanks included, because the caller
    // pairs codes and amendments by index.
    r.codigos = aditivo::atribuiCodigos(codigosDoArquivo, aditivo::maiorCodigo(exercicio, numeros));
    return r;
}

// The first line of a failure goes out as the error and the others as memo lines beneath it: a
// failure of three lines makes one erro call and two linhaMemo calls. linhasDaFalha must give at
// least one line, as front() is called without a test.
void escreveFalhas(GeracaoArquivo& g, const std::vector<FalhaTermo>& falhas) {
    for (const FalhaTermo& f : falhas) {
        const QStringList linhas = aditivo::linhasDaFalha(f);
        g.erro(linhas.front());
        for (qsizetype i = 1; i < linhas.size(); ++i)
            g.linhaMemo(linhas[i]);
    }
}

} // namespace

std::vector<TermoAditivo> leTermosAditivos(db::Transaction& tx, int entidade, int exercicio) {
    std::vector<TermoAditivo> r;
    {
        db::Statement st(tx, sql::kTermosAditivos);
        // The year comes first, then the entity. With exercise 2024, an amendment with DTLAN
        // 2024-12-31 is read and one with 2025-01-01 is not.
        st.bindAll({exercicio, entidade});
        for (auto rows = st.query(); rows.next();) {
            TermoAditivo t;
            t.contrato = rows.toString(0);
            t.termo = rows.toString(1);
            t.data = data(rows, 2);
            // Read without a null test because the inner join on AJUSTE_AUDESP drops contracts
            // where this column is null.
            t.codigoAjuste = rows.toInt64(3);
            t.codigoTce = texto(rows, 4);
            t.valor = rows.isNull(5) ? Money() : rows.toMoney(5);
            t.descricao = texto(rows, 6);
            if (!rows.isNull(7)) t.tipo = rows.toInt(7);
            // Only a null gets the default text; an empty stored text stays empty.
            t.tipoOutros = rows.isNull(8) ? QStringLiteral("Outros") : rows.toString(8);
            t.justificativa = texto(rows, 9);
            t.inicioVigencia = data(rows, 10);
            t.fimVigencia = data(rows, 11);
            t.possuiGarantia = texto(rows, 12);
            t.possuiAutorizacao = texto(rows, 13);
            t.dataAutorizacao = data(rows, 14);
            r.push_back(std::move(t));
        }
    }
    // Returns before the reader is built, so the three sub-list statements are not prepared for
    // nothing.
    if (r.empty()) return r;
    LeituraTermos leitura(tx, entidade);
    for (TermoAditivo& t : r)
        leitura.completa(t);
    return r;
}

// The texts need no null test: the join requires a contract and the filter on CODTCE drops null
// and blank codes.
std::vector<CodigoGravado> leCodigosDaEntidade(db::Transaction& tx, int entidade) {
    std::vector<CodigoGravado> r;
    db::Statement st(tx, sql::kCodigosTermosDaEntidade);
    st.bind(0, entidade);
    for (auto rows = st.query(); rows.next();)
        r.push_back({rows.toString(0), rows.toString(1), rows.toString(2)});
    return r;
}

void GeraXMLTermoAditivo(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                         const DescricaoGerador& descricao) {
    GeracaoArquivo g(ctx, servicos, descricao);
    // Filled from inside the reading callback, because abreConsulta hands back only the
    // amendments.
    std::vector<CodigoGravado> gravados;
    const auto termos = g.abreConsulta<TermoAditivo>([&](db::Transaction& tx) {
        auto r = leTermosAditivos(tx, ctx.entidade, ctx.exercicio);
        if (!r.empty()) gravados = leCodigosDaEntidade(tx, ctx.entidade);
        return r;
    });
    // No result and an empty result end the same way, before any document is started or code given
    // out.
    if (!termos || termos->empty()) {
        g.encerraVazio();
        return;
    }

    // Not const, because the loop below moves the failures of other amendments out of it.
    Numeracao numeracao = numera(*termos, gravados, ctx.exercicio);
    std::vector<CodigoAtribuido> atribuidos;
    const auto doc = g.iniciaDocumento(ta::NewTermoAditivo);
    for (std::size_t i = 0; i < termos->size(); ++i) {
        const TermoAditivo& t = (*termos)[i];
        const aditivo::CodigoDoTermo& codigo = numeracao.codigos[i];
        std::vector<FalhaTermo> falhas;
        if (codigo.invalido)
            falhas.push_back({Verificacao::CodigoInvalido, t.contrato, t.termo, t.codigoTce.trimmed()});
        // An empty atribuidos marks the first new code of the run, so it is tested before this
        // amendment's own entry is added.
        if (codigo.novo) {
            if (atribuidos.empty()) falhas = std::exchange(numeracao.invalidosDeOutros, {});
            atribuidos.push_back({codigo.codigo, t.contrato, t.termo});
        }
        const auto item = doc->Get_ArrayTermoAditivo().Add();
        // preencheTermo fills the item and returns what it found wrong, which is reported after
        // the failures about codes.
        for (FalhaTermo& f : aditivo::preencheTermo(item, t, codigo.codigo))
            falhas.push_back(std::move(f));
        escreveFalhas(g, falhas);

        // The registration list gets the amendment's empenhos first, then the amendment itself
        // with the code written in the file.
        for (const aditivo::EmpenhoTermo& e : t.empenhos)
            g.registro().adiciona(selecao::LinhaEnvio::empenho(
                e.pkemp, e.numero, selecao::TipoEnvioEmpenho::Aditivo, selecao::Exigencia::NaoEnviado));
        g.registro().adiciona(
            selecao::LinhaEnvio::termoAditivo(t.contrato, t.termo, QString::number(codigo.codigo)));
        g.passo();
    }
    // The codes were worked out from an earlier read, so they are checked again when the file is
    // closed. The callback holds references to locals of this function and is valid only during
    // this call.
    g.encerra(doc.document(), [&](db::Transaction& tx) { verificaCodigos(tx, ctx.entidade, atribuidos); });
}

} // namespace voxa::procurement::geracao
