// Rules of the balancete contábil file that need no database.
#include "monthly/balancete/BalanceteRegras.h"

namespace voxa::monthly::balancete {

// Holds the rules and texts of the balancete file as plain functions and constants that keep no
// state. The document filling uses the nature and absolute value of a balance and the document
// kind, while the run uses the period, the file names and the messages. A nature is settled in
// stages: the sign of the value decides first, then the trimmed normal nature, and the account's
// first digit is looked at when both leave it open.
QString naturezaContaContabil(const QString& Natureza, const QString& Conta, Money Valor) {
    if (Valor.isNegative()) return QStringLiteral("C");
    if (!Valor.isZero()) return QStringLiteral("D");
    const QString normal = Natureza.trimmed();
    if (!normal.isEmpty()) return normal;
    // Reached with a zero balance and a blank normal nature. Account "2.1.1" gives class 2, which
    // is even, so C; "3.1" gives D; an empty account has a null character as class and falls
    // through to D.
    const QString conta = Conta.trimmed();
    const QChar classe = conta.isEmpty() ? QChar() : conta.at(0);
    // Classes 1 to 9 alternate, debit first; anything else counts as debit.
    if (classe >= QLatin1Char('1') && classe <= QLatin1Char('9'))
        return (classe.unicode() - u'0') % 2 == 1 ? QStringLiteral("D") : QStringLiteral("C");
    return QStringLiteral("D");
}

Money valorAbsolutoContabil(Money Valor) {
    return Valor.abs();
}

// The number is padded on the left to two places with zeros, so 3 gives "03" and 13 stays "13".
QString mesDoisDigitos(int mes) {
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

QString nomeArquivoBalancete(const QString& tipoTexto, const QString& anoSchema, int mes,
                             const QString& mesTexto) {
    return tipoTexto + QLatin1Char('_') + anoSchema + QLatin1Char('_') + mesDoisDigitos(mes) +
           QLatin1Char('_') + mesTexto + QStringLiteral("_CONTA-CONTABIL_A.XML");
}

QStringList nomesAntigosBalancete(const QString& tipoTexto, const QString& anoSchema,
                                  const QString& mesTexto) {
    // The two forms differ from the current name by having no month number. The caller compares
    // them with the path just written before it removes them.
    return {tipoTexto + QStringLiteral("_CONTASCONTABEIS_") + anoSchema + QStringLiteral("_A_") + mesTexto +
                QStringLiteral(".XML"),
            tipoTexto + QLatin1Char('_') + anoSchema + QLatin1Char('_') + mesTexto +
                QStringLiteral("_CONTA-CONTABIL_A.XML")};
}

// Months other than 13 and 14 get the plain suffix; the range 1 to 14 is checked by the caller,
// not here.
QString tipoDocumentoBalancete(const QString& tipoTexto, int mes) {
    if (mes == 13) return tipoTexto + QStringLiteral("-ENCERRAMENTO-13-CONTA-CONTABIL");
    if (mes == 14) return tipoTexto + QStringLiteral("-ENCERRAMENTO-14-CONTA-CONTABIL");
    return tipoTexto + QStringLiteral("-CONTA-CONTABIL");
}

QDate inicioPeriodoBalancete(int ano, int mes, const QDate& encerramento) {
    // With a closing date of 31 December 2024 the period starts on 1 January 2025. Without a valid
    // closing date the result is an invalid QDate, which the caller has to expect.
    if (mes >= 13) return encerramento.isValid() ? encerramento.addDays(1) : QDate();
    if (mes == 1) return QDate(ano, 1, 2);
    return QDate(ano, mes, 1);
}

namespace texto {

const QString InformeMes = QStringLiteral("Informe o mês de referência!");
const QString SemFinalizacao = QStringLiteral(
    "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete!");
// A memo takes one line per element, so the rules of 74 dashes and the indented continuation lines
// are separate entries and their order is the order shown.
const QStringList AjusteFinalizacao = {
    QString(74, QLatin1Char('-')),
    QStringLiteral("ATENÇÃO: DEVIDO ALGUNS AJUSTES FEITOS PELO TCE-SP NOS BALANCETES DE FINALIZAÇÃO "),
    QStringLiteral("         OS LANÇAMENTOS DE FINALIZAÇÃO DEVEM SER EFETUADOS NOVAMENTE"),
    QStringLiteral("SOLUÇÃO: FINALIZE O DIÁRIO E RECALCULE O BALANCETE DE VERIFICAÇÃO NOVAMENTE"),
    QStringLiteral("         CASO ESSA MENSAGEM NÃO DESAPARECER APÓS A FINALIZAÇÃO DO DIÁRIO E RECALCULO DO "
                   "BALANCETE DE VERIFICAÇÃO SERÁ NECESSÁRIO ATUALIZAR O TABDEF E FINALIZAR NOVAMENTE"),
    QString(74, QLatin1Char('-')),
};
const QString ErroOcorreu = QStringLiteral("O seguinte erro ocorreu:");
const QString RecalcularTitulo = QStringLiteral("Recalcular Balancete?");
const QString BalancoComErrosTitulo = QStringLiteral("BALANCETE COM ERROS!!!");
const QString SaldoInicialDiferente = QStringLiteral("O total do Saldo inicial do balancete está diferente "
                                                     "de zero! Entre no diário audesp, anexos, e confira o "
                                                     "balancete!");
const QString MovimentoNaoConfere = QStringLiteral(
    "O total do movimento de crédito não confere com o total de movimento de débito! Entre no diário audesp, "
    "anexos, e confira o balancete!");
const QString SaldoFinalDiferente = QStringLiteral(
    "O total do Saldo Final do balancete está diferente de zero! Entre no diário audesp, anexos, e confira o "
    "balancete!");

QString perguntaRecalcular(const QString& tipoTexto, const QString& mesTexto) {
    // The parts are separated by a carriage return alone, as in desejaContinuar.
    return QStringLiteral("Deseja recalcular o balancete?") + QLatin1Char('\r') +
           QStringLiteral("Já foi encontrado um arquivo contendo o calculo do ") + tipoTexto +
           QStringLiteral(" do mês de ") + mesTexto + QStringLiteral("!") + QLatin1Char('\r') +
           QStringLiteral("Deseja recalcular antes de gerar o arquivo XML ?");
}

QString entidadeSemLancamentos(const QString& empresa, const QString& nome, const QString& mesTexto,
                               const QString& fim) {
    // The same sentence serves the memo and the question; the ending comes in through fim, so the
    // text must not close with punctuation of its own.
    return QStringLiteral("Não foi encontrado os Lançamentos da Entidade ") + empresa + QLatin1Char('-') +
           nome +
           QStringLiteral(
               " no Balancete, é necessário efetuar a importação do arquivo XML das Contas Contábeis "
               "referente ao Mês de ") +
           mesTexto + fim;
}

QString entidadesSemLancamentos(const QString& mesTexto, const QString& fim) {
    return QStringLiteral(
               "Não foi encontrado os Lançamentos das Entidades no Balancete, é necessário efetuar a "
               "importação do arquivo XML das Contas Contábeis referente ao Mês de ") +
           mesTexto + fim;
}

QString desejaContinuar(const QString& frase) {
    return frase + QLatin1Char('\r') + QStringLiteral("Deseja continuar mesmo assim?");
}

} // namespace texto

} // namespace voxa::monthly::balancete
