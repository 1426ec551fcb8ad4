// The legislation editor's logic: the seven checks in order, the apply
// after a post and its rollback, the deletion applied at once, the pending
// edit posted on close.
#include "FixtureReenvio.h"

#include "core/base/Dialogs.h"
#include "planning/reenvio/Legislacao.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning::reenvio;

namespace {

RegistroLegislacao valida() {
    return {.numero = u"90"_s,
            .ano = u"2017"_s,
            .tipo = u"03 - LEI"_s,
            .dtPubl = QDate(2017, 5, 2),
            .dtVige = QDate(2017, 5, 3),
            .descricao = u"Lei nova"_s};
}

QStringList leis(db::Connection& con) {
    QStringList r;
    db::Transaction tx(con);
    db::Statement st(
        tx, u"SELECT NUMERO || '/' || ANO || '/' || TIPO || '/' || DESCRICAO FROM LEGIS_AUDESP ORDER BY 1"_s);
    for (auto q = st.query(); q.next();)
        r << q.toString(0);
    return r;
}

TEST(CadLegis, VerificacoesNaOrdem) {
    const struct {
        const char* nome;
        void (*muda)(RegistroLegislacao&);
        QString mensagem;
    } casos[] = {
        {"tipo", [](RegistroLegislacao& r) { r.tipo = u" "_s; },
         u"Tipo da Legislação deve ser informado!!!"_s},
        {"número", [](RegistroLegislacao& r) { r.numero.clear(); },
         u"Número da Legislação deve ser informado!!!"_s},
        {"ano", [](RegistroLegislacao& r) { r.ano = u"  "_s; }, u"Ano da Legislação deve ser informado!!!"_s},
        {"ano de dois dígitos", [](RegistroLegislacao& r) { r.ano = u"17"_s; },
         u"Ano da Legislação digitado inválido!!!"_s},
        {"ano com letra", [](RegistroLegislacao& r) { r.ano = u"2O17"_s; },
         u"Ano da Legislação digitado inválido!!!"_s},
        {"ano com branco", [](RegistroLegislacao& r) { r.ano = u" 201"_s; },
         u"Ano da Legislação digitado inválido!!!"_s},
        {"publicação", [](RegistroLegislacao& r) { r.dtPubl = {}; },
         u"Data de Publicação deve ser informado!!!"_s},
        {"vigência", [](RegistroLegislacao& r) { r.dtVige = {}; },
         u"Data de Vigência deve ser informado!!!"_s},
        {"descrição", [](RegistroLegislacao& r) { r.descricao = u" "_s; },
         u"Descrição deve ser informado!!!"_s},
        // The first failing check wins.
        {"número e descrição",
         [](RegistroLegislacao& r) {
             r.numero.clear();
             r.descricao.clear();
         },
         u"Número da Legislação deve ser informado!!!"_s},
    };
    EXPECT_EQ(verificaLegislacao(valida()), std::nullopt);
    auto banco = test::bancoReenvio();
    const QStringList antes = leis(banco.connection());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        RegistroLegislacao r = valida();
        c.muda(r);
        EXPECT_EQ(verificaLegislacao(r), c.mensagem);

        ScriptedDialogs dialogos;
        CadLegis legis(banco.connection());
        legis.abre();
        const int i = legis.insere();
        legis.edita(i) = r;
        EXPECT_FALSE(legis.posta());
        EXPECT_EQ(dialogos.texts(), QStringList{c.mensagem});
        EXPECT_EQ(legis.emEdicao(), i); // still in edit
        EXPECT_FALSE(legis.fecha());    // closing posts it, and is refused the same way
        EXPECT_EQ(leis(banco.connection()), antes);
    }
}

TEST(CadLegis, PostaAplicaEFalhaDesfaz) {
    auto banco = test::bancoReenvio();
    ScriptedDialogs dialogos;
    CadLegis legis(banco.connection());
    legis.abre();
    ASSERT_EQ(legis.quantidade(), 3);
    EXPECT_EQ(legis.registro(0).numero, u"12'A"_s);

    // An edit of the law whose key holds a quote, then a new law: each post
    // is applied at once.
    legis.edita(0).descricao = u"Lei d'Água alterada"_s;
    EXPECT_TRUE(legis.posta());
    const int nova = legis.insere();
    legis.edita(nova) = valida();
    EXPECT_TRUE(legis.posta());
    EXPECT_EQ(leis(banco.connection()),
              (QStringList{u"12'A/2017/03 - LEI/Lei d'Água alterada"_s,
                           u"77/2017/03 - LEI/Lei de crédito especial"_s,
                           u"78/2017/06 - DECRETO/Decreto não marcado"_s, u"90/2017/03 - LEI/Lei nova"_s}));

    // A second law with the key of an existing one: the apply fails, and a
    // later edit posted while it is pending is rolled back with it; both are
    // kept for the next post.
    legis.edita(1).descricao = u"Alterada junto"_s;
    ASSERT_TRUE(legis.posta());
    const QStringList antes = leis(banco.connection());
    const int repetida = legis.insere();
    legis.edita(repetida) = valida();
    dialogos.clear();
    EXPECT_FALSE(legis.posta());
    EXPECT_EQ(dialogos.texts(), QStringList{u"Erro ao Gravar!!!"_s});
    EXPECT_EQ(legis.errosGravacao(), 1);
    EXPECT_EQ(legis.emEdicao(), std::nullopt);
    legis.edita(1).descricao = u"Alterada de novo"_s;
    EXPECT_FALSE(legis.posta());
    EXPECT_EQ(leis(banco.connection()), antes);
    EXPECT_EQ(legis.pendentes(), 2);

    // Mended, the next post applies both.
    legis.edita(repetida).numero = u"91"_s;
    EXPECT_TRUE(legis.posta());
    EXPECT_EQ(legis.pendentes(), 0);
    const QStringList depois = leis(banco.connection());
    EXPECT_TRUE(depois.contains(u"77/2017/03 - LEI/Alterada de novo"_s));
    EXPECT_TRUE(depois.contains(u"91/2017/03 - LEI/Lei nova"_s));
}

TEST(CadLegis, ApagarChegaAoBancoNaHora) {
    auto banco = test::bancoReenvio();
    ScriptedDialogs dialogos;
    {
        CadLegis legis(banco.connection());
        legis.abre();
        EXPECT_TRUE(legis.apaga(0)); // the law whose key holds a quote
        EXPECT_EQ(legis.quantidade(), 2);
        // Closed with no further post: the deletion is there all the same.
        EXPECT_TRUE(legis.fecha());
    }
    EXPECT_EQ(leis(banco.connection()), (QStringList{u"77/2017/03 - LEI/Lei de crédito especial"_s,
                                                     u"78/2017/06 - DECRETO/Decreto não marcado"_s}));

    // A deletion the database refuses keeps the row and says so.
    banco.connection().executeImmediate(u"CREATE EXCEPTION E_LEGIS 'protegida'"_s);
    banco.connection().executeImmediate(
        u"CREATE TRIGGER T_LEGIS FOR LEGIS_AUDESP BEFORE DELETE AS BEGIN EXCEPTION E_LEGIS; END"_s);
    CadLegis legis(banco.connection());
    legis.abre();
    EXPECT_FALSE(legis.apaga(0));
    EXPECT_EQ(dialogos.texts(), QStringList{u"Erro ao Gravar!!!"_s});
    EXPECT_EQ(legis.quantidade(), 2);
    EXPECT_EQ(leis(banco.connection()).size(), 2);
}

TEST(CadLegis, NovaSemPostarECancelar) {
    auto banco = test::bancoReenvio();
    ScriptedDialogs dialogos;
    CadLegis legis(banco.connection());
    legis.abre();
    const int i = legis.insere();
    legis.edita(i) = valida();
    legis.cancela();
    EXPECT_EQ(legis.quantidade(), 3);
    legis.edita(2).descricao = u"x"_s;
    legis.cancela();
    EXPECT_EQ(legis.registro(2).descricao, u"Decreto não marcado"_s);
    // A pending new law is posted when the editor closes.
    const int j = legis.insere();
    legis.edita(j) = valida();
    EXPECT_TRUE(legis.fecha());
    EXPECT_EQ(leis(banco.connection()).size(), 4);
    EXPECT_TRUE(dialogos.texts().isEmpty());
}

} // namespace
