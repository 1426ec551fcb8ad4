// The demo's own XSD files, installed as the demo tool installs them, are
// what "Validar" finds in the XSD folder for every kind the monthly package
// writes: each generated golden document validates against the schema of its
// kind, month and layout year, and a document out of the layout's shape does
// not.
#include "DemoEsquemas.h"
#include "ViewerFiles.h"
#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/dm/LayoutNames.h"
#include "tools/XmlEdit.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxa::tools {
namespace {

// A window that is never needed: a schema the viewer asks for is a fault here.
class JanelaSemEscolhas : public XmlEditJanela {
public:
    QStringList pedidos;
    QString escolherArquivo(const QString& pasta, const QString&) override {
        pedidos << pasta;
        return {};
    }
    QString escolherPasta() override { return {}; }
    AgrupamentoContasCorrentes perguntarAgrupamento() override {
        return AgrupamentoContasCorrentes::Cancelar;
    }
    void imprimir(const RelatorioXmlMontado&, const CabecalhoRelatorioXml&, const QString&) override {}
    void posicionar(int, int) override {}
    void documentoCarregado() override {}
};

struct Golden {
    const char* arquivo;
    int ano; // the exercise the fixture wrote it for
};

void PrintTo(const Golden& g, std::ostream* os) {
    *os << g.arquivo << ' ' << g.ano;
}

class EsquemasDemo : public ::testing::Test {
protected:
    // The viewer of an exercise, with the demo's schemas in its XSD folder.
    XmlEdit visualizador(int ano) {
        const QString raiz = dir.path() + QLatin1Char('/');
        const QString pastaXsd = raiz + QStringLiteral("XSD/");
        demo::instalaEsquemasDemo(pastaXsd, ano);
        aplicarNomesLayout(QString::number(ano));
        IniFile ini(raiz + QStringLiteral("AUDESP.INI"));
        ini.writeString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL"), pastaXsd);
        ini.save();
        XmlEditConfig config;
        config.audespIni = raiz + QStringLiteral("AUDESP.INI");
        config.ano = QString::number(ano);
        return XmlEdit(config, janela);
    }

    QTemporaryDir dir;
    JanelaSemEscolhas janela;
    ScriptedDialogs dialogs;
};

std::string nomeDoCaso(const ::testing::TestParamInfo<Golden>& caso) {
    QString nome = QString::fromLatin1(caso.param.arquivo);
    nome.chop(4); // ".xml"
    return nome.toStdString();
}

class EsquemasDemoGolden : public EsquemasDemo, public ::testing::WithParamInterface<Golden> {};

TEST_P(EsquemasDemoGolden, DocumentoGeradoValidaPeloEsquemaDaDemonstracao) {
    XmlEdit v = visualizador(GetParam().ano);
    v.validar(test::goldenMensal(GetParam().arquivo));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Arquivo validado!")});
    EXPECT_TRUE(janela.pedidos.isEmpty()) << qPrintable(janela.pedidos.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(
    Mensais, EsquemasDemoGolden,
    ::testing::Values(Golden{"cadastroscontabeis.xml", 2017}, Golden{"balancete_05.xml", 2017},
                      Golden{"balancete_13.xml", 2017}, Golden{"balancete_14.xml", 2017},
                      Golden{"contascorrentes_05.xml", 2024}, Golden{"contascorrentes_13.xml", 2024},
                      Golden{"contascorrentes_14.xml", 2024}, Golden{"conciliacoesbancarias.xml", 2017},
                      Golden{"fundosinvestimento.xml", 2017}, Golden{"cadastrofundosinvestimento.xml", 2017}),
    nomeDoCaso);

// Lax where the layouts leave room, but the nesting, the order, the
// namespaces and the closing months' names are the layout's.
TEST_F(EsquemasDemo, DocumentoForaDoLayoutNaoValida) {
    struct Caso {
        const char* golden;
        int ano;
        QByteArray de, para;
    };
    const Caso casos[] = {
        // two elements of a record in the wrong order
        {"balancete_05.xml", 2017, "<SaldoInicial>", "<NatInicial>D</NatInicial>\n<SaldoInicial>"},
        // an element of the generic namespace written in the layout's own
        {"balancete_05.xml", 2017, "<gen:AnoExercicio>2017</gen:AnoExercicio>",
         "<AnoExercicio>2017</AnoExercicio>"},
        // a month-14 record under its plain name
        {"contascorrentes_14.xml", 2024, "<DisponibilidadeFinanceira_14>", "<DisponibilidadeFinanceira>"},
        // a record out of the list it belongs to
        {"cadastroscontabeis.xml", 2017, "<ListaCadastros>", "<ListaCadastros>\n<Descritor/>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.para.constData());
        QFile f(test::goldenMensal(c.golden));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        const qsizetype i = bytes.indexOf(c.de);
        ASSERT_GE(i, 0);
        bytes.replace(i, c.de.size(), c.para);
        const QString caminho =
            test::escreverArquivo(dir.path() + QStringLiteral("/docs/") + QLatin1String(c.golden), bytes);
        XmlEdit v = visualizador(c.ano);
        dialogs.clear();
        v.carregar(caminho);
        v.validar(caminho);
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts().front().startsWith(QStringLiteral("Arquivo inválido! ")))
            << qPrintable(dialogs.texts().front());
    }
}

} // namespace
} // namespace voxa::tools
