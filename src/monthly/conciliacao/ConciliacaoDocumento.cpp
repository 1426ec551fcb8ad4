// Filling the bank-reconciliation document.
#include "monthly/conciliacao/ConciliacaoDocumento.h"

#include <map>
#include <tuple>

namespace voxa::monthly::conciliacao {

namespace cb = layouts::conciliacoes;

// Builds the document in memory from the staged rows. novoDocumento creates it and fills the
// descriptor, agrupaPorDomicilio joins accounts with an equal domicile, somaItens joins their
// items, and adicionaConciliacao writes one group under the root. Items are summed within a single
// somaItens call, so the accounts of a group have to be passed together. A difference other than
// zero is returned, not refused, and by then the Conciliacao is already in the document.
cb::DocumentoConciliacoesBancarias novoDocumento(int anoSchema, const DescritorConciliacao& d) {
    auto doc = cb::NewConciliacoesBancarias(schemaConciliacao(anoSchema));
    const auto x = doc.root().Get_Descritor();
    x.Set_AnoExercicio(d.anoExercicio);
    x.Set_TipoDocumento(tipoDocumento(d.complemento));
    x.Set_Entidade(d.entidade);
    x.Set_Municipio(d.municipio);
    x.Set_DataCriacaoXML(d.dataCriacao);
    x.Set_MesExercicio(d.mes);
    return doc;
}

std::vector<GrupoDomicilio> agrupaPorDomicilio(const std::vector<ContaStaged>& contas) {
    std::vector<GrupoDomicilio> r;
    // Maps a domicile to its position in r. Accounts A, B and C with domiciles X, Y and X give two
    // groups: X at 0 with A and C, and Y at 1 with B.
    std::map<Domicilio, std::size_t> indice;
    for (const ContaStaged& c : contas) {
        auto [it, novo] = indice.try_emplace(c.domicilio, r.size());
        if (novo) r.push_back({c.domicilio, {}, {}, {}});
        // The reference is taken after push_back, which may move the vector's elements, and is not
        // kept for the next account.
        GrupoDomicilio& g = r[it->second];
        g.contas.push_back(c.conta);
        g.saldoBanco += c.saldoBanco;
        g.saldoContabil += c.saldoContabil;
    }
    return r;
}

std::vector<ItemArquivo> somaItens(const std::vector<std::pair<QString, std::vector<ItemLido>>>& porConta) {
    using Chave = std::tuple<int, QDate, QString>;
    // The key order of the map gives the order of the result: list, then date, then description.
    std::map<Chave, ItemArquivo> soma;
    for (const auto& [conta, itens] : porConta)
        for (const ItemLido& i : itens) {
            // Other tags are dropped here because the cast to Tag and the sums indexed by tag in
            // adicionaConciliacao need 1 to 4.
            if (i.tag < 1 || i.tag > 4) continue;
            auto [it, novo] =
                soma.try_emplace(Chave{i.tag, i.data, i.historico},
                                 ItemArquivo{static_cast<Tag>(i.tag), i.data, i.historico, {}, conta});
            // A new entry starts at zero, so its first amount is added here too. Equal items of
            // 100.00 from account A and 50.00 from B become one of 150.00 that keeps A as its
            // conta.
            it->second.valor += i.valor;
        }
    std::vector<ItemArquivo> r;
    r.reserve(soma.size());
    for (auto& [chave, item] : soma)
        r.push_back(std::move(item));
    return r;
}

Money adicionaConciliacao(const cb::TXMLConciliacoesBancarias_t& raiz, const GrupoDomicilio& g,
                          const std::vector<ItemArquivo>& itens) {
    const auto c = raiz.Get_Conciliacao().Add();
    const auto d = c.Get_DomicilioBancario();
    d.Set_Banco(g.domicilio.banco);
    d.Set_Agencia(g.domicilio.agencia);
    // An empty check digit leaves the element out instead of writing it blank.
    if (!g.domicilio.dvAgencia.isEmpty()) d.Set_DVAgencia(g.domicilio.dvAgencia);
    d.Set_ContaCorrente(g.domicilio.conta);
    if (!g.domicilio.dvConta.trimmed().isEmpty()) d.Set_DVContaCorrente(g.domicilio.dvConta);
    c.Set_SaldoBanco(g.saldoBanco);
    c.Set_SaldoContabil(g.saldoContabil);

    // Indexed directly by the tag's number, so slot 0 stays at zero.
    Money soma[5];
    for (const ItemArquivo& i : itens) {
        cb::TXMLEventoAjuste_t e;
        switch (i.tag) {
        case Tag::CredContabNaoBanco:
            e = c.Get_ValoresCredContabNaoBanco().Add();
            break;
        case Tag::DebContabNaoBanco:
            e = c.Get_ValoresDebContabNaoBanco().Add();
            break;
        case Tag::CredBancoNaoContab:
            e = c.Get_ValoresCredBancoNaoContab().Add();
            break;
        case Tag::DebBancoNaoContab:
            e = c.Get_ValoresDebBancoNaoContab().Add();
            break;
        }
        e.Set_Historico(i.historico);
        e.Set_Data(i.data);
        e.Set_Valor(i.valor);
        soma[static_cast<int>(i.tag)] += i.valor;
    }
    return diferenca(g.saldoBanco, g.saldoContabil, soma[1], soma[2], soma[3], soma[4]);
}

} // namespace voxa::monthly::conciliacao
