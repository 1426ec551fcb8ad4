// The run context: the choices of one monthly run, as one immutable typed
// value built at the start of TdmMensais::GerarXML from the window's fields
// and the settings. Every part receives it with the services it uses (the
// data module's log, dialogs and connection); no part reads a window field,
// the central data module or a process-wide value for what it carries.
//
//   void minhaParte(const ContextoExecucao& ctx, TdmMensais& servicos)
//   {
//       if (ctx.mes == 14) ...;
//       sql += ctx.escopo.condicao(QStringLiteral("A.UG"), p);
//       servicos.adicionaLinhaMemo(...);
//   }
#pragma once

#include "core/session/EscopoEntidades.h"

#include <QDate>
#include <QString>
#include <array>

namespace voxa::monthly {

// The parts of a monthly package, in the order of the window's check-list.
enum class Parte { Cadastros, ContaContabil, ContaCorrente, Conciliacao, FundoInvestimento };
inline constexpr int kNumPartes = 5;

struct ContextoExecucao {
    // ---- the choices ----------------------------------------------------------
    int mes = 0;                           // 1 .. 12, 13 partial closing, 14 final closing
    QString mesTexto;                      // the month as the month list shows it
    QString pacoteTexto;                   // "BALANCETE-ISOLADO" / "BALANCETE-CONJUNTO"
    EscopoEntidades escopo;                // package, entity, grouping and entities covered
    std::array<bool, kNumPartes> partes{}; // the ticked check-list items
    bool cadastroFundos = false;           // "Cadastro dos Fundos     "
    bool movimentoFundos = false;          // "Movimento dos Fundos"
    std::array<bool, 7> partesContaCorrente{true, true, true, true,
                                            true, true, true}; // "Parte 1" ... "Parte 7"

    // ---- settings of the run --------------------------------------------------------
    int exercicio = 0;                // CADCLI.MEXER
    QString anoSchema;                // layout year
    QString cnpj;                     // CADCLI.CGC, the section of AUDESP.INI
    QString pasta;                    // output folder, ending in a separator
    QString municipio;                // SIAFI code of the municipality
    int codigoTce = 0;                // court code of the run's entity (gen:Entidade)
    bool carregaXml = false;          // CADCLI.CARREGA_XML 'S'
    bool anulaRepNum = false;         // CADCLI.ANULAREPNUM 'S'
    bool consideraAnoAnterior = true; // CADCLI.CONSIDERA_ANOANT other than 'N'

    // ---- the period -------------------------------------------------------------------
    QDate primeiroDia; // first day of the month; 31 December for 13 and 14
    QDate ultimoDia;   // last day of the month; 31 December for 13 and 14 (the run date D)
    // First day whose entries are the month's movement rather than its
    // opening: 2 January for January, the first day for months 2 to 12.
    // Months 13 and 14 take it from the final-closing entries.
    QDate inicioMovimento;

    bool marcada(Parte p) const { return partes[static_cast<std::size_t>(p)]; }
    bool conjunto() const { return escopo.conjunto(); }
    int entidade() const { return escopo.entidade; }
    // The month as two digits, "01" ... "14".
    QString MM() const;
    // The writer's kind of the month's files: "", "_13" or "_14".
    QString tipoArquivo() const;
    // Only the whole contas-correntes file (all seven boxes) delivers the month.
    bool contaCorrenteCompleta() const;
};

// The period of month `mes` (1 .. 14) of `exercicio`.
void definePeriodo(ContextoExecucao& ctx);

} // namespace voxa::monthly
