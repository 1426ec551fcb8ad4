// The run context of a procurement run: the choices the window confirmed
// when "Gerar Arquivos" was pressed, as one immutable typed value, and the
// services every generator receives with it (the connection, the generation
// log and, through the log, the run's message boxes). A generator reads no
// central data module, no window field and no process-wide value for what
// these carry.
//
//   void GeraXMLEmpenho(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
//                       const DescricaoGerador& descricao);
#pragma once

#include "core/db/Firebird.h"
#include "procurement/geracao/ContaDoEnvio.h"
#include "procurement/geracao/LogLicitacao.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace voxa::procurement::geracao {

struct ContextoLicitacao {
    QString municipio;    // the municipality's four-character code (SIAFI_CODIGO)
    int entidade = 0;     // the confirmed entity (TABEMPRESA.EMPRESA)
    int codigoAudesp = 0; // its court code (TABEMPRESA.CODAUDESP), gen:Entidade
    QString pasta;        // the output folder, as configured
    int exercicio = 0;    // the exercise year (CADCLI.MEXER)
    QDate dia;            // the run's day: creation date of the files and sending date
    // The layout names of the exercise by setting name ("SCHEMA_EMPENHO" ->
    // "AUDESP4_EMPENHO_2017_A").
    QHash<QString, QString> esquemas;

    // The layout name of a setting; empty when unknown.
    QString esquema(const QString& variavel) const { return esquemas.value(variavel); }
    // The path of a file of the run: folder and name joined as paths, so a
    // folder configured without its closing separator still holds the file.
    QString caminho(const QString& arquivo) const;
};

// The court code (TABEMPRESA.CODAUDESP) of the confirmed entity; nothing when
// the entity does not exist or has none, and the run must not start: every
// file's Descritor names the entity by it.
std::optional<int> codigoAudespDaEntidade(db::Connection& con, int entidade);

// The layout names of an exercise year, by setting name.
QHash<QString, QString> esquemasDoExercicio(int exercicio);

// What a generator reaches the world through. `linhaAtual` is the row of the
// file log that the run's last failure belongs to (the last row added).
struct ServicosGeracao {
    db::Connection& conexao;
    ILogLicitacao& log;
    int linhaAtual = -1;
    // When given: the run's account (the files ticked, sent, and a send in
    // doubt), which the window tells the run's end from however it ends.
    ContaDoEnvio* conta = nullptr;
};

// Makes sure the output folder exists before a run: a missing folder is
// created (with its parents) after the user agrees. False, with the message
// shown, when the user declines or the folder cannot be created.
bool garantePasta(const QString& pasta, ILogLicitacao& log);

} // namespace voxa::procurement::geracao
