// The demo municipality's commitments after their issue and its advances:
// reinforcements, annulments, due dates, payables registered, payments,
// payables cancelled, and advances granted, used and returned, month by
// month, each zeroed by the final closing of 31 December. Every account
// carries its conta-corrente marker "(N)"; each entry has its counterpart
// on an account without a marker.
#include "DemoContasCorrentes10a21.h"

#include "DemoRows.h"

#include <QDate>

namespace voxa::demo {

namespace {

struct Conta {
    int tipo;
    const char* titulo;
};

const Conta kContas[] = {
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

// The marked account of a type and its counterpart.
QString codigo(int tipo, const char* fim) {
    return QStringLiteral("69") + QStringLiteral("%1").arg(tipo, 2, 10, QLatin1Char('0')) + QStringLiteral("970") +
           QString::fromLatin1(fim);
}
QString conta(int tipo) {
    return codigo(tipo, "10");
}
QString contrapartida(int tipo) {
    return codigo(tipo, "90");
}

// Units of the prefeitura and the câmara (CODLO) the entries are spread over.
struct Unidade {
    int ug;
    const char* codlo;
};
const Unidade kUnidades[] = {{1, "020101"}, {1, "020301"}, {1, "020401"}, {2, "010101"}};

} // namespace

void insertContasCorrentes10a21(db::Transaction& tx, int year) {
    Linhas ins(tx);
    for (const Conta& c : kContas) {
        const QString marcador = QStringLiteral("(%1)").arg(c.tipo);
        ins("CONPLA_TCE", {{"BALCO", conta(c.tipo)},
                           {"TITCO", u8(c.titulo)},
                           {"D_C", u8("C")},
                           {"TIPO", u8("A")},
                           {"GRUPO", u8("O")},
                           {"ESPECIFIC", marcador},
                           {"INVERTE_SALDO", u8("N")},
                           {"ENCERRA", u8("14")},
                           {"TAG", c.tipo}});
        ins("CONPLA_TCE", {{"BALCO", contrapartida(c.tipo)},
                           {"TITCO", u8(c.titulo) + u8(" - CONTRAPARTIDA")},
                           {"D_C", u8("D")},
                           {"TIPO", u8("A")},
                           {"GRUPO", u8("O")},
                           {"INVERTE_SALDO", u8("N")},
                           {"ENCERRA", u8("14")}});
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
    for (std::size_t t = 0; t < std::size(kContas); ++t) {
        const int tipo = kContas[t].tipo;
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
