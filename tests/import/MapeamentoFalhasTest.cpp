// What the record mapping does with a value its column cannot take (the
// load stops, or for a nature refuses the record, with a message naming the
// element and its line, and nothing of that record is staged), and the
// deletion of an earlier load.
#include "MapeamentoFixture.h"

#include "layouts/monthly/TiposContaCorrente.h"
#include "import/ExclusaoCarga.h"
#include "import/PercursoImportacao.h"
#include "import/PreparacaoImportacao.h"

namespace voxa::importacao::test {
namespace {

// Runs the record mapping and the deletion of a load against the database of the fixture. Small
// builders return one-line XML records, which ValorInvalido wraps in the envelope of the case's
// import type and sends through PercursoImportacao into MapeamentoTabela; the exception's text and
// the rows staged so far are then compared with the case. ApagaCarga instead seeds rows directly,
// commits them, calls apagaCarga and counts what is left. Line breaks in the builders matter,
// since expected messages quote line numbers.
const QByteArray kCabecalho =
    "<Descritor><gen:AnoExercicio>2024</gen:AnoExercicio><gen:TipoDocumento>X</gen:TipoDocumento>"
    "<gen:Entidade>123</gen:Entidade><gen:MesExercicio>3</gen:MesExercicio></Descritor>\n";
// Goes into each root element. The header and gen:Orgao use the gen prefix, so the XML is not
// namespace well-formed unless the root declares it.
const QByteArray kNs = " xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\""
                       " xmlns:aux=\"http://www.tce.sp.gov.br/audesp/xml/auxiliar\"";

// The arguments are the elements the failure cases corrupt, one at a time; with the defaults only
// the credit differs. The record holds no inner line break and ends with one, so each call adds
// exactly one line to the file.
QByteArray disponibilidade(const QByteArray& credito, const QByteArray& aplicacao = "110000",
                           const QByteArray& natureza = "D") {
    return "<DisponibilidadeFinanceira><Entidade>123</Entidade><CodigoAplicacao>" + aplicacao +
           "</CodigoAplicacao><ContaContabil>111110100</ContaContabil><MovimentoContabil>"
           "<SaldoInicial>1.00</SaldoInicial><NatInicial>" +
           natureza + "</NatInicial><MovimentoCredito>" + credito +
           "</MovimentoCredito></MovimentoContabil></DisponibilidadeFinanceira>\n";
}

QByteArray correntes(const QByteArray& registros) {
    return "<DetalheMovimentoMensal xmlns=\"http://www.tce.sp.gov.br/audesp/xml/dadoscontabeis\"" + kNs +
           ">\n" + kCabecalho + "<ContasCorrentes>\n" + registros +
           "</ContasCorrentes></DetalheMovimentoMensal>";
}

QByteArray dotacao(const QByteArray& elementos) {
    return "<DotacaoOrcamentaria>" + elementos + "</DotacaoOrcamentaria>\n";
}

// The account is an argument so that two records can either differ or collide: saldo("1", ...)
// twice provokes the database's refusal, while accounts 1 and 2 leave the final balance as the
// only thing wrong.
QByteArray saldo(const QByteArray& conta, const QByteArray& final) {
    return "<MovimentoMensal><CodigoContabil><ContaContabil>" + conta +
           "</ContaContabil><EntidadeCtb>123</EntidadeCtb></CodigoContabil><MovimentoContabil>"
           "<SaldoInicial>1.00</SaldoInicial><NatInicial>D</NatInicial><MovimentoCredito>0</MovimentoCredito>"
           "<MovimentoDebito>0</MovimentoDebito><SaldoFinal>" +
           final + "</SaldoFinal><NatFinal>D</NatFinal></MovimentoContabil></MovimentoMensal>\n";
}

QByteArray historico(const QByteArray& uo) {
    return "<HistoricoEmpenho><UnidadeOrcamentaria>" + uo + "</UnidadeOrcamentaria></HistoricoEmpenho>\n";
}

QByteArray credor(const QByteArray& nome) {
    return "<CredorFornecedorDevedor><Nome>" + nome + "</Nome></CredorFornecedorDevedor>\n";
}

struct CasoFalha {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* nome;
    TipoImportacao tipo;
    // Runs the case as a load of the previous exercise's accounts, which also moves the chosen
    // exercise to 2025.
    bool anterior;
    // The good record has to be accepted in its own right, because the test expects one staged
    // row. In the case Natureza it carries a lower-case "c", which shows that this form passes
    // while "DC" does not.
    QByteArray corpo; // a good record, then the bad one
    const char* tabela;
    // Matched as a substring, so a case may give the whole sentence or just the value and its
    // element. It is read as UTF-8 because of the accents.
    const char* trecho; // what the message must say
};

class ValorInvalido : public MapeamentoFixture, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(ValorInvalido, ParaNomeandoOElementoSemGravarORegistro) {
    const CasoFalha& c = GetParam();
    QByteArray xml;
    switch (c.tipo) {
    case TipoImportacao::ContasCorrentes:
        xml = correntes(c.corpo);
        break;
    case TipoImportacao::ContasContabeis:
        xml = "<BalanceteContabilGeral xmlns=\"http://www.tce.sp.gov.br/audesp/xml/dadoscontabeis\"" + kNs +
              ">\n" + kCabecalho + c.corpo + "</BalanceteContabilGeral>";
        break;
    case TipoImportacao::Cadastros:
        xml = "<CadastrosContabeis xmlns=\"http://www.tce.sp.gov.br/audesp/xml/cadastroscontabeis\"" + kNs +
              ">\n" + kCabecalho + "<ListaCadastros>\n" + c.corpo + "</ListaCadastros></CadastrosContabeis>";
        break;
    }
    // The header states exercise 2024. A load of the previous exercise is therefore chosen in
    // 2025, whose previous exercise is again 2024, and the file still fits the choice.
    const int exercicio = c.anterior ? 2025 : 2024;
    const EscolhaImportacao escolha = escolhaDe(c.tipo, 3, exercicio, c.anterior);
    // The account that disponibilidade() writes gets its entry in the correlation before the
    // mapping is built on it.
    correlacao.linhas.insert(QStringLiteral("111110100"), {QStringLiteral("111110100"), true});

    db::Transaction t(base.connection());
    ConsultaFixa consulta;
    MapeamentoTabela mapeamento(t, escolha, correlacao);
    QString mensagem;
    // Both ways of failing end in the same message string. If nothing is thrown the string stays
    // empty and the check on the fragment fails, so a bad value accepted in silence is caught too.
    try {
        PercursoImportacao(escolha, consulta, mapeamento).percorre(ArquivoPreparado::deBytes(xml));
    } catch (const FalhaImportacao& f) {
        mensagem = f.mensagem();
    } catch (const RegistroRecusado& r) {
        mensagem = QString::fromUtf8(r.what()); // the load names the record and goes on
    }
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.trecho))) << qPrintable(mensagem);
    // The good record before it is staged; the bad one left nothing.
    EXPECT_EQ(linhas(t, QString::fromLatin1(c.tabela), QStringLiteral("1")).size(), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Casos, ValorInvalido, ::testing::Values(
    CasoFalha{"VirgulaDecimal", TipoImportacao::ContasCorrentes, false,
              disponibilidade("1.00") + disponibilidade("12,50"), "ADP_CCR_DISPONIBILIDADE",
              "O valor \"12,50\" de MovimentoCredito (linha 5) não é um valor numérico."},
    CasoFalha{"DoisPontos", TipoImportacao::ContasCorrentes, false,
              disponibilidade("1.00") + disponibilidade("1.2.3"), "ADP_CCR_DISPONIBILIDADE", "\"1.2.3\" de MovimentoCredito"},
    CasoFalha{"Aplicacao", TipoImportacao::ContasCorrentes, false,
              disponibilidade("1.00") + disponibilidade("1.00", "110.ABC"), "ADP_CCR_DISPONIBILIDADE",
              "\"110.ABC\" de CodigoAplicacao (linha 5) não é um código de aplicação"},
    CasoFalha{"NaturezaInvertida", TipoImportacao::ContasCorrentes, true,
              disponibilidade("1.00") + disponibilidade("1.00", "110000", "X"), "ADP_CCR_DISPONIBILIDADE",
              "a natureza \"X\" de NatInicial (linha 5) não é D nem C"},
    CasoFalha{"Natureza", TipoImportacao::ContasCorrentes, false,
              disponibilidade("1.00", "110000", "c") + disponibilidade("1.00", "110000", "DC"), "ADP_CCR_DISPONIBILIDADE",
              "a natureza \"DC\" de NatInicial (linha 5) não é D nem C"},
    CasoFalha{"Programa", TipoImportacao::ContasCorrentes, false,
              dotacao("<Programa>12</Programa>") + dotacao("<Programa>12a</Programa>"), "ADP_CCR_DOTACAOORC",
              "\"12a\" de Programa"},
    CasoFalha{"Orgao", TipoImportacao::ContasCorrentes, false,
              dotacao("<gen:Orgao>1</gen:Orgao>") + dotacao("<gen:Orgao>um</gen:Orgao>"), "ADP_CCR_DOTACAOORC",
              "\"um\" de gen:Orgao (linha 5) não é um número inteiro"},
    CasoFalha{"MesDoCronograma", TipoImportacao::ContasCorrentes, false,
              "<CronogramaTransferenciasFinanceiras><Mes>1</Mes></CronogramaTransferenciasFinanceiras>\n"
              "<CronogramaTransferenciasFinanceiras><Mes>x</Mes></CronogramaTransferenciasFinanceiras>\n",
              "ADP_CCR_CROTRANFIN", "\"x\" de Mes"},
    // The same account twice: the database's refusal names the second
    // record by its own line.
    CasoFalha{"ContaRepetida", TipoImportacao::ContasContabeis, false,
              saldo("1", "2.00") + saldo("1", "3.00"), "CONPLA_TCE_MES",
              "Não foi possível gravar o registro MovimentoMensal (linha 4) em CONPLA_TCE_MES"},
    CasoFalha{"SaldoFinal", TipoImportacao::ContasContabeis, false,
              saldo("1", "2.00") + saldo("2", "2.0O"), "CONPLA_TCE_MES", "\"2.0O\" de SaldoFinal"},
    CasoFalha{"UnidadeOrcamentaria", TipoImportacao::Cadastros, false,
              historico("10") + historico("1O"), "ADP_CAD_HISTORICO", "\"1O\" de UnidadeOrcamentaria"},
    // A text longer than its column: the database's refusal names the record.
    CasoFalha{"TextoLongo", TipoImportacao::Cadastros, false,
              credor("A") + credor(QByteArray(300, 'N')), "ADP_CAD_FORNECEDOR",
              "Não foi possível gravar o registro CredorFornecedorDevedor (linha 5) em ADP_CAD_FORNECEDOR"}),
    [](const auto& i) { return std::string(i.param.nome); });
// clang-format on

// ---- Deleting the earlier load ------------------------------------------------------------

class ApagaCarga : public MapeamentoFixture {
protected:
    // Opens its own transaction, which sees committed rows only; the helpers below commit for that
    // reason. The condition is inserted as SQL text, and "1 = 1" counts the whole table.
    int conta(const QString& tabela, const QString& onde) {
        db::Transaction t(base.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        return t.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, onde)).toInt();
    }
    // The table name is put into the text because SQL cannot bind it as a parameter. An empty
    // QVariant as exerc seeds a row without an exercise. The month is two-digit text here, "03",
    // unlike the integer month of CONPLA_TCE_MES.
    void semeia(const QString& tabela, int entidade, const char* mes, const QVariant& exerc) {
        db::Transaction t(base.connection());
        t.execute(QStringLiteral("INSERT INTO %1 (CODIGO, ENTIDADE_VOXA, MES, EXERC) VALUES (0, ?, ?, ?)")
                      .arg(tabela),
                  {entidade, mes, db::Value::fromVariant(exerc)});
        t.commit();
    }
    void descritor(int entidade, const char* mes, const char* exerc, const char* tipo) {
        db::Transaction t(base.connection());
        t.execute(
            QStringLiteral("INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (?, ?, ?, ?)"),
            {entidade, mes, exerc, tipo});
        t.commit();
    }
    // The commit makes the deletion visible to conta(), which reads in another transaction.
    void apaga(const EscolhaImportacao& e) {
        db::Transaction t(base.connection());
        apagaCarga(t, e);
        t.commit();
    }
};

TEST_F(ApagaCarga, CadastrosDoMesComESemExercicio) {
    // Five rows per table, of which the first two are to go. The others each differ from the load
    // in one respect: exercise, month or entity. The counts also rely on each record type having
    // its own table, as a shared one would be seeded twice.
    for (const char* r : registrosCadastro()) {
        const QString tabela = tabelaCadastro(QString::fromLatin1(r));
        semeia(tabela, 10, "03", QStringLiteral("2024"));
        semeia(tabela, 10, "03", QVariant());
        semeia(tabela, 10, "03", QStringLiteral("2023")); // another exercise's load stays
        semeia(tabela, 10, "04", QStringLiteral("2024"));
        semeia(tabela, 20, "03", QStringLiteral("2024"));
    }
    descritor(10, "03", "2024", "CADASTRO");
    // Same entity, month and exercise as the row above, so only TIPO can keep it from being
    // deleted.
    descritor(10, "03", "2024", "CORRENTE");
    apaga(escolhaDe(TipoImportacao::Cadastros, 3));
    for (const char* r : registrosCadastro()) {
        const QString tabela = tabelaCadastro(QString::fromLatin1(r));
        SCOPED_TRACE(qPrintable(tabela));
        // The row left for this entity and month is the one of 2023; those of 2024 and without
        // exercise are gone.
        EXPECT_EQ(conta(tabela, QStringLiteral("ENTIDADE_VOXA = 10 AND MES = '03'")), 1);
        EXPECT_EQ(conta(tabela, QStringLiteral("EXERC = '2023'")), 1);
        // Five seeded less two deleted leaves three.
        EXPECT_EQ(conta(tabela, QStringLiteral("1 = 1")), 3);
    }
    EXPECT_EQ(conta(QStringLiteral("DESCRITOR"), QStringLiteral("TIPO = 'CADASTRO'")), 0);
    EXPECT_EQ(conta(QStringLiteral("DESCRITOR"), QStringLiteral("TIPO = 'CORRENTE'")), 1);
}

TEST_F(ApagaCarga, ContasCorrentesDoExercicioAnteriorESaldosDoMes) {
    for (const TipoContaCorrente& t : tiposContaCorrente()) {
        // Only this row matches the load; the next two differ from it in the exercise and in the
        // month.
        semeia(t.tabelaTexto(), 10, "14", QStringLiteral("2023"));
        semeia(t.tabelaTexto(), 10, "14", QStringLiteral("2024"));
        semeia(t.tabelaTexto(), 10, "13", QStringLiteral("2023"));
    }
    descritor(10, "14", "2023", "CORRENTE");
    descritor(10, "14", "2024", "CORRENTE");
    // The previous exercise's closing, loaded in 2024: the rows of 2023 go.
    apaga(escolhaDe(TipoImportacao::ContasCorrentes, 14, 2024, true));
    for (const TipoContaCorrente& t : tiposContaCorrente()) {
        SCOPED_TRACE(t.numero);
        EXPECT_EQ(conta(t.tabelaTexto(), QStringLiteral("MES = '14' AND EXERC = '2023'")), 0);
        // Three seeded less the one of month 14 of 2023.
        EXPECT_EQ(conta(t.tabelaTexto(), QStringLiteral("1 = 1")), 2);
    }
    EXPECT_EQ(conta(QStringLiteral("DESCRITOR"), QStringLiteral("EXERC = '2023'")), 0);
    EXPECT_EQ(conta(QStringLiteral("DESCRITOR"), QStringLiteral("EXERC = '2024'")), 1);

    // The balances of the entity and month go, whatever exercise.
    {
        // The block ends this transaction before apaga() opens its own on the same connection.
        db::Transaction t(base.connection());
        // The first pair is spelled out so that the compiler can deduce the type of the bare
        // braces after it.
        for (const auto& [ug, mes] : {std::pair{10, 3}, {10, 4}, {20, 3}})
            t.execute(QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO) VALUES (?, ?, '1')"),
                      {mes, ug});
        t.commit();
    }
    apaga(escolhaDe(TipoImportacao::ContasContabeis, 3));
    EXPECT_EQ(conta(QStringLiteral("CONPLA_TCE_MES"), QStringLiteral("UG = 10 AND MES = 3")), 0);
    // What remains is entity 10 in month 4 and entity 20 in month 3, so the deletion has to match
    // both columns.
    EXPECT_EQ(conta(QStringLiteral("CONPLA_TCE_MES"), QStringLiteral("1 = 1")), 2);
}

} // namespace
} // namespace voxa::importacao::test
