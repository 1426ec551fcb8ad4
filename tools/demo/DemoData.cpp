// Filling of the demo databases: settings row, entities, chart, diário,
// budget rows and the PCASP rows read at start-up.
#include "DemoChart.h"
#include "DemoMunicipality.h"
#include "DemoConciliacao.h"
#include "DemoContasCorrentes22a29.h"
#include "DemoContasCorrentesOrcamento.h"
#include "DemoContasCorrentes10a21.h"
#include "DemoContasCorrentes30a35.h"
#include "DemoSubsystems.h"
#include "DemoBalancete.h"
#include "DemoBalanceteDetalhe.h"
#include "DemoDiarioDetalhes.h"
#include "DemoContasCorrentesReceitaBancoCredor.h"
#include "DemoPcaspCodigos.h"
#include "DemoRows.h"
#include "DemoAssinaturas.h"
#include "DemoCargaConsorcio.h"

#include "core/base/Money.h"
#include "core/db/Firebird.h"

#include <QDate>

#include <random>

namespace voxa::demo {

namespace {

using db::Statement;
using db::Transaction;
using db::Value;

// An organ of the municipality as TABORGAO stores it. Units point back to it, and through its
// empresa the budget cards and the diário entries get a unit that belongs to their entity.
struct Organ {
    // The orgao code restarts within each poder ("01" occurs under both "01" and "02"), so only
    // the pair identifies an organ.
    const char* poder;
    const char* orgao;
    const char* nome;
    // Also the base of the unit codes: units() multiplies it by 10 and adds the unit's number.
    int codAudesp;
    int empresa;
};

// The order matters: units() walks this table and insertBudget numbers its cards along that walk,
// so an organ added in the middle renumbers the cards after it. Each entity needs at least one
// organ here, since insertDiario draws a unit from the entity's list and cannot draw from an empty
// one.
const Organ kOrgans[] = {
    {"01", "01", "CÂMARA MUNICIPAL", 10, DemoFacts::kCamara},
    {"02", "01", "GABINETE DO PREFEITO", 21, DemoFacts::kPrefeitura},
    {"02", "02", "SECRETARIA DE FINANÇAS", 22, DemoFacts::kPrefeitura},
    {"02", "03", "SECRETARIA DE EDUCAÇÃO", 23, DemoFacts::kPrefeitura},
    {"02", "04", "SECRETARIA DE SAÚDE", 24, DemoFacts::kPrefeitura},
    {"02", "05", "INSTITUTO DE PREVIDÊNCIA MUNICIPAL", 25, DemoFacts::kInstituto},
};

// A budget unit below an organ. It is built on demand by units() and can be copied freely, because
// the organ pointer refers to the static kOrgans table and stays valid.
struct Unit {
    const Organ* organ;
    const char* unidade;
    const char* nome;
    int codAudesp;
    // Joins poder, orgao and unidade, two digits each, into the six-digit location code: the
    // FUNDEB unit gives "02" + "03" + "02" = "020302". TABUNIDADE, the budget cards and the diário
    // all take the code from here, so they match.
    QString codlo() const
    {
        return QString::fromLatin1(organ->poder) + QString::fromLatin1(organ->orgao)
            + QString::fromLatin1(unidade);
    }
};

// Builds the same eight units in the same order on every call: one administration unit for each of
// the six organs, plus a second unit for education and for health. Callers rely on that order for
// stable card numbers.
std::vector<Unit> units()
{
    std::vector<Unit> out;
    for (const Organ& o : kOrgans) {
        // Organ 23 gives 23 * 10 + 1 = 231 for its administration and 232 for its second unit. The
        // scheme leaves room for nine units per organ before codes run into those of the next
        // organ.
        out.push_back({&o, "01", "ADMINISTRAÇÃO", o.codAudesp * 10 + 1});
        // QByteArray makes this a comparison of text; two const char* would compare addresses.
        // Only orgao is tested, so an organ "03" added under another poder would get this unit
        // too.
        if (QByteArray(o.orgao) == "03")
            out.push_back({&o, "02", "FUNDEB", o.codAudesp * 10 + 2});
        if (QByteArray(o.orgao) == "04")
            out.push_back({&o, "02", "FUNDO MUNICIPAL DE SAÚDE", o.codAudesp * 10 + 2});
    }
    return out;
}

// The expense classifications of the demo: every category its budget,
// commitments and diário use.
struct Catec {
    // Categoria, grupo, modalidade, elemento and desdobro, in this order. The main database stores
    // them in separate columns, the PCASP database joined into one code.
    const char* parts[5];
    // Begins with a blank, which TABCATEC of the main database keeps; the other uses trim it.
    const char* nome;
};
// insertBudget builds 3.1.90.11.00 and 3.3.90.39.00 by itself, so those two have to stay in this
// list for its cards to have a category row. The elements are all different, which gives
// TABELEMENTO one row per element.
const Catec kCatecs[] = {
    {{"3", "1", "90", "11", "00"}, " VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
    {{"3", "3", "90", "30", "00"}, " MATERIAL DE CONSUMO"},
    {{"3", "3", "90", "39", "00"}, " OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
    {{"4", "4", "90", "51", "00"}, " OBRAS E INSTALAÇÕES"},
    {{"4", "4", "90", "52", "00"}, " EQUIPAMENTOS E MATERIAL PERMANENTE"},
};

// CICLO_PPA is the number of the PPA cycle of the exercise (2006-2009 is 1,
// 2010-2013 is 2, ...), as the start-up compares it. CONTATCE 'S': the bank
// accounts carry the court's texts of their number and check digit
// (DESCON.CONTA_XML, DV_CONTA_XML), which the cadastros files write.
void insertSettings(Transaction& tx, const DemoOptions& o)
{
    // The values are bound by position and must follow the column list. The integer division gives
    // the cycle: for 2024, (2024 - 2006) / 4 = 4, plus 1 is cycle 5. MEXER takes the exercise as
    // text.
    tx.execute(QStringLiteral(
                   "INSERT INTO CADCLI (CGC, CLNT1, ENDERE, MEXER, EST, EMPRESA, CICLO_PPA, PCASP, "
                   "ADP_TIPOBALANC, PREF_AUDESP, CARREGA_XML, ANULAREPNUM, CONSIDERA_ANOANT, "
                   "TRANSP_WEB, DATAHORAREL, CONTATCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {u8(DemoFacts::kCnpj), u8("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"),
                u8("PRAÇA DA MATRIZ, 100 - CENTRO"), QString::number(o.year), u8(DemoFacts::kState),
                DemoFacts::kPrefeitura,
                (o.year - 2006) / 4 + 1, u8("S"), u8("I"), 1,
                u8("N"), u8("N"), u8("N"), u8("N"), u8("S"), u8("S")});
}

// TRAVA is the diário module's lock: the date up to which its routine
// launches ran. A demo of a closed exercise has run them to 31 December.
void insertEntities(Transaction& tx, int year)
{
    struct Entity {
        int empresa;
        const char* nome;
        // Besides being stored, it selects the title of the signing authority below: 2 gives the
        // president of the chamber, every other value the mayor.
        int tipo;
        int codAudesp;
        const char* cgc;
    };
    const Entity entities[] = {
        {DemoFacts::kPrefeitura, "PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO", 1,
         DemoFacts::kAudespPrefeitura, DemoFacts::kCnpj},
        {DemoFacts::kCamara, "CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO", 2, DemoFacts::kAudespCamara,
         "12.345.679/0001-34"},
        {DemoFacts::kInstituto, "INSTITUTO DE PREVIDÊNCIA DE VILA DEMONSTRAÇÃO", 3,
         DemoFacts::kAudespInstituto, "12.345.680/0001-69"},
    };
    Statement st(tx, QStringLiteral(
                         "INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, ENDERECO, CGC, TIPO, CODAUDESP, "
                         "GERA_AUDESP, NOME_AUTORID, CARGO_AUTORID, NOME_CONT, CARGO_CONTADOR, TRAVA) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Entity& e : entities) {
        // The same name fills both NOME and MNOME.
        st.bindAll({e.empresa, u8(e.nome), u8(e.nome), u8("PRAÇA DA MATRIZ, 100 - CENTRO"),
                    u8(e.cgc), e.tipo, e.codAudesp, u8("S"), u8("JOSÉ DA SILVA"),
                    e.tipo == 2 ? u8("PRESIDENTE DA CÂMARA") : u8("PREFEITO"),
                    u8("MARIA APARECIDA SOUZA"), u8("CONTADORA"), QDate(year, 12, 31)});
        st.execute();
    }
    // Group 1 holds all three entities, one TABEMPREL row for each.
    tx.execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (?, ?)"),
               {1, u8("MUNICÍPIO - TODAS AS ENTIDADES")});
    for (const Entity& e : entities)
        tx.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (?, ?)"), {1, e.empresa});

    Statement org(tx, QStringLiteral(
                          "INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES (?, ?, ?, ?)"));
    for (const Organ& o : kOrgans) {
        org.bindAll({u8(o.poder), u8(o.orgao), u8(o.nome), o.codAudesp});
        org.execute();
    }
    Statement un(tx, QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, "
                                    "CODAUDESP) VALUES (?, ?, ?, ?, ?, ?)"));
    // The stored name is qualified by the organ, because "ADMINISTRAÇÃO" alone repeats in each
    // organ.
    for (const Unit& u : units()) {
        un.bindAll({u8(u.organ->poder), u8(u.organ->orgao), u8(u.unidade), u.codlo(),
                    u8(u.organ->nome) + QStringLiteral(" - ") + u8(u.nome), u.codAudesp});
        un.execute();
    }
}

// Writes the chart built by buildChart, then the expense categories. It has to run before
// fillContasCorrentesReceitaBancoCredor, which rewrites ESPECIFIC and TAG on these rows and finds
// the accounts of each type through them.
void insertChart(Transaction& tx, const std::vector<ChartAccount>& chart)
{
    Statement st(tx, QStringLiteral(
                         "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, "
                         "IDENTIFICADOR_SUP_FINAN, N1, N2, N3, N4, N5, N6, INVERTE_SALDO, FUNCAO, TAG, "
                         "ENCERRA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Turns an empty text into an empty Value, so that a missing marker or level is not stored as
    // a zero-length string.
    auto textOrNull = [](const QString& s) { return s.isEmpty() ? Value() : Value(s); };
    for (const ChartAccount& a : chart) {
        std::vector<Value> v{a.balco, a.titco, QString(a.dc), QString(a.tipo), QString(a.grupo),
                             textOrNull(a.especific), textOrNull(a.isf)};
        // The levels fill N1 to N6, so a.n must yield exactly six items; any other number shifts
        // the values that follow against the 17 placeholders.
        for (const QString& n : a.n)
            v.push_back(textOrNull(n));
        v.push_back(a.inverteSaldo);
        v.push_back(QStringLiteral("Registra os valores de %1.").arg(a.titco));
        // A tag of 0 means the account has none.
        v.push_back(a.tag ? Value(a.tag) : Value());
        v.push_back(textOrNull(a.encerra));
        st.bindAll(v);
        st.execute();
    }
    // A few expense classifications and their elements.
    for (const Catec& c : kCatecs) {
        tx.execute(QStringLiteral("INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                                  "DESDOBRO, NOME) VALUES (?, ?, ?, ?, ?, ?)"),
                   {u8(c.parts[0]), u8(c.parts[1]), u8(c.parts[2]), u8(c.parts[3]), u8(c.parts[4]),
                    u8(c.nome)});
        tx.execute(QStringLiteral("INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES (?, ?)"),
                   {u8(c.parts[3]), u8(c.nome).trimmed()});
    }
}

// Writes the funding codes first, then the expense cards, the revenue forecasts and the bank
// accounts. The codes "01", "110" and "000" created here are repeated as literals in those rows
// and in the diário entries, so a change has to be made in all of them.
void insertBudget(Transaction& tx, int year)
{
    tx.execute(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES (?, ?)"), {u8("01"), u8("TESOURO")});
    tx.execute(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES (?, ?)"),
               {u8("02"), u8("TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS - VINCULADOS")});
    tx.execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES (?, ?)"),
               {u8("110"), u8("GERAL")});
    tx.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)"),
               {u8("110"), u8("000"), u8("GERAL")});

    Statement orc(tx, QStringLiteral(
                          "INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, "
                          "SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, DOTAC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Statement dis(tx, QStringLiteral(
                          "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, "
                          "SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                          "EXTRA, DOTAC, FONGRUPO, VINGRUPO, VINCODIGO) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Runs on across all units and entities, so a card number is unique in the whole municipality:
    // two cards for each of eight units, 1 to 16.
    int ficha = 0;
    for (const Unit& u : units()) {
        // The organ is tested before the poder: education gets "12" and health "10", then the
        // chamber "01", and everything else, the institute included, "04".
        const QString funcao = QByteArray(u.organ->orgao) == "03" ? u8("12")
            : QByteArray(u.organ->orgao) == "04"                  ? u8("10")
            : QByteArray(u.organ->poder) == "01"                  ? u8("01")
                                                                  : u8("04");
        // The first card of a unit is for personnel (3.1.90.11.00), the second for services
        // (3.3.90.39.00).
        for (int k = 0; k < 2; ++k) {
            ++ficha;
            // Varies the amounts without a random draw: card 1 gets 200000, card 6 gets 700000,
            // card 7 falls back to 100000. DESORC and DESDIS receive the same value, so the two
            // tables agree on each card.
            const Money dotac = Money::fromUnits(100000LL * (ficha % 7 + 1));
            const QString elemento = k == 0 ? u8("11") : u8("39");
            const QString grupo = k == 0 ? u8("1") : u8("3");
            orc.bindAll({ficha, u.organ->empresa, u8(u.organ->poder), u8(u.organ->orgao), u8(u.unidade),
                         u.codlo(), funcao, u8("122"), u8("0001"), u8("2001"),
                         QStringLiteral("3.%1.90.%2.00").arg(grupo, elemento), dotac});
            orc.execute();
            dis.bindAll({ficha, u.organ->empresa, u8(u.organ->poder), u8(u.organ->orgao), u8(u.unidade),
                         u.codlo(), funcao, u8("122"), u8("0001"), u8("2001"), u8("3"), grupo, u8("90"),
                         elemento, u8("00"), u8("N"), dotac, u8("01"), u8("110"), u8("000")});
            dis.execute();
        }
    }
    // Revenue forecasts of the prefeitura and of the institute.
    struct Rec {
        int empresa;
        const char* codre;
        const char* nome;
        long long valor;
    };
    // These codes also stand in kCodigos, from which the diário entries and the PCASP revenue
    // table are filled; a code changed here has to change there too. They keep their dots in this
    // database.
    const Rec recs[] = {
        {DemoFacts::kPrefeitura, "1.1.1.2.50.0.1", "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA", 4500000},
        {DemoFacts::kPrefeitura, "1.1.1.4.51.1.1", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA", 6200000},
        {DemoFacts::kPrefeitura, "1.7.1.1.51.0.1", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS", 18000000},
        {DemoFacts::kInstituto, "1.2.1.5.01.1.1", "CONTRIBUIÇÃO DO SERVIDOR CIVIL ATIVO", 3200000},
    };
    // Revenue cards have their own numbering from 1, independent of the expense cards.
    int recFicha = 0;
    for (const Rec& r : recs) {
        ++recFicha;
        tx.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)"), {u8(r.codre), u8(r.nome)});
        tx.execute(QStringLiteral("INSERT INTO RECORC (FICHA, EMPRESA, CODRE, VALOR) VALUES (?, ?, ?, ?)"),
                   {recFicha, r.empresa, u8(r.codre), Money::fromUnits(r.valor)});
        tx.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR, FONGRUPO, "
                                  "VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {recFicha, r.empresa, u8(r.codre), u8("N"), Money::fromUnits(r.valor), u8("01"),
                    u8("110"), u8("000")});
    }
    // One bank account per entity.
    tx.execute(QStringLiteral("INSERT INTO BANCOS (BANCO, NOME) VALUES (?, ?)"), {u8("001"), u8("BANCO DO BRASIL S.A.")});
    tx.execute(QStringLiteral("INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA, DVAGENCIA) VALUES (?, ?, ?)"),
               {u8("1234"), u8("AGÊNCIA CENTRO"), u8("5")});
    Statement con(tx, QStringLiteral(
                          "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, CONTA_XML, DV_CONTA_XML, "
                          "AGENCIA_XML, DVAGENCIA_XML, RECUR, NOME_COMPLETO, BALCO_TCE, FONGRUPO, VINGRUPO, "
                          "VINCODIGO, DTLAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Relies on the entity numbers being consecutive from kPrefeitura to kInstituto, as
    // insertDiario does.
    for (int e = DemoFacts::kPrefeitura; e <= DemoFacts::kInstituto; ++e) {
        // Entity 1 gets number "10001" with check digit "1", shown together as "10001-1".
        // fillContasCorrentesReceitaBancoCredor computes the same number and digit in SQL from UG,
        // so both formulas must change together.
        const QString numero = QStringLiteral("%1").arg(10000 + e);
        con.bindAll({QString::number(e), e, u8("001"), u8("1234"), numero + u8("-") + QString::number(e),
                     numero, QString::number(e), u8("1234"), u8("5"), u8("01"),
                     QStringLiteral("CONTA MOVIMENTO %1").arg(e), u8("111010101"), u8("01"), u8("110"),
                     u8("000"), QDate(year, 1, 1)});
        con.execute();
    }
}

void insertRunRecords(Transaction& tx, int year)
{
    // The opening of the exercise as the diário module records it: reference
    // month "00", an events version and a diário version recent enough for
    // the January checks of the monthly generation.
    Statement st(tx, QStringLiteral("INSERT INTO PCASP_LOG (SEQ, REF, VRS_EVENTO, VRS_EXE, USUARIO, DATA, "
                                    "HORA, TIPO_LANC) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // One log row for each kind of launch, alike in everything but TIPO_LANC.
    const char* kinds[] = {"ABERTURA INICIAL", "ORCAMENTO"};
    for (const char* k : kinds) {
        st.bindAll({0, u8("00"), DemoFacts::kPcaspVersion, u8("8.21.16.47"), u8("DEMO"), QDate(year, 1, 1),
                    QTime(8, 0), u8(k)});
        st.execute();
    }
    // The closing date is stored as text, for example "31.12.2024".
    tx.execute(QStringLiteral("INSERT INTO FINAL (DATA) VALUES (?)"),
               {QDate(year, 12, 31).toString(QStringLiteral("dd.MM.yyyy"))});
}

// The diário: `entries` entries of one debit and one credit of the same
// amount, same entity, date and launch type. Opening balances (IE 1) on
// 1 January, routine (IE 4) and independent launches (IE 10) over the twelve
// months, and the closings of 31 December (IE 33 partial, IE 34 final).
void insertDiario(Transaction& tx, const DemoOptions& o, const std::vector<ChartAccount>& chart,
                  const Progress& progress)
{
    // Indexed by the first digit of the account code, so a code must begin with 0 to 8. All these
    // lists hold pointers into chart, which must not change while they are in use.
    std::vector<const ChartAccount*> byClass[9];
    std::vector<const ChartAccount*> openingCredit;
    // An account whose balance may not invert takes only entries on its own
    // side, so no balance ever stands against its nature.
    std::vector<const ChartAccount*> debitable, creditable;
    for (const ChartAccount& a : chart) {
        // Only analytic accounts can receive entries; the others are left out of every list.
        if (a.tipo != QLatin1Char('A'))
            continue;
        // An account that may invert enters both lists, whatever its nature.
        const bool inverte = a.inverteSaldo == QLatin1String("S");
        if (inverte || a.dc == QLatin1Char('D'))
            debitable.push_back(&a);
        if (inverte || a.dc == QLatin1Char('C'))
            creditable.push_back(&a);
        byClass[a.balco.at(0).digitValue()].push_back(&a);
        // Accounts that start every year at zero take no opening balance.
        if (a.encerra != QLatin1String("1") && a.balco.at(0) == QLatin1Char('2'))
            openingCredit.push_back(&a);
    }

    struct EntityUnits {
        int empresa;
        std::vector<Unit> list;
    };
    std::vector<EntityUnits> ents;
    for (int e = DemoFacts::kPrefeitura; e <= DemoFacts::kInstituto; ++e) {
        EntityUnits eu{e, {}};
        for (const Unit& u : units())
            if (u.organ->empresa == e)
                eu.list.push_back(u);
        ents.push_back(std::move(eu));
    }

    // Nine is the smallest total that fits three entries in the opening and in each of the two
    // closings. With 10000 entries: 200 opening, 50 for each closing, (10000 - 200 - 100) / 10 =
    // 970 independent, and the remaining 8730 routine.
    const int total = std::max(o.entries, 9);
    const int opening = std::max(3, total / 50);
    const int closing = std::max(3, total / 200);
    const int independent = std::max(0, (total - opening - 2 * closing) / 10);

    // The seed depends only on the year, so equal options and chart repeat the same diário with
    // the same standard library. All draws share this generator: one added or removed shifts
    // everything drawn after it.
    std::mt19937_64 rng(20240101ULL + static_cast<unsigned>(o.year));
    // The list must not be empty, since size() - 1 would wrap around. The chart therefore needs
    // analytic accounts in classes 1 to 6, including one of class 2 that does not start at zero.
    auto pick = [&rng](const std::vector<const ChartAccount*>& v) {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
    };
    // Each loop below counts n from 0, so its first three entries go to the three entities in
    // turn. Later ones are drawn: 0 to 69 gives the first entity, 70 to 79 the second, 80 to 99
    // the third, a split of 70, 10 and 20 percent.
    auto entityFor = [&](int n) -> const EntityUnits& {
        if (n < 3)
            return ents[static_cast<size_t>(n)];   // every entity gets each kind at least once
        const int r = std::uniform_int_distribution<int>(0, 99)(rng);
        return r < 70 ? ents[0] : r < 80 ? ents[1] : ents[2];
    };

    Statement st(tx, QStringLiteral(
                         "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, DEBIT, CREDI, ISF, "
                         "DISCRI, CDPODER, CODLO, FONGRUPO, VINGRUPO, VINCODIGO) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const Money zero;
    // Writes one side of an entry as one row. The event is derived from the launch type: IE 4
    // gives "4.01-01".
    auto write = [&](int ug, const ChartAccount* acc, int ie, const QDate& date, Money debit, Money credit,
                     const QString& discri, const Unit& unit) {
        st.bindAll({0, ug, acc->balco, ie, date, QStringLiteral("%1.01-01").arg(ie), debit, credit,
                    acc->isf.isEmpty() ? Value() : Value(acc->isf), discri, u8(unit.organ->poder),
                    unit.codlo(), u8("01"), u8("110"), u8("000")});
        st.execute();
    };
    // Writes the two rows of an entry. Entity, unit and amount are drawn once and shared by both,
    // which keeps debits equal to credits within each entity and unit.
    auto entry = [&](int n, int ie, const QDate& date, const ChartAccount* deb, const ChartAccount* cred,
                     const QString& discri) {
        const EntityUnits& e = entityFor(n);
        const Unit& unit = e.list[std::uniform_int_distribution<size_t>(0, e.list.size() - 1)(rng)];
        // A whole multiple of 100 raw units, from 10000 to 500000000, and never zero.
        const Money amount = Money::fromRaw(std::uniform_int_distribution<std::int64_t>(100, 5000000)(rng) * 100);
        write(e.empresa, deb, ie, date, amount, zero, discri, unit);
        write(e.empresa, cred, ie, date, zero, amount, discri, unit);
    };

    const QDate jan1(o.year, 1, 1);
    const QDate dec31(o.year, 12, 31);
    // About twenty messages for a large diário: 10000 entries report every 500. The minimum of 1
    // keeps the modulo in tick from dividing by zero when there are fewer than 20 entries.
    const int step = std::max(1, total / 20);
    int done = 0;
    auto tick = [&] {
        ++done;
        // The second test reports the last entry even when total is not a multiple of step. An
        // empty progress callback is skipped.
        if (progress && (done % step == 0 || done == total))
            progress(QStringLiteral("Diário: %1 de %2 lançamentos").arg(done).arg(total));
    };

    // tick() sits in the loop's increment, so it counts an entry after both its rows are written;
    // done runs on through all four loops and ends at total.
    for (int n = 0; n < opening; ++n, tick())
        entry(n, 1, jan1, pick(byClass[1]), pick(openingCredit), u8("Saldo de abertura do exercício"));
    // Routine takes the remainder, so the rounding of the other shares is absorbed and the parts
    // add up to total.
    const int routine = total - opening - 2 * closing - independent;
    for (int n = 0; n < routine + independent; ++n, tick()) {
        const int month = std::uniform_int_distribution<int>(1, 12)(rng);
        // January starts at day 2, which leaves 1 January to the opening balances. daysInMonth
        // takes care of leap years.
        const int day = std::uniform_int_distribution<int>(month == 1 ? 2 : 1, QDate(o.year, month, 1).daysInMonth())(rng);
        // Both kinds share one loop and one counter; the independent launches are its last
        // entries.
        const bool indep = n >= routine;
        const ChartAccount* deb = pick(debitable);
        const ChartAccount* cred = pick(creditable);
        entry(n, indep ? 10 : 4, QDate(o.year, month, day), deb, cred,
              indep ? u8("Lançamento independente da execução orçamentária")
                    : u8("Movimento da execução"));
    }
    // The partial closing works against the nature of the result accounts: it debits class 4
    // (increases) and credits class 3 (decreases). The amounts are drawn like any other and not
    // computed from balances.
    for (int n = 0; n < closing; ++n, tick())
        entry(n, 33, dec31, pick(byClass[4]), pick(byClass[3]), u8("Encerramento parcial do exercício"));
    // The budget classes may not invert: the debit goes to class 5 (debit
    // nature), the credit to class 6 (credit nature).
    for (int n = 0; n < closing; ++n, tick())
        entry(n, 34, dec31, pick(byClass[5]), pick(byClass[6]), u8("Encerramento final do exercício"));
}

} // namespace

// Fills the main database in one transaction, committed only at the end, so an exception on the
// way leaves no commit of a half-filled demo. The steps build on the rows of earlier ones, so
// their order must be kept.
void fillMainDatabase(db::Connection& con, const DemoOptions& options, const Progress& progress)
{
    // Kept in memory for both insertChart and insertDiario, so the diário posts only to accounts
    // that are in the table.
    const std::vector<ChartAccount> chart = buildChart(options.accounts);
    Transaction tx(con);
    if (progress)
        progress(u8("Parâmetros, entidades e plano de contas"));
    insertSettings(tx, options);
    insertEntities(tx, options.year);
    insertAssinaturas(tx);
    insertGruposBalancete(tx);
    insertChart(tx, chart);
    insertBudget(tx, options.year);
    insertRunRecords(tx, options.year);
    if (progress)
        progress(u8("Fornecedores, convênios, planejamento, licitações e contratos"));
    fillSubsystems(tx, options);
    fillReconciliationAndFunds(tx, options.year);
    // Needs the chart and the budget codes written above, and must precede the next call, which
    // updates only the diário rows already present.
    insertDiario(tx, options, chart, progress);
    fillContasCorrentesReceitaBancoCredor(tx);
    insertContasCorrentes22a29(tx, options);
    insertContasCorrentesOrcamento(tx, options.year);
    insertContasCorrentes10a21(tx, options.year);
    insertContasCorrentes30a35(tx, options);
    insertDiarioDetalhes(tx, options.year);
    insertBalanceteDetalhe(tx);
    insertConsorcio(tx, options.year);
    // Counts inside the open transaction, so the rows not yet committed are included.
    if (progress)
        for (const SubsystemCount& c : countRows(tx))
            progress(QStringLiteral("  %1: %2 linhas").arg(c.subsystem).arg(c.rows));
    tx.commit();
}

// Fills the separate PCASP database in a transaction of its own. State, year and categories come
// from the same constants and options as the main database, so the two match when both receive the
// same options.
void fillPcaspDatabase(db::Connection& con, const DemoOptions& options)
{
    (void)options;
    struct State {
        const char* uf;
        const char* receita;
        const char* despesa;
        const char* plano;
        const char* exercInicial;
    };
    const State states[] = {
        {"SP", "N", "N", "N", "2014"}, {"MG", "N", "N", "N", "2015"}, {"PR", "N", "N", "N", "2013"},
        {"PA", "N", "N", "N", "2014"}, {"PB", "S", "S", "S", "2015"}, {"PE", "N", "N", "S", "2015"},
        {"PI", "S", "S", "S", "2015"}, {"RR", "S", "S", "S", "2015"},
    };
    Transaction tx(con);
    Statement st(tx, QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, "
                                    "UTILIZA_DESPESA_PADRAO, UTILIZA_PLANO_PADRAO, EXERC_INICIAL) "
                                    "VALUES (?, ?, ?, ?, ?)"));
    for (const State& s : states) {
        st.bindAll({u8(s.uf), u8(s.receita), u8(s.despesa), u8(s.plano), u8(s.exercInicial)});
        st.execute();
    }
    // Stores the codes without dots and cut to eight digits: "1.1.1.2.50.0.1" becomes "11125001".
    fillReceitasPcasp(tx, u8(DemoFacts::kState), options.year);
    // The court's categories of the state and year: those the demo uses, as
    // analytic categories ("33903000").
    Statement cat(tx,
                  QStringLiteral("INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, NOME) VALUES (?, ?, ?, ?, ?)"));
    for (const Catec& c : kCatecs) {
        // Joined without separators, unlike DESORC, which writes the same classification with
        // dots.
        QString catec;
        for (const char* p : c.parts)
            catec += u8(p);
        cat.bindAll({catec, u8(DemoFacts::kState), options.year, u8("A"), u8(c.nome).trimmed()});
        cat.execute();
    }
    fillCodigosPcasp(tx, options.year);
    tx.commit();
}

} // namespace voxa::demo
