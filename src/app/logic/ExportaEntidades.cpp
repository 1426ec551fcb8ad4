/*
 * Reads three lists of names in one read-only transaction and writes them to a workbook with one
 * sheet per list. The spreadsheet library is reached through a table of function pointers filled
 * on the first write, and its error text must be checked before a pointer is called. The output
 * path is worked out separately, from the spreadsheet the user chose.
 */
#include "app/logic/ExportaEntidades.h"
#include "app/logic/Sql.h"

#include "core/db/Firebird.h"

#include <QDir>
#include <QFileInfo>

#include <type_traits>

#include <dlfcn.h>
#include <xlsxwriter.h>

namespace voxa::mainwin {

namespace {

// Names that differ only in outer blanks become equal here, so the caller's removal of duplicates
// keeps just the first.
QStringList nomes(db::Transaction& tx, const QString& texto) {
    QStringList out;
    db::Statement st(tx, texto);
    for (auto rows = st.query(); rows.next();)
        out << rows.toString(0).trimmed();
    return out;
}

// libxlsxwriter, loaded when the first sheet is written: linked with the
// program, it and the cryptography library it needs would load at every
// start for the one command that writes a sheet. Never unloaded.
struct Xlsx {
    decltype(&workbook_new) workbookNew = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&worksheet_set_column) setColumn = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&workbook_close) close = nullptr;
    decltype(&lxw_strerror) strerror = nullptr;
    QString erro; // why the library could not be loaded; empty when it was
};

// The table is built once and a failed load is kept too: later exports report the same error until
// the program is started again.
const Xlsx& xlsx() {
    static const Xlsx x = [] {
        Xlsx r;
        void* lib = ::dlopen(VOXA_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
        // dlerror() may answer null, hence the empty text in its place. The fixed words still
        // leave erro non-empty, which is what marks the load as failed.
        const auto falha = [&r] {
            const char* e = ::dlerror();
            r.erro = QStringLiteral("a biblioteca %1 não pôde ser carregada (%2)")
                         .arg(QLatin1String(VOXA_XLSXWRITER_SONAME), QString::fromLocal8Bit(e ? e : ""));
            return r;
        };
        if (!lib) return falha();
        bool ok = true;
        const auto simbolo = [&](auto& f, const char* nome) {
            // The cast takes its type from the field, so each pointer has the signature declared
            // in the library's header.
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(::dlsym(lib, nome));
            ok = ok && f;
        };
        simbolo(r.workbookNew, "workbook_new");
        simbolo(r.addWorksheet, "workbook_add_worksheet");
        simbolo(r.setColumn, "worksheet_set_column");
        simbolo(r.writeString, "worksheet_write_string");
        simbolo(r.close, "workbook_close");
        simbolo(r.strerror, "lxw_strerror");
        return ok ? r : falha();
    }();
    return x;
}

} // namespace

NomesExportacao lerNomesExportacao(db::Connection& con) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    NomesExportacao n;
    // Ordered by type as the court's sheet lists them; the name breaks ties.
    n.org = nomes(tx, sql::kNomesEntidades);
    n.uo = nomes(tx, sql::kNomesOrgaos);
    n.ue = nomes(tx, sql::kNomesUnidades);
    tx.commit();
    // One line per name, as the DISTINCT of the names gave.
    for (QStringList* l : {&n.org, &n.uo, &n.ue})
        l->removeDuplicates();
    return n;
}

bool gravarPlanilha(const QString& arquivo, const NomesExportacao& n, QString* erro) {
    const Xlsx& x = xlsx();
    if (!x.erro.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar a planilha ") + arquivo + QStringLiteral(": ") +
                    x.erro;
        return false;
    }
    const QByteArray caminho = QFile::encodeName(arquivo);
    lxw_workbook* wb = x.workbookNew(caminho.constData());
    if (!wb) {
        if (erro) *erro = QStringLiteral("Não foi possível criar a planilha ") + arquivo;
        return false;
    }
    const auto folha = [wb, &x](const char* nome, const QStringList& linhas) {
        lxw_worksheet* ws = x.addWorksheet(wb, nome);
        // Columns and rows count from 0, so column 1 is B; three names fill B11 to B13.
        x.setColumn(ws, 1, 1, 60, nullptr);
        lxw_row_t linha = 10; // row 11
        for (const QString& s : linhas)
            x.writeString(ws, linha++, 1, s.toUtf8().constData(), nullptr);
    };
    folha("ORG", n.org);
    folha("UO", n.uo);
    folha("UE", n.ue);
    // Closing is what writes the file and it frees the workbook even on failure, so wb must not be
    // used afterwards.
    const lxw_error r = x.close(wb);
    if (r != LXW_NO_ERROR) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar a planilha ") + arquivo + QStringLiteral(": ") +
                    QString::fromUtf8(x.strerror(r));
        return false;
    }
    return true;
}

QString arquivoExportacao(const QString& planilhaEscolhida) {
    const QFileInfo fi(planilhaEscolhida);
    const QDir pasta = fi.absoluteDir();
    QString nome = fi.completeBaseName() + QStringLiteral("_VOXA.xlsx");
    // For "dados.xls" the names tried are "dados_VOXA.xlsx", "dados_VOXA_2.xlsx",
    // "dados_VOXA_3.xlsx" and so on.
    for (int i = 2; pasta.exists(nome); ++i)
        nome =
            fi.completeBaseName() + QStringLiteral("_VOXA_") + QString::number(i) + QStringLiteral(".xlsx");
    return pasta.absoluteFilePath(nome);
}

} // namespace voxa::mainwin
