// The prerequisites of the chosen records (see Prerequisitos.h): the paths
// are those of the files' selections.
#include "procurement/selecao/Prerequisitos.h"

#include <QStringList>

#include <map>

namespace voxa::procurement::selecao {

namespace {

// Where a chosen record starts, found by its key values: the FROM part and
// the WHERE part of the statement. Aliases: B the empenho a record stands
// on, F the ajuste of a record that names it itself.
struct OrigemPrerequisito {
    QString de;
    QString onde;
};

const QString kSemNomePrerequisito = QStringLiteral("CAST(NULL AS VARCHAR(40))");

// The ajuste of an empenho B: its own, otherwise its contract's (an empenho
// with an ajuste of its own is reached through it only, as the files do).
const QString kAjusteDoEmpenho =
    QStringLiteral(" INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = COALESCE(B.AJUSTE_AUDESP, "
                   "(SELECT K.AJUSTE_AUDESP FROM CONTRATOS K WHERE K.CODIGO = B.CONTRATO))");

QString consultaPrerequisito(const QString& colunas, const OrigemPrerequisito& o,
                             const QString& juncao = {}) {
    return QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + o.de + juncao +
           QStringLiteral(" WHERE ") + o.onde;
}

// The empenho B of a record, its ajuste and its licitação.
std::vector<Prerequisito> cadeiaDoEmpenho(const OrigemPrerequisito& o) {
    return {
        {TipoRegistro::Empenho, consultaPrerequisito(QStringLiteral("B.PKEMP, 'Emp. ' || B.NEMPG"), o)},
        {TipoRegistro::Ajuste,
         consultaPrerequisito(QStringLiteral("E.CODAJUSTE, ") + kSemNomePrerequisito, o, kAjusteDoEmpenho)},
        {TipoRegistro::Licitacao,
         consultaPrerequisito(QStringLiteral("C.NLICITACAO, ") + kSemNomePrerequisito, o,
                              QStringLiteral(" INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NUMLIC"))}};
}

// The ajuste F of a record and the licitação the ajuste names.
std::vector<Prerequisito> cadeiaDoAjuste(const OrigemPrerequisito& o) {
    return {
        {TipoRegistro::Ajuste,
         consultaPrerequisito(QStringLiteral("F.CODAJUSTE, ") + kSemNomePrerequisito, o)},
        {TipoRegistro::Licitacao,
         consultaPrerequisito(QStringLiteral("C.NLICITACAO, ") + kSemNomePrerequisito, o,
                              QStringLiteral(" INNER JOIN CADLICITACAO C ON C.NLICITACAO = F.NLICITACAO"))}};
}

std::map<TipoRegistro, std::vector<Prerequisito>> montaPrerequisitos() {
    std::map<TipoRegistro, std::vector<Prerequisito>> t;

    // An ajuste: its licitação.
    const OrigemPrerequisito ajuste{QStringLiteral("AJUSTE_AUDESP F"), QStringLiteral("F.CODAJUSTE = ?")};
    t[TipoRegistro::Ajuste] = {cadeiaDoAjuste(ajuste).back()};
    // A registro de obra: the ajuste it belongs to and its licitação.
    t[TipoRegistro::RegistroObra] = cadeiaDoAjuste(ajuste);

    // An execução: its ajuste and licitação.
    t[TipoRegistro::Execucao] =
        cadeiaDoAjuste({QStringLiteral("AJUSTE_AUDESP_EXECUCAO X INNER JOIN AJUSTE_AUDESP F ON F.CODAJUSTE = "
                                       "X.CODAJUSTE"),
                        QStringLiteral("X.ID = ?")});

    // A termo aditivo: its contract's ajuste and the contract's licitação.
    const OrigemPrerequisito termo{
        QStringLiteral("CONTRATOSADITAMENTO T INNER JOIN CONTRATOS K ON K.CODIGO = "
                       "T.CONTRATO"),
        QStringLiteral("T.CONTRATO = ? AND T.TERMO = ?")};
    t[TipoRegistro::TermoAditivo] = {
        {TipoRegistro::Ajuste,
         consultaPrerequisito(
             QStringLiteral("F.CODAJUSTE, ") + kSemNomePrerequisito, termo,
             QStringLiteral(" INNER JOIN AJUSTE_AUDESP F ON F.CODAJUSTE = K.AJUSTE_AUDESP"))},
        {TipoRegistro::Licitacao,
         consultaPrerequisito(QStringLiteral("C.NLICITACAO, ") + kSemNomePrerequisito, termo,
                              QStringLiteral(" INNER JOIN CADLICITACAO C ON C.NLICITACAO = K.NUMLIC"))}};

    // An empenho: its licitação, its contract's ajuste and its term when it
    // has one.
    const OrigemPrerequisito empenho{QStringLiteral("DESPES B"), QStringLiteral("B.PKEMP = ?")};
    std::vector<Prerequisito> doEmpenho = cadeiaDoEmpenho(empenho);
    doEmpenho.erase(doEmpenho.begin()); // not itself
    doEmpenho.push_back(
        {TipoRegistro::TermoAditivo,
         consultaPrerequisito(QStringLiteral("Z.CONTRATO, Z.TERMO, ") + kSemNomePrerequisito, empenho,
                              QStringLiteral(" INNER JOIN CONTRATOSADITAMENTO Z ON Z.CONTRATO = B.CONTRATO "
                                             "AND Z.TERMO = B.TERMO"))});
    t[TipoRegistro::Empenho] = std::move(doEmpenho);

    // A documento fiscal: its liquidação's empenho, ajuste and licitação.
    t[TipoRegistro::DocumentoFiscal] =
        cadeiaDoEmpenho({QStringLiteral("VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"),
                         QStringLiteral("A.PKEMP = ? AND A.NUMSUB = ?")});

    // A pagamento: the documento fiscal of its liquidação, then the
    // empenho's chain.
    const OrigemPrerequisito pagamento{QStringLiteral("DESSUB P INNER JOIN DESPES B ON B.PKEMP = P.PKEMP"),
                                       QStringLiteral("P.PKEMP = ? AND P.NUMSUB = ?")};
    std::vector<Prerequisito> doPagamento{
        {TipoRegistro::DocumentoFiscal,
         consultaPrerequisito(
             QStringLiteral("A.PKEMP, A.NUMSUB, ") + kSemNomePrerequisito, pagamento,
             QStringLiteral(" INNER JOIN VIEWLIQ A ON A.PKEMP = P.PKEMP AND A.NUMSUB = P.NUMLIQ"))}};
    for (Prerequisito& p : cadeiaDoEmpenho(pagamento))
        doPagamento.push_back(std::move(p));
    t[TipoRegistro::Pagamento] = std::move(doPagamento);
    return t;
}

} // namespace

const std::vector<Prerequisito>& prerequisitos(TipoRegistro tipo) {
    static const std::map<TipoRegistro, std::vector<Prerequisito>> tabela = montaPrerequisitos();
    static const std::vector<Prerequisito> nenhum;
    const auto it = tabela.find(tipo);
    return it == tabela.end() ? nenhum : it->second;
}

namespace sql {

QString travaMarcador(const DescricaoMarcador& d) {
    QStringList chave;
    for (QLatin1String c : d.chave)
        chave << QString(c) + QLatin1String(" = ?");
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 WITH LOCK")
        .arg(d.marcador, d.tabela, chave.join(QLatin1String(" AND ")));
}

db::SqlCatalog catalogoPrerequisitos() {
    const QString v = QStringLiteral("voxa");
    db::SqlCatalog c;
    for (TipoRegistro t : todosOsTipos()) {
        const DescricaoMarcador& d = descricao(t);
        c.push_back({v, QString(d.tabela) + QStringLiteral(".travaMarcador"), travaMarcador(d)});
        int i = 0;
        for (const Prerequisito& p : prerequisitos(t))
            c.push_back(
                {v,
                 QString(d.tabela) + QStringLiteral(".prerequisito%1.%2").arg(static_cast<int>(t)).arg(++i),
                 p.sql});
    }
    return c;
}

} // namespace sql

} // namespace voxa::procurement::selecao
