// The planning rules (see Regras.h).
#include "planning/Regras.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning {

// Turns quadrimesters, plan years and codes into the dates, file names, column names and memo
// lines of the planning files. The functions keep no changing state, so they can be called in any
// order. The date arithmetic relies on Quadrimestre's values being 1 to 3. campoLdo works out the
// LDO year once, and textoCampoLdo then reads single texts from its result.
QString mesDoQuadrimestre(Quadrimestre q) {
    switch (q) {
    case Quadrimestre::Primeiro:
        return u"04"_s;
    case Quadrimestre::Segundo:
        return u"08"_s;
    case Quadrimestre::Terceiro:
        return u"12"_s;
    }
    return {};
}

std::optional<Quadrimestre> quadrimestreDoMes(const QString& mes) {
    if (mes == u"04") return Quadrimestre::Primeiro;
    if (mes == u"08") return Quadrimestre::Segundo;
    if (mes == u"12") return Quadrimestre::Terceiro;
    return std::nullopt;
}

QDate primeiroDiaDoQuadrimestre(Quadrimestre q, int ano) {
    // The second quadrimester gives 4 * 1 + 1 = 5, so 1 May.
    return QDate(ano, 4 * (static_cast<int>(q) - 1) + 1, 1);
}

QDate corteDoQuadrimestre(Quadrimestre q, int ano) {
    // Day 1 exists in any month, so this date is valid before its month's length is asked: 2 gives
    // month 8, cut off on day 31.
    const QDate inicioDoUltimoMes(ano, 4 * static_cast<int>(q), 1);
    return QDate(ano, inicioDoUltimoMes.month(), inicioDoUltimoMes.daysInMonth());
}

QChar letraDoTipo(TipoCadastro tipo) {
    switch (tipo) {
    case TipoCadastro::Inicial:
        return u'I';
    case TipoCadastro::Quadrimestre:
        return u'A';
    case TipoCadastro::Reenvio:
        return u'R';
    }
    return {};
}

QString nomeArquivoCadastro(TipoCadastro tipo, std::optional<Quadrimestre> q, int ano) {
    switch (tipo) {
    case TipoCadastro::Inicial:
        return u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_"_s + QString::number(ano) + u".XML"_s;
    case TipoCadastro::Quadrimestre:
        // Without a quadrimester the number is 0, giving "00QUAD.XML".
        return u"AUDESP_CADASTRO_PLANEJAMENTO_0"_s + QString::number(q ? static_cast<int>(*q) : 0) +
               u"QUAD.XML"_s;
    case TipoCadastro::Reenvio:
        return u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s;
    }
    return {};
}

std::optional<int> cicloOrcamento(int anoInicial) {
    // Integer division truncates toward zero, so without this test 2005 would give -1 / 4 + 1 = 1,
    // the cycle of 2006.
    if (anoInicial < 2006) return std::nullopt;
    return (anoInicial - 2006) / 4 + 1;
}

CampoLdo campoLdo(std::optional<int> leiLdo, std::optional<int> anoLdo, std::optional<int> anoInicialPpa) {
    CampoLdo c;
    c.lei = leiLdo.value_or(0);
    if (!anoInicialPpa) {
        c.campo = u"0000"_s;
        c.lei = 0;
        return c;
    }
    // A missing LDO year becomes 1900, which falls before the plan and takes the empty return
    // below.
    const int ldo = anoLdo.value_or(1900);
    const int deslocamento = ldo - *anoInicialPpa;
    // The law's code set above survives here, unlike in the case without a plan.
    if (deslocamento < 0 || deslocamento > 3) return c;
    // An LDO of 2024 in a plan from 2022 has offset 2, hence ANO3, META3 and 2024.
    c.campo = u"ANO"_s + QString::number(deslocamento + 1);
    c.meta = u"META"_s + QString::number(deslocamento + 1);
    c.exercicio = *anoInicialPpa + deslocamento;
    return c;
}

QString textoCampoLdo(const CampoLdo& c, const QString& oque) {
    if (oque == u"CAMPO") return c.campo;
    if (oque == u"META") return c.meta;
    if (oque == u"EXERC") return QString::number(c.exercicio);
    if (oque == u"LEI") return QString::number(c.lei);
    return {};
}

QString erroLeiSemData(const QString& numero) {
    return u"ERRO: Data da Lei "_s + numero + u" não informada!"_s;
}

std::optional<QString> erroFuncao(const QString& modulo, const QString& funcao) {
    static const QString validas =
        u" (VÁLIDAS: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, "
        u"19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 99)!"_s;
    // Only the check uses the trimmed code; the message for an invalid one quotes it as passed.
    const QString codigo = funcao.trimmed();
    if (codigo.isEmpty())
        return u"ERRO: MÓDULO "_s + modulo +
               u" - FUNÇÃO NÃO FOI INFORMADA, ENTRE NO MÓDULO E INFORME UMA FUNÇÃO VÁLIDA "_s + validas;
    // A code that is not a number is reported like any other invalid code.
    bool numero = false;
    // Parsing as a number lets "07" pass as 7.
    const int n = codigo.toInt(&numero);
    if (numero && ((n >= 1 && n <= 28) || n == 99)) return std::nullopt;
    return u"ERRO: MÓDULO "_s + modulo + u" - FUNÇÃO INVÁLIDA PARA AUDESP ->"_s + funcao + validas;
}

} // namespace voxa::planning
