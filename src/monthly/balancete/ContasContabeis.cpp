// The balancete contábil file of a monthly run.
#include "monthly/balancete/ContasContabeis.h"

#include "core/base/Busy.h"
#include "core/writer/SalvaArquivoXml.h"
#include "layouts/monthly/SchemaNames.h"
#include "monthly/ContextoExecucao.h"
#include "monthly/DmMensais.h"
#include "monthly/Interno.h"
#include "monthly/balancete/BalanceteConsultas.h"
#include "monthly/balancete/BalanceteDocumento.h"
#include "monthly/balancete/BalanceteRegras.h"

#include <QElapsedTimer>

namespace voxa::monthly::balancete {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

void processaEventos(TdmMensais& dm) {
    if (dm.tela) dm.tela->processaEventos();
}

// A question of the run: true only for Yes.
bool pergunta(TdmMensais& dm, const QString& texto, const QString& titulo) {
    return dm.PerguntaDialog(texto, titulo, mb::PERGUNTA) == mb::IDYES;
}

// Has the month calculated, asking first when a calculation exists, and in
// the joint package checks that every other entity's rows were imported.
// False when the file must not be written: the calculation refused (its
// line is in the memo) or the user chose not to go on.
bool calculaMes(const ContextoExecucao& ctx, TdmMensais& dm, ConsultasBalancete& consultas,
                const QDate& inicio, bool& erro) {
    const Escopo& escopo = ctx.escopo;
    const int mes = ctx.mes;
    const auto calcula = [&] {
        if (dm.abreFormBalancete(mes, 0, QString::number(ctx.entidade()))) return true;
        dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);
        return false;
    };

    if (consultas.haLinhasDoMes(escopo, mes)) {
        if (pergunta(dm, texto::perguntaRecalcular(ctx.pacoteTexto, ctx.mesTexto), texto::RecalcularTitulo) &&
            !calcula())
            return false;
        if (!escopo.conjunto()) return true;
        // The other entities' rows come from the import of their files.
        for (const Entidade& e : consultas.entidadesSemLinhas(mes, inicio)) {
            const QString empresa = QString::number(e.empresa);
            dm.adicionaLinhaMemo(
                texto::entidadeSemLancamentos(empresa, e.nome, ctx.mesTexto, QStringLiteral(".")));
            dm.adicionaLinhaMemo(QString());
            erro = true;
            const QString frase =
                texto::entidadeSemLancamentos(empresa, e.nome, ctx.mesTexto, QStringLiteral("!!!"));
            if (!pergunta(dm, texto::desejaContinuar(frase), kAtencao)) return false;
        }
        return true;
    }

    if (!calcula()) return false;
    if (escopo.conjunto()) {
        dm.adicionaLinhaMemo(texto::entidadesSemLancamentos(ctx.mesTexto, QStringLiteral(".")));
        erro = true;
        if (!pergunta(
                dm,
                texto::desejaContinuar(texto::entidadesSemLancamentos(ctx.mesTexto, QStringLiteral("!!!"))),
                kAtencao))
            return false;
    }
    return true;
}

// The totals of the analytic accounts must close. A balancete that does
// not close is still written, but the memo keeps the month from being
// recorded as delivered.
void confereTotais(TdmMensais& dm, const Totais& t, bool& erro) {
    QString falha;
    if (!t.saldoInicial.isZero())
        falha = texto::SaldoInicialDiferente;
    else if (!t.movimento.isZero())
        falha = texto::MovimentoNaoConfere;
    else if (!t.saldoFinal.isZero())
        falha = texto::SaldoFinalDiferente;
    if (falha.isEmpty()) return;
    dm.MsgDialog(falha, texto::BalancoComErrosTitulo, mb::ICONERROR);
    dm.adicionaLinhaMemo(QStringLiteral("ERRO: ") + falha);
    erro = true;
}

void registraFalha(TdmMensais& dm, const QString& mensagem, const QStringList& detalhes = {}) {
    // A statement the user cancelled (the month's calculation waiting on
    // another workstation, say) is the run's cancel, told once by its own box.
    if (dm.CANCELA()) return;
    dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);
    dm.adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagem);
    for (const QString& d : detalhes)
        dm.adicionaLinhaMemo(d);
    dm.MsgDialog(mensagem, kAtencao, mb::ICONWARNING);
}

// The joint package takes in every entity's entries: those of a UG that is
// no entity are each one error line, so the month is not delivered.
void reportaUgsSemEntidade(const ContextoExecucao& ctx, TdmMensais& dm, bool& erro) {
    if (!ctx.conjunto()) return;
    std::vector<UgSemEntidade> ugs;
    {
        db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        ugs = ugsSemEntidade(tx, ctx.ultimoDia);
    }
    for (const UgSemEntidade& u : ugs)
        dm.adicionaLinhaMemo(linhaUgSemEntidade(u));
    if (!ugs.empty()) erro = true;
}

} // namespace

void ContasContabeis(const ContextoExecucao& ctx, TdmMensais& dm, const OpcoesContasContabeis& opcoes) {
    ConsultasBalancete consultas(dm.conexao());
    const int mes = ctx.mes;
    const QString ano = QString::number(ctx.exercicio);

    if (ctx.mesTexto.isEmpty() || mes < 1 || mes > 14) {
        dm.MsgDialog(texto::InformeMes, kAtencao, mb::ICONWARNING);
        dm.adicionaLinhaMemo(QStringLiteral("ERRO: ") + texto::InformeMes);
        return;
    }

    const Escopo& escopo = ctx.escopo;

    // Start of the period, for the extinct-entity test of the joint package.
    QDate inicio;
    if (mes >= 13) {
        const auto encerramento = consultas.dataFinalizacao(escopo);
        if (!encerramento) {
            dm.MsgDialog(texto::SemFinalizacao, kAtencao, mb::ICONWARNING);
            // No file: the run must not count as delivered.
            dm.adicionaLinhaMemo(QStringLiteral("ERRO: ") + texto::SemFinalizacao);
            return;
        }
        inicio = inicioPeriodoBalancete(ctx.exercicio, mes, *encerramento);

        int antigos = 0;
        try {
            antigos = consultas.lancamentosFinalizacaoAntigos();
        } catch (const db::FbError& e) {
            dm.MsgDialog(texto::ErroOcorreu + mensagemDe(e), QString(), mb::OK);
            throw;
        }
        if (antigos > 0) {
            for (const QString& linha : texto::AjusteFinalizacao)
                dm.adicionaLinhaMemo(linha);
            dm.ControlaAba(static_cast<int>(Aba::Erros));
            return;
        }
    } else {
        inicio = ctx.inicioMovimento;
    }

    const QString nome = nomeArquivoBalancete(ctx.pacoteTexto, ctx.anoSchema, mes, ctx.mesTexto);
    dm.alteraLabel(nome);
    processaEventos(dm);
    dm.atualizaProgressBar(Barra::Progresso, 0, 1, false, false);

    bool erro = false;
    try {
        dm.Insere(QStringLiteral("Descritor"));
        dm.alteraStatusXML(EstadoArquivo::Preenchendo);

        const DescritorBalancete descritor{
            .anoExercicio = ano,
            .tipoTexto = ctx.pacoteTexto,
            .entidade = ctx.codigoTce,
            .municipio = ctx.municipio,
            .dataCriacao = opcoes.dataCriacao.isValid() ? opcoes.dataCriacao : QDate::currentDate(),
            .mes = mes,
        };
        auto doc = novoDocumentoBalancete(ctx.anoSchema.trimmed().toInt(), descritor);

        dm.atualizaProgressBar(Barra::Progresso, 1, -1, false, false);
        dm.alteraStatusXML(EstadoArquivo::Gerado);
        if (!dm.CONTINUA()) return;

        if (!calculaMes(ctx, dm, consultas, inicio, erro)) return;
        reportaUgsSemEntidade(ctx, dm, erro);

        // The month's rows where the run holds them: its calculation, when
        // the month's delivery keeps the earlier one until the new record,
        // and month 14's conta-corrente staging; otherwise one snapshot, so
        // the totals and the items see the same rows.
        LeituraBalancete leitura;
        dm.leNaEntrega(
            [&](db::Transaction& tx) { leitura = ConsultasBalancete::leBalancete(tx, escopo, mes, ano); },
            {.isolation = db::Isolation::SnapshotReadOnly});
        confereTotais(dm, leitura.totais, erro);

        const int total = static_cast<int>(leitura.linhas.size());
        dm.atualizaProgressBar(Barra::Progresso, 0, total, false, false);
        dm.Insere(QStringLiteral("ContaContabil"));
        dm.alteraStatusXML(EstadoArquivo::Preenchendo);

        QElapsedTimer eventos;
        eventos.start();
        int n = 0;
        for (const LinhaBalancete& linha : leitura.linhas) {
            if (eventos.elapsed() >= 50) {
                processaEventos(dm);
                eventos.restart();
            }
            if (!dm.CONTINUA()) {
                // A cancelled balancete is not written at all: a truncated
                // file under the month's name would look complete.
                dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);
                return;
            }
            adicionaMovimento(doc.root(), linha);
            dm.atualizaProgressBar(Barra::Progresso, ++n, -1, false, false);
        }

        dm.alteraStatusXML(erro ? EstadoArquivo::DadosIncorretos : EstadoArquivo::Gerado);

        const QString caminho = ctx.pasta + nome;
        if (!dm.salvaDocumentoXml(doc.document(), caminho, ctx.tipoArquivo())) return;
        dm.gravaLogPcasp(ctx.MM(), QStringLiteral("XML_CONTABIL"));
        // The new file replaces the older forms of its name, once it is in place.
        for (const QString& antigo : nomesAntigosBalancete(ctx.pacoteTexto, ctx.anoSchema, ctx.mesTexto))
            if (ctx.pasta + antigo != caminho) removeArquivoXml(ctx.pasta + antigo);
    } catch (const XmlSaveError& e) {
        registraFalha(dm, e.message(), e.problems());
    } catch (const std::exception& e) {
        registraFalha(dm, mensagemDe(e));
    }
}

void registraContasContabeis(PartesMensais& partes) {
    partes.ContasContabeis = [](const ContextoExecucao& ctx, TdmMensais& dm) { ContasContabeis(ctx, dm); };
    partes.arquivos[static_cast<std::size_t>(Parte::ContaContabil)] = [](const ContextoExecucao& ctx) {
        return QStringList{nomeArquivoBalancete(ctx.pacoteTexto, ctx.anoSchema, ctx.mes, ctx.mesTexto)};
    };
}

} // namespace voxa::monthly::balancete
