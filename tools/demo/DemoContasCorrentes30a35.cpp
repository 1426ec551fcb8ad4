// The demo rows of conta-corrente types 30 to 35 (see DemoContasCorrentes30a35.h).
#include "DemoContasCorrentes30a35.h"

#include "DemoChart.h"
#include "DemoMunicipality.h"

#include "core/base/Money.h"

#include <QDate>

#include <iterator>
#include <optional>

namespace voxa::demo {

namespace {

using db::Value;

// One row of the chart as insereContasNovas writes it; the level codes, description, TAG and
// financial identifier are derived from these fields.
struct ContaNova {
    const char* balco;
    const char* titulo;
    char dc;
    char grupo;
    // The marker may differ between the two accounts of an entry: 311010130 carries (30) and
    // 411010132 carries (32), so one transfer feeds both types.
    const char* especific;
    // An empty text is stored as null, not as an empty string.
    const char* encerra;
};

// Level-6 accounts under level-5 groups every demo chart has; the last two
// digits are the type number, so no generated account takes the code.
const ContaNova kContasNovas[] = {
    {"311010130", "TRANSFERÊNCIAS CONCEDIDAS A ÓRGÃOS", 'D', 'P', "(30)", "13"},
    {"411010132", "TRANSFERÊNCIAS RECEBIDAS DE ÓRGÃOS", 'C', 'P', "(32)", "13"},
    {"311010131", "CONTRIBUIÇÕES PREVIDENCIÁRIAS CONCEDIDAS", 'D', 'P', "(31)", "13"},
    {"411010131", "CONTRIBUIÇÕES PREVIDENCIÁRIAS A REPASSAR", 'C', 'P', "(31)", "13"},
    {"711010133", "CRONOGRAMA DE TRANSFERÊNCIAS FINANCEIRAS", 'D', 'C', "(33)", "14"},
    {"811010133", "EXECUÇÃO DO CRONOGRAMA DE TRANSFERÊNCIAS FINANCEIRAS", 'C', 'C', "(33)", "14"},
    {"711010134", "CRONOGRAMA DE TRANSFERÊNCIAS PREVIDENCIÁRIAS", 'D', 'C', "(34)", "14"},
    {"811010134", "EXECUÇÃO DO CRONOGRAMA DE TRANSFERÊNCIAS PREVIDENCIÁRIAS", 'C', 'C', "(34)", "14"},
    {"111010135", "RECURSOS DE ANTECIPAÇÃO DA RECEITA", 'D', 'P', "(35)", ""},
    {"211010135", "OPERAÇÕES DE ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA", 'C', 'P', "(35)", ""},
};

// Prepares one insert and runs it for each account. TIPO and INVERTE_SALDO are literals in the
// SQL, so the fifteen bound values must follow the remaining columns in order.
void insereContasNovas(db::Transaction& tx) {
    db::Statement st(tx, QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, "
                                        "IDENTIFICADOR_SUP_FINAN, N1, N2, N3, N4, N5, N6, INVERTE_SALDO, "
                                        "FUNCAO, TAG, ENCERRA) VALUES (?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, "
                                        "?, 'N', ?, ?, ?)"));
    for (const ContaNova& c : kContasNovas) {
        const QString balco = QString::fromLatin1(c.balco);
        const QString titulo = QString::fromUtf8(c.titulo);
        // Classes 1 and 2 get "F" as financial identifier and the others null.
        // LancamentosChave::linha makes the same test for ISF, so accounts and their entries
        // agree; change both together.
        const bool patrimonial = balco.startsWith(u'1') || balco.startsWith(u'2');
        std::vector<Value> v{balco, titulo, QString(QLatin1Char(c.dc)), QString(QLatin1Char(c.grupo)),
                             QString::fromLatin1(c.especific),
                             patrimonial ? Value(QStringLiteral("F")) : Value()};
        for (int nivel = 1; nivel <= 6; ++nivel)
            v.emplace_back(levelCode(balco, nivel));
        v.emplace_back(QStringLiteral("Registra os valores de %1.").arg(titulo));
        // Relies on the last two digits being the type: "411010132" gives 32, matching its marker
        // (32).
        v.emplace_back(balco.right(2).toInt());
        // Looks at the first character only, which is enough to tell an empty text from a filled
        // one.
        v.push_back(*c.encerra ? Value(QString::fromLatin1(c.encerra)) : Value());
        st.bindAll(v);
        st.execute();
    }
}

// The key columns an entry carries (null where absent).
struct Chave {
    // The designated initializers further down must name fields in the order declared here, so
    // moving a field breaks their compilation. Fields they leave out keep the empty defaults and
    // end up null.
    std::optional<int> recebedor, concessor;
    const char* funcao = nullptr;
    const char* subfuncao = nullptr;
    const char* programa = nullptr;
    const char* projativ = nullptr;
    const char* fonte = nullptr;
    const char* vingrupo = nullptr;
    const char* vincodigo = nullptr;
    // The reference month of a schedule, not the posting month: the reversal of 31 December still
    // carries the month it reverses.
    std::optional<int> mes;
    const char* contribuicao = nullptr;
    // Held as a number but written as text, as is `anoContrato`.
    std::optional<int> anoDoc;
    const char* contrato = nullptr;
    std::optional<int> anoContrato;
    const char* fornIdent = nullptr;
    std::optional<int> fornTipo;
    // The document date, separate from the posting date. Left invalid it is stored as null.
    QDate data;
};

// Posts balanced entries through a single prepared insert. Callers can reach only `lanca`, so a
// one-sided row can't be written from outside the class.
class LancamentosChave {
public:
    explicit LancamentosChave(db::Transaction& tx)
        : st_(tx, QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, DEBIT, CREDI, "
                                 "ISF, DISCRI, ORGAORECEBEDOR, ORGAOCONCESSOR, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, "
                                 "CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, MES, CODCONTRIBUICAO, ANO_DOC, "
                                 "NUMCONTRATO, ANO_CONTRATO, FORN_IDENT, FORN_TIPO, DATA_XML) VALUES (0, ?, ?, ?, "
                                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) {}

    // One entry: `debito` debited and `credito` credited with `valor`.
    void lanca(int ug, const char* debito, const char* credito, int ie, const QDate& data, Money valor,
               const QString& historico, const Chave& k) {
        // Both rows carry the same key, amount and date, so each entry balances by itself.
        // Swapping the two accounts in the call gives the exact reversal, which is how the
        // closings below work.
        linha(ug, debito, ie, data, valor, Money(), historico, k);
        linha(ug, credito, ie, data, Money(), valor, historico, k);
    }

private:
    void linha(int ug, const char* balco, int ie, const QDate& data, Money debito, Money credito,
               const QString& historico, const Chave& k) {
        // These two helpers turn a null pointer or an empty optional into a null column, so a key
        // needs to fill only what its type uses.
        const auto texto = [](const char* s) { return s ? Value(QString::fromLatin1(s)) : Value(); };
        const auto inteiro = [](std::optional<int> n) { return n ? Value(*n) : Value(); };
        const QString conta = QString::fromLatin1(balco);
        // Judged for each row by its own account. Among the accounts used here only the type 35
        // pair, 111010135 and 211010135, gets the "F".
        const bool patrimonial = conta.startsWith(u'1') || conta.startsWith(u'2');
        // Twenty-six values in the column order of the insert; SEQUENCIA is the literal 0 in the
        // SQL. A new column needs its place in the column list, a placeholder and a value here at
        // the same position.
        st_.bindAll({ug,
                     conta,
                     ie,
                     data,
                     QStringLiteral("%1.01-01").arg(ie),
                     debito,
                     credito,
                     patrimonial ? Value(QStringLiteral("F")) : Value(),
                     historico,
                     inteiro(k.recebedor),
                     inteiro(k.concessor),
                     texto(k.funcao),
                     texto(k.subfuncao),
                     texto(k.programa),
                     texto(k.projativ),
                     texto(k.fonte),
                     texto(k.vingrupo),
                     texto(k.vincodigo),
                     inteiro(k.mes),
                     texto(k.contribuicao),
                     k.anoDoc ? Value(QString::number(*k.anoDoc)) : Value(),
                     texto(k.contrato),
                     k.anoContrato ? Value(QString::number(*k.anoContrato)) : Value(),
                     texto(k.fornIdent),
                     inteiro(k.fornTipo),
                     k.data.isValid() ? Value(k.data) : Value()});
        st_.execute();
    }

    db::Statement st_;
};

// A flow of entries with one key: an amount in some months, reversed per
// key by the closing launch type `ieEncerramento` (0: none) on 31 December.
struct Fluxo {
    // Entity both the monthly entries and the closing are posted to.
    int ug;
    // Debited every month and credited by the closing; `credito` is the reverse.
    const char* debito;
    const char* credito;
    int ieEncerramento;
    // UTF-8 text, read with fromUtf8 because of its accents. The closing uses its own fixed text
    // instead.
    const char* historico;
    // Constant for the whole flow, which is what allows one closing entry to reverse all twelve
    // months.
    Chave chave;
};

// Money's raw value counts hundredths of a centavo, hence the factor: 151037 centavos, or 1510.37,
// becomes raw 15103700.
Money deCentavos(qint64 centavos) {
    return Money::fromRaw(centavos * 100);
}

} // namespace

// The accounts go in first, then each group of entries with its own reversal, so every key ends
// the year at zero. Rows are not inserted in date order: a schedule's reversal of 31 December is
// written before the next month's entry.
void insertContasCorrentes30a35(db::Transaction& tx, const DemoOptions& o) {
    insereContasNovas(tx);
    LancamentosChave l(tx);
    const int ano = o.year;
    const QDate dez31(ano, 12, 31);
    const int pref = DemoFacts::kPrefeitura, camara = DemoFacts::kCamara, instituto = DemoFacts::kInstituto;

    // Transfers between organs (30 receiving, 32 granting) and pension
    // transfers (31): every month, closed in the partial closing.
    const Fluxo mensais[] = {
        {pref, "311010130", "411010132", 33, "Repasse do duodécimo à Câmara", {.recebedor = 10, .concessor = 21}},
        {pref, "311010130", "411010132", 33, "Repasse ao Instituto de Previdência", {.recebedor = 25, .concessor = 22}},
        {camara, "311010130", "411010132", 33, "Devolução de saldo à Prefeitura", {.recebedor = 21, .concessor = 10}},
        {pref,
         "311010131",
         "411010131",
         33,
         "Contribuição patronal ao regime próprio",
         {.funcao = "09", .subfuncao = "272", .programa = "0009", .projativ = "2009", .fonte = "01",
          .vingrupo = "110", .vincodigo = "000"}},
        {instituto,
         "311010131",
         "411010131",
         33,
         "Aporte para cobertura do déficit atuarial",
         {.funcao = "09", .subfuncao = "272", .programa = "0010", .projativ = "2010", .fonte = "04",
          .vingrupo = "110", .vincodigo = "000"}},
    };
    // The position of a flow in the list sets its amounts, so reordering the list changes them.
    // The first flow posts 150000 + 1000 + 37 = 151037 centavos in January and the fifth 751037.
    for (std::size_t f = 0; f < std::size(mensais); ++f) {
        const Fluxo& x = mensais[f];
        // Starts again for each flow. The first one adds up to 1800000 + 78000 + 444 = 1878444
        // centavos, or 18784.44.
        qint64 total = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            const qint64 v = 150000 * qint64(f + 1) + 1000 * mes + 37;
            total += v;
            l.lanca(x.ug, x.debito, x.credito, 4, QDate(ano, mes, 10), deCentavos(v),
                    QString::fromUtf8(x.historico), x.chave);
        }
        // The accounts are passed in swapped order, so the year's total is credited where the
        // months were debited and the other way round.
        l.lanca(x.ug, x.credito, x.debito, x.ieEncerramento, dez31, deCentavos(total),
                QStringLiteral("Encerramento parcial do exercício"), x.chave);
    }

    // The schedules (33 financial, 34 pensions): one per reference month,
    // the month's amount scheduled, closed in the final closing; one
    // pension schedule of the previous year's documents.
    for (int mes = 1; mes <= 12; ++mes) {
        // The month is part of the key, so each schedule is a key of its own and is reversed
        // separately inside the loop; one yearly total couldn't zero them.
        const Chave fin{.recebedor = 10, .concessor = 21, .fonte = "01", .vingrupo = "110", .vincodigo = "000",
                        .mes = mes};
        // Goes from 180500 centavos in January to 186000 in December. The same value is used for
        // the reversal.
        const Money vf = deCentavos(180000 + 500 * mes);
        l.lanca(pref, "711010133", "811010133", 4, QDate(ano, mes, 5), vf,
                QStringLiteral("Cronograma de repasse financeiro"), fin);
        l.lanca(pref, "811010133", "711010133", 34, dez31, vf, QStringLiteral("Encerramento final do exercício"),
                fin);
        // Not const, because March reuses it with two fields changed. It is built afresh each
        // month, so the change doesn't reach April.
        Chave prev{.recebedor = 25, .concessor = 21, .fonte = "01", .vingrupo = "110", .vincodigo = "000",
                   .mes = mes, .contribuicao = "01", .anoDoc = ano};
        const Money vp = deCentavos(95000 + 300 * mes);
        l.lanca(pref, "711010134", "811010134", 4, QDate(ano, mes, 5), vp,
                QStringLiteral("Cronograma de repasse previdenciário"), prev);
        l.lanca(pref, "811010134", "711010134", 34, dez31, vp, QStringLiteral("Encerramento final do exercício"),
                prev);
        // Must stay after the two regular pension entries of the month, since it alters `prev`.
        // With another document year and contribution code this is a key apart from March's
        // regular one, so it needs its own reversal of the same 42000 centavos.
        if (mes == 3) {
            prev.anoDoc = ano - 1;
            prev.contribuicao = "02";
            l.lanca(pref, "711010134", "811010134", 4, QDate(ano, mes, 6), deCentavos(42000),
                    QStringLiteral("Parcelamento de contribuições do exercício anterior"), prev);
            l.lanca(pref, "811010134", "711010134", 34, dez31, deCentavos(42000),
                    QStringLiteral("Encerramento final do exercício"), prev);
        }
    }

    // The câmara's own December schedules (the return of its balance to the
    // prefeitura, its pension contributions), closed in the final closing, so
    // that its final closing carries types 33 and 34 too.
    const Chave devolucao{.recebedor = 21, .concessor = 10, .fonte = "01", .vingrupo = "110", .vincodigo = "000",
                          .mes = 12};
    // Posted to the câmara, on the same accounts as the prefeitura's schedules; the entity column
    // keeps the two apart.
    l.lanca(camara, "711010133", "811010133", 4, QDate(ano, 12, 5), deCentavos(35000),
            QStringLiteral("Cronograma de devolução de saldo à Prefeitura"), devolucao);
    l.lanca(camara, "811010133", "711010133", 34, dez31, deCentavos(35000),
            QStringLiteral("Encerramento final do exercício"), devolucao);
    // The grantor here is 10, where the prefeitura's pension schedules have 21.
    const Chave contribuicao{.recebedor = 25, .concessor = 10, .fonte = "01", .vingrupo = "110", .vincodigo = "000",
                             .mes = 12, .contribuicao = "01", .anoDoc = ano};
    l.lanca(camara, "711010134", "811010134", 4, QDate(ano, 12, 5), deCentavos(21000),
            QStringLiteral("Cronograma de contribuições previdenciárias"), contribuicao);
    l.lanca(camara, "811010134", "711010134", 34, dez31, deCentavos(21000),
            QStringLiteral("Encerramento final do exercício"), contribuicao);

    // Revenue anticipation (35): taken in January, repaid in eleven parts;
    // nothing is left at the end of the year.
    const Chave aro{.fonte = "01", .vingrupo = "110", .vincodigo = "000", .contrato = "3", .anoContrato = ano,
                    .fornIdent = "00000000000191", .fornTipo = 1, .data = QDate(ano, 1, 10)};
    // The 5500000 centavos equal eleven repayments of 500000. Change one figure and the other must
    // follow, because no closing entry clears a remainder.
    l.lanca(pref, "111010135", "211010135", 4, QDate(ano, 1, 10), deCentavos(5500000),
            QStringLiteral("Contratação de antecipação da receita orçamentária"), aro);
    // February to December makes the eleven parts. The swapped accounts debit the liability and
    // credit the asset.
    for (int mes = 2; mes <= 12; ++mes)
        l.lanca(pref, "211010135", "111010135", 4, QDate(ano, mes, 8), deCentavos(500000),
                QStringLiteral("Amortização de antecipação da receita orçamentária"), aro);
}

} // namespace voxa::demo
