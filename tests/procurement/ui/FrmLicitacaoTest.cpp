// The window "Gerar Arquivos XML - Licitação" driven offscreen on the small
// municipality of the generator tests: the check list and its "COMPRAS"
// rows, the entity, the selection command, the pre-checks of "Gerar
// Arquivos" (each failing one tells its text and generates nothing), a run
// of "EMPENHOS COM CONTRATO", the commands refused during a run, a cancel or
// an abandon while its send registration commits, and the window at
// 1024 × 768.
#include "GeracaoFixture.h"

#include "ChecagemThreadDaJanela.h"
#include "DesfechoDoRegistro.h"
#include "EscritaNoCommit.h"
#include "EsperaExecucao.h"
#include "FocoNaJanela.h"
#include "InterrupcaoDaExecucao.h"
#include "RetencaoNoPonto.h"
#include "app/PrincipalAudesp.h"
#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/session/ArquivosPendentes.h"
#include "generation/AvisosExecucao.h"
#include "generation/ui/RelatorioErros.h"
#include "gui/AguardeExecucao.h"
#include "janelas/EsperaSemAtivacao.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/ui/FrmLicitacao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace voxa::procurement::ui {
namespace {

using namespace Qt::StringLiterals;
using test::MarcadorEmpenho;
using voxa::generation::EstadoArquivo;

constexpr int kLinhaEmpenhos = 7;
const QString kCnpj = u"12.345.678/0001-90"_s;
const QString kArquivo = u"AUDESP4_EMPENHO.XML"_s;
// The settings row of the fixture (exercise 2017, the prefeitura's entity).
const QString kConfiguracao =
    u"INSERT INTO CADCLI (CGC, CLNT1, ENDERE, MEXER, EMPRESA) VALUES ('12.345.678/0001-90', "
    "'PREFEITURA MUNICIPAL DE TESTE', 'RUA DAS FLORES, 10', '2017', 1);\n"_s;
// The municipality as the configuration window writes it: the name padded
// to 29 characters, then the code.
const QString kSiafi = u"MUNICIPIO DE TESTE           6291"_s;

// The helpers are public: the cases of a table reach them through a
// reference to the fixture.
class FrmLicitacaoTest : public ::testing::Test {
public:
    void SetUp() override { pastaXml = QDir(dir.path()).filePath(u"xml"_s); }

    // The database with `extra` after the fixture, AUDESP.INI with the given
    // keys, and the window on them.
    TFrmLicitacao* abre(const QString& extra = {}, std::optional<QString> dirXml = std::nullopt,
                        const QString& siafi = kSiafi, bool compras = false) {
        banco = std::make_unique<voxa::test::TestDatabase>(voxa::test::bancoLicitacao(kConfiguracao + extra));
        escreveIni(dirXml.value_or(pastaXml), siafi, dirXml.has_value() && dirXml->isNull());
        OpcoesLicitacao o;
        o.conexao = &banco->connection();
        o.pastaIni = dir.path();
        o.modoCompras = compras;
        o.dia = [] { return QDate(2017, 7, 10); };
        o.abreSelecao = [this](QWidget* pai, int empresa) {
            chamadas << u"TFrmSelecaoLicit %1"_s.arg(empresa);
            EXPECT_EQ(pai, janela.get());
        };
        o.mostraRelatorio = [this](voxa::generation::ui::RelatorioErros& r) {
            relatorio = r.cabecalho();
            linhasRelatorio = r.linhas();
        };
        o.pesquisaEntidade = [this](QWidget*) -> std::optional<EntidadeTela> {
            chamadas << u"TFrmPesquisaEmpresa"_s;
            return std::nullopt;
        };
        janela = std::make_unique<TFrmLicitacao>(std::move(o));
        return janela.get();
    }

    void escreveIni(const QString& dirXml, const QString& siafi, bool semDir) {
        QFile f(QDir(dir.path()).filePath(u"AUDESP.INI"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString texto = u"["_s + kCnpj + u"]\r\n"_s;
        if (!semDir) texto += u"DIR2017="_s + dirXml + u"\r\n"_s;
        texto += u"SIAFI_CODIGO="_s + siafi + u"\r\n"_s;
        f.write(texto.toLatin1());
    }

    template <class W> W* controle(const char* nome) const {
        W* w = janela->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QListWidget* lista() const { return controle<QListWidget>("RzCheckList1"); }

    // Types the code and leaves the field.
    // "&Gerar Arquivos", then the end of the run it started.
    void gera() {
        janela->btngerarClick();
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
    }
    void entidade(const QString& codigo) {
        controle<QLineEdit>("editempresa")->setText(codigo);
        janela->editempresaExit();
    }
    void marca(int linha) {
        QListWidgetItem* i = lista()->item(linha);
        ASSERT_TRUE(i->flags().testFlag(Qt::ItemIsEnabled)) << "linha " << linha;
        i->setCheckState(Qt::Checked);
    }
    std::vector<MarcadorEmpenho> marcadores() {
        return voxa::test::marcadoresEmpenho(banco->connection(), voxa::test::kEmpenhosDoArquivo);
    }
    QString ultimaMensagem() const { return dialogs.texts().isEmpty() ? QString() : dialogs.texts().last(); }
    bool arquivoGerado() const { return QFile::exists(QDir(pastaXml).filePath(kArquivo)); }

    QTemporaryDir dir;
    QString pastaXml;
    ScriptedDialogs dialogs;
    QStringList chamadas;
    // The error report as "Imprimir Erros" made it.
    std::optional<voxa::generation::ui::CabecalhoErros> relatorio;
    QStringList linhasRelatorio;
    std::unique_ptr<voxa::test::TestDatabase> banco;
    std::unique_ptr<TFrmLicitacao> janela;
};

// The check list is the registry's: 14 rows, the group headers without a
// box; every file row can be ticked, and started from the purchases module
// only the three licitação files.
TEST_F(FrmLicitacaoTest, ListaDeArquivosEModoCompras) {
    for (bool compras : {false, true}) {
        SCOPED_TRACE(compras ? "COMPRAS" : "normal");
        abre({}, std::nullopt, kSiafi, compras);
        ASSERT_EQ(lista()->count(), 14);
        EXPECT_EQ(lista()->item(7)->text(), u"EMPENHOS COM CONTRATO"_s);
        for (int i = 0; i < 14; ++i) {
            const Qt::ItemFlags f = lista()->item(i)->flags();
            const bool cabecalho = i == 0 || i == 4 || i == 9;
            EXPECT_EQ(f.testFlag(Qt::ItemIsUserCheckable), !cabecalho) << i;
            if (cabecalho) continue;
            EXPECT_EQ(f.testFlag(Qt::ItemIsEnabled), !compras || i <= 3) << i;
            EXPECT_EQ(lista()->item(i)->checkState(), Qt::Unchecked) << i;
        }
    }
    EXPECT_EQ(lista()->item(9)->text(), u"EXECUÇÃO"_s);
}

// The entity: a code of an entity that generates is confirmed with its name;
// an unknown code clears the label and opens the lookup. The selection
// command needs the entity and hands the confirmed code to the dialog.
TEST_F(FrmLicitacaoTest, EntidadeESelecao) {
    abre(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (5, 'FUNDO', 125, 'N');"_s);
    janela->RzBitBtn3Click();
    EXPECT_EQ(dialogs.texts(), QStringList{u"Entidade não Informada!!!"_s});
    EXPECT_TRUE(chamadas.isEmpty());

    entidade(u"1"_s);
    EXPECT_EQ(controle<QLabel>("labelempresa")->text(), u"1 PREFEITURA MUNICIPAL"_s);
    EXPECT_EQ(janela->ENTIDADE_SELECIONADA(), 1);
    janela->RzBitBtn3Click();
    EXPECT_EQ(chamadas, QStringList{u"TFrmSelecaoLicit 1"_s});

    // Not marked to generate, and not the settings row's entity.
    chamadas.clear();
    entidade(u"5"_s);
    EXPECT_EQ(controle<QLabel>("labelempresa")->text(), QString());
    EXPECT_EQ(janela->ENTIDADE_SELECIONADA(), 0);
    EXPECT_EQ(chamadas, QStringList{u"TFrmPesquisaEmpresa"_s});

    // Without a selection dialog plugged in the command does nothing.
    OpcoesLicitacao o;
    o.conexao = &banco->connection();
    TFrmLicitacao semSelecao(std::move(o));
    semSelecao.findChild<QLineEdit*>(u"editempresa"_s)->setText(u"1"_s);
    semSelecao.editempresaExit();
    semSelecao.RzBitBtn3Click();
    EXPECT_EQ(semSelecao.ENTIDADE_SELECIONADA(), 1);
}

// The window holding entity 1 with the empenhos' file ticked: "2" typed in
// the entity field, Tab, and Alt+G ("&Gerar Arquivos") typed while the
// field's read of "2" is held at its attach. The shortcut is kept with the
// keys and acts after the read, as on a window that waited on its own
// thread: the run goes, for entity 2, the entity the field then shows.
TEST_F(FrmLicitacaoTest, AtalhoDigitadoDuranteALeituraDoCampoEntidade) {
    const voxa::test::EsperaSemAtivacao semAtivacao;
    abre();
    janela->show();
    entidade(u"1"_s);
    marca(kLinhaEmpenhos);
    auto* campo = controle<QLineEdit>("editempresa");
    ASSERT_TRUE(voxa::test::focaNaJanela(campo));
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
    campo->selectAll();
    dialogs.answer(DialogAnswer::Yes);
    int execucoes = 0;
    QObject::connect(janela->execucao(), &db::Execucao::terminou, janela.get(), [&] { ++execucoes; });
    voxa::test::RetencaoNoPonto retencao("execucao-anexada");
    retencao.arma();
    bool duranteALeitura = false;
    voxa::test::quando([&] { return retencao.detido(); },
                       [&] {
                           duranteALeitura = janela->leituras()->emAndamento();
                           QTest::keyClick(janela->windowHandle(), Qt::Key_G, Qt::AltModifier);
                           retencao.solta();
                       },
                       janela.get());
    QTest::keyClick(janela->windowHandle(), Qt::Key_2);
    QTest::keyClick(janela->windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return execucoes > 0 || !dialogs.texts().isEmpty(); }, 60000))
        << "nothing came of Alt+G";
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_TRUE(duranteALeitura);
    EXPECT_EQ(execucoes, 1) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(janela->ENTIDADE_SELECIONADA(), 2);
    EXPECT_EQ(campo->text(), u"2"_s);
    EXPECT_TRUE(controle<QLabel>("labelempresa")->text().startsWith(u"2 "_s))
        << qPrintable(controle<QLabel>("labelempresa")->text());
    EXPECT_EQ(controle<QTreeWidget>("lstArqs")->topLevelItemCount(), 1);
}

// Each failing pre-check, in the order the run makes them, shows its text
// and ends the click: no file, no log row, every marker as it was.
TEST_F(FrmLicitacaoTest, PreVerificacoes) {
    struct Caso {
        const char* nome;
        QString extra;
        std::optional<QString> dirXml; // null QString: no DIR key
        QString siafi;
        std::function<void(FrmLicitacaoTest&)> escolhas;
        QStringList mensagens;
        std::vector<DialogAnswer> respostas;
    };
    auto padrao = [](FrmLicitacaoTest& t) {
        t.entidade(u"1"_s);
        t.marca(kLinhaEmpenhos);
    };
    const QString semCodigo = u"UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 2;"_s;
    const std::vector<Caso> casos{
        {"sem entidade",
         {},
         {},
         kSiafi,
         [](FrmLicitacaoTest& t) { t.marca(kLinhaEmpenhos); },
         {u"Informe a Entidade!"_s},
         {}},
        {"entidade digitada e nao confirmada",
         {},
         {},
         kSiafi,
         [&](FrmLicitacaoTest& t) {
             padrao(t);
             t.controle<QLineEdit>("editempresa")->setText(u"2"_s);
         },
         {u"A Entidade 2 não foi confirmada! Saia do campo Entidade ou escolha-a na consulta."_s},
         {}},
        {"outra entidade com dados sem codigo audesp",
         semCodigo,
         {},
         kSiafi,
         padrao,
         {u"Existem Entidades sem especificação do código audesp fornecido pelo TCE. Entre na opção "
          "\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!"_s},
         {}},
        {"siafi com menos de 30 caracteres",
         {},
         {},
         u"MUNICIPIO DE TESTE 6291"_s,
         padrao,
         {u"O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
          "município!"_s},
         {}},
        {"siafi sem codigo",
         {},
         {},
         u"MUNICIPIO DE TESTE               "_s,
         padrao,
         {u"O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
          "município!"_s},
         {}},
        {"pasta nao configurada",
         {},
         QString(),
         kSiafi,
         padrao,
         {u"O diretório onde serão salvos os arquivos XML não foi especificado! Entre na opção "
          "\"Configurações Iniciais\" e  especifique!"_s},
         {}},
        {"criacao da pasta recusada",
         {},
         {},
         kSiafi,
         padrao,
         {u"O diretório %1 onde serão salvos os arquivos XML não existe! Deseja criar?"_s,
          u"Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!"_s},
         {DialogAnswer::No}},
        {"nenhum arquivo marcado",
         {},
         {},
         kSiafi,
         [](FrmLicitacaoTest& t) { t.entidade(u"1"_s); },
         {u"O diretório %1 onde serão salvos os arquivos XML não existe! Deseja criar?"_s,
          u"Selecione um dos arquivos que deseja gerar!"_s},
         {DialogAnswer::Yes}},
        {"entidade escolhida sem codigo audesp",
         u"INSERT INTO TABEMPRESA (EMPRESA, NOME, GERA_AUDESP) VALUES (3, 'AUTARQUIA', 'S');"_s,
         {},
         kSiafi,
         [](FrmLicitacaoTest& t) {
             t.entidade(u"3"_s);
             t.marca(kLinhaEmpenhos);
         },
         {u"O diretório %1 onde serão salvos os arquivos XML não existe! Deseja criar?"_s,
          u"A Entidade 3 não possui o código audesp fornecido pelo TCE. Entre na opção \"Configurações "
          "Iniciais\" e informe o codigo Audesp da entidade!"_s},
         {DialogAnswer::Yes}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(pastaXml).removeRecursively();
        abre(c.extra, c.dirXml, c.siafi);
        const std::vector<MarcadorEmpenho> antes = marcadores();
        c.escolhas(*this);
        dialogs.clear();
        for (DialogAnswer r : c.respostas)
            dialogs.answer(r);
        controle<QPushButton>("btngerar")->click();
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());

        QStringList esperadas;
        for (const QString& m : c.mensagens)
            esperadas << (m.contains(u"%1"_s) ? m.arg(pastaXml) : m);
        EXPECT_EQ(dialogs.texts(), esperadas);
        const DialogRequest& ultima = dialogs.shown().back();
        EXPECT_EQ(ultima.kind, DialogKind::Warning);
        EXPECT_EQ(ultima.title, u"Atenção"_s);
        EXPECT_FALSE(arquivoGerado());
        EXPECT_EQ(controle<QTreeWidget>("lstArqs")->topLevelItemCount(), 0);
        EXPECT_EQ(marcadores(), antes);
        EXPECT_TRUE(controle<QPushButton>("btngerar")->isEnabled());
    }
}

// "EMPENHOS COM CONTRATO" through the window: the missing folder is created
// on Yes, the file is written, both empenhos are marked sent on the run's
// day as sent by empenho ('E'), the file's row shows the success image and
// the run ends with its message. During the run a second run, the selection
// dialog and closing the window are refused, and every command is off.
TEST_F(FrmLicitacaoTest, GeraEmpenhosComContrato) {
    abre();
    entidade(u"1"_s);
    marca(kLinhaEmpenhos);
    dialogs.answer(DialogAnswer::Yes);

    bool durante = false;
    QTimer::singleShot(0, janela.get(), [&] {
        durante = true;
        EXPECT_TRUE(janela->emExecucao());
        EXPECT_TRUE(janela->execucao()->emAndamento());
        for (const char* nome : {"btngerar", "RzBitBtn3", "btnconsultaPre", "editempresa", "RzCheckList1"})
            EXPECT_FALSE(controle<QWidget>(nome)->isEnabled()) << nome;
        const qsizetype mensagens = dialogs.texts().size();
        janela->btngerarClick();
        janela->RzBitBtn3Click();
        janela->btnconsultaPreClick();
        EXPECT_FALSE(janela->close());
        EXPECT_EQ(dialogs.texts().size(), mensagens);
    });
    janela->show();
    gera();

    EXPECT_TRUE(durante);
    EXPECT_TRUE(chamadas.isEmpty()) << qPrintable(chamadas.join(u'|'));
    EXPECT_FALSE(janela->emExecucao());
    EXPECT_TRUE(controle<QPushButton>("btngerar")->isEnabled());
    EXPECT_TRUE(arquivoGerado()) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(ultimaMensagem(), u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    EXPECT_EQ(marcadores(), (std::vector<MarcadorEmpenho>{{2, u"S"_s, u"2017-07-10"_s, u"E"_s},
                                                          {1, u"S"_s, u"2017-07-10"_s, u"E"_s}}));
    auto* arquivos = controle<QTreeWidget>("lstArqs");
    ASSERT_EQ(arquivos->topLevelItemCount(), 1);
    const QTreeWidgetItem* linha = arquivos->topLevelItem(0);
    EXPECT_EQ(linha->text(0), kArquivo);
    EXPECT_EQ(linha->text(1), u"2"_s);
    EXPECT_EQ(linha->data(0, Qt::UserRole).toInt(), static_cast<int>(EstadoArquivo::Gerado));
    EXPECT_FALSE(linha->icon(0).isNull());
    EXPECT_TRUE(controle<QPlainTextEdit>("Memo1")->toPlainText().trimmed().isEmpty());
    const QString foto = qEnvironmentVariable("VOXA_FOTO_LICITACAO");
    if (!foto.isEmpty()) {
        janela->resize(850, 650);
        janela->grab().save(foto + u".execucao.png"_s);
    }

    // Nothing left to send: a row of no records, and the file of the first
    // run stays as it was.
    QFile arquivo(QDir(pastaXml).filePath(kArquivo));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray conteudo = arquivo.readAll();
    arquivo.close();
    dialogs.clear();
    gera();
    EXPECT_EQ(dialogs.texts(), QStringList{u"Arquivo(s) Gerado(s) com Sucesso!"_s});
    ASSERT_EQ(arquivos->topLevelItemCount(), 1);
    EXPECT_EQ(arquivos->topLevelItem(0)->text(1), u"0"_s);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), conteudo);
}

// "Cancelar" just before the send registration of the run's file commits,
// "Cancelar" or "Abandonar" while it commits (the worker held there): the
// run's end, its box, the registration and the file agree
// (DesfechoDoRegistro.h), and the file's row shows its end (never "Arquivo
// sendo Preenchido").
TEST_F(FrmLicitacaoTest, CancelarOuAbandonarDuranteOCommitDoRegistro) {
    for (const voxa::test::MomentoDoRegistro& m : voxa::test::momentosDoRegistro("antes-do-commit")) {
        SCOPED_TRACE(m.nome);
        QFile::remove(QDir(pastaXml).filePath(kArquivo));
        abre();
        entidade(u"1"_s);
        marca(kLinhaEmpenhos);
        const std::vector<MarcadorEmpenho> antes = marcadores();
        janela->show();
        dialogs.clear();
        dialogs.answer(DialogAnswer::Yes);
        db::Execucao* run = janela->execucao();
        {
            voxa::test::RetencaoNoPonto retencao(m.ponto, m.gatilho);
            if (!m.gatilho) retencao.arma();
            janela->btngerarClick();
            ASSERT_TRUE(retencao.esperaDetido([&] { return run->emAndamento(); }))
                << qPrintable(dialogs.texts().join(u'|'));
            voxa::test::interrompeExecucao(run, m.abandona, nullptr);
            retencao.solta();
            ASSERT_TRUE(voxa::test::esperaFimDasExecucoes(60000));
        }
        voxa::test::confereDesfecho(
            {run->fim(), marcadores() != antes, arquivoGerado(), voxa::test::caixasSemPerguntas(dialogs)},
            m.abandona,
            {.sucesso = u"Arquivo(s) Gerado(s) com Sucesso!"_s,
             .abandonada = voxa::generation::envioAbandonado(kArquivo)},
            [&] {
                // The next run or start of this machine settles what the run left.
                {
                    const voxa::test::PermiteNoTeste doTeste;
                    voxa::avisosDitos(voxa::completaPendentes(banco->connection(), {pastaXml}).notas);
                }
                EXPECT_TRUE(QDir(pastaXml).entryList({u".*"_s}, QDir::Files | QDir::Hidden).isEmpty());
                return std::pair{marcadores() != antes, arquivoGerado()};
            });
        EXPECT_FALSE(controle<QPlainTextEdit>("Memo1")->toPlainText().contains(u"cancelled"_s));
        // The file's row shows its end, whichever it was.
        const auto* linhas = controle<QTreeWidget>("lstArqs");
        ASSERT_EQ(linhas->topLevelItemCount(), 1);
        EXPECT_NE(linhas->topLevelItem(0)->data(0, Qt::UserRole).toInt(),
                  static_cast<int>(EstadoArquivo::Preenchendo));
    }
}

// "Abandonar" at the run's first commit, its run lock's announcement, before
// any file waits under a pending row: the box names the lock, says that it
// may have been recorded or not and that nothing of the work it guards was,
// never that nothing of the run was recorded, and promises no settling;
// nothing was sent, no temporary file is left, and the next run goes through.
TEST_F(FrmLicitacaoTest, AbandonarNoCommitDaTravaNaoPrometeOAcerto) {
    abre();
    entidade(u"1"_s);
    marca(kLinhaEmpenhos);
    const std::vector<MarcadorEmpenho> antes = marcadores();
    janela->show();
    dialogs.answer(DialogAnswer::Yes);
    ASSERT_TRUE(voxa::test::interrompeNoCommit([&] { janela->btngerarClick(); },
                                               voxa::test::GestoNoCommit::Abandonar));
    EXPECT_EQ(janela->execucao()->fim(), db::Execucao::Fim::Abandonada);
    EXPECT_TRUE(janela->execucao()->abandonadaNaConfirmacao());
    EXPECT_FALSE(janela->execucao()->abandonadaComArquivosPendentes());
    const QStringList caixas = voxa::test::caixasSemPerguntas(dialogs);
    EXPECT_EQ(caixas,
              QStringList{u"O servidor de banco de dados não respondeu enquanto o programa gravava a trava "
                          u"que reserva a esta estação o trabalho da execução, e a execução foi abandonada: "
                          u"essa gravação pode ter sido feita ou não. Esse trabalho ainda não tinha "
                          u"começado: nada dele foi gravado, e a trava não impede as próximas execuções."_s})
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_FALSE(caixas.join(u'|').contains(voxa::ui::AguardeExecucao::kNadaGravado));
    EXPECT_FALSE(caixas.join(u'|').contains(u"próxima execução ou no próximo início"_s));
    EXPECT_EQ(marcadores(), antes);
    EXPECT_FALSE(arquivoGerado());
    EXPECT_TRUE(QDir(pastaXml).entryList({u".*"_s}, QDir::Files | QDir::Hidden).isEmpty());
    dialogs.clear();
    gera();
    EXPECT_EQ(ultimaMensagem(), u"Arquivo(s) Gerado(s) com Sucesso!"_s)
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_TRUE(arquivoGerado());
}

// A send given up whose worker stays inside a database call (once its
// file's selection was read, its run lock held) keeps that lock: the next
// run of the same file is refused, and its box says that a run of this
// station that was given up still holds the file, never that another
// station does. Once the worker let go of its attachment, the same run
// sends the file.
TEST_F(FrmLicitacaoTest, UmEnvioDeixadoPrendeOArquivoComoDestaEstacao) {
    abre();
    entidade(u"1"_s);
    marca(kLinhaEmpenhos);
    const std::vector<MarcadorEmpenho> antes = marcadores();
    janela->show();
    dialogs.answer(DialogAnswer::Yes);
    db::Execucao* run = janela->execucao();
    auto retencao = std::make_unique<voxa::test::RetencaoNoPonto>("chamada-publicada", "selecao-lida");
    janela->btngerarClick();
    ASSERT_TRUE(retencao->esperaDetido([&] { return run->emAndamento(); }));
    run->abandona();
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes(voxa::test::prazoDoTeste(10000)));
    ASSERT_TRUE(run->deixada());

    dialogs.clear();
    gera();
    const QString caixas = dialogs.texts().join(u'|');
    EXPECT_FALSE(caixas.contains(u"outra estação"_s)) << qPrintable(caixas);
    EXPECT_TRUE(caixas.contains(u"O arquivo AUDESP4_EMPENHO.XML da entidade 1 ainda está reservado por uma "
                                u"execução desta estação que foi abandonada, até que o servidor de banco de "
                                u"dados a encerre."_s))
        << qPrintable(caixas);
    EXPECT_EQ(marcadores(), antes);
    EXPECT_FALSE(arquivoGerado());

    ASSERT_TRUE(retencao->soltaAteOTrabalhadorParar(voxa::test::prazoDoTeste(30000)));
    retencao.reset();
    dialogs.clear();
    gera();
    EXPECT_EQ(ultimaMensagem(), u"Arquivo(s) Gerado(s) com Sucesso!"_s)
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_TRUE(arquivoGerado());
}

// A file that cannot be put in place (a folder holds its name): nothing is
// registered, the row shows image 0, no success message, and the window's
// commands are back for the next run.
TEST_F(FrmLicitacaoTest, ArquivoQueNaoPodeSerGravado) {
    QDir().mkpath(QDir(pastaXml).filePath(kArquivo));
    abre();
    entidade(u"1"_s);
    marca(kLinhaEmpenhos);
    const std::vector<MarcadorEmpenho> antes = marcadores();
    gera();
    EXPECT_FALSE(dialogs.texts().contains(u"Arquivo(s) Gerado(s) com Sucesso!"_s))
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(marcadores(), antes);
    EXPECT_TRUE(QFileInfo(QDir(pastaXml).filePath(kArquivo)).isDir());
    auto* arquivos = controle<QTreeWidget>("lstArqs");
    ASSERT_EQ(arquivos->topLevelItemCount(), 1);
    EXPECT_EQ(arquivos->topLevelItem(0)->data(0, Qt::UserRole).toInt(),
              static_cast<int>(EstadoArquivo::DadosIncorretos));
    EXPECT_FALSE(controle<QPlainTextEdit>("Memo1")->toPlainText().trimmed().isEmpty());
    EXPECT_FALSE(janela->emExecucao());
    for (const char* nome : {"btngerar", "RzBitBtn3", "btnconsultaPre", "editempresa", "RzCheckList1"})
        EXPECT_TRUE(controle<QWidget>(nome)->isEnabled()) << nome;
}

// A row whose file fails its checks (a licitação chosen for the regular
// licitação file without its data) is an error of the run: its row in state
// 0, the memo lines, the error message and the "Log Erros" page. The error
// report then prints the memo under the settings row's header.
TEST_F(FrmLicitacaoTest, ArquivoComErroNaoESucesso) {
    QDir().mkpath(pastaXml);
    abre(u"INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, PROCLIC, EMPRESA, ENVIOU_TCE)"
         u" VALUES (900, 900, '0900/17', 1, 'X');"
         u"INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, ANO, LICIT, COMP)"
         u" VALUES (900, '0900/17', 1, '2017', 'Mat / Serv - Concorrencia', '3');"_s);

    entidade(u"1"_s);
    marca(2);
    gera();
    EXPECT_EQ(ultimaMensagem(), u"Existem Arquivo(s) Gerado(s) com Erro!"_s);
    EXPECT_EQ(controle<QTabWidget>("RzPageControl1")->currentIndex(), 1);
    EXPECT_FALSE(controle<QPlainTextEdit>("Memo1")->toPlainText().trimmed().isEmpty());
    auto* arquivos = controle<QTreeWidget>("lstArqs");
    ASSERT_EQ(arquivos->topLevelItemCount(), 1);
    EXPECT_EQ(arquivos->topLevelItem(0)->data(0, Qt::UserRole).toInt(),
              static_cast<int>(EstadoArquivo::DadosIncorretos));

    controle<QPushButton>("BitBtn1")->click();
    ASSERT_TRUE(relatorio.has_value());
    EXPECT_EQ(relatorio->municipio, u"PREFEITURA MUNICIPAL DE TESTE"_s);
    EXPECT_EQ(relatorio->cnpj, kCnpj);
    EXPECT_EQ(relatorio->endereco, u"RUA DAS FLORES, 10"_s);
    EXPECT_FALSE(relatorio->mostraReferencia);
    EXPECT_EQ(linhasRelatorio, controle<QPlainTextEdit>("Memo1")->toPlainText().split(u'\n'));
}

// In the main window at 1024 × 768 the window fits the work area whole, with
// no "Cancela&r" button. A picture of it is left for a look.
TEST_F(FrmLicitacaoTest, CabeEm1024x768) {
    abre();
    QWidget* criada = nullptr;
    voxa::ui::PrincipalOpcoes o;
    o.depurador = false;
    o.argumentos = {u"voxa_audesp"_s};
    o.esperaHostMs = 200;
    o.janelas.licitacao = [&] {
        OpcoesLicitacao ol;
        ol.conexao = &banco->connection();
        ol.pastaIni = dir.path();
        criada = new TFrmLicitacao(std::move(ol));
        return criada;
    };
    voxa::ui::TFrmPrincipalAudesp principal(std::move(o));
    principal.resize(1024, 768);
    principal.show();
    QApplication::processEvents();
    principal.show();
    principal.btnlicitClick();
    QApplication::processEvents();
    ASSERT_NE(criada, nullptr);
    ASSERT_EQ(principal.filhoAtual(), criada);
    EXPECT_LE(principal.width(), 1024);
    const QWidget* area = principal.mdiArea()->viewport();
    EXPECT_LE(criada->minimumSizeHint().width(), area->width());
    EXPECT_LE(criada->minimumSizeHint().height(), area->height());
    EXPECT_LE(criada->width(), area->width());
    // Every row of the check list in view.
    const auto* arquivos = criada->findChild<QListWidget*>(u"RzCheckList1"_s);
    EXPECT_TRUE(arquivos->viewport()->rect().contains(arquivos->visualItemRect(arquivos->item(13))));
    for (const QPushButton* b : criada->findChildren<QPushButton*>()) {
        EXPECT_NE(b->text(), u"Cancela&r"_s);
        if (!b->isVisible()) continue;
        const QRect r(b->mapTo(criada, QPoint(0, 0)), b->size());
        EXPECT_TRUE(criada->rect().contains(r)) << qPrintable(b->objectName());
    }
    const QString foto = qEnvironmentVariable("VOXA_FOTO_LICITACAO");
    if (!foto.isEmpty()) principal.grab().save(foto);
}

} // namespace
} // namespace voxa::procurement::ui
