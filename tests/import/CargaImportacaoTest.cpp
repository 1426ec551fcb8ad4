// The load run and the delete of a load on a real database: a load replaces
// the earlier load of its entity, month, kind and exercise and records it in
// DESCRITOR; a failing row, a stop, an unknown record or a cancel leaves the
// database exactly as it was; a delete removes exactly the load's rows; the
// user's file is never touched.
#include "import/CargaImportacao.h"
#include "ImportacaoFakes.h"
#include "TestDatabase.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "import/PreparacaoImportacao.h"
#include "import/Sql.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace voxa::importacao {
namespace {

using test::escolhaDe;
using test::kNsAudesp;

// Entities: 1 the prefeitura, 10 (AUDESP 123) and 20 (AUDESP 777); the
// database's exercise is 2024.
const QString kCadastro =
    QStringLiteral("INSERT INTO CADCLI (MEXER, EST, EMPRESA) VALUES ('2024', 'SP', 1);\n"
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, "
                   "'PREFEITURA', 1, 100);\n"
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (10, "
                   "'CAMARA', 2, 123);\n"
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (20, "
                   "'AUTARQUIA', 3, 777);\n");

QByteArray contasCorrentes(const QByteArray& mes, const QByteArray& registros,
                           const QByteArray& ano = "2024") {
    return "<?xml version=\"1.0\"?>\n<DetalheMovimentoMensal xmlns=\"" + kNsAudesp +
           "dadoscontabeis\" xmlns:gen=\"" + kNsAudesp + "generico\">\n<Descritor><gen:AnoExercicio>" + ano +
           "</gen:AnoExercicio><gen:TipoDocumento>Contas Correntes</gen:TipoDocumento>"
           "<gen:Entidade>123</gen:Entidade><gen:MesExercicio>" +
           mes + "</gen:MesExercicio></Descritor>\n<ContasCorrentes>\n" + registros +
           "</ContasCorrentes>\n</DetalheMovimentoMensal>\n";
}

QByteArray disponibilidade(const QByteArray& conta) {
    return "<DisponibilidadeFinanceira><EntidadeCtb>123</EntidadeCtb><ContaContabil>" + conta +
           "</ContaContabil></DisponibilidadeFinanceira>\n";
}

// This Descritor has no MesExercicio: the month of the stored rows has to come from the user's
// choice. The single record is one that ends up in ADP_CAD_GENERICA.
QByteArray cadastros(const QByteArray& ano) {
    return "<?xml version=\"1.0\"?>\n<CadastrosContabeis xmlns=\"" + kNsAudesp +
           "cadastroscontabeis\" xmlns:gen=\"" + kNsAudesp + "generico\">\n<Descritor><gen:AnoExercicio>" +
           ano +
           "</gen:AnoExercicio><gen:TipoDocumento>Cadastros</gen:TipoDocumento><gen:Entidade>123</"
           "gen:Entidade>"
           "</Descritor>\n<ListaCadastros><InscricaoGenerica><Historico>NOVO</Historico></InscricaoGenerica>"
           "</ListaCadastros>\n</CadastrosContabeis>\n";
}

// A balancete of entity 123, March 2024: one record with the natures
// given, then a whole one.
QByteArray balancete(const QByteArray& naturezas) {
    return "<?xml version=\"1.0\"?>\n<BalanceteContabilGeral xmlns=\"" + kNsAudesp +
           "dadoscontabeis\" xmlns:gen=\"" + kNsAudesp +
           "generico\"><Descritor><gen:AnoExercicio>2024</gen:AnoExercicio><gen:TipoDocumento>Balancete"
           "</gen:TipoDocumento><gen:Entidade>123</gen:Entidade><gen:MesExercicio>3</gen:MesExercicio></"
           "Descritor>\n"
           "<MovimentoMensal><CodigoContabil><ContaContabil>111</ContaContabil><EntidadeCtb>123</EntidadeCtb>"
           "</CodigoContabil><MovimentoContabil><SaldoInicial>5</SaldoInicial><MovimentoCredito>1</"
           "MovimentoCredito>"
           "<MovimentoDebito>2</MovimentoDebito><SaldoFinal>6</SaldoFinal>" +
           naturezas +
           "</MovimentoContabil></MovimentoMensal>\n"
           "<MovimentoMensal><CodigoContabil><ContaContabil>222</ContaContabil><EntidadeCtb>123</EntidadeCtb>"
           "</CodigoContabil><MovimentoContabil><SaldoInicial>5</SaldoInicial><NatInicial>D</NatInicial>"
           "<MovimentoCredito>1</MovimentoCredito><MovimentoDebito>2</MovimentoDebito><SaldoFinal>6</"
           "SaldoFinal>"
           "<NatFinal>D</NatFinal></MovimentoContabil></MovimentoMensal>\n</BalanceteContabilGeral>\n";
}

// Makes a prepared file straight from bytes, so these tests need neither a file on disk nor the
// schema folder that preparaArquivo is configured with.
ArquivoPreparado documento(const QByteArray& xml) {
    return ArquivoPreparado::deBytes(xml);
}

// Records progress and cancels at a given record.
struct Acompanhamento : AcompanhamentoCarga {
    int cancelarEm = -1; // record number; -1: never
    // Hold the values of the latest call, so after a finished load both equal the number of
    // records.
    int feitos = 0, total = 0;
    void registro(int f, int t) override {
        feitos = f;
        total = t;
    }
    QStringList etapas;
    void etapa(const QString& texto) override {
        // A text repeated in a row is kept once, so two records of the same kind give one entry.
        // The same text coming back after a different one is added again.
        if (etapas.isEmpty() || etapas.back() != texto) etapas << texto;
    }
    // Once the record is reached the answer stays true, however often it is asked. With cancelarEm
    // at 2 it is false while feitos is 0 or 1 and true from 2 on; with -1 the first condition
    // keeps it false.
    bool cancelar() override { return cancelarEm > 0 && feitos >= cancelarEm; }
};

// GoogleTest builds a new fixture for each test and each parameter, so the database object and the
// flag below start afresh and no test sees another's rows.
class CargaImportacaoTest : public ::testing::Test {
protected:
    voxa::test::TestDatabase banco = voxa::test::TestDatabase::fromSchema(QStringLiteral("voxa"), kCadastro);
    // Read when the mapping is created, not when carga() is called. A test has to set it before
    // carrega.
    bool mapeamentoDesconhecido = false;

    // Builds a new runner over the fixture's connection. The lookups come from a fake, while the
    // mapping is handed the transaction it is to work in. The second factory captures this, so the
    // runner must not outlive the fixture.
    CargaImportacao carga() {
        return CargaImportacao(
            banco.connection(),
            [](db::Transaction&, const EscolhaImportacao&) { return std::make_unique<test::ConsultaFixa>(); },
            [this](db::Transaction& tx, const EscolhaImportacao&) -> std::unique_ptr<MapeamentoRegistros> {
                if (mapeamentoDesconhecido) return std::make_unique<test::MapeamentoDesconhecido>();
                return std::make_unique<test::MapeamentoBanco>(tx);
            });
    }

    // Runs one statement in a transaction of its own and commits it, so the seeded rows are there
    // for the load's transaction and survive its rollback.
    void exec(const QString& sql, const std::vector<db::Value>& valores = {}) {
        db::Transaction tx(banco.connection());
        tx.execute(sql, valores);
        tx.commit();
    }

    // Every row of the tables a load touches, one text each, sorted:
    // "TABLE|entity|month|exercise|account".
    QStringList linhas() {
        QStringList r;
        db::Transaction tx(banco.connection());
        // Appends one text for each row of the query, led by the table's label. A null becomes the
        // word "null", which keeps it apart from an empty text, and values are trimmed so that
        // column padding does not enter the comparison.
        const auto le = [&](const QString& tabela, const QString& sql) {
            db::Statement st(tx, sql);
            for (auto rs = st.query(); rs.next();) {
                QStringList campos{tabela};
                for (int i = 0; i < rs.columnCount(); ++i)
                    campos << (rs.isNull(i) ? QStringLiteral("null") : rs.toString(i).trimmed());
                r << campos.join(QLatin1Char('|'));
            }
        };
        // Here the kind comes before the keys, so these lines read
        // "DESCRITOR|CORRENTE|10|03|2024".
        le(QStringLiteral("DESCRITOR"),
           QStringLiteral("SELECT TIPO, ENTIDADE_VOXA, MES, EXERC FROM DESCRITOR"));
        // Selects no exercise, and the month is a plain number: "CONPLA|10|3|111", with 3 and not
        // 03.
        le(QStringLiteral("CONPLA"), QStringLiteral("SELECT UG, MES, BALCO FROM CONPLA_TCE_MES"));
        // The constant empty column stands in for the account, so the lines of these tables end in
        // a bar: "ADP_CAD_GENERICA|10|03|2024|".
        for (const QString& t : sql::tabelasCadastro())
            le(t, QStringLiteral("SELECT ENTIDADE_VOXA, MES, EXERC, '' FROM ") + t);
        for (const TipoContaCorrente& t : tiposContaCorrente())
            le(t.tabelaTexto(),
               QStringLiteral("SELECT ENTIDADE_VOXA, MES, EXERC, CONTACONTABIL FROM ") + t.tabelaTexto());
        // Without an ORDER BY the database may return rows in any order. Duplicates are kept, so a
        // row stored twice makes the lists differ.
        r.sort();
        return r;
    }

    // An earlier load of entity 10, March 2024, and rows of other entities,
    // months and exercises beside it.
    void cargaAnterior() {
        // The first key is the load to be replaced. The other three each differ from it in one
        // part, entity, month or exercise, so a delete that leaves out one of these conditions
        // removes a row too many.
        for (const auto& [ent, mes, ex] :
             {std::tuple{10, "03", "2024"}, {20, "03", "2024"}, {10, "04", "2024"}, {10, "03", "2023"}}) {
            exec(QStringLiteral("INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_VOXA, MES, EXERC, "
                                "CONTACONTABIL) VALUES (0, ?, ?, ?, 'ANTIGA')"),
                 {ent, QString::fromLatin1(mes), QString::fromLatin1(ex)});
            exec(QStringLiteral("INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (?, ?, ?, "
                                "'CORRENTE')"),
                 {ent, QString::fromLatin1(mes), QString::fromLatin1(ex)});
        }
        // A second table of the same kind, for which the new file has no record. It shows that the
        // replacement also clears tables that the new load does not fill.
        exec(QStringLiteral(
            "INSERT INTO ADP_CCR_EMPENHOEMITIDO (CODIGO, ENTIDADE_VOXA, MES, EXERC, CONTACONTABIL) "
            "VALUES (0, 10, '03', '2024', 'ANTIGA')"));
    }
};

// The expected list is the earlier state with the two old rows exchanged for the two new ones. The
// DESCRITOR line of the load is left in it once: the old record has to go and an equal one has to
// be written.
TEST_F(CargaImportacaoTest, CargaSubstituiACargaAnteriorERegistraODescritor) {
    cargaAnterior();
    QStringList esperado = linhas();
    esperado.removeAll(QStringLiteral("ADP_CCR_DISPONIBILIDADE|10|03|2024|ANTIGA"));
    esperado.removeAll(QStringLiteral("ADP_CCR_EMPENHOEMITIDO|10|03|2024|ANTIGA"));
    // The file says entity 123 and month 3; the rows carry 10, the entity registered with that
    // AUDESP code, and the month as "03".
    esperado << QStringLiteral("ADP_CCR_DISPONIBILIDADE|10|03|2024|111")
             << QStringLiteral("ADP_CCR_DISPONIBILIDADE|10|03|2024|222");
    esperado.sort();

    const auto doc = documento(contasCorrentes("3", disponibilidade("111") + disponibilidade("222")));
    Acompanhamento a;
    const ResultadoCarga r = carga().carrega(doc, escolhaDe(TipoImportacao::ContasCorrentes, 3), &a);
    ASSERT_TRUE(r.gravada()) << r.mensagem.toStdString() << r.erros.join(u'\n').toStdString();
    EXPECT_EQ(linhas(), esperado);
    EXPECT_EQ(a.feitos, 2);
    EXPECT_EQ(a.total, 2);
    // The transaction must have ended by the time carrega returns, not merely when its objects are
    // destroyed later.
    EXPECT_EQ(banco.connection().activeTransactions(), 0);

    // Loading the same file again replaces it: nothing is added twice.
    ASSERT_TRUE(carga().carrega(doc, escolhaDe(TipoImportacao::ContasCorrentes, 3)).gravada());
    EXPECT_EQ(linhas(), esperado);
}

// Every way a load can end without committing leaves the database as it was
// before the load, the earlier load and its DESCRITOR record included.
struct CasoSemGravar {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* nome;
    QByteArray xml;
    TipoImportacao tipo;
    // The month the user chose, which may differ from the one written in the xml.
    int mes;
    int cancelarEm; // -1: never
    // Makes the fixture supply the mapping that recognises no record, in place of the one that
    // writes to the database.
    bool desconhecido;
    ResultadoCarga::Situacao situacao;
    const char* trechoDaMensagem;
};

class CargaSemGravar : public CargaImportacaoTest, public ::testing::WithParamInterface<CasoSemGravar> {};

// Every case starts with an earlier load of the same keys, so a load that deleted the old rows and
// then stopped without a rollback would show up in linhas().
TEST_P(CargaSemGravar, DeixaOBancoComoEstava) {
    const CasoSemGravar& c = GetParam();
    cargaAnterior();
    const QStringList antes = linhas();
    mapeamentoDesconhecido = c.desconhecido;
    Acompanhamento a;
    a.cancelarEm = c.cancelarEm;
    const ResultadoCarga r = carga().carrega(documento(c.xml), escolhaDe(c.tipo, c.mes), &a);
    EXPECT_EQ(r.situacao, c.situacao);
    // The expected piece may be in the message or in the list of errors, so both are searched as
    // one text.
    const QString texto = r.mensagem + r.erros.join(u'\n');
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.trechoDaMensagem))) << texto.toStdString();
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(banco.connection().activeTransactions(), 0);
}

const QByteArray kTresRegistros =
    disponibilidade("111") + disponibilidade("CONTA-LONGA-DEMAIS-PARA-A-COLUNA") + disponibilidade("333");

// The cancel cases stop at record 2 of 3 and at record 2 of 2: cancelling still undoes the load
// when all records have been walked. In the first of them record 2 is also the one the column
// refuses, and the expected result is Cancelada, not ErroGravacao. The month case pairs a file of
// April with a choice of March. SaldoIncompleto passes NatFinal alone, so NatInicial is the nature
// reported as missing.
INSTANTIATE_TEST_SUITE_P(
    Casos, CargaSemGravar,
    ::testing::Values(
        // The second row fails at the database; the third is still tried, and
        // only the failing one is named (with its line).
        CasoSemGravar{"LinhaComFalhaNoMeio", contasCorrentes("3", kTresRegistros),
                      TipoImportacao::ContasCorrentes, 3, -1, false, ResultadoCarga::Situacao::ErroGravacao,
                      "Registro DisponibilidadeFinanceira (linha 6)"},
        CasoSemGravar{"CanceladaNoSegundoRegistro", contasCorrentes("3", kTresRegistros),
                      TipoImportacao::ContasCorrentes, 3, 2, false, ResultadoCarga::Situacao::Cancelada, ""},
        CasoSemGravar{"CanceladaNoUltimoRegistro",
                      contasCorrentes("3", disponibilidade("111") + disponibilidade("222")),
                      TipoImportacao::ContasCorrentes, 3, 2, false, ResultadoCarga::Situacao::Cancelada, ""},
        CasoSemGravar{"ParadaPeloMesDoArquivo", contasCorrentes("4", disponibilidade("111")),
                      TipoImportacao::ContasCorrentes, 3, -1, false, ResultadoCarga::Situacao::Parada,
                      "Arquivo XML não é referente ao Mês Selecionado!!!"},
        CasoSemGravar{"RegistroDesconhecido", contasCorrentes("3", disponibilidade("111")),
                      TipoImportacao::ContasCorrentes, 3, -1, true, ResultadoCarga::Situacao::ErroGravacao,
                      "não reconhecido"},
        // A balance record without its natures is named and never merged
        // into the next record's row.
        CasoSemGravar{"SaldoIncompleto", balancete("<NatFinal>D</NatFinal>"), TipoImportacao::ContasContabeis,
                      3, -1, false, ResultadoCarga::Situacao::ErroGravacao,
                      "Registro MovimentoMensal (linha 3): incompleto, sem NatInicial (conta 111)."},
        // A cadastros file of another exercise would be recorded where
        // nothing deletes or shows it.
        CasoSemGravar{"CadastrosDeOutroExercicio", cadastros("2023"), TipoImportacao::Cadastros, 3, -1, false,
                      ResultadoCarga::Situacao::Parada,
                      "Arquivo XML não é referente ao Exercício de 2024!!!"}),
    [](const auto& p) { return std::string(p.param.nome); });

// Loads two kinds one after the other into the same database and month. Both DESCRITOR records
// must be there at the end, so the second load may not remove the first, which is of another kind.
TEST_F(CargaImportacaoTest, CadastrosESaldosGravamNasSuasTabelas) {
    ASSERT_TRUE(
        carga().carrega(documento(cadastros("2024")), escolhaDe(TipoImportacao::Cadastros, 3)).gravada());
    // Hides the function of the same name within this test. It holds one whole record, with both
    // natures placed after the two balances, unlike the whole record in the function, where
    // NatInicial directly follows SaldoInicial.
    const QByteArray balancete =
        "<?xml version=\"1.0\"?>\n<BalanceteContabilGeral xmlns=\"" + kNsAudesp +
        "dadoscontabeis\" xmlns:gen=\"" + kNsAudesp +
        "generico\">\n<Descritor><gen:AnoExercicio>2024</gen:AnoExercicio><gen:TipoDocumento>Balancete"
        "</gen:TipoDocumento><gen:Entidade>123</gen:Entidade><gen:MesExercicio>3</gen:MesExercicio></"
        "Descritor>\n"
        "<MovimentoMensal><CodigoContabil><ContaContabil>111</ContaContabil><EntidadeCtb>123</EntidadeCtb>"
        "</CodigoContabil><MovimentoContabil><SaldoInicial>5</SaldoInicial><MovimentoCredito>1</"
        "MovimentoCredito>"
        "<MovimentoDebito>2</MovimentoDebito><SaldoFinal>6</SaldoFinal><NatInicial>D</NatInicial>"
        "<NatFinal>D</NatFinal></MovimentoContabil></MovimentoMensal>\n</BalanceteContabilGeral>\n";
    ASSERT_TRUE(
        carga().carrega(documento(balancete), escolhaDe(TipoImportacao::ContasContabeis, 3)).gravada());
    // The cadastros file names no month, so the "03" in its rows comes from the choice. CONPLA
    // keeps the number 3, while its DESCRITOR record has "03".
    const QStringList l = linhas();
    for (const char* linha : {"ADP_CAD_GENERICA|10|03|2024|", "DESCRITOR|CADASTRO|10|03|2024",
                              "CONPLA|10|3|111", "DESCRITOR|CONTABIL|10|03|2024"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(linha))) << linha << "\n" << l.join(u'\n').toStdString();
}

// The delete of a load: rows of every staging table for a set of keys, then
// one delete; exactly the rows the case names go.
struct CasoExclusao {
    const char* nome;
    TipoImportacao tipo;
    // The month as chosen: 3 matches the rows seeded with "03", and 13 and 14 are the closing
    // periods that follow December.
    int mes;
    // Chooses the closing of the previous exercise: the choice says 2024, but the rows to go are
    // those of 2023.
    bool anterior;
    // Patterns that expande turns into lines as linhas() writes them. Whatever is not listed here
    // must survive the delete.
    QStringList apagadas; // "CAD|ent|mes|exerc" (the nine tables), "CCR|..." (the 34), "CONPLA|ug|mes|BALCO",
                          // "DESCRITOR|..."
};

class Exclusao : public CargaImportacaoTest, public ::testing::WithParamInterface<CasoExclusao> {
protected:
    // For each pair of entity and month, writes three rows to each staging table (2024, 2023 and
    // no exercise), six DESCRITOR records (two exercises by three kinds) and one CONPLA row. Each
    // delete thus has close neighbours that differ in a single key.
    void semeia() {
        const std::vector<std::pair<int, QString>> meses = {{10, QStringLiteral("03")},
                                                            {20, QStringLiteral("03")},
                                                            {10, QStringLiteral("04")},
                                                            {10, QStringLiteral("13")},
                                                            {10, QStringLiteral("14")}};
        db::Transaction tx(banco.connection());
        for (const auto& [ent, mes] : meses) {
            for (const db::Value& ex :
                 {db::Value(QStringLiteral("2024")), db::Value(QStringLiteral("2023")), db::Value()}) {
                for (const QString& t : sql::tabelasCadastro())
                    tx.execute(QStringLiteral("INSERT INTO ") + t +
                                   QStringLiteral(" (CODIGO, ENTIDADE_VOXA, MES, EXERC) VALUES (0, ?, ?, ?)"),
                               {ent, mes, ex});
                for (const TipoContaCorrente& t : tiposContaCorrente())
                    tx.execute(QStringLiteral("INSERT INTO ") + t.tabelaTexto() +
                                   QStringLiteral(
                                       " (CODIGO, ENTIDADE_VOXA, MES, EXERC, CONTACONTABIL) VALUES (0, ?, ?, "
                                       "?, '')"),
                               {ent, mes, ex});
                // DESCRITOR gets no record without an exercise, so the cases name none.
                if (ex.isNull()) continue;
                for (const char* tipo : {"CADASTRO", "CONTABIL", "CORRENTE"})
                    tx.execute(QStringLiteral(
                                   "INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (?, ?, "
                                   "?, ?)"),
                               {ent, mes, ex, QString::fromLatin1(tipo)});
            }
            // Stands outside the exercise loop because the insert gives no exercise: one row for
            // each pair. The month is stored as a number, so "03" becomes 3.
            tx.execute(QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO) VALUES (?, ?, 'B')"),
                       {mes.toInt(), ent});
        }
        // Without the commit the delete, which works in a transaction of its own, would find
        // nothing to remove.
        tx.commit();
    }

    // Turns "CAD|10|03|null" into one line for each cadastro table, such as
    // "ADP_CAD_GENERICA|10|03|null|". The closing bar is for the account, which is empty in the
    // seeded rows. Patterns with other prefixes are already whole lines and pass unchanged.
    static QStringList expande(const QStringList& padroes) {
        QStringList r;
        for (const QString& p : padroes) {
            const QString resto = p.section(QLatin1Char('|'), 1);
            if (p.startsWith(QLatin1String("CAD|")))
                for (const QString& t : sql::tabelasCadastro())
                    r << t + QLatin1Char('|') + resto + QLatin1Char('|');
            else if (p.startsWith(QLatin1String("CCR|")))
                for (const TipoContaCorrente& t : tiposContaCorrente())
                    r << t.tabelaTexto() + QLatin1Char('|') + resto + QLatin1Char('|');
            else
                r << p;
        }
        return r;
    }
};

TEST_P(Exclusao, ApagaSomenteACargaEscolhida) {
    const CasoExclusao& c = GetParam();
    semeia();
    QStringList esperado = linhas();
    // Takes out one occurrence and fails when there is none, so a mistyped pattern is reported
    // instead of quietly weakening the case. Removing from a sorted list leaves it sorted, so it
    // can be compared directly with linhas().
    for (const QString& l : expande(c.apagadas))
        EXPECT_TRUE(esperado.removeOne(l)) << "linha a apagar não semeada: " << l.toStdString();
    // The exercise chosen is 2024 in all cases; only anterior moves the delete to 2023.
    EscolhaImportacao e = escolhaDe(c.tipo, c.mes, 2024, c.anterior);
    carga().exclui(e);
    EXPECT_EQ(linhas(), esperado);
}

// Each case also says by omission what stays. Rows without an exercise go with the cadastros of
// March but remain for the current accounts, and the cadastros of 2023 remain. For months 13 and
// 14 just one exercise goes, 2024 for the first and 2023 for the second.
INSTANTIATE_TEST_SUITE_P(Casos, Exclusao,
                         ::testing::Values(
                             // The cadastros also go without an exercise.
                             CasoExclusao{
                                 "CadastrosDeMarco",
                                 TipoImportacao::Cadastros,
                                 3,
                                 false,
                                 {"CAD|10|03|2024", "CAD|10|03|null", "DESCRITOR|CADASTRO|10|03|2024"}},
                             // The monthly balances of the month go whatever the exercise.
                             CasoExclusao{"ContasContabeisDeMarco",
                                          TipoImportacao::ContasContabeis,
                                          3,
                                          false,
                                          {"CONPLA|10|3|B", "DESCRITOR|CONTABIL|10|03|2024"}},
                             CasoExclusao{"ContasCorrentesDoEncerramentoParcial",
                                          TipoImportacao::ContasCorrentes,
                                          13,
                                          false,
                                          {"CCR|10|13|2024", "DESCRITOR|CORRENTE|10|13|2024"}},
                             // The previous exercise's closing: rows of 2023.
                             CasoExclusao{"ContasCorrentesDoExercicioAnterior",
                                          TipoImportacao::ContasCorrentes,
                                          14,
                                          true,
                                          {"CCR|10|14|2023", "DESCRITOR|CORRENTE|10|14|2023"}}),
                         [](const auto& p) { return std::string(p.param.nome); });

TEST_F(CargaImportacaoTest, ExclusaoDeMesSemCargaNaoFalha) {
    // Neither a load nor a DESCRITOR record was seeded, so the delete finds no row for July and
    // must treat that as a normal outcome.
    const QStringList antes = linhas();
    EXPECT_NO_THROW(carga().exclui(escolhaDe(TipoImportacao::ContasCorrentes, 7)));
    EXPECT_EQ(linhas(), antes);
}

// A whole load from the user's file: its bytes and its modification time
// are the same afterwards.
TEST_F(CargaImportacaoTest, OArquivoDoUsuarioNaoEAlterado) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("valido.xml"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VOXA_TEST_DATA_DIR "/import/valido.xml"), caminho));
    QFile arquivo(caminho);
    // setFileTime works on an open file, so the copy is opened for writing although its content is
    // only read.
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    // A fixed moment in the past, in whole seconds. Even if the file were rewritten with the same
    // bytes, its time would move to the present and the last check would notice.
    const QDateTime quando(QDate(2024, 4, 2), QTime(10, 0), QTimeZone::utc());
    ASSERT_TRUE(arquivo.setFileTime(quando, QFileDevice::FileModificationTime));
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();

    ConfiguracaoImportacao cfg;
    cfg.pastaXsd = QStringLiteral(VOXA_TEST_DATA_DIR "/import/xsd");
    const EscolhaImportacao e = escolhaDe(TipoImportacao::ContasCorrentes, 3);
    // Goes through the real preparation with the schema folder, unlike the tests that use
    // documento(), so both the validation and the load have had the file in hand before it is
    // compared.
    ArquivoPreparado preparado = preparaArquivo(caminho, e, cfg);
    const ResultadoCarga r = carga().carrega(preparado, e);
    ASSERT_TRUE(r.gravada()) << r.mensagem.toStdString() << r.erros.join(u'\n').toStdString();

    QFile depois(caminho);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), bytes);
    EXPECT_EQ(QFileInfo(caminho).lastModified().toUTC(), quando);
}

// The file the user chose, read again by the load: gone, or changed since it
// was validated, nothing is loaded and the message says which.
TEST_F(CargaImportacaoTest, ArquivoQueSumiuOuMudouDepoisDeValidado) {
    cargaAnterior();
    const QStringList antes = linhas();
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("valido.xml"));
    ConfiguracaoImportacao cfg;
    cfg.pastaXsd = QStringLiteral(VOXA_TEST_DATA_DIR "/import/xsd");
    const EscolhaImportacao e = escolhaDe(TipoImportacao::ContasCorrentes, 3);

    ASSERT_TRUE(QFile::copy(QStringLiteral(VOXA_TEST_DATA_DIR "/import/valido.xml"), caminho));
    ArquivoPreparado preparado = preparaArquivo(caminho, e, cfg);
    // Removed after a successful preparation, so the refusal has to come from the load's own look
    // at the file.
    ASSERT_TRUE(QFile::remove(caminho));
    ResultadoCarga r = carga().carrega(preparado, e);
    EXPECT_EQ(r.situacao, ResultadoCarga::Situacao::Parada);
    EXPECT_EQ(r.mensagem, QStringLiteral("Arquivo não encontrado ") + caminho + QStringLiteral("!"));
    EXPECT_EQ(linhas(), antes);

    ASSERT_TRUE(QFile::copy(QStringLiteral(VOXA_TEST_DATA_DIR "/import/valido.xml"), caminho));
    // Prepared again from the fresh copy, so that the only difference the load can meet is the
    // text appended below.
    preparado = preparaArquivo(caminho, e, cfg);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // A comment after the root element is still well-formed XML, so the refusal must come from
    // noticing the change and not from a parsing error.
    f.write("\n<!-- depois -->\n");
    f.close();
    r = carga().carrega(preparado, e);
    EXPECT_EQ(r.situacao, ResultadoCarga::Situacao::Parada);
    EXPECT_TRUE(r.mensagem.contains(QLatin1String("foi alterado"))) << r.mensagem.toStdString();
    EXPECT_EQ(linhas(), antes);
}

// The prefeitura's own rows are never replaced nor deleted by the import,
// whatever code is typed.
TEST_F(CargaImportacaoTest, PrefeituraNuncaESubstituidaNemApagada) {
    // Has the same month and exercise as the load below, so a delete for entity 1 with those keys
    // would hit exactly this row.
    exec(QStringLiteral(
        "INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_VOXA, MES, EXERC, CONTACONTABIL) "
        "VALUES (0, 1, '03', '2024', 'PROPRIA')"));
    const QStringList antes = linhas();
    EscolhaImportacao e = escolhaDe(TipoImportacao::ContasCorrentes, 3);
    // Set by hand after the choice is built; the file itself still names entity 123.
    e.entidade = 1;
    const ResultadoCarga r = carga().carrega(documento(contasCorrentes("3", disponibilidade("111"))), e);
    EXPECT_EQ(r.situacao, ResultadoCarga::Situacao::Parada);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("nunca substitui os registros da própria Prefeitura")))
        << r.mensagem.toStdString();
    // The two operations report the refusal differently: carrega returns a result with Parada,
    // whereas exclui has no result and throws.
    EXPECT_THROW(carga().exclui(e), FalhaImportacao);
    EXPECT_EQ(linhas(), antes);
}

// What the wait window shows: the preparation's two steps, then the walk's
// texts of each record kind (never an element's name).
TEST_F(CargaImportacaoTest, TextosDaJanelaDeEspera) {
    ConfiguracaoImportacao cfg;
    cfg.pastaXsd = QStringLiteral(VOXA_TEST_DATA_DIR "/import/xsd");
    const EscolhaImportacao e = escolhaDe(TipoImportacao::ContasCorrentes, 3);
    // Preparation and load get a follower each, so the texts of one do not mix with those of the
    // other.
    Acompanhamento preparacao;
    const ArquivoPreparado a =
        preparaArquivo(QStringLiteral(VOXA_TEST_DATA_DIR "/import/valido.xml"), e, cfg, &preparacao);
    EXPECT_EQ(preparacao.etapas,
              (QStringList{QStringLiteral("Carregando Arquivo..."), QStringLiteral("Validando...")}));

    Acompanhamento carregamento;
    ASSERT_TRUE(carga().carrega(a, e, &carregamento).gravada());
    // The whole list is compared, so the order counts as well: the four checks come before the
    // first record, then one text for each record kind as the file brings it.
    EXPECT_EQ(
        carregamento.etapas,
        (QStringList{QStringLiteral("Verificando Arquivo..."), QStringLiteral("Verificando Ano Exercício..."),
                     QStringLiteral("Verificando Entidade..."), QStringLiteral("Verificando Mês..."),
                     QStringLiteral("Disponib. Financeira..."), QStringLiteral("Credor/Fornecedor...")}));

    Acompanhamento cadastro;
    ASSERT_TRUE(carga()
                    .carrega(documento(cadastros("2024")), escolhaDe(TipoImportacao::Cadastros, 3), &cadastro)
                    .gravada());
    // Looks for the record's text alone, in its display form and not as the element name
    // InscricaoGenerica; the other steps of this kind are not fixed here.
    EXPECT_TRUE(cadastro.etapas.contains(QStringLiteral("Inscrição Genérica...")))
        << cadastro.etapas.join(u'|').toStdString();
}

// The database refuses the DESCRITOR record: nothing of the load stays, and
// the result carries the refusal for the window's reconcile message.
TEST_F(CargaImportacaoTest, DescritorRecusadoDesfazACarga) {
    // Must come before the trigger exists: cargaAnterior inserts DESCRITOR records itself and
    // would be refused.
    cargaAnterior();
    // The trigger refers to this exception by name, so it is created and committed first, in a
    // transaction of its own.
    exec(QStringLiteral("CREATE EXCEPTION DESCRITOR_RECUSADO 'descritor recusado pelo banco'"));
    // Fires on inserts only, so the earlier DESCRITOR record can still be deleted; it is the
    // writing of the new one that fails.
    exec(QStringLiteral("CREATE TRIGGER DESCRITOR_RECUSA FOR DESCRITOR BEFORE INSERT AS BEGIN "
                        "EXCEPTION DESCRITOR_RECUSADO; END"));
    const QStringList antes = linhas();
    const ResultadoCarga r = carga().carrega(documento(contasCorrentes("3", disponibilidade("111"))),
                                             escolhaDe(TipoImportacao::ContasCorrentes, 3));
    EXPECT_EQ(r.situacao, ResultadoCarga::Situacao::ErroGravacao);
    EXPECT_TRUE(r.erroDescritor.contains(QLatin1String("descritor recusado pelo banco")))
        << r.erroDescritor.toStdString();
    // The old row with account ANTIGA must be back and the new one with 111 gone, which shows that
    // rows and DESCRITOR record share one transaction.
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(banco.connection().activeTransactions(), 0);
}

} // namespace
} // namespace voxa::importacao
