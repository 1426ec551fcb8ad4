// TdmInicial: the planning data module. It lives as long as the planning
// window and holds the lists the planning writers work on, as plain row
// lists, and the queries several writers share: the programs, indicators
// (every program's at once) and actions of the plan as of a date, the legislation of a period, the
// new indicators of a cadastre, the LDO's year column, the court codes of
// the indicators and the function-code check. Amounts and goals are exact
// (voxa::Money), summed exactly. Every list operation empties its list
// before filling it; the SQL is in planning/Sql.h.
//
//   TdmInicial dm(conexao);
//   dm.RETORNA_PROGRAMA(u"CADASTRO"_s, TipoLista::Quadrimestre, periodo);
//   for (const LinhaPrograma& p : dm.CdsPrograma) ...
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "planning/LogPlanejamento.h"
#include "planning/Regras.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace voxa::planning {

// The read-only transaction the planning queries run in.
inline db::TransactionOptions leitura() {
    return {.isolation = db::Isolation::ReadCommittedReadOnly};
}

// What a list operation is asked for: the plan in force ('I' as of the
// exercise's start, 'A' as of a quadrimester's end), the quadrimester's new
// records ('A' of the cadastre) or the records marked for resend ('R').
enum class TipoLista { Inicial, Quadrimestre, Reenvio };

// A period of the queries: the quadrimester's first day and cut-off, and the
// exercise's first day.
struct Periodo {
    QDate inicio;
    QDate fim;
    QDate inicioExercicio;
};

struct LinhaPrograma {
    int codprog = 0;
    QString programa;
    QString tipoPrograma; // TABPROGRAMA.TIPO
    QString nome;
    QString objetivo;
    QString justificativa;
    int ug = 0, uo = 0, ue = 0; // court codes of the first action's entity, organ and unit (0 when none)
    Money total;
};

struct LinhaMetaPPA {
    int codprog = 0;
    int codmeta = 0;
    QString codtce;
    QString indicador;
    QString unidade;
    Money indiceRecente, indiceFuturo;
    std::array<Money, 4> anos{};
};

// An indicator with its program's code, as the plan holds it (trailing
// blanks kept; nothing when the program has none).
struct MetaEmVigor {
    std::optional<QString> programa;
    LinhaMetaPPA meta;
};

// Indicators by CODPROG, each program's by CODMETA.
using MetasPorPrograma = std::map<int, std::vector<LinhaMetaPPA>>;

struct LinhaAcao {
    QString projativ;
    QString nome;
    QString tipoAcao;
    QString indicador;
    QString unidade;
};

// One row per document.
struct LinhaSumario {
    int qtdProgramas = 0;
    int qtdAcao = 0;
    int qtdDadosAcao = 0;
    Money totalReceita, totalPrograma, totalAcao;
};

struct LinhaCadIndicador {
    QString codigoIndicador;
    QString numeroPrograma;
    QString nomeIndicador;
    QString unidadeMedida;
};

struct LinhaLegislacao {
    QString lei;
    int anoLei = 0;
    QString tipo;
    QDate dtPubl;
    QDate vigIni;
    QString historico;
    QString modulo;
};

// What a planning run recorded and put in place so far, kept as it goes:
// the court codes it gave the goals' indicators (VERIFICA_CODTCE commits
// them before the run reads on), the files it put in place in the output
// folder, in order, how many ticked items it had not begun, whether the one
// it began last is still going on, and the file-list rows each item added
// with the state it gave them. Its window reads it while the run goes on
// and at its end, on its own thread; a worker left behind by an abandon may
// still write meanwhile: every access holds the account's lock.
class ContaDoPlanejamento {
public:
    struct Estado {
        bool codigos = false;     // court codes given, which stand whatever ends the run
        QStringList colocados;    // the names of the files put in place, in order
        int naoIniciados = 0;     // the items ticked that the run had not begun
        bool emAndamento = false; // the item begun last has not ended
    };

    // The run begins its `itens` ticked items.
    void iniciaExecucao(int itens);
    // The run begins its next item, and ends it (its file put in place or
    // not).
    void itemIniciado();
    void itemTerminado();
    void codigosGravados();
    // The file named `arquivo`, the item's going on, is in place in the
    // output folder.
    void arquivoColocado(const QString& arquivo);
    // The row `linha` added to the file list (by the item going on), and
    // the state it was given.
    void linhaInserida(int linha);
    void estadoDaLinha(int linha, EstadoLinha estado);

    Estado estado() const;
    // Whether something of the run stands, whatever ends it: court codes
    // given or a file put in place.
    bool algoGravado() const;
    // Every row's final state, by row, whatever ended the run: a row still
    // being filled was not, and a row of an item whose file was not put in
    // place never shows "Arquivo Gerado com Sucesso", whatever its section
    // showed as it was written.
    std::map<int, EstadoLinha> estadosFinais() const;

private:
    struct Linha {
        int item = 0; // the item that added it (1 the first begun; 0 none)
        EstadoLinha estado = EstadoLinha::ProblemaRecuperar;
    };

    mutable std::mutex trava_;
    Estado estado_;
    int itensIniciados_ = 0;
    std::set<int> itensColocados_; // the items whose file is in place
    std::map<int, Linha> linhas_;
};

class TdmInicial {
public:
    // `conta`: the account of the run the module serves (none: the
    // module's own, which no one reads).
    explicit TdmInicial(db::Connection& conexao, ContaDoPlanejamento* conta = nullptr);

    db::Connection& conexao() const { return con_; }
    // The account of the run the module serves.
    ContaDoPlanejamento& conta() const { return *conta_; }

    // Gives every indicator without a court code (CODTCE null) its own code,
    // in a transaction of its own; existing codes stay. Answers how many
    // rows changed; when some did, the run's account keeps that they were
    // recorded.
    int VERIFICA_CODTCE();

    // The legislation of a period, by year then number.
    std::vector<LinhaLegislacao> PREPARA_LEGISLACAO(const QDate& dtini, const QDate& dtfim);

    // Fills CdsPrograma and Sumario. PPALDO is "CADASTRO", "PPA" or "LDO";
    // Quadrimestre with "CADASTRO" lists the programs included in the
    // quadrimester, with "PPA"/"LDO" those in force at its end; Reenvio the
    // programs marked for resend.
    void RETORNA_PROGRAMA(const QString& PPALDO, TipoLista tipo, const Periodo& periodo);

    // Every program's indicators in force at the exercise's start (Inicial)
    // or at the period's end (otherwise), by CODPROG, each program's by
    // CODMETA: read by one statement for every program, which looks its own
    // up (a program without indicators has none).
    MetasPorPrograma RETORNA_META_PPA(TipoLista tipo, const Periodo& periodo);

    // Every program's indicators in force by `data`, by CODMETA, each with
    // its program's code as read (nothing when the program has none): the
    // one statement of RETORNA_META_PPA and of the LOA's indicators.
    std::vector<MetaEmVigor> metasEmVigor(const QDate& data);

    // Fills CdsAcao: the projects/activities first included in the period
    // (Quadrimestre) or marked for resend (Reenvio), each once.
    void RETORNA_ACAO(TipoLista tipo, const Periodo& periodo);

    // Fills CdsCadIndicadorPai and CdsCadIndicador: the indicators included
    // in the period whose program is not in CdsPrograma (Quadrimestre) or
    // the indicators marked for resend (Reenvio).
    void RETORNA_CAD_INDICADOR(TipoLista tipo, const Periodo& periodo);

    // The LDO's year column and law (see campoLdo); CAMPO_LDO answers the
    // text of "CAMPO", "META", "EXERC" or "LEI".
    CampoLdo campoLdo();
    QString CAMPO_LDO(const QString& oque);

    // The plan's first year (lowest CODLEI of the plan's own laws); nothing
    // without a plan law.
    std::optional<int> anoInicialPpa();

    // Checks a function code: an invalid one (blank, not a number, not 1 to
    // 28 nor 99) is a memo line and state 3 on row `linha`. The code is
    // answered unchanged.
    QString VALIDA_FUNCAO(const QString& modulo, const QString& funcao, int linha, ILogPlanejamento& log);
    // Answers `b` unchanged.
    QString VALIDA_ACAO(const QString& a, const QString& b) const;

    std::vector<LinhaPrograma> CdsPrograma;
    std::vector<LinhaAcao> CdsAcao;
    LinhaSumario Sumario;
    std::vector<QString> CdsCadIndicadorPai;
    std::vector<LinhaCadIndicador> CdsCadIndicador;

private:
    db::Connection& con_;
    ContaDoPlanejamento propria_;
    ContaDoPlanejamento* conta_;
};

} // namespace voxa::planning
