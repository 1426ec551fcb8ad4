// The procurement binding generator refuses a description that disagrees
// with itself or with the accessor counts of the layout's tables.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the binding generator as a separate process over small descriptions written to a temporary
// directory, and judges it by its exit code, its error text and, for one accepted description, the
// code it writes. generate() places the files and starts the program on the first of them; unit()
// builds that first text from a template with two gaps, and kShared is the text of the shared unit
// it names. A refused case changes the consistent pair in one respect, with the counts adjusted to
// agree wherever the count is not the point.
struct GeneratorRun {
    // Stays -1 when a description could not be written, so it matches neither the 0 nor the 1 the
    // tests expect.
    int exitCode = -1;
    QString errors;
};

// Writes the descriptions (name -> text) and runs the generator on the first.
GeneratorRun generate(const QList<QPair<QString, QString>>& files, QString* header = nullptr,
                      QString* source = nullptr) {
    // The directory is deleted when the function returns, so both outputs are read into strings
    // before that.
    QTemporaryDir dir;
    for (const auto& [name, text] : files) {
        // The file closes at the end of each pass, which flushes its text to disk before the
        // generator starts.
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(text.toUtf8());
    }
    // "Teste.def" gives "Teste", so the outputs are Teste.h and Teste.cpp beside the descriptions.
    // Only the first description is named on the command line; the shared one just lies in the
    // same directory.
    const QString stem = QFileInfo(files.first().first).completeBaseName();
    QProcess p;
    p.start(QStringLiteral(VOXA_PROCBINDGEN),
            {dir.filePath(files.first().first), dir.filePath(stem + u".h"_s), dir.filePath(stem + u".cpp"_s),
             u"layouts/procurement"_s});
    p.waitForFinished(30000);
    // An output is read only if the caller passed a string for it. When the generator wrote no
    // such file, the open fails and the caller's string stays as it was.
    for (const auto& [out, ext] : {std::pair{header, u".h"_s}, std::pair{source, u".cpp"_s}}) {
        QFile f(dir.filePath(stem + ext));
        if (out && f.open(QIODevice::ReadOnly)) *out = QString::fromUtf8(f.readAll());
    }
    // A crash gives -1, which keeps it apart from an orderly refusal with exit code 1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// In a count, the first number takes in every row of the type and the second only the rows that
// hold a plain value: Descritor_t_gen has five value rows, hence 5+5. Its two group variants have
// the same rows under different prefixes and share one count line.
const QString kShared = uR"(common comum
values IntList int
type Descritor_t_gen group A
  I ns2:AnoExercicio
  T ns2:TipoDocumento
  I ns2:Entidade
  T ns2:Municipio
  D ns2:DataCriacaoXML
type Descritor_t_gen group B
  I ns3:AnoExercicio
  T ns3:TipoDocumento
  I ns3:Entidade
  T ns3:Municipio
  D ns3:DataCriacaoXML
count 5+5 Descritor_t_gen
type Amostra_t_tag
  T ns1:AmostrasItem
count 1+1 Amostra_t_tag
)"_s;

// A small layout unit; %1 is put in the record type's rows, %2 replaces its count.
QString unit(const QString& rows, const QString& count = u"count 3+2 Registro_t"_s) {
    // The text for %1 must bring its own indentation and line end, because the gap stands directly
    // before the Amostra row. With the gap empty, Registro_t has the rows J, M and C, and the C
    // row counts only on the left: 3+2.
    return uR"(unit teste Licitacao0 A
use Comum
root Licitacao
type Licitacao
  C Descritor Descritor_t_gen
  L ns3:RegistroPrecosSim Registro_t
count 2+0 Licitacao
type Registro_t
  J ns3:CodigoLicitacao
  M ns3:Valor
%1  C ns3:Amostra Amostra_t_tag
%2
)"_s.arg(rows, count);
}

} // namespace

// Where the fault is not the count itself, the count follows the added row. An unknown child adds
// one on the left only, 4+2, and the second Valor tag adds one on both sides, 4+3; otherwise the
// count would disagree as well and blur which check refused the unit.
TEST(ProcBindGen, ChecksTheDescription) {
    const struct {
        const char* what;
        QString description;
        const char* message; // nullptr: accepted
    } cases[] = {
        {"a consistent unit", unit(QString()), nullptr},
        {"a row more than the tables count", unit(u"  T ns3:Outro\n"_s),
         "has 4+3 accessors, the layout's tables give 3+2"},
        {"a row less", unit(QString(), u"count 4+2 Registro_t"_s),
         "has 3+2 accessors, the layout's tables give 4+2"},
        {"a type without its count", unit(QString(), QString()), "no accessor count for Registro_t"},
        {"a count of an unknown type", unit(QString(), u"count 3+2 Registro_t\ncount 1+1 Outro_t"_s),
         "count of an unknown type Outro_t"},
        {"an unknown child type", unit(u"  C ns3:Lote Lote_t\n"_s, u"count 4+2 Registro_t"_s),
         "unknown type Lote_t"},
        {"an unknown value list", unit(u"  V ns3:Numeros Numeros_tList\n"_s, u"count 4+2 Registro_t"_s),
         "unknown value list Numeros_tList"},
        {"two tags giving one accessor name", unit(u"  T ns3:Valor-\n"_s, u"count 4+3 Registro_t"_s),
         "two accessors named Valor"},
        {"a shared type defined again",
         unit(QString()) + u"type Amostra_t_tag\n  T ns1:X\ncount 1+1 Amostra_t_tag\n"_s,
         "already a shared type of Comum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The unit comes first because generate() runs the generator on the first file of the
        // list.
        const GeneratorRun run = generate({{u"Teste.def"_s, c.description}, {u"Comum.def"_s, kShared}});
        if (!c.message) {
            EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
            continue;
        }
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
    }
}

// Here the faults lie in the root type or in the shared file, so each case brings both texts.
// Dropping the Descritor row also lowers the root's count from 2+0 to 1+0, which leaves the
// missing header as the only fault.
TEST(ProcBindGen, ChecksTheRootAndTheSharedUnit) {
    const struct {
        const char* what;
        QString description;
        QString shared;
        const char* message;
    } cases[] = {
        {"a root without the header",
         unit(QString())
             .replace(u"  C Descritor Descritor_t_gen\n"_s, QString())
             .replace(u"count 2+0"_s, u"count 1+0"_s),
         kShared, "the root holds the row C Descritor Descritor_t_gen, then the record list"},
        {"a shared count that disagrees", unit(QString()),
         QString(kShared).replace(u"count 1+1"_s, u"count 2+1"_s),
         "Amostra_t_tag has 1+1 accessors, the layout's tables give 2+1"},
        {"a group variant reached from a type of no group", unit(QString()),
         kShared + u"type Cabecalho_t\n  C ns3:Descritor Descritor_t_gen\ncount 1+0 Cabecalho_t\n"_s,
         "the group variant Descritor_t_gen is reached from a type of no group"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GeneratorRun run = generate({{u"Teste.def"_s, c.description}, {u"Comum.def"_s, c.shared}});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
    }
}

// Derived types and a list that is an element, as later units need them: a
// derived type's lists keep their place before the rows the derived type adds.
TEST(ProcBindGen, DerivedTypesAndListElements) {
    // LicitanteConvite_t counts 1+1 for its own row alone; the two rows inherited from Licitante_t
    // stay in the base's 2+1. Credenciamento_t, declared as a list, has no count line.
    const QString description = unit(QString()) + uR"(type Licitante_t
  T ns1:CPF
  L ns1:LicitanteLoteItens Amostra_t_tag
count 2+1 Licitante_t
type LicitanteConvite_t : Licitante_t
  I ns1:IdentificacaoLicitante
count 1+1 LicitanteConvite_t
type Credenciamento_t list PublicacaoCredenciamento Amostra_t_tag
type Dados_t
  C ns3:Credenciamento Credenciamento_t
count 1+0 Dados_t
)"_s;
    QString header;
    QString source;
    const GeneratorRun run =
        generate({{u"Teste.def"_s, description}, {u"Comum.def"_s, kShared}}, &header, &source);
    // Stops here on a refusal, since the searches below would then run on empty strings.
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(header.contains(u"class TXMLLicitanteConvite_t : public TXMLLicitante_t {"_s));
    EXPECT_TRUE(header.contains(
        u"class TXMLCredenciamento_t : public procurement::ListElement<TXMLAmostra_t_tag> {"_s));
    // The derived type re-declares the inherited list with its own rows after it.
    EXPECT_TRUE(
        source.contains(u"kF_LicitanteConvite_t_LicitanteLoteItens[1] = {kN_ns1_IdentificacaoLicitante};"_s));
    EXPECT_TRUE(
        source.contains(u"TXMLAmostra_t_tagList TXMLLicitanteConvite_t::Get_LicitanteLoteItens() const"_s));
    // In the base type nothing follows the list, so its getter passes an empty set of followers,
    // where the derived type has the one name checked above.
    EXPECT_TRUE(
        source.contains(u"TXMLAmostra_t_tagList TXMLLicitante_t::Get_LicitanteLoteItens() const { return "
                        "TXMLAmostra_t_tagList(*this, nomes().kN_ns1_LicitanteLoteItens, {}); }"_s));
    // Names are interned at the unit's first use, none while the program loads.
    EXPECT_TRUE(source.contains(u"const Nomes& nomes() {\n    static const Nomes n;"_s));
    EXPECT_FALSE(source.contains(u"\nconst Name* const"_s));
}
