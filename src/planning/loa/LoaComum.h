// What the two LOA writers share: a section of the file with its log row,
// the writer's failure path (the current row in the problem state, the memo
// line "ERRO: " + message, the warning box, no file), the LDO's year column
// checked against the plan, and the data-module steps both files read (the
// programs' goals as of a date).
#pragma once

#include "core/xml/Document.h"
#include "planning/DmInicial.h"
#include "planning/LogPlanejamento.h"
#include "planning/loa/LoaRegras.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace voxa::planning::loa {

// The read-only transaction the LOA queries run in.
inline db::TransactionOptions leitura() {
    return {.isolation = db::Isolation::ReadCommittedReadOnly};
}

// A court code column: nothing when null.
inline std::optional<int> codigo(const db::ResultSet& r, int coluna) {
    if (r.isNull(coluna)) return std::nullopt;
    return r.toInt(coluna);
}

// A text as the database compares it: its trailing blanks do not count.
inline QString semBrancosAoFim(QString texto) {
    while (texto.endsWith(u' '))
        texto.chop(1);
    return texto;
}

// The key of a PPA action read in its first seven columns: the court codes
// of its entity, organ and unit, its function, subfunction, program and
// action code (none of them NULL).
inline ChaveAcaoPpa chaveAcaoPpa(const db::ResultSet& r) {
    return {.ug = r.toInt(0),
            .uo = r.toInt(1),
            .ue = r.toInt(2),
            .funcao = semBrancosAoFim(r.toString(3)),
            .subfuncao = semBrancosAoFim(r.toString(4)),
            .programa = semBrancosAoFim(r.toString(5)),
            .projativ = semBrancosAoFim(r.toString(6))};
}

// The problem of an action without its unit's classification.
inline const QString kUnidadeVazia =
    QStringLiteral("Classificação da Unidade Gestora e/ou Unidade Orçamentária não pode ser vazia");

// A data problem that stops the file through the failure path.
class FalhaLoa : public std::runtime_error {
public:
    explicit FalhaLoa(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString())
        , mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// One section of the file: its log row (state 2 while filled), the problems
// found while filling it (memo lines and the problem state at the end). The
// writer's current row is kept in `atual` for the failure path.
class Secao {
public:
    Secao(ILogPlanejamento& log, int& atual, const QString& descricao, int total);
    void problema(const QString& linhaMemo);
    void problemas(const QStringList& linhas);
    // A problem whose memo line was written elsewhere.
    void marca() { comProblemas_ = true; }
    bool comProblemas() const { return comProblemas_; }
    void preenchendo();
    void avanca();
    void completa();
    // State 0 after a problem, else 1.
    void encerra();
    int linha() const { return linha_; }

private:
    ILogPlanejamento& log_;
    int total_ = 0;
    int linha_ = -1;
    int posicao_ = 0;
    bool comProblemas_ = false;
};

// The failure path: state 0 on row `atual` (when there is one), the memo line
// "ERRO: " + message and a warning box with the message.
void falha(ILogPlanejamento& log, int atual, const QString& mensagem);

// Runs `corpo` (which answers the path written) inside the writer's failure
// guard: any error but a cancel takes the failure path and answers an empty
// path.
QString comGuarda(ILogPlanejamento& log, const int& atual, const std::function<QString()>& corpo);

// The index (0 to 3) of the LDO's year within the plan; FalhaLoa when the
// plan or the LDO year does not allow one.
int indiceAnoLdo(TdmInicial& dm);

// Indicators by program code (without its trailing blanks), each
// program's by CODMETA.
using MetasPorCodigo = std::map<QString, std::vector<LinhaMetaPPA>>;
// RETORNA_METASLOA: every program's goals (indicators) as they stand on
// `data`, by program code: read by one statement for every program, which
// looks its own up with its code as it reads it (trimmed), as the database
// compares texts; the indicators of several programs of one code are that
// code's, a program without a code has none. Each takes the code as a
// number for its CODPROG.
MetasPorCodigo RETORNA_METASLOA(TdmInicial& dm, const QDate& data);
// The indicators of a program code; none when it has none.
const std::vector<LinhaMetaPPA>& metasDoPrograma(const MetasPorCodigo& metas, const QString& programa);

// Saves the document's lines as `caminho`; the values that cannot be
// written are memo lines before the error goes on.
void salva(const xml::Document& doc, const QString& caminho, ILogPlanejamento& log, const QString& arquivo);

} // namespace voxa::planning::loa
