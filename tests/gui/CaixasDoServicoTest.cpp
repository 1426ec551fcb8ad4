// The dialog service's boxes on a 1024 × 768 screen: a text that fits is
// the plain QMessageBox as asked for (title, icon, text, buttons, default
// button); a text the screen cannot hold (a long list of errors, one long
// paragraph) shows in a box within the screen, its icon, its whole text
// scrolling above its buttons, answering as the plain box does.
// Pictures of the long boxes go to $VOXA_SCREENSHOTS when that is set.
// A notice only the user closes takes no key of before it appeared, and
// counts as closed only when the user closed it.
#include "core/base/Dialogs.h"
#include "gui/FechoPeloUsuario.h"
#include "gui/QtDialogs.h"
#include "janelas/TeclasDeAntes.h"
#include "janelas/TextosInteiros.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <QSet>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <vector>

namespace voxa::test {
namespace {

using namespace Qt::StringLiterals;

// `n` lines of an error list, each naming its record, as a run's memo
// shows them; `separador` between them.
QString listaDeErros(int n, const QString& separador) {
    QStringList linhas;
    for (int i = 1; i <= n; ++i)
        linhas << u"ERRO: o empenho %1/2024 da entidade 1 tem data de liquidação anterior à data do empenho "
                  u"(documento fiscal %2)."_s.arg(i)
                      .arg(1000 + i);
    return linhas.join(separador);
}

// What the box does once it was looked at.
enum class Acao { Clica, Escape, FimDaExecucao };

struct Caso {
    const char* nome;
    DialogKind tipo;
    DialogButtons botoes;
    DialogAnswer padrao;
    QString texto;
    bool simples; // the plain QMessageBox
    QStringList legendas;
    QString legendaPadrao;
    Acao acao;
    QString clica; // the caption clicked (Acao::Clica)
    DialogAnswer resposta;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

// A box as it showed.
struct Vista {
    bool simples = false;
    QString titulo;
    QStringList textos; // the texts of its labels shown
    bool icone = false; // a picture shown beside the text
    QStringList legendas;
    QString legendaPadrao;
    QStringList cortados; // what of it is not whole on screen
};

Vista olha(QDialog& caixa) {
    Vista v;
    v.simples = qobject_cast<QMessageBox*>(&caixa) != nullptr;
    v.titulo = caixa.windowTitle();
    for (const QLabel* l : caixa.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&caixa)) continue;
        if (!l->text().isEmpty()) v.textos << l->text();
        if (!l->pixmap().isNull()) v.icone = true;
    }
    for (const QPushButton* b : caixa.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&caixa)) continue;
        v.legendas << b->text();
        if (b->isDefault()) v.legendaPadrao = b->text();
    }
    v.cortados = textosCortados(caixa);
    return v;
}

class CaixasDoServico : public ::testing::TestWithParam<Caso> {};

TEST_P(CaixasDoServico, MostraOTextoInteiroNaTelaEResponde) {
    const Caso& c = GetParam();
    ui::QtDialogs servico;
    std::optional<Vista> vista;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible() || vista) return;
        vista = olha(*caixa);
        if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
            !vista->simples && !fotos.isEmpty() && QDir().mkpath(fotos))
            caixa->grab().save(QDir(fotos).filePath(u"caixa_longa_%1.png"_s.arg(
                QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name())
                    .section(u'/', -1))));
        switch (c.acao) {
        case Acao::Clica:
            for (QPushButton* b : caixa->findChildren<QPushButton*>())
                if (b->text() == c.clica) b->click();
            break;
        case Acao::Escape:
            QTest::keyClick(caixa, Qt::Key_Escape);
            break;
        case Acao::FimDaExecucao:
            servico.fechaPerguntas();
            break;
        }
    });
    vigia.start(5);
    DialogRequest pedido;
    pedido.kind = c.tipo;
    pedido.title = u"Atenção"_s;
    pedido.text = c.texto;
    pedido.buttons = c.botoes;
    pedido.defaultAnswer = c.padrao;
    EXPECT_EQ(servico.show(pedido), c.resposta);
    ASSERT_TRUE(vista) << "no box";
    EXPECT_EQ(vista->simples, c.simples);
    EXPECT_EQ(vista->titulo, u"Atenção"_s);
    EXPECT_EQ(vista->textos, QStringList{ui::QtDialogs::displayText(c.texto)})
        << qPrintable(vista->textos.join(u'|'));
    EXPECT_EQ(vista->icone, c.tipo != DialogKind::Plain);
    EXPECT_EQ(vista->legendas, c.legendas) << qPrintable(vista->legendas.join(u'|'));
    EXPECT_EQ(vista->legendaPadrao, c.legendaPadrao);
    EXPECT_EQ(vista->cortados, QStringList{}) << qPrintable(vista->cortados.join(u'|'));
}

INSTANTIATE_TEST_SUITE_P(
    Caixas, CaixasDoServico,
    ::testing::Values(Caso{"PerguntaCurta",
                           DialogKind::Question,
                           DialogButtons::YesNo,
                           DialogAnswer::No,
                           u"Deseja gerar o mês novamente?"_s,
                           true,
                           {u"&Sim"_s, u"&Não"_s},
                           u"&Não"_s,
                           Acao::Clica,
                           u"&Sim"_s,
                           DialogAnswer::Yes},
                      Caso{"AvisoCurtoComQuebras",
                           DialogKind::Warning,
                           DialogButtons::Ok,
                           DialogAnswer::Ok,
                           listaDeErros(3, u"\r"_s),
                           true,
                           {u"OK"_s},
                           u"OK"_s,
                           Acao::Escape,
                           {},
                           DialogAnswer::Ok},
                      Caso{"ListaLongaDeErros",
                           DialogKind::Error,
                           DialogButtons::Ok,
                           DialogAnswer::Ok,
                           listaDeErros(80, u"\r\n"_s),
                           false,
                           {u"OK"_s},
                           u"OK"_s,
                           Acao::Clica,
                           u"OK"_s,
                           DialogAnswer::Ok},
                      Caso{"PerguntaLonga",
                           DialogKind::Question,
                           DialogButtons::YesNoCancel,
                           DialogAnswer::Cancel,
                           listaDeErros(60, u"\n"_s) + u"\n\nDeseja continuar assim mesmo?"_s,
                           false,
                           {u"&Sim"_s, u"&Não"_s, u"&Cancelar"_s},
                           u"&Cancelar"_s,
                           Acao::Escape,
                           {},
                           DialogAnswer::Cancel},
                      Caso{"PerguntaLongaDeUmaExecucaoQueTerminou",
                           DialogKind::Question,
                           DialogButtons::YesNo,
                           DialogAnswer::No,
                           listaDeErros(60, u"\n"_s) + u"\n\nDeseja continuar assim mesmo?"_s,
                           false,
                           {u"&Sim"_s, u"&Não"_s},
                           u"&Não"_s,
                           Acao::FimDaExecucao,
                           {},
                           DialogAnswer::No},
                      Caso{"UmParagrafoMuitoLongo",
                           DialogKind::Plain,
                           DialogButtons::OkCancel,
                           DialogAnswer::Ok,
                           listaDeErros(400, u" "_s),
                           false,
                           {u"OK"_s, u"&Cancelar"_s},
                           u"OK"_s,
                           Acao::Clica,
                           u"&Cancelar"_s,
                           DialogAnswer::Cancel}),
    [](const ::testing::TestParamInfo<Caso>& linha) { return std::string(linha.param.nome); });

// The keys a user may have pressed or held before a notice appeared (a key
// held at the host's login, keys typed ahead while the program started),
// then what closes it: a key pressed in it, a click, or the program's end on
// a signal (which rejects the boxes open). Each with a short text (the plain
// QMessageBox) and a long one (the scrolling box). The keys of before leave
// it open; it answers Ok only where the user closed it, and its default
// (the outcome not told) where the program did.
TEST(AvisoQueSoOUsuarioFecha, KeysOfBeforeLeaveItOpenAndOnlyTheUsersCloseCounts) {
    enum class Antes { EnterRepetido, EscapeRepetido, EspacoApertadoAoAparecer, EnterDigitadoAntes };
    enum class Fim { Enter, Escape, Clica, FimPorSinal };
    struct CasoDeTeclas {
        const char* nome;
        Antes antes;
        Fim fim;
        DialogAnswer resposta;
    } casos[] = {
        {"Enter held from before, then Enter pressed in it", Antes::EnterRepetido, Fim::Enter,
         DialogAnswer::Ok},
        {"Escape held from before, then OK clicked", Antes::EscapeRepetido, Fim::Clica, DialogAnswer::Ok},
        {"Space pressed as it appeared, released in it, then Escape pressed in it",
         Antes::EspacoApertadoAoAparecer, Fim::Escape, DialogAnswer::Ok},
        {"Enter typed ahead, then the end of a signal", Antes::EnterDigitadoAntes, Fim::FimPorSinal,
         DialogAnswer::Cancel},
    };
    for (const bool longo : {false, true}) {
        for (const CasoDeTeclas& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (longo ? ", long text" : ", short text"));
            ui::QtDialogs servico;
            std::vector<TeclasDigitadasAntes::Tecla> digitadas;
            if (c.antes == Antes::EspacoApertadoAoAparecer) digitadas = {{QEvent::KeyPress, Qt::Key_Space}};
            if (c.antes == Antes::EnterDigitadoAntes)
                digitadas = {{QEvent::KeyPress, Qt::Key_Return}, {QEvent::KeyRelease, Qt::Key_Return}};
            const TeclasDigitadasAntes antes(digitadas);
            std::optional<bool> abertaAposAsTeclasDeAntes;
            QTimer vigia;
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                const QPointer<QDialog> caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!caixa || !caixa->isVisible() || abertaAposAsTeclasDeAntes) return;
                abertaAposAsTeclasDeAntes = false;
                if (!naTela(*caixa)) return;
                QWindow* janela = caixa->windowHandle();
                if (c.antes == Antes::EnterRepetido) repeticoes(janela, Qt::Key_Return);
                if (c.antes == Antes::EscapeRepetido) repeticoes(janela, Qt::Key_Escape);
                if (c.antes == Antes::EspacoApertadoAoAparecer) QTest::keyRelease(janela, Qt::Key_Space);
                QCoreApplication::processEvents();
                if (!caixa || !caixa->isVisible()) return;
                abertaAposAsTeclasDeAntes = true;
                switch (c.fim) {
                case Fim::Enter:
                    QTest::keyClick(janela, Qt::Key_Return);
                    break;
                case Fim::Escape:
                    QTest::keyClick(janela, Qt::Key_Escape);
                    break;
                case Fim::Clica:
                    for (QPushButton* b : caixa->findChildren<QPushButton*>())
                        if (b->text() == u"OK"_s) b->click();
                    break;
                case Fim::FimPorSinal:
                    caixa->reject();
                    break;
                }
            });
            vigia.start(5);
            const QString texto = longo ? listaDeErros(80, u"\n"_s) : u"O arquivo foi colocado na pasta."_s;
            EXPECT_EQ(servico.show(avisoAoUsuario(u"Atenção"_s, texto)), c.resposta);
            EXPECT_EQ(abertaAposAsTeclasDeAntes, std::optional<bool>(true));
        }
    }
}

// Return held down from before the notice appeared, its events built as
// Qt's X11 platform builds them from what the X server sends: each press
// with the key's code; the server's repeats a release and a press at one
// instant, marked as a repeat or not (Qt's look-ahead misses under load),
// the release going to the main window (where the focus was) or to the
// box; the window system asked which keys are down says Return is, until
// it is let go (its release also to the main window). The box stays; one
// fresh press closes it, as the user's.
TEST(AvisoQueSoOUsuarioFecha, AKeyHeldAsAnX11ServerRepeatsItNeverClosesIt) {
    constexpr quint32 kCodigo = 36; // Return's key code on a PC keyboard under X11
    bool presa = true;
    ui::FechoPeloUsuario::defineTeclasAbaixo([&]() -> std::optional<QSet<qint64>> {
        return presa ? QSet<qint64>{(qint64(1) << 32) | kCodigo} : QSet<qint64>{};
    });
    QWidget principal;
    principal.resize(800, 600);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    quint64 instante = quint64(1) << 40;
    const auto envia = [&](QWindow* janela, QEvent::Type tipo, bool repeticao) {
        QKeyEvent e(tipo, Qt::Key_Return, Qt::NoModifier, kCodigo, kCodigo, 0, u"\r"_s, repeticao);
        e.setTimestamp(instante);
        if (janela) QCoreApplication::sendEvent(janela, &e);
    };
    envia(principal.windowHandle(), QEvent::KeyPress, false);
    std::optional<bool> abertaComATeclaPresa, abertaAposSoltar;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        const QPointer<QDialog> caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible() || abertaComATeclaPresa) return;
        abertaComATeclaPresa = false;
        if (!naTela(*caixa)) return;
        for (int i = 0; i < 8 && caixa; ++i) {
            instante += 33;
            envia(i % 2 ? principal.windowHandle() : caixa->windowHandle(), QEvent::KeyRelease, i % 3 != 0);
            if (caixa) envia(caixa->windowHandle(), QEvent::KeyPress, i % 3 != 0);
            QCoreApplication::processEvents();
        }
        if (!caixa || !caixa->isVisible()) return;
        abertaComATeclaPresa = true;
        presa = false;
        instante += 20;
        envia(principal.windowHandle(), QEvent::KeyRelease, false);
        QCoreApplication::processEvents();
        abertaAposSoltar = caixa && caixa->isVisible();
        if (!caixa) return;
        instante += 400;
        envia(caixa->windowHandle(), QEvent::KeyPress, false);
        if (caixa) envia(caixa->windowHandle(), QEvent::KeyRelease, false);
    });
    vigia.start(5);
    ui::QtDialogs servico;
    EXPECT_EQ(servico.show(avisoAoUsuario(u"Atenção"_s, u"O arquivo foi colocado na pasta."_s)),
              DialogAnswer::Ok);
    ui::FechoPeloUsuario::defineTeclasAbaixo({});
    EXPECT_EQ(abertaComATeclaPresa, std::optional<bool>(true));
    EXPECT_EQ(abertaAposSoltar, std::optional<bool>(true));
}

} // namespace
} // namespace voxa::test
