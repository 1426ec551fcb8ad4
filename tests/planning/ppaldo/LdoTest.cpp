// The LDO files: the golden files of the initial file and of the first and
// second quadrimesters written from the fixture plan; the fiscal goals and
// debts in every case (tables, saved packets, missing, zero, unreadable)
// for both files side by side; the value forms; the LDO law's checks (no
// number stops only the updated LDO, no start of validity) and the laws of
// a period.
#include "ComumPpaLdo.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "core/session/DataPacket.h"
#include "layouts/planning/PpaAtualizado.h"
#include "planning/ldo/LdoArquivos.h"
#include "planning/ldo/MetasFiscais.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

using test::Escrita;

// Without a quadrimester it writes the initial file, with one the updated file. The database and
// the folder are locals, so after the return caminho names a file that is gone; tests may check
// its name but must read the content from bytes.
Escrita escreveLdo(std::optional<Quadrimestre> q, const QString& extra = {}) {
    auto banco = test::bancoPpaLdo(extra);
    QTemporaryDir dir;
    TdmInicial dm(banco.connection());
    Escrita e;
    const auto ctx = test::contextoPlanejamento(q ? Pacote::Atualizado : Pacote::Inicial, q, dir.path());
    e.caminho = q ? LDO_ATUAL(ctx, dm, QString(), e.log) : LDO_INICIAL(ctx, dm, QString(), e.log);
    // Read here, while dir still exists: its destructor removes the folder together with the
    // written file.
    e.bytes = test::conteudo(e.caminho);
    return e;
}

TEST(Ldo, ArquivosDeReferencia) {
    const struct {
        std::optional<Quadrimestre> q;
        QString arquivo;
        QString golden;
    } casos[] = {
        {std::nullopt, u"AUDESP_LDO_INICIAL_2017_A.XML"_s, u"planning/ldo_inicial_gerador.xml"_s},
        {Quadrimestre::Primeiro, u"AUDESP_LDO_ATUALIZADO_2017_01QUAD_A.XML"_s,
         u"planning/ldo_atualizada_01quad_gerador.xml"_s},
        {Quadrimestre::Segundo, u"AUDESP_LDO_ATUALIZADO_2017_02QUAD_A.XML"_s,
         u"planning/ldo_atualizada_02quad_gerador.xml"_s},
    };
    // Each case gets its own database and folder from escreveLdo, so no quadrimester sees the file
    // or the log of another.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        const Escrita e = escreveLdo(c.q);
        // The slash in front makes the whole file name match, not just its end.
        EXPECT_TRUE(e.caminho.endsWith(u"/"_s + c.arquivo));
        // An empty result ends the whole test here, so the cases after it do not run; the EXPECT
        // checks let the loop go on.
        ASSERT_FALSE(e.bytes.isEmpty());
        EXPECT_TRUE(test::parsesAsXml(e.bytes));
        EXPECT_TRUE(test::matchesGolden(e.bytes, c.golden));
        // The plain fixture has to produce no memo line at all. If one appears, the joined memo is
        // printed with the failure.
        EXPECT_TRUE(e.log.memo.isEmpty()) << e.log.memo.join(u'\n').toStdString();
    }
}

// The rows of the initial file.
TEST(Ldo, LinhasDoArquivoInicial) {
    const Escrita e = escreveLdo(std::nullopt);
    // The comparison covers number, order and text of the rows. Each is "description | regs |
    // state", with the state as the number behind EstadoLinha; the regs of "MetasFiscais" count
    // the four goals, and the two debts follow as rows of their own.
    EXPECT_EQ(test::linhasDoLog(e.log),
              (QStringList{
                  u"Descritor | 1 | 1"_s,
                  u"Lei: 200/2016 | 1 | 1"_s,
                  u"Quantidade de Programas: 1 | 1 | 1"_s,
                  u"MetasFiscais | 4 | 1"_s,
                  u"MetasFiscais - Metas Receitas Anuais........: 5000000.25 | 1 | 1"_s,
                  u"MetasFiscais - Metas Despesas Anuais.......: 4900000.00 | 1 | 1"_s,
                  u"MetasFiscais - Resultado Primário.............: -1234.50 | 1 | 1"_s,
                  u"MetasFiscais - Resultado Nominal.............: 300.00 | 1 | 1"_s,
                  u"MetasFiscais - Montante da Divida Flutuante.: 12500.50 | 1 | 1"_s,
                  u"MetasFiscais - Montante da Divida Fundada.: 750000.00 | 1 | 1"_s,
                  u"ListaProgramaPriorizados | 1 | 1"_s,
                  u"        Programa: 0001 Educação Básica | 1 | 1"_s,
              }));
}

// The LDO law of the initial file: missing, without date, without number;
// and no prioritised program leaves the list out.
TEST(Ldo, LeiDoArquivoInicial) {
    // Each case damages the law with CODLEI 2 in one way. The file is still written in all three,
    // and the fault shows only in the second log row, the memo and the Legislacao element.
    const struct {
        const char* nome;
        QString extra;
        QString linha;
        QStringList memo;
        const char* numero; // nullptr: no Legislacao
    } casos[] = {
        {"sem lei",
         u"DELETE FROM PPA_CADASTRO WHERE CODLEI = 2;"_s,
         u"Leis/Decretos | 1 | 0"_s,
         {u"ERRO: Lei da LDO não cadastrada!"_s},
         nullptr},
        {"sem data",
         u"UPDATE PPA_CADASTRO SET DTLEI = NULL WHERE CODLEI = 2;"_s,
         u"Lei:  | 1 | 0"_s,
         {u"ERRO: Data da Lei 200 não informada!"_s},
         "<aux:Numero"},
        {"sem numero",
         u"UPDATE PPA_CADASTRO SET LEI = NULL WHERE CODLEI = 2;"_s,
         u"Lei:  | 1 | 0"_s,
         {u"ERRO: O Numero da Lei da LDO não foi informada! Entre no módulo PPA/LDO no menu PPA > 02 - Lei "
          u"do PPA "
          u"e informe!"_s},
         "<aux:Numero"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Taking every program out of the LDO empties the priority list in all the cases. The
        // statement carries its own semicolon so that the SQL of the case can be appended to it.
        const Escrita e = escreveLdo(std::nullopt, u"UPDATE PPA_PROGRAMA SET LDO = 'N';"_s + c.extra);
        ASSERT_FALSE(e.bytes.isEmpty());
        // Row 0 is "Descritor", so the law is row 1. With no law record its text is
        // "Leis/Decretos"; with an incomplete one it is "Lei: " and nothing after it.
        EXPECT_EQ(test::linhasDoLog(e.log).at(1), c.linha);
        EXPECT_EQ(e.log.memo, c.memo);
        // numero serves as a flag here: null expects no Legislacao element, any other value
        // expects one even though the law is incomplete.
        EXPECT_EQ(e.bytes.contains("<Legislacao"), c.numero != nullptr);
        if (c.numero) {
            // The complete fixture law is written as 200/2016. With its date or its number
            // missing, no number in the file may end in that year.
            EXPECT_FALSE(e.bytes.contains("/2016<"));
        }
        // With no program chosen the count is still written, as 0, while the list element is left
        // out altogether.
        EXPECT_TRUE(e.bytes.contains("<QuantidadeProgramas>0</QuantidadeProgramas>"));
        EXPECT_FALSE(e.bytes.contains("ListaProgramasPriorizados"));
    }
}

// Builds the bytes of a saved two-column packet. The column names are parameters because the two
// files differ: goals use COD and VCRRA, debts use codigo and valor.
QByteArray pacote(const QString& colCodigo, const QString& colValor,
                  const std::vector<std::pair<QString, QString>>& linhas) {
    DataPacket p;
    p.addField({.name = colCodigo, .fieldType = u"string"_s, .width = 10});
    // Four decimals let a value such as 0.005 reach the code under test unrounded, so the rounding
    // seen in the results is not done by the packet.
    p.addField({.name = colValor, .fieldType = u"fixed"_s, .width = 19, .decimals = 4});
    // The values of a row go in the order in which the fields were added: code first, then value.
    for (const auto& [c, v] : linhas)
        p.appendRow({c, v});
    return p.toBytes();
}

// The trailing spaces in these texts belong to the expected lines, because the memo is compared
// character by character. This first line appears for the initial file only; the updated one has
// an empty line and an "ERRO IMPEDITIVO" line in its place.
const QString kSemMetas1 = u"MODULO LDO: METAS FISCAIS NÃO ENCONTRADA! "_s;
const QString kSemMetas2 = u"O ARQUIVO SERÁ GERADO COM OS VALORES DAS METAS FISCAIS ZERADOS!"_s;
const QString kCorrigeMetas =
    u"PARA CORRIGIR ENTRE NO MÓDULO PPA/LDO > MENU LDO > 6 - DIGITAÇÃO DA LDO, OPÇÃO DE METAS FISCAIS "_s;
const QString kCorrigeAudesp =
    u"PARA CORRIGIR ENTRE NO MÓDULO PPA/LDO > MENU LDO > 6 - DIGITAÇÃO DA LDO, OPÇÃO AUDESP "_s;
// The two empty strings are memo lines too and count in the size check. When both debts are
// missing, these five lines are followed by the three of kFlutuanteZero and the three of
// kFundadaZero, eleven in all.
const QStringList kSemDividas{
    QString(), QString(),
    u"ERRO INDICATIVO: MODULO LDO: INFORMAÇÕES DA DIVIDA FLUTUANTE E FUNDADA NÃO ENCONTRADO! "_s,
    u"O ARQUIVO SERÁ GERADO COM OS VALORES DAS DIVIDAS ZERADOS!"_s, kCorrigeAudesp};
// Expected both for a debt that is missing and for one stored as zero, in either file. The empty
// first line separates it from what comes before.
const QStringList kFlutuanteZero{
    QString(), u"ERRO INDICATIVO: VALOR PROJETADO DA DIVIDA FLUTUANTE PARA O EXERCICIO ESTA ZERADO"_s,
    kCorrigeAudesp};
const QStringList kFundadaZero{
    QString(), u"ERRO INDICATIVO: VALOR PROJETADO DA DIVIDA FUNDADA PARA O EXERCICIO ESTA ZERADO"_s,
    kCorrigeAudesp};

// The fiscal goals and debts, each case for the initial (I) and the updated
// (A) file: the memo lines letter for letter (a line "ARQUIVO" stands for
// the unreadable packet's line, checked by its start), the states of the
// seven rows ("MetasFiscais", four goals, two debts) and the six values
// (empty: the element is left out).
TEST(Ldo, MetasFiscaisEDividas) {
    // A marker and not a real memo text: the true line contains the path of the temporary folder,
    // which changes with each run.
    const QString ruim = u"ARQUIVO"_s;
    // Goals come in the order of codes 1, 3, 5, 6, but debts are reversed: code '2' is the
    // floating debt and comes first, code '1' the funded one. So the packet with 1 = 99 and 2 =
    // 88.8 gives 88.80 and then 99.00.
    const struct {
        const char* nome;
        VarianteLdo variante;
        QString extra;
        // File name and content of the packets saved in the folder. Each case that has one also
        // deletes the rows of the matching table, so the values can only come from the packet.
        std::vector<std::pair<QString, QByteArray>> arquivos;
        QStringList memo;
        // A code that is absent gives 0, a code present with value zero gives 1. In "metas do
        // arquivo" code 5 is absent and code 6 is zero, hence 1110111. When all four goals are
        // zero or missing, the last row, the funded debt, is 0 as well although its value is
        // right. An unreadable packet also turns the first row to 0.
        QString estados; // the seven rows' states
        // Zero or missing goals are written as 0.00 in both files. Zero or missing debts differ:
        // the initial file leaves the element out, the updated one writes 0.00.
        QStringList valores;
    } casos[] = {
        {"tabelas I",
         VarianteLdo::Inicial,
         {},
         {},
         {},
         u"1111111"_s,
         {u"5000000.25"_s, u"4900000.00"_s, u"-1234.50"_s, u"300.00"_s, u"12500.50"_s, u"750000.00"_s}},
        {"sem metas nem arquivo I",
         VarianteLdo::Inicial,
         u"DELETE FROM LDO_META;"_s,
         {},
         {kSemMetas1, kSemMetas2, kCorrigeMetas},
         u"1000010"_s,
         {u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"12500.50"_s, u"750000.00"_s}},
        {"sem metas nem arquivo A",
         VarianteLdo::Atualizada,
         u"DELETE FROM LDO_META;"_s,
         {},
         {QString(), u"ERRO IMPEDITIVO: METAS FISCAIS NÃO ENCONTRADA! "_s, kSemMetas2, kCorrigeMetas},
         u"1000010"_s,
         {u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"12500.50"_s, u"750000.00"_s}},
        {"metas do arquivo",
         VarianteLdo::Inicial,
         u"DELETE FROM LDO_META;"_s,
         {{u"LDOMETAS.XML"_s,
           pacote(u"COD"_s, u"VCRRA"_s, {{u"1"_s, u"10"_s}, {u"3"_s, u"20.5"_s}, {u"6"_s, u"0"_s}})}},
         {},
         u"1110111"_s,
         {u"10.00"_s, u"20.50"_s, u"0.00"_s, u"0.00"_s, u"12500.50"_s, u"750000.00"_s}},
        {"sem dividas nem arquivo I",
         VarianteLdo::Inicial,
         u"DELETE FROM LDO_AUDESP;"_s,
         {},
         kSemDividas + kFlutuanteZero + kFundadaZero,
         u"1111100"_s,
         {u"5000000.25"_s, u"4900000.00"_s, u"-1234.50"_s, u"300.00"_s, QString(), QString()}},
        {"sem dividas nem arquivo A",
         VarianteLdo::Atualizada,
         u"DELETE FROM LDO_AUDESP;"_s,
         {},
         kSemDividas + kFlutuanteZero + kFundadaZero,
         u"1111100"_s,
         {u"5000000.25"_s, u"4900000.00"_s, u"-1234.50"_s, u"300.00"_s, u"0.00"_s, u"0.00"_s}},
        {"dividas do arquivo",
         VarianteLdo::Atualizada,
         u"DELETE FROM LDO_AUDESP;"_s,
         {{u"LDOAUDESP.XML"_s, pacote(u"codigo"_s, u"valor"_s, {{u"1"_s, u"99"_s}, {u"2"_s, u"88.8"_s}})}},
         {},
         u"1111111"_s,
         {u"5000000.25"_s, u"4900000.00"_s, u"-1234.50"_s, u"300.00"_s, u"88.80"_s, u"99.00"_s}},
        {"divida zero I",
         VarianteLdo::Inicial,
         u"UPDATE LDO_AUDESP SET VALOR = 0 WHERE CODIGO = '2';"_s,
         {},
         kFlutuanteZero,
         u"1111111"_s,
         {u"5000000.25"_s, u"4900000.00"_s, u"-1234.50"_s, u"300.00"_s, QString(), u"750000.00"_s}},
        {"divida zero A",
         VarianteLdo::Atualizada,
         u"UPDATE LDO_AUDESP SET VALOR = 0 WHERE CODIGO = '2';"_s,
         {},
         kFlutuanteZero,
         u"1111111"_s,
         {u"5000000.25"_s, u"4900000.00"_s, u"-1234.50"_s, u"300.00"_s, u"0.00"_s, u"750000.00"_s}},
        {"metas zero I",
         VarianteLdo::Inicial,
         u"UPDATE LDO_META SET VCRRA = 0;"_s,
         {},
         {kSemMetas1, kSemMetas2, kCorrigeMetas},
         u"1111110"_s,
         {u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"12500.50"_s, u"750000.00"_s}},
        {"metas zero A",
         VarianteLdo::Atualizada,
         u"UPDATE LDO_META SET VCRRA = 0;"_s,
         {},
         {QString(), u"ERRO IMPEDITIVO: METAS FISCAIS NÃO ENCONTRADA! "_s, kSemMetas2, kCorrigeMetas},
         u"1111110"_s,
         {u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"12500.50"_s, u"750000.00"_s}},
        {"arquivo de metas ilegivel",
         VarianteLdo::Inicial,
         u"DELETE FROM LDO_META;"_s,
         {{u"LDOMETAS.XML"_s, "isto não é um pacote"}},
         {ruim, kSemMetas1, kSemMetas2, kCorrigeMetas},
         u"0000010"_s,
         {u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"12500.50"_s, u"750000.00"_s}},
        {"arquivo de dividas com DOCTYPE",
         VarianteLdo::Atualizada,
         u"DELETE FROM LDO_AUDESP;"_s,
         {{u"LDOAUDESP.XML"_s,
           "<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET [<!ENTITY x \"1\">]><DATAPACKET "
           "Version=\"2.0\"><METADATA>"
           "<FIELDS><FIELD attrname=\"codigo\" fieldtype=\"string\" WIDTH=\"10\"/><FIELD attrname=\"valor\" "
           "fieldtype=\"string\" WIDTH=\"10\"/></FIELDS></METADATA><ROWDATA><ROW codigo=\"1\" valor=\"&x;\"/>"
           "</ROWDATA></DATAPACKET>"}},
         QStringList{ruim} + kSemDividas + kFlutuanteZero + kFundadaZero,
         u"0111100"_s,
         {u"5000000.25"_s, u"4900000.00"_s, u"-1234.50"_s, u"300.00"_s, u"0.00"_s, u"0.00"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new database and folder for each case, since the SQL deletes or changes rows that the
        // next case needs.
        auto banco = test::bancoPpaLdo(c.extra);
        QTemporaryDir pasta;
        for (const auto& [nome, bytes] : c.arquivos) {
            // The file object lives for one pass of the loop only. Its destructor closes the file
            // and flushes the bytes before metasFiscais reads the folder.
            QFile f(QDir(pasta.path()).filePath(nome));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        LogPlanejamentoMemoria log;
        LinhasArquivo linhas(log);
        // Called directly and not through LDO_INICIAL or LDO_ATUAL, so the log holds nothing but
        // the rows of this step.
        const ValoresMetasFiscais v = metasFiscais(banco.connection(), pasta.path(), c.variante, linhas);
        QString estados;
        for (const LinhaLog& l : log.linhas)
            estados += QString::number(static_cast<int>(l.estado));
        // One digit per row in a single string, so a missing or extra row fails the comparison as
        // well as a wrong state.
        EXPECT_EQ(estados, c.estados);
        QStringList valores;
        // An empty optional, meaning the element is left out, becomes an empty string and so stays
        // distinct from a written "0.00".
        for (const auto& x : v.valores)
            valores << (x ? x->toString(2) : QString());
        EXPECT_EQ(valores, c.valores);
        // The sizes must agree before the loop below, which indexes the log's memo with the
        // positions of the expected one.
        ASSERT_EQ(log.memo.size(), c.memo.size()) << log.memo.join(u'\n').toStdString();
        for (qsizetype i = 0; i < c.memo.size(); ++i) {
            // For the unreadable packet only the start with the folder and the phrase "não pôde
            // ser lido" are compared; the reason that follows is left open.
            if (c.memo[i] == ruim)
                EXPECT_TRUE(log.memo[i].startsWith(u"ERRO: O arquivo "_s + pasta.path()) &&
                            log.memo[i].contains(u" não pôde ser lido: "_s))
                    << log.memo[i].toStdString();
            else
                EXPECT_EQ(log.memo[i], c.memo[i]);
        }
    }
}

// The forms of the values: amounts with two decimals rounded half away from
// zero, quantities as their shortest text.
TEST(Ldo, FormasDosValores) {
    // With the table emptied the goals come from the packet below, where values with three
    // decimals can be set freely.
    auto banco = test::bancoPpaLdo(u"DELETE FROM LDO_META;"_s);
    QTemporaryDir pasta;
    {
        // The enclosing block closes the file before metasFiscais opens it; without it the written
        // bytes could still sit in the buffer.
        QFile f(QDir(pasta.path()).filePath(u"LDOMETAS.XML"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pacote(u"COD"_s, u"VCRRA"_s,
                       {{u"1"_s, u"-1234.5"_s},
                        {u"3"_s, u"1234567.891"_s},
                        {u"5"_s, u"0.005"_s},
                        {u"6"_s, u"-0.005"_s}}));
    }
    LogPlanejamentoMemoria log;
    LinhasArquivo linhas(log);
    const ValoresMetasFiscais v =
        metasFiscais(banco.connection(), pasta.path(), VarianteLdo::Inicial, linhas);
    // In the order of codes 1, 3, 5, 6. 1234567.891 drops to .89, while 0.005 and -0.005 lie
    // exactly halfway and move to 0.01 and -0.01, which shows that the sign does not change the
    // direction away from zero.
    const char* esperados[] = {"-1234.50", "1234567.89", "0.01", "-0.01"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v.valores[i]->toString(2), QString::fromLatin1(esperados[i]));
        // Row 0 is the "MetasFiscais" heading, so goal i is in row 1 + i. The log has to show the
        // same text as the value.
        EXPECT_TRUE(log.linhas.at(1 + i).descricao.endsWith(QString::fromLatin1(esperados[i])));
    }

    namespace ppa = layouts::planejamento::ppaatualizado;
    // An updated PPA document is built in memory only to get an element with a quantity setter;
    // nothing is saved.
    const auto doc = ppa::NewPPAAtualizado(u"X"_s);
    const auto ind =
        doc->Get_PPAConteudoAtualizado().Get_ProgramaContinuado().Add().Get_IndicadorPlurianual().Add();
    const struct {
        Money valor;
        const char* texto;
    } quantidades[] = {{Money::fromUnits(100), "100"}, {*Money::parse("12.5"), "12.5"}, {Money(), "0"}};
    // The same element is set three times, so each text read back must be that of the latest
    // value. Quantities get no padded decimals: 100 and not 100.00, 12.5 and not 12.50.
    for (const auto& q : quantidades) {
        ind.Set_QuantidadeAno1(q.valor);
        EXPECT_EQ(ind.findChild(u"QuantidadeAno1").text(), QString::fromLatin1(q.texto));
    }
}

// The updated file's period and laws: the first quadrimester from the LDO
// law's start of validity (1 January, with a memo line, without one); law
// numbers keep their digits, and a number with letters puts the row in the
// problem state with its line; a law without number names its register code.
TEST(Ldo, PeriodoELeisDoArquivoAtualizado) {
    // The LDO law 200/2016 comes first in every case, followed by the alteration laws of the
    // period. Moving the start of validity to 2 March drops 310/2017 from the first quadrimester;
    // clearing it brings the law back, as with 1 January. In the last case CODIGO is set to 55
    // because the memo names that code and not CODLEI, and the missing number is written as
    // 0/2017.
    const struct {
        const char* nome;
        Quadrimestre q;
        QString extra;
        QStringList numeros;
        QStringList memo;
        EstadoLinha legislacao;
    } casos[] = {
        {"vigencia de 1 de janeiro",
         Quadrimestre::Primeiro,
         {},
         {u"200/2016"_s, u"310/2017"_s},
         {},
         EstadoLinha::Gerado},
        {"vigencia de 2 de marco",
         Quadrimestre::Primeiro,
         u"UPDATE PPA_CADASTRO SET VIGINI = '2017-03-02' WHERE CODLEI = 2;"_s,
         {u"200/2016"_s},
         {},
         EstadoLinha::Gerado},
        {"sem vigencia",
         Quadrimestre::Primeiro,
         u"UPDATE PPA_CADASTRO SET VIGINI = NULL WHERE CODLEI = 2;"_s,
         {u"200/2016"_s, u"310/2017"_s},
         {u"ERRO: A data de início de vigência da Lei da LDO 200 não foi informada! O 1º quadrimestre foi "
          u"considerado a partir de 01/01/2017."_s},
         EstadoLinha::Gerado},
        {"numero com letras",
         Quadrimestre::Segundo,
         u"UPDATE PPA_CADASTRO SET LEI = 'Lei 320-A' WHERE CODLEI = 4;"_s,
         {u"200/2016"_s, u"320/2017"_s, u"330/2017"_s},
         {u"ERRO: O Número da Lei Lei 320-A contém caracteres que não são números; foi gerado 320!"_s},
         EstadoLinha::Problemas},
        {"numeros com letras e sem numero",
         Quadrimestre::Segundo,
         u"UPDATE PPA_CADASTRO SET LEI = 'Lei 320-A' WHERE CODLEI = 4;"
         u"UPDATE PPA_CADASTRO SET LEI = NULL, CODIGO = 55 WHERE CODLEI = 5;"_s,
         {u"200/2016"_s, u"320/2017"_s, u"0/2017"_s},
         {u"ERRO: O Número da Lei Lei 320-A contém caracteres que não são números; foi gerado 320!"_s,
          u"ERRO: O Numero da Lei de Alteração do cadastro com o código 55 não foi informada! Entre no "
          u"módulo "
          u"PPA/LDO no menu Alteração > 01 - Alterações clique no botão \"Cad.Leis\" e informe!"_s},
         EstadoLinha::Problemas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Escrita e = escreveLdo(c.q, c.extra);
        ASSERT_FALSE(e.bytes.isEmpty());
        QStringList numeros;
        // Collects the law numbers in file order. The tag is 12 characters long, so the text
        // starts at i + 12 and ends before the next '<': with i = 100 and "200/2016" the end is
        // 120 and 120 - 100 - 12 = 8 characters are taken. Searching on from i + 1 finds the next
        // tag.
        for (qsizetype i = e.bytes.indexOf("<aux:Numero>"); i >= 0;
             i = e.bytes.indexOf("<aux:Numero>", i + 1)) {
            const qsizetype fim = e.bytes.indexOf('<', i + 12);
            numeros << QString::fromUtf8(e.bytes.mid(i + 12, fim - i - 12));
        }
        EXPECT_EQ(numeros, c.numeros);
        EXPECT_EQ(e.log.memo, c.memo);
        // A missing start of validity adds a memo line but leaves this row as generated; only the
        // faults in a law's number turn it to Problemas.
        EXPECT_EQ(e.log.linha(u"Legislacao"_s)->estado, c.legislacao);
    }
}

// An LDO law without number stops the updated LDO only: its memo line, a
// row in state 0, no LDO file; the LOA item of the same run still runs.
TEST(Ldo, LeiDaLdoSemNumeroParaSoOArquivoAtualizado) {
    // The same damage to the initial file, case "sem numero" above, still yields a file; here it
    // must prevent one.
    auto banco = test::bancoPpaLdo(u"UPDATE PPA_CADASTRO SET LEI = NULL WHERE CODLEI = 2;"_s);
    // Has to outlive the run: the functions inside the environment returned by ambiente hold a
    // pointer to this object, and its folder is deleted with it.
    test::PastasDaExecucao pastas;
    TdmInicial dm(banco.connection());
    ScriptedDialogs dialogos;
    LogPlanejamentoMemoria log;
    EscolhasPlanejamento e{.pacote = Pacote::Atualizado, .quadrimestre = Quadrimestre::Segundo};
    // The PPA and the LOA are marked along with the LDO to show that its stop does not end the run
    // for the other items.
    e.marcados[ItemPpa] = e.marcados[ItemLdo] = e.marcados[ItemLoa] = true;
    // One stopped file is enough for ComErros, even though the PPA file is written.
    EXPECT_EQ(executaPlanejamento(e, pastas.ambiente(banco.connection()), dm, log), FimExecucao::ComErros);
    const auto ldo = std::find_if(log.linhas.begin(), log.linhas.end(),
                                  [](const LinhaLog& l) { return l.nome.startsWith(u"AUDESP_LDO"_s); });
    // Ends the test if there is no such row, because the checks below dereference the iterator.
    ASSERT_NE(ldo, log.linhas.end());
    // The row bears the name of the file that would have been written, though no such file is
    // created.
    EXPECT_EQ(ldo->nome, u"AUDESP_LDO_ATUALIZADO_2017_02QUAD_A.XML"_s);
    EXPECT_EQ(ldo->descricao, u"Lei da LDO"_s);
    EXPECT_EQ(ldo->estado, EstadoLinha::Problemas);
    // A single row means that the writer stopped at the law, before adding "Descritor" or any
    // other row for this file.
    EXPECT_EQ(std::count_if(log.linhas.begin(), log.linhas.end(),
                            [](const LinhaLog& l) { return l.nome.startsWith(u"AUDESP_LDO"_s); }),
              1);
    EXPECT_TRUE(log.memo.contains(u"Lei da LDO não informada..."_s));
    // For the LOA a log row is enough; whether its file is written is not checked here.
    EXPECT_TRUE(std::any_of(log.linhas.begin(), log.linhas.end(),
                            [](const LinhaLog& l) { return l.nome.startsWith(u"AUDESP_LOA"_s); }));
    // The log could name a file that was never saved, so the output folder itself is listed: the
    // PPA file must be there and the LDO file must not.
    const QStringList arquivos = QDir(pastas.saida()).entryList(QDir::Files);
    EXPECT_TRUE(arquivos.contains(u"AUDESP_PPA_ATUALIZADO_2017_02QUAD_A.XML"_s));
    EXPECT_FALSE(arquivos.contains(u"AUDESP_LDO_ATUALIZADO_2017_02QUAD_A.XML"_s));
}

} // namespace
