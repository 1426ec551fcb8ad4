// The sums made in code from the rows read together against the database's
// own: for every type that reads together, with and without the options
// that widen its key, in ordinary months, January and both closings, the
// groups, their order, their opening and movement sums and whether some row
// lacks a required detail must be those of the type's statements. The
// fixture holds what groups and orders differently in code and in the
// database when done carelessly: NULL against empty text, trailing blanks,
// integers of different widths, accented and WIN1252-only characters,
// another entity's rows, launch types and dates on each window's edges, an
// account the final closing does not detail, and rows lacking details.
#include "core/session/EscopoEntidades.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/contascorrentes/DiarioConjuntoCC.h"
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/SqlDiarioCC.h"

#include "TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace voxa::monthly::contascorrentes {
namespace {

const char* kFixtureConjunta = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, SEMXML) VALUES ('2024', 'SP', 1, 'I', 'S', NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (1, 'PREFEITURA', 100, 'S', 1, '2024-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (2, 'CAMARA', 200, 'S', 2, '2024-12-31');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('111110200', 'D', '(1)(2)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, DETALHA_14) VALUES ('111110300', 'D', '(1)(2)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('213110100', 'C', '(3)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('621200000', 'C', '(4)(5)(18)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, DETALHA_14) VALUES ('62120000', 'C', '(4)(18)', 'S');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('521100000', 'D', '(6)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('999999999', 'D', '(7)');
)SQL";

// One diário row: every key column of the types reading together.
struct LinhaFixture {
    int ug;
    const char* balco;
    int ie;
    const char* data;
    int debito, credito;
    const char* fongrupo; // nullptr: NULL
    const char* vingrupo;
    const char* vincodigo;
    const char* codre;
    const char* mes; // integer column; nullptr: NULL
    const char* dataXml;
    const char* banco;
    const char* conta;
    const char* fornTipo; // integer column
    const char* fornIdent;
};

const LinhaFixture kLinhas[] = {
    // bank accounts (1)(2): NULL and empty details, a trailing blank
    {1, "111110200", 1, "2024-01-01", 500, 0, "1", "110", "000", nullptr, nullptr, nullptr, "001", "98765",
     nullptr, nullptr},
    {1, "111110200", 4, "2024-01-01", 70, 0, "1 ", "110", "000", nullptr, nullptr, nullptr, "001 ", "98765",
     nullptr, nullptr},
    {1, "111110200", 4, "2024-03-01", 0, 100, "1", "110", "000", nullptr, nullptr, nullptr, "001", "98765",
     nullptr, nullptr},
    {1, "111110200", 4, "2024-03-31", 40, 0, "", "110", "000", nullptr, nullptr, nullptr, "", "555", nullptr,
     nullptr},
    {1, "111110200", 31, "2024-02-29", 9, 0, nullptr, "110", "000", nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr},
    {1, "111110200", 32, "2024-12-31", 3, 0, "10", "110", "000", nullptr, nullptr, nullptr, "104", "555",
     nullptr, nullptr},
    {1, "111110200", 33, "2024-12-31", 10, 0, "2", "110", "000", nullptr, nullptr, nullptr, "104", "555",
     nullptr, nullptr},
    {1, "111110300", 34, "2024-12-31", 0, 410, "1", "110", "000", nullptr, nullptr, nullptr, "001", "98765",
     nullptr, nullptr},
    {1, "111110300", 4, "2024-12-10", 410, 0, "1", "110", "000", nullptr, nullptr, nullptr, "001", "98765",
     nullptr, nullptr},
    {2, "111110200", 4, "2024-03-10", 7777, 0, "1", "110", "000", nullptr, nullptr, nullptr, "001", "98765",
     nullptr, nullptr},
    {1, "111110200", 4, "2025-01-01", 8888, 0, "1", "110", "000", nullptr, nullptr, nullptr, "001", "98765",
     nullptr, nullptr},
    // creditor (3): integers of different widths, NULL, texts that differ in case
    {1, "213110100", 1, "2024-01-01", 0, 300, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, "1", "12345678000190"},
    {1, "213110100", 4, "2024-03-05", 0, 50, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, "10", "abc"},
    {1, "213110100", 4, "2024-03-06", 100, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, "2", "ABC"},
    {1, "213110100", 4, "2024-03-07", 0, 20, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, "ABC "},
    {1, "213110100", 2, "2024-01-02", 0, 15, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, "2", "ÁBC"},
    {1, "213110100", 4, "2024-02-01", 0, 25, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, "2", "€BC"},
    {1, "213110100", 4, "2024-02-02", 0, 35, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, "2", "ŠBC"},
    {1, "213110100", 33, "2024-12-31", 0, 5, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, "1", "12345678000190"},
    // revenue (4)(5)(18) and (4)(18): codes with dots, long, with letters,
    // NULL; days; sources of one and two digits
    {1, "621200000", 4, "2024-03-05", 0, 1000, "1", "110", "000", "1.1.1.2.50.01", nullptr, "2024-03-05",
     nullptr, nullptr, nullptr, nullptr},
    {1, "621200000", 4, "2024-03-05", 0, 200, "1", "110", "000", "11125001", nullptr, "2024-03-05", nullptr,
     nullptr, nullptr, nullptr},
    {1, "621200000", 4, "2024-03-20", 0, 300, "2", "001", "001", "1112500199", nullptr, "2024-03-20", nullptr,
     nullptr, nullptr, nullptr},
    {1, "621200000", 4, "2024-02-10", 0, 150, "10", "110", nullptr, "172150011", nullptr, "2024-02-10",
     nullptr, nullptr, nullptr, nullptr},
    {1, "621200000", 1, "2024-01-01", 0, 60, "02", "110", "000", "17215001 ", nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr},
    {1, "621200000", 4, "2024-12-15", 0, 45, "1", nullptr, "000", "1A215001", nullptr, "2024-12-15", nullptr,
     nullptr, nullptr, nullptr},
    {1, "621200000", 4, "2024-12-16", 0, 5, "1", "110", "000", nullptr, nullptr, "2024-12-16", nullptr,
     nullptr, nullptr, nullptr},
    {1, "621200000", 33, "2024-12-31", 0, 25, "1", "110", "000", "172150011", nullptr, "2024-12-31", nullptr,
     nullptr, nullptr, nullptr},
    {1, "621200000", 34, "2024-12-31", 1200, 0, "1", "110", "000", "11125001", nullptr, "2024-03-05", nullptr,
     nullptr, nullptr, nullptr},
    {1, "62120000", 4, "2024-03-05", 0, 11, "1", "110", "000", "11125001", nullptr, "2024-03-05", nullptr,
     nullptr, nullptr, nullptr},
    {1, "62120000", 34, "2024-12-31", 11, 0, "1", "110", "000", "11125001", nullptr, "2024-03-05", nullptr,
     nullptr, nullptr, nullptr},
    // forecast (6): months as integers, NULL month
    {1, "521100000", 2, "2024-01-02", 3000, 0, "1", "110", "000", "11125001", "3", nullptr, nullptr, nullptr,
     nullptr, nullptr},
    {1, "521100000", 2, "2024-01-02", 2000, 0, "1", "110", "000", "11125001", "10", nullptr, nullptr, nullptr,
     nullptr, nullptr},
    {1, "521100000", 2, "2024-01-02", 1000, 0, "1", "110", "000", "11125001", "2", nullptr, nullptr, nullptr,
     nullptr, nullptr},
    {1, "521100000", 4, "2024-03-10", 100, 0, "1", "001", "001", "11125001", "3", nullptr, nullptr, nullptr,
     nullptr, nullptr},
    {1, "521100000", 4, "2024-03-10", 50, 0, "1", "110", "000", "11125001", nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr},
    {1, "521100000", 33, "2024-12-31", 0, 100, "1", "110", "000", "11125001", "3", nullptr, nullptr, nullptr,
     nullptr, nullptr},
    {1, "521100000", 34, "2024-12-31", 0, 2900, "1", "110", "000", "11125001", "3", nullptr, nullptr, nullptr,
     nullptr, nullptr},
};

QString literal(const char* v) {
    if (!v) return QStringLiteral("NULL");
    return QLatin1Char('\'') + QString::fromUtf8(v).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

QString fixture() {
    QString s = QString::fromUtf8(kFixtureConjunta);
    int seq = 1;
    for (const LinhaFixture& l : kLinhas)
        s += QStringLiteral(
                 "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, "
                 "VINGRUPO, VINCODIGO, CODRE, MES, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, "
                 "DVCONTA_XML, FORN_TIPO, FORN_IDENT, EVENTO, GRUPO, DISCRI) VALUES (%1, %2, %3, %4, "
                 "'%5', %6, %7, %8, %9, %10, %11, %12, %13, %14, '1234', '5', %15, 'X', %16, %17, "
                 "'EV', 'G', 'H');\n")
                 .arg(seq++)
                 .arg(l.ug)
                 .arg(literal(l.balco))
                 .arg(l.ie)
                 .arg(QString::fromLatin1(l.data))
                 .arg(l.debito)
                 .arg(l.credito)
                 .arg(literal(l.fongrupo), literal(l.vingrupo), literal(l.vincodigo), literal(l.codre),
                      literal(l.mes), literal(l.dataXml), literal(l.banco))
                 .arg(literal(l.conta), literal(l.fornTipo), literal(l.fornIdent));
    return s;
}

// What a sums statement or its code answers, one line a group: the key with
// NULL shown apart from empty text, then the opening and movement pairs. A
// group of texts that differ only in trailing blanks is one group in both;
// which spelling the database shows for it is its own choice, so the key's
// texts are compared without them.
std::vector<std::string> comoTexto(const SomasDoTipo& s) {
    std::vector<std::string> r;
    const auto par = [](const std::optional<SomasDoTipo::Par>& p) {
        return p ? p->credito.toString() + QLatin1Char('/') + p->debito.toString() : QStringLiteral("-");
    };
    for (const SomasDoTipo::Grupo& g : s.grupos) {
        QStringList k;
        for (const QString& v : g.chave) {
            QString t = v;
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            k << (v.isNull() ? QStringLiteral("<NULL>") : QLatin1Char('[') + t + QLatin1Char(']'));
        }
        r.push_back((k.join(QLatin1Char('|')) + QStringLiteral(" A ") + par(g.abertura) +
                     QStringLiteral(" M ") + par(g.movimento))
                        .toStdString());
    }
    return r;
}

SomasDoTipo doBanco(db::Transaction& tx, const ContextoCC& cc, const DescricaoTipo& t) {
    SomasDoTipo s;
    const int n = int(t.chaveDiario.size());
    {
        std::vector<db::Value> p;
        db::Statement st(tx, sqlSomas(t, cc.periodo, &cc, p));
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();) {
            SomasDoTipo::Grupo g;
            for (int i = 0; i < n; ++i)
                g.chave << (rs.isNull(i) ? QString() : rs.toString(i));
            if (!rs.isNull(n)) g.abertura = SomasDoTipo::Par{rs.toMoney(n), rs.toMoney(n + 1)};
            if (!rs.isNull(n + 2)) g.movimento = SomasDoTipo::Par{rs.toMoney(n + 2), rs.toMoney(n + 3)};
            s.grupos.push_back(std::move(g));
        }
    }
    std::vector<db::Value> p;
    db::Statement st(tx, sqlObrigatorias(t, cc.periodo, &cc, p));
    st.bindAll(p);
    s.faltaDetalhe = st.query().next();
    return s;
}

class LeituraConjunta : public ::testing::Test {
protected:
    LeituraConjunta()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), fixture())) {
        db::Transaction tx(db.connection());
        ctx.exercicio = 2024;
        ctx.escopo = escopoDaExecucao(tx, Pacote::Isolado, 1);
    }
    test::TestDatabase db;
    ContextoExecucao ctx;
};

TEST_F(LeituraConjunta, SomasEmCodigoSaoAsDoBanco) {
    db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    const QDate encerramento(2024, 12, 31);
    int comparados = 0;
    for (const OpcoesVinculo vinculo : {OpcoesVinculo{}, OpcoesVinculo{true, true, true}})
        for (int mes : {1, 2, 3, 12, 13, 14}) {
            ContextoCC cc{.ctx = ctx, .vinculo = vinculo};
            cc.periodo = periodoContaCorrente(2024, mes, encerramento);
            std::vector<DescricaoTipo> juntos;
            for (const TipoContaCorrente& tipo : tiposContaCorrente()) {
                const DescricaoTipo* d = descricaoDoTipo(tipo.numero);
                if (!d) continue;
                DescricaoTipo t = *d;
                if (t.ajustaAoContexto) t.ajustaAoContexto(cc, t);
                if (leEmConjunto(t)) juntos.push_back(std::move(t));
            }
            ASSERT_GE(juntos.size(), 7u);
            const auto todas = leLinhasDiario(cc, juntos, tx);
            for (const DescricaoTipo& t : juntos) {
                SCOPED_TRACE(::testing::Message() << "type " << t.numero << ", month " << mes
                                                  << (vinculo.vincAudesp ? ", with the options" : ""));
                const SomasDoTipo banco = doBanco(tx, cc, t);
                const SomasDoTipo juntas = somasDoTipo(*todas, t, cc.periodo);
                const SomasDoTipo sos = somasDoTipo(*leLinhasDiario(cc, {t}, tx), t, cc.periodo);
                EXPECT_EQ(comoTexto(juntas), comoTexto(banco));
                EXPECT_EQ(comoTexto(sos), comoTexto(banco));
                EXPECT_EQ(juntas.faltaDetalhe, banco.faltaDetalhe);
                EXPECT_EQ(sos.faltaDetalhe, banco.faltaDetalhe);
                EXPECT_FALSE(banco.grupos.empty());
                ++comparados;
            }
        }
    EXPECT_EQ(comparados, 2 * 6 * 7);
}

// One reading serves every type of the run that reads together; it is let
// go once each has had it, and a type asking again gets a reading of its
// own, with the same sums.
TEST_F(LeituraConjunta, UmaLeituraPorExecucao) {
    db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    ContextoCC cc{.ctx = ctx};
    cc.periodo = periodoContaCorrente(2024, 3, {});
    DiarioConjunto diario({1, 2, 3, 4, 5, 6, 7, 9, 18, 22});
    std::weak_ptr<const LinhasDiario> primeira;
    for (int n : {1, 2, 3, 4, 5, 6, 18}) {
        SCOPED_TRACE(n);
        const auto l = diario.linhasPara(cc, *descricaoDoTipo(n), tx);
        if (n == 1) {
            primeira = l;
            EXPECT_EQ(l->tipos, (std::vector<int>{1, 2, 3, 4, 5, 6, 18}));
        }
        EXPECT_EQ(l, primeira.lock());
        EXPECT_EQ(comoTexto(somasDoTipo(*l, *descricaoDoTipo(n), cc.periodo)),
                  comoTexto(doBanco(tx, cc, *descricaoDoTipo(n))));
    }
    EXPECT_TRUE(primeira.expired());
    const auto outra = diario.linhasPara(cc, *descricaoDoTipo(4), tx);
    EXPECT_EQ(outra->tipos, std::vector<int>{4});
    EXPECT_EQ(comoTexto(somasDoTipo(*outra, *descricaoDoTipo(4), cc.periodo)),
              comoTexto(doBanco(tx, cc, *descricaoDoTipo(4))));
}

// The order of ORDER BY, with the database as the judge: the values of one
// text column and of one integer column sorted by the database and in code.
TEST_F(LeituraConjunta, OrdemDaChaveEADoBanco) {
    db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (const char* coluna : {"FORN_IDENT", "FONGRUPO", "FORN_TIPO", "MES", "DATA_XML", "CODRE"}) {
        SCOPED_TRACE(coluna);
        db::Statement st(
            tx,
            QStringLiteral("SELECT DISTINCT %1 FROM CONDIA_TCE ORDER BY 1").arg(QString::fromLatin1(coluna)));
        std::vector<ValorChave> banco;
        for (auto rs = st.query(); rs.next();) {
            ValorChave v;
            if (!rs.isNull(0)) {
                v.nulo = false;
                v.texto = rs.toString(0);
                v.inteiro = rs.value(0).type() == db::Value::Type::Int;
                if (v.inteiro) v.numero = rs.toInt64(0);
            }
            banco.push_back(v);
        }
        ASSERT_GE(banco.size(), 3u);
        for (std::size_t i = 0; i + 1 < banco.size(); ++i) {
            EXPECT_LT(comparaValorChave(banco[i], banco[i + 1]), 0)
                << qPrintable(banco[i].texto) << " / " << qPrintable(banco[i + 1].texto);
            EXPECT_GT(comparaValorChave(banco[i + 1], banco[i]), 0);
            EXPECT_EQ(comparaValorChave(banco[i], banco[i]), 0);
        }
    }
}

} // namespace
} // namespace voxa::monthly::contascorrentes
