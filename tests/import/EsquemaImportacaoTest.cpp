// The XSD an imported file is validated against: chosen from kind, month,
// exercise and mode, and found without regard to the case of its name.
#include "core/config/Paths.h"
#include "import/EsquemaImportacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxa::importacao {
namespace {

// Checks the two steps that lead from an import choice to a schema on disk. The first turns the
// choice into a relative path and is run over a table of choices, each with the path expected; the
// second looks such a path up under a base folder whose names may be spelled in another case, and
// is run on a temporary folder. An empty string is the second step's answer for nothing found.
struct CasoEsquema {
    TipoImportacao tipo;
    int mes;
    int exercicio;
    bool anterior;
    const char* esperado;
};

class EsquemaPorEscolha : public ::testing::TestWithParam<CasoEsquema> {};

TEST_P(EsquemaPorEscolha, CaminhoRelativo) {
    const CasoEsquema& c = GetParam();
    EscolhaImportacao e;
    e.tipo = c.tipo;
    e.mes = c.mes;
    e.exercicio = c.exercicio;
    e.exercicioAnterior = c.anterior;
    EXPECT_EQ(esquemaRelativo(e), QString::fromLatin1(c.esperado));
}

using T = TipoImportacao;
// Months 13 and 14 add their number to the name for the two account kinds. The previous-exercise
// flag lowers the year by one, so 2024 gives 2023, but an ordinary month of ContasContabeis
// ignores it. The floor of 2014 shows in the rows without the flag (2013 gives 2014); with it,
// 2009 gives 2008.
INSTANTIATE_TEST_SUITE_P(
    Tabela, EsquemaPorEscolha,
    ::testing::Values(
        CasoEsquema{T::Cadastros, 3, 2024, false, "cadcontabeis/AUDESP_CADASTROSCONTABEIS_2024_A.XSD"},
        // Cadastros have no closing forms; the layout year is never below 2014.
        CasoEsquema{T::Cadastros, 13, 2012, false, "cadcontabeis/AUDESP_CADASTROSCONTABEIS_2014_A.XSD"},
        CasoEsquema{T::ContasContabeis, 5, 2024, false, "dadoscontabeis/AUDESP_CONTASCONTABEIS_2024_A.XSD"},
        CasoEsquema{T::ContasContabeis, 13, 2024, false, "dadoscontabeis/AUDESP_CONTASCONTABEIS_13_2024_A.XSD"},
        CasoEsquema{T::ContasContabeis, 14, 2024, false, "dadoscontabeis/AUDESP_CONTASCONTABEIS_14_2024_A.XSD"},
        CasoEsquema{T::ContasContabeis, 14, 2024, true, "dadoscontabeis/AUDESP_CONTASCONTABEIS_14_2023_A.XSD"},
        CasoEsquema{T::ContasContabeis, 5, 2024, true, "dadoscontabeis/AUDESP_CONTASCONTABEIS_2024_A.XSD"},
        CasoEsquema{T::ContasCorrentes, 1, 2024, false, "dadoscontabeis/AUDESP_CONTASCORRENTES_2024_A.XSD"},
        CasoEsquema{T::ContasCorrentes, 12, 2013, false, "dadoscontabeis/AUDESP_CONTASCORRENTES_2014_A.XSD"},
        CasoEsquema{T::ContasCorrentes, 13, 2024, false, "dadoscontabeis/AUDESP_CONTASCORRENTES_13_2024_A.XSD"},
        CasoEsquema{T::ContasCorrentes, 14, 2024, false, "dadoscontabeis/AUDESP_CONTASCORRENTES_14_2024_A.XSD"},
        // The previous exercise's closing file: that exercise's own schema.
        CasoEsquema{T::ContasCorrentes, 14, 2024, true, "dadoscontabeis/AUDESP_CONTASCORRENTES_14_2023_A.XSD"},
        CasoEsquema{T::ContasCorrentes, 13, 2024, true, "dadoscontabeis/AUDESP_CONTASCORRENTES_13_2023_A.XSD"},
        CasoEsquema{T::ContasCorrentes, 12, 2009, true, "dadoscontabeis/AUDESP_CONTASCORRENTES_2008_A.XSD"}));

TEST(LocalizaSemCaixa, AchaPastaEArquivoComOutraCaixa) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("DadosContabeis")));
    // Folder and file both differ in case from the path asked for below, so matching the file name
    // alone would not find it.
    QFile f(dir.filePath(QStringLiteral("DadosContabeis/audesp_contascorrentes_2024_a.xsd")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString achado =
        localizaSemCaixa(dir.path(), QStringLiteral("dadoscontabeis/AUDESP_CONTASCORRENTES_2024_A.XSD"));
    // The result is the absolute path as spelled on disk, not as it was asked for, so it can be
    // opened where case matters.
    EXPECT_EQ(achado, QFileInfo(f.fileName()).absoluteFilePath());
    EXPECT_TRUE(localizaSemCaixa(dir.path(), QStringLiteral("dadoscontabeis/AUDESP_CONTASCORRENTES_2023_A.XSD"))
                    .isEmpty());
    EXPECT_TRUE(localizaSemCaixa(QString(), QStringLiteral("x.xsd")).isEmpty());
    // A folder of that name is no schema.
    EXPECT_TRUE(localizaSemCaixa(dir.path(), QStringLiteral("DADOSCONTABEIS")).isEmpty());
}

} // namespace
} // namespace voxa::importacao
