// Type 25, Contratos: the balances kept per contract (number and year) and
// creditor, without a date. The creditor is formed as in the convênio types;
// a staged row without its contract number is written all the same, with an
// error line of its own for the item.
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/Credor.h"
#include "monthly/contascorrentes/TextosCC.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

namespace contratos {

// Repeated as a literal in prefixoLinha below; the two must stay equal.
const QString kPrefixo = QStringLiteral("(25)CONTRATOS - ERRO: ");

// Diário key: BALCO, NUMCONTRATO, ANO_CONTRATO, FORN_TIPO, FORN_IDENT.
// Staged: NUMEROCREDOR, TIPOCREDOR, NUMEROCONTRATO, ANOCONTRATO, CONTACONTABIL.
enum Chave { kBalco, kNumero, kAno, kFornTipo, kFornIdent };
// Must follow colunasEstagio name by name, since the values index the staged row. The creditor's
// number comes before its type here, the reverse of the convênio types, so the enums cannot be
// exchanged.
enum Estagio { eNumeroCredor, eTipo, eNumero, eAno, eConta };

// Each value is checked on its own, so one row can give several errors. The order of the calls is
// the order of the checks: creditor number, creditor type, contract number, year.
QStringList preparaLinha(const QStringList& chave, VerificacaoLinha& v) {
    // Five empty slots filled by index; the size must cover eConta, the highest index, because
    // operator[] on a list does not extend it.
    QStringList s(5);
    s[eNumeroCredor] = valorObrigatorio(chave.value(kFornIdent), kPrefixo, "FORN_IDENT", v);
    s[eTipo] = tipoCredorEstagio(chave.value(kFornTipo), kPrefixo, v);
    s[eNumero] = valorObrigatorio(chave.value(kNumero), kPrefixo, "NUMCONTRATO", v);
    s[eAno] = valorObrigatorio(chave.value(kAno), kPrefixo, "ANO_CONTRATO", v);
    // Staged as the Diário has it, without a check of its own; escreveItem trims it when the item
    // is written.
    s[eConta] = chave.value(kBalco);
    return s;
}

// Begins directly with number and year, such as "15/2024", because the heads given to
// defineMensagensSaldo end in "NUMERO: ".
QString textoChave(const QString& entidade, const QStringList& s) {
    return s.value(eNumero) + QLatin1Char('/') + s.value(eAno) + QStringLiteral(", TIPO CREDOR: ") +
           s.value(eTipo) + QStringLiteral(", NUMERO CREDOR: ") + s.value(eNumeroCredor) +
           QStringLiteral(", CONTA CONTABIL: ") + s.value(eConta) + QStringLiteral(", ENTIDADE VOXA: ") +
           entidade;
}

// Takes the Diário key, not the staged row, so the creditor type appears as the Diário has it and
// not as tipoCredorEstagio returned it. Trimming affects the text alone.
QString linhaDetalhe(const QString& entidade, const QStringList& k, const QString& saldo) {
    return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
           k.value(kBalco).trimmed() + QStringLiteral("; CONTRATO: ") + k.value(kNumero).trimmed() +
           QStringLiteral("; ANO: ") + k.value(kAno).trimmed() + QStringLiteral("; TIPO FORNEC.: ") +
           k.value(kFornTipo).trimmed() + QStringLiteral("; FORNEC.: ") + k.value(kFornIdent).trimmed() +
           QStringLiteral(" == SALDO: ") + saldo;
}

void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    // escreveCredor wants the type first and the number second, against their order in the staged
    // row; naming the indexes keeps the two from being swapped.
    escreveCredor(s, l.valores.value(eTipo), l.valores.value(eNumeroCredor));
    s.abre(QStringLiteral("NumeroContrato"));
    const QString numero = l.valores.value(eNumero);
    // A number made of blanks counts as missing too. The test uses a trimmed copy, while the
    // element below gets the value exactly as staged.
    if (numero.trimmed().isEmpty()) {
        // The item is written with an empty number; the file is not
        // delivered while the line stands.
        v.erro(QStringLiteral(
            "ERRO: NÚMERO DO CONTRATO NÃO ENCONTRADO NA TABELA DE CONTRATOS DAS ENTIDADES!!!"));
        // An empty memo line after the error sets it apart from whatever is added next.
        v.dm.adicionaLinhaMemo(QString());
    }
    s.valor(QStringLiteral("gen:Numero"), numero);
    s.valor(QStringLiteral("gen:Ano"), l.valores.value(eAno));
    // Closes NumeroContrato before the account is written, so that ContaContabil becomes its
    // sibling and not its child.
    s.fecha();
    s.valor(QStringLiteral("ContaContabil"), l.valores.value(eConta).trimmed());
}

} // namespace contratos

const DescricaoTipo& tipoContratos() {
    // The lambda runs once, on the first call; every caller then shares this one description,
    // which is why it is handed out as const.
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 25;
        d.tagErro = "(25)CONTRATOS";
        d.legenda = "(25)Contratos";
        d.prefixoLinha = "(25)CONTRATOS - ERRO: ";
        d.prefixoSaldo = "CONTRATO(25): ";
        d.mensagemGravacao = "CONTRATO(25): ERRO AO GRAVAR A TABELA DE CONTRATOS (ADP_CCR_CONTRATOS)!";
        // The order is that of enum Chave, through which preparaLinha and linhaDetalhe read the
        // key. A change here needs the same change in the enum.
        d.chaveDiario = {"BALCO", "NUMCONTRATO", "ANO_CONTRATO", "FORN_TIPO", "FORN_IDENT"};
        d.colunasEstagio = {"NUMEROCREDOR", "TIPOCREDOR", "NUMEROCONTRATO", "ANOCONTRATO", "CONTACONTABIL"};
        d.colunaConta = contratos::eConta;
        d.obrigatorias = {{"BALCO", "Código do Plano de Contas"}, {"UG", "Unidade Gestora"},
                          {"FORN_TIPO", "Tipo do Fornecedor"},    {"FORN_IDENT", "Número do Fornecedor"},
                          {"NUMCONTRATO", "Número do Contrato"},  {"ANO_CONTRATO", "Ano do Contrato"}};
        // Holds the same six columns as obrigatorias, arranged with the contract first and the
        // account and UG last.
        d.ordemMensagens = {{"NUMCONTRATO", "Número do Contrato"},  {"ANO_CONTRATO", "Ano do Contrato"},
                            {"FORN_TIPO", "Tipo do Fornecedor"},    {"FORN_IDENT", "Número do Fornecedor"},
                            {"BALCO", "Código do Plano de Contas"}, {"UG", "Unidade Gestora"}};
        d.brancoNaTagObrigatorias = false;
        d.preparaLinha = contratos::preparaLinha;
        d.textoChave = contratos::textoChave;
        d.linhaDetalhe = contratos::linhaDetalhe;
        d.escreveItem = contratos::escreveItem;
        // The first and last texts end in "NUMERO: " and are completed by textoChave, for example
        // "CONTRATO >= NUMERO: 15/2024, TIPO CREDOR: ...".
        defineMensagensSaldo(
            d, "CONTRATO(25): CONTRATO >= NUMERO: ", "CONTRATOS(25): ", "PARA O CONTRATO >= NUMERO: ");
        // conselhoSaldos is called once, here, and what it returns is stored as the advice
        // function for this menu item.
        d.conselhoInversao = conselhoSaldos("CONTRATOS");
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
