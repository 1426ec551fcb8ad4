// The three pickers of the marking window (programs, projects/activities
// and indicators): the list when shown, the search by code or by
// description (the typed text bound, so a quote is a letter like any other)
// and a blank search listing everything again.
//
//   Pesquisa p(conexao, TipoPesquisa::Programas);
//   p.pesquisa(u"Saúde"_s, CampoPesquisa::Descricao);
//   ChaveReenvio k = p.linhas()[i].chave;
#pragma once

#include "planning/reenvio/Marcacao.h"

namespace voxa::planning::reenvio {

enum class TipoPesquisa { Programas, Acoes, Indicadores };
// The two radio buttons: the code (for indicators the program) or "Descrição".
enum class CampoPesquisa { Codigo, Descricao };

class Pesquisa {
public:
    Pesquisa(db::Connection& conexao, TipoPesquisa tipo);
    // Where the searches run (core/db/ExecutorDeTrabalho.h); a search that
    // did not end well leaves the rows as they were.
    void setExecutor(db::ExecutorDeTrabalho executor) { executor_ = std::move(executor); }

    // The whole list; false when it was not read (the rows as they were).
    bool lista();
    // A search; a blank text lists everything. False as lista().
    bool pesquisa(const QString& texto, CampoPesquisa campo);

    TipoPesquisa tipo() const { return tipo_; }
    // The columns of the rows: PROGRAMA, NOME / PROJATIV, NOME / CODMETA,
    // CODAUDESP, PROGRAMA, DESCRICAO, UNIDADE. The key is the first column.
    QStringList colunas() const;
    const std::vector<LinhaReenvio>& linhas() const { return linhas_; }

private:
    bool abre(const QString& texto, const std::vector<db::Value>& parametros);

    db::Connection& con_;
    db::ExecutorDeTrabalho executor_;
    TipoPesquisa tipo_;
    std::vector<LinhaReenvio> linhas_;
};

} // namespace voxa::planning::reenvio
