// The investment-fund cadastre as its window edits it, without widgets: a
// fund with its six parties as the edit fields hold them (texts), the
// checks of "&Confirmar" in their order with the field to focus, the CNPJ
// and CPF check digits, the month-of-sending rule, and reading, saving and
// deleting a fund with its party rows, each in one transaction.
#pragma once

#include "core/db/Firebird.h"
#include "monthly/fundos/FundosConsultas.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace voxa::monthly::fundos {

// The edit fields of the window that a check can send the focus to.
enum class CampoFundo {
    Categoria,
    Cnpj,
    Nome,
    LimiteCmn,
    PercInvestido,
    PercAutorizado,
    Patrimonio,
    TipoPrazo,
    Prazo,
    PrazoData,
    DataAplicacao,
    ValorAplicacao,
    QtdCotistas,
    QtdInicialCotas,
    ValorInicialCota,
    Entidade,
    MesAnoEnvio,
    TipoEnvio,
    ParteNome,
    ParteTipoDoc,
    ParteDocumento,
    ParteTempo,
    PartePatrimonio,
};

// One party as edited: name, document (CNPJ, or the manager's CPFCNPJ, with
// the mask's punctuation), the manager's document type, time and net worth.
struct ParteEditada {
    QString nome, documento, codtip, tempo, patrimonio;
};

// A fund as edited; every field as the edit's text ("" when empty). Dates
// as "yyyy-MM-dd". `codfi` 0 for a new fund.
struct FundoEditado {
    std::int64_t codfi = 0;
    QString empresa, cnpj, nomeFundo, categoria, limiteCmn, percInvestido, percAutorizado, patrimonio,
        qtdCotistas, prazoResgate, dataAplicacao, valorAplicacao, valorInicialCota, mesAnoEnvio, tipoEnvio,
        prazoTipo, prazoData, observacao, fundoTipo, qtdInicialCotas;
    // In the window's page order: custodian, broker, consultancy,
    // administrator, manager, distributor.
    std::array<ParteEditada, kNumPartes> partes;
};

// The window's party pages (0 .. 5).
enum class Pagina { Custodiante, Corretora, Consultoria, Administradora, Gestor, Distribuidor };

struct FalhaConfirmar {
    QString mensagem;
    CampoFundo campo;
    std::optional<Pagina> pagina; // the party page to show
};

// Another fund whose CNPJ has the same digits: its name. Given the fund's
// code and the digits.
using BuscaDuplicado = std::function<std::optional<QString>(std::int64_t codfi, const QString& digitos)>;

// The checks of "&Confirmar" in order; the first that fails.
std::optional<FalhaConfirmar> confereFundo(const FundoEditado& f, const BuscaDuplicado& duplicado);

// The published check digits: 14-digit CNPJ, 11-digit CPF; punctuation is
// ignored and numbers of one repeated digit are refused.
bool cnpjValido(const QString& texto);
bool cpfValido(const QString& texto);
// "MM/YYYY": funds are sent from October 2015 on.
bool mesAnoEnvioValido(const QString& texto);

// What the type 'I' (property) choice sets.
void aplicaTipoImovel(FundoEditado& f);

class RepositorioFundos {
public:
    explicit RepositorioFundos(db::Connection& con)
        : con_(con) {}
    struct ItemLista {
        std::int64_t codfi = 0;
        int empresa = 0;
        QString cnpj, nome;
    };
    // Every fund, by name; the lookup's filters as bound values (blank ones ignored).
    std::vector<ItemLista> lista(const QString& cnpj = {}, const QString& nome = {},
                                 std::optional<int> empresa = std::nullopt);
    std::optional<FundoEditado> carrega(std::int64_t codfi);
    std::optional<QString> duplicado(std::int64_t codfi, const QString& digitos);
    // Saves the fund and its six party rows in one transaction and answers
    // its code; throws (nothing saved) on any failure.
    std::int64_t salva(const FundoEditado& f);
    // Deletes the fund and its party rows in one transaction; a fund with
    // movements is not deleted: the refusal message.
    std::optional<QString> exclui(std::int64_t codfi);
    // The name of an entity (nothing when there is none).
    std::optional<QString> nomeEntidade(int empresa);

private:
    db::Connection& con_;
};

namespace texto {
extern const QString CnpjInvalido;
extern const QString CpfInvalido;
extern const QString MesAno2015;
extern const QString FundoComMovimento;
extern const QString SalvoComSucesso;
extern const QString ExcluidoComSucesso;
QString cnpjDuplicado(const QString& nome);
} // namespace texto

} // namespace voxa::monthly::fundos
