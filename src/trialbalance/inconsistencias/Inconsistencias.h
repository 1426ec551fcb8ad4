// The balancete consistency checks (INCONSISTENCIAS) without widgets: for the
// month index, package and entity of the trial-balance window and the totals
// it has on display, every rule of the catalogue (Catalogo.h) that applies is
// run in order over the month's balances, the diário and the Contas module;
// the answer holds the report lines, the error rows and whether anything was
// found. The window shows the lines in its "VALIDAÇÕES" memo.
//
//   db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
//   Contexto ctx = leContexto(tx, {.mes = 1, .tipo = Isolado, .entidade = 5});
//   const Resultado r = executa(tx, ctx);
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "pcasp/IPCASP.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace voxa::trialbalance::inconsistencias {

// ---- amounts as the report writes them ---------------------------------------
enum class Padrao {
    Milhar,       // "#,##0.00"
    MilharCurto,  // "#,0.00" (the same digits: thousands grouped, two decimals)
    MilharBranco, // "#,##0.00 " with its trailing blank
};
// '.' for decimals and ',' between thousands, rounded half away from zero to
// cents; never the locale's.
QString formata(Money valor, Padrao padrao = Padrao::Milhar);
// The "rounded" comparison of the rules: both sides to cents, half away from zero.
bool difereCentavos(Money a, Money b);

// ---- document numbers as the database reads them ------------------------------
// The whole number the database makes of a text with CAST(text AS BIGINT):
// blanks before and after it, a sign, a decimal part (rounded half away from
// zero by its first digit: "9017.5" is 9018), an exponent ("1e3" is 1000) and
// "0x" hexadecimal are read as the database reads them. None where the
// database raises a conversion or overflow error: a blank text, letters,
// blanks inside, a value out of range.
std::optional<qint64> comoBigint(QStringView texto);

// ---- the run context ----------------------------------------------------------
enum Pacote { Isolado = 0, Conjunto = 1, Consolidado = 2 };

struct TotaisTela {
    Money saldoInicial, credito, debito, saldoFinal;
};

// What the window hands over.
struct Pedido {
    int mes = 0;  // month index 0..15
    int tipo = 0; // package
    std::optional<int> entidade;
    TotaisTela totais;
    // The session's PCASP engine, asked GetUtilizaPlanoPadrao (whether the
    // updated appropriation is checked against the disbursement schedule).
    std::shared_ptr<pcasp::IPCASP> PCASP_OBJ;
    // The CNPJs listed in the client's AUDESP.INI section whose document
    // numbers are matched by their first six characters.
    QStringList cnpjsDocumentoSeis;
};

// An entity condition on one column: a fixed piece and its bound values.
struct Filtro {
    QString sql;
    std::vector<db::Value> valores;
};

struct Contexto {
    int mes = 0;
    int tipo = 0;
    std::optional<int> entidade;
    int ano = 0;                  // MEXER
    QString estado;               // EST
    QString cnpj;                 // CGC
    bool agrupaCodigo = false;    // SP with ADP_TIPOBALANC 'G'
    std::optional<int> codAudesp; // the entity's court code, when grouped
    bool opcional = false;        // VALIDACAO_OPCIONAL
    bool documentoSeis = false;   // the document number is its first six characters
    bool planoPadrao = false;     // the PCASP engine's GetUtilizaPlanoPadrao
    TotaisTela totais;
    bool registraConsultas = false; // keep every statement run (for timing them alone)

    bool sp() const { return estado == QLatin1String("SP"); }
    bool estadoE(const char* uf) const { return estado == QLatin1String(uf); }
    // The isolated package without its entity: no rule runs.
    bool semEntidade() const { return tipo == Isolado && !entidade; }
    // The entity condition of the package on a column of a fixed list
    // ("A.UG", "A.EMPRESA", "CONDIA_TCE.UG", "DESDIS.EMPRESA").
    Filtro filtro(const QString& coluna) const;
};

// The CNPJs the client's AUDESP.INI section (named by `cnpj`) lists under
// NDOC_SEIS_CNPJ, separated by ',' or ';' (none by default).
QStringList cnpjsDocumentoSeis(const QString& audespIni, const QString& cnpj);

// Reads the settings row and the entity's court code into a context, and
// asks the PCASP engine whether the standard chart is in force (without an
// engine, std::invalid_argument).
Contexto leContexto(db::Transaction& tx, const Pedido& pedido);

// ---- the answer ------------------------------------------------------------------
// A row of the error dataset (CDSERROS).
struct LinhaErro {
    int ordem = 0;
    QString nerro, lerro, erro, tipo;
};

struct ConsultaFeita {
    QString sql;
    std::vector<db::Value> valores;
};

struct Resultado {
    QStringList linhas;                   // Memo1
    std::vector<LinhaErro> erros;         // CDSERROS, numbered from 1 on every run
    bool achou = false;                   // a rule wrote a finding
    bool semEntidade = false;             // nothing ran: the isolated package has no entity
    bool erroSaldoRestos = false;         // ERRO_SALDO_RESTOS of the run
    std::vector<ConsultaFeita> consultas; // with Contexto::registraConsultas
};

// A database error of the per-empenho listings, which the window shows with
// "O seguinte erro ocorreu:" before the run ends; other errors pass unchanged.
class ErroListagem : public std::runtime_error {
public:
    explicit ErroListagem(const QString& texto)
        : std::runtime_error(texto.toStdString())
        , texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

extern const QString kMsgSemEntidade;    // "Especifique a Entidade Contabil!"
extern const QString kMsgNadaEncontrado; // "Nenhuma inconsistencia foi encontrada!"
// The checks asked without the session's PCASP engine (an AppError).
extern const QString kMsgSemMotorPcasp;

// Runs every rule of the catalogue that applies to the context, in order.
// The second form fills `r` as it goes, so that the lines written before a
// database error stay with the caller.
Resultado executa(db::Transaction& tx, const Contexto& ctx);
void executa(db::Transaction& tx, const Contexto& ctx, Resultado& r);
// The per-empenho listings alone, as after a restos a pagar difference.
Resultado executaListagens(db::Transaction& tx, const Contexto& ctx);

} // namespace voxa::trialbalance::inconsistencias
