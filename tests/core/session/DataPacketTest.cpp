// Client-dataset XML data packets: reading the court chart file, refusing
// unsafe input, and the recent-files list round trip through its file.
#include "core/session/DataPacket.h"
#include "core/session/NumberFormat.h"
#include "core/session/RecentFiles.h"

#include "DmTestData.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxa {
namespace {

// Exercises the data packet reader and writer, the recent-files list that is stored as such a
// packet, and the number formatting rules. The packet tests read one file of the test-data folder,
// hand bad texts to the parser, and send a packet built in memory through toBytes and fromBytes.
// The recent-files tests write through gravarRecente in a temporary folder and read back with
// lerRecentes, so the order of their calls decides the rows they expect. The tests share no state
// with each other, and the path built here serves the first of them.
QString plano()
{
    return test::dadosDeTeste() + QStringLiteral("/dm/PLANO_AUDESP.XML");
}

TEST(DataPacket, LeArquivoDoPlanoEmWindows1252)
{
    const DataPacket p = DataPacket::load(plano());
    // The two size checks are assertions because the lines after them index up to field 6 and row
    // 3. With fewer entries, going on would read past the end.
    ASSERT_EQ(p.fields.size(), 7u);
    EXPECT_EQ(p.fields[0].name, QLatin1String("CONTA"));
    EXPECT_EQ(p.fields[6].subtype, QLatin1String("Text"));
    ASSERT_EQ(p.rows.size(), 7u);
    EXPECT_EQ(p.value(0, QStringLiteral("CONTA")).toString(), QLatin1String("111110000"));
    // Accented letters of a packet without an encoding declaration.
    EXPECT_EQ(p.value(0, QStringLiteral("FUNCAO")).toString(), QStringLiteral("Registra o somatório dos valores."));
    // In Windows-1252, Ç and Õ are one byte each, and the two side by side are not valid UTF-8.
    // Reading the file as UTF-8 would therefore lose these letters.
    EXPECT_EQ(p.value(3, QStringLiteral("DESCR")).toString(), QStringLiteral("APLICAÇÕES DIRETAS"));
    // A missing attribute is a null value.
    EXPECT_TRUE(p.value(0, QStringLiteral("CONTACORRENTE")).isNull());
    // The field is asked for in lower case here and in upper case just above: looking up a field
    // by name ignores case.
    EXPECT_EQ(p.value(1, QStringLiteral("contacorrente")).toString(), QLatin1String("(5)"));
}

TEST(DataPacket, RecusaEntradaInsegura)
{
    // Each text breaks one rule and keeps the others as far as it can. The doctype case is well
    // formed, has the right root and a field, and declares the entity it uses, so the DOCTYPE is
    // what gets it refused. In the last case "1x" starts with a digit: a lenient conversion would
    // stop at the x and yield 1.
    const std::pair<const char*, const char*> casos[] = {
        {"doctype", "<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET [<!ENTITY x \"y\">]>"
                    "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/></FIELDS></METADATA>"
                    "<ROWDATA><ROW A=\"&x;\"/></ROWDATA></DATAPACKET>"},
        {"raiz errada", "<?xml version=\"1.0\"?><LISTA/>"},
        {"mal formado", "<DATAPACKET><METADATA>"},
        {"sem campos", "<DATAPACKET><METADATA><FIELDS/></METADATA><ROWDATA/></DATAPACKET>"},
        {"inteiro inválido", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/></FIELDS>"
                             "</METADATA><ROWDATA><ROW N=\"1x\"/></ROWDATA></DATAPACKET>"},
    };
    for (const auto& [nome, xml] : casos) {
        // All cases fail on the same line of the loop, so the trace is what tells them apart in
        // the output.
        SCOPED_TRACE(nome);
        // One exception type covers bad syntax, a wrong structure and a bad value, so a caller
        // needs a single handler.
        EXPECT_THROW(DataPacket::fromBytes(QByteArray(xml)), DataPacketError);
    }
}

TEST(DataPacket, IdaEVoltaDeTiposEAlteracoes)
{
    DataPacket p;
    // The rows below are positional: their values must follow the order in which the fields are
    // added here.
    p.addField({QStringLiteral("T"), QStringLiteral("string"), 20, 0, {}, false});
    p.addField({QStringLiteral("N"), QStringLiteral("i4"), 0, 0, {}, false});
    p.addField({QStringLiteral("D"), QStringLiteral("date"), 0, 0, {}, false});
    p.addField({QStringLiteral("H"), QStringLiteral("dateTime"), 0, 0, {}, false});
    p.addField({QStringLiteral("B"), QStringLiteral("boolean"), 0, 0, {}, false});
    const QDateTime quando(QDate(2017, 3, 31), QTime(23, 59, 58));
    // The text holds each character that XML attributes treat specially. A parser turns a bare CR
    // or LF inside an attribute into a space, so the line break returns only if the writer escapes
    // it.
    p.appendRow({QStringLiteral("a \"b\" <c> & d\r\ne"), 42, QDate(2017, 1, 2), quando, true});
    // Four nulls beside a set value: the second row must still exist after the round trip, with
    // its nulls intact.
    p.appendRow({QVariant(), QVariant(), QVariant(), QVariant(), false});
    const DataPacket q = DataPacket::fromBytes(p.toBytes());
    ASSERT_EQ(q.rows.size(), 2u);
    EXPECT_EQ(q.rows[0][0].toString(), QStringLiteral("a \"b\" <c> & d\r\ne"));
    EXPECT_EQ(q.rows[0][1].toLongLong(), 42);
    EXPECT_EQ(q.rows[0][2].toDate(), QDate(2017, 1, 2));
    EXPECT_EQ(q.rows[0][3].toDateTime(), quando);
    EXPECT_TRUE(q.rows[0][4].toBool());
    EXPECT_TRUE(q.rows[1][0].isNull());
    EXPECT_FALSE(q.rows[1][4].toBool());

    // A packet saved with a change log: RowState 2 deleted, 8 changes of
    // the row before it.
    const QByteArray log = "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/>"
                           "<FIELD attrname=\"H\" fieldtype=\"dateTime\"/></FIELDS></METADATA><ROWDATA>"
                           "<ROW A=\"x\" H=\"20170301T10:20:30000\"/><ROW RowState=\"2\" A=\"apagado\"/>"
                           "<ROW RowState=\"1\" A=\"y\"/><ROW RowState=\"8\" A=\"z\"/></ROWDATA></DATAPACKET>";
    // Four ROW elements become two rows: x stays, "apagado" is dropped, y is added, and z then
    // overwrites y instead of becoming a third row.
    const DataPacket c = DataPacket::fromBytes(log);
    ASSERT_EQ(c.rows.size(), 2u);
    // The time is written 10:20:30000, with the three millisecond digits straight after the
    // seconds and no separator.
    EXPECT_EQ(c.rows[0][1].toDateTime(), QDateTime(QDate(2017, 3, 1), QTime(10, 20, 30)));
    EXPECT_EQ(c.rows[1][0].toString(), QLatin1String("z"));
}

TEST(RecentFiles, MoveOExistenteParaOFimEAcrescentaNovo)
{
    QTemporaryDir dir;
    const QString lista = dir.filePath(QStringLiteral("ARQAUDESPRECENTE.XML"));
    const QDateTime t1(QDate(2024, 2, 1), QTime(9, 0, 0));
    const QDateTime t2(QDate(2024, 2, 1), QTime(9, 5, 0));
    // The 750 milliseconds are there to be lost: the list is expected to give back 10:00:01.
    const QDateTime t3(QDate(2024, 2, 2), QTime(10, 0, 1, 750));

    gravarRecente(lista, QStringLiteral("/saida/A.XML"), t1);   // the file does not exist yet
    gravarRecente(lista, QStringLiteral("/saida/B.XML"), t2);
    gravarRecente(lista, QStringLiteral("/saida/A.XML"), t3);   // saved again: moves to the end
    gravarRecente(lista, QStringLiteral("/saida/a.xml"), t3);   // another path (exact comparison)

    // After the four saves the list went A, then A B, then B A, then B A a. The third save moved a
    // row, so four calls leave three rows.
    const DataPacket p = lerRecentes(lista);
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.value(0, QStringLiteral("ARQUIVO")).toString(), QLatin1String("/saida/B.XML"));
    EXPECT_EQ(p.value(1, QStringLiteral("ARQUIVO")).toString(), QLatin1String("/saida/A.XML"));
    EXPECT_EQ(p.value(2, QStringLiteral("ARQUIVO")).toString(), QLatin1String("/saida/a.xml"));
    // Kept to the second.
    EXPECT_EQ(p.value(1, QStringLiteral("DATAHORA")).toDateTime(), QDateTime(QDate(2024, 2, 2), QTime(10, 0, 1)));
    // Moving A to the end must not touch the time stored for B.
    EXPECT_EQ(p.value(0, QStringLiteral("DATAHORA")).toDateTime(), t2);
    EXPECT_EQ(p.fields[0].width, 255);
}

TEST(RecentFiles, ListaDanificadaFicaDeLadoEUmaNovaComeca)
{
    QTemporaryDir dir;
    const QString lista = dir.filePath(QStringLiteral("ARQAUDESPRECENTE.XML"));
    const QByteArray danificada = "<DATAPACKET><METADATA>";
    {
        // The inner block closes the file before gravarRecente opens it. Otherwise the bytes could
        // still sit in the write buffer and the list would look empty instead of damaged.
        QFile f(lista);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(danificada);
    }
    const QDateTime agora(QDate(2024, 3, 5), QTime(14, 30, 15));
    // The return value is the path the damaged list was moved to, and it is empty when nothing had
    // to be set aside, as the second save shows.
    const QString deLado = gravarRecente(lista, QStringLiteral("/x.xml"), agora);
    // The name is built from the time passed in, not from the clock: 2024-03-05 14:30:15 becomes
    // 20240305-143015.
    EXPECT_EQ(deLado, dir.filePath(QStringLiteral("ARQAUDESPRECENTE-danificado-20240305-143015.XML")));
    // Nothing of the damaged list is lost.
    QFile f(deLado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), danificada);
    // The new list holds the save, and the next save goes on quietly.
    EXPECT_TRUE(gravarRecente(lista, QStringLiteral("/y.xml"), agora.addSecs(1)).isEmpty());
    const DataPacket p = lerRecentes(lista);
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.value(0, QStringLiteral("ARQUIVO")).toString(), QLatin1String("/x.xml"));
    EXPECT_EQ(p.value(1, QStringLiteral("ARQUIVO")).toString(), QLatin1String("/y.xml"));
}

TEST(NumberFormat, RegrasExplicitas)
{
    EXPECT_EQ(formatarNumero(1234567.5, 2, true), QLatin1String("1,234,567.50"));
    EXPECT_EQ(formatarNumero(-1234.5, 2, false), QLatin1String("-1234.50"));
    // The value rounds to zero at two decimals, and the minus sign must go with it: no "-0.00".
    EXPECT_EQ(formatarNumero(-0.001, 2, false), QLatin1String("0.00"));
    // The raw amount counts ten-thousandths, so -12345675 is -1234.5675, which rounds to
    // -1,234.57.
    EXPECT_EQ(formatarNumero(Money::fromRaw(-12345675), 2, true), QLatin1String("-1,234.57"));
    // Commas are accepted as thousands separators and blanks around the number are ignored.
    EXPECT_EQ(lerNumero(QStringLiteral("1,234.50")), 1234.5);
    EXPECT_EQ(lerNumero(QStringLiteral(" -3.25 ")), -3.25);
    // A comma followed by a single digit is no thousands group. The text is refused instead of
    // being read as 15 or as 1.5.
    EXPECT_FALSE(lerNumero(QStringLiteral("1,5")).has_value());
    EXPECT_FALSE(lerNumero(QStringLiteral("abc")).has_value());
}

} // namespace
} // namespace voxa
