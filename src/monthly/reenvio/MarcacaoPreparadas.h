// The resend marks of staged cadastre rows (the windows TFrmRelacionaReenvio
// and TFrmAdpCad without their widgets). A row of one of the nine ADP_CAD_
// tables is marked with the two-digit code of a month ("01" to "13"); the
// entity resend file takes the rows of its entity marked for its month.
// Every statement binds its values; the search column is one of the names
// the database catalogue gives for the table; a row is touched by its
// CODIGO, the table's primary key. The database work runs where the
// executor says (core/db/ExecutorDeTrabalho.h).
#pragma once

#include "core/db/Firebird.h"
#include "monthly/reenvio/MarcacaoReenvio.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace voxa::monthly::reenvio {

// "01" .. "13" for month item 0 .. 12; empty outside.
QString codigoMesPreparado(int indiceMes);

// The search over one staging table.
class PesquisaPreparadas {
public:
    // The column list is read here (only the empty item when it was not).
    PesquisaPreparadas(db::Connection& con, const QString& tabela, db::ExecutorDeTrabalho executor = {});

    const QString& tabela() const { return tabela_; }
    // The column choice: an empty first item, then the table's columns in
    // name order, without REENVIO, MES, EXERC, ENTIDADE_AUDESP and OPERACAO.
    const QStringList& colunas() const { return colunas_; }
    // "Localizar": with a column of the list and a text that is not blank,
    // the rows whose column holds the text; otherwise every row. False when
    // they were not read: the list stays as it was.
    bool localiza(const QString& coluna = {}, const QString& texto = {});
    const ListaReenvio& lista() const { return lista_; }
    // The CODIGO of a row, or nothing.
    std::optional<std::int64_t> codigo(int linha) const;

private:
    db::Connection& con_;
    db::ExecutorDeTrabalho executor_;
    QString tabela_;
    QStringList colunas_;
    ListaReenvio lista_;
};

class MarcacaoPreparadas {
public:
    explicit MarcacaoPreparadas(db::Connection& con)
        : con_(con) {}

    // Where the marks' database work runs.
    void setExecutor(db::ExecutorDeTrabalho executor) { executor_ = std::move(executor); }

    int indiceMes = -1;  // 0 .. 12 ("Encerramento"), -1 none
    int indiceTipo = -1; // 0 .. 8, -1 none

    QString tabela() const;
    // The rows of every entity marked for the month; closed while either
    // list has no choice. False when they were not read (the list stays).
    bool atualizaLista();
    const std::optional<ListaReenvio>& lista() const { return lista_; }

    enum class Foco { Nada, Mes, Tipo };
    // "Adicionar": the two checks with their messages, then the search
    // (`escolhe` shows it and answers the chosen row's CODIGO, or nothing),
    // the mark of that one row (moving it from any other month), and the
    // list refreshed in every case.
    Foco adiciona(const std::function<std::optional<std::int64_t>(PesquisaPreparadas&)>& escolhe);
    // "Remover": the list's current row loses its mark; nothing without one.
    void remove(int linhaAtual);

    // False when the work did not end well.
    bool marca(const QString& tabela, std::int64_t codigo, const QString& codigoMes);
    bool desmarca(const QString& tabela, std::int64_t codigo);

private:
    db::Connection& con_;
    db::ExecutorDeTrabalho executor_;
    std::optional<ListaReenvio> lista_;
};

} // namespace voxa::monthly::reenvio
