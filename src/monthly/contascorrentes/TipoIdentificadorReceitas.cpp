// Type 4, IdentificadorReceitas: the balances of the accounts marked (4) by
// revenue classification. The code "19909900" is not checked against the
// court's revenue table.
#include "monthly/contascorrentes/Receita.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

namespace identificadorreceitas {

// Shared opening of the three balance messages built in tipoIdentificadorReceitas. prefixoSaldo
// repeats the same text as a plain literal, so a change of wording has to be made in both places.
const QString kSaldo = QStringLiteral("IDENTIFICADORRECEITAS(4): ");
const QString kInvalido =
    QStringLiteral("(4)IDENTIFICADORRECEITAS - ERRO: FICHA DA RECEITA - CODIGO DE RECEITA ");
const QString kIsento = QStringLiteral("19909900");

// Diário key: BALCO, the revenue code. Staged: CLASSIFICACAO, CONTACONTABIL.
QStringList preparaLinha(const QStringList& chave, VerificacaoLinha& v) {
    // The two positions swap here: the Diário key is {account, revenue code}, the staged row is
    // {classification, account}. colunaConta = 1, textoChave and escreveItem all count on the
    // staged order.
    return {classificacaoReceita(chave.value(1), kInvalido, v, kIsento), chave.value(0).trimmed()};
}

// Reads the staged row, not the Diário key. It starts with the bare classification because the
// balance messages end their own label with "CLASSIFICAÇÃO: " just before the key; a label added
// here would appear twice.
QString textoChave(const QString& entidade, const QStringList& valores) {
    return valores.value(0) + QStringLiteral(", CONTA CONTABIL: ") + valores.value(1) +
           QStringLiteral(", ENTIDADE VOXA: ") + entidade;
}

// Unlike textoChave, this takes the Diário key, so position 0 is the account and position 1 the
// revenue code as it was read, before classificacaoReceita.
QString linhaDetalhe(const QString& entidade, const QStringList& chave, const QString& saldo) {
    return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
           chave.value(0) + QStringLiteral("; RECEITA: ") + chave.value(1) + QStringLiteral(" == SALDO: ") +
           saldo;
}

// The check object is left unnamed because this type reports nothing while writing; the row's
// checks belong to preparaLinha.
void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha&) {
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    s.valor(QStringLiteral("ClassificacaoEconomicaReceita"), l.valores.value(0).trimmed());
    s.valor(QStringLiteral("ContaContabil"), l.valores.value(1).trimmed());
}

} // namespace identificadorreceitas

const DescricaoTipo& tipoIdentificadorReceitas() {
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference.
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 4;
        d.leituraConjunta = true;
        d.tagErro = "(4)IDENTIFICADORRECEITAS";
        d.legenda = "(4)IdentificadorReceitas";
        d.prefixoLinha = "(4)IDENTIFICADORRECEITAS - ERRO: ";
        d.prefixoSaldo = "IDENTIFICADORRECEITAS(4): ";
        d.mensagemGravacao = "IDENTIFICADORRECEITAS(4): ERRO AO GRAVAR A TABELA DE IDENTIFICADOR DE RECEITAS "
                             "(ADP_CCR_IDENTRECEITA)!";
        // This order fixes what chave.value(0) and chave.value(1) mean in preparaLinha and
        // linhaDetalhe; changing it means changing both.
        d.chaveDiario = {"BALCO", kCodigoReceita};
        d.colunasEstagio = {"CLASSIFICACAO", "CONTACONTABIL"};
        d.colunaConta = 1;
        d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                          {"UG", "Unidade Gestora"},
                          {"CODRE", "Código da Receita"}};
        // The same three columns as obrigatorias, with the revenue code moved to the front; a
        // column added to one list belongs in the other too.
        d.ordemMensagens = {{"CODRE", "Código da Receita"},
                            {"BALCO", "Código do Plano de Contas"},
                            {"UG", "Unidade Gestora"}};
        d.preparaLinha = identificadorreceitas::preparaLinha;
        d.textoChave = identificadorreceitas::textoChave;
        d.linhaDetalhe = identificadorreceitas::linhaDetalhe;
        d.escreveItem = identificadorreceitas::escreveItem;
        // After an inverted nature: the line of asterisks, no advice.
        d.conselhoInversao = [](bool) { return QString(); };
        d.mensagemInvertida = [](const QString& chave, const QString& saldo) {
            return identificadorreceitas::kSaldo + QStringLiteral("RECEITA >=  CLASSIFICAÇÃO: ") + chave +
                   QStringLiteral(" COM SALDO FINAL INVERTIDO DE ") + saldo +
                   QStringLiteral(" EM RELAÇÃO A SUA NATUREZA!");
        };
        // All three parameters are strings, so the compiler won't notice a swap: earlier balance
        // first, Diário balance second, key last.
        d.mensagemDiferente = [](const QString& anterior, const QString& atual, const QString& chave) {
            return identificadorreceitas::kSaldo + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
                   QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + atual +
                   QStringLiteral(") PARA A RECEITA >= CLASSIFICAÇÃO: ") + chave + QLatin1Char('!');
        };
        d.mensagemNaoEncontrado = [](const QString& chave, const QString& saldo) {
            return identificadorreceitas::kSaldo + QStringLiteral("RECEITA >=  CLASSIFICAÇÃO: ") + chave +
                   QStringLiteral(" COM SALDO DE ") + saldo +
                   QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
        };
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
