// The pure rules of the contas-correntes file: the period and launch-type
// windows of each month, the "Parte" boxes, the file names, the natures of
// a balance and the inverted-nature test. Nothing here touches the
// database, so every rule is checked on tables of cases.
//
//   const PeriodoCC p = periodoContaCorrente(2024, 3, {});
//   // p.movimentoDesde == 1 March, p.ieMaxMovimento == 31
#pragma once

#include "core/base/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace voxa::monthly::contascorrentes {

// The diário windows of one month. The opening balance takes the entries
// dated before `aberturaAntes` with a launch type up to `ieMaxAbertura`; the
// movement takes those dated from `movimentoDesde` (no lower bound when
// null) up to `movimentoAte` with a launch type in [ieMinMovimento,
// ieMaxMovimento]. January and month 14, whose movement window holds the
// opening entries, subtract them (zeraMovimento is false for them).
struct PeriodoCC {
    QDate aberturaAntes;
    int ieMaxAbertura = 31;
    QDate movimentoDesde;
    QDate movimentoAte;
    int ieMinMovimento = 0;
    int ieMaxMovimento = 31;
    // Month 14 takes only the accounts whose DETALHA_14 is 'S' or empty.
    bool soDetalha14 = false;
    // The required-detail check: entries dated verificaDesde..verificaAte
    // (no lower bound when null) with launch types in verificaIE (empty:
    // every type except the closing ones 32, 33 and 34).
    QDate verificaDesde;
    QDate verificaAte;
    std::vector<int> verificaIE;
};

// The windows of month `mes` (1 .. 14) of `exercicio`; `encerramento` is the
// date of the final-closing entries (needed for 13 and 14 only).
PeriodoCC periodoContaCorrente(int exercicio, int mes, const QDate& encerramento);

// Months 2 to 13 take the movement window as it is; 1 and 14 subtract the
// opening entries it holds.
bool zeraMovimentoAnterior(int mes);

// The "Parte" boxes: 0 for a full run (all seven ticked), the number of the
// one ticked box, or nothing (none, or two to six ticked).
std::optional<int> parteEscolhida(const std::array<bool, 7>& caixas);

// The type numbers each part generates, in the order of the file.
const std::array<std::vector<int>, 7>& tiposPorParte();

// "BALANCETE-ISOLADO_2024_03_Março_CONTAS-CORRENTES_A.XML" (+ "_ParteN").
QString nomeArquivoContasCorrentes(const QString& pacote, const QString& anoSchema, int mes,
                                   const QString& mesTexto, int parte);
// The two older name forms of the month, removed once the new file is saved.
QStringList nomesAntigosContasCorrentes(const QString& pacote, const QString& anoSchema,
                                        const QString& mesTexto);

// gen:TipoDocumento of the month's file.
QString tipoDocumentoContasCorrentes(const QString& pacote, int mes);

// The nature of a signed balance: negative "C", positive "D"; zero follows
// the account's class (1, 3, 5, 7 "D"; 2, 4, 6, 8 "C") and, for any other
// account, the account's normal nature `padrao` ("D" when it has none), so
// a nature is never empty.
QString retornaNatureza(const QString& conta, Money valor, const QString& padrao = QString());

Money valorAbsoluto(Money valor);

// A final balance inverted against the account's normal nature `dcConta`
// (only accounts whose INVERTE_SALDO is 'N' have one; empty otherwise).
// Before 2014 and for a balance that rounds to 0.00 never.
bool naturezaInvertida(int exercicio, const QString& dcConta, const QString& natureza, Money saldo);

// Whether the month compares its opening balances with the earlier staged
// months: not in January when SEMXML is set or the previous exercise is not
// considered.
bool verificaSaldoAnterior(int mes, const QString& semXml, bool consideraAnoAnterior);

// The three code-of-application options of an exercise: from the settings
// row from 2010 on, all on in 2008 and 2009, all off before.
struct OpcoesVinculo {
    bool vincAudesp = false;
    bool vincCrodes = false;
    bool vincPrevRecOrc = false;
};
OpcoesVinculo opcoesVinculo(int exercicio, bool vincAudesp, bool vincCrodes, bool vincPrevRecOrc);

} // namespace voxa::monthly::contascorrentes
