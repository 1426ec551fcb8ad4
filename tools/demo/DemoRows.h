// What the demo's filling steps share: inserting rows by column name (one
// prepared statement per column list), the small value helpers, and the
// procurement step that DemoSubsystems.cpp calls.
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"

#include <QStringList>

#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace voxa::demo {

inline QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Inserts rows by column name; one prepared statement per column list.
class Linhas {
public:
    explicit Linhas(db::Transaction& tx)
        : tx_(tx) {}

    void operator()(const char* tabela, std::initializer_list<std::pair<const char*, db::Value>> colunas) {
        inserir(tabela, std::vector<std::pair<const char*, db::Value>>(colunas));
    }
    void inserir(const char* tabela, const std::vector<std::pair<const char*, db::Value>>& colunas) {
        QStringList nomes;
        std::vector<db::Value> valores;
        for (const auto& [nome, valor] : colunas) {
            nomes << QString::fromLatin1(nome);
            valores.push_back(valor);
        }
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QString::fromLatin1(tabela), nomes.join(QStringLiteral(", ")),
                     QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        auto& st = cache_[sql];
        if (!st) st = std::make_unique<db::Statement>(tx_, sql);
        st->bindAll(valores);
        st->execute();
    }

    // The transaction the rows go into (for the few rows a step changes).
    db::Transaction& transacao() { return tx_; }

private:
    db::Transaction& tx_;
    std::map<QString, std::unique_ptr<db::Statement>> cache_;
};

// The prefeitura's budget card of services (3.3.90.39, gabinete) the demo's
// procurement rows draw on.
inline constexpr int kFicha = 4;

// An amount in reais and centavos.
inline db::Value dinheiro(long long reais, int centavos = 0) {
    return Money::fromRaw((reais * 100 + centavos) * 100);
}

// Inserts the licitações of every modality with what their files read, and
// the contracts, empenhos, amendments, works, executions, fiscal documents
// and payments that follow from them.
void insertProcurement(Linhas& ins, int year);
// The ajustes chosen for the next ajuste files (DemoAjuste.cpp).
void insertAjustes(Linhas& ins, int year);

} // namespace voxa::demo
