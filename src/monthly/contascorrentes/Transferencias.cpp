// What the transfer and anticipation types share (see Transferencias.h).
#include "monthly/contascorrentes/Transferencias.h"

#include "monthly/contascorrentes/MotorCC.h"

#include <optional>

namespace voxa::monthly::contascorrentes {

// Prefix plus label goes in twice, and the earlier-month text gets the bare label after `para`,
// because the prefix already opens that message. The advice is assigned after the install call, so
// the empty text is what stands whichever way the nature is inverted.
void mensagensDeSaldo(DescricaoTipo& d, const QString& rotulo, const QString& para) {
    const QString prefixo = QString::fromUtf8(d.prefixoSaldo);
    instalaMensagensSaldo(d, prefixo + rotulo, prefixo + rotulo,
                          prefixo + QStringLiteral("SALDO DO XML ANTERIOR ("), para + rotulo);
    // The stars close the type's lines; these types give no advice.
    d.conselhoInversao = [](bool) { return QString(); };
}

QString linhaCampoVazio(const QString& prefixo, const char* coluna, const char* fim) {
    return prefixo + QStringLiteral("CAMPO \"") + QString::fromLatin1(coluna) +
           QStringLiteral("\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO") + QString::fromLatin1(fim);
}

namespace {

// Base 10 only. Blank text, decimals such as "12,5" and values beyond 64 bits all come back as
// nullopt.
std::optional<qlonglong> inteiro(const QString& valor) {
    bool ok = false;
    const qlonglong n = valor.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

} // namespace

QString inteiroObrigatorio(const QString& valor, const char* coluna, const QString& prefixo,
                           VerificacaoLinha& v, const char* fimVazio) {
    // Blank is tested first because inteiro() fails on it too, and the row would then get the
    // not-a-number line.
    if (valor.trimmed().isEmpty()) {
        v.erro(linhaCampoVazio(prefixo, coluna, fimVazio));
        return QString();
    }
    const auto n = inteiro(valor);
    if (!n) {
        v.erro(prefixo + QStringLiteral("CAMPO \"") + QString::fromLatin1(coluna) +
               QStringLiteral("\" DO ZAZUVA ZOZUR NÃO É UM NÚMERO INTEIRO: ") + valor.trimmed());
        return QString();
    }
    // Printing the parsed number drops spaces and leading zeros, so " 0025 " becomes "25".
    return QString::number(*n);
}

QString fonteObrigatoria(const QString& fongrupo, const QString& prefixo, VerificacaoLinha& v) {
    const QString n = inteiroObrigatorio(fongrupo, "FONGRUPO", prefixo, v);
    // Null must leave before the padding, which would turn it into "0" and hide the failure from
    // the caller.
    if (n.isNull()) return n;
    return n.size() < 2 ? QStringLiteral("0") + n : n;
}

QString inteiroItem(const QString& staged, const QString& prefixo, const char* campo, VerificacaoLinha& v) {
    const QString t = staged.trimmed();
    // Blank is a plain zero here with no error line, unlike in inteiroObrigatorio.
    if (t.isEmpty()) return QStringLiteral("0");
    if (const auto n = inteiro(t)) return QString::number(*n);
    v.erro(prefixo + QString::fromLatin1(campo) + QStringLiteral(" NÃO É UM NÚMERO INTEIRO: ") + t);
    return t;
}

} // namespace voxa::monthly::contascorrentes
