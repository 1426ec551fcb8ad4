// A key column that holds NULL on some diário rows and an empty text on
// others: the database's GROUP BY makes them two groups, and so must the
// engine. For a bank type (read together, sums in code), a creditor type
// and a budget type (the type's own statement), in January, March and the
// final closing, every staged row must be one group of the database's own
// GROUP BY of the same rows with that group's opening, movement and final
// balance; no movement is negative, and each group finds its own earlier
// month.
#include "core/base/Dialogs.h"
#include "core/session/EscopoEntidades.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/MotorCC.h"

#include "TestDatabase.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace voxa::monthly::contascorrentes {
namespace {

const char* kFixtureChavesVazias = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, SEMXML) VALUES ('2024', 'SP', 1, 'I', 'S', NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (1, 'PREFEITURA', 100, 'S', 1, '2024-12-31');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '02', 'SECRETARIA', 12);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '02', '01', '010201', 'GABINETE', 34);
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('111010101', 'D', '(2)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('213110100', 'C', '(3)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('522110100', 'D', '(7)');
)SQL";

// One type and the key column its case puts NULL and '' in.
struct CasoChave {
    const char* nome;
    int tipo;
    const char* balco;
    const char* colunaDiario;  // the column holding NULL, '' and a value
    const char* colunaEstagio; // where the type stages it
    const char* valor;         // the third group's value
    const char* outras;        // the other key columns of every row ...
    const char* valoresOutras; // ... and their values
};

const CasoChave kCasosChave[] = {
    {"bank", 2, "111010101", "DVAGENCIA", "DVAGENCIA", "7", "BANCO, AGENCIA, CONTA_XML, DVCONTA_XML",
     "'001', '1234', '98765', 'X'"},
    {"creditor", 3, "213110100", "FORN_IDENT", "NUMERO", "12345678000190", "FORN_TIPO", "1"},
    {"budget", 7, "522110100", "CDFUNCAO", "FUNCAO", "04",
     "CODLO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO",
     "'010201', '122', '0001', '2001', '33903001', '1', '110', '000'"},
};

struct CasoChaveMes {
    CasoChave caso;
    int mes;
};

void PrintTo(const CasoChave& c, std::ostream* os) {
    *os << c.nome;
}

void PrintTo(const CasoChaveMes& c, std::ostream* os) {
    *os << c.caso.nome << " month " << c.mes;
}

// The diário windows of a month as the database's own conditions: the
// opening, the movement (January and the final closing without the
// opening rows their window holds) and the window that gives a key its row.
struct JanelasMes {
    const char* abertura;
    const char* movimento;
    const char* janela;
};

JanelasMes janelas(int mes) {
    switch (mes) {
    case 1:
        return {"DATAE < '2024-01-02' AND IE <= 31",
                "DATAE >= '2024-01-02' AND DATAE <= '2024-01-31' AND IE <= 31",
                "DATAE <= '2024-01-31' AND IE <= 31"};
    case 3:
        return {"DATAE < '2024-03-01' AND IE <= 31",
                "DATAE >= '2024-03-01' AND DATAE <= '2024-03-31' AND IE <= 31",
                "DATAE >= '2024-03-01' AND DATAE <= '2024-03-31' AND IE <= 31"};
    default:
        return {"DATAE <= '2024-12-31' AND IE <= 33", "DATAE <= '2024-12-31' AND IE = 34",
                "DATAE <= '2024-12-31' AND IE <= 34"};
    }
}

// A group as "<key>|opening|credit|debit|final", balances signed (debit
// positive); the key NULL as <NULL>, a text in brackets without its
// trailing blanks.
std::string grupo(const db::ResultSet& rs, Money si, Money c, Money d, Money sf) {
    QString chave = QStringLiteral("<NULL>");
    if (!rs.isNull(0)) {
        QString t = rs.toString(0);
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        chave = QLatin1Char('[') + t + QLatin1Char(']');
    }
    return (QStringList{chave, si.toString(), c.toString(), d.toString(), sf.toString()}.join(
                QLatin1Char('|')))
        .toStdString();
}

class ChavesVazias : public ::testing::Test {
protected:
    ChavesVazias()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"),
                                            QString::fromUtf8(kFixtureChavesVazias))) {
        dm.tela = &log;
        dm.setConexao(&db.connection());
        dm.defineCategoriasDespesa({{QStringLiteral("33903001"), QStringLiteral("A")}});
    }

    // The rows of `c`: for NULL, '' and the value, an opening on 1 January,
    // a January entry, two March entries on one day, a partial and a final
    // closing entry.
    void diario(const CasoChave& c) {
        const QString valores[] = {QStringLiteral("NULL"), QStringLiteral("''"),
                                   QLatin1Char('\'') + QString::fromLatin1(c.valor) + QLatin1Char('\'')};
        struct Entrada {
            int ie;
            const char* data;
            int debito, credito; // in cents, times the group's number
        };
        const Entrada entradas[] = {{1, "2024-01-01", 10000, 0}, {4, "2024-01-15", 1000, 300},
                                    {4, "2024-03-10", 100, 0},   {4, "2024-03-10", 0, 25},
                                    {33, "2024-12-31", 500, 0},  {34, "2024-12-31", 0, 11000}};
        db::Transaction tx(db.connection());
        int seq = 1;
        for (int g = 0; g < 3; ++g)
            for (const Entrada& e : entradas)
                tx.execute(
                    QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, "
                                   "EVENTO, GRUPO, DISCRI, %1, %2) VALUES (?, 1, ?, ?, ?, ?, ?, 'EV', 'G', "
                                   "'H', %3, %4)")
                        .arg(QString::fromLatin1(c.colunaDiario), QString::fromLatin1(c.outras), valores[g],
                             QString::fromLatin1(c.valoresOutras)),
                    {seq++, QString::fromLatin1(c.balco), e.ie, QString::fromLatin1(e.data),
                     Money::fromRaw(qint64(e.debito) * (g + 1) * 100),
                     Money::fromRaw(qint64(e.credito) * (g + 1) * 100)});
        tx.commit();
    }

    ResultadoTipo gera(int tipo, int mes) {
        ContextoExecucao ctx;
        ctx.mes = mes;
        ctx.exercicio = 2024;
        ctx.anoSchema = QStringLiteral("2024");
        ctx.pasta = pasta.path() + QLatin1Char('/');
        ctx.codigoTce = 100;
        ctx.consideraAnoAnterior = true;
        {
            db::Transaction tx(db.connection());
            ctx.escopo = escopoDaExecucao(tx, Pacote::Isolado, 1);
        }
        definePeriodo(ctx);
        ContextoCC cc{.ctx = ctx};
        cc.periodo = periodoContaCorrente(2024, mes, QDate(2024, 12, 31));
        cc.verificaSaldo = verificaSaldoAnterior(mes, QString(), true);
        defineEntidade(cc);
        SaidaItens saida([](QStringView) {});
        return geraTipo(cc, dm, *descricaoDoTipo(tipo), saida);
    }

    // The database's own GROUP BY of the case's rows for `mes`.
    std::vector<std::string> doBanco(const CasoChave& c, int mes) {
        const JanelasMes j = janelas(mes);
        const QString sql =
            QStringLiteral("SELECT %1, SUM(CASE WHEN %2 THEN DEBIT - CREDI ELSE 0 END), "
                           "SUM(CASE WHEN %3 THEN CREDI ELSE 0 END), SUM(CASE WHEN %3 THEN DEBIT ELSE 0 END) "
                           "FROM CONDIA_TCE WHERE BALCO = ? GROUP BY %1 "
                           "HAVING COUNT(CASE WHEN %4 THEN 1 END) > 0")
                .arg(QString::fromLatin1(c.colunaDiario), QString::fromLatin1(j.abertura),
                     QString::fromLatin1(j.movimento), QString::fromLatin1(j.janela));
        std::vector<std::string> r;
        db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, sql);
        st.bindAll({QString::fromLatin1(c.balco)});
        for (auto rs = st.query(); rs.next();) {
            const Money si = rs.toMoney(1), cr = rs.toMoney(2), de = rs.toMoney(3);
            if (si.isZero() && cr.isZero() && de.isZero()) continue; // not staged
            r.push_back(grupo(rs, si, cr, de, si + de - cr));
        }
        std::sort(r.begin(), r.end());
        return r;
    }

    // The staged rows of the month, in the same form.
    std::vector<std::string> estagiadas(const CasoChave& c, int mes) {
        std::vector<std::string> r;
        db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, QStringLiteral("SELECT %1, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, "
                                            "MOVIMENTODEBITO, SALDOFINAL, NATFINAL FROM %2 WHERE MES = ?")
                                 .arg(QString::fromLatin1(c.colunaEstagio),
                                      QString::fromLatin1(tipoContaCorrente(c.tipo)->tabela)));
        st.bindAll({QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))});
        for (auto rs = st.query(); rs.next();) {
            const auto sinal = [&](int valor, int natureza) {
                const Money v = rs.toMoney(valor);
                return rs.toString(natureza).trimmed() == QLatin1String("C") ? -v : v;
            };
            const Money cr = rs.toMoney(3), de = rs.toMoney(4);
            EXPECT_FALSE(cr.isNegative() || de.isNegative())
                << "negative movement in " << grupo(rs, {}, cr, de, {});
            r.push_back(grupo(rs, sinal(1, 2), cr, de, sinal(5, 6)));
        }
        std::sort(r.begin(), r.end());
        return r;
    }

    // January's rows as loading its file stages them: staged anew (new
    // codes), an empty text as NULL.
    void comoCarregado(const char* tabela, const char* coluna) {
        db::Transaction tx(db.connection());
        tx.execute(QStringLiteral("UPDATE %1 SET CODIGO = NEXT VALUE FOR GEN_ADP_CCR, %2 = NULLIF(%2, '') "
                                  "WHERE MES = '01'")
                       .arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna)));
        tx.commit();
    }

    test::TestDatabase db;
    QTemporaryDir pasta;
    ScriptedDialogs dialogs;
    LogMensalMemoria log;
    TdmMensais dm;
};

class ChaveNulaOuVazia : public ChavesVazias, public ::testing::WithParamInterface<CasoChaveMes> {};

TEST_P(ChaveNulaOuVazia, EachGroupIsTheDatabasesGroup) {
    const CasoChave& c = GetParam().caso;
    const int mes = GetParam().mes;
    diario(c);
    // March follows a staged January, whose final balance each group's
    // opening must meet.
    if (mes == 3) {
        ASSERT_TRUE(gera(c.tipo, 1).estagiado);
    }
    log.memo.clear();
    const ResultadoTipo r = gera(c.tipo, mes);
    ASSERT_TRUE(r.estagiado) << log.memo.join(QLatin1Char('\n')).toStdString();
    const std::vector<std::string> banco = doBanco(c, mes);
    ASSERT_EQ(banco.size(), 3u);
    EXPECT_EQ(estagiadas(c, mes), banco);
    if (mes == 3)
        for (const QString& l : std::as_const(log.memo)) {
            EXPECT_FALSE(l.contains(QStringLiteral("DIFERENTE DO SALDO DO DIÁRIO"))) << l.toStdString();
            EXPECT_FALSE(l.contains(QStringLiteral("NÃO ENCONTRANDO NO XML ANTERIOR"))) << l.toStdString();
        }
}

std::vector<CasoChaveMes> casosChaveMes() {
    std::vector<CasoChaveMes> r;
    for (const CasoChave& c : kCasosChave)
        for (int mes : {1, 3, 14})
            r.push_back({c, mes});
    return r;
}

INSTANTIATE_TEST_SUITE_P(TiposEMeses, ChaveNulaOuVazia, ::testing::ValuesIn(casosChaveMes()),
                         [](const ::testing::TestParamInfo<CasoChaveMes>& i) {
                             return std::string(i.param.caso.nome) + "Month" + std::to_string(i.param.mes);
                         });

// January as loading its file stages it: the file holds the NULL and the
// empty group alike (an empty value is an empty element or left out), and
// the load stages both as NULL, so January holds two rows of one key. Each
// March group still meets its own January row, for every type.
class ChaveCarregadaComoNula : public ChavesVazias, public ::testing::WithParamInterface<CasoChave> {};

TEST_P(ChaveCarregadaComoNula, EachGroupMeetsItsOwnEarlierRow) {
    const CasoChave& c = GetParam();
    diario(c);
    ASSERT_TRUE(gera(c.tipo, 1).estagiado);
    comoCarregado(tipoContaCorrente(c.tipo)->tabela, c.colunaEstagio);
    const std::vector<std::string> janeiro = estagiadas(c, 1);
    ASSERT_EQ(std::count_if(janeiro.begin(), janeiro.end(),
                            [](const std::string& l) { return l.rfind("<NULL>|", 0) == 0; }),
              2);
    log.memo.clear();
    const ResultadoTipo r = gera(c.tipo, 3);
    ASSERT_TRUE(r.estagiado) << log.memo.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.memo.filter(QStringLiteral("XML ANTERIOR")), QStringList())
        << log.memo.join(u'\n').toStdString();
    EXPECT_EQ(estagiadas(c, 3), doBanco(c, 3));
}

INSTANTIATE_TEST_SUITE_P(Tipos, ChaveCarregadaComoNula, ::testing::ValuesIn(kCasosChave),
                         [](const ::testing::TestParamInfo<CasoChave>& i) {
                             return std::string(i.param.nome);
                         });

// An earlier month loaded from its file, where NULL and '' are not told
// apart (a missing DVAgencia is staged as NULL), is still the earlier month
// of a key the diário holds as ''.
TEST_F(ChavesVazias, EarlierMonthStagedWithNullServesAnEmptyKey) {
    diario(kCasosChave[0]);
    {
        db::Transaction tx(db.connection());
        tx.execute(QStringLiteral("DELETE FROM CONDIA_TCE WHERE DVAGENCIA IS NULL OR DVAGENCIA <> ''"));
        tx.commit();
    }
    ASSERT_TRUE(gera(2, 1).estagiado);
    comoCarregado("ADP_CCR_BANCARIO", "DVAGENCIA");
    log.memo.clear();
    ASSERT_TRUE(gera(2, 3).estagiado);
    EXPECT_EQ(log.memo.filter(QStringLiteral("XML ANTERIOR")), QStringList())
        << log.memo.join(u'\n').toStdString();
}

} // namespace
} // namespace voxa::monthly::contascorrentes
