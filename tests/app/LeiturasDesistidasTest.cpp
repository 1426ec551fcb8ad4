// The windows' reads given up: the read a window makes as it opens (or at
// the choice that fills it) held inside its database call and ended from
// the wait window ("Abandonar", or "Cancelar"), as against a server that does
// not answer. A window never stands on rows it did not read as if the
// database held none: a lookup, a list to choose from, does not open (it
// closes after the read's box); a window that edits its rows stays, and its
// first action only reads them again (behind the wait window while the
// database is slow) and shows what the database holds: no "no records" box,
// no question and no write before that read.
#include "CargaNaJanela.h"
#include "ChecagemThreadDaJanela.h"
#include "DemoUi.h"
#include "EscritaNoCommit.h"
#include "FilhoDaJanela.h"
#include "FixtureImpressao.h"
#include "FixtureSelecao.h"
#include "TestDatabase.h"

#include "app/ParametrosAudespForm.h"
#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "gui/AguardeExecucao.h"
#include "gui/PesquisaEmpresa.h"
#include "import/ui/FrmCarregaXML.h"
#include "lookups/Cadastros.h"
#include "lookups/ui/FrmPesquisaCadastro.h"
#include "monthly/reenvio/ui/FrmReenvio.h"
#include "monthly/ui/FrmCadFundoInv.h"
#include "monthly/ui/FrmContaConciliacao.h"
#include "monthly/ui/FrmLocFundoInvest.h"
#include "monthly/ui/FrmLocFundoInvestMov.h"
#include "monthly/ui/FrmRIRPP.h"
#include "planning/ui/FrmCadLegis.h"
#include "planning/ui/FrmPesquisaPlanejamento.h"
#include "procurement/selecao/ui/FrmSelecaoLicit.h"
#include "trialbalance/assinaturas/Assinaturas.h"
#include "trialbalance/assinaturas/FDefineAssina.h"
#include "trialbalance/impressao/TFrmBalanceteDetalha.h"
#include "trialbalance/ui/LocalizaBalco.h"
#include "trialbalance/ui/LocalizaEmpGrupo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace voxa::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Entity 1 with bank account 1 chosen for January's reconciliation, one
// fund with two movements, three laws, a supplier marked for resending in
// January and the câmara's (entity 10) contas-correntes of March loaded.
const char* const kMunicipioLido = R"SQL(
INSERT INTO CADCLI (CGC, MEXER, EST, EMPRESA) VALUES ('12.345.678/0001-90', '2024', 'SP', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', 1, 100, 'S');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (10, 'CAMARA', 2, 123, 'S');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, NOME_COMPLETO, DTLAN) VALUES ('1', 1, '001', '1234-5', '111110100', 'CONTA MOVIMENTO', '2024-01-01');
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (0, '1', '2024-01-10', 5, 0);
INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('1', '01', 'S');
INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, FUNDOTIPO) VALUES (7, 1, '11.222.333/0001-81', 'FUNDO IMA-B', 4, 'C');
INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES) VALUES (1, 7, '01');
INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES) VALUES (2, 7, '02');
INSERT INTO LEGIS_AUDESP (NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES ('1', '2021', '03 - LEI', '2021-02-01', '2021-02-01', 'Lei um');
INSERT INTO LEGIS_AUDESP (NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES ('2', '2022', '03 - LEI', '2022-02-01', '2022-02-01', 'Lei dois');
INSERT INTO LEGIS_AUDESP (NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES ('3', '2023', '06 - DECRETO', '2023-02-01', '2023-02-01', 'Decreto tres');
INSERT INTO DESFOR (CODIF, NOME, INSMF, REENVIO, TIPOREENVIO) VALUES (10, 'FORNECEDOR A', '1', 1, 'ALTERACAO');
INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (10, '03', '2024', 'CORRENTE');
)SQL";

TestDatabase municipioLido() {
    return TestDatabase::fromSchema(u"voxa"_s, QString::fromUtf8(kMunicipioLido));
}

// The database gives 1 for `sql`.
bool um(db::Connection& con, const QString& sql) {
    const PermiteNoTeste doTeste;
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    return tx.scalar(sql).toInt() == 1;
}

// A window made, before the read it makes as it opens or at a choice.
struct Preparada {
    std::unique_ptr<QWidget> janela;
    std::function<void()> le;     // the user's gesture whose read is held: showing it, a choice
    std::function<void()> age;    // its first action; none: the window does not open
    std::function<bool()> mostra; // it shows the rows the database holds
    // Where it does not open: it is closed (none: the window is not visible).
    std::function<bool()> fechada = {};
};

TestDatabase selecao() {
    return TestDatabase::fromSchema(u"voxa"_s, fixtureSelecao());
}

struct Caso {
    const char* nome;
    TestDatabase (*banco)();
    std::function<Preparada(db::Connection&)> prepara;
    // Instead: the window on the demo municipality (the configuration's
    // windows work on the data module's datasets).
    std::function<Preparada(DemoUi&)> naDemo = {};
};

// A window that only shows what it read as it opens (once it is up, for
// the account lookup).
template <class W> Preparada naoAbre(std::unique_ptr<W> j) {
    W* w = j.get();
    return Preparada{std::move(j),
                     [w] {
                         w->show();
                         QCoreApplication::processEvents();
                     },
                     {},
                     {}};
}

// `dono` and the gesture `abre`, whose read is held and after which a
// lookup may open modally: a lookup that opens is closed at once, and
// noted. The window does not open when none did.
Preparada semPesquisaAberta(std::unique_ptr<QWidget> dono, std::function<void()> abre) {
    auto abriu = std::make_shared<bool>(false);
    auto* vigia = new QTimer(dono.get());
    QObject::connect(vigia, &QTimer::timeout, [abriu] {
        if (auto* d = dynamic_cast<pesquisas::ui::TFrmPesquisaCadastro*>(QApplication::activeModalWidget())) {
            *abriu = true;
            d->reject();
        }
    });
    vigia->start(20);
    return Preparada{std::move(dono),
                     [abre = std::move(abre), vigia] {
                         abre();
                         vigia->stop();
                     },
                     {},
                     {},
                     [abriu] { return !*abriu; }};
}

// The import window deleting a load of the câmara's contas-correntes of
// March, the read of its gesture `le` held; its first action "Ok"; it shows
// the câmara's name and its months loaded.
Preparada cargasDaCamara(db::Connection& con, void (importacao::ui::TFrmCarregaXML::*le)()) {
    auto j = importacao::test::janelaDeExclusao(con);
    auto* w = j.get();
    filho<QComboBox>(w, u"ArqRef"_s)->setCurrentIndex(2);
    filho<QComboBox>(w, u"MesRef"_s)->setCurrentIndex(2);
    filho<QLineEdit>(w, u"EdtEntidade"_s)->setText(u"10"_s);
    return Preparada{std::move(j), [w, le] { (w->*le)(); }, [w] { w->BtnOkClick(); },
                     [w] {
                         return filho<QLabel>(w, u"LblEntidade"_s)->text() == u"CAMARA"_s &&
                                filho<QWidget>(w, u"PMeses"_s)->isVisible() &&
                                filho<QLabel>(w, u"Mes03"_s)->toolTip() == u"Carregado"_s;
                     }};
}

const Caso kCasos[] = {
    // ">>" over lists never read would answer "Não há registros para
    // selecionar!!!".
    {"ContasConciliadas", municipioLido,
     [](db::Connection& con) {
         auto j = std::make_unique<monthly::ui::TFrmContaConciliacao>(con);
         auto* w = j.get();
         w->ENTIDADE = u"1"_s;
         w->MES = u"01"_s;
         return Preparada{std::move(j), [w] { w->show(); }, [w] { w->SpeedButton1->click(); },
                          [w] {
                              const QAbstractItemModel* m = w->DBGrid1->model();
                              return m->rowCount() == 1 && m->index(0, 2).data().toString() == u"1"_s &&
                                     !w->lblref->text().isEmpty();
                          }};
     }},
    // "Alterar" over a list never read would answer "Não há registros para
    // alterar!!!".
    {"MovimentosDosFundos", municipioLido,
     [](db::Connection& con) {
         auto j = std::make_unique<monthly::ui::TFrmRIRPP>(con);
         auto* w = j.get();
         return Preparada{std::move(j), [w] { w->show(); }, [w] { w->BtnAlterar()->click(); },
                          [w] { return w->DBGrid1->model()->rowCount() == 2 && !w->emEdicao(); }};
     }},
    {"CadastroDosFundos", municipioLido,
     [](db::Connection& con) {
         auto j = std::make_unique<monthly::ui::TFrmCadFundoInv>(con);
         auto* w = j.get();
         return Preparada{std::move(j), [w] { w->show(); }, [w] { w->BtnAlterar()->click(); },
                          [w] { return w->DBGrid1->model()->rowCount() == 1 && !w->emEdicao(); }};
     }},
    // ">|" over an empty grid would move nowhere, "+" add a row to a list
    // that looks empty.
    {"LegislacaoNaUltima", municipioLido,
     [](db::Connection& con) {
         auto j = std::make_unique<planning::ui::FrmCadLegis>(con);
         auto* w = j.get();
         return Preparada{std::move(j), [w] { w->show(); },
                          [w] { filho<QPushButton>(w, u"nbLast"_s)->click(); },
                          [w] { return w->grade()->model()->rowCount() == 3; }};
     }},
    {"LegislacaoInsere", municipioLido,
     [](db::Connection& con) {
         auto j = std::make_unique<planning::ui::FrmCadLegis>(con);
         auto* w = j.get();
         return Preparada{std::move(j), [w] { w->show(); },
                          [w] { filho<QPushButton>(w, u"nbInsert"_s)->click(); },
                          [w] { return w->grade()->model()->rowCount() == 3 && !w->legis().emEdicao(); }};
     }},
    // The month chosen: "Remover" ("Remover Todos") over the list of the
    // month never read would remove every mark of it.
    {"MarcasDeReenvio", municipioLido,
     [](db::Connection& con) {
         using monthly::reenvio::ChaveReenvio;
         auto j = std::make_unique<monthly::reenvio::ui::TfrmReenvio>(
             con, [](int, QWidget*) -> std::optional<ChaveReenvio> { return std::nullopt; });
         auto* w = j.get();
         w->perguntaRemocao = [](QWidget*) { return monthly::reenvio::EscolhaRemocao::RemoverTodos; };
         w->show();
         w->COMBOTIPO->setCurrentIndex(0);
         return Preparada{std::move(j), [w] { w->RzMes->setCurrentIndex(0); }, [w] { w->RzBitBtn1->click(); },
                          [w, &con] {
                              return w->wwDBGrid1->model()->rowCount() == 1 &&
                                     um(con, u"SELECT COUNT(*) FROM DESFOR WHERE REENVIO = 1"_s);
                          }};
     }},
    // The months of the câmara's contas-correntes, and its name read as its
    // field is left: "Ok" over months or an entity never read would ask to
    // delete a load.
    {"CargasDoMes", municipioLido,
     [](db::Connection& con) { return cargasDaCamara(con, &importacao::ui::TFrmCarregaXML::MesRefChange); }},
    {"EntidadeDaCarga", municipioLido,
     [](db::Connection& con) {
         return cargasDaCamara(con, &importacao::ui::TFrmCarregaXML::EdtEntidadeExit);
     }},
    // "Confirmar" over fields never read would write them over the
    // signatures stored.
    {"Assinaturas", municipioLido,
     [](db::Connection& con) {
         using namespace trialbalance::assinaturas;
         {
             const PermiteNoTeste doTeste;
             RegistroAssinatura r;
             r.codEmpresa = u"0"_s;
             r.posicoes[Esquerda].nome = u"MARIA GRAVADA"_s;
             gravaRegistro(con, kArquivoAssinaturas, r);
         }
         auto j = std::make_unique<TFDefineAssina>(con, nullptr, kArquivoAssinaturas);
         auto* w = j.get();
         return Preparada{std::move(j), [w] { w->show(); },
                          [w] {
                              w->posicao(Esquerda).nome->setText(u"JOAO DIGITADO"_s);
                              w->BtnConfirma()->click();
                          },
                          [w] { return w->posicao(Esquerda).nome->text() == u"MARIA GRAVADA"_s; }};
     }},
    // ">>" over lists never read would ask to add accounts it does not
    // know of.
    {"ContasDoDetalhamento", bancoDaImpressao,
     [](db::Connection& con) {
         auto j = std::make_unique<trialbalance::impressao::TFrmBalanceteDetalha>(con, u"SP"_s);
         auto* w = j.get();
         return Preparada{std::move(j), [w] { w->show(); },
                          [w] { filho<QToolButton>(w, u"SpeedButton1"_s)->click(); },
                          [w] {
                              return w->DBGrid1()->model()->rowCount() == 1 &&
                                     w->DBGrid2()->model()->rowCount() == 5 && w->ComboBox1()->count() == 6;
                          }};
     }},
    // The lookups and lists to choose from.
    {"PesquisaDeEntidades", municipioLido,
     [](db::Connection& con) { return naoAbre(std::make_unique<ui::TFrmPesquisaEmpresa>(con)); }},
    {"LocalizaFundo", municipioLido,
     [](db::Connection& con) { return naoAbre(std::make_unique<monthly::ui::TFrmLocFundoInvest>(con)); }},
    {"LocalizaMovimentoDeFundo", municipioLido,
     [](db::Connection& con) { return naoAbre(std::make_unique<monthly::ui::TFrmLocFundoInvestMov>(con)); }},
    {"PesquisaDoPlanejamento", municipioLido,
     [](db::Connection& con) {
         return naoAbre(std::make_unique<planning::ui::FrmPesquisaPlanejamento>(
             con, planning::reenvio::TipoPesquisa::Programas));
     }},
    {"GrupoDeEntidades", municipioLido,
     [](db::Connection& con) {
         return naoAbre(std::make_unique<trialbalance::ui::TFLocalizaEmpGrupo>(con));
     }},
    {"LocalizaConta", municipioLido,
     [](db::Connection& con) {
         return naoAbre(std::make_unique<trialbalance::ui::Tfrmlocalizabalco>(con, nullptr));
     }},
    {"SelecaoDeLicitacoes", selecao,
     [](db::Connection& con) {
         return naoAbre(std::make_unique<procurement::selecao::ui::TFrmSelecaoLicit>(con, 1, false));
     }},
    // The convênios' lookup reads its list as it is made: the opener shows
    // nothing.
    {"PesquisaDeConvenios", municipioLido,
     [](db::Connection& con) {
         return semPesquisaAberta(std::make_unique<QWidget>(), [&con] {
             EXPECT_FALSE(pesquisas::ui::escolheCadastro(con, pesquisas::Convenios, QString(), nullptr));
         });
     }},
    // The vínculo tree the empenho lookup's "Vínculo..." opens reads its
    // codes as it is made: the lookup's vínculo stays as it was.
    {"VinculoDaPesquisaDeEmpenhos", municipioLido,
     [](db::Connection& con) {
         auto j = std::make_unique<pesquisas::ui::TFrmPesquisaCadastro>(con, pesquisas::Historico, QString());
         auto* w = j.get();
         w->show();
         QCoreApplication::processEvents();
         return semPesquisaAberta(std::move(j), [w] {
             w->botaoVinculo->click();
             EXPECT_TRUE(w->vinGrupo->text().isEmpty());
             EXPECT_TRUE(w->vinCodigo->text().isEmpty());
         });
     }},
    {"ParametrosDoAudesp",
     nullptr,
     {},
     [](DemoUi& demo) { return naoAbre(std::make_unique<ui::TFrmParametrosAudesp>(demo.dm())); }},
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

struct Gesto {
    GestoNoCommit gesto;
    QString caixa; // the read's box
};

class LeiturasDesistidas : public ::testing::TestWithParam<Caso> {
protected:
    // The window of the case on its database.
    Preparada prepara() {
        const Caso& c = GetParam();
        if (c.naDemo) {
            demo_ = std::make_unique<DemoUi>();
            return c.naDemo(*demo_);
        }
        banco_.emplace(c.banco());
        return c.prepara(banco_->connection());
    }
    ScriptedDialogs& caixas() { return demo_ ? demo_->dialogs() : dialogs_; }

    ScriptedDialogs dialogs_;
    std::optional<TestDatabase> banco_;
    std::unique_ptr<DemoUi> demo_;
};

// The read held inside its call, given up from the wait window ("Abandonar"
// as against a server that does not answer, or "Cancelar"): its box, and
// then either the window closed, or its first action reads (behind the
// wait window, the database slow) and does nothing more: no other box, no
// write, and the window shows what the database holds.
TEST_P(LeiturasDesistidas, AJanelaNaoFicaSobreLinhasQueNaoLeu) {
    const Gesto gestos[] = {{GestoNoCommit::Abandonar, ui::AguardeExecucao::kMensagemAbandonada},
                            {GestoNoCommit::Cancelar, TextosDoDesfecho{}.cancelada}};
    for (const Gesto& g : gestos) {
        SCOPED_TRACE(g.gesto == GestoNoCommit::Abandonar ? "Abandonar" : "Cancelar");
        Preparada p = prepara();
        ASSERT_FALSE(HasFailure());
        caixas().clear();
        ASSERT_TRUE(interrompeNoCommit(p.le, g.gesto, nullptr, 120000, "chamada-publicada"));
        EXPECT_EQ(caixas().texts(), QStringList{g.caixa});
        if (!p.age) {
            const std::function<bool()> fechada =
                p.fechada ? p.fechada : [w = p.janela.get()] { return !w->isVisible(); };
            EXPECT_TRUE(ate(fechada, 10000));
        } else {
            ASSERT_TRUE(p.janela->isVisible());
            // The window before and after its first action, when asked for.
            const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
            const auto foto = [&](const char* quando) {
                if (!fotos.isEmpty() && g.gesto == GestoNoCommit::Abandonar && QDir().mkpath(fotos))
                    p.janela->grab().save(QDir(fotos).filePath(
                        u"leitura_%1_%2.png"_s.arg(QLatin1String(GetParam().nome), QLatin1String(quando))));
            };
            foto("antes");
            caixas().clear();
            const AcaoLenta acao = acaoComBancoLento(p.age);
            foto("depois");
            EXPECT_TRUE(acao.esperaMostrada);
            EXPECT_EQ(acao.escritas, 0);
            EXPECT_TRUE(caixas().texts().isEmpty()) << qPrintable(caixas().texts().join(u'|'));
            EXPECT_TRUE(p.mostra());
        }
        p.janela.reset();
        demo_.reset();
        banco_.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Janelas, LeiturasDesistidas, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

} // namespace
} // namespace voxa::test
