// The entity resend file on the demo municipality: its consortium, an
// entity the system does not generate, whose one staged row
// in each of the nine staging tables for March, marked for March through the
// staged-row marking, make a file of nine sections of one record each, the
// amendments of a convênio and of a contract among them.
#include "DemoEntidadeExterna.h"
#include "DemoTemplate.h"

#include "core/base/Dialogs.h"
#include "monthly/reenvio/MarcacaoPreparadas.h"
#include "monthly/reenvio/ReenvioEntidade.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace voxa::monthly::reenvio {
namespace {

const test::DemoTemplate& modelo() {
    static const test::DemoTemplate t({.year = 2024, .entries = 400});
    return t;
}

TEST(ReenvioEntidadeDemo, ConsorcioComUmaLinhaPorTabelaEmMarco) {
    QTemporaryDir dir;
    const demo::DemoLayout layout = modelo().copyTo(dir.path());
    db::Connection con;
    con.open({.database = layout.mainDb});
    ScriptedDialogs dialogs;
    using E = demo::DemoEntidadeExterna;
    const QString codigo = QString::number(E::kEmpresa);

    ReenvioEntidade r(con, layout.audespIni);
    r.hoje = QDate(2024, 4, 2);
    // Only the consortium is offered; the prefeitura is generated here.
    ASSERT_TRUE(r.entidadeNaoGerada(codigo));
    EXPECT_FALSE(r.entidadeNaoGerada(QStringLiteral("1")));

    // Each staging table holds the consortium's row of March: marked for
    // March through the search of its table.
    MarcacaoPreparadas m(con);
    m.indiceMes = 2;
    for (int tipo = 0; tipo < 9; ++tipo) {
        SCOPED_TRACE(tipo);
        m.indiceTipo = tipo;
        int linhas = -1;
        m.adiciona([&](PesquisaPreparadas& p) {
            p.localiza(QStringLiteral("ENTIDADE_VOXA"), codigo);
            linhas = static_cast<int>(p.lista().linhas.size());
            return p.codigo(0);
        });
        EXPECT_EQ(linhas, 1) << m.tabela().toStdString();
        ASSERT_TRUE(m.lista());
        EXPECT_EQ(m.lista()->linhas.size(), 1u);
    }

    const auto [cod, nome] = *r.entidadeNaoGerada(codigo);
    ASSERT_TRUE(r.gerar({codigo, cod, cod + u' ' + nome, 2})) << dialogs.texts().join(u'|').toStdString();
    ASSERT_EQ(r.log().size(), 10u);
    for (size_t i = 1; i < r.log().size(); ++i) {
        EXPECT_EQ(r.log()[i].registros, 1) << r.log()[i].descricao.toStdString();
        EXPECT_EQ(r.log()[i].estado, kGerado);
    }
    QFile f(r.caminhoArquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    for (const char* t : {"PRORROGA", "25% DO VALOR", "DISTRIBUIDORA DE MEDICAMENTOS VALE LTDA"})
        EXPECT_TRUE(xml.contains(t)) << t;
    EXPECT_TRUE(xml.contains(QByteArray::number(E::kAudesp)));
}

} // namespace
} // namespace voxa::monthly::reenvio
