// The account of a procurement run and the end drawn from it: the run writes
// the files ticked, sent and taken to their end as it goes; a send left in
// doubt (its commit lost, or the run given up at it) is told as the database
// may hold it, naming the file, the files sent before and those not
// generated; a cancel and an abandon elsewhere tell the files sent before.
#include "GeracaoFixture.h"

#include "core/base/Dialogs.h"
#include "core/config/AppError.h"
#include "core/session/ArquivosPendentes.h"
#include "generation/AvisosExecucao.h"
#include "procurement/geracao/ContaDoEnvio.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

// The expected texts below spell these file names out in full, so a change to a name here has to
// be made in those literals too.
const QString kEmpenho = u"AUDESP4_EMPENHO.XML"_s;
const QString kDocumento = u"AUDESP4_DOCUMENTOFISCAL.XML"_s;
const QString kPagamento = u"AUDESP4_PAGAMENTO.XML"_s;
// Order matters: the rows built on this list send the first file, fail or stop at the second and
// leave the third untouched.
const QStringList kTres{kEmpenho, kDocumento, kPagamento};

// Shared tail of both doubtful endings. It starts with a space because it is appended straight
// after a full sentence.
const QString kConfere =
    u" O programa o confere na próxima execução ou no próximo início: o arquivo vai para o "
    u"lugar se o envio foi registrado e é removido se não foi."_s;
// Wording when the commit's answer was lost. The rows expect it after a cancel too, since a send
// in doubt matters more than the cancel.
const QString kCaiuNoDocumento =
    u"A conexão com o banco de dados caiu enquanto o envio do arquivo "
    u"AUDESP4_DOCUMENTOFISCAL.XML era registrado: ele pode ter sido registrado ou "
    u"não."_s +
    kConfere;
// Wording when the run was given up during the registration. It is expected whether the account
// still holds the file in emRegistro or its worker has already moved it to incerto.
const QString kAbandonoNoDocumento =
    u"O servidor de banco de dados não respondeu enquanto o envio do arquivo "
    u"AUDESP4_DOCUMENTOFISCAL.XML era registrado, e a execução foi abandonada: "
    u"ele pode ter sido registrado ou não."_s +
    kConfere;
// Singular form for one file sent before; the row with two sent files spells out the plural, with
// the names joined by commas. The leading newline puts it on a line of its own.
const QString kEmpenhoAntes =
    u"\nAntes disso, o arquivo AUDESP4_EMPENHO.XML foi gerado e o seu envio foi registrado."_s;
// Expected only when a ticked file is neither finished nor in doubt, and something was sent or is
// in doubt. With three ticked, the first finished and the second in doubt, the third remains and
// the sentence appears; with nothing sent and no doubt it is left out, though all three remain.
const QString kDemais = u" Os demais arquivos marcados não foram gerados."_s;
const QString kAbandonoAlhures =
    u"A execução foi abandonada porque o servidor de banco de dados não respondia. Nada dela foi gravado."_s;

// Drives avisoDoFim with hand-built accounts, so each combination of account and observed end is
// checked without a database or a run.
TEST(ContaDoEnvio, FimDesenhadoDaConta) {
    const FimVisto cancelado{.como = FimDoEnvio::Cancelado};
    const FimVisto abandonadoNoRegistro{.como = FimDoEnvio::AbandonadoNoRegistro};
    // nadaGravado repeats the last sentence of abandono word for word. Once a file was sent that
    // sentence would be untrue, so the expected text has it replaced by one that speaks only of
    // the file in progress.
    const FimVisto abandonadoAlhures{.como = FimDoEnvio::Abandonado,
                                     .abandono = kAbandonoAlhures,
                                     .nadaGravado = u"Nada dela foi gravado."_s};
    // The default value stands for a run that came to its end unaided; a notice then arises only
    // if the account holds a file in doubt.
    const FimVisto terminado{};
    using Estado = ContaDoEnvio::Estado;
    const struct {
        const char* nome;
        Estado estado;
        FimVisto fim;
        std::optional<QString> texto; // none: the run told its own end
        // True for every doubt and every abandon, false for a plain cancel. In the row without a
        // text it is not compared.
        bool erro;
    } casos[] = {
        {"commit of the 2nd of 3 lost",
         Estado{.marcados = kTres, .terminados = {kEmpenho}, .enviados = {kEmpenho}, .incerto = kDocumento},
         terminado, kCaiuNoDocumento + kEmpenhoAntes + kDemais, true},
        {"commit of the last lost, two sent before",
         Estado{.marcados = {kEmpenho, kPagamento, kDocumento},
                .terminados = {kEmpenho, kPagamento},
                .enviados = {kEmpenho, kPagamento},
                .incerto = kDocumento},
         terminado,
         kCaiuNoDocumento +
             u"\nAntes disso, os arquivos AUDESP4_EMPENHO.XML, AUDESP4_PAGAMENTO.XML foram gerados "
             u"e os seus envios foram registrados."_s,
         true},
        {"commit of the 1st of 3 lost",
         Estado{.marcados = {kDocumento, kEmpenho, kPagamento}, .incerto = kDocumento}, terminado,
         kCaiuNoDocumento + kDemais, true},
        {"a file before with nothing to send is no file sent",
         Estado{.marcados = {kEmpenho, kDocumento}, .terminados = {kEmpenho}, .incerto = kDocumento},
         terminado, kCaiuNoDocumento, true},
        {"given up at the commit of the 2nd of 3",
         Estado{
             .marcados = kTres, .terminados = {kEmpenho}, .enviados = {kEmpenho}, .emRegistro = kDocumento},
         abandonadoNoRegistro, kAbandonoNoDocumento + kEmpenhoAntes + kDemais, true},
        {"given up at the commit that its worker then found unanswered",
         Estado{.marcados = {kDocumento}, .incerto = kDocumento}, abandonadoNoRegistro, kAbandonoNoDocumento,
         true},
        {"a cancel, then the commit lost",
         Estado{.marcados = kTres, .terminados = {kEmpenho}, .enviados = {kEmpenho}, .incerto = kDocumento},
         cancelado, kCaiuNoDocumento + kEmpenhoAntes + kDemais, true},
        {"a cancel after the 1st was sent",
         Estado{.marcados = kTres, .terminados = {kEmpenho}, .enviados = {kEmpenho}}, cancelado,
         u"Operação cancelada pelo usuário!"_s + kEmpenhoAntes + kDemais, false},
        {"a cancel before anything was sent", Estado{.marcados = kTres}, cancelado,
         u"Operação cancelada pelo usuário!"_s, false},
        {"given up elsewhere after the 1st was sent",
         Estado{.marcados = kTres, .terminados = {kEmpenho}, .enviados = {kEmpenho}}, abandonadoAlhures,
         u"A execução foi abandonada porque o servidor de banco de dados não respondia. Nada do arquivo em "
         u"andamento foi gravado."_s +
             kEmpenhoAntes + kDemais,
         true},
        {"given up elsewhere before anything was sent", Estado{.marcados = kTres}, abandonadoAlhures,
         kAbandonoAlhures, true},
        {"ended by itself", Estado{.marcados = kTres, .terminados = kTres, .enviados = kTres}, terminado,
         std::nullopt, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::optional<AvisoDoFim> aviso = avisoDoFim(c.estado, c.fim);
        // Has to be an ASSERT: the lines below dereference c.texto, which is empty in the row that
        // expects no notice.
        ASSERT_EQ(aviso.has_value(), c.texto.has_value());
        if (!aviso) continue;
        EXPECT_EQ(aviso->texto, *c.texto);
        EXPECT_EQ(aviso->erro, c.erro);
    }
}

// The same account words a month's delivery as the monthly run tells it.
TEST(ContaDoEnvio, EntregaDoMes) {
    using generation::DesfechoIncerto;
    // Only the cause is set, with no file named, and the result has to equal the monthly run's
    // fixed text.
    EXPECT_EQ(generation::textoDoDesfecho({.causa = DesfechoIncerto::Causa::ConexaoPerdida}),
              generation::kEntregaIncerta);
    EXPECT_EQ(generation::textoDoDesfecho({.causa = DesfechoIncerto::Causa::Abandono}),
              generation::kEntregaAbandonadaSemResposta);
}

// The run writes its account as it goes: the files ticked, the one sent and
// taken to its end; a file whose generator failed is neither.
TEST(ContaDoEnvio, EscritaPelaExecucao) {
    auto banco = test::bancoLicitacao();
    QTemporaryDir dir;
    ScriptedDialogs dialogos;
    LogLicitacaoMemoria log;
    ContaDoEnvio conta;
    // The run writes through this pointer, so conta is declared first and outlives servicos.
    ServicosGeracao servicos{.conexao = banco.connection(), .log = log, .conta = &conta};
    // A copy, so swapping the generator leaves the shared descriptor alone while the file name
    // stays that of the pagamento.
    DescricaoGerador seguinte = descricaoGerador(Arquivo::Pagamento);
    // Throws before anything could be registered, which makes this a failure inside the generator
    // and not a send in doubt.
    seguinte.gerador = [](const ContextoLicitacao&, ServicosGeracao&, const DescricaoGerador&) {
        throw AppError(u"Conexão de teste perdida"_s);
    };
    // The list holds pointers, so seguinte has to live until the call returns. The empenho keeps
    // its real generator and goes first, giving the account one sent file before the failure.
    const ResultadoExecucao r =
        executaGeradores(test::contextoLicitacao(dir.path()), servicos,
                         ListaGeradores{&descricaoGerador(Arquivo::Empenho), &seguinte});
    // The exception does not escape the run; it comes back as a result that is not concluded.
    EXPECT_FALSE(r.concluida);
    const ContaDoEnvio::Estado e = conta.estado();
    // The failed file still counts as ticked, which is how an ending can tell that it was not
    // generated.
    EXPECT_EQ(e.marcados, (QStringList{kEmpenho, kPagamento}));
    EXPECT_EQ(e.enviados, QStringList{kEmpenho});
    EXPECT_EQ(e.terminados, QStringList{kEmpenho});
    // Both stay empty because no registration was open when the second generator failed; a name
    // left here would turn a plain failure into a send in doubt.
    EXPECT_TRUE(e.emRegistro.isEmpty());
    EXPECT_TRUE(e.incerto.isEmpty());
}

} // namespace
