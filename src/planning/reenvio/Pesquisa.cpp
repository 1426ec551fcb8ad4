// The pickers of the marking window (see Pesquisa.h).
#include "planning/reenvio/Pesquisa.h"

#include "planning/reenvio/SqlReenvio.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::reenvio {

// Searches programmes, actions or indicators so that a record can be picked for marking. A search
// text and a field choice become an optional WHERE clause with bound values, the type selects the
// query, and the rows read replace the previous result only if the read succeeded. Each row keeps
// its first column as the key that identifies the record.
Pesquisa::Pesquisa(db::Connection& conexao, TipoPesquisa tipo)
    : con_(conexao)
    , tipo_(tipo) {}

QStringList Pesquisa::colunas() const {
    switch (tipo_) {
    case TipoPesquisa::Programas:
        return {u"PROGRAMA"_s, u"NOME"_s};
    case TipoPesquisa::Acoes:
        return {u"PROJATIV"_s, u"NOME"_s};
    case TipoPesquisa::Indicadores:
        break;
    }
    return {u"CODMETA"_s, u"CODAUDESP"_s, u"PROGRAMA"_s, u"DESCRICAO"_s, u"UNIDADE"_s};
}

// An empty text adds no condition, so this lists everything the type's query returns; the field
// passed is then irrelevant.
bool Pesquisa::lista() {
    return pesquisa({}, CampoPesquisa::Codigo);
}

bool Pesquisa::pesquisa(const QString& texto, CampoPesquisa campo) {
    // Outer spaces are dropped: " 12 " searches for "12", and a text of spaces lists all rows.
    const QString t = texto.trimmed();
    const bool porCodigo = campo == CampoPesquisa::Codigo;
    QString where;
    std::vector<db::Value> p;
    if (!t.isEmpty()) {
        // A description is searched as a part of the text; a code as the whole.
        QLatin1String coluna;
        switch (tipo_) {
        case TipoPesquisa::Programas:
            coluna = porCodigo ? sql::kCodigoPrograma : sql::kNomePrograma;
            break;
        case TipoPesquisa::Acoes:
            coluna = porCodigo ? sql::kCodigoAcao : sql::kNomeAcao;
            break;
        case TipoPesquisa::Indicadores:
            // For indicators the code search compares the programme, not CODMETA, so one code can
            // match several indicators.
            coluna = porCodigo ? sql::kProgramaDoIndicador : sql::kDescricaoIndicador;
            break;
        }
        // The column name comes from fixed constants, while the typed text travels in f.valores
        // and is bound later. Clause and values must stay in the same order.
        const FiltroSql f = porCodigo ? FILTRO_IGUAL(coluna, t) : FILTRO_PARTE(coluna, t);
        where = sql::onde(f);
        for (const QVariant& v : f.valores)
            p.push_back(db::Value::fromVariant(v));
    }
    switch (tipo_) {
    case TipoPesquisa::Programas:
        return abre(sql::pesquisaProgramas(where), p);
    case TipoPesquisa::Acoes:
        return abre(sql::pesquisaAcoes(where), p);
    case TipoPesquisa::Indicadores:
        return abre(sql::pesquisaIndicadores(where), p);
    }
    return false;
}

bool Pesquisa::abre(const QString& texto, const std::vector<db::Value>& parametros) {
    auto novas = std::make_shared<std::vector<LinhaReenvio>>();
    if (!db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Leitura,
                             [novas, texto, parametros](db::Connection& con) {
                                 db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                                 db::Statement st(tx, texto);
                                 st.bindAll(parametros);
                                 for (auto r = st.query(); r.next();) {
                                     LinhaReenvio l;
                                     for (int c = 0; c < r.columnCount(); ++c)
                                         l.valores << (r.isNull(c) ? QString() : r.toString(c));
                                     // The key is one value, so column 0 of each query must be the
                                     // identifying code.
                                     l.chave.push_back(r.value(0));
                                     novas->push_back(std::move(l));
                                 }
                             }))
        return false;
    linhas_ = std::move(*novas);
    return true;
}

} // namespace voxa::planning::reenvio
