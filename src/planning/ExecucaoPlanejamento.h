// The planning run ("&Gerar Arquivos" of the planning window) without its
// widgets: every pre-check first, in order, with its message; then the
// choices become one run context and the ticked, enabled items run in the
// order 0, 4, 1, 2, 3; the end block reports the run with one message. The
// window gives its choices, the log (itself) and the surroundings.
//
//   EscolhasPlanejamento e{.pacote = Pacote::Atualizado, .quadrimestre = Quadrimestre::Segundo};
//   e.marcados[0] = true;
//   const FimExecucao fim = executaPlanejamento(e, ambiente, dm, log);
#pragma once

#include "planning/ContextoPlanejamento.h"
#include "planning/DmInicial.h"
#include "planning/LogPlanejamento.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace voxa::planning {

// The check-list items.
enum ItemPlanejamento { ItemCadastros = 0, ItemPpa = 1, ItemLdo = 2, ItemLoa = 3, ItemReenvio = 4 };
inline constexpr int kItens = 5;

struct EscolhasPlanejamento {
    std::optional<Pacote> pacote;
    std::optional<Quadrimestre> quadrimestre;
    std::array<bool, kItens> marcados{};
    std::array<bool, kItens> habilitados{true, true, true, true, true};
};

// What the run reads around it.
struct AmbientePlanejamento {
    db::Connection& conexao;
    // A value of AUDESP.INI (section, key); empty when the file or key is missing.
    std::function<QString(const QString& secao, const QString& chave)> caminho;
    // The PPA/LDO module's executable (VOXA.INI [VOXA] Executavel_PPA) and
    // the program's folder it must be in.
    QString executavelPpa;
    QString pastaPrograma;
    QDate hoje;
    // The folder of path code "D" (the LDO files' saved goal and debt
    // packets); asked only when an LDO file is written.
    std::function<QString()> pastaDados;
};

// The item texts of the check list.
QString textoItem(int item, std::optional<Pacote> pacote, const QString& ano);
// Which items a package enables (INICIAL leaves the PPA item disabled).
std::array<bool, kItens> itensHabilitados(Pacote pacote);

enum class FimExecucao {
    Recusada,  // a pre-check refused the run: nothing written, the log as before
    Cancelada, // "Operação Cancelada pelo Usuário!" and what stands (caixaDoCancelamento)
    ComErros,  // "Arquivos gerados, verifique os erros encontrados na aba "Log Erros"!"
    Sucesso,   // "Arquivos gerados com sucesso!"
    Falha,     // a writer ended with an error (shown after the end block)
};

// What the run's account names as recorded once the run gave court codes.
inline const QString kCodigosDoTce = QStringLiteral("os códigos do TCE dos indicadores das metas");

// The box of a run the user cancelled, drawn from its account `conta`
// however the cancel reached it: "Operação Cancelada pelo Usuário!", then
// what stands of what the run did before (the court codes it gave, the
// files it put in place) and, after files, whether other files ticked were
// not generated.
QString caixaDoCancelamento(const ContaDoPlanejamento::Estado& conta);

FimExecucao executaPlanejamento(const EscolhasPlanejamento& escolhas, const AmbientePlanejamento& ambiente,
                                TdmInicial& dm, ILogPlanejamento& log);

} // namespace voxa::planning
