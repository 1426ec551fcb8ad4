// The texts the licitação files check against a limit, each at its limit
// with a character that ISO-8859-1 holds as one ("ß", "µ", "ÿ") and with one
// whose look-alike is longer ("€" as "EUR", "…" as "..."): the check counts
// what the file holds, so the file holds at most the limit and is written,
// or the field's error line stands and no file is written.
#include "FixtureLicitacao.h"
#include "FixtureLicitacaoRegular.h"
#include "GeracaoFixture.h"
#include "GoldenFiles.h"

#include "procurement/geracao/Execucao.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

constexpr int kLinhaDoArquivoRegular = 2;
const QString kArquivoRegular = u"AUDESP4_1_LICITACAO.XML"_s;

// One checked text: the fixture, the statement that stores the value
// (`%1`), the element, its limit and the error line of a value past it.
struct Campo {
    const char* nome;
    bool regular; // the regular licitação file, else the direct-contracting one
    QString sql;
    QString elemento;
    int limite;
    QString erro;
};

const Campo kPublicacao{
    "PublicacaoDescr",
    false,
    u"UPDATE PUBLICLIC SET NOMPUBL = '%1' WHERE NUMLIC = 300 AND CODPUBL = 1;"_s,
    u"PublicacaoDescr"_s,
    100,
    u"Licitação: O \"Detalhamento da Publicação\" não pode conter mais que 100 caracteres para a publicação "
    u"com código \"1\" do Processo Licitatório: 0030/24"_s};
const Campo kAmostra{"AmostrasItem",
                     false,
                     u"UPDATE CADLIC SET AMOSTRAS_TOPICOITEM_TCE = '%1' WHERE NUMLIC = 300;"_s,
                     u"AmostrasItem"_s,
                     20,
                     u"Licitação: O \"Tópico do Item no Edital (Amostras)\" não pode conter mais que 20 "
                     u"caracteres para o Processo Licitatório: 0030/24"_s};
const Campo kLocal{
    "LocalObraServico",
    false,
    u"UPDATE INFOBRAS_LATLNG_LIC SET DESC_LATLNG = '%1' WHERE NUMLIC = 301;"_s,
    u"LocalObraServico"_s,
    100,
    u"Licitação: A \"Descrição do Local da Obra ou da Prestação do Serviço\" do Lote / Item não "
    u"pode conter mais que 100 caracteres para o Processo Licitatório: 0031/24"_s};
const Campo kAtestado{"AtestadoDescricao",
                      true,
                      u"UPDATE CADPRO_ATESTADODESEMP SET DESCRICAO = '%1';"_s,
                      u"AtestadoDescricao"_s,
                      100,
                      u"Licitação: A \"Descrição do Atestado de Desempenho\" não pode conter mais que 100 "
                      u"caracteres para o Item \"1\" do Processo Licitatório: 0050/24"_s};

// The texts of every `elemento` of the file, as it holds them.
QStringList textosDe(const QByteArray& bytes, const QString& elemento) {
    const QRegularExpression re(u"<(?:\\w+:)?"_s + elemento + u">([^<]*)</"_s);
    QStringList r;
    for (auto it = re.globalMatch(QString::fromLatin1(bytes)); it.hasNext();)
        r << it.next().captured(1);
    return r;
}

TEST(TextosNoLimite, CadaTextoConferidoContaOQueOArquivoGuarda) {
    const struct {
        const Campo& campo;
        QString valor;
        // The text the file holds; empty: the error line and no file.
        QString escrito;
    } casos[] = {
        // limit - 1 letters and one character at the limit, for each field
        {kPublicacao, QString(99, u'D') + u"ß"_s, QString(99, u'D') + u"ß"_s},
        {kPublicacao, QString(99, u'D') + u"µ"_s, QString(99, u'D') + u"µ"_s},
        {kPublicacao, QString(99, u'D') + u"ÿ"_s, QString(99, u'D') + u"ÿ"_s},
        {kPublicacao, QString(99, u'D') + u"€"_s, {}},
        {kPublicacao, QString(99, u'D') + u"…"_s, {}},
        {kPublicacao, QString(97, u'D') + u"…"_s, QString(97, u'D') + u"..."_s},
        {kPublicacao, QString(97, u'D') + u"€"_s, QString(97, u'D') + u"EUR"_s},
        {kAmostra, QString(19, u'7') + u"ß"_s, QString(19, u'7') + u"ß"_s},
        {kAmostra, QString(19, u'7') + u"µ"_s, QString(19, u'7') + u"µ"_s},
        {kAmostra, QString(19, u'7') + u"ÿ"_s, QString(19, u'7') + u"ÿ"_s},
        {kAmostra, QString(19, u'7') + u"€"_s, {}},
        {kAmostra, QString(19, u'7') + u"…"_s, {}},
        {kAmostra, QString(17, u'7') + u"…"_s, QString(17, u'7') + u"..."_s},
        {kLocal, QString(99, u'R') + u"ß"_s, QString(99, u'R') + u"ß"_s},
        {kLocal, QString(99, u'R') + u"µ"_s, QString(99, u'R') + u"µ"_s},
        {kLocal, QString(99, u'R') + u"ÿ"_s, QString(99, u'R') + u"ÿ"_s},
        {kLocal, QString(99, u'R') + u"€"_s, {}},
        {kLocal, QString(99, u'R') + u"…"_s, {}},
        {kAtestado, QString(99, u'F') + u"ß"_s, QString(99, u'F') + u"ß"_s},
        {kAtestado, QString(99, u'F') + u"µ"_s, QString(99, u'F') + u"µ"_s},
        {kAtestado, QString(99, u'F') + u"ÿ"_s, QString(99, u'F') + u"ÿ"_s},
        {kAtestado, QString(99, u'F') + u"€"_s, {}},
        {kAtestado, QString(99, u'F') + u"…"_s, {}},
        // The check counts the trimmed text; the file then holds it trimmed
        // rather than past the limit with its blanks.
        {kAtestado, u" "_s + QString(100, u'F') + u" "_s, QString(100, u'F')},
        {kAmostra, u" "_s + QString(20, u'7'), QString(20, u'7')},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo.nome) + " " + c.valor.right(3).toStdString());
        const QString sql = c.campo.sql.arg(c.valor);
        test::ExecucaoGeracao e(c.campo.regular ? test::bancoLicitacaoRegular(sql)
                                                : test::bancoDispensa(sql));
        const int linha = c.campo.regular ? kLinhaDoArquivoRegular : test::kLinhaDispensa;
        const QString arquivo = c.campo.regular ? kArquivoRegular : test::kArquivoDispensa;
        const ResultadoExecucao r = e.executa({linha});
        if (c.escrito.isEmpty()) {
            EXPECT_EQ(e.log.memo, QStringList{c.campo.erro});
            EXPECT_NE(r.mensagemFinal, kSucesso);
            EXPECT_FALSE(e.existe(arquivo));
            continue;
        }
        EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(e.log.memo.join(u'\n'));
        const QByteArray bytes = test::conteudo(e.caminho(arquivo));
        ASSERT_FALSE(bytes.isEmpty());
        const QStringList textos = textosDe(bytes, c.campo.elemento);
        EXPECT_TRUE(textos.contains(c.escrito)) << qPrintable(textos.join(u'\n'));
        for (const QString& t : textos)
            EXPECT_LE(t.size(), c.campo.limite) << qPrintable(t);
    }
}

} // namespace
