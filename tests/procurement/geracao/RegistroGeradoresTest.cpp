// The registry of the phase IV generators: the window's list, the rows of the
// "COMPRAS" mode, and what each file's start and name come from.
#include "GeracaoFixture.h"

#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/Geradores.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::Literals::StringLiterals;
using namespace voxa::procurement::geracao;

namespace {

TEST(RegistroGeradores, ListaDaJanelaEModoCompras) {
    const auto& r = registroGeradores();
    QStringList textos;
    QList<int> compras;
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].linha, int(i));
        EXPECT_EQ(r[i].cabecalho(), r[i].textoLinha().startsWith(u"//"_s));
        textos << r[i].textoLinha();
        if (linhaHabilitada(r[i], true)) compras << r[i].linha;
    }
    EXPECT_EQ(textos.first(), u"//LICITAÇÃO"_s);
    EXPECT_EQ(textos[7], u"EMPENHOS COM CONTRATO"_s);
    EXPECT_EQ(textos.last(), u"PAGAMENTOS"_s);
    EXPECT_EQ(compras, (QList<int>{1, 2, 3}));
    EXPECT_FALSE(linhaHabilitada(r[0], false));
    EXPECT_TRUE(linhaHabilitada(r[13], false));

    QList<int> ordem;
    for (const DescricaoGerador* d : arquivosDaLista())
        ordem << d->linha;
    EXPECT_EQ(ordem, (QList<int>{1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13}));
}

// Every file has one row, a distinct name and a layout name of the exercise.
TEST(RegistroGeradores, CadaArquivoTemNomeEsquemaEDescricao) {
    ContextoLicitacao ctx;
    ctx.esquemas = esquemasDoExercicio(2013);
    QSet<QString> nomes;
    for (const DescricaoGerador* d : arquivosDaLista()) {
        SCOPED_TRACE(d->textoLinha().toStdString());
        EXPECT_EQ(&descricaoGerador(*d->arquivo), d);
        EXPECT_TRUE(d->nomeEsquema(ctx).startsWith(u"AUDESP4_"_s));
        EXPECT_TRUE(d->nomeEsquema(ctx).endsWith(u"_2014_A"_s)); // exercises up to 2014 use 2014
        EXPECT_FALSE(d->descricaoLogTexto().isEmpty());
        nomes.insert(d->nomeArquivo());
    }
    EXPECT_EQ(nomes.size(), 11);
    const DescricaoGerador& e = descricaoGerador(Arquivo::Empenho);
    EXPECT_EQ(e.nomeArquivo(), u"AUDESP4_EMPENHO.XML"_s);
    EXPECT_EQ(e.tipoDocumento(), u"EMPENHO"_s);
    EXPECT_EQ(e.tipoGravacao(), QString());
    EXPECT_TRUE(e.gerador);
    EXPECT_EQ(descricaoGerador(Arquivo::AjusteContrato).nomeArquivo(), u"AUDESP4_0_AJUSTE_CONTRATO.XML"_s);
    EXPECT_EQ(descricaoGerador(Arquivo::AjusteEmpenho).nomeArquivo(), u"AUDESP4_0_AJUSTE_EMPENHO.XML"_s);
    EXPECT_EQ(descricaoGerador(Arquivo::Licitacao).tipoGravacao(), u"LIC_REG_NAO"_s);
    EXPECT_EQ(e.raiz(), u"ns3:Empenho"_s);
    EXPECT_EQ(e.grupo(), voxa::layouts::procurement::Grupo::A);
    EXPECT_EQ(descricaoGerador(Arquivo::Pagamento).raiz(), u"ns1:Pagamento"_s);
    EXPECT_EQ(descricaoGerador(Arquivo::ExigenciaObras).grupo(), voxa::layouts::procurement::Grupo::B);
}

TEST(RegistroGeradores, CaminhoJuntaPastaEArquivo) {
    ContextoLicitacao ctx;
    for (const QString& pasta : {u"/tmp/xml"_s, u"/tmp/xml/"_s}) {
        ctx.pasta = pasta;
        EXPECT_EQ(ctx.caminho(u"AUDESP4_EMPENHO.XML"_s), u"/tmp/xml/AUDESP4_EMPENHO.XML"_s);
    }
}

// The court code comes from the confirmed entity; one without a code (or an
// entity that does not exist) gives none, and no run starts.
TEST(RegistroGeradores, CodigoAudespDaEntidadeConfirmada) {
    auto banco =
        voxa::test::bancoLicitacao(u"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'SEM CODIGO');"_s);
    EXPECT_EQ(codigoAudespDaEntidade(banco.connection(), 1), 123);
    EXPECT_EQ(codigoAudespDaEntidade(banco.connection(), 2), 124);
    EXPECT_EQ(codigoAudespDaEntidade(banco.connection(), 3), std::nullopt);
    EXPECT_EQ(codigoAudespDaEntidade(banco.connection(), 99), std::nullopt);
}

} // namespace
