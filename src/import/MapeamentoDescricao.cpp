// The mapping description of the import (see MapeamentoDescricao.h).
#include "import/MapeamentoDescricao.h"

#include "import/ArquivoImportacao.h"
#include "layouts/monthly/TiposContaCorrente.h"

#include <QHash>

#include <array>
#include <cstring>
#include <initializer_list>

namespace voxa::importacao {

namespace {

// Holds the import's mapping as compile-time tables and answers lookups on them. Type numbers
// become bits of a 64-bit mask, so one rule can serve several conta-corrente types. On the first
// rule lookup, indice() splits the names of the rules and files each one by record element, with
// the balances, or under the types of its mask; later lookups return references into that index.
// colunasDasTabelas() walks the same index to list the columns of the staging tables. Nothing
// changes once built, so the spans and references handed out stay valid while the program runs.
constexpr std::uint64_t tipos(std::initializer_list<int> numeros) {
    std::uint64_t m = 0;
    // Each number must lie in 0..63. The 64-bit one matters: an int shifted by 34 would overflow.
    // For {12, 18} the mask is 4096 + 262144 = 266240.
    for (const int n : numeros)
        m |= std::uint64_t{1} << n;
    return m;
}

// Both ends are included: intervalo(1, 3) sets bits 1, 2 and 3, giving 14. With `de` above `ate`
// the mask is empty.
constexpr std::uint64_t intervalo(int de, int ate) {
    std::uint64_t m = 0;
    for (int n = de; n <= ate; ++n)
        m |= std::uint64_t{1} << n;
    return m;
}

// Bits 0 and 13 stay clear, as no type has those numbers; a new type above 35 must be added here
// to get the shared balance columns.
constexpr std::uint64_t kTodos = intervalo(1, 12) | intervalo(14, 35);

// Groups of types that share elements.
constexpr std::uint64_t kComEntidade =
    intervalo(1, 6) | tipos({12, 18}) | intervalo(22, 25) | intervalo(30, 35);
// Together with kComEntidade this covers kTodos without overlap, so each type fills
// ENTIDADE_AUDESP from exactly one source: its ENTIDADE element or its GEN:ORGAO. A type put in
// both masks would have two rules competing for that column.
constexpr std::uint64_t kComOrgao =
    intervalo(7, 11) | intervalo(14, 17) | intervalo(19, 21) | intervalo(26, 29);
// The types of kComOrgao except 7, 8, 26 and 27, which have no rule for a commitment number.
constexpr std::uint64_t kComEmpenho =
    intervalo(9, 11) | intervalo(14, 17) | intervalo(19, 21) | tipos({28, 29});
// Contains all of kComFuncional, so a type with the functional classification also takes its
// resource source and application code.
constexpr std::uint64_t kComFonte = tipos({1, 5, 6, 7, 8, 9, 12, 18, 26, 27, 31, 33, 34, 35});
// Type 31 is the one here outside kComOrgao: it takes its entity from ENTIDADE.
constexpr std::uint64_t kComFuncional = tipos({7, 8, 9, 26, 27, 31});
// These types take TIPOCREDOR from an attribute. Their NUMEROCREDOR comes from three separate
// rules, for 9 and 19 to 21, for kComConvenio and for kComContrato, because the parent to exclude
// differs; a type added here needs a place in one of them too.
constexpr std::uint64_t kComCredor = tipos({9}) | intervalo(19, 25) | tipos({35});
// In these types GEN:NUMERO has two meanings: under NUMEROCONVENIO it is the agreement's number,
// anywhere else the creditor's. The SobPai and ForaDoPai rules must name the same parent to keep
// the two apart.
constexpr std::uint64_t kComConvenio = intervalo(22, 24);
// The same split as for agreements, with NUMEROCONTRATO as the parent that decides.
constexpr std::uint64_t kComContrato = tipos({25, 35});
// Both schedules carry a granting and a receiving organ, each in a column of its own, besides the
// ENTIDADE of the record.
constexpr std::uint64_t kCronograma = tipos({33, 34});

using enum Forma;
using enum Lugar;

// The arguments do not follow the field order of Regra: the column and form come before the place
// and parent, so that the usual rule can leave the last ones out. The mask is 0, hence no type
// ever matches a cadastro rule. Familia is written qualified because ContaCorrente is also a
// Forma.
constexpr Regra cad(const char* registro, const char* elemento, const char* coluna, Forma forma = Texto,
                    Lugar lugar = Qualquer, const char* pai = nullptr) {
    return {Familia::Cadastro, registro, 0, elemento, lugar, pai, coluna, forma};
}

// Neither record nor mask is needed, since the balances are a single kind; `coluna` names a field
// of the balance row, which need not be a column of the table.
constexpr Regra sal(const char* elemento, const char* coluna, Forma forma) {
    return {Familia::Saldo, nullptr, 0, elemento, Qualquer, nullptr, coluna, forma};
}

// `desde` is only carried along and not tested in the lookups: regrasDoTipo(8) returns the
// NUMEROATO and TIPOATO rules, marked 2014, for any exercise, and whoever applies the rules has to
// compare the year.
constexpr Regra cc(std::uint64_t t, const char* elemento, const char* coluna, Forma forma = Texto,
                   Lugar lugar = Qualquer, const char* pai = nullptr, int desde = 0) {
    return {Familia::ContaCorrente, nullptr, t, elemento, lugar, pai, coluna, forma, desde};
}

// These names are used both in kRegras and in kCadastros. The index finds them by exact text, so a
// record spelt differently in the two tables would get an empty rule list without any error.
constexpr const char* kApl = "CODIGOAPLICACAO";
constexpr const char* kBan = "DOMICILIOBANCARIO";
constexpr const char* kFor = "CREDORFORNECEDORDEVEDOR";
constexpr const char* kGen = "INSCRICAOGENERICA";
constexpr const char* kHis = "HISTORICOEMPENHO";
constexpr const char* kCtr = "CONTRATOINICIAL";
constexpr const char* kCnv = "CONVENIOINICIAL";
constexpr const char* kAdCnv = "TERMOSADITIVOSCONVENIO";
constexpr const char* kAdCtr = "TERMOSADITIVOSCONTRATO";

// clang-format off
constexpr std::array kRegras{
    // ---- Cadastros contábeis
    cad(kApl, "CODIGOAPLICACAOFIXO", "FIXO", FixoFundebN),
    cad(kApl, "CODIGOAPLICACAOVARIAVEL", "VARIAVEL"),
    cad(kApl, "CODIGOAPLICACAOFIXOFUNDEB", "FIXO", FixoFundebS),
    cad(kApl, "CODIGOAPLICACAOVARIAVELFUNDEB", "VARIAVEL"),
    cad(kApl, "NOMECODIGOAPLICACAO", "NOME"),
    cad(kApl, "OPERACAOCADASTRO", "OPERACAO"),

    cad(kBan, "CODIGOBANCO", "CODIGOBANCO"),
    cad(kBan, "CODIGOAGENCIA", "CODIGOAGENCIA"),
    cad(kBan, "DVCODIGOAGENCIA", "DVCODIGOAGENCIA"),
    cad(kBan, "NOMEAGENCIA", "NOMEAGENCIA"),
    cad(kBan, "CONTACORRENTE", "CONTACORRENTE"),
    cad(kBan, "DVCONTACORRENTE", "DVCONTACORRENTE"),
    cad(kBan, "TIPOCONTACORRENTE", "TIPOCONTACORRENTE"),
    cad(kBan, "NOMECONTACORRENTE", "NOMECONTACORRENTE"),
    cad(kBan, "CODIGOFONTERECURSOS", "CODFONTEREC"),
    cad(kBan, "CODIGOAPLICACAO", "CODIGOAPLICACAO"),
    cad(kBan, "OPERACAOCADASTRO", "OPERACAO"),

    cad(kFor, nullptr, "TIPO", Atributo),
    cad(kFor, "GEN:NUMERO", "NUMERO", Texto, SobPai, "GEN:CNPJ"),
    cad(kFor, "GEN:NUMERO", "NUMERO", Texto, SobPai, "GEN:CPF"),
    cad(kFor, "GEN:NUMERO", "NUMERO", Texto, SobPai, "GEN:IDENTIFICACAOESPECIAL"),
    cad(kFor, "GEN:NUMERO", "NUMERO", Texto, SobPai, "GEN:INSCRICAOGENERICA"),
    cad(kFor, "NOME", "NOME"),
    cad(kFor, "GEN:LOGRADOURO", "LOGRADOURO"),
    cad(kFor, "GEN:BAIRRO", "BAIRRO"),
    cad(kFor, "GEN:CIDADE", "CIDADE"),
    cad(kFor, "GEN:UF", "UF"),
    cad(kFor, "GEN:CEP", "CEP"),
    cad(kFor, "FORNECIMENTO", "FORNECIMENTO"),
    cad(kFor, "OPERACAOCADASTRO", "OPERACAO"),

    cad(kGen, nullptr, "TIPO", Atributo),
    cad(kGen, "GEN:NUMERO", "NUMERO"),
    cad(kGen, "NOME", "NOME"),
    cad(kGen, "OPERACAOCADASTRO", "OPERACAO"),

    cad(kHis, "GEN:NUMERO", "NUMERO", Texto, SobPai, "NUMEROEMPENHO"),
    cad(kHis, "GEN:ANO", "ANO", Texto, SobPai, "NUMEROEMPENHO"),
    cad(kHis, "GEN:NUMERO", "NUMEROCONTRATO", Texto, SobPai, "NUMEROCONTRATO"),
    cad(kHis, "GEN:ANO", "ANOCONTRATO", Texto, SobPai, "NUMEROCONTRATO"),
    cad(kHis, "UNIDADEORCAMENTARIA", "UO", Inteiro),
    cad(kHis, "UNIDADEEXECUTORA", "UE", Inteiro),
    cad(kHis, "HISTORICO", "HISTORICO"),
    cad(kHis, "OPERACAOCADASTRO", "OPERACAO"),

    cad(kCtr, nullptr, "TIPODOCUMENTO", Atributo),
    cad(kCtr, "GEN:NUMERO", "NUMEROCONTRATO", Texto, SobPai, "NUMERO"),
    cad(kCtr, "GEN:ANO", "ANOCONTRATO", Texto, SobPai, "NUMERO"),
    cad(kCtr, "GEN:NUMERO", "NUMERODOCUMENTO", Texto, SobPai, "GEN:CNPJ"),
    cad(kCtr, "GEN:NUMERO", "NUMERODOCUMENTO", Texto, SobPai, "GEN:CPF"),
    cad(kCtr, "GEN:NUMERO", "NUMERODOCUMENTO", Texto, SobPai, "GEN:IDENTIFICACAOESPECIAL"),
    cad(kCtr, "GEN:NUMERO", "NUMERODOCUMENTO", Texto, SobPai, "GEN:INSCRICAOGENERICA"),
    cad(kCtr, "NUMEROPROCESSONOORGAO", "NUMEROPROCESSOORGAO"),
    cad(kCtr, "TIPOCONTRATACAO", "TIPOCONTRATACAO"),
    cad(kCtr, "OBJETO", "OBJETO"),
    cad(kCtr, "DATAASSINATURA", "DATAASSINATURA"),
    cad(kCtr, "DATATERMINO", "DATATERMINO"),
    // The joint cadastros file writes the value of every staged contract.
    cad(kCtr, "VALORCONTRATOINICIAL", "VALCON", Dinheiro),
    cad(kCtr, "OPERACAOCADASTRO", "OPERACAO"),

    cad(kCnv, nullptr, "TIPODOCUMENTO", Atributo, SobPai, "IDENTIFICACAOFAVORECIDO"),
    cad(kCnv, "LEGISLACAO", "TIPOLEGISLACAO", Atributo),
    cad(kCnv, "GEN:NUMERO", "NUMEROCONVENIO", Texto, SobPai, "NUMERO"),
    cad(kCnv, "GEN:ANO", "ANOCONVENIO", Texto, SobPai, "NUMERO"),
    cad(kCnv, "GEN:NUMERO", "NUMERODOCUMENTO", Texto, ForaDoPai, "NUMERO"),
    cad(kCnv, "AUX:NUMERO", "NUMEROLEGISLACAO"),
    cad(kCnv, "TIPOCONVENIO", "TIPOCONVENIO"),
    cad(kCnv, "ORGAOCONCEDENTE", "ORGAOCONCEDENTE"),
    cad(kCnv, "FONTERECURSOS", "FONTERECURSO"),
    cad(kCnv, "CODIGOAPLICACAO", "CODIGOAPLICACAO"),
    cad(kCnv, "NUMEROPROCESSONOORGAO", "NUMEROPROCESSOORGAO"),
    cad(kCnv, "OBJETO", "OBJETO"),
    cad(kCnv, "DATAASSINATURA", "DATAASSINATURA"),
    // The end date goes to both columns the table has: the joint cadastros
    // file and the entity's resend file read DATATERMINIO.
    cad(kCnv, "DATATERMINO", "DATATERMINO"),
    cad(kCnv, "DATATERMINO", "DATATERMINIO"),
    cad(kCnv, "VALORCONVENIOINICIAL", "VALOR", Dinheiro),
    cad(kCnv, "OPERACAOCADASTRO", "OPERACAO"),

    // The amended contract's number and year go to NUMEROCONVENIO and
    // ANOCONVENIO in both tables of amendments.
    cad(kAdCnv, "NUMEROTERMO", "NUMEROTERMO"),
    cad(kAdCnv, "ANOEMISSAO", "ANOEMISSAO"),
    cad(kAdCnv, "GEN:NUMERO", "NUMEROCONVENIO"),
    cad(kAdCnv, "GEN:ANO", "ANOCONVENIO"),
    cad(kAdCnv, "DESCRICAOALTERACAO", "DESCRICAOALTERACAO", Corte255),
    cad(kAdCnv, "DATAASSINATURA", "DATAASSINATURA"),
    cad(kAdCnv, "VALORTERMOADITIVOCONVENIO", "VALOR", Dinheiro),
    cad(kAdCnv, "OPERACAOCADASTRO", "OPERACAO"),
    cad(kAdCtr, "NUMEROTERMO", "NUMEROTERMO"),
    cad(kAdCtr, "ANOEMISSAO", "ANOEMISSAO"),
    cad(kAdCtr, "GEN:NUMERO", "NUMEROCONVENIO"),
    cad(kAdCtr, "GEN:ANO", "ANOCONVENIO"),
    cad(kAdCtr, "DESCRICAOALTERACAO", "DESCRICAOALTERACAO", Corte255),
    cad(kAdCtr, "DATAASSINATURA", "DATAASSINATURA"),
    cad(kAdCtr, "VALORTERMOADITIVOCONTRATO", "VALOR", Dinheiro),
    cad(kAdCtr, "OPERACAOCADASTRO", "OPERACAO"),

    // ---- Monthly balances (fields of the balance row)
    sal("ENTIDADECTB", "ENTIDADEAUDESP", Inteiro),
    sal("CONTACONTABIL", "BALCO", Conta),
    sal("SALDOINICIAL", "SALDO_INICIAL", Dinheiro),
    sal("MOVIMENTOCREDITO", "CREDI", Dinheiro),
    sal("MOVIMENTODEBITO", "DEBIT", Dinheiro),
    sal("SALDOFINAL", "SALDO_FINAL", Dinheiro),
    sal("NATINICIAL", "NATI", Natureza),
    sal("NATFINAL", "NATF", Natureza),

    // ---- Contas correntes: the scheme every type shares
    cc(kTodos, "CONTACONTABIL", "CONTACONTABIL", ContaCorrente),
    cc(kComEntidade, "ENTIDADE", "ENTIDADE_AUDESP", Inteiro),
    cc(kTodos, "SALDOINICIAL", "SALDOINICIAL", Dinheiro),
    cc(kTodos, "NATINICIAL", "NATINICIAL", Natureza),
    cc(kTodos, "MOVIMENTOCREDITO", "MOVIMENTOCREDITO", Movimento),
    cc(kTodos, "MOVIMENTODEBITO", "MOVIMENTODEBITO", Movimento),
    cc(kTodos, "SALDOFINAL", "SALDOFINAL", Dinheiro),
    cc(kTodos, "NATFINAL", "NATFINAL", Natureza),

    // The budget entity (the organ gives ENTIDADE_AUDESP), its units and the
    // commitment number.
    cc(kComOrgao, "GEN:ORGAO", "ORGAO", Orgao),
    cc(kComOrgao, "GEN:UO", "UO", Inteiro),
    cc(kComOrgao, "GEN:UE", "UE", Inteiro),
    cc(kComEmpenho, "GEN:NUMERO", "NUMEROEMPENHO", Texto, SobPai, "NUMEROEMPENHO"),
    cc(kComEmpenho, "GEN:ANO", "ANOEMPENHO", Texto, SobPai, "NUMEROEMPENHO"),

    // Resources and the functional classification.
    cc(kComFonte, "FONTERECURSOS", "FONTERECURSOS"),
    cc(kComFonte, "CODIGOAPLICACAO", "CODIGOAPLICACAO", Aplicacao),
    cc(kComFuncional, "FUNCAO", "FUNCAO"),
    cc(kComFuncional, "SUBFUNCAO", "SUBFUNCAO"),
    cc(kComFuncional, "PROGRAMA", "PROGRAMA", QuatroDigitos),
    cc(kComFuncional, "ACAO", "ACAO"),
    cc(tipos({7, 8, 26}), "CLASSIFICACAOECONOMICADESPESA", "CLASSIFICACAO"),
    cc(tipos({9, 27}), "CLASSIFICACAODESPESA", "CLASSIFICACAO"),
    cc(tipos({4, 5, 18}), "CLASSIFICACAOECONOMICARECEITA", "CLASSIFICACAO", ClassificacaoR),
    cc(tipos({6}), "CLASSIFICACAOECONOMICARECEITA", "CLASSIFICACAO"),

    // The creditor: its identification's Tipo, and a number outside the
    // type's own number element.
    cc(kComCredor, nullptr, "TIPOCREDOR", Atributo),
    cc(tipos({9}) | intervalo(19, 21), "GEN:NUMERO", "NUMEROCREDOR", Texto, ForaDoPai, "NUMEROEMPENHO"),
    cc(kComConvenio, "GEN:NUMERO", "NUMEROCREDOR", Texto, ForaDoPai, "NUMEROCONVENIO"),
    cc(kComContrato, "GEN:NUMERO", "NUMEROCREDOR", Texto, ForaDoPai, "NUMEROCONTRATO"),
    cc(kComConvenio, "GEN:NUMERO", "NUMEROCONVENIO", Texto, SobPai, "NUMEROCONVENIO"),
    cc(kComConvenio, "GEN:ANO", "ANOCONVENIO", Texto, SobPai, "NUMEROCONVENIO"),
    cc(kComContrato, "GEN:NUMERO", "NUMEROCONTRATO", Texto, SobPai, "NUMEROCONTRATO"),
    cc(kComContrato, "GEN:ANO", "ANOCONTRATO", Texto, SobPai, "NUMEROCONTRATO"),

    // Type by type.
    cc(tipos({2}), "BANCO", "CODIGOBANCO"),
    cc(tipos({2}), "AGENCIA", "CODIGOAGENCIA"),
    cc(tipos({2}), "DVAGENCIA", "DVAGENCIA"),
    cc(tipos({2}), "CONTACORRENTE", "CONTACORRENTE"),
    cc(tipos({2}), "DVCONTACORRENTE", "DVCONTACORRENTE"),
    cc(tipos({3}), nullptr, "TIPO", Atributo),
    cc(tipos({3}), "GEN:NUMERO", "NUMERO"),
    cc(tipos({6}), "MES", "MESPREV", DoisDigitos),
    cc(tipos({8}), "DATAPUBLICACAOATO", "DATAPUBLICACAOATO"),
    cc(tipos({8}), "AUX:NUMERO", "NUMEROATO", Texto, Qualquer, nullptr, 2014),
    cc(tipos({8}), nullptr, "TIPOATO", Atributo, Qualquer, nullptr, 2014),
    cc(tipos({9}), "TIPOEMPENHO", "TIPOEMPENHO"),
    cc(tipos({9}), "REGIMEDESPESA", "REGIMEDESPESA"),
    cc(tipos({9}), "DESPESASEMLICITACAO", "DESPESASEMLICITACAO"),
    cc(tipos({9}), "AUX:CODIGOCOMLICITACAO", "DESPESACOMLICITACAO"),
    cc(tipos({9}), "AUX:NUMEROLICITACAO", "NUMEROLICITACAO"),
    cc(tipos({9, 26}), "DATAEMISSAO", "DATAEMISSAO"),
    cc(tipos({10}), "DATAEMISSAOREFORCO", "DATAEMISSAOREFORCO"),
    cc(tipos({11}), "DATAEMISSAOANULACAO", "DATAEMISSAOANULACAO"),
    cc(tipos({12}), "GRUPODESPESA", "GRUPODESPESA", Inteiro),
    cc(tipos({12}), "MES", "MESCRODES", Inteiro),
    cc(tipos({14}), "DATAVENCIMENTO", "DATAVENCIMENTO"),
    cc(tipos({15}), "DATAINSCRICAO", "DATAINSCRICAO"),
    cc(tipos({16, 19}), "DATAPAGAMENTO", "DATAPAGAMENTO"),
    cc(tipos({17}), "DATACANCELAMENTO", "DATACANCELAMENTO"),
    cc(tipos({18}), "MESDIA", "MESDIA"),
    cc(tipos({19}), "PERIODOAPLICACAO", "PERIODOAPLICACAO", Inteiro),
    cc(tipos({20}), "DATAPRESTACAOCONTAS", "DATAPRESTACAOCONTAS"),
    cc(tipos({21}), "DATADEVOLUCAO", "DATADEVOLUCAO"),
    cc(tipos({22}), "DATACONCESSAO", "DATACONCESSAO"),
    cc(tipos({23}), "DATARECEBIMENTO", "DATARECEBIMENTO"),
    cc(tipos({24}), "DATAQUITACAO", "DATAQUITACAO"),
    cc(tipos({26}), "NUMEROPROCESSONOORGAO", "NUMPROCORGAO"),
    cc(tipos({29}), "DATALIQUIDACAO", "DATALIQUIDACAO"),
    // The receiving or granting organ of types 30 and 32 is not the
    // record's entity: ENTIDADE_AUDESP comes from Entidade.
    cc(tipos({30, 32}), "ORGAO", "ORGAO", Inteiro),
    cc(kCronograma, "ORGAOCONCESSOR", "ORGAOCONCESSOR", Inteiro),
    cc(kCronograma, "ORGAORECEBEDOR", "ORGAORECEBEDOR", Inteiro),
    cc(tipos({33}), "MES", "MESCROTRANFIN", Inteiro),
    cc(tipos({34}), "MES", "MESCROTRANPREV", Inteiro),
    // Written as an integer (4), staged by the run with two digits ("04").
    cc(tipos({34}), "CODIGOCONTRIBUICAO", "CODIGOCONTRIBUICAO", DoisDigitosTexto),
    cc(tipos({34}), "EXERCICIOCOMPETENCIA", "EXERCICIOCOMPETENCIA"),
    cc(tipos({35}), "DATA", "DATA"),
};
// clang-format on

constexpr std::array<RegistroCadastro, 9> kCadastros{{
    {kApl, "ADP_CAD_APLICACAO", "Código de Aplicação..."},
    {kBan, "ADP_CAD_BANCARIO", "Domicilio Bancario..."},
    {kFor, "ADP_CAD_FORNECEDOR", "Credor/Fornecedor..."},
    {kGen, "ADP_CAD_GENERICA", "Inscrição Genérica..."},
    {kHis, "ADP_CAD_HISTORICO", "Histórico do Empenho..."},
    {kCtr, "ADP_CAD_CONTRATOINICIAL", "Contrato Inicial..."},
    {kCnv, "ADP_CAD_CONVENIOINICIAL", "Convênio Inicial..."},
    {kAdCtr, "ADP_CAD_ADCONTRATO", "Aditivo Contrato..."},
    {kAdCnv, "ADP_CAD_ADCONVENIO", "Aditivo Convênio..."},
}};

// A plain array of names is needed because registrosCadastro() hands out a span of pointers, which
// cannot pick one field out of kCadastros. It is derived at compile time and keeps the order of
// kCadastros, so moving an entry there also changes the deletion order.
constexpr auto kRegistrosCadastro = [] {
    std::array<const char*, kCadastros.size()> r{};
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = kCadastros[i].registro;
    return r;
}();

// The wait-window text of each conta-corrente type, by type number.
constexpr std::array<const char*, 36> kTextosDosTipos{
    nullptr,                             // 0
    "Disponib. Financeira...",           // 1
    nullptr,                             // 2: the text stays as it was
    "Credor/Fornecedor...",              // 3
    "Identif. Receitas...",              // 4
    "Receita Arrecadar...",              // 5
    "Prev. Rec. Orçamentária...",        // 6
    "Dotação Orçamentária...",           // 7
    "Alteração de Dotação...",           // 8
    "Emissão de Empenho...",             // 9
    "Reforço do Empenho...",             // 10
    "Anulação do Empenho...",            // 11
    "Cron.Desembolso Mensal...",         // 12
    nullptr,                             // 13: no such type
    "Vencimento de Empenho...",          // 14
    "Restos à Pagar...",                 // 15
    "Pagamento de Empenho...",           // 16
    "Cancelamento de Restos à Pagar...", // 17
    "Arrecadação Diária...",             // 18
    "Concessão de Adiantamentos...",     // 19
    "Utiliz.Adiantamento...",            // 20
    "Devolução de Adiantamento...",      // 21
    "Concessão Convênios...",            // 22
    "Recebimento Convênios...",          // 23
    "Quitação Convênios...",             // 24
    "Contratos...",                      // 25
    "Pré-Empenho...",                    // 26
    "Dotação Utilizada...",              // 27
    "Empenho Emitido...",                // 28
    "Liquidação Empenho...",             // 29
    "Orgão Recebedor...",                // 30
    "Transf. Previdênciaria...",         // 31
    "Orgão Concessor...",                // 32
    "Cron. Transf. Financeira...",       // 33
    "Cron. Transf. Previdênciaria...",   // 34
    "Antec.Rec.Orçamentária...",         // 35
};

// Whether `escrito` is `nome` followed by `sufixo`, without regard to case.
bool comSufixo(const xmlChar* escrito, const char* nome, const char* sufixo) {
    // Length of the fixed part; what follows it in `escrito` is compared apart.
    const std::size_t n = std::strlen(nome);
    // The null test must come first, as the pointer is advanced below. A name shorter than `nome`
    // already differs here.
    if (!escrito || xmlStrncasecmp(escrito, reinterpret_cast<const xmlChar*>(nome), static_cast<int>(n)) != 0)
        return false;
    // The first n characters matched, so escrito + n is still inside the string, at worst on its
    // terminator. The whole remainder has to equal the suffix: "_14" passes, "_145" does not.
    return mesmoNome(escrito + n, sufixo);
}

// Splits the names once, so that matching an element does not parse them again. The result keeps
// the address of `r`, which must therefore be an entry of kRegras and not a temporary. For the
// commitment number of HISTORICOEMPENHO, "GEN:NUMERO" under "NUMEROEMPENHO" becomes NUMERO in
// Generico with the parent NUMEROEMPENHO in Registro.
RegraPronta pronta(const Regra& r) {
    return {&r, nomeQualificado(r.elemento), nomeQualificado(r.pai), QString::fromLatin1(r.coluna)};
}

// The rules grouped by the key each lookup has at hand, built once from kRegras and read-only
// afterwards.
struct Indice {
    // Keyed by the upper-case record element, compared with regard to case.
    QHash<QString, RegrasDoRegistro> cadastros;
    RegrasDoRegistro saldos;
    // Keyed by type number; a rule shared by several types is repeated under each.
    QHash<int, RegrasDoRegistro> tipos;
    // Stays empty: it gives the lookups something lasting to refer to when a key is unknown.
    RegrasDoRegistro vazio;

    // Appending keeps the order of kRegras within each group, so rules for the same element or
    // column are met in the order they are written there.
    Indice() {
        for (const Regra& r : kRegras) {
            switch (r.familia) {
            case Familia::Cadastro:
                cadastros[QString::fromLatin1(r.registro)].append(pronta(r));
                break;
            case Familia::Saldo:
                saldos.append(pronta(r));
                break;
            case Familia::ContaCorrente:
                // Tries every bit a mask can hold except 0. The contract number rule, with bits 25
                // and 35, is filed twice, under 25 and under 35.
                for (int t = 1; t < 64; ++t)
                    if (temTipo(r.tipos, t)) this->tipos[t].append(pronta(r));
                break;
            }
        }
    }
};

const Indice& indice() {
    // Built on the first call; the language guarantees a single construction even when threads
    // arrive together. Since kRegras is constant data, the moment of that call does not matter.
    static const Indice i;
    return i;
}

} // namespace

// The span looks at static storage, so callers may keep it.
std::span<const Regra> regrasDeMapeamento() {
    return kRegras;
}

// A null name gives an empty local name in the record's own namespace, which stands for any
// element, or for no parent condition when it comes from `pai`. The prefixes are matched in upper
// case only.
NomeQualificado nomeQualificado(const char* nome) {
    NomeQualificado n;
    if (!nome) return n;
    // The text without a prefix is kept whole as the local name: "HISTORICO" stays in Registro.
    QString s = QString::fromLatin1(nome);
    if (s.startsWith(QLatin1String("GEN:"))) {
        n.espaco = Espaco::Generico;
        // Drops the four characters of "GEN:", colon included, leaving "NUMERO" from "GEN:NUMERO".
        s.remove(0, 4);
    } else if (s.startsWith(QLatin1String("AUX:"))) {
        n.espaco = Espaco::Auxiliar;
        s.remove(0, 4);
    }
    n.local = s;
    return n;
}

std::span<const char* const> registrosCadastro() {
    return kRegistrosCadastro;
}

// Needs the name in upper case, as registrosCadastro() gives it; a name read from a file goes
// through cadastroDoElemento() instead.
QString tabelaCadastro(const QString& registro) {
    for (const RegistroCadastro& c : kCadastros)
        if (registro == QLatin1String(c.registro)) return QString::fromLatin1(c.tabela);
    return {};
}

// The pointer returned refers to an entry of kCadastros, so the caller does not own it and may
// keep it.
const RegistroCadastro* cadastroDoElemento(const xmlChar* nome) {
    for (const RegistroCadastro& c : kCadastros)
        if (mesmoNome(nome, c.registro)) return &c;
    return nullptr;
}

// Tries each type's element name bare and then with the closing suffix; the first type that fits
// wins. The same type is returned either way, so the caller cannot tell from the result which form
// the file used.
const TipoContaCorrente* tipoDoElemento(const xmlChar* nome) {
    for (const TipoContaCorrente& t : tiposContaCorrente())
        if (mesmoNome(nome, t.marcador) || comSufixo(nome, t.marcador, "_14")) return &t;
    return nullptr;
}

const char* textoEsperaDoTipo(int tipo) {
    // The bounds are tested before indexing, so 0, negatives and 36 or more give nullptr; so do 2
    // and 13, whose entries are null. The table must keep a slot for every number, or the later
    // texts would shift to the wrong types.
    return tipo > 0 && tipo < static_cast<int>(kTextosDosTipos.size()) ? kTextosDosTipos[tipo] : nullptr;
}

// An unknown record, or one not in upper case, gets an empty list and not an error.
const RegrasDoRegistro& regrasDoCadastro(const QString& registro) {
    // Looks up without inserting and yields the stored list itself, so the reference returned does
    // not point to a temporary copy.
    const auto it = indice().cadastros.constFind(registro);
    return it == indice().cadastros.constEnd() ? indice().vazio : *it;
}

const RegrasDoRegistro& regrasDoSaldo() {
    return indice().saldos;
}

// Numbers without rules, such as 0, 13 or 36, give the empty list.
const RegrasDoRegistro& regrasDoTipo(int tipo) {
    const auto it = indice().tipos.constFind(tipo);
    return it == indice().tipos.constEnd() ? indice().vazio : *it;
}

// Lists the cadastro tables first, then the balance table, then one table per type in the order of
// tiposContaCorrente(). Rules with a starting year are counted whatever the exercise, so these are
// the columns that may be filled, not those a given load fills.
std::vector<ColunasDaTabela> colunasDasTabelas() {
    // Adds a rule's column and those its form fills besides. CODIGOAPLICACAO shows both: the first
    // FIXO rule adds FIXO and FUNDEB, the second adds nothing, and with VARIAVEL, NOME and
    // OPERACAO the table ends with five columns after its five keys.
    const auto acrescenta = [](QStringList& colunas, const Regra& r) {
        const QString c = QString::fromLatin1(r.coluna);
        // Several rules may fill one column, as the four parents of a creditor's NUMERO do, and a
        // column must be listed once.
        if (!colunas.contains(c)) colunas << c;
        // FUNDEB has no rule of its own: the form sets it, so it would be missing if only `coluna`
        // were read. A new form that fills a second column needs a case here as well.
        if ((r.forma == Forma::FixoFundebN || r.forma == Forma::FixoFundebS) &&
            !colunas.contains(QStringLiteral("FUNDEB")))
            colunas << QStringLiteral("FUNDEB");
        // The previous account is likewise known only from the form; as that rule covers kTodos,
        // each type's table gets the column.
        if (r.forma == Forma::ContaCorrente && !colunas.contains(QStringLiteral("CONTA_ANTERIOR")))
            colunas << QStringLiteral("CONTA_ANTERIOR");
    };
    // Every list but that of the balances starts with these. ENTIDADE_AUDESP is among them, which
    // is why the copy made by the Orgao form needs no case above.
    const QStringList chaves = {QStringLiteral("ENTIDADE_VOXA"), QStringLiteral("ENTIDADE_AUDESP"),
                                QStringLiteral("MES"), QStringLiteral("EXERC"), QStringLiteral("CODIGO")};
    std::vector<ColunasDaTabela> r;
    for (const char* registro : kRegistrosCadastro) {
        ColunasDaTabela t{tabelaCadastro(QString::fromLatin1(registro)), chaves};
        for (const RegraPronta& p : regrasDoCadastro(QString::fromLatin1(registro)))
            acrescenta(t.colunas, *p.regra);
        r.push_back(std::move(t));
    }
    // The balance columns come from their own list and not from the sal() rules, whose
    // ENTIDADEAUDESP, NATI and NATF are row fields absent from it. A new balance rule therefore
    // adds no column until colunasDoSaldo() has it.
    r.push_back({QStringLiteral("CONPLA_TCE_MES"), colunasDoSaldo()});
    for (const TipoContaCorrente& tipo : tiposContaCorrente()) {
        // Each table starts from its own copy of the keys, so what one type adds does not reach
        // the next.
        ColunasDaTabela t{tipo.tabelaTexto(), chaves};
        for (const RegraPronta& p : regrasDoTipo(tipo.numero))
            acrescenta(t.colunas, *p.regra);
        r.push_back(std::move(t));
    }
    return r;
}

// DEBIT stands before CREDI, while the balance rules name the credit first, so values put in by
// position must follow this list. MES and UG have no rule among the balance ones.
const QStringList& colunasDoSaldo() {
    static const QStringList c = {QStringLiteral("MES"),        QStringLiteral("UG"),
                                  QStringLiteral("BALCO"),      QStringLiteral("SALDO_INICIAL"),
                                  QStringLiteral("DEBIT"),      QStringLiteral("CREDI"),
                                  QStringLiteral("SALDO_FINAL")};
    return c;
}

} // namespace voxa::importacao
