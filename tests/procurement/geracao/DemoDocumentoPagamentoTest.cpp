// The documento fiscal and pagamento files on the demo municipality: the
// prefeitura's run writes both files with every record passing its checks
// (a nota and a rent receipt through a contract and through an empenho's
// own ajuste; payments with and without the withholding), and leaves the
// câmara's chosen liquidação for its own run.
#include "DemoGeracao.h"
#include "FixtureDocumentoPagamento.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

QString conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

TEST(DemoDocumentoPagamento, PrefeituraEnviaEDeixaOsDaCamara) {
    test::DemoGeracao demo(QDate(2024, 12, 10));

    const ResultadoExecucao r = demo.executa({12, 13});
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s)
        << demo.log.memo.join(u'\n').toStdString();
    ASSERT_EQ(demo.log.linhas.size(), 2u);
    EXPECT_EQ(demo.log.linhas[0].registros, 4);
    EXPECT_EQ(demo.log.linhas[1].registros, 3);

    const QString documentos = conteudo(demo.arquivo(u"AUDESP4_DOCUMENTOFISCAL.XML"_s));
    EXPECT_EQ(documentos.count(u"<ns1:ArrayDocumentoFiscal>"_s), 4);
    EXPECT_TRUE(documentos.contains(u"REC-7202"_s)); // rent receipt through a contract
    EXPECT_TRUE(documentos.contains(u"REC-7205"_s)); // rent receipt through the empenho's own ajuste
    const QString pagamentos = conteudo(demo.arquivo(u"AUDESP4_PAGAMENTO.XML"_s));
    EXPECT_EQ(pagamentos.count(u"<ns1:RecolhidoEncargosPrevidenciario>S<"_s), 1);
    EXPECT_EQ(pagamentos.count(u"<ns1:RecolhidoEncargosPrevidenciario>N<"_s), 2);

    const auto liquidacoes =
        test::marcadores(demo.con, u"VIEWLIQ"_s, u"ENVIOU_DOC_TCE"_s, u"DTENVIO_DOC_TCE"_s);
    const auto camara = std::find_if(liquidacoes.begin(), liquidacoes.end(), [](const test::Marcador& m) {
        return m.pkemp == 1001 && m.numsub == 201;
    });
    ASSERT_NE(camara, liquidacoes.end());
    EXPECT_EQ(camara->marcador, u"X"_s);
    const auto contrato = std::find_if(liquidacoes.begin(), liquidacoes.end(), [](const test::Marcador& m) {
        return m.pkemp == 1002 && m.numsub == 202;
    });
    ASSERT_NE(contrato, liquidacoes.end());
    EXPECT_EQ(contrato->marcador, u"S"_s);
}

} // namespace
