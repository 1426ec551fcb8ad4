// The two prints of the yearly balances: the generation log ("&Imprimir
// Balanços": A4 portrait, the lines grouped under their entity line, a
// dotted line after each group) and the Anexo 13A report (A4 landscape,
// groups on N2 and N3 with their sums in the Brazilian form "1.234,50", the
// total, the client's header with the logo and the three signature blocks
// on every page). Each draws its
// pages on the printer it is given; IMPRIME_PDF and IMPRIME_RELATORIO take
// them as they are.
#pragma once

#include "trialbalance/anual/Anexo13A.h"
#include "trialbalance/anual/LogAnual.h"

#include <QImage>
#include <QString>

#include <array>
#include <vector>

class QPrinter;

namespace voxa {
class DataPacket;
}
namespace voxa::db {
class Connection;
}

namespace voxa::trialbalance::anual::ui {

// Draws the log print; answers the number of pages.
int imprimeLog(const std::vector<ImpressaoLog::Linha>& linhas, QPrinter& impressora);

struct CabecalhoAnexo {
    QString nome, endereco, cnpj, exercicio;
    QImage logo; // drawn when not null
};
struct Assinatura {
    QString nome, cargo, cpf;
};
using Assinaturas = std::array<Assinatura, 3>; // left, centre, right

// The header of the settings row (CLNT1, ENDERE, CGC, MEXER) with the logo
// of the LOGO table when it is marked to be shown.
CabecalhoAnexo cabecalhoAnexo(db::Connection& con);
// The signature blocks of the first record of a signatures packet that
// passes `linhas` (TDM::CdsAssinatura and its filtered rows); empty blocks
// without one.
Assinaturas assinaturasDe(const DataPacket& assinaturas, const std::vector<std::size_t>& linhas);

// A group line of the report: its title and the sums of its rows.
struct LinhaRelatorio13A {
    int nivel = 2; // 2: group on N2; 3: group on N3; 0: the total
    QString titulo;
    Money debit, credi, receita, despesa;
};
// The lines the report prints, in order (N3 lines hidden under the N2
// groups of classes 3, 4 and 23).
std::vector<LinhaRelatorio13A> linhasAnexo13A(const std::vector<LinhaAnexo13A>& linhas,
                                              const std::map<QString, QString>& titulos);

// Draws the Anexo 13A report; answers the number of pages.
int imprimeAnexo13A(const Anexo13A& anexo, const CabecalhoAnexo& cabecalho, const Assinaturas& assinaturas,
                    QPrinter& impressora);

} // namespace voxa::trialbalance::anual::ui
