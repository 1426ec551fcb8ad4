// Types 30 (OrgaoRecebedor) and 32 (OrgaoConcessor): the transfers between
// organs of the accounts marked (30) by the receiving body and of those
// marked (32) by the granting body. One description, two sets of data.
#include "monthly/contascorrentes/Tipos.h"
#include "monthly/contascorrentes/Transferencias.h"

namespace voxa::monthly::contascorrentes {

namespace orgao {

// The texts and column name in which the two types differ. The members are plain pointers that own
// nothing; both instances below fill them with string literals, which live as long as the program,
// and descricao relies on that when it keeps one of them.
struct DadosOrgao {
    int numero;
    const char* tagErro;
    const char* legenda;
    const char* prefixoLinha; // the empty-body line's prefix
    const char* prefixoSaldo;
    const char* mensagemGravacao;
    const char* coluna;      // ORGAORECEBEDOR / ORGAOCONCESSOR
    const char* rotuloCampo; // "Orgão Recebedor"
    // Carries its own separators, "; " before and ": " after, because linhaDetalhe joins it
    // directly between the account and the body.
    const char* rotuloDetalhe;
    const char* rotulo; // the body's label in the balance messages
};

// Filled by position, so the values must follow the member order of DadosOrgao. All but the first
// are const char*, and two swapped texts would still compile.
const DadosOrgao kRecebedor{
    30,
    "(30)ORGAORECEBEDOR",
    "(30)OrgaoRecebedor",
    "(30)ORGÃRECEBEDOR - ERRO: ",
    "ORGAORECEBEDOR(30): ",
    "ORGAORECEBEDOR(30): ERRO AO GRAVAR A TABELA DE ORGÃO RECEBEDOR (ADP_CCR_ORGAORECEBEDOR)!",
    "ORGAORECEBEDOR",
    "Orgão Recebedor",
    "; ORGÃO RECEBEDOR: ",
    "ORGÃO RECEBEDOR >= ORGÃO AUDESP: ",
};

const DadosOrgao kConcessor{
    32,
    "(32)ORGAOCONCESSOR",
    "(32)OrgaoConcessor",
    "(32)ORGÃOCONCESSOR - ERRO: ",
    "ORGAOCONCESSOR(32): ",
    "ORGAOCONCESSOR(32): ERRO AO GRAVAR A TABELA DE ORGÃO CONCESSOR (ADP_CCR_ORGAOCONCESSOR)!",
    "ORGAOCONCESSOR",
    "Orgão Concessor",
    "; ORGÃO CONCESSOR: ",
    "ORGÃO CONCESSOR >= ORGÃO: ",
};

// Diário key: BALCO, the body. Staged: CONTACONTABIL, ORGAO.
DescricaoTipo descricao(const DadosOrgao& o) {
    DescricaoTipo d;
    d.numero = o.numero;
    d.tagErro = o.tagErro;
    d.brancoNaTagObrigatorias = false;
    d.legenda = o.legenda;
    d.prefixoLinha = o.prefixoLinha;
    d.prefixoSaldo = o.prefixoSaldo;
    d.mensagemGravacao = o.mensagemGravacao;
    // The body's column comes from the data: type 30 reads ORGAORECEBEDOR and type 32
    // ORGAOCONCESSOR, while both stage it under the common name ORGAO.
    d.chaveDiario = {"BALCO", o.coluna};
    d.colunasEstagio = {"CONTACONTABIL", "ORGAO"};
    d.colunaConta = 0;
    d.obrigatorias = {
        {"BALCO", "Código do Plano de Contas"}, {"UG", "Unidade Gestora"}, {o.coluna, o.rotuloCampo}};
    d.ordemMensagens = {
        {o.coluna, o.rotuloCampo}, {"BALCO", "Código do Plano de Contas"}, {"UG", "Unidade Gestora"}};
    // The lambdas below capture copies, never the parameter o, so they don't depend on how long
    // the DadosOrgao lives. coluna copies only the pointer, which is enough for a literal.
    const QString prefixo = QString::fromUtf8(o.prefixoLinha);
    const char* coluna = o.coluna;
    // Key and staged row share one order here, account then body, which is why colunaConta is 0.
    // The account passes unchanged; the body goes through the integer check, with the Diário
    // column name for its message.
    d.preparaLinha = [prefixo, coluna](const QStringList& chave, VerificacaoLinha& v) -> QStringList {
        return {chave.value(0), inteiroObrigatorio(chave.value(1), coluna, prefixo, v)};
    };
    // Puts the body before the account, the reverse of the staged order, because rotulo ends with
    // the label that the body must follow.
    d.textoChave = [](const QString& entidade, const QStringList& valores) {
        return valores.value(1) + QStringLiteral(", CONTA CONTABIL: ") + valores.value(0) +
               QStringLiteral(", ENTIDADE VOXA: ") + entidade;
    };
    const QString rotuloDetalhe = QString::fromUtf8(o.rotuloDetalhe);
    d.linhaDetalhe = [rotuloDetalhe](const QString& entidade, const QStringList& chave,
                                     const QString& saldo) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
               chave.value(0) + rotuloDetalhe + chave.value(1) + QStringLiteral(" == SALDO: ") + saldo;
    };
    // The body passes an integer check again on writing, this time named by its staged column,
    // ORGAO, so a row can still be reported at this stage.
    d.escreveItem = [prefixo](SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
        s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
        s.valor(QStringLiteral("Orgao"), inteiroItem(l.valores.value(1), prefixo, "ORGAO", v));
        s.valor(QStringLiteral("ContaContabil"), l.valores.value(0).trimmed());
    };
    mensagensDeSaldo(d, QString::fromUtf8(o.rotulo), QStringLiteral("PARA O "));
    return d;
}

} // namespace orgao

const DescricaoTipo& tipoOrgaoRecebedor() {
    // Each type has its own static description, built on first use from its own data; the two
    // share the building code but no state.
    static const DescricaoTipo t = orgao::descricao(orgao::kRecebedor);
    return t;
}

const DescricaoTipo& tipoOrgaoConcessor() {
    static const DescricaoTipo t = orgao::descricao(orgao::kConcessor);
    return t;
}

} // namespace voxa::monthly::contascorrentes
