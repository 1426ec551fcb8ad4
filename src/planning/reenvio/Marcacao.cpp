// The resend marks (see Marcacao.h).
#include "planning/reenvio/Marcacao.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "planning/reenvio/SqlReenvio.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::reenvio {

namespace {

// Lists the planning records marked for resending and sets or clears those marks, for one record
// or a whole table. Each cadastre type maps to a set of SQL statements plus its key width and
// whether it takes a status, so the marking code is shared by all types. Choosing a type loads its
// list; adding or removing asks the user through the caller's functions, runs one statement in its
// own transaction and then reads the list again. The keys kept with the list rows are the ones
// bound when a mark is removed.
struct Estatutos {
    QLatin1String lista;
    QLatin1String marcaUm, marcaTodos, desmarcaUm, desmarcaTodos;
    int colunasChave; // the key is the list's first columns
    bool temStatus;   // indicators carry no status
};

// The sets are static, so the returned reference stays valid after the call. A new type needs a
// case here and also in pergunta and colunas, since values without one end up as indicators.
const Estatutos& de(TipoMarcacao t) {
    static const Estatutos programas{sql::kProgramasMarcados,
                                     sql::kMarcaPrograma,
                                     sql::kMarcaProgramas,
                                     sql::kDesmarcaPrograma,
                                     sql::kDesmarcaProgramas,
                                     1,
                                     true};
    static const Estatutos acoes{sql::kAcoesMarcadas,
                                 sql::kMarcaAcao,
                                 sql::kMarcaAcoes,
                                 sql::kDesmarcaAcao,
                                 sql::kDesmarcaAcoes,
                                 1,
                                 true};
    // Legislation is identified by three columns together, so its list query must return those
    // three first.
    static const Estatutos legislacao{sql::kLegislacaoMarcada,
                                      sql::kMarcaLegislacao,
                                      sql::kMarcaLegislacoes,
                                      sql::kDesmarcaLegislacao,
                                      sql::kDesmarcaLegislacoes,
                                      3,
                                      true};
    static const Estatutos indicadores{sql::kIndicadoresMarcados,
                                       sql::kMarcaIndicador,
                                       sql::kMarcaIndicadores,
                                       sql::kDesmarcaIndicador,
                                       sql::kDesmarcaIndicadores,
                                       1,
                                       false};
    switch (t) {
    case TipoMarcacao::Programas:
        return programas;
    case TipoMarcacao::Acoes:
        return acoes;
    case TipoMarcacao::Legislacao:
        return legislacao;
    case TipoMarcacao::Indicadores:
        break;
    }
    return indicadores;
}

// The indicator question names no status because indicator marks carry none.
QString pergunta(TipoMarcacao t, StatusReenvio s) {
    switch (t) {
    case TipoMarcacao::Programas:
        return u"Deseja adicionar todo o cadastro de Programas com o status "_s + textoStatus(s) + u"?"_s;
    case TipoMarcacao::Acoes:
        return u"Deseja adicionar todo o cadastro de Ações com o status "_s + textoStatus(s) + u"?"_s;
    case TipoMarcacao::Legislacao:
        return u"Deseja adicionar todo o cadastro de Legislação com o status "_s + textoStatus(s) + u"?"_s;
    case TipoMarcacao::Indicadores:
        break;
    }
    return u"Deseja adicionar todo o cadastro de Indicadores?"_s;
}

// Only values typed as Date get the day-first format; NULL becomes an empty cell.
QString texto(const db::Value& v) {
    if (v.isNull()) return {};
    if (v.type() == db::Value::Type::Date) return v.toDate().toString(u"dd/MM/yyyy"_s);
    return v.toString();
}

// Only the first key column is tested, so a legislation key with a number but a blank year still
// counts as filled.
bool chaveEmBranco(const ChaveReenvio& chave) {
    return chave.empty() || chave.front().isNull() || chave.front().toString().trimmed().isEmpty();
}

// The work of one statement in its own transaction, which stands once
// committed; it owns what it uses.
std::function<void(db::Connection&)> instrucaoMarcacao(QString texto, std::vector<db::Value> parametros) {
    // Text and parameters are moved into the closure, so it does not depend on the caller's
    // variables. Database errors are not caught here: they leave before concluiTrabalho, which is
    // reached only after the commit.
    return [texto = std::move(texto), parametros = std::move(parametros)](db::Connection& con) {
        db::Transaction tx(con);
        tx.execute(texto, parametros);
        tx.commit();
        db::Execucao::concluiTrabalho();
    };
}

} // namespace

QStringList itensTipoMarcacao() {
    return {u"CADASTRO DE PROGRAMAS"_s, u"CADASTRO DE AÇÕES"_s, u"CADASTRO DE LEGISLAÇÃO"_s,
            u"CADASTRO DE INDICADORES"_s};
}

QString codigoStatus(StatusReenvio s) {
    return s == StatusReenvio::Inclusao ? u"I"_s : u"A"_s;
}

QString textoStatus(StatusReenvio s) {
    return s == StatusReenvio::Inclusao ? u"INCLUSÃO"_s : u"ALTERAÇÃO"_s;
}

QString textoQuantidade(int registros) {
    if (registros == 0) return u"Nenhum Registro Selecionado pra Reenvio"_s;
    if (registros == 1) return u"1 Registro Selecionado para Reenvio"_s;
    return QString::number(registros) + u" Registros Selecionados para Reenvio"_s;
}

CadPlanej::CadPlanej(db::Connection& conexao)
    : con_(conexao) {}

// The old list and bar text are cleared before the read, so a failed read leaves an empty list
// instead of rows of the previous type, whose keys would not fit the new type's statements.
void CadPlanej::escolheTipo(std::optional<TipoMarcacao> tipo) {
    tipo_ = tipo;
    lista_.clear();
    textoBarra_.clear();
    status_ = StatusReenvio::Inclusao;
    reabre();
}

// The names are matched to the values by position, so their order must follow the columns of the
// type's list query.
QStringList CadPlanej::colunas() const {
    if (!tipo_) return {};
    switch (*tipo_) {
    case TipoMarcacao::Programas:
        return {u"PROGRAMA"_s, u"NOME"_s, u"STATUS"_s};
    case TipoMarcacao::Acoes:
        return {u"PROJATIV"_s, u"NOME"_s, u"STATUS"_s};
    case TipoMarcacao::Legislacao:
        return {u"LEGISLACAO"_s, u"ANO"_s, u"TIPO"_s, u"DTPUBL"_s, u"DTVIGE"_s, u"STATUS"_s};
    case TipoMarcacao::Indicadores:
        break;
    }
    return {u"CODMETA"_s, u"PROGRAMA"_s, u"DESCRICAO"_s, u"UNIDADE"_s};
}

// Without a type there is nothing to read and the call counts as a success. Otherwise list and bar
// text change together, only after the whole result was read.
bool CadPlanej::reabre() {
    if (!tipo_) return true;
    auto novas = std::make_shared<std::vector<LinhaReenvio>>();
    // The query text and key width are copied into the work, which therefore does not read tipo_
    // while it runs.
    if (!db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Leitura,
                             [novas, consulta = QString(de(*tipo_).lista),
                              chaves = de(*tipo_).colunasChave](db::Connection& con) {
                                 db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                                 db::Statement st(tx, consulta);
                                 for (auto r = st.query(); r.next();) {
                                     LinhaReenvio l;
                                     for (int c = 0; c < r.columnCount(); ++c) {
                                         const db::Value v = r.value(c);
                                         l.valores << texto(v);
                                         // The key keeps the database values, not the display
                                         // text, so they can be bound again unchanged. With a
                                         // width of 3, columns 0 to 2 go into it.
                                         if (c < chaves) l.chave.push_back(v);
                                     }
                                     novas->push_back(std::move(l));
                                 }
                             }))
        return false;
    lista_ = std::move(*novas);
    textoBarra_ = textoQuantidade(static_cast<int>(lista_.size()));
    return true;
}

bool CadPlanej::adiciona(bool todos,
                         const std::function<std::optional<ChaveReenvio>(TipoMarcacao)>& escolhe) {
    if (!tipo_) {
        showWarning(u"Selecione um Tipo de Cadastro antes de adicionar um registro!"_s);
        return false;
    }
    if (todos) {
        if (!askYesNo(pergunta(*tipo_, status_), u"Atenção"_s)) return false;
        if (!marcaTodos(*tipo_)) return false;
    } else {
        // A missing picker function is treated like a cancelled choice.
        const std::optional<ChaveReenvio> chave = escolhe ? escolhe(*tipo_) : std::nullopt;
        if (!chave) return false;
        if (!marca(*tipo_, *chave)) return false;
    }
    // The result of the reload is ignored on purpose of the return value: true reports that the
    // mark was made, even if the list could not be refreshed.
    reabre();
    return true;
}

bool CadPlanej::remove(int atual, const std::function<Remocao()>& pergunta) {
    if (!tipo_) {
        showWarning(u"Selecione um Tipo de Cadastro antes de remover um registro!"_s);
        return false;
    }
    // Here pergunta is the caller's function, which hides the helper of the same name. When it is
    // empty, the answer counts as Cancelar.
    const Remocao r = pergunta ? pergunta() : Remocao::Cancelar;
    if (r == Remocao::Cancelar) return false;
    // Nothing is removed while the list has no current record with a key.
    if (atual < 0 || atual >= static_cast<int>(lista_.size()) || chaveEmBranco(lista_[atual].chave))
        return false;
    // Removing all marks also needs a valid current row, because the test above applies to both
    // answers.
    if (!(r == Remocao::Selecao ? desmarca(*tipo_, lista_[atual].chave) : desmarcaTodos(*tipo_)))
        return false;
    reabre();
    return true;
}

// The status comes first, then the key in column order. A law marked as INCLUSÃO binds "I",
// number, year and kind; an indicator binds just its CODMETA.
bool CadPlanej::marca(TipoMarcacao tipo, const ChaveReenvio& chave) {
    std::vector<db::Value> p;
    if (de(tipo).temStatus) p.emplace_back(codigoStatus(status_));
    p.insert(p.end(), chave.begin(), chave.end());
    return db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Escrita,
                               instrucaoMarcacao(de(tipo).marcaUm, std::move(p)));
}

// The status is the only parameter, and for indicators the list is empty.
bool CadPlanej::marcaTodos(TipoMarcacao tipo) {
    std::vector<db::Value> p;
    if (de(tipo).temStatus) p.emplace_back(codigoStatus(status_));
    return db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Escrita,
                               instrucaoMarcacao(de(tipo).marcaTodos, std::move(p)));
}

// Clearing binds the key alone, for types with a status too.
bool CadPlanej::desmarca(TipoMarcacao tipo, const ChaveReenvio& chave) {
    return db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Escrita,
                               instrucaoMarcacao(de(tipo).desmarcaUm, chave));
}

bool CadPlanej::desmarcaTodos(TipoMarcacao tipo) {
    return db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Escrita,
                               instrucaoMarcacao(de(tipo).desmarcaTodos, {}));
}

} // namespace voxa::planning::reenvio
