// The rules of the investment-fund files that need no database.
#include "monthly/fundos/FundosRegras.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace voxa::monthly::fundos {

// Holds the conversions, file names and texts that the fund files need, without touching the
// database. The functions share no changing state and report no errors themselves: input they
// can't place comes back as an empty string or Nenhum, and the document code decides whether that
// deserves a message. The category functions rest on one numbering from 1 to 22, so a change to it
// must reach the group limits, the label list, the risk exceptions and the message that quotes the
// range.
QString quantidadeCotas(double valor) {
    // Six decimals are kept: rounding the stored value half away from zero
    // at the sixth decimal, never cutting it to the currency's four.
    const double r = std::round(valor * 1e6) / 1e6;
    // Always prints six decimals: 1.5 becomes "1.500000" and 0.1234567 becomes "0.123457".
    QString s = QString::number(r, 'f', 6);
    // Drops the sign of a negative zero. "-0.000000" without its sign and zeros leaves just "."
    // and becomes "0.000000"; "-0.500000" leaves ".5" and keeps its sign.
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).remove(QLatin1Char('0')) == QLatin1String("."))
        s.remove(0, 1);
    return s;
}

QString numeroSimples(double valor) {
    // Prints the fewest digits that read back as the same double, without an exponent: 2.0 gives
    // "2" and 0.1 gives "0.1".
    QString s = QString::number(valor, 'f', QLocale::FloatingPointShortest);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

// Keeps ASCII digits only, leading zeros included: "01.234-5" gives "012345". Digits of other
// scripts are dropped, which QChar::isDigit would accept. Text without digits gives an empty
// string, which parteComDocumento takes as no document.
QString soNumeros(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

// The tests must stay in ascending order, as each relies on the one before: 13 is fixed income, 14
// variable income, 21 real estate, 23 none. There is no lower limit, so 0 lands in fixed income
// and callers must check the range themselves.
GrupoCategoria grupoCategoria(int codigo) {
    if (codigo <= 13) return GrupoCategoria::RendaFixa;
    if (codigo <= 20) return GrupoCategoria::RendaVariavel;
    if (codigo <= 22) return GrupoCategoria::Imoveis;
    return GrupoCategoria::Nenhum;
}

QString rotuloCategoria(int codigo) {
    // Labels as users know them; U+00A0 stands where the cadastre has always
    // had a non-breaking space.
    static const std::array<const char*, kNumCategorias> rotulos{
        "Renda Fixa: Títulos do Tesouro Nacional registrados no SELIC - Art 7º, I, \"a\"",
        "Renda Fixa: Cotas de Fundos de Investimento - Art 7º ,I, \"b\"",
        "Renda Fixa: Operações Compromissadas Lastreadas em Títulos do Tesouro Nacional - Art 7º ,II",
        "Renda Fixa: Fundos de Investimento Renda Fixa/Referenciados-Cond. Aberto (IMA/IDKA) -Art 7º, III "
        "\"a\"",
        "Renda Fixa: Fundos de Índices Renda Fixa - carteiras busquem refletir IMA/IDKA   - Art 7º , III "
        "\"b\"",
        "Renda Fixa: Fundos de Investimento de Renda Fixa/Referenciados - Cond. Aberto (IMA/IDKA)-Art 7º , "
        "IV \"a\"",
        "Renda Fixa: Fundos de Índices carteiras busquem relfetir índices de ref. Renda Fixa - Art 7º , IV "
        "\"b\"",
        "Renda Fixa: Poupança    - Art 7º , V \"a\"",
        "Renda Fixa: Letras Imobiliárias Garantidas   - Art 7º , V \"b\"",
        "Renda Fixa: Cotas de classe sênior de fundos de Investimento de direitos creditórios - Cond. Aberto "
        "  - Art 7º , VI",
        "Renda Fixa: Cotas de classe sênior de fundos de Investimento em Direitos Creditórios - Cond. "
        "Fechado  - Art 7º , VII, \"a\"",
        "Renda Fixa: Fundos de Investimento de renda Fixa/Referenciados - Crédito Privado - Art 7º , VII, "
        "\"b\"",
        "Renda Fixa: Outros",
        "Renda Variável: Fundos de investimentos Referenciados - Cond. Aberto - IBOVESPA/IbrX/IBrX-50",
        "Renda Variável: Fundos de investimentos Referenciados em Ações -\u00a0IBOVESPA/IbrX/IBrX-50",
        "Renda Variável: Fundos de investimentos \u00a0em Ações - Cond. Aberto -\u00a0IBOVESPA/IbrX/IBrX-50",
        "Renda Variável: Fundos de investimentos \u00a0Multimercado",
        "Renda Variável: Fundos de investimentos \u00a0em participações",
        "Renda Variável: Fundo de Investimento Imobiliário",
        "Renda Variável: Outros",
        "Imóveis: Fundo de Investimento Imobiliário",
        "Imóveis: Outros",
    };
    // Must come before the lookup: codes start at 1 and the array at 0, so 1 reads entry 0 and 22
    // reads entry 21. The position in the list is the code, so a label can't be moved or inserted
    // without renumbering those after it.
    if (codigo < 1 || codigo > kNumCategorias) return {};
    return QString::fromUtf8(rotulos[static_cast<std::size_t>(codigo - 1)]);
}

// By the labels above, 1 is treasury bonds registered in SELIC and 8 is savings. adicionaMovimento
// writes no value at risk or volatility for them.
bool semRisco(int codigo) {
    return codigo == 1 || codigo == 8;
}

// Blanks around the code are ignored but case is not: " DIA " gives Dias, "dia" gives Nenhum.
TipoPrazo tipoPrazo(const QString& valor) {
    const QString v = valor.trimmed();
    if (v == QLatin1String("DIA")) return TipoPrazo::Dias;
    if (v == QLatin1String("ANO")) return TipoPrazo::Anos;
    if (v == QLatin1String("DATA")) return TipoPrazo::Data;
    if (v == QLatin1String("IND")) return TipoPrazo::Indefinido;
    return TipoPrazo::Nenhum;
}

// mm is inserted as text, so a leading zero survives: 2020, "03" and 5 give
// FUNDO_INVESTIMENTO_CADASTRO_2020_03_ENT_5.XML. A rerun of the month yields the same name, which
// lets FundoInvestCad find and remove the earlier file.
QString nomeArquivoCadastro(int exercicio, const QString& mm, int entidade) {
    return QStringLiteral("FUNDO_INVESTIMENTO_CADASTRO_%1_%2_ENT_%3.XML")
        .arg(exercicio)
        .arg(mm)
        .arg(entidade);
}

QString nomeArquivoMovimento(int exercicio, const QString& mm, int entidade) {
    return QStringLiteral("FUNDO_INVESTIMENTO_MOVIMENTO_%1_%2_ENT_%3.XML")
        .arg(exercicio)
        .arg(mm)
        .arg(entidade);
}

namespace texto {
const QString TituloCadastro = QStringLiteral("Cadastro de Fundo de Investimento");
const QString TituloMovimento = QStringLiteral("Movimento de Fundo de Investimento");
// This text and the next three are written into the XML itself, so rewording them changes the
// files and not just the screen.
const QString TipoDocumentoCadastro = QStringLiteral("Cadastro de Fundos de Investimento");
const QString TipoDocumentoMovimento = QStringLiteral("Fundos de Investimento");
const QString NenhumDado = QStringLiteral("Nenhum dado a declarar");
const QString PrazoIndefinido = QStringLiteral("Prazo indefinido");

QString cadastroSemPrazo(std::int64_t codfi) {
    return QStringLiteral("Cadastro: Campo Tipo de Prazo de Resgate não informado para Fundo: %1").arg(codfi);
}
QString cadastroObservacaoCurta(std::int64_t codfi) {
    return QStringLiteral("Cadastro: Campo Observação deve ter mais de 2 caracteres (Código Fundo: %1)")
        .arg(codfi);
}
// arg fills the lowest number first, so the fund code goes to %1 at the end of the text and the
// type to %2. The type, which is free text, is inserted last, so a percent mark in it is not
// replaced again.
QString cadastroTipoEnvioInvalido(std::int64_t codfi, const QString& tipo) {
    return QStringLiteral("Cadastro: Campo Tipo de Envio \"%2\" inválido, use I (Inclusão) ou A (Alteração) "
                          "(Código Fundo: %1)")
        .arg(codfi)
        .arg(tipo);
}
QString cadastroCategoriaInvalida(std::int64_t codfi) {
    return QStringLiteral(
               "Cadastro: Campo Categoria deve ser informado com um código de 1 a 22 (Código Fundo: %1)")
        .arg(codfi);
}
// The prefix is "Cadastro" although a movement triggers it: the deadline type belongs to the fund
// and is read from FUNDO_PRAZORESGATETIPO.
QString movimentoSemPrazo(std::int64_t codfi) {
    return QStringLiteral("Cadastro: Campo Tipo de Prazo de Resgate deve ser informado (Código Fundo: %1)")
        .arg(codfi);
}
QString movimentoSemCotistas(std::int64_t codfi) {
    return QStringLiteral("Movimento: Campo \"Qtd. Cotistas\" deve ser informado (Código Fundo: %1)")
        .arg(codfi);
}
QString movimentoSemPatrimonio(std::int64_t codfi) {
    return QStringLiteral("Movimento: Campo \"Patrimônio Líquido\" deve ser informado (Código Fundo: %1)")
        .arg(codfi);
}
// "Mais de 2" mirrors the test for under 3 in adicionaMovimento; the two must change together.
QString movimentoObservacaoCurta(std::int64_t codfi) {
    return QStringLiteral("Movimento: Campo Observação deve ter mais de 2 caracteres (Código Fundo: %1)")
        .arg(codfi);
}
} // namespace texto

} // namespace voxa::monthly::fundos
