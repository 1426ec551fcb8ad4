// What the schema must hold, subsystem by subsystem: every value that a file,
// a window or a rule writes into a column or compares with it is stored and
// read back unchanged (the court's option texts, "ALTERACAO", codes with
// leading zeros, the largest amount of a column, filters), and every column
// of the subsystem's staging and settings tables takes the widest value of
// its declared type through the data-access layer.
#include "TestDatabase.h"

#include "core/db/Firebird.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <map>
#include <memory>

using namespace voxa;
using db::Decimal;
using db::Value;

namespace {

// One value that a file, a window or a rule stores or compares, and where it goes.
struct Valor {
    // Esquema::base builds one database for each distinct folder name given here.
    const char* banco; // schema folder: "voxa" or "pcasp"
    const char* tabela;
    // Compared exactly with the catalogue name, so it must be in upper case; a misspelt one fails
    // in confere as a column that does not exist.
    const char* coluna;
    // Its type matters: "001" is text and must keep its zeros, while 4 is a number. A Decimal is
    // compared by amount, other values by their text unless a Decimal is read back.
    Value valor;
};

// One test parameter: the first test walks `valores`, the second walks `varredura`.
struct Subsistema {
    // Becomes the last part of the test name, so it must be unique and hold only ASCII letters,
    // digits or underscores.
    const char* nome;
    std::vector<Valor> valores;
    // Tables whose every column is swept with its widest value; a name ending
    // in '*' stands for every table that begins with it.
    std::vector<std::pair<const char*, const char*>> varredura; // (banco, tabela)
};

// Appends whole copies until there are at least `n` characters, then cuts: "abc" with 7 grows to
// "abcabcabc" and returns "abcabca". `s` must not be empty when `n` is positive, or the loop would
// not end.
QString repete(const QString& s, int n) {
    QString out;
    while (out.size() < n)
        out += s;
    return out.left(n);
}

// A text of `n` characters with letters the court's files carry.
Value texto(int n) {
    // The pattern has 14 characters, so texto(16) is one full copy followed by "ÇÃ". `n` counts
    // characters, not bytes; in UTF-8 each accented letter takes two bytes, so a column sized in
    // bytes would overflow.
    return repete(QStringLiteral("ÇÃOé0123456789"), n);
}

// The largest amount of a NUMERIC(p, s) column.
Value maiorValor(int precisao, int escala) {
    // Each turn appends a 9: precision 4 gives 9, 99, 999, 9999, and scale 2 then makes it 99.99.
    // Eighteen digits fit in 64 bits, but nineteen nines would overflow.
    std::int64_t m = 0;
    for (int i = 0; i < precisao; ++i)
        m = m * 10 + 9;
    return Decimal{m, escala};
}

const QString kFiltro = QStringLiteral(
    "/*CONTA*/ LIKE '62213%' AND NOT (/*CONTA*/ STARTING WITH '622130300') AND "
    "/*CONTA*/ IN ('622130100', '622130200', '622130400', '622130500', '622130600', '622130700', "
    "'622130900', "
    "'631100000', '631200000', '631300000', '631400000', '631500000', '631600000', '631700000', '631900000', "
    "'632100000', '632200000', '632300000', '632400000', '632500000', '632600000', '632700000', "
    "'632900000')");

// A column may appear more than once, as DESDIS.CREDITO does with "OR" and "EX": each value is
// tried alone in an emptied table, so entries do not affect one another.
const Subsistema kSubsistemas[] = {
    {"Nucleo",
     {
         {"voxa", "CADCLI", "CICLO_PPA", 4},
         {"voxa", "CADCLI", "MEXER", "2024"},
         {"voxa", "CADCLI", "ADP_TIPOBALANC", "G"},
         {"voxa", "CADCLI", "CGC", "12.345.678/0001-90"},
         {"voxa", "PCASP_LOG", "VRS_EXE", "10.100.1000.999"},
         {"voxa", "PCASP_LOG", "REF", "14"},
         {"voxa", "PCASP_LOG", "TIPO_LANC", "XML_CONTAS_CORRENTES"},
         {"voxa", "DESCRITOR", "TIPO", "FUNDOINV"},
         {"voxa", "DESCRITOR", "MES", "-1"},
         {"voxa", "TABUNIDADE", "CODLO", "020301"},
         {"voxa", "RB_RELATORIOS", "FORMULARIO", texto(100)},
         {"voxa", "RB_RELATORIOS", "COMPONENTE", "PPRAZAO"},
         {"voxa", "RB_RELATORIOS", "MODIFICADO", QDateTime(QDate(2024, 5, 17), QTime(14, 30, 5))},
     },
     {{"voxa", "CADCLI"},
      {"voxa", "CONFIG_VOXA"},
      {"voxa", "PCASP_LOG"},
      {"voxa", "DESCRITOR"},
      {"voxa", "TABEMPRESA"},
      {"voxa", "TABORGAO"},
      {"voxa", "TABUNIDADE"},
      {"voxa", "RB_RELATORIOS"}}},
    {"CadastrosContabeis",
     {
         {"voxa", "ADP_CAD_APLICACAO", "OPERACAO", "ALTERACAO"},
         {"voxa", "ADP_CAD_FORNECEDOR", "OPERACAO", "INCLUSAO"},
         {"voxa", "ADP_CAD_FORNECEDOR", "FORNECIMENTO",
          "FORNECEDORA DE MATERIAIS DE CONSTRUCAO E SERVICOS GERAIS LTDA"},
         {"voxa", "ADP_CAD_FORNECEDOR", "TIPO", "09"},
         {"voxa", "ADP_CAD_BANCARIO", "CODIGOBANCO", "001"},
         {"voxa", "ADP_CAD_BANCARIO", "CODIGOAPLICACAO", "0110000"},
         {"voxa", "ADP_CAD_ADCONTRATO", "NUMEROCONVENIO", "000123"},
         {"voxa", "ADP_CAD_ADCONTRATO", "ANOCONVENIO", "2023"},
         {"voxa", "ADP_CAD_ADCONVENIO", "DESCRICAOALTERACAO", texto(255)},
         {"voxa", "ADP_CAD_HISTORICO", "REENVIO", "13"},
         {"voxa", "DESFOR", "TIPOREENVIO", "ALTERACAO"},
         {"voxa", "DESPES", "TIPOREENVIO", "INCLUSAO"},
         {"voxa", "CONTRATOSADITAMENTO", "TIPOREENVIO", "ALTERACAO"},
         {"voxa", "DESCON", "REENVIO", 12},
         {"voxa", "VINCODIGO", "REENVIO", 1},
     },
     {{"voxa", "ADP_CAD_*"}}},
    {"ContasCorrentes",
     {
         {"voxa", "ADP_CCR_DISPONIBILIDADE", "MES", "14"},
         {"voxa", "ADP_CCR_DISPONIBILIDADE", "CONTACONTABIL", "218919903000000000"},
         {"voxa", "ADP_CCR_DISPONIBILIDADE", "FONTERECURSOS", "01"},
         {"voxa", "ADP_CCR_DISPONIBILIDADE", "SALDOFINAL", maiorValor(15, 2)},
         {"voxa", "ADP_CCR_EMISSAOEMPENHO", "DATAEMISSAO", "2024-12-31"},
         {"voxa", "CONPLA_TCE", "ENCERRA", "14"},
         {"voxa", "CONPLA_TCE", "TAG", 35},
         {"voxa", "CONPLA_TCE", "INVERTE_SALDO", "N"},
         {"voxa", "CONDIA_TCE", "CODRE", "1.1.1.2.50.0.1.01.00.00"},
     },
     {{"voxa", "ADP_CCR_*"}}},
    {"ConciliacaoEFundos",
     {
         {"voxa", "ADP_CONCILIA", "SALDO_BANCO", maiorValor(18, 2)},
         {"voxa", "ADP_CONCILIAMOV", "HISTORICO", texto(255)},
         {"voxa", "TABFUNDOINVESTMOV", "VALUEATRISK", maiorValor(18, 4)},
     },
     {{"voxa", "ADP_CONCILIA"},
      {"voxa", "ADP_CONCILIAMOV"},
      {"voxa", "DESCON_CONCILIA"},
      {"voxa", "TABFUNDOINV*"}}},
    {"Licitacoes",
     {
         {"voxa", "CADLIC", "TIPOOBJETOTCE", "Obras e Serviços de Engenharia"},
         {"voxa", "CADLIC", "OBJETOLICTCE", "3 - Obras e Serviços de Engenharia"},
         {"voxa", "CADLIC", "LRF_ESPECIE_TCE", "Não se enquadra nas anteriores"},
         {"voxa", "CADLIC", "AUTORIZACAO_TCE", "tratamento diferenciado / simplificado"},
         {"voxa", "CADLIC", "NATUREZATCE", "1 - Normal"},
         {"voxa", "CADLIC", "LRF_ESTIMATIVAFOLHAS_TCE", "123/125"},
         {"voxa", "CADLIC", "LRF_PPALDOFOLHAS_TCE", "0012"},
         {"voxa", "CADLIC", "GARANTIA_PERC_VALOR_TCE", Decimal{525, 2}},
         {"voxa", "CADLIC", "PROCLIC", "000123/24"},
         {"voxa", "CADLIC", "CODTCE", "12345678901234567890"},
         {"voxa", "CADPROLIC", "TIPOEXECUCAO", "concessao publica com obra de engenharia"},
         {"voxa", "CADPROLIC", "ITEM_LC147", 12},
         {"voxa", "CADPRO_FINAL", "SUBEM", 2},
         {"voxa", "CADPRO_PROPOSTA", "SUBEM", 1},
         {"voxa", "PUBLICLIC", "TIPOPUBL", "diário oficial do município"},
         {"voxa", "INDICESLIC", "TPINDICE", "endividamento a curto prazo"},
         {"voxa", "RECURSO_INTERPOSICAO_LIC", "RESULTADO", "desprovido"},
         {"voxa", "PROLICS", "IDENTIFIC", "não convidado e participante"},
         {"voxa", "PROLICS", "TIPO_EMPRESA", "epp"},
         {"voxa", "MEMBROS", "CARGOTP", "emprego temporário"},
         {"voxa", "COMISSAO", "TIPO", "s"},
         {"voxa", "CADOBRA_LICENCA", "TIPO_LICENCIAMENTO", "licença de instalação"},
         {"voxa", "CADOBRA", "REL_IMPACTO_AMBIENTAL", "NA"},
         {"voxa", "CADOBRA", "TIPO_CLASSE_ART11LEI866693", "NA"},
         {"voxa", "AJUSTE_AUDESP_EXECUCAO", "OBRAPARALISADA", "NA"},
         {"voxa", "AJUSTE_AUDESP", "CODAJUSTE", Decimal{999999999999999, 0}},
         {"voxa", "CONTRATOSADITAMENTO", "TIPO_TCE", 99},
         {"voxa", "CONTRATOSADITAMENTO", "TIPOHIST", "Alteração da razão social da contratada"},
         {"voxa", "DESPES", "ENVIO_TIPO_TCE", "A"},
         {"voxa", "DESPES", "ENVIOU_TCE", "X"},
     },
     {{"voxa", "CADLICITACAO"}, {"voxa", "AJUSTE_AUDESP"}, {"voxa", "AJUSTE_AUDESP_EXECUCAO"}}},
    {"Planejamento",
     {
         {"voxa", "LEGIS_AUDESP", "TIPO", "06 - DECRETO"},
         {"voxa", "LEGIS_AUDESP", "NUMERO", "000000000012345"},
         {"voxa", "LEGIS_AUDESP", "TIPOREENVIO", "A"},
         {"voxa", "TABPROGRAMA", "PROGRAMA", "0001"},
         {"voxa", "TABPROGRAMA", "REENVIO", "S"},
         {"voxa", "TABPROJATIV", "PROJATIV", "2001"},
         {"voxa", "PPA_CADASTRO", "MODULO", "ALT"},
         {"voxa", "PPA_CADASTRO", "TIPO_LANC", "NV"},
         {"voxa", "PPA_ACAOALT", "SITUACAO", "EX"},
         {"voxa", "DESDIS", "CREDITO", "OR"},
         {"voxa", "DESDIS", "CREDITO", "EX"},
     },
     {{"voxa", "LEGIS_AUDESP"}, {"voxa", "TABPROGRAMA"}, {"voxa", "TABPROJATIV"}, {"voxa", "PPA_CADASTRO"}}},
    {"Importacao",
     {
         {"voxa", "CONPLA_TCE_MES", "BALCO_ANTERIOR", "111110100"},
         {"voxa", "CONPLA_TCE_MES", "MES", -1},
         {"voxa", "ADP_CCR_DISPONIBILIDADE", "CONTA_ANTERIOR", "111110100"},
     },
     {{"voxa", "CONPLA_TCE_MES"}}},
    {"BalanceteEFerramentas",
     {
         {"voxa", "CONPLA_TCE_MES", "SALDO_FINAL", maiorValor(18, 4)},
         {"voxa", "XMLFORFILES", "NOMEARQUIVO", "ASSINATURA_RELATORIO.XML"},
         {"voxa", "BALANCETE_DETALHA", "BALCO", "113810199"},
     },
     {{"voxa", "BALANCETE_DETALHA"}}},
    {"Pcasp",
     {
         {"pcasp", "TABCATEC", "EMPENHO_DEBITO", kFiltro},
         {"pcasp", "TABCATEC", "EMPENHO_CREDITO", kFiltro},
         {"pcasp", "TABCATEC", "CATEC", "3390300100000000"},
         {"pcasp", "TABRECEITA", "FILTRO_VARIACAO", kFiltro},
         {"pcasp", "ESTADOS_PCASP", "EXERC_INICIAL", "2015"},
     },
     {{"pcasp", "ESTADOS_PCASP"}, {"pcasp", "TABCATEC"}, {"pcasp", "TABRECEITA"}}},
};

// A column as the catalogue describes it.
struct Coluna {
    QString nome;
    int tipo = 0;        // RDB$FIELD_TYPE
    // Zero for columns that have no character length.
    int comprimento = 0; // characters of a text column
    // Zero when the catalogue records none, as for a plain integer; maisLargo then chooses the
    // digits from the type.
    int precisao = 0;
    int escala = 0; // digits after the point
    // An INSERT must name this column: it is NOT NULL and has no default to fall back on.
    bool obrigatoria = false;
    // The server derives its value, so it can be neither a target nor a filler in an INSERT.
    bool calculada = false;
};

// Returns the columns in table order. An unknown table gives an empty list, which confere then
// reports as a missing column.
std::vector<Coluna> colunas(db::Transaction& tx, const QString& tabela) {
    // NOT NULL and the default may each be set on the column or on its underlying domain, so the
    // query looks at both. Names are trimmed because the catalogue pads them with blanks, which
    // would spoil the comparison by name.
    db::Statement st(
        tx, QStringLiteral(
                "SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$CHARACTER_LENGTH, 0), "
                "COALESCE(F.RDB$FIELD_PRECISION, 0), COALESCE(F.RDB$FIELD_SCALE, 0), "
                "IIF(COALESCE(R.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) = 1 AND R.RDB$DEFAULT_SOURCE IS NULL "
                "AND F.RDB$DEFAULT_SOURCE IS NULL, 1, 0), IIF(F.RDB$COMPUTED_BLR IS NULL, 0, 1) "
                "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                "WHERE R.RDB$RELATION_NAME = ? ORDER BY R.RDB$FIELD_POSITION"));
    st.bindAll({tabela});
    std::vector<Coluna> out;
    // The braces fill Coluna by position, so the SELECT list and the struct's fields must keep the
    // same order. The catalogue stores scale as a negative number: -2 becomes 2 digits after the
    // point.
    for (auto rs = st.query(); rs.next();)
        out.push_back({rs.toString(0), rs.toInt(1), rs.toInt(2), rs.toInt(3), -rs.toInt(4), rs.toInt(5) == 1,
                       rs.toInt(6) == 1});
    return out;
}

// 14 is CHAR and 37 is VARCHAR; only the first is padded with blanks when read.
bool ehTexto(const Coluna& c) {
    return c.tipo == 14 || c.tipo == 37;
}

// A plain value for a required column that the case does not fill.
Value preenchimento(const Coluna& c) {
    // The text "1" fits even a one-character column, and the number 1 serves the remaining types.
    switch (c.tipo) {
    case 12:
        return QDate(2024, 1, 1);
    case 13:
        return QTime(8, 0);
    case 35:
        return QDateTime(QDate(2024, 1, 1), QTime(8, 0));
    case 14:
    case 37:
        return QStringLiteral("1");
    default:
        return 1;
    }
}

// The widest value of a column's declared type; a null Value for the kinds
// not swept (blobs, floating point).
Value maisLargo(const Coluna& c) {
    if (ehTexto(c)) return texto(c.comprimento);
    // A declared precision wins. Without one, the digits are the most that can all be nines in the
    // type: 9999 fits a 16-bit column (limit 32767) and 999999999 a 32-bit one (limit 2147483647),
    // but one more nine would not.
    const int digitos = c.precisao > 0 ? c.precisao : c.tipo == 7 ? 4 : c.tipo == 8 ? 9 : 18;
    switch (c.tipo) {
    case 7:
    case 8:
    case 16:
        return maiorValor(digitos, c.escala);
    case 12:
        return QDate(2099, 12, 31);
    case 13:
        return QTime(23, 59, 59);
    case 35:
        return QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59));
    default:
        return {};
    }
}

// Keeps one open database per schema folder, because building one for every column would repeat
// all the scripts. Sharing works because idaEVolta leaves no rows behind.
class Esquema {
public:
    static db::Connection& base(const QString& pasta) {
        // Indexing the map adds an empty pointer for a new folder, and `b` refers to that entry,
        // so the assignment below fills the cache. If building throws, the entry stays empty and
        // the next call tries again.
        auto& b = bases()[pasta];
        if (!b) b = std::make_unique<test::TestDatabase>(test::TestDatabase::fromSchema(pasta));
        return b->connection();
    }
    // Destroys the databases, so connections obtained from base must not be used afterwards.
    static void fechar() { bases().clear(); }

    // Writes `valor` into `coluna` of a one-row table (the other required
    // columns filled plainly), reads it back and rolls everything back.
    static Value idaEVolta(const QString& pasta, const QString& tabela, const Coluna& alvo,
                           const Value& valor, const std::vector<Coluna>& todas) {
        db::Transaction tx(base(pasta));
        // Rows loaded by the scripts would make the unfiltered SELECT at the end ambiguous. This
        // deletion is undone with the rest, since nothing is committed.
        tx.execute(QStringLiteral("DELETE FROM ") + tabela);
        // The three lists grow in step, so the n-th name, marker and value belong together; the
        // tested column comes first.
        QStringList nomes{alvo.nome};
        QStringList marcas{QStringLiteral("?")};
        std::vector<Value> valores{valor};
        for (const Coluna& c : todas)
            if (c.obrigatoria && !c.calculada && c.nome != alvo.nome) {
                // The target is skipped here because it is already in the list, and naming a
                // column twice would make the INSERT invalid.
                nomes << c.nome;
                marcas << QStringLiteral("?");
                valores.push_back(preenchimento(c));
            }
        // Table and column names cannot be bound as parameters, so they go into the text; the
        // values are bound.
        tx.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   valores);
        return tx.scalar(QStringLiteral("SELECT %1 FROM %2").arg(alvo.nome, tabela));
    }

private:
    static std::map<QString, std::unique_ptr<test::TestDatabase>>& bases() {
        // Created on the first call, so it does not depend on the initialisation order of other
        // static objects.
        static std::map<QString, std::unique_ptr<test::TestDatabase>> b;
        return b;
    }
};

// The value read back in the form of the value written: CHAR columns pad
// with blanks, and a number comes back with the column's scale.
QString comoEscrito(const Value& lido, const Value& escrito, const Coluna& c) {
    // A Decimal on either side switches to comparing amounts, so differing scales do not count as
    // a change.
    if (lido.type() == Value::Type::Decimal || escrito.type() == Value::Type::Decimal) {
        Decimal a = lido.toDecimal();
        const Decimal b = escrito.toDecimal();
        // Drops only zeros beyond the written scale: 52500 with scale 4 against 525 with scale 2
        // becomes 525 with scale 2. It stops at a nonzero digit, so 5251 with scale 3 stays as it
        // is and shows up as different.
        while (a.scale > b.scale && a.mantissa % 10 == 0) {
            a.mantissa /= 10;
            --a.scale;
        }
        // Equal amounts return the written text itself, so the caller's string comparison passes;
        // otherwise the failure message shows the amount read.
        return a == b ? escrito.toString() : a.toString();
    }
    QString s = lido.toString();
    // Only CHAR is trimmed. Blanks at the end of a VARCHAR are part of the value and must still
    // match.
    if (c.tipo == 14)
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
    return s;
}

// Checks one value in one column: it reads the table's columns, finds the target, sends the value
// through idaEVolta and compares the texts. Both tests end up here.
void confere(const QString& pasta, const QString& tabela, const QString& coluna, const Value& valor) {
    std::vector<Coluna> todas;
    {
        // The block closes the catalogue transaction before idaEVolta starts its own on the same
        // connection.
        db::Transaction tx(Esquema::base(pasta));
        todas = colunas(tx, tabela);
    }
    const auto alvo =
        std::find_if(todas.begin(), todas.end(), [&](const Coluna& c) { return c.nome == coluna; });
    // A failed ASSERT returns from this function only, so the caller's loop goes on with the next
    // value.
    ASSERT_NE(alvo, todas.end()) << qPrintable(tabela + QLatin1Char('.') + coluna) << " does not exist";
    ASSERT_FALSE(alvo->calculada) << qPrintable(tabela + QLatin1Char('.') + coluna) << " is computed";
    // Firebird raises an error when a text or number does not fit. Catching it here names the
    // column and value and lets the remaining ones be tried; other exceptions pass through.
    try {
        const Value lido = Esquema::idaEVolta(pasta, tabela, *alvo, valor, todas);
        EXPECT_EQ(comoEscrito(lido, valor, *alvo), valor.toString())
            << qPrintable(tabela + QLatin1Char('.') + coluna);
    } catch (const db::FbError& e) {
        ADD_FAILURE() << qPrintable(tabela + QLatin1Char('.') + coluna) << " <- \""
                      << qPrintable(valor.toString()) << "\": " << qPrintable(e.message());
    }
}

// Shows a subsystem by its name in the test output.
void PrintTo(const Subsistema& s, std::ostream* os) {
    *os << s.nome;
}

class Larguras : public ::testing::TestWithParam<Subsistema> {
protected:
    // Runs once after the last test of the suite, so all parameters share the databases until
    // then.
    static void TearDownTestSuite() { Esquema::fechar(); }
};

TEST_P(Larguras, ValuesThePartsUseReadBackUnchanged) {
    for (const Valor& v : GetParam().valores)
        confere(QString::fromLatin1(v.banco), QString::fromLatin1(v.tabela), QString::fromLatin1(v.coluna),
                v.valor);
}

TEST_P(Larguras, EveryColumnHoldsTheWidestValueOfItsType) {
    for (const auto& [banco, nome] : GetParam().varredura) {
        const QString pasta = QString::fromLatin1(banco);
        QString padrao = QString::fromLatin1(nome);
        // Noted before the star is cut off: "ADP_CCR_*" becomes the prefix "ADP_CCR_", while a
        // name without a star must match in full.
        const bool prefixo = padrao.endsWith(QLatin1Char('*'));
        if (prefixo) padrao.chop(1);
        QStringList tabelas;
        {
            db::Transaction tx(Esquema::base(pasta));
            // STARTING WITH takes the underscore literally, whereas LIKE would let it match any
            // character. The middle parameter switches the prefix test on or off.
            db::Statement st(
                tx, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
                                   "(RDB$RELATION_NAME = ? OR (? = 1 AND RDB$RELATION_NAME STARTING WITH ?)) "
                                   "ORDER BY 1"));
            st.bindAll({padrao, prefixo ? 1 : 0, padrao});
            // The names are gathered first so that this transaction is over before confere writes
            // to the tables.
            for (auto rs = st.query(); rs.next();)
                tabelas << rs.toString(0);
        }
        // Without this check, a misspelt name or prefix would match no table and the test would
        // pass having tried nothing.
        ASSERT_FALSE(tabelas.isEmpty()) << nome;
        for (const QString& tabela : tabelas) {
            std::vector<Coluna> todas;
            {
                db::Transaction tx(Esquema::base(pasta));
                todas = colunas(tx, tabela);
            }
            for (const Coluna& c : todas) {
                const Value v = maisLargo(c);
                // Computed columns cannot be written, and a null value marks a type that maisLargo
                // does not cover.
                if (c.calculada || v.isNull()) continue;
                confere(pasta, tabela, c.nome, v);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Subsistemas, Larguras, ::testing::ValuesIn(kSubsistemas),
                         [](const ::testing::TestParamInfo<Subsistema>& i) {
                             // Names each case after its subsystem instead of its index, so a
                             // single one can be picked with a test filter.
                             return std::string(i.param.nome);
                         });

} // namespace
