// The Portuguese texts of the error translation, in one place. "\r" is the
// line break of a message box (the dialog service turns it into a new line).
// Texts that embed a name or the original message are kept as the pieces
// around it; the translation code joins them.
#pragma once

#include <QString>
#include <vector>

namespace voxa::msg {

// The line break inside the boxes' texts.
inline constexpr QChar kCR = QLatin1Char('\r');

// Captions.
inline const QString kAtencao = QStringLiteral("Atenção");
inline const QString kErro = QStringLiteral("Erro");
inline const QString kErroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

// Structure errors (missing field, table, column) and the advice that ends them.
inline const QString kAtualizeEstrutura = QStringLiteral("Atualize a estrutura dos arquivos!!!");
inline const QString kComoAtualizar =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
inline const QString kEntreCorrecao = QStringLiteral(
    "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da "
    "Estrutura\"!!!");
inline const QString kAdviceA = QStringLiteral(
    "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
    "\"ATUALIZADOR AUTOMÁTICO\".");
inline const QString kAdviceB =
    QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\".");
inline const QString kAdviceC = QStringLiteral(
    "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
    "atualizador automático. ");
inline const QString kAdviceD = QStringLiteral(
    "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" através do "
    "módulo \"atualizador automático via internet\".");

// "O Campo \"" + field + "\" não foi encontrado na tabela " + dataset + "!! "
inline const QString kCampoNaoEncontrado1 = QStringLiteral("O Campo \"");
inline const QString kCampoNaoEncontrado2 = QStringLiteral("\" não foi encontrado na tabela ");
inline const QString kCampoNaoEncontrado3 = QStringLiteral("!! ");
// "O Tipo do Campo \"" + field + "\" foi modificado !!  "
inline const QString kTipoCampo1 = QStringLiteral("O Tipo do Campo \"");
inline const QString kTipoCampo2 = QStringLiteral("\" foi modificado !!  ");
// "A Tabela \"" + name + "\" não foi encontrada no banco de dados !! "
inline const QString kTabela1 = QStringLiteral("A Tabela \"");
inline const QString kTabela2 = QStringLiteral("\" não foi encontrada no banco de dados !! ");
// "O Campo \"" + name + "\" não foi encontrado na tabela !! "
inline const QString kColuna1 = QStringLiteral("O Campo \"");
inline const QString kColuna2 = QStringLiteral("\" não foi encontrado na tabela !! ");

// Dataset-layer messages, tried in this order; the first rule whose pattern
// matches decides. `text` is the whole box text for Fixed rules and the part
// before the extracted name or the message for the others.
enum class MatchKind {
    Exactly,       // the message equals the pattern
    Contains,      // the message contains the pattern
    UpperContains, // the upper-cased message contains the pattern
    FieldAndUpper, // the message contains "Field" and its upper case the pattern
};
enum class DatasetRule {
    Fixed,              // the text alone
    FieldNotFound,      // structure error naming the field and the dataset
    FieldTypeChanged,   // structure error naming the field
    MustHaveValue,      // text + field text (from the 7th character) + kCampoObrigatorio2
    FieldValueRequired, // text + field text (after "Field: ") + kCampoObrigatorio2
    TableDoesNotExist,  // text + name (after "File: ")
    AppendMessage,      // text + the message
    RangeError,         // the allowed-range box
    ConnectionFailure,  // text + the message, then a reconnect
};
enum class BoxIcon { Information, Warning };
struct DatasetMessageRule {
    MatchKind match;
    QString pattern;
    DatasetRule rule;
    QString text;
    BoxIcon icon = BoxIcon::Information;
};
const std::vector<DatasetMessageRule>& datasetMessageRules();

// "O Campo " + field text + " deve ser preenchido!!"
inline const QString kCampoObrigatorio1 = QStringLiteral("O Campo ");
inline const QString kCampoObrigatorio2 = QStringLiteral(" deve ser preenchido!!");
// The range error: "O Valor Informado de: <" + V + "%> é Inválido!!  O Valor do Campo  <" + F +
// ">  deve estar entre  <" + MIN + ">  e  <" + MAX + "%>"
inline const QString kFaixa1 = QStringLiteral("O Valor Informado de: <");
inline const QString kFaixa2 = QStringLiteral("%> é Inválido!!  O Valor do Campo  <");
inline const QString kFaixa3 = QStringLiteral(">  deve estar entre  <");
inline const QString kFaixa4 = QStringLiteral(">  e  <");
inline const QString kFaixa5 = QStringLiteral("%>");
inline const QString kPercConsumo = QStringLiteral("Percentual de Consumo");
inline const QString kPercPerda = QStringLiteral("Percentual da Perda");

// Connection failures: + message.
inline const QString kFalhaConexao = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
// Conversion errors: + message.
inline const QString kConversao = QStringLiteral(
    "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte "
    "Erro Ocorreu:");
// Internal faults of the program (access violation and the like): + message.
inline const QString kViolacaoMemoria = QStringLiteral(
    "Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o módulo que você "
    "está operando\r e contate seu representante...\r\r");
// Any other error: + message.
inline const QString kErroGenerico = QStringLiteral("O seguinte erro ocorreu...\rErro:");
// A Firebird code that has no text of its own: kErroGenerico + message + this + code.
inline const QString kCodigoDoErro = QStringLiteral("\rCódigo do erro: ");

// Firebird status codes and their texts; withMessage appends the server's
// own message.
struct FirebirdCodeText {
    long long code;
    QString text;
    bool withMessage = false;
};
const std::vector<FirebirdCodeText>& firebirdCodeTexts();

// Constraint errors of the update handlers.
inline const QString kDetalhamento = QStringLiteral(
    "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\rConforme parametrizado, o "
    "sistema está controlando o saldo financeiro do desconto pelo Detalhamento da Ficha de Receita. "
    "\r\rVerifique se existe Detalhamento da Conta Corrente igual o Detalhamento da Ficha de Receita. "
    "\r\rOBS: Esta verificação ocorre independente do Detalhamento da Conta Corrente possuir data de "
    "encerramento. \r\rDescrição do problema: \r");
// A deadlock: the operation is rolled back and the user may try again (the
// program goes on).
inline const QString kDeadlock = QStringLiteral(
    "Ocorreram Problemas e a operação foi cancelada!\r\rTente novamente! Se persistir o problema entre em "
    "contato com seu representante ou suporte técnico, informando o problema abaixo.\r\rDescrição do "
    "problema: \r");
// What a deadlock is, in the user's words, before the server's own text.
inline const QString kCausaDeadlock = QStringLiteral(
    "Outra estação ou programa alterava os mesmos registros ao mesmo tempo (conflito de atualização).\r");
inline const QString kValorMenorAnulado = QStringLiteral(
    "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma "
    "anulação! \rA Operação será cancelada.\r\r Checagem:");
inline const QString kChaveEstrangeira = QStringLiteral(
    "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
    "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:");
inline const QString kChaveUnica = QStringLiteral(
    "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
inline const QString kPreenchimentoObrigatorio =
    QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor");
inline const QString kCampoNaoEncontradoTabdef = QStringLiteral(
    "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
    "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:");
inline const QString kBancoBloqueado1 = QStringLiteral(
    "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será "
    "cancelada.\r\rUsuário responsável pelo bloqueio: ");
inline const QString kBancoBloqueado2 = QStringLiteral("Mensagem do usuário: ");
inline const QString kBancoBloqueado3 = QStringLiteral("Erro:");
// Database failures in the user's words (MensagemDoErro.h).
inline const QString kConflito = QStringLiteral(
    "Outra estação gravou os mesmos registros ao mesmo tempo (conflito de atualização no banco de dados). "
    "Nada foi registrado; ");
inline const QString kRepitaOperacao = QStringLiteral("repita a operação.");
inline const QString kGereOMesNovamente = QStringLiteral("gere o mês novamente.");
inline const QString kConexaoPerdida = QStringLiteral(
    "A conexão com o banco de dados foi perdida (o servidor foi parado ou a rede caiu). O trabalho em "
    "andamento foi desfeito e nada dele foi gravado.");
// A commit sent whose answer never came (the connection lost on the way).
// It promises nothing: a window's write adds what its window does about it
// (gui/AguardeExecucao.h, GravacaoDaExecucao::alteracao).
inline const QString kGravacaoIncerta = QStringLiteral(
    "A conexão com o banco de dados caiu enquanto a alteração era gravada: a alteração pode ter sido "
    "gravada ou não.");
// The same for a commit whose transaction said what it records ("%1", the
// object of "o programa gravava"), and for one given up while the server
// did not answer it (MensagemDoErro.h, textoDaGravacaoIncerta).
inline const QString kGravacaoIncertaDe = QStringLiteral(
    "A conexão com o banco de dados caiu enquanto o programa gravava %1: essa gravação pode ter sido feita "
    "ou não.");
inline const QString kGravacaoAbandonadaDe = QStringLiteral(
    "O servidor de banco de dados não respondeu enquanto o programa gravava %1, e a execução foi "
    "abandonada: essa gravação pode ter sido feita ou não.");
// What stands of a run that had recorded "%1" (say, "os códigos do TCE dos
// indicadores das metas") before it was given up or cancelled: its boxes
// say it beside how it ended.
inline const QString kContinuaGravado = QStringLiteral("O que ela já tinha gravado continua gravado: %1.");
inline const QString kConexaoRecusada = QStringLiteral(
    "Não foi possível conectar ao servidor de banco de dados: ele recusou a conexão ou não foi alcançado "
    "pela rede. Nada foi gravado; verifique o servidor e tente novamente.");
inline const QString kDiscoCheio = QStringLiteral(
    "O disco do banco de dados está cheio: nada foi gravado. Libere espaço e repita a operação.");
inline const QString kSemPermissaoBanco = QStringLiteral(
    "O banco de dados recusou a operação por falta de permissão (do usuário do servidor ou do arquivo).");
inline const QString kTextoLongo =
    QStringLiteral("Um texto é maior do que o campo do banco de dados que deveria guardá-lo.");
inline const QString kOcorreramProblemas = QStringLiteral("Ocorreram Problemas...\r");

} // namespace voxa::msg
