// The demo municipality's bank reconciliation and investment funds.
#include "DemoConciliacao.h"

#include "DemoRows.h"
#include "core/base/Money.h"

#include <QDate>

namespace voxa::demo {

using db::Value;

namespace {

Money reais(const char* t)
{
    // The parse result is dereferenced at once, so the text must be a valid amount; the callers
    // pass only literals from this file.
    return *Money::parse(t);
}

// Account "1" opens with 10000.00; in January 5000.00 comes in and 2000.00
// goes out, both matched by the bank; a cheque of 300.00 and a deposit of
// 150.00 are still pending. The book balance is 12850.00 and the bank
// statement 12700.00, which the pending items explain.
void insertBankMovements(db::Transaction& tx, int year)
{
    // Account '1' must already be in DESCON: the UPDATE does not create it, and without the row
    // both balances would be missing.
    tx.execute(QStringLiteral("UPDATE DESCON SET SALDOINICIAL = ?, SALDOBANCO = ? WHERE CONTA = '1'"),
               {reais("10000"), reais("12700")});
    struct Mov {
        int dia;
        const char *debito, *credito, *cheque, *historico;
        bool conciliado;
    };
    // The days are all in January, the month that is marked in DESCON_CONCILIA below.
    const Mov movs[] = {
        {10, "5000", "0", "1001", "RECEITA DE IMPOSTOS", true},
        {15, "0", "2000", "1002", "PAGAMENTO DE FORNECEDOR", true},
        {28, "0", "300", "1003", "CHEQUE EMITIDO", false},
        {30, "150", "0", "1004", "DEPOSITO EM TRANSITO", false},
    };
    // Raised before each use, so the four movements get REG 900001 to 900004; these numbers must
    // be free in ORDCAI.
    int reg = 900000;
    for (const Mov& m : movs) {
        ++reg;
        const QDate data(year, 1, m.dia);
        tx.execute(QStringLiteral("INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, CHEQN, HISTORICO, ORDPG, "
                                  "NTRANSF) VALUES (?, '1', ?, ?, ?, ?, ?, 0, 0)"),
                   {reg, data, reais(m.debito), reais(m.credito), u8(m.cheque), u8(m.historico)});
        // A matched movement gets a second row under the same REG, dated the day of the movement.
        // A pending one is known by having no such row: here 900001 and 900002 get one, 900003 and
        // 900004 do not.
        if (m.conciliado)
            tx.execute(QStringLiteral("INSERT INTO ORDCAIBANCO (REG, CONTA, DTCONCILIA, DTCONTABILIZADO) "
                                      "VALUES (?, '1', ?, ?)"),
                       {reg, data, data});
    }
    // The month is stored as two-digit text, as in the fund movements below.
    tx.execute(QStringLiteral("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('1', '01', 'S')"));
}

// Registers two funds, then their service providers, then one January movement each. The codes 901
// and 902 are repeated as literals in all three steps, so a changed code must be changed in each
// of them.
void insertFunds(db::Transaction& tx, int year)
{
    // Month and year as text, for example 01/2024 for the year 2024; both funds use it.
    const QString envio = QStringLiteral("01/%1").arg(year);
    // A fixed-income fund of the prefeitura and a savings account of the institute.
    tx.execute(QStringLiteral(
                   "INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, LIMITEPERCCMN, "
                   "PERCINVESTIDO, PERCAUTORIZADO, PATRIMONIOLIQUIDO, QTDCOTISTAS, PRAZORESGATE, DTAPLICINICIAL, "
                   "VLRAPLICINICIAL, VLRINICIALUNITCOTA, MESANOENVIO, TIPOENVIO, PRAZORESGATETIPO, FUNDOTIPO, "
                   "QTDINICIALCOTAS) VALUES (901, 1, '11.222.333/0001-81', 'FUNDO RENDA FIXA IMA-B', 4, 100, 10, "
                   "60, ?, 320, 30, ?, ?, 2.5, ?, 'I', 'DIA', 'C', 40000)"),
               {reais("1500000"), QDate(year, 1, 5), reais("100000"), envio});
    // The opening figures agree: 50000 quotas at 1 make the 50000 first applied, just as 40000
    // quotas at 2.5 make 100000 for fund 901. The net worth is also 50000, as the fund has a
    // single holder.
    tx.execute(QStringLiteral(
                   "INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, LIMITEPERCCMN, "
                   "PERCINVESTIDO, PERCAUTORIZADO, PATRIMONIOLIQUIDO, QTDCOTISTAS, PRAZORESGATE, DTAPLICINICIAL, "
                   "VLRAPLICINICIAL, VLRINICIALUNITCOTA, MESANOENVIO, TIPOENVIO, PRAZORESGATETIPO, FUNDOTIPO, "
                   "QTDINICIALCOTAS) VALUES (902, 3, '00.360.305/0001-04', 'POUPANCA DO INSTITUTO', 8, 100, 5, "
                   "100, ?, 1, 0, ?, ?, 1, ?, 'I', 'IND', 'C', 50000)"),
               {reais("50000"), QDate(year, 1, 2), reais("50000"), envio});
    for (int codfi : {901, 902}) {
        tx.execute(QStringLiteral("INSERT INTO TABFUNDOINVCUSTOD (CODFICUSTOD, CODFI, CNPJ, NOMECUSTODIANTE, "
                                  "TOTPATRIMCUSTODIANTE, TEMPOATUACAO) VALUES (0, ?, '00.360.305/0001-04', "
                                  "'CAIXA ECONOMICA FEDERAL', 900000000, 240)"),
                   {codfi});
        // Only the keys are given here, as for the consultant and distributor rows; the other
        // columns keep their defaults.
        tx.execute(QStringLiteral("INSERT INTO TABFUNDOINVCORRET (CODFICORRET, CODFI) VALUES (0, ?)"), {codfi});
        tx.execute(QStringLiteral("INSERT INTO TABFUNDOINVCONSULT (CODFICONSULT, CODFI) VALUES (0, ?)"), {codfi});
        tx.execute(QStringLiteral("INSERT INTO TABFUNDOINVGESTOR (CODFIGESTOR, CODFI, CODTIP, CPFCNPJ, NOMEGESTOR, "
                                  "TOTPATRIMGESTOR, TEMPOATUACAO) VALUES (0, ?, '01', '00.360.305/0001-04', "
                                  "'CAIXA ASSET', 500000000, 200)"),
                   {codfi});
        tx.execute(QStringLiteral("INSERT INTO TABFUNDOINVADMIN (CODFIADMIN, CODFI, CNPJ, NOMEADMINISTRADORA, "
                                  "TOTPATRIMADMIN, TEMPOATUACAO) VALUES (0, ?, '00.360.305/0001-04', "
                                  "'CAIXA ADMINISTRADORA', 700000000, 240)"),
                   {codfi});
        tx.execute(QStringLiteral("INSERT INTO TABFUNDOINVDISTR (CODFIDISTR, CODFI) VALUES (0, ?)"), {codfi});
    }
    // The balance follows from the registration: 100000 applied plus 850.25 of income is
    // 100850.25, which is also 40000 quotas at 2.52125625. Change one of these figures and the
    // others must follow.
    tx.execute(QStringLiteral(
                   "INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES, PERCINVESTIDO, RESGATE, REINVESTIMENTO, "
                   "RENDIMENTOPERIODO, RENDIMENTOTOTAL, SALDO, VALUEATRISK, VOLATILIDADE, PROVISIONAMENTO, "
                   "PATRIMONIOLIQUIDO, NUMERODOCUMENTOAPR, FATORELEVANTE, QTDCOTAS, VALORUNITCOTA, QTDCOTISTAS) "
                   "VALUES (0, 901, '01', 10, 0, 0, 850.25, 850.25, 100850.25, 1.2, 0.8, 0, 1500000, 'APR 1/%1', "
                   "'Nenhum', 40000, 2.52125625, 320)")
                   .arg(year));
    // Here 50000 quotas at 1.005 give 50250, which is both the balance and the net worth of the
    // single-holder fund. The redemption and income columns are left out, so they keep their
    // defaults, unlike those of fund 901.
    tx.execute(QStringLiteral(
                   "INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES, PERCINVESTIDO, SALDO, PATRIMONIOLIQUIDO, "
                   "NUMERODOCUMENTOAPR, FATORELEVANTE, QTDCOTAS, VALORUNITCOTA, QTDCOTISTAS) "
                   "VALUES (0, 902, '01', 5, 50250, 50250, 'APR 2/%1', 'Nenhum', 50000, 1.005, 1)")
                   .arg(year));
}

} // namespace

// Both parts write in the caller's transaction and do not commit. They share no table, so neither
// needs the other to run first.
void fillReconciliationAndFunds(db::Transaction& tx, int year)
{
    insertBankMovements(tx, year);
    insertFunds(tx, year);
}

} // namespace voxa::demo
