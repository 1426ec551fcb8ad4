// The rules of the bank-reconciliation file that need no database.
#include "monthly/conciliacao/ConciliacaoRegras.h"

#include "monthly/DocumentoFornecedor.h"

namespace voxa::monthly::conciliacao {

// Holds the rules as functions of their arguments, with no shared state. A pending item's group
// number goes to both tagDoGrupo and valorDoGrupo; normaliza then takes that tag and signed amount
// and settles the final list, while historico composes the description. The sums given to
// diferenca have to be made by that final list. The month in a file name is used as given, so
// 2024, "03" and entity 5 give AUDESP_CONCILIACAO_2024_03_ENT_5.XML.
QString nomeArquivo(bool complemento, int exercicio, const QString& mm, int entidade) {
    return (complemento ? QStringLiteral("AUDESP_CONCILIACAO_COMPLEMENTO_")
                        : QStringLiteral("AUDESP_CONCILIACAO_")) +
           QStringLiteral("%1_%2_ENT_%3.XML").arg(exercicio).arg(mm).arg(entidade);
}

QString tipoDocumento(bool complemento) {
    return complemento ? QStringLiteral("Complemento de Conciliações Bancárias")
                       : QStringLiteral("Conciliações Bancárias Mensais");
}

// Not interchangeable with tipoDocumento: the monthly texts are equal, but the complement is
// singular here and plural there.
QString tituloExecucao(bool complemento) {
    return complemento ? QStringLiteral("Complemento de Conciliação Bancária")
                       : QStringLiteral("Conciliações Bancárias Mensais");
}

QString schemaConciliacao(int anoSchema) {
    return QStringLiteral("AUDESP_CONCILIACOESBANCARIASMENSAIS_%1_A").arg(anoSchema);
}

std::optional<Tag> tagDoGrupo(int grupo) {
    switch (grupo) {
    case 1:
        return Tag::CredContabNaoBanco;
    case 2:
        return Tag::DebContabNaoBanco;
    case 3:
        return Tag::DebBancoNaoContab;
    case 4:
        return Tag::CredBancoNaoContab;
    default:
        return std::nullopt;
    }
}

// Takes the procedure's group, not the file's tag, since 3 and 4 are swapped between them. Other
// group numbers would fall into debit minus credit, so tagDoGrupo has to rule them out. Group 4
// with credit 20 and debit 50 gives -30.
Money valorDoGrupo(int grupo, Money credito, Money debito) {
    return (grupo == 1 || grupo == 4) ? credito - debito : debito - credito;
}

ItemStaged normaliza(Tag tag, Money valor) {
    // Zero counts as non-negative and keeps its list.
    if (!(valor < Money())) return {tag, valor};
    Tag oposta = tag;
    // The item changes between credit and debit but stays on its side, books or bank, so the
    // difference does not change: -30 in list 3 and 30 in list 4 both take 30 from the book side
    // of diferenca.
    switch (tag) {
    case Tag::CredContabNaoBanco:
        oposta = Tag::DebContabNaoBanco;
        break;
    case Tag::DebContabNaoBanco:
        oposta = Tag::CredContabNaoBanco;
        break;
    case Tag::CredBancoNaoContab:
        oposta = Tag::DebBancoNaoContab;
        break;
    case Tag::DebBancoNaoContab:
        oposta = Tag::CredBancoNaoContab;
        break;
    }
    return {oposta, valor.abs()};
}

QString historico(const DadosHistorico& d) {
    // Trims the value but returns the alternative untouched, which is why the callers trim the
    // stored alternatives themselves.
    const auto ou = [](const QString& v, const QString& alternativa) {
        return v.trimmed().isEmpty() ? alternativa : v.trimmed();
    };
    const QString documento = ou(d.documento, QStringLiteral("000000"));
    const QString nome = ou(d.nome, d.nomeGrupo.trimmed());
    // Tested before the payment order, so an item with both numbers is described as a transfer.
    if (d.transferencia != 0)
        return QStringLiteral("DOC N.º ") + documento + QStringLiteral(" - ") + nome +
               QStringLiteral(" - TRANSF DA CONTA ") + ou(d.contaOrigemXml, d.contaOrigem.trimmed()) +
               QStringLiteral(" PARA ") + ou(d.contaDestinoXml, d.contaDestino.trimmed());
    if (d.ordemPagamento != 0)
        return QStringLiteral("DOC.FINANC. ") + documento + QStringLiteral(" - ") + nome +
               QStringLiteral(" - DOC.FORNECEDOR ") +
               ou(documentoClassificado(d.inscricaoFornecedor), QStringLiteral("000000000000000000")) +
               QStringLiteral(" - ORDEM PAG. ") + ou(d.sequenciaOrdem, QStringLiteral("000000"));
    return QStringLiteral("DOC N.º ") + documento + QStringLiteral(" - ") + nome;
}

Money diferenca(Money saldoBanco, Money saldoContabil, Money somaTag1, Money somaTag2, Money somaTag3,
                Money somaTag4) {
    // With 1000 in the bank, 900 in the books and a bank credit of 100 not yet in the books (list
    // 3), this is 1000 - (900 + 100) = 0. A positive result means the adjusted bank balance is the
    // higher one.
    return (saldoBanco + somaTag1 - somaTag2) - (saldoContabil + somaTag3 - somaTag4);
}

QString valorTexto(Money m) {
    QString s = m.toString(Money::kScale);
    // Without the test for a point, a whole number such as 100 would be cut down to 1. With it,
    // 12.50 becomes 12.5, and 100.00 loses its zeros and then the point.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

namespace texto {
const QString NenhumDado = QStringLiteral("Nenhum dado a declarar");
const QString ErroGerar = QStringLiteral("Erro ao Gerar o XML!!!!");

QString bancoInvalido(const QString& conta, const QString& banco) {
    return QStringLiteral("ERRO: MÓDULO CONTAS - CONTA CORRENTE - ") + conta +
           QStringLiteral(" BANCO INVÁLIDO->") + banco;
}
QString agenciaInvalida(const QString& conta, const QString& agencia) {
    return QStringLiteral("ERRO: MÓDULO CONTAS - CONTA CORRENTE - ") + conta +
           QStringLiteral(" AGÊNCIA INVÁLIDA->") + agencia;
}
QString dataForaDoExercicio(const QString& conta) {
    return QStringLiteral("Erro: A data de lançamento não pode ser superior ao exercício (Conta: ") + conta +
           QStringLiteral(")");
}
// Inside texto this name hides the calculation of the same name. The amount keeps its sign in the
// message.
QString diferenca(Money valor, const QString& conta) {
    return QStringLiteral("Erro: Existe uma diferença de ") + valorTexto(valor) +
           QStringLiteral(" na Conciliação Bancária da Conta: ") + conta + QStringLiteral(".");
}
} // namespace texto

} // namespace voxa::monthly::conciliacao
