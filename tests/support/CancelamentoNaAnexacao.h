// The attaches a run makes through the central data module, and the check
// of a cancel or an abandon that meets one of them, for the embedded
// engine's and the server's tests alike: the worker is held inside its
// attach while the cancel or abandon comes; the run ends as cancelled or
// given up with the cancel's error, no message (of a database that cannot
// be opened, say) and without ending the program; the next run's same
// attach opens.
//
//   for (const test::AnexacaoDeExecucao& caso : test::anexacoesDeExecucao())
//       test::cancelaNaAnexacao(dm, caso, /*abandona=*/false, dialogs);
#pragma once

#include "ChecagemThreadDaJanela.h"
#include "RetencaoNoPonto.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "core/session/TDM.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace voxa::test {

struct AnexacaoDeExecucao {
    const char* nome;
    // Before the run, on the test's thread: the connection the run attaches
    // is closed (or its attachment marked dropped).
    std::function<void(TDM&)> prepara;
    // The run's work: the attach.
    std::function<void(TDM&)> anexa;
    // After a run that went through: the attach is in place.
    std::function<bool(TDM&)> aberta;
};

// The run's own attachment of the main database; the data module's one
// reopened after a run given up; the PCASP, correlation and TCE charts.
inline const std::vector<AnexacaoDeExecucao>& anexacoesDeExecucao() {
    static const std::vector<AnexacaoDeExecucao> casos{
        {"principal da execucao", [](TDM&) {}, [](TDM& dm) { const AnexacaoDaExecucao propria(&dm); },
         [](TDM& dm) { return dm.Conexao.isOpen(); }},
        {"principal descartada", [](TDM& dm) { dm.Conexao.markDropped(); },
         [](TDM& dm) { const AnexacaoDaExecucao propria(&dm); },
         [](TDM& dm) { return dm.Conexao.isOpen() && !dm.Conexao.dropped(); }},
        {"PCASP", [](TDM& dm) { dm.ConexaoPCASP.close(); }, [](TDM& dm) { EXPECT_TRUE(dm.ConexaoPCASPConnect()); },
         [](TDM& dm) { return dm.ConexaoPCASP.isOpen(); }},
        {"correlacao", [](TDM& dm) { dm.plano.close(); }, [](TDM& dm) { EXPECT_TRUE(dm.planoConnect()); },
         [](TDM& dm) { return dm.plano.isOpen(); }},
        {"TCE", [](TDM& dm) { dm.ConexaoTCEFDB.close(); },
         [](TDM& dm) { EXPECT_TRUE(dm.ConexaoTCEFDBConnect()); }, [](TDM& dm) { return dm.ConexaoTCEFDB.isOpen(); }},
    };
    return casos;
}

inline void cancelaNaAnexacao(TDM& dm, const AnexacaoDeExecucao& caso, bool abandona, ScriptedDialogs& dialogs) {
    SCOPED_TRACE(std::string(caso.nome) + (abandona ? " / abandonar" : " / cancelar"));
    {
        const PermiteNoTeste doTeste;
        caso.prepara(dm);
    }
    dialogs.clear();
    {
        RetencaoNoPonto retencao("anexacao-em-curso");
        retencao.arma();
        db::Execucao run;
        ASSERT_TRUE(run.inicia([&] { caso.anexa(dm); }));
        ASSERT_TRUE(retencao.esperaDetido([&] { return run.emAndamento(); })) << "no attach";
        if (abandona)
            run.abandona();
        else
            run.cancela();
        retencao.solta();
        ASSERT_TRUE(run.aguarda(60000));
        EXPECT_EQ(run.fim(), abandona ? db::Execucao::Fim::Abandonada : db::Execucao::Fim::Cancelada);
        ASSERT_TRUE(run.erro());
        try {
            std::rethrow_exception(run.erro());
        } catch (const db::FbError& e) {
            EXPECT_TRUE(e.isCancelled()) << qPrintable(e.message());
        }
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_FALSE(dm.finalizar());

    db::Execucao seguinte;
    bool aberta = false;
    ASSERT_TRUE(seguinte.inicia([&] {
        caso.anexa(dm);
        aberta = caso.aberta(dm);
    }));
    ASSERT_TRUE(seguinte.aguarda(60000));
    EXPECT_EQ(seguinte.fim(), db::Execucao::Fim::Sucesso);
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
}

} // namespace voxa::test
