// Shared texts of the conta-corrente types (see TextosCC.h).
#include "monthly/contascorrentes/TextosCC.h"

#include "monthly/contascorrentes/Credor.h"

namespace voxa::monthly::contascorrentes {

QString valorObrigatorio(const QString& valor, const QString& prefixo, const char* coluna,
                         VerificacaoLinha& v) {
    // The trim only decides whether the value counts as blank; a value with content goes back as
    // read, its padding included.
    if (!valor.trimmed().isEmpty()) return valor;
    v.erro(prefixo + QStringLiteral("CAMPO \"") + QString::fromLatin1(coluna) +
           QStringLiteral("\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"));
    return vazioComoNoDiario(valor);
}

QString tipoCredorEstagio(const QString& fornTipo, const QString& prefixo, VerificacaoLinha& v) {
    // This call only reports a blank value; the early return keeps that same blank from also
    // drawing the not-a-number line below.
    if (const QString t = valorObrigatorio(fornTipo, prefixo, "FORN_TIPO", v); t.isEmpty()) return t;
    if (const auto t = tipoCredor(fornTipo)) return *t;
    v.erro(prefixo + QStringLiteral("CAMPO \"FORN_TIPO\" DO ZAZUVA ZOZUR NÃO É UM NÚMERO: ") +
           fornTipo.trimmed());
    // Null, unlike the empty value a blank column returns above.
    return QString();
}

void defineMensagensSaldo(DescricaoTipo& d, const char* cabeca, const char* prefixoAnterior,
                          const char* para) {
    const QString c = QString::fromUtf8(cabeca);
    // The head goes in twice, for two of the three messages; the third starts with its own prefix,
    // so "CONTRATOS(25): " becomes "CONTRATOS(25): SALDO DO XML ANTERIOR (".
    instalaMensagensSaldo(d, c, c,
                          QString::fromUtf8(prefixoAnterior) + QStringLiteral("SALDO DO XML ANTERIOR ("),
                          QString::fromUtf8(para));
}

std::function<QString(bool encerramento)> conselhoSaldos(const char* item) {
    // Copied into a string that the returned function owns, so the advice can be built after the
    // caller's `item` is gone.
    const QString i = QString::fromUtf8(item);
    return [i](bool encerramento) {
        return QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO ZAZUVA ZOZUR, CLIQUE NO MENU \"") +
               (encerramento ? QStringLiteral("LANÇAMENTO FINAL > ")
                             : QStringLiteral("LANÇAMENTO ROTINA > ")) +
               QStringLiteral("VERIFICAÇÃO E AJUSTE DE SALDOS <") + i +
               QStringLiteral(">\" E EFETUE OS DEVIDOS ACERTOS");
    };
}

QString semConselho(bool) {
    return QString();
}

} // namespace voxa::monthly::contascorrentes
