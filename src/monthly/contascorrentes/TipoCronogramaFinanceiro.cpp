// Type 33, CronogramaTransferenciasFinanceiras: the schedule of financial
// transfers of the accounts marked (33) by granting and receiving body,
// source of funds, código de aplicação and reference month.
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/Tipos.h"
#include "monthly/contascorrentes/Transferencias.h"

namespace voxa::monthly::contascorrentes {

namespace cronogramafinanceiro {

// The singular TRANSFERENCIA is the prefix users know.
const QString kPrefixo = QStringLiteral("(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: ");

// Diário key: BALCO, VINGRUPO, VINCODIGO (both "000" when NULL), FONGRUPO,
// ORGAOCONCESSOR, ORGAORECEBEDOR, MES. Staged: CONTACONTABIL,
// ORGAOCONCESSOR, ORGAORECEBEDOR, FONTERECURSOS, CODIGOAPLICACAO,
// MESCROTRANFIN.
QStringList preparaLinha(const QStringList& chave, VerificacaoLinha& v) {
    // The staged row is positional: the account goes first because colunaConta is 0, and the later
    // appends must follow colunasEstagio. value() yields an empty string when the key is too
    // short, where operator[] would read out of range.
    QStringList r{chave.value(0)};
    r << inteiroObrigatorio(chave.value(4), "ORGAOCONCESSOR", kPrefixo, v);
    r << inteiroObrigatorio(chave.value(5), "ORGAORECEBEDOR", kPrefixo, v);
    // The source is key part 3, ahead of both bodies in the key but behind them in the staged row;
    // the order of the appends decides the column.
    r << fonteObrigatoria(chave.value(3), kPrefixo, v);
    // "999999" and "000000" (no code) are staged without a code and unchecked.
    r << codigoAplicacaoEstagio(chave.value(1), chave.value(2), kPrefixo, v);
    QString mes = inteiroObrigatorio(chave.value(6), "MES", kPrefixo, v, "");
    // A null month skips the range test, since toInt() on it would give 0 and add a second
    // complaint. "1" and "12" pass, "0" and "13" are reported, and text that is not a number
    // converts to 0 and is reported too.
    if (!mes.isNull() && (mes.toInt() < 1 || mes.toInt() > 12))
        v.erro(kPrefixo + QStringLiteral("CAMPO \"MES\" DO ZAZUVA ZOZUR DEVE SER UM MÊS DE 1 A 12: ") + mes);
    // The month is staged even when out of range. The error is already recorded in v, and leaving
    // the value out would make the row one column short.
    r << mes;
    return r;
}

// Takes the staged values, not the diário key. It opens with the bare granting body because its
// label already ends the text handed to mensagensDeSaldo; changing one means changing the other.
QString textoChave(const QString& entidade, const QStringList& v) {
    return v.value(1) + QStringLiteral(", ORGÃO RECEBEDOR: ") + v.value(2) +
           QStringLiteral(", CÓDIGO DE APLICAÇÃO: ") + v.value(4) + QStringLiteral(", FONTE DE RECURSO: ") +
           v.value(3) + QStringLiteral(", MÊS REF.: ") + v.value(5) + QStringLiteral(", CONTA CONTABIL: ") +
           v.value(0) + QStringLiteral(", ENTIDADE VOXA: ") + entidade;
}

// Takes the diário key, so its indexes differ from those of textoChave: the month is part 6 here
// and 5 there. Group and desdobro are still separate and are shown with a dot, "110" and "000" as
// "110.000".
QString linhaDetalhe(const QString& entidade, const QStringList& c, const QString& saldo) {
    return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
           c.value(0) + QStringLiteral("; ORGÃO CONCESSOR: ") + c.value(4) +
           QStringLiteral("; ORGÃO RECEBEDOR: ") + c.value(5) + QStringLiteral("; MÊS: ") + c.value(6) +
           QStringLiteral("; FONTE: ") + c.value(3) + QStringLiteral("; VINCULO: ") + c.value(1) +
           QLatin1Char('.') + c.value(2) + QStringLiteral(" == SALDO: ") + saldo;
}

// Reads the staged row by position, so the indexes must move together with colunasEstagio. The
// account is staged first but written last.
void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    s.valor(QStringLiteral("OrgaoConcessor"), inteiroItem(l.valores.value(1), kPrefixo, "ORGAOCONCESSOR", v));
    s.valor(QStringLiteral("OrgaoRecebedor"), inteiroItem(l.valores.value(2), kPrefixo, "ORGAORECEBEDOR", v));
    s.valor(QStringLiteral("FonteRecursos"), l.valores.value(3));
    escreveCodigoAplicacao(s, l.valores.value(4), kPrefixo, v);
    s.valor(QStringLiteral("Mes"), inteiroItem(l.valores.value(5), kPrefixo, "MESCROTRANFIN", v));
    // preparaLinha stages the account just as the key has it, so any padding is removed here.
    s.valor(QStringLiteral("ContaContabil"), l.valores.value(0).trimmed());
}

} // namespace cronogramafinanceiro

// The description is built on the first call and shared afterwards; C++ makes that initialisation
// thread-safe. It is const, so a caller that needs a variant has to work on a copy.
const DescricaoTipo& tipoCronogramaTransferenciasFinanceiras() {
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 33;
        d.tagErro = "(33)CRONOGRAMATRANSFERENCIASFINANCEIRAS";
        d.brancoNaTagObrigatorias = false;
        d.legenda = "(33)CronogramaTransferenciasFinanceiras";
        d.prefixoLinha = "(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: ";
        d.prefixoSaldo = "CRONOGRAMATRANSFERENCIASFINANCEIRAS(33): ";
        d.mensagemGravacao =
            "CRONOGRAMATRANSFERENCIASFINANCEIRAS(33): ERRO AO GRAVAR A TABELA DE CRONOGRAMA DE "
            "TRANSF. FINANCEIRA (ADP_CCR_CROTRANFIN)!";
        // COALESCE puts entries with a NULL group or desdobro under the same key as those holding
        // '000'. Two NULLs therefore reach preparaLinha as "000" and "000", the "000000" that
        // means no code.
        d.chaveDiario = {"BALCO",
                         "COALESCE(D.VINGRUPO, '000')",
                         "COALESCE(D.VINCODIGO, '000')",
                         "FONGRUPO",
                         "ORGAOCONCESSOR",
                         "ORGAORECEBEDOR",
                         "MES"};
        d.colunasEstagio = {"CONTACONTABIL", "ORGAOCONCESSOR",  "ORGAORECEBEDOR",
                            "FONTERECURSOS", "CODIGOAPLICACAO", "MESCROTRANFIN"};
        d.colunaConta = 0;
        // The group and desdobro are reported only for a row another column lists.
        d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                          {"UG", "Unidade Gestora"},
                          {"FONGRUPO", "Fonte de Recurso"},
                          {"MES", "Mês de Referência"},
                          {"ORGAORECEBEDOR", "Orgão Recebedor"},
                          {"ORGAOCONCESSOR", "Orgão Concessor"},
                          {"VINGRUPO", "Grupo do Código de Aplicação", nullptr, false},
                          {"VINCODIGO", "Desdobro do Código de Aplicação", nullptr, false}};
        // Lists the same columns as obrigatorias in another order, so a column added to one
        // belongs in the other.
        d.ordemMensagens = {{"ORGAOCONCESSOR", "Orgão Concessor"},
                            {"ORGAORECEBEDOR", "Orgão Recebedor"},
                            {"VINGRUPO", "Grupo do Código de Aplicação"},
                            {"VINCODIGO", "Desdobro do Código de Aplicação"},
                            {"FONGRUPO", "Fonte de Recurso"},
                            {"MES", "Mês de Referência"},
                            {"BALCO", "Código do Plano de Contas"},
                            {"UG", "Unidade Gestora"}};
        d.preparaLinha = cronogramafinanceiro::preparaLinha;
        d.textoChave = cronogramafinanceiro::textoChave;
        d.linhaDetalhe = cronogramafinanceiro::linhaDetalhe;
        d.escreveItem = cronogramafinanceiro::escreveItem;
        mensagensDeSaldo(d, QStringLiteral("CRONOGRAMA TRANSF. FINANC. >= ORGÃO CONCESSOR: "),
                         QStringLiteral("PARA O "));
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
