// The files the monthly package writes for the câmara of the demo
// municipality, loaded back through the walk and the record mapping, stage
// the rows the câmara's own run staged when it wrote them (contas correntes,
// cadastros and monthly balances); the cadastros it loads come out again,
// record by record, in the prefeitura's joint cadastros file, beside the records of
// the prefeitura's isolated file, each once. Each file is prepared as the
// import window prepares it, validated by the demo's own XSD files.
#include "MonthlyFixture.h"

#include "layouts/monthly/TiposContaCorrente.h"
#include "import/ConsultaImportacaoBanco.h"
#include "import/CargaImportacao.h"
#include "import/MapeamentoTabela.h"
#include "import/PercursoImportacao.h"
#include "import/PreparacaoImportacao.h"
#include "import/Sql.h"
#include "monthly/ContextoExecucao.h"
#include "monthly/balancete/ContasContabeis.h"
#include "monthly/cadastros/Cadastros.h"
#include "monthly/contascorrentes/ContasCorrentes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace voxa::monthly::test {
namespace {

using importacao::EscolhaImportacao;
using importacao::TipoImportacao;

constexpr int kCamara = demo::DemoFacts::kCamara;

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(caminho);
    return f.readAll();
}

// The records of a cadastros file as the writer lays them out: each child
// of ListaCadastros with its lines.
QList<QByteArray> registrosDoCadastro(const QByteArray& xml) {
    QList<QByteArray> r;
    QByteArray atual;
    bool lista = false;
    for (const QByteArray& linha : xml.split('\n')) {
        if (linha.trimmed() == "<ListaCadastros>") {
            lista = true;
            continue;
        }
        if (linha.trimmed() == "</ListaCadastros>") break;
        if (!lista) continue;
        atual += linha + '\n';
        if (linha.startsWith("    </") || (linha.startsWith("    <") && linha.trimmed().endsWith("/>"))) {
            r << atual;
            atual.clear();
        }
    }
    return r;
}

// The rows only one side has, one a line, marked "-" (before) or "+" (after).
QString diferencas(const QStringList& antes, const QStringList& depois) {
    QStringList d;
    for (const QString& l : antes)
        if (!depois.contains(l)) d << QStringLiteral("- ") + l;
    for (const QString& l : depois)
        if (!antes.contains(l)) d << QStringLiteral("+ ") + l;
    if (d.isEmpty() && antes.size() != depois.size())
        d << QStringLiteral("%1 rows before, %2 after").arg(antes.size()).arg(depois.size());
    return d.join(QLatin1Char('\n'));
}

class IdaEVolta : public MonthlyFixture, public ::testing::WithParamInterface<int> {
protected:
    // The rows of a table, as text, in a stable order; CODIGO (numbered by
    // the database) is left out.
    QStringList linhas(const QString& tabela, const QString& onde, const std::vector<db::Value>& p,
                       const QStringList& semColunas = {}) {
        db::Transaction t(tdm->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(t, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabela, onde));
        st.bindAll(p);
        QStringList r;
        for (auto rs = st.query(); rs.next();) {
            QStringList campos;
            const QStringList nomes = rs.columnNames();
            for (int c = 0; c < rs.columnCount(); ++c)
                if (nomes[c] != QLatin1String("CODIGO") && !semColunas.contains(nomes[c]))
                    campos << nomes[c] + QLatin1Char('=') +
                                  (rs.isNull(c) ? QStringLiteral("<null>") : rs.value(c).toString().trimmed());
            r << campos.join(QLatin1Char('|'));
        }
        r.sort();
        return r;
    }

    // The câmara's staged rows of the month: every conta-corrente table, the
    // nine cadastros tables and the monthly balances.
    QMap<QString, QStringList> preparadas(int mes) {
        QMap<QString, QStringList> r;
        const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        for (const TipoContaCorrente& t : tiposContaCorrente())
            r.insert(t.tabelaTexto(), linhas(t.tabelaTexto(), QStringLiteral("ENTIDADE_VOXA = ? AND MES = ?"),
                                             {kCamara, mm}));
        for (const QString& t : importacao::sql::tabelasCadastro())
            r.insert(t, linhas(t, QStringLiteral("ENTIDADE_VOXA = ? AND MES = ?"), {kCamara, mm}));
        // The file carries no financial-surplus indicator: a loaded balance
        // takes the table's default ISF. Nor does it carry an account whose
        // four amounts are all zero.
        r.insert(QStringLiteral("CONPLA_TCE_MES"), linhas(QStringLiteral("CONPLA_TCE_MES"),
                                                          QStringLiteral("UG = ? AND MES = ? AND NOT (SALDO_INICIAL = 0 AND DEBIT = 0 "
                                                                         "AND CREDI = 0 AND SALDO_FINAL = 0)"),
                                                          {kCamara, mes},
                                                          {QStringLiteral("ISF")}));
        return r;
    }

    // Loads one written file for the câmara through the load run (one
    // transaction: the earlier load deleted, every record staged, DESCRITOR).
    void carrega(const QString& caminho, TipoImportacao tipo, int mes) {
        SCOPED_TRACE(qPrintable(caminho));
        EscolhaImportacao e;
        e.tipo = tipo;
        e.mes = mes;
        e.exercicio = 2024;
        e.entidade = kCamara;
        // Prepared as the import window prepares it: validated against the
        // XSD of the kind and month in the demo's XSD folder (AUDESP.INI).
        importacao::ArquivoPreparado arquivo;
        try {
            arquivo = importacao::preparaArquivo(caminho, e,
                                                 importacao::ConfiguracaoImportacao::deAudespIni(layout.audespIni));
        } catch (const importacao::FalhaImportacao& f) {
            FAIL() << qPrintable(f.mensagem());
        }
        EXPECT_FALSE(arquivo.esquema.isEmpty());
        ASSERT_TRUE(tdm->planoConnect());
        importacao::CorrelacaoDoTdm correlacao(*tdm, QStringLiteral("SP"), QStringLiteral("2024"));
        qsizetype gravados = 0;
        importacao::CargaImportacao carga(
            tdm->Conexao,
            [&](db::Transaction& t, const EscolhaImportacao&) {
                return std::make_unique<importacao::ConsultaImportacaoBanco>(t, tdm->plano, QStringLiteral("SP"),
                                                                             2023);
            },
            [&](db::Transaction& t, const EscolhaImportacao& escolha) {
                struct Contado : importacao::MapeamentoTabela {
                    using MapeamentoTabela::MapeamentoTabela;
                    qsizetype* total = nullptr;
                    ~Contado() override { *total += gravados(); }
                };
                auto m = std::make_unique<Contado>(t, escolha, correlacao);
                m->total = &gravados;
                return m;
            });
        const importacao::ResultadoCarga r = carga.carrega(arquivo, e);
        ASSERT_TRUE(r.gravada()) << qPrintable(r.mensagem + QLatin1Char('\n') + r.erros.join(QLatin1Char('\n')));
        EXPECT_EQ(r.resumo.descartados, 0);
        EXPECT_EQ(gravados, r.resumo.registros);
    }

    // The same balances file with one amount out of the file's form ("300"
    // where the layout writes "300.00") is refused by the demo's schema
    // before anything is staged.
    void recusaValorForaDaForma(const QString& caminho, int mes) {
        QString texto = QString::fromLatin1(conteudo(caminho));
        static const QRegularExpression saldo(QStringLiteral("<SaldoInicial>[^<]*</SaldoInicial>"));
        const QRegularExpressionMatch m = saldo.match(texto);
        ASSERT_TRUE(m.hasMatch());
        texto.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("<SaldoInicial>300</SaldoInicial>"));
        QTemporaryDir pasta;
        const QString alterado = pasta.filePath(QFileInfo(caminho).fileName());
        QFile f(alterado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toLatin1());
        f.close();
        EscolhaImportacao e;
        e.tipo = TipoImportacao::ContasContabeis;
        e.mes = mes;
        e.exercicio = 2024;
        e.entidade = kCamara;
        try {
            importacao::preparaArquivo(alterado, e, importacao::ConfiguracaoImportacao::deAudespIni(layout.audespIni));
            ADD_FAILURE() << "a balance written \"300\" passed the schema";
        } catch (const importacao::FalhaImportacao& falha) {
            EXPECT_TRUE(falha.mensagem().contains(QLatin1String("SaldoInicial"))) << qPrintable(falha.mensagem());
        }
    }
};

TEST_P(IdaEVolta, ArquivosDaCamaraCarregadosDeVolta) {
    const int mes = GetParam();
    cadastros::registraCadastros(dm->partes);
    balancete::registraContasContabeis(dm->partes);
    contascorrentes::registraContasCorrentes(dm->partes);
    exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2024-12-31'"));
    // Two runs: in the closing month the contas correntes go first, and the
    // demo's closing balances of the câmara carry findings that keep the
    // same run from writing the balancete.
    for (const bool correntes : {false, true}) {
        escolhe(mes, !correntes, !correntes, correntes);
        dm->ENTIDADE = QString::number(kCamara);
        dm->GerarXML();
    }
    const QDir saida(layout.outputDir);
    const QStringList arquivos = saida.entryList(QDir::Files);
    const QMap<QString, QStringList> antes = preparadas(mes);
    ASSERT_GT(antes.value(QStringLiteral("CONPLA_TCE_MES")).size(), 0) << qPrintable(log.memo.join(QLatin1Char('\n')));
    // Its March file's cadastros were staged by its own run.
    if (mes == 3) {
        ASSERT_GT(antes.value(QStringLiteral("ADP_CAD_HISTORICO")).size(), 0);
    }
    // The câmara has no closing entries: its 13th closing has no conta-corrente rows.
    if (mes != 13) {
        ASSERT_GT(antes.value(QStringLiteral("ADP_CCR_DISPONIBILIDADE")).size(), 0);
    }

    // Loading a file deletes the câmara's load of that kind and month, which
    // here is what its own run staged, and stages the file's rows.
    QByteArray cadastrosDaCamara;
    int carregados = 0;
    for (const QString& a : arquivos) {
        const QString caminho = saida.filePath(a);
        if (a.contains(QLatin1String("CONTAS-CORRENTES"))) {
            carrega(caminho, TipoImportacao::ContasCorrentes, mes);
        } else if (a.contains(QLatin1String("CONTA-CONTABIL"))) {
            recusaValorForaDaForma(caminho, mes);
            carrega(caminho, TipoImportacao::ContasContabeis, mes);
        } else if (a.contains(QLatin1String("Cadastros-Contabeis"))) {
            carrega(caminho, TipoImportacao::Cadastros, mes);
            cadastrosDaCamara = conteudo(caminho);
        } else {
            continue;
        }
        ++carregados;
    }
    EXPECT_EQ(carregados, mes == 14 ? 2 : 3) << qPrintable(arquivos.join(QLatin1Char('\n')));
    const QMap<QString, QStringList> depois = preparadas(mes);
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        const QString d = diferencas(*it, depois.value(it.key()));
        EXPECT_TRUE(d.isEmpty()) << qPrintable(it.key()) << "\n" << qPrintable(d);
    }

    if (cadastrosDaCamara.isEmpty()) return; // no cadastros file in the final closing
    // One staged row per record of the câmara's cadastros file (none in the
    // 13th closing), and the prefeitura's joint cadastros file carries each
    // record as the câmara sent it.
    const QList<QByteArray> registros = registrosDoCadastro(cadastrosDaCamara);
    int cadastrosPreparados = 0;
    for (const char* tabela : {"ADP_CAD_APLICACAO", "ADP_CAD_BANCARIO", "ADP_CAD_FORNECEDOR", "ADP_CAD_GENERICA",
                               "ADP_CAD_HISTORICO", "ADP_CAD_CONTRATOINICIAL", "ADP_CAD_CONVENIOINICIAL",
                               "ADP_CAD_ADCONTRATO", "ADP_CAD_ADCONVENIO"})
        cadastrosPreparados += static_cast<int>(linhas(QString::fromLatin1(tabela),
                                                       QStringLiteral("ENTIDADE_VOXA = ? AND MES = ?"),
                                                       {kCamara, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))})
                                                    .size());
    EXPECT_EQ(cadastrosPreparados, registros.size());
    if (registros.isEmpty()) return;
    // The prefeitura's isolated file of the month, from the same database.
    QDir(layout.outputDir).removeRecursively();
    QDir().mkpath(layout.outputDir);
    escolhe(mes, true, false, false);
    cadastros::cadastros(dm->montaContexto(), *dm, QStringLiteral("N"));
    const QStringList isolado =
        QDir(layout.outputDir).entryList({QStringLiteral("*Cadastros-Contabeis*")}, QDir::Files);
    ASSERT_EQ(isolado.size(), 1) << qPrintable(log.memo.join(QLatin1Char('\n')));
    const QList<QByteArray> daPrefeitura =
        registrosDoCadastro(conteudo(QDir(layout.outputDir).filePath(isolado.first())));
    QDir(layout.outputDir).removeRecursively();
    QDir().mkpath(layout.outputDir);
    escolhe(mes, true, false, false);
    dm->CONJUNTO = true;
    dm->ComboTipoIndex = 1;
    dm->ComboTipoText = QStringLiteral("BALANCETE-CONJUNTO");
    cadastros::cadastros(dm->montaContexto(), *dm, QStringLiteral("N"));
    const QStringList conjunto = QDir(layout.outputDir).entryList({QStringLiteral("*Cadastros-Contabeis*")}, QDir::Files);
    ASSERT_EQ(conjunto.size(), 1) << qPrintable(log.memo.join(QLatin1Char('\n')));
    EXPECT_TRUE(conjunto.first().startsWith(QLatin1String("BALANCETE-CONJUNTO"))) << qPrintable(conjunto.first());
    const QByteArray xml = conteudo(QDir(layout.outputDir).filePath(conjunto.first()));
    // Every record of either isolated file stands once: the prefeitura's
    // from its own rows, the câmara's as its file staged them.
    for (const QByteArray& r : registros + daPrefeitura)
        EXPECT_EQ(xml.count(r), 1) << r.constData();
}

INSTANTIATE_TEST_SUITE_P(Meses, IdaEVolta, ::testing::Values(3, 13, 14));

// The câmara's March with the longest values its cadastros file holds: a
// supplier whose street of 100 characters and number make a Logradouro of
// 105, a contract whose object of 999 characters and "€" is 1,002 in the
// file ("EUR"), a bank account whose court check digits are "€" (written
// "E", one character), and amendments of a convênio and of the contract
// whose descriptions of 300 characters are written as their first 255.
const char* const kLongos = R"SQL(
UPDATE CADCLI SET CONTATCE = 'S';
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEPCI, UF, CEP) VALUES (9901, '01', '11.222.333/0001-81', 'Fornecedor de valores longos', RPAD('Rua', 100, 'R'), '1234', 'Centro', 'Sao Paulo', 'SP', '01001000');
INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODIF, TIPOCO, OBJETO, DTASSI, VIGENF, VALCON, MODALI) VALUES ('0099/24', '2024', 2, 9901, '1', RPAD('Objeto', 999, 'o') || '€', '2024-03-01', '2024-12-31', 100, 'Dispensa');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES ('0099/24', '01/24', '2024-03-20', RPAD('Aditivo do contrato', 300, 'c'), 10);
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, VINGRUPO, VINCODIGO, FONGRUPO, LEGISLACAOTIPO, LEGISLACAONUM, PROCESSO, ESPECIF, VALOR, CODIF, CODIF_CONC) VALUES (9901, 2, '99/2024', '2024', '2', '2024-03-02', '2025-03-01', '110', '000', '1', '1', '1/2024', '2/2024', 'Convenio de valores longos', 500, 9901, 9901);
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES (9901, '01/24', '2024-03-21', RPAD('Aditivo do convenio', 300, 'v'), 5);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, RECUR, BALCO, FONGRUPO, VINGRUPO, VINCODIGO) VALUES ('9901-1', 2, '001', '4321', '4321', '€', '99011', '€', 'LONG', '111110100', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODIF, CONTRATO, CONTA) VALUES (0, 2, '111110100', 4, '2024-03-10', 0, 0, 9901, '0099/24', '9901-1');
)SQL";

using ValoresMaisLongos = IdaEVolta;

TEST_F(ValoresMaisLongos, OMesIsoladoOsEstagiaEntregaEACargaOsCarregaInteiros) {
    cadastros::registraCadastros(dm->partes);
    tdm->Conexao.executeScript(QString::fromUtf8(kLongos));
    escolhe(3, true, false, false);
    dm->ENTIDADE = QString::number(kCamara);
    dm->GerarXML();
    ASSERT_TRUE(log.memo.isEmpty()) << qPrintable(log.memo.join(QLatin1Char('\n')));
    EXPECT_EQ(descritores(QStringLiteral("ENTIDADE_VOXA = ? AND MES = '03' AND TIPO = 'CADASTRO'"), {kCamara}), 1);
    const auto cadastrosNaSaida = [&] {
        const QStringList a =
            QDir(layout.outputDir).entryList({QStringLiteral("*Cadastros-Contabeis*")}, QDir::Files);
        EXPECT_EQ(a.size(), 1) << qPrintable(a.join(QLatin1Char('|')));
        return a.isEmpty() ? QString() : QDir(layout.outputDir).filePath(a.first());
    };
    const QString caminho = cadastrosNaSaida();
    ASSERT_TRUE(caminho.contains(QLatin1String("BALANCETE-ISOLADO"))) << qPrintable(caminho);
    const QByteArray xml = conteudo(caminho);
    const QByteArray logradouro = "Rua" + QByteArray(97, 'R') + " 1234";
    const QByteArray objeto = "Objeto" + QByteArray(993, 'o') + "EUR";
    const QByteArray aditivoContrato = "Aditivo do contrato" + QByteArray(255 - 19, 'c');
    const QByteArray aditivoConvenio = "Aditivo do convenio" + QByteArray(255 - 19, 'v');
    EXPECT_TRUE(xml.contains("<gen:Logradouro>" + logradouro + "</gen:Logradouro>"));
    EXPECT_TRUE(xml.contains("<Objeto>" + objeto + "</Objeto>"));
    EXPECT_TRUE(xml.contains("<DVCodigoAgencia>E</DVCodigoAgencia>"));
    EXPECT_TRUE(xml.contains("<DVContaCorrente>E</DVContaCorrente>"));
    EXPECT_TRUE(xml.contains("<DescricaoAlteracao>" + aditivoContrato + "</DescricaoAlteracao>"));
    EXPECT_TRUE(xml.contains("<DescricaoAlteracao>" + aditivoConvenio + "</DescricaoAlteracao>"));

    // Staged whole by the run, and loaded whole again from its file: the
    // load (validated by the demo's XSD) stages what the run staged.
    const auto estagiado = [&](const char* tabela, const char* coluna, const char* onde) {
        return scalar(QStringLiteral("SELECT %2 FROM %1 WHERE ENTIDADE_VOXA = ? AND MES = '03' AND %3")
                          .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(onde)),
                      {kCamara})
            .toString()
            .toLatin1();
    };
    const auto confere = [&] {
        EXPECT_EQ(estagiado("ADP_CAD_FORNECEDOR", "LOGRADOURO", "NUMERO = '11222333000181'"), logradouro);
        EXPECT_EQ(estagiado("ADP_CAD_CONTRATOINICIAL", "OBJETO", "NUMEROCONTRATO = '0099'"), objeto);
        EXPECT_EQ(estagiado("ADP_CAD_BANCARIO", "DVCODIGOAGENCIA", "CONTACORRENTE = '99011'"), "E");
        EXPECT_EQ(estagiado("ADP_CAD_BANCARIO", "DVCONTACORRENTE", "CONTACORRENTE = '99011'"), "E");
        EXPECT_EQ(estagiado("ADP_CAD_ADCONTRATO", "DESCRICAOALTERACAO", "NUMEROCONVENIO = '0099'"), aditivoContrato);
        EXPECT_EQ(estagiado("ADP_CAD_ADCONVENIO", "DESCRICAOALTERACAO",
                            "DESCRICAOALTERACAO STARTING WITH 'Aditivo do convenio'"),
                  aditivoConvenio);
    };
    {
        SCOPED_TRACE("staged by the run");
        confere();
    }
    const QMap<QString, QStringList> antes = preparadas(3);
    carrega(caminho, TipoImportacao::Cadastros, 3);
    {
        SCOPED_TRACE("loaded from the file");
        confere();
    }
    for (const QString& t : importacao::sql::tabelasCadastro())
        EXPECT_TRUE(diferencas(antes.value(t), preparadas(3).value(t)).isEmpty()) << qPrintable(t);

    // The prefeitura's joint file writes them as staged, and is valid.
    QDir(layout.outputDir).removeRecursively();
    QDir().mkpath(layout.outputDir);
    escolhe(3, true, false, false);
    dm->CONJUNTO = true;
    dm->ComboTipoIndex = 1;
    dm->ComboTipoText = QStringLiteral("BALANCETE-CONJUNTO");
    cadastros::cadastros(dm->montaContexto(), *dm, QStringLiteral("N"));
    const QString conjunto = cadastrosNaSaida();
    ASSERT_TRUE(conjunto.contains(QLatin1String("BALANCETE-CONJUNTO"))) << qPrintable(conjunto);
    const QByteArray xmlConjunto = conteudo(conjunto);
    for (const QByteArray& v : {logradouro, objeto, aditivoContrato, aditivoConvenio})
        EXPECT_TRUE(xmlConjunto.contains(">" + v + "<")) << v.left(30).constData();
    EscolhaImportacao e;
    e.tipo = TipoImportacao::Cadastros;
    e.mes = 3;
    e.exercicio = 2024;
    e.entidade = kCamara;
    try {
        importacao::preparaArquivo(conjunto, e, importacao::ConfiguracaoImportacao::deAudespIni(layout.audespIni));
    } catch (const importacao::FalhaImportacao& f) {
        ADD_FAILURE() << qPrintable(f.mensagem());
    }
}

} // namespace
} // namespace voxa::monthly::test
