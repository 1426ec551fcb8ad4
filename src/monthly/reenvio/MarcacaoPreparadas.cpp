// The resend marks of staged cadastre rows.
#include "monthly/reenvio/MarcacaoPreparadas.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "monthly/reenvio/SqlReenvio.h"
#include "monthly/reenvio/TiposReenvio.h"

#include <memory>

namespace voxa::monthly::reenvio {
namespace {

// Sets and clears the resend mark of staged rows and runs the search from which a row is picked.
// Database work is handed to executaTrabalho as a lambda that captures copies and, for reads, a
// shared result, so it never refers to the object's own members. A member list is replaced only
// after the work reports success, so a failed read leaves the previous one in place. adiciona ties
// the steps together: check the selection, refresh the list, search, mark, refresh again.
ListaReenvio leLista(db::Connection& con, const QString& texto, const std::vector<db::Value>& p) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, texto);
    st.bindAll(p);
    db::ResultSet rs = st.query();
    ListaReenvio l;
    l.colunas = rs.columnNames();
    // All rows are fetched here, so the list can still be used once the transaction is over.
    l.linhas = rs.fetchAll();
    tx.commit();
    return l;
}

std::optional<std::int64_t> codigoDaLinha(const ListaReenvio& l, int linha) {
    const int c = l.coluna(QStringLiteral("CODIGO"));
    // The order matters: the column and the row are checked before the cell is touched. A missing
    // CODIGO column, a row such as -1 or a null code all give no code.
    if (c < 0 || linha < 0 || linha >= static_cast<int>(l.linhas.size()) || l.linhas[linha][c].isNull())
        return std::nullopt;
    return l.linhas[linha][c].toInt64();
}

} // namespace

QString codigoMesPreparado(int indiceMes) {
    // Thirteen positions are valid, 0 to 12. The empty text for anything else is what the callers
    // test as "no month chosen".
    if (indiceMes < 0 || indiceMes > 12) return {};
    // Position 0 gives "01", 8 gives "09" and 12 gives "13".
    return QStringLiteral("%1").arg(indiceMes + 1, 2, 10, QLatin1Char('0'));
}

PesquisaPreparadas::PesquisaPreparadas(db::Connection& con, const QString& tabela,
                                       db::ExecutorDeTrabalho executor)
    : con_(con)
    , executor_(std::move(executor))
    , tabela_(tabela) {
    // The table name becomes part of the SQL text, so it is checked before any statement is built;
    // a name that fails leaves no object behind.
    if (!tabelaPreparadaValida(tabela_)) throw std::invalid_argument("staging table");
    // The blank first entry stands for "no column", which localiza answers with the unfiltered
    // list.
    colunas_ << QString();
    auto lidas = std::make_shared<QStringList>();
    // If this read fails, the constructor still completes with just the blank entry, and the
    // search then works without a column filter.
    if (!db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Leitura,
                             [lidas, t = tabela_](db::Connection& c) {
                                 db::Transaction tx(c, {.isolation = db::Isolation::ReadCommittedReadOnly});
                                 db::Statement st(tx, sql::colunasPreparadas());
                                 st.bindAll({t});
                                 for (db::ResultSet rs = st.query(); rs.next();)
                                     *lidas << rs.toString(0).trimmed();
                                 tx.commit();
                             }))
        return;
    colunas_ << *lidas;
}

bool PesquisaPreparadas::localiza(const QString& coluna, const QString& texto) {
    // Only a name of the catalogue's list reaches the statement's text.
    QString consulta = sql::pesquisaPreparadas(tabela_);
    std::vector<db::Value> p;
    // With no column, an unknown one or blank text, the unfiltered statement above stays in use
    // and `p` stays empty.
    if (!coluna.isEmpty() && colunas_.contains(coluna) && !texto.trimmed().isEmpty()) {
        consulta = sql::pesquisaPreparadas(tabela_, coluna);
        // The typed text is bound as a value and not trimmed: "abc" becomes "%abc%", and blanks
        // around it count in the match.
        p = {QLatin1Char('%') + texto + QLatin1Char('%')};
    }
    auto lida = std::make_shared<ListaReenvio>();
    if (!db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Leitura,
                             [lida, consulta, p](db::Connection& c) { *lida = leLista(c, consulta, p); }))
        return false;
    lista_ = std::move(*lida);
    return true;
}

std::optional<std::int64_t> PesquisaPreparadas::codigo(int linha) const {
    return codigoDaLinha(lista_, linha);
}

QString MarcacaoPreparadas::tabela() const {
    // An index outside the table array gives an empty name, which atualizaLista and adiciona take
    // as no type chosen.
    if (indiceTipo < 0 || indiceTipo >= kTabelasPreparadas) return {};
    return QString::fromLatin1(tabelasPreparadas()[indiceTipo].tabela);
}

bool MarcacaoPreparadas::atualizaLista() {
    const QString mes = codigoMesPreparado(indiceMes);
    const QString t = tabela();
    // With the month or type still open there is nothing to read. That counts as success, and the
    // list stays as it was.
    if (mes.isEmpty() || t.isEmpty()) return true;
    auto lida = std::make_shared<ListaReenvio>();
    if (!db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Leitura,
                             [lida, consulta = sql::listaPreparadas(t), mes](db::Connection& c) {
                                 *lida = leLista(c, consulta, {mes});
                             }))
        return false;
    lista_ = std::move(*lida);
    return true;
}

bool MarcacaoPreparadas::marca(const QString& tabela, std::int64_t codigo, const QString& codigoMes) {
    // The statement text is built before the work is handed over, so the lambda needs only its own
    // copies.
    return db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Escrita,
                               [texto = sql::marcaPreparada(tabela), codigoMes, codigo](db::Connection& c) {
                                   db::Transaction tx(c);
                                   // The month is bound first and the code second, matching the
                                   // parameter order of the statement.
                                   tx.execute(texto, {codigoMes, codigo});
                                   tx.commit();
                                   db::Execucao::concluiTrabalho();
                               });
}

bool MarcacaoPreparadas::desmarca(const QString& tabela, std::int64_t codigo) {
    return db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Escrita,
                               [texto = sql::desmarcaPreparada(tabela), codigo](db::Connection& c) {
                                   db::Transaction tx(c);
                                   // Only the code is bound: clearing a mark does not depend on
                                   // the chosen month.
                                   tx.execute(texto, {codigo});
                                   tx.commit();
                                   db::Execucao::concluiTrabalho();
                               });
}

MarcacaoPreparadas::Foco
MarcacaoPreparadas::adiciona(const std::function<std::optional<std::int64_t>(PesquisaPreparadas&)>& escolhe) {
    // The result tells the window which field to focus. Mes and Tipo name a missing choice; Nada
    // covers a finished run as well as a failed read or write.
    if (codigoMesPreparado(indiceMes).isEmpty()) {
        showMessage(QString(),
                    QStringLiteral("Selecione um Mês de Referência Antes de Adicionar um Registro!"),
                    DialogKind::Plain);
        return Foco::Mes;
    }
    if (tabela().isEmpty()) {
        showMessage(QString(),
                    QStringLiteral("Selecione um Tipo de Cadastro Antes de Adicionar um Registro!"),
                    DialogKind::Plain);
        return Foco::Tipo;
    }
    if (!atualizaLista()) return Foco::Nada;
    // tabela() cannot be empty here, as that case returned above; the constructor throws for a
    // table it does not accept.
    PesquisaPreparadas pesquisa(con_, tabela(), executor_);
    if (!pesquisa.localiza()) return Foco::Nada;
    if (escolhe) {
        // No code means the user picked nothing: no row is marked, but the list is still refreshed
        // below.
        if (const std::optional<std::int64_t> codigo = escolhe(pesquisa))
            if (!marca(tabela(), *codigo, codigoMesPreparado(indiceMes))) return Foco::Nada;
    }
    // The result is ignored on purpose of the flow: the mark is already committed, and a failed
    // read just keeps the earlier list.
    atualizaLista();
    return Foco::Nada;
}

void MarcacaoPreparadas::remove(int linhaAtual) {
    // There is no list until a read has succeeded, so there is no row to take a code from.
    if (!lista_) return;
    if (const std::optional<std::int64_t> codigo = codigoDaLinha(*lista_, linhaAtual)) {
        // The list is read again only when the write succeeded.
        if (desmarca(tabela(), *codigo)) atualizaLista();
    }
}

} // namespace voxa::monthly::reenvio
