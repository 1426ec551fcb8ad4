// Demo accounting rules of classification codes (see DemoPcaspCodigos.h).
#include "DemoPcaspCodigos.h"

namespace voxa::demo {

namespace {

// Writes accounting rules for expense codes into TABCATEC and for revenue codes into TABRECEITA,
// from two constant tables that share this one struct. Each rule pairs a debit and a credit filter
// with a debit and a credit account, and the destination column names differ by table. Both loops
// use an upsert keyed by code, state and year, so a second run for the same year updates the rows
// instead of duplicating them.
struct Regra {
    const char* codigo;
    const char* uf;
    const char* filtroDebito;
    const char* filtroCredito;
    const char* contaDebito;
    const char* contaCredito;
};

// The filters name the account column by the marker "/*CONTA*/".
const Regra kDespesas[] = {
    {"33903000", "SP", "/*CONTA*/ STARTING WITH '62213' AND /*CONTA*/ <> '622130300'",
     "/*CONTA*/ IN ('622130100', '622130200') OR /*CONTA*/ = '631100000'", "332110100", "213110100"},
    {"33903900", "SP", "/*CONTA*/ STARTING WITH '62213'", "/*CONTA*/ = '622130100'", "332310100",
     "213110100"},
    {"3390300000", "PR", "/*CONTA*/ STARTING WITH '622130' AND /*CONTA*/ <> '622130300'",
     "/*CONTA*/ = '622130100'", "3321101000", "2131101000"},
    {"339030010000", "PR", "/*CONTA*/ STARTING WITH '6221301'", "/*CONTA*/ = '622130101'", "3321101001",
     "2131101001"},
};

// For revenue, filtroDebito lands in FILTRO_VARIACAO and filtroCredito in FILTRO_COMPETEN. Code
// 11125001 thus gets 451120100 as CONTA_VARIACAO and 112110100 as CONTA_COMPETEN.
const Regra kReceitas[] = {
    {"11125001", "SP", "/*CONTA*/ STARTING WITH '6212'", "/*CONTA*/ = '621200000' OR /*CONTA*/ = '621310000'",
     "451120100", "112110100"},
    {"111250011100", "PR", "/*CONTA*/ STARTING WITH '62120'", "/*CONTA*/ = '6212000000'", "4511201000",
     "1121101000"},
};

} // namespace

void fillCodigosPcasp(db::Transaction& tx, int year) {
    // The SP rows may already stand among the demo's categories and
    // revenue codes: their rules are set, their names kept.
    db::Statement despesa(tx,
                          QStringLiteral("UPDATE OR INSERT INTO TABCATEC (CATEC, UF, ANO, EMPENHO_DEBITO, "
                                         "EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?) MATCHING (CATEC, UF, ANO)"));
    for (const Regra& r : kDespesas) {
        // Values are bound by position, so their order must follow the column list above. The
        // statement is prepared once and run again for each rule.
        despesa.bindAll({QString::fromLatin1(r.codigo), QString::fromLatin1(r.uf), year,
                         QString::fromLatin1(r.filtroDebito), QString::fromLatin1(r.filtroCredito),
                         QString::fromLatin1(r.contaDebito), QString::fromLatin1(r.contaCredito)});
        despesa.execute();
    }
    db::Statement receita(tx,
                          QStringLiteral("UPDATE OR INSERT INTO TABRECEITA (CODRE, UF, ANO, FILTRO_VARIACAO, "
                                         "FILTRO_COMPETEN, CONTA_VARIACAO, CONTA_COMPETEN) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?) MATCHING (CODRE, UF, ANO)"));
    for (const Regra& r : kReceitas) {
        receita.bindAll({QString::fromLatin1(r.codigo), QString::fromLatin1(r.uf), year,
                         QString::fromLatin1(r.filtroDebito), QString::fromLatin1(r.filtroCredito),
                         QString::fromLatin1(r.contaDebito), QString::fromLatin1(r.contaCredito)});
        receita.execute();
    }
}

} // namespace voxa::demo
