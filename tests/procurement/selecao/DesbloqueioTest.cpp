// Unlocking sent records: refused by a sent dependant with the kind's
// text, otherwise the unlock values and the cascade in one transaction.
#include "DmFixture.h"

#include "core/session/TravaGeracao.h"
#include "procurement/selecao/TravasLicitacao.h"

using namespace voxa;
using namespace voxa::procurement::selecao;
using test::DmFixture;
using test::kNulo;

namespace {

// Refusals caused by a dependant start with this text and go straight on, after its carriage
// return, with the sentence that names the dependant. The messages for a record that was not sent
// do not carry it.
const QString kRecusa = QStringLiteral("Desbloqueio não permitido!!!\r");

// One query on the database and the texts it must give back once the unlock has been tried.
struct Verifica {
    const char* consulta;
    // The values run row after row, column after column, in one flat list: two rows of four
    // columns make eight texts. A query of several rows therefore needs an ORDER BY, and a NULL is
    // written as kNulo.
    QStringList esperado;
};

// One unlock attempt: the record, the SQL that prepares its dependants, the expected answer and
// the state left in the tables.
struct CasoDesbloqueio {
    const char* nome;
    Lista lista;
    // DmFixture appends this SQL to the fixture records, so it can change or add to them before
    // the lists are read. An empty text leaves the fixture as it stands.
    const char* maisSql; // the dependency
    // The row is named by a "COL=valor" key, as DmFixture::linha takes it, because row numbers
    // depend on the list's order and filter.
    const char* linha;
    bool desbloqueia;
    // The whole text of MsgErro, compared for equality; a successful unlock has to leave it empty.
    QString mensagem;
    // These checks run after a refusal too, where they show that the record kept its marker and
    // date. An empty list leaves just the return value and the message to be tested.
    std::vector<Verifica> depois;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the struct. A failure then shows the case's name instead of the raw bytes of the object.
void PrintTo(const CasoDesbloqueio& c, std::ostream* os) {
    *os << c.nome;
}

// The class holds no state: DmFixture needs the SQL of the parameter, so the test body builds it.
class SelecaoDesbloqueio : public testing::TestWithParam<CasoDesbloqueio> {};

TEST_P(SelecaoDesbloqueio, RefusesOrUnlocksWithItsCascade) {
    const CasoDesbloqueio& c = GetParam();
    DmFixture f(QString::fromUtf8(c.maisSql));
    // The lists start out hiding sent records, and those are the ones to unlock. Without this
    // search the key would not be found.
    f.mostraTudo(c.lista);
    // The index counts the rows shown now, so it has to be looked up after the search that changes
    // them.
    const int linha = f.linha(c.lista, QString::fromUtf8(c.linha));
    // A key that matches nothing gives -1; the test stops here instead of passing that on as a
    // row.
    ASSERT_GE(linha, 0);
    EXPECT_EQ(f.dm.desbloqueia(c.lista, linha), c.desbloqueia);
    EXPECT_EQ(f.dm.MsgErro, c.mensagem);
    // The values are read from the database and not from the list, so they prove what was really
    // stored.
    for (const Verifica& v : c.depois)
        EXPECT_EQ(f.base.le(QString::fromUtf8(v.consulta)), v.esperado) << v.consulta;
    // Both outcomes must end the transaction they opened; a refusal that returned early and left
    // one active would be caught here.
    EXPECT_EQ(f.base.con().activeTransactions(), 0);
}

// The sending marker and date of a licitacao are kept twice, in CADLICITACAO and in the CADLIC row
// with the same NUMLIC, under slightly different column names. The join reads both copies in one
// row, so an unlock that reached one table alone would show.
const char* const kLic1 =
    "SELECT A.ENVIOU_TCE, A.DTENVIO_TCE, A.CADLIC, L.ENVIOTCE, L.DTENVIO_TCE FROM CADLICITACAO "
    "A JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE A.NLICITACAO = 1";
// The same reading for licitacao 5, which can be unlocked: its two markers and two dates become
// NULL, while the CADLIC column stays 'S'.
const char* const kLic5 =
    "SELECT A.ENVIOU_TCE, A.DTENVIO_TCE, A.CADLIC, L.ENVIOTCE, L.DTENVIO_TCE FROM CADLICITACAO "
    "A JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE A.NLICITACAO = 5";
// An ajuste keeps its marker in ENVIOU. Unlocking writes 'N' there, unlike the licitacao, whose
// marker goes back to NULL.
const char* const kAjuste100 = "SELECT ENVIOU, DTENVIO FROM AJUSTE_AUDESP WHERE CODAJUSTE = 100";
const char* const kAjuste200 = "SELECT ENVIOU, DTENVIO FROM AJUSTE_AUDESP WHERE CODAJUSTE = 200";
// Five empenhos tied to ajuste 100 by its contracts. The case that unlocks the ajuste expects 'N',
// NULL, NULL from every one of them, which a cascade stopping at the first contract would not
// give.
const char* const kEmpenhosContrato =
    "SELECT PKEMP, ENVIOU_TCE, DTENVIO_TCE, ENVIO_TIPO_TCE FROM DESPES WHERE PKEMP IN (14, 15, 16, 17, 18) "
    "ORDER BY PKEMP";
// The two empenhos of ajuste 200, read by the case that resets them and by the rollback test that
// expects their sent values back.
const char* const kEmpenhosAjuste = "SELECT PKEMP, ENVIOU_TCE, DTENVIO_TCE, ENVIO_TIPO_TCE FROM DESPES WHERE "
                                    "PKEMP IN (21, 22) ORDER BY PKEMP";
const char* const kExec2ComData = "SELECT ENVIOU_TCE, DTENVIO_TCE FROM AJUSTE_AUDESP_EXECUCAO WHERE ID = 2";
// ENVIOU_DOC_TCE is the marker of the fiscal document, separate from the one of the liquidacao.
// Unlocking an execucao turns ENVIOU_TCE to 'N' in both rows and must leave the document markers
// as they were, 'S' and 'X'.
const char* const kLiquidacoes =
    "SELECT NUMSUB, ENVIOU_TCE, DTENVIO_TCE, ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PKEMP = 14 ORDER BY NUMSUB";
// With term T1 no longer sent, the check on terms passes and the refusal comes from the next
// dependant, the liquidacoes, which the fixture has as sent.
const char* const kTermoAditado = "UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'N' WHERE TERMO = 'T1';";
// This goes one step further: terms and liquidacoes are both out of the way, so the sent empenhos
// are what refuses the unlock.
const char* const kSemLiquidacoes = "UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'N' WHERE TERMO = 'T1';"
                                    "UPDATE VIEWLIQ SET ENVIOU_TCE = 'N';";
// The last step of the series removes the remaining obstacle as well. Empenhos 14 and 18 stay sent
// but get type 'C', and 17 is no longer sent; the ajuste then unlocks and takes 14 and 18 back to
// 'N' with it.
const char* const kSoComContrato =
    "UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'N' WHERE TERMO = 'T1';"
    "UPDATE VIEWLIQ SET ENVIOU_TCE = 'N';"
    "UPDATE DESPES SET ENVIO_TIPO_TCE = 'C' WHERE PKEMP IN (14, 18);"
    "UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL "
    "WHERE PKEMP = 17;";

// The cases on ajuste 100 fix the order of its checks: terms first, then liquidacoes, then
// empenhos, each seen once the one before is cleared. The accepted cases also state what a cascade
// must spare. Unlocking term T1 resets empenho 17 and leaves 14 at 'S' with type 'E'; unlocking a
// registro de obra clears the CADOBRA columns to NULL and leaves ENVIOU of the ajuste at 'S';
// unlocking a documento fiscal resets its nota but not the marker of the liquidacao.
INSTANTIATE_TEST_SUITE_P(
    Casos, SelecaoDesbloqueio,
    testing::Values(
        CasoDesbloqueio{"licitacao with a sent ajuste",
                        Lista::Licitacao,
                        "",
                        "NLICITACAO=1",
                        false,
                        kRecusa + QStringLiteral("Existem Ajustes - Contrato/Empenho enviados ao TCE!!!"),
                        {{kLic1, {"S", "2024-02-01", "S", "S", "2024-02-01"}}}},
        CasoDesbloqueio{"licitacao and its copy",
                        Lista::Licitacao,
                        "",
                        "NLICITACAO=5",
                        true,
                        QString(),
                        {{kLic5, {kNulo, kNulo, "S", kNulo, kNulo}}}},
        CasoDesbloqueio{"licitacao not sent",
                        Lista::Licitacao,
                        "",
                        "NLICITACAO=2",
                        false,
                        QStringLiteral("Licitação não Enviada ao TCE!!!"),
                        {}},
        CasoDesbloqueio{"ajuste with a sent term",
                        Lista::Ajuste,
                        "",
                        "CODAJUSTE=100",
                        false,
                        kRecusa + QStringLiteral("Existem Aditamentos enviados ao TCE!!!"),
                        {{kAjuste100, {"S", "2024-02-10"}}}},
        CasoDesbloqueio{"ajuste with a sent liquidacao of its contract",
                        Lista::Ajuste,
                        kTermoAditado,
                        "CODAJUSTE=100",
                        false,
                        kRecusa + QStringLiteral("Existem Liquidações enviadas ao TCE!!!"),
                        {{kAjuste100, {"S", "2024-02-10"}}}},
        CasoDesbloqueio{"ajuste with an empenho sent by itself",
                        Lista::Ajuste,
                        kSemLiquidacoes,
                        "CODAJUSTE=100",
                        false,
                        kRecusa + QStringLiteral("Existem Empenhos enviados ao TCE!!!"),
                        {{kAjuste100, {"S", "2024-02-10"}}}},
        CasoDesbloqueio{
            "ajuste resets the empenhos of every contract",
            Lista::Ajuste,
            kSoComContrato,
            "CODAJUSTE=100",
            true,
            QString(),
            {{kAjuste100, {"N", kNulo}},
             {kEmpenhosContrato, {"14",  "N",   kNulo, kNulo, "15",  "N",   kNulo, kNulo, "16",  "N",
                                  kNulo, kNulo, "17",  "N",   kNulo, kNulo, "18",  "N",   kNulo, kNulo}}}},
        CasoDesbloqueio{"empenho ajuste with a sent liquidacao",
                        Lista::Ajuste,
                        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM, ENVIOU_TCE) VALUES (21, 1, 10, 'S');",
                        "CODAJUSTE=200",
                        false,
                        kRecusa + QStringLiteral("Existem Liquidações enviadas ao TCE!!!"),
                        {{kAjuste200, {"S", "2024-02-10"}}}},
        CasoDesbloqueio{"empenho ajuste resets its own empenhos",
                        Lista::Ajuste,
                        "",
                        "CODAJUSTE=200",
                        true,
                        QString(),
                        {{kAjuste200, {"N", kNulo}},
                         {kEmpenhosAjuste, {"21", "N", kNulo, kNulo, "22", "N", kNulo, kNulo}}}},
        CasoDesbloqueio{"empenho with sent liquidacoes",
                        Lista::Empenho,
                        "",
                        "PKEMP=14",
                        false,
                        kRecusa + QStringLiteral("Existem Liquidações enviadas ao TCE!!!"),
                        {}},
        CasoDesbloqueio{"empenho",
                        Lista::Empenho,
                        "",
                        "PKEMP=18",
                        true,
                        QString(),
                        {{"SELECT ENVIOU_TCE, DTENVIO_TCE, ENVIO_TIPO_TCE FROM DESPES WHERE PKEMP = 18",
                          {"N", kNulo, kNulo}}}},
        CasoDesbloqueio{"empenho not sent",
                        Lista::Empenho,
                        "",
                        "PKEMP=12",
                        false,
                        QStringLiteral("Empenho não Enviado ao TCE!!!"),
                        {}},
        CasoDesbloqueio{
            "termo and the empenhos sent with it",
            Lista::Aditivo,
            "",
            "TERMO=T1",
            true,
            QString(),
            {{"SELECT ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOSADITAMENTO WHERE TERMO = 'T1'", {"N", kNulo}},
             {"SELECT ENVIOU_TCE, ENVIO_TIPO_TCE FROM DESPES WHERE PKEMP IN (14, 17) ORDER BY PKEMP",
              {"S", "E", "N", kNulo}}}},
        CasoDesbloqueio{
            "registro de obra",
            Lista::RegistroObra,
            "UPDATE AJUSTE_AUDESP SET ENVIOU_TCE_CADOBRA = 'S', DTENVIO_TCE_CADOBRA = '2024-05-01' "
            "WHERE CODAJUSTE = 100;",
            "SEQUENCIAL=1",
            true,
            QString(),
            {{"SELECT ENVIOU_TCE_CADOBRA, DTENVIO_TCE_CADOBRA, ENVIOU FROM AJUSTE_AUDESP WHERE "
              "CODAJUSTE = 100",
              {kNulo, kNulo, "S"}}}},
        CasoDesbloqueio{"execucao with a sent nota",
                        Lista::Execucao,
                        "",
                        "ID=2",
                        false,
                        kRecusa + QStringLiteral("Existem Notas Fiscais enviadas ao TCE!!!"),
                        {{kExec2ComData, {"S", "2024-04-01"}}}},
        CasoDesbloqueio{"execucao with another sent fiscal document",
                        Lista::Execucao,
                        "UPDATE NOTA SET ENVIOU_TCE = 'N'; UPDATE VIEWLIQ_DOCFISCAL SET ENVIOU_TCE = 'S';",
                        "ID=2",
                        false,
                        kRecusa + QStringLiteral("Existem Notas Fiscais enviadas ao TCE!!!"),
                        {{kExec2ComData, {"S", "2024-04-01"}}}},
        CasoDesbloqueio{
            "execucao resets every liquidacao",
            Lista::Execucao,
            "UPDATE NOTA SET ENVIOU_TCE = 'N';",
            "ID=2",
            true,
            QString(),
            {{kExec2ComData, {"N", kNulo}}, {kLiquidacoes, {"1", "N", kNulo, "S", "2", "N", kNulo, "X"}}}},
        CasoDesbloqueio{"documento fiscal with a sent payment",
                        Lista::DocumentoFiscal,
                        "UPDATE DESSUB SET ENVIOU_TCE = 'S';",
                        "NUMSUB=1",
                        false,
                        kRecusa +
                            QStringLiteral("Existem Pagamentos deste Documento Fiscal enviados ao TCE!!!"),
                        {}},
        CasoDesbloqueio{
            "documento fiscal and its nota",
            Lista::DocumentoFiscal,
            "",
            "NUMSUB=1",
            true,
            QString(),
            {{"SELECT ENVIOU_DOC_TCE, DTENVIO_DOC_TCE, ENVIOU_TCE FROM VIEWLIQ WHERE PKEMP = 14 AND "
              "NUMSUB = 1",
              {"N", kNulo, "S"}},
             {"SELECT ENVIOU_TCE, DTENVIO_TCE FROM NOTA", {"N", kNulo}}}},
        CasoDesbloqueio{"pagamento",
                        Lista::Pagamento,
                        "UPDATE DESSUB SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-05-01';",
                        "NUMSUB=3",
                        true,
                        QString(),
                        {{"SELECT ENVIOU_TCE, DTENVIO_TCE FROM DESSUB", {"N", kNulo}}}},
        CasoDesbloqueio{"pagamento not sent",
                        Lista::Pagamento,
                        "",
                        "NUMSUB=3",
                        false,
                        QStringLiteral("Pagamento não Enviado ao TCE!!!"),
                        {}}));

// The database itself refuses one row of the cascade. Ajuste 200 owns empenhos 21 and 22 and the
// trigger stops just 22, so unchanged values in the ajuste and in 21 show that no part of the
// unlock was kept.
TEST(SelecaoDesbloqueioFalha, ARefusedCascadeRollsBackTheWholeUnlock) {
    // SET TERM makes ^ the end of a statement while the trigger is created, since its body has
    // semicolons of its own. The trigger comes after the fixture records and so cannot disturb
    // their loading.
    DmFixture f(QStringLiteral("CREATE EXCEPTION E_DESPES 'empenho em auditoria';\n"
                               "SET TERM ^ ;\n"
                               "CREATE TRIGGER DESPES_RECUSA FOR DESPES BEFORE UPDATE AS BEGIN\n"
                               "  IF (NEW.PKEMP = 22) THEN EXCEPTION E_DESPES;\n"
                               "END^\n"
                               "SET TERM ; ^\n"));
    f.mostraTudo(Lista::Ajuste);
    const int linha = f.linha(Lista::Ajuste, QStringLiteral("CODAJUSTE=200"));
    EXPECT_FALSE(f.dm.desbloqueiaAjuste(linha));
    // The beginning, the exception's text and the end are tested separately because the database
    // adds wording of its own in between.
    EXPECT_TRUE(f.dm.MsgErro.startsWith(QStringLiteral("Erro:"))) << qPrintable(f.dm.MsgErro);
    EXPECT_TRUE(f.dm.MsgErro.contains(QStringLiteral("empenho em auditoria")));
    EXPECT_TRUE(f.dm.MsgErro.endsWith(QStringLiteral("\r\rOperação Cancelada!")));
    EXPECT_EQ(f.base.le(QString::fromLatin1(kAjuste200)), (QStringList{"S", "2024-02-10"}));
    // Both rows still read 'S', the date and type 'E', the values they had before the attempt.
    EXPECT_EQ(f.base.le(QString::fromLatin1(kEmpenhosAjuste)),
              (QStringList{"21", "S", "2024-02-10", "E", "22", "S", "2024-02-10", "E"}));
    // The failed transaction must be finished, not merely abandoned with its changes pending.
    EXPECT_EQ(f.base.con().activeTransactions(), 0);
}

// Another workstation runs the pagamento file (it holds that file's run
// lock between its selection and its registration): the documento fiscal
// its pagamentos stand on is not unlocked, and the refusal names who runs
// it; once that run ends, the unlock goes through.
TEST(SelecaoDesbloqueioTrava, ARunOfADependentFileRefusesTheUnlock) {
    // No extra SQL is needed: the payment in the fixture is not sent, so nothing but the lock can
    // refuse documento 1.
    DmFixture f;
    f.mostraTudo(Lista::DocumentoFiscal);
    const int linha = f.linha(Lista::DocumentoFiscal, QStringLiteral("NUMSUB=1"));
    ASSERT_GE(linha, 0);
    const QString documento =
        QStringLiteral("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PKEMP = 14 AND NUMSUB = 1");
    // The exercicio is part of the lock's key. Taking it from the data module makes the key the
    // same one that the unlock looks for.
    const int exercicio = f.dm.exercicio().toInt();
    {
        // The lock needs a connection of its own to stand for another workstation. Being declared
        // first, the connection is destroyed after the lock, which can thus be released while it
        // is still open.
        db::Connection outra;
        outra.open(f.base.params());
        // The key joins file kind, exercicio, entity 1 and file name. The user and station given
        // last are the ones the refusal has to quote.
        TravaGeracao run(outra,
                         {chaveDaTrava(Arquivo::Pagamento, exercicio, 1, QStringLiteral("PAGAMENTO.XML"))},
                         {QStringLiteral("ANA"), QStringLiteral("PC-02")});
        EXPECT_FALSE(f.dm.desbloqueiaDocFiscal(linha));
        EXPECT_TRUE(f.dm.MsgErro.startsWith(kRecusa + QStringLiteral("O arquivo PAGAMENTO da entidade 1 está "
                                                                     "sendo gerado em outra estação: usuário "
                                                                     "\"ANA\", estação \"PC-02\"")))
            << qPrintable(f.dm.MsgErro);
        // The document is still marked as sent in the database while the lock is held.
        EXPECT_EQ(f.base.le(documento), QStringList{QStringLiteral("S")});
    }
    // The same call on the same row now succeeds, which shows that the lock was the sole reason
    // for the refusal.
    EXPECT_TRUE(f.dm.desbloqueiaDocFiscal(linha)) << qPrintable(f.dm.MsgErro);
    EXPECT_EQ(f.base.le(documento), QStringList{QStringLiteral("N")});
    EXPECT_EQ(f.base.con().activeTransactions(), 0);
}

TEST(SelecaoDesbloqueioLista, TheListShowsTheDatabaseAgainUnderTheSameFilter) {
    DmFixture f(QStringLiteral("UPDATE DESSUB SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-05-01';"));
    // With the flag off the search includes sent records, and the payment marked above is its
    // first row, hence index 0 below.
    f.dm.pesquisa_pag(false, QStringLiteral("000010/24"), QString(), QString());
    ASSERT_TRUE(f.dm.desbloqueiaPagamento(0));
    // No new search is made: the unlock has to refresh the list by itself, and the row must still
    // be shown because the filter in force admits both sent and unsent records.
    EXPECT_EQ(f.coluna(Lista::Pagamento, QStringLiteral("ENVIOU_TCE")), (QStringList{"N"}));
    // The date is NULL in the database by now and comes out of the list as an empty text.
    EXPECT_EQ(f.coluna(Lista::Pagamento, QStringLiteral("DTENVIO_TCE")), (QStringList{QString()}));
}

} // namespace
