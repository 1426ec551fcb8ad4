// The earlier row a conta-corrente group meets. A file cannot tell a NULL
// key value from an empty text (it leaves an empty check digit out), so
// loading a month's file stages both as NULL, while a month the program
// generated keeps them apart as the database's GROUP BY does. First the rule
// on its own (a table of earlier rows and groups); then January's whole
// file loaded back through the import as another entity's file is (or left
// as the generation staged it), and February after it; then a table of
// sequences of months, generated and loaded, for a bank, a creditor and a
// budget type: a balance line exactly where the database's groups no longer
// agree with the earlier row.
#include "core/base/Dialogs.h"
#include "core/session/EscopoEntidades.h"
#include "import/ArquivoImportacao.h"
#include "import/CargaImportacao.h"
#include "import/MapeamentoCorrelacao.h"
#include "import/MapeamentoTabela.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/MotorCC.h"

#include "ArquivoDoMes.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace voxa::monthly::contascorrentes {
namespace {

// ---- the rule ----------------------------------------------------------------------

const QString kNulo;                       // a NULL key value
const QString kVazio = QStringLiteral(""); // an empty text, not NULL

Money reais(const char* texto) {
    return *Money::parse(texto);
}

// A key of two columns that may each hold NULL or an empty text, between
// fixed values.
QStringList chave(const QString& a, const QString& b) {
    return {QStringLiteral("001"), a, QStringLiteral("X"), b};
}

struct Anterior {
    QString a, b;
    const char* mes;
    bool gerado; // staged by the generation, as it left it; else loaded
    const char* saldo;
};
struct Grupo {
    QString a, b;
    const char* abertura;
};
struct CasoAnteriores {
    const char* nome;
    std::vector<Anterior> anteriores; // the most recent month first, as staged
    std::vector<Grupo> grupos;        // in the month's order
    std::vector<const char*> met;     // the earlier final each group meets (nullptr: none)
};

void PrintTo(const CasoAnteriores& c, std::ostream* os) {
    *os << c.nome;
}

class SaldosAnterioresCaso : public ::testing::TestWithParam<CasoAnteriores> {};

TEST_P(SaldosAnterioresCaso, EachGroupMeetsItsEarlierRow) {
    const CasoAnteriores& c = GetParam();
    SaldosAnteriores s;
    for (const Anterior& a : c.anteriores)
        s.adiciona(chave(a.a, a.b), QString::fromLatin1(a.mes), reais(a.saldo));
    for (const Anterior& a : c.anteriores)
        if (a.gerado) s.marcaGerado(QString::fromLatin1(a.mes));
    std::vector<std::size_t> numeros;
    for (const Grupo& g : c.grupos)
        numeros.push_back(s.grupo(chave(g.a, g.b), reais(g.abertura)));
    const std::vector<std::optional<Money>> encontrados = s.resolve();
    ASSERT_EQ(c.grupos.size(), c.met.size());
    for (std::size_t i = 0; i < c.grupos.size(); ++i) {
        SCOPED_TRACE(i);
        const std::optional<Money>& m = encontrados.at(numeros[i]);
        if (!c.met[i]) {
            EXPECT_FALSE(m.has_value()) << m->toString().toStdString();
        } else {
            ASSERT_TRUE(m.has_value());
            EXPECT_EQ(m->toString(), reais(c.met[i]).toString());
        }
    }
}

constexpr bool kGerado = true;
constexpr bool kCarregado = false;
const QString kValor = QStringLiteral("7");

INSTANTIATE_TEST_SUITE_P(
    Casos, SaldosAnterioresCaso,
    ::testing::Values(
        // A generated month: a hit is the exact key, NULL and '' apart.
        CasoAnteriores{
            "GeneratedKeysMeetTheirOwnRows",
            {{kNulo, kValor, "202401", kGerado, "1.00"}, {kVazio, kValor, "202401", kGerado, "2.00"}},
            {{kNulo, kValor, "2.00"}, {kVazio, kValor, "1.00"}},
            {"1.00", "2.00"}},
        CasoAnteriores{"GeneratedNewEmptyGroupBesideAnOldNullOne",
                       {{kNulo, kValor, "202401", kGerado, "1.00"}},
                       {{kNulo, kValor, "1.00"}, {kVazio, kValor, "0.00"}},
                       {"1.00", nullptr}},
        CasoAnteriores{"GeneratedNewNullGroupBesideAnOldEmptyOne",
                       {{kVazio, kValor, "202401", kGerado, "1.00"}},
                       {{kNulo, kValor, "5.00"}, {kVazio, kValor, "1.00"}},
                       {nullptr, "1.00"}},
        CasoAnteriores{
            "GeneratedMonthWithoutTheKeyIsPassed",
            {{kNulo, kValor, "202402", kGerado, "3.00"}, {kVazio, kValor, "202401", kGerado, "2.00"}},
            {{kVazio, kValor, "2.00"}},
            {"2.00"}},
        CasoAnteriores{
            "OlderMonthOfTheKeyIsNotMet",
            {{kNulo, kValor, "202402", kGerado, "3.00"}, {kNulo, kValor, "202401", kGerado, "1.00"}},
            {{kNulo, kValor, "1.00"}},
            {"3.00"}},
        // Rows of one key in a generated month (a key looked up without
        // some of its columns): the equal final, else a row no other group
        // meets, else one met already.
        CasoAnteriores{
            "GeneratedRowsOfOneKeyByTheirFinals",
            {{kNulo, kValor, "202401", kGerado, "1.00"}, {kNulo, kValor, "202401", kGerado, "2.00"}},
            {{kNulo, kValor, "5.00"}, {kNulo, kValor, "1.00"}},
            {"2.00", "1.00"}},
        CasoAnteriores{"GeneratedRowMetTwiceWhenGroupsOutnumberRows",
                       {{kNulo, kValor, "202401", kGerado, "1.00"}},
                       {{kNulo, kValor, "5.00"}, {kNulo, kValor, "1.00"}},
                       {"1.00", "1.00"}},
        // A loaded month holds NULL for both forms: its rows go one to a
        // group, the exact form first, then by the final balance.
        CasoAnteriores{
            "LoadedNullGroupFirst",
            {{kNulo, kValor, "202401", kCarregado, "1.00"}, {kNulo, kValor, "202401", kCarregado, "2.00"}},
            {{kNulo, kValor, "1.00"}, {kVazio, kValor, "2.00"}},
            {"1.00", "2.00"}},
        CasoAnteriores{
            "LoadedEmptyGroupFirst",
            {{kNulo, kValor, "202401", kCarregado, "1.00"}, {kNulo, kValor, "202401", kCarregado, "2.00"}},
            {{kVazio, kValor, "2.00"}, {kNulo, kValor, "1.00"}},
            {"2.00", "1.00"}},
        CasoAnteriores{
            "LoadedRowsInTheOtherOrder",
            {{kNulo, kValor, "202401", kCarregado, "2.00"}, {kNulo, kValor, "202401", kCarregado, "1.00"}},
            {{kNulo, kValor, "1.00"}, {kVazio, kValor, "2.00"}},
            {"1.00", "2.00"}},
        CasoAnteriores{"LoadedNullRowServesAnEmptyKey",
                       {{kNulo, kValor, "202401", kCarregado, "1.00"}},
                       {{kVazio, kValor, "1.00"}},
                       {"1.00"}},
        CasoAnteriores{"LoadedExactFormBeforeTheEqualFinal",
                       {{kNulo, kValor, "202401", kCarregado, "1.00"}},
                       {{kVazio, kValor, "1.00"}, {kNulo, kValor, "2.00"}},
                       {nullptr, "1.00"}},
        // The exact form takes the row no other group's opening asks for.
        CasoAnteriores{
            "LoadedExactFormLeavesTheRowAnotherAsksFor",
            {{kNulo, kValor, "202401", kCarregado, "1.00"}, {kNulo, kValor, "202401", kCarregado, "2.00"}},
            {{kNulo, kValor, "3.00"}, {kVazio, kValor, "1.00"}},
            {"2.00", "1.00"}},
        // A row is never met twice: a new group finds none left.
        CasoAnteriores{"LoadedRowIsNotMetTwice",
                       {{kNulo, kValor, "202401", kCarregado, "1.00"}},
                       {{kNulo, kValor, "1.00"}, {kVazio, kValor, "0.00"}},
                       {"1.00", nullptr}},
        CasoAnteriores{
            "ThreeGroupsAgainstTwoRows",
            {{kNulo, kNulo, "202401", kCarregado, "1.00"}, {kNulo, kNulo, "202401", kCarregado, "2.00"}},
            {{kNulo, kNulo, "1.00"}, {kNulo, kVazio, "0.00"}, {kVazio, kNulo, "2.00"}},
            {"1.00", nullptr, "2.00"}},
        // The rows left go to the groups left, those with an opening first.
        CasoAnteriores{
            "RowsLeftGoToGroupsWithAnOpeningFirst",
            {{kNulo, kNulo, "202401", kCarregado, "1.00"}, {kNulo, kNulo, "202401", kCarregado, "2.00"}},
            {{kNulo, kNulo, "1.00"}, {kNulo, kVazio, "0.00"}, {kVazio, kNulo, "2.50"}},
            {"1.00", nullptr, "2.00"}},
        CasoAnteriores{
            "TwoRowsWithEqualFinals",
            {{kNulo, kValor, "202401", kCarregado, "1.00"}, {kNulo, kValor, "202401", kCarregado, "1.00"}},
            {{kVazio, kValor, "1.10"}, {kNulo, kValor, "1.00"}},
            {"1.00", "1.00"}},
        // The walk stops at the most recent month that holds a hit: a
        // loaded month's row before an older exact one ...
        CasoAnteriores{
            "LoadedMonthBeforeAnOlderExactRow",
            {{kNulo, kValor, "202402", kCarregado, "3.00"}, {kVazio, kValor, "202401", kGerado, "2.00"}},
            {{kVazio, kValor, "2.00"}},
            {"3.00"}},
        CasoAnteriores{"LoadedMonthHoldsBothGroupsRows",
                       {{kNulo, kValor, "202402", kCarregado, "11.00"},
                        {kNulo, kValor, "202402", kCarregado, "1.50"},
                        {kNulo, kValor, "202401", kGerado, "1.00"},
                        {kVazio, kValor, "202401", kGerado, "2.00"}},
                       {{kNulo, kValor, "11.00"}, {kVazio, kValor, "1.50"}},
                       {"11.00", "1.50"}},
        // ... and a group left without a row goes on to the older months.
        CasoAnteriores{
            "GroupLeftWithoutARowGoesOn",
            {{kNulo, kValor, "202402", kCarregado, "1.00"}, {kVazio, kValor, "202401", kGerado, "0.50"}},
            {{kNulo, kValor, "1.00"}, {kVazio, kValor, "0.50"}},
            {"1.00", "0.50"}},
        CasoAnteriores{"NoEarlierRow", {}, {{kNulo, kValor, "1.00"}}, {nullptr}}),
    [](const ::testing::TestParamInfo<CasoAnteriores>& i) { return std::string(i.param.nome); });

// ---- January loaded, then February ---------------------------------------------------

// The câmara (entity 2, court code 200) holds one bank account in two
// groups: DVAGENCIA NULL with 1.00 and DVAGENCIA '' with 2.00 on 1 January,
// and each a February entry.
const char* kFixtureMesCarregado = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, SEMXML) VALUES ('2024', 'SP', 1, 'I', 'S', NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (1, 'PREFEITURA', 100, 'S', 1, '2024-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (2, 'CAMARA', 200, 'S', 2, '2024-12-31');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('111010101', 'D', '(2)');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, EVENTO, GRUPO, DISCRI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (1, 2, '111010101', 1, '2024-01-01', 1, 0, 'EV', 'G', 'H', '001', '1234', NULL, '98765', 'X');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, EVENTO, GRUPO, DISCRI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (2, 2, '111010101', 1, '2024-01-01', 2, 0, 'EV', 'G', 'H', '001', '1234', '', '98765', 'X');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, EVENTO, GRUPO, DISCRI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (3, 2, '111010101', 4, '2024-02-10', 0.5, 0, 'EV', 'G', 'H', '001', '1234', NULL, '98765', 'X');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, EVENTO, GRUPO, DISCRI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (4, 2, '111010101', 4, '2024-02-12', 0, 0.25, 'EV', 'G', 'H', '001', '1234', '', '98765', 'X');
)SQL";

constexpr int kCamara = 2;

// The câmara's court code for the entity of a loaded file.
class ConsultaCamara : public importacao::ConsultaImportacao {
public:
    std::optional<int> entidadePorCodigoAudesp(int codigo) override {
        if (codigo == 200) return kCamara;
        if (codigo == 100) return 1;
        return std::nullopt;
    }
    int codigoAudespDaEntidade(int entidade) override { return entidade == kCamara ? 200 : 100; }
    std::optional<bool> contaSinteticaAnterior(const QString&) override { return std::nullopt; }
};

// A load of the exercise itself asks no correlation.
class SemCorrelacao : public importacao::CorrelacaoImportacao {
public:
    QString contaAtual(const QString& conta) override { return conta; }
    bool inverteOrigem(const QString&) override { return false; }
};

// The câmara's months on a fixture: each month's whole file as the monthly
// run writes it, and the load of a file as the import window loads it.
class MesesDaCamara {
protected:
    explicit MesesDaCamara(const char* fixture)
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(fixture))) {
        dm.tela = &log;
        dm.setConexao(&db.connection());
    }

    ContextoExecucao contexto(int mes) {
        static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março", "Abril"};
        ContextoExecucao c;
        c.mes = mes;
        c.mesTexto = QString::fromUtf8(nomes[mes - 1]);
        c.pacoteTexto = QStringLiteral("BALANCETE-ISOLADO");
        {
            db::Transaction tx(db.connection());
            c.escopo = escopoDaExecucao(tx, Pacote::Isolado, kCamara);
        }
        c.exercicio = 2024;
        c.anoSchema = QStringLiteral("2024");
        c.pasta = pasta.path() + QLatin1Char('/');
        c.municipio = QStringLiteral("6291");
        c.codigoTce = 200;
        c.consideraAnoAnterior = true;
        definePeriodo(c);
        return c;
    }

    // The month's whole file; the log of the run kept in `log`.
    QByteArray arquivo(int mes) {
        log.limpa();
        return test::arquivoDoMes(contexto(mes), dm);
    }

    // Loads the file as the câmara's month through the import's load run.
    void carrega(const QByteArray& xml, int mes) {
        importacao::EscolhaImportacao e;
        e.tipo = importacao::TipoImportacao::ContasCorrentes;
        e.mes = mes;
        e.exercicio = 2024;
        e.entidade = kCamara;
        SemCorrelacao correlacao;
        importacao::CargaImportacao carga(
            db.connection(),
            [](db::Transaction&, const importacao::EscolhaImportacao&) {
                return std::make_unique<ConsultaCamara>();
            },
            [&](db::Transaction& t, const importacao::EscolhaImportacao& escolha) {
                return std::make_unique<importacao::MapeamentoTabela>(t, escolha, correlacao);
            });
        const importacao::ResultadoCarga r = carga.carrega(importacao::ArquivoPreparado::deBytes(xml), e);
        ASSERT_TRUE(r.gravada()) << qPrintable(r.mensagem + QLatin1Char('\n') + r.erros.join(u'\n'));
    }

    QString memo() const { return log.memo.join(u'\n'); }

    test::TestDatabase db;
    QTemporaryDir pasta;
    ScriptedDialogs dialogs;
    LogMensalMemoria log;
    TdmMensais dm;
};

enum class Janeiro { Gerado, Carregado };

class MesCarregado : public MesesDaCamara, public ::testing::TestWithParam<Janeiro> {
protected:
    MesCarregado()
        : MesesDaCamara(kFixtureMesCarregado) {}

    // The staged bank rows of the month as "DVAGENCIA|opening|final", one a
    // line, NULL as <null>, balances signed (debit positive), in DVAGENCIA
    // order.
    std::string estagiadas(int mes) {
        QStringList r;
        db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx,
                         QStringLiteral("SELECT DVAGENCIA, SALDOINICIAL, NATINICIAL, SALDOFINAL, NATFINAL "
                                        "FROM ADP_CCR_BANCARIO WHERE ENTIDADE_VOXA = ? AND MES = ? "
                                        "ORDER BY DVAGENCIA NULLS FIRST, SALDOFINAL"));
        st.bindAll({kCamara, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))});
        for (auto rs = st.query(); rs.next();) {
            const auto sinal = [&](int valor, int natureza) {
                const Money v = rs.toMoney(valor);
                return (rs.toString(natureza).trimmed() == QLatin1String("C") ? -v : v).toString();
            };
            r << (rs.isNull(0) ? QStringLiteral("<null>")
                               : QLatin1Char('[') + rs.toString(0).trimmed() + u']') +
                     u'|' + sinal(1, 2) + u'|' + sinal(3, 4);
        }
        return r.join(u'\n').toStdString();
    }
};

TEST_P(MesCarregado, FebruaryAfterJanuaryMeetsEachGroupsOwnRow) {
    const QByteArray janeiro = arquivo(1);
    ASSERT_FALSE(janeiro.isEmpty()) << qPrintable(memo());
    // Two items of one key: the empty check digit is left out of the file.
    EXPECT_EQ(janeiro.count("<DomicilioBancario>"), 2);
    EXPECT_EQ(janeiro.count("<DVAgencia"), 0);
    EXPECT_EQ(estagiadas(1), "<null>|1.00|1.00\n[]|2.00|2.00");
    if (GetParam() == Janeiro::Carregado) {
        carrega(janeiro, 1);
        EXPECT_EQ(estagiadas(1), "<null>|1.00|1.00\n<null>|2.00|2.00");
    }

    const QByteArray fevereiro = arquivo(2);
    EXPECT_FALSE(fevereiro.isEmpty()) << qPrintable(memo());
    EXPECT_EQ(log.memo.filter(QStringLiteral("XML ANTERIOR")), QStringList()) << qPrintable(memo());
    EXPECT_TRUE(log.memoVazio()) << qPrintable(memo());
    for (const LinhaArquivo& l : log.linhas)
        EXPECT_EQ(l.estado, EstadoArquivo::Gerado) << qPrintable(l.nome);
    // Each group's opening is its own January final.
    EXPECT_EQ(estagiadas(2), "<null>|1.00|1.50\n[]|2.00|1.75");
}

INSTANTIATE_TEST_SUITE_P(Sequencias, MesCarregado, ::testing::Values(Janeiro::Gerado, Janeiro::Carregado),
                         [](const ::testing::TestParamInfo<Janeiro>& i) {
                             return i.param == Janeiro::Gerado ? std::string("JanuaryAsGenerated")
                                                               : std::string("JanuaryLoadedFromItsFile");
                         });

// ---- the rule in sequences of months -------------------------------------------------

// The câmara's accounts of a bank type, a creditor type and a budget type,
// with the organ and unit a budget line names.
const char* kFixtureTipos = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, SEMXML) VALUES ('2024', 'SP', 1, 'I', 'S', NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (1, 'PREFEITURA', 100, 'S', 1, '2024-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (2, 'CAMARA', 200, 'S', 2, '2024-12-31');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '02', 'SECRETARIA', 12);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '02', '01', '010201', 'GABINETE', 34);
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('111010101', 'D', '(2)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('213110100', 'C', '(3)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('522110100', 'D', '(7)');
)SQL";

// A type and the key column whose NULL, '' and a value make three groups
// of the database's GROUP BY.
struct TipoSequencia {
    const char* nome;
    int tipo;
    const char* balco;
    bool credora;              // the account's balance is a credit
    const char* coluna;        // the diário column holding NULL, '' or the value
    const char* colunaEstagio; // where the type stages it
    const char* valor;         // the third group's value
    const char* outras;        // the other key columns of every row ...
    const char* valoresOutras; // ... and their values
};

const TipoSequencia kTiposSequencia[] = {
    {"bank", 2, "111010101", false, "DVAGENCIA", "DVAGENCIA", "7", "BANCO, AGENCIA, CONTA_XML, DVCONTA_XML",
     "'001', '6661', '98765', 'X'"},
    {"creditor", 3, "213110100", true, "FORN_IDENT", "NUMERO", "12345678000190", "FORN_TIPO", "'1'"},
    {"budget", 7, "522110100", false, "CDFUNCAO", "FUNCAO", "04",
     "CODLO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO",
     "'010201', '122', '0001', '2001', '33903001', '1', '110', '000'"},
};

enum class Forma { Nulo, Vazio, Valor };

// One step of a sequence: an entry of the diário (in cents, toward the
// account's nature), the month's file generated, or that file loaded back.
struct Passo {
    enum Acao { Lanca, Gera, Carrega } acao;
    int mes;
    Forma forma = Forma::Nulo;
    int centavos = 0;
    int dia = 15;
};

Passo lanca(int mes, Forma forma, int centavos, int dia = 15) {
    return {Passo::Lanca, mes, forma, centavos, dia};
}
Passo gera(int mes) {
    return {Passo::Gera, mes};
}
Passo carrega(int mes) {
    return {Passo::Carrega, mes};
}

struct CasoSequencia {
    const char* nome;
    std::vector<Passo> passos;
    // The one balance line the last month writes (its amounts), where the
    // database's groups no longer agree with the earlier row; nullptr: none.
    const char* linha;
};

constexpr Forma N = Forma::Nulo, E = Forma::Vazio, V = Forma::Valor;

const CasoSequencia kCasosSequencia[] = {
    // Every month generated: a new group beside an old one of the other
    // form has no earlier row.
    {"NewEmptyBesideOldNull",
     {lanca(1, N, 100), gera(1), lanca(2, N, 100), lanca(2, E, 500), gera(2)},
     nullptr},
    {"NewNullBesideOldEmpty",
     {lanca(1, E, 100), gera(1), lanca(2, E, 100), lanca(2, N, 500), gera(2)},
     nullptr},
    {"NewEmptyBesideOldNullChangedAfterItsMonth",
     {lanca(1, N, 100), gera(1), lanca(1, N, 10, 20), lanca(2, N, 100), lanca(2, E, 500), gera(2)},
     "(1.00) DIFERENTE DO SALDO DO DIÁRIO (1.10)"},
    {"OlderExactRowPastAGeneratedMonthOfTheOtherForm",
     {lanca(1, N, 100), lanca(1, E, 200), gera(1), lanca(2, N, 500), gera(2), lanca(3, E, 100), gera(3)},
     nullptr},
    {"BothFormsEveryMonthGenerated",
     {lanca(1, N, 100), lanca(1, E, 200), gera(1), lanca(2, N, 1000), lanca(2, E, -50), gera(2),
      lanca(3, N, 100), lanca(3, E, 100), gera(3)},
     nullptr},
    // An older exact row against a more recent loaded month: the walk
    // stops at the loaded month.
    {"OlderExactRowAgainstARecentLoadedMonth",
     {lanca(1, N, 100), lanca(1, E, 200), gera(1), lanca(2, N, 1000), lanca(2, E, -50), gera(2), carrega(2),
      lanca(3, N, 100), lanca(3, E, 100), gera(3)},
     nullptr},
    {"OlderExactRowAgainstARecentLoadedMonthChangedAfterIt",
     {lanca(1, N, 100), lanca(1, E, 200), gera(1), lanca(2, N, 1000), lanca(2, E, -50), gera(2), carrega(2),
      lanca(2, E, 25, 20), lanca(3, N, 100), lanca(3, E, 100), gera(3)},
     "(1.50) DIFERENTE DO SALDO DO DIÁRIO (1.75)"},
    // Three groups against two indistinguishable rows of a loaded month.
    {"ThreeGroupsAgainstTwoIndistinguishableRows",
     {lanca(1, N, 100), lanca(1, E, 200), lanca(1, V, 300), gera(1), carrega(1), lanca(2, N, 50),
      lanca(2, E, 50), lanca(2, V, 50), gera(2)},
     nullptr},
    {"ThreeGroupsAgainstTwoIndistinguishableRowsOneChanged",
     {lanca(1, N, 100), lanca(1, E, 200), lanca(1, V, 300), gera(1), carrega(1), lanca(1, N, 10, 20),
      lanca(2, N, 50), lanca(2, E, 50), lanca(2, V, 50), gera(2)},
     "(1.00) DIFERENTE DO SALDO DO DIÁRIO (1.10)"},
    // A new group after a load: the other form's row is its own group's.
    {"NewGroupAgainstALoadedMonth",
     {lanca(1, N, 100), lanca(1, V, 300), gera(1), carrega(1), lanca(2, N, 50), lanca(2, E, 500),
      lanca(2, V, 50), gera(2)},
     nullptr},
    // Two indistinguishable rows with equal finals.
    {"TwoIndistinguishableRowsWithEqualFinals",
     {lanca(1, N, 100), lanca(1, E, 100), gera(1), carrega(1), lanca(2, N, 50), lanca(2, E, 25), gera(2)},
     nullptr},
    {"TwoIndistinguishableRowsWithEqualFinalsOneChanged",
     {lanca(1, N, 100), lanca(1, E, 100), gera(1), carrega(1), lanca(1, E, 10, 20), lanca(2, N, 50),
      lanca(2, E, 25), gera(2)},
     "(1.00) DIFERENTE DO SALDO DO DIÁRIO (1.10)"},
};

struct CasoTipo {
    TipoSequencia tipo;
    CasoSequencia caso;
};

void PrintTo(const CasoTipo& c, std::ostream* os) {
    *os << c.tipo.nome << ' ' << c.caso.nome;
}

class SaldoAnteriorEmSequencia : public MesesDaCamara, public ::testing::TestWithParam<CasoTipo> {
protected:
    SaldoAnteriorEmSequencia()
        : MesesDaCamara(kFixtureTipos) {
        dm.defineCategoriasDespesa({{QStringLiteral("33903001"), QStringLiteral("A")}});
    }

    void lancaNoDiario(const TipoSequencia& t, const Passo& p) {
        const QString valor = p.forma == Forma::Nulo ? QStringLiteral("NULL")
                              : p.forma == Forma::Vazio
                                  ? QStringLiteral("''")
                                  : QLatin1Char('\'') + QString::fromLatin1(t.valor) + u'\'';
        const Money quantia = Money::fromRaw(qint64(std::abs(p.centavos)) * (Money::kUnit / 100));
        const bool aDebito = (p.centavos > 0) != t.credora;
        db::Transaction tx(db.connection());
        tx.execute(
            QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, EVENTO, "
                           "GRUPO, DISCRI, %1, %2) VALUES (?, 2, ?, 4, ?, ?, ?, 'EV', 'G', 'H', %3, %4)")
                .arg(QString::fromLatin1(t.coluna), QString::fromLatin1(t.outras), valor,
                     QString::fromLatin1(t.valoresOutras)),
            {++sequencia_, QString::fromLatin1(t.balco), QDate(2024, p.mes, p.dia),
             aDebito ? quantia : Money(), aDebito ? Money() : quantia});
        tx.commit();
    }

    // A group as "<key>|opening|final", balances signed toward the
    // account's nature; the key NULL as <NULL>, a text in brackets without
    // its trailing blanks.
    static std::string grupo(const db::ResultSet& rs, Money abertura, Money final) {
        QString chave = QStringLiteral("<NULL>");
        if (!rs.isNull(0)) chave = QLatin1Char('[') + rs.toString(0).trimmed() + u']';
        return (chave + u'|' + abertura.toString() + u'|' + final.toString()).toStdString();
    }

    // The database's own GROUP BY of the type's entries for month `mes`:
    // the groups with an entry in the month.
    std::vector<std::string> doBanco(const TipoSequencia& t, int mes) {
        const QDate inicio(2024, mes, 1);
        const QString sql =
            QStringLiteral("SELECT %1, SUM(CASE WHEN DATAE < ? THEN DEBIT - CREDI ELSE 0 END), "
                           "SUM(DEBIT - CREDI) FROM CONDIA_TCE WHERE BALCO = ? AND UG = 2 AND DATAE <= ? "
                           "GROUP BY %1 HAVING COUNT(CASE WHEN DATAE >= ? THEN 1 END) > 0")
                .arg(QString::fromLatin1(t.coluna));
        std::vector<std::string> r;
        db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, sql);
        st.bindAll({inicio, QString::fromLatin1(t.balco), inicio.addMonths(1).addDays(-1), inicio});
        const int sinal = t.credora ? -1 : 1;
        for (auto rs = st.query(); rs.next();)
            r.push_back(grupo(rs, rs.toMoney(1) * sinal, rs.toMoney(2) * sinal));
        std::sort(r.begin(), r.end());
        return r;
    }

    // The câmara's staged rows of the month, in the same form.
    std::vector<std::string> estagiadas(const TipoSequencia& t, int mes) {
        std::vector<std::string> r;
        db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx,
                         QStringLiteral("SELECT %1, SALDOINICIAL, NATINICIAL, SALDOFINAL, NATFINAL FROM %2 "
                                        "WHERE ENTIDADE_VOXA = 2 AND MES = ?")
                             .arg(QString::fromLatin1(t.colunaEstagio),
                                  QString::fromLatin1(tipoContaCorrente(t.tipo)->tabela)));
        st.bindAll({QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))});
        const QString natureza = t.credora ? QStringLiteral("C") : QStringLiteral("D");
        for (auto rs = st.query(); rs.next();) {
            const auto comSinal = [&](int valor, int nat) {
                const Money v = rs.toMoney(valor);
                return rs.toString(nat).trimmed() == natureza || v.isZero() ? v : -v;
            };
            r.push_back(grupo(rs, comSinal(1, 2), comSinal(3, 4)));
        }
        std::sort(r.begin(), r.end());
        return r;
    }

    int sequencia_ = 0;
};

TEST_P(SaldoAnteriorEmSequencia, OneLineExactlyWhereTheGroupsDisagree) {
    const TipoSequencia& t = GetParam().tipo;
    const CasoSequencia& c = GetParam().caso;
    std::map<int, QByteArray> arquivos;
    int ultimo = 0;
    for (const Passo& p : c.passos) {
        switch (p.acao) {
        case Passo::Lanca:
            lancaNoDiario(t, p);
            break;
        case Passo::Gera:
            arquivos[p.mes] = arquivo(p.mes);
            ASSERT_FALSE(arquivos[p.mes].isEmpty()) << qPrintable(memo());
            ultimo = p.mes;
            break;
        case Passo::Carrega:
            ASSERT_NO_FATAL_FAILURE(carrega(arquivos.at(p.mes), p.mes));
            break;
        }
    }
    const QStringList linhas = log.memo.filter(QStringLiteral("XML ANTERIOR"));
    if (c.linha) {
        ASSERT_EQ(linhas.size(), 1) << qPrintable(memo());
        EXPECT_TRUE(linhas.first().contains(QString::fromUtf8(c.linha))) << qPrintable(linhas.first());
    } else {
        EXPECT_EQ(linhas, QStringList()) << qPrintable(memo());
    }
    // The staged rows are the database's groups, each with its own opening.
    EXPECT_EQ(estagiadas(t, ultimo), doBanco(t, ultimo));
}

std::vector<CasoTipo> casosTipo() {
    std::vector<CasoTipo> r;
    for (const TipoSequencia& t : kTiposSequencia)
        for (const CasoSequencia& c : kCasosSequencia)
            r.push_back({t, c});
    return r;
}

INSTANTIATE_TEST_SUITE_P(Tipos, SaldoAnteriorEmSequencia, ::testing::ValuesIn(casosTipo()),
                         [](const ::testing::TestParamInfo<CasoTipo>& i) {
                             return std::string(i.param.tipo.nome) + "_" + i.param.caso.nome;
                         });

// A database made before the generated months were recorded: the run
// makes the record's table, and records the month it stages with its rows.
class RegistroDosMeses : public MesesDaCamara, public ::testing::Test {
protected:
    RegistroDosMeses()
        : MesesDaCamara(kFixtureMesCarregado) {}
};

TEST_F(RegistroDosMeses, ARunOnADatabaseWithoutTheRecordMakesIt) {
    db.connection().executeImmediate(QStringLiteral("DROP TABLE VOXA_CCR_MES_GERADO"));
    ASSERT_FALSE(arquivo(1).isEmpty()) << qPrintable(memo());
    db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx,
                     QStringLiteral("SELECT R.LINHAS, R.ULTIMO, (SELECT MAX(CODIGO) FROM ADP_CCR_BANCARIO) "
                                    "FROM VOXA_CCR_MES_GERADO R WHERE R.TABELA = 'ADP_CCR_BANCARIO' "
                                    "AND R.ENTIDADE_VOXA = 2 AND R.EXERC = '2024' AND R.MES = '01'"));
    auto rs = st.query();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.toInt64(0), 2);
    EXPECT_EQ(rs.toInt64(1), rs.toInt64(2));
}

} // namespace
} // namespace voxa::monthly::contascorrentes
