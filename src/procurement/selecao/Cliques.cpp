// The clicks on the execução and documento fiscal markers: the record is
// checked before it is chosen; unchoosing needs no check.
#include "procurement/selecao/DmSelecaoLicit.h"

#include "procurement/selecao/SqlSelecao.h"

namespace voxa::procurement::selecao {

namespace {

// Both texts start with "\r" because they are appended to the reason of the refusal, so the advice
// begins on a line of its own.
const QString kContasNota =
    QStringLiteral("\rEntre no módulo Contas, altere a Liquidação e informe na opção de "
                   "Nota/Documento Fiscal!!!");
const QString kContasNotas =
    QStringLiteral("\rEntre no módulo Contas, altere a Liquidação e verifique as Notas Fiscais!!!");

} // namespace

// Choosing can end four ways: nothing done, refused with MsgErro, dropped because the question in
// MsgPergunta was not confirmed, or handed to marca, which writes the marker and reports its own
// result.
ResultadoMarcacao TdmSelecaoLicit::clicaExecucao(int linha, const QString& Campo, const Pergunta& pergunta) {
    LimparMsgs();
    const ListaRegistros& ls = lista(Lista::Execucao);
    const QString marcador = descricao(TipoRegistro::Execucao).marcador;
    // A click on another column is ignored, and the row is checked against the list's bounds
    // before a value is read from it.
    if (Campo != marcador || !ls.aberta() || linha < 0 || linha >= ls.linhas())
        return ResultadoMarcacao::Nada;
    const db::Value atual = ls.valor(linha, marcador);
    if (enviado(atual)) return ResultadoMarcacao::Nada;
    // This comes before the checks on purpose: a record already chosen can be unchosen even if it
    // would no longer pass them.
    if (ls.texto(linha, marcador) == kEscolhido) return marca(Lista::Execucao, linha, kNaoEnviado);
    // A finished execução is chosen as it is; one still running or
    // rescinded with sanction needs its measurement, or a confirmation when
    // nothing was liquidated.
    const QString situacao = ls.texto(linha, QStringLiteral("SITUACAO")).left(2);
    // The comparison uses just the first two characters of SITUACAO, so a text such as "01 - abc"
    // counts as "01". Other codes skip the block and go straight to marca.
    if (situacao == QLatin1String("01") || situacao == QLatin1String("02") ||
        situacao == QLatin1String("04")) {
        // The liquidated total decides the path: with a value, HOUVEMEDICAO equal to "N" refuses
        // the choice; with zero, the user is asked instead and the measurement is not looked at.
        if (!ls.valor(linha, QStringLiteral("TOTLIQ")).toMoney().isZero()) {
            if (ls.texto(linha, QStringLiteral("HOUVEMEDICAO")) == QLatin1String("N")) {
                MsgErro = QStringLiteral("Execução do Ajuste não possui medição!!!");
                return ResultadoMarcacao::Impedido;
            }
        } else {
            MsgPergunta = QStringLiteral("Não há liquidações informadas para esta execução de Ajuste!!!\r"
                                         "Deseja realmente selecionar para envio ao TCE?");
            // Without a callback the answer counts as no, so a caller that cannot ask never
            // chooses such a record by accident.
            if (!pergunta || !pergunta(MsgPergunta)) return ResultadoMarcacao::Nada;
        }
    }
    return marca(Lista::Execucao, linha, kEscolhido);
}

// The checks run in a fixed order and stop at the first failure, so MsgErro holds one reason at a
// time. Those on the row's own values come before the database count, except the comparison with
// the liquidated value, which is last.
ResultadoMarcacao TdmSelecaoLicit::clicaDocumentoFiscal(int linha, const QString& Campo) {
    LimparMsgs();
    const ListaRegistros& ls = lista(Lista::DocumentoFiscal);
    const QString marcador = descricao(TipoRegistro::DocumentoFiscal).marcador;
    if (Campo != marcador || !ls.aberta() || linha < 0 || linha >= ls.linhas())
        return ResultadoMarcacao::Nada;
    if (enviado(ls.valor(linha, marcador))) return ResultadoMarcacao::Nada;
    if (ls.texto(linha, marcador) == kEscolhido) return marca(Lista::DocumentoFiscal, linha, kNaoEnviado);

    // Sets the message and gives the result together, so that a check can refuse in a single
    // return.
    auto impede = [this](const QString& texto) {
        MsgErro = texto;
        return ResultadoMarcacao::Impedido;
    };
    const db::Value valorDoc = ls.valor(linha, QStringLiteral("VALORDOC"));
    if (ls.texto(linha, QStringLiteral("DOCUMENTO")).trimmed().isEmpty())
        return impede(QStringLiteral("Número da Nota/Documento Fiscal não Informado!!!") + kContasNota);
    // A missing value and a value of zero are refused alike, and null is tested before the
    // conversion to money.
    if (valorDoc.isNull() || valorDoc.toMoney().isZero())
        return impede(QStringLiteral("Valor da Nota/Documento Fiscal não Informado!!!") + kContasNota);
    if (ls.valor(linha, QStringLiteral("NUMEROMEDICAO")).isNull())
        return impede(
            QStringLiteral("Número de Medição não Informado!!!\rEntre no módulo Contas, altere a "
                           "Liquidação, clique na aba audesp, e verifique se a execução do Ajuste esta "
                           "devidamente informada!!!"));
    if (ls.texto(linha, QStringLiteral("UF_ORIGEM")).trimmed().isEmpty())
        return impede(QStringLiteral("Estado de Origem da Nota/Documento Fiscal não Informado!!!") +
                      kContasNota);
    const db::Value pkemp = ls.valor(linha, QStringLiteral("PKEMP"));
    const db::Value numsub = ls.valor(linha, QStringLiteral("NUMSUB"));
    std::int64_t documentos = 0;
    {
        // The block ends this read-only transaction before marca opens its own for writing.
        db::Transaction tx(con(), {db::Isolation::ReadCommittedReadOnly});
        // The statement takes the liquidação's key twice, hence the repeated pair.
        documentos = tx.scalar(sql::documentosDaLiquidacao(), {pkemp, numsub, pkemp, numsub}).toInt64();
    }
    // A count of 0 or 1 passes; from 2 on the choice is refused.
    if (documentos >= 2)
        return impede(QStringLiteral("É permitido apenas uma Nota/Documento Fiscal por Liquidação!!!") +
                      kContasNotas);
    // Both sides are rounded to cents first: 100.004 against 100.00 passes, 100.01 against 100.00
    // is refused.
    if (valorDoc.toMoney().rounded(2) != ls.valor(linha, QStringLiteral("VALORLIQ")).toMoney().rounded(2))
        return impede(
            QStringLiteral("Valor da Nota/Documento Fiscal não pode ser diferente do Valor Liquidado!!!") +
            kContasNotas);
    return marca(Lista::DocumentoFiscal, linha, kEscolhido);
}

} // namespace voxa::procurement::selecao
