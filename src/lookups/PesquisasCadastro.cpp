// The searches of the cadastre lookups.
#include "lookups/PesquisasCadastro.h"

#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/writer/Filtros.h"

#include <QFileInfo>

namespace voxa::pesquisas {
namespace {

// Conditions joined after " WHERE " by " AND ".
struct Condicoes {
    // The parameters are positional, so the texts and the values must grow in the same order, and
    // each condition must bring as many values as it has markers.
    QStringList textos;
    std::vector<db::Value> valores;
    void add(const QString& c, std::initializer_list<db::Value> v = {}) {
        textos << c;
        valores.insert(valores.end(), v.begin(), v.end());
    }
    void add(const FiltroSql& f) {
        // An empty filter must not reach the list, since an empty piece between two " AND " would
        // make the statement invalid.
        if (f.vazio()) return;
        textos << f.condicao;
        for (const QVariant& v : f.valores)
            valores.push_back(db::Value::fromVariant(v));
    }
    QString where() const {
        // No condition gives no WHERE at all, so the callers can append their ORDER BY either way.
        // The pieces are joined as they are: one that contains OR has to bring its own
        // parentheses.
        return textos.isEmpty() ? QString()
                                : QStringLiteral(" WHERE ") + textos.join(QStringLiteral(" AND "));
    }
};

// PRESTOU_CONTA is the key from the outer-joined DESPESAD, so it is null for a row without a match
// there. HISTORICO is cut to 255 characters and upper-cased.
const char* const kColunasEmpenho =
    "DESPES.LICIT,DESPES.NEMPG,DESPES.TPEM,DESPES.PROC,DESPES.FICHA,DESPES.DATAE,DESFOR.NOME,DESPES.VADEM,"
    "DESPES.ANULA, DESPES.DTPAG, DESPES.VAPAG,DESDIS.CODLO,DESDIS.CFPRO,DESPES.CATEC,ORDCRE,DESPES.DESCO, "
    "DESPES.PKEMP,DESDIS.BALCO,DESDIS.EXTRA,DESPES.SUBEM,DESPES.CODIF,DESPES.NUMPED,DESPES.REFORCO,"
    "DESPESAD.PKEMP PRESTOU_CONTA,DESDIS.EMPRESA,DESPES.VINGRUPO,DESPES.VINCODIGO, "
    "UPPER(CAST(SUBSTRING(DESPES.PRODU FROM 1 FOR 255) AS VARCHAR(255))) AS HISTORICO ";
// The inner joins drop a DESPES row that has no DESFOR or DESDIS match, while the left join keeps
// one without DESPESAD. The list and the totals share this source so that both see the same rows.
const char* const kFonteEmpenho =
    " DESPES INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
    "LEFT JOIN DESPESAD ON DESPES.PKEMP=DESPESAD.PKEMP ";

} // namespace

ListaCadastro executaPesquisa(db::Connection& con, const ConsultaPesquisa& c) {
    // The transaction only reads and sees committed data, so a search never holds write locks on
    // the records it lists.
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, c.texto);
    st.bindAll(c.parametros);
    auto rs = st.query();
    ListaCadastro l;
    l.colunas = rs.columnNames();
    // All rows are fetched before the commit, because the cursor belongs to the transaction; the
    // answer can then be used without the connection.
    l.linhas = rs.fetchAll();
    tx.commit();
    return l;
}

ConsultaPesquisa pesquisaFornecedor(OpcaoFornecedor opcao, bool contem, const QString& texto) {
    ConsultaPesquisa c;
    QString condicao;
    // Blank text leaves the condition empty, and the query then lists every supplier.
    if (!texto.trimmed().isEmpty()) {
        // With `contem` the text may stand anywhere, otherwise at the start: "casa" as a name
        // gives "%CASA%" or "CASA%".
        const QString p = contem ? QStringLiteral("%") : QString();
        switch (opcao) {
        case OpcaoFornecedor::Codigo:
            // The code search ignores `contem` and adds no wildcard, so "12" finds supplier 12 but
            // not 120.
            condicao = QStringLiteral("WHERE CAST(CODIF AS VARCHAR(20)) LIKE ") + kParametroTexto;
            c.parametros = {texto};
            break;
        case OpcaoFornecedor::RazaoSocial:
            condicao = QStringLiteral("WHERE UPPER(NOME) LIKE ") + kParametroTexto;
            c.parametros = {p + texto.toUpper() + u'%'};
            break;
        case OpcaoFornecedor::NomeFantasia:
            condicao = QStringLiteral("WHERE UPPER(NOM_FANT) LIKE ") + kParametroTexto;
            c.parametros = {p + texto.toUpper() + u'%'};
            break;
        case OpcaoFornecedor::Documento:
            condicao = QStringLiteral("WHERE INSMF LIKE ") + kParametroTexto;
            c.parametros = {p + texto + u'%'};
            break;
        }
    }
    // Codif follows the name in the order so that suppliers of the same name keep a stable
    // sequence.
    c.texto =
        QStringLiteral("select Codif as Codigo, nome as Nome, nom_fant as nome_fantasia, cepci as Cidade, "
                       "INSMF from Desfor ") +
        condicao + QStringLiteral(" order by Nome ascending, Codif");
    return c;
}

OpcaoFornecedor leOpcaoFornecedor(const QString& arquivoCompras) {
    // Without the file there is no saved choice, and the search starts by code.
    if (!QFileInfo::exists(arquivoCompras)) return OpcaoFornecedor::Codigo;
    bool ok = false;
    const int v = IniFile(arquivoCompras)
                      .readString(QStringLiteral("FrmPesqFornecedor"), QStringLiteral("OPC"))
                      .trimmed()
                      .toInt(&ok);
    // Missing, non-numeric or out-of-range text falls back to the code search, so the cast sees
    // only 0 to 3.
    return ok && v >= 0 && v <= 3 ? static_cast<OpcaoFornecedor>(v) : OpcaoFornecedor::Codigo;
}

void gravaOpcaoFornecedor(const QString& arquivoCompras, OpcaoFornecedor opcao) {
    IniFile ini(arquivoCompras);
    // The choice is stored as the enumerator's number under the section and key that
    // leOpcaoFornecedor reads, so reordering OpcaoFornecedor would change the meaning of files
    // already saved.
    ini.writeString(QStringLiteral("FrmPesqFornecedor"), QStringLiteral("OPC"),
                    QString::number(static_cast<int>(opcao)));
    ini.save();
}

ConsultaPesquisa pesquisaContratos(const QString& numero, const QDate& assinatura, const QDate& publicacao,
                                   const QString& objeto) {
    Condicoes c;
    // A lone "/" is a number field with nothing filled in around its separator, so it counts as
    // empty.
    if (numero.trimmed() != QLatin1String("/") && !numero.trimmed().isEmpty())
        c.add(QStringLiteral("CODIGO = ") + kParametroTexto, {numero});
    // A null date means the field was left blank and adds no condition.
    if (assinatura.isValid()) c.add(QStringLiteral("DTASSI = ?"), {assinatura});
    if (publicacao.isValid()) c.add(QStringLiteral("DTPUBL = ?"), {publicacao});
    if (!objeto.trimmed().isEmpty())
        c.add(QStringLiteral("OBJETO LIKE ") + kParametroTexto,
              {objeto.startsWith(u';') ? QStringLiteral("%") + objeto : objeto});
    // A fixed order: the rows come by contract code.
    return {QStringLiteral("Select CODIGO, DTASSI, DTPUBL, OBJETO, VALCON from CONTRATOS") + c.where() +
                QStringLiteral(" ORDER BY CODIGO"),
            c.valores};
}

ConsultaPesquisa pesquisaConvenios() {
    // The left join keeps agreements whose supplier code has no match in desfor; their nomefor is
    // null.
    return {QStringLiteral("select cadconv.*, desfor.nome nomefor from cadconv left join desfor on "
                           "desfor.codif=cadconv.codif order by cadconv.convenio"),
            {}};
}

ConsultaPesquisa pesquisaAditamentosContrato() {
    return {QStringLiteral(
                "SELECT CONTRATO, DTLAN, TERMO, DATAENCERRAMENTO, VALOR, CAST(SUBSTRING(DESCRICAO FROM 1 "
                "FOR 60) AS VARCHAR(60)) AS DESCRICAO, REENVIO FROM CONTRATOSADITAMENTO ORDER BY CONTRATO, "
                "TERMO"),
            {}};
}

ConsultaPesquisa pesquisaAditamentosConvenio() {
    // The columns stand in another order than in the contract amendments, so rows of the two lists
    // should be read by name through ListaCadastro::coluna and not by a shared index.
    return {QStringLiteral(
                "SELECT CONVENIO, DTLAN, TERMO, CAST(SUBSTRING(DESCRICAO FROM 1 FOR 60) AS VARCHAR(60)) AS "
                "DESCRICAO, VALOR, REENVIO FROM CADCONVADITAMENTO ORDER BY CONVENIO, TERMO"),
            {}};
}

QString tipoConvenio(const QString& tipo) {
    // Text that is not a number converts to 0 and so counts as CONCEDIDO; "3" is CONCEDIDO as
    // well, and "4" is the first RECEBIDO.
    return tipo.trimmed().toInt() > 3 ? QStringLiteral("RECEBIDO") : QStringLiteral("CONCEDIDO");
}

QString reescrevePedido(const QString& pedido, const QString& exercicio) {
    const QString t = pedido.trimmed();
    // Eight characters are the full form "00123/17", which is returned as it came, blanks
    // included.
    if (t.size() >= 8) return pedido;
    // Taken from the untrimmed text, because the number occupies the first five positions of the
    // field.
    const QString inicio = pedido.left(5).trimmed();
    if (inicio.isEmpty()) return {};
    // "123" with exercise "2017" gives "00123/17": the number is padded to five digits and the
    // year contributes its third and fourth characters. Letters in the number part convert to 0.
    return QStringLiteral("%1/%2").arg(inicio.toInt(), 5, 10, QLatin1Char('0')).arg(exercicio.mid(2, 2));
}

QStringList tiposLc101(const QStringList& presentes) {
    static const QStringList oferecidos = {QStringLiteral("PE"), QStringLiteral("DJ"), QStringLiteral("CE"),
                                           QStringLiteral("ID"), QStringLiteral("DV"), QStringLiteral("MO"),
                                           QStringLiteral("AA"), QStringLiteral("IC"), QStringLiteral("IF"),
                                           QStringLiteral("IN")};
    QStringList r;
    for (const QString& p : presentes)
        if (oferecidos.contains(p.trimmed())) r << p.trimmed();
    return r;
}

PesquisaEmpenho pesquisaEmpenho(const FiltrosEmpenho& f) {
    Condicoes c;
    // Each filled field adds one condition and blank fields add none, so an entirely blank form
    // selects everything.
    if (!f.tiposLc101.isEmpty()) c.add(FILTRO_CHECKLIST(f.tiposLc101, QStringLiteral("DESPES.TIPO")));
    if (!f.nEmp.trimmed().isEmpty()) c.add(FILTRO_NUMERO(QStringLiteral("DESPES.NEMPG"), f.nEmp));
    if (!f.pedido.trimmed().isEmpty() && f.pedido.trimmed() != QLatin1String("/"))
        c.add(QStringLiteral("DESPES.NUMPED = ") + kParametroTexto, {f.pedido});
    if (!f.reserva.trimmed().isEmpty())
        c.add(FILTRO_IGUAL(QStringLiteral("DESPES.RESERVA"), f.reserva.trimmed()));
    // Both sides are upper-cased and only the first 255 characters are searched, the same stretch
    // that the HISTORICO column shows.
    if (!f.historico.trimmed().isEmpty())
        c.add(QStringLiteral("UPPER(SUBSTRING(PRODU FROM 1 FOR 255)) LIKE ") + kParametroTexto,
              {u'%' + f.historico.toUpper() + u'%'});
    // A prefix search: "3211" becomes "3211%" and finds the account with all its subdivisions.
    if (!f.planoConta.trimmed().isEmpty())
        c.add(QStringLiteral("DESDIS.BALCO LIKE ") + kParametroTexto, {f.planoConta.trimmed() + u'%'});
    if (!f.processo.trimmed().isEmpty())
        c.add(QStringLiteral("DESPES.PROC = ") + kParametroTexto, {f.processo});
    if (!f.vinCodigo.trimmed().isEmpty())
        c.add(QStringLiteral("DESPES.VINCODIGO = ") + kParametroTexto, {f.vinCodigo});
    if (!f.vinGrupo.trimmed().isEmpty())
        c.add(QStringLiteral("DESPES.VINGRUPO LIKE ") + kParametroTexto, {f.vinGrupo.trimmed() + u'%'});
    if (f.data.isValid()) c.add(QStringLiteral("DESPES.DATAE = ?"), {f.data});
    if (!f.entidade.trimmed().isEmpty()) c.add(FILTRO_NUMERO(QStringLiteral("DESDIS.EMPRESA"), f.entidade));
    if (!f.ficha.trimmed().isEmpty()) c.add(FILTRO_NUMERO(QStringLiteral("DESPES.FICHA"), f.ficha));
    // A masked field whose digits are all blank holds nothing.
    const auto mascara = [&c](const char* campo, const QString& t) {
        // Copied before the dots are removed, since QString::remove changes the string in place
        // and the pattern below still needs them.
        if (QString(t).remove(u'.').trimmed().isEmpty()) return;
        // Each blank becomes "_", which matches exactly one character: "01 02" gives "01_02%", any
        // character in the third place and anything after the fifth. Trailing blanks also turn
        // into "_" and so demand that many further characters.
        c.add(QLatin1String(campo) + QStringLiteral(" LIKE ") + kParametroTexto,
              {QString(t).replace(u' ', u'_') + u'%'});
    };
    mascara("DESDIS.CODLO", f.local);
    mascara("DESDIS.CFPRO", f.funcional);
    mascara("DESPES.CATEC", f.categoria);
    if (!f.fornecedor.trimmed().isEmpty()) c.add(FILTRO_LIKE_E(QStringLiteral("NOME"), f.fornecedor));
    if (!f.codF.trimmed().isEmpty()) c.add(FILTRO_NUMERO(QStringLiteral("DESPES.CODIF"), f.codF));
    if (!f.tipo.trimmed().isEmpty())
        c.add(QStringLiteral("DESPES.TPEM = ") + kParametroTexto, {f.tipo.trimmed()});
    // Both boxes ticked or both clear mean no restriction, so a condition is needed only when they
    // differ. A commitment of 100 with 60 paid and nothing cancelled satisfies either one; with
    // the other 40 cancelled, 100-(60+40) is 0 and it is no longer open.
    if (f.pagos != f.aPagar)
        c.add(f.pagos ? QStringLiteral("DESPES.VAPAG<>0")
                      : QStringLiteral("DESPES.VADEM-(DESPES.VAPAG+DESPES.ANULA)>0 AND DESPES.VADEM>0"));
    // The three kinds do not overlap: EXTRA 'N', and EXTRA 'S' split by whether the account begins
    // with 3211. Choosing none adds no condition and therefore restricts nothing.
    QStringList partes;
    if (f.orcamentaria) partes << QStringLiteral("DESDIS.EXTRA='N' ");
    if (f.restos) partes << QStringLiteral("(DESDIS.BALCO LIKE '3211%' AND DESDIS.EXTRA='S' )");
    if (f.extras) partes << QStringLiteral("(DESDIS.BALCO NOT LIKE '3211%' AND DESDIS.EXTRA='S' )");
    // The outer parentheses keep the OR together; without them the AND of the other conditions
    // would bind to the first and last kind only.
    if (!partes.isEmpty()) c.add(QStringLiteral("  (") + partes.join(QStringLiteral(" OR ")) + u')');
    const QString where = c.where();
    PesquisaEmpenho p;
    // PKEMP settles the order among rows that share the same NEMPG.
    p.lista = {QStringLiteral("SELECT ") + QLatin1String(kColunasEmpenho) + QStringLiteral(" FROM ") +
                   QLatin1String(kFonteEmpenho) + where +
                   QStringLiteral(" ORDER BY DESPES.NEMPG, DESPES.PKEMP"),
               c.valores};
    // The totals reuse the WHERE text and the values of the list, so a condition added above
    // applies to both and the sums always describe the rows listed.
    p.totais = {
        QStringLiteral("select COUNT(NEMPG) AS QUANT,SUM(DESPES.VADEM) AS VADEM,SUM(DESPES.VAPAG) AS VAPAG "
                       "from ") +
            QLatin1String(kFonteEmpenho) + where,
        c.valores};
    return p;
}

std::vector<GrupoVinculo> arvoreVinculos(db::Connection& con) {
    // Reading starts from VINCODIGO, so a group without codes does not appear, and a code whose
    // group has no VINGRUPO row still does, with an empty group name.
    const ListaCadastro l = executaPesquisa(
        con, {QStringLiteral(
                  "SELECT VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO, VINCODIGO.VINCODIGONOME, "
                  "VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
                  "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO"),
              {}});
    std::vector<GrupoVinculo> grupos;
    for (const auto& r : l.linhas) {
        const QString grupo = r[0].toString();
        // A new group starts when the value differs from the previous row's. This relies on the
        // ORDER BY: with unsorted rows the same group would appear several times.
        if (grupos.empty() || grupos.back().grupo != grupo)
            grupos.push_back({grupo, r[3].toString(), {}, {}});
        // Codes and names are added in pairs, so the same index in both lists belongs to one code.
        grupos.back().codigos << r[1].toString();
        grupos.back().nomes << r[2].toString();
    }
    return grupos;
}

bool aceitaConta(const QDate& encerramento, int tag) {
    // An open account needs no question, and tag 99 suppresses it for closed ones too. Otherwise
    // the user's answer decides, so this call can block on a dialog.
    if (tag == 99 || !encerramento.isValid()) return true;
    return askYesNo(QStringLiteral("Conta Encerrada na data de ") +
                    encerramento.toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral("!!!\nDeseja continuar assim mesmo?"));
}

ConsultaPesquisa pesquisaContas(const FiltrosConta& f) {
    Condicoes c;
    // Unlike the trimmed prefixes elsewhere, blanks are kept as one-character wildcards: " 1"
    // becomes "_1%" and matches a 1 in the second place.
    const auto blancos = [](const QString& t) { return QString(t).replace(u' ', u'_') + u'%'; };
    // These four go in without a blank test here, because Condicoes::add drops a filter that
    // reports itself empty.
    c.add(FILTRO_LIKE_E(QStringLiteral("DESCON.EMPRESA"), f.entidade));
    c.add(FILTRO_LIKE_E(QStringLiteral("DESCON.CONTA"), f.conta));
    c.add(FILTRO_LIKE_E(QStringLiteral("DESCON.CONTAC"), f.contac));
    c.add(FILTRO_LIKE_E(QStringLiteral("DESCON.RECUR"), f.recurso));
    if (!f.banco.trimmed().isEmpty()) c.add(QStringLiteral("DESCON.BANCO = ") + kParametroTexto, {f.banco});
    if (!f.tipos.isEmpty()) c.add(FILTRO_CHECKLIST(f.tipos, QStringLiteral("DESCON.TIPO")));
    if (!f.vinGrupo.trimmed().isEmpty())
        c.add(QStringLiteral("DESCON.VINGRUPO LIKE ") + kParametroTexto, {blancos(f.vinGrupo)});
    if (!f.vinCodigo.trimmed().isEmpty())
        c.add(QStringLiteral("DESCON.VINCODIGO LIKE ") + kParametroTexto, {blancos(f.vinCodigo)});
    if (!f.balco.trimmed().isEmpty())
        c.add(QStringLiteral("DESCON.BALCO LIKE ") + kParametroTexto, {f.balco.trimmed() + u'%'});
    // Any other value of `situacao` adds nothing, so open and closed accounts come together.
    if (f.situacao == SituacaoConta::Abertas) c.add(QStringLiteral("DESCON.DATA_ENCERRA IS NULL"));
    if (f.situacao == SituacaoConta::Encerradas) c.add(QStringLiteral("DESCON.DATA_ENCERRA IS NOT NULL"));
    return {QStringLiteral("SELECT * FROM DESCON") + c.where() + QStringLiteral(" ORDER BY DESCON.CONTA"),
            c.valores};
}

ConsultaPesquisa nomeEntidade(const QString& empresa) {
    bool ok = false;
    const qlonglong e = empresa.trimmed().toLongLong(&ok);
    // Text that is not a number binds -1, which keeps the statement and its parameter type the
    // same instead of failing the search.
    return {QStringLiteral("select nome from TABEMPRESA where empresa = ?"),
            {static_cast<std::int64_t>(ok ? e : -1)}};
}

ConsultaPesquisa gruposVinculo(const QString& grupo) {
    return {QStringLiteral("select vingrupo, vingruponome from vingrupo where vingrupo LIKE ") +
                kParametroTexto,
            {grupo.trimmed() + u'%'}};
}

ConsultaPesquisa codigosVinculo(const QString& grupo, const QString& codigo) {
    return {QStringLiteral("select vingrupo, vincodigo, vincodigonome from vincodigo where vingrupo LIKE ") +
                kParametroTexto + QStringLiteral(" and vincodigo LIKE ") + kParametroTexto,
            {grupo.trimmed() + u'%', codigo.trimmed() + u'%'}};
}

std::optional<QString> codigoTresDigitos(const QString& codigo) {
    bool ok = false;
    const int v = codigo.trimmed().toInt(&ok);
    if (!ok || v < 0) return std::nullopt;
    // Three is a minimum width: 7 becomes "007", while 1234 keeps its four digits.
    return QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0'));
}

void acrescentaTipoConvenio(ListaCadastro& l) {
    // Looked up before the new column is appended. When the list has no TIPO the index is -1, and
    // each row then gets the text for an empty type, CONCEDIDO.
    const int tipo = l.coluna(QStringLiteral("TIPO"));
    l.colunas << QStringLiteral("TIPO_R_C");
    // Each row must grow by one value along with the column names, or the indexes given by
    // coluna() would run past the row's end.
    for (auto& linha : l.linhas)
        linha.push_back(db::Value(tipoConvenio(tipo >= 0 ? linha[tipo].toString() : QString())));
}

ConsultaPesquisa tiposEmpenho() {
    return {QStringLiteral("SELECT DISTINCT TIPO FROM DESPES"), {}};
}

ConsultaPesquisa tiposConta() {
    return {QStringLiteral("SELECT DISTINCT TIPO FROM DESCON"), {}};
}

ConsultaPesquisa exercicioAtual() {
    // FIRST 1 is Firebird's row limit, so the answer has at most one row.
    return {QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"), {}};
}

db::SqlCatalog catalogoPesquisas() {
    db::SqlCatalog c;
    const auto add = [&c](const QString& nome, const ConsultaPesquisa& p) {
        // Only the statement text is kept and the parameters are dropped, so the sample values
        // below matter just for the conditions they switch on.
        c.push_back({QStringLiteral("voxa"), nome, p.texto});
    };
    add(QStringLiteral("fornecedor"),
        pesquisaFornecedor(OpcaoFornecedor::RazaoSocial, true, QStringLiteral("a")));
    // The code search is listed separately because its condition differs in shape from the search
    // by name.
    add(QStringLiteral("fornecedorCodigo"),
        pesquisaFornecedor(OpcaoFornecedor::Codigo, false, QStringLiteral("1")));
    // All four arguments are filled so that the catalogue's text holds every condition this search
    // can add.
    add(QStringLiteral("contratos"), pesquisaContratos(QStringLiteral("0012/17"), QDate(2017, 1, 2),
                                                       QDate(2017, 1, 3), QStringLiteral(";escola")));
    add(QStringLiteral("convenios"), pesquisaConvenios());
    add(QStringLiteral("aditamentosContrato"), pesquisaAditamentosContrato());
    add(QStringLiteral("aditamentosConvenio"), pesquisaAditamentosConvenio());
    FiltrosEmpenho f;
    f.nEmp = QStringLiteral("1");
    f.pedido = QStringLiteral("00123/17");
    f.historico = QStringLiteral("x");
    f.fornecedor = QStringLiteral("a");
    f.local = QStringLiteral("01 02");
    // The blanks inside these masked samples take the path through `mascara`; a sample of only
    // dots and blanks would leave its condition out of the text.
    f.funcional = QStringLiteral("04.122.0001.2001.    ");
    f.categoria = QStringLiteral("3.3.90.30.  ");
    f.tiposLc101 = {QStringLiteral("AA")};
    f.pagos = f.orcamentaria = f.extras = true;
    // One call yields both statements, so the list and the totals are catalogued with identical
    // conditions.
    const PesquisaEmpenho e = pesquisaEmpenho(f);
    add(QStringLiteral("empenho"), e.lista);
    add(QStringLiteral("empenhoTotais"), e.totais);
    FiltrosConta fc;
    fc.entidade = fc.conta = fc.contac = fc.recurso = QStringLiteral("1");
    fc.banco = QStringLiteral("001");
    fc.tipos = {QStringLiteral("CC")};
    fc.vinGrupo = fc.vinCodigo = fc.balco = QStringLiteral("1");
    // Either closing state adds a condition on DATA_ENCERRA; this one puts the IS NOT NULL form
    // into the catalogue.
    fc.situacao = SituacaoConta::Encerradas;
    add(QStringLiteral("contas"), pesquisaContas(fc));
    add(QStringLiteral("tiposEmpenho"), tiposEmpenho());
    add(QStringLiteral("nomeEntidade"), nomeEntidade(QStringLiteral("1")));
    add(QStringLiteral("gruposVinculo"), gruposVinculo(QStringLiteral("1")));
    add(QStringLiteral("codigosVinculo"), codigosVinculo(QStringLiteral("1"), QStringLiteral("1")));
    add(QStringLiteral("tiposConta"), tiposConta());
    add(QStringLiteral("exercicio"), exercicioAtual());
    return c;
}

} // namespace voxa::pesquisas
