// The two investment-fund files of a monthly run.
#include "monthly/fundos/FundosInvestimento.h"

#include "core/base/Busy.h"
#include "core/writer/SalvaArquivoXml.h"
#include "monthly/DmMensais.h"
#include "monthly/Interno.h"
#include "monthly/fundos/FundosConsultas.h"
#include "monthly/fundos/FundosDocumento.h"
#include "monthly/fundos/FundosRegras.h"

namespace voxa::monthly::fundos {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

void processaEventos(TdmMensais& dm) {
    if (dm.tela) dm.tela->processaEventos();
}

// A cancelled file is not written: the earlier file of the month stays.
bool cancelado(TdmMensais& dm) {
    processaEventos(dm);
    if (!dm.CANCELA()) return false;
    dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);
    return true;
}

DescritorFundos descritor(const ContextoExecucao& ctx, const OpcoesFundos& o) {
    return {.exercicio = ctx.exercicio,
            .entidade = ctx.codigoTce,
            .municipio = ctx.municipio,
            .dataCriacao = o.dataCriacao.isValid() ? o.dataCriacao : QDate::currentDate(),
            .mes = ctx.mes};
}

void inicioDescritor(TdmMensais& dm) {
    dm.atualizaProgressBar(Barra::Progresso, 0, 1, false, false);
    dm.Insere(QStringLiteral("Descritor"));
    dm.alteraStatusXML(EstadoArquivo::Preenchendo);
}

void fimDescritor(TdmMensais& dm) {
    dm.atualizaProgressBar(Barra::Progresso, 1, -1, false, false);
    dm.alteraStatusXML(EstadoArquivo::Gerado);
}

// Runs the query of the log row `no`. A failure is the row's state 0, an
// "ERRO: " line and a warning, and no file is written: an empty result must
// not stand for data that could not be read.
template <typename F> bool consulta(TdmMensais& dm, const QString& no, F&& le) {
    dm.Insere(no);
    dm.alteraStatusXML(EstadoArquivo::Preenchendo);
    try {
        le();
        return true;
    } catch (const db::FbError& e) {
        // A statement the user cancelled is the run's cancel, told once by
        // its own box.
        if (dm.CANCELA()) return false;
        dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);
        dm.adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagemDe(e));
        dm.MsgDialog(mensagemDe(e), kAtencao, mb::ICONWARNING);
        return false;
    }
}

// Writes the document; the file replaces the earlier one only once complete.
template <typename Doc> void salva(TdmMensais& dm, const Doc& doc, const QString& caminho) {
    dm.salvaDocumentoXml(doc.document(), caminho);
}

void memo(TdmMensais& dm, const QStringList& linhas, bool& erro) {
    for (const QString& l : linhas)
        dm.adicionaLinhaMemo(l);
    if (!linhas.isEmpty()) erro = true;
}

} // namespace

void FundoInvestCad(const ContextoExecucao& ctx, TdmMensais& dm, const OpcoesFundos& opcoes) {
    dm.alteraLabel(texto::TituloCadastro);
    const QString caminho = ctx.pasta + nomeArquivoCadastro(ctx.exercicio, ctx.MM(), ctx.entidade());

    inicioDescritor(dm);
    auto doc = novoDocumentoCadastro(ctx.anoSchema.trimmed().toInt(), descritor(ctx, opcoes));
    fimDescritor(dm);

    std::vector<FundoCadastro> fundos;
    if (!consulta(dm, QStringLiteral("CadastroFundo"), [&] {
            fundos = ConsultasFundos(dm.conexao()).cadastro(ctx.escopo, ctx.MM(), ctx.exercicio);
        }))
        return;
    dm.atualizaProgressBar(Barra::Progresso, 0, static_cast<int>(fundos.size()), false, false);
    if (cancelado(dm)) return;

    bool erro = false;
    int n = 0;
    for (const FundoCadastro& f : fundos) {
        if (cancelado(dm)) return;
        memo(dm, adicionaFundo(doc.root(), f), erro);
        dm.atualizaProgressBar(Barra::Progresso, ++n, -1, false, false);
    }
    if (cancelado(dm)) return;
    dm.alteraStatusXML(erro ? EstadoArquivo::DadosIncorretos : EstadoArquivo::Gerado);

    if (fundos.empty()) {
        // Nothing to register this month: a cadastre file left from an
        // earlier run of the month would be sent again by mistake. It goes
        // as the run's files go in place: a run that fails keeps it with
        // the month's earlier record.
        removeArquivoXml(caminho);
        return;
    }
    salva(dm, doc, caminho);
}

void FundoInvestMov(const ContextoExecucao& ctx, TdmMensais& dm, const OpcoesFundos& opcoes) {
    dm.alteraLabel(texto::TituloMovimento);
    const QString caminho = ctx.pasta + nomeArquivoMovimento(ctx.exercicio, ctx.MM(), ctx.entidade());

    inicioDescritor(dm);
    auto doc = novoDocumentoMovimento(ctx.anoSchema.trimmed().toInt(), descritor(ctx, opcoes));
    fimDescritor(dm);

    std::vector<MovimentoFundo> movimentos;
    if (!consulta(dm, QStringLiteral("MovimentoFundo"),
                  [&] { movimentos = ConsultasFundos(dm.conexao()).movimentos(ctx.escopo, ctx.MM()); }))
        return;
    dm.atualizaProgressBar(Barra::Progresso, 0, static_cast<int>(movimentos.size()), false, false);
    if (cancelado(dm)) return;

    bool erro = false;
    if (movimentos.empty()) {
        // A month without movements is delivered by the negative declaration.
        doc.root().Set_DeclaracaoNegativa(texto::NenhumDado);
    }
    int n = 0;
    for (const MovimentoFundo& m : movimentos) {
        if (cancelado(dm)) return;
        memo(dm, adicionaMovimento(doc.root(), m), erro);
        dm.atualizaProgressBar(Barra::Progresso, ++n, -1, false, false);
    }
    if (cancelado(dm)) return;
    dm.alteraStatusXML(erro ? EstadoArquivo::DadosIncorretos : EstadoArquivo::Gerado);
    salva(dm, doc, caminho);
}

void registraFundos(PartesMensais& partes) {
    partes.FundoInvestCad = [](const ContextoExecucao& ctx, TdmMensais& dm) { FundoInvestCad(ctx, dm); };
    partes.FundoInvestMov = [](const ContextoExecucao& ctx, TdmMensais& dm) { FundoInvestMov(ctx, dm); };
}

} // namespace voxa::monthly::fundos
