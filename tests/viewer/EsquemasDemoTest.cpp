// The demo's own XSD files, installed as the demo tool installs them, are
// what "Validar" finds in the XSD folder for every kind the monthly package
// and the phase IV generators write: each generated golden document validates
// against the schema of its kind, month and layout year, and a document out
// of the layout's shape does not.
#include "DemoEsquemas.h"
#include "ViewerFiles.h"
#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/session/LayoutNames.h"
#include "viewer/XmlEdit.h"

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

QString golden(const char* arquivo) {
    return QStringLiteral(VOXA_VIEWER_TEST_DATA "/golden/") + QLatin1String(arquivo);
}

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
    QString nome = QString::fromLatin1(caso.param.arquivo).section(QLatin1Char('/'), 1);
    nome.chop(4); // ".xml"
    return nome.toStdString();
}

class EsquemasDemoGolden : public EsquemasDemo, public ::testing::WithParamInterface<Golden> {};

TEST_P(EsquemasDemoGolden, DocumentoGeradoValidaPeloEsquemaDaDemonstracao) {
    XmlEdit v = visualizador(GetParam().ano);
    v.validar(golden(GetParam().arquivo));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Arquivo validado!")});
    EXPECT_TRUE(janela.pedidos.isEmpty()) << qPrintable(janela.pedidos.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Mensais, EsquemasDemoGolden,
                         ::testing::Values(Golden{"monthly/cadastroscontabeis.xml", 2017},
                                           Golden{"monthly/balancete_05.xml", 2017},
                                           Golden{"monthly/balancete_13.xml", 2017},
                                           Golden{"monthly/balancete_14.xml", 2017},
                                           Golden{"monthly/contascorrentes_05.xml", 2024},
                                           Golden{"monthly/contascorrentes_13.xml", 2024},
                                           Golden{"monthly/contascorrentes_14.xml", 2024},
                                           Golden{"monthly/conciliacoesbancarias.xml", 2017},
                                           Golden{"monthly/fundosinvestimento.xml", 2017},
                                           Golden{"monthly/cadastrofundosinvestimento.xml", 2017}),
                         nomeDoCaso);

INSTANTIATE_TEST_SUITE_P(FaseIV, EsquemasDemoGolden,
                         ::testing::Values(Golden{"procurement/ajuste_contrato_gerador.xml", 2017},
                                          Golden{"procurement/ajuste_contratos.xml", 2017},
                                          Golden{"procurement/ajuste_empenho_gerador.xml", 2017},
                                          Golden{"procurement/ajuste_empenhos.xml", 2017},
                                          Golden{"procurement/documentofiscal.xml", 2017},
                                          Golden{"procurement/documentofiscal_gerador.xml", 2017},
                                          Golden{"procurement/empenho.xml", 2017},
                                          Golden{"procurement/empenho_gerador.xml", 2017},
                                          Golden{"procurement/execucao.xml", 2017},
                                          Golden{"procurement/execucao_gerador.xml", 2017},
                                          Golden{"procurement/exigenciasobras.xml", 2017},
                                          Golden{"procurement/exigenciasobras_gerador.xml", 2017},
                                          Golden{"procurement/licitacao0_amostra_tipos_obra_gerador.xml", 2017},
                                          Golden{"procurement/licitacao0_compra_itens_compostos.xml", 2017},
                                          Golden{"procurement/licitacao0_gerador.xml", 2017},
                                          Golden{"procurement/licitacao0_licitantes_cpf_cnpj.xml", 2017},
                                          Golden{"procurement/licitacao0_lotes_ordem_gerador.xml", 2017},
                                          Golden{"procurement/licitacao0_obra_tipos_servico.xml", 2017},
                                          Golden{"procurement/licitacao0_socio_vazio.xml", 2017},
                                          Golden{"procurement/licitacao1_gerador.xml", 2017},
                                          Golden{"procurement/licitacao1_modalidades.xml", 2017},
                                          Golden{"procurement/licitacao3_contratacoes_diretas.xml", 2017},
                                          Golden{"procurement/licitacao3_gerador.xml", 2017},
                                          Golden{"procurement/licitacao3_tipos_obra_gerador.xml", 2017},
                                          Golden{"procurement/pagamento.xml", 2017},
                                          Golden{"procurement/pagamento_gerador.xml", 2017},
                                          Golden{"procurement/termoaditivo.xml", 2017},
                                          Golden{"procurement/termoaditivo_gerador.xml", 2017}),
                         nomeDoCaso);

// Lax where the layouts leave room, but the nesting, the order, the
// namespaces, the closing months' names and the forms of the numbers and
// dates are the layout's.
TEST_F(EsquemasDemo, DocumentoForaDoLayoutNaoValida) {
    struct Caso {
        const char* golden;
        int ano;
        QByteArray de, para;
    };
    const Caso casos[] = {
        // two elements of a record in the wrong order
        {"monthly/balancete_05.xml", 2017, "<SaldoInicial>", "<NatInicial>D</NatInicial>\n<SaldoInicial>"},
        // an element of the generic namespace written in the layout's own
        {"monthly/balancete_05.xml", 2017, "<gen:AnoExercicio>2017</gen:AnoExercicio>",
         "<AnoExercicio>2017</AnoExercicio>"},
        // a month-14 record under its plain name
        {"monthly/contascorrentes_14.xml", 2024, "DisponibilidadeFinanceira_14>",
         "DisponibilidadeFinanceira>"},
        // a record out of the list it belongs to
        {"monthly/cadastroscontabeis.xml", 2017, "<ListaCadastros>", "<ListaCadastros>\n<Descritor/>"},
        // a licitação tag the file writer renames, left as the binding names it
        {"procurement/licitacao0_compra_itens_compostos.xml", 2017, "ns1:LoteCompostoItensSim>",
         "LoteCompostoItensSim>"},
        // numbers out of the files' forms: a quantity, a percentage and an
        // amount without their two decimals, an integer with a sign, a date
        // with a time zone
        {"procurement/licitacao1_gerador.xml", 2017, "<ns1:Quantidade>300.00</ns1:Quantidade>",
         "<ns1:Quantidade>300</ns1:Quantidade>"},
        {"procurement/execucao.xml", 2017, "<ns3:PercentualExecucao>62.50</ns3:PercentualExecucao>",
         "<ns3:PercentualExecucao>62.5</ns3:PercentualExecucao>"},
        {"monthly/balancete_05.xml", 2017, "<SaldoInicial>1000.00</SaldoInicial>",
         "<SaldoInicial>1000</SaldoInicial>"},
        {"procurement/empenho_gerador.xml", 2017, "<ns2:AnoExercicio>2017</ns2:AnoExercicio>",
         "<ns2:AnoExercicio>+2017</ns2:AnoExercicio>"},
        {"procurement/empenho_gerador.xml", 2017, "<ns2:DataCriacaoXML>2017-07-10</ns2:DataCriacaoXML>",
         "<ns2:DataCriacaoXML>2017-07-10Z</ns2:DataCriacaoXML>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.para.constData());
        QFile f(golden(c.golden));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        ASSERT_TRUE(bytes.contains(c.de));
        bytes.replace(c.de, c.para); // every occurrence: start and end tags alike
        const QString caminho =
            test::escreverArquivo(dir.path() + QStringLiteral("/docs/") +
                                      QString::fromLatin1(c.golden).section(QLatin1Char('/'), 1),
                                  bytes);
        XmlEdit v = visualizador(c.ano);
        dialogs.clear();
        v.carregar(caminho);
        EXPECT_TRUE(v.bemFormado()); // the schema refuses it, not the parser
        v.validar(caminho);
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts().front().startsWith(QStringLiteral("Arquivo inválido! ")))
            << qPrintable(dialogs.texts().front());
    }
}

} // namespace
} // namespace voxa::tools
