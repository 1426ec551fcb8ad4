// The account of a procurement run (see ContaDoEnvio.h).
#include "procurement/geracao/ContaDoEnvio.h"

#include "generation/AvisosExecucao.h"

namespace voxa::procurement::geracao {

void ContaDoEnvio::iniciaExecucao(const QStringList& marcados) {
    const std::lock_guard<std::mutex> l(trava_);
    estado_ = Estado{.marcados = marcados};
}

void ContaDoEnvio::iniciaRegistro(const QString& arquivo) {
    const std::lock_guard<std::mutex> l(trava_);
    estado_.emRegistro = arquivo;
}

void ContaDoEnvio::registroGravado() {
    const std::lock_guard<std::mutex> l(trava_);
    if (!estado_.emRegistro.isEmpty()) estado_.enviados << estado_.emRegistro;
    estado_.emRegistro.clear();
}

void ContaDoEnvio::registroNaoGravado() {
    const std::lock_guard<std::mutex> l(trava_);
    estado_.emRegistro.clear();
}

void ContaDoEnvio::registroIncerto() {
    const std::lock_guard<std::mutex> l(trava_);
    estado_.incerto = estado_.emRegistro;
    estado_.emRegistro.clear();
}

void ContaDoEnvio::arquivoTerminado(const QString& arquivo) {
    const std::lock_guard<std::mutex> l(trava_);
    estado_.terminados << arquivo;
}

ContaDoEnvio::Estado ContaDoEnvio::estado() const {
    const std::lock_guard<std::mutex> l(trava_);
    return estado_;
}

bool ContaDoEnvio::algumEnvioRegistrado() const {
    const std::lock_guard<std::mutex> l(trava_);
    return !estado_.enviados.isEmpty();
}

bool arquivoInacabado(const ContaDoEnvio::Estado& estado, const QString& arquivo) {
    return !estado.terminados.contains(arquivo) && !estado.enviados.contains(arquivo);
}

std::optional<AvisoDoFim> avisoDoFim(const ContaDoEnvio::Estado& estado, const FimVisto& fim) {
    // Whether a file ticked, other than `fora`, was neither sent nor taken
    // to its end: the run stopped before it, or in it.
    const auto demaisNaoGerados = [&estado](const QString& fora) {
        for (const QString& m : estado.marcados)
            if (m != fora && !estado.terminados.contains(m) && !estado.enviados.contains(m)) return true;
        return false;
    };
    // Given up at a send's commit, the file in doubt is the one whose
    // registration was in progress (its worker, left to the database call,
    // may have found the commit unanswered meanwhile).
    const bool abandonoNoRegistro = fim.como == FimDoEnvio::AbandonadoNoRegistro;
    const QString emDuvida =
        abandonoNoRegistro && estado.incerto.isEmpty() ? estado.emRegistro : estado.incerto;
    if (!emDuvida.isEmpty()) {
        using generation::DesfechoIncerto;
        const DesfechoIncerto desfecho{.causa = abandonoNoRegistro ? DesfechoIncerto::Causa::Abandono
                                                                   : DesfechoIncerto::Causa::ConexaoPerdida,
                                       .arquivo = emDuvida,
                                       .enviadosAntes = estado.enviados,
                                       .demaisNaoGerados = demaisNaoGerados(emDuvida)};
        return AvisoDoFim{.texto = generation::textoDoDesfecho(desfecho), .erro = true};
    }
    const QString enviados = generation::enviadosAntesDoFim(estado.enviados, demaisNaoGerados({}));
    switch (fim.como) {
    case FimDoEnvio::Terminado:
        return std::nullopt;
    case FimDoEnvio::Cancelado:
        return AvisoDoFim{.texto = QStringLiteral("Operação cancelada pelo usuário!") + enviados};
    case FimDoEnvio::Abandonado:
    case FimDoEnvio::AbandonadoNoRegistro:
        break;
    }
    // Given up elsewhere: what was not recorded is the file then in
    // progress, when files were sent before it.
    QString texto = fim.abandono;
    if (!enviados.isEmpty() && !fim.nadaGravado.isEmpty())
        texto.replace(fim.nadaGravado, QStringLiteral("Nada do arquivo em andamento foi gravado."));
    return AvisoDoFim{.texto = texto + enviados, .erro = true};
}

} // namespace voxa::procurement::geracao
