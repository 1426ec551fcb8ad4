// The ajuste files of the demo municipality: the prefeitura's ajustes chosen
// for sending pass every check, both files are written and registered, and
// each file is valid against the demo's schema of the layout.
#include "DemoGeracao.h"

#include "core/xmlload/SchemaCache.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

TEST(DemoAjuste, AjustesDaPrefeituraGeramOsDoisArquivos) {
    test::DemoGeracao demo(QDate(2024, 7, 10));

    const ResultadoExecucao r = demo.executa({5, 6});
    EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(demo.log.memo.join(u'\n'));
    ASSERT_EQ(demo.log.linhas.size(), 2u);
    EXPECT_EQ(demo.log.linhas[0].registros, 1); // the contract ajuste
    EXPECT_EQ(demo.log.linhas[1].registros, 2); // the GLOBAL and the ITEM licitação

    const auto esquema = xmlload::SchemaCache::shared().schema(
        QDir(demo.layout.xsdDir).filePath(u"ajuste/AUDESP4_AJUSTE_2024_A.XSD"_s));
    for (const QString& nome : {u"AUDESP4_0_AJUSTE_CONTRATO.XML"_s, u"AUDESP4_0_AJUSTE_EMPENHO.XML"_s}) {
        SCOPED_TRACE(nome.toStdString());
        const QString caminho = demo.arquivo(nome);
        ASSERT_TRUE(QFile::exists(caminho));
        const xmlload::ValidationResult v = xmlload::validate(xmlload::XmlDocument::load(caminho), *esquema);
        EXPECT_TRUE(v.valid) << (v.problems.empty() ? std::string()
                                                    : v.problems.front().reason.toStdString());
    }

    // Sent: a second run finds nothing.
    const ResultadoExecucao segunda = demo.executa({5, 6});
    EXPECT_EQ(segunda.mensagemFinal, kSucesso);
    EXPECT_EQ(demo.log.linhas[0].registros + demo.log.linhas[1].registros, 0);
}

} // namespace
