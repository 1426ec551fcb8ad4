// The planning run on a copy of the demo municipality (see DemoPlano.h).
#include "DemoPlano.h"

#include "ChecagemThreadDaJanela.h"
#include "DemoTemplate.h"

#include "core/config/IniFile.h"
#include "core/base/Money.h"
#include "core/config/IniKeys.h"

namespace voxa::test {

namespace {

// The demo is built once per test program and copied for each test.
const DemoTemplate& modelo() {
    // Built on the first call, so the first test to construct a DemoPlano pays for it; later calls
    // get the same object.
    static const DemoTemplate t({.year = 2024, .entries = 400});
    return t;
}

// Opens the connection inside the constructor's initializer list and hands the same object back,
// so `ambiente` binds to a connection that is already open.
db::Connection& aberta(db::Connection& con, const QString& banco) {
    const PermiteNoTeste doTeste;
    con.open({.database = banco});
    return con;
}

} // namespace

// Members initialise in declaration order, not in the order written here: `dir_` must exist before
// the demo is copied into it, and `layout` and `con` before `ambiente` uses them. `caminho`
// captures `this` and rereads AUDESP.INI on each call, so a test may edit that file afterwards;
// `executavelPpa` is read once, here.
DemoPlano::DemoPlano(QDate hoje)
    : layout(modelo().copyTo(dir_.path()))
    , ambiente{.conexao = aberta(con, layout.mainDb),
               .caminho = [this](const QString& s,
                                 const QString& k) { return IniFile(layout.audespIni).readString(s, k); },
               .executavelPpa =
                   IniFile(layout.voxaIni).readString(VoxaIni::kSection, VoxaIni::kExecutavelPpa),
               .pastaPrograma = layout.root,
               .hoje = hoje,
               .pastaDados = {}}
    , dm(con) {}

// Closes the database before the members are destroyed; `dir_`, declared first, goes last and
// takes the copied files with it.
DemoPlano::~DemoPlano() {
    const PermiteNoTeste doTeste;
    con.close();
}

void DemoPlano::insereLinhasComErro() {
    const PermiteNoTeste doTeste;
    db::Transaction tx(con);
    tx.execute(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, TIPO, CLASSIF) VALUES "
                              "('0009', 'ENCARGOS ESPECIAIS', 'Encargos sem contrapartida em bens ou serviços', "
                              "'E', '04')"));
    tx.execute(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, TIPO, NOME, INDICADOR, UNIDADE) VALUES "
                              "('2099', '02', 'MANUTENÇÃO DA FROTA', 'Veículos mantidos', 'UNIDADE')"));
    // Copies of a line of the same unit with their own classification.
    const struct {
        int ficha, modelo;
        const char *funcao, *subfuncao, *programa, *projativ;
        int dotac;
    } linhas[] = {{102, 1, "01", "031", "0009", "0901", 40000}, {103, 5, "04", "122", "0001", "2099", 25000}};
    for (const auto& l : linhas) {
        // The order follows the `?` marks of both statements below: new FICHA, four classification
        // codes, amount, then the FICHA copied from. If that last one does not exist, the SELECT
        // inserts nothing and raises no error.
        const std::vector<db::Value> v{l.ficha,
                                       QString::fromLatin1(l.funcao),
                                       QString::fromLatin1(l.subfuncao),
                                       QString::fromLatin1(l.programa),
                                       QString::fromLatin1(l.projativ),
                                       Money::fromUnits(l.dotac),
                                       l.modelo};
        tx.execute(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, "
                                  "SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, DOTAC) SELECT ?, EMPRESA, PODER, ORGAO, "
                                  "UNIDADE, CODLO, ?, ?, ?, ?, CATEC, ? FROM DESORC WHERE FICHA = ?"),
                   v);
        // Each DESDIS row of the copied FICHA gives one new row with the whole amount, not a share
        // of it.
        tx.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, "
                                  "SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                                  "DESDOBRO, EXTRA, DOTAC, CREDITO, FONGRUPO, VINGRUPO, VINCODIGO) SELECT ?, "
                                  "EMPRESA, PODER, ORGAO, UNIDADE, CODLO, ?, ?, ?, ?, CATEGORIA, GRUPO, "
                                  "MODALIDADE, ELEMENTO, DESDOBRO, 'N', ?, 'OR', FONGRUPO, VINGRUPO, VINCODIGO "
                                  "FROM DESDIS WHERE FICHA = ?"),
                   v);
    }
    tx.commit();
}

} // namespace voxa::test
