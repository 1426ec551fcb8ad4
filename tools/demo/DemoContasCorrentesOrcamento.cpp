// The demo municipality's diário entries of the budget conta-corrente types:
// appropriations (7) on 2 January for every budget card, a supplementary
// credit with its decree (8) and the disbursement of the month's schedule
// (12) in every month, the commitments of the accounting module (9) as
// they were issued (so the committed-expenditure cross-check agrees), and
// the final closing of 31 December that zeroes every detail. The budget
// entity comes from the cards' CODLO (TABORGAO/TABUNIDADE codes). Every
// entry is one debit row and one credit row; their EVENTO starts "CC.".
#include "DemoContasCorrentesOrcamento.h"

#include "DemoChart.h"
#include "DemoRows.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace voxa::demo {

namespace {

using db::Statement;
using db::Transaction;
using db::Value;

// An analytic account this step needs. An account may serve more than one type: supplementary
// credits are posted against 622110101, which is marked (7).
struct Conta {
    const char* balco;
    const char* titulo;
    const char* especific;
};

// Codes outside the generated chart's numbering (its fourth level never
// reaches 11, 12 or 20), so they never meet a generated account.
const Conta kContas[] = {
    {"522110101", "DOTAÇÃO INICIAL", "(7)"},
    {"622110101", "CRÉDITO DISPONÍVEL", "(7)"},
    {"522120101", "CRÉDITO ADICIONAL - SUPLEMENTAR", "(8)"},
    {"522920101", "EMPENHOS POR EMISSÃO", "(9)"},
    {"622130101", "CRÉDITO EMPENHADO A LIQUIDAR", "(9)"},
    {"721110101", "CRONOGRAMA DE DESEMBOLSO", "(12)"},
    {"821110101", "EXECUÇÃO DO CRONOGRAMA DE DESEMBOLSO", "(12)"},
};

// An account and the synthetic accounts above it that the chart lacks.
void insereConta(Transaction& tx, const Conta& c) {
    // Works from level 1 down to 6, so a parent exists before its child. Accounts with the same
    // upper levels, such as 522110101 and 522120101, find those rows already there from the
    // earlier call.
    const QString balco = QString::fromLatin1(c.balco);
    std::array<QString, 6> n;
    // Level 6 takes the code as it stands; the levels above come from levelCode.
    for (int nivel = 1; nivel <= 6; ++nivel)
        n[static_cast<size_t>(nivel - 1)] = nivel == 6 ? balco : levelCode(balco, nivel);
    const QChar classe = balco.at(0);
    // Classes up to 6 get "O" and the rest "C", so 522110101 is "O" and 721110101 is "C".
    const QString grupo = classe <= QLatin1Char('6') ? u8("O") : u8("C");
    for (int nivel = 1; nivel <= 6; ++nivel) {
        const QString codigo = n[static_cast<size_t>(nivel - 1)];
        const bool analitica = nivel == 6;
        // An existing synthetic account is left alone. An existing analytic one only has the
        // marker appended, and the NOT LIKE test keeps it from being added twice: "(9)" becomes
        // "(9)(7)" once and then stays. Its title and nature are not changed.
        if (tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = ?"), {codigo}).toInt() > 0) {
            // An account another step created takes this type's marker too.
            if (analitica)
                tx.execute(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC = COALESCE(ESPECIFIC, '') || ? WHERE "
                                          "BALCO = ? AND COALESCE(ESPECIFIC, '') NOT LIKE ?"),
                           {u8(c.especific), codigo, QLatin1Char('%') + u8(c.especific) + QLatin1Char('%')});
            continue;
        }
        // The parity of the class gives the nature: 5 and 7 are odd and take "D", 6 and 8 take
        // "C". Only the level 6 row is analytic and carries the title and marker.
        std::vector<Value> v{codigo,
                             analitica ? u8(c.titulo) : QStringLiteral("NÍVEL %1 - %2").arg(nivel).arg(codigo),
                             QString(QLatin1Char(classe.digitValue() % 2 == 1 ? 'D' : 'C')),
                             analitica ? u8("A") : u8("S"),
                             grupo,
                             analitica ? Value(u8(c.especific)) : Value()};
        // Fills the levels down to the row's own and leaves the deeper ones null: a level 3 row
        // has N1 to N3 only.
        for (int k = 0; k < 6; ++k)
            v.push_back(k < nivel ? Value(n[static_cast<size_t>(k)]) : Value());
        v.push_back(u8("S"));
        tx.execute(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, N1, N2, N3, N4, "
                                  "N5, N6, INVERTE_SALDO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   v);
    }
}

// The detail columns of one entry (NULL where the type reads nothing).
struct Detalhe {
    // These fields are matched to columns by position in three places: kColunas, valores() and the
    // list that rebuilds a Detalhe in the closing. Adding or moving one means changing all of them
    // in the same order, or values land in the wrong columns.
    Value codlo, funcao, subfuncao, programa, projativ, catec, fongrupo, vingrupo, vincodigo;
    Value ndoc, anoDoc, tpem, fornTipo, fornIdent, regime, licit, numlic, dataXml;
    Value numeroAto, tipoAto, grupoDes, mes;
};

// Serves both the insert of Lancamentos and the SELECT and GROUP BY of the closing, so a detail
// column listed here is also one the closing tells balances apart by.
const char* const kColunas[] = {"CODLO",    "CDFUNCAO",  "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",    "CDCATEC",
                                "FONGRUPO", "VINGRUPO",  "VINCODIGO",   "NDOC",       "ANO_DOC",       "TPEM_NDOC",
                                "FORN_TIPO", "FORN_IDENT", "REGIMEDESPESA", "LICIT",  "NUMLIC",        "DATA_XML",
                                "NUMEROATO", "TIPOATO",   "GRUPO_DES",   "MES"};

// Returns the twenty-two details in the order of kColunas.
std::vector<Value> valores(const Detalhe& d) {
    return {d.codlo,     d.funcao,   d.subfuncao, d.programa, d.projativ, d.catec,   d.fongrupo, d.vingrupo,
            d.vincodigo, d.ndoc,     d.anoDoc,    d.tpem,     d.fornTipo, d.fornIdent, d.regime, d.licit,
            d.numlic,    d.dataXml,  d.numeroAto, d.tipoAto,  d.grupoDes, d.mes};
}

// Writes diário rows with one prepared insert. `lanca` posts a balanced pair, while `linha` is
// public because the closing needs single rows, one for each open balance.
class Lancamentos {
public:
    explicit Lancamentos(Transaction& tx)
        : st_(tx, sql()) {}

    // One entry: `debito` debited and `credito` credited by `valor`.
    void lanca(int ug, int ie, const QDate& data, const char* evento, const char* debito, const char* credito,
               Money valor, const Detalhe& d, const QString& historico) {
        // Both rows get the same detail, so an entry leaves equal and opposite balances under one
        // key.
        linha(ug, ie, data, evento, QString::fromLatin1(debito), valor, Money(), d, historico);
        linha(ug, ie, data, evento, QString::fromLatin1(credito), Money(), valor, d, historico);
    }

    void linha(int ug, int ie, const QDate& data, const char* evento, const QString& balco, Money debito,
               Money credito, const Detalhe& d, const QString& historico) {
        // The nine leading values match the fixed columns in sql(); the details follow in the
        // order of kColunas.
        std::vector<Value> v{0, ug, balco, ie, data, u8(evento), debito, credito, historico};
        for (const Value& x : valores(d))
            v.push_back(x);
        st_.bindAll(v);
        st_.execute();
    }

private:
    // Builds the column list from kColunas and as many placeholders as there are columns: nine
    // fixed ones and twenty-two details make thirty-one.
    static QString sql() {
        QStringList cols;
        for (const char* c : kColunas)
            cols << QString::fromLatin1(c);
        return QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, DEBIT, CREDI, DISCRI, ") +
               cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
               QStringList(9 + cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    Statement st_;
};

// A budget card with the details its entries start from. `empresa` is used as the entity (UG) of
// the postings.
struct Ficha {
    int ficha = 0, empresa = 0;
    Detalhe d;
    Money dotacao;
};

// Loads the cards not marked as extra-budgetary. The order by FICHA matters to the caller, which
// gives the monthly credits to the first two cards of entity 1.
std::vector<Ficha> fichas(Transaction& tx) {
    std::vector<Ficha> r;
    Statement st(tx, QStringLiteral("SELECT FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
                                    "GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, VINGRUPO, VINCODIGO, DOTAC "
                                    "FROM DESDIS WHERE EXTRA = 'N' ORDER BY FICHA"));
    for (auto rs = st.query(); rs.next();) {
        Ficha f;
        f.ficha = rs.toInt(0);
        f.empresa = rs.toInt(1);
        // Keeps null as null and trims the text, since fixed-length CHAR columns come back padded
        // with blanks.
        const auto t = [&](int i) { return rs.isNull(i) ? Value() : Value(rs.toString(i).trimmed()); };
        f.d.codlo = t(2);
        f.d.funcao = t(3);
        f.d.subfuncao = t(4);
        f.d.programa = t(5);
        f.d.projativ = t(6);
        // Joins the five parts with dots, in the form 3.3.90.39.00.
        f.d.catec = QStringList{rs.toString(7).trimmed(), rs.toString(8).trimmed(), rs.toString(9).trimmed(),
                                rs.toString(10).trimmed(), rs.toString(11).trimmed()}
                        .join(QLatin1Char('.'));
        f.d.fongrupo = t(12);
        f.d.vingrupo = t(13);
        f.d.vincodigo = t(14);
        // A card without an amount counts as zero and still gets its opening entry.
        f.dotacao = rs.isNull(15) ? Money() : rs.toMoney(15);
        r.push_back(std::move(f));
    }
    return r;
}

// The commitments of the accounting module that the cross-check counts.
void empenhos(Transaction& tx, Lancamentos& l, const std::vector<Ficha>& cartoes, int year) {
    // The select returns its columns in another order than these fields, so the list that fills
    // them picks each by index: `numlic`, third here, is column 7 there.
    struct EmpenhoEmitido {
        int ficha, nempg, numlic;
        QDate data;
        Money valor;
        QString tpem, catec, licit, codtip, insmf;
    };
    // Read in full first; the inner block ends the select before the inserts begin.
    std::vector<EmpenhoEmitido> lista;
    {
        // Keeps positive commitments of four kinds that aren't reinforcements, dated 2 January to
        // 30 December. The left join on DESFOR keeps a commitment whose supplier isn't found, with
        // empty supplier data.
        Statement st(tx, QStringLiteral(
                             "SELECT E.FICHA, E.NEMPG, E.DATAE, E.VADEM, E.TPEM, E.CATEC, E.LICIT, E.NUMLIC, "
                             "F.CODTIP, F.INSMF FROM DESPES E INNER JOIN DESDIS S ON S.FICHA = E.FICHA "
                             "LEFT JOIN DESFOR F ON F.CODIF = E.CODIF WHERE E.EXTRA = 'N' AND E.TPEM IN "
                             "('OR', 'GL', 'ES', 'AD') AND E.VADEM > 0 AND (E.REFORCO <> 'S' OR E.REFORCO IS NULL) "
                             "AND E.DATAE BETWEEN ? AND ? ORDER BY E.PKEMP"));
        st.bindAll({QDate(year, 1, 2), QDate(year, 12, 30)});
        for (auto rs = st.query(); rs.next();)
            lista.push_back({rs.toInt(0), rs.isNull(1) ? 0 : rs.toInt(1), rs.isNull(7) ? 0 : rs.toInt(7),
                             rs.toDate(2), rs.toMoney(3), rs.toString(4).trimmed(),
                             rs.isNull(5) ? QString() : rs.toString(5).trimmed(),
                             rs.isNull(6) ? QString() : rs.toString(6).trimmed(),
                             rs.isNull(8) ? QString() : rs.toString(8).trimmed(),
                             rs.isNull(9) ? QString() : rs.toString(9)});
    }
    static const QRegularExpression naoDigito(QStringLiteral("[^0-9]"));
    for (const EmpenhoEmitido& e : lista) {
        const auto cartao = std::find_if(cartoes.begin(), cartoes.end(), [&](const Ficha& f) { return f.ficha == e.ficha; });
        // The join on DESDIS doesn't look at the card's EXTRA, but fichas() does, so a commitment
        // can refer to a card that isn't in the list. It is then passed over.
        if (cartao == cartoes.end()) continue;
        Detalhe d = cartao->d;
        // The commitment's own category takes precedence over the card's; a blank one leaves the
        // card's in place.
        if (!e.catec.isEmpty()) d.catec = e.catec;
        d.ndoc = QString::number(e.nempg);
        d.anoDoc = QString::number(year);
        // "ES", "GL" and "AD" give 2, 3 and 4. The select admits only one other kind, "OR", which
        // gives 1.
        d.tpem = e.tpem == QLatin1String("ES") ? 2 : (e.tpem == QLatin1String("GL") ? 3 : (e.tpem == QLatin1String("AD") ? 4 : 1));
        bool ok = false;
        const int tipo = e.codtip.toInt(&ok);
        // Codes 1 to 3 pass through; an empty, non-numeric or out-of-range code becomes 4.
        d.fornTipo = ok && tipo >= 1 && tipo <= 3 ? tipo : 4;
        // Strips punctuation, so "12.345.678/0001-95" becomes "12345678000195". The copy is needed
        // because remove() changes the string in place.
        d.fornIdent = e.insmf.isEmpty() ? u8("00000000000") : QString(e.insmf).remove(naoDigito);
        d.regime = u8("1");
        // A bidding reference needs both its kind and its number. If either is missing the kind
        // becomes "6" and the number null; otherwise number 15 in 2024 is written "15/2024".
        const bool semLicitacao = e.licit.isEmpty() || e.numlic == 0;
        d.licit = semLicitacao ? u8("6") : e.licit;
        d.numlic = semLicitacao ? Value() : Value(QStringLiteral("%1/%2").arg(e.numlic).arg(year));
        d.dataXml = e.data;
        // Posted on the issue date for the full amount, to the entity of the card. The "CC."
        // prefix is what brings the rows into the closing.
        l.lanca(cartao->empresa, 4, e.data, "CC.09", "522920101", "622130101", e.valor, d,
                QStringLiteral("Empenho %1 emitido").arg(e.nempg));
    }
}

} // namespace

// Accounts first, then the entries of the four types, then the closing, which must stay last
// because it reads back from the table what the steps before it wrote.
void insertContasCorrentesOrcamento(Transaction& tx, int year) {
    for (const Conta& c : kContas)
        insereConta(tx, c);
    Lancamentos l(tx);
    // Loaded once and shared: types 7 and 8 loop over the cards, and empenhos looks them up.
    const std::vector<Ficha> cartoes = fichas(tx);
    const QDate inicio(year, 1, 2);

    // 7: the initial appropriation of every budget card.
    for (const Ficha& f : cartoes)
        l.lanca(f.empresa, 2, inicio, "CC.07", "522110101", "622110101", f.dotacao, f.d,
                QStringLiteral("Dotação inicial da ficha %1").arg(f.ficha));

    // 8: a supplementary credit of the prefeitura's first cards every month,
    // by a decree published on the 5th.
    int n = 0;
    for (const Ficha& f : cartoes) {
        // Because of the short circuit, ++n runs only for cards of entity 1. In the body n is
        // therefore 1 or 2, and the third such card is the first to be skipped.
        if (f.empresa != 1 || ++n > 2) continue;
        for (int mes = 1; mes <= 12; ++mes) {
            Detalhe d = f.d;
            d.dataXml = QDate(year, mes, 5);
            // Month and card together make the decree number unique: month 3 with the second card
            // gives 32, so "32/2024" in 2024.
            d.numeroAto = QStringLiteral("%1/%2").arg(mes * 10 + n).arg(year);
            d.tipoAto = u8("DEC");
            // March for the second card is 3000 + 500 = 3500. The credit goes to the same account
            // as the initial appropriation, but its date and decree make it a separate key.
            l.lanca(f.empresa, 4, QDate(year, mes, 5), "CC.08", "522120101", "622110101",
                    Money::fromUnits(1000LL * mes + 250 * n), d, QStringLiteral("Crédito suplementar ficha %1").arg(f.ficha));
        }
    }

    // 12: the prefeitura's schedule of the year on 2 January, by expenditure
    // group (1 personnel, 3 other current) and month; each month's part is
    // disbursed on the 20th.
    for (const int grupo : {1, 3}) {
        // These entries belong to no card, so the classification fields stay null and the key is
        // just the source, the expenditure group and the month.
        Detalhe d;
        d.fongrupo = u8("01");
        d.vingrupo = u8("110");
        d.vincodigo = u8("000");
        d.grupoDes = grupo;
        for (int mes = 1; mes <= 12; ++mes) {
            // Only the month changes from one pass to the next; the schedule and its disbursement
            // need the same month in the key to offset each other.
            d.mes = mes;
            const Money parcela = Money::fromUnits(grupo == 1 ? 40000 : 15000);
            l.lanca(1, 2, inicio, "CC.12", "721110101", "821110101", parcela, d,
                    QStringLiteral("Cronograma de desembolso do mês %1").arg(mes));
            // The accounts are swapped against the schedule, so this reduces it. The disbursement
            // falls short by 100 a month, 39900 of 40000 for group 1 in January, which leaves a
            // balance for the closing.
            l.lanca(1, 4, QDate(year, mes, 20), "CC.12", "821110101", "721110101",
                    parcela - Money::fromUnits(100 * mes), d, QStringLiteral("Desembolso do mês %1").arg(mes));
        }
    }

    // 9: the commitments of the accounting module.
    empenhos(tx, l, cartoes, year);

    // The final closing: every detail of these accounts back to zero.
    QStringList cols;
    for (const char* c : kColunas)
        cols << QString::fromLatin1(c);
    const QString lista = cols.join(QStringLiteral(", "));
    // Takes the open balances from the table by the "CC." prefix instead of tracking them in
    // memory. SQL groups nulls together, so details a type leaves empty still form one key, and
    // HAVING drops keys already at zero.
    Statement st(tx, QStringLiteral("SELECT UG, BALCO, ") + lista +
                         QStringLiteral(", SUM(DEBIT) - SUM(CREDI) FROM CONDIA_TCE WHERE EVENTO STARTING WITH 'CC.' "
                                        "GROUP BY UG, BALCO, ") +
                         lista + QStringLiteral(" HAVING SUM(DEBIT) - SUM(CREDI) <> 0 ORDER BY UG, BALCO, ") + lista);
    struct Saldo {
        int ug;
        QString balco;
        Detalhe d;
        Money saldo;
    };
    // Collected before anything is written, because the closing rows also start with "CC." and
    // would match the select while it was still being read.
    std::vector<Saldo> saldos;
    for (auto rs = st.query(); rs.next();) {
        std::vector<Value> v;
        // Details start at column 2, after UG and BALCO. Nulls must stay null, or the closing row
        // would fall under a different key from the one it is meant to zero.
        for (int i = 0; i < int(cols.size()); ++i)
            v.push_back(rs.isNull(2 + i) ? Value() : rs.value(2 + i));
        // Positional, in the field order of Detalhe, which is also the column order of kColunas.
        Detalhe d{v[0],  v[1],  v[2],  v[3],  v[4],  v[5],  v[6],  v[7],  v[8],  v[9],  v[10],
                  v[11], v[12], v[13], v[14], v[15], v[16], v[17], v[18], v[19], v[20], v[21]};
        // The balance is the last column, right after the details: index 2 + 22 = 24.
        saldos.push_back({rs.toInt(0), rs.toString(1).trimmed(), d, rs.toMoney(2 + int(cols.size()))});
    }
    const QDate fim(year, 12, 31);
    for (const Saldo& s : saldos) {
        const Money zero;
        // A debit balance is credited and a credit balance debited, always with a positive amount.
        // For example, a key of 622110101 credited with 3500 comes back as -3500 and is debited
        // 3500. Zero can't occur here, as the select leaves it out.
        if (s.saldo > zero)
            l.linha(s.ug, 34, fim, "CC.34", s.balco, zero, s.saldo, s.d, u8("Encerramento do exercício"));
        else
            l.linha(s.ug, 34, fim, "CC.34", s.balco, Money() - s.saldo, zero, s.d, u8("Encerramento do exercício"));
    }
}

} // namespace voxa::demo
