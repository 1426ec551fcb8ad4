// The monthly window as a user sees it at 1024 × 768: the entity's name
// whole and once, the error memo read from the start of its lines, and the
// progress total equal to the steps a run takes.
#include "JanelaFixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeWidget>
#include <QWidget>

namespace voxa::monthly::test {
namespace {

const QString kNomeLongo = QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO");
const QString kOutroNome = QStringLiteral("INSTITUTO DE PREVIDÊNCIA DE VILA DEMONSTRAÇÃO");

// The main window at 1024 × 768 with the monthly window in it.
template <class Base> class NaTela : public Base {
protected:
    ui::Tfrmmensais* abreNaTela() {
        this->abre();
        // The first showing runs the host handshake, which no host answers
        // here, and closes the main window; the second shows it for good.
        this->principal->resize(1024, 768);
        this->principal->show();
        QApplication::processEvents();
        this->principal->show();
        ui::Tfrmmensais* j = this->abre();
        QApplication::processEvents();
        return j;
    }
};

class TelaMensal : public NaTela<JanelaSemBanco> {
protected:
    void SetUp() override {
        JanelaSemBanco::SetUp();
        fonte.entidades = {{QStringLiteral("1"), kNomeLongo},
                           {QStringLiteral("2"), QStringLiteral("CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO")},
                           {QStringLiteral("3"), kOutroNome}};
    }
    // Whether the label shows its whole text inside the window.
    static bool inteiro(const QLabel* l) {
        const QRect r(l->mapTo(l->window(), QPoint(0, 0)), l->size());
        return l->isVisible() && l->width() >= l->fontMetrics().horizontalAdvance(l->text()) &&
               l->window()->rect().contains(r);
    }
    // The visible labels of the window that show `texto`.
    int mostrando(const QString& texto) const {
        int n = 0;
        for (const QLabel* l : janela()->findChildren<QLabel*>())
            if (l->isVisible() && l->text().contains(texto)) ++n;
        return n;
    }
};

// Isolated package with all five items ticked, so every button of the
// choice strip is shown: the entity's name is whole, before and after the
// lookup, and shown once.
TEST_F(TelaMensal, NomeDaEntidadeInteiroEUmaVez) {
    opcoes.pesquisaEntidade = [](QWidget*) {
        return std::optional<EntidadeTela>(EntidadeTela{QStringLiteral("3"), kOutroNome});
    };
    abreNaTela();
    escolhe(0, 3);
    for (int i = 0; i < 5; ++i)
        marca(i);
    QApplication::processEvents();
    auto* rotulo = controle<QLabel>("labelempresa");
    EXPECT_TRUE(inteiro(rotulo)) << rotulo->width() << " < "
                                 << rotulo->fontMetrics().horizontalAdvance(rotulo->text());
    EXPECT_EQ(mostrando(kNomeLongo), 1);

    controle<QPushButton>("btnconsultaPre")->click();
    QApplication::processEvents();
    EXPECT_EQ(controle<QLineEdit>("editempresa")->text(), QStringLiteral("3"));
    EXPECT_TRUE(rotulo->text().contains(kOutroNome)) << qPrintable(rotulo->text());
    EXPECT_TRUE(inteiro(rotulo)) << rotulo->width() << " < "
                                 << rotulo->fontMetrics().horizontalAdvance(rotulo->text());
    EXPECT_EQ(mostrando(kOutroNome), 1);
    for (const char* botao : {"RzBitBtn1", "BtnPrev", "RzBitBtn3"}) {
        auto* b = controle<QPushButton>(botao);
        const QRect r(b->mapTo(b->window(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible() && b->window()->rect().contains(r)) << botao;
    }
}

using TelaMensalNoDemo = NaTela<JanelaFixture>;

// After a run that wrote long error lines, the memo shows every line from
// its first character.
TEST_F(TelaMensalNoDemo, MemoDeErrosComecaNaEsquerda) {
    const QString longa = QStringLiteral("ERRO: ") + QString(40, u'X') + QStringLiteral(" CONTA ") +
                          QString(200, u'Y') + QStringLiteral(" FIM");
    durante = [&](const QString&, TdmMensais& m) { m.adicionaLinhaMemo(longa); };
    abreNaTela();
    escolhe(0, 3);
    marca(1);
    gerar();
    QApplication::processEvents();
    auto* memo = controle<QPlainTextEdit>("Memo1");
    ASSERT_TRUE(memo->toPlainText().contains(longa));
    EXPECT_EQ(memo->horizontalScrollBar()->value(), 0);
    // The first line's start is at the left edge of the visible text.
    const QTextCursor inicio(memo->document()->findBlockByNumber(0));
    EXPECT_LT(memo->cursorRect(inicio).left(), memo->fontMetrics().horizontalAdvance(QStringLiteral("ERRO")));
    EXPECT_GE(memo->cursorRect(inicio).left(), 0);
}

// Month 13 of the isolated package with everything ticked, with the
// program's parts on the demo: the run ends with its total bar full, the
// total being the rows it wrote to the file list.
TEST_F(TelaMensalNoDemo, TotalDoProgressoIgualAosPassosDoMes13) {
    opcoes.instalaPartes = {};
    abreNaTela();
    escolhe(0, 13);
    for (int i = 0; i < 3; ++i)
        marca(i);
    gerar();
    const int linhas = controle<QTreeWidget>("lstArqs")->topLevelItemCount();
    auto* total = controle<QProgressBar>("Progtotal");
    EXPECT_GT(linhas, 40) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(total->text(), QStringLiteral("%1 / %1").arg(linhas));
    EXPECT_EQ(total->value(), total->maximum());
}

// At 1024 × 768 the main window keeps the screen's width and the monthly
// window fits its area whole, every item ticked: nothing stands off screen.
TEST_F(TelaMensal, JanelaCabeEm1024x768) {
    abreNaTela();
    escolhe(0, 3);
    for (int i = 0; i < 5; ++i)
        marca(i);
    QApplication::processEvents();
    EXPECT_LE(principal->width(), 1024);
    const QWidget* area = principal->mdiArea()->viewport();
    EXPECT_LE(janela()->minimumSizeHint().width(), area->width());
    EXPECT_LE(janela()->width(), area->width());
}

// Ticking and unticking the items shows and hides their buttons in the row
// above the check list: the row keeps its place, so the list and its rows
// stay where the user is about to click.
TEST_F(TelaMensal, BotoesDosItensNaoMovemALista) {
    abreNaTela();
    escolhe(0, 3);
    QApplication::processEvents();
    QListWidget* l = lista();
    const auto posicao = [&] { return l->mapTo(janela(), QPoint(0, 0)); };
    const QPoint antes = posicao();
    ASSERT_FALSE(visivel("pbtnreenvio"));
    struct Passo {
        int item;
        bool marcado;
        const char* botao; // shown after the step
    };
    const Passo passos[] = {
        {0, true, "pbtnreenvio"}, {3, true, "pbtnConcilia"}, {4, true, "PbtnFund"},
        {0, false, "pbtnConcilia"}, {3, false, "PbtnFund"}, {4, false, nullptr},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.item * 10 + p.marcado);
        marca(p.item, p.marcado);
        QApplication::processEvents();
        if (p.botao) {
            EXPECT_TRUE(visivel(p.botao));
            const auto* b = controle<QWidget>(p.botao);
            EXPECT_LE(b->mapTo(janela(), QPoint(0, b->height())).y(), antes.y());
        }
        EXPECT_EQ(posicao(), antes);
    }
}

} // namespace
} // namespace voxa::monthly::test
