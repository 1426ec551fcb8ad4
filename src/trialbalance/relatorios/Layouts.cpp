/*
 * Reads a report's stored templates, the script number and the footer flag from the database, and
 * settles which layout and stamp a print gets. leLayouts does the reading through TdmRelatorios,
 * one short read-only transaction per query; escolheLayoutLido then works from that result alone,
 * without the database, so the two can run on different threads. CARREGA_LAYOUT_RELATORIO chains
 * them for a caller that needs no such split. With the default predicate layoutUtilizavel no
 * template passes, so the chooser is not called and the designed layout is used.
 */
#include "trialbalance/relatorios/Layouts.h"

#include "core/db/Firebird.h"
#include "core/writer/Sistema.h"
#include "trialbalance/razao/SqlRazao.h"

#include <QLocale>

namespace voxa::trialbalance::relatorios {

namespace sql = razao::sql;

// Both halves are padded and the hour is on a 24-hour clock: 5 March 2024 at 14:07 with login
// "caixa1" gives "05/03/2024 14:07" and "Usuário: caixa1".
CarimboRodape carimbo(const QDateTime& agora, const QString& login) {
    return {agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                agora.time().toString(QStringLiteral("hh:mm")),
            QStringLiteral("Usuário: ") + login};
}

QString RETORNA_VERSAO_EXE() {
    return VERSAO_EXE(QString());
}

TdmRelatorios::TdmRelatorios(db::Connection& con)
    : con_(con) {}

std::vector<LayoutArmazenado> TdmRelatorios::cdsFR_RELATORIO(const QString& formulario,
                                                             const QString& componente) {
    std::vector<LayoutArmazenado> out;
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kLayouts);
    st.bindAll({0, formulario.toUpper(), componente.toUpper(), QStringLiteral("S")});
    for (auto rs = st.query(); rs.next();) {
        LayoutArmazenado l;
        // Columns are taken by position, so this order must follow the select list of
        // sql::kLayouts; the texts are trimmed because Firebird pads CHAR columns with blanks.
        l.pasta = rs.toInt(0);
        l.codigo = rs.toInt(1);
        l.nome = rs.toString(2).trimmed();
        l.tamanho = rs.toInt(3);
        l.tipo = rs.toInt(4);
        l.modificado = rs.value(5).toDateTime();
        l.excluido = rs.value(6).toDateTime();
        l.layout = rs.value(7).toBytes();
        l.formulario = rs.toString(8).trimmed();
        l.padrao = rs.toString(9).trimmed();
        l.componente = rs.toString(10).trimmed();
        out.push_back(std::move(l));
    }
    tx.commit();
    return out;
}

QString TdmRelatorios::qrVersao() {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    const db::Value v = tx.scalar(sql::kVersaoScript);
    tx.commit();
    return v.isNull() ? QString() : v.toString();
}

bool TdmRelatorios::carimbaRodape() {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    const db::Value v = tx.scalar(sql::kDataHoraRel);
    tx.commit();
    // Exact after trimming: "S " asks for the stamp, a lower-case "s" does not.
    return v.toString().trimmed() == QLatin1String("S");
}

std::optional<CarimboRodape> carimboRodape(db::Connection& con, const QDateTime& agora,
                                           const QString& login) {
    TdmRelatorios dm(con);
    if (!dm.carimbaRodape()) return std::nullopt;
    return carimbo(agora, login);
}

bool layoutUtilizavel(const LayoutArmazenado&) {
    // A stored template belongs to the former report engine; the reports
    // here are drawn in code and cannot take it.
    return false;
}

LayoutsLidos leLayouts(TdmRelatorios& dm, const QString& formulario, const QString& componente,
                       const std::function<bool(const LayoutArmazenado&)>& utilizavel) {
    LayoutsLidos r;
    r.nroScript = dm.qrVersao();
    // A template is moved out only after the predicate has seen it; an empty predicate would throw
    // std::bad_function_call at the first row.
    for (LayoutArmazenado& l : dm.cdsFR_RELATORIO(formulario, componente))
        if (utilizavel(l)) r.usaveis.push_back(std::move(l));
    r.carimba = dm.carimbaRodape();
    return r;
}

LayoutCarregado escolheLayoutLido(const LayoutsLidos& lidos, const EscolheLayout& escolhe,
                                  const QDateTime& agora, const QString& login) {
    LayoutCarregado r;
    r.nroScript = lidos.nroScript;
    const std::vector<LayoutArmazenado>& usaveis = lidos.usaveis;
    if (usaveis.size() == 1) {
        r.layout = usaveis.front();
    } else if (usaveis.size() > 1 && escolhe) {
        const int i = escolhe(usaveis);
        // The chooser's answer is range-checked: with three templates, 0 to 2 pick one, while -1
        // or 3 leave the layout unset, which means the designed one.
        if (i >= 0 && i < static_cast<int>(usaveis.size())) r.layout = usaveis[static_cast<std::size_t>(i)];
    }
    if (lidos.carimba) r.carimbo = carimbo(agora, login);
    return r;
}

LayoutCarregado CARREGA_LAYOUT_RELATORIO(TdmRelatorios& dm, const QString& formulario,
                                         const QString& componente, const EscolheLayout& escolhe,
                                         const QDateTime& agora, const QString& login,
                                         const std::function<bool(const LayoutArmazenado&)>& utilizavel) {
    return escolheLayoutLido(leLayouts(dm, formulario, componente, utilizavel), escolhe, agora, login);
}

} // namespace voxa::trialbalance::relatorios
