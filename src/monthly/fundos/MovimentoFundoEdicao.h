// A fund's monthly movement as its window edits it, without widgets: the
// checks of "&Confirmar" in their order with the field to focus (the last
// one: one movement per fund and month), the value-at-risk range, the 2015
// month rule, and reading, saving and deleting a movement, each in one
// transaction.
#pragma once

#include "core/base/Decimal.h"
#include "core/db/Firebird.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace voxa::monthly::fundos {

enum class CampoMovimento {
    Fundo,
    PercInvestido,
    Resgate,
    Reinvestimento,
    RendimentoPeriodo,
    RendimentoTotal,
    Saldo,
    NumeroApr,
    ValueAtRisk,
    Volatilidade,
    Provisionamento,
    QtdCotas,
    ValorUnitCota,
    QtdCotistas,
    Patrimonio,
    Mes,
};

// Every field as the edit's text; `mes` "01" .. "12"; `codmov` 0 for a new one.
struct MovimentoEditado {
    std::int64_t codmov = 0;
    QString codfi, percInvestido, resgate, reinvestimento, rendimentoPeriodo, rendimentoTotal, saldo,
        numeroApr, valueAtRisk, volatilidade, provisionamento, qtdCotas, valorUnitCota, qtdCotistas,
        patrimonio, fatoRelevante, observacao, mes;
};

struct FalhaMovimento {
    QString mensagem;
    CampoMovimento campo;
};

// Whether another movement of the fund exists in the month (the movement's
// own code excluded).
using BuscaMovimentoDoMes = std::function<bool(const MovimentoEditado&)>;

std::optional<FalhaMovimento> confereMovimento(const MovimentoEditado& m, const BuscaMovimentoDoMes& existe);

// The month list's text: "JANEIRO" ... "DEZEMBRO" ("JUNHO " with its blank).
QString nomeDoMes(const QString& mm);
// The value at risk's range: 0 to 100 (its field refuses any other value).
std::pair<Decimal, Decimal> intervaloValorDeRisco();
// In the 2015 exercise movements start in October.
bool mesValidoNoExercicio(const QString& mm, int exercicio);
// Categories 1 and 8 carry no value at risk nor volatility.
void aplicaCategoria(MovimentoEditado& m, int categoria);

class RepositorioMovimentos {
public:
    explicit RepositorioMovimentos(db::Connection& con)
        : con_(con) {}
    struct Fundo {
        QString nome;
        int categoria = 0;
    };
    // A row of the window's list or of the movement lookup.
    struct ItemLista {
        std::int64_t codmov = 0;
        QString mes;
        int empresa = 0;
        std::int64_t codfi = 0;
        QString nomeFundo, cnpj;
    };
    // Every movement, newest code first.
    std::vector<ItemLista> lista();
    // The lookup: by fund name, then month (newest first); the filters as
    // bound values, blank ones ignored. `nome` is matched anywhere in the
    // name, whatever its case.
    std::vector<ItemLista> localiza(const QString& nome = {}, std::optional<int> empresa = std::nullopt,
                                    const QString& mes = {});
    // The exercise year of the settings row (0 when unreadable).
    int exercicio();
    // The fund of a code typed by the user (nothing when there is none).
    std::optional<Fundo> fundo(const QString& codfi);
    bool haFundos();
    bool existeNoMes(const MovimentoEditado& m);
    std::optional<MovimentoEditado> carrega(std::int64_t codmov);
    // Saves in one transaction; answers the code.
    std::int64_t salva(const MovimentoEditado& m);
    void exclui(std::int64_t codmov);

private:
    db::Connection& con_;
};

namespace texto {
extern const QString ValorDeRiscoForaDoIntervalo;
extern const QString Mes2015;
extern const QString SemFundos;
QString movimentoDuplicado(const QString& mm);
} // namespace texto

} // namespace voxa::monthly::fundos
