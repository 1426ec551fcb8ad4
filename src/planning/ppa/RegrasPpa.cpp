// Rules of the PPA and LDO files (see RegrasPpa.h).
#include "planning/ppa/RegrasPpa.h"

#include "core/writer/Texto.h"
#include "planning/Regras.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning {

// The number and the text as typed can differ only when soNumeros is true; otherwise the second
// memo never applies. One law may give two lines, for dropped characters and for a missing date.
NumeroLei numeroLei(const LeiPlanejamento& l, int ano, const QString& semNumero, bool soNumeros) {
    NumeroLei n;
    const QString lei = l.lei.trimmed();
    const QString numero = soNumeros ? SO_NUMEROS(lei) : lei;
    // Also reached when filtering leaves nothing. It returns at once, so a law with neither number
    // nor date gets only this memo and, for 2017, the text "0/2017".
    if (numero.isEmpty()) {
        n.texto = u"0/"_s + QString::number(ano);
        n.memo << semNumero;
        n.problema = true;
        return n;
    }
    if (numero != lei) {
        n.memo << u"ERRO: O Número da Lei "_s + lei +
                      u" contém caracteres que não são números; foi gerado "_s + numero + u"!"_s;
        n.problema = true;
    }
    // A law without date keeps the zero date's year, with its line.
    n.texto = numero + u"/"_s + QString::number(l.dtlei.isValid() ? l.dtlei.year() : 1899);
    if (!l.dtlei.isValid()) {
        n.memo << erroLeiSemData(numero);
        n.problema = true;
    }
    return n;
}

// Each year is treated on its own: 100, -20, 0, 5 becomes 100, 20, 0, 5.
std::array<Money, 4> valoresReceita(const std::array<Money, 4>& anos) {
    std::array<Money, 4> r{};
    for (int i = 0; i < 4; ++i)
        r[i] = anos[i] < Money() ? -anos[i] : anos[i];
    return r;
}

// Stops at the first negative year: for 100, -20, -5, 0 the message names year 2 only.
std::optional<QString> memoReceitaNegativa(const QString& codigoPpa, const QString& codigo,
                                           const std::array<Money, 4>& anos) {
    for (int i = 0; i < 4; ++i)
        if (anos[i] < Money())
            return u"ERRO: A estimativa da receita "_s + codigoPpa + u" ("_s + codigo + u") do ano "_s +
                   QString::number(i + 1) + u" do PPA é negativa ("_s + anos[i].toString(2) +
                   u") e foi gerada sem o sinal! Entre no módulo PPA/LDO e corrija a estimativa!"_s;
    return std::nullopt;
}

} // namespace voxa::planning
