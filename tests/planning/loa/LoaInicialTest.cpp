// The initial LOA file: the golden file written from the fixture budget,
// its log rows and memo lines, bad input that still gives the file, and the
// failure path of an LDO year outside the plan.
#include "FixtureLoa.h"
#include "FixturePlanejamento.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "planning/loa/LoaInicial.h"
#include "planning/visualiza/LeitorPlanejamento.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

using test::conteudo;

struct ExecucaoInicial {
    QTemporaryDir dir;
    LogPlanejamentoMemoria log;
    QString caminho;
    QByteArray bytes;
};

void executa(test::TestDatabase& banco, ExecucaoInicial& e) {
    TdmInicial dm(banco.connection());
    e.caminho =
        loa::LOA_INICIAL(test::contextoPlanejamento(Pacote::Inicial, std::nullopt, e.dir.path()), dm, e.log);
    if (!e.caminho.isEmpty()) e.bytes = conteudo(e.caminho);
}

TEST(LoaInicial, ArquivoDeReferenciaELinhasDoLog) {
    auto banco = test::bancoLoa();
    ExecucaoInicial e;
    executa(banco, e);
    EXPECT_EQ(e.caminho, QDir(e.dir.path()).filePath(u"AUDESP_LOA_INICIAL_2017_A.XML"_s));
    ASSERT_FALSE(e.bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(e.bytes));
    EXPECT_TRUE(test::matchesGolden(e.bytes, u"planning/loa_inicial_gerador.xml"_s));

    const struct {
        QString descricao;
        QString regs;
        EstadoLinha estado;
    } linhas[] = {
        {u"Descritor"_s, u"1"_s, EstadoLinha::Gerado},
        {u"Lei: 500/2016"_s, u"1"_s, EstadoLinha::Gerado},
        {u"SumarioLOA"_s, u"1"_s, EstadoLinha::Gerado},
        {u"ProgramaLOA"_s, u"5"_s, EstadoLinha::Problemas},
    };
    ASSERT_EQ(e.log.linhas.size(), std::size(linhas));
    for (size_t i = 0; i < std::size(linhas); ++i) {
        SCOPED_TRACE(linhas[i].descricao.toStdString());
        EXPECT_EQ(e.log.linhas[i].nome, u"AUDESP_LOA_INICIAL_2017_A.XML"_s);
        EXPECT_EQ(e.log.linhas[i].descricao, linhas[i].descricao);
        EXPECT_EQ(e.log.linhas[i].regs, linhas[i].regs);
        EXPECT_EQ(e.log.linhas[i].estado, linhas[i].estado);
    }
    const QString ldo = u" NÃO CADASTRADO NA LDO! ENTRE NO MÓDULO PPA/LDO E CADASTRE NOS PROGRAMAS DO PPA E "
                        u"IMPORTE PARA A LDO!(PROGRAMA "_s;
    const QString semIndicador =
        u"ERRO: Indicador da meta não pode ser vazio! Entre no Módulo PPA/LDO > Menu PPA > 03 - Programas e "
        u"informe!(Programa "_s;
    EXPECT_EQ(e.log.memo,
              (QStringList{
                  u"LOA->PROGRAMA 0002"_s + ldo + u"0002)"_s,
                  u"LOA->PROGRAMA 0020"_s + ldo + u"0020)"_s,
                  semIndicador + u"0020)"_s,
                  u"ERRO: Indicador da meta não pode ser vazio! Entre no Módulo PPA/LDO > Menu PPA > 03 - "
                  u"Programas e informe outro indicador!(Programa 0002)"_s,
                  semIndicador + u"0010)"_s,
                  semIndicador + u"0012)"_s,
                  u"ERRO: Funcional da Ficha: 2 (Empresa: 2, CODLO: 020101, CFPRO: 01.031.0002.2002) não "
                  u"consta na LDO do exercício!!! "_s,
                  u"ERRO: Funcional da Ficha: 3 (Empresa: 1, CODLO: 010201, CFPRO: 12.365.0010.2010) não "
                  u"consta na LDO do exercício!!! "_s,
                  u"ERRO: Funcional da Ficha: 5 (Empresa: 1, CODLO: 010201, CFPRO: 04.122.0020.2020) não "
                  u"consta na LDO do exercício!!! "_s,
              }));
}

// A function code that is not a number, a unit without court code and a
// program missing from the register: each its memo line, the program row
// in the problem state, and the file still written (the program missing
// from the register among the continued ones, its unit written 0).
TEST(LoaInicial, DadosRuinsAindaGravamOArquivo) {
    auto banco = test::bancoLoa(uR"sql(
UPDATE DESORC SET FUNCAO = '1A' WHERE FICHA = 5;
UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = '020101';
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC)
  VALUES (7, 1, '01', '02', '01', '010201', '04', '122', '0030', '2030', '04.122.0030.2030', '3.3.90.39', 10);
)sql"_s);
    ExecucaoInicial e;
    executa(banco, e);
    ASSERT_FALSE(e.bytes.isEmpty());
    EXPECT_TRUE(test::parsesAsXml(e.bytes));
    const auto contem = [&](const QString& linha) { return e.log.memo.contains(linha); };
    EXPECT_TRUE(
        contem(u"ERRO: MÓDULO LOA - FUNÇÃO INVÁLIDA PARA AUDESP ->1A (VÁLIDAS: 1, 2, 3, 4, 5, 6, 7, 8, 9, "
               u"10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 99)!"_s))
        << e.log.memo.join(u'\n').toStdString();
    EXPECT_TRUE(contem(u"Classificação da Unidade Gestora e/ou Unidade Orçamentária não pode ser vazia "
                       u"(Programa 0002)"_s));
    EXPECT_TRUE(contem(u"Tipo do Programa n.º 0030 não encontrado!!!"_s));
    EXPECT_EQ(e.log.linha(u"ProgramaLOA"_s)->estado, EstadoLinha::Problemas);
    const QString xml = QString::fromLatin1(e.bytes);
    EXPECT_TRUE(xml.contains(u"<FuncaoGoverno>1A</FuncaoGoverno>"_s));
    EXPECT_TRUE(xml.contains(u"<gen:UE>0</gen:UE>"_s));
    // The program missing from the register is the last continued one.
    EXPECT_LT(xml.indexOf(u"<CodigoPrograma>0030</CodigoPrograma>"_s),
              xml.indexOf(u"<ProgramaNaoContinuado>"_s));
}

// Each program element carries its own appropriation groups, every one of
// them in the groups' order, as the groups of its code: program 0001's
// three (another action code, another entity's unit), 0002's two, and the
// line without a program under the program element without a code.
TEST(LoaInicial, CadaProgramaLevaSeusGrupos) {
    auto banco = test::bancoLoa(uR"sql(
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC)
  VALUES (7, 1, '01', '02', '01', '010201', '12', '365', '0001', '1002', '12.365.0001.1002', '3.3.90.30', 70);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC)
  VALUES (8, 2, '02', '01', '01', '020101', '12', '361', '0001', '1003', '12.361.0001.1003', '3.3.90.30', 80);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC)
  VALUES (9, 1, '01', '02', '01', '010201', '04', '122', NULL, '2020', '04.122..2020', '3.3.90.39', 90);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC)
  VALUES (10, 2, '02', '01', '01', '020101', '01', '031', '0002', '2003', '01.031.0002.2003', '3.1.90.11', 15);
)sql"_s);
    ExecucaoInicial e;
    executa(banco, e);
    ASSERT_FALSE(e.bytes.isEmpty()) << e.log.memo.join(u'\n').toStdString();

    // The groups of each code, as the list filters them.
    TdmInicial dm(banco.connection());
    const std::vector<loa::DadosAcaoLoa> grupos = loa::RETORNA_DADOSACOESLOA(dm, 3, QDate(2017, 1, 1));
    const auto rotulo = [](const QString& ue, const QString& funcao, const QString& projativ,
                           const QString& valor) {
        return QStringList{ue, funcao, projativ, valor}.join(u' ');
    };
    const auto doCodigo = [&](const QString& codigo) {
        QStringList r;
        for (const loa::DadosAcaoLoa& g : grupos)
            if (g.programa == codigo)
                r << rotulo(QString::number(g.ue.value_or(0)), g.funcao, g.projativ, g.valor1.toString());
        return r;
    };

    using namespace voxa::planning::visualiza;
    const Leitura l = lePlanejamento(e.caminho, DocumentoPlanejamento::LoaInicial);
    ASSERT_FALSE(l.erro) << qPrintable(*l.erro);
    std::map<QString, QStringList> doArquivo;
    for (const QString& tabela : {u"ProgramaContinuadoAnual"_s, u"ProgramaNaoContinuado"_s})
        for (const Registro& p : l.registro.tabela(tabela).registros) {
            const QString codigo = p.valor(u"CodigoPrograma"_s);
            ASSERT_EQ(doArquivo.count(codigo), 0u) << qPrintable(codigo);
            QStringList& acoes = doArquivo[codigo];
            for (const Registro& a : p.tabela(u"AcaoDoProgramaLOA"_s).registros)
                acoes << rotulo(a.valor(u"UE"_s), a.valor(u"FuncaoGoverno"_s), a.valor(u"CodigoAcao"_s),
                                a.valor(u"ValorCustoFinanceiro"_s));
            EXPECT_EQ(acoes, doCodigo(codigo)) << qPrintable(codigo);
        }
    EXPECT_EQ(doArquivo.size(), 6u);
    EXPECT_EQ(doArquivo[u"0001"_s],
              (QStringList{u"20 12 1001 1200.00"_s, u"20 12 1002 70.00"_s, u"21 12 1003 80.00"_s}));
    EXPECT_EQ(doArquivo[u"0002"_s], (QStringList{u"21 01 2002 500.00"_s, u"21 01 2003 15.00"_s}));
    EXPECT_EQ(doArquivo[QString()], QStringList{u"20 04 2020 90.00"_s});
}

// Without a budget law: "Leis/Decretos" in the problem state, its memo line,
// no Legislacao, the rest of the file written.
TEST(LoaInicial, SemLeiOrcamentaria) {
    auto banco = test::bancoLoa(u"DELETE FROM PARAMORC;"_s);
    ExecucaoInicial e;
    executa(banco, e);
    ASSERT_FALSE(e.bytes.isEmpty());
    const LinhaLog* lei = e.log.linha(u"Leis/Decretos"_s);
    ASSERT_TRUE(lei);
    EXPECT_EQ(lei->estado, EstadoLinha::Problemas);
    EXPECT_EQ(e.log.memo.first(), u"ERRO: Lei da LOA não cadastrada!"_s);
    EXPECT_FALSE(e.bytes.contains("<Legislacao"));
    EXPECT_TRUE(e.bytes.contains("<SumarioLOA>"));
}

// An LDO year outside the plan's four years, or no plan law: the failure
// path, the "Descritor" row in the problem state, the warning box, no file.
TEST(LoaInicial, AnoDaLdoForaDoPpa) {
    const struct {
        const char* nome;
        QString extra;
        QString memo;
    } casos[] = {
        {"LDO de 2019 num PPA de 2014", u"UPDATE PPA_CADASTRO SET ANOINI = 2019 WHERE MODULO = 'LDO';"_s,
         u"ERRO: O exercício da LDO (2019) não pertence ao PPA iniciado em 2014!"_s},
        {"sem lei do PPA", u"DELETE FROM PPA_CADASTRO WHERE MODULO = 'PPA';"_s,
         u"ERRO: Lei do PPA não cadastrada!"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoLoa(c.extra);
        ExecucaoInicial e;
        ScriptedDialogs dialogos;
        executa(banco, e);
        EXPECT_TRUE(e.caminho.isEmpty());
        EXPECT_TRUE(QDir(e.dir.path()).entryList(QDir::Files).isEmpty());
        ASSERT_EQ(e.log.linhas.size(), 1u);
        EXPECT_EQ(e.log.linhas[0].descricao, u"Descritor"_s);
        EXPECT_EQ(e.log.linhas[0].estado, EstadoLinha::Problemas);
        EXPECT_EQ(e.log.memo, QStringList{c.memo});
        ASSERT_EQ(dialogos.shown().size(), 1u);
        EXPECT_EQ(dialogos.shown()[0].title, u"Atenção"_s);
        EXPECT_EQ(u"ERRO: "_s + dialogos.shown()[0].text, c.memo);
    }
}

} // namespace
