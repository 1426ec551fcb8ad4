// Preparing a file for import: a valid file of this family and a foreign one
// are accepted and read as the parser decodes them; every hostile or wrong
// file is refused with a clear message, nothing is staged and the user's
// file stays byte for byte as it was.
#include "import/PreparacaoImportacao.h"
#include "ImportacaoFakes.h"
#include "import/PercursoImportacao.h"

#include "core/config/IniFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxa::importacao {
namespace {

const QString kDados = QStringLiteral(VOXA_TEST_DATA_DIR "/import/");

EscolhaImportacao escolhaPadrao() {
    EscolhaImportacao e;
    e.tipo = TipoImportacao::ContasCorrentes;
    e.mes = 3;
    e.exercicio = 2024;
    e.entidade = 10; // AUDESP code 123 in ConsultaFixa
    return e;
}

ConfiguracaoImportacao configuracaoPadrao() {
    ConfiguracaoImportacao c;
    c.pastaXsd = kDados + QStringLiteral("xsd");
    return c;
}

QByteArray hashDe(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Prepares and walks the file as a load run does; the failure's message, or
// "" when the file was loaded.
QString carrega(const QString& caminho, const EscolhaImportacao& e, const ConfiguracaoImportacao& c,
                test::MapeamentoGravador& m) {
    test::ConsultaFixa consulta;
    try {
        ArquivoPreparado a = preparaArquivo(caminho, e, c);
        PercursoImportacao(e, consulta, m).percorre(a);
    } catch (const FalhaImportacao& f) {
        return f.mensagem();
    }
    return {};
}

TEST(PreparacaoImportacao, ArquivoDaFamiliaEEstrangeiroSaoValidadosEPercorridos) {
    for (const char* nome : {"valido.xml", "estrangeiro.xml"}) {
        SCOPED_TRACE(nome);
        const QString caminho = kDados + QLatin1String(nome);
        const QByteArray antes = hashDe(caminho);
        ArquivoPreparado a = preparaArquivo(caminho, escolhaPadrao(), configuracaoPadrao());
        EXPECT_EQ(a.estrangeiro, QByteArray(nome) == "estrangeiro.xml");
        EXPECT_TRUE(a.esquema.endsWith(QLatin1String("audesp_contascorrentes_2024_a.xsd")))
            << a.esquema.toStdString();
        EXPECT_TRUE(a.previa.startsWith(QLatin1String("<?xml")));
        EXPECT_EQ(a.registros, 2); // counted while validating, for the load's progress

        test::MapeamentoGravador m;
        test::ConsultaFixa consulta;
        const ResumoPercurso r = PercursoImportacao(escolhaPadrao(), consulta, m).percorre(a);
        EXPECT_EQ(r.registros, 2);
        EXPECT_EQ(m.gravados, QStringList({QStringLiteral("cc 1 voxa=10 audesp=123 mes=03 exerc=2024"),
                                           QStringLiteral("cc 3 voxa=10 audesp=123 mes=03 exerc=2024")}));
        // References are decoded by the parser from the ISO-8859-1 bytes.
        EXPECT_EQ(m.textos, QStringList({QStringLiteral("Pão & Cia é")}));
        EXPECT_EQ(hashDe(caminho), antes);
    }
}

TEST(PreparacaoImportacao, LocalDoEsquemaNoArquivoNaoEscolheOEsquema) {
    // Valid under the module's schema although it names none.
    ConfiguracaoImportacao c = configuracaoPadrao();
    const QString semLocal = kDados + QStringLiteral("valido.xml");
    EXPECT_NO_THROW(preparaArquivo(semLocal, escolhaPadrao(), c));

    // Without the XSD of the choice nothing is loaded, and the user is told
    // which schema was looked for.
    EscolhaImportacao fechamento = escolhaPadrao();
    fechamento.mes = 14;
    try {
        preparaArquivo(semLocal, fechamento, c);
        FAIL() << "carregado sem esquema";
    } catch (const FalhaImportacao& f) {
        EXPECT_TRUE(f.mensagem().contains(QLatin1String("AUDESP_CONTASCORRENTES_14_2024_A.XSD")))
            << f.mensagem().toStdString();
    }
    c.pastaXsd.clear();
    try {
        preparaArquivo(semLocal, escolhaPadrao(), c);
        FAIL() << "carregado sem pasta de XSDs";
    } catch (const FalhaImportacao& f) {
        EXPECT_TRUE(f.mensagem().contains(QLatin1String("XSDOFICIAL")));
        EXPECT_TRUE(f.mensagem().contains(QLatin1String("AUDESP_CONTASCORRENTES_2024_A.XSD")));
    }
}

struct CasoHostil {
    const char* arquivo;
    const char* trecho; // part of the message the user sees
};

class ArquivoHostil : public ::testing::TestWithParam<CasoHostil> {};

TEST_P(ArquivoHostil, RecusadoSemGravarNemAlterarOArquivo) {
    const CasoHostil& c = GetParam();
    const QString caminho = kDados + QLatin1String(c.arquivo);
    const QByteArray antes = hashDe(caminho);
    test::MapeamentoGravador m;
    const QString mensagem = carrega(caminho, escolhaPadrao(), configuracaoPadrao(), m);
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.trecho))) << mensagem.toStdString();
    EXPECT_TRUE(m.gravados.isEmpty()) << m.gravados.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(hashDe(caminho), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, ArquivoHostil,
    ::testing::Values(
        CasoHostil{"billion_laughs.xml", "DOCTYPE"}, CasoHostil{"entidade_externa.xml", "DOCTYPE"},
        CasoHostil{"dtd_externo.xml", "DOCTYPE"},
        CasoHostil{
            "utf8_declarado_latin1.xml",
            "declara a codificação ISO-8859-1, mas seus caracteres estão gravados em UTF-8 (linha 14)"},
        CasoHostil{"latin1_declarado_utf8.xml",
                   "declara a codificação UTF-8, mas tem caracteres em outra codificação (linha 14)"},
        CasoHostil{"malformado.xml", "não é um XML bem formado. Linha 10"},
        // No schema location, and a location naming a schema that would
        // accept anything: both validated against the module's schema.
        CasoHostil{"sem_schemalocation.xml",
                   "Arquivo inválido! \nLINHA:8\nCAUSA DO ERRO:Linha 8: o valor "
                   "'02/04/2024' do elemento DataCriacaoXML não é válido para o tipo "
                   "date.\nDetalhe: Element "
                   "'{http://www.tce.sp.gov.br/audesp/xml/generico}DataCriacaoXML': "
                   "'02/04/2024' is not a valid value"},
        CasoHostil{"schemalocation_alheio.xml", "Arquivo inválido! \nLINHA:8\n"},
        CasoHostil{"raiz_errada.xml", "Arquivo XML não é referente ao Arquivo Selecionado!!!"},
        CasoHostil{"exercicio_errado.xml", "Arquivo XML não é referente ao Exercício de 2024!!!"},
        // Another exercise is said in the walk's words before the schema's
        // complaints about the rest of the file.
        CasoHostil{"exercicio_errado_e_invalido.xml", "Arquivo XML não é referente ao Exercício de 2024!!!"},
        // A root in someone else's declared namespace is not rewritten into
        // the court's: refused.
        CasoHostil{"namespace_alheio.xml", "está no namespace \"http://example.com/outro\", que não é o do AUDESP"},
        CasoHostil{"mes_errado.xml", "Arquivo XML não é referente ao Mês Selecionado!!!"},
        // A value that is not a number is another exercise or month.
        CasoHostil{"mes_nao_numerico.xml", "Arquivo XML não é referente ao Mês Selecionado!!!"},
        CasoHostil{"exercicio_nao_numerico.xml", "Arquivo XML não é referente ao Exercício de 2024!!!"},
        // A file of this family is not rewritten: a prefix it never declares
        // makes it not well-formed under XML namespaces.
        CasoHostil{"prefixo_nao_declarado.xml",
                   "não é um XML bem formado. Linha 8, coluna 22: Namespace prefix gen on AnoExercicio is not "
                   "defined"},
        CasoHostil{"entidade_desconhecida.xml", "Código da Entidade do Audesp não Encontrada!!!"},
        CasoHostil{"entidade_de_outra.xml", "XML selecionado não pertence a Entidade selecionada!!!"},
        // Another prefix for the generico namespace is still the header.
        CasoHostil{"outro_prefixo.xml", "Arquivo XML não é referente ao Mês Selecionado!!!"},
        CasoHostil{"vazio.xml", "está vazio"}, CasoHostil{"binario.xml", "não é um arquivo de texto XML"},
        CasoHostil{"compactado.xml", "está compactado (gzip)"}, CasoHostil{"nao_existe.xml", "não existe"}));

// Files too big to keep in the repository, written for the test.
TEST(PreparacaoImportacao, LimitesDeTamanhoTextoEAtributos) {
    QTemporaryDir dir;
    struct Caso {
        const char* nome;
        QByteArray bytes;
        qint64 limite;
        const char* trecho;
    };
    const QByteArray inicio = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DetalheMovimentoMensal>";
    QByteArray atributos = "<?xml version=\"1.0\"?>\n<DetalheMovimentoMensal";
    for (int i = 0; i < 100000; ++i)
        atributos += " a" + QByteArray::number(i) + "=\"1\"";
    atributos += "/>";
    const Caso casos[] = {
        {"grande.xml", inicio + QByteArray(2000, ' ') + "</DetalheMovimentoMensal>", 1000,
         "limite de 1000 bytes"},
        // A text the schema takes (the exercise is a string in the test's
        // XSD), so that only its length refuses it.
        {"texto50mb.xml",
         inicio + "<Descritor><gen:AnoExercicio>" + QByteArray(50 * 1024 * 1024, 'x') +
             "</gen:AnoExercicio></Descritor></DetalheMovimentoMensal>",
         ConfiguracaoImportacao{}.limiteBytes, "um texto com mais de"},
        {"atributos.xml", atributos, ConfiguracaoImportacao{}.limiteBytes,
         "mais de 256 atributos num elemento"},
        {"profundo.xml",
         inicio + QByteArray(200 * 3, 'x').replace("xxx", "<a>") + "</DetalheMovimentoMensal>",
         ConfiguracaoImportacao{}.limiteBytes, "aninhados em mais de 128 níveis"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = dir.filePath(QLatin1String(c.nome));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        ConfiguracaoImportacao cfg = configuracaoPadrao();
        cfg.limiteBytes = c.limite;
        test::MapeamentoGravador m;
        const QString mensagem = carrega(caminho, escolhaPadrao(), cfg, m);
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.trecho))) << mensagem.toStdString();
        EXPECT_TRUE(m.chamadas.isEmpty());
    }
}

TEST(PreparacaoImportacao, ConfiguracaoDoAudespIni) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("AUDESP.INI"));
    EXPECT_EQ(ConfiguracaoImportacao::deAudespIni(ini).limiteBytes, qint64(1024) * 1024 * 1024);
    EXPECT_TRUE(ConfiguracaoImportacao::deAudespIni(ini).pastaXsd.isEmpty());
    IniFile f(ini);
    f.writeString(QStringLiteral("path"), QStringLiteral("xsdoficial"), QStringLiteral("C:\\AUDESP\\XSD\\"));
    f.writeString(QStringLiteral("IMPORTACAO"), QStringLiteral("LIMITEMB"), QStringLiteral("5"));
    ASSERT_TRUE(f.save());
    const ConfiguracaoImportacao c = ConfiguracaoImportacao::deAudespIni(ini);
    EXPECT_EQ(c.pastaXsd, QStringLiteral("/AUDESP/XSD/"));
    EXPECT_EQ(c.limiteBytes, qint64(5) * 1024 * 1024);
}

} // namespace
} // namespace voxa::importacao
