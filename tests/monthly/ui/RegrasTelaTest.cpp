// The check-list rules of the monthly window, headless: enabled and ticked
// items, the panels they open, month-14 pairing, the entity of the run and
// the message for a tick before the package.
#include "FonteFalsa.h"
#include "core/base/Dialogs.h"
#include "monthly/ui/RegrasTela.h"

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::monthly;

namespace {

// Actions: "T0"/"T1" package, "M<index>" month (0 ... 13), "I<n>+"/"I<n>-"
// tick or untick item n, "C" a click on the list.
void executa(RegrasMensais& r, const QString& acoes)
{
    for (const QString& a : acoes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (a.startsWith(QLatin1Char('T')))
            r.tipoMudou(a.mid(1).toInt());
        else if (a.startsWith(QLatin1Char('M')))
            r.mesMudou(a.mid(1).toInt());
        else if (a.startsWith(QLatin1Char('I')))
            r.itemMudou(a.mid(1, 1).toInt(), a.endsWith(QLatin1Char('+')));
        else if (a == QLatin1String("C"))
            r.clique();
    }
}

QString habilitados(const EstadoMensais& e)
{
    QString s;
    for (const auto& i : e.itens)
        s += i.habilitado ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QString marcados(const EstadoMensais& e)
{
    QString s;
    for (const auto& i : e.itens)
        s += i.marcado ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

struct Caso {
    const char* nome;
    const char* acoes;
    const char* habilitados;   // items 0 ... 4
    const char* marcados;
    bool concilia;             // pbtnConcilia shown
    bool fundo;                // PbtnFund and both fund boxes shown
    int reenvio;               // -1 panel hidden, else its tag
    bool botaoReenvio;         // the "Reenvio de Cadastros" button itself
};

const Caso kCasos[] = {
    {"isolado, mês comum", "T0 M2", "11111", "00000", false, false, -1, true},
    {"isolado antes do mês", "T0", "11100", "00000", false, false, -1, true},
    {"mês comum antes do isolado", "M2 T0", "11111", "00000", false, false, -1, true},
    {"conjunto", "M2 T1", "01100", "00000", false, false, 3, true},
    {"conjunto, mês depois reabilita cadastros", "T1 M4", "11100", "00000", false, false, 3, true},
    {"isolado, mês 13", "T0 M12", "11100", "00000", false, false, -1, true},
    {"pacote escolhido no mês 13", "M12 T0", "01100", "00000", false, false, -1, false},
    {"conjunto escolhido no mês 14", "M13 T1", "01100", "00000", false, false, 3, false},
    {"isolado, mês 14", "T0 M13", "01100", "00000", false, false, -1, true},
    {"mês 14: contábil marca corrente", "T0 M13 I1+ C", "01100", "01100", false, false, -1, true},
    {"mês 14: corrente marca contábil", "T0 M13 I2+ C", "01100", "01100", false, false, -1, true},
    {"mês 14: desmarcar um desmarca os dois", "T0 M13 I1+ C I2- C", "01100", "00000", false, false, -1, true},
    {"mês comum não pareia", "T0 M2 I1+ C", "11111", "01000", false, false, -1, true},
    {"mês 14 desmarca cadastros e corrente", "T0 M2 I0+ I2+ I3+ M13", "01100", "00000", false, false, -1, true},
    {"conciliação mostra o botão", "T0 M2 I3+", "11111", "00010", true, false, -1, true},
    {"conciliação desmarcada esconde", "T0 M2 I3+ I3-", "11111", "00000", false, false, -1, true},
    {"cadastros no isolado oferece reenvio", "T0 M2 I0+", "11111", "10000", false, false, 0, true},
    {"cadastros desmarcado esconde reenvio", "T0 M2 I0+ I0-", "11111", "00000", false, false, -1, true},
    {"fundo mostra botão e caixas", "T0 M2 I4+", "11111", "00001", false, true, -1, true},
    {"fundo desmarcado esconde", "T0 M2 I4+ I4-", "11111", "00000", false, false, -1, true},
    {"conjunto depois de fundo marcado", "T0 M2 I4+ I3+ T1", "01100", "00000", false, false, 3, true},
    {"mês 13 depois de fundo marcado", "T0 M2 I4+ M12", "11100", "00000", false, false, -1, true},
    {"troca de pacote desmarca tudo", "T0 M2 I0+ I1+ I2+ T0", "11111", "00000", false, false, -1, true},
    // Choosing the package again with a month of 1 to 12 offers the resend
    // button again.
    {"reenvio volta com mês comum", "M12 T1 M2 T0 I0+", "11111", "10000", false, false, 0, true},
};

void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.acoes;
}

class RegrasTela : public ::testing::TestWithParam<Caso> {};

TEST_P(RegrasTela, ItensEPaineis)
{
    const Caso& c = GetParam();
    ScriptedDialogs dialogs;
    test::FonteFalsa fonte;
    RegrasMensais r(fonte);
    executa(r, QString::fromUtf8(c.acoes));
    const EstadoMensais& e = r.estado();
    EXPECT_EQ(habilitados(e), QString::fromLatin1(c.habilitados));
    EXPECT_EQ(marcados(e), QString::fromLatin1(c.marcados));
    EXPECT_EQ(e.pbtnConciliaVisivel, c.concilia);
    EXPECT_EQ(e.PbtnFundVisivel, c.fundo);
    EXPECT_EQ(e.ckcadfundoVisivel, c.fundo);
    EXPECT_EQ(e.ckmovfundoVisivel, c.fundo);
    if (c.fundo) {
        EXPECT_TRUE(e.ckcadfundoMarcado && e.ckmovfundoMarcado);
    }
    EXPECT_EQ(e.pbtnreenvioVisivel ? e.pbtnreenvioTag : -1, c.reenvio);
    EXPECT_EQ(e.btnReenvioVisivel, c.botaoReenvio);
    EXPECT_EQ(e.pbtnxmlVisivel, e.CONJUNTO); // the other entities' load, with the joint package
    EXPECT_TRUE(dialogs.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Casos, RegrasTela, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return "caso" + std::to_string(i.index); });

// A tick before the package: the plain message, and no item stays ticked,
// the funds included (their boxes would otherwise make fund files).
TEST(RegrasTelaSemPacote, NadaFicaMarcado)
{
    for (int item = 0; item < 5; ++item) {
        ScriptedDialogs dialogs;
        test::FonteFalsa fonte;
        RegrasMensais r(fonte);
        r.mesMudou(2);
        EXPECT_FALSE(r.itemMudou(item, true));
        EXPECT_EQ(marcados(r.estado()), QStringLiteral("00000")) << item;
        EXPECT_FALSE(r.estado().PbtnFundVisivel) << item;
        if (item == RegrasMensais::kFundo) {
            EXPECT_FALSE(r.estado().ckcadfundoMarcado || r.estado().ckmovfundoMarcado);
        }
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Informe primeiramente o Tipo de Pacote a ser gerado!!!"));
        EXPECT_EQ(dialogs.shown()[0].kind, DialogKind::Plain);
        EXPECT_TRUE(dialogs.shown()[0].title.isEmpty());
    }
}

// The entity of the run and the run fields, by package and number of
// entities that generate.
TEST(RegrasTelaEntidade, PorPacote)
{
    test::FonteFalsa fonte;
    RegrasMensais r(fonte);
    r.mesMudou(2);

    r.tipoMudou(RegrasMensais::kIsolado);
    const EstadoMensais& e = r.estado();
    EXPECT_TRUE(e.pnEntidadeVisivel);
    EXPECT_FALSE(e.pnlNENTIDADEVisivel);
    EXPECT_EQ(e.editempresa, QStringLiteral("1"));
    EXPECT_EQ(e.labelempresa, QStringLiteral("PREFEITURA"));
    EXPECT_EQ(e.ENTIDADE, QStringLiteral("1"));
    EXPECT_TRUE(e.GERA_ISOLADO && e.gravatabela);
    EXPECT_FALSE(e.CONJUNTO || e.CONSOLIDADO);

    r.tipoMudou(RegrasMensais::kConjunto);
    EXPECT_FALSE(e.pnEntidadeVisivel);
    EXPECT_TRUE(e.editempresa.isEmpty() && e.labelempresa.isEmpty());
    EXPECT_TRUE(e.pnlNENTIDADEVisivel);
    EXPECT_EQ(e.NENTIDADE, QStringLiteral("1 PREFEITURA"));
    EXPECT_EQ(e.ENTIDADE, QStringLiteral("1"));
    EXPECT_TRUE(e.CONJUNTO && e.GERA_ISOLADO && e.gravatabela);

    // Only the settings row's entity generates: no choice, its name shown.
    fonte.entidades = {{QStringLiteral("1"), QStringLiteral("PREFEITURA")}};
    r.tipoMudou(RegrasMensais::kIsolado);
    EXPECT_FALSE(e.pnEntidadeVisivel);
    EXPECT_TRUE(e.pnlNENTIDADEVisivel);
    EXPECT_EQ(e.NENTIDADE, QStringLiteral("1 PREFEITURA"));
    EXPECT_EQ(e.ENTIDADE, QStringLiteral("1"));
    EXPECT_FALSE(e.CONJUNTO);

    // The settings row's entity missing: nothing chosen.
    fonte.configuracao = QStringLiteral("9");
    r.tipoMudou(RegrasMensais::kConjunto);
    EXPECT_FALSE(e.pnlNENTIDADEVisivel);
    EXPECT_TRUE(e.ENTIDADE.isEmpty());
}

TEST(RegrasTelaEntidade, CodigoDigitado)
{
    test::FonteFalsa fonte;
    RegrasMensais r(fonte);
    r.mesMudou(2);
    r.tipoMudou(RegrasMensais::kIsolado);
    const EstadoMensais& e = r.estado();

    EXPECT_TRUE(r.entidadeDigitada(QStringLiteral("2")));
    EXPECT_EQ(e.ENTIDADE, QStringLiteral("2"));
    EXPECT_TRUE(e.pnlNENTIDADEVisivel);
    EXPECT_EQ(e.labelempresa, QStringLiteral("2 CAMARA"));
    EXPECT_EQ(e.NENTIDADE, QStringLiteral("2 CAMARA"));

    // Not an entity of the run: the name cleared, the lookup to open.
    EXPECT_FALSE(r.entidadeDigitada(QStringLiteral("9")));
    EXPECT_TRUE(e.ENTIDADE.isEmpty());
    EXPECT_TRUE(e.labelempresa.isEmpty() && e.NENTIDADE.isEmpty());
    EXPECT_FALSE(e.pnlNENTIDADEVisivel);
    EXPECT_EQ(e.editempresa, QStringLiteral("9"));

    r.entidadeEscolhida({QStringLiteral("3"), QStringLiteral("INSTITUTO")});
    EXPECT_EQ(e.ENTIDADE, QStringLiteral("3"));
    EXPECT_EQ(e.editempresa, QStringLiteral("3"));
    EXPECT_EQ(e.labelempresa, QStringLiteral("3 INSTITUTO"));

    // An empty field: no entity, no lookup.
    EXPECT_TRUE(r.entidadeDigitada(QString()));
    EXPECT_TRUE(e.ENTIDADE.isEmpty());
    EXPECT_FALSE(e.pnlNENTIDADEVisivel);
}

} // namespace
