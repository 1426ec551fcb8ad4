// Report-side services of the central data module against a small set-up:
// documents kept in XMLFORFILES (store, load, exists, delete, the disk import
// that sets the file aside only after the commit, failures that reach the
// caller), report signatures, the conta-corrente balance statement run on
// the schema, header data, entity groups, state tests, the account
// correlation and the publication question.
#include "DmSetup.h"

#include "core/base/Dialogs.h"
#include "core/config/Cipher.h"
#include "core/config/DatabaseTest.h"
#include "core/config/Paths.h"
#include "core/session/Globals.h"
#include "core/session/ServicosGerais.h"
#include "core/session/TDM.h"
#include "core/session/XmlForFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace voxa {
namespace {

using test::DmSetup;

// Runs the report services of TDM on real databases in a temporary folder. For each test DmSetup
// builds the folder, SetUp starts the module on it, and ScriptedDialogs answers the questions the
// module asks and records them. Tests prepare data with setup.principal or setup.pcasp, which use
// connections of their own, then call the module and check its results, the stored rows or the
// files on disk. SaldoContaCorrente adds accounts and movements to the same base for the balance
// statement.
class Relatorios : public ::testing::Test {
protected:
    void SetUp() override {
        dm = std::make_unique<TDM>(TDM::Opcoes{.pastaIni = setup.pasta(), .criarPcasp = false});
        ASSERT_EQ(dm->DataModuleCreate(), TDM::Inicio::Ok);
        // File names are appended to this path directly, so it has to end with a separator. The
        // module must have started before it is asked for.
        pasta = CAMINHO_POR_CODIGO(QStringLiteral("D"));
    }

    // Opens a new transaction for each query, so it sees what the module has stored up to that
    // moment.
    db::Value escalar(const QString& sql, const std::vector<db::Value>& p = {}) {
        db::Transaction tx(dm->Conexao);
        return tx.scalar(sql, p);
    }
    static QString escrever(const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        // An EXPECT is used because an ASSERT returns without a value, which does not compile in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return caminho;
    }
    static QByteArray ler(const QString& caminho) {
        QFile f(caminho);
        // A file that cannot be opened reads as empty, so comparing it with expected bytes fails
        // without a separate check.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Makes every store into XMLFORFILES fail.
    void recusarGravacoes() {
        // SET TERM changes the end mark to ^ while the trigger is defined, because its body
        // contains semicolons. The trigger fires on insert and update; reading and deleting still
        // work.
        setup.principal(QStringLiteral(
            "CREATE EXCEPTION E_RECUSA 'gravação recusada';\n"
            "SET TERM ^ ;\n"
            "CREATE TRIGGER XMLFORFILES_RECUSA FOR XMLFORFILES ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS\n"
            "BEGIN EXCEPTION E_RECUSA; END^\n"
            "SET TERM ; ^\n"));
    }

    // The order of the members matters at the end of a test: they are destroyed from last to
    // first, so the module goes away before the temporary folder with its databases, and before
    // the dialogs it may use.
    ScriptedDialogs dialogs;
    DmSetup setup;
    std::unique_ptr<TDM> dm;
    QString pasta;
};

DataPacket pacote(const QString& valor) {
    DataPacket p;
    p.addField({QStringLiteral("NOME"), QStringLiteral("string"), 20, 0, {}, false});
    p.appendRow({valor});
    return p;
}

TEST_F(Relatorios, DocumentosGuardadosNoBanco) {
    // The mixed case is deliberate: the row is found below as TESTE_DOC.XML, so documents are
    // stored under the upper-case file name without its folder.
    const QString arquivo = pasta + QStringLiteral("Teste_Doc.xml");
    EXPECT_FALSE(dm->XML_DB_EXISTE(arquivo));
    DataPacket vazio;
    // A document that is nowhere gives false and leaves the packet without fields; it is not an
    // error.
    EXPECT_FALSE(dm->LOAD_XML_DB(vazio, arquivo));
    EXPECT_TRUE(vazio.fields.empty());

    dm->SAVE_XML_DB(pacote(QStringLiteral("PRIMEIRO")), arquivo);
    // The second save under the same name replaces the first: the count stays at 1 and loading
    // returns SEGUNDO.
    dm->SAVE_XML_DB(pacote(QStringLiteral("SEGUNDO")), arquivo);
    EXPECT_TRUE(dm->XML_DB_EXISTE(arquivo));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO = 'TESTE_DOC.XML'"))
                  .toInt(),
              1);
    DataPacket lido;
    ASSERT_TRUE(dm->LOAD_XML_DB(lido, arquivo));
    EXPECT_EQ(lido.value(0, QStringLiteral("NOME")).toString(), QStringLiteral("SEGUNDO"));

    EXPECT_TRUE(dm->XML_DB_DELETE(arquivo));
    EXPECT_FALSE(dm->XML_DB_EXISTE(arquivo));
}

TEST_F(Relatorios, ArquivoDoDiscoEhImportadoESoDepoisRenomeado) {
    const QString arquivo = pasta + QStringLiteral("ASSINATURA_RELATORIO.XML");
    const QString importado = pasta + QStringLiteral("_IMPORTADO_ASSINATURA_RELATORIO.XML");
    // A copy from an earlier import is already there. QFile::rename does not overwrite, so the
    // import has to deal with this file before it can set the new one aside.
    escrever(importado, "copia antiga");
    const QByteArray bytes = pacote(QStringLiteral("DO DISCO")).toBytes();
    escrever(arquivo, bytes);

    DataPacket lido;
    // The table has no such row yet, so this one call reads the file from disk, stores it and
    // renames it.
    ASSERT_TRUE(dm->LOAD_XML_DB(lido, arquivo));
    EXPECT_EQ(lido.value(0, QStringLiteral("NOME")).toString(), QStringLiteral("DO DISCO"));
    EXPECT_FALSE(QFile::exists(arquivo));
    // The old copy's content is gone: the file set aside is the one just imported.
    EXPECT_EQ(ler(importado), bytes);
    EXPECT_EQ(escalar(QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?"),
                      {QStringLiteral("ASSINATURA_RELATORIO.XML")})
                  .toBytes(),
              bytes);
}

TEST_F(Relatorios, FalhaAoGuardarChegaAoChamadorEOArquivoFica) {
    const QString arquivo = pasta + QStringLiteral("DOC.XML");
    const QByteArray bytes = pacote(QStringLiteral("X")).toBytes();
    escrever(arquivo, bytes);
    // Comes after the file is written, so the module finds a document on disk that it cannot
    // store.
    recusarGravacoes();

    // Even the question whether a document exists imports a file found on disk, which is why it
    // can fail with a database error.
    EXPECT_THROW(dm->XML_DB_EXISTE(arquivo), db::FbError);
    // The file must keep its name and content when storing fails; renamed, it would be in neither
    // place the module looks.
    EXPECT_EQ(ler(arquivo), bytes);
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("_IMPORTADO_DOC.XML")));

    EXPECT_THROW(dm->SAVE_XML_DB(pacote(QStringLiteral("Y")), arquivo), db::FbError);
    EXPECT_EQ(ler(arquivo), bytes);
    EXPECT_TRUE(escalar(QStringLiteral("SELECT COUNT(*) FROM XMLFORFILES")).toInt() == 0);
}

TEST_F(Relatorios, AssinaturasDaEntidade) {
    // No stored signatures: an empty list is stored, and the question asked.
    dialogs.answer(DialogAnswer::No);
    // Leading zeros are dropped before the search, so "0007" becomes entity 7. Answering No means
    // going on without signatures, hence true.
    EXPECT_TRUE(dm->VerificaAssinatura(QStringLiteral("0007")));
    EXPECT_EQ(dm->CdsAssinaturaFiltro, QStringLiteral("7"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Definir Assinaturas?"));
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
        QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"7\" \r")));
    EXPECT_EQ(dialogs.shown()[0].defaultAnswer, DialogAnswer::No);
    // The first call stored a list without rows; the next call finds that list but still no row
    // for entity 7, so it asks again.
    EXPECT_TRUE(dm->XML_DB_EXISTE(pasta + QStringLiteral("ASSINATURA_RELATORIO.XML")));

    dialogs.answer(DialogAnswer::Yes);
    // Yes means the user wants to define the signatures first, so the caller is told not to go on.
    EXPECT_FALSE(dm->VerificaAssinatura(QStringLiteral("7")));

    // With a row for the entity: true without asking.
    DataPacket a = TDM::assinaturasVazias();
    // A row needs one value per field. The others stay null, and the position of COD_EMPRESA is
    // looked up so the test does not depend on the field order.
    std::vector<QVariant> linha(a.fields.size());
    linha[std::size_t(a.fieldIndex(QStringLiteral("COD_EMPRESA")))] = QStringLiteral("7");
    a.appendRow(linha);
    dm->SAVE_XML_DB(a, pasta + QStringLiteral("ASSINATURA_RELATORIO.XML"));
    // Forgets the two earlier questions, so the empty list below speaks for the next call alone.
    dialogs.clear();
    EXPECT_TRUE(dm->VerificaAssinatura(QStringLiteral("00007")));
    EXPECT_TRUE(dialogs.shown().empty());
    // Returns the rows left by the filter that VerificaAssinatura has just set for the entity.
    EXPECT_EQ(dm->assinaturasFiltradas().size(), 1u);
}

class SaldoContaCorrente : public Relatorios {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the module would not be started without
        // this call.
        Relatorios::SetUp();
        // The balance is debits minus credits for each key. For marker (1), entity 1 has 100.00 -
        // 40.25 = 59.75, entity 2 has 10.00 - 10.00 = 0.00 and entity 3 has 7.00. The document
        // under (14) is entered and cleared, 500.00 against 500.00, and the key under (27) ends at
        // -900.00. The markers stand at the start of ESPECIFIC in the chart, and the filters
        // select by them.
        setup.principal(QStringLiteral(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, GRUPO, ESPECIFIC) VALUES ('111110100', 'CAIXA', 'P', '(1) "
            "FONTE');"
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, GRUPO, ESPECIFIC) VALUES ('213110100', 'FORNECEDORES', "
            "'P', '(14) EMPENHO');"
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, GRUPO, ESPECIFIC) VALUES ('622130100', 'EMPENHADO', 'O', "
            "'(27) DOTACAO');"
            // (1): two keys of entity 1, one of entity 3 (another AUDESP code).
            "INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) "
            "VALUES (1, '111110100', 4, '2024-01-10', 100.00, 0, '01', '110', '000');"
            "INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) "
            "VALUES (1, '111110100', 4, '2024-01-11', 0, 40.25, '01', '110', '000');"
            "INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) "
            "VALUES (2, '111110100', 4, '2024-01-11', 10.00, 10.00, '02', '200', '000');"
            "INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) "
            "VALUES (3, '111110100', 4, '2024-01-12', 7.00, 0, '01', '110', '000');"
            // (14): one document.
            "INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, UO, UE, DATA_XML, ANO_DOC, NDOC) "
            "VALUES (1, '213110100', 4, '2024-02-01', 0, 500.00, 1, 1, '2024-02-01', '2024', '15');"
            "INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, UO, UE, DATA_XML, ANO_DOC, NDOC) "
            "VALUES (1, '213110100', 4, '2024-02-10', 500.00, 0, 1, 1, '2024-02-01', '2024', '15');"
            // (27): one budget key.
            "INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, CDCATEC, UO, UE, CDFUNCAO, "
            "CDSUBFUNCAO, "
            "CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO) "
            "VALUES (1, '622130100', 4, '2024-03-01', 0, 900.00, '339030', 1, 1, '04', '122', '0001', "
            "'2001', '01', "
            "'110', '000');"));
    }

    std::vector<std::vector<db::Value>> rodar(const FiltroSaldoContaCorrente& f) {
        const SqlComParametros s = dm->SQL_SALDO_CONTA_CORRENTE(f);
        EXPECT_FALSE(s.vazio());
        db::Transaction tx(dm->Conexao);
        // The order is added here so that the first row is predictable; it sorts by the first
        // three columns, so the statement must not end in an ORDER BY of its own.
        db::Statement st(tx, s.sql + QStringLiteral(" ORDER BY 1, 2, 3"));
        // The values travel apart from the text and must be in the order of its question marks.
        st.bindAll(s.parametros);
        auto rs = st.query();
        return rs.fetchAll();
    }
};

TEST_F(SaldoContaCorrente, TiposDeContaCorrenteSomadosPorChave) {
    struct Caso {
        const char* especific;
        int modo;
        const char* ug;
        std::size_t linhas;
        const char* saldoPrimeira;
        int colunas; // keys + DEBIT, CREDI, SALDO
    };
    // Without an entity, marker (1) gives one row for each of the entities 1, 2 and 3. The second
    // (14) case expects no rows, because the only document has a zero balance and mode 1 drops it,
    // so its expected balance is not looked at.
    const Caso casos[] = {
        {"(1)", 0, "", 3, "59.75", 5 + 3},
        // Mode 1 leaves out the key whose balance is zero (entity 2).
        {"(1)", 1, "", 2, "59.75", 5 + 3},
        // Entity 1 with those under its AUDESP code (2), not entity 3.
        {"(1)", 0, "1", 2, "59.75", 5 + 3},
        {"(14)", 0, "", 1, "0.00", 7 + 3},
        {"(14)", 1, "", 0, "", 7 + 3},
        {"(27)", 0, "1", 1, "-900.00", 12 + 3},
    };
    for (const Caso& c : casos) {
        FiltroSaldoContaCorrente f;
        f.especific = QString::fromLatin1(c.especific);
        f.modo = c.modo;
        f.ug = QString::fromLatin1(c.ug);
        const auto linhas = rodar(f);
        ASSERT_EQ(linhas.size(), c.linhas) << c.especific << " modo " << c.modo << " ug " << c.ug;
        if (!linhas.empty()) {
            EXPECT_EQ(int(linhas[0].size()), c.colunas) << c.especific;
            // SALDO is the last column whatever the number of keys, so back() finds it for each
            // marker.
            EXPECT_EQ(linhas[0].back().toMoney().toString(2), QString::fromLatin1(c.saldoPrimeira))
                << c.especific;
        }
    }
}

TEST_F(SaldoContaCorrente, ContaValorExtraEZerados) {
    FiltroSaldoContaCorrente f;
    f.especific = QStringLiteral("(1)");
    f.balco = QStringLiteral("111110100");
    // The extra condition carries its own question mark, and parametrosExtra must supply one value
    // for each. Source 01 leaves out entity 2, which was posted under 02.
    f.condicaoExtra = QStringLiteral("CONDIA_TCE.FONGRUPO = ?");
    f.parametrosExtra = {QStringLiteral("01")};
    EXPECT_EQ(rodar(f).size(), 2u); // entities 1 and 3

    // Only accounts whose total is zero: the (1) account does not cancel out
    // (117.00 debits, 50.25 credits), so nothing; the (14) account does.
    f = {};
    f.especific = QStringLiteral("(1)");
    f.soZerados = true;
    EXPECT_TRUE(rodar(f).empty());
    f.especific = QStringLiteral("(14)");
    // Here the condition is on the whole account: 500.00 in debits equals 500.00 in credits, so
    // its single key is listed.
    EXPECT_EQ(rodar(f).size(), 1u);

    // A value with a quote is a value, not SQL.
    f = {};
    f.especific = QStringLiteral("(1)");
    f.balco = QStringLiteral("1' OR '1'='1");
    EXPECT_TRUE(rodar(f).empty());
}

TEST_F(SaldoContaCorrente, SoEmSaoPauloDepoisDe2009) {
    FiltroSaldoContaCorrente f;
    f.especific = QStringLiteral("(1)");
    setup.principal(QStringLiteral("UPDATE CADCLI SET EST = 'BA';"));
    // The state was changed through another connection, so the module has to read the settings row
    // again before it can see BA.
    dm->abrirCliente();
    EXPECT_TRUE(dm->SQL_SALDO_CONTA_CORRENTE(f).vazio());
    EXPECT_TRUE(dm->ESTADO_BA());
    EXPECT_FALSE(dm->ESTADO_SP());
    // A marker outside the table selects nothing.
    EXPECT_TRUE(montarSqlSaldoContaCorrente({.especific = QStringLiteral("(99)")}, {}).vazio());
    // Marker (8) uses the keys of (7) with the date added at the end.
    EXPECT_EQ(chavesContaCorrente(QStringLiteral("(8)")),
              chavesContaCorrente(QStringLiteral("(7)")) + QStringLiteral(",DATA_XML"));
}

TEST_F(Relatorios, DadosDoCabecalho) {
    // Prepares two kinds of entity: 3 gets MNOME 'T' and an address and CGC of its own, 2 gets
    // MNOME 'F'. Group 5 holds entities 3 and 1, inserted in that order.
    setup.principal(QStringLiteral("UPDATE TABEMPRESA SET MNOME = 'T', ENDERECO = 'RUA DOIS', CGC = "
                                   "'11.111.111/0001-11' WHERE EMPRESA = 3;"
                                   "UPDATE TABEMPRESA SET MNOME = 'F' WHERE EMPRESA = 2;"
                                   "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (5, 'Indireta');"
                                   "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (5, 3);"
                                   "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (5, 1);"));
    struct Caso {
        const char* campo;
        int codigo;
        int tipo;
        const char* valor;
    };
    // Type 0 asks for the whole municipality, 1 for one entity and 2 for a group. Entity 3 appears
    // under its own name, so its ENTI line is empty; entity 2 keeps the municipality's name and is
    // named in ENTI. A group uses the main address and prints its description in capitals.
    const Caso casos[] = {
        {"NOME", 0, 0, "PREFEITURA MUNICIPAL DE TESTE"},
        {"ENTI", 0, 0, "CONSOLIDADO"},
        {"NOME", 3, 1, "CAMARA"},
        {"ENDERECO", 3, 1, "RUA DOIS"},
        {"CNPJ", 3, 1, "11.111.111/0001-11"},
        {"ENTI", 3, 1, ""},
        {"NOME", 2, 1, "PREFEITURA MUNICIPAL DE TESTE"},
        {"ENTI", 2, 1, "ENTIDADE: FUNDO SOCIAL"},
        {"ENDERECO", 5, 2, "RUA UM, 1"},
        {"ENTI", 5, 2, "GRUPO: INDIRETA"},
        {"OUTRO", 5, 2, "inalterado"},
    };
    for (const Caso& c : casos) {
        // Set again for each case, so a field name the module does not know can be seen to leave
        // the variable alone.
        QString v = QStringLiteral("inalterado");
        dm->DADOS_CABECALHO(QString::fromLatin1(c.campo), c.codigo, c.tipo, v);
        EXPECT_EQ(v, QString::fromUtf8(c.valor)) << c.campo << " " << c.codigo << " " << c.tipo;
    }

    QString descricao = QStringLiteral("antes");
    QString filtro = QStringLiteral("antes");
    dm->FILTRO_GRUPO_EMPRESAS(QStringLiteral("EMPRESA"), QStringLiteral("5"), descricao, filtro);
    EXPECT_EQ(descricao, QStringLiteral("Indireta"));
    // The entities come in ascending order, although 3 was inserted before 1.
    EXPECT_EQ(filtro, QStringLiteral("(EMPRESA=1 OR EMPRESA=3)"));
    descricao = QStringLiteral("antes");
    // The filter still holds the text for group 5. A group that does not exist must clear it,
    // while the description is left as it was.
    dm->FILTRO_GRUPO_EMPRESAS(QStringLiteral("EMPRESA"), QStringLiteral("9"), descricao, filtro);
    EXPECT_EQ(descricao, QStringLiteral("antes"));
    EXPECT_TRUE(filtro.isEmpty());
}

TEST_F(Relatorios, CorrelacaoDeContasPorEstadoEAno) {
    // The same account has a different target in each year, 211 and 311, so an answer taken from
    // the wrong year is noticed.
    setup.pcasp(QStringLiteral("INSERT INTO CORRELACAO (UF, ANO, CONTAANTERIOR, CONTAATUAL, INVERTE_ORIGEM) "
                               "VALUES ('SP', 2013, '111', '211', 'S');"
                               "INSERT INTO CORRELACAO (UF, ANO, CONTAANTERIOR, CONTAATUAL, INVERTE_ORIGEM) "
                               "VALUES ('SP', 2014, '111', '311', 'N');"));
    struct Caso {
        const char* conta;
        const char* ano;
        const char* sem;
        const char* conta_;
        const char* inverte;
    };
    // An account without a row gives a fixed text in 2013 but comes back unchanged in 2014. With
    // "S" in the third column the correlation is skipped: the account is returned as given and
    // nothing is inverted. A "?" in the last column means the variable must be left untouched.
    const Caso casos[] = {
        {"111", "2013", "N", "211", "S"},
        {"111", "2014", "N", "311", "N"}, // each year its own rows
        {"999", "2013", "N", "NAO_ECONTRADO", "?"},
        {"999", "2014", "N", "999", "?"},
        {"111", "2013", "S", "111", "N"},
        {"", "2014", "N", "", "N"},
    };
    for (const Caso& c : casos) {
        // The starting mark makes a call that writes nothing distinguishable from one that writes
        // an empty text.
        QString r = QStringLiteral("?");
        dm->CONTA_CORRELACAO(QString::fromLatin1(c.conta), QStringLiteral("SP"), QString::fromLatin1(c.ano),
                             r, QString::fromLatin1(c.sem));
        EXPECT_EQ(r, QString::fromLatin1(c.conta_)) << c.conta << " " << c.ano;
        r = QStringLiteral("?");
        dm->INVERTE_ORIGEM_CORRELACAO(QString::fromLatin1(c.conta), QStringLiteral("SP"),
                                      QString::fromLatin1(c.ano), r, QString::fromLatin1(c.sem));
        EXPECT_EQ(r, QString::fromLatin1(c.inverte)) << c.conta << " " << c.ano;
    }
    // A state without rows: nothing to invert.
    QString r = QStringLiteral("?");
    dm->INVERTE_ORIGEM_CORRELACAO(QStringLiteral("111"), QStringLiteral("BA"), QStringLiteral("2014"), r,
                                  QStringLiteral("N"));
    // Unlike an unknown account in SP, which leaves the "?", a state without any rows gives a
    // definite N.
    EXPECT_EQ(r, QStringLiteral("N"));
}

TEST_F(Relatorios, ContaCompletaEValidacaoOpcional) {
    // Short accounts are filled with zeros on the right up to nine digits. Longer ones are not
    // cut, as the ten-digit case shows.
    EXPECT_EQ(COMPLETA_CONTA(QStringLiteral("1")), QStringLiteral("100000000"));
    EXPECT_EQ(COMPLETA_CONTA(QStringLiteral("123456789")), QStringLiteral("123456789"));
    EXPECT_EQ(COMPLETA_CONTA(QStringLiteral("1234567890")), QStringLiteral("1234567890"));
    EXPECT_FALSE(VALIDACAO_OPCIONAL());
    EXPECT_TRUE(dm->ESTADO_SP());
}

TEST_F(Relatorios, PublicacaoSoComPermissaoEConfirmacao) {
    int publicados = 0;
    RelatorioWeb recebido;
    // Takes the place of the real publishing step: it counts its calls and keeps the last report,
    // so the test can tell a refused publication from a completed one.
    const auto publicar = [&](db::Connection&, const RelatorioWeb& r, const db::ExecutorDeTrabalho&) {
        ++publicados;
        recebido = r;
        return true;
    };
    // Not allowed: no question, nothing published.
    EXPECT_FALSE(dm->SALVA_WEB(QString(), QStringLiteral("BAL"), QStringLiteral("BALANCETE"),
                               QStringLiteral("Balancete"), QStringLiteral("03"), publicar));
    // The permission is checked before the question, so a user without it is not asked at all.
    EXPECT_TRUE(dialogs.shown().empty());

    const QString chave = cipher::kPermissionKey;
    // Publishing needs both the setting in CADCLI and a user whose permission text has the S, here
    // twenty letters with S as the last. Code and permission are stored enciphered with the same
    // key. The two values go into one arg call, which fills both places at once, so a percent sign
    // in the first cannot be taken for a place mark.
    setup.principal(QStringLiteral("UPDATE CADCLI SET TRANSP_WEB = 'S';"
                                   "INSERT INTO SENHA (CODIGO, NOME, PERMISSAO) VALUES ('%1', 'U', '%2');")
                        .arg(cipher::encipher(QStringLiteral("000123"), chave),
                             cipher::encipher(QString(19, u'N') + QStringLiteral("S"), chave)));
    // Must be the plain form of the code enciphered above, or the user's row is not found.
    setCommandLineUserCode(QStringLiteral("000123"));
    dialogs.answer(DialogAnswer::No);
    EXPECT_FALSE(dm->SALVA_WEB(QString(), QStringLiteral("BAL"), QStringLiteral("BALANCETE"),
                               QStringLiteral("Balancete"), QStringLiteral("03"), publicar));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("PUBLICAR WEB ?"));
    // Declining the question must stop before the publishing step is reached.
    EXPECT_EQ(publicados, 0);

    dialogs.answer(DialogAnswer::Yes);
    EXPECT_TRUE(dm->SALVA_WEB(QString(), QStringLiteral("BAL"), QStringLiteral("BALANCETE"),
                              QStringLiteral("Balancete"), QStringLiteral("03"), publicar));
    EXPECT_EQ(publicados, 1);
    // The year and the entity are filled in by the module, not passed as such by the test; the
    // report code and the subgroup come from the arguments.
    EXPECT_EQ(recebido.exercicio, QStringLiteral("2024"));
    EXPECT_EQ(recebido.entidade, QStringLiteral("1"));
    EXPECT_EQ(recebido.grupo, QStringLiteral("PRESTACAO"));
    EXPECT_EQ(recebido.subgrupo, QStringLiteral("BALANCETE"));
    EXPECT_EQ(recebido.codigoRel, QStringLiteral("BAL"));
    // The user code belongs to the process, not to the module object. Left set, it would make
    // later tests run as this user.
    setCommandLineUserCode(std::nullopt);
}

} // namespace
} // namespace voxa
