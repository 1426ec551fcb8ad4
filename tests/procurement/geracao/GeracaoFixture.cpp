// The small municipality of the procurement generator tests.
#include "GeracaoFixture.h"

#include "ChecagemThreadDaJanela.h"

#include <QDir>
#include <QFile>

#include <ostream>
#include <utility>

namespace voxa::test {

namespace {

// Empenhos com contrato of the prefeitura (entity 1, court code 123). Only
// PKEMP 2 (number 1532, no term) and PKEMP 1 (number 1533, its term sent)
// are selected; every other row misses one condition of the selection, named
// in its history.
const char* const kFixtureEmpenho = R"SQL(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', 123, 'S');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (2, 'CAMARA MUNICIPAL', 124, 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (11, 1, 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 2, 'N');
INSERT INTO DESFOR (CODIF, NOME) VALUES (5, 'FORNECEDOR DE TESTE LTDA');
INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, PROCLIC, CODTCE, EMPRESA, ENVIOU_TCE) VALUES (100, 100, '0001/17', '2017000001', 1, 'S');
INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, PROCLIC, CODTCE, EMPRESA, ENVIOU_TCE, GERA_CONTRATO_TCE) VALUES (101, 101, '0002/17', '2017000002', 1, 'S', 'N');
INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, PROCLIC, CODTCE, EMPRESA, ENVIOU_TCE, GERA_CONTRATO_TCE) VALUES (102, 102, '0003/17', '2017000003', 1, 'S', ' ');
INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, PROCLIC, CODTCE, EMPRESA, ENVIOU_TCE) VALUES (103, 103, '0004/17', '2017000004', 1, 'X');
INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU) VALUES (6200015, 100, 'C', 'S');
INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU) VALUES (6200016, 100, 'C', 'X');
INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU) VALUES (6200017, 101, 'C', 'S');
INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU) VALUES (4294967301, 102, 'C', 'S');
INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU) VALUES (6200019, 103, 'C', 'S');
INSERT INTO CONTRATOS (CODIGO, EMPRESA, AJUSTE_AUDESP) VALUES ('0001/17', 1, 6200015);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, AJUSTE_AUDESP) VALUES ('0002/17', 1, 6200016);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, AJUSTE_AUDESP) VALUES ('0003/17', 1, 6200017);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, AJUSTE_AUDESP) VALUES ('0004/17', 1, 4294967301);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, AJUSTE_AUDESP) VALUES ('0005/17', 1, 6200019);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, ENVIOU_TCE) VALUES ('0001/17', '01/2017', 'S');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, ENVIOU_TCE) VALUES ('0001/17', '02/2017', 'X');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, TERMO, ENVIOU_TCE, PRODU) VALUES (1, 1533, 10, '2017-05-03', 1000.00, 20.00, 5, 100, '0001/17', '01/2017', 'X', 'termo enviado');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, PRODU) VALUES (2, 1532, 10, '2017-05-02', 12500.40, 0, 5, 100, '0001/17', 'X', 'sem termo');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, TERMO, ENVIOU_TCE, PRODU) VALUES (3, 1534, 10, '2017-05-04', 100.00, 0, 5, 100, '0001/17', '02/2017', 'X', 'termo nao enviado');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, PRODU) VALUES (4, 1535, 10, '2017-05-05', 100.00, 0, 5, 100, '0002/17', 'X', 'ajuste nao enviado');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, PRODU) VALUES (5, 1536, 10, '2017-05-06', 300.00, 300.00, 5, 100, '0001/17', 'X', 'anulado');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, PRODU) VALUES (6, 1537, 10, '2017-05-07', 100.00, 0, 5, 100, '0001/17', 'N', 'nao marcado');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, PRODU) VALUES (7, 1538, 20, '2017-05-08', 100.00, 0, 5, 100, '0001/17', 'X', 'outra entidade');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, PRODU) VALUES (8, 1539, 11, '2017-05-09', 100.00, 0, 5, 100, '0001/17', 'X', 'ficha extra');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, ENVIO_TIPO_TCE, PRODU) VALUES (9, 1540, 10, '2017-05-10', 100.00, 0, 5, 100, '0001/17', 'X', 'C', 'enviado com o contrato');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, PRODU) VALUES (10, 1541, 10, '2017-05-11', 100.00, 0, 5, 101, '0003/17', 'X', 'licitacao recusa contrato');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, AJUSTE_AUDESP, ENVIOU_TCE, PRODU) VALUES (11, 1542, 10, '2017-05-12', 100.00, 0, 5, 100, '0001/17', 6200015, 'X', 'instrumento do ajuste');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, PRODU) VALUES (12, 1543, 10, '2017-05-13', 100.00, 0, 5, 103, '0005/17', 'X', 'licitacao nao enviada');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ANULA, CODIF, NUMLIC, CONTRATO, ENVIOU_TCE, PRODU) VALUES (13, 1544, 10, '2017-05-14', 100.00, 0, 99, 100, '0001/17', 'X', 'sem fornecedor');
)SQL";

} // namespace

// Creates a database from the "voxa" schema and fills it with the base rows followed by `extra`.
// Other fixtures build on it, bancoExecucao among them, so a changed key or marker in the base
// rows also reaches their tests: ajustes 6200015, 6200017 and 4294967301 must stay sent for the
// three execuções to be taken. The last of these is above 4294967295, so it also shows up any code
// that holds an ajuste code in 32 bits.
TestDatabase bancoLicitacao(const QString& extra) {
    // The base script ends with a semicolon and a line break, so `extra` can begin directly with a
    // new statement.
    return TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixtureEmpenho) + extra);
}

// Builds the run context that agrees with the fixture rows. Everything in it is fixed except the
// folder, so two runs over the same rows get the same input whatever the real date is.
procurement::geracao::ContextoLicitacao contextoLicitacao(const QString& pasta) {
    procurement::geracao::ContextoLicitacao ctx;
    ctx.municipio = QStringLiteral("6291");
    // Entity 1 and court code 123 are those of the prefeitura's TABEMPRESA row and must change
    // together with it. Entity 2, the câmara, owns ficha 20, which is why empenho 7 is not
    // selected under this context.
    ctx.entidade = 1;
    ctx.codigoAudesp = 123;
    ctx.pasta = pasta;
    ctx.exercicio = 2017;
    // Tests compare sending dates with this day as text, as "2017-07-10". It falls after the
    // fixture's empenhos, the last of which is dated 14 May 2017.
    ctx.dia = QDate(2017, 7, 10);
    // The schemas are asked for by the same year as `exercicio`; a test context for another year
    // has to change both.
    ctx.esquemas = procurement::geracao::esquemasDoExercicio(2017);
    return ctx;
}

// Reads the markers in the order of `pkemps`, but leaves out an empenho that has no row, so the
// result can be shorter than the request. Each entry therefore carries its own PKEMP. This differs
// from marcadoresExecucao, which puts "(nenhum)" in the place of a missing record.
std::vector<MarcadorEmpenho> marcadoresEmpenho(db::Connection& con, const std::vector<int>& pkemps) {
    // Declared before the transaction and the statements, so it stays in force until they have
    // been destroyed. Moved below them, it would end first.
    const PermiteNoTeste doTeste;
    std::vector<MarcadorEmpenho> r;
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (int pkemp : pkemps) {
        db::Statement st(
            tx, QStringLiteral("SELECT ENVIOU_TCE, DTENVIO_TCE, ENVIO_TIPO_TCE FROM DESPES WHERE PKEMP = ?"));
        st.bind(0, pkemp);
        auto rows = st.query();
        if (!rows.next()) continue;
        const QDate data = rows.toDate(1);
        // Marker and type are trimmed of padding blanks, and a date that is not valid becomes an
        // empty string. Empenho 9, inserted with 'X' and 'C', reads as {9, 'X', '', 'C'} while its
        // date is null.
        r.push_back({pkemp, rows.toString(0).trimmed(),
                     data.isValid() ? data.toString(Qt::ISODate) : QString(), rows.toString(2).trimmed()});
    }
    return r;
}

// Lets GoogleTest print an entry readably when a comparison fails; it must stay in the namespace
// of MarcadorEmpenho to be found. The type comes last, so an empenho sent with its contract ends
// in 'C'.
void PrintTo(const MarcadorEmpenho& m, std::ostream* os) {
    *os << "{" << m.pkemp << ", '" << m.enviou.toStdString() << "', '" << m.data.toStdString() << "', '"
        << m.tipo.toStdString() << "'}";
}

// Takes over the database by move and points the context at the object's own directory. Members
// are initialised in the order the class declares them, not in the order written here, so `dir`
// has to be declared before `ctx`; otherwise dir.path() would be called on an object not yet
// constructed.
ExecucaoGeracao::ExecucaoGeracao(TestDatabase b)
    : banco(std::move(b))
    , ctx(contextoLicitacao(dir.path())) {}

// Runs the generators for the given check-list rows with the context and services as they stand at
// the call, and returns their result unchanged. A second call uses the same database and folder,
// so it meets the markers and files the first one left.
procurement::geracao::ResultadoExecucao ExecucaoGeracao::executa(const std::vector<int>& linhas) {
    return procurement::geracao::executaGeradores(ctx, servicos, linhas);
}

// Only joins the name to the run's folder, the same one given to the context as `pasta`; the file
// need not exist.
QString ExecucaoGeracao::caminho(const QString& arquivo) const {
    return QDir(dir.path()).filePath(arquivo);
}

// Tells whether the name is present in the folder, not whether its content is complete. A file
// left by an earlier executa on the same object also counts.
bool ExecucaoGeracao::existe(const QString& arquivo) const {
    return QFile::exists(caminho(arquivo));
}

} // namespace voxa::test
