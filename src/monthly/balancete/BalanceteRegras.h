// Rules of the balancete contábil file that need no database: the nature and
// the absolute value of a balance, the file names (current and older forms),
// the document kind and writer kind of a month, and the fixed texts the
// users know.
#pragma once

#include "core/base/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace voxa::monthly::balancete {

// The nature of a balance: "C" below zero, "D" above zero; at zero the
// account's normal nature Natureza (D_C) when it is not empty, otherwise
// the nature of the account's class (first digit): 1 D, 2 C, 3 D, 4 C,
// 5 D, 6 C, continuing the alternation for 7 (D), 8 (C) and 9 (D); an
// account that does not start with a digit 1 to 9 counts as debit.
QString naturezaContaContabil(const QString& Natureza, const QString& Conta, Money Valor);

// The absolute value of a balance.
Money valorAbsolutoContabil(Money Valor);

// The month as two digits ("03", "13", "14").
QString mesDoisDigitos(int mes);

// The file written: tipo + "_" + anoSchema + "_" + MM + "_" + mesTexto +
// "_CONTA-CONTABIL_A.XML".
QString nomeArquivoBalancete(const QString& tipoTexto, const QString& anoSchema, int mes,
                             const QString& mesTexto);
// The two older names that a new file replaces.
QStringList nomesAntigosBalancete(const QString& tipoTexto, const QString& anoSchema,
                                  const QString& mesTexto);

// gen:TipoDocumento: the package type + "-CONTA-CONTABIL" (months 1 to 12),
// "-ENCERRAMENTO-13-CONTA-CONTABIL" or "-ENCERRAMENTO-14-CONTA-CONTABIL".
QString tipoDocumentoBalancete(const QString& tipoTexto, int mes);

// First day of the period, as the entity list of the joint package sees
// it: 2 January for month 1, the first day of months 2 to 12, the day after
// the final-closing entries for months 13 and 14 (`encerramento`).
QDate inicioPeriodoBalancete(int ano, int mes, const QDate& encerramento = {});

// Texts of the messages.
namespace texto {
extern const QString InformeMes;
extern const QString SemFinalizacao;
extern const QStringList AjusteFinalizacao; // the memo lines of the '4.0.0.2' case
extern const QString ErroOcorreu;
extern const QString RecalcularTitulo;
extern const QString BalancoComErrosTitulo;
extern const QString SaldoInicialDiferente;
extern const QString MovimentoNaoConfere;
extern const QString SaldoFinalDiferente;

// "Deseja recalcular o balancete?" ... for the package type and month text.
QString perguntaRecalcular(const QString& tipoTexto, const QString& mesTexto);
// The missing-entity sentence: for one entity (EMPRESA and NOME) or, with
// an empty `empresa`, for the entities as a whole; `fim` is "." for the
// memo line and "!!!" for the question.
QString entidadeSemLancamentos(const QString& empresa, const QString& nome, const QString& mesTexto,
                               const QString& fim);
QString entidadesSemLancamentos(const QString& mesTexto, const QString& fim);
// The question after a missing-entity sentence.
QString desejaContinuar(const QString& frase);
} // namespace texto

} // namespace voxa::monthly::balancete
