// Fixture documents of the monthly layouts (see MonthlyFixtures.h).
#include "MonthlyFixtures.h"

#include "layouts/monthly/SchemaNames.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace voxa::test {

namespace {

namespace cc = layouts::contascorrentes;

// The parse result is unwrapped without a check, so the literals given here must be well-formed
// amounts.
Money valor(const char* texto) { return Money::parse(texto).value(); }
// Qt returns a null date for text it cannot read and reports nothing, so a mistyped literal would
// only show up in the written document.
QDate data(const char16_t* iso) { return QDate::fromString(QString::fromUtf16(iso), Qt::ISODate); }
// A fixed creation date keeps the documents the same from run to run; today's date would change
// them daily.
const QDate kCriacao(2017, 6, 5);

// Months 13 and 14 put the closing mark and the month between the two parts: "BALANCETE-ISOLADO"
// and "CONTA-CORRENTE" give "BALANCETE-ISOLADO-ENCERRAMENTO-13-CONTA-CORRENTE" for 13, but
// "BALANCETE-ISOLADO-CONTA-CORRENTE" for 5.
QString tipoDocumento(const QString& pacote, const QString& resto, int mes)
{
    if (mes == 13 || mes == 14)
        return pacote + u"-ENCERRAMENTO-"_s + QString::number(mes) + u"-"_s + resto;
    return pacote + u"-"_s + resto;
}

// Serves the descriptors that take the year as text and have a month. The registration and fund
// documents set the year as a number, so they fill their descriptors themselves.
template <class Descritor>
void descritor(const Descritor& d, const QString& tipo, int mes)
{
    d.Set_AnoExercicio(u"2017"_s);
    d.Set_TipoDocumento(tipo);
    d.Set_Entidade(12345);
    d.Set_Municipio(u"6291"_s);
    d.Set_DataCriacaoXML(kCriacao);
    d.Set_MesExercicio(mes);
}

// ContaContabil and MovimentoContabil close every record.
template <class Record>
void saldos(const Record& r, const QString& conta, int n)
{
    r.Set_ContaContabil(conta);
    const auto m = r.Get_MovimentoContabil();
    const Money cinquentaCentavos = valor("0.50");
    // The figures depend on n, so records with different n can be told apart in the output. For n
    // = 1: initial 1001, credit 1.50, final 1000.50. For n = 2: 1002, 2.50 and 1001.50. The final
    // balance is set directly, not worked out from the other fields.
    m.Set_SaldoInicial(Money::fromUnits(1000 + n));
    m.Set_NatInicial(u"D"_s);
    m.Set_MovimentoCredito(Money::fromUnits(n) + cinquentaCentavos);
    m.Set_MovimentoDebito(Money());
    m.Set_SaldoFinal(Money::fromUnits(999 + n) + cinquentaCentavos);
    // Odd n ends in "C" and even n in "D", so a run of records shows both codes.
    m.Set_NatFinal(n % 2 ? u"C"_s : u"D"_s);
}

// Works on any record with an EntidadeOrcamentaria part. The record is passed as const and still
// written to: it acts as a handle into the document, not as a copy of the data.
template <class Record>
void entidadeOrcamentaria(const Record& r)
{
    const auto e = r.Get_EntidadeOrcamentaria();
    e.Set_Orgao(2);
    e.Set_UO(1);
    e.Set_UE(3);
}

// Fills EntidadeOrcamentaria as well, so a caller must not expect to set it apart. Records 7, 8,
// 9, 26 and 27 start with it.
template <class Record>
void programa(const Record& r)
{
    entidadeOrcamentaria(r);
    r.Set_Funcao(u"04"_s);
    r.Set_SubFuncao(u"122"_s);
    r.Set_Programa(u"0001"_s);
    r.Set_Acao(u"2001"_s);
}

// Entity and commitment number for the records that refer to a commitment. Those records differ
// after this call only in their dates, creditor and balances.
template <class Record>
void empenho(const Record& r, const QString& numero)
{
    entidadeOrcamentaria(r);
    const auto n = r.Get_NumeroEmpenho();
    n.Set_Numero(numero);
    n.Set_Ano(u"2017"_s);
}

// The creditor's identification alternative follows its kind code.
void credor(const cc::TXMLIdentificacao_t_gen& c, const QString& codigo, const QString& numero)
{
    if (codigo == u"01"_s) {
        c.Get_CNPJ().Set_Tipo(codigo);
        c.Get_CNPJ().Set_Numero(numero);
    } else if (codigo == u"02"_s) {
        c.Get_CPF().Set_Tipo(codigo);
        c.Get_CPF().Set_Numero(numero);
    } else if (codigo == u"03"_s) {
        c.Get_IdentificacaoEspecial().Set_Tipo(codigo);
        c.Get_IdentificacaoEspecial().Set_Numero(numero);
    } else {
        // Any code other than 01, 02 and 03 ends here with its own code kept as the type, as "05"
        // does in record 20.
        c.Get_InscricaoGenerica().Set_Tipo(codigo);
        c.Get_InscricaoGenerica().Set_Numero(numero);
    }
}

// With comAplicacao false the application code is not set at all, rather than set to a blank, so
// the document shows a record without that field.
void fonte(const auto& r, bool comAplicacao = true)
{
    r.Set_FonteRecursos(u"01"_s);
    if (comAplicacao)
        r.Set_CodigoAplicacao(u"1100000"_s);
}

} // namespace

// Builds one document with a record of each numbered kind from 1 to 35 except 13, and kind 1
// twice: 35 records. The month changes only the schema name and the descriptor; the record dates
// and Mes fields stay the same, so documents for months 5 and 13 differ only in the heading parts.
cc::DocumentoDetalheMovimentoMensal contasCorrentesFixture(int mes)
{
    // The schema name and the document type below are both derived from mes; pass the same month
    // to both or the heading contradicts itself.
    auto doc = cc::NewDetalheMovimentoMensal(layouts::contasCorrentesSchemaName(kAnoSchema, mes));
    const auto root = doc.root();
    descritor(root.Get_Descritor(), tipoDocumento(u"BALANCETE-ISOLADO"_s, u"CONTA-CORRENTE"_s, mes), mes);
    // All the records go into this single entry, each through the list of its own kind.
    const auto l = root.Get_ContasCorrentes().Add();
    // Raised before each use, so the first record gets 1 and the last 35. For records 2 to 12 it
    // is the record's number plus one, because kind 1 uses two values; from 14 on the gap at 13
    // makes them equal. Adding or removing a record shifts the balances of all that follow.
    int n = 0;

    { // 1, twice: the second without CodigoAplicacao
        // Not const, unlike the other blocks, because r is reused for the second record.
        auto r = l.Get_DisponibilidadeFinanceira().Add();
        r.Set_Entidade(12345);
        fonte(r);
        saldos(r, u"111110100"_s, ++n);
        r = l.Get_DisponibilidadeFinanceira().Add();
        r.Set_Entidade(12345);
        fonte(r, false);
        saldos(r, u"111110200"_s, ++n);
    }
    { // 2
        const auto r = l.Get_DomicilioBancario().Add();
        r.Set_Entidade(12345);
        // Bank, branch and account are text, which keeps the leading zeros and allows a check
        // digit such as "X".
        r.Set_Banco(u"001"_s);
        r.Set_Agencia(u"0123"_s);
        r.Set_DVAgencia(u"4"_s);
        r.Set_ContaCorrente(u"0000056789"_s);
        r.Set_DVContaCorrente(u"X"_s);
        saldos(r, u"111110201"_s, ++n);
    }
    { // 3
        const auto r = l.Get_CredorFornecedor().Add();
        r.Set_Entidade(12345);
        credor(r.Get_Credor(), u"01"_s, u"12345678000195"_s);
        saldos(r, u"213110100"_s, ++n);
    }
    { // 4
        const auto r = l.Get_IdentificadorReceitas().Add();
        r.Set_Entidade(12345);
        r.Set_ClassificacaoEconomicaReceita(u"11120200"_s);
        saldos(r, u"621200000"_s, ++n);
    }
    { // 5
        const auto r = l.Get_ReceitaArrecadar().Add();
        r.Set_Entidade(12345);
        // The same revenue classification is used in records 4, 5, 6 and 18; only the account and
        // the fields around it differ.
        r.Set_ClassificacaoEconomicaReceita(u"11120200"_s);
        fonte(r);
        saldos(r, u"621100000"_s, ++n);
    }
    { // 6
        const auto r = l.Get_PrevisaoReceitaOrcamentaria().Add();
        r.Set_Entidade(12345);
        r.Set_ClassificacaoEconomicaReceita(u"11120200"_s);
        fonte(r);
        r.Set_Mes(5);
        saldos(r, u"521100000"_s, ++n);
    }
    { // 7
        const auto r = l.Get_DotacaoOrcamentaria().Add();
        // programa already gives the budget entity, so this record has no separate Set_Entidade.
        programa(r);
        r.Set_ClassificacaoEconomicaDespesa(u"33903000"_s);
        fonte(r);
        saldos(r, u"522110000"_s, ++n);
    }
    { // 8
        const auto r = l.Get_AlteracaoDotacaoOrcamentaria().Add();
        programa(r);
        r.Set_ClassificacaoEconomicaDespesa(u"33903000"_s);
        fonte(r);
        // Get_Ato is called once for each field, which relies on both calls reaching the same
        // element and not adding a second one.
        r.Get_Ato().Set_Tipo(u"1"_s);
        r.Get_Ato().Set_Numero(u"4521"_s);
        r.Set_DataPublicacaoAto(data(u"2017-05-10"));
        saldos(r, u"522120100"_s, ++n);
    }
    { // 9: DespesaSemLicitacao is written before DespesaComLicitacao
        const auto r = l.Get_EmissaoEmpenho().Add();
        programa(r);
        // Here the field is ClassificacaoDespesa and the code ends in 99, while records 7 and 8
        // use ClassificacaoEconomicaDespesa with a code ending in 00. The names are not
        // interchangeable between record types.
        r.Set_ClassificacaoDespesa(u"33903099"_s);
        fonte(r);
        // Set by hand and not through empenho, which would fill the budget entity a second time
        // after programa.
        r.Get_NumeroEmpenho().Set_Numero(u"321"_s);
        r.Get_NumeroEmpenho().Set_Ano(u"2017"_s);
        r.Set_TipoEmpenho(u"1"_s);
        credor(r.Get_Credor(), u"02"_s, u"12345678909"_s);
        r.Set_RegimeDespesa(u"1"_s);
        // Both the field for an expense without bidding and the group for one with bidding are
        // filled in the same record, so their relative order can be seen in the output.
        r.Set_DespesaSemLicitacao(u"9"_s);
        r.Get_DespesaComLicitacao().Set_CodigoComLicitacao(u"2"_s);
        r.Get_DespesaComLicitacao().Set_NumeroLicitacao(u"12/2017"_s);
        r.Set_DataEmissao(data(u"2017-05-11"));
        saldos(r, u"622130100"_s, ++n);
    }
    { // 10
        const auto r = l.Get_ReforcoEmpenho().Add();
        // Refers to commitment 321, issued in record 9, as does the annulment in record 11. Keep
        // the number in step if record 9 changes.
        empenho(r, u"321"_s);
        r.Set_DataEmissaoReforco(data(u"2017-05-12"));
        saldos(r, u"622130100"_s, ++n);
    }
    { // 11
        const auto r = l.Get_AnulacaoEmpenho().Add();
        empenho(r, u"321"_s);
        r.Set_DataEmissaoAnulacao(data(u"2017-05-13"));
        saldos(r, u"622130100"_s, ++n);
    }
    { // 12
        const auto r = l.Get_CronogramaDesembolsoMensal().Add();
        r.Set_Entidade(12345);
        // An expense group is a number here, while the classifications elsewhere in this document
        // are text.
        r.Set_GrupoDespesa(3);
        fonte(r);
        r.Set_Mes(5);
        saldos(r, u"821110000"_s, ++n);
    }
    { // 14
        const auto r = l.Get_VencimentoEmpenho().Add();
        empenho(r, u"322"_s);
        r.Set_DataVencimento(data(u"2017-05-30"));
        saldos(r, u"622130200"_s, ++n);
    }
    { // 15
        const auto r = l.Get_InscricaoRPNaoProcessado().Add();
        empenho(r, u"323"_s);
        // The only record date outside May 2017: the last day of the year before, as the record
        // enters a commitment left from an earlier year.
        r.Set_DataInscricao(data(u"2016-12-31"));
        saldos(r, u"631100000"_s, ++n);
    }
    { // 16
        const auto r = l.Get_PagamentoEmpenho().Add();
        empenho(r, u"324"_s);
        r.Set_DataPagamento(data(u"2017-05-20"));
        saldos(r, u"622130400"_s, ++n);
    }
    { // 17
        const auto r = l.Get_CancelamentoRP().Add();
        empenho(r, u"325"_s);
        r.Set_DataCancelamento(data(u"2017-05-21"));
        saldos(r, u"631900000"_s, ++n);
    }
    { // 18
        const auto r = l.Get_ArrecadacaoDiaria().Add();
        r.Set_Entidade(12345);
        r.Set_ClassificacaoEconomicaReceita(u"11120200"_s);
        fonte(r);
        // Month then day in one text, so "0515" is 15 May. As a number it would lose its leading
        // zero.
        r.Set_MesDia(u"0515"_s);
        saldos(r, u"621200000"_s, ++n);
    }
    { // 19
        const auto r = l.Get_ConcessaoAdiantamentos().Add();
        // Records 19, 20 and 21 share commitment 326 but name different kinds of creditor: "03",
        // "05" and "02". With the "01" used elsewhere, every branch of credor is taken in this
        // document.
        empenho(r, u"326"_s);
        r.Set_PeriodoAplicacao(30);
        r.Set_DataPagamento(data(u"2017-05-02"));
        credor(r.Get_Credor(), u"03"_s, u"778"_s);
        saldos(r, u"113110100"_s, ++n);
    }
    { // 20
        const auto r = l.Get_UtilizadoAdiantamentos().Add();
        empenho(r, u"326"_s);
        r.Set_DataPrestacaoContas(data(u"2017-05-25"));
        credor(r.Get_Credor(), u"05"_s, u"9001"_s);
        saldos(r, u"113110200"_s, ++n);
    }
    { // 21
        const auto r = l.Get_DevolucaoAdiantamentos().Add();
        empenho(r, u"326"_s);
        r.Set_DataDevolucao(data(u"2017-05-26"));
        credor(r.Get_Credor(), u"02"_s, u"12345678909"_s);
        saldos(r, u"113110300"_s, ++n);
    }
    // Fills the fields common to records 22, 23 and 24 and hands the date back unchanged. Used as
    // the argument of the date setter, it runs first, so the creditor and agreement number are set
    // before the date.
    const auto convenio = [&](const auto& r, const QDate& dia) {
        r.Set_Entidade(12345);
        credor(r.Get_Credor(), u"01"_s, u"12345678000195"_s);
        r.Get_NumeroConvenio().Set_Numero(u"7"_s);
        r.Get_NumeroConvenio().Set_Ano(u"2016"_s);
        return dia;
    };
    { // 22
        const auto r = l.Get_ConcessaoConvenios().Add();
        // The setter name is the only part that differs among the three agreement records, which
        // is why the call to convenio sits inside it.
        r.Set_DataConcessao(convenio(r, data(u"2017-05-03")));
        saldos(r, u"812110000"_s, ++n);
    }
    { // 23
        const auto r = l.Get_RecebimentoConvenios().Add();
        r.Set_DataRecebimento(convenio(r, data(u"2017-05-04")));
        saldos(r, u"812120000"_s, ++n);
    }
    { // 24
        const auto r = l.Get_QuitacaoConvenios().Add();
        r.Set_DataQuitacao(convenio(r, data(u"2017-05-05")));
        saldos(r, u"812130000"_s, ++n);
    }
    { // 25
        const auto r = l.Get_Contratos().Add();
        r.Set_Entidade(12345);
        credor(r.Get_Credor(), u"01"_s, u"12345678000195"_s);
        // Contract 15/2017 is the same one registered in section 6 of cadastrosFixture.
        r.Get_NumeroContrato().Set_Numero(u"15"_s);
        r.Get_NumeroContrato().Set_Ano(u"2017"_s);
        saldos(r, u"812310000"_s, ++n);
    }
    { // 26
        const auto r = l.Get_PreEmpenho().Add();
        programa(r);
        r.Set_ClassificacaoEconomicaDespesa(u"33903000"_s);
        fonte(r);
        r.Set_NumeroProcessoNoOrgao(u"145/2017"_s);
        r.Set_DataEmissao(data(u"2017-05-06"));
        saldos(r, u"622140000"_s, ++n);
    }
    { // 27
        const auto r = l.Get_DotacaoUtilizada().Add();
        programa(r);
        r.Set_ClassificacaoDespesa(u"33903099"_s);
        fonte(r);
        saldos(r, u"622120000"_s, ++n);
    }
    { // 28
        const auto r = l.Get_EmpenhoEmitido().Add();
        // Nothing but the commitment and the balances: the shortest of the commitment records.
        // Record 29 settles the same number, 327.
        empenho(r, u"327"_s);
        saldos(r, u"622130000"_s, ++n);
    }
    { // 29
        const auto r = l.Get_LiquidacaoEmpenho().Add();
        empenho(r, u"327"_s);
        r.Set_DataLiquidacao(data(u"2017-05-15"));
        saldos(r, u"622130300"_s, ++n);
    }
    { // 30
        const auto r = l.Get_OrgaoRecebedor().Add();
        r.Set_Entidade(12345);
        r.Set_Orgao(2);
        saldos(r, u"351120000"_s, ++n);
    }
    { // 31
        const auto r = l.Get_TransferenciaPrevidenciaria().Add();
        r.Set_Entidade(12345);
        // The same four fields that programa sets, but this record carries Entidade in place of
        // EntidadeOrcamentaria, so programa cannot be used.
        r.Set_Funcao(u"09"_s);
        r.Set_SubFuncao(u"272"_s);
        r.Set_Programa(u"0002"_s);
        r.Set_Acao(u"2002"_s);
        fonte(r);
        saldos(r, u"351220000"_s, ++n);
    }
    { // 32
        const auto r = l.Get_OrgaoConcessor().Add();
        // OrgaoConcessor is a record of its own here; in records 33 and 34 the same name is a
        // plain number field.
        r.Set_Entidade(12345);
        r.Set_Orgao(1);
        saldos(r, u"451120000"_s, ++n);
    }
    { // 33
        const auto r = l.Get_CronogramaTransferenciasFinanceiras().Add();
        r.Set_Entidade(12345);
        r.Set_OrgaoConcessor(1);
        r.Set_OrgaoRecebedor(2);
        fonte(r);
        r.Set_Mes(5);
        saldos(r, u"821210000"_s, ++n);
    }
    { // 34
        const auto r = l.Get_CronogramaTransferenciasPrevidenciarias().Add();
        r.Set_Entidade(12345);
        r.Set_OrgaoConcessor(1);
        r.Set_OrgaoRecebedor(3);
        fonte(r);
        // The contribution code is a number and the year it refers to is text, so the two setters
        // take different literals.
        r.Set_CodigoContribuicao(2);
        r.Set_ExercicioCompetencia(u"2017"_s);
        r.Set_Mes(5);
        saldos(r, u"821220000"_s, ++n);
    }
    { // 35
        const auto r = l.Get_AntecipacaoReceitaOrcamentaria().Add();
        r.Set_Entidade(12345);
        credor(r.Get_Credor(), u"01"_s, u"00360305000104"_s);
        fonte(r);
        r.Get_NumeroContrato().Set_Numero(u"3"_s);
        r.Get_NumeroContrato().Set_Ano(u"2017"_s);
        r.Set_Data(data(u"2017-05-31"));
        saldos(r, u"212110000"_s, ++n);
    }
    // The record handles end with their blocks; what they wrote lives on in doc, which is what the
    // caller gets.
    return doc;
}

// Builds a trial balance of three rows. As in contasCorrentesFixture, the month affects only the
// schema name and the descriptor.
layouts::balancete::DocumentoBalanceteContabilGeral balanceteFixture(int mes)
{
    namespace bc = layouts::balancete;
    auto doc = bc::NewBalanceteContabilGeral(layouts::balanceteContabilSchemaName(kAnoSchema, mes));
    const auto root = doc.root();
    descritor(root.Get_Descritor(), tipoDocumento(u"BALANCETE-CONJUNTO"_s, u"CONTA-CONTABIL"_s, mes), mes);
    // Account 111110100 appears under entities 12345 and 23456, so account and entity together
    // identify a row; the account alone does not. The final balance is text so that cents can be
    // written exactly.
    const struct {
        const char16_t* conta;
        int entidade;
        const char* final;
    } rows[] = {{u"111110100", 12345, "1500.00"}, {u"621200000", 12345, "0.00"}, {u"111110100", 23456, "12.30"}};
    for (const auto& row : rows) {
        const auto m = root.Get_MovimentoMensal().Add();
        m.Get_CodigoContabil().Set_ContaContabil(QString::fromUtf16(row.conta));
        m.Get_CodigoContabil().Set_EntidadeCtb(row.entidade);
        const auto v = m.Get_MovimentoContabil();
        // Every row has the same movement. For a debit balance, 1000 + 750 - 250 gives the 1500.00
        // of the first row; the other two final balances are simply set, to show a zero and an
        // amount with cents.
        v.Set_SaldoInicial(Money::fromUnits(1000));
        v.Set_NatInicial(u"D"_s);
        v.Set_MovimentoCredito(Money::fromUnits(250));
        v.Set_MovimentoDebito(Money::fromUnits(750));
        v.Set_SaldoFinal(valor(row.final));
        v.Set_NatFinal(u"D"_s);
    }
    return doc;
}

// Builds a registration document with eight sections, at least one record in each. There is no
// month: the schema name depends on the year only. The agreement, contract and commitment numbers
// repeat across sections and must be changed together.
layouts::cadastroscontabeis::DocumentoCadastrosContabeis cadastrosFixture()
{
    namespace cad = layouts::cadastroscontabeis;
    auto doc = cad::NewCadastrosContabeis(layouts::cadastrosContabeisSchemaName(kAnoSchema));
    const auto root = doc.root();
    const auto d = root.Get_Descritor();
    // The year is a number here and no month is set, so the shared descritor helper does not fit.
    d.Set_AnoExercicio(2017);
    d.Set_TipoDocumento(u"CADASTROS-CONTABEIS"_s);
    d.Set_Entidade(12345);
    d.Set_Municipio(u"6291"_s);
    d.Set_DataCriacaoXML(kCriacao);
    const auto lista = root.Get_ListaCadastros();
    // Every record of this document is an inclusion; changes and removals are not covered.
    const QString inclusao = u"INCLUSAO"_s;

    { // section 1
        const auto c = lista.Get_CodigoAplicacao().Add();
        c.Set_CodigoAplicacaoFixo(110);
        c.Set_CodigoAplicacaoVariavel(0);
        c.Set_CodigoAplicacaoFixoFUNDEB(0);
        c.Set_CodigoAplicacaoVariavelFUNDEB(0);
        c.Set_NomeCodigoAplicacao(u"GERAL"_s);
        c.Set_OperacaoCadastro(inclusao);
    }
    { // section 2
        const auto b = lista.Get_DomicilioBancario().Add();
        b.Set_CodigoBanco(u"001"_s);
        b.Set_CodigoAgencia(u"0123"_s);
        b.Set_DVCodigoAgencia(u"4"_s);
        b.Set_NomeAgencia(u"CENTRO"_s);
        // Written without the zero padding used for the same account in contasCorrentesFixture
        // ("0000056789").
        b.Set_ContaCorrente(u"56789"_s);
        b.Set_DVContaCorrente(u"X"_s);
        b.Set_TipoContaCorrente(1);
        b.Set_NomeContaCorrente(u"MOVIMENTO GERAL"_s);
        b.Set_CodigoFonteRecursos(u"01"_s);
        b.Set_CodigoAplicacao(u"1100000"_s);
        b.Set_OperacaoCadastro(inclusao);
    }
    { // section 3: a creditor, then a generic registration, in row order
        const auto c = lista.Get_CredorFornecedorDevedor().Add();
        // Set field by field because credor accepts only the identification type of the
        // contascorrentes layout.
        c.Get_Identificacao().Get_CNPJ().Set_Tipo(u"01"_s);
        c.Get_Identificacao().Get_CNPJ().Set_Numero(u"12345678000195"_s);
        // The ampersand and angle brackets must be escaped in the written XML, and the accents in
        // the address below must survive the output encoding. Plain text here would lose both
        // checks.
        c.Set_Nome(u"Silva & Filhos <Materiais> Ltda"_s);
        const auto e = c.Get_Endereco();
        e.Set_Logradouro(u"Rua São João, 100"_s);
        e.Set_Bairro(u"Centro"_s);
        e.Set_Cidade(u"Araçatuba"_s);
        e.Set_UF(u"SP"_s);
        e.Set_CEP(u"16010000"_s);
        c.Get_Telefone().Set_DDD(u"18"_s);
        c.Get_Telefone().Set_Numero(u"36210000"_s);
        c.Set_Fornecimento(u"SILVA & FILHOS MATERIAIS LTDA"_s);
        // Accounts are a list inside the creditor, so each one is added and not merely fetched.
        const auto conta = c.Get_ContaCorrente().Add();
        conta.Set_Banco(u"104"_s);
        conta.Set_Agencia(u"0321"_s);
        conta.Set_DVAgencia(u"0"_s);
        conta.Set_ContaCorrente(u"1234"_s);
        conta.Set_DVContaCorrente(u"5"_s);
        c.Set_OperacaoCadastro(inclusao);

        const auto g = lista.Get_InscricaoGenerica().Add();
        g.Get_InscricaoGenerica().Set_Tipo(u"07"_s);
        g.Get_InscricaoGenerica().Set_Numero(u"998877"_s);
        g.Set_Nome(u"FOLHA DE PAGAMENTO"_s);
        g.Set_OperacaoCadastro(inclusao);

        // Comes after the generic registration: in row order it is third, whereas grouping by kind
        // would make it second. It also has no address, telephone or account, which shows a
        // creditor without those parts.
        const auto p = lista.Get_CredorFornecedorDevedor().Add();
        p.Get_Identificacao().Get_CPF().Set_Tipo(u"02"_s);
        p.Get_Identificacao().Get_CPF().Set_Numero(u"12345678909"_s);
        p.Set_Nome(u"JOSE DA SILVA"_s);
        p.Set_Fornecimento(u"JOSE DA SILVA"_s);
        p.Set_OperacaoCadastro(inclusao);
    }
    { // section 4
        const auto h = lista.Get_HistoricoEmpenho().Add();
        // Commitment 321, contract 15/2017 and process 145/2017 also occur in
        // contasCorrentesFixture. The years are numbers in this layout and text in that one.
        h.Get_NumeroEmpenho().Set_Numero(u"321"_s);
        h.Get_NumeroEmpenho().Set_Ano(2017);
        h.Set_UnidadeOrcamentaria(1);
        h.Set_UnidadeExecutora(3);
        h.Get_NumeroContrato().Set_Numero(u"15"_s);
        h.Get_NumeroContrato().Set_Ano(2017);
        h.Set_NumeroProcessoNoOrgao(u"145/2017"_s);
        h.Set_Historico(u"AQUISIÇÃO DE MATERIAL DE ESCRITÓRIO"_s);
        h.Set_OperacaoCadastro(inclusao);
    }
    { // section 5
        const auto c = lista.Get_ConvenioInicial().Add();
        // Agreement 7/2016 is the one amended in section 7.
        c.Get_Numero().Set_Numero(u"7"_s);
        c.Get_Numero().Set_Ano(2016);
        c.Set_TipoConvenio(u"1"_s);
        c.Set_OrgaoConcedente(u"MINISTERIO DA SAUDE"_s);
        c.Set_FonteRecursos(u"05"_s);
        c.Set_CodigoAplicacao(u"3100000"_s);
        // The favoured party uses the generic identification, so this document has CNPJ, CPF and
        // generic forms.
        c.Get_IdentificacaoFavorecido().Get_InscricaoGenerica().Set_Tipo(u"04"_s);
        c.Get_IdentificacaoFavorecido().Get_InscricaoGenerica().Set_Numero(u"5544"_s);
        c.Get_Legislacao().Set_Tipo(2);
        c.Get_Legislacao().Set_Numero(u"3321"_s);
        c.Set_NumeroProcessoNoOrgao(u"88/2016"_s);
        c.Set_DataAssinatura(data(u"2016-03-01"));
        c.Set_DataTermino(data(u"2018-02-28"));
        c.Set_Objeto(u"CONSTRUÇÃO DE UNIDADE BÁSICA DE SAÚDE"_s);
        c.Set_ValorConvenioInicial(valor("250000.00"));
        c.Set_OperacaoCadastro(inclusao);
    }
    { // section 6
        const auto c = lista.Get_ContratoInicial().Add();
        // Section 4 refers to this contract and section 8 amends it, both by number 15 and year
        // 2017.
        c.Get_Numero().Set_Numero(u"15"_s);
        c.Get_Numero().Set_Ano(2017);
        c.Set_TipoContratacao(1);
        c.Get_IdentificacaoContratado().Get_CNPJ().Set_Tipo(u"01"_s);
        c.Get_IdentificacaoContratado().Get_CNPJ().Set_Numero(u"12345678000195"_s);
        c.Set_NumeroProcessoNoOrgao(u"145/2017"_s);
        c.Set_Objeto(u"FORNECIMENTO DE MATERIAL"_s);
        // A zero guarantee is set explicitly, which is not the same as leaving the field out.
        c.Set_ValorGarantia(valor("0.00"));
        c.Set_DataAssinatura(data(u"2017-05-02"));
        c.Set_DataTermino(data(u"2017-12-31"));
        c.Set_ValorContratoInicial(valor("48000.00"));
        c.Get_DespesaComLicitacao().Set_CodigoComLicitacao(u"2"_s);
        c.Get_DespesaComLicitacao().Set_NumeroLicitacao(u"12/2017"_s);
        c.Set_OperacaoCadastro(inclusao);
    }
    { // section 7
        const auto t = lista.Get_TermosAditivosConvenio().Add();
        t.Set_NumeroTermo(u"1"_s);
        t.Set_AnoEmissao(2017);
        t.Get_NumeroConvenio().Set_Numero(u"7"_s);
        t.Get_NumeroConvenio().Set_Ano(2016);
        t.Set_DescricaoAlteracao(u"PRORROGAÇÃO DE PRAZO"_s);
        t.Set_DataAssinatura(data(u"2017-05-09"));
        t.Set_ValorTermoAditivoConvenio(valor("0.00"));
        t.Set_OperacaoCadastro(inclusao);
    }
    { // section 8
        const auto t = lista.Get_TermosAditivosContrato().Add();
        t.Set_NumeroTermo(u"1"_s);
        t.Set_AnoEmissao(2017);
        t.Get_NumeroContrato().Set_Numero(u"15"_s);
        t.Get_NumeroContrato().Set_Ano(2017);
        t.Set_DescricaoAlteracao(u"ACRÉSCIMO DE 25%"_s);
        t.Set_DataAssinatura(data(u"2017-05-29"));
        // The only negative amount in this document, so it is the one that shows how a sign is
        // written.
        t.Set_ValorTermoAditivoContrato(valor("-1200.00"));
        t.Set_OperacaoCadastro(inclusao);
    }
    return doc;
}

// Builds two bank reconciliations, one with adjustments and one without. The schema name and the
// month, 5, are fixed, so the fixture takes no argument.
layouts::conciliacoes::DocumentoConciliacoesBancarias conciliacaoFixture()
{
    namespace cb = layouts::conciliacoes;
    auto doc = cb::NewConciliacoesBancarias(u"AUDESP_CONCILIACOESBANCARIASMENSAIS_2017_A"_s);
    const auto root = doc.root();
    descritor(root.Get_Descritor(), u"Conciliações Bancárias Mensais"_s, 5);
    // The text for having nothing to declare is set beside two reconciliations, so the document
    // carries both at once.
    root.Set_DeclaracaoNegativa(u"Nenhum dado a declarar"_s);

    const auto c = root.Get_Conciliacao().Add();
    const auto conta = c.Get_DomicilioBancario();
    conta.Set_Banco(u"001"_s);
    conta.Set_Agencia(u"0123"_s);
    conta.Set_DVAgencia(u"4"_s);
    conta.Set_ContaCorrente(u"56789"_s);
    conta.Set_DVContaCorrente(u"X"_s);
    c.Set_SaldoBanco(valor("10500.00"));
    c.Set_SaldoContabil(valor("10000.00"));
    // The item date is the last day of the month for each adjustment. The lambda needs no capture,
    // since data and valor are functions of this file.
    const auto item = [](const cb::TXMLEventoAjuste_tList& list, const QString& historico, const char* quantia) {
        const auto e = list.Add();
        e.Set_Historico(historico);
        e.Set_Data(data(u"2017-05-31"));
        e.Set_Valor(valor(quantia));
    };
    // The four adjustments explain the gap between the balances: 10000.00 in the books + 700.00 -
    // 200.00 + 0.50 - 0.50 = 10500.00 at the bank. Change one amount and the others must follow.
    item(c.Get_ValoresCredContabNaoBanco(), u"CHEQUE 1001 NAO COMPENSADO"_s, "700.00");
    item(c.Get_ValoresDebContabNaoBanco(), u"DEPOSITO NAO CREDITADO"_s, "200.00");
    item(c.Get_ValoresCredBancoNaoContab(), u"RENDIMENTO APLICACAO"_s, "0.50");
    item(c.Get_ValoresDebBancoNaoContab(), u"TARIFA BANCARIA"_s, "0.50");

    // Zero balances and no adjustment lists touched, which shows the shortest reconciliation.
    const auto s = root.Get_Conciliacao().Add();
    s.Get_DomicilioBancario().Set_Banco(u"104"_s);
    s.Get_DomicilioBancario().Set_Agencia(u"0321"_s);
    s.Get_DomicilioBancario().Set_DVAgencia(u"0"_s);
    s.Get_DomicilioBancario().Set_ContaCorrente(u"1234"_s);
    s.Get_DomicilioBancario().Set_DVContaCorrente(u"5"_s);
    s.Set_SaldoBanco(valor("0.00"));
    s.Set_SaldoContabil(valor("0.00"));
    return doc;
}

// Builds one fund registration and one change of registration, both filled by the same lambda.
layouts::cadastrofundos::DocumentoCadastrosFundosInvestimento cadastroFundosFixture()
{
    namespace cf = layouts::cadastrofundos;
    auto doc = cf::NewCadastrosFundosInvestimento(u"AUDESP_CADASTRO_FUNDOS_INVESTIMENTO_2017_A"_s);
    const auto root = doc.root();
    const auto d = root.Get_Descritor();
    d.Set_AnoExercicio(2017);
    d.Set_TipoDocumento(u"Cadastro de Fundos de Investimento"_s);
    d.Set_Entidade(12345);
    d.Set_Municipio(u"6291"_s);
    d.Set_DataCriacaoXML(kCriacao);
    d.Set_MesExercicio(5);

    const auto cnpj = [](const cf::TXMLCNPJ_t_gen& c, const QString& numero) {
        c.Set_Tipo(u"01"_s);
        c.Set_Numero(numero);
    };
    // Generic because the registration and the change are separate lists; it relies on both record
    // types having the same fields. With consultoria false the advisor's part is never fetched, so
    // the second record stands without it.
    const auto fill = [&](const auto& f, quint32 codigo, bool consultoria) {
        f.Set_Codigo(codigo);
        cnpj(f.Get_Custodiante().Get_CNPJCustodiante(), u"11111111000191"_s);
        f.Get_Custodiante().Set_NomeCustodiante(u"BANCO CUSTODIANTE S.A."_s);
        f.Get_Custodiante().Set_TotalPatrimonioCustodiante(valor("1000000000.00"));
        // The largest 32-bit unsigned value: passed through a signed 32-bit integer it would come
        // out as -1.
        f.Get_Custodiante().Set_TempoAtuacaoCustodiante(4294967295u);
        cnpj(f.Get_Corretora().Get_CNPJCorretora(), u"22222222000191"_s);
        f.Get_Corretora().Set_NomeCorretora(u"CORRETORA & CIA"_s);
        f.Get_Corretora().Set_TempoAtuacaoCorretora(12);
        if (consultoria) {
            cnpj(f.Get_Consultoria().Get_CNPJConsultoria(), u"33333333000191"_s);
            f.Get_Consultoria().Set_NomeConsultoria(u"CONSULTORIA ALFA"_s);
            f.Get_Consultoria().Set_TempoAtuacaoConsultoria(5);
        }
        // The manager gets both a CPF and a CNPJ, so the two appear together in one record.
        f.Get_Gestor().Get_CPFGestor().Set_Tipo(u"02"_s);
        f.Get_Gestor().Get_CPFGestor().Set_Numero(u"12345678909"_s);
        cnpj(f.Get_Gestor().Get_CNPJGestor(), u"44444444000191"_s);
        f.Get_Gestor().Set_NomeGestor(u"GESTORA BETA"_s);
        f.Get_Gestor().Set_TotalPatrimonioGestor(valor("5000000.00"));
        f.Get_Gestor().Set_TempoAtuacaoGestor(8);
        cnpj(f.Get_Administradora().Get_CNPJAdministradora(), u"55555555000191"_s);
        f.Get_Administradora().Set_NomeAdministradora(u"ADMINISTRADORA GAMA"_s);
        f.Get_Administradora().Set_TotalPatrimonioAdministradora(valor("7000000.00"));
        f.Get_Administradora().Set_TempoAtuacaoAdministradora(20);
        cnpj(f.Get_Distribuidor().Get_CNPJDistribuidor(), u"66666666000191"_s);
        f.Get_Distribuidor().Set_NomeDistribuidor(u"DISTRIBUIDORA DELTA"_s);
        f.Get_Distribuidor().Set_TempoAtuacaoDistribuidor(3);
        cnpj(f.Get_Fundo().Get_CNPJFundo(), u"77777777000191"_s);
        f.Get_Fundo().Set_SELIC(1);
        f.Get_Fundo().Set_Imovel(u"N"_s);
        f.Get_Fundo().Set_NomeFundo(u"FUNDO RENDA FIXA PREVIDENCIÁRIO"_s);
        f.Set_RendaFixa(1);
        f.Set_RendaVariavel(0);
        f.Set_Imoveis(0);
        f.Set_LimitePercentualCMN(valor("100.00"));
        f.Set_PercentualInvestido(valor("35.50"));
        f.Set_PercentualAutorizado(valor("40.00"));
        f.Set_PatrimonioLiquido(valor("3500000.00"));
        f.Set_QuantidadeCotistas(4294967295u);
        // The redemption term is given in all its forms at once: days, years, a date and the
        // indefinite flag.
        f.Set_PrazoResgateDias(1);
        f.Set_PrazoResgateAnos(0);
        f.Set_PrazoResgateData(data(u"2017-05-02"));
        f.Set_PrazoResgateIndefinido(u"N"_s);
        f.Set_DataAplicacaoInicial(data(u"2015-01-05"));
        f.Set_ValorAplicacaoInicial(valor("100000.00"));
        // Share quantities and unit values are text with six decimals, unlike the amounts around
        // them, which go through valor.
        f.Set_QuantidadeInicialCotas(u"1000.000000"_s);
        f.Set_ValorInicialUnitarioCota(u"100.000000"_s);
        f.Set_Observacao(u""_s);
    };
    fill(root.Get_CadastroFundoInvestimento().Add(), 1, true);
    // The change uses the largest 32-bit code where the registration uses 1, and leaves the
    // advisor out.
    fill(root.Get_AlteracaoCadastroFundoInvestimento().Add(), 4294967295u, false);
    return doc;
}

// Builds the monthly movement of two funds that differ in code, number of holders and note; all
// other values are equal.
layouts::fundos::DocumentoFundosInvestimento movimentoFundosFixture()
{
    namespace fi = layouts::fundos;
    auto doc = fi::NewFundosInvestimento(u"AUDESP_FUNDOS_INVESTIMENTO_2017_A"_s);
    const auto root = doc.root();
    const auto d = root.Get_Descritor();
    d.Set_AnoExercicio(2017);
    d.Set_TipoDocumento(u"Fundos de Investimento"_s);
    d.Set_Entidade(12345);
    d.Set_Municipio(u"6291"_s);
    d.Set_DataCriacaoXML(kCriacao);
    d.Set_MesExercicio(5);
    for (quint32 codigo : {1u, 2u}) {
        const auto f = root.Get_FundoInvestimento().Add();
        f.Set_Codigo(codigo);
        f.Set_PercentualInvestido(valor("35.50"));
        f.Set_Resgate(valor("0.00"));
        f.Set_Reinvestimento(valor("1200.00"));
        f.Set_RendimentonoPeriodo(valor("1234.56"));
        f.Set_RendimentoTotal(valor("15000.00"));
        // Agrees with the shares below: 1000.000000 shares at 116.234560 make 116234.56.
        f.Set_Saldo(valor("116234.56"));
        f.Set_NumeroDocumentoAPR(u"APR-0005/2017"_s);
        f.Set_ValueatRisk(valor("1.25"));
        // Volatility is text in this layout although the value at risk just above is an amount.
        f.Set_Volatilidade(u"0.80"_s);
        f.Set_FatoRelevante(u"N"_s);
        f.Set_Provisionamento(valor("350.00"));
        f.Set_QuantidadeCotas(u"1000.000000"_s);
        f.Set_ValorUnitarioCota(u"116.234560"_s);
        // Gives 100 holders for fund 1 and 200 for fund 2.
        f.Set_QuantidadeCotistas(codigo * 100);
        f.Set_PatrimonioLiquido(valor("3500000.00"));
        // Fund 1 has a note with accents and fund 2 a null string, so both cases reach the setter.
        f.Set_Observacao(codigo == 1 ? u"Sem observações"_s : QString());
    }
    return doc;
}

} // namespace voxa::test
