// The updated PPA file: the golden files of the first and third
// quadrimesters written by the writer from the fixture plan, its log rows
// and memo lines, the law checks, the revenue estimate (signs, deductions,
// the court's code table), and a file ended by a failure while the rest of
// the run goes on.
#include "ComumPpaLdo.h"
#include "GoldenFiles.h"

#include "core/base/Dialogs.h"
#include "planning/ppa/DadosPpa.h"
#include "planning/ppa/PpaAtualizado.h"
#include "planning/ppa/RegrasPpa.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

using test::Escrita;

Escrita escrevePpa(Quadrimestre q, const QString& extra = {}) {
    auto banco = test::bancoPpaLdo(extra);
    QTemporaryDir dir;
    TdmInicial dm(banco.connection());
    Escrita e;
    e.caminho = PPA_ATUAL(test::contextoPlanejamento(Pacote::Atualizado, q, dir.path()), dm, e.log);
    e.bytes = test::conteudo(e.caminho);
    return e;
}

TEST(PpaAtualizado, ArquivosDeReferencia) {
    const struct {
        Quadrimestre q;
        QString arquivo;
        QString golden;
    } casos[] = {
        {Quadrimestre::Primeiro, u"AUDESP_PPA_ATUALIZADO_2017_01QUAD_A.XML"_s,
         u"planning/ppa_atualizado_01quad_gerador.xml"_s},
        {Quadrimestre::Terceiro, u"AUDESP_PPA_ATUALIZADO_2017_03QUAD_A.XML"_s,
         u"planning/ppa_atualizado_03quad_gerador.xml"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        const Escrita e = escrevePpa(c.q);
        EXPECT_TRUE(e.caminho.endsWith(u"/"_s + c.arquivo));
        ASSERT_FALSE(e.bytes.isEmpty());
        EXPECT_TRUE(test::parsesAsXml(e.bytes));
        EXPECT_TRUE(test::matchesGolden(e.bytes, c.golden));
        EXPECT_EQ(e.log.label, c.arquivo);
    }
}

// The five rows and the memo of the first quadrimester: the program of the
// plan without actions has no executing unit, two programs have no
// indicators in force.
TEST(PpaAtualizado, LinhasDoLogEMemo) {
    const Escrita e = escrevePpa(Quadrimestre::Primeiro);
    EXPECT_EQ(test::linhasDoLog(e.log), (QStringList{
                                            u"Descritor | 1 | 1"_s,
                                            u"Legislacao | 2 | 1"_s,
                                            u"Sumario | 4 | 1"_s,
                                            u"ProgramaPPA | 2 | 0"_s,
                                            u"EstimativaReceitaPPA | 4 | 1"_s,
                                        }));
    EXPECT_EQ(
        e.log.memo,
        (QStringList{
            u"MODULO PPA:UNIDADE EXECUTORA NÃO INFORMADA PARA O PROGRAMA:0002-Gestão Legislativa"_s,
            u"ERRO: Não foi encontrado nenhum indicador para o Programa n.º 0002! Entre no módulo PPA/LDO no "
            u"menu PPA > 03 - Programas e informe!"_s,
        }));
}

// The summary's four values and the actions of one functional key.
TEST(PpaAtualizado, SumarioEAcoesDeUmaChaveFuncional) {
    const Escrita e = escrevePpa(Quadrimestre::Terceiro);
    // Revenue: codes 2 (4600.10), 68 (50.55) and 70 (286.00); 59 is a deduction.
    EXPECT_TRUE(e.bytes.contains("<PrevisaoTotalReceitas>4936.65</PrevisaoTotalReceitas>"))
        << e.bytes.constData();
    // Actions 1 and 6 (one key): 1000 + 100.50 + 10 + 1000 + 5 in the first year.
    EXPECT_TRUE(e.bytes.contains("<ValorCustoFinanceiro>2115.50</ValorCustoFinanceiro>"));
    // The goals of action 1 (the lower code with goals) and its own alteration.
    EXPECT_TRUE(e.bytes.contains("<QuantidadeMetaFisica>12</QuantidadeMetaFisica>"));
    EXPECT_FALSE(e.bytes.contains("<QuantidadeMetaFisica>5.5</QuantidadeMetaFisica>"));
}

// The law checks: without number, without date, no plan law.
TEST(PpaAtualizado, LeisSemNumeroSemDataOuSemLeiDoPpa) {
    const struct {
        const char* nome;
        QString extra;
        QStringList memo;
        QString numero;
        int linha;
    } casos[] = {
        {"sem numero",
         u"UPDATE PPA_CADASTRO SET LEI = NULL WHERE CODLEI = 3;"_s,
         {u"ERRO: O Numero da Lei de PPA não foi informada! Entre no módulo PPA/LDO no menu PPA > 02 - Lei "
          u"do PPA "
          u"e informe!"_s},
         u"<aux:Numero>0/2017</aux:Numero>"_s,
         1},
        {"sem data",
         u"UPDATE PPA_CADASTRO SET DTLEI = NULL WHERE CODLEI = 3;"_s,
         {u"ERRO: Data da Lei 310 não informada!"_s},
         u"<aux:Numero>310/1899</aux:Numero>"_s,
         1},
        {"sem lei do PPA",
         u"DELETE FROM PPA_CADASTRO WHERE CODLEI = 1;"_s,
         {u"ERRO: A Lei do PPA não foi cadastrada! Entre no módulo PPA/LDO no menu PPA > 02 - Lei do PPA e "
          u"informe!"_s},
         u"<gen:AnoInicioPPA></gen:AnoInicioPPA>"_s,
         0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Escrita e = escrevePpa(Quadrimestre::Primeiro,
                                     u"UPDATE PPA_PROGRAMA SET PPA = 'N' WHERE CODPROG = 2;"_s + c.extra);
        ASSERT_FALSE(e.bytes.isEmpty());
        EXPECT_EQ(e.log.memo, c.memo);
        EXPECT_EQ(e.log.linhas.at(c.linha).estado, EstadoLinha::Problemas);
        EXPECT_TRUE(e.bytes.contains(c.numero.toUtf8()) ||
                    (c.linha == 0 && e.bytes.contains("<gen:AnoInicioPPA/>")))
            << e.bytes.constData();
    }
}

// A negative estimate is written without its sign, subtracted from the
// total, with a memo line and the problem state; code 59 is the deduction
// "17000000", codes 68 and 70 are both "72000000"; rows by code.
TEST(PpaAtualizado, EstimativaDeReceita) {
    const Escrita e =
        escrevePpa(Quadrimestre::Primeiro, u"UPDATE PPA_RECEITA SET ANO2 = -50 WHERE CODIGO = '70';"_s);
    EXPECT_TRUE(e.bytes.contains("<ValorAno2>50.00</ValorAno2>"));
    EXPECT_TRUE(e.bytes.contains("<PrevisaoTotalReceitas>4815.65</PrevisaoTotalReceitas>"));
    EXPECT_EQ(e.log.linha(u"EstimativaReceitaPPA"_s)->estado, EstadoLinha::Problemas);
    EXPECT_TRUE(e.log.memo.contains(u"ERRO: A estimativa da receita 70 (72000000) do ano 2 do PPA é negativa "
                                    u"(-50.00) e foi gerada sem o sinal! Entre no módulo PPA/LDO e corrija a "
                                    u"estimativa!"_s));
    const QByteArray b = e.bytes;
    const qsizetype i2 = b.indexOf("<Codigo>11000000</Codigo>");
    const qsizetype i59 = b.indexOf("<Codigo>17000000</Codigo>");
    const qsizetype i68 = b.indexOf("<Codigo>72000000</Codigo>");
    const qsizetype i70 = b.indexOf("<Codigo>72000000</Codigo>", i68 + 1);
    EXPECT_TRUE(i2 >= 0 && i2 < i59 && i59 < i68 && i68 < i70) << b.constData();
    EXPECT_EQ(b.count("<ReceitaDeducao>2</ReceitaDeducao>"), 1);
    EXPECT_EQ(b.count("<EstimativasReceitasPPA>") + b.count("<EstimativaReceitasPPA>"), 4);

    // The table as data: 28 codes, 59 the only deduction.
    EXPECT_EQ(tabelaReceitasTribunal().size(), 28u);
    EXPECT_TRUE(codigoReceitaTribunal(59)->deducao);
    EXPECT_STREQ(codigoReceitaTribunal(68)->codigo, "72000000");
    EXPECT_STREQ(codigoReceitaTribunal(70)->codigo, "72000000");
    EXPECT_FALSE(codigoReceitaTribunal(99));
}

// The goals of a functional key: the lowest record with a non-zero goal,
// else the lowest with all four zero, else none (goals 0, no alteration).
TEST(PpaAtualizado, MetasDeUmaChaveFuncional) {
    const auto reg = [](int codacao, std::array<std::optional<Money>, 4> metas) {
        return RegistroAcao{.ug = 1,
                            .uo = 2,
                            .ue = 3,
                            .programa = u"0001"_s,
                            .projativ = u"1001"_s,
                            .codacao = codacao,
                            .valores = {Money::fromUnits(1)},
                            .metas = metas};
    };
    const Money z, um = Money::fromUnits(1), dois = Money::fromUnits(2);
    const struct {
        const char* nome;
        std::vector<RegistroAcao> registros;
        std::optional<int> codigoMeta;
        Money meta1;
    } casos[] = {
        {"menor com meta",
         {reg(7, {z, z, z, z}), reg(8, {dois, z, z, z}), reg(9, {um, z, z, z})},
         8,
         dois + um},
        {"todas zero", {reg(8, {z, z, z, z}), reg(7, {z, z, z, z})}, 7, um},
        {"sem metas", {reg(7, {std::nullopt, z, z, z})}, std::nullopt, z},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // An alteration of the goal record adds 1 to the first goal.
        std::vector<RegistroAcao> alteracoes;
        if (c.codigoMeta) alteracoes.push_back(reg(*c.codigoMeta, {um, z, z, z}));
        alteracoes.push_back(reg(99, {um, um, um, um}));
        const auto linhas = agrupaAcoes(c.registros, alteracoes);
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].funcional, u"1.2.3.0001.1001"_s);
        EXPECT_EQ(linhas[0].codacaoMeta, c.codigoMeta);
        EXPECT_EQ(linhas[0].metas[0], c.meta1);
        EXPECT_EQ(linhas[0].valores[0],
                  Money::fromUnits(static_cast<int>(c.registros.size() + alteracoes.size())));
    }
}

// A log whose progress fails once the revenue rows are being written.
class LogQueFalha : public LogPlanejamentoMemoria {
public:
    void progresso(int p, int t) override {
        LogPlanejamentoMemoria::progresso(p, t);
        if (p > 0 && !linhas.empty() && linhas.back().descricao == u"EstimativaReceitaPPA")
            throw std::runtime_error("falha ao gravar a receita");
    }
};

// A failure ends the PPA file (the row added last in state 0, "ERRO: " and
// the message, the box "Atenção", no file) and the LDO file of the same run
// is written: while the revenue rows are written, and in a query of the
// summary (the "Legislacao" row is the last one added then).
TEST(PpaAtualizado, FalhaEncerraOArquivoEAExecucaoContinua) {
    const struct {
        const char* nome;
        QString extra;
        bool logFalha;
        QStringList linhas;
        QString mensagem; // the start of the memo line
    } casos[] = {
        {"na receita",
         {},
         true,
         {u"Descritor | 1 | 1"_s, u"Legislacao | 5 | 1"_s, u"Sumario | 4 | 1"_s, u"ProgramaPPA | 4 | 0"_s,
          u"EstimativaReceitaPPA | 4 | 0"_s},
         u"ERRO: falha ao gravar a receita"_s},
        {"no sumario",
         u"DROP TABLE PPA_CADREC;"_s,
         false,
         {u"Descritor | 1 | 1"_s, u"Legislacao | 5 | 0"_s},
         u"ERRO: "_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoPpaLdo(c.extra);
        test::PastasDaExecucao pastas;
        TdmInicial dm(banco.connection());
        ScriptedDialogs dialogos;
        std::unique_ptr<LogPlanejamentoMemoria> log =
            c.logFalha ? std::make_unique<LogQueFalha>() : std::make_unique<LogPlanejamentoMemoria>();
        EscolhasPlanejamento e{.pacote = Pacote::Atualizado, .quadrimestre = Quadrimestre::Terceiro};
        e.marcados[ItemPpa] = e.marcados[ItemLdo] = true;
        EXPECT_EQ(executaPlanejamento(e, pastas.ambiente(banco.connection()), dm, *log),
                  FimExecucao::ComErros);
        QStringList ppa;
        for (const LinhaLog& l : log->linhas)
            if (l.nome.startsWith(u"AUDESP_PPA"_s))
                ppa << l.descricao + u" | "_s + l.regs + u" | "_s +
                           QString::number(static_cast<int>(l.estado));
        EXPECT_EQ(ppa.join(u'\n').toStdString(), c.linhas.join(u'\n').toStdString());
        const auto erro = std::find_if(log->memo.begin(), log->memo.end(), [](const QString& m) {
            return m.startsWith(u"ERRO: "_s) && !m.contains(u"Lei"_s) && !m.contains(u"indicador"_s);
        });
        ASSERT_NE(erro, log->memo.end());
        EXPECT_TRUE(erro->startsWith(c.mensagem)) << erro->toStdString();
        ASSERT_FALSE(dialogos.shown().empty());
        EXPECT_EQ(dialogos.shown().front().title, u"Atenção"_s);
        EXPECT_EQ(u"ERRO: "_s + dialogos.shown().front().text, *erro);
        const QStringList arquivos = QDir(pastas.saida()).entryList(QDir::Files);
        EXPECT_EQ(arquivos.join(u'|').toStdString(), "AUDESP_LDO_ATUALIZADO_2017_03QUAD_A.XML");
    }
}

// The number of a law as the files write it.
TEST(PpaAtualizado, NumeroDaLei) {
    const QString sem = u"sem número"_s;
    const struct {
        const char* nome;
        QString lei;
        QDate data;
        bool soNumeros;
        QString texto;
        QStringList memo;
        bool problema;
    } casos[] = {
        {"completa", u"123"_s, QDate(2016, 5, 1), false, u"123/2016"_s, {}, false},
        {"sem numero", QString(), QDate(2016, 5, 1), false, u"0/2017"_s, {sem}, true},
        {"sem data",
         u"123"_s,
         QDate(),
         false,
         u"123/1899"_s,
         {u"ERRO: Data da Lei 123 não informada!"_s},
         true},
        {"letras no PPA", u"123-A"_s, QDate(2016, 5, 1), false, u"123-A/2016"_s, {}, false},
        {"letras na LDO",
         u"123-A"_s,
         QDate(2016, 5, 1),
         true,
         u"123/2016"_s,
         {u"ERRO: O Número da Lei 123-A contém caracteres que não são números; foi gerado 123!"_s},
         true},
        {"so letras", u"A"_s, QDate(2016, 5, 1), true, u"0/2017"_s, {sem}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const NumeroLei n = numeroLei({.lei = c.lei, .dtlei = c.data}, 2017, sem, c.soNumeros);
        EXPECT_EQ(n.texto, c.texto);
        EXPECT_EQ(n.memo, c.memo);
        EXPECT_EQ(n.problema, c.problema);
    }
}

} // namespace
