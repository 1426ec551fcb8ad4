// The logic of the legislation editor "Acerto de Legislação": the municipal
// acts of LEGIS_AUDESP as an editable list. A record is checked before every
// post (the first failing check gives its message and the record stays in
// edit); after every post all pending changes are applied in one
// transaction, and a failure rolls it back, shows "Erro ao Gravar!!!" and
// keeps the changes for the next post. A deletion is applied at once in its
// own transaction; a failure shows the same message and keeps the row.
//
//   CadLegis legis(conexao);
//   legis.abre();
//   int i = legis.insere();
//   legis.registro(i).numero = u"12"_s; ...
//   legis.posta();
#pragma once

#include "core/db/ExecutorDeTrabalho.h"
#include "core/db/Firebird.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace voxa::planning::reenvio {

// The act kinds of the "Tipo" column.
QStringList tiposLegislacao();

struct RegistroLegislacao {
    QString numero;
    QString ano;
    QString tipo;
    QDate dtPubl;
    QDate dtVige;
    QString descricao;
    QString reenvio;
    QString tipoReenvio;
};

// The first failing check of a record, in the order of the editor; nothing
// when the record may be posted.
std::optional<QString> verificaLegislacao(const RegistroLegislacao& r);

class CadLegis {
public:
    explicit CadLegis(db::Connection& conexao);
    // Where the reads and writes run (core/db/ExecutorDeTrabalho.h); one
    // that did not end well (told by the executor) changes nothing here.
    void setExecutor(db::ExecutorDeTrabalho executor) { executor_ = std::move(executor); }

    // "select * from legis_audesp order by ano, numero". False when not
    // read (the rows stay as they were).
    bool abre();

    int quantidade() const { return static_cast<int>(linhas_.size()); }
    const RegistroLegislacao& registro(int i) const { return linhas_.at(i).atual; }
    // The record to edit; editing puts it in edit (the row becomes the one
    // being edited).
    RegistroLegislacao& edita(int i);
    // A new empty row at the end, in edit; its index.
    int insere();
    // The row in edit or insert (nothing when none).
    std::optional<int> emEdicao() const { return editando_; }
    // Leaves the edit: a new row disappears, an edited one gets its values back.
    void cancela();

    // Posts the row in edit (nothing in edit: true). A failing check shows
    // its message and answers false with the row still in edit. Then the
    // pending changes are applied; false when that failed.
    bool posta();
    // Deletes row i in its own transaction (a new row is only dropped).
    // False, with the message and the row kept, when that failed.
    bool apaga(int i);
    // Closing: posts a row still in edit. False: the window stays open.
    bool fecha() { return posta(); }

    // The changes posted but not yet applied.
    int pendentes() const;
    // Applies the pending changes in one transaction; on failure the
    // message "Erro ao Gravar!!!", a rollback and the changes kept.
    bool aplica();
    // The failed-row count of the last apply.
    int errosGravacao() const { return errosGravacao_; }

private:
    struct Linha {
        RegistroLegislacao atual;
        std::optional<RegistroLegislacao> gravado; // as in the database; nothing: new
        bool alterado = false;                     // posted, not yet applied
        std::optional<RegistroLegislacao> antesDaEdicao;
    };

    db::Connection& con_;
    db::ExecutorDeTrabalho executor_;
    std::vector<Linha> linhas_;
    std::optional<int> editando_;
    int errosGravacao_ = 0;
};

} // namespace voxa::planning::reenvio
