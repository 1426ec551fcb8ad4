// The demo municipality's commitments after their issue and its advances:
// reinforcements, annulments, due dates, payables registered, payments,
// payables cancelled, and advances granted, used and returned, month by
// month, each zeroed by the final closing of 31 December. Every account
// carries its conta-corrente marker "(N)"; each entry has its counterpart
// on an account without a marker.
#include "DemoContasCorrentes10a21.h"

#include "DemoRows.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace voxa::demo {

namespace {

using db::Statement;

struct ContaDoTipo {
    int tipo;
    const char* titulo;
};

const ContaDoTipo kContasDosTipos[] = {
    {10, "EMPENHOS A LIQUIDAR - REFORÇOS"},
    {11, "EMPENHOS ANULADOS"},
    {14, "EMPENHOS A VENCER"},
    {15, "RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS"},
    {16, "EMPENHOS PAGOS"},
    {17, "RESTOS A PAGAR CANCELADOS"},
    {19, "ADIANTAMENTOS CONCEDIDOS"},
    {20, "ADIANTAMENTOS UTILIZADOS"},
    {21, "ADIANTAMENTOS DEVOLVIDOS"},
};

// The marked account of a type, an analytic account of the budget
// execution (class 6, credit nature) under the demo chart's first level-5
// group of that class, and its counterpart in the budget approval (class 5,
// debit nature); the sixth level is the type's number, which the generated
// chart never uses.
QString conta(int tipo) {
    return QStringLiteral("6110101") + QStringLiteral("%1").arg(tipo, 2, 10, QLatin1Char('0'));
}
QString contrapartida(int tipo) {
    return QStringLiteral("5110101") + QStringLiteral("%1").arg(tipo, 2, 10, QLatin1Char('0'));
}

// The chart levels N1 to N6 of an account of this shape (digits 1, 1, 1,
// 2, 2 and 2 a level, as the demo chart counts them).
QStringList niveis(const QString& balco) {
    QStringList r;
    for (int digitos : {1, 2, 3, 5, 7, 9})
        r << balco.left(digitos).leftJustified(9, QLatin1Char('0'));
    return r;
}

// Units of the prefeitura and the câmara (CODLO) the entries are spread over.
struct Unidade {
    int ug;
    const char* codlo;
};
const Unidade kUnidades[] = {{1, "020101"}, {1, "020301"}, {1, "020401"}, {2, "010101"}};

} // namespace

// Each type: twelve months of one entry and its final closing, two rows each.
int linhasDiarioContasCorrentes10a21() {
    return int(std::size(kContasDosTipos)) * 12 * 2 * 2;
}

void insertContasCorrentes10a21(db::Transaction& tx, int year) {
    Linhas ins(tx);
    Statement plano(tx, QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, N1, N2, "
                                       "N3, N4, N5, N6, INVERTE_SALDO, TAG, ENCERRA) "
                                       "VALUES (?, ?, ?, 'A', 'O', ?, ?, ?, ?, ?, ?, ?, 'N', ?, '14')"));
    const auto insereConta = [&](const QString& balco, const QString& titulo, const char* dc, db::Value marcador,
                                 db::Value tag) {
        std::vector<db::Value> v{balco, titulo, u8(dc), marcador};
        for (const QString& n : niveis(balco))
            v.emplace_back(n);
        v.push_back(tag);
        plano.bindAll(v);
        plano.execute();
    };
    for (const ContaDoTipo& c : kContasDosTipos) {
        insereConta(conta(c.tipo), u8(c.titulo), "C", QStringLiteral("(%1)").arg(c.tipo), c.tipo);
        insereConta(contrapartida(c.tipo), u8(c.titulo) + u8(" - CONTRAPARTIDA"), "D", db::Value(), db::Value());
    }

    struct Chave {
        int ug;
        QString codlo, ndoc, ano;
        QDate dataXml;
        int fornTipo;
        QString fornIdent;
        int periodo;
    };
    // One entry: the marked account credited, the counterpart debited (or
    // the other way round for the closing).
    const auto lanca = [&](int tipo, const Chave& k, int ie, const QDate& data, db::Value valor, bool encerra,
                           const QString& historico) {
        const bool adiantamento = tipo >= 19;
        for (int lado = 0; lado < 2; ++lado) {
            const bool marcada = lado == 0;
            const bool debito = marcada == encerra;
            ins("CONDIA_TCE", {{"SEQUENCIA", 0},
                               {"UG", k.ug},
                               {"BALCO", marcada ? conta(tipo) : contrapartida(tipo)},
                               {"IE", ie},
                               {"DATAE", data},
                               {"EVENTO", QStringLiteral("%1.01-%2").arg(ie).arg(tipo)},
                               {"DEBIT", debito ? valor : dinheiro(0)},
                               {"CREDI", debito ? dinheiro(0) : valor},
                               {"DISCRI", historico},
                               {"CDPODER", k.codlo.left(2)},
                               {"CODLO", k.codlo},
                               {"FONGRUPO", u8("01")},
                               {"VINGRUPO", u8("110")},
                               {"VINCODIGO", u8("000")},
                               {"NDOC", k.ndoc},
                               {"ANO_DOC", k.ano},
                               {"DATA_XML", k.dataXml},
                               {"FORN_TIPO", adiantamento ? db::Value(k.fornTipo) : db::Value()},
                               {"FORN_IDENT", adiantamento ? db::Value(k.fornIdent) : db::Value()},
                               {"AD_PERIODO", adiantamento ? db::Value(k.periodo) : db::Value()}});
        }
    };

    const QString historico[] = {
        u8("Reforço do empenho"),        u8("Anulação parcial do empenho"), u8("Vencimento do empenho"),
        u8("Inscrição em restos a pagar"), u8("Pagamento do empenho"),      u8("Cancelamento de restos a pagar"),
        u8("Adiantamento concedido"),    u8("Prestação de contas do adiantamento"),
        u8("Devolução de adiantamento")};
    const QString credores[] = {u8("12345678000195"), u8("12345678909"), u8("EX0001"), u8("GEN-0042")};
    const QDate fim(year, 12, 31);
    for (std::size_t t = 0; t < std::size(kContasDosTipos); ++t) {
        const int tipo = kContasDosTipos[t].tipo;
        // Payables belong to the commitments of the year before.
        const bool restos = tipo == 15 || tipo == 17;
        for (int mes = 1; mes <= 12; ++mes) {
            const Unidade& u = kUnidades[static_cast<std::size_t>(mes + int(t)) % std::size(kUnidades)];
            const QDate dia(year, mes, mes == 1 ? 10 : 5 + int(t));
            Chave k{u.ug,
                    u8(u.codlo),
                    QString::number(restos ? 900 + mes : 100 + mes),
                    QString::number(restos ? year - 1 : year),
                    tipo == 14 ? QDate(year, mes, dia.daysInMonth()) : dia,
                    mes % 4 + 1,
                    credores[mes % 4],
                    30 * (1 + mes % 3)};
            const long long reais = 500 + 37 * mes + 11 * tipo;
            lanca(tipo, k, 4, dia, dinheiro(reais, mes * 3), false, historico[t]);
            // The final closing zeroes the key.
            lanca(tipo, k, 34, fim, dinheiro(reais, mes * 3), true, u8("Encerramento final do exercício"));
        }
    }
}

} // namespace voxa::demo
