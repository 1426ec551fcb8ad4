// On the demo municipality: the entity export writes a real workbook with
// the court's sheets "ORG", "UO" and "UE" (names in column B from row 11)
// and never touches the court's own file; the entity lookup lists the
// entities by name and a double click or Enter chooses one.
#include "DemoUi.h"
#include "app/ExportaEntidade.h"
#include "gui/PesquisaEmpresa.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>

using namespace voxa;
using namespace voxa::test;

namespace {

// Runs "unzip -p", which writes the bytes of one member to standard output, so nothing is unpacked
// to disk. A member that is not in the archive makes unzip exit with a non-zero code and gives an
// empty array; the XML loops of the callers then find no element, and the comparison in the test
// fails.
QByteArray membro(const QString& zip, const QString& nome)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, nome});
    // The exit code and the whole output are only there once the process has finished; the wait is
    // bounded at 30 s.
    p.waitForFinished(30000);
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

// The names of the workbook's sheets, in order.
QStringList folhas(const QString& xlsx)
{
    QStringList out;
    QXmlStreamReader x(membro(xlsx, QStringLiteral("xl/workbook.xml")));
    // atEnd() also turns true on a parse error, so an empty or broken member ends the loop instead
    // of spinning.
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet"))
            out << x.attributes().value(QStringLiteral("name")).toString();
    return out;
}

// Column B of sheet `n` (1-based), as cell reference -> text.
std::map<QString, QString> colunaB(const QString& xlsx, int n)
{
    QStringList compartilhados;
    {
        // A cell refers to a shared string by its position, so the texts are collected in document
        // order. Position and index agree as long as each string entry has a single "t" element.
        QXmlStreamReader x(membro(xlsx, QStringLiteral("xl/sharedStrings.xml")));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t"))
                compartilhados << x.readElementText();
    }
    std::map<QString, QString> out;
    QXmlStreamReader x(membro(xlsx, QStringLiteral("xl/worksheets/sheet%1.xml").arg(n)));
    // The "v" element is nested in its "c", so the reference and type read at the cell's start
    // still apply when its value comes.
    QString celula;
    bool compartilhado = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("c")) {
            celula = x.attributes().value(QStringLiteral("r")).toString();
            // With t="s" the value is an index into the shared strings; otherwise it is the text
            // itself.
            compartilhado = x.attributes().value(QStringLiteral("t")) == QLatin1String("s");
        } else if (x.name() == QLatin1String("v") && celula.startsWith(QLatin1Char('B'))) {
            const QString v = x.readElementText();
            // value() gives an empty string for an index out of range. A cell without a "v"
            // element never enters the map, so the map's size counts cells that have a value.
            out[celula] = compartilhado ? compartilhados.value(v.toInt()) : v;
        }
    }
    return out;
}

// Builds the whole expected column: three names become B11, B12 and B13. Since complete maps are
// compared, any other filled cell in column B, above or below the names, fails the test too.
std::map<QString, QString> esperado(const QStringList& nomes)
{
    std::map<QString, QString> out;
    for (int i = 0; i < nomes.size(); ++i)
        out[QStringLiteral("B%1").arg(11 + i)] = nomes[i];
    return out;
}

} // namespace

TEST(ExportaDemo, WritesTheThreeSheetsOfTheCourtsWorkbook)
{
    DemoUi demo;
    const QString planilha = demo.pasta(QStringLiteral("cadastro_de_entidades.xls"));
    {
        // The scope closes the file, so its bytes are on disk before the window looks at it. The
        // content is a plain marker text, compared again after the export.
        QFile f(planilha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("planilha do tribunal");
    }
    ui::TFrmExportaEntidade w(demo.dm().Conexao);
    QStringList abertos;
    // Records the path the window asks to open, in place of opening it.
    w.abrirArquivo = [&](const QString& f) { abertos << f; };
    w.show();
    auto* exportar = w.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    ASSERT_NE(exportar, nullptr);
    EXPECT_EQ(exportar->text(), QStringLiteral("Exportar para Planilha"));

    // Nothing typed, a missing file, answering No: nothing is written.
    exportar->click();
    // An empty path is passed over in silence, while a path that does not exist gets a message.
    EXPECT_TRUE(demo.dialogs().texts().isEmpty());
    w.edfile()->setText(demo.pasta(QStringLiteral("nao_existe.xls")));
    exportar->click();
    EXPECT_EQ(demo.dialogs().texts(), QStringList{QStringLiteral("O Caminho da Planilha informado não existe !")});
    // The texts are compared as a whole list, so each step starts from an empty one.
    demo.dialogs().clear();
    w.edfile()->setText(planilha);
    // The question is asked during the click, so its answer must be set beforehand.
    demo.dialogs().answer(DialogAnswer::No);
    exportar->click();
    EXPECT_EQ(demo.dialogs().texts(), QStringList{QStringLiteral("Exportar Entidades para planilha?")});
    EXPECT_TRUE(w.gravado().isEmpty());
    // An empty gravado() alone would not show that no file was left behind, so the folder is
    // searched as well.
    EXPECT_EQ(QDir(demo.pasta(QString())).entryList({QStringLiteral("*.xlsx")}, QDir::Files), QStringList{});

    demo.dialogs().clear();
    demo.dialogs().answer(DialogAnswer::Yes);
    exportar->click();
    // The question and then the closing warning; the count is asserted because entry 1 is read
    // next.
    ASSERT_EQ(demo.dialogs().shown().size(), 2u) << demo.dialogs().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(demo.dialogs().shown()[1].kind, DialogKind::Warning);
    EXPECT_TRUE(demo.dialogs().shown()[1].text.startsWith(
        QStringLiteral("O sistema exportou para a planilha somente os nomes das Entidades, UOs, UEs.")));
    const QString xlsx = w.gravado();
    ASSERT_FALSE(xlsx.isEmpty());
    EXPECT_EQ(abertos, QStringList{xlsx});
    EXPECT_NE(xlsx, planilha);
    QFile arquivo(xlsx);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.read(4), QByteArray("PK\x03\x04", 4));   // a zip container
    {
        QFile corte(planilha);
        ASSERT_TRUE(corte.open(QIODevice::ReadOnly));
        EXPECT_EQ(corte.readAll(), QByteArray("planilha do tribunal"));
    }

    // The order matters below, where colunaB takes the sheet's number: 1 is ORG, 2 is UO, 3 is UE.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(folhas(xlsx), (QStringList{QStringLiteral("ORG"), QStringLiteral("UO"), QStringLiteral("UE")}));
    // Entities by type: prefeitura, câmara, instituto.
    EXPECT_EQ(colunaB(xlsx, 1), esperado({QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"),
                                          QStringLiteral("CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"),
                                          QStringLiteral("INSTITUTO DE PREVIDÊNCIA DE VILA DEMONSTRAÇÃO")}));
    EXPECT_EQ(colunaB(xlsx, 2), esperado({QStringLiteral("CÂMARA MUNICIPAL"), QStringLiteral("GABINETE DO PREFEITO"),
                                          QStringLiteral("SECRETARIA DE FINANÇAS"), QStringLiteral("SECRETARIA DE EDUCAÇÃO"),
                                          QStringLiteral("SECRETARIA DE SAÚDE"),
                                          QStringLiteral("INSTITUTO DE PREVIDÊNCIA MUNICIPAL")}));
    const auto ue = colunaB(xlsx, 3);
    // Eight names fill B11 to B18; the first, the fifth (11 + 4 = B15) and the last are checked.
    ASSERT_EQ(ue.size(), 8u);
    EXPECT_EQ(ue.at(QStringLiteral("B11")), QStringLiteral("CÂMARA MUNICIPAL - ADMINISTRAÇÃO"));
    EXPECT_EQ(ue.at(QStringLiteral("B15")), QStringLiteral("SECRETARIA DE EDUCAÇÃO - FUNDEB"));
    EXPECT_EQ(ue.at(QStringLiteral("B18")), QStringLiteral("INSTITUTO DE PREVIDÊNCIA MUNICIPAL - ADMINISTRAÇÃO"));
}

TEST(PesquisaEmpresaDemo, ListsTheEntitiesAndADoubleClickOrEnterChoosesOne)
{
    DemoUi demo;
    // The demo's entities and its consortium, by name as the database orders
    // them.
    const QStringList nomes{QStringLiteral("CONSÓRCIO INTERMUNICIPAL DE SAÚDE DO VALE"),
                            QStringLiteral("CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"),
                            QStringLiteral("INSTITUTO DE PREVIDÊNCIA DE VILA DEMONSTRAÇÃO"),
                            QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO")};
    // Parallel to the names: row 2 is the institute, code 3. CONSÓRCIO comes before CÂMARA because
    // plain character order puts "O" ahead of "Â".
    const QStringList codigos{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("1")};
    enum class Gesto { DuploClique, Enter };
    for (Gesto gesto : {Gesto::DuploClique, Gesto::Enter}) {
        SCOPED_TRACE(gesto == Gesto::Enter ? "Enter" : "double click");
        // A choice closes the window, so each gesture gets a new one.
        ui::TFrmPesquisaEmpresa w(demo.dm().Conexao);
        w.show();
        EXPECT_EQ(w.windowTitle(), TDM::CaptionForm());
        QTableView* grade = w.DBGrid2();
        QAbstractItemModel* m = grade->model();
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Entidade"));
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        ASSERT_EQ(m->rowCount(), 4);
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(m->index(r, 0).data().toString(), codigos[r]);
            EXPECT_EQ(m->index(r, 1).data().toString(), nomes[r]);
        }
        // The third row, so that a window returning merely its first row would fail.
        const QModelIndex alvo = m->index(2, 1);
        if (gesto == Gesto::DuploClique) {
            // visualRect() is in viewport coordinates, hence the mouse events go to the viewport.
            const QPoint ponto = grade->visualRect(alvo).center();
            // The view takes a double click only on the cell that was pressed before, so a single
            // click comes first, as with a real mouse.
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        } else {
            grade->setFocus();
            // Enter has no position of its own and acts on the current cell, which must be set
            // before the key.
            grade->setCurrentIndex(alvo);
            QTest::keyClick(grade, Qt::Key_Return);
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Accepted);
        // The gesture was on the name's column, yet the code of the same row is returned too.
        EXPECT_EQ(w.empresa(), QStringLiteral("3"));
        EXPECT_EQ(w.nome(), nomes[2]);
    }
}
