// Type 2, DomicilioBancario: the balances of the accounts marked (2) by the
// entity's bank account (bank, agency, account and their check digits).
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

namespace domiciliobancario {

const QString kPrefixo = QStringLiteral("(2)DOMICILIOBANCARIO - ERRO: ");
// A namespace-level QString is set up during static initialisation. The descriptor below reads it
// on its first call, so that call must not come from another source file's static initialiser,
// which could run earlier.
const QString kSaldo = QStringLiteral("DOMICILIOBANCARIO(2): ");

// Diário key: BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML.
// Staged: CODIGOBANCO, CODIGOAGENCIA, DVAGENCIA, CONTACORRENTE,
// DVCONTACORRENTE, CONTACONTABIL.
QStringList preparaLinha(const QStringList& chave, VerificacaoLinha& v) {
    const QString balco = chave.value(0).trimmed();
    // The bank is kept untrimmed, unlike the other parts, so that the check and its error line see
    // the text exactly as the diário has it.
    const QString banco = chave.value(1);
    const QString agencia = chave.value(2).trimmed();
    const QString dvAgencia = chave.value(3).trimmed();
    const QString conta = chave.value(4).trimmed();
    const QString dvConta = chave.value(5).trimmed();

    // An empty bank is reported: the file never carries an invented bank.
    QString codigoBanco;
    if (banco.trimmed().isEmpty()) {
        v.erro(kPrefixo + QStringLiteral("CAMPO \"BANCO\" DO DIÁRIO NÃO PODE SER VAZIO"));
    } else {
        // The check works on a copy, and the copy as the check leaves it is what gets staged,
        // trimmed. The error line quotes the original diário text.
        QString b = banco;
        if (TdmMensais::VALIDA_BANCO(b))
            codigoBanco = b.trimmed();
        else
            v.erro(kPrefixo + QStringLiteral("MÓDULO CONTAS - CONTA CORRENTE - ") + conta +
                   QStringLiteral(" BANCO INVÁLIDO->") + banco);
    }
    // The agency is staged as text with no conversion to a number, so "0012" keeps its zeros. The
    // account below is treated alike: an empty value gives an error line and a null column.
    QString codigoAgencia;
    if (agencia.isEmpty())
        v.erro(kPrefixo + QStringLiteral("CAMPO \"AGENCIA\" DO DIÁRIO NÃO PODE SER VAZIO"));
    else
        codigoAgencia = agencia;
    QString contaCorrente;
    if (conta.isEmpty())
        v.erro(kPrefixo + QStringLiteral("CAMPO \"CONTA_XML\" DO DIÁRIO NÃO PODE SER VAZIO"));
    else
        contaCorrente = conta;
    // The check digits are optional, so an empty one adds no error. In that case vazioComoNoDiario
    // gets the untrimmed key part, not the trimmed copy. The account closes the row, which is why
    // colunaConta is 5 here.
    return {codigoBanco,
            codigoAgencia,
            dvAgencia.isEmpty() ? vazioComoNoDiario(chave.value(3)) : dvAgencia,
            contaCorrente,
            dvConta.isEmpty() ? vazioComoNoDiario(chave.value(5)) : dvConta,
            balco};
}

// Uses staged positions and leaves out both check digits, so two rows that differ just in a digit
// read the same in a balance message.
QString textoChave(const QString& entidade, const QStringList& valores) {
    return QStringLiteral("BANCO: ") + valores.value(0) + QStringLiteral(", AGENCIA: ") + valores.value(1) +
           QStringLiteral(", CONTA CORRENTE: ") + valores.value(3) + QStringLiteral(", CONTA CONTABIL: ") +
           valores.value(5) + QStringLiteral(", ENTIDADE VOXA: ") + entidade;
}

// Uses diário key positions, with the account as part 0, and does show both check digits. It is
// the text to look at when two accounts differ just there.
QString linhaDetalhe(const QString& entidade, const QStringList& chave, const QString& saldo) {
    return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
           chave.value(0) + QStringLiteral("; BANCO: ") + chave.value(1) + QStringLiteral("; AGENCIA: ") +
           chave.value(2) + QStringLiteral("; DIG. AGENCIA: ") + chave.value(3) +
           QStringLiteral("; CONTA: ") + chave.value(4) + QStringLiteral("; DIG. CONTA: ") + chave.value(5) +
           QStringLiteral(" == SALDO: ") + saldo;
}

// The verification parameter is unnamed because nothing is converted or checked at this stage;
// problems with these fields are found in preparaLinha.
void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha&) {
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    s.valor(QStringLiteral("Banco"), l.valores.value(0).trimmed());
    s.valor(QStringLiteral("Agencia"), l.valores.value(1).trimmed());
    // An empty check digit omits its element, so an agency without one produces Agencia followed
    // directly by ContaCorrente.
    if (const QString dv = l.valores.value(2).trimmed(); !dv.isEmpty())
        s.valor(QStringLiteral("DVAgencia"), dv);
    s.valor(QStringLiteral("ContaCorrente"), l.valores.value(3).trimmed());
    if (const QString dv = l.valores.value(4).trimmed(); !dv.isEmpty())
        s.valor(QStringLiteral("DVContaCorrente"), dv);
    s.valor(QStringLiteral("ContaContabil"), l.valores.value(5).trimmed());
}

QString conselho(bool encerramento) {
    return QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO ZAZUVA ZOZUR, CLIQUE NO MENU \"") +
           (encerramento ? QStringLiteral("LANÇAMENTO FINAL > ") : QStringLiteral("LANÇAMENTO ROTINA > ")) +
           QStringLiteral(
               "VERIFICAÇÃO E AJUSTE DE SALDOS <DOMICILIO BANCARIO>\" E EFETUE OS DEVIDOS ACERTOS");
}

} // namespace domiciliobancario

// Built once on the first call and then shared as a const object.
const DescricaoTipo& tipoDomicilioBancario() {
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 2;
        d.leituraConjunta = true;
        d.tagErro = "(2)DOMICILIOBANCARIO";
        d.legenda = "(2)DomicilioBancario";
        d.prefixoLinha = "(2)DOMICILIOBANCARIO - ERRO: ";
        d.prefixoSaldo = "DOMICILIOBANCARIO(2): ";
        d.mensagemGravacao =
            "DOMICILIOBANCARIO(2): ERRO AO GRAVAR A TABELA DE DOMICILIO BANCÁRIO (ADP_CCR_BANCARIO)!";
        d.chaveDiario = {"BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML"};
        // The order must match the list returned by preparaLinha and the indexes in textoChave and
        // escreveItem. Note that it starts with the bank, whereas the diário key starts with the
        // account.
        d.colunasEstagio = {"CODIGOBANCO",   "CODIGOAGENCIA",   "DVAGENCIA",
                            "CONTACORRENTE", "DVCONTACORRENTE", "CONTACONTABIL"};
        d.colunaConta = 5;
        // DVAGENCIA and DVCONTA_XML are absent on purpose of the rule in preparaLinha: a bank
        // account may have no check digit.
        d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                          {"UG", "Unidade Gestora"},
                          {"BANCO", "Código do Banco"},
                          {"AGENCIA", "Código da Agência"},
                          {"CONTA_XML", "Conta Corrente"}};
        d.ordemMensagens = {{"BANCO", "Código do Banco"},
                            {"AGENCIA", "Código da Agência"},
                            {"CONTA_XML", "Conta Corrente"},
                            {"BALCO", "Código do Plano de Contas"},
                            {"UG", "Unidade Gestora"}};
        d.preparaLinha = domiciliobancario::preparaLinha;
        d.textoChave = domiciliobancario::textoChave;
        d.linhaDetalhe = domiciliobancario::linhaDetalhe;
        d.escreveItem = domiciliobancario::escreveItem;
        d.conselhoInversao = domiciliobancario::conselho;
        // The texts end just before the key, and textoChave continues them with "BANCO: " and its
        // value. kSaldo repeats d.prefixoSaldo, so both must change together.
        instalaMensagensSaldo(d, domiciliobancario::kSaldo + QStringLiteral("DOMICILIO BANCÁRIO >= "),
                              domiciliobancario::kSaldo + QStringLiteral("DOMICILIO BANCÁRIO >= "),
                              domiciliobancario::kSaldo + QStringLiteral("SALDO DO XML ANTERIOR ("),
                              QStringLiteral("PARA O DOMICILIO BANCÁRIO >= "));
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
