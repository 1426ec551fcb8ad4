// The two message tables of the error translation: dataset-layer messages
// with a fixed Portuguese text, and the Firebird status codes.
#include "core/errors/ErrorMessages.h"

#include "core/base/Causas.h"

namespace voxa::msg {

// Supplies the two lookup tables that turn dataset-layer messages and Firebird status codes into
// Portuguese texts. The first is an ordered list of rules, each pairing a way to match the message
// with a way to build the box; the second is keyed by number and says whether the server's own
// message follows the text. Each table is built on the first call of its function and then handed
// out by const reference, so callers share one copy that they cannot change.
const std::vector<DatasetMessageRule>& datasetMessageRules() {
    using enum MatchKind;
    using enum DatasetRule;
    // Order matters where patterns overlap: the message "Key violation" alone meets the Exactly
    // rule and gets the fixed warning, while a longer message containing it falls through to the
    // later Contains rule, which appends the message. Putting the Contains rule first would hide
    // the other. Patterns for UpperContains and FieldAndUpper must be written in capitals, since
    // they are compared with upper-cased text. An empty text marks a rule whose box is put
    // together from other pieces, and a rule that names no icon gets Information.
    static const std::vector<DatasetMessageRule> table = {
        {FieldAndUpper, QStringLiteral("NOT FOUND"), FieldNotFound, {}},
        {FieldAndUpper, QStringLiteral("IS NOT OF THE EXPECTED TYPE"), FieldTypeChanged, {}},
        {Exactly, QStringLiteral("Key violation"), Fixed,
         QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), BoxIcon::Warning},
        {Exactly, QStringLiteral("Master has detail records. Cannot delete or modify."), Fixed,
         QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                        "cadastro(s).\r\rVerifique e tente novamente...")},
        {Contains, QStringLiteral("a valid date"), Fixed,
         QStringLiteral("Data inválida, favor redigitá-la.")},
        {Contains, QStringLiteral("must have a value"), MustHaveValue, kCampoObrigatorio1},
        {Contains, QStringLiteral("Record locked by another user"), Fixed,
         QStringLiteral(
             "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, "
             "ou tente mais tarde.")},
        {Exactly, QStringLiteral("Record/Key deleted"), Fixed,
         QStringLiteral("Este registro foi excluído por outro usuário!!")},
        {Contains, QStringLiteral("Field value required"), FieldValueRequired, kCampoObrigatorio1},
        {Exactly, QStringLiteral("Cannot perform this operation on a closed dataset"), Fixed,
         QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!")},
        {Contains, QStringLiteral("There is no default printer currently selected"), Fixed,
         QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão.")},
        {Contains, QStringLiteral("Table does not exist"), TableDoesNotExist,
         QStringLiteral("O Arquivo não existe. -> ")},
        {Contains, QStringLiteral("Dataset not in edit or insert mode"), Fixed,
         QStringLiteral("O Arquivo não está em modo edição ou inserção!!")},
        {Contains, QStringLiteral("Cannot focus a disable"), Fixed,
         QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!")},
        {Contains, QStringLiteral("empty dataset"), Fixed,
         QStringLiteral("Operação inválida em uma tabela vazia!!")},
        {Contains, QStringLiteral("Circular datalinks are not"), Fixed,
         QStringLiteral("Ocorreu um Circular Datalink!!")},
        {Contains, QStringLiteral("is not a valid floating point"), Fixed,
         QStringLiteral("Número inválido favor redigitá-lo!")},
        {Contains, QStringLiteral("Key violation"), AppendMessage,
         QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r")},
        {Contains, QStringLiteral("Invalid input value."), Fixed,
         QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                        "conteúdo anterior")},
        {Contains, QStringLiteral("is not a valid value for field"), RangeError, {}},
        {UpperContains, QStringLiteral("UNABLE TO COMPLETE"), ConnectionFailure, kFalhaConexao},
    };
    // The table is a function static, so the reference stays valid after the call and later calls
    // return the same table.
    return table;
}

// Pairs each status code with its text. The codes are unique but not sorted (335544415 stands
// before 335544404), so a lookup has to compare them one by one; a binary search could miss
// entries. A new code can go anywhere, as long as it is not already present.
const std::vector<FirebirdCodeText>& firebirdCodeTexts() {
    // The third value is withMessage, false when left out. Where it is true the text is only a
    // beginning, which is why "Internal ERROR. " ends in a blank: the server's message comes right
    // after it. Codes 335544402 and 335544415 share that text, so only the appended message tells
    // the user which fault occurred.
    static const std::vector<FirebirdCodeText> table = {
        {335544321, QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte")},
        {335544324, QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa"), true},
        {335544346, QStringLiteral("Tabelas de Sistema Corrompidas")},
        {335544363, QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ")},
        {335544375,
         QStringLiteral(
             "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não "
             "foi instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do "
             "Interbase Server não está sendo ativado na inicalização do Windows\rdigite "
             "CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo")},
        {335544402, QStringLiteral("Internal ERROR. "), true},
        {335544415, QStringLiteral("Internal ERROR. "), true},
        {335544404, QStringLiteral("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está "
                                   "operando e contate o suporte técnico.")},
        {335544451, QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode "
                                   "estar sendo atualizado por outro Usuário")},
        {335544466, QStringLiteral("Este registro não pode ser excluído porque\rExistem outros que dependem "
                                   "dele e que não foram excluídos")},
        {335544472, causa::AcessoNegado, true},
        {335544517, QStringLiteral("Exceção encontrata no banco de dados. "), true},
        {335544531, QStringLiteral("Voce não pode entrar com um Registro NULO.")},
        {335544665, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado")},
        {335544676, QStringLiteral("Falta de Memória no Servidor Interbase")},
        {335544706, QStringLiteral("O Nome do Servidor não foi Encontrado "), true},
        {335544721, QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado "),
         true},
        {335544722, QStringLiteral("Erro na Conexão de Rede Local "), true},
        {335544726, QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede")},
        {335544741,
         QStringLiteral("Base de Dados está fora do ar. Favor entrar\rem contato com o responsável "
                        "pela rede na \rlocalidade selecionada ou tente mais tarde.")},
        {335544751,
         QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido")},
        {335544753, QStringLiteral("Usuário Já Existente no Interbase")},
        {335544754, QStringLiteral("Erro Adicionando Usuário")},
        {335544755, QStringLiteral("Erro Modificando dados do Usuário")},
        {335544756, QStringLiteral("Erro deletando Usuário do Servidor Interbase")},
    };
    return table;
}

} // namespace voxa::msg
