// Replacing one supplier by another: every column that keeps a supplier
// code takes the code that stays, and the other supplier leaves DESFOR, in
// one transaction with the entities' TRAVA lifted meanwhile. The patrimony
// register, when it holds rows, is changed with its version trigger
// inactive, and the trigger is active again whatever happens.
#include "monthly/DmMensais.h"

#include "core/dm/EntityLocks.h"
#include "monthly/Interno.h"

namespace voxa::monthly {

namespace {

struct ColunaFornecedor {
    const char* tabela;
    const char* coluna;
};

// Every supplier-code column of the database.
constexpr ColunaFornecedor kColunas[] = {
    {"CONDIA_TCE", "CODIF"},   {"DESPES", "CODIF"},
    {"CONTRATOS", "CODIF"},    {"CADCONV", "CODIF"},
    {"CADCONV", "CODIF_CONC"}, {"FCADORC", "CODIF"},
    {"CADPAT", "CODIF"},       {"ORDPAG", "CODIF"},
    {"CADPRO_FINAL", "CODIF"}, {"CADPRO_PROPOSTA", "CODIF"},
    {"PROLICS", "CODIF"},      {"VCADORC", "CODIF"},
    {"PUBLICLIC", "CODIF"},    {"RECURSO_INTERPOSICAO_LIC", "CODIF"},
};

// Links between suppliers, keyed by the pair: a link the kept supplier
// already has is dropped instead of duplicated.
struct LigacaoFornecedor {
    const char* tabela;
    const char* coluna; // the column besides CODIF
};
constexpr LigacaoFornecedor kLigacoes[] = {{"DESFOR_ADMIN", "CODIF_ADMIN"}, {"DESFOR_SOCIOS", "CODIF_SOCIO"}};

const QString kTabelaPatrimonio = QStringLiteral("PT_CADPAT");
const QString kGatilhoPatrimonio = QStringLiteral("TU_CADPAT_VERSAO");

bool existeFornecedor(db::Transaction& tx, int codif) {
    return !tx.scalar(QStringLiteral("SELECT FIRST 1 1 FROM DESFOR WHERE CODIF = ?"), {codif}).isNull();
}

// Sets the trigger inactive for its lifetime (each change committed on its
// own, since a trigger's state changes when its statement commits).
class GatilhoInativo {
public:
    GatilhoInativo(db::Connection& con, const QString& gatilho)
        : con_(con)
        , gatilho_(gatilho) {
        con_.executeImmediate(QStringLiteral("ALTER TRIGGER ") + gatilho_ + QStringLiteral(" INACTIVE"));
    }
    ~GatilhoInativo() {
        try {
            con_.executeImmediate(QStringLiteral("ALTER TRIGGER ") + gatilho_ + QStringLiteral(" ACTIVE"));
        } catch (...) {
            // Nothing sensible is left to do in a destructor; the next
            // replacement sets it again.
        }
    }
    GatilhoInativo(const GatilhoInativo&) = delete;
    GatilhoInativo& operator=(const GatilhoInativo&) = delete;

private:
    db::Connection& con_;
    QString gatilho_;
};

} // namespace

bool TdmMensais::Troca_fornecedor(const QString& codif_elimina, const QString& codif_mantem) {
    const std::optional<int> elimina = inteiroDe(codif_elimina);
    const std::optional<int> mantem = inteiroDe(codif_mantem);
    const auto falha = [this](const QString& texto) {
        adicionaLinhaMemo(QStringLiteral("ERRO: ") + texto);
        return false;
    };
    if (!elimina || !mantem)
        return falha(QStringLiteral("Código de fornecedor inválido (\"%1\", \"%2\").")
                         .arg(codif_elimina, codif_mantem));
    if (*elimina == *mantem)
        return falha(QStringLiteral("O fornecedor %1 não pode ser substituído por ele mesmo.").arg(*elimina));

    db::Connection& con = conexao();
    bool patrimonio = false;
    try {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        if (!existeFornecedor(tx, *elimina))
            return falha(QStringLiteral("Fornecedor %1 não encontrado.").arg(*elimina));
        if (!existeFornecedor(tx, *mantem))
            return falha(QStringLiteral("Fornecedor %1 não encontrado.").arg(*mantem));
        const bool tabela =
            tx.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                      {kTabelaPatrimonio})
                .toInt() > 0;
        patrimonio =
            tabela && !tx.scalar(QStringLiteral("SELECT FIRST 1 1 FROM ") + kTabelaPatrimonio).isNull();
    } catch (const std::exception& e) {
        return falha(mensagemDe(e));
    }

    try {
        std::optional<GatilhoInativo> gatilho;
        if (patrimonio) gatilho.emplace(con, kGatilhoPatrimonio);
        comTravaLiberada(con, QStringLiteral("TRA"), QString(), true, [&](db::Transaction& tx) {
            for (const LigacaoFornecedor& l : kLigacoes) {
                const QString t = QString::fromLatin1(l.tabela);
                const QString c = QString::fromLatin1(l.coluna);
                tx.execute(QStringLiteral("DELETE FROM ") + t +
                               QStringLiteral(" A WHERE A.CODIF = ? AND EXISTS "
                                              "(SELECT 1 FROM ") +
                               t + QStringLiteral(" B WHERE B.CODIF = ? AND B.") + c +
                               QStringLiteral(" = A.") + c + QLatin1Char(')'),
                           {*elimina, *mantem});
                tx.execute(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" A WHERE A.") + c +
                               QStringLiteral(" = ? AND EXISTS (SELECT 1 FROM ") + t +
                               QStringLiteral(" B WHERE B.") + c +
                               QStringLiteral(" = ? AND B.CODIF = A.CODIF)"),
                           {*elimina, *mantem});
                tx.execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET CODIF = ? WHERE CODIF = ?"),
                           {*mantem, *elimina});
                tx.execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + c +
                               QStringLiteral(" = ? WHERE ") + c + QStringLiteral(" = ?"),
                           {*mantem, *elimina});
            }
            for (const ColunaFornecedor& col : kColunas) {
                const QString c = QString::fromLatin1(col.coluna);
                tx.execute(QStringLiteral("UPDATE ") + QString::fromLatin1(col.tabela) +
                               QStringLiteral(" SET ") + c + QStringLiteral(" = ? WHERE ") + c +
                               QStringLiteral(" = ?"),
                           {*mantem, *elimina});
            }
            if (patrimonio)
                tx.execute(QStringLiteral("UPDATE ") + kTabelaPatrimonio +
                               QStringLiteral(" SET CODIF = ? WHERE CODIF = ?"),
                           {*mantem, *elimina});
            tx.execute(QStringLiteral("DELETE FROM DESFOR WHERE CODIF = ?"), {*elimina});
        });
        return true;
    } catch (const std::exception& e) {
        return falha(QStringLiteral("A troca do fornecedor %1 pelo fornecedor %2 não foi feita: ")
                         .arg(*elimina)
                         .arg(*mantem) +
                     mensagemDe(e));
    }
}

} // namespace voxa::monthly
