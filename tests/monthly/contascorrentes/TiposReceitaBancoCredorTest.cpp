// Conta-corrente types 2 (bank domicile), 3 (creditor), 4 (revenue
// identifier), 5 (revenue to collect), 6 (revenue forecast by month) and 18
// (daily collection) on one small fixture: diário rows of every type in
// January to March and the closing launch types 33 and 34, a revenue table
// in the court's chart database and the accounting module's collections.
#include "core/base/Dialogs.h"
#include "core/dm/EscopoEntidades.h"
#include "core/dm/TDM.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/ContasCorrentes.h"
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/Tipos.h"

#include "GoldenFiles.h"
#include "TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxa::monthly::contascorrentes {
namespace {

// Accounts: 111110200 (2), 213110100 (3), 621200000 (4)(18), 621100000 (5),
// 521100000 (6). Revenue codes 11125001 and 17215001 are analytic codes of
// the court's table, 11100000 a synthetic one.
const char* kFixture = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, SEMXML) VALUES ('2024', 'SP', 1, 'I', 'S', NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (1, 'PREFEITURA', 100, 'S', 1, '2024-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (2, 'CAMARA', 200, 'S', 2, '2024-12-31');
INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('1', 'TESOURO');
INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('2', 'TRANSFERENCIAS');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('111110200', 'D', '(2)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('213110100', 'C', '(3)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('621200000', 'C', '(4)(18)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('621100000', 'C', '(5)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('521100000', 'D', '(6)');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (1, 1, '111110200', 1, '2024-01-01', 500, 0, '001', '1234', '5', '98765', 'X');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (2, 1, '111110200', 4, '2024-03-10', 0, 100, '001', '1234', '5', '98765', 'X');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (3, 1, '111110200', 4, '2024-03-12', 40, 0, '104', '0001', NULL, '555', NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (4, 1, '111110200', 33, '2024-12-31', 10, 0, '001', '1234', '5', '98765', 'X');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (5, 1, '111110200', 34, '2024-12-31', 0, 410, '001', '1234', '5', '98765', 'X');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (6, 1, '111110200', 34, '2024-12-31', 0, 40, '104', '0001', NULL, '555', NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (10, 1, '213110100', 1, '2024-01-01', 0, 300, 1, '12345678000190');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (11, 1, '213110100', 4, '2024-03-05', 0, 50, 2, '12345678909');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (12, 1, '213110100', 4, '2024-03-06', 100, 0, 1, '12345678000190');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (13, 1, '213110100', 4, '2024-03-07', 0, 20, 3, 'ESP01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (14, 1, '213110100', 4, '2024-03-08', 0, 10, 4, '55');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (15, 1, '213110100', 33, '2024-12-31', 0, 5, 1, '12345678000190');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (16, 1, '213110100', 34, '2024-12-31', 205, 0, 1, '12345678000190');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (17, 1, '213110100', 34, '2024-12-31', 50, 0, 2, '12345678909');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (18, 1, '213110100', 34, '2024-12-31', 20, 0, 3, 'ESP01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (19, 1, '213110100', 34, '2024-12-31', 10, 0, 4, '55');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (20, 1, '621200000', 4, '2024-03-05', 0, 1000, '1.1.1.2.50.01', '1', '110', '000', '2024-03-05');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (21, 1, '621200000', 4, '2024-03-05', 0, 200, '11125001', '1', '110', '000', '2024-03-05');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (22, 1, '621200000', 4, '2024-03-20', 0, 300, '1112500199', '2', '001', '001', '2024-03-20');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (23, 1, '621200000', 4, '2024-02-10', 0, 150, '172150011', '1', '110', '000', '2024-02-10');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (24, 1, '621200000', 33, '2024-12-31', 0, 25, '172150011', '1', '110', '000', '2024-12-31');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (25, 1, '621200000', 34, '2024-12-31', 1200, 0, '11125001', '1', '110', '000', '2024-03-05');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (26, 1, '621200000', 34, '2024-12-31', 300, 0, '11125001', '2', '001', '001', '2024-03-20');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (27, 1, '621200000', 34, '2024-12-31', 150, 0, '172150011', '1', '110', '000', '2024-02-10');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (28, 1, '621200000', 34, '2024-12-31', 25, 0, '172150011', '1', '110', '000', '2024-12-31');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (30, 1, '621100000', 2, '2024-01-02', 0, 5000, '11125001', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (31, 1, '621100000', 2, '2024-01-02', 0, 800, '17215001', '2', '001', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (32, 1, '621100000', 4, '2024-03-05', 1200, 0, '1.1.1.2.50.01', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (33, 1, '621100000', 4, '2024-03-20', 300, 0, '11125001', '1', '264', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (34, 1, '621100000', 33, '2024-12-31', 100, 0, '11125001', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (35, 1, '621100000', 34, '2024-12-31', 3700, 0, '11125001', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (36, 1, '621100000', 34, '2024-12-31', 0, 300, '11125001', '1', '264', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (37, 1, '621100000', 34, '2024-12-31', 800, 0, '17215001', '2', '001', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (40, 1, '521100000', 2, '2024-01-02', 3000, 0, '11125001', '1', '110', '000', 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (41, 1, '521100000', 2, '2024-01-02', 2000, 0, '11125001', '1', '110', '000', 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (42, 1, '521100000', 4, '2024-03-10', 100, 0, '11125001', '1', '001', '001', 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (43, 1, '521100000', 4, '2024-03-10', 50, 0, '11125001', '1', '110', '000', 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (44, 1, '521100000', 33, '2024-12-31', 0, 100, '11125001', '1', '110', '000', 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (45, 1, '521100000', 34, '2024-12-31', 0, 2900, '11125001', '1', '110', '000', 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (46, 1, '521100000', 34, '2024-12-31', 0, 100, '11125001', '1', '001', '001', 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (47, 1, '521100000', 34, '2024-12-31', 0, 2050, '11125001', '1', '110', '000', 4);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (1, 1, '11125001');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, EXTRA) VALUES (1, 1, '2024-02-10', 150, 'N');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, EXTRA) VALUES (2, 1, '2024-03-05', 1200, 'N');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, EXTRA) VALUES (3, 1, '2024-03-20', 300, 'N');
)SQL";

const char* kReceitas = R"SQL(
INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('11125001', 'SP', 2024, 'A', 'S');
INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('17215001', 'SP', 2024, 'A', 'S');
INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('11100000', 'SP', 2024, 'S', 'S');
)SQL";

QString mesTexto(int mes) {
    switch (mes) {
    case 13:
        return QStringLiteral("13º Encerramento Parcial");
    case 14:
        return QStringLiteral("14º Encerramento Final");
    default:
        return QLocale(QLocale::Portuguese, QLocale::Brazil).standaloneMonthName(mes);
    }
}

class TiposFixture : public ::testing::Test {
protected:
    TiposFixture()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixture)))
        , pcasp(test::TestDatabase::fromSchema(QStringLiteral("pcasp"), QString::fromUtf8(kReceitas)))
        , central(TDM::Opcoes{.criarPcasp = false})
    {
        // The revenue table is read through the central module's PCASP
        // connection, the settings row through its main connection.
        central.Conexao.open(db.params());
        central.ConexaoPCASP.open(pcasp.params());
        DM = &central;
        dm.tela = &log;
        dm.setConexao(&db.connection());
    }
    ~TiposFixture() override { DM = nullptr; }

    ContextoExecucao contexto(int mes, Pacote pacote = Pacote::Isolado)
    {
        ContextoExecucao c;
        c.mes = mes;
        c.mesTexto = mesTexto(mes);
        c.pacoteTexto = pacote == Pacote::Conjunto ? QStringLiteral("BALANCETE-CONJUNTO")
                                                   : QStringLiteral("BALANCETE-ISOLADO");
        {
            db::Transaction tx(db.connection());
            c.escopo = escopoDaExecucao(tx, pacote, 1);
        }
        c.exercicio = 2024;
        c.anoSchema = QStringLiteral("2024");
        c.pasta = pasta.path() + QLatin1Char('/');
        c.municipio = QStringLiteral("6291");
        c.codigoTce = 100;
        c.consideraAnoAnterior = true;
        definePeriodo(c);
        return c;
    }

    // Runs type `tipo` for `mes` and answers its items' lines.
    QStringList gera(int tipo, int mes, OpcoesVinculo vinculo = {}, ResultadoTipo* resultado = nullptr,
                     Pacote pacote = Pacote::Isolado)
    {
        const ContextoExecucao ctx = contexto(mes, pacote);
        ContextoCC cc{.ctx = ctx};
        cc.periodo = periodoContaCorrente(2024, mes, QDate(2024, 12, 31));
        cc.verificaSaldo = verificaSaldoAnterior(mes, QString(), true);
        cc.vinculo = vinculo;
        defineEntidade(cc);
        QStringList linhas;
        SaidaItens saida([&](QStringView l) { linhas << l.toString(); });
        const ResultadoTipo r = geraTipo(cc, dm, *descricaoDoTipo(tipo), saida);
        if (resultado)
            *resultado = r;
        return linhas;
    }

    // The staged rows of a month: `colunas` of `tabela`, in staging order.
    std::vector<QStringList> estagiadas(const QString& tabela, const QString& colunas, int mes)
    {
        std::vector<QStringList> r;
        db::Transaction tx(db.connection());
        db::Statement st(tx, QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela +
                                 QStringLiteral(" WHERE MES = ? ORDER BY CODIGO"));
        st.bindAll({QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))});
        for (auto rs = st.query(); rs.next();) {
            QStringList l;
            for (int i = 0; i < rs.columnCount(); ++i)
                l << (rs.isNull(i) ? QStringLiteral("<null>") : rs.toString(i).trimmed());
            r.push_back(l);
        }
        return r;
    }

    void exec(const QString& sql, const std::vector<db::Value>& p = {})
    {
        db::Transaction tx(db.connection());
        tx.execute(sql, p);
        tx.commit();
    }

    bool memoTem(const QString& linha) const { return log.memo.contains(linha); }
    QString memo() const { return log.memo.join(QLatin1Char('\n')); }

    test::TestDatabase db;
    test::TestDatabase pcasp;
    TDM central;
    QTemporaryDir pasta;
    ScriptedDialogs dialogs;
    LogMensalMemoria log;
    TdmMensais dm;
};

// ---- each type: diário rows -> staged columns -> item children --------------------------

struct CasoTipo {
    const char* nome;
    int tipo;
    OpcoesVinculo vinculo;
    QString tabela, colunas;
    std::vector<QStringList> linhas; // staged rows of March, with the balances
    QStringList item;                // the children of the first item
};

void PrintTo(const CasoTipo& c, std::ostream* os)
{
    *os << c.nome;
}

class TipoDoDiarioAoItem : public TiposFixture, public ::testing::WithParamInterface<CasoTipo> {};

const QString kMovimento = QStringLiteral(", SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
                                          "SALDOFINAL, NATFINAL");

QStringList movimento(const char* si, const char* ni, const char* c, const char* d, const char* sf, const char* nf)
{
    return {QString::fromLatin1(si), QString::fromLatin1(ni), QString::fromLatin1(c),
            QString::fromLatin1(d),  QString::fromLatin1(sf), QString::fromLatin1(nf)};
}

QStringList linha(QStringList chave, const QStringList& mov)
{
    return chave + mov;
}

QStringList filhos(const QStringList& antes, const char* si, const char* ni, const char* c, const char* d,
                   const char* sf, const char* nf)
{
    QStringList l = antes;
    l << QStringLiteral("<MovimentoContabil>") << QStringLiteral("<SaldoInicial>%1</SaldoInicial>").arg(si)
      << QStringLiteral("<NatInicial>%1</NatInicial>").arg(ni)
      << QStringLiteral("<MovimentoCredito>%1</MovimentoCredito>").arg(c)
      << QStringLiteral("<MovimentoDebito>%1</MovimentoDebito>").arg(d)
      << QStringLiteral("<SaldoFinal>%1</SaldoFinal>").arg(sf) << QStringLiteral("<NatFinal>%1</NatFinal>").arg(nf)
      << QStringLiteral("</MovimentoContabil>");
    return l;
}

TEST_P(TipoDoDiarioAoItem, MarchIsStagedAndWritten)
{
    const CasoTipo& c = GetParam();
    ResultadoTipo r;
    const QStringList linhas = gera(c.tipo, 3, c.vinculo, &r);
    EXPECT_EQ(estagiadas(c.tabela, c.colunas + kMovimento, 3), c.linhas) << qPrintable(memo());
    EXPECT_EQ(r.itens, qsizetype(c.linhas.size()));
    // The first item: its tag, its children in the layout's order.
    ASSERT_FALSE(linhas.isEmpty()) << qPrintable(memo());
    QString fim = linhas.first();
    fim.replace(QLatin1Char('<'), QStringLiteral("</"));
    QStringList primeiro;
    for (const QString& l : linhas.mid(1)) {
        if (l == fim)
            break;
        primeiro << l.trimmed();
    }
    EXPECT_EQ(primeiro, c.item);
}

const CasoTipo kCasos[] = {
    {"2 domicilio bancario",
     2,
     {},
     QStringLiteral("ADP_CCR_BANCARIO"),
     QStringLiteral("CODIGOBANCO, CODIGOAGENCIA, DVAGENCIA, CONTACORRENTE, DVCONTACORRENTE, CONTACONTABIL"),
     {linha({"001", "1234", "5", "98765", "X", "111110200"}, movimento("500.00", "D", "100.00", "0.00", "400.00", "D")),
      linha({"104", "0001", "<null>", "555", "<null>", "111110200"},
            movimento("0.00", "D", "0.00", "40.00", "40.00", "D"))},
     filhos({"<Entidade>100</Entidade>", "<Banco>001</Banco>", "<Agencia>1234</Agencia>", "<DVAgencia>5</DVAgencia>",
             "<ContaCorrente>98765</ContaCorrente>", "<DVContaCorrente>X</DVContaCorrente>",
             "<ContaContabil>111110200</ContaContabil>"},
            "500.00", "D", "100.00", "0.00", "400.00", "D")},
    {"3 credor",
     3,
     {},
     QStringLiteral("ADP_CCR_FORNECEDOR"),
     QStringLiteral("TIPO, NUMERO, CONTACONTABIL"),
     {linha({"01", "12345678000190", "213110100"}, movimento("300.00", "C", "0.00", "100.00", "200.00", "C")),
      linha({"02", "12345678909", "213110100"}, movimento("0.00", "C", "50.00", "0.00", "50.00", "C")),
      linha({"03", "ESP01", "213110100"}, movimento("0.00", "C", "20.00", "0.00", "20.00", "C")),
      linha({"04", "55", "213110100"}, movimento("0.00", "C", "10.00", "0.00", "10.00", "C"))},
     filhos({"<Entidade>100</Entidade>", "<Credor>", "<gen:CNPJ Tipo=\"01\">", "<gen:Numero>12345678000190</gen:Numero>",
             "</gen:CNPJ>", "</Credor>", "<ContaContabil>213110100</ContaContabil>"},
            "300.00", "C", "0.00", "100.00", "200.00", "C")},
    // The dotted and the ten-digit codes group with the plain one.
    {"4 identificador de receitas",
     4,
     {},
     QStringLiteral("ADP_CCR_IDENTRECEITA"),
     QStringLiteral("CLASSIFICACAO, CONTACONTABIL"),
     {linha({"11125001", "621200000"}, movimento("0.00", "C", "1500.00", "0.00", "1500.00", "C"))},
     filhos({"<Entidade>100</Entidade>", "<ClassificacaoEconomicaReceita>11125001</ClassificacaoEconomicaReceita>",
             "<ContaContabil>621200000</ContaContabil>"},
            "0.00", "C", "1500.00", "0.00", "1500.00", "C")},
    // Without VINC_AUDESP the vínculos of one source and code are summed.
    {"5 receita a arrecadar",
     5,
     {},
     QStringLiteral("ADP_CCR_ARRECRECEITA"),
     QStringLiteral("CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL"),
     {linha({"11125001", "01", "<null>", "621100000"}, movimento("5000.00", "C", "0.00", "1500.00", "3500.00", "C"))},
     filhos({"<Entidade>100</Entidade>", "<ClassificacaoEconomicaReceita>11125001</ClassificacaoEconomicaReceita>",
             "<FonteRecursos>01</FonteRecursos>", "<ContaContabil>621100000</ContaContabil>"},
            "5000.00", "C", "0.00", "1500.00", "3500.00", "C")},
    {"5 receita a arrecadar com VINC_AUDESP",
     5,
     {.vincAudesp = true},
     QStringLiteral("ADP_CCR_ARRECRECEITA"),
     QStringLiteral("CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL"),
     {linha({"11125001", "01", "110000", "621100000"}, movimento("5000.00", "C", "0.00", "1200.00", "3800.00", "C")),
      linha({"11125001", "01", "264001", "621100000"}, movimento("0.00", "C", "0.00", "300.00", "300.00", "D"))},
     filhos({"<Entidade>100</Entidade>", "<ClassificacaoEconomicaReceita>11125001</ClassificacaoEconomicaReceita>",
             "<FonteRecursos>01</FonteRecursos>", "<CodigoAplicacao>110000</CodigoAplicacao>",
             "<ContaContabil>621100000</ContaContabil>"},
            "5000.00", "C", "0.00", "1200.00", "3800.00", "C")},
    // One item per forecast month.
    {"6 previsao por mes",
     6,
     {},
     QStringLiteral("ADP_CCR_PREVRECORC"),
     QStringLiteral("CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, MESPREV, CONTACONTABIL"),
     {linha({"11125001", "01", "<null>", "3", "521100000"}, movimento("3000.00", "D", "0.00", "100.00", "3100.00", "D")),
      linha({"11125001", "01", "<null>", "4", "521100000"}, movimento("2000.00", "D", "0.00", "50.00", "2050.00", "D"))},
     filhos({"<Entidade>100</Entidade>", "<ClassificacaoEconomicaReceita>11125001</ClassificacaoEconomicaReceita>",
             "<FonteRecursos>01</FonteRecursos>", "<Mes>3</Mes>", "<ContaContabil>521100000</ContaContabil>"},
            "3000.00", "D", "0.00", "100.00", "3100.00", "D")},
    {"6 previsao com VINC_PREVRECORC_AUDESP",
     6,
     {.vincPrevRecOrc = true},
     QStringLiteral("ADP_CCR_PREVRECORC"),
     QStringLiteral("CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, MESPREV, CONTACONTABIL"),
     {linha({"11125001", "01", "11000", "3", "521100000"}, movimento("0.00", "D", "0.00", "100.00", "100.00", "D")),
      linha({"11125001", "01", "110000", "4", "521100000"}, movimento("2000.00", "D", "0.00", "50.00", "2050.00", "D"))},
     filhos({"<Entidade>100</Entidade>", "<ClassificacaoEconomicaReceita>11125001</ClassificacaoEconomicaReceita>",
             "<FonteRecursos>01</FonteRecursos>", "<CodigoAplicacao>11000</CodigoAplicacao>", "<Mes>3</Mes>",
             "<ContaContabil>521100000</ContaContabil>"},
            "0.00", "D", "0.00", "100.00", "100.00", "D")},
    // One item per day of collection.
    {"18 arrecadacao diaria",
     18,
     {},
     QStringLiteral("ADP_CCR_ARRECADACAODIARIA"),
     QStringLiteral("CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, MESDIA, CONTACONTABIL"),
     {linha({"11125001", "02", "11000", "2024-03-20", "621200000"},
            movimento("0.00", "C", "300.00", "0.00", "300.00", "C")),
      linha({"11125001", "01", "110000", "2024-03-05", "621200000"},
            movimento("0.00", "C", "1200.00", "0.00", "1200.00", "C"))},
     filhos({"<Entidade>100</Entidade>", "<ClassificacaoEconomicaReceita>11125001</ClassificacaoEconomicaReceita>",
             "<FonteRecursos>02</FonteRecursos>", "<CodigoAplicacao>11000</CodigoAplicacao>",
             "<MesDia>2024-03-20</MesDia>", "<ContaContabil>621200000</ContaContabil>"},
            "0.00", "C", "300.00", "0.00", "300.00", "C")},
};

INSTANTIATE_TEST_SUITE_P(Tipos, TipoDoDiarioAoItem, ::testing::ValuesIn(kCasos));

} // namespace
} // namespace voxa::monthly::contascorrentes
