// The statements of the balancete contábil file: the closing date and the
// court's adjustment check of the closing months, whether the month was
// calculated, the other entities of the joint package without rows, and
// the reading of the month (totals check, month-14 account filter and the
// rows of the file, all from one transaction). Every value is bound.
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "core/session/EscopoEntidades.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace voxa::monthly::balancete {

// The package whose balancete is written: the run's entities and grouping.
using Escopo = EscopoEntidades;

// Sums of the analytic accounts, each rounded to two decimals.
struct Totais {
    Money saldoInicial;
    Money movimento; // credits minus debits
    Money saldoFinal;
};

// Another entity of the joint package.
struct Entidade {
    int empresa = 0;
    QString nome;
};

// One item of the file.
struct LinhaBalancete {
    QString balco;
    int entidadeCtb = 0; // AUDESP code; 0 for the joint package's totals
    Money saldoInicial, credito, debito;
    QString naturezaNormal; // CONPLA_TCE.D_C
    Money saldoFinal() const { return saldoInicial + debito - credito; }
};

// What the file is made of, read in one snapshot.
struct LeituraBalancete {
    Totais totais;
    // Synthetic accounts that month 14 keeps although all their values are
    // zero (the work table of the filter); empty for the other months.
    QSet<QString> filtro;
    std::vector<LinhaBalancete> linhas;
};

class ConsultasBalancete {
public:
    explicit ConsultasBalancete(db::Connection& conexao)
        : con_(conexao) {}

    // CADCLI.MEXER, trimmed.
    QString exercicio();
    // The date of the final-closing entries (IE 34) of the entries the
    // calculation sums: the earliest, so that another entity's closing
    // never dates the period. Nothing when there is none.
    std::optional<QDate> dataFinalizacao(const Escopo& escopo);
    // Final-closing entries of event '4.0.0.2' (made before the court's
    // adjustment of the closing balancetes).
    int lancamentosFinalizacaoAntigos();
    // Whether CONPLA_TCE_MES holds rows of the month for the package.
    bool haLinhasDoMes(const Escopo& escopo, int mes);
    // Entities other than the prefeitura with budget, revenue or bank rows
    // that are not extinct before `inicio`, in EMPRESA order, that have no
    // rows of the month in CONPLA_TCE_MES.
    std::vector<Entidade> entidadesSemLinhas(int mes, const QDate& inicio);
    // Totals, the month-14 filter and the items of the file, read in `tx`
    // (a snapshot, or the transaction where the run holds the month's
    // calculation and staging).
    static LeituraBalancete leBalancete(db::Transaction& tx, const Escopo& escopo, int mes,
                                        const QString& exercicio);

    // The parts of leBalancete.
    static Totais totais(db::Transaction& tx, const Escopo& escopo, int mes);
    static QSet<QString> filtroMes14(db::Transaction& tx, const Escopo& escopo, const QString& exercicio);
    static std::vector<LinhaBalancete> linhas(db::Transaction& tx, const Escopo& escopo, int mes,
                                              const QSet<QString>* filtro);

private:
    db::Connection& con_;
};

} // namespace voxa::monthly::balancete
