// The catalogue of the central data module's statements.
#include "core/session/Sql.h"

#include "core/session/SaldoContaCorrente.h"

namespace voxa::dm::sql {

// Collects the module's statements as database, name and full text. Plain constants enter under
// their own names, while fragments are first joined into statements that can be prepared alone.
// The balance and lock statements come in variants, told apart by a suffix added to the name after
// the entry is in the list.
db::SqlCatalog catalogo() {
    const QString voxa = QStringLiteral("voxa");
    db::SqlCatalog c;
    auto add = [&](const QString& base, const char* nome, const QString& texto) {
        c.push_back({base, QString::fromLatin1(nome), texto});
    };
// Takes the entry's name from the constant's identifier, so renaming a constant renames its entry.
#define VOXA_SQL(nome) add(voxa, #nome, nome)
    VOXA_SQL(kCliente);
    VOXA_SQL(kLogo);
    VOXA_SQL(kExisteTabelaTravas);
    VOXA_SQL(kAnunciaTrava);
    VOXA_SQL(kPrendeTrava);
    VOXA_SQL(kTestaTrava);
    VOXA_SQL(kDonoDaTrava);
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
    VOXA_SQL(kPesquisaEmpresa);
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
    VOXA_SQL(kGravaXmlForFiles);
    VOXA_SQL(kLeXmlForFiles);
    VOXA_SQL(kExisteXmlForFiles);
    VOXA_SQL(kApagaXmlForFiles);
    VOXA_SQL(kCabecalhoEntidade);
    VOXA_SQL(kDescricaoGrupo);
    VOXA_SQL(kEntidadesDoGrupo);
    VOXA_SQL(kTipoBalancCliente);
    VOXA_SQL(kEntidadesDoCodigo);
    VOXA_SQL(kTodasEntidades);
#undef VOXA_SQL
    add(QStringLiteral("pcasp"), "kCorrelacao", kCorrelacao);
    // The constant is only the tail of a condition, so a small SELECT is put around it.
    add(voxa, "kEscopoConjunto",
        QStringLiteral("SELECT 1 FROM CONDIA_TCE A WHERE A.IE = 0 AND A.UG") + kEscopoConjunto);
    add(voxa, "kUgsSemEntidade", QString(kUgsSemEntidade) + kUgsSemEntidadeFim);
    // The date limit must come before the closing piece, which starts with GROUP BY.
    add(voxa, "kUgsSemEntidade+kAteData", QString(kUgsSemEntidade) + kAteData + kUgsSemEntidadeFim);
    // Conta-corrente balances: every type's key columns, once with no
    // optional piece and once with all of them.
    for (int tipo = 1; tipo <= 99; ++tipo) {
        const QString marcador = QStringLiteral("(%1)").arg(tipo);
        // Numbers without key columns are skipped, so a type added to that table below 100 appears
        // here by itself.
        if (chavesContaCorrente(marcador).isEmpty()) continue;
        FiltroSaldoContaCorrente simples;
        simples.especific = marcador;
        add(voxa, "kSaldoCc", montarSqlSaldoContaCorrente(simples, {}).sql);
        c.back().name += marcador;
        FiltroSaldoContaCorrente completo = simples;
        // These values only switch the optional pieces on; the parameters are dropped and just the
        // text is kept.
        completo.balco = QStringLiteral("1");
        completo.modo = 1;
        completo.ug = QStringLiteral("1");
        completo.soZerados = true;
        add(voxa, "kSaldoCc+kSaldoCcZerados+kSaldoCcConta+kSaldoCcNaoZero",
            montarSqlSaldoContaCorrente(completo, {1, 2}).sql);
        // Must directly follow its add call, since it renames the last entry.
        c.back().name += marcador;
    }
    add(QStringLiteral("pcasp"), "kVersaoPcasp", kVersaoPcasp);
    for (QLatin1String coluna : kColunasTrava) {
        const QString sufixo = QStringLiteral("(%1)").arg(coluna);
        add(voxa, "kTravasTodas", kTravasTodas.arg(coluna));
        add(voxa, "kTravaEntidade", kTravaEntidade.arg(coluna));
        add(voxa, "kLiberaTrava", kLiberaTrava.arg(coluna));
        add(voxa, "kLeTrava", kLeTrava.arg(coluna));
        add(voxa, "kRestauraTrava", kRestauraTrava.arg(coluna));
        // The 5 is the number of add calls just above and must change with them, or the suffix
        // lands on the wrong entries.
        for (std::size_t i = c.size() - 5; i < c.size(); ++i)
            c[i].name += sufixo;
    }
    return c;
}

} // namespace voxa::dm::sql
