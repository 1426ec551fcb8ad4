// The document walk: the header checked by namespace and local name, the
// earlier load deleted once after the root, and the three row protocols
// (cadastros, monthly balances, contas correntes) with their filters.
#include "import/PercursoImportacao.h"
#include "ImportacaoFakes.h"
#include "import/PreparacaoImportacao.h"

#include <gtest/gtest.h>

namespace voxa::importacao {
namespace {

using test::escolhaDe;
using test::kNsAudesp;

// Runs small in-memory documents through the walk and compares what a recording mapping was told.
// cabecalho writes the header's elements, documento wraps them and a body in a root of the given
// namespace, and percorre feeds the bytes to PercursoImportacao with a fake query and the
// recorder, then packs calls, stored rows, failure and summary into a Saida. Each run has its own
// recorder, so nothing carries over from one document to the next.
QByteArray documento(const QByteArray& raiz, const QByteArray& ns, const QByteArray& cabecalho,
                     const QByteArray& corpo) {
    return "<?xml version=\"1.0\"?>\n<" + raiz + " xmlns=\"" + kNsAudesp + ns + "\" xmlns:x=\"" + kNsAudesp +
           "generico\">\n<Descritor>" + cabecalho + "</Descritor>\n" + corpo + "\n</" + raiz + ">\n";
}

QByteArray cabecalho(const QByteArray& ano, const QByteArray& mes, const QByteArray& entidade,
                     const QByteArray& tipo = "Contas") {
    QByteArray c = "<x:AnoExercicio>" + ano + "</x:AnoExercicio><x:TipoDocumento>" + tipo +
                   "</x:TipoDocumento><x:Entidade>" + entidade + "</x:Entidade>";
    // An empty month leaves the element out altogether, as a cadastros header needs; a blank one
    // would still be written.
    if (!mes.isEmpty()) c += "<x:MesExercicio>" + mes + "</x:MesExercicio>";
    return c;
}

struct Saida {
    QStringList chamadas;
    QStringList gravados;
    QString falha;
    int linhaDaFalha = 0;
    // Assigned only when the walk returns, so after a failure it keeps its default values.
    ResumoPercurso resumo;
};

// Only FalhaImportacao becomes text in the result; another exception would escape and fail the
// test. The recorder's lists are copied after the try block, so the calls made before a failure
// can be checked as well.
Saida percorre(const QByteArray& xml, const EscolhaImportacao& e) {
    test::MapeamentoGravador m;
    test::ConsultaFixa consulta;
    Saida s;
    try {
        s.resumo = PercursoImportacao(e, consulta, m).percorre(ArquivoPreparado::deBytes(xml));
    } catch (const FalhaImportacao& f) {
        s.falha = f.mensagem();
        s.linhaDaFalha = f.linha();
    }
    s.chamadas = m.chamadas;
    s.gravados = m.gravados;
    return s;
}

// The same body is walked twice. In the isolated file both known records are stored, although the
// second names entity 777: for contas correntes EntidadeCtb filters rows only in a joint file.
// Desconhecido_14 gives no row in either run.
TEST(PercursoImportacao, ContasCorrentesDoFechamentoEArquivoConjunto) {
    const QByteArray corpo =
        "<ContasCorrentes_14>"
        "<DisponibilidadeFinanceira_14><EntidadeCtb>123</EntidadeCtb></DisponibilidadeFinanceira_14>"
        "<EmpenhoEmitido_14><EntidadeCtb>777</EntidadeCtb></EmpenhoEmitido_14>"
        "<Desconhecido_14><EntidadeCtb>123</EntidadeCtb></Desconhecido_14>"
        "</ContasCorrentes_14>";
    // Previous-exercise mode: the file is of 2023, month 14.
    EscolhaImportacao e = escolhaDe(TipoImportacao::ContasCorrentes, 14);
    e.exercicioAnterior = true;
    const Saida isolado = percorre(
        documento("DetalheMovimentoMensal_14", "dadoscontabeis", cabecalho("2023", "14", "123"), corpo), e);
    ASSERT_TRUE(isolado.falha.isEmpty()) << isolado.falha.toStdString();
    // The order matters: one deletion before the first row, then each record's own call followed
    // by its grava.
    EXPECT_EQ(
        isolado.chamadas,
        QStringList({QStringLiteral("apaga"), QStringLiteral("cc 1 voxa=10 audesp=123 mes=14 exerc=2023"),
                     QStringLiteral("grava"), QStringLiteral("cc 28 voxa=10 audesp=123 mes=14 exerc=2023"),
                     QStringLiteral("grava")}));

    // In a joint file the rows of other entities are dropped.
    const Saida conjunto = percorre(documento("DetalheMovimentoMensal_14", "dadoscontabeis",
                                              cabecalho("2023", "14", "1", "Conjunto"), corpo),
                                    e);
    ASSERT_TRUE(conjunto.falha.isEmpty()) << conjunto.falha.toStdString();
    // The joint header names entity 1, not the chosen 123, and the run still goes on; the choice
    // is made row by row instead.
    EXPECT_EQ(conjunto.gravados, QStringList({QStringLiteral("cc 1 voxa=10 audesp=123 mes=14 exerc=2023")}));
    // The one dropped row is the one of entity 777. Desconhecido_14 names 123 and is not counted.
    EXPECT_EQ(conjunto.resumo.descartados, 1);
    EXPECT_TRUE(conjunto.resumo.conjunto);
}

// The file's exercise, 2019, is accepted and stored although the other tests' choice is 2024, so
// cadastros are not held to the chosen exercise. The header has no month, so mes=03 comes from the
// choice. Outro is skipped without a failure, and the empty HistoricoEmpenho still gives a row.
TEST(PercursoImportacao, CadastrosGuardamOExercicioDoArquivo) {
    const QByteArray corpo = "<ListaCadastros><CodigoAplicacao><A>1</A></CodigoAplicacao>"
                             "<Outro/><HistoricoEmpenho/></ListaCadastros>";
    const Saida s =
        percorre(documento("CadastrosContabeis", "cadastroscontabeis", cabecalho("2019", "", "123"), corpo),
                 escolhaDe(TipoImportacao::Cadastros, 3));
    ASSERT_TRUE(s.falha.isEmpty()) << s.falha.toStdString();
    EXPECT_EQ(
        s.gravados,
        QStringList({QStringLiteral("cadastro CODIGOAPLICACAO voxa=10 audesp=123 mes=03 exerc=2019"),
                     QStringLiteral("cadastro HISTORICOEMPENHO voxa=10 audesp=123 mes=03 exerc=2019")}));
}

TEST(PercursoImportacao, SaldosMensais) {
    auto mov = [](const char* conta, int entidade, int si, const char* nati, int sf, const char* natf) {
        return QByteArray("<MovimentoMensal><CodigoContabil><ContaContabil>") + conta +
               "</ContaContabil><EntidadeCtb>" + QByteArray::number(entidade) +
               "</EntidadeCtb></CodigoContabil><MovimentoContabil><SaldoInicial>" + QByteArray::number(si) +
               "</SaldoInicial><NatInicial>" + nati +
               "</NatInicial><MovimentoCredito>1</MovimentoCredito>"
               "<MovimentoDebito>2</MovimentoDebito><SaldoFinal>" +
               QByteArray::number(sf) + "</SaldoFinal><NatFinal>" + natf +
               "</NatFinal></MovimentoContabil></MovimentoMensal>";
    };
    // Each MovimentoMensal is one row: an incomplete one is named and never
    // goes on into the next record's row.
    const QByteArray incompleto =
        "<MovimentoMensal><CodigoContabil><ContaContabil>B1</ContaContabil>"
        "<EntidadeCtb>123</EntidadeCtb></CodigoContabil></MovimentoMensal>"
        "<MovimentoMensal><MovimentoContabil><SaldoInicial>7</SaldoInicial><NatInicial>D"
        "</NatInicial><MovimentoCredito>0</MovimentoCredito><MovimentoDebito>0"
        "</MovimentoDebito><SaldoFinal>7</SaldoFinal><NatFinal>D</NatFinal>"
        "</MovimentoContabil></MovimentoMensal>";
    // A1 holds 100 and 0, both C, and gives -100 and 0. N1 changes nature, from 3 D to 4 C, and
    // gives 3 and -4: each balance takes its sign from its own nature, not from the other's.
    const QByteArray corpo = mov("A1", 123, 100, "C", 0, "C") + mov("S1", 123, 5, "D", 5, "D") +
                             mov("X9", 777, 5, "D", 5, "D") + mov("N1", 123, 3, "D", 4, "C") + incompleto;
    const Saida s =
        percorre(documento("BalanceteContabilGeral", "dadoscontabeis", cabecalho("2024", "5", "123"), corpo),
                 escolhaDe(TipoImportacao::ContasContabeis, 5));
    ASSERT_TRUE(s.falha.isEmpty()) << s.falha.toStdString();
    // Credit natures stored negative (zero stays zero); synthetic accounts of
    // the previous chart and other entities' balances are not stored.
    EXPECT_EQ(s.gravados, QStringList({QStringLiteral("saldo A1 ug=10 mes=05 si=-100 sf=0"),
                                       QStringLiteral("saldo N1 ug=10 mes=05 si=3 sf=-4")}));
    // Six records give two rows, yet the count is 2, not 4: a record without a row is not always a
    // dropped one, and the incomplete ones are reported by invalido calls. X9 is left out here
    // even though the file is not a joint one.
    EXPECT_EQ(s.resumo.descartados, 2);
    EXPECT_TRUE(
        s.chamadas.contains(QStringLiteral("invalido MovimentoMensal linha 4: incompleto, sem SaldoInicial, "
                                           "NatInicial, MovimentoCredito, MovimentoDebito, SaldoFinal, "
                                           "NatFinal (conta B1).")))
        << s.chamadas.join(u'\n').toStdString();
    // Were B1 still held from the record before, these balances would complete it and store a row
    // for B1 with 7 and 7. The missing ContaContabil shows that the record started empty.
    EXPECT_TRUE(s.chamadas.contains(
        QStringLiteral("invalido MovimentoMensal linha 4: incompleto, sem ContaContabil.")))
        << s.chamadas.join(u'\n').toStdString();
}

// A header value that is not a number is not the run's exercise, month or
// entity either: the stop says which, as for any other value, at its line
// (the file's own, past the 65,535 lines a node can hold); nothing is staged.
TEST(PercursoImportacao, ParadasDoCabecalho) {
    struct Caso {
        QByteArray cabecalho;
        QByteArray corpo;
        const char* mensagem;
        int linha; // 0: not checked
    };
    const QByteArray registro = "<ContasCorrentes><DisponibilidadeFinanceira/></ContasCorrentes>";
    const char* exercicio = "Arquivo XML não é referente ao Exercício de 2024!!!";
    const char* mes = "Arquivo XML não é referente ao Mês Selecionado!!!";
    const Caso casos[] = {
        {cabecalho("2024", "3", "12a"), registro, "Código da Entidade do Audesp não Encontrada!!!", 3},
        {cabecalho(" ", "3", "123"), registro, exercicio, 0},
        {cabecalho("2024' OR '1'='1", "3", "123"), registro, exercicio, 0},
        {cabecalho("2023", "3", "123"), registro, exercicio, 0},
        {cabecalho("2024", "99999999999", "123"), registro, mes, 0},
        {QByteArray(70000, '\n') + cabecalho("2024", "x3", "123"), registro, mes, 70003},
    };
    for (const Caso& c : casos) {
        // Only the end of the header is traced, since one of them begins with 70,000 line breaks.
        SCOPED_TRACE(c.cabecalho.right(200).toStdString());
        const Saida s = percorre(documento("DetalheMovimentoMensal", "dadoscontabeis", c.cabecalho, c.corpo),
                                 escolhaDe(TipoImportacao::ContasCorrentes, 3));
        EXPECT_EQ(s.falha, QString::fromUtf8(c.mensagem));
        if (c.linha) {
            EXPECT_EQ(s.linhaDaFalha, c.linha);
        }
        EXPECT_TRUE(s.gravados.isEmpty());
    }
    // Records before the header are not staged under unchecked values.
    const Saida antes =
        percorre(documento("DetalheMovimentoMensal", "dadoscontabeis", "<x:AnoExercicio>2024</x:AnoExercicio>",
                           registro),
                 escolhaDe(TipoImportacao::ContasCorrentes, 3));
    // This header gives the exercise alone, so the first record arrives while the entity and the
    // month are still unknown.
    EXPECT_TRUE(antes.falha.contains(QStringLiteral("O cabeçalho do arquivo"))) << antes.falha.toStdString();
    EXPECT_TRUE(antes.gravados.isEmpty());
    // The root in another namespace is not the kind's root.
    const Saida s = percorre(documento("DetalheMovimentoMensal", "outro", cabecalho("2024", "3", "123"), ""),
                             escolhaDe(TipoImportacao::ContasCorrentes, 3));
    EXPECT_EQ(s.falha, QStringLiteral("Arquivo XML não é referente ao Arquivo Selecionado!!!"));
    // Not even apaga may have been called: a wrong root must stop the run before the earlier load
    // is deleted.
    EXPECT_TRUE(s.chamadas.isEmpty());
}

// The header's numbers in every lexical form of the schema's integers: a
// sign, leading zeros, blanks around; anything else is not the month.
TEST(PercursoImportacao, NumerosDoCabecalhoEmTodaFormaDoEsquema) {
    const QByteArray registro = "<ContasCorrentes><DisponibilidadeFinanceira/></ContasCorrentes>";
    // The exercise "+02024" and the entity " 0123 " go along in each run, so all three header
    // numbers are read in a form other than the plain one.
    for (const char* mes : {"3", "+3", "03", " +0003 ", "\n3\t"}) {
        SCOPED_TRACE(mes);
        const Saida s = percorre(documento("DetalheMovimentoMensal", "dadoscontabeis",
                                           cabecalho("+02024", mes, " 0123 "), registro),
                                 escolhaDe(TipoImportacao::ContasCorrentes, 3));
        EXPECT_TRUE(s.falha.isEmpty()) << s.falha.toStdString();
        // The summary holds the normalised number, not the "+02024" of the file.
        EXPECT_EQ(s.resumo.exercicio, QStringLiteral("2024"));
        EXPECT_EQ(s.gravados.size(), 1);
    }
    // Refused in turn for a fraction, a sign without digits, a blank between digits, two signs,
    // and a value beyond a 32-bit integer. Exercise and entity are plain here, so only the month
    // can stop the run.
    for (const char* mes : {"3.0", "+", "3 3", "-+3", "99999999999"}) {
        SCOPED_TRACE(mes);
        const Saida s = percorre(
            documento("DetalheMovimentoMensal", "dadoscontabeis", cabecalho("2024", mes, "123"), registro),
            escolhaDe(TipoImportacao::ContasCorrentes, 3));
        EXPECT_EQ(s.falha, QStringLiteral("Arquivo XML não é referente ao Mês Selecionado!!!"));
    }
}

} // namespace
} // namespace voxa::importacao
