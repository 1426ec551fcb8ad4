// Texts, path test and database reads of the import window (see RegrasJanelaCarga.h).
#include "import/RegrasJanelaCarga.h"

#include "core/db/Firebird.h"
#include "import/ExclusaoCarga.h"
#include "import/Sql.h"

namespace voxa::importacao {

// Holds the fixed texts of the import window and the short reads behind it. The month list doubles
// as data: caminhoDoMes searches a file's path for the same text the user sees. The
// DadosJanelaCarga methods share one connection, but each opens its own transaction and closes it
// on return, so they can be called in any order. recusaDaEntidade builds on entidadeCarregavel,
// turning a missing row into a message.
const QStringList& textosTipoArquivo() {
    static const QStringList textos = {QStringLiteral("CADASTROS CONTÁBEIS"),
                                       QStringLiteral("CONTAS CONTÁBEIS"),
                                       QStringLiteral("CONTAS CORRENTES")};
    return textos;
}

// caminhoDoMes takes both its upper limit and its search words from this list, so changing a text
// or the order changes which paths pass for a month.
const QStringList& textosMes() {
    static const QStringList textos = {
        QStringLiteral("JANEIRO"),
        QStringLiteral("FEVEREIRO"),
        QStringLiteral("MARÇO"),
        QStringLiteral("ABRIL"),
        QStringLiteral("MAIO"),
        QStringLiteral("JUNHO"),
        QStringLiteral("JULHO"),
        QStringLiteral("AGOSTO"),
        QStringLiteral("SETEMBRO"),
        QStringLiteral("OUTUBRO"),
        QStringLiteral("NOVEMBRO"),
        QStringLiteral("DEZEMBRO"),
        QStringLiteral("13º ENCERRAMENTO PARCIAL"),
        QStringLiteral("14º ENCERRAMENTO FINAL"),
    };
    return textos;
}

QString rotuloMesesCarregados(TipoImportacao tipo) {
    switch (tipo) {
    case TipoImportacao::Cadastros:
        return QStringLiteral("Meses Carregados (Cadastros)");
    case TipoImportacao::ContasContabeis:
        return QStringLiteral("Meses Carregados (Conta-Contábil)");
    case TipoImportacao::ContasCorrentes:
        return QStringLiteral("Meses Carregados (Conta-Corrente)");
    }
    // Reached only by a value outside the enumerators; a new kind needs its own case above.
    return {};
}

namespace {

// Upper case for a to z only; "Ç" and "ç" become "C".
QString normalizaCaminho(const QString& texto) {
    // Works on a copy. Other accented letters and signs such as "º" stay as they are.
    QString r = texto;
    for (QChar& c : r) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
        else if (c == QChar(0x00C7) || c == QChar(0x00E7))
            c = QLatin1Char('C');
    }
    return r;
}

} // namespace

// For month 3, "/2024/março/cad.xml" becomes "/2024/MARCO/CAD.XML", which holds "MARCO", so it
// passes. The range test comes first because it guards the list access at mes - 1.
bool caminhoDoMes(const QString& caminho, int mes) {
    if (mes < 1 || mes > textosMes().size()) return false;
    const QString nome = normalizaCaminho(caminho);
    if (mes == 13) return nome.contains(QLatin1String("ENCERRAMENTO"));
    return nome.contains(normalizaCaminho(textosMes().at(mes - 1)));
}

std::optional<int> codigoDigitado(const QString& texto) {
    const QString t = texto.trimmed();
    // Nine digits at most, so the largest value, 999999999, fits an int and toInt cannot overflow.
    // "007" gives 7; a sign or an inner space gives nothing.
    if (t.isEmpty() || t.size() > 9) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toInt();
}

DadosJanelaCarga::DadosJanelaCarga(db::Connection& conexao)
    : conexao_(conexao) {}

namespace {

db::TransactionOptions leitura() {
    return {.isolation = db::Isolation::ReadCommittedReadOnly};
}

} // namespace

ClienteCarga DadosJanelaCarga::cliente() {
    db::Transaction tx(conexao_, leitura());
    db::Statement st(tx, sql::kClienteCarga);
    ClienteCarga c;
    auto rs = st.query();
    // Without a settings row the defaults stay: exercise 0, no state, entity 0. The exercise is
    // read as text, and one that is not a number also becomes 0.
    if (rs.next()) {
        c.exercicio = rs.toString(0).trimmed().toInt();
        c.uf = rs.toString(1).trimmed();
        c.empresa = rs.toInt(2);
    }
    return c;
}

int DadosJanelaCarga::codigoAudesp(int entidade) {
    db::Transaction tx(conexao_, leitura());
    return tx.scalar(sql::kCodigoAudespDaEntidade, {entidade}).toInt();
}

QString DadosJanelaCarga::nomeEntidade(int entidade) {
    db::Transaction tx(conexao_, leitura());
    return tx.scalar(sql::kNomeEntidade, {entidade}).toString().trimmed();
}

// Both statements carry the mode's condition beside the code, so no row means either an unknown
// entity or one the mode leaves out. In the ordinary mode a null TIPO is left out too, since TIPO
// <> 1 is not true for null.
std::optional<EntidadeCarga> DadosJanelaCarga::entidadeCarregavel(int entidade, bool exercicioAnterior) {
    db::Transaction tx(conexao_, leitura());
    db::Statement st(tx, exercicioAnterior ? sql::kEntidadeCarregavelAnterior : sql::kEntidadeCarregavel);
    st.bindAll({entidade});
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    return EntidadeCarga{rs.toInt(0), rs.toString(1).trimmed()};
}

QSet<int> DadosJanelaCarga::mesesCarregados(int exercicio, int entidade, TipoImportacao tipo) {
    db::Transaction tx(conexao_, leitura());
    db::Statement st(tx, sql::kMesesCarregados);
    // Bound in the order of the statement's markers: exercise, entity, type. The exercise goes in
    // as four-digit text, 2024 as "2024"; the months come back as text, "01" becoming 1.
    st.bindAll({QStringLiteral("%1").arg(exercicio, 4, 10, QLatin1Char('0')), entidade, tipoDescritor(tipo)});
    QSet<int> meses;
    for (auto rs = st.query(); rs.next();)
        meses.insert(rs.toString(0).trimmed().toInt());
    return meses;
}

// The previous-exercise mode returns before any database read. Otherwise the ordinary rule
// decides, and a code that belongs to no entity is refused with the same text.
QString recusaDaEntidade(db::Connection& conexao, const EscolhaImportacao& escolha) {
    // The previous exercise's closing is the institution's own (the
    // prefeitura's included): the window warns about the others.
    if (escolha.exercicioAnterior || DadosJanelaCarga(conexao).entidadeCarregavel(escolha.entidade, false))
        return {};
    return QStringLiteral("A entidade %1 não pode ser carregada: esta janela carrega os arquivos das outras "
                          "entidades e nunca substitui os registros da própria Prefeitura.")
        .arg(escolha.entidade);
}

} // namespace voxa::importacao
