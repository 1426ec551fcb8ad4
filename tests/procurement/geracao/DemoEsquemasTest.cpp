// Every phase IV file of the demo municipality, written by its generator,
// is valid against the demo's schema of its layout, whose numeric kinds keep
// the files' forms: amounts, quantities, percentages, unit values and index
// values "0.00", integers as digits, dates "YYYY-MM-DD".
#include "DemoGeracao.h"

#include "core/xmlload/SchemaCache.h"
#include "procurement/geracao/Geradores.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

// The demo's XSD of a layout name, in the court folder that holds it.
QString esquemaDaDemonstracao(const QString& pastaXsd, const QString& nome) {
    const QString arquivo = nome + u".XSD"_s;
    for (QDirIterator it(pastaXsd, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString caminho = it.next();
        if (it.fileName().compare(arquivo, Qt::CaseInsensitive) == 0) return caminho;
    }
    return {};
}

void validaArquivosEscritos(const test::DemoGeracao& demo, int minimo) {
    int validados = 0;
    for (const DescricaoGerador* d : arquivosDaLista()) {
        const QString caminho = demo.arquivo(d->nomeArquivo());
        if (!QFile::exists(caminho)) continue;
        SCOPED_TRACE(d->nomeArquivo().toStdString());
        const QString xsd = esquemaDaDemonstracao(demo.layout.xsdDir, d->nomeEsquema(demo.ctx));
        ASSERT_FALSE(xsd.isEmpty()) << d->nomeEsquema(demo.ctx).toStdString();
        const auto esquema = xmlload::SchemaCache::shared().schema(xsd);
        const xmlload::ValidationResult v = xmlload::validate(xmlload::XmlDocument::load(caminho), *esquema);
        EXPECT_TRUE(v.valid) << (v.problems.empty() ? std::string()
                                                    : v.problems.front().reason.toStdString());
        ++validados;
    }
    EXPECT_GE(validados, minimo);
}

// The three licitação files, then, on a municipality of its own, the files
// of the contracts.
TEST(DemoEsquemas, CadaArquivoDaFaseIVValidaPeloEsquemaDoSeuLayout) {
    test::DemoGeracao licitacoes(QDate(2024, 7, 15));
    EXPECT_EQ(licitacoes.executa({1, 2, 3}).mensagemFinal, QString(kSucesso)) << licitacoes.memo();
    validaArquivosEscritos(licitacoes, 3);

    test::DemoGeracao contratos(QDate(2024, 12, 20));
    EXPECT_EQ(contratos.executa({5, 6, 7, 8, 10, 11, 12, 13}).mensagemFinal, QString(kSucesso))
        << contratos.memo();
    validaArquivosEscritos(contratos, 7);
}

} // namespace
