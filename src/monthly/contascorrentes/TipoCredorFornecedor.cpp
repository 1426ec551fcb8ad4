// Type 3, CredorFornecedor: the balances of the accounts marked (3) by
// creditor or supplier, identified by the kind of document and its number.
#include "monthly/contascorrentes/Credor.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

namespace credorfornecedor {

const QString kPrefixo = QStringLiteral("(3)CREDORFORNECEDOR - ERRO: ");
// Starts three of the four texts given to instalaMensagensSaldo and repeats prefixoSaldo; the two
// should change together.
const QString kSaldo = QStringLiteral("CREDOR/FORNECEDOR(3): ");

// Diário key: BALCO, FORN_TIPO, FORN_IDENT. Staged: TIPO, NUMERO, CONTACONTABIL.
QStringList preparaLinha(const QStringList& chave, VerificacaoLinha& v) {
    const QString balco = chave.value(0).trimmed();
    const QString fornTipo = chave.value(1).trimmed();
    const QString fornIdent = chave.value(2);
    QString tipo;
    // Three outcomes: an empty type and an unknown one each add their own error line and leave
    // tipo empty, while a known one is staged as the value tipoCredor returned. The number is
    // checked in every case.
    if (fornTipo.isEmpty()) {
        v.erro(kPrefixo + QStringLiteral("CAMPO \"FORN_TIPO\" DO DIÁRIO NÃO PODE SER VAZIO"));
    } else if (const std::optional<QString> t = tipoCredor(fornTipo)) {
        tipo = *t;
    } else {
        // One kind that is not a document kind is one error line.
        v.erro(kPrefixo + QStringLiteral("CAMPO \"FORN_TIPO\" DO DIÁRIO INVÁLIDO: ") + fornTipo);
    }
    QString numero = fornIdent;
    // Blanks alone count as empty, but a number that has content is staged as it was read, without
    // trimming.
    if (fornIdent.trimmed().isEmpty()) {
        v.erro(kPrefixo + QStringLiteral("CAMPO \"FORN_IDENT\" DO DIÁRIO NÃO PODE SER VAZIO"));
        // Even a missing number gets a staged value, the one vazioComoNoDiario makes of the
        // original, so the row goes on to the staging instead of being dropped.
        numero = vazioComoNoDiario(fornIdent);
    }
    // Order of colunasEstagio. The account was first in the key and is now last, so index 0 means
    // the account in the key but the type in this row.
    return {tipo, numero, balco};
}

// Shows the number before the type although the row holds them the other way round, hence index 1
// ahead of index 0. It carries its own "NUMERO: " label because the heads end in ">= ".
QString textoChave(const QString& entidade, const QStringList& valores) {
    return QStringLiteral("NUMERO: ") + valores.value(1) + QStringLiteral(", TIPO: ") + valores.value(0) +
           QStringLiteral(", CONTA CONTABIL: ") + valores.value(2) + QStringLiteral(", ENTIDADE VOXA: ") +
           entidade;
}

// Uses the key's positions, where 1 is the type and 2 the number; the staged row has them at 0 and
// 1. The two lists must not be interchanged.
QString linhaDetalhe(const QString& entidade, const QStringList& chave, const QString& saldo) {
    return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
           chave.value(0) + QStringLiteral("; DOCUMENTO: ") + chave.value(2) +
           QStringLiteral("; TIPO DOCUMENTO: ") + chave.value(1) + QStringLiteral(" == SALDO: ") + saldo;
}

// Type and number are passed in their staged order, the order in which escreveCredor takes them;
// what was reported in preparaLinha is not checked again here.
void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha&) {
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    escreveCredor(s, l.valores.value(0), l.valores.value(1));
    s.valor(QStringLiteral("ContaContabil"), l.valores.value(2).trimmed());
}

// The flag picks the menu: true names "LANÇAMENTO FINAL > ", false "LANÇAMENTO ROTINA > ". The
// quotation mark opened in the first piece is closed in the last, after the name of the adjustment
// screen.
QString conselho(bool encerramento) {
    return QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO ZAZUVA ZOZUR, CLIQUE NO MENU \"") +
           (encerramento ? QStringLiteral("LANÇAMENTO FINAL > ") : QStringLiteral("LANÇAMENTO ROTINA > ")) +
           QStringLiteral("VERIFICAÇÃO E AJUSTE DE SALDOS <CREDOR/FORNECEDOR>\" E EFETUE OS DEVIDOS ACERTOS");
}

} // namespace credorfornecedor

const DescricaoTipo& tipoCredorFornecedor() {
    // Created once, on the first call, and shared by all callers through a const reference.
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 3;
        d.leituraConjunta = true;
        d.tagErro = "(3)CREDORFORNECEDOR";
        d.legenda = "(3)Credor/Fornecedor";
        d.prefixoLinha = "(3)CREDORFORNECEDOR - ERRO: ";
        d.prefixoSaldo = "CREDOR/FORNECEDOR(3): ";
        d.mensagemGravacao =
            "CREDOR/FORNECEDOR(3): ERRO AO GRAVAR A TABELA DE CREDOR/FORNECEDOR (ADP_CCR_FORNECEDOR)!";
        d.chaveDiario = {"BALCO", "FORN_TIPO", "FORN_IDENT"};
        d.colunasEstagio = {"TIPO", "NUMERO", "CONTACONTABIL"};
        // Zero-based position of CONTACONTABIL in colunasEstagio; it has to move with that column.
        d.colunaConta = 2;
        d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                          {"UG", "Unidade Gestora"},
                          {"FORN_IDENT", "Documento do Fornecedor"},
                          {"FORN_TIPO", "Tipo do Fornecedor"}};
        // Type before number, as preparaLinha checks them; the columns and labels are those of
        // obrigatorias.
        d.ordemMensagens = {{"FORN_TIPO", "Tipo do Fornecedor"},
                            {"FORN_IDENT", "Documento do Fornecedor"},
                            {"BALCO", "Código do Plano de Contas"},
                            {"UG", "Unidade Gestora"}};
        d.preparaLinha = credorfornecedor::preparaLinha;
        d.textoChave = credorfornecedor::textoChave;
        d.linhaDetalhe = credorfornecedor::linhaDetalhe;
        d.escreveItem = credorfornecedor::escreveItem;
        d.conselhoInversao = credorfornecedor::conselho;
        // The first two heads are equal. The third ends in an open parenthesis for the earlier
        // balance, and the fourth leads into the text of textoChave.
        instalaMensagensSaldo(d, credorfornecedor::kSaldo + QStringLiteral("CREDOR/FORNECEDOR >= "),
                              credorfornecedor::kSaldo + QStringLiteral("CREDOR/FORNECEDOR >= "),
                              credorfornecedor::kSaldo + QStringLiteral("SALDO DO XML ANTERIOR ("),
                              QStringLiteral("PARA O CREDOR/FORNECEDOR >= "));
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
