// Texts that the conta-corrente types of convênios, contracts, pre-commitments,
// appropriations used and commitments share in their own wording: the line
// of an empty diário column, the three balance messages built from a head,
// the key text and a tail, and the advice after inverted natures.
//
//   const QString numero = valorObrigatorio(chave[1], prefixo, "NUMCONV", v);
//   defineMensagensSaldo(d, "CONTRATO(25): CONTRATO >= NUMERO: ", "CONTRATOS(25): ",
//                        "PARA O CONTRATO >= NUMERO: ");
//   d.conselhoInversao = conselhoSaldos("CONTRATOS");
#pragma once

#include "monthly/contascorrentes/MotorCC.h"

#include <QString>
#include <functional>

namespace voxa::monthly::contascorrentes {

// The value as read when it is not blank; otherwise the line
// <prefixo>CAMPO "<coluna>" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!! (marking
// the type failed) and the empty value the diário holds (vazioComoNoDiario).
QString valorObrigatorio(const QString& valor, const QString& prefixo, const char* coluna,
                         VerificacaoLinha& v);

// FORN_TIPO as staged: two digits ("1" -> "01"); blank (the line of
// valorObrigatorio, and its empty value) or not a number is an error line
// and a null value.
QString tipoCredorEstagio(const QString& fornTipo, const QString& prefixo, VerificacaoLinha& v);

// The balance messages of the row loop, from the key text of `textoChave`:
//   inverted   <cabeca><chave> COM SALDO FINAL DE <saldo> INVERTIDO EM RELAÇÃO A SUA NATUREZA!
//   different  <prefixoAnterior>SALDO DO XML ANTERIOR (<antes>) DIFERENTE DO SALDO DO DIÁRIO
//              (<agora>) <para><chave>!
//   not found  <cabeca><chave> COM SALDO DE <saldo> E NÃO ENCONTRANDO NO XML ANTERIOR!
void defineMensagensSaldo(DescricaoTipo& d, const char* cabeca, const char* prefixoAnterior,
                          const char* para);

// "SOLUÇÃO: ENTRE NO MÓDULO ZAZUVA ZOZUR, CLIQUE NO MENU "LANÇAMENTO FINAL >
// VERIFICAÇÃO E AJUSTE DE SALDOS <item>" E EFETUE OS DEVIDOS ACERTOS"
// ("LANÇAMENTO ROTINA > " in months 1 to 12).
std::function<QString(bool encerramento)> conselhoSaldos(const char* item);

// No advice: the type's report ends with the asterisks only.
QString semConselho(bool encerramento);

} // namespace voxa::monthly::contascorrentes
