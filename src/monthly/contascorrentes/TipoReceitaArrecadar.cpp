// Type 5, ReceitaArrecadar: the balances of the accounts marked (5) by
// source of funds, revenue classification and, when the settings ask for
// it (VINC_AUDESP), the code of application.
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/Receita.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

namespace receitaarrecadar {

// Checks, stages and writes the balances of revenue still to be collected, with all steps tied
// together in one DescricaoTipo. preparaLinha turns the raw diário key into four staged columns;
// the message text and the output item are made from those, and the closing-detail line from the
// raw key. Two key forms exist, three parts or five, and descricao builds either one. The shared
// description holds the short form until ajustaAoContexto sees vincAudesp and replaces it.
const QString kPrefixo = QStringLiteral("(5)RECEITAARRECADAR - ERRO: ");
const QString kSaldo = QStringLiteral("RECEITAARRECADAR(5): ");
const QString kInvalido = QStringLiteral("(5)RECEITAARRECADAR - ERRO: FICHA DA RECEITA - CODIGO DE RECEITA ");

// Diário key: BALCO, FONGRUPO, [group, desdobro,] the revenue code.
// Staged: CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL.
QStringList preparaLinha(const QStringList& chave, bool vinculo, VerificacaoLinha& v) {
    // The revenue code closes the key: index 2 in the short form, 4 when the group and desdobro
    // stand before it at 2 and 3.
    const QString codigo = chave.value(vinculo ? 4 : 2);
    const QString classificacao = classificacaoReceita(codigo, kInvalido, v);
    const QString fonte = fonteRecursos(chave.value(1));
    // Recording the error does not stop the row: the code of application is still worked out and
    // the staged row is returned with an empty source.
    if (fonte.isEmpty())
        v.erro(kPrefixo + QStringLiteral("CAMPO \"FONGRUPO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO"));
    const QString aplicacao =
        vinculo ? codigoAplicacaoEstagio(chave.value(2), chave.value(3), kPrefixo, v) : QString();
    // Same order as colunasEstagio. With the option off the third value is a null string, not a
    // missing one, which keeps the account at index 3.
    return {classificacao, fonte, aplicacao, chave.value(0).trimmed()};
}

// Works on the staged row, so one set of indexes serves both key forms and vinculo just decides
// whether the code of application is shown. The classification comes first without a label, since
// the message openings end in "CLASSIFICAÇÃO: ".
QString textoChave(const QStringList& valores, bool vinculo, const QString& entidade) {
    QString s =
        valores.value(0) + QStringLiteral(", FONTE DE RECURSO: ") + valores.value(1) + QStringLiteral(", ");
    if (vinculo) s += QStringLiteral("CODIGO DE APLICAÇÃO: ") + valores.value(2) + QStringLiteral(", ");
    return s + QStringLiteral("CONTA CONTABIL: ") + valores.value(3) + QStringLiteral(", ENTIDADE VOXA: ") +
           entidade;
}

QString linhaDetalhe(const QString& entidade, const QStringList& chave, const QString& saldo) {
    // The form is read from the key's length, 3 parts or 5, because this function is stored
    // without a captured option.
    const bool vinculo = chave.size() > 3;
    QString s = QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
                chave.value(0) + QStringLiteral("; FONTE: ") + chave.value(1);
    if (vinculo) s += QStringLiteral("; VINCULO: ") + chave.value(2) + QLatin1Char('.') + chave.value(3);
    return s + QStringLiteral("; RECEITA: ") + chave.value(vinculo ? 4 : 2) + QStringLiteral(" == SALDO: ") +
           saldo;
}

void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    s.valor(QStringLiteral("ClassificacaoEconomicaReceita"), l.valores.value(0).trimmed());
    s.valor(QStringLiteral("FonteRecursos"), l.valores.value(1).trimmed());
    escreveCodigoAplicacao(s, l.valores.value(2), kPrefixo, v);
    s.valor(QStringLiteral("ContaContabil"), l.valores.value(3).trimmed());
}

// Every field that depends on the option is set from the same vinculo, which keeps chaveDiario in
// step with the indexes that preparaLinha uses.
DescricaoTipo descricao(bool vinculo) {
    DescricaoTipo d;
    d.numero = 5;
    d.leituraConjunta = true;
    d.tagErro = "(5)RECEITAARRECADAR";
    d.legenda = "(5)ReceitaArrecadar";
    d.prefixoLinha = "(5)RECEITAARRECADAR - ERRO: ";
    d.prefixoSaldo = "RECEITAARRECADAR(5): ";
    d.mensagemGravacao =
        "RECEITAARRECADAR(5): ERRO AO GRAVAR A TABELA DE RECEITA ARRECADAR (ADP_CCR_ARRECRECEITA)!";
    // COALESCE gives "000" for a NULL group or desdobro, so the long key holds text at 2 and 3
    // even for a row that has no code of application.
    if (vinculo)
        d.chaveDiario = {"BALCO", "FONGRUPO", "COALESCE(D.VINGRUPO, '000')", "COALESCE(D.VINCODIGO, '000')",
                         kCodigoReceita};
    else
        d.chaveDiario = {"BALCO", "FONGRUPO", kCodigoReceita};
    d.colunasEstagio = {"CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO", "CONTACONTABIL"};
    // Index of CONTACONTABIL in the staged columns; one less than in type 6, which has a month
    // before it.
    d.colunaConta = 3;
    // Group and desdobro stay in this list in both forms, while ordemMensagens below names them
    // just in the long form.
    d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                      {"UG", "Unidade Gestora"},
                      {"FONGRUPO", "Fonte de Recurso"},
                      {"CODRE", "Código da Receita"},
                      {"VINGRUPO", "Grupo do Código de Aplicação", nullptr, false},
                      {"VINCODIGO", "Desdobro do Código de Aplicação", nullptr, false}};
    d.ordemMensagens = {{"CODRE", "Código da Receita"}, {"FONGRUPO", "Fonte de Recurso"}};
    if (vinculo) {
        d.ordemMensagens.push_back({"VINGRUPO", "Grupo do Código de Aplicação"});
        // The desdobro's line names VINGRUPO in its label.
        d.ordemMensagens.push_back({"VINGRUPO", "Desdobro do Código de Aplicação", "D.VINCODIGO"});
    }
    d.ordemMensagens.push_back({"BALCO", "Código do Plano de Contas"});
    d.ordemMensagens.push_back({"UG", "Unidade Gestora"});
    d.preparaLinha = [vinculo](const QStringList& chave, VerificacaoLinha& v) {
        return preparaLinha(chave, vinculo, v);
    };
    d.textoChave = [vinculo](const QString& entidade, const QStringList& valores) {
        return textoChave(valores, vinculo, entidade);
    };
    // Without the option the code of application is no part of the key.
    if (!vinculo)
        d.chaveAnterior = [](const QStringList& valores) {
            // Leaves out index 2, the code of application, so four staged values become the three
            // that identify the balance: classification, source and account.
            return QStringList{valores.value(0), valores.value(1), valores.value(3)};
        };
    d.linhaDetalhe = linhaDetalhe;
    d.escreveItem = escreveItem;
    d.conselhoInversao = [](bool) { return QString(); };
    instalaMensagensSaldo(d, kSaldo + QStringLiteral("RECEITA >=  CLASSIFICAÇÃO: "),
                          kSaldo + QStringLiteral("RECEITA >=  CLASSIFICAÇÃO: "),
                          kSaldo + QStringLiteral("SALDO DO XML ANTERIOR ("),
                          QStringLiteral("PARA A RECEITA >= CLASSIFICAÇÃO: "));
    d.ajustaAoContexto = [](const ContextoCC& cc, DescricaoTipo& t) {
        // The new description carries this same hook, so running it again with the same context
        // gives the same result.
        if (cc.vinculo.vincAudesp) t = descricao(true);
    };
    return d;
}

} // namespace receitaarrecadar

// The description without VINC_AUDESP; a run with the option takes the
// key with the code of application.
const DescricaoTipo& tipoReceitaArrecadar() {
    // descricao reads kSaldo, a file-level QString, so the first call should come after static
    // initialisation, not from another file's global initialiser.
    static const DescricaoTipo t = receitaarrecadar::descricao(false);
    return t;
}

} // namespace voxa::monthly::contascorrentes
