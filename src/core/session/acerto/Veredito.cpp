// The verdict on each pending row (see Veredito.h).
#include "core/session/acerto/Veredito.h"

#include "core/session/acerto/Caminhos.h"
#include "core/session/acerto/Identidade.h"

#include <cerrno>
#include <csignal>

namespace voxa::acerto {

Situacao situacaoMantida(Veredito v) {
    switch (v) {
    case Veredito::SemTravas:
        return Situacao::SemTravas;
    case Veredito::NaoAberto:
        return Situacao::NaoAberto;
    case Veredito::OutraPasta:
        return Situacao::OutraPasta;
    case Veredito::NaoConfirmado:
        return Situacao::NaoConfirmado;
    default:
        return Situacao::Inacessivel;
    }
}

bool processoAcabou(qint64 processo) {
    return processo > 0 && ::kill(pid_t(processo), 0) != 0 && errno == ESRCH;
}

bool origemDaLinha(const LinhaPendente& l, Notas& notas, Origem& origem) {
    if (!l.origem.isEmpty())
        if (const std::optional<Origem> o = leOrigemDaLinha(l.origem)) {
            origem = *o;
            return true;
        }
    const std::optional<Aviso> nota = notas.de(l.temporario);
    if (!nota || !nota->origem) return false;
    origem = *nota->origem;
    return true;
}

Julgamento julga(const LinhaPendente& l, const TemporarioDaMaquina& nome, Notas& notas) {
    Julgamento j;
    const QString pasta = pastaNoCaminho(l.temporario);
    // The target a temporary file is made for: its own folder, and the name
    // its name carries. A row that names another place moves nothing.
    if (l.destino != pasta + QLatin1Char('/') + nome.destino) {
        j.veredito = Veredito::OutroDestino;
        return j;
    }
    if (!pastaAlcancada(pasta)) {
        j.veredito = Veredito::Inacessivel;
        return j;
    }
    // One of this process's, no run owns it any more (a commit given up, a
    // worker left behind): the settling's, whatever lock it still holds.
    const bool entregue = entregueAoAcerto(l.temporario);
    j.posse = std::make_unique<PosseDoArquivo>(l.temporario);
    const PosseDoArquivo::Estado posse = j.posse->estado();
    if (!entregue) {
        if (posse == PosseDoArquivo::Estado::ComDono) return j;
        if (posse == PosseDoArquivo::Estado::Desconhecida) {
            j.veredito = Veredito::NaoAberto;
            return j;
        }
        // Without locks a writer's end is known only where its process is gone.
        if (posse == PosseDoArquivo::Estado::SemTravas && !processoAcabou(nome.processo)) {
            j.veredito = Veredito::SemTravas;
            return j;
        }
    }
    const bool substituida = l.alvo.substituida;
    const std::optional<Identidade> alvo = identidadeDe(l.destino);
    if (posse != PosseDoArquivo::Estado::Ausente) {
        if (substituida)
            j.veredito = Veredito::Substituido;
        else if (!alvo || eraOAntes(l.alvo, *alvo))
            j.veredito = Veredito::PorNoLugar;
        else
            j.veredito = Veredito::PorNoLugarMantendo;
        return j;
    }
    // Gone from its path. A live run keeps the file it put in place held
    // until it clears the row.
    if (PosseDoArquivo(l.destino).estado() == PosseDoArquivo::Estado::ComDono && !entregue) return j;
    Origem origem;
    if (!origemDaLinha(l, notas, origem)) {
        j.veredito = substituida ? Veredito::Substituido : Veredito::NaoConfirmado;
        return j;
    }
    if (const std::optional<IdentidadeDaPasta> aqui = identidadeDaPasta(pasta);
        aqui && mesmaPasta(origem, *aqui)) {
        j.veredito = alvo && mesmoArquivo(origem, *alvo) ? Veredito::PostoPelaExecucao
                     : substituida                       ? Veredito::Substituido
                                                         : Veredito::SemArquivo;
        return j;
    }
    j.veredito = substituida ? Veredito::Substituido : Veredito::OutraPasta;
    return j;
}

} // namespace voxa::acerto
