// The cadastros staging columns hold every value their element of the file
// may carry: the schema scripts create them at least that wide, and a
// database made with the older widths gets them widened on first use, its
// rows kept, before anything is staged; the longest values then load.
#include "MapeamentoFixture.h"

#include "import/LargurasEstagio.h"
#include "import/Sql.h"

namespace voxa::importacao::test {
namespace {

using LargurasDoEstagio = MapeamentoFixture;

// The declared width of a column, in characters.
int largura(db::Connection& con, const QString& tabela, const QString& coluna) {
    db::Transaction t(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(t, sql::kLargurasDoEstagio);
    for (auto rs = st.query(); rs.next();)
        if (rs.toString(0) == tabela && rs.toString(1) == coluna) return rs.toInt(2);
    return -1;
}

TEST_F(LargurasDoEstagio, OsScriptsCriamAsColunasLargasOBastante) {
    for (const LarguraEstagio& l : largurasDoEstagio())
        EXPECT_GE(largura(base.connection(), QLatin1String(l.tabela), QLatin1String(l.coluna)), l.caracteres)
            << l.tabela << '.' << l.coluna;
}

// Every listed column narrowed to the width it once had (a computed column
// that reads one of them stays); a row staged then keeps its values.
TEST_F(LargurasDoEstagio, UmBancoAntigoTemAsColunasAlargadasNoPrimeiroUso) {
    db::Connection& con = base.connection();
    con.executeImmediate(QStringLiteral("ALTER TABLE ADP_CAD_ADCONTRATO DROP NUMEROCONTRATO"));
    for (const LarguraEstagio& l : largurasDoEstagio()) {
        const QString t = QLatin1String(l.tabela);
        const QString c = QLatin1String(l.coluna);
        con.executeImmediate(QStringLiteral("ALTER TABLE %1 DROP %2").arg(t, c));
        con.executeImmediate(QStringLiteral("ALTER TABLE %1 ADD %2 VARCHAR(%3)").arg(t, c).arg(l.caracteres / 3));
    }
    con.executeImmediate(
        QStringLiteral("ALTER TABLE ADP_CAD_ADCONTRATO ADD NUMEROCONTRATO COMPUTED BY (NUMEROCONVENIO)"));
    {
        db::Transaction t(con);
        t.execute(QStringLiteral("INSERT INTO ADP_CAD_ADCONTRATO (CODIGO, ENTIDADE_VOXA, MES, NUMEROTERMO, "
                                 "NUMEROCONVENIO) VALUES (0, 10, '03', '01', '0012')"));
        t.commit();
    }
    for (const LarguraEstagio& l : largurasDoEstagio())
        ASSERT_LT(largura(con, QLatin1String(l.tabela), QLatin1String(l.coluna)), l.caracteres);

    garanteLargurasDoEstagio(con);
    for (const LarguraEstagio& l : largurasDoEstagio())
        EXPECT_EQ(largura(con, QLatin1String(l.tabela), QLatin1String(l.coluna)), l.caracteres)
            << l.tabela << '.' << l.coluna;
    const QList<Linha> aditivos = linhas(QStringLiteral("ADP_CAD_ADCONTRATO"));
    ASSERT_EQ(aditivos.size(), 1);
    EXPECT_EQ(aditivos.first().value(QStringLiteral("NUMEROCONTRATO")), QStringLiteral("0012"));
    EXPECT_EQ(aditivos.first().value(QStringLiteral("NUMEROTERMO")), QStringLiteral("01"));
    // Once wide, nothing more changes.
    garanteLargurasDoEstagio(con);

    // Each column takes its widest value.
    for (const LarguraEstagio& l : largurasDoEstagio()) {
        SCOPED_TRACE(std::string(l.tabela) + '.' + l.coluna);
        db::Transaction t(con);
        EXPECT_NO_THROW(t.execute(QStringLiteral("INSERT INTO %1 (CODIGO, %2) VALUES (0, ?)")
                                      .arg(QLatin1String(l.tabela), QLatin1String(l.coluna)),
                                  {QString(l.caracteres, u'Ç')}));
    }
}

} // namespace
} // namespace voxa::importacao::test
