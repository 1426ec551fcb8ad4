// The bank-reconciliation file of a monthly run.
#include "monthly/conciliacao/ConciliacaoBancaria.h"

#include "core/base/Busy.h"
#include "core/writer/SalvaArquivoXml.h"
#include "monthly/DmMensais.h"
#include "monthly/DomicilioBancario.h"
#include "monthly/Interno.h"
#include "monthly/conciliacao/ConciliacaoConsultas.h"
#include "monthly/conciliacao/ConciliacaoDocumento.h"
#include "monthly/conciliacao/ConciliacaoSql.h"

#include <memory>

namespace voxa::monthly::conciliacao {

namespace {

void processaEventos(TdmMensais& dm) {
    if (dm.tela) dm.tela->processaEventos();
}

// A cancel at any point leaves no file, no staged change and no mark.
bool cancelado(TdmMensais& dm) {
    processaEventos(dm);
    if (!dm.CANCELA()) return false;
    dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);
    return true;
}

void falhaBanco(TdmMensais& dm, const QString& mensagem) {
    // A statement the user cancelled is the run's cancel, told once by its
    // own box.
    if (dm.CANCELA()) return;
    dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);
    dm.adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagem);
    dm.MsgDialog(texto::ErroGerar, QString(), mb::OK);
}

// The run ends without a file (a cancel): what the step did goes.
struct ConciliacaoSemArquivo {};

// Stages every account of the month in `tx`; the accounts staged go to
// `contas`. ConciliacaoSemArquivo on a cancel, db::FbError on a failure.
void estagia(db::Transaction& tx, const ContextoExecucao& ctx, TdmMensais& dm, const QDate& DTFIM,
             const layouts::conciliacoes::DocumentoConciliacoesBancarias& doc, bool& erro,
             std::vector<QString>& contas) {
    const QString mm = ctx.MM();
    const QString exerc = QString::number(ctx.exercicio);
    const std::vector<QString> doMes = contasDoMes(tx, ctx.escopo, DTFIM, mm);
    if (cancelado(dm)) throw ConciliacaoSemArquivo{};
    dm.atualizaProgressBar(Barra::Progresso, 0, static_cast<int>(doMes.size()), false, false);
    if (doMes.empty()) {
        doc.root().Set_DeclaracaoNegativa(texto::NenhumDado);
        dm.alteraStatusXML(EstadoArquivo::Gerado);
    }
    int n = 0;
    for (const QString& conta : doMes) {
        if (cancelado(dm)) throw ConciliacaoSemArquivo{};
        apagaStaged(tx, conta, exerc, mm);
        contas.push_back(conta);
        const std::optional<ContaBancaria> c = contaBancaria(tx, conta);
        if (!c) continue;
        Domicilio d;
        QString banco = c->banco;
        if (TdmMensais::VALIDA_BANCO(banco)) {
            d.banco = banco.trimmed();
        } else {
            dm.adicionaLinhaMemo(texto::bancoInvalido(conta, c->banco));
            dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);
            d.banco = QStringLiteral("999");
            erro = true;
        }
        const ContaCorrente numero = contaDoDomicilio(c->conta, c->contaXml, c->dvContaXml);
        d.conta = numero.numero;
        d.dvConta = numero.digito;
        if (const auto ag = agenciaDoDomicilio(c->agencia, c->agenciaXml, c->dvAgenciaXml)) {
            d.agencia = ag->codigo;
            d.dvAgencia = ag->digito;
        } else {
            dm.adicionaLinhaMemo(texto::agenciaInvalida(conta, c->agencia.trimmed()));
            dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);
            erro = true;
        }
        insereConta(tx, conta, exerc, mm, d, saldos(tx, DTFIM, conta));
        for (const ItemPendente& i : itensPendentes(tx, DTFIM, conta)) {
            const std::optional<Tag> tag = tagDoGrupo(i.grupo);
            if (!tag) continue;
            const ItemStaged s = normaliza(*tag, valorDoGrupo(i.grupo, i.credito, i.debito));
            insereItem(tx, conta, exerc, mm, s.tag, historico(i.dados), i.data, s.valor);
        }
        dm.atualizaProgressBar(Barra::Progresso, ++n, -1, false, false);
    }
}

// The copy of the accounts' staging that TdmMensais::naEntrega asks for:
// their rows read from the transaction that staged them, and the step that
// stages them again.
TdmMensais::Copia copiaDoEstagio(std::shared_ptr<const std::vector<QString>> contas, QString exerc,
                                 QString mm) {
    return [contas = std::move(contas), exerc = std::move(exerc), mm = std::move(mm)](db::Transaction& de) {
        std::vector<std::pair<QString, std::pair<TdmMensais::Refaz, TdmMensais::Refaz>>> porConta;
        for (const QString& c : *contas)
            porConta.push_back({c,
                                {copiaLinhas(de, sql::kCopiaConta, {c, exerc, mm}, sql::kInsereConta),
                                 copiaLinhas(de, sql::kCopiaItens, {c, exerc, mm}, sql::kInsereItem)}});
        return TdmMensais::Refaz([porConta = std::move(porConta), exerc, mm](db::Transaction& tx) {
            for (const auto& [conta, linhas] : porConta) {
                apagaStaged(tx, conta, exerc, mm);
                linhas.first(tx);
                linhas.second(tx);
            }
        });
    };
}

} // namespace

void Conciliacao(const ContextoExecucao& ctx, TdmMensais& dm, const QDate& DTFIM,
                 const OpcoesConciliacao& opcoes) {
    const QString mm = ctx.MM();
    const QString exerc = QString::number(ctx.exercicio);

    bool complemento = false;
    {
        db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        complemento = haContasEnviadas(tx, ctx.escopo, mm);
    }
    dm.alteraLabel(tituloExecucao(complemento));
    const QString caminho = ctx.pasta + nomeArquivo(complemento, ctx.exercicio, mm, ctx.entidade());

    dm.atualizaProgressBar(Barra::Progresso, 0, 1, false, false);
    dm.Insere(QStringLiteral("Descritor"));
    dm.alteraStatusXML(EstadoArquivo::Preenchendo);
    auto doc = novoDocumento(
        ctx.anoSchema.trimmed().toInt(),
        {.anoExercicio = exerc,
         .complemento = complemento,
         .entidade = ctx.codigoTce,
         .municipio = ctx.municipio,
         .dataCriacao = opcoes.dataCriacao.isValid() ? opcoes.dataCriacao : QDate::currentDate(),
         .mes = ctx.mes});
    dm.atualizaProgressBar(Barra::Progresso, 1, -1, false, false);
    dm.alteraStatusXML(EstadoArquivo::Gerado);

    dm.Insere(QStringLiteral("DomicilioBancario"));
    dm.alteraStatusXML(EstadoArquivo::Preenchendo);
    bool erro = false;
    // The staging is part of the month's delivery (TdmMensais::naEntrega):
    // it replaces the accounts' earlier staging only with the new record,
    // or with the file where that goes in place without one.
    try {
        auto contas = std::make_shared<std::vector<QString>>();
        dm.naEntrega([&](db::Transaction& tx) { estagia(tx, ctx, dm, DTFIM, doc, erro, *contas); },
                     copiaDoEstagio(contas, exerc, mm));
    } catch (const ConciliacaoSemArquivo&) {
        return;
    } catch (const db::FbError& e) {
        falhaBanco(dm, mensagemDe(e));
        return;
    }
    if (cancelado(dm)) return;

    // The file, from the staged rows of the accounts still chosen for the
    // month, read where the run holds them.
    std::vector<QString> aMarcar;
    try {
        dm.leNaEntrega([&](db::Transaction& tx) {
            const std::vector<GrupoDomicilio> grupos =
                agrupaPorDomicilio(contasStaged(tx, ctx.escopo, exerc, mm));
            for (const GrupoDomicilio& g : grupos) {
                if (cancelado(dm)) throw ConciliacaoSemArquivo{};
                std::vector<std::pair<QString, std::vector<ItemLido>>> porConta;
                for (const QString& c : g.contas)
                    porConta.emplace_back(c, itensStaged(tx, c, exerc, mm));
                const std::vector<ItemArquivo> itens = somaItens(porConta);
                for (const ItemArquivo& i : itens)
                    if (i.data.isValid() && i.data.year() > ctx.exercicio) {
                        dm.adicionaLinhaMemo(texto::dataForaDoExercicio(i.conta));
                        erro = true;
                    }
                const Money dif = adicionaConciliacao(doc.root(), g, itens);
                if (dif.isZero()) {
                    aMarcar.insert(aMarcar.end(), g.contas.begin(), g.contas.end());
                } else {
                    for (const QString& c : g.contas)
                        dm.adicionaLinhaMemo(texto::diferenca(dif, c));
                    erro = true;
                }
            }
        });
    } catch (const ConciliacaoSemArquivo&) {
        return;
    } catch (const db::FbError& e) {
        falhaBanco(dm, mensagemDe(e));
        return;
    }
    if (cancelado(dm)) return;

    dm.alteraStatusXML(erro ? EstadoArquivo::DadosIncorretos : EstadoArquivo::Gerado);

    // The sent marks and the file go together: the marks are held with the
    // staging and taken back when the file is not written; only a run
    // without an error marks.
    if (erro) {
        dm.salvaDocumentoXml(doc.document(), caminho);
        return;
    }
    try {
        dm.naEntrega(
            [&](db::Transaction& tx) {
                for (const QString& c : aMarcar)
                    marcaEnviada(tx, c, mm, ctx.ultimoDia);
                if (!dm.salvaDocumentoXml(doc.document(), caminho)) throw ConciliacaoSemArquivo{};
            },
            [aMarcar, mm, dia = ctx.ultimoDia](db::Transaction&) {
                return TdmMensais::Refaz([aMarcar, mm, dia](db::Transaction& tx) {
                    for (const QString& c : aMarcar)
                        marcaEnviada(tx, c, mm, dia);
                });
            });
    } catch (const ConciliacaoSemArquivo&) {
    } catch (const db::FbError& e) {
        falhaBanco(dm, mensagemDe(e));
    }
}

void registraConciliacao(PartesMensais& partes) {
    partes.Conciliacao = [](const ContextoExecucao& ctx, TdmMensais& dm, const QDate& DTFIM) {
        Conciliacao(ctx, dm, DTFIM);
    };
}

} // namespace voxa::monthly::conciliacao
