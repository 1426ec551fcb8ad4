// The regular licitação file on the demo municipality: with the
// price-registration and direct-contracting files, rows 1 to 3 write the
// three licitação files; the regular one passes every check, is valid
// against the demo's schema of its layout, and its licitações are marked as
// sent, so that the concorrência's ajuste may then be chosen.
#include "DemoGeracao.h"

#include "core/xmlload/SchemaCache.h"
#include "procurement/selecao/DmSelecaoLicit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

// Marks the concorrência's ajuste in the selection dialog's ajuste list.
procurement::selecao::ResultadoMarcacao marcaAjusteDaConcorrencia(test::DemoGeracao& demo) {
    using procurement::selecao::Lista;
    procurement::selecao::TdmSelecaoLicit dm;
    dm.setConexao(&demo.con);
    dm._empresa = u"1"_s;
    dm.inicializaCds(false, true, false, false, false, false, false, false);
    dm.pesquisa_ajuste(false, {}, {}, {});
    const auto& ls = dm.lista(Lista::Ajuste);
    for (int i = 0; i < ls.linhas(); ++i)
        if (ls.texto(i, u"CODAJUSTE"_s) == u"202400961"_s) return dm.marca(Lista::Ajuste, i, u"X"_s);
    ADD_FAILURE() << "the concorrência's ajuste is not listed";
    return procurement::selecao::ResultadoMarcacao::Nada;
}

TEST(DemoLicitacaoRegular, TresArquivosDeLicitacao) {
    test::DemoGeracao demo(QDate(2024, 7, 15));
    const ResultadoExecucao r = demo.executa({1, 2, 3});
    EXPECT_EQ(r.mensagemFinal, QString(kSucesso)) << demo.memo();
    EXPECT_TRUE(demo.log.memo.isEmpty()) << demo.memo();
    ASSERT_EQ(demo.log.linhas.size(), 3u);
    EXPECT_EQ(demo.log.linhas[1].registros, 7); // the leilão and the six regular licitações
    for (const QString& nome : {u"AUDESP4_0_REGISTRO_PRECO.XML"_s, u"AUDESP4_1_LICITACAO.XML"_s,
                                u"AUDESP4_3_DISPENSA_INEXIGIBILIDADE.XML"_s})
        EXPECT_TRUE(QFile::exists(demo.arquivo(nome))) << nome.toStdString();

    const auto esquema = xmlload::SchemaCache::shared().schema(
        QDir(demo.layout.xsdDir).filePath(u"licitacao1/AUDESP4_LIC_REG_NAO1_2024_A.XSD"_s));
    const xmlload::ValidationResult v =
        xmlload::validate(xmlload::XmlDocument::load(demo.arquivo(u"AUDESP4_1_LICITACAO.XML"_s)), *esquema);
    EXPECT_TRUE(v.valid) << (v.problems.empty() ? std::string() : v.problems.front().reason.toStdString());

    db::Transaction tx(demo.con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM CADLICITACAO WHERE NLICITACAO IN (10, 61, 62, 63, 64, 65, 66)"
                        u" AND ENVIOU_TCE = 'S' AND DTENVIO_TCE = '2024-07-15' AND CADLIC = 'S'"_s)
                  .toInt(),
              7);
    EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM CADLIC WHERE NUMLIC IN (10, 61, 62, 63, 64, 65, 66)"
                        u" AND ENVIOTCE = 'S' AND DTENVIO_TCE = '2024-07-15'"_s)
                  .toInt(),
              7);
    // Nothing left marked for the three files.
    EXPECT_EQ(
        tx.scalar(u"SELECT COUNT(*) FROM CADLICITACAO WHERE EMPRESA = 1 AND ENVIOU_TCE = 'X'"_s).toInt(), 0);
    tx.commit();

    // Now the selection dialog lets the user choose the concorrência's ajuste.
    EXPECT_EQ(marcaAjusteDaConcorrencia(demo), procurement::selecao::ResultadoMarcacao::Marcado);
}

} // namespace
