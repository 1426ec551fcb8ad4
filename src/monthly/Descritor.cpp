// The steps of a monthly run around the parts: the joint-package checks of
// the other entities' deliveries, the recording of DESCRITOR rows (the
// month's earlier rows replaced with the new record), the steps that wrap
// each part and the month-13 closing-detail check.
#include "monthly/DmMensais.h"

#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"
#include "core/session/ArquivosPendentes.h"
#include "core/session/EscopoEntidades.h"
#include "core/session/TDM.h"
#include "core/writer/Numeros.h"
#include "core/writer/SalvaArquivoXml.h"
#include "generation/AvisosExecucao.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/Interno.h"
#include "monthly/Sql.h"

#include <QFileInfo>
#include <QSet>
#include <utility>

namespace voxa::monthly {

namespace {

// Cleans up after a part, however it ends: disconnects the PCASP database
// (the part may have loaded the classification look-ups through it) and,
// given the module, closes those look-ups.
class DepoisDaParte {
public:
    explicit DepoisDaParte(TdmMensais* m = nullptr)
        : m_(m) {}
    DepoisDaParte(const DepoisDaParte&) = delete;
    DepoisDaParte& operator=(const DepoisDaParte&) = delete;
    ~DepoisDaParte() {
        if (DM && DM->ConexaoPCASP.isOpen()) DM->ConexaoPCASP.close();
        if (m_) m_->fechaClassificacoes();
    }

private:
    TdmMensais* m_;
};

// The month and entity a run delivers, as its notices name them: "Junho/2024 da entidade 1".
QString referenciaDoMes(const ContextoExecucao& ctx) {
    return ctx.mesTexto + QLatin1Char('/') + QString::number(ctx.exercicio) +
           QStringLiteral(" da entidade ") + QString::number(ctx.entidade());
}

// What the commit that keeps the staging of the kinds `tipos` (a month not
// recorded, whose files of those kinds go in place after it) records, for
// the box of a run whose commit went out and never answered: that staging
// (the reconciliation's with its accounts' sent marks), never their files.
db::GravacaoDescrita gravacaoDoEstagioMantido(const ContextoExecucao& ctx, const QSet<QString>& tipos) {
    QStringList itens;
    for (const DescricaoParte& d : registroPartes())
        if (tipos.contains(d.tipoTexto())) itens << d.itemTexto();
    const bool um = itens.size() < 2;
    const QString nomes =
        um ? itens.join(QString())
           : itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + itens.last();
    QString depois = um ? QStringLiteral("O arquivo desse item não foi colocado na pasta")
                        : QStringLiteral("Os arquivos desses itens não foram colocados na pasta");
    if (tipos.contains(descricaoParte(Parte::Conciliacao).tipoTexto()))
        depois +=
            QStringLiteral(". Se a gravação foi feita, contas da conciliação bancária do mês podem constar "
                           "como enviadas: desbloqueie-as nas contas escolhidas da conciliação antes de "
                           "gerar o mês novamente.");
    else
        depois += QStringLiteral("; gere o mês novamente.");
    return {(um ? QStringLiteral("os dados preparados para o item ")
                : QStringLiteral("os dados preparados para os itens ")) +
                nomes + QStringLiteral(" de ") + referenciaDoMes(ctx),
            depois};
}

} // namespace

std::vector<int> TdmMensais::entidadesDoRegistro() {
    return contexto().escopo.grupo;
}

void TdmMensais::notaEntregaAnterior(const QString& tipo) {
    if (!entrega_) return;
    db::Transaction tx(conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement existe(tx, sql::kContaDescritor);
    for (int e : entidadesDoRegistro()) {
        existe.bindAll({e, MM(), Ano, tipo});
        auto rs = existe.query();
        if (rs.next() && rs.toInt(0) > 0) {
            relato_->entregaAnterior(tipo);
            return;
        }
    }
}

bool TdmMensais::parteComRegistro() const {
    return entrega_ && relato_->comEntregaAnterior(entrega_->tipoEmExecucao);
}

void TdmMensais::insereDescritores(db::Transaction& tx) {
    // One row per ticked part, in the order of the check-list, for each
    // entity the run records. The month's earlier rows of the kind go here,
    // with the new record: until a delivery commits they stand, whatever
    // ends the run.
    std::vector<QString> tipos;
    for (const DescricaoParte& d : registroPartes())
        if (contexto().marcada(d.parte)) tipos.push_back(d.tipoTexto());
    const std::vector<int> entidades = entidadesDoRegistro();
    db::Statement remove(tx, sql::kRemoveDescritor);
    db::Statement insere(tx, sql::kInsereDescritor);
    for (const QString& tipo : tipos)
        for (int e : entidades) {
            const std::vector<db::Value> chave{e, MM(), Ano, tipo};
            remove.bindAll(chave);
            remove.execute();
            insere.bindAll(chave);
            insere.execute();
        }
}

void TdmMensais::naEntrega(const std::function<void(db::Transaction&)>& passo, Copia copia) {
    if (!entrega_) {
        db::Transaction tx(conexao());
        passo(tx);
        tx.commit();
        return;
    }
    Entrega& e = *entrega_;
    // The part's kind now holds work: its files stand or go with it.
    const auto tipo = e.tiposRetidos.find(e.tipoEmExecucao);
    if (tipo == e.tiposRetidos.end())
        e.tiposRetidos.insert(e.tipoEmExecucao, bool(copia));
    else if (!copia)
        *tipo = false;
    if (!e.transacao) e.transacao = std::make_unique<db::Transaction>(conexao());
    db::Transaction& tx = *e.transacao;
    // A step that fails goes alone: the savepoint takes back its work and
    // keeps the earlier steps'. When even that cannot be done (the run was
    // cancelled), the whole transaction goes.
    tx.execute(sql::kPontoDoPasso);
    try {
        passo(tx);
        tx.execute(sql::kLiberaPasso);
    } catch (...) {
        try {
            tx.execute(sql::kDesfazPasso);
        } catch (...) {
            perdeEntrega();
        }
        throw;
    }
    e.retidos.push_back({e.tipoEmExecucao, std::move(copia)});
}

void TdmMensais::leNaEntrega(const std::function<void(db::Transaction&)>& le,
                             db::TransactionOptions semEntrega) {
    if (entrega_ && entrega_->transacao) {
        le(*entrega_->transacao);
        return;
    }
    db::Transaction tx(conexao(), semEntrega);
    le(tx);
}

void TdmMensais::descartaEntrega() {
    if (!entrega_) return;
    entrega_->retidos.clear();
    entrega_->transacao.reset();
}

void TdmMensais::perdeEntrega() {
    Entrega& e = *entrega_;
    for (const Retido& r : e.retidos)
        e.perdidos.insert(r.tipo);
    if (!e.tipoEmExecucao.isEmpty()) e.perdidos.insert(e.tipoEmExecucao);
    e.retidos.clear();
    e.transacao.reset();
}

void TdmMensais::encerraSemRegistro(AdiaRenomeacoes& arquivos) {
    if (!entrega_) return;
    Entrega& e = *entrega_;
    // The month is not recorded: a kind whose month holds a record keeps
    // that record's files, staging and marks as they were, whatever ended
    // the run. Work that stands only with the record goes with its files,
    // as does work the run can no longer commit: lost with its transaction
    // or rolled back with a refused record, and, after a cancel, when
    // nothing more can be committed, all the work the run held. The rest of
    // a month never delivered stands with its files: the contas correntes
    // and the reconciliation with the staging they were made from, the
    // balancete and the funds, which held nothing for the record, as they
    // were written.
    const bool cancelada = CANCELA();
    QSet<QString> saem = e.perdidos;
    saem.unite(relato_->tiposComEntregaAnterior());
    for (auto it = e.tiposRetidos.cbegin(); it != e.tiposRetidos.cend(); ++it)
        if (cancelada || !it.value()) saem.insert(it.key());
    try {
        mantemRetidos(saem);
    } catch (const std::exception& erro) {
        // The work that was to stay could not be committed: its files go
        // too. A commit the cancel refused is the cancel, told by its box;
        // one that lost its connection on the way may hold, and the lost
        // connection ends the run with what it held.
        const auto* falha = dynamic_cast<const db::FbError*>(&erro);
        if (falha && falha->confirmacaoIncerta() && conexaoPerdida())
            relato_->gravacaoIncerta(mensagemDe(erro));
        else if (!CANCELA())
            adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagemDe(erro));
        for (auto it = e.tiposRetidos.cbegin(); it != e.tiposRetidos.cend(); ++it)
            saem.insert(it.key());
    }
    descartaEntrega();

    // A partial contas-correntes file is never recorded: it is written
    // whatever the month holds, while the staging it was made from goes
    // where the month's record keeps the delivered one. A partial run that
    // wrote no file (refused by its own check) has none to tell of.
    const QString corrente = descricaoParte(Parte::ContaCorrente).tipoTexto();
    bool parcial = false;
    if (contasCorrentesParcial())
        for (const AdiaRenomeacoes::Arquivo& a : arquivos.arquivos())
            if (!a.temporario.isEmpty() && e.tipoDoArquivo.value(a.destino) == corrente) parcial = true;
    const bool parcialSemEstagio = !cancelada && parcial && relato_->comEntregaAnterior(corrente);
    QSet<QString> vao;
    QStringList retidos;
    for (const AdiaRenomeacoes::Arquivo& a : arquivos.arquivos()) {
        const auto tipo = e.tipoDoArquivo.constFind(a.destino);
        if (tipo == e.tipoDoArquivo.cend() || !saem.contains(*tipo)) continue;
        const bool escrito = !a.temporario.isEmpty();
        if (parcialSemEstagio && escrito && *tipo == corrente) continue;
        vao.insert(a.destino);
        // A held removal leaves the file as it was: nothing to tell.
        if (!escrito) continue;
        retidos << a.destino;
    }
    arquivos.descarta([&vao](const QString& destino) { return vao.contains(destino); });

    // Each file withheld, with its reason: the run's end shows its rows as
    // not generated and (unless the cancel, told by its own box, withheld
    // it) names it in one line.
    using Motivo = RelatoDaExecucao::Motivo;
    const bool erros = !MemoVazio();
    const Motivo motivo = registroIniciado_  ? Motivo::RegistroRecusado
                          : erros && parcial ? Motivo::ErrosEParcial
                          : parcial          ? Motivo::Parcial
                                             : Motivo::Erros;
    for (const QString& destino : std::as_const(retidos))
        relato_->retido(destino, motivo);
}

void TdmMensais::mantemRetidos(const QSet<QString>& saem) {
    Entrega& e = *entrega_;
    if (!e.transacao) return;
    std::vector<const Retido*> ficam;
    QSet<QString> tiposQueFicam;
    bool todos = true;
    for (const Retido& r : e.retidos) {
        if (r.copia && !saem.contains(r.tipo)) {
            ficam.push_back(&r);
            tiposQueFicam.insert(r.tipo);
        } else
            todos = false;
    }
    if (ficam.empty()) return;
    const db::GravacaoDescrita gravacao = gravacaoDoEstagioMantido(contexto(), tiposQueFicam);
    pontoDeTeste("estagio-antes-do-commit");
    if (todos) {
        e.transacao->descreveGravacao(gravacao);
        e.transacao->commit();
        e.transacao.reset();
        return;
    }
    // Work held before what stays must go: what stays is read out of the
    // transaction and written again in a new one once it is rolled back.
    std::vector<Refaz> refaz;
    for (const Retido* r : ficam)
        refaz.push_back(r->copia(*e.transacao));
    e.retidos.clear();
    e.transacao.reset();
    db::Transaction tx(conexao());
    tx.descreveGravacao(gravacao);
    for (const Refaz& f : refaz)
        f(tx);
    tx.commit();
}

TdmMensais::Refaz copiaLinhas(db::Transaction& tx, const QString& consulta,
                              const std::vector<db::Value>& parametros, const QString& insere) {
    std::vector<std::vector<db::Value>> linhas;
    {
        db::Statement st(tx, consulta);
        st.bindAll(parametros);
        auto rs = st.query();
        linhas = rs.fetchAll();
    }
    return [linhas = std::move(linhas), insere](db::Transaction& destino) {
        db::Statement st(destino, insere);
        for (const std::vector<db::Value>& l : linhas) {
            st.bindAll(l);
            st.execute();
        }
    };
}

void TdmMensais::registraEntrega(db::Transaction& tx, QDate& trava, AdiaRenomeacoes& arquivos,
                                 QStringList& pendentes) {
    trava = QDate();
    pendentes.clear();
    insereDescritores(tx);
    QDate T;
    if ((ckContaContabilChecked || ckContaCorrenteChecked) && moveTravaDiario(tx, ENTIDADE, T)) trava = T;
    // A held removal needs no row: nothing is left to put in place. What
    // the settling would tell of this delivery names its month and entity.
    const ContextoExecucao& ctx = contexto();
    const AvisoDoAcerto aviso = generation::avisoDaEntrega(referenciaDoMes(ctx));
    for (const AdiaRenomeacoes::Arquivo& a : arquivos.arquivos())
        if (!a.temporario.isEmpty()) pendentes << anotaPendente(tx, a.temporario, a.destino, aviso);
    pontoDeTeste("antes-do-registro");
}

bool TdmMensais::gravaDescritor(QDate& trava, AdiaRenomeacoes& arquivos) {
    ERROR = 0;
    entregaIncerta_ = false;
    trava = QDate();
    // The rows of the run, the diário lock, the rows naming the run's
    // pending files and the work the parts held for the record (stagings)
    // are one transaction: a month is either delivered (rows, lock,
    // staging) or not recorded at all, whenever the process may end. The
    // files are renamed after the commit; killed in between, the next run
    // or start of this machine puts them in place (ArquivosPendentes.h).
    QStringList pendentes;
    std::unique_ptr<db::Transaction> tx;
    try {
        garanteTabelaPendentes(conexao());
        if (entrega_ && entrega_->transacao) tx = std::move(entrega_->transacao);
        if (!tx) tx = std::make_unique<db::Transaction>(conexao());
        // A conflict with another workstation takes back the record's own
        // work, tried once more in the same transaction: read committed, it
        // then meets what the other workstation committed, and the work
        // held for the record stays as it is.
        for (int tentativa = 1;; ++tentativa) {
            tx->execute(sql::kPontoDoRegistro);
            try {
                registraEntrega(*tx, trava, arquivos, pendentes);
                break;
            } catch (const db::FbError& e) {
                if (tentativa >= 2 || !e.isConcurrencyConflict()) throw;
                tx->execute(sql::kDesfazRegistro);
            }
        }
        tx->commit();
        descartaEntrega();
    } catch (const std::exception& e) {
        // The work held for the record went with its transaction: the run
        // ends without it (encerraSemRegistro).
        if (entrega_) perdeEntrega();
        ++ERROR;
        trava = QDate();
        if (tx && tx->confirmacaoIncerta()) {
            // The commit went out and its answer never came (the run given
            // up, the connection lost): the database may hold the record.
            // The files stay as the temporary files its pending rows name,
            // and the next run or start of this machine puts them in place
            // or removes them as the record says.
            // The run's end tells it (Fim::Incerta), its log line included.
            arquivos.mantemParaOAcerto();
            entregaIncerta_ = true;
            return false;
        }
        // A cancel that stopped the commit is told as the cancel alone, a
        // run given up by its window's message, and a lost connection once,
        // as the run's end.
        if (!db::ControleChamadas::trabalhoCancelado() && !db::ControleChamadas::trabalhoAbandonado() &&
            !conexaoPerdida())
            adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagemDe(e));
        return false;
    }
    pontoDeTeste("registro-gravado");
    // The month is delivered: the run's work stands, whatever cancel came
    // while its record committed. What follows puts its files in place.
    db::Execucao::concluiTrabalho();
    try {
        arquivos.renomeiaTodos();
        retiraPendentes(conexao(), pendentes);
    } catch (const std::exception& e) {
        // Recorded, and a file could not be put in place: an error line, so
        // the run does not end as a success.
        adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagemDe(e));
    }
    return true;
}

void TdmMensais::verificaConjunto(const QString& tipo) {
    const ContextoExecucao& ctx = contexto();
    const bool corrente = tipo == QLatin1String("CORRENTE");
    QString sqlTexto = sql::kEntidadesConjunto;
    std::vector<db::Value> params{ctx.ultimoDia};
    if (ctx.escopo.agrupaPorCodigo) {
        // Entities of another court code; for the contas correntes also
        // those without one.
        sqlTexto += corrente ? sql::kOutroCodigoOuSemCodigo : sql::kOutroCodigo;
        params.push_back(*ctx.escopo.codAudesp);
    }
    sqlTexto += sql::kOrdemConjunto;
    const QString nomeArquivo = corrente ? QStringLiteral("XML Conta-Corrente Isolado da Entidade ")
                                         : QStringLiteral("XML Conta-Contábil Isolado da Entidade ");
    db::Transaction tx(conexao());
    db::Statement lista(tx, sqlTexto);
    lista.bindAll(params);
    db::Statement existe(tx, sql::kDescritorDaEntidade);
    for (auto rs = lista.query(); rs.next();) {
        const int empresa = rs.toInt(0);
        existe.bindAll({QString::number(ctx.exercicio), ctx.MM(), empresa, tipo});
        int n = 0;
        {
            auto r2 = existe.query();
            if (r2.next()) n = r2.toInt(0);
        }
        if (n > 0) continue;
        // An entity that does not generate its own files receives them
        // through the import.
        const bool carregado =
            rs.toString(2).trimmed() != QLatin1String("1") && rs.toString(3).trimmed() != QLatin1String("S");
        adicionaLinhaMemo(nomeArquivo + QString::number(empresa) + QLatin1Char('-') +
                          rs.toString(1).trimmed() +
                          (carregado ? QStringLiteral(" não foi carregado para o Mês de Referencia")
                                     : QStringLiteral(" não foi gerado para o Mês de Referencia")));
    }
}

void TdmMensais::geraContaContabil() {
    if (DM) DM->abrirCliente();
    if (contexto().conjunto()) verificaConjunto(QStringLiteral("CONTABIL"));
    if (!MemoVazio()) {
        ControlaAba(1);
        return;
    }
    notaEntregaAnterior(QStringLiteral("CONTABIL"));
    ContasContabeis();
}

void TdmMensais::geraContaCorrente() {
    const ContextoExecucao& ctx = contexto();
    if (DM) DM->abrirCliente();
    bool anteriorCarregado = false;
    {
        db::Transaction tx(conexao());
        db::Statement st(tx, sql::kAnteriorCarregado);
        st.bindAll({QString::number(ctx.exercicio - 1), ctx.entidade()});
        auto rs = st.query();
        anteriorCarregado = rs.next();
    }
    if (!anteriorCarregado && ctx.consideraAnoAnterior) {
        MsgDialog(QStringLiteral(
                      "Existem XMLs (Conta-Corrente) da Entidade referente ao exercício anterior que não "
                      "foram carregados!"),
                  QStringLiteral("Atenção"), mb::ICONWARNING);
        if (partes.carregaXmlAnterior)
            partes.carregaXmlAnterior(*this);
        else
            parteIndisponivel(QStringLiteral("CARREGA XML DAS ENTIDADES (EXERCÍCIO ANTERIOR)"));
        // No contas-correntes file was written in this run: the month must
        // not be recorded as delivered.
        adicionaLinhaMemo(
            QStringLiteral("XML Conta-Corrente não foi gerado: carregue os XMLs do exercício anterior e "
                           "gere o mês novamente."));
        return;
    }
    // The joint package needs the other entities' files whatever the
    // previous exercise's state.
    if (ctx.conjunto()) verificaConjunto(QStringLiteral("CORRENTE"));
    if (!MemoVazio()) {
        ControlaAba(1);
        return;
    }
    notaEntregaAnterior(QStringLiteral("CORRENTE"));
    const DepoisDaParte depois(this);
    contasCorrentes();
}

void TdmMensais::geraConciliacao() {
    if (DM) DM->abrirCliente();
    if (!MemoVazio()) {
        ControlaAba(1);
        return;
    }
    notaEntregaAnterior(QStringLiteral("CONCILIA"));
    const DepoisDaParte depois(this);
    Conciliacao(contexto().ultimoDia);
}

void TdmMensais::geraFundoInvestimento() {
    const ContextoExecucao& ctx = contexto();
    if (DM) DM->abrirCliente();
    if (!MemoVazio()) {
        ControlaAba(1);
        return;
    }
    notaEntregaAnterior(QStringLiteral("FUNDOINV"));
    const DepoisDaParte depois;
    if (ctx.cadastroFundos) FundoInvestCad();
    if (ctx.movimentoFundos) FundoInvestMov();
}

void TdmMensais::verificaDetalhamentoEncerramento() {
    const ContextoExecucao& ctx = contexto();
    if (ctx.mes != 13) return;
    // The staging the run holds for its record is the month's.
    leNaEntrega([&](db::Transaction& tx) { verificaDetalhamentoEncerramento(tx); });
}

void TdmMensais::verificaDetalhamentoEncerramento(db::Transaction& tx) {
    const ContextoExecucao& ctx = contexto();

    // Accounts whose balance for the year is zero, per entity.
    std::vector<std::pair<QString, int>> zeradas;
    {
        QString s = sql::kContasZeradas;
        // The entities the run delivers.
        std::vector<db::Value> p;
        s += ctx.escopo.condicaoGrupo(QStringLiteral("A.UG"), p);
        s += sql::kContasZeradasFim;
        db::Statement st(tx, s);
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();)
            zeradas.emplace_back(rs.toString(0).trimmed(), rs.toInt(1));
    }
    if (zeradas.empty()) return;

    const QString separador(126, QLatin1Char('='));
    bool reportou = false;
    for (const TipoContaCorrente& tipo : tiposContaCorrente()) {
        QSet<std::pair<QString, int>> detalhes;
        QString s = sql::kDetalhesComSaldo.arg(tipo.tabelaTexto());
        std::vector<db::Value> p{QString::number(ctx.exercicio)};
        s += ctx.escopo.condicaoGrupo(QStringLiteral("A.ENTIDADE_VOXA"), p);
        s += sql::kDetalhesComSaldoFim;
        db::Statement st(tx, s);
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();)
            detalhes.insert({rs.toString(0).trimmed(), rs.toInt(1)});
        for (const auto& conta : zeradas) {
            if (!detalhes.contains(conta)) continue;
            if (!reportou) adicionaLinhaMemo(separador);
            reportou = true;
            adicionaLinhaMemo(
                QStringLiteral("CONTA CONTÁBIL ") + conta.first +
                QStringLiteral(" COM SALDO 0.00 POSSUI DETALHAMENTO COM SALDO QUE DEVE SER ZERADA ANTES "
                               "DE ENVIAR O ENCERRAMENTO 13. "));
        }
    }
    if (reportou) adicionaLinhaMemo(separador);
}

} // namespace voxa::monthly
