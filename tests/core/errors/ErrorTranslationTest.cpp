// The exception handler's translations: every Firebird code of the table,
// every dataset-layer message rule, and the other categories.
#include "core/errors/ErrorTranslation.h"
#include "core/db/Firebird.h"
#include "core/errors/ErrorMessages.h"
#include "core/errors/Exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

using namespace voxa;

namespace {

// A status vector as Firebird gives it: isc_arg_gds (1), code, ..., isc_arg_end (0).
std::vector<std::intptr_t> statusOf(std::initializer_list<std::intptr_t> codes) {
    std::vector<std::intptr_t> v;
    // Each code gets its own tag, so {335544336, 335544451} becomes 1, 335544336, 1, 335544451, 0.
    for (auto c : codes) {
        v.push_back(1);
        v.push_back(c);
    }
    // The end mark is what tells a reader of the vector where to stop. An empty list gives a
    // vector holding only this 0.
    v.push_back(0);
    return v;
}

// Builds a server error whose leading code and status vector agree, since the leading code is
// taken from the same list. The SQL code is -901 in each error built here, so it cannot be what
// tells these cases apart.
db::FbError fbError(const QString& message, std::initializer_list<std::intptr_t> codes) {
    // An empty list has no first element to read, so the code becomes 0.
    const std::intptr_t first = codes.size() ? *codes.begin() : 0;
    return db::FbError(message, -901, first, statusOf(codes));
}

// Takes the path of a caught exception, through an exception_ptr. The pointer holds a copy made
// with the static type E, so pass the concrete type: a reference to a base class would lose the
// derived part and with it the category.
template <class E> ErrorTranslation translate(const E& e) {
    return translateException(std::make_exception_ptr(e));
}

// withMessage marks the texts that end with the server's own message. For 335544402 the expected
// text is "Internal ERROR. " plus "server says no".
struct CodeCase {
    long long code;
    QString text;
    bool withMessage;
};

// Matches none of the message rules, so what is shown depends on the code. It is also easy to spot
// in a text that should not carry it.
const QString kServerMessage = QStringLiteral("server says no");

} // namespace

// Checks each code twice: by asking the table directly, and by throwing an error that carries the
// code. The two results differ for five connection and login codes.
TEST(FirebirdCodeTable, EveryCodeHasItsText) {
    // The texts are compared character by character, including their spelling, their \r breaks and
    // the trailing blanks that separate them from an appended message.
    const std::vector<CodeCase> cases = {
        {335544321, u"Expressão numérica inválida ou string truncada. Contate Suporte"_qs, false},
        {335544324, u"Endereço inválido para o Banco de dados. Conexão não está Ativa"_qs, true},
        {335544346, u"Tabelas de Sistema Corrompidas"_qs, false},
        {335544363, u"Operação inválida. Transação inválida ou Nula. Reinicie o Computador "_qs, false},
        {335544375,
         u"O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo"_qs,
         false},
        {335544402, u"Internal ERROR. "_qs, true},
        {335544415, u"Internal ERROR. "_qs, true},
        {335544404,
         u"Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate o suporte técnico."_qs,
         false},
        {335544451,
         u"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro Usuário"_qs,
         false},
        {335544466,
         u"Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos"_qs,
         false},
        {335544472, u"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador"_qs,
         true},
        {335544517, u"Exceção encontrata no banco de dados. "_qs, true},
        {335544531, u"Voce não pode entrar com um Registro NULO."_qs, false},
        {335544665, u"Chave Primária já existente. Regitro não pode ser duplicado"_qs, false},
        {335544676, u"Falta de Memória no Servidor Interbase"_qs, false},
        {335544706, u"O Nome do Servidor não foi Encontrado "_qs, true},
        {335544721, u"O servidor de rede selecionado no SetupServer não foi encontrado "_qs, true},
        {335544722, u"Erro na Conexão de Rede Local "_qs, true},
        {335544726, u"Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"_qs, false},
        {335544741,
         u"Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade selecionada ou tente mais tarde."_qs,
         false},
        {335544751, u"O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido"_qs,
         false},
        {335544753, u"Usuário Já Existente no Interbase"_qs, false},
        {335544754, u"Erro Adicionando Usuário"_qs, false},
        {335544755, u"Erro Modificando dados do Usuário"_qs, false},
        {335544756, u"Erro deletando Usuário do Servidor Interbase"_qs, false},
    };
    for (const auto& c : cases) {
        // Names the code in a failure report, since the rows share the same checks.
        SCOPED_TRACE(c.code);
        const QString expected = c.withMessage ? c.text + kServerMessage : c.text;
        const ErrorTranslation direct = translateFirebirdError(c.code, kServerMessage);
        // Stops here if there is no box, because the next lines dereference it.
        ASSERT_TRUE(direct.box);
        EXPECT_EQ(direct.category, 1);
        EXPECT_EQ(direct.box->title, u"Atenção"_qs);
        EXPECT_EQ(direct.box->kind, DialogKind::Information);
        EXPECT_EQ(direct.box->text, expected);
        // The same through the handler's translation of a thrown error, but
        // a refused login or connection carries no English text of the
        // server's, and a lost connection is said as every window says it.
        const ErrorTranslation thrown =
            translate(fbError(kServerMessage, {static_cast<std::intptr_t>(c.code)}));
        ASSERT_TRUE(thrown.box);
        // These three codes have withMessage set, so the direct call above appends "server says
        // no" while the thrown error must show the bare text. The next branch covers two codes
        // whose table text is replaced altogether by msg::kConexaoPerdida.
        if (c.code == 335544472 || c.code == 335544721 || c.code == 335544722)
            EXPECT_EQ(thrown.box->text, c.text);
        else if (c.code == 335544726 || c.code == 335544741)
            EXPECT_EQ(thrown.box->text, msg::kConexaoPerdida);
        else
            EXPECT_EQ(thrown.box->text, expected);
    }
}

// For a code without a text, the box carries both the server's message and the number, so the user
// has something to report.
TEST(FirebirdCodeTable, UnknownCodeShowsCodeAndServerMessage) {
    // A code outside the table used to show nothing at all.
    const ErrorTranslation t = translateFirebirdError(335544558, u"violation of CHECK constraint"_qs);
    ASSERT_TRUE(t.box);
    EXPECT_EQ(
        t.box->text,
        u"O seguinte erro ocorreu...\rErro:violation of CHECK constraint\rCódigo do erro: 335544558"_qs);
    EXPECT_EQ(t.action, ErrorAction::Show);

    // The same through a thrown error. Only the presence of message and code is required here, not
    // the exact layout.
    const ErrorTranslation thrown = translate(fbError(u"arithmetic overflow"_qs, {335544779}));
    ASSERT_TRUE(thrown.box);
    EXPECT_TRUE(thrown.box->text.contains(u"arithmetic overflow"_qs));
    EXPECT_TRUE(thrown.box->text.contains(u"335544779"_qs));
}

// The search for a text does not stop at the first code. 335544336 has none, so 335544451 supplies
// it, and the English message does not appear in the box.
TEST(FirebirdCodeTable, LaterCodeOfTheVectorWithATextIsUsed) {
    // A deadlock: isc_deadlock first, then isc_update_conflict, which has a text.
    const auto e =
        fbError(u"deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 42"_qs,
                {335544336, 335544451, 335544878});
    const ErrorTranslation t = translate(e);
    ASSERT_TRUE(t.box);
    EXPECT_EQ(
        t.box->text,
        u"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro Usuário"_qs);
    // The work was rolled back; the user may try again (the program goes on).
    EXPECT_EQ(t.action, ErrorAction::Retry);
}

// 335544345 is not among the codes listed in EveryCodeHasItsText, yet it must give a box and
// Retry. The test leaves the wording open.
TEST(FirebirdCodeTable, LockConflictIsRetry) {
    const ErrorTranslation t = translate(fbError(u"lock conflict on no wait transaction"_qs, {335544345}));
    ASSERT_TRUE(t.box);
    EXPECT_EQ(t.action, ErrorAction::Retry);
}

namespace {

// The defaults are the usual outcome, so a row spells out kind or action only where it differs:
// Warning for the plain key violation, Reconnect for the network failure.
struct MessageCase {
    QString message;
    QString title;
    QString text;
    DialogKind kind = DialogKind::Information;
    ErrorAction action = ErrorAction::Show;
};

// The four advice texts look alike but are not interchangeable: each belongs to one rule and
// differs in its ending. A closes the missing field, B the changed field type, C the unknown table
// and D the unknown column. Even the blank at the end of C is part of the comparison.
const QString kAdviceA =
    u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\"."_qs;
const QString kAdviceB =
    u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"."_qs;
const QString kAdviceC =
    u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo atualizador automático. "_qs;
const QString kAdviceD =
    u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via internet\"."_qs;
// Shared by the missing field, unknown table and unknown column texts. The changed field type has
// its own wording, which leads to the correction menu instead.
const QString kComo =
    u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!"_qs;

} // namespace

// Each message goes in as a DatasetError. The parts that vary are cut out of it: from "CdsX: Field
// 'NOME' not found" the text takes NOME as the field and CdsX, the part before the colon, as the
// table.
TEST(DatasetMessages, EachRuleGivesItsText) {
    // Begins with the same words as the bare "Key violation" but must reach another rule. The bare
    // message gives a Warning with a fixed text, the longer one an Information box that repeats
    // the whole message. A test on the beginning alone would mix them up.
    const QString keyViolationLong = u"Key violation.\nProblem: duplicate code 12"_qs;
    // In the range rows, 150 with the range 0 to 100 becomes <150%>, <0> and <100%>: the value and
    // the upper bound get a percent sign, the lower bound does not. Signs and decimals survive, as
    // in -1 and 99.5. PercConsumo and PercPerda are replaced by readable names, while Custo is
    // shown as it is. The last row matches no rule and comes back unchanged.
    const std::vector<MessageCase> cases = {
        {u"CdsX: Field 'NOME' not found"_qs, u"ERRO DE ESTRUTURA"_qs,
         u"O Campo \"NOME\" não foi encontrado na tabela CdsX!! \rAtualize a estrutura dos arquivos!!!\r"_qs +
             kComo + u"\r\r"_qs + kAdviceA},
        {u"QrY: Field 'VALOR' is not of the expected type"_qs, u"ERRO DE ESTRUTURA"_qs,
         u"O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da Estrutura\"!!!\r\r"_qs +
             kAdviceB},
        {u"Key violation"_qs, u"Atenção"_qs,
         u"Não foi possível inserir este Registro. Violação de Chave!!"_qs, DialogKind::Warning},
        {u"Master has detail records. Cannot delete or modify."_qs, u"Atenção"_qs,
         u"Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e tente novamente..."_qs},
        {u"'31/02/2024' is not a valid date"_qs, u"Atenção"_qs, u"Data inválida, favor redigitá-la."_qs},
        {u"Field 'X' must have a value"_qs, u"Atenção"_qs, u"O Campo 'X' deve ser preenchido!!"_qs},
        {u"Record locked by another user. Table: DESPES"_qs, u"Atenção"_qs,
         u"Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais tarde."_qs},
        {u"Record/Key deleted"_qs, u"Atenção"_qs, u"Este registro foi excluído por outro usuário!!"_qs},
        {u"Field value required. Field: CODIGO"_qs, u"Atenção"_qs,
         u"O Campo CODIGO deve ser preenchido!!"_qs},
        {u"Cannot perform this operation on a closed dataset"_qs, u"Atenção"_qs,
         u"Um Arquivo utilizado por esta janela não está Aberto!!"_qs},
        {u"There is no default printer currently selected"_qs, u"Atenção"_qs,
         u"ATENÇÃO! Não existe impressora instala ou definida como padrão."_qs},
        {u"Table does not exist. File: FUNDOS.DB"_qs, u"Atenção"_qs,
         u"O Arquivo não existe. -> FUNDOS.DB"_qs},
        {u"CdsFundo: Dataset not in edit or insert mode"_qs, u"Atenção"_qs,
         u"O Arquivo não está em modo edição ou inserção!!"_qs},
        {u"Cannot focus a disabled or invisible window"_qs, u"Atenção"_qs,
         u"Não é possível focar uma janela invisível ou inexistente!!"_qs},
        {u"Cannot perform this operation on an empty dataset"_qs, u"Atenção"_qs,
         u"Operação inválida em uma tabela vazia!!"_qs},
        {u"Circular datalinks are not allowed"_qs, u"Atenção"_qs, u"Ocorreu um Circular Datalink!!"_qs},
        {u"'1,2,3' is not a valid floating point value"_qs, u"Atenção"_qs,
         u"Número inválido favor redigitá-lo!"_qs},
        {keyViolationLong, u"Atenção"_qs,
         u"Violação de chave primária! Código já existe! Verifique! \r"_qs + keyViolationLong},
        {u"Invalid input value.  Use escape key to abandon changes"_qs, u"Atenção"_qs,
         u"Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior"_qs},
        {u"150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"_qs, u"Atenção"_qs,
         u"O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  <0>  e  <100%>"_qs},
        {u"-5 is not a valid value for field 'PercPerda'. The allowed range is -1 to 99.5"_qs, u"Atenção"_qs,
         u"O Valor Informado de: <-5%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar entre  <-1>  e  <99.5%>"_qs},
        {u"7 is not a valid value for field 'Custo'. The allowed range is 1 to 5"_qs, u"Atenção"_qs,
         u"O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Custo>  deve estar entre  <1>  e  <5%>"_qs},
        {u"Unable to complete network request to host \"srv\""_qs, u"Atenção"_qs,
         u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\""_qs,
         DialogKind::Information, ErrorAction::Reconnect},
        {u"Something else entirely"_qs, u"Atenção"_qs, u"Something else entirely"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const ErrorTranslation t = translate(DatasetError(c.message));
        // Category 2 holds for all rows, including the network failure, which differs only in its
        // text and action.
        EXPECT_EQ(t.category, 2);
        ASSERT_TRUE(t.box);
        EXPECT_EQ(t.box->title, c.title);
        EXPECT_EQ(t.box->text, c.text);
        EXPECT_EQ(t.box->kind, c.kind);
        // The handler acts on this value after the box, so a row with the right text but the wrong
        // action would still change what the program does.
        EXPECT_EQ(t.action, c.action);
    }
}

// With no message there is nothing to tell the user, so the box is absent rather than empty.
// Callers must test for it before reading it.
TEST(DatasetMessages, EmptyMessageShowsNothing) {
    const ErrorTranslation t = translate(DatasetError(QString()));
    EXPECT_FALSE(t.box);
}

TEST(DatasetMessages, LayerErrorWithoutFirebirdCodeIsADatasetError) {
    // Built from a message alone, with no code or status vector. It therefore takes the dataset
    // rules and gets the same title as the matching DatasetError.
    const ErrorTranslation t = translate(db::FbError(u"CdsX: Field 'NOME' not found"_qs));
    EXPECT_EQ(t.category, 2);
    ASSERT_TRUE(t.box);
    EXPECT_EQ(t.box->title, u"ERRO DE ESTRUTURA"_qs);
}

TEST(OtherCategories, ConversionInternalAndServerMessages) {
    // Fixed opening of the conversion errors. The exception's own message follows directly, with
    // no separator added.
    const QString conv =
        u"Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro Ocorreu:"_qs;
    // Fixed opening of the internal faults, which already ends in two line breaks before the
    // message.
    const QString fault =
        u"Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o módulo que você está operando\r e contate seu representante...\r\r"_qs;

    // The helper puts the offending input in quotes, so 20x7 reads '20x7' in the box.
    auto t = translate(notAnIntegerError(u"20x7"_qs));
    EXPECT_EQ(t.category, 3);
    EXPECT_EQ(t.box->text, conv + u"'20x7' is not a valid integer value"_qs);
    // std::invalid_argument derives from std::logic_error, which is category 4 below. The narrower
    // type has to be recognised first, or a failed number conversion would be reported as an
    // internal fault.
    t = translate(std::invalid_argument("stoi"));
    EXPECT_EQ(t.category, 3);
    EXPECT_EQ(t.box->text, conv + u"stoi"_qs);

    // An internal fault is reported, not swallowed (with or without a debugger).
    t = translate(std::logic_error("null pointer"));
    EXPECT_EQ(t.category, 4);
    ASSERT_TRUE(t.box);
    EXPECT_EQ(t.box->text, fault + u"null pointer"_qs);
    EXPECT_EQ(t.box->kind, DialogKind::Error);
    // A thrown int is not a std::exception and has no what() to append, so only the opening of the
    // text can be checked.
    t = translateException(std::make_exception_ptr(42));
    EXPECT_EQ(t.category, 4);
    ASSERT_TRUE(t.box);
    EXPECT_TRUE(t.box->text.startsWith(fault));

    // Other standard exceptions land in category 5, where the message is shown behind a general
    // heading.
    t = translate(std::runtime_error("disk full"));
    EXPECT_EQ(t.category, 5);
    EXPECT_EQ(t.box->text, u"O seguinte erro ocorreu...\rErro:disk full"_qs);
}

TEST(OtherCategories, StructureErrorsOfTheServer) {
    // Firebird's own wording, as the data-access layer reports it.
    const auto table =
        fbError(u"Dynamic SQL Error\nSQL error code = -204\nTable unknown\nFUNDOS\nAt line 1, column 15"_qs,
                {335544569, 335544436, 335544580});
    // None of the three codes has a text in the table above, so the words decide: the line after
    // "Table unknown" is the table name, FUNDOS. The lines before and after it are left out of the
    // box.
    auto t = translate(table);
    EXPECT_EQ(t.category, 5);
    ASSERT_TRUE(t.box);
    EXPECT_EQ(t.box->title, u"ERRO DE ESTRUTURA"_qs);
    EXPECT_EQ(
        t.box->text,
        u"A Tabela \"FUNDOS\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r"_qs +
            kComo + u"\r\r"_qs + kAdviceC);
    // The message form that begins with the words themselves.
    t = translate(std::runtime_error("Table unknown\nCONPLA_X"));
    // Here nothing precedes the words, no line follows the name and the exception carries no
    // Firebird code, so the rule may rely on none of these.
    EXPECT_TRUE(t.box->text.startsWith(u"A Tabela \"CONPLA_X\""_qs));
    // The engine's form, every line after the first with a '-' that is not
    // part of the name.
    t = translate(
        fbError(u"Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-FUNDOS\n-At line 1"_qs,
                {335544569, 335544436, 335544580}));
    // Checking up to the word after the closing quote proves both ends of the name: neither the
    // leading '-' nor any of the following line got in. The streamed text shows the actual box if
    // the check fails.
    EXPECT_TRUE(t.box->text.startsWith(u"A Tabela \"FUNDOS\" não"_qs)) << t.box->text.toStdString();
    t = translate(
        fbError(u"Dynamic SQL Error\n-SQL error code = -206\n-Column unknown\n-A.NOVO\n-At line 1"_qs,
                {335544569, 335544436, 335544578}));
    // Only the '-' at the start of the line goes. The qualifier stays, so the name reads A.NOVO,
    // not NOVO.
    EXPECT_TRUE(t.box->text.startsWith(u"O Campo \"A.NOVO\" não"_qs)) << t.box->text.toStdString();

    const auto column =
        fbError(u"Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nA.NOVO\nAt line 1, column 8"_qs,
                {335544569, 335544436, 335544578});
    t = translate(column);
    // The message names the column but no table apart from the qualifier, so the sentence has
    // nothing between "na tabela" and the exclamation marks. The dataset rule for a missing field
    // does fill that place.
    EXPECT_EQ(
        t.box->text,
        u"O Campo \"A.NOVO\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"_qs +
            kComo + u"\r\r"_qs + kAdviceD);
}

// The same code 335544721 gives category 1 with its direct table lookup. Here the message speaks
// of a failed network request, and that moves the error to category 5 with a reconnect.
TEST(OtherCategories, ConnectionFailureAsksForReconnect) {
    // Also when the code has a text of its own: the connection texts win,
    // and the cause is said in Portuguese, not in the client library's
    // English.
    const auto e =
        fbError(u"Unable to complete network request to host \"srv\".\nFailed to establish a connection."_qs,
                {335544721, 335544870});
    const ErrorTranslation t = translate(e);
    EXPECT_EQ(t.category, 5);
    ASSERT_TRUE(t.box);
    // The cause is taken from the code table with an empty server message, so nothing in English
    // is appended. The dereference relies on 335544721 having an entry.
    EXPECT_EQ(t.box->text, u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!\r"_qs + *firebirdCodeText(335544721, {}));
    // This action is what makes the handler call the reconnect function once the box has been
    // shown.
    EXPECT_EQ(t.action, ErrorAction::Reconnect);
}

TEST(OtherCategories, AppErrorShownAsItIsAndAbortedIsSilent) {
    // An AppError already carries a text meant for the user, so no heading is put in front of it.
    auto t = translate(AppError(u"Não é possível criar o diretório: /x"_qs));
    ASSERT_TRUE(t.box);
    EXPECT_EQ(t.box->text, u"Não é possível criar o diretório: /x"_qs);
    // Aborted stands for an operation given up quietly. Its action is None rather than Show, so
    // there is neither a box nor anything to do afterwards.
    t = translate(Aborted());
    EXPECT_FALSE(t.box);
    EXPECT_EQ(t.action, ErrorAction::None);
    // An empty exception_ptr must be caught before any rethrow, because std::rethrow_exception on
    // a null pointer is undefined.
    EXPECT_FALSE(translateException(nullptr).box);
}

// Accented letters keep their case, so ç and ã stay small among capitals. The expected texts of
// the constraint tests are built with this function and depend on exactly this result.
TEST(UpperAscii, OnlyLettersAToZ) {
    EXPECT_EQ(upperAscii(u"Operação não permitida"_qs), u"OPERAçãO NãO PERMITIDA"_qs);
}
