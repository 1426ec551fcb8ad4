// The frame of the phase IV generators (see Moldura.h).
#include "procurement/geracao/Moldura.h"

#include <QDir>
#include <QFileInfo>

#include "core/base/Busy.h"
#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/errors/MensagemDoErro.h"
#include "core/session/ArquivosPendentes.h"
#include "core/writer/SalvaArquivoXml.h"
#include "generation/AvisosExecucao.h"

namespace voxa::procurement::geracao {

namespace {
// A failure of a run the user cancelled is the cancel's doing (its
// statement cancelled, its attachment dropped): the run stops there, with
// no memo line or box of its own, and its window reports the cancel alone.
void interrompeSeCancelada(const QString& causa) {
    if (db::ControleChamadas::trabalhoCancelado()) throw ExecucaoInterrompida(causa);
}
} // namespace

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// A cause may run over several lines (a box text with "\r"): one memo line each.
QStringList linhasDaCausa(const QString& causa) {
    QString texto = causa;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

GeracaoArquivo::GeracaoArquivo(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                               const DescricaoGerador& descricao)
    : ctx_(ctx)
    , servicos_(servicos)
    , descricao_(descricao) {
    eventos_.start();
}

layouts::procurement::Cabecalho GeracaoArquivo::cabecalho() const {
    return {.anoExercicio = ctx_.exercicio,
            .entidade = ctx_.codigoAudesp,
            .municipio = ctx_.municipio,
            .dataCriacao = ctx_.dia};
}

void GeracaoArquivo::estado(EstadoArquivo e) {
    if (linha_ >= 0) servicos_.log.alteraStatus(linha_, e);
}

void GeracaoArquivo::aviso(const QString& texto, DialogKind tipo) {
    servicos_.log.dialogo(
        {.kind = tipo, .title = tipo == DialogKind::Warning ? kAtencao : QString(), .text = texto});
}

bool GeracaoArquivo::leSelecao(const std::function<int(db::Transaction&)>& ler) {
    ILogLicitacao& log = servicos_.log;
    log.progresso(Barra::Progresso, 0, 0);
    log.alteraLabel(nomeArquivo());
    log.processaEventos();
    registro_.limpa();

    int registros = 0;
    QString falha;
    try {
        db::Transaction tx(servicos_.conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
        registros = ler(tx);
    } catch (const std::exception& e) {
        falha = mensagemDoErro(e);
        interrompeSeCancelada(falha);
    }
    pontoDeTeste("selecao-lida");

    // The file has its own row also when its selection failed, so the
    // failure shows on it and not on the previous file's row.
    linha_ = log.insereLinha(
        {.nome = nomeArquivo(),
         .registros = registros,
         .descricao = descricao_.descricaoLogTexto(),
         .estado = falha.isEmpty() ? EstadoArquivo::Preenchendo : EstadoArquivo::ProblemaRecuperar});
    servicos_.linhaAtual = linha_;
    total_ = registros;
    feitos_ = 0;
    log.progresso(Barra::Progresso, 0, total_);
    log.processaEventos();
    if (falha.isEmpty()) return true;

    falhaConsulta_ = true;
    const QStringList linhas = linhasDaCausa(falha);
    log.adicionaLinhaMemo(QStringLiteral("ERRO: ") + descricao_.nomeArquivo() + QStringLiteral(": ") +
                          linhas.value(0));
    for (qsizetype i = 1; i < linhas.size(); ++i)
        log.adicionaLinhaMemo(linhas[i]);
    aviso(falha);
    return false;
}

void GeracaoArquivo::erro(const QString& linha) {
    servicos_.log.adicionaLinhaMemo(linha);
    estado(EstadoArquivo::DadosIncorretos);
    erro_ = true;
}

void GeracaoArquivo::linhaMemo(const QString& linha) {
    servicos_.log.adicionaLinhaMemo(linha);
}

void GeracaoArquivo::marcaRegistroCompleto() {
    if (!erro_) estado(EstadoArquivo::Gerado);
}

void GeracaoArquivo::passo() {
    servicos_.log.progresso(Barra::Progresso, ++feitos_, total_);
    if (eventos_.elapsed() >= 50) {
        servicos_.log.processaEventos();
        eventos_.restart();
    }
}

void GeracaoArquivo::confereRegistro(const xml::Document& documento, const QString& rotulo) {
    const qsizetype total = documento.totalValoresProibidos();
    const qsizetype novos = total - proibidosVistos_;
    proibidosVistos_ = total;
    if (novos <= 0) return;
    // The document keeps the first hundred in the order they were set.
    const std::vector<xml::ValorProibido> lista = documento.valoresProibidos();
    if (static_cast<qsizetype>(lista.size()) < total) {
        erro(rotulo + QStringLiteral(": caractere de controle, que o XML não admite"));
        return;
    }
    for (auto v = lista.end() - novos; v != lista.end(); ++v)
        erro(rotulo + QStringLiteral(", ") + v->descricaoDoCampo());
}

Desfecho GeracaoArquivo::encerraVazio() {
    if (falhaConsulta_) return Desfecho::FalhaConsulta;
    estado(EstadoArquivo::Gerado);
    return Desfecho::SemRegistros;
}

Desfecho GeracaoArquivo::encerraInterrompido() {
    erro_ = true;
    estado(EstadoArquivo::DadosIncorretos);
    return Desfecho::ComErros;
}

Desfecho GeracaoArquivo::terminaComErros() {
    estado(EstadoArquivo::DadosIncorretos);
    if (descricao_.desvio(AvisaDesfecho)) {
        servicos_.log.controlaAba(Aba::Erros);
        aviso(QStringLiteral("Erro ao Gerar o(s) Arquivo(s)!!!"), DialogKind::Information);
    }
    return Desfecho::ComErros;
}

// Values the file cannot hold are the records' errors: the message's first
// line says why the file was not written, then each value once (the message
// repeats them under that line).
Desfecho GeracaoArquivo::valoresRecusados(const XmlSaveError& e) {
    erro(QStringLiteral("ERRO: ") + linhasDaCausa(e.message()).value(0));
    for (const QString& p : e.problems())
        linhaMemo(p);
    return Desfecho::ComErros;
}

// A save that fails: nothing is registered, and the run ends.
void GeracaoArquivo::falhaGravacao(const QString& causa) {
    interrompeSeCancelada(causa);
    ILogLicitacao& log = servicos_.log;
    estado(EstadoArquivo::DadosIncorretos);
    const QString mensagem = QStringLiteral("Erro ao Gerar o xml ") + nomeArquivo() + QStringLiteral("!");
    log.adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagem);
    for (const QString& l : linhasDaCausa(causa))
        log.adicionaLinhaMemo(l);
    aviso(mensagem, DialogKind::Information);
    throw ExecucaoInterrompida(mensagem);
}

Desfecho GeracaoArquivo::encerra(const xml::Document& documento,
                                 const selecao::VerificacaoRegistro& verificacao) {
    if (erro_) return terminaComErros();

    const QString caminho = ctx_.caminho(nomeArquivo());
    std::optional<XmlFileWriter> arquivo;
    QString falha;
    {
        // The wait window is up while the file is written and registered,
        // and gone before any box of the outcome.
        BusyScope espera(QStringLiteral("Salvando Arquivo..."));
        try {
            arquivo.emplace(caminho, descricao_.tipoGravacao());
            arquivo->addDocument(documento);
            arquivo->prepare();
        } catch (const XmlSaveError& e) {
            if (!e.problems().isEmpty()) return valoresRecusados(e);
            arquivo.reset();
            falha = e.message();
        }
    }
    if (!arquivo) falhaGravacao(falha);
    return registraEGrava(*arquivo, caminho, verificacao);
}

namespace {

// The parts of a file that cannot be written (or no longer): every record is
// still built and checked, its parts dropped.
class PartesDescartadas : public SaidaPartes {
public:
    void adiciona(const xml::Document&, const xml::Element&, const xml::Element&,
                  const std::function<void(SaidaPartes&)>& preenche) override {
        if (preenche) preenche(*this);
    }
};

// The parts of a file being written. The first failure of the writer (a
// value the file cannot hold, a disk that fails) is kept; the parts after it
// are dropped, so the walk still reaches every record.
class PartesEscritas : public SaidaPartes {
public:
    PartesEscritas(PartesXml& partes, std::optional<XmlSaveError>& falha)
        : partes_(partes)
        , falha_(falha) {}
    void adiciona(const xml::Document& parte, const xml::Element& de, const xml::Element& buraco,
                  const std::function<void(SaidaPartes&)>& preenche) override {
        PartesDescartadas descarta;
        if (falha_) {
            descarta.adiciona(parte, de, buraco, preenche);
            return;
        }
        bool preenchido = false;
        try {
            if (de.isNull() && !preenche) {
                partes_.adiciona(parte);
            } else {
                partes_.adiciona(parte, de, buraco, [&](PartesXml& dentro) {
                    preenchido = true;
                    if (!preenche) return;
                    PartesEscritas escritas(dentro, falha_);
                    preenche(escritas);
                });
            }
        } catch (const XmlSaveError& e) {
            if (!falha_) falha_.emplace(e);
        }
        if (!preenchido && preenche && !buraco.isNull()) preenche(descarta);
    }

private:
    PartesXml& partes_;
    std::optional<XmlSaveError>& falha_;
};

} // namespace

Desfecho GeracaoArquivo::encerraEmPartes(const xml::Document& documento,
                                         const std::function<void(SaidaPartes&)>& partes,
                                         const selecao::VerificacaoRegistro& verificacao) {
    const QString caminho = ctx_.caminho(nomeArquivo());
    std::optional<XmlFileWriter> arquivo;
    std::optional<XmlSaveError> falha;
    bool percorrido = false;
    const auto percorre = [&](SaidaPartes& saida) {
        percorrido = true;
        partes(saida);
    };
    try {
        arquivo.emplace(caminho, descricao_.tipoGravacao());
        arquivo->addDocument(documento, documento.root(), [&](PartesXml& p) {
            PartesEscritas escritas(p, falha);
            percorre(escritas);
        });
    } catch (const XmlSaveError& e) {
        if (!falha) falha.emplace(e);
    }
    if (!percorrido) {
        PartesDescartadas descarta;
        percorre(descarta);
    }
    if (erro_) {
        arquivo.reset();
        return terminaComErros();
    }

    std::optional<BusyScope> espera(std::in_place, QStringLiteral("Salvando Arquivo..."));
    if (!falha && arquivo) {
        try {
            arquivo->prepare();
        } catch (const XmlSaveError& e) {
            falha.emplace(e);
        }
    }
    if (falha) {
        arquivo.reset();
        espera.reset();
        if (!falha->problems().isEmpty()) return valoresRecusados(*falha);
        falhaGravacao(falha->message());
    }
    espera.reset();
    return registraEGrava(*arquivo, caminho, verificacao);
}

void GeracaoArquivo::envioIncerto(XmlFileWriter& arquivo) {
    // The commit went out and never answered (the connection lost on the
    // way back, the run given up): the send may hold or not. The temporary
    // file stays for this machine's next settling, which puts it in place
    // if the registration and its row committed and removes it otherwise,
    // and the run ends here, not as a success. The account keeps the send
    // in doubt; the window tells the run's end from it, with the files sent
    // before and those left.
    arquivo.mantemTemporario();
    db::Execucao::terminaSemSucesso();
    if (servicos_.conta) servicos_.conta->registroIncerto();
    estado(EstadoArquivo::DadosIncorretos);
    throw ExecucaoInterrompida(generation::envioIncerto(nomeArquivo()));
}

Desfecho GeracaoArquivo::registraEGrava(XmlFileWriter& arquivo, const QString& caminho,
                                        const selecao::VerificacaoRegistro& verificacao) {
    ILogLicitacao& log = servicos_.log;
    const QString nome = nomeArquivo();
    std::optional<BusyScope> espera(std::in_place, QStringLiteral("Salvando Arquivo..."));
    // The registration commits together with the row naming the pending
    // file; the rename follows the commit and clears the row. Killed in
    // between, the row makes the next run or start put the file in place
    // (ArquivosPendentes.h): the file exists if and only if its records were
    // registered.
    QString pendente;
    QString erroPendente;
    try {
        garanteTabelaPendentes(servicos_.conexao);
    } catch (const std::exception& e) {
        erroPendente = mensagemDoErro(e);
    }
    if (!erroPendente.isEmpty()) {
        espera.reset();
        falhaGravacao(erroPendente);
    }
    // A name the rename after the commit could never take: refused before
    // anything is registered, so no record stands without its file.
    if (QFileInfo(caminho).isDir()) {
        espera.reset();
        falhaGravacao(QStringLiteral("Não foi possível gravar o arquivo %1: uma pasta tem o seu nome")
                          .arg(QDir::toNativeSeparators(caminho)));
    }
    if (servicos_.conta) servicos_.conta->iniciaRegistro(nome);
    const selecao::ResultadoRegistro r = selecao::registraEnvio(
        servicos_.conexao, registro_, ctx_.dia,
        [&](db::Transaction& tx) {
            pendente = anotaPendente(tx, arquivo.temporario(), caminho,
                                     generation::avisoDoEnvio(nome, ctx_.entidade));
            pontoDeTeste("antes-do-commit");
        },
        verificacao);
    QString erroArquivo;
    if (r.ok) {
        pontoDeTeste("registro-gravado");
        // Sent and recorded: the file is put in place and its row cleared
        // whatever cancel came meanwhile, which stops only the files after it.
        if (servicos_.conta) servicos_.conta->registroGravado();
        const db::ControleChamadas::ConclusaoDoPasso conclusao;
        bool noLugar = false;
        {
            ObservaGravacoes observa([&](const QString& p) {
                if (p == caminho) noLugar = true;
            });
            try {
                arquivo.finish();
            } catch (const std::exception& e) {
                erroArquivo = mensagemDoErro(e);
            }
        }
        if (noLugar) retiraPendentes(servicos_.conexao, {pendente});
        if (!erroArquivo.isEmpty()) {
            // Registered; what failed is said as an error, never as a
            // success. With the file in place only what follows a save
            // failed (the recent-files list): the file stands with its record.
            log.adicionaLinhaMemo(QStringLiteral("ERRO: ") + nome + QStringLiteral(": ") + erroArquivo);
            if (!noLugar) {
                espera.reset();
                estado(EstadoArquivo::DadosIncorretos);
                aviso(QStringLiteral("Erro ao Gerar o xml ") + nome + QStringLiteral("!"),
                      DialogKind::Information);
                throw ExecucaoInterrompida(erroArquivo);
            }
        }
    }
    espera.reset();
    if (!r.ok && r.falhou != selecao::ResultadoRegistro::Etapa::Incerta && servicos_.conta)
        servicos_.conta->registroNaoGravado();
    if (r.ok) {
        estado(EstadoArquivo::Gerado);
        if (descricao_.desvio(AvisaDesfecho) && erroArquivo.isEmpty())
            aviso(QStringLiteral("Arquivo(s) gerado com sucesso!!!"), DialogKind::Information);
        return Desfecho::Gerado;
    }
    if (r.falhou == selecao::ResultadoRegistro::Etapa::Gancho) falhaGravacao(r.detalhe);
    if (r.falhou == selecao::ResultadoRegistro::Etapa::Incerta) envioIncerto(arquivo);

    interrompeSeCancelada(r.detalhe);
    estado(EstadoArquivo::DadosIncorretos);
    const QString mensagem = r.mensagem.isEmpty() ? QString(selecao::kErroRegistroEnvio) : r.mensagem;
    log.adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagem + QStringLiteral(" - ") + nomeArquivo());
    for (const QString& l : linhasDaCausa(r.detalhe))
        log.adicionaLinhaMemo(l);
    aviso(mensagem, DialogKind::Information);
    return Desfecho::FalhaRegistro;
}

} // namespace voxa::procurement::geracao
