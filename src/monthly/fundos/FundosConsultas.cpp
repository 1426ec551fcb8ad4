// Reading the investment funds and their movements.
#include "monthly/fundos/FundosConsultas.h"

#include "monthly/fundos/FundosSql.h"

namespace voxa::monthly::fundos {

using db::Value;

// Loads the investment funds and their movements from the database into plain structs. Each query
// method opens its own snapshot transaction, passes a list of bound values to the entity scope for
// the group condition, and copies the rows through a small reader that finds columns by name. The
// cadastre then makes a second pass over the funds it collected and runs one query per party table
// listed here, inside the same transaction, so funds and parties show the same state of the data.
const std::array<TabelaParte, kNumPartes>& partesDoFundo() {
    // Built on the first call and then shared. A null last column means that leParte reads no net
    // worth for that party. A row left out would still compile: it would be zero-filled, that is
    // Parte::Custodiante with null names.
    static const std::array<TabelaParte, kNumPartes> t{{
        {Parte::Custodiante, "TABFUNDOINVCUSTOD", "CODFICUSTOD", "NOMECUSTODIANTE", "TOTPATRIMCUSTODIANTE"},
        {Parte::Corretora, "TABFUNDOINVCORRET", "CODFICORRET", "NOMECORRETORA", nullptr},
        {Parte::Consultoria, "TABFUNDOINVCONSULT", "CODFICONSULT", "NOMECONSULTORIA", nullptr},
        {Parte::Gestor, "TABFUNDOINVGESTOR", "CODFIGESTOR", "NOMEGESTOR", "TOTPATRIMGESTOR"},
        {Parte::Administradora, "TABFUNDOINVADMIN", "CODFIADMIN", "NOMEADMINISTRADORA", "TOTPATRIMADMIN"},
        {Parte::Distribuidor, "TABFUNDOINVDISTR", "CODFIDISTR", "NOMEDISTRIBUIDOR", nullptr},
    }};
    return t;
}

namespace {

db::TransactionOptions leitura() {
    return {.isolation = db::Isolation::SnapshotReadOnly};
}

// Readers by column name.
struct Linha {
    // A reference, so a Linha must not outlive its result set.
    const db::ResultSet& rs;
    int col(const char* n) const { return rs.columnIndex(QString::fromLatin1(n)); }
    bool nulo(const char* n) const { return rs.isNull(col(n)); }
    QString texto(const char* n) const { return rs.toString(col(n)); }
    Money valor(const char* n) const { return rs.toMoney(col(n)); }
    std::int64_t inteiro(const char* n) const { return rs.toInt64(col(n)); }
    double real(const char* n) const { return rs.toDouble(col(n)); }
    // The one reader that tests for NULL itself. Where NULL must differ from zero in another type,
    // the caller asks nulo first, as for RENDAFIXA.
    QDate data(const char* n) const { return nulo(n) ? QDate() : rs.toDate(col(n)); }
};

// Table and key names become part of the SQL text, since identifiers cannot be bound; they must
// come from partesDoFundo, never from data. Only the first row is used, and no row gives nullopt.
std::optional<ParteFundo> leParte(db::Transaction& tx, const TabelaParte& t, std::int64_t codfi) {
    db::Statement st(tx, sql::parte(QString::fromLatin1(t.tabela), QString::fromLatin1(t.chave)));
    st.bindAll({Value(codfi)});
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    const Linha l{rs};
    ParteFundo p;
    if (t.parte == Parte::Gestor) {
        p.documento = l.texto("CPFCNPJ");
        // Trimmed because preencheRegistro compares it with exactly "01".
        p.codtip = l.texto("CODTIP").trimmed();
    } else {
        p.documento = l.texto("CNPJ");
    }
    p.nome = l.texto(t.nome);
    if (t.patrimonio) p.patrimonio = l.valor(t.patrimonio);
    p.tempoAtuacao = l.inteiro("TEMPOATUACAO");
    return p;
}

} // namespace

std::vector<FundoCadastro> ConsultasFundos::cadastro(const EscopoEntidades& escopo, const QString& mm,
                                                     int ano) {
    db::Transaction tx(con_, leitura());
    std::vector<Value> p{mm, QString::number(ano)};
    // condicaoGrupo receives the value list too, so it must run before bindAll.
    const QString cond = escopo.condicaoGrupo(QStringLiteral("A.EMPRESA"), p);
    db::Statement st(tx, sql::cadastro(cond));
    st.bindAll(p);
    std::vector<FundoCadastro> r;
    for (auto rs = st.query(); rs.next();) {
        const Linha l{rs};
        FundoCadastro f;
        f.codfi = l.inteiro("CODFI");
        // adicionaFundo compares with exactly "I" or "A"; padding left on the value would make it
        // an invalid send type.
        f.tipoEnvio = l.texto("TIPOENVIO").trimmed();
        f.fundoTipo = l.texto("FUNDOTIPO").trimmed();
        f.cnpj = l.texto("CNPJ");
        f.nomeFundo = l.texto("NOMEFUNDO");
        if (!l.nulo("RENDAFIXA")) f.categoria = static_cast<int>(l.inteiro("RENDAFIXA"));
        f.limiteCmn = l.valor("LIMITEPERCCMN");
        f.percInvestido = l.valor("PERCINVESTIDO");
        f.percAutorizado = l.valor("PERCAUTORIZADO");
        f.patrimonio = l.valor("PATRIMONIOLIQUIDO");
        f.qtdCotistas = l.inteiro("QTDCOTISTAS");
        f.prazoResgate = l.inteiro("PRAZORESGATE");
        f.prazoTipo = l.texto("PRAZORESGATETIPO");
        f.prazoData = l.data("PRAZORESGATEDT");
        f.dataAplicacao = l.data("DTAPLICINICIAL");
        f.valorAplicacao = l.valor("VLRAPLICINICIAL");
        f.qtdInicialCotas = l.real("QTDINICIALCOTAS");
        f.valorInicialCota = l.real("VLRINICIALUNITCOTA");
        f.observacao = l.texto("OBSERVACAO");
        r.push_back(std::move(f));
    }
    // Runs once the fund rows are all read: 50 funds mean 300 party queries. The slot comes from
    // the enumerator, not from the row's position in the table.
    for (FundoCadastro& f : r)
        for (const TabelaParte& t : partesDoFundo())
            f.partes[static_cast<std::size_t>(t.parte)] = leParte(tx, t, f.codfi);
    return r;
}

std::vector<MovimentoFundo> ConsultasFundos::movimentos(const EscopoEntidades& escopo, const QString& mm) {
    db::Transaction tx(con_, leitura());
    std::vector<Value> p{mm};
    const QString cond = escopo.condicaoGrupo(QStringLiteral("B.EMPRESA"), p);
    db::Statement st(tx, sql::movimento(cond));
    st.bindAll(p);
    std::vector<MovimentoFundo> r;
    for (auto rs = st.query(); rs.next();) {
        const Linha l{rs};
        MovimentoFundo m;
        m.codfi = l.inteiro("CODFI");
        m.categoria = static_cast<int>(l.inteiro("FUNDO_RENDAFIXA"));
        m.prazoTipo = l.texto("FUNDO_PRAZORESGATETIPO");
        m.percInvestido = l.valor("PERCINVESTIDO");
        m.resgate = l.valor("RESGATE");
        m.reinvestimento = l.valor("REINVESTIMENTO");
        m.rendimentoPeriodo = l.valor("RENDIMENTOPERIODO");
        m.rendimentoTotal = l.valor("RENDIMENTOTOTAL");
        m.saldo = l.valor("SALDO");
        m.numeroApr = l.texto("NUMERODOCUMENTOAPR");
        m.valueAtRisk = l.valor("VALUEATRISK");
        m.volatilidade = l.real("VOLATILIDADE");
        m.fatoRelevante = l.texto("FATORELEVANTE");
        m.provisionamento = l.valor("PROVISIONAMENTO");
        m.qtdCotas = l.real("QTDCOTAS");
        m.valorUnitCota = l.real("VALORUNITCOTA");
        // NULL stays an empty optional, so that adicionaMovimento can report a missing count
        // without mistaking it for a stored zero.
        if (!l.nulo("QTDCOTISTAS")) m.qtdCotistas = l.inteiro("QTDCOTISTAS");
        if (!l.nulo("PATRIMONIOLIQUIDO")) m.patrimonio = l.valor("PATRIMONIOLIQUIDO");
        m.observacao = l.texto("OBSERVACAO");
        r.push_back(std::move(m));
    }
    return r;
}

} // namespace voxa::monthly::fundos
