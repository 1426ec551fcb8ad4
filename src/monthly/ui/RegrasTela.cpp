// The check-list, entity and panel rules of the monthly window.
#include "monthly/ui/RegrasTela.h"

#include "core/base/Dialogs.h"

namespace voxa::monthly {

// Shown by itemMudou when an item changes before a package is chosen; the same refusal clears the
// ticks.
const QString RegrasMensais::kMsgSemPacote =
    QStringLiteral("Informe primeiramente o Tipo de Pacote a ser gerado!!!");

// The position here is the month index the rules test: 0 to 11 are ordinary months, 12 and 13 the
// closing ones. Inserting or reordering an entry would shift mesNormal, mesEncerramento and the
// tests on 13.
const QStringList& RegrasMensais::meses() {
    static const QStringList m{QStringLiteral("Janeiro"),
                               QStringLiteral("Fevereiro"),
                               QStringLiteral("Março"),
                               QStringLiteral("Abril"),
                               QStringLiteral("Maio"),
                               QStringLiteral("Junho"),
                               QStringLiteral("Julho"),
                               QStringLiteral("Agosto"),
                               QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"),
                               QStringLiteral("Novembro"),
                               QStringLiteral("Dezembro"),
                               QStringLiteral("13º Encerramento Parcial"),
                               QStringLiteral("14º Encerramento Final")};
    return m;
}

// The order has to match kIsolado (0) and kConjunto (1), because tipoMudou receives the index.
const QStringList& RegrasMensais::tipos() {
    static const QStringList t{QStringLiteral("BALANCETE-ISOLADO"), QStringLiteral("BALANCETE-CONJUNTO")};
    return t;
}

// Five labels in the order of kCadastros to kFundo, the positions that also index the itens array.
const QStringList& RegrasMensais::itensLista() {
    static const QStringList i{QStringLiteral("CADASTROS-CONTABEIS"), QStringLiteral("CONTA-CONTABIL"),
                               QStringLiteral("CONTA-CORRENTE (Detalhamento das Contas Contabeis)"),
                               QStringLiteral("CONCILIAÇÃO BANCÁRIA"),
                               QStringLiteral("FUNDO DE INVESTIMENTO")};
    return i;
}

RegrasMensais::RegrasMensais(FonteEntidades& fonte)
    : fonte_(fonte) {}

// The index is not checked, so callers pass the named constants. An item 4 that was already
// unticked leaves the fund controls as they stand, which is why mesMudou hides them itself.
void RegrasMensais::desmarcaDesabilita(int indice) {
    auto& item = estado_.itens[static_cast<std::size_t>(indice)];
    item.habilitado = false;
    const bool estava = item.marcado;
    // Cleared before itemFundo runs, because that method reads the tick to set the fund button and
    // boxes.
    item.marcado = false;
    if (estava && indice == kFundo) itemFundo();
    if (indice == kConciliacao) estado_.pbtnConciliaVisivel = false;
}

// The fund button and boxes follow item 4 whenever it changes.
void RegrasMensais::itemFundo() {
    const bool ligado = estado_.itens[kFundo].marcado;
    estado_.PbtnFundVisivel = ligado;
    estado_.PbtnFundHabilitado = ligado;
    estado_.ckcadfundoVisivel = ligado;
    estado_.ckcadfundoMarcado = ligado;
    estado_.ckmovfundoVisivel = ligado;
    estado_.ckmovfundoMarcado = ligado;
}

void RegrasMensais::limpaEntidade() {
    estado_.pnlNENTIDADEVisivel = false;
    estado_.NENTIDADE.clear();
    estado_.ENTIDADE.clear();
}

void RegrasMensais::mostraEntidadeConfiguracao() {
    if (const auto e = fonte_.entidadeConfiguracao()) {
        estado_.pnlNENTIDADEVisivel = true;
        estado_.NENTIDADE = e->rotulo();
        estado_.ENTIDADE = e->codigo;
    } else {
        limpaEntidade();
    }
}

// Resets the ticks and run fields, applies the branch of the package, then the closing-month rule.
// That rule has to come last, since it overrides what the branch enabled. An index other than 0 or
// 1 gets the reset and the closing-month rule alone.
void RegrasMensais::tipoMudou(int tipoIndex) {
    EstadoMensais& e = estado_;
    e.tipoIndex = tipoIndex;
    e.CONJUNTO = false;
    e.GERA_ISOLADO = false;
    e.CONSOLIDADO = false;
    e.gravatabela = true;
    // Read before the loop clears the ticks; afterwards nothing would tell that the fund controls
    // must be hidden too.
    const bool fundoEstava = e.itens[kFundo].marcado;
    for (auto& item : e.itens)
        item.marcado = false;
    e.marcado = false;
    if (fundoEstava) itemFundo();
    e.pbtnConciliaVisivel = false;
    limpaEntidade();
    e.pbtnreenvioVisivel = false;
    e.pbtnxmlVisivel = false;
    e.pbtnxmlHabilitado = false;

    if (tipoIndex == kIsolado) {
        e.GERA_ISOLADO = true;
        e.itens[kCadastros].habilitado = true;
        // With no month chosen yet (-1) mesNormal is false, so items 3 and 4 stay disabled until
        // mesMudou receives 0 to 11.
        if (mesNormal()) {
            e.itens[kConciliacao].habilitado = true;
            e.itens[kFundo].habilitado = true;
        } else {
            desmarcaDesabilita(kConciliacao);
            desmarcaDesabilita(kFundo);
        }
        // Item 0 is unticked here, so the resend panel stays hidden.
        if (fonte_.contarGeradoras() > 1) {
            // limpaEntidade has already run, so without a configured entity ENTIDADE stays empty
            // until a code is typed or picked.
            e.pnEntidadeVisivel = true;
            if (const auto cfg = fonte_.entidadeConfiguracao()) {
                e.NENTIDADE = cfg->rotulo();
                e.ENTIDADE = cfg->codigo;
                e.editempresa = cfg->codigo;
                e.labelempresa = cfg->nome;
            } else {
                e.editempresa.clear();
                e.labelempresa.clear();
            }
        } else {
            e.pnEntidadeVisivel = false;
            e.editempresa.clear();
            e.labelempresa.clear();
            mostraEntidadeConfiguracao();
        }
    } else if (tipoIndex == kConjunto) {
        e.editempresa.clear();
        e.labelempresa.clear();
        e.pnEntidadeVisivel = false;
        desmarcaDesabilita(kCadastros);
        desmarcaDesabilita(kConciliacao);
        desmarcaDesabilita(kFundo);
        e.pbtnreenvioVisivel = true;
        e.pbtnreenvioHabilitado = true;
        e.pbtnreenvioTag = 3;
        // The joint package takes in the other entities' files: their load
        // is offered with it (nothing else opens the import for them).
        e.pbtnxmlVisivel = true;
        e.pbtnxmlHabilitado = true;
        mostraEntidadeConfiguracao();
        e.CONJUNTO = true;
        e.GERA_ISOLADO = true;
        e.gravatabela = true;
    }

    // With month index 12, the isolated branch above enables item 0 and this line disables it
    // again.
    if (mesEncerramento()) e.itens[kCadastros].habilitado = false;
    // The resend command is offered again when the package is chosen with a
    // month of 1 to 12 (closing months do not resend cadastres).
    e.btnReenvioVisivel = !mesEncerramento();
}

void RegrasMensais::mesMudou(int mesIndex) {
    EstadoMensais& e = estado_;
    // Stored before the tests below, because mesNormal reads it from the state.
    e.mesIndex = mesIndex;
    if (mesNormal() && e.tipoIndex == kIsolado) {
        e.itens[kConciliacao].habilitado = true;
        e.itens[kFundo].habilitado = true;
    } else {
        desmarcaDesabilita(kConciliacao);
        desmarcaDesabilita(kFundo);
        e.pbtnConciliaVisivel = false;
        e.PbtnFundVisivel = false;
        e.ckcadfundoVisivel = false;
        e.ckmovfundoVisivel = false;
    }
    // Index 13 starts with the shared mark and both account items off, so the next tick of either
    // one sets the pair.
    if (mesIndex == 13) {
        desmarcaDesabilita(kCadastros);
        e.itens[kContaContabil].marcado = false;
        e.itens[kContaCorrente].marcado = false;
        e.marcado = false;
    } else {
        e.itens[kCadastros].habilitado = true;
    }
    if (e.tipoIndex == kIsolado) {
        e.pbtnreenvioVisivel = e.itens[kCadastros].marcado;
        e.pbtnreenvioHabilitado = e.pbtnreenvioVisivel;
        e.pbtnreenvioTag = 0;
    }
}

// An index outside the five items is refused without a message. Otherwise the tick is stored first
// and the buttons that depend on it are recomputed from the stored state.
bool RegrasMensais::itemMudou(int indice, bool marcado) {
    EstadoMensais& e = estado_;
    if (indice < 0 || indice >= static_cast<int>(e.itens.size())) return false;
    if (e.tipoIndex < 0) {
        // Every item, the funds included, so nothing stays ticked.
        const bool fundoEstava = e.itens[kFundo].marcado || (indice == kFundo && marcado);
        for (auto& item : e.itens)
            item.marcado = false;
        e.marcado = false;
        if (fundoEstava) itemFundo();
        e.pbtnConciliaVisivel = false;
        showMessage(QString(), kMsgSemPacote, DialogKind::Plain);
        return false;
    }
    e.itens[static_cast<std::size_t>(indice)].marcado = marcado;

    // In the last month, ticking item 1 with the mark off ticks items 1 and 2 and sets the mark;
    // unticking item 2 afterwards clears both and the mark.
    if (e.mesIndex == 13 && (indice == kContaContabil || indice == kContaCorrente)) {
        if (!e.marcado && marcado) {
            e.itens[kContaContabil].marcado = true;
            e.itens[kContaCorrente].marcado = true;
            e.marcado = true;
        } else if (e.marcado && !marcado) {
            e.itens[kContaContabil].marcado = false;
            e.itens[kContaCorrente].marcado = false;
            e.marcado = false;
        }
    }

    e.pbtnConciliaVisivel = e.itens[kConciliacao].marcado;
    if (e.tipoIndex == kIsolado) {
        e.pbtnreenvioVisivel = e.itens[kCadastros].marcado;
        e.pbtnreenvioHabilitado = e.pbtnreenvioVisivel;
        e.pbtnreenvioTag = 0;
    }
    if (indice == kFundo) itemFundo();
    return true;
}

// Both ticked sets the mark and both unticked clears it; with one of the two ticked the mark keeps
// its value.
void RegrasMensais::clique() {
    const bool a = estado_.itens[kContaContabil].marcado;
    const bool b = estado_.itens[kContaCorrente].marcado;
    if (a && b)
        estado_.marcado = true;
    else if (!a && !b)
        estado_.marcado = false;
}

// The code is trimmed before the search. Empty text counts as a valid answer: it clears the entity
// and returns true. An unknown code also clears the entity but returns false, and the typed text
// stays in editempresa.
bool RegrasMensais::entidadeDigitada(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (!c.isEmpty()) {
        if (const auto e = fonte_.buscar(c)) {
            estado_.editempresa = e->codigo;
            estado_.pnlNENTIDADEVisivel = true;
            estado_.labelempresa = e->rotulo();
            estado_.NENTIDADE = e->rotulo();
            estado_.ENTIDADE = e->codigo;
            return true;
        }
    }
    estado_.editempresa = c;
    estado_.labelempresa.clear();
    limpaEntidade();
    return c.isEmpty();
}

void RegrasMensais::entidadeEscolhida(const EntidadeTela& e) {
    estado_.editempresa = e.codigo;
    estado_.labelempresa = e.rotulo();
    estado_.NENTIDADE = e.rotulo();
    estado_.ENTIDADE = e.codigo;
}

void RegrasMensais::caixasFundo(bool cadastro, bool movimento) {
    estado_.ckcadfundoMarcado = cadastro;
    estado_.ckmovfundoMarcado = movimento;
}

} // namespace voxa::monthly
