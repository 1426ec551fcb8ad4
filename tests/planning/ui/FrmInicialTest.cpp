// The planning window offscreen on the fixture plan, with its dialogs
// answered in advance: the package change, each pre-check refusal with its
// message (nothing written, the log as before), the end block after success,
// after memo lines and after a cancel, the items whose files this version
// does not write, a save that fails, and the error report as a PDF.
#include "EsperaExecucao.h"
#include "FixturePlanejamento.h"
#include "RetencaoNoPonto.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "generation/ui/RelatorioErros.h"
#include "planning/ui/FrmInicial.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;

namespace {

const QString kSucesso = u"Arquivos gerados com sucesso!"_s;
const QString kComErros = u"Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"_s;
const QString kSiafi = u"SAO PAULO                    3504"_s; // the name padded to 29, then the code

class JanelaPlanejamento : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }

    ui::Tfrminicial* abre(const QString& extra = {}) {
        banco = std::make_unique<test::TestDatabase>(
            test::bancoPlanejamento(u"INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO) "
                                    u"VALUES (1, 1, '01', '02', '01', "
                                    u"'010201');"_s +
                                    extra));
        ui::OpcoesInicial o;
        o.conexao = &banco->connection();
        o.caminho = [this](const QString& secao, const QString& chave) -> QString {
            if (secao != u"12.345.678/0001-90") return {};
            if (chave == u"DIR2017") return dir;
            if (chave == u"SIAFI_CODIGO") return siafi;
            return {};
        };
        o.executavelPpa = [this] { return executavel; };
        o.pastaPrograma = pasta.path();
        o.hoje = [] { return QDate(2017, 9, 5); };
        o.pastaDados = [this] { return pasta.path(); };
        o.mostraRelatorio = [this](generation::ui::RelatorioErros& r) {
            linhasRelatorio = r.linhas();
            pdfGravado = r.salvaPdf(QDir(pasta.path()).filePath(u"erros.pdf"_s));
        };
        o.visualizador = [this](QWidget* dono) {
            abertas << u"visualizador"_s + (dono == janela.get() ? u"!"_s : QString());
        };
        o.reenvio = [this](QWidget* dono) {
            abertas << u"reenvio"_s + (dono == janela.get() ? u"!"_s : QString());
        };
        janela = std::make_unique<ui::Tfrminicial>(o);
        return janela.get();
    }

    template <class W> W* controle(const char* nome) const {
        W* w = janela->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QListWidget* lista() const { return controle<QListWidget>("RzCheckList1"); }
    void pacote(int indice) { controle<QComboBox>("COMBOTIPO")->setCurrentIndex(indice); }
    void quadrimestre(int indice) { controle<QComboBox>("RzMes")->setCurrentIndex(indice); }
    void marca(int item) { lista()->item(item)->setCheckState(Qt::Checked); }
    // "&Gerar Arquivos", then the end of the run it started.
    void gerar() {
        controle<QPushButton>("btngerar")->click();
        EXPECT_TRUE(voxa::test::esperaFimDasExecucoes()) << "the run did not end";
    }
    QString memo() const { return controle<QPlainTextEdit>("Memo1")->toPlainText(); }
    QStringList arquivos() const {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QStringList linhasLog() const {
        QStringList r;
        auto* l = controle<QTreeWidget>("lstArqs");
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            r << l->topLevelItem(i)->text(0) + u" "_s + l->topLevelItem(i)->text(1) + u" "_s +
                     l->topLevelItem(i)->text(2) + u" "_s +
                     QString::number(l->topLevelItem(i)->data(0, Qt::UserRole).toInt());
        return r;
    }

    QTemporaryDir pasta;
    QString dir = pasta.path() + u"/"_s;
    QString siafi = kSiafi;
    QString executavel; // the PPA/LDO module's file name, in the program's folder
    std::unique_ptr<test::TestDatabase> banco;
    std::unique_ptr<ui::Tfrminicial> janela;
    ScriptedDialogs dialogos;
    QStringList linhasRelatorio;
    QStringList abertas; // the modal windows opened, "!" when owned by the window
    bool pdfGravado = false;
};

TEST_F(JanelaPlanejamento, TrocaDePacote) {
    abre();
    EXPECT_EQ(janela->windowTitle(), u"Gerar Arquivos XML - Planejamento"_s);
    EXPECT_EQ(controle<QComboBox>("COMBOTIPO")->currentIndex(), -1);
    // A tick before the package: the warning, and the tick stays.
    marca(ItemCadastros);
    EXPECT_EQ(dialogos.texts(), QStringList{u"Especifique primeiramente o tipo de pacote!"_s});
    EXPECT_EQ(lista()->item(ItemCadastros)->checkState(), Qt::Checked);

    // The viewer and the resend marking, modal windows of this one.
    controle<QPushButton>("RzBitBtn1")->click();
    controle<QPushButton>("RzBitBtn3")->click();
    EXPECT_EQ(abertas, (QStringList{u"visualizador!"_s, u"reenvio!"_s}));

    pacote(0);
    EXPECT_EQ(lista()->item(ItemCadastros)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(lista()->item(ItemPpa)->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_EQ(lista()->item(ItemPpa)->text(), u"PPA (Arquivo Inicial não é necessário para 2017)"_s);
    EXPECT_TRUE(controle<QFrame>("panel_mes")->isHidden());
    marca(ItemReenvio);
    EXPECT_FALSE(controle<QFrame>("PREENVIO")->isHidden());

    pacote(1);
    EXPECT_TRUE(lista()->item(ItemPpa)->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_EQ(lista()->item(ItemPpa)->text(), u"PPA"_s);
    EXPECT_FALSE(controle<QFrame>("panel_mes")->isHidden());
    EXPECT_TRUE(controle<QFrame>("PREENVIO")->isHidden());
    EXPECT_EQ(dialogos.texts().size(), 1);

    // While a run goes on the window stays and only "Cancela&r" works.
    janela->emExecucao(true);
    EXPECT_FALSE(janela->close());
    EXPECT_FALSE(controle<QComboBox>("COMBOTIPO")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>("BtnCancelar")->isHidden());
    janela->emExecucao(false);
    EXPECT_TRUE(janela->close());
}

// Every refusal: its message letter for letter, nothing written, the log of
// the previous run kept.
TEST_F(JanelaPlanejamento, PreChecagensRecusamSemGravar) {
    const struct {
        const char* nome;
        QString extra;
        int pacote;       // -1 none
        int quadrimestre; // -1 none
        std::vector<int> itens;
        QString siafi;
        bool semPasta;
        bool pastaInexistente;
        QString mensagem;
    } casos[] = {
        {"sem pacote",
         {},
         -1,
         -1,
         {ItemCadastros},
         kSiafi,
         false,
         false,
         u"Especifique primeiramente o tipo de pacote!"_s},
        {"nenhum item",
         {},
         0,
         -1,
         {},
         kSiafi,
         false,
         false,
         u"Marque abaixo da palavra \"PLANEJAMENTO\" os arquivos que deseja criar!"_s},
        {"entidade com codigo 0",
         u"UPDATE TABEMPRESA SET CODAUDESP = 0 WHERE EMPRESA = 1;"_s,
         0,
         -1,
         {ItemCadastros},
         kSiafi,
         false,
         false,
         u"Existem empresas sem especificação do codigo Audesp fornecido pelo TCE. Entre na opção "
         u"\"Configurações "
         u"Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!"_s},
        {"orgao sem codigo",
         u"UPDATE TABORGAO SET CODAUDESP = NULL;"_s,
         0,
         -1,
         {ItemCadastros},
         kSiafi,
         false,
         false,
         u"Existem Unidades Orçamentárias sem especificação do codigo audesp fornecido pelo TCE. Entre na "
         u"opção "
         u"\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das Unidades Orçamentárias "
         u"existentes!"_s},
        {"unidade com codigo 0",
         u"UPDATE TABUNIDADE SET CODAUDESP = 0;"_s,
         0,
         -1,
         {ItemCadastros},
         kSiafi,
         false,
         false,
         u"Existem Unidades Executoras sem especificação do codigo audesp fornecido pelo TCE. Entre na opção "
         u"\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das Unidades Executoras existentes!"_s},
        {"sem entidade contabil",
         u"UPDATE CADCLI SET EMPRESA = NULL;"_s,
         0,
         -1,
         {ItemCadastros},
         kSiafi,
         false,
         false,
         u"A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" "
         u"\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle contábil!"_s},
        {"SIAFI curto",
         {},
         0,
         -1,
         {ItemCadastros},
         u"SAO PAULO 3504"_s,
         false,
         false,
         u"O código SIAFI do municipio não foi informado! Entre em \"Configurações Iniciais\" e informe!"_s},
        {"sem pasta",
         {},
         0,
         -1,
         {ItemCadastros},
         kSiafi,
         true,
         false,
         u"O diretório onde serão salvos os arquivos XML não foi especificado! Entre em \"configurações "
         u"Iniciais\" e "
         u"especifique!"_s},
        {"pasta inexistente", {}, 0, -1, {ItemCadastros}, kSiafi, false, true, QString()},
        {"atualizado sem quadrimestre",
         {},
         1,
         -1,
         {ItemCadastros, ItemPpa},
         kSiafi,
         false,
         false,
         u"Informe o Quadrimestre de referência!"_s},
        {"LDO sem o modulo PPA/LDO",
         {},
         0,
         -1,
         {ItemCadastros, ItemLdo},
         kSiafi,
         false,
         false,
         u"Geração do Arquivo XML não Permitida!!!\nEfetue a Atualização do Módulo PPA/LDO!!!"_s},
        {"LDO sem a conversao dos programas",
         u"INSERT INTO PPAPROG (CODIGO) VALUES (1); DELETE FROM PPA_PROGRAMA;"_s,
         0,
         -1,
         {ItemCadastros, ItemLdo},
         kSiafi,
         false,
         false,
         u"Geração do Arquivo XML não Permitida!!!\nEntre no Módulo PPA\\LDO e efetue a Conversão dos Dados!!!"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(c.extra);
        siafi = c.siafi;
        // The module is there for the conversion check only.
        executavel = c.extra.contains(u"PPAPROG"_s) ? u"PPALDO.EXE"_s : QString();
        if (!executavel.isEmpty()) {
            QFile modulo(QDir(pasta.path()).filePath(executavel));
            ASSERT_TRUE(modulo.open(QIODevice::WriteOnly));
        }
        dir = c.semPasta           ? QString()
              : c.pastaInexistente ? pasta.path() + u"/nao-existe/"_s
                                   : pasta.path() + u"/"_s;
        // The log of an earlier run.
        janela->alteraLabel(u"ANTERIOR.XML"_s);
        janela->insere(u"Descritor"_s);
        janela->adicionaLinhaMemo(u"linha anterior"_s);
        pacote(c.pacote);
        quadrimestre(c.quadrimestre);
        for (int item : c.itens)
            marca(item);
        dialogos.clear();
        gerar();
        const QString esperada =
            c.pastaInexistente ? u"O diretório "_s + dir + u" onde serão salvos os arquivos XML não existe!"_s
                               : c.mensagem;
        EXPECT_EQ(dialogos.texts(), QStringList{esperada});
        EXPECT_EQ(janela->ultimoFim(), FimExecucao::Recusada);
        EXPECT_EQ(memo(), u"linha anterior"_s);
        EXPECT_EQ(linhasLog(), QStringList{u"ANTERIOR.XML 0 Descritor 3"_s});
        EXPECT_TRUE(QDir(pasta.path()).entryList({u"*.XML"_s}, QDir::Files).isEmpty());
        EXPECT_FALSE(controle<QPushButton>("btngerar")->isHidden());
    }
}

TEST_F(JanelaPlanejamento, FimComSucessoComErrosECancelado) {
    // Success: the initial cadastre has nothing to report.
    abre();
    pacote(0);
    marca(ItemCadastros);
    gerar();
    EXPECT_EQ(dialogos.texts(), QStringList{kSucesso});
    EXPECT_EQ(arquivos(), QStringList{u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2017.XML"_s});
    EXPECT_EQ(linhasLog(),
              (QStringList{u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2017.XML 1 Descritor 1"_s,
                           u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2017.XML 2 Leis/Decretos 1"_s}));

    // Memo lines: the second quadrimester's cadastre and the resend, in that
    // order; the errors tab is shown.
    dialogos.clear();
    pacote(1);
    quadrimestre(1);
    marca(ItemReenvio);
    marca(ItemCadastros);
    gerar();
    EXPECT_EQ(dialogos.texts(), QStringList{kComErros});
    EXPECT_TRUE(memo().startsWith(u"Classificação do Programa nº 0010 não informado!!!"_s));
    EXPECT_EQ(controle<QTabWidget>("RzPageControl1")->currentIndex(), 1);
    EXPECT_TRUE(linhasLog().first().startsWith(u"AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML"_s));
    EXPECT_TRUE(linhasLog().last().startsWith(u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s));
    EXPECT_TRUE(arquivos().contains(u"AUDESP_CADASTRO_PLANEJAMENTO_02QUAD.XML"_s));

    // "Imprimir Erros": the memo's lines in a PDF.
    controle<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(linhasRelatorio, memo().split(u'\n'));
    EXPECT_TRUE(pdfGravado);
    QFile pdf(QDir(pasta.path()).filePath(u"erros.pdf"_s));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));

    // A cancel: no file of the cancelled cadastre.
    dialogos.clear();
    QFile::remove(QDir(dir).filePath(u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s));
    pacote(0);
    marca(ItemReenvio);
    // Once the run goes on (the package's choice reads the exercise first).
    QTimer::singleShot(0, janela.get(), [this] { janela->BtnCancelarClick(); });
    gerar();
    EXPECT_EQ(dialogos.texts(), QStringList{u"Operação Cancelada pelo Usuário!"_s});
    EXPECT_FALSE(arquivos().contains(u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s));
    EXPECT_FALSE(janela->cancelamentoPedido());
    EXPECT_FALSE(controle<QPushButton>("btngerar")->isHidden());
    EXPECT_TRUE(controle<QPushButton>("BtnCancelar")->isHidden());
}

// A run stopped once it had recorded part of its work: the fixture's goal 2
// gets its court code as the initial cadastre begins, whose file is then put
// in place; the resend follows, with its own commit of the codes still
// missing. The worker is held where the gesture meets it: right after the
// cadastre's file went in place, or as the resend's commit goes out (a
// commit sent is not stopped by a cancel: the run stops at its next call).
// A cancel's box says the cancel and what stands: the codes and the file in
// place, which is there, and that the resend's file, not there, was not
// generated. "Abandonar" at that commit says that only the codes missing
// then may be in doubt, beside the codes and the file that stand. No row is
// left "Arquivo sendo Preenchido".
TEST_F(JanelaPlanejamento, FimDepoisDeGravarDizOQueFicou) {
    const QString cadastro = u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2017.XML"_s;
    const QString reenvio = u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s;
    const QString ficou =
        u"O que ela já tinha gravado continua gravado: os códigos do TCE dos indicadores das "
        u"metas."_s;
    const QString colocado =
        u"\nAntes disso, o arquivo "_s + cadastro + u" foi gerado e colocado na pasta."_s;
    const QString cancelada = u"Operação Cancelada pelo Usuário!\n"_s + ficou + colocado +
                              u" Os demais arquivos marcados não foram gerados."_s;
    struct Caso {
        const char* nome;
        const char* ponto;
        int vez;
        bool abandona;
        QString caixa;
    };
    const Caso casos[] = {
        {"cancelled after the cadastre's file", "arquivo-renomeado", 1, false, cancelada},
        {"cancelled at the resend's commit of the codes", "confirmando", 2, false, cancelada},
        {"given up at the resend's commit of the codes", "confirmando", 2, true,
         ui::Tfrminicial::kMensagemAbandonadaNosCodigosQueFaltavam + u' ' + ficou + colocado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre();
        pacote(0);
        marca(ItemCadastros);
        marca(ItemReenvio);
        dialogos.clear();
        {
            test::RetencaoNoPonto retencao(c.ponto, nullptr, c.vez);
            retencao.arma();
            controle<QPushButton>("btngerar")->click();
            db::Execucao* run = janela->execucao();
            ASSERT_TRUE(retencao.esperaDetido([&] { return run->emAndamento(); }, test::prazoDoTeste(60000)))
                << dialogos.texts().join(u'|').toStdString();
            if (c.abandona)
                run->abandona();
            else
                controle<QPushButton>("BtnCancelar")->click();
        }
        ASSERT_TRUE(test::esperaFimDasExecucoes(test::prazoDoTeste(60000)));
        EXPECT_EQ(janela->ultimoFim(), c.abandona ? FimExecucao::Falha : FimExecucao::Cancelada);
        EXPECT_EQ(dialogos.texts().join(u'|').toStdString(), c.caixa.toStdString());
        EXPECT_TRUE(arquivos().contains(cadastro));
        EXPECT_FALSE(arquivos().contains(reenvio));
        for (const QString& linha : linhasLog())
            EXPECT_FALSE(linha.endsWith(u" "_s + QString::number(static_cast<int>(EstadoLinha::Preenchendo))))
                << linha.toStdString();
        EXPECT_FALSE(controle<QPushButton>("btngerar")->isHidden());
        QFile::remove(QDir(dir).filePath(cadastro));
    }
}

// The initial package's cadastre, resend, LDO and LOA, the run stopped
// while the LDO's first sections are written, once the two cadastre files
// were put in place: its Descritor already shows generated when the worker
// is held as its next section is added. A cancel, or the run given up
// there: no LDO file reaches the folder, and none of its rows says it was
// generated; the rows of the two files in place still do.
TEST_F(JanelaPlanejamento, FimNaLdoNaoDizGeradoOQueNaoFicou) {
    const QStringList colocados = {u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2017.XML"_s,
                                   u"AUDESP_CADASTRO_PLANEJAMENTO_REENVIO.XML"_s};
    const QString ldo = u"AUDESP_LDO_INICIAL_2017_A.XML"_s;
    for (const bool abandona : {false, true}) {
        SCOPED_TRACE(abandona ? "given up" : "cancelled");
        abre();
        executavel = u"PPALDO.EXE"_s;
        {
            QFile modulo(QDir(pasta.path()).filePath(executavel));
            ASSERT_TRUE(modulo.open(QIODevice::WriteOnly));
        }
        pacote(0);
        for (const int item : {ItemCadastros, ItemReenvio, ItemLdo, ItemLoa})
            marca(item);
        dialogos.clear();
        {
            // The LDO's second section, once the second file went in place.
            test::RetencaoNoPonto retencao("secao-do-planejamento", nullptr, 2);
            auto colocadosAntes = std::make_shared<std::atomic<int>>(0);
            retencao.observa([&retencao, colocadosAntes](const char* nome, bool doTeste) {
                if (!doTeste && std::strcmp(nome, "arquivo-renomeado") == 0 && ++*colocadosAntes == 2)
                    retencao.arma();
            });
            controle<QPushButton>("btngerar")->click();
            db::Execucao* run = janela->execucao();
            ASSERT_TRUE(retencao.esperaDetido([&] { return run->emAndamento(); }, test::prazoDoTeste(60000)))
                << dialogos.texts().join(u'|').toStdString();
            if (abandona)
                run->abandona();
            else
                controle<QPushButton>("BtnCancelar")->click();
        }
        ASSERT_TRUE(test::esperaFimDasExecucoes(test::prazoDoTeste(60000)));
        EXPECT_EQ(janela->ultimoFim(), abandona ? FimExecucao::Falha : FimExecucao::Cancelada);
        EXPECT_TRUE(dialogos.texts().last().contains(colocados.join(u", "_s)))
            << dialogos.texts().join(u'|').toStdString();
        EXPECT_EQ(arquivos().filter(u"AUDESP_"_s), colocados);
        // Each row: its file, its section and its state.
        std::map<QString, std::vector<std::pair<QString, EstadoLinha>>> linhas;
        auto* lista = controle<QTreeWidget>("lstArqs");
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* l = lista->topLevelItem(i);
            linhas[l->text(0)].emplace_back(l->text(2),
                                            static_cast<EstadoLinha>(l->data(0, Qt::UserRole).toInt()));
        }
        ASSERT_FALSE(linhas[ldo].empty());
        EXPECT_EQ(linhas[ldo].front().first, u"Descritor"_s);
        for (const auto& [secao, estado] : linhas[ldo])
            EXPECT_NE(estado, EstadoLinha::Gerado) << qPrintable(secao);
        for (const QString& f : colocados) {
            ASSERT_FALSE(linhas[f].empty()) << qPrintable(f);
            EXPECT_EQ(linhas[f].front(), std::make_pair(u"Descritor"_s, EstadoLinha::Gerado))
                << qPrintable(f);
        }
        for (const QString& f : colocados)
            QFile::remove(QDir(dir).filePath(f));
    }
}

// The PPA and LDO items write their files (ATUALIZADO, second quadrimester;
// the fixture has no fiscal goals, so the run ends with errors), and the run
// never ends with the success message. A disabled item never runs.
TEST_F(JanelaPlanejamento, ItensPpaELdoGravamSeusArquivos) {
    abre();
    executavel = u"PPALDO.EXE"_s;
    {
        QFile modulo(QDir(pasta.path()).filePath(executavel));
        ASSERT_TRUE(modulo.open(QIODevice::WriteOnly));
    }
    pacote(1);
    quadrimestre(1);
    marca(ItemPpa);
    marca(ItemLdo);
    gerar();
    EXPECT_EQ(dialogos.texts(), QStringList{kComErros});
    EXPECT_EQ(arquivos().filter(u"AUDESP_"_s), (QStringList{u"AUDESP_LDO_ATUALIZADO_2017_02QUAD_A.XML"_s,
                                                            u"AUDESP_PPA_ATUALIZADO_2017_02QUAD_A.XML"_s}));
    EXPECT_TRUE(memo().contains(u"ERRO IMPEDITIVO: METAS FISCAIS NÃO ENCONTRADA! "_s))
        << memo().toStdString();
    EXPECT_TRUE(linhasLog().contains(u"AUDESP_PPA_ATUALIZADO_2017_02QUAD_A.XML 0 EstimativaReceitaPPA 1"_s))
        << linhasLog().join(u'|').toStdString();

    dialogos.clear();
    pacote(0);
    lista()->item(ItemPpa)->setCheckState(Qt::Checked); // disabled in INICIAL
    marca(ItemCadastros);
    gerar();
    EXPECT_EQ(dialogos.texts(), QStringList{kSucesso});
    EXPECT_EQ(linhasLog().size(), 2);
}

// A save that fails (the file's name is taken by a folder): no file, no
// temporary file left, and no success message: the error is shown.
TEST_F(JanelaPlanejamento, GravacaoQueFalhaNaoTerminaComSucesso) {
    abre();
    ASSERT_TRUE(QDir(dir).mkdir(u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2017.XML"_s));
    pacote(0);
    marca(ItemCadastros);
    gerar();
    EXPECT_FALSE(dialogos.texts().contains(kSucesso));
    ASSERT_EQ(dialogos.texts().size(), 2) << dialogos.texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogos.texts().first().contains(u"AUDESP_CADASTRO_PLANEJAMENTO_INICIAL_2017.XML"_s))
        << dialogos.texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos.texts().last(),
              u"Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"_s);
    EXPECT_EQ(janela->ultimoFim(), FimExecucao::ComErros);
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_FALSE(controle<QPushButton>("btngerar")->isHidden());
}

// The window fits the main window's area on a 1024 × 768 screen (1024
// less the side panel of about 175 pixels and the frames).
TEST_F(JanelaPlanejamento, CabeNaAreaDeUmaTelaDe1024) {
    abre();
    EXPECT_LE(janela->minimumSizeHint().width(), 840);
}

} // namespace
