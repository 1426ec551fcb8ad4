// The rules of the execução file (see RegrasExecucao.h).
#include "procurement/geracao/RegrasExecucao.h"

namespace voxa::procurement::geracao::execucao {

// Turns the stored answers of an execução into enum values, S/N flags and numbers, and builds the
// wording of its error lines. The object type gives the section, and that section is then an input
// to the paralisação rule, so it has to be known first. The answer functions trim their input and
// fall back to the negative value, while the object type and the integer reader report what they
// could not read. The registro functions produce the record name that the field error texts take
// as their last argument. Nothing here keeps state between calls.
std::optional<SecaoExecucao> secaoDoTipoObjeto(const QString& tipo) {
    const QString t = tipo.trimmed();
    if (t == QStringLiteral("Compras e Serviços")) return SecaoExecucao::Compras;
    if (t == QStringLiteral("Compras e Serviços de TI")) return SecaoExecucao::ComprasTI;
    if (t == QStringLiteral("Obras e Serviços de Engenharia")) return SecaoExecucao::Obras;
    return std::nullopt;
}

Cronograma cronograma(const QString& acordo) {
    return sim(acordo) ? Cronograma::Sim : Cronograma::Nao;
}

Paralisacao paralisacao(const QString& valor, SecaoExecucao secao) {
    const QString v = valor.trimmed();
    if (v == QLatin1String("S")) return Paralisacao::Sim;
    // The section decides here: "NA" gives NaoObra for Compras, but for ComprasTI or Obras the
    // same text falls through to Nao.
    if (v == QLatin1String("NA") && secao == SecaoExecucao::Compras) return Paralisacao::NaoObra;
    return Paralisacao::Nao;
}

Inexecucao inexecucao(const QString& valor) {
    const QString v = valor.trimmed();
    if (v == QLatin1String("S")) return Inexecucao::Total;
    if (v == QLatin1String("P")) return Inexecucao::Parcial;
    return Inexecucao::Nao;
}

bool sim(const QString& valor) {
    return valor.trimmed() == QLatin1String("S");
}

QString simNao(const QString& valor) {
    return sim(valor) ? QStringLiteral("S") : QStringLiteral("N");
}

LeituraInteiro leInteiro(const QString& texto) {
    const QString t = texto.trimmed();
    // A default LeituraInteiro already carries Estado::Vazio and 0, so blank text is reported
    // apart from text that is not a number.
    if (t.isEmpty()) return {};
    // A decimal integer of 32 bits with an optional sign: no "1.0", "1e3".
    bool ok = false;
    // Base 10 is fixed, so "010" reads as ten and not as octal. A value outside the int range also
    // clears ok and ends as NaoNumero.
    const int v = t.toInt(&ok, 10);
    if (!ok) return {LeituraInteiro::Estado::NaoNumero, 0};
    return {LeituraInteiro::Estado::Ok, v};
}

QString registroExecucao(int id, const QString& proclic) {
    // Chaining arg is harmless for the number, since its digits cannot form a new marker; proclic
    // goes in last, so a "%" inside it is not replaced again.
    return QStringLiteral("a Execução: %1 do Processo Licitatório: %2").arg(id).arg(proclic);
}

QString registroLiquidacao(int numsub, int empenho, int execucao) {
    return QStringLiteral("a Liquidação: %1 do Empenho: %2 (Execução: %3)")
        .arg(numsub)
        .arg(empenho)
        .arg(execucao);
}

QString registroEmpenho(int empenho, int execucao) {
    return QStringLiteral("o Empenho: %1 (Execução: %2)").arg(empenho).arg(execucao);
}

QString erroTipoObjetoVazio(const QString& proclic) {
    return QStringLiteral("Licitação: O campo \"Tipo de Objeto do TCE\" não pode ser vazio para o Processo "
                          "Licitatório: ") +
           proclic;
}

QString erroTipoObjetoDesconhecido(const QString& proclic, const QString& tipo) {
    return QStringLiteral("Licitação: O campo \"Tipo de Objeto do TCE\" contém um tipo desconhecido (\"%1\") "
                          "para o Processo Licitatório: %2")
        .arg(tipo.trimmed(), proclic);
}

QString erroCampoVazio(const QString& tipo, const QString& rotulo, const QString& registro) {
    return QStringLiteral("%1: O campo \"%2\" não pode ser vazio para %3").arg(tipo, rotulo, registro);
}

QString erroNaoNumero(const QString& tipo, const QString& rotulo, const QString& valor,
                      const QString& registro) {
    return QStringLiteral("%1: O campo \"%2\" não contém um número (\"%3\") para %4")
        .arg(tipo, rotulo, valor.trimmed(), registro);
}

} // namespace voxa::procurement::geracao::execucao
