// The account of a monthly run's end (RelatoDaExecucao.h).
#include "monthly/RelatoDaExecucao.h"

#include "core/errors/ErrorMessages.h"
#include "core/session/ArquivosPendentes.h"
#include "generation/AvisosExecucao.h"
#include "monthly/Interno.h"
#include "monthly/PartesMensais.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace voxa::monthly {

namespace {

const QString kTituloAtencao = QStringLiteral("Atenção");
const QString kTituloErro = QStringLiteral("Erro");

// The box of a run that ends with lines in its log: files were generated
// only when it put at least one in place.
RelatoDaExecucao::Caixa caixaComErros(bool algumNoLugar) {
    return {algumNoLugar
                ? QStringLiteral("Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!")
                : QStringLiteral(
                      "Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!"),
            kTituloAtencao, DialogKind::Warning, true};
}

// Whether a run that ended so did not end with its work standing as the run
// left it (recorded, or not recorded for its log).
bool interrompida(RelatoDaExecucao::Fim fim) {
    return fim != RelatoDaExecucao::Fim::Registrada && fim != RelatoDaExecucao::Fim::NaoRegistrada;
}

// Where the part of DESCRITOR kind `tipo` stands in the check-list (a kind
// of no part after every part's).
std::size_t posicaoNaLista(const QString& tipo) {
    const auto& partes = registroPartes();
    for (std::size_t i = 0; i < partes.size(); ++i)
        if (partes[i].tipoTexto() == tipo) return i;
    return partes.size();
}

// The box of a delivery whose record's commit went out and never answered.
QString textoDaEntregaIncerta() {
    return generation::textoDoDesfecho({.causa = generation::DesfechoIncerto::Causa::ConexaoPerdida});
}

} // namespace

void RelatoDaExecucao::inicia() {
    const std::lock_guard<std::mutex> guarda(mutex_);
    linhas_.clear();
    comEntrega_.clear();
    tipoDoArquivo_.clear();
    noLugar_.clear();
    retidos_.clear();
    fim_ = Fim::EmAndamento;
    novaTrava_ = QDate();
    acertos_ = {};
    gravacaoIncerta_.clear();
}

void RelatoDaExecucao::gravacaoIncerta(const QString& texto) {
    const std::lock_guard<std::mutex> guarda(mutex_);
    if (fim_ == Fim::EmAndamento) gravacaoIncerta_ = texto;
}

QString RelatoDaExecucao::textoDaConexaoPerdida() const {
    return gravacaoIncerta_.isEmpty() ? msg::kConexaoPerdida : gravacaoIncerta_;
}

void RelatoDaExecucao::linha(int linha, const QString& tipo) {
    const std::lock_guard<std::mutex> guarda(mutex_);
    linhas_[linha] = {tipo, EstadoArquivo::Preenchendo};
}

void RelatoDaExecucao::estado(int linha, EstadoArquivo estado) {
    const std::lock_guard<std::mutex> guarda(mutex_);
    const auto it = linhas_.find(linha);
    if (it != linhas_.end()) it->second.estado = estado;
}

void RelatoDaExecucao::entregaAnterior(const QString& tipo) {
    const std::lock_guard<std::mutex> guarda(mutex_);
    comEntrega_.insert(tipo);
}

bool RelatoDaExecucao::comEntregaAnterior(const QString& tipo) const {
    const std::lock_guard<std::mutex> guarda(mutex_);
    return comEntrega_.contains(tipo);
}

QSet<QString> RelatoDaExecucao::tiposComEntregaAnterior() const {
    const std::lock_guard<std::mutex> guarda(mutex_);
    return comEntrega_;
}

void RelatoDaExecucao::escrito(const QString& destino, const QString& tipo) {
    const std::lock_guard<std::mutex> guarda(mutex_);
    tipoDoArquivo_.insert(destino, tipo);
}

void RelatoDaExecucao::noLugar(const QString& destino) {
    const std::lock_guard<std::mutex> guarda(mutex_);
    if (!noLugar_.contains(destino)) noLugar_ << destino;
}

void RelatoDaExecucao::retido(const QString& destino, Motivo motivo) {
    const std::lock_guard<std::mutex> guarda(mutex_);
    if (!retidoSemTrava(destino)) retidos_.push_back({destino, motivo});
}

bool RelatoDaExecucao::retidoSemTrava(const QString& destino) const {
    for (const Retido& r : retidos_)
        if (r.destino == destino) return true;
    return false;
}

void RelatoDaExecucao::acertou(const Acerto& acerto) {
    const std::lock_guard<std::mutex> guarda(mutex_);
    for (const QString& a : acerto.avisos)
        if (!acertos_.avisos.contains(a)) acertos_.avisos << a;
    acertos_.notas << acerto.notas;
}

void RelatoDaExecucao::contaAcertos(const std::function<bool(const QString& texto)>& mostra) {
    Acerto a;
    {
        const std::lock_guard<std::mutex> guarda(mutex_);
        a = std::exchange(acertos_, {});
    }
    if (!contaAcerto(a, mostra)) acertou(a);
}

void RelatoDaExecucao::encerra(Fim fim, QDate trava) {
    const std::lock_guard<std::mutex> guarda(mutex_);
    if (fim_ != Fim::EmAndamento) return;
    fim_ = fim;
    novaTrava_ = fim == Fim::Registrada ? trava : QDate();
}

RelatoDaExecucao::Fim RelatoDaExecucao::fim() const {
    const std::lock_guard<std::mutex> guarda(mutex_);
    return fim_;
}

QStringList RelatoDaExecucao::arquivosNoLugar() const {
    const std::lock_guard<std::mutex> guarda(mutex_);
    return noLugar_;
}

std::map<int, RelatoDaExecucao::EstadoArquivo> RelatoDaExecucao::estadosFinais(std::optional<Fim> fim) const {
    const std::lock_guard<std::mutex> guarda(mutex_);
    const bool interrompidaNoFim = interrompida(fim.value_or(fim_));
    QSet<QString> tiposRetidos;
    for (const Retido& r : retidos_)
        tiposRetidos.insert(tipoDoArquivo_.value(r.destino));
    // The kinds that put a file in place, and those that wrote one that is
    // not (withheld, kept for the settling, or left out when one before it
    // could not be put in place).
    QSet<QString> tiposNoLugar, tiposFora;
    for (auto it = tipoDoArquivo_.cbegin(); it != tipoDoArquivo_.cend(); ++it)
        (noLugar_.contains(it.key()) ? tiposNoLugar : tiposFora).insert(it.value());
    std::map<int, EstadoArquivo> r;
    for (const auto& [linha, l] : linhas_) {
        // A kind that withheld a file shows none of its rows as generated,
        // nor one whose file is not in place; a run whose work does not
        // stand leaves green only the rows of the kinds that put a file in
        // place.
        EstadoArquivo e = l.estado;
        if (tiposRetidos.contains(l.tipo) ||
            (e == EstadoArquivo::Gerado &&
             (tiposFora.contains(l.tipo) || (interrompidaNoFim && !tiposNoLugar.contains(l.tipo)))))
            e = EstadoArquivo::DadosIncorretos;
        r[linha] = e;
    }
    return r;
}

std::map<int, RelatoDaExecucao::EstadoArquivo> RelatoDaExecucao::fechaLinhas(std::optional<Fim> fim) {
    const std::map<int, EstadoArquivo> finais = estadosFinais(fim);
    const std::lock_guard<std::mutex> guarda(mutex_);
    std::map<int, EstadoArquivo> mudam;
    for (const auto& [linha, estado] : finais) {
        Linha& l = linhas_[linha];
        if (l.estado == estado) continue;
        l.estado = estado;
        mudam[linha] = estado;
    }
    return mudam;
}

QStringList RelatoDaExecucao::avisos() const {
    const std::lock_guard<std::mutex> guarda(mutex_);
    // A run whose end says that nothing of it was recorded (or that it may
    // have been) names no file: only the endings that tell their log do.
    if (fim_ != Fim::Registrada && fim_ != Fim::NaoRegistrada && fim_ != Fim::Recusada) return {};
    // The check-list's order, whatever order the run's parts ran and
    // withheld their files in.
    std::vector<const Retido*> ordem;
    for (const Retido& ret : retidos_)
        ordem.push_back(&ret);
    std::stable_sort(ordem.begin(), ordem.end(), [this](const Retido* a, const Retido* b) {
        return posicaoNaLista(tipoDoArquivo_.value(a->destino)) <
               posicaoNaLista(tipoDoArquivo_.value(b->destino));
    });
    QStringList r;
    for (const Retido* ret : ordem)
        r << avisoNaoGravado(QFileInfo(ret->destino).fileName(), ret->motivo,
                             comEntrega_.contains(tipoDoArquivo_.value(ret->destino)));
    return r;
}

QStringList RelatoDaExecucao::linhasDeErro() const {
    const std::lock_guard<std::mutex> guarda(mutex_);
    switch (fim_) {
    case Fim::ConexaoPerdida:
        return {QStringLiteral("ERRO: ") + textoDaConexaoPerdida()};
    case Fim::Incerta:
        return {QStringLiteral("ERRO: ") + textoDaEntregaIncerta()};
    default:
        return {};
    }
}

std::vector<RelatoDaExecucao::Caixa> RelatoDaExecucao::caixas(bool linhasNoLog) const {
    const std::lock_guard<std::mutex> guarda(mutex_);
    const bool algumNoLugar = !noLugar_.isEmpty();
    std::vector<Caixa> r;
    switch (fim_) {
    case Fim::Registrada:
        if (linhasNoLog)
            r.push_back(caixaComErros(algumNoLugar));
        else if (!algumNoLugar)
            // Recorded with no file put in place (ticked items with nothing
            // to send): said as it is.
            r.push_back({QStringLiteral("Nenhum arquivo foi gerado: os itens marcados não tinham registros a "
                                        "enviar. O mês foi registrado como enviado."),
                         kTituloAtencao, DialogKind::Information});
        else
            r.push_back(
                {QStringLiteral("Arquivos gerados com sucesso!"), kTituloAtencao, DialogKind::Information});
        if (novaTrava_.isValid())
            r.push_back(
                {QStringLiteral("Trava de segurança contra alterações no DIÁRIO-AUDESP foi alterada até \"") +
                     novaTrava_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\"!"),
                 QStringLiteral("SEGURANÇA AUDESP"), DialogKind::Warning});
        break;
    case Fim::NaoRegistrada:
        // Only the whole contas-correntes file delivers the month: a
        // partial file alone says so, once it is in place.
        if (linhasNoLog || !algumNoLugar)
            r.push_back(caixaComErros(algumNoLugar));
        else
            r.push_back(
                {QStringLiteral("Arquivos gerados! O arquivo de Conta-Corrente foi gerado parcialmente, "
                                "por isso o mês não foi registrado como enviado."),
                 kTituloAtencao, DialogKind::Warning});
        break;
    case Fim::Recusada:
        r.push_back(
            {QStringLiteral("Erro ao Gravar a Tabela Descritor!"), kTituloErro, DialogKind::Error, true});
        break;
    case Fim::Cancelada:
        r.push_back({kOperacaoCancelada, kTituloAtencao, DialogKind::Warning});
        break;
    case Fim::Incerta:
        // The delivery may hold or not, and its files wait for the
        // settling.
        r.push_back({textoDaEntregaIncerta(), kTituloAtencao, DialogKind::Warning, true});
        break;
    case Fim::ConexaoPerdida:
        r.push_back({textoDaConexaoPerdida(), kTituloErro, DialogKind::Error, true});
        break;
    case Fim::Abandonada:
    case Fim::Falha:
    case Fim::EmAndamento:
        break;
    }
    return r;
}

QString RelatoDaExecucao::avisoNaoGravado(const QString& arquivo, Motivo motivo, bool entregue) {
    QString porque;
    switch (motivo) {
    case Motivo::ErrosEParcial:
        porque = QStringLiteral("os erros desta geração e o arquivo de Conta-Corrente gerado parcialmente "
                                "impedem. Corrija-os e gere o mês com todas as partes do Conta-Corrente para "
                                "gravá-lo.");
        break;
    case Motivo::Parcial:
        porque =
            QStringLiteral("o arquivo de Conta-Corrente gerado parcialmente não faz. Gere o mês com todas "
                           "as partes do Conta-Corrente para gravá-lo.");
        break;
    case Motivo::Erros:
        porque = QStringLiteral(
            "os erros desta geração impedem. Corrija-os e gere o mês novamente para gravá-lo.");
        break;
    case Motivo::RegistroRecusado:
        porque =
            QStringLiteral("não pôde ser gravado na tabela Descritor. Corrija a causa do erro e gere o mês "
                           "novamente para gravá-lo.");
        break;
    }
    return QStringLiteral("AVISO: O arquivo \"") + arquivo +
           QStringLiteral(
               "\" não foi gravado: ele é gravado somente com o registro do mês como enviado, que ") +
           porque +
           (entregue ? QStringLiteral(" A entrega anterior do mês continua como estava.") : QString());
}

} // namespace voxa::monthly
