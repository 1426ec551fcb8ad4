// The rows of the XML report view (CARREGA_XML_RELATORIO) from files the
// generators wrote (the balancete and contas-correntes golden files), the
// sign rule of the balances, and the lines of the report layouts.
#include "core/session/RelatorioXmlLayout.h"
#include "core/xmlload/SafeXml.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace voxa {
namespace {

// Follows XML files into the report: an XmlDocument is loaded or parsed, CARREGA_XML_RELATORIO
// appends its records to a DadosRelatorioXml, and montarRelatorioXml turns those rows into printed
// lines. The order and the filter are set on the row set between the two steps, so one load can
// serve several layouts. Two tests use golden files, where the expected sums come partly from the
// file's own text; the others use a small document or rows made by hand.
QString golden(const char* nome) {
    return QStringLiteral(VOXA_DM_TEST_DATA "/golden/monthly/") + QLatin1String(nome);
}

xmlload::XmlDocument carregar(const QString& caminho) {
    return xmlload::XmlDocument::load(caminho);
}

// The sum of an element's amounts straight from the file's text.
Money somaNoTexto(const QString& caminho, const QString& elemento) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    Money soma;
    // The name is enclosed in < and >, so longer element names that contain it do not match.
    // Amounts with a sign or elements with attributes would not match either.
    const QRegularExpression re(QLatin1Char('<') + elemento + QStringLiteral(">([0-9.]+)<"));
    // The result of parse is used unchecked: this counts on each match of digits and dots being a
    // readable amount.
    for (auto it = re.globalMatch(texto); it.hasNext();)
        soma += *Money::parse(it.next().captured(1));
    return soma;
}

TEST(RelatorioXml, BalanceteGeradoPreencheAsLinhasDasContas) {
    const xmlload::XmlDocument doc = carregar(golden("balancete_05.xml"));
    DadosRelatorioXml qrb;
    CARREGA_XML_RELATORIO(qrb, doc.root());
    // Each MovimentoMensal holds two records: the account, then its balances,
    // which keep the account and entity of the record before them.
    ASSERT_EQ(qrb.linhas().size(), 6u);
    const LinhaRelatorioXml& conta = qrb.linhas()[0];
    EXPECT_EQ(conta.TAG, QStringLiteral("CodigoContabil"));
    EXPECT_EQ(conta.CONTA, QStringLiteral("111110100"));
    EXPECT_EQ(conta.ENTIDADE, 12345);
    // The account record has no final balance, which is different from a balance of zero.
    EXPECT_FALSE(conta.SALDOATUAL);
    const LinhaRelatorioXml& saldo = qrb.linhas()[1];
    EXPECT_EQ(saldo.TAG, QStringLiteral("MovimentoContabil"));
    EXPECT_EQ(saldo.CONTA, QStringLiteral("111110100"));
    EXPECT_EQ(saldo.ENTIDADE, 12345);
    // Debit balances are negative here, so debits lower the balance and credits raise it: -1000 -
    // 750 + 250 = -1500.
    EXPECT_EQ(saldo.SALDOINICIAL, Money::fromUnits(-1000));
    EXPECT_EQ(saldo.DEBIT, Money::fromUnits(750));
    EXPECT_EQ(saldo.CREDI, Money::fromUnits(250));
    EXPECT_EQ(saldo.SALDOATUAL, Money::fromUnits(-1500));
    EXPECT_EQ(saldo.NATINICIAL, QStringLiteral("D"));
    EXPECT_EQ(saldo.NATFINAL, QStringLiteral("D"));
    EXPECT_FALSE(saldo.MES);
    EXPECT_EQ(qrb.linhas()[5].ENTIDADE, 23456);

    // The contas-contábeis print: rows with a final balance, by account.
    qrb.IndexFieldNames = QStringLiteral("CONTA");
    // Leaves out the rows without a final balance, such as the account record checked above. Two
    // account lines and the total remain from the six rows.
    qrb.filtroSaldoAtual = true;
    const RelatorioXmlMontado r = montarRelatorioXml(LayoutRelatorioXml::CONTA_CONTABIL, qrb);
    EXPECT_FALSE(r.paisagem);
    EXPECT_EQ(r.titulo, QStringLiteral("CONTAS CONTÁBEIS"));
    ASSERT_EQ(r.linhas.size(), 3u);
    // The cells are entity, account, initial nature, initial balance, debits, credits, final
    // balance and final nature. Negative amounts are printed in brackets, with a dot for thousands
    // and a comma for decimals. The checks on the total line below use the same positions: 3, 4
    // and 6.
    EXPECT_EQ(r.linhas[0].celulas,
              (QStringList{QStringLiteral("12345"), QStringLiteral("111110100"), QStringLiteral("D"),
                           QStringLiteral("(1.000,00)"), QStringLiteral("750,00"), QStringLiteral("250,00"),
                           QStringLiteral("(1.500,00)"), QStringLiteral("D")}));
    EXPECT_EQ(r.linhas[1].celulas[0], QStringLiteral("23456"));
    EXPECT_EQ(r.linhas[2].tipo, LinhaImpressaXml::Tipo::Total);
    EXPECT_EQ(r.linhas[2].celulas[3], QStringLiteral("(2.000,00)"));
    EXPECT_EQ(r.linhas[2].celulas[4], QStringLiteral("1.500,00"));
    EXPECT_EQ(r.linhas[2].celulas[6], QStringLiteral("(1.512,30)"));
}

TEST(RelatorioXml, ContasCorrentesGeradoPreencheUmaLinhaPorRegistro) {
    const QString arquivo = golden("contascorrentes_05.xml");
    const xmlload::XmlDocument doc = carregar(arquivo);
    DadosRelatorioXml qrb;
    CARREGA_XML_RELATORIO(qrb, doc.root());
    ASSERT_EQ(qrb.linhas().size(), 65u);
    Money debitos, creditos;
    for (const LinhaRelatorioXml& l : qrb.linhas()) {
        EXPECT_FALSE(l.CONTA.isEmpty()) << l.TAG.toStdString();
        // A record without a movement has no value, so it is counted as zero here.
        debitos += l.DEBIT.value_or(Money());
        creditos += l.CREDI.value_or(Money());
    }
    // The expected sum is taken from the text without going through the XML reader, so a record
    // that was lost or loaded twice shows up as a difference.
    EXPECT_EQ(debitos, somaNoTexto(arquivo, QStringLiteral("MovimentoDebito")));
    EXPECT_EQ(creditos, somaNoTexto(arquivo, QStringLiteral("MovimentoCredito")));

    const LinhaRelatorioXml& primeira = qrb.linhas()[0];
    EXPECT_EQ(primeira.TAG, QStringLiteral("DisponibilidadeFinanceira"));
    // The field names and the values of the key are two texts that match by position: Entidade
    // 6291, FonteRecursos 01, CodigoAplicacao 110000. simplified() removes the padding between the
    // parts before comparing.
    EXPECT_EQ(primeira.CAMPOS.simplified(), QStringLiteral("Entidade FonteRecursos CodigoAplicacao"));
    EXPECT_EQ(primeira.CORRENTE.simplified(), QStringLiteral("6291 01 110000"));
    EXPECT_EQ(primeira.ENTIDADE, 6291);
    EXPECT_EQ(primeira.SALDOINICIAL, *Money::parse("-13324.37"));
    EXPECT_EQ(primeira.SALDOATUAL, *Money::parse("-26604.42"));

    // Grouped by type: one heading and one total per type; the totals add up
    // to the file's movements.
    qrb.IndexFieldNames = QStringLiteral("TAG;CAMPOS;CORRENTE");
    const RelatorioXmlMontado porTag = montarRelatorioXml(LayoutRelatorioXml::RELATORIO_TAG, qrb);
    EXPECT_EQ(porTag.titulo, QStringLiteral("CONTAS CORRENTES"));
    EXPECT_EQ(porTag.notas.size(), 3);
    int grupos = 0, totais = 0, detalhes = 0;
    Money totalDebitos;
    for (const LinhaImpressaXml& l : porTag.linhas) {
        // The comparison adds 1 or 0 to the counter.
        grupos += l.tipo == LinhaImpressaXml::Tipo::Grupo;
        detalhes += l.tipo == LinhaImpressaXml::Tipo::Detalhe;
        if (l.tipo == LinhaImpressaXml::Tipo::Total) {
            ++totais;
            EXPECT_TRUE(l.celulas[4].endsWith(QStringLiteral(" (*)")));
            // Turns the printed cell back into an amount: "1.234,56 (*)" loses its last four
            // characters, then the thousands dots, and "1234,56" is parsed. The check on the
            // ending just above is what makes cutting four characters right.
            totalDebitos += *Money::parse(l.celulas[4].chopped(4).remove(QLatin1Char('.')));
        }
    }
    EXPECT_EQ(detalhes, 65);
    EXPECT_EQ(grupos, totais);
    // Makes sure the file really has several types; with one group, the equal counts above would
    // say little.
    EXPECT_GT(grupos, 5);
    EXPECT_EQ(totalDebitos, debitos);

    // The same loaded rows serve a second layout after a change of order; nothing is loaded again.
    qrb.IndexFieldNames = QStringLiteral("CONTA");
    const RelatorioXmlMontado porConta = montarRelatorioXml(LayoutRelatorioXml::RELATORIO_CONTA, qrb);
    ASSERT_EQ(porConta.linhas.back().tipo, LinhaImpressaXml::Tipo::Total);
    EXPECT_EQ(porConta.linhas.back().celulas[0], QStringLiteral("TOTAL DO MOVIMENTO DO PERIODO"));
}

TEST(RelatorioXml, NaturezaDosSaldosEAtributos) {
    // A has a nature for both balances, and they differ; B has none, and its final balance is
    // empty. The Outro branch has the same kind of nesting but must not produce a row, so two rows
    // are expected.
    const QByteArray xml =
        "<Doc><ContasCorrentes>\n"
        "<A "
        "tipo=\"x\"><ContaContabil>1</ContaContabil><SaldoInicial>150.00</SaldoInicial><NatInicial>D</"
        "NatInicial>"
        "<SaldoFinal>150.00</SaldoFinal><NatFinal>C</NatFinal></A>\n"
        "<B><ContaContabil>2</ContaContabil><SaldoInicial>10.00</SaldoInicial><SaldoFinal></SaldoFinal>"
        "<Codigo gen=\"1\">77</Codigo></B>\n"
        "</ContasCorrentes><Outro><C><D>1</D></C></Outro></Doc>";
    const xmlload::ParseResult p = xmlload::XmlDocument::parse(xml);
    ASSERT_FALSE(p.error);
    DadosRelatorioXml qrb;
    CARREGA_XML_RELATORIO(qrb, p.document.root());
    ASSERT_EQ(qrb.linhas().size(), 2u);
    EXPECT_EQ(qrb.linhas()[0].SALDOINICIAL, Money::fromUnits(-150)); // debit nature: negated
    EXPECT_EQ(qrb.linhas()[0].SALDOATUAL, Money::fromUnits(150));    // credit nature: as written
    EXPECT_TRUE(qrb.linhas()[0].CORRENTE.contains(QStringLiteral("[tipo = \"x\"]")));
    EXPECT_EQ(qrb.linhas()[1].SALDOINICIAL, Money::fromUnits(-10)); // no nature: negated
    EXPECT_FALSE(qrb.linhas()[1].SALDOATUAL);                       // empty: no value
    // An attribute is printed straight after the value of the element it belongs to.
    EXPECT_EQ(qrb.linhas()[1].CORRENTE.simplified(), QStringLiteral("77 [gen = \"1\"]"));
    EXPECT_EQ(qrb.linhas()[1].CONTA, QStringLiteral("2")); // not carried over outside the balancete

    // Appends; closing empties.
    CARREGA_XML_RELATORIO(qrb, p.document.root());
    EXPECT_EQ(qrb.linhas().size(), 4u);
    qrb.fechar();
    EXPECT_TRUE(qrb.linhas().empty());
    // After closing, the row set is not just empty but also no longer open.
    EXPECT_FALSE(qrb.aberto());
}

TEST(RelatorioXml, CadastrosEPlanejamentoSombreiamLinhasAlternadas) {
    DadosRelatorioXml qrb;
    // The rows are appended by hand, with Banco last, so the order of the groups below can come
    // only from the sort.
    for (const char* tag : {"Credor", "Credor", "Credor", "Banco"}) {
        LinhaRelatorioXml l;
        l.TAG = QString::fromLatin1(tag);
        l.CAMPOS = QStringLiteral(" Codigo Nome");
        l.CORRENTE = QStringLiteral(" ") + l.TAG;
        qrb.anexar(l);
    }
    qrb.IndexFieldNames = QStringLiteral("TAG;CAMPOS;CORRENTE");
    const RelatorioXmlMontado r =
        montarRelatorioXml(LayoutRelatorioXml::PLANEJAMENTO, qrb, QStringLiteral("LOA ATUAL"));
    EXPECT_EQ(r.subtitulo, QStringLiteral("LOA ATUAL"));
    std::vector<bool> sombras;
    QStringList grupos;
    for (const LinhaImpressaXml& l : r.linhas) {
        if (l.tipo == LinhaImpressaXml::Tipo::Detalhe) sombras.push_back(l.sombreada);
        if (l.tipo == LinhaImpressaXml::Tipo::Grupo) grupos << l.celulas[0];
    }
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("Banco"), QStringLiteral("Credor")}));
    // The first line is Banco's and the other three are Credor's. Shading starts again in each
    // group: without that, the four lines would read false, true, false, true.
    EXPECT_EQ(sombras, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(formataValorRelatorio(*Money::parse("-1234567.5")), QStringLiteral("(1.234.567,50)"));
    // No value prints as an empty cell, not as 0,00.
    EXPECT_EQ(formataValorRelatorio(std::nullopt), QString());
}

} // namespace
} // namespace voxa
