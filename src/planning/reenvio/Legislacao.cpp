// The legislation editor's logic (see Legislacao.h).
#include "planning/reenvio/Legislacao.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "planning/reenvio/SqlReenvio.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::reenvio {

namespace {

// Keeps an in-memory copy of the legislation rows and writes edits back in two stages. Loading
// gives each row its current and its stored values; an edit changes the current ones, posting
// checks them and flags the row, and applying sends the flagged rows to the database in one
// transaction. The stored values supply the key for updates and deletions, so they move forward
// only after a successful write. Rows are addressed by position, and a single index tells which
// one is in edit.
const QString kErroGravar = u"Erro ao Gravar!!!"_s;

// An invalid QDate stands for "no date" and is bound as SQL NULL.
db::Value data(const QDate& d) {
    return d.isValid() ? db::Value(d) : db::Value::null();
}

std::vector<db::Value> chave(const RegistroLegislacao& r) {
    return {r.numero, r.ano, r.tipo};
}

// Six of the eight fields are written: reenvio and tipoReenvio are read by abre but get no
// parameter here. Insert and update share this order.
std::vector<db::Value> valores(const RegistroLegislacao& r) {
    return {r.numero, r.ano, r.tipo, data(r.dtPubl), data(r.dtVige), r.descricao};
}

} // namespace

QStringList tiposLegislacao() {
    return {u"03 - LEI"_s, u"06 - DECRETO"_s};
}

// The blank tests come before the format test, so a year of spaces is reported as missing, while
// "17" is reported as invalid.
std::optional<QString> verificaLegislacao(const RegistroLegislacao& r) {
    if (r.tipo.trimmed().isEmpty()) return u"Tipo da Legislação deve ser informado!!!"_s;
    if (r.numero.trimmed().isEmpty()) return u"Número da Legislação deve ser informado!!!"_s;
    if (r.ano.trimmed().isEmpty()) return u"Ano da Legislação deve ser informado!!!"_s;
    // Exactly four digits: "17", "2O17" or " 2017" are no year.
    const bool quatroDigitos =
        r.ano.size() == 4 && std::all_of(r.ano.begin(), r.ano.end(), [](QChar c) { return c.isDigit(); });
    if (!quatroDigitos) return u"Ano da Legislação digitado inválido!!!"_s;
    if (!r.dtPubl.isValid()) return u"Data de Publicação deve ser informado!!!"_s;
    if (!r.dtVige.isValid()) return u"Data de Vigência deve ser informado!!!"_s;
    if (r.descricao.trimmed().isEmpty()) return u"Descrição deve ser informado!!!"_s;
    return std::nullopt;
}

CadLegis::CadLegis(db::Connection& conexao)
    : con_(conexao) {}

// Reads into a separate vector that replaces the list only when the work ended well. A successful
// read also drops the open edit and posted changes not yet applied, because every row is replaced.
bool CadLegis::abre() {
    auto novas = std::make_shared<std::vector<Linha>>();
    if (!db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Leitura, [novas](db::Connection& con) {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, sql::kLegislacoes);
            for (auto q = st.query(); q.next();) {
                RegistroLegislacao r{.numero = q.toString(0),
                                     .ano = q.toString(1),
                                     .tipo = q.toString(2),
                                     .dtPubl = q.isNull(3) ? QDate() : q.toDate(3),
                                     .dtVige = q.isNull(4) ? QDate() : q.toDate(4),
                                     .descricao = q.isNull(5) ? QString() : q.toString(5),
                                     .reenvio = q.isNull(6) ? QString() : q.toString(6),
                                     .tipoReenvio = q.isNull(7) ? QString() : q.toString(7)};
                // Both copies start equal; a filled gravado is what later tells an update from an
                // insert.
                novas->push_back({.atual = r, .gravado = r});
            }
        }))
        return false;
    linhas_ = std::move(*novas);
    editando_.reset();
    return true;
}

// The snapshot for cancela is taken only on entering the row, so a second call for the same row
// keeps the first values. The reference points into the vector: do not hold it across insere,
// apaga or abre.
RegistroLegislacao& CadLegis::edita(int i) {
    Linha& l = linhas_.at(i);
    if (editando_ != i) {
        editando_ = i;
        l.antesDaEdicao = l.atual;
    }
    return l.atual;
}

int CadLegis::insere() {
    linhas_.push_back({});
    const int i = static_cast<int>(linhas_.size()) - 1;
    editando_ = i;
    return i;
}

void CadLegis::cancela() {
    if (!editando_) return;
    Linha& l = linhas_.at(*editando_);
    // A row neither stored nor posted came from insere and has nothing to go back to. A new row
    // that was posted but failed to apply has alterado set, so it returns to its posted values
    // instead.
    if (!l.gravado && !l.alterado)
        linhas_.erase(linhas_.begin() + *editando_);
    else if (l.antesDaEdicao)
        l.atual = *l.antesDaEdicao;
    l.antesDaEdicao.reset();
    editando_.reset();
}

// With nothing in edit this still retries changes left over from a failed apply. After false,
// emEdicao tells the cause: still set when the check failed, empty when the writing did.
bool CadLegis::posta() {
    if (editando_) {
        Linha& l = linhas_.at(*editando_);
        if (const auto erro = verificaLegislacao(l.atual)) {
            showWarning(*erro);
            return false;
        }
        l.alterado = true;
        l.antesDaEdicao.reset();
        editando_.reset();
    }
    return pendentes() == 0 || aplica();
}

int CadLegis::pendentes() const {
    return static_cast<int>(
        std::count_if(linhas_.begin(), linhas_.end(), [](const Linha& l) { return l.alterado; }));
}

bool CadLegis::aplica() {
    // What to write, by value: the work may run on a worker.
    struct Escrita {
        bool nova;
        std::vector<db::Value> valores;
    };
    std::vector<Escrita> escritas;
    for (const Linha& l : linhas_) {
        if (!l.alterado) continue;
        std::vector<db::Value> p = valores(l.atual);
        // An update carries nine values: the six new ones, then the stored key. Renumbering "12"
        // to "13" sends "13" among the new values and "12" in the key, so the existing row can
        // still be matched.
        if (l.gravado) {
            const auto k = chave(*l.gravado);
            p.insert(p.end(), k.begin(), k.end());
        }
        escritas.push_back({!l.gravado, std::move(p)});
    }
    // The rows the database did not change (-1: the writing failed).
    auto falhas = std::make_shared<int>(0);
    if (!db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Escrita,
                             [escritas, falhas](db::Connection& con) {
                                 try {
                                     db::Transaction tx(con);
                                     for (const Escrita& e : escritas) {
                                         if (e.nova) tx.execute(sql::kInsereLegislacao, e.valores);
                                         // A row someone else removed meanwhile is a failed row.
                                         else if (tx.execute(sql::kAlteraLegislacao, e.valores) != 1)
                                             ++*falhas;
                                     }
                                     // One failed row undoes the whole batch: if one of three
                                     // updates changes no row, falhas is 1 and the other two are
                                     // rolled back too.
                                     if (*falhas > 0) {
                                         tx.rollback();
                                         return;
                                     }
                                     tx.commit();
                                     db::Execucao::concluiTrabalho();
                                 } catch (const db::FbError& e) {
                                     // A commit sent without an answer is the run's end: its
                                     // box tells it.
                                     if (e.isCancelled() || e.confirmacaoIncerta()) throw;
                                     *falhas = -1;
                                 }
                             }))
        return false;
    // A database error (-1) counts as one failed row.
    errosGravacao_ = *falhas < 0 ? 1 : *falhas;
    if (*falhas != 0) {
        showError(kErroGravar);
        return false;
    }
    // The written values become the stored ones, so the next update or deletion looks for the new
    // key.
    for (Linha& l : linhas_)
        if (l.alterado) {
            l.gravado = l.atual;
            l.alterado = false;
        }
    return true;
}

bool CadLegis::apaga(int i) {
    Linha& l = linhas_.at(i);
    // Only a stored row needs a statement, and its key comes from gravado, so unsaved edits to
    // number, year or kind do not misdirect the deletion.
    if (l.gravado) {
        auto falhou = std::make_shared<bool>(false);
        if (!db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Escrita,
                                 [falhou, k = chave(*l.gravado)](db::Connection& con) {
                                     try {
                                         db::Transaction tx(con);
                                         tx.execute(sql::kApagaLegislacao, k);
                                         tx.commit();
                                         db::Execucao::concluiTrabalho();
                                     } catch (const db::FbError& e) {
                                         if (e.isCancelled() || e.confirmacaoIncerta()) throw;
                                         *falhou = true;
                                     }
                                 }))
            return false;
        if (*falhou) {
            showError(kErroGravar);
            return false;
        }
    }
    linhas_.erase(linhas_.begin() + i);
    // Erasing shifts later rows down by one: with row 4 in edit, deleting row 2 makes the edit
    // index 3.
    if (editando_ == i)
        editando_.reset();
    else if (editando_ && *editando_ > i)
        --*editando_;
    return true;
}

} // namespace voxa::planning::reenvio
