// The whole contas-correntes month of the demo municipality through the
// monthly run, over every record type of the registry that has a
// description: the file of months 3, 12, 13 and 14 in both packages holds
// the items of every type, the staged rows of each type match counts taken
// here with plain SQL over the diário, a month run twice keeps one set of
// rows, and a month without error lines is recorded as delivered.
#include "MonthlyFixture.h"

#include "ArquivoDoMes.h"
#include "GoldenFiles.h"

#include "layouts/monthly/SchemaNames.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/contascorrentes/ContasCorrentes.h"
#include "monthly/contascorrentes/MotorCC.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <cstdio>
#include <map>

namespace voxa::monthly::test {
namespace {

using contascorrentes::DescricaoTipo;
using contascorrentes::descricaoDoTipo;

constexpr int kEntidade = 1;
constexpr int kAno = 2024;

QString mm(int mes) { return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')); }

// The numbers of the record types.
std::vector<int> tipos()
{
    std::vector<int> r;
    for (const TipoContaCorrente& t : tiposContaCorrente())
        r.push_back(t.numero);
    return r;
}

class MesInteiro : public MonthlyFixture {
protected:
    void SetUp() override
    {
        MonthlyFixture::SetUp();
        contascorrentes::registraContasCorrentes(dm->partes);
        exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2024-12-31'"));
    }

    // One run of the contas-correntes part; answers the file's bytes.
    QByteArray roda(int mes, bool conjunto)
    {
        for (const QString& f : QDir(layout.outputDir).entryList(QDir::Files))
            QFile::remove(QDir(layout.outputDir).filePath(f));
        log.memo.clear();
        escolhe(mes, false, false, true);
        if (conjunto) {
            dm->CONJUNTO = true;
            dm->ComboTipoIndex = 1;
            dm->ComboTipoText = QStringLiteral("BALANCETE-CONJUNTO");
        }
        dm->GerarXML();
        const QStringList arquivos =
            QDir(layout.outputDir).entryList({QStringLiteral("*CONTAS-CORRENTES_A.XML")}, QDir::Files);
        if (arquivos.size() != 1)
            return {};
        QFile f(QDir(layout.outputDir).filePath(arquivos.first()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Rows of type `t` staged for the month: of the run's entity, or of
    // every entity.
    int estagiadas(const TipoContaCorrente& t, int mes, bool todas = false)
    {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MES = ? AND EXERC = ?").arg(QLatin1String(t.tabela));
        std::vector<db::Value> p{mm(mes), QString::number(kAno)};
        if (!todas) {
            sql += QStringLiteral(" AND ENTIDADE_VOXA = ?");
            p.emplace_back(kEntidade);
        }
        return scalar(sql, p).toInt();
    }

    // The rows the month should stage for the type, counted here: the keys
    // of the month's entries of the type's accounts whose opening balance,
    // credits or debits are not zero at two decimals. Months 1 and 14 take
    // the opening entries in their window and subtract them. (A type whose
    // description leaves rows out, through descartaLinha, needs its rule
    // here too.)
    int esperadas(const DescricaoTipo& d, int mes)
    {
        const QDate dez31(kAno, 12, 31);
        QString aberto, movimento;
        std::vector<db::Value> pa, pm;
        if (mes <= 12) {
            const QDate inicio = mes == 1 ? QDate(kAno, 1, 2) : QDate(kAno, mes, 1);
            const QDate fim = QDate(kAno, mes, 1).addMonths(1).addDays(-1);
            aberto = QStringLiteral(" AND D.DATAE < ? AND D.IE < 32");
            pa = {inicio};
            movimento = mes == 1 ? QStringLiteral(" AND D.DATAE <= ? AND D.IE < 32")
                                 : QStringLiteral(" AND D.DATAE >= ? AND D.DATAE <= ? AND D.IE < 32");
            pm = mes == 1 ? std::vector<db::Value>{fim} : std::vector<db::Value>{inicio, fim};
        } else {
            aberto = QStringLiteral(" AND D.DATAE <= ? AND D.IE <= ?");
            pa = {dez31, mes == 13 ? 31 : 33};
            movimento = mes == 13 ? QStringLiteral(" AND D.DATAE <= ? AND D.IE IN (32, 33)")
                                  : QStringLiteral(" AND D.DATAE <= ? AND D.IE <= 34 AND COALESCE(P.DETALHA_14, 'S') = 'S'");
            pm = {dez31};
        }
        QStringList chave;
        for (const char* c : d.chaveDiario) {
            const QString s = QString::fromLatin1(c);
            const bool simples = std::all_of(s.begin(), s.end(), [](QChar ch) { return ch.isLetterOrNumber() || ch == u'_'; });
            chave << (simples ? QStringLiteral("D.") + s : s);
        }
        const QString base = QStringLiteral("SELECT ") + chave.join(QStringLiteral(", "))
                             + QStringLiteral(", SUM(D.CREDI), SUM(D.DEBIT) FROM CONDIA_TCE D INNER JOIN CONPLA_TCE P ON "
                                              "P.BALCO = D.BALCO ")
                             + d.juncoes + QStringLiteral(" WHERE P.ESPECIFIC LIKE ? AND D.UG = ?");
        QStringList pos;
        for (qsizetype i = 1; i <= chave.size(); ++i)
            pos << QString::number(i);
        const QString grupo = QStringLiteral(" GROUP BY ") + pos.join(u',');
        const int n = int(chave.size());

        struct Somas {
            Money c, d;
        };
        const auto le = [&](const QString& filtro, std::vector<db::Value> p) {
            std::map<QStringList, Somas> r;
            p.insert(p.begin(), {QStringLiteral("%(%1)%").arg(d.numero), kEntidade});
            db::Transaction tx(tdm->Conexao);
            db::Statement st(tx, base + filtro + grupo);
            st.bindAll(p);
            for (auto rs = st.query(); rs.next();) {
                QStringList k;
                for (int i = 0; i < n; ++i)
                    k << (rs.isNull(i) ? QStringLiteral("<null>") : rs.toString(i));
                r[k] = {rs.toMoney(n), rs.toMoney(n + 1)};
            }
            return r;
        };
        const auto abertura = le(aberto, pa);
        int linhas = 0;
        for (const auto& [k, m] : le(movimento, pm)) {
            Money saldo, c = m.c, db = m.d;
            if (const auto it = abertura.find(k); it != abertura.end()) {
                saldo = it->second.d - it->second.c;
                if (mes == 1 || mes == 14) {
                    c = c - it->second.c;
                    db = db - it->second.d;
                }
            }
            const Money fim = saldo + db - c;
            if (!(saldo.rounded(2).isZero() && c.rounded(2).isZero() && db.rounded(2).isZero()
                  && fim.rounded(2).isZero()))
                ++linhas;
        }
        return linhas;
    }

    // Items of the type's element in the file: its elements at the item
    // level, named as the writer names them in the month's file (in the
    // final closing with the month's suffix, for the types it renames).
    static int itens(const QByteArray& xml, const TipoContaCorrente& t, int mes)
    {
        const QString tipo = layouts::tipoArquivoMensal(mes);
        const QByteArray item =
            QByteArray("    <") + t.marcador + (t.renomeiaEm(tipo) ? tipo.toLatin1() : QByteArray()) + ">";
        int n = 0;
        for (QByteArray linha : xml.split('\n')) {
            if (linha.endsWith('\r'))
                linha.chop(1);
            if (linha == item)
                ++n;
        }
        return n;
    }
};

TEST(RegistroDeTipos, EveryTypeHasADescription)
{
    for (const int n : tipos())
        EXPECT_NE(descricaoDoTipo(n), nullptr) << "type " << n;
}

// Months 1 to 14 in order, as a municipality delivers them (each month's
// openings are compared with the months before it).
TEST_F(MesInteiro, IsolatedMonthsOfTheYear)
{
    for (int mes = 1; mes <= 14; ++mes) {
        const QByteArray xml = roda(mes, false);
        const bool verificado = mes == 3 || mes == 12 || mes == 13 || mes == 14;
        if (!verificado)
            continue;
        SCOPED_TRACE(mes);
        ASSERT_FALSE(xml.isEmpty()) << qPrintable(log.memo.join(u'\n'));
        EXPECT_TRUE(xml.contains("</ContasCorrentes")); // "_14" in month 14
        std::printf("month %2d, isolated: staged rows (expected) / items per type\n", mes);
        for (const int n : tipos()) {
            const TipoContaCorrente& t = *tipoContaCorrente(n);
            const int e = estagiadas(t, mes), x = esperadas(*descricaoDoTipo(n), mes), i = itens(xml, t, mes);
            std::printf("  %2d %-40s %5d (%5d) / %5d\n", n, t.marcador, e, x, i);
            EXPECT_EQ(e, x) << "type " << n;
            EXPECT_EQ(i, e) << "type " << n;
        }
        // The month is recorded exactly when its log holds no error line;
        // the demo's rows of types 30 to 35 give none.
        const QStringList& erros = log.memo;
        std::printf("  error lines: %lld\n", static_cast<long long>(erros.size()));
        for (const QString& l : erros)
            for (const char* proprio : {"(30)", "(31)", "(32)", "(33)", "(34)", "(35)", "(30):", "(31):", "(32):",
                                        "(33):", "(34):", "(35):"})
                EXPECT_FALSE(l.contains(QLatin1String(proprio))) << qPrintable(l);
        const int registrado = descritores(QStringLiteral("TIPO = 'CORRENTE' AND MES = ? AND ENTIDADE_VOXA = ?"),
                                           {mm(mes), kEntidade});
        EXPECT_EQ(registrado, erros.isEmpty() ? 1 : 0);
    }
    // Running March again leaves one set of staged rows.
    std::map<int, int> antes;
    for (const int n : tipos())
        antes[n] = estagiadas(*tipoContaCorrente(n), 3);
    roda(3, false);
    for (const int n : tipos())
        EXPECT_EQ(estagiadas(*tipoContaCorrente(n), 3), antes[n]) << "type " << n;
}

// The joint package: the run's entity restaged, the items of every entity.
TEST_F(MesInteiro, JointPackageMonths)
{
    for (const int mes : {3, 12, 13, 14}) {
        SCOPED_TRACE(mes);
        // The other entities delivered their own month.
        for (const int outra : {2, 3})
            exec(QStringLiteral("INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (?, ?, ?, 'CORRENTE')"),
                 {outra, mm(mes), QString::number(kAno)});
        const QByteArray xml = roda(mes, true);
        ASSERT_FALSE(xml.isEmpty()) << qPrintable(log.memo.join(u'\n'));
        std::printf("month %2d, joint: staged rows of every entity / items per type\n", mes);
        for (const int n : tipos()) {
            const TipoContaCorrente& t = *tipoContaCorrente(n);
            const int e = estagiadas(t, mes, true), i = itens(xml, t, mes);
            std::printf("  %2d %-40s %5d / %5d\n", n, t.marcador, e, i);
            EXPECT_EQ(i, e) << "type " << n;
            EXPECT_EQ(estagiadas(t, mes), esperadas(*descricaoDoTipo(n), mes)) << "type " << n;
        }
    }
}

// The demo carries entries of every built type, so none is an empty list
// in December.
TEST_F(MesInteiro, DecemberHasItemsOfEveryBuiltType)
{
    const QByteArray xml = roda(12, false);
    ASSERT_FALSE(xml.isEmpty()) << qPrintable(log.memo.join(u'\n'));
    QStringList vazios;
    for (const int n : tipos())
        if (itens(xml, *tipoContaCorrente(n), 12) == 0)
            vazios << QString::number(n);
    std::printf("built types without items in December: %s\n", vazios.isEmpty() ? "none" : qPrintable(vazios.join(u' ')));
    for (const int n : {1, 30, 31, 32, 33, 34, 35})
        EXPECT_FALSE(vazios.contains(QString::number(n))) << "type " << n;
}

// The golden files of a month and of the two closings: the whole file the
// generator writes for the demo's prefeitura, the months before staged in
// order as a run leaves them.
TEST_F(MesInteiro, GoldenFilesOfMayAndTheClosings)
{
    for (int mes = 1; mes <= 14; ++mes) {
        if (mes > 5 && mes < 13)
            continue;
        roda(mes, false);
        if (mes < 5)
            continue;
        SCOPED_TRACE(mes);
        const QByteArray xml = voxa::test::arquivoDoMes(dm->contexto(), *dm);
        ASSERT_FALSE(xml.isEmpty()) << qPrintable(log.memo.join(u'\n'));
        EXPECT_TRUE(voxa::test::parsesAsXml(xml));
        EXPECT_TRUE(voxa::test::matchesGolden(xml, QStringLiteral("monthly/contascorrentes_%1.xml").arg(mm(mes))));
    }
}

} // namespace
} // namespace voxa::monthly::test
