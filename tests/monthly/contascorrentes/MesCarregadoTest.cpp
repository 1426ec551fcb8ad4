// The month after a month whose file could not tell NULL from empty text.
// The file leaves an empty check digit out, so two groups of one bank key
// that differ only by a NULL and an empty DVAGENCIA are two items of the
// same key, and loading that file stages both as NULL. The next month's
// groups must each meet an earlier row of their own: first the rule on its
// own (a table of earlier rows and groups), then the whole file of January,
// loaded back through the import as another entity's file is (or left as
// the generation staged it), and February after it.
#include "core/base/Dialogs.h"
#include "core/session/EscopoEntidades.h"
#include "import/ArquivoImportacao.h"
#include "import/CargaImportacao.h"
#include "import/MapeamentoCorrelacao.h"
#include "import/MapeamentoTabela.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/MotorCC.h"

#include "ArquivoDoMes.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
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

struct Anterior {
    QString valor; // the one key column
    const char* mes;
    const char* saldo;
};
struct Grupo {
    QString valor;
    const char* abertura;
};
struct CasoAnteriores {
    const char* nome;
    std::vector<Anterior> anteriores; // the most recent month first, as staged
    std::vector<Grupo> grupos;        // in the order the month looks them up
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
        s.adiciona({QStringLiteral("001"), a.valor, QStringLiteral("X")}, QString::fromLatin1(a.mes),
                   reais(a.saldo));
    for (const Grupo& g : c.grupos)
        s.reserva(reais(g.abertura));
    ASSERT_EQ(c.grupos.size(), c.met.size());
    for (std::size_t i = 0; i < c.grupos.size(); ++i) {
        SCOPED_TRACE(i);
        const std::optional<Money> m = s.encontra(
            {QStringLiteral("001"), c.grupos[i].valor, QStringLiteral("X")}, reais(c.grupos[i].abertura));
        if (!c.met[i]) {
            EXPECT_FALSE(m.has_value());
        } else {
            ASSERT_TRUE(m.has_value());
            EXPECT_EQ(m->toString(), reais(c.met[i]).toString());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SaldosAnterioresCaso,
    ::testing::Values(
        // A loaded month: both rows NULL.
        CasoAnteriores{"LoadedNullGroupFirst",
                       {{kNulo, "202401", "1.00"}, {kNulo, "202401", "2.00"}},
                       {{kNulo, "1.00"}, {kVazio, "2.00"}},
                       {"1.00", "2.00"}},
        CasoAnteriores{"LoadedEmptyGroupFirst",
                       {{kNulo, "202401", "1.00"}, {kNulo, "202401", "2.00"}},
                       {{kVazio, "2.00"}, {kNulo, "1.00"}},
                       {"2.00", "1.00"}},
        CasoAnteriores{"LoadedRowsInTheOtherOrder",
                       {{kNulo, "202401", "2.00"}, {kNulo, "202401", "1.00"}},
                       {{kNulo, "1.00"}, {kVazio, "2.00"}},
                       {"1.00", "2.00"}},
        // A group whose opening no row has meets a row no later group asks
        // for; the later group still meets its own.
        CasoAnteriores{"UnmatchedOpeningLeavesTheRowAnotherAsksFor",
                       {{kNulo, "202401", "1.00"}, {kNulo, "202401", "2.00"}},
                       {{kNulo, "5.00"}, {kVazio, "1.00"}},
                       {"2.00", "1.00"}},
        // Staged by a generation, NULL and '' are two keys: each meets its
        // own row even when the balances would fit crosswise.
        CasoAnteriores{"GeneratedKeysMeetTheirOwnRows",
                       {{kNulo, "202401", "1.00"}, {kVazio, "202401", "2.00"}},
                       {{kNulo, "2.00"}, {kVazio, "1.00"}},
                       {"1.00", "2.00"}},
        CasoAnteriores{"GeneratedKeysStraight",
                       {{kVazio, "202401", "2.00"}, {kNulo, "202401", "1.00"}},
                       {{kNulo, "1.00"}, {kVazio, "2.00"}},
                       {"1.00", "2.00"}},
        // A loaded month with one NULL row serves an empty key.
        CasoAnteriores{"NullRowServesAnEmptyKey", {{kNulo, "202401", "1.00"}}, {{kVazio, "1.00"}}, {"1.00"}},
        // The most recent month that holds a key is its earlier month.
        CasoAnteriores{"OlderMonthOfTheKeyIsNotMet",
                       {{kNulo, "202402", "3.00"}, {kNulo, "202401", "1.00"}},
                       {{kNulo, "1.00"}},
                       {"3.00"}},
        CasoAnteriores{"OwnKeyInAnOlderMonthBeforeTheOtherForm",
                       {{kNulo, "202402", "3.00"}, {kVazio, "202401", "2.00"}},
                       {{kVazio, "2.00"}},
                       {"2.00"}},
        // One row and two groups of a key (a key looked up without some of
        // its columns): both meet it.
        CasoAnteriores{"OneRowMetTwice",
                       {{kNulo, "202401", "1.00"}},
                       {{kNulo, "1.00"}, {kVazio, "1.00"}},
                       {"1.00", "1.00"}},
        CasoAnteriores{"NoEarlierRow", {}, {{kNulo, "1.00"}}, {nullptr}}),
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

enum class Janeiro { Gerado, Carregado };

class MesCarregado : public ::testing::TestWithParam<Janeiro> {
protected:
    MesCarregado()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"),
                                            QString::fromUtf8(kFixtureMesCarregado))) {
        dm.tela = &log;
        dm.setConexao(&db.connection());
    }

    ContextoExecucao contexto(int mes) {
        ContextoExecucao c;
        c.mes = mes;
        c.mesTexto = mes == 1 ? QStringLiteral("Janeiro") : QStringLiteral("Fevereiro");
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

    QString memo() const { return log.memo.join(u'\n'); }

    test::TestDatabase db;
    QTemporaryDir pasta;
    ScriptedDialogs dialogs;
    LogMensalMemoria log;
    TdmMensais dm;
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

} // namespace
} // namespace voxa::monthly::contascorrentes
