// Types 19, 20 and 21: advances granted (adiantamentos concedidos), and what
// becomes of them, used (rendering of accounts) or returned. One description
// builder: the key is the budget entity, the commitment the advance was paid
// under, the creditor, the event's date and the account; type 19 also keys
// on the application period. Types 20 and 21 check the creditor's kind
// before its number, type 19 the other way round.
#include "monthly/contascorrentes/Tipos.h"

#include "monthly/contascorrentes/Credor.h"
#include "monthly/contascorrentes/Orcamento.h"

#include <array>

namespace voxa::monthly::contascorrentes {

namespace adiantamentos {

// One row of differences between the three types. The functions below take a row and branch on its
// three flags; everything else that varies is a text or a column name read from here, so a change
// in wording belongs in the table and not in the functions.
struct Adiantamento {
    int numero;
    const char* tagErro;
    const char* legenda;
    const char* prefixoLinha;
    const char* prefixoUnidades; // the budget and executing unit messages
    // Both names stand for the diário's DATA_XML: colunaData is the staged column that receives
    // it, elementoData the element it is written under.
    const char* colunaData;
    const char* elementoData;
    const char* rotuloData;      // step 1
    const char* rotuloDataChave; // the balance reports
    bool periodo;                // keys on AD_PERIODO (PeriodoAplicacao)
    bool tipoAntesDoNumero;      // the creditor's kind checked (and staged) before its number
    bool credorNaLinhaDetalhe;   // the closing-detail line names the creditor
    MensagensSaldo mensagens;
    const char* mensagemGravacao;
};

// The lambdas made by descreve() keep references to these rows, so the table must outlive the
// descriptions; static storage sees to that. The order of the rows is free, since tipoAdiantamento
// looks a type up by its number.
const Adiantamento kAdiantamentos[] = {
    {.numero = 19,
     .tagErro = "(19)CONCESSAOADIANTAMENTO",
     .legenda = "(19)ConcessaoAdiantamento",
     .prefixoLinha = "(19)CONCESSÃOADIANTAMENTO - ERRO: ",
     .prefixoUnidades = "(19)CONCESSÃOADIANTAMENTO - ERRO: ",
     .colunaData = "DATAPAGAMENTO",
     .elementoData = "DataPagamento",
     .rotuloData = "Data da Concessão",
     .rotuloDataChave = ", DATA DE PAGAMENTO: ",
     .periodo = true,
     .tipoAntesDoNumero = false,
     .credorNaLinhaDetalhe = true,
     .mensagens = {"CONCESSAOADIANTAMENTO(19): EMPENHO >= NUMERO: ",
                   "CONCESSAOADIANTAMENTO(19): EMPENHO >= NUMERO: ",
                   "CONCESSAOADIANTAMENTO(19): SALDO DO XML ANTERIOR (", "PARA O EMPENHO >= NUMERO: "},
     .mensagemGravacao = "CONCESSAOADIANTAMENTO(19): ERRO AO GRAVAR A TABELA DE CONCESSÃO DE ADIANTAMENTO "
                         "(ADP_CCR_CONCADIANTAMENTO)!"},
    {.numero = 20,
     .tagErro = "(20)ADIANTAMENTOUTILIZADO",
     .legenda = "(20)UtilizadoAdiantamento",
     .prefixoLinha = "(20)ADIANTAMENTOUTILIZADO - ERRO: ",
     .prefixoUnidades = "(20)ADIANTAMENTOUTILIZADO  - ERRO: ", // two blanks before the hyphen
     .colunaData = "DATAPRESTACAOCONTAS",
     .elementoData = "DataPrestacaoContas",
     .rotuloData = "Data da Prestação",
     .rotuloDataChave = ", DATA DA PRESTAÇÃO: ",
     .periodo = false,
     .tipoAntesDoNumero = true,
     .credorNaLinhaDetalhe = false,
     .mensagens = {"ADIANTAMENTOUTILIZADO(20): EMPENHO >= NUMERO: ",
                   "ADIANTAMENTOUTILIZADO(20): EMPENHO >= NUMERO: ",
                   "ADIANTAMENTOUTILIZADO(20): SALDO DO XML ANTERIOR (", "PARA O EMPENHO >= NUMERO: "},
     .mensagemGravacao = "ADIANTAMENTOUTILIZADO(20): ERRO AO GRAVAR A TABELA DE ADIANTAMENTO UTILIZADO "
                         "(ADP_CCR_UTILADIANTAMENTO)!"},
    {.numero = 21,
     .tagErro = "(21)DEVOLUCAOADIANTAMENTO",
     .legenda = "(21)DevolucaoAdiantamentos",
     .prefixoLinha = "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: ",
     .prefixoUnidades = "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: ",
     .colunaData = "DATADEVOLUCAO",
     .elementoData = "DataDevolucao",
     .rotuloData = "Data da Devolução",
     .rotuloDataChave = ", DATA DA DEVOLUÇÃO: ",
     .periodo = false,
     .tipoAntesDoNumero = true,
     .credorNaLinhaDetalhe = true,
     // The inverted-nature report opens a parenthesis it does not close.
     .mensagens = {"DEVOLUCAOADIANTAMENTOS(21): AGRUPAMENTO (NÚMERO DO EMPENHO : ",
                   "DEVOLUCAOADIANTAMENTOS(21): EMPENHO >= NUMERO: ",
                   "DEVOLUCAOADIANTAMENTOS(21): SALDO DO XML ANTERIOR (", "PARA O EMPENHO >= NUMERO: "},
     .mensagemGravacao = "DEVOLUCAOADIANTAMENTOS(21): ERRO AO GRAVAR A TABELA DE DEVOLUÇÃO DE ADIANTAMENTOS "
                         "(ADP_CCR_DEVOLADIANTAMENTO)!"},
};

// Diário key: NDOC, ANO_DOC, ORGAO, UO, UE, FORN_TIPO, FORN_IDENT, DATA_XML,
// [AD_PERIODO,] BALCO.
enum { cNdoc, cAno, cOrgao, cUo, cUe, cTipo, cIdent, cData, cPeriodo };

// Where each value sits among the staged columns.
struct Estagio {
    // The -1 marks a type without a period column, so `periodo` may be used as an index only under
    // a.periodo.
    int periodo = -1, data, tipo, ident, conta;
};

// The braces follow the field order of Estagio (periodo, data, tipo, ident, conta), not the column
// order. For type 19 the creditor's number is staged at 7 and its kind at 8, hence "8, 7". These
// positions must agree with colunasEstagio in descreve(): a column moved there alone would put
// values under the wrong name.
Estagio estagio(const Adiantamento& a) {
    // ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO come first in every table.
    if (a.periodo) return {5, 6, 8, 7, 9}; // PERIODOAPLICACAO, DATAPAGAMENTO, NUMEROCREDOR, TIPOCREDOR
    return {-1, 5, 6, 7, 8};               // the date, TIPOCREDOR, NUMEROCREDOR
}

// The table's texts carry accents, so they are decoded as UTF-8; the plain column names elsewhere
// get by with Latin-1.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The message comes without the type's prefix, which the caller puts in front.
QString vazio(const char* campo) {
    return QStringLiteral("CAMPO \"") + QString::fromLatin1(campo) +
           QStringLiteral("\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!");
}

// Turns a diário key `c`, in the order of the enum, into the staged values `r`, in the order of
// colunasEstagio. A missing value is reported through `v` and leaves its place null, and the work
// goes on, so one pass reports every missing detail of the row. The order of the checks is
// therefore the order of the error lines, and moving a check changes the report.
QStringList preparaLinha(const Adiantamento& a, const QStringList& c, VerificacaoLinha& v) {
    const Estagio e = estagio(a);
    const QString prefixo = s(a.prefixoLinha);
    // The account closes the key, right after the optional period: index 9 for type 19, and index
    // 8, the place cPeriodo names, for types 20 and 21.
    const int conta = a.periodo ? cPeriodo + 1 : cPeriodo;
    // The account is also the last staged column, so its position plus one is the row's size: 10
    // values for type 19, 9 for the others, all null until assigned.
    QStringList r(e.conta + 1);
    // Two prefixes are passed because the unit messages may have their own: type 20 has two blanks
    // before the hyphen there and one in its other lines.
    const EntidadeOrc ent = resolveEntidade(v.cc.entidadeTexto, c.value(cOrgao), c.value(cUo), c.value(cUe),
                                            prefixo, s(a.prefixoUnidades), v);
    r[0] = ent.orgao;
    r[1] = ent.uo;
    r[2] = ent.ue;
    // Text columns are staged as the diário holds them; only an empty
    // (all-blank) value is missing.
    const auto texto = [&](int coluna, const char* campo) {
        const QString t = c.value(coluna);
        if (!t.trimmed().isEmpty()) return t;
        v.erro(prefixo + vazio(campo));
        return QString();
    };
    r[3] = texto(cNdoc, "NDOC");
    r[4] = texto(cAno, "ANO_DOC");
    if (a.periodo) {
        // Checked apart from `texto` because the period is staged trimmed, while the text columns
        // keep their padding.
        if (c.value(cPeriodo).trimmed().isEmpty())
            v.erro(prefixo + vazio("ADP_PERIODO"));
        else
            r[e.periodo] = c.value(cPeriodo).trimmed();
    }
    r[e.data] = texto(cData, "DATA_XML");
    // Held in a lambda so that it can run before or after the check of FORN_IDENT. Only the order
    // of the error lines depends on that; the value goes to e.tipo either way.
    const auto tipo = [&] {
        if (const auto t = tipoCredor(c.value(cTipo)))
            r[e.tipo] = *t;
        else
            v.erro(prefixo + vazio("FORN_TIPO"));
    };
    if (a.tipoAntesDoNumero) tipo();
    r[e.ident] = texto(cIdent, "FORN_IDENT");
    if (!a.tipoAntesDoNumero) tipo();
    // Copied as read, with no line for an empty account.
    r[e.conta] = c.value(conta);
    return r;
}

// Here `v` holds staged values, so the indexes are those of Estagio and not of the diário enum.
// The heads in `mensagens` end just before the commitment number, so the text starts with it:
// number 123 of 2024 gives "123/2024, ORGÃO: ...".
QString textoChave(const Adiantamento& a, const QString& entidade, const QStringList& v) {
    const Estagio e = estagio(a);
    QString t = v.value(3) + QLatin1Char('/') + v.value(4) + QStringLiteral(", ORGÃO: ") + v.value(0) +
                QStringLiteral(", UO: ") + v.value(1) + QStringLiteral(", UE: ") + v.value(2) +
                s(a.rotuloDataChave) + v.value(e.data);
    if (a.periodo) t += QStringLiteral(", PERÍODO DE APLICAÇÃO: ") + v.value(e.periodo);
    return t + QStringLiteral(", TIPO DE CREDOR: ") + v.value(e.tipo) + QStringLiteral(", NUMERO CREDOR: ") +
           v.value(e.ident) + QStringLiteral(", CONTA CONTABIL: ") + v.value(e.conta) +
           QStringLiteral(", ENTIDADE VOXA: ") + entidade;
}

// Unlike textoChave, this reads the diário key itself: `c` follows the enum, and the values appear
// as the diário has them, without the conversions of preparaLinha.
QString linhaDetalhe(const Adiantamento& a, const QString& entidade, const QStringList& c,
                     const QString& saldo) {
    const int conta = a.periodo ? cPeriodo + 1 : cPeriodo;
    QString t = QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
                c.value(conta).trimmed() + QStringLiteral("; EMPENHO: ") + c.value(cNdoc).trimmed() +
                QStringLiteral("; ANO: ") + c.value(cAno).trimmed() + QStringLiteral("; ORGÃO.: ") +
                c.value(cOrgao).trimmed() + QStringLiteral("; UO: ") + c.value(cUo).trimmed() +
                QStringLiteral("; UE: ") + c.value(cUe).trimmed();
    if (a.periodo) t += QStringLiteral("; PERIODO: ") + c.value(cPeriodo).trimmed();
    // The closing-detail groups are still split by creditor when the line does not name it, so for
    // type 20 two groups that differ only in creditor give lines that differ at most in the
    // balance.
    if (a.credorNaLinhaDetalhe)
        t += QStringLiteral("; TIPO FORNEC: ") + c.value(cTipo).trimmed() + QStringLiteral("; FORNEC.: ") +
             c.value(cIdent).trimmed();
    return t + QStringLiteral("; DATA: ") + c.value(cData) + QStringLiteral(" == SALDO: ") + saldo;
}

// An integer column left empty reads as 0 in the file.
QString inteiroOuZero(const QString& t) {
    // A blank becomes "0", and " 5 " becomes "5".
    return t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed();
}

// Writes one staged row, with positions taken from estagio() as in preparaLinha. The calls are
// made in the order the elements take in the file, so they can't be rearranged freely.
void escreveItem(const Adiantamento& a, SaidaItens& saida, const LinhaEstagiada& l) {
    const Estagio e = estagio(a);
    const QStringList& v = l.valores;
    escreveEntidadeOrcamentaria(saida, inteiroOuZero(v.value(0)), inteiroOuZero(v.value(1)),
                                inteiroOuZero(v.value(2)));
    // Number and year are nested in NumeroEmpenho; the element must be closed before the period
    // and the date, which are its siblings.
    saida.abre(QStringLiteral("NumeroEmpenho"));
    saida.valor(QStringLiteral("gen:Numero"), v.value(3));
    saida.valor(QStringLiteral("gen:Ano"), v.value(4));
    saida.fecha();
    if (a.periodo) saida.valor(QStringLiteral("PeriodoAplicacao"), inteiroOuZero(v.value(e.periodo)));
    // The date was staged with whatever padding the diário had, so it is trimmed only here.
    saida.valor(QString::fromLatin1(a.elementoData), v.value(e.data).trimmed());
    escreveCredor(saida, v.value(e.tipo), v.value(e.ident));
    saida.valor(QStringLiteral("ContaContabil"), v.value(e.conta).trimmed());
}

// Builds the description of one type from its row. `a` must be a row that lives as long as the
// description, because the lambdas below capture it by reference.
DescricaoTipo descreve(const Adiantamento& a) {
    DescricaoTipo d;
    d.numero = a.numero;
    d.tagErro = a.tagErro;
    d.brancoNaTagObrigatorias = false;
    d.legenda = a.legenda;
    d.prefixoLinha = a.prefixoLinha;
    // The head of the "not found" message also serves as the balance prefix, so changing that text
    // in the table changes both.
    d.prefixoSaldo = a.mensagens.naoEncontrado;
    d.mensagemGravacao = a.mensagemGravacao;
    d.juncoes = juncoesEntidadeOrcamentaria();
    // This order is the one the enum names, and the indexes in preparaLinha and linhaDetalhe rest
    // on it. The period goes in before BALCO, which must stay last.
    d.chaveDiario = {"NDOC", "ANO_DOC", kOrgao, kUO, kUE, "FORN_TIPO", "FORN_IDENT", "DATA_XML"};
    if (a.periodo) d.chaveDiario.push_back("AD_PERIODO");
    d.chaveDiario.push_back("BALCO");
    // Computed once the key is complete: 10 columns give 9 for type 19, and 9 columns give 8 for
    // the others.
    d.contaNaChave = int(d.chaveDiario.size()) - 1;
    // The two lists differ in more than the period: type 19 has the creditor's number before its
    // kind, the others the kind first. estagio() repeats these positions.
    if (a.periodo)
        d.colunasEstagio = {
            "ORGAO",      "UO",           "UE",         "NUMEROEMPENHO", "ANOEMPENHO", "PERIODOAPLICACAO",
            a.colunaData, "NUMEROCREDOR", "TIPOCREDOR", "CONTACONTABIL"};
    else
        d.colunasEstagio = {"ORGAO",      "UO",         "UE",           "NUMEROEMPENHO", "ANOEMPENHO",
                            a.colunaData, "TIPOCREDOR", "NUMEROCREDOR", "CONTACONTABIL"};
    d.colunaConta = estagio(a).conta;

    // A third value is the expression tested in place of the column (see expressaoObrigatoria). So
    // `orgao` and `ug` both carry the name "UG" but test different things: the first kOrgao, the
    // second D.UG itself.
    const ColunaObrigatoria orgao{"UG", "Orgão", kOrgao}, uo{"UO", "Unidade Orçamentária", kUO},
        ue{"UE", "Unidade Executora", kUE}, data{"DATA_XML", a.rotuloData}, ndoc{"NDOC", "Número do Empenho"},
        ano{"ANO_DOC", "Ano do Empenho"}, tipo{"FORN_TIPO", "Tipo do Fornecedor"},
        ident{"FORN_IDENT", "Número do Fornecedor"}, periodo{"AD_PERIODO", "Período do Adiantamento"},
        balco{"BALCO", "Código do Plano de Contas"}, ug{"UG", "Unidade Gestora"};
    // This order is that of the columns in the SELECT of sqlObrigatorias; ordemMensagens lists the
    // same details in another order, with the account and the entity at the end.
    d.obrigatorias = {balco, ug, orgao, uo, ue, data, tipo, ident, ndoc, ano};
    d.ordemMensagens = {orgao, uo, ue, data, ndoc, ano, tipo, ident};
    if (a.periodo) {
        d.obrigatorias.push_back(periodo);
        d.ordemMensagens.push_back(periodo);
    }
    // Added after the optional period so that these two close the list for all three types.
    d.ordemMensagens.push_back(balco);
    d.ordemMensagens.push_back(ug);

    d.preparaLinha = [&a](const QStringList& c, VerificacaoLinha& v) { return preparaLinha(a, c, v); };
    d.textoChave = [&a](const QString& entidade, const QStringList& v) { return textoChave(a, entidade, v); };
    d.linhaDetalhe = [&a](const QString& entidade, const QStringList& c, const QString& saldo) {
        return linhaDetalhe(a, entidade, c, saldo);
    };
    d.escreveItem = [&a](SaidaItens& saida, const LinhaEstagiada& l, VerificacaoLinha&) {
        escreveItem(a, saida, l);
    };
    a.mensagens.instala(d);
    d.conselhoInversao = [](bool) { return QString(); }; // the asterisks alone
    return d;
}

} // namespace adiantamentos

// Returns the description of type 19, 20 or 21, and null for any other number. The descriptions
// are built together on the first call and stay in place until the program ends, so the pointer
// can be kept.
const DescricaoTipo* tipoAdiantamento(int numero) {
    static const std::array<DescricaoTipo, std::size(adiantamentos::kAdiantamentos)> tipos = [] {
        std::array<DescricaoTipo, std::size(adiantamentos::kAdiantamentos)> t;
        // Both arrays take their size from kAdiantamentos, so a row added to the table gets its
        // description without a change here.
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = adiantamentos::descreve(adiantamentos::kAdiantamentos[i]);
        return t;
    }();
    for (const DescricaoTipo& d : tipos)
        if (d.numero == numero) return &d;
    return nullptr;
}

} // namespace voxa::monthly::contascorrentes
