// Replacing one supplier by another: every column that keeps a supplier
// code takes the code that stays, and the other supplier leaves DESFOR, in
// one transaction with the entities' TRAVA lifted meanwhile. The patrimony
// register, when it holds rows, is changed with its version trigger
// inactive, and the trigger is active again whatever happens.
#include "monthly/DmMensais.h"

#include "core/session/EntityLocks.h"
#include "monthly/Interno.h"
#include "monthly/Sql.h"

namespace voxa::monthly {

namespace {

// Links between suppliers (sql::kLigacoesFornecedor) are keyed by the pair:
// a link the kept supplier already has is dropped instead of duplicated.
const QString kTabelaPatrimonio = sql::kTabelaPatrimonio;
const QString kGatilhoPatrimonio = QStringLiteral("TU_CADPAT_VERSAO");

bool existeFornecedor(db::Transaction& tx, int codif) {
    return !tx.scalar(sql::kExisteFornecedor, {codif}).isNull();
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
        const bool tabela = tx.scalar(sql::kExisteTabela, {kTabelaPatrimonio}).toInt() > 0;
        patrimonio = tabela && !tx.scalar(sql::kTabelaTemLinhas.arg(kTabelaPatrimonio)).isNull();
    } catch (const std::exception& e) {
        return falha(mensagemDe(e));
    }

    try {
        std::optional<GatilhoInativo> gatilho;
        if (patrimonio) gatilho.emplace(con, kGatilhoPatrimonio);
        comTravaLiberada(con, QStringLiteral("TRA"), QString(), true, [&](db::Transaction& tx) {
            for (const sql::ColunaFornecedor& l : sql::kLigacoesFornecedor) {
                tx.execute(sql::kLigacaoDuplicadaCodif.arg(l.tabela, l.coluna), {*elimina, *mantem});
                tx.execute(sql::kLigacaoDuplicadaColuna.arg(l.tabela, l.coluna), {*elimina, *mantem});
                tx.execute(sql::kTrocaCodigo.arg(l.tabela, QLatin1String("CODIF")), {*mantem, *elimina});
                tx.execute(sql::kTrocaCodigo.arg(l.tabela, l.coluna), {*mantem, *elimina});
            }
            for (const sql::ColunaFornecedor& col : sql::kColunasFornecedor)
                tx.execute(sql::kTrocaCodigo.arg(col.tabela, col.coluna), {*mantem, *elimina});
            if (patrimonio)
                tx.execute(sql::kTrocaCodigo.arg(kTabelaPatrimonio, QLatin1String("CODIF")),
                           {*mantem, *elimina});
            tx.execute(sql::kRemoveFornecedor, {*elimina});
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
