// The marking of monthly cadastres for resend (the window TfrmReenvio
// without its widgets): the list of one type's records marked for a month,
// its status text, adding one record or all of the type, and removing the
// selection or every mark of the month shown. Every mark is one bound
// statement in a transaction of its own, run where the executor says (a
// window runs them on its worker, never on its own thread; by default on
// the connection given). REENVIO holds the month as a number
// (1..12) and TIPOREENVIO "INCLUSAO" or "ALTERACAO", which is what the
// monthly resend cadastros file reads.
#pragma once

#include "core/db/ExecutorDeTrabalho.h"
#include "core/db/Firebird.h"
#include "monthly/reenvio/TiposReenvio.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace voxa::monthly::reenvio {

enum class StatusReenvio { Nenhum, Inclusao, Alteracao };

// "INCLUSAO"/"ALTERACAO" as stored; "INCLUSÃO"/"ALTERAÇÃO" as shown.
QString statusGravado(StatusReenvio s);
QString statusMostrado(StatusReenvio s);

// The rows of a list, by column name.
using ListaReenvio = pesquisas::ListaCadastro;

// "Nenhum Registro Selecionado pra Reenvio", "1 Registro Selecionado para
// Reenvio", "n Registros Selecionados para Reenvio".
QString textoStatus(qsizetype registros);

// The key values of one record (the table's key columns, in order).
using ChaveReenvio = pesquisas::ChaveCadastro;

// The choices of the remove box captioned "Roruze 2010".
enum class EscolhaRemocao { RemoverTodos, RemoverSelecao, Cancelar };

class MarcacaoReenvio {
public:
    explicit MarcacaoReenvio(db::Connection& con)
        : con_(con) {}

    // Where the marking's database work runs; a statement that did not end
    // well leaves the list and the state as they were.
    void setExecutor(db::ExecutorDeTrabalho executor) { executor_ = std::move(executor); }

    // The window's state: month 1..12 (0 none), type 0..7 (-1 none), status.
    int mes = 0;
    int tipo = -1;
    StatusReenvio status = StatusReenvio::Nenhum;
    // "Adicionar todos os Registros do Tipo de Cadastro".
    bool adicionaTodos = false;

    // The list of the chosen type and month; closed (nothing) while either
    // is missing.
    const std::optional<ListaReenvio>& lista() const { return lista_; }
    // False when the list was not read (the executor told why): it stays
    // as it was.
    bool atualizaLista();
    QString textoStatusAtual() const { return lista_ ? textoStatus(lista_->linhas.size()) : QString(); }

    // The key of a list row (empty when the row has no key).
    ChaveReenvio chaveDaLinha(int linha) const;

    // What the window must focus after a refused command.
    enum class Foco { Nada, Mes, Tipo, Status };

    // "Adicionar": the checks in order, each with its message; the mark-all
    // question or the type's lookup (`escolhe` answers the chosen key, or
    // nothing when the lookup was cancelled or nothing was chosen); then the
    // list is refreshed. Answers the control to focus.
    Foco adiciona(const std::function<std::optional<ChaveReenvio>()>& escolhe);
    // "Remover" with the box's answer and the list's current row (-1 none).
    // "Remover Todos" clears the marks of the month shown only. Without an
    // open list, or with an empty one, nothing changes.
    Foco remove(EscolhaRemocao escolha, int linhaAtual);

    // The single operations, each in its own transaction, through the
    // executor; false when the work did not end well. marcaTodos answers how
    // many records it marked and how many it left marked for another month.
    struct ResultadoTodos {
        std::int64_t marcados = 0;
        std::int64_t deOutroMes = 0;
    };
    bool marcaUm(const TipoReenvio& t, const ChaveReenvio& chave);
    std::optional<ResultadoTodos> marcaTodos(const TipoReenvio& t);
    bool desmarcaUm(const TipoReenvio& t, const ChaveReenvio& chave);
    bool desmarcaMes(const TipoReenvio& t);

private:
    bool executa(db::TipoDeTrabalho tipoDeTrabalho, const std::function<void(db::Connection&)>& trabalho);

    db::Connection& con_;
    db::ExecutorDeTrabalho executor_;
    std::optional<ListaReenvio> lista_;
};

} // namespace voxa::monthly::reenvio
