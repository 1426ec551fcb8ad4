// The execução and documento fiscal clicks: the record's checks before it
// is chosen, none to unchoose it.
#include "DmFixture.h"

using namespace voxa;
using namespace voxa::procurement::selecao;
using test::DmFixture;
using test::kNulo;

namespace {

// Second part of the message for a missing number, value or state. The leading \r makes it a new
// line once it is appended to the sentence that names the missing field.
const QString kContasNota = QStringLiteral(
    "\rEntre no módulo Contas, altere a Liquidação e informe na opção de Nota/Documento Fiscal!!!");
// The counterpart for the two checks that compare documents: more than one on the liquidação, or a
// value other than the liquidated one.
const QString kContasNotas =
    QStringLiteral("\rEntre no módulo Contas, altere a Liquidação e verifique as Notas Fiscais!!!");
// These queries read the marker back from the database after the click, so a case checks what was
// stored and not only what the click returned.
const char* const kExec1 = "SELECT ENVIOU_TCE FROM AJUSTE_AUDESP_EXECUCAO WHERE ID = 1";
const char* const kExec2 = "SELECT ENVIOU_TCE FROM AJUSTE_AUDESP_EXECUCAO WHERE ID = 2";
const char* const kDoc = "SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PKEMP = 14 AND NUMSUB = 2";
// Sets the marker to 'N' so that the click tries to choose the record; on a record already marked
// 'X' it would unchoose it and skip the checks. The closing semicolon lets a case append a second
// statement that spoils one field.
const char* const kDocEscolhivel = "UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = 'N' WHERE PKEMP = 14 AND NUMSUB = 2;";

// One click and what it must leave behind. `maisSql` prepares the record, `linha` finds its row as
// "COLUMN=value", and `consulta` reads the marker that must equal `marcador`. `mensagem` is the
// error text when the result is Impedido and otherwise the question asked, empty when none may be
// asked.
struct CasoClique {
    const char* nome;
    Lista lista;
    QString maisSql;
    const char* linha;
    bool sim; // the answer to the question, when asked
    ResultadoMarcacao resultado;
    QString mensagem;
    const char* consulta;
    QString marcador;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoClique. A failing case is then reported by its name instead of a dump of its bytes.
void PrintTo(const CasoClique& c, std::ostream* os) {
    *os << c.nome;
}

class SelecaoClique : public testing::TestWithParam<CasoClique> {};

// Builds a new fixture with the case's SQL, finds the row, clicks it through the method of its
// list, then compares the result, the message and the stored marker.
TEST_P(SelecaoClique, ChecksTheRecordBeforeChoosingIt) {
    const CasoClique& c = GetParam();
    DmFixture f(c.maisSql);
    const int linha = f.linha(c.lista, QString::fromLatin1(c.linha));
    // Stops the case when the row is not in the list, so that a negative index never reaches the
    // click.
    ASSERT_GE(linha, 0);
    QString perguntado;
    // Only the execução click takes a callback for its question; for a documento fiscal
    // `perguntado` stays empty and `sim` has no effect.
    const ResultadoMarcacao r = c.lista == Lista::Execucao
                                    ? f.dm.clicaExecucao(linha, QStringLiteral("ENVIOU_TCE"),
                                                         [&](const QString& texto) {
                                                             perguntado = texto;
                                                             return c.sim;
                                                         })
                                    : f.dm.clicaDocumentoFiscal(linha, QStringLiteral("ENVIOU_DOC_TCE"));
    EXPECT_EQ(r, c.resultado);
    // With Impedido the text comes from MsgErro, otherwise from the question captured above. An
    // empty expected message on a Marcado case therefore also proves that no question was asked.
    EXPECT_EQ(c.resultado == ResultadoMarcacao::Impedido ? f.dm.MsgErro : perguntado, c.mensagem);
    // um() gives text, so a marker left NULL compares equal to kNulo and not to an empty string.
    EXPECT_EQ(f.base.um(QString::fromLatin1(c.consulta)), c.marcador);
}

// Expected both when the answer is no and when it is yes: the wording is the same and only the
// result and the marker differ.
const QString kPergunta = QStringLiteral("Não há liquidações informadas para esta execução de "
                                         "Ajuste!!!\rDeseja realmente selecionar para envio ao TCE?");

// Each blocked case spoils one thing and expects the marker to stay 'N'. Unchoosing is tried on
// records that lack a measurement or a document number, and must still succeed and store 'N', not
// NULL. For example, execução 1 starts with a NULL marker and its click asks the question: "no"
// gives Nada and leaves "<null>", "yes" gives Marcado and stores 'X'. A document number of one
// blank counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Casos, SelecaoClique,
    testing::Values(
        CasoClique{"finished execucao chosen without checks", Lista::Execucao,
                   "UPDATE AJUSTE_AUDESP_EXECUCAO SET ENVIOU_TCE = NULL WHERE ID = 2;", "ID=2", false,
                   ResultadoMarcacao::Marcado, QString(), kExec2, "X"},
        CasoClique{"running execucao with liquidacoes and no measurement", Lista::Execucao,
                   "UPDATE AJUSTE_AUDESP_EXECUCAO SET ENVIOU_TCE = 'N', SITUACAO = '1', HOUVEMEDICAO = 'N' "
                   "WHERE ID = 2;",
                   "ID=2", false, ResultadoMarcacao::Impedido,
                   QStringLiteral("Execução do Ajuste não possui medição!!!"), kExec2, "N"},
        CasoClique{"suspended execucao with its measurement", Lista::Execucao,
                   "UPDATE AJUSTE_AUDESP_EXECUCAO SET ENVIOU_TCE = 'N', SITUACAO = '2' WHERE ID = 2;", "ID=2",
                   false, ResultadoMarcacao::Marcado, QString(), kExec2, "X"},
        CasoClique{"execucao without liquidacoes, answered no", Lista::Execucao,
                   "UPDATE AJUSTE_AUDESP_EXECUCAO SET ENVIOU_TCE = NULL WHERE ID = 1;", "ID=1", false,
                   ResultadoMarcacao::Nada, kPergunta, kExec1, kNulo},
        CasoClique{"execucao without liquidacoes, answered yes", Lista::Execucao,
                   "UPDATE AJUSTE_AUDESP_EXECUCAO SET ENVIOU_TCE = NULL WHERE ID = 1;", "ID=1", true,
                   ResultadoMarcacao::Marcado, kPergunta, kExec1, "X"},
        CasoClique{"execucao unchosen without checks", Lista::Execucao,
                   "UPDATE AJUSTE_AUDESP_EXECUCAO SET ENVIOU_TCE = 'X', HOUVEMEDICAO = 'N' WHERE ID = 1;",
                   "ID=1", false, ResultadoMarcacao::Marcado, QString(), kExec1, "N"},
        CasoClique{"documento fiscal unchosen without checks", Lista::DocumentoFiscal,
                   "UPDATE VIEWLIQ_DOCFISCAL SET NUMDOC = NULL;", "NUMSUB=2", false,
                   ResultadoMarcacao::Marcado, QString(), kDoc, "N"},
        CasoClique{"documento fiscal chosen", Lista::DocumentoFiscal, kDocEscolhivel, "NUMSUB=2", false,
                   ResultadoMarcacao::Marcado, QString(), kDoc, "X"},
        CasoClique{"documento fiscal without number", Lista::DocumentoFiscal,
                   kDocEscolhivel + QStringLiteral("UPDATE VIEWLIQ_DOCFISCAL SET NUMDOC = ' ';"), "NUMSUB=2",
                   false, ResultadoMarcacao::Impedido,
                   QStringLiteral("Número da Nota/Documento Fiscal não Informado!!!") + kContasNota, kDoc,
                   "N"},
        CasoClique{"documento fiscal without value", Lista::DocumentoFiscal,
                   kDocEscolhivel + QStringLiteral("UPDATE VIEWLIQ_DOCFISCAL SET VALORDOC = 0;"), "NUMSUB=2",
                   false, ResultadoMarcacao::Impedido,
                   QStringLiteral("Valor da Nota/Documento Fiscal não Informado!!!") + kContasNota, kDoc,
                   "N"},
        CasoClique{
            "documento fiscal without measurement", Lista::DocumentoFiscal,
            kDocEscolhivel + QStringLiteral("UPDATE AJUSTE_AUDESP_EXECUCAO SET NUMEROMEDICAO = NULL;"),
            "NUMSUB=2", false, ResultadoMarcacao::Impedido,
            QStringLiteral("Número de Medição não Informado!!!\rEntre no módulo Contas, altere a Liquidação, "
                           "clique na aba audesp, e verifique se a execução do Ajuste esta devidamente "
                           "informada!!!"),
            kDoc, "N"},
        CasoClique{"documento fiscal without state", Lista::DocumentoFiscal,
                   kDocEscolhivel + QStringLiteral("UPDATE VIEWLIQ_DOCFISCAL SET UF_ORIGEM = NULL;"),
                   "NUMSUB=2", false, ResultadoMarcacao::Impedido,
                   QStringLiteral("Estado de Origem da Nota/Documento Fiscal não Informado!!!") + kContasNota,
                   kDoc, "N"},
        CasoClique{
            "a nota and another document on one liquidacao", Lista::DocumentoFiscal,
            kDocEscolhivel + QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR, UF_ORIGEM) "
                                            "VALUES (14, 2, '556', '2024-04-03', 30, 'SP');"),
            "NUMSUB=2", false, ResultadoMarcacao::Impedido,
            QStringLiteral("É permitido apenas uma Nota/Documento Fiscal por Liquidação!!!") + kContasNotas,
            kDoc, "N"},
        CasoClique{
            "documento fiscal worth other than the liquidacao", Lista::DocumentoFiscal,
            kDocEscolhivel + QStringLiteral("UPDATE VIEWLIQ_DOCFISCAL SET VALORDOC = 30.01;"), "NUMSUB=2",
            false, ResultadoMarcacao::Impedido,
            QStringLiteral("Valor da Nota/Documento Fiscal não pode ser diferente do Valor Liquidado!!!") +
                kContasNotas,
            kDoc, "N"}));

} // namespace
