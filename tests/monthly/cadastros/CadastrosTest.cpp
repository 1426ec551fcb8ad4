// The cadastros contábeis file written by the generator from a small
// municipality: one row of every section in March, the rows another
// entity's file staged for the joint package, and resend marks.
#include <gtest/gtest.h>

#include "DemoMunicipality.h"
#include "GoldenFiles.h"
#include "core/base/Dialogs.h"
#include "core/db/LinhasBuscadas.h"
#include "core/session/TDM.h"
#include "import/MapeamentoTabela.h"
#include "import/PercursoImportacao.h"
#include "import/Sql.h"
#include "monthly/ContextoExecucao.h"
#include "monthly/DmMensais.h"
#include "monthly/cadastros/Cadastros.h"
#include "monthly/cadastros/CadastrosSql.h"
#include "monthly/ui/RegrasTela.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <iterator>
#include <map>
#include <optional>
#include <utility>

namespace voxa::test {
namespace {

QTemporaryDir* pasta = nullptr;
TDM* central = nullptr;

const QDate kCriacao(2024, 4, 2);

// March 2024 of the prefeitura (1): an application code, a bank account,
// three suppliers (CNPJ, CPF, none), a commitment under a contract and a
// convênio, the contract, and an amendment of each. The code 230/000 and
// the supplier 14 moved in February, so March does not list them.
const char* const kFixture = R"SQL(
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '003', 'ENSINO FUNDAMENTAL');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('264', '001', 'FUNDEB PROFISSIONAIS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('230', '000', 'SAUDE GERAL');
INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL');
INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA, DVAGENCIA) VALUES ('1234-5', 'AGÊNCIA CENTRO', '5');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, FONGRUPO, VINGRUPO, VINCODIGO) VALUES ('12345-6', 1, '001', '1234-5', 'MOVI', '3114001', '1', '220', '003');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEPCI, UF, CEP) VALUES (10, '01', '12.345.678/0001-99', 'Comércio de Materiais Ltda', 'Rua das Flores', '100', 'Centro', 'São Paulo', 'SP', '01001000');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEPCI, UF, CEP) VALUES (11, '02', '123.456.789-01', 'José da Silva', 'Av. Brasil', '20', 'Jardim', 'Campinas', 'SP', '13010-100');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEPCI, UF, CEP) VALUES (12, '03', NULL, 'Fornecedor Exterior', NULL, NULL, NULL, NULL, 'SP', '01001-000');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEPCI, UF, CEP) VALUES (14, '01', '98.765.432/0001-10', 'Antigo Fornecedor', 'Rua Velha', '1', 'Centro', 'Santos', 'SP', '11010000');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, BALCO, EXTRA) VALUES (1, 1, '01', '02', '01', '0101', '3319030', 'N');
INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODIF, TIPOCO, OBJETO, DTASSI, VIGENF, VALCON, MODALI, PROCLIC) VALUES ('0012/24', '2024', 1, 10, '1', 'Fornecimento de material de escritório', '2024-03-01', '2024-12-31', 12000.50, 'Pregão Presencial', '5/24');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, VINGRUPO, VINCODIGO, FONGRUPO, LEGISLACAOTIPO, LEGISLACAONUM, PROCESSO, ESPECIF, VALOR, CODIF, CODIF_CONC) VALUES (1, 1, '7/2024', '2024', '2', '2024-03-02', '2025-03-01', '220', '003', '5', '1', '123/2023', '45/2024', 'Convênio para transporte escolar', 50000, 11, 10);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PRODU, CODIF, CONTRATO, CONVENIO, UO_AUDESP, UE_AUDESP) VALUES (1, 15, 1, '2024-03-05', 'OR', 1000, 'Aquisição de material de escritório', 10, '0012/24', 1, 10, 1);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, VINGRUPO, VINCODIGO, CONTA, CODIF, CONTRATO) VALUES (0, 1, '111110100', 4, '2024-03-05', 1000, 0, '220', '003', '12345-6', 10, '0012/24');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, VINGRUPO, VINCODIGO, CODIF) VALUES (0, 1, '111110100', 4, '2024-03-06', 0, 1000, '264', '001', 11);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODIF) VALUES (0, 1, '111110100', 4, '2024-03-07', 10, 0, 12);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, VINGRUPO, VINCODIGO, CODIF) VALUES (0, 1, '111110100', 4, '2024-02-07', 10, 0, '230', '000', 14);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, VINGRUPO, VINCODIGO, CODIF) VALUES (0, 1, '111110100', 4, '2024-03-08', 10, 0, '230', '000', 14);
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES (1, '01/24', '2024-03-15', 'Redução de valor', -1500);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES ('0012/24', '01/24', '2024-03-20', 'Redução de valor', -1500);
)SQL";

// What the câmara's (2) file brought for March: one row of each section,
// plus an application code and a bank account equal to the prefeitura's.
const char* const kPreparadas = R"SQL(
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO) VALUES (0, 2, 6292, '03', '2024', '220', '3', 'N', 'ENSINO FUNDAMENTAL', 'INCLUSAO');
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO) VALUES (0, 2, 6292, '03', '2024', '110', '0', 'N', 'GERAL', 'INCLUSAO');
INSERT INTO ADP_CAD_BANCARIO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, CODIGOBANCO, CODIGOAGENCIA, DVCODIGOAGENCIA, NOMEAGENCIA, CONTACORRENTE, DVCONTACORRENTE, TIPOCONTACORRENTE, NOMECONTACORRENTE, CODFONTEREC, CODIGOAPLICACAO, OPERACAO) VALUES (0, 2, 6292, '03', '2024', '001', '01234', '5', 'AGENCIA CENTRO', '12345', '6', '3', 'MOVIMENTO', '01', '220003', 'INCLUSAO');
INSERT INTO ADP_CAD_BANCARIO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, CODIGOBANCO, CODIGOAGENCIA, DVCODIGOAGENCIA, NOMEAGENCIA, CONTACORRENTE, DVCONTACORRENTE, TIPOCONTACORRENTE, NOMECONTACORRENTE, CODFONTEREC, CODIGOAPLICACAO, OPERACAO) VALUES (0, 2, 6292, '03', '2024', '104', '00321', '', 'AGENCIA CAMARA', '9876', '0', '1', 'CAMARA MOVIMENTO', '01', '110000', 'INCLUSAO');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, TIPO, NUMERO, NOME, LOGRADOURO, BAIRRO, CIDADE, UF, CEP, FORNECIMENTO, OPERACAO) VALUES (0, 2, 6292, '03', '2024', '01', '11222333000144', 'PAPELARIA CAMARA LTDA', 'RUA A 1', 'CENTRO', 'SAO PAULO', 'SP', '01002-000', 'PAPELARIA CAMARA LTDA', 'INCLUSAO');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, TIPO, NUMERO, NOME, OPERACAO) VALUES (0, 2, 6292, '03', '2024', '09', '555', 'INSCRICAO GENERICA CAMARA', 'INCLUSAO');
INSERT INTO ADP_CAD_HISTORICO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMERO, ANO, UO, UE, NUMEROCONTRATO, ANOCONTRATO, HISTORICO, OPERACAO) VALUES (0, 2, 6292, '03', '2024', '3', '2024', 1, 1, '0002', '2024', 'MATERIAL DE CONSUMO DA CAMARA', 'INCLUSAO');
INSERT INTO ADP_CAD_CONVENIOINICIAL (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMEROCONVENIO, ANOCONVENIO, TIPOCONVENIO, ORGAOCONCEDENTE, FONTERECURSO, CODIGOAPLICACAO, TIPODOCUMENTO, NUMERODOCUMENTO, TIPOLEGISLACAO, NUMEROLEGISLACAO, NUMEROPROCESSOORGAO, DATAASSINATURA, DATATERMINIO, OBJETO, VALOR, OPERACAO) VALUES (0, 2, 6292, '03', '2024', '3', '2024', '1', 'ESTADO', '02', '110000', '01', '11222333000144', '1', '10/2024', '9/2024', '2024-03-10', '2024-12-31', 'CONVENIO DA CAMARA', 800.00, 'INCLUSAO');
INSERT INTO ADP_CAD_CONTRATOINICIAL (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMEROCONTRATO, ANOCONTRATO, TIPOCONTRATACAO, TIPODOCUMENTO, NUMERODOCUMENTO, NUMEROPROCESSOORGAO, OBJETO, DATAASSINATURA, DATATERMINO, VALCON, OPERACAO) VALUES (0, 2, 6292, '03', '2024', '0002', '2024', '1', '01', '11222333000144', '0002/2024', 'PAPEL', '2024-03-11', '2024-12-31', 350.00, 'INCLUSAO');
INSERT INTO ADP_CAD_ADCONVENIO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMEROTERMO, ANOEMISSAO, NUMEROCONVENIO, ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA, VALOR, OPERACAO) VALUES (0, 2, 6292, '03', '2024', '01', '2024', '3/2024', '2024', 'ACRESCIMO', '2024-03-21', -200.00, 'INCLUSAO');
INSERT INTO ADP_CAD_ADCONTRATO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMEROTERMO, ANOEMISSAO, NUMEROCONVENIO, ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA, VALOR, OPERACAO) VALUES (0, 2, 6292, '03', '2024', '01', '2024', '0002', '2024', 'SUPRESSAO', '2024-03-22', -100.00, 'INCLUSAO');
INSERT INTO ADP_CAD_APLICACAO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, FIXO, VARIAVEL, FUNDEB, NOME, OPERACAO) VALUES (0, 2, 6292, '04', '2024', '500', '0', 'N', 'OUTRO MES', 'INCLUSAO');
)SQL";

class CadastrosTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        pasta = new QTemporaryDir;
        ScriptedDialogs silencio;
        const demo::DemoLayout layout =
            demo::createDemo({.dir = pasta->path(), .year = 2024, .entries = 2, .accounts = 8});
        central = new TDM({.pastaIni = layout.root});
        ASSERT_EQ(central->DataModuleCreate(), TDM::Inicio::Ok);
        DM = central;
    }
    static void TearDownTestSuite() {
        DM = nullptr;
        delete central;
        central = nullptr;
        delete pasta;
        pasta = nullptr;
    }

protected:
    void SetUp() override {
        ASSERT_TRUE(DM);
        ASSERT_TRUE(saida.isValid());
        QString limpa;
        for (const char* t : {"CONDIA_TCE",
                              "DESPES",
                              "RECEIT",
                              "DESDIS",
                              "CONTRATOSADITAMENTO",
                              "CONTRATOS",
                              "CADCONVADITAMENTO",
                              "CADCONV",
                              "DESCON",
                              "AGENCIA",
                              "BANCOS",
                              "DESFOR",
                              "VINCODIGO",
                              "FCADORC",
                              "CADPAT",
                              "ADP_CAD_APLICACAO",
                              "ADP_CAD_BANCARIO",
                              "ADP_CAD_FORNECEDOR",
                              "ADP_CAD_HISTORICO",
                              "ADP_CAD_CONVENIOINICIAL",
                              "ADP_CAD_CONTRATOINICIAL",
                              "ADP_CAD_ADCONVENIO",
                              "ADP_CAD_ADCONTRATO"})
            limpa += QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) + QStringLiteral(";");
        // The organs and units of the demo are powers 01 and 02; a test's own
        // are 07 and up.
        DM->Conexao.executeScript(limpa + QStringLiteral("DELETE FROM TABUNIDADE WHERE PODER >= '07';"
                                                         "DELETE FROM TABORGAO WHERE PODER >= '07';"
                                                         "UPDATE CADCLI SET CONTATCE = 'N', ADP_CONV = 'N', "
                                                         "CARREGA_XML = 'N', ADP_TIPOBALANC = 'I';"));
        DM->Conexao.executeScript(QString::fromUtf8(kFixture));
        dm = std::make_unique<monthly::TdmMensais>();
        dm->tela = &log;
    }
    void TearDown() override { dm.reset(); }

    void preparaRun(int mes, bool conjunto) {
        dm->ComboMesIndex = mes - 1;
        dm->ComboMesText = monthly::RegrasMensais::meses().at(mes - 1);
        dm->ComboTipoIndex = conjunto ? 1 : 0;
        dm->ComboTipoText =
            conjunto ? QStringLiteral("BALANCETE-CONJUNTO") : QStringLiteral("BALANCETE-ISOLADO");
        dm->CONJUNTO = conjunto;
        dm->ENTIDADE = QStringLiteral("1");
        dm->TCE = QStringLiteral("6291");
        dm->CODAUDESP = QStringLiteral("6291");
        dm->SIAFI = QStringLiteral("6291");
        dm->Ano = QStringLiteral("2024");
        dm->ANOSCHEMA = QStringLiteral("2024");
        dm->CAM = saida.path() + QLatin1Char('/');
    }
    void gera(const QString& reenvio = QStringLiteral("N")) {
        monthly::cadastros::cadastros(dm->montaContexto(), *dm, reenvio, {.dataCriacao = kCriacao});
    }
    static void executa(const QString& sql, const std::vector<db::Value>& p = {}) {
        db::Transaction tx(DM->Conexao);
        tx.execute(sql, p);
        tx.commit();
    }
    static db::Value escalar(const QString& sql, const std::vector<db::Value>& p = {}) {
        db::Transaction tx(DM->Conexao);
        return tx.scalar(sql, p);
    }
    QStringList arquivos() const { return QDir(saida.path()).entryList(QDir::Files, QDir::Name); }
    QByteArray conteudo(const QString& nome) const {
        QFile f(saida.path() + QLatin1Char('/') + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString memo() const { return dm->linhasMemo().join(QLatin1Char('\n')); }
    // Every row the prefeitura staged for March, table by table in the order
    // staged: "TABLE: COLUMN='value'|COLUMN=NULL|..." without CODIGO (the
    // database's numbering).
    static QStringList estagiadas() {
        QStringList r;
        db::Transaction tx(DM->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
        for (const QString& t : importacao::sql::tabelasCadastro()) {
            db::Statement st(
                tx, QStringLiteral("SELECT * FROM %1 WHERE ENTIDADE_VOXA = 1 AND MES = '03' ORDER BY CODIGO")
                        .arg(t));
            auto rs = st.query();
            const QStringList nomes = rs.columnNames();
            while (rs.next()) {
                QStringList campos;
                for (int c = 0; c < nomes.size(); ++c)
                    if (nomes[c] != QLatin1String("CODIGO"))
                        campos << nomes[c] + u'=' +
                                      (rs.isNull(c)
                                           ? QStringLiteral("NULL")
                                           : QLatin1Char('\'') + rs.value(c).toString() + QLatin1Char('\''));
                r << t + QStringLiteral(": ") + campos.join(QLatin1Char('|'));
            }
        }
        return r;
    }
    // The state of the file-list row of a section.
    generation::EstadoArquivo estado(const QString& secao) const {
        for (const auto& l : log.linhas)
            if (l.descricao == secao) return l.estado;
        ADD_FAILURE() << "no row " << qPrintable(secao);
        return generation::EstadoArquivo::Preenchendo;
    }

    ScriptedDialogs dialogs;
    monthly::LogMensalMemoria log;
    std::unique_ptr<monthly::TdmMensais> dm;
    QTemporaryDir saida;
};

const QString kMarco = QStringLiteral("BALANCETE-ISOLADO_2024_03_Março_Cadastros-Contabeis_A.XML");

TEST_F(CadastrosTest, IsolatedMonthWritesEverySectionInOrder) {
    preparaRun(3, false);
    gera();
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
    ASSERT_EQ(arquivos(), QStringList{kMarco});
    EXPECT_TRUE(matchesGolden(conteudo(kMarco), QStringLiteral("cadastros/isolado-marco.xml")));
    ASSERT_EQ(log.linhas.size(), 9u);
    for (const auto& l : log.linhas) {
        EXPECT_EQ(l.nome, kMarco);
        EXPECT_EQ(l.estado, generation::EstadoArquivo::Gerado) << qPrintable(l.descricao);
    }
}

TEST_F(CadastrosTest, JointPackageAddsStagedRowsOnceAfterTheOwn) {
    DM->Conexao.executeScript(QString::fromUtf8(kPreparadas));
    preparaRun(3, true);
    gera();
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
    const QString nome = QStringLiteral("BALANCETE-CONJUNTO_2024_03_Março_Cadastros-Contabeis_A.XML");
    ASSERT_EQ(arquivos(), QStringList{nome});
    const QByteArray xml = conteudo(nome);
    EXPECT_TRUE(matchesGolden(xml, QStringLiteral("cadastros/conjunto-marco.xml")));
    // The staged code 220/3 and the staged account equal to the own ones are not written again.
    EXPECT_EQ(xml.count("<CodigoAplicacaoFixo>220</CodigoAplicacaoFixo>"), 1);
    EXPECT_EQ(xml.count("<ContaCorrente>12345</ContaCorrente>"), 1);
    EXPECT_FALSE(xml.contains("OUTRO MES"));
}

TEST_F(CadastrosTest, ResendFileListsTheMarkedRowsWithTheirOperation) {
    executa(
        QStringLiteral("UPDATE VINCODIGO SET REENVIO = 3, TIPOREENVIO = 'ALTERACAO' WHERE VINGRUPO = '230'"));
    executa(QStringLiteral("UPDATE DESFOR SET REENVIO = 3, TIPOREENVIO = 'ALTERACAO' WHERE CODIF = 14"));
    executa(QStringLiteral("UPDATE CONTRATOS SET REENVIO = 3, TIPOREENVIO = 'ALTERACAO'"));
    executa(QStringLiteral("UPDATE DESCON SET REENVIO = 2, TIPOREENVIO = 'ALTERACAO'"));
    preparaRun(3, false);
    gera(QStringLiteral("S"));
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
    const QString nome = QStringLiteral("BALANCETE-ISOLADO_Reenvio_2024_03_Março_Cadastros-Contabeis_A.XML");
    ASSERT_EQ(arquivos(), QStringList{nome});
    const QByteArray xml = conteudo(nome);
    EXPECT_TRUE(matchesGolden(xml, QStringLiteral("cadastros/reenvio-marco.xml")));
    EXPECT_FALSE(xml.contains("<DomicilioBancario>")); // marked for February only
}

// The resend file lists the marked bank accounts of every entity, as it
// does the marked codes and suppliers: another entity's account marked for
// the month (here with an invalid bank) is written, and reported, in the
// prefeitura's isolated file as in the joint one.
TEST_F(CadastrosTest, ResendDomicilesOfEveryEntity) {
    executa(QStringLiteral("UPDATE DESCON SET REENVIO = 3, TIPOREENVIO = 'ALTERACAO'"));
    executa(QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, VINGRUPO, VINCODIGO,"
        " REENVIO, TIPOREENVIO) VALUES ('777-7', 2, '998', '1234-5', 'CAM', '3114001', '220', '003',"
        " 3, 'ALTERACAO')"));
    for (const bool conjunto : {false, true}) {
        SCOPED_TRACE(conjunto ? "joint" : "isolated");
        preparaRun(3, conjunto);
        gera(QStringLiteral("S"));
        const QByteArray xml =
            conteudo((conjunto ? QStringLiteral("BALANCETE-CONJUNTO") : QStringLiteral("BALANCETE-ISOLADO")) +
                     QStringLiteral("_Reenvio_2024_03_Março_Cadastros-Contabeis_A.XML"));
        EXPECT_EQ(xml.count("<DomicilioBancario>"), 2);
        EXPECT_TRUE(xml.contains("<ContaCorrente>12345</ContaCorrente>"));
        EXPECT_TRUE(xml.contains("<ContaCorrente>777</ContaCorrente>"));
        EXPECT_EQ(dm->linhasMemo().filter(QStringLiteral("BANCO INVÁLIDO->998")).size(), 1)
            << qPrintable(memo());
        dm->limpaTela();
    }
}

// A supplier document of 12 digits, an empty state, a CEP that is not one
// and an invalid bank each give their line and leave the section failed;
// the file is still written.
TEST_F(CadastrosTest, DataProblemsAreErrorLinesAndFailTheirSection) {
    executa(
        QStringLiteral("UPDATE DESFOR SET INSMF = '123456789012', UF = NULL, CEP = '123' WHERE CODIF = 11"));
    executa(QStringLiteral("UPDATE DESCON SET BANCO = '999', AGENCIA = '1234567'"));
    executa(QStringLiteral("UPDATE CONTRATOS SET DTASSI = NULL"));
    executa(QStringLiteral("UPDATE CADCONV SET VINGRUPO = NULL"));
    preparaRun(3, false);
    gera();
    const QStringList m = dm->linhasMemo();
    const auto tem = [&](const char* texto) { return !m.filter(QString::fromUtf8(texto)).isEmpty(); };
    EXPECT_TRUE(tem("ERRO:CADASTRO FORNECEDOR - CPF INVÁLIDO(123456789012) COD:11")) << qPrintable(memo());
    EXPECT_TRUE(tem("->ERRO: ESTADO INVÁLIDO->")) << qPrintable(memo());
    EXPECT_TRUE(tem("ERRO:CADASTRO FORNECEDOR - CEP INVÁLIDO(123) COD:11")) << qPrintable(memo());
    EXPECT_TRUE(tem("BANCO INVÁLIDO->999")) << qPrintable(memo());
    EXPECT_TRUE(tem("AGÊNCIA INVÁLIDA->1234567")) << qPrintable(memo());
    EXPECT_TRUE(tem("ERRO:CADASTRO DE CONTRATOS - COD:0012/2024 SEM DATA DE ASSINATURA"))
        << qPrintable(memo());
    EXPECT_EQ(estado(QStringLiteral("CredorFornecedorDevedor")), generation::EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(estado(QStringLiteral("DomicilioBancario")), generation::EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(estado(QStringLiteral("ContratoInicial")), generation::EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(estado(QStringLiteral("ConvenioInicial")), generation::EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(m.filter(QStringLiteral("ERRO:CADASTRO DE CONVÊNIOS - COD:1 SEM GRUPO DE APLICAÇÃO.")).size(),
              1);
    EXPECT_EQ(estado(QStringLiteral("CodigoAplicacao")), generation::EstadoArquivo::Gerado);
    const QByteArray xml = conteudo(kMarco);
    EXPECT_TRUE(xml.contains("<gen:Numero>123456789012</gen:Numero>"));
    EXPECT_FALSE(xml.contains("1899-12-30"));
}

// A contract that moves again in April is listed only in March, the month
// of its first movement.
TEST_F(CadastrosTest, ContractIsIncludedOnlyInTheMonthOfFirstUse) {
    executa(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CONTRATO)"
                           " VALUES (0, 1, '111110100', 4, '2024-04-05', 5, 0, '0012/24')"));
    preparaRun(4, false);
    gera();
    const QByteArray abril =
        conteudo(QStringLiteral("BALANCETE-ISOLADO_2024_04_Abril_Cadastros-Contabeis_A.XML"));
    ASSERT_FALSE(abril.isEmpty());
    EXPECT_FALSE(abril.contains("<ContratoInicial>"));
    preparaRun(3, false);
    gera();
    EXPECT_TRUE(conteudo(kMarco).contains("<ContratoInicial>"));
}

// The nameless suppliers that nothing refers to are counted and removed
// with one condition, only after a Yes; a nameless supplier that a
// commitment, a budget card, an asset, the diário, a contract or a convênio
// (as favoured party or grantor) refers to stays, and so does a named one
// that nothing refers to. Without a nameless supplier nothing is asked.
TEST_F(CadastrosTest, NamelessSupplierPurgeAsksAndUsesOneCondition) {
    monthly::cadastros::eliminaFornecedoresSemNome(*dm);
    EXPECT_TRUE(dialogs.shown().empty());
    DM->Conexao.executeScript(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (90, NULL);"
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (91, '  ');"
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (92, NULL); INSERT INTO FCADORC (CODIF) VALUES (92);"
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (93, NULL);"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PRODU, CODIF) VALUES (93, 93, 99,"
        " '2023-05-05', 'OR', 1, 'Empenho antigo', 93);"
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (94, ''); INSERT INTO CADPAT (CODIF) VALUES (94);"
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (95, NULL);"
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODIF) VALUES (0, 2, "
        "'111110100',"
        " 4, '2024-11-05', 1, 0, 95);"
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (96, NULL);"
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODIF) VALUES ('0096/23', '2023', 1, 96);"
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (97, NULL); INSERT INTO DESFOR (CODIF, NOME) VALUES (98, "
        "NULL);"
        "INSERT INTO CADCONV (CONVENIO, EMPRESA, CODIF, CODIF_CONC) VALUES (97, 1, 97, 98);"
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (99, 'Fornecedor sem uso');"));
    const auto restantes = [] {
        QStringList r;
        db::Transaction tx(DM->Conexao);
        db::Statement st(tx, QStringLiteral("SELECT CODIF FROM DESFOR WHERE CODIF >= 90 ORDER BY CODIF"));
        for (auto rs = st.query(); rs.next();)
            r << rs.toString(0);
        return r;
    };
    dialogs.answer(DialogAnswer::No);
    monthly::cadastros::eliminaFornecedoresSemNome(*dm);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
        QStringLiteral("Foram encontrados no cadastro de fornecedores 2 ")))
        << qPrintable(dialogs.shown()[0].text);
    EXPECT_EQ(restantes().size(), 10);
    dialogs.answer(DialogAnswer::Yes);
    monthly::cadastros::eliminaFornecedoresSemNome(*dm);
    EXPECT_EQ(restantes(), (QStringList{"92", "93", "94", "95", "96", "97", "98", "99"}));
    // The nameless ones left are in use: nothing more to ask.
    monthly::cadastros::eliminaFornecedoresSemNome(*dm);
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

// The câmara's own March: a commitment, its contract and convênio, the
// same records its file staged (kPreparadas) but edited since, and an
// account its file did not bring.
const char* const kCamaraMarco = R"SQL(
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, BALCO, EXTRA) VALUES (2, 2, '01', '01', '01', '0101', '3319030', 'N');
INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODIF, TIPOCO, OBJETO, DTASSI, VIGENF, VALCON) VALUES ('0002/24', '2024', 2, 10, '1', 'Papel, texto atual', '2024-03-11', '2024-12-31', 350);
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, VINGRUPO, VINCODIGO, FONGRUPO, LEGISLACAOTIPO, LEGISLACAONUM, PROCESSO, ESPECIF, VALOR, CODIF, CODIF_CONC) VALUES (2, 2, '3/2024', '2024', '1', '2024-03-10', '2024-12-31', '220', '003', '2', '1', '10/2024', '9/2024', 'Convênio da câmara, texto atual', 800, 10, 11);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PRODU, CODIF, CONTRATO, CONVENIO, UO_AUDESP, UE_AUDESP) VALUES (1001, 3, 2, '2024-03-12', 'OR', 300, 'Material de consumo da câmara, texto atual', 10, '0002/24', 2, 1, 1);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, VINGRUPO, VINCODIGO) VALUES ('777-7', 2, '001', '1234-5', 'CAM', '3114001', '220', '003');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CONTA) VALUES (0, 2, '111110100', 4, '2024-03-09', 5, 0, '777-7');
)SQL";

// The joint package writes the run's entity from its own rows and every
// other entity from the rows its file staged: the câmara's commitment,
// contract and convênio stand once, as staged, and its account that no
// staged row brings is not taken from its own rows. The câmara's isolated
// file does list its own rows.
TEST_F(CadastrosTest, JointPackageWritesTheOtherEntitiesAsStaged) {
    DM->Conexao.executeScript(QString::fromUtf8(kPreparadas));
    DM->Conexao.executeScript(QString::fromUtf8(kCamaraMarco));
    preparaRun(3, true);
    gera();
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
    const QByteArray xml =
        conteudo(QStringLiteral("BALANCETE-CONJUNTO_2024_03_Março_Cadastros-Contabeis_A.XML"));
    EXPECT_EQ(xml.count("<HistoricoEmpenho>"), 2);
    EXPECT_EQ(xml.count("<ContratoInicial>"), 2);
    EXPECT_EQ(xml.count("<ConvenioInicial>"), 2);
    EXPECT_EQ(xml.count("<Historico>MATERIAL DE CONSUMO DA CAMARA</Historico>"), 1);
    EXPECT_EQ(xml.count("<Objeto>PAPEL</Objeto>"), 1);
    EXPECT_EQ(xml.count("<Objeto>CONVENIO DA CAMARA</Objeto>"), 1);
    EXPECT_FALSE(xml.contains("texto atual"));
    EXPECT_FALSE(xml.contains("<ContaCorrente>777</ContaCorrente>"));

    preparaRun(3, false);
    dm->ENTIDADE = QStringLiteral("2");
    dm->TCE = QStringLiteral("6292");
    gera();
    const QByteArray camara = conteudo(kMarco);
    EXPECT_EQ(camara.count("<HistoricoEmpenho>"), 1);
    EXPECT_EQ(camara.count("texto atual"), 3);
    EXPECT_TRUE(camara.contains("<ContaCorrente>777</ContaCorrente>"));
}

// The câmara's (2) own March, generated in the same database: a commitment
// under its contract and convênio, and an amendment of each.
const char* const kCamaraPropria = R"SQL(
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, BALCO, EXTRA) VALUES (2, 2, '01', '01', '01', '0101', '3319030', 'N');
INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODIF, TIPOCO, OBJETO, DTASSI, VIGENF, VALCON, MODALI, PROCLIC) VALUES ('0002/24', '2024', 2, 10, '1', 'Papel para a câmara', '2024-03-11', '2024-12-31', 350, 'Pregão Presencial', '6/24');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, VINGRUPO, VINCODIGO, FONGRUPO, LEGISLACAOTIPO, LEGISLACAONUM, PROCESSO, ESPECIF, VALOR, CODIF, CODIF_CONC) VALUES (2, 2, '3/2024', '2024', '1', '2024-03-10', '2024-12-31', '220', '003', '2', '1', '10/2024', '9/2024', 'Convênio da câmara municipal', 800, 10, 11);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PRODU, CODIF, CONTRATO, CONVENIO, UO_AUDESP, UE_AUDESP) VALUES (1001, 1, 2, '2024-03-18', 'OR', 300, 'Material de consumo da câmara', 10, '0002/24', 2, 1, 1);
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES (2, '01/24', '2024-03-21', 'Acréscimo de valor', 200);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES ('0002/24', '01/24', '2024-03-22', 'Supressão de valor', -100);
)SQL";

// The records each entity numbers on its own, by their element.
const char* const kRegistrosDaEntidade[] = {"<HistoricoEmpenho>", "<ConvenioInicial>", "<ContratoInicial>",
                                            "<TermosAditivosConvenio>", "<TermosAditivosContrato>"};

// Isolated runs of the prefeitura and of the câmara, both generated in this
// database, then the joint package: every record of both entities stands in
// the joint file exactly once (the prefeitura's from its own rows, the
// câmara's as its isolated run staged them), with an empty error log. A
// second run of the câmara replaces what it staged; a cancelled one keeps
// it. The closing month 13 lists no amendments of its own. (The final
// closing, month 14, has no cadastros file.)
class CadastrosIsoladosEConjunto : public CadastrosTest, public ::testing::WithParamInterface<int> {};

TEST_P(CadastrosIsoladosEConjunto, EveryEntitysRecordsOnceInTheJointFile) {
    const int mes = GetParam();
    DM->Conexao.executeScript(QString::fromUtf8(kCamaraPropria));
    // Month 13: every movement and amendment on 31 December.
    if (mes == 13)
        for (const auto& [tabela, coluna] :
             {std::pair{"DESPES", "DATAE"}, std::pair{"CONDIA_TCE", "DATAE"},
              std::pair{"CADCONVADITAMENTO", "DTLAN"}, std::pair{"CONTRATOSADITAMENTO", "DTLAN"}})
            executa(QStringLiteral("UPDATE %1 SET %2 = '2024-12-31'")
                        .arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna)));
    const int esperados[] = {2, 2, 2, mes == 13 ? 0 : 2, mes == 13 ? 0 : 2};
    const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    const auto estagiados = [&](int entidade) {
        return escalar(
                   QStringLiteral("SELECT COUNT(*) FROM ADP_CAD_HISTORICO WHERE ENTIDADE_VOXA = ? AND MES = ?"
                                  " AND EXERC = '2024'"),
                   {entidade, mm})
            .toInt();
    };
    const auto isolado = [&](int entidade) {
        preparaRun(mes, false);
        dm->ENTIDADE = QString::number(entidade);
        dm->TCE = QString::number(6290 + entidade);
        gera();
        EXPECT_TRUE(dm->linhasMemo().isEmpty()) << entidade << ": " << qPrintable(memo());
        dm->limpaTela();
    };
    const auto conjunto = [&] {
        preparaRun(mes, true);
        gera();
        EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
        dm->limpaTela();
        const QString nome = QStringLiteral("BALANCETE-CONJUNTO_2024_%1_%2_Cadastros-Contabeis_A.XML")
                                 .arg(mm, monthly::RegrasMensais::meses().at(mes - 1));
        return conteudo(nome);
    };

    isolado(1);
    isolado(2);
    EXPECT_EQ(estagiados(2), 1);
    QByteArray xml = conjunto();
    ASSERT_FALSE(xml.isEmpty()) << qPrintable(arquivos().join(QLatin1Char('|')));
    for (std::size_t i = 0; i < std::size(kRegistrosDaEntidade); ++i)
        EXPECT_EQ(xml.count(kRegistrosDaEntidade[i]), esperados[i]) << kRegistrosDaEntidade[i];
    EXPECT_EQ(xml.count("<Historico>Material de consumo da camara</Historico>"), 1);
    EXPECT_EQ(xml.count("<Historico>Aquisicao de material de escritorio</Historico>"), 1);
    EXPECT_EQ(xml.count("<gen:Numero>1</gen:Numero>"), 1);

    // The câmara again: its staging is replaced, not added to; a cancelled
    // run leaves it as it was.
    isolado(2);
    EXPECT_EQ(estagiados(2), 1);
    executa(QStringLiteral("UPDATE DESPES SET PRODU = 'Material de limpeza da câmara' WHERE PKEMP = 1001"));
    preparaRun(mes, false);
    dm->ENTIDADE = QStringLiteral("2");
    dm->TCE = QStringLiteral("6292");
    dm->BtnGerarTag = 1;
    dialogs.answer(DialogAnswer::Yes);
    gera();
    dm->BtnGerarTag = 0;
    dm->limpaTela();
    EXPECT_EQ(estagiados(2), 1);
    xml = conjunto();
    for (std::size_t i = 0; i < std::size(kRegistrosDaEntidade); ++i)
        EXPECT_EQ(xml.count(kRegistrosDaEntidade[i]), esperados[i]) << kRegistrosDaEntidade[i];
    EXPECT_EQ(xml.count("<Historico>Material de consumo da camara</Historico>"), 1);
    EXPECT_FALSE(xml.contains("limpeza"));

    // The prefeitura's records come from its own rows only, never also from
    // what its isolated run staged: its commitment renumbered since stands
    // once, under its new number.
    executa(QStringLiteral("UPDATE DESPES SET NEMPG = 16 WHERE PKEMP = 1"));
    xml = conjunto();
    EXPECT_EQ(xml.count(kRegistrosDaEntidade[0]), esperados[0]);
    EXPECT_EQ(xml.count("<gen:Numero>16</gen:Numero>"), 1);
    EXPECT_FALSE(xml.contains("<gen:Numero>15</gen:Numero>"));
}

INSTANTIATE_TEST_SUITE_P(Meses, CadastrosIsoladosEConjunto, ::testing::Values(3, 13));

// A month whose records cannot be staged (here the database refuses one
// row) is an error line and a warning, never a success; the staging is part
// of the month's delivery, so no file is put in place: the earlier file and
// what the entity staged earlier stay as they were, and no temporary file
// is left behind.
TEST_F(CadastrosTest, StagingThatFailsKeepsTheEarlierStagingAndFileAndIsAnError) {
    preparaRun(3, false);
    gera();
    ASSERT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
    dm->limpaTela();
    const auto estagiado = [] {
        return escalar(QStringLiteral("SELECT LIST(HISTORICO) FROM ADP_CAD_HISTORICO WHERE ENTIDADE_VOXA = 1"
                                      " AND MES = '03'"))
            .toString();
    };
    EXPECT_EQ(estagiado(), QStringLiteral("Aquisicao de material de escritorio"));
    executa(QStringLiteral("ALTER TABLE ADP_CAD_HISTORICO ADD CONSTRAINT CK_TESTE_RECUSA"
                           " CHECK (HISTORICO <> 'Historico que o banco recusa')"));
    executa(QStringLiteral("UPDATE DESPES SET PRODU = 'Histórico que o banco recusa' WHERE PKEMP = 1"));
    const QByteArray anterior = conteudo(kMarco);
    ASSERT_FALSE(anterior.isEmpty());
    gera();
    executa(QStringLiteral("ALTER TABLE ADP_CAD_HISTORICO DROP CONSTRAINT CK_TESTE_RECUSA"));
    const QStringList m = dm->linhasMemo();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.first().startsWith(
        QStringLiteral("ERRO: OS CADASTROS DO MÊS NÃO FORAM PREPARADOS PARA O ARQUIVO CONJUNTO: ")))
        << qPrintable(memo());
    EXPECT_EQ(estado(QStringLiteral("TermosAditivosContrato")), generation::EstadoArquivo::DadosIncorretos);
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("Atenção"));
    EXPECT_EQ(conteudo(kMarco), anterior);
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kMarco});
    EXPECT_EQ(estagiado(), QStringLiteral("Aquisicao de material de escritorio"));
}

// An amendment's description is the first 255 characters the file holds:
// a description of 300 that begins with "€" is written "EUR" and 252 more,
// in both kinds of amendment; the isolated month stages it as written.
TEST_F(CadastrosTest, AmendmentDescriptionsAreTheFirst255CharactersTheFileHolds) {
    const QString descricao = QStringLiteral("€") + QString(299, u'b');
    executa(QStringLiteral("UPDATE CADCONVADITAMENTO SET DESCRICAO = ?"), {descricao});
    executa(QStringLiteral("UPDATE CONTRATOSADITAMENTO SET DESCRICAO = ?"), {descricao});
    preparaRun(3, false);
    gera();
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
    const QByteArray escrita = "<DescricaoAlteracao>EUR" + QByteArray(252, 'b') + "</DescricaoAlteracao>";
    EXPECT_EQ(conteudo(kMarco).count(escrita), 2);
    for (const char* tabela : {"ADP_CAD_ADCONVENIO", "ADP_CAD_ADCONTRATO"})
        EXPECT_EQ(escalar(QStringLiteral("SELECT DESCRICAOALTERACAO FROM %1 WHERE ENTIDADE_VOXA = 1 AND MES = '03'")
                              .arg(QLatin1String(tabela)))
                      .toString(),
                  QStringLiteral("EUR") + QString(252, u'b'))
            << tabela;
}

// The values whose way into the file changes them, or where the staging
// tells NULL from '': a contract whose party has no document is written,
// with CARREGA_XML, as a generic registration of an empty Tipo (staged ''
// beside the NULL of the resend mark no file carries); its court
// number, 20 characters with a quote, the euro sign and an empty namespace
// declaration's text, is written without that text (a rule of the writer's
// lines) and with "EUR"; its value and the amendments' are negative; a
// supplier's name of 99 characters and "€" is cut to the 100 the file
// holds; an agency is named by blanks.
const char* const kValoresDeBorda = R"SQL(
UPDATE AGENCIA SET NOMEAGENCIA = '   ';
UPDATE DESFOR SET NOME = RPAD('Fornecedor Exterior', 99, 'x') || '€' WHERE CODIF = 12;
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, UF, CEP) VALUES (15, NULL, NULL, 'Parte sem documento', 'SP', '01001-000');
INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODIF, CONTRATO_XML, TIPOCO, OBJETO, DTASSI, VIGENF, VALCON, MODALI, PROCLIC) VALUES ('0013/24', '2024', 1, 15, '13"€ xmlns="" abcdef', '1', 'Serviço sem documento da parte', '2024-03-01', '2024-12-31', -10.5, 'Pregão Presencial', '6/24');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CONTRATO) VALUES (0, 1, '111110100', 4, '2024-03-09', 5, 0, '0013/24');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES ('0013/24', '02/24', '2024-03-21', 'Supressão', -0.01);
)SQL";

// An isolated month stages exactly what loading its file stages: every
// row of every table, column by column (NULL apart from ''), in the order
// staged, the file read back by the import's walk and mapping.
TEST_F(CadastrosTest, StagesWhatLoadingItsFileStages) {
    DM->Conexao.executeScript(QString::fromUtf8(kValoresDeBorda));
    preparaRun(3, false);
    dm->CARREGA_XML = true;
    gera();
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
    const QStringList doMes = estagiadas();

    // The same file loaded for the prefeitura's March.
    importacao::EscolhaImportacao escolha;
    escolha.tipo = importacao::TipoImportacao::Cadastros;
    escolha.mes = 3;
    escolha.exercicio = 2024;
    escolha.entidade = 1;
    struct Consulta : importacao::ConsultaImportacao {
        std::optional<int> entidadePorCodigoAudesp(int codigo) override {
            return codigo == 6291 ? std::optional<int>(1) : std::nullopt;
        }
        int codigoAudespDaEntidade(int entidade) override { return entidade == 1 ? 6291 : 0; }
        std::optional<bool> contaSinteticaAnterior(const QString&) override { return std::nullopt; }
    } consulta;
    struct SemCorrelacao : importacao::CorrelacaoImportacao {
        QString contaAtual(const QString& conta) override { return conta; }
        bool inverteOrigem(const QString&) override { return false; }
    } correlacao;
    importacao::ArquivoPreparado arquivo;
    arquivo.caminho = saida.filePath(kMarco);
    arquivo.cabecalhoDe = importacao::TipoImportacao::Cadastros;
    {
        db::Transaction tx(DM->Conexao);
        for (const QString& t : importacao::sql::tabelasCadastro())
            tx.execute(QStringLiteral("DELETE FROM %1 WHERE ENTIDADE_VOXA = 1 AND MES = '03'").arg(t));
        importacao::MapeamentoTabela mapeamento(tx, escolha, correlacao);
        importacao::PercursoImportacao(escolha, consulta, mapeamento).percorre(arquivo);
        tx.commit();
    }
    const QStringList carregadas = estagiadas();
    EXPECT_EQ(doMes.join(QLatin1Char('\n')), carregadas.join(QLatin1Char('\n')));

    // The edge values are there.
    const auto celula = [&](const QString& tabela, const QString& onde, const char* coluna) {
        for (const QString& l : doMes)
            if (l.startsWith(tabela + QStringLiteral(": ")) && l.contains(onde))
                for (const QString& c : l.mid(tabela.size() + 2).split(QLatin1Char('|')))
                    if (c.startsWith(QLatin1String(coluna) + u'=')) return c.mid(qstrlen(coluna) + 1);
        return QStringLiteral("<none>");
    };
    const QString contrato = QStringLiteral("NUMEROCONTRATO='13\"EUR abcdef'");
    EXPECT_EQ(celula(QStringLiteral("ADP_CAD_CONTRATOINICIAL"), contrato, "TIPODOCUMENTO"),
              QStringLiteral("''"));
    EXPECT_EQ(celula(QStringLiteral("ADP_CAD_CONTRATOINICIAL"), contrato, "REENVIO"), QStringLiteral("NULL"));
    EXPECT_EQ(celula(QStringLiteral("ADP_CAD_CONTRATOINICIAL"), contrato, "VALCON"),
              QStringLiteral("'-10.50'"));
    EXPECT_EQ(celula(QStringLiteral("ADP_CAD_ADCONTRATO"), QStringLiteral("NUMEROCONVENIO='13\"EUR abcdef'"),
                     "VALOR"),
              QStringLiteral("'-0.01'"));
    EXPECT_EQ(celula(QStringLiteral("ADP_CAD_ADCONVENIO"), QString(), "VALOR"), QStringLiteral("'-1500.00'"));
    EXPECT_EQ(celula(QStringLiteral("ADP_CAD_FORNECEDOR"), QStringLiteral("NUMERO='12'"), "NOME"),
              QLatin1Char('\'') + QStringLiteral("FORNECEDOR EXTERIOR") + QString(80, u'X') +
                  QStringLiteral("E'"));
    EXPECT_EQ(celula(QStringLiteral("ADP_CAD_BANCARIO"), QString(), "NOMEAGENCIA"), QStringLiteral("'   '"));
}

// A record the database refuses to stage is named by the line it stands on
// in the file, as loading the file names it: here the contract amendment,
// after a history whose text holds a line feed.
TEST_F(CadastrosTest, ARecordThatCannotBeStagedIsNamedByItsLineInTheFile) {
    executa(QStringLiteral("UPDATE DESPES SET PRODU = ? WHERE PKEMP = 1"),
            {QStringLiteral("Aquisição de material\nde escritório")});
    preparaRun(3, false);
    gera();
    ASSERT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
    const QList<QByteArray> linhas = conteudo(kMarco).split('\n');
    qsizetype linha = 0;
    while (linha < linhas.size() && !linhas[linha].contains("<TermosAditivosContrato>"))
        ++linha;
    ASSERT_LT(linha, linhas.size());
    // The history's line feed starts a line of the file.
    ASSERT_EQ(conteudo(kMarco).count("<Historico>Aquisicao de material\nde escritorio</Historico>"), 1);
    dm->limpaTela();
    executa(QStringLiteral("ALTER TABLE ADP_CAD_ADCONTRATO ADD CONSTRAINT CK_TESTE_RECUSA"
                           " CHECK (DESCRICAOALTERACAO <> 'Descricao que o banco recusa')"));
    executa(QStringLiteral("UPDATE CONTRATOSADITAMENTO SET DESCRICAO = 'Descrição que o banco recusa'"));
    gera();
    executa(QStringLiteral("ALTER TABLE ADP_CAD_ADCONTRATO DROP CONSTRAINT CK_TESTE_RECUSA"));
    ASSERT_FALSE(dm->linhasMemo().isEmpty());
    EXPECT_TRUE(dm->linhasMemo().first().contains(
        QStringLiteral(
            "Não foi possível gravar o registro TermosAditivosContrato (linha %1) em ADP_CAD_ADCONTRATO")
            .arg(linha + 1)))
        << qPrintable(memo());
}

// Entity 4 numbers its records like the prefeitura's: its staged
// commitments 15/2024 and 60/2024, contracts '0012' and '0060', convênio
// 72024 and amendments stand beside the prefeitura's own records of the
// same numbers; a record staged twice by one entity is still written once.
TEST_F(CadastrosTest, RecordsOfTwoEntitiesWithOneNumberAreTwoRecords) {
    executa(QStringLiteral(
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODIF, TIPOCO, OBJETO, DTASSI, VIGENF, VALCON, MODALI,"
        " PROCLIC) VALUES ('0060/24', '2024', 1, 10, '1', 'Manutenção de veículos', '2024-03-04', "
        "'2024-12-31',"
        " 900, 'Pregão Presencial', '7/24')"));
    executa(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PRODU, CODIF, CONTRATO, UO_AUDESP,"
        " UE_AUDESP) VALUES (2, 60, 1, '2024-03-06', 'OR', 90, 'Manutenção de veículos da frota', 10, "
        "'0060/24',"
        " 10, 1)"));
    DM->Conexao.executeScript(QString::fromUtf8(R"SQL(
INSERT INTO ADP_CAD_HISTORICO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMERO, ANO, UO, UE, NUMEROCONTRATO, ANOCONTRATO, HISTORICO, OPERACAO) VALUES (0, 4, 6294, '03', '2024', '15', '2024', 1, 1, '0012', '2024', 'EMPENHO 15 DA ENTIDADE 4', 'INCLUSAO');
INSERT INTO ADP_CAD_HISTORICO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMERO, ANO, UO, UE, NUMEROCONTRATO, ANOCONTRATO, HISTORICO, OPERACAO) VALUES (0, 4, 6294, '03', '2024', '60', '2024', 1, 1, '0060', '2024', 'EMPENHO 60 DA ENTIDADE 4', 'INCLUSAO');
INSERT INTO ADP_CAD_HISTORICO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMERO, ANO, UO, UE, NUMEROCONTRATO, ANOCONTRATO, HISTORICO, OPERACAO) VALUES (0, 4, 6294, '03', '2024', '60', '2024', 1, 1, '0060', '2024', 'EMPENHO 60 DA ENTIDADE 4', 'INCLUSAO');
INSERT INTO ADP_CAD_CONTRATOINICIAL (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMEROCONTRATO, ANOCONTRATO, TIPOCONTRATACAO, TIPODOCUMENTO, NUMERODOCUMENTO, NUMEROPROCESSOORGAO, OBJETO, DATAASSINATURA, DATATERMINO, VALCON, OPERACAO) VALUES (0, 4, 6294, '03', '2024', '0012', '2024', '1', '01', '11222333000144', '0012/2024', 'CONTRATO 12 DA ENTIDADE 4', '2024-03-01', '2024-12-31', 100.00, 'INCLUSAO');
INSERT INTO ADP_CAD_CONTRATOINICIAL (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMEROCONTRATO, ANOCONTRATO, TIPOCONTRATACAO, TIPODOCUMENTO, NUMERODOCUMENTO, NUMEROPROCESSOORGAO, OBJETO, DATAASSINATURA, DATATERMINO, VALCON, OPERACAO) VALUES (0, 4, 6294, '03', '2024', '0060', '2024', '1', '01', '11222333000144', '0060/2024', 'CONTRATO 60 DA ENTIDADE 4', '2024-03-01', '2024-12-31', 600.00, 'INCLUSAO');
INSERT INTO ADP_CAD_CONVENIOINICIAL (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMEROCONVENIO, ANOCONVENIO, TIPOCONVENIO, ORGAOCONCEDENTE, FONTERECURSO, CODIGOAPLICACAO, TIPODOCUMENTO, NUMERODOCUMENTO, TIPOLEGISLACAO, NUMEROLEGISLACAO, NUMEROPROCESSOORGAO, DATAASSINATURA, DATATERMINIO, OBJETO, VALOR, OPERACAO) VALUES (0, 4, 6294, '03', '2024', '72024', '2024', '1', 'ESTADO', '02', '110000', '01', '11222333000144', '1', '10/2024', '9/2024', '2024-03-10', '2024-12-31', 'CONVENIO DA ENTIDADE 4', 800.00, 'INCLUSAO');
INSERT INTO ADP_CAD_ADCONVENIO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMEROTERMO, ANOEMISSAO, NUMEROCONVENIO, ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA, VALOR, OPERACAO) VALUES (0, 4, 6294, '03', '2024', '01/24', '2024', '72024', '2024', 'ADITIVO DA ENTIDADE 4', '2024-03-15', -10.00, 'INCLUSAO');
INSERT INTO ADP_CAD_ADCONTRATO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, NUMEROTERMO, ANOEMISSAO, NUMEROCONVENIO, ANOCONVENIO, DESCRICAOALTERACAO, DATAASSINATURA, VALOR, OPERACAO) VALUES (0, 4, 6294, '03', '2024', '01/24', '2024', '0012', '2024', 'ADITIVO DA ENTIDADE 4', '2024-03-20', -10.00, 'INCLUSAO');
)SQL"));
    preparaRun(3, true);
    gera();
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
    const QByteArray xml =
        conteudo(QStringLiteral("BALANCETE-CONJUNTO_2024_03_Março_Cadastros-Contabeis_A.XML"));
    const int esperados[] = {4, 2, 4, 2, 2};
    for (std::size_t i = 0; i < std::size(kRegistrosDaEntidade); ++i)
        EXPECT_EQ(xml.count(kRegistrosDaEntidade[i]), esperados[i]) << kRegistrosDaEntidade[i];
    EXPECT_EQ(xml.count("<Historico>EMPENHO 60 DA ENTIDADE 4</Historico>"), 1);
    EXPECT_EQ(xml.count("<Historico>Manutencao de veiculos da frota</Historico>"), 1);
    EXPECT_EQ(xml.count("<Objeto>CONTRATO 60 DA ENTIDADE 4</Objeto>"), 1);
    EXPECT_EQ(xml.count("<Objeto>Manutencao de veiculos</Objeto>"), 1);
    EXPECT_EQ(xml.count("<gen:Numero>0060</gen:Numero>"), 4); // two contracts, two commitments under them
    for (const QString& s : {QStringLiteral("HistoricoEmpenho"), QStringLiteral("ContratoInicial"),
                             QStringLiteral("ConvenioInicial"), QStringLiteral("TermosAditivosConvenio"),
                             QStringLiteral("TermosAditivosContrato")})
        EXPECT_EQ(estado(s), generation::EstadoArquivo::Gerado) << qPrintable(s);
}

// A confirmed cancel writes no file and leaves an earlier file of the same
// name as it was.
TEST_F(CadastrosTest, CancelWritesNoFile) {
    preparaRun(3, false);
    {
        QFile antigo(saida.path() + QLatin1Char('/') + kMarco);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("anterior");
    }
    dm->BtnGerarTag = 1;
    dialogs.answer(DialogAnswer::Yes);
    gera();
    EXPECT_EQ(conteudo(kMarco), QByteArray("anterior"));
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("Cancelar?"));
}

// Month 13 lists no amendment; a resend with nothing marked holds the
// descriptor and an empty list.
TEST_F(CadastrosTest, ClosingMonthAndEmptyResend) {
    executa(QStringLiteral("UPDATE CADCONVADITAMENTO SET DTLAN = '2024-12-31'"));
    executa(QStringLiteral("UPDATE CONTRATOSADITAMENTO SET DTLAN = '2024-12-31'"));
    preparaRun(13, false);
    gera();
    const QByteArray fecho = conteudo(
        QStringLiteral("BALANCETE-ISOLADO_2024_13_13º Encerramento Parcial_Cadastros-Contabeis_A.XML"));
    ASSERT_FALSE(fecho.isEmpty()) << qPrintable(arquivos().join(QLatin1Char('|')));
    EXPECT_FALSE(fecho.contains("<TermosAditivos"));
    preparaRun(3, false);
    gera(QStringLiteral("S"));
    const QByteArray reenvio =
        conteudo(QStringLiteral("BALANCETE-ISOLADO_Reenvio_2024_03_Março_Cadastros-Contabeis_A.XML"));
    EXPECT_TRUE(reenvio.contains("<ListaCadastros/>")) << reenvio.constData();
}

// A staged value that is not a number is an error line naming its row; the
// rest of the file is written.
TEST_F(CadastrosTest, BadStagedValueIsAnErrorLine) {
    DM->Conexao.executeScript(QString::fromUtf8(kPreparadas));
    executa(QStringLiteral("UPDATE ADP_CAD_CONTRATOINICIAL SET ANOCONTRATO = 'XX'"));
    preparaRun(3, true);
    gera();
    ASSERT_EQ(dm->linhasMemo().size(), 1) << qPrintable(memo());
    EXPECT_TRUE(
        dm->linhasMemo()[0].startsWith(QStringLiteral("ERRO: CONTRATO IMPORTADO INVÁLIDO - 0002/XX")));
    EXPECT_EQ(estado(QStringLiteral("ContratoInicial")), generation::EstadoArquivo::DadosIncorretos);
    EXPECT_FALSE(
        conteudo(QStringLiteral("BALANCETE-CONJUNTO_2024_03_Março_Cadastros-Contabeis_A.XML")).isEmpty());
}

// With the run's CARREGA_XML a supplier of a generic kind is a generic
// registration even with a valid CNPJ, which is then its number.
TEST_F(CadastrosTest, GenericKindWithCarregaXml) {
    executa(QStringLiteral("UPDATE DESFOR SET CODTIP = '07' WHERE CODIF = 10"));
    preparaRun(3, false);
    dm->CARREGA_XML = true;
    gera();
    const QByteArray xml = conteudo(kMarco);
    EXPECT_TRUE(
        xml.contains("<InscricaoGenerica Tipo=\"07\">\r\n        <gen:Numero>12345678000199</gen:Numero>"))
        << xml.constData();
    EXPECT_EQ(xml.count("<CredorFornecedorDevedor>"), 2);
}

TEST_F(CadastrosTest, EmptyMonthChangesNothing) {
    preparaRun(3, false);
    dm->ComboMesText.clear();
    gera();
    EXPECT_TRUE(log.linhas.empty());
    EXPECT_TRUE(arquivos().isEmpty());
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("Informe o mês de referência!"));
}

// With the court's texts (CONTATCE 'S') two accounts of one bank account
// are one domicile, written once and not reported as a duplicate.
TEST_F(CadastrosTest, CourtTextsFormWritesAnIdenticalDomicileOnce) {
    executa(QStringLiteral("UPDATE CADCLI SET CONTATCE = 'S'"));
    executa(QStringLiteral("UPDATE DESCON SET CONTA_XML = '12345', DV_CONTA_XML = '6', AGENCIA_XML = '1234',"
                           " DVAGENCIA_XML = '5'"));
    executa(QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTA_XML, DV_CONTA_XML, AGENCIA_XML,"
        " DVAGENCIA_XML, RECUR, BALCO, FONGRUPO, VINGRUPO, VINCODIGO) VALUES ('12345-6B', 1, '001',"
        " '1234-5', '12345', '6', '1234', '5', 'MOVI', '3114002', '1', '220', '003')"));
    executa(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CONTA)"
                           " VALUES (0, 1, '111110100', 4, '2024-03-09', 5, 0, '12345-6B')"));
    preparaRun(3, false);
    gera();
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
    const QByteArray xml = conteudo(kMarco);
    EXPECT_EQ(xml.count("<DomicilioBancario>"), 1) << xml.constData();
    EXPECT_TRUE(
        xml.contains("<CodigoAgencia>01234</CodigoAgencia>\r\n      <DVCodigoAgencia>5</DVCodigoAgencia>"));
    EXPECT_EQ(estado(QStringLiteral("DomicilioBancario")), generation::EstadoArquivo::Gerado);
}

// A January file reads the suppliers' documents in their classified form
// and leaves the family's supplier table exactly as stored.
TEST_F(CadastrosTest, JanuaryLeavesTheSupplierTableAsStored) {
    executa(QStringLiteral("UPDATE DESFOR SET INSMF = '12345678000199' WHERE CODIF = 10"));
    executa(QStringLiteral("UPDATE DESFOR SET INSMF = '123456789-01' WHERE CODIF = 11"));
    executa(QStringLiteral("UPDATE DESFOR SET INSMF = '12345' WHERE CODIF = 12"));
    executa(QStringLiteral("UPDATE CONDIA_TCE SET DATAE = '2024-01-10' WHERE CODIF IN (10, 11, 12)"));
    const auto documentos = [] {
        QStringList r;
        for (int codif : {10, 11, 12, 14})
            r << escalar(QStringLiteral("SELECT INSMF FROM DESFOR WHERE CODIF = ?"), {codif}).toString();
        return r;
    };
    const QStringList antes = documentos();
    preparaRun(1, false);
    gera();
    EXPECT_EQ(documentos(), antes);
    const QByteArray xml =
        conteudo(QStringLiteral("BALANCETE-ISOLADO_2024_01_Janeiro_Cadastros-Contabeis_A.XML"));
    EXPECT_TRUE(xml.contains("<gen:CNPJ Tipo=\"01\">\r\n          <gen:Numero>12345678000199</gen:Numero>"))
        << xml.constData();
    EXPECT_TRUE(xml.contains("<gen:CPF Tipo=\"02\">\r\n          <gen:Numero>12345678901</gen:Numero>"));
    EXPECT_TRUE(
        xml.contains("<gen:IdentificacaoEspecial Tipo=\"03\">\r\n          <gen:Numero>12</gen:Numero>"));
}

// A Cancel inside the row loop of sections 5 to 8 asks, like sections 1 to
// 4: a Yes leaves the loop (the section's own row is not written), the
// check after the section asks again, and a No there lets the file go on.
TEST_F(CadastrosTest, CancelInsideTheLaterSectionsAsksAndStopsTheirLoop) {
    const std::pair<const char*, const char*> secoes[] = {
        {"ConvenioInicial", "<ConvenioInicial>"},
        {"ContratoInicial", "<ContratoInicial>"},
        {"TermosAditivosConvenio", "<TermosAditivosConvenio>"},
        {"TermosAditivosContrato", "<TermosAditivosContrato>"},
    };
    for (const auto& [secao, elemento] : secoes) {
        SCOPED_TRACE(secao);
        dm = std::make_unique<monthly::TdmMensais>();
        log.linhas.clear();
        dm->tela = &log;
        dialogs.clear();
        QFile::remove(saida.path() + QLatin1Char('/') + kMarco);
        // Cancel is pressed once the section's row is in the list, before
        // its first record.
        bool pressionado = false;
        log.aoProcessarEventos = [&, nome = QString::fromLatin1(secao)] {
            if (!pressionado && !log.linhas.empty() && log.linhas.back().descricao == nome) {
                dm->BtnGerarTag = 1;
                pressionado = true;
            }
        };
        dialogs.answer(DialogAnswer::Yes);
        dialogs.answer(DialogAnswer::No);
        preparaRun(3, false);
        gera();
        log.aoProcessarEventos = nullptr;
        EXPECT_TRUE(pressionado);
        EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Cancelar?"), QStringLiteral("Cancelar?")}));
        const QByteArray xml = conteudo(kMarco);
        ASSERT_FALSE(xml.isEmpty());
        EXPECT_FALSE(xml.contains(elemento));
        for (const auto& [outra, outroElemento] : secoes) {
            if (outra != secao) {
                EXPECT_TRUE(xml.contains(outroElemento)) << outroElemento;
            }
        }
    }
}

// A code, a bank account, a supplier, a convênio and a contract are listed
// in the month of their first movement: the month holds one and nothing
// before it does. A code's movements are its entity's diário rows; the
// others' are every entity's (the supplier's, account's and contract's in
// the diário, the contract's also in the commitments, the convênio's in the
// commitments and the revenues).
struct PrimeiroMovimento {
    const char* nome;
    std::vector<std::pair<QDate, int>> movimentos; // date and UG
    bool codigoListado;
    bool outrosListados;
};

void PrintTo(const PrimeiroMovimento& c, std::ostream* os) {
    *os << c.nome;
}

class CadastrosPrimeiroMovimento : public CadastrosTest,
                                   public ::testing::WithParamInterface<PrimeiroMovimento> {};

const char* const kPrimeiroMovimento = R"SQL(
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '030', 'PRIMEIRO MOVIMENTO APLICACAO');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, FONGRUPO, VINGRUPO, VINCODIGO) VALUES ('30303-0', 1, '001', '1234-5', 'PMOV', '3114001', '1', '220', '003');
INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEPCI, UF, CEP) VALUES (30, '03', NULL, 'PRIMEIRO MOVIMENTO FORNECEDOR', 'Rua Nova', '30', 'Centro', 'Santos', 'SP', '11010000');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, VINGRUPO, VINCODIGO, FONGRUPO, LEGISLACAOTIPO, LEGISLACAONUM, PROCESSO, ESPECIF, VALOR, CODIF, CODIF_CONC) VALUES (30, 1, '30/2024', '2024', '2', '2024-01-02', '2025-03-01', '220', '003', '5', '1', '30/2023', '30/2024', 'PRIMEIRO MOVIMENTO CONVENIO', 3000, 11, 10);
INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODIF, TIPOCO, OBJETO, DTASSI, VIGENF, VALCON, MODALI, PROCLIC) VALUES ('0030/24', '2024', 1, 10, '1', 'PRIMEIRO MOVIMENTO CONTRATO', '2024-01-02', '2024-12-31', 3000, 'Pregão Presencial', '30/24');
)SQL";

TEST_P(CadastrosPrimeiroMovimento, ListedInTheMonthOfTheFirstMovementOnly) {
    const PrimeiroMovimento& c = GetParam();
    DM->Conexao.executeScript(QString::fromUtf8(kPrimeiroMovimento));
    int n = 0;
    for (const auto& [dia, ug] : c.movimentos) {
        // The contract's movement alternates between the diário and the
        // commitments, the convênio's between the commitments and the
        // revenues.
        const bool par = n % 2 == 0;
        executa(QStringLiteral(
                    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODIF, CONTA,"
                    " VINGRUPO, VINCODIGO, CONTRATO) VALUES (0, ?, '111110100', 4, ?, 1, 0, 30, '30303-0',"
                    " '220', '030', ?)"),
                {ug, dia, par ? db::Value(QStringLiteral("0030/24")) : db::Value()});
        executa(QStringLiteral(
                    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PRODU, CONTRATO, CONVENIO)"
                    " VALUES (?, ?, 99, ?, 'OR', 1, 'Movimento do teste', ?, ?)"),
                {3000 + n, 3000 + n, dia, par ? db::Value() : db::Value(QStringLiteral("0030/24")),
                 par ? db::Value(30) : db::Value()});
        if (!par)
            executa(QStringLiteral(
                        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONVENIO) VALUES (?, 99, ?, 1, 30)"),
                    {3000 + n, dia});
        ++n;
    }
    preparaRun(3, false);
    gera();
    const QByteArray xml = conteudo(kMarco);
    ASSERT_FALSE(xml.isEmpty()) << qPrintable(memo());
    EXPECT_EQ(xml.contains("<NomeCodigoAplicacao>PRIMEIRO MOVIMENTO APLICACAO</NomeCodigoAplicacao>"),
              c.codigoListado);
    EXPECT_EQ(xml.contains("<NomeContaCorrente>PMOV</NomeContaCorrente>"), c.outrosListados);
    EXPECT_EQ(xml.contains("<Nome>PRIMEIRO MOVIMENTO FORNECEDOR</Nome>"), c.outrosListados);
    EXPECT_EQ(xml.contains("<Objeto>PRIMEIRO MOVIMENTO CONVENIO</Objeto>"), c.outrosListados);
    EXPECT_EQ(xml.contains("<Objeto>PRIMEIRO MOVIMENTO CONTRATO</Objeto>"), c.outrosListados);
}

INSTANTIATE_TEST_SUITE_P(
    Cadastros, CadastrosPrimeiroMovimento,
    ::testing::Values(
        PrimeiroMovimento{"OnlyInTheMonth", {{QDate(2024, 3, 15), 1}}, true, true},
        PrimeiroMovimento{"OnTheMonthsFirstDay", {{QDate(2024, 3, 1), 1}}, true, true},
        PrimeiroMovimento{"OnTheMonthsLastDay", {{QDate(2024, 3, 31), 1}}, true, true},
        PrimeiroMovimento{"AndLater", {{QDate(2024, 3, 10), 1}, {QDate(2024, 4, 2), 1}}, true, true},
        PrimeiroMovimento{
            "AndTheDayBefore", {{QDate(2024, 2, 29), 1}, {QDate(2024, 3, 10), 1}}, false, false},
        PrimeiroMovimento{
            "AndBeforeInTheOtherTable", {{QDate(2024, 3, 10), 1}, {QDate(2024, 1, 2), 1}}, false, false},
        PrimeiroMovimento{
            "AndBeforeByAnotherEntity", {{QDate(2024, 2, 10), 2}, {QDate(2024, 3, 10), 1}}, true, false},
        PrimeiroMovimento{"OnlyBefore", {{QDate(2024, 1, 5), 1}}, false, false},
        PrimeiroMovimento{"OnlyLater", {{QDate(2024, 4, 1), 1}}, false, false},
        PrimeiroMovimento{"Never", {}, false, false}),
    [](const ::testing::TestParamInfo<PrimeiroMovimento>& i) { return std::string(i.param.nome); });

// The month's first movements, and the references to the nameless
// suppliers, are found in one pass over each table that holds them, never
// by a search of those tables for each record: nothing indexes the diário
// by supplier, contract, account or code, nor the commitments, revenues,
// contracts or convênios by supplier or convênio, so such a search reads
// them whole (or a whole month of them) for every record. A sub-select run
// for each row would have a plan line of its own, before the statement's.
TEST_F(CadastrosTest, FirstMovementsAreReadInOnePassOverEachTable) {
    const QStringList nomes{QStringLiteral("AplicacaoMes"),
                            QStringLiteral("DomicilioMes"),
                            QStringLiteral("DomicilioMesContaTce"),
                            QStringLiteral("FornecedorMes"),
                            QStringLiteral("ConvenioMes"),
                            QStringLiteral("ContratoMes"),
                            QStringLiteral("FornecedoresSemNomeConta"),
                            QStringLiteral("FornecedoresSemNomeApaga")};
    db::Transaction tx(DM->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
    int vistos = 0;
    for (const db::CatalogedSql& s : monthly::cadastros::sql::catalogo()) {
        if (!nomes.contains(s.name)) continue;
        const QStringList planos =
            db::Statement(tx, s.text).plan().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(planos.size(), 1) << qPrintable(s.name) << ":\n"
                                    << qPrintable(planos.join(QLatin1Char('\n')));
        ++vistos;
    }
    EXPECT_EQ(vistos, nomes.size());
}

// The month's commitments are read in the order of their key, never sorted
// with their histories (a thousand characters each).
TEST_F(CadastrosTest, CommitmentsAreNotSortedWithTheirHistories) {
    db::Transaction tx(DM->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
    const QString texto = monthly::cadastros::sql::comCondicoes(monthly::cadastros::sql::HistoricoMes,
                                                                QStringLiteral(" AND S.EMPRESA IN (?)"));
    const QStringList planos = db::Statement(tx, texto).plan().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(planos.isEmpty());
    EXPECT_FALSE(planos.last().contains(QLatin1String("SORT"))) << qPrintable(planos.last());
    EXPECT_TRUE(planos.last().contains(QLatin1String("E ORDER PK_DESPES"))) << qPrintable(planos.last());
}

// ---- The organ and unit of a commitment whose codes are NULL ------------------------

// The organs and units of the cases below, beside the demo's (organ 0203,
// code 23, with its unit 020302, code 232): codes left NULL, and a unit
// whose CODLO was stored with a trailing blank.
const char* const kOrgaosUnidades = R"SQL(
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('07', '01', 'SEM CODIGO', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('07', '01', '01', '070101', 'SEM CODIGO', NULL);
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('07', '03', 'OBRAS', 73);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('07', '03', '01', '070301 ', 'OBRAS', 7031);
)SQL";

// A commitment's budget line, and the codes its history carries.
struct OrgaoUnidade {
    const char* nome;
    const char* poder;
    const char* orgao;
    const char* codlo;
    int uo, ue; // written in the file
    bool semOrgao, semUnidade; // shown as not found
};

const OrgaoUnidade kOrgaoUnidade[] = {
    {"DemoOrganAndUnit", "02", "03", "020302", 23, 232, false, false},
    {"CodesLeftNull", "07", "01", "070101", 0, 0, false, false},
    {"UnitStoredWithTrailingBlank", "07", "03", "070301", 73, 7031, false, false},
    {"UnitMissing", "02", "03", "020399", 23, 0, false, true},
    {"NeitherExists", "09", "99", "099999", 0, 0, true, true},
};

// `n` commitments of March with NULL organ and unit codes (keys 100 on,
// numbers 100 on), the i-th on the budget line of case i mod the cases.
void insereEmpenhosSemCodigos(int n) {
    db::Transaction tx(DM->Conexao);
    int ficha = 100;
    for (const OrgaoUnidade& c : kOrgaoUnidade)
        tx.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, BALCO, "
                                  "EXTRA) VALUES (?, 1, ?, ?, '01', ?, '3319030', 'N')"),
                   {ficha++, QString::fromLatin1(c.poder), QString::fromLatin1(c.orgao),
                    QString::fromLatin1(c.codlo)});
    db::Statement st(tx, QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PRODU, "
                                        "CODIF) VALUES (?, ?, ?, '2024-03-10', 'OR', 50, ?, 10)"));
    for (int i = 0; i < n; ++i) {
        st.bindAll({100 + i, 100 + i, 100 + i % int(std::size(kOrgaoUnidade)),
                    QStringLiteral("Empenho sem codigos %1").arg(i)});
        st.execute();
    }
    tx.commit();
}

// The codes a commitment's history carries in the file, by its number.
std::map<int, std::pair<int, int>> codigosDosHistoricos(const QString& xml) {
    static const QRegularExpression historico(
        QStringLiteral("<gen:Numero>(\\d+)</gen:Numero>\\s*<gen:Ano>2024</gen:Ano>\\s*</NumeroEmpenho>\\s*"
                       "<UnidadeOrcamentaria>(-?\\d+)</UnidadeOrcamentaria>\\s*"
                       "<UnidadeExecutora>(-?\\d+)</UnidadeExecutora>"));
    std::map<int, std::pair<int, int>> r;
    for (auto it = historico.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        r[m.captured(1).toInt()] = {m.captured(2).toInt(), m.captured(3).toInt()};
    }
    return r;
}

// What the former statement for each history answered: the code of the
// one row (0 for NULL), or nothing when no row matched.
std::optional<int> respostaAnterior(const char* sql, const QString& chave) {
    db::Transaction tx(DM->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, QString::fromLatin1(sql));
    st.bind(0, chave);
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    return rs.isNull(0) ? 0 : rs.toInt(0);
}

// A history whose organ and unit codes are NULL takes them from the organs
// and units read once: the code by the organ's power and organ and by the
// unit's CODLO, 0 for a code left NULL, and for an organ or unit that does
// not exist the warning and 0; the same codes and warnings the former
// statement for each history gave.
TEST_F(CadastrosTest, HistoriesWithoutCodesTakeTheirOrgansAndUnitsCodes) {
    DM->Conexao.executeScript(QString::fromUtf8(kOrgaosUnidades));
    insereEmpenhosSemCodigos(int(std::size(kOrgaoUnidade)));
    preparaRun(3, false);
    gera();
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
    const QString xml = QString::fromLatin1(conteudo(kMarco));
    const std::map<int, std::pair<int, int>> codigos = codigosDosHistoricos(xml);
    // The fixture's own commitment carries its codes.
    EXPECT_EQ(codigos.at(15), std::pair(10, 1));
    QStringList avisos;
    for (std::size_t i = 0; i < std::size(kOrgaoUnidade); ++i) {
        const OrgaoUnidade& c = kOrgaoUnidade[i];
        SCOPED_TRACE(c.nome);
        const QString uo = QString::fromLatin1(c.poder) + QString::fromLatin1(c.orgao);
        const QString ue = QString::fromLatin1(c.codlo);
        ASSERT_TRUE(codigos.count(100 + int(i))) << qPrintable(xml);
        EXPECT_EQ(codigos.at(100 + int(i)), std::pair(c.uo, c.ue));
        const std::optional<int> orgao =
            respostaAnterior("SELECT CODAUDESP FROM TABORGAO WHERE PODER || ORGAO = ?", uo);
        const std::optional<int> unidade =
            respostaAnterior("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = ?", ue);
        EXPECT_EQ(orgao.value_or(0), c.uo);
        EXPECT_EQ(unidade.value_or(0), c.ue);
        EXPECT_EQ(!orgao, c.semOrgao);
        EXPECT_EQ(!unidade, c.semUnidade);
        if (!orgao)
            avisos << QStringLiteral("UNIDADE ORÇAMENTÁRIA ") + uo +
                          QStringLiteral(" NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!");
        if (!unidade)
            avisos << QStringLiteral("UNIDADE EXECUTORA ") + ue +
                          QStringLiteral(" NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!");
    }
    EXPECT_EQ(dialogs.texts().filter(QStringLiteral("NÃO ENCONTRADA")), avisos);
    for (const DialogRequest& r : dialogs.shown())
        if (r.text.contains(QLatin1String("NÃO ENCONTRADA"))) {
            EXPECT_EQ(r.title, QStringLiteral("Atenção"));
            EXPECT_EQ(r.kind, DialogKind::Warning);
        }
}

// The organs and units are read once for the file, not searched for each
// history: the statements the run prepares do not grow with the
// histories whose codes are NULL.
TEST_F(CadastrosTest, HistoriesWithoutCodesRunNoStatementEach) {
    DM->Conexao.executeScript(QString::fromUtf8(kOrgaosUnidades));
    const auto preparadosNaGeracao = [&](int historicos) {
        executa(QStringLiteral("DELETE FROM DESPES WHERE PKEMP >= 100"));
        executa(QStringLiteral("DELETE FROM DESDIS WHERE FICHA >= 100"));
        insereEmpenhosSemCodigos(historicos);
        dm = std::make_unique<monthly::TdmMensais>();
        dm->tela = &log;
        preparaRun(3, false);
        const long long antes = db::comandosPreparados();
        gera();
        const long long preparados = db::comandosPreparados() - antes;
        EXPECT_EQ(codigosDosHistoricos(QString::fromLatin1(conteudo(kMarco))).size(),
                  std::size_t(historicos) + 1);
        return preparados;
    };
    const long long poucos = preparadosNaGeracao(int(std::size(kOrgaoUnidade)));
    const long long muitos = preparadosNaGeracao(8 * int(std::size(kOrgaoUnidade)));
    EXPECT_EQ(muitos, poucos);
}

// A text the file upper-cases holds what the code page holds: upper-cased
// within ISO-8859-1 (a letter without a capital there stays), then the
// look-alikes, then the cut; the file is written with at most the limit.
struct TextoMaiusculo {
    const char* nome;
    const char* sql; // the fixture's change; %1: the value
    int letras;      // the value: this many "n", then `fim`
    const char* fim; // (UTF-8)
    const char* elemento;
    const char* escrito; // the element's text after as many "N" (UTF-8)
};

void PrintTo(const TextoMaiusculo& t, std::ostream* os) {
    *os << t.nome;
}

class CadastrosTextoMaiusculo : public CadastrosTest, public ::testing::WithParamInterface<TextoMaiusculo> {};

TEST_P(CadastrosTextoMaiusculo, HoldsAtMostItsLimitInTheCodePage) {
    const TextoMaiusculo& t = GetParam();
    const QString valor = QString(t.letras, u'n') + QString::fromUtf8(t.fim);
    DM->Conexao.executeScript(QString::fromUtf8(t.sql).arg(valor));
    preparaRun(3, false);
    gera();
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(memo());
    ASSERT_EQ(arquivos(), QStringList{kMarco});
    const QString xml = QString::fromLatin1(conteudo(kMarco));
    const QString elemento = QString::fromLatin1(t.elemento);
    const QString escrito = u'<' + elemento + u'>' + QString(t.letras, u'N') + QString::fromUtf8(t.escrito) +
                            QStringLiteral("</") + elemento + u'>';
    EXPECT_TRUE(xml.contains(escrito)) << qPrintable(xml);
    static const QRegularExpression nome(QStringLiteral("<Nome>([^<]*)</Nome>"));
    for (auto it = nome.globalMatch(xml); it.hasNext();)
        EXPECT_LE(it.next().captured(1).size(), 100);
    for (const auto& l : log.linhas)
        EXPECT_EQ(l.estado, generation::EstadoArquivo::Gerado) << qPrintable(l.descricao);
}

constexpr const char* kNomeCredor = "UPDATE DESFOR SET NOME = '%1' WHERE CODIF = 10;";
constexpr const char* kDvAgencia =
    "UPDATE CADCLI SET CONTATCE = 'S';"
    "UPDATE DESCON SET CONTA_XML = '12345', DV_CONTA_XML = '6', AGENCIA_XML = '1234', DVAGENCIA_XML = '%1';";

INSTANTIATE_TEST_SUITE_P(
    Cadastros, CadastrosTextoMaiusculo,
    ::testing::Values(TextoMaiusculo{"NomeSharpS", kNomeCredor, 99, "ß", "Nome", "ß"},
                      TextoMaiusculo{"NomeMicro", kNomeCredor, 99, "µ", "Nome", "µ"},
                      TextoMaiusculo{"NomeYDiaeresis", kNomeCredor, 99, "ÿ", "Nome", "ÿ"},
                      TextoMaiusculo{"NomeEuro", kNomeCredor, 99, "€", "Nome", "E"},
                      TextoMaiusculo{"NomeEllipsis", kNomeCredor, 99, "…", "Nome", "."},
                      TextoMaiusculo{"NomeAccents", kNomeCredor, 0, "ação ñ ü", "Nome", "ACAO Ñ U"},
                      TextoMaiusculo{"DvAgenciaSharpS", kDvAgencia, 0, "ß", "DVCodigoAgencia", "ß"},
                      TextoMaiusculo{"DvAgenciaMicro", kDvAgencia, 0, "µ", "DVCodigoAgencia", "µ"},
                      TextoMaiusculo{"DvAgenciaYDiaeresis", kDvAgencia, 0, "ÿ", "DVCodigoAgencia", "ÿ"},
                      TextoMaiusculo{"DvAgenciaLetter", kDvAgencia, 0, "x", "DVCodigoAgencia", "X"}),
    [](const ::testing::TestParamInfo<TextoMaiusculo>& i) { return std::string(i.param.nome); });

} // namespace
} // namespace voxa::test
