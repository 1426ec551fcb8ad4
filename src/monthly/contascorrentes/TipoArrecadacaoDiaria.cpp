// Type 18, ArrecadacaoDiaria: the balances of the accounts marked (18) by
// day of collection, revenue classification, source of funds and code of
// application; after the month is staged the diário's revenue is compared
// with the accounting module's budget revenue.
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/ConferenciasCC.h"
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/Receita.h"
#include "monthly/contascorrentes/Tipos.h"

#include <QDate>

namespace voxa::monthly::contascorrentes {

namespace arrecadacaodiaria {

// Same wording as prefixoLinha in the description below, which holds it as a plain literal; change
// both together or the error lines of one type will start in two ways.
const QString kPrefixo = QStringLiteral("(18)ARRECADAÇÃODIARIA - ERRO: ");
const QString kSaldo = QStringLiteral("ARRECADACAODIARIA(18): ");
// Handed to classificacaoReceita in place of kPrefixo, so a bad revenue code is reported with the
// accounting module's wording while the other columns keep the common prefix.
const QString kInvalido = QStringLiteral("(18)ARRECADAÇÃODIARIA - ERRO: MÓDULO CONTAS -  CODIGO DE RECEITA ");

// Diário key: BALCO, VINGRUPO, VINCODIGO, FONGRUPO, the revenue code, DATA_XML.
// Staged: CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, MESDIA, CONTACONTABIL.
QStringList preparaLinha(const QStringList& chave, VerificacaoLinha& v) {
    // Key values are read by position with value(), which gives an empty string past the end of
    // the list, so a short key shows up as empty fields rather than as an access out of range.
    const QString classificacao = classificacaoReceita(chave.value(4), kInvalido, v);

    QString fonte;
    const QString fongrupo = chave.value(3).trimmed();
    // An empty, non-numeric or negative source adds an error line and leaves fonte empty; the
    // method still goes on, so one pass over a row reports the errors of its other columns too.
    if (fongrupo.isEmpty()) {
        v.erro(kPrefixo + QStringLiteral("CAMPO \"FONGRUPO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO"));
    } else {
        bool ok = false;
        // The width of 2 is a minimum: "1" is staged as "01", "12" stays "12" and "123" stays
        // "123". Zeros beyond two digits are dropped, so "001" also becomes "01".
        const qlonglong n = fongrupo.toLongLong(&ok);
        if (ok && n >= 0)
            fonte = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        else // one source that is not a number is one error line
            v.erro(kPrefixo + QStringLiteral("CAMPO \"FONGRUPO\" DO ZAZUVA ZOZUR NÃO É NUMÉRICO: ") +
                   fongrupo);
    }

    QString aplicacao;
    const QString grupo = chave.value(1).trimmed();
    const QString desdobro = chave.value(2).trimmed();
    // This branch needs both parts to be empty. With either one filled, the two checks of v.dm
    // decide about the pair.
    if (grupo.isEmpty() && desdobro.isEmpty()) {
        v.erro(kPrefixo +
               QStringLiteral("CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO"));
    } else {
        // The two checks run independently, so a failure of the group does not hide one of the
        // desdobro. Each false result marks the error, and the code is still built afterwards.
        if (!v.dm.VERIFICA_CODIGO_APLICACAO(grupo, kPrefixo)) v.marcaErro();
        if (!v.dm.VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, desdobro, kPrefixo)) v.marcaErro();
        // Group "001" is staged as "11000" whatever its desdobro is. Other groups are joined with
        // theirs: "300" and "12" give "30012".
        aplicacao = grupo == QLatin1String("001") ? QStringLiteral("11000") : chave.value(1) + desdobro;
    }

    QString mesDia;
    const QString data = chave.value(5).trimmed();
    if (data.isEmpty())
        v.erro(kPrefixo + QStringLiteral("CAMPO \"DATA_XML\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO"));
    else
        mesDia = QDate::fromString(data, Qt::ISODate).toString(QStringLiteral("yyyy-MM-dd"));
    // The order must stay that of colunasEstagio. The account moves from the first place in the
    // Diário key to the last staged place, index 4, which colunaConta names.
    return {classificacao, fonte, aplicacao, mesDia, chave.value(0).trimmed()};
}

// Starts with the bare classification, because the message heads passed to instalaMensagensSaldo
// already end in "CLASSIFICAÇÃO: ". The positions are those of the staged row, not of the Diário
// key.
QString textoChave(const QString& entidade, const QStringList& valores) {
    return valores.value(0) + QStringLiteral(", FONTE DE RECURSO: ") + valores.value(1) +
           QStringLiteral(", CÓDIGO DE APLICAÇÃO: ") + valores.value(2) + QStringLiteral(", MÊS/DIA: ") +
           valores.value(3) + QStringLiteral(", CONTA CONTABIL: ") + valores.value(4) +
           QStringLiteral(", ENTIDADE VOXA: ") + entidade;
}

// Works on the raw Diário key, so it shows the values before preparaLinha changed them: a source
// "1" reads "FONTE: 1" here although "01" was staged. Group and desdobro appear with a dot between
// them, as in "300.12".
QString linhaDetalhe(const QString& entidade, const QStringList& chave, const QString& saldo) {
    return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
           chave.value(0) + QStringLiteral("; RECEITA: ") + chave.value(4) + QStringLiteral("; FONTE: ") +
           chave.value(3) + QStringLiteral("; VINCULO: ") + chave.value(1) + QLatin1Char('.') +
           chave.value(2) + QStringLiteral("; DATA: ") + chave.value(5) + QStringLiteral(" == SALDO: ") +
           saldo;
}

// Reads the staged row by the positions that preparaLinha returned. The application code goes
// through escreveCodigoAplicacao, which also gets the prefix and v, unlike the values written
// directly.
void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    s.valor(QStringLiteral("ClassificacaoEconomicaReceita"), l.valores.value(0).trimmed());
    s.valor(QStringLiteral("FonteRecursos"), l.valores.value(1).trimmed());
    escreveCodigoAplicacao(s, l.valores.value(2), kPrefixo, v);
    s.valor(QStringLiteral("MesDia"), l.valores.value(3).trimmed());
    s.valor(QStringLiteral("ContaContabil"), l.valores.value(4).trimmed());
}

} // namespace arrecadacaodiaria

const DescricaoTipo& tipoArrecadacaoDiaria() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference; later calls return the same object.
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 18;
        d.leituraConjunta = true;
        d.tagErro = "(18)ARRECADACAODIARIA";
        d.legenda = "(18)ArrecadacaoDiaria";
        d.prefixoLinha = "(18)ARRECADAÇÃODIARIA - ERRO: ";
        d.prefixoSaldo = "ARRECADACAODIARIA(18): ";
        d.mensagemGravacao = "ARRECADACAODIARIA(18): ERRO AO GRAVAR A TABELA DE ARRECADAÇÃO DIÁRIA "
                             "(ADP_CCR_ARRECADACAODIARIA)!";
        // These positions are the indexes used in preparaLinha and linhaDetalhe: 0 account, 1 and
        // 2 application code, 3 source, 4 revenue code, 5 date. A column put in the middle shifts
        // every index after it in both functions.
        d.chaveDiario = {"BALCO", "VINGRUPO", "VINCODIGO", "FONGRUPO", kCodigoReceita, "DATA_XML"};
        d.colunasEstagio = {"CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO", "MESDIA", "CONTACONTABIL"};
        d.colunaConta = 4;
        d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                          {"UG", "Unidade Gestora"},
                          {"FONGRUPO", "Fonte de Recurso"},
                          {"VINGRUPO", "Grupo do Código de Aplicação"},
                          {"VINCODIGO", "Desdobro do Código de Aplicação"},
                          {"CODRE", "Código da Receita"},
                          {"DATA_XML", "Data da Arrecadação"}};
        // The same seven columns as obrigatorias with the same labels, in another order; a column
        // added to one list belongs in the other as well.
        d.ordemMensagens = {{"FONGRUPO", "Fonte de Recurso"},
                            {"VINGRUPO", "Grupo do Código de Aplicação"},
                            {"VINCODIGO", "Desdobro do Código de Aplicação"},
                            {"CODRE", "Código da Receita"},
                            {"DATA_XML", "Data da Arrecadação"},
                            {"BALCO", "Código do Plano de Contas"},
                            {"UG", "Unidade Gestora"}};
        d.brancoNaTagObrigatorias = false;
        d.preparaLinha = arrecadacaodiaria::preparaLinha;
        d.textoChave = arrecadacaodiaria::textoChave;
        d.linhaDetalhe = arrecadacaodiaria::linhaDetalhe;
        d.escreveItem = arrecadacaodiaria::escreveItem;
        // No advice for this type, whichever value the closing flag has.
        d.conselhoInversao = [](bool) { return QString(); };
        // The third text stops at an open parenthesis because the earlier balance follows it, and
        // the fourth leads up to the key text of textoChave.
        instalaMensagensSaldo(d, arrecadacaodiaria::kSaldo + QStringLiteral("CLASSIFICAÇÃO: "),
                              arrecadacaodiaria::kSaldo + QStringLiteral("CLASSIFICAÇÃO: "),
                              arrecadacaodiaria::kSaldo + QStringLiteral("SALDO DO XML ANTERIOR ("),
                              QStringLiteral("PARA A RECEITA >= CLASSIFICAÇÃO: "));
        // The budget revenue of the accounting module against the diário's.
        d.aposGravar = [](const ContextoCC& cc, TdmMensais& dm, VerificacaoLinha& v) {
            // confereReceitaOrcamentaria does not receive v, so its false result has to be turned
            // into the error mark here.
            if (!confereReceitaOrcamentaria(cc, dm)) v.marcaErro();
        };
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
