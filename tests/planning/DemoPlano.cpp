// The planning run on a copy of the demo municipality (see DemoPlano.h).
#include "DemoPlano.h"

#include "DemoTemplate.h"

#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"

namespace voxa::test {

namespace {

// The demo is built once per test program and copied for each test.
const DemoTemplate& modelo() {
    static const DemoTemplate t({.year = 2024, .entries = 400});
    return t;
}

db::Connection& aberta(db::Connection& con, const QString& banco) {
    con.open({.database = banco});
    return con;
}

} // namespace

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

} // namespace voxa::test
