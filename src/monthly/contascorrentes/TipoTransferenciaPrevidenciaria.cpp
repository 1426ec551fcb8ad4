// Type 31, TransferenciaPrevidenciaria: the social-security transfers of
// the accounts marked (31) by função, subfunção, programa, ação, source of
// funds and código de aplicação.
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/Tipos.h"
#include "monthly/contascorrentes/Transferencias.h"

#include "monthly/DmMensais.h"

namespace voxa::monthly::contascorrentes {

namespace transferenciaprevidenciaria {

// Stages, describes and writes the social-security transfer balances under a single key form, with
// no adjustment to the run's settings. preparaLinha checks the eight raw key parts and returns
// seven staged columns, joining group and desdobro into one code and moving the source ahead of
// it. textoChave and escreveItem use the staged positions, while linhaDetalhe uses the raw ones,
// so the same index means different things in them. The description that links them is built once,
// on first use.
const QString kPrefixo = QStringLiteral("(31)TRANSFERENCIAPREVIDENCIARIA - ERRO: ");

// Diário key: BALCO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINGRUPO,
// VINCODIGO, FONGRUPO. Staged: CONTACONTABIL, FUNCAO, SUBFUNCAO, PROGRAMA,
// ACAO, FONTERECURSOS, CODIGOAPLICACAO.
QStringList preparaLinha(const QStringList& chave, VerificacaoLinha& v) {
    // The account goes first and untrimmed; escreveItem trims it when the item is written.
    QStringList r{chave.value(0)};
    // Names as they appear in the error lines, in the order of key parts 1 to 4; they differ from
    // the CD... column names in chaveDiario.
    const char* nomes[] = {"FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"};
    for (int i = 0; i < 4; ++i) {
        // The classification is staged as read.
        const QString valor = chave.value(1 + i);
        // Trimming serves the test alone. A blank part is reported and staged as a null string,
        // which keeps the later columns in their places.
        if (valor.trimmed().isEmpty()) {
            v.erro(linhaCampoVazio(kPrefixo, nomes[i]));
            r << QString();
        } else {
            r << valor;
        }
    }
    // The source is the last part of the raw key, 7, but is staged at 5, before the code of
    // application.
    r << fonteObrigatoria(chave.value(7), kPrefixo, v);

    const QString grupo = chave.value(5).trimmed();
    const QString desdobro = chave.value(6).trimmed();
    QString codigo;
    // True only when both parts are blank. With one of them filled the row goes on to the two
    // checks below.
    if ((grupo + desdobro).isEmpty()) {
        v.erro(kPrefixo +
               QStringLiteral("CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO"));
    } else {
        // Both checks run; the code is staged whatever they answered.
        if (!v.dm.VERIFICA_CODIGO_APLICACAO(grupo, kPrefixo)) v.marcaErro();
        if (!v.dm.VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, desdobro, kPrefixo)) v.marcaErro();
        // Group "001" gives the fixed code "11000" whatever the desdobro is. Any other group is
        // joined to its desdobro: "110" and "0000" give "1100000".
        codigo = grupo == QLatin1String("001") ? QStringLiteral("11000") : grupo + desdobro;
    }
    // Appended even when null, so a row without a code still has its seven columns.
    r << codigo;
    return r;
}

// v holds staged values: the account is 0 and the code (6) is printed before the source (5). The
// função opens the text without a label, which the opening given to mensagensDeSaldo supplies.
QString textoChave(const QString& entidade, const QStringList& v) {
    return v.value(1) + QStringLiteral(", SUBFUNÇÃO: ") + v.value(2) + QStringLiteral(", PROGRAMA: ") +
           v.value(3) + QStringLiteral(", AÇÃO: ") + v.value(4) + QStringLiteral(", CÓDIGO DE APLICAÇÃO: ") +
           v.value(6) + QStringLiteral(",FONTE DE RECURSO: ") + v.value(5) +
           QStringLiteral(", CONTA CONTABIL: ") + v.value(0) + QStringLiteral(", ENTIDADE VOXA: ") + entidade;
}

// c is the raw key, so the source is 7 and the code is still split in 5 and 6, shown with a dot
// between them.
QString linhaDetalhe(const QString& entidade, const QStringList& c, const QString& saldo) {
    return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
           c.value(0) + QStringLiteral("; FUNÇÃO: ") + c.value(1) + QStringLiteral("; SUBFUNÇÃO: ") +
           c.value(2) + QStringLiteral("; PROGRAMA: ") + c.value(3) + QStringLiteral("; PROJATIV: ") +
           c.value(4) + QStringLiteral("; FONTE: ") + c.value(7) + QStringLiteral("; VINCULO: ") +
           c.value(5) + QLatin1Char('.') + c.value(6) + QStringLiteral(" == SALDO: ") + saldo;
}

// The classification values go out as staged, spaces included, because preparaLinha keeps them as
// read; the account alone is trimmed here.
void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    s.valor(QStringLiteral("Funcao"), l.valores.value(1));
    s.valor(QStringLiteral("SubFuncao"), l.valores.value(2));
    s.valor(QStringLiteral("Programa"), l.valores.value(3));
    s.valor(QStringLiteral("Acao"), l.valores.value(4));
    s.valor(QStringLiteral("FonteRecursos"), l.valores.value(5));
    escreveCodigoAplicacao(s, l.valores.value(6), kPrefixo, v);
    s.valor(QStringLiteral("ContaContabil"), l.valores.value(0).trimmed());
}

} // namespace transferenciaprevidenciaria

const DescricaoTipo& tipoTransferenciaPrevidenciaria() {
    // The lambda lets the many fields be set before the object becomes const; it runs once, at the
    // first call.
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 31;
        d.tagErro = "(31)TRANSFERENCIAPREVIDENCIARIA";
        d.brancoNaTagObrigatorias = false;
        d.legenda = "(31)TransferenciaPrevidenciaria";
        d.prefixoLinha = "(31)TRANSFERENCIAPREVIDENCIARIA - ERRO: ";
        d.prefixoSaldo = "TRANSFERENCIAPREVIDENCIARIA(31): ";
        d.mensagemGravacao = "TRANSFERENCIAPREVIDENCIARIA(31): ERRO AO GRAVAR A TABELA DE TRANSF. "
                             "PREVIDÊNCIARIA (ADP_CCR_TRANSFPREVIDENC)!";
        // The order fixes the indexes in preparaLinha and linhaDetalhe. Group and desdobro have no
        // COALESCE, so a missing code arrives blank and meets the empty-field check instead of
        // becoming "000".
        d.chaveDiario = {"BALCO",      "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
                         "CDPROJATIV", "VINGRUPO", "VINCODIGO",   "FONGRUPO"};
        d.colunasEstagio = {"CONTACONTABIL", "FUNCAO",        "SUBFUNCAO",      "PROGRAMA",
                            "ACAO",          "FONTERECURSOS", "CODIGOAPLICACAO"};
        // The account is the first staged column here, unlike the revenue and appropriation types,
        // where it is the last.
        d.colunaConta = 0;
        d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                          {"UG", "Unidade Gestora"},
                          {"CDFUNCAO", "Função"},
                          {"CDSUBFUNCAO", "SubFunção"},
                          {"CDPROGRAMA", "Programa"},
                          {"CDPROJATIV", "Programa"},
                          {"FONGRUPO", "Fonte de Recurso"},
                          {"VINGRUPO", "Grupo do Código de Aplicação"},
                          {"VINCODIGO", "Desdobro do Código de Aplicação"}};
        d.ordemMensagens = {{"FONGRUPO", "Fonte de Recurso"},
                            {"VINGRUPO", "Grupo do Código de Aplicação"},
                            {"VINCODIGO", "Desdobro do Código de Aplicação"},
                            {"CDFUNCAO", "Função"},
                            {"CDSUBFUNCAO", "SubFunção"},
                            {"CDPROGRAMA", "Programa"},
                            {"CDPROJATIV", "Programa"},
                            {"BALCO", "Código do Plano de Contas"},
                            {"UG", "Unidade Gestora"}};
        d.preparaLinha = transferenciaprevidenciaria::preparaLinha;
        d.textoChave = transferenciaprevidenciaria::textoChave;
        d.linhaDetalhe = transferenciaprevidenciaria::linhaDetalhe;
        d.escreveItem = transferenciaprevidenciaria::escreveItem;
        mensagensDeSaldo(d, QStringLiteral("TRANSF. PREVIDÊNCIARIA >= FUNÇÃO: "), QStringLiteral("PARA A "));
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
