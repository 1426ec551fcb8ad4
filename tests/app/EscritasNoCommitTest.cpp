// The writes the windows make on their worker, each with the worker held
// inside the commit of what it stores: the resend marks of the monthly
// cadastres, of a staged row and of the plan, the legislation editor, the
// signatures' "Confirmar", a fund saved, an account chosen for the bank
// reconciliation, a procurement record marked and unlocked, the AUDESP
// code of an entity, the switch of its generation and the AUDESP
// parameters of the configuration, the deletion of an entity's load, an
// account chosen for the balancete's detail and the balancete print
// published in the transparency portal.
// "Cancelar" pressed there: what the window tells and shows is what the
// database holds: a cancel the commit outlived came too late (the write
// stands, the window shows it, its own message and no cancel box); one that
// stopped the commit leaves nothing written, the window as it was and the
// cancel's one box. "Abandonar" once the commit was carried out, before its
// answer reached the window: the window no longer knows its rows, and its
// next action reads them again and does nothing more.
#include "CargaNaJanela.h"
#include "ChecagemThreadDaJanela.h"
#include "DemoUi.h"
#include "EscritaNoCommit.h"
#include "FilhoDaJanela.h"
#include "FixtureImpressao.h"
#include "FixtureReenvio.h"
#include "FixtureSelecao.h"
#include "GestosDaConfiguracao.h"
#include "MarcoNaJanela.h"
#include "PublicacaoPermitida.h"
#include "TestDatabase.h"
#include "gui/widgets/CamposDigitados.h"

#include "app/ConfigPath.h"
#include "app/ParametrosAudespForm.h"
#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/db/Firebird.h"
#include "gui/AguardeExecucao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "import/ui/FrmCarregaXML.h"
#include "monthly/reenvio/ui/FrmReenvio.h"
#include "monthly/reenvio/ui/FrmRelacionaReenvio.h"
#include "monthly/ui/FrmCadFundoInv.h"
#include "monthly/ui/FrmContaConciliacao.h"
#include "planning/ui/FrmCadLegis.h"
#include "planning/ui/FrmCadPlanej.h"
#include "procurement/selecao/Marcadores.h"
#include "procurement/selecao/ui/FrmSelecaoLicit.h"
#include "trialbalance/BalanceteCalculo.h"
#include "trialbalance/assinaturas/Assinaturas.h"
#include "trialbalance/assinaturas/FDefineAssina.h"
#include "trialbalance/impressao/ImpressaoBalancete.h"
#include "trialbalance/impressao/TFrmBalanceteDetalha.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"
#include "trialbalance/ui/ModeloBalancete.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace voxa::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The municipality of the monthly windows: its settings row and entities,
// two suppliers, a staged supplier row of the câmara, and the bank accounts
// of entity 1 (300-3 opened in March, 400-4 sent for March).
const char* const kMunicipio = R"SQL(
INSERT INTO CADCLI (CGC, MEXER, EST, EMPRESA) VALUES ('12.345.678/0001-90', '2024', 'SP', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', 100, 'S');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (2, 'CAMARA', 6292, 'S');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'FORNECEDOR A', '1');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (11, 'FORNECEDOR B', '2');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, TIPO, NUMERO, NOME, OPERACAO) VALUES (1, 2, 6292, '03', '2024', '01', '111', 'PAPELARIA', 'INCLUSAO');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, NOME_COMPLETO, DTLAN) VALUES ('300-3', 1, '001', '1234-5', '111110100', 'CONTA NOVA', '2024-03-05');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, NOME_COMPLETO, DTLAN) VALUES ('400-4', 1, '001', '1234-5', '111110100', 'CONTA ENVIADA', '2024-01-01');
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (0, '300-3', '2024-03-10', 5, 0);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (0, '400-4', '2024-02-10', 5, 0);
INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('400-4', '03', 'E');
)SQL";

TestDatabase municipio() {
    return TestDatabase::fromSchema(u"voxa"_s, QString::fromUtf8(kMunicipio));
}

// A window brought to the moment before its write.
struct JanelaPronta {
    std::unique_ptr<QWidget> janela;
    std::function<void()> escreve; // the user's gesture that writes
    std::function<bool()> mostra;  // the window shows the write
    std::function<bool(db::Connection&)> gravado; // the database holds the write
    QStringList sucesso;           // the boxes of the write that went through
    const char* gatilho = nullptr; // the commit held is the first after this point
    // The window's box of a cancel.
    QString cancelada = TextosDoDesfecho{}.cancelada;
    // The answers to the questions the write asks.
    std::vector<DialogAnswer> perguntas = {};
    // The wait window's text over the write.
    QString legenda = ui::LeituraNoTrabalhador::kTextoGravacao;
};

// Where a write works: a test database of its own, or the demo
// municipality with the central data module (the configuration's windows
// work on the data module's datasets).
struct Base {
    std::optional<TestDatabase> teste;
    std::unique_ptr<DemoUi> demo;
    db::Connection& conexao() { return teste ? teste->connection() : demo->dm().Conexao; }
};

struct Escrita {
    const char* nome;
    std::function<TestDatabase()> banco;
    std::function<JanelaPronta(db::Connection&)> abre;
    // Instead of the two above: the window on the demo municipality.
    std::function<JanelaPronta(DemoUi&)> naDemo = {};
};

// The database holds the write when `sql` gives 1.
std::function<bool(db::Connection&)> um(QString sql) {
    return [sql = std::move(sql)](db::Connection& con) {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        return tx.scalar(sql).toInt() == 1;
    };
}

bool temConta(const QTableView* grade, const QString& conta) {
    for (int i = 0; i < grade->model()->rowCount(); ++i)
        if (grade->model()->index(i, 2).data().toString() == conta) return true;
    return false;
}

// The shown row of the selection's list `l` whose column `coluna` holds
// `valor`, or -1.
int linhaDaSelecao(const procurement::selecao::ui::TFrmSelecaoLicit& j, procurement::selecao::Lista l,
                   const QString& coluna, const QString& valor) {
    const auto& ls = j.dm()->lista(l);
    for (int i = 0; i < ls.linhas(); ++i)
        if (ls.texto(i, coluna) == valor) return i;
    return -1;
}

QString marcadorDoEmpenho(const procurement::selecao::ui::TFrmSelecaoLicit& j, const QString& pkemp) {
    using procurement::selecao::Lista;
    const int l = linhaDaSelecao(j, Lista::Empenho, u"PKEMP"_s, pkemp);
    const QString marcador(procurement::selecao::descricao(procurement::selecao::TipoRegistro::Empenho).marcador);
    return l < 0 ? QString() : j.dm()->lista(Lista::Empenho).texto(l, marcador);
}

// The configuration window on the demo municipality, its grids read.
std::unique_ptr<ui::Tfrmpath> configuracao(DemoUi& demo) {
    ui::ConfigPathOpcoes o;
    o.cnpj = QString::fromLatin1(demo::DemoFacts::kCnpj);
    o.ano = u"2024"_s;
    o.caminhoIni = [ini = demo.layout().audespIni] { return ini; };
    o.pastaPadrao = [pasta = demo.pasta(u"saida"_s)] { return pasta; };
    o.dm = &demo.dm();
    auto j = std::make_unique<ui::Tfrmpath>(o);
    j->show();
    return j;
}

const QString kNaoPermitir = u"Não permitir geração de Movimento Isolado do Audesp"_s;
const QString kPermitir = u"Permitir geração de Movimento Isolado do Audesp"_s;

// Entities 10 (the câmara, AUDESP 123) and 1; entity 10's contas-correntes
// of January and March loaded.
const char* const kCargas = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA) VALUES ('2024', 'SP', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', 1, 100);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (10, 'CAMARA', 2, 123);
INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (10, '01', '2024', 'CORRENTE');
INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (10, '03', '2024', 'CORRENTE');
INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_VOXA, MES, EXERC, CONTACONTABIL) VALUES (0, 10, '03', '2024', 'ANTIGA');
)SQL";

const Escrita kEscritas[] = {
    {"MarcaDeReenvioMensal", municipio,
     [](db::Connection& con) {
         using monthly::reenvio::ChaveReenvio;
         auto j = std::make_unique<monthly::reenvio::ui::TfrmReenvio>(
             con, [](int, QWidget*) -> std::optional<ChaveReenvio> { return ChaveReenvio{11}; });
         auto* w = j.get();
         w->show();
         w->COMBOTIPO->setCurrentIndex(0);
         w->RzMes->setCurrentIndex(2);
         w->cbTipo->setCurrentIndex(1);
         return JanelaPronta{std::move(j), [w] { w->RzBitBtn3->click(); },
                             [w] { return w->wwDBGrid1->model()->rowCount() == 1; },
                             um(u"SELECT COUNT(*) FROM DESFOR WHERE CODIF = 11 AND REENVIO = 3"_s)};
     }},
    {"RemocaoDeMarcaDeReenvio",
     [] {
         TestDatabase b = municipio();
         b.exec(u"UPDATE DESFOR SET REENVIO = 3, TIPOREENVIO = 'ALTERACAO' WHERE CODIF = 11;"_s);
         return b;
     },
     [](db::Connection& con) {
         using monthly::reenvio::ChaveReenvio;
         auto j = std::make_unique<monthly::reenvio::ui::TfrmReenvio>(
             con, [](int, QWidget*) -> std::optional<ChaveReenvio> { return std::nullopt; });
         auto* w = j.get();
         w->perguntaRemocao = [](QWidget*) { return monthly::reenvio::EscolhaRemocao::RemoverSelecao; };
         w->show();
         w->COMBOTIPO->setCurrentIndex(0);
         w->RzMes->setCurrentIndex(2);
         EXPECT_EQ(w->wwDBGrid1->model()->rowCount(), 1);
         w->wwDBGrid1->setCurrentIndex(w->wwDBGrid1->model()->index(0, 0));
         return JanelaPronta{std::move(j), [w] { w->RzBitBtn1->click(); },
                             [w] { return w->wwDBGrid1->model()->rowCount() == 0; },
                             um(u"SELECT COUNT(*) FROM DESFOR WHERE CODIF = 11 AND REENVIO IS NULL"_s)};
     }},
    {"MarcaDeLinhaPreparada", municipio,
     [](db::Connection& con) {
         auto j = std::make_unique<monthly::reenvio::ui::TFrmRelacionaReenvio>(con);
         auto* w = j.get();
         w->mostraPesquisa = [](monthly::reenvio::ui::TFrmAdpCad& busca) -> std::optional<std::int64_t> {
             busca.RzBitBtn3->click();
             busca.DBGrid1->setCurrentIndex(busca.DBGrid1->model()->index(0, 0));
             return busca.escolhido();
         };
         w->show();
         w->RzMes->setCurrentIndex(12);
         w->COMBOTIPO->setCurrentIndex(0);
         return JanelaPronta{std::move(j), [w] { w->RzBitBtn3->click(); },
                             [w] { return w->wwDBGrid1->model()->rowCount() == 1; },
                             um(u"SELECT COUNT(*) FROM ADP_CAD_FORNECEDOR WHERE CODIGO = 1 AND REENVIO = '13'"_s)};
     }},
    {"MarcaDeReenvioDoPlano", bancoReenvio,
     [](db::Connection& con) {
         planning::ui::OpcoesCadPlanej o;
         o.escolhe = [](planning::reenvio::TipoMarcacao) -> std::optional<planning::reenvio::ChaveReenvio> {
             return planning::reenvio::ChaveReenvio{u"0020"_s};
         };
         auto j = std::make_unique<planning::ui::FrmCadPlanej>(con, o);
         auto* w = j.get();
         w->show();
         filho<QComboBox>(w, u"COMBOTIPO"_s)->setCurrentIndex(0);
         QTableView* grade = filho<QTableView>(w, u"grade"_s);
         EXPECT_EQ(grade->model()->rowCount(), 1);
         return JanelaPronta{std::move(j), [w] { filho<QPushButton>(w, u"RzBitBtn3"_s)->click(); },
                             [grade] { return grade->model()->rowCount() == 2; },
                             um(u"SELECT COUNT(*) FROM TABPROGRAMA WHERE PROGRAMA = '0020' AND REENVIO = 'S'"_s)};
     }},
    {"LegislacaoApagada", bancoReenvio,
     [](db::Connection& con) {
         auto j = std::make_unique<planning::ui::FrmCadLegis>(con);
         auto* w = j.get();
         w->show();
         QTableView* grade = w->grade();
         EXPECT_EQ(grade->model()->rowCount(), 3);
         grade->setCurrentIndex(grade->model()->index(0, 0));
         return JanelaPronta{std::move(j), [w] { filho<QPushButton>(w, u"nbDelete"_s)->click(); },
                             [grade] { return grade->model()->rowCount() == 2; },
                             um(u"SELECT CASE WHEN COUNT(*) = 2 THEN 1 ELSE 0 END FROM LEGIS_AUDESP"_s)};
     }},
    {"AssinaturasConfirmadas", municipio,
     [](db::Connection& con) {
         using namespace trialbalance::assinaturas;
         auto j = std::make_unique<TFDefineAssina>(con, nullptr, kArquivoAssinaturas);
         auto* w = j.get();
         w->show();
         w->posicao(Esquerda).nome->setText(u"JOAO DA SILVA"_s);
         // The window shows the signatures it keeps: another entity and back
         // would read them again, so the message and the record tell it.
         return JanelaPronta{std::move(j), [w] { w->BtnConfirma()->click(); }, {},
                             [](db::Connection& c) {
                                 const std::optional<DataPacket> p = carregaPacote(c, kArquivoAssinaturas);
                                 const std::optional<RegistroAssinatura> r =
                                     p ? registroDe(*p, u"0"_s) : std::nullopt;
                                 return r && r->posicoes[Esquerda].nome == u"JOAO DA SILVA"_s;
                             },
                             {kMsgSalvo}};
     }},
    {"FundoSalvo", municipio,
     [](db::Connection& con) {
         auto j = std::make_unique<monthly::ui::TFrmCadFundoInv>(con);
         auto* w = j.get();
         w->show();
         w->BtnIncluir()->click();
         w->EdRendaFixa->setCurrentIndex(3);
         w->EdCNPJFundo->setText(u"11.222.333/0001-81"_s);
         w->EdNomeFundo->setText(u"FUNDO IMA-B"_s);
         w->EdPercLimiteCMN->setText(u"100"_s);
         w->EdPercInvestido->setText(u"10"_s);
         w->EdPercAutorizado->setText(u"60"_s);
         w->EdPatrimonio->setText(u"1500000"_s);
         w->EdPrazo->setText(u"30"_s);
         w->EdDtAplic->setDate(QDate(2024, 3, 4));
         w->EdVlrAplic->setText(u"250000"_s);
         w->EdQtdCotistas->setText(u"320"_s);
         w->EdQtdInicialCotas->setText(u"1234.567891"_s);
         w->EdVlrInicialCota->setText(u"2.75"_s);
         w->EdEntidade->setText(u"1"_s);
         w->EdMesEnvio->setText(u"03/2024"_s);
         w->EdTipoEnvio->setCurrentIndex(0);
         auto& custodiante = w->partes[static_cast<std::size_t>(monthly::fundos::Pagina::Custodiante)];
         custodiante.nome->setText(u"CAIXA"_s);
         custodiante.documento->setText(u"00.360.305/0001-04"_s);
         custodiante.tempo->setText(u"240"_s);
         custodiante.patrimonio->setText(u"900000"_s);
         return JanelaPronta{std::move(j), [w] { w->BtnOk()->click(); },
                             [w] { return w->DBGrid1->model()->rowCount() == 1 && !w->emEdicao(); },
                             um(u"SELECT COUNT(*) FROM TABFUNDOINVEST WHERE NOMEFUNDO = 'FUNDO IMA-B'"_s),
                             {u"Registro Salvo com Sucesso!!!"_s}};
     }},
    {"ContaDaConciliacaoEscolhida", municipio,
     [](db::Connection& con) {
         auto j = std::make_unique<monthly::ui::TFrmContaConciliacao>(con);
         auto* w = j.get();
         w->ENTIDADE = u"1"_s;
         w->MES = u"03"_s;
         w->show();
         QTableView* disponiveis = w->gridpesquisa;
         for (int i = 0; i < disponiveis->model()->rowCount(); ++i)
             if (disponiveis->model()->index(i, 2).data().toString() == u"300-3"_s)
                 disponiveis->setCurrentIndex(disponiveis->model()->index(i, 0));
         EXPECT_FALSE(temConta(w->DBGrid1, u"300-3"_s));
         return JanelaPronta{std::move(j), [w] { w->SpeedButton4->click(); },
                             [w] { return temConta(w->DBGrid1, u"300-3"_s); },
                             um(u"SELECT COUNT(*) FROM DESCON_CONCILIA WHERE CONTA = '300-3' AND MES = '03'"_s)};
     }},
    {"EmpenhoMarcadoNaSelecao", [] { return TestDatabase::fromSchema(u"voxa"_s, fixtureSelecao()); },
     [](db::Connection& con) {
         using procurement::selecao::Lista;
         auto j = std::make_unique<procurement::selecao::ui::TFrmSelecaoLicit>(con, 1, false);
         auto* w = j.get();
         w->show();
         EXPECT_TRUE(esperaFimDasExecucoes(60000));
         w->PageControl->setCurrentWidget(w->pagina(Lista::Empenho));
         EXPECT_EQ(marcadorDoEmpenho(*w, u"13"_s), u"N"_s);
         JanelaPronta p{std::move(j),
                        [w] {
                            QTableView* g = w->grade(Lista::Empenho);
                            const QModelIndex i =
                                g->model()->index(linhaDaSelecao(*w, Lista::Empenho, u"PKEMP"_s, u"13"_s), 0);
                            g->scrollTo(i);
                            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
                        },
                        [w] { return marcadorDoEmpenho(*w, u"13"_s) == u"X"_s; },
                        um(u"SELECT COUNT(*) FROM DESPES WHERE PKEMP = 13 AND ENVIOU_TCE = 'X'"_s)};
         p.legenda = u"Gravando a situação do registro..."_s;
         return p;
     }},
    {"EmpenhoDesbloqueadoNaSelecao", [] { return TestDatabase::fromSchema(u"voxa"_s, fixtureSelecao()); },
     [](db::Connection& con) {
         using procurement::selecao::Lista;
         auto j = std::make_unique<procurement::selecao::ui::TFrmSelecaoLicit>(con, 1, false);
         auto* w = j.get();
         w->show();
         EXPECT_TRUE(esperaFimDasExecucoes(60000));
         w->PageControl->setCurrentWidget(w->pagina(Lista::Empenho));
         // The sent records listed too.
         if (w->naoEnviados(Lista::Empenho)->isChecked()) w->naoEnviados(Lista::Empenho)->click();
         EXPECT_EQ(marcadorDoEmpenho(*w, u"18"_s), u"S"_s);
         QTableView* g = w->grade(Lista::Empenho);
         g->setCurrentIndex(g->model()->index(linhaDaSelecao(*w, Lista::Empenho, u"PKEMP"_s, u"18"_s), 3));
         JanelaPronta p{std::move(j),
                        [w] { w->desbloquear(Lista::Empenho)->trigger(); },
                        [w] { return marcadorDoEmpenho(*w, u"18"_s) == u"N"_s; },
                        um(u"SELECT COUNT(*) FROM DESPES WHERE PKEMP = 18 AND ENVIOU_TCE = 'N'"_s),
                        {},
                        "desbloqueio-antes-do-commit"};
         p.legenda = u"Desbloqueando o registro..."_s;
         return p;
     }},
    {"CodigoAudespDaEntidade",
     {},
     {},
     [](DemoUi& demo) {
         auto j = configuracao(demo);
         QTableView* grade = j->findChild<QTableView*>(u"DBGrid2"_s);
         const auto celula = [grade] {
             return grade->model()->index(linhaDe(grade, QString::number(demo::DemoFacts::kCamara)), 2);
         };
         EXPECT_NE(celula().data().toString(), u"4321"_s);
         return JanelaPronta{std::move(j), [grade, celula] { digitar(grade, celula(), u"4321"_s); },
                             [celula] { return celula().data().toString() == u"4321"_s; },
                             um(u"SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA = 2 AND CODAUDESP = 4321"_s)};
     }},
    {"GeracaoDaEntidadeAlternada",
     {},
     {},
     [](DemoUi& demo) {
         auto j = configuracao(demo);
         QTableView* grade = j->findChild<QTableView*>(u"DBGrid2"_s);
         const auto linha = [grade] { return linhaDe(grade, QString::number(demo::DemoFacts::kCamara)); };
         EXPECT_EQ(popup(grade, linha(), false), kNaoPermitir);
         // The switch it offers is the one of what the database holds.
         return JanelaPronta{
             std::move(j), [grade, linha] { popup(grade, linha(), true); },
             [grade, linha] { return popup(grade, linha(), false) == kPermitir; },
             um(u"SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA = 2 AND GERA_AUDESP = 'N'"_s)};
     }},
    {"ParametrosDoAudesp",
     {},
     {},
     [](DemoUi& demo) {
         auto j = std::make_unique<ui::TFrmParametrosAudesp>(demo.dm());
         auto* w = j.get();
         w->show();
         EXPECT_TRUE(esperaFimDasExecucoes());
         EXPECT_NE(w->edPrefeitura()->text(), u"7"_s);
         return JanelaPronta{std::move(j),
                             [w] {
                                 if (!w->editando()) w->BtnAlterar()->click();
                                 w->edPrefeitura()->setText(u"7"_s);
                                 w->BtnConfirmar()->click();
                             },
                             [w] { return !w->editando() && w->edPrefeitura()->text() == u"7"_s; },
                             um(u"SELECT COUNT(*) FROM CADCLI WHERE PREF_AUDESP = 7"_s)};
     }},
    {"CargaExcluida", [] { return TestDatabase::fromSchema(u"voxa"_s, QString::fromUtf8(kCargas)); },
     [](db::Connection& con) {
         auto j = importacao::test::janelaDeExclusao(con);
         auto* w = j.get();
         // Contas-correntes of March, entity 10: shown as loaded.
         filho<QComboBox>(w, u"ArqRef"_s)->setCurrentIndex(2);
         w->ArqRefChange();
         filho<QComboBox>(w, u"MesRef"_s)->setCurrentIndex(2);
         w->MesRefChange();
         filho<QLineEdit>(w, u"EdtEntidade"_s)->setText(u"10"_s);
         w->EdtEntidadeExit();
         QLabel* marco = filho<QLabel>(w, u"Mes03"_s);
         EXPECT_EQ(marco->toolTip(), u"Carregado"_s);
         JanelaPronta p{
             std::move(j),
             [w] { w->BtnOkClick(); },
             [w, marco] {
                 return !filho<QWidget>(w, u"PMeses"_s)->isVisible() ||
                        marco->toolTip() == u"Não carregado"_s;
             },
             um(u"SELECT CASE WHEN COUNT(*) = 0 THEN 1 ELSE 0 END FROM DESCRITOR WHERE MES = '03'"_s),
             {u"Registros do Excluídos com Sucesso!!!"_s},
             "exclusao-antes-do-commit"};
         p.perguntas = {DialogAnswer::Yes};
         p.cancelada = u"Operação Cancelada!!!"_s;
         p.legenda = u"Excluindo os registros..."_s;
         return p;
     }},
    {"ContaEscolhidaParaODetalhe", bancoDaImpressao,
     [](db::Connection& con) {
         auto j = std::make_unique<trialbalance::impressao::TFrmBalanceteDetalha>(con, u"SP"_s);
         auto* w = j.get();
         w->show();
         EXPECT_TRUE(esperaFimDasExecucoes());
         EXPECT_EQ(w->DBGrid2()->model()->rowCount(), 5);
         // ">" moves the one account offered to the right.
         return JanelaPronta{std::move(j), [w] { filho<QToolButton>(w, u"SpeedButton4"_s)->click(); },
                             [w] { return w->DBGrid2()->model()->rowCount() == 6; },
                             um(u"SELECT COUNT(*) FROM BALANCETE_DETALHA WHERE BALCO = '215'"_s)};
     }},
    // The print of March's view, published in the portal ("Sim"): the
    // window shows no publication, so the record tells it.
    {"BalancetePublicadoNoPortal", bancoDaImpressao,
     [](db::Connection& con) {
         using namespace trialbalance;
         calculaMarco(con);
         auto j = std::make_unique<trialbalance::ui::TfrmBalanceteAUDESP>(con);
         auto* w = j.get();
         // The data module goes with the window.
         w->preparaImpressao =
             [portal = std::make_shared<PublicacaoPermitida>(con)](impressao::ImpressaoBalancete& imp) {
                 imp.dm = &portal->dm();
                 imp.perguntaDetalhe = [] { return DialogAnswer::No; };
                 imp.mostra = [](const impressao::RelatorioBalancete&) {};
             };
         w->show();
         visualizaMarco(*w);
         JanelaPronta p{std::move(j),
                        [w] { filho<QPushButton>(w, u"BitBtn3"_s)->click(); },
                        {},
                        um(u"SELECT COUNT(*) FROM TAB_TRANSP_WEB WHERE CODIGOREL = 'BAL_VERIFIC'"_s)};
         p.perguntas = {DialogAnswer::Yes};
         return p;
     }},
};

void PrintTo(const Escrita& e, std::ostream* os) {
    *os << e.nome;
}

class EscritasNoCommit : public ::testing::TestWithParam<Escrita> {
protected:
    // The window of the case on its database.
    void abre() {
        const Escrita& e = GetParam();
        if (e.naDemo) {
            base_.demo = std::make_unique<DemoUi>();
            janela_ = e.naDemo(*base_.demo);
        } else {
            base_.teste.emplace(e.banco());
            janela_ = e.abre(base_.teste->connection());
        }
    }
    // The boxes shown: the demo's own dialogs answer while it stands.
    ScriptedDialogs& caixas() { return base_.demo ? base_.demo->dialogs() : dialogs; }
    // The user's gesture that writes, its questions answered.
    void escreve() {
        for (DialogAnswer a : janela_.perguntas)
            caixas().answer(a);
        janela_.escreve();
    }
    bool gravado() {
        const PermiteNoTeste doTeste;
        return janela_.gravado(base_.conexao());
    }
    // From now on the commit of every transaction that writes fails once it
    // went out, as when the connection is lost on the way (the database's
    // commit trigger refuses it), until `volta` is called. The commit that
    // takes a run lock goes through: the write's own commit is the one
    // refused.
    void falhaNosCommits() {
        const PermiteNoTeste doTeste;
        base_.conexao().executeScript(QString::fromUtf8(R"SQL(
CREATE TABLE FALHA_NO_COMMIT (X INTEGER);
INSERT INTO FALHA_NO_COMMIT VALUES (1);
CREATE EXCEPTION E_FALHA_NO_COMMIT 'commit refused';
SET TERM ^ ;
CREATE TRIGGER T_TRAVA_ANUNCIADA FOR VOXA_TRAVA_GERACAO AFTER INSERT OR UPDATE AS
BEGIN
  IF (INSERTING OR NEW.DONO IS DISTINCT FROM OLD.DONO OR NEW.INICIO IS DISTINCT FROM OLD.INICIO) THEN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'TRAVA_ANUNCIADA', '1');
END^
CREATE TRIGGER T_FALHA_NO_COMMIT ON TRANSACTION COMMIT AS
BEGIN
  IF (EXISTS (SELECT 1 FROM FALHA_NO_COMMIT) AND
      RDB$GET_CONTEXT('USER_TRANSACTION', 'TRAVA_ANUNCIADA') IS NULL AND
      (SELECT MON$READ_ONLY FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION) = 0) THEN
    EXCEPTION E_FALHA_NO_COMMIT;
END^
SET TERM ; ^
)SQL"));
    }
    void voltaOsCommits() {
        const PermiteNoTeste doTeste;
        base_.conexao().executeScript(u"DELETE FROM FALHA_NO_COMMIT;"_s);
    }

    ScriptedDialogs dialogs;
    Base base_;
    JanelaPronta janela_;
};

TEST_P(EscritasNoCommit, CancelarDuranteOCommitDizOQueOBancoGuardou) {
    abre();
    ASSERT_FALSE(HasFailure());
    caixas().clear();
    ASSERT_TRUE(cancelaNoCommit([&] { escreve(); }, janela_.gatilho))
        << qPrintable(caixas().texts().join(u'|'));
    const bool foi = gravado();
    confereEscrita({foi, janela_.mostra ? janela_.mostra() : foi, caixasSemPerguntas(caixas())},
                   janela_.sucesso, janela_.cancelada);
}

// The wait window over the write, its commit held, names the write (the
// window's own words, or "Gravando os dados..."): never "Lendo os dados...",
// the words of a read. The write then goes through.
TEST_P(EscritasNoCommit, EsperaDaEscritaNomeiaAGravacao) {
    abre();
    ASSERT_FALSE(HasFailure());
    caixas().clear();
    QString legenda;
    {
        RetencaoNoPonto retencao("confirmando", janela_.gatilho);
        if (!janela_.gatilho) retencao.arma();
        QObject contexto;
        quando(
            [&] {
                const ui::AguardeExecucao* espera = ui::AguardeExecucao::atual();
                return retencao.detido() && espera && espera->isVisible();
            },
            [&] {
                legenda = ui::AguardeExecucao::atual()->Label1()->text();
                retencao.solta();
            },
            &contexto);
        escreve();
        ASSERT_TRUE(ate([&] { return !legenda.isEmpty() || db::Execucao::ativas().isEmpty(); }, 120000));
        ASSERT_TRUE(esperaFimDasExecucoes());
    }
    EXPECT_EQ(legenda, janela_.legenda) << qPrintable(legenda);
    EXPECT_NE(legenda, ui::LeituraNoTrabalhador::kTextoPadrao);
    EXPECT_TRUE(gravado()) << qPrintable(caixas().texts().join(u'|'));
}

// "Abandonar" once the write's commit was carried out, before its answer
// reached the window (as when the server answers only after the user gave
// the write up): the database holds the write, and the box says that the
// window reads its rows again at the next action on them. That action, the
// same gesture again, reads them (behind the wait window while the
// database is slow) and does nothing more: it writes nothing and shows no
// box, and the window then shows what the database holds. Acting on the
// rows shown before would write a second time, or over a row that is no
// longer what it showed.
TEST_P(EscritasNoCommit, AbandonarNoCommitLeDeNovoNaProximaAcao) {
    abre();
    ASSERT_FALSE(HasFailure());
    caixas().clear();
    ASSERT_TRUE(interrompeNoCommit([&] { escreve(); }, GestoNoCommit::Abandonar, janela_.gatilho, 120000,
                                   "confirmado"))
        << qPrintable(caixas().texts().join(u'|'));
    EXPECT_EQ(caixasSemPerguntas(caixas()), QStringList{ui::AguardeExecucao::kMensagemAbandonadaNaGravacao})
        << qPrintable(caixas().texts().join(u'|'));
    ASSERT_TRUE(gravado());
    // The window before and after the next action, when asked for.
    const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
    const auto foto = [&](const char* quando) {
        if (!fotos.isEmpty() && QDir().mkpath(fotos))
            janela_.janela->grab().save(QDir(fotos).filePath(
                u"releitura_%1_%2.png"_s.arg(QLatin1String(GetParam().nome), QLatin1String(quando))));
    };
    foto("antes");

    caixas().clear();
    const AcaoLenta proxima = acaoComBancoLento([&] { escreve(); });
    EXPECT_TRUE(proxima.esperaMostrada);
    EXPECT_EQ(proxima.escritas, 0);
    // That action only reads, and its wait window says so.
    EXPECT_EQ(proxima.legenda, ui::LeituraNoTrabalhador::kTextoPadrao) << qPrintable(proxima.legenda);
    EXPECT_TRUE(caixasSemPerguntas(caixas()).isEmpty()) << qPrintable(caixas().texts().join(u'|'));
    EXPECT_TRUE(gravado());
    foto("depois");
    if (janela_.mostra) {
        EXPECT_TRUE(janela_.mostra());
    }
}

// The write's commit failing once it went out, as when the connection is
// lost on its way and its answer never comes: the box says that the write
// may have been recorded or not and that the next action reads the rows
// again; that action reads them (behind the wait window while the database
// is slow) and does nothing more, and the window then shows what the
// database holds.
TEST_P(EscritasNoCommit, ConfirmacaoSemRespostaLeDeNovoNaProximaAcao) {
    abre();
    ASSERT_FALSE(HasFailure());
    caixas().clear();
    falhaNosCommits();
    escreve();
    ASSERT_TRUE(esperaFimDasExecucoes());
    voltaOsCommits();
    EXPECT_EQ(caixasSemPerguntas(caixas()), QStringList{ui::AguardeExecucao::kMensagemIncertaNaGravacao})
        << qPrintable(caixas().texts().join(u'|'));
    ASSERT_FALSE(gravado());

    caixas().clear();
    const AcaoLenta proxima = acaoComBancoLento([&] { escreve(); });
    EXPECT_TRUE(proxima.esperaMostrada);
    EXPECT_EQ(proxima.escritas, 0);
    EXPECT_TRUE(caixasSemPerguntas(caixas()).isEmpty()) << qPrintable(caixas().texts().join(u'|'));
    EXPECT_FALSE(gravado());
    if (janela_.mostra) {
        EXPECT_FALSE(janela_.mostra());
    }
}

INSTANTIATE_TEST_SUITE_P(Janelas, EscritasNoCommit, ::testing::ValuesIn(kEscritas),
                         [](const ::testing::TestParamInfo<Escrita>& i) { return std::string(i.param.nome); });

} // namespace
} // namespace voxa::test
