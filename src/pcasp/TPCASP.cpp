// The PCASP options engine (see TPCASP.h). Every query goes through the data
// access with bound parameters.
#include "pcasp/TPCASP.h"
#include "pcasp/Sql.h"

#include "core/errors/ErrorTranslation.h"
#include "core/errors/Exceptions.h"
#include "pcasp/TPCASPUF.h"

#include <QStringList>

namespace voxa::pcasp {

namespace {

const QString kSP = QStringLiteral("SP");
const QString kS = QStringLiteral("S");

bool isOneOf(const QString& uf, std::initializer_list<const char*> codes) {
    for (const char* c : codes) {
        if (uf == QLatin1String(c)) return true;
    }
    return false;
}

} // namespace

TPCASP::TPCASP(const QString& estado, const QString& exercicio, IPCASPDataAccessPtr dataAccess)
    : FDataAccess(std::move(dataAccess))
    , FExercicio(exercicio)
    , FEstado(estado) {
    const PCASPDataPacket cliente = FDataAccess->Consulta(sql::kUtilizaPcasp);
    FPCASPAtivo = cliente.text(0, 0) == kS;
    CarregaUFPadrao();
}

TPCASP::~TPCASP() = default;

int TPCASP::exercicioAsInt() const {
    return toIntStrict(FExercicio);
}

void TPCASP::CarregaUFPadrao() {
    const PCASPDataPacket row = FDataAccess->ConsultaPCASP(sql::kUfPadrao, {FEstado});
    // Only the first row counts; without a row every flag reads as empty text.
    const QString receita = row.text(0, 0);
    const QString despesa = row.text(0, 1);
    const QString plano = row.text(0, 2);

    // RR, PI and PB used the tables of SP before the 2014 exercise, and so
    // did PE for the chart. The exercise is converted only for these states.
    const bool antigaTabelas = isOneOf(FEstado, {"RR", "PI", "PB"}) && exercicioAsInt() < 2014;
    F_UF_RECEITA = antigaTabelas || receita == kS ? kSP : FEstado;
    F_UF_DESPESA = antigaTabelas || despesa == kS ? kSP : FEstado;

    const bool antigoPlano = isOneOf(FEstado, {"RR", "PI", "PB", "PE"}) && exercicioAsInt() < 2014;
    FUtilizaPlanoPadrao = antigoPlano || plano == kS;
    F_UF_PLANO = FUtilizaPlanoPadrao ? kSP : FEstado;
}

bool TPCASP::GetUtilizaPcasp() {
    if (FCunsultaUtilizaPcasp) {
        FUtilizaPcasp = ConsultaUtilizaPcasp();
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::ConsultaUtilizaPcasp() {
    if (FExercicio == QLatin1String("2014") && FEstado == QLatin1String("PA") && FPCASPAtivo) return true;
    const PCASPDataPacket row = FDataAccess->ConsultaPCASP(sql::kExercicioInicial, {FEstado});
    // Compared as text; no row gives empty text, which precedes any exercise.
    return QString::compare(row.text(0, 0), FExercicio) <= 0;
}

bool TPCASP::GetUtilizaDesdobroEstadual() {
    if (!GetUtilizaPcasp()) return false;
    return isOneOf(FEstado, {"PR", "TO", "RO", "MT", "AL", "RS", "PA"});
}

bool TPCASP::GetPlano2018() const {
    return exercicioAsInt() >= 2018;
}

int TPCASP::GetNiveisConta() const {
    if (GetPlano2018()) {
        if (isOneOf(FEstado, {"RS", "MT", "TO", "RO", "PR", "AL"})) return 11;
        if (isOneOf(FEstado, {"AC", "PA"})) return 9;
        return 8;
    }
    if (isOneOf(FEstado, {"TO", "AL"})) return 11;
    if (isOneOf(FEstado, {"RO", "RS"})) return 10;
    if (FEstado == QLatin1String("PR")) return 9;
    if (isOneOf(FEstado, {"MT", "PA", "AC"})) return 8;
    return 7;
}

QString TPCASP::GetMascaraConta() const {
    const int niveis = GetNiveisConta();
    if (GetPlano2018()) {
        switch (niveis) {
        case 11:
            return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_");
        case 9:
            return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00;1;_");
        case 8:
            return QStringLiteral("0000\\.00\\.0\\.0\\.00;1;_");
        default:
            return {};
        }
    }
    switch (niveis) {
    case 11:
        return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    case 10:
        return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    case 9:
        return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00;1;_");
    case 8:
        return QStringLiteral("0000\\.00\\.00\\.00\\.00;1;_");
    case 7:
        return QStringLiteral("0000\\.00\\.00\\.00;1;_");
    default:
        return {};
    }
}

int TPCASP::GetTamanhoSubdesdobro(const QString& uf) const {
    const int i = IndiceUF(uf);
    if (i < 0) return 0;
    return static_cast<int>(qstrlen(stateConstants()[static_cast<std::size_t>(i)].subdesdobroPadrao));
}

QString TPCASP::GetContaContrapartida(const QString& conta) {
    const int anoAnterior = exercicioAsInt() - 1;
    // Within a group the debit rows come first, so that a debit row is
    // followed by its counterpart; CONTA makes the order deterministic.
    const PCASPDataPacket rows = FDataAccess->ConsultaPCASP(
        sql::kContrapartidas, {QStringLiteral("8.13-22"), QStringLiteral("2%"), anoAnterior, F_UF_PLANO});
    const int cGrupo = rows.columnIndex(QStringLiteral("GRUPO"));
    const int cConta = rows.columnIndex(QStringLiteral("CONTA"));
    const int cDC = rows.columnIndex(QStringLiteral("D_C"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (rows.text(r, cConta) != conta) continue;
        if (rows.text(r, cDC) != QLatin1String("D")) return {};
        // The counterpart is the next row of the same group; a debit row
        // that ends its group has none (never the account itself).
        if (r + 1 < rows.rowCount() && rows.text(r + 1, cGrupo) == rows.text(r, cGrupo))
            return rows.text(r + 1, cConta);
        return {};
    }
    return {};
}

QVariant TPCASP::GetArquivoAuxiliar(const QString& nome) {
    const PCASPDataPacket rows = FDataAccess->ConsultaPCASP(sql::kArquivoAuxiliar, {upperAscii(nome)});
    if (rows.isEmpty()) return {};
    return rows.value(0, QStringLiteral("dados"));
}

} // namespace voxa::pcasp
