// The data of the updated PPA file beyond the data module's shared lists:
// the plan's actions in force at a cut-off, one row per functional key
// (RETORNA_DADOSACAO), and the revenue estimate with the court's revenue
// codes (RETORNA_RECEITA). Both fill the data module's summary row.
//
//   dm.RETORNA_PROGRAMA(u"PPA"_s, TipoLista::Quadrimestre, periodo);
//   const std::vector<LinhaDadosAcao> acoes = RETORNA_DADOSACAO(dm, periodo.fim);
//   const std::vector<LinhaReceita> receitas = RETORNA_RECEITA(dm);
#pragma once

#include "core/base/Money.h"
#include "planning/DmInicial.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace voxa::planning {

// One action of the file: every action record of a functional key (entity,
// organ and unit court codes, program, project/activity joined by ".").
struct LinhaDadosAcao {
    int orgao = 0;         // the entity's court code, 0 when it has none
    std::optional<int> uo; // the organ's court code
    std::optional<int> ue; // the unit's court code
    QString programa;
    QString projativ;
    QString funcional;
    int codacao = 0;                // the key's first record
    std::optional<int> codacaoMeta; // the record whose goals the file shows
    std::array<Money, 4> metas{};   // physical goals of the plan's four years
    std::array<Money, 4> valores{}; // financial costs, summed over the key's records
};

// One action record or one alteration as the queries give it (goal values
// may be missing).
struct RegistroAcao {
    std::optional<int> ug, uo, ue;
    QString programa;
    QString projativ;
    int codacao = 0;
    std::array<Money, 4> valores{};
    std::array<std::optional<Money>, 4> metas{};
};

QString funcional(const RegistroAcao& r);

// The rows of the file from the records in force (by CODACAO) and the
// alterations in force: values summed per key plus every alteration of the
// key; goals from the lowest CODACAO with a non-zero goal, else the lowest
// whose four goals are all 0, plus that record's own goal alterations; a key
// with neither keeps goals 0. Rows by functional key.
std::vector<LinhaDadosAcao> agrupaAcoes(std::span<const RegistroAcao> registros,
                                        std::span<const RegistroAcao> alteracoes);

// Fills the summary's QTDDADOSACAO and TOTALACAO: the total counts only the
// actions of the programs in dm.CdsPrograma (the programs the file writes).
std::vector<LinhaDadosAcao> RETORNA_DADOSACAO(TdmInicial& dm, const QDate& corte);

// The court's revenue codes by the code of the plan's revenue table.
struct CodigoReceitaTribunal {
    int codigoPpa;
    const char* codigo; // the court's code as written
    bool deducao;       // written with ReceitaDeducao "2", outside the total
};
std::span<const CodigoReceitaTribunal> tabelaReceitasTribunal();
std::optional<CodigoReceitaTribunal> codigoReceitaTribunal(int codigoPpa);

struct LinhaReceita {
    QString codigoPpa;
    QString codigo;
    QString receitaDeducao; // "1" revenue, "2" deduction
    QString tipo;           // "DIRETA", "INDIRETA"
    std::array<Money, 4> anos{};
};

// The estimate's rows of the table's codes, by the plan's code; fills the
// summary's TOTALRECEITA (revenues only, with their signs).
std::vector<LinhaReceita> RETORNA_RECEITA(TdmInicial& dm);

} // namespace voxa::planning
