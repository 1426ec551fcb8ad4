// Stored report layouts and the footer stamp. Table RB_RELATORIOS holds
// layouts by window and report (folder 0, default "S"); the loader offers a
// choice only among the stored layouts that can be applied. The reports of
// this program are drawn in code, so a template of the former report engine
// cannot be applied: the designed layout prints. When the settings row's
// DATAHORAREL is "S" every page footer is stamped with the date and time and
// the user's login.
//
//   TdmRelatorios dmRel(con);                 // created with the ledger window
//   const auto r = CARREGA_LAYOUT_RELATORIO(dmRel, "FrmRazao", "relatorio", escolhe);
//   if (r.carimbo) desenhaCarimbo(painter, faixa, *r.carimbo);
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace voxa::db {
class Connection;
}

namespace voxa::trialbalance::relatorios {

struct LayoutArmazenado {
    int pasta = 0, codigo = 0, tamanho = 0, tipo = 0;
    QString nome, formulario, padrao, componente;
    QDateTime modificado, excluido;
    QByteArray layout;
};

struct CarimboRodape {
    QString dataHora; // "dd/mm/yyyy hh:mm"
    QString usuario;  // "Usuário: " + login
};
// The stamp for that moment and login.
CarimboRodape carimbo(const QDateTime& agora, const QString& login);

// The program's file version, four numbers joined by ".".
QString RETORNA_VERSAO_EXE();

// The report data module: the stored layouts of a window's report and the
// database script number, on the main connection. Whoever prints creates it
// and it lives as long as its owner.
class TdmRelatorios {
public:
    explicit TdmRelatorios(db::Connection& con);
    // The default layouts of folder 0 for the window and report (names
    // compared in upper case), ordered by name.
    std::vector<LayoutArmazenado> cdsFR_RELATORIO(const QString& formulario, const QString& componente);
    // VERSAO.NROSCRIPT as text.
    QString qrVersao();
    // Whether the settings row asks for the footer stamp (DATAHORAREL "S").
    bool carimbaRodape();
    db::Connection& conexao() const { return con_; }

private:
    db::Connection& con_;
};

// The stamp of a report's footers when the settings row asks for it
// (DATAHORAREL "S"), nothing otherwise.
std::optional<CarimboRodape> carimboRodape(db::Connection& con, const QDateTime& agora, const QString& login);

// Whether a stored layout can be applied to a report drawn in code.
bool layoutUtilizavel(const LayoutArmazenado& l);

// The chooser among several layouts: the index chosen.
using EscolheLayout = std::function<int(const std::vector<LayoutArmazenado>&)>;

struct LayoutCarregado {
    std::optional<LayoutArmazenado> layout; // nothing: the designed layout
    std::optional<CarimboRodape> carimbo;   // nothing: footers are not stamped
    QString nroScript;
};
// What the layout's choice reads (a window reads it on its worker): the
// script version, the usable stored layouts and whether the footers are
// stamped.
struct LayoutsLidos {
    QString nroScript;
    std::vector<LayoutArmazenado> usaveis;
    bool carimba = false;
};
LayoutsLidos leLayouts(TdmRelatorios& dm, const QString& formulario, const QString& componente,
                       const std::function<bool(const LayoutArmazenado&)>& utilizavel = layoutUtilizavel);
// The choice among what was read: one usable layout without asking, the
// chooser for several, the designed layout otherwise; then the stamp.
LayoutCarregado escolheLayoutLido(const LayoutsLidos& lidos, const EscolheLayout& escolhe,
                                  const QDateTime& agora, const QString& login);
// Loads the layout of the window's report: leLayouts, then
// escolheLayoutLido.
LayoutCarregado
CARREGA_LAYOUT_RELATORIO(TdmRelatorios& dm, const QString& formulario, const QString& componente,
                         const EscolheLayout& escolhe, const QDateTime& agora, const QString& login,
                         const std::function<bool(const LayoutArmazenado&)>& utilizavel = layoutUtilizavel);

} // namespace voxa::trialbalance::relatorios
