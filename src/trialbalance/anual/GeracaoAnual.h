// The run of the yearly balances window ("Gerar Arquivos"): the eleven
// checks, the closing check of 31 December, the balances document with one
// bal:BalancosEntidade per entity of the package (the four statements from
// the balance queries and the Anexo 13A totals, every value logged), the
// file written to a temporary file and renamed into place, and the closing
// message. A cancel, an error or a diário not closed leave any earlier file
// of the same name as it was and never end with the success message. A
// cancel, wherever it meets the run (a statement it stopped included), ends
// it as FimAnual::Cancelado with no box and no memo line: the window tells
// it, with kCaixaDoCancelamento alone.
//
//   GeracaoAnual g(con, log, impressao);
//   const ResultadoAnual r = g.executa({.pacote = 0, .entidade = u"5"_s, .balancos = true}, ambiente);
#pragma once

#include "core/base/Money.h"
#include "layouts/annual/Balancos.h"
#include "trialbalance/anual/ConsultasAnuais.h"
#include "trialbalance/anual/LogAnual.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace voxa::db {
class Connection;
}

namespace voxa::trialbalance::anual {

// The one box of a cancelled run, titled "Atenção", shown by its window.
inline const QString kCaixaDoCancelamento = QStringLiteral("Operação Cancelada!!!");

// Package types, as the window's list offers them (index 2 only by code).
enum PacoteAnual { Isolado = 0, Conjunto = 1, Consolidado = 2 };
QString textoPacote(int pacote); // "ISOLADO", "CONJUNTO", "CONSOLIDADO"

// A new balances document with its header element in place; each
// bal:BalancosEntidade added by the run gets its unprefixed values in place
// the same way, so every value is written even when nothing was found.
layouts::balancos::DocumentoBalancos novoDocumentoBalancos(const QString& schema);

struct PedidoAnual {
    int pacote = -1;       // -1: none chosen
    QString entidade;      // the entity code chosen for the isolated package
    bool balancos = false; // "BALANÇOS" ticked
};

struct AmbienteAnual {
    // A value of AUDESP.INI: section, key.
    std::function<QString(const QString& secao, const QString& chave)> caminho;
    // The day written as gen:DataCriacaoXML; today when null.
    QDate hoje;
};

// The values of one bal:BalancosEntidade.
struct ValoresEntidade {
    int entidadeCtb = 0;
    Money receitaPrevista, receitaArrecadada, dotacao, despesaEmpenhada;
    Money saldoAnterior, receitaOrcamentaria, receitaExtra, despesaOrcamentaria, despesaExtra, saldoAtual;
    Money ativoFinanceiro, ativoPermanente, passivoFinanceiro, passivoPermanente;
    Money variacoesAtivas, variacoesPassivas;
};

enum class FimAnual {
    Verificacao,     // a check ended the run
    SemEncerramento, // no closing entry on 31 December
    Cancelado,
    Erro,     // a database or file error
    ComErros, // the file was written; some value was missing
    Sucesso,
};

struct ResultadoAnual {
    FimAnual fim = FimAnual::Verificacao;
    QString arquivo; // the file written, when one was
};

class GeracaoAnual {
public:
    GeracaoAnual(db::Connection& conexao, ILogAnual& log, ImpressaoLog& impressao);

    // Runs the checks and the generation, and shows the closing messages.
    ResultadoAnual executa(const PedidoAnual& pedido, const AmbienteAnual& ambiente);

    // The AUDESP code of the chosen entity's group (kept between runs).
    const std::optional<int>& codAudesp() const { return CODAUDESP_; }
    TdmAuxiliar& dmAuxiliar() { return dm_; }

    // The budget rows of an entity's restriction; by default the data
    // module's receita_despesa (a test may answer fewer rows).
    std::function<std::map<QString, std::optional<Money>>(const Escopo&, int ano)> consultaOrcamento;

private:
    struct Entidade {
        int empresa = 0;
        QString nome;
        std::optional<int> codAudesp;
    };
    FimAnual verifica(const PedidoAnual& pedido, const AmbienteAnual& ambiente);
    FimAnual geraBalancos(const PedidoAnual& pedido, const AmbienteAnual& ambiente);
    int insere(const QString& descricao);
    // Logs a value: label + the amount; answers false when cancelled.
    bool valor(const QString& rotulo, Money v);
    bool cancelado();
    void aviso(const QString& texto);
    int entidadeDoCabecalho(int pacote, const QString& entidade);
    std::vector<Entidade> entidadesDoPacote(int pacote, const QString& entidade);

    db::Connection& con_;
    ILogAnual& log_;
    ImpressaoLog& impressao_;
    TdmAuxiliar dm_;

    // Fields of the run.
    QString ANO, SIAFI, pasta_, cgc_;
    int TCE = 0;
    int empresaConfig_ = 0;
    bool temEmpresaConfig_ = false;
    std::optional<int> CODAUDESP_;
    bool GERA_CODIGO_AUDESP = false;
    bool ERROGERAL = false;
};

} // namespace voxa::trialbalance::anual
