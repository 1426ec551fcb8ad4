// What the PPA and LDO tests share: a written file, a run of the planning
// window's run on the fixture (its folder, the PPA/LDO module in place), and
// the rows of a log as "description regs state".
#pragma once

#include "FixturePpaLdo.h"
#include "GoldenFiles.h"

#include "planning/ExecucaoPlanejamento.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace voxa::test {

// A file written by one generator: its log, its path and its bytes.
struct Escrita {
    planning::LogPlanejamentoMemoria log;
    QString caminho;
    QByteArray bytes;
};

inline QStringList linhasDoLog(const planning::LogPlanejamentoMemoria& log) {
    QStringList r;
    for (const planning::LinhaLog& l : log.linhas)
        r << l.descricao + QStringLiteral(" | ") + l.regs + QStringLiteral(" | ") +
                 QString::number(static_cast<int>(l.estado));
    return r;
}

// The folders of a run: the output folder ("DIR2017") and the program's
// folder with the PPA/LDO module.
struct PastasDaExecucao {
    QTemporaryDir pasta;
    QString saida() const { return pasta.path() + QStringLiteral("/saida/"); }
    QString dados() const { return pasta.path() + QStringLiteral("/dados"); }

    PastasDaExecucao() {
        QDir(pasta.path()).mkpath(QStringLiteral("dados"));
        QDir(pasta.path()).mkpath(QStringLiteral("saida"));
        QFile exe(QDir(pasta.path()).filePath(QStringLiteral("PPALDO.EXE")));
        exe.open(QIODevice::WriteOnly);
    }
    planning::AmbientePlanejamento ambiente(db::Connection& con) const {
        return {.conexao = con,
                .caminho = [this](const QString& secao, const QString& chave) -> QString {
                    if (secao != QStringLiteral("12.345.678/0001-90")) return {};
                    if (chave == QStringLiteral("DIR2017")) return saida();
                    if (chave == QStringLiteral("SIAFI_CODIGO"))
                        return QStringLiteral("SAO PAULO                    3504");
                    return {};
                },
                .executavelPpa = QStringLiteral("PPALDO.EXE"),
                .pastaPrograma = pasta.path(),
                .hoje = QDate(2017, 9, 5),
                .pastaDados = [this] { return dados(); }};
    }
};

} // namespace voxa::test
