// The investment-fund cadastre document as the generator writes it from two
// funds held in memory: an inclusion and an alteration that between them
// take each kind of choice the layout offers once (the fund by CNPJ and by
// SELIC code, the manager by CPF and by CNPJ, a fixed-income and a
// variable-income category, a term in days and an undefined term), each
// record a possible one: one alternative of every choice.
#include "GoldenFiles.h"
#include "core/writer/SalvaArquivoXml.h"
#include "monthly/fundos/FundosDocumento.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace voxa::monthly::fundos {
namespace {

Money valor(const char* texto) {
    return *Money::parse(texto);
}

ParteFundo parte(const QString& documento, const QString& nome, const char* patrimonio, int anos,
                 const QString& codtip = u"01"_s) {
    return ParteFundo{documento, codtip, nome, valor(patrimonio), anos};
}

FundoCadastro inclusao() {
    FundoCadastro f;
    f.codfi = 1;
    f.tipoEnvio = u"I"_s;
    f.fundoTipo = u"C"_s;
    f.cnpj = u"77.777.777/0001-91"_s;
    f.nomeFundo = u"FUNDO RENDA FIXA PREVIDENCIÁRIO"_s;
    f.categoria = 2;
    f.limiteCmn = valor("100.00");
    f.percInvestido = valor("35.50");
    f.percAutorizado = valor("40.00");
    f.patrimonio = valor("3500000.00");
    f.qtdCotistas = 1200;
    f.prazoResgate = 1;
    f.prazoTipo = u"DIA"_s;
    f.dataAplicacao = QDate(2015, 1, 5);
    f.valorAplicacao = valor("100000.00");
    f.qtdInicialCotas = 1000;
    f.valorInicialCota = 100;
    const auto p = [&f](Parte qual) -> std::optional<ParteFundo>& { return f.partes[std::size_t(qual)]; };
    p(Parte::Custodiante) = parte(u"11.111.111/0001-91"_s, u"BANCO CUSTODIANTE S.A."_s, "1000000000.00", 40);
    p(Parte::Corretora) = parte(u"22.222.222/0001-91"_s, u"CORRETORA & CIA"_s, "0", 12);
    p(Parte::Consultoria) = parte(u"33.333.333/0001-91"_s, u"CONSULTORIA ALFA"_s, "0", 5);
    p(Parte::Gestor) = parte(u"123.456.789-09"_s, u"JOSE DA SILVA"_s, "5000000.00", 8, u"02"_s);
    p(Parte::Administradora) = parte(u"55.555.555/0001-91"_s, u"ADMINISTRADORA GAMA"_s, "7000000.00", 20);
    p(Parte::Distribuidor) = parte(u"66.666.666/0001-91"_s, u"DISTRIBUIDORA DELTA"_s, "0", 3);
    return f;
}

FundoCadastro alteracao() {
    FundoCadastro f;
    f.codfi = 2;
    f.tipoEnvio = u"A"_s;
    f.fundoTipo = u"S"_s;
    f.cnpj = u"210123"_s;
    f.categoria = 15;
    f.limiteCmn = valor("30.00");
    f.percInvestido = valor("12.25");
    f.percAutorizado = valor("20.00");
    f.patrimonio = valor("820000.00");
    f.qtdCotistas = 45;
    f.prazoTipo = u"IND"_s;
    f.observacao = u"Troca da gestora"_s;
    const auto p = [&f](Parte qual) -> std::optional<ParteFundo>& { return f.partes[std::size_t(qual)]; };
    p(Parte::Custodiante) = parte(u"11.111.111/0001-91"_s, u"BANCO CUSTODIANTE S.A."_s, "1000000000.00", 40);
    p(Parte::Gestor) = parte(u"44.444.444/0001-91"_s, u"GESTORA BETA"_s, "5000000.00", 8);
    p(Parte::Administradora) = parte(u"55.555.555/0001-91"_s, u"ADMINISTRADORA GAMA"_s, "7000000.00", 20);
    return f;
}

TEST(CadastroFundosDocumento, GoldenFileOfTheGeneratorWithOneAlternativeOfEachChoice) {
    const auto doc = novoDocumentoCadastro(2017, {2017, 12345, u"6291"_s, QDate(2017, 6, 5), 5});
    for (const FundoCadastro& f : {inclusao(), alteracao()})
        EXPECT_EQ(adicionaFundo(doc.root(), f), QStringList()) << f.codfi;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"CADASTRO_FUNDOS.XML"_s);
    XmlFileWriter writer(path, QString());
    writer.addDocument(doc.document());
    writer.finish();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(test::matchesGolden(f.readAll(), u"monthly/cadastrofundosinvestimento.xml"_s));
}

} // namespace
} // namespace voxa::monthly::fundos
