// The run context of a planning run: the choices the window confirmed when
// "Gerar Arquivos" was pressed and the values every planning writer shares,
// as one immutable typed value. A writer reads no window field, no central
// data module and no process-wide value (no date format) for what these
// carry; dates stay QDate until a binding or a memo line writes them.
//
//   const ContextoPlanejamento ctx = ContextoPlanejamento::para(
//       Pacote::Atualizado, Quadrimestre::Segundo, 2017, pasta, "3504", 123, true, hoje);
#pragma once

#include "planning/Regras.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

namespace voxa::planning {

struct ContextoPlanejamento {
    Pacote pacote = Pacote::Inicial;
    std::optional<Quadrimestre> quadrimestre; // only in the ATUALIZADO package
    QDate inicioQuadrimestre;                 // its first day; null without one
    QDate corte;                              // its cut-off, its last day; null without one
    int ano = 0;                              // the exercise (`Ano`, CADCLI.MEXER)
    QString pasta;                            // the output folder (AUDESP.INI DIR<Ano>)
    QString municipio;                        // the municipality code (SIAFI_CODIGO, 4 characters)
    int entidade = 0;                         // the court code of the settings row's entity
    bool somaMetas = true;                    // SOMA_METAS: CADCLI.adp_somameta is not 'P'
    QDate dia;                                // the run's day: gen:DataCriacaoXML
    // The layout names of the exercise by setting name
    // ("SCHEMA_CADASTRO_PLANEJAMENTO" -> "AUDESP_CADASTRO_PLANEJAMENTO_2017_A").
    QHash<QString, QString> esquemas;

    // A context with the quadrimester's dates filled from `q` and `ano`.
    static ContextoPlanejamento para(Pacote pacote, std::optional<Quadrimestre> q, int ano,
                                     const QString& pasta, const QString& municipio, int entidade,
                                     bool somaMetas, const QDate& dia);

    QDate inicioExercicio() const { return QDate(ano, 1, 1); }
    // The quadrimester's last month ("04", "08", "12"); empty without one.
    QString mes() const { return quadrimestre ? mesDoQuadrimestre(*quadrimestre) : QString(); }
    QString esquema(const QString& variavel) const { return esquemas.value(variavel); }
    // The path of a file of the run: the folder and the name joined as
    // paths, so a folder configured without its closing separator still
    // holds the file.
    QString caminho(const QString& arquivo) const;
};

} // namespace voxa::planning
