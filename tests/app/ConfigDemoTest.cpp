// "Configurações Iniciais" opened from the main window on the demo
// municipality: the AUDESP codes typed into the three grids reach the
// database, the entity grid's pop-up switches TABEMPRESA.GERA_AUDESP, every
// close writes the keys of AUDESP.INI in the client's section, the
// parameter window opens from its button, and a cancel while a code or the
// generation switch commits leaves the grid and the database agreeing.
#include "DemoPrincipal.h"
#include "EscritaNoCommit.h"
#include "GestosDaConfiguracao.h"
#include "app/ConfigPath.h"
#include "app/ParametrosAudespForm.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/Paths.h"
#include "core/db/Execucao.h"
#include "core/writer/Sistema.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::test;
using voxa::ui::Tfrmpath;

namespace {

// Also the name of the client's section in AUDESP.INI.
const QString kCnpj = QString::fromLatin1(demo::DemoFacts::kCnpj);

// The main window with the configuration opened from its button, as a user reaches it. The DemoUi
// given must outlive it, because the main window works on that object's data module.
struct Aberta {
    explicit Aberta(DemoUi& demo)
        : p(demo, host.name())
    {
        p.mostra();
        p.clicar("BTNCONFIG");
        // Null when the current child is missing or of another class, so each test asserts cfg
        // before using it.
        cfg = qobject_cast<Tfrmpath*>(p.w->filhoAtual());
    }
    // Declared before p because p's constructor needs host.name(); members are also destroyed in
    // reverse, so the host outlives the main window.
    HostThread host;
    DemoPrincipal p;
    // Not owned here. It must be fetched again once the window is replaced, as the closing test
    // does.
    Tfrmpath* cfg = nullptr;
};

} // namespace

TEST(ConfigDemo, TheGridsSaveTheAudespCodesTypedIntoThem)
{
    DemoUi demo;
    Aberta a(demo);
    ASSERT_NE(a.cfg, nullptr);
    EXPECT_EQ(a.cfg->windowTitle(), QStringLiteral("Configurações Iniciais"));
    // The export button stays hidden.
    EXPECT_TRUE(a.cfg->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->isHidden());

    // One row for each tab. The numbers in the grid names do not follow the tabs: DBGrid2 is on
    // tab 0 and DBGrid1 on tab 1. The organ's query joins PODER and ORGAO, so that each case needs
    // a single key.
    struct Grade {
        int aba;
        const char* nome;
        const char* codigo;   // the row's COD.VOXA
        const char* sql;      // reads the row's CODAUDESP
    } const grades[] = {
        {0, "DBGrid2", "2", "SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"},
        {1, "DBGrid1", "0203", "SELECT CODAUDESP FROM TABORGAO WHERE PODER || ORGAO = ?"},
        {2, "DBGrid3", "020302", "SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = ?"},
    };
    for (const Grade& g : grades) {
        SCOPED_TRACE(g.nome);
        a.cfg->RzPageControl1()->setCurrentIndex(g.aba);
        auto* grade = a.cfg->findChild<QTableView*>(QString::fromLatin1(g.nome));
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("COD.VOXA"));
        EXPECT_EQ(grade->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("COD.AUDESP"));
        const int linha = linhaDe(grade, QString::fromLatin1(g.codigo));
        ASSERT_GE(linha, 0);
        // This index is kept through the three edits and read again after the first. A plain
        // QModelIndex does not survive a model reset, so it would have to be looked up again if
        // saving ever reset the model.
        const QModelIndex cod = grade->model()->index(linha, 2);
        EXPECT_FALSE(grade->model()->flags(grade->model()->index(linha, 1)) & Qt::ItemIsEditable);
        const std::vector<db::Value> chave{QString::fromLatin1(g.codigo)};
        const QString sql = QString::fromLatin1(g.sql);

        digitar(grade, cod, QStringLiteral("4321"));
        EXPECT_EQ(demo.texto(sql, chave), QStringLiteral("4321"));
        EXPECT_EQ(cod.data().toString(), QStringLiteral("4321"));

        // A code that is not a number is refused; the database keeps its value.
        demo.dialogs().clear();
        // The text begins with digits, so a conversion that stopped at the first bad character
        // would take it as 12.
        digitar(grade, cod, QStringLiteral("12a"));
        // The whole list is compared, so a second box would fail the test as well.
        EXPECT_EQ(demo.dialogs().texts(), QStringList{QStringLiteral("'12a' não é um código válido.")});
        EXPECT_EQ(demo.texto(sql, chave), QStringLiteral("4321"));

        // An emptied cell clears the code.
        digitar(grade, cod, QString());
        // texto() gives an empty string both for NULL and for a row that is not there, so linhas()
        // is used, which spells out NULL. The query becomes "SELECT CODAUDESP, 1 FROM ...", and
        // "NULL|1" shows that the row still exists with its code cleared.
        EXPECT_EQ(demo.linhas(QString(sql).replace(QStringLiteral("SELECT CODAUDESP"), QStringLiteral("SELECT CODAUDESP, 1")), chave),
                  QStringList{QStringLiteral("NULL|1")});
    }
}

TEST(ConfigDemo, ThePopupOfTheEntityGridSwitchesItsGeneration)
{
    DemoUi demo;
    Aberta a(demo);
    ASSERT_NE(a.cfg, nullptr);
    auto* grade = a.cfg->findChild<QTableView*>(QStringLiteral("DBGrid2"));
    const QString sql = QStringLiteral("SELECT GERA_AUDESP FROM TABEMPRESA WHERE EMPRESA = ?");

    // The settings row's own entity offers no menu.
    const int propria = linhaDe(grade, QString::number(demo::DemoFacts::kPrefeitura));
    ASSERT_GE(propria, 0);
    // popup() returns the text of the entry offered, empty when there is no menu; its last
    // argument says whether the entry is chosen.
    EXPECT_EQ(popup(grade, propria, true), QString());
    EXPECT_EQ(demo.texto(sql, {demo::DemoFacts::kPrefeitura}), QStringLiteral("S"));

    // The entry names the change it makes, so it depends on the present state: "S" offers "Não
    // permitir" and becomes "N", then "N" offers "Permitir" and becomes "S". The third step ends
    // on "N", which the checks after the loop rely on.
    const struct {
        QString texto;
        QString depois;
    } passos[] = {
        {QStringLiteral("Não permitir geração de Movimento Isolado do Audesp"), QStringLiteral("N")},
        {QStringLiteral("Permitir geração de Movimento Isolado do Audesp"), QStringLiteral("S")},
        {QStringLiteral("Não permitir geração de Movimento Isolado do Audesp"), QStringLiteral("N")},
    };
    for (const auto& passo : passos) {
        // Looked up on each pass, so that a step does not depend on the row keeping its place
        // after the previous write.
        const int linha = linhaDe(grade, QString::number(demo::DemoFacts::kCamara));
        ASSERT_GE(linha, 0);
        EXPECT_EQ(popup(grade, linha, true), passo.texto);
        EXPECT_EQ(demo.texto(sql, {demo::DemoFacts::kCamara}), passo.depois);
    }
    // Opening the menu without choosing changes nothing.
    EXPECT_EQ(popup(grade, linhaDe(grade, QString::number(demo::DemoFacts::kCamara)), false),
              QStringLiteral("Permitir geração de Movimento Isolado do Audesp"));
    EXPECT_EQ(demo.texto(sql, {demo::DemoFacts::kCamara}), QStringLiteral("N"));
    // Another entity still generates, so the switches touched only the row whose menu was opened.
    EXPECT_EQ(demo.texto(sql, {demo::DemoFacts::kInstituto}), QStringLiteral("S"));
}

// A code typed into the entity grid and the pop-up's switch of the
// generation, each with the worker held inside its commit and "Cancelar"
// pressed there (EscritaNoCommit.h): the grid and the entities the window
// keeps show what the database holds.
TEST(ConfigDemo, CancelarDuranteOCommitDeUmCodigoOuDaGeracao)
{
    DemoUi demo;
    Aberta a(demo);
    ASSERT_NE(a.cfg, nullptr);
    auto* grade = a.cfg->findChild<QTableView*>(QStringLiteral("DBGrid2"));
    ASSERT_NE(grade, nullptr);
    const QString camara = QString::number(demo::DemoFacts::kCamara);
    // The entity's row in the data module's own dataset, or -1. It is searched after the write,
    // since a row number taken earlier might no longer fit.
    const auto linhaNoDm = [&] {
        for (int r = 0; r < demo.dm().CdsEntidade.rowCount(); ++r)
            if (demo.dm().CdsEntidade.value(r, QStringLiteral("EMPRESA")).toString().trimmed() == camara)
                return r;
        return -1;
    };
    {
        SCOPED_TRACE("COD.AUDESP");
        const QModelIndex cod = grade->model()->index(linhaDe(grade, camara), 2);
        // Were the code already 4321, a stopped write would look like one that went through.
        ASSERT_NE(cod.data().toString(), QStringLiteral("4321"));
        demo.dialogs().clear();
        ASSERT_TRUE(cancelaNoCommit([&] { digitar(grade, cod, QStringLiteral("4321")); }));
        // The first two values say whether the database holds the code and whether the grid shows
        // it. Either outcome of the cancel is accepted, as long as both agree and the boxes fit.
        // The empty list is the success messages expected, as this write shows none.
        confereEscrita({demo.texto(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"),
                                   {demo::DemoFacts::kCamara}) == QStringLiteral("4321"),
                        cod.data().toString() == QStringLiteral("4321"), caixasSemPerguntas(demo.dialogs())},
                       {});
    }
    {
        SCOPED_TRACE("GERA_AUDESP");
        // Starting from "S", the entry offered is the one that writes "N", the value looked for
        // below.
        ASSERT_EQ(demo.texto(QStringLiteral("SELECT GERA_AUDESP FROM TABEMPRESA WHERE EMPRESA = ?"),
                             {demo::DemoFacts::kCamara}),
                  QStringLiteral("S"));
        demo.dialogs().clear();
        ASSERT_TRUE(cancelaNoCommit([&] { popup(grade, linhaDe(grade, camara), true); }));
        const int r = linhaNoDm();
        ASSERT_GE(r, 0);
        // Here the dataset behind the window is compared with the database, not the grid's cell.
        confereEscrita({demo.texto(QStringLiteral("SELECT GERA_AUDESP FROM TABEMPRESA WHERE EMPRESA = ?"),
                                   {demo::DemoFacts::kCamara}) == QStringLiteral("N"),
                        demo.dm().CdsEntidade.value(r, QStringLiteral("GERA_AUDESP")).toString().trimmed() ==
                            QStringLiteral("N"),
                        caixasSemPerguntas(demo.dialogs())},
                       {});
    }
}

TEST(ConfigDemo, EveryCloseWritesTheKeysOfAudespIniInTheClientsSection)
{
    DemoUi demo;
    const QString ini = demo.layout().audespIni;
    // Removed before the window opens, because opening it already writes the folder key.
    // QFile::remove() fails on a missing file, so this also shows that the demo had one.
    ASSERT_TRUE(QFile::remove(ini));   // first use
    Aberta a(demo);
    ASSERT_NE(a.cfg, nullptr);
    const QString dirKey = AudespIni::dirKey(2024);
    const QString pastaD = CAMINHO_POR_CODIGO(QStringLiteral("D"));
    EXPECT_EQ(a.cfg->rzcaminho()->text(), pastaD);
    EXPECT_EQ(IniFile(ini).readString(kCnpj, dirKey), pastaD);

    // Given without a final separator; the file must hold "saida/", as conferir expects.
    a.cfg->rzcaminho()->setText(demo.pasta(QStringLiteral("saida")));
    a.cfg->RzXSD()->setText(demo.pasta(QStringLiteral("xsd")));
    a.cfg->RbAntigo()->setChecked(true);
    a.cfg->Rzcaminhofile2()->setText(demo.pasta(QStringLiteral("coletor/audesp.bat")));
    a.cfg->SIAFI()->setCurrentIndex(demo::DemoFacts::kSiafiItem);

    // Opens the file anew on each call, so it sees what is on disk after that close and not values
    // read earlier.
    const auto conferir = [&](const char* quando) {
        SCOPED_TRACE(quando);
        const IniFile f(ini);
        EXPECT_EQ(f.readString(kCnpj, dirKey), demo.pasta(QStringLiteral("saida/")));
        EXPECT_EQ(f.readString(AudespIni::kPathSection, AudespIni::kXsdOficial), demo.pasta(QStringLiteral("xsd")));
        EXPECT_EQ(f.readString(AudespIni::kPathSection, AudespIni::kColetorTipo), AudespIni::kColetorAntigo);
        EXPECT_EQ(f.readString(AudespIni::kPathSection, AudespIni::kColetorOficial),
                  demo.pasta(QStringLiteral("coletor/audesp.bat")));
        EXPECT_TRUE(f.valueExists(AudespIni::kPathSection, AudespIni::kFileTeste));
        EXPECT_EQ(f.readString(kCnpj, AudespIni::kSiafiCodigo), QString::fromLatin1(demo::DemoFacts::kSiafiLine));
        EXPECT_EQ(f.readString(kCnpj, AudespIni::kSiafiItem), QString::number(demo::DemoFacts::kSiafiItem));
    };

    // Replaced by another opening of the same command.
    ASSERT_TRUE(QFile::remove(ini));
    // The same command with the window already open closes it and opens another. The file was
    // deleted just before, so the keys found can only come from this click.
    a.p.clicar("BTNCONFIG");
    conferir("replaced");
    // The old pointer belongs to the window just replaced.
    a.cfg = qobject_cast<Tfrmpath*>(a.p.w->filhoAtual());
    ASSERT_NE(a.cfg, nullptr);
    // Nothing was typed into this second window: its values come from the file, so the old window
    // must write before the new one reads.
    EXPECT_TRUE(a.cfg->RbAntigo()->isChecked());
    EXPECT_EQ(a.cfg->SIAFI()->currentText(), QString::fromLatin1(demo::DemoFacts::kSiafiLine));

    // Closed by the exit button.
    ASSERT_TRUE(QFile::remove(ini));
    // The second window writes back what it read, so the same checks hold after a full round from
    // file to window to file.
    a.p.clicar("BTNSAIR");
    EXPECT_EQ(a.p.w->filhoAtual(), nullptr);
    conferir("closed");
}

TEST(ConfigDemo, ParametersButtonOpensTheParameterWindow)
{
    DemoUi demo;
    Aberta a(demo);
    ASSERT_NE(a.cfg, nullptr);
    QString titulo;
    // Closed once it shows with its values read (on its worker).
    QTimer fecha;
    // The button's click below returns only when the modal window closes, so the timer has to be
    // running first: it fires inside the modal loop and closes the window from there.
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        auto* w = qobject_cast<ui::TFrmParametrosAudesp*>(QApplication::activeModalWidget());
        if (!w || !db::Execucao::ativas().isEmpty())
            return;
        // Stopped before the click, so that no later tick acts on a window that is closing.
        fecha.stop();
        titulo = w->windowTitle();
        w->BtnCancelar()->click();   // "Fecha&r" in the browse state
    });
    fecha.start(10);
    a.cfg->findChild<QPushButton*>(QStringLiteral("RzBitBtn4"))->click();
    EXPECT_EQ(titulo, QStringLiteral("Roruze 2010 (Vrs: ") + VERSAO_EXE(QString()) + QLatin1Char(')'));
}
