// Services of the central data module for reports and the import: the state
// tests, report header data, the entity-group filter, the conta-corrente
// balance statement, the account correlation and the publication of reports
// in the transparency portal.
#include "core/session/TDM.h"

#include "core/base/Dialogs.h"
#include "core/config/AppError.h"
#include "core/config/DatabaseTest.h"
#include "core/session/Globals.h"
#include "core/session/Sql.h"

#include <QStringList>

#include <memory>

namespace voxa {

namespace {

// Supplies reports with what depends on the client's settings row and the database: state tests,
// header texts, entity filters, account correlation and portal publication. The state tests all go
// through this helper, which opens QrCliente only if it is not active and compares EST exactly,
// case included. Both SALVA_WEB methods first pass through publicacaoPedida, which checks
// permission, rereads the settings and asks the user; they then complete the record it returns and
// hand it to the code that writes it.
bool estado(TDM& dm, const char* uf) {
    if (!dm.QrCliente.active()) dm.abrirCliente();
    return dm.cliente(QStringLiteral("EST")) == QLatin1String(uf);
}

} // namespace

bool TDM::ESTADO_SP() {
    return estado(*this, "SP");
}
bool TDM::ESTADO_BA() {
    return estado(*this, "BA");
}
bool TDM::ESTADO_AM() {
    return estado(*this, "AM");
}
bool TDM::ESTADO_PA() {
    return estado(*this, "PA");
}
bool TDM::ESTADO_MT() {
    return estado(*this, "MT");
}
bool TDM::ESTADO_TO() {
    return estado(*this, "TO");
}
bool TDM::ESTADO_PI() {
    return estado(*this, "PI");
}
bool TDM::ESTADO_PE() {
    return estado(*this, "PE");
}
bool TDM::ESTADO_RR() {
    return estado(*this, "RR");
}
bool TDM::ESTADO_PB() {
    return estado(*this, "PB");
}

// Tipo chooses the source: 0 is the consolidated report, 1 an entity and 2 a group, with Codigo as
// the key for the last two. Name, address and CNPJ start as the client's own and stay so unless an
// entity replaces them. Another Tipo, or a Campo not listed at the end, leaves Valor unchanged.
void TDM::DADOS_CABECALHO(const QString& Campo, int Codigo, int Tipo, QString& Valor) {
    abrirCliente();
    QString nome = cliente(QStringLiteral("CLNT1"));
    QString endereco = cliente(QStringLiteral("ENDERE"));
    QString cnpj = cliente(QStringLiteral("CGC"));
    QString entidade;
    db::Transaction tx(Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
    if (Tipo == 1) {
        db::Statement st(tx, dm::sql::kCabecalhoEntidade);
        st.bind(0, Codigo);
        auto rs = st.query();
        if (rs.next()) {
            const QString mnome = rs.toString(3).trimmed();
            // The fourth column decides how the entity appears: "T" puts its own name, address and
            // CNPJ in the header, while "F" keeps the client's and only adds the "ENTIDADE: "
            // line.
            if (mnome == QLatin1String("T")) {
                nome = rs.toString(0).trimmed();
                endereco = rs.toString(1).trimmed();
                cnpj = rs.toString(2).trimmed();
            }
            if (mnome == QLatin1String("F"))
                entidade = QStringLiteral("ENTIDADE: ") + rs.toString(0).trimmed().toUpper();
        }
    } else if (Tipo == 0) {
        entidade = QStringLiteral("CONSOLIDADO");
    } else if (Tipo == 2) {
        const db::Value d = tx.scalar(dm::sql::kDescricaoGrupo, {Codigo});
        entidade = QStringLiteral("GRUPO: ") + d.toString().trimmed().toUpper();
    } else {
        return;
    }
    tx.commit();
    // Campo is matched without regard to case or outer spaces, so " cnpj " selects the CNPJ.
    const QString c = Campo.trimmed().toUpper();
    if (c == QLatin1String("NOME"))
        Valor = nome;
    else if (c == QLatin1String("ENDERECO"))
        Valor = endereco;
    else if (c == QLatin1String("CNPJ"))
        Valor = cnpj;
    else if (c == QLatin1String("ENTI"))
        Valor = entidade;
}

// Builds a condition for the entities of one group: Campo "EMPRESA" with entities 1 and 3 gives
// "(EMPRESA=1 OR EMPRESA=3)". The parentheses keep the ORs together when the caller joins it to
// other conditions with AND. Filtro ends up empty when Grupo is not a number or the group has no
// entities; Descricao is then left as it was.
void TDM::FILTRO_GRUPO_EMPRESAS(const QString& Campo, const QString& Grupo, QString& Descricao,
                                QString& Filtro) {
    bool ok = false;
    const int grupo = Grupo.trimmed().toInt(&ok);
    Filtro.clear();
    if (!ok) return;
    db::Transaction tx(Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
    // Ordered by entity so the filter reads the same every time.
    db::Statement st(tx, dm::sql::kEntidadesDoGrupo);
    st.bind(0, grupo);
    QStringList partes;
    for (auto rs = st.query(); rs.next();) {
        // The description is taken from the first row only.
        if (partes.isEmpty()) Descricao = rs.toString(1).trimmed();
        partes << Campo + QLatin1Char('=') + QString::number(rs.toInt(0));
    }
    tx.commit();
    if (!partes.isEmpty()) Filtro = QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Gives an empty result unless the client is in SP and the year is 2010 or later; a year that is
// not a number reads as 0 and is refused too. The session's year takes precedence over the MEXER
// of the settings row.
SqlComParametros TDM::SQL_SALDO_CONTA_CORRENTE(const FiltroSaldoContaCorrente& filtro) {
    const QString ano = ANO_EXERCICIO.isEmpty() ? cliente(QStringLiteral("MEXER")) : ANO_EXERCICIO;
    if (!ESTADO_SP() || ano.toInt() <= 2009) return {};
    std::vector<int> mesmoCodigo;
    if (!filtro.ug.trimmed().isEmpty()) {
        QString lista;
        UG_MESMO_COD_AUDESP(lista);
        // UG_MESMO_COD_AUDESP returns a parenthesised list, so the first and last characters are
        // cut before splitting: "(1,4)" becomes 1 and 4. Pieces that are not numbers are dropped.
        for (const QString& c : lista.mid(1, lista.size() - 2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int v = c.trimmed().toInt(&ok);
            if (ok) mesmoCodigo.push_back(v);
        }
    }
    return montarSqlSaldoContaCorrente(filtro, mesmoCodigo);
}

// With SemConversao "S" the account passes through as it is and the chart database is not needed.
// Otherwise an account found in the correlation table yields its current code.
void TDM::CONTA_CORRELACAO(const QString& Conta, const QString& UF, const QString& Ano, QString& Resultado,
                           const QString& SemConversao) {
    if (SemConversao == QLatin1String("S")) {
        Resultado = Conta;
        return;
    }
    if (!planoConnect())
        throw AppError(QStringLiteral("Base de Dados com o plano de contas AUDESP não encontrada!"));
    const CorrelacaoContas::Tabela& t = CdsCorrelacao.tabela(plano, UF, Ano);
    const auto it = t.constFind(Conta.trimmed());
    if (it != t.constEnd())
        Resultado = it->contaAtual;
    else
        Resultado = Ano.trimmed().toInt() < 2014 ? QStringLiteral("NAO_ECONTRADO") : Conta;
}

// Answers "S" or "N" from the same correlation table as CONTA_CORRELACAO. A blank account,
// SemConversao "S" or an empty table gives "N".
void TDM::INVERTE_ORIGEM_CORRELACAO(const QString& Conta, const QString& UF, const QString& Ano,
                                    QString& Resultado, const QString& SemConversao) {
    if (Conta.trimmed().isEmpty() || SemConversao == QLatin1String("S")) {
        Resultado = QStringLiteral("N");
        return;
    }
    if (!planoConnect())
        throw AppError(QStringLiteral("Base de Dados com o plano de contas AUDESP não encontrada!"));
    const CorrelacaoContas::Tabela& t = CdsCorrelacao.tabela(plano, UF, Ano);
    if (t.isEmpty()) {
        Resultado = QStringLiteral("N");
        return;
    }
    const auto it = t.constFind(Conta.trimmed());
    if (it != t.constEnd()) Resultado = it->inverteOrigem ? QStringLiteral("S") : QStringLiteral("N");
}

// Returns a record only when the work finished, publication is permitted and the user answered
// Yes; the callers treat nullopt as nothing to publish. The entity and year come from the settings
// row just reread.
std::optional<RelatorioWeb> TDM::publicacaoPedida(const QString& pergunta,
                                                  const db::ExecutorDeTrabalho& executor) {
    // Whether it is allowed, and the settings row again (copies of its
    // datasets, put in place once read), in one unit of work.
    struct Lido {
        bool permitido = false;
        DataSet qr;
        std::optional<DataSet> cds;
    };
    // The work fills copies held by a shared pointer that the lambda also owns, so they stay valid
    // for as long as the work does, and QrCliente and CdsCliente are not touched while it runs.
    // CdsCliente is included only if it was already open.
    auto lido = std::make_shared<Lido>(
        Lido{false, QrCliente, CdsCliente.active() ? std::optional<DataSet>(CdsCliente) : std::nullopt});
    if (!db::executaTrabalho(executor, Conexao, db::TipoDeTrabalho::Leitura, [lido](db::Connection& con) {
            lido->permitido = TRANSP_WEB_PERMITIDO(con);
            if (!lido->permitido) return;
            lido->qr.open(con);
            if (lido->cds) lido->cds->open(con);
        }))
        return std::nullopt;
    if (!lido->permitido) return std::nullopt;
    // The members are replaced only after a completed, permitted read, and before cliente() is
    // used below to fill the record.
    QrCliente = std::move(lido->qr);
    if (lido->cds) CdsCliente = std::move(*lido->cds);
    const DialogRequest q{DialogKind::Question, QStringLiteral("PUBLICAR WEB ?"), pergunta,
                          DialogButtons::YesNo, DialogAnswer::No};
    if (dialogs().show(q) != DialogAnswer::Yes) return std::nullopt;
    RelatorioWeb r;
    r.exercicio = cliente(QStringLiteral("MEXER"));
    r.entidade = cliente(QStringLiteral("EMPRESA"));
    r.grupo = QStringLiteral("PRESTACAO");
    return r;
}

// False also covers a publication that was not permitted or that the user declined. The write
// itself is left to the publicar callback.
bool TDM::SALVA_WEB(const QString& ENTIDADE, const QString& SIGLA, const QString& SUBGRUPO,
                    const QString& TITULO, const QString& PERIODO, const PublicaRelatorio& publicar,
                    const db::ExecutorDeTrabalho& executor) {
    std::optional<RelatorioWeb> r = publicacaoPedida(
        QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da Transparência?"), executor);
    if (!r) return false;
    // A blank ENTIDADE keeps the client's own entity, which publicacaoPedida has already set.
    if (!ENTIDADE.trimmed().isEmpty()) r->entidade = ENTIDADE.trimmed();
    r->subgrupo = SUBGRUPO;
    r->codigoRel = SIGLA;
    r->titulo = TITULO;
    r->periodo = PERIODO;
    return publicar(Conexao, *r, executor);
}

// Differs from SALVA_WEB in that the entity is always the one from the settings row, RREO_RGF
// serves as the subgroup, and the report is passed on as ARQUIVO to GRAVA_RELATORIO_WEB.
bool TDM::SALVA_WEB_TCE(const QString& RREO_RGF, const QString& SIGLA, const QString& TITULO,
                        const QString& PERIODO, const QString& ARQUIVO,
                        const db::ExecutorDeTrabalho& executor) {
    std::optional<RelatorioWeb> r = publicacaoPedida(
        QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da Transparência "
                       "também no menu Prestação de Contas?"),
        executor);
    if (!r) return false;
    r->subgrupo = RREO_RGF;
    r->codigoRel = SIGLA;
    r->titulo = TITULO;
    r->periodo = PERIODO;
    return GRAVA_RELATORIO_WEB(Conexao, *r, ARQUIVO, executor);
}

} // namespace voxa
