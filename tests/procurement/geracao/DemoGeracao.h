// A procurement run on a fresh copy of the demo municipality (exercise
// 2024): the prefeitura's run context on a chosen day, writing into the
// demo's output folder, a log kept in memory and the boxes answered by script.
//
//   test::DemoGeracao demo(QDate(2024, 7, 10));
//   const ResultadoExecucao r = demo.executa({5, 6});
//   QFile f(demo.arquivo(u"AUDESP4_0_AJUSTE_CONTRATO.XML"_s));
#pragma once

#include "DemoMunicipality.h"

#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/Execucao.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace voxa::test {

inline constexpr int kAnoDemoLicitacao = 2024;

class DemoGeracao {
public:
    explicit DemoGeracao(QDate dia);

    // Runs the generators of the check-list rows `linhas`.
    procurement::geracao::ResultadoExecucao executa(const std::vector<int>& linhas);
    // The path of a file of the run's folder.
    QString arquivo(const QString& nome) const;
    // The memo as one text, for failure messages.
    std::string memo() const { return log.memo.join(u'\n').toStdString(); }

private:
    QTemporaryDir dir_;

public:
    demo::DemoLayout layout;
    db::Connection con;
    procurement::geracao::ContextoLicitacao ctx;
    ScriptedDialogs dialogos;
    procurement::geracao::LogLicitacaoMemoria log;
    procurement::geracao::ServicosGeracao servicos{con, log};
};

} // namespace voxa::test
