// Reading planning files for the viewer: the tables and head values of an
// updated PPA, an initial and an updated LOA file; the document-type checks;
// prefixes that differ from the writer's; hostile and broken files refused
// with a message and left as they were; the LOA display forms.
#include "planning/visualiza/LeitorPlanejamento.h"
#include "planning/visualiza/ModeloTabela.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa::planning::visualiza;

namespace {

// The data folder comes from a macro set by the build; it must be a string literal for
// QStringLiteral to accept it.
QString amostra(const QString& nome) {
    return QStringLiteral(VOXA_SOURCE_TEST_DATA) + u"/planning/visualiza/"_s + nome;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray bytes(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing truncates, so a reused name is replaced. The file is closed when f goes out
// of scope, before the caller reads the path returned.
QString grava(const QTemporaryDir& dir, const QString& nome, const QByteArray& conteudo) {
    const QString caminho = QDir(dir.path()).filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return caminho;
}

// One field of every record, in table order, so that a single comparison checks the number of
// records, their order and their values.
QStringList coluna(const Tabela& t, const QString& campo) {
    QStringList r;
    for (const Registro& reg : t.registros)
        r << reg.valor(campo);
    return r;
}

// Values are expected exactly as text from the file, with a decimal point and no thousands
// separator; the display forms are a separate step, tested at the end.
TEST(LeitorPlanejamento, PpaAtualizado) {
    const Leitura l = lePlanejamento(amostra(u"ppa_atualizado.xml"_s), DocumentoPlanejamento::PpaAtualizado);
    // The message is dereferenced only when the assertion fails, which is when there is one.
    // Stopping matters, because a refused file gives a record without fields or tables.
    ASSERT_FALSE(l.erro) << qPrintable(*l.erro);
    const Registro& r = l.registro;
    EXPECT_EQ(r.valor(u"AnoExercicio"_s), u"2017"_s);
    EXPECT_EQ(r.valor(u"AnoInicioPPA"_s), u"2014"_s);
    EXPECT_EQ(r.valor(u"MesExercicio"_s), u"08"_s);
    EXPECT_EQ(r.valor(u"QuantidadeProgramas"_s), u"2"_s);
    // The total agrees with the two program costs checked below: 1234000.00 + 567.50 = 1234567.50.
    EXPECT_EQ(r.valor(u"DespesaTotalProgramas"_s), u"1234567.50"_s);
    EXPECT_EQ(r.valor(u"DespesaTotalAcoes"_s), u"1234567.50"_s);
    EXPECT_EQ(r.valor(u"PrevisaoTotalReceitas"_s), u"5000.00"_s);
    EXPECT_EQ(coluna(r.tabela(u"Legislacao"_s), u"Numero"_s), QStringList{u"100/2013"_s});

    const Tabela& programas = r.tabela(u"ProgramaContinuado"_s);
    EXPECT_EQ(coluna(programas, u"CodigoPrograma"_s), (QStringList{u"0001"_s, u"0010"_s}));
    EXPECT_EQ(coluna(programas, u"UO"_s), (QStringList{u"10"_s, u"10"_s}));
    EXPECT_EQ(coluna(programas, u"CustoTotalPrograma"_s), (QStringList{u"1234000.00"_s, u"567.50"_s}));
    // Records nest: a program holds its own tables of indicators and actions. The references point
    // into l, which has to outlive them.
    const Registro& p1 = programas.registros.at(0);
    const Tabela& ind = p1.tabela(u"IndicadorPlurianual"_s);
    ASSERT_EQ(ind.registros.size(), 1u);
    EXPECT_EQ(ind.registros[0].valor(u"IndiceRecente"_s), u"10.5"_s);
    EXPECT_EQ(ind.registros[0].valor(u"QuantidadeAno4"_s), u"4"_s);
    const Tabela& acoes = p1.tabela(u"AcaoDoProgramaPPA"_s);
    EXPECT_EQ(coluna(acoes, u"CodigoAcao"_s), (QStringList{u"1001"_s, u"2010"_s}));
    EXPECT_EQ(coluna(acoes, u"Orgao"_s), (QStringList{u"123"_s, u"124"_s}));
    // The yearly figures sit in the action's flat record, and the prefix of the field name tells
    // the years apart: action 1001 has 1000.00 in year 1 and a quantity of 12.5 in year 4.
    EXPECT_EQ(coluna(acoes, u"MFCFAno4_QuantidadeMetaFisica"_s), (QStringList{u"12.5"_s, u"0"_s}));
    EXPECT_EQ(coluna(acoes, u"MFCFAno1_ValorCustoFinanceiro"_s), (QStringList{u"1000.00"_s, u"0.25"_s}));
    // Program 0010 has no actions: asking for the table gives one without records, not an error.
    EXPECT_TRUE(programas.registros.at(1).tabela(u"AcaoDoProgramaPPA"_s).registros.empty());

    const Tabela& receitas = r.tabela(u"EstimativaReceitasPPA"_s);
    EXPECT_EQ(coluna(receitas, u"Tipo"_s), (QStringList{u"Receita"_s, u"Deducao"_s}));
    EXPECT_EQ(coluna(receitas, u"Codigo"_s), (QStringList{u"11000000"_s, u"17000000"_s}));
    // Revenues and deductions share one table; this field repeats the distinction of Tipo as a
    // number, 1 for Receita and 2 for Deducao.
    EXPECT_EQ(coluna(receitas, u"ReceitaDeducao"_s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(coluna(receitas, u"ValorAno4"_s), (QStringList{u"1300.00"_s, u"50.00"_s}));
}

// The loop checks what both LOA samples have in common; the part after it checks values of the
// updated one.
TEST(LeitorPlanejamento, LoaInicialEAtualizada) {
    for (const auto& [arquivo, doc] :
         {std::pair{u"loa_inicial.xml"_s, DocumentoPlanejamento::LoaInicial},
          std::pair{u"loa_atualizada.xml"_s, DocumentoPlanejamento::LoaAtualizada}}) {
        SCOPED_TRACE(arquivo.toStdString());
        const Leitura l = lePlanejamento(amostra(arquivo), doc);
        ASSERT_FALSE(l.erro) << qPrintable(*l.erro);
        const Registro& r = l.registro;
        // The count covers both program tables, one record in each.
        EXPECT_EQ(r.valor(u"QuantidadeProgramas"_s), u"2"_s);
        EXPECT_EQ(r.valor(u"DespesaTotalProgramas"_s), u"1235000.00"_s);
        const Tabela& cont = r.tabela(u"ProgramaContinuadoAnual"_s);
        const Tabela& nao = r.tabela(u"ProgramaNaoContinuado"_s);
        // The code is read without padding; the leading zeros of "0002" are added only for
        // display.
        EXPECT_EQ(coluna(cont, u"CodigoPrograma"_s), QStringList{u"2"_s});
        EXPECT_EQ(coluna(nao, u"CodigoPrograma"_s), QStringList{u"10"_s});
        const Registro& p = cont.registros.at(0);
        EXPECT_EQ(coluna(p.tabela(u"IndicadorAnual"_s), u"IndiceFuturo"_s), QStringList{u"20.25"_s});
        const Tabela& acoes = p.tabela(u"AcaoDoProgramaLOA"_s);
        EXPECT_EQ(coluna(acoes, u"SubfuncaoGoverno"_s), QStringList{u"361"_s});
        EXPECT_EQ(coluna(acoes, u"QuantidadeMetaFisica"_s), QStringList{u"150.00"_s});
        EXPECT_EQ(coluna(acoes, u"ValorCustoFinanceiro"_s), QStringList{u"1234000.00"_s});
    }
    // Read again because the loop's result ended with the loop.
    const Leitura l = lePlanejamento(amostra(u"loa_atualizada.xml"_s), DocumentoPlanejamento::LoaAtualizada);
    const Registro& r = l.registro;
    EXPECT_EQ(r.valor(u"MesExercicio"_s), u"08"_s);
    EXPECT_EQ(r.valor(u"ReceitaPrevista"_s), u"2500000.00"_s);
    EXPECT_EQ(r.valor(u"TotalSuplementacaoAnulacao"_s), u"1500.00"_s);
    // There is a single budget change in the file, so the head total equals that record's own
    // EspecialExcesso, 250.50.
    EXPECT_EQ(r.valor(u"TotalEspecialExcesso"_s), u"250.50"_s);
    const Tabela& alt = r.tabela(u"DemonstrativoAltOrcam"_s);
    ASSERT_EQ(alt.registros.size(), 1u);
    EXPECT_EQ(alt.registros[0].valor(u"Finalidade"_s), u"Credito suplementar"_s);
    EXPECT_EQ(alt.registros[0].valor(u"EspecialExcesso"_s), u"250.50"_s);
    // The law belongs to the budget change here, while in the PPA sample the table of laws hangs
    // from the head record.
    const Tabela& lei = alt.registros[0].tabela(u"Legislacao"_s);
    ASSERT_EQ(lei.registros.size(), 1u);
    EXPECT_EQ(lei.registros[0].valor(u"Tipo"_s), u"06"_s);
    EXPECT_EQ(lei.registros[0].valor(u"Numero"_s), u"15/2017"_s);
}

// Each file is a sample of a different document from the one asked for. The message names the
// document that was expected, not the one found, and the two LOA kinds are refused for each other
// in both directions.
TEST(LeitorPlanejamento, TipoDeDocumentoECaminho) {
    const struct {
        QString arquivo;
        DocumentoPlanejamento aba;
        QString mensagem;
    } casos[] = {
        {u"ldo_atualizada.xml"_s, DocumentoPlanejamento::PpaAtualizado,
         u"Arquivo informado não pertence ao PPA Atualizado!!!"_s},
        {u"ppa_atualizado.xml"_s, DocumentoPlanejamento::LoaInicial,
         u"Arquivo informado não pertence a LOA Inicial!!!"_s},
        {u"loa_inicial.xml"_s, DocumentoPlanejamento::LoaAtualizada,
         u"Arquivo informado não pertence a LOA Atualizada!!!"_s},
        {u"loa_atualizada.xml"_s, DocumentoPlanejamento::LoaInicial,
         u"Arquivo informado não pertence a LOA Inicial!!!"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        const Leitura l = lePlanejamento(amostra(c.arquivo), c.aba);
        // An optional equals a string only when it holds that text, so a file accepted by mistake
        // fails here as well.
        EXPECT_EQ(l.erro, c.mensagem);
        EXPECT_TRUE(l.registro.campos.empty());
        EXPECT_TRUE(l.registro.tabelas.empty());
    }
    // A path that is empty or only blanks gets a request for the file, not an error about opening
    // it.
    for (const QString& vazio : {QString(), u"   "_s})
        EXPECT_EQ(lePlanejamento(vazio, DocumentoPlanejamento::PpaAtualizado).erro,
                  u"Informe o arquivo XML!!!"_s);
}

// Elements are recognised by namespace, not by prefix: the same document
// with other prefixes reads the same; the court's names in a foreign
// namespace are not read.
TEST(LeitorPlanejamento, PrefixosENamespaces) {
    const QString original = QString::fromLatin1(bytes(amostra(u"ppa_atualizado.xml"_s)));
    QString texto = original;
    // Two replacements are needed for the prefix: "gen:" changes the names that use it, but the
    // declaration reads "xmlns:gen=" and does not contain that text. The default namespace then
    // becomes prefix p, which leaves the unprefixed elements without a namespace until the next
    // step.
    texto.replace(u"gen:"_s, u"g:"_s)
        .replace(u"xmlns:gen="_s, u"xmlns:g="_s)
        .replace(u"xmlns=\""_s, u"xmlns:p=\""_s);
    // Puts p: on opening and closing tags whose name starts with a capital: </ProgramaContinuado>
    // becomes </p:ProgramaContinuado>. The XML declaration and names that already have a lowercase
    // prefix, such as g:, do not match.
    texto.replace(QRegularExpression(u"<(/?)([A-Z][A-Za-z0-9]*)"_s), u"<\\1p:\\2"_s);
    // Makes sure the rewriting took effect; without it the test could compare the sample with
    // itself.
    ASSERT_TRUE(texto.contains(u"<p:ProgramaContinuado>"_s));
    QTemporaryDir dir;
    // Decoding and encoding both use Latin-1, so the bytes not touched by the replacements stay
    // the same.
    const Leitura outros =
        lePlanejamento(grava(dir, u"p.xml"_s, texto.toLatin1()), DocumentoPlanejamento::PpaAtualizado);
    const Leitura escrito =
        lePlanejamento(amostra(u"ppa_atualizado.xml"_s), DocumentoPlanejamento::PpaAtualizado);
    ASSERT_FALSE(outros.erro) << qPrintable(*outros.erro);
    EXPECT_EQ(outros.registro.campos, escrito.registro.campos);
    const Tabela& programas = outros.registro.tabela(u"ProgramaContinuado"_s);
    ASSERT_EQ(programas.registros.size(), 2u);
    EXPECT_EQ(programas.registros[0].valor(u"UE"_s), u"20"_s);
    EXPECT_EQ(programas.registros[0].tabela(u"AcaoDoProgramaPPA"_s).registros.size(), 2u);

    // Starts from the original text, not the rewritten one. The prefix stays gen and only its
    // namespace changes, so a reader that went by prefix would accept this file.
    QString alheio = original;
    alheio.replace(u"xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\""_s,
                   u"xmlns:gen=\"urn:outro\""_s);
    EXPECT_EQ(
        lePlanejamento(grava(dir, u"r.xml"_s, alheio.toLatin1()), DocumentoPlanejamento::PpaAtualizado).erro,
        u"Arquivo informado não pertence ao PPA Atualizado!!!"_s);
}

// Every case must give a message and an empty record, and leave the file's bytes alone.
TEST(LeitorPlanejamento, ArquivosRecusadosFicamComoEstavam) {
    QTemporaryDir dir;
    // Entity b would expand to 5 × 10 = 50 letters. The root name and namespace are the PPA's own,
    // so the file does not differ from one in those.
    const QByteArray hostil =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE PPAAtualizado [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n"
        "<PPAAtualizado xmlns=\"http://www.tce.sp.gov.br/audesp/xml/planejamento\">&b;</PPAAtualizado>\n";
    const struct {
        const char* nome;
        QByteArray conteudo;
    } casos[] = {
        {"DOCTYPE com entidades", hostil},
        {"mal formado", "<?xml version=\"1.0\"?><PPAAtualizado><Descritor></PPAAtualizado>"},
        {"vazio", ""},
        {"texto", "isto não é XML"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = grava(dir, QString::fromLatin1(c.nome) + u".xml"_s, c.conteudo);
        // Taken before the reading, so that any write by the reader shows as a different hash
        // afterwards.
        const QByteArray antes = QCryptographicHash::hash(bytes(caminho), QCryptographicHash::Sha256);
        const Leitura l = lePlanejamento(caminho, DocumentoPlanejamento::PpaAtualizado);
        ASSERT_TRUE(l.erro);
        // Only the presence of a message is required, not its wording.
        EXPECT_FALSE(l.erro->isEmpty());
        EXPECT_TRUE(l.registro.campos.empty());
        EXPECT_EQ(QCryptographicHash::hash(bytes(caminho), QCryptographicHash::Sha256), antes);
        // Compares with the content intended, which also shows that the case was written whole;
        // the two hashes would agree on a truncated file.
        EXPECT_EQ(QFileInfo(caminho).size(), c.conteudo.size());
    }
    EXPECT_TRUE(
        lePlanejamento(QDir(dir.path()).filePath(u"nao_existe.xml"_s), DocumentoPlanejamento::LoaInicial)
            .erro);
}

TEST(LeitorPlanejamento, FormatosDaLoaEModelo) {
    // Money always gets two decimals, a comma and points between thousands. Rounding can carry
    // into a new group: 999.995 becomes 1000.00 and so "1.000,00". The sign is kept when the
    // integer part is zero, as in "-0,50". Outer blanks are dropped, while text that is not a
    // number, and empty text, come back as they were.
    const struct {
        QString texto, dinheiro;
    } dinheiro[] = {
        {u"1234000.00"_s, u"1.234.000,00"_s},
        {u"-1000"_s, u"-1.000,00"_s},
        {u"0.25"_s, u"0,25"_s},
        {u"999.995"_s, u"1.000,00"_s},
        {u"-0.5"_s, u"-0,50"_s},
        {u"abc"_s, u"abc"_s},
        {u"123456"_s, u"123.456,00"_s},
        {u"60600000.00"_s, u"60.600.000,00"_s},
        {u" 7.5 "_s, u"7,50"_s},
        {u""_s, u""_s},
    };
    for (const auto& c : dinheiro)
        EXPECT_EQ(formataDinheiro(c.texto), c.dinheiro) << qPrintable(c.texto);
    // Quantities and indices keep the decimals the file wrote.
    const struct {
        QString texto, decimal;
    } decimais[] = {
        {u"1.25"_s, u"1,25"_s},
        {u"2.5"_s, u"2,5"_s},
        {u"100.00"_s, u"100,00"_s},
        {u"1234.50"_s, u"1.234,50"_s},
        {u"-3.125"_s, u"-3,125"_s},
        {u"40"_s, u"40"_s},
        {u"12000"_s, u"12.000"_s},
        {u" 7.5 "_s, u"7,5"_s},
        {u"1.2.3"_s, u"1.2.3"_s},
        {u"abc"_s, u"abc"_s},
        {u""_s, u""_s},
    };
    for (const auto& c : decimais)
        EXPECT_EQ(formataDecimal(c.texto), c.decimal) << qPrintable(c.texto);
    // Pads to four digits: "2" becomes "0002". A longer code is not cut, and one that is not a
    // number is not padded.
    EXPECT_EQ(formataCodigoPrograma(u"2"_s), u"0002"_s);
    EXPECT_EQ(formataCodigoPrograma(u"12345"_s), u"12345"_s);
    EXPECT_EQ(formataCodigoPrograma(u"x1"_s), u"x1"_s);

    // Declared before the model, so the table whose address the model receives outlives it.
    const Leitura l = lePlanejamento(amostra(u"loa_inicial.xml"_s), DocumentoPlanejamento::LoaInicial);
    // Each column gives the field to read, its heading and the function that formats it. With no
    // function the text is shown as read, as "123" is for Orgao.
    ModeloTabela m({{u"CodigoPrograma"_s, u"Programa"_s, formataCodigoPrograma},
                    {u"Orgao"_s, u"Entidade Audesp"_s, {}},
                    {u"CustoAnualPrograma"_s, u"Custo Programa"_s, formataDinheiro}});
    m.mostra(&l.registro.tabela(u"ProgramaNaoContinuado"_s));
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), u"Custo Programa"_s);
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), u"0010"_s);
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), u"123"_s);
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), u"-1.000,00"_s);
    // A null table empties the model, leaving zero rows.
    m.mostra(nullptr);
    EXPECT_EQ(m.rowCount(), 0);
}

} // namespace
