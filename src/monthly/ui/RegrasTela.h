// The choices of the monthly window without widgets: which items of the file
// check-list are enabled and ticked, which panels show, the entity of the run
// and the run fields they set, following the package, the month and the
// check-list changes in the order the user makes them. The window shows an
// EstadoMensais after each event; tests drive the rules headless.
//
//   RegrasMensais r(fonte);            // fonte: the entities (database or fake)
//   r.tipoMudou(RegrasMensais::kIsolado);
//   r.mesMudou(13);                    // index 13: "14º Encerramento Final"
//   r.itemMudou(1, true);              // ticks items 1 and 2 together
//   const EstadoMensais& e = r.estado();
#pragma once

#include "generation/FonteEntidades.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace voxa::monthly {

using generation::EntidadeTela;
using generation::FonteEntidades;

struct ItemLista {
    bool habilitado = true;
    bool marcado = false;
};

// Everything the rules decide about the window, plus the run fields that the
// window's events set in the data module.
struct EstadoMensais {
    int tipoIndex = -1; // COMBOTIPO: -1 none, 0 isolated, 1 joint
    int mesIndex = -1;  // RzMes: -1 none, 0 ... 13 (month = index + 1)

    // RzCheckList1, items 0 ... 4.
    std::array<ItemLista, 5> itens{};
    // Month 14: items 1 and 2 go together.
    bool marcado = false;

    // Entity choice (isolated package with several entities).
    bool pnEntidadeVisivel = false;
    QString editempresa;
    QString labelempresa;
    // The run's entity, shown without a choice.
    bool pnlNENTIDADEVisivel = false;
    QString NENTIDADE;

    bool pbtnConciliaVisivel = false;
    bool PbtnFundVisivel = false;
    bool PbtnFundHabilitado = true;
    bool pbtnreenvioVisivel = false;
    bool pbtnreenvioHabilitado = true;
    int pbtnreenvioTag = 0; // 3: the entity resend window (joint package)
    bool btnReenvioVisivel = true;
    bool pbtnxmlVisivel = false;
    bool pbtnxmlHabilitado = false;

    bool ckcadfundoVisivel = false;
    bool ckcadfundoMarcado = true;
    bool ckmovfundoVisivel = false;
    bool ckmovfundoMarcado = true;

    // Run fields of the data module set by these events.
    QString ENTIDADE;
    bool CONJUNTO = false;
    bool GERA_ISOLADO = false;
    bool gravatabela = false;
    bool CONSOLIDADO = false;
};

class RegrasMensais {
public:
    static constexpr int kIsolado = 0;
    static constexpr int kConjunto = 1;
    static constexpr int kCadastros = 0, kContaContabil = 1, kContaCorrente = 2, kConciliacao = 3, kFundo = 4;

    static const QStringList& meses();
    static const QStringList& tipos();
    static const QStringList& itensLista();
    static const QString kMsgSemPacote;

    explicit RegrasMensais(FonteEntidades& fonte);

    const EstadoMensais& estado() const { return estado_; }

    // COMBOTIPOChange: reads the entities from the source.
    void tipoMudou(int tipoIndex);
    // RzMesChange.
    void mesMudou(int mesIndex);
    // RzCheckList1Change: item `indice` became `marcado`. Answers false when
    // the change was refused (no package yet; the message was shown and
    // every item unticked).
    bool itemMudou(int indice, bool marcado);
    // RzCheckList1Click: keeps the month-14 mark in step with items 1 and 2.
    void clique();
    // editempresaExit: answers false when the code is not an entity the run
    // may use (the field's name is cleared; the window opens the lookup).
    bool entidadeDigitada(const QString& codigo);
    // The lookup's choice.
    void entidadeEscolhida(const EntidadeTela& e);
    // The user ticked or unticked "Cadastro dos Fundos     " or "Movimento
    // dos Fundos".
    void caixasFundo(bool cadastro, bool movimento);

private:
    bool mesNormal() const { return estado_.mesIndex >= 0 && estado_.mesIndex <= 11; }
    bool mesEncerramento() const { return estado_.mesIndex == 12 || estado_.mesIndex == 13; }
    void desmarcaDesabilita(int indice);
    void itemFundo();
    void mostraEntidadeConfiguracao();
    void limpaEntidade();

    FonteEntidades& fonte_;
    EstadoMensais estado_;
};

} // namespace voxa::monthly
