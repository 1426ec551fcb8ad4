// Type 1, DisponibilidadeFinanceira: the financial availability of the
// accounts marked (1) by source of funds and code of application.
#include "monthly/contascorrentes/Tipos.h"

#include "core/writer/Texto.h"
#include "monthly/DmMensais.h"

namespace voxa::monthly::contascorrentes {

namespace disponibilidade {

// The same text is repeated as a plain literal in d.prefixoLinha; keep the two alike.
const QString kPrefixo = QStringLiteral("(1)DISPONIBILIDADEFINANCEIRA - ERRO: ");

// Diário key: BALCO, FONGRUPO, VINGRUPO, VINCODIGO.
QStringList preparaLinha(const QStringList& chave, VerificacaoLinha& v) {
    // Every part is trimmed up front, so a field of blanks counts as empty in the tests below and
    // no padding reaches the staged row.
    const QString balco = chave.value(0).trimmed();
    const QString fongrupo = chave.value(1).trimmed();
    const QString vingrupo = chave.value(2).trimmed();
    const QString vincodigo = chave.value(3).trimmed();

    // Stays null when the source is missing or invalid. The row still gets its three columns, and
    // the error recorded in v tells that it is not usable.
    QString fonte;
    if (fongrupo.isEmpty()) {
        v.erro(kPrefixo + QStringLiteral("CAMPO \"FONGRUPO\" DO DIÁRIO NÃO PODE SER VAZIO"));
    } else {
        bool ok = false;
        const qlonglong n = fongrupo.toLongLong(&ok);
        // The number is padded to at least two digits and loses extra leading zeros: "1" becomes
        // "01", "007" becomes "07", "100" stays "100". A negative number takes the same error line
        // as text.
        if (ok && n >= 0)
            fonte = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        else
            v.erro(kPrefixo + QStringLiteral("CAMPO \"FONGRUPO\" DO DIÁRIO NÃO É NUMÉRICO: ") + fongrupo);
    }

    QString codigo;
    // Reported here only when both parts are empty. With just one of them empty the pair goes on
    // to the two checks below, which judge it.
    if (vingrupo.isEmpty() && vincodigo.isEmpty()) {
        v.erro(kPrefixo +
               QStringLiteral("CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO"));
    } else {
        // Both checks run even if the first fails, so one pass covers group and desdobro. They
        // receive the prefix for their own message; here the row is just marked as failed.
        if (!v.dm.VERIFICA_CODIGO_APLICACAO(vingrupo, kPrefixo)) v.marcaErro();
        if (!v.dm.VERIFICA_DESDOBRO_CODIGO_APLICACAO(vingrupo, vincodigo, kPrefixo)) v.marcaErro();
        // Group "001" becomes "11000" whatever its desdobro, so several diário keys can end in one
        // staged code. Other groups are joined to the desdobro: "110" and "000" give "110000".
        codigo = vingrupo == QLatin1String("001") ? QStringLiteral("11000") : vingrupo + vincodigo;
    }
    return {balco, fonte, codigo};
}

QString textoChave(const QString& entidade, const QStringList& valores) {
    return QStringLiteral("(UG: ") + entidade + QStringLiteral(", CONTA: ") + valores.value(0) +
           QStringLiteral(", FONTE: ") + valores.value(1) + QStringLiteral(", VINCULO: ") + valores.value(2) +
           QLatin1Char(')');
}

// Works on the raw diário key, hence the trimming, and shows group and desdobro apart as
// "110.000", while textoChave shows the staged code in one piece.
QString linhaDetalhe(const QString& entidade, const QStringList& chave, const QString& saldo) {
    return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTABIL: ") +
           chave.value(0).trimmed() + QStringLiteral("; FONTE: ") + chave.value(1).trimmed() +
           QStringLiteral("; VINCULO: ") + chave.value(2).trimmed() + QLatin1Char('.') +
           chave.value(3).trimmed() + QStringLiteral(" == SALDO: ") + saldo;
}

// Checks the group from the diário key once more, under another message. Unlike preparaLinha it
// also does so when group and desdobro are both empty.
void ultimaVerificacao(const QStringList& chave, VerificacaoLinha& v) {
    if (!v.dm.VERIFICA_CODIGO_APLICACAO(chave.value(2).trimmed(),
                                        QStringLiteral("ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO")))
        v.marcaErro();
}

void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    s.valor(QStringLiteral("FonteRecursos"), l.valores.value(1).trimmed());
    const QString codigo = l.valores.value(2).trimmed();
    // An empty code leaves the element out altogether instead of writing an empty one.
    if (!codigo.isEmpty()) {
        QString ajustado = codigo;
        try {
            // The second argument receives the result. If the call throws, the catch puts the
            // staged code back, discarding whatever may have been written before the failure.
            AJUSTA_CODIGO_APLICACAO(codigo, ajustado);
        } catch (const std::exception&) {
            // One bad code is one error line; the code is written as staged.
            ajustado = codigo;
            v.erro(kPrefixo + QStringLiteral("CÓDIGO DE APLICAÇÃO INVÁLIDO: ") + codigo);
        }
        s.valor(QStringLiteral("CodigoAplicacao"), ajustado);
    }
    s.valor(QStringLiteral("ContaContabil"), l.valores.value(0).trimmed());
}

// The closing period and the monthly routine have different menus, so the flag changes just that
// part of the path.
QString conselho(bool encerramento) {
    return QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO ZAZUVA ZOZUR, CLIQUE NO MENU \"") +
           (encerramento ? QStringLiteral("LANÇAMENTO FINAL > ") : QStringLiteral("LANÇAMENTO ROTINA > ")) +
           QStringLiteral(
               "VERIFICAÇÃO E AJUSTE DE SALDOS <DISPONIBILIDADE FINANCEIRA>\" E EFETUE OS DEVIDOS ACERTOS");
}

} // namespace disponibilidade

const DescricaoTipo& tipoDisponibilidadeFinanceira() {
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 1;
        d.leituraConjunta = true;
        d.tagErro = "(1)DISPONIBILIDADEFINANCEIRA";
        d.legenda = "(1)DisponibilidadeFinanceira";
        d.prefixoLinha = "(1)DISPONIBILIDADEFINANCEIRA - ERRO: ";
        d.prefixoSaldo = "DISPONIBILIDADE(1): ";
        d.mensagemGravacao =
            "DISPONIBILIDADE(1): ERRO AO GRAVAR A TABELA DE DISPONIBILIDADE (ADP_CCR_DISPONIBILIDADE)!";
        // Group and desdobro are read without COALESCE, unlike in type 33, so missing ones arrive
        // empty and preparaLinha can report them.
        d.chaveDiario = {"BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO"};
        d.colunasEstagio = {"CONTACONTABIL", "FONTERECURSOS", "CODIGOAPLICACAO"};
        d.colunaConta = 0;
        d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                          {"UG", "Unidade Gestora"},
                          {"FONGRUPO", "Fonte de Recurso"},
                          {"VINGRUPO", "Grupo do Código de Aplicação"},
                          {"VINCODIGO", "Desdobro do Código de Aplicação"}};
        d.ordemMensagens = {{"VINGRUPO", "Grupo do Código de Aplicação"},
                            {"VINCODIGO", "Desdobro do Código de Aplicação"},
                            {"FONGRUPO", "Fonte de Recurso"},
                            {"BALCO", "Código do Plano de Contas"},
                            {"UG", "Unidade Gestora"}};
        d.descricoesIE = {
            {1, QStringLiteral("SALDO DE BALANÇO")},      {2, QStringLiteral("LANÇ.INICIAL ORÇAMENTARIO")},
            {4, QStringLiteral("LANÇ.ROTINA MENSAL")},    {10, QStringLiteral("INDEP.EXECUÇÃO (MENSAL)")},
            {32, QStringLiteral("INDEP.EXECUÇÃO (13º)")}, {33, QStringLiteral("LANÇ.ROTINA 13º")},
            {34, QStringLiteral("LANÇ.ROTINA 14º")}};
        d.preparaLinha = disponibilidade::preparaLinha;
        // This is the default until ajustaAoContexto replaces it for a given run.
        d.textoChave = disponibilidade::textoChave;
        // This type's key names the run's UG, not the staged ENTIDADE_VOXA.
        d.ajustaAoContexto = [](const ContextoCC& cc, DescricaoTipo& ajustada) {
            // The entity text is captured by value, so the function stays valid after cc is gone.
            // The unnamed parameter is the staged entity, which is ignored. The change is made to
            // the description passed in, since the shared static one is const.
            ajustada.textoChave = [ug = cc.entidadeTexto](const QString&, const QStringList& valores) {
                return disponibilidade::textoChave(ug, valores);
            };
        };
        d.linhaDetalhe = disponibilidade::linhaDetalhe;
        d.ultimaVerificacao = disponibilidade::ultimaVerificacao;
        d.escreveItem = disponibilidade::escreveItem;
        d.conselhoInversao = disponibilidade::conselho;
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
