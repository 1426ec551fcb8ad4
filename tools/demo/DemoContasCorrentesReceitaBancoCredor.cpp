// The demo detail of conta-corrente types 2 to 6 and 18 (see
// DemoContasCorrentesReceitaBancoCredor.h). The markers are chosen by the
// account's class and the values of an entry by its control number, so the
// demo is deterministic.
#include "DemoContasCorrentesReceitaBancoCredor.h"

namespace voxa::demo {

namespace {

// Revenue codes of the demo's forecasts, as the accounting module types them.
const char* const kCodigos[] = {"1.1.1.2.50.0.1", "1.1.1.4.51.1.1", "1.7.1.1.51.0.1", "1.2.1.5.01.1.1"};

} // namespace

void fillContasCorrentesReceitaBancoCredor(db::Transaction& tx)
{
    // Markers: the cash accounts are bank accounts as well; the class 6
    // accounts carry the revenue identifier, the revenue to collect and the
    // daily collection, the class 5 accounts the forecast. Class 2 keeps its
    // creditor marker (3). TAG is the first marker's type.
    tx.execute(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC = '(1)(2)' WHERE TIPO = 'A' AND ESPECIFIC = '(1)'"));
    tx.execute(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC = '(4)(5)(18)', TAG = 4 WHERE TIPO = 'A' "
                              "AND BALCO STARTING WITH '6'"));
    tx.execute(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC = '(6)', TAG = 6 WHERE TIPO = 'A' "
                              "AND BALCO STARTING WITH '5'"));

    const auto contas = [](const char* marcador) {
        return QStringLiteral(" WHERE BALCO IN (SELECT BALCO FROM CONPLA_TCE WHERE ESPECIFIC LIKE '%%1%')")
            .arg(QString::fromLatin1(marcador));
    };
    // Each entity's movement account at the bank of DESCON; the prefeitura
    // also has a second account, without check digits, at another bank.
    tx.execute(QStringLiteral(
                   "UPDATE CONDIA_TCE SET "
                   "BANCO = CASE WHEN UG = 1 AND MOD(SEQUENCIA, 2) = 0 THEN '104' ELSE '001' END, "
                   "AGENCIA = CASE WHEN UG = 1 AND MOD(SEQUENCIA, 2) = 0 THEN '0321' ELSE '1234' END, "
                   "DVAGENCIA = CASE WHEN UG = 1 AND MOD(SEQUENCIA, 2) = 0 THEN NULL ELSE '5' END, "
                   "CONTA_XML = CASE WHEN UG = 1 AND MOD(SEQUENCIA, 2) = 0 THEN '55501' ELSE CAST(10000 + UG AS VARCHAR(20)) END, "
                   "DVCONTA_XML = CASE WHEN UG = 1 AND MOD(SEQUENCIA, 2) = 0 THEN NULL ELSE CAST(UG AS VARCHAR(1)) END") +
               contas("(2)"));
    // Suppliers of every document kind: CNPJ, CPF, special and generic.
    tx.execute(QStringLiteral("UPDATE CONDIA_TCE SET FORN_TIPO = MOD(SEQUENCIA, 4) + 1, "
                              "FORN_IDENT = CASE MOD(SEQUENCIA, 4) "
                              "WHEN 0 THEN CASE WHEN MOD(SEQUENCIA, 8) = 0 THEN '11222333000181' "
                              "ELSE '45997418000153' END "
                              "WHEN 1 THEN '12345678909' WHEN 2 THEN 'EX0001' ELSE '123456' END") +
               contas("(3)"));
    // Revenue: the entity's codes as typed (with their dots); the forecast
    // month of an opening entry spread over the year, else the entry's
    // month; the collection date is the entry's date.
    const QString codigo = QStringLiteral("CASE WHEN UG = 3 THEN '%4' ELSE CASE MOD(SEQUENCIA, 3) "
                                          "WHEN 0 THEN '%1' WHEN 1 THEN '%2' ELSE '%3' END END")
                               .arg(QString::fromLatin1(kCodigos[0]), QString::fromLatin1(kCodigos[1]),
                                    QString::fromLatin1(kCodigos[2]), QString::fromLatin1(kCodigos[3]));
    tx.execute(QStringLiteral("UPDATE CONDIA_TCE SET CODRE = ") + codigo + QStringLiteral(", DATA_XML = DATAE") +
               contas("(4)"));
    tx.execute(QStringLiteral("UPDATE CONDIA_TCE SET CODRE = ") + codigo +
               QStringLiteral(", MES = CASE WHEN IE IN (1, 2) THEN MOD(SEQUENCIA, 12) + 1 "
                              "ELSE EXTRACT(MONTH FROM DATAE) END") +
               contas("(6)"));
}

void fillReceitasPcasp(db::Transaction& tx, const QString& uf, int year)
{
    db::Statement st(tx, QStringLiteral("INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, NOME, UTILIZA) "
                                        "VALUES (?, ?, ?, 'A', ?, 'S')"));
    for (const char* c : kCodigos) {
        QString codigo = QString::fromLatin1(c);
        codigo.remove(QLatin1Char('.'));
        st.bindAll({codigo.left(8), uf, year, QStringLiteral("RECEITA ") + codigo.left(8)});
        st.execute();
    }
}

} // namespace voxa::demo
