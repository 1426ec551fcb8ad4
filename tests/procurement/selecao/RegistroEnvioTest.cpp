// The send register: every queued record marked sent in one transaction,
// all or nothing, keys bound whatever they hold.
#include "BaseSelecao.h"

#include "core/config/AppError.h"
#include "core/writer/SalvaArquivoXml.h"
#include "procurement/selecao/RegistroEnvio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace voxa;
using namespace voxa::procurement::selecao;

namespace {

const QDate kDia(2024, 5, 17);

// One record of every kind, each chosen ('X'); the term's key holds an
// apostrophe.
const char* const kRegistros = R"(
INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA) VALUES (50, '000001/24', 1);
INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, ENVIOU_TCE, CADLIC) VALUES (5, 50, 1, 'X', NULL);
INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU, ENVIOU_TCE_CADOBRA) VALUES (900, 5, 'C', 'X', 'X');
INSERT INTO DESPES (PKEMP, NEMPG, ENVIOU_TCE) VALUES (12, 11, 'X');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, ENVIOU_TCE) VALUES ('0001/24', '1''2', 'X');
INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, ENVIOU_TCE) VALUES (7, 900, 'X');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, AJUSTEEXEC, ENVIOU_TCE, ENVIOU_DOC_TCE) VALUES (12, 1, 7, 'X', 'X');
INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, ENVIOU_TCE) VALUES (12, 1, '55', 'X');
INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, NUMDOC, ENVIOU_TCE) VALUES (12, 1, '9', 'X');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, ENVIOU_TCE) VALUES (12, 2, 1, 'X');
)";

// Queues one LinhaEnvio for each marker set to X in kRegistros, eleven in all. Two table rows are
// named twice because they carry two markers: AJUSTE_AUDESP 900 as ajuste and as registro de obra,
// VIEWLIQ 12/1 as liquidação and as documento fiscal. A kind added to the register needs a row
// there, a line here and a query in marcadores.
RegistroEnvio umDeCada() {
    RegistroEnvio r;
    r.adiciona(LinhaEnvio::licitacao(5));
    r.adiciona(LinhaEnvio::ajuste(900));
    // The first number is the key PKEMP, the second the NEMPG that messages show, as in Emp. 11.
    // TipoEnvioEmpenho::Contrato ends up as C in ENVIO_TIPO_TCE.
    r.adiciona(LinhaEnvio::empenho(12, 11, TipoEnvioEmpenho::Contrato));
    // The third argument is stored in CODTCE when the term is marked. The key 1'2 would break an
    // SQL text built by plain concatenation, so it has to reach the statement as a bound value.
    r.adiciona(LinhaEnvio::termoAditivo(QStringLiteral("0001/24"), QStringLiteral("1'2"),
                                        QStringLiteral("2024000000001")));
    r.adiciona(LinhaEnvio::registroObra(900));
    r.adiciona(LinhaEnvio::execucao(7));
    r.adiciona(LinhaEnvio::liquidacaoExecucao(12, 1));
    r.adiciona(LinhaEnvio::documentoFiscal(12, 1));
    r.adiciona(LinhaEnvio::notaFiscal(12, 1));
    r.adiciona(LinhaEnvio::outroDocumentoFiscal(12, 1));
    r.adiciona(LinhaEnvio::pagamento(12, 2));
    return r;
}

// Every marker and date column of the fixture, one text per column.
QStringList marcadores(test::BaseSelecao& base) {
    // The order of the queries and of their columns fixes the order of the expected list in the
    // tests. A query without WHERE relies on kRegistros giving that table a single row.
    const char* const consultas[] = {
        "SELECT ENVIOU_TCE, DTENVIO_TCE, CADLIC FROM CADLICITACAO WHERE NLICITACAO = 5",
        "SELECT ENVIOTCE, DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 50",
        "SELECT ENVIOU, DTENVIO, ENVIOU_TCE_CADOBRA, DTENVIO_TCE_CADOBRA FROM AJUSTE_AUDESP",
        "SELECT ENVIOU_TCE, DTENVIO_TCE, ENVIO_TIPO_TCE FROM DESPES",
        "SELECT ENVIOU_TCE, DTENVIO_TCE, CODTCE FROM CONTRATOSADITAMENTO",
        "SELECT ENVIOU_TCE, DTENVIO_TCE FROM AJUSTE_AUDESP_EXECUCAO",
        "SELECT ENVIOU_TCE, DTENVIO_TCE, ENVIOU_DOC_TCE, DTENVIO_DOC_TCE FROM VIEWLIQ",
        "SELECT ENVIOU_TCE, DTENVIO_TCE FROM NOTA",
        "SELECT ENVIOU_TCE, DTENVIO_TCE FROM VIEWLIQ_DOCFISCAL",
        "SELECT ENVIOU_TCE, DTENVIO_TCE FROM DESSUB",
    };
    QStringList valores;
    for (const char* sql : consultas)
        valores << base.le(QString::fromLatin1(sql));
    return valores;
}

TEST(RegistroEnvio, MarksEveryKindSentWithTheDayAndItsExtraColumns) {
    test::BaseSelecao base(QString::fromLatin1(kRegistros));
    bool arquivo = false;
    // The last argument is a hook that runs inside the transaction, after the updates and before
    // the commit. Here it just records that it was called, where a caller could write its file.
    const ResultadoRegistro r =
        registraEnvio(base.con(), umDeCada(), kDia, [&](db::Transaction&) { arquivo = true; });
    ASSERT_TRUE(r.ok) << qPrintable(r.detalhe);
    EXPECT_TRUE(arquivo);
    EXPECT_EQ(r.linhasAlteradas, 12); // eleven rows and the CADLIC copy
    const QString d = QStringLiteral("2024-05-17");
    EXPECT_EQ(marcadores(base), (QStringList{"S", d,   "S", // CADLICITACAO with its flag
                                             "S", d,        // the CADLIC copy
                                             "S", d,   "S",
                                             d,                         // ajuste and registro de obra
                                             "S", d,   "C",             // empenho sent with its contract
                                             "S", d,   "2024000000001", // term, key with an apostrophe
                                             "S", d,                    // execução
                                             "S", d,   "S",
                                             d, // liquidação and its fiscal document
                                             "S", d,   "S",
                                             d,   "S", d})); // nota, other document, pagamento
}

TEST(RegistroEnvio, AnUpdateRefusedByATriggerLeavesEveryMarkerAsItWas) {
    test::BaseSelecao base(QString::fromLatin1(kRegistros));
    // The trigger rejects the pagamento at the moment its marker becomes S. The pagamento is
    // queued last in umDeCada, so the test also shows that the records queued before it keep their
    // X.
    base.exec(QStringLiteral("CREATE EXCEPTION E_RECUSA 'pagamento bloqueado';\n"
                             "SET TERM ^ ;\n"
                             "CREATE TRIGGER DESSUB_RECUSA FOR DESSUB BEFORE UPDATE AS BEGIN\n"
                             "  IF (NEW.ENVIOU_TCE = 'S') THEN EXCEPTION E_RECUSA;\n"
                             "END^\n"
                             "SET TERM ; ^\n"));
    const QStringList antes = marcadores(base);
    bool arquivo = false;
    const ResultadoRegistro r =
        registraEnvio(base.con(), umDeCada(), kDia, [&](db::Transaction&) { arquivo = true; });
    EXPECT_FALSE(r.ok);
    // Atualizacao marks an update that the database refused. mensagem is the general text, while
    // detalhe puts the record's name before the database's own message, so the failing record can
    // be found among the eleven.
    EXPECT_EQ(r.falhou, ResultadoRegistro::Etapa::Atualizacao);
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro ao registrar o Envio!!!"));
    EXPECT_TRUE(r.detalhe.startsWith(QStringLiteral("Pagamento 12, 2: "))) << qPrintable(r.detalhe);
    EXPECT_TRUE(r.detalhe.contains(QStringLiteral("pagamento bloqueado"))) << qPrintable(r.detalhe);
    EXPECT_FALSE(arquivo) << "no file without a registration";
    EXPECT_EQ(marcadores(base), antes);
    // A transaction left open after the failure would keep its locks and hold up other
    // workstations, so the connection must end with none active.
    EXPECT_EQ(base.con().activeTransactions(), 0);
}

TEST(RegistroEnvio, AFailureBeforeTheCommitRollsBackAndIsReported) {
    test::BaseSelecao base(QString::fromLatin1(kRegistros));
    const QStringList antes = marcadores(base);
    // By the time the hook runs, the updates have been executed but not committed. An exception
    // from it has to undo them all, otherwise records would count as sent without a file.
    const ResultadoRegistro r = registraEnvio(base.con(), umDeCada(), kDia, [](db::Transaction&) {
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo."));
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.falhou, ResultadoRegistro::Etapa::Gancho);
    EXPECT_EQ(r.detalhe, QStringLiteral("Não foi possível gravar o arquivo."));
    EXPECT_EQ(marcadores(base), antes);
}

// A record the file's selection read as chosen and that another workstation
// sent or unmarked since: nothing is registered, and the
// message names the first such record. Rows that follow their record (a
// liquidação's notas) need no marker of their own.
TEST(RegistroEnvio, ARecordChangedSinceTheSelectionRefusesTheWholeRegistration) {
    struct Caso {
        const char* nome;
        const char* mudanca; // what another workstation did meanwhile
        // The record's name as the message shows it, which for an empenho is its NEMPG and not its
        // key: PKEMP 12 appears as Emp. 11.
        const char* registro;
    };
    const Caso casos[] = {
        {"unmarked payment", "UPDATE DESSUB SET ENVIOU_TCE = 'N' WHERE PKEMP = 12", "Pagamento 12, 2"},
        {"payment sent elsewhere", "UPDATE DESSUB SET ENVIOU_TCE = 'S' WHERE PKEMP = 12", "Pagamento 12, 2"},
        {"unmarked term", "UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = NULL", "Termo Aditivo 0001/24, 1'2"},
        {"empenho sent elsewhere", "UPDATE DESPES SET ENVIOU_TCE = 'S' WHERE PKEMP = 12", "Emp. 11"},
        {"licitação unmarked", "UPDATE CADLICITACAO SET ENVIOU_TCE = 'N'", "Licitação 5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        test::BaseSelecao base(QString::fromLatin1(kRegistros));
        base.exec(QString::fromUtf8(c.mudanca) + QLatin1Char(';'));
        // Taken after the other workstation's change, so the comparison at the end expects that
        // change to survive and nothing else to move.
        const QStringList antes = marcadores(base);
        bool arquivo = false;
        const ResultadoRegistro r =
            registraEnvio(base.con(), umDeCada(), kDia, [&](db::Transaction&) { arquivo = true; });
        EXPECT_FALSE(r.ok);
        // No statement is rejected by the database here; a marker is simply no longer X. The
        // separate stage keeps this apart from a refused update, and its message asks for the file
        // to be generated again.
        EXPECT_EQ(r.falhou, ResultadoRegistro::Etapa::Concorrencia);
        EXPECT_EQ(r.mensagem, QStringLiteral("O registro ") + QString::fromUtf8(c.registro) +
                                  QStringLiteral(" já foi enviado ou desmarcado em outra estação; gere o "
                                                 "arquivo novamente."));
        EXPECT_FALSE(arquivo);
        EXPECT_EQ(marcadores(base), antes);
    }

    // Notas and other documents follow their liquidação whatever their marker.
    test::BaseSelecao base(QString::fromLatin1(kRegistros));
    base.exec(
        QStringLiteral("UPDATE NOTA SET ENVIOU_TCE = NULL; UPDATE VIEWLIQ_DOCFISCAL SET ENVIOU_TCE = 'N';"));
    // The hook is left out, so registering without one must work too. The nota is NULL and the
    // other document N, yet both are accepted, since they go with liquidação 12/1, whose own
    // marker is still X.
    EXPECT_TRUE(registraEnvio(base.con(), umDeCada(), kDia).ok);
    EXPECT_EQ(base.um(QStringLiteral("SELECT ENVIOU_TCE FROM NOTA")), QStringLiteral("S"));
}

// An empenho a term takes along must only be unsent; a record queued twice
// is marked once. (The pagamento's documento fiscal sent, as its file's
// selection reads it.)
TEST(RegistroEnvio, TakenAlongMustBeUnsentAndARecordQueuedTwiceIsMarkedOnce) {
    test::BaseSelecao base(QString::fromLatin1(kRegistros));
    // The empenho is set to N, which a record chosen for the file could not have. The documento
    // fiscal 12/1 is not in this register, so it has to be S already for the pagamento with NUMLIQ
    // 1 to be accepted.
    base.exec(QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = 'N'; UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = 'S';"));
    RegistroEnvio r;
    // Exigencia::NaoEnviado asks only that the marker is not S, so N passes. Having the empenho in
    // this register also meets the pagamento's need for a sent empenho.
    r.adiciona(LinhaEnvio::empenho(12, 11, TipoEnvioEmpenho::Aditivo, Exigencia::NaoEnviado));
    r.adiciona(LinhaEnvio::pagamento(12, 2));
    r.adiciona(LinhaEnvio::pagamento(12, 2));
    const ResultadoRegistro feito = registraEnvio(base.con(), r, kDia);
    ASSERT_TRUE(feito.ok) << qPrintable(feito.mensagem);
    // One empenho and one pagamento: the second pagamento(12, 2) adds no update. If it were run as
    // an update of its own, it would no longer find X and the whole register would be refused.
    EXPECT_EQ(feito.linhasAlteradas, 2);
    // The same register again finds both records at S. Even the weaker NaoEnviado requirement
    // fails on that, and the message names the empenho, the first one queued.
    const ResultadoRegistro outra = registraEnvio(base.con(), r, kDia);
    EXPECT_EQ(outra.falhou, ResultadoRegistro::Etapa::Concorrencia);
    EXPECT_TRUE(outra.mensagem.contains(QStringLiteral("Emp. 11"))) << qPrintable(outra.mensagem);
}

TEST(RegistroEnvio, AnEmptyRegisterChangesNothingAndStillSaves) {
    test::BaseSelecao base(QString::fromLatin1(kRegistros));
    const QStringList antes = marcadores(base);
    bool arquivo = false;
    // An empty register is a success and not an error: the hook still runs, so a file that has no
    // records to mark can be saved.
    const ResultadoRegistro r =
        registraEnvio(base.con(), RegistroEnvio(), kDia, [&](db::Transaction&) { arquivo = true; });
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(arquivo);
    EXPECT_EQ(marcadores(base), antes);
}

} // namespace

namespace {

// The file written through the writer's prepare and finish around the
// registration: there if and only if the registration committed.
bool registraComArquivo(test::BaseSelecao& base, const QString& caminho) {
    XmlFileWriter w(caminho, QString());
    w.addLine(QStringLiteral("<?xml version=\"1.0\"?>"));
    w.addLine(QStringLiteral("<Empenho/>"));
    // The file is prepared before the registration, so that an exception from prepare() leaves the
    // markers untouched, and finish() follows only a committed registration. After a refusal w
    // goes out of scope without finish(), and the test expects nothing of it to stay on disk.
    w.prepare();
    const bool ok = registraEnvio(base.con(), umDeCada(), kDia).ok;
    if (ok) w.finish();
    return ok;
}

TEST(RegistroEnvioArquivo, TheFileExistsOnlyWhenTheRegistrationCommitted) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("AUDESP4_EMPENHO.XML"));
    {
        // The member call binds tighter than the plus sign, so prepend() puts CREATE EXCEPTION
        // before the trigger script alone and not before kRegistros. The resulting order is
        // inserts, exception, trigger, and the exception has to exist before the trigger that
        // names it. The inserts are unaffected, as the trigger fires on updates.
        test::BaseSelecao base(
            QString::fromLatin1(kRegistros) +
            QStringLiteral("SET TERM ^ ;\n"
                           "CREATE TRIGGER NOTA_RECUSA FOR NOTA BEFORE UPDATE AS BEGIN\n"
                           "  IF (NEW.ENVIOU_TCE = 'S') THEN EXCEPTION E_RECUSA_NOTA;\n"
                           "END^\n"
                           "SET TERM ; ^\n")
                .prepend(QStringLiteral("CREATE EXCEPTION E_RECUSA_NOTA 'nota bloqueada';\n")));
        EXPECT_FALSE(registraComArquivo(base, caminho));
        EXPECT_FALSE(QFile::exists(caminho));
        // QDir::Hidden makes the count include dot files, a usual form for temporary files, so a
        // leftover of the prepared file would be noticed whatever its name.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 0)
            << "no temporary file left";
    }
    test::BaseSelecao base(QString::fromLatin1(kRegistros));
    EXPECT_TRUE(registraComArquivo(base, caminho));
    EXPECT_TRUE(QFile::exists(caminho));
    EXPECT_EQ(base.um(QStringLiteral("SELECT ENVIOU_TCE FROM NOTA")), QStringLiteral("S"));
}

} // namespace

namespace {

// A procurement chain already sent (licitação 5, its ajuste 900 by
// contract 0001/24, term 1 of it, empenho 12 (Emp. 11) of that term, its
// liquidação 12/1 with the documento fiscal) and a record of every
// dependent kind chosen on it: pagamento 12/2, documento fiscal 12/3,
// execução 7, term 2, empenho 13 (Emp. 14), ajuste 901, the works of 900.
const char* const kCadeiaEnviada = R"(
INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA) VALUES (50, '000001/24', 1);
INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, ENVIOU_TCE) VALUES (5, 50, 1, 'S');
INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU, ENVIOU_TCE_CADOBRA) VALUES (900, 5, 'C', 'S', 'X');
INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU) VALUES (901, 5, 'C', 'X');
INSERT INTO CONTRATOS (CODIGO, NUMLIC, AJUSTE_AUDESP) VALUES ('0001/24', 5, 900);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, ENVIOU_TCE) VALUES ('0001/24', '1', 'S');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, ENVIOU_TCE) VALUES ('0001/24', '2', 'X');
INSERT INTO DESPES (PKEMP, NEMPG, NUMLIC, CONTRATO, TERMO, ENVIOU_TCE) VALUES (12, 11, 5, '0001/24', '1', 'S');
INSERT INTO DESPES (PKEMP, NEMPG, NUMLIC, CONTRATO, TERMO, ENVIOU_TCE) VALUES (13, 14, 5, '0001/24', '1', 'X');
INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, ENVIOU_TCE) VALUES (7, 900, 'X');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, AJUSTEEXEC, ENVIOU_TCE, ENVIOU_DOC_TCE) VALUES (12, 1, 7, 'S', 'S');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, ENVIOU_DOC_TCE) VALUES (12, 3, 'X');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, ENVIOU_TCE) VALUES (12, 2, 1, 'X');
)";

// Every marker of the chain, one text per row and column.
QStringList marcadoresDaCadeia(test::BaseSelecao& base) {
    QStringList v;
    // Tables with several rows are sorted, since SQL promises no row order without ORDER BY and
    // the lists taken before and after have to be comparable. CADLICITACAO, AJUSTE_AUDESP_EXECUCAO
    // and DESSUB hold one row each in kCadeiaEnviada.
    for (const char* sql :
         {"SELECT ENVIOU_TCE FROM CADLICITACAO",
          "SELECT ENVIOU, ENVIOU_TCE_CADOBRA FROM AJUSTE_AUDESP ORDER BY 1",
          "SELECT ENVIOU_TCE FROM CONTRATOSADITAMENTO ORDER BY TERMO",
          "SELECT ENVIOU_TCE FROM DESPES ORDER BY PKEMP", "SELECT ENVIOU_TCE FROM AJUSTE_AUDESP_EXECUCAO",
          "SELECT ENVIOU_DOC_TCE FROM VIEWLIQ ORDER BY NUMSUB", "SELECT ENVIOU_TCE FROM DESSUB"})
        v << base.le(QString::fromLatin1(sql));
    return v;
}

// Takes the record by value and moves it on, so a const case record is copied at the call and
// stays usable for the expected message. With one record in the register, no prerequisite can
// count as sent through the same file.
RegistroEnvio soUm(LinhaEnvio linha) {
    RegistroEnvio r;
    r.adiciona(std::move(linha));
    return r;
}

// A record the chosen one stands on, unlocked elsewhere after the file's
// selection read it as sent: nothing is registered, no file, and the
// message names the chosen record and that one.
TEST(RegistroEnvioPrerequisitos, APrerequisiteNoLongerSentRefusesTheRegistration) {
    struct Caso {
        const char* nome;
        LinhaEnvio escolhido;
        const char* desbloqueio;
        const char* prerequisito;
        // The words that agree with the prerequisite's kind.
        const char* desbloqueado = "desbloqueado ou alterado";
        const char* enviado = "enviado";
    };
    // Licitação is a feminine noun, so its cases override both words; the others leave the last
    // two initializers out and get the masculine defaults of Caso.
    const char* const feminino = "desbloqueada ou alterada";
    // Each case unlocks one record of the chain and leaves the chosen one at X, so the refusal can
    // only come from the prerequisite. Pagamento 12/2 has the most of them: NUMLIQ 1 leads to
    // documento fiscal 12/1, PKEMP to empenho 12, its contract 0001/24 through CONTRATOS to ajuste
    // 900, and licitação 5 stands behind them. Direct and distant links have to be checked alike.
    const Caso casos[] = {
        {"pagamento, its documento fiscal", LinhaEnvio::pagamento(12, 2),
         "UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = 'N' WHERE NUMSUB = 1", "Documento Fiscal 12, 1"},
        {"pagamento, its empenho", LinhaEnvio::pagamento(12, 2),
         "UPDATE DESPES SET ENVIOU_TCE = 'N' WHERE PKEMP = 12", "Emp. 11"},
        {"pagamento, its contract's ajuste", LinhaEnvio::pagamento(12, 2),
         "UPDATE AJUSTE_AUDESP SET ENVIOU = 'N' WHERE CODAJUSTE = 900", "Ajuste 900"},
        {"pagamento, its licitação", LinhaEnvio::pagamento(12, 2),
         "UPDATE CADLICITACAO SET ENVIOU_TCE = NULL", "Licitação 5", feminino, "enviada"},
        {"documento fiscal, its empenho", LinhaEnvio::documentoFiscal(12, 3),
         "UPDATE DESPES SET ENVIOU_TCE = 'N' WHERE PKEMP = 12", "Emp. 11"},
        {"execução, its ajuste", LinhaEnvio::execucao(7),
         "UPDATE AJUSTE_AUDESP SET ENVIOU = 'N' WHERE CODAJUSTE = 900", "Ajuste 900"},
        {"termo aditivo, its contract's ajuste",
         LinhaEnvio::termoAditivo(QStringLiteral("0001/24"), QStringLiteral("2"), QStringLiteral("1")),
         "UPDATE AJUSTE_AUDESP SET ENVIOU = 'N' WHERE CODAJUSTE = 900", "Ajuste 900"},
        {"termo aditivo, its contract's licitação",
         LinhaEnvio::termoAditivo(QStringLiteral("0001/24"), QStringLiteral("2"), QStringLiteral("1")),
         "UPDATE CADLICITACAO SET ENVIOU_TCE = 'N'", "Licitação 5", feminino, "enviada"},
        {"empenho, its term", LinhaEnvio::empenho(13, 14, TipoEnvioEmpenho::Empenho),
         "UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'N' WHERE TERMO = '1'", "Termo Aditivo 0001/24, 1"},
        {"empenho, its contract's ajuste", LinhaEnvio::empenho(13, 14, TipoEnvioEmpenho::Empenho),
         "UPDATE AJUSTE_AUDESP SET ENVIOU = 'N' WHERE CODAJUSTE = 900", "Ajuste 900"},
        {"ajuste, its licitação", LinhaEnvio::ajuste(901), "UPDATE CADLICITACAO SET ENVIOU_TCE = NULL",
         "Licitação 5", feminino, "enviada"},
        {"registro de obra, its ajuste", LinhaEnvio::registroObra(900),
         "UPDATE AJUSTE_AUDESP SET ENVIOU = 'N' WHERE CODAJUSTE = 900", "Ajuste 900"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        test::BaseSelecao base(QString::fromLatin1(kCadeiaEnviada));
        base.exec(QString::fromUtf8(c.desbloqueio) + QLatin1Char(';'));
        const QStringList antes = marcadoresDaCadeia(base);
        bool arquivo = false;
        const ResultadoRegistro r =
            registraEnvio(base.con(), soUm(c.escolhido), kDia, [&](db::Transaction&) { arquivo = true; });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.falhou, ResultadoRegistro::Etapa::Concorrencia);
        // For the licitação behind a pagamento this gives: O registro Pagamento 12, 2 depende de
        // Licitação 5, que foi desbloqueada ou alterada em outra estação; gere o arquivo
        // novamente. The detalhe then reads: Pagamento 12, 2: Licitação 5 não está enviada.
        EXPECT_EQ(r.mensagem, QStringLiteral("O registro ") + c.escolhido.descricao() +
                                  QStringLiteral(" depende de ") + QString::fromUtf8(c.prerequisito) +
                                  QStringLiteral(", que foi ") + QString::fromUtf8(c.desbloqueado) +
                                  QStringLiteral(" em outra estação; gere o arquivo novamente."));
        EXPECT_EQ(r.detalhe, c.escolhido.descricao() + QStringLiteral(": ") +
                                 QString::fromUtf8(c.prerequisito) + QStringLiteral(" não está ") +
                                 QString::fromUtf8(c.enviado) + u'.');
        EXPECT_FALSE(arquivo) << "no file without a registration";
        EXPECT_EQ(marcadoresDaCadeia(base), antes);
        // The locks taken on the prerequisites end with the transaction, so a refusal must close
        // it too.
        EXPECT_EQ(base.con().activeTransactions(), 0);
    }
}

// With the chain as the selections read it every chosen record registers;
// a prerequisite that the same file registers counts as sent.
TEST(RegistroEnvioPrerequisitos, AChainStillSentOrSentByTheSameFileRegisters) {
    {
        test::BaseSelecao base(QString::fromLatin1(kCadeiaEnviada));
        RegistroEnvio r;
        for (LinhaEnvio l :
             {LinhaEnvio::pagamento(12, 2), LinhaEnvio::documentoFiscal(12, 3), LinhaEnvio::execucao(7),
              LinhaEnvio::termoAditivo(QStringLiteral("0001/24"), QStringLiteral("2"), QStringLiteral("1")),
              LinhaEnvio::empenho(13, 14, TipoEnvioEmpenho::Empenho), LinhaEnvio::ajuste(901),
              LinhaEnvio::registroObra(900)})
            r.adiciona(std::move(l));
        const ResultadoRegistro feito = registraEnvio(base.con(), r, kDia);
        ASSERT_TRUE(feito.ok) << qPrintable(feito.mensagem);
        EXPECT_EQ(base.le(QStringLiteral("SELECT ENVIOU_TCE FROM DESSUB")), QStringList{QStringLiteral("S")});
    }
    // The pagamento queued before the documento fiscal it stands on.
    test::BaseSelecao base(QString::fromLatin1(kCadeiaEnviada));
    // Documento fiscal 12/1 is chosen again instead of sent, so the pagamento can pass only
    // because the same register holds it. As it is queued second, the check has to look at the
    // whole register and not just at the lines before.
    base.exec(QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = 'X' WHERE NUMSUB = 1;"));
    RegistroEnvio r;
    r.adiciona(LinhaEnvio::pagamento(12, 2));
    r.adiciona(LinhaEnvio::documentoFiscal(12, 1));
    const ResultadoRegistro feito = registraEnvio(base.con(), r, kDia);
    ASSERT_TRUE(feito.ok) << qPrintable(feito.mensagem);
    EXPECT_EQ(base.le(QStringLiteral("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ ORDER BY NUMSUB")),
              (QStringList{QStringLiteral("S"), QStringLiteral("X")}));
}

// Between the re-check and the commit the prerequisites stay locked: an
// unlock on another workstation cannot change them until the registration
// is over, and then finds the pagamento sent.
TEST(RegistroEnvioPrerequisitos, AnUnlockElsewhereCannotSlipInBeforeTheCommit) {
    test::BaseSelecao base(QString::fromLatin1(kCadeiaEnviada));
    db::Connection outra;
    outra.open(base.params());
    bool recusado = false;
    const ResultadoRegistro r =
        registraEnvio(base.con(), soUm(LinhaEnvio::pagamento(12, 2)), kDia, [&](db::Transaction&) {
            // The transaction must not wait. The row is locked by the registration whose hook is
            // running on this same thread, so a waiting update would block the hook, and the lock
            // would never be released. With wait set to false the conflict comes back at once as
            // an FbError.
            db::Transaction tx(outra, {.wait = false});
            try {
                tx.execute(QStringLiteral(
                    "UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = 'N' WHERE PKEMP = 12 AND NUMSUB = 1"));
                tx.commit();
            } catch (const db::FbError&) {
                // The conflict is caught here since an exception that leaves the hook would roll
                // the registration back, and the test needs it to commit.
                recusado = true;
            }
        });
    ASSERT_TRUE(r.ok) << qPrintable(r.mensagem);
    EXPECT_TRUE(recusado) << "the documento fiscal was unlocked under a pagamento being registered";
    EXPECT_EQ(base.le(QStringLiteral("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE NUMSUB = 1")),
              QStringList{QStringLiteral("S")});
}

} // namespace
