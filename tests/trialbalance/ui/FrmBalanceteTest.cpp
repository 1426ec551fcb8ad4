// The trial-balance window driven offscreen on the window's fixture: the
// caption and package rules, the month list's lock colours, the view and
// its filters, the entity box, "Recalcular" refused by a launch on an
// account missing from the chart and carried out otherwise, the
// synthetic-account report and the ledger hand-over.
#include "ChecagemThreadDaJanela.h"
#include "CliqueAposSaida.h"
#include "EscritaNoCommit.h"
#include "EsperaExecucao.h"
#include "FocoNaJanela.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"

#include "../FixtureTela.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"
#include "gui/AguardeExecucao.h"
#include "trialbalance/ui/LocalizaBalco.h"
#include "trialbalance/ui/LocalizaEmpGrupo.h"
#include "trialbalance/ui/ModeloBalancete.h"
#include "trialbalance/ui/RelatorioTitulos.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <optional>

using namespace voxa;
using namespace voxa::trialbalance;
using namespace voxa::trialbalance::ui;

namespace {

// Sees the events of the object it is installed on.
class FiltroDeEvento : public QObject {
public:
    explicit FiltroDeEvento(std::function<void(QObject*, QEvent*)> f)
        : f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        f_(o, e);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> f_;
};

class FrmBalanceteTest : public ::testing::Test {
protected:
    FrmBalanceteTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureTela))) {}

    std::unique_ptr<TfrmBalanceteAUDESP> janela() {
        auto w = std::make_unique<TfrmBalanceteAUDESP>(db.connection());
        w->pesquisaEntidade = [this](QWidget*) {
            ++pesquisas;
            return std::optional<Escolha>();
        };
        w->mostraTitulos = [this](const RelatorioTitulos& r) {
            titulos = static_cast<int>(r.lancamentos().size());
        };
        w->show();
        return w;
    }
    void escolhe(TfrmBalanceteAUDESP& w, int mes, int tipo, const QString& entidade = {}) {
        w.COMBOTIPO()->setCurrentIndex(tipo);
        w.COMBOTIPOChange();
        w.RzMes()->setCurrentIndex(mes);
        w.editempresa()->setText(entidade);
    }
    // "Recalcular" of February (entity 5, none of its balances there yet),
    // with the worker held inside the commit of the new balances and the
    // user's gesture there (EscritaNoCommit.h).
    // The gesture at the commit held at `ponto` ("confirmado": carried out,
    // its answer not yet back).
    bool recalculaFevereiro(TfrmBalanceteAUDESP& w, voxa::test::GestoNoCommit gesto,
                            const char* ponto = "confirmando") {
        db.exec(QStringLiteral("DELETE FROM CONPLA_TCE_MES WHERE MES = 2;"));
        escolhe(w, 2, Isolado, QStringLiteral("5"));
        dialogs.clear();
        dialogs.answer(DialogAnswer::Yes);
        return voxa::test::interrompeNoCommit([&] { w.btnrecalcularClick(); }, gesto, nullptr, 120000, ponto);
    }
    int linhasDoMes(int mes) {
        const test::PermiteNoTeste doTeste;
        db::Transaction tx(db.connection());
        return tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = ?"), {mes}).toInt();
    }
    QStringList mostradas(TfrmBalanceteAUDESP& w) {
        QStringList out;
        for (int r = 0; r < w.modelo()->rowCount(); ++r)
            out << QStringLiteral("%1/%2").arg(w.modelo()->linha(r).balco).arg(w.modelo()->linha(r).ug);
        return out;
    }

    test::TestDatabase db;
    ScriptedDialogs dialogs;
    int pesquisas = 0;
    int titulos = -1;
};

} // namespace

TEST_F(FrmBalanceteTest, ShowsCaptionAndPackageRules) {
    auto w = janela();
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Zazuva Zozur (")))
        << w->windowTitle().toStdString();
    EXPECT_EQ(w->RzMes()->count(), 16);
    EXPECT_EQ(w->RzMes()->itemText(15), QStringLiteral("Acumulado do Ano"));

    dialogs.clear();
    w->COMBOTIPO()->setCurrentIndex(Conjunto);
    w->COMBOTIPOChange();
    EXPECT_FALSE(w->btnrecalcular()->isEnabled());
    EXPECT_EQ(dialogs.texts(), QStringList{kMsgRecalcularDesabilitado});
    EXPECT_FALSE(w->Painelempresa()->isVisibleTo(w.get()));
    w->COMBOTIPO()->setCurrentIndex(Isolado);
    w->COMBOTIPOChange();
    EXPECT_TRUE(w->btnrecalcular()->isEnabled());
    EXPECT_TRUE(w->Painelempresa()->isVisibleTo(w.get()));

    // Outside São Paulo the joint package turns into the consolidated one.
    db.exec(QStringLiteral("UPDATE CADCLI SET EST = 'BA';"));
    dialogs.clear();
    w->COMBOTIPO()->setCurrentIndex(Conjunto);
    w->COMBOTIPOChange();
    EXPECT_EQ(w->COMBOTIPO()->currentIndex(), Consolidado);
    EXPECT_TRUE(w->btnrecalcular()->isEnabled());
    EXPECT_TRUE(w->PAINELGRUPO()->isVisibleTo(w.get())) << "the group panel of a consolidated package in BA";
    EXPECT_TRUE(w->checkEntidade()->isVisibleTo(w.get()));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Esse tipo de Balancete não é utilizado")));
}

TEST_F(FrmBalanceteTest, MonthsUpToTheLockAreDrawnRed) {
    auto w = janela();
    w->RzMesDropDown();
    ASSERT_EQ(w->MESTRAVA(), 2);
    auto* delegate = w->RzMes()->itemDelegate();
    QStringList vermelhos;
    for (int i = 0; i < w->RzMes()->count(); ++i) {
        QImage img(200, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        QStyleOptionViewItem o;
        o.rect = img.rect();
        o.palette = w->RzMes()->view()->palette();
        o.font = w->font();
        delegate->paint(&p, o, w->RzMes()->model()->index(i, 0));
        p.end();
        bool vermelho = false;
        for (int y = 0; y < img.height() && !vermelho; ++y)
            for (int x = 0; x < img.width() && !vermelho; ++x) {
                const QColor c = img.pixelColor(x, y);
                vermelho = c.red() > 200 && c.green() < 90 && c.blue() < 90;
            }
        if (vermelho) vermelhos << w->RzMes()->itemText(i);
    }
    EXPECT_EQ(vermelhos, (QStringList{QStringLiteral("Saldo Abertura"), QStringLiteral("Janeiro"),
                                      QStringLiteral("Fevereiro")}));
}

TEST_F(FrmBalanceteTest, ConsolidatedViewAndItsFilters) {
    auto w = janela();
    escolhe(*w, 3, Consolidado);
    w->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(mostradas(*w).join(QLatin1Char(' ')),
              QStringLiteral("11/0 11/5 111/0 111/5 111/9 211/0 211/5 211/9"));
    EXPECT_EQ(w->total(1)->text(), QStringLiteral("75,00"));
    EXPECT_EQ(w->cdsLegenda().size(), 2u);

    // Unticked: the sums alone; a prefix typed and cleared keeps only that.
    w->checkEntidade()->setChecked(false);
    w->checkEntidadeClick();
    EXPECT_EQ(mostradas(*w).join(QLatin1Char(' ')), QStringLiteral("11/0 111/0 211/0"));
    w->edfiltraconta()->setText(QStringLiteral("21"));
    EXPECT_EQ(mostradas(*w).join(QLatin1Char(' ')), QStringLiteral("211/0"));
    w->edfiltraconta()->clear();
    EXPECT_EQ(mostradas(*w).join(QLatin1Char(' ')), QStringLiteral("11/0 111/0 211/0"));

    // "F - Financeiro" empties the prefix box.
    w->edfiltraconta()->setText(QStringLiteral("2"));
    w->combogrupo()->setCurrentIndex(2);
    w->combogrupoChange();
    EXPECT_TRUE(w->edfiltraconta()->text().isEmpty());
    EXPECT_EQ(mostradas(*w).join(QLatin1Char(' ')), QStringLiteral("11/0 11/5 111/0 111/5 111/9"));

    // The account search.
    dialogs.clear();
    w->Edit1()->setText(QStringLiteral("111"));
    w->btnloccontaClick();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    w->Edit1()->setText(QStringLiteral("9"));
    w->btnloccontaClick();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Conta não localizada!")});
}

TEST_F(FrmBalanceteTest, EntityBoxTakesOnlyEntityCodes) {
    auto w = janela();
    escolhe(*w, 3, Isolado, QStringLiteral("9'; DELETE FROM CONPLA_TCE_MES"));
    w->editempresaExit2();
    EXPECT_EQ(pesquisas, 1) << "a code that is not a number opens the entity lookup";
    EXPECT_TRUE(w->LABELEMPRESA()->text().isEmpty());
    w->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(pesquisas, 2);
    EXPECT_EQ(linhasDoMes(3), 6);

    w->editempresa()->setText(QStringLiteral("9"));
    w->editempresaExit2();
    EXPECT_EQ(w->LABELEMPRESA()->text(), QStringLiteral("CAMARA"));
    EXPECT_FALSE(w->btnrecalcular()->isEnabled()) << "9 shares no court code with the settings entity";
    w->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(mostradas(*w).join(QLatin1Char(' ')), QStringLiteral("111/9 211/9"));
}

TEST_F(FrmBalanceteTest, RecalculationRefusedByALaunchOnAMissingAccount) {
    auto w = janela();
    escolhe(*w, 3, Isolado, QStringLiteral("9"));
    const int antes = linhasDoMes(3);
    dialogs.clear();
    dialogs.answer(DialogAnswer::Yes);
    w->btnrecalcularClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(dialogs.shown().front().text,
              QStringLiteral("Recalcular BALANCETE-ISOLADO Referente a Março?"));
    EXPECT_EQ(
        w->Memo1()->toPlainText(),
        QStringLiteral(
            "CONTA N.º 999 NÃO CADASTRADA NO PLANO DE CONTAS (CONTROLE N.º 4 - UG 9 -CONTA INEXISTENTE"));
    EXPECT_EQ(w->abas()->currentIndex(), 1);
    EXPECT_EQ(linhasDoMes(3), antes);
    EXPECT_FALSE(dialogs.texts().contains(QStringLiteral("Calculo efetuado!")));
}

TEST_F(FrmBalanceteTest, RecalculationShowsTheSyntheticAccountReport) {
    auto w = janela();
    escolhe(*w, 2, Isolado, QStringLiteral("5"));
    dialogs.clear();
    dialogs.answer(DialogAnswer::Yes);
    w->btnrecalcularClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    const QStringList textos = dialogs.texts();
    EXPECT_TRUE(
        textos.contains(QStringLiteral("O Calculo do balancete sempre envolverá a soma das entidades (5,7) "
                                       "pois são entidades com mesmo codigo do TCE!")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Calculo efetuado!")));
    EXPECT_EQ(textos.back(), kMsgTitulos);
    EXPECT_EQ(titulos, 1) << "the launch of entity 9 on a synthetic account";
    EXPECT_GT(w->modelo()->rowCount(), 0);
    EXPECT_EQ(w->abas()->currentIndex(), 0);
}

// "Recalcular" with the worker held inside the commit of the month's new
// balances and "Cancelar" pressed there (EscritaNoCommit.h): the window
// shows the recalculated month with its messages only when the database
// holds it, and the cancel's one box otherwise.
TEST_F(FrmBalanceteTest, RecalculationCancelledWhileItCommits) {
    auto w = janela();
    ASSERT_TRUE(recalculaFevereiro(*w, voxa::test::GestoNoCommit::Cancelar));
    // Told before the calculation starts, whatever its end.
    QStringList caixas = voxa::test::caixasSemPerguntas(dialogs);
    caixas.removeAll(QStringLiteral("O Calculo do balancete sempre envolverá a soma das entidades (5,7) pois "
                                    "são entidades com mesmo codigo do TCE!"));
    voxa::test::confereEscrita({linhasDoMes(2) > 0, w->modelo()->rowCount() > 0, caixas},
                               {QStringLiteral("Calculo efetuado!"), kMsgTitulos});
}

// "Cancelar" pressed while the month's new balances commit, its arming held
// until the recalculation concluded: too late for the commit and for what
// the window reads after it. The month is shown recalculated with its
// messages and no cancel box.
TEST_F(FrmBalanceteTest, RecalculationCancelledAMomentBeforeItsConclusion) {
    auto w = janela();
    ASSERT_TRUE(recalculaFevereiro(*w, voxa::test::GestoNoCommit::CancelarAntesDaConclusao));
    EXPECT_EQ(w->execucao()->fim(), db::Execucao::Fim::Sucesso);
    QStringList caixas = voxa::test::caixasSemPerguntas(dialogs);
    caixas.removeAll(QStringLiteral("O Calculo do balancete sempre envolverá a soma das entidades (5,7) pois "
                                    "são entidades com mesmo codigo do TCE!"));
    EXPECT_EQ(caixas, (QStringList{QStringLiteral("Calculo efetuado!"), kMsgTitulos}))
        << qPrintable(caixas.join(u'|'));
    EXPECT_GT(linhasDoMes(2), 0);
    EXPECT_GT(w->modelo()->rowCount(), 0);
}

// "Recalcular" given up while the month's new balances commit: the window
// says the change may or may not hold and shows what the database holds
// once it reads the month again.
TEST_F(FrmBalanceteTest, RecalculationAbandonedWhileItCommits) {
    auto w = janela();
    ASSERT_TRUE(recalculaFevereiro(*w, voxa::test::GestoNoCommit::Abandonar));
    EXPECT_EQ(w->execucao()->fim(), db::Execucao::Fim::Abandonada);
    const QStringList caixas = voxa::test::caixasSemPerguntas(dialogs);
    EXPECT_EQ(caixas.back(), voxa::ui::AguardeExecucao::kMensagemAbandonadaNaGravacao)
        << qPrintable(caixas.join(u'|'));
    EXPECT_FALSE(caixas.contains(QStringLiteral("Calculo efetuado!")));
    dialogs.clear();
    w->btnvisualizarClick();
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(w->modelo()->rowCount() > 0, linhasDoMes(2) > 0);
}

// "Recalcular" given up once the month's new balances were committed,
// before the answer reached the window: the view it shows is no longer
// known. The next "Recalcular" reads the month again (behind the wait window
// while the database is slow) and does nothing more: no question, no
// calculation; the grid shows the month the database holds.
TEST_F(FrmBalanceteTest, RecalculationAbandonedAfterItsCommitReadsTheMonthAtTheNextCommand) {
    auto w = janela();
    ASSERT_TRUE(recalculaFevereiro(*w, voxa::test::GestoNoCommit::Abandonar, "confirmado"));
    EXPECT_EQ(w->execucao()->fim(), db::Execucao::Fim::Abandonada);
    EXPECT_EQ(voxa::test::caixasSemPerguntas(dialogs).back(),
              voxa::ui::AguardeExecucao::kMensagemAbandonadaNaGravacao);
    ASSERT_GT(linhasDoMes(2), 0);
    EXPECT_EQ(w->modelo()->rowCount(), 0);
    dialogs.clear();
    const voxa::test::AcaoLenta proxima = voxa::test::acaoComBancoLento([&] { w->btnrecalcularClick(); });
    EXPECT_TRUE(proxima.esperaMostrada);
    EXPECT_EQ(proxima.escritas, 0);
    for (const DialogRequest& r : dialogs.shown())
        EXPECT_NE(r.kind, DialogKind::Question) << qPrintable(r.text);
    EXPECT_FALSE(dialogs.texts().contains(QStringLiteral("Calculo efetuado!")));
    EXPECT_GT(w->modelo()->rowCount(), 0);
}

TEST_F(FrmBalanceteTest, SyntheticAccountReportRendersToPdf) {
    // The check read and printed by the test itself: the window reads the
    // launches on its worker (RecalculationShowsTheSyntheticAccountReport).
    const test::PermiteNoTeste doTeste;
    TFRMCHECKTITULO check(db.connection());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("titulos.pdf"));
    int paginas = 0;
    check.mostra = [&](const RelatorioTitulos& r) {
        ASSERT_TRUE(r.salvaPdf(pdf));
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(dir.filePath(QStringLiteral("b.pdf")));
        paginas = r.imprime(p);
    };
    EXPECT_FALSE(check.VERIFICA_LANCAMENTOS_TITULO());
    EXPECT_EQ(paginas, 1);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    // Many launches: several pages.
    std::vector<LancamentoTitulo> muitos(
        150, LancamentoTitulo{1, 5, QStringLiteral("11"), QStringLiteral("HISTORICO LONGO ").repeated(8),
                              QDate(2024, 2, 1), Money::fromUnits(10), Money()});
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir.filePath(QStringLiteral("c.pdf")));
    EXPECT_GT(RelatorioTitulos(muitos).imprime(p), 1);

    // Without such launches: true, nothing shown.
    db.exec(QStringLiteral("DELETE FROM CONDIA_TCE WHERE BALCO = '11';"));
    bool mostrou = false;
    check.mostra = [&](const RelatorioTitulos&) { mostrou = true; };
    EXPECT_TRUE(check.VERIFICA_LANCAMENTOS_TITULO());
    EXPECT_FALSE(mostrou);
}

TEST_F(FrmBalanceteTest, DoubleClickHandsTheLineOverToTheLedger) {
    auto w = janela();
    std::optional<PedidoRazao> recebido;
    w->abreRazao = [&](const PedidoRazao& p) { recebido = p; };
    escolhe(*w, 3, Isolado, QStringLiteral("9"));
    w->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    ASSERT_EQ(w->modelo()->rowCount(), 2);
    w->DBGrid1()->setCurrentIndex(w->modelo()->index(1, 0));
    w->DBGrid1DblClick();
    ASSERT_TRUE(recebido.has_value());
    EXPECT_EQ(recebido->balco, QStringLiteral("211"));
    EXPECT_EQ(recebido->entidade, QStringLiteral("9"));
    EXPECT_EQ(recebido->de, QDate(2024, 3, 1));
    EXPECT_EQ(recebido->ate, QDate(2024, 3, 31));
    EXPECT_EQ(recebido->tag, 0);
}

TEST_F(FrmBalanceteTest, GroupLookupListsTheGroups) {
    TFLocalizaEmpGrupo f(db.connection());
    f.FormShow();
    ASSERT_EQ(f.gridpesquisa()->model()->rowCount(), 2);
    EXPECT_EQ(f.grupo(), QStringLiteral("1"));
    EXPECT_EQ(f.descricao(), QStringLiteral("ADMINISTRACAO DIRETA"));
}

// The group and account lookups read their lists as they open, not again as
// the window system shows them back (restored from minimized): the user
// asked for no read there, and with a server that does not answer each
// restore would hold the window again.
TEST_F(FrmBalanceteTest, LookupsReadAsTheyOpenNotAsTheyAreRestored) {
    TFLocalizaEmpGrupo grupos(db.connection());
    Tfrmlocalizabalco contas(db.connection(), nullptr);
    const std::pair<QDialog*, db::Execucao*> janelas[] = {{&grupos, grupos.execucao()},
                                                          {&contas, contas.execucao()}};
    for (const auto& [janela, leituras] : janelas) {
        SCOPED_TRACE(janela->metaObject()->className());
        int lidas = 0;
        QObject contexto;
        QObject::connect(leituras, &db::Execucao::terminou, &contexto, [&lidas] { ++lidas; });
        janela->show();
        ASSERT_TRUE(voxa::test::ate([&] { return lidas == 1 && !leituras->emAndamento(); }, 60000));
        EXPECT_EQ(leituras->fim(), db::Execucao::Fim::Sucesso);
        janela->showMinimized();
        janela->showNormal();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
        EXPECT_EQ(lidas, 1);
        janela->hide();
    }
}

TEST_F(FrmBalanceteTest, AccountLookupBoxes) {
    Tfrmlocalizabalco f(db.connection(), nullptr);
    int consultas = 0;
    f.pesquisaEntidade = [&](QWidget*) {
        ++consultas;
        return std::optional<Escolha>(Escolha{QStringLiteral("9"), QStringLiteral("CAMARA")});
    };
    f.FormActivate();
    EXPECT_EQ(f.contas().size(), 7u);
    f.Editnome()->setText(QStringLiteral("caixa"));
    f.EditnomeKeyUp();
    EXPECT_EQ(f.contas().size(), 2u);
    // A code prefix empties the name box.
    f.editcodigo()->setText(QStringLiteral("21"));
    f.editcodigoKeyUp();
    EXPECT_TRUE(f.Editnome()->text().isEmpty());
    ASSERT_EQ(f.contas().size(), 2u);
    EXPECT_EQ(f.contas()[1].balco, QStringLiteral("211"));
    EXPECT_FALSE(f.contas()[1].saldo.has_value());
    // An unknown entity opens the lookup; the balances then show.
    f.editempresa()->setText(QStringLiteral("42"));
    f.editempresaExit();
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(f.editempresa()->text(), QStringLiteral("9"));
    ASSERT_EQ(f.contas().size(), 2u);
    EXPECT_FALSE(f.contas()[1].saldo.has_value()) << "9 has no launch on 211";
    f.editcodigo()->setText(QStringLiteral("111"));
    f.editcodigoKeyUp();
    ASSERT_EQ(f.contas().size(), 1u);
    EXPECT_EQ(f.contas()[0].saldo->toString(), QStringLiteral("0.00"));
    f.chusuario()->setChecked(true);
    f.chusuarioClick();
    EXPECT_TRUE(f.contas().empty());
    f.gridpesquisa()->setCurrentIndex({});
    EXPECT_TRUE(f.balco().isEmpty());
}

// The account lookup reads at every key: "caixa" typed at once while the
// read of its first key goes on (held at its attach until the keys are
// in) is searched key by key, and the list ends searched by the whole
// text, as when typed slowly.
TEST_F(FrmBalanceteTest, AccountLookupTypedAheadIsSearchedByTheWholeText) {
    Tfrmlocalizabalco f(db.connection(), nullptr);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return f.contas().size() == 7u && !f.execucao()->emAndamento(); }, 30000));
    ASSERT_TRUE(voxa::test::focaNaJanela(f.Editnome()));
    std::atomic<bool> segura{true};
    setPontoDeTesteHandler([&segura](const char* nome) {
        if (std::strcmp(nome, "execucao-anexada") != 0) return;
        while (segura)
            QThread::msleep(1);
    });
    const auto semGancho = qScopeGuard([] { setPontoDeTesteHandler({}); });
    int leituras = 0;
    QObject::connect(f.execucao(), &db::Execucao::terminou, &f, [&] { ++leituras; });
    bool durante = false;
    voxa::test::quando([&] { return f.execucao()->emAndamento(); }, [&] {
        durante = f.execucao()->emAndamento();
        for (Qt::Key k : {Qt::Key_A, Qt::Key_I, Qt::Key_X, Qt::Key_A})
            QTest::keyClick(f.windowHandle(), k);
        segura = false;
    }, &f);
    QTest::keyClick(f.windowHandle(), Qt::Key_C);
    ASSERT_TRUE(QTest::qWaitFor([&] { return leituras == 5 && !f.execucao()->emAndamento(); }, 30000))
        << leituras;
    EXPECT_TRUE(durante);
    EXPECT_EQ(f.Editnome()->text(), QStringLiteral("caixa"));
    EXPECT_EQ(f.contas().size(), 2u);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
}

TEST(ModeloBalanceteTest, ColoursOfTheGrid) {
    auto linha = [](const char* tipo, const char* dc, const char* saldo) {
        LinhaBalancete l;
        l.balco = QStringLiteral("111");
        l.tipo = QString::fromLatin1(tipo);
        l.dc = QString::fromLatin1(dc);
        l.saldoFinal = *Money::parse(saldo);
        l.especific = QStringLiteral("(06) BANCOS");
        return l;
    };
    ModeloBalancete m;
    m.setLinhas({linha("A", "C", "10.00"), linha("S", "C", "10.00"), linha("A", "D", "10.00"),
                 linha("S", "D", "-1")});
    auto cor = [&](int r, int c, int role) { return m.data(m.index(r, c), role).value<QBrush>().color(); };
    // Analytic credit account above zero: red with white text.
    EXPECT_EQ(cor(0, ModeloBalancete::SaldoFinal, Qt::BackgroundRole), QColor(Qt::red));
    EXPECT_EQ(cor(0, ModeloBalancete::Titco, Qt::ForegroundRole), QColor(Qt::white));
    // Synthetic credit line: not red, bold and black, on the odd-row stripe.
    EXPECT_EQ(cor(1, ModeloBalancete::Titco, Qt::BackgroundRole), QColor(0xF7, 0xF7, 0xEF));
    EXPECT_EQ(cor(1, ModeloBalancete::Titco, Qt::ForegroundRole), QColor(Qt::black));
    EXPECT_TRUE(m.data(m.index(1, 0), Qt::FontRole).value<QFont>().bold());
    // Analytic line: blue text; the debit and credit columns keep their colours.
    EXPECT_EQ(cor(2, ModeloBalancete::Titco, Qt::ForegroundRole), QColor(Qt::blue));
    EXPECT_EQ(cor(2, ModeloBalancete::Titco, Qt::BackgroundRole), QColor(0xEF, 0xEF, 0xE6));
    EXPECT_EQ(cor(2, ModeloBalancete::Debito, Qt::BackgroundRole), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(cor(2, ModeloBalancete::Credito, Qt::BackgroundRole), QColor(0xC0, 0xDC, 0xC0));
    // Synthetic debit line below zero: red.
    EXPECT_EQ(cor(3, ModeloBalancete::Debito, Qt::BackgroundRole), QColor(Qt::red));
    // Texts: the masked code, the amounts, the conta-corrente marker.
    EXPECT_EQ(m.data(m.index(0, ModeloBalancete::Balco)).toString(), QStringLiteral("1.1.1"));
    EXPECT_EQ(m.data(m.index(3, ModeloBalancete::SaldoFinal)).toString(), QStringLiteral("-1,00"));
    EXPECT_EQ(m.data(m.index(0, ModeloBalancete::CC)).toString(), QStringLiteral("(06)"));
}

TEST_F(FrmBalanceteTest, ViewNeedsMonthPackageAndEntity) {
    struct Caso {
        int mes, tipo;
        const char* entidade;
        const char* mensagem;
    };
    const Caso casos[] = {
        {-1, Isolado, "5", "Especifique o Mês de Referência!"},
        {3, -1, "", "Especifique o tipo de balancete!"},
        {3, Isolado, "", "Especifique a Entidade Contabil!"},
        {4, Consolidado, "", "Clique em recalcular! Pois nada foi encontrado para o mês escolhido!"},
    };
    for (const Caso& c : casos) {
        auto w = janela();
        w->COMBOTIPO()->setCurrentIndex(c.tipo);
        w->RzMes()->setCurrentIndex(c.mes);
        w->editempresa()->setText(QString::fromLatin1(c.entidade));
        dialogs.clear();
        w->btnvisualizarClick();
        EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.mensagem;
    }
    // "Acumulado do Ano" in São Paulo: the notice, then the view.
    auto w = janela();
    escolhe(*w, 15, Consolidado);
    dialogs.clear();
    w->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().front().title, QStringLiteral("Informativo"));
}

// A code typed in the entity or group box, then a click on a command: a code
// that names an entity or group lets the click act; one that names nothing
// opens the lookup, keeps the focus and the click does not act.
TEST_F(FrmBalanceteTest, AClickAfterABoxActsOnlyWhenTheBoxAcceptsItsCode) {
    db.exec(QStringLiteral("UPDATE CADCLI SET EST = 'BA';"));
    struct Caso {
        const char* nome;
        bool grupo;
        const char* codigo;
        bool aceito;
    };
    const Caso casos[] = {
        {"entidade", false, "9", true},
        {"entidade inexistente", false, "42", false},
        {"entidade que nao e numero", false, "x", false},
        {"grupo", true, "1", true},
        {"grupo inexistente", true, "99", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pesquisas = 0;
        auto w = janela();
        int grupos = 0;
        w->pesquisaGrupo = [&grupos](QWidget*) {
            ++grupos;
            return std::optional<Escolha>();
        };
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
        escolhe(*w, 3, c.grupo ? Consolidado : Isolado);
        QLineEdit* campo = c.grupo ? w->edgrupo() : w->editempresa();
        const test::CliqueAposSaida r = test::clicaAposDigitar(*w, campo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(r.agiu, c.aceito);
        EXPECT_EQ(r.focoNoCampo, !c.aceito);
        EXPECT_EQ(pesquisas + grupos, c.aceito ? 0 : 1) << "a code that names nothing opens the lookup";
    }
}

// The account lookup's entity box, then a click on a command: an entity
// lets the click act; a code that names none opens the lookup, keeps the
// focus and the click does not act.
TEST_F(FrmBalanceteTest, AClickAfterTheAccountLookupsEntityActsOnlyWhenItNamesOne) {
    const struct {
        const char* codigo;
        bool aceito;
    } casos[] = {{"9", true}, {"42", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Tfrmlocalizabalco f(db.connection(), nullptr);
        int consultas = 0;
        f.pesquisaEntidade = [&consultas](QWidget*) {
            ++consultas;
            return std::optional<Escolha>();
        };
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.execucao()->emAndamento(); }, 30000));
        const test::CliqueAposSaida r = test::clicaAposDigitar(f, f.editempresa(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(r.agiu, c.aceito);
        EXPECT_EQ(r.focoNoCampo, !c.aceito);
        EXPECT_EQ(consultas, c.aceito ? 0 : 1) << "a code that names nothing opens the lookup";
    }
}

TEST_F(FrmBalanceteTest, GroupBoxOfTheConsolidatedPackageInBahia) {
    db.exec(QStringLiteral("UPDATE CADCLI SET EST = 'BA';"));
    auto w = janela();
    escolhe(*w, 3, Consolidado);
    ASSERT_TRUE(w->PAINELGRUPO()->isVisibleTo(w.get()));
    w->edgrupo()->setText(QStringLiteral("1"));
    w->EdgrupoExit();
    EXPECT_EQ(w->LBLGRUPO()->text(), QStringLiteral("ADMINISTRACAO DIRETA"));
    w->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(mostradas(*w).join(QLatin1Char(' ')), QStringLiteral("11/0 11/5 111/0 111/5 211/0 211/5"));

    // A group without entities: the notice, and the view of every entity.
    w->edgrupo()->setText(QStringLiteral("2"));
    w->EdgrupoExit();
    dialogs.clear();
    w->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(
        dialogs.texts().front().startsWith(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo!")));
    EXPECT_EQ(w->modelo()->rowCount(), 8);

    // An unknown group opens the group lookup.
    int consultas = 0;
    w->pesquisaGrupo = [&](QWidget*) {
        ++consultas;
        return std::optional<Escolha>(Escolha{QStringLiteral("1"), QStringLiteral("ADMINISTRACAO DIRETA")});
    };
    w->edgrupo()->setText(QStringLiteral("x"));
    w->EdgrupoExit();
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(w->edgrupo()->text(), QStringLiteral("1"));
}

// The month list: the diário lock is read before the list opens, so the list
// opens over a window at rest (no wait window, the commands on) and what it
// shows on the screen is its months painted, those up to the lock red on
// white.
TEST_F(FrmBalanceteTest, MonthListOpensPaintedOnceItsLockIsRead) {
    auto w = janela();
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
    struct AoAbrir {
        int mesTravado;
        bool semEspera;
        bool habilitada;
    };
    std::optional<AoAbrir> aoAbrir;
    QAbstractItemView* lista = w->RzMes()->view();
    FiltroDeEvento filtro([&](QObject*, QEvent* e) {
        if (e->type() == QEvent::Show && !aoAbrir)
            aoAbrir = AoAbrir{w->MESTRAVA(), voxa::ui::AguardeExecucao::atual() == nullptr,
                              w->RzMes()->isEnabled()};
    });
    lista->installEventFilter(&filtro);
    QTest::mouseClick(w->RzMes(), Qt::LeftButton);
    QWidget* popup = lista->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible() && lista->isVisible(); }, 10000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    ASSERT_TRUE(aoAbrir.has_value());
    EXPECT_EQ(aoAbrir->mesTravado, 2) << "the list opened before the lock was read";
    EXPECT_TRUE(aoAbrir->semEspera) << "the list opened under the wait window";
    EXPECT_TRUE(aoAbrir->habilitada);
    EXPECT_EQ(voxa::ui::AguardeExecucao::atual(), nullptr);
    QTest::qWait(50);

    // What the screen shows of the list is its painting: each month's row
    // holds its text, the locked ones red on white.
    const QImage naTela =
        popup->screen()->grabWindow(popup->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage pintada = popup->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(naTela.isNull());
    EXPECT_EQ(naTela.size(), pintada.size());
    EXPECT_TRUE(naTela == pintada) << "the screen does not show the list's painting";
    const QPoint origem = lista->viewport()->mapTo(popup, QPoint(0, 0));
    QStringList vermelhos, vazios;
    for (int i = 0; i < w->RzMes()->count(); ++i) {
        const QRect r = lista->visualRect(w->RzMes()->model()->index(i, 0)).translated(origem);
        if (!r.isValid() || !naTela.rect().contains(r.center())) continue;
        bool vermelho = false;
        QSet<QRgb> cores;
        for (int y = r.top(); y <= r.bottom() && y < naTela.height(); ++y)
            for (int x = r.left(); x <= r.right() && x < naTela.width(); ++x) {
                const QColor c = naTela.pixelColor(x, y);
                cores.insert(c.rgb());
                vermelho = vermelho || (c.red() > 200 && c.green() < 90 && c.blue() < 90);
            }
        if (vermelho) vermelhos << w->RzMes()->itemText(i);
        if (cores.size() < 2) vazios << w->RzMes()->itemText(i);
    }
    EXPECT_EQ(vermelhos, (QStringList{QStringLiteral("Saldo Abertura"), QStringLiteral("Janeiro"),
                                      QStringLiteral("Fevereiro")}));
    EXPECT_TRUE(vazios.isEmpty()) << vazios.join(QLatin1Char(',')).toStdString();
    w->RzMes()->hidePopup();
}

// In a consolidated view the group's entities are read as the group is
// chosen (and again by "Visualizar"), on the worker, and kept: a keystroke of
// the account filter reads nothing, unless the box names a group not read
// yet, whose entities are then read once.
TEST_F(FrmBalanceteTest, AccountFilterKeepsTheGroupReadAsItWasChosen) {
    db.exec(QStringLiteral("UPDATE CADCLI SET EST = 'BA';"));
    auto w = janela();
    escolhe(*w, 3, Consolidado);
    w->edgrupo()->setText(QStringLiteral("1"));
    w->EdgrupoExit();
    w->btnvisualizarClick();
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
    ASSERT_EQ(mostradas(*w).join(QLatin1Char(' ')), QStringLiteral("11/0 11/5 111/0 111/5 211/0 211/5"));

    int leituras = 0;
    QObject contexto;
    QObject::connect(w->execucao(), &db::Execucao::terminou, &contexto, [&] { ++leituras; });
    w->edfiltraconta()->setFocus();
    for (const char* texto : {"1", "11", "111"})
        w->edfiltraconta()->setText(QString::fromLatin1(texto));
    EXPECT_EQ(leituras, 0);
    EXPECT_EQ(mostradas(*w).join(QLatin1Char(' ')), QStringLiteral("111/0 111/5"));

    // A group typed without leaving its box: read once, then kept.
    w->edgrupo()->setText(QStringLiteral("2"));
    w->edfiltraconta()->setText(QStringLiteral("11"));
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
    w->edfiltraconta()->setText(QStringLiteral("1"));
    EXPECT_EQ(leituras, 1);
    EXPECT_TRUE(w->edfiltraconta()->isEnabled());
}

// The account lookup reads its list once it is shown, on its worker.
TEST_F(FrmBalanceteTest, AccountLookupReadsItsListOnceShown) {
    Tfrmlocalizabalco f(db.connection(), nullptr);
    f.show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return f.contas().size() == 7u && !f.execucao()->emAndamento(); }, 30000));
    EXPECT_EQ(f.execucao()->fim(), db::Execucao::Fim::Sucesso);
    EXPECT_GT(f.cbsistema()->count(), 1);
    EXPECT_EQ(f.cbsistema()->itemText(0), QString());
}

namespace {

struct TelaMenor {
    const char* nome;
    const char* sql;
    int tipo;
    const char* entidade; // typed in the entity box, when shown
    const char* grupo;    // typed in the group box, when shown
};

void PrintTo(const TelaMenor& c, std::ostream* os) {
    *os << c.nome;
}

class FrmBalanceteTelaMenor : public FrmBalanceteTest, public ::testing::WithParamInterface<TelaMenor> {};

} // namespace

// On the smallest screen (1024 × 768) the window shows every label of its
// "BALANCETE" tab whole: the totals strip with amounts of 13 digits, positive
// and negative, each line of the legend, an entity's or a group's long name,
// none cut by its own size or by a panel it sits on; the grid's amounts, of
// an analytic account and of a synthetic one (bold), not cut short either.
// With the entity box (an isolated view) and with the group's panel (a
// consolidated one in Bahia, which shows no totals): the first row's two
// forms.
TEST_P(FrmBalanceteTelaMenor, TotalsAndLegendShowWhole) {
    const TelaMenor& c = GetParam();
    db.exec(QStringLiteral(
                "UPDATE CONPLA_TCE_MES SET SALDO_INICIAL = -9999999999999.99, DEBIT = 9999999999999.99, "
                "CREDI = 9999999999999.99, SALDO_FINAL = -9999999999999.99 "
                "WHERE MES = 3 AND UG = 5 AND BALCO IN ('11', '111');"
                "UPDATE CONPLA_TCE_MES SET SALDO_INICIAL = 0, DEBIT = 0, CREDI = 0, SALDO_FINAL = 0 "
                "WHERE MES = 3 AND UG = 5 AND BALCO = '211';") +
            QString::fromUtf8(c.sql));
    auto w = janela();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    escolhe(*w, 3, c.tipo, QString::fromUtf8(c.entidade));
    if (*c.entidade) {
        w->editempresaExit2();
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
        ASSERT_TRUE(w->LABELEMPRESA()->text().endsWith(QStringLiteral("ADMINISTRACAO DIRETA")));
    }
    if (*c.grupo) {
        w->edgrupo()->setText(QString::fromUtf8(c.grupo));
        w->EdgrupoExit();
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
        ASSERT_TRUE(w->LBLGRUPO()->text().endsWith(QStringLiteral("ADMINISTRACAO DIRETA")));
    }
    w->btnvisualizarClick();
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
    const QString maior = QStringLiteral("9.999.999.999.999,99");
    ASSERT_EQ(w->total(0)->text(), u'-' + maior);
    ASSERT_EQ(w->total(1)->text(), maior);
    ASSERT_EQ(w->total(2)->text(), maior);
    ASSERT_EQ(w->total(3)->text(), u'-' + maior);
    QCoreApplication::processEvents();

    // What the window shows lies on the screen (its frame is the window
    // manager's).
    const QRect tela = w->screen()->availableGeometry();
    ASSERT_EQ(tela.size(), QSize(1024, 768));
    EXPECT_TRUE(tela.contains(w->geometry())) << "the window is larger than the screen";

    QStringList cortados;
    int legenda = 0;
    for (QLabel* l : w->abas()->widget(0)->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(w.get()) || l->text().isEmpty()) continue;
        if (l->text().contains(QStringLiteral("vermelho"))) ++legenda;
        // The room the text takes, on as many lines as the label wraps it
        // to, within the label less its margins.
        const QRect caixa = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QRect texto = l->fontMetrics().boundingRect(
            caixa, static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text());
        bool inteiro = texto.width() <= caixa.width() && texto.height() <= caixa.height();
        // Nothing of it outside the panels it sits on.
        for (QWidget* p = l; inteiro && p != w.get(); p = p->parentWidget())
            inteiro = QRect(QPoint(0, 0), p->parentWidget()->size())
                          .contains(QRect(l->mapTo(p->parentWidget(), QPoint(0, 0)), l->size()));
        if (!inteiro) cortados << l->text();
    }
    EXPECT_EQ(legenda, 3) << "the legend's lines";
    EXPECT_TRUE(cortados.isEmpty()) << qPrintable(cortados.join(u" | "));

    // The view's own measure of a column's cells (public as a view's).
    QAbstractItemView* grade = w->DBGrid1();
    for (int col = ModeloBalancete::SaldoInicial; col <= ModeloBalancete::SaldoFinal; ++col)
        EXPECT_GE(w->DBGrid1()->columnWidth(col), grade->sizeHintForColumn(col))
            << "the grid cuts the amounts of "
            << w->modelo()->headerData(col, Qt::Horizontal).toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    FrmBalanceteTest, FrmBalanceteTelaMenor,
    ::testing::Values(
        TelaMenor{
            "IsolatedWithALongEntityName",
            "UPDATE TABEMPRESA SET NOME = 'PREFEITURA MUNICIPAL DA ESTANCIA TURISTICA DE SAO JOSE DO RIO "
            "PARDO - ADMINISTRACAO DIRETA' WHERE EMPRESA = 5;",
            Isolado, "5", ""},
        TelaMenor{
            "ConsolidatedWithALongGroupName",
            "UPDATE CADCLI SET EST = 'BA';"
            "UPDATE TABEMPGRUPO SET DESCRICAO = 'ENTIDADES DA ESTANCIA TURISTICA DE SAO JOSE DO RIO PARDO "
            "- ADMINISTRACAO DIRETA' WHERE GRUPO = 1;",
            Consolidado, "", "1"}),
    [](const ::testing::TestParamInfo<TelaMenor>& i) { return std::string(i.param.nome); });
