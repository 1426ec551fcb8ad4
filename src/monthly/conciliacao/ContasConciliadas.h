// The choice of the bank accounts whose reconciliation a month sends: the
// available and the chosen lists of one entity and month (with the
// grouped-entities, entity and movement conditions), the previous-month
// rule for adding, removing one or all listed choices, unlocking a sent
// account, and the grid filters. No widgets: the window shows the lists and
// the answers.
//
//   ContasConciliadas c(con, 1, 3);          // entity 1, March
//   auto livres = c.disponiveis(true);        // with movement up to March
//   if (auto recusa = c.adiciona(livres[0].conta)) showWarning(*recusa);
#pragma once

#include "core/db/Firebird.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace voxa::monthly::conciliacao {

// One row of either list.
struct ContaListada {
    QString banco, agencia, conta, descricao, fonte, vinGrupo, vinCodigo, contaContabil;
    QString situacao; // chosen list: "ENVIADO" / "SELECIONADO"
    bool enviada() const { return situacao == QLatin1String("ENVIADO"); }
};

class ContasConciliadas {
public:
    // `mes` 1 .. 12; the year is the settings row's exercise.
    ContasConciliadas(db::Connection& con, int entidade, int mes);

    int mes() const { return mes_; }
    QString MES() const;                     // "01" .. "12"
    QDate inicio() const { return inicio_; } // DTINICIO
    QDate fim() const { return fim_; }       // DTFIM
    // "Mês de Referência: MARÇO".
    QString rotuloMes() const;

    std::vector<ContaListada> disponiveis(bool comMovimento) const;
    std::vector<ContaListada> escolhidas(bool comMovimento) const;

    // Chooses the account for the month; the refusal of the previous-month
    // rule when it may not be chosen.
    std::optional<QString> adiciona(const QString& conta);
    // Removes a chosen (not sent) account of the month.
    void remove(const QString& conta);
    // Removes the choices of the month of the listed accounts (sent ones stay).
    void removeTodas(const std::vector<ContaListada>& listadas);
    // Makes a sent account of the month chosen again and moves its lock back
    // to the end of the previous month (none in January), in one
    // transaction; the refusal when a later month was already sent.
    std::optional<QString> desbloqueia(const QString& conta);

    // The rows whose account starts with `conta` and whose description
    // contains `descricao` (blank texts match everything).
    static std::vector<ContaListada> filtra(const std::vector<ContaListada>& linhas, const QString& conta,
                                            const QString& descricao);

private:
    std::vector<ContaListada> lista(bool escolhidas, bool comMovimento) const;

    db::Connection& con_;
    int entidade_;
    int mes_;
    int ano_ = 0;
    QDate inicio_, fim_;
    bool agrupa_ = false;
    int entidadeDoCliente_ = 0;
};

namespace texto {
extern const QString SemRegistrosParaSelecionar; // "Não há registros para selecionar!!!"
extern const QString SemRegistrosSelecionados;   // "Não há registros selecionados!!!"
extern const QString JaEnviado;                  // "Registro já enviado ao Audesp!!!"
QString naoEnviadaMesAnterior(const QString& conta);
QString desbloqueioRecusado(const QString& conta);
} // namespace texto

} // namespace voxa::monthly::conciliacao
