// The contas-correntes file of the demo municipality through the monthly
// run, as the window starts it: every family is written, a month whose
// openings no earlier month staged is not recorded as delivered, and after
// the balancete no bar stands past its total.
#include "MonthlyFixture.h"

#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/balancete/ContasContabeis.h"
#include "monthly/contascorrentes/ContasCorrentes.h"
#include "monthly/contascorrentes/MotorCC.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

namespace voxa::monthly::test {
namespace {

class ContasCorrentesDemo : public MonthlyFixture {};

TEST_F(ContasCorrentesDemo, FebruaryWithoutJanuaryIsWrittenButNotDelivered)
{
    contascorrentes::registraContasCorrentes(dm->partes);
    exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2024-12-31'"));
    escolhe(2, false, false, true);
    dm->GerarXML();

    const QStringList arquivos =
        QDir(layout.outputDir).entryList({QStringLiteral("*CONTAS-CORRENTES_A.XML")}, QDir::Files);
    ASSERT_EQ(arquivos.size(), 1) << qPrintable(log.memo.join(QLatin1Char('\n')));
    EXPECT_TRUE(arquivos.first().startsWith(QStringLiteral("BALANCETE-ISOLADO_")));
    QFile f(QDir(layout.outputDir).filePath(arquivos.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_TRUE(xml.contains("<DisponibilidadeFinanceira>"));
    EXPECT_TRUE(xml.contains("</ContasCorrentes>"));
    for (const char* tag : {"<DomicilioBancario>", "<CredorFornecedor>", "<IdentificadorReceitas>", "<ReceitaArrecadar>",
                            "<PrevisaoReceitaOrcamentaria>", "<ArrecadacaoDiaria>"})
        EXPECT_TRUE(xml.contains(tag)) << tag;

    // The openings are not found in a staged January, so the month is not recorded.
    EXPECT_TRUE(log.memo.join(QLatin1Char('\n')).contains(QStringLiteral("E NÃO ENCONTRANDO NO XML ANTERIOR!")));
    EXPECT_EQ(descritores(QStringLiteral("TIPO = 'CORRENTE'")), 0);
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM ADP_CCR_DISPONIBILIDADE WHERE MES = '02' AND "
                                    "ENTIDADE_VOXA = 1"))
                  .toInt(),
              0);
}

TEST_F(ContasCorrentesDemo, ConveniosContractsAndCommitmentsOfTheDemoAreWrittenWithoutErrors)
{
    contascorrentes::registraContasCorrentes(dm->partes);
    exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2024-12-31'"));
    // January first, so that February finds its openings staged.
    for (int mes : {1, 2}) {
        log.memo.clear();
        escolhe(mes, false, false, true);
        dm->GerarXML();
    }
    const QStringList arquivos =
        QDir(layout.outputDir).entryList({QStringLiteral("*_02_*CONTAS-CORRENTES_A.XML")}, QDir::Files);
    ASSERT_EQ(arquivos.size(), 1) << qPrintable(log.memo.join(QLatin1Char('\n')));
    QFile f(QDir(layout.outputDir).filePath(arquivos.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    for (const char* e : {"<ConcessaoConvenios>", "<RecebimentoConvenios>", "<QuitacaoConvenios>", "<Contratos>",
                          "<PreEmpenho>", "<DotacaoUtilizada>", "<EmpenhoEmitido>", "<LiquidacaoEmpenho>"})
        EXPECT_TRUE(xml.contains(e)) << e;
    for (const QString& l : std::as_const(log.memo))
        for (int tipo = 22; tipo <= 29; ++tipo)
            EXPECT_FALSE(l.contains(QStringLiteral("(%1)").arg(tipo)))
                << qPrintable(l);
}

// The log that keeps every value a run gives its bars, in order.
class ProgressoVisto : public LogMensalMemoria {
public:
    struct Valor {
        Barra barra;
        int posicao, total;
    };
    void progresso(Barra barra, int posicao, int total) override {
        valores.push_back({barra, posicao, total});
        LogMensalMemoria::progresso(barra, posicao, total);
    }
    std::vector<Valor> valores;
};

// The balancete's rows, then the contas-correntes file: each file's bar
// starts from nothing, so no bar ever stands past its total (the file that
// follows a long one once showed the rows of the one before against its
// own total of 1).
TEST_F(ContasCorrentesDemo, NenhumaBarraPassaDoTotal) {
    balancete::registraContasContabeis(dm->partes);
    contascorrentes::registraContasCorrentes(dm->partes);
    exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2024-12-31'"));
    ProgressoVisto progresso;
    dm->tela = &progresso;
    escolhe(1, false, true, true);
    dm->GerarXML();
    dm->tela = &log;

    ASSERT_FALSE(progresso.linhas.empty()) << qPrintable(progresso.memo.join(QLatin1Char('\n')));
    int maior = 0;
    for (const ProgressoVisto::Valor& v : progresso.valores) {
        EXPECT_LE(v.posicao, v.total)
            << (v.barra == Barra::Progresso ? "Progresso " : "Progtotal ") << v.posicao << " / " << v.total;
        if (v.barra == Barra::Progresso) maior = std::max(maior, v.posicao);
    }
    // The balancete counted its rows one by one.
    EXPECT_GT(maior, 1);
}

} // namespace
} // namespace voxa::monthly::test
