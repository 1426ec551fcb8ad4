// What the transfer and anticipation types (30 to 35) share: the three
// balance messages built from the type's prefix and row label, the line
// of an empty diário column, and the whole-number readings of the key
// columns (a value that is not a number is one error line for the row, not
// the end of the run).
//
//   mensagensDeSaldo(d, QStringLiteral("ORGÃO RECEBEDOR >= ORGÃO AUDESP: "), QStringLiteral("PARA O "));
//   const QString orgao = inteiroObrigatorio(chave[1], "ORGAORECEBEDOR", prefixo, v); // "25" or null
#pragma once

#include <QString>

namespace voxa::monthly::contascorrentes {

struct DescricaoTipo;
class VerificacaoLinha;

// Sets the inverted-nature, different-balance and not-found messages of
// `d`: prefixoSaldo + rotulo + the key text (+ " COM SALDO ..."), and for
// the earlier month prefixoSaldo + "SALDO DO XML ANTERIOR (...) DIFERENTE
// DO SALDO DO DIÁRIO (...) " + para + rotulo + the key text + "!". An
// inverted nature ends the type's lines with the line of 101 '*', with no
// advice.
void mensagensDeSaldo(DescricaoTipo& d, const QString& rotulo, const QString& para);

// prefixo + "CAMPO "<coluna>" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO" + fim.
QString linhaCampoVazio(const QString& prefixo, const char* coluna, const char* fim = "!!!");

// The integer text of a key column ("0025" -> "25"); a blank value is the
// empty-column line, a value that is not a whole number an error line
// naming it; both answer a null QString (staged as NULL).
QString inteiroObrigatorio(const QString& valor, const char* coluna, const QString& prefixo,
                           VerificacaoLinha& v, const char* fimVazio = "!!!");

// FONTERECURSOS from FONGRUPO: the whole number with at least two digits
// ("1" -> "01"); blank or not a number as inteiroObrigatorio.
QString fonteObrigatoria(const QString& fongrupo, const QString& prefixo, VerificacaoLinha& v);

// An integer item element from a staged text: 0 when empty (as the court
// has always received an empty body or month); a text that is not a
// whole number is an error line and written as staged.
QString inteiroItem(const QString& staged, const QString& prefixo, const char* campo, VerificacaoLinha& v);

} // namespace voxa::monthly::contascorrentes
