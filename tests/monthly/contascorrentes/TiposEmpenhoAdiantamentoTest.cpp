// The commitment-event types (10, 11, 14, 15, 16, 17) and the advances
// (19, 20, 21) on one small fixture. Every type has two accounts of its
// marker: A, with three commitments of entity 1 (unit 21/211 through CODLO),
//   '7'/2024 event 15 Jan: credit 100 in January, 50 in February, 10 in March,
//   '12'/2024 event 5 Mar: credit 30, '3'/2023 event 6 Mar: credit 20,
// a closing entry (IE 33) of 10 on '7' and the final closing (IE 34) that
// zeroes every key; and B, with two commitments of April that offset each
// other (+25 / -25), so B closes at zero with detail groups still open.
// The advances' entries carry creditor kind 1, number 12345678000195 and
// application period 30.
#include "core/base/Dialogs.h"
#include "core/base/FormatoXml.h"
#include "core/session/EscopoEntidades.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/Tipos.h"

#include "ArquivoDoMes.h"
#include "GoldenFiles.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxa::monthly::contascorrentes {
namespace {

// The order here fixes the SEQUENCIA values: fixture() takes the types in this order and uses 13
// numbers for each, so type 10 gets 1 to 13, type 11 gets 14 to 26, and the nine types end at 117.
// Rows that tests add later start at 900 to stay clear of that range.
const int kTipos[] = {10, 11, 14, 15, 16, 17, 19, 20, 21};

// Account k (1 = A, 2 = B) of type n: "631" k nn "000".
QString conta(int n, int k = 1) {
    // Type 10 gives 631110000 for A and 631210000 for B. The messages expected further down spell
    // these account numbers out, so a change of the pattern breaks them all.
    return QStringLiteral("631") + QString::number(k) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) +
           QStringLiteral("000");
}

// Builds one INSERT as text, ended by a semicolon and a newline, so the result can be joined into
// the fixture script or run alone through exec(). `ndoc`, `ano` and `dataXml` may be null; the
// other text arguments may not.
QString lancamento(int seq, const QString& balco, int ie, const char* datae, const char* debit, const char* credi,
                   const char* ndoc, const char* ano, const char* dataXml) {
    // Keeps two kinds of missing value apart: a null pointer becomes the SQL word NULL, while ""
    // becomes the quoted empty string ''. RowsWithMissingValues depends on both reaching the
    // table.
    const auto q = [](const char* v) {
        return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("NULL");
    };
    // The sequence number appears three times, as SEQUENCIA and inside EVENTO and DISCRI, because
    // arg() replaces every occurrence of the lowest marker. The creditor kind, its number and the
    // period are the same constants for every type, including the commitment types.
    return QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, GRUPO, DISCRI, DEBIT, "
                          "CREDI, CODLO, NDOC, ANO_DOC, DATA_XML, FORN_TIPO, FORN_IDENT, AD_PERIODO) VALUES "
                          "(%1, 1, '%2', %3, '%4', 'E%1', 'G1', 'HIST %1', %5, %6, '020101', %7, %8, %9, 1, "
                          "'12345678000195', 30);\n")
        .arg(seq)
        .arg(balco)
        .arg(ie)
        .arg(QString::fromLatin1(datae), QString::fromLatin1(debit), QString::fromLatin1(credi), q(ndoc), q(ano),
             q(dataXml));
}

// Returns the whole script that the fixture class hands to the test database: client, two
// entities, one organ, one unit, then the accounts and entries of each type. Entity 2 (code 200)
// gets no entries here; PayableOfAnotherEntityIsReported adds one for it.
QString fixture() {
    QString s = QStringLiteral(
        "INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, SEMXML) VALUES ('2024', 'SP', 1, "
        "'I', 'S', NULL);\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (1, 'PREFEITURA', 100, "
        "'S', 1, '2024-12-31');\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (2, 'CAMARA', 200, 'S', "
        "2, '2024-12-31');\n"
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('02', '01', 'GABINETE', 21);\n"
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '01', '01', '020101', "
        "'ADMINISTRACAO', 211);\n");
    // Runs on across the types instead of restarting, so no two entries share a SEQUENCIA.
    int seq = 1;
    for (int n : kTipos) {
        // The ESPECIFIC marker written for both accounts is the type number in brackets, such as
        // '(10)'. It is the one column of CONPLA_TCE that ties an account to its type here, as D_C
        // and INVERTE_SALDO are equal for all.
        const QString a = conta(n, 1), b = conta(n, 2);
        for (const QString& c : {a, b})
            s += QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('%1', 'C', "
                                "'(%2)', 'N');\n")
                     .arg(c)
                     .arg(n);
        // Every later entry on '7' repeats the DATA_XML of 15 January although DATAE moves on.
        // Number, year and DATA_XML together make the key, so a different date would split '7'
        // into several items.
        s += lancamento(seq++, a, 4, "2024-01-15", "0", "100", "7", "2024", "2024-01-15");
        s += lancamento(seq++, a, 4, "2024-02-10", "0", "50", "7", "2024", "2024-01-15");
        s += lancamento(seq++, a, 4, "2024-03-05", "0", "30", "12", "2024", "2024-03-05");
        s += lancamento(seq++, a, 4, "2024-03-06", "0", "20", "3", "2023", "2024-03-06");
        // Gives '7' a movement in March on top of its opening: 100 + 50 = 150 at the start of the
        // month, then 10 more, so it closes March at 160.
        s += lancamento(seq++, a, 4, "2024-03-20", "0", "10", "7", "2024", "2024-01-15");
        // Debit on '90' and credit on '91' cancel out in the account total but not within each
        // commitment. That is the state the closing-detail check needs in order to report
        // something. Being dated in April, B stays out of the March results.
        s += lancamento(seq++, b, 4, "2024-04-02", "25", "0", "90", "2024", "2024-04-02");
        s += lancamento(seq++, b, 4, "2024-04-02", "0", "25", "91", "2024", "2024-04-02");
        // Leaves '7' at 160 - 10 = 150 after this entry. With '12' at 30 and '3' at 20, account A
        // still holds 200 until the IE 34 entries come in.
        s += lancamento(seq++, a, 33, "2024-12-31", "10", "0", "7", "2024", "2024-01-15");
        // The IE 34 amounts must equal what is left on each key: 150, 30 and 20 for A, and the
        // reverse of the April entries for B. If an amount above changes, its counterpart here has
        // to change with it.
        s += lancamento(seq++, a, 34, "2024-12-31", "150", "0", "7", "2024", "2024-01-15");
        s += lancamento(seq++, a, 34, "2024-12-31", "30", "0", "12", "2024", "2024-03-05");
        s += lancamento(seq++, a, 34, "2024-12-31", "20", "0", "3", "2023", "2024-03-06");
        s += lancamento(seq++, b, 34, "2024-12-31", "0", "25", "90", "2024", "2024-04-02");
        s += lancamento(seq++, b, 34, "2024-12-31", "25", "0", "91", "2024", "2024-04-02");
    }
    return s;
}

// Holds the names of months 1 to 3 only; contexto() supplies the texts of the closing months
// itself.
const QString kMeses[] = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março")};

// Base of all tests here. Each test gets a fresh database loaded from fixture(), and gera() runs
// one type over it: contexto() builds the run context, geraTipo() does the work, and the test then
// reads the item lines, the staged rows through linhas(), the messages through memoCom() and the
// dialogs. The memo, the staged rows and `naturezas` last for the whole test, so loops over
// several types must reset what they compare.
class TiposEmpenhoFixture : public ::testing::Test {
protected:
    TiposEmpenhoFixture()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), fixture())) {
        // `dm` keeps pointers to `log` and to the connection of `db`, so both must be alive before
        // this point and for as long as `dm` is used.
        dm.tela = &log;
        dm.setConexao(&db.connection());
    }

    // Builds the context of an isolated run of entity 1 in 2024. It is made anew for every run, so
    // a change to `grupo` takes effect with the next call.
    ContextoExecucao contexto(int mes) {
        ContextoExecucao c;
        c.mes = mes;
        // Months 1 to 3 index kMeses from zero, so March reads element 2. Month 13 has its own
        // text and any other value above 3 gets the text of month 14; a month from 4 to 12 would
        // therefore be mislabelled, and `mes` must be at least 1.
        c.mesTexto = mes <= 3 ? kMeses[mes - 1]
                              : (mes == 13 ? QStringLiteral("13º Encerramento Parcial")
                                           : QStringLiteral("14º Encerramento Final"));
        c.pacoteTexto = QStringLiteral("BALANCETE-ISOLADO");
        {
            // The inner block ends this transaction as soon as the scope is read, before the run
            // opens its own work on the same connection. Nothing is written, so there is no
            // commit.
            db::Transaction tx(db.connection());
            c.escopo = escopoDaExecucao(tx, Pacote::Isolado, 1);
        }
        // Replaces both the group and the entity list, so the two stay equal. An empty `grupo`
        // leaves the scope as escopoDaExecucao() returned it.
        if (!grupo.empty()) c.escopo.grupo = c.escopo.entidades = grupo;
        c.exercicio = 2024;
        c.anoSchema = QStringLiteral("2024");
        // QTemporaryDir::path() has no slash at its end, so one is added for code that appends a
        // file name to the folder.
        c.pasta = pasta.path() + QLatin1Char('/');
        c.municipio = QStringLiteral("6291");
        c.codigoTce = 100;
        c.consideraAnoAnterior = true;
        // Comes last so that it receives a context whose month, year and scope are already filled
        // in.
        definePeriodo(c);
        return c;
    }

    // The entities an isolated run covers, when not the entity's own.
    std::vector<int> grupo;

    // Runs type `numero` for `mes` and answers its items' lines.
    QStringList gera(int numero, int mes, ResultadoTipo* resultado = nullptr) {
        // Each call is a complete run of one type: new context, new account context, new output
        // list. The database and `dm` are shared between calls, which lets a test run a type twice
        // and compare the staging.
        const ContextoExecucao ctx = contexto(mes);
        ContextoCC cc{.ctx = ctx};
        cc.periodo = periodoContaCorrente(2024, mes, QDate(2024, 12, 31));
        cc.verificaSaldo = verificaSaldoAnterior(mes, QString(), true);
        defineEntidade(cc);
        // Taken from the fixture at each call, so a test sets `naturezas` before gera() to choose
        // the accounts whose nature is overridden.
        cc.naturezaNaoInvertida = naturezas;
        QStringList linhas;
        // The callback receives a view that does not own its characters, so toString() copies each
        // line before it is kept. `linhas` is captured by reference and must be declared before
        // `saida`.
        SaidaItens saida([&](QStringView l) { linhas << l.toString(); });
        const DescricaoTipo* d = descricaoDoTipo(numero);
        // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
        // recorded and an empty list returned. `resultado` is then left as the caller passed it.
        if (!d) {
            ADD_FAILURE() << "type " << numero << " is not registered";
            return {};
        }
        const ResultadoTipo r = geraTipo(cc, dm, *d, saida);
        if (resultado) *resultado = r;
        return linhas;
    }

    // Rows of `sql` (bound to the month "MM"), each value as text ("-" for NULL).
    std::vector<QStringList> linhas(const QString& sql, int mes) {
        std::vector<QStringList> r;
        db::Transaction tx(db.connection());
        db::Statement st(tx, sql);
        // Binds exactly one value, the month padded to two digits (3 becomes "03"), so `sql` must
        // contain a single placeholder.
        st.bindAll({QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))});
        for (auto rs = st.query(); rs.next();) {
            // Writing NULL as "-" keeps it distinct from an empty string in the comparisons, which
            // are plain text against text.
            QStringList l;
            for (int i = 0; i < rs.columnCount(); ++i)
                l << (rs.isNull(i) ? QStringLiteral("-") : rs.toString(i));
            r.push_back(l);
        }
        return r;
    }

    // Commits at once so that the next gera() or linhas(), each with its own transaction, works on
    // the changed data. `p` is left out for statements without placeholders.
    void exec(const QString& sql, const std::vector<db::Value>& p = {}) {
        db::Transaction tx(db.connection());
        tx.execute(sql, p);
        tx.commit();
    }

    // Memo lines that start with `inicio`, in order.
    QStringList memoCom(const QString& inicio) const {
        // Returns an empty list when nothing matches, so tests compare against an empty list to
        // prove a message is absent. The match is on the start of the line and is exact in
        // accents, case and spacing.
        QStringList r;
        for (const QString& l : log.memo)
            if (l.startsWith(inicio)) r << l;
        return r;
    }

    // Counts exact matches of the whole text, so a dialog with additional words is not counted.
    int dialogosCom(const QString& texto) const {
        int n = 0;
        for (const QString& t : dialogs.texts())
            n += t == texto ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so `dm` goes before the `log` and `db` it points to.
    // Moving `dm` above them would leave it with dangling pointers during teardown.
    test::TestDatabase db;
    QTemporaryDir pasta;
    ScriptedDialogs dialogs;
    LogMensalMemoria log;
    TdmMensais dm;
    // Maps an account number to "D" or "C". It is empty by default;
    // InvertedNatureEndsWithTheTypesAdviceOrTheAsterisksAlone sets an account to "D" so that its
    // credit balances count as inverted.
    QHash<QString, QString> naturezas;
};

// ---- the commitment-event family -------------------------------------------------

struct Membro {
    // One row of expectations per commitment type, so the same four parameterised tests can cover
    // all six. The number also yields the account through conta() and the suffix of the test name.
    int numero;
    const char* tabela;
    // The same date under two names: this one is the staging table's column, put into SQL text,
    // and `elementoData` is the XML element that carries it.
    const char* colunaData;
    const char* elementoData;
    const char* rotuloData;     // step 1
    // Kept as its own field because type 17 spells its name differently in these messages than in
    // its NDOC message; RowsWithMissingValues turns one spelling into the other.
    const char* prefixoAnoData; // the ANO_DOC and DATA_XML row messages
    bool anoPrimeiro;           // items by commitment year, then number
    bool descartaSemDocumento;  // a row without NDOC is not staged
    bool avisoSemDocumento;     // ... and one warning follows the type
    // True when the "Cancelar?" question is put before the closing-detail check, in which case a
    // cancel leaves no detail lines in the memo.
    bool perguntaAntesDoDetalhamento;
    const char* diferente; // the earlier-month mismatch of key 3/2023 (40.00 earlier, 0.00 now)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Membro. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Membro& m, std::ostream* os) {
    *os << "tipo " << m.numero;
}

// The values are positional, and the four booleans stand side by side, so swapping two of them
// still compiles. They run in field order: year first, discard without document, warning, question
// before detail. Type 14 discards and warns, type 15 discards without a warning, and type 11 alone
// asks first.
const Membro kFamilia[] = {
    {10, "ADP_CCR_REFORCOEMPENHO", "DATAEMISSAOREFORCO", "DataEmissaoReforco", "Data de Emissão",
     "(10)REFORÇOEMPENHO - ERRO: ", false, false, false, false,
     "REFORCOEMPENHO(10): SALDO DO XML ANTERIOR (40.00) DIFERENTE DO SALDO DO DIÁRIO (0.00) PARA O REFORÇO >= ORGÃO: "
     "100, UO: 21, UE: 211, EMPENHO: 3, ANO EMPENHO: 2023, DATA: 2024-03-06, CONTA CONTABIL: 631110000, ENTIDADE "
     "VOXA: 1!"},
    {11, "ADP_CCR_ANULACAOEMPENHO", "DATAEMISSAOANULACAO", "DataEmissaoAnulacao", "Data de Emissão",
     "(11)ANULAÇÃOEMPENHO - ERRO: ", false, false, false, true,
     "ANULACAOEMPENHO(11): SALDO DO XML ANTERIOR (40.00) DIFERENTE DO SALDO DO DIÁRIO (0.00) PARA A ANULAÇÃO >= ORGÃO: "
     "100, UO: 21, UE: 211, EMPENHO: 3, ANO EMPENHO: 2023, DATA: 2024-03-06, CONTA CONTABIL: 631111000, ENTIDADE "
     "VOXA: 1!"},
    {14, "ADP_CCR_VENCIMENTOEMPENHO", "DATAVENCIMENTO", "DataVencimento", "Data de Vencimento",
     "(14)VENCIMENTOEMPENHO - ERRO: ", true, true, true, false,
     "VENCIMENTOEMPENHO (14): SALDO DO XML ANTERIOR (40.00) DIFERENTE DO SALDO DO DIÁRIO (0.00) >= EMPENHO N.º 3/2023 "
     "VENCIMENTO 2024-03-06!"},
    {15, "ADP_CCR_RPNPROCESSADO", "DATAINSCRICAO", "DataInscricao", "Data de Inscrição",
     "(15)INSCRICAORPNAOPROCESSADO - ERRO: ", true, true, false, false,
     "INSCRICAORPNAOPROCESSADO(15): SALDO DO XML ANTERIOR (40.00) DIFERENTE DO SALDO DO DIÁRIO (0.00) PARA O EMPENHO "
     "DE RESTOS >= NUMERO: 3/2023, ORGAO: 100, UO21, UE: 211, DATA DE INSCRIÇÃO: 2024-03-06, CONTA CONTABIL: "
     "631115000, ENTIDADE VOXA: 1!"},
    {16, "ADP_CCR_PAGEMPENHO", "DATAPAGAMENTO", "DataPagamento", "Data de Pagamento", "(16)PAGAMENTOEMPENHO - ERRO: ",
     true, false, false, false,
     "PAGAMENTOEMPENHO(16): SALDO DO XML ANTERIOR (40.00) DIFERENTE DO SALDO DO DIÁRIO (0.00) PARA O EMPENHO >= "
     "NUMERO: 3/2023, ORGÃO: 100, UO: 21, UE: 211, DATA DE PAGAMENTO: 2024-03-06, CONTA CONTABIL: 631116000, "
     "ENTIDADE VOXA: 1!"},
    {17, "ADP_CCR_CANCELRP", "DATACANCELAMENTO", "DataCancelamento", "Data de Cancelamento",
     "(17)CANCELAMENTORR - ERRO: ", true, false, false, false,
     "CANCELAMENTORP(17): SALDO DO XML ANTERIOR (40.00) DIFERENTE DO SALDO DO DIÁRIO (0.00) PARA O EMPENHO >= "
     "NUMERO: 3/2023, ORGÃO: 100, UO: 21, UE: 211, DATA DE CANCELAMENTO: 2024-03-06, CONTA CONTABIL: 631117000, "
     "ENTIDADE VOXA: 1!"},
};

// Joins the shared fixture with the parameter, so GetParam() gives the expectations of the type
// under test.
class FamiliaEventosEmpenho : public TiposEmpenhoFixture, public ::testing::WithParamInterface<Membro> {
protected:
    // The literals hold accented characters in UTF-8; reading them as Latin-1 would garble the
    // expected messages.
    QString u(const char* t) const { return QString::fromUtf8(t); }

    // NUMEROEMPENHO, ANOEMPENHO, the date, CONTACONTABIL and the six amounts.
    std::vector<QStringList> estagiadas(int mes) {
        // Ordering by CODIGO returns the rows in the order they were staged, so comparing whole
        // lists checks the item order as well as the values. Callers rely on the column positions:
        // 0 is the number, 1 the year, 2 the date.
        const Membro& m = GetParam();
        return linhas(QStringLiteral("SELECT NUMEROEMPENHO, ANOEMPENHO, %1, CONTACONTABIL, ORGAO, UO, UE, "
                                     "SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, "
                                     "NATFINAL FROM %2 WHERE MES = ? AND ENTIDADE_VOXA = 1 ORDER BY CODIGO")
                          .arg(u(m.colunaData), u(m.tabela)),
                      mes);
    }
};

// Runs March, where A has three open commitments and B none, and checks the same three items
// twice: as rows of the staging table and as lines of XML.
TEST_P(FamiliaEventosEmpenho, StagesTheMembersAccountsInItsTableAndOrder) {
    const Membro& m = GetParam();
    const QString a = conta(m.numero);
    // The columns from the eighth on are opening and its nature, credit, debit, closing and its
    // nature. '3' has its first entry on 6 March, so it opens at 0.00 and 0 + 20 - 0 closes at
    // 20.00.
    const QStringList tres{QStringLiteral("3"),   QStringLiteral("2023"), QStringLiteral("2024-03-06"),
                           a,                     QStringLiteral("100"),  QStringLiteral("21"),
                           QStringLiteral("211"), QStringLiteral("0.00"), QStringLiteral("C"),
                           QStringLiteral("20.00"), QStringLiteral("0.00"), QStringLiteral("20.00"),
                           QStringLiteral("C")};
    const QStringList doze{QStringLiteral("12"),    QStringLiteral("2024"),  QStringLiteral("2024-03-05"),
                           a,                       QStringLiteral("100"),   QStringLiteral("21"),
                           QStringLiteral("211"),   QStringLiteral("0.00"),  QStringLiteral("C"),
                           QStringLiteral("30.00"), QStringLiteral("0.00"),  QStringLiteral("30.00"),
                           QStringLiteral("C")};
    // The one key with an opening: 100 from January and 50 from February give 150.00, and the 10
    // credited in March brings the closing to 160.00.
    const QStringList sete{QStringLiteral("7"),      QStringLiteral("2024"),  QStringLiteral("2024-01-15"),
                           a,                        QStringLiteral("100"),   QStringLiteral("21"),
                           QStringLiteral("211"),    QStringLiteral("150.00"), QStringLiteral("C"),
                           QStringLiteral("10.00"),  QStringLiteral("0.00"),  QStringLiteral("160.00"),
                           QStringLiteral("C")};
    ResultadoTipo r;
    const QStringList itens = gera(m.numero, 3, &r);
    // Items by commitment number ('12' < '3' < '7' as text), or by year first.
    const std::vector<QStringList> esperado =
        m.anoPrimeiro ? std::vector<QStringList>{tres, doze, sete} : std::vector<QStringList>{doze, tres, sete};
    // Year first puts 2023 ahead, then '12' before '7' within 2024. Number first gives '12', '3',
    // '7', since the numbers are compared as text and not by value.
    EXPECT_EQ(estagiadas(3), esperado);
    EXPECT_EQ(r.itens, 3);
    const QString elemento = u(m.elementoData);
    EXPECT_EQ(itens.first(), QStringLiteral("    <") + QString::fromLatin1(tipoContaCorrente(m.numero)->marcador) +
                                 QLatin1Char('>'));
    // Ten lines follow the opening tag: five for the budget entity, four for the commitment number
    // and one for the date. They are filled from esperado[0], so they follow whichever order the
    // type uses.
    EXPECT_EQ(itens.mid(1, 10), (QStringList{
                                    QStringLiteral("      <EntidadeOrcamentaria>"),
                                    QStringLiteral("        <gen:Orgao>100</gen:Orgao>"),
                                    QStringLiteral("        <gen:UO>21</gen:UO>"),
                                    QStringLiteral("        <gen:UE>211</gen:UE>"),
                                    QStringLiteral("      </EntidadeOrcamentaria>"),
                                    QStringLiteral("      <NumeroEmpenho>"),
                                    QStringLiteral("        <gen:Numero>") + esperado[0][0] +
                                        QStringLiteral("</gen:Numero>"),
                                    QStringLiteral("        <gen:Ano>") + esperado[0][1] + QStringLiteral("</gen:Ano>"),
                                    QStringLiteral("      </NumeroEmpenho>"),
                                    QStringLiteral("      <") + elemento + u'>' + esperado[0][2] +
                                        QStringLiteral("</") + elemento + u'>',
                                }));
    // Index 11 is the opening tag plus the ten lines checked above.
    EXPECT_EQ(itens.at(11), QStringLiteral("      <ContaContabil>") + a + QStringLiteral("</ContaContabil>"));
    // January found no earlier month for '7': the only report of the run.
    EXPECT_TRUE(r.erro);
    // The run does have an error from the missing earlier month, so the flag alone would not show
    // whether a tag problem was reported as well; the memo does.
    EXPECT_EQ(memoCom(QStringLiteral("ERRO TAG")), QStringList());
}

// Adds four March rows to A, numbered 900 to 903, three of them without a usable commitment number
// and one without a date. The types differ in whether such rows are staged or dropped.
TEST_P(FamiliaEventosEmpenho, RowsWithMissingValues) {
    const Membro& m = GetParam();
    const QString a = conta(m.numero);
    // Without a commitment number (NULL, '' and blanks only) and without a date.
    exec(lancamento(900, a, 4, "2024-03-08", "0", "5", nullptr, "2024", "2024-03-08"));
    // An empty string is tested apart from NULL, and the next row apart from both: types that
    // discard treat '' like NULL but still stage a number made of blanks.
    exec(lancamento(901, a, 4, "2024-03-09", "0", "4", "", "2024", "2024-03-09"));
    exec(lancamento(902, a, 4, "2024-03-10", "0", "3", "  ", "2024", "2024-03-10"));
    exec(lancamento(903, a, 4, "2024-03-11", "0", "2", "8", "2024", nullptr));
    ResultadoTipo r;
    gera(m.numero, 3, &r);
    EXPECT_TRUE(r.erro);

    // Type 17 uses the other spelling in its NDOC message, so the prefix is adapted here. For the
    // other types the replacement finds nothing and changes nothing.
    const QString prefixo = QString::fromUtf8(m.prefixoAnoData).replace(QStringLiteral("CANCELAMENTORR"),
                                                                         QStringLiteral("CANCELAMENTORP"));
    const QString ndoc = prefixo + QStringLiteral("CAMPO \"NDOC\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!");
    // Collected by prefix, so lines that continue with the details of a dropped row are included
    // along with the plain ones.
    const QStringList linhasNdoc = memoCom(ndoc);
    const std::vector<QStringList> staged = estagiadas(3);
    // Counts the staged rows whose number is NULL, which linhas() shows as "-". The blanks-only
    // number ends up among them.
    int semNumero = 0;
    for (const QStringList& l : staged)
        semNumero += l[0] == QStringLiteral("-") ? 1 : 0;
    if (m.descartaSemDocumento) {
        // NULL and '' leave the file: one line each naming the row, the type
        // failed; the blanks-only number is staged with the NDOC message.
        EXPECT_EQ(staged.size(), 5u);
        // Five rows are the three of the fixture, the blanks-only one and the one without a date.
        // Just one of those has no number.
        EXPECT_EQ(semNumero, 1);
        // Fatal, because the checks below index into the list.
        ASSERT_EQ(linhasNdoc.size(), 3);
        // A dropped row has no commitment number to name it, so its line identifies it by year,
        // unit codes, date and account.
        EXPECT_EQ(linhasNdoc[0], ndoc + QStringLiteral(" LANÇAMENTO NÃO GERADO (ANO: 2024, UO: 21, UE: 211, DATA: "
                                                       "2024-03-08, CONTA CONTABIL: ") +
                                     a + QLatin1Char(')'));
        EXPECT_TRUE(linhasNdoc[1].contains(QStringLiteral("DATA: 2024-03-09")));
        EXPECT_EQ(linhasNdoc[2], ndoc);
    } else {
        // Nothing is dropped: three fixture rows plus the four added ones, three of which have no
        // number and give the same plain message each.
        EXPECT_EQ(staged.size(), 7u);
        EXPECT_EQ(semNumero, 3);
        EXPECT_EQ(linhasNdoc, QStringList(3, ndoc));
    }
    // At most one warning, however many rows were left out.
    EXPECT_EQ(dialogosCom(QStringLiteral("Existem lançamentos de restos a pagar inscritos manualmente na abertura do "
                                         "diário, isso não é permitido! Verifique!")),
              m.avisoSemDocumento ? 1 : 0);
    // Counts all dialogs and not just the warning, so a type that should stay silent fails on any
    // other dialog too.
    EXPECT_EQ(dialogs.shown().size(), m.avisoSemDocumento ? 1u : 0u);

    // This first step names a field once, however many rows lack it: three rows without a number
    // still give one line. The row messages, in contrast, come once per row.
    EXPECT_EQ(memoCom(QStringLiteral("**Campo")),
              (QStringList{QStringLiteral("**Campo Número do Empenho (NDOC) não pode ser vazio"),
                           QStringLiteral("**Campo ") + u(m.rotuloData) +
                               QStringLiteral(" (DATA_XML) não pode ser vazio")}));
    // Uses the prefix as written in the table, without the replacement made for NDOC. Row 903 is
    // the one without a date, hence a single line.
    EXPECT_EQ(memoCom(QString::fromUtf8(m.prefixoAnoData) + QStringLiteral("CAMPO \"DATA_XML\"")).size(), 1);
}

// Plants a February closing in the staging table without running February, then runs March.
// '3'/2023 opens at 0.00 there, so a comparison limited to non-zero openings would miss the
// difference of 40.00.
TEST_P(FamiliaEventosEmpenho, EveryRowIsComparedWithTheEarlierMonthAlsoAtAZeroOpening) {
    const Membro& m = GetParam();
    // February closed '3'/2023 at 40; March opens it at zero.
    exec(QStringLiteral("INSERT INTO %1 (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, ORGAO, UO, UE, "
                        "NUMEROEMPENHO, ANOEMPENHO, %2, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, "
                        "MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (0, 1, 100, '02', '2024', 100, 21, 211, '3', "
                        "'2023', '2024-03-06', ?, 0, 'C', 40, 0, 40, 'C')")
             .arg(u(m.tabela), u(m.colunaData)),
         {conta(m.numero)});
    gera(m.numero, 3);
    // The first 20 characters hold the type's own prefix, which the report about '7' not being
    // found also starts with. Filtering on DIFERENTE drops that one and leaves the mismatch alone.
    EXPECT_EQ(memoCom(u(m.diferente).left(20)).filter(QStringLiteral("DIFERENTE")), QStringList{u(m.diferente)});
}

// Runs month 13 twice, the second time with a confirmed cancel, and checks that the rows staged by
// the first run survive unchanged.
TEST_P(FamiliaEventosEmpenho, ConfirmedCancelKeepsThePreviousStaging) {
    const Membro& m = GetParam();
    gera(m.numero, 13);
    const std::vector<QStringList> antes = estagiadas(13);
    // Without this, two empty lists would compare equal below and the test would pass with nothing
    // staged.
    ASSERT_FALSE(antes.empty());
    // Changes the IE 33 debit from 10 to 7, so that rows left by the first run can be told from
    // rows staged again out of the changed entries.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = 7 WHERE IE = 33"));
    // The first run already wrote its closing-detail lines; leaving them in the memo would make
    // the last check true for every type.
    log.memo.clear();
    // With this set to 1 the run puts the "Cancelar?" question, so both the flag and the scripted
    // answer must be in place before gera() is called.
    dm.BtnGerarTag = 1;
    dialogs.answer(DialogAnswer::Yes); // "Cancelar?"
    ResultadoTipo r;
    const QStringList itens = gera(m.numero, 13, &r);
    EXPECT_TRUE(r.cancelado);
    EXPECT_TRUE(itens.isEmpty());
    EXPECT_EQ(estagiadas(13), antes);
    ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Cancelar?")});
    // Asked before the closing-detail check, a cancel skips it too.
    const bool detalhamento = !memoCom(QStringLiteral("OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS")).isEmpty();
    // Account B gives the detail check something to report in month 13, so a missing heading means
    // the check was not reached. Type 11 expects no heading, the other five expect one.
    EXPECT_EQ(detalhamento, !m.perguntaAntesDoDetalhamento);
}

// Names the cases after the type, as in RowsWithMissingValues/tipo14, so a single type can be
// picked with a test filter. The numbers must stay unique, since GoogleTest rejects duplicate
// names.
INSTANTIATE_TEST_SUITE_P(Membros, FamiliaEventosEmpenho, ::testing::ValuesIn(kFamilia),
                         [](const auto& p) { return "tipo" + std::to_string(p.param.numero); });

// ---- reports shared by every type ----------------------------------------------------

TEST_F(TiposEmpenhoFixture, OpeningWithoutAnEarlierRowIsReportedInEachTypesWords) {
    // '7' is the one key that opens March with a balance, 150.00, and no earlier month has been
    // staged. '12' and '3' open at zero and so give no line. The advances add the creditor to the
    // text, with kind 1 shown as 01.
    const struct {
        int numero;
        const char* mensagem;
    } casos[] = {
        {10, "REFORCOEMPENHO(10): REFORÇO >= ORGÃO: 100, UO: 21, UE: 211, EMPENHO: 7, ANO EMPENHO: 2024, DATA: "
             "2024-01-15, CONTA CONTABIL: 631110000, ENTIDADE VOXA: 1 COM SALDO DE 150.00 E NÃO ENCONTRANDO NO XML "
             "ANTERIOR!"},
        {11, "ANULACAOEMPENHO(11): ANULAÇÃO >= ORGÃO: 100, UO: 21, UE: 211, EMPENHO: 7, ANO EMPENHO: 2024, DATA: "
             "2024-01-15, CONTA CONTABIL: 631111000, ENTIDADE VOXA: 1 COM SALDO DE 150.00 E NÃO ENCONTRANDO NO XML "
             "ANTERIOR!"},
        {14, "VENCIMENTOEMPENHO (14): VENCIMENTO DO EMPENHO N.º 7/2024 ORGÃO:100 UO:21 UE:211 VENCIMENTO 2024-01-15 "
             "COM SALDO: 150.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
        {15, "INSCRICAORPNAOPROCESSADO(15): EMPENHO DE RESTOS >= NUMERO: 7/2024, ORGAO: 100, UO21, UE: 211, DATA DE "
             "INSCRIÇÃO: 2024-01-15, CONTA CONTABIL: 631115000, ENTIDADE VOXA: 1 COM SALDO DE 150.00 E NÃO "
             "ENCONTRANDO NO XML ANTERIOR!"},
        {16, "PAGAMENTOEMPENHO(16): EMPENHO >= NUMERO: 7/2024, ORGÃO: 100, UO: 21, UE: 211, DATA DE PAGAMENTO: "
             "2024-01-15, CONTA CONTABIL: 631116000, ENTIDADE VOXA: 1 COM SALDO DE 150.00 E NÃO ENCONTRANDO NO XML "
             "ANTERIOR!"},
        {17, "CANCELAMENTORP(17): EMPENHO >= NUMERO: 7/2024, ORGÃO: 100, UO: 21, UE: 211, DATA DE CANCELAMENTO: "
             "2024-01-15, CONTA CONTABIL: 631117000, ENTIDADE VOXA: 1 COM SALDO DE 150.00 E NÃO ENCONTRANDO NO XML "
             "ANTERIOR!"},
        {19, "CONCESSAOADIANTAMENTO(19): EMPENHO >= NUMERO: 7/2024, ORGÃO: 100, UO: 21, UE: 211, DATA DE PAGAMENTO: "
             "2024-01-15, PERÍODO DE APLICAÇÃO: 30, TIPO DE CREDOR: 01, NUMERO CREDOR: 12345678000195, CONTA "
             "CONTABIL: 631119000, ENTIDADE VOXA: 1 COM SALDO DE 150.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
        {20, "ADIANTAMENTOUTILIZADO(20): EMPENHO >= NUMERO: 7/2024, ORGÃO: 100, UO: 21, UE: 211, DATA DA PRESTAÇÃO: "
             "2024-01-15, TIPO DE CREDOR: 01, NUMERO CREDOR: 12345678000195, CONTA CONTABIL: 631120000, ENTIDADE "
             "VOXA: 1 COM SALDO DE 150.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
        {21, "DEVOLUCAOADIANTAMENTOS(21): EMPENHO >= NUMERO: 7/2024, ORGÃO: 100, UO: 21, UE: 211, DATA DA DEVOLUÇÃO: "
             "2024-01-15, TIPO DE CREDOR: 01, NUMERO CREDOR: 12345678000195, CONTA CONTABIL: 631121000, ENTIDADE "
             "VOXA: 1 COM SALDO DE 150.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        // The memo grows across runs, so it is emptied before each type.
        log.memo.clear();
        gera(c.numero, 3);
        // Compares the entire memo, so the case also fails when a type writes any further line.
        EXPECT_EQ(log.memo, QStringList{QString::fromUtf8(c.mensagem)});
    }
}

// Declares the account a debit one, which turns the credit balances of A into inverted ones, and
// checks how the block of reports ends. A type with advice puts it before the row of asterisks; a
// type without ends with the asterisks alone.
TEST_F(TiposEmpenhoFixture, InvertedNatureEndsWithTheTypesAdviceOrTheAsterisksAlone) {
    const QString asteriscos(101, u'*');
    const struct {
        int numero;
        const char* primeira; // the report of the first item ('3'/2023 for 14, '7' for 21)
        const char* conselho;
    } casos[] = {
        {14,
         "VENCIMENTOEMPENHO (14): VENCIMENTO DO EMPENHO N.º 3/2023 CONTA CONTÁBIL: 631114000 ORGÃO:100 UO:21 UE:211 "
         "VENCIMENTO 2024-03-06 COM SALDO FINAL DE 20.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
         "ENTRE NO MÓDULO ZAZUVA ZOZUR, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS "
         "<VENCIMENTO DE EMPENHO>\" E EFETUE OS DEVIDOS ACERTOS"},
        {21,
         "DEVOLUCAOADIANTAMENTOS(21): AGRUPAMENTO (NÚMERO DO EMPENHO : 12/2024, ORGÃO: 100, UO: 21, UE: 211, DATA DA "
         "DEVOLUÇÃO: 2024-03-05, TIPO DE CREDOR: 01, NUMERO CREDOR: 12345678000195, CONTA CONTABIL: 631121000, "
         "ENTIDADE VOXA: 1 COM SALDO FINAL DE 30.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        log.memo.clear();
        // Assigning replaces the map, so the account of the previous case is no longer overridden.
        naturezas = {{conta(c.numero), QStringLiteral("D")}};
        gera(c.numero, 3);
        // The longest expected ending has four entries: advice, asterisks and two empty lines. The
        // check is fatal because the slice below counts back from the end.
        ASSERT_GE(log.memo.size(), 4);
        // Looks the report up anywhere in the memo, since reports on other items and on the
        // missing earlier month are there too. The balances named are the March closings: 20.00
        // for 3/2023 and 30.00 for 12/2024.
        EXPECT_TRUE(log.memo.contains(QString::fromUtf8(c.primeira)));
        QStringList fim{asteriscos, QString(), QString()};
        if (c.conselho) fim.prepend(QString::fromUtf8(c.conselho));
        EXPECT_EQ(log.memo.mid(log.memo.size() - fim.size()), fim);
        // The ending alone would not show advice written further up, so the whole memo is searched
        // for it.
        if (!c.conselho) {
            EXPECT_FALSE(log.memo.join(u'\n').contains(QLatin1String("ENTRE NO MÓDULO")));
        }
    }
}

// In month 13 account B totals zero while '90' and '91' are still open, so both are listed.
// Account A gives no such line: it still holds 150 + 30 + 20 = 200 and is not closed at zero.
TEST_F(TiposEmpenhoFixture, ClosingDetailLinesOfAnAccountClosedAtZero) {
    // The creditor and period part differs by type: 19 shows both, 21 the creditor alone, and 20
    // neither, although its opening report does name the creditor. The kind is printed here as the
    // raw 1, not as 01.
    const struct {
        int numero;
        const char* meio; // between "; UE: 211" and "; DATA: "
    } casos[] = {{10, ""}, {14, ""}, {17, ""}, {19, "; PERIODO: 30; TIPO FORNEC: 1; FORNEC.: 12345678000195"},
                 {20, ""}, {21, "; TIPO FORNEC: 1; FORNEC.: 12345678000195"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        log.memo.clear();
        gera(c.numero, 13);
        // The balance is debit minus credit: '90', debited 25, shows 25.00 and '91', credited 25,
        // shows -25.00.
        const auto linha = [&](const char* ndoc, const char* saldo) {
            return QStringLiteral("CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: ") + conta(c.numero, 2) +
                   QStringLiteral("; EMPENHO: ") + QString::fromLatin1(ndoc) +
                   QStringLiteral("; ANO: 2024; ORGÃO.: 100; UO: 21; UE: 211") + QString::fromUtf8(c.meio) +
                   QStringLiteral("; DATA: 2024-04-02 == SALDO: ") + QString::fromLatin1(saldo);
        };
        EXPECT_EQ(memoCom(QStringLiteral("CONTA CORRENTE:")), (QStringList{linha("90", "25.00"), linha("91", "-25.00")}));
    }
}

// ---- the advances -------------------------------------------------------------------

TEST_F(TiposEmpenhoFixture, AdvanceGrantedCreditorByEachKind) {
    // Maps each creditor kind to its XML element and two-digit code. The number itself is written
    // the same way for all four, whatever the kind.
    const struct {
        int fornTipo;
        const char* elemento;
        const char* tipo;
    } casos[] = {{1, "gen:CNPJ", "01"},
                 {2, "gen:CPF", "02"},
                 {3, "gen:IdentificacaoEspecial", "03"},
                 {4, "gen:InscricaoGenerica", "04"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fornTipo);
        // Changes every entry of the account, so all three items of the run carry the same kind
        // and the DISTINCT query below can expect a single row.
        exec(QStringLiteral("UPDATE CONDIA_TCE SET FORN_TIPO = ? WHERE BALCO = ?"), {c.fornTipo, conta(19)});
        const QStringList itens = gera(19, 3);
        const QString elemento = QString::fromLatin1(c.elemento);
        const QStringList credor{QStringLiteral("      <Credor>"),
                                 QStringLiteral("        <") + elemento + QStringLiteral(" Tipo=\"") +
                                     QString::fromLatin1(c.tipo) + QStringLiteral("\">"),
                                 QStringLiteral("          <gen:Numero>12345678000195</gen:Numero>"),
                                 QStringLiteral("        </") + elemento + u'>',
                                 QStringLiteral("      </Credor>")};
        const qsizetype i = itens.indexOf(QStringLiteral("      <Credor>"));
        // An element that is not found gives -1. The check is fatal because the two lines before
        // the creditor are read by index.
        ASSERT_GE(i, 2);
        EXPECT_EQ(itens.mid(i, 5), credor);
        EXPECT_EQ(itens.at(i - 2), QStringLiteral("      <PeriodoAplicacao>30</PeriodoAplicacao>"));
        // 5 March is the date of '12'/2024, so the first item of type 19 is the lowest number as
        // text, not the oldest year.
        EXPECT_EQ(itens.at(i - 1), QStringLiteral("      <DataPagamento>2024-03-05</DataPagamento>"));
        // All four passes stage the same month. One distinct row after each pass shows that the
        // rows of the previous kind are gone.
        EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT TIPOCREDOR, NUMEROCREDOR, PERIODOAPLICACAO FROM "
                                        "ADP_CCR_CONCADIANTAMENTO WHERE MES = ?"),
                         3),
                  (std::vector<QStringList>{{QString::fromLatin1(c.tipo), QStringLiteral("12345678000195"),
                                             QStringLiteral("30")}}));
    }
}

// Adds one row per advance type with no creditor, no period and a CODLO that has no unit in the
// fixture. The order of the messages is part of the expectation: for the row checks, type 19 takes
// period, number, kind, while 20 and 21 take kind, then number.
TEST_F(TiposEmpenhoFixture, AdvancesCheckTheCreditorInTheirOwnOrder) {
    const struct {
        int numero;
        const char* tabela;
        const char* colunaData;
        std::vector<const char*> passo1; // the step 1 lines of the row
        std::vector<const char*> linha;  // the row checks
    } casos[] = {
        {19,
         "ADP_CCR_CONCADIANTAMENTO",
         "DATAPAGAMENTO",
         {"**Campo Unidade Orçamentária (UO) não pode ser vazio", "**Campo Unidade Executora (UE) não pode ser vazio",
          "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
          "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio",
          "**Campo Período do Adiantamento (AD_PERIODO) não pode ser vazio"},
         {"(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS "
          "CLASSIFICAÇÕES INICIAIS!!!",
          "(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
          "CLASSIFICAÇÕES INICIAIS!!!",
          "(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"ADP_PERIODO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!",
          "(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"FORN_IDENT\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!",
          "(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"FORN_TIPO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"}},
        {20,
         "ADP_CCR_UTILADIANTAMENTO",
         "DATAPRESTACAOCONTAS",
         {"**Campo Unidade Orçamentária (UO) não pode ser vazio", "**Campo Unidade Executora (UE) não pode ser vazio",
          "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
          "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"},
         {"(20)ADIANTAMENTOUTILIZADO  - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS "
          "CLASSIFICAÇÕES INICIAIS!!!",
          "(20)ADIANTAMENTOUTILIZADO  - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
          "CLASSIFICAÇÕES INICIAIS!!!",
          "(20)ADIANTAMENTOUTILIZADO - ERRO: CAMPO \"FORN_TIPO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!",
          "(20)ADIANTAMENTOUTILIZADO - ERRO: CAMPO \"FORN_IDENT\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"}},
        {21,
         "ADP_CCR_DEVOLADIANTAMENTO",
         "DATADEVOLUCAO",
         {"**Campo Unidade Orçamentária (UO) não pode ser vazio", "**Campo Unidade Executora (UE) não pode ser vazio",
          "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
          "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"},
         {"(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS "
          "CLASSIFICAÇÕES INICIAIS!!!",
          "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
          "CLASSIFICAÇÕES INICIAIS!!!",
          "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: CAMPO \"FORN_TIPO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!",
          "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: CAMPO \"FORN_IDENT\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        // A unit without court codes, no creditor and no application period.
        exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, GRUPO, DISCRI, DEBIT, "
                            "CREDI, CODLO, NDOC, ANO_DOC, DATA_XML) VALUES (?, 1, ?, 4, '2024-03-12', 'E', 'G', 'H', "
                            "0, 9, '999999', '5', '2024', '2024-03-12')"),
             {900 + c.numero, conta(c.numero)});
        // Cleared before the run so that the lists compared below hold the messages of this type
        // alone.
        log.memo.clear();
        ResultadoTipo r;
        const QStringList itens = gera(c.numero, 3, &r);
        EXPECT_TRUE(r.erro);
        QStringList passo1, linha;
        for (const char* l : c.passo1)
            passo1 << QString::fromUtf8(l);
        for (const char* l : c.linha)
            linha << QString::fromUtf8(l);
        // The fixture rows are complete, so these lines all stem from the added row.
        EXPECT_EQ(memoCom(QStringLiteral("**Campo")), passo1);
        // Compared as exact text, spacing included: the first two messages of type 20 have two
        // blanks before the dash and its last two have one.
        EXPECT_EQ(memoCom(QStringLiteral("(%1)").arg(c.numero)), linha);
        // Still staged and written: empty codes read as 0, no period is 0.
        EXPECT_EQ(linhas(QStringLiteral("SELECT UO, UE, TIPOCREDOR, NUMEROCREDOR, %1 FROM %2 WHERE MES = ? AND "
                                        "NUMEROEMPENHO = '5'")
                             .arg(QString::fromLatin1(c.colunaData), QString::fromLatin1(c.tabela)),
                         3),
                  (std::vector<QStringList>{{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                                             QStringLiteral("-"), QStringLiteral("2024-03-12")}}));
        // The table keeps NULL for the unit, and the 0 appears only when the XML is written. A
        // change to one side does not show in the other check.
        EXPECT_TRUE(itens.contains(QStringLiteral("        <gen:UO>0</gen:UO>")));
        // A missing kind falls to the same element as kind 4, with an empty Tipo attribute.
        EXPECT_TRUE(itens.contains(QStringLiteral("        <gen:InscricaoGenerica Tipo=\"\">")));
        // Of the three advances, type 19 is the one whose item has an application period.
        if (c.numero == 19) {
            EXPECT_TRUE(itens.contains(QStringLiteral("      <PeriodoAplicacao>0</PeriodoAplicacao>")));
        }
    }
}

// Type 15 in an isolated run of an entity not grouped by court code: a
// payable of another UG is reported and staged all the same. (The run's
// queries take the entity's own UG, so the scope is widened here.)
TEST_F(TiposEmpenhoFixture, PayableOfAnotherEntityIsReported) {
    // The row belongs to UG 2 but uses the CODLO of unit 21/211, and it sits on type 15's account
    // A. Its number '44' occurs nowhere else, so the query below finds this row alone.
    exec(QStringLiteral(
             "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, GRUPO, DISCRI, DEBIT, CREDI, "
             "CODLO, NDOC, ANO_DOC, DATA_XML) VALUES (950, 2, ?, 4, '2024-03-12', 'E', 'G', 'H', 0, 9, "
             "'020101', '44', '2023', '2024-03-12')"),
         {conta(15)});
    const QString linha = QStringLiteral("ERRO:InscricaoRPNaoProcessado - MÓDULO CONTAS -  CODIGO LOCAL 21  "
                                         "211  DO EMPENHO DE RESTOS A PAGAR NUMERO "
                                         "44 DE 2023 NÃO PERTENCE A ENTIDADE 2 DEFINIDA NA FICHA DE RESTOS A "
                                         "PAGAR EM QUE O EMPENHO ESTÁ LANÇADO!");
    // Must be set before gera(), because contexto() copies it into the scope at the start of the
    // run.
    grupo = {1, 2};
    ResultadoTipo r;
    gera(15, 3, &r);
    EXPECT_TRUE(r.erro);
    EXPECT_EQ(memoCom(QStringLiteral("ERRO:InscricaoRPNaoProcessado")), QStringList{linha});
    // Being reported does not keep the row out: it is staged under organ 200, the code of entity
    // 2, and not under 100.
    EXPECT_EQ(
        linhas(
            QStringLiteral("SELECT ORGAO, NUMEROEMPENHO, ANOEMPENHO FROM ADP_CCR_RPNPROCESSADO WHERE MES = ? "
                           "AND NUMEROEMPENHO = '44'"),
            3),
        (std::vector<QStringList>{{QStringLiteral("200"), QStringLiteral("44"), QStringLiteral("2023")}}));
    // The entity's own payables and the other types give no such line.
    for (int n : {15, 16}) {
        // Back to the entity's own scope. Row 950 is still in the table, so for type 15 the
        // absence of the line comes from the scope and not from the data.
        grupo.clear();
        log.memo.clear();
        gera(n, 3);
        EXPECT_TRUE(memoCom(QStringLiteral("ERRO:InscricaoRPNaoProcessado")).isEmpty()) << n;
    }
}

// ---- the file of months 3, 13 and 14, with the items of every type -------------------

TEST_F(TiposEmpenhoFixture, FilesOfTheMonthsMatchTheirGoldenFiles) {
    // Covers an ordinary month and both closing months on one database, with the items of all
    // types in a single file. A change to any amount in fixture() therefore also changes the
    // golden files.
    for (int mes : {3, 13, 14}) {
        SCOPED_TRACE(mes);
        const QByteArray bytes = test::arquivoDoMes(contexto(mes), dm);
        // Checked apart from the golden comparison and without stopping, so a malformed file and a
        // differing file are reported as separate failures.
        EXPECT_TRUE(test::parsesAsXml(bytes));
        EXPECT_TRUE(test::matchesGolden(
            bytes, QStringLiteral("contascorrentes/tipos_10_21_mes%1.xml").arg(mes, 2, 10, QLatin1Char('0'))));
    }
}

} // namespace
} // namespace voxa::monthly::contascorrentes
