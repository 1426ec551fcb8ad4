// Report signatures on the ledger fixture: the entity codes a record is kept
// under, the roles taken from the entity's row, storing one entity's record
// over what is stored (and a store that fails), and the choice a print makes.
// Stored layouts and the footer stamp are here too.
#include "trialbalance/assinaturas/Assinaturas.h"
#include "ChecagemThreadDaJanela.h"
#include "trialbalance/relatorios/Layouts.h"

#include "FixtureRazao.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "core/session/TDM.h"
#include "core/session/XmlForFiles.h"

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance::assinaturas;
using namespace voxa::trialbalance::relatorios;

namespace {

class AssinaturasTest : public ::testing::Test {
protected:
    AssinaturasTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureRazao))) {
    }

    RegistroAssinatura registro(const char* cod, const char* nome) {
        RegistroAssinatura r;
        r.codEmpresa = QString::fromLatin1(cod);
        r.posicoes[Esquerda] = {true, QString::fromLatin1(nome), QStringLiteral("PREFEITO"),
                                QStringLiteral("1"), 1};
        r.posicoes[Centro] = {false, QStringLiteral("OCULTO"), {}, {}, 0};
        r.posicoes[Direita] = {true, QStringLiteral("MARIA"), QStringLiteral("CONTADORA"),
                               QStringLiteral("2"), 2};
        return r;
    }
    std::vector<RegistroAssinatura> guardados() {
        const auto p = carregaPacote(db.connection(), kArquivoAssinaturas);
        return p ? registros(*p) : std::vector<RegistroAssinatura>{};
    }

    test::TestDatabase db;
    ScriptedDialogs dialogs;
};

} // namespace

TEST(CodigoAssinatura, IsTheEntityNumberWhateverItsPaddingOrLength) {
    const std::pair<const char*, const char*> casos[] = {{"0005", "5"}, {"5", "5"}, {"123", "123"},
                                                         {"", "0"},     {"0", "0"}, {" 07 ", "7"}};
    for (const auto& [entrada, codigo] : casos)
        EXPECT_EQ(codigoAssinatura(QString::fromLatin1(entrada)), QString::fromLatin1(codigo)) << entrada;
    // The entity list's items: the code is the text before " - ".
    const std::pair<const char*, const char*> itens[] = {
        {"0 - CONSOLIDADO", "0"}, {"5 - PREFEITURA", "5"}, {"123 - AUTARQUIA", "123"}, {"12 - A - B", "12"}};
    for (const auto& [item, codigo] : itens)
        EXPECT_EQ(codigoDoItem(QString::fromUtf8(item)), QString::fromLatin1(codigo)) << item;
}

TEST_F(AssinaturasTest, EntityListAndRolesComeFromTheEntities) {
    // The signatures' and layouts' own functions, called by the test itself.
    const test::PermiteNoTeste doTeste;
    db::Transaction tx(db.connection());
    EXPECT_EQ(itensEntidades(tx),
              (QStringList{QStringLiteral("0 - CONSOLIDADO"), QStringLiteral("5 - PREFEITURA"),
                           QStringLiteral("7 - FUNDO"), QStringLiteral("123 - AUTARQUIA")}));
    struct Caso {
        int papel;
        const char *nome, *cargo, *cpf;
    } casos[] = {
        {1, "JOAO PREFEITO", "PREFEITO MUNICIPAL", "111.111.111-11"},
        {2, "MARIA CONTADORA", "CONTADORA CRC 1SP000001", "222.222.222-22"}, // CARGO_CONTADOR
        {3, "JOSE TESOUREIRO", "TESOUREIRO", "333.333.333-33"},
        {4, "ANA ORDENADORA", "ORDENADORA", "444.444.444-44"},
        {5, "PAULO SECRETARIO", "SECRETARIO DE FINANCAS", "555.555.555-55"},
    };
    for (const Caso& c : casos) {
        const auto p = papelDaEntidade(tx, QStringLiteral("5"), c.papel);
        ASSERT_TRUE(p.has_value()) << c.papel;
        EXPECT_EQ(p->nome, QString::fromLatin1(c.nome));
        EXPECT_EQ(p->cargo, QString::fromLatin1(c.cargo));
        EXPECT_EQ(p->cpf, QString::fromLatin1(c.cpf));
        EXPECT_EQ(p->tipo, c.papel);
    }
    EXPECT_EQ(papeis().at(2), QStringLiteral("CONTADOR"));
    EXPECT_EQ(papeis().at(5), QStringLiteral("SECRETÁRIO DE FINANÇAS"));
    // Entity 0 has no row; the empty role fills nothing.
    EXPECT_FALSE(papelDaEntidade(tx, QStringLiteral("0"), 2).has_value());
    EXPECT_FALSE(papelDaEntidade(tx, QStringLiteral("5"), 0).has_value());
    EXPECT_EQ(papelDaEntidade(tx, QStringLiteral("123"), 2)->nome, QStringLiteral("PEDRO CONTADOR"));
}

TEST_F(AssinaturasTest, StoringAnEntityKeepsEveryOtherEntitysRecord) {
    // The signatures' and layouts' own functions, called by the test itself.
    const test::PermiteNoTeste doTeste;
    EXPECT_FALSE(carregaPacote(db.connection(), kArquivoAssinaturas).has_value());
    gravaRegistro(db.connection(), kArquivoAssinaturas, registro("5", "JOAO"));
    gravaRegistro(db.connection(), kArquivoAssinaturas, registro("123", "PEDRO"));
    // Entity 5 edited again from a copy read before 123 was stored.
    gravaRegistro(db.connection(), kArquivoAssinaturas, registro("5", "JOAO SEGUNDO"));
    const std::vector<RegistroAssinatura> r = guardados();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], registro("5", "JOAO SEGUNDO"));
    EXPECT_EQ(r[1], registro("123", "PEDRO"));
    // The record reads back whole, through the data module's packet too.
    DataPacket p;
    TDM tdm;
    tdm.Conexao.open(db.params());
    ASSERT_TRUE(tdm.LOAD_XML_DB(p, kArquivoAssinaturas));
    EXPECT_EQ(registroDe(p, QStringLiteral("123")), registro("123", "PEDRO"));
    EXPECT_FALSE(registroDe(p, QStringLiteral("7")).has_value());
}

TEST_F(AssinaturasTest, AStoreThatFailsRaisesAndKeepsWhatWasStored) {
    // The signatures' and layouts' own functions, called by the test itself.
    const test::PermiteNoTeste doTeste;
    gravaRegistro(db.connection(), kArquivoAssinaturas, registro("5", "JOAO"));
    db.connection().executeImmediate(QStringLiteral("CREATE EXCEPTION E_RECUSADO 'armazenamento recusado'"));
    db.connection().executeImmediate(
        QStringLiteral("CREATE TRIGGER T_RECUSA FOR XMLFORFILES BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION "
                       "E_RECUSADO; END"));
    EXPECT_THROW(gravaRegistro(db.connection(), kArquivoAssinaturas, registro("7", "OUTRO")), db::FbError);
    const std::vector<RegistroAssinatura> r = guardados();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].codEmpresa, QStringLiteral("5"));
}

TEST_F(AssinaturasTest, PrintChoiceShowsTheFlaggedPositionsOrAsks) {
    // The signatures' and layouts' own functions, called by the test itself.
    const test::PermiteNoTeste doTeste;
    TDM tdm;
    tdm.Conexao.open(db.params());
    tdm.abrirCliente();
    gravaRegistro(db.connection(), arquivoAssinaturas(), registro("5", "JOAO"));
    int definicoes = 0;
    const auto define = [&] { ++definicoes; };
    // "0005" is entity 5: left and right print, the centre is off.
    const AssinaturasImpressao a = VERIFICA_ASSINATURAS(tdm, QStringLiteral("0005"), define);
    ASSERT_TRUE(a.esquerda && a.direita);
    EXPECT_FALSE(a.centro.has_value());
    EXPECT_EQ(a.esquerda->nome, QStringLiteral("JOAO"));
    EXPECT_EQ(a.direita->cargo, QStringLiteral("CONTADORA"));
    EXPECT_TRUE(dialogs.shown().empty());
    // The consolidated report has no record: No prints without signatures.
    dialogs.answer(DialogAnswer::No);
    EXPECT_FALSE(VERIFICA_ASSINATURAS(tdm, QString(), define).alguma());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Definir Assinaturas?"));
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("Entidade: \"0\"")));
    EXPECT_EQ(definicoes, 0);
    // Yes opens the definition and this print has none.
    dialogs.answer(DialogAnswer::Yes);
    EXPECT_FALSE(VERIFICA_ASSINATURAS(tdm, QStringLiteral("123"), define).alguma());
    EXPECT_EQ(definicoes, 1);
}

TEST_F(AssinaturasTest, StoredLayoutsOfTheReportAreOfferedAndTheDesignedOnePrints) {
    // The signatures' and layouts' own functions, called by the test itself.
    const test::PermiteNoTeste doTeste;
    TdmRelatorios dm(db.connection());
    QStringList nomes;
    for (const LayoutArmazenado& l :
         dm.cdsFR_RELATORIO(QStringLiteral("FrmRazao"), QStringLiteral("relatorio")))
        nomes << l.nome;
    // Only folder 0, this window and report, default "S"; by name.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("RAZAO COMPLETO"), QStringLiteral("RAZAO RESUMIDO")}));
    EXPECT_EQ(dm.qrVersao(), QStringLiteral("10400"));

    const QDateTime agora(QDate(2024, 6, 7), QTime(8, 5, 59));
    int perguntas = 0;
    std::vector<QString> oferecidos;
    const EscolheLayout escolhe = [&](const std::vector<LayoutArmazenado>& l) {
        ++perguntas;
        for (const auto& x : l)
            oferecidos.push_back(x.nome);
        return 1;
    };
    // The templates of the former engine cannot be applied: no chooser, the designed layout.
    LayoutCarregado r = CARREGA_LAYOUT_RELATORIO(dm, QStringLiteral("FrmRazao"), QStringLiteral("relatorio"),
                                                 escolhe, agora, QStringLiteral("ADMIN"));
    EXPECT_FALSE(r.layout.has_value());
    EXPECT_EQ(perguntas, 0);
    ASSERT_TRUE(r.carimbo.has_value());
    EXPECT_EQ(r.carimbo->dataHora, QStringLiteral("07/06/2024 08:05"));
    EXPECT_EQ(r.carimbo->usuario, QStringLiteral("Usuário: ADMIN"));
    // Where layouts can be applied: two ask, the chosen one loads; one loads without asking.
    const auto todos = [](const LayoutArmazenado&) { return true; };
    r = CARREGA_LAYOUT_RELATORIO(dm, QStringLiteral("FrmRazao"), QStringLiteral("relatorio"), escolhe, agora,
                                 {}, todos);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(oferecidos,
              (std::vector<QString>{QStringLiteral("RAZAO COMPLETO"), QStringLiteral("RAZAO RESUMIDO")}));
    ASSERT_TRUE(r.layout.has_value());
    EXPECT_EQ(r.layout->codigo, 1);
    const auto soUm = [](const LayoutArmazenado& l) { return l.codigo == 2; };
    r = CARREGA_LAYOUT_RELATORIO(dm, QStringLiteral("FrmRazao"), QStringLiteral("relatorio"), escolhe, agora,
                                 {}, soUm);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(r.layout->nome, QStringLiteral("RAZAO COMPLETO"));
    EXPECT_EQ(carimboRodape(db.connection(), agora, QStringLiteral("ADMIN"))->usuario,
              QStringLiteral("Usuário: ADMIN"));
    // "N" or empty: no stamp.
    for (const char* v : {"'N'", "NULL"}) {
        db.connection().executeImmediate(QStringLiteral("UPDATE CADCLI SET DATAHORAREL = ") +
                                         QLatin1String(v));
        EXPECT_FALSE(CARREGA_LAYOUT_RELATORIO(dm, QStringLiteral("FrmRazao"), QStringLiteral("relatorio"),
                                              escolhe, agora, {})
                         .carimbo.has_value())
            << v;
        EXPECT_FALSE(carimboRodape(db.connection(), agora, {}).has_value()) << v;
    }
    EXPECT_EQ(RETORNA_VERSAO_EXE().split(QLatin1Char('.')).size(), 4);
}
