// The end of a procurement run, case by case: what the run leaves behind
// (the file or none, the markers, the file's row image, the memo and the
// final message) for an empty or failing selection, a failed check, a
// registration refused by the database, a save that cannot happen and a
// clean run. The file exists if and only if the registration committed.
#include "EsperaExecucao.h"
#include "GeracaoFixture.h"
#include "ThreadDeMesmoId.h"

#include "core/base/Busy.h"
#include "core/base/Dialogs.h"
#include "core/base/ThreadsDeixadas.h"
#include "core/config/AppError.h"
#include "core/db/Firebird.h"
#include "core/writer/SalvaArquivoXml.h"
#include "layouts/procurement/Empenho.h"
#include "layouts/procurement/Pagamento.h"
#include "procurement/geracao/Empenho.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/Moldura.h"
#include "procurement/geracao/Sql.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;
namespace selecao = voxa::procurement::selecao;
using voxa::test::MarcadorEmpenho;

namespace {

// A folder where no file can be written: a read-only file system of its own
// where the test may mount one (as root), a folder without write permission
// otherwise, and, for root without mounts, a "folder" that is a file.
class PastaSemEscrita {
public:
    explicit PastaSemEscrita(const QString& base) {
        caminho_ = QDir(base).filePath(u"somente-leitura"_s);
        QDir().mkpath(caminho_);
        const QByteArray nativo = QFile::encodeName(caminho_);
        if (::mount("tmpfs", nativo.constData(), "tmpfs", 0, "size=64k") == 0) {
            montada_ = true;
            if (::mount("tmpfs", nativo.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0) return;
        }
        if (::geteuid() != 0 &&
            QFile::setPermissions(caminho_, QFileDevice::ReadOwner | QFileDevice::ExeOwner))
            return;
        caminho_ = QDir(base).filePath(u"arquivo-no-lugar-da-pasta"_s);
        QFile f(caminho_);
        f.open(QIODevice::WriteOnly);
    }
    ~PastaSemEscrita() {
        if (montada_) ::umount2(QFile::encodeName(caminho_).constData(), MNT_DETACH);
        QFile::setPermissions(caminho_,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString& caminho() const { return caminho_; }

private:
    QString caminho_;
    bool montada_ = false;
};

// A generator for the frame's own paths: it reads the empenhos like the
// empenho file, refuses number 1532 (the first record) and shows image 1 for
// every later record it considers complete.
void geradorComVerificacao(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                           const DescricaoGerador& d) {
    GeracaoArquivo g(ctx, servicos, d);
    const auto linhas =
        g.abreConsulta<LinhaEmpenho>([&](db::Transaction& tx) { return leEmpenhos(tx, ctx.entidade); });
    if (!linhas || linhas->empty()) {
        g.encerraVazio();
        return;
    }
    const auto doc = g.iniciaDocumento(layouts::procurement::empenho::NewEmpenho);
    for (const LinhaEmpenho& l : *linhas) {
        const auto item = doc->Get_ArrayNovoEmpenho().Add();
        item.Set_CodigoAjuste(l.codigoAjuste);
        if (l.numero == 1532) {
            g.erro(u"Empenho: número recusado pelo teste. Emp. "_s + QString::number(l.numero));
            g.linhaMemo(u"Solução: altere o empenho."_s);
        }
        g.registro().adiciona(
            selecao::LinhaEnvio::empenho(l.pkemp, l.numero, selecao::TipoEnvioEmpenho::Empenho));
        g.marcaRegistroCompleto();
        g.passo();
    }
    g.encerra(doc.document());
}

enum class Pasta { Normal, SemEscrita };

struct Caso {
    const char* nome;
    QString extraSql;
    bool geradorDeTeste = false;
    Pasta pasta = Pasta::Normal;
    // The recent-files list fails once the file is in place.
    bool recentesFalham = false;
    // Departures of the generator (0: those of the empenho file).
    unsigned desvios = 0;
    // What is left.
    bool arquivo = false;
    QString marcador; // ENVIOU_TCE of both empenhos of the file
    int registros = 0;
    EstadoArquivo imagem = EstadoArquivo::Gerado;
    QStringList memoContem;
    QString mensagemFinal;
    QStringList dialogosContem;
};

const QString kMarcaTudo = u"UPDATE DESPES SET ENVIOU_TCE = 'N' WHERE ENVIOU_TCE = 'X';"_s;
// Refuses the last UPDATE of the registration (PKEMP 1 comes last in the file).
const QString kGatilhoRecusa = uR"SQL(
CREATE EXCEPTION E_ENVIO_RECUSADO 'Envio recusado pelo gatilho de teste';
SET TERM ^ ;
CREATE TRIGGER DESPES_RECUSA_ENVIO FOR DESPES BEFORE UPDATE AS
BEGIN
  IF (NEW.PKEMP = 1 AND NEW.ENVIOU_TCE = 'S') THEN EXCEPTION E_ENVIO_RECUSADO;
END^
SET TERM ; ^
)SQL"_s;

std::vector<Caso> casos() {
    return {
        {.nome = "gerado",
         .arquivo = true,
         .marcador = u"S"_s,
         .registros = 2,
         .imagem = EstadoArquivo::Gerado,
         .mensagemFinal = u"Arquivo(s) Gerado(s) com Sucesso!"_s},
        {.nome = "selecao vazia",
         .extraSql = kMarcaTudo,
         .marcador = u"N"_s,
         .registros = 0,
         .imagem = EstadoArquivo::Gerado,
         .mensagemFinal = u"Arquivo(s) Gerado(s) com Sucesso!"_s},
        {.nome = "selecao que falha",
         .extraSql = u"DROP TABLE CONTRATOSADITAMENTO;"_s,
         .marcador = u"X"_s,
         .registros = 0,
         .imagem = EstadoArquivo::ProblemaRecuperar,
         .memoContem = {u"ERRO: AUDESP4_EMPENHO.XML: "_s, u"CONTRATOSADITAMENTO"_s},
         .mensagemFinal = u"Existem Arquivo(s) Gerado(s) com Erro!"_s,
         .dialogosContem = {u"CONTRATOSADITAMENTO"_s}},
        {.nome = "verificacao que falha",
         .geradorDeTeste = true,
         .marcador = u"X"_s,
         .registros = 2,
         .imagem = EstadoArquivo::DadosIncorretos,
         .memoContem = {u"Empenho: número recusado pelo teste. Emp. 1532"_s, u"Solução: altere o empenho."_s},
         .mensagemFinal = u"Existem Arquivo(s) Gerado(s) com Erro!"_s},
        {.nome = "verificacao que falha, gerador que avisa",
         .geradorDeTeste = true,
         .desvios = AvisaDesfecho,
         .marcador = u"X"_s,
         .registros = 2,
         .imagem = EstadoArquivo::DadosIncorretos,
         .memoContem = {u"Empenho: número recusado pelo teste. Emp. 1532"_s},
         .mensagemFinal = u"Existem Arquivo(s) Gerado(s) com Erro!"_s,
         .dialogosContem = {u"Erro ao Gerar o(s) Arquivo(s)!!!"_s}},
        {.nome = "gerado, gerador que avisa",
         .desvios = AvisaDesfecho,
         .arquivo = true,
         .marcador = u"S"_s,
         .registros = 2,
         .imagem = EstadoArquivo::Gerado,
         .mensagemFinal = u"Arquivo(s) Gerado(s) com Sucesso!"_s,
         .dialogosContem = {u"Arquivo(s) gerado com sucesso!!!"_s}},
        {.nome = "registro recusado por gatilho",
         .extraSql = kGatilhoRecusa,
         .marcador = u"X"_s,
         .registros = 2,
         .imagem = EstadoArquivo::DadosIncorretos,
         .memoContem = {u"ERRO: Erro ao registrar o Envio!!! - AUDESP4_EMPENHO.XML"_s,
                        u"Envio recusado pelo gatilho de teste"_s},
         .mensagemFinal = u"Existem Arquivo(s) Gerado(s) com Erro!"_s,
         .dialogosContem = {u"Erro ao registrar o Envio!!!"_s}},
        // The file is in place with its committed registration; the list's
        // failure is an error line, so the run does not end as a success.
        {.nome = "lista de recentes falha com o arquivo no lugar",
         .recentesFalham = true,
         .arquivo = true,
         .marcador = u"S"_s,
         .registros = 2,
         .imagem = EstadoArquivo::Gerado,
         .memoContem = {u"ERRO: AUDESP4_EMPENHO.XML: lista indisponível"_s},
         .mensagemFinal = u"Existem Arquivo(s) Gerado(s) com Erro!"_s},
        {.nome = "pasta sem escrita",
         .pasta = Pasta::SemEscrita,
         .marcador = u"X"_s,
         .registros = 2,
         .imagem = EstadoArquivo::DadosIncorretos,
         .memoContem = {u"ERRO: Erro ao Gerar o xml AUDESP4_EMPENHO.XML!"_s},
         .mensagemFinal = QString(), // the run ends at the failed save
         .dialogosContem = {u"Erro ao Gerar o xml AUDESP4_EMPENHO.XML!"_s}},
    };
}

// The wait window as the tests see it, and the boxes that showed while it
// was still up (none may: the wait window is gone before any outcome).
struct Espera : BusyIndicator {
    bool visivel = false;
    void begin(const QString&, const QString&) override { visivel = true; }
    void end() override { visivel = false; }
};
class DialogosSobEspera : public ScriptedDialogs {
public:
    explicit DialogosSobEspera(Espera& espera)
        : espera_(espera) {
        setBusyIndicator(&espera);
    }
    ~DialogosSobEspera() override { setBusyIndicator(nullptr); }
    DialogAnswer show(const DialogRequest& pedido) override {
        if (espera_.visivel) sobEspera << pedido.text;
        return ScriptedDialogs::show(pedido);
    }
    QStringList sobEspera;

private:
    const Espera& espera_;
};

bool algumContem(const QStringList& linhas, const QString& trecho) {
    for (const QString& l : linhas)
        if (l.contains(trecho)) return true;
    return false;
}

TEST(FimDaExecucao, ArquivoMarcadoresImagemMemoEMensagem) {
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoLicitacao(c.extraSql);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // The folder as configured, without its closing separator.
        QString pasta = QDir(dir.path()).filePath(u"saida"_s);
        ASSERT_TRUE(QDir().mkpath(pasta));
        std::optional<PastaSemEscrita> semEscrita;
        if (c.pasta == Pasta::SemEscrita) {
            semEscrita.emplace(dir.path());
            pasta = semEscrita->caminho();
        }
        const ContextoLicitacao ctx = test::contextoLicitacao(pasta);

        Espera espera;
        DialogosSobEspera dialogos(espera);
        LogLicitacaoMemoria log;
        ServicosGeracao servicos{banco.connection(), log};
        DescricaoGerador descricao = descricaoGerador(Arquivo::Empenho);
        if (c.geradorDeTeste) descricao.gerador = geradorComVerificacao;
        if (c.desvios) descricao.desvios = c.desvios;
        if (c.recentesFalham)
            setRecentFilesHook([](const QString&) { throw AppError(u"lista indisponível"_s); });
        const ResultadoExecucao r = executaGeradores(ctx, servicos, ListaGeradores{&descricao});
        setRecentFilesHook({});

        const QString arquivo = QDir(pasta).filePath(u"AUDESP4_EMPENHO.XML"_s);
        EXPECT_EQ(QFile::exists(arquivo), c.arquivo);
        if (c.pasta == Pasta::Normal) {
            EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), c.arquivo ? 1 : 0)
                << "no temporary file is left behind";
        }

        std::vector<MarcadorEmpenho> esperado;
        for (int pkemp : test::kEmpenhosDoArquivo)
            esperado.push_back(c.marcador == u"S"_s
                                   ? MarcadorEmpenho{pkemp, u"S"_s, u"2017-07-10"_s, u"E"_s}
                                   : MarcadorEmpenho{pkemp, c.marcador, QString(), QString()});
        EXPECT_EQ(test::marcadoresEmpenho(banco.connection(), test::kEmpenhosDoArquivo), esperado);

        ASSERT_EQ(log.linhas.size(), 1u);
        EXPECT_EQ(log.linhas[0].nome, u"AUDESP4_EMPENHO.XML"_s);
        EXPECT_EQ(log.linhas[0].descricao, u"Empenho"_s);
        EXPECT_EQ(log.linhas[0].registros, c.registros);
        EXPECT_EQ(log.linhas[0].estado, c.imagem);

        if (c.memoContem.isEmpty()) {
            EXPECT_TRUE(log.memo.isEmpty()) << log.memo.join(u'\n').toStdString();
        }
        for (const QString& trecho : c.memoContem)
            EXPECT_TRUE(algumContem(log.memo, trecho)) << trecho.toStdString() << "\n"
                                                       << log.memo.join(u'\n').toStdString();

        EXPECT_EQ(r.mensagemFinal, c.mensagemFinal);
        EXPECT_EQ(r.concluida, !c.mensagemFinal.isEmpty());
        if (!c.mensagemFinal.isEmpty()) {
            EXPECT_TRUE(dialogos.texts().contains(c.mensagemFinal));
        }
        for (const QString& trecho : c.dialogosContem)
            EXPECT_TRUE(algumContem(dialogos.texts(), trecho)) << trecho.toStdString();
        EXPECT_TRUE(dialogos.sobEspera.isEmpty())
            << "over the wait window: " << dialogos.sobEspera.join(u'|').toStdString();
        EXPECT_FALSE(espera.visivel);
        EXPECT_EQ(log.aba, c.mensagemFinal == u"Existem Arquivo(s) Gerado(s) com Erro!"_s ? Aba::Erros
                                                                                          : Aba::Arquivos);
        EXPECT_FALSE(execucaoEmAndamento());
    }
}

// A save that fails, or a failure that escapes a generator, ends the run:
// the files after it are not generated, no final message is shown, and the
// failure is on the row of the file it belongs to and in the memo.
TEST(FimDaExecucao, FalhaQueEncerraAExecucao) {
    const struct {
        const char* nome;
        bool gravacao;       // the save fails; otherwise the generator raises
        bool antesDaSelecao; // the generator raises before its selection
        QString dialogo;
    } casos[] = {
        {"gravacao", true, false, u"Erro ao Gerar o xml AUDESP4_EMPENHO.XML!"_s},
        {"excecao do gerador", false, false, u"Erro ao Gerar o xml!\rConexão de teste perdida"_s},
        {"excecao antes da selecao", false, true, u"Erro ao Gerar o xml!\rConexão de teste perdida"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoLicitacao();
        QTemporaryDir dir;
        PastaSemEscrita semEscrita(dir.path());
        const ContextoLicitacao ctx = test::contextoLicitacao(c.gravacao ? semEscrita.caminho() : dir.path());
        ScriptedDialogs dialogos;
        LogLicitacaoMemoria log;
        ServicosGeracao servicos{banco.connection(), log};
        DescricaoGerador primeiro = descricaoGerador(Arquivo::Empenho);
        if (!c.gravacao)
            primeiro.gerador = [&c](const ContextoLicitacao& x, ServicosGeracao& s,
                                    const DescricaoGerador& d) {
                GeracaoArquivo g(x, s, d);
                if (!c.antesDaSelecao)
                    g.abreConsulta<int>([](db::Transaction&) { return std::vector<int>{1}; });
                throw AppError(u"Conexão de teste perdida"_s);
            };
        int depois = 0;
        DescricaoGerador seguinte = descricaoGerador(Arquivo::Pagamento);
        seguinte.gerador = [&](const ContextoLicitacao&, ServicosGeracao&, const DescricaoGerador&) {
            ++depois;
        };

        const ResultadoExecucao r = executaGeradores(ctx, servicos, ListaGeradores{&primeiro, &seguinte});
        EXPECT_FALSE(r.concluida);
        EXPECT_TRUE(r.mensagemFinal.isEmpty());
        EXPECT_EQ(depois, 0);
        EXPECT_TRUE(dialogos.texts().contains(c.dialogo)) << dialogos.texts().join(u'|').toStdString();
        EXPECT_FALSE(dialogos.texts().contains(u"Arquivo(s) Gerado(s) com Sucesso!"_s));
        ASSERT_EQ(log.linhas.size(), 1u);
        EXPECT_EQ(log.linhas[0].nome, u"AUDESP4_EMPENHO.XML"_s);
        EXPECT_EQ(log.linhas[0].estado, EstadoArquivo::DadosIncorretos);
        EXPECT_FALSE(log.memo.isEmpty());
        EXPECT_EQ(test::marcadoresEmpenho(banco.connection(), {2})[0].enviou, u"X"_s);
    }
}

// A database failure in a generator, in its selection or after it, reads in
// the memo and in the box as every window says it: Portuguese, with none of
// the server's English text under it.
TEST(FimDaExecucao, FalhaDoBancoEmPortuguesNoMemoENaCaixa) {
    const struct {
        const char* nome;
        db::FbError erro;
        QString texto;
    } falhas[] = {
        {"conflito",
         db::FbError(u"deadlock\n-update conflicts with concurrent update\n-concurrent transaction number is 9"_s,
                     -913, 335544336, {1, 335544336, 1, 335544451, 1, 335544878, 0}),
         u"A atualização atual conflita com outro processo na rede"_s},
        {"conexao perdida",
         db::FbError(u"Error reading data from the connection."_s, -902, 335544726, {1, 335544726, 0}),
         u"A conexão com o banco de dados foi perdida"_s},
    };
    for (const auto& f : falhas) {
        for (const bool naSelecao : {true, false}) {
            SCOPED_TRACE(std::string(f.nome) + (naSelecao ? " na seleção" : " no gerador"));
            auto banco = test::bancoLicitacao();
            QTemporaryDir dir;
            ScriptedDialogs dialogos;
            LogLicitacaoMemoria log;
            ServicosGeracao servicos{banco.connection(), log};
            DescricaoGerador gerador = descricaoGerador(Arquivo::Empenho);
            gerador.gerador = [&](const ContextoLicitacao& x, ServicosGeracao& s, const DescricaoGerador& d) {
                GeracaoArquivo g(x, s, d);
                g.abreConsulta<int>([&](db::Transaction&) -> std::vector<int> {
                    if (naSelecao) throw f.erro;
                    return {1};
                });
                throw f.erro;
            };
            executaGeradores(test::contextoLicitacao(dir.path()), servicos, ListaGeradores{&gerador});
            const QString tudo = log.memo.join(u'\n') + u'\n' + dialogos.texts().join(u'\n');
            EXPECT_TRUE(log.memo.join(u'\n').contains(f.texto)) << tudo.toStdString();
            EXPECT_TRUE(dialogos.texts().join(u'\n').contains(f.texto)) << tudo.toStdString();
            for (const char* ingles : {"deadlock", "update conflicts", "Error reading", "Detalhe"})
                EXPECT_FALSE(tudo.contains(QLatin1String(ingles))) << tudo.toStdString();
        }
    }
}

// A value the file cannot hold (a control character, a character outside
// ISO-8859-1) stops its file: the memo says why in one line and names each
// value once, nothing is registered and no file is written.
TEST(FimDaExecucao, ValorQueOArquivoNaoAdmiteApareceUmaVezNoMemo) {
    const struct {
        const char* nome;
        QString municipio;
        QString motivo, problema;
    } casos[] = {
        {"caractere de controle", u"62\u000191"_s, u"caracteres de controle"_s, u"caractere de controle"_s},
        {"fora da ISO-8859-1", u"6291 \u4E2D"_s, u"codificação ISO-8859-1"_s, u"sem equivalente em ISO-8859-1"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto banco = test::bancoLicitacao();
        QTemporaryDir dir;
        ContextoLicitacao ctx = test::contextoLicitacao(dir.path());
        ctx.municipio = c.municipio; // written into the Descritor of the file
        ScriptedDialogs dialogos;
        LogLicitacaoMemoria log;
        ServicosGeracao servicos{banco.connection(), log};

        const ResultadoExecucao r = executaGeradores(ctx, servicos, std::vector<int>{7});
        EXPECT_EQ(r.mensagemFinal, u"Existem Arquivo(s) Gerado(s) com Erro!"_s);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(test::marcadoresEmpenho(banco.connection(), {2})[0].enviou, u"X"_s);
        ASSERT_EQ(log.linhas.size(), 1u);
        EXPECT_EQ(log.linhas[0].estado, EstadoArquivo::DadosIncorretos);

        ASSERT_EQ(log.memo.size(), 2) << log.memo.join(u'|').toStdString();
        EXPECT_TRUE(log.memo[0].startsWith(u"ERRO: O arquivo \""_s)) << log.memo[0].toStdString();
        EXPECT_TRUE(log.memo[0].contains(c.motivo)) << log.memo[0].toStdString();
        EXPECT_TRUE(log.memo[1].contains(c.problema)) << log.memo[1].toStdString();
        for (const QString& linha : log.memo)
            EXPECT_FALSE(linha.contains(u'\n') || linha.contains(u'\r')) << linha.toStdString();
    }
}

// While a run goes on (its generators let events through) no second run starts.
TEST(FimDaExecucao, SegundaExecucaoNaoComecaDuranteAPrimeira) {
    auto banco = test::bancoLicitacao();
    QTemporaryDir dir;
    const ContextoLicitacao ctx = test::contextoLicitacao(dir.path());
    ScriptedDialogs dialogos;
    LogLicitacaoMemoria log;
    ServicosGeracao servicos{banco.connection(), log};
    std::optional<ResultadoExecucao> segunda;
    log.aoProcessarEventos = [&] {
        if (!segunda) segunda = executaGeradores(ctx, servicos, std::vector<int>{7});
    };
    const ResultadoExecucao primeira = executaGeradores(ctx, servicos, std::vector<int>{7});
    ASSERT_TRUE(segunda.has_value());
    EXPECT_FALSE(segunda->concluida);
    EXPECT_TRUE(primeira.concluida);
    EXPECT_EQ(primeira.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    ASSERT_EQ(log.linhas.size(), 1u);
    EXPECT_EQ(log.linhas[0].registros, 2);
    EXPECT_EQ(dialogos.texts(), QStringList{u"Arquivo(s) Gerado(s) com Sucesso!"_s});
}

// A run whose worker was left behind no longer counts, and the run after it
// counts as any run, whatever becomes of that worker: while the worker's
// run ends after all, and on the next thread, which the system gave the
// ended worker's id. Each run on a thread and attachment of its own, a file
// of its own (two files held by no one else), its generator doing only what
// the case needs.
TEST(FimDaExecucao, ARunLeftBehindLeavesTheNextRunCounted) {
    auto banco = test::bancoLicitacao();
    QTemporaryDir dir;
    const ContextoLicitacao ctx = test::contextoLicitacao(dir.path());
    ScriptedDialogs dialogos;
    const auto envio = [&](Arquivo arquivo, const std::function<void()>& noGerador) {
        db::Connection conexao;
        conexao.open(banco.params());
        LogLicitacaoMemoria log;
        ServicosGeracao servicos{conexao, log};
        DescricaoGerador d = descricaoGerador(arquivo);
        d.gerador = [&](const ContextoLicitacao&, ServicosGeracao&, const DescricaoGerador&) { noGerador(); };
        executaGeradores(ctx, servicos, ListaGeradores{&d});
    };
    // Waits on any thread, without events, for `sinal`; false when the
    // bound passed first.
    const auto ate = [](const std::atomic<bool>& sinal) {
        const auto limite =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(test::prazoDoTeste(60000));
        while (!sinal && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return sinal.load();
    };

    {
        SCOPED_TRACE("the worker's run ends while the next one goes on");
        std::atomic<bool> deixado{false}, seguinteNoGerador{false}, fimDoDeixado{false};
        bool contada = false;
        std::thread doDeixado([&] {
            envio(Arquivo::Empenho, [&] {
                marcaThreadDeixada(vidaDestaThread());
                deixado = true;
                ate(seguinteNoGerador);
            });
        });
        ASSERT_TRUE(ate(deixado));
        EXPECT_FALSE(execucaoEmAndamento());
        std::thread seguinte([&] {
            envio(Arquivo::Pagamento, [&] {
                seguinteNoGerador = true;
                ate(fimDoDeixado);
                contada = execucaoEmAndamento();
            });
            seguinteNoGerador = true; // also where its generator never ran
        });
        doDeixado.join();
        fimDoDeixado = true;
        seguinte.join();
        EXPECT_TRUE(contada);
        EXPECT_FALSE(execucaoEmAndamento());
    }
    {
        SCOPED_TRACE("the next thread has the ended worker's id");
        bool contada = false;
        test::ThreadDeMesmoId threads(
            [&] { envio(Arquivo::Empenho, [] { marcaThreadDeixada(vidaDestaThread()); }); });
        if (!threads.mesmoId()) GTEST_SKIP() << test::ThreadDeMesmoId::kOutroId;
        threads.inicia([&] { envio(Arquivo::Empenho, [&] { contada = execucaoEmAndamento(); }); });
        threads.espera();
        EXPECT_TRUE(contada);
    }
}

// The document start of both namespace groups: the layout's element, its
// namespaces and schema, and the Descritor of the run.
TEST(FimDaExecucao, DocumentoDosGruposAeB) {
    auto banco = test::bancoLicitacao();
    const ContextoLicitacao ctx = test::contextoLicitacao(u"/tmp"_s);
    LogLicitacaoMemoria log;
    ServicosGeracao servicos{banco.connection(), log};
    const struct {
        Arquivo arquivo;
        QStringList linhas;
    } casos[] = {
        {Arquivo::Empenho,
         {u"<ns3:Empenho xmlns=\"http://www.tce.sp.gov.br/audesp/xml/empenho \" "_s,
          u"file:../empenho/AUDESP4_EMPENHO_2017_A.XSD\">"_s, u"  <ns3:Descritor>"_s,
          u"    <ns2:TipoDocumento>EMPENHO</ns2:TipoDocumento>"_s, u"    <ns2:Entidade>123</ns2:Entidade>"_s,
          u"    <ns2:DataCriacaoXML>2017-07-10</ns2:DataCriacaoXML>"_s}},
        {Arquivo::Pagamento,
         {u"<ns1:Pagamento xmlns=\"http://www.tce.sp.gov.br/audesp/xml/pagamento \" "_s,
          u"xmlns:ns3=\"http://www.tce.sp.gov.br/audesp/xml/generico\""_s,
          u"file:../pagamento/AUDESP4_PAGAMENTO_2017_A.XSD\">"_s,
          u"    <ns3:AnoExercicio>2017</ns3:AnoExercicio>"_s,
          u"    <ns3:TipoDocumento>PAGAMENTO</ns3:TipoDocumento>"_s,
          u"    <ns3:Municipio>6291</ns3:Municipio>"_s}},
    };
    for (const auto& c : casos) {
        GeracaoArquivo g(ctx, servicos, descricaoGerador(c.arquivo));
        const QString texto =
            c.arquivo == Arquivo::Empenho
                ? g.iniciaDocumento(layouts::procurement::empenho::NewEmpenho).lines().join(u'\n')
                : g.iniciaDocumento(layouts::procurement::pagamento::NewPagamento).lines().join(u'\n');
        for (const QString& l : c.linhas)
            EXPECT_TRUE(texto.contains(l)) << l.toStdString() << "\n" << texto.toStdString();
    }
}

// A file whose generator is not built yet is an error of the run, never a
// silent success; the others still run.
TEST(FimDaExecucao, ArquivoIndisponivelNaoPassaPorSucesso) {
    auto banco = test::bancoLicitacao();
    QTemporaryDir dir;
    const ContextoLicitacao ctx = test::contextoLicitacao(dir.path());
    ScriptedDialogs dialogos;
    LogLicitacaoMemoria log;
    ServicosGeracao servicos{banco.connection(), log};
    DescricaoGerador semGerador = descricaoGerador(Arquivo::Pagamento);
    semGerador.gerador = {};

    const ResultadoExecucao r =
        executaGeradores(ctx, servicos, ListaGeradores{&descricaoGerador(Arquivo::Empenho), &semGerador});
    EXPECT_TRUE(r.concluida);
    EXPECT_EQ(r.mensagemFinal, u"Existem Arquivo(s) Gerado(s) com Erro!"_s);
    ASSERT_EQ(log.linhas.size(), 2u);
    EXPECT_EQ(log.linhas[0].estado, EstadoArquivo::Gerado);
    EXPECT_EQ(log.linhas[1].nome, u"AUDESP4_PAGAMENTO.XML"_s);
    EXPECT_EQ(log.linhas[1].estado, EstadoArquivo::DadosIncorretos);
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(u"AUDESP4_EMPENHO.XML"_s)));
}

// The output folder: created after a Yes, refused after a No, reported when
// it cannot be created.
TEST(PastaDeSaida, CriacaoPerguntadaERecusaInformada) {
    QTemporaryDir dir;
    const QString bloqueio = QDir(dir.path()).filePath(u"um-arquivo"_s);
    {
        QFile f(bloqueio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* nome;
        QString pasta;
        DialogAnswer resposta;
        bool ok;
        QString aviso;
    } casos[] = {
        {"existe", dir.path(), DialogAnswer::No, true, QString()},
        {"criada", QDir(dir.path()).filePath(u"nova/xml"_s), DialogAnswer::Yes, true, QString()},
        {"recusada", QDir(dir.path()).filePath(u"outra"_s), DialogAnswer::No, false,
         u"Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!"_s},
        {"impossivel", QDir(bloqueio).filePath(u"xml"_s), DialogAnswer::Yes, false,
         u"Não foi possível criar o diretório "_s + QDir(bloqueio).filePath(u"xml"_s) +
             u"! Verifique o caminho e as permissões da pasta."_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedDialogs dialogos;
        dialogos.answer(c.resposta);
        LogLicitacaoMemoria log;
        EXPECT_EQ(garantePasta(c.pasta, log), c.ok);
        EXPECT_EQ(QFileInfo(c.pasta).isDir(), c.ok);
        if (c.aviso.isEmpty()) {
            EXPECT_LE(dialogos.shown().size(), 1u);
        } else {
            EXPECT_EQ(dialogos.texts().last(), c.aviso);
        }
    }
}

} // namespace
