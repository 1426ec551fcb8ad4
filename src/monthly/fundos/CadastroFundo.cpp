// The investment-fund cadastre as its window edits it.
#include "monthly/fundos/CadastroFundo.h"

#include "core/base/Money.h"
#include "core/writer/Filtros.h"
#include "monthly/fundos/FundosRegras.h"
#include "monthly/fundos/FundosSql.h"
#include "monthly/fundos/ValoresCampo.h"

#include <QDate>

namespace voxa::monthly::fundos {

using db::Value;

namespace {

using valorcampo::data;
using valorcampo::inteiro;
using valorcampo::real;
using valorcampo::textoDe;
using valorcampo::txt;
using valorcampo::valor;
using valorcampo::vazio;

QString campo(const char* nome) {
    return QStringLiteral("Campo \"") + QString::fromUtf8(nome) + QStringLiteral("\" deve ser informado!!!");
}

// For example "Nome" with "do Gestor" gives: Campo "Nome" do Gestor deve ser informado!!!
QString campoParte(const char* nome, const char* parte) {
    return QStringLiteral("Campo \"") + QString::fromUtf8(nome) + QStringLiteral("\" ") +
           QString::fromUtf8(parte) + QStringLiteral(" deve ser informado!!!");
}

// The checks of one party page, in the order of its fields.
struct CheckParte {
    // Serves both as the index into FundoEditado::partes and as the page reported with a failure.
    Pagina pagina;
    const char* deQuem; // "do Custodiante", "da Corretora" ...
    bool patrimonio;    // "Valor Patrimônio" required
    // Null wherever `patrimonio` is false, so read it only after testing that flag.
    const char* nomePatrimonio;
};

const CheckParte kChecksPartes[] = {
    {Pagina::Custodiante, "do Custodiante", true, "Valor Patrimônio"},
    {Pagina::Corretora, "da Corretora", false, nullptr},
    {Pagina::Consultoria, "da Consultoria", false, nullptr},
    {Pagina::Administradora, "da Administradora", false, nullptr},
    {Pagina::Gestor, "do Gestor", true, "Valor do Patrimônio"},
    {Pagina::Distribuidor, "do Distribuidor", false, nullptr},
};

// Modulo 11 check of the last two digits. `d` must hold digits only and be two longer than
// `pesos1`; `pesos2` has one weight more, so the second sum also covers the first check digit.
// With 12345678909 and the CPF weights, the first sum is 210, remainder 1, digit 0; the second is
// 255, remainder 2, digit 11 - 2 = 9.
bool digitosVerificam(const QString& d, const std::vector<int>& pesos1, const std::vector<int>& pesos2) {
    const auto dv = [&](const std::vector<int>& pesos) {
        int soma = 0;
        for (std::size_t i = 0; i < pesos.size(); ++i)
            soma += d[static_cast<int>(i)].digitValue() * pesos[i];
        const int r = soma % 11;
        // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both map to 0.
        return r < 2 ? 0 : 11 - r;
    };
    const int n = d.size();
    return dv(pesos1) == d[n - 2].digitValue() && dv(pesos2) == d[n - 1].digitValue();
}

// Reads d[0], so the text must not be empty; callers test the length first. The test is needed
// because a number such as 11111111111 satisfies the check-digit arithmetic.
bool repetido(const QString& d) {
    return d.count(d[0]) == d.size();
}

// The party tables in page order.
const TabelaParte& tabelaDaPagina(int pagina) {
    // partesDoFundo() is indexed by the Parte value, not by page, so this array translates one
    // into the other. Its order must stay that of the Pagina enum, and `pagina` must be 0 to 5.
    static const Parte ordem[] = {Parte::Custodiante,    Parte::Corretora, Parte::Consultoria,
                                  Parte::Administradora, Parte::Gestor,    Parte::Distribuidor};
    return partesDoFundo()[static_cast<std::size_t>(ordem[pagina])];
}

} // namespace

// Walks the fields in a fixed order and returns at the first failure, so the order of the
// statements decides which message the user sees; nullopt means that all checks passed. It tests
// presence and duplicates only: check digits and the sending month have their own functions, which
// are not called from here.
std::optional<FalhaConfirmar> confereFundo(const FundoEditado& f, const BuscaDuplicado& duplicado) {
    using C = CampoFundo;
    // The empty page tells the caller that the field belongs to the fund itself and not to a party
    // page.
    const auto falha = [](QString m, C c) { return FalhaConfirmar{std::move(m), c, std::nullopt}; };
    const QString tipo = f.fundoTipo.trimmed();
    if (vazio(f.categoria)) return falha(campo("Renda Fixa"), C::Categoria);
    // The same field is named after the fund type: SELIC for "S", IMÓVEL for "I", CNPJ for
    // anything else.
    if (vazio(f.cnpj))
        return falha(campo(tipo == QLatin1String("S")   ? "SELIC"
                           : tipo == QLatin1String("I") ? "IMÓVEL"
                                                        : "CNPJ"),
                     C::Cnpj);
    // Only type "C" is searched, and only when a search function was given. Property funds all
    // carry the "1" set by aplicaTipoImovel, so comparing them would report each as a copy of
    // another. The fund's own code goes along so that the search can leave it out.
    if (tipo == QLatin1String("C") && duplicado)
        if (const auto nome = duplicado(f.codfi, soNumeros(f.cnpj)))
            return falha(texto::cnpjDuplicado(*nome), C::Cnpj);
    if (vazio(f.nomeFundo))
        return falha(campo(tipo == QLatin1String("I") ? "Endereço do Imóvel" : "Nome do Fundo"), C::Nome);
    // Pairs of field and label with focus target, checked in array order. The pointers refer to
    // `f` and are used only within this call.
    const std::pair<const QString*, std::pair<const char*, C>> simples[] = {
        {&f.limiteCmn, {"Limite % CMN", C::LimiteCmn}},
        {&f.percInvestido, {"% Investido", C::PercInvestido}},
        {&f.percAutorizado, {"% Autorizado", C::PercAutorizado}},
        {&f.patrimonio, {"Patrimônio Liquido", C::Patrimonio}},
        {&f.prazoTipo, {"Prazo Resgate por:", C::TipoPrazo}},
    };
    for (const auto& [valorCampo, def] : simples)
        if (vazio(*valorCampo)) return falha(campo(def.first), def.second);
    // The deadline type decides which of two fields is required: the date for "DATA", otherwise
    // the number. Both failures show the same label, but the focus goes to different fields.
    if (f.prazoTipo.trimmed() == QLatin1String("DATA")) {
        if (vazio(f.prazoData)) return falha(campo("Prazo Resgate"), C::PrazoData);
    } else if (vazio(f.prazoResgate)) {
        return falha(campo("Prazo Resgate"), C::Prazo);
    }
    // Kept apart from the first list because the deadline check has to run between the two.
    const std::pair<const QString*, std::pair<const char*, C>> resto[] = {
        {&f.dataAplicacao, {"Data Inicial Aplicação", C::DataAplicacao}},
        {&f.valorAplicacao, {"Valor Inicial da Aplicação", C::ValorAplicacao}},
        {&f.qtdCotistas, {"Qtd. Cotistas", C::QtdCotistas}},
        {&f.qtdInicialCotas, {"Qtd. Inicial Cotas", C::QtdInicialCotas}},
        {&f.valorInicialCota, {"Vlr. Inicial Unit. Cota", C::ValorInicialCota}},
        {&f.empresa, {"Entidade", C::Entidade}},
        {&f.mesAnoEnvio, {"Mês/Ano Envio", C::MesAnoEnvio}},
        {&f.tipoEnvio, {"Enviar como:", C::TipoEnvio}},
    };
    for (const auto& [valorCampo, def] : resto)
        if (vazio(*valorCampo)) return falha(campo(def.first), def.second);

    for (const CheckParte& c : kChecksPartes) {
        // The Pagina value is the array index, so the enum and the order of `partes` must change
        // together.
        const ParteEditada& p = f.partes[static_cast<std::size_t>(c.pagina)];
        // The document is reduced to digits so that a mask holding only punctuation counts as
        // blank. One digit or a name makes the party required in full; a time or net worth alone
        // does not, and the party is skipped.
        if (soNumeros(p.documento).isEmpty() && vazio(p.nome)) continue; // a party left blank is optional
        const auto falhaParte = [&](const char* nome, C campoParte_) {
            return FalhaConfirmar{campoParte(nome, c.deQuem), campoParte_, c.pagina};
        };
        if (vazio(p.nome)) return falhaParte("Nome", C::ParteNome);
        // The manager's document can be a CPF or a CNPJ, so its type is asked for first and the
        // message says "Documento" instead of "CNPJ".
        if (c.pagina == Pagina::Gestor) {
            if (vazio(p.codtip)) return falhaParte("Tipo de Doc.", C::ParteTipoDoc);
            if (vazio(p.documento)) return falhaParte("Documento", C::ParteDocumento);
        } else if (vazio(p.documento)) {
            return falhaParte("CNPJ", C::ParteDocumento);
        }
        if (vazio(p.tempo)) return falhaParte("Tempo de Atuação", C::ParteTempo);
        if (c.patrimonio && vazio(p.patrimonio)) return falhaParte(c.nomePatrimonio, C::PartePatrimonio);
    }
    return std::nullopt;
}

bool cnpjValido(const QString& texto) {
    const QString d = soNumeros(texto);
    // The length test must come first: it protects the d[0] in repetido and the indexing in
    // digitosVerificam. The weights below are 12 and 13 long, matching 14 digits.
    if (d.size() != 14 || repetido(d)) return false;
    return digitosVerificam(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool cpfValido(const QString& texto) {
    const QString d = soNumeros(texto);
    // Same order as in cnpjValido; here 9 and 10 weights match 11 digits.
    if (d.size() != 11 || repetido(d)) return false;
    return digitosVerificam(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool mesAnoEnvioValido(const QString& texto) {
    bool ok = false;
    const int mes = texto.left(2).toInt(&ok);
    return !(texto.mid(3, 4) == QLatin1String("2015") && ok && mes < 10);
}

// Overwrites fields that confereFundo requires with fixed texts, so the user need not fill them in
// for a property. Name, category, dates, entity and parties stay as they were.
void aplicaTipoImovel(FundoEditado& f) {
    f.cnpj = QStringLiteral("1");
    for (QString* z :
         {&f.limiteCmn, &f.percInvestido, &f.percAutorizado, &f.patrimonio, &f.qtdCotistas, &f.prazoResgate})
        *z = QStringLiteral("0");
    f.qtdInicialCotas = QStringLiteral("1");
    // Any type other than "DATA" makes confereFundo ask for prazoResgate, which has just been set
    // to "0"; the date is therefore cleared.
    f.prazoTipo = QStringLiteral("IND");
    f.prazoData.clear();
}

std::vector<RepositorioFundos::ItemLista> RepositorioFundos::lista(const QString& cnpj, const QString& nome,
                                                                   std::optional<int> empresa) {
    std::vector<Value> p;
    QString filtro;
    // A typed text longer than its column finds nothing.
    const auto junta = [&](const FiltroSql& f) {
        // Condition and values are added together, which keeps the placeholders and the bound
        // values in the same order. With a name and an entity, the filter is " WHERE ", the name
        // condition, then " AND EMPRESA = ?", with the entity bound last.
        filtro += (filtro.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + f.condicao;
        for (const QVariant& v : f.valores)
            p.push_back(Value::fromVariant(v));
    };
    // A CNPJ text without digits, such as an empty mask, adds no filter.
    if (!vazio(cnpj) && !soNumeros(cnpj).isEmpty()) junta(FILTRO_IGUAL(QStringLiteral("CNPJ"), cnpj));
    if (!vazio(nome)) junta(FILTRO_CONTEM(QStringLiteral("NOMEFUNDO"), nome));
    if (empresa) junta({QStringLiteral("EMPRESA = ?"), {*empresa}});
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::listaFundos(filtro));
    st.bindAll(p);
    std::vector<ItemLista> r;
    // Columns are read by position, so the select list must keep the order code, entity, CNPJ,
    // name.
    for (auto rs = st.query(); rs.next();)
        r.push_back({rs.toInt64(0), rs.toInt(1), rs.toString(2).trimmed(), rs.toString(3).trimmed()});
    return r;
}

std::optional<FundoEditado> RepositorioFundos::carrega(std::int64_t codfi) {
    // Snapshot isolation makes the fund row and the six party queries below see the same state,
    // even if another user saves in between.
    db::Transaction tx(con_, {.isolation = db::Isolation::SnapshotReadOnly});
    db::Statement st(tx, sql::kFundo);
    st.bindAll({codfi});
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    FundoEditado f;
    f.codfi = codfi;
    f.empresa = textoDe(rs, "EMPRESA");
    f.cnpj = textoDe(rs, "CNPJ");
    f.nomeFundo = textoDe(rs, "NOMEFUNDO");
    // The category field is stored in the RENDAFIXA column.
    f.categoria = textoDe(rs, "RENDAFIXA");
    f.limiteCmn = textoDe(rs, "LIMITEPERCCMN");
    f.percInvestido = textoDe(rs, "PERCINVESTIDO");
    f.percAutorizado = textoDe(rs, "PERCAUTORIZADO");
    f.patrimonio = textoDe(rs, "PATRIMONIOLIQUIDO");
    f.qtdCotistas = textoDe(rs, "QTDCOTISTAS");
    f.prazoResgate = textoDe(rs, "PRAZORESGATE");
    f.dataAplicacao = textoDe(rs, "DTAPLICINICIAL");
    f.valorAplicacao = textoDe(rs, "VLRAPLICINICIAL");
    f.valorInicialCota = textoDe(rs, "VLRINICIALUNITCOTA");
    f.mesAnoEnvio = textoDe(rs, "MESANOENVIO");
    f.tipoEnvio = textoDe(rs, "TIPOENVIO");
    f.prazoTipo = textoDe(rs, "PRAZORESGATETIPO");
    f.prazoData = textoDe(rs, "PRAZORESGATEDT");
    f.observacao = textoDe(rs, "OBSERVACAO");
    f.fundoTipo = textoDe(rs, "FUNDOTIPO");
    f.qtdInicialCotas = textoDe(rs, "QTDINICIALCOTAS");
    for (int pg = 0; pg < kNumPartes; ++pg) {
        const TabelaParte& t = tabelaDaPagina(pg);
        db::Statement sp(tx, sql::parte(QString::fromLatin1(t.tabela), QString::fromLatin1(t.chave)));
        sp.bindAll({codfi});
        auto r = sp.query();
        // A missing party row is no error: that party keeps its empty texts, which confereFundo
        // treats as left blank.
        if (!r.next()) continue;
        ParteEditada& p = f.partes[static_cast<std::size_t>(pg)];
        p.nome = textoDe(r, t.nome);
        // The manager's table differs from the others: its document column is CPFCNPJ, and it also
        // has a document type.
        p.documento = textoDe(r, t.parte == Parte::Gestor ? "CPFCNPJ" : "CNPJ");
        if (t.parte == Parte::Gestor) p.codtip = textoDe(r, "CODTIP");
        p.tempo = textoDe(r, "TEMPOATUACAO");
        // t.patrimonio is the column name, null for party tables without a net worth; their field
        // then stays empty.
        if (t.patrimonio) p.patrimonio = textoDe(r, t.patrimonio);
    }
    return f;
}

// Reads the CNPJs row by row and strips each to digits here, since the stored punctuation may
// vary. The first match answers with its trimmed name; a match with an empty name is still a
// match, so callers must test the optional and not the text.
std::optional<QString> RepositorioFundos::duplicado(std::int64_t codfi, const QString& digitos) {
    // Compared by digits: the same CNPJ typed with other punctuation is the same fund.
    if (digitos.isEmpty()) return std::nullopt;
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kCnpjsDeOutros);
    st.bindAll({codfi});
    for (auto rs = st.query(); rs.next();)
        if (soNumeros(rs.toString(0)) == digitos) return rs.toString(1).trimmed();
    return std::nullopt;
}

std::int64_t RepositorioFundos::salva(const FundoEditado& f) {
    db::Transaction tx(con_);
    // `f` is not changed, so the caller must take the code of a new fund from the return value.
    std::int64_t codfi = f.codfi;
    if (codfi == 0) codfi = tx.scalar(sql::kNovoCodigo).toInt64();
    // Values are positional and must follow the column order of kInsereFundo. The same statement
    // serves new and existing codes.
    tx.execute(sql::kInsereFundo, {codfi,
                                   inteiro(f.empresa),
                                   txt(f.cnpj),
                                   txt(f.nomeFundo),
                                   inteiro(f.categoria),
                                   valor(f.limiteCmn),
                                   valor(f.percInvestido),
                                   valor(f.percAutorizado),
                                   valor(f.patrimonio),
                                   inteiro(f.qtdCotistas),
                                   inteiro(f.prazoResgate),
                                   data(f.dataAplicacao),
                                   valor(f.valorAplicacao),
                                   real(f.valorInicialCota),
                                   txt(f.mesAnoEnvio),
                                   txt(f.tipoEnvio),
                                   txt(f.prazoTipo),
                                   data(f.prazoData),
                                   txt(f.observacao),
                                   txt(f.fundoTipo),
                                   real(f.qtdInicialCotas)});
    // One row in each party table, also for a party left blank.
    for (int pg = 0; pg < kNumPartes; ++pg) {
        const TabelaParte& t = tabelaDaPagina(pg);
        const ParteEditada& p = f.partes[static_cast<std::size_t>(pg)];
        // Deleting before inserting replaces the party's row, so saving again does not pile up
        // rows for the same fund.
        tx.execute(sql::apagaPartes(QString::fromLatin1(t.tabela)), {codfi});
        // The list must match the columns of insereParte(t): code, document type (manager only),
        // document, name, net worth (only where the table has that column), time. A change in one
        // needs the same change in the other.
        std::vector<Value> v{Value(codfi)};
        if (t.parte == Parte::Gestor) v.push_back(txt(p.codtip));
        v.push_back(txt(p.documento));
        v.push_back(txt(p.nome));
        if (t.patrimonio) v.push_back(valor(p.patrimonio));
        v.push_back(inteiro(p.tempo));
        tx.execute(sql::insereParte(t), v);
    }
    tx.commit();
    return codfi;
}

// The answer reads in reverse: a text means the deletion was refused, and nullopt means it was
// done.
std::optional<QString> RepositorioFundos::exclui(std::int64_t codfi) {
    db::Transaction tx(con_);
    // The scalar is null when no movement is found. Returning here skips the commit, and nothing
    // has been deleted yet.
    if (!tx.scalar(sql::kTemMovimento, {codfi}).isNull()) return texto::FundoComMovimento;
    // Party rows go before the fund row they belong to, and the single commit covers them all.
    for (int pg = 0; pg < kNumPartes; ++pg)
        tx.execute(sql::apagaPartes(QString::fromLatin1(tabelaDaPagina(pg).tabela)), {codfi});
    tx.execute(sql::kApagaFundo, {codfi});
    tx.commit();
    return std::nullopt;
}

// An unknown code gives nullopt, while an entity with a blank name gives an empty text.
std::optional<QString> RepositorioFundos::nomeEntidade(int empresa) {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kNomeEntidade);
    st.bindAll({empresa});
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    return rs.toString(0).trimmed();
}

namespace texto {
// Shared wording: in this file only FundoComMovimento and cnpjDuplicado are used, by exclui and
// confereFundo.
const QString CnpjInvalido = QStringLiteral("CNPJ Inválido!!!");
const QString CpfInvalido = QStringLiteral("CPF Inválido!!!");
const QString MesAno2015 = QStringLiteral("Mês e Ano de envio deve ser a partir de OUTUBRO de 2015!!!");
const QString FundoComMovimento = QStringLiteral("O Fundo possui movimentações cadastradas e não pode ser "
                                                 "excluído. Exclua antes as suas movimentações!!!");
const QString SalvoComSucesso = QStringLiteral("Registro Salvo com Sucesso!!!");
const QString ExcluidoComSucesso = QStringLiteral("Registro Excluído com Sucesso!!!");
QString cnpjDuplicado(const QString& nome) {
    return QStringLiteral("CNPJ já Cadatradado para o Fundo ") + nome + QStringLiteral("!!!");
}
} // namespace texto

} // namespace voxa::monthly::fundos
