// Type 6, PrevisaoReceitaOrcamentaria: the balances of the accounts marked
// (6) by source of funds, forecast month, revenue classification and, when
// the settings ask for it (VINC_PREVRECORC_AUDESP), the code of application.
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/Receita.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

namespace previsaoreceita {

// Stages, describes and writes the forecast-revenue rows by filling one DescricaoTipo with SQL key
// columns, labels and the functions below. A raw diário key goes through preparaLinha, which
// reports bad parts and returns the staged columns; textoChave and escreveItem read those columns
// by position, while linhaDetalhe reads the raw key. The positions used in these functions must
// therefore change together with chaveDiario and colunasEstagio in descricao. The shared
// description starts in the short form, and ajustaAoContexto swaps in the long one when
// vincPrevRecOrc is set.
const QString kPrefixo = QStringLiteral("(6)PREVISAORECEITAORCAMENTARIA - ERRO: ");
const QString kSaldo = QStringLiteral("PREVISÃORECEITAORÇAMENTÁRIA(6): ");
const QString kInvalido =
    QStringLiteral("(6)PREVISAORECEITAORCAMENTARIA - ERRO: FICHA DA RECEITA- CODIGO DE RECEITA ");

// Diário key: BALCO, FONGRUPO, [group, desdobro,] MES, the revenue code.
// Staged: CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, MESPREV, CONTACONTABIL.
QStringList preparaLinha(const QStringList& chave, bool vinculo, VerificacaoLinha& v) {
    // Index of MES, with the revenue code right after it. In the long key the group and desdobro
    // take 2 and 3, so MES is 4 and the revenue code 5; in the short key they are 2 and 3.
    const int m = vinculo ? 4 : 2;
    const QString classificacao = classificacaoReceita(chave.value(m + 1), kInvalido, v);
    const QString fonte = fonteRecursos(chave.value(1));
    // The error is recorded and the row goes on, so a row lacking both source and month gets both
    // lines in one pass.
    if (fonte.isEmpty())
        v.erro(kPrefixo + QStringLiteral("CAMPO \"FONGRUPO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO"));
    const QString aplicacao =
        vinculo ? codigoAplicacaoEstagio(chave.value(2), chave.value(3), kPrefixo, v) : QString();
    // MES is an integer column of the diário.
    QString mes;
    // toInt drops leading zeros, so "03" is staged as "3", and text that is not a number becomes
    // "0". A blank month is reported and stays a null string.
    if (chave.value(m).trimmed().isEmpty())
        v.erro(kPrefixo + QStringLiteral("CAMPO \"MES\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO"));
    else
        mes = QString::number(chave.value(m).trimmed().toInt());
    // Slot 2 is kept, as a null string, when the option is off, so the month stays at 3 and the
    // account at 4 in both forms.
    return {classificacao, fonte, aplicacao, mes, chave.value(0).trimmed()};
}

// Takes staged values, whose positions do not depend on the option. The text opens with the bare
// classification because its label ends the openings passed to instalaMensagensSaldo. The month at
// 3 is not part of the text.
QString textoChave(const QStringList& valores, bool vinculo, const QString& entidade) {
    QString s =
        valores.value(0) + QStringLiteral(", FONTE DE RECURSO: ") + valores.value(1) + QStringLiteral(", ");
    if (vinculo) s += QStringLiteral("CODIGO DE APLICAÇÃO: ") + valores.value(2) + QStringLiteral(", ");
    return s + QStringLiteral("CONTA CONTABIL: ") + valores.value(4) + QStringLiteral(", ENTIDADE VOXA: ") +
           entidade;
}

QString linhaDetalhe(const QString& entidade, const QStringList& chave, const QString& saldo) {
    // No flag reaches this function, so the key's length tells its form: 4 parts in the short key,
    // 6 in the long one. A new key column in descricao means checking this limit again.
    const bool vinculo = chave.size() > 4;
    const int m = vinculo ? 4 : 2;
    QString s = QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
                chave.value(0) + QStringLiteral("; FONTE: ") + chave.value(1);
    if (vinculo) s += QStringLiteral("; VINCULO: ") + chave.value(2) + QLatin1Char('.') + chave.value(3);
    return s + QStringLiteral("; MÊS: ") + chave.value(m) + QStringLiteral("; RECEITA: ") +
           chave.value(m + 1) + QStringLiteral(" == SALDO: ") + saldo;
}

void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    s.valor(QStringLiteral("ClassificacaoEconomicaReceita"), l.valores.value(0).trimmed());
    s.valor(QStringLiteral("FonteRecursos"), l.valores.value(1).trimmed());
    escreveCodigoAplicacao(s, l.valores.value(2), kPrefixo, v);
    // An empty forecast month reads as 0.
    s.valor(QStringLiteral("Mes"), QString::number(l.valores.value(3).trimmed().toInt()));
    s.valor(QStringLiteral("ContaContabil"), l.valores.value(4).trimmed());
}

// Builds the whole description for one form. The closures copy vinculo, so changing chaveDiario
// alone on a finished description would leave preparaLinha reading the wrong positions.
DescricaoTipo descricao(bool vinculo) {
    DescricaoTipo d;
    d.numero = 6;
    d.leituraConjunta = true;
    d.tagErro = "(6)PREVISAORECEITAORCAMENTARIA";
    d.legenda = "(6)PrevisãoReceitaOrçamentária";
    d.prefixoLinha = "(6)PREVISAORECEITAORCAMENTARIA - ERRO: ";
    d.prefixoSaldo = "PREVISÃORECEITAORÇAMENTÁRIA(6): ";
    d.mensagemGravacao = "PREVISÃORECEITAORÇAMENTÁRIA(6): ERRO AO GRAVAR A TABELA DE PREVISÃO DE RECEITA "
                         "ORÇAMENTARIA (ADP_CCR_PREVRECORC)!";
    if (vinculo)
        d.chaveDiario = {
            "BALCO", "FONGRUPO",    "COALESCE(D.VINGRUPO, '000')", "COALESCE(D.VINCODIGO, '000')",
            "MES",   kCodigoReceita};
    else
        d.chaveDiario = {"BALCO", "FONGRUPO", "MES", kCodigoReceita};
    d.colunasEstagio = {"CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO", "MESPREV", "CONTACONTABIL"};
    // Zero-based place of CONTACONTABIL in colunasEstagio; it shifts if a column is put before it.
    d.colunaConta = 4;
    d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                      {"UG", "Unidade Gestora"},
                      {"MES", "Mês da Previsão de Receita"},
                      {"FONGRUPO", "Fonte de Recurso"},
                      {"CODRE", "Código da Receita"},
                      {"VINGRUPO", "Grupo do Código de Aplicação", nullptr, false},
                      {"VINCODIGO", "Desdobro do Código de Aplicação", nullptr, false}};
    d.ordemMensagens = {{"CODRE", "Código da Receita"}, {"FONGRUPO", "Fonte de Recurso"}};
    if (vinculo) {
        d.ordemMensagens.push_back({"VINGRUPO", "Grupo do Código de Aplicação"});
        // The desdobro's line names VINGRUPO in its label.
        d.ordemMensagens.push_back({"VINGRUPO", "Desdobro do Código de Aplicação", "D.VINCODIGO"});
    }
    d.ordemMensagens.push_back({"MES", "Mês da Previsão de Receita"});
    d.ordemMensagens.push_back({"BALCO", "Código do Plano de Contas"});
    d.ordemMensagens.push_back({"UG", "Unidade Gestora"});
    d.preparaLinha = [vinculo](const QStringList& chave, VerificacaoLinha& v) {
        return preparaLinha(chave, vinculo, v);
    };
    d.textoChave = [vinculo](const QString& entidade, const QStringList& valores) {
        return textoChave(valores, vinculo, entidade);
    };
    // Without the option the code of application is no part of the key.
    if (!vinculo)
        d.chaveAnterior = [](const QStringList& valores) {
            // Slot 2 is skipped: {classification, source, null, "3", account} becomes
            // {classification, source, "3", account}. The month stays, so the same revenue in two
            // months still gives two keys.
            return QStringList{valores.value(0), valores.value(1), valores.value(3), valores.value(4)};
        };
    d.linhaDetalhe = linhaDetalhe;
    d.escreveItem = escreveItem;
    d.conselhoInversao = [](bool) { return QString(); };
    instalaMensagensSaldo(d, kSaldo + QStringLiteral("RECEITA >= CLASSIFICAÇÃO: "),
                          kSaldo + QStringLiteral("RECEITA >= CLASSIFICAÇÃO: "),
                          kSaldo + QStringLiteral("SALDO DO XML ANTERIOR ("),
                          QStringLiteral("PARA A RECEITA >= CLASSIFICAÇÃO: "));
    d.ajustaAoContexto = [](const ContextoCC& cc, DescricaoTipo& t) {
        // The whole description is replaced, because key, message order and closures all depend on
        // the option. A field changed on t before this call is lost.
        if (cc.vinculo.vincPrevRecOrc) t = descricao(true);
    };
    return d;
}

} // namespace previsaoreceita

// The description without VINC_PREVRECORC_AUDESP; a run with the option
// takes the key with the code of application.
const DescricaoTipo& tipoPrevisaoReceitaOrcamentaria() {
    // Built at the first call and const from then on, so ajustaAoContexto, which writes to its
    // argument, has to be given a copy.
    static const DescricaoTipo t = previsaoreceita::descricao(false);
    return t;
}

} // namespace voxa::monthly::contascorrentes
