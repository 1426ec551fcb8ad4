// Types 22, 23 and 24, ConcessaoConvenios, RecebimentoConvenios and
// QuitacaoConvenios: the balances of the convênios granted, received and
// settled, by convênio (number and year), creditor and the date of the
// concession, receipt or settlement. One model; the three differ in their
// texts, their date column and the order of the creditor checks.
#include "monthly/contascorrentes/Credor.h"
#include "monthly/contascorrentes/TextosCC.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

namespace convenios {

// What tells the three types apart.
struct Convenio {
    // The three constants below are filled by position, and most fields are const char*, so two
    // swapped texts would still compile. A new field must be put at the same place in each
    // constant.
    int numero;
    const char* tagErro;
    const char* legenda;
    const char* prefixoLinha; // "(22)CONCESSÃOCONVENIOS - ERRO: "
    const char* prefixoSaldo; // "CONCESSÃOCONVENIOS(22): "
    const char* cabeca;       // head of the inverted-nature and not-found lines
    const char* gravacao;     // the apply's failure line
    // Becomes the staged column at position eData, the one column name in which the three types
    // differ.
    const char* colunaData;   // DATACONCESSAO
    const char* rotuloData;   // ", DATA CONCESSÃO: "
    // Converted with fromLatin1, so it must stay plain ASCII; the prefix and the date label are
    // converted from UTF-8 and may carry accents.
    const char* elementoData; // DataConcessao
    const char* rotuloVazio;  // required-detail label of DATA_XML
    const char* itemConselho; // menu item of the advice; null: none
    // Changes the order of the checks but not the staged row: the values land in the same slots
    // either way.
    bool tipoAntesDoNumero;   // FORN_TIPO checked before FORN_IDENT
    // Null for types 22 and 24; descricao copies the pointer without looking at it.
    const char* solucaoDetalhamento;
};

const Convenio kConcessao{
    22,
    "(22)CONCESSAOCONVENIO",
    "(22)ConcessaoConvenios",
    "(22)CONCESSÃOCONVENIOS - ERRO: ",
    "CONCESSÃOCONVENIOS(22): ",
    "CONCESSÃOCONVENIOS(22): CONVÊNIO >= NUMERO: ",
    "CONCESSAOCONVENIOS(22): ERRO AO GRAVAR A TABELA DE CONCESSÃO DE CONVÊNIOS (ADP_CCR_CONCESSAOCONVENIO)!",
    "DATACONCESSAO",
    ", DATA CONCESSÃO: ",
    "DataConcessao",
    "Data da Concessão",
    "CONVÊNIOS CONCEDIDOS",
    true,
    nullptr};

// The one constant of the three with a solucaoDetalhamento. Its lines are separated by a lone \r,
// which belongs to the text.
const Convenio kRecebimento{
    23, "(23)RECEBIMENTOCONVENIO", "(23)RecebimentoConvenios", "(23)RECEBIMENTOCONVÊNIOS - ERRO: ",
    "RECEBIMENTOCONVENIOS(23): ", "RECEBIMENTOCONVENIOS(23): CONVÊNIO >= NUMERO: ",
    "RECEBIMENTOCONVENIOS(23): ERRO AO GRAVAR A TABELA DE RECEBIMENTO DE CONVENIOS (ADP_CCR_RECEBCONVENIO)!",
    "DATARECEBIMENTO", ", DATA RECEBIMENTO: ", "DataRecebimento", "Data do Recebimento",
    "CONVÊNIOS RECEBIDOS", false,
    // The wording users know, first word cut short included.
    "SOLUÇÃO: NTRE NO MÓDULO DIÁRIO AUDESP, CLIQUE NO MENU \"LANÇAMENTO FINAL\", \r"
    "EM SEGUIDA NA OPÇÃO \"AJUSTE DE DETALHAMENTO NO 13º <TODOS>\" \r"
    "E EFETUE OS ACERTOS"};

// The null itemConselho makes descricao choose semConselho, so this type gives no menu advice for
// inverted balances.
const Convenio kQuitacao{
    24,
    "(24)QUITACAOCONVENIO",
    "(24)QuitacaoConvenios",
    "(24)QUITAÇÃOCONVÊNIOS - ERRO: ",
    "QUITACAOCONVENIO(24): ",
    "QUITACAOCONVENIO(24): CONVÊNIO >= NUMERO: ",
    "QUITACAOCONVENIO(24): ERRO AO GRAVAR A TABELA DE QUITAÇÃO DE CONVENIOS (ADP_CCR_QUITACAOCONVENIO)!",
    "DATAQUITACAO",
    ", DATA QUITAÇÃO: ",
    "DataQuitacao",
    "Data da Quitação",
    nullptr,
    false,
    nullptr};

// Diário key: BALCO, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, DATA_XML.
// Staged: TIPOCREDOR, NUMEROCREDOR, NUMEROCONVENIO, ANOCONVENIO, the date,
// CONTACONTABIL.
enum Chave { kBalco, kNumConv, kAnoConv, kFornTipo, kFornIdent, kData };
// Indexes the staged row and must match colunasEstagio. The type precedes the number here, and the
// date sits between year and account, which makes six columns.
enum Estagio { eTipo, eNumeroCredor, eNumero, eAno, eData, eConta };

// Three of the lambdas stored in the result capture c by reference and run long after this
// function has returned. The argument must therefore outlive the description, as the namespace
// constants do; a temporary would leave dangling references.
DescricaoTipo descricao(const Convenio& c) {
    DescricaoTipo d;
    d.numero = c.numero;
    d.tagErro = c.tagErro;
    d.legenda = c.legenda;
    d.prefixoLinha = c.prefixoLinha;
    d.prefixoSaldo = c.prefixoSaldo;
    d.mensagemGravacao = c.gravacao;
    d.chaveDiario = {"BALCO", "NUMCONV", "ANO_CONV", "FORN_TIPO", "FORN_IDENT", "DATA_XML"};
    d.colunasEstagio = {"TIPOCREDOR",  "NUMEROCREDOR", "NUMEROCONVENIO",
                        "ANOCONVENIO", c.colunaData,   "CONTACONTABIL"};
    d.colunaConta = eConta;
    d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                      {"UG", "Unidade Gestora"},
                      {"DATA_XML", c.rotuloVazio},
                      {"FORN_TIPO", "Tipo do Fornecedor"},
                      {"FORN_IDENT", "Número do Fornecedor"},
                      {"NUMCONV", "Número do Convênio"},
                      {"ANO_CONV", "Ano do Convênio"}};
    d.ordemMensagens = {{"DATA_XML", c.rotuloVazio},
                        {"NUMCONV", "Número do Convênio"},
                        {"ANO_CONV", "Ano do Convênio"},
                        {"FORN_TIPO", "Tipo do Fornecedor"},
                        {"FORN_IDENT", "Número do Fornecedor"},
                        {"BALCO", "Código do Plano de Contas"},
                        {"UG", "Unidade Gestora"}};
    d.brancoNaTagObrigatorias = false;
    d.solucaoDetalhamento = c.solucaoDetalhamento;

    // Turns one Diário key into one staged row. It fills each slot even when a check fails, so a
    // single row can report several missing values.
    d.preparaLinha = [&c](const QStringList& chave, VerificacaoLinha& v) {
        const QString prefixo = QString::fromUtf8(c.prefixoLinha);
        QStringList s(6);
        // With both creditor fields empty, type 22 checks FORN_TIPO first, and types 23 and 24
        // check FORN_IDENT first.
        if (c.tipoAntesDoNumero) {
            s[eTipo] = tipoCredorEstagio(chave.value(kFornTipo), prefixo, v);
            s[eNumeroCredor] = valorObrigatorio(chave.value(kFornIdent), prefixo, "FORN_IDENT", v);
        } else {
            s[eNumeroCredor] = valorObrigatorio(chave.value(kFornIdent), prefixo, "FORN_IDENT", v);
            s[eTipo] = tipoCredorEstagio(chave.value(kFornTipo), prefixo, v);
        }
        s[eNumero] = valorObrigatorio(chave.value(kNumConv), prefixo, "NUMCONV", v);
        s[eAno] = valorObrigatorio(chave.value(kAnoConv), prefixo, "ANO_CONV", v);
        // The date is staged as valorObrigatorio returns it, with no conversion here; daily
        // collection, by contrast, parses and reformats its date.
        s[eData] = valorObrigatorio(chave.value(kData), prefixo, "DATA_XML", v);
        // The account is copied as read and trimmed when the item is written.
        s[eConta] = chave.value(kBalco);
        return s;
    };
    // The label of the date brings its own comma and colon, so the parts join without further
    // separators: "15/2024, TIPO DE CREDOR: 1, NÚMERO DO CREDOR: 123, DATA CONCESSÃO: 2024-03-05,
    // ...".
    d.textoChave = [&c](const QString& entidade, const QStringList& s) {
        return s.value(eNumero) + QLatin1Char('/') + s.value(eAno) + QStringLiteral(", TIPO DE CREDOR: ") +
               s.value(eTipo) + QStringLiteral(", NÚMERO DO CREDOR: ") + s.value(eNumeroCredor) +
               QString::fromUtf8(c.rotuloData) + s.value(eData) + QStringLiteral(", CONTA CONTABIL: ") +
               s.value(eConta) + QStringLiteral(", ENTIDADE VOXA: ") + entidade;
    };
    // Captures nothing, because the wording is the same for the three types: the date is simply
    // "DATA", whichever event it belongs to. The values are those of the Diário key, trimmed for
    // display.
    d.linhaDetalhe = [](const QString& entidade, const QStringList& k, const QString& saldo) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
               k.value(kBalco).trimmed() + QStringLiteral("; CONVÊNIO: ") + k.value(kNumConv).trimmed() +
               QStringLiteral("; ANO: ") + k.value(kAnoConv).trimmed() + QStringLiteral("; TIPO FORNEC.: ") +
               k.value(kFornTipo).trimmed() + QStringLiteral("; FORNEC.: ") + k.value(kFornIdent).trimmed() +
               QStringLiteral("; DATA: ") + k.value(kData).trimmed() + QStringLiteral(" == SALDO: ") + saldo;
    };
    // Writes the row as staged and raises no error, hence the unnamed last parameter. Number and
    // year are nested in NumeroConvenio; the date's element name is what varies by type.
    d.escreveItem = [&c](SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha&) {
        s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
        escreveCredor(s, l.valores.value(eTipo), l.valores.value(eNumeroCredor));
        s.abre(QStringLiteral("NumeroConvenio"));
        s.valor(QStringLiteral("gen:Numero"), l.valores.value(eNumero));
        s.valor(QStringLiteral("gen:Ano"), l.valores.value(eAno));
        s.fecha();
        s.valor(QString::fromLatin1(c.elementoData), l.valores.value(eData));
        s.valor(QStringLiteral("ContaContabil"), l.valores.value(eConta).trimmed());
    };
    // cabeca ends in "NUMERO: " just like the last text, since textoChave continues both with the
    // bare number and year.
    defineMensagensSaldo(d, c.cabeca, c.prefixoSaldo, "PARA O CONVÊNIO >= NUMERO: ");
    // The null test comes first, so conselhoSaldos is called with a real menu item in types 22 and
    // 23 and not at all in type 24.
    d.conselhoInversao = c.itemConselho ? conselhoSaldos(c.itemConselho) : semConselho;
    return d;
}

} // namespace convenios

// Built on first use and kept. Its lambdas refer to kConcessao, which is made of literals alone
// and so exists before any code can call this function.
const DescricaoTipo& tipoConcessaoConvenios() {
    static const DescricaoTipo t = convenios::descricao(convenios::kConcessao);
    return t;
}

const DescricaoTipo& tipoRecebimentoConvenios() {
    static const DescricaoTipo t = convenios::descricao(convenios::kRecebimento);
    return t;
}

const DescricaoTipo& tipoQuitacaoConvenios() {
    static const DescricaoTipo t = convenios::descricao(convenios::kQuitacao);
    return t;
}

} // namespace voxa::monthly::contascorrentes
