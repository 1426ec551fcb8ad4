// The planning run on a fresh copy of the demo municipality (exercise 2024):
// its connection, the run's surroundings as the program sets them up (the
// demo's AUDESP.INI and VOXA.INI, the program's folder) on a chosen day, the
// data module and the boxes answered by script.
//
//   test::DemoPlano plano(QDate(2024, 9, 30));
//   const FimExecucao fim = executaPlanejamento(escolhas, plano.ambiente, plano.dm, log);
#pragma once

#include "DemoMunicipality.h"

#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "planning/DmInicial.h"
#include "planning/ExecucaoPlanejamento.h"

#include <QDate>
#include <QTemporaryDir>

namespace voxa::test {

class DemoPlano {
public:
    explicit DemoPlano(QDate hoje);
    ~DemoPlano();
    DemoPlano(const DemoPlano&) = delete;
    DemoPlano& operator=(const DemoPlano&) = delete;

    // Rows the demo's plan leaves out, for the tests of the error lines
    // they give: a program of a type the court does not know ('E', with no
    // indicator in the LDO) with a budget line in the câmara, and a line of
    // an action of program 0001 that the plan lacks.
    void insereLinhasComErro();

private:
    QTemporaryDir dir_;

public:
    demo::DemoLayout layout;
    db::Connection con;
    planning::AmbientePlanejamento ambiente;
    ScriptedDialogs dialogos;
    planning::TdmInicial dm;
};

} // namespace voxa::test
