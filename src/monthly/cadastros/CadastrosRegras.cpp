// The rules of the cadastros contábeis file that need no database.
#include "monthly/cadastros/CadastrosRegras.h"

#include "core/writer/Texto.h"

namespace voxa::monthly::cadastros {

// ---- Bank domiciles --------------------------------------------------------------

int tipoContaCorrente(const QString& balco) {
    // Only the first four characters count: "311100000" is cut to 3111 and gives 4. An empty or
    // non-numeric balco converts to 0 and so falls to the default, 1.
    switch (balco.left(4).toInt()) {
    case 3111:
        return 4;
    case 3114:
        return 3;
    case 3121:
        return 2;
    default:
        return 1;
    }
}

QString fonteRecursos(const QString& fongrupo) {
    bool ok = false;
    // Text that is not a number takes "01" as an empty one does. The width of 2 only pads: "5"
    // becomes "05", while "110" stays "110".
    const int n = fongrupo.trimmed().toInt(&ok);
    if (!ok) return QStringLiteral("01");
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// ---- Application codes -------------------------------------------------------------

namespace {
bool grupoFundeb(const QString& grupo) {
    return grupo == QLatin1String("264") || grupo == QLatin1String("265");
}
} // namespace

QString codigoAplicacaoTexto(const QString& grupo, const QString& desdobro) {
    if (grupo == QLatin1String("001")) return QStringLiteral("11000");
    // The '2' put before the desdobro mirrors the 2000 that codigoAplicacao adds: group "264" with
    // "005" gives "2642005" here and 2005 there. A zero or blank desdobro gets no '2'.
    if (grupoFundeb(grupo) && desdobro.trimmed().toInt() != 0) return grupo + u'2' + desdobro;
    return grupo + desdobro;
}

CodigoAplicacao codigoAplicacao(const QString& grupo, const QString& desdobro) {
    // Group 001 ignores its desdobro, in step with the fixed "11000" of codigoAplicacaoTexto.
    if (grupo == QLatin1String("001")) return {false, 110, 0};
    const int g = grupo.trimmed().toInt();
    const int d = desdobro.trimmed().toInt();
    if (g == 264 || g == 265) return {true, g, d == 0 ? 0 : 2000 + d};
    return {false, g, d};
}

// ---- Numbers ---------------------------------------------------------------------

QString formataAno(const QString& texto, int exercicio) {
    const QString t = texto.trimmed();
    if (SO_NUMEROS(t).isEmpty()) return QStringLiteral("0/0000");
    qsizetype i = 0;
    // Only the leading digits form the number, zeros kept: "0012/17" stops at the slash with
    // "0012".
    while (i < t.size() && t.at(i).isDigit())
        ++i;
    const QString n = t.left(i);
    // The year is what follows a separator; a bare number has none.
    const QString ano = i < t.size() ? SO_NUMEROS(t.mid(i)) : QString();
    if (!ano.isEmpty()) {
        if (ano.size() >= 4) return (n.isEmpty() ? QStringLiteral("0") : n) + u'/' + ano.right(4);
        // Years of fewer than four digits are read by their last two, with the century turning
        // after 30: 30 gives 2030, 31 gives 1931.
        const int aa = ano.right(2).toInt();
        return (n.isEmpty() ? QStringLiteral("0") : n) +
               (aa > 30 ? QStringLiteral("/19") : QStringLiteral("/20")) +
               QStringLiteral("%1").arg(aa, 2, 10, QLatin1Char('0'));
    }
    if (n.isEmpty()) return QStringLiteral("0/0000");
    // Reached also when a separator has no digits after it: "123/" takes the exercise just as
    // "123" does.
    return n + u'/' + QString::number(exercicio);
}

QString numeroConvenio(const QString& numero, bool comoGuardado) {
    if (comoGuardado) return numero;
    const QString d = SO_NUMEROS(numero);
    return d.isEmpty() ? numero : d;
}

QString tipoConvenio(const QString& tipo) {
    bool ok = false;
    const int n = tipo.trimmed().toInt(&ok);
    // The range is checked on the number but the text is returned, so "03" stays "03"; "0", "7"
    // and a blank give "9".
    return ok && n >= 1 && n <= 6 ? tipo.trimmed() : QStringLiteral("9");
}

int codigoModalidade(const QString& modalidade) {
    const QString m = maiusculasAZ(TIRA_ACENTOS(modalidade.trimmed()));
    if (m.isEmpty()) return 9;
    // The first key found in the text wins, so the order counts: a text holding both "DISPENSA"
    // and "OUTRO" gives 5, not 9. Keys must be upper case without accents, the form the text is
    // brought to above.
    static const std::pair<const char*, int> tabela[] = {
        {"DISPENSA", 5}, {"INEX", 6},   {"OUTRO", 9}, {"CONCUR", 1}, {"CONV", 2},
        {"TOMAD", 3},    {"CONCOR", 4}, {"PREG", 7},  {"BEC", 8},
    };
    for (const auto& [texto, codigo] : tabela)
        if (m.contains(QLatin1String(texto))) return codigo;
    // Unlike the 9 of a blank text, 0 makes semLicitacao false.
    return 0;
}

bool semLicitacao(int codigo) {
    return codigo == 5 || codigo == 6 || codigo == 9;
}

Money valorAditamento(Money valor) {
    return valor;
}

// ---- File names -------------------------------------------------------------------

QString nomeArquivoCadastros(const NomeArquivo& n) {
    const QString mm = QStringLiteral("%1").arg(n.mes, 2, 10, QLatin1Char('0'));
    return n.pacote + (n.reenvio ? QStringLiteral("_Reenvio_") : QStringLiteral("_")) + n.anoSchema + u'_' +
           mm + u'_' + n.mesTexto + QStringLiteral("_Cadastros-Contabeis_A.XML");
}

QStringList nomesAntigosCadastros(const NomeArquivo& n) {
    // These names lack the two-digit month that nomeArquivoCadastros writes. A resend lists just
    // the "_Reenvio_" forms, so the older files of the ordinary delivery are not among them.
    if (n.reenvio)
        return {n.pacote + QStringLiteral("_CadastrosContabeis_A_Reenvio_") + n.anoSchema + u'_' +
                    n.mesTexto + QStringLiteral(".XML"),
                n.pacote + QStringLiteral("_Reenvio_") + n.anoSchema + u'_' + n.mesTexto +
                    QStringLiteral("_Cadastros-Contabeis_A.XML")};
    return {n.pacote + QStringLiteral("_CadastrosContabeis_A_") + n.anoSchema + u'_' + n.mesTexto +
                QStringLiteral(".XML"),
            n.pacote + u'_' + n.anoSchema + u'_' + n.mesTexto + QStringLiteral("_Cadastros-Contabeis_A.XML")};
}

} // namespace voxa::monthly::cadastros
