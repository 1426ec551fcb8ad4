// What a start settled is told until the user has closed its box. A month's
// delivery recorded by a run killed before its file went in place, its
// temporary file removed after (a cleaning tool): the next start settles it
// and tells, over the main window, that the file was not found and the month
// must be generated again. A start that ends after taking that outcome and
// before the user closed its box leaves it to the next start, which tells it;
// once the user has closed the box, no start tells it again.
#include "DemoPrincipal.h"
#include "PastaDoUsuario.h"
#include "janelas/TeclasDeAntes.h"

#include "core/session/ArquivosPendentes.h"
#include "core/writer/ArquivoAtomico.h"
#include "generation/AvisosExecucao.h"
#include "gui/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

using namespace voxa;
using namespace voxa::test;
using namespace Qt::StringLiterals;

namespace {

// The number of a process that has ended.
qint64 processoMorto() {
    QProcess p;
    p.start(u"true"_s, {});
    if (!p.waitForStarted()) return 0;
    const qint64 morto = p.processId();
    p.waitForFinished();
    return morto;
}

// The delivery of `referencia` (its file `arquivo`), recorded by a run of
// this user killed before its file went in place, whose temporary file was
// removed after: its pending row and its note.
void deixaEntregaSemArquivo(DemoUi& demo, const QString& referencia, const QString& arquivo) {
    const QDir saida(demo.layout().outputDir);
    ASSERT_TRUE(QDir().mkpath(saida.path()));
    const qint64 morto = processoMorto();
    ASSERT_GT(morto, 0);
    const QString temporario =
        saida.filePath(u".%1.%2%3-%4.aB3dE6"_s.arg(arquivo, marcaDaMaquina(), marcaDoUsuario()).arg(morto));
    {
        QFile f(temporario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<mes/>");
    }
    {
        const PermiteNoTeste doTeste;
        db::Transaction tx(demo.dm().Conexao);
        anotaPendente(tx, temporario, saida.filePath(arquivo), generation::avisoDaEntrega(referencia));
        tx.commit();
    }
    ASSERT_TRUE(QFile::remove(temporario));
}

// A start of the program on the demo: its data module created (its settling
// of the pending files runs), its main window shown through the host.
struct Inicio {
    Inicio(DemoUi& demo, const QString& host)
        : demo_(demo) {
        const PermiteNoTeste doTeste;
        dm = std::make_unique<TDM>(TDM::Opcoes{.pastaIni = demo.layout().root});
        EXPECT_EQ(dm->DataModuleCreate(), TDM::Inicio::Ok);
        DM = dm.get();
        principal.emplace(*dm, host);
    }
    ~Inicio() {
        const PermiteNoTeste doTeste;
        principal.reset();
        dm.reset();
        DM = &demo_.dm();
    }
    Inicio(const Inicio&) = delete;
    Inicio& operator=(const Inicio&) = delete;

    // The window shown: its first showing takes what the settling found.
    void mostra() const {
        principal->mostra();
        EXPECT_EQ(principal->encerrar->count(), 0);
    }
    QWidget& janela() const { return *principal->w; }

    std::unique_ptr<TDM> dm;
    std::optional<DemoPrincipal> principal;

private:
    DemoUi& demo_;
};

// A box no one sees (no screen to show it on): answered with its default.
class CaixasQueNinguemVe : public DialogService {
public:
    CaixasQueNinguemVe() { setDialogService(this); }
    ~CaixasQueNinguemVe() override { setDialogService(nullptr); }
    CaixasQueNinguemVe(const CaixasQueNinguemVe&) = delete;
    CaixasQueNinguemVe& operator=(const CaixasQueNinguemVe&) = delete;
    DialogAnswer show(const DialogRequest& pedido) override {
        ++pedidas;
        return pedido.defaultAnswer;
    }
    int pedidas = 0;
};

// The box open now, if any.
QDialog* caixaAberta() {
    auto* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return caixa && caixa->isVisible() ? caixa : nullptr;
}

// `acao` on the next box that opens, from inside its loop (as the user acts
// on it); true once that box has closed.
bool naProximaCaixa(const std::function<void(QDialog&)>& acao) {
    bool aberta = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QDialog* caixa = caixaAberta();
        if (!caixa || aberta) return;
        aberta = true;
        acao(*caixa);
    });
    vigia.start(5);
    return QTest::qWaitFor([&] { return aberta && !caixaAberta(); }, 60000);
}

} // namespace

TEST(AvisoDoInicio, AStartThatEndsBeforeTheUserClosedItsBoxLeavesTheOutcomeToTheNextStart) {
    // The settling's notes of the test's own user.
    const QTemporaryDir usuario;
    ASSERT_TRUE(usuario.isValid());
    const PastaDoUsuario pasta(usuario.path());
    DemoUi demo;
    HostThread host;

    struct Caso {
        const char* nome;
        const char* referencia;
        const char* arquivo;
        // From the window shown (the outcome taken) to the start's end.
        std::function<void(Inicio&)> termina;
    } casos[] = {
        {"the program closed before its box appeared", "Março/2024 da entidade 1", "MARCO.XML",
         [](Inicio&) {}},
        {"its box could not be shown", "Abril/2024 da entidade 1", "ABRIL.XML",
         [](Inicio&) {
             CaixasQueNinguemVe ninguem;
             EXPECT_TRUE(QTest::qWaitFor([&] { return ninguem.pedidas > 0; }, 60000));
         }},
        {"its dialogs silenced by the program's close", "Maio/2024 da entidade 1", "MAIO.XML",
         [](Inicio& inicio) {
             CaixasQueNinguemVe ninguem;
             const std::atomic<bool> mudo{true};
             silenciaDialogosDaThread(&mudo);
             EXPECT_TRUE(QTest::qWaitForWindowExposed(&inicio.janela(), 60000));
             QCoreApplication::sendPostedEvents();
             silenciaDialogosDaThread(nullptr);
             // Its box was asked for then, unseen: none is asked for after.
             QCoreApplication::processEvents();
             EXPECT_EQ(ninguem.pedidas, 0);
         }},
        {"a signal while its box is open", "Junho/2024 da entidade 1", "JUNHO.XML",
         [&usuario](Inicio&) {
             ui::QtDialogs caixas;
             setDialogService(&caixas);
             EXPECT_TRUE(naProximaCaixa([&usuario](QDialog& caixa) {
                 // What a kill leaves now: the outcome's note.
                 EXPECT_EQ(QDir(usuario.filePath(u"voxa-audesp/acertos"_s)).entryList(QDir::Files).size(), 1);
                 // The orderly end of a signal: later boxes answer unseen,
                 // those open are closed.
                 setDialogService(nullptr);
                 caixa.reject();
             }));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const AvisoDoAcerto entrega = generation::avisoDaEntrega(QString::fromUtf8(c.referencia));
        deixaEntregaSemArquivo(demo, QString::fromUtf8(c.referencia), QString::fromLatin1(c.arquivo));
        {
            Inicio inicio(demo, host.name());
            inicio.mostra();
            c.termina(inicio);
        }
        setDialogService(&demo.dialogs());

        // The next start tells it, in its box over the main window; the user
        // reads it and presses Enter.
        QString dito;
        bool sobreAJanela = false;
        {
            Inicio inicio(demo, host.name());
            inicio.mostra();
            ui::QtDialogs caixas;
            setDialogService(&caixas);
            EXPECT_TRUE(naProximaCaixa([&](QDialog& caixa) {
                sobreAJanela = caixa.parentWidget() == &inicio.janela();
                if (!naTela(caixa)) return;
                for (const QLabel* l : caixa.findChildren<QLabel*>())
                    if (l->isVisibleTo(&caixa) && !l->text().isEmpty()) dito += l->text();
                QTest::keyClick(caixa.windowHandle(), Qt::Key_Return);
            })) << "no box, or it stayed open";
            setDialogService(&demo.dialogs());
        }
        EXPECT_TRUE(sobreAJanela);
        EXPECT_TRUE(dito.contains(entrega.encontrado)) << qPrintable(dito);
        EXPECT_TRUE(dito.contains(QString::fromLatin1(c.arquivo) + u" não foi encontrado"_s))
            << qPrintable(dito);
        EXPECT_TRUE(dito.contains(entrega.refazer)) << qPrintable(dito);

        // Told: the start after has nothing to tell.
        const PermiteNoTeste doTeste;
        TDM depois(TDM::Opcoes{.pastaIni = demo.layout().root});
        ASSERT_EQ(depois.DataModuleCreate(), TDM::Inicio::Ok);
        EXPECT_EQ(depois.tomaAvisosDoAcerto(), QStringList{});
    }
}
