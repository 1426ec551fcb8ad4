// The project's writer for the benchmark. Every binding call of the
// benchmark is in this file.
#include "ProjectWriter.h"

#include "Records.h"
#include "core/writer/SalvaArquivoXml.h"
#include "layouts/monthly/ContasCorrentes.h"
#include "layouts/monthly/SchemaNames.h"

#include <QDate>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
namespace cc = voxa::layouts::contascorrentes;

namespace voxa::bench::xmlwrite {

namespace {

// A template because each record kind has its own binding type, and all four offer the same
// account and movement setters. The values must stay equal to those in the hand-written saldos.
template <class Record> void saldos(const Record& r, int i) {
    const Amounts a = amountsOf(i);
    r.Set_ContaContabil(u"622130100"_s);
    const auto m = r.Get_MovimentoContabil();
    m.Set_SaldoInicial(a.saldoInicial);
    m.Set_NatInicial(u"D"_s);
    m.Set_MovimentoCredito(a.movimentoCredito);
    m.Set_MovimentoDebito(a.movimentoDebito);
    m.Set_SaldoFinal(a.saldoFinal);
    m.Set_NatFinal(u"D"_s);
}

// Fits only kinds that have the function and programme fields as well as the entity.
// PagamentoEmpenho sets the entity alone, so its case does that itself.
template <class Record> void programa(const Record& r) {
    const auto e = r.Get_EntidadeOrcamentaria();
    e.Set_Orgao(2);
    e.Set_UO(1);
    e.Set_UE(3);
    r.Set_Funcao(u"04"_s);
    r.Set_SubFuncao(u"122"_s);
    r.Set_Programa(u"0001"_s);
    r.Set_Acao(u"2001"_s);
}

// A mix of record kinds that averages about 750 bytes a record.
void addRecord(const cc::TXMLListaContasCorrentes_t& l, int i) {
    // Uses the same kindOf as the hand-written writer, so record i has the same kind in both
    // files.
    switch (kindOf(i)) {
    case Kind::EmissaoEmpenho: {
        const auto r = l.Get_EmissaoEmpenho().Add();
        programa(r);
        r.Set_ClassificacaoDespesa(u"33903099"_s);
        r.Set_FonteRecursos(u"01"_s);
        r.Set_CodigoAplicacao(u"1100000"_s);
        r.Get_NumeroEmpenho().Set_Numero(QString::number(i));
        r.Get_NumeroEmpenho().Set_Ano(QString::number(kAno));
        r.Set_TipoEmpenho(u"1"_s);
        r.Get_Credor().Get_CNPJ().Set_Tipo(u"01"_s);
        r.Get_Credor().Get_CNPJ().Set_Numero(u"12345678000195"_s);
        r.Set_RegimeDespesa(u"1"_s);
        r.Set_DespesaSemLicitacao(u"9"_s);
        // Gives 2017-05-11, which the hand-written writer has as a literal.
        r.Set_DataEmissao(QDate(kAno, kMes, 11));
        saldos(r, i);
        break;
    }
    case Kind::DotacaoOrcamentaria: {
        const auto r = l.Get_DotacaoOrcamentaria().Add();
        programa(r);
        r.Set_ClassificacaoEconomicaDespesa(u"33903000"_s);
        r.Set_FonteRecursos(u"01"_s);
        r.Set_CodigoAplicacao(u"1100000"_s);
        saldos(r, i);
        break;
    }
    case Kind::CredorFornecedor: {
        const auto r = l.Get_CredorFornecedor().Add();
        r.Set_Entidade(kEntidade);
        r.Get_Credor().Get_CPF().Set_Tipo(u"02"_s);
        r.Get_Credor().Get_CPF().Set_Numero(QString::number(cpfOf(i)));
        saldos(r, i);
        break;
    }
    case Kind::PagamentoEmpenho: {
        const auto r = l.Get_PagamentoEmpenho().Add();
        const auto e = r.Get_EntidadeOrcamentaria();
        e.Set_Orgao(2);
        e.Set_UO(1);
        e.Set_UE(3);
        r.Get_NumeroEmpenho().Set_Numero(QString::number(i));
        r.Get_NumeroEmpenho().Set_Ano(QString::number(kAno));
        r.Set_DataPagamento(QDate(kAno, kMes, 20));
        saldos(r, i);
        break;
    }
    }
}

} // namespace

// Fills the header in a main document, adds an empty list element to it, and then supplies the
// records for that list in separate small documents through the writer's callback.
void writeWithProject(const QString& path, int records) {
    auto doc = cc::NewDetalheMovimentoMensal(layouts::contasCorrentesSchemaName(kAno, kMes));
    const auto d = doc->Get_Descritor();
    d.Set_AnoExercicio(QString::number(kAno));
    d.Set_TipoDocumento(u"BALANCETE-ISOLADO-CONTA-CORRENTE"_s);
    d.Set_Entidade(kEntidade);
    d.Set_Municipio(u"6291"_s);
    // The month after kMes, here 5 June 2017. This holds for kMes up to 11, as QDate has no month
    // 13.
    d.Set_DataCriacaoXML(QDate(kAno, kMes + 1, 5));
    d.Set_MesExercicio(kMes);
    const auto lista = doc->Get_ContasCorrentes().Add();

    // The records are built a few hundred at a time in a part document whose
    // root stands for the list, and streamed into the file.
    constexpr int kPorParte = 256;
    XmlFileWriter writer(path, layouts::tipoArquivoMensal(kMes));
    writer.addDocument(doc.document(), lista, [&](PartesXml& partes) {
        // One document serves all parts in turn, so the tree in memory holds at most 256 records,
        // whatever the total.
        xml::Document parte;
        // The header has no increment because the inner loop advances i. With 600 records the
        // parts cover 0 to 255, 256 to 511 and 512 to 599; with none, no part is made.
        for (int i = 0; i < records;) {
            // Needed anew for every part, since clear has emptied the document. The root takes the
            // list's own tag name because it stands in for that element.
            const cc::TXMLListaContasCorrentes_t l(parte.createRoot(lista.tagName()));
            // The end is computed once, from the value of i at the start of the part; min shortens
            // the last part to what is left.
            for (const int fim = std::min(records, i + kPorParte); i < fim; ++i)
                addRecord(l, i);
            // The part must be handed over before it is cleared for the next one.
            partes.adiciona(parte);
            parte.clear();
        }
    });
    // Called only after addDocument has returned, when every part has been handed over.
    writer.finish();
}

} // namespace voxa::bench::xmlwrite
