// What a run that was cancelled or given up while its record committed
// reports, checked against what it left: a cancel the commit outlived came
// too late (the run succeeded: the record and its file are there, its
// success box shows and no cancel box); a cancel that stopped the commit
// leaves neither record nor file and shows its one box. An abandon while the
// commit had no answer leaves the outcome to the database: the abandon's
// message (the delivery's, or the send's naming its file), no file in place, and once the machine's
// next run or start settled its pending files, the file is there if and only
// if the record is.
//
//   test::confereDesfecho({run->fim(), registrado, arquivo, test::caixasSemPerguntas(dialogs)}, abandona,
//                         {.sucesso = u"Arquivos gerados com sucesso!"_s, .cancelada = ...});
#pragma once

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "generation/AvisosExecucao.h"
#include "gui/AguardeExecucao.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace voxa::test {

struct DesfechoVisto {
    db::Execucao::Fim fim;
    bool registrado;    // the run's record is in the database
    bool arquivo;       // its file is in place
    QStringList caixas; // the boxes shown, questions left out
};

// The texts of the boxes `dialogs` showed, its questions ("Cancelar?", a
// part's own) left out.
inline QStringList caixasSemPerguntas(const ScriptedDialogs& dialogs) {
    QStringList caixas;
    for (const DialogRequest& r : dialogs.shown())
        if (r.kind != DialogKind::Question) caixas << r.text;
    return caixas;
}

struct TextosDoDesfecho {
    QString sucesso;
    QString cancelada = QStringLiteral("Operação cancelada pelo usuário!");
    // The box of the run given up at its commit: a month's delivery's by
    // default; a send's names its file.
    QString abandonada = generation::kEntregaAbandonadaSemResposta;
};

// The moments a run's record is cancelled or given up at: just before its
// commit (held at `antesDoCommit`, the run's last step before it), and
// during it (held inside the commit).
struct MomentoDoRegistro {
    const char* nome;
    const char* ponto;   // where the worker is held
    const char* gatilho; // held at the first passage after this point (none: the first)
    bool abandona;
};
inline std::vector<MomentoDoRegistro> momentosDoRegistro(const char* antesDoCommit) {
    return {{"cancelar antes do commit", antesDoCommit, nullptr, false},
            {"cancelar durante o commit", "confirmando", antesDoCommit, false},
            {"abandonar durante o commit", "confirmando", antesDoCommit, true}};
}

// The record and the file, once the machine's pending files were settled
// as its next run or start settles them.
using AposOAcerto = std::function<std::pair<bool, bool>()>;

inline void confereDesfecho(const DesfechoVisto& d, bool abandona, const TextosDoDesfecho& textos,
                            const AposOAcerto& aposOAcerto = {}) {
    const QString caixas = d.caixas.join(QLatin1Char('|'));
    const bool sucesso = d.caixas.contains(textos.sucesso);
    const qsizetype cancelamentos = d.caixas.count(textos.cancelada);
    if (abandona) {
        EXPECT_EQ(d.fim, db::Execucao::Fim::Abandonada);
        EXPECT_FALSE(d.arquivo);
        EXPECT_EQ(d.caixas, QStringList{textos.abandonada}) << qPrintable(caixas);
        if (aposOAcerto) {
            const auto [registrado, arquivo] = aposOAcerto();
            EXPECT_EQ(registrado, arquivo) << "record " << registrado << ", file " << arquivo;
        }
    } else if (d.fim == db::Execucao::Fim::Sucesso) {
        EXPECT_TRUE(d.registrado);
        EXPECT_TRUE(d.arquivo);
        EXPECT_TRUE(sucesso) << qPrintable(caixas);
        EXPECT_EQ(cancelamentos, 0) << qPrintable(caixas);
    } else {
        EXPECT_EQ(d.fim, db::Execucao::Fim::Cancelada);
        EXPECT_FALSE(d.registrado);
        EXPECT_FALSE(d.arquivo);
        EXPECT_FALSE(sucesso) << qPrintable(caixas);
        EXPECT_EQ(cancelamentos, 1) << qPrintable(caixas);
    }
}

} // namespace voxa::test
