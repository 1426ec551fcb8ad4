// The resend marks of staged cadastre rows.
#include "monthly/reenvio/MarcacaoPreparadas.h"

#include "core/base/Dialogs.h"
#include "monthly/reenvio/SqlReenvio.h"
#include "monthly/reenvio/TiposReenvio.h"

namespace voxa::monthly::reenvio {
namespace {

ListaReenvio leLista(db::Connection& con, const QString& texto, const std::vector<db::Value>& p) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, texto);
    st.bindAll(p);
    db::ResultSet rs = st.query();
    ListaReenvio l;
    l.colunas = rs.columnNames();
    l.linhas = rs.fetchAll();
    tx.commit();
    return l;
}

std::optional<std::int64_t> codigoDaLinha(const ListaReenvio& l, int linha) {
    const int c = l.coluna(QStringLiteral("CODIGO"));
    if (c < 0 || linha < 0 || linha >= static_cast<int>(l.linhas.size()) || l.linhas[linha][c].isNull())
        return std::nullopt;
    return l.linhas[linha][c].toInt64();
}

} // namespace

QString codigoMesPreparado(int indiceMes) {
    if (indiceMes < 0 || indiceMes > 12) return {};
    return QStringLiteral("%1").arg(indiceMes + 1, 2, 10, QLatin1Char('0'));
}

PesquisaPreparadas::PesquisaPreparadas(db::Connection& con, const QString& tabela)
    : con_(con)
    , tabela_(tabela) {
    if (!tabelaPreparadaValida(tabela_)) throw std::invalid_argument("staging table");
    colunas_ << QString();
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::colunasPreparadas());
    st.bindAll({tabela_});
    for (db::ResultSet rs = st.query(); rs.next();)
        colunas_ << rs.toString(0).trimmed();
    tx.commit();
}

void PesquisaPreparadas::localiza(const QString& coluna, const QString& texto) {
    // Only a name of the catalogue's list reaches the statement's text.
    if (!coluna.isEmpty() && colunas_.contains(coluna) && !texto.trimmed().isEmpty())
        lista_ = leLista(con_, sql::pesquisaPreparadas(tabela_, coluna),
                         {QLatin1Char('%') + texto + QLatin1Char('%')});
    else
        lista_ = leLista(con_, sql::pesquisaPreparadas(tabela_), {});
}

std::optional<std::int64_t> PesquisaPreparadas::codigo(int linha) const {
    return codigoDaLinha(lista_, linha);
}

QString MarcacaoPreparadas::tabela() const {
    if (indiceTipo < 0 || indiceTipo >= kTabelasPreparadas) return {};
    return QString::fromLatin1(tabelasPreparadas()[indiceTipo].tabela);
}

void MarcacaoPreparadas::atualizaLista() {
    const QString mes = codigoMesPreparado(indiceMes);
    const QString t = tabela();
    if (mes.isEmpty() || t.isEmpty()) return;
    lista_ = leLista(con_, sql::listaPreparadas(t), {mes});
}

void MarcacaoPreparadas::marca(const QString& tabela, std::int64_t codigo, const QString& codigoMes) {
    db::Transaction tx(con_);
    tx.execute(sql::marcaPreparada(tabela), {codigoMes, codigo});
    tx.commit();
}

void MarcacaoPreparadas::desmarca(const QString& tabela, std::int64_t codigo) {
    db::Transaction tx(con_);
    tx.execute(sql::desmarcaPreparada(tabela), {codigo});
    tx.commit();
}

MarcacaoPreparadas::Foco
MarcacaoPreparadas::adiciona(const std::function<std::optional<std::int64_t>(PesquisaPreparadas&)>& escolhe) {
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
    atualizaLista();
    PesquisaPreparadas pesquisa(con_, tabela());
    pesquisa.localiza();
    if (escolhe) {
        if (const std::optional<std::int64_t> codigo = escolhe(pesquisa))
            marca(tabela(), *codigo, codigoMesPreparado(indiceMes));
    }
    atualizaLista();
    return Foco::Nada;
}

void MarcacaoPreparadas::remove(int linhaAtual) {
    if (!lista_) return;
    if (const std::optional<std::int64_t> codigo = codigoDaLinha(*lista_, linhaAtual)) {
        desmarca(tabela(), *codigo);
        atualizaLista();
    }
}

} // namespace voxa::monthly::reenvio
