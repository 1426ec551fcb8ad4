// The demo rows of conta-corrente types 22 to 29 (see DemoContasCorrentes22a29.h).
#include "DemoContasCorrentes22a29.h"

#include "DemoChart.h"
#include "DemoMunicipality.h"
#include "DemoRows.h"

#include <QDate>

#include <map>
#include <optional>

namespace voxa::demo {

namespace {

using db::Value;

// A pair of accounts of one type: the debit side (7 or 5) and the credit
// side (8 or 6), both marked. Level-6 codes under level-5 groups every demo
// chart has; the last two digits are the type number, so no generated
// account takes the code.
struct Par {
    // Goes into TAG and into the marker, so 22 gives "(22)". It also decides whether the pair gets
    // an opening balance, since only types up to 25 do.
    int tipo;
    // The first digit of each code steers insereContas: nature, group and title prefix are all
    // derived from it. A code moved to another class therefore changes all three.
    const char* debito;
    const char* credito;
    const char* titulo;
};

const Par kPares[] = {
    {22, "711010122", "811010122", "CONVÊNIOS CONCEDIDOS"},
    {23, "711010123", "811010123", "CONVÊNIOS RECEBIDOS"},
    {24, "711010124", "811010124", "CONVÊNIOS QUITADOS"},
    {25, "711010125", "811010125", "CONTRATOS"},
    {26, "511010126", "611010126", "PRÉ-EMPENHOS"},
    {27, "511010127", "611010127", "DOTAÇÃO UTILIZADA"},
    {28, "511010128", "611010128", "EMPENHOS EMITIDOS"},
    {29, "511010129", "611010129", "EMPENHOS LIQUIDADOS"},
};

// Reaches CDCATEC only through entries whose detail sets `orcamento`, which detalhe does for types
// 26 to 29.
const char* kCategoria = "3.3.90.39.00";

// Inserts both accounts of every pair, sixteen rows in all. Nothing here checks whether a code
// already exists, so this runs once per database.
void insereContas(Linhas& ins) {
    for (const Par& p : kPares)
        for (const char* balco : {p.debito, p.credito}) {
            const QString b = QString::fromLatin1(balco);
            // Classes 5 and 7 are debit accounts, 6 and 8 credit accounts. So 711010122 gets "D"
            // and the title "CONTROLE DE CONVÊNIOS CONCEDIDOS", while 811010122 gets "C" and
            // "EXECUÇÃO DE CONVÊNIOS CONCEDIDOS".
            const bool devedora = b.startsWith(u'5') || b.startsWith(u'7');
            const QString titulo =
                (devedora ? u8("CONTROLE DE ") : u8("EXECUÇÃO DE ")) + QString::fromUtf8(p.titulo);
            // GRUPO splits the classes the other way: 5 and 6 take "O", 7 and 8 take "C". Both
            // accounts of a pair thus share a group but differ in nature.
            ins("CONPLA_TCE", {{"BALCO", b},
                               {"TITCO", titulo},
                               {"D_C", devedora ? u8("D") : u8("C")},
                               {"TIPO", u8("A")},
                               {"GRUPO", b.startsWith(u'5') || b.startsWith(u'6') ? u8("O") : u8("C")},
                               {"ESPECIFIC", QStringLiteral("(%1)").arg(p.tipo)},
                               {"N1", levelCode(b, 1)},
                               {"N2", levelCode(b, 2)},
                               {"N3", levelCode(b, 3)},
                               {"N4", levelCode(b, 4)},
                               {"N5", levelCode(b, 5)},
                               {"N6", levelCode(b, 6)},
                               {"INVERTE_SALDO", u8("N")},
                               {"FUNCAO", QStringLiteral("Registra os valores de %1.").arg(titulo)},
                               {"TAG", p.tipo},
                               {"ENCERRA", u8("14")}});
        }
}

// The detail an entry of one type carries in month `mes` (0: the opening).
struct DetalheLancamento {
    // A default QDate is invalid, and lanca turns that into null. Types 25, 27 and 28 leave it
    // that way.
    QDate dataXml;
    QString numconv, anoConv;
    std::optional<int> fornTipo;
    QString fornIdent;
    QString numContrato, anoContrato;
    // Left out of chave() because detalhe sets it alike for every month of a type, so it can't
    // tell two keys of one type apart.
    bool orcamento = false; // the budget classification columns
    QString processo;
    QString ndoc, anoDoc;

    // What tells two keys of the type apart, for the closing.
    QString chave() const {
        // An absent supplier type becomes -1 so that it still holds a place in the text. A column
        // added to this struct that varies within a type must be added here too, or two different
        // keys would be merged and closed under the detail of the later one.
        return QStringList{dataXml.toString(Qt::ISODate), numconv, anoConv, QString::number(fornTipo.value_or(-1)),
                           fornIdent, numContrato, anoContrato, processo, ndoc, anoDoc}
            .join(u'|');
    }
};

// Month 0 gives the detail of a balance brought forward, with the number and year of an earlier
// document. Only types 22 to 25 are called with it. `data` is the posting date, which several
// types also use as the document date.
DetalheLancamento detalhe(int tipo, int mes, int ano, const QDate& data) {
    DetalheLancamento d;
    const QString exercicio = QString::number(ano);
    switch (tipo) {
    // Types 22 and 24 share one detail, so a settlement carries the same convênio number, supplier
    // and date as the grant. They don't mix at closing, because balances are kept per pair of
    // accounts.
    case 22: // granted to a charity: one convênio of the year, one carried over
    case 24: // and settled
        d.numconv = mes == 0 ? u8("5") : u8("10");
        d.anoConv = mes == 0 ? QString::number(ano - 1) : exercicio;
        d.fornTipo = 1;
        d.fornIdent = u8("45.678.901/0001-23");
        d.dataXml = mes == 0 ? QDate(ano - 1, 6, 15) : data;
        break;
    case 23: // received from the State
        d.numconv = mes == 0 ? u8("7") : u8("20");
        d.anoConv = mes == 0 ? QString::number(ano - 1) : exercicio;
        d.fornTipo = 1;
        d.fornIdent = u8("46.379.400/0001-50");
        d.dataXml = mes == 0 ? QDate(ano - 1, 3, 1) : data;
        break;
    case 25: // a company's contract and, every other month, a person's
        // Month 0 has to be tested first: 0 % 2 is 0, so the opening would otherwise take contract
        // 4. Odd months use contract 3 and even months contract 4, which leaves three keys for the
        // year with the opening.
        d.numContrato = mes == 0 ? u8("9") : (mes % 2 ? u8("3") : u8("4"));
        d.anoContrato = mes == 0 ? QString::number(ano - 1) : exercicio;
        // The || binds tighter than the ?:, so the opening and the odd months give supplier type 1
        // and the even months type 2. The identifier on the next line must use the same condition
        // to stay in step with the type.
        d.fornTipo = mes % 2 || mes == 0 ? 1 : 2;
        d.fornIdent = mes % 2 || mes == 0 ? u8("11.222.333/0001-44") : u8("123.456.789-09");
        break;
    case 26:
        d.orcamento = true;
        // The month makes each process number distinct: month 3 of 2024 gives "3/2024", and so
        // twelve keys a year.
        d.processo = QStringLiteral("%1/%2").arg(mes).arg(ano);
        d.dataXml = data;
        break;
    // With no document or date, all twelve months fall under one key, and the closing is a single
    // pair of rows for the year's sum: 12 × 1027 + 100 × 78 = 20124.
    case 27:
        d.orcamento = true;
        break;
    case 28:
    case 29:
        d.orcamento = true;
        // Documents run from 101 in January to 112 in December, the same numbers for types 28 and
        // 29, so a liquidation points at the commitment of its month.
        d.ndoc = QString::number(100 + mes);
        d.anoDoc = exercicio;
        if (tipo == 29) d.dataXml = data;
        break;
    default:
        break;
    }
    return d;
}

// Keeps a column the type doesn't use as null instead of an empty text.
Value texto(const QString& s) {
    return s.isEmpty() ? Value() : Value(s);
}

// Writes one row, on one account. The caller passes the amount on one side and an empty Money on
// the other, and calls it twice to keep debits and credits equal.
void lanca(Linhas& ins, const char* balco, int ie, const QDate& data, Money debito, Money credito,
           const DetalheLancamento& d, const QString& historico) {
    // Every entry belongs to the prefeitura and to one unit, so neither is part of the balance
    // key. Code that spreads entries over several entities would have to add both to chave().
    ins("CONDIA_TCE", {{"SEQUENCIA", 0},
                       {"UG", DemoFacts::kPrefeitura},
                       {"BALCO", QString::fromLatin1(balco)},
                       {"IE", ie},
                       {"DATAE", data},
                       {"EVENTO", QStringLiteral("%1.01-01").arg(ie)},
                       {"DEBIT", debito},
                       {"CREDI", credito},
                       {"DISCRI", historico},
                       {"CDPODER", u8("02")},
                       {"CODLO", u8("020101")},
                       {"CDFUNCAO", d.orcamento ? Value(u8("04")) : Value()},
                       {"CDSUBFUNCAO", d.orcamento ? Value(u8("122")) : Value()},
                       {"CDPROGRAMA", d.orcamento ? Value(u8("0001")) : Value()},
                       {"CDPROJATIV", d.orcamento ? Value(u8("2001")) : Value()},
                       {"CDCATEC", d.orcamento ? Value(QString::fromLatin1(kCategoria)) : Value()},
                       {"FONGRUPO", u8("01")},
                       {"VINGRUPO", u8("110")},
                       {"VINCODIGO", u8("000")},
                       {"FORN_TIPO", d.fornTipo ? Value(*d.fornTipo) : Value()},
                       {"FORN_IDENT", texto(d.fornIdent)},
                       {"NDOC", texto(d.ndoc)},
                       {"ANO_DOC", texto(d.anoDoc)},
                       {"DATA_XML", d.dataXml.isValid() ? Value(d.dataXml) : Value()},
                       {"PROCESSO", texto(d.processo)},
                       {"NUMCONV", texto(d.numconv)},
                       {"ANO_CONV", texto(d.anoConv)},
                       {"NUMCONTRATO", texto(d.numContrato)},
                       {"ANO_CONTRATO", texto(d.anoContrato)}});
}

} // namespace

// Creates the accounts, then for each pair posts the opening where there is one, the twelve months
// and the closing. The closing comes last because it reverses what `entrada` has added up.
void insertContasCorrentes22a29(db::Transaction& tx, const DemoOptions& options) {
    Linhas ins(tx);
    insereContas(ins);
    const int ano = options.year;
    for (const Par& p : kPares) {
        // Balance of each key on the debit side, for the closing.
        std::map<QString, std::pair<DetalheLancamento, Money>> saldos;
        // Posts one amount to both accounts of the pair and adds it to the balance of its key. An
        // entry posted by calling lanca directly would be missed by the closing.
        const auto entrada = [&](int ie, const QDate& data, const DetalheLancamento& d, Money valor,
                                 const QString& h) {
            lanca(ins, p.debito, ie, data, valor, Money(), d, h);
            lanca(ins, p.credito, ie, data, Money(), valor, d, h);
            // The first use of a key creates its balance with an empty Money, and later ones add
            // to it. Overwriting the detail does no harm, since equal keys come from equal
            // details.
            auto& s = saldos[d.chave()];
            s.first = d;
            s.second += valor;
        };
        // The convênios and contracts of earlier years open the exercise.
        if (p.tipo <= 25)
            entrada(1, QDate(ano, 1, 1), detalhe(p.tipo, 0, ano, QDate(ano, 1, 1)),
                    Money::fromUnits(5000LL + 100 * p.tipo), u8("Saldo de abertura do exercício"));
        // Amounts rise by 100 a month and differ by type: type 22 posts 1000 + 100 + 22 = 1122 in
        // January and 2222 in December.
        for (int mes = 1; mes <= 12; ++mes) {
            const QDate data(ano, mes, 10);
            entrada(4, data, detalhe(p.tipo, mes, ano, data), Money::fromUnits(1000LL + 100 * mes + p.tipo),
                    u8("Movimento da execução"));
        }
        // 31 December: every key back to zero.
        for (const auto& [chave, s] : saldos) {
            // The key's balance was built up on the debit account, so it is credited here. For
            // type 25, contract 3 gathers six odd months and is closed in one row.
            lanca(ins, p.debito, 34, QDate(ano, 12, 31), Money(), s.second, s.first,
                  u8("Encerramento final do exercício"));
            // The same sum closes the credit account from the other side, because `entrada` gives
            // both accounts equal amounts.
            lanca(ins, p.credito, 34, QDate(ano, 12, 31), s.second, Money(), s.first,
                  u8("Encerramento final do exercício"));
        }
    }
}

} // namespace voxa::demo
