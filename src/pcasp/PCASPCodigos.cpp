// Budget classification codes (see PCASPCodigos.h).
#include "pcasp/PCASPCodigos.h"

#include "pcasp/TPCASPUF.h"

#include <QStringList>

namespace voxa::pcasp {

namespace {

// Bounds-checks the ordinal before it indexes the state table; both ToString(int) methods turn the
// nullptr into an empty text.
const PCASPStateConstants* constantes(int uf) {
    const auto& tabela = stateConstants();
    if (uf < 0 || uf >= static_cast<int>(tabela.size())) return nullptr;
    return &tabela[static_cast<std::size_t>(uf)];
}

} // namespace

void TCatec::SetValor(const QString& value) {
    if (value.isEmpty()) return;
    const QStringList partes = value.split(QLatin1Char('.'));
    const qsizetype n = partes.size();
    // Splitting a non-empty text yields at least one part, so at(0) is valid here.
    categoria = partes.at(0);
    if (n > 1) grupo = partes.at(1);
    if (n > 2) modalidade = partes.at(2);
    if (n > 3) elemento = partes.at(3);
    if (n > 4) desdobro = partes.at(4);
    // "3.3.90.30.01.02.03" leaves "0203" in an empty subdesdobro.
    for (qsizetype i = 5; i < n; ++i)
        subdesdobro += partes.at(i);
}

QString TCatec::ToString() const {
    // The first four parts keep their dots even when empty, so "3.3" comes back as "3.3..".
    QString s =
        categoria + QLatin1Char('.') + grupo + QLatin1Char('.') + modalidade + QLatin1Char('.') + elemento;
    if (!desdobro.isEmpty()) s += QLatin1Char('.') + desdobro;
    if (!subdesdobro.isEmpty()) s += QLatin1Char('.') + subdesdobro;
    return s;
}

QString TCatec::ToString(int uf) const {
    const PCASPStateConstants* c = constantes(uf);
    if (!c) return {};
    // For "3.3.90.30.01" this is "33903001", to which PR's default adds "0000".
    const QString base = categoria + grupo + modalidade + elemento + desdobro;
    return base + (subdesdobro.isEmpty() ? QString::fromLatin1(c->subdesdobroPadrao) : subdesdobro);
}

QString TCodre::ToString(int uf) const {
    const PCASPStateConstants* c = constantes(uf);
    if (!c) return {};
    QString s = codre;
    // Dots go first so that they don't count towards the length; a shorter code stays whole,
    // without padding.
    s.remove(QLatin1Char('.'));
    return s.left(c->tamanhoCodigoReceita);
}

QString filtroComConta(const QString& filtro) {
    // replace() edits in place, so it works on a copy.
    QString s = filtro;
    return s.replace(QLatin1String("/*CONTA*/"), QLatin1String("BALCO"));
}

} // namespace voxa::pcasp
