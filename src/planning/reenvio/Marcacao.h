// The resend marks of the planning records and the logic of the marking
// window "Acerto do Cadastro de Planejamento": the cadastre types, the list
// of marked records of a type with its status text, marking one record or
// the whole table and removing the mark of one record or of the whole
// table. Every statement binds its key and status and runs in a
// transaction of its own; the window only shows and asks.
//
//   CadPlanej cad(conexao);
//   cad.escolheTipo(TipoMarcacao::Programas);
//   cad.adiciona(false, [&](TipoMarcacao) { return picker(); });
//   statusBar->showMessage(cad.textoStatus());
#pragma once

#include "core/db/ExecutorDeTrabalho.h"
#include "core/db/Firebird.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace voxa::planning::reenvio {

// The cadastre types, in the order of the window's type list.
enum class TipoMarcacao { Programas, Acoes, Legislacao, Indicadores };

// The items of the type list, in the order of TipoMarcacao.
QStringList itensTipoMarcacao();

// The status of a mark: 'I' "INCLUSÃO" or 'A' "ALTERAÇÃO".
enum class StatusReenvio { Inclusao, Alteracao };
QString codigoStatus(StatusReenvio s);
QString textoStatus(StatusReenvio s);

// The key of one record: PROGRAMA, PROJATIV, (NUMERO, ANO, TIPO) or CODMETA.
using ChaveReenvio = std::vector<db::Value>;

// One row of a list: the values shown, as text (dates "DD/MM/YYYY"), and the
// record's key.
struct LinhaReenvio {
    QStringList valores;
    ChaveReenvio chave;
};

// The status bar after a list is opened.
QString textoQuantidade(int registros);

// What the three-button remove box answered.
enum class Remocao { Selecao, Todos, Cancelar };

class CadPlanej {
public:
    explicit CadPlanej(db::Connection& conexao);
    // Where the marks' statements and the list's reads run
    // (core/db/ExecutorDeTrabalho.h); one that did not end well leaves the
    // list and the state as they were.
    void setExecutor(db::ExecutorDeTrabalho executor) { executor_ = std::move(executor); }

    // The type list changed (nothing: no type chosen): the status goes back
    // to "INCLUSÃO" and the list of the type is opened.
    void escolheTipo(std::optional<TipoMarcacao> tipo);
    std::optional<TipoMarcacao> tipo() const { return tipo_; }
    StatusReenvio status() const { return status_; }
    void defineStatus(StatusReenvio s) { status_ = s; }

    // The list of marked records of the type, its column names and the
    // status bar text ("" before a type is chosen).
    const std::vector<LinhaReenvio>& lista() const { return lista_; }
    QStringList colunas() const;
    QString textoStatusBarra() const { return textoBarra_; }
    // False when the list was not read (it stays as it was).
    bool reabre();

    // "Adicionar". No type: the message, false. `todos`: the question, and
    // only Yes marks the whole table. Otherwise `escolhe` shows the type's
    // picker and answers the chosen key (nothing: cancelled). The list is
    // opened again after a mark. Answers whether something was marked.
    // db::FbError when a statement fails (the list is not refreshed then).
    bool adiciona(bool todos, const std::function<std::optional<ChaveReenvio>(TipoMarcacao)>& escolhe);

    // "Remover". No type: the message, false. `pergunta` shows the
    // three-button box; "Remover &Seleção" clears the mark of the list's
    // row `atual`, "Remover &Todos" the marks of the whole table; nothing
    // on an empty list or a row without key. The list is opened again.
    bool remove(int atual, const std::function<Remocao()>& pergunta);

    // The statements themselves; false when one did not end well.
    bool marca(TipoMarcacao tipo, const ChaveReenvio& chave);
    bool marcaTodos(TipoMarcacao tipo);
    bool desmarca(TipoMarcacao tipo, const ChaveReenvio& chave);
    bool desmarcaTodos(TipoMarcacao tipo);

private:
    db::Connection& con_;
    db::ExecutorDeTrabalho executor_;
    std::optional<TipoMarcacao> tipo_;
    StatusReenvio status_ = StatusReenvio::Inclusao;
    std::vector<LinhaReenvio> lista_;
    QString textoBarra_;
};

} // namespace voxa::planning::reenvio
