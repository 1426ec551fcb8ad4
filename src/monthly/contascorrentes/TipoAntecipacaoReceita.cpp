// Type 35, AntecipacaoReceitaOrcamentaria: the budget-revenue anticipation
// of the accounts marked (35) by contract, creditor, date, source of funds
// and código de aplicação.
#include "monthly/contascorrentes/Credor.h"
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/Tipos.h"
#include "monthly/contascorrentes/Transferencias.h"

#include "monthly/DmMensais.h"

#include <QDate>

namespace voxa::monthly::contascorrentes {

namespace antecipacaoreceita {

// The same text is written again as prefixoLinha in the description, which takes a plain literal;
// the two have to be changed together.
const QString kPrefixo = QStringLiteral("(35)ANTECRECEITAOR - ERRO: ");

// The text of a column, or null (staged as NULL) with the empty-column line.
QString texto(const QString& valor, const char* coluna, VerificacaoLinha& v) {
    // Blank means nothing but spaces; any other value is returned untrimmed, and escreveItem trims
    // the contract and its year when writing them.
    if (!valor.trimmed().isEmpty()) return valor;
    v.erro(linhaCampoVazio(kPrefixo, coluna));
    return QString();
}

// Diário key: BALCO, VINGRUPO, VINCODIGO, FONGRUPO, NUMCONTRATO,
// ANO_CONTRATO, FORN_IDENT, FORN_TIPO, DATA_XML. Staged: CONTACONTABIL,
// NUMEROCONTRATO, ANOCONTRATO, DATA, TIPOCREDOR, NUMEROCREDOR,
// FONTERECURSOS, CODIGOAPLICACAO.
QStringList preparaLinha(const QStringList& chave, VerificacaoLinha& v) {
    // The checks run in the order of the error lines, which is neither that of the key nor that of
    // the staged columns. None of them stops the row: a failed one leaves its value null or empty
    // and the next still runs, so all problems of a key are reported at once.
    const QString numeroCredor = texto(chave.value(6), "FORN_IDENT", v);
    QString tipo;
    // A blank kind and one that is not a number get different lines; both leave `tipo` null.
    if (chave.value(7).trimmed().isEmpty())
        v.erro(linhaCampoVazio(kPrefixo, "FORN_TIPO"));
    else if (const auto t = tipoCredor(chave.value(7)))
        tipo = *t;
    else
        v.erro(kPrefixo + QStringLiteral("CAMPO \"FORN_TIPO\" DO ZAZUVA ZOZUR NÃO É UM NÚMERO INTEIRO: ") +
               chave.value(7).trimmed());
    const QString fonte = fonteObrigatoria(chave.value(3), kPrefixo, v);

    // Trimmed before they are joined, so that padding of the group can't end up inside the code:
    // "110 " and "0000 " give "1100000".
    const QString grupo = chave.value(1).trimmed();
    const QString desdobro = chave.value(2).trimmed();
    QString codigo;
    // Only a pair with both parts blank is refused here; if one part is filled, the pair goes on
    // to the two checks below.
    if ((grupo + desdobro).isEmpty()) {
        v.erro(QStringLiteral("(35)ANTECRECEITAORC - ERRO: CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO ZAZUVA "
                              "ZOZUR NÃO PODE SER VAZIO"));
    } else {
        // Every pair is checked; the code is staged whatever they answered.
        if (!v.dm.VERIFICA_CODIGO_APLICACAO(grupo, kPrefixo)) v.marcaErro();
        // A statement of its own, not joined to the check above by a logical operator, so that it
        // also runs when the group has already failed.
        if (!v.dm.VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, desdobro, kPrefixo)) v.marcaErro();
        // Group 001 is staged as "11000" whatever its desdobro; any other group is followed by its
        // desdobro, as in "110" and "0000" giving "1100000".
        codigo = grupo == QLatin1String("001") ? QStringLiteral("11000") : grupo + desdobro;
    }
    const QString contrato = texto(chave.value(4), "NUMCONTRATO", v);
    const QString ano = texto(chave.value(5), "ANO_CONTRATO", v);
    QString data;
    if (chave.value(8).trimmed().isEmpty()) {
        v.erro(linhaCampoVazio(kPrefixo, "DATA_XML"));
    } else {
        // Parsing also catches text that looks like a date but is none: "2024-02-30" is not valid,
        // draws the error line and leaves `data` null.
        const QDate d = QDate::fromString(chave.value(8).trimmed(), Qt::ISODate);
        if (d.isValid())
            data = d.toString(QStringLiteral("yyyy-MM-dd"));
        else
            v.erro(kPrefixo + QStringLiteral("CAMPO \"DATA_XML\" DO ZAZUVA ZOZUR NÃO É UMA DATA: ") +
                   chave.value(8).trimmed());
    }
    // The order must be that of colunasEstagio in the description; textoChave and escreveItem read
    // the values by these positions.
    return {chave.value(0), contrato, ano, data, tipo, numeroCredor, fonte, codigo};
}

// Works on staged values: index 1 is the contract and 0 the account. The text begins with the
// contract, as in "15/2024, FONTE DE RECURSO: ...", because the heads passed to mensagensDeSaldo
// lead up to it. A value staged as null shows as nothing after its label.
QString textoChave(const QString& entidade, const QStringList& v) {
    return v.value(1) + QLatin1Char('/') + v.value(2) + QStringLiteral(", FONTE DE RECURSO: ") + v.value(6) +
           QStringLiteral(", CÓDIGO DE APLICAÇÃO: ") + v.value(7) + QStringLiteral(", DATA: ") + v.value(3) +
           QStringLiteral(", TIPO CREDOR: ") + v.value(4) + QStringLiteral(", NUMERO CREDOR: ") + v.value(5) +
           QStringLiteral(", CONTA CONTABIL: ") + v.value(0) + QStringLiteral(", ENTIDADE VOXA: ") + entidade;
}

// Writes one staged row, the calls following the order of the elements in the file. `v` is handed
// on because writing the código de aplicação may still report an error under this type's prefix.
void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    // The entity is a field of the row itself, not one of the staged values, which start at the
    // account.
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    escreveCredor(s, l.valores.value(4), l.valores.value(5));
    s.valor(QStringLiteral("FonteRecursos"), l.valores.value(6));
    escreveCodigoAplicacao(s, l.valores.value(7), kPrefixo, v);
    // Number and year belong inside NumeroContrato, so it is closed before the date.
    s.abre(QStringLiteral("NumeroContrato"));
    s.valor(QStringLiteral("gen:Numero"), l.valores.value(1).trimmed());
    s.valor(QStringLiteral("gen:Ano"), l.valores.value(2).trimmed());
    s.fecha();
    s.valor(QStringLiteral("Data"), l.valores.value(3).trimmed());
    s.valor(QStringLiteral("ContaContabil"), l.valores.value(0).trimmed());
}

} // namespace antecipacaoreceita

// Built on the first call and kept until the program ends; each call returns a reference to the
// same description.
const DescricaoTipo& tipoAntecipacaoReceitaOrcamentaria() {
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 35;
        d.tagErro = "(35)ANTECIPACAORECEITAORCAMENTARIA";
        d.brancoNaTagObrigatorias = false;
        d.legenda = "(35)AntecipaçãoReceitaOrçamentária";
        d.prefixoLinha = "(35)ANTECRECEITAOR - ERRO: ";
        d.prefixoSaldo = "ANTECIPACAORECEITAORCAMENTARIA(35): ";
        d.mensagemGravacao = "ANTECIPACAORECEITAORCAMENTARIA(35): ERRO AO GRAVAR A TABELA DE ANTECIPAÇÃO DE "
                             "RECEITA (ADP_CCR_ANTECRECEITA)!";
        // preparaLinha reads the key by position, from BALCO at 0 to DATA_XML at 8, so a column
        // inserted here shifts the indexes there.
        d.chaveDiario = {"BALCO",        "VINGRUPO",   "VINCODIGO", "FONGRUPO", "NUMCONTRATO",
                         "ANO_CONTRATO", "FORN_IDENT", "FORN_TIPO", "DATA_XML"};
        d.colunasEstagio = {"CONTACONTABIL", "NUMEROCONTRATO", "ANOCONTRATO",   "DATA",
                            "TIPOCREDOR",    "NUMEROCREDOR",   "FONTERECURSOS", "CODIGOAPLICACAO"};
        // The account's place in colunasEstagio, where CONTACONTABIL comes first.
        d.colunaConta = 0;
        // None of these has an expression, so each is tested as the plain diário column. UG is
        // required although it is not part of the key.
        d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                          {"UG", "Unidade Gestora"},
                          {"VINGRUPO", "Grupo do Código de Aplicação"},
                          {"VINCODIGO", "Desdobro do Código de Aplicação"},
                          {"FONGRUPO", "Fonte de Recurso"},
                          {"NUMCONTRATO", "Número do Contrato"},
                          {"ANO_CONTRATO", "Ano do contrato"},
                          {"FORN_IDENT", "Número do Fornecedor"},
                          {"FORN_TIPO", "Tipo do Fornecedor"},
                          {"DATA_XML", "Data da Antecipação"}};
        // The same ten details as above, in the order of the messages: the contract first, the
        // account and the entity last. A detail added to one list belongs in the other too.
        d.ordemMensagens = {{"NUMCONTRATO", "Número do Contrato"},
                            {"ANO_CONTRATO", "Ano do contrato"},
                            {"VINGRUPO", "Grupo do Código de Aplicação"},
                            {"VINCODIGO", "Desdobro do Código de Aplicação"},
                            {"FONGRUPO", "Fonte de Recurso"},
                            {"FORN_TIPO", "Tipo do Fornecedor"},
                            {"FORN_IDENT", "Número do Fornecedor"},
                            {"DATA_XML", "Data da Antecipação"},
                            {"BALCO", "Código do Plano de Contas"},
                            {"UG", "Unidade Gestora"}};
        d.preparaLinha = antecipacaoreceita::preparaLinha;
        d.textoChave = antecipacaoreceita::textoChave;
        // No closing-detail check (linhaDetalhe unset).
        d.escreveItem = antecipacaoreceita::escreveItem;
        mensagensDeSaldo(d, QStringLiteral("ANTECIPAÇÃO RECEITA >= CONTRATO: "), QStringLiteral("PARA A "));
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
