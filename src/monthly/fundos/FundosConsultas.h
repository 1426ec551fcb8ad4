// Reading the investment funds and their movements of a month for the two
// fund files: the funds to send with their six parties, and the movements,
// restricted to the run's entities. Every value is bound.
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "core/session/EscopoEntidades.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace voxa::monthly::fundos {

// The parties of a fund, in the order of the file.
enum class Parte { Custodiante, Corretora, Consultoria, Gestor, Administradora, Distribuidor };
inline constexpr int kNumPartes = 6;

struct TabelaParte {
    Parte parte;
    const char* tabela;     // TABFUNDOINV...
    const char* chave;      // its own key
    const char* nome;       // the name column
    const char* patrimonio; // the total net worth column, or nullptr
};
const std::array<TabelaParte, kNumPartes>& partesDoFundo();

struct ParteFundo {
    QString documento; // CNPJ (the manager: CPFCNPJ), as stored
    QString codtip;    // the manager's '01' CNPJ / '02' CPF
    QString nome;
    Money patrimonio;
    std::int64_t tempoAtuacao = 0;
};

struct FundoCadastro {
    std::int64_t codfi = 0;
    QString tipoEnvio; // 'I' / 'A'
    QString fundoTipo; // 'C' / 'S' / 'I'
    QString cnpj;
    QString nomeFundo;
    std::optional<int> categoria;
    Money limiteCmn, percInvestido, percAutorizado, patrimonio;
    std::int64_t qtdCotistas = 0;
    std::int64_t prazoResgate = 0;
    QString prazoTipo;
    QDate prazoData;
    QDate dataAplicacao;
    Money valorAplicacao;
    double qtdInicialCotas = 0;
    double valorInicialCota = 0;
    QString observacao;
    std::array<std::optional<ParteFundo>, kNumPartes> partes;
};

struct MovimentoFundo {
    std::int64_t codfi = 0;
    int categoria = 0; // the fund's RENDAFIXA (0 when empty)
    QString prazoTipo; // the fund's PRAZORESGATETIPO
    Money percInvestido, resgate, reinvestimento, rendimentoPeriodo, rendimentoTotal, saldo;
    QString numeroApr;
    Money valueAtRisk;
    double volatilidade = 0;
    QString fatoRelevante;
    Money provisionamento;
    double qtdCotas = 0;
    double valorUnitCota = 0;
    std::optional<std::int64_t> qtdCotistas;
    std::optional<Money> patrimonio;
    QString observacao;
};

class ConsultasFundos {
public:
    explicit ConsultasFundos(db::Connection& conexao)
        : con_(conexao) {}
    // The funds whose MESANOENVIO is `mm`/`ano`, of the run's group.
    std::vector<FundoCadastro> cadastro(const EscopoEntidades& escopo, const QString& mm, int ano);
    // The movements of month `mm` of the funds of the run's group.
    std::vector<MovimentoFundo> movimentos(const EscopoEntidades& escopo, const QString& mm);

private:
    db::Connection& con_;
};

} // namespace voxa::monthly::fundos
