// The monthly generation driver: TdmMensais::GerarXML checks that the
// database and the configuration allow a delivery, removes closing entries
// not dated 31 December, runs the ticked parts in their order and, when the
// run was clean, records the month in DESCRITOR and moves the diário lock.
#include "monthly/DmMensais.h"

#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"
#include "core/errors/ErrorMessages.h"
#include "core/session/ArquivosPendentes.h"
#include "core/session/EntityLocks.h"
#include "core/session/EscopoEntidades.h"
#include "core/session/Globals.h"
#include "core/session/TDM.h"
#include "core/session/TravaGeracao.h"
#include "core/writer/Numeros.h"
#include "core/writer/SalvaArquivoXml.h"
#include "core/writer/Sistema.h"
#include "generation/AvisosExecucao.h"
#include "generation/CodigosOrcamento.h"
#include "monthly/Interno.h"
#include "monthly/PartesMensais.h"
#include "monthly/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace voxa::monthly {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// Messages of the January gate (plain message dialog, no title).
const QString kMsgAberturaAusente =
    QStringLiteral("Devido a mudanças de Estrutura e Acertos de Eventos Contábeis efetue a atualização do "
                   "\"Diário PCASP\" e dos "
                   "\"Eventos Contábeis\" e efetue novamente o lançamento de abertura do Audesp!!!");
const QString kMsgVersaoEventos =
    QStringLiteral(
        "A Abertura do Audesp foi efetuada com uma Versão dos Eventos Contábeis inferior ao recomendado!!!") +
    QChar(13) +
    QStringLiteral(
        "Efetue a atualização dos Eventos Contábeis para a Vrs. 8.21.16.55 ou superior e efetue a abertura "
        "novamente!!!");
const QString kMsgVersaoDiario =
    QStringLiteral(
        "A Abertura do Audesp foi efetuada com uma Versão do Diário PCASP inferior ao recomendado!!!") +
    QChar(13) +
    QStringLiteral(
        "Efetue a atualização dos Diário PCASP para a Vrs. 8.21.16.47 ou superior e efetue a abertura "
        "novamente!!!");

constexpr int kVersaoEventosMinima = 55;
const QString kVersaoDiarioMinima = QStringLiteral("8.21.16.47");

// Entities with budget data and without a court code (the organs and units
// follow, generation/CodigosOrcamento.h).
const char* const kEntidadesSemCodigoMensagem =
    "Existem empresas sem especificação do codigo audesp fornecido pelo TCE. Entre na opção \"Configurações "
    "Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!";

bool existeLinha(db::Transaction& tx, const QString& sql, const std::vector<db::Value>& params = {}) {
    db::Statement st(tx, sql);
    st.bindAll(params);
    auto rs = st.query();
    return rs.next();
}

} // namespace

int comparaVersao(const QString& a, const QString& b) {
    // Dotted versions compare number by number ("8.21.2.100" is older than
    // "8.21.16.47"); a missing number counts as 0.
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype k = 0; k < std::max(pa.size(), pb.size()); ++k) {
        const qlonglong x = k < pa.size() ? pa.at(k).trimmed().toLongLong() : 0;
        const qlonglong y = k < pb.size() ? pb.at(k).trimmed().toLongLong() : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool TdmMensais::pare(const QString& msg, const QString& titulo) {
    // The run ends with this message: its wait window goes first. A run
    // stopped after its cancel ends with the cancel's one box.
    db::Execucao::encerraTrabalho();
    if (CANCELA())
        encerra(RelatoDaExecucao::Fim::Cancelada);
    else
        MsgDialog(msg, titulo, titulo.isEmpty() ? mb::OK : mb::ICONWARNING);
    return false;
}

void TdmMensais::preparaExecucao() {
    if (DM) {
        DM->abrirCliente();
        CNPJ_CLI = DM->cliente(QStringLiteral("CGC"));
        cds.QRGERAL = &DM->QrGeral;
        cds.cdsAux = &DM->CdsAux;
        cds.cdsAux2 = &DM->CdsAux2;
        cds.cdsAux3 = &DM->CdsAux3;
        cds.qrAux = &DM->QrAux;
        cds.qrAux2 = &DM->QRAUX2;
        cds.qrAux3 = &DM->qraux3;
    }
    ANOSCHEMA = voxa::ANOSCHEMA;
    SCHEMA_CONTACORR = SCHEMA_CONTASCORRENTES;
    SCHEMA_CONTACONT = SCHEMA_CONTASCONTABEIS;
    SCHEMA_FUNDO_CAD = SCHEMA_CADASTRO_FUNDOS_INVESTIMENTO;
    SCHEMA_FUNDO_MOV = SCHEMA_FUNDOS_INVESTIMENTO;
    SCHEMA_CONCILIA_MENSAL = SCHEMA_CONCILIACOESBANCARIASMENSAIS;
    query.qrAtualiza.close();
    query.qrAtualiza2.close();
}

void TdmMensais::GerarXML() {
    if (emExecucao_) return;
    // From here to the return no second run starts and the window cannot be
    // closed, also while the checks let events through; the end of run
    // happens whatever follows.
    emExecucao_ = true;
    perdasNoInicio_ = db::lostConnections();
    struct FimDaExecucao {
        TdmMensais* m;
        bool partesIniciadas = false;
        ~FimDaExecucao() { m->fimDaExecucao(partesIniciadas); }
    } fim{this};
    avisosEncerramento_.clear();
    relato_->inicia();
    registroIniciado_ = false;
    contexto_.reset();
    // The organs and units are read afresh by the run that needs them.
    orgaosUnidades_.reset();
    // A cancel mark left from an idle click does not reach this run.
    BtnGerarTag = 0;
    if (!preChecagens()) return;
    // From here on the parts see the run's choices only through its context.
    contexto_ = montaContexto();
    // One workstation at a time stages, reads and records the month of
    // these entities and kinds; the other is told who holds it and nothing
    // of its run starts.
    std::optional<TravaGeracao> trava;
    try {
        trava.emplace(conexao(), chavesDaTrava(), estacaoAtual());
    } catch (const EmUsoPorOutraEstacao& e) {
        pare(e.message());
        return;
    }
    // What a run of this machine killed after its commit still owes (a
    // failure here is the next run's to settle; the connection's own
    // failures show at the run's first statement).
    try {
        relato_->acertou(completaPendentes(conexao(), {contexto().pasta}));
    } catch (const std::exception&) {
    }
    // An outcome it settled that the user was left in doubt about is told
    // once, before the run goes on; a run being stopped tells it at its end.
    if (!CANCELA()) contaAcertos();
    if (!confirmaSubstituicoes(*contexto_)) return;

    // The parts: every command but "Cancela&r" is disabled.
    fim.partesIniciadas = true;
    TimerAtivo(true);
    log().habilitaModulos(false);
    mostraBotaoGerar(false);

    const ObservaGravacoes gravacoes([this](const QString& caminho) { relato_->noLugar(caminho); });
    // The parts' files stay in their temporary files until the end of the
    // run: a delivered month puts them in place inside the transaction of
    // its record, just before the commit.
    AdiaRenomeacoes arquivos;
    // The work the parts hold for the delivery record (naEntrega) is rolled
    // back, whatever ends the run, unless the record committed it or the
    // end of a month not delivered kept it with its files.
    entrega_.emplace();
    struct FimDaEntrega {
        TdmMensais* m;
        ~FimDaEntrega() { m->entrega_.reset(); }
    } fimDaEntrega{this};
    try {
        executaPartes(arquivos);
    } catch (...) {
        // What a part could not finish because the connection went away
        // is the lost connection, reported once below; a statement
        // cancelled by "Cancelar" ends the run as cancelled.
        if (!conexaoPerdida() && !CANCELA()) throw;
    }
    // A run given up because its database did not answer: nothing of it
    // stays (its held files go with `arquivos`, its transactions with its
    // dropped attachment), and it says nothing more: its window tells it.
    if (db::ControleChamadas::trabalhoAbandonado()) {
        encerra(RelatoDaExecucao::Fim::Abandonada);
        return;
    }
    if (conexaoPerdida()) {
        falhaPorConexao();
        return;
    }
    desfecho(arquivos);
}

void TdmMensais::falhaPorConexao() {
    descartaEntrega();
    db::Execucao::encerraTrabalho();
    TimerAtivo(false);
    // The held files are dropped with `arquivos`; each part's transaction
    // went with the connection, so nothing of the run stays.
    encerra(RelatoDaExecucao::Fim::ConexaoPerdida);
}

void TdmMensais::encerra(RelatoDaExecucao::Fim fim, QDate trava) {
    using Fim = RelatoDaExecucao::Fim;
    // A run that lost its connection on the way to any other end (a cancel,
    // a refused record, a commit of its held work) recorded nothing: the
    // loss is its end, told once.
    if (conexaoPerdida() && fim != Fim::Registrada && fim != Fim::Incerta && fim != Fim::Abandonada)
        fim = Fim::ConexaoPerdida;
    relato_->encerra(fim, trava);
    // What the run's settling settled, if the run could not tell it yet.
    contaAcertos();
    for (const QString& linha : relato_->linhasDeErro())
        adicionaLinhaMemo(linha);
    for (const auto& [linha, estado] : relato_->fechaLinhas())
        log().alteraStatus(linha, estado);
    for (const QString& aviso : relato_->avisos())
        adicionaLinhaMemo(aviso);
    const bool linhasNoLog = !MemoVazio();
    if (fim == Fim::Registrada && !linhasNoLog) pontoDeTeste("caixa-de-sucesso");
    // The last boxes tell the end itself: neither a cancel nor the lost
    // connection keeps them back.
    for (const RelatoDaExecucao::Caixa& c : relato_->caixas(linhasNoLog)) {
        if (c.abaErros) ControlaAba(1);
        const int icone = c.tipo == DialogKind::Error     ? mb::ICONERROR
                          : c.tipo == DialogKind::Warning ? mb::ICONWARNING
                                                          : mb::ICONINFORMATION;
        mostraCaixa(c.texto, c.titulo, icone);
    }
}

ContextoExecucao TdmMensais::montaContexto() {
    ContextoExecucao c;
    c.mes = mes();
    c.mesTexto = ComboMesText;
    c.pacoteTexto = ComboTipoText;
    const std::optional<int> entidade = inteiroDe(ENTIDADE);
    if (!entidade) throw AppError(QStringLiteral("Entidade inválida: \"") + ENTIDADE + QStringLiteral("\""));
    {
        db::Transaction tx(conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        c.escopo = escopoDaExecucao(tx, CONJUNTO ? Pacote::Conjunto : Pacote::Isolado, *entidade);
        // The settings table holds one row.
        db::Statement st(tx, sql::kExercicioCliente);
        auto rs = st.query();
        if (rs.next()) {
            c.exercicio = Ano.trimmed().isEmpty() ? rs.toString(0).trimmed().toInt() : Ano.trimmed().toInt();
            c.consideraAnoAnterior = rs.toString(1).trimmed() != QLatin1String("N");
        }
    }
    c.partes = {ckCadContabeisChecked, ckContaContabilChecked, ckContaCorrenteChecked, ckConciBancariaChecked,
                ckFundoInvestChecked};
    c.cadastroFundos = ckcadfundoChecked;
    c.movimentoFundos = ckmovfundoChecked;
    for (int p = 1; p <= 7; ++p)
        c.partesContaCorrente[static_cast<std::size_t>(p - 1)] = verificaCheckBox(p);
    c.anoSchema = ANOSCHEMA;
    c.cnpj = CNPJ_CLI;
    c.pasta = CAM;
    c.municipio = SIAFI;
    c.codigoTce = inteiroDe(TCE).value_or(0);
    c.carregaXml = CARREGA_XML;
    c.anulaRepNum = ANULAREPNUM;
    definePeriodo(c);
    return c;
}

std::vector<ChaveTrava> TdmMensais::chavesDaTrava() const {
    // Every entity whose staging the run writes or reads (all of them in the
    // joint package), for every ticked part.
    const ContextoExecucao& ctx = contexto();
    std::vector<ChaveTrava> chaves;
    for (const DescricaoParte& p : registroPartes())
        if (ctx.marcada(p.parte))
            for (int e : ctx.escopo.entidades)
                chaves.push_back({ctx.exercicio, ctx.mes, p.tipoTexto(), e});
    return chaves;
}

void TdmMensais::fimDaExecucao(bool partesIniciadas) {
    const bool perdida = conexaoPerdida();
    if (partesIniciadas) {
        TimerAtivo(false);
        mostraBotaoGerar(true);
        log().habilitaModulos(true);
        query.qrAtualiza.close();
        query.qrAtualiza2.close();
    }
    emExecucao_ = false;
    orgaosUnidades_.reset();
    // An end that told nothing of its own still tells what its settling
    // settled.
    contaAcertos();
    publicaAvisos();
    // The next command finds the connection open again, or, when the
    // server is still away, fails once at its start.
    if (perdida && DM) DM->reconectaSeAlcancavel();
}

bool TdmMensais::preChecagens() {
    // 1. Settings row.
    if (DM) DM->abrirCliente();
    auto cli = [](const char* col) {
        return DM ? DM->cliente(QString::fromLatin1(col)).trimmed() : QString();
    };

    // 2. Entity.
    const std::optional<int> entidade = inteiroDe(ENTIDADE);
    if (!entidade) return pare(QStringLiteral("Selecione a Entidade para Gerar o Movimento Isolado!!!"));

    // No file ticked (month 14 unticks two items by itself): refused before
    // anything is read, changed or recorded as delivered.
    const bool fundos = ckFundoInvestChecked && (ckcadfundoChecked || ckmovfundoChecked);
    if (generation::recusaSemArquivos(ckCadContabeisChecked || ckContaContabilChecked ||
                                          ckContaCorrenteChecked || ckConciBancariaChecked || fundos,
                                      log()))
        return false;

    // 3. Grouping by court code: the run's one rule.
    EscopoEntidades escopo;
    {
        db::Transaction tx(conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        escopo = escopoDaExecucao(tx, CONJUNTO ? Pacote::Conjunto : Pacote::Isolado, *entidade);
    }
    GERA_CODIGO_AUDESP = escopo.agrupaPorCodigo;
    CAMPO_ENTIDADE_AUDESP =
        GERA_CODIGO_AUDESP ? QStringLiteral(" TABEMPRESA.CODAUDESP ") : QStringLiteral(" CONDIA_TCE.UG ");
    CODAUDESP = escopo.codAudesp ? QString::number(*escopo.codAudesp) : QString();

    // 4. Closing entries of another date than 31 December.
    removeEncerramentosForaDe31(escopo);

    // 5. CARREGA_XML.
    try {
        db::Transaction tx(conexao());
        CARREGA_XML = tx.scalar(sql::kCarregaXml).toString().trimmed() == QLatin1String("S");
    } catch (const std::exception&) {
        CARREGA_XML = false;
    }

    // 6. Sections of the run.
    progtotalPos_ = 0;
    progtotalTot_ = 0;
    const bool marcadas[kNumPartes] = {ckCadContabeisChecked, ckContaContabilChecked, ckContaCorrenteChecked,
                                       ckConciBancariaChecked, ckFundoInvestChecked};
    for (const DescricaoParte& p : registroPartes())
        if (marcadas[static_cast<std::size_t>(p.parte)]) progtotalTot_ += p.linhas(*this);
    log().progresso(Barra::Progtotal, progtotalPos_, progtotalTot_);
    ControlaAba(0);
    log().processaEventos();

    // 7. Exercise year.
    try {
        db::Transaction tx(conexao());
        Ano = tx.scalar(sql::kAnoCliente).toString().trimmed();
    } catch (const std::exception& e) {
        // A call the cancel refused ends the run as cancelled, with its one box.
        if (CANCELA()) throw;
        adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagemDe(e));
        return pare(mensagemDe(e));
    }

    // 8. Court codes of entities, organs and units.
    {
        db::Transaction tx(conexao());
        if (existeLinha(tx, sql::kEntidadesSemCodigo))
            return pare(QString::fromUtf8(kEntidadesSemCodigoMensagem));
        for (const generation::ChecagemCodigo& c :
             generation::checagensOrgaosUnidades(generation::CodigoAusente::Nulo))
            if (existeLinha(tx, c.sql)) return pare(c.mensagem);
    }

    // 9. Output folder and municipality code.
    CAM = CAMINHO(CNPJ_CLI, QStringLiteral("DIR") + Ano);
    SIAFI = CAMINHO(CNPJ_CLI, QStringLiteral("SIAFI_CODIGO")).mid(29, 4);

    // 10.
    if (SIAFI.trimmed().isEmpty())
        return pare(
            QStringLiteral("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o "
                           "código SIAFI do município!"));

    // 11.
    ANULAREPNUM = cli("ANULAREPNUM") == QLatin1String("S");
    if (cli("EMPRESA").isEmpty())
        return pare(QStringLiteral("A entidade contábil não foi definida! Entre no módulo Orçamento ou "
                                   "Contas no menu \"Parametros\" "
                                   "\"Informações da Entidade\" e especifique a Entidade Contábil referente "
                                   "a este controle contábil!"));

    // 12.
    TCE = QString::number(RETORNA_ENTIDADE(ENTIDADE));

    // 13.
    if (CAM.isEmpty())
        return pare(
            QStringLiteral("O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na "
                           "opção \"Configurações Iniciais\" e  especifique!"));

    // 14.
    if (!QFileInfo(CAM).isDir()) {
        if (PerguntaDialog(QStringLiteral("O diretório ") + CAM +
                               QStringLiteral(" onde serão salvos os arquivos XML não existe! Deseja criar?"),
                           kAtencao, mb::PERGUNTA) != mb::IDYES)
            return pare(QStringLiteral(
                "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!"));
        if (!VERIFICA_DIRETORIO(CAM, true))
            return pare(QStringLiteral("Não é possível criar o diretório: ") + CAM);
    }
    // The files go inside the folder, also when the INI leaves out the
    // trailing separator.
    if (!CAM.isEmpty() && !CAM.endsWith(QLatin1Char('/')) && !CAM.endsWith(QLatin1Char('\\')))
        CAM += QLatin1Char('/');

    // 15.
    limpaTela();

    // 16.
    if (ComboTipoIndex == -1) return pare(QStringLiteral("Informe o tipo de pacote a ser gerado!"));

    const int m = mes();
    const int ano = Ano.toInt();

    // 17. December needs the diário's finalisation.
    if (m == 12) {
        db::Transaction tx(conexao());
        if (!existeLinha(tx, sql::kFinalizacaoDiario, {QDate(ano, 12, 31)}))
            return pare(QStringLiteral(
                "Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!"));
    }

    // 18.
    FILTRO_DETALHAMENTO.clear();
    VERIFICA_DETALHAMENTO = m > 12;

    // 19. January: the exercise opening must come from recent versions.
    if (m == 1 && (ckContaContabilChecked || ckContaCorrenteChecked) && !verificaPcaspLog()) return false;

    // 22. The run date is the context's last day.
    return true;
}

bool TdmMensais::verificaPcaspLog() {
    db::Transaction tx(conexao());
    const QString consultas[] = {
        sql::kLogAberturaInicial,
        sql::kLogAberturaOrcamento,
    };
    for (const QString& sqlTexto : consultas) {
        db::Statement st(tx, sqlTexto);
        auto rs = st.query();
        if (!rs.next()) return pare(kMsgAberturaAusente, QString());
        if (rs.toInt(0) < kVersaoEventosMinima) return pare(kMsgVersaoEventos, QString());
        const QString exe = rs.toString(1).trimmed();
        // A version written without dots is the old packed number.
        const bool menor = exe.contains(QLatin1Char('.')) ? comparaVersao(exe, kVersaoDiarioMinima) < 0
                                                          : exe.toLongLong() < 8211647;
        if (menor) return pare(kMsgVersaoDiario, QString());
    }
    return true;
}

void TdmMensais::executaPartes(AdiaRenomeacoes& arquivos) {
    const ContextoExecucao& ctx = contexto();
    // 21, 23, 24, 25: the ticked parts in their order. The files each part
    // holds are noted with its kind, also when the part ends in an
    // exception (a cancelled statement).
    for (const Parte p : ordemDasPartes(ctx.mes)) {
        if (!ctx.marcada(p) || CANCELA()) continue;
        const QString tipo = descricaoParte(p).tipoTexto();
        struct NotaArquivos {
            Entrega& entrega;
            RelatoDaExecucao& relato;
            AdiaRenomeacoes& arquivos;
            std::size_t antes;
            ~NotaArquivos() {
                const std::vector<AdiaRenomeacoes::Arquivo> h = arquivos.arquivos();
                for (std::size_t i = antes; i < h.size(); ++i) {
                    entrega.tipoDoArquivo.insert(h[i].destino, entrega.tipoEmExecucao);
                    // A held removal writes nothing.
                    if (!h[i].temporario.isEmpty()) relato.escrito(h[i].destino, entrega.tipoEmExecucao);
                }
                entrega.tipoEmExecucao.clear();
            }
        } nota{*entrega_, *relato_, arquivos, arquivos.arquivos().size()};
        entrega_->tipoEmExecucao = tipo;
        (this->*descricaoParte(p).passo)();
    }

    // 26. Month 13: no account closed at zero keeps a detail with a balance.
    if (ctx.marcada(Parte::ContaContabil) || ctx.marcada(Parte::ContaCorrente)) {
        if (partes.verificaDetalhamentoEncerramento)
            partes.verificaDetalhamentoEncerramento(ctx, *this);
        else
            verificaDetalhamentoEncerramento();
    }
}

void TdmMensais::geraCadastros() {
    const ContextoExecucao& ctx = contexto();
    notaEntregaAnterior(QStringLiteral("CADASTRO"));
    cadastros(QStringLiteral("N"));
    if (CANCELA()) return;
    bool reenvio = false;
    {
        db::Transaction tx(conexao());
        for (QLatin1String tabela : sql::kTabelasReenvio)
            if (existeLinha(tx, sql::kReenvio.arg(tabela), {QString::number(ctx.mes)})) {
                reenvio = true;
                break;
            }
    }
    if (reenvio &&
        PerguntaDialog(QStringLiteral("Deseja Gerar o Arquivo de Reenvio dos Cadastros Contábeis referente "
                                      "ao Mês de ") +
                           ctx.mesTexto + QStringLiteral("?"),
                       kAtencao, mb::PERGUNTA) == mb::IDYES) {
        // The resend file is a second cadastros file: its rows join the total.
        progtotalTot_ += descricaoParte(Parte::Cadastros).linhas(*this);
        log().progresso(Barra::Progtotal, progtotalPos_, progtotalTot_);
        cadastros(QStringLiteral("S"));
    }
}

bool TdmMensais::contasCorrentesParcial() const {
    if (!ckContaCorrenteChecked) return false;
    for (int p = 1; p <= 7; ++p)
        if (!verificaCheckBox(p)) return true;
    return false;
}

void TdmMensais::desfecho(AdiaRenomeacoes& arquivos) {
    using Fim = RelatoDaExecucao::Fim;
    // The run's clock stops before its final message waits for the user.
    TimerAtivo(false);
    // A clean run records its month: the delivery record (DESCRITOR and the
    // diário lock) is committed with the rows naming the pending files,
    // then the files are put in place, before anything is shown: a file of
    // the run that stands on the record exists if and only if its record
    // committed (ArquivosPendentes.h).
    if (!CANCELA() && MemoVazio() && !contasCorrentesParcial()) {
        QDate trava;
        registroIniciado_ = true;
        const bool gravado = gravaDescritor(trava, arquivos);
        if (gravado) {
            // The run's work ends with its record (which, committed,
            // concluded it): only messages follow.
            db::Execucao::encerraTrabalho();
            encerra(Fim::Registrada, trava);
            return;
        }
        if (entregaIncerta_) {
            // The record's commit went out and its answer never came: the
            // delivery may hold or not, and its files wait for the settling.
            // A run given up is told by its window.
            db::Execucao::encerraTrabalho();
            db::Execucao::terminaSemSucesso();
            encerra(db::ControleChamadas::trabalhoAbandonado() ? Fim::Abandonada : Fim::Incerta);
            return;
        }
        // Nothing was recorded. A run given up or whose connection went
        // leaves nothing of itself, as it does before its record.
        if (db::ControleChamadas::trabalhoAbandonado()) {
            db::Execucao::encerraTrabalho();
            encerra(Fim::Abandonada);
            return;
        }
        if (conexaoPerdida()) {
            falhaPorConexao();
            return;
        }
    }
    // The month is not recorded, whatever stopped it (an error line, a
    // partial contas-correntes file, a refused record, a cancel at any
    // moment, the record's included): one rule decides which files go in
    // place without the record (encerraSemRegistro). What the run put in
    // place and withheld is in its account, which tells the end (encerra).
    encerraSemRegistro(arquivos);
    try {
        arquivos.renomeiaTodos();
    } catch (const XmlSaveError& e) {
        adicionaLinhaMemo(QStringLiteral("ERRO: ") + e.message());
    }
    // Only messages follow: the wait window goes first.
    db::Execucao::encerraTrabalho();
    // A run given up (at the commit of the staging it kept, say) is told by
    // its window.
    encerra(db::ControleChamadas::trabalhoAbandonado() ? Fim::Abandonada
            : CANCELA()                                ? Fim::Cancelada
            : registroIniciado_                        ? Fim::Recusada
                                                       : Fim::NaoRegistrada);
}

// ---- Closing entries not dated 31 December ------------------------------------------

void TdmMensais::removeEncerramentosForaDe31(const EscopoEntidades& escopo) {
    const int ano = (DM ? DM->cliente(QStringLiteral("MEXER")) : Ano).trimmed().toInt();
    if (ano <= 0) return;
    const QDate fim(ano, 12, 31);
    // The entries of the entities the run delivers.
    std::vector<db::Value> params{fim};
    const QString condicao = sql::kCondicaoEncerramento + escopo.condicaoGrupo(QStringLiteral("UG"), params);
    // Look first, so the lock is lifted only when there is something to remove.
    {
        db::Transaction tx(conexao());
        if (!existeLinha(tx, sql::kExisteEncerramento + condicao, params)) return;
    }
    QStringList removidos;
    comTravaLiberada(
        conexao(), QStringLiteral("TDO"), QString::number(escopo.entidade), escopo.conjunto(),
        [&](db::Transaction& tx) {
            db::Statement st(tx, sql::kEncerramentos + condicao + sql::kOrdemEncerramentos);
            st.bindAll(params);
            for (auto rs = st.query(); rs.next();)
                removidos << QStringLiteral(
                                 "AVISO: Lançamento de encerramento removido por não ser de %1: Entidade %2, "
                                 "Sequência %3, Conta %4, IE %5, Data %6, Débito %7, Crédito %8")
                                 .arg(fim.toString(QStringLiteral("dd/MM/yyyy")), rs.toString(0),
                                      rs.toString(1), rs.toString(2).trimmed(), rs.toString(3),
                                      rs.value(4).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                      rs.value(5).toMoney().toString(), rs.value(6).toMoney().toString());
            tx.execute(sql::kRemoveEncerramentos + condicao, params);
        });
    avisosEncerramento_ = removidos;
}

void TdmMensais::publicaAvisos() {
    if (avisosEncerramento_.isEmpty()) return;
    const QStringList avisos = std::exchange(avisosEncerramento_, {});
    for (const QString& a : avisos)
        adicionaLinhaMemo(a);
    ControlaAba(1);
}

} // namespace voxa::monthly
