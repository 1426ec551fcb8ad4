// The record mapping of the contas correntes: every type staged from its
// entry in the description, the previous exercise's closing (correlated
// account, inverted origin), the revenue recoding of 2017, the rules that
// tell one gen:Numero from another, and what a bad value does.
#include "MapeamentoFixture.h"

#include "layouts/monthly/TiposContaCorrente.h"

namespace voxa::importacao::test {
namespace {

// A contas-correntes file of entity 123 holding `registros`.
QByteArray contasCorrentes(const QByteArray& registros, int ano = 2024, int mes = 3, bool fechamento = false) {
    // The list's name follows the flag alone, not the month, so a closing file needs both month 14
    // and fechamento set by its caller.
    const QByteArray lista = fechamento ? "ContasCorrentes_14" : "ContasCorrentes";
    // The declaration promises ISO-8859-1, so `registros` must hold Latin-1 bytes. The record
    // elements fall in the dadoscontabeis namespace by default, and the gen and aux prefixes
    // declared here are the ones they may use. Year and month are those of the file; the test
    // passes its choice separately through escolhaDe().
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
           "<DetalheMovimentoMensal xmlns=\"http://www.tce.sp.gov.br/audesp/xml/dadoscontabeis\""
           " xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\""
           " xmlns:aux=\"http://www.tce.sp.gov.br/audesp/xml/auxiliar\">\n<Descritor>"
           "<gen:AnoExercicio>" +
           QByteArray::number(ano) +
           "</gen:AnoExercicio><gen:TipoDocumento>BALANCETE-ISOLADO-CONTA-CORRENTE</gen:TipoDocumento>"
           "<gen:Entidade>123</gen:Entidade><gen:MesExercicio>" +
           QByteArray::number(mes) + "</gen:MesExercicio></Descritor>\n<" + lista + ">\n" + registros + "\n</" +
           lista + ">\n</DetalheMovimentoMensal>\n";
}

// An element of the description's qualified name ("GEN:NUMERO" -> gen:NUMERO).
QByteArray elemento(const QString& nome, const QByteArray& conteudo, const QByteArray& atributos = {}) {
    QString n = nome;
    // Prefixes are case-sensitive in XML and the file declares them in lower case, so the prefix
    // has to be lowered. The local name keeps the description's capitals: GEN:NUMERO becomes
    // gen:NUMERO, which also tests that the mapping accepts names in that case.
    if (n.startsWith(QLatin1String("GEN:")) || n.startsWith(QLatin1String("AUX:")))
        n = n.left(3).toLower() + n.mid(3);
    const QByteArray tag = n.toLatin1();
    return "<" + tag + atributos + ">" + conteudo + "</" + tag + ">";
}

// ---- Every type, from the description -----------------------------------------------

struct Gerado {
    QByteArray xml;
    // Holds the walk's own columns too, since the test compares whole rows.
    Linha esperada;
};

// One record of the type holding one element for each rule of the type,
// with a value of its form, and the row it must give.
Gerado registroDoTipo(const TipoContaCorrente& tipo, bool sufixo) {
    // 52 distinct letters, so neighbouring rules get different values and two columns filled from
    // each other's element show up as a difference. Past the 52nd rule the letters start again.
    static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    Gerado g;
    // Counts the elements generated so far and makes their values differ. The attribute case
    // leaves the loop body early and has to advance it itself.
    int i = 0;
    QByteArray corpo;
    // The expected row is built from the same rules that build the XML, so a rule added to the
    // description is covered without touching the test, provided its form has a case below.
    for (const RegraPronta& p : regrasDoTipo(tipo.numero)) {
        const Regra& r = *p.regra;
        const QString coluna = p.coluna;
        QByteArray valor;
        QString esperado;
        switch (r.forma) {
        case Forma::Texto: valor = QByteArray(1, kLetras[i % 52]); esperado = QString::fromLatin1(valor); break;
        // Starting at 10 avoids a leading zero, so the stored text equals the written one: the
        // fifth element (i = 4) is 14 both ways.
        case Forma::Inteiro: valor = QByteArray::number(10 + i); esperado = QString::fromLatin1(valor); break;
        // The numeric form keeps "3" as it is, while the text form two cases below pads "4" to
        // "04".
        case Forma::DoisDigitos: valor = "3"; esperado = QStringLiteral("3"); break;
        // Padded to four places: "12" is stored as "0012".
        case Forma::QuatroDigitos: valor = "12"; esperado = QStringLiteral("0012"); break;
        case Forma::DoisDigitosTexto: valor = "4"; esperado = QStringLiteral("04"); break;
        // Both forms expect the amount unchanged, because this file is loaded as a normal one; the
        // exchange of credit and debit belongs to the previous exercise's closing. With i = 3 the
        // value is 103.25.
        case Forma::Dinheiro:
        case Forma::Movimento:
            valor = QByteArray::number(100 + i) + ".25";
            esperado = QString::fromLatin1(valor);
            break;
        case Forma::Natureza:
            // The two natures differ so that a mix-up between the initial and final columns is
            // seen.
            valor = coluna == QLatin1String("NATINICIAL") ? "D" : "C";
            esperado = QString::fromLatin1(valor);
            break;
        // The dot is dropped on the way to the column: "220.003" gives "220003".
        case Forma::Aplicacao: valor = "220.003"; esperado = QStringLiteral("220003"); break;
        case Forma::ContaCorrente: valor = "1111101" + QByteArray::number(10 + i); esperado = QString::fromLatin1(valor); break;
        // One element fills two columns: its own, and the row's ENTIDADE_AUDESP, which here
        // becomes 50 + i and not the 123 of the file's header.
        case Forma::Orgao:
            valor = QByteArray::number(50 + i);
            esperado = QString::fromLatin1(valor);
            g.esperada.insert(QStringLiteral("ENTIDADE_AUDESP"), esperado);
            break;
        // This code would be recoded in the previous exercise's closing of 2017, so its staying as
        // written shows that a normal load leaves it alone.
        case Forma::ClassificacaoR: valor = "12202900"; esperado = QStringLiteral("12202900"); break;
        // The value sits in an attribute, so the element is built here and the common code after
        // the switch is skipped. The `continue` belongs to the for loop, not to the switch.
        case Forma::Atributo:
            corpo += "<Credor Tipo=\"0" + QByteArray(1, kLetras[i % 52]) + "\"/>";
            g.esperada.insert(coluna, QStringLiteral("0") + QLatin1Char(kLetras[i % 52]));
            ++i;
            continue;
        // A form without a case makes the test fail loudly; otherwise its column would merely be
        // missing from both the XML and the expected row.
        default: ADD_FAILURE() << "form not generated for " << r.coluna; continue;
        }
        QByteArray e = elemento(QString::fromLatin1(r.elemento), valor);
        // Rules tied to a parent match only inside it, so the parent element is written around the
        // value.
        if (r.lugar == Lugar::SobPai) e = elemento(QString::fromLatin1(r.pai), e);
        // For a rule that applies outside a given parent, a neutral wrapper shows that nesting as
        // such does not matter, only which parent it is.
        if (r.lugar == Lugar::ForaDoPai) e = "<Outro>" + e + "</Outro>";
        corpo += e;
        g.esperada.insert(coluna, esperado);
        ++i;
    }
    // The suffix goes on the record's opening and closing names alone; the elements inside keep
    // theirs.
    const QByteArray nome = tipo.marcadorTexto().toLatin1() + (sufixo ? "_14" : "");
    g.xml = "<" + nome + ">" + corpo + "</" + nome + ">\n";
    g.esperada.insert(QStringLiteral("ENTIDADE_VOXA"), QStringLiteral("10"));
    // Month and exercise are fixed to the file the only caller builds, so another month or year
    // there needs a change here as well. ENTIDADE_AUDESP is not among these columns, as it comes
    // from the rules above.
    g.esperada.insert(QStringLiteral("MES"), QStringLiteral("14"));
    g.esperada.insert(QStringLiteral("EXERC"), QStringLiteral("2024"));
    return g;
}

class MapeamentoContasCorrentes : public MapeamentoFixture {};

// All the types go into one file and one load, so a record that leaves something behind for the
// next one would show in the next one's row.
TEST_F(MapeamentoContasCorrentes, CadaTipoPelaSuaEntradaNoRegistro) {
    // A closing file of month 14: half of the records carry the suffix.
    QByteArray registros;
    QHash<int, Linha> esperadas;
    for (const TipoContaCorrente& t : tiposContaCorrente()) {
        // Even type numbers get the suffixed name and odd ones the plain name, which tests both
        // spellings inside the same closing list.
        const Gerado g = registroDoTipo(t, t.numero % 2 == 0);
        registros += g.xml;
        esperadas.insert(t.numero, g.esperada);
    }
    // The rows are keyed by type number, so this count fails when a type is added or removed and
    // also when two types share a number.
    ASSERT_EQ(esperadas.size(), 34);
    ASSERT_EQ(carrega(contasCorrentes(registros, 2024, 14, true), escolhaDe(TipoImportacao::ContasCorrentes, 14)),
              QString());
    for (const TipoContaCorrente& t : tiposContaCorrente()) {
        SCOPED_TRACE(t.numero);
        // Compares the full content of the table: a second row, an extra column or a missing one
        // fails as much as a wrong value.
        EXPECT_EQ(linhas(t.tabelaTexto()), QList<Linha>{esperadas.value(t.numero)});
    }
    EXPECT_TRUE(correlacao.perguntas.isEmpty()) << "a normal load asks no correlation";
}

// ---- The previous exercise's closing --------------------------------------------------

enum class Correlacao { Inverte, NaoInverte, SemLinha };

struct CasoAnterior {
    // Becomes part of the test's name through the generator at the instantiation, so it must be
    // unique in its table and made of letters and digits.
    const char* nome;
    bool anterior;
    // The exercise chosen by the user. When `anterior` is set the file itself is of the year
    // before, so 2015 loads a file of 2014.
    int exercicio;
    // SemLinha and NaoInverte are different paths, no row found and a row without inversion,
    // though both leave natures and amounts as written.
    Correlacao correlacao;
    bool saldosAntesDaConta; // the balances written before the account
    // The column the account lands in depends on the exercise: for 2013 nothing is expected in
    // CONTACONTABIL, with or without a correlation row, and for 2012 the file's own account stays.
    const char* contaContabil; // nullptr: not written
    const char* contaAnterior;
    // From here to the end are expected values. The file's own are the same in each case: natures
    // D and C, credit 150.25, debit 20.00.
    const char* natInicial;
    const char* natFinal;
    const char* credito;
    const char* debito;
};

class ExercicioAnterior : public MapeamentoFixture, public ::testing::WithParamInterface<CasoAnterior> {};

TEST_P(ExercicioAnterior, ContaCorrelataEOrigemInvertida) {
    const CasoAnterior& c = GetParam();
    // Keyed by the account in the file; the entry gives the account it correlates to and whether
    // the origin is inverted. The Normal case has a row as well, to show that it goes unused.
    if (c.correlacao != Correlacao::SemLinha)
        correlacao.linhas.insert(QStringLiteral("111110100"),
                                 {QStringLiteral("111110199"), c.correlacao == Correlacao::Inverte});
    const QByteArray conta = "<ContaContabil>111110100</ContaContabil>";
    // The amounts add up, 100.00 + 150.25 - 20.00 = 230.25, and credit differs from debit so that
    // an exchange is visible.
    const QByteArray movimento = "<MovimentoContabil><SaldoInicial>100.00</SaldoInicial><NatInicial>D</NatInicial>"
                                 "<MovimentoCredito>150.25</MovimentoCredito><MovimentoDebito>20.00</MovimentoDebito>"
                                 "<SaldoFinal>230.25</SaldoFinal><NatFinal>C</NatFinal></MovimentoContabil>";
    // Order matters because the record is read from top to bottom: the inversion is learned from
    // the account, so balances written before it keep their natures and amounts. De2015SaldosAntes
    // expects exactly that, with the account itself still correlated.
    const QByteArray registro = "<DisponibilidadeFinanceira><Entidade>123</Entidade><FonteRecursos>01</FonteRecursos>" +
                                (c.saldosAntesDaConta ? movimento + conta : conta + movimento) +
                                "</DisponibilidadeFinanceira>";
    // The previous exercise's closing carries the year before the chosen one, and that year is
    // also what EXERC must hold.
    const int anoArquivo = c.anterior ? c.exercicio - 1 : c.exercicio;
    ASSERT_EQ(carrega(contasCorrentes(registro, anoArquivo, 14, true),
                      escolhaDe(TipoImportacao::ContasCorrentes, 14, c.exercicio, c.anterior)),
              QString());

    Linha esperada{{"ENTIDADE_VOXA", "10"},        {"ENTIDADE_AUDESP", "123"},   {"MES", "14"},
                   {"EXERC", QString::number(anoArquivo)}, {"FONTERECURSOS", "01"}, {"SALDOINICIAL", "100.00"},
                   {"SALDOFINAL", "230.25"},         {"NATINICIAL", c.natInicial}, {"NATFINAL", c.natFinal},
                   {"MOVIMENTOCREDITO", c.credito},  {"MOVIMENTODEBITO", c.debito}};
    // A null pointer leaves the column out of the expected row, and since whole rows are compared
    // the stored row must then lack it too.
    if (c.contaContabil) esperada.insert(QStringLiteral("CONTACONTABIL"), QString::fromLatin1(c.contaContabil));
    if (c.contaAnterior) esperada.insert(QStringLiteral("CONTA_ANTERIOR"), QString::fromLatin1(c.contaAnterior));
    EXPECT_EQ(linhas(QStringLiteral("ADP_CCR_DISPONIBILIDADE")), QList<Linha>{esperada});
    // The correlation is asked about for the previous exercise alone; a normal load must not
    // consult it even when a row exists.
    if (!c.anterior) {
        EXPECT_TRUE(correlacao.perguntas.isEmpty());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Casos, ExercicioAnterior, ::testing::Values(
    //            name                    prev   year  correlation              late   CONTACONTABIL CONTA_ANTERIOR  NI   NF   credit    debit
    CasoAnterior{"Normal",                false, 2015, Correlacao::Inverte,    false, "111110100", nullptr,     "D", "C", "150.25", "20.00"},
    CasoAnterior{"De2015Inverte",         true,  2015, Correlacao::Inverte,    false, "111110199", "111110100", "C", "D", "20.00",  "150.25"},
    CasoAnterior{"De2015NaoInverte",      true,  2015, Correlacao::NaoInverte, false, "111110199", "111110100", "D", "C", "150.25", "20.00"},
    CasoAnterior{"De2015SemLinha",        true,  2015, Correlacao::SemLinha,   false, "111110100", "111110100", "D", "C", "150.25", "20.00"},
    CasoAnterior{"De2015SaldosAntes",     true,  2015, Correlacao::Inverte,    true,  "111110199", "111110100", "D", "C", "150.25", "20.00"},
    CasoAnterior{"De2014Inverte",         true,  2014, Correlacao::Inverte,    false, "111110199", "111110100", "C", "D", "20.00",  "150.25"},
    CasoAnterior{"De2013Inverte",         true,  2013, Correlacao::Inverte,    false, nullptr,     "111110100", "C", "D", "20.00",  "150.25"},
    CasoAnterior{"De2013NaoInverte",      true,  2013, Correlacao::NaoInverte, false, nullptr,     "111110100", "D", "C", "150.25", "20.00"},
    CasoAnterior{"De2013SemLinha",        true,  2013, Correlacao::SemLinha,   false, nullptr,     "111110100", "D", "C", "150.25", "20.00"},
    CasoAnterior{"De2012Inverte",         true,  2012, Correlacao::Inverte,    false, "111110100", "111110100", "C", "D", "20.00",  "150.25"},
    CasoAnterior{"De2012NaoInverte",      true,  2012, Correlacao::NaoInverte, false, "111110100", "111110100", "D", "C", "150.25", "20.00"},
    CasoAnterior{"De2012SemLinha",        true,  2012, Correlacao::SemLinha,   false, "111110100", "111110100", "D", "C", "150.25", "20.00"}),
    [](const auto& i) { return std::string(i.param.nome); });
// clang-format on

// ---- Revenue classification of the 2017 closing ------------------------------------

struct CasoClassificacao {
    const char* nome;
    int tipo;
    // The recoding needs this flag, exercise 2017 and one of the types 4, 5 or 18; the table also
    // varies each condition by itself to show that the code then stays 12202900.
    bool anterior;
    int exercicio;
    const char* guardada;
};

class ClassificacaoReceita : public MapeamentoFixture, public ::testing::WithParamInterface<CasoClassificacao> {};

TEST_P(ClassificacaoReceita, RecodificadaSoNoFechamentoAnteriorDe2017) {
    const CasoClassificacao& c = GetParam();
    // Dereferenced without a check, so a case must name a type number that exists in the
    // description.
    const TipoContaCorrente& t = *tipoContaCorrente(c.tipo);
    // The record's name has no suffix although the list has one, a mix the mapping accepts.
    const QByteArray registro = "<" + t.marcadorTexto().toLatin1() +
                                "><ClassificacaoEconomicaReceita>12202900</ClassificacaoEconomicaReceita></" +
                                t.marcadorTexto().toLatin1() + ">";
    // For the previous exercise the file is one year older: choosing 2017 loads a file of 2016.
    ASSERT_EQ(carrega(contasCorrentes(registro, c.anterior ? c.exercicio - 1 : c.exercicio, 14, true),
                      escolhaDe(TipoImportacao::ContasCorrentes, 14, c.exercicio, c.anterior)),
              QString());
    const QList<Linha> l = linhas(t.tabelaTexto());
    // Has to stop the test here, because the next line reads the first row.
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value(QStringLiteral("CLASSIFICACAO")), QLatin1String(c.guardada));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Casos, ClassificacaoReceita, ::testing::Values(
    CasoClassificacao{"T4Anterior2017", 4, true, 2017, "12300000"},
    CasoClassificacao{"T5Anterior2017", 5, true, 2017, "12300000"},
    CasoClassificacao{"T18Anterior2017", 18, true, 2017, "12300000"},
    CasoClassificacao{"T6Anterior2017", 6, true, 2017, "12202900"},
    CasoClassificacao{"T5Anterior2018", 5, true, 2018, "12202900"},
    CasoClassificacao{"T5Normal2017", 5, false, 2017, "12202900"},
    CasoClassificacao{"T18Normal2017", 18, false, 2017, "12202900"}),
    [](const auto& i) { return std::string(i.param.nome); });
// clang-format on

// ---- Which element goes where ---------------------------------------------------------

struct CasoParticular {
    const char* nome;
    int tipo;
    int exercicio;
    // Raw XML placed inside the record's element; it can use the gen and aux prefixes of the
    // surrounding file and may declare others of its own.
    const char* corpo;     // the record's elements
    Linha esperada;        // columns the row must hold as given
    QStringList ausentes;  // columns the row must not hold
};

class Particularidades : public MapeamentoFixture, public ::testing::WithParamInterface<CasoParticular> {};

TEST_P(Particularidades, ColunasDoRegistro) {
    const CasoParticular& c = GetParam();
    const QByteArray nome = tipoContaCorrente(c.tipo)->marcadorTexto().toLatin1();
    // The same exercise goes into the file and the choice, since some rules depend on the year:
    // the Ato elements are stored for 2014 but not for 2013.
    ASSERT_EQ(carrega(contasCorrentes("<" + nome + ">" + c.corpo + "</" + nome + ">", c.exercicio, 3),
                      escolhaDe(TipoImportacao::ContasCorrentes, 3, c.exercicio)),
              QString());
    const QList<Linha> l = linhas(tipoContaCorrente(c.tipo)->tabelaTexto());
    ASSERT_EQ(l.size(), 1);
    // Only the listed columns are compared, so a case states what it is about and no more. The
    // default text tells a column that is missing from one that holds an empty value.
    for (auto it = c.esperada.cbegin(); it != c.esperada.cend(); ++it)
        EXPECT_EQ(l[0].value(it.key(), QStringLiteral("<ausente>")), it.value()) << qPrintable(it.key());
    // Needed because the comparison above is partial and would not notice a column filled by
    // mistake. The wrongly stored value is printed to show which element it came from.
    for (const QString& coluna : c.ausentes)
        EXPECT_FALSE(l[0].contains(coluna)) << qPrintable(coluna) << " = " << qPrintable(l[0].value(coluna));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Casos, Particularidades, ::testing::Values(
    CasoParticular{"EmpenhoCredorEIdentificacao", 9, 2024,
        "<gen:Orgao>101</gen:Orgao><NumeroEmpenho><gen:Numero>15</gen:Numero><gen:Ano>2024</gen:Ano></NumeroEmpenho>"
        "<Credor><gen:CNPJ Tipo=\"01\"><gen:Numero>12345678000199</gen:Numero></gen:CNPJ></Credor>"
        "<Programa>12</Programa><CodigoAplicacao>1</CodigoAplicacao>",
        {{"ORGAO", "101"}, {"ENTIDADE_AUDESP", "101"}, {"NUMEROEMPENHO", "15"}, {"ANOEMPENHO", "2024"},
         {"NUMEROCREDOR", "12345678000199"}, {"TIPOCREDOR", "01"}, {"PROGRAMA", "0012"}, {"CODIGOAPLICACAO", "1000"}}, {}},
    // Only Tipo attributes are values: schema attributes and others are not.
    CasoParticular{"SoOAtributoTipo", 25, 2024,
        "<Entidade>123</Entidade><NumeroContrato><gen:Numero>7</gen:Numero><gen:Ano>2023</gen:Ano></NumeroContrato>"
        "<Credor><gen:CPF Tipo=\"02\"><gen:Numero>12345678901</gen:Numero></gen:CPF></Credor>"
        "<ContaContabil Outro=\"9\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"x\">112</ContaContabil>",
        {{"TIPOCREDOR", "02"}, {"NUMEROCONTRATO", "7"}, {"ANOCONTRATO", "2023"}, {"NUMEROCREDOR", "12345678901"},
         {"CONTACONTABIL", "112"}}, {}},
    CasoParticular{"UltimoTipoFica", 25, 2024,
        "<Credor><gen:CPF Tipo=\"02\"><gen:Numero>1</gen:Numero></gen:CPF></Credor><Entidade Tipo=\"03\">123</Entidade>",
        {{"TIPOCREDOR", "03"}}, {}},
    CasoParticular{"ConvenioECredor", 22, 2024,
        "<Entidade>123</Entidade><NumeroConvenio><gen:Numero>72024</gen:Numero><gen:Ano>2024</gen:Ano></NumeroConvenio>"
        "<Credor><gen:CNPJ Tipo=\"01\"><gen:Numero>99</gen:Numero></gen:CNPJ></Credor><DataConcessao>2024-03-02</DataConcessao>",
        {{"NUMEROCONVENIO", "72024"}, {"ANOCONVENIO", "2024"}, {"NUMEROCREDOR", "99"}, {"TIPOCREDOR", "01"},
         {"DATACONCESSAO", "2024-03-02"}}, {}},
    CasoParticular{"AdiantamentoComCpf", 19, 2024,
        "<gen:Orgao>123</gen:Orgao><NumeroEmpenho><gen:Numero>8</gen:Numero><gen:Ano>2024</gen:Ano></NumeroEmpenho>"
        "<Credor><gen:CPF Tipo=\"02\"><gen:Numero>12345678901</gen:Numero></gen:CPF></Credor><PeriodoAplicacao>30</PeriodoAplicacao>",
        {{"NUMEROEMPENHO", "8"}, {"ANOEMPENHO", "2024"}, {"NUMEROCREDOR", "12345678901"}, {"TIPOCREDOR", "02"},
         {"PERIODOAPLICACAO", "30"}}, {}},
    // No creditor in an issued commitment: attributes and stray numbers change nothing.
    CasoParticular{"EmpenhoEmitidoSemCredor", 28, 2024,
        "<gen:Orgao>123</gen:Orgao><NumeroEmpenho Tipo=\"01\"><gen:Numero>8</gen:Numero></NumeroEmpenho>"
        "<Outro><gen:Numero>77</gen:Numero><gen:Ano>1999</gen:Ano></Outro>",
        {{"NUMEROEMPENHO", "8"}}, {"ANOEMPENHO", "NUMEROCREDOR", "TIPOCREDOR"}},
    // The receiving organ is not the record's entity.
    CasoParticular{"OrgaoRecebedor", 30, 2024, "<Entidade>1</Entidade><Orgao>2</Orgao>",
        {{"ENTIDADE_AUDESP", "1"}, {"ORGAO", "2"}}, {}},
    CasoParticular{"DotacaoUtilizadaDoOrgao", 27, 2024, "<gen:Orgao>2</gen:Orgao><gen:UO>3</gen:UO><gen:UE>4</gen:UE>",
        {{"ENTIDADE_AUDESP", "2"}, {"ORGAO", "2"}, {"UO", "3"}, {"UE", "4"}}, {}},
    // Recognised by namespace, whatever the prefix: unprefixed or in another
    // namespace is not the generico element.
    CasoParticular{"NamespaceNaoPrefixo", 9, 2024,
        "<g:Orgao xmlns:g=\"http://www.tce.sp.gov.br/audesp/xml/generico\">7</g:Orgao>"
        "<Credor><gen:CPF xmlns:gen=\"urn:outro\" Tipo=\"02\"><gen:Numero>5</gen:Numero></gen:CPF><Numero>6</Numero></Credor>",
        {{"ORGAO", "7"}, {"ENTIDADE_AUDESP", "7"}, {"TIPOCREDOR", "02"}}, {"NUMEROCREDOR"}},
    CasoParticular{"AtoAntesDe2014", 8, 2013, "<Ato Tipo=\"DECRETO\"><aux:Numero>45</aux:Numero></Ato>"
        "<DataPublicacaoAto>2013-02-01</DataPublicacaoAto>",
        {{"DATAPUBLICACAOATO", "2013-02-01"}}, {"NUMEROATO", "TIPOATO"}},
    CasoParticular{"AtoDe2014", 8, 2014, "<Ato Tipo=\"DECRETO\"><aux:Numero>45</aux:Numero></Ato>",
        {{"NUMEROATO", "45"}, {"TIPOATO", "DECRETO"}}, {}},
    CasoParticular{"MesesEProgramas", 6, 2024, "<Mes>3</Mes><CodigoAplicacao>110.   </CodigoAplicacao>",
        {{"MESPREV", "3"}, {"CODIGOAPLICACAO", "110000"}}, {}},
    CasoParticular{"MesDoCronograma", 33, 2024, "<Mes>07</Mes><OrgaoConcessor>1</OrgaoConcessor><OrgaoRecebedor>2</OrgaoRecebedor>",
        {{"MESCROTRANFIN", "7"}, {"ORGAOCONCESSOR", "1"}, {"ORGAORECEBEDOR", "2"}}, {}},
    CasoParticular{"PreEmpenhoPrograma", 26, 2024, "<Programa>12</Programa><NumeroProcessoNoOrgao>5/24</NumeroProcessoNoOrgao>",
        {{"PROGRAMA", "0012"}, {"NUMPROCORGAO", "5/24"}}, {}},
    CasoParticular{"ContaDe20Caracteres", 1, 2024, "<ContaContabil>12345678901234567890</ContaContabil>",
        {{"CONTACONTABIL", "123456789012345678"}}, {"CONTA_ANTERIOR"}},
    // Empty elements and elements with children are passed over.
    CasoParticular{"VaziosEAninhados", 1, 2024, "<FonteRecursos/><CodigoAplicacao><x>1</x></CodigoAplicacao>",
        {}, {"FONTERECURSOS", "CODIGOAPLICACAO"}}),
    [](const auto& i) { return std::string(i.param.nome); });
// clang-format on

// The final closing's writer adds "_14" to the record names wherever they
// stand: inside the schedules (33, 34) the organs are written
// OrgaoConcessor_14 and OrgaoRecebedor_14, and still fill their columns.
TEST_F(MapeamentoContasCorrentes, OrgaosDosCronogramasDoFechamentoFinal) {
    // The chosen entity, 10, receives in one schedule and grants in the other, with 21 and 25
    // opposite it. Exchanged organ columns, or values carried from one record to the next, would
    // thus give a wrong number.
    const QByteArray registros =
        "<CronogramaTransferenciasFinanceiras_14><Entidade>123</Entidade><Mes>12</Mes>"
        "<OrgaoConcessor_14>21</OrgaoConcessor_14><OrgaoRecebedor_14>10</OrgaoRecebedor_14>"
        "</CronogramaTransferenciasFinanceiras_14>\n"
        "<CronogramaTransferenciasPrevidenciarias_14><Entidade>123</Entidade><Mes>12</Mes>"
        "<OrgaoConcessor_14>10</OrgaoConcessor_14><OrgaoRecebedor_14>25</OrgaoRecebedor_14>"
        "<CodigoContribuicao>01</CodigoContribuicao></CronogramaTransferenciasPrevidenciarias_14>";
    // Month 14 and the suffixed list make this a final closing, while the schedules' own Mes is
    // 12; the two must not be confused.
    ASSERT_EQ(carrega(contasCorrentes(registros, 2024, 14, true), escolhaDe(TipoImportacao::ContasCorrentes, 14, 2024)),
              QString());
    const QList<Linha> financeiro = linhas(QStringLiteral("ADP_CCR_CROTRANFIN"));
    ASSERT_EQ(financeiro.size(), 1);
    EXPECT_EQ(financeiro[0].value(QStringLiteral("ORGAOCONCESSOR")), QStringLiteral("21"));
    EXPECT_EQ(financeiro[0].value(QStringLiteral("ORGAORECEBEDOR")), QStringLiteral("10"));
    // The schedule's month has a column of its own, apart from MES, which holds the month of the
    // load.
    EXPECT_EQ(financeiro[0].value(QStringLiteral("MESCROTRANFIN")), QStringLiteral("12"));
    // The second record goes to a different table, so both rows can be checked after a single
    // load.
    const QList<Linha> previdenciario = linhas(QStringLiteral("ADP_CCR_CROTRANPREV"));
    ASSERT_EQ(previdenciario.size(), 1);
    EXPECT_EQ(previdenciario[0].value(QStringLiteral("ORGAOCONCESSOR")), QStringLiteral("10"));
    EXPECT_EQ(previdenciario[0].value(QStringLiteral("ORGAORECEBEDOR")), QStringLiteral("25"));
}

} // namespace
} // namespace voxa::importacao::test
