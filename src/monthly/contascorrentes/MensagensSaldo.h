// The three balance reports of the budget conta-corrente types built of a
// head, the row's identification and a fixed tail:
//   <invertida><chave> COM SALDO FINAL DE <v> INVERTIDO EM RELAÇÃO A SUA NATUREZA!
//   <diferente><anterior>) DIFERENTE DO SALDO DO DIÁRIO (<atual>) <conectivo><chave>!
//   <naoEncontrado><chave> COM SALDO DE <v> E NÃO ENCONTRANDO NO XML ANTERIOR!
//
//   MensagensSaldo{"PAGAMENTOEMPENHO(16): EMPENHO >= NUMERO: ", ...}.instala(d);
#pragma once

#include "monthly/contascorrentes/MotorCC.h"

namespace voxa::monthly::contascorrentes {

struct MensagensSaldo {
    const char* invertida;     // head of the inverted-nature report
    const char* naoEncontrado; // head of the report of an opening missing earlier
    const char* diferente;     // "...: SALDO DO XML ANTERIOR ("
    const char* conectivo;     // before the identification in the mismatch report

    void instala(DescricaoTipo& d) const {
        const QString inv = QString::fromUtf8(invertida), ne = QString::fromUtf8(naoEncontrado),
                      dif = QString::fromUtf8(diferente), con = QString::fromUtf8(conectivo);
        d.mensagemInvertida = [inv](const QString& chave, const QString& saldo) {
            return inv + chave + QStringLiteral(" COM SALDO FINAL DE ") + saldo +
                   QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
        };
        d.mensagemDiferente = [dif, con](const QString& anterior, const QString& atual,
                                         const QString& chave) {
            return dif + anterior + QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + atual +
                   QStringLiteral(") ") + con + chave + QLatin1Char('!');
        };
        d.mensagemNaoEncontrado = [ne](const QString& chave, const QString& saldo) {
            return ne + chave + QStringLiteral(" COM SALDO DE ") + saldo +
                   QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
        };
    }
};

} // namespace voxa::monthly::contascorrentes
