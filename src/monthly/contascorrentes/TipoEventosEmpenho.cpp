// Types 10, 11, 14, 15, 16 and 17: the accounts that follow a commitment
// (empenho) through its reinforcement, annulment, due date, registration as
// an unprocessed payable, payment and the payable's cancellation. One
// family: one key (budget entity, commitment number and year, the event's
// date, account), one set of checks, and a member table of what differs.
#include "monthly/contascorrentes/Tipos.h"

#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/Orcamento.h"

#include <array>
#include <memory>

namespace voxa::monthly::contascorrentes {

namespace eventosempenho {

// What a movement row without its commitment number (NDOC NULL or '')
// becomes. A number of blanks only is staged and reported like any other
// empty value.
enum class SemDocumento {
    Estagia,          // staged, with the NDOC message
    DescartaComAviso, // one error line, not staged; one warning after the type
    Descarta,         // one error line, not staged
};

// How the balance reports identify a row.
enum class FormaChave {
    OrgaoPrimeiro,   // "<ORGAO>, UO: ..., EMPENHO: ..."
    EmpenhoPrimeiro, // "<NUMERO>/<ANO>, ORGÃO: ..."
    Vencimento,      // the due-date type's own reports
};

// One row of the table below. Designated initializers must follow the order of declaration, so
// moving a field here means moving it in each entry that sets it.
struct Membro {
    int numero;
    const char* tagErro;
    const char* legenda;
    const char* prefixoLinha;
    const char* prefixoAnoData; // the ANO_DOC and DATA_XML messages
    // The staging column for the event's date, while elementoData names the element written to the
    // output. On the diário side the date is DATA_XML for all six types.
    const char* colunaData;
    const char* elementoData;
    const char* rotuloData; // step 1
    // Items in commitment-number order (the 10-11 column order), else by
    // commitment year, then number.
    bool empenhoPrimeiro;
    // Chooses between the two Pergunta values in descreve; only type 11 sets it.
    bool perguntaAntesDoDetalhamento;
    // Types 14 and 15 drop a row without a commitment number; the other four stage it with an
    // error.
    SemDocumento semDocumento;
    FormaChave forma;
    MensagensSaldo mensagens;              // unused by the due-date type
    const char* rotuloOrgao = nullptr;     // EmpenhoPrimeiro: ", ORGÃO: "
    const char* rotuloUO = nullptr;        // EmpenhoPrimeiro: ", UO: "
    const char* rotuloDataChave = nullptr; // EmpenhoPrimeiro: ", DATA DE PAGAMENTO: "
    const char* mensagemGravacao;
    // The payable's entity check of the isolated run (see verificaEntidade).
    bool verificaEntidade = false;
};

// The closures made in descreve point into this table, so its entries must stay at a fixed address
// for the whole run. tipoEventoEmpenho finds a type by its numero, so the order of the entries
// does not affect the lookup.
const Membro kMembros[] = {
    {.numero = 10,
     .tagErro = "(10)REFORCOEMPENHO",
     .legenda = "(10)ReforçoEmpenho",
     .prefixoLinha = "(10)REFORÇOEMPENHO - ERRO: ",
     .prefixoAnoData = "(10)REFORÇOEMPENHO - ERRO: ",
     .colunaData = "DATAEMISSAOREFORCO",
     .elementoData = "DataEmissaoReforco",
     .rotuloData = "Data de Emissão",
     .empenhoPrimeiro = true,
     .perguntaAntesDoDetalhamento = false,
     .semDocumento = SemDocumento::Estagia,
     .forma = FormaChave::OrgaoPrimeiro,
     .mensagens = {"REFORCOEMPENHO(10): REFORÇO >= ORGÃO: ", "REFORCOEMPENHO(10): REFORÇO >= ORGÃO: ",
                   "REFORCOEMPENHO(10): SALDO DO XML ANTERIOR (", "PARA O REFORÇO >= ORGÃO: "},
     .mensagemGravacao =
         "REFORÇOEMPENHO(10): ERRO AO GRAVAR A TABELA DE REFORÇO DE EMPENHO (ADP_CCR_REFORCOEMPENHO)!"},
    {.numero = 11,
     .tagErro = "(11)ANULACAOEMPENHO",
     .legenda = "(11)AnulaçãoEmpenho",
     .prefixoLinha = "(11)ANULAÇÃOEMPENHO - ERRO: ",
     .prefixoAnoData = "(11)ANULAÇÃOEMPENHO - ERRO: ",
     .colunaData = "DATAEMISSAOANULACAO",
     .elementoData = "DataEmissaoAnulacao",
     .rotuloData = "Data de Emissão",
     .empenhoPrimeiro = true,
     .perguntaAntesDoDetalhamento = true,
     .semDocumento = SemDocumento::Estagia,
     .forma = FormaChave::OrgaoPrimeiro,
     .mensagens = {"ANULACAOEMPENHO(11): ANULAÇÃO >= ORGÃO: ", "ANULACAOEMPENHO(11): ANULAÇÃO >= ORGÃO: ",
                   "ANULACAOEMPENHO(11): SALDO DO XML ANTERIOR (", "PARA A ANULAÇÃO >= ORGÃO: "},
     .mensagemGravacao =
         "ANULACAOEMPENHO(11): ERRO AO GRAVAR A TABELA DE ANULAÇÃO DE EMPENHO (ADP_CCR_ANULACAOEMPENHO)!"},
    {.numero = 14,
     .tagErro = "(14)VENCIMENTOEMPENHO",
     .legenda = "(14)VencimentoEmpenho",
     .prefixoLinha = "(14)VENCIMENTOEMPENHO - ERRO: ",
     .prefixoAnoData = "(14)VENCIMENTOEMPENHO - ERRO: ",
     .colunaData = "DATAVENCIMENTO",
     .elementoData = "DataVencimento",
     .rotuloData = "Data de Vencimento",
     .empenhoPrimeiro = false,
     .perguntaAntesDoDetalhamento = false,
     .semDocumento = SemDocumento::DescartaComAviso,
     .forma = FormaChave::Vencimento,
     .mensagens = {},
     .mensagemGravacao = "VENCIMENTOEMPENHO (14): ERRO AO GRAVAR A TABELA DE VENCIMENTO DE EMPENHO "
                         "(ADP_CCR_VENCIMENTOEMPENHO)!"},
    {.numero = 15,
     .tagErro = "(15)INSCRICAORPNAOPROCESSADO",
     .legenda = "(15)InscricaoRPNaoProcessado",
     .prefixoLinha = "(15)INSCRICAORPNAOPROCESSADO - ERRO: ",
     .prefixoAnoData = "(15)INSCRICAORPNAOPROCESSADO - ERRO: ",
     .colunaData = "DATAINSCRICAO",
     .elementoData = "DataInscricao",
     .rotuloData = "Data de Inscrição",
     .empenhoPrimeiro = false,
     .perguntaAntesDoDetalhamento = false,
     .semDocumento = SemDocumento::Descarta,
     .forma = FormaChave::EmpenhoPrimeiro,
     .mensagens = {"INSCRICAORPNAOPROCESSADO(15): EMPENHO DE RESTOS >= NUMERO: ",
                   "INSCRICAORPNAOPROCESSADO(15): EMPENHO DE RESTOS >= NUMERO: ",
                   "INSCRICAORPNAOPROCESSADO(15): SALDO DO XML ANTERIOR (",
                   "PARA O EMPENHO DE RESTOS >= NUMERO: "},
     .rotuloOrgao = ", ORGAO: ",
     .rotuloUO = ", UO",
     .rotuloDataChave = ", DATA DE INSCRIÇÃO: ",
     .mensagemGravacao =
         "INSCRICAORPNAOPROCESSADO(15): ERRO AO GRAVAR A TABELA DE INSCRIÇÃO DE RESTOS À PAGAR NÃO "
         "PROCESSADOS (ADP_CCR_RPNPROCESSADO)!",
     .verificaEntidade = true},
    {.numero = 16,
     .tagErro = "(16)PAGAMENTOEMPENHO",
     .legenda = "(16)PagamentoEmpenho",
     .prefixoLinha = "(16)PAGAMENTOEMPENHO - ERRO: ",
     .prefixoAnoData = "(16)PAGAMENTOEMPENHO - ERRO: ",
     .colunaData = "DATAPAGAMENTO",
     .elementoData = "DataPagamento",
     .rotuloData = "Data de Pagamento",
     .empenhoPrimeiro = false,
     .perguntaAntesDoDetalhamento = false,
     .semDocumento = SemDocumento::Estagia,
     .forma = FormaChave::EmpenhoPrimeiro,
     .mensagens = {"PAGAMENTOEMPENHO(16): EMPENHO >= NUMERO: ", "PAGAMENTOEMPENHO(16): EMPENHO >= NUMERO: ",
                   "PAGAMENTOEMPENHO(16): SALDO DO XML ANTERIOR (", "PARA O EMPENHO >= NUMERO: "},
     .rotuloOrgao = ", ORGÃO: ",
     .rotuloUO = ", UO: ",
     .rotuloDataChave = ", DATA DE PAGAMENTO: ",
     .mensagemGravacao =
         "PAGAMENTOEMPENHO(16): ERRO AO GRAVAR A TABELA DE PAGAMENTO DE EMPENHO (ADP_CCR_PAGEMPENHO)!"},
    {.numero = 17,
     .tagErro = "(17)CANCELAMENTORP",
     .legenda = "(17)CancelamentoRP",
     .prefixoLinha = "(17)CANCELAMENTORP - ERRO: ",
     .prefixoAnoData = "(17)CANCELAMENTORR - ERRO: ",
     .colunaData = "DATACANCELAMENTO",
     .elementoData = "DataCancelamento",
     .rotuloData = "Data de Cancelamento",
     .empenhoPrimeiro = false,
     .perguntaAntesDoDetalhamento = false,
     .semDocumento = SemDocumento::Estagia,
     .forma = FormaChave::EmpenhoPrimeiro,
     .mensagens = {"CANCELAMENTORP(17): EMPENHO >= NUMERO: ", "CANCELAMENTORP(17): EMPENHO >= NUMERO: ",
                   "CANCELAMENTORP(17): SALDO DO XML ANTERIOR (", "PARA O EMPENHO >= NUMERO: "},
     .rotuloOrgao = ", ORGÃO: ",
     .rotuloUO = ", UO: ",
     .rotuloDataChave = ", DATA DE CANCELAMENTO: ",
     .mensagemGravacao =
         "CANCELAMENTORP(17): ERRO AO GRAVAR A TABELA DE CANCELAMENTO DE RESTOS À PAGAR (ADP_CCR_CANCELRP)!"},
};

// The warning after a due-date run that left rows out.
const QString kAvisoSemDocumento = QStringLiteral(
    "Existem lançamentos de restos a pagar inscritos manualmente na abertura do diário, isso não é "
    "permitido! Verifique!");

// Given by type 14 for either value of the conselhoInversao argument; the other five types return
// an empty string there.
const QString kConselhoVencimento = QStringLiteral(
    "ENTRE NO MÓDULO ZAZUVA ZOZUR, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS "
    "<VENCIMENTO DE EMPENHO>\" E EFETUE OS DEVIDOS ACERTOS");

// Where each value sits in the diário key (the column order chooses the
// order of the items).
struct Posicoes {
    // Lets the functions below read either key layout by meaning instead of by a fixed index.
    int ndoc, ano, data, orgao, uo, ue, conta;
};
// These positions must match the chaveDiario lists in descreve, so change both together. If the
// key starts "15", "2024", ndoc 0 yields "15" and ano 1 yields "2024".
constexpr Posicoes kEmpenhoPrimeiro{0, 1, 2, 3, 4, 5, 6}; // NDOC, ANO_DOC, DATA_XML, ORGAO, UO, UE, BALCO
// With the year first, a key that starts "2024", "15" gives the same values through ndoc 1 and ano
// 0. Only the account keeps its place, 6, in both layouts.
constexpr Posicoes kAnoPrimeiro{1, 0, 5, 2, 3, 4, 6};     // ANO_DOC, NDOC, ORGAO, UO, UE, DATA_XML, BALCO

// Staged values: ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, the date, CONTACONTABIL.
enum { kOrg, kUo, kUe, kNum, kAno, kData, kConta };

// The table's texts carry accents, so they are decoded as UTF-8. Column and element names are
// plain ASCII, which is why fromLatin1 is enough for them elsewhere.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The common tail of the empty-field messages; the caller puts the type's prefix in front.
QString vazio(const char* campo) {
    return QStringLiteral("CAMPO \"") + QString::fromLatin1(campo) +
           QStringLiteral("\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!");
}

// Turns one diário key into the seven staged values, or drops the row. A dropped row returns an
// empty list, so a caller that needs to know must ask v.descartada() instead of looking at the
// values.
QStringList preparaLinha(const Membro& m, const Posicoes& p, const QStringList& chave, VerificacaoLinha& v) {
    const QString prefixo = s(m.prefixoLinha);
    const QString ndoc = chave.value(p.ndoc);
    // The test does not trim, on purpose of the rule stated at SemDocumento: in type 15 an NDOC of
    // "" is dropped here, while "  " goes on, gets the NDOC message below and is staged with an
    // empty number.
    if (m.semDocumento != SemDocumento::Estagia && ndoc.isEmpty()) {
        // Amounts without a commitment cannot be delivered: the row is left
        // out, and saying so keeps the month from passing as complete.
        v.erro(prefixo + vazio("NDOC") + QStringLiteral(" LANÇAMENTO NÃO GERADO (ANO: ") +
               chave.value(p.ano).trimmed() + QStringLiteral(", UO: ") + chave.value(p.uo).trimmed() +
               QStringLiteral(", UE: ") + chave.value(p.ue).trimmed() + QStringLiteral(", DATA: ") +
               chave.value(p.data) + QStringLiteral(", CONTA CONTABIL: ") + chave.value(p.conta).trimmed() +
               QStringLiteral(")"));
        // Marks the row in v; the type 14 counter and the type 15 entity check both read that mark
        // after this function returns.
        v.descartaLinha();
        return {};
    }
    // Runs only once the row is known to stay, so a dropped row does not also collect messages
    // about its budget entity.
    const EntidadeOrc e = resolveEntidade(v.cc.entidadeTexto, chave.value(p.orgao), chave.value(p.uo),
                                          chave.value(p.ue), prefixo, v);
    QString numero = ndoc;
    // A value of blanks only is reported and then replaced by a null string, so the padding does
    // not reach the staged row. The year and the date below follow the same pattern.
    if (numero.trimmed().isEmpty()) {
        v.erro(prefixo + vazio("NDOC"));
        numero = QString();
    }
    QString ano = chave.value(p.ano);
    if (ano.trimmed().isEmpty()) {
        // The year and the date take their prefix from prefixoAnoData, while the NDOC message
        // above uses prefixoLinha.
        v.erro(s(m.prefixoAnoData) + vazio("ANO_DOC"));
        ano = QString();
    }
    QString data = chave.value(p.data);
    if (data.trimmed().isEmpty()) {
        v.erro(s(m.prefixoAnoData) + vazio("DATA_XML"));
        data = QString();
    }
    // The order is that of colunasEstagio and of the kOrg to kConta indices. The account goes in
    // untrimmed; escreveItem trims it.
    return {e.orgao, e.uo, e.ue, numero, ano, data, chave.value(p.conta)};
}

// The isolated run of an entity not grouped by court code: a payable
// whose diário UG is not the run's entity is reported (and staged all the
// same). The diário UG joins the key; it holds one value in such a run.
void verificaEntidade(const Membro& m, const Posicoes& p, DescricaoTipo& t, const ContextoCC& cc) {
    const EscopoEntidades& e = cc.ctx.escopo;
    // For a set of entities, or one grouped by code, the description stays as it was: no UG in the
    // key and no comparison.
    if (e.conjunto() || e.agrupaPorCodigo) return;
    // Added at the end so that the positions in p stay valid. The key had seven columns, so UG
    // lands at index 7.
    t.chaveDiario.push_back("UG");
    const int ug = int(t.chaveDiario.size()) - 1;
    // The closure outlives this call, so p, ug and the entity's number are copied into it; only m,
    // a table entry, is held by reference. The number is kept as text because the key values it is
    // compared with are text.
    t.preparaLinha = [&m, p, ug, entidade = QString::number(e.entidade)](const QStringList& chave,
                                                                         VerificacaoLinha& v) {
        // Calls the shared function directly, so this closure replaces the one set in descreve
        // rather than wrapping it.
        QStringList valores = preparaLinha(m, p, chave, v);
        // A dropped row already has its error line and is skipped here. A mismatch only adds a
        // message: the values are returned either way. The comparison is of exact text, so padding
        // or a leading zero in the UG would count as a difference.
        if (!v.descartada() && chave.value(ug) != entidade)
            v.erro(QStringLiteral("ERRO:InscricaoRPNaoProcessado - MÓDULO CONTAS -  CODIGO LOCAL ") +
                   chave.value(p.uo) + QStringLiteral("  ") + chave.value(p.ue) +
                   QStringLiteral("  DO EMPENHO DE RESTOS A PAGAR NUMERO ") + chave.value(p.ndoc) +
                   QStringLiteral(" DE ") + chave.value(p.ano) + QStringLiteral(" NÃO PERTENCE A ENTIDADE ") +
                   chave.value(ug) +
                   QStringLiteral(" DEFINIDA NA FICHA DE RESTOS A PAGAR EM QUE O EMPENHO ESTÁ LANÇADO!"));
        return valores;
    };
}

// Builds the identification the balance reports show, from staged values. Two forms are readable
// text with a common ending; the due-date form is a packed list that instalaMensagensVencimento
// takes apart again.
QString textoChave(const Membro& m, const QString& entidade, const QStringList& v) {
    const QString cauda = QStringLiteral(", CONTA CONTABIL: ") + v.value(kConta) +
                          QStringLiteral(", ENTIDADE VOXA: ") + entidade;
    switch (m.forma) {
    case FormaChave::OrgaoPrimeiro:
        return v.value(kOrg) + QStringLiteral(", UO: ") + v.value(kUo) + QStringLiteral(", UE: ") +
               v.value(kUe) + QStringLiteral(", EMPENHO: ") + v.value(kNum) +
               QStringLiteral(", ANO EMPENHO: ") + v.value(kAno) + QStringLiteral(", DATA: ") +
               v.value(kData) + cauda;
    case FormaChave::EmpenhoPrimeiro:
        // With type 16, number 15 of 2024 in organ 1 gives "15/2024, ORGÃO: 1, UO: " and so on.
        // The three labels come from the table and are null in entries of the other forms, so a
        // new EmpenhoPrimeiro entry must set them.
        return v.value(kNum) + QLatin1Char('/') + v.value(kAno) + s(m.rotuloOrgao) + v.value(kOrg) +
               s(m.rotuloUO) + v.value(kUo) + QStringLiteral(", UE: ") + v.value(kUe) + s(m.rotuloDataChave) +
               v.value(kData) + cauda;
    case FormaChave::Vencimento:
        // The due-date reports place the values their own way: they get
        // them all, apart (see instalaMensagensVencimento).
        break;
    }
    // Only the due-date form gets here. The values are joined with the unit separator character,
    // which must not occur inside a value, or the later split would shift the fields. The entity
    // is not part of this form.
    return v.join(QChar(0x1f));
}

// Sets the three balance messages of the due-date type. Each receives the packed key from
// textoChave and reads it with the staged indices, so the two functions must change together.
void instalaMensagensVencimento(DescricaoTipo& d) {
    // Undoes the join in textoChave. Empty pieces are kept by split, so a row with no number still
    // has its date at kData and its account at kConta.
    const auto partes = [](const QString& chave) { return chave.split(QChar(0x1f)); };
    const auto empenho = [](const QStringList& v) {
        return QStringLiteral("VENCIMENTOEMPENHO (14): VENCIMENTO DO EMPENHO N.º ") + v.value(kNum) +
               QLatin1Char('/') + v.value(kAno);
    };
    const auto unidades = [](const QStringList& v) {
        return QStringLiteral(" ORGÃO:") + v.value(kOrg) + QStringLiteral(" UO:") + v.value(kUo) +
               QStringLiteral(" UE:") + v.value(kUe) + QStringLiteral(" VENCIMENTO ") + v.value(kData);
    };
    // The capture by value copies the small helper closures, which would otherwise be gone once
    // this function returns.
    d.mensagemInvertida = [=](const QString& chave, const QString& saldo) {
        const QStringList v = partes(chave);
        return empenho(v) + QStringLiteral(" CONTA CONTÁBIL: ") + v.value(kConta) + unidades(v) +
               QStringLiteral(" COM SALDO FINAL DE ") + saldo +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    // Names the commitment and its due date only. The account and the budget units are left out,
    // so rows that differ just in those give the same identification here.
    d.mensagemDiferente = [=](const QString& anterior, const QString& atual, const QString& chave) {
        const QStringList v = partes(chave);
        return QStringLiteral("VENCIMENTOEMPENHO (14): SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + atual +
               QStringLiteral(") >= EMPENHO N.º ") + v.value(kNum) + QLatin1Char('/') + v.value(kAno) +
               QStringLiteral(" VENCIMENTO ") + v.value(kData) + QLatin1Char('!');
    };
    // Gives the budget units and the date but not the account, which of the three messages only
    // the inverted one shows.
    d.mensagemNaoEncontrado = [=](const QString& chave, const QString& saldo) {
        const QStringList v = partes(chave);
        return empenho(v) + unidades(v) + QStringLiteral(" COM SALDO: ") + saldo +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
}

// Works on the raw diário key through p, unlike textoChave, which takes staged values. The date is
// printed as it comes; the other key fields are trimmed.
QString linhaDetalhe(const Posicoes& p, const QString& entidade, const QStringList& c, const QString& saldo) {
    return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
           c.value(p.conta).trimmed() + QStringLiteral("; EMPENHO: ") + c.value(p.ndoc).trimmed() +
           QStringLiteral("; ANO: ") + c.value(p.ano).trimmed() + QStringLiteral("; ORGÃO.: ") +
           c.value(p.orgao).trimmed() + QStringLiteral("; UO: ") + c.value(p.uo).trimmed() +
           QStringLiteral("; UE: ") + c.value(p.ue).trimmed() + QStringLiteral("; DATA: ") + c.value(p.data) +
           QStringLiteral(" == SALDO: ") + saldo;
}

// An integer column left empty reads as 0 in the file.
QString inteiroOuZero(const QString& t) {
    // Both "" and "  " become "0"; a value with content is returned unchanged, padding included.
    return t.trimmed().isEmpty() ? QStringLiteral("0") : t;
}

// Writes one staged row as an item. Only the three budget units fall back to 0; an empty number,
// year or date is passed on as staged, having been reported in preparaLinha.
void escreveItem(const Membro& m, SaidaItens& saida, const LinhaEstagiada& l) {
    const QStringList& v = l.valores;
    escreveEntidadeOrcamentaria(saida, inteiroOuZero(v.value(kOrg)), inteiroOuZero(v.value(kUo)),
                                inteiroOuZero(v.value(kUe)));
    saida.abre(QStringLiteral("NumeroEmpenho"));
    saida.valor(QStringLiteral("gen:Numero"), v.value(kNum));
    saida.valor(QStringLiteral("gen:Ano"), v.value(kAno));
    saida.fecha();
    // The element name is the part of the item that varies by type; its position, between the
    // commitment and the account, is the same for all six.
    saida.valor(QString::fromLatin1(m.elementoData), v.value(kData).trimmed());
    saida.valor(QStringLiteral("ContaContabil"), v.value(kConta).trimmed());
}

// Turns a table entry into the full description. The closures keep a reference to m, so it must be
// an entry of kMembros and not a temporary; p is a local and is copied.
DescricaoTipo descreve(const Membro& m) {
    const Posicoes p = m.empenhoPrimeiro ? kEmpenhoPrimeiro : kAnoPrimeiro;
    DescricaoTipo d;
    d.numero = m.numero;
    d.tagErro = m.tagErro;
    d.legenda = m.legenda;
    d.prefixoLinha = m.prefixoLinha;
    // Type 14 leaves mensagens empty in the table, so its prefix is given here.
    d.prefixoSaldo = m.mensagens.invertida ? m.mensagens.invertida : "VENCIMENTOEMPENHO (14): ";
    d.mensagemGravacao = m.mensagemGravacao;
    d.juncoes = juncoesEntidadeOrcamentaria();
    // The key's column order also decides the order of the items, and it must agree with the
    // Posicoes chosen above. A column moved here without its index would be read as another field.
    if (m.empenhoPrimeiro)
        d.chaveDiario = {"NDOC", "ANO_DOC", "DATA_XML", kOrgao, kUO, kUE, "BALCO"};
    else
        d.chaveDiario = {"ANO_DOC", "NDOC", kOrgao, kUO, kUE, "DATA_XML", "BALCO"};
    // BALCO is last in both layouts, so this is 6 either way.
    d.contaNaChave = p.conta;
    // The staged layout does not follow the key's order: it is the same for all six types except
    // for the name of the date column.
    d.colunasEstagio = {"ORGAO", "UO", "UE", "NUMEROEMPENHO", "ANOEMPENHO", m.colunaData, "CONTACONTABIL"};
    d.colunaConta = kConta;
    const ColunaObrigatoria orgao{"UG", "Orgão", kOrgao}, uo{"UO", "Unidade Orçamentária", kUO},
        ue{"UE", "Unidade Executora", kUE}, data{"DATA_XML", m.rotuloData}, ndoc{"NDOC", "Número do Empenho"},
        ano{"ANO_DOC", "Ano do Empenho"}, balco{"BALCO", "Código do Plano de Contas"},
        ug{"UG", "Unidade Gestora"};
    // The same eight columns in two orders: the account and UG lead the first list and close the
    // second. Keep both lists in step when a column is added.
    d.obrigatorias = {balco, ug, orgao, uo, ue, data, ndoc, ano};
    d.ordemMensagens = {orgao, uo, ue, data, ndoc, ano, balco, ug};

    d.preparaLinha = [&m, p](const QStringList& chave, VerificacaoLinha& v) {
        return preparaLinha(m, p, chave, v);
    };
    d.textoChave = [&m](const QString& entidade, const QStringList& v) { return textoChave(m, entidade, v); };
    d.linhaDetalhe = [p](const QString& entidade, const QStringList& c, const QString& saldo) {
        return linhaDetalhe(p, entidade, c, saldo);
    };
    d.escreveItem = [&m](SaidaItens& saida, const LinhaEstagiada& l, VerificacaoLinha&) {
        escreveItem(m, saida, l);
    };
    // Type 14 gets its own messages and advice. The others take the four texts from the table
    // through instala, which must not run for type 14 because its entry has none.
    if (m.forma == FormaChave::Vencimento) {
        instalaMensagensVencimento(d);
        d.conselhoInversao = [](bool) { return kConselhoVencimento; };
    } else {
        m.mensagens.instala(d);
        d.conselhoInversao = [](bool) { return QString(); }; // the asterisks alone
    }
    d.pergunta = m.perguntaAntesDoDetalhamento ? DescricaoTipo::Pergunta::AntesDoDetalhamento
                                               : DescricaoTipo::Pergunta::AntesDoEstagio;
    // ajustaAoContexto is a single slot that the next block also assigns, so an entry that set
    // both verificaEntidade and DescartaComAviso would keep only the second. In the table, type 15
    // uses the first and type 14 the second.
    if (m.verificaEntidade)
        d.ajustaAoContexto = [&m, p](const ContextoCC& cc, DescricaoTipo& t) {
            verificaEntidade(m, p, t, cc);
        };
    if (m.semDocumento == SemDocumento::DescartaComAviso) {
        // One warning for the run, after the type, however many rows.
        d.ajustaAoContexto = [](const ContextoCC&, DescricaoTipo& t) {
            // Each call starts a new count at zero. The shared pointer lets the two closures below
            // use the same number and keeps it alive for as long as either exists, even when they
            // are copied.
            auto semDocumento = std::make_shared<int>(0);
            // The current closure is copied into prepara before the new one replaces it. Reading
            // t.preparaLinha at call time instead would make the wrapper call itself.
            t.preparaLinha = [prepara = t.preparaLinha, semDocumento](const QStringList& chave,
                                                                      VerificacaoLinha& v) {
                QStringList valores = prepara(chave, v);
                // Must follow the call to prepara, since that call is what marks the row as
                // dropped.
                if (v.descartada()) ++*semDocumento;
                return valores;
            };
            // Three dropped rows leave the count at 3 and still show one dialog; a count of zero
            // shows none.
            t.aposGravar = [semDocumento](const ContextoCC&, TdmMensais& dm, VerificacaoLinha&) {
                if (*semDocumento > 0)
                    dm.MsgDialog(kAvisoSemDocumento, QStringLiteral("Atenção"), mb::ICONWARNING);
            };
        };
    }
    return d;
}

} // namespace eventosempenho

// Returns the description for one of the six numbers, or nullptr for another, such as 12, so the
// caller must test the result. The pointer refers to storage owned here that lasts for the whole
// program; it must not be deleted.
const DescricaoTipo* tipoEventoEmpenho(int numero) {
    // The array takes its size from the table, so a new entry in kMembros is picked up without a
    // change here. It is filled once, on the first call.
    static const std::array<DescricaoTipo, std::size(eventosempenho::kMembros)> tipos = [] {
        std::array<DescricaoTipo, std::size(eventosempenho::kMembros)> t;
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = eventosempenho::descreve(eventosempenho::kMembros[i]);
        return t;
    }();
    for (const DescricaoTipo& d : tipos)
        if (d.numero == numero) return &d;
    return nullptr;
}

} // namespace voxa::monthly::contascorrentes
