// The record mapping's test database (see MapeamentoFixture.h).
#include "MapeamentoFixture.h"

#include "import/PercursoImportacao.h"
#include "import/PreparacaoImportacao.h"

#include <QFile>

namespace voxa::importacao::test {

// Builds the staging database the mapping tests run against and moves data in and out of it.
// carrega sends a document through the walk and the mapping inside one transaction, and linhas
// reads the staged rows back as text maps. Both use the same base, and carrega also hands
// correlacao to the mapping, so a test fills that before it loads.
MapeamentoFixture::MapeamentoFixture()
    : base(voxa::test::TestDatabase::fromSchema(
          QStringLiteral("voxa"),
          QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, CODAUDESP) VALUES (10, 123);\n"
                         "INSERT INTO TABEMPRESA (EMPRESA, CODAUDESP) VALUES (20, 777);\n"))) {}

QString MapeamentoFixture::carrega(const QByteArray& xml, const EscolhaImportacao& escolha) {
    db::Transaction t(base.connection());
    ConsultaFixa consulta;
    MapeamentoTabela mapeamento(t, escolha, correlacao);
    // Both catches return before t.commit(), so a refused document never reaches the commit; other
    // exception types pass on to the test.
    try {
        PercursoImportacao(escolha, consulta, mapeamento).percorre(ArquivoPreparado::deBytes(xml));
    } catch (const FalhaImportacao& f) {
        return f.mensagem();
    } catch (const RegistroRecusado& r) {
        return QString::fromUtf8(r.what());
    }
    t.commit();
    return {};
}

QList<Linha> MapeamentoFixture::linhas(const QString& tabela, const QString& ordem) {
    db::Transaction t(base.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    return linhas(t, tabela, ordem);
}

QList<Linha> MapeamentoFixture::linhas(db::Transaction& t, const QString& tabela, const QString& ordem) {
    QList<Linha> r;
    db::Statement st(t, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabela, ordem));
    for (auto rs = st.query(); rs.next();) {
        Linha l;
        const QStringList nomes = rs.columnNames();
        // A null column gets no key, while a blank CHAR stays as an empty text, so a test can tell
        // them apart.
        for (int c = 0; c < rs.columnCount(); ++c)
            if (!rs.isNull(c) && nomes[c] != QLatin1String("CODIGO"))
                l.insert(nomes[c], rs.value(c).toString().trimmed());
        r << l;
    }
    return r;
}

QByteArray arquivoDeTeste(const QString& nome) {
    QFile f(QStringLiteral(VOXA_TEST_DATA_DIR "/import/mapeamento/") + nome);
    // ADD_FAILURE marks the test as failed but does not leave the function, which still has to
    // return a value.
    if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "missing " << qPrintable(f.fileName());
    return f.readAll();
}

} // namespace voxa::importacao::test
