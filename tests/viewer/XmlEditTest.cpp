// The XML viewer's logic, headless: the XSD chosen for a schema reference,
// search next, the recent files, loading (never changing the file), the
// validation messages with the parser's line and cause, and the report view.
#include "viewer/XmlEdit.h"
#include "ViewerFiles.h"
#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/session/Globals.h"
#include "core/session/LayoutNames.h"
#include "core/session/RecentFiles.h"
#include "core/xmlload/SafeXml.h"
#include "viewer/BuscaTexto.h"
#include "viewer/EsquemasXml.h"
#include "viewer/RecentesXml.h"

#include <QCryptographicHash>

#include <QDateTime>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <deque>
#include <functional>

namespace voxa::tools {
namespace {

using test::escreverArquivo;

// Joins the whole document, line breaks included, by asking for the range from the default
// position to the end of the last line. The max keeps the last index at 0 if the text ever reports
// no lines.
QString textoCompleto(const TextoXml& t) {
    const int ultima = std::max(t.linhas() - 1, 0);
    return t.entre({}, {ultima, t.tamanhoLinha(ultima)});
}

// Feeds each schema reference through the lookup and compares the complete path. Folder and letter
// case of the reference carry no weight: bare names and a lower-case one resolve too, and the last
// check shows that a fragment, X_CONCILIA_Y, is enough to choose a kind.
TEST(EsquemasXml, ReferenciaEscolheOXsdDaPastaOficial) {
    // This year is the one expected in the paths: the reference that says 2016 still resolves to a
    // 2017 file.
    aplicarNomesLayout(QStringLiteral("2017"));
    struct Caso {
        const char* referencia;
        // A null pointer marks a reference of no known kind, for which the lookup has to return an
        // empty string.
        const char* caminho; // below the XSD folder
    };
    // Neighbouring names overlap, so the choice must prefer the more specific one: a reference
    // with CONTASCORRENTES_13 may not fall to the plain CONTASCORRENTES file. The balancos row
    // carries its own xsd/ level, so under the folder /xsd it expects
    // /xsd/xsd/balancos/AUDESP_BALANCOS_2018_A.XSD.
    const Caso casos[] = {
        {"../cadcontabeis/AUDESP_CADASTROSCONTABEIS_2017_A.XSD",
         "cadcontabeis/AUDESP_CADASTROSCONTABEIS_2017_A"},
        {"../dadoscontabeis/AUDESP_CONTASCORRENTES_13_2017_A.XSD",
         "dadoscontabeis/AUDESP_CONTASCORRENTES_13_2017_A"},
        {"../dadoscontabeis/AUDESP_CONTASCORRENTES_14_2017_A.XSD",
         "dadoscontabeis/AUDESP_CONTASCORRENTES_14_2017_A"},
        {"../dadoscontabeis/AUDESP_CONTASCORRENTES_2017_A.XSD",
         "dadoscontabeis/AUDESP_CONTASCORRENTES_2017_A"},
        {"../dadoscontabeis/AUDESP_CONTASCONTABEIS_13_2017_A.XSD",
         "dadoscontabeis/AUDESP_CONTASCONTABEIS_13_2017_A"},
        {"../dadoscontabeis/AUDESP_CONTASCONTABEIS_14_2017_A.XSD",
         "dadoscontabeis/AUDESP_CONTASCONTABEIS_14_2017_A"},
        {"../dadoscontabeis/audesp_contascontabeis_2016_a.xsd",
         "dadoscontabeis/AUDESP_CONTASCONTABEIS_2017_A"},
        {"AUDESP_CADASTRO_FUNDOS_INVESTIMENTO_2017_A.XSD",
         "fundosinvestimento/AUDESP_CADASTRO_FUNDOS_INVESTIMENTO_2017_A"},
        {"AUDESP_FUNDOS_INVESTIMENTO_2017_A.XSD", "fundosinvestimento/AUDESP_FUNDOS_INVESTIMENTO_2017_A"},
        {"AUDESP_LOA_INICIAL_2017_A.XSD", "pecasplanejamento/AUDESP_LOA_INICIAL_2017_A"},
        {"AUDESP_LDO_INICIAL_2017_A.XSD", "pecasplanejamento/AUDESP_LDO_INICIAL_2017_A"},
        {"AUDESP_PPA_INICIAL_2017_A.XSD", "pecasplanejamento/AUDESP_PPA_INICIAL_2017_A"},
        {"AUDESP_CADASTRO_PLANEJAMENTO_2017_A.XSD", "pecasplanejamento/AUDESP_CADASTRO_PLANEJAMENTO_2017_A"},
        {"AUDESP_PPA_ATUALIZADO_2017_A.XSD", "pecasplanejamento/AUDESP_PPA_ATUALIZADO_2017_A"},
        {"AUDESP_LDO_ATUALIZADA_2017_A.XSD", "pecasplanejamento/AUDESP_LDO_ATUALIZADA_2017_A"},
        {"AUDESP_LOA_ATUALIZADA_2017_A.XSD", "pecasplanejamento/AUDESP_LOA_ATUALIZADA_2017_A"},
        {"AUDESP_CONCILIACOESBANCARIASMENSAIS_2017_A.XSD",
         "conciliacoes/AUDESP_CONCILIACOESBANCARIASMENSAIS_2017_A"},
        {"AUDESP_BALANCOS_2018_A.XSD", "xsd/balancos/AUDESP_BALANCOS_2018_A"},
        {"AUDESP_CONTRATOSCONCESSAO_2017_A.XSD", "contratosconcessao/AUDESP_CONTRATOSCONCESSAO_2017_A"},
        {"AUDESP_PRECATORIOS_2017_A.XSD", "precatorios/AUDESP_PRECATORIOS_2017_A"},
        {"AUDESP4_LIC_REG_SIM_2017_A.XSD", "licitacao0/AUDESP4_LIC_REG_SIM_2017_A"},
        {"AUDESP4_LIC_REG_NAO1_2017_A.XSD", "licitacao1/AUDESP4_LIC_REG_NAO1_2017_A"},
        {"AUDESP4_LIC_REG_NAO2_2017_A.XSD", "licitacao2/AUDESP4_LIC_REG_NAO2_2017_A"},
        {"AUDESP4_LIC_REG_NAO3_2017_A.XSD", "licitacao3/AUDESP4_LIC_REG_NAO3_2017_A"},
        {"AUDESP4_AJUSTE_2017_A.XSD", "ajuste/AUDESP4_AJUSTE_2017_A"},
        {"AUDESP4_EMPENHO_2017_A.XSD", "empenho/AUDESP4_EMPENHO_2017_A"},
        {"AUDESP4_TERMOADITIVO_2017_A.XSD", "termoaditivo/AUDESP4_TERMOADITIVO_2017_A"},
        {"AUDESP4_EXIGENCIASOBRAS_2017_A.XSD", "exigenciasobras/AUDESP4_EXIGENCIASOBRAS_2017_A"},
        {"AUDESP4_EXECUCAO_2017_A.XSD", "execucao/AUDESP4_EXECUCAO_2017_A"},
        {"AUDESP4_DOCUMENTOFISCAL_2017_A.XSD", "documentofiscal/AUDESP4_DOCUMENTOFISCAL_2017_A"},
        {"AUDESP4_PAGAMENTO_2017_A.XSD", "pagamento/AUDESP4_PAGAMENTO_2017_A"},
        {"nada/QUALQUER.XSD", nullptr},
    };
    for (const Caso& c : casos) {
        const QString esperado =
            c.caminho ? QStringLiteral("/xsd/") + QLatin1String(c.caminho) + QStringLiteral(".XSD")
                      : QString();
        EXPECT_EQ(caminhoXsdCandidato(QString::fromLatin1(c.referencia), QStringLiteral("/xsd")), esperado)
            << c.referencia;
    }
    // 31 is also the number of rows above that resolve, each to a different file. A kind added to
    // the table fails here, a reminder to give it a row as well.
    EXPECT_EQ(tiposEsquema().size(), 31u);
    // A Windows folder as AUDESP.INI holds it.
    EXPECT_EQ(caminhoXsdCandidato(QStringLiteral("X_CONCILIA_Y"), QStringLiteral("C:\\AUDESP\\XSD")),
              QStringLiteral("/AUDESP/XSD/conciliacoes/AUDESP_CONCILIACOESBANCARIASMENSAIS_2017_A.XSD"));
}

// Positions are line and column, both counted from 0. The search runs forward from the start
// position and, with nothing left ahead, goes on from the top and says so in deuVolta.
TEST(BuscaTexto, DoCursorAdianteComVoltaAoInicio) {
    const TextoXml texto(QByteArray("<Conta>1</Conta><Conta>2</Conta>\n<x/>\n<conta>3</conta>"));
    struct Caso {
        const char* termo;
        PosicaoTexto inicio;
        // Empty when nothing may be found, which covers both an absent term and an empty one; an
        // empty term must not match everywhere.
        std::optional<PosicaoTexto> posicao;
        bool volta;
    };
    const Caso casos[] = {
        {"conta", {0, 0}, PosicaoTexto{0, 1}, false},   // the first line is searched
        {"conta", {0, 2}, PosicaoTexto{0, 10}, false},  // the closing tag on the same line
        {"CONTA", {0, 11}, PosicaoTexto{0, 17}, false}, // every match on a line
        {"conta", {2, 3}, PosicaoTexto{2, 10}, false},  // case-insensitive
        {"conta", {2, 11}, PosicaoTexto{0, 1}, true},   // past the last match: from the start
        {"x/", {0, 0}, PosicaoTexto{1, 1}, false},
        {"nada", {0, 0}, std::nullopt, false},
        {"", {0, 0}, std::nullopt, false},
    };
    for (const Caso& c : casos) {
        const auto a = buscarProximo(texto, QString::fromLatin1(c.termo), c.inicio);
        // Compares only whether there is a result, and stops the test on a difference, because the
        // lines below dereference both sides.
        ASSERT_EQ(bool(a), bool(c.posicao)) << c.termo;
        if (!a) continue;
        EXPECT_EQ(a->posicao, *c.posicao) << c.termo << " " << c.inicio.linha << "." << c.inicio.coluna;
        EXPECT_EQ(a->deuVolta, c.volta) << c.termo;
    }
    // A match deep in one long line, found by parts.
    QByteArray longa(3 * 1024 * 1024, 'a');
    // Overwrites four bytes and so keeps the length at 3 MiB. In ISO-8859-1 each byte is one
    // character, which lets the byte offset serve as the column below. The search term is in
    // capitals, so É and é must match as well as the plain letters.
    longa.replace(2 * 1024 * 1024 - 2, 4, "Jos\xE9");
    const TextoXml umaLinha("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>" + longa + "</a>");
    const auto a = buscarProximo(umaLinha, QStringLiteral("JOSÉ"), {});
    ASSERT_TRUE(a);
    // The 46 is what precedes the run of letters on the same line: 43 characters of XML
    // declaration and 3 of <a>. The match is therefore at column 2097196.
    EXPECT_EQ(a->posicao, (PosicaoTexto{0, 2 * 1024 * 1024 - 2 + 46}));
}

// Checks that the line count, the length of a line, a piece of a line and the whole line agree
// with each other for each kind of line break and encoding, since callers mix these calls.
TEST(TextoXml, LinhasDecodificadasSoQuandoPedidas) {
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QStringList linhas;
    };
    // A break at the very end opens one more, empty line, as the CR LF case shows. The UTF-16
    // bytes hold zeros, so their size, 20, is given: 2 for the mark and 2 for each of the 9
    // characters. Without it the literal would end at the first zero.
    const Caso casos[] = {
        {"LF", "<a>\n<b/>\n</a>", {"<a>", "<b/>", "</a>"}},
        {"CR LF and a last line break", "<a>\r\n<b/>\r\n</a>\r\n", {"<a>", "<b/>", "</a>", ""}},
        {"CR alone", "<a>\r<b/>\r</a>", {"<a>", "<b/>", "</a>"}},
        {"ISO-8859-1 as declared",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>Jos\xE9</a>",
         {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<a>José</a>"}},
        {"UTF-8", "<a>Jos\xC3\xA9</a>", {"<a>José</a>"}},
        {"not UTF-8: Windows-1252", "<a>\x93Jos\xE9\x94</a>", {"<a>\u201CJosé\u201D</a>"}},
        {"UTF-8 mark", "\xEF\xBB\xBF<a>\xC3\xA9</a>", {"<a>é</a>"}},
        {"UTF-16 with its mark", QByteArray("\xFF\xFE<\0a\0>\0\n\0\xE9\0<\0/\0a\0>\0", 20), {"<a>", "é</a>"}},
    };
    for (const Caso& c : casos) {
        const TextoXml t(c.bytes);
        QStringList linhas;
        for (int i = 0; i < t.linhas(); ++i) {
            linhas << t.linha(i);
            // The length is asked for on its own and must count decoded characters, not bytes:
            // Jos\xC3\xA9 is 5 bytes but 4 characters.
            EXPECT_EQ(t.tamanhoLinha(i), t.linha(i).size()) << c.nome;
            // The piece has to behave like QString::mid on short lines too: on the empty last line
            // of the CR LF case it is empty, not an error.
            EXPECT_EQ(t.trecho(i, 1, 3), t.linha(i).mid(1, 3)) << c.nome;
        }
        EXPECT_EQ(linhas, c.linhas) << c.nome;
    }
    // A long UTF-8 line is cut by characters, not bytes.
    const QByteArray longa = "<a>" + QByteArray(100000, 'x') + "\xC3\xA9\xF0\x9F\x98\x80z</a>";
    const TextoXml t(longa);
    // Lengths are in QChar units: é takes 1 for its 2 bytes, and the emoji 2, a surrogate pair,
    // for its 4 bytes. The line is 100011 units long against 100014 bytes.
    EXPECT_EQ(t.tamanhoLinha(0), 3 + 100000 + 1 + 2 + 1 + 4);
    // Column 100002 is the last x, because <a> fills columns 0 to 2. The six units are then x, é,
    // the two halves of the emoji, z and <.
    EXPECT_EQ(t.trecho(0, 100002, 6), QStringLiteral("xé\U0001F600z<"));
    // The end position is exclusive: from 100003 to 100004 is one character.
    EXPECT_EQ(t.entre({0, 100003}, {0, 100004}), QStringLiteral("é"));
    // The index is small beside the bytes it shares.
    QByteArray grande;
    // Each line is 44 bytes, 4400000 in all, and the break after the last one adds an empty line,
    // hence 100001 lines.
    for (int i = 0; i < 100000; ++i)
        grande += "  <ContaContabil>111110100</ContaContabil>\r\n";
    const TextoXml g(grande);
    EXPECT_EQ(g.linhas(), 100001);
    // An eighth of the bytes is 550000, about 5.5 for each line. An index with a full 8-byte
    // offset per line would need some 800000 and fail here.
    EXPECT_LE(g.memoriaPropria(), grande.size() / 8);
}

// The list file holds paths with the time each was saved; reading it gives them newest first,
// without those that have since disappeared.
TEST(RecentesXml, SoOsSeisMaisNovosQueAindaExistem) {
    QTemporaryDir dir;
    const QString lista = dir.filePath(QStringLiteral("ARQAUDESPRECENTE.XML"));
    EXPECT_TRUE(recentesExistentes(lista).isEmpty()); // no list: empty

    const QDateTime base(QDate(2024, 3, 1), QTime(10, 0));
    QStringList esperados;
    // The files are one minute apart, so A7 is the newest and the expected order is that of
    // falling numbers.
    for (int i = 0; i < 8; ++i) {
        const QString arquivo = escreverArquivo(dir.filePath(QStringLiteral("A%1.XML").arg(i)), "<a/>");
        gravarRecente(lista, arquivo, base.addSecs(60 * i));
    }
    // Two of the newest were deleted since.
    QFile::remove(dir.filePath(QStringLiteral("A7.XML")));
    // Missing files have to be dropped before the list is cut to six. Cutting first would keep A7
    // to A2, and the two deletions would then leave four entries instead of six.
    QFile::remove(dir.filePath(QStringLiteral("A5.XML")));
    for (int i : {6, 4, 3, 2, 1, 0})
        esperados << dir.filePath(QStringLiteral("A%1.XML").arg(i));
    EXPECT_EQ(recentesExistentes(lista), esperados);

    // A file saved again moves to the top.
    gravarRecente(lista, dir.filePath(QStringLiteral("A0.XML")), base.addSecs(3600));
    // An hour after the base is later than any of the first entries, the last of which was at
    // seven minutes. value(0) gives an empty string on an empty list, so a failure shows as a
    // mismatch rather than a crash.
    EXPECT_EQ(recentesExistentes(lista).value(0), dir.filePath(QStringLiteral("A0.XML")));
}

// Records what the viewer asks of its window and answers from queues.
class JanelaFalsa : public XmlEditJanela {
public:
    // Answers queued by a test, taken from the front, one for each question. A question that finds
    // its queue empty is answered as if the user had cancelled.
    std::deque<QString> arquivos, pastas;
    std::deque<AgrupamentoContasCorrentes> agrupamentos;
    // The questions in the order asked: "pasta", "agrupamento", or "arquivo:" followed by the
    // filter, a colon and the starting folder. Tests match the beginning and the end of these
    // strings, so the format has to stay.
    QStringList pedidos;
    std::vector<RelatorioXmlMontado> impressos;
    // Line and column of each jump the viewer asked for, counted from 1 as in the parser's
    // messages.
    std::vector<std::pair<int, int>> posicoes;
    int carregados = 0;

    // The request is noted before the answer is taken, so a cancelled question is still seen by
    // the tests.
    QString escolherArquivo(const QString& pasta, const QString& filtro) override {
        pedidos << QStringLiteral("arquivo:") + filtro + QStringLiteral(":") + pasta;
        return proximo(arquivos);
    }
    QString escolherPasta() override {
        pedidos << QStringLiteral("pasta");
        return proximo(pastas);
    }
    // Runs while the grouping question is open, as a user could act then.
    std::function<void()> duranteAPergunta;
    AgrupamentoContasCorrentes perguntarAgrupamento() override {
        pedidos << QStringLiteral("agrupamento");
        // The hook runs before the answer is handed back, so the viewer continues with whatever
        // the hook changed, such as a file deleted in the meantime.
        if (duranteAPergunta) duranteAPergunta();
        // With no answer queued the report is cancelled; a test that expects a contascorrentes
        // report has to queue a grouping first.
        if (agrupamentos.empty()) return AgrupamentoContasCorrentes::Cancelar;
        const auto a = agrupamentos.front();
        agrupamentos.pop_front();
        return a;
    }
    // Keeps a copy of the assembled report, so its layout and lines can be examined after the
    // call. The header and the third argument are not recorded.
    void imprimir(const RelatorioXmlMontado& r, const CabecalhoRelatorioXml&, const QString&) override {
        impressos.push_back(r);
    }
    void posicionar(int linha, int coluna) override { posicoes.emplace_back(linha, coluna); }
    void documentoCarregado() override { ++carregados; }

private:
    // The front is read before it is popped; calling front on an empty deque is undefined, hence
    // the early return of a null string.
    static QString proximo(std::deque<QString>& q) {
        if (q.empty()) return {};
        QString s = q.front();
        q.pop_front();
        return s;
    }
};

// Gives each test its own temporary folder with an AUDESP.INI, two schemas and a ready
// configuration. A test changes config, or the INI, before it builds its XmlEdit from them, and
// then reads the outcome from janela and dialogs.
class Visualizador : public ::testing::Test {
protected:
    void SetUp() override {
        aplicarNomesLayout(QStringLiteral("2017"));
        // Ends with a slash, so paths are made by plain concatenation throughout the tests.
        raiz = dir.path() + QLatin1Char('/');
        ini = raiz + QStringLiteral("AUDESP.INI");
        IniFile i(ini);
        i.writeString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL"), raiz + QStringLiteral("xsd"));
        // The output folder is stored under the section of the CNPJ with the year in the key. It
        // must match config.cnpj and config.ano below, and it returns as the starting folder when
        // the viewer asks for a file.
        i.writeString(QStringLiteral("12.345.678/0001-90"), QStringLiteral("DIR2017"),
                      raiz + QStringLiteral("saida"));
        i.save();
        // The closing-month schema accepts the test documents; the plain
        // one accepts nothing of them, so a wrong choice shows.
        escreverArquivo(raiz + QStringLiteral("xsd/dadoscontabeis/AUDESP_CONTASCORRENTES_13_2017_A.XSD"),
                        test::kXsdTeste);
        // Renaming the element it declares makes this schema refuse the Conta elements that the
        // test documents carry.
        escreverArquivo(raiz + QStringLiteral("xsd/dadoscontabeis/AUDESP_CONTASCORRENTES_2017_A.XSD"),
                        QByteArray(test::kXsdTeste).replace("name=\"Conta\"", "name=\"Outra\""));
        config.audespIni = ini;
        config.cnpj = QStringLiteral("12.345.678/0001-90");
        config.ano = QStringLiteral("2017");
        config.cabecalho = [] {
            return CabecalhoRelatorioXml{QStringLiteral("PREFEITURA"), QString(), QString()};
        };
    }

    // Writes a document under the test folder and returns its full path; the name may include a
    // subfolder.
    QString doc(const QString& nome, const QByteArray& bytes) { return escreverArquivo(raiz + nome, bytes); }
    // Texts of the message boxes so far, oldest first. They add up over a test, so a test calls
    // dialogs.clear() before it counts the next ones.
    QStringList mensagens() const { return dialogs.texts(); }

    QTemporaryDir dir;
    QString raiz, ini;
    XmlEditConfig config;
    JanelaFalsa janela;
    // Never passed to XmlEdit: by existing it receives the boxes that would otherwise open on
    // screen.
    ScriptedDialogs dialogs;
};

// Seen from docs/, this relative path leads to dadoscontabeis beside the xsd folder, not inside
// it. Validation can succeed only if the name is used to choose the kind and the file comes from
// the official folder.
const QByteArray kRef13 = "../dadoscontabeis/AUDESP_CONTASCORRENTES_13_2017_A.XSD";

TEST_F(Visualizador, CarregarNaoAlteraOArquivoEMostraOEstado) {
    XmlEdit v(config, janela);
    const QString valido =
        doc(QStringLiteral("docs/valido.xml"), test::documentoTeste(kRef13, "<Conta>111110100</Conta>\n"));
    const QFileInfo antes(valido);
    ASSERT_TRUE(v.carregar(valido));
    EXPECT_EQ(v.estadoParse(), QStringLiteral("OK"));
    EXPECT_TRUE(v.detalheParse().isEmpty());
    EXPECT_TRUE(textoCompleto(v.texto()).contains(QStringLiteral("<Conta>111110100</Conta>")));
    EXPECT_EQ(QFileInfo(valido).lastModified(), antes.lastModified());
    EXPECT_EQ(janela.carregados, 1);

    const QString ruim = doc(QStringLiteral("docs/ruim.xml"), "<a>\n  <b>x</b>\n  <c>y</d>\n</a>\n");
    ASSERT_TRUE(v.carregar(ruim)); // a malformed file still shows
    EXPECT_EQ(v.estadoParse(), QStringLiteral("Error in: 3.11"));
    EXPECT_TRUE(v.detalheParse().startsWith(QStringLiteral("<c>y</d>: "))) << v.detalheParse().toStdString();
    EXPECT_FALSE(v.bemFormado());
    EXPECT_TRUE(dialogs.shown().empty()); // the check never opens a box

    // No name and a name that does not exist both return false, each with its own message. The
    // comparison is of the full list, so an extra box would fail too.
    EXPECT_FALSE(v.carregar(QString()));
    EXPECT_FALSE(v.carregar(raiz + QStringLiteral("falta.xml")));
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Especifique o arquivo a ser aberto!"),
                           QStringLiteral("O Arquivo \"") + raiz +
                               QStringLiteral("falta.xml\" não existe ou não foi encontrado no caminho "
                                              "especificado!")}));
    // The numbers are shown as given; whoever calls it with positions counted from 0 has to add
    // one first.
    EXPECT_EQ(XmlEdit::textoPosicao(12, 40), QStringLiteral("Pos: 12.40"));
}

// The parse check's panels and "Validar"'s box give the parser's own reason
// for the first fault of the file, in Portuguese, at its line and column.
TEST_F(Visualizador, RazaoDoArquivoVazioCortadoBinarioOuComSobra) {
    struct Caso {
        const char* nome;
        QByteArray bytes;
        const char* estado; // panel 1
        const char* causa;  // after "CAUSA DO ERRO:"
    };
    // The column is left open, as in "Error in: 3.", where only the line matters. The binary case
    // states its size, 16, because the bytes contain zeros that would cut the literal short.
    const Caso casos[] = {
        {"vazio", "", "Error in: 1.1", "Linha 1: o documento está vazio"},
        {"cortado", "<a>\n  <b>x</b>\n  <c>y", "Error in: 3.",
         "Linha 3: o arquivo termina dentro do elemento c, aberto na linha 3 e nunca fechado"},
        {"binário", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Error in: 1.",
         "Linha 1: o documento não começa por um elemento ('<' não encontrado)"},
        {"byte depois da raiz", "<a>\n  <b>x</b>\n</a>\nx", "Error in: 4.",
         "Linha 4: há conteúdo depois do fim do elemento raiz"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The boxes are kept by the fixture, not by the viewer, so without this the count of one
        // below would fail from the second case on.
        dialogs.clear();
        XmlEdit v(config, janela);
        const QString arquivo =
            doc(QStringLiteral("docs/") + QString::fromUtf8(c.nome) + QStringLiteral(".xml"), c.bytes);
        ASSERT_TRUE(v.carregar(arquivo));
        EXPECT_TRUE(v.estadoParse().startsWith(QLatin1String(c.estado))) << v.estadoParse().toStdString();
        // The accents need UTF-8 decoding. Further down, the text after the first colon and its
        // space is used: "Linha 1: o documento está vazio" becomes "o documento está vazio". Case
        // is ignored there because the panel may start the sentence with a capital.
        const QString causa = QString::fromUtf8(c.causa);
        // The panel's reason: the sentence without its line, which panel 1 gives.
        EXPECT_TRUE(v.detalheParse().contains(causa.mid(causa.indexOf(u':') + 2), Qt::CaseInsensitive))
            << v.detalheParse().toStdString();
        EXPECT_TRUE(dialogs.shown().empty());
        v.validar(arquivo);
        ASSERT_EQ(mensagens().size(), 1);
        EXPECT_TRUE(mensagens().front().contains(QStringLiteral("CAUSA DO ERRO:") + causa))
            << mensagens().front().toStdString();
    }
}

// Both documents name the month 13 schema. The first is validated without being loaded, which
// shows that validar works from the path alone.
TEST_F(Visualizador, ValidaContraOXsdDoTipoNaPastaOficial) {
    XmlEdit v(config, janela);
    const QString valido =
        doc(QStringLiteral("docs/valido.xml"), test::documentoTeste(kRef13, "<Conta>111110100</Conta>\n"));
    v.validar(valido);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Arquivo validado!")});

    dialogs.clear();
    const QString invalido =
        doc(QStringLiteral("docs/invalido.xml"),
            test::documentoTeste(kRef13, "<Conta>111110100</Conta>\n<Conta>12X</Conta>\n"));
    v.carregar(invalido);
    v.validar(invalido);
    ASSERT_EQ(mensagens().size(), 1);
    const QString m = mensagens().front();
    EXPECT_TRUE(m.startsWith(QStringLiteral("Arquivo inválido! \rLINHA:5\r"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("CAUSA DO ERRO:"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("12X"))) << m.toStdString();
    // One jump after two validations: the valid document did not move the cursor, and the invalid
    // one moved it once, to the line in the message.
    ASSERT_EQ(janela.posicoes.size(), 1u);
    EXPECT_EQ(janela.posicoes[0].first, 5);
}

// The files opened in a folder while it is watched (inotify).
class AberturasNaPasta {
public:
    // Non-blocking mode is what lets nomes() finish: with no events left the read fails at once
    // instead of waiting.
    explicit AberturasNaPasta(const QString& pasta)
        : fd_(inotify_init1(IN_NONBLOCK)) {
        // A watch on a folder reports the files directly in it, with their names, but nothing from
        // its subfolders. Each folder of interest needs its own object.
        if (fd_ >= 0) inotify_add_watch(fd_, QFile::encodeName(pasta).constData(), IN_OPEN);
    }
    ~AberturasNaPasta() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ativo() const { return fd_ >= 0; }
    // Takes the events waiting in the queue, so a second call returns only what was opened after
    // the first. A file opened several times may appear several times.
    QStringList nomes() {
        QStringList r;
        // The kernel writes whole event records into this buffer, which are then read in place, so
        // it needs the alignment of the record type.
        alignas(inotify_event) char buf[8192];
        for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;)
            for (char* p = buf; p < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                // Events about the watched folder itself have no name and are skipped.
                if (e->len > 0) r << QFile::decodeName(e->name);
                // Records vary in size: len counts the name with its padding, and the next record
                // starts right after it.
                p += sizeof(inotify_event) + e->len;
            }
        return r;
    }

private:
    // Negative when inotify could not be started; ativo() tells the test so, and the destructor
    // then has nothing to close.
    int fd_;
};

TEST_F(Visualizador, SoOXsdDaPastaOficialContaNuncaOQueODocumentoNomeia) {
    // Beside the document, a lax schema under the name its reference gives
    // (accepting any content, and including another file), and one of no
    // AUDESP kind: neither is ever opened; the folder's strict XSD decides.
    const QByteArray laxo =
        "<?xml version=\"1.0\"?>\n"
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:teste\">\n"
        "  <xs:include schemaLocation=\"armadilha.xsd\"/>\n"
        "  <xs:element name=\"Doc\"><xs:complexType><xs:sequence>"
        "<xs:any processContents=\"skip\" maxOccurs=\"unbounded\"/>"
        "</xs:sequence></xs:complexType></xs:element>\n</xs:schema>\n";
    const QString pastaDocs = raiz + QStringLiteral("docs/");
    // This is exactly where ../dadoscontabeis/ leads from docs/, so following the reference as a
    // path would find the lax schema and accept the document.
    escreverArquivo(raiz + QStringLiteral("dadoscontabeis/AUDESP_CONTASCORRENTES_13_2017_A.XSD"), laxo);
    escreverArquivo(
        pastaDocs + QStringLiteral("armadilha.xsd"),
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:teste\"/>");
    escreverArquivo(pastaDocs + QStringLiteral("LOCAL.XSD"), laxo);
    const QString invalido =
        doc(QStringLiteral("docs/invalido.xml"), test::documentoTeste(kRef13, "<Conta>12X</Conta>\n"));
    const QString outro =
        doc(QStringLiteral("docs/outro.xml"), test::documentoTeste("LOCAL.XSD", "<Conta>12X</Conta>\n"));
    // The current folder belongs to the whole process, so it is restored before the checks; a
    // failed ASSERT would otherwise leave the later tests in a folder about to be deleted.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(pastaDocs); // a relative name would be found from here too

    // The watches start after the files are written, so the opens made by the setup are not
    // counted.
    AberturasNaPasta docs(pastaDocs);
    AberturasNaPasta acima(raiz + QStringLiteral("dadoscontabeis"));
    ASSERT_TRUE(docs.ativo() && acima.ativo());
    XmlEdit v(config, janela);
    v.validar(invalido);
    v.validar(outro);
    QDir::setCurrent(antes);

    ASSERT_EQ(mensagens().size(), 2);
    EXPECT_TRUE(mensagens()[0].startsWith(QStringLiteral("Arquivo inválido! \rLINHA:4\r")))
        << mensagens()[0].toStdString();
    // LOCAL.XSD exists beside the document and would accept it, but its name fits no known kind,
    // so the message says that instead of a result.
    EXPECT_TRUE(mensagens()[1].contains(QStringLiteral("não é de um tipo de arquivo do AUDESP")))
        << mensagens()[1].toStdString();
    // Neither validation asked the user for a file or folder.
    EXPECT_TRUE(janela.pedidos.isEmpty());
    const QStringList abertos = docs.nomes() + acima.nomes();
    // Compared as sets because a document may be opened more than once. Only the two documents may
    // appear: LOCAL.XSD, armadilha.xsd or anything from dadoscontabeis would be an extra name. The
    // strict schema lies under xsd/, which is not watched.
    EXPECT_EQ(QSet<QString>(abertos.begin(), abertos.end()),
              (QSet<QString>{QStringLiteral("invalido.xml"), QStringLiteral("outro.xml")}));
}

// Follows a document from no reference at all, through a known kind whose schema file is absent,
// to a schema picked by hand. Only the last may be reported as validated.
TEST_F(Visualizador, SemEsquemaSoDizQueEstaBemFormado) {
    XmlEdit v(config, janela);
    const QString semRef =
        doc(QStringLiteral("docs/semref.xml"), "<Doc xmlns=\"urn:teste\"><Conta>1</Conta></Doc>");
    v.validar(semRef);
    ASSERT_EQ(mensagens().size(), 1);
    // Being well formed is not being valid, so the message for a validated file must not appear
    // here.
    EXPECT_NE(mensagens().front(), QStringLiteral("Arquivo validado!"));
    EXPECT_TRUE(mensagens().front().contains(QStringLiteral("bem formado")))
        << mensagens().front().toStdString();
    EXPECT_TRUE(mensagens().front().contains(QStringLiteral("nenhum esquema foi aplicado")));

    // The kind's XSD is missing and none is chosen: the same, after asking.
    dialogs.clear();
    const QString semXsd = doc(QStringLiteral("docs/cadastros.xml"),
                               test::documentoTeste("../cadcontabeis/AUDESP_CADASTROSCONTABEIS_2017_A.XSD",
                                                    "<Conta>111110100</Conta>\n"));
    v.validar(semXsd);
    // First the box naming the full path that was looked for, then, as the file question finds its
    // queue empty and counts as cancelled, the result without a schema.
    ASSERT_EQ(mensagens().size(), 2);
    EXPECT_EQ(mensagens()[0], QStringLiteral("Localize o arquivo ") + raiz +
                                  QStringLiteral("xsd/cadcontabeis/AUDESP_CADASTROSCONTABEIS_2017_A.XSD"));
    EXPECT_TRUE(mensagens()[1].contains(QStringLiteral("nenhum esquema foi aplicado")));
    // A single question in the whole test so far: the document without a reference caused none.
    ASSERT_EQ(janela.pedidos.size(), 1);
    EXPECT_TRUE(janela.pedidos[0].startsWith(QStringLiteral("arquivo:*.XSD")));

    // A chosen XSD is used.
    dialogs.clear();
    // The chosen file is of another kind than the reference names, yet it is applied: a choice
    // made by the user is taken as it is.
    janela.arquivos.push_back(raiz +
                              QStringLiteral("xsd/dadoscontabeis/AUDESP_CONTASCORRENTES_13_2017_A.XSD"));
    v.validar(semXsd);
    // The box asking to locate the file comes first again, so only the last message is the result.
    EXPECT_EQ(mensagens().back(), QStringLiteral("Arquivo validado!"));
}

TEST_F(Visualizador, MalFormadoOuComDoctypeDizOndeEPorque) {
    XmlEdit v(config, janela);
    const QString ruim = doc(QStringLiteral("docs/ruim.xml"), "<a>\n  <b>x</b>\n  <c>y</d>\n</a>\n");
    v.validar(ruim);
    ASSERT_EQ(mensagens().size(), 1);
    // The same fault and position that the panel shows as 3.11, here worded for the message box.
    EXPECT_TRUE(
        mensagens().front().startsWith(QStringLiteral("Arquivo inválido! \rLINHA:3\rCARACTER NA POSIÇÃO:11")))
        << mensagens().front().toStdString();
    ASSERT_EQ(janela.posicoes.size(), 1u);
    EXPECT_EQ(janela.posicoes[0], std::make_pair(3, 11));

    dialogs.clear();
    // Well formed, with an entity declared in the document itself. The answer must name the
    // DOCTYPE rather than pass it over.
    const QByteArray bytes = "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>";
    const QString comDoctype = doc(QStringLiteral("docs/doctype.xml"), bytes);
    v.validar(comDoctype);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().front().contains(QStringLiteral("DOCTYPE")));
    QFile f(comDoctype);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are compared to show that validation did not strip the DOCTYPE or rewrite the file
    // in any other way.
    EXPECT_EQ(f.readAll(), bytes);
}

// The folder comes from XSDOFICIAL in the INI. When that folder does not exist the viewer says so,
// asks for one and writes the answer back.
TEST_F(Visualizador, PastaDosXsdPedidaEGuardadaQuandoFalta) {
    IniFile i(ini);
    i.writeString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL"), raiz + QStringLiteral("nao-existe"));
    i.save();
    janela.pastas.push_back(raiz + QStringLiteral("xsd"));
    XmlEdit v(config, janela);
    EXPECT_EQ(v.pastaXsd(), raiz + QStringLiteral("xsd"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Indique a pasta se encontram os XSDs audesp está instalado!")});
    // Read through a new IniFile, so the value has to be on disk and not just in the viewer's
    // memory.
    EXPECT_EQ(IniFile(ini).readString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL")),
              raiz + QStringLiteral("xsd"));
    dialogs.clear();
    EXPECT_EQ(v.pastaXsd(), raiz + QStringLiteral("xsd")); // asked once
    EXPECT_TRUE(dialogs.shown().empty());

    // Without AUDESP.INI there is no folder and nothing is asked.
    QFile::remove(ini);
    // The same viewer found the folder a moment ago, so an empty answer means the INI is looked at
    // again on each call.
    EXPECT_TRUE(v.pastaXsd().isEmpty());
    // Still the one question from the first call; neither the second call nor the missing INI
    // added another.
    EXPECT_EQ(janela.pedidos.size(), 1);
}

// Takes one viewer through the kinds of file in turn. The layout follows from the kind, and the
// rows land in the shared qrb, which each report leaves behind for the next.
TEST_F(Visualizador, RelatorioDosDadosPorTipoDeArquivo) {
    DadosRelatorioXml qrb;
    // Set before the viewer is built, as the configuration is handed over at construction. The
    // test keeps ownership of the rows and reads them after each report.
    config.qrb = &qrb;
    XmlEdit v(config, janela);
    // Works on copies so that the reference files stay untouched and can be deleted by a test.
    // QFile::copy does not overwrite, so each copy needs a new name.
    const auto copia = [&](const char* golden, const QString& nome) {
        QFile::copy(test::goldenMensal(golden), raiz + nome);
        return raiz + nome;
    };
    const QString cc = copia("contascorrentes_05.xml", QStringLiteral("cc.xml"));

    // Cancel prints nothing and leaves the rows alone.
    qrb.anexar(LinhaRelatorioXml{.TAG = QStringLiteral("ANTERIOR")});
    v.visualizarDados(cc);
    // No grouping was queued, so the question was answered with Cancelar.
    EXPECT_TRUE(janela.impressos.empty());
    ASSERT_EQ(qrb.linhas().size(), 1u);
    EXPECT_EQ(qrb.linhas()[0].TAG, QStringLiteral("ANTERIOR"));

    // One answer for each of the two calls below; the same file gives a different layout by
    // account and by tag.
    janela.agrupamentos = {AgrupamentoContasCorrentes::Conta, AgrupamentoContasCorrentes::Tag};
    v.visualizarDados(cc);
    v.visualizarDados(cc);
    ASSERT_EQ(janela.impressos.size(), 2u);
    EXPECT_EQ(janela.impressos[0].layout, LayoutRelatorioXml::RELATORIO_CONTA);
    EXPECT_EQ(janela.impressos[1].layout, LayoutRelatorioXml::RELATORIO_TAG);
    EXPECT_EQ(qrb.linhas().size(), 65u);
    // The sort order is left by the last report, the one grouped by tag.
    EXPECT_EQ(qrb.IndexFieldNames, QStringLiteral("TAG;CAMPOS;CORRENTE"));

    // A file taken away while the question is open is not reported from memory.
    const QString sumido = copia("contascorrentes_05.xml", QStringLiteral("sumido.xml"));
    janela.agrupamentos = {AgrupamentoContasCorrentes::Conta};
    // Deletes the file after the viewer has accepted its path and before it receives the grouping.
    janela.duranteAPergunta = [&] { QFile::remove(sumido); };
    dialogs.clear();
    v.visualizarDados(sumido);
    // Removes the hook, so that later questions in this test have no side effect.
    janela.duranteAPergunta = nullptr;
    EXPECT_EQ(janela.impressos.size(), 2u);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Arquivo não encontrado ") + sumido + QStringLiteral("!")});

    const QString bal = copia("balancete_05.xml", QStringLiteral("bal.xml"));
    v.visualizarDados(bal);
    // The grouping queue is empty, which would cancel a report that depended on it. The balancete
    // prints all the same.
    ASSERT_EQ(janela.impressos.size(), 3u);
    EXPECT_EQ(janela.impressos[2].layout, LayoutRelatorioXml::CONTA_CONTABIL);
    EXPECT_EQ(janela.impressos[2].linhas.size(), 3u); // two balances and the total
    EXPECT_FALSE(qrb.filtroSaldoAtual);               // filter only while printing
    EXPECT_EQ(qrb.IndexFieldNames, QStringLiteral("CONTA"));

    // Planning: the piece comes from the path, not from the reference.
    const QString plan =
        doc(QStringLiteral("AUDESP_LOA_MES_2017.xml"),
            "<LOAInicial xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:noNamespaceSchemaLocation=\"AUDESP_LDO_MES_2017_A.XSD\"><LOAInicial><Acao><Codigo>1"
            "</Codigo></Acao></LOAInicial></LOAInicial>");
    v.visualizarDados(plan);
    ASSERT_EQ(janela.impressos.size(), 4u);
    EXPECT_EQ(janela.impressos[3].layout, LayoutRelatorioXml::PLANEJAMENTO);
    // The file name says LOA and the reference LDO; the title must follow the name.
    EXPECT_EQ(janela.impressos[3].subtitulo, QStringLiteral("LOA ATUAL"));

    // The updated pieces: their reference names the kind, the file's name the piece.
    struct Atualizada {
        const char* arquivo;
        const char* raiz;
        const char* esquema;
        const char* peca;
    };
    // The root element, the schema and the file name do not share one spelling, as with
    // LDO_ATUALIZADO in the name and LDO_ATUALIZADA in the schema, so the piece must be recognised
    // in either form.
    const Atualizada atualizadas[] = {
        {"AUDESP_PPA_ATUALIZADO_2017_02QUAD_A.XML", "PPAAtualizado", "AUDESP_PPA_ATUALIZADO_2017_A.XSD",
         "PPA ATUAL"},
        {"AUDESP_LDO_ATUALIZADO_2017_02QUAD_A.XML", "LDOAtualizada", "AUDESP_LDO_ATUALIZADA_2017_A.XSD",
         "LDO ATUAL"},
        {"AUDESP_LOA_ATUALIZADO_2017_01QUAD_A.XML", "LOAAtualizada", "AUDESP_LOA_ATUALIZADA_2017_A.XSD",
         "LOA ATUAL"},
    };
    for (const Atualizada& a : atualizadas) {
        const QByteArray raizXml(a.raiz);
        const QString arquivo =
            doc(QString::fromLatin1(a.arquivo),
                "<" + raizXml +
                    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                    "xsi:schemaLocation=\"urn:plan ../pecasplanejamento/" +
                    a.esquema + "\"><Programa><Codigo>7</Codigo></Programa></" + raizXml + ">");
        const std::size_t antes = janela.impressos.size();
        v.visualizarDados(arquivo);
        ASSERT_EQ(janela.impressos.size(), antes + 1)
            << a.arquivo << " " << mensagens().join(' ').toStdString();
        EXPECT_EQ(janela.impressos.back().layout, LayoutRelatorioXml::PLANEJAMENTO);
        EXPECT_EQ(janela.impressos.back().subtitulo, QLatin1String(a.peca));
        // One row after several reports shows that each report replaces the rows of the one before
        // instead of adding to them.
        ASSERT_EQ(qrb.linhas().size(), 1u) << a.arquivo;
        EXPECT_EQ(qrb.linhas()[0].TAG, QStringLiteral("Programa"));
    }

    dialogs.clear();
    const QString conc =
        doc(QStringLiteral("conc.xml"),
            "<X xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:noNamespaceSchemaLocation=\"AUDESP_CONCILIACOESBANCARIASMENSAIS_2017_A.XSD\"/>");
    v.visualizarDados(conc);
    // The kind is known and can be validated, but it has no report, so the file is refused by its
    // path.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("O arquivo ") + conc + QStringLiteral(" não é do tipo esperado!")});

    dialogs.clear();
    // A path that does not exist is treated like no path: the viewer asks for a file, starting in
    // the output folder of the CNPJ and year, and gives this message when none is chosen.
    v.visualizarDados(raiz + QStringLiteral("falta.xml"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Informe qual xml você deseja visualizar!")});
    EXPECT_TRUE(janela.pedidos.back().startsWith(QStringLiteral("arquivo:XML")));
    EXPECT_TRUE(janela.pedidos.back().endsWith(raiz + QStringLiteral("saida/")) ||
                janela.pedidos.back().endsWith(raiz + QStringLiteral("saida")))
        << janela.pedidos.back().toStdString();
}

TEST_F(Visualizador, RelatorioDoMes14ComOsSeusRegistros) {
    // The closing months name their elements "_13"/"_14" (the records'
    // parent "ContasCorrentes_14"): the report reads them as the plain ones.
    DadosRelatorioXml qrb;
    config.qrb = &qrb;
    XmlEdit v(config, janela);
    const QString cc14 = raiz + QStringLiteral("cc14.xml");
    ASSERT_TRUE(QFile::copy(test::goldenMensal("contascorrentes_14.xml"), cc14));
    // Counts the records straight from the XML, apart from the report code, so the expected number
    // does not depend on what is being tested.
    const xmlload::XmlDocument d = xmlload::XmlDocument::load(cc14);
    std::size_t registros = 0;
    // The records are the element children of each ContasCorrentes_14 directly under the root.
    // Text nodes, such as the indentation, are siblings too and are left out by the type check.
    for (const xmlNode* n = d.root()->children; n; n = n->next)
        if (xmlload::localName(n) == QStringLiteral("ContasCorrentes_14"))
            for (const xmlNode* r = n->children; r; r = r->next)
                registros += r->type == XML_ELEMENT_NODE;
    // Without a fair number of records the comparisons below could pass on an empty report.
    ASSERT_GT(registros, 30u);

    janela.agrupamentos = {AgrupamentoContasCorrentes::Tag};
    v.visualizarDados(cc14);
    ASSERT_EQ(janela.impressos.size(), 1u);
    const RelatorioXmlMontado& r = janela.impressos[0];
    EXPECT_EQ(r.layout, LayoutRelatorioXml::RELATORIO_TAG);
    ASSERT_EQ(qrb.linhas().size(), registros);
    // The printed lines also include other types than Detalhe, so only the detail lines are
    // compared with the records.
    std::size_t detalhes = 0;
    for (const LinhaImpressaXml& l : r.linhas)
        detalhes += l.tipo == LinhaImpressaXml::Tipo::Detalhe;
    EXPECT_EQ(detalhes, registros);
    const LinhaRelatorioXml& primeira = qrb.linhas()[0];
    EXPECT_EQ(primeira.TAG, QStringLiteral("DisponibilidadeFinanceira"));
    // A debit balance shows negative, a credit one positive.
    EXPECT_EQ(primeira.CONTA, QStringLiteral("111010101"));
    EXPECT_EQ(primeira.SALDOATUAL, Money::parse(QStringLiteral("-26604.42")));
    EXPECT_EQ(primeira.SALDOINICIAL, Money::parse(QStringLiteral("-26604.42")));
    // The balancete of month 14 keeps its balances too.
    const QString bal14 = raiz + QStringLiteral("bal14.xml");
    ASSERT_TRUE(QFile::copy(test::goldenMensal("balancete_14.xml"), bal14));
    v.visualizarDados(bal14);
    ASSERT_EQ(janela.impressos.size(), 2u);
    EXPECT_EQ(janela.impressos[1].layout, LayoutRelatorioXml::CONTA_CONTABIL);
    // More than one line means that balances were printed, not merely a closing total.
    EXPECT_GT(janela.impressos[1].linhas.size(), 1u);
}

// The tree is a flat list in document order, with links by index: 0 is a:Raiz, 1 a:B, 2 C, 3 D and
// 4 E.
TEST_F(Visualizador, ArvoreLidaEmFluxoComLimite) {
    XmlEdit v(config, janela);
    v.carregar(
        doc(QStringLiteral("arv.xml"),
            "<a:Raiz xmlns:a=\"urn:a\" x=\"1\">\n  <a:B>um</a:B>\n  <C><D>dois</D><E/></C>\n</a:Raiz>\n"));
    const auto arvore = v.arvore();
    ASSERT_TRUE(arvore);
    ASSERT_EQ(arvore->nos.size(), 5u);
    EXPECT_FALSE(arvore->cortada);
    // The attribute text brings its own leading space, so name and attributes join directly. The
    // namespace declaration is not listed among the attributes.
    EXPECT_EQ(arvore->nos[0].nome + arvore->nos[0].atributos, QStringLiteral("a:Raiz x=\"1\""));
    EXPECT_EQ(arvore->nos[0].filhos, (std::vector<int>{1, 2}));
    EXPECT_EQ(arvore->nos[1].valor, QStringLiteral("um"));
    EXPECT_EQ(arvore->nos[2].valor, QString()); // has element children
    EXPECT_EQ(arvore->nos[3].valor, QStringLiteral("dois"));
    EXPECT_EQ(arvore->nos[4].pai, 2);
    // E is on the third line of the source, yet linha is 1: its place among the children of C,
    // counted from 0.
    EXPECT_EQ(arvore->nos[4].linha, 1);
    EXPECT_EQ(v.arvore(), arvore); // read once per load

    // The last argument is the limit on nodes. The document has more than two elements, so reading
    // stops at 2, keeps those and sets cortada.
    const ArvoreXml cortada =
        lerArvore(test::documentoTeste("x", "<Conta>1</Conta><Conta>2</Conta>"), QString(), {}, 2);
    EXPECT_TRUE(cortada.cortada);
    EXPECT_EQ(cortada.nos.size(), 2u);
}

TEST_F(Visualizador, BuscaEProgramasDeComparacao) {
    XmlEdit v(config, janela);
    v.carregar(doc(QStringLiteral("b.xml"), "<a>\n<b>alfa</b>\n</a>"));
    // Counted from 0: alfa is on the second line, after the three characters of <b>.
    EXPECT_EQ(v.buscar(QStringLiteral("ALFA"), {}), (PosicaoTexto{1, 3}));
    EXPECT_TRUE(dialogs.shown().empty());
    // Column 4 is already inside the only match, so the search wraps and returns the same place,
    // this time with a message.
    EXPECT_EQ(v.buscar(QStringLiteral("alfa"), {1, 4}), (PosicaoTexto{1, 3})); // wrapped
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Fim da busca!")});
    EXPECT_FALSE(v.buscar(QStringLiteral("gama"), {}));

    // Programs that are not installed say so.
    dialogs.clear();
    // Neither program exists in the test folder, so each call ends in its own message and the test
    // goes on.
    v.analisadorSaldos();
    v.compararXmls();
    ASSERT_EQ(mensagens().size(), 2);
    EXPECT_TRUE(mensagens()[0].startsWith(QStringLiteral("O arquivo ")));
    EXPECT_TRUE(mensagens()[0].endsWith(QStringLiteral(" não foi encontrado!")));
}

} // namespace
} // namespace voxa::tools
