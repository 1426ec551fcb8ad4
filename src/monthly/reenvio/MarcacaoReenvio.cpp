// The marking of monthly cadastres for resend.
#include "monthly/reenvio/MarcacaoReenvio.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "monthly/reenvio/SqlReenvio.h"

#include <memory>

namespace voxa::monthly::reenvio {
namespace {

void mensagem(const QString& texto) {
    showMessage(QString(), texto, DialogKind::Plain);
}

// Reads inside the caller's transaction and fetches the rows in full, so nothing in the answer
// depends on the statement once it closes. The column names travel with the rows because
// chaveDaLinha finds key values by name.
ListaReenvio leLista(db::Transaction& tx, const QString& texto, const std::vector<db::Value>& p) {
    db::Statement st(tx, texto);
    st.bindAll(p);
    db::ResultSet rs = st.query();
    ListaReenvio l;
    l.colunas = rs.columnNames();
    l.linhas = rs.fetchAll();
    return l;
}

} // namespace

// Nenhum gives an empty text, which marcaUm and marcaTodos would bind as it is; adiciona refuses
// that status before it calls either.
QString statusGravado(StatusReenvio s) {
    switch (s) {
    case StatusReenvio::Inclusao:
        return QStringLiteral("INCLUSAO");
    case StatusReenvio::Alteracao:
        return QStringLiteral("ALTERACAO");
    case StatusReenvio::Nenhum:
        break;
    }
    return {};
}

QString statusMostrado(StatusReenvio s) {
    switch (s) {
    case StatusReenvio::Inclusao:
        return QStringLiteral("INCLUSÃO");
    case StatusReenvio::Alteracao:
        return QStringLiteral("ALTERAÇÃO");
    case StatusReenvio::Nenhum:
        break;
    }
    return {};
}

QString textoStatus(qsizetype registros) {
    if (registros == 0) return QStringLiteral("Nenhum Registro Selecionado pra Reenvio");
    if (registros == 1) return QStringLiteral("1 Registro Selecionado para Reenvio");
    return QString::number(registros) + QStringLiteral(" Registros Selecionados para Reenvio");
}

// The database work of this class passes through here. The work must use the connection it is
// handed, not con_, because the executor may run it elsewhere.
bool MarcacaoReenvio::executa(db::TipoDeTrabalho tipoDeTrabalho,
                              const std::function<void(db::Connection&)>& trabalho) {
    return db::executaTrabalho(executor_, con_, tipoDeTrabalho, trabalho);
}

bool MarcacaoReenvio::atualizaLista() {
    // A missing choice closes the list and counts as success; a failed read further down answers
    // false and keeps the old rows.
    if (tipo < 0 || tipo >= kTiposReenvio || mes < 1 || mes > 12) {
        lista_.reset();
        return true;
    }
    // The work owns what it uses: it may outlive this call on a worker.
    auto lida = std::make_shared<ListaReenvio>();
    if (!executa(db::TipoDeTrabalho::Leitura,
                 [lida, texto = sql::lista(tiposReenvio()[tipo]), m = mes](db::Connection& con) {
                     db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                     *lida = leLista(tx, texto, {m});
                     tx.commit();
                 }))
        return false;
    lista_ = std::move(*lida);
    return true;
}

// The key columns come from the current tipo and the rows from the last read, so the list must be
// refreshed after tipo changes. A missing column, or a null or blank value, discards the whole
// key: with two key columns and the second blank the answer is empty, not a key of one value that
// would no longer fit the statement's parameters.
ChaveReenvio MarcacaoReenvio::chaveDaLinha(int linha) const {
    if (!lista_ || tipo < 0 || linha < 0 || linha >= static_cast<int>(lista_->linhas.size())) return {};
    ChaveReenvio chave;
    for (const QString& c : tiposReenvio()[tipo].chaveLista) {
        const int i = lista_->coluna(c);
        if (i < 0) return {};
        const db::Value& v = lista_->linhas[linha][i];
        if (v.isNull() || v.toString().trimmed().isEmpty()) return {};
        chave.push_back(v);
    }
    return chave;
}

bool MarcacaoReenvio::marcaUm(const TipoReenvio& t, const ChaveReenvio& chave) {
    // The order must follow the parameters of sql::marcaUm: month, status, then the key. Month 3,
    // Inclusao and key 7 bind as 3, "INCLUSAO", 7.
    std::vector<db::Value> p{mes, statusGravado(status)};
    p.insert(p.end(), chave.begin(), chave.end());
    return executa(db::TipoDeTrabalho::Escrita, [p, texto = sql::marcaUm(t)](db::Connection& con) {
        db::Transaction tx(con);
        tx.execute(texto, p);
        tx.commit();
        // Stands after the commit, so an exception from the update or the commit skips it; the
        // other writes keep the same order.
        db::Execucao::concluiTrabalho();
    });
}

std::optional<MarcacaoReenvio::ResultadoTodos> MarcacaoReenvio::marcaTodos(const TipoReenvio& t) {
    auto r = std::make_shared<ResultadoTodos>();
    if (!executa(db::TipoDeTrabalho::Escrita,
                 [r, conta = sql::contaOutrosMeses(t), marca = sql::marcaTodos(t), m = mes,
                  s = statusGravado(status)](db::Connection& con) {
                     db::Transaction tx(con);
                     // Both statements run in one transaction, the count first, so deOutroMes
                     // describes the marks as they stood before this update. The update takes the
                     // month twice, around the status.
                     r->deOutroMes = tx.scalar(conta, {m}).toInt64();
                     r->marcados = tx.execute(marca, {m, s, m});
                     tx.commit();
                     db::Execucao::concluiTrabalho();
                 }))
        return std::nullopt;
    return *r;
}

bool MarcacaoReenvio::desmarcaUm(const TipoReenvio& t, const ChaveReenvio& chave) {
    return executa(db::TipoDeTrabalho::Escrita, [texto = sql::desmarcaUm(t), chave](db::Connection& con) {
        db::Transaction tx(con);
        tx.execute(texto, chave);
        tx.commit();
        db::Execucao::concluiTrabalho();
    });
}

bool MarcacaoReenvio::desmarcaMes(const TipoReenvio& t) {
    return executa(db::TipoDeTrabalho::Escrita, [texto = sql::desmarcaMes(t), m = mes](db::Connection& con) {
        db::Transaction tx(con);
        tx.execute(texto, {m});
        tx.commit();
        db::Execucao::concluiTrabalho();
    });
}

// The first check that fails decides both the message and the focus: with mes 0 and tipo -1 the
// user hears about the month alone. The tipo check must also stay ahead of the index into
// tiposReenvio().
MarcacaoReenvio::Foco MarcacaoReenvio::adiciona(const std::function<std::optional<ChaveReenvio>()>& escolhe) {
    if (mes < 1 || mes > 12) {
        mensagem(QStringLiteral("Selecione um Mês de Referência antes de adicionar um registro!"));
        return Foco::Mes;
    }
    if (tipo < 0 || tipo >= kTiposReenvio) {
        mensagem(QStringLiteral("Selecione um Tipo de Cadastro antes de adicionar um registro!"));
        return Foco::Tipo;
    }
    if (status == StatusReenvio::Nenhum) {
        mensagem(QStringLiteral("Selecione o Status do Reenvio antes de adicionar um registro!"));
        return Foco::Status;
    }
    const TipoReenvio& t = tiposReenvio()[tipo];
    if (adicionaTodos) {
        if (!askYesNo(QString::fromUtf8(t.perguntaTodos) + statusMostrado(status) + QLatin1Char('?')))
            return Foco::Nada;
        const std::optional<ResultadoTodos> feito = marcaTodos(t);
        if (!feito) return Foco::Nada;
        const ResultadoTodos& r = *feito;
        // A mark of another month is kept; the user is told how many.
        if (r.deOutroMes == 1)
            mensagem(
                QStringLiteral("1 registro já marcado para reenvio em outro mês foi mantido naquele mês."));
        else if (r.deOutroMes > 1)
            mensagem(
                QString::number(r.deOutroMes) +
                QStringLiteral(
                    " registros já marcados para reenvio em outros meses foram mantidos naqueles meses."));
    } else if (escolhe) {
        // The key must have as many values as t.chave, or what follows month and status would not
        // match the statement's parameters. An unusable key still ends in a refresh; a failed mark
        // does not.
        const std::optional<ChaveReenvio> chave = escolhe();
        // Nothing chosen (or a key without value) changes nothing.
        const bool vazia = !chave || chave->size() != static_cast<size_t>(t.chave.size()) ||
                           std::any_of(chave->begin(), chave->end(), [](const db::Value& v) {
                               return v.isNull() || v.toString().trimmed().isEmpty();
                           });
        if (!vazia && !marcaUm(t, *chave)) return Foco::Nada;
    }
    atualizaLista();
    return Foco::Nada;
}

// The type is checked before the box's answer, so without a type even Cancelar brings the message.
// The month is not checked: an open list was read for a valid one. desmarcaMes uses the current
// mes, though, so the list must be refreshed whenever mes changes.
MarcacaoReenvio::Foco MarcacaoReenvio::remove(EscolhaRemocao escolha, int linhaAtual) {
    if (tipo < 0 || tipo >= kTiposReenvio) {
        mensagem(QStringLiteral("Selecione um Tipo de Cadastro Antes de Adicionar um Registro!"));
        return Foco::Tipo;
    }
    if (escolha == EscolhaRemocao::Cancelar) return Foco::Nada;
    // Without an open list, or with an empty one, there is nothing to remove.
    if (!lista_ || lista_->linhas.empty()) return Foco::Nada;
    const TipoReenvio& t = tiposReenvio()[tipo];
    if (escolha == EscolhaRemocao::RemoverTodos) {
        if (!desmarcaMes(t)) return Foco::Nada;
    } else {
        // A linhaAtual of -1, or a row with an incomplete key, gives an empty key and changes
        // nothing.
        const ChaveReenvio chave = chaveDaLinha(linhaAtual);
        if (chave.empty()) return Foco::Nada;
        if (!desmarcaUm(t, chave)) return Foco::Nada;
    }
    atualizaLista();
    return Foco::Nada;
}

} // namespace voxa::monthly::reenvio
