// Types 28 and 29, EmpenhoEmitido and LiquidacaoEmpenho: the balances of the
// commitment-issued and liquidation accounts by budget entity and commitment
// (number and year, as the diário gives them); the liquidation adds its date.
// Both ask the cancel question before every row.
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/TextosCC.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

namespace empenholiquidacao {

// Diário key: BALCO, NDOC, ANO_DOC, organ, UO, UE (type 29 then DATA_XML).
enum Chave { kBalco, kNdoc, kAnoDoc, kOrg, kUo, kUe, kData };
// Staged: ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO (type 29 then
// DATALIQUIDACAO), CONTACONTABIL.
enum Estagio { eOrgao, eUo, eUe, eNumero, eAno, eData };

// What tells the two types apart inside this family. The functions below take it by reference, and
// the closures built in descricao keep that reference, so an instance must outlive the description
// made from it; the two constants that follow live as long as the program.
struct Empenho {
    bool liquidacao; // type 29
    const char* prefixoLinha;
    const char* prefixoDocumento; // the NDOC and ANO_DOC lines
};

// The two type 28 prefixes differ by one space before the dash, so the messages for NDOC and
// ANO_DOC do not match the row's other messages character for character.
const Empenho kEmitido{false, "(28)EMPENHOEMITIDO - ERRO: ", "(28)EMPENHOEMITIDO  - ERRO: "};
const Empenho kLiquidacao{true, "(29)LIQUIDAÇÃOEMPENHO - ERRO: ", "(29)LIQUIDAÇÃOEMPENHO - ERRO: "};

// Index of CONTACONTABIL in the staged row, which is also the number of values before it: 5 for
// type 28, 6 for type 29. In type 28 index 5 therefore holds the account, not a date, so eData may
// be read only when liquidacao is true.
int conta(const Empenho& t) {
    return t.liquidacao ? eData + 1 : eAno + 1;
}

// Reorders one diário key into the staged layout, with v passed along to the checks of the values.
// The result must keep the order of colunasEstagio in descricao.
QStringList preparaLinha(const Empenho& t, const QStringList& chave, VerificacaoLinha& v) {
    const QString prefixo = QString::fromUtf8(t.prefixoLinha);
    const QString documento = QString::fromUtf8(t.prefixoDocumento);
    // Creates the empty slots up front, 6 for type 28 and 7 for type 29, because the assignments
    // below write by index.
    QStringList s(conta(t) + 1);
    const EntidadeOrc e = resolveEntidade(v.cc.entidadeTexto, chave.value(kOrg), chave.value(kUo),
                                          chave.value(kUe), prefixo, v);
    s[eOrgao] = e.orgao;
    s[eUo] = e.uo;
    s[eUe] = e.ue;
    s[eNumero] = valorObrigatorio(chave.value(kNdoc), documento, "NDOC", v);
    s[eAno] = valorObrigatorio(chave.value(kAnoDoc), documento, "ANO_DOC", v);
    if (t.liquidacao) s[eData] = valorObrigatorio(chave.value(kData), prefixo, "DATA_XML", v);
    // The account comes first in the diário key but goes last in the staged row. It keeps its
    // padding here and is trimmed when the item is written.
    s[conta(t)] = chave.value(kBalco);
    return s;
}

// Identifies a row in the balance reports. It reads staged values, so it uses the Estagio indices;
// number 15 of 2024 starts as "15/2024, ORGÃO: ".
QString textoChave(const Empenho& t, const QString& entidade, const QStringList& s) {
    return s.value(eNumero) + QLatin1Char('/') + s.value(eAno) + QStringLiteral(", ORGÃO: ") +
           s.value(eOrgao) + QStringLiteral(", UO: ") + s.value(eUo) + QStringLiteral(", UE: ") +
           s.value(eUe) +
           (t.liquidacao ? QStringLiteral(", DATA LIQUIDAÇÃO: ") + s.value(eData) : QString()) +
           QStringLiteral(", CONTA CONTABIL: ") + s.value(conta(t)) + QStringLiteral(", ENTIDADE VOXA: ") +
           entidade;
}

// Reads the raw diário key, so its indices come from Chave, not Estagio. Both enums convert
// silently to int: kOrg is 3 while eOrgao is 0, and a mix-up would compile and print the wrong
// field.
QString linhaDetalhe(const Empenho& t, const QString& entidade, const QStringList& k, const QString& saldo) {
    const auto c = [&k](int i) { return k.value(i).trimmed(); };
    return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
           c(kBalco) + QStringLiteral("; EMPENHO: ") + c(kNdoc) + QStringLiteral("; ANO: ") + c(kAnoDoc) +
           QStringLiteral("; ORGÃO.: ") + c(kOrg) + QStringLiteral("; UO: ") + c(kUo) +
           QStringLiteral("; UE: ") + c(kUe) +
           (t.liquidacao ? QStringLiteral("; DATA: ") + c(kData) : QString()) +
           QStringLiteral(" == SALDO: ") + saldo;
}

// Writes the staged values in a fixed element order: budget entity, commitment, the date for type
// 29, account. Number and year sit inside NumeroEmpenho, so the abre and fecha calls must stay
// paired around them.
void escreveItem(const Empenho& t, SaidaItens& s, const LinhaEstagiada& l) {
    const QStringList& r = l.valores;
    escreveEntidadeOrcamentaria(s, r.value(eOrgao), r.value(eUo), r.value(eUe));
    s.abre(QStringLiteral("NumeroEmpenho"));
    s.valor(QStringLiteral("gen:Numero"), r.value(eNumero));
    s.valor(QStringLiteral("gen:Ano"), r.value(eAno));
    s.fecha();
    if (t.liquidacao) s.valor(QStringLiteral("DataLiquidacao"), r.value(eData));
    s.valor(QStringLiteral("ContaContabil"), r.value(conta(t)).trimmed());
}

// Builds what both types share; the caller then adds the number, labels, balance messages and
// inversion advice.
DescricaoTipo descricao(const Empenho& t) {
    DescricaoTipo d;
    d.juncoes = juncoesEntidadeOrcamentaria();
    d.chaveDiario = {"BALCO", "NDOC", "ANO_DOC", kOrgao, kUO, kUE};
    d.colunasEstagio = {"ORGAO", "UO", "UE", "NUMEROEMPENHO", "ANOEMPENHO"};
    if (t.liquidacao) {
        // Appending the date leaves the first six key positions alike in both types and puts
        // DATA_XML at 6, which is kData.
        d.chaveDiario.push_back("DATA_XML");
        // Must come before CONTACONTABIL is added: the date then takes index 5 and the account 6,
        // as eData and conta expect.
        d.colunasEstagio.push_back("DATALIQUIDACAO");
    }
    d.colunasEstagio.push_back("CONTACONTABIL");
    d.colunaConta = conta(t);

    const ColunaObrigatoria balco{"BALCO", "Código do Plano de Contas"}, ug{"UG", "Unidade Gestora"},
        orgao{"UG", "Orgão", kOrgao}, uo{"UO", "Unidade Orçamentária", kUO},
        ue{"UE", "Unidade Executora", kUE}, data{"DATA_XML", "Data de Liquidação"},
        ndoc{"NDOC", "Número do Empenho"}, ano{"ANO_DOC", "Ano do Empenho"};
    // The two lists hold the same columns in different orders: obrigatorias starts with the
    // account and UG, ordemMensagens ends with them. A column added to one belongs in the other
    // too.
    d.obrigatorias = {balco, ug, orgao, uo, ue};
    d.ordemMensagens = {orgao, uo, ue};
    if (t.liquidacao) {
        d.obrigatorias.push_back(data);
        d.ordemMensagens.push_back(data);
    }
    d.obrigatorias.insert(d.obrigatorias.end(), {ndoc, ano});
    d.ordemMensagens.insert(d.ordemMensagens.end(), {ndoc, ano, balco, ug});
    d.brancoNaTagObrigatorias = false;
    d.perguntaPorLinha = true;

    // The closures hold t by reference and adapt the functions above to the signatures
    // DescricaoTipo calls.
    d.preparaLinha = [&t](const QStringList& chave, VerificacaoLinha& v) {
        return preparaLinha(t, chave, v);
    };
    d.textoChave = [&t](const QString& e, const QStringList& s) { return textoChave(t, e, s); };
    d.linhaDetalhe = [&t](const QString& e, const QStringList& k, const QString& saldo) {
        return linhaDetalhe(t, e, k, saldo);
    };
    d.escreveItem = [&t](SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha&) { escreveItem(t, s, l); };
    return d;
}

} // namespace empenholiquidacao

// The description is built on the first call and the same object is returned from then on, so
// callers may keep the reference.
const DescricaoTipo& tipoEmpenhoEmitido() {
    static const DescricaoTipo t = [] {
        DescricaoTipo d = empenholiquidacao::descricao(empenholiquidacao::kEmitido);
        d.numero = 28;
        d.tagErro = "(28)EMPENHOEMITIDO";
        d.legenda = "(28)EmpenhoEmitido";
        d.prefixoLinha = "(28)EMPENHOEMITIDO - ERRO: ";
        d.prefixoSaldo = "EMPENHOEMITIDO(28): ";
        d.mensagemGravacao =
            "EMPENHOEMITIDO(28): ERRO AO GRAVAR A TABELA DE EMPENHO EMITIDO (ADP_CCR_EMPENHOEMITIDO)!";
        defineMensagensSaldo(d, "EMPENHOEMITIDO(28): EMPENHO >= NUMERO: ", "EMPENHOEMITIDO(28): ",
                             "PARA O EMPENHO >= NUMERO: ");
        d.conselhoInversao = semConselho;
        return d;
    }();
    return t;
}

const DescricaoTipo& tipoLiquidacaoEmpenho() {
    static const DescricaoTipo t = [] {
        DescricaoTipo d = empenholiquidacao::descricao(empenholiquidacao::kLiquidacao);
        d.numero = 29;
        d.tagErro = "(29)LIQUIDACAOEMPENHO";
        d.legenda = "(29)LiquidacaoEmpenho";
        d.prefixoLinha = "(29)LIQUIDAÇÃOEMPENHO - ERRO: ";
        d.prefixoSaldo = "LIQUIDACAOEMPENHO(29): ";
        d.mensagemGravacao = "LIQUIDACAOEMPENHO(29): ERRO AO GRAVAR A TABELA DE LIQUIDAÇÃO DE EMPENHO "
                             "(ADP_CCR_LIQUIDACAOEMPENHO)!";
        defineMensagensSaldo(d, "LIQUIDACAOEMPENHO(29): EMPENHO >= NUMERO: ", "LIQUIDACAOEMPENHO(29): ",
                             "PARA O EMPENHO >= NUMERO: ");
        // The inversion advice is where the two types part: this one names a balance routine, type
        // 28 uses semConselho.
        d.conselhoInversao = conselhoSaldos("VENCIMENTO DE EMPENHO");
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
