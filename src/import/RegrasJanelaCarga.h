// What the import window "Carregar XML das Entidades" shows and reads, kept
// apart from its widgets: the texts of its two lists, the month test of a
// cadastros file's path, and its reads of the database (settings row,
// entities that may be loaded, AUDESP codes, months already loaded), each
// with bound values in a read-only transaction of its own.
#pragma once

#include "import/TipoImportacao.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace voxa::db {
class Connection;
}

namespace voxa::importacao {

// Items of the kind list "Tipo de Arquivo", in TipoImportacao order.
const QStringList& textosTipoArquivo();
// Items of the month list "Mês de Referência"; index + 1 is the month code.
const QStringList& textosMes();
// Caption of the status panel for a kind ("Meses Carregados (Cadastros)" ...).
QString rotuloMesesCarregados(TipoImportacao tipo);

// Whether a cadastros file's path names the month (its header has none):
// the path upper-cased (letters a to z) with "Ç"/"ç" as "C" must hold the
// month's text the same way ("MARCO" for March), or "ENCERRAMENTO" for
// the 13th closing.
bool caminhoDoMes(const QString& caminho, int mes);

// The settings row as the window uses it.
struct ClienteCarga {
    int exercicio = 0; // CADCLI.MEXER
    QString uf;        // CADCLI.EST
    int empresa = 0;   // CADCLI.EMPRESA, the institution's own entity
};

// An entity as the window shows it.
struct EntidadeCarga {
    int codigo = 0;
    QString nome;
};

class DadosJanelaCarga {
public:
    explicit DadosJanelaCarga(db::Connection& conexao);

    ClienteCarga cliente();
    // TABEMPRESA.CODAUDESP of the entity, 0 when missing.
    int codigoAudesp(int entidade);
    QString nomeEntidade(int entidade);
    // The entity when it may be loaded: any entity but the prefeitura; in
    // the previous-exercise mode, the settings row's entity and those that
    // deliver through this institution (GERA_AUDESP 'S').
    std::optional<EntidadeCarga> entidadeCarregavel(int entidade, bool exercicioAnterior);
    // Months (1 .. 14) with a DESCRITOR record of the exercise, entity and kind.
    QSet<int> mesesCarregados(int exercicio, int entidade, TipoImportacao tipo);

private:
    db::Connection& conexao_;
};

// Why the entity cannot be loaded or deleted for the choice ("" when it
// can): the import brings in the other entities' files and never replaces
// the prefeitura's own rows (the previous exercise's closing, the
// institution's own, excepted). Read in a transaction of its own.
QString recusaDaEntidade(db::Connection& conexao, const EscolhaImportacao& escolha);

// An entity code as typed: a whole number, or nothing.
std::optional<int> codigoDigitado(const QString& texto);

} // namespace voxa::importacao
