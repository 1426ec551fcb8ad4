// The catalogue of the central data module's statements.
#include "core/dm/Sql.h"

namespace voxa::dm::sql {

// Gathers the module's statements into one list of base, name and SQL text. Fixed statements are
// added once, while the lock statements are templates repeated for each lock column, with the
// column's name filled in.
db::SqlCatalog catalogo() {
    const QString voxa = QStringLiteral("voxa");
    db::SqlCatalog c;
    auto add = [&](const QString& base, const char* nome, const QString& texto) {
        c.push_back({base, QString::fromLatin1(nome), texto});
    };
// The macro takes the entry's name from the constant itself, so name and text cannot drift apart.
#define VOXA_SQL(nome) add(voxa, #nome, nome)
    VOXA_SQL(kCliente);
    VOXA_SQL(kPlanoTce);
    VOXA_SQL(kCatec);
    VOXA_SQL(kElementos);
    VOXA_SQL(kEntidade);
    VOXA_SQL(kCorposEntidades);
    VOXA_SQL(kCorposOrgaos);
    VOXA_SQL(kCorposUnidades);
    VOXA_SQL(kUnidade00ComCodigo);
    VOXA_SQL(kUnidade00SemCodigo);
    VOXA_SQL(kGravaLogPcasp);
    VOXA_SQL(kCodAudespEntidade);
    VOXA_SQL(kEntidadesMesmoCodigo);
    VOXA_SQL(kScriptVersao);
    VOXA_SQL(kContasPlano);
    VOXA_SQL(kNovaConta);
    VOXA_SQL(kChavesCatec);
    VOXA_SQL(kChavesElemento);
    VOXA_SQL(kRenomeiaCatec);
    VOXA_SQL(kNovoCatec);
    VOXA_SQL(kNovoElemento);
#undef VOXA_SQL
    add(QStringLiteral("pcasp"), "kVersaoPcasp", kVersaoPcasp);
    for (QLatin1String coluna : kColunasTrava) {
        const QString sufixo = QStringLiteral("(%1)").arg(coluna);
        add(voxa, "kTravasTodas", kTravasTodas.arg(coluna));
        add(voxa, "kTravaEntidade", kTravaEntidade.arg(coluna));
        add(voxa, "kLiberaTrava", kLiberaTrava.arg(coluna));
        add(voxa, "kLeTrava", kLeTrava.arg(coluna));
        add(voxa, "kRestauraTrava", kRestauraTrava.arg(coluna));
        // Marks the five entries just added with their column, keeping names distinct. On the
        // first column the list grows from 22 to 27 and indices 22 to 26 are renamed; the 5 must
        // follow the number of add calls above.
        for (std::size_t i = c.size() - 5; i < c.size(); ++i)
            c[i].name += sufixo;
    }
    return c;
}

} // namespace voxa::dm::sql
