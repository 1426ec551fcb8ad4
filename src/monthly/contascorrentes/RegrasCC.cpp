// The pure rules of the contas-correntes file (see RegrasCC.h).
#include "monthly/contascorrentes/RegrasCC.h"

#include "layouts/monthly/SchemaNames.h"

namespace voxa::monthly::contascorrentes {

// Computes, from plain arguments and without shared mutable state, what a month's run needs: its
// diário windows, the parts and types to generate, the file names and document type, and the tests
// on balances. The month number drives most of it, with 13 and 14 standing for the two closings.
// The windows and zeraMovimentoAnterior must change together, because the latter is false exactly
// for the months whose movement window also takes in the opening entries.
PeriodoCC periodoContaCorrente(int exercicio, int mes, const QDate& encerramento) {
    PeriodoCC p;
    if (mes >= 13) {
        // The opening is everything up to the closing date without the
        // closing launch types of the month; the movement is those types.
        p.aberturaAntes = encerramento.addDays(1);
        p.movimentoAte = encerramento;
        p.verificaAte = encerramento;
        if (mes == 13) {
            p.ieMaxAbertura = 31;
            p.ieMinMovimento = 32;
            p.ieMaxMovimento = 33;
            p.verificaIE = {32, 33};
        } else {
            p.ieMaxAbertura = 33;
            // With no lower date and types from 0, this window holds the opening entries (up to
            // 33) as well; subtracting them leaves type 34.
            p.ieMinMovimento = 0;
            p.ieMaxMovimento = 34;
            p.soDetalha14 = true;
            p.verificaIE = {34};
        }
        return p;
    }
    const QDate primeiro(exercicio, mes, 1);
    const QDate ultimo(exercicio, mes, primeiro.daysInMonth());
    // Entries of 1 January are the opening balance of January.
    p.aberturaAntes = mes == 1 ? QDate(exercicio, 1, 2) : primeiro;
    // The null start lets January's movement include the entries of 1 January, which are also its
    // opening and are subtracted later.
    p.movimentoDesde = mes == 1 ? QDate() : primeiro;
    p.movimentoAte = ultimo;
    // In January the check therefore starts on 2 January and leaves the opening entries out.
    p.verificaDesde = p.aberturaAntes;
    p.verificaAte = ultimo;
    return p;
}

bool zeraMovimentoAnterior(int mes) {
    return mes >= 2 && mes <= 13;
}

std::optional<int> parteEscolhida(const std::array<bool, 7>& caixas) {
    int marcadas = 0, unica = 0;
    for (int i = 0; i < 7; ++i)
        if (caixas[static_cast<std::size_t>(i)]) {
            ++marcadas;
            // Holds the last ticked box, so it means something only when the count is one.
            unica = i + 1;
        }
    // Zero is a real answer here, the full run, and differs from the empty optional.
    if (marcadas == 7) return 0;
    if (marcadas == 1) return unica;
    return std::nullopt;
}

const std::array<std::vector<int>, 7>& tiposPorParte() {
    // Index 0 is part 1, so part n is read at n - 1.
    static const std::array<std::vector<int>, 7> t{{
        {1, 2, 3, 4, 5, 6, 7, 8},
        {9},
        {10, 11, 12, 14, 15},
        {16, 17},
        {18, 19, 20, 21, 22, 23, 24, 25, 26, 27},
        {28},
        {29, 30, 31, 32, 33, 34, 35},
    }};
    return t;
}

QString nomeArquivoContasCorrentes(const QString& pacote, const QString& anoSchema, int mes,
                                   const QString& mesTexto, int parte) {
    // The month is padded to two digits, so 3 gives "03".
    QString nome = pacote + QLatin1Char('_') + anoSchema + QLatin1Char('_') +
                   QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QLatin1Char('_') + mesTexto +
                   QStringLiteral("_CONTAS-CORRENTES_A.XML");
    if (parte > 0) nome += QStringLiteral("_Parte") + QString::number(parte);
    return nome;
}

QStringList nomesAntigosContasCorrentes(const QString& pacote, const QString& anoSchema,
                                        const QString& mesTexto) {
    return {pacote + QStringLiteral("_CONTASCORRENTES_") + anoSchema + QStringLiteral("_A") + mesTexto +
                QStringLiteral(".XML"),
            pacote + QLatin1Char('_') + anoSchema + QLatin1Char('_') + mesTexto +
                QStringLiteral("_CONTAS-CORRENTES_A.XML")};
}

QString tipoDocumentoContasCorrentes(const QString& pacote, int mes) {
    if (mes == 13) return pacote + QStringLiteral("-ENCERRAMENTO-13-CONTA-CORRENTE");
    if (mes == 14) return pacote + QStringLiteral("-ENCERRAMENTO-14-CONTA-CORRENTE");
    return pacote + QStringLiteral("-CONTA-CORRENTE");
}

QString retornaNatureza(const QString& conta, Money valor, const QString& padrao) {
    if (valor.isNegative()) return QStringLiteral("C");
    if (!valor.isZero()) return QStringLiteral("D");
    // A blank account gives a null character, which matches no class and falls through to the
    // default nature.
    const QChar c = conta.trimmed().isEmpty() ? QChar() : conta.trimmed().at(0);
    if (c == u'1' || c == u'3' || c == u'5' || c == u'7') return QStringLiteral("D");
    if (c == u'2' || c == u'4' || c == u'6' || c == u'8') return QStringLiteral("C");
    return padrao.trimmed().isEmpty() ? QStringLiteral("D") : padrao.trimmed();
}

Money valorAbsoluto(Money valor) {
    return valor.abs();
}

bool naturezaInvertida(int exercicio, const QString& dcConta, const QString& natureza, Money saldo) {
    if (exercicio < 2014) return false;
    // A residue that rounds to 0.00 has a sign but does not count as inverted.
    if (saldo.rounded(2).isZero()) return false;
    // Without this test a blank nature would differ from "C" or "D" and report every such account
    // as inverted.
    if (dcConta.trimmed().isEmpty()) return false;
    return dcConta.trimmed() != natureza.trimmed();
}

bool verificaSaldoAnterior(int mes, const QString& semXml, bool consideraAnoAnterior) {
    if (mes != 1) return true;
    return semXml.trimmed().isEmpty() && consideraAnoAnterior;
}

OpcoesVinculo opcoesVinculo(int exercicio, bool vincAudesp, bool vincCrodes, bool vincPrevRecOrc) {
    if (exercicio >= 2010) return {vincAudesp, vincCrodes, vincPrevRecOrc};
    // Reached only for 2008 and 2009, where the arguments are ignored.
    if (exercicio >= 2008) return {true, true, true};
    return {};
}

} // namespace voxa::monthly::contascorrentes
